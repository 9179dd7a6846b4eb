// Point edits never leave an item with an empty outline or with item and control paths out of
// step: the inputs that once emptied a path, clicks along figures that repeat their start point,
// splits beside a doubled node, and a seeded random walk of edits checked after every step.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <random>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "geometry/BezierCurve.h"
#include "items/ItemPathTestSupport.h"
#include "items/ItemPointEditSupport.h"
#include "items/core/ItemPathFigures.h"

using namespace Gdiplus;
using namespace pointedit;
using itempath::EditPen;

namespace {

// Whether every run of Bezier points follows a node and holds a multiple of three points.
bool BezierRunsValid(const std::vector<Fig>& figures, std::string& why)
{
    // The inner loop runs one step past the last type, so a run that reaches the end of the figure
    // is checked like one that ends at a line. The mask removes the close flag first, so a closing
    // Bezier point still counts. The types {S, B, B} give a run of 2 and fail, {S, B, B, B} a run
    // of 3 and pass. why is written on failure only.
    for (size_t k = 0; k < figures.size(); ++k) {
        const std::vector<BYTE>& t = figures[k].types;
        size_t run = 0;
        for (size_t i = 0; i <= t.size(); ++i) {
            if (i < t.size() && (t[i] & PathPointTypePathTypeMask) == B) {
                if (i == 0) {
                    why = "figure " + std::to_string(k) + " starts with a Bezier point";
                    return false;
                }
                ++run;
                continue;
            }
            if (run % 3 != 0) {
                why = "figure " + std::to_string(k) + " has a Bezier run of " + std::to_string(run);
                return false;
            }
            run = 0;
        }
    }
    return true;
}

// The invariants every edit keeps: both paths hold points, as many figures each, whole Bezier runs,
// and a stored copy of either reads back whole.
::testing::AssertionResult InStep(CEditItem& item)
{
    // The checks build on one another: the emptiness tests come first, so the code below has at
    // least one point per path to hand to GDI+, and the figure counts are compared before anything
    // looks inside the figures.
    const std::vector<Fig> items = Figures(item.itemPath);
    const std::vector<Fig> clicks = Figures(item.clickPath);
    if (items.empty())
        return ::testing::AssertionFailure() << "the item path is empty";
    if (clicks.empty())
        return ::testing::AssertionFailure() << "the control points are gone";
    if (items.size() != clicks.size())
        return ::testing::AssertionFailure() << items.size() << " item figures, " << clicks.size()
                                             << " control figures";
    // A stored copy (an undo step, the file) is built again from all its points and types at once.
    for (GraphicsPath* path : {item.itemPath, item.clickPath}) {
        // The points and types are rebuilt through the array constructor, which takes the whole
        // path in one go. When GDI+ rejects such arrays the new path holds no points, so comparing
        // the counts detects data that looks right in memory but cannot be restored.
        std::vector<PointF> points;
        std::vector<BYTE> types;
        itemfigures::ReadAll(path, points, types);
        NormalisePathTypes(types.data(), types.size());
        GraphicsPath reread(points.data(), types.data(), INT(points.size()));
        if (reread.GetPointCount() != INT(points.size()))
            return ::testing::AssertionFailure() << (path == item.itemPath ? "the item path" : "the control points")
                                                 << " would read back from a stored copy as an empty path";
    }
    std::string why;
    if (!BezierRunsValid(items, why))
        return ::testing::AssertionFailure() << "item path: " << why;
    if (!BezierRunsValid(clicks, why))
        return ::testing::AssertionFailure() << "control points: " << why;
    return ::testing::AssertionSuccess();
}

Fig WithTypes(std::vector<PointF> points, std::vector<BYTE> types)
{
    // Builds a figure with explicit types, for the curves and closing flags that Poly does not
    // give. The two lists must be equally long, one type per point; nothing checks this here.
    Fig f;
    f.points = std::move(points);
    f.types = std::move(types);
    return f;
}

// A closed fractal island from a round b back to a, as the landmass pen draws it.
Fig FractalIsland(CEditItem& item, PointF a, PointF b)
{
    // Draws the coast in two fractal runs, a to b and b to a, and rolls the array anew before each
    // so that the way back does not simply repeat the way out. The roll size of 4 matches
    // FractalFactor. The shape is random, so tests compare it with a snapshot and not with fixed
    // coordinates.
    CToolSettings pen;
    pen.PenType = PEN_FRACTAL;
    pen.FractalFactor = 4;
    pen.FractalTension = 0.0;
    pen.AutoAmplitude = true;
    pen.AutoSegment = false;
    GraphicsPath path;
    item.ReRollFractalArray(4, FRACTAL_ROLL_NEW);
    item.AddFractalSegment(&path, a, b, pen, 1.0);
    item.ReRollFractalArray(4, FRACTAL_ROLL_NEW);
    item.AddFractalSegment(&path, b, a, pen, 1.0);
    path.CloseFigure();
    return Figures(&path).front();
}

// Closed curves (0,0) (100,0) (50,100) (0,0), then the closing point (0,0) repeated.
Fig CurvedTriangle()
{
    // Eleven points: the curves start at indices 0, 3 and 6, and the last one ends at index 9 on
    // (0, 0). Index 10 is a line of no length back to the same place and carries the close flag.
    // Code that finds a segment's end by position alone can confuse indices 0, 9 and 10.
    return WithTypes({PointF(0, 0), PointF(30, -30), PointF(70, -30), PointF(100, 0), PointF(120, 40), PointF(90, 90),
                      PointF(50, 100), PointF(10, 110), PointF(-20, 40), PointF(0, 0), PointF(0, 0)},
                     {S, B, B, B, B, B, B, B, B, B, BYTE(L | C)});
}

// first is the index of the curve's start node, so first + 3 must lie within the figure. For
// CurvedTriangle() and 6 this gives (50, 100), (10, 110), (-20, 40), (0, 0).
CBezierCurve CurveAt(const Fig& f, int first)
{
    return CBezierCurve(f.points[size_t(first)], f.points[size_t(first) + 1], f.points[size_t(first) + 2],
                        f.points[size_t(first) + 3]);
}

PointF PointOn(const CBezierCurve& c, double t)
{
    // The cubic Bernstein weights. At t = 0.5 they are 1/8, 3/8, 3/8 and 1/8, which puts the
    // middle of the road's first curve at (50, -30). Tests compute their clicks this way so that
    // they lie on the curve itself and not on its chord.
    const double u = 1.0 - t;
    const double a = u * u * u, b = 3 * u * u * t, d = 3 * u * t * t, e = t * t * t;
    return PointF(REAL(a * c.P0.X + b * c.P1.X + d * c.P2.X + e * c.P3.X),
                  REAL(a * c.P0.Y + b * c.P1.Y + d * c.P2.Y + e * c.P3.Y));
}

std::string Dump(GraphicsPath* path)
{
    // Writes a figure as a bracketed list with the type byte as a number after its point. The
    // close flag is left in that number, so an open and a closed figure print differently.
    std::ostringstream out;
    for (const Fig& f : Figures(path)) {
        out << "[";
        for (size_t i = 0; i < f.points.size(); ++i)
            out << " (" << f.points[i].X << "," << f.points[i].Y << ")" << int(f.types[i]);
        out << " ]";
    }
    return out.str();
}

// A road of two Bezier humps and a line, its control points on the nodes.
Fig Road()
{
    // The nodes are at indices 0, 3, 6 and 7: curve 1 spans [0, 3], curve 2 spans [3, 6] and the
    // line [6, 7]. The tests below set and compare selections by these indices.
    return WithTypes({PointF(0, 0), PointF(30, -40), PointF(70, -40), PointF(100, 0), PointF(130, 40), PointF(170, 40),
                      PointF(200, 0), PointF(300, 0)},
                     {S, B, B, B, B, B, B, L});
}

} // namespace

