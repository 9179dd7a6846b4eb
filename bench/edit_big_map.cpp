// One small edit on a big map in the real program: the main frame with its panes (mini map,
// layers), a 4,096 x 4,096 map of 1,000, 10,000 and 100,000 mixed items (regions, roads,
// rivers, labels, features) saved and opened as a user opens it. At each size, in the same run:
//   - Edit: an arrow press and its release on one small selected item with the transform tool
//     (the move, the dirty update, the undo step) and the events that follow (the mini map);
//   - DirtyUpdate: the same item moved by hand, its part of the combined bitmap re-rendered and
//     the dirty region recomposed and repainted;
//   - ScreenUpdate: the view's screen update after one move (the item moved and its part of the
//     combined bitmap re-rendered untimed; the dirty region recomposed and painted);
//   - FullRepaint: the whole view recomposed and repainted;
//   - RiverRelease: an arrow press and release on a selection that holds a river;
//   - Undo: Edit > Undo of one arrow move (the move itself not timed), made over another arrow move;
//   - UndoAfterMoves: Edit > Undo of the second of two arrow moves made one after the other (the
//     moves not timed): each stores again only what it changed, as a user's moves do;
//   - SelectBand: Select All over a band of the map holding about 1,000 items, with the
//     selection's events (the properties window, the layers tree) run and every pane painted
//     (the deselect before it settled and painted untimed);
// and the ratios of the others to the full repaint. Also opening such a map of 1,000, 10,000 and
// 100,000 items, one of a single island with a 100,000-point coastline, and one of a single item
// (what every read costs whatever the map holds; read alone only), in the program against reading
// the document alone, and reading the document against reading its file's bytes.
// The open in the program also counts the processor time all the program's threads spend on it
// (the first pictures are drawn on every core): on a shared machine that figure moves far less
// with the load than the open's real time does.
#include "BenchProgram.h"
#include <benchmark/benchmark.h>
#include "MixedMap.h"
#include "PerfControl.h"
#include "RatioReporter.h"

#include <fcntl.h>
#include <malloc.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/config.h>
#include <wx/docview.h>
#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/utils.h>

#include "app/AppMessages.h"
#include "app/UpdateMgr.h"
#include "app/VizOdirazaDoc.h"
#include "app/WxMyApp.h"
#include "archive/GlobalFunctions.h"
#include "frame/MainFrameWx.h"
#include "gdiplus/Gdiplus.h"
#include "gdiplus/GdiplusAdditions.h"
#include "gdiplus/KeptPixels.h"
#include "items/annotation/FeatureItem.h"
#include "items/annotation/LabelItem.h"
#include "items/core/SharedPicture.h"
#include "items/landmass/ChildFactory.h"
#include "items/landmass/LandmassItem.h"
#include "items/overland/RiverItem.h"
#include "items/overland/RoadItem.h"
#include "view/MapWindow.h"
#include "view/VLTView.h"

using namespace Gdiplus;

