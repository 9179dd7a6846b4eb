#pragma once
// The question put when a rename, copy or move meets an existing name: "A file (folder) with the
// name <name> already exists. Would you like to replace it?", "Yes" (wxID_YES) and "No"
// (wxID_NO), and a box that lets the answer stand for the operation's further conflicts. Any
// other way of closing gives wxID_CANCEL; callers replace only on wxID_YES.
#include <wx/dialog.h>
#include "archive/settings/AppSettings.h"

class wxBoxSizer;
class wxButton;
class wxCheckBox;
class wxStaticText;

class CFileMessageDialog : public wxDialog
{
public:
    CFileMessageDialog(AppColorTheme theme, bool folder, wxWindow* parent, wxWindowID id, const wxString& title,
                       const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                       long style = wxDEFAULT_DIALOG_STYLE | wxTAB_TRAVERSAL);
    bool Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxSize(400, 300), long style = wxDEFAULT_DIALOG_STYLE | wxTAB_TRAVERSAL);

    // Words the question for the name; the dialog grows from its top-left corner to fit.
    void SetFileName(const wxString& name);
    const wxString& GetFileName() const { return m_fileName; }
    wxString GetMessageText() const;
    bool GetApplyToAll() const { return m_applyToAll; }

private:
    void CreateControls();
    void OnCheckboxClick(wxCommandEvent& event);
    void OnButtonClick(wxCommandEvent& event);
    void OnButton1Click(wxCommandEvent& event);

    AppColorTheme m_colorTheme = APP_THEME_LIGHT;
    bool m_folder = false;
    bool m_applyToAll = false;
    wxString m_fileName;
    wxBoxSizer* m_sizer = nullptr;
    wxStaticText* m_message = nullptr;
    wxCheckBox* m_applyCheck = nullptr;
    wxButton* m_yes = nullptr;
    wxButton* m_no = nullptr;

    wxDECLARE_DYNAMIC_CLASS_NO_COPY(CFileMessageDialog);
    CFileMessageDialog() = default;
};
