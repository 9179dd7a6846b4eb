// GraphicsPath and GraphicsPathIterator: building, reading back, geometry, hit tests, and what
// libgdiplus 6.1 does with Widen and Outline.
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <utility>
#include <vector>
#include "WrapperTestSupport.h"

using namespace Gdiplus;
using namespace wrapper_test;

namespace {

std::vector<PointF> PointsOf(const GraphicsPath& path)
{
    std::vector<PointF> pts(path.GetPointCount());
    if (!pts.empty())
        path.GetPathPoints(pts.data(), INT(pts.size()));
    return pts;
}

std::vector<BYTE> TypesOf(const GraphicsPath& path)
{
    std::vector<BYTE> types(path.GetPointCount());
    if (!types.empty())
        path.GetPathTypes(types.data(), INT(types.size()));
    return types;
}

bool HasBezier(const GraphicsPath& path)
{
    for (BYTE t : TypesOf(path))
        if ((t & PathPointTypePathTypeMask) == PathPointTypeBezier)
            return true;
    return false;
}

} // namespace

TEST(GraphicsPath, LinesAndBeziersReadBackWithTheirTypes)
{
    GraphicsPath path;
    EXPECT_EQ(FillModeAlternate, path.GetFillMode());
    EXPECT_EQ(Ok, path.AddLine(PointF(1, 2), PointF(30, 40)));
    const PointF bez[] = {{30, 40}, {50, 0}, {70, 80}, {90, 10}, {100, 20}, {110, 30}, {120, 0}};
    EXPECT_EQ(Ok, path.AddBeziers(bez, 7));
    EXPECT_EQ(Ok, path.CloseFigure());

    ASSERT_EQ(8, path.GetPointCount());  // the Bezier's first point joins the line's end
    std::vector<PointF> pts = PointsOf(path);
    std::vector<BYTE> types = TypesOf(path);
    EXPECT_EQ(PointF(1, 2), pts[0]);
    EXPECT_EQ(PointF(30, 40), pts[1]);
    EXPECT_EQ(PointF(120, 0), pts[7]);
    EXPECT_EQ(PathPointTypeStart, types[0]);
    EXPECT_EQ(PathPointTypeLine, types[1]);
    for (int i = 2; i < 7; ++i)
        EXPECT_EQ(PathPointTypeBezier, types[i]) << i;
    EXPECT_EQ(PathPointTypeBezier | PathPointTypeCloseSubpath, types[7]);

    PointF last;
    EXPECT_EQ(Ok, path.GetLastPoint(&last));
    EXPECT_EQ(PointF(120, 0), last);

    Point ipts[8];
    EXPECT_EQ(Ok, path.GetPathPoints(ipts, 8));
    EXPECT_EQ(Point(30, 40), ipts[1]);

    PathData data;
    EXPECT_EQ(Ok, path.GetPathData(&data));
    ASSERT_EQ(8, data.Count);
    EXPECT_EQ(PointF(70, 80), data.Points[3]);
    EXPECT_EQ(types[7], data.Types[7]);
}

TEST(GraphicsPath, FromPointsAndTypesCloneAndReset)
{
    const PointF pts[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    const BYTE types[] = {PathPointTypeStart, PathPointTypeLine, PathPointTypeLine,
                          PathPointTypeLine | PathPointTypeCloseSubpath};
    GraphicsPath path(pts, types, 4, FillModeWinding);
    EXPECT_EQ(Ok, path.GetLastStatus());
    EXPECT_EQ(FillModeWinding, path.GetFillMode());
    EXPECT_EQ(4, path.GetPointCount());

    GraphicsPath* clone = path.Clone();
    ASSERT_NE(nullptr, clone);
    EXPECT_EQ(Ok, path.Reset());
    EXPECT_EQ(0, path.GetPointCount());
    EXPECT_EQ(FillModeAlternate, path.GetFillMode());  // Reset also restores the fill mode
    ASSERT_EQ(4, clone->GetPointCount());              // the clone is independent
    EXPECT_EQ(PointF(10, 10), PointsOf(*clone)[2]);
    EXPECT_EQ(FillModeWinding, clone->GetFillMode());
    delete clone;

    const Point ipts[] = {{0, 0}, {5, 5}};
    const BYTE itypes[] = {PathPointTypeStart, PathPointTypeLine};
    GraphicsPath ipath(ipts, itypes, 2);
    EXPECT_EQ(PointF(5, 5), PointsOf(ipath)[1]);
}

TEST(GraphicsPath, StatusIsKeptUntilReadAndThenReset)
{
    GraphicsPath path;
    const PointF five[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}};
    EXPECT_EQ(InvalidParameter, path.AddBeziers(five, 5));  // a Bezier run needs 1 + 3n points
    EXPECT_EQ(Ok, path.AddLine(0.f, 0.f, 5.f, 5.f));         // a later success does not clear it
    EXPECT_EQ(InvalidParameter, path.GetLastStatus());
    EXPECT_EQ(Ok, path.GetLastStatus());
    EXPECT_EQ(InvalidParameter, path.AddLines(static_cast<const PointF*>(nullptr), 3));
    EXPECT_EQ(InvalidParameter, path.GetPathPoints(static_cast<PointF*>(nullptr), 1));
    EXPECT_EQ(InvalidParameter, path.GetLastStatus());
    EXPECT_EQ(Ok, path.GetLastStatus());
}