namespace {

constexpr int kMap = 4096;
// The moving item sits alone in the top-left corner; the others keep clear of it.
const RectF kMovingBox(100, 100, 12, 12);
constexpr float kClear = 240.0f;

std::string g_home;

// count mixed items on the base landmass (bench/MixedMap.h); the first item, a region box at
// kMovingBox, is the one the edits move, and the others keep clear of it.
void BuildMap(CVizOdirazaDoc* doc, int count)
{
    CLandmassItem* base = doc->DocVarsGetPointer()->m_landmasses.front();
    std::srand(11);
    mixedmap::AddRegion(base, kMovingBox);
    mixedmap::AddMixedItems(*doc, base, kMap, count, 1, kClear);
}

// The scene of one size: the map file written once, then opened in the frame.
struct Scene {
    int items = 0;
    CMainFrameWx* frame = nullptr;
    CVizOdirazaDoc* doc = nullptr;
    CVLTView* view = nullptr;
    CItem* moving = nullptr;
    bool right = true;
};
Scene g_scene;

wxString MapPath(int count)
{
    return wxString::Format("%s/big-%d.vlt", g_home.c_str(), count);
}

// Gives the map the benchmark's size and its base landmass, which it returns.
CLandmassItem* AddBaseLandmass(CVizOdirazaDoc& doc)
{
    CDocVars* vars = doc.DocVarsGetPointer();
    vars->m_mapProperties.m_size = wxSize(kMap, kMap);
    auto* base = new CLandmassItem();
    base->CreateLandmass(nullptr, nullptr, doc.NewBitmapHolder(), wxSize(kMap, kMap));
    vars->m_landmasses.push_back(base);
    return base;
}

bool WriteMap(int count)
{
    const wxString path = MapPath(count);
    if (wxFileExists(path))
        return true;
    CVizOdirazaDoc doc;
    AddBaseLandmass(doc);
    BuildMap(&doc, count);
    return doc.DoSaveDocument(path);
}

// A map of one island whose coast has kCoastPoints points: a wavy ring round the map's middle.
constexpr int kCoastPoints = 100000;

wxString CoastPath()
{
    return wxString::Format("%s/coast-%d.vlt", g_home.c_str(), kCoastPoints);
}

bool WriteCoastMap()
{
    const wxString path = CoastPath();
    if (wxFileExists(path))
        return true;
    CVizOdirazaDoc doc;
    AddBaseLandmass(doc);
    std::vector<PointF> ring;
    ring.reserve(kCoastPoints);
    for (int i = 0; i < kCoastPoints; ++i) {
        const double t = 2.0 * 3.14159265358979 * i / kCoastPoints;
        const double r = 1500.0 + 60.0 * std::sin(t * 37.0) + 15.0 * std::sin(t * 1013.0);
        ring.emplace_back(float(kMap / 2 + r * std::cos(t)), float(kMap / 2 + r * std::sin(t)));
    }
    GraphicsPath coast;
    coast.AddLines(ring.data(), INT(ring.size()));
    coast.CloseFigure();
    auto* island = new CLandmassItem();
    island->SetBothItemPaths(&coast, &coast);
    island->SetStartingPoint(ring.front());
    doc.DocVarsGetPointer()->m_landmasses.push_back(island);
    return doc.DoSaveDocument(path);
}

void CloseScene()
{
    if (g_scene.doc == nullptr)
        return;
    g_scene.doc->Modify(false);
    wxDocManager::GetDocumentManager()->CloseDocuments(true);
    Pump(100);
    g_scene.doc = nullptr;
    g_scene.view = nullptr;
    g_scene.moving = nullptr;
    g_scene.items = 0;
}

// Selects the small item alone (the edits' item; an undo reads the map back, so it is found anew).
bool SelectMoving()
{
    CLandmassItem* base = g_scene.doc->DocVarsGetPointer()->m_landmasses.front();
    g_scene.view->ForcedDeselectAllItems(false);
    RectF around = kMovingBox;
    around.Inflate(4, 4);
    base->SelectChildren(around, PointF(-1, -1), true);
    g_scene.moving = g_scene.view->GetFirstSelectedItem();
    if (g_scene.moving == nullptr || g_scene.view->IsMultiSelection()) {
        std::fprintf(stderr, "the small item is not the one selected\n");
        return false;
    }
    return true;
}

bool OpenScene(int count)
{
    if (g_scene.items == count)
        return g_scene.view != nullptr;
    CloseScene();
    g_scene.items = count;
    if (!WriteMap(count)) {
        std::fprintf(stderr, "cannot write the map of %d items\n", count);
        return false;
    }
    wxDocManager* manager = wxDocManager::GetDocumentManager();
    g_scene.doc = dynamic_cast<CVizOdirazaDoc*>(manager->CreateDocument(MapPath(count), wxDOC_SILENT));
    for (int i = 0; i < 600; ++i) {
        g_scene.view = dynamic_cast<CVLTView*>(manager->GetCurrentView());
        if (g_scene.view != nullptr && g_scene.view->IsInitialized())
            break;
        Pump(50);
    }
    Pump(300);
    g_scene.view = dynamic_cast<CVLTView*>(manager->GetCurrentView());
    if (g_scene.doc == nullptr || g_scene.view == nullptr) {
        std::fprintf(stderr, "the map of %d items did not open\n", count);
        return false;
    }
    g_scene.view->SetTool(TOOL_TRANSFORM, TOOL_TYPE_EDIT, false, false, false);
    if (!SelectMoving())
        return false;
    g_scene.view->GetScrolledWindow()->SetFocus();
    g_scene.view->TriggerScreenUpdate(SCREEN_UPDATE_FULL, nullptr, PointF(-1, -1));
    Pump(300);
    return true;
}

void Key(wxEventType type, int code)
{
    wxWindow* window = g_scene.view->GetScrolledWindow();
    wxKeyEvent key(type);
    key.m_keyCode = code;
    key.SetEventObject(window);
    window->GetEventHandler()->ProcessEvent(key);
}

void Edit(benchmark::State& state)
{
    if (!OpenScene(int(state.range(0)))) {
        state.SkipWithError("no scene");
        return;
    }
    for (auto _ : state) {
        const int code = g_scene.right ? WXK_RIGHT : WXK_LEFT;
        g_scene.right = !g_scene.right;
        Key(wxEVT_KEY_DOWN, code);
        Key(wxEVT_KEY_UP, code);
        wxTheApp->ProcessPendingEvents();
    }
}

void RiverRelease(benchmark::State& state)
{
    if (!OpenScene(int(state.range(0)))) {
        state.SkipWithError("no scene");
        return;
    }
    CLandmassItem* base = g_scene.doc->DocVarsGetPointer()->m_landmasses.front();
    std::vector<CItem*>& rivers = *base->GetItemArrayForItem(ITEM_RIVER);
    if (rivers.empty()) {
        state.SkipWithError("no river");
        return;
    }
    g_scene.view->ForcedDeselectAllItems(false);
    RectF around = rivers[rivers.size() / 2]->GetBounds(false);
    around.Inflate(2, 2);
    g_scene.view->SelectInRect(around);
    bool river = false;
    for (CItem* item = base->GetFirstSelectedChild(); item != nullptr; item = base->GetNextSelectedChild(item))
        river = river || item->GetItemType() == ITEM_RIVER;
    if (!river) {
        state.SkipWithError("the river is not selected");
        return;
    }
    // the selection's own events (the layers tree, the properties) run before the timing starts:
    // they are the selection's, not the release's
    Pump(300);
    const PerfControl& perf = Perf();
    for (auto _ : state) {
        const int code = g_scene.right ? WXK_RIGHT : WXK_LEFT;
        g_scene.right = !g_scene.right;
        perf.Send("enable\n");
        Key(wxEVT_KEY_DOWN, code);
        Key(wxEVT_KEY_UP, code);
        wxTheApp->ProcessPendingEvents();
        perf.Send("disable\n");
    }
    SelectMoving();
}

void Undo(benchmark::State& state)
{
    const PerfControl& perf = Perf();
    if (!OpenScene(int(state.range(0)))) {
        state.SkipWithError("no scene");
        return;
    }
    // An undo draws again where its step and the step it returns to changed the map: the step
    // below the timed ones is an arrow move of the same item too (not the last benchmark's, a
    // river's move across the map).
    if (!SelectMoving()) {
        state.SkipWithError("no item to move");
        return;
    }
    Key(wxEVT_KEY_DOWN, WXK_LEFT);
    Key(wxEVT_KEY_UP, WXK_LEFT);
    wxTheApp->ProcessPendingEvents();
    for (auto _ : state) {
        state.PauseTiming();
        if (!SelectMoving()) {
            state.SkipWithError("no item to move");
            break;
        }
        Key(wxEVT_KEY_DOWN, WXK_RIGHT);
        Key(wxEVT_KEY_UP, WXK_RIGHT);
        wxTheApp->ProcessPendingEvents();
        state.ResumeTiming();
        perf.Send("enable\n");
        wxCommandEvent undo(wxEVT_MENU, 8023);
        g_scene.frame->GetEventHandler()->ProcessEvent(undo);
        wxTheApp->ProcessPendingEvents();
        perf.Send("disable\n");
    }
    SelectMoving();
}

void UndoAfterMoves(benchmark::State& state)
{
    const PerfControl& perf = Perf();
    if (!OpenScene(int(state.range(0)))) {
        state.SkipWithError("no scene");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        if (!SelectMoving()) {
            state.SkipWithError("no item to move");
            break;
        }
        // down and back up, then up and back down: the undos leave the item where it was every
        // second time
        const bool down = g_scene.right;
        g_scene.right = !g_scene.right;
        for (const int code : {down ? WXK_DOWN : WXK_UP, down ? WXK_UP : WXK_DOWN}) {
            Key(wxEVT_KEY_DOWN, code);
            Key(wxEVT_KEY_UP, code);
            wxTheApp->ProcessPendingEvents();
        }
        state.ResumeTiming();
        perf.Send("enable\n");
        wxCommandEvent undo(wxEVT_MENU, 8023);
        g_scene.frame->GetEventHandler()->ProcessEvent(undo);
        wxTheApp->ProcessPendingEvents();
        perf.Send("disable\n");
    }
    SelectMoving();
}

void SelectBand(benchmark::State& state)
{
    const PerfControl& perf = Perf();
    const int count = int(state.range(0));
    if (!OpenScene(count)) {
        state.SkipWithError("no scene");
        return;
    }
    // full-width bands holding about 1,000 of the items, taken in turn (the first iteration's
    // selection is never the next one's)
    const float height = std::min(float(kMap), float(kMap) * 1300.0f / float(count));
    const RectF bands[] = {RectF(0.0f, float(kMap) - height, float(kMap), height),
                           RectF(0.0f, float(kMap) / 2 - height, float(kMap), height)};
    size_t selected[2] = {0, 0}, turn = 0;
    for (auto _ : state) {
        const size_t which = turn++ % 2;
        const RectF band = bands[which];
        state.PauseTiming();
        // the deselect and what it makes the panes show are done and painted before the timing
        // starts, as they are before a user chooses Select All
        g_scene.view->ForcedDeselectAllItems(true);
        Pump(40);
        g_scene.frame->Update();
        state.ResumeTiming();
        perf.Send("enable\n");
        g_scene.view->SelectAll(band);
        wxTheApp->ProcessPendingEvents();
        while (wxTheApp->Pending())
            wxTheApp->Dispatch();
        // every pane the selection changed is painted within the timing
        g_scene.frame->Update();
        perf.Send("disable\n");
        state.PauseTiming();
        selected[which] = g_scene.view->GetVectorSelectedIDs().size();
        state.ResumeTiming();
    }
    // the items each band selects, the same however many iterations ran
    state.counters["selected"] = double(selected[0]);
    state.counters["selected2"] = double(selected[1]);
    SelectMoving();
}

// The moving item 4 px to the side and back by turns, the base landmass composed over where it
// stood and stands; the area changed.
RectF NudgeMoving(CLandmassItem* base)
{
    Matrix move;
    move.Translate(g_scene.right ? 4.0f : -4.0f, 0.0f);
    g_scene.right = !g_scene.right;
    RectF changed = g_scene.moving->GetBounds(false);
    RectF::Union(changed, changed, g_scene.moving->Transform(&move, false));
    changed.Inflate(2.0f, 2.0f);
    base->PreRenderCombined(false, wxString(), changed, false);
    return changed;
}

void DirtyUpdate(benchmark::State& state)
{
    if (!OpenScene(int(state.range(0)))) {
        state.SkipWithError("no scene");
        return;
    }
    CLandmassItem* base = g_scene.doc->DocVarsGetPointer()->m_landmasses.front();
    for (auto _ : state) {
        const RectF changed = NudgeMoving(base);
        g_scene.view->AddToDirtyRegion(changed);
        g_scene.view->TriggerScreenUpdate(SCREEN_UPDATE_DIRTY, nullptr, PointF(-1, -1));
        wxTheApp->ProcessPendingEvents();
    }
}

void ScreenUpdate(benchmark::State& state)
{
    if (!OpenScene(int(state.range(0)))) {
        state.SkipWithError("no scene");
        return;
    }
    CLandmassItem* base = g_scene.doc->DocVarsGetPointer()->m_landmasses.front();
    for (auto _ : state) {
        state.PauseTiming();
        const RectF changed = NudgeMoving(base);
        state.ResumeTiming();
        g_scene.view->AddToDirtyRegion(changed);
        g_scene.view->TriggerScreenUpdate(SCREEN_UPDATE_DIRTY, nullptr, PointF(-1, -1));
        wxTheApp->ProcessPendingEvents();
    }
}

void FullRepaint(benchmark::State& state)
{
    if (!OpenScene(int(state.range(0)))) {
        state.SkipWithError("no scene");
        return;
    }
    for (auto _ : state) {
        g_scene.view->TriggerScreenUpdate(SCREEN_UPDATE_FULL, nullptr, PointF(-1, -1));
        wxTheApp->ProcessPendingEvents();
    }
}

// Opening in the program: the map file opened through the document manager as the Open
// command does, timed until the view is made and the event queue has run dry (frame, layers,
// first render); against reading the same file into a document alone. Argument: the number of
// mixed items, or 0 for the map of one long coastline.
// A field of /proc/self/status in bytes ("VmRSS", "RssAnon"), 0 when unknown.
double StatusBytes(const char* field)
{
    FILE* status = std::fopen("/proc/self/status", "r");
    if (status == nullptr)
        return 0.0;
    char line[256];
    double kb = 0.0;
    const size_t length = std::strlen(field);
    while (std::fgets(line, sizeof line, status) != nullptr)
        if (std::strncmp(line, field, length) == 0 && line[length] == ':' &&
            std::sscanf(line + length + 1, "%lf", &kb) == 1)
            break;
    std::fclose(status);
    return kb * 1024.0;
}

// Resident memory of the process in bytes (VmRSS), 0 when unknown.
double ResidentBytes()
{
    return StatusBytes("VmRSS");
}

// What the allocator holds: bytes in use, and bytes freed but kept in its heaps.
struct HeapCount {
    double used = 0.0, free = 0.0;
};
HeapCount HeapBytes()
{
    const struct mallinfo2 info = mallinfo2();
    return {double(info.uordblks) + double(info.hblkhd), double(info.fordblks)};
}

void PrintProcess(const char* when)
{
    const HeapCount heap = HeapBytes();
    const Gdiplus::KeptPixelsCount kept = Gdiplus::KeptPixels();
    std::printf("  %-28s resident %6.1f MB (anonymous %6.1f MB), allocated %6.1f MB, free in heaps %6.1f MB, "
                "kept pixels %6.1f MB\n",
                when, ResidentBytes() / 1e6, StatusBytes("RssAnon") / 1e6, heap.used / 1e6, heap.free / 1e6,
                double(kept.bytes) / 1e6);
}

// What an open map of count items holds: the resident memory its open adds (after a first open
// and close of it, so that fonts, caches and the allocator's pools are warm) and what the
// allocator hands out for it, against its file's size; the process's memory at each point, and
// what holds it.
void PrintMemoryOfOpenMap(int count)
{
    CloseScene();
    if (!OpenScene(count))
        return;
    CloseScene();
    Pump(300);
    PrintProcess("closed after a first open");
    const double before = ResidentBytes();
    const double allocatedBefore = HeapBytes().used;
    if (!OpenScene(count))
        return;
    Pump(300);
    const double after = ResidentBytes();
    const double allocatedAfter = HeapBytes().used;
    PrintProcess("open again");
    // what holds it: the full-map bitmaps (the view's back buffer, the canvas's pre-rendered
    // picture, the base landmass's own and combined pictures) and the children's cached pictures,
    // by kind, each picture's pixels counted once however many items draw them
    const auto bytesOf = [](Gdiplus::Bitmap* const* slot) {
        return slot != nullptr && *slot != nullptr ? double((*slot)->GetWidth()) * (*slot)->GetHeight() * 4.0 : 0.0;
    };
    CLandmassItem* base = g_scene.doc->DocVarsGetPointer()->m_landmasses.front();
    Gdiplus::Bitmap* back = g_scene.view->GetViewBitmap();
    Gdiplus::Bitmap* canvas = g_scene.doc->DocVarsGetPointer()->m_canvas.GetBitmap();
    std::vector<CItem*> all;
    base->GetAllChildrenVector(&all);
    // (a picture that labels alike draw is counted once, with the shared pictures)
    struct Kind {
        size_t items = 0, own = 0, shared = 0;
        double bytes = 0.0;
    };
    std::map<int, Kind> kinds;
    const sharedpicture::Count shared = sharedpicture::Shared();
    double children = double(shared.bytes);
    for (CItem* child : all) {
        Kind& kind = kinds[int(child->GetItemType())];
        ++kind.items;
        for (Gdiplus::Bitmap** slot : {child->GetRenderBitmapSlot(), child->GetCombinedBitmapSlot()}) {
            if (slot == nullptr || *slot == nullptr)
                continue;
            if (sharedpicture::IsShared(*slot)) {
                ++kind.shared;
                continue;
            }
            ++kind.own;
            kind.bytes += bytesOf(slot);
            children += bytesOf(slot);
        }
    }
    std::printf("  back buffer %.1f MB, canvas %.1f MB, base own %.1f MB, base combined %.1f MB, %zu children's "
                "pictures %.1f MB\n",
                bytesOf(&back) / 1e6, bytesOf(&canvas) / 1e6, bytesOf(base->GetRenderBitmapSlot()) / 1e6,
                bytesOf(base->GetCombinedBitmapSlot()) / 1e6, all.size(), children / 1e6);
    for (const auto& [type, kind] : kinds)
        std::printf("    kind %2d: %6zu items, %6zu pictures of their own %6.1f MB, %6zu shared\n", type, kind.items,
                    kind.own, kind.bytes / 1e6, kind.shared);
    std::printf("    shared: %zu bitmaps over %.1f MB of pixels\n", shared.bitmaps, double(shared.bytes) / 1e6);
    const double snapshot = double(g_scene.doc->GetUpdateMgr()->GetSlotBytes(0).size());
    std::printf("  the undo ring's snapshot %.1f MB\n", snapshot / 1e6);
    // the rest of what the open hands out: the items, their paths and drawing memos, the undo
    // manager's scratch copy of the snapshot, the layers tree, the library's surfaces of drawn pictures
    const double pictures = bytesOf(&back) + bytesOf(&canvas) + bytesOf(base->GetRenderBitmapSlot()) +
                            bytesOf(base->GetCombinedBitmapSlot()) + children;
    std::printf("  the rest %.1f MB\n", (allocatedAfter - allocatedBefore - pictures - snapshot) / 1e6);
    struct stat file {};
    if (stat(MapPath(count).mb_str(), &file) != 0 || file.st_size <= 0 || before <= 0)
        return;
    std::printf("%-56s %8.1f  (%.0f MB for a %.1f MB file)\n",
                ("resident memory the open map adds / .vlt size (" + std::to_string(count) + ")").c_str(),
                (after - before) / double(file.st_size), (after - before) / 1e6, double(file.st_size) / 1e6);
    std::printf("%-56s %8.1f  (%.0f MB)\n",
                ("memory the open map allocates / .vlt size (" + std::to_string(count) + ")").c_str(),
                (allocatedAfter - allocatedBefore) / double(file.st_size), (allocatedAfter - allocatedBefore) / 1e6);
    CloseScene();
    Pump(300);
    PrintProcess("closed");
}

// The map of the benchmark's argument: count mixed items (1: the moving item alone), or (0) the one
// long coastline.
bool MapOf(benchmark::State& state, wxString& path)
{
    const int count = int(state.range(0));
    if (!(count == 0 ? WriteCoastMap() : WriteMap(count))) {
        state.SkipWithError("no map");
        return false;
    }
    path = count == 0 ? CoastPath() : MapPath(count);
    return true;
}

// The processor time of all the program's threads so far, in milliseconds.
double ThreadsCpuMs()
{
    rusage use{};
    getrusage(RUSAGE_SELF, &use);
    const auto ms = [](const timeval& t) { return double(t.tv_sec) * 1e3 + double(t.tv_usec) / 1e3; };
    return ms(use.ru_utime) + ms(use.ru_stime);
}

void OpenInProgram(benchmark::State& state)
{
    const PerfControl& perf = Perf();
    wxString path;
    if (!MapOf(state, path))
        return;
    wxDocManager* manager = wxDocManager::GetDocumentManager();
    double cpu = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        CloseScene();
        state.ResumeTiming();
        const double cpuBefore = ThreadsCpuMs();
        perf.Send("enable\n");
        auto* doc = dynamic_cast<CVizOdirazaDoc*>(manager->CreateDocument(path, wxDOC_SILENT));
        CVLTView* view = nullptr;
        for (int i = 0; i < 100000 && doc != nullptr; ++i) {
            view = dynamic_cast<CVLTView*>(manager->GetCurrentView());
            if (view != nullptr && view->IsInitialized())
                break;
            wxTheApp->ProcessPendingEvents();
            while (wxTheApp->Pending())
                wxTheApp->Dispatch();
            wxYield();
        }
        for (int idle = 0; idle < 3;) {
            const bool pending = wxTheApp->Pending() || wxTheApp->HasPendingEvents();
            wxTheApp->ProcessPendingEvents();
            while (wxTheApp->Pending())
                wxTheApp->Dispatch();
            wxYield();
            idle = pending ? 0 : idle + 1;
        }
        perf.Send("disable\n");
        cpu += ThreadsCpuMs() - cpuBefore;
        state.PauseTiming();
        if (doc == nullptr || view == nullptr)
            state.SkipWithError("the map did not open");
        g_scene.doc = doc;
        g_scene.items = -1;   // open, but not the edits' scene
        CloseScene();
        state.ResumeTiming();
    }
    // per open, in milliseconds
    state.counters["threads_cpu_ms"] = benchmark::Counter(cpu, benchmark::Counter::kAvgIterations);
}

