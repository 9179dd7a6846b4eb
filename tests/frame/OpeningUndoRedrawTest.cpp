// An opening put on each wall of a room with its tool, then undone and redone with the keys on the
// map window: after each step the view's picture is what drawing the whole document again gives,
// the opening's outline where it stands out of the wall included.
#include "ScreenStaleSupport.h"

using namespace Gdiplus;

namespace {

class OpeningUndoRedraw : public stale::Fixture
{
protected:
    void Keys(int modifiers)
    {
        window->SetFocus();
        PumpFor(30);
        wxUIActionSimulator().Char('z', modifiers);
        PumpFor(200);
        Settle();
    }
};

TEST_F(OpeningUndoRedraw, UndoAndRedoOfAnOpeningShowAsAFullReRender)
{
    Open();
    if (HasFatalFailure())
        return;
    Choose(TOOL_ROOM, PEN_SHAPE)->ShapeKind = 0;  // a rectangle
    Drag(PointF(101, 103), PointF(403, 305));
    ASSERT_EQ(List(ITEM_CLOSED_AREA).size(), 1u);
    auto* room = static_cast<CParentItem*>(List(ITEM_CLOSED_AREA)[0]);
    ASSERT_EQ(AgainstFullRender().pixels, 0);

    CUpdateMgr* undo = doc->GetUpdateMgr();
    const struct {
        const char* wall;
        PointF at;
    } cases[] = {{"right", PointF(403, 200)}, {"bottom", PointF(250, 305)}, {"left", PointF(101, 200)},
                 {"top", PointF(250, 103)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.wall);
        Choose(TOOL_DOOR_WINDOW, kDefaults);
        MoveTo(PointF(c.at.X + 1, c.at.Y + 1));
        Click(c.at);
        ASSERT_EQ(room->GetItemArrayForItem(ITEM_DOOR_WINDOW)->size(), 1u) << "the opening is on the wall";
        const stale::Difference placed = AgainstFullRender();
        EXPECT_EQ(placed.pixels, 0) << "placed: " << placed.Text();

        Keys(wxMOD_CONTROL);
        ASSERT_TRUE(room->GetItemArrayForItem(ITEM_DOOR_WINDOW)->empty()) << "Ctrl+Z took the opening away";
        const stale::Difference undone = AgainstFullRender();
        EXPECT_EQ(undone.pixels, 0) << "undone: " << undone.Text();

        Keys(wxMOD_CONTROL | wxMOD_SHIFT);
        ASSERT_EQ(room->GetItemArrayForItem(ITEM_DOOR_WINDOW)->size(), 1u) << "Ctrl+Shift+Z gave it back";
        const stale::Difference redone = AgainstFullRender();
        EXPECT_EQ(redone.pixels, 0) << "redone: " << redone.Text();

        // the next wall starts from the bare room
        Keys(wxMOD_CONTROL);
        ASSERT_TRUE(room->GetItemArrayForItem(ITEM_DOOR_WINDOW)->empty());
        ASSERT_TRUE(undo->CanRedo());
    }
}

} // namespace
