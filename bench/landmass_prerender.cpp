// The combined bitmap of a 4,096 x 4,096 landmass holding 1,000 and 10,000 children (regions,
// roads, zones and boundaries, each with its own cached bitmap): composed whole, against a
// 256 x 256 partial update (clipped, cleared and composed from the children that meet it), and
// the same partial update with the children found by testing each one's bounds instead of
// through the index of their bounds, in the same run. The ratios are printed at the end.
#include "ItemBenchSupport.h"
#include "items/landmass/BitmapSlots.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "items/landmass/ChildFactory.h"
#include "items/landmass/KindStandInItem.h"
#include "items/landmass/LandmassItem.h"

using namespace Gdiplus;
using namespace benchitems;

namespace {

constexpr int kSide = 4096;

struct Island {
    explicit Island(int children)
    {
        const auto coast = Ring(kSide / 2.0, kSide / 2.0, 400, [](double a) { return 1900 * (1 + 0.05 * std::sin(9 * a)); });
        GraphicsPath path, click;
        path.AddPolygon(coast.data(), static_cast<INT>(coast.size()));
        click.AddPolygon(coast.data(), static_cast<INT>(coast.size()));
        land.properties.m_outline.SetShow(false);
        land.SetBothItemPaths(&path, &click);
        land.AssignRenderBitmap(slots.Make(), slots.Make());
        const ItemType kinds[] = {ITEM_REGION, ITEM_ROAD, ITEM_ZONE, ITEM_BOUNDARY};
        // 1,000 children keep the boxes of the first scenes; more are smaller, so that the
        // island holds about as much ink.
        const float scale = children > 1000 ? 0.4f : 1.0f;
        for (int i = 0; i < children; ++i) {
            const ItemType kind = kinds[i % 4];
            auto* child = new CKindStandInItem(kind);
            const float x = 300.0f + float((i * 37) % 3400), y = 300.0f + float((i * 91 + i / 3400 * 13) % 3400);
            if (child->GetPathType() == PATH_KIND_OPEN)
                child->SetPolyline({{x, y}, {x + 120 * scale, y + 40 * scale}, {x + 200 * scale, y - 30 * scale}});
            else
                child->SetRect(RectF(x, y, 90 * scale, 70 * scale));
            child->AssignRenderBitmap(slots.Make());
            child->PreRenderItem(false, wxString(), RectF());
            land.lists[kind].push_back(child);
        }
        land.PreRenderCombined(false, wxString(), RectF(), false);
    }
    landtest::Slots slots;
    CLandmassItem land;
};

// Made on first use, one at a time; dropped before the toolkit shuts down.
std::map<int, std::unique_ptr<Island>> islands;

Island& TheIsland(int children)
{
    auto found = islands.find(children);
    if (found == islands.end()) {
        islands.clear();  // one island at a time
        found = islands.emplace(children, std::make_unique<Island>(children)).first;
    }
    return *found->second;
}

void BM_CombinedWhole(benchmark::State& state)
{
    Island& island = TheIsland(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        island.land.PreRenderCombined(false, wxString(), RectF(0, 0, 0, 0), false);
        benchmark::ClobberMemory();
    }
}

void Partial(benchmark::State& state, bool indexed)
{
    Island& island = TheIsland(static_cast<int>(state.range(0)));
    island.land.SetChildIndexUsed(indexed);
    int step = 0;
    for (auto _ : state) {
        const float x = 800.0f + float((step * 613) % 2400), y = 800.0f + float((step * 389) % 2400);
        island.land.PreRenderCombined(false, wxString(), RectF(x, y, 256, 256), false);
        ++step;
        benchmark::ClobberMemory();
    }
    island.land.SetChildIndexUsed(true);
}

void BM_CombinedPartial(benchmark::State& state)
{
    Partial(state, true);
}

void BM_CombinedPartialTestingEach(benchmark::State& state)
{
    Partial(state, false);
}

const int kCounts[] = {1000, 10000};

} // namespace

int main(int argc, char** argv)
{
    const auto prepare = [] {
        for (int count : kCounts)
            for (auto* bench : {benchmark::RegisterBenchmark("BM_CombinedWhole", BM_CombinedWhole),
                                benchmark::RegisterBenchmark("BM_CombinedPartial", BM_CombinedPartial),
                                benchmark::RegisterBenchmark("BM_CombinedPartialTestingEach",
                                                             BM_CombinedPartialTestingEach)})
                bench->Arg(count)->Unit(benchmark::kMillisecond);
        return true;
    };
    return RunWithGdiplus(argc, argv, prepare, [](CRatioReporter& reporter) {
        islands.clear();
        for (int count : kCounts) {
            const std::string n = std::to_string(count);
            reporter.PrintRatio(("4,096 px landmass, " + n + " children: whole / 256 px partial").c_str(),
                                "BM_CombinedWhole/" + n, "BM_CombinedPartial/" + n);
            reporter.PrintRatio(("partial, each child tested / through the index (" + n + " children)").c_str(),
                                "BM_CombinedPartialTestingEach/" + n, "BM_CombinedPartial/" + n);
        }
    });
}
