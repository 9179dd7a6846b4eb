// Deleting what is selected: whole landmasses, selected children at any depth, selected outline
// segments, the typed label's character, or the guideline under the last press.
#include <memory>
#include "app/VizOdirazaDoc.h"
#include "archive/AppServices.h"
#include "gdiplus/Gdiplus.h"
#include "items/annotation/GuidelineItem.h"
#include "items/annotation/LabelItem.h"
#include "items/core/LayersItem.h"
#include "items/landmass/LandmassItem.h"
#include "view/VLTView.h"

using namespace Gdiplus;

namespace {
// Passed to TriggerScreenUpdate, which takes a point, by updates that have none to give.
const PointF kNoPoint(-1.0f, -1.0f);
}

// Takes one of three routes, tried in this order: a guideline when nothing is selected and no
// valid label is being worked on with the label tool, then the label, then the landmass list. The
// first two return early, so they post nothing to the layers window.
void CVLTView::OnDelete()
{
    CAppData* data = GetAppData();
    const bool anything = IsItemSelected();
    CLabelItem* label = m_labelToolItem;
    const bool labelTool = data->m_nToolSubType == TOOL_LABEL;
    const bool labelValid = label != nullptr && label->IsValid();

    // nothing selected: the guideline under the last press
    if (!anything && !(labelValid && labelTool)) {
        if (m_pDoc != nullptr) {
            auto& guidelines = m_pDoc->m_guidelines;
            for (size_t i = 0; i < guidelines.size(); ++i)
                if (guidelines[i].ContainsPoint(data->m_ptDown, *data)) {
                    // The erase shifts the later guidelines down, so the loop must stop here.
                    // Where two guidelines lie under the press, only the one earlier in the list
                    // goes.
                    guidelines.erase(guidelines.begin() + long(i));
                    break;
                }
        }
        TriggerScreenUpdate(SCREEN_UPDATE_VIEW, nullptr, kNoPoint);
        return;
    }
    // the label being typed loses the character at its caret
    if (label != nullptr && (label->IsEditing() || (labelValid && labelTool))) {
        // The label's bounds can change with its text, so they are marked dirty both before and
        // after the character goes.
        AddToDirtyRegion(label->GetRotatedBounds());
        label->Navigate(127, false);
        AddToDirtyRegion(label->GetRotatedBounds());
        TriggerScreenUpdate(SCREEN_UPDATE_TEMP_ITEM, nullptr, kNoPoint);
        return;
    }
    if (Landmasses() == nullptr)
        return;

    // Owned here until release() at the end, so an exception on the way still frees it.
    auto records = std::make_unique<std::vector<CLayersItem>>();
    auto& list = *Landmasses();
    const float pad = GetDirtyPad();
    bool deleted = false, segments = false, shoreline = false;
    int deletions = 0;
    ItemType kind = ITEM_NONE;
    // Walks from the end so that an erase moves only entries already visited. Deleting positions 2
    // and 0 of three landmasses records 2 and then 0, both still the positions they had before the
    // command.
    for (size_t i = list.size(); i-- > 0;) {
        CLandmassItem* landmass = list[i];
        if (landmass->IsSelected()) {
            // Read first, because the landmass may be freed further down.
            RectF touched = GetTouchedRect(landmass);
            if (!landmass->IsBaseLandmass())
                shoreline = true;
            touched.Inflate(pad, pad);
            AddToDirtyRegion(touched);
            kind = ITEM_LANDMASS;
            // Selected segments take precedence over the landmass: only they are cut, and the
            // landmass keeps its place in the list, with no record made for the layers window.
            if (!landmass->IsSegmentSelected()) {
                CLayersItem record;
                record.SetLandmassPosition(int(i));
                record.SetParentPosition(-1);
                record.SetSecondParentPosition(-1);
                record.SetItemPosition(-1);
                record.SetItemType(ITEM_LANDMASS);
                records->push_back(record);
                list.erase(list.begin() + long(i));
                // the landmass frees its render bitmaps with itself
                delete landmass;
                ++deletions;
                deleted = true;
            } else {
                landmass->DeleteSegmentSelected();
                segments = true;
            }
        } else if (landmass->IsChildSelected()) {
            // The kind has to be read while the children are still there and selected.
            kind = landmass->GetSelectedChildType();
            CLayersItem entry;
            entry.SetLandmassPosition(int(i));
            entry.SetParentPosition(-1);
            entry.SetSecondParentPosition(-1);
            entry.SetItemPosition(-1);
            RectF covered = landmass->DeleteSelectedChildren(entry, records.get());
            covered.Inflate(pad, pad);
            AddToDirtyRegion(covered);
            if (records->empty())
                segments = true;
            else
                deleted = true;
            // Counts once per landmass, however many children went.
            ++deletions;
        }
    }
    if (deleted) {
        const RectF rect = GetDirtyBounds();
        DeselectAllItems(true, false, nullptr);
        if (shoreline)
            ReCalculateShoreline(rect);
        const std::vector<int> ids = GetVectorSelectedIDs();
        if (m_pDoc != nullptr) {
            // Three features deleted from one landmass give deletions == 1, so the step names
            // their kind. A whole landmass plus children of another give 2, and the step is
            // recorded for a mixed selection.
            if (deletions == 1)
                m_pDoc->DocVarsUpdate(kind, UNDO_ACTION_DELETE, rect, ids);
            else
                m_pDoc->DocVarsUpdate(UNDO_TARGET_SELECTION_16, UNDO_ACTION_DELETE, rect, ids);
        }
        TriggerScreenUpdate(SCREEN_UPDATE_DIRTY, nullptr, kNoPoint);
    } else if (segments) {
        // Unlike a deletion of whole items, cutting segments leaves the selection as it is.
        const RectF rect = GetDirtyBounds();
        if (shoreline)
            ReCalculateShoreline(rect);
        if (m_pDoc != nullptr)
            m_pDoc->DocVarsUpdate(kind, UNDO_ACTION_DELETE_SEGMENT, rect, GetVectorSelectedIDs());
        TriggerScreenUpdate(SCREEN_UPDATE_DIRTY, nullptr, kNoPoint);
    }
    // the layers window removes the entries (the receiver frees the list)
    AppServices().PostLayersDeleteMultipleItems(records.release());
}
