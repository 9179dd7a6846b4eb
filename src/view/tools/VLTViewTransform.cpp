// The transform tool: the press on the selection's box or handles, the hover cursor, the drag
// steps that move, rotate and scale the selection, rotation by a step and the rotate gesture.
#include <cmath>
#include <wx/event.h>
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
// Given to TriggerScreenUpdate when there is no particular point to pass.
const PointF kNoPoint(-1.0f, -1.0f);
// Degrees in one radian, 180 / pi. atan2 gives radians, while the selection angle and RotateAt
// work in degrees.
constexpr double kDegrees = 57.29577951308232;

// Works on a copy, so the caller's rectangle stays as it is. Both sides move: a width of 10 grown
// by 3 becomes 16.
RectF Grown(RectF r, float by)
{
    r.Inflate(by, by);
    return r;
}

// The union, an empty side taking the other.
RectF Joined(const RectF& a, const RectF& b)
{
    // This lets a sum of rectangles start from an empty one. A plain union would pull the result
    // to the origin, where a default rectangle lies.
    if (a.Width <= 0 || a.Height <= 0)
        return b;
    if (b.Width <= 0 || b.Height <= 0)
        return a;
    RectF c;
    RectF::Union(c, a, b);
    return c;
}

// The box bounds grown by the shoreline reach, else by 1 on the left and top and 2 in size.
RectF BoxWithReach(RectF r, double reach)
{
    // With no reach, a box at (10, 10) sized 20 by 20 becomes one at (9, 9) sized 22 by 22.
    if (reach > 0.0) {
        r.Inflate(float(reach), float(reach));
    } else {
        r.X -= 1;
        r.Y -= 1;
        r.Width += 2;
        r.Height += 2;
    }
    return r;
}

// The hover state of the rotate handle at the last mouse move, shared by the views of the program.
// ProcessTransformEditMouseOver redraws only when it changes.
bool g_prevRotateHandle = false;
// The gesture's angle at its last event, in radians. It has a meaning only between the start and
// the end of a gesture.
double g_prevRotation = 0.0;
// The view the current rotate gesture began in (none between gestures).
const CVLTView* g_rotateGestureView = nullptr;
} // namespace

// A multi-selection that holds a door, window or wall tower may not be transformed as one box;
// these items stand on a wall or city wall and depend on it for their place.
bool CVLTView::IsMultiselectionTransformAllowed()
{
    // The flags are indexed by item type, so a reported type must be below 64. One array is passed
    // for all landmasses, which relies on each call adding flags without clearing earlier ones.
    bool types[64] = {};
    if (Landmasses() != nullptr)
        for (CLandmassItem* landmass : *Landmasses())
            if (landmass->IsChildSelected())
                landmass->GetMultiSelectionTypes(types);
    return !types[ITEM_DOOR_WINDOW] && !types[ITEM_WALL_TOWER];
}

// ---------------------------------------------------------------- press and hover

