// Moving one sample of a 2,048 x 2,048 legend that holds 1,000 named region samples (each with
// its own cached bitmap and an automatic text): the legend's partial combined re-render inside
// the moved sample's area and texts, against the whole combined re-render after the same move,
// in the same run. The ratio is printed at the end.
#include "ItemBenchSupport.h"
#include "items/landmass/BitmapSlots.h"

#include <memory>
#include <vector>

#include "items/annotation/LegendItem.h"
#include "items/overland/RegionItem.h"

using namespace Gdiplus;
using namespace benchitems;

namespace {

constexpr int kSide = 2048;
constexpr int kSamples = 1000;

struct Board {
    Board()
    {
        legend.AddPoint(PointF(0, 0));
        legend.AddPoint(PointF(kSide, 0));
        legend.AddPoint(PointF(kSide, kSide));
        legend.AddPoint(PointF(0, kSide));
        CPropertyFont font = legend.properties.GetFontProperties();
        font.SetFace(wxS("DejaVu Sans"));
        font.SetSize(12.0);
        legend.properties.SetFontProperties(font);
        legend.Create(nullptr, nullptr, slots.Make(), slots.Make(), false, 0.0);
        for (int i = 0; i < kSamples; ++i) {
            CRegionItem drawn;
            drawn.SetRect(RectF(20.0f + float(i % 25) * 80.0f, 20.0f + float(i / 25) * 50.0f, 30, 20));
            drawn.properties.m_name.SetName(wxString::Format("Sample %d", i));
            drawn.properties.m_fill.Set(true, 100, Color(0xFF3366AA), OUTLINE_STYLE_SOLID);
            drawn.itemID = CItem::GetNewUniqueID();
            CItem* sample = legend.AddRegion(&drawn, CAppData(), nullptr);
            sample->AssignRenderBitmap(slots.Make());
            sample->PreRenderItem(false, wxString(), RectF());
        }
        moving = legend.regionSamples[kSamples / 2];
        moving->selected = true;
        legend.selectedChildren.push_back(moving);
        legend.PreRenderCombined(false, wxString(), RectF(), false);
    }
    landtest::Slots slots;
    CLegendItem legend;
    CItem* moving = nullptr;
};

Board& TheBoard()
{
    static Board board;
    return board;
}

// One step right, then back, alternately.
Matrix* Step(int n)
{
    static Matrix right(1, 0, 0, 1, 6, 0), left(1, 0, 0, 1, -6, 0);
    return n % 2 == 0 ? &right : &left;
}

void BM_MoveSamplePartial(benchmark::State& state)
{
    Board& board = TheBoard();
    int n = 0;
    for (auto _ : state) {
        board.legend.Transform(Step(n++), true, false, false);  // re-renders the moved area
        benchmark::ClobberMemory();
    }
}

void BM_MoveSampleWhole(benchmark::State& state)
{
    Board& board = TheBoard();
    int n = 0;
    for (auto _ : state) {
        board.moving->Transform(Step(n++), true, false, false);
        board.legend.PreRenderCombined(false, wxString(), RectF(0, 0, 0, 0), false);
        benchmark::ClobberMemory();
    }
}

BENCHMARK(BM_MoveSamplePartial)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MoveSampleWhole)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return RunWithGdiplus(argc, argv, [](CRatioReporter& reporter) {
        reporter.PrintRatio("2,048 px legend, 1,000 samples, one moved: whole / partial", "BM_MoveSampleWhole",
                            "BM_MoveSamplePartial");
    });
}
