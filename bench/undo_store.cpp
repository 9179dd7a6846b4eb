// The undo step's store of a whole map: maps of 1,000, 10,000 and 100,000 mixed items (regions,
// roads, rivers, labels, features, in the shares of the big-map edit benchmark), each step's
// snapshot written into the undo ring as an edit writes it. At each size, in the same run:
//   - Store: the snapshot as the program takes it (long lists stored in parts on several threads),
//     each step waiting for the filing of the one before;
//   - StoreComparingAll: the same, the filing comparing the paths the store passed over too;
//   - PlainStore: the same snapshot stored record by record on this thread;
//   - Snapshot: the store alone, as a step takes it (into the buffer of the last snapshot, with
//     its places), without its filing into the ring;
//   - CopyBytes: copying the snapshot's bytes from one buffer into another, the least any store
//     of them costs;
// and the ratios of the first two to the copy, of the store to the plain store, and each one's
// growth from 10,000 to 100,000 items.
#include "ItemBenchSupport.h"
#include <sys/resource.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include "app/VizOdirazaDoc.h"
#include "archive/files/XMLArchive.h"
#include "items/annotation/FeatureItem.h"
#include "items/annotation/LabelItem.h"
#include "items/landmass/ChildFactory.h"
#include "items/landmass/LandmassItem.h"
#include "items/overland/RiverItem.h"
#include "items/overland/RoadItem.h"

using namespace Gdiplus;

namespace {

constexpr int kMap = 4096;

float Rand(int range)
{
    return float(std::rand() % range);
}

std::vector<PointF> Course(PointF from, int points)
{
    std::vector<PointF> course{from};
    for (int i = 1; i < points; ++i)
        course.emplace_back(course.back().X + 20 + Rand(40), course.back().Y + Rand(40) - 20);
    return course;
}

struct Map {
    explicit Map(int count)
    {
        CDocVars* vars = doc.DocVarsGetPointer();
        vars->m_mapProperties.m_size = wxSize(kMap, kMap);
        auto* base = new CLandmassItem();
        base->AssignRenderBitmap(doc.NewBitmapHolder(), wxSize(kMap, kMap));
        vars->m_landmasses.push_back(base);
        std::srand(11);
        static const wchar_t* names[] = {L"Portsalt", L"Highmoor", L"Kettle Cross", L"Grey Sound"};
        for (int i = 0; i < count; ++i) {
            const int share = i % 20;
            const PointF at(Rand(kMap - 200), Rand(kMap - 200));
            CItem* item = nullptr;
            ItemType kind = ITEM_REGION;
            if (share < 7) {
                item = CreateChildOfKind(ITEM_REGION);
                const float w = 16 + Rand(60), h = 16 + Rand(60);
                const PointF corners[] = {at, {at.X + w, at.Y - h * 0.1f}, {at.X + w * 0.8f, at.Y + h}, {at.X, at.Y + h}};
                GraphicsPath outline;
                outline.AddLines(corners, 4);
                outline.CloseFigure();
                item->SetBothItemPaths(&outline, &outline);
            } else if (share < 11) {
                auto* road = new CRoadItem();
                road->SetPolyline(Course(at, 4));
                item = road;
                kind = ITEM_ROAD;
            } else if (share < 12) {
                auto* river = new CRiverItem();
                river->properties.m_size = 2;
                river->properties.m_endSize = 6;
                river->SetPolyline(Course(at, 5));
                // built as a render builds it: the snapshot holds the outline
                river->BuildRiverPath();
                item = river;
                kind = ITEM_RIVER;
            } else if (share < 17) {
                auto* label = new CLabelItem();
                label->SetText(names[i % 4]);
                label->SetPosition(at, true);
                item = label;
                kind = ITEM_LABEL;
            } else {
                auto* feature = new CFeatureItem();
                feature->SetFeatureType(FEATURE_TYPE_SINGLE);
                feature->SetProperties(&doc.m_defaultFeature);
                feature->SetPosition(at, false);
                item = feature;
                kind = ITEM_FEATURE;
            }
            item->SetItemID(CItem::GetNewUniqueID());
            base->GetItemArrayForItem(kind)->push_back(item);
        }
        // a short ring: a map of 100,000 items takes tens of megabytes a snapshot
        doc.CreateDocVarsBaseline(4);
    }
    CVizOdirazaDoc doc;
};

Map& MapOf(int count)
{
    static std::map<int, std::unique_ptr<Map>> maps;
    std::unique_ptr<Map>& map = maps[count];
    if (!map)
        map = std::make_unique<Map>(count);
    return *map;
}

void Step(Map& map)
{
    map.doc.DocVarsUpdate(UNDO_TARGET_REGION, UNDO_ACTION_MOVE, RectF(0, 0, 10, 10), {});
}

// The processor time of every thread (the store's helpers and the filing's too), on a busy
// machine a steadier figure than the time it takes.
double ProcessTime()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-3;
}

