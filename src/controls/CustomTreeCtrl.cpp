#include "controls/CustomTreeCtrl.h"

#include <algorithm>
#include <wx/app.h>

#include "archive/InterfaceGlobals.h"
#include "frame/DeselectAllEvent.h"
#include "windows/LayersTreeEvents.h"

wxBEGIN_EVENT_TABLE(CCustomTreeCtrl, wxTreeCheckCtrl)
    EVT_TREE_KEY_DOWN(wxID_ANY, CCustomTreeCtrl::OnTreeKeyDown)
    EVT_TREE_DELETE_ITEM(wxID_ANY, CCustomTreeCtrl::OnDeleteItem)
    EVT_LEFT_DOWN(CCustomTreeCtrl::OnLMouseDown)
    EVT_LEFT_DCLICK(CCustomTreeCtrl::OnLMouseDClick)
    EVT_LEFT_UP(CCustomTreeCtrl::OnLMouseUp)
    EVT_RIGHT_DOWN(CCustomTreeCtrl::OnRMouseDown)
    EVT_MOTION(CCustomTreeCtrl::OnMouseMove)
    EVT_ENTER_WINDOW(CCustomTreeCtrl::OnEnterWindow)
    EVT_LEAVE_WINDOW(CCustomTreeCtrl::OnLeaveWindow)
    EVT_MOUSE_CAPTURE_LOST(CCustomTreeCtrl::OnMouseCaptureLost)
wxEND_EVENT_TABLE()

namespace {

// A click counts as one on an item when it hits its expand button, label or state image.
constexpr int kQualifyingHit = wxTREE_HITTEST_ONITEMBUTTON | wxTREE_HITTEST_ONITEMLABEL | wxTREE_HITTEST_ONITEMSTATEICON;
constexpr int kEdgeZone = 5;
constexpr int kScrollInterval = 50;  // ms

} // namespace

void AutoScrollTimer::Notify()
{
    if (m_tree && m_tree->HasCapture())
        m_tree->ScrollLines(m_direction);
    else
        Stop();
}

CCustomTreeCtrl::CCustomTreeCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
    : wxTreeCheckCtrl(parent, id, pos, size, style)
{
    // The toolkit's own handling of the pointer and the keys selects items (runs, drop targets)
    // past SelectItem: bound here, ahead of every handler of the control's table.
    const auto forgetOnMouse = [this](wxMouseEvent& event) {
        ForgetMaybeSelected();
        event.Skip();
    };
    for (const auto& type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, wxEVT_LEFT_DCLICK, wxEVT_MIDDLE_DOWN, wxEVT_MIDDLE_UP,
                             wxEVT_MIDDLE_DCLICK, wxEVT_RIGHT_DOWN, wxEVT_RIGHT_UP, wxEVT_RIGHT_DCLICK, wxEVT_AUX1_DOWN,
                             wxEVT_AUX1_UP, wxEVT_AUX1_DCLICK, wxEVT_AUX2_DOWN, wxEVT_AUX2_UP, wxEVT_AUX2_DCLICK,
                             wxEVT_MOTION, wxEVT_MOUSEWHEEL, wxEVT_ENTER_WINDOW, wxEVT_LEAVE_WINDOW})
        Bind(type, forgetOnMouse);
    const auto forgetOnKey = [this](wxKeyEvent& event) {
        ForgetMaybeSelected();
        event.Skip();
    };
    for (const auto& type : {wxEVT_KEY_DOWN, wxEVT_KEY_UP, wxEVT_CHAR})
        Bind(type, forgetOnKey);
}

CCustomTreeCtrl::~CCustomTreeCtrl()
{
    StopAutoScroll();
}

// ---------------------------------------------------------------- helpers

bool CCustomTreeCtrl::HasChildren(const wxTreeItemId& item) const
{
    return item.IsOk() && GetChildrenCount(item, false) > 0;
}

bool CCustomTreeCtrl::IsGroupItem(const wxTreeItemId& item) const
{
    if (!item.IsOk())
        return false;
    int depth = 0;
    for (wxTreeItemId p = GetItemParent(item); p.IsOk(); p = GetItemParent(p))
        ++depth;
    return depth == 2 || depth == 4;
}

wxTreeItemId CCustomTreeCtrl::GetGrandparent(const wxTreeItemId& item) const
{
    if (!item.IsOk())
        return wxTreeItemId();
    const wxTreeItemId parent = GetItemParent(item);
    return parent.IsOk() ? GetItemParent(parent) : wxTreeItemId();
}

bool CCustomTreeCtrl::IsListed(const wxTreeItemId& item) const
{
    return std::find(m_selectionList.begin(), m_selectionList.end(), item) != m_selectionList.end();
}

void CCustomTreeCtrl::RemoveFromList(const wxTreeItemId& item)
{
    m_selectionList.erase(std::remove(m_selectionList.begin(), m_selectionList.end(), item), m_selectionList.end());
    if (m_listedKnown)
        m_listed.erase(item.GetID());
}

void CCustomTreeCtrl::SetSelected(const wxTreeItemId& item, bool select)
{
    if (item.IsOk() && IsSelected(item) != select) {
        SelectItem(item, select);
        NoteSelectionChange(item);
    }
}

