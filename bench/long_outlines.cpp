// Building and drawing items with long outlines: a road, a region, a river and a boundary of
// 100,000 points against the same items of 10,000 points, measured in the same run. The open
// items follow a wave across a 16,000 px map (x from 1 to 15,999, 3,000 px high, points a
// fraction of a pixel apart at 100,000); the closed ones a wavy ring 7,000 px round the map's
// middle. Building is setting the points (the item's bounds and centre are worked out); drawing
// is the item drawn directly into a 1,920 x 1,080 view centred on a point of its outline at zoom 1
// and at zoom 20. The road has a solid fill (its body is the widened line); the region's soft edge is off (its
// layer costs by area, not by points). A near-linear cost gives ratios near 10; the ratios are
// printed at the end.
#include "ItemBenchSupport.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "items/overland/BoundaryItem.h"
#include "items/overland/RegionItem.h"
#include "items/overland/RiverItem.h"
#include "items/overland/RoadItem.h"

using namespace Gdiplus;

namespace {

enum Kind { kRoad, kRegion, kRiver, kBoundary };
const char* const kKindNames[] = { "Road", "Region", "River", "Boundary" };

std::vector<PointF> Wave(int count)
{
    std::vector<PointF> points;
    for (int k = 0; k < count; ++k) {
        const double x = 1 + 15998.0 * k / (count - 1);
        points.emplace_back(static_cast<REAL>(x), static_cast<REAL>(8000 + 3000 * std::sin(x / 1000)));
    }
    return points;
}

std::vector<PointF> WavyRing(int count)
{
    return benchitems::Ring(8000, 8000, count, [](double a) { return 7000 + 300 * std::sin(37 * a); });
}

// The item of the kind with count points, drawn directly (no cached bitmap).
std::unique_ptr<CItem> Build(Kind kind, int count)
{
    switch (kind) {
    case kRoad: {
        auto road = std::make_unique<CRoadItem>();
        road->properties.m_texture.SetShow(false);
        road->properties.m_fill.SetStyle(OUTLINE_STYLE_SOLID);
        road->SetPolyline(Wave(count));
        return road;
    }
    case kRiver: {
        auto river = std::make_unique<CRiverItem>();
        river->properties.m_texture.SetShow(false);
        river->SetPolyline(Wave(count));
        return river;
    }
    case kRegion: {
        auto region = std::make_unique<CRegionItem>();
        region->properties.m_texture.SetShow(false);
        region->properties.m_softEdge.SetShow(false);
        region->SetPolygon(WavyRing(count));
        return region;
    }
    case kBoundary: {
        auto boundary = std::make_unique<CBoundaryItem>();
        boundary->SetPolygon(WavyRing(count));
        return boundary;
    }
    }
    return nullptr;
}

void BM_Build(benchmark::State& state)
{
    const Kind kind = static_cast<Kind>(state.range(0));
    const int count = static_cast<int>(state.range(1));
    for (auto _ : state) {
        std::unique_ptr<CItem> item = Build(kind, count);
        benchmark::DoNotOptimize(item.get());
    }
}

// The item drawn as the map window draws it into a view on its outline at the zoom.
void BM_Draw(benchmark::State& state)
{
    const Kind kind = static_cast<Kind>(state.range(0));
    const int count = static_cast<int>(state.range(1));
    const double zoom = static_cast<double>(state.range(2));
    const std::unique_ptr<CItem> item = Build(kind, count);
    Bitmap view(1920, 1080, PixelFormat32bppPARGB);
    Graphics g(&view);
    g.SetSmoothingMode(SmoothingModeAntiAlias);
    // the view's middle on the outline: where the wave crosses x = 8,000, or the ring's east point
    const bool open = kind == kRoad || kind == kRiver;
    const double cx = open ? 8000 : 15000, cy = open ? 8000 + 3000 * std::sin(8.0) : 8000;
    const double left = cx - 960 / zoom, top = cy - 540 / zoom;
    g.TranslateTransform(static_cast<REAL>(-left * zoom), static_cast<REAL>(-top * zoom));
    for (auto _ : state) {
        g.Clear(Color(255, 255, 255, 255));
        item->Draw(&g, false, false, zoom);
    }
}

void Args(benchmark::internal::Benchmark* b, bool withZoom)
{
    for (int kind = kRoad; kind <= kBoundary; ++kind)
        for (int count : { 10000, 100000 }) {
            if (withZoom) {
                b->Args({ kind, count, 1 });
                b->Args({ kind, count, 20 });
            } else {
                b->Args({ kind, count });
            }
        }
}

BENCHMARK(BM_Build)
    ->Apply([](benchmark::internal::Benchmark* b) { Args(b, false); })
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_Draw)
    ->Apply([](benchmark::internal::Benchmark* b) { Args(b, true); })
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv)
{
    return benchitems::RunWithGdiplus(argc, argv, [](const CRatioReporter& r) {
        for (int kind = kRoad; kind <= kBoundary; ++kind) {
            const std::string k = std::to_string(kind);
            const std::string name = kKindNames[kind];
            r.PrintRatio((name + " build 100,000 / 10,000").c_str(), "BM_Build/" + k + "/100000",
                         "BM_Build/" + k + "/10000");
            for (const char* zoom : { "1", "20" })
                r.PrintRatio((name + " draw at zoom " + zoom + " 100,000 / 10,000").c_str(),
                             "BM_Draw/" + k + "/100000/" + zoom, "BM_Draw/" + k + "/10000/" + zoom);
        }
    });
}
