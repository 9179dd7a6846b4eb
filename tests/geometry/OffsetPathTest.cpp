// The outline of a variable-width band along a centre line: sides, widths, caps and end lines.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <random>
#include <vector>
#include "geometry/BezierCurve.h"
#include "geometry/LineF.h"
#include "geometry/Utilities.h"
#include "geometry/tasks/OffsetPathTask.h"

using namespace Gdiplus;

namespace {

constexpr double kPi = std::numbers::pi;
using Cap = CUtilities::OffsetPathCap;

std::vector<PointF> Points(const GraphicsPath& path)
{
    std::vector<PointF> points(static_cast<size_t>(path.GetPointCount()));
    if (!points.empty())
        path.GetPathPoints(points.data(), INT(points.size()));
    return points;
}

std::vector<BYTE> Types(const GraphicsPath& path)
{
    std::vector<BYTE> types(static_cast<size_t>(path.GetPointCount()));
    if (!types.empty())
        path.GetPathTypes(types.data(), INT(types.size()));
    return types;
}

std::vector<PointF> Flattened(const GraphicsPath& path)
{
    std::unique_ptr<GraphicsPath> copy(path.Clone());
    copy->Flatten(nullptr, 0.01f);
    return Points(*copy);
}

double Area(const std::vector<PointF>& polygon)
{
    double twice = 0.0;
    for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++)
        twice += double(polygon[j].X) * polygon[i].Y - double(polygon[i].X) * polygon[j].Y;
    return std::fabs(twice) / 2.0;
}

bool Inside(const std::vector<PointF>& polygon, const PointF& p)
{
    bool inside = false;
    for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const PointF& a = polygon[i];
        const PointF& b = polygon[j];
        if ((a.Y > p.Y) != (b.Y > p.Y) && p.X < double(b.X - a.X) * (p.Y - a.Y) / double(b.Y - a.Y) + a.X)
            inside = !inside;
    }
    return inside;
}

bool AllFinite(const std::vector<PointF>& points)
{
    for (const PointF& p : points)
        if (!std::isfinite(p.X) || !std::isfinite(p.Y))
            return false;
    return true;
}

bool HasPoint(const std::vector<PointF>& points, double x, double y, double tolerance = 1e-3)
{
    for (const PointF& p : points)
        if (std::fabs(p.X - x) <= tolerance && std::fabs(p.Y - y) <= tolerance)
            return true;
    return false;
}

::testing::AssertionResult SameLine(const LineF& line, const PointF& a, const PointF& b)
{
    if (line.P1 == a && line.P2 == b)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << line.P1.X << ", " << line.P1.Y << ") - (" << line.P2.X << ", "
                                         << line.P2.Y << ")";
}

void Line(GraphicsPath& path, float x1, float y1, float x2, float y2)
{
    path.AddLine(x1, y1, x2, y2);
}

// One closed figure.
void ExpectOneClosedFigure(const GraphicsPath& path)
{
    const std::vector<BYTE> types = Types(path);
    ASSERT_FALSE(types.empty());
    EXPECT_EQ(types.front() & PathPointTypePathTypeMask, PathPointTypeStart);
    EXPECT_TRUE(types.back() & PathPointTypeCloseSubpath);
    for (size_t i = 1; i < types.size(); ++i)
        EXPECT_NE(types[i] & PathPointTypePathTypeMask, PathPointTypeStart) << i;
}

