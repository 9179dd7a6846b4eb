/*
 * Works out the least size at which a GTK scrolled window has room for both scroll bars, and hides
 * the bars while the window is smaller. The last decision is kept in the caller's flag.
 */
#include "controls/ScrollBarsLeastSize.h"

#include <gtk/gtk.h>
#include <wx/scrolwin.h>
#include <wx/window.h>

wxSize ScrollBarsLeastSize(const wxWindow* window)
{
    GtkWidget* widget = window != nullptr ? window->GetHandle() : nullptr;
    if (widget == nullptr || !GTK_IS_SCROLLED_WINDOW(widget))
        return wxSize(0, 0);
    // each bar's least length along it and its thickness across it
    int natural = 0;
    int hAlong = 0, hAcross = 0, vAlong = 0, vAcross = 0;
    if (GtkWidget* bar = gtk_scrolled_window_get_hscrollbar(GTK_SCROLLED_WINDOW(widget))) {
        gtk_widget_get_preferred_width(bar, &hAlong, &natural);
        gtk_widget_get_preferred_height(bar, &hAcross, &natural);
    }
    if (GtkWidget* bar = gtk_scrolled_window_get_vscrollbar(GTK_SCROLLED_WINDOW(widget))) {
        gtk_widget_get_preferred_height(bar, &vAlong, &natural);
        gtk_widget_get_preferred_width(bar, &vAcross, &natural);
    }
    // The bars meet at a corner, so each side needs one bar's length plus the other's thickness:
    // 40 long and 14 thick both ways gives 54 x 54.
    return wxSize(hAlong + vAcross, vAlong + hAcross);
}

void FitScrollBarsToSize(wxWindow* window, wxScrollHelperBase* scrolling, int width, int height, bool& fit)
{
    if (window == nullptr || scrolling == nullptr)
        return;
    const wxSize least = ScrollBarsLeastSize(window);
    // A negative width or height counts as unknown and never hides the bars.
    const bool room = (width < 0 || width >= least.x) && (height < 0 || height >= least.y);
    // The bars are touched only when the answer changes, so fit must start out matching how they
    // are shown.
    if (room == fit)
        return;
    fit = room;
    const wxScrollbarVisibility shown = room ? wxSHOW_SB_DEFAULT : wxSHOW_SB_NEVER;
    scrolling->ShowScrollbars(shown, shown);
}

void UseScrollBarsBesideContents(wxWindow* window)
{
    GtkWidget* widget = window != nullptr ? window->GetHandle() : nullptr;
    if (widget != nullptr && GTK_IS_SCROLLED_WINDOW(widget))
        gtk_scrolled_window_set_overlay_scrolling(GTK_SCROLLED_WINDOW(widget), FALSE);
}
