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
};

TEST_F(LakeWithRiver, AMovedLakeOpensItsShoreWhereTheRiverLeavesIt)
{
    OpenBlankMap();
    ASSERT_FALSE(HasFatalFailure());
    Closed(TOOL_LANDMASS, {PointF(150, 120), PointF(700, 110), PointF(720, 620), PointF(140, 640)});
    ASSERT_EQ(2u, doc->DocVarsGetPointer()->m_landmasses.size());
    CLandmassItem* island = doc->DocVarsGetPointer()->m_landmasses.back();
    Closed(TOOL_LAKE, {PointF(300, 200), PointF(500, 190), PointF(520, 300), PointF(290, 310)});
    ASSERT_EQ(1u, island->lists[ITEM_WATER].size());
    // a slanting river from the lake's lower shore
    Use(TOOL_RIVER, PEN_LINE);
    ClickPath(PointF(400, 300), PointF(430, 400), PointF(460, 520));
    ASSERT_EQ(1u, island->lists[ITEM_RIVER].size());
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

} // namespace