TEST(OffsetPath, StraightBandWithEachCap)
{
    // centre line (0, 0) - (100, 0), width 10: the sides lie at y = -5 and y = 5
    struct Case { int startCap, endCap; double extension, area, left, right; };
    const Case cases[] = {
        {2, 2, 0, 1000, 0, 100},
        // half circles of radius 5 bulge beyond both ends
        {0, 0, 0, 1000 + 25 * kPi, -5, 105},
        // end: both sides carried on by width + extension; start: the side at y = 5 by twice the
        // extension, the side at y = -5 by the end width plus the extension (a slanted cap)
        {1, 1, 3, 1000 + 13 * 10 + (6 + 13) / 2.0 * 10, -13, 113},
        // no cap: the outline runs straight across
        {7, -1, 0, 1000, 0, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "caps " << c.startCap << " " << c.endCap);
        GraphicsPath path;
        Line(path, 0, 0, 100, 0);
        CUtilities::OffsetPath(&path, 10, 10, Cap(c.startCap), Cap(c.endCap), c.extension);
        ExpectOneClosedFigure(path);
        const std::vector<PointF> outline = Flattened(path);
        ASSERT_TRUE(AllFinite(outline));
        EXPECT_NEAR(Area(outline), c.area, 0.5);
        RectF bounds;
        path.GetBounds(&bounds);
        EXPECT_NEAR(bounds.X, c.left, 0.01);
        EXPECT_NEAR(bounds.GetRight(), c.right, 0.01);
        EXPECT_NEAR(bounds.Y, -5, 0.01);
        EXPECT_NEAR(bounds.GetBottom(), 5, 0.01);
        // the sides are offset by exactly half the width all along
        for (const PointF& p : outline) {
            if (p.X > 0.5 && p.X < 99.5) {
                EXPECT_NEAR(std::fabs(p.Y), 5.0, 1e-4) << p.X;
            }
        }
    }
    GraphicsPath slanted;
    Line(slanted, 0, 0, 100, 0);
    CUtilities::OffsetPath(&slanted, 10, 10, Cap(1), Cap(1), 3);
    const std::vector<PointF> points = Points(slanted);
    EXPECT_TRUE(HasPoint(points, -6, 5));
    EXPECT_TRUE(HasPoint(points, -13, -5));
    EXPECT_TRUE(HasPoint(points, 113, 5));
    EXPECT_TRUE(HasPoint(points, 113, -5));
}

TEST(OffsetPath, WidthIsInterpolatedAlongTheCentreLine)
{
    GraphicsPath path;
    Line(path, 0, 0, 100, 0);
    CUtilities::OffsetPath(&path, 10, 20, Cap(2), Cap(2), 0);
    // 101 samples about one unit apart (sample i near x = i); the half width at sample i is
    // 5 + (i + 1) * 5 / 101, and the cardinal splines pass through every side point
    const std::vector<PointF> points = Points(path);
    int above = 0, below = 0;
    for (const PointF& p : points) {
        if (p.X < 0.5 || p.X > 99.5)
            continue;
        EXPECT_NEAR(std::fabs(p.Y), 5.0 + (p.X + 1) * 5.0 / 101.0, 0.01) << p.X << ", " << p.Y;
        (p.Y > 0 ? above : below) += 1;
    }
    EXPECT_GT(above, 98);
    EXPECT_GT(below, 98);
    EXPECT_TRUE(HasPoint(points, 100, 10));   // exactly half the end width at the end
    EXPECT_TRUE(HasPoint(points, 100, -10));
    EXPECT_TRUE(HasPoint(points, 0, 5 + 5 / 101.0));
    // a trapezoid from width 10 + 10 / 101 to width 20
    EXPECT_NEAR(Area(Flattened(path)), 100 * (10 + 10 / 101.0 + 20) / 2, 0.5);
}

TEST(OffsetPath, CurvedRunKeepsHalfTheWidthFromTheCentreLine)
{
    // a quarter circle of radius 100 about the origin
    const float k = float(100 * 0.5522847498307935);
    GraphicsPath path;
    path.AddBezier(PointF(100, 0), PointF(100, k), PointF(k, 100), PointF(0, 100));
    CUtilities::OffsetPath(&path, 10, 10, Cap(2), Cap(2), 0);
    ExpectOneClosedFigure(path);
    const std::vector<PointF> outline = Flattened(path);
    ASSERT_TRUE(AllFinite(outline));
    int inner = 0, outer = 0;
    for (const PointF& p : outline) {
        const double r = std::hypot(p.X, p.Y);
        if (std::fabs(r - 95) < 0.1)
            ++inner;
        else if (std::fabs(r - 105) < 0.1)
            ++outer;
        else
            ADD_FAILURE() << "(" << p.X << ", " << p.Y << ") lies " << r << " from the centre";
    }
    EXPECT_GT(inner, 20);
    EXPECT_GT(outer, 20);
    // the band covers its centre line and not what lies beyond its sides
    for (double a = 0.02; a < kPi / 2; a += 0.1) {
        EXPECT_TRUE(Inside(outline, PointF(float(100 * std::cos(a)), float(100 * std::sin(a))))) << a;
        EXPECT_FALSE(Inside(outline, PointF(float(93 * std::cos(a)), float(93 * std::sin(a))))) << a;
        EXPECT_FALSE(Inside(outline, PointF(float(107 * std::cos(a)), float(107 * std::sin(a))))) << a;
    }
    // area of a quarter ring
    EXPECT_NEAR(Area(outline), kPi / 4 * (105 * 105 - 95 * 95), 3.0);
}

