// Pre-rendering segment stairs into their cached bitmap: a straight run of 1,000 treads against
// one of 100 (each tread's shadow works on its own rectangle, so the cost should grow about
// tenfold), and the 1,000-tread run against its outline-only drawing. Ratios printed at the end.
#include "ItemBenchSupport.h"

#include <memory>

#include "items/dungeon/fixtures/StairsItem.h"

using namespace Gdiplus;

namespace {

// A straight run of treads x TreadWidth (10) px, the defaults otherwise (shadows on).
struct StairsScene {
    explicit StairsScene(int treads)
    {
        CStairsToolSettings settings;
        stairs.SetToolSettings(&settings);
        stairs.AddPoint(PointF(20, 40));
        stairs.SetPreviewPoint(PointF(REAL(20 + 10 * treads), 40));
        stairs.AddPoint(PointF(REAL(20 + 10 * treads), 40));
        stairs.CreateStairs(nullptr, &bitmap);
    }
    ~StairsScene() { delete bitmap; }
    Bitmap* bitmap = nullptr;
    CStairsItem stairs;
};

void StairsPreRender(benchmark::State& state)
{
    StairsScene scene(static_cast<int>(state.range(0)));
    for (auto _ : state)
        scene.stairs.PreRenderItem(false, wxString(), RectF());
}

void StairsOutlineOnly(benchmark::State& state)
{
    StairsScene scene(static_cast<int>(state.range(0)));
    scene.stairs.WriteAppData().m_bDragging = true;
    for (auto _ : state)
        scene.stairs.PreRenderItem(false, wxString(), RectF());
}

BENCHMARK(StairsPreRender)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(StairsOutlineOnly)->Arg(1000)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv)
{
    return benchitems::RunWithGdiplus(argc, argv, [](const CRatioReporter& r) {
        r.PrintRatio("StairsPreRender/1000 / StairsPreRender/100", "StairsPreRender/1000", "StairsPreRender/100");
        r.PrintRatio("StairsPreRender/1000 / StairsOutlineOnly/1000", "StairsPreRender/1000",
                     "StairsOutlineOnly/1000");
    });
}
