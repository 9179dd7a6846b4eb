// The points edit tool: the press handed to the selected item, the point drag, the cursor from
// the keys and the chosen action, and the release's point operations with their undo steps.
#include "app/VizOdirazaDoc.h"
#include "archive/settings/AppTheme.h"
#include "archive/InterfaceGlobals.h"
#include "gdiplus/Gdiplus.h"
#include "items/landmass/LandmassItem.h"
#include "view/MapWindow.h"
#include "view/VLTView.h"
#include "view/ViewHost.h"

using namespace Gdiplus;

namespace {
const PointF kNoPoint(-1.0f, -1.0f);

RectF Grown(RectF r, float by)
{
    r.Inflate(by, by);
    return r;
}

RectF Joined(const RectF& a, const RectF& b)
{
    if (a.Width <= 0 || a.Height <= 0)
        return b;
    if (b.Width <= 0 || b.Height <= 0)
        return a;
    RectF c;
    RectF::Union(c, a, b);
    return c;
}
} // namespace

bool CVLTView::IsPointEditableItemSelected()
{
    if (Landmasses() == nullptr)
        return false;
    for (CLandmassItem* landmass : *Landmasses()) {
        if (landmass->IsSelected())
            return true;
        if (landmass->IsChildSelected()) {
            CItem* first = landmass->GetFirstSelectedChild();
            return first != nullptr && (first->GetPathType() == PathKind(0) || first->GetPathType() == PathKind(1)) &&
                   first->GetItemType() != ITEM_LIGHT_SOURCE;
        }
    }
    return false;
}

void CVLTView::ProcessWireframeEditLDown(PointF p)
{
    if (m_pMapWindow != nullptr && !m_pMapWindow->HasCapture())
        m_pMapWindow->CaptureMouse();
    if (Landmasses() == nullptr || Landmasses()->empty())
        return;
    CAppData* data = GetAppData();
    const int action = data->m_pointEditSettings.NodeAction;
    // the items hit-test with the view's zoom and keys
    if (Landmasses() != nullptr)
        for (CLandmassItem* landmass : *Landmasses())
            landmass->SetAppData(*data);
    CItem* first = GetFirstSelectedItem();
    // (a press that takes or lets go a group changes the look of every item of it, not only the first)
    const std::vector<int> selectedBefore = GetVectorSelectedIDs();
    const RectF selectionBefore = GetSelectionRect(false);
    bool handled = false;
    if (first != nullptr && IsItemSelected() && (first->ContainsPoint(p, *data) || action != 0)) {
        first->SetSelected(true, p, *data);
        handled = true;
    }
    if (action == 0 && !data->m_bShiftDown && !handled) {
        auto& list = *Landmasses();
        for (size_t i = list.size(); i-- > 0;) {
            CLandmassItem* landmass = list[i];
            landmass->SetAppData(*data);
            if (landmass->IsSelected() || landmass->IsChildSelected()) {
                if (landmass->ContainsPoint(p, *data)) {
                    landmass->SetSelected(true, p, *data);
                    break;
                }
            } else if (landmass->ContainsPoint(p, *data) && landmass->GetVisibility()) {
                if (IsItemSelected())
                    DeselectAllItems(true, false, nullptr);
                landmass->SetSelected(true, p, *data);
                break;
            }
        }
    }
    PostSelectionChangeEvent(false);
    CItem* now = GetFirstSelectedItem();
    if (GetVectorSelectedIDs() != selectedBefore)
        for (const RectF& selection : {selectionBefore, GetSelectionRect(false)})
            if (selection.Width > 0 && selection.Height > 0)
                AddToDirtyRegion(GrowByUpdateMargin(selection));
    // (the nodes' marks keep their size in window pixels: zoomed out they reach past the item's
    // bounds by many map pixels, so the window is painted again round the item)
    if (now == first) {
        if (first != nullptr)
            AddToDirtyRegion(GrowByUpdateMargin(first->GetBounds(false)));
        TriggerScreenUpdate(handled ? SCREEN_UPDATE_DIRTY : SCREEN_UPDATE_VIEW, nullptr, kNoPoint);
    } else {
        if (first != nullptr)
            AddToDirtyRegion(GrowByUpdateMargin(first->GetBounds(false)));
        if (now != nullptr)
            AddToDirtyRegion(GrowByUpdateMargin(now->GetBounds(false)));
        TriggerScreenUpdate(SCREEN_UPDATE_DIRTY, nullptr, kNoPoint);
    }
}

