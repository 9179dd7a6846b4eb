// Hit-testing one point against 10,000 items of 200 points each, the way the view looks for the
// item under the pointer: CItem::ContainsPoint with the select tool on every item. References
// measured in the same run: a pass over the same items' bounds alone (the least a hit test can
// cost) and a pass of plain GraphicsPath::IsVisible on every item path (the fill test without
// the item's bounds check). Two layouts: a map-like grid where the point lies in one item, and
// a stack where every item holds the point. The ratios are printed at the end.
#include "ItemBenchSupport.h"

#include <cmath>
#include <memory>
#include <vector>

using namespace Gdiplus;
using namespace benchitems;

namespace {

constexpr int kItems = 10000;
constexpr int kPoints = 200;

// A closed item whose outline is a wavy ring of kPoints points.
class CBenchItem : public CRingItem
{
public:
    CBenchItem(float cx, float cy, float radius)
        : CRingItem(Ring(cx, cy, kPoints, [radius](double a) { return radius * (1 + 0.1 * std::sin(9 * a)); }))
    {
    }
};

std::vector<std::unique_ptr<CBenchItem>> MakeItems(bool stacked)
{
    std::vector<std::unique_ptr<CBenchItem>> items;
    for (int i = 0; i < kItems; ++i) {
        if (stacked)
            items.push_back(std::make_unique<CBenchItem>(500.0f + float(i % 7), 500.0f + float(i % 5), 40.0f));
        else
            items.push_back(std::make_unique<CBenchItem>(float(i % 100) * 50 + 25, float(i / 100) * 50 + 25, 20.0f));
    }
    return items;
}

const std::vector<std::unique_ptr<CBenchItem>>& Items(bool stacked)
{
    static const auto grid = MakeItems(false);
    static const auto stack = MakeItems(true);
    return stacked ? stack : grid;
}

// In the grid the point lies in item 5,050 only; in the stack in every item.
PointF Probe(bool stacked)
{
    return stacked ? PointF(503, 502) : PointF(2527, 2523);
}

// One timed pass after another over the items of the layout (state.range(0): 1 the stack),
// counting those for which hit(item, probe) holds.
template <class Hit>
void CountHits(benchmark::State& state, Hit hit)
{
    const bool stacked = state.range(0) != 0;
    const auto& items = Items(stacked);
    const PointF p = Probe(stacked);
    int hits = 0;
    for (auto _ : state) {
        hits = 0;
        for (const auto& item : items)
            hits += hit(*item, p) ? 1 : 0;
        benchmark::DoNotOptimize(hits);
    }
    state.counters["hits"] = hits;
    state.SetItemsProcessed(state.iterations() * kItems);
}

void BM_ItemContainsPoint(benchmark::State& state)
{
    CAppData data;
    CountHits(state, [&data](CBenchItem& item, PointF p) { return item.ContainsPoint(p, data); });
}

void BM_BoundsOnly(benchmark::State& state)
{
    CountHits(state, [](CBenchItem& item, PointF p) {
        const RectF b = item.GetBounds(false);
        return b.X <= p.X && p.X < b.X + b.Width && b.Y <= p.Y && p.Y < b.Y + b.Height;
    });
}

void BM_PathIsVisible(benchmark::State& state)
{
    CountHits(state, [](CBenchItem& item, PointF p) { return item.path.IsVisible(p) != FALSE; });
}

BENCHMARK(BM_BoundsOnly)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PathIsVisible)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ItemContainsPoint)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return RunWithGdiplus(argc, argv, [](CRatioReporter& reporter) {
        reporter.PrintRatio("grid (1 hit): ContainsPoint / bounds only", "BM_ItemContainsPoint/0", "BM_BoundsOnly/0");
        reporter.PrintRatio("grid (1 hit): ContainsPoint / GraphicsPath::IsVisible", "BM_ItemContainsPoint/0",
                            "BM_PathIsVisible/0");
        reporter.PrintRatio("stack (10,000 hits): ContainsPoint / bounds only", "BM_ItemContainsPoint/1",
                            "BM_BoundsOnly/1");
        reporter.PrintRatio("stack (10,000 hits): ContainsPoint / GraphicsPath::IsVisible", "BM_ItemContainsPoint/1",
                            "BM_PathIsVisible/1");
    });
}
