// Picking on a selected item: nodes, Bezier and straight segments, control-point runs, branches,
// the transform tool's press, nexuses.
#include <gtest/gtest.h>

#include "items/ItemPointEditSupport.h"

using namespace Gdiplus;
using namespace pointedit;

namespace {

// The mixed figure, then a straight second subpath (0, 100) - (100, 100) - (200, 100).
std::unique_ptr<CEditItem> TwoSubpaths()
{
    // Point indices run on from one subpath to the next. The mixed figure fills 0 to 5, so the
    // straight subpath starts at index 6 and its three points are 6, 7 and 8.
    auto item = std::make_unique<CEditItem>();
    item->SetPaths({Mixed(), Poly({PointF(0, 100), PointF(100, 100), PointF(200, 100)})});
    // With this action the points tool picks with no key held, while POINT_ACTION_SEL_NODE needs
    // Shift (see WhoMayPickANode). The tests can therefore press without setting any keys first.
    item->SetAction(POINT_ACTION_MOVE_NODE);
    return item;
}

} // namespace

// A press selects either a node or a segment, and a node wins when both are under the cursor. The
// fields of the kind that was not picked must stay at -1, so every row checks both kinds.
TEST(ItemPointSelect, AllPointsPicksNodesElseTheSegmentUnderTheCursor)
{
    struct Case {
        PointF cursor;
        bool picked;
        PointF point;
        // start and end count over the whole path, subStart and subEnd from the first point of the
        // subpath. On the second subpath, segment 7..8 is therefore 1..2, that is 7 - 6 and 8 - 6.
        int start, end, subStart, subEnd, subpath;
    } cases[] = {
        {PointF(101, 1), true, PointF(100, 0), -1, -1, -1, -1, -1},    // a line node
        {PointF(197, 2), true, PointF(200, 0), -1, -1, -1, -1, -1},    // a Bezier end node
        {PointF(150, -30), true, PointF(-1, -1), 1, 4, 1, 4, 0},       // on the curve: the Bezier 1..4
        {PointF(250, 1), true, PointF(-1, -1), 4, 5, 4, 5, 0},         // a straight segment
        {PointF(150, 101), true, PointF(-1, -1), 7, 8, 1, 2, 1},       // second subpath: offset 6
        {PointF(130, -40), false, PointF(-1, -1), -1, -1, -1, -1, -1}, // a handle, off the curve: nothing
        {PointF(150, 50), false, PointF(-1, -1), -1, -1, -1, -1, -1},  // nothing there
    };
    for (const Case& c : cases) {
        // Each row needs a fresh item, because a selection left by the row before would change the
        // result: picking the same segment twice deselects it.
        auto item = TwoSubpaths();
        EXPECT_EQ(item->ProcessWireframeEditSelect(c.cursor), c.picked) << c.cursor.X << "," << c.cursor.Y;
        EXPECT_TRUE(Near(item->selectedPoint, c.point)) << c.cursor.X << "," << c.cursor.Y;
        EXPECT_EQ(item->selectedSegmentStart, c.start) << c.cursor.X;
        EXPECT_EQ(item->selectedSegmentEnd, c.end) << c.cursor.X;
        EXPECT_EQ(item->subpathSegmentStart, c.subStart) << c.cursor.X;
        EXPECT_EQ(item->subpathSegmentEnd, c.subEnd) << c.cursor.X;
        EXPECT_EQ(item->selectedPointSubpath, c.subpath) << c.cursor.X;
        // A node and a segment leave the same value in moving, and a press that picks nothing
        // leaves it at 0.
        EXPECT_EQ(item->moving, c.picked ? 8 : 0) << c.cursor.X;
    }
}

