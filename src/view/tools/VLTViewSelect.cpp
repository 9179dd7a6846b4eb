// The select and box-select tools' press and the release the editing tools share: picking,
// the modifier clicks settled on release, groups, and the completion of a drag with its undo
// step.
#include <cmath>
#include <functional>
#include <unordered_map>
#include "app/VizOdirazaDoc.h"
#include "archive/settings/AppTheme.h"
#include "archive/InterfaceGlobals.h"
#include "gdiplus/Gdiplus.h"
#include "items/landmass/LandmassItem.h"
#include "items/landmass/Shoreline.h"
#include "view/MapWindow.h"
#include "view/VLTView.h"
#include "view/ViewHost.h"

using namespace Gdiplus;

namespace {
const PointF kNoPoint(-1.0f, -1.0f);

// The rectangle is taken by value, so the caller's stays as it was. Both sides move out: a width
// of 10 grown by 3 becomes 16.
RectF Grown(RectF r, float by)
{
    r.Inflate(by, by);
    return r;
}

bool ByAFraction(PointF from, PointF to)
{
    // Only the distance counts, not the positions: from 10.5 to 14.5 is 4 and whole, from 10 to
    // 12.5 is not. Floor works for negative distances as well, as -2 stays -2.
    const double dx = double(to.X) - double(from.X), dy = double(to.Y) - double(from.Y);
    return dx != std::floor(dx) || dy != std::floor(dy);
}

const RectF kNothing(0.0f, 0.0f, 0.0f, 0.0f);

// An item moved by a fraction of a pixel drawn again where it is now: its picture, and those of
// its children and its composed picture when it has them.
void DrawAgainWhereItIs(CItem* item)
{
    // Children come first and the composed picture last, so that what is put together is already
    // drawn at the new place.
    if (item->GetChildrenCount() != 0)
        item->ReRenderAll(kNothing, nullptr, UNDO_ACTION_NONE, UNDO_TARGET_NONE);
    item->PreRenderItem(false, wxString(), kNothing);
    item->PreRenderCombined(false, wxString(), kNothing, false);
}
} // namespace

// ---------------------------------------------------------------- shared quantities

float CVLTView::GetDirtyPad()
{
    const double zoom = GetZoom() > 0.0 ? GetZoom() : 1.0;
    // The margin is fixed in window pixels and turned into map units, rounded up: with a scale
    // factor of 1, zoom 2 gives 28.5 and so 29. A zoom of zero or less counts as 1, which keeps
    // the division defined.
    return float(std::ceil(GetAppData()->m_dScaleFactor * 57.0 / zoom));
}

double CVLTView::GetShownShorelineReach()
{
    // Zero means that no shoreline is shown, and callers test for it as well as adding it to
    // bounds.
    if (m_pDocVars == nullptr || !m_pDocVars->m_shoreline)
        return 0.0;
    return m_pDocVars->m_shoreline->GetShorelineReach();
}

// An ordinary landmass gives its whole bounds with the shoreline, whatever is selected in it. The
// base landmass does so only when selected itself; with just children selected it gives their
// rectangle, and with nothing selected an empty one.
RectF CVLTView::GetTouchedRect(CLandmassItem* landmass)
{
    const double reach = GetShownShorelineReach();
    if (!landmass->IsBaseLandmass())
        return landmass->GetBoundsWithShoreline(reach);
    if (landmass->IsSelected())
        return landmass->GetBoundsWithShoreline(reach);
    if (landmass->IsChildSelected())
        return landmass->GetSelectionRect(false);
    return RectF();
}

void CVLTView::ResetSelectionBox()
{
    const RectF bounds = GetSelectionRect(false);
    // The start and current rectangles are equal, with no turn and a scale of 1, so the next
    // transform begins from the selection as it stands. The centre is the pivot: bounds of (10,
    // 20, 40, 30) give (30, 35).
    m_selectionBox.Set(bounds, bounds, 0.0, PointF(bounds.X + bounds.Width / 2, bounds.Y + bounds.Height / 2), 1.0);
    m_dSelectionAngle = 0.0;
}

// ---------------------------------------------------------------- press

