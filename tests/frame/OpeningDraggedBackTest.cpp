// Doors on a wall and a tower on a city wall, on a new map, dragged with the transform tool where
// they cannot go: a lone opening straight across its wall line (it slides back onto the line, to
// where it was) and two openings picked together (a selection holding openings is not moved).
// Such a drag leaves the map as it was and records no undo step: the next Undo takes back the
// edit before it. A door dragged along its wall is still one step that Undo takes back.
// A press of the transform tool while an opening is selected picks as the select tool does; a drag
// from there moves what it picked, whatever handle an earlier press of the tool had grabbed.
#include <string>
#include <vector>
#include "ScreenStaleSupport.h"
#include "geometry/BoundingMagic.h"
#include "items/core/parent/ParentItem.h"
#include "items/dungeon/fixtures/LightSourceItem.h"

using Gdiplus::PointF;

namespace {

constexpr int kUndo = 8023;

class OpeningDraggedBack : public stale::Synthesized
{
protected:
    void PlaceOn(ToolSubType tool, PointF at)
    {
        Use(tool, kDefaults);
        Mouse(wxEVT_MOTION, PointF(at.X + 1, at.Y + 1), false);
        Tap(at);
    }
    // Clicks of the select tool on the points, Ctrl held after the first.
    void PickAt(const std::vector<PointF>& at)
    {
        frame->ToolSelection(TOOL_SELECT, TOOL_TYPE_EDIT, true, false);
        Settle(200);
        view->ForcedDeselectAllItems(true);
        Settle();
        for (size_t i = 0; i < at.size(); ++i)
            Tap(at[i], i > 0);
    }
    size_t Towers()
    {
        auto* wall = List(ITEM_CITY_WALL).empty() ? nullptr : dynamic_cast<CParentItem*>(List(ITEM_CITY_WALL).front());
        std::vector<CItem*>* towers = wall != nullptr ? wall->GetItemArrayForItem(ITEM_WALL_TOWER) : nullptr;
        return towers != nullptr ? towers->size() : 0;
    }
    void DragWithTransform(PointF from, PointF to)
    {
        frame->ToolSelection(TOOL_TRANSFORM, TOOL_TYPE_EDIT, true, false);
        Settle(200);
        DragThrough({from, PointF((from.X + to.X) / 2, (from.Y + to.Y) / 2), to});
    }
};

TEST_F(OpeningDraggedBack, ADragThatLeavesTheMapAsItWasRecordsNoStep)
{
    OpenBlankMap();
    ASSERT_FALSE(HasFatalFailure());
    const MainFrameTarget target(frame);
    Use(TOOL_WALL, PEN_LINE);
    ClickPath(PointF(100, 100), PointF(250, 100), PointF(400, 100));
    PlaceOn(TOOL_DOOR_WINDOW, PointF(200, 100));
    PlaceOn(TOOL_DOOR_WINDOW, PointF(320, 100));
    Use(TOOL_CITY_WALL, PEN_LINE);
    ClickPath(PointF(100, 400), PointF(250, 400), PointF(400, 400));
    PlaceOn(TOOL_WALL_TOWER, PointF(250, 400));
    ASSERT_EQ(List(ITEM_WALL).size(), 1u);
    ASSERT_EQ(List(ITEM_CITY_WALL).size(), 1u);
    ASSERT_EQ(Towers(), 1u);

    const struct {
        const char* what;
        std::vector<PointF> picked;
        PointF from, to;
        ItemType kind;
    } drags[] = {
        {"a door dragged straight across its wall", {PointF(200, 100)}, PointF(200, 100), PointF(200, 107),
         ITEM_DOOR_WINDOW},
        {"a tower dragged straight across its city wall", {PointF(250, 400)}, PointF(250, 400), PointF(250, 393),
         ITEM_WALL_TOWER},
        {"two doors picked together, dragged along their wall", {PointF(200, 100), PointF(320, 100)},
         PointF(200, 100), PointF(215, 100), ITEM_DOOR_WINDOW},
    };
    for (const auto& drag : drags) {
        SCOPED_TRACE(drag.what);
        PickAt(drag.picked);
        ASSERT_EQ(view->GetVectorSelectedIDs().size(), drag.picked.size());
        ASSERT_EQ(view->GetFirstSelectedItem()->GetItemType(), drag.kind);
        // (the tower placed last is the newest step; each drag below must leave it so)
        const std::string before = Bytes();
        const std::string step(doc->GetUndoString().utf8_str());
        DragWithTransform(drag.from, drag.to);
        EXPECT_TRUE(Bytes() == before) << "the drag changed the map";
        EXPECT_EQ(std::string(doc->GetUndoString().utf8_str()), step) << "the drag recorded a step";
        Check(drag.what);
    }
    // The newest step is still the tower placed: one Undo takes it away.
    const std::string placed = Bytes();
    Step(kUndo);
    EXPECT_TRUE(Bytes() != placed) << "the Undo after the drags took nothing back";
    EXPECT_EQ(Towers(), 0u) << "the Undo after the drags did not take the tower away";
    Check("the tower's placing undone");

    // A door dragged along its wall moves: one step, which Undo takes back.
    PickAt({PointF(200, 100)});
    const std::string before = Bytes();
    DragWithTransform(PointF(200, 100), PointF(230, 100));
    const std::string moved = Bytes();
    EXPECT_TRUE(moved != before) << "the door dragged along its wall did not move";
    Step(kUndo);
    EXPECT_TRUE(Bytes() == before) << "the Undo of the door's move";
    Check("the door's move undone");
}

TEST_F(OpeningDraggedBack, ADragFromAPressThatPickedMovesWhatItPicked)
{
    OpenBlankMap();
    ASSERT_FALSE(HasFatalFailure());
    const MainFrameTarget target(frame);
    Use(TOOL_WALL, PEN_LINE);
    ClickPath(PointF(100, 100), PointF(250, 100), PointF(400, 100));
    PlaceOn(TOOL_DOOR_WINDOW, PointF(250, 100));
    for (PointF at : {PointF(250, 400), PointF(650, 400)}) {
        Use(TOOL_LIGHT, kDefaults);
        Pull(at, PointF(at.X + 1, at.Y + 1));
    }
    ASSERT_EQ(List(ITEM_LIGHT_SOURCE).size(), 2u);
    auto* first = dynamic_cast<CLightSourceItem*>(List(ITEM_LIGHT_SOURCE)[0]);
    auto* second = dynamic_cast<CLightSourceItem*>(List(ITEM_LIGHT_SOURCE)[1]);
    ASSERT_TRUE(first != nullptr && second != nullptr);
    // The first light made larger by its corner handle: the tool's last grab is a corner.
    PickAt({first->GetPosition()});
    ASSERT_TRUE(first->IsSelected());
    const PointF corner =
        first->boundingBox.GetHandlePosition(CBoundingMagic::HANDLE_BOTTOM_RIGHT, first->GetRotationAngle());
    DragWithTransform(corner, PointF(corner.X + 20, corner.Y + 20));
    // Both lights grouped, then the door picked.
    PickAt({first->GetPosition(), second->GetPosition()});
    ASSERT_EQ(view->GetVectorSelectedIDs().size(), 2u);
    Step(8061);
    PickAt({PointF(250, 100)});
    ASSERT_EQ(view->GetFirstSelectedItem()->GetItemType(), ITEM_DOOR_WINDOW);

    // A press on the second light picks the group; the drag moves both lights.
    const PointF a = first->GetPosition(), b = second->GetPosition();
    const double spreadA = first->GetItemProperties().GetSpread(), spreadB = second->GetItemProperties().GetSpread();
    DragWithTransform(b, PointF(b.X + 30, b.Y + 20));
    EXPECT_EQ(view->GetVectorSelectedIDs().size(), 2u) << "the press picked the group";
    // (a move measures the spread again from the moved circle, to a float's rounding)
    EXPECT_NEAR(first->GetItemProperties().GetSpread(), spreadA, 0.01) << "the first light's spread";
    EXPECT_NEAR(second->GetItemProperties().GetSpread(), spreadB, 0.01) << "the second light's spread";
    EXPECT_NEAR(first->GetPosition().X, a.X + 30, 0.01);
    EXPECT_NEAR(first->GetPosition().Y, a.Y + 20, 0.01);
    EXPECT_NEAR(second->GetPosition().X, b.X + 30, 0.01);
    EXPECT_NEAR(second->GetPosition().Y, b.Y + 20, 0.01);
    Check("the group dragged");
}

} // namespace
