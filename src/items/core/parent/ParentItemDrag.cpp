// CParentItem: the end of a drag (re-rendering what the quick drag left stale and handing out
// the labels, features and dungeon fixtures that left this parent), and the boolean edits of children: merging
// the selected children, and adding a new outline to, or cutting it out of, a child.
#include <algorithm>
#include <vector>

#include "archive/AppServices.h"
#include "items/core/DirtyRect.h"
#include "items/core/parent/ParentItem.h"

using namespace Gdiplus;

namespace {

const RectF kEmptyRect(0.0f, 0.0f, 0.0f, 0.0f);

bool HasPathPoints(CItem* item)
{
    GraphicsPath* path = item->GetItemPath();
    return path != nullptr && path->GetPointCount() > 0;
}

// The layers-tree address of an item as the main frame knows it (every field at its default
// when there is no frame).
CLayersItem Parentage(CItem* item)
{
    CLayersItem entry;
    AppServices().GetChildParentage(item, &entry);
    return entry;
}

// A layers-tree entry of an item below the landmass, its parent taken from the parentage.
CLayersItem* NewEntry(int landmass, const CLayersItem& parentage)
{
    auto* entry = new CLayersItem();
    entry->SetLandmassPosition(landmass);
    entry->SetParentPosition(parentage.GetParentPosition());
    entry->SetParentItemType(parentage.GetParentItemType());
    return entry;
}

// The index of the first selected item of the list at or after start; -1 when none is.
int NextSelected(const std::vector<CItem*>& list, int start)
{
    for (int i = std::max(start, 0); i < static_cast<int>(list.size()); ++i)
        if (list[static_cast<size_t>(i)] != nullptr && list[static_cast<size_t>(i)]->IsSelected())
            return i;
    return -1;
}

// The kinds of children that a drag wholly out of this parent hands back to be held where they
// lie: labels and features of every parent; in rooms, corridors and caves also what lies on the
// floor, which those areas draw only inside their walls (out of them it would not show).
std::vector<ItemType> KindsThatLeave(ItemType parent)
{
    if (parent == ITEM_CLOSED_AREA || parent == ITEM_CORRIDOR || parent == ITEM_CAVE)
        return {ITEM_LABEL,  ITEM_FEATURE, ITEM_ZONE,      ITEM_STREAM, ITEM_POOL,
                ITEM_PATH,   ITEM_STAIRS,  ITEM_STRUCTURE, ITEM_WALL};
    return {ITEM_LABEL, ITEM_FEATURE};
}

} // namespace

