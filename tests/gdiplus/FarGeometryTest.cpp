// Geometry reaching far off the surface (hundreds of thousands of device px, where the library's
// antialiased rasteriser fills and strokes wrongly): the map view's far-coordinate triangle and
// open diagonal at zoom 10 and 20, huge ellipses and rectangles, and seeded polygons and
// polylines, each compared by coverage with the same geometry clipped by hand; and near geometry
// drawn exactly as the library draws it.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>
#include "WrapperTestSupport.h"

using namespace Gdiplus;
using namespace wrapper_test;

namespace {

struct DPoint {
    double x, y;
};
using Polyline = std::vector<DPoint>;

struct Window {
    double x0, y0, x1, y1;
};

// A white antialiased surface over our own pixels.
struct Surface {
    INT width, height;
    std::vector<std::uint32_t> pixels;
    Bitmap bitmap;
    Graphics graphics;
    Surface(INT w, INT h)
        : width(w), height(h), pixels(size_t(w) * size_t(h)),
          bitmap(w, h, w * 4, PixelFormat32bppPARGB, reinterpret_cast<BYTE*>(pixels.data())), graphics(&bitmap)
    {
        graphics.Clear(Color{White});
        graphics.SetSmoothingMode(SmoothingModeAntiAlias);
    }
    // Black drawn on white: how much of a pixel is covered, 0 to 255.
    int Coverage(size_t i) const { return 255 - int(pixels[i] & 0xFF); }
    double Covered() const
    {
        double sum = 0;
        for (size_t i = 0; i < pixels.size(); ++i)
            sum += Coverage(i);
        return sum / (255.0 * double(pixels.size()));
    }
};

// Share of pixels whose coverage differs by more than `levels` (antialiased edges of geometry
// cut at slightly different points differ by less).
double Differing(const Surface& a, const Surface& b, int levels = 64)
{
    size_t n = 0;
    for (size_t i = 0; i < a.pixels.size(); ++i)
        if (std::abs(a.Coverage(i) - b.Coverage(i)) > levels)
            ++n;
    return double(n) / double(a.pixels.size());
}

// The map view: device = zoom * (map - topLeft).
struct View {
    double zoom, left, top;
    const char* name;

