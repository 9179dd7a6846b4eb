// The cave's outline: clicks of each pen, fractal edges (a fresh array per click, Auto Segment),
// the closing edge, bounds and their cache, pen width, moving to a point.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>

#include "archive/files/XMLArchive.h"
#include "items/dungeon/DungeonTestSupport.h"

using namespace Gdiplus;
using namespace dungeontest;

namespace {

// Compares exactly, without a tolerance, so a bounds rectangle that was rebuilt with even a tiny
// rounding difference counts as changed.
bool Same(const RectF& a, const RectF& b)
{
    return a.X == b.X && a.Y == b.Y && a.Width == b.Width && a.Height == b.Height;
}

// Fractal edges drawn as polylines (tension 0) of 2^factor + 1 points.
CToolSettings FractalPen(int factor, bool autoSegment)
{
    CToolSettings pen;
    pen.PenType = PEN_FRACTAL;
    pen.FractalFactor = factor;
    pen.FractalTension = 0.0;
    pen.AutoAmplitude = true;
    pen.AutoSegment = autoSegment;
    return pen;
}

// Gives the cave a rectangular outline without any clicks, the same figure serving as item path
// and click path. The starting point is left alone, so a test that clicks afterwards has to set it
// first.
void Rectangle(CCaveItem& cave, RectF rect)
{
    GraphicsPath outline;
    outline.AddRectangle(rect);
    cave.SetBothItemPaths(&outline, &outline);
}

// Overwrites the cache with an empty rectangle at (-1, -1), which makes GetBounds compute from the
// outline again. The previous cached value is lost, so read it before calling this.
RectF FreshBounds(CCaveItem& cave)
{
    cave.cachedBounds = RectF(-1, -1, 0, 0);
    return cave.GetBounds(false);
}

} // namespace

// A click adds to the path only once there is a start to draw from, so the first one leaves the
// path empty and just sets the starting point.
TEST(CaveOutline, TheFirstClickStartsTheSecondDrawsWithTheLinePen)
{
    CCaveItem cave;
    cave.AddPoint(PointF(10, 10));
    EXPECT_EQ(cave.GetItemPath()->GetPointCount(), 0);
    EXPECT_EQ(cave.GetStartingPoint().X, 10.0f);
    // The half pixel is measured on each axis: this point is 0.4 away in X and in Y, about 0.57
    // along the diagonal, and still draws nothing.
    cave.AddPoint(PointF(10.4f, 10.4f));  // within half a pixel
    EXPECT_EQ(cave.GetItemPath()->GetPointCount(), 0);
    // 0.6 in X alone is enough. The line brings both its ends, hence two points at once.
    cave.AddPoint(PointF(10.6f, 10.0f));
    EXPECT_EQ(cave.GetItemPath()->GetPointCount(), 2);
}

// An edge of 250 is cut into 3 equal pieces, so the preview holds 4 points at 0, 83.3, 166.7 and
// 250. An edge of exactly 100 stays one piece.
TEST(CaveOutline, AutoSegmentCutsFractalClicksIntoHundredPixelPieces)
{
    struct Row {
        float length;
        size_t pieces;
    };
    for (const Row& row : {Row{250.0f, 3}, Row{100.0f, 1}}) {
        CCaveItem cave;
        CToolSettings pen = FractalPen(2, true);
        cave.SetToolSettings(&pen);
        cave.AddPoint(PointF(0, 0));
        cave.AddPoint(PointF(row.length, 0));
        // Has to stop the test on failure, since the loop below indexes previewPoints up to
        // row.pieces.
        ASSERT_EQ(cave.previewPoints.size(), row.pieces + 1) << row.length;
        for (size_t k = 0; k <= row.pieces; ++k) {
            EXPECT_NEAR(cave.previewPoints[k].X, row.length * double(k) / double(row.pieces), 1e-3);
            EXPECT_EQ(cave.previewPoints[k].Y, 0.0f);
        }
        // The end of the edge must be the click itself, without rounding error, so it is compared
        // exactly while the inner cuts get a tolerance.
        PointF last;
        cave.GetItemPath()->GetLastPoint(&last);
        EXPECT_EQ(last.X, row.length);
        EXPECT_EQ(last.Y, 0.0f);
    }
}

TEST(CaveOutline, EqualFractalEdgesDifferSinceEachClickGetsAFreshArray)
{
    CCaveItem cave;
    CToolSettings pen = FractalPen(3, false);
    cave.SetToolSettings(&pen);
    cave.AddPoint(PointF(0, 0));
    cave.AddPoint(PointF(100, 0));
    cave.AddPoint(PointF(200, 0));
    std::vector<float> first, second;
    // Sorts the points by edge through their X. The strict comparisons leave out the clicks at 0,
    // 100 and 200, whose Y says nothing about the fractal shape.
    for (const PointF& p : PointsOf(cave.GetItemPath())) {
        if (p.X > 0.0f && p.X < 100.0f)
            first.push_back(p.Y);
        else if (p.X > 100.0f && p.X < 200.0f)
            second.push_back(p.Y);
    }
    ASSERT_EQ(first.size(), 7u);  // 9 values, the two ends on the clicks
    ASSERT_EQ(second.size(), 7u);
    EXPECT_NE(first, second);
}