RectF CParentItem::FinishDragging(ToolSubType tool, unsigned char* dragKind, std::vector<CItem*>* moved,
                                  std::vector<CItem*>* landmasses, int landmass, bool reparent)
{
    unsigned char ownKind = 0;
    if (dragKind == nullptr)
        dragKind = &ownKind;
    WriteAppData().m_nToolSubType = tool;
    WriteAppData().m_bDragging = false;
    const bool selectTool = tool == TOOL_BOX_SELECT || tool == TOOL_SELECT;

    if (selectedChildren.empty()) {
        // The parent itself was dragged.
        if (*dragKind == 0)
            *dragKind = moving;
        else
            moving = *dragKind;
        const bool go = (tool == TOOL_TRANSFORM && (moving & (2 | 4 | 8)) != 0) || (selectTool && (moving & 8) != 0);
        // A plain move keeps the pictures, unless a move by whole pixels across the map's left or
        // top edge left them a pixel off in the box they are composed at.
        if (!go && !((tool == TOOL_TRANSFORM || selectTool) && PictureOffInItsBox()))
            return kEmptyRect;
        ReRenderAll(kEmptyRect, nullptr, UNDO_ACTION_NONE, UNDO_TARGET_NONE);
        PreRenderItem(false, wxString(), kEmptyRect);
        PreRenderCombined(false, wxString(), kEmptyRect, false);
        ClearPointAndSegmentSelection();
        RectF bounds = GetRotatedBounds();
        AddAutoLabelRect(&bounds);
        return bounds;
    }

    moving = *dragKind;
    if (!(tool == TOOL_TRANSFORM || (selectTool && (moving & 8) != 0)))
        return kEmptyRect;

    RectF dirty = kEmptyRect;
    const std::vector<ItemType> leaving = KindsThatLeave(GetItemType());
    bool labelMoved = false;
    bool openingMoved = false;
    const std::vector<CItem*> children(selectedChildren.begin(), selectedChildren.end());
    for (CItem* child : children) {
        if (child->locked && (moving & 8) == 0)
            continue;
        child->SetAppData(appData);
        const ItemType kind = child->GetItemType();
        if (kind == ITEM_WALL_TOWER || kind == ITEM_DOOR_WINDOW) {
            AddDirtyRect(dirty, child->GetBounds(false));
            openingMoved = true;
        } else {
            AddDirtyRect(dirty, child->FinishDragging(tool, dragKind, moved, nullptr, landmass, reparent));
        }
        if (std::find(leaving.begin(), leaving.end(), kind) != leaving.end())
            labelMoved = true;
    }

    if (labelMoved) {
        for (ItemType kind : leaving) {
            std::vector<CItem*>* list = GetItemArrayForItem(kind);
            if (list == nullptr)
                continue;
            size_t i = 0;
            while (i < list->size()) {
                CItem* item = (*list)[i];
                if (item != nullptr && item->IsSelected()) {
                    RectF left = kEmptyRect;
                    if (AddItemToChangeParentArray(moved, landmasses, item, landmass, &left, reparent)) {
                        // The list closed up: the same position holds the next item.
                        AddDirtyRect(dirty, left);
                        continue;
                    }
                }
                ++i;
            }
        }
    }

    if (openingMoved) {
        PreRenderItem(false, wxString(), kEmptyRect);
        PreRenderCombined(false, wxString(), kEmptyRect, false);
        RectF bounds = GetBoundsWithDangle();
        AddLightSourceUpdate(&bounds);
        return bounds;
    }

    if (dragRenderRect[2] != 0 && dragRenderRect[3] != 0) {
        // Light sources that the quick drawing of the drag passed over.
        const RectF drawn(static_cast<REAL>(dragRenderRect[0]), static_cast<REAL>(dragRenderRect[1]),
                          static_cast<REAL>(dragRenderRect[2]), static_cast<REAL>(dragRenderRect[3]));
        if (std::vector<CItem*>* lights = GetItemArrayForItem(ITEM_LIGHT_SOURCE)) {
            for (CItem* light : *lights) {
                if (light == nullptr || !light->GetVisibility())
                    continue;
                const RectF bounds = light->GetBounds(false);
                if (RectsIntersect(bounds, drawn))
                    AddDirtyRect(dirty, bounds);
            }
        }
        AddLightSourceUpdate(&dirty);
    }
    if (!IsEmptyRect(dirty))
        PreRenderCombined(false, wxString(), dirty, false);
    dragRenderRect[0] = dragRenderRect[1] = dragRenderRect[2] = dragRenderRect[3] = 0;
    return dirty;
}

bool CParentItem::AddItemToChangeParentArray(std::vector<CItem*>* moved, std::vector<CItem*>* landmasses,
                                             CItem* item, int landmass, RectF* dirty, bool reparent)
{
    RectF ignored;
    if (dirty == nullptr)
        dirty = &ignored;
    *dirty = kEmptyRect;
    // An item can leave only into the caller's hands, and only from a list of this parent.
    if (item == nullptr || moved == nullptr)
        return false;
    const ItemType kind = item->GetItemType();
    std::vector<CItem*>* list = GetItemArrayForItem(kind);
    if (list == nullptr)
        return false;
    const auto found = std::find(list->begin(), list->end(), item);
    if (found == list->end())
        return false;

    const RectF rotated = item->GetRotatedBounds();
    const PointF centroid = item->FindCentroid(nullptr);
    bool leaves = !Contains(rotated);
    if (!leaves && reparent) {
        std::vector<CParentItem*> parents;
        GetAllParentsVector(&parents);
        for (CParentItem* parent : parents) {
            if (parent != nullptr && parent->GetVisibility() && parent->Contains(rotated)) {
                leaves = true;
                break;
            }
        }
        if (!leaves && IsBaseLandmass() && landmasses != nullptr) {
            // The base landmass itself (the first) is never tested.
            for (size_t i = landmasses->size(); i-- > 1;) {
                CItem* other = (*landmasses)[i];
                if (other != nullptr && other->GetVisibility() && other->ContainsPoint(centroid, appData)) {
                    leaves = true;
                    break;
                }
            }
        }
    }
    if (!leaves)
        return false;

    moved->push_back(item);
    const int position = static_cast<int>(found - list->begin());
    CLayersItem* entry = NewEntry(landmass, Parentage(item));
    entry->SetItemPosition(position);
    entry->SetItemType(kind);
    AppServices().PostLayersDeleteItem(entry);
    list->erase(found);
    selectedChildren.remove(item);
    *dirty = rotated;
    item->AddAutoLabelRect(dirty);
    return true;
}

