// How the selected items are bound together and named: group and ungroup, lock in place and
// lock properties, colligate and uncolligate features, rename, item notes and relinking the
// image of features.
#include <cmath>
#include <wx/cursor.h>
#include <wx/msgdlg.h>
#include "app/VizOdirazaDoc.h"
#include "archive/InterfaceGlobals.h"
#include "dialogs/notes/NotesListDlg.h"
#include "dialogs/art/RelinkImageDlg.h"
#include "dialogs/common/RenameDlg.h"
#include "frame/EventRecord.h"
#include "frame/MainFrameEvents.h"
#include "frame/MainFrameWx.h"
#include "gdiplus/Gdiplus.h"
#include "items/annotation/FeatureItem.h"
#include "items/core/LayersItem.h"
#include "items/landmass/LandmassItem.h"
#include "properties/ItemProperties.h"
#include "view/MapWindow.h"
#include "view/VLTView.h"
#include "view/ViewHost.h"
#include "windows/LayersTreeEvents.h"
#include "windows/LayersWnd.h"

using namespace Gdiplus;

namespace {

// Stands for "no point" in the screen updates below.
const PointF kNoPoint(-1.0f, -1.0f);

// The deepest selected items of a parent, in selection order.
void DeepestSelected(CItem* parent, std::vector<CItem*>* items)
{
    // (a parent's selection walked once: a next-child step searches the selection for the current one)
    if (auto* holder = dynamic_cast<CParentItem*>(parent)) {
        // The walk is collected apart and then appended, because callers gather several landmasses
        // into the same list and its earlier entries must stay.
        std::vector<CItem*> walk;
        holder->GetSelectedChildrenWalk(walk);
        items->insert(items->end(), walk.begin(), walk.end());
        return;
    }
    // Reached only by a parent that is not a CParentItem. Each step hands the current child back
    // to find the next one, so the selection must not change during the loop.
    for (CItem* child = parent->GetFirstSelectedChild(); child != nullptr; child = parent->GetNextSelectedChild(child))
        items->push_back(child);
}

} // namespace

// Gathers the selection in list order of the landmasses. A selected landmass stands for itself,
// and its children are then not looked at; otherwise its deepest selected items are added. The
// result is empty without a landmass list.
std::vector<CItem*> CVLTView::GetGroupingSelection()
{
    std::vector<CItem*> items;
    if (auto* list = Landmasses())
        for (CLandmassItem* landmass : *list) {
            if (landmass->IsSelected())
                items.push_back(landmass);
            else if (landmass->IsChildSelected())
                DeepestSelected(landmass, &items);
        }
    return items;
}

// ---------------------------------------------------------------- group and ungroup

void CVLTView::OnMenuGroupClick(wxCommandEvent&)
{
    auto* list = Landmasses();
    if (list == nullptr || m_pDoc == nullptr || !IsMultiSelection())
        return;
    // One number is shared by everything grouped in this call, and the counter moves on
    // afterwards. With the counter at 5 the items get 5 and the next group gets 6.
    const int g = m_pDoc->GetGroupIDCounter();
    bool numbered = false, anyUnlocked = false;
    // Stops before index 0: the first landmass never takes a group number itself here, and only
    // its selected children can join, in the step after the loop.
    for (size_t i = list->size(); i-- > 1;) {
        CLandmassItem* landmass = (*list)[i];
        if (landmass->IsSelected()) {
            landmass->SetGroupNumber(g);
            numbered = true;
            if (!landmass->GetLockStatus())
                anyUnlocked = true;
        } else if (landmass->IsChildSelected()) {
            landmass->GroupChildren(g);
            numbered = true;
            break;
        }
    }
    if (list->front()->IsChildSelected()) {
        list->front()->GroupChildren(g);
        numbered = true;
    }
    // A group should not mix locked and unlocked landmasses: if one selected landmass is unlocked,
    // the others are unlocked too. One locked and one unlocked end up both unlocked, while two
    // locked ones stay locked.
    if (anyUnlocked)
        for (CLandmassItem* landmass : *list)
            if (landmass->IsSelected())
                landmass->SetLockStatus(false);
    m_pDoc->SetGroupIdCounter(g + 1);
    // The group is now drawn in one box: outside the transform tool none was shown round these
    // items, and the box kept may be an earlier selection's.
    if (numbered && GetAppData()->m_nToolSubType != TOOL_TRANSFORM)
        ResetSelectionBox();
    // Grouping moves nothing on the map, so the step carries an empty rectangle. It is recorded
    // only if something was given a number.
    if (numbered)
        m_pDoc->DocVarsUpdate(UNDO_TARGET_SELECTION_16, UNDO_ACTION_GROUP, RectF(), GetVectorSelectedIDs());
    TriggerScreenUpdate(SCREEN_UPDATE_VIEW, nullptr, kNoPoint);
}

