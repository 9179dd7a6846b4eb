// Pre-rendering a contour region (bands and lines, soft band edges) of a wavy 2,000-point
// outline 1,500 px across at 2, 5 and 10 levels, rings rebuilt each time, against pre-rendering a
// soft-edged region of the same outline; and the re-render after a colour change (rings kept)
// against the rebuild at 10 levels. Ratios printed at the end.
#include "ItemBenchSupport.h"

#include <memory>

#include "items/overland/ContourRegionItem.h"
#include "items/overland/RegionItem.h"

using namespace Gdiplus;

namespace {

std::vector<PointF> Outline()
{
    return benchitems::Ring(800, 800, 2000, [](double a) { return 720 + 30 * std::sin(9 * a); });
}

struct ContourScene {
    explicit ContourScene(int levels)
    {
        CContourRegionProperties& p = item.properties;
        p.m_shoreEdge.SetLevel(levels);
        p.m_shoreEdge.SetType(EDGE_TYPE_SHADELINE);
        p.m_softEdge.SetShow(true);
        CPropertySoftEdge none = p.GetContourSoftEdge();
        none.SetShow(false);
        p.SetContourSoftEdge(none);
        item.SetPolygon(Outline());
        item.AssignRenderBitmap(&bitmap);
    }
    ~ContourScene() { delete bitmap; }
    Bitmap* bitmap = nullptr;
    CContourRegionItem item;
};

void ContourRebuild(benchmark::State& state)
{
    ContourScene scene(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        scene.item.geometryDirty = true;  // as after a reshaping edit
        scene.item.PreRenderItem(false, wxString(), RectF());
    }
}

void ContourColourChange(benchmark::State& state)
{
    ContourScene scene(static_cast<int>(state.range(0)));
    scene.item.PreRenderItem(false, wxString(), RectF());
    bool flip = false;
    for (auto _ : state) {
        CContourRegionProperties changed = scene.item.properties;
        changed.SetSelectedShadeColor(1, Color(flip ? 0xFF306090 : 0xFF903060));
        flip = !flip;
        scene.item.SetProperties(&changed);
    }
}

void SoftRegion(benchmark::State& state)
{
    Bitmap* bitmap = nullptr;
    CRegionItem region;
    region.properties.m_softEdge.SetShow(true);
    region.properties.m_softEdge.SetSpread(40);
    region.SetPolygon(Outline());
    region.AssignRenderBitmap(&bitmap);
    for (auto _ : state)
        region.PreRenderItem(false, wxString(), RectF());
    delete bitmap;
}

BENCHMARK(SoftRegion)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(ContourRebuild)->Arg(2)->Arg(5)->Arg(10)->Unit(benchmark::kMillisecond)->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(ContourColourChange)->Arg(10)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv)
{
    return benchitems::RunWithGdiplus(argc, argv, [](const CRatioReporter& r) {
        r.PrintRatio("ContourRebuild/2 / SoftRegion", "ContourRebuild/2", "SoftRegion");
        r.PrintRatio("ContourRebuild/5 / SoftRegion", "ContourRebuild/5", "SoftRegion");
        r.PrintRatio("ContourRebuild/10 / SoftRegion", "ContourRebuild/10", "SoftRegion");
        r.PrintRatio("ContourColourChange/10 / ContourRebuild/10", "ContourColourChange/10", "ContourRebuild/10");
    });
}
