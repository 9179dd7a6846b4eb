// One click of the feature tool on a 4,096 x 4,096 map whose base landmass holds 1,000 features,
// in a shown window: the press that jitters, stamps and inserts one feature (re-rendering the
// landmass's combined bitmap over the new feature only), against re-rendering that landmass's
// whole combined bitmap in the same run. The stamped feature is taken out again untimed.
#include "BenchMapScene.h"

#include <wx/filename.h>
#include <wx/image.h>
#include <wx/imagpng.h>

#include <cstdlib>

#include "items/annotation/FeatureItem.h"
#include "items/art/TileImageList.h"
#include "view/ViewHost.h"

using namespace Gdiplus;

namespace {

constexpr int kMap = 4096;
constexpr int kFeatures = 1000;
constexpr int kColumns = 40;
constexpr int kArt = 32;

struct Scene : CBenchMapScene {
    CTileImageList library;
    wxString folder;
};
Scene scene;

void Build()
{
    scene.folder = wxFileName::CreateTempFileName("vlt-bench-click");
    wxRemoveFile(scene.folder);
    const wxString images = scene.folder + "/Set/Trees";
    wxFileName::Mkdir(images, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
        wxImage::AddHandler(new wxPNGHandler);
    wxImage art(kArt, kArt);
    art.SetRGB(wxRect(0, 0, kArt, kArt), 40, 110, 50);
    art.SetRGB(wxRect(8, 8, 16, 16), 90, 60, 30);
    art.SaveFile(images + "/tree.png", wxBITMAP_TYPE_PNG);
    scene.library.AddTileFolder(images);
    GetViewHost().featureImages = &scene.library;
    CFeatureToolSettings& settings = GetViewHost().tools.feature;
    settings.ToolMode = FEATURE_TOOL_SINGLE;
    settings.JitterSize = 40;
    settings.JitterRotation = 100;

    scene.Begin(kMap);
    scene.Show();
    scene.doc->m_defaultFeature.m_scale = 1.0;
    scene.view->SetTool(TOOL_FEATURE, TOOL_TYPE_CREATE, false, false, false);
    // the 1,000 features stamped by the tool itself, on a grid 100 pixels apart
    std::srand(7);
    for (int i = 0; i < kFeatures; ++i) {
        const PointF at(60.0f + float(i % kColumns) * 100.0f, 60.0f + float(i / kColumns) * 100.0f);
        scene.view->ProcessFeatureToolLDown(at, scene.view->GetFeatureToolItem(), &settings);
        scene.view->ProcessFeatureToolLUp(at, scene.view->GetFeatureToolItem(), &settings);
        wxTheApp->ProcessPendingEvents();
    }
    scene.base->PreRenderCombined(false, wxString(), RectF(), false);
}

void ClickStamp(benchmark::State& state)
{
    CFeatureToolSettings* settings = &GetViewHost().tools.feature;
    std::vector<CItem*>& features = scene.base->lists[ITEM_FEATURE];
    int n = 0;
    for (auto _ : state) {
        // among the features, between and over them
        const PointF at(80.0f + float(n * 37 % 3900), 80.0f + float(n * 53 % 2400));
        ++n;
        scene.view->ProcessFeatureToolLDown(at, scene.view->GetFeatureToolItem(), settings);
        state.PauseTiming();
        if (features.size() != size_t(kFeatures + 1))
            state.SkipWithError("the click did not stamp one feature");
        delete features.back();
        features.pop_back();
        // the release ends the stroke (its undo step is not part of the click's stamp)
        scene.view->ProcessFeatureToolLUp(at, scene.view->GetFeatureToolItem(), settings);
        wxTheApp->ProcessPendingEvents();
        state.ResumeTiming();
    }
}

void WholeRerender(benchmark::State& state)
{
    for (auto _ : state) {
        scene.base->PreRenderCombined(false, wxString(), RectF(), false);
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
            if (scene.base->lists[ITEM_FEATURE].size() != size_t(kFeatures)) {
                std::fprintf(stderr, "the scene holds %zu features\n", scene.base->lists[ITEM_FEATURE].size());
                return false;
            }
            for (auto* bench : {benchmark::RegisterBenchmark("ClickStamp", ClickStamp),
                                benchmark::RegisterBenchmark("WholeRerender", WholeRerender)})
                bench->UseRealTime()->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
            return true;
        },
        [](CRatioReporter& reporter) {
            const double ratio = reporter.Ratio("ClickStamp", "WholeRerender");
            if (ratio > 0)
                std::printf("one click stamp on a 1,000-feature landmass / its whole combined bitmap re-rendered: "
                            "%.4f\n", ratio);
            scene.End();
            wxFileName::Rmdir(scene.folder, wxPATH_RMDIR_RECURSIVE);
        });
}
