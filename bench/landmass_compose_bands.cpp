// The whole compose of a 4,096 x 4,096 base landmass holding 1,000 and 10,000 mixed children
// (regions, roads, rivers and point labels, each with its own cached bitmap, as the first render
// of an opened map leaves them): drawn in bands on 4, 8 and 15 workers against one thread, in the
// same run. The ratios are printed at the end.
#include "MixedChildrenBase.h"

#include <string>

#include "items/core/parent/ConcurrentPreRender.h"

using namespace Gdiplus;
using namespace benchitems;

namespace {

CMixedChildrenBases bases(false);

// Arguments: the children, the workers.
void BM_ComposeWhole(benchmark::State& state)
{
    CMixedChildrenBase& base = bases.Get(static_cast<int>(state.range(0)));
    concurrentprerender::SetWorkers(static_cast<int>(state.range(1)));
    for (auto _ : state) {
        base.land.PreRenderCombined(false, wxString(), RectF(0, 0, 0, 0), false);
        benchmark::ClobberMemory();
    }
    concurrentprerender::SetWorkers(0);
}

const int kCounts[] = {1000, 10000};
const int kWorkers[] = {1, 4, 8, 15};

} // namespace

int main(int argc, char** argv)
{
    const auto prepare = [] {
        for (int count : kCounts)
            for (int workers : kWorkers)
                benchmark::RegisterBenchmark("BM_ComposeWhole", BM_ComposeWhole)
                    ->Args({count, workers})
                    ->Unit(benchmark::kMillisecond)
                    ->UseRealTime();
        return true;
    };
    return RunWithGdiplus(argc, argv, prepare, [](CRatioReporter& reporter) {
        bases.Drop();
        for (int count : kCounts) {
            const std::string n = std::to_string(count);
            for (int workers : {4, 8, 15}) {
                const std::string w = std::to_string(workers);
                reporter.PrintRatio(("whole compose, " + n + " children: " + w + " workers / one thread").c_str(),
                                    "BM_ComposeWhole/" + n + "/" + w, "BM_ComposeWhole/" + n + "/1");
            }
        }
    });
}
