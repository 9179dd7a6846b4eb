// The layers window: dragging entries to a new place, the buttons, double click, context menu.
#include "windows/LayersWnd.h"

#include <algorithm>
#include <wx/app.h>
#include <wx/bmpbuttn.h>
#include <wx/menu.h>

#include "controls/CustomTreeCtrl.h"
#include "frame/MainFrameWx.h"
#include "windows/LayersTreeEvents.h"
#include "windows/LayersWndLabels.h"

bool CLayersWnd::Accepts(ItemType container, ItemType kind) const
{
    switch (container) {
    case ITEM_CANVAS:
        return kind >= ITEM_REGION && kind != ITEM_DOOR_WINDOW && kind != ITEM_WALL_TOWER;
    case ITEM_LANDMASS:
        return kind >= ITEM_REGION && kind != ITEM_DOOR_WINDOW && kind != ITEM_WALL_TOWER && kind != ITEM_LEGEND;
    case ITEM_CORRIDOR:
    case ITEM_CLOSED_AREA:
    case ITEM_CAVE:
        switch (kind) {
        case ITEM_POOL:
        case ITEM_WALL:
        case ITEM_STRUCTURE:
        case ITEM_STAIRS:
        case ITEM_PATH:
        case ITEM_STREAM:
        case ITEM_ZONE:
        case ITEM_LABEL:
        case ITEM_FEATURE:
        case ITEM_LINK:
            return true;
        default:
            return false;
        }
    default:
        return false;
    }
}

void CLayersWnd::OnTreeDeleteItem(wxTreeEvent& event)
{
    // A node the drop in progress made may go again with a later move's subtree.
    m_movedNodes.erase(std::remove(m_movedNodes.begin(), m_movedNodes.end(), event.GetItem()), m_movedNodes.end());
    if (event.GetItem() == m_eyePressed)
        m_eyePressed.Unset();
    event.Skip();
}

// ---------------------------------------------------------------- drag and drop

void CLayersWnd::OnLayersTreectrlBeginDrag(wxTreeEvent& event)
{
    const wxTreeItemId node = event.GetItem();
    LabelScope scope(this);
    if (!node.IsOk() || node == FindCanvasRoot())
        return;
    CLayersItem entry;
    GetItemParentage(node, &entry);
    if (entry.GetItemPosition() == -1)
        return;
    m_tree->SetItemDragging(true);
    event.Allow();
}

