/*
 * Switches one GTK setting for the whole program; builds without GTK do nothing.
 */
#include "frame/LabelFocus.h"

#ifdef __WXGTK__
#include <gtk/gtk.h>
#endif

void KeepFocusedLabelsUnselected()
{
#ifdef __WXGTK__
    // Null until GTK has a display, so calling too early changes nothing.
    GtkSettings* settings = gtk_settings_get_default();
    if (settings != nullptr &&
        g_object_class_find_property(G_OBJECT_GET_CLASS(settings), "gtk-label-select-on-focus") != nullptr)
        g_object_set(settings, "gtk-label-select-on-focus", FALSE, nullptr);
#endif
}
