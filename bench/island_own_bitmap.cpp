// An island's own bitmap drawn whole (its fill and outline) with a 100,000-point coastline (the
// big-map benchmark's, about 3,150 x 3,150 px) and with a 2,000-point one of the same size: in
// bands of rows on the worker threads, against the plain render on one thread, in the same run.
#include "ItemBenchSupport.h"
#include "items/landmass/BitmapSlots.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "items/core/parent/ConcurrentPreRender.h"
#include "items/landmass/LandmassItem.h"

using namespace Gdiplus;

namespace {

struct Island {
    explicit Island(int points)
    {
        std::vector<PointF> ring;
        for (int i = 0; i < points; ++i) {
            const double t = 2.0 * 3.14159265358979 * i / points;
            const double r = 1500.0 + 60.0 * std::sin(t * 37.0) + 15.0 * std::sin(t * 1013.0);
            ring.emplace_back(float(2048 + r * std::cos(t)), float(2048 + r * std::sin(t)));
        }
        GraphicsPath coast;
        coast.AddLines(ring.data(), INT(ring.size()));
        coast.CloseFigure();
        land.SetBothItemPaths(&coast, &coast);
        land.AssignRenderBitmap(slots.Make(), slots.Make());
    }
    landtest::Slots slots;
    CLandmassItem land;
};

std::unique_ptr<Island> g_island;
int g_points = 0;

Island& TheIsland(int points)
{
    if (g_island == nullptr || g_points != points) {
        g_island = std::make_unique<Island>(points);
        g_points = points;
    }
    return *g_island;
}

void Render(benchmark::State& state, bool bands)
{
    Island& island = TheIsland(int(state.range(0)));
    concurrentprerender::SetWorkers(bands ? 0 : 1);
    for (auto _ : state) {
        // a new bitmap each time, as an open makes one
        island.land.ClearOffScreenBitmaps();
        island.land.PreRenderItem(false, wxString(), RectF(0, 0, 0, 0));
        benchmark::ClobberMemory();
    }
    concurrentprerender::SetWorkers(0);
}

void BM_OwnBitmapInBands(benchmark::State& state)
{
    Render(state, true);
}

void BM_OwnBitmapPlain(benchmark::State& state)
{
    Render(state, false);
}

const int kPoints[] = {100000, 2000};

} // namespace

int main(int argc, char** argv)
{
    const auto prepare = [] {
        for (int points : kPoints)
            for (auto* bench : {benchmark::RegisterBenchmark("BM_OwnBitmapInBands", BM_OwnBitmapInBands),
                                benchmark::RegisterBenchmark("BM_OwnBitmapPlain", BM_OwnBitmapPlain)})
                bench->Arg(points)->UseRealTime()->Unit(benchmark::kMillisecond);
        return true;
    };
    return RunWithGdiplus(argc, argv, prepare, [](CRatioReporter& reporter) {
        g_island.reset();
        for (int points : kPoints) {
            const std::string n = std::to_string(points);
            reporter.PrintRatio(("island's own bitmap, " + n + "-point coast: in bands / plain").c_str(),
                                "BM_OwnBitmapInBands/" + n, "BM_OwnBitmapPlain/" + n);
        }
    });
}