void CVLTView::ProcessTransformEditLDown(PointF point)
{
    // With the mouse captured, the drag goes on when the pointer leaves the window. The test
    // avoids a second capture, which would need a second release.
    if (m_pMapWindow != nullptr && !m_pMapWindow->HasCapture())
        m_pMapWindow->CaptureMouse();
    CAppData* data = GetAppData();
    const double csf = data->m_dScaleFactor;
    // the items hit-test with the view's zoom and keys
    if (Landmasses() != nullptr)
        for (CLandmassItem* landmass : *Landmasses())
            landmass->SetAppData(*data);
    // A press with Ctrl or Alt on an existing selection leaves handle, grab and action as they
    // were. With nothing selected the keys make no difference here.
    if (!((data->m_bCtrlDown || data->m_bAltDown) && IsItemSelected())) {
        if (IsMultiSelection()) {
            // The hit tests below need a valid box, so it is rebuilt first if necessary.
            if (!m_selectionBox.IsValid())
                ResetSelectionBox();
            m_nScaleHandle = m_selectionBox.GetScaleType(point, m_dSelectionAngle, GetZoom(), csf);
            // a corner or edge while the box shows no scale handles counts as no handle, as the
            // hover shows it: the press moves or rotates, never by an earlier press's grab
            if (!m_selectionBox.GetShowScaleHandles())
                m_nScaleHandle = SCALE_NONE;
            bool deselected = false;
            if (m_nScaleHandle == SCALE_NONE) {
                // The rotate handle is tried only after the scale handles, so where both could be
                // hit the scale handle wins.
                m_bRotateGrabbed =
                    m_selectionBox.IsInRotateHandle(GetSelectionCentroid(), m_dSelectionAngle, GetZoom(), point, csf);
                // A press that misses both the rotate handle and the box drops the selection.
                if (!m_bRotateGrabbed && !m_selectionBox.Contains(point, m_dSelectionAngle)) {
                    DeselectAllItems(true, false, nullptr);
                    deselected = true;
                }
                // The action is 2 for a turn and 1 for a move; a scale handle sets 4 in the other
                // branch.
                m_nTransformAction = m_bRotateGrabbed ? 2 : 1;
            } else {
                m_nTransformAction = 4;
            }
            PostSelectionChangeEvent(!deselected);
            TriggerScreenUpdate(SCREEN_UPDATE_DIRTY, nullptr, kNoPoint);
        } else if (CItem* item = GetFirstSelectedItem(); item == nullptr) {
            // With nothing selected the press acts as a selecting click, and no scale handle can
            // be grabbed by it.
            ProcessSelectEditLDown(point);
            m_nScaleHandle = SCALE_NONE;
        } else {
            // The selected item gets the press first. Only if it declines is the press used to
            // select something.
            if (!item->ProcessTransformEditLDown(point))
                ProcessSelectEditLDown(point);
            // A grabbed point takes precedence over the scale handles: a handle is looked up only
            // when a coordinate of the selected point is -1, meaning none is selected.
            const PointF selected = item->GetSelectedPoint();
            m_nScaleHandle = (selected.X == -1.0f || selected.Y == -1.0f) ? item->GetScaleType(point) : SCALE_NONE;
        }
    }
    // The press can change what lies under the pointer without any mouse move, so the hover test
    // is run here and its cursor applied at once.
    ProcessTransformEditMouseOver(point);
    if (m_pMapWindow != nullptr)
        m_cursors.SetCursor(data->m_nCursorType, m_pMapWindow);
}

// Works out the cursor type and the state of the rotate handle but does not set the cursor itself;
// ProcessTransformEditLDown does that after calling it.
void CVLTView::ProcessTransformEditMouseOver(PointF point)
{
    CAppData* data = GetAppData();
    bool hot = false;
    // Cleared on each call and set only for a multi-selection. For a single item the hot state
    // comes back through the local flag.
    m_bRotateHandleHot = false;
    data->m_nCursorType = CursorType(0);
    if (Landmasses() == nullptr)
        return;
    if (!IsMultiSelection()) {
        auto& list = *Landmasses();
        // Counting down this way is needed with an unsigned index: a list of 3 is visited as 2, 1,
        // 0, and an empty list not at all. The first landmass found to hold the selection decides
        // the cursor.
        for (size_t i = list.size(); i-- > 0;)
            if (list[i]->IsSelected() || list[i]->IsChildSelected()) {
                list[i]->SetAppData(*data);
                data->m_nCursorType = CursorType(list[i]->ProcessTransformEditMouseOver(point, &hot));
                break;
            }
    } else {
        // Hidden scale handles are not hit, the same rule as for the press.
        const ScaleType handle = m_selectionBox.GetShowScaleHandles()
                                     ? m_selectionBox.GetScaleType(point, m_dSelectionAngle, GetZoom(), data->m_dScaleFactor)
                                     : SCALE_NONE;
        if (handle != SCALE_NONE) {
            // The angle is passed so that the resize arrows can follow a turned box.
            data->m_nCursorType = CBoundingMagic::GetCursorTypeFromScale(handle, m_dSelectionAngle);
        } else if (m_selectionBox.IsInRotateHandle(GetSelectionCentroid(), m_dSelectionAngle, GetZoom(), point,
                                                   data->m_dScaleFactor)) {
            hot = true;
            m_bRotateHandleHot = true;
        } else {
            data->m_nCursorType = CursorType(m_selectionBox.Contains(point, m_dSelectionAngle) ? 1 : 0);
        }
    }
    // A redraw is asked for only when the pointer enters or leaves the handle, not on each mouse
    // move.
    if (hot != g_prevRotateHandle) {
        TriggerScreenUpdate(SCREEN_UPDATE_VIEW, nullptr, kNoPoint);
        g_prevRotateHandle = hot;
    }
}

