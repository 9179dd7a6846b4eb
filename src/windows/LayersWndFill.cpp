// The layers window: filling the tree from the map, removing entries, labels and button images.
#include "windows/LayersWnd.h"

#include <algorithm>
#include <wx/app.h>
#include <wx/bmpbuttn.h>
#include <wx/dcclient.h>
#include <wx/imaglist.h>

#include "controls/CustomTreeCtrl.h"
#include "controls/ResourceImages.h"
#include "items/annotation/LabelItem.h"
#include "items/annotation/LinkItem.h"
#include "items/core/Item.h"
#include "items/landmass/LandmassItem.h"
#include "properties/ItemProperties.h"
#include "properties/annotation/LinkProperties.h"
#include "windows/LayersWndLabels.h"

namespace {

} // namespace

wxString CLayersWnd::ChildName(CItem* child)
{
    if (child->GetItemType() == ITEM_LINK) {
        if (auto* link = dynamic_cast<CLinkProperties*>(child->GetProperties()))
            return link->GetFileName();
    }
    if (child->GetItemType() == ITEM_LABEL) {
        if (auto* label = dynamic_cast<CLabelItem*>(child))
            return label->GetText();
    }
    CItemProperties* record = child->GetProperties();
    return record != nullptr ? record->m_name.GetName() : wxString();
}

namespace {

// The space a label keeps free at its left, by the entry's address.
int Indentation(const CLayersItem& entry)
{
    if (entry.GetItemType() == ITEM_LANDMASS)
        return 60;
    const bool parent = entry.GetParentItemType() != ITEM_NONE;
    const bool second = entry.GetSecondParentItemType() != ITEM_NONE;
    if (entry.GetLandmassPosition() == 0)
        return !parent ? 90 : !second ? 120 : 180;
    return parent && second ? 210 : 150;
}

// The depth below the hidden root of the row the entry's label is for: branch and item nodes
// take turns from the owner down (a landmass node lies under the Landmasses branch).
int RowDepth(const CLayersItem& entry)
{
    if (entry.GetItemType() == ITEM_LANDMASS)
        return 3;
    int depth = entry.GetLandmassPosition() == 0 ? 3 : 5;
    if (entry.GetParentItemType() != ITEM_NONE) {
        depth += 2;
        if (entry.GetSecondParentItemType() != ITEM_NONE)
            depth += 2;
    }
    return depth;
}

} // namespace

// ---------------------------------------------------------------- labels

int CLayersWnd::TreeIndentation(const CLayersItem& entry) const
{
    // The tree places a row's text after its level's indentation, the spacing before the
    // buttons, and the eye with the margin after it.
    int eye = 0, eyeHeight = 0;
    if (wxImageList* states = m_tree->GetStateImageList())
        states->GetSize(0, eye, eyeHeight);
    return RowDepth(entry) * int(m_tree->GetIndent()) + int(m_tree->GetSpacing()) + eye + 4;
}

size_t CLayersWnd::FittingCount(const wxString& label, size_t count, int room)
{
    // The most first characters (at most count) that with "..." measure no wider than the room.
    size_t low = 0, high = count;
    while (low < high) {
        const size_t middle = (low + high + 1) / 2;
        if (MeasureWidth(label.Left(middle) + "...") <= room)
            low = middle;
        else
            high = middle - 1;
    }
    return low;
}

int CLayersWnd::MeasureWidth(const wxString& text)
{
    // A child is cut twice in a row (with its container's and with its own address): the second
    // measurement of the same text is the first one's.
    if (text != m_measured || m_measuredWidth <= 0) {
        // One device context in the window's font serves a whole operation: the window's own
        // text measurement sets one up for every call.
        if (m_measureDC == nullptr) {
            m_measureDC = new wxClientDC(this);
            m_measureDC->SetFont(GetFont());
        }
        m_measured = text;
        m_measuredWidth = m_measureDC->GetTextExtent(text).x;
    }
    return m_measuredWidth;
}

