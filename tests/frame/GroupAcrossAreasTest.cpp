// A group that holds a wall drawn inside a room of the dungeon sample and lights of other rooms
// (children of the map's landmass, not of the room): picked by a click on the wall, the transform
// tool's box holds every item of the group, and a drag of its corner handle scales the group by
// what the box shows and leaves on screen what a full re-render shows.
#include <string>
#include "ScreenStaleSupport.h"
#include "geometry/BoundingMagic.h"

using namespace Gdiplus;

namespace {

constexpr int kGroup = 8061;

class GroupAcrossAreas : public stale::SampleNodes
{};

TEST_F(GroupAcrossAreas, BoxHoldsTheWholeGroupAndItsScaleRedrawsWhatMoved)
{
    OpenSampleAsMain("Dungeon - The Drowned Crypt.vltx");
    ASSERT_FALSE(HasFatalFailure());
    // a short wall inside the top left room, where a light lies
    view->ForcedDeselectAllItems(true);
    frame->ToolSelection(TOOL_WALL, TOOL_TYPE_CREATE, true, false);
    Settle(200);
    WithPen(TOOL_WALL, PEN_LINE);
    ClickPath(PointF(240, 300), PointF(290, 294), PointF(340, 300));
    // the wall, then with Ctrl the lights of the two right rooms and of its own room, grouped
    Tool(TOOL_SELECT);
    const PointF onWall(290, 299);
    Tap(onWall);
    for (const PointF light : {PointF(810.5f, 680.5f), PointF(810.5f, 270.5f), PointF(270.5f, 260.5f)})
        Tap(light, true);
    ASSERT_EQ(view->GetVectorSelectedIDs().size(), 4u) << "the wall and three lights picked";
    Step(kGroup);
    view->ForcedDeselectAllItems(true);
    Settle();
    Tap(onWall);
    ASSERT_EQ(view->GetVectorSelectedIDs().size(), 4u) << "a click on the wall picks its group";
    Tool(TOOL_TRANSFORM);
    const RectF box = view->GetSelectionBox().GetBounds(0.0);
    for (int id : view->GetVectorSelectedIDs()) {
        CItem* item = view->GetItemFromID(id);
        ASSERT_NE(item, nullptr);
        const RectF b = item->GetBoundsWithDangle();
        EXPECT_TRUE(box.X <= b.X && box.Y <= b.Y && box.GetRight() >= b.GetRight() && box.GetBottom() >= b.GetBottom())
            << "item " << id << " of kind " << int(item->GetItemType()) << " at (" << b.X << ", " << b.Y << ") - ("
            << b.GetRight() << ", " << b.GetBottom() << ") lies outside the box (" << box.X << ", " << box.Y
            << ") - (" << box.GetRight() << ", " << box.GetBottom() << ")";
    }
    // the top left handle dragged a little left and down
    const PointF handle(box.X, box.Y);
    DragThrough({handle, PointF(handle.X - 8, handle.Y + 13), PointF(handle.X - 17, handle.Y + 27)});
    EXPECT_EQ(std::string(doc->GetUndoString().utf8_str()), "Undo Scale Selection");
    Check("the group scaled by its top left handle");
}

} // namespace
