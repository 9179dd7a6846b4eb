// A node of the overland sample's island coast dragged with the points tool: the window shows
// what a full re-render shows once the node is let go, after Undo and after Redo (the coast's
// shoreline rings, the island's combined picture and its river mouths with it).
#include <cmath>
#include <limits>
#include <vector>
#include "ScreenStaleSupport.h"

using Gdiplus::PointF;

namespace {

constexpr int kUndo = 8023, kRedo = 8024;

class CoastNodeDrag : public stale::SampleNodes
{};

TEST_F(CoastNodeDrag, TheIslandShowsWhatAFullRenderShowsOnceItsDraggedCoastNodeIsLetGo)
{
    OpenSampleAsMain("Overland - The Saltmere Isle.vltx");
    if (HasFatalFailure())
        return;
    CLandmassItem* island = doc->DocVarsGetPointer()->m_landmasses.at(1);
    Tool(TOOL_SELECT);
    Tap(PointF(624, 598));
    ASSERT_TRUE(island->IsSelected());

    Tool(TOOL_POINTS_EDIT);
    view->GetAppData()->m_pointEditSettings.NodeAction = POINT_ACTION_SEL_NODE;
    const Gdiplus::RectF box = island->GetBounds(false);
    Tap(PointF(box.X + box.Width / 2, box.Y + box.Height / 2));
    ASSERT_TRUE(island->IsSelected());
    const PointF p = NearestNode(island, PointF(1177, 457));
    ASSERT_LT(std::hypot(p.X - 1177, p.Y - 457), 3.0) << "no coast node at (1177, 457)";
    const std::vector<std::uint8_t> before = DocumentBytes(doc->DocVarsGetPointer());

    view->GetAppData()->m_pointEditSettings.NodeAction = POINT_ACTION_MOVE_NODE;
    Mouse(wxEVT_MOTION, p, false);
    Mouse(wxEVT_LEFT_DOWN, p, true);
    Mouse(wxEVT_MOTION, PointF(p.X + 4, p.Y + 3), true);
    Mouse(wxEVT_MOTION, PointF(p.X + 9, p.Y + 7), true);
    Mouse(wxEVT_LEFT_UP, PointF(p.X + 9, p.Y + 7), false);
    Settle(300);
    const std::vector<std::uint8_t> moved = DocumentBytes(doc->DocVarsGetPointer());
    ASSERT_FALSE(moved == before) << "the drag moved no node";
    Check("once the node is let go");

    Step(kUndo);
    EXPECT_TRUE(DocumentBytes(doc->DocVarsGetPointer()) == before) << "the Undo gives back another map";
    Check("after Undo");
    Step(kRedo);
    EXPECT_TRUE(DocumentBytes(doc->DocVarsGetPointer()) == moved) << "the Redo gives back another map";
    Check("after Redo");
}

} // namespace