int CLayersWnd::WidthBound(const wxString& text)
{
    int bound = 0;
    for (const wxUniChar c : text) {
        const wxUint32 code = c.GetValue();
        if (code < 0x20 || code > 0x7E)
            return -1;
        int& width = m_charWidths[code - 0x20];
        if (width < 0) {
            if (m_measureDC == nullptr) {
                m_measureDC = new wxClientDC(this);
                m_measureDC->SetFont(GetFont());
            }
            width = m_measureDC->GetTextExtent(wxString(c)).x;
        }
        // A pixel per character more than the rounded widths covers their rounding and any
        // kerning the shaper adds between them (a fraction of a pixel at interface sizes).
        bound += width + 1;
    }
    return bound;
}

int CLayersWnd::LockWidth() const
{
    int width = 0, height = 0;
    if (wxImageList* images = m_tree->GetImageList(); images != nullptr && images->GetImageCount() > 0)
        images->GetSize(0, width, height);
    return width > 0 ? width + 4 : 0;
}

wxString CLayersWnd::CutName(const CLayersItem& entry, bool locked)
{
    const wxString name = entry.GetItemName();
    wxString label = name;
    // (most names hold no line feed: the search costs less than making the pattern's string)
    if (name.find(wxUniChar('\n')) != wxString::npos)
        label.Replace(wxS("\n"), wxString());
    if (name.empty())
        return label;
    const int width = GetSize().x;
    // The table's indentation, or the tree's where the row's text starts further right (the
    // table's for a landmass row is narrower than the tree's).
    int indent = std::max(Indentation(entry), TreeIndentation(entry));
    if (m_tree->HasScrollbar(wxVERTICAL))
        indent += 15;
    if (locked)
        indent += LockWidth();
    const int room = width - indent - 20;
    // Shaping a text is nearly all of a row's cost: a name that fits by its characters' widths
    // is not measured whole.
    const int bound = WidthBound(name);
    if (bound >= 0 && bound <= room)
        return label;
    const int measured = MeasureWidth(name);
    if (measured <= room)
        return label;
    const int average = measured / int(name.length());
    if (average == 0)
        return label;
    const int fits = room / average;
    int keep = fits > 4 ? fits - 4 : fits;
    if (keep < 0)
        keep = 0;
    // The average width, cut to whole pixels, may let more characters in than fit: the count is
    // shortened until the label, "..." included, fits.
    const wxString cut = label.Left(size_t(keep)) + "...";
    if (keep == 0 || MeasureWidth(cut) <= room)
        return cut;
    return label.Left(FittingCount(label, size_t(keep) - 1, room)) + "...";
}

wxString CLayersWnd::EditName(CLayersItem entry)
{
    LabelScope scope(this);
    return CutName(entry);
}

// ---------------------------------------------------------------- adding

