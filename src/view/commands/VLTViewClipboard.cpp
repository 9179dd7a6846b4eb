// The item clipboard: Copy and Cut fill the main frame's clipboard buffer (the new-map commands
// its second buffer) with deep copies of the selection, in the landmasses' order and each
// landmass's fixed order of kinds; Cut then takes the selection out of the map. Delete and the
// enabling of the three commands.
#include <memory>
#include <vector>
#include <wx/event.h>
#include "app/VizOdirazaDoc.h"
#include "frame/EventRecord.h"
#include "frame/MainFrameEvents.h"
#include "gdiplus/Gdiplus.h"
#include "items/annotation/GuidelineItem.h"
#include "items/annotation/LabelItem.h"
#include "items/core/LayersItem.h"
#include "items/landmass/LandmassItem.h"
#include "view/VLTView.h"
#include "view/commands/VLTViewPasteKinds.h"
#include "view/ViewHost.h"
#include "windows/LayersTreeEvents.h"

using namespace Gdiplus;

namespace {

// The order in which a landmass's child lists are copied.
const ItemType kCopyOrder[] = {
    ITEM_BOUNDARY, ITEM_REGION,    ITEM_CONTOUR_REGION, ITEM_WATER,    ITEM_RIVER,      ITEM_ROAD,
    ITEM_TRAVEL_ROUTE, ITEM_LINE,  ITEM_RAILROAD,       ITEM_SHAPE,    ITEM_LIGHT_SOURCE, ITEM_WINDROSE,
    ITEM_LABEL,    ITEM_FEATURE,   ITEM_LINK,           ITEM_LEGEND,   ITEM_CORRIDOR,   ITEM_CLOSED_AREA,
    ITEM_CAVE,     ITEM_STRUCTURE, ITEM_ZONE,           ITEM_PATH,     ITEM_STREAM,     ITEM_STAIRS,
    ITEM_WALL,     ITEM_POOL,      ITEM_PLOT,           ITEM_BUILDING, ITEM_CITY_WALL,  ITEM_WALL_TOWER,
    ITEM_BRIDGE};

// The parents whose selected children are copied on their own when they are not selected.
bool CopiesSelectedChildren(ItemType kind)
{
    // Asked only about a parent that is not selected itself. A selected one is deep-copied, so
    // also copying its children separately would put them in the buffer twice.
    return kind == ITEM_LEGEND || kind == ITEM_CORRIDOR || kind == ITEM_CLOSED_AREA || kind == ITEM_CAVE;
}

const PointF kNoPoint(-1.0f, -1.0f);

// Queues an owned record to the main frame (the receiver frees it); freed here without a frame.
template <class Record>
void PostOwned(wxEventType type, Record record, int value = 0)
{
    wxCommandEvent event = MakeRecordEvent(type, std::move(record), value);
    wxEvtHandler* frame = GetViewHost().frame;
    if (frame == nullptr) {
        FreeEventRecord(event);
        return;
    }
    // AddPendingEvent queues a clone that carries the same record pointer. The local event's
    // pointer is then cleared, leaving the queued clone as the only one to refer to the record the
    // receiver will free.
    frame->AddPendingEvent(event);
    event.SetEventObject(nullptr);
}

} // namespace

std::vector<CItem*>* CVLTView::ItemBuffer(bool clipboard)
{
    CViewHost& host = GetViewHost();
    return clipboard ? host.clipboardItems : host.transferItems;
}

bool& CVLTView::LastCopyWasCut()
{
    // Without a main frame the flag lives here, read and written the same way.
    static bool alone = false;
    bool* flag = GetViewHost().clipboardFromCut;
    return flag != nullptr ? *flag : alone;
}

bool CVLTView::IsLabelTextMode()
{
    CLabelItem* label = m_labelToolItem;
    if (label == nullptr)
        return false;
    // A label being edited counts whatever tool is active; the tests below apply to one still
    // being created.
    if (label->IsEditing())
        return true;
    const PointF at = label->GetPosition();
    // A position of -1,-1 means not yet placed. A label along a path may still have that position,
    // so two or more points also count as started. Typing then needs a point label or a finished
    // path: with three points and an unfinished path the result is false.
    const bool started = !(at.X == -1.0f && at.Y == -1.0f) || label->GetNumberPoints() >= 2;
    const bool typing =
        started && (label->GetLabelType() == LABEL_TYPE_POINT || label->IsLabelPathFinished());
    return typing && GetAppData()->m_nToolSubType == TOOL_LABEL;
}

