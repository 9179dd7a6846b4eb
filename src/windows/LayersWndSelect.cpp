// The layers window: eyes (visibility both ways) and selection (both ways).
#include "windows/LayersWnd.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>
#include <wx/app.h>
#include <wx/bmpbuttn.h>

#include "controls/CustomTreeCtrl.h"
#include "frame/DeselectAllEvent.h"
#include "windows/LayersTreeEvents.h"
#include "windows/LayersWndLabels.h"

// Keeps the layers tree and the rest of the program in step, in both directions. An eye click or a
// selection change in the tree becomes events queued to the top window through Post, while
// UpdateItemLayersVisibility and SetSelectedItems write lists of entries back into the tree.
// m_updating is set while code changes the selection, so that the tree's notices do not start a
// new pass. m_eyePressed and m_pressOpenedBranch carry what a mouse press did over to its release.
// m_currentEntry holds the address of the node handled last, with -1 as the item position of a
// whole branch.
void CLayersWnd::Post(wxEventType type, int integer, CLayersItem* entry, int id)
{
    wxWindow* top = wxTheApp != nullptr ? wxTheApp->GetTopWindow() : nullptr;
    if (top == nullptr) {
        // Post takes over entry in every case, so without a window to send to it is freed here.
        delete entry;
        return;
    }
    auto* event = new wxCommandEvent(type, id);
    event->SetInt(integer);
    // wxCommandEvent does not delete its client data, so from here the entry belongs to the
    // handler that receives the event.
    event->SetClientData(entry);
    // Queued, not processed at once: the caller finishes its changes to the tree first, and the
    // events then arrive in the order of the posts.
    top->GetEventHandler()->QueueEvent(event);
}

void CLayersWnd::EnableCopyDelete(bool enable)
{
    m_copyButton->Enable(enable);
    m_deleteButton->Enable(enable);
}

// ---------------------------------------------------------------- eyes

void CLayersWnd::SetEyesBelow(wxTreeItemId node, int state)
{
    // Goes down through every level below node; node's own eye is left to the caller.
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = m_tree->GetFirstChild(node, cookie); child.IsOk(); child = m_tree->GetNextSibling(child)) {
        SetEye(child, state);
        if (m_tree->ItemHasChildren(child))
            SetEyesBelow(child, state);
    }
}

// An invalid node, or a state other than hidden or shown, leaves the eyes below untouched.
void CLayersWnd::UpdateAllChildrenVisibility(wxTreeItemId node, TreeState state)
{
    if (node.IsOk() && (state == TREE_STATE_HIDDEN || state == TREE_STATE_SHOWN))
        SetEyesBelow(node, state);
}

// endsClick: the branch's last event ends the click (the view records the undo step on it).
void CLayersWnd::SendVisibilityUpdateForBranch(wxTreeItemId branch, CLayersItem entry, bool endsClick)
{
    // An empty branch posts nothing, not even the event that ends the click. The canvas click
    // therefore gathers only branches with kids before it picks the one that ends it.
    if (!HasKids(branch))
        return;
    // Landmasses are covered by a single event with item position -1, whatever their number;
    // branches of other types send one event per child.
    if (entry.GetItemType() == ITEM_LANDMASS) {
        auto* event = new CLayersItem();
        event->SetLandmassPosition(entry.GetLandmassPosition());
        event->SetItemPosition(-1);
        event->SetItemType(ITEM_LANDMASS);
        event->SetVisible(entry.GetVisible() != 0);
        Post(UWM_LAYERS_VISIBLE_CHANGE, endsClick ? 1 : 0, event);
        return;
    }
    std::vector<wxTreeItemId> children;
    GetChildren(branch, &children);
    for (size_t i = 0; i < children.size(); ++i) {
        auto* event = new CLayersItem();
        event->SetLandmassPosition(entry.GetLandmassPosition());
        event->SetParentPosition(entry.GetParentPosition());
        event->SetSecondParentPosition(entry.GetSecondParentPosition());
        event->SetParentItemType(entry.GetParentItemType());
        event->SetSecondParentItemType(entry.GetSecondParentItemType());
        event->SetItemType(entry.GetItemType());
        event->SetVisible(entry.GetVisible() != 0);
        event->SetItemPosition(int(i));
        // With endsClick set, three children post the integers 0, 0, 1; without it, 0, 0, 0.
        Post(UWM_LAYERS_VISIBLE_CHANGE, endsClick && i + 1 == children.size() ? 1 : 0, event);
    }
}

