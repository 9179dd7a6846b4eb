// Boolean merges of the selection: whole landmasses merged into the first selected one, or the
// selected children of one landmass merged among themselves; the menu commands that run them
// (through the main frame's progress dialog for large closed outlines) and their enabling.
#include <wx/cursor.h>
#include <wx/wxcrtvararg.h>
#include "app/VizOdirazaDoc.h"
#include "archive/InterfaceGlobals.h"
#include "frame/EventRecord.h"
#include "frame/MainFrameEvents.h"
#include "frame/MainFrameWx.h"
#include "gdiplus/Gdiplus.h"
#include "items/core/DirtyRect.h"
#include "items/core/LayersItem.h"
#include "items/dungeon/DoorHolders.h"
#include "items/dungeon/CorridorItem.h"
#include "items/dungeon/RoomItem.h"
#include "items/landmass/LandmassItem.h"
#include "view/MapWindow.h"
#include "view/VLTView.h"
#include "view/ViewHost.h"

using namespace Gdiplus;

namespace {

// Checks whether the selection can be merged, picks a direct run or one with progress, and then
// changes the landmass list. The update handlers ask IsMergeEnabled, the click handlers call
// RunMerge, and both kinds of run are meant to use MergePaths, which takes a null progress when
// direct. MergePaths edits the items, gathers dirty areas on the way, and afterwards records one
// undo step, recalculates the shoreline if landmasses were joined, and repaints. Layers entries
// carry list positions, so they are posted in the order of the deletions they describe.
const PointF kNoPoint(-1.0f, -1.0f);

// Merges of more points than this (of closed items) run with the progress dialog.
constexpr long kDirectMergePoints = 3000;

// The kinds a merge accepts, and whether intersection and difference accept them too.
bool MergeAccepts(ItemType kind, bool unionOnly)
{
    // The kinds in the second group pass when the union command asks, since it passes true, and
    // are refused for intersection and difference.
    switch (kind) {
    case ITEM_LANDMASS: case ITEM_REGION: case ITEM_BOUNDARY: case ITEM_WATER:
    case ITEM_CLOSED_AREA: case ITEM_CAVE: case ITEM_POOL: case ITEM_STRUCTURE:
    case ITEM_ZONE: case ITEM_SHAPE: case ITEM_PLOT: case ITEM_CONTOUR_REGION: case ITEM_LEGEND:
        return true;
    case ITEM_RIVER: case ITEM_ROAD: case ITEM_TRAVEL_ROUTE: case ITEM_CORRIDOR: case ITEM_WALL:
    case ITEM_PATH: case ITEM_STREAM: case ITEM_RAILROAD: case ITEM_LINE:
        return unionOnly;
    default:
        return false;
    }
}

// The layers entry of a whole landmass at the position.
CLayersItem LandmassRecord(int position)
{
    CLayersItem record;
    record.SetLandmassPosition(position);
    record.SetItemType(ITEM_LANDMASS);
    // No child is meant, so the item position is -1 and the landmass position alone identifies the
    // entry.
    record.SetItemPosition(-1);
    return record;
}

} // namespace

void CVLTView::PostLayersEntry(wxEventType type, int value, const CLayersItem& record)
{
    // The event gets its own heap copy, because callers pass temporaries and locals that are gone
    // once they return.
    PostToFrame(type, value, new TEventRecord<CLayersItem>(record));
}

