// CParentItem: grouping the selected children, cropping the map's children to a rectangle, and
// moving one selected child within the drawing order of its kind.
#include "items/core/parent/ParentItem.h"

#include <algorithm>

#include "archive/AppServices.h"
#include "items/core/DirtyRect.h"

using namespace Gdiplus;

namespace {

const RectF kNoArea(0, 0, 0, 0);

enum class StackMove { ToFront, Forward, Backward, ToBack };

} // namespace

// ---------------------------------------------------------------- cropping

void CParentItem::CropItems(int landmassPosition, RectF rect)
{
    auto* entries = new std::vector<CLayersItem>();

    // Children that overlap the rectangle stay: they leave the selection. Touching is not
    // overlapping.
    const std::vector<CItem*> listed(selectedChildren.begin(), selectedChildren.end());
    for (CItem* child : listed)
        if (RectsIntersect(child->GetRotatedBounds(), rect))
            child->SetSelected(false, PointF(0, 0), appData);

    CLayersItem entry;
    entry.SetLandmassPosition(landmassPosition);
    DeleteSelectedChildren(entry, entries);

    if (AppServices().HasMainFrame())
        AppServices().PostLayersDeleteMultipleItems(entries);  // the receiver frees the list
    else
        delete entries;
}

// ---------------------------------------------------------------- groups

void CParentItem::GroupChildren(int group)
{
    bool anyUnlocked = false;
    for (CItem* child : selectedChildren) {
        if (child->IsChildSelected()) {
            child->GroupChildren(group);
        } else {
            child->groupNumber = group;
            if (!child->locked)
                anyUnlocked = true;
        }
    }
    // A group is never partly locked.
    if (anyUnlocked)
        for (CItem* child : selectedChildren)
            child->locked = false;
}

void CParentItem::UngroupChildren(int group)
{
    std::vector<CItem*> children;
    GetAllChildrenVector(&children);
    for (CItem* child : children) {
        if (child->groupNumber == group)
            child->groupNumber = -1;  // a nested parent in the group keeps its children's numbers
        else if (child->GetChildrenCount() > 0)
            child->UngroupChildren(group);
    }
}

void CParentItem::SelectGroupedChildren(int group)
{
    std::vector<CItem*> children;
    GetAllChildrenVector(&children);
    for (CItem* child : children) {
        if (child->groupNumber == group)
            AddItemToSelection(child, PointF(0, 0), appData, false);
        else if (child->GetChildrenCount() > 0)
            child->SelectGroupedChildren(group);
    }
}

bool CParentItem::IsChildGroupSelected()
{
    if (selectedChildren.empty())
        return false;
    bool haveGroup = false;
    int firstGroup = -1;
    for (CItem* child : selectedChildren) {
        // An ungrouped entry, or one listed for the selection it holds, decides on its own.
        if (child->groupNumber == -1 || !child->IsSelected())
            return child->IsChildSelected() ? child->IsChildGroupSelected() : false;
        if (!haveGroup) {
            haveGroup = true;
            firstGroup = child->groupNumber;
        } else if (child->groupNumber != firstGroup) {
            return false;
        }
    }
    return true;
}

bool CParentItem::IsChildGroupLocked()
{
    for (CItem* child : selectedChildren) {
        if (child->groupNumber != -1)
            return child->locked;
        if (child->IsChildSelected())
            return child->IsChildGroupLocked();
    }
    return false;
}

// ---------------------------------------------------------------- stacking order

namespace {

// The selected child nearest the end of the list, or -1.
int LastSelectedIndex(const std::vector<CItem*>& list)
{
    for (int i = static_cast<int>(list.size()) - 1; i >= 0; --i)
        if (list[static_cast<size_t>(i)]->IsSelected())
            return i;
    return -1;
}

} // namespace

