// Operations on the whole selection of a big map in the real program: the main frame with its
// panes, a 16,000 x 16,000 map of 10,000 mixed items and a 4,096 x 4,096 map of 100,000
// (bench/MixedMap.h), saved and opened as a user opens them, every item selected with Select All.
// Each step is timed until the event queue has run dry and every pane has painted; against a full
// repaint of the view in the same run:
//   - Nudge: an arrow press and its release with the transform tool (left and right by turns);
//   - NudgeUndoRedo: Edit > Undo and Redo of such a nudge, by turns (the row their mean);
//   - SelectAll: Edit > Select All (the Deselect before it untimed);
//   - Delete, DeleteUndo, DeleteRedo: Edit > Delete, its Undo and its Redo, each row timing its
//     own step (the others, and the undo and Select All that follow, untimed);
//   - GroupUngroup: Edit > Group and Ungroup by turns;
//   - Copy, Paste: Edit > Copy; Edit > Paste of that copy (the copies' undo untimed);
//   - Drag: the selection dragged with the mouse from the window's middle, 30 pixels in five
//     moves, and released.
// Not here: a property change in the properties window, which shows no panel for a selection of
// several kinds.
// VLT_BENCH_MAPS ("16000x10000" by default; "16000x10000,4096x100000" for both) names the maps;
// VLT_BENCH_TOOL=select runs the steps with the select tool in place of the transform tool, which
// draws the selection's handles round its centre, measured over every selected outline. Select All,
// the full repaint, and Delete with its Undo and Redo run on the map of 100,000 items as well when
// the maps named leave it out: that centre over 100,000 outlines once took minutes, and the Undo
// of the delete once searched the list of the ids it gave back for every item drawn again.
#include "BenchProgram.h"
#include <benchmark/benchmark.h>
#include "MixedMap.h"
#include "PerfControl.h"
#include "RatioReporter.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>
#include <wx/app.h>
#include <wx/docview.h>
#include <wx/utils.h>

#include "app/VizOdirazaDoc.h"
#include "frame/MainFrameWx.h"
#include "view/MapWindow.h"
#include "view/VLTView.h"

using namespace Gdiplus;

