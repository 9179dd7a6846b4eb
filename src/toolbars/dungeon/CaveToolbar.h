#pragma once
// The cave tool's settings bar: New, Add and Subtract, the pen choice with the fractal pen panel,
// "Following" and "Snap to Edge". A cave outline is always drawn freehand, so the bar has no shape
// toggles, no shape panel and no map values; it is the area tools' bar (block 99, window id 9899)
// posting a cave record (item kind 11). Unlike the area bars it takes "Snap to Edge" as ticked
// only when the event says 1.
#include "items/toolsettings/DungeonToolSettings.h"
#include "toolbars/overland/AreaToolbar.h"

class CCaveToolbar : public CAreaToolbar
{
    wxDECLARE_DYNAMIC_CLASS(CCaveToolbar);

public:
    static constexpr int kSettingsCode = 11;
    static constexpr int kWindowId = 9899;

    CCaveToolbar() : CAreaToolbar(99, "Cave Toolbar") {}
    CCaveToolbar(wxWindow* parent, wxWindowID id = kWindowId, const wxPoint& pos = wxDefaultPosition,
                 const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL)
        : CCaveToolbar()
    {
        Create(parent, id, pos, size, style);
    }
    bool Create(wxWindow* parent, wxWindowID id = kWindowId, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL)
    {
        return CreateBar(parent, id, pos, size, style);
    }

    // Copies the record and shows it; nothing is sent back.
    void SetToolBar(const CCaveToolSettings& settings);
    const CCaveToolSettings& GetToolSettings() const { return m_settings; }
    void SendSettingsUpdate() override;

protected:
    CToolSettings& Settings() override { return m_settings; }

private:
    void OnSnapedgeClick(wxCommandEvent& event);

    CCaveToolSettings m_settings;

    wxDECLARE_EVENT_TABLE();
};
