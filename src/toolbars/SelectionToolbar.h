#pragma once
// The tool bar of the box-select and select tools: "Select by Type" switches the selection filter
// and "Item Options" opens the select-by-type dialog. Both settings live in the bar's record,
// which it sends to the main frame with settings code 41 whenever the user changes them.
#include <wx/panel.h>
#include "archive/settings/AppSettings.h"
#include "items/toolsettings/ToolSettings.h"

class wxButton;
class wxCheckBox;

class CSelectionToolbar : public wxPanel
{
    wxDECLARE_DYNAMIC_CLASS(CSelectionToolbar);

public:
    CSelectionToolbar() = default;
    CSelectionToolbar(wxWindow* parent, wxWindowID id = 16299, const wxPoint& pos = wxDefaultPosition,
                      const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);

    bool Create(wxWindow* parent, wxWindowID id = 16299, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);
    void CreateControls();

    // Loads a record (the host does this when the box-select or select tool is chosen).
    void SetToolBar(const CScaleToolSettings& settings);
    const CScaleToolSettings& GetToolSettings() const { return m_settings; }
    void SendSettingsUpdate();
    void SetAppColorTheme(AppColorTheme theme);

private:
    void OnItemSelectionCheckClick(wxCommandEvent& event);
    void OnItemOptionButtonClick(wxCommandEvent& event);
    void ShowSettings();

    CScaleToolSettings m_settings;
    // Handed to the dialog; light until the theme is set (the host never sets it).
    AppColorTheme m_theme = APP_THEME_LIGHT;
    wxCheckBox* m_itemSelectionCheck = nullptr;
    wxButton* m_itemOptionsButton = nullptr;

    wxDECLARE_EVENT_TABLE();
};