TEST(GraphicsPath, FiguresClosedAndStarted)
{
    GraphicsPath path;
    path.AddLine(0, 0, 10, 0);
    path.AddLine(10, 0, 10, 10);
    path.StartFigure();
    path.AddLine(20, 0, 30, 0);
    path.AddLine(30, 0, 30, 10);
    std::vector<BYTE> types = TypesOf(path);
    ASSERT_EQ(6u, types.size());
    EXPECT_EQ(PathPointTypeStart, types[3]);
    EXPECT_EQ(0, types[2] & PathPointTypeCloseSubpath);
    EXPECT_EQ(Ok, path.CloseAllFigures());
    types = TypesOf(path);
    EXPECT_NE(0, types[2] & PathPointTypeCloseSubpath);
    EXPECT_NE(0, types[5] & PathPointTypeCloseSubpath);

    GraphicsPathIterator it(&path);
    EXPECT_EQ(2, it.GetSubpathCount());
    EXPECT_EQ(6, it.GetCount());
    EXPECT_FALSE(it.HasCurve());
    INT start = -1, end = -1;
    BOOL closed = 0;
    EXPECT_EQ(3, it.NextSubpath(&start, &end, &closed));
    EXPECT_EQ(0, start);
    EXPECT_EQ(2, end);
    EXPECT_TRUE(closed);
    EXPECT_EQ(3, it.NextSubpath(&start, &end, &closed));
    EXPECT_EQ(3, start);
    EXPECT_EQ(5, end);
    EXPECT_EQ(0, it.NextSubpath(&start, &end, &closed));
    it.Rewind();
    GraphicsPath sub;
    EXPECT_EQ(3, it.NextSubpath(&sub, &closed));
    EXPECT_EQ(3, sub.GetPointCount());
    EXPECT_EQ(PointF(10, 10), PointsOf(sub)[2]);
}

TEST(GraphicsPathIterator, TypesMarkersAndCopies)
{
    GraphicsPath path;
    path.AddLine(0, 0, 10, 0);
    path.AddBezier(10, 0, 20, 10, 30, 10, 40, 0);
    path.SetMarker();
    path.StartFigure();
    path.AddLine(50, 0, 60, 0);

    GraphicsPathIterator it(&path);
    EXPECT_TRUE(it.HasCurve());
    INT start = -1, end = -1;
    BOOL closed = 1;
    ASSERT_EQ(5, it.NextSubpath(&start, &end, &closed));
    EXPECT_FALSE(closed);
    BYTE type = 0;
    EXPECT_EQ(2, it.NextPathType(&type, &start, &end));
    EXPECT_EQ(PathPointTypeLine, type);
    EXPECT_EQ(4, it.NextPathType(&type, &start, &end));
    EXPECT_EQ(PathPointTypeBezier, type);
    EXPECT_EQ(1, start);
    EXPECT_EQ(4, end);

    GraphicsPathIterator markers(&path);
    EXPECT_EQ(5, markers.NextMarker(&start, &end));  // up to the marked point
    EXPECT_EQ(0, start);
    EXPECT_EQ(4, end);
    EXPECT_EQ(2, markers.NextMarker(&start, &end));
    EXPECT_EQ(5, start);

    PointF pts[7];
    BYTE types[7];
    GraphicsPathIterator all(&path);
    EXPECT_EQ(7, all.Enumerate(pts, types, 7));
    EXPECT_EQ(PointF(60, 0), pts[6]);
    EXPECT_EQ(3, all.CopyData(pts, types, 2, 4));
    EXPECT_EQ(PointF(20, 10), pts[0]);
    EXPECT_EQ(PointF(40, 0), pts[2]);
}

