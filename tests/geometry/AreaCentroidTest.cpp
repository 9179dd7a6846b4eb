// The centre of mass of a path's filled area, worked out from Clipper's union of its figures. The
// oracle is the slow route it replaces: the path made into a Region and its scan rectangles
// summed. Over seeded star shapes, self-crossing scribbles, overlapping figures, repeated points,
// figures sharing ends and far coordinates, under both fill modes, the two agree within the scans'
// rounding; a few exact shapes pin the holes and overlaps.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "geometry/AreaCentroid.h"

using namespace Gdiplus;

namespace {

// The old route: the area-weighted centre of the region's scan rectangles.
bool ScanCentroid(GraphicsPath* path, PointF& centre)
{
    Region region(path);
    const UINT count = region.GetRegionScansCount(nullptr);
    if (count == 0)
        return false;
    std::vector<RectF> scans(count);
    INT written = INT(count);
    region.GetRegionScans(nullptr, scans.data(), &written);
    double area = 0, sx = 0, sy = 0;
    for (INT i = 0; i < written; ++i) {
        const RectF& r = scans[size_t(i)];
        const double a = double(r.Width) * r.Height;
        area += a;
        sx += a * (r.X + r.Width / 2.0);
        sy += a * (r.Y + r.Height / 2.0);
    }
    if (area <= 0)
        return false;
    centre = PointF(REAL(sx / area), REAL(sy / area));
    return true;
}

void AddPolygon(GraphicsPath& path, const std::vector<PointF>& points)
{
    path.StartFigure();
    path.AddLines(points.data(), INT(points.size()));
    path.CloseFigure();
}

std::vector<PointF> Star(std::mt19937& rng, double cx, double cy, double radius, int n)
{
    std::uniform_real_distribution<double> r(0.3 * radius, radius);
    std::vector<PointF> points;
    for (int k = 0; k < n; ++k) {
        const double a = 6.283185307179586 * k / n;
        const double d = r(rng);
        points.emplace_back(REAL(cx + d * std::cos(a)), REAL(cy + d * std::sin(a)));
    }
    return points;
}

std::vector<PointF> Scribble(std::mt19937& rng, double cx, double cy, double side, int n)
{
    std::uniform_real_distribution<double> u(-side / 2, side / 2);
    std::vector<PointF> points;
    for (int k = 0; k < n; ++k)
        points.emplace_back(REAL(cx + u(rng)), REAL(cy + u(rng)));
    return points;
}

} // namespace

TEST(AreaCentroid, ExactShapesCountHolesAndOverlapsByTheFillMode)
{
    struct Case {
        const char* name;
        FillMode mode;
        std::vector<std::vector<PointF>> figures;
        double x, y;
    };
    const std::vector<Case> cases{
        {"square", FillModeAlternate, {{{0, 0}, {10, 0}, {10, 10}, {0, 10}}}, 5, 5},
        // a 20 square with the 10 square at its left half's middle cut out: area 300
        {"square with a hole",
         FillModeAlternate,
         {{{0, 0}, {20, 0}, {20, 20}, {0, 20}}, {{0, 5}, {10, 5}, {10, 15}, {0, 15}}},
         (400 * 10.0 - 100 * 5.0) / 300,
         10},
        // the same inner square under non-zero, both running the same way: no hole
        {"nested, non-zero",
         FillModeWinding,
         {{{0, 0}, {20, 0}, {20, 20}, {0, 20}}, {{0, 5}, {10, 5}, {10, 15}, {0, 15}}},
         10,
         10},
        // two squares overlapping by half: the union counted once
        {"overlap",
         FillModeWinding,
         {{{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {{5, 0}, {15, 0}, {15, 10}, {5, 10}}},
         7.5,
         5},
        // repeated points and a figure sharing the first one's corner
        {"repeats and a shared corner",
         FillModeAlternate,
         {{{0, 0}, {0, 0}, {10, 0}, {10, 10}, {10, 10}, {0, 10}}, {{10, 10}, {20, 10}, {20, 20}, {10, 20}}},
         10,
         10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GraphicsPath path(c.mode);
        for (const auto& figure : c.figures)
            AddPolygon(path, figure);
        PointF centre;
        ASSERT_TRUE(FilledAreaCentroid(&path, 0.125, centre));
        EXPECT_NEAR(centre.X, c.x, 1e-3);
        EXPECT_NEAR(centre.Y, c.y, 1e-3);
    }
}

TEST(AreaCentroid, NoAreaIsRefused)
{
    GraphicsPath line, point, empty, collinear;
    line.AddLine(0.0f, 0.0f, 100.0f, 50.0f);
    point.AddLine(5.0f, 5.0f, 5.0f, 5.0f);
    AddPolygon(collinear, {{0, 0}, {10, 10}, {20, 20}, {10, 10}});
    PointF centre;
    for (GraphicsPath* path : {&line, &point, &empty, &collinear})
        EXPECT_FALSE(FilledAreaCentroid(path, 0.125, centre));
}

TEST(AreaCentroid, AgreesWithTheRegionScansOverSeededShapes)
{
    std::mt19937 rng(20261218);
    for (int trial = 0; trial < 120; ++trial) {
        SCOPED_TRACE(trial);
        const FillMode mode = trial % 2 ? FillModeWinding : FillModeAlternate;
        // far coordinates every fourth trial: a few million px out, where floats still hold
        // quarters of a pixel
        const double cx = trial % 4 == 3 ? 3.0e6 : 500, cy = trial % 4 == 3 ? -2.0e6 : 400;
        GraphicsPath path(mode);
        std::vector<PointF> first = trial % 3 == 0 ? Scribble(rng, cx, cy, 600, 5 + trial % 40)
                                                   : Star(rng, cx, cy, 300, 3 + trial * 7 % 200);
        if (trial % 5 == 0)  // repeated points
            first.insert(first.begin() + 1, 3, first[1]);
        AddPolygon(path, first);
        if (trial % 2 == 0) {
            // a second figure starting at the first one's start point, overlapping it
            std::vector<PointF> second = Star(rng, cx + 150, cy - 100, 200, 5 + trial % 30);
            second.front() = first.front();
            AddPolygon(path, second);
        }
        PointF expected, actual;
        const bool old = ScanCentroid(&path, expected);
        const bool now = FilledAreaCentroid(&path, 0.125, actual);
        ASSERT_EQ(old, now);
        if (!old)
            continue;
        const double tolerance = trial % 4 == 3 ? 1.0 : 0.25;
        EXPECT_NEAR(actual.X, expected.X, tolerance);
        EXPECT_NEAR(actual.Y, expected.Y, tolerance);
    }
}
