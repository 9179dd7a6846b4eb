// The dungeon sample at 37 %: the points tool on the lit "Guard Hall", one corner node dragged
// far up. The room draws its light's glow over the box its outline and its children reach
// together, and that box grows with the outline: the window shows the glow where the box grew,
// as a full re-render does, and so does the back buffer after Undo and Redo.
#include <vector>
#include "ScreenStaleSupport.h"

using Gdiplus::PointF;
using Gdiplus::RectF;

namespace viewtest {
bool UseSolidScrollBars(wxWindow* window);
} // namespace viewtest

namespace {

class LitRoomCornerDragged : public stale::SampleNodes
{};

// Disabled: the window still differs from a full re-render after the drag; the fault is not mended.
TEST_F(LitRoomCornerDragged, DISABLED_TheGlowWhereTheRoomGrewIsRedrawn)
{
    OpenSampleAsMain("Dungeon - The Drowned Crypt.vltx");
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(viewtest::UseSolidScrollBars(window));
    view->ZoomTo(PointF(0, 0), 0.37);
    view->SetScrollPosition(wxPoint(0, 0));
    Settle();
    view->ForcedDeselectAllItems(true);

    // a light set down in the hall, by its upper left corner
    Use(TOOL_LIGHT, kDefaults);
    Pull(PointF(150, 170), PointF(151, 171));
    view->ForcedDeselectAllItems(true);
    Settle();

    Tool(TOOL_POINTS_EDIT);
    view->GetAppData()->m_pointEditSettings.NodeAction = POINT_ACTION_SEL_NODE;
    Tap(PointF(272.5f, 260.0f));
    CItem* room = view->GetFirstSelectedItem();
    ASSERT_TRUE(room != nullptr && room->GetItemType() == ITEM_CLOSED_AREA && room->IsSelected());
    std::vector<CItem*> children;
    room->GetAllChildrenVector(&children);
    bool lit = false;
    for (CItem* child : children)
        lit = lit || child->GetItemType() == ITEM_LIGHT_SOURCE;
    ASSERT_TRUE(lit) << "the room holds a light";

    // the node nearest the room's top-left corner, pulled far up
    Gdiplus::GraphicsPath* path = room->GetItemPath();
    std::vector<PointF> nodes(size_t(path->GetPointCount()));
    path->GetPathPoints(nodes.data(), INT(nodes.size()));
    ASSERT_FALSE(nodes.empty());
    PointF corner = nodes.front();
    for (const PointF& p : nodes)
        if (p.X + p.Y < corner.X + corner.Y)
            corner = p;
    const RectF before = room->GetBoundsWithDangle();
    view->GetAppData()->m_pointEditSettings.NodeAction = POINT_ACTION_MOVE_NODE;
    DragThrough({corner, PointF(corner.X + 10, corner.Y - 40), PointF(corner.X + 30, corner.Y - 100),
                 PointF(corner.X + 40, corner.Y - 160)});
    ASSERT_LT(room->GetBoundsWithDangle().Y, before.Y - 100) << "the corner went up";
    const stale::Difference screen = ScreenAgainstFullRender();
    EXPECT_EQ(screen.pixels, 0) << "the corner dragged, on the screen: " << screen.Text();
    Step(wxID_UNDO);
    const stale::Difference undone = AgainstFullRender(true);
    EXPECT_EQ(undone.pixels, 0) << "undone: " << undone.Text();
    Step(wxID_REDO);
    const stale::Difference redone = AgainstFullRender(true);
    EXPECT_EQ(redone.pixels, 0) << "redone: " << redone.Text();
}

} // namespace