TEST(GraphicsPath, ClosedShapes)
{
    GraphicsPath path;
    path.AddRectangle(RectF(10, 20, 30, 40));
    path.AddEllipse(100, 100, 50, 20);
    const Point tri[] = {{0, 0}, {10, 0}, {5, 8}};
    path.AddPolygon(tri, 3);
    path.AddPie(RectF(200, 200, 40, 40), 0, 90);
    GraphicsPathIterator it(&path);
    ASSERT_EQ(4, it.GetSubpathCount());
    INT start, end;
    BOOL closed;
    // libgdiplus repeats a polygon's first point at its end (4 points for a triangle).
    const INT expected[] = {4, 13, 4, 7};
    for (INT n : expected) {
        EXPECT_EQ(n, it.NextSubpath(&start, &end, &closed));
        EXPECT_TRUE(closed);
    }
    std::vector<PointF> pts = PointsOf(path);
    EXPECT_EQ(PointF(10, 20), pts[0]);
    EXPECT_EQ(PointF(40, 60), pts[2]);
    EXPECT_EQ(PointF(150, 110), pts[4]);   // the ellipse starts at angle 0
    EXPECT_EQ(PointF(0, 0), pts[20]);
    EXPECT_EQ(PointF(220, 220), pts[21]);  // the pie starts at its centre

    RectF rects[2] = {RectF(0, 0, 1, 1), RectF(5, 5, 1, 1)};
    GraphicsPath two;
    EXPECT_EQ(Ok, two.AddRectangles(rects, 2));
    EXPECT_EQ(8, two.GetPointCount());
}

TEST(GraphicsPath, ArcsCurvesAndAddedPaths)
{
    GraphicsPath arc;
    arc.AddArc(0.f, 0.f, 100.f, 100.f, 0.f, 90.f);
    std::vector<PointF> pts = PointsOf(arc);
    ASSERT_EQ(4u, pts.size());
    EXPECT_NEAR(100, pts[0].X, 1e-3);
    EXPECT_NEAR(50, pts[0].Y, 1e-3);
    EXPECT_NEAR(50, pts[3].X, 1e-3);  // clockwise on screen: 90 degrees ends at the bottom
    EXPECT_NEAR(100, pts[3].Y, 1e-3);

    // A cardinal spline passes through its points; the tension moves the control points.
    const PointF knots[] = {{0, 0}, {50, 50}, {100, 0}};
    GraphicsPath loose, tight;
    loose.AddCurve(knots, 3, 1.0f);
    tight.AddCurve(knots, 3, 0.0f);
    std::vector<PointF> a = PointsOf(loose), b = PointsOf(tight);
    ASSERT_EQ(7u, a.size());
    EXPECT_EQ(PointF(50, 50), a[3]);
    EXPECT_EQ(PointF(100, 0), a[6]);
    EXPECT_NE(a[1], b[1]);
    EXPECT_EQ(PointF(0, 0), b[1]);  // tension 0: straight segments

    GraphicsPath closedCurve;
    closedCurve.AddClosedCurve(knots, 3, 0.5f);
    EXPECT_EQ(10, closedCurve.GetPointCount());
    EXPECT_NE(0, TypesOf(closedCurve).back() & PathPointTypeCloseSubpath);

    GraphicsPath first, second;
    first.AddLine(0, 0, 10, 0);
    second.AddLine(20, 0, 30, 0);
    GraphicsPath joined;
    joined.AddPath(&first, 0);
    joined.AddPath(&second, 1);
    EXPECT_EQ(PathPointTypeLine, TypesOf(joined)[2]);   // connected: a line to the added start
    GraphicsPath apart;
    apart.AddPath(&first, 0);
    apart.AddPath(&second, 0);
    EXPECT_EQ(PathPointTypeStart, TypesOf(apart)[2]);
}

