// Paste of a 1,000-item clipboard buffer into a shown map view of the same 1,000 items (copies
// with fresh ids, names and groups, placement, insertion, layers entries and the one undo step)
// against one undo snapshot of that map, and against the same paste without its shortcuts (each
// copy drawn where it is placed, each inserted item's parent found by walking the map), in the
// same run. Between pastes the map is put back by undoing every step the paste left, outside the
// timing; the number of those steps (the undo snapshots one paste takes) is reported too. The
// map's items are flat stand-ins; a second buffer of 1,000 items of the program's own kinds
// (regions, zones, plots, roads, paths, lines, structures, buildings, pools, a few lakes and
// rivers) is pasted the same two ways.
#include "BenchMapScene.h"

#include <algorithm>
#include <vector>

#include "items/landmass/LandmassTestSupport.h"
#include "view/ViewHost.h"

using namespace Gdiplus;

namespace {

constexpr int kMap = 2048;
constexpr int kItems = 1000;

struct Scene : CBenchMapScene {
    std::vector<CItem*> clipboard;
    std::vector<CItem*> kinds;  // the buffer of the program's own kinds
    std::vector<CItem*> transfer;
    bool fromCut = false;
};
Scene scene;

void Build()
{
    scene.Begin(kMap, wxSize(1024, 768));
    CLandmassItem* base = scene.base;
    std::srand(11);
    const ItemType kinds[] = {ITEM_REGION, ITEM_ZONE, ITEM_BOUNDARY, ITEM_PLOT};
    for (int i = 0; i < kItems; ++i) {
        const ItemType kind = kinds[i % 4];
        auto* leaf = new CKindStandInItem(kind);
        const float x = float(std::rand() % (kMap - 80)), y = float(std::rand() % (kMap - 80));
        leaf->SetRect(RectF(x, y, 20.0f + float(std::rand() % 60), 20.0f + float(std::rand() % 60)));
        leaf->SetItemID(CItem::GetNewUniqueID());
        leaf->AssignRenderBitmap(scene.doc->NewBitmapHolder());
        leaf->SetName(wxString::Format("Item %d", i));
        leaf->SetGroupNumber(i % 10 == 0 ? i / 10 : -1);
        base->lists[kind].push_back(leaf);
    }
    scene.doc->SetGroupIdCounter(kItems / 10);
    CViewHost& host = GetViewHost();
    host.clipboardItems = &scene.clipboard;
    host.transferItems = &scene.transfer;
    host.clipboardFromCut = &scene.fromCut;
    scene.Show();
    scene.view->TriggerScreenUpdate(SCREEN_UPDATE_FULL, nullptr, PointF(-1, -1));
    wxYield();

    // the whole map copied: the buffer holds 1,000 items
    base->SelectAllChildren(true);
    scene.view->ProcessCopyCut(false, true);
    if (scene.clipboard.size() != size_t(kItems))
        std::fprintf(stderr, "the buffer holds %zu items, not %d\n", scene.clipboard.size(), kItems);
    scene.view->DeselectAllItems(false, false, nullptr);
    scene.doc->CreateDocVarsBaseline(50);

    // the buffer of real kinds, as a copy leaves it: selected items with slots, names and groups
    const ItemType mixed[] = {ITEM_REGION, ITEM_ZONE,  ITEM_PLOT,      ITEM_ROAD,     ITEM_PATH,
                              ITEM_LINE,   ITEM_SHAPE, ITEM_STRUCTURE, ITEM_BUILDING, ITEM_POOL};
    for (int i = 0; i < kItems; ++i) {
        const ItemType kind = i % 50 == 7 ? ITEM_WATER : i % 50 == 31 ? ITEM_RIVER : mixed[i % 10];
        const float x = float(std::rand() % (kMap - 80)), y = float(std::rand() % (kMap - 80));
        CItem* item = landtest::MakeChild(kind, RectF(x, y, 20.0f + float(std::rand() % 60), 20.0f + float(std::rand() % 60)));
        item->AssignRenderBitmap(scene.doc->NewBitmapHolder());
        item->SetItemID(CItem::GetNewUniqueID());
        item->SetName(wxString::Format("Kind %d", i));
        item->SetGroupNumber(i % 10 == 0 ? kItems / 10 + i / 10 : -1);
        item->SetSelected(true, PointF(0.0f, 0.0f), *scene.view->GetAppData());
        scene.kinds.push_back(item);
    }
}

// The most undo steps one paste left, over every paste timed.
int g_snapshotsPerPaste = 0;

void Paste(benchmark::State& state, bool shortcuts)
{
    scene.view->SetPasteShortcuts(shortcuts);
    for (auto _ : state) {
        scene.view->ProcessPaste(PASTE_MENU, true, 1.0, true);
        state.PauseTiming();
        // the map back to its 1,000 items, counting the steps the paste left
        int steps = 0;
        while (scene.doc->GetUpdateMgr()->CanUndo()) {
            scene.doc->DocVarsUndo();
            ++steps;
        }
        g_snapshotsPerPaste = std::max(g_snapshotsPerPaste, steps);
        scene.view->EmptyDirtyRegion();
        wxTheApp->ProcessPendingEvents();
        state.ResumeTiming();
    }
    state.counters["undo_snapshots"] = double(g_snapshotsPerPaste);
    scene.view->SetPasteShortcuts(true);
}

void PasteThousand(benchmark::State& state)
{
    Paste(state, true);
}

void PasteThousandPlain(benchmark::State& state)
{
    Paste(state, false);
}

void PasteThousandKinds(benchmark::State& state)
{
    GetViewHost().clipboardItems = &scene.kinds;
    Paste(state, true);
    GetViewHost().clipboardItems = &scene.clipboard;
}

void PasteThousandKindsPlain(benchmark::State& state)
{
    GetViewHost().clipboardItems = &scene.kinds;
    Paste(state, false);
    GetViewHost().clipboardItems = &scene.clipboard;
}

void UndoSnapshot(benchmark::State& state)
{
    for (auto _ : state)
        scene.doc->DocVarsUpdate(UNDO_TARGET_SELECTION_16, UNDO_ACTION_PASTE, RectF(0, 0, 10, 10), {});
}

} // namespace

