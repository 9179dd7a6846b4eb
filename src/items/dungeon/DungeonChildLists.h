#pragma once
// The twelve child lists that rooms, corridors and caves keep, one per kind they hold, with the
// lookup by kind, the two walk orders (listing and copying), copies and destruction. A cave
// keeps a door and window list too (loaded from files) but never hands it out, so nothing adds
// to it.
#include <vector>

#include "archive/files/ItemType.h"

class CItem;
class CParentItem;

class CDungeonChildLists
{
public:
    // Empty lists; handsOutDoors is false for caves. Room is reserved in the lists that the
    // lookup hands out: 300 children of most kinds, 3000 features, none for pools, walls and links.
    explicit CDungeonChildLists(bool handsOutDoors);
    CDungeonChildLists(const CDungeonChildLists&) = delete;
    CDungeonChildLists& operator=(const CDungeonChildLists&) = delete;
    // Destroys every child of every list.
    ~CDungeonChildLists();

    // Extra room a copied list reserves above the source's count.
    static constexpr int kSpare = 300;
    static constexpr int kSpareFeatures = 3000;

    // The list of the kind, or null for a kind these areas do not hold (and for doors and
    // windows in a cave).
    std::vector<CItem*>* ForKind(ItemType type);
    // Every list, the door list of a cave included (storage walks these).
    std::vector<CItem*>* AnyList(ItemType type);
    // Appends every direct child: light sources, doors and windows (not in caves), zones,
    // streams, pools, paths, structures, stairs, walls, features, labels, links.
    void AppendAll(std::vector<CItem*>* out);
    // Appends the walls, the only children that hold children of their own.
    void AppendWalls(std::vector<CParentItem*>* out);
    // Appends a copy of every selected direct child: doors and windows (not in caves), zones,
    // streams, pools, paths, structures, stairs, walls, features, light sources, labels, links.
    // Links are copied too, after labels: Cut deletes every selected child, links included.
    void CopySelected(std::vector<CItem*>* out);
    // Replaces every list's children (destroyed) by clones of the source's, in order, each list
    // reserving the source's count plus kSpare (kSpareFeatures for features).
    void CopyFrom(const CDungeonChildLists& source);
    // Destroys every child and empties the lists.
    void DestroyAll();

    bool HandsOutDoors() const { return handsOutDoors; }

    // In field order.
    std::vector<CItem*> structures, zones, paths, streams, walls, stairs, pools, doorWins, labels, features, links,
        lightSources;

private:
    bool handsOutDoors;
};
