// The idle auto-save on a big map: a modified map of 1,000, 10,000 and 100,000 mixed items
// (regions, roads, labels, features on a 4,096 x 4,096 map) open in the document manager, the
// save-on-idle flag raised, and the idle pass run as the main frame's idle handler runs it. The
// map holds the first undo snapshot, as an opened map does.
//   - IdleBlocked: the time the pass keeps the interface thread (the idle call itself, and the
//     later idle call that takes the finished write in), the wait for the write not counted, as
//     the program runs it (small maps written at once, big ones in the background);
//   - IdleBlockedInBackground: the same with every map written in the background;
//   - IdleToDisc: the pass until the auto-save file is complete and listed;
//   - PlainAutoSave: the document written to an auto-save file directly (DoSaveAutoSave);
// and the blocked time against one 16 ms frame and against the plain write.
#include "BenchProgram.h"
#include <benchmark/benchmark.h>
#include "RatioReporter.h"

#include <sys/stat.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <wx/app.h>
#include <wx/config.h>
#include <wx/docview.h>
#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/init.h>
#include <wx/log.h>

#include "app/AppMessages.h"
#include "app/DataRecovery.h"
#include "app/VizOdirazaDoc.h"
#include "app/WxMyApp.h"
#include "archive/GlobalFunctions.h"
#include "gdiplus/Gdiplus.h"
#include "gdiplus/GdiplusAdditions.h"
#include "items/annotation/FeatureItem.h"
#include "items/annotation/LabelItem.h"
#include "items/landmass/ChildFactory.h"
#include "items/landmass/LandmassItem.h"
#include "items/overland/RoadItem.h"

using namespace Gdiplus;