TEST(ItemPointSelect, ControlPointsModeSelectsTheRunBetweenControlPoints)
{
    // Fractal detail between the control points (0, 0), (100, 0) and (150, 0).
    CEditItem item;
    // The second list is the click path, which holds only the control points. In the drawn path of
    // six points they have the indices 0, 4 and 5, and the runs are cut at these indices.
    item.SetPaths({Poly({PointF(0, 0), PointF(25, 3), PointF(50, -3), PointF(75, 2), PointF(100, 0),
                         PointF(150, 0)})},
                  {Poly({PointF(0, 0), PointF(100, 0), PointF(150, 0)})});
    item.SetMode(POINT_EDIT_CONTROL_POINTS);
    item.SetAction(POINT_ACTION_MOVE_NODE);

    // The control point under the cursor is picked from the click path.
    EXPECT_TRUE(item.ProcessWireframeEditSelect(PointF(99, 1)));
    EXPECT_TRUE(Near(item.selectedPoint, PointF(100, 0)));
    // A fractal point is no control point: the run 0..4 holding it is selected instead.
    EXPECT_FALSE(item.ProcessWireframeEditSelect(PointF(50, -3)));
    // The node picked by the press before is dropped. The call returns false here, yet it has set
    // the segment fields, so the return value alone does not tell whether a run was selected.
    EXPECT_FALSE(item.IsPointSelected());
    EXPECT_EQ(item.subpathSegmentStart, 0);
    EXPECT_EQ(item.subpathSegmentEnd, 4);
    // (125, 0) lies between the control points (100, 0) and (150, 0). No fractal point lies
    // between them, so the run is the single segment 4..5.
    EXPECT_FALSE(item.ProcessWireframeEditSelect(PointF(125, 0)));
    EXPECT_EQ(item.subpathSegmentStart, 4);
    EXPECT_EQ(item.subpathSegmentEnd, 5);
}

TEST(ItemPointSelect, PickingTheSelectedSegmentAgainDeselectsIt)
{
    auto item = TwoSubpaths();
    item->SelectSegment(PointF(250, 1));
    ASSERT_TRUE(item->IsSegmentSelected());
    EXPECT_EQ(item->selectedSegmentStart, 4);
    // Another place on the same segment 4..5. What counts is the segment hit, not the cursor
    // position, so this second pick clears the selection.
    item->SelectSegment(PointF(260, 1));
    EXPECT_FALSE(item->IsSegmentSelected());
    EXPECT_EQ(item->selectedSegmentStart, -1);
    EXPECT_EQ(item->selectedPointSubpath, -1);
    // After the deselection a pick on another segment selects as usual, so the toggle leaves
    // nothing behind that blocks the next pick.
    item->SelectSegment(PointF(150, 101));
    EXPECT_EQ(item->selectedSegmentStart, 7);
    item->SelectSegment(PointF(150, 60));   // off the outline: cleared
    EXPECT_FALSE(item->IsSegmentSelected());
}

// The cursor is always one unit off the node (100, 0) on both axes, so only the tool, the keys and
// the action decide. The points tool needs Shift or the move action, and it refuses when Ctrl or
// Alt is down in these rows. The transform tool picks even with Ctrl, and the select tool does not
// pick even with Shift.
TEST(ItemPointSelect, WhoMayPickANode)
{
    struct Case {
        ToolSubType tool;
        bool shift, ctrl, alt;
        PointEditAction action;
        bool picks;
    } cases[] = {
        {TOOL_POINTS_EDIT, false, false, false, POINT_ACTION_SEL_NODE, false},
        {TOOL_POINTS_EDIT, true, false, false, POINT_ACTION_SEL_NODE, true},
        {TOOL_POINTS_EDIT, false, false, false, POINT_ACTION_MOVE_NODE, true},
        {TOOL_POINTS_EDIT, true, true, false, POINT_ACTION_SEL_NODE, false},
        {TOOL_POINTS_EDIT, false, false, true, POINT_ACTION_MOVE_NODE, false},
        {TOOL_TRANSFORM, false, false, false, POINT_ACTION_SEL_NODE, true},   // control points always
        {TOOL_TRANSFORM, false, true, false, POINT_ACTION_SEL_NODE, true},
        {TOOL_SELECT, true, false, false, POINT_ACTION_SEL_NODE, false},
    };
    for (const Case& c : cases) {
        CEditItem item;
        item.SetPaths({Mixed()});
        item.WriteAppData().m_nToolSubType = c.tool;
        item.WriteAppData().m_bShiftDown = c.shift;
        item.WriteAppData().m_bCtrlDown = c.ctrl;
        item.WriteAppData().m_bAltDown = c.alt;
        item.SetAction(c.action);
        EXPECT_EQ(item.ProcessWireframeEditSelect(PointF(101, 1)), c.picks) << int(c.tool) << c.shift << c.ctrl;
        // A refused press must also leave no node selected, which the return value would not show.
        EXPECT_EQ(item.IsPointSelected(), c.picks) << int(c.tool);
    }
}

