/*
 * Goes through GTK's top-level windows and sends cancel to the visible modal dialogs.
 */
#include "app/NativeDialogs.h"

#include <gtk/gtk.h>

void CancelNativeModalDialogs()
{
    GList* windows = gtk_window_list_toplevels();
    for (GList* at = windows; at != nullptr; at = at->next)
        if (GTK_IS_DIALOG(at->data) && gtk_widget_get_visible(GTK_WIDGET(at->data)) &&
            gtk_window_get_modal(GTK_WINDOW(at->data)))
            gtk_dialog_response(GTK_DIALOG(at->data), GTK_RESPONSE_CANCEL);
    // Only the list is the caller's to free, not the windows.
    g_list_free(windows);
}
