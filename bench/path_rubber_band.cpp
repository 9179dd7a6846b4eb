// The map view on a 4,096 x 4,096 map holding 1,000 items in a shown window while a region of 200
// points is being drawn: one mouse move of the region tool (the rubber band from the last point
// to the pointer, its hints, its part of the window repainted) against a full repaint of the same
// window, in the same run.
#include "BenchMapScene.h"

#include <cmath>
#include <wx/event.h>

#include "items/toolsettings/ToolSettings.h"
#include "view/ViewHost.h"

using namespace Gdiplus;

namespace {

constexpr int kMap = 4096;
constexpr int kItems = 1000;
constexpr int kPoints = 200;

CBenchMapScene scene;

bool Build()
{
    scene.Begin(kMap);
    scene.AddFlatBoxes(kItems);
    scene.Show();
    CRegionToolSettings& settings = GetViewHost().tools.region;
    settings.PenType = PEN_LINE;
    settings.DrawMode = 0;
    settings.Following = false;
    settings.Merge = false;
    settings.SnapToEdge = false;
    scene.view->SetTool(TOOL_REGION, TOOL_TYPE_CREATE, true, true, false);
    CItem* region = scene.view->GetToolItemOf(TOOL_REGION);
    if (region == nullptr)
        return false;
    // most of a circle in the window, so that the pointer never closes it
    for (int i = 0; i < kPoints; ++i) {
        const double a = 1.5 * M_PI * i / kPoints;
        scene.view->ProcessPathToolLDown(PointF(float(600 + 300 * std::cos(a)), float(400 + 300 * std::sin(a))),
                                         region, &settings);
    }
    scene.view->TriggerScreenUpdate(SCREEN_UPDATE_FULL, nullptr, PointF(-1, -1));
    return region->GetNumberPoints() == kPoints;
}

void Moves(benchmark::State& state, bool following)
{
    GetViewHost().tools.region.Following = following;
    wxWindow* window = scene.view->GetScrolledWindow();
    bool far = false;
    for (auto _ : state) {
        far = !far;
        wxMouseEvent move(wxEVT_MOTION);
        move.SetEventObject(window);
        move.SetPosition(far ? wxPoint(640, 120) : wxPoint(620, 140));
        window->GetEventHandler()->ProcessEvent(move);
    }
    GetViewHost().tools.region.Following = false;
}

void RubberBandMove(benchmark::State& state)
{
    Moves(state, false);
}

// With "Following" on (the region tool's factory setting): the outlines under the last point and
// the pointer are looked up on every move.
void RubberBandMoveFollowing(benchmark::State& state)
{
    Moves(state, true);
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
        [] {
            if (!Build())
                return false;
            for (auto* bench : {benchmark::RegisterBenchmark("RubberBandMove", RubberBandMove),
                                benchmark::RegisterBenchmark("RubberBandMoveFollowing", RubberBandMoveFollowing),
                                benchmark::RegisterBenchmark("FullRepaint", FullRepaint)})
                bench->UseRealTime()->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
            return true;
        },
        [](CRatioReporter& reporter) {
            reporter.PrintRatio("one rubber-band move / full repaint (target at most 0.10)", "RubberBandMove",
                                "FullRepaint");
            reporter.PrintRatio("the same with Following on / full repaint", "RubberBandMoveFollowing", "FullRepaint");
            scene.End();
        });
}
