/*
 * Shows a map's entries as a multi-select tree with a visibility eye per row, and translates
 * between tree nodes and CLayersItem records. A node's role follows from its place: Canvas and the
 * overlay roots stand under a hidden root, and below Canvas branch levels alternate with item
 * levels. GetItemParentage climbs from a node to fill a record; FindEntryNode descends from a
 * record to a node. Both recognise the Canvas row and the branches by translated labels, so code
 * that compares labels runs inside a LabelScope or counts on its caller's.
 */
#include "windows/LayersWnd.h"

#include <functional>
#include <optional>
#include <set>
#include <wx/bmpbuttn.h>
#include <wx/dcclient.h>
#include <wx/intl.h>
#include <wx/sizer.h>

#include "controls/CustomTreeCtrl.h"
#include "controls/ResourceImages.h"
#include "frame/MainFrameEvents.h"
#include "app/DocVars.h"
#include "items/core/Item.h"
#include "items/core/parent/ParentItem.h"
#include "items/landmass/LandmassItem.h"
#include "windows/LayersTreeEvents.h"
#include "windows/LayersWndLabels.h"

wxDEFINE_EVENT(UWM_TREE_UPDATE_SELECTION, wxCommandEvent);
wxDEFINE_EVENT(UWM_LAYERS_VISIBLE_CHANGE, wxCommandEvent);
wxDEFINE_EVENT(UWM_LAYERS_SELECTION_CHANGE, wxCommandEvent);
wxDEFINE_EVENT(UWM_LAYERS_SELECTION_FINISHED, wxCommandEvent);
wxDEFINE_EVENT(UWM_ITEM_SELECTION, wxCommandEvent);
wxDEFINE_EVENT(UWM_LAYERS_ORDER_CHANGE, wxCommandEvent);
wxDEFINE_EVENT(UWM_LAYERS_COPY, wxCommandEvent);
wxDEFINE_EVENT(UWM_LAYERS_PASTE, wxCommandEvent);
wxDEFINE_EVENT(UWM_LAYERS_DELETE, wxCommandEvent);
wxDEFINE_EVENT(UWM_LAYERS_CENTER_ITEM, wxCommandEvent);
wxDEFINE_EVENT(UWM_LAYERS_OPEN_OVERLAY, wxCommandEvent);
wxDEFINE_EVENT(UWM_LAYERS_UPDATEPASTE, wxCommandEvent);

wxBEGIN_EVENT_TABLE(CLayersWnd, wxPanel)
    EVT_CONTEXT_MENU(CLayersWnd::OnContextMenu)
    EVT_INIT_DIALOG(CLayersWnd::OnInitDialog)
    EVT_SIZE(CLayersWnd::OnSize)
    EVT_TREE_STATE_IMAGE_CLICK(wxID_ANY, CLayersWnd::OnItemStateClick)
    EVT_COMMAND(wxID_ANY, UWM_TREE_UPDATE_SELECTION, CLayersWnd::OnUpdateSelection)
    EVT_TREE_SEL_CHANGED(CLayersWnd::kTreeId, CLayersWnd::OnLayersTreectrlSelChanged)
    EVT_TREE_BEGIN_DRAG(CLayersWnd::kTreeId, CLayersWnd::OnLayersTreectrlBeginDrag)
    EVT_TREE_END_DRAG(CLayersWnd::kTreeId, CLayersWnd::OnLayersTreectrlEndDrag)
    EVT_TREE_DELETE_ITEM(CLayersWnd::kTreeId, CLayersWnd::OnTreeDeleteItem)
    EVT_BUTTON(CLayersWnd::kCopyId, CLayersWnd::OnCopyBitmapbuttonClick)
    EVT_BUTTON(CLayersWnd::kPasteId, CLayersWnd::OnPasteBitmapbuttonClick)
    EVT_BUTTON(CLayersWnd::kDeleteId, CLayersWnd::OnDeleteBitmapbuttonClick)
wxEND_EVENT_TABLE()

namespace {

// One row of the branch table. Its index is the branch's display position, and the label is the
// untranslated text that Labels passes to wxGetTranslation.
struct BranchRow {
    const char* label;
    ItemType kind;
};

// The branch nodes' labels in display order, with the kind each stands for.
constexpr BranchRow kBranchNamesAndOrder[CLayersWnd::kBranchCount] = {
    {"Landmasses", ITEM_LANDMASS},        {"Regions", ITEM_REGION},
    {"Contour Regions", ITEM_CONTOUR_REGION}, {"Plots", ITEM_PLOT},
    {"Water", ITEM_WATER},                {"Rivers", ITEM_RIVER},
    {"Caves", ITEM_CAVE},                 {"Corridors", ITEM_CORRIDOR},
    {"Closed Areas", ITEM_CLOSED_AREA},   {"Openings", ITEM_DOOR_WINDOW},
    {"Pools", ITEM_POOL},                 {"Structures", ITEM_STRUCTURE},
    {"Zones", ITEM_ZONE},                 {"Paths", ITEM_PATH},
    {"Streams", ITEM_STREAM},             {"Stairs", ITEM_STAIRS},
    {"Walls", ITEM_WALL},                 {"Roads", ITEM_ROAD},
    {"Railroads", ITEM_RAILROAD},         {"Travel Routes", ITEM_TRAVEL_ROUTE},
    {"Boundaries", ITEM_BOUNDARY},        {"Buildings", ITEM_BUILDING},
    {"City Walls", ITEM_CITY_WALL},       {"Wall Towers", ITEM_WALL_TOWER},
    {"Bridges", ITEM_BRIDGE},             {"Shapes", ITEM_SHAPE},
    {"Lines", ITEM_LINE},                 {"Features", ITEM_FEATURE},
    {"Light Sources", ITEM_LIGHT_SOURCE}, {"Labels", ITEM_LABEL},
    {"Links", ITEM_LINK},                 {"Windroses", ITEM_WINDROSE},
    {"Legends", ITEM_LEGEND},
};

} // namespace

