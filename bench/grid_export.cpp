// The grid in a PNG export of a big map, in the real program:
//   - GridPngExport/1: Export Map's own path (ExportRaster around the view's RenderMap, the file
//     written) after one untimed export, of a 4,096 x 4,096 map of 10,000 items with a visible dashed, translucent grid
//     over the whole map, against GridPngExport/0: the same map's export with the grid hidden;
//     each the mean of 3 runs, with the largest peak memory a run adds (the process's peak
//     resident size over its size before the run) as counters, also over the image's bytes;
//   - GridLinesAhead: the grid's lines drawn ahead of that export (as its worker draws them),
//     alone, with the peak memory it adds over the bytes of the lines' working bitmap.
#include "BenchProgram.h"
#include "MixedMap.h"
#include "ProcessStatus.h"
#include "RatioReporter.h"
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>

#include <wx/app.h>
#include <wx/docview.h>

#include "io/ExportSettings.h"
#include "io/MapExport.h"
#include "view/VLTView.h"
#include "view/overlays/GridOverlay.h"

using namespace Gdiplus;

namespace {

std::string g_home;
constexpr int kSide = 4096;
constexpr int kItems = 10000;
constexpr int kRuns = 3;

CVizOdirazaDoc* g_doc = nullptr;
CVLTView* g_view = nullptr;

// The grid a user lays over the whole map: dashed lines 3 px wide at 60 % in a colour.
CGridOptions MapGrid(wxSize size)
{
    CGridOptions g;
    g.SetVariableGridOptions(size);
    g.SetShow(true);
    g.gridType = GRID_TYPE_RECTANGLE;
    g.outlineStyle = OUTLINE_STYLE_DASH;
    g.horSpace = 128;
    g.vertSpace = 128;
    g.lineSize = 3;
    g.opacity = 60;
    g.color = Color(0xFF2060A0U);
    return g;
}

ExportResult ExportPng(const wxString& path);

// Opens the map as the Open command does and waits for its first render; false when it failed.
bool OpenMap()
{
    if (g_view != nullptr)
        return true;
    const wxString path = wxString(g_home) + "/mixed-grid.vlt";
    if (!mixedmap::WriteMixedMap(path, kSide, kItems))
        return false;
    wxDocManager* manager = wxDocManager::GetDocumentManager();
    g_doc = dynamic_cast<CVizOdirazaDoc*>(manager->CreateDocument(path, wxDOC_SILENT));
    for (int i = 0; i < 100000 && g_doc != nullptr; ++i) {
        g_view = dynamic_cast<CVLTView*>(manager->GetCurrentView());
        if (g_view != nullptr && g_view->IsInitialized())
            break;
        Pump(5);
    }
    Pump(300);
    if (g_doc == nullptr || g_view == nullptr)
        return false;
    g_view->GetGridOverlay()->SetAllGridOverlayOptions({MapGrid(g_view->GetMapSize())});
    // one export first, untimed: what the items keep of the export's scale is made by it, so
    // that neither row counts it
    return ExportPng(wxString(g_home) + "/first.png") == ExportResult::Written;
}

void CloseMap()
{
    if (g_doc == nullptr)
        return;
    g_doc->Modify(false);
    wxDocManager::GetDocumentManager()->CloseDocuments(true);
    Pump(100);
    g_doc = nullptr;
    g_view = nullptr;
}

ExportResult ExportPng(const wxString& path)
{
    const CExportSettings settings;
    RasterExportRequest request;
    request.path = path;
    request.output = g_view->GetMapSize();
    return ExportRaster(request, [&](Graphics* graphics) {
        return g_view->RenderMap(graphics, 1.0, settings.GetSelLayers(), settings.GetExportChildren(), "png",
                                 nullptr, true) ||
               true;
    });
}

void SetPeakCounters(benchmark::State& state, double addedKb, double bytes)
{
    state.counters["addedMB"] = addedKb / 1024.0;
    state.counters["added/image"] = addedKb * 1024.0 / bytes;
}

// Argument 1: the grid shown; 0: hidden.
void GridPngExport(benchmark::State& state)
{
    if (!OpenMap()) {
        state.SkipWithError("the map did not open");
        return;
    }
    g_view->GetGridOverlay()->SetAllVisible(state.range(0) != 0);
    const wxSize size = g_view->GetMapSize();
    const wxString path = wxString(g_home) + "/export.png";
    long added = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ResetPeak();
        const long before = StatusKb("VmRSS:");
        state.ResumeTiming();
        if (ExportPng(path) != ExportResult::Written)
            state.SkipWithError("the PNG export failed");
        state.PauseTiming();
        added = std::max(added, StatusKb("VmHWM:") - before);
        state.ResumeTiming();
    }
    SetPeakCounters(state, double(added), 4.0 * size.GetWidth() * size.GetHeight());
}

void GridLinesAhead(benchmark::State& state)
{
    const CGridOptions grid = MapGrid(wxSize(kSide, kSide));
    // the lines' working bitmap at scale 1: (line width + side + 1) pixels a side
    const double bytes = 4.0 * (grid.lineSize + grid.width + 1.0) * (grid.lineSize + grid.height + 1.0);
    long added = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ResetPeak();
        const long before = StatusKb("VmRSS:");
        state.ResumeTiming();
        std::unique_ptr<PreparedGridLines> lines = CGridOverlay::PrepareGridLines(grid, 1.0);
        if (!lines) {
            state.SkipWithError("the lines were not drawn");
            break;
        }
        state.PauseTiming();
        added = std::max(added, StatusKb("VmHWM:") - before);
        lines.reset();
        state.ResumeTiming();
    }
    SetPeakCounters(state, double(added), bytes);
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    g_home = StartProgramForBench(argc, argv, "/tmp/vlt-bench-grid-export-XXXXXX");
    if (g_home.empty())
        return 1;
    auto* frame = MakeBenchFrame();
    Pump(500);

    for (int shown : {0, 1})
        benchmark::RegisterBenchmark("GridPngExport", GridPngExport)->Arg(shown)->Iterations(kRuns)->UseRealTime()
            ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("GridLinesAhead", GridLinesAhead)->Iterations(kRuns)->UseRealTime()
        ->Unit(benchmark::kMillisecond);

    CRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("4,096 px map: PNG export with the grid / without it", "GridPngExport/1", "GridPngExport/0");

    CloseMap();
    frame->Destroy();
    Pump(100);
    EndProgramForBench(g_home);
    benchmark::Shutdown();
    return 0;
}
