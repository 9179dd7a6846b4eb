// Union, difference, offset and widening of paths through Clipper, and segment crossings.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <vector>

#include "geometry/Utilities.h"

using namespace Gdiplus;

namespace {

constexpr double kPi = 3.14159265358979323846;

struct Figure {
    std::vector<PointF> points;
    std::vector<BYTE> types;
    bool closed = false;
};

std::vector<Figure> Figures(GraphicsPath& path)
{
    std::vector<Figure> figures;
    const INT count = path.GetPointCount();
    if (count <= 0)
        return figures;
    std::vector<PointF> points(static_cast<size_t>(count));
    std::vector<BYTE> types(static_cast<size_t>(count));
    path.GetPathPoints(points.data(), count);
    path.GetPathTypes(types.data(), count);
    for (INT i = 0; i < count; ++i) {
        if ((types[size_t(i)] & 7) == 0)
            figures.emplace_back();
        figures.back().points.push_back(points[size_t(i)]);
        figures.back().types.push_back(types[size_t(i)]);
        if (types[size_t(i)] & 0x80)
            figures.back().closed = true;
    }
    return figures;
}

// Shoelace area; its sign gives the orientation.
double SignedArea(const std::vector<PointF>& p)
{
    double sum = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        const PointF& a = p[i];
        const PointF& b = p[(i + 1) % p.size()];
        sum += double(a.X) * b.Y - double(b.X) * a.Y;
    }
    return sum / 2;
}

RectF Bounds(const std::vector<PointF>& p)
{
    REAL left = p[0].X, top = p[0].Y, right = p[0].X, bottom = p[0].Y;
    for (const PointF& q : p) {
        left = std::min(left, q.X);
        right = std::max(right, q.X);
        top = std::min(top, q.Y);
        bottom = std::max(bottom, q.Y);
    }
    return RectF(left, top, right - left, bottom - top);
}

void ExpectBounds(const RectF& r, double left, double top, double right, double bottom, double tolerance = 1e-3)
{
    EXPECT_NEAR(r.X, left, tolerance);
    EXPECT_NEAR(r.Y, top, tolerance);
    EXPECT_NEAR(r.GetRight(), right, tolerance);
    EXPECT_NEAR(r.GetBottom(), bottom, tolerance);
}

void AddSquare(GraphicsPath& path, REAL x, REAL y, REAL side)
{
    const PointF square[] = {{x, y}, {x + side, y}, {x + side, y + side}, {x, y + side}};
    path.AddPolygon(square, 4);
}

// A regular polygon of n corners, each edge of the given length.
std::vector<PointF> RegularPolygon(int n, double edge, double cx, double cy, double phase = 0)
{
    const double radius = edge / (2 * std::sin(kPi / n));
    std::vector<PointF> points;
    for (int i = 0; i < n; ++i) {
        const double a = phase + 2 * kPi * i / n;
        points.emplace_back(REAL(cx + radius * std::cos(a)), REAL(cy + radius * std::sin(a)));
    }
    return points;
}

} // namespace

TEST(ClippingUnionAll, OverlappingSquaresBecomeOneClosedOutline)
{
    GraphicsPath path;
    AddSquare(path, 0, 0, 100);
    AddSquare(path, 50, 50, 100);
    CUtilities().UnionAll(&path, 0.25, ClipperLib::pftNonZero, false);
    const std::vector<Figure> figures = Figures(path);
    ASSERT_EQ(figures.size(), 1u);
    EXPECT_TRUE(figures[0].closed);
    // The eight corners of the outline, then a line back to the first point.
    ASSERT_EQ(figures[0].points.size(), 9u);
    EXPECT_EQ(figures[0].points.front(), figures[0].points.back());
    ExpectBounds(Bounds(figures[0].points), 0, 0, 150, 150);
    std::vector<PointF> ring(figures[0].points.begin(), figures[0].points.end() - 1);
    EXPECT_NEAR(std::fabs(SignedArea(ring)), 2 * 100 * 100 - 50 * 50, 1e-2);
    for (size_t i = 1; i < figures[0].types.size(); ++i)
        EXPECT_EQ(figures[0].types[i] & 7, PathPointTypeLine);
}

