// Dragging points and segments: control points stretching their fractal detail, nodes carrying
// their Bezier handles, the control link, segments bent into curves, the redraw rectangle.
#include <cmath>

#include <gtest/gtest.h>

#include "items/ItemPointEditSupport.h"

using namespace Gdiplus;
using namespace pointedit;

namespace {

// Signed distance of p from the line through a and b.
double Offset(const PointF& a, const PointF& b, const PointF& p)
{
    const double dx = double(b.X) - a.X, dy = double(b.Y) - a.Y;
    return ((double(p.X) - a.X) * dy - (double(p.Y) - a.Y) * dx) / std::hypot(dx, dy);
}

// Control points (0, 0), (10, 0), (30, 0) with fractal detail between them.
std::unique_ptr<CEditItem> Fractal()
{
    auto item = std::make_unique<CEditItem>();
    item->SetPaths({Poly({PointF(0, 0), PointF(2.5f, 1), PointF(5, -1), PointF(7.5f, 0.5f), PointF(10, 0),
                          PointF(20, 2), PointF(30, 0)})},
                   {Poly({PointF(0, 0), PointF(10, 0), PointF(30, 0)})});
    item->SetMode(POINT_EDIT_CONTROL_POINTS);
    return item;
}

// S, then two Beziers meeting at the node (100, 0): handles 1, 2 | 4, 5.
Fig TwoCurves()
{
    Fig f;
    f.points = {PointF(0, 0), PointF(30, -30), PointF(70, -30), PointF(100, 0), PointF(130, 30), PointF(170, 30),
                PointF(200, 0)};
    f.types = {S, B, B, B, B, B, B};
    return f;
}

} // namespace

TEST(ItemPointMove, AControlPointStretchesTheDetailOnBothSides)
{
    auto item = Fractal();
    item->selectedPoint = PointF(10, 0);
    item->MovePoints(PointF(10, 0), PointF(20, 0), true);
    const std::vector<PointF> p = AllPoints(item->itemPath);
    ASSERT_EQ(p.size(), 7u);
    // Towards (0, 0): 10 units became 20, every distance along the chord doubles.
    EXPECT_TRUE(Near(p[1], PointF(5, 1)));
    EXPECT_TRUE(Near(p[2], PointF(10, -1)));
    EXPECT_TRUE(Near(p[3], PointF(15, 0.5f)));
    EXPECT_TRUE(Near(p[4], PointF(20, 0)));
    // Towards (30, 0): 20 units became 10, halved.
    EXPECT_TRUE(Near(p[5], PointF(25, 2)));
    EXPECT_TRUE(Near(p[6], PointF(30, 0)));
    EXPECT_TRUE(Near(AllPoints(item->clickPath)[1], PointF(20, 0)));
    EXPECT_TRUE(Near(item->selectedPoint, PointF(20, 0)));
    EXPECT_TRUE(item->movedPoints.empty());   // control-point moves record nothing
    EXPECT_TRUE(item->appData.m_bDragging);
}

TEST(ItemPointMove, TurnedDetailKeepsItsDistanceFromTheChord)
{
    auto item = Fractal();
    const std::vector<PointF> before = AllPoints(item->itemPath);
    item->selectedPoint = PointF(10, 0);
    item->MovePoints(PointF(10, 0), PointF(10, 10), false);
    const std::vector<PointF> after = AllPoints(item->itemPath);
    for (int i = 1; i < 4; ++i)
        EXPECT_NEAR(Offset(PointF(0, 0), PointF(10, 10), after[size_t(i)]),
                    Offset(PointF(0, 0), PointF(10, 0), before[size_t(i)]), 1e-3)
            << i;
    EXPECT_NEAR(Offset(PointF(30, 0), PointF(10, 10), after[5]), Offset(PointF(30, 0), PointF(10, 0), before[5]),
                1e-3);
}