void CVLTView::ProcessSelectEditLDown(PointF point)
{
    if (m_pMapWindow != nullptr && !m_pMapWindow->HasCapture())
        m_pMapWindow->CaptureMouse();
    CAppData* data = GetAppData();
    // Presses with Ctrl or Alt, or with the box tool, pick nothing here. The release settles them,
    // in SettleClickSelection or by the box's rectangle.
    if (Landmasses() == nullptr || Landmasses()->empty() || data->m_bCtrlDown || data->m_bAltDown ||
        data->m_nToolSubType == TOOL_BOX_SELECT) {
        TriggerScreenUpdate(SCREEN_UPDATE_VIEW, nullptr, kNoPoint);
        return;
    }
    auto& list = *Landmasses();
    CLandmassItem* base = list.front();

    // 3. the topmost visible landmass under the point; selections in any other one
    CLandmassItem* hit = nullptr;
    bool elsewhere = false;
    // Runs on after the hit, because landmasses further down may still hold selected children. The
    // base landmass at index 0 is left out and asked separately about its children.
    for (size_t i = list.size(); i-- > 1;) {
        CLandmassItem* landmass = list[i];
        landmass->SetAppData(*data);
        if (!landmass->GetVisibility())
            continue;
        // Only the first landmass found under the point is the hit. Another one under the same
        // point that has a selected child counts as elsewhere; hidden ones count for neither.
        if (hit == nullptr && landmass->ContainsPoint(point, *data))
            hit = landmass;
        else if (landmass->IsChildSelected())
            elsewhere = true;
    }
    // 4.-5. the target
    base->SetAppData(*data);
    ItemType kind = ITEM_NONE;
    const bool baseChild = base->ChildContainsPoint(point, *data, &kind, true);
    CLandmassItem* target = nullptr;
    if (!baseChild && hit == nullptr) {
        DeselectAllItems(true, false, nullptr);
    } else {
        // A child of the base landmass wins over a landmass under the same point, except a light
        // source, which gives way to the landmass. A light source with no landmass under the point
        // still leads to the base.
        target = !baseChild ? hit : (hit != nullptr && kind == ITEM_LIGHT_SOURCE ? hit : base);
        // 6.-7.
        if ((!target->IsSelected() && !target->IsChildSelected()) || elsewhere)
            DeselectAllItems(false, false, nullptr);
        // Must follow the deselection above, which would otherwise undo this pick. When the target
        // was already selected and nothing is elsewhere, the selection is kept, so several items
        // can be dragged together.
        target->SetSelected(true, point, *data);
        // 8. groups
        if (!target->IsChildSelected() && target->GetGroupNumber() != -1)
            SelectGroupedLandmasses(target->GetGroupNumber(), true);
        // The children of the base landmass carry group numbers of their own, and the last
        // selected one decides which group is brought in. The number -1 means no group.
        if (target->IsBaseLandmass() && target->IsChildSelected())
            if (CItem* last = target->GetLastSelectedChild(); last != nullptr && last->GetGroupNumber() != -1)
                SelectGroupedLandmasses(last->GetGroupNumber(), true);
        // 9. the base landmass itself is never picked
        CItemProperties* record = GetSelectionParent() != nullptr ? GetSelectionParent()->GetSelectedItemProperties(nullptr)
                                                                   : nullptr;
        // A landmass record while the target is the base means that the press selected the base
        // itself and none of its children, so the selection is dropped.
        if (record != nullptr && record->GetItemType() == ITEM_LANDMASS && target->IsBaseLandmass())
            DeselectAllItems(true, false, nullptr);
        // 10.-12.
        if (target->IsChildGroupSelected())
            ResetSelectionBox();
        bool hot = false;
        // Only the transform tool asks the target for a cursor; the other tools go back to cursor
        // 0.
        data->m_nCursorType = data->m_nToolSubType == TOOL_TRANSFORM
                                  ? CursorType(target->ProcessTransformEditMouseOver(point, &hot))
                                  : CursorType(0);
        PostSelectionChangeEvent(false);
    }
    TriggerScreenUpdate(SCREEN_UPDATE_VIEW, nullptr, kNoPoint);
}

// ---------------------------------------------------------------- release

