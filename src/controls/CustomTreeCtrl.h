#pragma once
// CCustomTreeCtrl: the layers tree. Beside the toolkit's selection it keeps its own ordered
// multi-selection list and applies the layers window's selection rules: Ctrl-click toggles an
// item, Shift-click selects a run of siblings, Alt-click removes an item, Shift+Up and
// Shift+Down grow or shrink the run (each change told to the owner as a click's is), a click on
// empty space deselects everything in the map.
// It keeps a copy of the list while items are dragged, scrolls while a drag holds the mouse at
// the top or bottom edge, and turns the expanded state of its branches into bits and back.
//
// Items at depth 2 or 4 (the root at depth 0) are group items: listing or unlisting one selects
// or deselects its direct children too, and range selection passes over them.
#include <set>
#include <unordered_map>
#include <unordered_set>
#include <vector>
#include <wx/timer.h>
#include "controls/TreeCheckCtrl.h"

class CCustomTreeCtrl;

// Scrolls the tree one line per tick while it holds the mouse capture; stops itself otherwise.
class AutoScrollTimer : public wxTimer
{
public:
    AutoScrollTimer(CCustomTreeCtrl* tree, int direction) : m_tree(tree), m_direction(direction) {}
    ~AutoScrollTimer() override = default;
    void Notify() override;
    int GetDirection() const { return m_direction; }

private:
    CCustomTreeCtrl* m_tree;
    int m_direction;  // -1 up, 1 down
};

class CCustomTreeCtrl : public wxTreeCheckCtrl
{
public:
    CCustomTreeCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                    const wxSize& size = wxDefaultSize, long style = wxTR_DEFAULT_STYLE);
    ~CCustomTreeCtrl() override;

    // Selecting (whatever the way) notes the item among those that may be selected.
    void SelectItem(const wxTreeItemId& item, bool select = true) override;
    void SelectChildren(const wxTreeItemId& parent) override;
    // Unselects every item silently, as the toolkit does by walking the whole tree (on a big
    // map's tree, long). Only the items noted since the last walk can be selected, unless the
    // toolkit selected others on its own (a click, a key, a drag) or items went away since: such a
    // change of the tree, and a noted item with children, make it walk again.
    void UnselectAll() override;
    // The selection call with a third flag. Selecting with the flag set selects the range from the
    // current item to the item as the toolkit's extended selection does (the current item stays,
    // the range takes its selected state); without it the item is added to the selection. Nothing
    // already selected is unselected. Unselecting with the flag set sends the selection notices;
    // without it the item is unselected silently.
    void SelectItem(const wxTreeItemId& item, bool select, bool flag);

    // Scrolls to the view start given (scroll units), the rows laid out first: right after the
    // tree is filled anew its scroll range is not known yet.
    void ScrollToViewStart(const wxPoint& start);

    // Lists the item, keeping siblings in tree order, and unlists its parent.
    void AddToSelectionList(wxTreeItemId item);
    // While one is open, many items are selected and listed in a row: the selected children of
    // each parent met are kept in order, so that placing an item costs a lookup and not a walk
    // back over its unselected siblings. The list comes out as without it. Meanwhile only this
    // control's SelectItem changes the selection, and no item is added, moved or deleted.
    class AddingScope
    {
    public:
        explicit AddingScope(CCustomTreeCtrl* tree);
        ~AddingScope();
        AddingScope(const AddingScope&) = delete;
        AddingScope& operator=(const AddingScope&) = delete;

    private:
        CCustomTreeCtrl* m_tree;
    };
    // Lists every item the toolkit reports selected, in pre-order.
    void LoadCurSelectListItems();
    // Selects or deselects each listed item, with the direct children of listed group items,
    // without selection notices.
    void SetCurSelectListItemStates(bool select);
    // Deselects every selected item.
    void ClearSelection();
    // Selects the siblings from the earlier of the two items (in tree order) to the later one,
    // passing over group items; the later item is always selected. Clears the anchor.
    void SelectItems(wxTreeItemId from, wxTreeItemId to);
    // Empties the selection and drag lists, first deselecting the listed items (and their
    // selected parents below the root) when asked. The anchor stays.
    void ClearList(bool deselect);
    std::vector<wxTreeItemId> GetSelectionList() const { return m_selectionList; }
    // The toolkit finds an item's siblings by searching its parent's children for it; these
    // reach them by the item's index, numbered once per parent, so that walking n siblings
    // costs n steps and not n * n. The answers are the toolkit's.
    wxTreeItemId GetNextSibling(const wxTreeItemId& item) const override;
    wxTreeItemId GetPrevSibling(const wxTreeItemId& item) const override;
    // The item's index among its parent's children; false when it has no parent.
    bool IndexAmongSiblings(const wxTreeItemId& item, size_t& index) const;
    std::vector<wxTreeItemId> GetDraggingList() const { return m_dragList; }
    bool IsItemDragging() const { return m_dragging; }
    // Sets the flag and copies the selection list into the drag list; ending a drag then
    // deselects and empties both lists.
    void SetItemDragging(bool dragging);
    // The expanded flags of the start item (the root, or its first child when the root is hidden)
    // and its descendants in pre-order; [false] when the start item is missing or childless.
    // The flags are kept from the last walk while no item is added, deleted, sorted, expanded or
    // collapsed (every undo step asks, and a big map's tree is long to walk).
    std::vector<bool> GetExpandedState() const;
    // The same flags walked afresh.
    std::vector<bool> WalkExpandedState() const;

    // An empty label, or one of a few spaces, is drawn blank but as wide as a short name, so that
    // its row can be seen, clicked and highlighted as a named row; the label is still reported
    // as it was given.
    wxString GetItemText(const wxTreeItemId& item) const override;
    void SetItemText(const wxTreeItemId& item, const wxString& text) override;

    // The changes of the tree that change its expanded flags forget the kept ones.
    wxTreeItemId AddRoot(const wxString& text, int image = -1, int selImage = -1,
                         wxTreeItemData* data = nullptr) override;
    void Delete(const wxTreeItemId& item) override;
    void DeleteChildren(const wxTreeItemId& item) override;
    void DeleteAllItems() override;
    void Expand(const wxTreeItemId& item) override;
    void Collapse(const wxTreeItemId& item) override;
    void CollapseAndReset(const wxTreeItemId& item) override;
    void SortChildren(const wxTreeItemId& item) override;
    void SetWindowStyleFlag(long styles) override;
    // Restores such flags; items beyond the vector's end keep their state.
    void SetExpandedState(const std::vector<bool>& state);
    // The next sibling of the nearest ancestor that has one, below the root; invalid otherwise.
    wxTreeItemId GetParentsNextSibling(wxTreeItemId item) const;
    // The last descendant along last children; invalid for an item without children.
    wxTreeItemId GetLastChildOfItem(wxTreeItemId item) const;
    // The pre-order successor.
    wxTreeItemId GetNext(wxTreeItemId item) const;

    // The anchor of the next Shift range (invalid when none).
    wxTreeItemId GetAnchor() const { return m_anchor; }
    // The running auto-scroll timer, null when none.
    const AutoScrollTimer* GetAutoScrollTimer() const { return m_autoScrollTimer; }

