// Selection by the right click before the context menu, grouped selection, the queries about
// what the selection holds, Select All and the box selection.
#include <cmath>
#include <functional>
#include <limits>
#include <vector>
#include "app/VizOdirazaDoc.h"
#include "archive/InterfaceGlobals.h"
#include "gdiplus/Gdiplus.h"
#include "items/annotation/LabelItem.h"
#include "items/landmass/LandmassItem.h"
#include "view/MapWindow.h"
#include "view/VLTView.h"

using namespace Gdiplus;

namespace {
// Goes with update kinds that read no point. VLTViewScreen.cpp treats (-1, -1) as unset, so it
// never stands for a real position there.
const PointF kNoPoint(-1.0f, -1.0f);
// A start point that no item holds.
const PointF kNowhere(-std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity());
} // namespace

// ---------------------------------------------------------------- right click

void CVLTView::OnRButtonDown(wxMouseEvent& event)
{
    CAppData* data = GetAppData();
    const PointF p = ViewToMapCoordinates(PointF(float(event.GetX()), float(event.GetY())));
    data->m_bRightDown = true;
    data->m_ptMouse = p;
    data->m_ptDown = p;
    UpdateCtrlShiftAlt(event);
    if (m_pMapWindow != nullptr)
        data->m_dScaleFactor = m_pMapWindow->GetContentScaleFactor();
    if (m_pDoc != nullptr)
        m_pDoc->SetCummulativeUpdateItemType(ITEM_NONE);

    const ToolSubType tool = data->m_nToolSubType;
    // With another tool, with Ctrl down or while an item is being added, a right click leaves the
    // selection alone. The selection event and the repaint at the end still run.
    const bool selecting = tool != TOOL_ZOOM && !data->m_bCtrlDown && !IsAddingItems() && data->m_nToolType == ToolType(0) &&
                           (tool == TOOL_BOX_SELECT || tool == TOOL_SELECT || tool == TOOL_TRANSFORM);
    if (selecting && Landmasses() != nullptr && !Landmasses()->empty()) {
        auto& list = *Landmasses();
        CLandmassItem* base = list.front();
        CLandmassItem* hit = nullptr;
        bool elsewhere = false;
        // Runs from the last landmass down to index 1, so the one drawn on top is tried first and
        // the base landmass at index 0 is left out. With four landmasses it visits 3, 2, 1; with
        // the base alone it does not run.
        for (size_t i = list.size(); i-- > 1;) {
            CLandmassItem* landmass = list[i];
            landmass->SetAppData(*data);
            if (landmass->ContainsPoint(p, *data) && landmass->GetVisibility()) {
                hit = landmass;
                break;
            }
            // Reached only by landmasses passed over on the way to the hit. Children selected in
            // one of them force the full deselect below, even when the target already holds a
            // selection.
            if (landmass->IsChildSelected())
                elsewhere = true;
        }
        base->SetAppData(*data);
        ItemType kind = ITEM_NONE;
        // The child test gets whole map coordinates, (12.7, 8.2) becoming (12, 8), while the
        // landmass test above and SetSelected below use the exact point.
        const PointF whole(std::trunc(p.X), std::trunc(p.Y));
        // A child of the base landmass under the pointer wins over a landmass found there, so base
        // is the target even when hit is set.
        CLandmassItem* target = base->ChildContainsPoint(whole, *data, &kind, false) ? base : hit;
        if (target == nullptr) {
            DeselectAllItems(true, false, nullptr);
        } else {
            // A click on a target that is selected, or has selected children, keeps the selection,
            // so the context menu can act on several items.
            if ((!target->IsSelected() && !target->IsChildSelected()) || elsewhere)
                DeselectAllItems(true, false, nullptr);
            if (tool != TOOL_BOX_SELECT) {
                // The IDs selected before SetSelected runs. They must be taken first, as the
                // comparison further down tells from them whether the click changed anything.
                std::vector<int> before;
                target->GetVectorSelectedIDs(&before);
                target->SetSelected(true, p, *data);
                if (target->GetGroupNumber() != -1) {
                    if (target->IsChildSelected())
                        DeselectAllItems(true, true, target);
                    else
                        SelectGroupedLandmasses(target->GetGroupNumber(), true);
                } else if (target->IsBaseLandmass() && target->IsChildSelected()) {
                    // If the child selected last belongs to a group, its whole group is selected.
                    // A group number of -1 means no group.
                    CItem* last = target->GetLastSelectedChild();
                    if (last != nullptr && last->GetGroupNumber() != -1) {
                        SelectGroupedLandmasses(last->GetGroupNumber(), true);
                    } else {
                        std::vector<int> after;
                        target->GetVectorSelectedIDs(&after);
                        // Equal lists mean the click fell on a child that was already selected,
                        // and a multiple selection stays: {5, 7} before and after changes nothing,
                        // while {5, 7, 9} after leads to the deselect call. The order of the IDs
                        // counts too.
                        if (after != before)
                            DeselectAllItems(true, true, target);
                    }
                } else if (target->IsChildSelected() && base->IsChildSelected()) {
                    // The target is an ungrouped landmass other than the base here, since a base
                    // with selected children took the branch above.
                    DeselectAllItems(true, true, target);
                }
            }
            // bare ground of the base landmass: nothing stays selected
            CItemProperties* record = target->GetSelectedItemProperties(nullptr);
            if (record != nullptr && record->GetItemType() == ITEM_LANDMASS && target->IsBaseLandmass())
                DeselectAllItems(true, false, nullptr);
            data->m_nCursorType = CursorType(0);
            if (tool == TOOL_TRANSFORM)
                RefreshMultiSelectionBox();
        }
    }
    PostSelectionChangeEvent(false);
    // SCREEN_UPDATE_VIEW does not itself ask for the map's layers to be composed again. A
    // selection change needs only the window, where DrawScreen draws the selection boxes.
    TriggerScreenUpdate(SCREEN_UPDATE_VIEW, nullptr, kNoPoint);
    // Lets wxWidgets go on to further handlers and its default handling of the click.
    event.Skip();
}