// Gives the untranslated label. A row outside 0 to kBranchCount - 1 gives "Invalid" instead of
// reading past the table.
const char* CLayersWnd::BranchLabel(int row)
{
    return row >= 0 && row < kBranchCount ? kBranchNamesAndOrder[row].label : "Invalid";
}

// Shares the row numbers of BranchLabel; a row outside the table gives ITEM_NONE.
ItemType CLayersWnd::BranchKind(int row)
{
    return row >= 0 && row < kBranchCount ? kBranchNamesAndOrder[row].kind : ITEM_NONE;
}

// Translates the fixed words once and builds the reverse table from kind to row. A kind that has
// no branch row keeps -1, which GetBranchNameFromType turns into the Invalid label.
CLayersWnd::Labels::Labels()
{
    canvas = wxGetTranslation("Canvas");
    grid = wxGetTranslation("Grid");
    projection = wxGetTranslation("Projection");
    shorelines = wxGetTranslation("Shorelines");
    border = wxGetTranslation("Border");
    invalid = wxGetTranslation("Invalid");
    for (int& row : rowOfKind)
        row = -1;
    for (int r = 0; r < kBranchCount; ++r) {
        rows[r] = wxGetTranslation(kBranchNamesAndOrder[r].label);
        const int kind = kBranchNamesAndOrder[r].kind;
        // The first row of a kind wins, so a kind listed twice would map to its upper row.
        if (rowOfKind[kind] < 0)
            rowOfKind[kind] = r;
    }
}

// Any value other than the three named roots reads as Border, so callers keep root between
// LAYER_ROOT_GRID and LAYER_ROOT_BORDER: GetOverlayTreeRoot tests it first and GetItemParentage
// loops over just that range.
const wxString& CLayersWnd::Labels::OverlayLabel(int root) const
{
    switch (root) {
    case LAYER_ROOT_GRID:
        return grid;
    case LAYER_ROOT_PROJECTION:
        return projection;
    case LAYER_ROOT_SHORELINES:
        return shorelines;
    default:
        return border;
    }
}

// Scopes nest through m_labelDepth, so a method can open one without knowing whether its caller
// did. AddOverlayToTree raises the depth from 0 to 1 and loads the labels; the GetOverlayTreeRoot
// it calls raises it to 2 and reuses them.
CLayersWnd::LabelScope::LabelScope(CLayersWnd* wnd) : m_wnd(wnd)
{
    if (m_wnd->m_labelDepth++ == 0) {
        // The old table is deleted here, so a reference into it must not be held across the
        // opening of an outermost scope.
        delete m_wnd->m_labels;
        m_wnd->m_labels = new Labels();
        m_wnd->m_measured.clear();
        m_wnd->m_measuredWidth = 0;
        // The character widths belong to one font. They carry over from scope to scope while the
        // font stays equal, and a changed font sets them all back to -1.
        if (!m_wnd->m_boundFont.IsOk() || !(m_wnd->m_boundFont == m_wnd->GetFont())) {
            m_wnd->m_boundFont = m_wnd->GetFont();
            m_wnd->m_charWidths.fill(-1);
        }
    }
}

// The measuring DC lives no longer than the outermost scope. The labels stay, to be replaced by
// the next outermost scope or freed by the window's destructor.
CLayersWnd::LabelScope::~LabelScope()
{
    if (--m_wnd->m_labelDepth == 0) {
        delete m_wnd->m_measureDC;
        m_wnd->m_measureDC = nullptr;
    }
}

// ---------------------------------------------------------------- construction

