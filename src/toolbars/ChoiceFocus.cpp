#include "toolbars/ChoiceFocus.h"

#include <gtk/gtk.h>
#include <wx/choice.h>
#include <wx/event.h>
#include <wx/window.h>

namespace {

// The combo box's focus child is set as its inner button takes the focus (and unset as it leaves).
// The event is sent once the focus has moved: until then the window that had it is still named as
// the focus, and a parent that asks would take the focus for that window's.
void OnSetFocusChild(GtkContainer*, GtkWidget* child, gpointer data)
{
    if (child == nullptr)
        return;
    auto* choice = static_cast<wxWindow*>(data);
    choice->CallAfter([choice] {
        wxChildFocusEvent event(choice);
        choice->HandleWindowEvent(event);
    });
}

void Connect(wxChoice* choice)
{
    GtkWidget* widget = choice->GetHandle();
    if (widget == nullptr || !GTK_IS_CONTAINER(widget))
        return;
    const gulong handler = g_signal_connect(widget, "set-focus-child", G_CALLBACK(OnSetFocusChild), choice);
    // no signal reaches a choice being destroyed
    choice->Bind(wxEVT_DESTROY, [choice, widget, handler](wxWindowDestroyEvent& event) {
        event.Skip();
        if (event.GetEventObject() == choice && g_signal_handler_is_connected(widget, handler))
            g_signal_handler_disconnect(widget, handler);
    });
}

} // namespace

void ReportChoiceFocus(wxWindow* window)
{
    if (window == nullptr)
        return;
    if (auto* choice = wxDynamicCast(window, wxChoice))
        Connect(choice);
    for (wxWindow* child : window->GetChildren())
        ReportChoiceFocus(child);
}
