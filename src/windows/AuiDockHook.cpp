/*
 * Turns a pane window's change of parent into at most one listener call, telling floating from
 * docking by the new parent's class and by whether the pane record still holds a frame. Moves that
 * fit neither pattern return without a call.
 */
#include "windows/AuiDockHook.h"

#include <wx/aui/aui.h>
#include <wx/aui/floatpane.h>

void NotifyAuiDockState(wxWindow* window, IAuiDockStateListener* listener, wxWindowBase* newParent)
{
    if (window == nullptr || listener == nullptr || newParent == nullptr)
        return;
    auto* parent = static_cast<wxWindow*>(newParent);
    if (auto* floating = wxDynamicCast(parent, wxAuiFloatingFrame)) {
        wxAuiManager* owner = floating->GetOwnerManager();
        if (owner == nullptr)
            return;
        wxAuiPaneInfo& pane = owner->GetPane(window);
        if (!pane.IsOk() || !pane.IsFloating() || pane.frame != nullptr)
            return;
        pane.frame = floating;
        listener->AUIDockStateChange(true, &pane.best_size, &pane.min_size);
        // The record may have been replaced while the listener ran; look it up again.
        wxAuiPaneInfo& after = owner->GetPane(window);
        // Cleared only while it still holds the frame lent above, so another frame stored there
        // during the listener's run is kept.
        if (after.IsOk() && after.frame == floating)
            after.frame = nullptr;
        return;
    }
    wxAuiManager* manager = wxAuiManager::GetManager(parent);
    if (manager == nullptr || manager->GetManagedWindow() != parent)
        return;
    wxAuiPaneInfo& pane = manager->GetPane(window);
    if (!pane.IsOk() || pane.IsFloating() || pane.frame == nullptr)
        return;
    listener->AUIDockStateChange(false, &pane.best_size, &pane.min_size);
}