CCustomTreeCtrl::AddingScope::AddingScope(CCustomTreeCtrl* tree) : m_tree(tree)
{
    m_tree->m_selectedPlaces.clear();
    m_tree->m_unlistedParents.clear();
    m_tree->m_listed.clear();
    m_tree->m_listedKnown = false;
    m_tree->m_adding = true;
}

CCustomTreeCtrl::AddingScope::~AddingScope()
{
    m_tree->m_adding = false;
    m_tree->m_selectedPlaces.clear();
    m_tree->m_unlistedParents.clear();
    m_tree->m_listed.clear();
    m_tree->m_listedKnown = false;
}

const std::set<size_t>& CCustomTreeCtrl::SelectedChildPlaces(const wxTreeItemId& parent)
{
    SelectedChildren& kept = m_selectedPlaces[parent.GetID()];
    const size_t count = GetChildrenCount(parent, false);
    if (!kept.built || kept.count != count) {
        kept.built = true;
        kept.count = count;
        kept.places.clear();
        wxTreeItemIdValue cookie;
        size_t at = 0;
        for (wxTreeItemId child = GetFirstChild(parent, cookie); child.IsOk(); child = GetNextChild(parent, cookie), ++at)
            if (IsSelected(child))
                kept.places.insert(at);
    }
    return kept.places;
}

void CCustomTreeCtrl::NoteSelectionChange(const wxTreeItemId& item)
{
    if (!m_adding || !item.IsOk())
        return;
    const wxTreeItemId parent = GetItemParent(item);
    if (!parent.IsOk())
        return;
    const auto kept = m_selectedPlaces.find(parent.GetID());
    if (kept == m_selectedPlaces.end())
        return;
    size_t index = 0;
    if (!PlaceAmongSiblings(parent, item, index)) {
        m_selectedPlaces.erase(kept);
        return;
    }
    if (IsSelected(item))
        kept->second.places.insert(index);
    else
        kept->second.places.erase(index);
}

void CCustomTreeCtrl::DeselectListedParents()
{
    const wxTreeItemId root = GetRootItem();
    for (const wxTreeItemId& item : m_selectionList) {
        if (!item.IsOk())
            continue;
        const wxTreeItemId parent = GetItemParent(item);
        if (parent.IsOk() && parent != root && IsSelected(parent))
            SelectItem(parent, false);
    }
}

void CCustomTreeCtrl::DropMultiSelection()
{
    SetCurSelectListItemStates(false);
    DeselectListedParents();
    m_selectionList.clear();
    m_listedKnown = false;
}

bool CCustomTreeCtrl::GroupReset(const wxTreeItemId& clicked)
{
    if (m_selectionList.empty() || GetGrandparent(m_selectionList.front()) == GetGrandparent(clicked))
        return false;
    for (const wxTreeItemId& item : m_selectionList)
        SetSelected(item, false);
    m_selectionList.clear();
    m_listedKnown = false;
    m_anchor.Unset();
    return true;
}

void CCustomTreeCtrl::PostUpdateSelection()
{
    if (wxWindow* parent = GetParent()) {
        wxCommandEvent event(UWM_TREE_UPDATE_SELECTION, 0);
        parent->GetEventHandler()->AddPendingEvent(event);
    }
}

void CCustomTreeCtrl::PostDeselectAll()
{
    if (wxTheApp) {
        if (wxWindow* top = wxTheApp->GetTopWindow()) {
            wxCommandEvent event(UWM_DESELECT_ALL, 0);
            event.SetInt(1);
            top->GetEventHandler()->AddPendingEvent(event);
        }
    }
    PostSelectionChangeEvent(false);
}

void CCustomTreeCtrl::StopAutoScroll()
{
    delete m_autoScrollTimer;  // stops it
    m_autoScrollTimer = nullptr;
}

void CCustomTreeCtrl::NoteMaybeSelected(const wxTreeItemId& item)
{
    // (past so many, walking costs less than going through them)
    constexpr size_t kMost = 4096;
    if (!m_maybeSelectedKnown)
        return;
    if (m_maybeSelected.size() >= kMost)
        ForgetMaybeSelected();
    else
        m_maybeSelected.push_back(item);
}

void CCustomTreeCtrl::SelectItem(const wxTreeItemId& item, bool select)
{
    if (select && item.IsOk())
        NoteMaybeSelected(item);
    wxTreeCheckCtrl::SelectItem(item, select);
}

void CCustomTreeCtrl::SelectChildren(const wxTreeItemId& parent)
{
    wxTreeCheckCtrl::SelectChildren(parent);
    ForgetMaybeSelected();
}

void CCustomTreeCtrl::UnselectAll()
{
    if (m_maybeSelectedKnown
        && std::all_of(m_maybeSelected.begin(), m_maybeSelected.end(),
                       [this](const wxTreeItemId& item) { return GetChildrenCount(item, false) == 0; })) {
        // each unselected (and drawn again) as the walk unselects it
        for (const wxTreeItemId& item : m_maybeSelected)
            UnselectAllChildren(static_cast<wxGenericTreeItem*>(item.GetID()));
        m_maybeSelected.clear();
        return;
    }
    wxTreeCheckCtrl::UnselectAll();
    m_maybeSelected.clear();
    m_maybeSelectedKnown = true;
}

