#include <gtest/gtest.h>
#include "ClipperCycles.h"
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>
#include "gdiplus/GdiplusFlat.h"
#include "gdiplus/RegionGeometry.h"

using Gdiplus::RegionGeometry;

namespace {

// A path made through the library (so ellipses arrive as Bezier curves) turned into geometry.
template <typename Build>
RegionGeometry PathGeometry(FillMode mode, Build build)
{
    GpPath* path = nullptr;
    GdipCreatePath(mode, &path);
    build(path);
    INT count = 0;
    GdipGetPointCount(path, &count);
    std::vector<PointF> pts(count);
    std::vector<BYTE> types(count);
    GdipGetPathPoints(path, pts.data(), count);
    GdipGetPathTypes(path, types.data(), count);
    GdipDeletePath(path);
    return RegionGeometry::FromPath(pts.data(), types.data(), count, mode);
}

RegionGeometry Disc(double cx, double cy, double r)
{
    return PathGeometry(FillModeAlternate, [&](GpPath* p) {
        GdipAddPathEllipse(p, REAL(cx - r), REAL(cy - r), REAL(2 * r), REAL(2 * r));
    });
}

double ScansArea(const std::vector<Rect>& scans)
{
    double a = 0;
    for (const Rect& r : scans)
        a += double(r.Width) * r.Height;
    return a;
}

RegionGeometry Combined(RegionGeometry a, const RegionGeometry& b, CombineMode mode)
{
    a.Combine(b, mode);
    return a;
}

} // namespace

TEST(RegionGeometry, EveryCombineModeOnTwoRectangles)
{
    const RegionGeometry a = RegionGeometry::FromRect(RectF(0, 0, 20, 20));
    const RegionGeometry b = RegionGeometry::FromRect(RectF(10, 10, 20, 20));
    struct Case {
        CombineMode mode;
        double area;
        bool inAOnly, inBoth, inBOnly;
    } cases[] = {
        { CombineModeReplace, 400, false, true, true },
        { CombineModeIntersect, 100, false, true, false },
        { CombineModeUnion, 700, true, true, true },
        { CombineModeXor, 600, true, false, true },
        { CombineModeExclude, 300, true, false, false },
        { CombineModeComplement, 300, false, false, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        RegionGeometry r = Combined(a, b, c.mode);
        EXPECT_NEAR(c.area, r.GetArea(), 1e-6);
        EXPECT_DOUBLE_EQ(c.area, ScansArea(r.GetScans()));
        EXPECT_EQ(c.inAOnly, r.IsVisible(5, 5));
        EXPECT_EQ(c.inBoth, r.IsVisible(15, 15));
        EXPECT_EQ(c.inBOnly, r.IsVisible(25, 25));
        EXPECT_FALSE(r.IsVisible(35, 35));
    }
}

TEST(RegionGeometry, InfiniteAndEmptyOperands)
{
    const RegionGeometry inf = RegionGeometry::Infinite();
    const RegionGeometry empty = RegionGeometry::Empty();
    const RegionGeometry a = RegionGeometry::FromRect(RectF(0, 0, 10, 10));
    enum Expect { IsEmpty, IsInfinite, IsA, IsInfMinusA };
    struct Case {
        const RegionGeometry* left;
        const RegionGeometry* right;
        CombineMode mode;
        Expect expect;
    } cases[] = {
        { &inf, &a, CombineModeIntersect, IsA }, { &a, &inf, CombineModeIntersect, IsA },
        { &empty, &a, CombineModeIntersect, IsEmpty }, { &a, &empty, CombineModeIntersect, IsEmpty },
        { &inf, &a, CombineModeUnion, IsInfinite }, { &a, &inf, CombineModeUnion, IsInfinite },
        { &empty, &a, CombineModeUnion, IsA }, { &a, &empty, CombineModeUnion, IsA },
        { &inf, &a, CombineModeXor, IsInfMinusA }, { &a, &inf, CombineModeXor, IsInfMinusA },
        { &inf, &inf, CombineModeXor, IsEmpty }, { &a, &empty, CombineModeXor, IsA },
        { &inf, &a, CombineModeExclude, IsInfMinusA }, { &a, &inf, CombineModeExclude, IsEmpty },
        { &empty, &a, CombineModeExclude, IsEmpty }, { &a, &empty, CombineModeExclude, IsA },
        { &a, &inf, CombineModeComplement, IsInfMinusA }, { &inf, &a, CombineModeComplement, IsEmpty },
        { &empty, &a, CombineModeComplement, IsA }, { &a, &empty, CombineModeComplement, IsEmpty },
        { &a, &inf, CombineModeReplace, IsInfinite }, { &inf, &empty, CombineModeReplace, IsEmpty },
    };
    int i = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(i++);
        RegionGeometry r = Combined(*c.left, *c.right, c.mode);
        switch (c.expect) {
        case IsEmpty:
            EXPECT_TRUE(r.IsEmpty());
            EXPECT_TRUE(r.GetScans().empty());
            break;
        case IsInfinite:
            EXPECT_TRUE(r.IsInfinite());
            break;
        case IsA:
            EXPECT_TRUE(r.Equals(a));
            break;
        case IsInfMinusA:
            EXPECT_FALSE(r.IsInfinite());
            EXPECT_FALSE(r.IsVisible(5, 5));
            EXPECT_TRUE(r.IsVisible(-5, 5));
            EXPECT_TRUE(r.IsVisible(1e6f, -1e6f));
            break;
        }
    }
    EXPECT_TRUE(inf.IsVisible(1e7f, 1e7f));
    EXPECT_FALSE(empty.IsVisible(0, 0));
    RectF b = inf.GetBounds();
    EXPECT_FLOAT_EQ(-4194304.f, b.X);
    EXPECT_FLOAT_EQ(8388608.f, b.Width);
    b = empty.GetBounds();
    EXPECT_TRUE(b.X == 0 && b.Y == 0 && b.Width == 0 && b.Height == 0);
    EXPECT_TRUE(RegionGeometry::FromRect(RectF(5, 5, 0, 10)).IsEmpty());
    EXPECT_TRUE(RegionGeometry::FromRect(RectF(5, 5, -3, 10)).IsEmpty());
}

