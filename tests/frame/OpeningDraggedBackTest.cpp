// Doors on a wall and a tower on a city wall, on a new map, dragged with the transform tool where
// they cannot go: a lone opening straight across its wall line (it slides back onto the line, to
// where it was) and two openings picked together (a selection holding openings is not moved).
// Such a drag leaves the map as it was and records no undo step: the next Undo takes back the
// edit before it. A door dragged along its wall is still one step that Undo takes back.
#include <string>
#include <vector>
#include "ScreenStaleSupport.h"
#include "items/core/parent/ParentItem.h"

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

} // namespace