void CCustomTreeCtrl::SelectItem(const wxTreeItemId& item, bool select, bool flag)
{
    if (!item.IsOk())
        return;
    if (select) {
        if (flag) {
            DoSelectItem(item, false, true);
            ForgetMaybeSelected();   // a run, past SelectItem
            m_selectedPlaces.clear();  // a range: the kept indices are taken afresh
        } else if (!IsSelected(item)) {
            NoteMaybeSelected(item);
            wxTreeCheckCtrl::SelectItem(item, true);
            NoteSelectionChange(item);
        }
        return;
    }
    if (!IsSelected(item))
        return;
    if (flag) {
        wxTreeCheckCtrl::SelectItem(item, false);
    } else {
        wxEventBlocker quiet(this, wxEVT_TREE_SEL_CHANGING);
        quiet.Block(wxEVT_TREE_SEL_CHANGED);
        wxTreeCheckCtrl::SelectItem(item, false);
    }
    NoteSelectionChange(item);
}

// ---------------------------------------------------------------- lists

wxTreeItemId CCustomTreeCtrl::ChildAt(const wxTreeItemId& parent, size_t index) const
{
    // The generic tree control's child cookie is the index of the next child.
    wxTreeItemIdValue cookie = reinterpret_cast<wxTreeItemIdValue>(index);
    return GetNextChild(parent, cookie);
}

bool CCustomTreeCtrl::PlaceAmongSiblings(const wxTreeItemId& parent, const wxTreeItemId& item, size_t& index)
{
    auto& places = m_siblingPlaces[parent.GetID()];
    const auto known = places.find(item.GetID());
    if (known != places.end() && ChildAt(parent, known->second) == item) {
        index = known->second;
        return true;
    }
    // unknown or moved since: the parent's children are numbered again
    places.clear();
    wxTreeItemIdValue cookie;
    size_t at = 0;
    for (wxTreeItemId child = GetFirstChild(parent, cookie); child.IsOk(); child = GetNextChild(parent, cookie))
        places[child.GetID()] = at++;
    const auto found = places.find(item.GetID());
    if (found == places.end() || ChildAt(parent, found->second) != item)
        return false;
    index = found->second;
    return true;
}

bool CCustomTreeCtrl::IndexAmongSiblings(const wxTreeItemId& item, size_t& index) const
{
    const wxTreeItemId parent = item.IsOk() ? GetItemParent(item) : wxTreeItemId();
    if (!parent.IsOk())
        return false;
    // the numbering is a cache: asking does not change the tree
    if (const_cast<CCustomTreeCtrl*>(this)->PlaceAmongSiblings(parent, item, index))
        return true;
    index = 0;
    for (wxTreeItemId s = wxTreeCheckCtrl::GetPrevSibling(item); s.IsOk(); s = wxTreeCheckCtrl::GetPrevSibling(s))
        ++index;
    return true;
}

wxTreeItemId CCustomTreeCtrl::GetNextSibling(const wxTreeItemId& item) const
{
    const wxTreeItemId parent = item.IsOk() ? GetItemParent(item) : wxTreeItemId();
    size_t index = 0;
    if (parent.IsOk() && const_cast<CCustomTreeCtrl*>(this)->PlaceAmongSiblings(parent, item, index))
        return ChildAt(parent, index + 1);
    return wxTreeCheckCtrl::GetNextSibling(item);
}

wxTreeItemId CCustomTreeCtrl::GetPrevSibling(const wxTreeItemId& item) const
{
    const wxTreeItemId parent = item.IsOk() ? GetItemParent(item) : wxTreeItemId();
    size_t index = 0;
    if (parent.IsOk() && const_cast<CCustomTreeCtrl*>(this)->PlaceAmongSiblings(parent, item, index))
        return index == 0 ? wxTreeItemId() : ChildAt(parent, index - 1);
    return wxTreeCheckCtrl::GetPrevSibling(item);
}

wxTreeItemId CCustomTreeCtrl::NearestSelectedPrevSibling(const wxTreeItemId& item, bool& first)
{
    first = false;
    const wxTreeItemId parent = GetItemParent(item);
    if (!parent.IsOk()) {
        first = true;
        return wxTreeItemId();
    }
    size_t index = 0;
    if (PlaceAmongSiblings(parent, item, index)) {
        first = index == 0;
        if (m_adding) {
            const std::set<size_t>& places = SelectedChildPlaces(parent);
            const auto after = places.lower_bound(index);
            return after == places.begin() ? wxTreeItemId() : ChildAt(parent, *std::prev(after));
        }
        while (index-- > 0) {
            const wxTreeItemId sibling = ChildAt(parent, index);
            if (IsSelected(sibling))
                return sibling;
        }
        return wxTreeItemId();
    }
    // (a tree whose children cannot be numbered: the siblings are walked one by one)
    first = !GetPrevSibling(item).IsOk();
    for (wxTreeItemId s = GetPrevSibling(item); s.IsOk(); s = GetPrevSibling(s)) {
        if (IsSelected(s))
            return s;
    }
    return wxTreeItemId();
}