void CVLTView::OnMenuGroupUpdate(wxUpdateUIEvent& event)
{
    // A selection that already counts as a group has to be ungrouped before it can be grouped
    // again.
    event.Enable(IsMultiSelection() && !IsGroupSelected());
}

void CVLTView::OnMenuUngroupClick(wxCommandEvent&)
{
    // a lone grouped item is ungrouped too: the update handler offers it
    auto* list = Landmasses();
    if (list == nullptr || m_pDoc == nullptr || !IsItemSelected())
        return;
    // Set only when a group number was really taken away, so that ungrouping items without a group
    // records no undo step.
    bool cleared = false;
    for (size_t i = list->size(); i-- > 0;) {
        CLandmassItem* landmass = (*list)[i];
        if (landmass->IsSelected()) {
            // A group number of -1 means the item belongs to no group.
            if (landmass->GetGroupNumber() != -1) {
                landmass->SetGroupNumber(-1);
                cleared = true;
            }
        } else if (landmass->IsChildSelected()) {
            std::vector<CItem*> items;
            // The items are collected before any group is dissolved, so the loop below does not
            // depend on a selection walk while it changes numbers.
            DeepestSelected(landmass, &items);
            for (CItem* item : items) {
                // Ungrouping goes by number through the landmass, not item by item. The number is
                // read afresh for each item, so one already cleared by an earlier call is passed
                // over. Items of groups 3 and 4 lead to a call for each group.
                const int n = item->GetGroupNumber();
                if (n != -1) {
                    landmass->UngroupChildren(n);
                    cleared = true;
                }
            }
        }
    }
    if (cleared)
        m_pDoc->DocVarsUpdate(UNDO_TARGET_SELECTION_16, UNDO_ACTION_UNGROUP, RectF(), GetVectorSelectedIDs());
    TriggerScreenUpdate(SCREEN_UPDATE_VIEW, nullptr, kNoPoint);
}

void CVLTView::OnMenuUngroupUpdate(wxUpdateUIEvent& event)
{
    event.Enable(IsItemSelected() && IsGroupSelected());
}

// ---------------------------------------------------------------- locks

bool CVLTView::IsSelectionLocked(bool properties)
{
    // Answers true as soon as one selected landmass, or the selected children of one, reports the
    // lock asked for: the properties lock when properties is true, otherwise the lock in place.
    // Without a list or a selection the answer is false.
    auto* list = Landmasses();
    if (list == nullptr)
        return false;
    for (size_t i = list->size(); i-- > 0;) {
        CLandmassItem* landmass = (*list)[i];
        if (landmass->IsSelected()) {
            if (properties ? landmass->GetLockPropertiesStatus() : landmass->GetLockStatus())
                return true;
        } else if (landmass->IsChildSelected()) {
            if (properties ? landmass->GetChildLockPropertiesStatus() : landmass->GetChildLockStatus())
                return true;
        }
    }
    return false;
}

