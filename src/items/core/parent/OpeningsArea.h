#pragma once
// The area of the doors, windows and towers that a wall, room, corridor or city wall refits when it
// takes a record: they draw past the parent's own bounds, so a record's redraw area takes in what
// they covered before and cover after.
#include <vector>

#include "items/core/DirtyRect.h"
#include "items/core/parent/ParentItem.h"

inline Gdiplus::RectF OpeningsBounds(CItem* item)
{
    Gdiplus::RectF area(0, 0, 0, 0);
    auto* parent = item != nullptr && item->GetChildrenCount() != 0 ? dynamic_cast<CParentItem*>(item) : nullptr;
    if (parent == nullptr)
        return area;
    for (ItemType kind : {ITEM_DOOR_WINDOW, ITEM_WALL_TOWER})
        if (std::vector<CItem*>* list = parent->GetItemArrayForItem(kind))
            for (CItem* opening : *list)
                area = UniteDirty(area, opening->GetBounds(false));
    return area;
}
