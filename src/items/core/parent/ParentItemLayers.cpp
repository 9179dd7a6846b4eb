// CParentItem: operations of the layers window on children. An entry of the layers tree
// (CLayersItem) is walked down through the nested parents to the child it names, which is then
// shown or hidden, selected, found or moved within its list.
#include <algorithm>

#include "items/core/DirtyRect.h"
#include "items/core/parent/ParentItem.h"
#include "items/overland/RiverItem.h"

using namespace Gdiplus;

namespace {

const RectF kEmptyRect(0.0f, 0.0f, 0.0f, 0.0f);
const PointF kOrigin(0.0f, 0.0f);

bool HoldsSelection(CItem* child)
{
    return child->IsSelected() || child->IsChildSelected();
}

// The entry as the nested parent at its parent place reads it: a fresh entry naming the second
// parent (when there is one) as its parent, with the item's kind and position.
CLayersItem EntryBelow(const CLayersItem& entry)
{
    CLayersItem down;
    if (entry.GetSecondParentItemType() != ITEM_NONE) {
        down.SetParentPosition(entry.GetSecondParentPosition());
        down.SetParentItemType(entry.GetSecondParentItemType());
    }
    down.SetItemPosition(entry.GetItemPosition());
    down.SetItemType(entry.GetItemType());
    return down;
}

} // namespace

CItem* CParentItem::GetChildAtPosition(ItemType type, int position)
{
    std::vector<CItem*>* list = GetItemArrayForItem(type);
    if (list == nullptr || position < 0 || position >= static_cast<int>(list->size()))
        return nullptr;
    return (*list)[static_cast<size_t>(position)];
}

RectF CParentItem::SetChildVisibility(CLayersItem entry, int* group)
{
    CItem* subject = nullptr;
    ItemType kind = ITEM_NONE;
    RectF dirty = kEmptyRect;

    if (entry.GetParentItemType() != ITEM_NONE) {
        CItem* nested = GetChildAtPosition(entry.GetParentItemType(), entry.GetParentPosition());
        if (nested == nullptr)
            return kEmptyRect;
        if (nested->GetChildrenCount() > 0) {
            CLayersItem down = EntryBelow(entry);
            down.SetVisible(entry.GetVisible());
            dirty = nested->SetChildVisibility(down, group);
            if (!HoldsSelection(nested))
                RemoveFromSelection(nested);
            kind = entry.GetItemType();
        }
        subject = nested;
    } else {
        CItem* child = GetChildAtPosition(entry.GetItemType(), entry.GetItemPosition());
        if (child == nullptr)
            return kEmptyRect;
        const bool shown = entry.GetVisible() != TREE_STATE_HIDDEN;
        child->visible = shown;
        if (child->groupNumber != -1 && group != nullptr)
            *group = child->groupNumber;
        if (!shown) {
            RemoveFromSelection(child);
            child->SetSelected(false, kOrigin, appData);
        }
        subject = child;
        kind = entry.GetItemType();
    }

    // A light source hidden below keeps the area the nested call reported.
    if (!(kind == ITEM_LIGHT_SOURCE && !IsEmptyRect(dirty)))
        dirty = subject->GetRotatedBounds();
    subject->AddAutoLabelRect(&dirty);
    if (subject->IsLightBlockingCapable())
        AddLightSourceUpdate(&dirty);

    if (subject->GetItemType() == ITEM_RIVER && entry.GetParentItemType() == ITEM_NONE) {
        // A river cuts the coast it runs into and the lakes it meets, its water running on past
        // its bounds: shown or hidden, this parent's own picture and those lakes are drawn again
        // with it or without it, over all its water.
        if (auto* river = dynamic_cast<CRiverItem*>(subject)) {
            RectF water;
            river->GetCurrentRiverOutline()->GetBounds(&water);
            AddDirtyRect(dirty, water);
        }
        if (RectsIntersect(GetBounds(false), subject->GetBounds(false)))
            PreRenderItem(false, wxString(), kEmptyRect);
        CAppData still = appData;
        still.m_bDragging = false;
        RedrawLakesMeeting(dirty, &still, nullptr);
    }
    if (subject->GetItemType() == ITEM_DOOR_WINDOW) {
        // The opening cuts this parent's walls.
        const float m = std::max(dirty.Width, dirty.Height);
        dirty = RectF(dirty.X - m, dirty.Y - m, dirty.Width + 2.0f * m, dirty.Height + 2.0f * m);
        PreRenderItem(false, wxString(), dirty);
    }
    PreRenderCombined(false, wxString(), dirty, false);
    return dirty;
}

