// The mini map's thumbnail rebuild of a whole map (4,096 x 4,096 and 8,192 x 8,192 pixels holding
// 1,000 stand-in items) into a 256 x 256 pane, against the view's own render of the same map at the
// thumbnail's scale (RenderMap), each pair measured in the same run.
#include "VltPaths.h"
#include <benchmark/benchmark.h>
#include "RatioReporter.h"

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/init.h>
#include <wx/utils.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/VizOdirazaDoc.h"
#include "gdiplus/Gdiplus.h"
#include "gdiplus/GdiplusAdditions.h"
#include "items/core/AppData.h"
#include "items/landmass/KindStandInItem.h"
#include "items/landmass/LandmassItem.h"
#include "view/MapWindow.h"
#include "view/VLTView.h"
#include "windows/MiniMapWnd.h"

using namespace Gdiplus;

namespace {

constexpr int kItems = 1000;
// Sizes both the pane and the reference's target bitmap, so the two benchmarks fill the same 256 x
// 256 = 65,536 pixels.
constexpr int kPane = 256;

// The one map under test, filled by Build, read by both benchmarks and taken down by TearDown. The
// frames are raw pointers because the toolkit deletes windows itself after Destroy(), and the mini
// map goes with its parent paneFrame. After TearDown the three raw pointers are stale until the
// next Build overwrites them.
struct Scene {
    int size = 0;
    wxFrame* frame = nullptr;
    wxFrame* paneFrame = nullptr;
    CMiniMapWnd* miniMap = nullptr;
    std::unique_ptr<CVizOdirazaDoc> doc;
    std::unique_ptr<CVLTView> view;
};
Scene scene;
// The time the mini map reads through the function main installs. It is never set back, so it only
// moves forward across repetitions and map sizes.
long long g_clock = 0;

// Handles window events for at least 150 ms (30 rounds of 5 ms), as showing, sizing and deleting
// windows finish only while events are processed.
void Pump()
{
    for (int i = 0; i < 30; ++i) {
        wxYield();
        wxMilliSleep(5);
    }
}

void Build(int size)
{
    scene.size = size;
    scene.frame = new wxFrame(nullptr, wxID_ANY, "map", wxPoint(0, 0), wxDefaultSize);
    scene.frame->SetClientSize(1280, 800);
    scene.doc = std::make_unique<CVizOdirazaDoc>();
    CDocVars* vars = scene.doc->DocVarsGetPointer();
    vars->m_mapProperties.m_size = wxSize(size, size);
    auto* base = new CLandmassItem();
    base->CreateLandmass(nullptr, nullptr, scene.doc->NewBitmapHolder(), wxSize(size, size));
    vars->m_landmasses.push_back(base);
    // A fixed seed gives each run of the program the same items.
    std::srand(7);
    for (int i = 0; i < kItems; ++i) {
        auto* leaf = new CKindStandInItem(ITEM_PLOT);
        CItem* child = leaf;
        // Keeps every item inside the map: at 4,096 the largest position is 4,015 and the largest
        // extent 79, so the far edge is at most 4,094.
        const float x = float(std::rand() % (size - 80)), y = float(std::rand() % (size - 80));
        leaf->SetRect(RectF(x, y, 20.0f + float(std::rand() % 60), 20.0f + float(std::rand() % 60)));
        child->SetItemID(CItem::GetNewUniqueID());
        child->AssignRenderBitmap(scene.doc->NewBitmapHolder());
        base->lists[ITEM_PLOT].push_back(child);
    }
    // Runs after the loop, once all children are in the list.
    base->PreRenderCombined(false, wxString(), RectF(), false);
    scene.doc->SetFinishedDocSetup();
    scene.view = std::make_unique<CVLTView>();
    scene.view->Attach(scene.doc.get(), scene.frame);
    scene.view->GetScrolledWindow()->SetSize(scene.frame->GetClientSize());
    scene.frame->Show();
    Pump();
    scene.view->OnUpdate(nullptr, nullptr);
    scene.view->TriggerScreenUpdate(SCREEN_UPDATE_FULL, nullptr, PointF(-1, -1));

    scene.paneFrame = new wxFrame(nullptr, wxID_ANY, "mini map", wxPoint(1300, 0), wxDefaultSize);
    scene.paneFrame->SetClientSize(kPane, kPane);
    scene.miniMap = new CMiniMapWnd(scene.paneFrame);
    scene.miniMap->SetSize(0, 0, kPane, kPane);
    scene.paneFrame->Show();
    Pump();
}

// The order matters: the view goes before the frame and document it was attached to. Destroy() on
// a frame only queues its deletion, so events are processed before the document is released.
void TearDown()
{
    scene.paneFrame->Destroy();
    scene.view.reset();
    scene.frame->Destroy();
    wxTheApp->ProcessPendingEvents();
    Pump();
    scene.doc.reset();
}

// The frame's update after the view composed its image: the whole image changed, so the
// thumbnail is rebuilt from all of it (the clock keeps every update outside the throttle).
void ThumbnailRebuild(benchmark::State& state)
{
    Bitmap* image = scene.view->GetViewBitmap();
    if (image == nullptr) {
        std::fprintf(stderr, "no view image\n");
        std::exit(1);
    }
    const RectF whole(0, 0, REAL(scene.size), REAL(scene.size));
    // The program's first update only starts the throttle.
    scene.miniMap->SetMiniMap(image, Rect(0, 0, 1280, 800), CAppData(), false, whole);
    for (auto _ : state) {
        g_clock += 1000;
        scene.miniMap->SetMiniMap(image, Rect(0, 0, 1280, 800), CAppData(), false, whole);
    }
    // Done while the view that supplied the image still exists, since TearDown destroys that view.
    scene.miniMap->WithdrawSource(image);
    // Ends the program rather than report times for updates that produced no thumbnail, or one of
    // another width.
    if (scene.miniMap->GetThumbnail() == nullptr || int(scene.miniMap->GetThumbnail()->GetWidth()) != kPane) {
        std::fprintf(stderr, "no thumbnail of the pane's size (image %u, pane %d)\n", image->GetWidth(),
                     scene.miniMap->GetClientSize().x);
        std::exit(1);
    }
}

void RenderMapAtThumbnailScale(benchmark::State& state)
{
    Bitmap target(kPane, kPane, PixelFormat32bppPARGB);
    Graphics graphics(&target);
    // Fits the whole map into the target: 256 / 4,096 = 0.0625, and 256 / 8,192 = 0.03125.
    const double scale = double(kPane) / scene.size;
    for (auto _ : state) {
        // Every pass starts from a fully transparent target, so no pass draws over the previous
        // one's result; the clearing is part of the measured time.
        graphics.Clear(Color(0u));
        benchmark::DoNotOptimize(scene.view->RenderMap(&graphics, scale, ~0ULL, true, "png", nullptr, false));
    }
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    // The application object must be set before wxEntryStart, which would otherwise look for one
    // to create.
    wxApp::SetInstance(new wxApp());
    if (!wxEntryStart(argc, argv)) {
        std::fprintf(stderr, "cannot start the toolkit (no display?)\n");
        return 1;
    }
    wxTheApp->CallOnInit();
    ULONG_PTR token = 0;
    GdiplusStartupInput input;
    GdiplusStartup(&token, &input, nullptr);
    GdiplusLoadFontConfig((std::string(VLT_RESOURCES_DIR) + "/etc/fonts/fonts.conf").c_str());
    CMiniMapWnd::SetClock([] { return g_clock; });

    CRatioReporter reporter;
    for (const int size : {4096, 8192}) {
        Build(size);
        const std::string suffix = "/" + std::to_string(size);
        for (auto* bench : {benchmark::RegisterBenchmark(("ThumbnailRebuild" + suffix).c_str(), ThumbnailRebuild),
                            benchmark::RegisterBenchmark(("RenderMapAtThumbnailScale" + suffix).c_str(),
                                                         RenderMapAtThumbnailScale)})
            bench->UseRealTime()->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
        // The pattern picks the two benchmarks ending in this size, and takes the place of a
        // filter given on the command line.
        benchmark::RunSpecifiedBenchmarks(&reporter, ".*" + suffix);
        // The benchmarks read the shared scene, so those of one size must not remain registered
        // when the next is built.
        benchmark::ClearRegisteredBenchmarks();
        TearDown();
    }
    reporter.PrintRatio("thumbnail rebuild / RenderMap at thumbnail scale, 4096", "ThumbnailRebuild/4096",
                        "RenderMapAtThumbnailScale/4096");
    reporter.PrintRatio("thumbnail rebuild / RenderMap at thumbnail scale, 8192", "ThumbnailRebuild/8192",
                        "RenderMapAtThumbnailScale/8192");
    // The larger map has four times the pixels, so a ratio near 4 means the time grows with the
    // map's area, and one near 1 that it hardly depends on it.
    reporter.PrintRatio("thumbnail rebuild 8192 / 4096", "ThumbnailRebuild/8192", "ThumbnailRebuild/4096");

    CMiniMapWnd::SetClock(nullptr);
    (void)token;
    wxEntryCleanup();
    benchmark::Shutdown();
    return 0;
}
