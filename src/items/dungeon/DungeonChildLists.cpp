/*
 * Owns the children of a dungeon area in one list per kind and finds, lists, copies and destroys
 * them. The lists hold raw owning pointers, so a child taken out of a list must be deleted or
 * owned elsewhere. Listing hands out the owned pointers themselves, whereas copying the selection
 * hands out clones that belong to the caller. Whether doors take part in the restricted lookup,
 * listing and copying is fixed at construction.
 */
#include "items/dungeon/DungeonChildLists.h"

#include "items/core/parent/ParentItem.h"

namespace {

void AppendList(std::vector<CItem*>* out, const std::vector<CItem*>& list)
{
    for (CItem* child : list)
        if (child != nullptr)
            out->push_back(child);
}

void CopySelectedOf(std::vector<CItem*>* out, const std::vector<CItem*>& list)
{
    for (CItem* child : list)
        if (child != nullptr && child->IsSelected())
            out->push_back(child->Clone());
}

} // namespace

CDungeonChildLists::CDungeonChildLists(bool doors)
    : handsOutDoors(doors)
{
    // Walks the enum values from structure to feature and skips those without a list. Because it
    // asks ForKind, a cave's door list gets no reserved room.
    for (int kind = ITEM_STRUCTURE; kind <= ITEM_FEATURE; ++kind)
        if (std::vector<CItem*>* list = ForKind(static_cast<ItemType>(kind)))
            list->reserve(kind == ITEM_FEATURE ? kSpareFeatures : kSpare);
}

CDungeonChildLists::~CDungeonChildLists()
{
    DestroyAll();
}

std::vector<CItem*>* CDungeonChildLists::AnyList(ItemType type)
{
    switch (type) {
    case ITEM_POOL:
        return &pools;
    case ITEM_WALL:
        return &walls;
    case ITEM_STRUCTURE:
        return &structures;
    case ITEM_STAIRS:
        return &stairs;
    case ITEM_DOOR_WINDOW:
        return &doorWins;
    case ITEM_PATH:
        return &paths;
    case ITEM_STREAM:
        return &streams;
    case ITEM_ZONE:
        return &zones;
    case ITEM_LIGHT_SOURCE:
        return &lightSources;
    case ITEM_LABEL:
        return &labels;
    case ITEM_FEATURE:
        return &features;
    case ITEM_LINK:
        return &links;
    default:
        return nullptr;
    }
}

std::vector<CItem*>* CDungeonChildLists::ForKind(ItemType type)
{
    if (type == ITEM_DOOR_WINDOW && !handsOutDoors)
        return nullptr;
    return AnyList(type);
}

void CDungeonChildLists::AppendAll(std::vector<CItem*>* out)
{
    if (out == nullptr)
        return;
    AppendList(out, lightSources);
    if (handsOutDoors)
        AppendList(out, doorWins);
    // The order here is part of the result: callers receive the children grouped in this sequence.
    for (const std::vector<CItem*>* list : {&zones, &streams, &pools, &paths, &structures, &stairs, &walls,
                                            &features, &labels, &links})
        AppendList(out, *list);
}

void CDungeonChildLists::AppendWalls(std::vector<CParentItem*>* out)
{
    if (out == nullptr)
        return;
    // The cast drops null entries and walls that are not parents.
    for (CItem* wall : walls)
        if (auto* parent = dynamic_cast<CParentItem*>(wall))
            out->push_back(parent);
}

void CDungeonChildLists::CopySelected(std::vector<CItem*>* out)
{
    if (out == nullptr)
        return;
    if (handsOutDoors)
        CopySelectedOf(out, doorWins);
    for (const std::vector<CItem*>* list : {&zones, &streams, &pools, &paths, &structures, &stairs, &walls,
                                            &features, &lightSources, &labels, &links})
        CopySelectedOf(out, *list);
}

void CDungeonChildLists::CopyFrom(const CDungeonChildLists& source)
{
    // Copying onto itself would destroy the very children that are to be cloned.
    if (this == &source)
        return;
    // The two arrays are paired by index, so a new list must be added at the same place in both,
    // and in DestroyAll.
    const std::vector<CItem*>* from[] = {&source.structures, &source.zones, &source.paths, &source.streams,
                                         &source.walls, &source.stairs, &source.pools, &source.doorWins,
                                         &source.labels, &source.features, &source.links, &source.lightSources};
    std::vector<CItem*>* to[] = {&structures, &zones, &paths, &streams, &walls, &stairs,
                                 &pools, &doorWins, &labels, &features, &links, &lightSources};
    for (size_t i = 0; i < std::size(to); ++i)
        CParentItem::CopyChildArray(to[i], from[i], to[i] == &features ? kSpareFeatures : kSpare);
}

void CDungeonChildLists::DestroyAll()
{
    for (std::vector<CItem*>* list : {&structures, &zones, &paths, &streams, &walls, &stairs, &pools, &doorWins,
                                      &labels, &features, &links, &lightSources}) {
        CParentItem::DeleteChildrenArray(list);
        // Emptying the list leaves no dangling pointers, so the destructor finds nothing left to
        // delete after an explicit call.
        list->clear();
    }
}