TEST(CaveOutline, TheClosingEdgeByPenAndWhenThereIsNone)
{
    // Line pen: a closing line back to the start; on the start (within half a pixel) none, but
    // the figure is closed all the same.
    for (float gap : {0.4f, 30.0f}) {
        CCaveItem cave;
        for (PointF p : {PointF(0, 0), PointF(100, 0), PointF(100, 100), PointF(gap, gap)})
            cave.AddPoint(p);
        // Counted before finishing, so the check sees only what Create adds: one point for the gap
        // of 30, none for the gap of 0.4.
        const int before = cave.GetItemPath()->GetPointCount();
        cave.Create(nullptr, nullptr, nullptr, nullptr, false, 0.0, false);
        EXPECT_EQ(cave.GetItemPath()->GetPointCount(), gap < 0.5f ? before : before + 1);
        // The close mark is a flag bit combined with the point's type, so it is masked out rather
        // than compared as a whole value.
        EXPECT_NE(TypesOf(cave.GetItemPath()).back() & PathPointTypeCloseSubpath, 0);
    }
    // Fractal with Auto Segment: the closing edge is cut into pieces too.
    CCaveItem fractal;
    CToolSettings pen = FractalPen(2, true);
    fractal.SetToolSettings(&pen);
    fractal.AddPoint(PointF(0, 0));
    fractal.AddPoint(PointF(0, 250));
    fractal.Create(nullptr, nullptr, nullptr, nullptr, false, 0.0, false);
    // The preview holds the latest edge only: the way back is 250 long, so 3 pieces and 4 points,
    // not added to those of the click before.
    EXPECT_EQ(fractal.previewPoints.size(), 4u);

    // Finished after one click, or before the freehand pen drew a curve: no edge from an
    // undefined point.
    for (MapPenType kind : {PEN_LINE, PEN_FRACTAL, PEN_FREEHAND, PEN_BEZIER_FRACTAL}) {
        CCaveItem cave;
        CToolSettings any;
        any.PenType = kind;
        cave.SetToolSettings(&any);
        cave.AddPoint(PointF(50, 50));
        // The freehand pen gets two more points, which are still too few for it to have put a
        // curve in the path.
        if (kind == PEN_FREEHAND) {
            cave.AddPoint(PointF(60, 50));
            cave.AddPoint(PointF(70, 55));
        }
        cave.Create(nullptr, nullptr, nullptr, nullptr, false, 0.0, false);
        EXPECT_EQ(cave.GetItemPath()->GetPointCount(), 0) << kind;
    }
}

TEST(CaveBounds, OutlineAndOuterStrokeGrowTheBoundsPenWidthIgnoresTheOutlineFlag)
{
    struct Row {
        bool outline;
        RectF want;
    };
    // The strokes widen the rectangle on every side. With the outline shown that is 4 + 5 = 9: X
    // is 10 - 9 = 1 and the width 100 + 18 = 118. With it hidden only 5 remains: X is 5 and the
    // width 110. The pen width stays 9 in both rows.
    for (const Row& row : {Row{true, RectF(1, 1, 118, 68)}, Row{false, RectF(5, 5, 110, 60)}}) {
        CCaveItem cave;
        Rectangle(cave, RectF(10, 10, 100, 50));
        cave.properties.m_outline.SetShow(row.outline);
        cave.properties.m_outline.SetSize(4);
        cave.properties.m_outerStroke.SetShow(true);
        cave.properties.m_outerStroke.SetSize(5);
        const RectF got = cave.GetBounds(false);
        EXPECT_TRUE(Same(got, row.want)) << row.outline << ": " << got.X << " " << got.Width;
        EXPECT_EQ(cave.GetPenWidth(), 9.0);
    }
}

TEST(CaveBounds, UnrotatedBoundsOfATurnedCave)
{
    CCaveItem cave;
    Rectangle(cave, RectF(10, 10, 100, 50));
    // Without strokes the bounds come from the figure alone, so a quarter turn should simply swap
    // width and height, to within a pixel.
    cave.properties.m_outline.SetShow(false);
    cave.properties.m_outerStroke.SetShow(false);
    const RectF before = cave.GetBounds(false);
    cave.selected = true;  // a parent turns itself only when selected
    cave.Rotate(90.0, PointF(0, 0), false, false);
    const RectF turned = cave.GetBounds(false);
    EXPECT_NEAR(turned.Width, before.Height, 1.0);
    const RectF unturned = cave.GetBounds(true);
    EXPECT_NEAR(unturned.X, before.X, 1.0);
    EXPECT_NEAR(unturned.Width, before.Width, 1.0);
    EXPECT_NEAR(unturned.Height, before.Height, 1.0);
}