// The lowest landmass that is selected, or has a selected child, decides which of the two merges
// runs; the loop ends there. A landmass selected itself goes before its children.
void CVLTView::MergePaths(BooleanPathOperation operation, wxProgressDialog* progress)
{
    if (m_pMapWindow != nullptr)
        m_pMapWindow->SetCursor(wxCursor(wxCURSOR_WAIT));
    auto* list = Landmasses();
    if (list == nullptr)
        return;
    ItemType kind = ITEM_NONE;
    bool shoreline = false;
    // Read once, so the areas before and after a merge are measured with the same shoreline width.
    const double reach = GetShownShorelineReach();
    for (size_t k = 0; k < list->size(); ++k) {
        CLandmassItem* first = (*list)[k];
        if (first->IsSelected()) {
            kind = ITEM_LANDMASS;
            const size_t t = k;
            // With landmasses 1, 3 and 4 selected, t is 1 and j stops at 3. Erasing 3 moves the
            // old 4 to position 3, so j stays and finds it next; two deletions of position 3 are
            // posted. Advancing j after an erase would skip a landmass.
            size_t j = t + 1;
            while (t < list->size()) {
                while (j < list->size() && !(*list)[j]->IsSelected())
                    ++j;
                if (j >= list->size())
                    break;
                CLandmassItem* target = (*list)[t];
                CLandmassItem* other = (*list)[j];
                // Intersection and difference can shrink the target, so the old areas are marked
                // before the outline changes. A union grows, and is marked afterwards with the new
                // bounds.
                if (operation != BooleanPathUnion) {
                    AddToDirtyRegion(target->GetBoundsWithShoreline(reach));
                    AddToDirtyRegion(other->GetBoundsWithShoreline(reach));
                }
                // A failed merge ends the run before the other landmass is removed. Merges already
                // done in this run stay.
                if (!target->Merge(other, operation, progress))
                    break;
                target->SetGroupNumber(-1);
                if (operation == BooleanPathUnion) {
                    AddToDirtyRegion(target->GetBoundsWithShoreline(reach));
                    AddToDirtyRegion(other->GetBoundsWithShoreline(reach));
                }
                // Children that now lie beyond the reduced outline go with it, after the outline
                // is final for this pair.
                if (operation == BooleanPathIntersection) {
                    CLayersItem entry;
                    entry.SetLandmassPosition(int(t));
                    target->DeleteChildrenOutsideOutline(entry);
                }
                // Erased from the list before the delete, so the list at no time holds a dangling
                // pointer. Nothing may use other below the delete.
                list->erase(list->begin() + long(j));
                delete other;
                PostLayersEntry(UWM_LAYERS_DELETE_ITEM, 0, LandmassRecord(int(j)));
                shoreline = true;
                GraphicsPath* path = target->GetItemPath();
                // Intersecting two landmasses that do not overlap can lead here. As t is below j,
                // erasing j has not moved the target and t still names it.
                if (path == nullptr || path->GetPointCount() == 0) {
                    // a target without an outline goes too, and the merge ends with it
                    list->erase(list->begin() + long(t));
                    delete target;
                    PostLayersEntry(UWM_LAYERS_DELETE_ITEM, 0, LandmassRecord(int(t)));
                    break;
                }
                if (operation != BooleanPathDifference) {
                    CLayersItem added;
                    // The position is still right after the erase, because the removed landmass
                    // stood behind the target.
                    added.SetLandmassPosition(int(t));
                    PostLayersEntry(UWM_LAYERS_ADD_CHILDREN, 0, added);
                }
                // j now names the landmass that followed the one merged
            }
            break;
        }
        if (first->IsChildSelected()) {
            RectF rect;
            // EditMerge does the merge among the children, fills rect with the area to repaint and
            // returns the kind that the undo step is recorded under.
            kind = first->EditMerge(&rect, operation, int(k), progress);
            // the doors and windows of the merged room or corridor sit on its new outline, as a
            // map opened again fits them
            RectF doors;
            std::vector<CItem*> children;
            // Collected after the merge, since the merge may have removed children that an earlier
            // list would still point to.
            first->GetAllChildrenVector(&children);
            for (CItem* child : children) {
                if (child->IsSelected())
                    doors = UniteDirty(doors, FitDoorsOfItem(child));
            }
            // Without refitted doors the area is empty, and the extra rendering is left out.
            if (!IsEmptyRect(doors)) {
                first->PreRenderCombined(false, wxString(), doors, false);
                AddToDirtyRegion(doors);
            }
            AddToDirtyRegion(rect);
            if (operation == BooleanPathUnion)
                AddToDirtyRegion(m_selectionBox.GetBounds(m_dSelectionAngle));
            break;
        }
    }
    // Taken once the merging is over, so the undo step covers the whole changed area and the ids
    // are those of the items still selected.
    const RectF rect = GetDirtyBounds();
    const std::vector<int> ids = GetVectorSelectedIDs();
    if (m_pDoc != nullptr)
        m_pDoc->DocVarsUpdate(kind, UNDO_ACTION_MERGE, rect, ids);
    // Set by landmass merges alone; merged children leave the coast as it was.
    if (shoreline)
        ReCalculateShoreline(rect);
    TriggerScreenUpdate(SCREEN_UPDATE_DIRTY, nullptr, kNoPoint);
    // The item left is now the only one selected: the properties and layers windows show it
    // (queued after the layers window's deletions).
    if (kind != ITEM_NONE)
        PostSelectionChangeEvent(false);
}

