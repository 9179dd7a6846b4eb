// The map view on a 4,096 x 4,096 map holding 1,000 items in a shown window: the screen update
// after one small item moved (its part of the combined bitmap re-rendered, the dirty region
// recomposed and repainted) against a full repaint of the same window (every layer recomposed,
// the whole window painted), and RenderMap of the same map at scale 1, all in the same run.
#include "BenchMapScene.h"

#include <cstdlib>

#include "items/landmass/ChildFactory.h"
#include "items/landmass/KindStandInItem.h"

using namespace Gdiplus;

namespace {

constexpr int kMap = 4096;
constexpr int kItems = 1000;

struct Scene : CBenchMapScene {
    CKindStandInItem* moving = nullptr;
};
Scene scene;

void Build()
{
    scene.Begin(kMap);
    scene.moving = scene.AddFlatBoxes(kItems);
    scene.Show();
    scene.view->TriggerScreenUpdate(SCREEN_UPDATE_FULL, nullptr, PointF(-1, -1));
}

void MoveOneItem(benchmark::State& state)
{
    float x = 100.0f;
    for (auto _ : state)
        scene.MoveBoxStep(scene.moving, &x);
}

void FullRepaint(benchmark::State& state)
{
    for (auto _ : state)
        scene.view->TriggerScreenUpdate(SCREEN_UPDATE_FULL, nullptr, PointF(-1, -1));
}

void RenderMapScaleOne(benchmark::State& state)
{
    Bitmap target(kMap, kMap, PixelFormat32bppPARGB);
    Graphics graphics(&target);
    for (auto _ : state) {
        graphics.Clear(Color(0u));
        benchmark::DoNotOptimize(scene.view->RenderMap(&graphics, 1.0, ~0ULL, true, "png", nullptr, false));
    }
}

} // namespace

int main(int argc, char** argv)
{
    return RunWithToolkit(
        argc, argv,
        [] {
            Build();
            for (auto* bench : {benchmark::RegisterBenchmark("MoveOneItem", MoveOneItem),
                                benchmark::RegisterBenchmark("FullRepaint", FullRepaint),
                                benchmark::RegisterBenchmark("RenderMapScaleOne", RenderMapScaleOne)})
                bench->UseRealTime()->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
            return true;
        },
        [](CRatioReporter& reporter) {
            reporter.PrintRatio("one item moved / full repaint (target at most 0.10)", "MoveOneItem", "FullRepaint");
            reporter.PrintRatio("RenderMap at scale 1 / full repaint", "RenderMapScaleOne", "FullRepaint");
            scene.End();
        });
}