CLayersWnd::CLayersWnd(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    // The label table is made before the window, so it exists by the time creating the window or
    // its children sends the first events.
    m_labels = new Labels();
    wxPanel::Create(parent, id, pos, size, style);
    auto* column = new wxBoxSizer(wxVERTICAL);
    SetSizer(column);

    // With the root hidden, Canvas and the overlay roots stand side by side as top-level rows, and
    // wxTR_LINES_AT_ROOT lets those rows have expand buttons.
    m_tree = new CCustomTreeCtrl(this, kTreeId, wxDefaultPosition, wxSize(-1, 100),
                                 wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_MULTIPLE | wxTR_HIDE_ROOT);
    column->Add(m_tree, 1, wxEXPAND, 5);
    // A map's tree has a node per item, nearly all in collapsed branches: their eyes are
    // handed to the toolkit when a branch opens.
    m_tree->SetDeferHiddenStates(true);

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    column->Add(row, 0, wxALIGN_RIGHT | wxALL, 5);
    m_copyButton = new wxBitmapButton(this, kCopyId, wxBitmap(), wxDefaultPosition, wxDefaultSize, wxBU_AUTODRAW);
    m_pasteButton = new wxBitmapButton(this, kPasteId, wxBitmap(), wxDefaultPosition, wxDefaultSize, wxBU_AUTODRAW);
    m_deleteButton = new wxBitmapButton(this, kDeleteId, wxBitmap(), wxDefaultPosition, wxDefaultSize, wxBU_AUTODRAW);
    row->Add(m_copyButton, 0, wxALIGN_CENTER_VERTICAL, 0);
    row->Add(m_pasteButton, 0, wxALIGN_CENTER_VERTICAL, 0);
    row->Add(m_deleteButton, 0, wxALIGN_CENTER_VERTICAL, 0);

    // Mouse events do not travel up to a parent window, so they are bound on the tree itself
    // instead of standing in this panel's event table. Bound handlers run before the tree's own
    // static table.
    m_tree->Bind(wxEVT_LEFT_DCLICK, &CLayersWnd::OnLeftDClick, this);
    m_tree->Bind(wxEVT_LEFT_DOWN, &CLayersWnd::OnTreeLeftDown, this);
    m_tree->Bind(wxEVT_LEFT_UP, &CLayersWnd::OnTreeLeftUp, this);
    m_tree->SetDoubleBuffered(true);
    // A locked item's row shows the lock the map's hint shows on a locked item.
    const wxBitmap lock = LoadResourceImage("/Item Hints/LockedItem");
    if (lock.IsOk()) {
        // The lock is the only image, so its index is 0, the value ShowLocks gives a locked row.
        // AssignImageList hands the list to the tree, which deletes it.
        auto* images = new wxImageList(lock.GetWidth(), lock.GetHeight(), true, 1);
        images->Add(lock);
        m_tree->AssignImageList(images);
    }

    GetSizer()->Fit(this);
    // Sends the init event at once, so OnInitDialog runs before the constructor returns; the tree
    // and the three buttons must exist by this line.
    InitDialog();
}

// The tree and the buttons are child windows and wxWidgets destroys them. Deleting m_measureDC is
// harmless when it is null, as it is after an outermost scope has closed.
CLayersWnd::~CLayersWnd()
{
    delete m_measureDC;
    delete m_labels;
}

void CLayersWnd::OnInitDialog(wxInitDialogEvent& event)
{
    SetSizedBitmaps();
    m_deleteButton->SetBitmapLabel(m_deleteBitmap);
    m_deleteButton->SetBitmapPosition(wxLEFT);
    m_deleteButton->SetToolTip(_("Delete layer"));
    m_copyButton->SetBitmapLabel(m_copyBitmap);
    m_copyButton->SetBitmapPosition(wxLEFT);
    m_copyButton->SetToolTip(_("Copy layer"));
    m_pasteButton->SetBitmapLabel(m_pasteBitmap);
    m_pasteButton->SetBitmapPosition(wxLEFT);
    m_pasteButton->SetToolTip(_("Paste layer"));
    // Nothing is selected and nothing is on offer to paste at the start, so the three buttons
    // begin disabled.
    m_deleteButton->Disable();
    m_copyButton->Disable();
    m_pasteButton->Disable();
    // -1 with ITEM_NONE stands for no entry. Landmass position 0 would not do, because it means
    // the Canvas.
    m_currentEntry.SetLandmassPosition(-1);
    m_currentEntry.SetItemPosition(-1);
    m_currentEntry.SetItemType(ITEM_NONE);
    UseEyeCheckBox(m_colorTemp);
    Fit();
    // OnSize compares against this width, so the size reached by Fit does not count as a change.
    GetSize(&m_lastWidth, &m_lastHeight);
    event.Skip();
}

// Labels are cut to the width, so a change of height alone cuts nothing. The null test covers size
// events that arrive while the constructor has not yet made the tree.
void CLayersWnd::OnSize(wxSizeEvent& event)
{
    if (m_tree != nullptr && event.GetSize().x != m_lastWidth) {
        const wxTreeItemId root = m_tree->GetRootItem();
        if (root.IsOk() && m_tree->GetChildrenCount(root, false) > 0) {
            // One scope for the whole pass, so that the labels are translated and the measuring
            // caches reset once and not for each row.
            LabelScope scope(this);
            m_lastWidth = event.GetSize().x;
            m_lastHeight = event.GetSize().y;
            // Frozen while the labels are cut, so the tree is painted once at the end and not
            // after each label. Freeze and Thaw must stay paired.
            m_tree->Freeze();
            const wxTreeItemId canvas = FindCanvasRoot();
            if (canvas.IsOk())
                UpdateAllChildrenNameCutoffs(canvas);
            m_tree->Thaw();
            m_tree->Refresh(true);
        }
    }
    // Lets the base class handle the size event too, whether or not labels were cut.
    event.Skip();
}

// ---------------------------------------------------------------- small helpers

int CLayersWnd::RowOfLabel(const wxString& label) const
{
    // Compares with translated text, so the labels must be current. An item the user named like a
    // branch matches as well, which is why callers must first know from its place that the node is
    // a branch.
    for (int r = 0; r < kBranchCount; ++r) {
        if (L().rows[r] == label)
            return r;
    }
    return -1;
}

// Creates the root on first use, so callers can append top-level rows to an empty tree without a
// separate set-up step.
wxTreeItemId CLayersWnd::HiddenRoot()
{
    wxTreeItemId root = m_tree->GetRootItem();
    if (!root.IsOk())
        root = m_tree->AddRoot(wxString());
    return root;
}