TEST(ItemPointMove, EndControlPointsMoveOnlyTheDetailOnTheirSide)
{
    auto item = Fractal();
    const std::vector<PointF> before = AllPoints(item->itemPath);
    item->selectedPoint = PointF(0, 0);
    item->MovePoints(PointF(0, 0), PointF(-10, 0), false);
    std::vector<PointF> p = AllPoints(item->itemPath);
    EXPECT_TRUE(Near(p[0], PointF(-10, 0)));
    EXPECT_TRUE(Near(p[2], PointF(0, -1)));   // 5 -> 10 from the anchor (10, 0)
    for (size_t i = 4; i < p.size(); ++i)
        EXPECT_TRUE(Near(p[i], before[i])) << i;

    item = Fractal();
    item->selectedPoint = PointF(30, 0);
    item->MovePoints(PointF(30, 0), PointF(50, 0), false);
    p = AllPoints(item->itemPath);
    EXPECT_TRUE(Near(p[5], PointF(30, 2)));   // 10 -> 20 from the anchor (10, 0), doubled
    EXPECT_TRUE(Near(p[6], PointF(50, 0)));
    for (size_t i = 0; i <= 4; ++i)
        EXPECT_TRUE(Near(p[i], before[i])) << i;
}

TEST(ItemPointMove, ANodeCarriesItsHandles)
{
    CEditItem item;
    item.SetPaths({TwoCurves()});
    item.selectedPoint = PointF(100, 0);
    const RectF dirty = item.MovePoints(PointF(100, 0), PointF(110, 5), true);
    const std::vector<PointF> p = AllPoints(item.itemPath);
    EXPECT_TRUE(Near(p[2], PointF(80, -25)));
    EXPECT_TRUE(Near(p[3], PointF(110, 5)));
    EXPECT_TRUE(Near(p[4], PointF(140, 35)));
    EXPECT_TRUE(Near(p[1], PointF(30, -30)));
    EXPECT_TRUE(Near(p[5], PointF(170, 30)));
    EXPECT_TRUE(Near(AllPoints(item.clickPath)[3], PointF(110, 5)));
    EXPECT_TRUE(Near(item.selectedPoint, PointF(110, 5)));
    ASSERT_EQ(item.movedPoints.size(), 6u);   // node and both handles, old and new each
    EXPECT_TRUE(Near(item.movedPoints[0], PointF(100, 0)));
    EXPECT_TRUE(Near(item.movedPoints[1], PointF(110, 5)));
    EXPECT_EQ(item.preRenders, 1);
    // Old and new extent with the margin of pen width + 5.
    EXPECT_LE(dirty.X, -7.0f);
    EXPECT_GE(dirty.GetRight(), 207.0f);
}

TEST(ItemPointMove, TheControlLinkKeepsTheOppositeHandleInLine)
{
    for (const bool link : {true, false}) {
        CEditItem item;
        item.SetPaths({TwoCurves()});
        item.WriteAppData().m_pointEditSettings.LinkControls = link;
        item.selectedPoint = PointF(70, -30);
        item.MovePoints(PointF(70, -30), PointF(60, -50), false);
        const std::vector<PointF> p = AllPoints(item.itemPath);
        EXPECT_TRUE(Near(p[2], PointF(60, -50)));
        if (!link) {
            EXPECT_TRUE(Near(p[4], PointF(130, 30)));
            continue;
        }
        // Opposite handle: same distance from the node, on the line through the moved handle.
        const PointF n = p[3];
        const double ax = p[2].X - n.X, ay = p[2].Y - n.Y, hx = p[4].X - n.X, hy = p[4].Y - n.Y;
        EXPECT_NEAR(std::hypot(hx, hy), std::hypot(30.0, 30.0), 1e-3);
        EXPECT_NEAR(ax * hy - ay * hx, 0.0, 1e-2);
        EXPECT_LT(ax * hx + ay * hy, 0.0);
        ASSERT_EQ(item.movedPoints.size(), 4u);   // the handle moved and the one turned
    }
}