TEST(GraphicsPath, BoundsTransformReverse)
{
    GraphicsPath path;
    path.AddEllipse(RectF(10, 20, 100, 50));
    RectF bounds;
    EXPECT_EQ(Ok, path.GetBounds(&bounds));
    EXPECT_NEAR(10, bounds.X, 0.01);
    EXPECT_NEAR(20, bounds.Y, 0.01);
    EXPECT_NEAR(100, bounds.Width, 0.01);
    EXPECT_NEAR(50, bounds.Height, 0.01);

    Matrix shift(1, 0, 0, 1, 5, 7);
    EXPECT_EQ(Ok, path.GetBounds(&bounds, &shift));  // bounds of a transformed copy
    EXPECT_NEAR(15, bounds.X, 0.01);
    Rect ibounds;
    EXPECT_EQ(Ok, path.GetBounds(&ibounds));
    EXPECT_EQ(10, ibounds.X);
    EXPECT_EQ(Ok, path.Transform(&shift));
    EXPECT_EQ(Ok, path.Transform(nullptr));  // no matrix: nothing to do
    path.GetBounds(&bounds);
    EXPECT_NEAR(15, bounds.X, 0.01);
    EXPECT_NEAR(27, bounds.Y, 0.01);

    GraphicsPath line;
    const PointF pts[] = {{0, 0}, {1, 1}, {2, 0}};
    line.AddLines(pts, 3);
    EXPECT_EQ(Ok, line.Reverse());
    std::vector<PointF> r = PointsOf(line);
    EXPECT_EQ(PointF(2, 0), r[0]);
    EXPECT_EQ(PointF(0, 0), r[2]);
}

TEST(GraphicsPath, FlattenReplacesCurvesWithinTheFlatness)
{
    GraphicsPath path;
    path.AddEllipse(RectF(0, 0, 200, 100));
    ASSERT_TRUE(HasBezier(path));
    EXPECT_EQ(Ok, path.Flatten(nullptr, 0.25f));
    EXPECT_FALSE(HasBezier(path));
    std::vector<PointF> pts = PointsOf(path);
    EXPECT_GT(pts.size(), 13u);
    for (const PointF& p : pts) {
        // every vertex lies on the ellipse (x-100)^2/100^2 + (y-50)^2/50^2 = 1
        double e = std::hypot((p.X - 100) / 100.0, (p.Y - 50) / 50.0);
        EXPECT_NEAR(1.0, e, 0.01);
    }

    GraphicsPath coarse;
    coarse.AddEllipse(RectF(0, 0, 200, 100));
    Matrix twice(2, 0, 0, 2, 0, 0);
    coarse.Flatten(&twice, 4.0f);
    RectF bounds;
    coarse.GetBounds(&bounds);
    EXPECT_NEAR(400, bounds.Width, 1);  // the matrix is applied
    EXPECT_LT(coarse.GetPointCount(), INT(pts.size()));
}

// Flattening keeps each figure's closing mark: ellipses (which the library reopens), closed
// Bezier figures and open lines alike.
TEST(GraphicsPath, FlattenKeepsClosedFiguresClosed)
{
    GraphicsPath path;
    path.AddEllipse(RectF(0, 0, 200, 100));
    path.StartFigure();
    path.AddLine(PointF(300, 0), PointF(400, 0));
    path.StartFigure();
    path.AddBezier(PointF(0, 200), PointF(50, 160), PointF(100, 240), PointF(150, 200));
    path.CloseFigure();
    path.AddEllipse(RectF(300, 200, 50, 50));
    ASSERT_EQ(Ok, path.Flatten(nullptr, 0.25f));
    GraphicsPathIterator iterator(&path);
    INT start = 0, end = 0;
    BOOL closed = false;
    std::vector<bool> found;
    while (iterator.NextSubpath(&start, &end, &closed) > 0)
        found.push_back(closed != FALSE);
    EXPECT_EQ((std::vector<bool>{true, false, true, true}), found);
    EXPECT_FALSE(HasBezier(path));
}

TEST(GraphicsPath, IsVisibleFollowsTheFillMode)
{
    GraphicsPath ring;
    ring.AddRectangle(RectF(0, 0, 100, 100));
    ring.AddRectangle(RectF(25, 25, 50, 50));  // same direction: a hole only in alternate mode
    EXPECT_TRUE(ring.IsVisible(PointF(10, 10)));
    EXPECT_FALSE(ring.IsVisible(PointF(50, 50)));
    EXPECT_FALSE(ring.IsVisible(150.f, 50.f));
    EXPECT_TRUE(ring.IsVisible(Point(10, 90)));
    ring.SetFillMode(FillModeWinding);
    EXPECT_TRUE(ring.IsVisible(PointF(50, 50)));
    EXPECT_EQ(Ok, ring.GetLastStatus());

    Canvas canvas(10, 10);
    EXPECT_TRUE(ring.IsVisible(PointF(10, 10), &canvas.graphics));
}