TEST(ClippingUnionAll, DisjointSquaresStayTwoFigures)
{
    GraphicsPath path;
    AddSquare(path, 0, 0, 100);
    AddSquare(path, 300, 0, 100);
    CUtilities().UnionAll(&path, 0.25, ClipperLib::pftNonZero, false);
    EXPECT_EQ(Figures(path).size(), 2u);
}

TEST(ClippingUnionAll, EvenOddNestedSquareIsAHoleOfOppositeOrientation)
{
    GraphicsPath path;
    AddSquare(path, 0, 0, 300);
    AddSquare(path, 100, 100, 100);
    CUtilities().UnionAll(&path, 1.0, ClipperLib::pftEvenOdd, false);
    const std::vector<Figure> figures = Figures(path);
    ASSERT_EQ(figures.size(), 2u);
    const double a0 = SignedArea(figures[0].points);
    const double a1 = SignedArea(figures[1].points);
    EXPECT_LT(a0 * a1, 0) << "outer outline and hole must run opposite ways";
    EXPECT_NEAR(std::fabs(a0) + std::fabs(a1), 300 * 300 + 100 * 100, 1e-2);
    // The hole stays empty under either fill mode.
    EXPECT_FALSE(path.IsVisible(PointF(150, 150)));
    path.SetFillMode(FillModeWinding);
    EXPECT_FALSE(path.IsVisible(PointF(150, 150)));
    EXPECT_TRUE(path.IsVisible(PointF(50, 50)));
}

TEST(ClippingUnionAll, CurvesAreFlattenedWithTheToleranceInMapUnits)
{
    GraphicsPath path;
    path.AddEllipse(0.0f, 0.0f, 200.0f, 200.0f);
    // GDI+ adds an ellipse turning the negative way for Clipper: the non-zero rule keeps it.
    CUtilities().UnionAll(&path, 0.25, ClipperLib::pftNonZero, false);
    const std::vector<Figure> figures = Figures(path);
    ASSERT_EQ(figures.size(), 1u);
    EXPECT_GT(figures[0].points.size(), 16u);
    for (const PointF& p : figures[0].points) {
        EXPECT_NEAR(std::hypot(p.X - 100.0, p.Y - 100.0), 100.0, 0.5);
        // Integer points at a scale of 100: every coordinate is a multiple of 0.01.
        EXPECT_NEAR(p.X * 100, std::round(p.X * 100), 1e-2);
    }
}

TEST(ClippingUnionAll, SmallPolygonsBesideALargeOneAreDropped)
{
    struct Case {
        int largeCorners;
        double triangleEdge;
        bool kept;
    };
    // The two edges of the triangle that count (the closing one does not) sum to 2 x edge.
    const Case cases[] = {
        {60, 25, false}, // 50 < 80 beside a 60-point polygon: dropped
        {50, 25, true},  // beside a polygon of 50 points nothing is dropped
        {60, 40.5, true}, // 81 is not below 80
        {60, 39.5, false},
    };
    for (const Case& c : cases) {
        GraphicsPath path;
        const std::vector<PointF> large = RegularPolygon(c.largeCorners, 60, 1000, 1000);
        path.AddPolygon(large.data(), INT(large.size()));
        const std::vector<PointF> triangle = RegularPolygon(3, c.triangleEdge, 100, 100);
        path.AddPolygon(triangle.data(), 3);
        CUtilities().UnionAll(&path, 0.25, ClipperLib::pftPositive, false);
        const std::vector<Figure> figures = Figures(path);
        EXPECT_EQ(figures.size(), c.kept ? 2u : 1u) << c.largeCorners << " corners, edge " << c.triangleEdge;
    }
    // A small polygon alone is never dropped.
    GraphicsPath lone;
    const std::vector<PointF> triangle = RegularPolygon(3, 10, 100, 100);
    lone.AddPolygon(triangle.data(), 3);
    CUtilities().UnionAll(&lone, 0.25, ClipperLib::pftPositive, false);
    EXPECT_EQ(Figures(lone).size(), 1u);
}