namespace {

std::string g_home;
CMainFrameWx* g_frame = nullptr;
CVizOdirazaDoc* g_doc = nullptr;
CVLTView* g_view = nullptr;
long g_open = -1;   // side * 1,000,000 + items of the open map

struct MapSize {
    int side, items;
};

// Runs the queue dry and paints every pane the step changed.
void Settle();

// One timed step: done, the queue run dry and the panes painted, sampled alone under perf.
template <class F>
void Step(F&& step)
{
    Perf().Send("enable\n");
    step();
    Settle();
    Perf().Send("disable\n");
}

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

void CloseMap()
{
    if (g_doc == nullptr)
        return;
    g_doc->Modify(false);
    wxDocManager::GetDocumentManager()->CloseDocuments(true);
    Pump(100);
    g_doc = nullptr;
    g_view = nullptr;
    g_open = -1;
}

void Menu(int id)
{
    wxCommandEvent command(wxEVT_MENU, id);
    g_frame->GetEventHandler()->ProcessEvent(command);
}

void Key(int code)
{
    wxWindow* window = g_view->GetScrolledWindow();
    for (wxEventType type : {wxEVT_KEY_DOWN, wxEVT_KEY_UP}) {
        wxKeyEvent key(type);
        key.m_keyCode = code;
        key.SetEventObject(window);
        window->GetEventHandler()->ProcessEvent(key);
    }
}

// Opens the map of the benchmark's arguments (side, items) with the transform tool, every item
// selected.
bool Ready(benchmark::State& state)
{
    const int side = int(state.range(0)), items = int(state.range(1));
    const long key = long(side) * 1000000 + items;
    if (g_open != key) {
        CloseMap();
        const wxString path = wxString::Format("%s/whole-%d-%d.vlt", g_home.c_str(), side, items);
        if (!mixedmap::WriteMixedMap(path, side, items)) {
            state.SkipWithError("the map cannot be written");
            return false;
        }
        wxDocManager* manager = wxDocManager::GetDocumentManager();
        g_doc = dynamic_cast<CVizOdirazaDoc*>(manager->CreateDocument(path, wxDOC_SILENT));
        for (int i = 0; i < 1200 && g_doc != nullptr; ++i) {
            g_view = dynamic_cast<CVLTView*>(manager->GetCurrentView());
            if (g_view != nullptr && g_view->IsInitialized())
                break;
            Pump(50);
        }
        Pump(300);
        g_view = dynamic_cast<CVLTView*>(manager->GetCurrentView());
        if (g_doc == nullptr || g_view == nullptr) {
            state.SkipWithError("the map did not open");
            return false;
        }
        g_open = key;
        // VLT_BENCH_TOOL=select keeps the select tool (the rows but the nudges and the drag)
        const char* tool = std::getenv("VLT_BENCH_TOOL");
        const bool select = tool != nullptr && std::string(tool) == "select";
        g_frame->ToolSelection(select ? TOOL_SELECT : TOOL_TRANSFORM, TOOL_TYPE_EDIT, true, false);
        g_view->GetScrolledWindow()->SetFocus();
        Settle();
    }
    Menu(wxID_SELECTALL);
    Settle();
    return true;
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

void Nudge(benchmark::State& state)
{
    if (!Ready(state))
        return;
    bool right = true;
    for (auto _ : state) {
        Step([&] { Key(right ? WXK_RIGHT : WXK_LEFT); });
        right = !right;
    }
}

// Undo and Redo of one nudge by turns.
void NudgeUndoRedo(benchmark::State& state)
{
    if (!Ready(state))
        return;
    Key(WXK_DOWN);
    Settle();
    bool undo = true;
    for (auto _ : state) {
        Step([&] { Menu(undo ? 8023 : 8024); });
        undo = !undo;
    }
    if (!undo) {
        Menu(8024);
        Settle();
    }
}

// Edit > Select All after Deselect (untimed).
void SelectAll(benchmark::State& state)
{
    if (!Ready(state))
        return;
    for (auto _ : state) {
        state.PauseTiming();
        Menu(8029);
        Settle();
        state.ResumeTiming();
        Step([] { Menu(wxID_SELECTALL); });
    }
}

// Delete, then (the next two rows) its Undo and Redo; each row times its own step, the others
// untimed.
void DeleteStep(benchmark::State& state, int timed)
{
    if (!Ready(state))
        return;
    for (auto _ : state) {
        for (int step = 0; step < 3; ++step) {
            const int id = step == 0 ? 8030 : step == 1 ? 8023 : 8024;
            if (step == timed) {
                Step([id] { Menu(id); });
            } else {
                state.PauseTiming();
                Menu(id);
                Settle();
                state.ResumeTiming();
            }
        }
        state.PauseTiming();
        Menu(8023);
        Settle();
        Menu(wxID_SELECTALL);
        Settle();
        state.ResumeTiming();
    }
}
void Delete(benchmark::State& state) { DeleteStep(state, 0); }
void DeleteUndo(benchmark::State& state) { DeleteStep(state, 1); }
void DeleteRedo(benchmark::State& state) { DeleteStep(state, 2); }

// Edit > Group and Ungroup by turns.
void GroupUngroup(benchmark::State& state)
{
    if (!Ready(state))
        return;
    bool group = true;
    for (auto _ : state) {
        Step([group] { Menu(group ? 8061 : 8062); });
        group = !group;
    }
    if (!group) {
        Menu(8062);
        Settle();
    }
}

// Edit > Copy, then Paste (the next row; its copies taken away again with Undo, untimed).
void CopyStep(benchmark::State& state, bool paste)
{
    if (!Ready(state))
        return;
    if (paste) {
        Menu(wxID_COPY);
        Settle();
    }
    for (auto _ : state) {
        Step([paste] { Menu(paste ? wxID_PASTE : wxID_COPY); });
        if (paste) {
            state.PauseTiming();
            Menu(8023);
            Settle();
            Menu(wxID_SELECTALL);
            Settle();
            state.ResumeTiming();
        }
    }
}
void Copy(benchmark::State& state) { CopyStep(state, false); }
void Paste(benchmark::State& state) { CopyStep(state, true); }

void Mouse(wxEventType type, wxPoint at, bool left)
{
    wxWindow* window = g_view->GetScrolledWindow();
    wxMouseEvent event(type);
    event.SetPosition(at);
    event.SetLeftDown(left);
    event.SetEventObject(window);
    event.SetId(window->GetId());
    window->GetEventHandler()->ProcessEvent(event);
}

// The selection dragged with the mouse from the window's middle, 30 window pixels across in five
// moves, and released (right and back by turns).
void Drag(benchmark::State& state)
{
    if (!Ready(state))
        return;
    const wxSize size = g_view->GetScrolledWindow()->GetClientSize();
    const wxPoint from(size.x / 2, size.y / 2);
    int direction = 1;
    for (auto _ : state) {
        Step([&] {
            Mouse(wxEVT_MOTION, from, false);
            Mouse(wxEVT_LEFT_DOWN, from, true);
            for (int i = 1; i <= 5; ++i) {
                Mouse(wxEVT_MOTION, wxPoint(from.x + direction * 6 * i, from.y), true);
                Settle();
            }
            Mouse(wxEVT_LEFT_UP, wxPoint(from.x + direction * 30, from.y), false);
        });
        direction = -direction;
    }
}

std::vector<MapSize> Maps()
{
    std::vector<MapSize> maps;
    const char* named = std::getenv("VLT_BENCH_MAPS");
    std::string text = named != nullptr ? named : "16000x10000";
    for (size_t at = 0; at < text.size();) {
        size_t end = text.find(',', at);
        if (end == std::string::npos)
            end = text.size();
        int side = 0, items = 0;
        if (std::sscanf(text.substr(at, end - at).c_str(), "%dx%d", &side, &items) == 2 && side > 0 && items > 0)
            maps.push_back({side, items});
        at = end + 1;
    }
    return maps;
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    g_home = StartProgramForBench(argc, argv, "/tmp/vlt-bench-whole-XXXXXX");
    if (g_home.empty())
        return 1;
    g_frame = MakeBenchFrame();
    Pump(500);

    struct Row {
        const char* name;
        void (*run)(benchmark::State&);
        const char* label;
    };
    const Row rows[] = {{"FullRepaint", FullRepaint, nullptr},
                        {"Nudge", Nudge, "nudge of everything"},
                        {"NudgeUndoRedo", NudgeUndoRedo, "undo or redo of that nudge"},
                        {"SelectAll", SelectAll, "select all"},
                        {"Delete", Delete, "delete of everything"},
                        {"DeleteUndo", DeleteUndo, "undo of that delete"},
                        {"DeleteRedo", DeleteRedo, "redo of that delete"},
                        {"GroupUngroup", GroupUngroup, "group or ungroup of everything"},
                        {"Copy", Copy, "copy of everything"},
                        {"Paste", Paste, "paste of everything"},
                        {"Drag", Drag, "mouse drag of everything"}};
    const std::vector<MapSize> maps = Maps();
    const auto add = [](const Row& row, const MapSize& map) {
        benchmark::RegisterBenchmark(row.name, row.run)
            ->Args({map.side, map.items})->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(2)
            ->Repetitions(3)->ReportAggregatesOnly(true);
    };
    for (const MapSize& map : maps)
        for (const Row& row : rows)
            add(row, map);
    const MapSize big{4096, 100000};
    const bool bigNamed = std::any_of(maps.begin(), maps.end(), [&](const MapSize& m) {
        return m.side == big.side && m.items == big.items;
    });
    // the full repaint, Select All, and Delete with its Undo and Redo
    const Row bigRows[] = {rows[0], rows[3], rows[4], rows[5], rows[6]};
    if (!bigNamed)
        for (const Row& row : bigRows)
            add(row, big);

    CRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const MapSize& map : maps) {
        const std::string args = "/" + std::to_string(map.side) + "/" + std::to_string(map.items);
        const std::string what = " (" + std::to_string(map.side) + " px, " + std::to_string(map.items) + " items)";
        for (const Row& row : rows)
            if (row.label != nullptr)
                reporter.PrintRatio((std::string(row.label) + " / full repaint" + what).c_str(), row.name + args,
                                    "FullRepaint" + args);
    }
    if (!bigNamed) {
        const std::string args = "/" + std::to_string(big.side) + "/" + std::to_string(big.items);
        for (const Row& row : bigRows)
            if (row.label != nullptr)
                reporter.PrintRatio((std::string(row.label) + " / full repaint (4096 px, 100000 items)").c_str(),
                                    row.name + args, "FullRepaint" + args);
    }
    CloseMap();
    g_frame->Destroy();
    Pump(100);
    EndProgramForBench(g_home);
    benchmark::Shutdown();
    return 0;
}