void CVLTView::MergePathsUnion(wxProgressDialog* progress)
{
    MergePaths(BooleanPathUnion, progress);
}

void CVLTView::MergePathsIntersection(wxProgressDialog* progress)
{
    MergePaths(BooleanPathIntersection, progress);
}

void CVLTView::MergePathsDifference(wxProgressDialog* progress)
{
    MergePaths(BooleanPathDifference, progress);
}

// Counts the points of the selected items to choose how to run. Nothing selected means nothing is
// done and no undo step arises.
void CVLTView::RunMerge(BooleanPathOperation operation)
{
    auto* list = Landmasses();
    if (list == nullptr)
        return;
    std::vector<CItem*> items;
    for (CLandmassItem* landmass : *list)
        landmass->GetVectorAllSelectedItems(&items);
    if (items.empty())
        return;
    long points = 0;
    for (CItem* item : items)
        points += item->GetNumberPoints();
    // Exactly 3000 points still run directly; 3001 go to the frame if the first item's path kind
    // is 1. The first item stands for the rest, as the menu is enabled for a single kind.
    if (points > kDirectMergePoints && items.front()->GetPathType() == PathKind(1)) {
        // without a main frame nothing happens
        if (auto* frame = dynamic_cast<CMainFrameWx*>(GetViewHost().frame))
            frame->BooleanMerge(operation);
        return;
    }
    MergePaths(operation, nullptr);
}

// Reduces the selection to one kind and asks whether that kind can be merged. At least a multiple
// selection is needed.
bool CVLTView::IsMergeEnabled(bool unionOnly)
{
    auto* list = Landmasses();
    if (list == nullptr || !IsMultiSelection())
        return false;
    ItemType kind = ITEM_NONE;
    for (size_t i = list->size(); i-- > 0;) {
        CLandmassItem* landmass = (*list)[i];
        ItemType contribution = ITEM_NONE;
        // The base landmass does not count as a selected landmass here, but its selected children
        // do.
        if (landmass->IsSelected() && !landmass->IsBaseLandmass()) {
            if (kind != ITEM_NONE && kind != ITEM_LANDMASS)
                return false;
            contribution = ITEM_LANDMASS;
        } else if (landmass->IsChildSelected()) {
            contribution = landmass->GetSelectedChildType();
        } else {
            continue;
        }
        // The first contribution sets the kind and later ones must equal it. Water in one landmass
        // and a road in another give the mixed kind, which disables the command.
        if (kind == ITEM_NONE)
            kind = contribution;
        else if (kind != contribution)
            kind = CParentItem::kMixedItemTypes;
        if (kind == CParentItem::kMixedItemTypes)
            return false;
    }
    // Features are judged by their feature type, not by the kind table: each landmass with
    // selected children must hold fill features. The answer is the same for the three operations.
    if (kind == ITEM_FEATURE) {
        for (CLandmassItem* landmass : *list)
            if (landmass->IsChildSelected() && !landmass->IsMultiSelectionFeatureType(FEATURE_TYPE_FILL))
                return false;
        return true;
    }
    // An unset kind, as when the base landmass is the one thing found selected, falls to the
    // default there and gives false.
    return MergeAccepts(kind, unionOnly);
}

void CVLTView::OnMenuMergeunionClick(wxCommandEvent&)
{
    RunMerge(BooleanPathUnion);
}

void CVLTView::OnMenuMergeunionUpdate(wxUpdateUIEvent& event)
{
    // True admits open paths such as rivers and roads, which the other two commands refuse.
    event.Enable(IsMergeEnabled(true));
}

void CVLTView::OnMenuMergeintersectionClick(wxCommandEvent&)
{
    RunMerge(BooleanPathIntersection);
}

void CVLTView::OnMenuMergeintersectionUpdate(wxUpdateUIEvent& event)
{
    event.Enable(IsMergeEnabled(false));
}

void CVLTView::OnMenuMergedifferenceClick(wxCommandEvent&)
{
    RunMerge(BooleanPathDifference);
}

void CVLTView::OnMenuMergedifferenceUpdate(wxUpdateUIEvent& event)
{
    event.Enable(IsMergeEnabled(false));
}
