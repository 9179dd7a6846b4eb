#pragma once
// TODO: stand-in for the fractal pen panel that the tool settings panels build (pen preview,
// "Factor", "Tension", "Amplitude" with "Auto", "Auto Segment"); replace it by that panel and
// delete these files. It has the panel's interface and its posting: every accepted edit sends a
// heap copy of its base record to its parent window with its own window id. It offers only the
// "Auto" and "Auto Segment" check boxes.
#include <wx/panel.h>
#include "archive/AppSettings.h"
#include "items/toolsettings/ToolSettings.h"

class wxCheckBox;

class CMapPenPanel : public wxPanel
{
public:
    CMapPenPanel() = default;
    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);

    // Copies the record and shows it.
    void SetToolBar(CToolSettings settings);
    const CToolSettings& GetToolSettings() const { return m_settings; }
    void SetAppColorTheme(AppColorTheme theme);

private:
    void OnAutoClick(wxCommandEvent& event);
    void OnAutoSegmentClick(wxCommandEvent& event);
    void SendToParent();

    CToolSettings m_settings;
    wxCheckBox* m_autoCheck = nullptr;
    wxCheckBox* m_autoSegmentCheck = nullptr;
};