TEST(ItemPointSelect, BranchesModePicksTheSubpathUnderTheCursor)
{
    auto item = TwoSubpaths();
    item->SetAction(POINT_ACTION_SEL_NODE);
    item->SetMode(POINT_EDIT_BRANCHES);
    // A node is selected beforehand so that the test can see the press drop it.
    item->selectedPoint = PointF(100, 0);
    item->forcedSelectedPath = 1;
    EXPECT_FALSE(item->ProcessWireframeEditSelect(PointF(150, 100)));
    // In this mode selectedSegment holds the index of a subpath, counted from 0, and not of a
    // segment. 1 is the straight subpath at y = 100, on which the cursor lies.
    EXPECT_EQ(item->selectedSegment, 1);
    EXPECT_FALSE(item->IsPointSelected());
}

TEST(ItemPointSelect, EqualDistancesPickTheLowerIndex)
{
    CEditItem item;
    item.SetPaths({Poly({PointF(0, 0), PointF(6, 0), PointF(100, 0)})});
    // (3, 0) is exactly 3 units from both (0, 0) and (6, 0), and both are within reach, so only
    // the order of the points can decide.
    item.SelectNode(POINT_EDIT_CONTROL_POINTS, PointF(3, 0));
    EXPECT_TRUE(Near(item.selectedPoint, PointF(0, 0)));
    // Reset to the value for no point, or the next check could pass on the node left by the first
    // call.
    item.selectedPoint = PointF(-1, -1);
    item.SelectNode(POINT_EDIT_ALL_POINTS, PointF(3, 0));
    EXPECT_TRUE(Near(item.selectedPoint, PointF(0, 0)));
    // Another kind picks nothing.
    item.SelectNode(POINT_EDIT_BRANCHES, PointF(0, 0));
    // The cursor was right on a node and a node was still selected from the call before, so this
    // kind also clears the old selection.
    EXPECT_FALSE(item.IsPointSelected());
}

TEST(ItemPointSelect, EmptyPathsSelectNothing)
{
    CEditItem item;
    EXPECT_FALSE(item.IsOverNode(PointF(0, 0)));
    EXPECT_FALSE(item.ProcessWireframeEditSelect(PointF(0, 0)));
    item.SetAction(POINT_ACTION_MOVE_NODE);
    EXPECT_FALSE(item.ProcessWireframeEditSelect(PointF(0, 0)));
    EXPECT_FALSE(item.IsPointSelected());
    EXPECT_FALSE(item.IsSegmentSelected());

    // The drawn path has nodes but the click path is empty. IsOverNode looks at the click path, so
    // it finds nothing even right on (100, 0).
    item.SetPaths({Mixed()}, {});
    EXPECT_FALSE(item.IsOverNode(PointF(100, 0)));
    item.SetPaths({Mixed()});
    // A node is hit within a small square around it: 2 units off on both axes is still inside, 6
    // units off on one axis is outside.
    EXPECT_TRUE(item.IsOverNode(PointF(102, 2)));
    EXPECT_FALSE(item.IsOverNode(PointF(106, 0)));
    EXPECT_FALSE(item.IsOverNode(PointF(130, -40)));   // a handle, away from any selection
}

// A coordinate of exactly -1, on either axis, marks the point as not set. Other negative values
// are valid, as (-2, 3) shows, so the check must not become a test for the sign.
TEST(ItemPointSelect, StartingPointValidity)
{
    CEditItem item;
    const struct {
        PointF p;
        bool valid;
    } cases[] = {{PointF(0, 0), true}, {PointF(-1, 5), false}, {PointF(5, -1), false}, {PointF(-1, -1), false},
                 {PointF(-2, 3), true}};
    for (const auto& c : cases) {
        item.SetStartingPoint(c.p);
        EXPECT_EQ(item.IsStartingPointValid(), c.valid) << c.p.X << "," << c.p.Y;
    }
}