    void Apply(Graphics& g) const
    {
        g.ResetTransform();
        g.ScaleTransform(REAL(zoom), REAL(zoom));
        g.TranslateTransform(REAL(-left), REAL(-top));
    }
    // The viewport in map px, grown by `margin` device px.
    Window World(INT width, INT height, double margin) const
    {
        return { left - margin / zoom, top - margin / zoom, left + (width + margin) / zoom,
                 top + (height + margin) / zoom };
    }
};

constexpr INT kViewWidth = 1920, kViewHeight = 1080;
constexpr double kMapSize = 16000;

View Middle(double zoom)
{
    return { zoom, kMapSize / 2 - kViewWidth / (2 * zoom), kMapSize / 2 - kViewHeight / (2 * zoom), "middle" };
}

View FarCorner(double zoom)
{
    return { zoom, kMapSize - kViewWidth / zoom, kMapSize - kViewHeight / zoom, "far corner" };
}

// ---- clipping by hand

// Sutherland-Hodgman: keeps the winding number of every point inside the window, so the clipped
// polygon fills alike under either fill rule.
Polyline ClipPolygon(Polyline poly, const Window& w)
{
    auto edge = [&](auto inside, auto cross) {
        Polyline out;
        for (size_t i = 0; i < poly.size(); ++i) {
            const DPoint& a = poly[i];
            const DPoint& b = poly[(i + 1) % poly.size()];
            if (inside(a))
                out.push_back(a);
            if (inside(a) != inside(b))
                out.push_back(cross(a, b));
        }
        poly = std::move(out);
    };
    auto atX = [](double x) {
        return [x](const DPoint& a, const DPoint& b) {
            double t = (x - a.x) / (b.x - a.x);
            return DPoint{ x, a.y + t * (b.y - a.y) };
        };
    };
    auto atY = [](double y) {
        return [y](const DPoint& a, const DPoint& b) {
            double t = (y - a.y) / (b.y - a.y);
            return DPoint{ a.x + t * (b.x - a.x), y };
        };
    };
    edge([&](const DPoint& p) { return p.x >= w.x0; }, atX(w.x0));
    edge([&](const DPoint& p) { return p.x <= w.x1; }, atX(w.x1));
    edge([&](const DPoint& p) { return p.y >= w.y0; }, atY(w.y0));
    edge([&](const DPoint& p) { return p.y <= w.y1; }, atY(w.y1));
    return poly;
}

// A run of a polyline inside the window, with the polyline's length before it.
struct ClippedRun {
    Polyline points;
    double before = 0;
};

// The runs of a polyline inside the window, each segment clipped on its own (Liang-Barsky); a
// closed polyline's run over its first point is one run.
std::vector<ClippedRun> ClipPolyline(const Polyline& p, bool closed, const Window& w)
{
    std::vector<ClippedRun> runs;
    bool open = false, firstFromStart = false;
    double s = 0;
    const size_t segments = closed ? p.size() : p.size() - 1;
    for (size_t i = 0; i < segments; ++i) {
        const DPoint a = p[i], b = p[(i + 1) % p.size()];
        const double dx = b.x - a.x, dy = b.y - a.y, length = std::hypot(dx, dy);
        double t0 = 0, t1 = 1;
        bool in = true;
        auto side = [&](double q, double r) {
            if (q == 0) {
                in = in && r >= 0;
                return;
            }
            double t = r / q;
            if (q < 0)
                t0 = std::max(t0, t);
            else
                t1 = std::min(t1, t);
        };
        side(-dx, a.x - w.x0);
        side(dx, w.x1 - a.x);
        side(-dy, a.y - w.y0);
        side(dy, w.y1 - a.y);
        if (!in || t0 > t1) {
            open = false;
        } else {
            if (t0 > 0)
                open = false;
            if (!open) {
                runs.push_back({ { { a.x + t0 * dx, a.y + t0 * dy } }, s + t0 * length });
                firstFromStart = firstFromStart || (i == 0 && t0 == 0);
                open = true;
            }
            runs.back().points.push_back({ a.x + t1 * dx, a.y + t1 * dy });
            if (t1 < 1)
                open = false;
        }
        s += length;
    }
    if (closed && open && firstFromStart && runs.size() >= 2) {
        runs.back().points.insert(runs.back().points.end(), runs.front().points.begin() + 1, runs.front().points.end());
        runs.erase(runs.begin());
    }
    return runs;
}

std::vector<PointF> Floats(const Polyline& p)
{
    std::vector<PointF> out;
    for (const DPoint& d : p)
        out.emplace_back(REAL(d.x), REAL(d.y));
    return out;
}

// World points under a matrix, and device points back.
Polyline ToDevice(const Matrix& m, const Polyline& world)
{
    REAL e[6];
    m.GetElements(e);
    Polyline out;
    for (const DPoint& p : world)
        out.push_back({ e[0] * p.x + e[2] * p.y + e[4], e[1] * p.x + e[3] * p.y + e[5] });
    return out;
}

std::vector<PointF> ToWorld(const Matrix& m, const Polyline& device)
{
    REAL e[6];
    m.GetElements(e);
    Matrix inverse(e[0], e[1], e[2], e[3], e[4], e[5]);
    inverse.Invert();
    std::vector<PointF> out = Floats(device);
    if (!out.empty())
        inverse.TransformPoints(out.data(), INT(out.size()));
    return out;
}

// Runs clipped in device space, back in world coordinates (`zoom`: device px per world unit).
std::vector<ClippedRun> RunsToWorld(const Matrix& m, double zoom, std::vector<ClippedRun> runs)
{
    for (ClippedRun& run : runs) {
        run.before /= zoom;
        const std::vector<PointF> world = ToWorld(m, run.points);
        run.points.clear();
        for (const PointF& p : world)
            run.points.push_back({ p.X, p.Y });
    }
    return runs;
}

// The figures of a path as polylines, its Bezier parts in fine equal steps.
std::vector<std::pair<Polyline, bool>> Flattened(const GraphicsPath& path)
{
    INT count = path.GetPointCount();
    std::vector<PointF> points(static_cast<size_t>(count));
    std::vector<BYTE> types(static_cast<size_t>(count));
    path.GetPathPoints(points.data(), count);
    path.GetPathTypes(types.data(), count);
    std::vector<std::pair<Polyline, bool>> figures;
    for (INT i = 0; i < count; ++i) {
        BYTE type = types[i] & PathPointTypePathTypeMask;
        DPoint p{ points[i].X, points[i].Y };
        if (type == PathPointTypeStart) {
            figures.push_back({ { p }, false });
        } else if (type == PathPointTypeBezier) {
            DPoint c[4] = { figures.back().first.back(), p, { points[i + 1].X, points[i + 1].Y },
                            { points[i + 2].X, points[i + 2].Y } };
            for (int step = 1; step <= 4096; ++step) {
                double t = step / 4096.0, u = 1 - t;
                double b0 = u * u * u, b1 = 3 * u * u * t, b2 = 3 * u * t * t, b3 = t * t * t;
                figures.back().first.push_back({ b0 * c[0].x + b1 * c[1].x + b2 * c[2].x + b3 * c[3].x,
                                                 b0 * c[0].y + b1 * c[1].y + b2 * c[2].y + b3 * c[3].y });
            }
            i += 2;
        } else {
            figures.back().first.push_back(p);
        }
        if (types[i] & PathPointTypeCloseSubpath)
            figures.back().second = true;
    }
    return figures;
}

// Strokes the runs as the hand-clipped oracle: one path for a solid pen, each run with its
// dash offset moved on by the length before it (in pen widths) for a dashed one. The length is
// taken modulo the pattern first, as floats lose the phase of lengths in the millions; the
// library draws pens thinner than a device pixel one pixel wide, their pattern in device pixels
// (`zoom`: device pixels per world unit, no turn).
void StrokeRuns(Graphics& g, Pen& pen, const std::vector<ClippedRun>& runs, double zoom = 1)
{
    if (pen.GetDashStyle() == DashStyleSolid) {
        GraphicsPath path;
        for (const ClippedRun& r : runs) {
            path.StartFigure();
            std::vector<PointF> f = Floats(r.points);
            path.AddLines(f.data(), INT(f.size()));
        }
        ASSERT_EQ(Ok, g.DrawPath(&pen, &path));
        return;
    }
    const REAL offset = pen.GetDashOffset();
    const INT count = pen.GetDashPatternCount();
    std::vector<REAL> pattern(static_cast<size_t>(count));
    pen.GetDashPattern(pattern.data(), count);
    double period = 0;
    for (REAL dash : pattern)
        period += dash;
    const double width = pen.GetWidth(), dashUnit = width * zoom < 1 ? 1 / zoom : width;
    for (const ClippedRun& r : runs) {
        pen.SetDashOffset(REAL(offset + std::fmod(r.before / dashUnit, period) * dashUnit / width));
        std::vector<PointF> f = Floats(r.points);
        ASSERT_EQ(Ok, g.DrawLines(&pen, f.data(), INT(f.size())));
    }
    pen.SetDashOffset(offset);
}

const std::vector<View>& MapViews()
{
    static const std::vector<View> views = { Middle(10), FarCorner(10), Middle(20), FarCorner(20) };
    return views;
}

} // namespace

