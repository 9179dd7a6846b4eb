#pragma once
// Rows of the layers tree found by their labels, as a user reads them.
#include <string>
#include <vector>
#include "controls/CustomTreeCtrl.h"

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

} // namespace layersrows
