// The whole combined bitmap of a 4,096 x 4,096 landmass holding 250 or 1,000 lakes (each with its
// cached bitmap and shrunk shore, as the rivers stop at them) and ten rivers crossing the land,
// against the same count of regions in their place. The rivers' clip is the land minus every
// lake, so its cost must grow with the lakes' count, not its square. Ratios printed at the end.
#include "ItemBenchSupport.h"
#include "items/landmass/BitmapSlots.h"

#include <cmath>
#include <memory>
#include <vector>

#include "archive/AppServices.h"
#include "items/landmass/LandmassItem.h"
#include "items/overland/LakeItem.h"
#include "items/overland/RegionItem.h"
#include "items/overland/RiverItem.h"

using namespace Gdiplus;
using namespace benchitems;

namespace {

constexpr int kSide = 4096;

struct Services : CAppServices {
    std::vector<CItem*>* GetItemArray(CItem*, ItemType type) override { return type == ITEM_RIVER ? rivers : nullptr; }
    std::vector<CItem*>* rivers = nullptr;
};

struct Scene {
    Scene(int count, bool lakes)
    {
        land.properties.m_outline.SetShow(false);
        const std::vector<PointF> coast = {{10, 10}, {kSide - 10, 10}, {kSide - 10, kSide - 10}, {10, kSide - 10}};
        GraphicsPath path, click;
        path.AddPolygon(coast.data(), static_cast<INT>(coast.size()));
        click.AddPolygon(coast.data(), static_cast<INT>(coast.size()));
        land.SetBothItemPaths(&path, &click);
        land.AssignRenderBitmap(slots.Make(), slots.Make());
        services.rivers = &land.lists[ITEM_RIVER];
        SetAppServices(&services);
        for (int i = 0; i < 10; ++i) {
            auto* river = new CRiverItem();
            const REAL y = 200.0f + 400.0f * static_cast<REAL>(i);
            river->GetItemPath()->AddLine(PointF(40, y), PointF(kSide - 40, y + 150));
            river->GetItemClickPath()->AddLine(PointF(40, y), PointF(kSide - 40, y + 150));
            river->startWidths = {14};
            river->endWidths = {10};
            river->BuildRiverPath();
            river->AssignRenderBitmap(slots.Make());
            land.lists[ITEM_RIVER].push_back(river);
        }
        // A square grid of wavy rings, one in each cell, with some of them on a river.
        const int perRow = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
        const double cell = (kSide - 200.0) / perRow;
        for (int i = 0; i < count; ++i) {
            const double cx = 100 + cell * (i % perRow + 0.5), cy = 100 + cell * (i / perRow + 0.5);
            const double r = cell * 0.3;
            const auto ring = Ring(cx, cy, 48, [r, i](double a) { return r * (1 + 0.15 * std::sin(5 * a + i)); });
            CClosedAreaItem* item = nullptr;
            if (lakes)
                item = new CLakeItem();
            else
                item = new CRegionItem();
            item->SetPolygon(ring);
            item->AssignRenderBitmap(slots.Make());
            item->PreRenderItem(false, wxString(), RectF());
            land.lists[lakes ? ITEM_WATER : ITEM_REGION].push_back(item);
        }
        for (CItem* river : land.lists[ITEM_RIVER])
            river->PreRenderItem(false, wxString(), RectF());
    }
    ~Scene()
    {
        SetAppServices(nullptr);
    }
    landtest::Slots slots;
    Services services;
    CLandmassItem land;
};

void Combined(benchmark::State& state, bool lakes)
{
    Scene scene(static_cast<int>(state.range(0)), lakes);
    for (auto _ : state) {
        scene.land.PreRenderCombined(false, wxString(), RectF(0, 0, 0, 0), false);
        benchmark::ClobberMemory();
    }
}

void BM_Lakes(benchmark::State& state) { Combined(state, true); }
void BM_Regions(benchmark::State& state) { Combined(state, false); }

BENCHMARK(BM_Lakes)->Arg(250)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Regions)->Arg(250)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return RunWithGdiplus(argc, argv, [](CRatioReporter& r) {
        r.PrintRatio("combined pre-render, 1,000 lakes / 250 lakes", "BM_Lakes/1000", "BM_Lakes/250");
        r.PrintRatio("250 lakes / 250 regions", "BM_Lakes/250", "BM_Regions/250");
        r.PrintRatio("1,000 lakes / 1,000 regions", "BM_Lakes/1000", "BM_Regions/1000");
        r.PrintRatio("1,000 regions / 250 regions", "BM_Regions/1000", "BM_Regions/250");
    });
}
