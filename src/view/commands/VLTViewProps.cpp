// A property panel's edit applied by the view: to the selected items listed by id with one undo
// step per run of edits of one kind on one selection, or, with nothing selected, to the tool
// defaults (the temporary item and the document's record of the kind).
#include <algorithm>
#include <cmath>
#include "app/VizOdirazaDoc.h"
#include "archive/files/KindRecord.h"
#include "frame/MainFrameEvents.h"
#include "gdiplus/Gdiplus.h"
#include "items/annotation/FeatureItem.h"
#include "items/annotation/LabelItem.h"
#include "items/core/LayersItem.h"
#include "items/landmass/LandmassItem.h"
#include "view/MapWindow.h"
#include "view/VLTView.h"
#include "view/PropertiesEventRecord.h"
#include "view/ViewHost.h"

using namespace Gdiplus;

namespace {
// Each screen update asked for here passes this point, since an edit from a panel has no position
// on the map to give.
const PointF kNoPoint(-1.0f, -1.0f);


// Queues a heap layers record on the main frame (which frees it); freed here without one.
void PostLayersRecord(wxEventType type, CLayersItem* record, int value)
{
    wxEvtHandler* frame = GetViewHost().frame;
    if (frame == nullptr) {
        delete record;
        return;
    }
    // The event is handled later, from the event loop, so the record must outlive this call.
    // QueueEvent takes over the event itself, but client data is a bare pointer that the event
    // does not free.
    auto* event = new wxCommandEvent(type, 0);
    event->SetInt(value);
    event->SetClientData(record);
    frame->QueueEvent(event);
}
} // namespace

// ---------------------------------------------------------------- shared steps

CItem* CVLTView::PropertyToolItem(ItemType kind)
{
    // Labels and features have tool items in members of their own; the other kinds are looked up
    // by GetToolItem, whose result may be null.
    if (kind == ITEM_LABEL)
        return m_labelToolItem;
    if (kind == ITEM_FEATURE)
        return m_featureToolItem;
    return GetToolItem(kind);
}

// The record goes to two places: the tool item, which draws the next item, and the document's
// default of the kind. The result is false without a tool item or a document, or when the kind has
// no default record. In that last case the tool item has already taken the record, but no redraw
// is asked for.
bool CVLTView::ApplyToolDefaults(CItemProperties* record, bool redraw)
{
    const ItemType kind = record->GetItemType();
    CItem* item = PropertyToolItem(kind);
    if (item == nullptr || m_pDoc == nullptr)
        return false;
    item->SetProperties(record);
    if (kind == ITEM_FEATURE)
        m_pDoc->m_defaultFeature.SetProperties(record);
    else if (kind == ITEM_LINK)
        m_pDoc->m_defaultLink.SetProperties(record);
    else if (!VisitKindRecord(m_pDoc->m_defaultRecords, kind, [&](auto& own) { own.SetProperties(record); }))
        return false;
    if (redraw) {
        AddToDirtyRegion(item->GetPreviewBounds(true));
        TriggerScreenUpdate(SCREEN_UPDATE_TEMP_ITEM, nullptr, kNoPoint);
    }
    return true;
}

// Marks one changed rectangle for redrawing and adds it to the area of the coming undo step. The
// first rectangle is assigned, not united: a union with the empty start value would stretch the
// area to the map's origin. A first change at (500, 400) sized 50 by 50 would otherwise become (0,
// 0) sized 550 by 450.
void CVLTView::AddPropertyChange(RectF rect, RectF* change, bool* changed)
{
    const RectF padded = GrowByUpdateMargin(rect);
    AddToDirtyRegion(padded);
    if (*changed)
        RectF::Union(*change, *change, padded);
    else
        *change = padded;
    *changed = true;
}

