#pragma once
// Asks for the name of a new feature list. OK accepts a name that may become a file name in the
// FeatureLists folder and names no list file there yet; the dialog makes no file itself.
#include <wx/dialog.h>
#include "archive/settings/AppSettings.h"

class wxButton;
class wxTextCtrl;

class CNewListDlg : public wxDialog
{
public:
    CNewListDlg(AppColorTheme theme, wxWindow* parent, wxWindowID id, const wxString& title,
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                long style = wxDEFAULT_DIALOG_STYLE | wxTAB_TRAVERSAL);

    // The text of the name field at the last press of OK, as typed.
    wxString GetNewListName() const { return m_name; }
    wxTextCtrl* GetNameField() const { return m_nameField; }

private:
    void CreateControls();
    void OnOkButtonClick(wxCommandEvent& event);

    wxString m_name;
    AppColorTheme m_colorTheme = APP_THEME_LIGHT;
    wxTextCtrl* m_nameField = nullptr;
    wxButton* m_ok = nullptr;
    wxButton* m_cancel = nullptr;
};