// Hit tests decide at a fraction of a unit, at any size: a handle is under two map units wide at
// high zoom, and map outlines run to thousands of pixels.
TEST(GraphicsPath, IsVisibleIsExactNearEdgesAtAnySize)
{
    GraphicsPath square;
    square.AddRectangle(RectF(0, 0, 100, 100));
    EXPECT_TRUE(square.IsVisible(PointF(99.8f, 50)));
    EXPECT_FALSE(square.IsVisible(PointF(100.2f, 50)));
    EXPECT_TRUE(square.IsVisible(PointF(0.2f, 0.2f)));
    EXPECT_FALSE(square.IsVisible(PointF(-0.2f, 50)));

    const REAL r = 4000;
    GraphicsPath disc;
    disc.AddEllipse(RectF(0, 0, 2 * r, 2 * r));   // Bezier quarters
    const struct { REAL dx; bool inside; } cases[] = {{r - 0.3f, true}, {r + 0.3f, false}, {0, true}};
    for (const auto& c : cases) {
        EXPECT_EQ(c.inside, bool(disc.IsVisible(PointF(r + c.dx, r)))) << c.dx;
        EXPECT_EQ(c.inside, bool(disc.IsVisible(PointF(r, r - c.dx)))) << c.dx;
    }

    GraphicsPath open;   // an open figure is filled as if closed
    open.AddLine(0, 0, 100, 0);
    open.AddLine(100, 0, 0, 100);
    EXPECT_TRUE(open.IsVisible(PointF(20, 20)));
    EXPECT_FALSE(open.IsVisible(PointF(80, 80)));
    EXPECT_FALSE(GraphicsPath().IsVisible(PointF(0, 0)));
}

// A path without curves is read as it stands, one with curves through a flattened copy: over
// seeded polylines (open and closed figures, repeated and shared points, one-point figures,
// huge coordinates, both fill modes) the library's flattening gives the same points and types
// back, and the answers equal those of the same path with a far closed curve figure added
// (which goes through the copy, and whose edges no probe's ray meets).
TEST(GraphicsPath, IsVisibleReadsAPathWithoutCurvesAsItStands)
{
    std::mt19937 rng(7681);
    std::uniform_real_distribution<float> at(-50.0f, 150.0f);
    std::uniform_int_distribution<int> die(0, 9);
    int inside = 0, outside = 0, held = 0;
    for (int trial = 0; trial < 300; ++trial) {
        SCOPED_TRACE(trial);
        std::vector<PointF> points;
        std::vector<BYTE> types;
        const float scale = die(rng) == 0 ? 2.0e6f : 1.0f;
        for (int f = 1 + die(rng) % 4; f > 0; --f) {
            const int count = die(rng) == 0 ? 1 : 2 + die(rng);
            for (int k = 0; k < count; ++k) {
                PointF p(at(rng) * scale, at(rng) * scale);
                if (!points.empty() && die(rng) == 0)
                    p = points[rng() % points.size()];
                points.push_back(p);
                types.push_back(k == 0 ? BYTE(PathPointTypeStart) : BYTE(PathPointTypeLine));
            }
            if (die(rng) < 4)
                types.back() |= PathPointTypeCloseSubpath;
        }
        const FillMode mode = die(rng) < 5 ? FillModeAlternate : FillModeWinding;
        GraphicsPath lines(points.data(), types.data(), INT(points.size()), mode);
        GraphicsPath flattened(points.data(), types.data(), INT(points.size()), mode);
        flattened.Flatten(nullptr, 0.05f);
        // (The library refuses some type runs, such as a closed one-point figure: an empty path.)
        held += lines.GetPointCount() > 0;
        ASSERT_EQ(TypesOf(flattened), TypesOf(lines));
        const std::vector<PointF> flat = PointsOf(flattened), own = PointsOf(lines);
        ASSERT_EQ(flat.size(), own.size());
        for (size_t k = 0; k < flat.size(); ++k)
            ASSERT_TRUE(flat[k].Equals(own[k])) << k;

        GraphicsPath withCurve(points.data(), types.data(), INT(points.size()), mode);
        withCurve.StartFigure();
        withCurve.AddEllipse(RectF(0, 1.0e9f, 100, 100));
        std::vector<PointF> probes = points;
        for (size_t k = 0; k < points.size(); ++k)
            probes.push_back(PointF(at(rng) * scale, points[k].Y));
        for (int k = 0; k < 20; ++k)
            probes.push_back(PointF(at(rng) * scale, at(rng) * scale));
        for (const PointF& p : probes) {
            const bool answer = lines.IsVisible(p) != FALSE;
            ASSERT_EQ(answer, withCurve.IsVisible(p) != FALSE) << p.X << ", " << p.Y;
            (answer ? inside : outside) += 1;
        }
    }
    EXPECT_GT(inside, 1000);
    EXPECT_GT(outside, 1000);
    EXPECT_GT(held, 200);
}

