#pragma once
// Asks for the name of a new preset theme, map template or colour palette. OK accepts a name only
// when it may become a file or folder name; a theme name must not name an existing theme, and
// the dialog then makes the theme's folder itself; a template name that names an existing
// template needs the user's consent to overwrite it.
#include <wx/dialog.h>
#include "archive/settings/AppSettings.h"

class wxButton;
class wxStaticText;
class wxTextCtrl;

enum NewThemeDlgMode : int {
    NEW_THEME_DLG_THEME = 0,
    NEW_THEME_DLG_TEMPLATE = 1,
    NEW_THEME_DLG_PALETTE = 2
};

class CNewThemeDlg : public wxDialog
{
public:
    CNewThemeDlg(AppColorTheme theme, wxWindow* parent, wxWindowID id, const wxString& title,
                 const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                 long style = wxDEFAULT_DIALOG_STYLE | wxTAB_TRAVERSAL);

    // Sets the title and the label of the mode; a value outside the modes changes neither.
    void SetDialogMode(NewThemeDlgMode mode);
    NewThemeDlgMode GetDialogMode() const { return m_mode; }
    // The text of the name field at the last press of OK.
    wxString GetNewThemeName() const { return m_name; }
    wxTextCtrl* GetNameField() const { return m_nameField; }

private:
    void CreateControls();
    void OnButtonClick(wxCommandEvent& event);
    void AcceptTheme();
    void AcceptTemplate();

    NewThemeDlgMode m_mode = NEW_THEME_DLG_THEME;
    wxString m_name;
    AppColorTheme m_colorTheme = APP_THEME_LIGHT;
    wxStaticText* m_label = nullptr;
    wxTextCtrl* m_nameField = nullptr;
    wxButton* m_ok = nullptr;
    wxButton* m_cancel = nullptr;

    wxDECLARE_DYNAMIC_CLASS_NO_COPY(CNewThemeDlg);
    CNewThemeDlg() = default;
};
