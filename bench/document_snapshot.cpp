// A map of 10,000 items (regions, roads, zones and boundaries on the base landmass): an undo
// step (snapshot taken, then restored in place) against storing the map in the memory form and
// loading it into new objects; and the auto-save of the map to a binary file against the same
// memory-form store. Ratios are printed at the end.
#include "ItemBenchSupport.h"
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include "app/VizOdirazaDoc.h"
#include "archive/files/XMLArchive.h"
#include "items/landmass/ChildFactory.h"
#include "items/landmass/KindStandInItem.h"
#include "items/landmass/LandmassItem.h"

using namespace Gdiplus;
using namespace benchitems;

namespace {
constexpr int kItems = 10000;

// One shared fixture for the four benchmarks, so that the ratios compare work on the same items.
struct Map {
    Map()
    {
        doc.DocVarsGetPointer()->m_mapProperties.m_size = wxSize(1024, 1024);
        auto* base = new CLandmassItem();
        base->AssignRenderBitmap(doc.NewBitmapHolder(), wxSize(1024, 1024));
        doc.DocVarsGetPointer()->m_landmasses.push_back(base);
        const ItemType kinds[] = {ITEM_REGION, ITEM_ROAD, ITEM_ZONE, ITEM_BOUNDARY};
        // The kinds take turns and the multipliers scatter the places: i = 25 is a road at x = 10
        // + 925 % 900 = 35, y = 10 + 2275 % 900 = 485. Both offsets and the kind repeat after 900
        // items, so item 925 lies exactly on item 25.
        for (int i = 0; i < kItems; ++i) {
            const ItemType kind = kinds[i % 4];
            auto* child = new CKindStandInItem(kind);
            const float x = 10.0f + float((i * 37) % 900), y = 10.0f + float((i * 91) % 900);
            // An open path reaches at most x = 909 + 90 = 999, still inside the map's width of
            // 1,024.
            if (child->GetPathType() == PATH_KIND_OPEN)
                child->SetPolyline({{x, y}, {x + 60, y + 20}, {x + 90, y - 15}});
            else
                child->SetRect(RectF(x, y, 40, 30));
            child->AssignRenderBitmap(doc.NewBitmapHolder());
            base->GetItemArrayForItem(kind)->push_back(child);
        }
        doc.CreateDocVarsBaseline(50);
        // mkdtemp writes the folder's real name over the X's, so this must be a writable array,
        // not a pointer to a literal.
        char name[] = "/tmp/vlt-bench-XXXXXX";
        folder = mkdtemp(name) ? name : "/tmp";
    }
    ~Map() { std::remove((folder + "/autosave.vlt").c_str()); rmdir(folder.c_str()); }
    CVizOdirazaDoc doc;
    std::string folder;
};

Map& TheMap()
{
    // Built at the first call, which each benchmark makes ahead of its timed loop, so filling the
    // map is never in a measured time.
    static Map map;
    return map;
}

void BM_UndoStep(benchmark::State& state)
{
    Map& map = TheMap();
    for (auto _ : state) {
        // No item is changed between the two calls, so the time holds the undo step alone, without
        // an edit.
        map.doc.DocVarsUpdate(UNDO_TARGET_REGION, UNDO_ACTION_MOVE, RectF(0, 0, 10, 10), {});
        map.doc.DocVarsUndo();
        benchmark::ClobberMemory();
    }
}

void BM_MemoryStoreLoad(benchmark::State& state)
{
    Map& map = TheMap();
    std::vector<std::uint8_t> buffer;
    for (auto _ : state) {
        {
            // The inner block ends the storing archive's life before a second archive reads the
            // same buffer.
            CXMLArchive ar(buffer, true);
            map.doc.DocVarsGetPointer()->Serialize(ar, 0, 27, nullptr, nullptr, false);
            ar.Close();
        }
        // A new object each time round: its construction and destruction count in the load's time.
        CDocVars copy;
        CXMLArchive ar(buffer, false);
        copy.Serialize(ar, 0, 27, nullptr, nullptr, false);
        benchmark::DoNotOptimize(copy.m_landmasses.data());
    }
}

void BM_MemoryStore(benchmark::State& state)
{
    Map& map = TheMap();
    std::vector<std::uint8_t> buffer;
    for (auto _ : state) {
        CXMLArchive ar(buffer, true);
        // The same arguments as the store in BM_MemoryStoreLoad, so this is that benchmark's first
        // half alone.
        map.doc.DocVarsGetPointer()->Serialize(ar, 0, 27, nullptr, nullptr, false);
        ar.Close();
        benchmark::DoNotOptimize(buffer.data());
    }
}

void BM_AutosaveBinary(benchmark::State& state)
{
    Map& map = TheMap();
    // The file name must match the one ~Map removes; each iteration saves to this same path.
    const wxString path = wxString::FromUTF8(map.folder + "/autosave.vlt");
    for (auto _ : state)
        benchmark::DoNotOptimize(map.doc.DoSaveAutoSave(path));
}

BENCHMARK(BM_UndoStep)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemoryStoreLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemoryStore)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AutosaveBinary)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    return RunWithGdiplus(argc, argv, [](CRatioReporter& reporter) {
        // The last two arguments must spell the registered benchmark names; a ratio below 1 means
        // the undo step is the cheaper.
        reporter.PrintRatio("10,000 items: undo step (snapshot + in-place restore) / memory store + load",
                            "BM_UndoStep", "BM_MemoryStoreLoad");
        reporter.PrintRatio("10,000 items: binary auto-save / memory store", "BM_AutosaveBinary", "BM_MemoryStore");
    });
}
