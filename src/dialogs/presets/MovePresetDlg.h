#pragma once
// Asks to which theme a preset file is moved: the theme folders, "My Theme" preselected. OK asks
// before a file of the preset's file name in the chosen theme is overwritten; the dialog moves
// nothing itself.
#include <wx/dialog.h>
#include "archive/settings/AppSettings.h"

class wxButton;
class wxChoice;
class wxStaticText;

class CMovePresetDlg : public wxDialog
{
public:
    CMovePresetDlg(AppColorTheme theme, wxWindow* parent, wxWindowID id, const wxString& title,
                   const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                   long style = wxDEFAULT_DIALOG_STYLE | wxTAB_TRAVERSAL);

    // The preset's file name with its extension ("Hills.vttlm").
    void SetPresetName(const wxString& fileName) { m_presetName = fileName; }
    const wxString& GetPresetName() const { return m_presetName; }
    // The chosen theme's folder name, as selected when built and at the last press of OK.
    wxString GetNewThemeName() const { return m_newThemeName; }
    wxChoice* GetThemeChoice() const { return m_themeChoice; }

private:
    void CreateControls();
    void OnButtonClick(wxCommandEvent& event);

    wxString m_presetName;
    wxString m_newThemeName;
    AppColorTheme m_colorTheme = APP_THEME_LIGHT;
    wxStaticText* m_label = nullptr;
    wxChoice* m_themeChoice = nullptr;
    wxButton* m_ok = nullptr;
    wxButton* m_cancel = nullptr;

    wxDECLARE_DYNAMIC_CLASS_NO_COPY(CMovePresetDlg);
    CMovePresetDlg() = default;
};
