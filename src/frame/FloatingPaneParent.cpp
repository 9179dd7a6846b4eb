// The floating panes (the tools palette) are transient windows of the main frame, which keeps
// them above it. A window manager that is shown a pane before the frame itself is mapped cannot
// link the two: a map opened from the command line shows the palette while the frame's first
// show still waits for its decoration sizes. The frame then covers the palette for good, and a
// click on the map raises the frame over it. Naming the parent again once the frame is mapped
// (and whenever the palette is brought back) lets the window manager link them.
#include "frame/MainFrameWx.h"

#include <algorithm>
#include <wx/aui/aui.h>
#include <wx/display.h>
#ifdef __WXGTK__
#include <gtk/gtk.h>
#endif

namespace {

#ifdef __WXGTK__
gboolean OnFrameMapped(GtkWidget*, GdkEvent*, gpointer data)
{
    auto* frame = static_cast<CMainFrameWx*>(data);
    frame->ReassertFloatingParents();
    // the frame's own size and place arrive after its mapping
    frame->CallAfter([frame] { frame->KeepFloatingPanesBelowMenus(20); });
    return FALSE;
}
#endif

} // namespace

void CMainFrameWx::WatchFrameMapping()
{
#ifdef __WXGTK__
    if (GtkWidget* widget = GetHandle())
        g_signal_connect(widget, "map-event", G_CALLBACK(OnFrameMapped), this);
#endif
}

void CMainFrameWx::ReassertFloatingParents()
{
#ifdef __WXGTK__
    GtkWidget* frame = GetHandle();
    if (frame == nullptr || IsBeingDeleted())
        return;
    wxAuiPaneInfoArray& panes = m_auiManager.GetAllPanes();
    for (size_t i = 0; i < panes.GetCount(); ++i) {
        wxWindow* floating = panes[i].frame;
        if (floating == nullptr || floating->GetHandle() == nullptr)
            continue;
        // set again even when unchanged: the window manager re-reads the property when it is
        // written
        gtk_window_set_transient_for(GTK_WINDOW(floating->GetHandle()), nullptr);
        gtk_window_set_transient_for(GTK_WINDOW(floating->GetHandle()), GTK_WINDOW(frame));
        // a pane shown before the frame was mapped lies under it: the link alone does not
        // bring it up
        if (floating->IsShown())
            floating->Raise();
    }
#endif
}

void ShareFrameShortcuts(wxWindow* floating, wxWindow* frame, std::vector<void*>& shared)
{
#ifdef __WXGTK__
    GtkWidget* to = floating != nullptr ? floating->GetHandle() : nullptr;
    GtkWidget* from = frame != nullptr ? wxGetTopLevelParent(frame)->GetHandle() : nullptr;
    if (to == nullptr || from == nullptr || !GTK_IS_WINDOW(to) || !GTK_IS_WINDOW(from) || to == from)
        return;
    std::vector<void*> current;
    for (GSList* group = gtk_accel_groups_from_object(G_OBJECT(from)); group != nullptr; group = group->next)
        current.push_back(group->data);
    for (void* group : shared)
        if (std::find(current.begin(), current.end(), group) == current.end())
            gtk_window_remove_accel_group(GTK_WINDOW(to), GTK_ACCEL_GROUP(group));
    for (void* group : current)
        if (std::find(shared.begin(), shared.end(), group) == shared.end())
            gtk_window_add_accel_group(GTK_WINDOW(to), GTK_ACCEL_GROUP(group));
    shared = std::move(current);
#else
    (void)floating;
    (void)frame;
    (void)shared;
#endif
}

void CMainFrameWx::KeepFloatingPanesBelowMenus(int tries)
{
    if (IsBeingDeleted())
        return;
    if (GetClientSize().y <= 0 && tries > 0) {
        CallAfter([this, tries] { KeepFloatingPanesBelowMenus(tries - 1); });
        return;
    }
    // placed by the window manager before the frame was there, a pane may cover the menus;
    // and its contents, laid out before its window had a size, fill it only when laid out again
    wxAuiPaneInfoArray& panes = m_auiManager.GetAllPanes();
    for (size_t i = 0; i < panes.GetCount(); ++i)
        if (panes[i].frame != nullptr && panes[i].frame->IsShown()) {
            KeepBelowMenuBar(panes[i].frame);
            panes[i].frame->SendSizeEvent();
        }
}

void CMainFrameWx::KeepBelowMenuBar(wxWindow* floating)
{
    const wxRect client(ClientToScreen(wxPoint(0, 0)), GetClientSize());
    const wxRect at = floating->GetScreenRect();
    if (client.IsEmpty() || (at.GetTop() >= client.GetTop() && client.Intersects(at)))
        return;
    wxPoint to = at.GetPosition();
    if (at.GetTop() < client.GetTop())
        to.y = client.GetTop() + 20;
    // off the frame (a stored layout's place beyond it): brought over it by the least move, so
    // that panes off the frame side by side do not come to lie one on another
    if (!client.Intersects(wxRect(to, at.GetSize()))) {
        to.x = std::max(client.GetLeft(), std::min(to.x, client.GetRight() + 1 - at.width));
        to.y = std::max(client.GetTop(), std::min(to.y, client.GetBottom() + 1 - at.height));
    }
    // no further down than the bottom of the screen's work area allows (a tall pane kept on the
    // screen may have to cover the menus)
    const int display = wxDisplay::GetFromWindow(floating);
    const wxRect area = wxDisplay(display == wxNOT_FOUND ? 0u : unsigned(display)).GetClientArea();
    if (!area.IsEmpty())
        to.y = std::max(area.y, std::min(to.y, area.GetBottom() + 1 - at.height));
    if (to != at.GetPosition())
        floating->Move(to);
}
