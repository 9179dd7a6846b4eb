// Drawing a coastline point by point, its fractal pieces, and finishing a drawn landmass.
#include <gtest/gtest.h>

#include "items/landmass/LandmassTestSupport.h"

using namespace Gdiplus;

namespace {

constexpr int kFactor = 3;             // 2^3 + 1 = 9 values per fractal array
constexpr int kPiecePoints = 9;
// Consecutive pieces share their end points: every piece after the first adds 8 points.
constexpr int kJoinedPiecePoints = kPiecePoints - 1;

// Tension 0.0 matters to the point counts and coordinates expected below: with straight lines a
// path holds the fractal points themselves and no curve control points.
CToolSettings ToolPen(MapPenType pen, bool autoSegment = false)
{
    CToolSettings settings;
    settings.PenType = pen;
    settings.FractalFactor = kFactor;
    settings.FractalTension = 0.0;  // straight lines between the fractal points
    settings.AutoSegment = autoSegment;
    return settings;
}

std::vector<PointF> PointsOf(GraphicsPath* path)
{
    std::vector<PointF> points(static_cast<size_t>(path->GetPointCount()));
    // An empty path skips the read, because GetPathPoints needs a count of at least one.
    if (!points.empty())
        path->GetPathPoints(points.data(), static_cast<INT>(points.size()));
    return points;
}

} // namespace

TEST(LandmassOutline, FirstPointAndPointsTooClose)
{
    CLandmassItem land;
    CToolSettings pen = ToolPen(PEN_LINE);
    land.SetToolSettings(&pen);
    land.AddPoint(PointF(10, 10));
    // A single point has no segment yet, so it is only counted and both paths stay empty until a
    // second accepted point gives the first line.
    EXPECT_EQ(land.outline->GetPointCount(), 0);
    EXPECT_EQ(land.clickPath->GetPointCount(), 0);
    EXPECT_EQ(land.GetNumberPoints(), 1);
    EXPECT_FALSE(land.fractalSets.empty());
    // Half a pixel away on both axes, about 0.71 in a straight line: too close to the first point,
    // so neither path grows.
    land.AddPoint(PointF(10.5f, 9.5f));
    EXPECT_EQ(land.outline->GetPointCount(), 0);
    EXPECT_EQ(land.clickPath->GetPointCount(), 0);
    land.AddPoint(PointF(50, 10));
    // Two points are the start and the end of one line. Had the close point been accepted, there
    // would be three.
    EXPECT_EQ(land.outline->GetPointCount(), 2);
    EXPECT_EQ(land.clickPath->GetPointCount(), 2);
}

TEST(LandmassOutline, FractalPiecesAreCutAtAHundredPixels)
{
    struct Case {
        float length;
        int pieces;
    };
    // The piece count is the length divided by 100, rounded up: 250 gives 3 pieces, exactly 100
    // stays whole, and 100.5 already needs 2. With the shared end points that makes 25, 9 and 17
    // outline points.
    for (const Case& c : {Case{250.0f, 3}, Case{100.0f, 1}, Case{100.5f, 2}}) {
        CLandmassItem land;
        CToolSettings pen = ToolPen(PEN_FRACTAL, true);
        land.SetToolSettings(&pen);
        land.AddPoint(PointF(0, 0));
        land.AddPoint(PointF(c.length, 0));
        EXPECT_EQ(land.outline->GetPointCount(), 1 + c.pieces * kJoinedPiecePoints) << c.length;
        const std::vector<PointF> points = PointsOf(land.outline);
        EXPECT_NEAR(points.back().X, c.length, 1e-3) << c.length;
    }
}

TEST(LandmassOutline, OneFractalPieceFollowsItsArray)
{
    CLandmassItem land;
    CToolSettings pen = ToolPen(PEN_FRACTAL);
    pen.AutoAmplitude = true;
    land.SetToolSettings(&pen);
    // One set with one known array of three values replaces the generated ones, so the result is
    // predictable and the piece has 3 points instead of 9.
    land.fractalSets = {{{0.0, 0.1, 0.0}}};
    land.fractalSetIndex = 0;
    GraphicsPath path;
    // With AutoAmplitude on, the offset scales with the chord: 0.1 x 100 = 10 here and 0.1 x 200 =
    // 20 below. The 7.0 and 1.0 passed in the two calls do not enter it.
    land.AddFractalSegment(&path, PointF(0, 0), PointF(100, 0), 0, 7.0, false);
    const std::vector<PointF> points = PointsOf(&path);
    ASSERT_EQ(points.size(), 3u);
    // The middle point moves along the chord's normal by 0.1 x the chord's length.
    EXPECT_NEAR(points[1].X, 50.0f, 1e-3);
    // The absolute value leaves open to which side of the chord the point moves.
    EXPECT_NEAR(std::fabs(points[1].Y), 10.0f, 1e-3);
    GraphicsPath twice;
    land.AddFractalSegment(&twice, PointF(0, 0), PointF(200, 0), 0, 1.0, false);
    EXPECT_NEAR(std::fabs(PointsOf(&twice)[1].Y), 20.0f, 1e-3);
}