void CCustomTreeCtrl::AddToSelectionList(wxTreeItemId item)
{
    if (!item.IsOk())
        return;
    // The list holds each item once, most often added after the last: it is searched from its end.
    const auto listed = [this](const wxTreeItemId& wanted) {
        const auto at = std::find(m_selectionList.rbegin(), m_selectionList.rend(), wanted);
        return at == m_selectionList.rend() ? m_selectionList.end() : std::prev(at.base());
    };
    // (while adding, whether an item is listed is answered by a set of the listed ones: most
    // items are new, and the list would be searched whole for each)
    if (m_adding && !m_listedKnown) {
        m_listed.clear();
        for (const wxTreeItemId& at : m_selectionList)
            m_listed.insert(at.GetID());
        m_listedKnown = true;
    }
    if (m_adding ? m_listed.count(item.GetID()) == 0 : listed(item) == m_selectionList.end()) {
        m_unlistedParents.erase(item.GetID());
        if (m_listedKnown)
            m_listed.insert(item.GetID());
        if (m_selectionList.empty()) {
            m_selectionList.push_back(item);
        } else {
            bool first = false;
            const wxTreeItemId selected = NearestSelectedPrevSibling(item, first);
            if (first || !selected.IsOk()) {
                m_selectionList.insert(m_selectionList.begin(), item);
            } else {
                const auto at = listed(selected);
                if (at != m_selectionList.end())
                    m_selectionList.insert(at + 1, item);
                else
                    m_selectionList.push_back(item);
            }
        }
    }
    // (a parent taken out while adding stays out until it is added itself: the rows of one
    // branch do not each search the whole list for it)
    const wxTreeItemId parent = GetItemParent(item);
    if (parent.IsOk() && (!m_adding || m_unlistedParents.insert(parent.GetID()).second))
        RemoveFromList(parent);
}

void CCustomTreeCtrl::LoadCurSelectListItems()
{
    m_selectionList.clear();
    m_listedKnown = false;
    for (wxTreeItemId item = GetRootItem(); item.IsOk(); item = GetNext(item)) {
        if (IsSelected(item))
            AddToSelectionList(item);
    }
}

void CCustomTreeCtrl::SetCurSelectListItemStates(bool select)
{
    // Without selection notices: the owner reads the list itself.
    wxEventBlocker quiet(this, wxEVT_TREE_SEL_CHANGING);
    quiet.Block(wxEVT_TREE_SEL_CHANGED);
    const std::vector<wxTreeItemId> listed = m_selectionList;
    for (const wxTreeItemId& item : listed) {
        if (!item.IsOk())
            continue;
        SetSelected(item, select);
        if (IsGroupItem(item)) {
            wxTreeItemIdValue cookie;
            for (wxTreeItemId child = GetFirstChild(item, cookie); child.IsOk(); child = GetNextSibling(child))
                SetSelected(child, select);
        }
    }
}

void CCustomTreeCtrl::ClearSelection()
{
    for (wxTreeItemId item = GetRootItem(); item.IsOk(); item = GetNext(item))
        SetSelected(item, false);
}

void CCustomTreeCtrl::SelectItems(wxTreeItemId from, wxTreeItemId to)
{
    m_selectionList.clear();
    m_listedKnown = false;
    wxTreeItemId start;
    for (wxTreeItemId item = GetRootItem(); item.IsOk(); item = GetNext(item)) {
        SetSelected(item, false);
        if (item == from || item == to) {
            start = item;
            break;
        }
    }
    if (start.IsOk()) {
        const wxTreeItemId end = start == from ? to : from;
        SetSelected(end, true);
        AddToSelectionList(end);
        bool passed = false;
        for (wxTreeItemId item = start; item.IsOk() && !passed; item = GetNextSibling(item)) {
            if (item == end) {
                passed = true;
                continue;
            }
            if (!IsGroupItem(item) && !IsListed(item)) {
                SetSelected(item, true);
                AddToSelectionList(item);
            }
        }
    }
    m_anchor.Unset();
}

void CCustomTreeCtrl::ClearList(bool deselect)
{
    if (deselect) {
        SetCurSelectListItemStates(false);
        DeselectListedParents();
    }
    m_selectionList.clear();
    m_listedKnown = false;
    m_dragList.clear();
}

void CCustomTreeCtrl::SetItemDragging(bool dragging)
{
    m_dragging = dragging;
    m_dragList = m_selectionList;
    if (!dragging)
        ClearList(true);
}

// ---------------------------------------------------------------- walking

wxTreeItemId CCustomTreeCtrl::GetParentsNextSibling(wxTreeItemId item) const
{
    if (!item.IsOk())
        return wxTreeItemId();
    const wxTreeItemId root = GetRootItem();
    for (wxTreeItemId ancestor = GetItemParent(item); ancestor.IsOk() && ancestor != root;
         ancestor = GetItemParent(ancestor)) {
        const wxTreeItemId sibling = GetNextSibling(ancestor);
        if (sibling.IsOk())
            return sibling;
    }
    return wxTreeItemId();
}