// Everything outside a square, as scans: a band above, the band beside it in two spans, a band
// below, all within the infinite bounds; found without walking millions of rows one by one.
TEST(RegionGeometry, ScansOfInfiniteMinusSquare)
{
    RegionGeometry r = Combined(RegionGeometry::Infinite(), RegionGeometry::FromRect(RectF(0, 0, 10, 10)),
                                CombineModeExclude);
    std::vector<Rect> scans = r.GetScans();
    ASSERT_EQ(4u, scans.size());
    EXPECT_TRUE(scans[0].Equals(Rect(-4194304, -4194304, 8388608, 4194304)));
    EXPECT_TRUE(scans[1].Equals(Rect(-4194304, 0, 4194304, 10)));
    EXPECT_TRUE(scans[2].Equals(Rect(10, 0, 4194294, 10)));
    EXPECT_TRUE(scans[3].Equals(Rect(-4194304, 10, 8388608, 4194294)));
    EXPECT_DOUBLE_EQ(8388608.0 * 8388608.0 - 100, ScansArea(scans));
}

// Pixels belong to the region by their centres; rows of identical spans merge into one band.
TEST(RegionGeometry, ScansFollowPixelCentres)
{
    std::vector<Rect> s = RegionGeometry::FromRect(RectF(10.5f, 20.25f, 10, 10)).GetScans();
    ASSERT_EQ(1u, s.size());
    EXPECT_TRUE(s[0].Equals(Rect(10, 20, 10, 10)));
    // An L: two bands.
    RegionGeometry l = Combined(RegionGeometry::FromRect(RectF(0, 0, 10, 10)),
                                RegionGeometry::FromRect(RectF(0, 10, 20, 10)), CombineModeUnion);
    s = l.GetScans();
    ASSERT_EQ(2u, s.size());
    EXPECT_TRUE(s[0].Equals(Rect(0, 0, 10, 10)));
    EXPECT_TRUE(s[1].Equals(Rect(0, 10, 20, 10)));
    // A triangle: one scan per row. Row y samples at y + 0.5 where the slanted edge is at
    // x = 7.5 - y; the pixel whose centre lies on it is outside.
    PointF tri[] = { PointF(0, 0), PointF(8, 0), PointF(0, 8) };
    BYTE types[] = { 0, 1, 1 | 0x80 };
    s = RegionGeometry::FromPath(tri, types, 3, FillModeAlternate).GetScans();
    ASSERT_EQ(7u, s.size());
    for (int row = 0; row < 7; ++row)
        EXPECT_TRUE(s[row].Equals(Rect(0, row, 7 - row, 1))) << row;
}

