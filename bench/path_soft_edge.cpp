// Pre-rendering a path into its cached bitmap with its soft edge (a feathered layer: mask, blur
// and alpha mask) against the same path without it (the band filled straight). Ratio printed at
// the end.
#include "ItemBenchSupport.h"

#include <vector>

#include "items/dungeon/paths/PathItem.h"

using namespace Gdiplus;

namespace {

// A winding path of three segments, 60 wide, with its fill and outline.
struct PathScene {
    explicit PathScene(bool softEdge)
    {
        const std::vector<std::vector<PointF>> segments{
            {{20, 40}, {400, 60}, {600, 300}}, {{600, 320}, {300, 500}, {40, 420}}, {{60, 200}, {500, 200}}};
        for (const auto& s : segments) {
            path.GetItemPath()->StartFigure();
            path.GetItemPath()->AddLines(s.data(), INT(s.size()));
        }
        path.SetStartingPoint(PointF(20, 40));
        path.SetPathStartWidths({60, 60, 60});
        path.properties.m_outline.SetShow(true);
        path.properties.m_softEdge.SetShow(softEdge);
        path.Create(nullptr, &bitmap);
    }
    ~PathScene() { delete bitmap; }
    Bitmap* bitmap = nullptr;
    CPathItem path;
};

void PathPreRender(benchmark::State& state)
{
    PathScene scene(state.range(0) != 0);
    for (auto _ : state)
        scene.path.PreRenderItem(false, wxString(), RectF());
}

BENCHMARK(PathPreRender)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv)
{
    return benchitems::RunWithGdiplus(argc, argv, [](const CRatioReporter& r) {
        r.PrintRatio("soft edge / without (PathPreRender/1 / PathPreRender/0)", "PathPreRender/1", "PathPreRender/0");
    });
}
