// The inner perimeter of a pool of 2,000 points: after a pure move (the cached perimeters move
// with the pool) against after a change of the rim's Size (the perimeters are built again), in
// the same run. The ratio is printed at the end.
#include "ItemBenchSupport.h"

#include <cmath>

#include "gdiplus/Gdiplus.h"
#include "items/dungeon/PoolItem.h"

using namespace Gdiplus;
using namespace benchitems;

namespace {

constexpr int kPoints = 2000;

void MakePool(CPoolItem& pool)
{
    const auto ring = Ring(800, 800, kPoints, [](double a) {
        return 600 * (1 + 0.08 * std::sin(7 * a) + 0.03 * std::sin(53 * a));
    });
    pool.SetPolygon(ring);
}

void BM_PerimeterAfterMove(benchmark::State& state)
{
    CPoolItem pool;
    MakePool(pool);
    pool.GetPerimeterPath(nullptr, PERIMETER_INNER);
    float step = 1.0f;
    for (auto _ : state) {
        Matrix move(1, 0, 0, 1, step, -step);
        step = -step;
        pool.Transform(&move, false);
        GraphicsPath out;
        pool.GetPerimeterPath(&out, PERIMETER_INNER);
        benchmark::DoNotOptimize(out.GetPointCount());
    }
}

void BM_PerimeterAfterRimSize(benchmark::State& state)
{
    CPoolItem pool;
    MakePool(pool);
    int size = 10;
    for (auto _ : state) {
        CPoolProperties record = pool.properties;
        size = size == 10 ? 12 : 10;
        record.m_walls.m_size = size;
        pool.SetProperties(&record);
        GraphicsPath out;
        pool.GetPerimeterPath(&out, PERIMETER_INNER);
        benchmark::DoNotOptimize(out.GetPointCount());
    }
}

BENCHMARK(BM_PerimeterAfterMove)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_PerimeterAfterRimSize)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return RunWithGdiplus(argc, argv, [](CRatioReporter& reporter) {
        reporter.PrintRatio("2,000-point pool perimeter: after a rim Size change / after a pure move",
                            "BM_PerimeterAfterRimSize", "BM_PerimeterAfterMove");
    });
}
