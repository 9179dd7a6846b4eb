// The property panels of an opened map fold the sections whose header box is unticked, in the
// panels built before the map opened and in those built after.
#include "FrameDriving.h"
#include "controls/CollapsibleSleak.h"
#include "panels/dungeon/RoomPropPanel.h"
#include "panels/terrain/RegionPropPanel.h"
#include "windows/PropertiesWndWx.h"

namespace {
// The panel's sections: how many are unticked, and how many of those are still open.
std::pair<int, int> UntickedAndOpen(wxWindow* window)
{
    std::pair<int, int> counts {0, 0};
    for (wxWindow* child : window->GetChildren()) {
        if (auto* section = dynamic_cast<wxCollapsibleSleak*>(child); section != nullptr &&
                                                                        section->GetCheckState() == wxCHK_UNCHECKED) {
            ++counts.first;
            counts.second += section->IsCollapsed() ? 0 : 1;
        }
        const auto below = UntickedAndOpen(child);
        counts.first += below.first;
        counts.second += below.second;
    }
    return counts;
}
}

TEST_F(MapFrameFixture, AnOpenedMapsPanelsFoldTheirUntickedSections)
{
    CMainFrameWx* frame = MakeMapFrame();
    CPropertiesWndWx* properties = frame->m_propertiesWnd;
    ASSERT_NE(properties, nullptr);
    wxWindow* before = properties->GetRegionPanel();   // built before any map
    ASSERT_NE(NewBlankMap(frame, 800, 600), nullptr);
    PumpFor(200);
    wxWindow* after = properties->GetRoomPanel();   // built after the map opened
    for (wxWindow* panel : {before, after}) {
        const auto [unticked, open] = UntickedAndOpen(panel);
        EXPECT_GT(unticked, 0) << panel->GetClassInfo()->GetClassName();
        EXPECT_EQ(open, 0) << panel->GetClassInfo()->GetClassName();
    }
}
