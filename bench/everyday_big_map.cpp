// Everyday steps on a big map in the real program: the main frame with its panes, a 4,096 x 4,096
// map of 10,000 and 100,000 mixed items (bench/MixedMap.h) saved and opened as a user opens it.
// Each step is a menu command or a pane's click, timed until the event queue has run dry and
// every pane has painted; against a full repaint of the view in the same run. A step and its
// opposite are timed by turns (one iteration each), so each row is their mean:
//   - Zoom: View > Zoom In, Zoom Out; FitAndActual: Fit To Screen, Actual Pixels;
//   - SelectAllDeselect: Edit > Select All (every item; the layers tree told of each), Deselect;
//   - Grid: Map > Show Grid twice; MiniMap: the mini map pane hidden and shown;
//   - Scroll: the view scrolled 20 steps down and back at actual pixels; Resize: the frame
//     made smaller and back;
//   - LayerEye: the eye of the base landmass's Regions branch clicked (35 % of the items hidden,
//     then shown again), one visibility change per region as the layers window sends them;
//   - Close: the map closed (its open again untimed).
#include "BenchProgram.h"
#include <benchmark/benchmark.h>
#include "MixedMap.h"
#include "RatioReporter.h"

#include <cstdio>
#include <string>
#include <wx/app.h>
#include <wx/docview.h>
#include <wx/utils.h>

#include "app/VizOdirazaDoc.h"
#include "controls/CustomTreeCtrl.h"
#include "frame/MainFrameWx.h"
#include "view/MapWindow.h"
#include "view/VLTView.h"
#include "windows/LayersWnd.h"

using namespace Gdiplus;