bool CParentItem::IsChildInFront()
{
    const ItemType kind = GetSelectedChildType();
    if (selectedChildren.empty())
        return false;
    CItem* first = selectedChildren.front();
    if (first->IsChildSelected())
        return first->IsChildInFront();
    std::vector<CItem*>* list = GetItemArrayForItem(kind);
    if (list == nullptr || list->empty())
        return false;
    const int i = LastSelectedIndex(*list);
    return i != -1 && i == static_cast<int>(list->size()) - 1;
}

bool CParentItem::IsChildInBack()
{
    const ItemType kind = GetSelectedChildType();
    if (selectedChildren.empty())
        return false;
    CItem* first = selectedChildren.front();
    if (first->IsChildSelected())
        return first->IsChildInBack();
    std::vector<CItem*>* list = GetItemArrayForItem(kind);
    if (list == nullptr || list->empty())
        return false;
    for (int i = static_cast<int>(list->size()) - 1; i >= 0; --i) {
        CItem* child = (*list)[static_cast<size_t>(i)];
        if (child->IsChildSelected())
            return child->IsChildInBack();
        if (child->IsSelected())
            return i == 0;
    }
    return false;
}

// The four moves: one selected child within its kind's list, then the combined bitmap over the
// first selected entry and the child that moved.
static RectF MoveSelectedChild(CParentItem* parent, StackMove move)
{
    const ItemType kind = parent->GetSelectedChildType();
    CItem* first = parent->selectedChildren.empty() ? nullptr : parent->selectedChildren.front();

    // What changes on the map: the first selected entry (what the view redraws for a selection)
    // and, when another selected child is the one that moves (a group picked by one of its
    // members), that child too, with its label: it is drawn again above or below what it covers
    // or lights wherever it lies.
    RectF area = kNoArea;
    if (first != nullptr) {
        area = first->GetRotatedBounds();
        first->AddAutoLabelRect(&area);
    }

    if (first != nullptr && first->IsChildSelected()) {
        // The selection lies inside a nested parent: it moves the child there and composes
        // itself again, which the nested parent's own bounds hold.
        switch (move) {
        case StackMove::ToFront:
            first->BringChildtoFront();
            break;
        case StackMove::Forward:
            first->BringChildForward();
            break;
        case StackMove::Backward:
            first->SendChildBackward();
            break;
        case StackMove::ToBack:
            first->SendChildtoBack();
            break;
        }
    } else if (std::vector<CItem*>* list = parent->GetItemArrayForItem(kind); list != nullptr && !list->empty()) {
        const int i = LastSelectedIndex(*list);
        const int n = static_cast<int>(list->size());
        bool moves = false;
        switch (move) {
        case StackMove::ToFront:
        case StackMove::Forward:
            moves = i != -1 && i < n - 1;
            break;
        case StackMove::Backward:
        case StackMove::ToBack:
            moves = i >= 1;
            break;
        }
        if (moves) {
            CItem* child = (*list)[static_cast<size_t>(i)];
            parent->selectedChildren.remove(child);
            const auto at = list->begin() + i;
            switch (move) {
            case StackMove::ToFront:
                std::rotate(at, at + 1, list->end());
                break;
            case StackMove::Forward:
                std::iter_swap(at, at + 1);
                break;
            case StackMove::Backward:
                std::iter_swap(at, at - 1);
                break;
            case StackMove::ToBack:
                std::rotate(list->begin(), at, at + 1);
                break;
            }
            parent->selectedChildren.push_back(child);
            if (child != first) {
                RectF moved = child->GetRotatedBounds();
                child->AddAutoLabelRect(&moved);
                area = UniteDirty(area, moved);
            }
        }
    }

    parent->PreRenderCombined(false, wxString(), area, false);
    return area;
}

RectF CParentItem::BringChildtoFront()
{
    return MoveSelectedChild(this, StackMove::ToFront);
}

RectF CParentItem::BringChildForward()
{
    return MoveSelectedChild(this, StackMove::Forward);
}

RectF CParentItem::SendChildBackward()
{
    return MoveSelectedChild(this, StackMove::Backward);
}

RectF CParentItem::SendChildtoBack()
{
    return MoveSelectedChild(this, StackMove::ToBack);
}