void CVLTView::RedrawMovedByAFraction(float pad)
{
    // What holds each item below a landmass's own children, found in one walk of the map (a
    // search per moved item would cost the whole map each).
    std::unordered_map<CItem*, CItem*> holders;
    // Held in a std::function because it calls itself, which a plain lambda has no name for.
    const std::function<void(CItem*)> note = [&](CItem* holder) {
        if (holder == nullptr || holder->GetChildrenCount() == 0)
            return;
        // Local to each call: the recursion below would overwrite a shared list while it is being
        // walked.
        std::vector<CItem*> inner;
        holder->GetAllChildrenVector(&inner);
        for (CItem* child : inner) {
            // Emplace leaves an entry that is already there unchanged, so the first holder found
            // for an item is the one kept.
            holders.emplace(child, holder);
            note(child);
        }
    };
    std::vector<CItem*> children;
    for (CLandmassItem* landmass : *Landmasses()) {
        // (only a landmass whose children are moved apart from it has any to look up)
        if (landmass->IsSelected() || !landmass->IsChildSelected())
            continue;
        children.clear();
        // These direct children get no entry in the map; only what lies beneath them does. Every
        // chain of holders therefore ends at a landmass's own child, and the landmass itself is
        // composed separately below.
        landmass->GetAllChildrenVector(&children);
        for (CItem* child : children)
            note(child);
    }
    for (CLandmassItem* landmass : *Landmasses()) {
        // A selected landmass carries its children along and is drawn again as a whole, so they
        // are not visited one by one. A locked one did not move and goes on to the test of its
        // selected children.
        if (landmass->IsSelected() && !landmass->GetLockStatus()) {
            DrawAgainWhereItIs(landmass);
            AddToDirtyRegion(Grown(GetTouchedRect(landmass), pad));
            continue;
        }
        RectF drawn = kNothing;
        bool any = false;
        for (CItem* item = landmass->GetFirstSelectedChild(); item != nullptr;
             item = landmass->GetNextSelectedChild(item)) {
            // A locked item stayed where it was, so its picture is still right.
            if (item->GetLockStatus())
                continue;
            DrawAgainWhereItIs(item);
            // (an area's picture reaches the doors and labels that stand out of its walls)
            RectF r;
            RectF::Union(r, item->GetRotatedBounds(), item->GetBoundsWithDangle());
            r = Grown(r, pad);
            // An item inside another (stairs in a room, a door on a wall in a room) is shown
            // through the composed pictures of the items that hold it: each composed again.
            for (auto up = holders.find(item); up != holders.end(); up = holders.find(up->second))
                up->second->PreRenderCombined(false, wxString(), r, false);
            // The first rectangle is taken as it is, since a GDI+ union counts an empty
            // rectangle's corner: (0, 0, 0, 0) joined with (100, 100, 20, 20) would give (0, 0,
            // 120, 120) and repaint far too much.
            if (any)
                RectF::Union(drawn, drawn, r);
            else
                drawn = r;
            any = true;
        }
        if (!any)
            continue;
        // Composed once after the loop, over the joined area of the moved children, instead of
        // once for each of them.
        landmass->PreRenderCombined(false, wxString(), drawn, false);
        AddToDirtyRegion(drawn);
    }
}