TEST(RegionGeometry, PointVisibilityIsHalfOpen)
{
    RegionGeometry r = RegionGeometry::FromRect(RectF(10, 10, 10, 10));
    EXPECT_TRUE(r.IsVisible(10, 10));
    EXPECT_TRUE(r.IsVisible(19.99f, 19.99f));
    EXPECT_FALSE(r.IsVisible(20, 15));
    EXPECT_FALSE(r.IsVisible(15, 20));
    EXPECT_FALSE(r.IsVisible(9.99f, 15));
    EXPECT_TRUE(r.IsVisible(RectF(15, 15, 100, 100)));
    EXPECT_FALSE(r.IsVisible(RectF(20, 10, 5, 5)));   // touches the right edge only
    EXPECT_FALSE(r.IsVisible(RectF(12, 12, 0, 5)));   // no area
}

TEST(RegionGeometry, FillModeDecidesHoles)
{
    auto squares = [](GpPath* p) {
        GdipAddPathRectangle(p, 0, 0, 100, 100);
        GdipAddPathRectangle(p, 25, 25, 50, 50);   // same direction as the outer square
    };
    RegionGeometry alternate = PathGeometry(FillModeAlternate, squares);
    RegionGeometry winding = PathGeometry(FillModeWinding, squares);
    EXPECT_FALSE(alternate.IsVisible(50, 50));
    EXPECT_TRUE(alternate.IsVisible(10, 50));
    EXPECT_NEAR(7500, alternate.GetArea(), 1e-6);
    EXPECT_TRUE(winding.IsVisible(50, 50));
    EXPECT_NEAR(10000, winding.GetArea(), 1e-6);
    // An open figure is closed for filling; a figure without area adds nothing.
    PointF pts[] = { PointF(0, 0), PointF(10, 0), PointF(10, 10), PointF(50, 50), PointF(60, 60) };
    BYTE types[] = { 0, 1, 1, 0, 1 };
    RegionGeometry open = RegionGeometry::FromPath(pts, types, 5, FillModeAlternate);
    EXPECT_NEAR(50, open.GetArea(), 1e-6);
    EXPECT_TRUE(RegionGeometry::FromPath(pts + 3, types + 3, 2, FillModeAlternate).IsEmpty());
}

TEST(RegionGeometry, TransformsAndEquality)
{
    RegionGeometry r = RegionGeometry::FromRect(RectF(10, 20, 30, 40));
    RegionGeometry moved(r);
    moved.Translate(5, -5);
    EXPECT_TRUE(moved.Equals(RegionGeometry::FromRect(RectF(15, 15, 30, 40))));
    EXPECT_FALSE(moved.Equals(r));

    const REAL rotate90[6] = { 0, 1, -1, 0, 0, 0 };   // (x, y) -> (-y, x)
    RegionGeometry rotated(r);
    rotated.Transform(rotate90);
    RectF b = rotated.GetBounds();
    EXPECT_FLOAT_EQ(-60, b.X);
    EXPECT_FLOAT_EQ(10, b.Y);
    EXPECT_FLOAT_EQ(40, b.Width);
    EXPECT_FLOAT_EQ(30, b.Height);

    // A reflection of a ring keeps its hole (the contours stay consistently oriented).
    RegionGeometry ring = Combined(r, RegionGeometry::FromRect(RectF(20, 30, 10, 10)), CombineModeExclude);
    const REAL mirror[6] = { -1, 0, 0, 1, 100, 0 };
    ring.Transform(mirror);
    EXPECT_FALSE(ring.IsVisible(75, 35));
    EXPECT_TRUE(ring.IsVisible(85, 35));
    EXPECT_NEAR(1100, ring.GetArea(), 1e-6);

    RegionGeometry inf = RegionGeometry::Infinite();
    inf.Transform(rotate90);
    inf.Translate(3, 3);
    EXPECT_TRUE(inf.IsInfinite());

    const REAL collapse[6] = { 0, 0, 0, 1, 0, 0 };
    RegionGeometry flat(r);
    flat.Transform(collapse);
    EXPECT_TRUE(flat.IsEmpty());

    EXPECT_TRUE(RegionGeometry::Infinite().Equals(RegionGeometry::Infinite()));
    EXPECT_TRUE(RegionGeometry::Empty().Equals(RegionGeometry::FromRect(RectF(0, 0, 0, 0))));
    EXPECT_FALSE(RegionGeometry::Empty().Equals(RegionGeometry::Infinite()));
}

