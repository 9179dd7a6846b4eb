// Building and closing the real main frame (its properties window, which makes each panel when
// first needed, the tool options with the bars they build at the start, the panes), and 370
// number fields (as many as the frame held when it built every panel and bar) built and
// destroyed, each against as many of the toolkit's plain combo controls (with a popup made when
// first shown) built and destroyed the same way, in the same run. Every window test builds the
// frame once, and so does the program's start.
#include "BenchProgram.h"
#include <benchmark/benchmark.h>
#include "RatioReporter.h"

#include <sys/stat.h>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <wx/app.h>
#include <wx/combo.h>
#include <wx/config.h>
#include <wx/docview.h>
#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/modalhook.h>
#include <wx/panel.h>
#include <wx/sizer.h>

#include "app/AppMessages.h"
#include "app/WxMyApp.h"
#include "archive/GlobalFunctions.h"
#include "controls/ComboSlider.h"
#include "frame/MainFrameWx.h"
#include "gdiplus/Gdiplus.h"
#include "gdiplus/GdiplusAdditions.h"

namespace {

constexpr int kFields = 370;

// Lets queued work and the deletions of destroyed windows run.
void Settle()
{
    for (int i = 0; i < 3; ++i) {
        wxTheApp->ProcessPendingEvents();
        wxTheApp->Yield(true);
        wxTheApp->ProcessIdle();
    }
}

int CountWindows(wxWindow* window)
{
    int n = 1;
    for (wxWindow* child : window->GetChildren())
        n += CountWindows(child);
    return n;
}

int g_frameWindows = 0;

// The start-up dialog the frame asks for once shown is answered at once, as a user closes it.
class CancelDialogs : public wxModalDialogHook
{
protected:
    int Enter(wxDialog*) override { return wxID_CANCEL; }
    void Exit(wxDialog*) override {}
};

void MainFrame(benchmark::State& state)
{
    for (auto _ : state) {
        auto* frame = MakeBenchFrame();
        Settle();
        g_frameWindows = CountWindows(frame);
        GetVltApp()->SetMainFrameForTesting(nullptr);
        wxTheApp->SetTopWindow(nullptr);
        frame->Destroy();
        Settle();
    }
}

// A shown frame with a hidden panel (as the properties window keeps the panels it does not show)
// holding count windows made by make, laid out, then closed.
template <class Make>
void PlainFrame(benchmark::State& state, Make make)
{
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        auto* frame = new wxFrame(nullptr, wxID_ANY, "plain", wxDefaultPosition, wxSize(1600, 1000));
        auto* panel = new wxPanel(frame);
        panel->Hide();
        auto* sizer = new wxGridSizer(40);
        for (int i = 0; i < count; ++i)
            sizer->Add(make(panel, i));
        panel->SetSizer(sizer);
        panel->Layout();
        frame->Show();
        Settle();
        frame->Destroy();
        Settle();
    }
}

void NumberFields(benchmark::State& state)
{
    PlainFrame(state, [](wxWindow* parent, int) {
        auto* field = new wxComboSlider(parent, wxID_ANY, "0", wxDefaultPosition, wxSize(80, -1));
        field->SetRange(0, 100);
        field->ChangeValue("50 %");
        return field;
    });
}

// The least popup the toolkit's combo control takes: made only when first shown.
class LazyPopup : public wxComboPopup
{
public:
    bool LazyCreate() override { return true; }
    bool Create(wxWindow* parent) override
    {
        m_window = new wxPanel(parent);
        return true;
    }
    wxWindow* GetControl() override { return m_window; }
    wxString GetStringValue() const override { return wxString(); }

private:
    wxWindow* m_window = nullptr;
};

void PlainCombos(benchmark::State& state)
{
    PlainFrame(state, [](wxWindow* parent, int) {
        auto* combo = new wxComboCtrl(parent, wxID_ANY, "0", wxDefaultPosition, wxSize(80, -1));
        combo->SetPopupControl(new LazyPopup);
        combo->ChangeValue("50 %");
        return combo;
    });
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    const std::string homeFolder = StartProgramForBench(argc, argv, "/tmp/vlt-bench-frame-XXXXXX");
    if (homeFolder.empty())
        return 1;

    CancelDialogs cancel;
    cancel.Register();
    benchmark::RegisterBenchmark("MainFrame", MainFrame)
        ->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);
    for (auto* bench : {benchmark::RegisterBenchmark("NumberFields", NumberFields),
                        benchmark::RegisterBenchmark("PlainCombos", PlainCombos)})
        bench->Arg(kFields)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)
            ->ReportAggregatesOnly(true);

    CRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("main frame: %d windows\n", g_frameWindows);
    reporter.PrintRatio("main frame built and closed / 370 plain combo controls", "MainFrame",
                        "PlainCombos/" + std::to_string(kFields));
    reporter.PrintRatio("number fields / plain combo controls (370 each)", "NumberFields/" + std::to_string(kFields),
                        "PlainCombos/" + std::to_string(kFields));
    std::fflush(stdout);
    cancel.Unregister();
    EndProgramForBench(homeFolder);
    benchmark::Shutdown();
    return 0;
}