TEST(ClippingUnionAll, RoundedCornersReplaceShortCornersByOneDegreeArcs)
{
    // A large rectangle with a small spike: the spike's apex has two edges of 10 and turns the
    // candidate way; every other corner has long edges.
    const std::vector<PointF> spike = {{0, 0},     {300, 0},  {300, 300}, {155, 300},
                                       {150, REAL(300 + 8.660254)}, {145, 300}, {0, 300}};
    GraphicsPath plain, rounded;
    plain.AddPolygon(spike.data(), INT(spike.size()));
    rounded.AddPolygon(spike.data(), INT(spike.size()));
    CUtilities().UnionAll(&plain, 0.25, ClipperLib::pftPositive, false);
    CUtilities().UnionAll(&rounded, 0.25, ClipperLib::pftPositive, true);
    const std::vector<Figure> before = Figures(plain);
    const std::vector<Figure> after = Figures(rounded);
    ASSERT_EQ(before.size(), 1u);
    ASSERT_EQ(after.size(), 1u);
    ASSERT_EQ(before[0].points.size(), 8u);

    // The arc: a run of points at one distance from a centre, one degree apart. The apex and the
    // vertex after it are gone; the arc runs from one foot of the spike to the other.
    const std::vector<PointF>& p = after[0].points;
    auto has = [&](REAL x, REAL y) {
        for (const PointF& q : p)
            if (std::fabs(q.X - x) < 1e-3 && std::fabs(q.Y - y) < 1e-3)
                return true;
        return false;
    };
    EXPECT_FALSE(has(150, REAL(300 + 8.660254)));
    EXPECT_TRUE(has(0, 0));
    EXPECT_TRUE(has(300, 300));
    EXPECT_TRUE(has(0, 300));
    // 120 degrees of arc with a radius of 10 x tan(30 deg): 119 or 120 points one degree apart
    // (the count is the whole number of degrees of the sweep).
    const double radius = 10 * std::tan(kPi / 6);
    const double chord = 2 * radius * std::sin(kPi / 360);
    size_t arcSteps = 0;
    for (size_t i = 0; i + 1 < p.size(); ++i) {
        const double d = std::hypot(double(p[i + 1].X) - p[i].X, double(p[i + 1].Y) - p[i].Y);
        if (std::fabs(d - chord) < 1e-3)
            ++arcSteps;
    }
    EXPECT_GE(arcSteps, 118u);
    EXPECT_LE(arcSteps, 119u);
    EXPECT_EQ(p.size(), before[0].points.size() - 2 + arcSteps + 1);

    // The same corner turned inwards turns the other way: it keeps its vertex.
    std::vector<PointF> notch = spike;
    notch[4].Y = REAL(300 - 8.660254);
    GraphicsPath notchPlain, notchRounded;
    notchPlain.AddPolygon(notch.data(), INT(notch.size()));
    notchRounded.AddPolygon(notch.data(), INT(notch.size()));
    CUtilities().UnionAll(&notchPlain, 0.25, ClipperLib::pftPositive, false);
    CUtilities().UnionAll(&notchRounded, 0.25, ClipperLib::pftPositive, true);
    EXPECT_EQ(Figures(notchRounded)[0].points, Figures(notchPlain)[0].points);
}

