#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>
#include "geometry/BezierCurve.h"
#include "geometry/Utilities.h"

using Gdiplus::BYTE;
using Gdiplus::PointF;

namespace {

constexpr double kPi = std::numbers::pi;

// A straight segment a-b as the curve routines represent it.
CBezierCurve Straight(PointF a, PointF b) { return CBezierCurve(a, a, b, b); }

// An arch over (0,0)-(10,0) with its top at y = 7.5 (y grows downwards, so it bulges down).
const CBezierCurve kArch(PointF(0, 0), PointF(0, 10), PointF(10, 10), PointF(10, 0));

// A curve with a cusp at t = 0.5, where the derivative vanishes.
const CBezierCurve kCusp(PointF(0, 0), PointF(1, 1), PointF(0, 1), PointF(1, 0));

::testing::AssertionResult PointNear(const Gdiplus::PointF& p, double x, double y, double tolerance)
{
    if (std::fabs(p.X - x) <= tolerance && std::fabs(p.Y - y) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << p.X << ", " << p.Y << ") is not within " << tolerance
                                         << " of (" << x << ", " << y << ")";
}
#define EXPECT_POINT_NEAR(p, x, y, tol) EXPECT_TRUE(PointNear((p), (x), (y), (tol)))

bool Finite(const PointF& p) { return std::isfinite(p.X) && std::isfinite(p.Y); }

// Distance from p to the curve, by a dense independent sampling.
double DistanceToCurve(const CBezierCurve& c, PointF p)
{
    double best = 1e300;
    for (int i = 0; i <= 20000; ++i) {
        const PointF q = c.BezierPointFromT(i / 20000.0);
        best = std::min(best, std::hypot(double(q.X) - p.X, double(q.Y) - p.Y));
    }
    return best;
}

TEST(BezierCurve, DefaultAndResetSetEveryCoordinateToMinusOne)
{
    const CBezierCurve d;
    for (const PointF& p : {d.P0, d.P1, d.P2, d.P3})
        EXPECT_POINT_NEAR(p, -1.0f, -1.0f, 0.0);
    CBezierCurve c = kArch;
    c.ResetBezier();
    for (const PointF& p : {c.P0, c.P1, c.P2, c.P3})
        EXPECT_POINT_NEAR(p, -1.0f, -1.0f, 0.0);
}

TEST(BezierCurve, IsBezierNeedsEndAndSecondHandleToDifferInBothCoordinates)
{
    struct Case { PointF p2, p3; bool expected; };
    const Case cases[] = {
        {PointF(1, 1), PointF(2, 3), true},
        {PointF(2, 1), PointF(2, 3), false},   // same x
        {PointF(1, 3), PointF(2, 3), false},   // same y
        {PointF(2, 3), PointF(2, 3), false},   // a straight segment's (b, b)
    };
    for (const Case& c : cases)
        EXPECT_EQ(CBezierCurve(PointF(0, 0), PointF(0, 0), c.p2, c.p3).IsBezier(), c.expected);
}

TEST(BezierCurve, PointFromTAndDeCasteljauHandles)
{
    EXPECT_POINT_NEAR(kArch.BezierPointFromT(0.0), 0, 0, 0);
    EXPECT_POINT_NEAR(kArch.BezierPointFromT(1.0), 10, 0, 0);
    EXPECT_POINT_NEAR(kArch.BezierPointFromT(0.5), 5, 7.5, 1e-6);

    PointF p, left, right;
    kArch.BezierPointFromT(0.5, p, left, right);
    EXPECT_POINT_NEAR(p, 5, 7.5, 1e-6);
    EXPECT_POINT_NEAR(left, 2.5, 7.5, 1e-6);    // L012
    EXPECT_POINT_NEAR(right, 7.5, 7.5, 1e-6);   // L123
    for (double t : {0.1, 0.37, 0.9}) {
        kArch.BezierPointFromT(t, p, left, right);
        const PointF q = kArch.BezierPointFromT(t);
        EXPECT_POINT_NEAR(p, q.X, q.Y, 1e-5);
    }
}

TEST(BezierCurve, ArcLengthOfStraightAndCurvedSegments)
{
    EXPECT_NEAR(Straight(PointF(0, 0), PointF(10, 0)).GetCurveLenght(), 10.0, 1e-5);
    EXPECT_NEAR(Straight(PointF(1, 1), PointF(4, 5)).GetCurveLenght(), 5.0, 1e-5);
    EXPECT_EQ(Straight(PointF(3, 3), PointF(3, 3)).GetCurveLenght(), 0.0);

    // a quarter circle of radius 100 drawn as a Bezier, against a fine independent measure
    const double k = 100 * 0.5522847498;
    const CBezierCurve quarter(PointF(100, 0), PointF(100, float(k)), PointF(float(k), 100), PointF(0, 100));
    double fine = 0.0;
    PointF prev = quarter.P0;
    for (int i = 1; i <= 100000; ++i) {
        const PointF q = quarter.BezierPointFromT(i / 100000.0);
        fine += std::hypot(double(q.X) - prev.X, double(q.Y) - prev.Y);
        prev = q;
    }
    EXPECT_NEAR(quarter.GetCurveLenght(), fine, fine * 1e-5);
    EXPECT_NEAR(quarter.GetCurveLenght(), kPi * 50, 0.05);
}

TEST(BezierCurve, ClosestTSamplesAtOneIn999WithTheSmallestTOnTies)
{
    EXPECT_EQ(kArch.GetClosestTOnCurveFromPoint(kArch.P0), 0.0);
    EXPECT_EQ(kArch.GetClosestTOnCurveFromPoint(kArch.P3), 1.0);
    EXPECT_NEAR(kArch.GetClosestTOnCurveFromPoint(PointF(5, 20)), 0.5, 1.0 / 999);
    // every sample of a point curve is at the same distance: the first, t = 0, wins
    const CBezierCurve dot(PointF(2, 2), PointF(2, 2), PointF(2, 2), PointF(2, 2));
    EXPECT_EQ(dot.GetClosestTOnCurveFromPoint(PointF(9, 9)), 0.0);
    // the result is on the 1/999 grid
    const double t = kArch.GetClosestTOnCurveFromPoint(PointF(3, 3));
    EXPECT_NEAR(t * 999, std::round(t * 999), 1e-9);
}

TEST(BezierCurve, SplitAtAPointKeepsBothHalvesOnTheCurve)
{
    CBezierCurve left, right;
    kArch.SplitBezier(PointF(5, 20), left, right);
    EXPECT_POINT_NEAR(left.P0, 0, 0, 0);
    EXPECT_POINT_NEAR(right.P3, 10, 0, 0);
    EXPECT_EQ(left.P3, right.P0);
    EXPECT_POINT_NEAR(left.P3, 5, 7.5, 0.02);
    for (double t : {0.25, 0.5, 0.75}) {
        EXPECT_LT(DistanceToCurve(kArch, left.BezierPointFromT(t)), 1e-3);
        EXPECT_LT(DistanceToCurve(kArch, right.BezierPointFromT(t)), 1e-3);
    }
}

TEST(BezierCurve, SubCurveRunsFromTheFirstPointInEitherOrder)
{
    const CBezierCurve line = Straight(PointF(0, 0), PointF(10, 0));
    const CBezierCurve forward = line.GetSubCurve(PointF(2, 1), PointF(8, -1));
    EXPECT_POINT_NEAR(forward.P0, 2, 0, 0.05);
    EXPECT_POINT_NEAR(forward.P3, 8, 0, 0.05);
    const CBezierCurve backward = line.GetSubCurve(PointF(8, -1), PointF(2, 1));
    EXPECT_POINT_NEAR(backward.P0, 8, 0, 0.05);
    EXPECT_POINT_NEAR(backward.P3, 2, 0, 0.05);

    for (const auto& [a, b] : {std::pair{PointF(1, 5), PointF(9, 5)}, std::pair{PointF(9, 5), PointF(1, 5)}}) {
        const CBezierCurve sub = kArch.GetSubCurve(a, b);
        EXPECT_NEAR(sub.P0.X, a.X, 0.3);
        EXPECT_NEAR(sub.P3.X, b.X, 0.3);
        for (double t : {0.2, 0.5, 0.8})
            EXPECT_LT(DistanceToCurve(kArch, sub.BezierPointFromT(t)), 1e-3);
    }
}

TEST(BezierCurve, PointFromPercentOfShortCurvesTakesTheNearerEnd)
{
    const CBezierCurve tiny = Straight(PointF(0, 0), PointF(0.15f, 0));
    EXPECT_EQ(tiny.BezierPointFromPercent(0.25), tiny.P0);
    EXPECT_EQ(tiny.BezierPointFromPercent(0.5), tiny.P3);
    // a curve with no length, or a NaN coordinate, gives its start point
    const CBezierCurve bad(PointF(std::nanf(""), 0), PointF(0, 0), PointF(1, 1), PointF(2, 2));
    const PointF p = bad.BezierPointFromPercent(0.5);
    EXPECT_TRUE(std::isnan(p.X));   // P0 itself, nothing computed from the NaN
    EXPECT_EQ(p.Y, 0.0f);
}

TEST(BezierCurve, PointFromPercentLiesOneSampleBeyondTheTarget)
{
    // along a straight segment of length 10 the samples are about 0.15 apart at most
    const CBezierCurve line = Straight(PointF(0, 0), PointF(10, 0));
    for (double f : {0.1, 0.25, 0.5, 0.9}) {
        const PointF p = line.BezierPointFromPercent(f);
        EXPECT_GE(p.X, f * 10) << f;
        EXPECT_LE(p.X, f * 10 + 0.31) << f;
        EXPECT_EQ(p.Y, 0.0f);
    }
    // f = 0 gives sample 1 of n = 100, f = 1 the end
    EXPECT_EQ(line.BezierPointFromPercent(0.0), line.BezierPointFromT(1.0 / 99.0));
    EXPECT_EQ(line.BezierPointFromPercent(1.0), line.P3);
}

TEST(BezierCurve, NormalAndAngleWithCoincidentHandlesAndCusps)
{
    const CBezierCurve ltr = Straight(PointF(0, 0), PointF(10, 0));
    const CBezierCurve rtl = Straight(PointF(10, 0), PointF(0, 0));
    struct Case { const char* name; CBezierCurve c; double t; float nx, ny; double angle; };
    const Case cases[] = {
        {"start uses P2 - P1", ltr, 0.0, 0, 1, 0},
        {"end uses P2 - P1", ltr, 1.0, 0, 1, 0},
        {"middle left to right", ltr, 0.5, 0, 1, 0},
        {"middle right to left", rtl, 0.5, 0, -1, kPi},
        {"handles on both ends use the chord",
         CBezierCurve(PointF(0, 0), PointF(0, 0), PointF(0, 0), PointF(0, 10)), 0.0, -1, 0, kPi / 2},
        {"arch start goes down", kArch, 0.0, -1, 0, kPi / 2},
        // the derivative vanishes at the cusp; the direction leaving it is (0, -1)
        {"cusp", kCusp, 0.5, 1, 0, -kPi / 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PointF n = c.c.Normal(c.t);
        EXPECT_POINT_NEAR(n, c.nx, c.ny, 1e-6);
        EXPECT_NEAR(c.c.Angle(c.t), c.angle, 1e-9);
    }
    // a curve that is a single point has no direction: no NaN
    const CBezierCurve dot(PointF(2, 2), PointF(2, 2), PointF(2, 2), PointF(2, 2));
    EXPECT_EQ(dot.Normal(0.5), PointF(0, 0));
    EXPECT_EQ(dot.Angle(0.5), 0.0);
}

TEST(BezierCurve, InterceptRunsFromTheStartAndMissesGiveNothing)
{
    // a vertical segment through the lower part of the arch (off the flattened vertices)
    std::vector<PointF> hits = kArch.Intercept(PointF(4.3f, -5), PointF(4.3f, 20));
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_NEAR(hits[0].X, 4.3, 1e-4);
    EXPECT_NEAR(hits[0].Y, 7.4, 0.25);
    EXPECT_LT(DistanceToCurve(kArch, hits[0]), 0.25);

    // a horizontal segment crosses both flanks, the one nearer P0 first
    hits = kArch.Intercept(PointF(-5, 5), PointF(15, 5));
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_LT(hits[0].X, 5);
    EXPECT_GT(hits[1].X, 5);
    for (const PointF& h : hits) {
        EXPECT_NEAR(h.Y, 5, 1e-4);
        EXPECT_LT(DistanceToCurve(kArch, h), 0.25);
    }

    EXPECT_TRUE(kArch.Intercept(PointF(-5, 9), PointF(15, 9)).empty());    // below the top
    EXPECT_TRUE(kArch.Intercept(PointF(20, 0), PointF(30, 10)).empty());   // far away
    // collinear with a straight curve: every chord is parallel and skipped
    EXPECT_TRUE(Straight(PointF(0, 0), PointF(10, 0)).Intercept(PointF(-5, 0), PointF(15, 0)).empty());
}

// ---------------------------------------------------------------- equal spacing along curves

struct Spaced {
    std::vector<PointF> points, normals;
};

Spaced Equidistant(const std::vector<CBezierCurve>& curves, double spacing, double offset,
                   bool firstInterval, bool ends)
{
    Spaced s;
    CUtilities::GetEquidistantAlongPath(curves, s.points, spacing, offset, firstInterval, &s.normals, ends);
    return s;
}

TEST(BezierEquidistant, DividesTheLengthIntoAnEvenNumberOfParts)
{
    // length 95 with spacing 10: 9 parts made even, N = 8
    const std::vector<CBezierCurve> line = {Straight(PointF(0, 0), PointF(95, 0))};
    const double part = 95.0 / 8;
    struct Case { const char* name; double offset; bool first, ends; std::vector<double> xs; };
    const Case cases[] = {
        {"inner points", 0.0, false, false, {1 * part, 2 * part, 3 * part, 4 * part, 5 * part, 6 * part, 7 * part}},
        {"with ends", 0.0, false, true, {0, 1 * part, 2 * part, 3 * part, 4 * part, 5 * part, 6 * part, 7 * part, 95}},
        {"both flags: start given twice", 0.0, true, true,
         {0, 0, 1 * part, 2 * part, 3 * part, 4 * part, 5 * part, 6 * part, 7 * part, 95}},
        {"middles of the parts", 0.5, true, false,
         {0.5 * part, 1.5 * part, 2.5 * part, 3.5 * part, 4.5 * part, 5.5 * part, 6.5 * part, 7.5 * part}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Spaced s = Equidistant(line, 10.0, c.offset, c.first, c.ends);
        ASSERT_EQ(s.points.size(), c.xs.size());
        ASSERT_EQ(s.normals.size(), c.xs.size());
        for (size_t i = 0; i < c.xs.size(); ++i) {
            EXPECT_NEAR(s.points[i].X, c.xs[i], 0.02) << i;
            EXPECT_EQ(s.points[i].Y, 0.0f);
            EXPECT_POINT_NEAR(s.normals[i], 0, 1, 1e-6);
        }
    }
}

TEST(BezierEquidistant, FollowsALineOfSeveralCurves)
{
    // an L of length 100: N = 10, so inner points every 10 units round the corner
    const std::vector<CBezierCurve> ell = {Straight(PointF(0, 0), PointF(50, 0)), Straight(PointF(50, 0), PointF(50, 50))};
    // (a spacing a little under 10 keeps N at 10 whatever the last bit of the measured length)
    const Spaced s = Equidistant(ell, 9.99, 0.0, false, false);
    ASSERT_EQ(s.points.size(), 9u);
    for (int j = 1; j <= 9; ++j) {
        const PointF p = s.points[j - 1];
        if (j < 5) {
            EXPECT_POINT_NEAR(p, 10 * j, 0, 0.03);
            EXPECT_POINT_NEAR(s.normals[j - 1], 0, 1, 1e-6);
        } else if (j > 5) {
            EXPECT_POINT_NEAR(p, 50, 10 * (j - 5), 0.03);
            EXPECT_POINT_NEAR(s.normals[j - 1], -1, 0, 1e-6);
        } else {
            EXPECT_POINT_NEAR(p, 50, 0, 0.03);
        }
    }
}

TEST(BezierEquidistant, DegenerateSpacingPlacesOnlyTheEnds)
{
    const std::vector<CBezierCurve> line = {Straight(PointF(0, 0), PointF(95, 0))};
    for (double spacing : {0.0, -10.0, std::nan(""), 1e-300, HUGE_VAL}) {
        SCOPED_TRACE(spacing);
        EXPECT_TRUE(Equidistant(line, spacing, 0.0, true, false).points.empty());
        const Spaced s = Equidistant(line, spacing, 0.0, true, true);
        ASSERT_EQ(s.points.size(), 2u);
        EXPECT_EQ(s.points[0], PointF(0, 0));
        EXPECT_EQ(s.points[1], PointF(95, 0));
    }
}

// A path reaching a damaged file's far coordinates is divided into at most 2^18 parts, spread
// over its whole length, rather than into billions; a long path of a real map keeps its spacing.
TEST(BezierEquidistant, AFarPathGetsNoMoreThanItsLimitOfParts)
{
    const std::vector<CBezierCurve> far = {Straight(PointF(0, 0), PointF(2e9f, 0))};
    const Spaced s = Equidistant(far, 1.0, 0.0, false, false);
    ASSERT_EQ(s.points.size(), (1u << 18) - 1);
    EXPECT_NEAR(s.points.front().X, 2e9 / (1 << 18), 2e9 * 1e-5);
    EXPECT_NEAR(s.points.back().X, 2e9 - 2e9 / (1 << 18), 2e9 * 1e-5);
    const std::vector<CBezierCurve> longest = {Straight(PointF(0, 0), PointF(200000, 0))};
    EXPECT_EQ(Equidistant(longest, 1.0, 0.0, false, false).points.size(), 199999u);
}

TEST(BezierEquidistant, EmptyAndZeroLengthInputGiveNoNaN)
{
    EXPECT_TRUE(Equidistant({}, 10.0, 0.0, true, true).points.empty());

    const std::vector<CBezierCurve> dot = {Straight(PointF(4, 4), PointF(4, 4))};
    const Spaced s = Equidistant(dot, 10.0, 0.0, true, true);
    ASSERT_EQ(s.points.size(), 2u);
    for (const PointF& p : s.points)
        EXPECT_EQ(p, PointF(4, 4));
    for (const PointF& n : s.normals)
        EXPECT_TRUE(Finite(n));

    // an offset past one part reads nothing beyond the sample table
    const std::vector<CBezierCurve> line = {Straight(PointF(0, 0), PointF(100, 0))};
    for (double offset : {1.0, 1.5, 7.0, std::nan("")}) {
        const Spaced o = Equidistant(line, 10.0, offset, true, false);
        for (const PointF& p : o.points) {
            EXPECT_TRUE(Finite(p));
            EXPECT_LE(p.X, 100.0f);
        }
    }
}

// ---------------------------------------------------------------- array routines

TEST(BezierArrays, SplitWritesSevenPointsAndMovesTheCloseFlag)
{
    struct Case { BYTE endType; std::vector<BYTE> expected; };
    const Case cases[] = {
        {0x03, {0x00, 0x03, 0x03, 0x03, 0x03, 0x03, 0x03}},
        {0x83, {0x00, 0x03, 0x03, 0x03, 0x03, 0x03, 0x83}},
    };
    for (const Case& c : cases) {
        PointF pts[7] = {kArch.P0, kArch.P1, kArch.P2, kArch.P3};
        BYTE types[7] = {0x00, 0x03, 0x03, c.endType, 0x55, 0x55, 0x55};
        PointF out[7];
        CUtilities::SplitBezier(pts, out, types, 0.5);
        EXPECT_EQ(std::vector<BYTE>(types, types + 7), c.expected);
        const PointF expected[7] = {PointF(0, 0), PointF(0, 5), PointF(2.5f, 7.5f), PointF(5, 7.5f),
                                    PointF(7.5f, 7.5f), PointF(10, 5), PointF(10, 0)};
        for (int i = 0; i < 7; ++i)
            EXPECT_POINT_NEAR(out[i], expected[i].X, expected[i].Y, 1e-6) << i;
    }
}

TEST(BezierArrays, SplitInPlaceMatchesSplitIntoOtherStorage)
{
    PointF in[7] = {PointF(1, 2), PointF(4, 9), PointF(8, -3), PointF(12, 5)};
    PointF separate[7];
    BYTE types[7] = {0, 3, 3, 3};
    CUtilities::SplitBezier(in, separate, types, 0.3);
    BYTE types2[7] = {0, 3, 3, 3};
    CUtilities::SplitBezier(in, in, types2, 0.3);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(in[i], separate[i]) << i;
}

TEST(BezierArrays, SplitAtANonFiniteParameterStoresNoNaN)
{
    for (double t : {std::nan(""), HUGE_VAL}) {
        PointF pts[7] = {kArch.P0, kArch.P1, kArch.P2, kArch.P3};
        BYTE types[7] = {0, 3, 3, 3};
        CUtilities::SplitBezier(pts, pts, types, t);
        for (const PointF& p : pts)
            EXPECT_TRUE(Finite(p));
        EXPECT_EQ(pts[3], kArch.P0);   // cut at the start
        EXPECT_EQ(pts[6], kArch.P3);
    }
}

TEST(BezierArrays, NewBezierInPathCutsTheSegmentAtIndex)
{
    const PointF pts[7] = {PointF(-10, 0), PointF(-5, 0), PointF(0, 0), kArch.P1, kArch.P2, kArch.P3, PointF(20, 0)};
    const BYTE types[7] = {0, 1, 1, 3, 3, 3, 1};
    CBezierCurve left, right;
    CUtilities::GetNewBezierInPath(PointF(5, 20), 2, 99, pts, types, 7, left, right);
    EXPECT_EQ(left.P0, kArch.P0);
    EXPECT_EQ(right.P3, kArch.P3);
    EXPECT_POINT_NEAR(left.P3, 5, 7.5, 0.02);
    EXPECT_EQ(left.P3, right.P0);

    // a segment that would run past the points leaves the outputs as they were
    for (int index : {-1, 4, 6, 100}) {
        CBezierCurve l, r;
        CUtilities::GetNewBezierInPath(PointF(5, 20), index, 0, pts, types, 7, l, r);
        EXPECT_EQ(l.P0, PointF(-1, -1)) << index;
        EXPECT_EQ(r.P3, PointF(-1, -1)) << index;
    }
}

TEST(BezierArrays, PointsAlongBezierAtEqualSteps)
{
    const CBezierCurve line = Straight(PointF(0, 0), PointF(40, 0));
    std::vector<PointF> pts;
    std::vector<double> angles;
    CUtilities::FindPointsAlongBezier(line, pts, &angles, 5);
    ASSERT_EQ(pts.size(), 5u);
    ASSERT_EQ(angles.size(), 5u);
    for (int i = 0; i < 5; ++i)
        EXPECT_POINT_NEAR(pts[i], 10 * i, 0, 0.01) << i;
    EXPECT_EQ(pts.front(), line.P0);
    EXPECT_EQ(pts.back(), line.P3);
    // angles are measured from +y towards +x: along +x that is pi/2; the first point gives 0.
    // (At the end of a straight curve both second-level points fall on P3: atan2(0, 0) = 0.)
    EXPECT_EQ(angles[0], 0.0);
    for (int i = 1; i < 4; ++i)
        EXPECT_NEAR(angles[i], kPi / 2, 1e-6) << i;

    pts.clear();
    angles.clear();
    CUtilities::FindPointsAlongBezier(kArch, pts, &angles, 3);
    ASSERT_EQ(pts.size(), 3u);
    EXPECT_EQ(pts[0], kArch.P0);
    EXPECT_POINT_NEAR(pts[1], 5, 7.5, 1e-4);
    EXPECT_EQ(pts[2], kArch.P3);
    EXPECT_NEAR(angles[1], kPi / 2, 1e-6);   // running along +x at the top
    EXPECT_NEAR(angles[2], kPi, 1e-6);       // arriving upwards (towards -y)

    pts.clear();
    CUtilities::FindPointsAlongBezier(kArch, pts, nullptr, 2);
    ASSERT_EQ(pts.size(), 2u);
    EXPECT_EQ(pts[0], kArch.P0);
    EXPECT_EQ(pts[1], kArch.P3);
}

TEST(BezierArrays, PointsAlongBezierWithDegenerateCountsOrLength)
{
    const CBezierCurve dot(PointF(3, 3), PointF(3, 3), PointF(3, 3), PointF(3, 3));
    struct Case { CBezierCurve c; int count; };
    const Case cases[] = {{kArch, 1}, {kArch, 0}, {kArch, -4}, {dot, 5}};
    for (const Case& c : cases) {
        std::vector<PointF> pts;
        std::vector<double> angles;
        CUtilities::FindPointsAlongBezier(c.c, pts, &angles, c.count);
        EXPECT_TRUE(pts.empty()) << c.count;
        EXPECT_TRUE(angles.empty()) << c.count;
    }
}

} // namespace
