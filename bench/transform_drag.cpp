// The transform tool on a 4,096 x 4,096 map holding 1,000 items in a shown window: one drag
// step of a small selected item (the item moved, its area recomposed and repainted) against a
// full repaint of the same window, in the same run.
#include "BenchMapScene.h"

#include <cstdlib>

#include "items/landmass/ChildFactory.h"

using namespace Gdiplus;

namespace {

constexpr int kMap = 4096;
constexpr int kItems = 1000;

CBenchMapScene scene;

void Build()
{
    scene.Begin(kMap);
    std::srand(7);
    for (int i = 0; i < kItems; ++i) {
        CItem* child = CreateChildOfKind(ITEM_REGION);
        const float x = float(std::rand() % (kMap - 80)), y = float(std::rand() % (kMap - 80));
        const RectF rect = i == 0 ? RectF(100, 100, 12, 12)
                                  : RectF(x, y, 20.0f + float(std::rand() % 60), 20.0f + float(std::rand() % 60));
        GraphicsPath outline;
        outline.AddRectangle(rect);
        child->SetBothItemPaths(&outline, &outline);
        child->SetStartingPoint(PointF(rect.X, rect.Y));
        child->SetItemID(CItem::GetNewUniqueID());
        child->AssignRenderBitmap(scene.doc->NewBitmapHolder());
        scene.base->lists[ITEM_REGION].push_back(child);
    }
    scene.Show();
    scene.view->TriggerScreenUpdate(SCREEN_UPDATE_FULL, nullptr, PointF(-1, -1));
}

void TransformDragStep(benchmark::State& state)
{
    CAppData* data = scene.view->GetAppData();
    data->m_bLeftDown = true;
    data->m_bDragging = true;
    PointF at(106.0f, 106.0f);
    data->m_ptDown = at;
    bool right = true;
    for (auto _ : state) {
        at.X += right ? 4.0f : -4.0f;
        right = !right;
        scene.view->ProcessTransformEditDrag(at, true);
    }
    data->m_bLeftDown = false;
    data->m_bDragging = false;
}

void FullRepaint(benchmark::State& state)
{
    for (auto _ : state)
        scene.view->TriggerScreenUpdate(SCREEN_UPDATE_FULL, nullptr, PointF(-1, -1));
}

} // namespace

int main(int argc, char** argv)
{
    CItem* moving = nullptr;
    RectF start;
    return RunWithToolkit(
        argc, argv,
        [&] {
            Build();
            // the small item selected with the transform tool
            scene.base->SelectChildren(RectF(99, 99, 14, 14), PointF(-1, -1), true);
            scene.view->SetTool(TOOL_TRANSFORM, TOOL_TYPE_EDIT, false, false, false);
            moving = scene.view->GetFirstSelectedItem();
            if (moving == nullptr) {
                std::fprintf(stderr, "the small item is not selected\n");
                return false;
            }
            start = moving->GetBounds(false);
            for (auto* bench : {benchmark::RegisterBenchmark("TransformDragStep", TransformDragStep),
                                benchmark::RegisterBenchmark("FullRepaint", FullRepaint)})
                bench->UseRealTime()->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
            return true;
        },
        [&](CRatioReporter& reporter) {
            // where the alternating steps left the item (a check that the drag moved it)
            std::printf("the item ended %.1f pixels right of its start\n",
                        double(moving->GetBounds(false).X - start.X));
            reporter.PrintRatio("transform drag step of one small item / full repaint", "TransformDragStep",
                                "FullRepaint");
            scene.End();
        });
}