TEST(ClippingUnionAll, RoundingLeavesLongCornersAndSmallPolygonsAlone)
{
    // An octagon of side 100: every corner's edges sum to 200.
    const std::vector<PointF> octagon = RegularPolygon(8, 100, 500, 500, 0.1);
    // A hexagon of side 10 has short corners but only 6 points.
    const std::vector<PointF> hexagon = RegularPolygon(6, 10, 100, 100, 0.1);
    for (const std::vector<PointF>* polygon : {&octagon, &hexagon}) {
        GraphicsPath plain, rounded;
        plain.AddPolygon(polygon->data(), INT(polygon->size()));
        rounded.AddPolygon(polygon->data(), INT(polygon->size()));
        CUtilities().UnionAll(&plain, 0.25, ClipperLib::pftPositive, false);
        CUtilities().UnionAll(&rounded, 0.25, ClipperLib::pftPositive, true);
        EXPECT_EQ(Figures(rounded)[0].points, Figures(plain)[0].points) << polygon->size() << " corners";
    }
}

TEST(ClippingUnionAll, EmptyPathIsLeftAsItWas)
{
    GraphicsPath path(FillModeWinding);
    CUtilities().UnionAll(&path, 0.25, ClipperLib::pftPositive, true);
    EXPECT_EQ(path.GetPointCount(), 0);
    EXPECT_EQ(path.GetFillMode(), FillModeWinding);
    CUtilities().UnionAll(nullptr, 0.25, ClipperLib::pftPositive, true);
}

TEST(ClippingUnionAll, OpenFiguresAreTakenAsClosed)
{
    GraphicsPath path;
    const PointF open[] = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
    path.AddLines(open, 4);
    CUtilities().UnionAll(&path, 0.25, ClipperLib::pftPositive, false);
    const std::vector<Figure> figures = Figures(path);
    ASSERT_EQ(figures.size(), 1u);
    EXPECT_TRUE(figures[0].closed);
    EXPECT_NEAR(std::fabs(SignedArea(figures[0].points)), 100 * 100, 1e-2);
}

TEST(ClippingDifferenceAll, LaterFiguresAreCutOutOfTheFirst)
{
    GraphicsPath path;
    AddSquare(path, 0, 0, 100);
    AddSquare(path, 50, -10, 120);  // cuts off the right half
    AddSquare(path, 10, 10, 20);    // a hole in what is left
    CUtilities().DifferenceAll(&path, 0.25, ClipperLib::pftNonZero);
    const std::vector<Figure> figures = Figures(path);
    ASSERT_EQ(figures.size(), 2u);
    double area = 0;
    for (const Figure& f : figures) {
        area += SignedArea(std::vector<PointF>(f.points.begin(), f.points.end() - 1));
        EXPECT_TRUE(f.closed);
    }
    EXPECT_NEAR(std::fabs(area), 50 * 100 - 20 * 20, 1e-2);
    EXPECT_TRUE(path.IsVisible(PointF(40, 50)));
    EXPECT_FALSE(path.IsVisible(PointF(20, 20)));
    EXPECT_FALSE(path.IsVisible(PointF(70, 50)));
}

TEST(ClippingDifferenceAll, EmptyInputGivesAnEmptyPath)
{
    GraphicsPath path;
    CUtilities().DifferenceAll(&path, 0.25, ClipperLib::pftNonZero);
    EXPECT_EQ(path.GetPointCount(), 0);
    // The first figure removed entirely by the second.
    GraphicsPath covered;
    AddSquare(covered, 10, 10, 10);
    AddSquare(covered, 0, 0, 100);
    CUtilities().DifferenceAll(&covered, 0.25, ClipperLib::pftNonZero);
    EXPECT_EQ(covered.GetPointCount(), 0);
}

TEST(ClippingOffset, SquareGrowsAndShrinksByTheTruncatedHalfWidth)
{
    struct Case {
        int width;
        double move; // (width x 5) / 2 in integer units at a scale of 5
    };
    const Case cases[] = {{3, 1.4}, {-3, -1.4}, {4, 2.0}, {10, 5.0}, {-1, -0.4}};
    for (const Case& c : cases) {
        GraphicsPath path;
        AddSquare(path, 0, 0, 100);
        CUtilities().OffsetPathClipper(&path, c.width, ClipperLib::jtMiter, ClipperLib::etClosedPolygon, 2.0, 0.25);
        const std::vector<Figure> figures = Figures(path);
        ASSERT_EQ(figures.size(), 1u) << c.width;
        ExpectBounds(Bounds(figures[0].points), -c.move, -c.move, 100 + c.move, 100 + c.move, 1e-4);
    }
}