// Makes one undo step out of an edit already applied. A rename gets a step of its own and leaves
// the stored key alone. Otherwise the key decides: if it equals the one stored in the document,
// the newest step is only widened by the change; if not, a new step is added and its key stored.
// Three width edits of one road in a row thus give one step: the first stores the key, the other
// two find it.
void CVLTView::RecordPropertyStep(UndoRedoTarget target, ItemType kind, bool nameOnly, int key, RectF change)
{
    const std::vector<int> ids = GetVectorSelectedIDs();
    // DocVarsUpdate is overloaded: without a special target the step is recorded by item kind,
    // otherwise by the target. Both forms take the ids of the current selection.
    auto record = [&](UndoRedoAction action) {
        if (target == UNDO_TARGET_NONE)
            m_pDoc->DocVarsUpdate(kind, action, change, ids);
        else
            m_pDoc->DocVarsUpdate(target, action, change, ids);
    };
    if (nameOnly) {
        record(UNDO_ACTION_CHANGE_NAME);
    } else if (int(m_pDoc->GetCummulativeUpdateItemType()) == key) {
        // the run of edits of this kind goes on in the newest step; the map differs from its
        // file again (a save may have come between the edits of the run)
        m_pDoc->DocVarsUpdateCurrent(change);
        m_pDoc->Modify(true);
    } else {
        record(UNDO_ACTION_CHANGE);
        m_pDoc->SetCummulativeUpdateItemType(ItemType(key));
    }
}

// Last step of an edit of selected items, after the undo step is recorded. The selection box is
// refreshed first, because the edit may have changed the items' bounds; the update then repaints
// the regions that AddPropertyChange marked dirty.
void CVLTView::FinishPropertyEdit()
{
    RefreshMultiSelectionBox();
    TriggerScreenUpdate(SCREEN_UPDATE_DIRTY, nullptr, kNoPoint);
}

// The layers panel is told of a rename by list positions, from the landmass inward, not by a
// pointer. A window at index 1 of a wall at index 0 of a room at index 4 on landmass 2 gives
// landmass 2, parent 4, second parent 0, item 1. The positions must be read while the lists still
// have this order.
void CVLTView::PostChildRename(int landmassIndex, CItem* item, ItemType kind, const wxString& name)
{
    auto* entry = new CLayersItem();
    entry->SetLandmassPosition(landmassIndex);
    entry->SetItemType(kind);
    entry->SetItemName(name);
    CLandmassItem* landmass = (*Landmasses())[size_t(landmassIndex)];
    CItem* parent = GetItemParent(item);
    // An item directly on the landmass needs no parent entry; its position is its index in the
    // landmass's own list.
    if (parent == nullptr || parent == landmass) {
        entry->SetItemPosition(landmass->GetIndexFromList(item));
    } else if (kind == ITEM_DOOR_WINDOW && parent->GetItemType() == ITEM_WALL) {
        // A wall may stand on the landmass or inside another item. Only in the second case are
        // both parent levels filled, with the outer one first.
        CItem* wallParent = GetItemParent(parent);
        if (wallParent == nullptr || wallParent == landmass) {
            entry->SetParentItemType(ITEM_WALL);
            entry->SetParentPosition(landmass->GetIndexFromList(parent));
        } else {
            entry->SetParentItemType(wallParent->GetItemType());
            entry->SetParentPosition(landmass->GetIndexFromList(wallParent));
            entry->SetSecondParentItemType(ITEM_WALL);
            entry->SetSecondParentPosition(wallParent->GetIndexFromList(parent));
        }
        entry->SetItemPosition(parent->GetIndexFromList(item));
    } else {
        entry->SetParentItemType(parent->GetItemType());
        entry->SetParentPosition(landmass->GetIndexFromList(parent));
        entry->SetItemPosition(parent->GetIndexFromList(item));
    }
    PostLayersRecord(UWM_LAYERS_NAMECHANGE, entry, 1);
}

// ---------------------------------------------------------------- landmasses

void CVLTView::SetLandmassProperties(CLandmassProperties record, std::vector<int>* ids)
{
    if (m_pDoc == nullptr || Landmasses() == nullptr)
        return;
    // With nothing selected the edit sets the tool defaults, and no undo step is recorded.
    if (!IsItemSelected()) {
        ApplyToolDefaults(&record, true);
        return;
    }
    auto& list = *Landmasses();
    bool changed = false, nameOnly = false;
    RectF change;
    for (size_t i = 0; i < list.size(); ++i) {
        // Only landmasses that are both selected and listed take the record. A null list matches
        // none, so nothing changes.
        CLandmassItem* landmass = list[i];
        if (!landmass->IsSelected() || ids == nullptr ||
            std::find(ids->begin(), ids->end(), landmass->GetItemID()) == ids->end())
            continue;
        // The comparison has to come before SetProperties: afterwards the landmass holds the new
        // values and the difference is gone.
        nameOnly = landmass->GetLandmassProperties().IsOnlyNameDif(record);
        if (!landmass->SetProperties(&record))
            continue;
        if (nameOnly) {
            auto* entry = new CLayersItem();
            entry->SetLandmassPosition(int(i));
            entry->SetItemType(ITEM_LANDMASS);
            entry->SetItemName(record.m_name.GetName());
            PostLayersRecord(UWM_LAYERS_NAMECHANGE, entry, 1);
        }
        AddPropertyChange(landmass->GetBounds(false), &change, &changed);
    }
    // When no landmass accepted the record there is nothing to undo or repaint.
    if (!changed)
        return;
    RecordPropertyStep(UNDO_TARGET_LANDMASS, ITEM_LANDMASS, nameOnly, ITEM_LANDMASS, change);
    FinishPropertyEdit();
}

