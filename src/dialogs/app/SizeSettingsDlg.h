#pragma once
// Chooses the three interface sizes: the menu and tool icons, the feature previews and the
// preset previews, each small, medium or large. A choice is taken as soon as it is made.
#include <wx/dialog.h>
#include "archive/settings/AppSettings.h"

class wxButton;
class wxChoice;

class CSizeSettingsDlg : public wxDialog
{
public:
    CSizeSettingsDlg(AppColorTheme theme, wxWindow* parent, wxWindowID id, const wxString& title,
                     const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                     long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);
    ~CSizeSettingsDlg() override = default;

    bool Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos, const wxSize& size,
                long style);

    // Stores the sizes and selects the entry of each (its index is the size).
    void SetUISizes(UISize menuTool, UISize feature, UISize preset);
    UISize GetMenuToolUISize() const { return m_menuToolSize; }
    UISize GetFeatureUISize() const { return m_featureSize; }
    UISize GetPresetUISize() const { return m_presetSize; }

    enum { ID_MENU_TOOL = 9000, ID_FEATURE = 9001, ID_PRESET = 9002, ID_OK = 9003 };

private:
    void CreateControls();
    void OnMenutoolChoiceSelected(wxCommandEvent& event);
    void OnFeatureChoiceSelected(wxCommandEvent& event);
    void OnPresetChoiceSelected(wxCommandEvent& event);
    void OnOkButtonClick(wxCommandEvent& event);

    // Before SetUISizes the sizes are the program's defaults.
    UISize m_menuToolSize = UI_SIZE_SMALL;
    UISize m_featureSize = UI_SIZE_MEDIUM;
    UISize m_presetSize = UI_SIZE_LARGE;
    AppColorTheme m_colorTheme = APP_THEME_LIGHT;
    wxChoice* m_menuToolChoice = nullptr;
    wxChoice* m_featureChoice = nullptr;
    wxChoice* m_presetChoice = nullptr;
    wxButton* m_ok = nullptr;
    wxButton* m_cancel = nullptr;

    wxDECLARE_DYNAMIC_CLASS_NO_COPY(CSizeSettingsDlg);
    wxDECLARE_EVENT_TABLE();
    CSizeSettingsDlg() = default;
};