wxTreeItemId CLayersWnd::AddEntry(const CLayersItem& entry, wxTreeItemId knownContainer)
{
    const int visible = entry.GetVisible() != 0 ? 1 : 0;
    if (entry.GetRootType() != LAYER_ROOT_NONE) {
        const wxTreeItemId node = m_tree->AppendItem(HiddenRoot(), CutName(entry));
        SetEye(node, visible);
        return node;
    }
    const ItemType kind = entry.GetItemType();
    if (kind == ITEM_NONE)
        return wxTreeItemId();
    const wxString label = CutName(entry);
    if (kind == ITEM_LANDMASS) {
        // A further landmass always goes under the Landmasses branch, whatever its name.
        if (entry.GetLandmassPosition() < 1 && label == L().canvas) {
            const wxTreeItemId node = m_tree->AppendItem(HiddenRoot(), label);
            SetEye(node, visible);
            return node;
        }
        const wxTreeItemId canvas = GetCanvasTreeRoot();
        if (!canvas.IsOk())
            return wxTreeItemId();
        wxTreeItemId branch = FindBranch(canvas, ITEM_LANDMASS);
        if (!branch.IsOk())
            branch = MakeBranch(ITEM_LANDMASS, canvas);
        // The node starts hidden and turns visible with the branch for a visible entry; each
        // eye is set once to where it ends (a state change costs the toolkit a text measurement).
        const wxTreeItemId node = m_tree->AppendItem(branch, label);
        SetEye(node, visible);
        if (visible) {
            SetEye(branch, 1);
            if (Eye(canvas) == 0)
                SetEye(canvas, 1);
        }
        return node;
    }

    const wxTreeItemId container = knownContainer.IsOk() ? knownContainer : FindContainer(entry);
    if (!container.IsOk())
        return wxTreeItemId();
    wxTreeItemId branch;
    if (m_branchCache.active && m_branchCache.container == container && m_branchCache.kind == kind)
        branch = m_branchCache.branch;
    else
        branch = FindBranch(container, kind);
    if (!branch.IsOk())
        branch = MakeBranch(kind, container);
    if (m_branchCache.active) {
        m_branchCache.container = container;
        m_branchCache.kind = kind;
        m_branchCache.branch = branch;
    }
    // A hidden entry leaves the branch's eye: it shows while any of its entries shows (and the
    // Canvas row's while any row below it shows).
    if (visible) {
        SetEye(branch, 1);
        if (Eye(container) == 0 && m_tree->GetItemParent(container) == m_tree->GetRootItem())
            SetEye(container, 1);
    }
    wxTreeItemId node;
    const int position = entry.GetItemPosition();
    if (kind == ITEM_FEATURE && position == 0) {
        node = m_tree->PrependItem(branch, label);
    } else if (kind == ITEM_FEATURE && position >= 1 && size_t(position) < m_tree->GetChildrenCount(branch, false)) {
        node = m_tree->InsertItem(branch, size_t(position), label);
    } else {
        node = m_tree->AppendItem(branch, label);
    }
    SetEye(node, visible);
    return node;
}

void CLayersWnd::AddSingleItemToTree(CLayersItem* entry, bool)
{
    if (entry == nullptr)
        return;
    LabelScope scope(this);
    if (!m_tree->IsFrozen())
        m_tree->Freeze();
    AddEntry(*entry);
    if (m_tree->IsFrozen())
        m_tree->Thaw();
    m_tree->Refresh();
}

void CLayersWnd::AddItemsToTree(std::vector<CLayersItem>* entries)
{
    if (entries == nullptr)
        return;
    LabelScope scope(this);
    m_tree->Freeze();
    for (const CLayersItem& entry : *entries)
        AddEntry(entry);
    m_tree->Thaw();
    m_tree->Refresh();
}

void CLayersWnd::ThawTree()
{
    if (m_tree->IsFrozen()) {
        m_tree->Thaw();
        m_tree->Refresh();
    }
}

void CLayersWnd::AddChildren(CItem* parent, CLayersItem address, wxTreeItemId container)
{
    std::vector<CItem*> children;
    parent->GetAllChildrenVector(&children);
    AddChildList(parent, children, address, container);
}

void CLayersWnd::AddChildList(CItem* parent, const std::vector<CItem*>& children, CLayersItem address,
                              wxTreeItemId container)
{
    const bool inLandmass = parent->GetItemType() == ITEM_LANDMASS;
    // Each list comes whole and in order, so a child's index in its list is the count of the
    // children of its kind before it (and its node's place in its branch).
    int seen[Labels::kKinds] = {};
    CLayersItem working = address;
    for (CItem* child : children) {
        if (child == nullptr)
            continue;
        const ItemType kind = child->GetItemType();
        const int index = kind >= 0 && kind < Labels::kKinds ? seen[kind]++ : 0;
        working.SetItemName(ChildName(child));
        const wxString label = CutName(working);
        working.SetItemPosition(-1);
        working.SetItemType(kind);
        working.SetVisible(child->GetVisibility());
        working.SetItemName(label);
        const wxTreeItemId node = AddEntry(working, container);
        if (!node.IsOk())
            continue;
        // the child's own list, asked for once (its count is that list's size)
        std::vector<CItem*> grandchildren;
        child->GetAllChildrenVector(&grandchildren);
        if (grandchildren.empty())
            continue;
        CLayersItem below = working;
        below.SetItemType(ITEM_NONE);
        below.SetItemName(wxString());
        if (inLandmass) {
            below.SetParentPosition(index);
            below.SetParentItemType(kind);
        } else {
            below.SetSecondParentPosition(index);
            below.SetSecondParentItemType(kind);
        }
        AddChildList(child, grandchildren, below, node);
        // The branch met before the recursion may have been another container's.
        m_branchCache.container = wxTreeItemId();
    }
}

