// Drawing a closed area point by point with each pen, and the finishing step that closes it.
#include <gtest/gtest.h>

#include "items/ItemTestSupport.h"
#include "items/core/ItemPathFigures.h"
#include "items/overland/ClosedAreaTestSupport.h"

using namespace Gdiplus;
using itemtest::Points;
using itemtest::Types;

namespace {

// Feeds points to a region item one at a time and checks what the chosen pen adds to the outline,
// then what CreateRegion does to close, number and render the figure. Drawn sets the tool settings
// before the first point, because the pen decides how a point is handled and a change of settings
// resets the curve state. The tests then read the item's outline and click paths, whose point
// counts tell the pens apart. Holds looks for one stored path point.
std::unique_ptr<CRegionItem> Drawn(MapPenType pen, bool autoSegment, std::vector<PointF> points)
{
    auto region = std::make_unique<CRegionItem>();
    CRegionToolSettings settings;
    settings.PenType = pen;
    settings.AutoSegment = autoSegment;
    region->SetToolSettings(&settings);
    for (PointF p : points)
        region->AddPoint(p);
    return region;
}

// Compares stored points only, within 0.01 px on both axes to absorb float rounding. A place
// halfway along a straight segment is therefore not found.
bool Holds(GraphicsPath* path, PointF p)
{
    for (PointF q : Points(path))
        if (std::fabs(q.X - p.X) < 0.01f && std::fabs(q.Y - p.Y) < 0.01f)
            return true;
    return false;
}

} // namespace

TEST(ClosedAreaDrawing, PointsWithinHalfAPixelOnBothAxesAreIgnoredByEveryPen)
{
    for (MapPenType pen : {PEN_FRACTAL, PEN_BEZIER, PEN_BEZIER_FRACTAL, PEN_LINE, PEN_FREEHAND}) {
        // Exactly 0.5 px away on both axes, so the limit itself still counts as the same point.
        // Both paths stay empty, as a start point alone adds nothing to them.
        auto region = Drawn(pen, false, {{10, 10}, {10.5f, 9.5f}});
        EXPECT_EQ(region->GetItemPath()->GetPointCount(), 0) << pen;
        EXPECT_EQ(region->GetItemClickPath()->GetPointCount(), 0) << pen;
        // 0.5 on one axis only is a new point.
        auto moved = Drawn(pen, false, {{10, 10}, {10.5f, 40}});
        // Read from the click path because the Bezier pen leaves the outline empty at this stage.
        // The freehand pen has only buffered the point, so it has nothing in either.
        EXPECT_EQ(moved->GetItemClickPath()->GetPointCount() > 0, pen != PEN_FREEHAND) << pen;
    }
}

TEST(ClosedAreaDrawing, EachPenAddsItsPiece)
{
    struct Case {
        MapPenType pen;
        int points;          // points given after the start
        int outlinePoints;   // in the outline afterwards
    };
    // A cubic curve takes four path points, and a following one shares its first with the end of
    // the last. Freehand thus goes from 4 outline points after five given points to 4 + 3 = 7
    // after eight.
    const Case cases[] = {
        {PEN_LINE, 2, 3},            // two joined lines
        {PEN_BEZIER, 1, 0},          // the view shapes the curve
        {PEN_FREEHAND, 3, 0},        // buffered
        {PEN_FREEHAND, 4, 4},        // the first curve at the fifth point
        {PEN_FREEHAND, 7, 7},        // the next after three more
    };
    for (const Case& c : cases) {
        std::vector<PointF> points{{0, 0}};
        // Zigzag points 20 px apart in x, far beyond the half pixel under which a point would be
        // dropped.
        for (int i = 1; i <= c.points; ++i)
            points.emplace_back(static_cast<float>(20 * i), static_cast<float>(i % 2 ? 10 : 0));
        auto region = Drawn(c.pen, false, points);
        EXPECT_EQ(region->GetItemPath()->GetPointCount(), c.outlinePoints) << c.pen << " " << c.points;
    }
    auto bezier = Drawn(PEN_BEZIER, false, {{0, 0}, {50, 10}});
    // The two ends of the chord sit at indexes 0 and 3 of the four curve points.
    EXPECT_EQ(bezier->bezierPoints[0].X, 0.0f);
    EXPECT_EQ(bezier->bezierPoints[3].X, 50.0f);
}

TEST(ClosedAreaDrawing, AutoSegmentCutsChordsIntoPiecesOfAtMostAHundredPixels)
{
    struct Case {
        float length;
        int pieces;
    };
    // The piece count is the length over 100, rounded up: 250 gives 3 pieces of about 83.3 px, 100
    // stays whole, and 100.5 gives 2 of 50.25 px. The cut list includes both ends, hence one more
    // entry than pieces.
    for (const Case& c : {Case{250, 3}, Case{100, 1}, Case{100.5f, 2}}) {
        EXPECT_EQ(itemfigures::AutoSegmentChord(PointF(0, 0), PointF(c.length, 0)).size(), size_t(c.pieces + 1))
            << c.length;
        auto region = Drawn(PEN_FRACTAL, true, {{0, 0}, {c.length, 0}});
        GraphicsPath* outline = region->GetItemPath();
        EXPECT_TRUE(Holds(outline, PointF(c.length, 0))) << c.length;
        // The fractal pieces meet at the cut points of the chord.
        for (int k = 1; k < c.pieces; ++k)
            EXPECT_TRUE(Holds(outline, PointF(c.length * k / c.pieces, 0))) << c.length << " " << k;
        if (c.pieces == 1) {
            // An uncut chord has no join in the middle. This also shows that the joins found above
            // are not simply points that any chord would hold.
            EXPECT_FALSE(Holds(outline, PointF(50, 0)));
        }
    }
}

