// The first render of a big map's children, as an open gives it: a 4,096 x 4,096 base landmass
// of 1,000 and 10,000 mixed children (regions, dashed roads, rivers, features and point labels,
// each label with a name of its own, laid out afresh as a map being opened lays out its texts)
// re-rendered whole, its compose included, on the program's threads, on 8 and on one, in the
// same run (each base drawn once beforehand). The ratios are printed at the end.
#include "ItemBenchSupport.h"
#include "items/landmass/BitmapSlots.h"

#include <map>
#include <memory>
#include <random>
#include <string>

#include "items/annotation/FeatureItem.h"
#include "items/annotation/LabelItem.h"
#include "items/annotation/LabelText.h"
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
            } else if (kind < 17) {
                type = ITEM_LABEL;
                auto* label = new CLabelItem();
                label->SetText(wxString::Format("%ls %d", names[i % 4], i));
                // whole sizes, as users set them (every size is a font of its own to the libraries)
                label->properties.m_font.SetSize(int(any(10, 24)));
                label->SetPosition(PointF(any(0, kSide - 160), any(0, kSide - 40)), true);
                child = label;
            } else {
                type = ITEM_FEATURE;
                auto* feature = new CFeatureItem();
                feature->SetFeatureType(FEATURE_TYPE_SINGLE);
                feature->SetPosition(PointF(any(0, kSide - 80), any(0, kSide - 80)), false);
                child = feature;
            }
            child->SetItemID(CItem::GetNewUniqueID());
            child->AssignRenderBitmap(slots.Make());
            land.lists[type].push_back(child);
        }
        // Once beforehand, so that every figure is of a render after the first (the libraries'
        // caches are filled then).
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

// Arguments: the children, the workers (0: as many as the program takes).
void BM_FirstRender(benchmark::State& state)
{
    Base& base = TheBase(static_cast<int>(state.range(0)));
    concurrentprerender::SetWorkers(static_cast<int>(state.range(1)));
    labeltext::KeepOutlines(false);
    for (auto _ : state) {
        base.land.ReRenderAll(RectF(0, 0, 0, 0), nullptr, UNDO_ACTION_NONE, UNDO_TARGET_NONE);
        benchmark::ClobberMemory();
    }
    labeltext::KeepOutlines(true);
    concurrentprerender::SetWorkers(0);
}

const int kCounts[] = {1000, 10000};
const int kWorkers[] = {0, 8, 1};

} // namespace

int main(int argc, char** argv)
{
    const auto prepare = [] {
        for (int count : kCounts)
            for (int workers : kWorkers)
                benchmark::RegisterBenchmark("BM_FirstRender", BM_FirstRender)
                    ->Args({count, workers})
                    ->Unit(benchmark::kMillisecond)
                    ->UseRealTime();
        return true;
    };
    return RunWithGdiplus(argc, argv, prepare, [](CRatioReporter& reporter) {
        bases.clear();
        for (int count : kCounts) {
            const std::string n = std::to_string(count);
            reporter.PrintRatio(("first render, " + n + " children: the program's threads / one thread").c_str(),
                                "BM_FirstRender/" + n + "/0", "BM_FirstRender/" + n + "/1");
            reporter.PrintRatio(("first render, " + n + " children: the program's threads / 8 threads").c_str(),
                                "BM_FirstRender/" + n + "/0", "BM_FirstRender/" + n + "/8");
        }
    });
}
