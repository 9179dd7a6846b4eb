// The combined bitmap of a 4,096 x 4,096 landmass holding 1,000 children (regions, roads,
// features and labels, each with its own cached bitmap): composed whole, against a 256 x 256
// partial update (clipped, cleared and composed from the children that meet it) in the same
// run. The ratio is printed at the end.
#include "ItemBenchSupport.h"

#include <memory>
#include <vector>

#include "items/landmass/ChildFactory.h"
#include "items/landmass/KindStandInItem.h"
#include "items/landmass/LandmassItem.h"

using namespace Gdiplus;
using namespace benchitems;

namespace {

constexpr int kSide = 4096;
constexpr int kChildren = 1000;

struct Island {
    Island()
    {
        const auto coast = Ring(kSide / 2.0, kSide / 2.0, 400, [](double a) { return 1900 * (1 + 0.05 * std::sin(9 * a)); });
        GraphicsPath path, click;
        path.AddPolygon(coast.data(), static_cast<INT>(coast.size()));
        click.AddPolygon(coast.data(), static_cast<INT>(coast.size()));
        land.properties.m_outline.SetShow(false);
        land.SetBothItemPaths(&path, &click);
        land.AssignRenderBitmap(Slot(), Slot());
        const ItemType kinds[] = {ITEM_REGION, ITEM_ROAD, ITEM_ZONE, ITEM_BOUNDARY};
        for (int i = 0; i < kChildren; ++i) {
            const ItemType kind = kinds[i % 4];
            auto* child = new CKindStandInItem(kind);
            const float x = 300.0f + float((i * 37) % 3400), y = 300.0f + float((i * 91) % 3400);
            if (child->GetPathType() == PATH_KIND_OPEN)
                child->SetPolyline({{x, y}, {x + 120, y + 40}, {x + 200, y - 30}});
            else
                child->SetRect(RectF(x, y, 90, 70));
            child->AssignRenderBitmap(Slot());
            child->PreRenderItem(false, wxString(), RectF());
            land.lists[kind].push_back(child);
        }
        land.PreRenderCombined(false, wxString(), RectF(), false);
    }
    ~Island()
    {
        for (auto& slot : slots)
            delete *slot;
    }
    Bitmap** Slot()
    {
        slots.push_back(std::make_unique<Bitmap*>(nullptr));
        return slots.back().get();
    }
    std::vector<std::unique_ptr<Bitmap*>> slots;
    CLandmassItem land;
};

Island& TheIsland()
{
    static Island island;
    return island;
}

void BM_CombinedWhole(benchmark::State& state)
{
    Island& island = TheIsland();
    for (auto _ : state) {
        island.land.PreRenderCombined(false, wxString(), RectF(0, 0, 0, 0), false);
        benchmark::ClobberMemory();
    }
}

void BM_CombinedPartial(benchmark::State& state)
{
    Island& island = TheIsland();
    int step = 0;
    for (auto _ : state) {
        const float x = 800.0f + float((step * 613) % 2400), y = 800.0f + float((step * 389) % 2400);
        island.land.PreRenderCombined(false, wxString(), RectF(x, y, 256, 256), false);
        ++step;
        benchmark::ClobberMemory();
    }
}

BENCHMARK(BM_CombinedWhole)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CombinedPartial)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return RunWithGdiplus(argc, argv, [](CRatioReporter& reporter) {
        reporter.PrintRatio("4,096 px landmass, 1,000 children: whole / 256 px partial", "BM_CombinedWhole",
                            "BM_CombinedPartial");
    });
}