// The triangle (1,1)-(15999,1)-(15999,15999) of a 16,000 px map, filled and outlined with
// antialiasing in a 1,920 x 1,080 viewport at the map's middle and far corner, zoom 10 and 20.
// Unguarded, the library paints 52-78 % of the viewport where a quarter to a half is inside.
TEST(FarGeometry, TriangleOfTheMapFillsAndStrokesAsClippedByHand)
{
    const Polyline triangle = { { 1, 1 }, { 15999, 1 }, { 15999, 15999 } };
    const std::vector<PointF> corners = Floats(triangle);
    SolidBrush black(Color{Black});
    for (const View& view : MapViews()) {
        SCOPED_TRACE(std::string(view.name) + " zoom " + std::to_string(int(view.zoom)));
        const std::vector<PointF> clippedF = Floats(ClipPolygon(triangle, view.World(kViewWidth, kViewHeight, 8)));
        ASSERT_GE(clippedF.size(), 3u);

        // As a path fill and as a polygon fill.
        for (bool asPath : { true, false }) {
            Surface drawn(kViewWidth, kViewHeight), oracle(kViewWidth, kViewHeight);
            view.Apply(drawn.graphics);
            view.Apply(oracle.graphics);
            if (asPath) {
                GraphicsPath shape, hand;
                shape.AddPolygon(corners.data(), 3);
                hand.AddPolygon(clippedF.data(), INT(clippedF.size()));
                EXPECT_EQ(Ok, drawn.graphics.FillPath(&black, &shape));
                EXPECT_EQ(Ok, oracle.graphics.FillPath(&black, &hand));
            } else {
                EXPECT_EQ(Ok, drawn.graphics.FillPolygon(&black, corners.data(), 3));
                EXPECT_EQ(Ok, oracle.graphics.FillPolygon(&black, clippedF.data(), INT(clippedF.size())));
            }
            EXPECT_LT(Differing(drawn, oracle), 0.0005) << (asPath ? "path" : "polygon");
            EXPECT_NEAR(oracle.Covered(), drawn.Covered(), 0.002);
            // The diagonal runs through the middle of the view, and just past the far corner.
            if (view.name == std::string("middle"))
                EXPECT_NEAR(0.5, drawn.Covered(), 0.01);
            else
                EXPECT_TRUE(drawn.Covered() > 0.2 && drawn.Covered() < 0.45) << drawn.Covered();
        }

        // Outlined: the closed figure, cut near the view, with its join at the visible corner.
        Surface drawn(kViewWidth, kViewHeight), oracle(kViewWidth, kViewHeight);
        view.Apply(drawn.graphics);
        view.Apply(oracle.graphics);
        Pen pen(Color{Black}, 3);
        GraphicsPath outline;
        outline.AddPolygon(corners.data(), 3);
        EXPECT_EQ(Ok, drawn.graphics.DrawPath(&pen, &outline));
        StrokeRuns(oracle.graphics, pen, ClipPolyline(triangle, true, view.World(kViewWidth, kViewHeight, 400)));
        EXPECT_LT(Differing(drawn, oracle), 0.0005);
        EXPECT_GT(drawn.Covered(), 0.01);
        EXPECT_NEAR(oracle.Covered(), drawn.Covered(), 0.001);
    }
}