// Group members are found by number alone, without a test of visibility or position, so hidden
// landmasses of the group are included. The base landmass is not matched itself; it is asked to
// select its grouped children instead.
void CVLTView::SelectGroupedLandmasses(int group, bool select)
{
    if (Landmasses() == nullptr || Landmasses()->empty())
        return;
    if (m_pDoc != nullptr)
        m_pDoc->SetCummulativeUpdateItemType(ITEM_NONE);
    auto& list = *Landmasses();
    CAppData* data = GetAppData();
    for (size_t i = list.size(); i-- > 1;)
        if (list[i]->GetGroupNumber() == group)
            list[i]->SetSelected(select, PointF(0, 0), *data);
    list.front()->SelectGroupedChildren(group);
    RefreshMultiSelectionBox();
}

// ---------------------------------------------------------------- queries

void CVLTView::GetMultiSelectionTypes(bool* kinds)
{
    // Clears only the first 38 entries. Children may report kinds beyond them, so a caller needs a
    // larger array, zeroed beforehand, as GetSelectionTransformScaleMode has.
    for (int i = 0; i < 38; ++i)
        kinds[i] = false;
    if (Landmasses() != nullptr)
        for (CLandmassItem* landmass : *Landmasses())
            if (landmass->IsChildSelected())
                landmass->GetMultiSelectionTypes(kinds);
}

// True also when nothing is selected, because only a landmass with selected children can answer
// no. Check first that the selection holds a label, as GetSelectionTransformScaleMode does.
bool CVLTView::IsMultiSelectionLabelType(LabelType type)
{
    if (Landmasses() == nullptr)
        return true;
    auto& list = *Landmasses();
    for (size_t i = list.size(); i-- > 0;)
        if (list[i]->IsChildSelected() && !list[i]->IsMultiSelectionLabelType(type))
            return false;
    return true;
}

// Expects the array already filled by GetMultiSelectionTypes. Stairs rule scaling out here but
// give proportional scaling in GetSelectionTransformScaleMode, so the two answers are not
// interchangeable.
bool CVLTView::IsMultiselectionScalingAllowed(bool* kinds)
{
    return !kinds[ITEM_STAIRS] && !kinds[ITEM_DOOR_WINDOW] && !kinds[ITEM_WALL_TOWER];
}