// Toggles one of the two locks for the whole selection, and serves both lock commands. The new
// state is the same for everything selected, so a mixed selection comes out uniform.
void CVLTView::LockSelection(bool properties)
{
    auto* list = Landmasses();
    if (list == nullptr || list->empty() || !IsItemSelected())
        return;
    // Must be settled before the loop, which changes the very states it is read from. With one of
    // three items locked this gives false and all three are unlocked; with none locked it gives
    // true and all three are locked.
    const bool lock = !IsSelectionLocked(properties);
    int touched = 0;
    ItemType kind = ITEM_NONE;
    for (size_t i = list->size(); i-- > 0;) {
        CLandmassItem* landmass = (*list)[i];
        const bool itself = landmass->IsSelected();
        if (!itself && !landmass->IsChildSelected())
            continue;
        // The call goes to the landmass even when only children of it are selected.
        if (properties)
            landmass->LockProperties(lock);
        else
            landmass->Lock(lock);
        // Counts landmasses, not items: five selected children of one landmass still make 1, and
        // the undo step below then names their kind. With two landmasses touched, kind holds only
        // the last one's and is not used.
        ++touched;
        kind = itself ? ITEM_LANDMASS : landmass->GetSelectedChildType();
    }
    const UndoRedoAction action = properties ? UNDO_ACTION_LOCK_PROPERTIES : UNDO_ACTION_LOCK;
    if (m_pDoc != nullptr) {
        if (touched == 1)
            m_pDoc->DocVarsUpdate(kind, action, RectF(), GetVectorSelectedIDs());
        else
            m_pDoc->DocVarsUpdate(UNDO_TARGET_SELECTION_16, action, RectF(), GetVectorSelectedIDs());
    }
    TriggerScreenUpdate(SCREEN_UPDATE_VIEW, nullptr, kNoPoint);
    // The properties lock is announced to the frame as a selection message. The lock in place is
    // shown by the layers window directly, which needs the main frame, its window and the document
    // variables to exist; a view without them skips this.
    if (properties)
        PostToFrame(UWM_ITEM_SELECTION, 0);
    else if (auto* frame = dynamic_cast<CMainFrameWx*>(GetViewHost().frame);
             frame != nullptr && frame->m_layersWnd != nullptr && m_pDocVars != nullptr)
        frame->m_layersWnd->ShowLocks(*m_pDocVars);
}

void CVLTView::OnMenuLockClick(wxCommandEvent&)
{
    LockSelection(false);
}

void CVLTView::OnMenuLockUpdate(wxUpdateUIEvent& event)
{
    event.Enable(IsItemSelected());
    // The tick uses the same test that LockSelection inverts, so choosing a ticked entry unlocks
    // and choosing an unticked one locks.
    event.Check(IsSelectionLocked(false));
}

void CVLTView::OnMenuLockPropClick(wxCommandEvent&)
{
    LockSelection(true);
}

void CVLTView::OnMenuLockPropUpdate(wxUpdateUIEvent& event)
{
    event.Enable(IsItemSelected());
    // Same rule as for the lock in place, read from the properties lock.
    event.Check(IsSelectionLocked(true));
}

// ---------------------------------------------------------------- colligate and uncolligate

void CVLTView::GetMultiSelectionFeatureTypes(bool* types)
{
    // The caller's array must hold at least four flags. They are cleared here, before the
    // landmasses are asked one after another to fill the same array, so nothing is left from an
    // earlier call.
    for (int i = 0; i < 4; ++i)
        types[i] = false;
    if (auto* list = Landmasses())
        for (size_t i = list->size(); i-- > 0;)
            if ((*list)[i]->IsChildSelected())
                (*list)[i]->GetMultiSelectionFeatureTypes(types);
}

// The landmass whose selection colligate and uncolligate handle: the first with selected children
// whose first selected item is a feature; -1 when none.
int CVLTView::FeatureSelectionLandmass()
{
    auto* list = Landmasses();
    if (list == nullptr)
        return -1;
    // Searches from the start of the list, so with features selected on landmasses 1 and 3 the
    // answer is 1 and only that landmass is handled.
    for (size_t i = 0; i < list->size(); ++i) {
        CLandmassItem* landmass = (*list)[i];
        if (!landmass->IsChildSelected())
            continue;
        // Only the first selected child is looked at here. That the rest are features as well is
        // checked by AreSelectedFeaturesOf, on which the menu update handlers rely.
        CItem* first = landmass->GetFirstSelectedChild();
        if (first != nullptr && first->GetItemType() == ITEM_FEATURE)
            return int(i);
    }
    return -1;
}