// The open path (1,1)-(8000,8000)-(15999,15999) as lines, walls and railroads draw it: a solid
// and a dashed pen, through DrawLines and DrawPath, and its first half as one DrawLine. The dashes
// keep their phase: the oracle starts each run's pattern at the length of the path before it.
// (Also through DrawLines with whole-number points.)
TEST(FarGeometry, OpenDiagonalStrokesAsClippedByHand)
{
    const Polyline diagonal = { { 1, 1 }, { 8000, 8000 }, { 15999, 15999 } };
    const std::vector<PointF> points = Floats(diagonal);
    for (const View& view : MapViews()) {
        for (bool dashed : { false, true }) {
            for (int entry = 0; entry < 4; ++entry) {
                SCOPED_TRACE(std::string(view.name) + " zoom " + std::to_string(int(view.zoom)) +
                             (dashed ? " dashed" : " solid") + " entry " + std::to_string(entry));
                Surface drawn(kViewWidth, kViewHeight), oracle(kViewWidth, kViewHeight);
                view.Apply(drawn.graphics);
                view.Apply(oracle.graphics);
                Pen pen(Color{Black}, 2.5f);
                pen.SetLineJoin(LineJoinMiter);
                if (dashed) {
                    pen.SetDashStyle(DashStyleDash);
                    pen.SetDashOffset(0.7f);
                }
                const Polyline line = entry == 2 ? Polyline(diagonal.begin(), diagonal.begin() + 2) : diagonal;
                if (entry == 0) {
                    EXPECT_EQ(Ok, drawn.graphics.DrawLines(&pen, points.data(), 3));
                } else if (entry == 1) {
                    GraphicsPath path;
                    path.AddLines(points.data(), 3);
                    EXPECT_EQ(Ok, drawn.graphics.DrawPath(&pen, &path));
                } else if (entry == 2) {
                    EXPECT_EQ(Ok, drawn.graphics.DrawLine(&pen, points[0], points[1]));
                } else {
                    const Point whole[3] = { Point(1, 1), Point(8000, 8000), Point(15999, 15999) };
                    EXPECT_EQ(Ok, drawn.graphics.DrawLines(&pen, whole, 3));
                }
                StrokeRuns(oracle.graphics, pen, ClipPolyline(line, false, view.World(kViewWidth, kViewHeight, 300)),
                           view.zoom);
                EXPECT_LT(Differing(drawn, oracle), 0.0005);
                EXPECT_NEAR(oracle.Covered(), drawn.Covered(), 0.0005);
                if (entry != 2 || view.name == std::string("middle")) {
                    EXPECT_GT(drawn.Covered(), 0.003);   // nothing vanished
                }
            }
        }
    }
}