// Gives the row whose eye was pressed, or an invalid id. A press with a modifier key held counts
// as no eye press, so OnTreeLeftDown hands it to the tree as an ordinary press.
wxTreeItemId CLayersWnd::EyeUnderPlainPress(const wxMouseEvent& event) const
{
    int flags = 0;
    const wxTreeItemId hit = m_tree->HitTest(event.GetPosition(), flags);
    if (hit.IsOk() && (flags & wxTREE_HITTEST_ONITEMSTATEICON) && event.GetModifiers() == wxMOD_NONE)
        return hit;
    return wxTreeItemId();
}

void CLayersWnd::OnTreeLeftDown(wxMouseEvent& event)
{
    if (const wxTreeItemId eye = EyeUnderPlainPress(event); eye.IsOk()) {
        // The press is not skipped on to the tree, so pressing an eye does not select its row; the
        // release decides whether it was a click.
        m_eyePressed = eye;
        return;
    }
    m_eyePressed.Unset();
    // Cleared before the tree sees the press, because the tree's handling may select a row and so
    // reach UpdateSelection, which sets the flag for the release to read.
    m_pressOpenedBranch = false;
    event.Skip();
}

void CLayersWnd::OnTreeLeftUp(wxMouseEvent& event)
{
    if (!m_eyePressed.IsOk()) {
        // When the press made UpdateSelection select a branch with its children, the release is
        // withheld from the tree, so that its own release handling cannot change that selection.
        if (!m_pressOpenedBranch)
            event.Skip();
        m_pressOpenedBranch = false;
        return;
    }
    int flags = 0;
    const wxTreeItemId hit = m_tree->HitTest(event.GetPosition(), flags);
    // Only a release over the eye that was pressed is a click; sliding off to another row or to
    // the label cancels it.
    const bool sameEye = hit == m_eyePressed && (flags & wxTREE_HITTEST_ONITEMSTATEICON);
    m_eyePressed.Unset();
    if (sameEye) {
        // The tree control turns the eye, then the notification reaches this window.
        wxTreeEvent click(wxEVT_TREE_STATE_IMAGE_CLICK, m_tree, hit);
        m_tree->GetEventHandler()->ProcessEvent(click);
    }
}

// Climbs from node to the ancestor that sits directly in a landmass branch and tells whether its
// eye is closed. The climb starts at the parent, so node's own eye plays no part, and a node with
// no such ancestor gives false.
bool CLayersWnd::UnderClosedLandmass(wxTreeItemId node) const
{
    for (wxTreeItemId above = m_tree->GetItemParent(node); above.IsOk(); above = m_tree->GetItemParent(above)) {
        const wxTreeItemId branch = m_tree->GetItemParent(above);
        if (branch.IsOk() && BranchKindOf(branch) == ITEM_LANDMASS)
            return Eye(above) != 1;
    }
    return false;
}

void CLayersWnd::OnItemStateClick(wxTreeEvent& event)
{
    event.Skip();
    const wxTreeItemId node = event.GetItem();
    if (!node.IsOk())
        return;
    LabelScope scope(this);
    // This is the state after the turn, and any value other than 1 counts as closed.
    const int state = Eye(node) == 1 ? 1 : 0;
    // The map draws nothing of a hidden landmass: a row below its closed eye stays closed.
    if (state == 1 && UnderClosedLandmass(node)) {
        // The eye is put back and nothing is posted, so the refused click changes nothing outside
        // the tree.
        SetEye(node, 0);
        return;
    }
    CLayersItem entry;
    GetItemParentage(node, &entry);
    entry.SetVisible(state == 1);
    if (HasKids(node))
        UpdateAllChildrenVisibility(node, TreeState(state));
    const bool branchEntry = entry.GetItemPosition() == -1 && entry.GetRootType() == LAYER_ROOT_NONE;
    if (node == FindCanvasRoot()) {
        // One click, one undo step: only the last event records. The Landmasses branch's event,
        // which addresses the Canvas (landmass position 0, item position -1, the map's step),
        // goes last; a map with no landmass beside the base one gets that event on its own, which
        // changes no item, so that its step is named for the map too.
        std::vector<std::pair<wxTreeItemId, ItemType>> branches;
        wxTreeItemIdValue cookie;
        for (wxTreeItemId branch = m_tree->GetFirstChild(node, cookie); branch.IsOk();
             branch = m_tree->GetNextSibling(branch)) {
            const ItemType kind = BranchKindOf(branch);
            if (kind != ITEM_NONE && HasKids(branch))
                branches.emplace_back(branch, kind);
        }
        // Landmasses, A, B becomes A, B, Landmasses; the other branches keep their order.
        if (!branches.empty() && branches.front().second == ITEM_LANDMASS)
            std::rotate(branches.begin(), branches.begin() + 1, branches.end());
        // An empty list counts as true, so a canvas whose branches have no kids posts nothing: the
        // loop has no turns and the separate map step is left out.
        const bool mapStepLast = branches.empty() || branches.back().second == ITEM_LANDMASS;
        for (size_t i = 0; i < branches.size(); ++i) {
            CLayersItem perBranch = entry;
            perBranch.SetItemType(branches[i].second);
            SendVisibilityUpdateForBranch(branches[i].first, perBranch, mapStepLast && i + 1 == branches.size());
        }
        if (!mapStepLast) {
            auto* mapStep = new CLayersItem();
            mapStep->SetLandmassPosition(0);
            mapStep->SetItemPosition(-1);
            mapStep->SetItemType(ITEM_LANDMASS);
            mapStep->SetVisible(state == 1);
            Post(UWM_LAYERS_VISIBLE_CHANGE, 1, mapStep);
        }
    } else if (branchEntry) {
        SendVisibilityUpdateForBranch(node, entry);
        UpdateBranchEye(m_tree->GetItemParent(node));
    } else {
        Post(UWM_LAYERS_VISIBLE_CHANGE, 1, new CLayersItem(entry));
        UpdateBranchEye(m_tree->GetItemParent(node));
    }
}

