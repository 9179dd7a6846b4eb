// The wall tool in the map view: a wall drawn point by point is finished when the tool changes,
// lands in the map with its own and combined bitmaps, shows on the window, and the tool's
// temporary wall starts empty again.
#include "ViewTestSupport.h"

#include "items/dungeon/WallItem.h"

using namespace Gdiplus;
using namespace viewtest;

namespace {
struct MapViewWall : MapViewFixture {};
} // namespace

TEST_F(MapViewWall, AWallDrawnPointByPointShowsInTheMapAndTheToolStartsAfresh)
{
    mapSize = wxSize(400, 300);
    Open();
    GetViewHost().advancedSettings.centerZoomedOut = false;  // map point = window point
    view->SetTool(TOOL_WALL, TOOL_TYPE_CREATE, false, false, false);
    auto* temp = dynamic_cast<CWallItem*>(view->GetToolItemOf(TOOL_WALL));
    ASSERT_NE(temp, nullptr);
    temp->properties.m_fill.SetColor(Color(255, 200, 40, 40));
    temp->properties.m_size = 20;
    temp->AddPoint(PointF(50, 150));
    temp->AddPoint(PointF(300, 150));
    EXPECT_TRUE(view->IsAddingItems());
    view->SetTool(TOOL_SELECT, TOOL_TYPE_EDIT, false, false, false);

    ASSERT_EQ(base->lists[ITEM_WALL].size(), 1u);
    auto* wall = dynamic_cast<CWallItem*>(base->lists[ITEM_WALL][0]);
    ASSERT_NE(wall, nullptr);
    EXPECT_EQ(wall->GetPathStartWidths(), std::vector<int>{20});
    ASSERT_NE(wall->GetRenderBitmapSlot(), nullptr);
    ASSERT_NE(wall->GetCombinedBitmapSlot(), nullptr);
    EXPECT_NE(*wall->GetCombinedBitmapSlot(), nullptr);
    EXPECT_EQ(temp->GetItemPath()->GetPointCount(), 0);
    EXPECT_FALSE(temp->IsStartingPointValid());
    EXPECT_EQ(temp->GetPathStartWidths().size(), 1u);

    view->TriggerScreenUpdate(SCREEN_UPDATE_FULL, nullptr, PointF(-1, -1));
    Pump(30);
    const wxImage image = WindowPixels();
    EXPECT_TRUE(Near(image, 175, 150, 0xC82828, 12)) << Describe(image, 175, 150);
    EXPECT_FALSE(Near(image, 175, 180, 0xC82828, 40)) << Describe(image, 175, 180);
}