// Searches the top-level rows and never creates one. The result is an invalid id when the tree has
// no root or no Canvas row, so callers test it or pass it to helpers that accept it.
wxTreeItemId CLayersWnd::FindCanvasRoot() const
{
    const wxTreeItemId root = m_tree->GetRootItem();
    if (!root.IsOk())
        return wxTreeItemId();
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = m_tree->GetFirstChild(root, cookie); child.IsOk(); child = m_tree->GetNextSibling(child)) {
        if (m_tree->GetItemText(child) == L().canvas)
            return child;
    }
    return wxTreeItemId();
}

// Places count from 0, so place 2 is the third child. An invalid node, a negative place such as
// the -1 of a branch record, or a place past the last child gives an invalid id, which lets
// callers chain lookups without tests in between.
wxTreeItemId CLayersWnd::ChildAt(wxTreeItemId node, int place) const
{
    if (!node.IsOk() || place < 0)
        return wxTreeItemId();
    // Reached directly: the generic tree control's child cookie is the index of the next child.
    // (Stepping from sibling to sibling numbered the parent's children again after every
    // deletion, and a delete of thousands of rows took that for each of them.)
    wxTreeItemIdValue cookie = reinterpret_cast<wxTreeItemIdValue>(static_cast<size_t>(place));
    return m_tree->GetNextChild(node, cookie);
}

// The inverse of ChildAt. It asks the tree for the index first and, when the tree gives none,
// counts the siblings before the node, so a first child gives 0.
int CLayersWnd::PlaceOf(wxTreeItemId node) const
{
    size_t index = 0;
    if (m_tree->IndexAmongSiblings(node, index))
        return int(index);
    int place = 0;
    for (wxTreeItemId s = m_tree->GetPrevSibling(node); s.IsOk(); s = m_tree->GetPrevSibling(s))
        ++place;
    return place;
}

bool CLayersWnd::HasKids(wxTreeItemId node) const
{
    return node.IsOk() && m_tree->ItemHasChildren(node);
}

// 1 is shown and 0 is hidden; other states and invalid nodes are ignored. A state the row already
// has is not written again, which matters when whole trees are refreshed.
void CLayersWnd::SetEye(wxTreeItemId node, int state)
{
    if (node.IsOk() && (state == 0 || state == 1) && m_tree->GetItemState(node) != state)
        m_tree->SetItemState(node, state);
}

// An invalid node gives wxTREE_ITEMSTATE_NONE, which equals neither 0 nor 1, so tests for shown or
// hidden both fail on it.
int CLayersWnd::Eye(wxTreeItemId node) const
{
    return node.IsOk() ? m_tree->GetItemState(node) : wxTREE_ITEMSTATE_NONE;
}

// The eye of a branch depends only on its entries, and so does the Canvas row's (the base landmass
// draws nothing of its own, and a click on the Canvas eye turns the rows below it, not the base
// landmass's flag), so a tree rebuilt after an undo, a redo or an open reads as the one built
// step by step. A Canvas with no rows below, or with no eye, keeps its eye.
void CLayersWnd::UpdateBranchEye(wxTreeItemId branch)
{
    if (!branch.IsOk() || branch == m_tree->GetRootItem() || !m_tree->ItemHasChildren(branch))
        return;
    const wxTreeItemId canvas = FindCanvasRoot();
    if (branch == canvas && Eye(canvas) != 0 && Eye(canvas) != 1)
        return;
    // Lets just branches through. An item node has a position of 0 or more and an overlay root has
    // a root type, so both return here with their eyes unchanged.
    if (branch != canvas) {
        CLayersItem above;
        GetItemParentage(branch, &above);
        if (above.GetItemPosition() != -1 || above.GetRootType() != LAYER_ROOT_NONE)
            return;
    }
    bool shown = false;
    wxTreeItemIdValue cookie;
    // Ends at the first shown child: eyes 0, 1, 0 stop the loop at the second and open the branch,
    // while 0, 0, 0 close it.
    for (wxTreeItemId c = m_tree->GetFirstChild(branch, cookie); c.IsOk() && !shown; c = m_tree->GetNextChild(branch, cookie))
        shown = Eye(c) == 1;
    SetEye(branch, shown ? 1 : 0);
    // A branch directly below Canvas can change what the Canvas eye should read, so that is worked
    // out next. The recursion ends there, because the nested call has branch equal to canvas.
    // Deeper branches stop at themselves.
    if (branch != canvas && m_tree->GetItemParent(branch) == canvas)
        UpdateBranchEye(canvas);
}

// Appends the direct children in display order. The vector is not cleared first, so a caller can
// gather the children of several nodes in one list.
void CLayersWnd::GetChildren(wxTreeItemId node, std::vector<wxTreeItemId>* out)
{
    if (!node.IsOk() || out == nullptr)
        return;
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = m_tree->GetFirstChild(node, cookie); child.IsOk(); child = m_tree->GetNextSibling(child))
        out->push_back(child);
}

// ---------------------------------------------------------------- roots and branches

wxTreeItemId CLayersWnd::GetCanvasTreeRoot()
{
    // Canvas is added only to a tree with no top-level rows, which makes it the first of them. If
    // other rows exist without a Canvas, nothing is added and the result is an invalid id.
    LabelScope scope(this);
    const wxTreeItemId root = HiddenRoot();
    if (m_tree->GetChildrenCount(root, false) == 0)
        return m_tree->AppendItem(root, L().canvas);
    return FindCanvasRoot();
}