// The path data of a region, filled either way, is the region again: outer contours and holes
// run in opposite directions. (libgdiplus clips with the non-zero rule whatever the fill mode.)
TEST(RegionGeometry, PathDataFillsTheSameEitherWay)
{
    RegionGeometry ring = Combined(Disc(500, 500, 400), Disc(500, 500, 200), CombineModeExclude);
    ring.Combine(Disc(500, 500, 100), CombineModeUnion);   // an island in the hole
    std::vector<PointF> pts;
    std::vector<BYTE> types;
    ring.GetPathData(pts, types);
    ASSERT_FALSE(pts.empty());
    for (FillMode mode : { FillModeAlternate, FillModeWinding }) {
        RegionGeometry again = RegionGeometry::FromPath(pts.data(), types.data(), INT(pts.size()), mode);
        EXPECT_TRUE(again.Equals(ring)) << mode;
        EXPECT_FALSE(again.IsVisible(500, 350));
        EXPECT_TRUE(again.IsVisible(500, 500));
    }
}

// Map size: a ring 8,000 px across keeps its hole, and the scans measure areas to a fraction
// of a percent.
TEST(RegionGeometry, LargeRingAndDiscAreas)
{
    const double R = 3990, r = 1500;
    RegionGeometry disc = Disc(4000, 4000, R);
    std::vector<Rect> scans = disc.GetScans();
    double pi = std::numbers::pi;
    EXPECT_NEAR(pi * R * R, ScansArea(scans), pi * R * R * 5e-4);
    EXPECT_NEAR(disc.GetArea(), ScansArea(scans), disc.GetArea() * 1e-5);

    RegionGeometry ring = Combined(disc, Disc(4000, 4000, r), CombineModeExclude);
    EXPECT_FALSE(ring.IsVisible(4000, 4000));
    EXPECT_FALSE(ring.IsVisible(4000 + r - 2, 4000));
    EXPECT_TRUE(ring.IsVisible(4000 + r + 2, 4000));
    EXPECT_TRUE(ring.IsVisible(4000, 4000 + R - 2));
    EXPECT_FALSE(ring.IsVisible(4000, 4000 + R + 2));
    scans = ring.GetScans();
    EXPECT_NEAR(pi * (R * R - r * r), ScansArea(scans), pi * (R * R - r * r) * 5e-4);
    for (const Rect& s : scans)   // no scan reaches into the hole's inner square
        EXPECT_FALSE(s.IntersectsWith(Rect(4000 - 1000, 4000 - 1000, 2000, 2000)));
    RectF b = ring.GetBounds();
    EXPECT_NEAR(10, b.X, 0.01);
    EXPECT_NEAR(2 * R, b.Width, 0.01);
}

// The scans hold exactly the pixels whose centres IsVisible finds inside, for crossing shapes.
TEST(RegionGeometry, ScansAgreeWithPointVisibility)
{
    unsigned seed = 12345;
    auto rnd = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return double((seed >> 8) & 0xffff) / 65536.0;
    };
    for (int round = 0; round < 4; ++round) {
        PointF pts[24];
        BYTE types[24];
        for (int i = 0; i < 24; ++i) {
            pts[i] = PointF(REAL(rnd() * 60), REAL(rnd() * 60));
            types[i] = i == 0 || i == 12 ? 0 : 1;
        }
        RegionGeometry a = RegionGeometry::FromPath(pts, types, 12, FillModeWinding);
        RegionGeometry b = RegionGeometry::FromPath(pts + 12, types + 12, 12, FillModeAlternate);
        RegionGeometry r = Combined(a, b, round % 2 ? CombineModeXor : CombineModeExclude);
        std::vector<Rect> scans = r.GetScans();
        int mismatches = 0;
        for (int y = -1; y < 62; ++y)
            for (int x = -1; x < 62; ++x) {
                bool inScans = false;
                for (const Rect& s : scans)
                    inScans = inScans || s.Contains(x, y);
                mismatches += inScans != bool(r.IsVisible(x + 0.5f, y + 0.5f));
            }
        EXPECT_EQ(0, mismatches) << round;
        EXPECT_NEAR(r.GetArea(), ScansArea(scans), 0.05 * r.GetArea() + 30);
    }
}