TEST(GraphicsPath, IsOutlineVisibleUsesThePenWidth)
{
    GraphicsPath path;
    path.AddLine(0, 50, 100, 50);
    Pen thin(Color(Black), 2);
    Pen wide(Color(Black), 20);
    EXPECT_TRUE(path.IsOutlineVisible(PointF(50, 50), &thin));
    EXPECT_FALSE(path.IsOutlineVisible(PointF(50, 58), &thin));
    EXPECT_TRUE(path.IsOutlineVisible(PointF(50, 58), &wide));
    EXPECT_FALSE(path.IsOutlineVisible(PointF(50, 70), &wide));
    EXPECT_TRUE(path.IsOutlineVisible(50, 55, &wide));
}

// libgdiplus 6.1: Widen does not widen. It flattens the path (the pen is not applied: the bounds
// stay those of the centre line) and logs "NOT IMPLEMENTED" on stderr at every call. Code that
// needs an outline widens with its own routine.
TEST(GraphicsPathPinned, WidenOnlyFlattens)
{
    GraphicsPath widened, flattened;
    widened.AddEllipse(RectF(0, 0, 100, 50));
    flattened.AddEllipse(RectF(0, 0, 100, 50));
    Pen pen(Color(Black), 10);

    ::testing::internal::CaptureStderr();
    Status s = widened.Widen(&pen, nullptr, 0.25f);
    std::string log = ::testing::internal::GetCapturedStderr();
    flattened.Flatten(nullptr, 0.25f);

    EXPECT_EQ(Ok, s);
    EXPECT_NE(std::string::npos, log.find("NOT IMPLEMENTED")) << log;
    EXPECT_FALSE(HasBezier(widened));
    ASSERT_EQ(flattened.GetPointCount(), widened.GetPointCount());
    std::vector<PointF> a = PointsOf(widened), b = PointsOf(flattened);
    for (size_t i = 0; i < a.size(); ++i)
        EXPECT_EQ(b[i], a[i]) << i;
    RectF bounds;
    widened.GetBounds(&bounds);
    EXPECT_NEAR(100, bounds.Width, 0.01);  // not 110: the pen's half width on each side is missing
}

// libgdiplus 6.1: Outline (GdipWindingModeOutline) flattens the path and then answers
// NotImplemented: no outline is made and the curves are gone.
TEST(GraphicsPathPinned, OutlineOnlyFlattensAndAnswersNotImplemented)
{
    GraphicsPath path, flattened;
    path.AddEllipse(RectF(0, 0, 100, 50));
    flattened.AddEllipse(RectF(0, 0, 100, 50));
    flattened.Flatten(nullptr, 0.25f);
    EXPECT_EQ(NotImplemented, path.Outline(nullptr, 0.25f));
    EXPECT_EQ(NotImplemented, path.GetLastStatus());
    EXPECT_FALSE(HasBezier(path));
    EXPECT_EQ(flattened.GetPointCount(), path.GetPointCount());
}

// libgdiplus 6.1: Warp logs "NOT IMPLEMENTED", answers Ok and only flattens: the points are not moved.
TEST(GraphicsPathPinned, WarpOnlyFlattens)
{
    GraphicsPath path;
    path.AddEllipse(RectF(0, 0, 10, 10));
    const PointF dest[] = {{100, 100}, {200, 100}, {100, 300}};
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(Ok, path.Warp(dest, 3, RectF(0, 0, 10, 10)));
    std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(std::string::npos, log.find("NOT IMPLEMENTED")) << log;
    EXPECT_FALSE(HasBezier(path));
    RectF bounds;
    path.GetBounds(&bounds);
    EXPECT_NEAR(0, bounds.X, 0.01);
    EXPECT_NEAR(10, bounds.Width, 0.01);
}

TEST(GraphicsPathWrapper, AddingAnEmptyPathChangesNothing)
{
    // libgdiplus crashes when the added path has no points
    GraphicsPath path;
    path.AddLine(0.0f, 0.0f, 10.0f, 0.0f);
    GraphicsPath empty;
    EXPECT_EQ(Ok, path.AddPath(&empty, TRUE));
    EXPECT_EQ(Ok, path.AddPath(&empty, FALSE));
    EXPECT_EQ(2, path.GetPointCount());
    GraphicsPath target;
    EXPECT_EQ(Ok, target.AddPath(&empty, FALSE));
    EXPECT_EQ(0, target.GetPointCount());
}

