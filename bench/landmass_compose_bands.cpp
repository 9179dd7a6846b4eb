// The whole compose of a 4,096 x 4,096 base landmass holding 1,000 and 10,000 mixed children
// (regions, roads, rivers and point labels, each with its own cached bitmap, as the first render
// of an opened map leaves them): drawn in bands on 4, 8 and 15 workers against one thread, in the
// same run. The ratios are printed at the end.
#include "ItemBenchSupport.h"
#include "items/landmass/BitmapSlots.h"

#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "items/annotation/LabelItem.h"
#include "items/core/parent/ConcurrentPreRender.h"
#include "items/landmass/ChildFactory.h"
#include "items/landmass/LandmassItem.h"
#include "items/overland/RiverItem.h"
#include "items/overland/RoadItem.h"

using namespace Gdiplus;
using namespace benchitems;

namespace {

constexpr int kSide = 4096;

struct Base {
    explicit Base(int children)
    {
        land.properties.m_outline.SetShow(false);
        land.AssignRenderBitmap(slots.Make(), wxSize(kSide, kSide));
        std::mt19937 random(11);
        const auto any = [&](float low, float high) {
            return std::uniform_real_distribution<float>(low, high)(random);
        };
        const auto course = [&](int points) {
            std::vector<PointF> c{PointF(any(0, kSide - 200), any(0, kSide - 200))};
            for (int i = 1; i < points; ++i)
                c.emplace_back(c.back().X + any(10, 50), c.back().Y + any(-20, 20));
            return c;
        };
        static const wchar_t* names[] = {L"Portsalt", L"Highmoor", L"Kettle Cross", L"Grey Sound"};
        for (int i = 0; i < children; ++i) {
            const int kind = i % 20;
            CItem* child;
            ItemType type;
            if (kind < 7) {
                type = ITEM_REGION;
                child = CreateChildOfKind(ITEM_REGION);
                const RectF r(any(0, kSide - 100), any(0, kSide - 100), any(16, 76), any(16, 76));
                GraphicsPath outline;
                outline.AddRectangle(r);
                child->SetBothItemPaths(&outline, &outline);
                child->SetStartingPoint(PointF(r.X, r.Y));
            } else if (kind < 11) {
                type = ITEM_ROAD;
                auto* road = new CRoadItem();
                road->SetPolyline(course(4));
                child = road;
            } else if (kind < 12) {
                type = ITEM_RIVER;
                auto* river = new CRiverItem();
                river->properties.m_size = 2;
                river->properties.m_endSize = 6;
                river->SetPolyline(course(5));
                child = river;
            } else {
                type = ITEM_LABEL;
                auto* label = new CLabelItem();
                label->SetText(names[i % 4]);
                label->properties.m_font.SetSize(any(10, 24));
                label->SetPosition(PointF(any(0, kSide - 160), any(0, kSide - 40)), true);
                child = label;
            }
            child->SetItemID(CItem::GetNewUniqueID());
            child->AssignRenderBitmap(slots.Make());
            land.lists[type].push_back(child);
        }
        land.ReRenderAll(RectF(0, 0, 0, 0), nullptr, UNDO_ACTION_NONE, UNDO_TARGET_NONE);
    }
    landtest::Slots slots;
    CLandmassItem land;
};

// Made on first use, one at a time; dropped before the toolkit shuts down.
std::map<int, std::unique_ptr<Base>> bases;

Base& TheBase(int children)
{
    auto found = bases.find(children);
    if (found == bases.end()) {
        bases.clear();
        found = bases.emplace(children, std::make_unique<Base>(children)).first;
    }
    return *found->second;
}

// Arguments: the children, the workers.
void BM_ComposeWhole(benchmark::State& state)
{
    Base& base = TheBase(static_cast<int>(state.range(0)));
    concurrentprerender::SetWorkers(static_cast<int>(state.range(1)));
    for (auto _ : state) {
        base.land.PreRenderCombined(false, wxString(), RectF(0, 0, 0, 0), false);
        benchmark::ClobberMemory();
    }
    concurrentprerender::SetWorkers(0);
}

const int kCounts[] = {1000, 10000};
const int kWorkers[] = {1, 4, 8, 15};

} // namespace

int main(int argc, char** argv)
{
    const auto prepare = [] {
        for (int count : kCounts)
            for (int workers : kWorkers)
                benchmark::RegisterBenchmark("BM_ComposeWhole", BM_ComposeWhole)
                    ->Args({count, workers})
                    ->Unit(benchmark::kMillisecond)
                    ->UseRealTime();
        return true;
    };
    return RunWithGdiplus(argc, argv, prepare, [](CRatioReporter& reporter) {
        bases.clear();
        for (int count : kCounts) {
            const std::string n = std::to_string(count);
            for (int workers : {4, 8, 15}) {
                const std::string w = std::to_string(workers);
                reporter.PrintRatio(("whole compose, " + n + " children: " + w + " workers / one thread").c_str(),
                                    "BM_ComposeWhole/" + n + "/" + w, "BM_ComposeWhole/" + n + "/1");
            }
        }
    });
}
