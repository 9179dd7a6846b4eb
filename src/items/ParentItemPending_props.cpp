// TODO: stand-ins for parent operations that are built with other topics (selecting children,
// deleting children); each is removed when its own build is merged.
#include "items/ParentItem.h"

#include "items/DirtyRect.h"

using namespace Gdiplus;

// TODO: built with selecting children (the landmass's selection time stamps are left out here).
void CParentItem::AddItemToSelection(CItem* child, PointF point, CAppData data, bool keep)
{
    if (child == nullptr)
        return;
    if (child->IsSelected() || child->IsChildSelected()) {
        child->SetSelected(true, point, data);
        if (!child->IsSelected() && !child->IsChildSelected())
            selectedChildren.remove(child);
        return;
    }
    selectedChildren.push_back(child);
    child->SetSelected(true, point, data);
    if (!child->IsSelected() && !child->IsChildSelected() && !keep)
        selectedChildren.pop_back();
}

// TODO: built with deleting children.
void CParentItem::AddLightSourceUpdate(RectF* area)
{
    std::vector<CItem*>* lights = GetItemArrayForItem(ITEM_LIGHT_SOURCE);
    if (area == nullptr || lights == nullptr)
        return;
    for (CItem* light : *lights) {
        if (!light->visible)
            continue;
        const RectF bounds = light->GetBounds(false);
        if (RectsIntersect(bounds, *area))
            *area = JoinRects(*area, bounds);
    }
}
