#pragma once
// Asks for a new name of one map item. The field shows the current name all selected; the name
// follows every non-empty text of the field, and OK with an emptied field keeps the name the
// dialog was given.
#include <wx/dialog.h>
#include "archive/settings/AppSettings.h"

class wxBoxSizer;
class wxButton;
class wxStaticText;
class wxTextCtrl;

class CRenameDlg : public wxDialog
{
public:
    CRenameDlg(AppColorTheme theme, wxWindow* parent, wxWindowID id, const wxString& title,
               const wxPoint& position = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
               long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);

    bool Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& position,
                const wxSize& size, long style);

    // Shows the name in the field with the whole text selected.
    void SetName(const wxString& name) override;
    wxString GetName() const override { return m_name; }
    wxTextCtrl* GetTextField() const { return m_text; }

    enum { ID_NAME_FIELD = 9000 };

private:
    void CreateControls();
    void OnTextctrlTextUpdated(wxCommandEvent& event);
    void OnOkClick(wxCommandEvent& event);

    AppColorTheme m_colorTheme = APP_THEME_LIGHT;
    wxString m_name;
    wxString m_given;  // the name SetName gave: what an emptied field at OK keeps
    wxBoxSizer* m_mainSizer = nullptr;
    wxBoxSizer* m_nameRow = nullptr;
    wxBoxSizer* m_buttonRow = nullptr;
    wxStaticText* m_label = nullptr;
    wxTextCtrl* m_text = nullptr;
    wxButton* m_ok = nullptr;
    wxButton* m_cancel = nullptr;

    wxDECLARE_DYNAMIC_CLASS_NO_COPY(CRenameDlg);
    wxDECLARE_EVENT_TABLE();
    CRenameDlg() = default;
};