RectF CParentItem::ChangeChildGroupVisibility(int group, bool show, CLayersItem entry,
                                              std::vector<CLayersItem>* changed)
{
    RectF dirty = kEmptyRect;
    for (int k = ITEM_REGION; k <= ITEM_LINK; ++k) {
        const ItemType kind = static_cast<ItemType>(k);
        std::vector<CItem*>* list = GetItemArrayForItem(kind);
        if (list == nullptr || list->empty())
            continue;
        for (int i = static_cast<int>(list->size()) - 1; i >= 0; --i) {
            CItem* child = (*list)[static_cast<size_t>(i)];
            if (child == nullptr)
                continue;
            if (group != -1 && child->groupNumber == group) {
                child->visible = show;
                if (!show) {
                    RemoveFromSelection(child);
                    child->SetSelected(false, kOrigin, appData);
                }
                if (changed != nullptr) {
                    CLayersItem record = entry;
                    record.SetItemPosition(i);
                    record.SetItemType(list->front() != nullptr ? list->front()->GetItemType() : kind);
                    record.SetVisible(show);
                    changed->push_back(record);
                }
                AddDirtyRect(dirty, child->GetBounds(false));
            } else if (child->GetChildrenCount() > 0) {
                CLayersItem down = entry;
                if (entry.GetParentItemType() == ITEM_NONE) {
                    down.SetParentPosition(i);
                    down.SetParentItemType(kind);
                } else {
                    down.SetSecondParentPosition(i);
                    down.SetSecondParentItemType(kind);
                }
                AddDirtyRect(dirty, child->ChangeChildGroupVisibility(group, show, down, changed));
                if (!HoldsSelection(child))
                    RemoveFromSelection(child);
            }
        }
    }
    PreRenderCombined(false, wxString(), dirty, false);
    return dirty;
}

bool CParentItem::SetSelectedFromLayers(CLayersItem entry)
{
    // No click: the context may still hold the last map click, which would pick the named
    // item's child under it in place of the item.
    const CAppData data = WithoutClickPoint(appData);
    if (entry.GetSecondParentItemType() != ITEM_NONE) {
        CItem* nested = GetChildAtPosition(entry.GetSecondParentItemType(), entry.GetSecondParentPosition());
        if (nested == nullptr)
            return false;
        selected = false;
        // Listed as the landmass lists its nested parents: with Alt, so that a nested parent
        // already holding a selected child keeps it when another of its children is added.
        CAppData listing = data;
        listing.m_bAltDown = true;
        AddItemToSelection(nested, kOrigin, listing, true);
        CLayersItem down;
        down.SetItemPosition(entry.GetItemPosition());
        down.SetItemType(entry.GetItemType());
        return nested->SetSelectedFromLayers(down);
    }

    CItem* child = GetChildAtPosition(entry.GetItemType(), entry.GetItemPosition());
    if (child == nullptr)
        return false;
    selected = false;
    if (itemType == ITEM_LANDMASS)
        selectedTickCount = 0;
    AddItemToSelection(child, kOrigin, data, true);
    if (child->groupNumber != -1) {
        SelectGroupedChildren(child->groupNumber);
        return true;
    }
    return false;
}

void CParentItem::SetSelectedTypeFromLayers(CLayersItem entry)
{
    WriteAppData().m_ptDown = PointF(-1.0f, -1.0f);

    if (entry.GetParentItemType() != ITEM_NONE) {
        CItem* nested = GetChildAtPosition(entry.GetParentItemType(), entry.GetParentPosition());
        if (nested == nullptr)
            return;
        AddItemToSelection(nested, kOrigin, appData, false);
        selected = false;
        CLayersItem down;
        if (entry.GetSecondParentItemType() != ITEM_NONE) {
            down.SetParentPosition(entry.GetSecondParentPosition());
            down.SetParentItemType(entry.GetSecondParentItemType());
        }
        down.SetItemType(entry.GetItemType());
        nested->SetSelectedTypeFromLayers(down);
        return;
    }

    std::vector<CItem*>* list = GetItemArrayForItem(entry.GetItemType());
    if (list == nullptr)
        return;
    selected = false;
    if (itemType == ITEM_LANDMASS)
        selectedTickCount = 0;
    for (size_t i = 0; i < list->size(); ++i) {
        CItem* child = (*list)[i];
        if (child == nullptr)
            continue;
        AddItemToSelection(child, kOrigin, appData, false);
        if (child->groupNumber != -1)
            SelectGroupedChildren(child->groupNumber);
    }
}

CItem* CParentItem::FindChildFromLayer(CLayersItem entry)
{
    if (entry.GetParentItemType() != ITEM_NONE) {
        CItem* nested = GetChildAtPosition(entry.GetParentItemType(), entry.GetParentPosition());
        if (nested == nullptr)
            return nullptr;
        return nested->FindChildFromLayer(EntryBelow(entry));
    }
    return GetChildAtPosition(entry.GetItemType(), entry.GetItemPosition());
}

RectF CParentItem::ChangeOrderOfChildren(int from, ItemType type, int to)
{
    DeselectAllChildren(nullptr);
    std::vector<CItem*>* list = GetItemArrayForItem(type);
    if (list == nullptr || list->empty())
        return kEmptyRect;
    const int count = static_cast<int>(list->size());
    if (from < 0 || from >= count || to < 0 || to >= count)
        return kEmptyRect;  // positions outside the list name nothing

    // Taken out and put back just after the child that stood at position to.
    CItem* child = (*list)[static_cast<size_t>(from)];
    list->erase(list->begin() + from);
    int place;
    if (from == to)
        place = from;
    else if (to == count - 1)
        place = count - 1;
    else if (from > to)
        place = to + 1;
    else
        place = to;
    list->insert(list->begin() + place, child);

    if (child == nullptr)
        return kEmptyRect;
    // all it draws, turned and past its bounds (a feature's art, a label's letters, a room's doors)
    const RectF dirty =
        UniteDirty(UniteDirty(child->GetBounds(false), child->GetRotatedBounds()), child->GetDangle());
    PreRenderCombined(false, wxString(), dirty, false);
    return dirty;
}
