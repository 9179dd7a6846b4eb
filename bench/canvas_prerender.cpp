// The canvas's pre-render of a 4,096 x 4,096 map, measured in the same run; the ratios are printed
// at the end. Its transparency pattern and solid fill drawn in bands of rows on the pre-render
// threads, over memory it need not clear first, against the same pre-render on one thread (the
// plain one), for an opaque fill (the default canvas) and for a translucent fill over the
// pattern.
#include "BenchMain.h"
#include "items/core/parent/ConcurrentPreRender.h"
#include "view/Canvas.h"

using namespace Gdiplus;

namespace {

const wxSize kMap(4096, 4096);

void PreRender(benchmark::State& state, int opacity, int workers)
{
    CCanvasProperties record;
    record.m_fill.SetShow(true);
    record.m_fill.SetOpacity(opacity);
    record.m_fill.SetColor(Color(0xFF3060A0));
    record.m_texture.SetShow(false);
    record.m_image.SetShow(false);
    CCanvas canvas;
    canvas.SetProperties(&record);
    concurrentprerender::SetWorkers(workers);
    for (auto _ : state) {
        if (!canvas.PreRenderCanvas(kMap, 1.0, 1.0, PREVIEW_QUALITY_2))
            state.SkipWithError("no canvas bitmap");
    }
    concurrentprerender::SetWorkers(0);
}

void OpaqueBands(benchmark::State& state) { PreRender(state, 100, 0); }
void OpaquePlain(benchmark::State& state) { PreRender(state, 100, 1); }
void PatternBands(benchmark::State& state) { PreRender(state, 50, 0); }
void PatternPlain(benchmark::State& state) { PreRender(state, 50, 1); }

BENCHMARK(OpaqueBands)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(OpaquePlain)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(PatternBands)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(PatternPlain)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv)
{
    return RunWithGdiplus(argc, argv, [](CRatioReporter& reporter) {
        reporter.PrintRatio("opaque fill: in bands / on one thread", "OpaqueBands", "OpaquePlain");
        reporter.PrintRatio("fill over pattern: in bands / on one thread", "PatternBands", "PatternPlain");
    });
}
