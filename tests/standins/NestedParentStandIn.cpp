/*
 * Provides a parent item that holds its children in one list per accepted kind. The type fixes the
 * accepted kinds at construction, and entry k of the kinds belongs to entry k of the lists;
 * drawing, storing and lookup all rely on that pairing. The Add methods store a clone of the given
 * item in the list for its type. The object owns its children and deletes them on destruction and
 * before an assignment.
 */
#include "items/landmass/NestedParentStandIn.h"

#include <algorithm>

#include "archive/GlobalFunctions.h"
#include "archive/files/XMLArchive.h"
#include "items/core/ItemRecord.h"
#include "archive/AppServices.h"
#include "items/landmass/ChildListStorage.h"
#include "items/landmass/KindStandInItem.h"

using namespace Gdiplus;

CNestedParentStandIn::CNestedParentStandIn(ItemType type)
    : CStandInShape<CParentItem>(type)
    , kinds(AcceptedKinds(type))
    , lists(kinds.size())
{
    itemType = type;
    pathType = CKindStandInItem::PathKindOf(type);
    segmentEditable = true;
    lightBlockingCapable = type != ITEM_CAVE;
}

CNestedParentStandIn::CNestedParentStandIn(const CNestedParentStandIn& source)
    : CStandInShape<CParentItem>(source)
    , kinds(source.kinds)
    , lists(source.kinds.size())
{
    // The base class knows nothing of these lists. They need children of their own, because both
    // objects delete what they hold.
    for (size_t i = 0; i < kinds.size(); ++i)
        CopyChildArray(&lists[i], &source.lists[i], 0);
}

CNestedParentStandIn& CNestedParentStandIn::operator=(const CNestedParentStandIn& source)
{
    // Without this check, a self-assignment would delete the children before copying them.
    if (this == &source)
        return *this;
    CStandInShape<CParentItem>::operator=(source);
    // The children must be deleted before the lists are replaced, since dropping a list of raw
    // pointers frees nothing.
    for (std::vector<CItem*>& list : lists)
        DeleteChildrenArray(&list);
    kinds = source.kinds;
    lists.assign(kinds.size(), {});
    for (size_t i = 0; i < kinds.size(); ++i)
        CopyChildArray(&lists[i], &source.lists[i], 0);
    UpdateSelectionList();
    return *this;
}

CNestedParentStandIn::~CNestedParentStandIn()
{
    for (std::vector<CItem*>& list : lists)
        DeleteChildrenArray(&list);
}

bool CNestedParentStandIn::IsNestedParentKind(ItemType type)
{
    return type == ITEM_CAVE || type == ITEM_CORRIDOR || type == ITEM_CLOSED_AREA || type == ITEM_WALL ||
           type == ITEM_CITY_WALL;
}

// The order matters: children are drawn and serialized in it, so later kinds lie over earlier
// ones. A type without children gets an empty set.
std::vector<ItemType> CNestedParentStandIn::AcceptedKinds(ItemType type)
{
    switch (type) {
    case ITEM_CAVE:
        return {ITEM_POOL, ITEM_WALL, ITEM_STRUCTURE, ITEM_STAIRS, ITEM_PATH, ITEM_STREAM, ITEM_ZONE,
                ITEM_LIGHT_SOURCE, ITEM_LABEL, ITEM_FEATURE, ITEM_LINK};
    case ITEM_CORRIDOR:
    case ITEM_CLOSED_AREA:
        return {ITEM_POOL, ITEM_WALL, ITEM_STRUCTURE, ITEM_STAIRS, ITEM_DOOR_WINDOW, ITEM_PATH, ITEM_STREAM,
                ITEM_ZONE, ITEM_LIGHT_SOURCE, ITEM_LABEL, ITEM_FEATURE, ITEM_LINK};
    case ITEM_WALL:
        return {ITEM_DOOR_WINDOW};
    case ITEM_CITY_WALL:
        return {ITEM_WALL_TOWER};
    default:
        return {};
    }
}

CItem* CNestedParentStandIn::Clone()
{
    return new CNestedParentStandIn(*this);
}

void CNestedParentStandIn::RenderItem(Graphics* graphics)
{
    CItem::RenderItem(graphics);
}

bool CNestedParentStandIn::DrawChildren(Graphics* graphics, double scale, unsigned long long mask, bool,
                                        bool selectedOnly)
{
    // A kind must pass the mask, and a child must be visible and, if asked for, selected. The
    // result is true once at least one child was drawn.
    bool drawn = false;
    for (size_t k = 0; k < kinds.size(); ++k) {
        if (!IsItemTypeSelectable(true, mask, kinds[k]))
            continue;
        for (CItem* child : lists[k]) {
            if (!child->GetVisibility() || (selectedOnly && !child->IsSelected()))
                continue;
            child->Draw(graphics, false, false, scale);
            drawn = true;
        }
    }
    return drawn;
}