// The map's whole rectangle and a circle of the map's size, filled and outlined, in a view at
// zoom 20 turned 30 degrees about the rectangle's far corner (unguarded, the library fills 33 %
// of it where 16 % is inside), where the circle's edge crosses an upright view, and at the map's
// middle: as clipped by hand in device space (the library's Bezier circle flattened finely).
TEST(FarGeometry, HugeRectanglesAndEllipsesAsClippedByHand)
{
    SolidBrush black(Color{Black});
    Matrix turned;
    Matrix upright(20, 0, 0, 20, REAL(-20 * (kMapSize - kViewWidth / 40.0)),
                   REAL(-20 * (kMapSize / 2 - kViewHeight / 40.0)));
    Matrix middle(10, 0, 0, 10, REAL(-10 * Middle(10).left), REAL(-10 * Middle(10).top));
    turned.Translate(kViewWidth / 2, kViewHeight / 2);
    turned.Rotate(30);
    turned.Scale(20, 20);
    turned.Translate(-15999, -15999);
    const std::pair<const Matrix*, double> views[] = { { &turned, 20 }, { &upright, 20 }, { &middle, 10 } };
    GraphicsPath circle;
    circle.AddEllipse(0.0f, 0.0f, REAL(kMapSize), REAL(kMapSize));
    const Polyline ring = Flattened(circle).front().first;
    const Polyline square = { { 1, 1 }, { 15999, 1 }, { 15999, 15999 }, { 1, 15999 } };
    for (size_t v = 0; v < std::size(views); ++v) {
        const Matrix& world = *views[v].first;
        const double zoom = views[v].second;
        for (int shape = 0; shape < 2; ++shape) {
            SCOPED_TRACE("view " + std::to_string(v) + (shape ? " circle" : " rectangle"));
            const Polyline device = ToDevice(world, shape ? ring : square);
            Surface filled(kViewWidth, kViewHeight), filledOracle(kViewWidth, kViewHeight);
            Surface stroked(kViewWidth, kViewHeight), strokedOracle(kViewWidth, kViewHeight);
            for (Surface* s : { &filled, &filledOracle, &stroked, &strokedOracle })
                s->graphics.SetTransform(&world);
            Pen pen(Color{Black}, 4);
            if (shape) {
                EXPECT_EQ(Ok, filled.graphics.FillEllipse(&black, 0.0f, 0.0f, REAL(kMapSize), REAL(kMapSize)));
                EXPECT_EQ(Ok, stroked.graphics.DrawEllipse(&pen, 0.0f, 0.0f, REAL(kMapSize), REAL(kMapSize)));
            } else {
                EXPECT_EQ(Ok, filled.graphics.FillRectangle(&black, 1.0f, 1.0f, 15998.0f, 15998.0f));
                EXPECT_EQ(Ok, stroked.graphics.DrawRectangle(&pen, 1.0f, 1.0f, 15998.0f, 15998.0f));
            }
            const std::vector<PointF> hand =
                ToWorld(world, ClipPolygon(device, { -8, -8, kViewWidth + 8.0, kViewHeight + 8.0 }));
            if (hand.size() >= 3) {
                EXPECT_EQ(Ok, filledOracle.graphics.FillPolygon(&black, hand.data(), INT(hand.size())));
            }
            const Window strokeWindow{ -300, -300, kViewWidth + 300.0, kViewHeight + 300.0 };
            StrokeRuns(strokedOracle.graphics, pen, RunsToWorld(world, zoom, ClipPolyline(device, true, strokeWindow)));
            EXPECT_LT(Differing(filled, filledOracle), 0.0005);
            EXPECT_LT(Differing(stroked, strokedOracle), 0.0005);
            EXPECT_NEAR(filledOracle.Covered(), filled.Covered(), 0.002);
            EXPECT_NEAR(strokedOracle.Covered(), stroked.Covered(), 0.001);
            if (v == 0 && shape == 0) {
                EXPECT_NEAR(1.0 / 6, filled.Covered(), 0.02);   // a right angle of the view's 16:9
            }
        }
    }
}

// A clip set from a far path clips as the same path clipped by hand.
TEST(FarGeometry, FarClipPathClipsAsClippedByHand)
{
    const Polyline triangle = { { 1, 1 }, { 15999, 1 }, { 15999, 15999 } };
    SolidBrush black(Color{Black});
    for (const View& view : MapViews()) {
        SCOPED_TRACE(std::string(view.name) + " zoom " + std::to_string(int(view.zoom)));
        Surface drawn(kViewWidth, kViewHeight), oracle(kViewWidth, kViewHeight);
        const std::vector<PointF> far = Floats(triangle);
        const std::vector<PointF> hand = Floats(ClipPolygon(triangle, view.World(kViewWidth, kViewHeight, 8)));
        GraphicsPath farPath, handPath;
        farPath.AddPolygon(far.data(), 3);
        handPath.AddPolygon(hand.data(), INT(hand.size()));
        for (auto [s, path] : { std::pair{ &drawn, &farPath }, std::pair{ &oracle, &handPath } }) {
            view.Apply(s->graphics);
            EXPECT_EQ(Ok, s->graphics.SetClip(path));
            s->graphics.ResetTransform();
            EXPECT_EQ(Ok, s->graphics.FillRectangle(&black, 0, 0, kViewWidth, kViewHeight));
        }
        EXPECT_LT(Differing(drawn, oracle), 0.0005);
        EXPECT_GT(drawn.Covered(), 0.2);
    }
}

