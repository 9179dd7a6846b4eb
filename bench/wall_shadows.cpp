// Drawing a landmass's children: 1,000 one-segment light-blocking walls with a light whose
// glow is clipped to what the walls leave visible, against the same walls without the light.
// The ratio is printed at the end.
#include "ItemBenchSupport.h"
#include "items/landmass/BitmapSlots.h"

#include <memory>
#include <vector>

#include "items/dungeon/fixtures/LightSourceItem.h"
#include "items/dungeon/WallItem.h"
#include "items/landmass/LandmassItem.h"

using namespace Gdiplus;
using namespace benchitems;

namespace {

// The wall grid has to fit in this square: the last column starts at x = 40 + 50 * 39 = 1990 and
// the last row at y = 40 + 80 * 24 = 1960, so a 30-long wall ends at 2020 or 1990.
constexpr int kSide = 2048;
constexpr int kWalls = 1000;

struct Dungeon {
    explicit Dungeon(bool withLight)
    {
        GraphicsPath coast, click;
        coast.AddRectangle(RectF(0, 0, kSide, kSide));
        click.AddRectangle(RectF(0, 0, kSide, kSide));
        // With the outline and the shoreline off, the two benchmarks differ only in the light.
        land.properties.m_outline.SetShow(false);
        land.SetBothItemPaths(&coast, &click);
        land.SetShorelineVisibility(false);
        land.AssignRenderBitmap(slots.Make(), slots.Make());
        // Short walls on a grid of 40 x 25, every other one turned.
        for (int i = 0; i < kWalls; ++i) {
            auto* wall = new CWallItem();
            wall->properties.m_size = 6;
            wall->properties.SetLightBlocking(true);
            // Wall 41 is in column 1 of row 1, at (90, 120). As 41 is odd it runs down to (90,
            // 150). A row has an even 40 walls, so each column holds walls of one direction.
            const float x = 40.0f + 50.0f * float(i % 40), y = 40.0f + 80.0f * float(i / 40);
            if (i % 2 == 0)
                wall->SetPolyline({{x, y}, {x + 30, y}});
            else
                wall->SetPolyline({{x, y}, {x, y + 30}});
            wall->CreateWall(nullptr, slots.Make(), slots.Make());
            land.lists[ITEM_WALL].push_back(wall);
        }
        if (withLight) {
            auto* light = new CLightSourceItem();
            CLightSourceProperties record = light->GetItemProperties();
            record.SetSpread(400);
            light->SetProperties(&record);
            // The light is at (1036, 1041), between the wall rows at y = 1000 and y = 1080 and so
            // on no wall. Create is handed only a bitmap, so the properties and the point are set
            // before it.
            light->SetPreviewPoint(PointF(kSide / 2.0f + 12, kSide / 2.0f + 17));
            light->Create(slots.Make());
            land.lists[ITEM_LIGHT_SOURCE].push_back(light);
        }
    }
    // Declared before the land, so that the slots are destroyed after it.
    landtest::Slots slots;
    CLandmassItem land;
};

void DrawChildren(benchmark::State& state, bool withLight)
{
    // The scene is built once, outside the timed loop. The Graphics is made inside it, so both
    // benchmarks carry that cost.
    Dungeon dungeon(withLight);
    Bitmap target(kSide, kSide, PixelFormat32bppPARGB);
    for (auto _ : state) {
        Graphics graphics(&target);
        dungeon.land.DrawLandmassChildren(&graphics, 1.0, ~0ull, false, false);
        benchmark::ClobberMemory();
    }
}

// The function names become the benchmark names, which PrintRatio is given as strings in main;
// rename them together.
void BM_WallsWithLight(benchmark::State& state) { DrawChildren(state, true); }
void BM_WallsAlone(benchmark::State& state) { DrawChildren(state, false); }

BENCHMARK(BM_WallsWithLight)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_WallsAlone)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv)
{
    return RunWithGdiplus(argc, argv, [](CRatioReporter& reporter) {
        reporter.PrintRatio("1,000 walls drawn with a light casting shadows / the walls alone", "BM_WallsWithLight",
                            "BM_WallsAlone");
    });
}