// Widths at the ends of the int range (a damaged file's sizes): the half width is still the
// truncated (width x 5) / 2 at a scale of 5, worked out without overflow, and a pen wider than
// any int offsets by the largest one.
TEST(ClippingOffset, WidthsAtTheEndsOfTheIntRange)
{
    GraphicsPath grown;
    AddSquare(grown, 0, 0, 100);
    CUtilities().OffsetPathClipper(&grown, INT_MAX, ClipperLib::jtMiter, ClipperLib::etClosedPolygon, 2.0, 0.25);
    const std::vector<Figure> figures = Figures(grown);
    ASSERT_EQ(figures.size(), 1u);
    const double move = 5368709117.0 / 5;   // (INT_MAX x 5) / 2 in units of a fifth
    ExpectBounds(Bounds(figures[0].points), -move, -move, 100 + move, 100 + move, 256.0);

    GraphicsPath shrunk;
    AddSquare(shrunk, 0, 0, 100);
    CUtilities().OffsetPathClipper(&shrunk, INT_MIN, ClipperLib::jtMiter, ClipperLib::etClosedPolygon, 2.0, 0.25);
    EXPECT_EQ(shrunk.GetPointCount(), 0);

    // A pen wider than any int widens by the largest int width: the outer edge of the band only.
    GraphicsPath band;
    AddSquare(band, 0, 0, 100);
    Pen pen(Color(255, 0, 0, 0), 1e10f);
    pen.SetLineJoin(LineJoinMiter);
    CUtilities().Widen(&band, &pen, false, 0.25);
    const std::vector<Figure> edges = Figures(band);
    ASSERT_EQ(edges.size(), 1u);
    ExpectBounds(Bounds(edges[0].points), -move, -move, 100 + move, 100 + move, 256.0);
}

// A circle is a closed figure: offsetting grows or shrinks the disc, it never makes a band along
// the outline (an ellipse read back open after flattening did).
TEST(ClippingOffset, CircleGrowsAndShrinksAsADisc)
{
    for (const int width : {10, -10}) {
        GraphicsPath path;
        path.AddEllipse(RectF(0, 0, 100, 100));
        CUtilities().OffsetPathClipper(&path, width, ClipperLib::jtRound, ClipperLib::etOpenButt, 2.0, 0.25);
        const std::vector<Figure> figures = Figures(path);
        ASSERT_EQ(figures.size(), 1u) << width;
        const double radius = 50 + width / 2.0;
        for (const PointF& p : figures[0].points)
            EXPECT_NEAR(std::hypot(p.X - 50, p.Y - 50), radius, 0.5) << width;
    }
}

TEST(ClippingOffset, OpenLineGetsButtOrRoundEnds)
{
    const PointF line[] = {{0, 0}, {100, 0}};
    GraphicsPath butt, round;
    butt.AddLines(line, 2);
    round.AddLines(line, 2);
    // Closed figures ignore the end type; open ones take it.
    CUtilities().OffsetPathClipper(&butt, 10, ClipperLib::jtRound, ClipperLib::etOpenButt, 2.0, 0.25);
    CUtilities().OffsetPathClipper(&round, 10, ClipperLib::jtRound, ClipperLib::etOpenRound, 2.0, 0.25);
    const std::vector<Figure> b = Figures(butt), r = Figures(round);
    ASSERT_EQ(b.size(), 1u);
    ASSERT_EQ(r.size(), 1u);
    ExpectBounds(Bounds(b[0].points), 0, -5, 100, 5, 1e-4);
    EXPECT_EQ(b[0].points.size(), 5u); // a rectangle and the line back to its first corner
    ExpectBounds(Bounds(r[0].points), -5, -5, 105, 5, 0.15);
    EXPECT_GT(r[0].points.size(), 10u);
    for (const PointF& p : r[0].points) {
        if (p.X < 0) {
            EXPECT_NEAR(std::hypot(p.X, p.Y), 5.0, 0.15); // integer points at a scale of 5
        }
    }
}

