// Start-up, each in a process of its own started from here:
//   - ProgramFrameShown: the shipped program (the veltrana binary beside this one, with a private
//     home and the source tree's resources) from its start to the X server's notice that its main
//     frame is mapped, against MinimalFrameShown: a minimal toolkit program (this executable)
//     timed the same way to its one frame mapped; both then killed;
//   - ProgramStart / MinimalProgramStart: to the first idle event and the process's end, the
//     program's start made here as the program makes it (the toolkit, GDI+, its main frame made,
//     created and shown, the start-up dialog answered at once as a user closes it) against the
//     minimal program; both children are this executable, told by their first argument what to be;
//   - MainFrameToIdle / MinimalFrameToIdle: both in this process, the toolkit already started.
#include "BenchProgram.h"
#include <benchmark/benchmark.h>
#include "RatioReporter.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>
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
std::string g_program;  // the shipped binary

// The window's title (WM_NAME), empty when it has none.
std::string TitleOf(xcb_connection_t* connection, xcb_window_t window)
{
    const xcb_get_property_cookie_t cookie =
        xcb_get_property(connection, 0, window, XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY, 0, 256);
    xcb_get_property_reply_t* reply = xcb_get_property_reply(connection, cookie, nullptr);
    std::string title;
    if (reply != nullptr) {
        title.assign(static_cast<const char*>(xcb_get_property_value(reply)),
                     std::size_t(xcb_get_property_value_length(reply)));
        std::free(reply);
    }
    return title;
}

int WidthOf(xcb_connection_t* connection, xcb_window_t window)
{
    xcb_get_geometry_reply_t* reply = xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr);
    const int width = reply != nullptr ? reply->width : 0;
    std::free(reply);
    return width;
}

// Starts the command with a fresh runtime folder (no instance of it is found running) and times it
// to the mapping of a top-level window of at least minWidth pixels whose title holds "Veltrana";
// the child is killed then. A negative time when it failed or took over 30 s.
double TimeToFrameShown(const std::vector<std::string>& command, int minWidth)
{
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (connection == nullptr || xcb_connection_has_error(connection) != 0)
        return -1;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_request_check(connection, xcb_change_window_attributes_checked(connection, root, XCB_CW_EVENT_MASK, &mask));
    char run[] = "/tmp/vlt-bench-run-XXXXXX";
    if (mkdtemp(run) == nullptr) {
        xcb_disconnect(connection);
        return -1;
    }
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        setenv("XDG_RUNTIME_DIR", run, 1);
        setenv("WX_VELTRANA_DATA_DIR", VLT_RESOURCES_DIR, 1);
        std::vector<char*> args;
        for (const std::string& a : command)
            args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execv(args[0], args.data());
        _exit(127);
    }
    double seconds = -1;
    const int fd = xcb_get_file_descriptor(connection);
    while (child > 0) {
        if (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() > 30)
            break;
        xcb_generic_event_t* event = xcb_poll_for_event(connection);
        if (event == nullptr) {
            if (xcb_connection_has_error(connection) != 0)
                break;
            fd_set set;
            FD_ZERO(&set);
            FD_SET(fd, &set);
            timeval wait{0, 20000};
            select(fd + 1, &set, nullptr, nullptr, &wait);
            int status = 0;
            if (waitpid(child, &status, WNOHANG) == child)
                break;  // it ended before it showed a frame
            continue;
        }
        const bool mapped = (event->response_type & 0x7F) == XCB_MAP_NOTIFY;
        const xcb_window_t window = mapped ? reinterpret_cast<xcb_map_notify_event_t*>(event)->window : 0;
        std::free(event);
        if (!mapped || WidthOf(connection, window) < minWidth)
            continue;
        const std::string title = TitleOf(connection, window);
        if (std::getenv("VLT_BENCH_VERBOSE") != nullptr)
            std::fprintf(stderr, "mapped %d \"%s\"\n", WidthOf(connection, window), title.c_str());
        if (title.find("Veltrana") == std::string::npos)
            continue;
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        break;
    }
    if (child > 0) {
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
    }
    xcb_disconnect(connection);
    wxFileName::Rmdir(run, wxPATH_RMDIR_RECURSIVE);
    return seconds;
}

void FrameShown(benchmark::State& state, const std::vector<std::string>& command)
{
    for (auto _ : state) {
        const double seconds = TimeToFrameShown(command, 400);
        if (seconds < 0) {
            state.SkipWithError("no frame was shown");
            break;
        }
        state.SetIterationTime(seconds);
    }
}

void ProgramFrameShown(benchmark::State& state)
{
    FrameShown(state, {g_program});
}

void MinimalFrameShown(benchmark::State& state)
{
    FrameShown(state, {g_self, "--minimal-shown-child"});
}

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
    CMainFrameWx* frame = MakeBenchFrame();
    // as the program's start without files to open: the start-up dialog follows the frame
    frame->SetShowStartup(true);
    UntilIdle(frame);
    wxFileName::Rmdir(home, wxPATH_RMDIR_RECURSIVE);
    std::fflush(stdout);
    _exit(0);
}

// The minimal program shown and left running until it is killed.
// A plain toolkit application started with one frame of the main frame's size shown; null when the
// toolkit does not start.
wxFrame* StartMinimal(int argc, char** argv)
{
    wxApp::SetInstance(new wxApp());
    if (!wxEntryStart(argc, argv))
        return nullptr;
    wxTheApp->CallOnInit();
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Veltrana", wxDefaultPosition, wxSize(1600, 1000));
    frame->Show();
    return frame;
}

int MinimalShownChild(int argc, char** argv)
{
    if (StartMinimal(argc, argv) == nullptr)
        return 1;
    wxTheApp->OnRun();
    _exit(0);
}

int MinimalChild(int argc, char** argv)
{
    wxFrame* frame = StartMinimal(argc, argv);
    if (frame == nullptr)
        return 1;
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
    if (argc > 1 && std::string(argv[1]) == "--minimal-shown-child")
        return MinimalShownChild(1, argv);
    g_self = argv[0];
    g_program = wxFileName(wxString::FromUTF8(g_self)).GetPath().utf8_string() + "/veltrana";
    benchmark::Initialize(&argc, argv);
    const std::string home = StartProgramForBench(argc, argv, "/tmp/vlt-bench-startup-XXXXXX");
    if (home.empty())
        return 1;
    CancelDialogs cancel;
    cancel.Register();
    for (auto* bench : {benchmark::RegisterBenchmark("MainFrameToIdle", MainFrameToIdle),
                        benchmark::RegisterBenchmark("MinimalFrameToIdle", MinimalFrameToIdle)})
        bench->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);
    for (auto* bench : {benchmark::RegisterBenchmark("ProgramFrameShown", ProgramFrameShown),
                        benchmark::RegisterBenchmark("MinimalFrameShown", MinimalFrameShown),
                        benchmark::RegisterBenchmark("ProgramStart", ProgramStart),
                        benchmark::RegisterBenchmark("MinimalProgramStart", MinimalProgramStart)})
        bench->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);
    CRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("the program to its main frame shown / a minimal program's frame (processes)",
                        "ProgramFrameShown", "MinimalFrameShown");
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
