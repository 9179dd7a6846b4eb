// The area-weighted centre of the selection (the pixel scans of 1,000 selected items' outlines
// on a 4,096 x 4,096 map) against the map view's screen update after one small item moved (its
// part of the combined bitmap re-rendered, the dirty region recomposed and repainted), both in
// the same run.
#include "BenchMapScene.h"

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
    scene.base->SelectChildren(RectF(-1, -1, kMap + 2, kMap + 2), PointF(-1, -1), true);
}

void SelectionCentroid(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(scene.view->GetSelectionCentroid());
}

void MoveOneItem(benchmark::State& state)
{
    float x = 100.0f;
    for (auto _ : state)
        scene.MoveBoxStep(scene.moving, &x);
}

} // namespace

int main(int argc, char** argv)
{
    return RunWithToolkit(
        argc, argv,
        [] {
            Build();
            std::printf("selected items: %zu\n", scene.view->GetVectorSelectedIDs().size());
            for (auto* bench : {benchmark::RegisterBenchmark("SelectionCentroid", SelectionCentroid),
                                benchmark::RegisterBenchmark("MoveOneItem", MoveOneItem)})
                bench->UseRealTime()->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
            return true;
        },
        [](CRatioReporter& reporter) {
            reporter.PrintRatio("selection centroid of 1,000 items / screen update of one moved item",
                                "SelectionCentroid", "MoveOneItem");
            scene.End();
        });
}