// Near geometry goes to the library untouched: every entry point, under a transform that brings
// world coordinates of a million down to the surface, draws the same bytes as the flat API.
TEST(FarGeometry, NearGeometryIsDrawnAsTheLibraryDrawsIt)
{
    Surface wrapped(400, 300), flat(400, 300);
    const REAL base = 1.0e6f;
    for (Surface* s : { &wrapped, &flat }) {
        s->graphics.TranslateTransform(20, 10);
        s->graphics.RotateTransform(4);
        s->graphics.ScaleTransform(3, 3);
        s->graphics.TranslateTransform(-base, -base);
    }
    auto at = [&](REAL x, REAL y) { return PointF(base + x, base + y); };
    SolidBrush brush(Color(0xC0, 0x20, 0x40, 0x80));
    Pen pen(Color(0xA0, 0x10, 0x60, 0x20), 1.5f);
    Pen dashed(Color(0xFF, 0x30, 0x30, 0x90), 2.0f);
    dashed.SetDashStyle(DashStyleDashDot);
    dashed.SetDashOffset(0.4f);
    GpGraphics* n = flat.graphics.GetNativeGraphics();

    GraphicsPath curvy(FillModeWinding);
    const PointF bez[] = { at(2, 2), at(40, -10), at(60, 50), at(30, 60), at(10, 40), at(0, 30), at(2, 2) };
    curvy.AddBeziers(bez, 7);
    curvy.CloseFigure();
    curvy.AddEllipse(base + 50, base + 5, 30.0f, 20.0f);
    const PointF poly[] = { at(70, 10), at(120, 30), at(80, 70), at(100, 0), at(75, 60) };
    const PointF lines[] = { at(5, 70), at(40, 90), at(20, 85), at(60, 75) };
    const PointF curve[] = { at(60, 60), at(80, 85), at(100, 62), at(120, 88) };

    Graphics& w = wrapped.graphics;
    EXPECT_EQ(Ok, w.FillPath(&brush, &curvy));
    EXPECT_EQ(Ok, w.DrawPath(&dashed, &curvy));
    EXPECT_EQ(Ok, w.FillPolygon(&brush, poly, 5, FillModeAlternate));
    EXPECT_EQ(Ok, w.DrawPolygon(&pen, poly, 5));
    EXPECT_EQ(Ok, w.DrawLines(&dashed, lines, 4));
    EXPECT_EQ(Ok, w.DrawLine(&pen, at(0, 0), at(120, 90)));
    EXPECT_EQ(Ok, w.FillEllipse(&brush, base + 5, base + 20, 25.0f, 15.0f));
    EXPECT_EQ(Ok, w.DrawEllipse(&pen, base + 5, base + 20, 25.0f, 15.0f));
    EXPECT_EQ(Ok, w.FillRectangle(&brush, base + 90, base + 40, 20.0f, 30.0f));
    EXPECT_EQ(Ok, w.DrawRectangle(&dashed, base + 90, base + 40, 20.0f, 30.0f));
    EXPECT_EQ(Ok, w.FillPie(&brush, base + 20, base + 50, 30.0f, 30.0f, 20, 250));
    EXPECT_EQ(Ok, w.DrawArc(&pen, base + 60, base + 20, 30.0f, 30.0f, 10, 200));
    EXPECT_EQ(Ok, w.DrawCurve(&pen, curve, 4, 0.7f));
    EXPECT_EQ(Ok, w.FillClosedCurve(&brush, curve, 4, FillModeWinding, 0.5f));
    EXPECT_EQ(Ok, w.DrawBeziers(&dashed, bez, 7));

    // The same through the flat API (the pens are in pixel units: no page scaling to undo).
    GpBrush* b = nullptr;
    ASSERT_EQ(Ok, GdipCreateSolidFill(Color(0xC0, 0x20, 0x40, 0x80).GetValue(), reinterpret_cast<GpSolidFill**>(&b)));
    GraphicsPath& c = curvy;
    GpPen* p = nullptr;
    GpPen* d = nullptr;
    ASSERT_EQ(Ok, GdipCreatePen1(Color(0xA0, 0x10, 0x60, 0x20).GetValue(), 1.5f, UnitWorld, &p));
    ASSERT_EQ(Ok, GdipCreatePen1(Color(0xFF, 0x30, 0x30, 0x90).GetValue(), 2.0f, UnitWorld, &d));
    GdipSetPenDashStyle(d, DashStyleDashDot);
    GdipSetPenDashOffset(d, 0.4f * 2.0f);
    // A native path of the wrapper's points.
    INT count = c.GetPointCount();
    std::vector<PointF> cp(static_cast<size_t>(count));
    std::vector<BYTE> ct(static_cast<size_t>(count));
    c.GetPathPoints(cp.data(), count);
    c.GetPathTypes(ct.data(), count);
    GpPath* np = nullptr;
    ASSERT_EQ(Ok, GdipCreatePath2(cp.data(), ct.data(), count, FillModeWinding, &np));
    EXPECT_EQ(Ok, GdipFillPath(n, b, np));
    EXPECT_EQ(Ok, GdipDrawPath(n, d, np));
    EXPECT_EQ(Ok, GdipFillPolygon(n, b, poly, 5, FillModeAlternate));
    EXPECT_EQ(Ok, GdipDrawPolygon(n, p, poly, 5));
    EXPECT_EQ(Ok, GdipDrawLines(n, d, lines, 4));
    EXPECT_EQ(Ok, GdipDrawLine(n, p, base, base, base + 120, base + 90));
    EXPECT_EQ(Ok, GdipFillEllipse(n, b, base + 5, base + 20, 25, 15));
    EXPECT_EQ(Ok, GdipDrawEllipse(n, p, base + 5, base + 20, 25, 15));
    EXPECT_EQ(Ok, GdipFillRectangle(n, b, base + 90, base + 40, 20, 30));
    EXPECT_EQ(Ok, GdipDrawRectangle(n, d, base + 90, base + 40, 20, 30));
    EXPECT_EQ(Ok, GdipFillPie(n, b, base + 20, base + 50, 30, 30, 20, 250));
    EXPECT_EQ(Ok, GdipDrawArc(n, p, base + 60, base + 20, 30, 30, 10, 200));
    EXPECT_EQ(Ok, GdipDrawCurve2(n, p, curve, 4, 0.7f));
    EXPECT_EQ(Ok, GdipFillClosedCurve2(n, b, curve, 4, 0.5f, FillModeWinding));
    EXPECT_EQ(Ok, GdipDrawBeziers(n, d, bez, 7));
    GdipDeletePath(np);
    GdipDeletePen(p);
    GdipDeletePen(d);
    GdipDeleteBrush(b);

    EXPECT_GT(wrapped.Covered(), 0.02);
    EXPECT_EQ(0, std::memcmp(wrapped.pixels.data(), flat.pixels.data(), wrapped.pixels.size() * 4));
}