// The strictest kind in the selection decides, so the tests run from none to proportional to free.
// A door with a bridge gives none, a bridge with a path label gives proportional, and path labels
// alone or an empty selection give free.
TransformScaleMode CVLTView::GetSelectionTransformScaleMode()
{
    // room for every kind the children report, beyond the 38 the answer reads
    bool kinds[64] = {};
    GetMultiSelectionTypes(kinds);
    bool features[4] = {};
    if (Landmasses() != nullptr) {
        auto& list = *Landmasses();
        for (size_t i = list.size(); i-- > 0;)
            if (list[i]->IsChildSelected())
                list[i]->GetMultiSelectionFeatureTypes(features);
    }
    if (kinds[ITEM_DOOR_WINDOW] || kinds[ITEM_WALL_TOWER] || kinds[ITEM_LINK])
        return TRANSFORM_SCALE_NONE;
    // Features restrict scaling only when a single or combined one is among them, and labels only
    // when one is not a path label.
    if (kinds[ITEM_STAIRS] || kinds[ITEM_BRIDGE] || kinds[ITEM_LIGHT_SOURCE] ||
        (kinds[ITEM_FEATURE] && (features[FEATURE_TYPE_SINGLE] || features[FEATURE_TYPE_COMBINED])) ||
        (kinds[ITEM_LABEL] && !IsMultiSelectionLabelType(LABEL_TYPE_PATH)))
        return TRANSFORM_SCALE_PROPORTIONAL;
    return TRANSFORM_SCALE_FREE;
}

// One locked item is enough to lock the whole selection; an empty selection is not locked.
bool CVLTView::IsSelectionPropertiesLocked()
{
    if (Landmasses() == nullptr)
        return false;
    auto& list = *Landmasses();
    for (size_t i = list.size(); i-- > 0;) {
        CLandmassItem* landmass = list[i];
        if (landmass->IsSelected() && landmass->GetLockPropertiesStatus())
            return true;
        if (landmass->IsChildSelected() && landmass->GetChildLockPropertiesStatus())
            return true;
    }
    return false;
}

RectF CVLTView::GetSelectionRectWithShoreline()
{
    RectF result;
    if (Landmasses() == nullptr)
        return result;
    auto& list = *Landmasses();
    const double reach = GetShownShorelineReach();
    bool first = true;
    for (size_t i = 0; i < list.size(); ++i) {
        CLandmassItem* landmass = list[i];
        // The base landmass counts only through its children. A selected landmass gives its bounds
        // with the shoreline's reach, even if it has selected children too; otherwise the
        // children's selection rectangle is taken without that reach.
        const bool selected = i > 0 && landmass->IsSelected();
        if (!selected && !landmass->IsChildSelected())
            continue;
        const RectF r = selected ? landmass->GetBoundsWithShoreline(reach) : landmass->GetSelectionRect(false);
        // The first rectangle is copied, not united: joining (100, 100, 50, 50) to the empty
        // rectangle at the origin would give (0, 0, 150, 150).
        if (first)
            result = r;
        else
            RectF::Union(result, result, r);
        first = false;
    }
    return result;
}

// Searches depth first in list order and returns the first match, or null. Each call walks the
// items anew, so its cost grows with the map.
CItem* CVLTView::GetItemFromID(int id)
{
    if (Landmasses() == nullptr)
        return nullptr;
    // the item or, to three levels below it, one of its children
    std::function<CItem*(CItem*, int)> search = [&](CItem* item, int depth) -> CItem* {
        if (item->GetItemID() == id)
            return item;
        // Depth 0 is the landmass. An item at depth 3 has had its own ID compared above, but its
        // children are not searched.
        if (depth == 3 || item->GetChildrenCount() <= 0)
            return nullptr;
        std::vector<CItem*> children;
        item->GetAllChildrenVector(&children);
        for (CItem* child : children)
            if (CItem* found = search(child, depth + 1))
                return found;
        return nullptr;
    };
    for (CLandmassItem* landmass : *Landmasses())
        if (CItem* found = search(landmass, 0))
            return found;
    return nullptr;
}

// ---------------------------------------------------------------- select all and the box

void CVLTView::SetSelectionBoxToSelection()
{
    // The selection must be complete before this runs, group members included, since the box is
    // taken from its bounds at that moment. The angle starts again at zero.
    const RectF bounds = GetSelectionRect(false);
    m_selectionBox.Set(bounds, bounds, 0.0, PointF(1.0f, 1.0f), 0.0);
    m_dSelectionAngle = 0.0;
}

