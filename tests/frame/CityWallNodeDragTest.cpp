// A node of the city sample's wall dragged with the points tool: once it is let go, after Undo and
// after Redo the window shows what a full re-render shows, and the map saved and opened again
// shows the same picture.
#include <cmath>
#include <limits>
#include <vector>
#include "ScreenStaleSupport.h"
#include "items/city/CityWallItem.h"

using Gdiplus::PointF;

namespace {

constexpr int kUndo = 8023, kRedo = 8024;

class CityWallNodeDrag : public stale::SampleNodes
{
protected:
    CCityWallItem* WallNear(PointF p)
    {
        for (CItem* item : AllItems()) if (item->GetItemType() == ITEM_CITY_WALL) {
            const PointF n = NearestNode(item, p);
            if (std::hypot(n.X - p.X, n.Y - p.Y) < 1.0)
                return dynamic_cast<CCityWallItem*>(item);
        }
        return nullptr;
    }
};

TEST_F(CityWallNodeDrag, TheWallShowsWhatAFullRenderShowsOnceItsDraggedNodeIsLetGo)
{
    OpenSampleAsMain("City - Harrowford.vltx");
    if (HasFatalFailure())
        return;
    CCityWallItem* wall = WallNear(PointF(230, 640));
    ASSERT_NE(wall, nullptr) << "no city wall with a node at (230, 640)";
    Tool(TOOL_SELECT);
    Tap(PointF(710, 830));
    ASSERT_TRUE(wall->IsSelected());
    // a wider wall: its towers then stand out of its band where the moved node drags them along
    CCityWallProperties record = wall->GetItemProperties();
    record.m_size = 41;
    record.m_flags |= CCityWallProperties::FLAG_SIZE;
    Send(record);
    ASSERT_EQ(wall->properties.m_size, 41);
    Check("widened");

    Tool(TOOL_POINTS_EDIT);
    view->GetAppData()->m_pointEditSettings.NodeAction = POINT_ACTION_SEL_NODE;
    Tap(PointF(710, 830));
    ASSERT_TRUE(wall->IsSelected());
    const PointF p = NearestNode(wall, PointF(230, 640));
    const std::string before = Bytes();

    view->GetAppData()->m_pointEditSettings.NodeAction = POINT_ACTION_MOVE_NODE;
    DragThrough({p, PointF(p.X + 4, p.Y + 3), PointF(p.X + 9, p.Y + 7)});
    const std::string moved = Bytes();
    ASSERT_FALSE(moved == before) << "the drag moved no node";
    Check("once the node is let go");

    Step(kUndo);
    EXPECT_TRUE(Bytes() == before) << "the Undo gives back another map";
    Check("after Undo");
    Step(kRedo);
    EXPECT_TRUE(Bytes() == moved) << "the Redo gives back another map";
    Check("after Redo");

    Tool(TOOL_SELECT);
    view->ForcedDeselectAllItems(true);
    Settle();
    Check("let go of");
    // a fresh open of the map saved shows the picture the window shows
    int width = 0;
    const std::vector<std::uint32_t> picture = stale::Pixels(view->GetViewBitmap(), &width);
    const wxString path = m_folder + "/moved-node.vlt";
    Saved(path);
    ReopenFrom(path);
    if (HasFatalFailure())
        return;
    int w = 0;
    const std::vector<std::uint32_t> shown = stale::Pixels(view->GetViewBitmap(), &w);
    ASSERT_EQ(w, width);
    const stale::Difference d = stale::CompareNear(shown, picture, width);
    EXPECT_EQ(d.pixels, 0) << "opened again against the window before saving: " << d.Text();
}

} // namespace
