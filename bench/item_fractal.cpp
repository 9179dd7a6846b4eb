// Fractal rebuild of a closed outline of 1,000 nodes (the points edit tool's new random fractal
// on every segment, Factor 5: about 32,000 points), against the same walk that straightens the
// outline's segments (remove fractalization) measured in the same run; a plain build of the
// outline with straight segments and with fractal segments is measured too. The ratios are
// printed at the end.
#include "ItemBenchSupport.h"

#include <cmath>
#include <cstdlib>
#include <vector>

using namespace Gdiplus;
using namespace benchitems;

namespace {

constexpr int kNodes = 1000;

// The nodes of a wavy ring: radius 2,000 map pixels with 37 ripples of 90.
const std::vector<PointF>& Nodes()
{
    static const std::vector<PointF> nodes =
        Ring(2500, 2500, kNodes, [](double a) { return 2000 + 90 * std::sin(37 * a); });
    return nodes;
}

CToolSettings FractalPen()
{
    CToolSettings pen;
    pen.PenType = PEN_FRACTAL;
    pen.FractalFactor = 5;
    pen.FractalTension = 0.0;
    return pen;
}

CPointEditToolSettings EditPen()
{
    CPointEditToolSettings pen;
    pen.FractalFactor = 5;
    pen.FractalTension = 0.0;
    pen.AutoSegment = false;
    return pen;
}

// The outline as the landmass tool leaves it: a fractal segment between each pair of nodes and
// back to the first, the click path holding the nodes.
void BuildFractalOutline(COutlineItem& item)
{
    const std::vector<PointF>& nodes = Nodes();
    item.path.Reset();
    for (size_t i = 0; i < nodes.size(); ++i) {
        item.ReRollFractalArray(5, FRACTAL_ROLL_NEW);
        item.AddFractalSegment(&item.path, nodes[i], nodes[(i + 1) % nodes.size()], FractalPen(), 1.0);
    }
    item.path.CloseFigure();
    item.clickPath->Reset();
    item.clickPath->AddLines(nodes.data(), INT(nodes.size()));
}

void BM_StraightOutline(benchmark::State& state)
{
    const std::vector<PointF>& nodes = Nodes();
    int points = 0;
    for (auto _ : state) {
        GraphicsPath path;
        for (size_t i = 0; i < nodes.size(); ++i)
            path.AddLine(nodes[i], nodes[(i + 1) % nodes.size()]);
        path.CloseFigure();
        points = path.GetPointCount();
        benchmark::DoNotOptimize(points);
    }
    state.counters["points"] = points;
}

void BM_FractalOutline(benchmark::State& state)
{
    std::srand(1);
    int points = 0;
    for (auto _ : state) {
        COutlineItem item;
        BuildFractalOutline(item);
        points = item.path.GetPointCount();
        benchmark::DoNotOptimize(points);
    }
    state.counters["points"] = points;
}

void BM_StraightRebuild(benchmark::State& state)
{
    std::srand(1);
    int points = 0;
    for (auto _ : state) {
        state.PauseTiming();
        COutlineItem item;
        BuildFractalOutline(item);
        state.ResumeTiming();
        RectF dirty;
        item.RemoveFractalization(EditPen(), &dirty);
        points = item.path.GetPointCount();
        benchmark::DoNotOptimize(points);
    }
    state.counters["points"] = points;
}

void BM_FractalRebuild(benchmark::State& state)
{
    std::srand(1);
    COutlineItem item;
    BuildFractalOutline(item);
    int points = 0;
    for (auto _ : state) {
        RectF dirty;
        item.ReFracterize(EditPen(), &dirty);
        points = item.path.GetPointCount();
        benchmark::DoNotOptimize(points);
    }
    state.counters["points"] = points;
}

BENCHMARK(BM_StraightOutline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FractalOutline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StraightRebuild)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FractalRebuild)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return RunWithGdiplus(argc, argv, [](CRatioReporter& reporter) {
        reporter.PrintRatio("fractal rebuild / straightening rebuild (1,000 nodes)", "BM_FractalRebuild",
                            "BM_StraightRebuild");
        reporter.PrintRatio("fractal build / straight build (1,000 nodes)", "BM_FractalOutline",
                            "BM_StraightOutline");
    });
}
