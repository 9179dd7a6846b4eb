// Re-rendering the cached bitmaps of 1,000 items (CItem::PreRenderItem), each a filled closed
// outline of 120 points stroked with the outline pen: whole (an empty rectangle: a new bitmap of
// the item's size, drawn whole) and in part (a rectangle of a quarter of the item on a bitmap
// kept at its size: clipped, cleared and drawn there). Reference measured in the same run:
// filling and stroking the same 1,000 paths straight into one map-sized bitmap. The ratios are
// printed at the end.
#include "ItemBenchSupport.h"

#include <cmath>
#include <memory>
#include <vector>

#include "properties/PropertyOutline.h"

using namespace Gdiplus;
using namespace benchitems;

namespace {

constexpr int kItems = 1000;
constexpr int kPoints = 120;
constexpr int kMapSide = 2000;

CPropertyOutline BenchOutline()
{
    CPropertyOutline outline;
    outline.Set(true, 3, OUTLINE_STYLE_SOLID, Color(255, 40, 30, 20), 100, wxString(), wxString());
    return outline;
}

// A closed item whose outline is a wavy ring; it fills its path and strokes it with the outline
// pen, offset to its bitmap's corner, as closed items draw.
class CBenchItem : public CRingItem
{
public:
    CBenchItem(float cx, float cy, float radius)
        : CRingItem(Ring(cx, cy, kPoints, [radius](double a) { return radius * (1 + 0.12 * std::sin(7 * a)); }))
    {
        bounds.Inflate(2.0f, 2.0f);  // the outline's half width
        renderBitmap = &bitmap;
    }
    ~CBenchItem() override { delete bitmap; }

    void Draw(Graphics* graphics, bool, bool ownBitmap, double scale) override
    {
        std::unique_ptr<GraphicsPath> copy(path.Clone());
        Matrix m;
        m.Scale(REAL(scale), REAL(scale));
        if (ownBitmap)
            m.Translate(-bounds.X, -bounds.Y);
        copy->Transform(&m);
        SolidBrush brush(Color(255, 120, 160, 90));
        graphics->FillPath(&brush, copy.get());
        DrawItemOutline(graphics, copy.get(), outline, scale, false);
    }

    Bitmap* bitmap = nullptr;
    CPropertyOutline outline = BenchOutline();
};

std::vector<std::unique_ptr<CBenchItem>>& Items()
{
    static std::vector<std::unique_ptr<CBenchItem>> items = [] {
        std::vector<std::unique_ptr<CBenchItem>> made;
        for (int i = 0; i < kItems; ++i)
            made.push_back(std::make_unique<CBenchItem>(float(i % 40) * 50 + 25, float(i / 40) * 50 + 25,
                                                        18.0f + float(i % 9)));
        for (auto& item : made)
            item->PreRenderItem(false, wxString(), RectF(0, 0, 0, 0));
        return made;
    }();
    return items;
}

void BM_PreRenderWhole(benchmark::State& state)
{
    auto& items = Items();
    for (auto _ : state) {
        for (auto& item : items)
            item->PreRenderItem(false, wxString(), RectF(0, 0, 0, 0));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kItems);
}

void BM_PreRenderPart(benchmark::State& state)
{
    auto& items = Items();
    for (auto _ : state) {
        for (auto& item : items) {
            const RectF b = item->bounds;
            item->PreRenderItem(false, wxString(), RectF(b.X + b.Width / 4, b.Y + b.Height / 4, b.Width / 2,
                                                         b.Height / 2));
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kItems);
}

// Reference: the same fills and strokes straight into one bitmap of the map.
void BM_DrawStraight(benchmark::State& state)
{
    auto& items = Items();
    Bitmap map(kMapSide, kMapSide, PixelFormat32bppPARGB);
    Graphics graphics(&map);
    CItem::SetGraphicsQuality(&graphics, PREVIEW_QUALITY_2);
    const CPropertyOutline outline = BenchOutline();
    for (auto _ : state) {
        for (auto& item : items) {
            SolidBrush brush(Color(255, 120, 160, 90));
            graphics.FillPath(&brush, &item->path);
            Pen pen(outline.GetColorWithAlpha(), REAL(outline.GetSize()));
            pen.SetLineJoin(LineJoinRound);
            graphics.DrawPath(&pen, &item->path);
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kItems);
}

BENCHMARK(BM_DrawStraight)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PreRenderWhole)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PreRenderPart)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return RunWithGdiplus(argc, argv, [](CRatioReporter& reporter) {
        reporter.PrintRatio("1,000 items: whole re-render / straight drawing", "BM_PreRenderWhole", "BM_DrawStraight");
        reporter.PrintRatio("1,000 items: part re-render / straight drawing", "BM_PreRenderPart", "BM_DrawStraight");
        Items().clear();
    });
}