// Every selected item of every landmass with selected children is a feature of an allowed type;
// no landmass is itself selected.
bool CVLTView::AreSelectedFeaturesOf(bool single, bool combined)
{
    auto* list = Landmasses();
    if (list == nullptr)
        return false;
    // Returns true when no landmass has selected children, since nothing then fails the test. The
    // update handlers therefore pair it with IsMultiSelection or IsItemSelected.
    for (CLandmassItem* landmass : *list) {
        if (landmass->IsSelected())
            return false;
        if (!landmass->IsChildSelected())
            continue;
        std::vector<CItem*> items;
        DeepestSelected(landmass, &items);
        for (CItem* item : items) {
            // The cast gives null for an item of another class, and one such item is enough to
            // refuse the whole selection.
            auto* feature = dynamic_cast<CFeatureItem*>(item);
            if (feature == nullptr)
                return false;
            const FeatureType type = feature->GetFeatureType();
            if (!((single && type == FEATURE_TYPE_SINGLE) || (combined && type == FEATURE_TYPE_COMBINED)))
                return false;
        }
    }
    return true;
}

void CVLTView::OnMenuColligateClick(wxCommandEvent&)
{
    // Asked before anything is touched, so any answer other than Yes leaves the map as it was.
    if (wxMessageBox(_("All selected features will be combined. Z-order with features not combined will be "
                       "lost.\nDo you wish to continue?"),
                     "Veltrana", wxYES_NO, nullptr) != wxYES)
        return;
    if (m_pMapWindow != nullptr)
        m_pMapWindow->SetCursor(wxCursor(wxCURSOR_WAIT));
    const int at = FeatureSelectionLandmass();
    if (at >= 0 && m_pDoc != nullptr) {
        // The result is a local object. It is given the application data and the image list first,
        // then CreateFeature gets a bitmap slot obtained from the document, and only then does
        // AddFeature receive it.
        CFeatureItem combined = (*Landmasses())[size_t(at)]->CombineFeatures();
        Bitmap** slot = m_pDoc->NewBitmapHolder();
        combined.SetAppData(*GetAppData());
        combined.SetImageList(m_pFeatureImages);
        combined.CreateFeature(slot);
        // Named before AddFeature raises the count: at a count of 3 this one becomes "Group 3" and
        // the next "Group 4".
        combined.SetName(wxString::Format(_("Group %d"), m_nCombinedFeatureCount));
        // raises the combined-feature count and records the Colligate step
        AddFeature(&combined, true, true, false);
    }
    // Outside the condition above, so the wait cursor also goes away when no feature was found.
    if (m_pMapWindow != nullptr)
        m_pMapWindow->SetCursor(wxCursor(wxCURSOR_ARROW));
}

void CVLTView::OnMenuColligateUpdate(wxUpdateUIEvent& event)
{
    // Single and already combined features are both accepted, so a combined feature can be
    // combined again with others.
    event.Enable(IsMultiSelection() && AreSelectedFeaturesOf(true, true));
}

