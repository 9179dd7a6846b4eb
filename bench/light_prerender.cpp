// Pre-rendering a light source into its cached bitmap: a cone (its mask of rays, blur and alpha
// multiply) against a full disc (one gradient fill) of the same radius, and the disc at twice the
// radius against it (four times the pixels). Ratios printed at the end.
#include "ItemBenchSupport.h"

#include "items/dungeon/fixtures/LightSourceItem.h"

using namespace Gdiplus;

namespace {

struct LightScene {
    LightScene(double spread, double angle)
    {
        CLightSourceProperties record;
        record.SetSpread(spread);
        record.SetAngle(angle);
        record.SetRotation(30);
        light.SetProperties(&record);
        light.SetPreviewPoint(PointF(500, 500));
        light.Create(&bitmap);
    }
    ~LightScene() { delete bitmap; }
    Bitmap* bitmap = nullptr;
    CLightSourceItem light;
};

void LightDisc(benchmark::State& state)
{
    LightScene scene(static_cast<double>(state.range(0)), 360);
    for (auto _ : state)
        scene.light.PreRenderItem(false, wxString(), RectF());
}

void LightCone(benchmark::State& state)
{
    LightScene scene(static_cast<double>(state.range(0)), 90);
    for (auto _ : state)
        scene.light.PreRenderItem(false, wxString(), RectF());
}

BENCHMARK(LightDisc)->Arg(250)->Arg(500)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(LightCone)->Arg(250)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv)
{
    return benchitems::RunWithGdiplus(argc, argv, [](const CRatioReporter& r) {
        r.PrintRatio("LightCone/250 / LightDisc/250", "LightCone/250", "LightDisc/250");
        r.PrintRatio("LightDisc/500 / LightDisc/250", "LightDisc/500", "LightDisc/250");
    });
}