// Finds the overlay's top-level row or appends it. The visible argument counts only for a new row;
// one already there keeps its eye.
wxTreeItemId CLayersWnd::GetOverlayTreeRoot(LayerRoot root, int visible)
{
    LabelScope scope(this);
    const wxTreeItemId hidden = HiddenRoot();
    // Must come before OverlayLabel, which would answer Border for a value out of range and so
    // find or create the wrong row.
    if (root < LAYER_ROOT_GRID || root > LAYER_ROOT_BORDER)
        return wxTreeItemId();
    const wxString& label = L().OverlayLabel(root);
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = m_tree->GetFirstChild(hidden, cookie); child.IsOk(); child = m_tree->GetNextSibling(child)) {
        if (m_tree->GetItemText(child) == label)
            return child;
    }
    const wxTreeItemId node = m_tree->AppendItem(hidden, label);
    SetEye(node, visible != 0 ? 1 : 0);
    return node;
}

void CLayersWnd::AddOverlayToTree(CLayersItem* entry)
{
    if (entry == nullptr)
        return;
    LabelScope scope(this);
    // Comes before the position test on purpose: an entry with position -1 makes sure the
    // overlay's root row exists and adds nothing below it. The projection gets a root row and no
    // children.
    const wxTreeItemId root = GetOverlayTreeRoot(entry->GetRootType(), entry->GetVisible());
    if (!root.IsOk() || entry->GetItemPosition() < 0 || entry->GetRootType() == LAYER_ROOT_PROJECTION)
        return;
    // The entry at a place the root already lists takes that node (a rebuild lists the overlays
    // at once, the view's own listing of them may follow): the tree never shows one twice.
    wxTreeItemId node;
    wxTreeItemIdValue cookie;
    int place = 0;
    for (wxTreeItemId child = m_tree->GetFirstChild(root, cookie); child.IsOk();
         child = m_tree->GetNextSibling(child), ++place) {
        if (place == entry->GetItemPosition()) {
            node = child;
            break;
        }
    }
    if (node.IsOk()) {
        m_tree->SetItemText(node, entry->GetItemName());
        SetEye(node, entry->GetVisible() != 0 ? 1 : 0);
        return;
    }
    // Reached when the root has no row at the wanted place. The entry then goes to the end, so
    // position 5 under a root with two rows becomes its third row, place 2.
    node = m_tree->AppendItem(root, entry->GetItemName());
    SetEye(node, 0);
    if (entry->GetVisible() != 0)
        SetEye(node, 1);
}

namespace {

// Whether the item or anything in its child lists, at any depth, is locked in place: every item
// a layers entry can stand for is among these.
bool AnyLocked(CItem* item)
{
    // Depth-first search that returns at the first lock found. A null item counts as unlocked.
    if (item == nullptr)
        return false;
    if (item->GetLockStatus())
        return true;
    // An item that is not a CParentItem has no child lists, so the recursion ends with its own
    // lock status.
    auto* parent = dynamic_cast<CParentItem*>(item);
    if (parent == nullptr)
        return false;
    // Tries each kind from ITEM_CANVAS to ITEM_PARTITION and skips those the parent has no list
    // for. A kind numbered outside that range would not be searched.
    for (int kind = ITEM_CANVAS; kind <= ITEM_PARTITION; ++kind)
        if (const std::vector<CItem*>* list = parent->GetItemArrayForItem(ItemType(kind)))
            for (CItem* child : *list)
                if (AnyLocked(child))
                    return true;
    return false;
}

} // namespace

bool CLayersWnd::HoldsALock(CItem* item)
{
    return AnyLocked(item);
}

// Brings the lock images in line with the items. A search of the map decides between two walks: a
// cheap one that takes leftover locks off, and a full one that works out the item behind each row.
void CLayersWnd::ShowLocks(CDocVars& vars)
{
    bool anyLocked = false;
    // The short circuit stops searching the landmasses after the first lock.
    for (CLandmassItem* landmass : vars.m_landmasses)
        anyLocked = anyLocked || AnyLocked(landmass);
    // Optional because the walk without locks opens a scope only when it meets the first row to
    // clear; if no row showed a lock, no label is translated again.
    std::optional<LabelScope> scope;
    if (!anyLocked) {
        // Nothing locked: no entry shows the lock, and no entry's place need be worked out
        // (but for a row that showed it, whose label is cut again).
        const std::function<void(wxTreeItemId)> clear = [&](wxTreeItemId node) {
            wxTreeItemIdValue cookie;
            for (wxTreeItemId child = m_tree->GetFirstChild(node, cookie); child.IsOk();
                 child = m_tree->GetNextSibling(child)) {
                if (m_tree->GetItemImage(child) != -1) {
                    m_tree->SetItemImage(child, -1);
                    // the label takes the lock's room back
                    if (!scope)
                        scope.emplace(this);
                    CLayersItem entry;
                    GetItemParentage(child, &entry);
                    Recut(child, entry);
                }
                if (m_tree->ItemHasChildren(child))
                    clear(child);
            }
        };
        if (m_tree->GetRootItem().IsOk())
            clear(m_tree->GetRootItem());
        return;
    }
    // one translation of the fixed words for the whole walk, not one per node
    scope.emplace(this);
    // Collapsed branches are walked too, so a row already has the right image when its branch is
    // opened.
    const std::function<void(wxTreeItemId)> walk = [&](wxTreeItemId node) {
        wxTreeItemIdValue cookie;
        for (wxTreeItemId child = m_tree->GetFirstChild(node, cookie); child.IsOk(); child = m_tree->GetNextSibling(child)) {
            CLayersItem entry;
            GetItemParentage(child, &entry);
            // Rows below Canvas keep the root type LAYER_ROOT_NONE, as GetItemParentage sets one
            // for the Canvas row and for overlays only. Overlay rows therefore resolve to no item
            // and show no lock.
            const bool onMap = entry.GetRootType() == LAYER_ROOT_NONE || entry.GetRootType() == LAYER_ROOT_CANVAS;
            // The position test leaves out Canvas and the branch rows, whose position is -1
            // because they stand for no single lockable entry.
            CItem* item = onMap && entry.GetItemPosition() >= 0 && entry.GetItemType() != ITEM_NONE
                              ? ResolveLayersRecord(entry, vars)
                              : nullptr;
            const int image = item != nullptr && item->GetLockStatus() ? 0 : -1;
            // Only a row whose image changes has its label cut again, since the measuring is the
            // costly part.
            if (m_tree->GetItemImage(child) != image) {
                m_tree->SetItemImage(child, image);
                // the lock moves the label right: it is cut to the room left beside the lock
                Recut(child, entry);
            }
            if (m_tree->ItemHasChildren(child))
                walk(child);
        }
    };
    if (m_tree->GetRootItem().IsOk())
        walk(m_tree->GetRootItem());
}

