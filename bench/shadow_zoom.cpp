// The soft shadow of a 1,700 x 20 wall drawn into a 1,920 x 1,080 destination at zoom 20 (the
// wall is 34,000 px long; the view shows its middle, and its far end) against the same wall at
// zoom 1, where all of it fits the destination, and at zoom 10 (a band half as tall across the
// view). Measured in the same run; the ratios are printed at the end: the cost should follow
// the part of the destination the shadow covers, not the zoom.
#include "BenchMain.h"
#include <cstdio>
#include "gdiplus/Gdiplus.h"
#include "geometry/Utilities.h"
#include "properties/PropertyShadow.h"

using namespace Gdiplus;

namespace {

constexpr INT kWidth = 1920;
constexpr INT kHeight = 1080;
const RectF kWall(10, 10, 1700, 20);

Bitmap* target = nullptr;

// Draws the wall's outer shadow at the zoom into the destination showing drawing coordinates
// from (x, y) on.
void DrawWallShadow(benchmark::State& state, double zoom, REAL x, REAL y)
{
    GraphicsPath outline;
    outline.AddRectangle(RectF(REAL(kWall.X * zoom), REAL(kWall.Y * zoom), REAL(kWall.Width * zoom),
                               REAL(kWall.Height * zoom)));
    CPropertyShadow shadow;
    shadow.Set(true, 5, 80, Color(255, 32, 48, 64));
    Graphics graphics(target);
    graphics.TranslateTransform(-x, -y);
    for (auto _ : state) {
        CUtilities::DrawShadow(&graphics, &outline, &outline, shadow, SHADOW_TYPE_OUTER, kWall, zoom, false,
                               PointF(0, 0), false, true, false);
        graphics.Flush();
    }
}

void ShadowZoomOne(benchmark::State& state) { DrawWallShadow(state, 1.0, 0, 0); }
void ShadowZoomTenMiddle(benchmark::State& state) { DrawWallShadow(state, 10.0, 7500, 0); }
void ShadowZoomTwentyMiddle(benchmark::State& state) { DrawWallShadow(state, 20.0, 15000, 0); }
void ShadowZoomTwentyFarEnd(benchmark::State& state) { DrawWallShadow(state, 20.0, 32800, 0); }

BENCHMARK(ShadowZoomOne)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(ShadowZoomTenMiddle)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(ShadowZoomTwentyMiddle)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(ShadowZoomTwentyFarEnd)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv)
{
    return RunWithGdiplus(
        argc, argv,
        [] {
            target = new Bitmap(kWidth, kHeight, PixelFormat32bppPARGB);
            return true;
        },
        [](CRatioReporter& reporter) {
            reporter.PrintRatio("ShadowZoomTwentyMiddle / ShadowZoomOne", "ShadowZoomTwentyMiddle", "ShadowZoomOne");
            reporter.PrintRatio("ShadowZoomTwentyFarEnd / ShadowZoomOne", "ShadowZoomTwentyFarEnd", "ShadowZoomOne");
            reporter.PrintRatio("ShadowZoomTwentyMiddle / ShadowZoomTenMiddle", "ShadowZoomTwentyMiddle",
                                "ShadowZoomTenMiddle");
            delete target;
        });
}