// Completes the drag if there was one, then either picks by the box or settles the click. The undo
// step needs the finished positions and the full dirty area, so it comes after the items are
// finished and, for fractional moves, redrawn.
void CVLTView::ProcessBasicEditToolsLUp(PointF point)
{
    if (Landmasses() == nullptr || Landmasses()->empty())
        return;
    CAppData* data = GetAppData();
    auto& list = *Landmasses();
    const bool moved = data->m_bDragging;
    const ToolSubType tool = data->m_nToolSubType;
    const float pad = GetDirtyPad();

    // 1. lock check
    unsigned char action = 0;
    bool complete = true;
    // With several items selected the action comes from the view and one lock check covers them
    // all. A single selection leaves the action to FinishDragging and the lock to the loop. A
    // locked group skips only the completion; the click is still settled.
    if (IsMultiSelection()) {
        action = m_nTransformAction;
        complete = !IsGroupLocked();
    }
    // 2. drag completion, landmass by landmass
    if (complete && moved) {
        bool changed = false, shoreline = false, reparented = false;
        int counted = 0;
        ItemType kind = ITEM_NONE;
        for (size_t i = list.size(); i-- > 0;) {
            CLandmassItem* landmass = list[i];
            landmass->SetAppData(*data);
            // A locked landmass is handled like one that is not selected: only a selection among
            // its children can still be completed.
            if (!landmass->IsSelected() || landmass->GetLockStatus()) {
                if (!landmass->IsChildSelected())
                    continue;
                kind = landmass->GetSelectedChildType();
                std::vector<CItem*> rehome;
                std::vector<CItem*> others(list.begin(), list.end());
                CItem* first = landmass->GetFirstSelectedChild();
                // Asked before FinishDragging, because items that change their parent may leave a
                // different child first.
                const bool firstUnlocked = first != nullptr && !first->GetLockStatus();
                // Fills in the action, which later chooses the undo step, and the list of items
                // that need a new parent. All landmasses are handed over as the others to
                // consider.
                const RectF touched =
                    landmass->FinishDragging(tool, &action, &rehome, &others, int(i), data->m_bShiftDown);
                // Done before the undo step is recorded further down, so that the step holds the
                // items under their new parents.
                for (CItem* item : rehome)
                    AddItemActual(item);
                if (!rehome.empty())
                    reparented = true;
                // If the first selected child is locked and nothing changed its parent, nothing is
                // marked as changed, yet the landmass is still counted.
                if (firstUnlocked || !rehome.empty()) {
                    AddToDirtyRegion(touched);
                    changed = true;
                }
                ++counted;
            } else {
                // No lists are passed, since a landmass moved as a whole is not given a new parent
                // here.
                landmass->FinishDragging(tool, &action, nullptr, nullptr, int(i), data->m_bShiftDown);
                AddToDirtyRegion(Grown(GetTouchedRect(landmass), pad));
                ++counted;
                kind = ITEM_LANDMASS;
                changed = shoreline = true;
            }
        }
        // A plain move keeps the items' pictures, drawn at whole pixels of their old places: moved
        // by a fraction of a pixel (the pointer at a zoom other than 1:1) they are drawn again.
        const bool kept = tool == TOOL_TRANSFORM ? (action & (2 | 4 | 8)) == 0 : (action & 8) == 0;
        // The distance is that of the whole drag, from the press to the last point it reached, not
        // of the last step.
        if (changed && kept && ByAFraction(m_ptPressed, data->m_ptDown))
            RedrawMovedByAFraction(pad);
        if (changed) {
            UndoRedoAction undo = UNDO_ACTION_MOVE;
            if (tool == TOOL_TRANSFORM) {
                // The bits are tried in order and the first one set decides, so an action of 3 is
                // recorded as a move and not as a turn.
                if (action & 1)
                    undo = reparented ? UNDO_ACTION_CHANGE_PARENT : UNDO_ACTION_MOVE;
                else if (action & 2)
                    undo = UNDO_ACTION_ROTATE;
                else if (action & 4)
                    undo = UNDO_ACTION_SCALE;
                else if (action & 8)
                    undo = UNDO_ACTION_MOVE_POINTS;
            } else if (tool == TOOL_POINTS_EDIT) {
                undo = UNDO_ACTION_MOVE_POINTS;
            }
            AddToDirtyRegion(Grown(m_rcEditBounds, pad));
            // Read only after the last rectangle has been added, because both the undo step and
            // the shoreline work with this area.
            const RectF rect = GetDirtyBounds();
            const std::vector<int> ids = GetVectorSelectedIDs();
            // A turn or scale that leaves the map as it was (a straight line pulled across its
            // breadth) records no step: an undo step that changes nothing would make the next
            // undo seem to do nothing. So does a drag of doors, windows or wall towers: one slides
            // back onto its wall line, where it may stand as before, and several are not moved.
            bool openings = false;
            if (undo == UNDO_ACTION_MOVE) {
                bool types[64] = {};
                for (CLandmassItem* landmass : list)
                    if (landmass->IsChildSelected())
                        landmass->GetMultiSelectionTypes(types);
                openings = types[ITEM_DOOR_WINDOW] || types[ITEM_WALL_TOWER];
            }
            // The comparison is made only for these kinds; any other change is recorded without
            // it.
            const bool same = (undo == UNDO_ACTION_ROTATE || undo == UNDO_ACTION_SCALE || openings) &&
                              m_pDoc != nullptr && m_pDoc->GetUpdateMgr()->HoldsCurrent(m_pDocVars);
            if (m_pDoc != nullptr && !same) {
                // With one landmass involved the step carries the kind of its selection. With
                // more, the kind holds merely that of the last one visited, so the step is marked
                // as a mixed selection.
                if (counted == 1)
                    m_pDoc->DocVarsUpdate(kind, undo, rect, ids);
                else
                    m_pDoc->DocVarsUpdate(UNDO_TARGET_SELECTION_16, undo, rect, ids);
            }
            // Only a moved landmass changes the coast; moved children leave the rings as they are.
            if (shoreline)
                ReCalculateShoreline(rect);
            if (undo == UNDO_ACTION_ROTATE || undo == UNDO_ACTION_SCALE)
                PostSelectionChangeEvent(true);
            if (reparented) {
                // Items under a new parent leave the old selection box out of date, so it is laid
                // round the selection again before the change is announced.
                ResetSelectionBox();
                PostSelectionChangeEvent(false);
                TriggerScreenUpdate(SCREEN_UPDATE_DIRTY, nullptr, kNoPoint);
            }
        }
    }

    // 4. box select
    if (tool == TOOL_BOX_SELECT) {
        // The box replaces the click: the selection comes from the rectangle alone, and settling a
        // click afterwards would alter it.
        SelectInRect(GetBoxSelectRect(point));
        return;
    }
    SettleClickSelection(point, moved);
}