TEST(ItemPointMove, AClosedRingMovesItsRepeatedFirstPointToo)
{
    CEditItem item(PATH_KIND_CLOSED, ITEM_REGION);
    item.SetPaths({Poly({PointF(0, 0), PointF(100, 0), PointF(100, 100), PointF(0, 0)}, true)},
                  {Poly({PointF(0, 0), PointF(100, 0), PointF(100, 100)}, true)});
    item.selectedPoint = PointF(0, 0);
    item.MovePoints(PointF(0, 0), PointF(-5, -5), false);
    const std::vector<Fig> f = Figures(item.itemPath);
    ASSERT_EQ(f.size(), 1u);
    EXPECT_TRUE(Near(f[0].points.front(), PointF(-5, -5)));
    EXPECT_TRUE(Near(f[0].points.back(), PointF(-5, -5)));
    EXPECT_TRUE(f[0].types.back() & C);
    EXPECT_TRUE(Near(AllPoints(item.clickPath)[0], PointF(-5, -5)));
}

TEST(ItemPointMove, ANexusMovesInEveryBranch)
{
    CEditItem item;
    item.SetPaths({Poly({PointF(0, 0), PointF(100, 0)}), Poly({PointF(100, 0), PointF(100, 100)})});
    for (const PointEditPointType mode : {POINT_EDIT_ALL_POINTS, POINT_EDIT_CONTROL_POINTS}) {
        item.SetPaths({Poly({PointF(0, 0), PointF(100, 0)}), Poly({PointF(100, 0), PointF(100, 100)})});
        item.SetMode(mode);
        item.selectedPoint = PointF(100, 0);
        item.MovePoints(PointF(100, 0), PointF(110, 10), false);
        const std::vector<Fig> f = Figures(item.clickPath);
        ASSERT_EQ(f.size(), 2u);
        EXPECT_TRUE(Near(f[0].points.back(), PointF(110, 10))) << int(mode);
        EXPECT_TRUE(Near(f[1].points.front(), PointF(110, 10))) << int(mode);
        EXPECT_TRUE(Near(Figures(item.itemPath)[1].points.front(), PointF(110, 10))) << int(mode);
    }
}

TEST(ItemPointMove, AStraightSegmentBecomesACurveThenBends)
{
    CEditItem item;
    item.SetPaths({Poly({PointF(0, 0), PointF(90, 0), PointF(200, 0)})});
    item.SelectSegment(PointF(45, 1));
    ASSERT_EQ(item.subpathSegmentEnd, 1);
    item.MoveSegment(PointF(45, 0), PointF(45, 30), true);
    Fig f = Figures(item.itemPath)[0];
    ASSERT_EQ(f.points.size(), 5u);
    EXPECT_TRUE(Near(f.points[1], PointF(30, 0)));
    EXPECT_TRUE(Near(f.points[2], PointF(60, 0)));
    EXPECT_EQ(f.types[1], B);
    EXPECT_EQ(f.types[3], B);
    EXPECT_EQ(f.types[4], L);
    EXPECT_EQ(item.subpathSegmentEnd, 3);
    EXPECT_EQ(item.selectedSegmentEnd, 3);

    item.MoveSegment(PointF(45, 0), PointF(45, 30), true);
    f = Figures(item.itemPath)[0];
    EXPECT_TRUE(Near(f.points[1], PointF(30, 30)));
    EXPECT_TRUE(Near(f.points[2], PointF(60, 30)));
    EXPECT_TRUE(Near(f.points[3], PointF(90, 0)));
    EXPECT_EQ(item.movedPoints.size(), 4u);
    EXPECT_EQ(AllPoints(item.clickPath).size(), 3u);   // the click path keeps its nodes
}

