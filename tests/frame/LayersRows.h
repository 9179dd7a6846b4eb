#pragma once
// Rows of the layers tree found by their labels, as a user reads them.
#include <string>
#include <vector>
#include <wx/uiaction.h>
#include "ScreenStaleSupport.h"
#include "controls/CustomTreeCtrl.h"
#include "windows/LayersWnd.h"

namespace layersrows {

// The row reached by labels from the tree's root, e.g. {"Canvas", "Walls", "Wall 1"}; unset when
// a label is not found.
inline wxTreeItemId Row(CCustomTreeCtrl* tree, const std::vector<std::string>& labels)
{
    wxTreeItemId node = tree->GetRootItem();
    for (const std::string& label : labels) {
        wxTreeItemId found;
        wxTreeItemIdValue cookie;
        for (wxTreeItemId c = tree->GetFirstChild(node, cookie); c.IsOk(); c = tree->GetNextSibling(c))
            if (tree->GetItemText(c).ToStdString() == label)
                found = c;
        if (!found.IsOk())
            return found;
        node = found;
    }
    return node;
}

// A map frame whose layers tree is clicked as a user clicks it.
class Fixture : public stale::Fixture
{
protected:
    CCustomTreeCtrl* Tree() { return frame->m_layersWnd->GetTreeCtrl(); }
    // A click at the screen point (a row's label), with Ctrl held when asked.
    void ClickTreeAt(const wxPoint& screen, bool control)
    {
        MovePointerUntilReceived(screen);
        wxUIActionSimulator sim;
        if (control)
            sim.KeyDown(WXK_CONTROL);
        LeftClickAndSettle();
        if (control)
            sim.KeyUp(WXK_CONTROL);
        PumpFor(100);
        Settle();
    }
};

} // namespace layersrows
