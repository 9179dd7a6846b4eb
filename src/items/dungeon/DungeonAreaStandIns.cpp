/*
 * Stores, draws and fills the child lists of a dungeon area with code common to its kinds. Storing
 * and drawing both walk the kinds accepted for the area's type, so that one sequence sets the
 * order in the archive and the stacking on screen. They use the unrestricted list lookup, while
 * adding a child uses the restricted one, which can refuse doors.
 */
#include "items/dungeon/DungeonAreaStandIns.h"

#include <cmath>
#include <memory>

#include "archive/GlobalFunctions.h"
#include "archive/XMLArchive.h"
#include "items/core/ItemRecord.h"
#include "items/dungeon/DungeonChildLists.h"
#include "items/landmass/ChildListStorage.h"
#include "items/landmass/KindStandInItem.h"
#include "items/landmass/NestedParentStandIn.h"

using namespace Gdiplus;

namespace dungeonarea {

void SerializeAreaStandIn(CItem& area, CDungeonChildLists& children, GraphicsPath** outline, CXMLArchive& ar,
                          int major, int minor, bool identity, const std::function<void(CItem*)>& drop)
{
    ar.StartObjectGroup(area.GetItemType());
    area.CItem::Serialize(ar, major, minor, identity);
    SerializeOwnedPath(ar, outline);
    SerializeOwnedPath(ar, &area.clickPath);
    for (ItemType kind : CNestedParentStandIn::AcceptedKinds(area.GetItemType())) {
        // After a failed read the remaining lists are left untouched, but the object group is
        // still closed below.
        if (!ar.IsStoring() && !ar.IsOk())
            break;
        if (std::vector<CItem*>* list = children.AnyList(kind))
            SerializeChildList(ar, *list, kind, major, minor, identity, area.textureImageList, drop);
    }
    ar.EndObjectGroup();
}

bool DrawChildrenStandIn(CItem& area, CDungeonChildLists& children, Graphics* graphics, double scale,
                         unsigned long long mask, bool selectedOnly)
{
    bool drawn = false;
    for (ItemType kind : CNestedParentStandIn::AcceptedKinds(area.GetItemType())) {
        std::vector<CItem*>* list = children.AnyList(kind);
        // Kinds without a list, or whose bit is not in the mask, are skipped as a whole.
        if (list == nullptr || !IsItemTypeSelectable(true, mask, kind))
            continue;
        for (CItem* child : *list) {
            if (!child->GetVisibility() || (selectedOnly && !child->IsSelected()))
                continue;
            child->Draw(graphics, false, false, scale);
            drawn = true;
        }
    }
    return drawn;
}

CItem* StoreChildCopy(CDungeonChildLists& children, CItem* item, RectF* dirty)
{
    if (item == nullptr)
        return nullptr;
    std::vector<CItem*>* list = children.ForKind(item->GetItemType());
    if (list == nullptr)
        return nullptr;
    // The list owns this clone; the caller keeps the original.
    CItem* copy = item->Clone();
    if (copy == nullptr)
        return nullptr;
    list->push_back(copy);
    if (dirty != nullptr)
        *dirty = copy->GetBounds(false);
    return copy;
}

} // namespace dungeonarea
