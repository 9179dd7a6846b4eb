#pragma once
// The program's yes/no question: a message, a "Don't ask this again" box and the buttons "Yes"
// (ends the run with wxID_OK) and "No" (wxID_CANCEL). Either button stores the box's state,
// which GetAskCheck reads afterwards; closing from the title bar also gives wxID_CANCEL but
// leaves the stored state as it was. It takes no colour theme: the toolkit's colours always.
#include <wx/dialog.h>

class wxButton;
class wxCheckBox;
class wxStaticText;

class CQuestionDlg : public wxDialog
{
public:
    CQuestionDlg() = default;
    CQuestionDlg(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos = wxDefaultPosition,
                 const wxSize& size = wxSize(400, 300),
                 long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);
    bool Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxSize(400, 300),
                long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);

    // The message; line breaks start new lines, and the dialog fits itself to the text.
    void SetMessageText(const wxString& text);
    wxString GetMessageText() const { return m_messageText; }
    // For questions that offer no such choice; the buttons stay at the right end of their row.
    void HideNoCheck();
    void ShowAskCheck(bool show);
    // The box's state when "Yes" or "No" was last pressed; false before either.
    bool GetAskCheck() const { return m_dontAsk; }
    // Ticks or clears the box and the stored state together, as an answer given in advance.
    void SetAskCheck(bool ask);

private:
    void CreateControls();
    void OnButtonClick(wxCommandEvent& event);
    void OnButton1Click(wxCommandEvent& event);
    // A question given no place of its own is centred over its parent at every fit; one without
    // a parent is placed as it shows, over the frame it opens over, at its final size.
    void CentreIfUnplaced();

    bool m_unplaced = false;
    wxString m_messageText;
    bool m_dontAsk = false;
    wxStaticText* m_message = nullptr;
    wxCheckBox* m_askCheck = nullptr;
    wxButton* m_yes = nullptr;
    wxButton* m_no = nullptr;

    wxDECLARE_DYNAMIC_CLASS_NO_COPY(CQuestionDlg);
};