// ---------------------------------------------------------------- drag

void CVLTView::ProcessTransformEditDrag(PointF p, bool continuing)
{
    if (Landmasses() == nullptr || Landmasses()->empty())
        return;
    CAppData* data = GetAppData();
    auto& list = *Landmasses();
    // A step runs from this stored point to p. The point moves on only when the step changed
    // something, so a step without effect is added to the next one.
    const PointF r = data->m_ptDown;
    const float pad = GetDirtyPad();
    const double reach = GetShownShorelineReach();
    // The outline preview needs both the setting and a drag in progress.
    const bool outline = GetViewHost().appSettings.previewMode == 1 && data->m_bDragging;
    const CScaleToolSettings& settings = data->m_scaleToolSettings;
    bool changed = false, wholeMoved = false;

    if (!IsMultiSelection()) {
        const bool keep = data->m_bShiftDown || settings.LockProportions;
        for (size_t i = list.size(); i-- > 0;) {
            CLandmassItem* landmass = list[i];
            landmass->SetAppData(*data);
            if (landmass->IsSelected() && !landmass->GetLockStatus()) {
                // The area is marked once before the change and once after it, so the old place is
                // cleared and the new one drawn.
                const RectF before = Grown(GetTouchedRect(landmass), pad);
                AddToDirtyRegion(before);
                // The first step of a drag starts the edit bounds afresh. Later steps join their
                // areas to them, so in the end they cover the ground of the whole drag.
                if (!continuing) {
                    m_rcEditBounds = before;
                    wholeMoved = true;
                } else {
                    m_rcEditBounds = Joined(m_rcEditBounds, before);
                }
                const RectF done =
                    landmass->ProcessTransformTool(r, p, keep, outline, continuing, settings.ApplyToChildren, nullptr);
                // An empty rectangle from the landmass means that nothing was changed.
                changed = done.Width != 0 && done.Height != 0;
                AddToDirtyRegion(Grown(GetTouchedRect(landmass), pad));
                break;
            }
            if (!landmass->IsChildSelected())
                continue;
            RectF done =
                landmass->ProcessTransformTool(r, p, keep, outline, continuing, settings.ApplyToChildren, nullptr);
            if (done.Width > 0 && done.Height > 0) {
                if (landmass->GetSelectedChildType() != ITEM_DOOR_WINDOW)
                    done = Grown(done, pad);
                m_rcEditBounds = continuing ? Joined(m_rcEditBounds, done) : done;
                AddToDirtyRegion(m_rcEditBounds);
                changed = true;
            }
        }
    } else if (IsMultiselectionTransformAllowed() && !IsGroupLocked()) {
        // The handle found by the press picks the operation: 0 to 7 scales while the handles are
        // shown. Otherwise the rotate grab decides between turning and moving.
        if (m_nScaleHandle >= 0 && m_nScaleHandle <= 7 && m_selectionBox.GetShowScaleHandles()) {
            // scale: un-rotate about the centroid, scale about the origin, rotate back, and
            // bring the anchor corner back where it was
            bool keepShape = false;
            bool types[64] = {};
            for (CLandmassItem* landmass : list)
                if (landmass->IsChildSelected())
                    landmass->GetMultiSelectionTypes(types);
            // Labels that are not path labels hold the whole selection to its proportions, and
            // single or combined features tested next do the same. The result also sets keep
            // below.
            if (types[ITEM_LABEL])
                for (CLandmassItem* landmass : list)
                    if (landmass->IsChildSelected() && !landmass->IsMultiSelectionLabelType(LABEL_TYPE_PATH))
                        keepShape = true;
            if (!keepShape && types[ITEM_FEATURE]) {
                bool features[4] = {};
                for (CLandmassItem* landmass : list)
                    if (landmass->IsChildSelected())
                        landmass->GetMultiSelectionFeatureTypes(features);
                keepShape = features[FEATURE_TYPE_SINGLE] || features[FEATURE_TYPE_COMBINED];
            }
            RectF box = m_selectionBox.GetBounds(0.0);
            if (reach > 0.0)
                box.Inflate(float(reach), float(reach));
            if (!continuing)
                m_rcEditBounds = box;
            AddToDirtyRegion(Grown(box, pad));

            const PointF c = GetSelectionCentroid();
            // The corners as they were before this step; the anchor corner is compared with them
            // at the end.
            std::vector<PointF> K0;
            m_selectionBox.GetCorners(&K0, 0.0);
            Matrix U;
            // Scaling along x and y would skew a turned selection, so it is first turned upright.
            U.RotateAt(float(-m_dSelectionAngle), c);
            TransformSelection(&U, false, keepShape);
            const RectF unrotated = m_selectionBox.GetBounds(0.0);
            const double w = unrotated.Width, h = unrotated.Height;
            PointF R = r, P = p;
            // Both mouse points go through the same turn, so their distance can be measured along
            // the sides of the upright box.
            U.TransformPoints(&R);
            U.TransformPoints(&P);
            const bool keep = data->m_bShiftDown || keepShape || settings.LockProportions;
            // a box flat on an axis scales by nothing on that axis
            auto ratio = [](double d, double size) { return size > 0.0 ? d / size : 0.0; };
            // Each ratio is the outward movement of one side as a part of the box size. Dragging
            // the right side of a box 200 wide by 50 gives right = 0.25 and a scale of 1.25;
            // dragging it inward gives a negative value.
            const double left = ratio(R.X - P.X, w), right = ratio(P.X - R.X, w);
            const double up = ratio(R.Y - P.Y, h), down = ratio(P.Y - R.Y, h);
            // Compares sizes but returns the value with its sign, so larger(0.1, -0.3) is -0.3 and
            // the selection shrinks.
            auto larger = [](double a, double b) { return std::fabs(b) > std::fabs(a) ? b : a; };
            double sx = 0.0, sy = 0.0;
            // The anchor is a corner that must stay in place, opposite the dragged handle. Corners
            // run 0 top left, 1 top right, 2 bottom right, 3 bottom left; handle 7 moves right and
            // down, so it holds corner 0.
            int anchor = 0;
            switch (m_nScaleHandle) {
            case 0: sx = left, sy = up, anchor = 2; break;
            // An edge handle changes one axis only. With kept proportions it scales both, by the
            // larger of its own ratio and that of a neighbouring side.
            case 1: sy = up, anchor = 3; if (keep) sx = sy = larger(right, up); break;
            case 2: sx = right, sy = up, anchor = 3; break;
            case 3: sx = left, anchor = 1; if (keep) sx = sy = larger(left, down); break;
            case 4: sx = right, anchor = 0; if (keep) sx = sy = larger(right, down); break;
            case 5: sx = left, sy = down, anchor = 1; break;
            case 6: sy = down, anchor = 0; if (keep) sx = sy = larger(right, down); break;
            case 7: sx = right, sy = down, anchor = 0; break;
            default: break;
            }
            // The edge handles were settled in the switch; this does the same for the corners.
            // Ratios of 0.1 and 0.25 both become 0.25.
            if (keep && m_nScaleHandle != 1 && m_nScaleHandle != 3 && m_nScaleHandle != 4 && m_nScaleHandle != 6)
                sx = sy = larger(sx, sy);
            Matrix S;
            // The ratios are changes, so 1 is added and a ratio of 0 keeps the size. Scaling about
            // the origin also shifts the selection, which the last translation makes good.
            S.Scale(float(1.0 + sx), float(1.0 + sy));
            TransformSelection(&S, false, keepShape);
            Matrix B;
            // The centroid is asked for again because the scaling has moved it.
            B.RotateAt(float(m_dSelectionAngle), GetSelectionCentroid());
            TransformSelection(&B, false, keepShape);
            std::vector<PointF> K1;
            m_selectionBox.GetCorners(&K1, 0.0);
            Matrix T;
            // Moves the anchor corner back to where it was. If it stood at (100, 50) and is now at
            // (125, 62.5), the shift is (-25, -12.5).
            T.Translate(K0[size_t(anchor)].X - K1[size_t(anchor)].X, K0[size_t(anchor)].Y - K1[size_t(anchor)].Y);
            TransformSelection(&T, true, keepShape);
            RectF after = Grown(m_selectionBox.GetBounds(0.0), pad);
            if (reach > 0.0)
                after.Inflate(float(reach), float(reach));
            AddToDirtyRegion(after);
            changed = true;
        } else if (!m_bRotateGrabbed) {
            AddToDirtyRegion(Grown(m_selectionBox.GetBounds(0.0), pad));
            RectF moved;
            for (size_t i = list.size(); i-- > 0;) {
                CLandmassItem* landmass = list[i];
                landmass->SetAppData(*data);
                // A locked landmass does not move as a whole, though a child selected in it can
                // still be dragged.
                const bool whole = landmass->IsSelected() && !landmass->GetLockStatus();
                if (!whole && !landmass->IsChildSelected())
                    continue;
                if (whole) {
                    // Taken before Drag and joined with the area it returns, so the place being
                    // left is covered as well.
                    moved = Joined(moved, GetTouchedRect(landmass));
                    if (!continuing)
                        wholeMoved = true;
                }
                moved = Joined(moved, landmass->Drag(r, p));
            }
            // If nothing moved, the box stays too; otherwise it would drift away from the items.
            if (moved.Width > 0 && moved.Height > 0) {
                Matrix T;
                T.Translate(p.X - r.X, p.Y - r.Y);
                m_selectionBox.Transform(&T);
                const RectF box = m_selectionBox.GetBounds(0.0);
                if (!continuing)
                    m_rcEditBounds = moved;
                else
                    m_rcEditBounds = Joined(m_rcEditBounds, box);
                AddToDirtyRegion(Grown(box, pad));
                changed = true;
            }
        } else {
            if (m_pMapWindow != nullptr)
                m_cursors.SetCursor(data->m_nCursorType, m_pMapWindow);
            if (!continuing)
                m_rcEditBounds = GetSelectionRectWithShoreline();
            const PointF c = GetSelectionCentroid();
            const RectF box = BoxWithReach(m_selectionBox.GetBounds(0.0), reach);
            // The turn is the difference between the directions from the centroid to p and to r,
            // in degrees. From a point right of the centroid to one straight below it, the turn is
            // 90.
            double d = std::atan2(p.Y - c.Y, p.X - c.X) * kDegrees - std::atan2(r.Y - c.Y, r.X - c.X) * kDegrees;
            bool turn = true;
            // With Shift the turn goes in steps of 15 degrees: 37 becomes 30. Up to and including
            // 15 nothing turns and the stored point stays, so the angle can build up over several
            // calls.
            if (data->m_bShiftDown) {
                if (std::fabs(d) <= 15.0)
                    turn = false;
                else
                    d = 15.0 * std::trunc(d / 15.0);
            }
            if (turn) {
                m_dSelectionAngle += d;
                AddToDirtyRegion(Grown(box, pad));
                for (size_t i = list.size(); i-- > 0;) {
                    CLandmassItem* landmass = list[i];
                    // A locked landmass takes no part unless one of its children is selected.
                    const bool selected =
                        landmass->IsSelected() && !(landmass->GetLockStatus() && !landmass->IsChildSelected());
                    if (!selected && !landmass->IsChildSelected())
                        continue;
                    landmass->SetAppData(*data);
                    // The centroid was read before the loop, so all items turn about the same
                    // point even though each turn moves part of the selection.
                    AddToDirtyRegion(landmass->Rotate(d, c, outline, true));
                }
                Matrix M;
                M.RotateAt(float(d), c);
                m_selectionBox.Transform(&M);
                AddToDirtyRegion(Grown(BoxWithReach(m_selectionBox.GetBounds(0.0), 0.0), pad));
                changed = true;
            }
        }
    }

    // 6. the change-parent hint
    if (CLandmassItem* holder = [&]() -> CLandmassItem* {
            // The first landmass with a selected child is taken. Without one the whole hint step
            // is skipped.
            for (CLandmassItem* landmass : list)
                if (landmass->IsChildSelected())
                    return landmass;
            return nullptr;
        }()) {
        // (the selection walked once: a next-child step searches the selection for the current one)
        std::vector<CItem*> walk;
        holder->GetSelectedChildrenWalk(walk);
        for (CItem* item : walk) {
            // Only labels and features give a hint here.
            if (item->GetItemType() != ITEM_LABEL && item->GetItemType() != ITEM_FEATURE)
                continue;
            CItem* parent = GetItemParent(item);
            if (parent == nullptr)
                continue;
            // An item whose bounds reach beyond its parent gets this hint, and the walk ends
            // without looking for other parents.
            if (!parent->Contains(item->GetRotatedBounds())) {
                m_actionHint.SetHighlightPoint(p, ActionHintType(24), wxString());
                break;
            }
            const PointF q = item->FindCentroid(nullptr);
            std::vector<CParentItem*> candidates;
            // For an item directly on the base landmass the other landmasses are possible parents
            // too. The loop starts at 1, so the first entry is left out.
            if (parent->IsBaseLandmass())
                for (size_t i = 1; i < list.size(); ++i)
                    candidates.push_back(list[i]);
            if (auto* asParent = dynamic_cast<CParentItem*>(parent))
                asParent->GetAllParentsVector(&candidates);
            // A candidate must accept this item type, be visible and contain the item's centroid;
            // overlap alone is not enough.
            for (CParentItem* candidate : candidates)
                if (candidate->IsItemTypeChild(item->GetItemType()) && candidate->GetVisibility() &&
                    candidate->ContainsPoint(q, *data))
                    m_actionHint.SetHighlightPoint(p, ActionHintType(25),
                                                   candidate->GetProperties() != nullptr
                                                       ? candidate->GetProperties()->m_name.GetName()
                                                       : wxString());
        }
    }

    // 7. finish
    if (changed) {
        // The flag is set only by the first step that moves a whole landmass. With a shoreline
        // shown, that step redraws the entire visible part: window sizes divided by the zoom, so
        // 800 pixels at zoom 2 are 400 map units.
        if (wholeMoved && reach > 0.0 && m_pMapWindow != nullptr) {
            const wxPoint scroll = GetScrollPosition();
            const wxSize client = m_pMapWindow->GetClientSize();
            const float z = float(GetZoom());
            AddToDirtyRegion(RectF(scroll.x / z, scroll.y / z, client.x / z, client.y / z));
        }
        // The next step is measured from here. It must stay behind the test for a change, or
        // movement without effect would be lost.
        data->m_ptDown = p;
        TriggerScreenUpdate(SCREEN_UPDATE_DIRTY, nullptr, kNoPoint);
    }
}

