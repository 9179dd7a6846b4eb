// Drawing the overlays over an 8,000 x 8,000 map: a pre-rendered hex grid (cells 100 high,
// dashed, labelled) and a graticule (equirectangular and transverse Mercator, every 15 degrees),
// each against a solid fill of a bitmap of the same size measured in the same run; the ratios
// are printed at the end. Needs close to 1 GB (the grid's bitmap and its two working bitmaps).
#include "BenchMain.h"
#include "gdiplus/Gdiplus.h"
#include "view/overlays/GridOverlay.h"
#include "view/overlays/ProjectionOverlay.h"

using namespace Gdiplus;

namespace {

constexpr int kSize = 8000;

void SolidFill(benchmark::State& state)
{
    Bitmap target(kSize, kSize, PixelFormat32bppPARGB);
    Graphics graphics(&target);
    SolidBrush brush(Color(255, 120, 90, 60));
    for (auto _ : state) {
        graphics.FillRectangle(&brush, Rect(0, 0, kSize, kSize));
        graphics.Flush();
    }
}

void HexGrid(benchmark::State& state)
{
    CGridOverlay overlay;
    CGridOptions grid;
    grid.gridType = GRID_TYPE_HEX;
    grid.width = kSize;
    grid.height = kSize;
    grid.labelShow = state.range(0) != 0;
    grid.show = true;
    overlay.SetAllGridOverlayOptions({grid});
    for (auto _ : state)
        overlay.PreRenderGrid(wxSize(kSize, kSize), 1.0, 1.0);
}

void Graticule(benchmark::State& state)
{
    CProjectionOverlay overlay;
    overlay.projectionType = ProjectionType(state.range(0));
    overlay.projWidth = kSize * 3 / 4;
    for (auto _ : state)
        overlay.PreRenderProjectionOverlay(wxSize(kSize, kSize), 1.0, 1.0);
}

BENCHMARK(SolidFill)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(HexGrid)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(Graticule)->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(3)
    ->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv)
{
    return RunWithGdiplus(argc, argv, [](CRatioReporter& reporter) {
        reporter.PrintRatio("HexGrid (lines) / SolidFill", "HexGrid/0", "SolidFill");
        reporter.PrintRatio("HexGrid (lines and labels) / SolidFill", "HexGrid/1", "SolidFill");
        reporter.PrintRatio("Graticule equirectangular / SolidFill", "Graticule/0", "SolidFill");
        reporter.PrintRatio("Graticule transverse Mercator / SolidFill", "Graticule/2", "SolidFill");
    });
}
