// The first render's share of a big map's regions and point labels, on one thread so that a
// profile shows them alone: 700 soft-edged regions as a map has them (five-cornered, 16 to 76 px,
// the default look) pre-rendered, against the same regions with the soft edge off; and 500 point
// labels (a few names at a few sizes) pre-rendered, the same with names of their own, and their
// texts set again, against the same flat regions.
// The ratios are printed at the end.
#include "ItemBenchSupport.h"

#include <cstdlib>
#include <memory>
#include <vector>

#include "items/annotation/LabelItem.h"
#include "items/annotation/LabelText.h"
#include "items/overland/RegionItem.h"

using namespace Gdiplus;

namespace {

struct Scene {
    std::vector<std::unique_ptr<CRegionItem>> soft, flat;
    std::vector<std::unique_ptr<CLabelItem>> labels, unique;
    std::vector<Bitmap*> slots;

    Scene()
    {
        std::srand(11);
        const auto rand = [](int range) { return float(std::rand() % range); };
        slots.assign(3000, nullptr);
        size_t slot = 0;
        for (int i = 0; i < 700; ++i) {
            const RectF r(40 + rand(4000), 40 + rand(4000), 16 + rand(60), 16 + rand(60));
            const std::vector<PointF> corners{{r.X, r.Y},
                                              {r.X + r.Width * 0.6f, r.Y - r.Height * 0.1f},
                                              {r.X + r.Width, r.Y + r.Height * 0.4f},
                                              {r.X + r.Width * 0.8f, r.Y + r.Height},
                                              {r.X + r.Width * 0.1f, r.Y + r.Height * 0.9f}};
            for (int pass = 0; pass < 2; ++pass) {
                auto region = std::make_unique<CRegionItem>();
                region->properties.m_softEdge.SetShow(pass == 0);
                region->SetPolygon(corners);
                region->renderBitmap = &slots[slot++];
                (pass == 0 ? soft : flat).push_back(std::move(region));
            }
        }
        static const wchar_t* const names[] = {L"Portsalt", L"Highmoor", L"Kettle Cross", L"Grey Sound",
                                               L"Mirrow Lake", L"Gull Rock", L"Ashford", L"The Barrows"};
        for (int i = 0; i < 500; ++i) {
            auto label = std::make_unique<CLabelItem>();
            label->SetText(names[i % 8]);
            label->properties.m_font.SetSize(10 + rand(14));
            label->SetPosition(PointF(40 + rand(4000), 40 + rand(4000)), true);
            label->renderBitmap = &slots[slot++];
            // the same label with a name of its own
            auto own = std::make_unique<CLabelItem>();
            own->SetText(wxString::Format("%s %d", names[i % 8], i));
            own->properties.m_font.SetSize(label->properties.m_font.GetSize());
            own->SetPosition(label->position, false);
            own->renderBitmap = &slots[slot++];
            labels.push_back(std::move(label));
            unique.push_back(std::move(own));
        }
    }
    ~Scene()
    {
        for (Bitmap* b : slots)
            delete b;
    }
};

Scene* scene = nullptr;

template <class Items>
void PreRenderAll(benchmark::State& state, Items& items)
{
    for (auto _ : state) {
        // as on a map's first render: no label's picture kept from an earlier one
        labeltext::KeepPictures(true);
        for (auto& item : items)
            item->PreRenderItem(false, wxString(), RectF(0, 0, 0, 0));
        benchmark::ClobberMemory();
    }
}

void SoftRegions(benchmark::State& state) { PreRenderAll(state, scene->soft); }
void FlatRegions(benchmark::State& state) { PreRenderAll(state, scene->flat); }
void PointLabels(benchmark::State& state)
{
    PreRenderAll(state, scene->labels);
    state.counters["pictures"] = double(labeltext::KeptPictureCount());
}

void UniqueLabels(benchmark::State& state) { PreRenderAll(state, scene->unique); }

// The labels' texts set again (as a map's labels are made): their layouts rebuilt.
void SetLabelTexts(benchmark::State& state)
{
    for (auto _ : state) {
        for (auto& label : scene->labels)
            label->SetText(label->previousText);
        benchmark::ClobberMemory();
    }
}

BENCHMARK(SoftRegions)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(FlatRegions)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(PointLabels)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(UniqueLabels)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(SetLabelTexts)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(3)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv)
{
    return benchitems::RunWithGdiplus(
        argc, argv,
        [] {
            scene = new Scene();
            return true;
        },
        [](CRatioReporter& reporter) {
            reporter.PrintRatio("700 regions: soft-edged pre-render / flat pre-render", "SoftRegions", "FlatRegions");
            reporter.PrintRatio("500 point labels pre-render / 700 flat regions pre-render", "PointLabels",
                                "FlatRegions");
            reporter.PrintRatio("500 point labels of names of their own pre-render / 700 flat regions pre-render",
                                "UniqueLabels", "FlatRegions");
            reporter.PrintRatio("500 point labels' texts set / 700 flat regions pre-render", "SetLabelTexts",
                                "FlatRegions");
            delete scene;
            scene = nullptr;
        });
}