void OpenDocumentAlone(benchmark::State& state)
{
    const PerfControl& perf = Perf();
    wxString path;
    if (!MapOf(state, path))
        return;
    // Only the read is timed: the document's construction is not part of reading it, and its
    // destruction (which waits for the shoreline worker to notice its stop) is the close's.
    for (auto _ : state) {
        state.PauseTiming();
        auto doc = std::make_unique<CVizOdirazaDoc>();
        state.ResumeTiming();
        perf.Send("enable\n");
        if (!doc->DoOpenDocument(path))
            state.SkipWithError("the map did not open");
        perf.Send("disable\n");
        state.PauseTiming();
        doc.reset();
        state.ResumeTiming();
    }
}

// The reference of the document's read: the file's bytes read into memory.
void ReadFileBytes(benchmark::State& state)
{
    wxString path;
    if (!MapOf(state, path))
        return;
    std::vector<char> bytes;
    for (auto _ : state) {
        FILE* file = std::fopen(path.mb_str(), "rb");
        if (file == nullptr) {
            state.SkipWithError("the map file cannot be read");
            break;
        }
        bytes.clear();
        char chunk[1 << 16];
        for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, file)) > 0;)
            bytes.insert(bytes.end(), chunk, chunk + n);
        std::fclose(file);
        benchmark::DoNotOptimize(bytes.data());
    }
    state.counters["bytes"] = double(bytes.size());
}