// A path's figures are scanned and tested as they are, by their fill rule, until something needs
// them normalised: the answers must be those of the normalised polygons. Seeded random figures on
// a coarse grid, so that they cross themselves and each other, share endpoints, run collinear and
// overlap, repeat points and carry points on other figures' edges; both fill rules, with and
// without a map; scans within random windows besides. Normalising rounds crossings to the fixed-point grid and so may move an edge by a
// thousandth of a pixel: a pixel whose centre lies that close to an edge may go either way.
TEST(RegionGeometry, FiguresAsMadeAnswerAsNormalised)
{
    unsigned state = 15;
    auto next = [&state](int n) {
        state = state * 1103515245u + 12345u;
        return int((state >> 16) % unsigned(n));
    };
    const double maps[2][6] = { { 1, 0, 0, 1, 0, 0 }, { 2.5, 0.5, -0.75, 1.5, 3.25, -1 } };
    int mismatches = 0;
    for (int round = 0; round < 300; ++round) {
        std::vector<PointF> points;
        std::vector<BYTE> types;
        std::vector<std::pair<size_t, size_t>> figures;   // first point, count
        const int count = 1 + next(3);
        for (int f = 0; f < count; ++f) {
            const int n = 3 + next(7);
            figures.emplace_back(points.size(), n);
            for (int i = 0; i < n; ++i) {
                points.emplace_back(REAL(next(9) * 2), REAL(next(9) * 2));
                types.push_back(i == 0 ? BYTE(PathPointTypeStart) : BYTE(PathPointTypeLine));
            }
            types.back() |= PathPointTypeCloseSubpath;
        }
        const FillMode mode = next(2) ? FillModeAlternate : FillModeWinding;
        const double* m = maps[next(2)];
        RegionGeometry made = RegionGeometry::FromPath(points.data(), types.data(), INT(points.size()), mode, m);
        RegionGeometry normalised = made;
        normalised.GetArea();   // normalises this copy only

        // Distance from a point to the nearest edge of the figures, in device px.
        auto nearEdge = [&](double px, double py) {
            double best = HUGE_VAL;
            for (const auto& [first, n] : figures)
                for (size_t i = 0; i < n; ++i) {
                    const PointF& a = points[first + i];
                    const PointF& b = points[first + (i + 1) % n];
                    double ax = m[0] * a.X + m[2] * a.Y + m[4], ay = m[1] * a.X + m[3] * a.Y + m[5];
                    double bx = m[0] * b.X + m[2] * b.Y + m[4], by = m[1] * b.X + m[3] * b.Y + m[5];
                    double dx = bx - ax, dy = by - ay, l = dx * dx + dy * dy;
                    double t = l > 0 ? std::clamp(((px - ax) * dx + (py - ay) * dy) / l, 0.0, 1.0) : 0.0;
                    best = std::min(best, std::hypot(px - ax - t * dx, py - ay - t * dy));
                }
            return best;
        };
        const std::vector<Rect> a = made.GetScans(Rect(-10, -10, 80, 80));
        const std::vector<Rect> b = normalised.GetScans(Rect(-10, -10, 80, 80));
        auto covered = [](const std::vector<Rect>& scans, INT x, INT y) {
            return std::any_of(scans.begin(), scans.end(), [&](const Rect& r) { return r.Contains(x, y) != 0; });
        };
        for (INT y = -10; y < 70; ++y)
            for (INT x = -10; x < 70; ++x)
                if (covered(a, x, y) != covered(b, x, y) && nearEdge(x + 0.5, y + 0.5) >= 1e-3)
                    ++mismatches;
        // Scans within a window are the scans within it, and nothing outside.
        const Rect window(next(50) - 5, next(50) - 5, 1 + next(30), 1 + next(30));
        const std::vector<Rect> part = made.GetScans(window);
        for (INT y = -10; y < 70; ++y)
            for (INT x = -10; x < 70; ++x)
                mismatches += covered(part, x, y) != (window.Contains(x, y) && covered(a, x, y));
        for (int y = -4; y < 48; ++y)
            for (int x = -4; x < 48; ++x)
                if (made.IsVisible(x + 0.37f, y + 0.61f) != normalised.IsVisible(x + 0.37f, y + 0.61f) &&
                    nearEdge(x + 0.37, y + 0.61) >= 1e-3)
                    ++mismatches;
    }
    EXPECT_EQ(0, mismatches);
}

