// Start-up to the first idle event, each in a process of its own started from here and timed to
// its end: the program (the toolkit, GDI+ and the program's own start, then its main frame made,
// created and shown as the program makes it, the start-up dialog answered at once as a user
// closes it) against a minimal toolkit program that shows one frame, in the same run. Both
// children are this executable, told by their first argument what to be. Also both in this
// process, the toolkit already started.
#include "BenchProgram.h"
#include <benchmark/benchmark.h>
#include "RatioReporter.h"

#include <chrono>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <wx/app.h>
#include <wx/init.h>
#include <wx/frame.h>
#include <wx/modalhook.h>

#include "app/WxMyApp.h"
#include "frame/MainFrameWx.h"

namespace {

class CancelDialogs : public wxModalDialogHook
{
protected:
    int Enter(wxDialog*) override { return wxID_CANCEL; }
    void Exit(wxDialog*) override {}
};

// Runs the toolkit's loop until the window has had an idle event.
void UntilIdle(wxWindow* window)
{
    bool idle = false;
    auto onIdle = [&idle](wxIdleEvent& event) {
        idle = true;
        event.Skip();
    };
    window->Bind(wxEVT_IDLE, onIdle);
    while (!idle) {
        while (wxTheApp->Pending())
            wxTheApp->Dispatch();
        wxTheApp->ProcessPendingEvents();
        wxTheApp->ProcessIdle();
    }
    window->Unbind(wxEVT_IDLE, onIdle);
}

// What the closes leave queued, run out of the timing.
void Settle()
{
    for (int i = 0; i < 3; ++i) {
        wxTheApp->ProcessPendingEvents();
        wxTheApp->Yield(true);
        wxTheApp->ProcessIdle();
    }
}

void MainFrameToIdle(benchmark::State& state)
{
    for (auto _ : state) {
        auto* frame = MakeBenchFrame();
        UntilIdle(frame);
        state.PauseTiming();
        GetVltApp()->SetMainFrameForTesting(nullptr);
        wxTheApp->SetTopWindow(nullptr);
        frame->Destroy();
        Settle();
        state.ResumeTiming();
    }
}

void MinimalFrameToIdle(benchmark::State& state)
{
    for (auto _ : state) {
        auto* frame = new wxFrame(nullptr, wxID_ANY, "Veltrana", wxDefaultPosition, wxSize(1600, 1000));
        frame->Show();
        UntilIdle(frame);
        state.PauseTiming();
        frame->Destroy();
        Settle();
        state.ResumeTiming();
    }
}

std::string g_self;

// Runs this executable as the child of that kind to its end; its time from the start.
void Child(benchmark::State& state, const char* kind)
{
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const pid_t child = fork();
        if (child == 0) {
            execl(g_self.c_str(), g_self.c_str(), kind, static_cast<char*>(nullptr));
            _exit(127);
        }
        int status = 0;
        if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the child failed");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}

void ProgramStart(benchmark::State& state)
{
    Child(state, "--program-child");
}

void MinimalProgramStart(benchmark::State& state)
{
    Child(state, "--minimal-child");
}

// The children: up to the first idle event, then out without the clean-up.
int ProgramChild(int argc, char** argv)
{
    const std::string home = StartProgramForBench(argc, argv, "/tmp/vlt-bench-startup-child-XXXXXX");
    if (home.empty())
        return 1;
    CancelDialogs cancel;
    cancel.Register();
    UntilIdle(MakeBenchFrame());
    wxFileName::Rmdir(home, wxPATH_RMDIR_RECURSIVE);
    std::fflush(stdout);
    _exit(0);
}

int MinimalChild(int argc, char** argv)
{
    wxApp::SetInstance(new wxApp());
    if (!wxEntryStart(argc, argv))
        return 1;
    wxTheApp->CallOnInit();
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Veltrana", wxDefaultPosition, wxSize(1600, 1000));
    frame->Show();
    UntilIdle(frame);
    _exit(0);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && std::string(argv[1]) == "--program-child")
        return ProgramChild(1, argv);
    if (argc > 1 && std::string(argv[1]) == "--minimal-child")
        return MinimalChild(1, argv);
    g_self = argv[0];
    benchmark::Initialize(&argc, argv);
    const std::string home = StartProgramForBench(argc, argv, "/tmp/vlt-bench-startup-XXXXXX");
    if (home.empty())
        return 1;
    CancelDialogs cancel;
    cancel.Register();
    for (auto* bench : {benchmark::RegisterBenchmark("MainFrameToIdle", MainFrameToIdle),
                        benchmark::RegisterBenchmark("MinimalFrameToIdle", MinimalFrameToIdle)})
        bench->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);
    for (auto* bench : {benchmark::RegisterBenchmark("ProgramStart", ProgramStart),
                        benchmark::RegisterBenchmark("MinimalProgramStart", MinimalProgramStart)})
        bench->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);
    CRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("start-up to the first idle / a minimal program's (processes)", "ProgramStart",
                        "MinimalProgramStart");
    reporter.PrintRatio("main frame to its first idle / a plain frame's (this process)", "MainFrameToIdle",
                        "MinimalFrameToIdle");
    std::fflush(stdout);
    cancel.Unregister();
    EndProgramForBench(home);
    benchmark::Shutdown();
    return 0;
}
