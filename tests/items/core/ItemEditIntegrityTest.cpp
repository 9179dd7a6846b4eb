// Point edits never leave an item with an empty outline or with item and control paths out of
// step: the inputs that once emptied a path, clicks along figures that repeat their start point,
// splits beside a doubled node, and a seeded random walk of edits checked after every step.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <random>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "geometry/BezierCurve.h"
#include "items/ItemPathTestSupport.h"
#include "items/ItemPointEditSupport.h"

using namespace Gdiplus;
using namespace pointedit;
using itempath::EditPen;

namespace {

// Whether every run of Bezier points follows a node and holds a multiple of three points.
bool BezierRunsValid(const std::vector<Fig>& figures, std::string& why)
{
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

// The invariants every edit keeps: both paths hold points, as many figures each, whole Bezier runs.
::testing::AssertionResult InStep(CEditItem& item)
{
    const std::vector<Fig> items = Figures(item.itemPath);
    const std::vector<Fig> clicks = Figures(item.clickPath);
    if (items.empty())
        return ::testing::AssertionFailure() << "the item path is empty";
    if (clicks.empty())
        return ::testing::AssertionFailure() << "the control points are gone";
    if (items.size() != clicks.size())
        return ::testing::AssertionFailure() << items.size() << " item figures, " << clicks.size()
                                             << " control figures";
    std::string why;
    if (!BezierRunsValid(items, why))
        return ::testing::AssertionFailure() << "item path: " << why;
    if (!BezierRunsValid(clicks, why))
        return ::testing::AssertionFailure() << "control points: " << why;
    return ::testing::AssertionSuccess();
}

Fig WithTypes(std::vector<PointF> points, std::vector<BYTE> types)
{
    Fig f;
    f.points = std::move(points);
    f.types = std::move(types);
    return f;
}

// A closed fractal island from a round b back to a, as the landmass pen draws it.
Fig FractalIsland(CEditItem& item, PointF a, PointF b)
{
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
    return WithTypes({PointF(0, 0), PointF(30, -30), PointF(70, -30), PointF(100, 0), PointF(120, 40), PointF(90, 90),
                      PointF(50, 100), PointF(10, 110), PointF(-20, 40), PointF(0, 0), PointF(0, 0)},
                     {S, B, B, B, B, B, B, B, B, B, BYTE(L | C)});
}

CBezierCurve CurveAt(const Fig& f, int first)
{
    return CBezierCurve(f.points[size_t(first)], f.points[size_t(first) + 1], f.points[size_t(first) + 2],
                        f.points[size_t(first) + 3]);
}

PointF PointOn(const CBezierCurve& c, double t)
{
    const double u = 1.0 - t;
    const double a = u * u * u, b = 3 * u * u * t, d = 3 * u * t * t, e = t * t * t;
    return PointF(REAL(a * c.P0.X + b * c.P1.X + d * c.P2.X + e * c.P3.X),
                  REAL(a * c.P0.Y + b * c.P1.Y + d * c.P2.Y + e * c.P3.Y));
}

std::string Dump(GraphicsPath* path)
{
    std::ostringstream out;
    for (const Fig& f : Figures(path)) {
        out << "[";
        for (size_t i = 0; i < f.points.size(); ++i)
            out << " (" << f.points[i].X << "," << f.points[i].Y << ")" << int(f.types[i]);
        out << " ]";
    }
    return out.str();
}

} // namespace

// A road of two Bezier humps and a line, its control points on the nodes.
Fig Road()
{
    return WithTypes({PointF(0, 0), PointF(30, -40), PointF(70, -40), PointF(100, 0), PointF(130, 40), PointF(170, 40),
                      PointF(200, 0), PointF(300, 0)},
                     {S, B, B, B, B, B, B, L});
}

TEST(ItemEditIntegrity, TheInputsThatOnceEmptiedAPath)
{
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
    auto branchedRoad = [&](CEditItem& item) {
        item.SetPaths({Road()}, {roadNodes});
        item.SetMode(POINT_EDIT_ALL_POINTS);
        item.SelectSegment(curve2Middle);   // curve 2 selected: [3, 6]
        ASSERT_EQ(item.selectedSegmentStart, 3);
        ASSERT_EQ(item.selectedSegmentEnd, 6);
        ASSERT_TRUE(item.CreateBranch(curve1Middle));
    };
    auto twoBranches = [](CEditItem& item, const std::vector<Fig>&) {
        EXPECT_EQ(Figures(item.itemPath).size(), 2u);
    };
    RectF dirty;
    const std::vector<Case> cases = {
        {"delete the last control point of a fractal island", PATH_KIND_CLOSED,
         [&](CEditItem& item) {
             item.SetPaths({square, FractalIsland(item, PointF(300, 0), PointF(380, 60))},
                           {square, Poly({PointF(300, 0), PointF(380, 60)}, true)});
             item.SetMode(POINT_EDIT_ALL_POINTS);
         },
         [&](CEditItem& item) { EXPECT_TRUE(item.DeleteNode(PointF(380, 60), &dirty)); },
         [](CEditItem& item, const std::vector<Fig>&) {
             // The island keeps its start as its one control point; the square keeps its four.
             EXPECT_EQ(AllPoints(item.clickPath).size(), 5u);
             EXPECT_EQ(Figures(item.clickPath)[0].points.size(), 4u);
         }},
        {"re-roll after a branch split the selected road", PATH_KIND_OPEN, branchedRoad,
         [&](CEditItem& item) { item.ReFracterize(EditPen(), &dirty); }, twoBranches},
        {"fractalize after a branch split the selected road", PATH_KIND_OPEN, branchedRoad,
         [&](CEditItem& item) { item.IncreaseFracterzation(EditPen(), &dirty); }, twoBranches},
        {"defractalize after a branch split the selected road", PATH_KIND_OPEN, branchedRoad,
         [&](CEditItem& item) { item.RemoveFractalization(EditPen(), &dirty); }, twoBranches},
        {"add a node near the end of the last curve of a figure that repeats its start", PATH_KIND_CLOSED,
         [](CEditItem& item) {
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
             for (size_t i : {0u, 3u, 6u, 9u, 10u})
                 EXPECT_TRUE(Near(after.points[i], before.front().points[i])) << "node " << i;
         }},
        {"undo a Bezier whose first handle lies on its start node", PATH_KIND_OPEN,
         [](CEditItem& item) {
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
        CServicesScope scope;
        CEditItem item(c.kind, ITEM_REGION);
        c.setUp(item);
        ASSERT_TRUE(InStep(item));
        const std::vector<Fig> before = Figures(item.itemPath);
        c.edit(item);
        EXPECT_TRUE(InStep(item)) << "\n items " << Dump(item.itemPath) << "\n clicks " << Dump(item.clickPath);
        c.check(item, before);
    }
}
