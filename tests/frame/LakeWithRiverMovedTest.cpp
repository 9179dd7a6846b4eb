// A lake on an island with a river running from its lower shore, changed as a user changes it
// (moved by the arrow keys and by a drag of its box, scaled by a handle, its outline widened in its
// panel), each change undone and redone: the lake's shore stays open where the river leaves it
// now, as a full re-render shows it.
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include "ScreenStaleSupport.h"
#include "geometry/BoundingMagic.h"
#include "properties/overland/LakeProperties.h"

using Gdiplus::PointF;
using Gdiplus::RectF;

namespace {

constexpr int kUndo = 8023, kRedo = 8024;

class LakeWithRiver : public stale::Synthesized
{
protected:
    // Clicks round the corners, closed on the first.
    void Closed(ToolSubType tool, const std::vector<PointF>& corners)
    {
        Use(tool, PEN_LINE);
        for (const PointF& p : corners) {
            Mouse(wxEVT_MOTION, p, false);
            Tap(p);
        }
        Mouse(wxEVT_MOTION, corners[0], false);
        Tap(corners[0]);
        Settle(300);
    }
    // The lake picked with a click of the select tool, then the transform tool taken up.
    void PickLake()
    {
        frame->ToolSelection(TOOL_SELECT, TOOL_TYPE_EDIT, true, false);
        Settle(200);
        view->ForcedDeselectAllItems(true);
        Settle();
        Tap(PointF(400, 250));
        frame->ToolSelection(TOOL_TRANSFORM, TOOL_TYPE_EDIT, true, false);
        Settle(200);
    }
    // The island, the lake inside it and the river running from the lake's lower shore.
    void DrawIsland()
    {
        Closed(TOOL_LANDMASS, kCoast);
        ASSERT_EQ(2u, doc->DocVarsGetPointer()->m_landmasses.size());
        island = doc->DocVarsGetPointer()->m_landmasses.back();
        Closed(TOOL_LAKE, kShore);
        ASSERT_EQ(1u, island->lists[ITEM_WATER].size());
        // a slanting river from the lake's lower shore
        Use(TOOL_RIVER, PEN_LINE);
        ClickPath(kHead, PointF(430, 400), PointF(460, 520));
        ASSERT_EQ(1u, island->lists[ITEM_RIVER].size());
    }
    // The item under the point picked with the points tool, the action then chosen.
    void PointsOf(PointF on, PointEditAction action)
    {
        frame->ToolSelection(TOOL_POINTS_EDIT, TOOL_TYPE_EDIT, true, false);
        Settle(200);
        view->ForcedDeselectAllItems(true);
        Settle();
        view->GetAppData()->m_pointEditSettings.NodeAction = POINT_ACTION_SEL_NODE;
        Tap(on);
        view->GetAppData()->m_pointEditSettings.NodeAction = action;
    }

