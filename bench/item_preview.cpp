// The item preview window of a property panel: a repaint of an unchanged window (a copy of the
// cached image) against a repaint after an edit (the record cloned and the sample rendered
// afresh), for a few kinds, in a shown window, measured in the same run.
#include <benchmark/benchmark.h>
#include "RatioReporter.h"

#include <wx/app.h>
#include <wx/dcclient.h>
#include <wx/frame.h>
#include <wx/init.h>
#include <wx/utils.h>

#include <cstdio>
#include <memory>
#include <string>

#include "controls/previews/ItemPreview.h"
#include "controls/previews/ItemPreviewStatic.h"
#include "gdiplus/Gdiplus.h"
#include "items/core/Item.h"
#include "items/landmass/ChildFactory.h"
#include "properties/ItemProperties.h"

namespace {

wxFrame* frame = nullptr;

struct Panel {
    CItemPreviewStatic* window = nullptr;
    std::unique_ptr<CItemProperties> record;
};

// The paint handler's work on the window, without waiting for the toolkit to deliver a paint.
void Repaint(CItemPreviewStatic* window)
{
    wxClientDC dc(window);
    window->PaintTo(dc);
}

Panel MakePanel(ItemType type)
{
    Panel panel;
    std::unique_ptr<CItem> item(CreateChildOfKind(type));
    panel.record.reset(item->GetProperties()->Clone());
    panel.window = new CItemPreviewStatic(frame, wxID_ANY, wxPoint(0, 0), wxSize(260, 60));
    panel.window->SetPreviewItem(type, nullptr);
    panel.window->SetPreviewParameters(panel.record.get(), wxString(), false);
    Repaint(panel.window);
    return panel;
}

void RepaintUnchanged(benchmark::State& state)
{
    Panel panel = MakePanel(static_cast<ItemType>(state.range(0)));
    const int before = panel.window->GetRenderCount();
    for (auto _ : state)
        Repaint(panel.window);
    state.counters["renders"] = panel.window->GetRenderCount() - before;
    panel.window->Destroy();
}

void RepaintAfterEdit(benchmark::State& state)
{
    Panel panel = MakePanel(static_cast<ItemType>(state.range(0)));
    const int before = panel.window->GetRenderCount();
    for (auto _ : state) {
        panel.window->SetPreviewParameters(panel.record.get(), wxString(), false);
        Repaint(panel.window);
    }
    state.counters["renders/iter"] =
        benchmark::Counter(panel.window->GetRenderCount() - before, benchmark::Counter::kAvgIterations);
    panel.window->Destroy();
}

const ItemType kKinds[] = {ITEM_ROAD, ITEM_REGION, ITEM_BUILDING, ITEM_WALL};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    wxApp::SetInstance(new wxApp());
    if (!wxEntryStart(argc, argv)) {
        std::fprintf(stderr, "cannot start the toolkit (no display?)\n");
        return 1;
    }
    wxTheApp->CallOnInit();
    ULONG_PTR token = 0;
    Gdiplus::GdiplusStartupInput input;
    GdiplusStartup(&token, &input, nullptr);

    frame = new wxFrame(nullptr, wxID_ANY, "item preview", wxPoint(0, 0), wxSize(400, 200));
    frame->Show();
    for (int i = 0; i < 100; ++i) {
        wxYield();
        wxMilliSleep(5);
    }

    for (auto* bench : {benchmark::RegisterBenchmark("RepaintUnchanged", RepaintUnchanged),
                        benchmark::RegisterBenchmark("RepaintAfterEdit", RepaintAfterEdit)}) {
        for (ItemType kind : kKinds)
            bench->Arg(kind);
        bench->UseRealTime()->Unit(benchmark::kMicrosecond)->Repetitions(3)->ReportAggregatesOnly(true);
    }
    CRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    for (ItemType kind : kKinds) {
        const std::string arg = "/" + std::to_string(kind);
        const std::string label = "unchanged repaint / repaint after an edit, kind " + std::to_string(kind);
        reporter.PrintRatio(label.c_str(), "RepaintUnchanged" + arg, "RepaintAfterEdit" + arg);
    }

    frame->Destroy();
    wxTheApp->ProcessPendingEvents();
    // No GdiplusShutdown: its FcFini aborts once the toolkit holds the fonts configuration.
    (void)token;
    wxEntryCleanup();
    benchmark::Shutdown();
    return 0;
}