TEST(ClosedAreaDrawing, FinishingClosesTheFigureWithAStretchOnlyWhenNeeded)
{
    // The last point within 0.5 px of the start: no closing stretch, yet a closed figure.
    auto near = Drawn(PEN_LINE, false, {{0, 0}, {100, 0}, {100, 100}, {0.4f, 0.3f}});
    // The last point is far from the one before it, (100, 100), so it is added although it nearly
    // meets the start.
    const int before = near->GetItemPath()->GetPointCount();
    near->CreateRegion(nullptr, nullptr, false, 0, false);
    EXPECT_EQ(near->GetItemPath()->GetPointCount(), before);
    // The type byte also holds the segment kind, so the close flag has to be masked out.
    EXPECT_EQ(Types(near->GetItemPath()).back() & PathPointTypeCloseSubpath, PathPointTypeCloseSubpath);
    // Further away: a line back to the start, for the line and freehand pens alike.
    for (MapPenType pen : {PEN_LINE, PEN_FREEHAND}) {
        // Five points are just enough for the freehand pen's first curve. The outline then has 4
        // points, against 5 for the line pen, so the count is read from the path and not written
        // as a number.
        auto far = Drawn(pen, false, {{0, 0}, {30, 5}, {60, 0}, {90, 5}, {120, 0}});
        const int count = far->GetItemPath()->GetPointCount();
        // Read after the item is built and before it is finished, so the difference of one is the
        // id taken by CreateRegion.
        const int lastId = g_lastItemID;
        far->CreateRegion(nullptr, nullptr, false, 0, false);
        EXPECT_EQ(far->GetItemPath()->GetPointCount(), count + 1) << pen;
        EXPECT_EQ(Points(far->GetItemPath()).back().X, 0.0f) << pen;
        EXPECT_EQ(far->GetItemID(), lastId + 1);
        EXPECT_EQ(far->GetPreviewPoint().X, -1.0f);
    }
    // The fractal pen closes with a fractal piece ending at the start.
    auto fractal = Drawn(PEN_FRACTAL, false, {{0, 0}, {100, 0}, {100, 100}});
    fractal->CreateRegion(nullptr, nullptr, false, 0, false);
    EXPECT_TRUE(Holds(fractal->GetItemPath(), PointF(0, 0)));
    // Three straight sides would need at most 4 points, so a count above 6 means the sides are
    // broken up.
    EXPECT_GT(fractal->GetItemPath()->GetPointCount(), 6);
}

TEST(ClosedAreaDrawing, ANewPenResetsTheCurveStateAndFinishingRendersIntoTheSlot)
{
    auto region = Drawn(PEN_BEZIER, false, {{0, 0}, {50, 10}});
    CRegionToolSettings freehand;
    freehand.PenType = PEN_FREEHAND;
    region->SetToolSettings(&freehand);
    // The first curve point was (0, 0) after drawing; -1 marks it as reset.
    EXPECT_EQ(region->bezierPoints[0].X, -1.0f);
    EXPECT_EQ(region->freehandCount, 0);
    EXPECT_EQ(region->GetToolSettings()->PenType, PEN_FREEHAND);

    areatest::Slot slot;
    auto square = Drawn(PEN_LINE, false, {{10, 10}, {60, 10}, {60, 60}, {10, 60}});
    square->CreateRegion(nullptr, &slot.bitmap, false, 0, false);
    // Stops the test here on failure, since the bitmap is dereferenced below.
    ASSERT_NE(slot.bitmap, nullptr);
    const RectF b = square->GetBounds(false);
    EXPECT_EQ(static_cast<float>(slot.bitmap->GetWidth()), b.Width);
}

TEST(ClosedAreaDrawing, AreaToolRecordsStartFromTheirToolsDefaults)
{
    const CRegionToolSettings region;
    const CContourRegionToolSettings contour;
    const CLakeToolSettings lake;
    const CBoundaryToolSettings boundary;
    EXPECT_EQ(region.PenType, PEN_FRACTAL);
    // The setting is a double that holds the float value 0.1f, about 0.1000000015. An exact
    // comparison with the double 0.1 would fail.
    EXPECT_EQ(region.FractalTension, static_cast<double>(0.1f));
    EXPECT_TRUE(region.Following);
    EXPECT_FALSE(lake.Following);
    EXPECT_TRUE(boundary.Following);
    // Compared with the region record and not with fixed values, so the contour defaults must
    // change together with the region's.
    EXPECT_EQ(contour.PenType, region.PenType);
    EXPECT_EQ(contour.FractalAmplitude, region.FractalAmplitude);
    EXPECT_EQ(contour.Following, region.Following);
    // The temporary item lives until the end of the full expression, so the settings it points to
    // can still be read here.
    EXPECT_EQ(CRegionItem().GetToolSettings()->FractalFactor, region.FractalFactor);
}