ItemType CParentItem::EditMerge(RectF* dirty, BooleanPathOperation operation, int landmass,
                                wxProgressDialog* progress)
{
    RectF ignored;
    if (dirty == nullptr)
        dirty = &ignored;
    if (selectedChildren.empty()) {
        *dirty = kEmptyRect;
        return ITEM_NONE;
    }
    const ItemType kind = selectedChildren.back()->GetItemType();
    RectF result = kEmptyRect;
    std::vector<CItem*>* list = GetItemArrayForItem(kind);
    if (list != nullptr) {
        int base = NextSelected(*list, 0);
        // Items whose merge into the base failed stay as they are, selected.
        std::vector<CItem*> skipped;
        int next = base + 1;
        while (base != -1) {
            const int other = NextSelected(*list, next);
            if (other == -1)
                break;
            CItem* baseItem = (*list)[static_cast<size_t>(base)];
            CItem* item = (*list)[static_cast<size_t>(other)];
            result = JoinRects(baseItem->GetBounds(false), item->GetBounds(false));
            if (!baseItem->Merge(item, operation, progress)) {
                // A pair that cannot be merged is not tried again.
                skipped.push_back(item);
                next = other + 1;
                continue;
            }

            const CLayersItem parentage = Parentage(baseItem);
            skipped.erase(std::remove(skipped.begin(), skipped.end(), item), skipped.end());
            delete item;
            list->erase(list->begin() + other);
            CLayersItem* removed = NewEntry(landmass, parentage);
            removed->SetItemType(kind);
            removed->SetItemPosition(other);
            AppServices().PostLayersDeleteItem(removed);
            selectedChildren.clear();

            if (HasPathPoints(baseItem)) {
                selectedChildren.push_back(baseItem);
                if (baseItem->GetChildrenCount() > 0) {
                    CLayersItem* added = NewEntry(landmass, parentage);
                    added->SetSecondParentPosition(base);
                    added->SetSecondParentItemType(kind);
                    AppServices().PostLayersAddChildren(added);
                }
                // The items after the removed one moved down by one.
                next = other;
            } else {
                // The base merged into nothing: it goes too, and the next selected item becomes
                // the base the remaining merges go into.
                skipped.erase(std::remove(skipped.begin(), skipped.end(), baseItem), skipped.end());
                delete baseItem;
                list->erase(list->begin() + base);
                CLayersItem* gone = NewEntry(landmass, parentage);
                gone->SetItemType(kind);
                gone->SetItemPosition(base);
                AppServices().PostLayersDeleteItem(gone);
                base = NextSelected(*list, base);
                if (base != -1)
                    selectedChildren.push_back((*list)[static_cast<size_t>(base)]);
                next = base + 1;
            }
            for (CItem* kept : skipped)
                if (std::find(selectedChildren.begin(), selectedChildren.end(), kept) == selectedChildren.end())
                    selectedChildren.push_back(kept);
        }
    }
    PreRenderCombined(false, wxString(), result, false);
    *dirty = result;
    return kind;
}

RectF CParentItem::AddToChild(CItem* item, int& targetId)
{
    return MergeIntoChild(item, targetId, false);
}

RectF CParentItem::SubtractFromChild(CItem* item, int& targetId)
{
    return MergeIntoChild(item, targetId, true);
}

RectF CParentItem::MergeIntoChild(CItem* item, int& targetId, bool subtract)
{
    if (item == nullptr)
        return kEmptyRect;
    CAppData data;
    data.m_ptDown = item->GetStartingPoint();
    const ItemType kind = item->GetItemType();

    if (std::vector<CItem*>* list = GetItemArrayForItem(kind)) {
        for (size_t i = list->size(); i-- > 0;) {
            CItem* child = (*list)[i];
            if (child == nullptr)
                continue;
            bool hit;
            if (child->GetItemType() == ITEM_BOUNDARY)
                hit = kind == ITEM_BOUNDARY && child->CItem::ContainsPoint(data);
            else
                hit = child->ContainsPoint(data) && child->GetVisibility();
            if (!hit)
                continue;
            RectF dirty;
            if (subtract) {
                const RectF before = child->GetBounds(false);
                child->Merge(item, BooleanPathDifference, nullptr);
                targetId = child->itemID;
                dirty = JoinRects(before, child->GetBounds(false));
            } else {
                child->Merge(item, BooleanPathUnion, nullptr);
                targetId = child->itemID;
                dirty = child->GetBounds(false);
            }
            PreRenderCombined(false, wxString(), dirty, false);
            return dirty;
        }
    }

    std::vector<CParentItem*> parents;
    GetAllParentsVector(&parents);
    for (size_t i = parents.size(); i-- > 0;) {
        CParentItem* parent = parents[i];
        if (parent == nullptr || parent->GetChildrenCount() == 0 || !parent->GetVisibility()
            || !parent->ContainsPoint(data))
            continue;
        const RectF dirty = parent->MergeIntoChild(item, targetId, subtract);
        PreRenderCombined(false, wxString(), dirty, false);
        return dirty;
    }
    return kEmptyRect;
}