void CLayersWnd::OnLayersTreectrlEndDrag(wxTreeEvent& event)
{
    if (!m_tree->IsItemDragging())
        return;
    LabelScope scope(this);
    m_updating = true;
    m_movedNodes.clear();
    m_dropChangedParent = false;
    const wxTreeItemId target = event.GetItem();
    const std::vector<wxTreeItemId> dragged = m_tree->GetDraggingList();
    // The tree control drops a deleted node from its drag list: only a node still listed there
    // may be touched (a road under a landmass moved before it is gone with the landmass's node).
    auto stillListed = [this](const wxTreeItemId& node) {
        const std::vector<wxTreeItemId> now = m_tree->GetDraggingList();
        return std::find(now.begin(), now.end(), node) != now.end();
    };
    if (target.IsOk() && !dragged.empty() && std::find(dragged.begin(), dragged.end(), target) == dragged.end()) {
        enum class Drop { Entry, Branch, Overlay } mode;
        ItemType targetKind = KindOf(target);
        const LayerRoot targetOverlay = FindSelectedOverlayType(target);
        if (targetKind != ITEM_NONE) {
            mode = Drop::Entry;
        } else if (target == FindCanvasRoot()) {
            targetKind = ITEM_CANVAS;
            mode = Drop::Entry;
        } else if (targetOverlay == LAYER_ROOT_NONE) {
            targetKind = BranchKindOf(target);
            mode = Drop::Branch;
        } else {
            mode = Drop::Overlay;
        }

        for (size_t i = 0; i < dragged.size(); ++i) {
            const wxTreeItemId node = dragged[i];
            const bool last = i + 1 == dragged.size();
            if (!stillListed(node) || !m_tree->GetItemParent(node).IsOk())
                continue;
            const LayerRoot overlay = FindSelectedOverlayType(node);
            ItemType kind = KindOf(node);
            const bool branchNode = kind == ITEM_NONE && overlay == LAYER_ROOT_NONE;
            if (branchNode)
                kind = BranchKindOf(node);   // a branch stands for its children

            wxTreeItemId insertAfter;
            wxTreeItemId placeholder;
            if (kind == ITEM_NONE && overlay != LAYER_ROOT_NONE) {
                if (mode != Drop::Overlay || targetOverlay != overlay)
                    continue;
                insertAfter = target;
            } else if (kind != ITEM_NONE && kind == targetKind) {
                if (mode == Drop::Entry) {
                    insertAfter = target;
                    for (size_t step = 0; step < i && insertAfter.IsOk(); ++step)
                        insertAfter = m_tree->GetNextSibling(insertAfter);
                } else if (mode == Drop::Branch) {
                    insertAfter = m_tree->GetLastChild(target);
                }
                if (!insertAfter.IsOk())
                    continue;
            } else if (kind != ITEM_NONE) {
                if (mode != Drop::Entry || !Accepts(targetKind, kind))
                    continue;
                const wxTreeItemId branch = FindBranch(target, kind);
                if (branch.IsOk()) {
                    insertAfter = m_tree->GetLastChild(branch);
                } else {
                    const wxTreeItemId made = MakeBranch(kind, target);
                    SetEye(made, Eye(node));
                    placeholder = m_tree->AppendItem(made, wxString());
                    insertAfter = placeholder;
                }
            } else {
                continue;
            }

            if (branchNode) {
                std::vector<wxTreeItemId> children;
                GetChildren(node, &children);
                for (auto child = children.rbegin(); child != children.rend(); ++child) {
                    MoveMapItem(*child, insertAfter, last);
                    const wxTreeItemId made = MoveTreeItem(*child, insertAfter, 0);
                    if (made.IsOk())
                        m_movedNodes.push_back(made);
                }
            } else {
                MoveMapItem(node, insertAfter, last);
                const wxTreeItemId made = MoveTreeItem(node, insertAfter, 0);
                if (made.IsOk())
                    m_movedNodes.push_back(made);
            }
            if (placeholder.IsOk())
                m_tree->Delete(placeholder);
        }
    }

    m_tree->SetItemDragging(false);
    Refresh();
    m_updating = false;
    m_tree->UnselectAll();
    // Each selection runs the window's selection handling, so the view follows the moved entries.
    const std::vector<wxTreeItemId> moved = m_movedNodes;
    for (const wxTreeItemId& node : moved) {
        if (std::find(m_movedNodes.begin(), m_movedNodes.end(), node) == m_movedNodes.end())
            continue;
        m_tree->SelectItem(node, true, false);
        m_tree->SetFocusedItem(node);
    }
    m_tree->SetCurSelectListItemStates(true);
    // A drop that moved nothing leaves no row selected: a pass over the empty list makes the map
    // let go of the dragged entries too, and turns Delete and Copy off.
    if (moved.empty())
        UpdateSelection();
    m_movedNodes.clear();
    // A move into another container makes the map deselect everything and say so at once, before
    // the selections above reach it: that notice, handled first, empties the tree, and then the
    // map takes up the moved entries. Asked once more behind them, the frame shows the map's
    // selection in the tree again.
    if (m_dropChangedParent)
        Post(UWM_ITEM_SELECTION, 0);
    m_dropChangedParent = false;
}

void CLayersWnd::MoveMapItem(wxTreeItemId moved, wxTreeItemId insertAfter, bool last)
{
    if (!moved.IsOk() || !insertAfter.IsOk())
        return;
    LabelScope scope(this);
    const ItemType kind = KindOf(moved);
    auto* source = new CLayersItem();
    auto* target = new CLayersItem();
    GetItemParentage(moved, source);
    GetItemParentage(insertAfter, target);
    bool within = true;
    if (kind == ITEM_LANDMASS) {
        int place = insertAfter == FindCanvasRoot() ? 0 : PlaceOf(insertAfter) + 1;
        if (target->GetLandmassPosition() < source->GetLandmassPosition())
            ++place;
        target->SetItemPosition(place);
    } else {
        target->SetItemPosition(PlaceOf(insertAfter));
        within = source->GetLandmassPosition() == target->GetLandmassPosition() &&
                 source->GetParentPosition() == target->GetParentPosition() &&
                 source->GetParentItemType() == target->GetParentItemType() &&
                 source->GetSecondParentPosition() == target->GetSecondParentPosition() &&
                 source->GetSecondParentItemType() == target->GetSecondParentItemType();
    }
    if (within) {
        Post(UWM_LAYERS_ORDER_CHANGE, target->GetItemPosition(), source, last ? 1 : 0);
        delete target;
        return;
    }
    const bool frame = wxTheApp != nullptr && wxTheApp->GetTopWindow() != nullptr;
    if (frame && m_changeParent) {
        m_dropChangedParent = true;
        m_changeParent(source, target, last);
    } else {
        delete source;
        delete target;
    }
}

