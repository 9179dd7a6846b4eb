// The area-weighted centre of the selection (the pixel scans of 1,000 selected items' outlines
// on a 4,096 x 4,096 map) against the map view's screen update after one small item moved (its
// part of the combined bitmap re-rendered, the dirty region recomposed and repainted), both in
// the same run.
#include <benchmark/benchmark.h>
#include "RatioReporter.h"

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/init.h>
#include <wx/utils.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "app/VizOdirazaDoc.h"
#include "gdiplus/Gdiplus.h"
#include "gdiplus/GdiplusAdditions.h"
#include "items/landmass/ChildFactory.h"
#include "items/landmass/KindStandInItem.h"
#include "items/landmass/LandmassItem.h"
#include "view/MapWindow.h"
#include "view/VLTView.h"
#include "view/ViewHost.h"

using namespace Gdiplus;

namespace {

constexpr int kMap = 4096;
constexpr int kItems = 1000;

struct Scene {
    wxFrame* frame = nullptr;
    std::unique_ptr<CVizOdirazaDoc> doc;
    std::unique_ptr<CVLTView> view;
    CLandmassItem* base = nullptr;
    CKindStandInItem* moving = nullptr;
};
Scene scene;

void Build()
{
    scene.frame = new wxFrame(nullptr, wxID_ANY, "map", wxPoint(0, 0), wxDefaultSize);
    scene.frame->SetClientSize(1280, 800);
    scene.doc = std::make_unique<CVizOdirazaDoc>();
    CDocVars* vars = scene.doc->DocVarsGetPointer();
    vars->m_mapProperties.m_size = wxSize(kMap, kMap);
    scene.base = new CLandmassItem();
    scene.base->CreateLandmass(nullptr, nullptr, scene.doc->NewBitmapHolder(), wxSize(kMap, kMap));
    vars->m_landmasses.push_back(scene.base);
    std::srand(7);
    for (int i = 0; i < kItems; ++i) {
        // flat boxes of the region's colour: the benchmark measures the screen update, not drawing
        auto* leaf = new CKindStandInItem(ITEM_REGION);
        CItem* child = leaf;
        const float x = float(std::rand() % (kMap - 80)), y = float(std::rand() % (kMap - 80));
        leaf->SetRect(RectF(x, y, 20.0f + float(std::rand() % 60), 20.0f + float(std::rand() % 60)));
        child->SetItemID(CItem::GetNewUniqueID());
        child->AssignRenderBitmap(scene.doc->NewBitmapHolder());
        scene.base->lists[ITEM_REGION].push_back(child);
        if (i == 0)
            scene.moving = leaf;
    }
    scene.moving->SetRect(RectF(100, 100, 12, 12));
    scene.base->PreRenderCombined(false, wxString(), RectF(), false);
    scene.doc->SetFinishedDocSetup();
    scene.view = std::make_unique<CVLTView>();
    scene.view->Attach(scene.doc.get(), scene.frame);
    scene.view->GetScrolledWindow()->SetSize(scene.frame->GetClientSize());
    scene.frame->Show();
    for (int i = 0; i < 50; ++i) {
        wxYield();
        wxMilliSleep(5);
    }
    scene.view->OnUpdate(nullptr, nullptr);
    scene.view->TriggerScreenUpdate(SCREEN_UPDATE_FULL, nullptr, PointF(-1, -1));
    scene.base->SelectChildren(RectF(-1, -1, kMap + 2, kMap + 2), PointF(-1, -1), true);
}

void SelectionCentroid(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(scene.view->GetSelectionCentroid());
}

void MoveOneItem(benchmark::State& state)
{
    float x = 100.0f;
    for (auto _ : state) {
        const RectF before(x, 100.0f, 12.0f, 12.0f);
        x = x == 100.0f ? 104.0f : 100.0f;
        const RectF after(x, 100.0f, 12.0f, 12.0f);
        scene.moving->SetRect(after);
        RectF changed;
        RectF::Union(changed, before, after);
        changed.Inflate(2.0f, 2.0f);
        scene.base->PreRenderCombined(false, wxString(), changed, false);
        scene.view->AddToDirtyRegion(changed);
        scene.view->TriggerScreenUpdate(SCREEN_UPDATE_DIRTY, nullptr, PointF(-1, -1));
    }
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
    GdiplusStartupInput input;
    GdiplusStartup(&token, &input, nullptr);
    GdiplusLoadFontConfig(VLT_RESOURCES_DIR "/etc/fonts/fonts.conf");
    Build();

    std::printf("selected items: %zu\n", scene.view->GetVectorSelectedIDs().size());
    for (auto* bench : {benchmark::RegisterBenchmark("SelectionCentroid", SelectionCentroid),
                        benchmark::RegisterBenchmark("MoveOneItem", MoveOneItem)})
        bench->UseRealTime()->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
    CRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    reporter.PrintRatio("selection centroid of 1,000 items / screen update of one moved item", "SelectionCentroid",
                        "MoveOneItem");

    scene.view.reset();
    scene.frame->Destroy();
    wxTheApp->ProcessPendingEvents();
    scene.doc.reset();
    (void)token;
    wxEntryCleanup();
    benchmark::Shutdown();
    return 0;
}