int main(int argc, char** argv)
{
    return RunWithToolkit(
        argc, argv,
        [] {
            Build();
            for (auto* bench : {benchmark::RegisterBenchmark("PasteThousand", PasteThousand),
                                benchmark::RegisterBenchmark("PasteThousandPlain", PasteThousandPlain),
                                benchmark::RegisterBenchmark("PasteThousandKinds", PasteThousandKinds),
                                benchmark::RegisterBenchmark("PasteThousandKindsPlain", PasteThousandKindsPlain),
                                benchmark::RegisterBenchmark("UndoSnapshot", UndoSnapshot)})
                bench->UseRealTime()->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
            return true;
        },
        [](CRatioReporter& reporter) {
            reporter.PrintRatio("paste of 1,000 items / one undo snapshot of the 1,000-item map", "PasteThousand",
                                "UndoSnapshot");
            reporter.PrintRatio("paste of 1,000 items / the same paste without its shortcuts", "PasteThousand",
                                "PasteThousandPlain");
            reporter.PrintRatio("paste of 1,000 items of the program's kinds / one undo snapshot", "PasteThousandKinds",
                                "UndoSnapshot");
            reporter.PrintRatio("paste of 1,000 items of the program's kinds / without its shortcuts",
                                "PasteThousandKinds", "PasteThousandKindsPlain");
            std::printf("%-56s %8d\n", "undo snapshots one paste of 1,000 items takes (aim 1)", g_snapshotsPerPaste);
            for (std::vector<CItem*>* buffer : {&scene.clipboard, &scene.kinds}) {
                for (CItem* item : *buffer)
                    delete item;
                buffer->clear();
            }
            GetViewHost() = CViewHost();
            scene.End();
        });
}