void CLayersWnd::UpdateItemLayersVisibility(std::vector<CLayersItem>* entries)
{
    // The former value is put back instead of false, so that a call made during another update
    // does not let selection notices through too early.
    const bool updating = m_updating;
    m_updating = true;
    m_tree->UnselectAll();
    ResetCurrentAddress();
    m_tree->ClearList(true);
    m_updating = updating;
    // A null list still clears the selection above; only the eyes stay as they were.
    if (entries == nullptr)
        return;
    LabelScope scope(this);
    // The loop below leaves an entry by continue only: a return before Thaw would keep the tree
    // frozen.
    m_tree->Freeze();
    for (const CLayersItem& entry : *entries) {
        const int state = entry.GetVisible() != 0 ? 1 : 0;
        const int root = entry.GetRootType();
        if (root == LAYER_ROOT_CANVAS)
            continue;
        if (root == LAYER_ROOT_GRID || root == LAYER_ROOT_SHORELINES) {
            const wxTreeItemId overlay = GetOverlayTreeRoot(entry.GetRootType(), entry.GetVisible());
            // A negative position addresses the whole overlay, its own row and all below it;
            // position 2 sets just the child at place 2.
            if (entry.GetItemPosition() < 0) {
                SetEye(overlay, state);
                SetEyesBelow(overlay, state);
            } else {
                SetEye(ChildAt(overlay, entry.GetItemPosition()), state);
            }
            continue;
        }
        // These rows are found by name, not by position. The test comes before the one for
        // ITEM_NONE, so such an entry is applied even when it has no item type.
        if (root != LAYER_ROOT_NONE || (entry.GetLandmassPosition() == 0 && entry.GetItemPosition() == -1)) {
            SetEye(SearchTopLevelByName(entry.GetItemName()), state);
            continue;
        }
        if (entry.GetItemType() == ITEM_NONE)
            continue;
        const wxTreeItemId node = entry.GetItemType() == ITEM_LANDMASS ? OwnerNode(entry.GetLandmassPosition())
                                                                       : FindEntryNode(entry);
        if (node.IsOk()) {
            SetEye(node, state);
            SetEyesBelow(node, state);
            // Comes last, once the node and everything below it have their new state.
            UpdateBranchEye(m_tree->GetItemParent(node));
        }
    }
    m_tree->Thaw();
    m_tree->Refresh();
}

// ---------------------------------------------------------------- selection from the tree

void CLayersWnd::OnLayersTreectrlSelChanged(wxTreeEvent& event)
{
    const wxTreeItemId node = event.GetItem();
    // Notices raised by this window's own selecting stop here; otherwise each child selected by
    // UpdateSelection would start another pass.
    if (m_updating || !node.IsOk() || m_tree->IsItemDragging())
        return;
    // The toolkit reports unselecting too (the tree control's own list handling unselects with
    // notices): only a node that is selected now starts a pass.
    if (!m_tree->IsSelected(node))
        return;
    // The same node reported as old and new starts the list afresh with that node.
    if (node == event.GetOldItem())
        m_tree->ClearList(false);
    // Must precede UpdateSelection, which works from the list and not from the event.
    m_tree->AddToSelectionList(node);
    UpdateSelection();
}

