// A room holding 5,000 structures: re-reading its undo snapshot after one child near the front was
// deleted (the snapshot makes that child again and reads every other one in place) against
// re-reading it unchanged. The two should cost about the same: one deleted child is one new
// object, not a rebuild of the list. Ratios are printed at the end.
#include "ItemBenchSupport.h"
#include <memory>
#include <vector>
#include "archive/files/XMLArchive.h"
#include "items/dungeon/RoomItem.h"
#include "items/dungeon/StructureItem.h"

using namespace Gdiplus;
using namespace benchitems;

namespace {
constexpr int kChildren = 5000;

struct Scene {
    Scene()
    {
        const PointF square[] = {{0, 0}, {2000, 0}, {2000, 2000}, {0, 2000}};
        room.itemPath->AddLines(square, 4);
        room.itemPath->CloseFigure();
        room.SetItemID(CItem::GetNewUniqueID());
        for (int i = 0; i < kChildren; ++i) {
            auto* structure = new CStructureItem();
            const float x = 10.0f + float((i * 37) % 1900), y = 10.0f + float((i * 91) % 1900);
            const PointF box[] = {{x, y}, {x + 30, y}, {x + 30, y + 20}, {x, y + 20}};
            structure->GetItemPath()->AddLines(box, 4);
            structure->GetItemPath()->CloseFigure();
            structure->SetItemID(CItem::GetNewUniqueID());
            room.children.structures.push_back(structure);
        }
        CXMLArchive ar(snapshot, true);
        room.Serialize(ar, 0, 27, true);
        ar.Close();
    }
    void Load()
    {
        std::vector<std::uint8_t> bytes = snapshot;
        CXMLArchive ar(bytes, false);
        int id = 0;
        ar.PeakID(id);
        room.Serialize(ar, 0, 27, true);
    }
    CRoomItem room;
    std::vector<std::uint8_t> snapshot;
};

Scene& TheScene()
{
    static Scene scene;
    return scene;
}

void BM_ReReadUnchanged(benchmark::State& state)
{
    Scene& scene = TheScene();
    for (auto _ : state) {
        scene.Load();
        benchmark::DoNotOptimize(scene.room.children.structures.data());
    }
}

void BM_ReReadAfterOneDeleted(benchmark::State& state)
{
    Scene& scene = TheScene();
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<CItem*>& list = scene.room.children.structures;
        delete list[10];
        list.erase(list.begin() + 10);
        state.ResumeTiming();
        scene.Load();
        benchmark::DoNotOptimize(scene.room.children.structures.data());
    }
}

BENCHMARK(BM_ReReadUnchanged)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReReadAfterOneDeleted)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    return RunWithGdiplus(argc, argv, [](CRatioReporter& reporter) {
        reporter.PrintRatio("room of 5,000 children: snapshot re-read after one was deleted / unchanged",
                            "BM_ReReadAfterOneDeleted", "BM_ReReadUnchanged");
    });
}