// Seeded polygons with vertices near the surface and up to two million px away, under random
// zooms, offsets and turns, filled with either rule as paths and polygons: as the polygon clipped
// by hand in device space.
TEST(FarGeometry, SeededPolygonsFillAsClippedByHand)
{
    constexpr INT W = 320, H = 240;
    SolidBrush black(Color{Black});
    for (unsigned seed = 1; seed <= 60; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 rng(seed);
        std::uniform_real_distribution<double> unit(0, 1);
        const double zoom = 0.5 + 40 * unit(rng), angle = seed % 3 == 0 ? 360 * unit(rng) : 0;
        const double dx = (unit(rng) - 0.5) * 1e5, dy = (unit(rng) - 0.5) * 1e5;
        Matrix world;
        world.Translate(REAL(dx), REAL(dy));
        world.Rotate(REAL(angle));
        world.Scale(REAL(zoom), REAL(zoom));
        // Vertices chosen in device space: near the surface, or far (often far above it).
        const int n = 3 + int(unit(rng) * 9);
        Polyline device;
        for (int i = 0; i < n; ++i) {
            if (unit(rng) < 0.5) {
                device.push_back({ -60 + unit(rng) * (W + 120), -60 + unit(rng) * (H + 120) });
            } else {
                double far = 1e5 + unit(rng) * 1.9e6;
                double a = unit(rng) * 2 * M_PI;
                const double above = unit(rng) < 0.7 ? 1 : -1;
                device.push_back({ W / 2 + far * std::cos(a), H / 2 - std::fabs(far * std::sin(a)) * above });
            }
        }
        const std::vector<PointF> points = ToWorld(world, device);
        // The world points as given, clipped by hand in device space and drawn back in world
        // coordinates under the same transform (the library shifts and outlines path fills of
        // an untransformed graphics).
        Polyline given;
        for (const PointF& p : points)
            given.push_back({ p.X, p.Y });
        const std::vector<PointF> hand =
            ToWorld(world, ClipPolygon(ToDevice(world, given), { -4, -4, W + 4.0, H + 4.0 }));

        const FillMode mode = seed % 2 ? FillModeAlternate : FillModeWinding;
        const bool asPath = seed % 4 < 2;
        Surface drawn(W, H), oracle(W, H);
        drawn.graphics.SetTransform(&world);
        oracle.graphics.SetTransform(&world);
        if (asPath) {
            GraphicsPath path(mode), handPath(mode);
            path.AddPolygon(points.data(), n);
            EXPECT_EQ(Ok, drawn.graphics.FillPath(&black, &path));
            if (hand.size() >= 3) {
                handPath.AddPolygon(hand.data(), INT(hand.size()));
                EXPECT_EQ(Ok, oracle.graphics.FillPath(&black, &handPath));
            }
        } else {
            EXPECT_EQ(Ok, drawn.graphics.FillPolygon(&black, points.data(), n, mode));
            if (hand.size() >= 3) {
                EXPECT_EQ(Ok, oracle.graphics.FillPolygon(&black, hand.data(), INT(hand.size()), mode));
            }
        }
        EXPECT_LT(Differing(drawn, oracle), 0.003);
        EXPECT_NEAR(oracle.Covered(), drawn.Covered(), 0.003);
    }
}