// A path is the labels from the top down, with a newline before each, such as "\nCanvas\nRegions".
// A collapsed node is not entered, so an open branch inside a closed one is not recorded, and a
// parent's path precedes those below it.
std::vector<wxString> CLayersWnd::GetExpandedPaths() const
{
    std::vector<wxString> paths;
    const std::function<void(wxTreeItemId, const wxString&)> walk = [&](wxTreeItemId node, const wxString& above) {
        wxTreeItemIdValue cookie;
        for (wxTreeItemId child = m_tree->GetFirstChild(node, cookie); child.IsOk(); child = m_tree->GetNextSibling(child)) {
            const wxString path = above + "\n" + m_tree->GetItemText(child);
            if (m_tree->ItemHasChildren(child) && m_tree->IsExpanded(child)) {
                paths.push_back(path);
                walk(child, path);
            }
        }
    };
    if (m_tree->GetRootItem().IsOk())
        walk(m_tree->GetRootItem(), wxString());
    return paths;
}

// Takes what GetExpandedPaths returned, usually for a tree rebuilt since. Paths that no longer
// match a row are ignored, and siblings with equal labels share one path and open together. A path
// takes effect only if the paths of the nodes above it are in the list too.
void CLayersWnd::ExpandPaths(const std::vector<wxString>& paths)
{
    const std::set<wxString> open(paths.begin(), paths.end());
    const std::function<void(wxTreeItemId, const wxString&)> walk = [&](wxTreeItemId node, const wxString& above) {
        wxTreeItemIdValue cookie;
        for (wxTreeItemId child = m_tree->GetFirstChild(node, cookie); child.IsOk(); child = m_tree->GetNextSibling(child)) {
            const wxString path = above + "\n" + m_tree->GetItemText(child);
            if (m_tree->ItemHasChildren(child) && open.count(path) != 0) {
                m_tree->Expand(child);
                walk(child, path);
            }
        }
    };
    if (m_tree->GetRootItem().IsOk())
        walk(m_tree->GetRootItem(), wxString());
}

wxString CLayersWnd::GetBranchNameFromType(ItemType kind)
{
    LabelScope scope(this);
    // The range test guards the rowOfKind lookup. A kind outside the table and a kind without a
    // branch row both end at -1 and give the Invalid label.
    const int row = kind >= 0 && kind < Labels::kKinds ? L().rowOfKind[kind] : -1;
    return row >= 0 ? L().rows[row] : L().invalid;
}

// The node must be a container, that is Canvas or an item, whose children are branches. Given a
// branch, this would test the names of its items instead. It is const and opens no LabelScope, so
// the caller must hold one for the labels to be current.
wxTreeItemId CLayersWnd::FindBranch(wxTreeItemId node, ItemType kind) const
{
    if (!HasKids(node))
        return wxTreeItemId();
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = m_tree->GetFirstChild(node, cookie); child.IsOk(); child = m_tree->GetNextSibling(child)) {
        const int row = RowOfLabel(m_tree->GetItemText(child));
        if (row >= 0 && kBranchNamesAndOrder[row].kind == kind)
            return child;
    }
    return wxTreeItemId();
}

wxTreeItemId CLayersWnd::GetBranchFromItemType(wxTreeItemId node, ItemType kind)
{
    LabelScope scope(this);
    return FindBranch(node, kind);
}

// Puts the branch at its place in the table's order by trying the rows above it, nearest first.
// With Landmasses (row 0) and Water (row 4) present, Rivers (row 5) finds Water at once, while
// Plots (row 3) tries rows 2 and 1 and then goes in after Landmasses. It does not look for a
// branch of the same kind, so callers check with FindBranch first.
wxTreeItemId CLayersWnd::MakeBranch(ItemType kind, wxTreeItemId node)
{
    const wxString label = GetBranchNameFromType(kind);
    const int r = RowOfLabel(label);
    wxTreeItemId made;
    for (int row = r - 1; row >= 0 && !made.IsOk(); --row) {
        wxTreeItemIdValue cookie;
        for (wxTreeItemId child = m_tree->GetFirstChild(node, cookie); child.IsOk();
             child = m_tree->GetNextSibling(child)) {
            if (m_tree->GetItemText(child) == L().rows[row]) {
                made = m_tree->InsertItem(node, child, label);
                break;
            }
        }
    }
    // None of the rows above is present, so the new branch goes before all the others.
    if (!made.IsOk())
        made = m_tree->PrependItem(node, label);
    // A new branch has no entries, so it starts hidden; UpdateBranchEye can open it once a child
    // is shown.
    SetEye(made, 0);
    return made;
}