wxTreeItemId CCustomTreeCtrl::GetLastChildOfItem(wxTreeItemId item) const
{
    if (!HasChildren(item))
        return wxTreeItemId();
    wxTreeItemId last = GetLastChild(item);
    while (HasChildren(last))
        last = GetLastChild(last);
    return last;
}

wxTreeItemId CCustomTreeCtrl::GetNext(wxTreeItemId item) const
{
    if (!item.IsOk())
        return wxTreeItemId();
    if (HasChildren(item)) {
        wxTreeItemIdValue cookie;
        return GetFirstChild(item, cookie);
    }
    const wxTreeItemId sibling = GetNextSibling(item);
    return sibling.IsOk() ? sibling : GetParentsNextSibling(item);
}

// ---------------------------------------------------------------- expanded state

void CCustomTreeCtrl::AppendExpandedState(const wxTreeItemId& item, std::vector<bool>& state) const
{
    // the child cookie walks the children in order without looking each one up among its siblings
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = GetFirstChild(item, cookie); child.IsOk(); child = GetNextChild(item, cookie)) {
        if (HasChildren(child)) {
            state.push_back(IsExpanded(child));
            AppendExpandedState(child, state);
        } else {
            state.push_back(false);
        }
    }
}

std::vector<bool> CCustomTreeCtrl::GetExpandedState() const
{
    if (!m_expandedKept) {
        m_expandedState = WalkExpandedState();
        m_expandedKept = true;
    }
    return m_expandedState;
}

std::vector<bool> CCustomTreeCtrl::WalkExpandedState() const
{
    wxTreeItemId start = GetRootItem();
    if (start.IsOk() && HasFlag(wxTR_HIDE_ROOT)) {
        wxTreeItemIdValue cookie;
        start = GetFirstChild(start, cookie);
    }
    if (!HasChildren(start))
        return {false};
    std::vector<bool> state {IsExpanded(start)};
    AppendExpandedState(start, state);
    return state;
}

void CCustomTreeCtrl::ApplyExpandedState(const wxTreeItemId& item, const std::vector<bool>& state, size_t& index)
{
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = GetFirstChild(item, cookie); child.IsOk(); child = GetNextSibling(child)) {
        if (HasChildren(child) && index < state.size()) {
            if (state[index++])
                Expand(child);
            else
                Collapse(child);
            ApplyExpandedState(child, state, index);
        } else {
            ++index;
        }
    }
}

void CCustomTreeCtrl::ScrollToViewStart(const wxPoint& start)
{
    DoDirtyProcessing();
    Scroll(start.x, start.y);
}

void CCustomTreeCtrl::SetExpandedState(const std::vector<bool>& state)
{
    if (state.empty())
        return;
    wxTreeItemId start = GetRootItem();
    if (start.IsOk() && HasFlag(wxTR_HIDE_ROOT)) {
        wxTreeItemIdValue cookie;
        start = GetFirstChild(start, cookie);
    }
    if (!HasChildren(start))
        return;
    if (state[0])
        Expand(start);
    else
        Collapse(start);
    size_t index = 1;
    ApplyExpandedState(start, state, index);
}

// ---------------------------------------------------------------- mouse and keys

void CCustomTreeCtrl::OnLMouseDown(wxMouseEvent& event)
{
    event.Skip(false);
    HandleLeftDown(event);
    // The toolkit's tree would act on the release of a press it never saw as on a plain click
    // on the item (selecting it alone): the release of a consumed press is consumed too.
    m_consumedLeftDown = !event.GetSkipped();
}

void CCustomTreeCtrl::OnLMouseDClick(wxMouseEvent& event)
{
    // The second press of a double click comes as this event, not as a press, and may hit
    // another row than the first press did (the tree scrolled between them): a plain one is a
    // press, so that the row it picks is picked alone, in the list as in the tree.
    if (event.GetModifiers() == wxMOD_NONE) {
        OnLMouseDown(event);
        return;
    }
    event.Skip();
}

void CCustomTreeCtrl::OnLMouseUp(wxMouseEvent& event)
{
    const wxTreeItemId pressed = m_pressedSelected;
    m_pressedSelected.Unset();
    // The toolkit's tree starts a drag on the moves alone, whoever took the press; the release
    // of a drag always reaches it, to let go of the mouse and drop.
    if (m_consumedLeftDown && !m_dragging) {
        m_consumedLeftDown = false;
        return;
    }
    m_consumedLeftDown = false;
    event.Skip();
    // A press on a row of a multiple selection waits for its release, so that the whole
    // selection can be dragged; released without a drag, on that row, it picks the row alone,
    // as a click on an unselected row does.
    if (!pressed.IsOk() || m_dragging || event.GetModifiers() == wxMOD_CONTROL || event.GetModifiers() == wxMOD_SHIFT)
        return;
    int flags = 0;
    const wxTreeItemId hit = HitTest(event.GetPosition(), flags);
    if (hit != pressed || !(flags & wxTREE_HITTEST_ONITEMLABEL) || !IsSelected(hit))
        return;
    wxArrayTreeItemIds selected;
    const bool others = GetSelections(selected) > 1
                        || std::any_of(m_selectionList.begin(), m_selectionList.end(),
                                       [&hit](const wxTreeItemId& item) { return item != hit; });
    if (!others)
        return;
    DropMultiSelection();
    m_anchor = hit;
    UnselectAll();
    // reported by the toolkit as a new selection, which the owner takes up
    SelectItem(hit, true);
}

