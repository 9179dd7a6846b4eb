// A soft-edged region 700 map px across drawn as the map window draws it into a 1,920 x 1,080
// view at zoom 20 (the view on its middle, and on its left edge where the fade shows) against
// the same region at zoom 1, where all of it fits the same view; and a soft-edged path 80 x 20
// map px at zoom 20 against zoom 1. Measured in the same run; the ratios are printed at the end:
// the cost should follow the part of the view the layer covers, not the zoom.
#include "ItemBenchSupport.h"

#include <vector>

#include "items/dungeon/paths/PathItem.h"
#include "items/overland/RegionItem.h"

using namespace Gdiplus;

namespace {

constexpr INT kWidth = 1920, kHeight = 1080;

struct Scene {
    Bitmap target{kWidth, kHeight, PixelFormat32bppPARGB};
    Bitmap* regionSlot = nullptr;
    Bitmap* pathSlot = nullptr;
    CRegionItem region;
    CPathItem path;

    Scene()
    {
        // A wavy ring about 700 px across, centred on (450, 450).
        region.properties.m_fill.Set(true, 100, Color(255, 60, 120, 40), OUTLINE_STYLE_SOLID);
        region.properties.m_softEdge.Set(true, 20);
        region.properties.m_outline.SetShow(false);
        region.SetPolygon(benchitems::Ring(450, 450, 400, [](double a) { return 340 + 10 * std::sin(7 * a); }));
        region.renderBitmap = &regionSlot;
        // A path of one segment, 10 wide, within 80 x 20.
        const std::vector<PointF> line{{1005, 1005}, {1075, 1015}};
        path.GetItemPath()->StartFigure();
        path.GetItemPath()->AddLines(line.data(), INT(line.size()));
        path.SetStartingPoint(line.front());
        path.SetPathStartWidths({10});
        path.properties.m_outline.SetShow(true);
        path.properties.m_softEdge.Set(true, 6);
        path.renderBitmap = &pathSlot;
    }
};

Scene* scene = nullptr;

// Draws the item at the zoom into the view whose top-left corner is at (left, top) map px.
void DrawAt(benchmark::State& state, CItem& item, double zoom, double left, double top)
{
    Graphics graphics(&scene->target);
    graphics.SetSmoothingMode(SmoothingModeAntiAlias);
    graphics.TranslateTransform(REAL(-left * zoom), REAL(-top * zoom));
    for (auto _ : state) {
        item.Draw(&graphics, false, false, zoom);
        graphics.Flush();
    }
}

void SoftRegionZoomOne(benchmark::State& state) { DrawAt(state, scene->region, 1, 0, 0); }
void SoftRegionZoomTwentyMiddle(benchmark::State& state) { DrawAt(state, scene->region, 20, 450 - 48, 450 - 27); }
void SoftRegionZoomTwentyEdge(benchmark::State& state) { DrawAt(state, scene->region, 20, 110 - 48, 450 - 27); }
void SoftPathZoomOne(benchmark::State& state) { DrawAt(state, scene->path, 1, 0, 0); }
void SoftPathZoomTwenty(benchmark::State& state) { DrawAt(state, scene->path, 20, 1040 - 48, 1010 - 27); }

// The machine is shared: medians of a few repetitions steady the ratios.
BENCHMARK(SoftRegionZoomOne)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(SoftRegionZoomTwentyMiddle)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(SoftRegionZoomTwentyEdge)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(SoftPathZoomOne)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(SoftPathZoomTwenty)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(3)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv)
{
    return benchitems::RunWithGdiplus(
        argc, argv,
        [] {
            scene = new Scene();
            return true;
        },
        [](CRatioReporter& reporter) {
            reporter.PrintRatio("SoftRegionZoomTwentyMiddle / SoftRegionZoomOne", "SoftRegionZoomTwentyMiddle",
                                "SoftRegionZoomOne");
            reporter.PrintRatio("SoftRegionZoomTwentyEdge / SoftRegionZoomOne", "SoftRegionZoomTwentyEdge",
                                "SoftRegionZoomOne");
            reporter.PrintRatio("SoftPathZoomTwenty / SoftPathZoomOne", "SoftPathZoomTwenty",
                                "SoftPathZoomOne");
            delete scene;
        });
}
