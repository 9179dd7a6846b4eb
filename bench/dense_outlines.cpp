// Drawing items whose outline is a dense zigzag: points round a circle of radius 30 px, each
// alternately 3 px inside and outside it, so that neighbouring points are a small fraction of a
// pixel apart. Each item is made as an import makes it (the default theme's look, its paths set,
// its own bitmap drawn) and then drawn directly into a 1,920 x 1,080 view at zoom 1 and zoom 20.
// The sizes double from 12,500 to 100,000 points; a cost near linear gives ratios near 2 per
// doubling, printed at the end.
#include "ItemBenchSupport.h"

#include <memory>
#include <string>
#include <vector>

#include "archive/settings/Theme.h"
#include "items/core/ItemEnums.h"
#include "items/overland/LakeItem.h"
#include "items/overland/RegionItem.h"
#include "items/overland/RiverItem.h"
#include "items/overland/RailroadItem.h"
#include "items/overland/RoadItem.h"
#include "items/overland/SearouteItem.h"

using namespace Gdiplus;

namespace {

enum Kind { kRegion, kWater, kRiver, kRoad, kRailroad, kRoute };
const char* const kKindNames[] = { "Region", "Water", "River", "Road", "Railroad", "Route" };
constexpr int kKinds = 6;
constexpr double kCentre = 100.0;

std::vector<PointF> Zigzag(int count)
{
    std::vector<PointF> points;
    for (int k = 0; k < count; ++k) {
        const double a = 2 * benchitems::kPi * k / count;
        const double r = 30.0 + (k % 2 == 0 ? 3.0 : -3.0);
        points.emplace_back(static_cast<REAL>(kCentre + r * std::cos(a)), static_cast<REAL>(kCentre + r * std::sin(a)));
    }
    return points;
}

struct Made {
    std::unique_ptr<CItem> item;
    Bitmap* bitmap = nullptr;
    ~Made() { delete bitmap; }
};

CItem* NewOf(Kind kind)
{
    switch (kind) {
    case kRegion: return new CRegionItem();
    case kWater: return new CLakeItem();
    case kRiver: return new CRiverItem();
    case kRoad: return new CRoadItem();
    case kRailroad: return new CRailroadItem();
    case kRoute: return new CSearouteItem();
    }
    return nullptr;
}

// The item as an import makes it: the theme's look, both paths, its own bitmap drawn.
void Make(Made& made, Kind kind, int count)
{
    static CTheme theme;
    made.item.reset(NewOf(kind));
    CItem* item = made.item.get();
    const std::vector<PointF> points = Zigzag(count);
    const bool closed = kind == kRegion || kind == kWater;
    GraphicsPath path, control;
    if (closed) {
        path.AddPolygon(points.data(), static_cast<INT>(points.size()));
        control.AddPolygon(points.data(), static_cast<INT>(points.size()));
    } else {
        path.AddLines(points.data(), static_cast<INT>(points.size()));
        control.AddLines(points.data(), static_cast<INT>(points.size()));
    }
    const ItemType type = item->GetItemType();
    if (CItemProperties* look = theme.GetItemThemeProperty(type))
        item->SetProperties(look);
    item->AssignRenderBitmap(&made.bitmap);
    item->SetBothItemPaths(&path, &control);
    item->PreRenderItem(false, wxString(), RectF());
}

void BM_Make(benchmark::State& state)
{
    const Kind kind = static_cast<Kind>(state.range(0));
    const int count = static_cast<int>(state.range(1));
    for (auto _ : state) {
        Made made;
        Make(made, kind, count);
        benchmark::DoNotOptimize(made.bitmap);
    }
}

void BM_Draw(benchmark::State& state)
{
    const Kind kind = static_cast<Kind>(state.range(0));
    const int count = static_cast<int>(state.range(1));
    const double zoom = static_cast<double>(state.range(2));
    Made made;
    Make(made, kind, count);
    Bitmap view(1920, 1080, PixelFormat32bppPARGB);
    Graphics g(&view);
    g.SetSmoothingMode(SmoothingModeAntiAlias);
    // the circle's middle in the view's middle
    g.TranslateTransform(static_cast<REAL>(960 - kCentre * zoom), static_cast<REAL>(540 - kCentre * zoom));
    for (auto _ : state) {
        g.Clear(Color(255, 255, 255, 255));
        made.item->Draw(&g, false, false, zoom);
    }
}

const int kCounts[] = { 12500, 25000, 50000, 100000 };

BENCHMARK(BM_Make)
    ->Apply([](benchmark::internal::Benchmark* b) {
        for (int kind = 0; kind < kKinds; ++kind)
            for (int count : kCounts)
                b->Args({ kind, count });
    })
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_Draw)
    ->Apply([](benchmark::internal::Benchmark* b) {
        for (int kind = 0; kind < kKinds; ++kind)
            for (int count : kCounts)
                for (int zoom : { 1, 20 })
                    b->Args({ kind, count, zoom });
    })
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv)
{
    return benchitems::RunWithGdiplus(argc, argv, [](const CRatioReporter& r) {
        for (int kind = 0; kind < kKinds; ++kind) {
            const std::string k = std::to_string(kind);
            const std::string name = kKindNames[kind];
            for (size_t i = 1; i < std::size(kCounts); ++i) {
                const std::string big = std::to_string(kCounts[i]), small = std::to_string(kCounts[i - 1]);
                r.PrintRatio((name + " make " + big + " / " + small).c_str(), "BM_Make/" + k + "/" + big,
                             "BM_Make/" + k + "/" + small);
                for (const char* zoom : { "1", "20" })
                    r.PrintRatio((name + " draw at zoom " + zoom + " " + big + " / " + small).c_str(),
                                 "BM_Draw/" + k + "/" + big + "/" + zoom, "BM_Draw/" + k + "/" + small + "/" + zoom);
            }
        }
    });
}
