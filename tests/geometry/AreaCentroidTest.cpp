// The centre of mass of a path's filled area, worked out from Clipper's union of its figures. The
// oracle is the slow route it replaces: the path made into a Region and its scan rectangles
// summed. Over seeded star shapes, self-crossing scribbles, overlapping figures, repeated points,
// figures sharing ends and far coordinates, under both fill modes, the two agree within the scans'
// rounding; a few exact shapes pin the holes and overlaps.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <polyclipping/clipper.hpp>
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

namespace {

// The union route as it stood before huge self-crossing paths were given another one: Clipper's
// union of every figure, its polygons' signed moments summed about the first point.
bool UnionCentroid(GraphicsPath* path, PointF& centre)
{
    constexpr double kScale = 100.0;
    GraphicsPath* flat = path->Clone();
    flat->Flatten(nullptr, 0.125f);
    const INT count = flat->GetPointCount();
    std::vector<PointF> points(size_t(std::max(count, 0)));
    if (count <= 0 || flat->GetPathPoints(points.data(), count) != Ok) {
        delete flat;
        return false;
    }
    ClipperLib::Paths figures;
    GraphicsPathIterator iterator(flat);
    INT start = 0, end = 0;
    BOOL isClosed = false;
    while (iterator.NextSubpath(&start, &end, &isClosed) > 0) {
        ClipperLib::Path figure;
        for (INT i = start; i <= end; ++i)
            figure.emplace_back(ClipperLib::cInt(std::llround(double(points[size_t(i)].X) * kScale)),
                                ClipperLib::cInt(std::llround(double(points[size_t(i)].Y) * kScale)));
        figures.push_back(figure);
    }
    const ClipperLib::PolyFillType fill =
        flat->GetFillMode() == FillModeWinding ? ClipperLib::pftNonZero : ClipperLib::pftEvenOdd;
    delete flat;
    ClipperLib::Clipper clipper;
    for (const ClipperLib::Path& figure : figures)
        if (figure.size() >= 3)
            clipper.AddPath(figure, ClipperLib::ptSubject, true);
    ClipperLib::Paths result;
    if (!clipper.Execute(ClipperLib::ctUnion, result, fill, fill) || result.empty())
        return false;
    const double ox = double(result.front().front().X), oy = double(result.front().front().Y);
    double area = 0.0, sx = 0.0, sy = 0.0;
    for (const ClipperLib::Path& polygon : result) {
        const size_t n = polygon.size();
        for (size_t i = 0; i < n; ++i) {
            const double x0 = double(polygon[i].X) - ox, y0 = double(polygon[i].Y) - oy;
            const double x1 = double(polygon[(i + 1) % n].X) - ox, y1 = double(polygon[(i + 1) % n].Y) - oy;
            const double cross = x0 * y1 - x1 * y0;
            area += cross;
            sx += (x0 + x1) * cross;
            sy += (y0 + y1) * cross;
        }
    }
    if (!(std::fabs(area) > 0.0) || !std::isfinite(area))
        return false;
    centre = PointF(REAL((sx / (3.0 * area) + ox) / kScale), REAL((sy / (3.0 * area) + oy) / kScale));
    return true;
}

// Whether the point lies in the filled area of the polygons under the fill mode, by their
// winding number about it.
bool Filled(const std::vector<std::vector<PointF>>& figures, FillMode mode, double x, double y)
{
    int winding = 0;
    for (const auto& f : figures)
        for (size_t i = 0; i < f.size(); ++i) {
            const PointF& a = f[i];
            const PointF& b = f[(i + 1) % f.size()];
            if ((a.Y <= y) == (b.Y <= y))
                continue;
            const double cross = (double(b.X) - a.X) * (y - a.Y) - (x - a.X) * (double(b.Y) - a.Y);
            winding += b.Y > a.Y ? (cross > 0 ? 1 : 0) : (cross < 0 ? -1 : 0);
        }
    return mode == FillModeWinding ? winding != 0 : (winding & 1) != 0;
}

} // namespace