bool CVLTView::ProcessPointsEditDrag(PointF p, bool continuing)
{
    if (Landmasses() == nullptr)
        return false;
    CAppData* data = GetAppData();
    const PointF r = data->m_ptDown;
    const float pad = GetDirtyPad();
    const bool outline = GetViewHost().appSettings.previewMode == 1 && data->m_bDragging;
    auto& list = *Landmasses();
    bool changed = false;
    for (size_t i = list.size(); i-- > 0;) {
        CLandmassItem* landmass = list[i];
        landmass->SetAppData(*data);
        if (landmass->IsSelected() && !landmass->GetLockStatus()) {
            const RectF old = GetTouchedRect(landmass);
            const RectF done = landmass->ProcessPointsEditDrag(r, p, data->m_pointEditSettings, outline);
            if (done.Width > 0) {
                data->m_ptDown = p;
                m_rcEditBounds = continuing ? Joined(m_rcEditBounds, landmass->GetBounds(false))
                                            : Joined(Grown(old, pad), landmass->GetBounds(false));
                AddToDirtyRegion(m_rcEditBounds);
                changed = true;
            }
            if (!continuing && GetShownShorelineReach() > 0.0 && m_pMapWindow != nullptr) {
                const wxPoint scroll = GetScrollPosition();
                const wxSize client = m_pMapWindow->GetClientSize();
                const float z = float(GetZoom());
                AddToDirtyRegion(RectF(scroll.x / z, scroll.y / z, client.x / z, client.y / z));
            }
            break;
        }
        if (landmass->IsChildSelected()) {
            const RectF done = landmass->ProcessPointsEditDrag(r, p, data->m_pointEditSettings, outline);
            if (done.Width > 0) {
                m_rcEditBounds = continuing ? Joined(m_rcEditBounds, done) : Grown(done, pad);
                AddToDirtyRegion(m_rcEditBounds);
                data->m_ptDown = p;
                changed = true;
            }
            break;
        }
    }
    m_bPointsDragMoved = (continuing && m_bPointsDragMoved) || changed;
    if (changed)
        TriggerScreenUpdate(SCREEN_UPDATE_DIRTY, nullptr, kNoPoint);
    return changed;
}

void CVLTView::ProcessPointsEditMouseOver(PointF)
{
    CAppData* data = GetAppData();
    data->m_nCursorType = CursorType(0);
    CLandmassItem* holder = GetSelectionParent();
    if (holder == nullptr)
        return;
    holder->SetAppData(*data);
    static const int byAction[9] = {0, 16, 17, 18, 0, 0, 16, 17, 0};
    int cursor = 0;
    if (data->m_bCtrlDown)
        cursor = 16;
    else if (data->m_bAltDown)
        cursor = 17;
    else if (data->m_bShiftDown)
        cursor = 18;
    else if (int a = data->m_pointEditSettings.NodeAction; a >= 0 && a <= 8)
        cursor = byAction[a];
    data->m_nCursorType = CursorType(cursor);
}

