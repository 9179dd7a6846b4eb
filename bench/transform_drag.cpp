// The transform tool on a 4,096 x 4,096 map holding 1,000 items in a shown window: one drag
// step of a small selected item (the item moved, its area recomposed and repainted) against a
// full repaint of the same window, in the same run.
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
        CItem* child = CreateChildOfKind(ITEM_REGION);
        const float x = float(std::rand() % (kMap - 80)), y = float(std::rand() % (kMap - 80));
        const RectF rect = i == 0 ? RectF(100, 100, 12, 12)
                                  : RectF(x, y, 20.0f + float(std::rand() % 60), 20.0f + float(std::rand() % 60));
        GraphicsPath outline;
        outline.AddRectangle(rect);
        child->SetBothItemPaths(&outline, &outline);
        child->SetStartingPoint(PointF(rect.X, rect.Y));
        child->SetItemID(CItem::GetNewUniqueID());
        child->AssignRenderBitmap(scene.doc->NewBitmapHolder());
        scene.base->lists[ITEM_REGION].push_back(child);
    }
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
}

void TransformDragStep(benchmark::State& state)
{
    CAppData* data = scene.view->GetAppData();
    data->m_bLeftDown = true;
    data->m_bDragging = true;
    PointF at(106.0f, 106.0f);
    data->m_ptDown = at;
    bool right = true;
    for (auto _ : state) {
        at.X += right ? 4.0f : -4.0f;
        right = !right;
        scene.view->ProcessTransformEditDrag(at, true);
    }
    data->m_bLeftDown = false;
    data->m_bDragging = false;
}

void FullRepaint(benchmark::State& state)
{
    for (auto _ : state)
        scene.view->TriggerScreenUpdate(SCREEN_UPDATE_FULL, nullptr, PointF(-1, -1));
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
    // the small item selected with the transform tool
    scene.base->SelectChildren(RectF(99, 99, 14, 14), PointF(-1, -1), true);
    scene.view->SetTool(TOOL_TRANSFORM, TOOL_TYPE_EDIT, false, false, false);
    CItem* moving = scene.view->GetFirstSelectedItem();
    if (moving == nullptr) {
        std::fprintf(stderr, "the small item is not selected\n");
        return 1;
    }
    const RectF start = moving->GetBounds(false);

    for (auto* bench : {benchmark::RegisterBenchmark("TransformDragStep", TransformDragStep),
                        benchmark::RegisterBenchmark("FullRepaint", FullRepaint)})
        bench->UseRealTime()->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
    CRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    // an odd number of steps leaves it 4 pixels to the right
    std::printf("the item moved by %.1f pixels in the last step pair\n", double(moving->GetBounds(false).X - start.X));
    reporter.PrintRatio("transform drag step of one small item / full repaint", "TransformDragStep", "FullRepaint");

    scene.view.reset();
    scene.frame->Destroy();
    wxTheApp->ProcessPendingEvents();
    scene.doc.reset();
    (void)token;
    wxEntryCleanup();
    benchmark::Shutdown();
    return 0;
}