TEST(ItemEditIntegrity, TheInputsThatOnceEmptiedAPath)
{
    // A case runs as setUp, snapshot, edit, check. The loop at the end of the test calls InStep
    // before and after the edit, so check only has to cover what is special to its case.
    struct Case {
        const char* name;
        PathKind kind;
        std::function<void(CEditItem&)> setUp;
        std::function<void(CEditItem&)> edit;
        std::function<void(CEditItem&, const std::vector<Fig>& itemsBefore)> check;
    };
    const Fig square = Poly({PointF(0, 0), PointF(100, 0), PointF(100, 100), PointF(0, 100)}, true);
    const Fig roadNodes = Poly({PointF(0, 0), PointF(100, 0), PointF(200, 0), PointF(300, 0)});
    const PointF curve1Middle = PointOn(CurveAt(Road(), 0), 0.5);
    const PointF curve2Middle = PointOn(CurveAt(Road(), 3), 0.5);
    // Selects curve 2 and then splits curve 1, so the selection was made before the points were
    // renumbered. The first part now takes indices 0 to 3 and the second starts at 4; the old
    // range [3, 6] would run from the end of one figure into the other. An ASSERT in here leaves
    // this lambda, not the whole test.
    auto branchedRoad = [&](CEditItem& item) {
        item.SetPaths({Road()}, {roadNodes});
        item.SetMode(POINT_EDIT_ALL_POINTS);
        item.SelectSegment(curve2Middle);   // curve 2 selected: [3, 6]
        ASSERT_EQ(item.selectedSegmentStart, 3);
        ASSERT_EQ(item.selectedSegmentEnd, 6);
        ASSERT_TRUE(item.CreateBranch(curve1Middle));
    };
    // Counts the outline's figures only. That the control points match and the curves are whole is
    // covered by InStep after the edit.
    auto twoFigures = [](CEditItem& item, const std::vector<Fig>&) {
        EXPECT_EQ(Figures(item.itemPath).size(), 2u);
    };
    // An island whose one control point is its start: the segment round from that point back to
    // it has no direction, so it is neither rolled anew nor straightened into a point. (Alone: a
    // figure of one point beside others does not read back from a stored copy.)
    auto oneControlPointIsland = [&](CEditItem& item) {
        item.SetPaths({FractalIsland(item, PointF(300, 0), PointF(380, 60))}, {Poly({PointF(300, 0)}, true)});
    };
    // Compares the points exactly, without a tolerance: an edit that has nothing to work on must
    // leave the random coast as it was.
    auto islandKept = [](CEditItem& item, const std::vector<Fig>& before) {
        ASSERT_EQ(Figures(item.itemPath).size(), 1u);
        EXPECT_EQ(Figures(item.itemPath)[0].points, before[0].points);
    };
    // Shared by the cases and captured by reference, like the figures above, so these must be
    // declared before the table and outlive the loop. The collected area is not checked here.
    RectF dirty;
    const std::vector<Case> cases = {
        {"delete the last control point of a fractal island", PATH_KIND_CLOSED,
         [&](CEditItem& item) {
             // Both islands of the item have matching control figures. The fractal one has just
             // two control points, so removing (380, 60) would leave a single one.
             item.SetPaths({square, FractalIsland(item, PointF(300, 0), PointF(380, 60))},
                           {square, Poly({PointF(300, 0), PointF(380, 60)}, true)});
             item.SetMode(POINT_EDIT_ALL_POINTS);
         },
         [&](CEditItem& item) { EXPECT_FALSE(item.DeleteNode(PointF(380, 60), &dirty)); },
         [](CEditItem& item, const std::vector<Fig>& before) {
             // The island would keep only its start as a control point: a figure of one point
             // beside the square, which a stored copy (undo, the file) reads as an empty path.
             // Refused: the island keeps both, the square its four, the outline as it was.
             ASSERT_EQ(Figures(item.clickPath).size(), 2u);
             EXPECT_EQ(Figures(item.clickPath)[0].points.size(), 4u);
             EXPECT_EQ(Figures(item.clickPath)[1].points, (std::vector<PointF>{PointF(300, 0), PointF(380, 60)}));
             EXPECT_EQ(Figures(item.itemPath)[1].points, before[1].points);
         }},
        {"re-roll an island whose points all coincide", PATH_KIND_CLOSED,
         [&](CEditItem& item) {
             // Every segment of this island has zero length and so no direction for the fractal to
             // deviate from. The square beside it makes a lost figure visible in the count.
             item.SetPaths({square, Poly({PointF(300, 0), PointF(300, 0), PointF(300, 0)}, true)},
                           {square, Poly({PointF(300, 0), PointF(300, 0)}, true)});
         },
         [&](CEditItem& item) { item.ReFracterize(EditPen(5, 0.5), &dirty); }, twoFigures},
        {"re-roll an island with one control point", PATH_KIND_CLOSED, oneControlPointIsland,
         [&](CEditItem& item) { item.ReFracterize(EditPen(), &dirty); }, islandKept},
        {"defractalize an island with one control point", PATH_KIND_CLOSED, oneControlPointIsland,
         [&](CEditItem& item) { item.RemoveFractalization(EditPen(), &dirty); }, islandKept},
        {"re-roll after a branch split the selected road", PATH_KIND_OPEN, branchedRoad,
         [&](CEditItem& item) { item.ReFracterize(EditPen(), &dirty); }, twoFigures},
        {"fractalize after a branch split the selected road", PATH_KIND_OPEN, branchedRoad,
         [&](CEditItem& item) { item.IncreaseFracterzation(EditPen(), &dirty); }, twoFigures},
        {"defractalize after a branch split the selected road", PATH_KIND_OPEN, branchedRoad,
         [&](CEditItem& item) { item.RemoveFractalization(EditPen(), &dirty); }, twoFigures},
        {"fractalize with a selection left across two figures", PATH_KIND_OPEN,
         [&](CEditItem& item) {
             item.SetPaths({Road(), Poly({PointF(300, 0), PointF(300, 100)})},
                           {roadNodes, Poly({PointF(300, 0), PointF(300, 100)})});
             item.selectedSegmentStart = item.subpathSegmentStart = 7;
             item.selectedSegmentEnd = item.subpathSegmentEnd = 9;
             item.selectedPointSubpath = 0;
         },
         [&](CEditItem& item) { item.IncreaseFracterzation(EditPen(), &dirty); },
         [](CEditItem& item, const std::vector<Fig>& before) {
             const std::vector<Fig> after = Figures(item.itemPath);
             ASSERT_EQ(after.size(), 2u);
             // Neither figure may gain a point, and the unusable selection is dropped so that the
             // next edit does not meet it again.
             EXPECT_EQ(after[0].points, before[0].points);
             EXPECT_EQ(after[1].points, before[1].points);
             EXPECT_FALSE(item.IsSegmentSelected());
         }},
        {"add a node near the end of the last curve of a figure that repeats its start", PATH_KIND_CLOSED,
         [](CEditItem& item) {
             // The click at t = 0.9 of the last curve falls near (-4.5, 12.8), close to the start
             // point that occurs three times. Splitting a Bezier adds one node and two handles, so
             // the 11 points become 14.
             item.SetPaths({CurvedTriangle()}, {Poly({PointF(0, 0), PointF(100, 0), PointF(50, 100)}, true)});
             item.SetMode(POINT_EDIT_ALL_POINTS);
         },
         [](CEditItem& item) { EXPECT_TRUE(item.AddNode(PointOn(CurveAt(CurvedTriangle(), 6), 0.9))); },
         [](CEditItem& item, const std::vector<Fig>&) { EXPECT_EQ(AllPoints(item.itemPath).size(), 14u); }},
        {"drag the last curve of a figure that repeats its start", PATH_KIND_CLOSED,
         [](CEditItem& item) {
             item.SetPaths({CurvedTriangle()}, {Poly({PointF(0, 0), PointF(100, 0), PointF(50, 100)}, true)});
             item.SetMode(POINT_EDIT_ALL_POINTS);
         },
         [](CEditItem& item) {
             // The click is computed again from the untouched figure, as in the previous case. The
             // selection must end at index 9, the curve's own end, and not at the repeated point
             // 10.
             const PointF at = PointOn(CurveAt(CurvedTriangle(), 6), 0.9);
             item.SelectSegment(at);
             EXPECT_EQ(item.selectedSegmentStart, 6);
             EXPECT_EQ(item.selectedSegmentEnd, 9);
             item.MoveSegment(at, PointF(at.X - 5, at.Y), true);
         },
         [](CEditItem& item, const std::vector<Fig>& before) {
             // Only the curve's handles move: every node stays where it was.
             const Fig after = Figures(item.itemPath).front();
             ASSERT_EQ(after.points.size(), before.front().points.size());
             // These are the nodes of the figure, including the doubled point 10. The indices left
             // out are the handles, which the drag is free to move.
             for (size_t i : {0u, 3u, 6u, 9u, 10u})
                 EXPECT_TRUE(Near(after.points[i], before.front().points[i])) << "node " << i;
         }},
        {"undo a Bezier whose first handle lies on its start node", PATH_KIND_OPEN,
         [](CEditItem& item) {
             // Points 1 and 2 both lie at (100, 0): the node and the handle that follows it. Going
             // back from the end to the first point at that position would stop at the handle and
             // leave a Bezier run of one. All three Bezier points have to go, which leaves 5 - 3 =
             // 2 points.
             item.SetPaths({WithTypes({PointF(0, 0), PointF(100, 0), PointF(100, 0), PointF(150, 60), PointF(200, 0)},
                                      {S, L, B, B, B})},
                           {Poly({PointF(0, 0), PointF(100, 0), PointF(200, 0)})});
         },
         [](CEditItem& item) { item.UndoSegment(); },
         [](CEditItem& item, const std::vector<Fig>&) {
             EXPECT_EQ(AllPoints(item.itemPath), (std::vector<PointF>{PointF(0, 0), PointF(100, 0)}));
             EXPECT_EQ(AllPoints(item.clickPath), (std::vector<PointF>{PointF(0, 0), PointF(100, 0)}));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before the item, so it is destroyed after it and the services exist for as long
        // as the item does.
        CServicesScope scope;
        CEditItem item(c.kind, ITEM_REGION);
        c.setUp(item);
        // A setup that is already out of step would make the result of the edit meaningless. This
        // ASSERT ends the whole test, while the check after the edit is an EXPECT, so the case's
        // own check and the remaining cases still run.
        ASSERT_TRUE(InStep(item));
        const std::vector<Fig> before = Figures(item.itemPath);
        c.edit(item);
        EXPECT_TRUE(InStep(item)) << "\n items " << Dump(item.itemPath) << "\n clicks " << Dump(item.clickPath);
        c.check(item, before);
    }
}

namespace {

// Projects p onto the segment and clamps t to 0..1, so a point beyond an end is measured to that
// end. With a = (0, 0) and b = (10, 0), p = (5, 3) gives t = 0.5 and distance 3, while p = (13, 4)
// gives t = 1.3, clamped to 1, and distance 5. A segment of no length takes t = 0, which avoids
// dividing by zero at doubled nodes.
double DistanceToSegment(const PointF& p, const PointF& a, const PointF& b)
{
    const double dx = double(b.X) - a.X, dy = double(b.Y) - a.Y;
    const double length2 = dx * dx + dy * dy;
    double t = length2 > 0 ? ((double(p.X) - a.X) * dx + (double(p.Y) - a.Y) * dy) / length2 : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(double(p.X) - (a.X + t * dx), double(p.Y) - (a.Y + t * dy));
}

double DistanceToPolyline(const PointF& p, const std::vector<PointF>& line)
{
    // A line with fewer than two points has no segments and returns this huge value, so an outline
    // that has vanished fails the tolerance checks. Writing i + 1 < size() keeps the unsigned size
    // of an empty list from wrapping round.
    double best = 1e300;
    for (size_t i = 0; i + 1 < line.size(); ++i)
        best = std::min(best, DistanceToSegment(p, line[i], line[i + 1]));
    return best;
}

double Length(const std::vector<PointF>& line)
{
    double total = 0;
    for (size_t i = 0; i + 1 < line.size(); ++i)
        total += std::hypot(double(line[i + 1].X) - line[i].X, double(line[i + 1].Y) - line[i].Y);
    return total;
}

} // namespace

TEST(ItemEditIntegrity, ASplitBesideADoubledNodeTracesTheOutline)
{
    // (80, 30) occurs twice in the outline, at indices 1 and 2, but once in the control points.
    // The segment from index 1 to index 2 has no length.
    const std::vector<PointF> river = {PointF(0, 0), PointF(80, 30), PointF(80, 30), PointF(160, -20), PointF(240, 40)};
    // The length of the segment after the doubled node, from (80, 30) to (160, -20), about 94.3.
    // It turns d into a distance in units along the river: d = 1 splits near (80.85, 29.47), d =
    // 40 near (113.9, 8.8).
    const double along = std::hypot(80.0, 50.0);
    for (int d = 1; d <= 40; ++d) {
        SCOPED_TRACE(d);
        CEditItem item;
        item.SetPaths({Poly(river)}, {Poly({PointF(0, 0), PointF(80, 30), PointF(160, -20), PointF(240, 40)})});
        const PointF split(REAL(80 + 80 * d / along), REAL(30 - 50 * d / along));
        ASSERT_TRUE(item.CreateBranch(split));
        ASSERT_TRUE(InStep(item));
        const std::vector<Fig> parts = Figures(item.itemPath);
        ASSERT_EQ(parts.size(), 2u);
        // First point, split point, last point; nothing off the river, no corner cut, no spike.
        EXPECT_TRUE(Near(parts[0].points.front(), PointF(0, 0)));
        EXPECT_TRUE(Near(parts[0].points.back(), split, 0.01));
        EXPECT_TRUE(Near(parts[1].points.front(), split, 0.01));
        EXPECT_TRUE(Near(parts[1].points.back(), PointF(240, 40)));
        // Three checks work together. This one finds points of the parts that lie off the river.
        for (const Fig& part : parts)
            for (const PointF& p : part.points)
                EXPECT_LT(DistanceToPolyline(p, river), 0.01) << p.X << ", " << p.Y;
        // The reverse direction: a part that cut a corner would have its own points on the river
        // but would pass some river point at a distance.
        for (const PointF& p : river)
            EXPECT_LT(std::min(DistanceToPolyline(p, parts[0].points), DistanceToPolyline(p, parts[1].points)), 0.01)
                << p.X << ", " << p.Y;
        // A spike that runs along the river and back lies on it everywhere, so the two distance
        // checks accept it. It does add to the total length, and this catches it.
        EXPECT_NEAR(Length(parts[0].points) + Length(parts[1].points), Length(river), 0.01);
    }
}

namespace {

// The outline of each figure as a polyline fine enough to measure shape against.
std::vector<std::vector<PointF>> Flattened(GraphicsPath* path)
{
    // Flatten replaces the curves in the path it is called on, so it works on a clone and the item
    // keeps its Bezier points.
    std::unique_ptr<GraphicsPath> copy(path->Clone());
    copy->Flatten(nullptr, 0.05f);
    std::vector<std::vector<PointF>> out;
    for (const Fig& f : Figures(copy.get())) {
        out.push_back(f.points);
        // A closed figure does not need to store its closing edge, so the start is appended to
        // make that edge count in the distances. Where the start is already repeated this adds a
        // piece of no length, which DistanceToSegment handles.
        if (!f.types.empty() && (f.types.back() & C) != 0)
            out.back().push_back(f.points.front());
    }
    return out;
}

// The largest distance from a point of one outline to the other, both ways.
double ShapeDistance(GraphicsPath* a, GraphicsPath* b)
{
    // Both directions are needed. If b were just a piece of a, all points of b would lie on a and
    // that direction would give nearly 0; the way from a to b finds the missing rest. Distances
    // are taken at the points of the flattened lines, so a result is about as fine as the
    // flattening, 0.05, well under the 0.5 allowed below.
    const std::vector<std::vector<PointF>> fa = Flattened(a), fb = Flattened(b);
    auto oneWay = [](const std::vector<std::vector<PointF>>& from, const std::vector<std::vector<PointF>>& to) {
        double worst = 0;
        for (const std::vector<PointF>& line : from)
            for (const PointF& p : line) {
                double best = 1e300;
                for (const std::vector<PointF>& other : to)
                    best = std::min(best, DistanceToPolyline(p, other));
                worst = std::max(worst, best);
            }
        return worst;
    };
    return std::max(oneWay(fa, fb), oneWay(fb, fa));
}

} // namespace

TEST(ItemEditIntegrity, AddingANodeAlongTheLastCurveOfAFigureThatRepeatsItsStart)
{
    struct Shape {
        const char* name;
        PathKind kind;
        Fig item, controls;
        int lastCurve;   // index of the last curve's first point
    };
    // The shapes bring their last curve back to a place the figure has already passed. In the
    // first two a line of no length follows that curve; in the figure-eight the start occurs at
    // indices 0, 6 and 12, and the last curve begins at 9 without a doubled point after it.
    const std::vector<Shape> shapes = {
        {"closed curves with the closing point repeated", PATH_KIND_CLOSED, CurvedTriangle(),
         Poly({PointF(0, 0), PointF(100, 0), PointF(50, 100)}, true), 6},
        {"a ring road drawn back to its start, ending on a doubled point", PATH_KIND_OPEN,
         WithTypes({PointF(0, 0), PointF(30, -30), PointF(70, -30), PointF(100, 0), PointF(120, 40), PointF(90, 90),
                    PointF(50, 100), PointF(10, 110), PointF(-20, 40), PointF(0, 0), PointF(0, 0)},
                   {S, B, B, B, B, B, B, B, B, B, L}),
         Poly({PointF(0, 0), PointF(100, 0), PointF(50, 100), PointF(0, 0)}), 6},
        {"a figure-eight through its start", PATH_KIND_CLOSED,
         WithTypes({PointF(0, 0), PointF(40, -60), PointF(120, -60), PointF(120, 0), PointF(120, 60), PointF(40, 60),
                    PointF(0, 0), PointF(-40, -60), PointF(-120, -60), PointF(-120, 0), PointF(-120, 60),
                    PointF(-40, 60), PointF(0, 0)},
                   {S, B, B, B, B, B, B, B, B, B, B, B, BYTE(B | C)}),
         Poly({PointF(0, 0), PointF(120, 0), PointF(0, 0), PointF(-120, 0)}, true), 9},
    };
    for (const Shape& shape : shapes) {
        const CBezierCurve last = CurveAt(shape.item, shape.lastCurve);
        // Runs t from 0.05 to 0.95. The ends 0 and 1 are left out because they are existing nodes,
        // where there is nothing to insert.
        for (int step = 1; step <= 19; ++step) {
            const double t = step / 20.0;
            SCOPED_TRACE(std::string(shape.name) + ", t = " + std::to_string(t));
            const PointF click = PointOn(last, t);
            CServicesScope scope;
            CEditItem item(shape.kind, ITEM_ROAD);
            item.SetPaths({shape.item}, {shape.controls});
            item.SetMode(POINT_EDIT_ALL_POINTS);

            // The click picks the last curve, whole.
            item.SelectSegment(click);
            EXPECT_EQ(item.selectedSegmentStart, shape.lastCurve);
            EXPECT_EQ(item.selectedSegmentEnd, shape.lastCurve + 3);

            // A separate copy of the outline, needed because AddNode changes the item's own path
            // and the shape has to be compared with the state before it.
            GraphicsPath before;
            before.AddPath(item.itemPath, FALSE);
            ASSERT_TRUE(item.AddNode(click));
            ASSERT_TRUE(InStep(item)) << Dump(item.itemPath);
            // A new node on a Bezier brings two handles with it, hence + 3. The new node takes the
            // index the curve's end had, lastCurve + 3, and the old end moves three further on.
            // With lastCurve = 6 the new node is point 9 and the old end point 12.
            EXPECT_EQ(AllPoints(item.itemPath).size(), shape.item.points.size() + 3);
            EXPECT_LT(ShapeDistance(&before, item.itemPath), 0.5);
            // The new node lies on the curve where it was clicked.
            EXPECT_TRUE(Near(AllPoints(item.itemPath)[size_t(shape.lastCurve) + 3], click, 0.5));
        }
    }
}

namespace {

// The items the walk starts from: islands with a fractal coast, a branching road of curves and
// lines, figures that come back to their start.
void StartItem(CEditItem& item, int which)
{
    // The choice has to agree with the kind the walk gives the item: 0 and 2 are closed figures
    // for a region, 1 and 3 are open lines for a road. A new start item changes the modulus here
    // and the test for open in the walk.
    const Fig square = Poly({PointF(0, 0), PointF(100, 0), PointF(100, 100), PointF(0, 100)}, true);
    switch (which % 4) {
    case 0:
        item.SetPaths({square, FractalIsland(item, PointF(300, 0), PointF(380, 60))},
                      {square, Poly({PointF(300, 0), PointF(380, 60)}, true)});
        break;
    case 1: {
        const Fig branch = Poly({PointF(200, 0), PointF(200, 80), PointF(260, 140)});
        item.SetPaths({Road(), branch},
                      {Poly({PointF(0, 0), PointF(100, 0), PointF(200, 0), PointF(300, 0)}),
                       Poly({PointF(200, 0), PointF(200, 80), PointF(260, 140)})});
        break;
    }
    case 2:
        item.SetPaths({CurvedTriangle()}, {Poly({PointF(0, 0), PointF(100, 0), PointF(50, 100)}, true)});
        break;
    default:
        item.SetPaths({Poly({PointF(0, 0), PointF(80, 30), PointF(80, 30), PointF(160, -20), PointF(240, 40)})},
                      {Poly({PointF(0, 0), PointF(80, 30), PointF(160, -20), PointF(240, 40)})});
        break;
    }
}

} // namespace

TEST(ItemEditIntegrity, ARandomWalkOfEditsKeepsBothPathsWholeAndInStep)
{
    // The position in this list is the action number of the switch below, from 0 for "select node"
    // to 14 for "undo", which is the default branch. A new action needs a name here, a case there
    // and a larger modulus where action is drawn.
    const char* const names[] = {"select node", "select segment", "add node", "delete node", "move point",
                                 "move segment", "make line", "make curve", "create branch", "join branch",
                                 "delete branch", "re-roll", "fractalize", "defractalize", "undo"};
    const PointEditPointType modes[] = {POINT_EDIT_ALL_POINTS, POINT_EDIT_CONTROL_POINTS, POINT_EDIT_BRANCHES};
    // 64 seeds of 80 steps make 5120 steps, so the final check asks for more than 1280 changes.
    // Without it the walk would also pass if nearly all edits refused to do anything.
    int steps = 0, changes = 0;
    for (unsigned seed = 1; seed <= 64; ++seed) {
        std::mt19937 random(seed);
        // Both generators are seeded, because code under test may draw from std::rand while the
        // walk uses its own engine. It must happen before StartItem, which builds a random coast
        // for some seeds.
        std::srand(seed);
        CServicesScope scope;
        // Matches the four start items of StartItem: seeds with remainder 1 or 3 get an open road,
        // the others a closed region.
        const bool open = seed % 4 == 1 || seed % 4 == 3;
        CEditItem item(open ? PATH_KIND_OPEN : PATH_KIND_CLOSED, open ? ITEM_ROAD : ITEM_REGION);
        StartItem(item, int(seed));
        ASSERT_TRUE(InStep(item)) << "seed " << seed;
        std::string log;
        auto uniform = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(random); };
        // A click on the outline, on a node or handle, or beside either.
        auto click = [&]() {
            std::vector<PointF> candidates;
            // One click in three aims at stored points, which include the handles that lie off the
            // outline. The rest aim at the flattened outline, whose points also fall between the
            // nodes of a curve.
            if (random() % 3 == 0) {
                candidates = AllPoints(random() % 2 ? item.itemPath : item.clickPath);
            } else {
                for (const std::vector<PointF>& line : Flattened(item.itemPath))
                    candidates.insert(candidates.end(), line.begin(), line.end());
            }
            // Keeps the modulo below from dividing by zero when the chosen path has no points.
            if (candidates.empty())
                return PointF(0, 0);
            const PointF p = candidates[random() % candidates.size()];
            // Half of the clicks hit the point exactly; the others miss it by up to 1.5 in x and
            // in y, to reach the tolerance code of the hit tests.
            const double jitter = random() % 2 ? 0.0 : 1.5;
            return PointF(REAL(p.X + uniform(-jitter, jitter)), REAL(p.Y + uniform(-jitter, jitter)));
        };
        for (int step = 0; step < 80; ++step) {
            // The mode is drawn anew at every step, so a selection made in one mode is regularly
            // met by an edit in another.
            item.SetMode(modes[random() % 3]);
            const int action = int(random() % 15);
            const PointF at = click();
            CPointEditToolSettings pen = EditPen(int(1 + random() % 3), random() % 2 ? 0.0 : 0.5);
            pen.AutoSegment = random() % 4 == 0;
            // Taken before the action, for the count of changes. The dumps beside it are for the
            // failure message, where the state before the failing step is the one to start from.
            const size_t pointsBefore = AllPoints(item.itemPath).size() + AllPoints(item.clickPath).size();
            const std::string before = Dump(item.itemPath) + " / " + Dump(item.clickPath);
            RectF dirty;
            std::ostringstream line;
            line << step << ": " << names[action] << " at (" << at.X << ", " << at.Y << ") mode "
                 << int(item.appData.GetPointEditPointType()) << "\n";
            // Logged before the action runs, so the step that breaks the item is the last line of
            // the log. With the seed, the log gives the way to that state.
            log += line.str();
            switch (action) {
            case 0:
                item.SelectNode(item.appData.GetPointEditPointType(), at);
                break;
            case 1:
                item.SelectSegment(at);
                break;
            case 2:
                item.AddNode(at);
                break;
            case 3:
                item.DeleteNode(at, &dirty);
                break;
            case 4:
                item.SelectNode(item.appData.GetPointEditPointType(), at);
                // SelectNode may find nothing at the click, and MovePoints needs the index of a
                // selected point. A step without a hit moves nothing but still counts as a step.
                if (item.IsPointSelected())
                    item.MovePoints(item.selectedPoint, PointF(REAL(at.X + uniform(-30, 30)), REAL(at.Y + uniform(-30, 30))),
                                    true);
                break;
            case 5:
                // Moves without selecting first, so it meets whatever selection earlier steps have
                // left, or none.
                item.MoveSegment(at, PointF(REAL(at.X + uniform(-30, 30)), REAL(at.Y + uniform(-30, 30))), true);
                break;
            case 6:
                item.MakeLine(at, &dirty);
                break;
            case 7:
                item.MakeCurve(at);
                break;
            case 8:
                item.CreateBranch(at);
                break;
            case 9:
                item.JoinBranch(at);
                break;
            case 10:
                item.DeleteBranch(at, &dirty);
                break;
            case 11:
                item.ReFracterize(pen, &dirty);
                break;
            case 12:
                // Fractalizing adds points each time it takes effect. The limit keeps the outline,
                // and with it the flattening and dumping at every step, from growing without
                // bound; above 1500 points the step does nothing.
                if (AllPoints(item.itemPath).size() < 1500)
                    item.IncreaseFracterzation(pen, &dirty);
                break;
            case 13:
                item.RemoveFractalization(pen, &dirty);
                break;
            default:
                item.UndoSegment();
                break;
            }
            ++steps;
            // Compares the total number of points, so edits that only move points, turn a
            // selection or swap in as many points as they remove are not counted. The number is a
            // lower bound of the real changes.
            if (AllPoints(item.itemPath).size() + AllPoints(item.clickPath).size() != pointsBefore)
                ++changes;
            // Stops at the first broken state, since later edits would start from a damaged item
            // and their failures would say nothing about their own code.
            ASSERT_TRUE(InStep(item)) << "seed " << seed << "\n" << log << "before: " << before << "\nafter: "
                                      << Dump(item.itemPath) << " / " << Dump(item.clickPath);
        }
    }
    // The walk edits for real: most steps that could change the paths did.
    EXPECT_GT(changes, steps / 4);
}

TEST(ItemEditIntegrity, WrittenFiguresComeBackWholeOrNotAtAll)
{
    using namespace itemfigures;
    const Fig square = Poly({PointF(0, 0), PointF(100, 0), PointF(100, 100), PointF(0, 100)}, true);
    GraphicsPath itemPath, clickPath;
    // The second figures differ in their number of points, 3 against 2. That is allowed: the two
    // paths must agree in the number of figures, not of points.
    SetFigures(itemPath, {square, Poly({PointF(300, 0), PointF(380, 60), PointF(300, 0)})});
    SetFigures(clickPath, {square, Poly({PointF(300, 0), PointF(380, 60)})});
    // Snapshots taken before any write. The refusals below are compared with them to show that a
    // refused write has not changed one path and left the other.
    const std::vector<PointF> items = AllPoints(&itemPath), clicks = AllPoints(&clickPath);
    auto figure = [](const Fig& f) {
        Figure out;
        out.points = f.points;
        out.types = f.types;
        return out;
    };
    const Figure whole = figure(square);
    // A run of two Bezier points, which is no whole curve.
    const Figure brokenCurve = figure(WithTypes({PointF(0, 0), PointF(10, 10), PointF(20, 0)}, {S, B, B}));
    const Figure onePoint = figure(Poly({PointF(300, 0)}));

    // Refused, both paths as they were: a Bezier run that is not whole, an empty outline, an
    // outline with another figure count than the control points.
    const std::vector<Figure> broken{whole, brokenCurve}, none{}, oneFigure{whole};
    EXPECT_FALSE(WriteFiguresInStep(&itemPath, &broken, &clickPath, nullptr));
    EXPECT_FALSE(WriteFiguresInStep(&itemPath, &none, &clickPath, nullptr));
    EXPECT_FALSE(WriteFiguresInStep(&itemPath, &oneFigure, &clickPath, nullptr));
    // A null list leaves that path as it is, and the count is then taken from what the path
    // already holds: two outline figures against the one control figure offered here.
    EXPECT_FALSE(WriteFiguresInStep(&itemPath, nullptr, &clickPath, &oneFigure));
    // Writing a single path has no partner to compare with, but still tests the figures
    // themselves.
    EXPECT_FALSE(WriteFigures(&itemPath, broken));
    EXPECT_EQ(AllPoints(&itemPath), items);
    EXPECT_EQ(AllPoints(&clickPath), clicks);

    // Refused as well: a figure of one point beside others, which the library builds only figure
    // by figure and reads from the stored points and types as an empty path.
    const std::vector<Figure> withOnePoint{whole, onePoint};
    // Two figures again, so the number agrees with the outline and the figure of one point is the
    // only ground for refusal.
    EXPECT_FALSE(WriteFiguresInStep(&itemPath, nullptr, &clickPath, &withOnePoint));
    EXPECT_FALSE(WriteFigures(&clickPath, withOnePoint));
    EXPECT_EQ(AllPoints(&clickPath), clicks);

    // Taken: a path of that one point alone, which reads back.
    GraphicsPath lone;
    // The same figure that was refused beside the square is accepted here, so the rule concerns
    // its neighbours and not the single point as such.
    EXPECT_TRUE(WriteFigure(&lone, onePoint));
    EXPECT_EQ(AllPoints(&lone), (std::vector<PointF>{PointF(300, 0)}));
}