// Seeded polylines through near and far points, open and (with solid pens) closed, under random
// zooms, offsets and turns, with pens from hairlines to a dozen pixels, every join and two dash
// patterns: as the runs clipped by hand in device space, the dashes in phase.
TEST(FarGeometry, SeededPolylinesStrokeAsClippedByHand)
{
    constexpr INT W = 320, H = 240;
    const LineJoin joins[] = { LineJoinMiter, LineJoinRound, LineJoinBevel };
    for (unsigned seed = 1; seed <= 60; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 rng(seed);
        std::uniform_real_distribution<double> unit(0, 1);
        const double zoom = 0.5 + 20 * unit(rng), angle = seed % 3 == 1 ? 360 * unit(rng) : 0;
        Matrix world;
        world.Translate(REAL((unit(rng) - 0.5) * 1e4), REAL((unit(rng) - 0.5) * 1e4));
        world.Rotate(REAL(angle));
        world.Scale(REAL(zoom), REAL(zoom));
        const bool dashed = seed % 2 == 0, closed = !dashed && seed % 3 == 0;
        const int n = (closed ? 3 : 2) + int(unit(rng) * 8);
        Polyline device;
        for (int i = 0; i < n; ++i) {
            if (unit(rng) < 0.5) {
                device.push_back({ -40 + unit(rng) * (W + 80), -40 + unit(rng) * (H + 80) });
            } else {
                double far = 1e5 + unit(rng) * 1.5e6, a = unit(rng) * 2 * M_PI;
                device.push_back({ W / 2 + far * std::cos(a), H / 2 + far * std::sin(a) });
            }
        }
        const std::vector<PointF> points = ToWorld(world, device);
        Pen pen(Color{Black}, REAL((seed % 7 == 0 ? 0.5 : 1 + unit(rng) * 11) / zoom));
        pen.SetLineJoin(joins[seed % 3]);
        if (dashed) {
            pen.SetDashStyle(seed % 4 == 0 ? DashStyleDash : DashStyleDashDot);
            pen.SetDashOffset(REAL(unit(rng) * 3));
        }
        Surface drawn(W, H), oracle(W, H);
        drawn.graphics.SetTransform(&world);
        oracle.graphics.SetTransform(&world);
        if (closed)
            EXPECT_EQ(Ok, drawn.graphics.DrawPolygon(&pen, points.data(), n));
        else
            EXPECT_EQ(Ok, drawn.graphics.DrawLines(&pen, points.data(), n));

        // Clipped in device space, with a margin well past the pen's reach, and mapped back.
        Polyline given;
        for (const PointF& p : points)
            given.push_back({ p.X, p.Y });
        const double margin = std::max(pen.GetWidth() * zoom, 1.0) * 20 + 50;
        const Window window{ -margin, -margin, W + margin, H + margin };
        StrokeRuns(oracle.graphics, pen, RunsToWorld(world, zoom, ClipPolyline(ToDevice(world, given), closed, window)),
                   zoom);
        EXPECT_LT(Differing(drawn, oracle), 0.003);
        EXPECT_NEAR(oracle.Covered(), drawn.Covered(), 0.003);
    }
}
