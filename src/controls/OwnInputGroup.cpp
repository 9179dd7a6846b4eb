/*
 * Gives a top-level window a GTK window group of its own; without a native widget the call does
 * nothing.
 */
#include "controls/OwnInputGroup.h"

#include <gtk/gtk.h>
#include <wx/toplevel.h>

void KeepOwnInput(wxTopLevelWindow* window)
{
    GtkWidget* widget = window != nullptr ? window->GetHandle() : nullptr;
    if (widget == nullptr || !GTK_IS_WINDOW(widget))
        return;
    GtkWindowGroup* group = gtk_window_group_new();
    gtk_window_group_add_window(group, GTK_WINDOW(widget));
    g_object_unref(group);   // the window holds it
}