TEST(AreaCentroid, GivesTheUnionsResultBitForBitWhereTheUnionIsAffordable)
{
    std::mt19937 rng(20261231);
    for (int trial = 0; trial < 90; ++trial) {
        SCOPED_TRACE(trial);
        const FillMode mode = trial % 2 ? FillModeWinding : FillModeAlternate;
        const double cx = trial % 6 == 5 ? 3.0e6 : 500, cy = trial % 6 == 5 ? -2.0e6 : 400;
        std::vector<std::vector<PointF>> figures;
        switch (trial % 5) {
        case 0:  // a simple star
            figures.push_back(Star(rng, cx, cy, 300, 3 + trial * 13 % 400));
            break;
        case 1:  // a self-crossing scribble, up to a few thousand points
            figures.push_back(Scribble(rng, cx, cy, 800, trial == 1 ? 3000 : trial == 11 ? 1500 : 4 + trial * 7));
            break;
        case 2:  // many figures, overlapping
            for (int k = 0; k < 12; ++k)
                figures.push_back(trial % 4 ? Star(rng, cx + 40 * k, cy - 25 * k, 120, 5 + k * 3)
                                            : Scribble(rng, cx + 40 * k, cy, 200, 6 + k));
            break;
        case 3: {  // repeated points and collinear runs
            std::vector<PointF> star = Star(rng, cx, cy, 250, 20 + trial);
            std::vector<PointF> f;
            for (size_t i = 0; i < star.size(); ++i) {
                const PointF a = star[i], b = star[(i + 1) % star.size()];
                f.push_back(a);
                if (i % 3 == 0)
                    f.insert(f.end(), 2, a);
                if (i % 2 == 0)
                    for (int s = 1; s < 4; ++s)
                        f.emplace_back(a.X + (b.X - a.X) * s / 4, a.Y + (b.Y - a.Y) * s / 4);
            }
            figures.push_back(f);
            break;
        }
        default:  // no area: a fold on a line, a single repeated point, beside a scribble
            figures.push_back({{REAL(cx), REAL(cy)}, {REAL(cx + 90), REAL(cy + 45)}, {REAL(cx + 30), REAL(cy + 15)}});
            figures.push_back({{REAL(cx), REAL(cy)}, {REAL(cx), REAL(cy)}, {REAL(cx), REAL(cy)}});
            if (trial % 3)
                figures.push_back(Scribble(rng, cx, cy, 300, 5 + trial % 17));
            break;
        }
        GraphicsPath path(mode);
        for (const auto& figure : figures)
            AddPolygon(path, figure);
        PointF expected(-7, -7), actual(-7, -7);
        const bool old = UnionCentroid(&path, expected);
        ASSERT_EQ(old, FilledAreaCentroid(&path, 0.125, actual));
        EXPECT_EQ(expected.X, actual.X);
        EXPECT_EQ(expected.Y, actual.Y);
    }
    // a long coastline, wavy and jittered so that it crosses itself here and there
    std::normal_distribution<double> jitter(0.0, 0.4);
    std::vector<PointF> coast;
    for (int i = 0; i < 30000; ++i) {
        const double t = 6.283185307179586 * i / 30000;
        const double r = 900 + 80 * std::sin(23 * t) + 25 * std::sin(301 * t) + 6 * std::sin(2999 * t) + jitter(rng);
        coast.emplace_back(REAL(1000 + r * std::cos(t)), REAL(1000 + r * std::sin(t)));
    }
    for (const FillMode mode : {FillModeWinding, FillModeAlternate}) {
        GraphicsPath path(mode);
        AddPolygon(path, coast);
        PointF expected(-7, -7), actual(-7, -7);
        ASSERT_TRUE(UnionCentroid(&path, expected));
        ASSERT_TRUE(FilledAreaCentroid(&path, 0.125, actual));
        EXPECT_EQ(expected.X, actual.X);
        EXPECT_EQ(expected.Y, actual.Y);
    }
}

// A scribble of forty thousand random points in a right triangle crosses itself some hundred
// million times; its centre still comes, near the triangle's and where sampling the fill rule puts it.
TEST(AreaCentroid, AHugeSelfCrossingPathEndsWithTheCentreOfItsFill)
{
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    std::vector<PointF> points;
    while (points.size() < 40000) {
        const double x = u(rng), y = u(rng);
        if (x + y <= 1.0)
            points.emplace_back(REAL(200 + 900 * x), REAL(100 + 900 * y));
    }
    for (const FillMode mode : {FillModeWinding, FillModeAlternate}) {
        SCOPED_TRACE(int(mode));
        GraphicsPath path(mode);
        AddPolygon(path, points);
        PointF centre;
        ASSERT_TRUE(FilledAreaCentroid(&path, 0.125, centre));
        // the fill rule sampled on an 80 x 80 grid over the triangle's bounds
        double n = 0, sx = 0, sy = 0;
        for (int i = 0; i < 80; ++i)
            for (int j = 0; j < 80; ++j) {
                const double x = 200 + 900 * (i + 0.5) / 80, y = 100 + 900 * (j + 0.5) / 80;
                if (Filled({points}, mode, x, y)) {
                    n += 1;
                    sx += x;
                    sy += y;
                }
            }
        ASSERT_GT(n, 400);
        EXPECT_NEAR(centre.X, sx / n, 25.0);
        EXPECT_NEAR(centre.Y, sy / n, 25.0);
        if (mode == FillModeWinding) {
            EXPECT_NEAR(centre.X, 200 + 300, 25.0);
            EXPECT_NEAR(centre.Y, 100 + 300, 25.0);
        }
    }
}