void CLayersWnd::AddAllChildrenToParent(CItem* parent, CLayersItem address)
{
    if (parent == nullptr)
        return;
    LabelScope scope(this);
    const wxTreeItemId container = FindContainer(address);
    if (!container.IsOk())
        return;
    const bool frozen = m_tree->IsFrozen();
    if (!frozen)
        m_tree->Freeze();
    m_branchCache = BranchCache {true, wxTreeItemId(), ITEM_NONE, wxTreeItemId()};
    AddChildren(parent, address, container);
    m_branchCache = BranchCache {};
    if (!frozen) {
        m_tree->Thaw();
        m_tree->Refresh();
    }
}

void CLayersWnd::AddLandmasstoTree(CLandmassItem* landmass)
{
    if (landmass == nullptr)
        return;
    LabelScope scope(this);
    const bool frozen = m_tree->IsFrozen();
    if (!frozen)
        m_tree->Freeze();
    wxTreeItemId node;
    int position = 0;
    if (landmass->IsBaseLandmass()) {
        node = m_tree->AppendItem(HiddenRoot(), L().canvas);
        SetEye(node, landmass->GetVisibility() ? 1 : 0);
    } else {
        CLayersItem entry;
        entry.SetItemType(ITEM_LANDMASS);
        entry.SetItemName(landmass->GetProperties()->m_name.GetName());
        const wxTreeItemId canvas = GetCanvasTreeRoot();
        if (canvas.IsOk()) {
            wxTreeItemId branch = FindBranch(canvas, ITEM_LANDMASS);
            if (!branch.IsOk())
                branch = MakeBranch(ITEM_LANDMASS, canvas);
            node = m_tree->AppendItem(branch, CutName(entry));
            SetEye(node, landmass->GetVisibility() ? 1 : 0);
            if (landmass->GetVisibility()) {
                SetEye(branch, 1);
                if (Eye(canvas) == 0)
                    SetEye(canvas, 1);
            }
            position = int(m_tree->GetChildrenCount(branch, false));
        }
    }
    if (node.IsOk()) {
        CLayersItem address;
        address.SetLandmassPosition(position);
        m_branchCache = BranchCache {true, wxTreeItemId(), ITEM_NONE, wxTreeItemId()};
        AddChildren(landmass, address, node);
        m_branchCache = BranchCache {};
        // the Canvas row's eye follows the rows below it once it has any
        UpdateBranchEye(FindCanvasRoot());
    }
    if (!frozen) {
        m_tree->Thaw();
        m_tree->Refresh();
    }
}

void CLayersWnd::RepopulateSubBranch(CLayersItem* entries, int count)
{
    m_updating = true;
    m_tree->ClearList(true);
    if (count < 1 || entries == nullptr) {
        m_updating = false;
        return;
    }
    LabelScope scope(this);
    const CLayersItem& first = entries[0];
    wxTreeItemId branch;
    if (first.GetRootType() == LAYER_ROOT_NONE || first.GetRootType() == LAYER_ROOT_CANVAS) {
        const wxTreeItemId container = first.GetItemType() == ITEM_LANDMASS && first.GetParentItemType() == ITEM_NONE
                                           ? FindCanvasRoot()
                                           : FindContainer(first);
        branch = FindBranch(container, first.GetItemType());
    } else {
        branch = GetOverlayTreeRoot(first.GetRootType(), first.GetVisible());
    }
    if (!branch.IsOk()) {
        m_updating = false;
        return;
    }
    m_tree->DeleteChildren(branch);
    for (int i = 0; i < count; ++i) {
        const wxTreeItemId node = m_tree->AppendItem(branch, CutName(entries[i]));
        SetEye(node, entries[i].GetVisible() != 0 ? 1 : 0);
    }
    UpdateBranchEye(branch);
    m_updating = false;
}

// ---------------------------------------------------------------- clearing and removing

