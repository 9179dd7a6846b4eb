// Feature stamping on a 4,096 x 4,096 map holding 1,000 items in a shown window: a tiling drag
// that stamps 2,000 features (press, moves, release with its one undo step), per stamp, against
// one undo step of the same map (snapshot taken and restored) in the same run.
#include "BenchMapScene.h"

#include <wx/filename.h>
#include <wx/image.h>
#include <wx/imagpng.h>

#include <cstdlib>

#include "items/annotation/FeatureItem.h"
#include "items/art/TileImageList.h"
#include "items/dungeon/StructureItem.h"
#include "view/ViewHost.h"

using namespace Gdiplus;

namespace {

constexpr int kMap = 4096;
constexpr int kItems = 1000;
constexpr int kStamps = 2000;
constexpr int kColumns = 50;
constexpr int kCell = 16;

struct Scene : CBenchMapScene {
    CTileImageList library;
    wxString folder;
};
Scene scene;

void Build()
{
    scene.folder = wxFileName::CreateTempFileName("vlt-bench-art");
    wxRemoveFile(scene.folder);
    const wxString images = scene.folder + "/Set/Marks";
    wxFileName::Mkdir(images, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
        wxImage::AddHandler(new wxPNGHandler);
    wxImage art(kCell, kCell);
    art.SetRGB(wxRect(0, 0, kCell, kCell), 90, 60, 30);
    art.SaveFile(images + "/mark.png", wxBITMAP_TYPE_PNG);
    scene.library.AddTileFolder(images);
    GetViewHost().featureImages = &scene.library;
    GetViewHost().tools.feature.ToolMode = FEATURE_TOOL_TILE;

    scene.Begin(kMap);
    // the items: small rectangular structures, each finished with its cached bitmap
    std::srand(7);
    for (int i = 0; i < kItems; ++i) {
        auto* structure = new CStructureItem();
        const float x = float(std::rand() % (kMap - 80)), y = float(std::rand() % (kMap - 80));
        const float w = 20.0f + float(std::rand() % 60), h = 20.0f + float(std::rand() % 60);
        for (PointF corner : {PointF(x, y), PointF(x + w, y), PointF(x + w, y + h), PointF(x, y + h)})
            structure->AddPoint(corner);
        structure->Create(nullptr, scene.doc->NewBitmapHolder(), false, 0.0);
        scene.base->lists[ITEM_STRUCTURE].push_back(structure);
    }
    scene.Show();
    scene.doc->m_defaultFeature.m_scale = 1.0;
    scene.view->SetTool(TOOL_FEATURE, TOOL_TYPE_CREATE, false, false, false);
}

// One stamping of kStamps features, then the stamped features taken out again (not timed).
void TilingDrag(benchmark::State& state)
{
    CFeatureToolSettings* settings = &GetViewHost().tools.feature;
    std::vector<CItem*>& features = scene.base->lists[ITEM_FEATURE];
    for (auto _ : state) {
        const float x0 = 200.0f, y0 = 200.0f;
        scene.view->ProcessFeatureToolLDown(PointF(x0, y0), scene.view->GetFeatureToolItem(), settings);
        for (int i = 1; i < kStamps; ++i)
            scene.view->AddFeatureTilingDrag(PointF(x0 + float(i % kColumns * kCell), y0 + float(i / kColumns * kCell)));
        scene.view->ProcessFeatureToolLUp(PointF(x0, y0), scene.view->GetFeatureToolItem(), settings);
        state.PauseTiming();
        if (features.size() != size_t(kStamps))
            state.SkipWithError("the drag did not stamp every feature");
        for (CItem* item : features)
            delete item;
        features.clear();
        wxTheApp->ProcessPendingEvents();
        state.ResumeTiming();
    }
}

void UndoSnapshot(benchmark::State& state)
{
    for (auto _ : state) {
        scene.doc->DocVarsUpdate(UNDO_TARGET_REGION, UNDO_ACTION_MOVE, RectF(0, 0, 10, 10), {});
        scene.doc->DocVarsUndo();
        benchmark::ClobberMemory();
    }
}

} // namespace

int main(int argc, char** argv)
{
    return RunWithToolkit(
        argc, argv,
        [] {
            Build();
            for (auto* bench : {benchmark::RegisterBenchmark("TilingDrag", TilingDrag),
                                benchmark::RegisterBenchmark("UndoSnapshot", UndoSnapshot)})
                bench->UseRealTime()->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
            return true;
        },
        [](CRatioReporter& reporter) {
            const double drag = reporter.RealTime("TilingDrag"), snapshot = reporter.RealTime("UndoSnapshot");
            if (drag > 0 && snapshot > 0)
                std::printf("one stamp of a 2,000-feature tiling drag / one undo step of the map: %.4f\n",
                            drag / kStamps / snapshot);
            reporter.PrintRatio("whole 2,000-feature drag / one undo step", "TilingDrag", "UndoSnapshot");
            scene.End();
            wxFileName::Rmdir(scene.folder, wxPATH_RMDIR_RECURSIVE);
        });
}