protected:
    wxTreeItemId DoInsertItem(const wxTreeItemId& parent, size_t previous, const wxString& text, int image,
                              int selImage, wxTreeItemData* data) override;
    wxTreeItemId DoInsertAfter(const wxTreeItemId& parent, const wxTreeItemId& previous, const wxString& text,
                               int image, int selImage, wxTreeItemData* data) override;

private:
    // The blank text the toolkit is given in place of an empty label (measured once per font:
    // most rows of a big map are unnamed, and each measure costs a text layout).
    wxString BlankLabel() const;
    // The text to give the toolkit for a label of an item under the parent.
    wxString ShownLabel(const wxTreeItemId& parent, const wxString& text) const;
    // Keeps the label given for an item shown with another text; forgets it otherwise.
    void NoteShownLabel(const wxTreeItemId& item, const wxString& text, const wxString& shown);
    void ForgetExpandedState() { m_expandedKept = false; }
    // The selection may now hold items not noted: the next UnselectAll walks the tree.
    void ForgetMaybeSelected()
    {
        m_maybeSelectedKnown = false;
        m_maybeSelected.clear();
    }
    void NoteMaybeSelected(const wxTreeItemId& item);
    void OnTreeKeyDown(wxTreeEvent& event);
    void OnLMouseDown(wxMouseEvent& event);
    void OnLMouseUp(wxMouseEvent& event);
    void OnLMouseDClick(wxMouseEvent& event);
    void HandleLeftDown(wxMouseEvent& event);
    void OnRMouseDown(wxMouseEvent& event);
    void OnMouseMove(wxMouseEvent& event);
    void OnEnterWindow(wxMouseEvent& event);
    void OnLeaveWindow(wxMouseEvent& event);
    void OnMouseCaptureLost(wxMouseCaptureLostEvent& event);
    void OnDeleteItem(wxTreeEvent& event);

    bool HasChildren(const wxTreeItemId& item) const;
    bool IsGroupItem(const wxTreeItemId& item) const;
    wxTreeItemId GetGrandparent(const wxTreeItemId& item) const;
    bool IsListed(const wxTreeItemId& item) const;
    void RemoveFromList(const wxTreeItemId& item);
    // The child of the parent at the index, reached directly.
    wxTreeItemId ChildAt(const wxTreeItemId& parent, size_t index) const;
    // The item's index among its parent's children (numbered once per parent and checked on each
    // use, so that a change of the tree is seen); false when it cannot be found so.
    bool PlaceAmongSiblings(const wxTreeItemId& parent, const wxTreeItemId& item, size_t& index);
    // The nearest previous sibling the toolkit reports selected, invalid when none; first tells
    // whether the item is first among its siblings or has no parent.
    wxTreeItemId NearestSelectedPrevSibling(const wxTreeItemId& item, bool& first);
    void SetSelected(const wxTreeItemId& item, bool select);
    // The indices of the parent's selected children, kept while an adding scope is open.
    const std::set<size_t>& SelectedChildPlaces(const wxTreeItemId& parent);
    // Brings the kept indices up to date after the item's selection may have changed.
    void NoteSelectionChange(const wxTreeItemId& item);
    // Deselects the selected parents (below the root) of the listed items.
    void DeselectListedParents();
    // Deselects the listed items and their selected parents and empties the selection list.
    void DropMultiSelection();
    // When the clicked item lies under another grandparent than the first listed item:
    // deselects and unlists everything and clears the anchor. True when that happened.
    bool GroupReset(const wxTreeItemId& clicked);
    // A Shift click on an item: selects the range from the anchor (the focused item when none)
    // to it, both under one parent; under another parent the item alone is selected. With no
    // anchor at all the click goes on to the tree. The left button also clears the listed items'
    // states first; the right button lets the click go on after a range.
    void ShiftClick(wxMouseEvent& event, const wxTreeItemId& hit, bool leftButton);
    void PostUpdateSelection();
    void PostDeselectAll();
    void StopAutoScroll();
    void AppendExpandedState(const wxTreeItemId& item, std::vector<bool>& state) const;
    void ApplyExpandedState(const wxTreeItemId& item, const std::vector<bool>& state, size_t& index);

    wxTreeItemId m_anchor;
    std::vector<wxTreeItemId> m_selectionList;
    std::vector<wxTreeItemId> m_dragList;
    // Per parent, the index of each child as last numbered (a hint, checked before use).
    std::unordered_map<void*, std::unordered_map<void*, size_t>> m_siblingPlaces;
    // While adding in a row: per parent, its child count and the indices of its selected children.
    struct SelectedChildren {
        bool built = false;
        size_t count = 0;
        std::set<size_t> places;
    };
    std::unordered_map<void*, SelectedChildren> m_selectedPlaces;
    bool m_adding = false;
    // While adding: the parents taken out of the selection list and not added since.
    std::unordered_set<void*> m_unlistedParents;
    // While adding: the listed items, once asked for (m_listedKnown), kept in step with the list.
    std::unordered_set<void*> m_listed;
    bool m_listedKnown = false;
    // The labels given for the items shown blank in their place.
    std::unordered_map<void*, wxString> m_blankLabels;
    mutable wxString m_blank;
    mutable wxFont m_blankFont;   // the font m_blank was measured in
    bool m_dragging = false;
    bool m_consumedLeftDown = false;  // the last left press was handled here alone
    // The row of the last plain press on the label of an already selected row: its release,
    // unless a drag came between, selects that row alone.
    wxTreeItemId m_pressedSelected;
    AutoScrollTimer* m_autoScrollTimer = nullptr;
    // The expanded flags of the last walk, while the tree has not changed since.
    mutable std::vector<bool> m_expandedState;
    mutable bool m_expandedKept = false;
    // While known: every selected item is among these (noted since the last walk unselected all).
    std::vector<wxTreeItemId> m_maybeSelected;
    bool m_maybeSelectedKnown = false;

    wxDECLARE_EVENT_TABLE();
};
