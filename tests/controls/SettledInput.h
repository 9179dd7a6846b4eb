#pragma once
// Waiting for input to be handled instead of sleeping a fixed time, and one input simulator for
// the whole test process.
//
// SettleEvents() asks the X server for a reply on the toolkit's own connection, which puts every
// event the server has made for this program so far (the simulator's clicks and keys included,
// since the simulator waits for the server to take each of them) into the program's queue, and
// then lets the toolkit handle everything ready: X events, posted events, idle work. It ends after
// a round that found nothing to do, or after timeoutMs.
//
// TestInput() gives the simulator to drive the pointer and the keyboard with. A simulator made
// anew opens a display connection, pauses 50 ms and gives the keyboard focus to the active
// top-level window; the shared one is handed out after only that last step, so the keys still go
// where a new simulator would have sent them.
#include <glib.h>
#include <X11/Xlib.h>
#include <wx/app.h>
#include <wx/stopwatch.h>
#include <wx/toplevel.h>
#include <wx/uiaction.h>
#include <wx/utils.h>
#include <wx/window.h>

extern "C" {
struct _GdkWindow;
_GdkWindow* gtk_widget_get_window(GtkWidget* widget);
unsigned long gdk_x11_window_get_xid(_GdkWindow* window);
}

inline void SettleEvents(int timeoutMs = 2000)
{
    Display* const display = wxGetX11Display();
    wxStopWatch watch;
    for (int round = 0;; ++round) {
        if (display)
            XSync(display, False);
        const bool ready = g_main_context_pending(nullptr) || wxTheApp->HasPendingEvents();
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
    Display* const display = wxGetX11Display();
    if (active && active->IsTopLevel() && display) {
        if (_GdkWindow* window = gtk_widget_get_window(active->GetHandle())) {
            XSetInputFocus(display, gdk_x11_window_get_xid(window), RevertToPointerRoot, CurrentTime);
            // on the server before the simulator's own connection sends anything
            XSync(display, False);
        }
    }
    return *shared;
}
