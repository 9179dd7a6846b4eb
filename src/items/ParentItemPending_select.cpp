// TODO: stand-ins for parent operations that the point editing and the grouping of children
// provide; each is replaced by the full operation when those are merged, and this file goes
// with them.
#include "items/ParentItem.h"

// TODO: replaced by the point editing's selection query.
bool CParentItem::IsChildSelected()
{
    return !selectedChildren.empty();
}

// TODO: replaced by the grouping of children.
void CParentItem::SelectGroupedChildren(int group)
{
    std::vector<CItem*> children;
    GetAllChildrenVector(&children);
    for (CItem* child : children) {
        if (child == nullptr)
            continue;
        if (child->groupNumber == group)
            AddItemToSelection(child, Gdiplus::PointF(0.0f, 0.0f), appData, false);
        else if (child->GetChildrenCount() > 0)
            child->SelectGroupedChildren(group);
    }
}