// ---------------------------------------------------------------- children

void CVLTView::SetItemProperties(CItemProperties* record, std::vector<int>* ids)
{
    if (m_pDoc == nullptr || Landmasses() == nullptr || record == nullptr)
        return;
    const ItemType kind = record->GetItemType();
    // Pasting defaults for a feature asks for no redraw of the temporary item; the other kinds
    // that reach ApplyToolDefaults do.
    if (!IsItemSelected()) {
        // the canvas, guidelines and links have no defaults here: nothing changes
        if (kind != ITEM_CANVAS && kind != ITEM_GUIDELINE && kind != ITEM_LINK)
            ApplyToolDefaults(record, kind != ITEM_FEATURE);
        return;
    }
    // The kind doubles as the key of the run, so an edit of another kind starts a new undo step.
    ApplyToSelectedChildren(record, kind, UNDO_TARGET_NONE, int(kind), ids);
}

void CVLTView::SetDoorWinProperties(CDoorWinProperties record, std::vector<int>* ids)
{
    if (m_pDoc == nullptr || Landmasses() == nullptr)
        return;
    if (!IsItemSelected()) {
        ApplyToolDefaults(&record, true);
        return;
    }
    // The key is the same one that SetItemProperties would use for this kind; only the undo target
    // differs.
    ApplyToSelectedChildren(&record, ITEM_DOOR_WINDOW, UNDO_TARGET_OPENING, int(ITEM_DOOR_WINDOW), ids);
}

// Hands the record to each landmass with selected children, which applies it to those of the kind
// and ids and reports the changed rectangle. All landmasses share one undo step: changes on two of
// them give two dirty regions but a single step over their union. The caller must have checked
// that the document and the landmass list exist.
void CVLTView::ApplyToSelectedChildren(CItemProperties* record, ItemType kind, UndoRedoTarget target, int key,
                                       std::vector<int>* ids)
{
    auto& list = *Landmasses();
    bool changed = false, nameOnly = false;
    RectF change;
    for (size_t i = 0; i < list.size(); ++i) {
        CLandmassItem* landmass = list[i];
        if (!landmass->IsChildSelected())
            continue;
        RectF rect;
        bool applied = false;
        // The cast is unchecked: a call with ITEM_LINK must bring a CLinkProperties record.
        if (kind == ITEM_LINK)
            applied = landmass->SetLinkProperties(*static_cast<CLinkProperties*>(record), &rect, &nameOnly, ids);
        else
            applied = landmass->SetChildProperties(record, kind, &rect, &nameOnly, ids);
        if (!applied)
            continue;
        // A link is listed under its file name, so that text is posted for it and the record's
        // name for the other kinds.
        if (nameOnly)
            if (CItem* first = landmass->GetFirstSelectedChild())
                PostChildRename(int(i), first, kind,
                                kind == ITEM_LINK ? static_cast<CLinkProperties*>(record)->GetFileName()
                                                  : record->m_name.GetName());
        AddPropertyChange(rect, &change, &changed);
    }
    if (!changed)
        return;
    RecordPropertyStep(target, kind, nameOnly, key, change);
    FinishPropertyEdit();
}