// ---------------------------------------------------------------- rotation by a step

void CVLTView::UpdateSelectionRotate(double a)
{
    if (Landmasses() == nullptr)
        return;
    CAppData* data = GetAppData();
    auto& list = *Landmasses();
    const float pad = GetDirtyPad();
    const double reach = GetShownShorelineReach();
    // Read once before anything turns, so items and box share one pivot.
    const PointF c = GetSelectionCentroid();
    // The selection box is turned and marked only for a multi-selection under the transform tool;
    // otherwise the areas of the items themselves are marked.
    const bool boxMode = IsMultiSelection() && data->m_nToolSubType == TOOL_TRANSFORM;
    if (boxMode)
        AddToDirtyRegion(Grown(BoxWithReach(m_selectionBox.GetBounds(0.0), reach), pad));
    m_dSelectionAngle += a;
    bool shoreline = false;
    // The bounds are read at the time of the call, so calling this before and after the turn gives
    // the old and the new place.
    auto landmassRect = [&](CLandmassItem* landmass) {
        if (data->m_nToolSubType == TOOL_TRANSFORM)
            return Grown(BoxWithReach(landmass->GetRotatedBounds(), reach), pad);
        return Grown(GetTouchedRect(landmass), pad);
    };
    for (size_t i = list.size(); i-- > 0;) {
        CLandmassItem* landmass = list[i];
        landmass->SetAppData(*data);
        if (landmass->IsSelected()) {
            if (!boxMode)
                AddToDirtyRegion(landmassRect(landmass));
            landmass->Rotate(a, c, false, boxMode);
            if (!boxMode)
                AddToDirtyRegion(landmassRect(landmass));
            // Only a landmass turned as a whole asks for a new shoreline; turning its children
            // does not.
            shoreline = true;
        } else if (landmass->IsChildSelected()) {
            AddToDirtyRegion(Grown(landmass->Rotate(a, c, false, boxMode), pad));
        }
    }
    if (boxMode) {
        Matrix M;
        M.RotateAt(float(a), c);
        m_selectionBox.Transform(&M);
        AddToDirtyRegion(Grown(BoxWithReach(m_selectionBox.GetBounds(0.0), reach), pad));
    }
    int kind = ITEM_NONE;
    bool first = true;
    for (size_t i = list.size(); i-- > 0;) {
        CLandmassItem* landmass = list[i];
        // A value of -1 means the landmass adds nothing. The base landmass never counts as
        // selected itself, only through its children.
        int contribution = -1;
        if (landmass->IsSelected() && !landmass->IsBaseLandmass())
            contribution = ITEM_LANDMASS;
        else if (landmass->IsChildSelected())
            contribution = landmass->GetSelectedChildType();
        if (contribution < 0)
            continue;
        // Selected children of one type in two landmasses keep that type, while a selected
        // landmass together with a label in another gives the mixed value and ends the search.
        if (!first && contribution != kind) {
            kind = 38;  // mixed kinds
            break;
        }
        kind = contribution;
        first = false;
    }
    // Read after all areas are marked, so the undo record covers the places before and after the
    // turn.
    const RectF rect = GetDirtyBounds();
    const std::vector<int> ids = GetVectorSelectedIDs();
    // a clockwise step is undone as a clockwise rotation
    const UndoRedoAction action = a > 0.0 ? UNDO_ACTION_ROTATE_CW : UNDO_ACTION_ROTATE_CCW;
    if (m_pDoc != nullptr) {
        // A multi-selection is recorded under one common target, so the kind found above is used
        // only for a single selection.
        if (IsMultiSelection())
            m_pDoc->DocVarsUpdate(UNDO_TARGET_SELECTION_16, action, rect, ids);
        else
            m_pDoc->DocVarsUpdate(ItemType(kind), action, rect, ids);
    }
    // Comes after the landmasses have turned, so the shoreline follows their new position.
    if (shoreline)
        ReCalculateShoreline(rect);
    TriggerScreenUpdate(SCREEN_UPDATE_DIRTY, nullptr, kNoPoint);
}

