// Generating the placements of a fill feature over a 4,000 x 4,000 outline with 20 x 20 art
// (about 40,000 grid points): a Scatter fill, whose every candidate is tested against the boxes
// accepted before it, against a Tile fill of the same outline, measured in the same run; the
// ratio is printed at the end.
#include "BenchMain.h"
#include <cstdlib>

#include "items/annotation/FeatureItem.h"

namespace {

void Generate(benchmark::State& state, FeatureFillType type)
{
    Gdiplus::GraphicsPath outline;
    outline.AddRectangle(Gdiplus::RectF(0, 0, 4000, 4000));
    std::srand(7);
    size_t placed = 0;
    for (auto _ : state) {
        CFeatureItem item;
        item.SetFeatureType(FEATURE_TYPE_FILL);
        item.SetSize(Gdiplus::PointF(20, 20));  // no library: the walk takes the size as the cell
        item.properties.m_fillType = type;
        item.GenerateFeaturesInPath(&outline);
        placed = item.placementPoints.size();
        benchmark::DoNotOptimize(placed);
    }
    state.counters["placements"] = static_cast<double>(placed);
}

void ScatterFill(benchmark::State& state) { Generate(state, FEATURE_FILL_TYPE_SCATTER); }
void TileFill(benchmark::State& state) { Generate(state, FEATURE_FILL_TYPE_TILE); }

BENCHMARK(TileFill)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(ScatterFill)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv)
{
    return RunWithGdiplus(argc, argv, [](CRatioReporter& reporter) {
        reporter.PrintRatio("ScatterFill / TileFill", "ScatterFill", "TileFill");
    });
}