void CVLTView::ProcessPointEditLUp(PointF p)
{
    CAppData* data = GetAppData();
    // What the press pictured (a landmass or a river picked or let go) left the rivers that held
    // the button out of the coast's and the lakes' cuts: drawn again now that it is up, and shown
    // with the update. (A drag's release draws again what the drag changed itself.)
    const auto update = [this, data](ScreenUpdateType type) {
        if (Landmasses() != nullptr && !data->m_bDragging)
            for (CLandmassItem* landmass : *Landmasses()) {
                landmass->SetAppData(*data);
                const RectF redrawn = landmass->RedrawHeldRiverCuts();
                if (redrawn.Width > 0 && redrawn.Height > 0) {
                    AddToDirtyRegion(redrawn);
                    type = SCREEN_UPDATE_DIRTY;
                }
            }
        TriggerScreenUpdate(type, nullptr, kNoPoint);
    };
    if (!IsItemSelected()) {
        update(SCREEN_UPDATE_VIEW);
        return;
    }
    CLandmassItem* W = GetSelectionParent();
    CItem* first = GetFirstSelectedItem();
    const int action = data->m_pointEditSettings.NodeAction;
    if (W == nullptr || first == nullptr || (!first->ContainsPoint(p, *data) && action != 3)) {
        update(SCREEN_UPDATE_VIEW);
        return;
    }
    const bool ctrl = data->m_bCtrlDown, alt = data->m_bAltDown, shift = data->m_bShiftDown;
    if ((action == 3 || shift) && !ctrl && !alt) {
        // finish a point drag
        if (data->m_bDragging && Landmasses() != nullptr) {
            auto& list = *Landmasses();
            bool finished = false, shoreline = false;
            ItemType kind = ITEM_NONE;
            for (size_t i = list.size(); i-- > 0;) {
                CLandmassItem* landmass = list[i];
                unsigned char flags = 0;
                if (landmass->IsSelected()) {
                    // (the button is up: a river under the coast's mouths no longer counts as held)
                    landmass->SetAppData(*data);
                    landmass->FinishDragging(data->m_nToolSubType, &flags, nullptr, nullptr, int(i), shift);
                    AddToDirtyRegion(GetTouchedRect(landmass));
                    kind = ITEM_LANDMASS;
                    shoreline = finished = true;
                } else if (landmass->IsChildSelected()) {
                    landmass->SetAppData(*data);
                    AddToDirtyRegion(
                        landmass->FinishDragging(data->m_nToolSubType, &flags, nullptr, nullptr, int(i), shift));
                    kind = landmass->GetSelectedChildType();
                    finished = true;
                }
            }
            if (finished) {
                AddToDirtyRegion(m_rcEditBounds);
                const RectF rect = GetDirtyBounds();
                // A drag none of whose steps moved anything (the item is locked, or the press
                // took no node) records no step when the map is as it was: an undo step that
                // changes nothing would make the next undo seem to do nothing.
                const bool same = !m_bPointsDragMoved && m_pDoc != nullptr &&
                                  m_pDoc->GetUpdateMgr()->HoldsCurrent(m_pDocVars);
                if (m_pDoc != nullptr && !same)
                    m_pDoc->DocVarsUpdate(kind, UNDO_ACTION_MOVE_POINTS, rect, GetVectorSelectedIDs());
                if (shoreline)
                    ReCalculateShoreline(rect);
            }
        }
    } else {
        int row = 0;
        if (ctrl || (action == 1 && !alt))
            row = 2;
        else if (alt || action == 2)
            row = 3;
        else if (action >= 4 && action <= 8)
            row = action;
        if (row != 0) {
            const RectF before = W->IsSelected() ? GetTouchedRect(W) : first->GetBounds(false);
            AddToDirtyRegion(before);
            RectF reported;
            bool done = false;
            UndoRedoAction undo = UNDO_ACTION_NONE;
            switch (row) {
            case 2: done = W->AddNode(p), undo = UNDO_ACTION_ADD_POINTS; break;
            case 3: done = W->DeleteNode(p, &reported), undo = UNDO_ACTION_DELETE_POINTS; break;
            case 4: done = W->MakeLine(p, &reported), undo = UNDO_ACTION_MAKE_LINE; break;
            case 5: done = W->MakeCurve(p), undo = UNDO_ACTION_MAKE_CURVE; break;
            case 6: done = W->CreateBranch(p), undo = UNDO_ACTION_CREATE_BRANCH; break;
            case 7: done = W->JoinBranch(p), undo = UNDO_ACTION_JOIN_BRANCHES; break;
            case 8: done = W->DeleteBranch(p), undo = UNDO_ACTION_DELETE_BRANCH; break;
            default: break;
            }
            if (done) {
                ItemType kind = ITEM_NONE;
                RectF after;
                if (W->IsSelected()) {
                    after = GetTouchedRect(W);
                    AddToDirtyRegion(after);
                    kind = ITEM_LANDMASS;
                } else if (W->IsChildSelected()) {
                    kind = W->GetSelectedChildType();
                    after = row == 3 || row == 4 ? reported : first->GetBounds(false);
                    AddToDirtyRegion(after);
                }
                if (m_pDoc != nullptr)
                    m_pDoc->DocVarsUpdate(kind, undo, GetDirtyBounds(), GetVectorSelectedIDs());
                // The nodes' marks keep their size in window pixels, so zoomed out they reach
                // past the item by many map pixels: the window is painted again round the item
                // as it was and as it is, the undo step keeping the rectangles above.
                AddToDirtyRegion(GrowByUpdateMargin(before));
                if (after.Width > 0 && after.Height > 0)
                    AddToDirtyRegion(GrowByUpdateMargin(after));
            }
        }
    }
    update(SCREEN_UPDATE_DIRTY);
}