TEST(ItemPointSelect, TransformPressDragsAControlPointOrMovesTheItem)
{
    CEditItem item(PATH_KIND_CLOSED, ITEM_REGION);
    // The drawn path repeats its first corner at the end, while the click path has each of the
    // four corners once.
    item.SetPaths({Poly({PointF(0, 0), PointF(200, 0), PointF(200, 200), PointF(0, 200), PointF(0, 0)}, true)},
                  {Poly({PointF(0, 0), PointF(200, 0), PointF(200, 200), PointF(0, 200)}, true)});
    item.SetAppData(itemtest::Context(TOOL_TRANSFORM));   // a new tool renews the box

    EXPECT_FALSE(item.ProcessTransformEditLDown(PointF(100, 100)));
    EXPECT_EQ(item.moving, 1);
    // One unit off the corner (200, 200) on each axis, so the press takes the control point and
    // moving goes from 1 to 8.
    EXPECT_TRUE(item.ProcessTransformEditLDown(PointF(201, 199)));
    EXPECT_EQ(item.moving, 8);
    EXPECT_TRUE(Near(item.selectedPoint, PointF(200, 200)));
    // A press away from the corners must drop the point taken by the last press, or the drag that
    // follows would still carry a selected corner.
    EXPECT_FALSE(item.ProcessTransformEditLDown(PointF(120, 90)));
    EXPECT_FALSE(item.IsPointSelected());
}

TEST(ItemPointSelect, NexusesAreControlPointsSharedWithAnotherSubpath)
{
    CEditItem item;
    Fig withHandleOnNode;
    // A start node, two handles and an end node. The second handle has the same place as the end
    // node (100, 100), which would look like a shared point if handles were counted.
    withHandleOnNode.points = {PointF(100, 0), PointF(100, 50), PointF(100, 100), PointF(100, 100)};
    withHandleOnNode.types = {S, B, B, B};
    item.SetPaths({Poly({PointF(0, 0), PointF(100, 0), PointF(200, 0)}), withHandleOnNode,
                   Poly({PointF(300, 0), PointF(400, 0), PointF(350, 50), PointF(300, 0)}, true)});
    std::vector<PointF> nexuses;
    item.GetNexuses(&nexuses);
    // (100, 0) once from each subpath it lies on; the handle on its node and the ring's
    // repeated first point make none.
    ASSERT_EQ(nexuses.size(), 2u);
    // The list is not freed of duplicates: a shared place appears once for each subpath that has a
    // control point there.
    EXPECT_TRUE(Near(nexuses[0], PointF(100, 0)));
    EXPECT_TRUE(Near(nexuses[1], PointF(100, 0)));
}

// The side of the square is 8 divided by the zoom. At zoom 2 it is 4, reaching 2 units each way,
// and at zoom 0.5 it is 16, reaching 8 units each way.
TEST(ItemPointSelect, NodeTargetsScaleWithTheZoom)
{
    CEditItem item;
    item.SetPaths({Poly({PointF(0, 0), PointF(100, 0)})});
    item.SetAction(POINT_ACTION_MOVE_NODE);
    item.WriteAppData().m_zoomToolSettings.ZoomFactor = 2.0;   // a 4 x 4 square
    EXPECT_TRUE(item.ProcessWireframeEditSelect(PointF(101.9f, 1.9f)));
    EXPECT_TRUE(item.IsPointSelected());
    // 2.5 units left of the node, beyond the 2 that the square reaches, but on the line itself.
    // The segment is picked and replaces the node selected before.
    EXPECT_TRUE(item.ProcessWireframeEditSelect(PointF(97.5f, 0)));
    EXPECT_FALSE(item.IsPointSelected());   // outside the square: the segment instead
    EXPECT_TRUE(item.IsSegmentSelected());
    item.WriteAppData().m_zoomToolSettings.ZoomFactor = 0.5;   // 16 x 16
    EXPECT_TRUE(item.ProcessWireframeEditSelect(PointF(107.9f, 7.9f)));
    EXPECT_TRUE(Near(item.selectedPoint, PointF(100, 0)));
}
