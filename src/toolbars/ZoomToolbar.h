#pragma once
// The tool bar of the zoom tool: an editable list of zoom percentages, "Actual Pixels" and "Fit
// To Screen". Typed and chosen zooms go to the main frame in the bar's record (settings code
// 39); text typed but not confirmed with Enter is dropped when the list loses the focus.
#include <wx/panel.h>
#include "archive/settings/AppSettings.h"
#include "items/toolsettings/ToolSettings.h"

class wxComboBox;

// Queued by the bar on itself when its list loses the focus.
wxDECLARE_EVENT(UWM_ZOOMTOOLBAR_KILL, wxCommandEvent);

class CZoomToolbar : public wxPanel
{
    wxDECLARE_DYNAMIC_CLASS(CZoomToolbar);

public:
    static constexpr double kMinimumPercent = 5.0;
    static constexpr double kMaximumPercent = 2000.0;

    CZoomToolbar() = default;
    CZoomToolbar(wxWindow* parent, wxWindowID id = 8999, const wxPoint& pos = wxDefaultPosition,
                 const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);

    bool Create(wxWindow* parent, wxWindowID id = 8999, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);
    void CreateControls();

    void SetToolBar(const CZoomToolSettings& settings);
    const CZoomToolSettings& GetToolSettings() const { return m_settings; }
    // Shows the record's zoom in the list, as "100.00 %".
    void UpdateToolBar();
    void SendSettingsUpdate();
    void SetAppColorTheme(AppColorTheme theme);

    // The leading number of a text, read as the standard wide-string conversion reads it
    // ("150 %" gives 150, "1e3" 1000, text without a leading number 0).
    static double ReadPercent(const wxString& text);

private:
    void OnZoomToolbarKill(wxCommandEvent& event);
    void OnZoomComboSelected(wxCommandEvent& event);
    void OnZoomComboUpdated(wxCommandEvent& event);
    void OnZoomComboEnter(wxCommandEvent& event);
    void OnActualPxButtonClick(wxCommandEvent& event);
    void OnFitScreenButtonClick(wxCommandEvent& event);
    void OnKillFocus(wxFocusEvent& event);

    CZoomToolSettings m_settings;
    wxComboBox* m_zoomCombo = nullptr;

    wxDECLARE_EVENT_TABLE();
};