// Finishes what the press began. A plain click trims the selection down to what is under the
// point; a click with Ctrl or Alt, which the press ignored, is carried out here. Both then share
// the steps that keep landmasses, children and groups from mixing wrongly.
void CVLTView::SettleClickSelection(PointF point, bool moved)
{
    CAppData* data = GetAppData();
    auto& list = *Landmasses();
    CLandmassItem* base = list.front();
    CLandmassItem* target = nullptr;
    CLandmassItem* hit = nullptr;
    bool elsewhere = false;
    const bool modifier = data->m_bCtrlDown || data->m_bAltDown;
    base->SetAppData(*data);
    if (!modifier) {
        // 5. a plain click
        if (moved)
            return;
        // Includes the base landmass and works from the top. Above the hit only landmasses
        // selected themselves are let go; below it every visible one is.
        for (size_t i = list.size(); i-- > 0;) {
            CLandmassItem* landmass = list[i];
            if (!landmass->GetVisibility())
                continue;
            landmass->SetAppData(*data);
            if (hit == nullptr && landmass->ContainsPoint(point, *data)) {
                hit = landmass;
            } else if (hit == nullptr) {
                if (landmass->IsSelected())
                    landmass->SetSelected(false, PointF(0, 0), *data);
            } else {
                landmass->SetSelected(false, PointF(0, 0), *data);
            }
        }
        ItemType kind = ITEM_NONE;
        if (base->ChildContainsPoint(point, *data, &kind, false))
            target = hit != nullptr && kind == ITEM_LIGHT_SOURCE ? hit : base;
        else
            target = hit;
        // Selected children of the base landmass are let go when another landmass is clicked,
        // unless the last of them belongs to a group.
        if (target != nullptr && target != base)
            if (CItem* last = base->GetLastSelectedChild(); last != nullptr && last->GetGroupNumber() == -1)
                base->SetSelected(false, PointF(0, 0), *data);
        // A plain click on nothing still announces the selection and repaints, because the loop
        // above may have let something go.
        if (target == nullptr) {
            PostSelectionChangeEvent(false);
            TriggerScreenUpdate(SCREEN_UPDATE_VIEW, nullptr, kNoPoint);
            return;
        }
    } else {
        for (size_t i = list.size(); i-- > 0;) {
            CLandmassItem* landmass = list[i];
            if (!landmass->GetVisibility())
                continue;
            landmass->SetAppData(*data);
            // Stricter than in the press: a landmass with a selected child counts as elsewhere
            // only if it does not lie under the point.
            if (hit == nullptr && landmass->ContainsPoint(point, *data))
                hit = landmass;
            else if (landmass->IsChildSelected() && !landmass->ContainsPoint(point, *data))
                elsewhere = true;
        }
        if (base->ChildContainsPoint(point, *data, nullptr, false))
            target = base;
        else
            target = hit;
        // A modifier click that misses leaves the selection untouched and announces nothing.
        if (target == nullptr)
            return;
    }

    // 6. the common part
    CLandmassItem* parent = GetSelectionParent();
    // Children of one ordinary landmass cannot stay selected along with anything in another. With
    // a child of A selected, a Ctrl click on B clears everything first, and B is then picked
    // alone. Two landmasses selected as wholes may be combined, and the base landmass is exempt.
    if (elsewhere || (parent != nullptr && parent != target && !parent->IsBaseLandmass() && !target->IsBaseLandmass() &&
                      (parent->IsChildSelected() || target->IsChildSelected())))
        DeselectAllItems(true, false, nullptr);
    auto applyCursor = [&](int cursor) {
        // Stored and also shown at once, so the pointer changes without waiting for the next mouse
        // move.
        data->m_nCursorType = CursorType(cursor);
        if (m_pMapWindow != nullptr)
            m_cursors.SetCursor(data->m_nCursorType, m_pMapWindow);
    };
    // A modifier click on a selected landmass lets it go, with its whole group if it has one. Alt
    // on a target with nothing selected matches no branch and changes nothing.
    if (target->IsSelected() && !target->IsBaseLandmass() && modifier) {
        if (target->GetGroupNumber() == -1)
            target->SetSelected(false, PointF(0, 0), *data);
        else
            SelectGroupedLandmasses(target->GetGroupNumber(), false);
        applyCursor(0);
    } else if (target->IsChildSelected() && data->m_bAltDown) {
        target->SetSelected(true, point, *data);
        applyCursor(0);
    } else if (!data->m_bAltDown) {
        target->SetSelected(true, point, *data);
        // A selected landmass and an item nested inside a child of the base cannot be selected
        // together. The pick is made again after clearing, so only the new one remains; the next
        // test covers the opposite order, where the nested item was selected first.
        if (target->IsBaseLandmass() && target->IsGrandchildSelected() && parent != nullptr && parent->IsSelected()) {
            DeselectAllItems(false, false, nullptr);
            target->SetSelected(true, point, *data);
        }
        if (CLandmassItem* now = GetSelectionParent();
            now != nullptr && now->IsBaseLandmass() && now->IsGrandchildSelected() && target->IsSelected()) {
            DeselectAllItems(false, false, nullptr);
            target->SetSelected(true, point, *data);
        }
        if (!target->IsChildSelected() && target->GetGroupNumber() != -1)
            SelectGroupedLandmasses(target->GetGroupNumber(), true);
        if (target->IsBaseLandmass() && target->IsChildSelected())
            if (CItem* last = target->GetLastSelectedChild(); last != nullptr && last->GetGroupNumber() != -1)
                SelectGroupedLandmasses(last->GetGroupNumber(), true);
        // A child picked inside an ordinary landmass clears all the others, base included. A child
        // of the base is more tolerant: other landmasses stay selected as wholes and lose only
        // their selected children.
        if (target->IsChildSelected() && !target->IsBaseLandmass()) {
            for (CLandmassItem* landmass : list)
                if (landmass != target)
                    landmass->SetSelected(false, PointF(0, 0), *data);
        } else if (target->IsBaseLandmass() && target->IsChildSelected()) {
            for (size_t i = 1; i < list.size(); ++i)
                if (list[i]->IsChildSelected())
                    list[i]->DeselectAllChildren(nullptr);
        }
        if (target->IsBaseLandmass() && target->IsSelected()) {
            // As on the press, a landmass record here means the base itself was picked, and that
            // is undone.
            CItemProperties* record = target->GetSelectedItemProperties(nullptr);
            if (record != nullptr && record->GetItemType() == ITEM_LANDMASS)
                DeselectAllItems(true, false, nullptr);
        }
        bool hot = false;
        applyCursor(data->m_nToolSubType == TOOL_TRANSFORM ? target->ProcessTransformEditMouseOver(point, &hot) : 0);
    }

    // 7. finish
    if (IsMultiSelection() && data->m_nToolSubType == TOOL_TRANSFORM)
        ResetSelectionBox();
    PostSelectionChangeEvent(false);
    // Only a modifier click can arrive here after a drag, since a plain one has returned by then.
    // The drag's changed area is then repainted.
    TriggerScreenUpdate(moved ? SCREEN_UPDATE_DIRTY : SCREEN_UPDATE_VIEW, nullptr, kNoPoint);
}