void CCustomTreeCtrl::HandleLeftDown(wxMouseEvent& event)
{
    m_pressedSelected.Unset();
    int flags = 0;
    const wxTreeItemId hit = HitTest(event.GetPosition(), flags);
    const int modifiers = event.GetModifiers();

    if (modifiers == wxMOD_ALT) {
        if (!hit.IsOk()) {
            event.Skip();
            return;
        }
        LoadCurSelectListItems();
        RemoveFromList(hit);
        SetSelected(hit, false);
        m_anchor.Unset();
        PostUpdateSelection();
        return;
    }

    if (modifiers == wxMOD_SHIFT) {
        if (!hit.IsOk()) {
            m_anchor.Unset();
            DropMultiSelection();
            UnselectAll();
            PostUpdateSelection();
            return;
        }
        ShiftClick(event, hit, true);
        return;
    }

    if (modifiers == wxMOD_CONTROL) {
        if (!hit.IsOk()) {
            event.Skip();
            return;
        }
        bool removed = false;
        if (!m_selectionList.empty()) {
            const bool wasListed = IsListed(hit);
            LoadCurSelectListItems();
            if (wasListed) {
                RemoveFromList(hit);
                SetSelected(hit, false);
                removed = true;
            }
        } else {
            LoadCurSelectListItems();
        }
        if (!removed) {
            if (m_selectionList.empty())
                AddToSelectionList(hit);
            else if (!GroupReset(hit))
                AddToSelectionList(hit);
            SetCurSelectListItemStates(true);
        }
        m_anchor.Unset();
        PostUpdateSelection();
        return;
    }

    // A plain click.
    if (hit.IsOk() && (flags & wxTREE_HITTEST_ONITEMBUTTON)) {
        // The toolkit opens or closes the row without selecting it: what is selected stays so, in
        // the tree as on the map.
        event.Skip();
        return;
    }
    if (hit.IsOk() && (flags & kQualifyingHit)) {
        if (!IsSelected(hit)) {
            DropMultiSelection();
            m_anchor = hit;
            UnselectAll();
        } else if (flags & wxTREE_HITTEST_ONITEMLABEL) {
            m_pressedSelected = hit;
        }
        event.Skip();
        return;
    }
    DropMultiSelection();
    m_anchor.Unset();
    PostDeselectAll();
}

void CCustomTreeCtrl::ShiftClick(wxMouseEvent& event, const wxTreeItemId& hit, bool leftButton)
{
    GroupReset(hit);
    if (!m_anchor.IsOk())
        m_anchor = GetFocusedItem();
    if (!m_anchor.IsOk()) {
        event.Skip();
        return;
    }
    if (GetItemParent(m_anchor) != GetItemParent(hit)) {
        m_anchor.Unset();
        DropMultiSelection();
        UnselectAll();
        SelectItem(hit, true);
        return;
    }
    const wxTreeItemId anchor = m_anchor;
    if (leftButton)
        SetCurSelectListItemStates(false);
    SelectItems(anchor, hit);
    m_anchor = anchor;
    PostUpdateSelection();
    if (!leftButton)
        event.Skip();
}

void CCustomTreeCtrl::OnRMouseDown(wxMouseEvent& event)
{
    int flags = 0;
    const wxTreeItemId hit = HitTest(event.GetPosition(), flags);
    const int modifiers = event.GetModifiers();

    if (modifiers == wxMOD_SHIFT) {
        if (!hit.IsOk()) {
            event.Skip();
            return;
        }
        ShiftClick(event, hit, false);
        return;
    }

    if (modifiers == wxMOD_CONTROL) {
        if (!hit.IsOk()) {
            event.Skip();
            return;
        }
        LoadCurSelectListItems();
        GroupReset(hit);
        SetCurSelectListItemStates(true);
        m_anchor.Unset();
        return;
    }

    // A plain click (Alt included).
    if (hit.IsOk() && (flags & kQualifyingHit)) {
        if (!IsSelected(hit)) {
            DropMultiSelection();
            m_anchor.Unset();
            UnselectAll();
            SelectItem(hit, true);
        }
    } else {
        DropMultiSelection();
        m_anchor.Unset();
        PostDeselectAll();
    }
    event.Skip();
}