void Store(benchmark::State& state)
{
    Map& map = MapOf(int(state.range(0)));
    const double before = ProcessTime();
    for (auto _ : state)
        Step(map);
    state.counters["cpu_ms"] = (ProcessTime() - before) / double(state.iterations());
}

// The same steps with the filing comparing every byte, the paths the store passed over included.
void StoreComparingAll(benchmark::State& state)
{
    Map& map = MapOf(int(state.range(0)));
    CUpdateMgr::SetCompareAll(true);
    const double before = ProcessTime();
    for (auto _ : state)
        Step(map);
    state.counters["cpu_ms"] = (ProcessTime() - before) / double(state.iterations());
    CUpdateMgr::SetCompareAll(false);
}

void PlainStore(benchmark::State& state)
{
    Map& map = MapOf(int(state.range(0)));
    CXMLArchive::SetRecordParts(1);
    for (auto _ : state)
        Step(map);
    CXMLArchive::SetRecordParts(0);
}

void Snapshot(benchmark::State& state)
{
    Map& map = MapOf(int(state.range(0)));
    ArchiveBytes scratch;
    CArchivePartPlaces places;
    const auto store = [&] {
        CXMLArchive ar(scratch, true, &places);
        map.doc.DocVarsGetPointer()->Serialize(ar, 0, 27, nullptr, nullptr, true);
        ar.Close();
        benchmark::DoNotOptimize(scratch.data());
    };
    // the buffer, its places and their marks as a step finds them
    store();
    store();
    const double before = ProcessTime();
    for (auto _ : state)
        store();
    state.counters["cpu_ms"] = (ProcessTime() - before) / double(state.iterations());
}

void CopyBytes(benchmark::State& state)
{
    Map& map = MapOf(int(state.range(0)));
    ArchiveBytes from;
    {
        CXMLArchive ar(from, true);
        map.doc.DocVarsGetPointer()->Serialize(ar, 0, 27, nullptr, nullptr, true);
        ar.Close();
    }
    ArchiveBytes to(from.size());
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size());
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.counters["bytes"] = double(from.size());
}

const int kSizes[] = {1000, 10000, 100000};

} // namespace

int main(int argc, char** argv)
{
    for (int size : kSizes)
        for (auto* bench : {benchmark::RegisterBenchmark("Store", Store),
                            benchmark::RegisterBenchmark("StoreComparingAll", StoreComparingAll),
                            benchmark::RegisterBenchmark("PlainStore", PlainStore),
                            benchmark::RegisterBenchmark("Snapshot", Snapshot), benchmark::RegisterBenchmark("CopyBytes", CopyBytes)})
            bench->Arg(size)->UseRealTime()->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
    return RunWithGdiplus(argc, argv, [](CRatioReporter& reporter) {
        for (int size : kSizes) {
            const std::string n = std::to_string(size);
            const std::string label = " (" + n + " items)";
            reporter.PrintRatio(("undo store / copying its bytes" + label).c_str(), "Store/" + n, "CopyBytes/" + n);
            reporter.PrintRatio(("plain store / copying its bytes" + label).c_str(), "PlainStore/" + n, "CopyBytes/" + n);
            reporter.PrintRatio(("undo store / plain store" + label).c_str(), "Store/" + n, "PlainStore/" + n);
            reporter.PrintRatio(("undo store / its filing comparing every byte" + label).c_str(), "Store/" + n,
                                "StoreComparingAll/" + n);
            reporter.PrintRatio(("snapshot alone / copying its bytes" + label).c_str(), "Snapshot/" + n, "CopyBytes/" + n);
        }
        for (const char* name : {"Store", "PlainStore", "Snapshot", "CopyBytes"}) {
            const double a = reporter.RealTime(std::string(name) + "/10000"),
                         b = reporter.RealTime(std::string(name) + "/100000");
            if (a > 0 && b > 0)
                std::printf("%-56s %8.2f\n", (std::string(name) + " at 100,000 / at 10,000").c_str(), b / a);
        }
    });
}