wxTreeItemId CLayersWnd::InsertBranch(ItemType kind, wxTreeItemId node)
{
    if (!node.IsOk())
        return wxTreeItemId();
    LabelScope scope(this);
    return MakeBranch(kind, node);
}

// ---------------------------------------------------------------- roles by place

ItemType CLayersWnd::KindOf(wxTreeItemId node) const
{
    if (!node.IsOk())
        return ITEM_NONE;
    const wxTreeItemId parent = m_tree->GetItemParent(node);
    if (!parent.IsOk())
        return ITEM_NONE;
    // The depth below the hidden root and the top-level ancestor decide the role: on the canvas
    // side branch nodes stand at even depths, item and landmass nodes at odd depths from 3 on.
    // A label never decides it, so an item named like a branch keeps its role.
    int depth = 1;
    wxTreeItemId top = node;
    // Leaves top at the top-level ancestor and depth at the node's level: Canvas is 1, a branch
    // below it 2, and a landmass or an item in that branch 3.
    for (wxTreeItemId p = parent; p.IsOk() && p != m_tree->GetRootItem(); p = m_tree->GetItemParent(p)) {
        top = p;
        ++depth;
    }
    // Canvas and the branches fall out by their depth, overlay entries by their top-level row.
    // What is left is an item or a landmass, and its parent is the branch whose label gives the
    // kind.
    if (depth < 3 || depth % 2 == 0 || top != FindCanvasRoot())
        return ITEM_NONE;
    const int row = RowOfLabel(m_tree->GetItemText(parent));
    return row >= 0 ? kBranchNamesAndOrder[row].kind : ITEM_NONE;
}

// Reads the kind through the first child, so the role is proved by place and not by the label
// alone. An empty branch gives ITEM_NONE, and so does an item node, because its children are
// branches.
ItemType CLayersWnd::BranchKindOf(wxTreeItemId branch) const
{
    wxTreeItemIdValue cookie;
    const wxTreeItemId first = branch.IsOk() ? m_tree->GetFirstChild(branch, cookie) : wxTreeItemId();
    return first.IsOk() ? KindOf(first) : ITEM_NONE;
}

ItemType CLayersWnd::FindSelectedItemType(wxTreeItemId node)
{
    LabelScope scope(this);
    return KindOf(node);
}

LayerRoot CLayersWnd::FindSelectedOverlayType(wxTreeItemId node)
{
    LabelScope scope(this);
    if (!node.IsOk())
        return LAYER_ROOT_NONE;
    const wxTreeItemId parent = m_tree->GetItemParent(node);
    // Only a child of a top-level overlay root is an overlay entry.
    if (!parent.IsOk() || m_tree->GetItemParent(parent) != m_tree->GetRootItem())
        return LAYER_ROOT_NONE;
    const wxString label = m_tree->GetItemText(parent);
    // A branch directly below Canvas gets this far as well, but its parent's label is Canvas and
    // matches neither root. Children of other roots also give LAYER_ROOT_NONE.
    if (label == L().shorelines)
        return LAYER_ROOT_SHORELINES;
    if (label == L().grid)
        return LAYER_ROOT_GRID;
    return LAYER_ROOT_NONE;
}