void CLayersWnd::OnUpdateSelection(wxCommandEvent&)
{
    UpdateSelection();
}

// Replays the whole selection list instead of the difference: the view first drops everything,
// then gets the listed nodes one after another.
void CLayersWnd::UpdateSelection()
{
    LabelScope scope(this);
    Post(UWM_DESELECT_ALL, 1);
    // A copy, because the loop adds a branch's children to the tree's list; they are not visited
    // in this pass.
    const std::vector<wxTreeItemId> listed = m_tree->GetSelectionList();
    if (listed.empty()) {
        ResetCurrentAddress();
        m_currentEntry.SetVisible(false);
        Post(UWM_LAYERS_SELECTION_CHANGE, 0, new CLayersItem());
        EnableCopyDelete(false);
        m_branchSelected = false;
        return;
    }
    const wxTreeItemId canvas = FindCanvasRoot();
    bool openedBranch = false;
    for (const wxTreeItemId& node : listed) {
        if (!node.IsOk())
            continue;
        const int eye = Eye(node);
        if (eye != 1) {
            // A hidden node's blank entry makes the view drop what was selected before it.
            ResetCurrentAddress();
            m_currentEntry.SetVisible(eye == 1);
            auto* blank = new CLayersItem();
            blank->SetVisible(eye == 1);
            Post(UWM_LAYERS_SELECTION_CHANGE, 0, blank);
            EnableCopyDelete(false);
            m_branchSelected = false;
            continue;
        }
        if (node == canvas) {
            m_currentEntry.SetLandmassPosition(-1);
            m_currentEntry.SetItemPosition(-1);
            m_currentEntry.SetItemType(ITEM_NONE);
            EnableCopyDelete(false);
            m_branchSelected = false;
            Post(UWM_DESELECT_ALL, 1);
            Post(UWM_ITEM_SELECTION, 1);
            continue;
        }
        CLayersItem entry;
        GetItemParentage(node, &entry);
        entry.SetVisible(true);
        m_currentEntry = entry;
        m_branchSelected = entry.GetItemPosition() == -1;
        // Such a row is remembered as the current entry, but no event is posted for it and the
        // buttons keep their state.
        if (entry.GetRootType() != LAYER_ROOT_NONE)
            continue;
        const bool branch = entry.GetItemPosition() == -1;
        // The integer tells a whole branch (1) from a single item (0).
        Post(UWM_LAYERS_SELECTION_CHANGE, branch ? 1 : 0, new CLayersItem(entry));
        EnableCopyDelete(true);
        if (!branch)
            continue;
        openedBranch = true;
        m_pressOpenedBranch = true;
        m_updating = true;
        wxTreeItemIdValue cookie;
        for (wxTreeItemId child = m_tree->GetFirstChild(node, cookie); child.IsOk();
             child = m_tree->GetNextSibling(child)) {
            m_tree->SelectItem(child, true, false);
            m_tree->AddToSelectionList(child);
        }
        // Selecting moved the focus to the last child: the clicked branch keeps it. The toolkit
        // focuses a node by selecting it, so the branch is unselected around that.
        m_tree->SelectItem(node, false, false);
        m_tree->SetFocusedItem(node);
        m_tree->SelectItem(node, false, false);
        m_tree->Expand(node);
        m_updating = false;
    }
    // Sent only when no listed node was a branch; an empty list has returned before this.
    if (!openedBranch)
        Post(UWM_LAYERS_SELECTION_FINISHED, 0);
}

// ---------------------------------------------------------------- selection from the view

