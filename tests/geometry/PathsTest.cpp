/*
 * Checks the static helpers of CUtilities with GoogleTest: point and line arithmetic, searches in
 * point arrays, path measures, the drawing modes of a Graphics and curves read out of paths. Many
 * tests walk a local table of cases and compare each result with a value worked out by hand. Paths
 * given as raw points and type bytes are built by MakePath, points are read back through
 * PathPoints, and EXPECT_POINT_NEAR compares them through PointNear. A tolerance of 0 marks
 * results that must be exact, such as a segment's own end point. The tests share no mutable state,
 * so each one can run alone or in any order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>
#include "geometry/BezierCurve.h"
#include "geometry/Utilities.h"

using namespace Gdiplus;

namespace {

constexpr double kPi = std::numbers::pi;

::testing::AssertionResult PointNear(const Gdiplus::PointF& p, double x, double y, double tolerance)
{
    // Both axes are tested separately and inclusively, so the tolerance is a box and 0 demands
    // equality. A NaN coordinate makes the comparison false and is therefore reported as a
    // failure. The float coordinates are widened to double before subtraction, so expected values
    // written as doubles such as 0.1 need a small tolerance.
    if (std::fabs(p.X - x) <= tolerance && std::fabs(p.Y - y) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << p.X << ", " << p.Y << ") is not within " << tolerance
                                         << " of (" << x << ", " << y << ")";
}
// Expands to a plain EXPECT_TRUE, so a caller can append its own text with <<, as the equidistant
// test does with the index.
#define EXPECT_POINT_NEAR(p, x, y, tol) EXPECT_TRUE(PointNear((p), (x), (y), (tol)))

std::vector<PointF> PathPoints(GraphicsPath& path)
{
    std::vector<PointF> pts(path.GetPointCount());
    // An empty vector may have a null data pointer, so the library is only asked for points when
    // there is at least one.
    if (!pts.empty())
        path.GetPathPoints(pts.data(), INT(pts.size()));
    return pts;
}

// ---------------------------------------------------------------- points and lines

TEST(PathsPrimitives, IsEqualWithinRangeIncludesBothBounds)
{
    struct Case { double a, b, tolerance; bool expected; };
    // The distances of 0.5 are exact in binary, so the bound itself is tested without rounding
    // noise. With a tolerance of -0.1 even equal values fail, since no distance is that small.
    const Case cases[] = {
        {1.0, 1.5, 0.5, true}, {1.0, 0.5, 0.5, true}, {1.0, 1.5001, 0.5, false},
        {1.0, 0.4999, 0.5, false}, {-3.0, -3.0, 0.0, true}, {2.0, 2.0, -0.1, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CUtilities::IsEqualWithinRange(c.a, c.b, c.tolerance), c.expected) << c.a << " " << c.b;
        // The same table with float arguments; 1.5001 and 0.4999 stay clearly outside the bound
        // after narrowing.
        EXPECT_EQ(CUtilities::IsEqualWithinRange(float(c.a), float(c.b), c.tolerance), c.expected);
    }
}

TEST(PathsPrimitives, RoundDoubleToPositionRoundsHalvesUpwards)
{
    struct Case { double value, step, expected; };
    // The expected values follow floor(value / step + 0.5) * step, so halves go towards plus
    // infinity and not away from zero. For -2.5 and step 1 that is floor(-2.0) = -2; for -0.74 and
    // step 0.5 it is floor(-0.98) = -1, giving -0.5.
    const Case cases[] = {
        {2.5, 1, 3}, {-2.5, 1, -2}, {7.3, 0.5, 7.5}, {7.2, 0.25, 7.25}, {-0.74, 0.5, -0.5},
        {12.0, 5, 10}, {12.5, 5, 15},
        // no grid: the value is kept rather than turned into NaN
        {4.2, 0, 4.2}, {4.2, std::nan(""), 4.2}, {4.2, HUGE_VAL, 4.2},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(CUtilities::RoundDoubleToPosition(c.value, c.step), c.expected) << c.value << " " << c.step;
}

TEST(PathsPrimitives, LengthsAndPointsAlongLines)
{
    EXPECT_DOUBLE_EQ(CUtilities::GetLineLength(PointF(1, 1), PointF(4, 5)), 5.0);
    EXPECT_DOUBLE_EQ(CUtilities::GetLineLengthSquared(PointF(1, 1), PointF(4, 5)), 25.0);
    // The line is a 3-4-5 triangle with unit vector (0.6, 0.8). A distance of 10 gives (1 + 6, 1 +
    // 8), which lies past the end, and -5 gives (1 - 3, 1 - 4), before the start: the distance is
    // not held to the segment.
    EXPECT_POINT_NEAR(CUtilities::GetPointAlongLine(PointF(1, 1), PointF(4, 5), 10), 7, 9, 1e-6);
    EXPECT_POINT_NEAR(CUtilities::GetPointAlongLine(PointF(1, 1), PointF(4, 5), -5), -2, -3, 1e-6);
    EXPECT_POINT_NEAR(CUtilities::GetUnitVector(PointF(1, 1), PointF(4, 5)), 0.6, 0.8, 1e-7);

    PointF first, second;
    // The length 4 is the whole normal, half to either side of the point. The first end has the
    // smaller y, which is to the left of travel on a screen where y grows downwards.
    CUtilities::GetNormalToLineAtPoint(PointF(0, 0), PointF(10, 0), PointF(5, 0), 4, first, second);
    EXPECT_POINT_NEAR(first, 5, -2, 0);
    EXPECT_POINT_NEAR(second, 5, 2, 0);
}

TEST(PathsPrimitives, CoincidentPointsGiveNoNaN)
{
    const PointF a(3, 4);
    // Coincident points have no direction and a length of 0 to divide by. The expected answers are
    // the point itself for a distance along the line and a zero vector for the direction.
    EXPECT_EQ(CUtilities::GetPointAlongLine(a, a, 10), a);
    EXPECT_EQ(CUtilities::GetUnitVector(a, a), PointF(0, 0));
    PointF first, second;
    // Without a direction both ends of the normal fall back to the point it was asked for, (7, 7),
    // and not to the line's own point.
    CUtilities::GetNormalToLineAtPoint(a, a, PointF(7, 7), 4, first, second);
    EXPECT_EQ(first, PointF(7, 7));
    EXPECT_EQ(second, PointF(7, 7));
    EXPECT_EQ(CUtilities::GetClosestPointOnLineFromPoint(a, a, PointF(10, 10)), a);
    // The segment shrinks to the point (3, 4), so the squared distance to (6, 8) is 9 + 16.
    EXPECT_DOUBLE_EQ(CUtilities::GetSquareDistancePointToLine(a, a, PointF(6, 8)), 25.0);
}

TEST(PathsPrimitives, RotationAndAnglesFollowTheScreenAxes)
{
    // A positive angle turns +x towards +y, which is clockwise on screen.
    EXPECT_POINT_NEAR(CUtilities::RotatePoint(PointF(0, 0), PointF(1, 0), kPi / 2), 0, 1, 1e-7);
    EXPECT_POINT_NEAR(CUtilities::RotatePoint(PointF(10, 10), PointF(12, 10), kPi), 8, 10, 1e-6);
    EXPECT_POINT_NEAR(CUtilities::RotatePoint(PointF(10, 10), PointF(12, 10), -kPi / 2), 10, 8, 1e-6);

    struct Case { PointF p; double expected; };
    // The angle is atan2(dx, dy): zero points along +y and it grows towards +x. So (1, 0) gives
    // pi/2, and (0, -1) gives pi.
    const Case angles[] = {
        {PointF(0, 1), 0}, {PointF(1, 0), kPi / 2}, {PointF(0, -1), kPi}, {PointF(-1, 0), -kPi / 2},
        {PointF(1, 1), kPi / 4},
    };
    for (const Case& c : angles)
        EXPECT_NEAR(CUtilities::FindAnglePointToCenter(c.p, PointF(0, 0)), c.expected, 1e-12);
    // The centre is subtracted first: (6, 5) seen from (5, 5) is the direction (1, 0).
    EXPECT_NEAR(CUtilities::FindAnglePointToCenter(PointF(6, 5), PointF(5, 5)), kPi / 2, 1e-12);

    // apex (0,0): a below it is atan2(0, -1) = pi, b to its right atan2(-1, 0) = -pi/2
    EXPECT_NEAR(CUtilities::FindAngleBetweenTwoPoints(PointF(0, 0), PointF(0, 1), PointF(1, 0)), -1.5 * kPi, 1e-12);
    // Swapping the two points negates the result, and it is not wrapped into the range -pi to pi:
    // pi - (-pi/2) stays 1.5 pi.
    EXPECT_NEAR(CUtilities::FindAngleBetweenTwoPoints(PointF(0, 0), PointF(1, 0), PointF(0, 1)), 1.5 * kPi, 1e-12);
    EXPECT_NEAR(CUtilities::FindAngleBetweenTwoPoints(PointF(0, 0), PointF(1, 1), PointF(1, 1)), 0.0, 0);
}

TEST(PathsPrimitives, ClosestPointOnASegment)
{
    // These coordinates have no exact float form, so computing an end as a + t * (b - a) could
    // miss it by a rounding step. The zero tolerances below require the end itself to come back.
    // The middle is (5.4, 3.1), and the offset (2.8, -5.3) is perpendicular to the direction
    // (10.6, 5.6), as 29.68 - 29.68 = 0.
    const PointF a(0.1f, 0.3f), b(10.7f, 5.9f);
    struct Case { PointF p; PointF expected; double tolerance; };
    const Case cases[] = {
        {PointF(-20, -3), a, 0},     // beyond the start: the start exactly
        {PointF(30, 20), b, 0},      // beyond the end: the end exactly
        {a, a, 0},
        {PointF(5.4f + 2.8f, 3.1f - 5.3f), PointF(5.4f, 3.1f), 1e-5},   // off the middle, perpendicular
    };
    for (const Case& c : cases) {
        const PointF q = CUtilities::GetClosestPointOnLineFromPoint(a, b, c.p);
        EXPECT_POINT_NEAR(q, c.expected.X, c.expected.Y, c.tolerance);
    }
    EXPECT_NEAR(CUtilities::GetSquareDistancePointToLine(PointF(0, 0), PointF(10, 0), PointF(4, 3)), 9.0, 1e-12);
    // The point lies 3 past the end and 4 to the side, so the end decides: 9 + 16 = 25, where an
    // endless line would give 16.
    EXPECT_NEAR(CUtilities::GetSquareDistancePointToLine(PointF(0, 0), PointF(10, 0), PointF(13, 4)), 25.0, 1e-12);
}

TEST(PathsPrimitives, FindPointsAlongLineAppendsNPointsEndingAtB)
{
    // The point already in the vector must survive, which shows that results are appended. With n
    // = 4 the step is (2, 1); the start A is left out and B is the last point.
    std::vector<PointF> pts = {PointF(-1, -1)};
    CUtilities::FindPointsAlongLine(PointF(0, 0), PointF(8, 4), pts, 4);
    const std::vector<PointF> expected = {PointF(-1, -1), PointF(2, 1), PointF(4, 2), PointF(6, 3), PointF(8, 4)};
    EXPECT_EQ(pts, expected);
    // A count of zero or less adds nothing, so the size stays at the 5 points from before.
    for (int n : {0, -3}) {
        CUtilities::FindPointsAlongLine(PointF(0, 0), PointF(8, 4), pts, n);
        EXPECT_EQ(pts.size(), 5u);
    }
    pts.clear();
    CUtilities::FindPointsAlongLine(PointF(0, 0), PointF(1, 0), pts, 3);
    ASSERT_EQ(pts.size(), 3u);
    EXPECT_NEAR(pts[2].X, 1.0f, 1e-6);
}

// ---------------------------------------------------------------- arrays

TEST(PathsArrays, PointInArrayExactAndWithinOneUnit)
{
    // Without an index argument the match is exact; with one it accepts points up to one unit away
    // on each axis. For (10.3, 10.2) the squared distances of indices 1, 2 and 3 are 0.13, 0.34
    // and 0.02, so the nearest wins and not the first inside.
    const PointF pts[] = {PointF(0, 0), PointF(10, 10), PointF(10.8f, 10.5f), PointF(10.2f, 10.1f)};
    EXPECT_TRUE(CUtilities::PointInArray(pts, 4, PointF(10, 10)));
    EXPECT_FALSE(CUtilities::PointInArray(pts, 4, PointF(10, 10.001f)));
    EXPECT_FALSE(CUtilities::PointInArray(pts, 1, PointF(10, 10)));   // only the first count points

    // three points are inside the box about (10.3, 10.2); the nearest is index 3
    int index = -7;
    EXPECT_TRUE(CUtilities::PointInArray(pts, 4, PointF(10.3f, 10.2f), &index));
    EXPECT_EQ(index, 3);
    // A null index pointer still selects the one-unit match: no point equals (10.3, 10.2), yet the
    // result is true.
    EXPECT_TRUE(CUtilities::PointInArray(pts, 4, PointF(10.3f, 10.2f), nullptr));

    // the box is inclusive; nothing inside leaves the index alone
    index = -7;
    // (1, -1) is about 1.41 away from (0, 0) and still matches, since the limit holds per axis and
    // is not a radius.
    EXPECT_TRUE(CUtilities::PointInArray(pts, 1, PointF(1, -1), &index));
    EXPECT_EQ(index, 0);
    index = -7;
    EXPECT_FALSE(CUtilities::PointInArray(pts, 4, PointF(1.01f, 0), &index));
    EXPECT_EQ(index, -7);

    // equal distances: the first
    const PointF twins[] = {PointF(5, 4.5f), PointF(5, 5.5f)};
    EXPECT_TRUE(CUtilities::PointInArray(twins, 2, PointF(5, 5), &index));
    EXPECT_EQ(index, 0);
}

TEST(PathsArrays, IndexAndClosestLookUps)
{
    // The value (1, 1) is stored twice, and the lower index is the one expected.
    const std::vector<PointF> v = {PointF(1, 1), PointF(2, 2), PointF(1, 1)};
    EXPECT_EQ(CUtilities::FindPointIndexInArray(v, 3, PointF(1, 1)), 0);
    EXPECT_EQ(CUtilities::FindPointIndexInArray(v, 3, PointF(2, 2)), 1);
    EXPECT_EQ(CUtilities::FindPointIndexInArray(v, 3, PointF(3, 3)), -1);
    // The count limits the search: (2, 2) is at index 1, outside the first single point.
    EXPECT_EQ(CUtilities::FindPointIndexInArray(v, 1, PointF(2, 2)), -1);
    EXPECT_EQ(CUtilities::FindPointIndexInArray(v, 50, PointF(3, 3)), -1);   // count past the vector

    const PointF pts[] = {PointF(0, 0), PointF(4, 0), PointF(8, 0)};
    // Both neighbours have the squared distance 4 + 1 = 5.
    EXPECT_EQ(CUtilities::FindClosestPointInArray(pts, 3, PointF(2, 1)), 0);   // tie: lower index
    EXPECT_EQ(CUtilities::FindClosestPointInArray(pts, 3, PointF(6.1f, 0)), 2);
    // An empty array also gives 0, so a caller must check the count before using the result as an
    // index.
    EXPECT_EQ(CUtilities::FindClosestPointInArray(pts, 0, PointF(6, 0)), 0);
    EXPECT_EQ(CUtilities::FindClosestPointInArray(nullptr, 0, PointF(6, 0)), 0);

    // A polyline needs two points to have a length; fewer give 0, also with a null array.
    EXPECT_EQ(CUtilities::GetPolylineLength(pts, 1), 0.0);
    EXPECT_EQ(CUtilities::GetPolylineLength(nullptr, 0), 0.0);
    const PointF poly[] = {PointF(0, 0), PointF(3, 4), PointF(3, 10)};
    EXPECT_DOUBLE_EQ(CUtilities::GetPolylineLength(poly, 3), 11.0);
}

TEST(PathsArrays, StartAndEndOfAnEllipse)
{
    // the figure the library adds for an ellipse: on-curve points 0, 3, 6 and 9 end the axes
    struct Case { RectF box; int start, end; double minor; };
    // The start and end columns name the points that end the longer axis, while the returned value
    // is the length of the shorter one. For the 40 by 10 box, points 0 and 6 are 40 apart, so they
    // are the ends and 10 is returned.
    const Case cases[] = {
        {RectF(0, 0, 20, 20), 3, 9, 20},   // a circle: the axes tie and the second is taken
        {RectF(0, 0, 40, 10), 0, 6, 10},   // wider than tall
        {RectF(0, 0, 10, 40), 3, 9, 10},   // taller than wide
    };
    for (const Case& c : cases) {
        GraphicsPath path;
        path.AddEllipse(c.box);
        const std::vector<PointF> pts = PathPoints(path);
        // One start point and four Bezier segments of three points each; the fatal assertion
        // protects the indexing that follows.
        ASSERT_EQ(pts.size(), 13u);
        PointF start, end;
        const double minor = CUtilities::FindStartEndEllipse(pts.data(), start, end);
        EXPECT_EQ(start, pts[c.start]);
        EXPECT_EQ(end, pts[c.end]);
        EXPECT_NEAR(minor, c.minor, 1e-4);
    }
    // the points alone decide, whatever built them
    const PointF diamond[13] = {PointF(0, -3), {}, {}, PointF(5, 0), {}, {}, PointF(0, 3), {}, {}, PointF(-5, 0)};
    PointF start, end;
    EXPECT_DOUBLE_EQ(CUtilities::FindStartEndEllipse(diamond, start, end), 6.0);
    EXPECT_EQ(start, PointF(5, 0));
    EXPECT_EQ(end, PointF(-5, 0));
}

// ---------------------------------------------------------------- path measures

GraphicsPath* MakePath(const std::vector<PointF>& pts, const std::vector<BYTE>& types,
                       FillMode mode = FillModeAlternate)
{
    // The caller owns the returned path. The count comes from the points alone, so the types must
    // have at least as many entries.
    return new GraphicsPath(pts.data(), types.data(), INT(pts.size()), mode);
}

TEST(PathsMeasures, PathLengthReadsStraightAndBezierSegments)
{
    struct Case { const char* name; std::vector<PointF> pts; std::vector<BYTE> types; double expected; double tolerance; };
    // The same four points go into the mixed path below, so its expected length is this curve's
    // own length plus 5 for the line from (10, 0) to (10, -5).
    const CBezierCurve arch(PointF(0, 0), PointF(0, 10), PointF(10, 10), PointF(10, 0));
    // In the type bytes 0 starts a figure, 1 is a line and 3 a Bezier point; 0x80 added to the
    // last one closes the figure. The closed square therefore counts three sides, 30 and not 40.
    const Case cases[] = {
        // the closing side of a closed figure is not counted
        {"closed square", {PointF(0, 0), PointF(10, 0), PointF(10, 10), PointF(0, 10)}, {0, 1, 1, 0x81}, 30, 1e-4},
        {"zero-length segment adds nothing", {PointF(0, 0), PointF(0, 0), PointF(10, 0)}, {0, 1, 1}, 10, 1e-4},
        {"bezier then line", {arch.P0, arch.P1, arch.P2, arch.P3, PointF(10, -5)}, {0, 3, 3, 3, 1},
         arch.GetCurveLenght() + 5, 1e-4},
        {"one point", {PointF(4, 4)}, {0}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<GraphicsPath> path(MakePath(c.pts, c.types));
        EXPECT_NEAR(CUtilities::GetPathLength(path.get()), c.expected, c.tolerance);
    }
    GraphicsPath empty;
    EXPECT_EQ(CUtilities::GetPathLength(&empty), 0.0);
    EXPECT_EQ(CUtilities::GetPathLength(nullptr), 0.0);
}

TEST(PathsMeasures, FlattedPathLengthRunsOnlyForwards)
{
    // The path has three sides of 10. Each query point is matched to its nearest vertex: (1, 1) to
    // (0, 0) and (11, 9) to (10, 10), which are two sides or 20 apart.
    std::unique_ptr<GraphicsPath> path(MakePath({PointF(0, 0), PointF(10, 0), PointF(10, 10), PointF(20, 10)}, {0, 1, 1, 1}));
    EXPECT_DOUBLE_EQ(CUtilities::GetFlattedPathLength(PointF(1, 1), PointF(11, 9), path.get()), 20.0);
    EXPECT_DOUBLE_EQ(CUtilities::GetFlattedPathLength(PointF(9, 1), PointF(19, 10), path.get()), 20.0);
    // With the end before the start along the path the length is 0, neither negative nor the
    // distance walked backwards.
    EXPECT_EQ(CUtilities::GetFlattedPathLength(PointF(19, 10), PointF(1, 1), path.get()), 0.0);
    EXPECT_EQ(CUtilities::GetFlattedPathLength(PointF(10, 0), PointF(10, 0), path.get()), 0.0);
    GraphicsPath empty;
    EXPECT_EQ(CUtilities::GetFlattedPathLength(PointF(0, 0), PointF(5, 5), &empty), 0.0);
}

TEST(PathsMeasures, ClosestPointInPathIsAFlattenedVertex)
{
    GraphicsPath line;
    // Flattening a straight line leaves just its two ends, so (30, 5) gives (0, 0) and not its
    // foot (30, 0).
    line.AddLine(PointF(0, 0), PointF(100, 0));
    EXPECT_EQ(CUtilities::GetClosestPointInPath(&line, PointF(30, 5)), PointF(0, 0));
    EXPECT_EQ(CUtilities::GetClosestPointInPath(&line, PointF(60, 5)), PointF(100, 0));

    GraphicsPath arch;
    arch.AddBezier(PointF(0, 0), PointF(0, 100), PointF(100, 100), PointF(100, 0));
    const PointF q = CUtilities::GetClosestPointInPath(&arch, PointF(50, 90));
    // The top of the arch is at t = 0.5, x = 50 and y = 0.75 * 100 = 75. The curve is flat there,
    // so a vertex may sit some units aside in x while y hardly changes.
    EXPECT_NEAR(q.X, 50, 6);
    EXPECT_NEAR(q.Y, 75, 0.5);
    EXPECT_EQ(arch.GetPointCount(), 4);   // the caller's path is not flattened

    GraphicsPath empty;
    // With no vertex to choose from, the query point itself comes back.
    EXPECT_EQ(CUtilities::GetClosestPointInPath(&empty, PointF(3, 4)), PointF(3, 4));
    EXPECT_EQ(CUtilities::GetClosestPointInPath(nullptr, PointF(3, 4)), PointF(3, 4));
}

TEST(PathsMeasures, HitTestWithAPenOfTheWidth)
{
    GraphicsPath line;
    line.AddLine(PointF(0, 0), PointF(100, 0));
    struct Case { PointF p; float width; bool expected; };
    // Half the pen lies on either side of the line: width 6 reaches 3 units, so y = 2 is hit,
    // while width 2 reaches 1 and misses. The point at x = 150 is far past the end at 100.
    const Case cases[] = {
        {PointF(50, 2), 6, true}, {PointF(50, 2), 2, false}, {PointF(50, -2.5f), 6, true},
        {PointF(50, 0), 1, true}, {PointF(150, 0), 6, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CUtilities::PathHitTest(&line, c.p, c.width), c.expected) << c.p.X << "," << c.p.Y << " w " << c.width;
    EXPECT_FALSE(CUtilities::PathHitTest(nullptr, PointF(0, 0), 100));
}

TEST(PathsMeasures, FlipMirrorsAboutTheCentre)
{
    struct Case { bool h, v; PointF expected; };
    // A horizontal flip maps x to 2 * 10 - x, so 15 becomes 5; a vertical flip maps y = 3 to 17.
    // The path's second point is the centre and must stay in place in all cases.
    const Case cases[] = {
        {true, false, PointF(5, 3)}, {false, true, PointF(15, 17)}, {true, true, PointF(5, 17)},
        {false, false, PointF(15, 3)},
    };
    for (const Case& c : cases) {
        GraphicsPath path;
        path.AddLine(PointF(15, 3), PointF(10, 10));
        CUtilities::FlipPath(&path, PointF(10, 10), c.h, c.v);
        const std::vector<PointF> pts = PathPoints(path);
        ASSERT_EQ(pts.size(), 2u);
        EXPECT_POINT_NEAR(pts[0], c.expected.X, c.expected.Y, 1e-5);
        EXPECT_POINT_NEAR(pts[1], 10, 10, 1e-5);
    }
}

TEST(PathsMeasures, AreaFromRegionScans)
{
    GraphicsPath rect;
    rect.AddRectangle(RectF(10, 20, 100, 50));
    EXPECT_NEAR(CUtilities::GetPathArea(&rect), 5000.0, 1.0);

    // a square inside a square: a hole under the alternate rule, filled under winding
    for (FillMode mode : {FillModeAlternate, FillModeWinding}) {
        // The path's own fill mode has to decide the area: 10000 - 2500 = 7500 with the hole,
        // 10000 without it.
        GraphicsPath nested(mode);
        nested.AddRectangle(RectF(0, 0, 100, 100));
        nested.AddRectangle(RectF(25, 25, 50, 50));
        EXPECT_NEAR(CUtilities::GetPathArea(&nested), mode == FillModeAlternate ? 7500.0 : 10000.0, 1.0);
    }

    GraphicsPath empty;
    EXPECT_EQ(CUtilities::GetPathArea(&empty), 0.0);
    EXPECT_EQ(CUtilities::GetPathArea(nullptr), 0.0);
}

TEST(PathsMeasures, AreaAtMapSize)
{
    // well beyond the size at which libgdiplus' own region masks give up
    GraphicsPath rect;
    rect.AddRectangle(RectF(0, 0, 8000, 6000));
    EXPECT_NEAR(CUtilities::GetPathArea(&rect), 48e6, 48e6 * 1e-6);

    GraphicsPath disc;
    // The area is about 50.3 million, and 0.1 percent leaves some 50,000 for approximating the
    // round edge. The rectangles are held to one millionth.
    disc.AddEllipse(RectF(0, 0, 8000, 8000));
    EXPECT_NEAR(CUtilities::GetPathArea(&disc), kPi * 4000 * 4000, kPi * 4000 * 4000 * 0.001);

    // The ring also lies at negative coordinates, so area left of and above the origin must count:
    // 64 million - 16 million.
    GraphicsPath ring(FillModeAlternate);
    ring.AddRectangle(RectF(-4000, -4000, 8000, 8000));
    ring.AddRectangle(RectF(-2000, -2000, 4000, 4000));
    EXPECT_NEAR(CUtilities::GetPathArea(&ring), 48e6, 48e6 * 1e-6);
}

// ---------------------------------------------------------------- rendering quality

// The modes a graphics reports after they are set (the library maps some values to others).
struct Modes {
    // The field order matters: ReadModes and the tables below fill this struct by position.
    CompositingMode compositing;
    TextRenderingHint text;
    SmoothingMode smoothing;
    CompositingQuality quality;
    InterpolationMode interpolation;
    PixelOffsetMode pixelOffset;
};

Modes ReadModes(const Graphics& g)
{
    return {g.GetCompositingMode(), g.GetTextRenderingHint(), g.GetSmoothingMode(),
            g.GetCompositingQuality(), g.GetInterpolationMode(), g.GetPixelOffsetMode()};
}

void SetModes(Graphics& g, const Modes& m)
{
    g.SetCompositingMode(m.compositing);
    g.SetTextRenderingHint(m.text);
    g.SetSmoothingMode(m.smoothing);
    g.SetCompositingQuality(m.quality);
    g.SetInterpolationMode(m.interpolation);
    g.SetPixelOffsetMode(m.pixelOffset);
}

TEST(PathsQuality, SetGraphicsQualityTable)
{
    // the state before each call; every value differs from what any level sets
    const Modes before = {CompositingModeSourceCopy, TextRenderingHintSystemDefault, SmoothingModeAntiAlias8x8,
                          CompositingQualityHighQuality, InterpolationModeNearestNeighbor, PixelOffsetModeHalf};
    struct Case { int level; Modes expected; };
    // Levels 0 to 3 each set their own group of modes; for other levels, here 4 and -1, only the
    // compositing mode changes. The pixel offset keeps its earlier value in every row.
    const Case cases[] = {
        {0, {CompositingModeSourceOver, TextRenderingHintSingleBitPerPixel, SmoothingModeNone,
             CompositingQualityHighSpeed, InterpolationModeLowQuality, before.pixelOffset}},
        {1, {CompositingModeSourceOver, TextRenderingHintAntiAliasGridFit, SmoothingModeAntiAlias,
             before.quality, before.interpolation, before.pixelOffset}},
        {2, {CompositingModeSourceOver, TextRenderingHintAntiAliasGridFit, SmoothingModeAntiAlias,
             before.quality, InterpolationModeHighQualityBicubic, before.pixelOffset}},
        {3, {CompositingModeSourceOver, TextRenderingHintAntiAliasGridFit, SmoothingModeAntiAlias,
             CompositingQualityDefault, InterpolationModeHighQualityBicubic, before.pixelOffset}},
        {4, {CompositingModeSourceOver, before.text, before.smoothing, before.quality, before.interpolation,
             before.pixelOffset}},
        {-1, {CompositingModeSourceOver, before.text, before.smoothing, before.quality, before.interpolation,
              before.pixelOffset}},
    };
    Bitmap bitmap(8, 8, PixelFormat32bppPARGB);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // A new Graphics for each case keeps modes set by one level from reaching the next.
        Graphics g(&bitmap);
        SetModes(g, before);
        CUtilities::SetGraphicsQuality(&g, c.level);
        const Modes got = ReadModes(g);

        // The expected modes go through the same setters and getters on a second Graphics, so a
        // value the library maps to another one is mapped on both sides and the comparison still
        // holds.
        Graphics reference(&bitmap);
        SetModes(reference, c.expected);
        const Modes want = ReadModes(reference);

        EXPECT_EQ(got.compositing, want.compositing);
        EXPECT_EQ(got.text, want.text);
        EXPECT_EQ(got.smoothing, want.smoothing);
        EXPECT_EQ(got.quality, want.quality);
        EXPECT_EQ(got.interpolation, want.interpolation);
        EXPECT_EQ(got.pixelOffset, want.pixelOffset);
    }
    CUtilities::SetGraphicsQuality(nullptr, 3);   // no graphics: nothing to do
}

// ---------------------------------------------------------------- curves read from paths

TEST(PathsCurves, EquidistantAlongAPathAndItsClosingSide)
{
    struct Case { const char* name; bool close; std::vector<PointF> expected; };
    // an open U of sides 10: length 30, N = 2, one inner point; closed: 40, N = 4
    const Case cases[] = {
        {"open", false, {PointF(10, 5)}},
        {"closed", true, {PointF(10, 0), PointF(10, 10), PointF(0, 10)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The type bytes carry no close flag, so the closing side comes from the last argument of
        // the call alone.
        std::unique_ptr<GraphicsPath> path(MakePath({PointF(0, 0), PointF(10, 0), PointF(10, 10), PointF(0, 10)}, {0, 1, 1, 1}));
        std::vector<PointF> pts;
        CUtilities::GetEquidistantAlongPath(path.get(), pts, 9.99, 0.0, false, nullptr, false, c.close);
        ASSERT_EQ(pts.size(), c.expected.size());
        for (size_t i = 0; i < pts.size(); ++i)
            EXPECT_POINT_NEAR(pts[i], c.expected[i].X, c.expected[i].Y, 0.03) << i;
    }
}

TEST(PathsCurves, CurveListLeavesOutZeroLengthSegments)
{
    // The first and last lines have equal ends and must vanish. What remains is the line to (5,
    // 0), the Bezier to (8, 0) and the closing side, three curves in path order.
    std::unique_ptr<GraphicsPath> path(MakePath(
        {PointF(0, 0), PointF(0, 0), PointF(5, 0), PointF(5, 3), PointF(8, 3), PointF(8, 0), PointF(8, 0)},
        {0, 1, 1, 3, 3, 3, 1}));
    const std::vector<CBezierCurve> curves = CUtilities::GetBezierListFromPath(path.get(), true);
    ASSERT_EQ(curves.size(), 3u);
    EXPECT_EQ(curves[0].P0, PointF(0, 0));
    // A straight side is also returned as a Bezier curve, with its first control point on its
    // start.
    EXPECT_EQ(curves[0].P1, PointF(0, 0));
    EXPECT_EQ(curves[0].P3, PointF(5, 0));
    EXPECT_EQ(curves[1].P1, PointF(5, 3));
    EXPECT_EQ(curves[1].P3, PointF(8, 0));
    // the closing side back to the first point
    EXPECT_EQ(curves[2].P0, PointF(8, 0));
    EXPECT_EQ(curves[2].P3, PointF(0, 0));

    GraphicsPath empty;
    // Asking for the closing side adds nothing when there are no points to close.
    EXPECT_TRUE(CUtilities::GetBezierListFromPath(&empty, true).empty());
    EXPECT_TRUE(CUtilities::GetBezierListFromPath(nullptr, true).empty());
}

} // namespace
