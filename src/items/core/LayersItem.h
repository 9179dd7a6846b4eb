#pragma once
// CLayersItem: the address of one entry of the layers tree: the landmass, up to two nested
// parents and the item's index in its list, the kinds involved, the overlay root, the check
// state and the name. A value record; -1 in a position means none, 0 in a kind none.
#include <wx/string.h>

#include "archive/files/ItemType.h"
#include "items/core/ItemEnums.h"

class CLayersItem
{
public:
    CLayersItem() = default;

    void SetLandmassPosition(int position) { landmassPosition = position; }
    int GetLandmassPosition() const { return landmassPosition; }
    void SetParentPosition(int position) { parentPosition = position; }
    int GetParentPosition() const { return parentPosition; }
    void SetSecondParentPosition(int position) { secondParentPosition = position; }
    int GetSecondParentPosition() const { return secondParentPosition; }
    void SetItemPosition(int position) { itemPosition = position; }
    int GetItemPosition() const { return itemPosition; }
    void SetParentItemType(ItemType type) { parentItemType = type; }
    ItemType GetParentItemType() const { return parentItemType; }
    void SetSecondParentItemType(ItemType type) { secondParentItemType = type; }
    ItemType GetSecondParentItemType() const { return secondParentItemType; }
    void SetItemType(ItemType type) { itemType = type; }
    ItemType GetItemType() const { return itemType; }
    void SetRootType(LayerRoot root) { rootType = root; }
    LayerRoot GetRootType() const { return rootType; }
    // Both forms store 0 or 1.
    void SetVisible(TreeState state) { visible = state == TREE_STATE_SHOWN ? 1 : 0; }
    void SetVisible(bool shown) { visible = shown ? 1 : 0; }
    TreeState GetVisible() const { return static_cast<TreeState>(visible); }
    void SetItemName(const wxString& name) { itemName = name; }
    wxString GetItemName() const { return itemName; }

private:
    int landmassPosition = -1;
    int parentPosition = -1;
    int secondParentPosition = -1;
    int itemPosition = -1;
    ItemType parentItemType = ITEM_NONE;
    ItemType secondParentItemType = ITEM_NONE;
    ItemType itemType = ITEM_NONE;
    LayerRoot rootType = LAYER_ROOT_NONE;
    int visible = 0;
    wxString itemName;
};
