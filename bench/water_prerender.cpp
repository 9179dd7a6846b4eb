// Pre-rendering a water item with a wavy 3,000-point shore and a Shadeline shoreline of 10
// levels: rings rebuilt each time against rings taken from the cache, and with 20 rivers
// crossing the shore (the outline opened for each) against none. Ratios printed at the end.
#include "ItemBenchSupport.h"

#include <cmath>
#include <memory>

#include "archive/AppServices.h"
#include "items/overland/LakeItem.h"
#include "items/overland/RiverItem.h"

using namespace Gdiplus;

namespace {

struct RiverList : CAppServices {
    std::vector<CItem*>* GetItemArray(CItem*, ItemType type) override
    {
        // Hands out the live vector, so rivers added later are seen too. Other item types get
        // null.
        return type == ITEM_RIVER ? &rivers : nullptr;
    }
    std::vector<CItem*> rivers;
};

// Holds one lake, the rivers that cross it and the services through which they are looked up. The
// services pointer set by the constructor refers to a member, so it must be withdrawn before the
// members go.
struct WaterScene {
    explicit WaterScene(int riverCount)
    {
        CLakeProperties& p = lake.properties;
        p.m_shoreEdge.SetShow(true);
        p.m_shoreEdge.SetType(EDGE_TYPE_SHADELINE);
        p.m_shoreEdge.SetLevel(10);
        p.m_shoreEdge.SetReach(40);
        p.m_outline.SetShow(true);
        p.m_outline.SetSize(3);
        // The radius swings between 675 and 725 in eleven waves round the centre (800, 800).
        lake.SetPolygon(benchitems::Ring(800, 800, 3000, [](double a) { return 700 + 25 * std::sin(11 * a); }));
        lake.AssignRenderBitmap(&bitmap);
        for (int i = 0; i < riverCount; ++i) {
            auto river = std::make_unique<CRiverItem>();
            // Spreads the rivers evenly: with 20 of them, river 5 is at a quarter turn and runs
            // from (800, 1620) to (800, 1400). Radius 820 is outside the widest shore and 600
            // inside the narrowest, so each river crosses it.
            const double a = 2 * M_PI * i / riverCount;
            const PointF inner(static_cast<REAL>(800 + 600 * std::cos(a)), static_cast<REAL>(800 + 600 * std::sin(a)));
            const PointF outer(static_cast<REAL>(800 + 820 * std::cos(a)), static_cast<REAL>(800 + 820 * std::sin(a)));
            river->GetItemPath()->AddLine(outer, inner);
            river->GetItemClickPath()->AddLine(outer, inner);
            // The path is a single line, so each width list has one entry. Both are filled before
            // the river path is built.
            river->startWidths = {16};
            river->endWidths = {12};
            river->BuildRiverPath();
            // The services get a plain pointer; the object belongs to the owned list.
            services.rivers.push_back(river.get());
            owned.push_back(std::move(river));
        }
        SetAppServices(&services);
    }
    ~WaterScene()
    {
        SetAppServices(nullptr);
        delete bitmap;
    }
    // The lake is given the address of this pointer, so the destructor deletes whatever bitmap it
    // holds by then.
    Bitmap* bitmap = nullptr;
    CLakeItem lake;
    RiverList services;
    std::vector<std::unique_ptr<CRiverItem>> owned;
};

void RingsBuilt(benchmark::State& state)
{
    WaterScene scene(0);
    for (auto _ : state) {
        // Set again before each pass, so that no pass takes its rings from the cache.
        scene.lake.shorelineChanged = true;
        scene.lake.PreRenderItem(false, wxString(), RectF());
    }
}

void RingsCached(benchmark::State& state)
{
    WaterScene scene(static_cast<int>(state.range(0)));
    // Fills the cache before timing starts; otherwise the first timed pass would include building
    // the rings.
    scene.lake.PreRenderItem(false, wxString(), RectF());
    for (auto _ : state)
        scene.lake.PreRenderItem(false, wxString(), RectF());
}

BENCHMARK(RingsBuilt)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(RingsCached)->Arg(0)->Arg(20)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv)
{
    return benchitems::RunWithGdiplus(argc, argv, [](const CRatioReporter& r) {
        r.PrintRatio("RingsBuilt / RingsCached/0", "RingsBuilt", "RingsCached/0");
        r.PrintRatio("RingsCached/20 / RingsCached/0", "RingsCached/20", "RingsCached/0");
    });
}