namespace {

constexpr int kMap = 4096;
constexpr double kFrameMs = 16.0;
std::string g_home;

float Rand(int range)
{
    return float(std::rand() % range);
}

// count items on the base landmass from seed 5: in every eight, three regions, two roads,
// two labels and one feature, each small and somewhere on the map.
void Populate(CVizOdirazaDoc* doc, int count)
{
    CLandmassItem* base = doc->DocVarsGetPointer()->m_landmasses.front();
    std::srand(5);
    for (int i = 0; i < count; ++i) {
        const PointF at(40 + Rand(kMap - 200), 40 + Rand(kMap - 200));
        CItem* item = nullptr;
        ItemType kind = ITEM_REGION;
        switch (i % 8) {
        case 0: case 1: case 2: {
            item = CreateChildOfKind(ITEM_REGION);
            const float w = 12 + Rand(50), h = 12 + Rand(50);
            const PointF corners[] = {at, {at.X + w, at.Y + h * 0.2f}, {at.X + w * 0.7f, at.Y + h}, {at.X, at.Y + h * 0.8f}};
            GraphicsPath outline;
            outline.AddLines(corners, 4);
            outline.CloseFigure();
            item->SetBothItemPaths(&outline, &outline);
            item->SetStartingPoint(corners[0]);
            break;
        }
        case 3: case 4: {
            auto* road = new CRoadItem();
            road->SetPolyline({at, {at.X + 30, at.Y + Rand(20)}, {at.X + 60, at.Y + Rand(40)}, {at.X + 90, at.Y + 10}});
            item = road;
            kind = ITEM_ROAD;
            break;
        }
        case 5: case 6: {
            auto* label = new CLabelItem();
            label->SetText(i % 3 ? L"Saltmere" : L"The Old Ford");
            label->SetPosition(at, true);
            item = label;
            kind = ITEM_LABEL;
            break;
        }
        default: {
            auto* feature = new CFeatureItem();
            feature->SetFeatureType(FEATURE_TYPE_SINGLE);
            feature->SetProperties(&doc->m_defaultFeature);
            feature->SetPosition(at, false);
            item = feature;
            kind = ITEM_FEATURE;
            break;
        }
        }
        item->SetItemID(CItem::GetNewUniqueID());
        base->GetItemArrayForItem(kind)->push_back(item);
    }
}

// The map of the current size, in the document manager, modified.
struct Scene {
    int items = 0;
    std::unique_ptr<CVizOdirazaDoc> doc;
};
Scene g_scene;

CVizOdirazaDoc* SceneOf(int count)
{
    if (g_scene.items == count)
        return g_scene.doc.get();
    if (g_scene.doc)
        GetAppDataRecovery()->RemoveDocumentInfo(g_scene.doc.get());
    g_scene.doc.reset();
    g_scene.items = count;
    g_scene.doc = std::make_unique<CVizOdirazaDoc>();
    CVizOdirazaDoc* doc = g_scene.doc.get();
    CDocVars* vars = doc->DocVarsGetPointer();
    vars->m_mapProperties.m_size = wxSize(kMap, kMap);
    auto* base = new CLandmassItem();
    base->CreateLandmass(nullptr, nullptr, doc->NewBitmapHolder(), wxSize(kMap, kMap));
    vars->m_landmasses.push_back(base);
    Populate(doc, count);
    // the undo history a map has once opened: its first snapshot
    doc->CreateDocVarsBaseline(GetAppUndoDepth());
    doc->SetTitle(wxString::Format("Big %d", count));
    wxDocManager::GetDocumentManager()->AddDocument(doc);
    return doc;
}

CDataRecovery* Recovery()
{
    return GetAppDataRecovery();
}

// The idle handler's call, as often as the main frame's idle events would make it, until the
// pass has nothing left in flight; the time spent inside the calls is returned (seconds).
double RunIdlePass(CVizOdirazaDoc* doc, bool countWait)
{
    CDataRecovery* recovery = Recovery();
    doc->Modify(true);
    recovery->SetSaveDocumentInfoOnIdle(1);
    double inside = 0;
    const auto start = std::chrono::steady_clock::now();
    for (;;) {
        const auto before = std::chrono::steady_clock::now();
        recovery->AutosaveOnIdle();
        const auto after = std::chrono::steady_clock::now();
        inside += std::chrono::duration<double>(after - before).count();
        if (!recovery->IsAutosaveInFlight())
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return countWait ? std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() : inside;
}

void IdleBlocked(benchmark::State& state)
{
    CVizOdirazaDoc* doc = SceneOf(int(state.range(0)));
    for (auto _ : state)
        state.SetIterationTime(RunIdlePass(doc, false));
}

void IdleBlockedInBackground(benchmark::State& state)
{
    CVizOdirazaDoc* doc = SceneOf(int(state.range(0)));
    Recovery()->SetAutosaveInBackground(true);
    for (auto _ : state)
        state.SetIterationTime(RunIdlePass(doc, false));
    Recovery()->SetAutosaveInBackground(false);
}

void IdleToDisc(benchmark::State& state)
{
    CVizOdirazaDoc* doc = SceneOf(int(state.range(0)));
    for (auto _ : state)
        state.SetIterationTime(RunIdlePass(doc, true));
}

void PlainAutoSave(benchmark::State& state)
{
    CVizOdirazaDoc* doc = SceneOf(int(state.range(0)));
    const wxString path = wxString(g_home) + "/plain.vlt";
    for (auto _ : state)
        if (!doc->DoSaveAutoSave(path))
            state.SkipWithError("the auto-save was not written");
    wxRemoveFile(path);
}

const int kSizes[] = {1000, 10000, 100000};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    g_home = StartProgramForBench(argc, argv, "/tmp/vlt-bench-autosave-XXXXXX");
    if (g_home.empty())
        return 1;
    if (Recovery() == nullptr) {
        std::fprintf(stderr, "no recovery object\n");
        return 1;
    }

    for (int size : kSizes) {
        for (auto* bench : {benchmark::RegisterBenchmark("IdleBlocked", IdleBlocked),
                            benchmark::RegisterBenchmark("IdleBlockedInBackground", IdleBlockedInBackground),
                            benchmark::RegisterBenchmark("IdleToDisc", IdleToDisc)})
            bench->Arg(size)->UseManualTime()->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
        benchmark::RegisterBenchmark("PlainAutoSave", PlainAutoSave)
            ->Arg(size)->UseRealTime()->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
    }

    CRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (int size : kSizes) {
        const std::string n = std::to_string(size);
        const std::string label = " (" + n + " items)";
        const double blocked = reporter.RealTime("IdleBlocked/" + n);
        if (blocked > 0)
            std::printf("%-56s %8.2f\n", ("idle pass, interface blocked / one 16 ms frame" + label).c_str(),
                        blocked / kFrameMs);
        reporter.PrintRatio(("idle pass, interface blocked / plain auto-save" + label).c_str(), "IdleBlocked/" + n,
                            "PlainAutoSave/" + n);
        reporter.PrintRatio(("all in background, interface blocked / plain auto-save" + label).c_str(),
                            "IdleBlockedInBackground/" + n, "PlainAutoSave/" + n);
        reporter.PrintRatio(("idle pass until on disc / plain auto-save" + label).c_str(), "IdleToDisc/" + n,
                            "PlainAutoSave/" + n);
    }

    if (g_scene.doc)
        Recovery()->RemoveDocumentInfo(g_scene.doc.get());
    g_scene.doc.reset();
    EndProgramForBench(g_home);
    benchmark::Shutdown();
    return 0;
}