TEST(LandmassOutline, FreehandCurvesAndPenChanges)
{
    CLandmassItem land;
    CToolSettings pen = ToolPen(PEN_FREEHAND);
    land.SetToolSettings(&pen);
    land.AddPoint(PointF(0, 0));
    land.AddPoint(PointF(10, 0));
    land.AddPoint(PointF(20, 10));
    land.AddPoint(PointF(30, 30));
    // A curve ends midway between its third point and the fifth, so four points cannot complete
    // one and nothing is drawn yet.
    EXPECT_EQ(land.outline->GetPointCount(), 0);
    land.AddPoint(PointF(40, 50));
    const std::vector<PointF> points = PointsOf(land.outline);
    // One cubic Bezier piece: the start, two control points and the end.
    ASSERT_EQ(points.size(), 4u);
    EXPECT_EQ(points[0].X, 0.0f);
    EXPECT_EQ(points[1].X, 10.0f);
    EXPECT_EQ(points[2].X, 20.0f);
    EXPECT_EQ(points[3].X, 30.0f);  // midway between (20, 10) and (40, 50)
    EXPECT_EQ(points[3].Y, 30.0f);

    // A marker written straight into the buffer shows whether SetToolSettings resets it: the same
    // pen type must leave a curve in progress alone.
    land.bezierPoints[0] = PointF(1, 1);
    CToolSettings same = ToolPen(PEN_FREEHAND);
    land.SetToolSettings(&same);
    EXPECT_EQ(land.bezierPoints[0].X, 1.0f);
    CToolSettings bezier = ToolPen(PEN_BEZIER);
    land.SetToolSettings(&bezier);
    // Another pen type drops the points gathered so far, so the new curve does not start from
    // freehand remains.
    EXPECT_EQ(land.bezierPoints[0].X, -1.0f);
    EXPECT_EQ(land.freehandCount, 0);
}

TEST(LandmassOutline, FinishingADrawnLandmass)
{
    // Declared outside both blocks, so the bitmap cells outlive each landmass that is given them.
    landtest::Slots slots;
    {
        CLandmassItem land;
        CToolSettings pen = ToolPen(PEN_LINE);
        land.SetToolSettings(&pen);
        land.AddPoint(PointF(0, 0));
        land.AddPoint(PointF(100, 0));
        land.AddPoint(PointF(100, 100));
        // About 0.36 from the start, yet far from the previous point, so it is accepted as an
        // ordinary point.
        land.AddPoint(PointF(0.3f, 0.2f));
        const int before = land.outline->GetPointCount();
        const int oldId = land.GetItemID();
        land.CreateLandmass(nullptr, nullptr, slots.Make(), slots.Make(), false, 0.0, false);
        EXPECT_EQ(land.outline->GetPointCount(), before);  // within half a pixel: no closing piece
        EXPECT_NE(land.GetItemID(), oldId);
        EXPECT_TRUE(land.fractalSets.empty());
        EXPECT_NE(*land.GetRenderBitmapSlot(), nullptr);
        EXPECT_NE(*land.GetCombinedBitmapSlot(), nullptr);
        std::vector<BYTE> types(static_cast<size_t>(before));
        land.outline->GetPathTypes(types.data(), before);
        // GDI+ marks a closed figure by a flag on the type of its last point, so the outline is
        // closed even though no point was added.
        EXPECT_NE(types.back() & PathPointTypeCloseSubpath, 0);
    }
    {
        CLandmassItem land;
        CToolSettings pen = ToolPen(PEN_FRACTAL, true);
        land.SetToolSettings(&pen);
        land.AddPoint(PointF(0, 0));
        land.AddPoint(PointF(250, 0));
        // Here the last point lies far from the start, so finishing has to add fractal pieces back
        // to it.
        land.AddPoint(PointF(250, 250));
        const int before = land.outline->GetPointCount();
        land.CreateLandmass(nullptr, nullptr, slots.Make(), slots.Make(), false, 0.0, false);
        // The 250-pixel closing chord from (250, 250) back to the start: 3 pieces ending at the start.
        EXPECT_EQ(land.outline->GetPointCount(), before + 3 * kJoinedPiecePoints);
        const std::vector<PointF> points = PointsOf(land.outline);
        EXPECT_NEAR(points.back().X, 0.0f, 1e-3);
        EXPECT_NEAR(points.back().Y, 0.0f, 1e-3);
    }
}