void CVLTView::SetLabelProperties(CLabelProperties record, std::vector<int>* ids)
{
    if (m_pDoc == nullptr || Landmasses() == nullptr)
        return;
    CLabelItem* label = m_labelToolItem;
    if (label->IsEditing()) {
        // the label being typed takes the record, whatever is selected
        AddToDirtyRegion(label->GetRotatedBounds());
        // The focus question compares the new record with the old one, so it is settled before
        // SetProperties. Unless an edit property differs, the view takes the keyboard focus back.
        const auto* current = static_cast<CLabelProperties*>(label->GetProperties());
        const bool keepFocus = current != nullptr && record.IsEditPropertyDifference(*current);
        label->SetProperties(&record);
        if (!keepFocus)
            SetFocus();
        // The bounds are marked a second time because the new look may turn or resize the label:
        // the first call covers the area to clear, this one the area to draw.
        AddToDirtyRegion(label->GetRotatedBounds());
        TriggerScreenUpdate(SCREEN_UPDATE_TEMP_ITEM, nullptr, kNoPoint);
        return;
    }
    if (!IsItemSelected()) {
        // Here the old values are those of the document's label default, again compared before
        // they are overwritten below.
        const bool keepFocus = record.IsEditPropertyDifference(m_pDoc->m_defaultRecords.m_label);
        label->SetProperties(&record);
        m_pDoc->m_defaultRecords.m_label.SetProperties(&record);
        AddToDirtyRegion(label->GetRotatedBounds());
        TriggerScreenUpdate(SCREEN_UPDATE_TEMP_ITEM, nullptr, kNoPoint);
        if (!keepFocus)
            SetFocus();
        return;
    }
    auto& list = *Landmasses();
    bool changed = false;
    RectF change;
    for (CLandmassItem* landmass : list) {
        if (!landmass->IsChildSelected())
            continue;
        RectF rect;
        if (landmass->SetLabelProperties(record, &rect, ids))
            AddPropertyChange(rect, &change, &changed);
    }
    if (!changed)
        return;
    // Landmasses report no name-only change for labels, so every label edit can join the current
    // run.
    RecordPropertyStep(UNDO_TARGET_LABEL, ITEM_LABEL, false, int(ITEM_LABEL), change);
    FinishPropertyEdit();
}

void CVLTView::SetLinkProperties(CLinkProperties record, std::vector<int>* ids)
{
    if (m_pDoc == nullptr || Landmasses() == nullptr)
        return;
    if (!IsItemSelected()) {
        // The link default is stored even when there is no link tool item, which ApplyToolDefaults
        // would refuse. Nothing is redrawn.
        if (CItem* link = GetToolItem(ITEM_LINK))
            link->SetProperties(&record);
        m_pDoc->m_defaultLink.SetProperties(&record);
        return;
    }
    ApplyToSelectedChildren(&record, ITEM_LINK, UNDO_TARGET_LINK, int(ITEM_LINK), ids);
}

// ---------------------------------------------------------------- names

void CVLTView::ChangeName(CItemProperties record)
{
    if (m_pDoc == nullptr || Landmasses() == nullptr || !IsItemSelected())
        return;
    // Each landmass with a selected child records its own rename step and asks for a layers
    // update.
    for (CLandmassItem* landmass : *Landmasses()) {
        if (!landmass->IsChildSelected())
            continue;
        landmass->ChangeChildName(record);
        m_pDoc->DocVarsUpdate(record.GetItemType(), UNDO_ACTION_CHANGE_NAME, RectF(0, 0, 10, 10),
                              GetVectorSelectedIDs());
        PostToFrame(UWM_UPDATE_LAYERS);
    }
}

// ---------------------------------------------------------------- the record of a property event

CItemProperties* GetPropertiesEventRecord(wxEvent& event, int kind)
{
    // Finds the property record that a panel attached to its event as the event object. The result
    // points at the record the object gives access to, not at a copy, so it must not be used after
    // that object is gone. It is null without an object, or when the object holds a record of
    // another type than the kind calls for.
    wxObject* object = event.GetEventObject();
    if (object == nullptr)
        return nullptr;
    if (auto* ref = dynamic_cast<CPropertiesRecordRef*>(object))
        return ref->Get();
    CItemProperties* found = nullptr;
    // The argument serves only for its type; its values are never read. decay strips the reference
    // that auto& adds, so that a CLinkProperties variable tests for TEventRecord<CLinkProperties>.
    auto take = [&](auto& typed) {
        using Record = std::decay_t<decltype(typed)>;
        if (auto* owned = dynamic_cast<TEventRecord<Record>*>(object))
            found = &owned->Get();
    };
    if (kind == ITEM_FEATURE) {
        CFeatureProperties feature;
        take(feature);
    } else if (kind == ITEM_LINK) {
        CLinkProperties link;
        take(link);
    } else {
        // One shared set of records is enough, since VisitKindRecord needs it only to pick the
        // type that belongs to the kind.
        static CKindRecords shapes;
        VisitKindRecord(shapes, ItemType(kind), take);
    }
    return found;
}