std::vector<int> CVLTView::GetVectorAllIDs()
{
    std::vector<int> ids;
    if (Landmasses() != nullptr)
        for (CLandmassItem* landmass : *Landmasses())
            landmass->GetVectorAllIDs(&ids);
    return ids;
}

RectF CVLTView::GetCopiedRect(bool clipboard)
{
    std::vector<CItem*>* buffer = ItemBuffer(clipboard);
    return buffer != nullptr ? GroupBounds(*buffer) : RectF(0.0f, 0.0f, 0.0f, 0.0f);
}

void CVLTView::ProcessCopyCut(bool cut, bool clipboard)
{
    std::vector<CItem*>* buffer = ItemBuffer(clipboard);
    // Nothing is deleted or copied without a buffer, so a cut cannot remove items that were not
    // stored first.
    if (buffer == nullptr || Landmasses() == nullptr)
        return;
    auto& landmasses = *Landmasses();

    // 1. the last copy goes, whole
    for (CItem* item : *buffer)
        delete item;
    buffer->clear();

    // 2. deep copies of the selection
    for (CLandmassItem* landmass : landmasses) {
        // A selected landmass is copied as one entry and its child lists are then skipped, so a
        // child selected along with it is not added a second time. A null copy is left out, so the
        // buffer can hold fewer entries than the selection.
        if (landmass->IsSelected()) {
            if (CItem* copy = DeepCopyOf(landmass))
                buffer->push_back(copy);
            continue;
        }
        if (!landmass->IsChildSelected())
            continue;
        for (ItemType kind : kCopyOrder) {
            for (CItem* child : landmass->lists[kind]) {
                if (child->IsSelected()) {
                    if (CItem* copy = DeepCopyOf(child))
                        buffer->push_back(copy);
                }
                else if (CopiesSelectedChildren(kind) && child->IsChildSelected())
                    child->CopyChildren(buffer);
            }
        }
    }

    // 3. each distinct group of the copies gets a number of its own, in order of appearance
    if (m_pDoc != nullptr) {
        // Numbers from first upwards mark copies already renumbered, and -1 means no group. With
        // the counter at 10 and groups 3, 5, 3, -1, the first pass turns both 3s into 10, the
        // second turns 5 into 11, and the third changes nothing and ends the loop. The counter is
        // then 12.
        const int first = m_pDoc->GetGroupIDCounter();
        int next = first;
        for (;;) {
            int old = -1;
            bool changed = false;
            for (CItem* item : *buffer) {
                const int group = item->GetGroupNumber();
                if (group == -1 || group >= first)
                    continue;
                if (old == -1)
                    old = group;
                if (group == old) {
                    item->SetGroupNumber(next);
                    changed = true;
                }
            }
            if (!changed)
                break;
            ++next;
            // Stored after each group, so that a later copy or a new group starts above the
            // numbers just given out.
            m_pDoc->SetGroupIdCounter(next);
        }
    }

    // 5. a cut takes the selection out of the map
    if (cut) {
        std::vector<CLayersItem> removed;
        bool something = false, landmassRemoved = false;
        // Runs backwards so that erasing an entry does not shift those still to be visited. Each
        // position sent to the layers window is therefore the landmass's index before the cut,
        // with higher positions reported first.
        for (size_t i = landmasses.size(); i-- > 0;) {
            CLandmassItem* landmass = landmasses[i];
            // Has to come before the removal, since the landmass may be deleted a few lines below.
            AccumulateDirty(GrowByUpdateMargin(GetTouchedRect(landmass)));
            if (landmass->IsSelected()) {
                landmasses.erase(landmasses.begin() + long(i));
                delete landmass;
                CLayersItem entry;
                entry.SetLandmassPosition(int(i));
                entry.SetItemType(ITEM_LANDMASS);
                PostOwned(UWM_LAYERS_DELETE_ITEM, entry);
                something = landmassRemoved = true;
            } else if (landmass->IsChildSelected()) {
                CLayersItem entry;
                entry.SetLandmassPosition(int(i));
                // Fills the list of removed records, which goes out as one event after the loop,
                // while each removed landmass is announced by an event of its own.
                const RectF rect = landmass->DeleteSelectedChildren(entry, &removed);
                AccumulateDirty(GrowByUpdateMargin(rect));
                something = true;
            }
        }
        PostOwned(UWM_LAYERS_DELETE_MULTIPLEITEMS, removed);
        if (something) {
            const RectF rect = GetDirtyBounds();
            const std::vector<int> ids = GetVectorSelectedIDs();
            if (m_pDoc != nullptr) {
                // A single copy gives the undo step its own item kind; any other number is
                // recorded as a selection. This is one reason the buffer must be filled before the
                // cut.
                if (buffer->size() == 1)
                    m_pDoc->DocVarsUpdate(buffer->front()->GetItemType(), UNDO_ACTION_CUT, rect, ids);
                else
                    m_pDoc->DocVarsUpdate(UNDO_TARGET_SELECTION_16, UNDO_ACTION_CUT, rect, ids);
            }
            // Removing children alone leaves the shoreline as it is.
            if (landmassRemoved)
                ReCalculateShoreline(rect);
            TriggerScreenUpdate(SCREEN_UPDATE_DIRTY, nullptr, kNoPoint);
            DeselectAllItems(true, false, nullptr);
        }
    }

    // 6. the layers window's Paste button
    if (wxEvtHandler* frame = GetViewHost().frame) {
        wxCommandEvent event(UWM_LAYERS_UPDATEPASTE, 0);
        // Sent after a copy as well as a cut, for either buffer.
        event.SetInt(1);
        frame->AddPendingEvent(event);
    }
}