void CLayersWnd::ResetCurrentAddress()
{
    const CLayersItem blank;
    m_currentEntry.SetLandmassPosition(blank.GetLandmassPosition());
    m_currentEntry.SetParentPosition(blank.GetParentPosition());
    m_currentEntry.SetSecondParentPosition(blank.GetSecondParentPosition());
    m_currentEntry.SetItemPosition(blank.GetItemPosition());
    m_currentEntry.SetParentItemType(blank.GetParentItemType());
    m_currentEntry.SetSecondParentItemType(blank.GetSecondParentItemType());
    m_currentEntry.SetItemType(blank.GetItemType());
    m_currentEntry.SetRootType(blank.GetRootType());
}

void CLayersWnd::ClearTree(bool refresh)
{
    m_updating = true;
    m_tree->UnselectAll();
    m_tree->Freeze();
    m_tree->ClearList(true);
    m_tree->DeleteAllItems();
    m_tree->Thaw();
    if (refresh)
        m_tree->Refresh();
    m_updating = false;
}

void CLayersWnd::ClearChildren(CLayersItem* address)
{
    const bool updating = m_updating;
    m_updating = true;
    m_tree->UnselectAll();
    ResetCurrentAddress();
    m_tree->ClearList(true);
    m_updating = updating;
    if (address == nullptr)
        return;
    LabelScope scope(this);
    const wxTreeItemId container = FindContainer(*address);
    if (container.IsOk())
        m_tree->DeleteChildren(container);
}

void CLayersWnd::DeleteNodeAndEmptyParent(wxTreeItemId node)
{
    const wxTreeItemId parent = m_tree->GetItemParent(node);
    m_tree->Delete(node);
    if (parent.IsOk() && parent != m_tree->GetRootItem() && !m_tree->ItemHasChildren(parent)) {
        const wxTreeItemId above = m_tree->GetItemParent(parent);
        m_tree->Delete(parent);
        if (above == FindCanvasRoot())
            UpdateBranchEye(above);
    } else {
        UpdateBranchEye(parent);
    }
}

void CLayersWnd::RemoveEntry(const CLayersItem& entry)
{
    if (entry.GetRootType() == LAYER_ROOT_CANVAS)
        return;
    if (entry.GetRootType() != LAYER_ROOT_NONE || (entry.GetLandmassPosition() == 0 && entry.GetItemPosition() == -1)) {
        const wxTreeItemId node = SearchTopLevelByName(entry.GetItemName());
        if (node.IsOk())
            m_tree->Delete(node);
        return;
    }
    if (entry.GetItemType() == ITEM_NONE)
        return;
    if (entry.GetItemType() == ITEM_LANDMASS) {
        const wxTreeItemId owner = OwnerNode(entry.GetLandmassPosition());
        if (owner.IsOk())
            DeleteNodeAndEmptyParent(owner);
        return;
    }
    const wxTreeItemId node = FindEntryNode(entry);
    if (node.IsOk())
        DeleteNodeAndEmptyParent(node);
}

void CLayersWnd::DeleteSingleItemFromTree(CLayersItem* entry)
{
    const bool updating = m_updating;
    m_updating = true;
    m_tree->UnselectAll();
    ResetCurrentAddress();
    m_tree->ClearList(true);
    if (entry == nullptr || entry->GetRootType() == LAYER_ROOT_CANVAS) {
        m_updating = updating;
        return;
    }
    LabelScope scope(this);
    RemoveEntry(*entry);
    m_updating = updating;
    m_tree->Refresh();
}

void CLayersWnd::DeleteItemsFromTree(std::vector<CLayersItem>* entries)
{
    m_updating = true;
    m_tree->UnselectAll();
    ResetCurrentAddress();
    m_tree->ClearList(true);
    if (entries != nullptr) {
        LabelScope scope(this);
        m_tree->Freeze();
        for (const CLayersItem& entry : *entries)
            RemoveEntry(entry);
        m_tree->Thaw();
    }
    m_updating = false;
    m_tree->Refresh();
}

// ---------------------------------------------------------------- names