void CVLTView::OnGestureRotate(wxRotateGestureEvent& event)
{
    // As the zoom gesture: the toolkit reports an end (angle 0) on plain mouse input too. Only a
    // gesture that began in this view turns the selection, and only by an angle it made.
    const double g = event.GetRotationAngle();
    // The starting angle becomes the base for the differences, and this view takes the gesture.
    if (event.IsGestureStart()) {
        g_prevRotation = g;
        g_rotateGestureView = this;
    }
    if (g_rotateGestureView != this)
        return;
    // The view is released, but the method goes on, so the last bit of the turn is still applied.
    if (event.IsGestureEnd())
        g_rotateGestureView = nullptr;
    // The event gives the total angle since the gesture began, in radians, so only the part since
    // the last event is used. Going from 0.50 to 0.55 turns the selection by about 2.86 degrees.
    const double d = (g - g_prevRotation) * 180.0 / M_PI;
    g_prevRotation = g;
    // A value that is not finite would spoil the summed selection angle for good, and a zero turn
    // would add an undo step without effect.
    if (d == 0.0 || !std::isfinite(d))
        return;
    UpdateSelectionRotate(d);
    // The view context's record keeps the last step's angle; the main frame's transform tool
    // record (what the tool bar is filled from) is not changed by the gesture.
    GetAppData()->m_scaleToolSettings.RotationAngle = d;
    PostSelectionChangeEvent(false);
}