TEST(OffsetPath, EndLinesCrossTheBandSixUnitsBeyondEachSide)
{
    GraphicsPath path;
    Line(path, 0, 0, 100, 0);
    std::vector<LineF> lines = {LineF(PointF(1, 2), PointF(3, 4))};
    CUtilities::OffsetPath(&path, 10, 20, Cap(0), Cap(0), 0, &lines);
    ASSERT_EQ(lines.size(), 3u);   // appended
    // the normal of a line running along +x is (0, 1)
    EXPECT_TRUE(SameLine(lines[1], PointF(0, -11), PointF(0, 11)));
    EXPECT_TRUE(SameLine(lines[2], PointF(100, -16), PointF(100, 16)));
}

TEST(OffsetPath, NothingToOffsetLeavesEverythingUnchanged)
{
    std::vector<LineF> lines = {LineF(PointF(1, 2), PointF(3, 4))};
    GraphicsPath empty;
    CUtilities::OffsetPath(&empty, 10, 10, Cap(0), Cap(0), 0, &lines);
    EXPECT_EQ(empty.GetPointCount(), 0);

    GraphicsPath dot;   // a segment of no length yields no samples
    Line(dot, 5, 5, 5, 5);
    const std::vector<PointF> before = Points(dot);
    CUtilities::OffsetPath(&dot, 10, 10, Cap(0), Cap(0), 0, &lines);
    EXPECT_EQ(Points(dot), before);

    // widths or an extension that are not numbers
    const double nan = std::nan("");
    const double bad[][3] = {{nan, 10, 0}, {10, HUGE_VAL, 0}, {10, 10, nan}};
    for (const auto& b : bad) {
        GraphicsPath path;
        Line(path, 0, 0, 100, 0);
        CUtilities::OffsetPath(&path, b[0], b[1], Cap(1), Cap(1), b[2], &lines);
        EXPECT_EQ(path.GetPointCount(), 2);
    }
    EXPECT_EQ(lines.size(), 1u);
    CUtilities::OffsetPath(nullptr, 10, 10, Cap(0), Cap(0), 0, &lines);
    EXPECT_EQ(lines.size(), 1u);
}

TEST(OffsetPath, BandNarrowingToNothing)
{
    // end width 0: both sides meet at the end point, so the end cap takes its direction from the
    // centre line
    GraphicsPath path;
    Line(path, 0, 0, 100, 0);
    CUtilities::OffsetPath(&path, 10, 0, Cap(1), Cap(1), 4);
    const std::vector<PointF> points = Points(path);
    ASSERT_TRUE(AllFinite(points));
    EXPECT_TRUE(HasPoint(points, 104, 0));   // carried on by 0 + 4 along the direction of travel

    GraphicsPath round;
    Line(round, 0, 0, 100, 0);
    CUtilities::OffsetPath(&round, 10, 0, Cap(0), Cap(0), 0);
    const std::vector<PointF> outline = Flattened(round);
    ASSERT_TRUE(AllFinite(outline));
    // a triangle of base 10 - 10 / 101 and, at the start, a cap of about a half circle of
    // radius 5
    const double triangle = 100 * (10 - 10 / 101.0) / 2;
    EXPECT_GT(Area(outline), triangle + 12.5 * kPi - 2);
    EXPECT_LT(Area(outline), triangle + 12.5 * kPi);
    RectF bounds;
    round.GetBounds(&bounds);
    EXPECT_NEAR(bounds.GetRight(), 100, 0.01);
    EXPECT_NEAR(bounds.X, -5, 0.01);
}

TEST(OffsetPath, MissingNormalsAreTakenFromTheNeighbours)
{
    // the first curve is a single point: its normal is (0, 0)
    GraphicsPath path;
    path.AddBezier(PointF(0, 0), PointF(0, 0), PointF(0, 0), PointF(0, 0));
    path.AddLine(PointF(0, 0), PointF(100, 0));
    std::vector<LineF> lines;
    CUtilities::OffsetPath(&path, 10, 10, Cap(2), Cap(2), 0, &lines);
    const std::vector<PointF> points = Points(path);
    ASSERT_TRUE(AllFinite(points));
    EXPECT_TRUE(HasPoint(points, 0, 5));
    EXPECT_TRUE(HasPoint(points, 0, -5));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(SameLine(lines[0], PointF(0, -11), PointF(0, 11)));
    EXPECT_NEAR(Area(Flattened(path)), 1000, 0.5);
}