namespace {

double XorArea(const ClipperLib::Paths& a, const ClipperLib::Paths& b)
{
    ClipperLib::Clipper clipper;
    clipper.AddPaths(a, ClipperLib::ptSubject, true);
    clipper.AddPaths(b, ClipperLib::ptClip, true);
    ClipperLib::Paths x;
    clipper.Execute(ClipperLib::ctXor, x, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    double area = 0;
    for (const ClipperLib::Path& p : x)
        area += std::fabs(ClipperLib::Area(p));
    return area;
}

} // namespace

// A path's figures cut to a rectangle (as a far fill is cut to the view) are cut without being
// united first: the same polygons as the figures normalised and then cut. Seeded figures that
// cross themselves and each other, under both fill rules and a map; and figures without
// crossings (a normalised outline made a path again), where they cover exactly the same area
// (mostly with the same points: where an outline touches itself the two ways may split it into
// polygons differently); a cut that misses the figures, and one that holds them whole.
TEST(RegionGeometry, FiguresCutToARegionAreTheNormalisedFiguresCut)
{
    unsigned state = 68;
    auto next = [&state](int n) {
        state = state * 1103515245u + 12345u;
        return int((state >> 16) % unsigned(n));
    };
    const double maps[2][6] = { { 1, 0, 0, 1, 0, 0 }, { 2.5, 0.5, -0.75, 1.5, 3.25, -1 } };
    const RectF cuts[] = { RectF(3.5f, 2.25f, 9.0f, 11.0f), RectF(-5, -5, 60, 60), RectF(100, 100, 5, 5),
                           RectF(0, 0, 0, 0) };
    int cleanCases = 0, samePoints = 0;
    for (int round = 0; round < 200; ++round) {
        std::vector<PointF> points;
        std::vector<BYTE> types;
        const int count = 1 + next(3);
        for (int f = 0; f < count; ++f) {
            const int n = 3 + next(9);
            for (int i = 0; i < n; ++i) {
                points.emplace_back(REAL(next(9) * 2.5), REAL(next(9) * 2.5));
                types.push_back(i == 0 ? BYTE(PathPointTypeStart) : BYTE(PathPointTypeLine));
            }
            types.back() |= PathPointTypeCloseSubpath;
        }
        const FillMode mode = next(2) ? FillModeAlternate : FillModeWinding;
        const double* m = maps[next(2)];
        const RectF& cut = cuts[next(4)];
        SCOPED_TRACE(testing::Message() << "round " << round);

        RegionGeometry direct = RegionGeometry::FromPath(points.data(), types.data(), INT(points.size()), mode, m);
        RegionGeometry plain = direct;
        plain.GetArea();   // normalised first: the plain way
        direct.Combine(RegionGeometry::FromRect(cut), CombineModeIntersect);
        plain.Combine(RegionGeometry::FromRect(cut), CombineModeIntersect);
        EXPECT_EQ(direct.GetKind(), plain.GetKind());
        // Crossings inside the cut are rounded from the same edges: at most a rim of a unit.
        double perimeter = 0;
        for (const ClipperLib::Path& p : plain.GetPolygons())
            for (size_t i = 0; i < p.size(); ++i)
                perimeter += std::hypot(double(p[i].X - p[(i + 1) % p.size()].X), double(p[i].Y - p[(i + 1) % p.size()].Y));
        EXPECT_LE(XorArea(direct.GetPolygons(), plain.GetPolygons()), 0.5 * perimeter + 1);

        // The normalised outline as a path again: no crossings, the same polygons.
        std::vector<PointF> outline;
        std::vector<BYTE> outlineTypes;
        RegionGeometry whole = RegionGeometry::FromPath(points.data(), types.data(), INT(points.size()), mode, m);
        whole.GetPathData(outline, outlineTypes);
        if (outline.empty())
            continue;
        RegionGeometry clean = RegionGeometry::FromPath(outline.data(), outlineTypes.data(), INT(outline.size()), mode);
        RegionGeometry cleanPlain = clean;
        cleanPlain.GetArea();
        clean.Combine(RegionGeometry::FromRect(cut), CombineModeIntersect);
        cleanPlain.Combine(RegionGeometry::FromRect(cut), CombineModeIntersect);
        EXPECT_EQ(XorArea(clean.GetPolygons(), cleanPlain.GetPolygons()), 0.0);
        samePoints += CanonicalCycles(clean.GetPolygons()) == CanonicalCycles(cleanPlain.GetPolygons());
        ++cleanCases;
    }
    EXPECT_GT(cleanCases, 100);
    EXPECT_GT(samePoints, cleanCases * 9 / 10);
}

// A region grown one rectangle at a time (a dirty region taking one per changed item) answers as
// if each rectangle had been united at once with Clipper, as it was before: seeded rectangles
// that overlap, nest, punch holes in the union's outline, lie apart and have no area (negative
// sizes too), united onto an empty region, onto a path's figures of either fill rule, and read
// between steps; then mirrored and grown again, and cut.
TEST(RegionGeometry, RegionGrownByRectanglesIsTheStepwiseUnion)
{
    unsigned state = 29;
    auto next = [&state](int n) {
        state = state * 1103515245u + 12345u;
        return int((state >> 16) % unsigned(n));
    };
    const auto unite = [](const ClipperLib::Paths& a, const ClipperLib::Paths& b) {
        ClipperLib::Clipper clipper;
        clipper.AddPaths(a, ClipperLib::ptSubject, true);
        clipper.AddPaths(b, ClipperLib::ptClip, true);
        ClipperLib::Paths out;
        clipper.Execute(ClipperLib::ctUnion, out, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
        return out;
    };
    const auto randomRect = [&] {
        const REAL w = next(7) == 0 ? 0.0f : REAL(next(24) - 3) * 0.75f;
        const REAL h = next(7) == 0 ? 0.0f : REAL(next(24) - 3) * 0.5f;
        return RectF(REAL(next(60)) * 0.5f, REAL(next(60)) * 0.5f, w, h);
    };
    const PointF star[] = { { 5, 0 }, { 8, 14 }, { -4, 5 }, { 14, 5 }, { 2, 14 } };
    const BYTE starTypes[] = { PathPointTypeStart, PathPointTypeLine, PathPointTypeLine, PathPointTypeLine,
                               BYTE(PathPointTypeLine | PathPointTypeCloseSubpath) };
    const Rect window(-20, -20, 100, 100);
    for (int round = 0; round < 120; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        RegionGeometry grown = RegionGeometry::Empty();
        ClipperLib::Paths oracle;
        if (round % 4 != 0) {
            const FillMode mode = round % 4 == 1 ? FillModeAlternate : FillModeWinding;
            grown = RegionGeometry::FromPath(star, starTypes, 5, mode);
            RegionGeometry normalised = grown;
            oracle = normalised.GetPolygons();
        }
        const int count = 1 + next(40);
        for (int i = 0; i < count; ++i) {
            const RegionGeometry rect = RegionGeometry::FromRect(randomRect());
            grown.Combine(rect, CombineModeUnion);
            oracle = unite(oracle, rect.GetPolygons());
            if (next(10) == 0) {   // read between steps
                RegionGeometry read = grown;
                ASSERT_EQ(0.0, XorArea(read.GetPolygons(), oracle));
            }
        }
        // Point tests and scans answer on the laid pieces as on the united polygons.
        RegionGeometry united = grown;
        united.GetArea();
        const std::vector<Rect> a = grown.GetScans(window), b = united.GetScans(window);
        ASSERT_EQ(a.size(), b.size());
        for (size_t k = 0; k < a.size(); ++k)
            EXPECT_TRUE(a[k].Equals(b[k])) << "scan " << k;
        for (int y = -2; y < 40; ++y)
            for (int x = -2; x < 40; ++x)
                // (off every edge: the rectangles' lie on quarter pixels, the star's elsewhere)
                ASSERT_EQ(grown.IsVisible(x + 0.37f, y + 0.61f), united.IsVisible(x + 0.37f, y + 0.61f)) << x << "," << y;
        EXPECT_EQ(0.0, XorArea(grown.GetPolygons(), oracle));
        EXPECT_EQ(grown.IsEmpty(), oracle.empty());
        if (!oracle.empty()) {
            ClipperLib::cInt x0 = oracle[0][0].X, x1 = x0, y0 = oracle[0][0].Y, y1 = y0;
            for (const ClipperLib::Path& p : oracle)
                for (const ClipperLib::IntPoint& q : p) {
                    x0 = std::min(x0, q.X), x1 = std::max(x1, q.X);
                    y0 = std::min(y0, q.Y), y1 = std::max(y1, q.Y);
                }
            const RectF g = grown.GetBounds();
            EXPECT_FLOAT_EQ(g.X, REAL(x0 / RegionGeometry::Scale));
            EXPECT_FLOAT_EQ(g.Y, REAL(y0 / RegionGeometry::Scale));
            EXPECT_FLOAT_EQ(g.Width, REAL((x1 - x0) / RegionGeometry::Scale));
            EXPECT_FLOAT_EQ(g.Height, REAL((y1 - y0) / RegionGeometry::Scale));
        }

        // Mirrored with pieces laid, then grown again: the pieces laid after the mirror still add
        // to the union.
        for (int i = 0; i < 3; ++i) {
            const RegionGeometry rect = RegionGeometry::FromRect(randomRect());
            grown.Combine(rect, CombineModeUnion);
            oracle = unite(oracle, rect.GetPolygons());
        }
        const REAL mirror[6] = { -1, 0, 0, 1, 40, 0 };
        grown.Transform(mirror);
        for (ClipperLib::Path& p : oracle)
            for (ClipperLib::IntPoint& q : p)
                q.X = ClipperLib::cInt(40 * RegionGeometry::Scale) - q.X;
        oracle = unite(oracle, {});
        for (int i = 0; i < 5; ++i) {
            const RegionGeometry rect = RegionGeometry::FromRect(randomRect());
            grown.Combine(rect, CombineModeUnion);
            oracle = unite(oracle, rect.GetPolygons());
        }
        EXPECT_EQ(0.0, XorArea(grown.GetPolygons(), oracle));

        // Cut by a rectangle after more laid pieces.
        const RegionGeometry extra = RegionGeometry::FromRect(randomRect());
        grown.Combine(extra, CombineModeUnion);
        oracle = unite(oracle, extra.GetPolygons());
        const RegionGeometry cut = RegionGeometry::FromRect(RectF(5.25f, 3.5f, 17, 12));
        grown.Combine(cut, CombineModeIntersect);
        ClipperLib::Clipper clipper;
        clipper.AddPaths(oracle, ClipperLib::ptSubject, true);
        clipper.AddPaths(cut.GetPolygons(), ClipperLib::ptClip, true);
        ClipperLib::Paths cutOracle;
        clipper.Execute(ClipperLib::ctIntersection, cutOracle, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
        EXPECT_EQ(0.0, XorArea(grown.GetPolygons(), cutOracle));
    }
}

// A region's scans ask whether it lies within the infinite bounds. For a path of many overlapping
// figures (every outline of a big selection, whose centre is measured from its scans) uniting the
// figures to answer costs far more than the scans, growing with the square of the overlaps.
TEST(RegionGeometry, FiguresWithinTheInfiniteBoundsAreScannedWithoutUnitingThem)
{
    unsigned state = 29;
    auto next = [&state](int n) {
        state = state * 1103515245u + 12345u;
        return int((state >> 16) % unsigned(n));
    };
    std::vector<PointF> points;
    std::vector<BYTE> types;
    for (int f = 0; f < 300; ++f) {
        const REAL x = REAL(next(400)) / 4, y = REAL(next(400)) / 4, w = REAL(1 + next(200)), h = REAL(1 + next(200));
        const PointF corners[4] = { { x, y }, { x + w, y }, { x + w, y + h }, { x, y + h } };
        for (int i = 0; i < 4; ++i) {
            points.push_back(corners[i]);
            types.push_back(i == 0 ? BYTE(PathPointTypeStart) : BYTE(PathPointTypeLine));
        }
        types.back() |= PathPointTypeCloseSubpath;
    }
    RegionGeometry made = RegionGeometry::FromPath(points.data(), types.data(), INT(points.size()), FillModeAlternate);
    EXPECT_FALSE(made.BeyondInfinite());
    const std::vector<Rect> scans = made.GetScans();
    EXPECT_TRUE(made.FiguresAsMade()) << "the figures were united to answer whether they lie within the bounds";
    RegionGeometry normalised = made;
    normalised.GetPolygons();
    EXPECT_FALSE(normalised.FiguresAsMade());
    // The same pixels either way (rectangles on a quarter-pixel grid: no crossing is rounded).
    auto pixels = [](const std::vector<Rect>& scans) {
        std::vector<int> grid(320 * 320);
        for (const Rect& r : scans)
            for (INT y = r.Y; y < r.Y + r.Height; ++y)
                for (INT x = r.X; x < r.X + r.Width; ++x)
                    ++grid[size_t(y) * 320 + size_t(x)];
        return grid;
    };
    EXPECT_EQ(pixels(scans), pixels(normalised.GetScans()));

    // Beyond the bounds the answer is the united figures': two copies of a far square cancel
    // under the even-odd rule, one does not.
    const REAL far = 5000000.0f;
    const PointF square[4] = { { far, 0 }, { far + 10, 0 }, { far + 10, 10 }, { far, 10 } };
    const BYTE squareTypes[4] = { PathPointTypeStart, PathPointTypeLine, PathPointTypeLine,
                                  BYTE(PathPointTypeLine | PathPointTypeCloseSubpath) };
    std::vector<PointF> two(square, square + 4);
    two.insert(two.end(), square, square + 4);
    std::vector<BYTE> twoTypes(squareTypes, squareTypes + 4);
    twoTypes.insert(twoTypes.end(), squareTypes, squareTypes + 4);
    EXPECT_TRUE(RegionGeometry::FromPath(square, squareTypes, 4, FillModeAlternate).BeyondInfinite());
    EXPECT_FALSE(RegionGeometry::FromPath(two.data(), twoTypes.data(), 8, FillModeAlternate).BeyondInfinite());
    EXPECT_TRUE(RegionGeometry::FromPath(two.data(), twoTypes.data(), 8, FillModeWinding).BeyondInfinite());
}