const int kSizes[] = {1000, 10000, 100000};
// 0 is the map of one 100,000-point coastline, 1 the map of a single item (read alone only). The
// open of 100,000 items in the program is long: measured once.
const int kOpenSizes[] = {1, 1000, 10000, 100000, 0};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    g_home = StartProgramForBench(argc, argv, "/tmp/vlt-bench-edit-XXXXXX");
    if (g_home.empty())
        return 1;

    auto* frame = MakeBenchFrame();
    Pump(500);
    g_scene.frame = frame;

    for (int size : kSizes)
        for (auto* bench : {benchmark::RegisterBenchmark("Edit", Edit), benchmark::RegisterBenchmark("DirtyUpdate", DirtyUpdate),
                            benchmark::RegisterBenchmark("ScreenUpdate", ScreenUpdate),
                            benchmark::RegisterBenchmark("FullRepaint", FullRepaint), benchmark::RegisterBenchmark("RiverRelease", RiverRelease),
                            benchmark::RegisterBenchmark("SelectBand", SelectBand), benchmark::RegisterBenchmark("Undo", Undo),
                            benchmark::RegisterBenchmark("UndoAfterMoves", UndoAfterMoves)})
            bench->Arg(size)->UseRealTime()->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

    // VLT_OPEN_REPETITIONS sets how often each open is repeated (3 else; the 100,000-item open in
    // the program once): a shared machine's noise wants more for a before/after comparison.
    int openRepetitions = 3;
    if (const char* repetitions = std::getenv("VLT_OPEN_REPETITIONS"))
        openRepetitions = std::max(1, std::atoi(repetitions));
    for (int size : kOpenSizes) {
        if (size != 1)
            benchmark::RegisterBenchmark("OpenInProgram", OpenInProgram)
                ->Arg(size)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(1)
                ->Repetitions(size == 100000 ? 1 : openRepetitions)->ReportAggregatesOnly(true);
        benchmark::RegisterBenchmark("OpenDocumentAlone", OpenDocumentAlone)
            ->Arg(size)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(openRepetitions)
            ->ReportAggregatesOnly(true);
    }
    for (int size : kOpenSizes)
        benchmark::RegisterBenchmark("ReadFileBytes", ReadFileBytes)
            ->Arg(size)->UseRealTime()->Unit(benchmark::kMillisecond)->Repetitions(openRepetitions)
            ->ReportAggregatesOnly(true);

    CRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (int size : kOpenSizes) {
        const std::string n = std::to_string(size);
        const std::string what = size == 0 ? "one 100,000-point coastline" : size == 1 ? "1 item" : n + " items";
        if (size != 1)
            reporter.PrintRatio(("open in the program / reading the document (" + what + ")").c_str(),
                                "OpenInProgram/" + n, "OpenDocumentAlone/" + n);
        reporter.PrintRatio((".vlt open / reading the file's bytes (" + what + ")").c_str(),
                            "OpenDocumentAlone/" + n, "ReadFileBytes/" + n);
    }
    for (int size : kSizes) {
        const std::string n = std::to_string(size);
        const std::string label = " (" + n + " items)";
        reporter.PrintRatio(("one edit / full repaint" + label).c_str(), "Edit/" + n, "FullRepaint/" + n);
        reporter.PrintRatio(("dirty update of one item / full repaint" + label).c_str(), "DirtyUpdate/" + n,
                            "FullRepaint/" + n);
        reporter.PrintRatio(("screen update after one move / full repaint" + label).c_str(), "ScreenUpdate/" + n,
                            "FullRepaint/" + n);
        reporter.PrintRatio(("river release / full repaint" + label).c_str(), "RiverRelease/" + n, "FullRepaint/" + n);
        reporter.PrintRatio(("undo of one arrow move / full repaint" + label).c_str(), "Undo/" + n, "FullRepaint/" + n);
        reporter.PrintRatio(("undo of the second of two moves / full repaint" + label).c_str(), "UndoAfterMoves/" + n,
                            "FullRepaint/" + n);
        reporter.PrintRatio(("select ~1,000 and show them / full repaint" + label).c_str(), "SelectBand/" + n,
                            "FullRepaint/" + n);
    }
    const auto growth = [&](const char* name) {
        const double a = reporter.RealTime(std::string(name) + "/10000"),
                     b = reporter.RealTime(std::string(name) + "/100000");
        if (a > 0 && b > 0)
            std::printf("%-56s %8.2f\n", (std::string(name) + " at 100,000 / at 10,000").c_str(), b / a);
    };
    growth("Edit");
    growth("DirtyUpdate");
    growth("FullRepaint");
    growth("Undo");
    growth("UndoAfterMoves");
    growth("ScreenUpdate");
    // with --benchmark_filter=none only this is measured; VLT_MEMORY_SIZES (say "1000,10000,100000")
    // names the sizes, 10,000 items else
    std::vector<int> memorySizes{10000};
    if (const char* sizes = std::getenv("VLT_MEMORY_SIZES")) {
        memorySizes.clear();
        for (const char* at = sizes; *at != '\0';) {
            char* end = nullptr;
            const long n = std::strtol(at, &end, 10);
            if (end == at)
                break;
            if (n > 0)
                memorySizes.push_back(int(n));
            at = *end == ',' ? end + 1 : end;
        }
    }
    for (int size : memorySizes)
        PrintMemoryOfOpenMap(size);

    CloseScene();
    frame->Destroy();
    Pump(100);
    EndProgramForBench(g_home);
    benchmark::Shutdown();
    return 0;
}