TEST(ClippingOffset, EmptyPathAndShrinkingAwayGiveNothing)
{
    GraphicsPath empty;
    CUtilities().OffsetPathClipper(&empty, 5, ClipperLib::jtRound, ClipperLib::etClosedPolygon, 2.0, 0.25);
    EXPECT_EQ(empty.GetPointCount(), 0);
    GraphicsPath small;
    AddSquare(small, 0, 0, 4);
    CUtilities().OffsetPathClipper(&small, -10, ClipperLib::jtRound, ClipperLib::etClosedPolygon, 2.0, 0.25);
    EXPECT_EQ(small.GetPointCount(), 0);
}

TEST(ClippingWiden, ClosedSquareGivesARingOfThePenWidth)
{
    GraphicsPath path;
    AddSquare(path, 0, 0, 100);
    Pen pen(Color(255, 0, 0, 0), 4.0f);
    pen.SetLineJoin(LineJoinMiter);
    CUtilities().Widen(&path, &pen, false, 0.25);
    const std::vector<Figure> figures = Figures(path);
    ASSERT_EQ(figures.size(), 2u);
    ExpectBounds(Bounds(figures[0].points), -2, -2, 102, 102, 1e-4);
    ExpectBounds(Bounds(figures[1].points), 2, 2, 98, 98, 1e-4);
    EXPECT_LT(SignedArea(figures[0].points) * SignedArea(figures[1].points), 0);
    for (FillMode mode : {FillModeAlternate, FillModeWinding}) {
        path.SetFillMode(mode);
        // The library's fill test is good to about a unit: test well inside and outside the band.
        EXPECT_TRUE(path.IsVisible(PointF(0, 50)));
        EXPECT_FALSE(path.IsVisible(PointF(50, 50)));
        EXPECT_FALSE(path.IsVisible(PointF(-6, 50)));
    }
}

TEST(ClippingWiden, OpenEndsFollowTheLineJoinNotTheCaps)
{
    const PointF line[] = {{0, 0}, {100, 0}};
    // A round join with flat caps gives round ends.
    GraphicsPath roundJoin;
    roundJoin.AddLines(line, 2);
    Pen flatCaps(Color(255, 0, 0, 0), 10.0f);
    flatCaps.SetLineJoin(LineJoinRound);
    flatCaps.SetLineCap(LineCapFlat, LineCapFlat, DashCapFlat);
    CUtilities().Widen(&roundJoin, &flatCaps, false, 0.25);
    const RectF r = Bounds(Figures(roundJoin)[0].points);
    EXPECT_NEAR(r.X, -5, 0.15);
    EXPECT_NEAR(r.GetRight(), 105, 0.15);

    // A mitred pen with round caps gives butt ends.
    GraphicsPath miterJoin;
    miterJoin.AddLines(line, 2);
    Pen roundCaps(Color(255, 0, 0, 0), 10.0f);
    roundCaps.SetLineJoin(LineJoinMiter);
    roundCaps.SetLineCap(LineCapRound, LineCapRound, DashCapRound);
    CUtilities().Widen(&miterJoin, &roundCaps, false, 0.25);
    const std::vector<Figure> figures = Figures(miterJoin);
    ASSERT_FALSE(figures.empty());
    ExpectBounds(Bounds(figures[0].points), 0, -5, 100, 5, 1e-4);
}

