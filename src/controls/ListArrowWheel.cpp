/*
 * Catches GTK's scroll signal on a combo box and turns it into a toolkit wheel event for a
 * callback. The callback lives on the heap, owned by the signal connection, which passes it to
 * OnScroll with each signal and to FreeSend when the connection goes away.
 */
#include "controls/ListArrowWheel.h"

#include <cmath>
#include <gtk/gtk.h>
#include <wx/combobox.h>
#include <wx/event.h>

namespace {

using Send = std::function<void(const wxMouseEvent&)>;

gboolean OnScroll(GtkWidget*, GdkEventScroll* scroll, gpointer data)
{
    wxMouseEvent wheel(wxEVT_MOUSEWHEEL);
    wheel.m_wheelDelta = 120;
    wheel.m_linesPerAction = 3;
    wheel.m_wheelAxis = wxMOUSE_WHEEL_VERTICAL;
    switch (scroll->direction) {
    case GDK_SCROLL_UP: wheel.m_wheelRotation = 120; break;
    case GDK_SCROLL_DOWN: wheel.m_wheelRotation = -120; break;
    case GDK_SCROLL_LEFT:
        wheel.m_wheelAxis = wxMOUSE_WHEEL_HORIZONTAL;
        wheel.m_wheelRotation = -120;
        break;
    case GDK_SCROLL_RIGHT:
        wheel.m_wheelAxis = wxMOUSE_WHEEL_HORIZONTAL;
        wheel.m_wheelRotation = 120;
        break;
    default: {
        // a fine wheel: parts of a notch, down and right positive
        gdouble dx = 0, dy = 0;
        gdk_event_get_scroll_deltas(reinterpret_cast<GdkEvent*>(scroll), &dx, &dy);
        // The larger movement picks the axis; a tie stays vertical.
        if (std::fabs(dx) > std::fabs(dy)) {
            wheel.m_wheelAxis = wxMOUSE_WHEEL_HORIZONTAL;
            wheel.m_wheelRotation = int(std::lround(dx * 120));
        } else {
            // GDK counts down as positive, the wheel event counts up, hence the sign: dy = 0.25
            // gives -30.
            wheel.m_wheelRotation = int(std::lround(-dy * 120));
        }
        break;
    }
    }
    // Deltas that round to 0, such as 0.004 (0.48), send nothing but still count as handled.
    if (wheel.m_wheelRotation != 0)
        (*static_cast<Send*>(data))(wheel);
    // handled: the list's own step through its entries does not run
    return TRUE;
}

void FreeSend(gpointer data, GClosure*)
{
    delete static_cast<Send*>(data);
}

} // namespace

void SendListArrowWheel(wxComboBox* list, std::function<void(const wxMouseEvent&)> send)
{
    GtkWidget* widget = list != nullptr ? list->GetHandle() : nullptr;
    if (widget == nullptr || !send)
        return;
    // A second call for the same list does not replace the callback: the first handler's TRUE ends
    // the signal before a later one runs.
    g_signal_connect_data(widget, "scroll-event", G_CALLBACK(OnScroll), new Send(std::move(send)), FreeSend,
                          GConnectFlags(0));
}
