// A label of the dungeon sample copied and pasted from the Edit menu: the copy goes to the map's
// corner, into a tall narrow room lying over it whose light was dragged out past its right wall.
// The copy reaches past that wall and widens the box the room draws its children in, so the
// room shows more of the light's glow, far below the label: the window shows it whole, as a full
// re-render does, and so does the back buffer after Undo and Redo.
#include "ScreenStaleSupport.h"

using Gdiplus::PointF;
using Gdiplus::RectF;

namespace {

class LabelPastedIntoALitRoom : public stale::SampleNodes
{};

TEST_F(LabelPastedIntoALitRoom, TheGlowTheWiderRoomShowsIsRedrawn)
{
    OpenSampleAsMain("Dungeon - The Drowned Crypt.vltx");
    ASSERT_FALSE(HasFatalFailure());
    // a tall narrow room nudged over the map's corner
    Use(TOOL_ROOM, kDefaults);
    Pull(PointF(20, 20), PointF(70, 220));
    ASSERT_FALSE(List(ITEM_CLOSED_AREA).empty());
    CItem* room = List(ITEM_CLOSED_AREA).back();
    Tool(TOOL_SELECT);
    Tap(PointF(30, 50));
    ASSERT_TRUE(room->IsSelected());
    Tool(TOOL_TRANSFORM);
    Nudge(WXK_LEFT, 30);
    Nudge(WXK_UP, 30);
    const RectF box = room->GetBoundsWithDangle();
    ASSERT_TRUE(box.X < 0 && box.Y < 0 && box.GetRight() < 60) << "the room lies over the map's corner";
    // a light set down by its right wall, low in the room, and dragged out past the wall: it
    // stays the room's
    view->ForcedDeselectAllItems(true);
    Use(TOOL_LIGHT, kDefaults);
    const PointF light(box.GetRight() - 14, box.GetBottom() - 50);
    Pull(light, PointF(light.X + 1, light.Y + 1));
    Tool(TOOL_SELECT);
    Tap(light);
    ASSERT_TRUE(view->GetFirstSelectedItem() != nullptr &&
                view->GetFirstSelectedItem()->GetItemType() == ITEM_LIGHT_SOURCE);
    Tool(TOOL_TRANSFORM);
    DragThrough({light, PointF(light.X + 12, light.Y + 2), PointF(light.X + 26, light.Y + 4)});
    ASSERT_TRUE(room->GetBoundsWithDangle().Equals(box)) << "the light's glow stays in the room's box";
    view->ForcedDeselectAllItems(true);
    Settle();
    // the sample's "Guard Hall" label, wider than the room, copied and pasted
    Tool(TOOL_SELECT);
    Tap(PointF(270, 200));
    ASSERT_TRUE(view->GetFirstSelectedItem() != nullptr && view->GetFirstSelectedItem()->GetItemType() == ITEM_LABEL);
    Step(wxID_COPY);
    Step(wxID_PASTE);
    ASSERT_GT(room->GetBoundsWithDangle().GetRight(), box.GetRight() + 20) << "the pasted label went into the room";
    const stale::Difference screen = ScreenAgainstFullRender();
    EXPECT_EQ(screen.pixels, 0) << "pasted, on the screen: " << screen.Text();
    Step(wxID_UNDO);
    const stale::Difference undone = AgainstFullRender(true);
    EXPECT_EQ(undone.pixels, 0) << "undone: " << undone.Text();
    Step(wxID_REDO);
    const stale::Difference redone = AgainstFullRender(true);
    EXPECT_EQ(redone.pixels, 0) << "redone: " << redone.Text();
}

} // namespace