wxTreeItemId CLayersWnd::MoveTreeItem(wxTreeItemId moved, wxTreeItemId insertAfter, int keep)
{
    if (!moved.IsOk() || !insertAfter.IsOk())
        return wxTreeItemId();
    for (wxTreeItemId above = m_tree->GetItemParent(insertAfter); above.IsOk(); above = m_tree->GetItemParent(above)) {
        if (above == moved)
            return wxTreeItemId();
    }
    const wxTreeItemId parent = m_tree->GetItemParent(insertAfter);
    if (!parent.IsOk())
        return wxTreeItemId();
    // With the moved node's lock (its item is as locked as before).
    const wxTreeItemId made = m_tree->InsertItem(parent, insertAfter, m_tree->GetItemText(moved), m_tree->GetItemImage(moved));
    // Hidden, or the moved node's eye when it has one.
    SetEye(made, Eye(moved) == 1 ? 1 : 0);
    MoveChildren(made, moved);
    if (keep == 0) {
        const wxTreeItemId oldParent = m_tree->GetItemParent(moved);
        m_tree->Delete(moved);
        if (oldParent.IsOk() && oldParent != m_tree->GetRootItem() && !m_tree->ItemHasChildren(oldParent)) {
            const wxTreeItemId above = m_tree->GetItemParent(oldParent);
            m_tree->Delete(oldParent);
            if (above == FindCanvasRoot())
                UpdateBranchEye(above);
        } else {
            UpdateBranchEye(oldParent);
        }
    }
    UpdateBranchEye(parent);
    return made;
}

void CLayersWnd::MoveChildren(wxTreeItemId newParent, wxTreeItemId oldNode)
{
    if (!newParent.IsOk() || !oldNode.IsOk())
        return;
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = m_tree->GetFirstChild(oldNode, cookie); child.IsOk();
         child = m_tree->GetNextSibling(child)) {
        const wxTreeItemId copy = m_tree->AppendItem(newParent, m_tree->GetItemText(child), m_tree->GetItemImage(child));
        SetEye(copy, Eye(child));
        if (m_tree->ItemHasChildren(child))
            MoveChildren(copy, child);
    }
}

// ---------------------------------------------------------------- buttons

void CLayersWnd::OnCopyBitmapbuttonClick(wxCommandEvent&)
{
    if (m_currentEntry.GetItemType() != ITEM_NONE)
        Post(UWM_LAYERS_COPY, 0);
}

void CLayersWnd::OnPasteBitmapbuttonClick(wxCommandEvent&)
{
    Post(UWM_LAYERS_PASTE, 0);
}

void CLayersWnd::OnDeleteBitmapbuttonClick(wxCommandEvent&)
{
    if (m_currentEntry.GetItemType() == ITEM_NONE)
        return;
    // With no row selected (the lists cleared by the last Delete, the current entry kept) there is
    // nothing to delete: the map's delete would take the guideline under the last press instead.
    if (m_tree->GetSelectionList().empty())
        return;
    Post(UWM_LAYERS_DELETE, 0);
    m_tree->ClearList(true);
    m_branchSelected = false;
}

void CLayersWnd::UpdatePasteButton(bool enabled)
{
    m_pasteButton->Enable(enabled);
}

// ---------------------------------------------------------------- double click and menu

void CLayersWnd::OnLeftDClick(wxMouseEvent& event)
{
    // Two quick clicks on an eye: the second press is a press on the eye as the first was, kept
    // from the tree (which would pick the row alone) and turning the eye on its release.
    if (const wxTreeItemId eye = EyeUnderPlainPress(event); eye.IsOk())
        m_eyePressed = eye;
    else
        event.Skip();
    const wxTreeItemId node = m_tree->GetFocusedItem();
    if (!node.IsOk())
        return;
    auto* entry = new CLayersItem();
    GetItemParentage(node, entry);
    const int root = entry->GetRootType();
    const bool overlay = root >= LAYER_ROOT_GRID && root <= LAYER_ROOT_BORDER;
    if (overlay)
        Post(UWM_LAYERS_OPEN_OVERLAY, 0, entry);
    else if (entry->GetItemPosition() >= 0)
        Post(UWM_LAYERS_CENTER_ITEM, 0, entry);
    else
        delete entry;
}

void CLayersWnd::OnContextMenu(wxContextMenuEvent& event)
{
    event.Skip();
    if (event.GetPosition() == wxDefaultPosition)
        return;
    const wxPoint point = ScreenToClient(event.GetPosition());
    int flags = 0;
    const wxTreeItemId hit = m_tree->HitTest(m_tree->ScreenToClient(event.GetPosition()), flags);
    if (!hit.IsOk())
        return;
    wxMenu* menu = CMainFrameWx::CreateMainContextMenu();
    if (menu == nullptr)
        return;
    // The click's selection reaches the map through queued events: they are handled before the
    // menu asks the map which commands apply, so that its commands find the clicked item selected.
    if (wxTheApp != nullptr)
        wxTheApp->ProcessPendingEvents();
    PopupMenu(menu, point);
    delete menu;
}