// AddFigures against AddPath of a path made of the same arrays: from paths empty (of either fill
// mode) or holding an open or a closed figure, with figures all closed, the last one open, one
// point alone, or types the library refuses; then the same further additions to both, which show
// whether the next point starts a figure.
TEST(GraphicsPath, AddFiguresIsAddPathOfAPathMadeOfTheArrays)
{
    const BYTE S = PathPointTypeStart, L = PathPointTypeLine, C = PathPointTypeCloseSubpath;
    struct Arrays {
        const char* name;
        std::vector<PointF> points;
        std::vector<BYTE> types;
    };
    const std::vector<Arrays> arrays = {
        {"closed figures",
         {{1, 1}, {5, 1}, {5, 4}, {1, 1}, {10, 10}, {12, 10}, {10, 10}},
         {S, L, L, BYTE(L | C), S, L, BYTE(L | C)}},
        {"last figure open", {{1, 1}, {5, 1}, {5, 4}, {1, 1}, {10, 10}, {12, 10}}, {S, L, L, BYTE(L | C), S, L}},
        {"one point", {{3, 3}}, {BYTE(S | C)}},
        {"a line first", {{2, 2}, {4, 4}, {6, 2}}, {L, L, BYTE(L | C)}},
        {"refused types", {{1, 1}, {2, 2}}, {S, BYTE(S | C)}},
    };
    struct Start {
        const char* name;
        FillMode mode;
        std::function<void(GraphicsPath&)> fill;
    };
    const std::vector<Start> starts = {
        {"empty", FillModeAlternate, [](GraphicsPath&) {}},
        {"empty winding", FillModeWinding, [](GraphicsPath&) {}},
        {"open line", FillModeAlternate, [](GraphicsPath& p) { p.AddLine(0.0f, 0.0f, 3.0f, 0.0f); }},
        {"closed figure", FillModeWinding, [](GraphicsPath& p) {
             p.AddRectangle(RectF(0, 0, 2, 2));
         }},
    };
    GraphicsPath extra;
    extra.AddLine(20.0f, 20.0f, 25.0f, 20.0f);
    auto same = [](const GraphicsPath& want, const GraphicsPath& got) {
        const std::vector<PointF> wp = PointsOf(want), gp = PointsOf(got);
        bool equal = wp.size() == gp.size() && TypesOf(want) == TypesOf(got) && want.GetFillMode() == got.GetFillMode();
        for (size_t i = 0; equal && i < wp.size(); ++i)
            equal = wp[i].Equals(gp[i]);
        return equal;
    };
    for (const Arrays& a : arrays)
        for (const Start& start : starts) {
            GraphicsPath want(start.mode), got(start.mode);
            start.fill(want);
            start.fill(got);
            const INT n = INT(a.points.size());
            {
                const GraphicsPath figures(a.points.data(), a.types.data(), n);
                EXPECT_EQ(want.AddPath(&figures, FALSE), got.AddFigures(a.points.data(), a.types.data(), n))
                    << a.name << ", " << start.name;
            }
            EXPECT_TRUE(same(want, got)) << a.name << ", " << start.name;
            const std::vector<std::pair<const char*, std::function<void(GraphicsPath&)>>> then = {
                {"AddLine", [](GraphicsPath& p) { p.AddLine(1.0f, 7.0f, 2.0f, 8.0f); }},
                {"AddPath connected", [&](GraphicsPath& p) { p.AddPath(&extra, TRUE); }},
                {"AddBezier", [](GraphicsPath& p) { p.AddBezier(0.0f, 0.0f, 1.0f, 2.0f, 3.0f, 2.0f, 4.0f, 0.0f); }},
                {"CloseFigure", [](GraphicsPath& p) { p.CloseFigure(); }},
                {"AddLine after", [](GraphicsPath& p) { p.AddLine(9.0f, 9.0f, 8.0f, 9.0f); }},
            };
            for (const auto& [name, step] : then) {
                step(want);
                step(got);
                EXPECT_TRUE(same(want, got)) << a.name << ", " << start.name << ", then " << name;
            }
            const std::unique_ptr<GraphicsPath> wantClone(want.Clone()), gotClone(got.Clone());
            ASSERT_TRUE(wantClone && gotClone);
            EXPECT_TRUE(same(*wantClone, *gotClone)) << a.name << ", " << start.name << ", cloned";
        }
}