namespace {
// The keys the toolkit's tree acts on with or without modifiers: moving, opening and closing rows,
// toggling the focused row.
bool IsTreeNavigationKey(int code)
{
    switch (code) {
    case WXK_UP: case WXK_DOWN: case WXK_LEFT: case WXK_RIGHT: case WXK_HOME: case WXK_END:
    case WXK_PAGEUP: case WXK_PAGEDOWN: case WXK_SPACE: case WXK_RETURN: case WXK_NUMPAD_ENTER:
    case WXK_MENU: case WXK_ADD: case WXK_SUBTRACT: case WXK_MULTIPLY: case WXK_NUMPAD_ADD:
    case WXK_NUMPAD_SUBTRACT: case WXK_NUMPAD_MULTIPLY: case '+': case '-': case '*':
        return true;
    default:
        return false;
    }
}
} // namespace

void CCustomTreeCtrl::OnTreeKeyDown(wxTreeEvent& event)
{
    // Consumed, so the toolkit's own key handling of the tree never runs; but a key with Ctrl or
    // Alt that the tree has no use for is passed on, so that the program's shortcuts (which run
    // only for keys the focused window leaves) keep working while the tree has the focus.
    const wxKeyEvent& key = event.GetKeyEvent();
    const int code = key.GetKeyCode();
    if ((key.GetModifiers() & (wxMOD_CONTROL | wxMOD_ALT)) != 0 && !IsTreeNavigationKey(code)) {
        event.Skip();
        return;
    }
    if (key.GetModifiers() != wxMOD_SHIFT || (code != WXK_UP && code != WXK_DOWN))
        return;

    if (!m_anchor.IsOk() && m_selectionList.empty()) {
        m_anchor = GetFocusedItem();
        if (!m_anchor.IsOk())
            return;
        AddToSelectionList(m_anchor);
        ClearSelection();
    }
    if (m_selectionList.empty())
        return;
    const wxTreeItemId last = m_selectionList.back();
    wxTreeItemId target;
    if (code == WXK_UP) {
        target = GetPrevSibling(last);
        if (!target.IsOk()) {
            const wxTreeItemId parent = GetItemParent(last);
            const wxTreeItemId before = parent.IsOk() ? GetPrevSibling(parent) : wxTreeItemId();
            if (before.IsOk())
                target = HasChildren(before) ? GetLastChildOfItem(before) : before;
        }
    } else if (HasChildren(last)) {
        wxTreeItemIdValue cookie;
        target = GetFirstChild(last, cookie);
    } else {
        target = GetNextSibling(last);
        if (!target.IsOk())
            target = GetParentsNextSibling(last);
    }
    if (!target.IsOk())
        return;
    const size_t count = m_selectionList.size();
    const wxTreeItemId previous = count > 1 ? m_selectionList[count - 2] : m_selectionList[0];
    if (target == previous) {
        m_selectionList.pop_back();
        m_listedKnown = false;
        ClearSelection();
    } else {
        AddToSelectionList(target);
    }
    SetCurSelectListItemStates(true);
    // the owner takes up the changed run, as after a click that changed it
    PostUpdateSelection();
}

void CCustomTreeCtrl::OnMouseMove(wxMouseEvent& event)
{
    int direction = 0;
    if (m_dragging) {
        const int y = event.GetPosition().y;
        if (y < kEdgeZone)
            direction = -1;
        else if (y > GetClientSize().y - kEdgeZone)
            direction = 1;
    }
    StopAutoScroll();
    if (direction != 0 && HasScrollbar(wxVERTICAL)) {
        m_autoScrollTimer = new AutoScrollTimer(this, direction);
        m_autoScrollTimer->Start(kScrollInterval, wxTIMER_CONTINUOUS);
    }
    event.Skip();
}

void CCustomTreeCtrl::OnEnterWindow(wxMouseEvent& event)
{
    StopAutoScroll();
    event.Skip();
}

void CCustomTreeCtrl::OnLeaveWindow(wxMouseEvent& event)
{
    StopAutoScroll();
    event.Skip();
}

void CCustomTreeCtrl::OnMouseCaptureLost(wxMouseCaptureLostEvent&)
{
    // Another window took the mouse in the middle of a row drag (a dialog opening over it): the
    // drag ends as cancelled, rows and selection as they were, so that no later release or click
    // drops the rows. The toolkit's tree keeps its drag under way otherwise.
    StopAutoScroll();
    m_pressedSelected.Unset();
    m_consumedLeftDown = false;
    if (m_isDragging) {
        if (m_dropTarget != nullptr)
            DrawDropEffect(m_dropTarget);   // takes the drop mark away
        m_dropTarget = nullptr;
        m_isDragging = false;
        SetCursor(m_oldCursor);
        if (m_oldSelection != nullptr) {
            const wxTreeItemId hidden(m_oldSelection);
            m_oldSelection = nullptr;
            SelectItem(hidden);
        }
    }
    m_dragCount = 0;
    m_dragging = false;
    m_dragList.clear();
    Refresh();
}

void CCustomTreeCtrl::OnDeleteItem(wxTreeEvent& event)
{
    // The owner deletes and rebuilds branches: forget the item so that no later step reads it.
    const wxTreeItemId item = event.GetItem();
    m_blankLabels.erase(item.GetID());
    RemoveFromList(item);
    m_siblingPlaces.clear();
    m_dragList.erase(std::remove(m_dragList.begin(), m_dragList.end(), item), m_dragList.end());
    if (m_anchor == item)
        m_anchor.Unset();
    event.Skip();
}