void CVLTView::SelectAll(RectF area)
{
    if (Landmasses() == nullptr || Landmasses()->empty())
        return;
    CAppData* data = GetAppData();
    CLabelItem* label = m_labelToolItem;
    // With the label tool at work on a valid label, the command goes to that label and the map's
    // selection is left as it is.
    if (label->IsValid() && data->m_nToolSubType == TOOL_LABEL) {
        label->SelectAll();
        AddToDirtyRegion(label->GetDrawnReach());
        ShowLabelCaret(true);
        TriggerScreenUpdate(SCREEN_UPDATE_TEMP_ITEM, nullptr, kNoPoint);
        return;
    }
    DeselectAllItems(false, false, nullptr);
    // The old press point is replaced so that selection code reading it finds no item there.
    data->m_ptDown = kNowhere;
    data->m_ptMouse = kNowhere;
    auto& list = *Landmasses();
    CLandmassItem* base = list.front();
    base->SetAppData(*data);
    base->SelectChildren(area, kNowhere, false);
    // The base landmass itself is never selected: selecting it would drop the children just
    // selected, so it is passed over here.
    for (size_t i = 1; i < list.size(); ++i) {
        CLandmassItem* landmass = list[i];
        if (!landmass->GetVisibility() || landmass->GetItemPath() == nullptr)
            continue;
        // Tests the outline's shape and not its bounding box, so a landmass whose box alone
        // touches the area stays unselected.
        const Region outline(landmass->GetItemPath());
        if (!outline.IsVisible(area))
            continue;
        landmass->SetSelected(true, PointF(0, 0), *data);
        // The group is selected whole, including members outside the area that this loop would
        // pass over.
        if (!landmass->IsChildSelected() && landmass->GetGroupNumber() != -1)
            SelectGroupedLandmasses(landmass->GetGroupNumber(), true);
    }
    SetSelectionBoxToSelection();
    PostSelectionChangeEvent(false);
    if (ShowSelectionFromBackBuffer())
        return;
    // An infinite region makes DrawScreenMap compose the whole map. The update must be
    // SCREEN_UPDATE_DIRTY for this, as a view update composes no layers.
    m_dirtyRegion.MakeInfinite();
    TriggerScreenUpdate(SCREEN_UPDATE_DIRTY, nullptr, kNoPoint);
}

void CVLTView::SelectInRect(RectF box)
{
    if (Landmasses() == nullptr || Landmasses()->empty())
        return;
    auto& list = *Landmasses();
    CLandmassItem* base = list.front();
    CAppData* data = GetAppData();
    const PointF start = data->m_ptDown;
    CLandmassItem* remembered = nullptr;
    // With Ctrl the earlier selection stays and its parent is remembered; otherwise the box starts
    // from an empty selection.
    if (data->m_bCtrlDown)
        remembered = GetSelectionParent();
    else
        DeselectAllItems(false, false, nullptr);
    // True when children of a different landmass, not the base, are still selected from before.
    // They are dropped before children of this landmass are selected.
    auto holdsOthers = [&](CLandmassItem* landmass) {
        return remembered != nullptr && remembered->IsChildSelected() && !remembered->IsBaseLandmass() &&
               remembered != landmass;
    };

    bool landmassSelected = false, childrenOnly = false;
    for (size_t i = list.size(); i-- > 1 && !childrenOnly;) {
        CLandmassItem* landmass = list[i];
        landmass->SetAppData(*data);
        if (!landmassSelected && landmass->ContainsPoint(start, *data) && landmass->GetVisibility()) {
            // the box began inside this landmass
            if (holdsOthers(landmass))
                DeselectAllItems(true, false, nullptr);
            landmass->SelectChildren(box, start, false);
            if (landmass->IsChildSelected()) {
                // Children caught inside the landmass where the box began are selected alone: the
                // base's children and any landmass still selected, such as one kept with Ctrl, are
                // released, and the base's own pass below is skipped.
                base->DeselectAllChildren(nullptr);
                for (size_t j = list.size(); j-- > 1;)
                    if (list[j]->IsSelected())
                        list[j]->SetSelected(false, kNowhere, *data);
                childrenOnly = true;
                break;
            }
            // The box caught no children here, so the landmass itself is selected.
            landmass->SetSelected(true, kNowhere, *data);
            if (!landmass->IsChildSelected() && landmass->GetGroupNumber() != -1)
                SelectGroupedLandmasses(landmass->GetGroupNumber(), true);
            landmassSelected = true;
        } else if (landmass->Intersects(box) && landmass->GetVisibility()) {
            landmass->SetSelected(true, kNowhere, *data);
            if (!landmass->IsChildSelected() && landmass->GetGroupNumber() != -1)
                SelectGroupedLandmasses(landmass->GetGroupNumber(), true);
            landmassSelected = true;
        }
    }
    if (!childrenOnly) {
        // Children kept with Ctrl in a landmass other than the base are released before the base's
        // children are selected.
        if (remembered != nullptr && remembered->IsChildSelected() && !remembered->IsBaseLandmass())
            remembered->DeselectAllChildren(nullptr);
        base->SetAppData(*data);
        base->SelectChildren(box, start, landmassSelected);
    }
    SetSelectionBoxToSelection();
    PostSelectionChangeEvent(false);
    TriggerScreenUpdate(SCREEN_UPDATE_VIEW, nullptr, kNoPoint);
}