void CNestedParentStandIn::Serialize(CXMLArchive& ar, int major, int minor, bool identity)
{
    ar.StartObjectGroup(itemType);
    // Calls CItem directly, so the child handling of the classes between is bypassed.
    CItem::Serialize(ar, major, minor, identity);
    SerializeOwnedPath(ar, &itemPath);
    SerializeOwnedPath(ar, &clickPath);
    // The child is taken out of the selection and the application services before it is deleted,
    // so that neither is left with a dangling pointer.
    const auto drop = [this](CItem* entry) {
        RemoveFromSelection(entry);
        AppServices().ForgetItem(entry);
        delete entry;
    };
    for (size_t k = 0; k < kinds.size(); ++k) {
        // A failed load stops here, but the group is still closed and the bounds and selection are
        // still rebuilt below.
        if (!ar.IsStoring() && !ar.IsOk())
            break;
        SerializeChildList(ar, lists[k], kinds[k], major, minor, identity, textureImageList, drop);
    }
    ar.EndObjectGroup();
    if (!ar.IsStoring()) {
        cachedBounds = RectF(-1.0f, -1.0f, 0.0f, 0.0f);
        selectedChildren.clear();
        UpdateSelectionList();
        RecomputeBoundingBox();
    }
}

// The pointer leads into this object's own list, so changes through it take effect here. A kind
// that is not accepted gives null.
std::vector<CItem*>* CNestedParentStandIn::GetItemArrayForItem(ItemType type)
{
    for (size_t k = 0; k < kinds.size(); ++k)
        if (kinds[k] == type)
            return &lists[k];
    return nullptr;
}

void CNestedParentStandIn::GetAllChildrenVector(std::vector<CItem*>* children)
{
    if (children == nullptr)
        return;
    for (const std::vector<CItem*>& list : lists)
        children->insert(children->end(), list.begin(), list.end());
}

void CNestedParentStandIn::GetAllParentsVector(std::vector<CParentItem*>* parents)
{
    if (parents == nullptr)
        return;
    // Walls are the only accepted kind that can be a parent itself. The cast is unchecked, so
    // entries in this list must be CParentItem objects.
    if (std::vector<CItem*>* walls = GetItemArrayForItem(ITEM_WALL))
        for (CItem* wall : *walls)
            parents->push_back(static_cast<CParentItem*>(wall));
}

// The caller keeps the item, and the list owns the copy. Null comes back for a null item, a failed
// clone or a kind not accepted: a wall takes doors and windows, so a label is refused. The dirty
// rectangle is written only on success.
CItem* CNestedParentStandIn::StoreCopy(CItem* item, RectF* dirty)
{
    if (item == nullptr)
        return nullptr;
    std::vector<CItem*>* list = GetItemArrayForItem(item->GetItemType());
    if (list == nullptr)
        return nullptr;
    CItem* copy = item->Clone();
    if (copy == nullptr)
        return nullptr;
    list->push_back(copy);
    if (dirty != nullptr)
        *dirty = copy->GetBounds(false);
    return copy;
}

// In all the Add methods the item's own type picks the list, not the method called, and the
// remaining arguments are ignored.
CItem* CNestedParentStandIn::AddLabel(CItem* item, CAppData, RectF* dirty) { return StoreCopy(item, dirty); }
CItem* CNestedParentStandIn::AddFeature(CItem* item, CAppData, RectF* dirty, FeaturePlacement, bool)
{
    return StoreCopy(item, dirty);
}
CItem* CNestedParentStandIn::AddLink(CItem* item, CAppData, RectF* dirty) { return StoreCopy(item, dirty); }
CItem* CNestedParentStandIn::AddWall(CItem* item, CAppData, RectF* dirty, int, int) { return StoreCopy(item, dirty); }
CItem* CNestedParentStandIn::AddPool(CItem* item, CAppData, RectF* dirty) { return StoreCopy(item, dirty); }
CItem* CNestedParentStandIn::AddStructure(CItem* item, CAppData, RectF* dirty) { return StoreCopy(item, dirty); }
CItem* CNestedParentStandIn::AddZone(CItem* item, CAppData, RectF* dirty) { return StoreCopy(item, dirty); }
CItem* CNestedParentStandIn::AddPath(CItem* item, CAppData, RectF* dirty, int, int) { return StoreCopy(item, dirty); }
CItem* CNestedParentStandIn::AddStream(CItem* item, CAppData, RectF* dirty, int, int)
{
    return StoreCopy(item, dirty);
}
CItem* CNestedParentStandIn::AddStairs(CItem* item, CAppData, RectF* dirty) { return StoreCopy(item, dirty); }
CItem* CNestedParentStandIn::AddDoorWin(CItem* item, CAppData, RectF* dirty) { return StoreCopy(item, dirty); }
CItem* CNestedParentStandIn::AddWallTower(CItem* item, CAppData, RectF* dirty) { return StoreCopy(item, dirty); }
CItem* CNestedParentStandIn::AddLightSource(CItem* item, CAppData, RectF* dirty) { return StoreCopy(item, dirty); }
