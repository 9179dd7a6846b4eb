#pragma once
// Waiting for input to be handled instead of sleeping a fixed time, and one input simulator for
// the whole test process.
//
// SettleEvents() asks the X server for a reply on the toolkit's own connection, which puts every
// event the server has made for this program so far (the simulator's clicks and keys included,
// since the simulator waits for the server to take each of them) into the program's queue, and
// then lets the toolkit handle everything ready: X events, posted events, idle work. The toolkit
// lays out and paints a changed window on its next frame, a timer at most a frame away, so a
// timer that falls due within a frame is waited for too (a few times at most, so that an
// animation running frame after frame does not hold the wait). It ends after a round that found
// nothing to do, or after timeoutMs.
//
// The toolkit's animations (a button fading into its hover look, for one) ask for a frame after
// frame for a while; no test looks at a window half-way through one, so the test executables that
// wait this way switch them off (the end state shows at once) through TurnOffAnimations.
//
// TestInput() gives the simulator to drive the pointer and the keyboard with. A simulator made
// anew opens a display connection, pauses 50 ms and gives the keyboard focus to the active
// top-level window; the shared one is handed out after only that last step, so the keys still go
// where a new simulator would have sent them.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/stopwatch.h>
#include <wx/toplevel.h>
#include <wx/uiaction.h>
#include <wx/utils.h>
#include <wx/window.h>

// The few toolkit and Xlib calls needed, declared as their libraries do, so that the tests that
// include this see none of those headers' macros.
extern "C" {
struct _GdkWindow;
struct _GMainContext;
_GdkWindow* gtk_widget_get_window(GtkWidget* widget);
unsigned long gdk_x11_window_get_xid(_GdkWindow* window);
struct _GPollFD;
_GMainContext* g_main_context_default();
int g_main_context_pending(_GMainContext* context);
int g_main_context_acquire(_GMainContext* context);
void g_main_context_release(_GMainContext* context);
int g_main_context_prepare(_GMainContext* context, int* priority);
int g_main_context_query(_GMainContext* context, int maxPriority, int* timeoutMs, _GPollFD* fds, int fdCount);
void* gtk_settings_get_default();
void g_object_set(void* object, const char* firstProperty, ...);
int XSync(_XDisplay* display, int discard);
int XSetInputFocus(_XDisplay* display, unsigned long focus, int revertTo, unsigned long time);
}

// Milliseconds until the toolkit's next timer falls due (-1: none).
inline int NextTimerMs()
{
    _GMainContext* const context = g_main_context_default();
    if (!g_main_context_acquire(context))
        return -1;
    int priority = 0;
    g_main_context_prepare(context, &priority);
    struct PollFd {
        int fd;
        unsigned short events;
        unsigned short revents;
    } fds[64];
    int timeout = -1;
    g_main_context_query(context, 0x7fffffff, &timeout, reinterpret_cast<_GPollFD*>(fds), 64);
    g_main_context_release(context);
    return timeout;
}

inline void SettleEvents(int timeoutMs = 2000)
{
    const int frameMs = 20;
    _XDisplay* const display = wxGetX11Display();
    wxStopWatch watch;
    int timerWaits = 0;
    for (int round = 0;; ++round) {
        if (display)
            XSync(display, 0);
        bool ready = g_main_context_pending(nullptr) || wxTheApp->HasPendingEvents();
        if (!ready && round > 0 && timerWaits < 4) {
            const int next = NextTimerMs();
            if (next >= 0 && next <= frameMs) {
                ++timerWaits;
                wxMilliSleep(next + 1);
                ready = true;
            }
        }
        if ((!ready && round > 0) || watch.Time() > timeoutMs)
            break;
        wxTheApp->Yield(true);
        wxTheApp->ProcessPendingEvents();
        wxTheApp->ProcessIdle();   // also deletes destroyed windows
    }
}

inline wxUIActionSimulator& TestInput()
{
    static wxUIActionSimulator* const shared = new wxUIActionSimulator();
    wxWindow* const active = wxGetActiveWindow();
    _XDisplay* const display = wxGetX11Display();
    if (active && active->IsTopLevel() && display) {
        if (_GdkWindow* window = gtk_widget_get_window(active->GetHandle())) {
            const int revertToPointerRoot = 1;
            const unsigned long currentTime = 0;
            XSetInputFocus(display, gdk_x11_window_get_xid(window), revertToPointerRoot, currentTime);
            // on the server before the simulator's own connection sends anything
            XSync(display, 0);
        }
    }
    return *shared;
}

// Registered before the tests run (the toolkit has started by then): no animations in the tests.
class TurnOffAnimations : public ::testing::Environment
{
public:
    void SetUp() override { g_object_set(gtk_settings_get_default(), "gtk-enable-animations", 0, nullptr); }
};