// ---------------------------------------------------------------- the commands

void CVLTView::OnMenuCutClick(wxCommandEvent&)
{
    // Set before the text branch, so cutting letters from a label also counts as a cut.
    LastCopyWasCut() = true;
    // While a label is being typed, the command works on its letters and leaves the item buffer
    // untouched.
    if (IsLabelTextMode()) {
        ProcessTextCopy(true);
        return;
    }
    ProcessCopyCut(true, true);
}

void CVLTView::OnMenuCopyClick(wxCommandEvent&)
{
    LastCopyWasCut() = false;
    if (IsLabelTextMode()) {
        ProcessTextCopy(false);
        return;
    }
    ProcessCopyCut(false, true);
}

void CVLTView::OnMenuDeleteClick(wxCommandEvent&)
{
    OnDelete();
}

namespace {

// Null is not copyable, so a caller may pass GetFirstSelectedItem directly even when nothing is
// selected.
bool IsCopyable(CItem* item)
{
    return item != nullptr && item->GetItemType() != ITEM_DOOR_WINDOW && item->GetItemType() != ITEM_WALL_TOWER;
}

} // namespace

void CVLTView::OnMenuCutUpdate(wxUpdateUIEvent& event)
{
    const bool baseSelected = Landmasses() != nullptr && !Landmasses()->empty() && Landmasses()->front()->IsSelected();
    // letters selected in a label being typed are cut as text, with no item selected
    const bool letters = IsLabelTextMode() && !m_labelToolItem->GetSelectedText().empty();
    event.Enable((IsItemSelected() && !baseSelected && IsCopyable(GetFirstSelectedItem())) || letters);
}

void CVLTView::OnMenuCopyUpdate(wxUpdateUIEvent& event)
{
    const bool baseSelected = Landmasses() != nullptr && !Landmasses()->empty() && Landmasses()->front()->IsSelected();
    // With an item other than the base landmass selected, only its kind decides; selected letters
    // are looked at in the remaining cases.
    if (IsItemSelected() && !baseSelected)
        event.Enable(IsCopyable(GetFirstSelectedItem()));
    else if (IsLabelTextMode())
        event.Enable(IsCopyable(GetFirstSelectedItem()) || !m_labelToolItem->GetSelectedText().empty());
    else
        event.Enable(false);
}

void CVLTView::OnMenuDeleteUpdate(wxUpdateUIEvent& event)
{
    if (IsItemSelected()) {
        event.Enable(true);
        wxString text = _("Delete");
        CItem* first = GetFirstSelectedItem();
        // A selected segment changes the wording only when it belongs to a single selected item;
        // -1 means no segment. An open path offers its segment, and other path kinds offer the
        // subpath.
        if (!IsMultiSelection() && first != nullptr && first->GetSelectedSegment() != -1)
            text = first->GetPathType() != PATH_KIND_OPEN ? _("Delete Subpath") : _("Delete Segment");
        // The text replaces the whole menu label, so the shortcut after the tab has to be supplied
        // again each time.
        event.SetText(text + "\tDelete");
        return;
    }
    // With no item selected, Delete can still apply to a guideline under the pointer. The pointer
    // is converted to map coordinates first because the guidelines are tested against a map point,
    // and the first one hit settles it.
    const wxPoint at = GetPointerPosition();
    const PointF point = ViewToMapCoordinates(PointF(float(at.x), float(at.y)));
    CAppData* data = GetAppData();
    if (m_pDoc != nullptr)
        for (CGuidelineItem& guideline : m_pDoc->m_guidelines)
            if (guideline.ContainsPoint(point, *data)) {
                event.Enable(true);
                event.SetText(_("Delete") + "\tDelete");
                return;
            }
    event.Enable(false);
}