TEST(GraphicsPath, EveryChangeGivesANewStampAndReadingKeepsIt)
{
    // Callers remember results by stamp: a change that kept the stamp would hand out stale
    // bounds, and a read that changed it would waste the memory. (Widen, Outline and Warp are left
    // out: libgdiplus logs their missing parts once per process, which the pinned tests read.)
    const PointF pts[] = {{1, 1}, {9, 2}, {5, 8}, {2, 6}};
    Matrix move;
    move.Translate(3, 4);
    Pen pen(Color(255, 0, 0, 0), 4.0f);
    GraphicsPath extra;
    extra.AddLine(0.0f, 0.0f, 5.0f, 5.0f);
    const std::vector<std::pair<const char*, std::function<void(GraphicsPath&)>>> changes = {
        {"Reset", [](GraphicsPath& p) { p.Reset(); }},
        {"SetFillMode", [](GraphicsPath& p) { p.SetFillMode(FillModeWinding); }},
        {"StartFigure", [](GraphicsPath& p) { p.StartFigure(); }},
        {"CloseFigure", [](GraphicsPath& p) { p.CloseFigure(); }},
        {"CloseAllFigures", [](GraphicsPath& p) { p.CloseAllFigures(); }},
        {"SetMarker", [](GraphicsPath& p) { p.SetMarker(); }},
        {"ClearMarkers", [](GraphicsPath& p) { p.ClearMarkers(); }},
        {"Reverse", [](GraphicsPath& p) { p.Reverse(); }},
        {"AddLine", [](GraphicsPath& p) { p.AddLine(PointF(0, 0), PointF(1, 1)); }},
        {"AddLines", [&](GraphicsPath& p) { p.AddLines(pts, 4); }},
        {"AddBezier", [](GraphicsPath& p) { p.AddBezier(0.0f, 0.0f, 1.0f, 2.0f, 3.0f, 2.0f, 4.0f, 0.0f); }},
        {"AddBeziers", [&](GraphicsPath& p) { p.AddBeziers(pts, 4); }},
        {"AddCurve", [&](GraphicsPath& p) { p.AddCurve(pts, 4); }},
        {"AddClosedCurve", [&](GraphicsPath& p) { p.AddClosedCurve(pts, 4); }},
        {"AddArc", [](GraphicsPath& p) { p.AddArc(RectF(0, 0, 10, 10), 0, 90); }},
        {"AddRectangle", [](GraphicsPath& p) { p.AddRectangle(RectF(0, 0, 4, 4)); }},
        {"AddPolygon", [&](GraphicsPath& p) { p.AddPolygon(pts, 4); }},
        {"AddEllipse", [](GraphicsPath& p) { p.AddEllipse(0.0f, 0.0f, 6.0f, 3.0f); }},
        {"AddPie", [](GraphicsPath& p) { p.AddPie(RectF(0, 0, 10, 10), 0, 45); }},
        {"AddPath", [&](GraphicsPath& p) { p.AddPath(&extra, FALSE); }},
        {"AddFigures", [&](GraphicsPath& p) {
             const BYTE types[] = {PathPointTypeStart, PathPointTypeLine, PathPointTypeLine,
                                   PathPointTypeLine | PathPointTypeCloseSubpath};
             p.AddFigures(pts, types, 4);
         }},
        {"Transform", [&](GraphicsPath& p) { p.Transform(&move); }},
        {"Flatten", [](GraphicsPath& p) { p.Flatten(nullptr, 0.25f); }},
        // The iterator writes the figure or marked run it steps to into the path it is given.
        {"IteratorNextSubpath", [&](GraphicsPath& p) {
             GraphicsPathIterator figures(&extra);
             BOOL closed = FALSE;
             figures.NextSubpath(&p, &closed);
         }},
        {"IteratorNextMarker", [&](GraphicsPath& p) {
             GraphicsPathIterator runs(&extra);
             runs.NextMarker(&p);
         }},
    };
    for (const auto& [name, change] : changes) {
        GraphicsPath path;
        path.AddBeziers(pts, 4);
        const std::uint64_t before = path.GetStamp();
        change(path);
        EXPECT_NE(path.GetStamp(), before) << name;
    }

    GraphicsPath path;
    path.AddBeziers(pts, 4);
    const std::uint64_t stamp = path.GetStamp();
    RectF bounds;
    path.GetBounds(&bounds);
    (void)PointsOf(path);
    (void)TypesOf(path);
    (void)path.IsVisible(2.0f, 2.0f);
    (void)path.IsOutlineVisible(2.0f, 2.0f, &pen);
    PointF last;
    path.GetLastPoint(&last);
    std::unique_ptr<GraphicsPath> copy(path.Clone());
    EXPECT_EQ(path.GetStamp(), stamp);
    EXPECT_NE(copy->GetStamp(), stamp);
    EXPECT_NE(copy->GetStamp(), 0u);
}