void CLayersWnd::ChangeItemName(CLayersItem* entry)
{
    if (entry == nullptr)
        return;
    LabelScope scope(this);
    wxTreeItemId node;
    if (entry->GetItemType() == ITEM_LANDMASS && entry->GetLandmassPosition() != 0)
        node = OwnerNode(entry->GetLandmassPosition());
    else
        node = FindEntryNode(*entry);
    if (node.IsOk())
        m_tree->SetItemText(node, CutName(*entry, m_tree->GetItemImage(node) != -1));
}

void CLayersWnd::Recut(wxTreeItemId node, CLayersItem entry)
{
    const wxString label = m_tree->GetItemText(node);
    entry.SetItemName(label);
    if (label.EndsWith("...") && m_fullName)
        entry.SetItemName(m_fullName(entry));
    const wxString cut = CutName(entry, m_tree->GetItemImage(node) != -1);
    if (cut != label)
        m_tree->SetItemText(node, cut);
}

void CLayersWnd::RecutBelow(wxTreeItemId node)
{
    wxTreeItemIdValue branchCookie;
    for (wxTreeItemId branch = m_tree->GetFirstChild(node, branchCookie); branch.IsOk();
         branch = m_tree->GetNextSibling(branch)) {
        if (!m_tree->ItemHasChildren(branch))
            continue;
        // The first node's address is read back from the tree; its siblings differ only by place.
        CLayersItem first;
        int place = 0;
        wxTreeItemIdValue cookie;
        for (wxTreeItemId child = m_tree->GetFirstChild(branch, cookie); child.IsOk();
             child = m_tree->GetNextSibling(child), ++place) {
            CLayersItem entry;
            if (place == 0) {
                GetItemParentage(child, &first);
                entry = first;
            } else {
                entry = first;
                if (first.GetItemType() == ITEM_LANDMASS && first.GetItemPosition() == 0)
                    entry.SetLandmassPosition(first.GetLandmassPosition() + place);
                else
                    entry.SetItemPosition(place);
            }
            Recut(child, entry);
            if (m_tree->ItemHasChildren(child))
                RecutBelow(child);
        }
    }
}

void CLayersWnd::UpdateAllChildrenNameCutoffs(wxTreeItemId node)
{
    if (wxTheApp == nullptr || wxTheApp->GetTopWindow() == nullptr || !node.IsOk())
        return;
    LabelScope scope(this);
    RecutBelow(node);
}

// ---------------------------------------------------------------- button images

void CLayersWnd::SetSizedBitmaps()
{
    wxString suffix;
    switch (m_uiSize) {
    case UI_SIZE_SMALL:
        break;
    case UI_SIZE_MEDIUM:
        suffix = "MD";
        break;
    case UI_SIZE_LARGE:
        suffix = "LG";
        break;
    default:
        return;
    }
    const wxString folder = m_colorTemp != APP_COLOR_COOL ? "/Dialog Buttons/Orange/" : "/Dialog Buttons/Blue/";
    m_loadedBitmapNames = {folder + "CopyLayer" + suffix, folder + "PasteLayer" + suffix,
                           folder + "DeleteItem" + suffix};
    m_copyBitmap = LoadResourceImage(m_loadedBitmapNames[0]);
    m_pasteBitmap = LoadResourceImage(m_loadedBitmapNames[1]);
    m_deleteBitmap = LoadResourceImage(m_loadedBitmapNames[2]);
}

void CLayersWnd::SetBitmapsToButtons()
{
    SetButtonImages({{m_copyButton, &m_copyBitmap}, {m_pasteButton, &m_pasteBitmap}, {m_deleteButton, &m_deleteBitmap}},
                    false);
    Layout();
    Fit();
    Refresh();
}

void CLayersWnd::SetUISize(UISize size)
{
    m_uiSize = size;
    SetSizedBitmaps();
    SetBitmapsToButtons();
}

void CLayersWnd::SetAppColorTemp(AppColorTemp temperature)
{
    m_colorTemp = temperature;
    SetSizedBitmaps();
    SetBitmapsToButtons();
    UseEyeCheckBox(temperature);
}

void CLayersWnd::UseEyeCheckBox(AppColorTemp temperature)
{
    m_tree->UseEyeCheckBox(temperature);
}
