// Stand-ins for parent operations that the selection and deletion of children provide; the
// outline following, merging and bulk operations call them by these names.
#include <algorithm>

#include "items/ParentItem.h"

using namespace Gdiplus;

void CParentItem::AddItemToSelection(CItem* child, PointF point, CAppData data, bool keep)
{
    // TODO: built with selecting children (the landmass time stamps and the re-selection of a
    // listed child included). The stand-in lists the child once and selects it.
    if (child == nullptr)
        return;
    const bool listed = std::find(selectedChildren.begin(), selectedChildren.end(), child) != selectedChildren.end();
    if (!listed)
        selectedChildren.push_back(child);
    child->SetSelected(true, point, data);
    if (!child->IsSelected() && !child->IsChildSelected() && !keep)
        selectedChildren.remove(child);
}

void CParentItem::DeleteChild(CItem* child)
{
    // TODO: built with deleting children (the layers-tree entry posted to the main frame). The
    // stand-in unlists, deletes and removes the child.
    if (child == nullptr)
        return;
    std::vector<CItem*>* list = GetItemArrayForItem(child->GetItemType());
    if (list == nullptr)
        return;
    auto it = std::find(list->begin(), list->end(), child);
    if (it == list->end())
        return;
    selectedChildren.remove(child);
    delete child;
    list->erase(it);
}
