// The feature panel's catalogue over 5,000 pictures of 256 x 256 pixels in 5 art sets of 10
// categories: rebuilding it and making every category's thumbnails (each set's "All Categories"
// view), and rebuilding it alone (no picture decoded), against reading the same files with the
// toolkit, all in the same run.
#include <benchmark/benchmark.h>
#include "RatioReporter.h"

#include <wx/app.h>
#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "archive/GlobalFunctions.h"
#include "panels/annotation/FeaturePropPanel.h"

namespace fs = std::filesystem;

namespace {

// These counts drive both the folders that Prepare() writes and its closing check, so changing one
// needs no edit elsewhere.
constexpr int kSets = 5;
constexpr int kCategories = 10;
constexpr int kPictures = 100;  // per category
constexpr int kEdge = 256;

// Benchmark functions receive only their State, so the fixture lives in globals that Prepare()
// fills once before any benchmark runs.
fs::path g_root;
wxString g_features;
std::vector<wxString> g_files;
wxFrame* g_frame = nullptr;
CFeaturePropPanel* g_panel = nullptr;

// Needs the toolkit started and its image handlers registered, because SaveFile() writes PNG
// through a handler. On a false return the files written so far stay under g_root, and main()
// removes them.
bool Prepare()
{
    // mkdtemp() replaces the X characters in place, so this must be a writable array and not a
    // pointer to a literal.
    char folderTemplate[] = "/tmp/vlt-bench-features-XXXXXX";
    const char* folder = mkdtemp(folderTemplate);
    if (folder == nullptr)
        return false;
    g_root = folder;
    wxImage image(kEdge, kEdge);
    // Blue keeps the low byte of the product: at x = 3, y = 100, 300 & 255 gives 44.
    for (int y = 0; y < kEdge; ++y)
        for (int x = 0; x < kEdge; ++x)
            image.SetRGB(x, y, x, y, (x * y) & 255);
    for (int s = 0; s < kSets; ++s)
        for (int c = 0; c < kCategories; ++c) {
            const fs::path category = g_root / "Features" / ("Set " + std::to_string(s)) / ("Category " + std::to_string(c));
            fs::create_directories(category);
            for (int p = 0; p < kPictures; ++p) {
                const wxString path = wxString::FromUTF8((category / ("Picture " + std::to_string(p) + ".png")).string());
                if (!image.SaveFile(path, wxBITMAP_TYPE_PNG))
                    return false;
                g_files.push_back(path);
            }
        }
    SetDataPath(wxString::FromUTF8(g_root.string()) + "/");
    SetUserDataPath(wxString::FromUTF8(g_root.string()) + "/");
    g_features = GetVLTFolder(VLT_FOLDER_FEATURES);
    g_frame = new wxFrame(nullptr, wxID_ANY, "bench");
    g_panel = new CFeaturePropPanel();
    g_panel->Create(g_frame);
    // A panel that lists more or fewer sets than were written fails here, so no timing is taken
    // over a wrong catalogue.
    return g_panel->m_setChoice->GetCount() == unsigned(kSets);
}

// Every set's "All Categories" view: every category's thumbnails made and copied.
void ShowAllCategories()
{
    for (int s = 0; s < kSets; ++s) {
        // SetSelection() sends no event, so the category list and then the thumbnails are loaded
        // by explicit calls, in that order.
        g_panel->m_setChoice->SetSelection(s);
        g_panel->LoadCategoryCombo();
        // The view wanted is the last entry. The count is cast before the subtraction, so an empty
        // list gives -1, which is wxNOT_FOUND.
        g_panel->m_categoryChoice->SetSelection(int(g_panel->m_categoryChoice->GetCount()) - 1);
        g_panel->LoadFeatureListCtrl();
    }
}

void ProcessSetsWithThumbnails(benchmark::State& state)
{
    for (auto _ : state) {
        g_panel->ProcessSets(g_features, UI_SIZE_SMALL);
        ShowAllCategories();
        benchmark::DoNotOptimize(g_panel->m_featureListCtrl->GetItemCount());
    }
}

// Makes the same ProcessSets() call as the benchmark above, so the difference between their times
// is the cost of ShowAllCategories().
void ProcessSetsAlone(benchmark::State& state)
{
    for (auto _ : state) {
        g_panel->ProcessSets(g_features, UI_SIZE_SMALL);
        benchmark::DoNotOptimize(g_panel->m_setChoice->GetCount());
    }
}

void LoadEveryFile(benchmark::State& state)
{
    for (auto _ : state) {
        for (const wxString& file : g_files) {
            wxImage image;
            image.LoadFile(file, wxBITMAP_TYPE_PNG);
            benchmark::DoNotOptimize(image.GetWidth());
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    // Takes the benchmark flags out of argv before the toolkit parses what remains.
    benchmark::Initialize(&argc, argv);
    wxApp::SetInstance(new wxApp());
    if (!wxEntryStart(argc, argv)) {
        std::fprintf(stderr, "cannot start the toolkit (no display?)\n");
        return 1;
    }
    // No wxEntry() call runs here, so the application's initialisation is invoked by hand; the
    // event loop is never started.
    wxTheApp->CallOnInit();
    wxInitAllImageHandlers();
    int rc = 1;
    if (Prepare()) {
        // Wall time also counts waiting on files, which CPU time would miss. The names must match
        // the strings given to PrintRatio() below.
        for (auto* bench : {benchmark::RegisterBenchmark("ProcessSetsWithThumbnails", ProcessSetsWithThumbnails),
                            benchmark::RegisterBenchmark("ProcessSetsAlone", ProcessSetsAlone),
                            benchmark::RegisterBenchmark("LoadEveryFile", LoadEveryFile)})
            bench->UseRealTime()->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
        CRatioReporter reporter;
        benchmark::RunSpecifiedBenchmarks(&reporter);
        reporter.PrintRatio("catalogue and every thumbnail / toolkit reading the files", "ProcessSetsWithThumbnails",
                            "LoadEveryFile");
        reporter.PrintRatio("catalogue alone / toolkit reading the files", "ProcessSetsAlone", "LoadEveryFile");
        rc = 0;
    } else {
        std::fprintf(stderr, "cannot prepare the pictures\n");
    }
    if (g_frame != nullptr)
        g_frame->Destroy();
    // The error_code overload keeps a failed removal from throwing past the cleanup below. If no
    // folder was made, g_root is empty and nothing is removed.
    std::error_code ignored;
    fs::remove_all(g_root, ignored);
    wxEntryCleanup();
    benchmark::Shutdown();
    return rc;
}
