// The first render of a big map's children, as an open gives it: a 4,096 x 4,096 base landmass
// of 1,000 and 10,000 mixed children (regions, dashed roads, rivers, features and point labels,
// each label with a name of its own, laid out afresh as a map being opened lays out its texts)
// re-rendered whole, its compose included, on the program's threads, on 8 and on one, in the
// same run (each base drawn once beforehand). The ratios are printed at the end.
#include "MixedChildrenBase.h"

#include <string>

#include "items/annotation/LabelText.h"
#include "items/core/parent/ConcurrentPreRender.h"

using namespace Gdiplus;
using namespace benchitems;

namespace {

CMixedChildrenBases bases(true);

// Arguments: the children, the workers (0: as many as the program takes).
void BM_FirstRender(benchmark::State& state)
{
    CMixedChildrenBase& base = bases.Get(static_cast<int>(state.range(0)));
    concurrentprerender::SetWorkers(static_cast<int>(state.range(1)));
    labeltext::KeepOutlines(false);
    for (auto _ : state) {
        base.land.ReRenderAll(RectF(0, 0, 0, 0), nullptr, UNDO_ACTION_NONE, UNDO_TARGET_NONE);
        benchmark::ClobberMemory();
    }
    labeltext::KeepOutlines(true);
    concurrentprerender::SetWorkers(0);
}

const int kCounts[] = {1000, 10000};
const int kWorkers[] = {0, 8, 1};

} // namespace

int main(int argc, char** argv)
{
    const auto prepare = [] {
        for (int count : kCounts)
            for (int workers : kWorkers)
                benchmark::RegisterBenchmark("BM_FirstRender", BM_FirstRender)
                    ->Args({count, workers})
                    ->Unit(benchmark::kMillisecond)
                    ->UseRealTime();
        return true;
    };
    return RunWithGdiplus(argc, argv, prepare, [](CRatioReporter& reporter) {
        bases.Drop();
        for (int count : kCounts) {
            const std::string n = std::to_string(count);
            reporter.PrintRatio(("first render, " + n + " children: the program's threads / one thread").c_str(),
                                "BM_FirstRender/" + n + "/0", "BM_FirstRender/" + n + "/1");
            reporter.PrintRatio(("first render, " + n + " children: the program's threads / 8 threads").c_str(),
                                "BM_FirstRender/" + n + "/0", "BM_FirstRender/" + n + "/8");
        }
    });
}