// Fills the record from the node's place. Fields that do not apply are left as they were, so
// callers pass a fresh CLayersItem; in a reused one an earlier node's parent fields would remain.
// An invalid node or the hidden root changes nothing.
void CLayersWnd::GetItemParentage(wxTreeItemId node, CLayersItem* entry)
{
    if (entry == nullptr || !node.IsOk() || !m_tree->GetItemParent(node).IsOk())
        return;
    LabelScope scope(this);
    // The path from the top-level node down to the node.
    std::vector<wxTreeItemId> path;
    const wxTreeItemId hidden = m_tree->GetRootItem();
    for (wxTreeItemId n = node; n.IsOk() && n != hidden; n = m_tree->GetItemParent(n))
        path.insert(path.begin(), n);
    if (path.empty())
        return;
    const wxTreeItemId top = path[0];
    const wxString topLabel = m_tree->GetItemText(top);

    if (top == FindCanvasRoot()) {
        if (path.size() == 1) {
            entry->SetLandmassPosition(0);
            entry->SetItemPosition(-1);
            entry->SetItemType(ITEM_LANDMASS);
            entry->SetRootType(LAYER_ROOT_CANVAS);
            return;
        }
        size_t first = 1;   // the first node below the owner
        int landmass = 0;
        // The label test is needed for an empty Landmasses branch, where BranchKindOf has no child
        // to read and gives ITEM_NONE.
        if (BranchKindOf(path[1]) == ITEM_LANDMASS || m_tree->GetItemText(path[1]) == L().rows[0]) {
            if (path.size() == 2) {   // the Landmasses branch
                entry->SetLandmassPosition(1);
                entry->SetItemPosition(-1);
                entry->SetItemType(ITEM_LANDMASS);
                return;
            }
            // Landmasses count from 1 because 0 is the Canvas itself, so the first node of the
            // Landmasses branch has position 1.
            landmass = 1 + PlaceOf(path[2]);
            if (path.size() == 3) {   // a landmass node
                entry->SetLandmassPosition(landmass);
                entry->SetItemPosition(0);
                entry->SetItemType(ITEM_LANDMASS);
                return;
            }
            first = 3;
        }
        // For example, Canvas, Landmasses, its second landmass, a branch, that branch's first
        // item, a branch, its third item make a path of 7. With first at 3 there are 4 levels:
        // landmass 2, parent position 0 and item position 2.
        const size_t levels = path.size() - first;   // branch, item, branch, item, ...
        // The record has room for two parents, which is used up at six levels. A deeper node
        // returns before anything is written.
        if (levels > 6)
            return;
        entry->SetLandmassPosition(landmass);
        auto itemAt = [&](size_t level) { return path[first + level]; };
        if (levels >= 3) {
            entry->SetParentPosition(PlaceOf(itemAt(1)));
            entry->SetParentItemType(KindOf(itemAt(1)));
        }
        if (levels >= 5) {
            entry->SetSecondParentPosition(PlaceOf(itemAt(3)));
            entry->SetSecondParentItemType(KindOf(itemAt(3)));
        }
        // An odd number of levels ends on a branch, an even one on an item. For a branch the item
        // position is not touched, and its type is ITEM_NONE if the branch is empty.
        if (levels % 2 == 1) {
            entry->SetItemType(BranchKindOf(node));
        } else {
            entry->SetItemPosition(PlaceOf(node));
            entry->SetItemType(KindOf(node));
        }
        return;
    }

    LayerRoot root = LAYER_ROOT_NONE;
    // The top-level row is not Canvas, so its label must name an overlay root; a row with an
    // unknown label leaves the record untouched.
    for (int r = LAYER_ROOT_GRID; r <= LAYER_ROOT_BORDER; ++r) {
        if (topLabel == L().OverlayLabel(r))
            root = LayerRoot(r);
    }
    if (root == LAYER_ROOT_NONE)
        return;
    if (path.size() == 1) {
        entry->SetLandmassPosition(0);
        entry->SetItemPosition(-1);
        entry->SetItemType(ITEM_NONE);
        entry->SetRootType(root);
    } else if (path.size() == 2 && (root == LAYER_ROOT_GRID || root == LAYER_ROOT_SHORELINES)) {
        // The item type stays ITEM_NONE for overlay entries; the root type and the position
        // identify them.
        entry->SetLandmassPosition(0);
        entry->SetItemPosition(PlaceOf(node));
        entry->SetItemType(ITEM_NONE);
        entry->SetRootType(root);
    }
}

// ---------------------------------------------------------------- the container walk

wxTreeItemId CLayersWnd::OwnerNode(int landmassPosition) const
{
    // Undoes the numbering of GetItemParentage: 0 is the Canvas row, and landmass 3 is the child
    // at place 2 of the Landmasses branch. If that branch is missing, ChildAt receives an invalid
    // node and passes the failure on.
    const wxTreeItemId canvas = FindCanvasRoot();
    if (landmassPosition == 0)
        return canvas;
    if (landmassPosition < 0 || !canvas.IsOk())
        return wxTreeItemId();
    return ChildAt(FindBranch(canvas, ITEM_LANDMASS), landmassPosition - 1);
}

// Finds the node whose branches hold the entry: the owner, an item in it, or an item in that item.
// A parent type of ITEM_NONE ends the descent early. If a named parent is not in the tree the
// result is invalid, not the nearest container above it.
wxTreeItemId CLayersWnd::FindContainer(const CLayersItem& entry) const
{
    wxTreeItemId node = OwnerNode(entry.GetLandmassPosition());
    if (!node.IsOk() || entry.GetParentItemType() == ITEM_NONE)
        return node;
    node = ChildAt(FindBranch(node, entry.GetParentItemType()), entry.GetParentPosition());
    if (!node.IsOk() || entry.GetSecondParentItemType() == ITEM_NONE)
        return node;
    return ChildAt(FindBranch(node, entry.GetSecondParentItemType()), entry.GetSecondParentPosition());
}

// Finds the row of a map item, or an invalid id if a step on the way is missing. An overlay entry
// has type ITEM_NONE, which no branch stands for, so it gives an invalid id. Landmass nodes are
// reached through OwnerNode, since their own record gives the landmass as owner.
wxTreeItemId CLayersWnd::FindEntryNode(const CLayersItem& entry) const
{
    return ChildAt(FindBranch(FindContainer(entry), entry.GetItemType()), entry.GetItemPosition());
}

// Looks for a top-level row by its full text, returning the first match. Rows above Canvas are
// passed over, and Canvas itself is never returned, even if the name equals its label.
wxTreeItemId CLayersWnd::SearchTopLevelByName(const wxString& name) const
{
    const wxTreeItemId canvas = FindCanvasRoot();
    const wxTreeItemId root = m_tree->GetRootItem();
    if (!root.IsOk())
        return wxTreeItemId();
    wxTreeItemIdValue cookie;
    // After the canvas root; with none, every top-level node.
    bool after = !canvas.IsOk();
    for (wxTreeItemId child = m_tree->GetFirstChild(root, cookie); child.IsOk(); child = m_tree->GetNextSibling(child)) {
        if (child == canvas) {
            after = true;
            continue;
        }
        if (after && m_tree->GetItemText(child) == name)
            return child;
    }
    return wxTreeItemId();
}