    const std::vector<PointF> kCoast{PointF(150, 120), PointF(700, 110), PointF(720, 620), PointF(140, 640)};
    const std::vector<PointF> kShore{PointF(300, 200), PointF(500, 190), PointF(520, 300), PointF(290, 310)};
    const PointF kHead{400, 300};
    CLandmassItem* island = nullptr;
};

TEST_F(LakeWithRiver, AMovedLakeOpensItsShoreWhereTheRiverLeavesIt)
{
    OpenBlankMap();
    ASSERT_FALSE(HasFatalFailure());
    DrawIsland();
    ASSERT_FALSE(HasFatalFailure());
    frame->ToolSelection(TOOL_TRANSFORM, TOOL_TYPE_EDIT, true, false);
    Settle(200);
    Check("drawn");

    struct Move {
        const char* name;
        std::function<void()> made;
    };
    const Move moves[] = {
        {"nudged down", [&] { Nudge(WXK_DOWN, 3); }},
        {"nudged right", [&] { Nudge(WXK_RIGHT, 4); }},
        {"nudged up", [&] { Nudge(WXK_UP, 2); }},
        {"dragged by its box", [&] { DragThrough({PointF(400, 250), PointF(403, 253), PointF(406, 256)}); }},
        {"scaled by its corner handle",
         [&] {
             CItem* lake = island->lists[ITEM_WATER].front();
             const PointF c =
                 lake->boundingBox.GetHandlePosition(CBoundingMagic::HANDLE_BOTTOM_RIGHT, lake->GetRotationAngle());
             DragThrough({c, PointF(c.X + 4, c.Y + 3), PointF(c.X + 9, c.Y + 7)});
         }},
        {"its outline widened in its panel",
         [&] {
             CItem* lake = island->lists[ITEM_WATER].front();
             std::unique_ptr<CItemProperties> record(lake->GetProperties()->Clone());
             auto& water = static_cast<CLakeProperties&>(*record);
             water.m_outline.SetSize(water.m_outline.GetSize() + 3);
             Send(*record);
         }},
    };
    for (const Move& move : moves) {
        SCOPED_TRACE(move.name);
        PickLake();
        ASSERT_TRUE(island->lists[ITEM_WATER].front()->IsSelected());
        const std::string before = Bytes();
        move.made();
        const std::string after = Bytes();
        ASSERT_NE(before, after) << "the lake did not move";
        Check(std::string(move.name));
        Step(kUndo);
        EXPECT_EQ(before, Bytes());
        Check(std::string(move.name) + ", undone");
        Step(kRedo);
        EXPECT_EQ(after, Bytes());
        Check(std::string(move.name) + ", redone");
    }
}

// The lake's, the river's and the coast's points edited with the points tool where the river
// leaves the lake or meets the sea, each edit undone and redone: the lake's shore stays open where
// the river leaves it now and the river stops at the shore where it is now, as a full re-render
// shows them.
TEST_F(LakeWithRiver, PointsEditedWhereTheRiverMeetsTheShoreShowWhatAFullRenderShows)
{
    OpenBlankMap();
    ASSERT_FALSE(HasFatalFailure());
    DrawIsland();
    ASSERT_FALSE(HasFatalFailure());
    // a second river, into the sea on the east coast
    Use(TOOL_RIVER, PEN_LINE);
    ClickPath(PointF(600, 430), PointF(660, 445), PointF(700 + (458 - 110) * 20 / 510.0f, 458));
    ASSERT_EQ(2u, island->lists[ITEM_RIVER].size());
    Check("drawn");

    CItem* lake = island->lists[ITEM_WATER].front();
    CItem* river = island->lists[ITEM_RIVER].front();
    // on the lake's lower shore, beside the river's head
    const PointF shore(410, 300 + (520 - 410) * 10 / 230.0f);
    struct Edit {
        const char* name;
        std::function<CItem*()> picked;  // the item the edit works on
        std::function<void()> made;
    };
    const Edit edits[] = {
        {"a lake corner pulled past the river's head",
         [&] {
             PointsOf(PointF(400, 250), POINT_ACTION_MOVE_NODE);
             return lake;
         },
         [&] { DragThrough({kShore[3], PointF(294, 318), PointF(300, 330)}); }},
        {"a lake point added beside the river's head",
         [&] {
             PointsOf(PointF(400, 250), POINT_ACTION_ADD_NODE);
             return lake;
         },
         [&] { Tap(shore); }},
        {"a lake corner by the river's head deleted",
         [&] {
             PointsOf(PointF(400, 250), POINT_ACTION_DELETE_NODE);
             return lake;
         },
         [&] { Tap(kShore[3]); }},
        {"the river's head pulled into the lake",
         [&] {
             PointsOf(PointF(430, 400), POINT_ACTION_MOVE_NODE);
             return river;
         },
         [&] { DragThrough({kHead, PointF(400, 285), PointF(400, 270)}); }},
        {"the river's head pulled off the lake",
         [&] {
             PointsOf(PointF(430, 400), POINT_ACTION_MOVE_NODE);
             return river;
         },
         [&] { DragThrough({kHead, PointF(400, 318), PointF(400, 335)}); }},
        {"a coast corner pulled across the second river's mouth",
         [&] {
             PointsOf(PointF(250, 500), POINT_ACTION_MOVE_NODE);
             return island;
         },
         [&] { DragThrough({kCoast[2], PointF(705, 610), PointF(690, 600)}); }},
    };
    for (const Edit& edit : edits) {
        SCOPED_TRACE(edit.name);
        const std::string before = Bytes();
        CItem* item = edit.picked();
        ASSERT_TRUE(item->IsSelected()) << "not picked for its points";
        edit.made();
        const std::string after = Bytes();
        ASSERT_NE(before, after) << "the edit changed nothing";
        Check(std::string(edit.name));
        Step(kUndo);
        EXPECT_EQ(before, Bytes());
        Check(std::string(edit.name) + ", undone");
        Step(kRedo);
        EXPECT_EQ(after, Bytes());
        Check(std::string(edit.name) + ", redone");
        // the next edit starts from the map as drawn
        Step(kUndo);
        ASSERT_EQ(before, Bytes());
    }
}

// A river drawn into the lake across its upper shore, its end inside; then pressed with the points
// tool as a user presses it: the lake picked, a corner of it dragged, the lake let go by a press on
// the land. A press draws the lake again while the button is held: once it is let go, its shore
// is open where the river's water crosses it, as a full re-render shows it.
TEST_F(LakeWithRiver, PointsToolPressesLeaveTheShoreOpenWhereARiverRunsIn)
{
    OpenBlankMap();
    ASSERT_FALSE(HasFatalFailure());
    DrawIsland();
    ASSERT_FALSE(HasFatalFailure());
    Use(TOOL_RIVER, PEN_LINE);
    ClickPath(PointF(300, 140), PointF(322, 172), PointF(350, 215));
    ASSERT_EQ(2u, island->lists[ITEM_RIVER].size());
    frame->ToolSelection(TOOL_SELECT, TOOL_TYPE_EDIT, true, false);
    Settle(200);
    Check("drawn");

    CItem* lake = island->lists[ITEM_WATER].front();
    struct Press {
        const char* name;
        bool picked;  // the lake selected after it
        std::function<void()> made;
    };
    const Press presses[] = {
        {"the lake picked", true, [&] { PointsOf(PointF(400, 250), POINT_ACTION_SEL_NODE); }},
        {"a corner of the lake dragged", true,
         [&] {
             PointsOf(PointF(400, 250), POINT_ACTION_MOVE_NODE);
             DragThrough({kShore[2], PointF(524, 303), PointF(529, 307)});
         }},
        {"the lake let go by a press on the land", false,
         [&] {
             PointsOf(PointF(400, 250), POINT_ACTION_SEL_NODE);
             Check("the lake picked again");
             Tap(PointF(600, 500));
         }},
    };
    for (const Press& press : presses) {
        SCOPED_TRACE(press.name);
        press.made();
        ASSERT_EQ(lake->IsSelected(), press.picked) << "the lake's selection";
        Check(press.name);
    }
}

} // namespace
