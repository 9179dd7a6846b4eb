// The points edit tool on a 4,096 x 4,096 map in a shown window: one island of a 20,000-point
// coastline holding 1,000 regions, selected. Entering the points edit tool and leaving it for
// the select tool (both switches draw the island again) against a full repaint of the window,
// in the same run.
#include "BenchMapScene.h"

#include <cmath>
#include <cstdlib>
#include <vector>

#include "items/landmass/ChildFactory.h"

using namespace Gdiplus;

namespace {

// Times tool switches against full repaints on one prepared map scene. The setup callback in main
// builds the island, selects it and only then registers the two benchmarks, so both work on the
// same scene and island, which are shared through the globals below. The closing callback prints
// the ratio and then ends the scene.
constexpr int kMap = 4096;
constexpr int kCoast = 20000;
constexpr int kRegions = 1000;

CBenchMapScene scene;
CLandmassItem* island = nullptr;

void Build()
{
    scene.Begin(kMap);
    island = new CLandmassItem();
    std::vector<PointF> coast;
    // The fixed seed gives the same coast and regions on each run with the same C library. Adding
    // or moving a rand call shifts the values drawn after it.
    std::srand(7);
    for (int i = 0; i < kCoast; ++i) {
        const double a = 2 * M_PI * i / kCoast;
        // The radius is 1500 to 1539, so the coast spans about 509 to 3587 on each axis and stays
        // on the map.
        const double r = 1500.0 + double(std::rand() % 40);
        coast.emplace_back(float(2048 + r * std::cos(a)), float(2048 + r * std::sin(a)));
    }
    GraphicsPath outline;
    outline.AddPolygon(coast.data(), INT(coast.size()));
    island->SetBothItemPaths(&outline, &outline);
    island->AssignRenderBitmap(scene.doc->NewBitmapHolder(), scene.doc->NewBitmapHolder());
    island->SetItemID(CItem::GetNewUniqueID());
    for (int i = 0; i < kRegions; ++i) {
        CItem* child = CreateChildOfKind(ITEM_REGION);
        // Corners fall in 1000 to 2999 and sides in 20 to 79, so a box ends by 3078. Its farthest
        // possible corner, (1000, 1000), is about 1482 from the centre, inside the smallest coast
        // radius of 1500.
        const float x = float(1000 + std::rand() % 2000), y = float(1000 + std::rand() % 2000);
        GraphicsPath box;
        box.AddRectangle(RectF(x, y, 20.0f + float(std::rand() % 60), 20.0f + float(std::rand() % 60)));
        child->SetBothItemPaths(&box, &box);
        child->SetStartingPoint(PointF(x, y));
        child->SetItemID(CItem::GetNewUniqueID());
        child->AssignRenderBitmap(scene.doc->NewBitmapHolder());
        island->lists[ITEM_REGION].push_back(child);
    }
    scene.doc->DocVarsGetPointer()->m_landmasses.push_back(island);
    island->PreRenderItem(false, wxString(), RectF());
    island->PreRenderCombined(false, wxString(), RectF(), true);
    scene.Show();
    // Paints once here so that the first paint is not timed.
    scene.view->TriggerScreenUpdate(SCREEN_UPDATE_FULL, nullptr, PointF(-1, -1));
}

void EnterAndLeavePointsEdit(benchmark::State& state)
{
    for (auto _ : state) {
        // One iteration times both switches and ends on the select tool, so each later one starts
        // from the same state.
        scene.view->SetTool(TOOL_POINTS_EDIT, TOOL_TYPE_EDIT, false, true, false);
        scene.view->SetTool(TOOL_SELECT, TOOL_TYPE_EDIT, false, true, false);
    }
}

void FullRepaint(benchmark::State& state)
{
    for (auto _ : state)
        scene.view->TriggerScreenUpdate(SCREEN_UPDATE_FULL, nullptr, PointF(-1, -1));
}

} // namespace

int main(int argc, char** argv)
{
    return RunWithToolkit(
        argc, argv,
        [&] {
            Build();
            island->SetSelected(true, PointF(2048, 2048), *scene.view->GetAppData());
            // Without a selection the run would not measure the case its label names, so setup
            // reports failure.
            if (!island->IsSelected()) {
                std::fprintf(stderr, "the island is not selected\n");
                return false;
            }
            for (auto* bench : {benchmark::RegisterBenchmark("EnterAndLeavePointsEdit", EnterAndLeavePointsEdit),
                                benchmark::RegisterBenchmark("FullRepaint", FullRepaint)})
                bench->UseRealTime()->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
            return true;
        },
        [&](CRatioReporter& reporter) {
            // The names must match the registered ones. A ratio of 2 means one switch costs about
            // one repaint.
            reporter.PrintRatio("points edit entered and left with a selected island / full repaint",
                                "EnterAndLeavePointsEdit", "FullRepaint");
            scene.End();
        });
}
