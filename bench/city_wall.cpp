// Drawing of a 100-segment city wall ring (each segment its own figure, joined end to end) with
// battlemented inner and outer edges, a roof line and 50 towers with shaded roofs and battlements,
// against the outline-only drawing of the same wall (the look while it is dragged), measured in
// the same run; the ratio is printed at the end.
#include "BenchMain.h"

#include <memory>
#include <vector>

#include "items/art/TileImageList.h"
#include "items/city/CityWallItem.h"
#include "items/city/WallTowerItem.h"

using namespace Gdiplus;

namespace {

// Four sides of 25 segments make the 100 of the ring. Each side is 25 * 60 = 1500 long and starts
// at 100, so the ring reaches 1600 and leaves a margin of 100 on the 1700 canvas for wall width
// and towers.
constexpr int kSide = 25;       // segments per side of the ring
constexpr float kStep = 60.0f;  // segment length
constexpr int kCanvas = 1700;

std::unique_ptr<CCityWallItem> wall;
std::unique_ptr<CTileImageList> library;
// The wall holds the address of this pointer as its render bitmap slot, so it has to outlive the
// wall; main deletes the bitmap after the wall is gone.
Bitmap* slot = nullptr;

// Maps a node number to its place on the square, going right, down, left and up. Node 30 is side
// 1, step 5: d = 300, giving (1600, 400).
PointF RingPoint(int k)
{
    const int side = k / kSide, at = k % kSide;
    const float d = float(at) * kStep, end = float(kSide) * kStep;
    switch (side % 4) {
    case 0: return PointF(100 + d, 100);
    case 1: return PointF(100 + end, 100 + d);
    case 2: return PointF(100 + end - d, 100 + end);
    default: return PointF(100, 100 + end - d);
    }
}

bool Prepare()
{
    library = std::make_unique<CTileImageList>();
    wall = std::make_unique<CCityWallItem>();
    CCityWallItem& w = *wall;
    GraphicsPath* path = w.GetItemPath();
    std::vector<int> widths;
    // One figure, one matching click figure and one start width per segment, so the three stay in
    // step. The modulo makes segment 99 end on node 0, which closes the ring.
    for (int k = 0; k < 4 * kSide; ++k) {
        path->StartFigure();
        path->AddLine(RingPoint(k), RingPoint((k + 1) % (4 * kSide)));
        w.clickPath->StartFigure();
        w.clickPath->AddLine(RingPoint(k), RingPoint((k + 1) % (4 * kSide)));
        widths.push_back(k % 3 == 0 ? 36 : 30);
    }
    w.SetPathStartWidths(widths);
    w.properties.m_size = 30;
    w.properties.m_roof.SetShow(true);
    for (CPropertyWallEdge* edge : {&w.properties.m_innerEdge, &w.properties.m_outerEdge}) {
        edge->SetShow(true);
        edge->SetShape(WALL_EDGE_STYLE_BATTLEMENT_MIX);
        edge->SetShowOutline(true);
    }
    w.SetTextureImageList(library.get());
    w.renderBitmap = &slot;
    w.geometryDirty = true;
    // Towers stand on every other node, 0 to 98, and cycle through three shape types.
    for (int t = 0; t < 50; ++t) {
        CWallTowerItem tower;
        tower.SetTowerType(static_cast<TowerShapeType>(t % 3));
        tower.toolSettings.PolygonSides = 6;
        tower.properties.m_size = 56;
        tower.properties.m_roof.SetShow(true);
        tower.properties.m_roof.SetShade(true);
        tower.properties.m_wallEdge.SetShow(true);
        tower.properties.m_wallEdge.SetShape(WALL_EDGE_STYLE_BATTLEMENT_WIDE);
        tower.SetTextureImageList(library.get());
        tower.SetPreviewParent(&w);
        tower.SetFromParent(tower.GetItemPath(), RingPoint(2 * t));
        w.AddWallTower(&tower, CAppData(), nullptr);
    }
    return wall->towers.size() == 50;
}

// Both benchmarks share the one wall, so the dragging flag is set for the run and cleared
// afterwards. The clear of the canvas is timed in both cases, while the towers are drawn only in
// the full one.
void Draw(benchmark::State& state, bool outlineOnly)
{
    Bitmap canvas(kCanvas, kCanvas, PixelFormat32bppPARGB);
    Graphics graphics(&canvas);
    CCityWallItem::SetGraphicsQuality(&graphics, 1);
    wall->WriteAppData().m_bDragging = outlineOnly;
    for (auto _ : state) {
        graphics.Clear(Color(0));
        wall->Draw(&graphics, false, false, 1.0);
        if (!outlineOnly)
            wall->DrawChildren(&graphics, 1.0, ~0ULL, false, false);
        benchmark::ClobberMemory();
    }
    wall->WriteAppData().m_bDragging = false;
}

void BM_BattlementedWallWithTowers(benchmark::State& state) { Draw(state, false); }
void BM_OutlineOnly(benchmark::State& state) { Draw(state, true); }

BENCHMARK(BM_OutlineOnly)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(3)->ReportAggregatesOnly(true);
// Real time also counts work done on other threads, which CPU time of the calling thread would
// miss.
BENCHMARK(BM_BattlementedWallWithTowers)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv)
{
    return RunWithGdiplus(argc, argv, Prepare, [](CRatioReporter& reporter) {
        reporter.PrintRatio("100-segment battlemented city wall with 50 towers / its outline-only drawing",
                            "BM_BattlementedWallWithTowers", "BM_OutlineOnly");
        // Freed here because these globals would otherwise live until after main returns. The wall
        // goes first: it and its towers were given the library's pointer and the slot's address.
        wall.reset();
        library.reset();
        delete slot;
    });
}
