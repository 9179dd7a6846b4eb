// Shoreline rings of a coastline of 10,000 points (level 8): the ring jobs started together on
// threads of their own and joined, against the same jobs run one after another on one thread in
// the same run. The ratio is printed at the end.
#include "ItemBenchSupport.h"

#include <memory>
#include <vector>

#include "gdiplus/Gdiplus.h"
#include "items/landmass/ShorelineTask.h"

using namespace Gdiplus;
using namespace benchitems;

namespace {

constexpr int kPoints = 10000;
constexpr int kLevel = 8;

std::vector<GraphicsPath*>& Coast()
{
    static GraphicsPath path;
    static std::vector<GraphicsPath*> outlines = [] {
        const auto ring = Ring(1500, 1500, kPoints, [](double a) {
            return 1000 * (1 + 0.08 * std::sin(13 * a) + 0.03 * std::sin(101 * a) + 0.01 * std::sin(997 * a));
        });
        path.AddPolygon(ring.data(), static_cast<INT>(ring.size()));
        return std::vector<GraphicsPath*>{&path};
    }();
    return outlines;
}

void RunRings(bool parallel)
{
    const double spacing = std::pow(1.4f, static_cast<float>(kLevel)) - 1.0;
    std::vector<std::unique_ptr<GraphicsPath>> rings;
    std::vector<std::unique_ptr<CShorelineTask>> tasks;
    for (int k = 1; k <= kLevel; ++k) {
        rings.push_back(std::make_unique<GraphicsPath>());
        tasks.push_back(std::make_unique<CShorelineTask>(&Coast(), rings.back().get(), RectF(0, 0, 0, 0), spacing, 45,
                                                         0, k, 1.0));
    }
    for (auto& task : tasks) {
        if (parallel)
            task->Start();
        else
            task->ShorelinekJob();
    }
    for (auto& task : tasks)
        task->Wait();
    benchmark::DoNotOptimize(rings.back()->GetPointCount());
}

void BM_RingsOneThread(benchmark::State& state)
{
    for (auto _ : state)
        RunRings(false);
}

void BM_RingsParallel(benchmark::State& state)
{
    for (auto _ : state)
        RunRings(true);
}

BENCHMARK(BM_RingsOneThread)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RingsParallel)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return RunWithGdiplus(argc, argv, [](CRatioReporter& reporter) {
        reporter.PrintRatio("10,000-point coast, 8 rings: one thread / parallel ring jobs", "BM_RingsOneThread",
                            "BM_RingsParallel");
    });
}