// ---------------------------------------------------------------- changes that forget the kept flags

wxTreeItemId CCustomTreeCtrl::AddRoot(const wxString& text, int image, int selImage, wxTreeItemData* data)
{
    ForgetExpandedState();
    ForgetMaybeSelected();
    return wxTreeCheckCtrl::AddRoot(text, image, selImage, data);
}

wxTreeItemId CCustomTreeCtrl::DoInsertItem(const wxTreeItemId& parent, size_t previous, const wxString& text,
                                           int image, int selImage, wxTreeItemData* data)
{
    ForgetExpandedState();
    const wxString shown = ShownLabel(parent, text);
    const wxTreeItemId item = wxTreeCheckCtrl::DoInsertItem(parent, previous, shown, image, selImage, data);
    NoteShownLabel(item, text, shown);
    return item;
}

wxTreeItemId CCustomTreeCtrl::DoInsertAfter(const wxTreeItemId& parent, const wxTreeItemId& previous,
                                            const wxString& text, int image, int selImage, wxTreeItemData* data)
{
    ForgetExpandedState();
    const wxString shown = ShownLabel(parent, text);
    const wxTreeItemId item = wxTreeCheckCtrl::DoInsertAfter(parent, previous, shown, image, selImage, data);
    NoteShownLabel(item, text, shown);
    return item;
}

// ---------------------------------------------------------------- blank labels

// The toolkit sizes a row's label, its highlight and the part that takes clicks by the label's
// text alone: an empty one, or a space or two, would leave a row of its eye only.
wxString CCustomTreeCtrl::BlankLabel() const
{
    const wxFont font = GetFont();
    if (!m_blank.empty() && font == m_blankFont)
        return m_blank;
    const int space = std::max(1, GetTextExtent(wxS(" ")).x);
    const int width = 10 * std::max(1, GetCharWidth());
    m_blank = wxString(wxUniChar(' '), size_t((width + space - 1) / space));
    m_blankFont = font;
    return m_blank;
}

wxString CCustomTreeCtrl::ShownLabel(const wxTreeItemId& parent, const wxString& text) const
{
    // (the root, which has no parent, is hidden or keeps its text)
    if (!parent.IsOk())
        return text;
    for (wxUniChar c : text)
        if (!wxIsspace(c))
            return text;
    const wxString blank = BlankLabel();
    return text.length() < blank.length() ? blank : text;
}

void CCustomTreeCtrl::NoteShownLabel(const wxTreeItemId& item, const wxString& text, const wxString& shown)
{
    if (!item.IsOk())
        return;
    if (shown != text)
        m_blankLabels[item.GetID()] = text;
    else if (!m_blankLabels.empty())
        m_blankLabels.erase(item.GetID());
}

wxString CCustomTreeCtrl::GetItemText(const wxTreeItemId& item) const
{
    if (!m_blankLabels.empty() && item.IsOk()) {
        const auto found = m_blankLabels.find(item.GetID());
        if (found != m_blankLabels.end())
            return found->second;
    }
    return wxTreeCheckCtrl::GetItemText(item);
}

void CCustomTreeCtrl::SetItemText(const wxTreeItemId& item, const wxString& text)
{
    if (!item.IsOk()) {
        wxTreeCheckCtrl::SetItemText(item, text);
        return;
    }
    const wxString shown = ShownLabel(GetItemParent(item), text);
    NoteShownLabel(item, text, shown);
    wxTreeCheckCtrl::SetItemText(item, shown);
}

void CCustomTreeCtrl::Delete(const wxTreeItemId& item)
{
    ForgetExpandedState();
    ForgetMaybeSelected();
    wxTreeCheckCtrl::Delete(item);
}

void CCustomTreeCtrl::DeleteChildren(const wxTreeItemId& item)
{
    ForgetExpandedState();
    ForgetMaybeSelected();
    wxTreeCheckCtrl::DeleteChildren(item);
}

void CCustomTreeCtrl::DeleteAllItems()
{
    ForgetExpandedState();
    ForgetMaybeSelected();
    wxTreeCheckCtrl::DeleteAllItems();
    m_blankLabels.clear();
}

void CCustomTreeCtrl::Expand(const wxTreeItemId& item)
{
    ForgetExpandedState();
    wxTreeCheckCtrl::Expand(item);
}

void CCustomTreeCtrl::Collapse(const wxTreeItemId& item)
{
    ForgetExpandedState();
    wxTreeCheckCtrl::Collapse(item);
}

void CCustomTreeCtrl::CollapseAndReset(const wxTreeItemId& item)
{
    ForgetExpandedState();
    ForgetMaybeSelected();
    wxTreeCheckCtrl::CollapseAndReset(item);
}

void CCustomTreeCtrl::SortChildren(const wxTreeItemId& item)
{
    ForgetExpandedState();
    wxTreeCheckCtrl::SortChildren(item);
}

void CCustomTreeCtrl::SetWindowStyleFlag(long styles)
{
    ForgetExpandedState();
    wxTreeCheckCtrl::SetWindowStyleFlag(styles);
}