void CVLTView::OnMenuUncolligateClick(wxCommandEvent&)
{
    if (m_pMapWindow != nullptr)
        m_pMapWindow->SetCursor(wxCursor(wxCURSOR_WAIT));
    const int at = FeatureSelectionLandmass();
    if (at >= 0 && m_pDoc != nullptr) {
        // Filled in by UncombineFeatures. It is the parent that the separate features are handed
        // to below, and it may still be null after the call.
        CParentItem* holder = nullptr;
        std::vector<CFeatureItem> features = (*Landmasses())[size_t(at)]->UncombineFeatures(&holder);
        RectF affected;
        bool first = true;
        for (CFeatureItem& feature : features) {
            Bitmap** slot = m_pDoc->NewBitmapHolder();
            feature.SetAppData(*GetAppData());
            feature.SetImageList(m_pFeatureImages);
            feature.CreateFeature(slot);
            const RectF bounds = feature.GetRotatedBounds();
            // The first bounds are taken as they are, because a union with the empty rectangle at
            // 0,0 would stretch the area to the origin. Two features at x 100 and 200, each 50
            // wide, give an area from 100 to 250.
            if (first)
                affected = bounds;
            else
                RectF::Union(affected, affected, bounds);
            first = false;
            --m_nFeatureCount;
        }
        if (holder != nullptr)
            AddMultipleFeature(features, holder, at);
        AddToDirtyRegion(affected);
        TriggerScreenUpdate(SCREEN_UPDATE_DIRTY, nullptr, kNoPoint);
        // The ids are read after AddMultipleFeature, so they reflect the selection as it stands
        // once the features have been added.
        m_pDoc->DocVarsUpdate(UNDO_TARGET_FEATURE, UNDO_ACTION_UNCOLLIGATE, affected, GetVectorSelectedIDs());
    }
    if (m_pMapWindow != nullptr)
        m_pMapWindow->SetCursor(wxCursor(wxCURSOR_ARROW));
}

void CVLTView::OnMenuUncolligateUpdate(wxUpdateUIEvent& event)
{
    // A single feature has nothing to take apart, so one in the selection disables the command.
    // One combined feature is enough to enable it.
    event.Enable(IsItemSelected() && AreSelectedFeaturesOf(false, true));
}

// ---------------------------------------------------------------- rename, notes and relink

void CVLTView::OnMenuRenameClick(wxCommandEvent&)
{
    // Without a selected item, or for an item without properties, the command ends before any
    // dialog is shown.
    CItem* item = GetFirstSelectedItem();
    CItemProperties* properties = item != nullptr ? item->GetProperties() : nullptr;
    if (properties == nullptr)
        return;
    CRenameDlg dialog(GetViewHost().appSettings.appTheme, nullptr, 8999, _("Rename"), wxDefaultPosition,
                      wxSize(400, 300));
    dialog.SetName(properties->m_name.GetName());
    if (dialog.ShowModal() != wxID_OK)
        return;
    const wxString name = dialog.GetName();
    // Confirming the old name again ends here, before any rendering and without an undo step.
    if (name == properties->m_name.GetName())
        return;
    properties->m_name.SetName(name);
    // Runs after the new name is stored, so the render is made with it. For anything but a
    // landmass the parent is rendered again as well.
    item->PreRenderCombined(false, wxString(), RectF(), false);
    if (item->GetItemType() != ITEM_LANDMASS)
        if (CItem* parent = GetItemParent(item))
            parent->PreRenderCombined(false, wxString(), RectF(), false);
    if (GetViewHost().frame != nullptr) {
        // The entry addresses the item in the layers tree, and the new name is put on it before it
        // is posted. A view without a frame skips this, but still marks the area dirty and records
        // the change.
        CLayersItem entry = LayersEntryOf(item);
        entry.SetItemName(name);
        if (m_pMapWindow != nullptr)
            m_pMapWindow->SetFocus();
        PostLayersEntry(UWM_LAYERS_NAMECHANGE, 1, entry);
        PostSelectionChangeEvent(true);
    }
    // Measured after the rename and widened by the update margin; the same rectangle serves the
    // repaint and the undo step.
    const RectF rect = GrowByUpdateMargin(item->GetBounds(false));
    AddToDirtyRegion(rect);
    if (m_pDoc != nullptr)
        m_pDoc->DocVarsUpdate(item->GetItemType(), UNDO_ACTION_CHANGE_NAME, rect, GetVectorSelectedIDs());
    TriggerScreenUpdate(SCREEN_UPDATE_DIRTY, nullptr, kNoPoint);
}

