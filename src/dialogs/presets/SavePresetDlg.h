#pragma once
// Asks where and under which name a preset is saved: a theme chosen from the theme folders (or
// made on the spot through the name dialog) and a preset name. OK asks before an existing preset
// file of that name in that theme is overwritten; the dialog writes nothing itself.
#include <wx/dialog.h>
#include "archive/settings/AppSettings.h"

class wxBitmapButton;
class wxButton;
class wxChoice;
class wxTextCtrl;

class CSavePresetDlg : public wxDialog
{
public:
    CSavePresetDlg(AppColorTheme theme, AppColorTemp temperature, wxWindow* parent, wxWindowID id,
                   const wxString& title, const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                   long style = wxDEFAULT_DIALOG_STYLE | wxTAB_TRAVERSAL);

    // The preset extension of the kind being saved, with its dot (".vttlm").
    void SetFileExtension(const wxString& extension) { m_fileExtension = extension; }
    wxString GetPresetName() const { return m_presetName; }
    wxString GetThemeName() const { return m_themeName; }

    wxChoice* GetThemeChoice() const { return m_themeChoice; }
    wxTextCtrl* GetNameField() const { return m_nameField; }

    enum { ID_THEME_CHOICE = 10001, ID_NEW_THEME = 10002, ID_NAME_FIELD = 10003 };

private:
    void CreateControls();
    void OnNewThemeButtonClick(wxCommandEvent& event);
    void OnOkButtonClick(wxCommandEvent& event);

    wxString m_presetName;
    wxString m_themeName;
    wxString m_fileExtension;
    AppColorTheme m_colorTheme = APP_THEME_LIGHT;
    AppColorTemp m_colorTemp = APP_COLOR_COOL;
    wxChoice* m_themeChoice = nullptr;
    wxBitmapButton* m_newThemeButton = nullptr;
    wxTextCtrl* m_nameField = nullptr;
    wxButton* m_ok = nullptr;
    wxButton* m_cancel = nullptr;

    wxDECLARE_DYNAMIC_CLASS_NO_COPY(CSavePresetDlg);
    CSavePresetDlg() = default;
};
