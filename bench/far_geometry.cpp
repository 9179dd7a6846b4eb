// What the guard against far geometry costs. Near (the common case): a closed Bezier path filled
// and outlined, and 500 short lines, drawn through the Graphics wrappers against the same calls
// on the flat API directly. Far: the map-wide triangle and diagonal of a 16,000 px map at zoom 20
// in a 1,920 x 1,080 view at the map's middle, through the wrappers (clipped by the guard)
// against the same geometry clipped by hand drawn through the flat API. All in one run, with
// antialiasing; the ratios are printed at the end.
#include "BenchMain.h"

#include <cmath>
#include <memory>
#include <random>
#include <vector>

using namespace Gdiplus;

namespace {

struct Target {
    Bitmap bitmap;
    Graphics graphics;
    Target(INT width, INT height) : bitmap(width, height, PixelFormat32bppPARGB), graphics(&bitmap)
    {
        graphics.SetSmoothingMode(SmoothingModeAntiAlias);
    }
};

// A closed star of 40 Bezier arcs within 400 x 300 px (under a zoom of 2).
const std::vector<PointF>& StarPoints()
{
    static const std::vector<PointF> points = [] {
        std::vector<PointF> p;
        std::mt19937 random(6801);
        std::uniform_real_distribution<double> radius(40, 140);
        for (int i = 0; i <= 120; ++i) {
            const double a = 2 * 3.14159265358979323846 * i / 120, r = i == 120 ? 0 : radius(random);
            p.emplace_back(REAL(200 + (i == 120 ? p[0].X - 200 : r * std::cos(a))),
                           REAL(150 + (i == 120 ? p[0].Y - 150 : r * std::sin(a))));
        }
        return p;
    }();
    return points;
}

void BM_NearPathWrapper(benchmark::State& state)
{
    Target t(800, 600);
    t.graphics.ScaleTransform(2, 2);
    GraphicsPath path;
    path.AddBeziers(StarPoints().data(), INT(StarPoints().size()));
    path.CloseFigure();
    SolidBrush brush(Color(0xC0, 0x30, 0x60, 0x90));
    Pen pen(Color(0xFF, 0, 0, 0), 1.5f);
    for (auto _ : state) {
        t.graphics.FillPath(&brush, &path);
        t.graphics.DrawPath(&pen, &path);
    }
}

void BM_NearPathFlat(benchmark::State& state)
{
    Target t(800, 600);
    t.graphics.ScaleTransform(2, 2);
    const std::vector<PointF>& points = StarPoints();
    std::vector<BYTE> types(points.size(), BYTE(PathPointTypeBezier));
    types[0] = PathPointTypeStart;
    types.back() |= PathPointTypeCloseSubpath;
    GpPath* path = nullptr;
    GdipCreatePath2(points.data(), types.data(), INT(points.size()), FillModeAlternate, &path);
    GpSolidFill* brush = nullptr;
    GdipCreateSolidFill(Color(0xC0, 0x30, 0x60, 0x90).GetValue(), &brush);
    GpPen* pen = nullptr;
    GdipCreatePen1(Color(0xFF, 0, 0, 0).GetValue(), 1.5f, UnitWorld, &pen);
    GpGraphics* g = t.graphics.GetNativeGraphics();
    for (auto _ : state) {
        GdipFillPath(g, reinterpret_cast<GpBrush*>(brush), path);
        GdipDrawPath(g, pen, path);
    }
    GdipDeletePen(pen);
    GdipDeleteBrush(reinterpret_cast<GpBrush*>(brush));
    GdipDeletePath(path);
}

void BM_NearLinesWrapper(benchmark::State& state)
{
    Target t(800, 600);
    t.graphics.ScaleTransform(2, 2);
    Pen pen(Color(0xFF, 0, 0, 0), 1.0f);
    for (auto _ : state)
        for (int i = 0; i < 500; ++i)
            t.graphics.DrawLine(&pen, REAL(i % 380), REAL(i % 280), REAL(i % 380 + 12), REAL(i % 280 + 7));
}

void BM_NearLinesFlat(benchmark::State& state)
{
    Target t(800, 600);
    t.graphics.ScaleTransform(2, 2);
    GpPen* pen = nullptr;
    GdipCreatePen1(Color(0xFF, 0, 0, 0).GetValue(), 1.0f, UnitWorld, &pen);
    GpGraphics* g = t.graphics.GetNativeGraphics();
    for (auto _ : state)
        for (int i = 0; i < 500; ++i)
            GdipDrawLine(g, pen, REAL(i % 380), REAL(i % 280), REAL(i % 380 + 12), REAL(i % 280 + 7));
    GdipDeletePen(pen);
}

// The view at the map's middle at zoom 20; the triangle and diagonal in map px.
void MiddleView(Graphics& g)
{
    g.ScaleTransform(20, 20);
    g.TranslateTransform(-(8000 - 48.0f), -(8000 - 27.0f));
}

const PointF kTriangle[3] = { PointF(1, 1), PointF(15999, 1), PointF(15999, 15999) };
const PointF kDiagonal[3] = { PointF(1, 1), PointF(8000, 8000), PointF(15999, 15999) };

void BM_FarWrapper(benchmark::State& state)
{
    Target t(1920, 1080);
    MiddleView(t.graphics);
    SolidBrush brush(Color(0xFF, 0x30, 0x60, 0x90));
    Pen pen(Color(0xFF, 0, 0, 0), 2.0f);
    GraphicsPath triangle;
    triangle.AddPolygon(kTriangle, 3);
    for (auto _ : state) {
        t.graphics.FillPath(&brush, &triangle);
        t.graphics.DrawLines(&pen, kDiagonal, 3);
    }
}

// The triangle and the diagonal clipped by hand to the view grown by 8 and 300 device px.
void BM_HandClippedFlat(benchmark::State& state)
{
    Target t(1920, 1080);
    MiddleView(t.graphics);
    // The view spans x 7952 to 8048 and y 7973 to 8027: the part of the triangle above the
    // diagonal is cut by its top and right sides.
    const REAL y0 = 8000 - 27.0f - 0.4f, x1 = 8000 + 48.0f + 0.4f, y1 = 8000 + 27.0f + 0.4f;
    const PointF clipped[4] = { PointF(y0, y0), PointF(x1, y0), PointF(x1, y1), PointF(y1, y1) };
    const REAL g0 = 8000 - 27.0f - 15, g1 = 8000 + 27.0f + 15;
    const PointF line[2] = { PointF(g0, g0), PointF(g1, g1) };
    std::vector<BYTE> types = { PathPointTypeStart, PathPointTypeLine, PathPointTypeLine,
                                PathPointTypeLine | PathPointTypeCloseSubpath };
    GpPath* path = nullptr;
    GdipCreatePath2(clipped, types.data(), 4, FillModeAlternate, &path);
    GpSolidFill* brush = nullptr;
    GdipCreateSolidFill(Color(0xFF, 0x30, 0x60, 0x90).GetValue(), &brush);
    GpPen* pen = nullptr;
    GdipCreatePen1(Color(0xFF, 0, 0, 0).GetValue(), 2.0f, UnitWorld, &pen);
    GpGraphics* g = t.graphics.GetNativeGraphics();
    for (auto _ : state) {
        GdipFillPath(g, reinterpret_cast<GpBrush*>(brush), path);
        GdipDrawLines(g, pen, line, 2);
    }
    GdipDeletePen(pen);
    GdipDeleteBrush(reinterpret_cast<GpBrush*>(brush));
    GdipDeletePath(path);
}

BENCHMARK(BM_NearPathFlat)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
BENCHMARK(BM_NearPathWrapper)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
BENCHMARK(BM_NearLinesFlat)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
BENCHMARK(BM_NearLinesWrapper)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
BENCHMARK(BM_HandClippedFlat)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
BENCHMARK(BM_FarWrapper)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

} // namespace

int main(int argc, char** argv)
{
    return RunWithGdiplus(argc, argv, [](CRatioReporter& reporter) {
        reporter.PrintRatio("near Bezier path, wrapper / flat API", "BM_NearPathWrapper", "BM_NearPathFlat");
        reporter.PrintRatio("near short lines, wrapper / flat API", "BM_NearLinesWrapper", "BM_NearLinesFlat");
        reporter.PrintRatio("far triangle and diagonal, guarded / hand-clipped flat", "BM_FarWrapper",
                            "BM_HandClippedFlat");
    });
}
