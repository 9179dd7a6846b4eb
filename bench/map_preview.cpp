// The new-map sample map: one paint of each set at the designed 450 x 270 pixels onto a memory
// DC, against the paint of the canvas and frame alone (an unknown set), measured in the same run.
#include <benchmark/benchmark.h>
#include "RatioReporter.h"

#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/init.h>
#include <wx/utils.h>

#include <cstdio>

#include "archive/settings/Theme.h"
#include "dialogs/newmap/MapPreviewStatic.h"
#include "gdiplus/Gdiplus.h"

namespace {

CMapPreviewStatic* preview = nullptr;

void PaintSet(benchmark::State& state)
{
    preview->SetItemToolSet(static_cast<MapToolSet>(state.range(0)));
    wxBitmap bitmap(450, 270, 24);
    wxMemoryDC dc(bitmap);
    for (auto _ : state)
        preview->DrawStatic(dc);
}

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

    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "map preview", wxPoint(0, 0), wxSize(600, 400));
    preview = new CMapPreviewStatic(frame, wxID_ANY, wxPoint(0, 0), wxSize(450, 270), wxBORDER_NONE);
    frame->Show();
    for (int i = 0; i < 50; ++i) {
        wxYield();
        wxMilliSleep(5);
    }
    preview->SetClientSize(450, 270);
    preview->SetImageLists(nullptr, nullptr);
    preview->SetMapPreviewTheme(CTheme());

    benchmark::RegisterBenchmark("PaintSet", PaintSet)
        ->DenseRange(0, 3)
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(5)
        ->ReportAggregatesOnly(true);
    CRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    reporter.PrintRatio("overland paint / canvas and frame only", "PaintSet/0", "PaintSet/3");
    reporter.PrintRatio("dungeon paint / canvas and frame only", "PaintSet/1", "PaintSet/3");
    reporter.PrintRatio("city paint / canvas and frame only", "PaintSet/2", "PaintSet/3");

    frame->Destroy();
    wxTheApp->ProcessPendingEvents();
    // No GdiplusShutdown: its FcFini aborts once the toolkit holds the fonts configuration.
    (void)token;
    wxEntryCleanup();
    benchmark::Shutdown();
    return 0;
}