void CVLTView::OnMenuRenameUpdate(wxUpdateUIEvent& event)
{
    // Exactly one item may be selected, since the click handler renames only the first. Labels and
    // links are excluded.
    CItem* item = IsItemSelected() && !IsMultiSelection() ? GetFirstSelectedItem() : nullptr;
    event.Enable(item != nullptr && item->GetItemType() != ITEM_LABEL && item->GetItemType() != ITEM_LINK);
}

// Finds the item whose notes the dialog edits, searching from the end of the landmass list. A
// selected landmass is returned itself; otherwise its last selected child is. Where the selected
// children are labels the search moves on to the next landmass, and null means there is no item to
// take notes.
CItem* CVLTView::NotesItem()
{
    auto* list = Landmasses();
    if (list == nullptr)
        return nullptr;
    for (size_t i = list->size(); i-- > 0;) {
        CLandmassItem* landmass = (*list)[i];
        if (landmass->IsSelected())
            return landmass;
        if (landmass->IsChildSelected() && landmass->GetSelectedChildType() != ITEM_LABEL)
            return landmass->GetLastSelectedChild();
    }
    return nullptr;
}

void CVLTView::OnMenuItemnoteClick(wxCommandEvent&)
{
    CItem* item = NotesItem();
    if (item == nullptr)
        return;
    CNotesListDlg dialog(GetViewHost().appSettings.appTheme, nullptr, 8999, _("Item Notes List"), wxDefaultPosition,
                         wxSize(400, 300));
    dialog.SetAppColorTemp(GetViewHost().appSettings.appColor);
    CItemProperties* properties = item->GetProperties();
    dialog.SetItemName(properties != nullptr ? properties->m_name.GetName() : wxString());
    // The dialog receives the notes one at a time and the item's own list stays untouched while it
    // is open. It is replaced only further down, after the dialog has ended.
    for (const CNotesProperties& note : item->GetNotesArray())
        dialog.AddNote(note);
    // New and Open end the dialog with OK and leave the editing to the note editor: deletions made
    // before them still reach the item, so that the editor's index counts the same list
    if (dialog.ShowModal() == wxID_OK && !dialog.GetNotesChange())
        return;
    // any other ending writes the list back, changed or not
    item->ClearNotesArray();
    for (int i = 0; i < dialog.GetNumberOfNotes(); ++i)
        item->AddNote(dialog.GetNote(i));
    // The list may have been written back unchanged, so the dialog's change flag decides whether
    // there is an undo step.
    if (dialog.GetNotesChange() && m_pDoc != nullptr)
        m_pDoc->DocVarsUpdate(item->GetItemType(), UNDO_ACTION_NOTES_CHANGE, RectF(), GetVectorSelectedIDs());
}

void CVLTView::OnMenuItemnoteUpdate(wxUpdateUIEvent& event)
{
    CItem* item = IsItemSelected() && !IsMultiSelection() ? GetFirstSelectedItem() : nullptr;
    // Labels are the one kind refused, which agrees with NotesItem passing over them.
    event.Enable(item != nullptr && (item->GetItemType() == ITEM_LANDMASS || item->GetItemType() != ITEM_LABEL));
}

