// The frame's paints held back while a map opens. Making the map's tab, installing its menu bar
// and tool bars and showing its panes each lay the frame out, and the tool bars and panes paint
// at once on every size they are given (through the toolkit's synchronous update, which paints
// every invalid part of the frame, the map included): one open painted the frame and its map
// several times over. The frame's window keeps its invalid area instead while the open's events
// run, and paints it once when the program is next idle. Only painting waits: every layout, size
// event and window state is as without the hold.
// The windows catch up with an open in their own idle work (the tool bars their buttons' states,
// the layers tree its rows' places), which runs after the frame's idle handler: painted at the
// first idle, each of them was painted again right after. The paints wait one idle more.
#include "frame/MainFrameWx.h"

#ifdef __WXGTK__
#include <gtk/gtk.h>
#endif

namespace {

#ifdef __WXGTK__
GdkWindow* FrameDrawingWindow(wxWindow* frame)
{
    GtkWidget* widget = frame->GetHandle();
    return widget != nullptr && gtk_widget_get_realized(widget) ? gtk_widget_get_window(widget) : nullptr;
}
#endif

} // namespace

void CMainFrameWx::HoldPaintsUntilIdle()
{
    if (m_bPaintsHeld || !m_bHoldPaintsOnOpen || IsBeingDeleted() || !IsShown())
        return;
#ifdef __WXGTK__
    if (GdkWindow* window = FrameDrawingWindow(this)) {
        gdk_window_freeze_updates(window);
        m_bPaintsHeld = true;
        m_bHeldPaintsCaughtUp = false;
    }
#endif
}

void CMainFrameWx::ReleaseHeldPaints(wxIdleEvent& event)
{
    if (!m_bPaintsHeld)
        return;
    if (!m_bHeldPaintsCaughtUp && !IsBeingDeleted()) {
        m_bHeldPaintsCaughtUp = true;
        event.RequestMore();
        return;
    }
    m_bPaintsHeld = false;
#ifdef __WXGTK__
    if (GdkWindow* window = FrameDrawingWindow(this))
        gdk_window_thaw_updates(window);
#endif
    // painted now, as the open's layouts would have painted it
    if (!IsBeingDeleted())
        Update();
}