TEST(CaveBounds, TheCacheFollowsEveryChangeItDependsOn)
{
    CCaveItem cave;
    Rectangle(cave, RectF(10, 10, 100, 50));
    cave.GetBounds(false);
    const RectF kept = cave.cachedBounds;
    // Plants a rectangle the outline could not produce. Getting it back shows that GetBounds
    // answered from the cache.
    cave.cachedBounds = RectF(1, 2, 3, 4);
    EXPECT_TRUE(Same(cave.GetBounds(false), RectF(1, 2, 3, 4)));  // asked again, not rebuilt
    cave.cachedBounds = kept;
    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    // The changes are applied one after another to the same cave, so each starts from the state
    // the earlier ones left. Each must really alter the bounds, or the check for a difference
    // fails.
    const Change changes[] = {
        {"outline size", [&] { cave.properties.m_outline.SetSize(9); }},
        {"outer stroke", [&] { cave.properties.m_outerStroke.SetShow(!cave.properties.m_outerStroke.GetShow()); }},
        {"move by a pixel and a half",
         [&] {
             Matrix m;
             m.Translate(1.5f, 1.5f);
             cave.Transform(&m, false);
         }},
        {"move as a parent",
         [&] {
             Matrix m;
             m.Translate(3.5f, 3.5f);
             cave.selected = true;
             // The qualified name bypasses the cave's own Transform, so the move made by the
             // parent class has to keep the cache right by itself.
             cave.CParentItem::Transform(&m, true, false, false);
             cave.selected = false;
         }},
        {"click",
         [&] {
             // The outline was not clicked, so a start is set by hand. The edge to (400, 350) lies
             // well outside the present bounds and must enlarge them.
             cave.startingPoint = PointF(300, 300);
             cave.AddPoint(PointF(400, 350));
         }},
        {"load",
         [&] {
             std::vector<std::uint8_t> buffer;
             CCaveItem other;
             Rectangle(other, RectF(0, 0, 20, 20));
             {
                 // The inner block ends the writing archive before the buffer is opened for
                 // reading.
                 CXMLArchive out(buffer, true);
                 other.Serialize(out, 0, 27, false);
             }
             CXMLArchive in(buffer, false);
             cave.Serialize(in, 0, 27, false);
         }},
    };
    for (const Change& change : changes) {
        const RectF before = cave.GetBounds(false);
        change.apply();
        // Taken before FreshBounds replaces the cache. Comparing the two catches a cache that was
        // changed but not to the right value.
        const RectF after = cave.GetBounds(false);
        EXPECT_FALSE(Same(after, before)) << change.what;
        EXPECT_TRUE(Same(after, FreshBounds(cave))) << change.what;
    }
}

// A move by whole pixels moves the bounds by the same whole pixels, on either side of the map's
// left and top edges (the bounding box, moved by the same matrix, then still holds the picture).
TEST(CaveBounds, AWholePixelMoveAcrossTheMapEdgeMovesThemByAsMuch)
{
    // The rows cross zero in both directions, where rounding towards zero would slip: 2.538 moved
    // by -10 is -7.462, and cutting the fractions gives 2 and -7, a move of 9 instead of 10.
    const struct {
        RectF outline;
        float dx, dy;
    } rows[] = {{RectF(2.538f, 6.264f, 100, 268), -10, -10},
                {RectF(2.538f, 6.264f, 100, 268), -3, 0},
                {RectF(-7.462f, -3.736f, 100, 268), 10, 10},
                {RectF(-0.25f, -30.75f, 40, 40), -1, 33}};
    for (const auto& row : rows) {
        CCaveItem cave;
        Rectangle(cave, row.outline);
        const RectF before = cave.GetBounds(false);
        Matrix m;
        m.Translate(row.dx, row.dy);
        cave.Transform(&m, false);
        const RectF after = cave.GetBounds(false);
        EXPECT_TRUE(Same(after, RectF(before.X + row.dx, before.Y + row.dy, before.Width, before.Height)))
            << row.outline.X << " by " << row.dx << ": x " << before.X << " then " << after.X << ", y " << before.Y
            << " then " << after.Y;
    }
}

TEST(CavePosition, SetPositionMovesTheCentroidWithTheChildren)
{
    CCaveItem cave;
    Rectangle(cave, RectF(0, 0, 100, 100));
    CItem* pool = MakeCounted(ITEM_POOL, RectF(40, 40, 10, 10));
    cave.children.pools.push_back(pool);
    // The square's centroid is (50, 50), so everything moves by (450, 250). The pool at (40, 40)
    // must therefore end at (490, 290), keeping its place inside the cave.
    cave.SetPosition(PointF(500, 300), false);
    const PointF c = cave.FindCentroid(nullptr);
    EXPECT_NEAR(c.X, 500.0, 0.01);
    EXPECT_NEAR(c.Y, 300.0, 0.01);
    RectF b = pool->GetBounds(false);
    EXPECT_NEAR(b.X, 490.0, 0.01);
    EXPECT_NEAR(b.Y, 290.0, 0.01);
}