// ---------------------------------------------------------------- groups and the reference item

bool CVLTView::IsGroupSelected()
{
    if (Landmasses() == nullptr || Landmasses()->empty())
        return false;
    auto& list = *Landmasses();
    // The group found so far, -1 while none is known. It carries over from the landmasses to the
    // base's children, so a landmass and a child both in group 4 count as one group, while groups
    // 4 and 5 give false.
    int group = -1;
    bool mismatch = false;
    for (size_t i = list.size(); i-- > 1 && !mismatch;) {
        CLandmassItem* landmass = list[i];
        if (landmass->IsSelected()) {
            const int own = landmass->GetGroupNumber();
            if (own == -1)
                return false;
            if (group != -1 && own != group)
                mismatch = true;
            group = own;
        } else if (landmass->IsChildSelected()) {
            // Children selected inside a landmass other than the base settle the answer at once;
            // the remaining landmasses and the base are not looked at.
            return landmass->IsChildGroupSelected();
        }
    }
    CLandmassItem* base = list.front();
    if (!base->IsChildSelected())
        return !mismatch && group != -1;
    std::vector<CItem*> walk;
    base->GetSelectedChildrenWalk(walk);
    for (CItem* child : walk) {
        const int own = child->GetGroupNumber();
        if (own == -1)
            return false;
        if (group != -1 && own != group)
            mismatch = true;
        if (group == -1)
            group = own;
    }
    return !mismatch && group != -1;
}

// Gives the bounds of the item selected earliest, judged by the tick stamped on it, where 0 means
// no stamp. With only the base landmass, or no landmass selected, the landmass part yields an
// empty rectangle.
RectF CVLTView::GetFirstLandmassBounds()
{
    if (Landmasses() == nullptr || Landmasses()->size() < 2)
        return RectF();
    auto& list = *Landmasses();
    CLandmassItem* chosen = list[1];
    // an unselected landmass's old stamp counts as none
    auto stamp = [](CItem* item) { return item->IsSelected() ? item->GetSelectedTickCount() : 0; };
    for (size_t i = 1; i < list.size(); ++i) {
        CLandmassItem* landmass = list[i];
        const auto tick = landmass->GetSelectedTickCount();
        // With list[1] unselected, list[2] stamped 500 and list[3] stamped 300, list[2] replaces
        // the unstamped start and list[3] then replaces it, as 300 is earlier.
        if (landmass->IsSelected() && ((tick != 0 && tick < stamp(chosen)) || stamp(chosen) == 0))
            chosen = landmass;
    }
    CLandmassItem* base = list.front();
    // The base's first selected child wins only if it is stamped and its stamp is earlier than
    // that of the chosen landmass.
    if (base->IsChildSelected())
        if (CItem* first = base->GetFirstSelectedChild())
            if (first->GetSelectedTickCount() != 0 && first->GetSelectedTickCount() < stamp(chosen))
                return first->GetBounds(false);
    return chosen->IsSelected() ? chosen->GetBounds(false) : RectF();
}