TEST(ClippingWiden, UnionFirstMergesTheFigures)
{
    // Two squares sharing a side: united first they widen as one rectangle; otherwise the grown
    // squares merge in the offset but each shrinks on its own.
    Pen pen(Color(255, 0, 0, 0), 2.0f);
    pen.SetLineJoin(LineJoinMiter);
    GraphicsPath united, separate;
    for (GraphicsPath* path : {&united, &separate}) {
        AddSquare(*path, 0, 0, 100);
        AddSquare(*path, 100, 0, 100);
    }
    CUtilities().Widen(&united, &pen, true, 0.25);
    CUtilities().Widen(&separate, &pen, false, 0.25);
    const std::vector<Figure> figures = Figures(united);
    ASSERT_EQ(figures.size(), 2u);
    ExpectBounds(Bounds(figures[0].points), -1, -1, 201, 101, 1e-4);
    ExpectBounds(Bounds(figures[1].points), 1, 1, 199, 99, 1e-4);
    EXPECT_EQ(Figures(separate).size(), 3u);
}

TEST(ClippingWiden, NullArgumentsChangeNothing)
{
    GraphicsPath path;
    AddSquare(path, 0, 0, 10);
    CUtilities().Widen(&path, nullptr, false, 0.25);
    EXPECT_EQ(path.GetPointCount(), 4);
    Pen pen(Color(255, 0, 0, 0), 2.0f);
    CUtilities().Widen(nullptr, &pen, false, 0.25);
}

TEST(ClippingIntersections, PolylinesReportEachCrossingOnce)
{
    CUtilities u;
    // Two polylines crossing at a vertex they share, and once more elsewhere.
    const std::vector<PointF> a = {{0, 0}, {10, 10}, {20, 0}};
    const std::vector<PointF> b = {{0, 10}, {10, 10}, {20, 20}, {20, -10}};
    std::vector<PointF> out;
    EXPECT_TRUE(u.FindIntersectionPolygons(a, b, out));
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0], PointF(10, 10));
    EXPECT_EQ(out[1], PointF(20, 0));

    // Points already in the list block equal ones and count for the result.
    std::vector<PointF> seeded = {PointF(10, 10)};
    const std::vector<PointF> c = {{0, 0}, {10, 10}};
    const std::vector<PointF> d = {{0, 20}, {10, 10}};
    EXPECT_TRUE(u.FindIntersectionPolygons(c, d, seeded));
    EXPECT_EQ(seeded.size(), 1u);

    // Overlapping collinear segments give no point; nothing at all gives false.
    const std::vector<PointF> e = {{0, 0}, {10, 0}};
    const std::vector<PointF> f = {{5, 0}, {15, 0}};
    std::vector<PointF> none;
    EXPECT_FALSE(u.FindIntersectionPolygons(e, f, none));
    EXPECT_FALSE(u.FindIntersectionPolygons({}, f, none));
    EXPECT_FALSE(u.FindIntersectionPolygons({PointF(1, 1)}, f, none));
    EXPECT_TRUE(none.empty());
}

TEST(ClippingIntersections, SegmentsAnswerOnBothAndWriteTheLineCrossing)
{
    CUtilities u;
    PointF out(-7, -7);
    EXPECT_TRUE(u.FindIntersectionSegments({0, 0}, {10, 0}, {5, -5}, {5, 5}, &out));
    EXPECT_EQ(out, PointF(5, 0));
    // Ends count.
    EXPECT_TRUE(u.FindIntersectionSegments({0, 0}, {10, 0}, {10, 0}, {10, 5}, &out));
    EXPECT_EQ(out, PointF(10, 0));
    // Lines that cross outside both segments: false, but the crossing is written.
    EXPECT_FALSE(u.FindIntersectionSegments({0, 0}, {1, 0}, {5, 1}, {5, 2}, &out));
    EXPECT_EQ(out, PointF(5, 0));
    // Parallel segments: false and nothing written.
    out = PointF(-7, -7);
    EXPECT_FALSE(u.FindIntersectionSegments({0, 0}, {10, 0}, {0, 1}, {10, 1}, &out));
    EXPECT_EQ(out, PointF(-7, -7));
    // Zero-length segments give no crossing and no NaN.
    EXPECT_FALSE(u.FindIntersectionSegments({3, 3}, {3, 3}, {0, 0}, {10, 10}, &out));
    EXPECT_EQ(out, PointF(-7, -7));
}
