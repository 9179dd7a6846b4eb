// Fractal subdivision: CFractalClass::Split applied level by level to an array of 1,000 values,
// the amplitude halved at every level as items do. Reports values produced per second
// (items_per_second: every value written by every level counts once). The "Reserved" runs give
// the array its final capacity first, which separates the cost of growing it from the
// subdivision itself.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>
#include "geometry/FractalClass.h"

namespace {

void SplitLevels(benchmark::State& state, bool random, bool reserved)
{
    const int levels = int(state.range(0));
    const size_t finalCount = 999 * (size_t(1) << levels) + 1;
    std::vector<double> start(1000);
    std::srand(42);
    for (double& v : start)
        v = CFractalClass::fRand(-1.0, 1.0);

    int64_t produced = 0;
    std::vector<double> values;
    for (auto _ : state) {
        if (reserved) {
            values.reserve(finalCount);
            values.assign(start.begin(), start.end());
        } else {
            values = std::vector<double>(start);
        }
        double amplitude = 0.5;
        for (int level = 0; level < levels; ++level, amplitude *= 0.5) {
            CFractalClass::Split(values, amplitude, random);
            produced += int64_t(values.size());
        }
        benchmark::DoNotOptimize(values.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(produced);
    state.counters["final_values"] = double(finalCount);
}

void BM_FractalSplitRandom(benchmark::State& state) { SplitLevels(state, true, false); }
void BM_FractalSplitAlternating(benchmark::State& state) { SplitLevels(state, false, false); }
void BM_FractalSplitRandomReserved(benchmark::State& state) { SplitLevels(state, true, true); }

} // namespace

BENCHMARK(BM_FractalSplitRandom)->Arg(1)->Arg(4)->Arg(8)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FractalSplitAlternating)->Arg(1)->Arg(4)->Arg(8)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FractalSplitRandomReserved)->Arg(1)->Arg(4)->Arg(8)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