namespace {

constexpr int kMap = 4096;
std::string g_home;
CMainFrameWx* g_frame = nullptr;
CVizOdirazaDoc* g_doc = nullptr;
CVLTView* g_view = nullptr;
int g_items = 0;

// Runs the queue dry and paints every pane the step changed.
void Settle()
{
    for (int idle = 0; idle < 2;) {
        const bool pending = wxTheApp->Pending() || wxTheApp->HasPendingEvents();
        wxTheApp->ProcessPendingEvents();
        while (wxTheApp->Pending())
            wxTheApp->Dispatch();
        idle = pending ? 0 : idle + 1;
    }
    g_frame->Update();
}

wxString MapPath(int count)
{
    return wxString::Format("%s/everyday-%d.vlt", g_home.c_str(), count);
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
    g_items = 0;
}

bool OpenMap(int count)
{
    if (g_items == count)
        return g_view != nullptr;
    CloseMap();
    if (!mixedmap::WriteMixedMap(MapPath(count), kMap, count))
        return false;
    wxDocManager* manager = wxDocManager::GetDocumentManager();
    g_doc = dynamic_cast<CVizOdirazaDoc*>(manager->CreateDocument(MapPath(count), wxDOC_SILENT));
    for (int i = 0; i < 600; ++i) {
        g_view = dynamic_cast<CVLTView*>(manager->GetCurrentView());
        if (g_view != nullptr && g_view->IsInitialized())
            break;
        Pump(50);
    }
    Pump(300);
    g_view = dynamic_cast<CVLTView*>(manager->GetCurrentView());
    if (g_doc == nullptr || g_view == nullptr)
        return false;
    g_items = count;
    Settle();
    return true;
}

void Menu(int id)
{
    wxCommandEvent command(wxEVT_MENU, id);
    g_frame->GetEventHandler()->ProcessEvent(command);
}

bool Ready(benchmark::State& state)
{
    if (OpenMap(int(state.range(0))))
        return true;
    state.SkipWithError("the map did not open");
    return false;
}

void FullRepaint(benchmark::State& state)
{
    if (!Ready(state))
        return;
    for (auto _ : state) {
        g_view->TriggerScreenUpdate(SCREEN_UPDATE_FULL, nullptr, PointF(-1, -1));
        Settle();
    }
}

// Two menu commands by turns, each timed (a toggle, or a step and its opposite).
void MenuPair(benchmark::State& state, int first, int second)
{
    if (!Ready(state))
        return;
    bool turn = false;
    for (auto _ : state) {
        Menu(turn ? second : first);
        turn = !turn;
        Settle();
    }
    if (turn) {
        Menu(second);
        Settle();
    }
}

void Zoom(benchmark::State& state) { MenuPair(state, 8097, 8098); }
void FitAndActual(benchmark::State& state) { MenuPair(state, 8101, 8100); }
void SelectAllDeselect(benchmark::State& state) { MenuPair(state, wxID_SELECTALL, 8029); }
void Grid(benchmark::State& state) { MenuPair(state, 8072, 8072); }
void MiniMap(benchmark::State& state) { MenuPair(state, 8112, 8112); }

void Scroll(benchmark::State& state)
{
    if (!Ready(state))
        return;
    Menu(8100);
    Settle();
    CMapWindow* window = g_view->GetScrolledWindow();
    bool turn = false;
    for (auto _ : state) {
        int x = 0, y = 0;
        window->GetViewStart(&x, &y);
        window->Scroll(x, turn ? y - 20 : y + 20);
        turn = !turn;
        Settle();
    }
}

void Resize(benchmark::State& state)
{
    if (!Ready(state))
        return;
    bool turn = false;
    for (auto _ : state) {
        g_frame->SetSize(turn ? wxSize(1600, 1000) : wxSize(1500, 940));
        turn = !turn;
        Settle();
    }
    g_frame->SetSize(wxSize(1600, 1000));
    Settle();
}

// The eye of the base landmass's Regions branch clicked, by turns hiding and showing them.
void LayerEye(benchmark::State& state)
{
    if (!Ready(state))
        return;
    CLayersWnd* layers = g_frame->m_layersWnd;
    CCustomTreeCtrl* tree = layers->GetTreeCtrl();
    wxTreeItemId regions;
    std::vector<wxTreeItemId> stack{tree->GetRootItem()};
    while (!stack.empty() && !regions.IsOk()) {
        const wxTreeItemId node = stack.back();
        stack.pop_back();
        if (tree->GetItemText(node).StartsWith("Regions")) {
            regions = node;
            break;
        }
        wxTreeItemIdValue cookie;
        for (wxTreeItemId c = tree->GetFirstChild(node, cookie); c.IsOk(); c = tree->GetNextChild(node, cookie))
            stack.push_back(c);
    }
    if (!regions.IsOk()) {
        state.SkipWithError("no Regions branch");
        return;
    }
    for (auto _ : state) {
        wxTreeEvent click(wxEVT_TREE_STATE_IMAGE_CLICK, tree, regions);
        tree->GetEventHandler()->ProcessEvent(click);
        Settle();
    }
}

void CloseAndOpen(benchmark::State& state)
{
    const int count = int(state.range(0));
    if (!Ready(state))
        return;
    for (auto _ : state) {
        CloseMap();
        state.PauseTiming();
        OpenMap(count);
        state.ResumeTiming();
    }
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    g_home = StartProgramForBench(argc, argv, "/tmp/vlt-bench-everyday-XXXXXX");
    if (g_home.empty())
        return 1;
    g_frame = MakeBenchFrame();
    Pump(500);

    struct Row {
        const char* name;
        void (*run)(benchmark::State&);
    };
    const Row rows[] = {{"FullRepaint", FullRepaint}, {"Zoom", Zoom}, {"FitAndActual", FitAndActual},
                        {"SelectAllDeselect", SelectAllDeselect}, {"Grid", Grid}, {"MiniMap", MiniMap},
                        {"Scroll", Scroll}, {"Resize", Resize}, {"LayerEye", LayerEye},
                        {"Close", CloseAndOpen}};
    for (int size : {10000, 100000})
        for (const Row& row : rows)
            benchmark::RegisterBenchmark(row.name, row.run)
                ->Arg(size)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(2)->Repetitions(3)
                ->ReportAggregatesOnly(true);

    CRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (int size : {10000, 100000}) {
        const std::string n = std::to_string(size);
        for (const Row& row : rows)
            if (std::string(row.name) != "FullRepaint")
                reporter.PrintRatio((std::string(row.name) + " / full repaint (" + n + " items)").c_str(),
                                    std::string(row.name) + "/" + n, "FullRepaint/" + n);
    }
    CloseMap();
    g_frame->Destroy();
    Pump(100);
    EndProgramForBench(g_home);
    benchmark::Shutdown();
    return 0;
}