void CVLTView::OnMenuRelinkClick(wxCommandEvent&)
{
    // A dynamic_cast of null gives null, so an empty selection and an item that is not a feature
    // are both turned away by the next test.
    auto* feature = dynamic_cast<CFeatureItem*>(GetFirstSelectedItem());
    if (feature == nullptr || feature->GetFeatureType() == FEATURE_TYPE_COMBINED || Landmasses() == nullptr)
        return;
    // Taken before the image is exchanged, so the area of the old picture is repainted too. The
    // box grows by 1 on each side: 10,20 with size 30 by 40 becomes 9,19 with size 32 by 42. The
    // automatic label's area is then added to it.
    const RectF rotated = feature->GetRotatedBounds();
    RectF affected(rotated.X - 1, rotated.Y - 1, rotated.Width + 2, rotated.Height + 2);
    feature->AddAutoLabelRect(&affected);
    CRelinkImageDlg dialog(GetViewHost().appSettings.appTheme, nullptr, 8999, _("Relink Image"), wxDefaultPosition,
                           wxSize(400, 300));
    // A copy, not a reference: the relinking below may change this feature's own entry, while the
    // same old entry must be handed to every landmass.
    const CFeatureListEntry old = feature->GetFeatureProperties().m_image;
    dialog.SetImage(old);
    if (dialog.ShowModal() != wxID_OK)
        return;
    const CFeatureListEntry chosen = dialog.GetImage();
    std::vector<int> ids;
    // Every landmass is asked, selected or not, so the exchange is not limited to the selected
    // feature. The calls share one ids list, which goes into the undo step in place of the
    // selected ids.
    for (CLandmassItem* landmass : *Landmasses()) {
        const RectF rect = landmass->RelinkFeatures(old, chosen, &ids);
        // A rectangle without width or height adds no area to repaint, and a union with it could
        // stretch the area for nothing.
        if (rect.Width <= 0.0f || rect.Height <= 0.0f)
            continue;
        if (affected.Width <= 0.0f || affected.Height <= 0.0f)
            affected = rect;
        else
            RectF::Union(affected, affected, rect);
    }
    AddToDirtyRegion(affected);
    PostSelectionChangeEvent(false);
    if (m_pDoc != nullptr)
        m_pDoc->DocVarsUpdate(ITEM_FEATURE, UNDO_ACTION_CHANGE, affected, ids);
    TriggerScreenUpdate(SCREEN_UPDATE_DIRTY, nullptr, kNoPoint);
}

void CVLTView::OnMenuRelinkUpdate(wxUpdateUIEvent& event)
{
    // The conditions match the early return of the click handler, with the added demand that only
    // one item is selected.
    auto* feature = IsItemSelected() && !IsMultiSelection() ? dynamic_cast<CFeatureItem*>(GetFirstSelectedItem())
                                                             : nullptr;
    event.Enable(feature != nullptr && feature->GetFeatureType() != FEATURE_TYPE_COMBINED);
}

// Builds the address under which the layers window finds an item. A null item or a missing list
// gives an entry with nothing filled in.
CLayersItem CVLTView::LayersEntryOf(CItem* item)
{
    CLayersItem entry;
    auto* list = Landmasses();
    if (list == nullptr || item == nullptr)
        return entry;
    for (size_t i = 0; i < list->size(); ++i)
        if ((*list)[i] == item) {
            entry.SetLandmassPosition(int(i));
            entry.SetItemType(ITEM_LANDMASS);
            // A landmass entry made here has item position 0, whereas the deletion records of
            // OnDelete use -1.
            entry.SetItemPosition(0);
            return entry;
        }
    // the main frame addresses children for the layers tree; without it (a view on its own) a
    // direct child of a landmass, or one nested a level deeper, is addressed here
    if (auto* frame = dynamic_cast<CMainFrameWx*>(GetViewHost().frame))
        return frame->GetChildParentage(item);
    CItem* parent = GetItemParent(item);
    CItem* top = GetItemTopParent(item);
    for (size_t i = 0; i < list->size(); ++i)
        if ((*list)[i] == top)
            entry.SetLandmassPosition(int(i));
    // A direct child has the landmass as its parent, so no parent position is set for it. An item
    // at index 1 inside a parent at index 4 of landmass 2 gets landmass 2, parent 4 and item 1.
    if (parent != nullptr && parent != top) {
        entry.SetParentPosition(top->GetIndexFromList(parent));
        entry.SetParentItemType(parent->GetItemType());
    }
    // The index counts within the immediate parent, not within the landmass; -1 means that no
    // parent was found.
    entry.SetItemPosition(parent != nullptr ? parent->GetIndexFromList(item) : -1);
    entry.SetItemType(item->GetItemType());
    return entry;
}
