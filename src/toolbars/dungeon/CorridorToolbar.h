#pragma once
// The corridor tool's settings bar, the smallest of the dungeon bars: "Pen" with the pen choice
// ("Line" first, then "Bézier curve") and the pen preview, then "Merge". It has no button images,
// so the host's interface size and colour temperature pass it by, and it takes the record alone,
// without map values. Every change posts the whole corridor record (item kind 9).
#include "items/toolsettings/DungeonToolSettings.h"
#include "toolbars/overland/PenRowToolbar.h"

class CCorridorToolbar : public CPenRowToolbar
{
    wxDECLARE_DYNAMIC_CLASS(CCorridorToolbar);

public:
    static constexpr int kSettingsCode = 9;
    static constexpr int kWindowId = 10299;

    // No window yet: the host calls Create.
    CCorridorToolbar() : CPenRowToolbar("Corridor Toolbar", kWindowId + 1, false) {}
    CCorridorToolbar(wxWindow* parent, wxWindowID id = kWindowId, const wxPoint& pos = wxDefaultPosition,
                     const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL)
        : CCorridorToolbar()
    {
        Create(parent, id, pos, size, style);
    }

    // Copies the record and shows it; nothing is sent back.
    void SetToolBar(const CCorridorToolSettings& settings);
    const CCorridorToolSettings& GetToolSettings() const { return m_settings; }
    void UpdateToolBar() override;
    void SendSettingsUpdate() override;

protected:
    CToolSettings& Settings() override { return m_settings; }
    void AppendPenEntries(wxChoice* choice) override;
    void OnPenTypeComboSelected(wxCommandEvent& event) override;

private:
    CCorridorToolSettings m_settings;
};