void CLayersWnd::SetSelectedItems(std::vector<CLayersItem>* entries)
{
    // Null leaves the selection alone, whereas an empty list runs on to the clearing at the end.
    if (entries == nullptr)
        return;
    LabelScope scope(this);
    m_updating = true;
    const wxTreeItemId canvas = FindCanvasRoot();
    const wxTreeItemId hidden = m_tree->GetRootItem();
    // The generic tree control's child cookie is the index of the next child: a row is reached by
    // its place without walking the rows before it.
    auto nodeAt = [&](wxTreeItemId branch, int place) -> wxTreeItemId {
        // A negative place cast to size_t would turn into a huge index.
        if (!branch.IsOk() || place < 0)
            return wxTreeItemId();
        wxTreeItemIdValue cookie = reinterpret_cast<wxTreeItemIdValue>(static_cast<size_t>(place));
        return m_tree->GetNextChild(branch, cookie);
    };
    bool found = false;
    std::optional<CCustomTreeCtrl::AddingScope> adding(std::in_place, m_tree);
    // The toolkit's selection notices of these rows would reach only this window, which passes
    // them over while it updates: they are not sent.
    std::optional<wxEventBlocker> quiet(std::in_place, m_tree, wxEVT_TREE_SEL_CHANGING);
    quiet->Block(wxEVT_TREE_SEL_CHANGED);
    for (size_t k = 0; k < entries->size(); ++k) {
        const CLayersItem& entry = (*entries)[k];
        const wxTreeItemId owner = OwnerNode(entry.GetLandmassPosition());
        if (!owner.IsOk() || entry.GetItemType() == ITEM_NONE)
            continue;
        wxTreeItemId parentNode, secondNode, node;
        // The address is resolved from the outside in: owner, parent, second parent, item. With a
        // parent at place 2 and no second parent, the item is looked up in a branch below that
        // parent.
        if (entry.GetItemType() == ITEM_LANDMASS) {
            node = owner;
        } else if (entry.GetParentItemType() == ITEM_NONE) {
            node = nodeAt(FindBranch(owner, entry.GetItemType()), entry.GetItemPosition());
        } else {
            parentNode = ChildAt(FindBranch(owner, entry.GetParentItemType()), entry.GetParentPosition());
            if (!parentNode.IsOk())
                continue;
            wxTreeItemId container = parentNode;
            if (entry.GetSecondParentItemType() != ITEM_NONE) {
                secondNode = ChildAt(FindBranch(parentNode, entry.GetSecondParentItemType()),
                                     entry.GetSecondParentPosition());
                if (!secondNode.IsOk())
                    continue;
                container = secondNode;
            }
            node = nodeAt(FindBranch(container, entry.GetItemType()), entry.GetItemPosition());
        }
        if (!node.IsOk())
            continue;
        m_tree->SelectItem(node, true, false);
        m_tree->SetFocusedItem(node);
        for (wxTreeItemId above = m_tree->GetItemParent(node); above.IsOk() && above != hidden;
             above = m_tree->GetItemParent(above)) {
            if (!m_tree->IsExpanded(above))
                m_tree->Expand(above);
        }
        // Only the entry in the list's last place scrolls the tree and sets the current address.
        if (k + 1 == entries->size()) {
            m_tree->EnsureVisible(node);
            ResetCurrentAddress();
            // Position 0 is the canvas, so landmass rows count from 1: the row at place 2 has
            // position 3.
            m_currentEntry.SetLandmassPosition(owner == canvas ? 0 : PlaceOf(owner) + 1);
            if (entry.GetItemType() == ITEM_LANDMASS) {
                m_currentEntry.SetItemPosition(-1);
                m_currentEntry.SetItemType(ITEM_LANDMASS);
            } else {
                if (parentNode.IsOk()) {
                    m_currentEntry.SetParentPosition(PlaceOf(parentNode));
                    m_currentEntry.SetParentItemType(entry.GetParentItemType());
                }
                if (secondNode.IsOk()) {
                    m_currentEntry.SetSecondParentPosition(PlaceOf(secondNode));
                    m_currentEntry.SetSecondParentItemType(entry.GetSecondParentItemType());
                }
                m_currentEntry.SetItemPosition(PlaceOf(node));
                m_currentEntry.SetItemType(entry.GetItemType());
            }
        }
        // The canvas is shown selected but stays out of the selection list.
        if (node != canvas)
            m_tree->AddToSelectionList(node);
        found = true;
    }
    // Released in the reverse order of their making, before the calls below. From here notices are
    // sent again, and m_updating, still set, makes OnLayersTreectrlSelChanged pass them over.
    quiet.reset();
    adding.reset();
    if (found) {
        m_tree->SetCurSelectListItemStates(true);
        EnableCopyDelete(true);
    } else {
        m_tree->UnselectAll();
        ResetCurrentAddress();
        m_tree->ClearList(true);
        EnableCopyDelete(false);
        m_branchSelected = false;
    }
    m_updating = false;
}

std::vector<bool> CLayersWnd::GetTreeExpandedState()
{
    return m_tree->GetExpandedState();
}

void CLayersWnd::SetTreeExpandedState(std::vector<bool> state)
{
    m_tree->SetExpandedState(state);
}
