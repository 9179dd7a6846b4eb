#include "windows/PaneCaption.h"

#include <wx/aui/framemanager.h>
#include <wx/window.h>

bool ShowPaneCaption(wxAuiManager& manager, wxAuiPaneInfo& pane)
{
    wxWindow* managed = manager.GetManagedWindow();
    wxWindow* window = pane.window;
    wxAuiDockArt* art = manager.GetArtProvider();
    const bool laidOut = managed != nullptr && window != nullptr && art != nullptr && window->IsShown() &&
                         window->GetParent() == managed && window->GetSize().x > 0;
    if (!pane.IsOk() || !pane.IsDocked() || !pane.IsShown() || !pane.HasCaption() || pane.frame != nullptr ||
        !laidOut) {
        manager.Update();
        return false;
    }
    // The strip lies above the pane's window inside its border; a few pixels more on each side
    // cost nothing.
    const int caption = art->GetMetric(wxAUI_DOCKART_CAPTION_SIZE);
    const int border = art->GetMetric(wxAUI_DOCKART_PANE_BORDER_SIZE) + 2;
    const wxRect at = window->GetRect();
    const wxRect strip(at.x - border, at.y - caption - border, at.width + 2 * border, caption + border);
    // A top-level window's own refresh takes no rectangle on every toolkit (it invalidates the
    // whole frame and every window in it); the plain window's refresh of the client area does.
    managed->wxWindow::Refresh(false, &strip);
    return true;
}