TEST(OffsetPath, CuspKeepsTheOutlineAroundTheCentreLine)
{
    // the derivative of this curve vanishes at t = 0.5, where it turns back on itself
    const CBezierCurve curve(PointF(0, 0), PointF(10, 10), PointF(0, 10), PointF(10, 0));
    GraphicsPath path;
    path.AddBezier(curve.P0, curve.P1, curve.P2, curve.P3);
    CUtilities::OffsetPath(&path, 4, 4, Cap(0), Cap(0), 0);
    ExpectOneClosedFigure(path);
    const std::vector<PointF> outline = Flattened(path);
    ASSERT_TRUE(AllFinite(outline));
    std::vector<PointF> centre;
    for (int i = 0; i <= 2000; ++i)
        centre.push_back(curve.BezierPointFromT(i / 2000.0));
    for (const PointF& p : outline) {
        double nearest = 1e9;
        for (const PointF& c : centre)
            nearest = std::fmin(nearest, std::hypot(p.X - c.X, p.Y - c.Y));
        EXPECT_LT(nearest, 2.3) << p.X << ", " << p.Y;
    }
}

} // namespace

// Short bands have their two sides computed on the calling thread, long ones on two threads:
// either way the outline and the end lines are the same, point for point and byte for byte.
TEST(OffsetPath, SidesComputedHereOrOnTwoThreadsGiveTheSameOutline)
{
    struct Band {
        const char* name;
        std::vector<PointF> line;
        double start, end;
    };
    std::vector<Band> bands = {
        {"one segment", {{0, 0}, {100, 0}}, 10, 10},
        {"repeated points", {{5, 5}, {5, 5}, {40, 5}, {40, 5}, {40, 30}}, 4, 8},
        {"a point and back", {{0, 0}, {50, 20}, {0, 0}}, 6, 2},
        {"narrowing to nothing", {{0, 0}, {60, 40}, {120, 0}}, 12, 0},
        {"huge coordinates", {{1.0e7f, -1.0e7f}, {1.0e7f + 300, -1.0e7f + 40}, {1.0e7f + 500, -1.0e7f - 90}}, 5, 9},
        {"long course", {}, 3, 14},
    };
    std::mt19937 random(31);
    const auto any = [&](float range) { return std::uniform_real_distribution<float>(-range, range)(random); };
    PointF at(0, 0);
    for (int i = 0; i < 400; ++i) {   // past the samples from which two threads are used
        at = PointF(at.X + 20 + any(15), at.Y + any(25));
        bands.back().line.push_back(at);
    }
    for (int seed = 0; seed < 12; ++seed) {
        Band band{"seeded", {}, 1 + any(1) + 1, 2 + std::fabs(any(20))};
        PointF p(any(2000), any(2000));
        for (int i = 0, n = 2 + int(random() % 40); i < n; ++i) {
            band.line.push_back(p);
            p = PointF(p.X + any(60), p.Y + any(60));
        }
        bands.push_back(band);
    }
    struct Result {
        std::vector<PointF> points;
        std::vector<BYTE> types;
        std::vector<LineF> lines;
    };
    const auto offset = [](const Band& band, int cap, size_t threadedFrom) {
        offsetpath::SetThreadedFromSamples(threadedFrom);
        GraphicsPath path;
        path.AddLines(band.line.data(), INT(band.line.size()));
        Result r;
        CUtilities::OffsetPath(&path, band.start, band.end, Cap(cap), Cap(2 - cap), 2.5, &r.lines);
        r.points = Points(path);
        r.types = Types(path);
        return r;
    };
    const auto bytes = [](const auto& v) {
        const auto* p = reinterpret_cast<const unsigned char*>(v.data());
        return std::vector<unsigned char>(p, p + v.size() * sizeof(v[0]));
    };
    for (const Band& band : bands) {
        SCOPED_TRACE(band.name);
        for (int cap = 0; cap < 3; ++cap) {
            const Result here = offset(band, cap, ~size_t(0));
            const Result threads = offset(band, cap, 0);
            const Result chosen = offset(band, cap, offsetpath::kThreadedFromSamples);
            EXPECT_FALSE(here.points.empty());
            for (const Result* other : {&threads, &chosen}) {
                EXPECT_EQ(bytes(other->points), bytes(here.points));
                EXPECT_EQ(other->types, here.types);
                EXPECT_EQ(bytes(other->lines), bytes(here.lines));
            }
        }
    }
    offsetpath::SetThreadedFromSamples(offsetpath::kThreadedFromSamples);
}
