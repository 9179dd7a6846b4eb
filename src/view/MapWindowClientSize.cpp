// The map window's client area. Overlay scrollbars are drawn over the map and come and go: the
// toolkit shows one as the pointer moves over the window and hides it while another window is
// modal (a dialog over the map), and the client size it reports shrinks and grows with it,
// without a size event. The map, centred and scrolled in that area, then moved by half the
// scrollbar's width, and the parts repainted behind a dialog no longer met the rest. Under overlay
// scrollbars the client area is the whole window; scrollbars that take room of their own are
// left out of it as the toolkit reports them.
#include "view/MapWindow.h"

#include <algorithm>

#ifdef __WXGTK__
#include <gtk/gtk.h>
#endif

void CMapWindow::DoGetClientSize(int* width, int* height) const
{
    wxScrolledWindow::DoGetClientSize(width, height);
#ifdef __WXGTK__
    GtkWidget* widget = GetHandle();
    if (widget == nullptr || !GTK_IS_SCROLLED_WINDOW(widget) ||
        !gtk_scrolled_window_get_overlay_scrolling(GTK_SCROLLED_WINDOW(widget)))
        return;
    int w = 0, h = 0;
    DoGetSize(&w, &h);
    const wxSize border = GetWindowBorderSize();
    if (width != nullptr)
        *width = std::max(0, w - border.x);
    if (height != nullptr)
        *height = std::max(0, h - border.y);
#endif
}