TEST(ItemPointMove, BendingACurveTurnsTheNeighbouringHandles)
{
    CEditItem item;
    item.SetPaths({TwoCurves()});
    item.SelectSegment(PointF(150, 22.5f));
    ASSERT_EQ(item.subpathSegmentStart, 3);
    ASSERT_EQ(item.subpathSegmentEnd, 6);
    item.MoveSegment(PointF(150, 22), PointF(150, 42), false);
    const std::vector<PointF> p = AllPoints(item.itemPath);
    EXPECT_TRUE(Near(p[4], PointF(130, 50)));
    EXPECT_TRUE(Near(p[5], PointF(170, 50)));
    // The handle before node 3 turned with the handle after it.
    const double ax = p[4].X - 100.0, ay = p[4].Y, hx = p[2].X - 100.0, hy = p[2].Y;
    EXPECT_NEAR(ax * hy - ay * hx, 0.0, 1e-2);
    EXPECT_NEAR(std::hypot(hx, hy), std::hypot(30.0, 30.0), 1e-3);
    EXPECT_EQ(item.movedPoints.size(), 6u);
}

TEST(ItemPointMove, SegmentMovesAreNotForControlPointsMode)
{
    CEditItem item;
    item.SetPaths({Mixed()});
    item.SelectSegment(PointF(250, 1));
    item.SetMode(POINT_EDIT_CONTROL_POINTS);
    const RectF r = item.MoveSegment(PointF(250, 0), PointF(250, 50), true);
    EXPECT_EQ(r.Width, 0.0f);
    EXPECT_EQ(r.Height, 0.0f);
    EXPECT_EQ(AllPoints(item.itemPath).size(), 6u);
    EXPECT_FALSE(item.appData.m_bDragging);
}

TEST(ItemPointMove, TheRedrawRectangleHoldsTheLabelAndTheMargin)
{
    CEditItem item;
    item.SetPaths({Poly({PointF(0, 0), PointF(100, 0), PointF(100, 100)})});
    item.autoLabelBounds = RectF(400, 400, 10, 10);
    item.SelectSegment(PointF(100, 50));
    const RectF r = item.MoveSegment(PointF(100, 50), PointF(110, 50), false);
    // Old extent grown by pen + 5 = 7, by 1 with the label, then by 7 once more after the joins.
    EXPECT_NEAR(r.X, -15.0, 1e-3);
    EXPECT_NEAR(r.Y, -15.0, 1e-3);
    EXPECT_GE(r.GetRight(), 411.0f + 7.0f);
    EXPECT_GE(r.GetBottom(), 411.0f + 7.0f);
    EXPECT_EQ(item.autoLabelBounds.Width, 0.0f);   // the label is measured again
}

TEST(ItemPointMove, StaleSegmentIndexesMoveNothing)
{
    CEditItem item;
    item.SetPaths({Mixed()});
    const std::vector<PointF> before = AllPoints(item.itemPath);
    // Indexes left from a longer path.
    item.selectedPointSubpath = 0;
    item.subpathSegmentStart = item.selectedSegmentStart = 4;
    item.subpathSegmentEnd = item.selectedSegmentEnd = 40;
    item.MoveSegment(PointF(0, 0), PointF(10, 10), false);
    EXPECT_EQ(AllPoints(item.itemPath).size(), before.size());
    item.subpathSegmentStart = -1;
    item.subpathSegmentEnd = 3;
    item.MoveSegment(PointF(0, 0), PointF(10, 10), false);
    item.selectedPointSubpath = 7;
    item.MoveSegment(PointF(0, 0), PointF(10, 10), false);
    const std::vector<PointF> after = AllPoints(item.itemPath);
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < after.size(); ++i)
        EXPECT_TRUE(Near(after[i], before[i])) << i;
}

TEST(ItemPointMove, TheBezierBeingDrawnTakesMirroredHandles)
{
    CEditItem item;
    item.MoveBezier(PointF(5, 5));
    EXPECT_TRUE(Near(item.bezierPoints[1], PointF(-1, -1)));   // nothing drawn yet
    item.bezierPoints[0] = PointF(0, 0);
    item.bezierPoints[3] = PointF(100, 0);
    item.MoveBezier(PointF(120, 20));
    EXPECT_TRUE(Near(item.bezierPoints[1], PointF(120, 20)));
    EXPECT_TRUE(Near(item.bezierPoints[2], PointF(80, -20)));
}
