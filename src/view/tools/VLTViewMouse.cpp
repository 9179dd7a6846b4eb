// The map view's mouse dispatch: presses, releases, the deferred right-button finish, the
// context menus, moves with their drag and hover branches, and the pan step.
#include <cmath>
#include <memory>
#include <wx/menu.h>
#include <wx/utils.h>
#include "app/VizOdirazaDoc.h"
#include "archive/files/KindRecord.h"
#include "controls/PendingEvents.h"
#include "frame/MainFrameWx.h"
#include "items/annotation/FeatureItem.h"
#include "items/annotation/LabelItem.h"
#include "items/annotation/WindroseItem.h"
#include "items/landmass/LandmassItem.h"
#include "view/MapWindow.h"
#include "view/VLTView.h"
#include "view/ViewEvents.h"
#include "view/ViewHost.h"
#include "view/overlays/BordersOverlay.h"
#include "view/overlays/GridOverlay.h"
#include "view/overlays/RulerOverlay.h"

using namespace Gdiplus;

// The window position of the latest motion, in window pixels, not map units. OnMouseMove seeds it
// from the first event it sees and rewrites it at its end. It is static, so every view shares one
// value.
wxPoint CVLTView::lastPointMM(0, 0);
bool CVLTView::lastPointMMSet = false;

namespace {

// Exact float comparison on purpose of use: OnMouseMove compares the current map point with
// m_ptMouse, so a repeated event at an unchanged point counts as no movement, while the smallest
// change counts as a drag step.
bool SamePoint(PointF a, PointF b)
{
    return a.X == b.X && a.Y == b.Y;
}

// The window point of the last press or motion the view handled: a release elsewhere ends a drag
// whose last motions the toolkit folded into the release.
wxPoint g_lastButtonOrMotion(0, 0);

// The point a new segment of the temporary item starts from: its drawn path's last point with
// two or more points, its start point with one, else (-1, -1).
PointF LastPointOf(CItem* item)
{
    // A missing item gives the same (-1, -1) as an item without points, so callers can pass the
    // result on without a null test of their own.
    return item != nullptr ? item->GetLastPoint() : PointF(-1.0f, -1.0f);
}

// The tools that draw a path (the path-family drag step).
bool IsPathDragTool(int tool)
{
    // The numbers are ToolSubType values, so renumbering that enum means changing these ranges
    // too. OnMouseMove tests labels, features and stairs before it asks here; the list decides
    // only for the creation tools left after those.
    return (tool >= 8 && tool <= 15) || (tool >= 19 && tool <= 23) || tool == 25 || (tool >= 27 && tool <= 38) ||
           tool == 40;
}

} // namespace

// ---------------------------------------------------------------- shared steps

wxPoint CVLTView::GetPointerPosition() const
{
    // wxGetMouseState reports screen coordinates, so the result is converted to the map window's
    // client area. Without a map window there is nothing to convert against and the answer is (0,
    // 0).
    if (m_pMapWindow == nullptr)
        return wxPoint(0, 0);
    return m_pMapWindow->ScreenToClient(wxGetMouseState().GetPosition());
}

// Builds a motion event at the pointer's current place and hands it straight to OnMouseMove,
// without the event queue, so its effects are complete on return. With buttons false the event
// reports no button down: OnMouseMove then clears m_bLeftDown and m_bDragging and takes its hover
// branch. A caller in the middle of a drag must therefore pass true.
void CVLTView::ReplayMouseMove(bool buttons, bool modifiers)
{
    if (m_pMapWindow == nullptr)
        return;
    const wxMouseState state = wxGetMouseState();
    wxMouseEvent move(wxEVT_MOTION);
    move.SetEventObject(m_pMapWindow);
    move.SetPosition(m_pMapWindow->ScreenToClient(state.GetPosition()));
    if (buttons) {
        move.SetLeftDown(state.LeftIsDown());
        move.SetMiddleDown(state.MiddleIsDown());
        move.SetRightDown(state.RightIsDown());
    }
    if (modifiers) {
        move.SetShiftDown(state.ShiftDown());
        move.SetControlDown(state.ControlDown());
        move.SetAltDown(state.AltDown());
    }
    OnMouseMove(move);
}

// Tries the grid first, then the guidelines, and otherwise returns the point unchanged. For
// example, pressing with the road tool over a visible grid gives CalculateSnapCoordinates when
// m_nGridSnap is 0 and CalculateSnapCenter when it is 1. With 2 the grid is left out, and the
// point goes to the guidelines if the document has some.
PointF CVLTView::SnapButtonPoint(PointF p, bool rightRelease)
{
    const CAppData* data = GetAppData();
    const CViewHost& host = GetViewHost();
    const int tool = data->m_nToolSubType;
    const bool creation = data->m_nToolType == TOOL_TYPE_CREATE;
    // Only grid 0 matters here: it has to be visible, and the snap calls below pass index 0 as
    // well. A value of 2 in m_nGridSnap switches grid snapping off.
    const bool gridPossible = m_nGridSnap != 2 && m_gridOverlay->GetNumberofGrids() > 0 && m_gridOverlay->GetVisible(0);
    const int placement = int(host.tools.feature.ToolMode);
    // Creation tools that follow m_nGridSnap's choice between coordinates and centre. Labels join
    // only with LabelKind 1 and features only with ToolMode 5; links, wall towers and doors or
    // windows stay out.
    const bool gridTool = creation && tool != TOOL_LINK && tool != TOOL_WALL_TOWER && tool != TOOL_DOOR_WINDOW &&
                          (tool != TOOL_LABEL || host.tools.label.LabelKind == 1) &&
                          (tool != TOOL_FEATURE || placement == 5);
    const bool guidelines = m_pDoc != nullptr && !m_pDoc->m_guidelines.empty();
    if (gridPossible && gridTool) {
        if (m_nGridSnap == 0)
            return m_gridOverlay->CalculateSnapCoordinates(p, GetMapSize(), data->m_bCtrlDown, 0);
        return m_gridOverlay->CalculateSnapCenter(p, GetMapSize(), data->m_bCtrlDown, 0);
    }
    // Links and features in the other modes take the cell centre whatever m_nGridSnap says, as
    // long as it is not 2. On a right release they skip the grid and can only meet a guideline.
    if (!rightRelease && creation && ((tool == TOOL_FEATURE && placement != 5) || tool == TOOL_LINK)) {
        if (gridPossible)
            return m_gridOverlay->CalculateSnapCenter(p, GetMapSize(), data->m_bCtrlDown, 0);
        return guidelines ? CalculateGuidelineSnap(p) : p;
    }
    return guidelines ? CalculateGuidelineSnap(p) : p;
}

// Takes an offset in pixels and scrolls by whole scroll units, then brings what depends on the
// scroll position up to date: a label's caret, and either the preview under the pointer or the
// whole view.
void CVLTView::ScrollMapBy(wxSize offset)
{
    if (m_pMapWindow == nullptr)
        return;
    int ux = 1, uy = 1;
    m_pMapWindow->GetScrollPixelsPerUnit(&ux, &uy);
    const wxPoint at = GetScrollPosition();
    // Integer division drops what is left below one unit: with 10 pixels per unit, an offset of 25
    // scrolls 2 units and an offset of 7 scrolls none. A unit size of 0 means the axis does not
    // scroll, and the test also keeps the division from failing. An axis with no step is passed to
    // DoScroll as -1, which leaves its position alone.
    const int dx = ux != 0 ? offset.GetWidth() / ux : 0, dy = uy != 0 ? offset.GetHeight() / uy : 0;
    if (dx != 0 || dy != 0)
        m_pMapWindow->DoScroll(dx != 0 ? at.x + dx : -1, dy != 0 ? at.y + dy : -1);
    // the caret of a label being placed follows the scroll
    if (m_labelToolItem != nullptr && m_labelToolItem->IsValid())
        ShowLabelCaret(true);
    const CAppData* data = GetAppData();
    // After a scroll a pointer at rest lies over another map point, so the replayed motion moves
    // the preview of the item being drawn. During a space or middle-button pan this has to be left
    // out: a motion without buttons would clear m_bLeftDown and stop the pan after its first step.
    if (IsAddingItems() && !data->m_bSpaceDown && !data->m_bMiddlePan) {
        ReplayMouseMove(false, false);
        PostToFrame(UWM_MINIMAP_UPDATE);
    } else {
        TriggerScreenUpdate(SCREEN_UPDATE_VIEW, nullptr, PointF(-1.0f, -1.0f));
    }
}

// Scrolls so that the map point grabbed at the press comes back under the pointer. m_ptDown is not
// changed here: once the view has scrolled, the same pointer position maps close to it again, so
// the next motion measures only the distance still to go.
void CVLTView::ProcessPanDrag(PointF point)
{
    CAppData* data = GetAppData();
    data->m_nCursorType = CursorType(13);
    if (m_pMapWindow != nullptr)
        m_cursors.SetCursor(data->m_nCursorType, m_pMapWindow);
    const PointF D = data->m_ptDown;
    const float dx = D.X - point.X, dy = D.Y - point.Y;
    if (dx == 0.0f && dy == 0.0f)
        return;
    const double z = m_zoomToolSettings.ZoomFactor;
    // Both truncations go toward zero, so a step falls short rather than overshooting. With the
    // press at x 100, the pointer at 90.6 and a zoom of 1.5, the difference 9.4 becomes 9, then
    // 13.5 becomes 13 pixels. A movement of less than one map unit scrolls nothing.
    ScrollMapBy(wxSize(int(std::trunc(std::trunc(dx) * z)), int(std::trunc(std::trunc(dy) * z))));
}

// ---------------------------------------------------------------- presses and releases

void CVLTView::OnLButtonDown(wxMouseEvent& event)
{
    CAppData* data = GetAppData();
    CViewHost& host = GetViewHost();
    data->m_bLeftDown = true;
    if (m_pDoc != nullptr)
        m_pDoc->SetCummulativeUpdateItemType(ITEM_NONE);
    // The modifier keys are refreshed before the press is snapped, because SnapButtonPoint passes
    // m_bCtrlDown to the grid and the angle snap below reads m_bShiftDown.
    UpdateCtrlShiftAlt(event);
    if (m_pMapWindow != nullptr)
        data->m_dScaleFactor = m_pMapWindow->GetContentScaleFactor();
    const wxPoint window = event.GetPosition();
    g_lastButtonOrMotion = window;
    PointF P = ViewToMapCoordinates(PointF(float(window.x), float(window.y)));
    // While the press is being handled, m_ptDown holds the unsnapped point. It is overwritten at
    // the end with P, which grid, guideline, map edge or angle may have moved by then.
    data->m_ptDown = P;
    P = SnapButtonPoint(P, false);

    const int tool = data->m_nToolSubType;
    // Holding space or panning with the middle button takes precedence over the chosen tool:
    // neither the creation dispatch nor the edit switch runs, and the press only starts a pan.
    const bool panning = data->m_bSpaceDown || data->m_bMiddlePan;
    // Capturing keeps motions and the release coming when the pointer leaves the window. The
    // HasCapture test prevents a second capture by the same window, which wxWidgets does not
    // accept; OnLButtonUp gives the capture back.
    auto capture = [this]() {
        if (m_pMapWindow != nullptr && !m_pMapWindow->HasCapture())
            m_pMapWindow->CaptureMouse();
    };
    // A creation press runs in a fixed order: edge snap, angle snap, the tool's own handler, then
    // the follow-up named by after. Each snap works on the result of the one before it. When the
    // action hint says the spot is refused, all of this is skipped and only the bookkeeping at the
    // end of the method runs.
    if (data->m_nToolType == TOOL_TYPE_CREATE && !panning) {
        // the creation dispatch
        if (m_actionHint.GetHintType() != ACTION_HINT_REFUSED) {
            CToolSettings* settings = GetToolSettingsOf(ToolSubType(tool));
            CItem* item = GetToolItemOf(ToolSubType(tool));
            // Read before the tool's handler runs, since the handler may add the new point, and
            // the angle has to be measured from the point before it.
            const PointF last = LastPointOf(item);
            // What remains to be done once the handler returns: PenRestore undoes the pen change
            // of the edge snap, and FixedSize chooses the tool afresh after a fixed-size shape was
            // placed.
            enum After { None, PenRestore, FixedSize };
            bool edge = false, angle = false;
            After after = None;
            switch (tool) {
            case TOOL_LANDMASS: case TOOL_REGION: case TOOL_BOUNDARY: case TOOL_LAKE: case TOOL_CAVE: case TOOL_ZONE:
            case TOOL_CONTOUR:
                edge = angle = true;
                after = PenRestore;
                break;
            case TOOL_RIVER: case TOOL_ROAD: case TOOL_SEA_ROUTE: case TOOL_LINE: case TOOL_CORRIDOR: case TOOL_WALL:
            case TOOL_PATH: case TOOL_STREAM: case TOOL_RAILROAD: case TOOL_CITY_WALL: case TOOL_BRIDGE:
                angle = true;
                break;
            case TOOL_ROOM: case TOOL_STRUCTURE: case TOOL_POOL: case TOOL_SHAPE: case TOOL_PLOT: case TOOL_LIGHT:
            case TOOL_LEGEND:
                angle = true;
                after = FixedSize;
                break;
            case TOOL_LABEL: angle = host.tools.label.LabelKind == 1; break;
            case TOOL_FEATURE:
                angle = int(host.tools.feature.ToolMode) == 4 || int(host.tools.feature.ToolMode) == 5;
                break;
            case TOOL_BUILDING:
                // Building types 3 and 6 are left out here, just as OnLButtonUp singles them out:
                // for them a fixed size neither restarts the tool after the press nor suppresses
                // the path tool's release.
                after = host.tools.building.m_BuildingType != 3 && host.tools.building.m_BuildingType != 6 ? FixedSize : None;
                break;
            default: break;
            }
            // edge: the press pushed off the map beside an edge, the stretch drawn straight
            MapEdgePen edgePen;
            if (edge && settings != nullptr && settings->SnapToEdge)
                P = SnapToolToMapEdge(P, item, settings, &edgePen);
            if (angle && settings != nullptr) {
                const bool on = host.appSettings.angleSnap || data->m_bShiftDown;
                // The edge snap can switch the tool's pen for a stretch along the border. The
                // angle rule asks for the pen the tool had before, so a tool whose own pen is
                // neither PEN_BEZIER nor PEN_LINE does not become angle-snapped through that
                // switch.
                const MapPenType rulePen = edgePen.switched ? edgePen.kept : settings->PenType;
                if ((rulePen == PEN_BEZIER || rulePen == PEN_LINE) && on)
                    P = SnapToAngle(P, last);
            } else if (tool == TOOL_STAIRS && host.tools.stairs.StairKind == 0 &&
                       (host.appSettings.angleSnap || data->m_bShiftDown)) {
                // Stairs have their own rule because it depends on StairKind and not on the pen:
                // kind 0 is snapped when angle snap is on or Shift is held.
                P = SnapToAngle(P, last);
            }
            switch (tool) {
            case TOOL_LANDMASS: ProcessLandmassToolLDown(P); break;
            case TOOL_RIVER: ProcessRiverToolLDown(P); break;
            case TOOL_LABEL: ProcessLabelToolLDown(P, data->m_bShiftDown); break;
            case TOOL_LINK: ProcessLinkToolLDown(P); break;
            case TOOL_FEATURE: ProcessFeatureToolLDown(P, m_featureToolItem, &host.tools.feature); break;
            case TOOL_STAIRS: ProcessStairsToolLDown(P); break;
            case TOOL_DOOR_WINDOW: ProcessDoorsToolLDown(P); break;
            case TOOL_WALL_TOWER: ProcessWallTowerToolLDown(P); break;
            case TOOL_WINDROSE: ProcessWindroseToolLDown(P); break;
            // Tools without a handler of their own share the path handler, which works on the
            // temporary item and the settings looked up for the tool. If either is missing, the
            // press adds nothing.
            default:
                if (item != nullptr && settings != nullptr)
                    ProcessPathToolLDown(P, item, settings);
                break;
            }
            // This has to follow the handler, which should still see the switched pen. The
            // settings outlive the press, so without the restore the tool would keep the temporary
            // pen for its next points.
            if (after == PenRestore)
                RestoreMapEdgePen(edgePen);
            if (after == FixedSize && settings != nullptr && settings->PenType == PEN_SHAPE && settings->FixedSize) {
                // Tool and type are copied first because SetTool is about to set the same state
                // again. Choosing the tool anew readies it for the next stamp; then the selection
                // is dropped and the frame is told through the queue.
                const ToolSubType current = data->m_nToolSubType;
                const ToolType type = data->m_nToolType;
                SetTool(current, type, true, false, false);
                DeselectAllItems(false, true, nullptr);
                PostToolReannounce();
            }
        }
    } else if (tool == TOOL_PAN || panning) {
        capture();
        if (tool == TOOL_BOX_SELECT)
            m_dirtyRegion.MakeInfinite();
    } else {
        // Tests the window point, not the snapped map point P: the ruler is looked up in window
        // coordinates, and a snap could carry a press off it. A hidden ruler or a missing map
        // window counts as a miss.
        auto onRuler = [&]() {
            if (!m_rulerOverlay->GetVisible() || m_pMapWindow == nullptr)
                return false;
            const ScreenGeometry g = GetScreenGeometry();
            return m_rulerOverlay->RulerContainsPoint(GetMapSize(), PointF(float(g.xo), float(g.yo)), g.z, g.s,
                                                      PointF(float(window.x), float(window.y)));
        };
        // Guidelines come before the tool's own press. A press on the ruler adds a guideline, a
        // press on an existing one selects it and captures the mouse for the drag; both return
        // true, and the select or transform handling is then skipped.
        auto guidelinePress = [&]() {
            if (onRuler()) {
                const ScreenGeometry g = GetScreenGeometry();
                ProcessGuidelineAdd(window, PointF(float(g.xo), float(g.yo)));
                return true;
            }
            if (ProcessGuidelineSelect(P)) {
                capture();
                return true;
            }
            return false;
        };
        switch (tool) {
        case TOOL_BOX_SELECT:
            capture();
            m_dirtyRegion.MakeInfinite();
            break;
        case TOOL_SELECT:
            if (!guidelinePress())
                ProcessSelectEditLDown(P);
            break;
        case TOOL_TRANSFORM:
            if (!guidelinePress()) {
                // Indexed directly by item type and filled by each landmass with a selected child,
                // so item type values have to stay below 64.
                bool types[64] = {};
                if (Landmasses() != nullptr)
                    for (CLandmassItem* landmass : *Landmasses())
                        if (landmass->IsChildSelected())
                            landmass->GetMultiSelectionTypes(types);
                if (types[ITEM_DOOR_WINDOW] || types[ITEM_WALL_TOWER]) {
                    // The press picks as the select tool's does and grabs no handle: a drag
                    // from it moves what it picked, not by a handle an earlier press grabbed.
                    ProcessSelectEditLDown(P);
                    m_nScaleHandle = SCALE_NONE;
                    m_bRotateGrabbed = false;
                    m_nTransformAction = 1;
                } else
                    ProcessTransformEditLDown(P);
            }
            break;
        case TOOL_POINTS_EDIT: ProcessWireframeEditLDown(P); break;
        // The press only requests a full repaint. The zoom itself happens in OnLButtonUp, when it
        // is known whether the user clicked or dragged a box.
        case TOOL_ZOOM: m_dirtyRegion.MakeInfinite(); break;
        case TOOL_MEASURE: ProcessMeasureToolLDown(P); break;
        case TOOL_PARTITION: ProcessPartitionToolLDown(P); break;
        default: break;
        }
    }
    // From here on the drag is measured from the snapped press. OnMouseMove, ProcessPanDrag and
    // the zoom box read m_ptDown, so this must come after every snap above.
    data->m_ptDown = P;
    m_ptPressed = P;
    DropEndedMeasure();
    // Skipping lets the toolkit go on with its default handling of the press, such as giving the
    // window the focus.
    event.Skip();
}

// Tells the frame which tool and type are current, with the tool in the event's int and the type
// in its extra long. QueueEvent takes ownership of the event and delivers it later, so the frame
// reacts after the present handler has finished. Without a frame nothing is allocated.
void CVLTView::PostToolReannounce()
{
    wxEvtHandler* frame = GetViewHost().frame;
    if (frame == nullptr)
        return;
    const CAppData* data = GetAppData();
    auto* announce = new wxCommandEvent(UWM_TOOL_SELECTION, 0);
    announce->SetInt(int(data->m_nToolSubType));
    announce->SetExtraLong(long(data->m_nToolType));
    frame->QueueEvent(announce);
}

void CVLTView::OnLButtonUp(wxMouseEvent& event)
{
    // Releasing a capture the window does not hold is an error in wxWidgets, and many presses
    // never take one, hence the test.
    if (m_pMapWindow != nullptr && m_pMapWindow->HasCapture())
        m_pMapWindow->ReleaseMouse();
    CAppData* data = GetAppData();
    CViewHost& host = GetViewHost();
    // A quick drag reaches the view as its press and its release with few or none of its motions
    // between (the toolkit folds them into the release). Drags finish with what their last motion
    // did (moves, handles, points, guidelines, bands, panning, Bezier handles, freehand strokes),
    // so the release point is first taken as one more motion of the drag, with its snapping and
    // constraints; a release where the press or the last motion already was changes nothing.
    if (data->m_bLeftDown && event.GetPosition() != g_lastButtonOrMotion) {
        wxMouseEvent move(wxEVT_MOTION);
        move.SetEventObject(event.GetEventObject());
        move.SetPosition(event.GetPosition());
        // The release event already reports the left button as up. Without this line, and with no
        // other button held, OnMouseMove would see a plain hover, clear m_bLeftDown and lose the
        // last step of the drag.
        move.SetLeftDown(true);
        move.SetMiddleDown(event.MiddleIsDown());
        move.SetRightDown(event.RightIsDown());
        move.SetShiftDown(event.ShiftDown());
        move.SetControlDown(event.ControlDown());
        move.SetAltDown(event.AltDown());
        move.SetMetaDown(event.MetaDown());
        // Runs while m_bLeftDown is still set, so the motion takes the drag branch; the flag is
        // cleared only afterwards.
        OnMouseMove(move);
    }
    data->m_bLeftDown = false;
    if (m_pDoc != nullptr)
        m_pDoc->SetCummulativeUpdateItemType(ITEM_NONE);
    UpdateCtrlShiftAlt(event);
    if (m_pMapWindow != nullptr)
        data->m_dScaleFactor = m_pMapWindow->GetContentScaleFactor();
    // Two versions of the release point are kept. The zoom tool and the end of a guideline move
    // use raw, the other handlers below use the snapped P.
    const PointF raw = ViewToMapCoordinates(PointF(float(event.GetX()), float(event.GetY())));
    const PointF P = SnapButtonPoint(raw, false);
    const int tool = data->m_nToolSubType;
    const bool panning = data->m_bSpaceDown || data->m_bMiddlePan;
    if (data->m_nToolType == TOOL_TYPE_EDIT || panning) {
        if (tool == TOOL_PAN || panning) {
            data->m_nCursorType = CursorType(12);
            if (m_pMapWindow != nullptr)
                m_cursors.SetCursor(data->m_nCursorType, m_pMapWindow);
        } else {
            // The change-parent hint belongs to the drag, whatever the drag did: a step that
            // moved nothing (a locked item) set it without painting it, and the release's
            // repaint of the dirty region would draw it with nothing left to take it down.
            // Its area, where a step did paint it, is already in the dirty region.
            if (tool == TOOL_TRANSFORM && (m_actionHint.GetHintType() == ActionHintType(24) ||
                                           m_actionHint.GetHintType() == ActionHintType(25)))
                m_actionHint.ClearHint();
            switch (tool) {
            case TOOL_BOX_SELECT: case TOOL_SELECT: case TOOL_TRANSFORM:
                // An index other than -1 means the press took hold of a guideline. The release
                // then finishes that move instead of the tool's own action, and the index is reset
                // near the end of the method.
                if (m_nSelectedGuideline == -1)
                    ProcessBasicEditToolsLUp(P);
                else
                    FinishGuidelineMove(raw);
                break;
            case TOOL_POINTS_EDIT: ProcessPointEditLUp(P); break;
            // Ctrl zooms out, otherwise the zoom goes in. If a motion set the zoom-dragging flag
            // and the box is more than 20 map units in one direction, ProcessZoom fits it: a box
            // 400 wide and 200 high in an 800 by 600 window gives 800 / 400, a zoom of 2.
            case TOOL_ZOOM: ProcessZoom(raw, !data->m_bCtrlDown); break;   // the point under the pointer
            case TOOL_PARTITION: ProcessPartitionToolLUp(P); break;
            default: break;
            }
        }
    } else if (data->m_nToolType == TOOL_TYPE_CREATE) {
        switch (tool) {
        case TOOL_LANDMASS: ProcessLandmassToolLUp(P); break;
        case TOOL_RIVER: ProcessRiverToolLUp(P); break;
        case TOOL_LABEL: ProcessLabelToolLUp(P, data->m_bShiftDown); break;
        case TOOL_FEATURE: ProcessFeatureToolLUp(P, m_featureToolItem, &host.tools.feature); break;
        case TOOL_STAIRS: ProcessStairsToolLUp(P); break;
        // A fixed-size building of a type other than 3 or 6 is dealt with by its press, so its
        // release does not reach the path tool.
        case TOOL_BUILDING:
            if (!(host.tools.building.FixedSize && host.tools.building.m_BuildingType != 3 && host.tools.building.m_BuildingType != 6))
                ProcessPathToolLUp(P, GetToolItemOf(TOOL_BUILDING), &host.tools.building);
            break;
        // These tools do their work in the press handler, so their release adds nothing.
        case TOOL_LINK: case TOOL_DOOR_WINDOW: case TOOL_WALL_TOWER: case TOOL_WINDROSE: break;
        default:
            if (CItem* item = GetToolItemOf(ToolSubType(tool)))
                if (CToolSettings* settings = GetToolSettingsOf(ToolSubType(tool)))
                    ProcessPathToolLUp(P, item, settings);
            break;
        }
    }
    // Cleared after the tool handlers, which can still see that a drag was under way. The repaint
    // covers the region the drag's steps collected, and a plain click skips it.
    if (data->m_bDragging) {
        data->m_bDragging = false;
        TriggerScreenUpdate(SCREEN_UPDATE_DIRTY, nullptr, PointF(-1.0f, -1.0f));
    }
    m_nSelectedGuideline = -1;
    DropEndedMeasure();
    event.Skip();
}

void CVLTView::OnRButtonUp(wxMouseEvent& event)
{
    CAppData* data = GetAppData();
    data->m_bRightDown = false;
    if (m_pDoc != nullptr)
        m_pDoc->SetCummulativeUpdateItemType(ITEM_NONE);
    UpdateCtrlShiftAlt(event);
    if (m_pMapWindow != nullptr)
        data->m_dScaleFactor = m_pMapWindow->GetContentScaleFactor();
    const PointF raw = ViewToMapCoordinates(PointF(float(event.GetX()), float(event.GetY())));
    // Passing true leaves links and most feature modes off the grid, so their right release is
    // moved by guidelines at most.
    const PointF P = SnapButtonPoint(raw, true);
    if (data->m_nToolSubType == TOOL_ZOOM)
        ProcessZoom(raw, false);
    // Ending a drawing is put off to OnFinishRUP through the queue, so that this event is fully
    // handled before the tool and its temporary item are reset. It is queued only when an item is
    // being added and none is selected.
    if (!IsItemSelected() && IsAddingItems() && m_pMapWindow != nullptr) {
        auto* finish = new wxCommandEvent(UWM_FINISH_RUP, 0);
        // the map window's handler frees the record
        finish->SetEventObject(new CPointRecord(P));
        // The queue owns the event but not the point record attached to it; OnFinishRUP takes that
        // over. An event that carries a record must therefore reach that handler, or the record
        // leaks.
        m_pMapWindow->GetEventHandler()->QueueEvent(finish);
    }
    m_nSelectedGuideline = -1;
    event.Skip();
}

// Ends what is being drawn, on the point stored by OnRButtonUp. A label path and feature modes 4
// and 5 have their own endings and return early; the remaining tools are ended by choosing the
// same tool again.
void CVLTView::OnFinishRUP(wxCommandEvent& event)
{
    // Ownership is taken before anything can return, so the record is freed on every path, even
    // when it is of another type. Clearing the event's pointer keeps later code from reaching an
    // object about to be deleted.
    std::unique_ptr<wxObject> owned(event.GetEventObject());
    event.SetEventObject(nullptr);
    const auto* record = dynamic_cast<CPointRecord*>(owned.get());
    if (record == nullptr)
        return;
    const PointF P = record->point;
    CAppData* data = GetAppData();
    const CViewHost& host = GetViewHost();
    const int tool = data->m_nToolSubType;
    CLabelItem* label = m_labelToolItem;
    // A label on a path needs two right releases. The first ends the path: with at least two
    // points it is marked finished and the caret appears for typing, with fewer the label starts
    // over. The next one finds the path finished and falls through to the general ending.
    if (tool == TOOL_LABEL && host.tools.label.LabelKind == 1 && !label->IsLabelPathFinished()) {
        GraphicsPath* path = label->GetItemPath();
        if (path != nullptr && path->GetPointCount() >= 2) {
            label->SetLabelPathFinished();
            ShowLabelCaret(true);
        } else {
            label->Reset();
        }
        AddToDirtyRegion(label->GetRotatedBounds());
        TriggerScreenUpdate(SCREEN_UPDATE_TEMP_ITEM, nullptr, PointF(-1.0f, -1.0f));
        return;
    }
    const int placement = int(host.tools.feature.ToolMode);
    if (tool == TOOL_FEATURE && (placement == 4 || placement == 5)) {
        ProcessFeatureToolRUp(P);
        return;
    }
    if (tool == TOOL_ZOOM) {
        ProcessZoom(P, false);
        return;
    }
    SetTool(data->m_nToolSubType, data->m_nToolType, true, false, true);
    DeselectAllItems(false, true, nullptr);
    PostToolReannounce();
    TriggerScreenUpdate(SCREEN_UPDATE_DIRTY, nullptr, PointF(-1.0f, -1.0f));
}

// Returns true when the choice was the current tool and type with a drawing under way; the drawing
// is then ended here. False means nothing was done, either because another tool was chosen or
// because there was nothing to end, and the choice is left to the caller.
bool CVLTView::FinishOnToolChosenAgain(ToolSubType tool, ToolType type)
{
    const CAppData* data = GetAppData();
    // (a label being typed counts: the switch ends it too)
    if (tool != data->m_nToolSubType || type != data->m_nToolType || !(IsAddingDrawnItems() || HasUnsavedDrawing()))
        return false;
    SetTool(tool, type, true, false, false);
    DeselectAllItems(false, true, nullptr);
    return true;
}

// Runs the frame's waiting events up to a queued tool choice, so that input arriving now meets the
// tool the user already picked. The count is taken once before the loop, so events queued
// meanwhile do not lengthen it, and the second test stops early if the queue runs empty. A count
// of 0 runs nothing.
void CVLTView::TakeWaitingToolChoice()
{
    wxEvtHandler* frame = GetViewHost().frame;
    if (frame == nullptr)
        return;
    // The choice runs where the frame would have run it: after what was queued before it. A
    // closing view is left to the frame's turn (the window handling this input would go with it).
    // (The toolkit runs one waiting event a call.)
    for (size_t n = PendingEvents::UpTo(frame, UWM_TOOL_SELECTION, UWM_CLOSE_VIEW); n > 0 && PendingEvents::Any(frame);
         --n)
        frame->ProcessPendingEvents();
}

void CVLTView::OnContextMenu(wxContextMenuEvent& event)
{
    if (GetViewHost().frame == nullptr || m_pMapWindow == nullptr)
        return;
    CAppData* data = GetAppData();
    const int tool = data->m_nToolSubType;
    std::unique_ptr<wxMenu> menu;
    // With the select and transform tools a guideline under the pointer wins over the main menu;
    // the first one that contains the point decides.
    if (tool == TOOL_SELECT || tool == TOOL_TRANSFORM) {
        const wxPoint at = GetPointerPosition();
        const PointF p = ViewToMapCoordinates(PointF(float(at.x), float(at.y)));
        if (m_pDoc != nullptr)
            for (CGuidelineItem& guideline : m_pDoc->m_guidelines)
                if (guideline.ContainsPoint(p, *data)) {
                    menu.reset(CMainFrameWx::CreateGuidelineContextMenu());
                    break;
                }
    }
    // The main menu stays away while an item is being drawn, since the right button then ends the
    // drawing, and for the zoom tool, where it zooms out.
    if (!menu && !IsAddingItems() && tool != TOOL_ZOOM && tool != TOOL_PARTITION)
        menu.reset(CMainFrameWx::CreateMainContextMenu());
    if (!menu)
        return;
    wxPoint at = event.GetPosition();
    // A menu opened from the keyboard carries wxDefaultPosition, so the pointer's place is used.
    // Otherwise the event gives screen coordinates, which PopupMenu needs relative to the window.
    at = at == wxDefaultPosition ? GetPointerPosition() : m_pMapWindow->ScreenToClient(at);
    // PopupMenu returns only once the menu has closed, so the menu can be owned by this method and
    // freed at its end.
    m_pMapWindow->PopupMenu(menu.get(), at);
    // The open menu can swallow the button's release, in which case OnRButtonUp would not clear
    // the flag.
    data->m_bRightDown = false;
}

// ---------------------------------------------------------------- moves

void CVLTView::OnMouseMove(wxMouseEvent& event)
{
    if (!lastPointMMSet) {
        lastPointMM = event.GetPosition();
        lastPointMMSet = true;
    }
    CAppData* data = GetAppData();
    CViewHost& host = GetViewHost();
    const bool anyButton = event.LeftIsDown() || event.MiddleIsDown() || event.RightIsDown() || event.Aux1IsDown() ||
                           event.Aux2IsDown();
    // A release outside the window may not reach the view. The first motion without a button then
    // clears the stale drag state, so the tool does not go on dragging. An event that is not a
    // motion has the same effect.
    if (event.GetEventType() != wxEVT_MOTION || !anyButton) {
        data->m_bLeftDown = false;
        data->m_bDragging = false;
    }
    PointF P = ViewToMapCoordinates(PointF(float(event.GetX()), float(event.GetY())));
    // The map point of the last press. The landmass tool measures its hover angle from it, where
    // its neighbours use the temporary item's last point, and the status bar receives it as well.
    const PointF D = data->m_ptDown;
    UpdateCtrlShiftAlt(event);
    if (m_pMapWindow != nullptr)
        data->m_dScaleFactor = m_pMapWindow->GetContentScaleFactor();

    const int tool = data->m_nToolSubType;
    // Unlike in the press and release handlers, the pan tool itself is included here, so one flag
    // covers every way of panning.
    const bool panning = tool == TOOL_PAN || data->m_bSpaceDown || data->m_bMiddlePan;
    // Returns false when no guideline is held, which lets the transform tool go on with its own
    // drag. The index is checked against the current list because the list may have become shorter
    // since the press.
    auto moveGuideline = [&](PointF at) {
        if (m_pDoc == nullptr || m_nSelectedGuideline < 0 || m_nSelectedGuideline >= int(m_pDoc->m_guidelines.size()))
            return false;
        ProcessGuidelinetDrag(at);
        return true;
    };
    // the selected things counted as the transform tool counts them, stopping above 1
    auto selectionCount = [&]() {
        // A selected landmass counts as 1 and its children are not looked at; one with several
        // selected children counts as 2, however many there are. Callers only ask whether the
        // result is above 1, so the loop can stop there.
        int count = 0;
        if (Landmasses() != nullptr)
            for (CLandmassItem* landmass : *Landmasses()) {
                if (landmass->IsSelected())
                    ++count;
                else if (landmass->IsChildSelected())
                    count += landmass->IsMultiSelection() ? 2 : 1;
                if (count > 1)
                    break;
            }
        return count;
    };
    // An empty rectangle from HighlightItemBoundingBox means there is nothing to paint for this
    // point. With mayClear the earlier highlight is then repainted once: its rectangle is reset
    // first, so later motions over empty map trigger no further updates.
    auto highlight = [&](PointF at, bool mayClear) {
        const RectF R = HighlightItemBoundingBox(at);
        if (R.Width != 0 && R.Height != 0) {
            AddToDirtyRegion(R);
            TriggerScreenUpdate(SCREEN_UPDATE_TEMP_ITEM, nullptr, PointF(-1.0f, -1.0f));
        } else if (mayClear) {
            const RectF old = m_actionHint.GetPreviousHighlightRect();
            if (old.Width != 0 && old.Height != 0) {
                m_actionHint.ResetPreviousHighlightRect();
                AddToDirtyRegion(old);
                TriggerScreenUpdate(SCREEN_UPDATE_TEMP_ITEM, nullptr, PointF(-1.0f, -1.0f));
            }
        }
    };
    // the document's record new items of the tool's kind are made with
    auto propertiesOf = [this](ToolSubType t) -> CItemProperties* {
        // The result points into the document and is not a copy, so changes made through it change
        // the defaults. It is null without a temporary item or document, or when no record matches
        // the item's type. Features and links are kept apart from the records that VisitKindRecord
        // searches.
        CItem* item = GetToolItemOf(t);
        if (item == nullptr || m_pDoc == nullptr)
            return nullptr;
        if (item->GetItemType() == ITEM_FEATURE)
            return &m_pDoc->m_defaultFeature;
        if (item->GetItemType() == ITEM_LINK)
            return &m_pDoc->m_defaultLink;
        CItemProperties* record = nullptr;
        VisitKindRecord(m_pDoc->m_defaultRecords, item->GetItemType(),
                        [&](CItemProperties& kindRecord) { record = &kindRecord; });
        return record;
    };

    if (data->m_bLeftDown) {
        // the drag branch
        if (data->m_nToolType == TOOL_TYPE_EDIT || data->m_bSpaceDown || data->m_bMiddlePan) {
            // The toolkit can report a motion without movement. The drag step is skipped then, so
            // nothing is applied twice; only the points tool still refreshes what lies under the
            // pointer.
            if (SamePoint(P, data->m_ptMouse)) {
                if (tool == TOOL_POINTS_EDIT)
                    ProcessPointsEditMouseOver(P);
            } else {
                // Q is the snapped point for the tool's drag, while P normally stays unsnapped for
                // guidelines, the status bar and m_ptMouse. When the transform snap sets replaces,
                // P takes the snapped value too, and all of these follow it.
                PointF Q = P;
                if (tool == TOOL_TRANSFORM && !panning) {
                    bool replaces = false;
                    Q = TransformDragSnap(P, &replaces);
                    if (replaces)
                        P = Q;
                } else {
                    Q = DragSnap(P);
                }
                if (panning) {
                    ProcessPanDrag(P);
                } else {
                    switch (tool) {
                    case TOOL_TRANSFORM: {
                        // The earlier state is passed on so that a drag function can tell the
                        // first step, where was is false, from later ones. Setting the flag here
                        // also makes OnLButtonUp repaint at the end.
                        const bool was = data->m_bDragging;
                        data->m_bDragging = true;
                        if (!moveGuideline(P)) {
                            // Point editing gets the first try; only if nothing editable is
                            // selected, or it declines by returning false, is the selection
                            // transformed as a whole.
                            if (!(IsPointEditableItemSelected() && ProcessPointsEditDrag(Q, was)))
                                ProcessTransformEditDrag(Q, was);
                        }
                        break;
                    }
                    case TOOL_SELECT: moveGuideline(P); break;
                    case TOOL_POINTS_EDIT:
                        if (IsPointEditableItemSelected() &&
                            (data->m_pointEditSettings.NodeAction == PointEditAction(3) || data->m_bShiftDown)) {
                            const bool was = data->m_bDragging;
                            data->m_bDragging = true;
                            ProcessPointsEditDrag(Q, was);
                        }
                        ProcessPointsEditMouseOver(Q);
                        break;
                    case TOOL_ZOOM:
                        TriggerScreenUpdate(SCREEN_UPDATE_BOX_SELECT, nullptr, P);
                        // This flag is what makes the release a box or a small step in ProcessZoom
                        // rather than a click through the zoom table. ProcessZoom clears it again.
                        m_zoomToolSettings.SetZoomDragging(true);
                        break;
                    case TOOL_PARTITION: ProcessPartitionToolMouseMoveDragging(P); break;
                    case TOOL_BOX_SELECT:
                        data->m_nCursorType = CursorType(0);
                        TriggerScreenUpdate(SCREEN_UPDATE_BOX_SELECT, nullptr, P);
                        break;
                    default: break;
                    }
                }
            }
        } else if (data->m_nToolType == TOOL_TYPE_CREATE && !SamePoint(P, data->m_ptMouse)) {
            CItem* item = GetToolItemOf(ToolSubType(tool));
            CToolSettings* settings = GetToolSettingsOf(ToolSubType(tool));
            const int placement = int(host.tools.feature.ToolMode);
            if (tool == TOOL_LABEL) {
                if (IsLabelInTextState())
                    ProcessLabelToolMouseMoveDragging(P);
                else if (host.tools.label.LabelKind == 1 && !IsLabelTakingText())
                    ProcessPathToolMouseMoveDragging(P, item, settings, event.ControlDown());
            } else if (tool == TOOL_FEATURE) {
                switch (placement) {
                case 0: AddFeatureSingleDrag(P); break;
                case 1: AddFeatureTilingDrag(P); break;
                case 2: AddFeatureBrickingDrag(P); break;
                case 3: AddFeatureRandomDrag(P); break;
                case 4: case 5:
                    if (host.tools.feature.PenType == PEN_BEZIER) {
                        CFeatureItem* feature = m_featureToolItem;
                        // A start point of (-1, -1) means no curve has been begun, so the handles
                        // are left alone; the preview is repainted in either case.
                        if (feature->bezierPoints[0].X != -1.0f || feature->bezierPoints[0].Y != -1.0f) {
                            const PointF anchor = feature->bezierPoints[3];
                            feature->bezierPoints[1] = P;
                            // The second handle mirrors the pointer through the anchor, which
                            // keeps the curve smooth there. With the anchor at (100, 50) and the
                            // pointer at (120, 60) it becomes (80, 40).
                            feature->bezierPoints[2] = PointF(2 * anchor.X - P.X, 2 * anchor.Y - P.Y);
                        }
                        AddToDirtyRegion(feature->GetPreviewBounds(true));
                        TriggerScreenUpdate(SCREEN_UPDATE_TEMP_ITEM, nullptr, PointF(-1.0f, -1.0f));
                    }
                    break;
                default: break;
                }
            } else if (tool == TOOL_STAIRS) {
                if (host.tools.stairs.StairKind == 0) {
                    ProcessPathToolMouseMoveDragging(P, item, settings, event.ControlDown());
                } else if (item != nullptr) {
                    const PointF Q = DragSnap(P);
                    item->previewPoint = Q;
                    item->previewPoints.clear();
                    if (GraphicsPath* path = item->GetItemPath())
                        path->Reset();
                    AddToDirtyRegion(item->GetPreviewBounds(true));
                    TriggerScreenUpdate(SCREEN_UPDATE_TEMP_ITEM, nullptr, PointF(-1.0f, -1.0f));
                }
            } else if (IsPathDragTool(tool)) {
                ProcessPathToolMouseMoveDragging(P, item, settings, event.ControlDown());
            }
        }
    } else {
        // the hover branch
        PointF Q = HoverSnap(P);
        if (panning) {
            data->m_nCursorType = CursorType(12);
        } else if (data->m_nToolType == TOOL_TYPE_EDIT) {
            switch (tool) {
            case TOOL_SELECT:
                data->m_nCursorType = CursorType(0);
                highlight(P, true);
                break;
            case TOOL_BOX_SELECT: data->m_nCursorType = CursorType(0); break;
            case TOOL_TRANSFORM: {
                const int count = selectionCount();
                bool blocked = false;
                // Landmasses() needs no null test in here, because a count above 1 can only come
                // from an existing list.
                if (count > 1) {
                    bool types[64] = {};
                    for (CLandmassItem* landmass : *Landmasses())
                        if (landmass->IsChildSelected())
                            landmass->GetMultiSelectionTypes(types);
                    blocked = types[ITEM_DOOR_WINDOW] || types[ITEM_WALL_TOWER];
                }
                // With several things selected and a door, window or wall tower among them, no
                // handles are offered under the pointer. This matches the press, which picks and
                // grabs no handle for such a selection.
                if (blocked) {
                    data->m_nCursorType = CursorType(0);
                } else {
                    ProcessTransformEditMouseOver(P);
                    highlight(P, count <= 1);
                }
                break;
            }
            case TOOL_POINTS_EDIT: ProcessPointsEditMouseOver(P); break;
            case TOOL_ZOOM: data->m_nCursorType = CursorType(11); break;
            case TOOL_MEASURE: ProcessMeasureToolMouseMove(P); break;
            case TOOL_PARTITION: ProcessPartitionToolMouseMove(P); break;
            default: break;
            }
        } else if (data->m_nToolType == TOOL_TYPE_CREATE) {
            const ToolSubType t = ToolSubType(tool);
            CItem* item = GetToolItemOf(t);
            CToolSettings* settings = GetToolSettingsOf(t);
            CItemProperties* properties = propertiesOf(t);
            // Taken before the edge snap can switch the tool's pen, so the angle rule further down
            // still sees the tool's own one. Without settings it is PEN_NONE.
            const MapPenType pen = settings != nullptr ? settings->PenType : PEN_NONE;
            const bool stamp = settings != nullptr && pen == PEN_SHAPE && settings->FixedSize;
            const PointF anchor = LastPointOf(item);
            // Changes Q in place, so it has to run after the map-edge snap and before the move
            // handler that uses Q.
            auto angleSnap = [&](PointF from, MapPenType rulePen) {
                if (IsAngleSnap(rulePen))
                    Q = SnapToAngle(Q, from);
            };
            auto pathMove = [&]() {
                if (item != nullptr && settings != nullptr)
                    ProcessPathToolMouseMove(Q, item, settings, properties);
            };
            // For stairs and bridges, whose angle snap does not depend on the pen.
            const bool snapOrShift = host.appSettings.angleSnap || data->m_bShiftDown;
            switch (tool) {
            case TOOL_LANDMASS: case TOOL_REGION: case TOOL_BOUNDARY: case TOOL_LAKE: case TOOL_CAVE: case TOOL_ZONE:
            case TOOL_CONTOUR: {
                // map-edge snap, with the line pen for a stretch along the border
                MapEdgePen edgePen;
                if (settings != nullptr && settings->SnapToEdge)
                    Q = SnapToolToMapEdge(Q, item, settings, &edgePen);
                // the angle rule reads the tool's own pen
                angleSnap(tool == TOOL_LANDMASS ? D : anchor, pen);
                // Has to lie between the edge snap and the restore, so that the preview is built
                // with the pen the edge snap may have set.
                pathMove();
                RestoreMapEdgePen(edgePen);
                break;
            }
            case TOOL_RIVER:
                if (stamp) {
                    ProcessFixSizeToolMouseMove(Q, item, settings, properties);
                } else {
                    angleSnap(anchor, pen);
                    ProcessRiverToolMouseMove(Q);
                }
                break;
            case TOOL_ROAD: case TOOL_ROOM: case TOOL_STRUCTURE: case TOOL_WALL: case TOOL_POOL: case TOOL_PATH:
            case TOOL_STREAM: case TOOL_SHAPE: case TOOL_RAILROAD: case TOOL_PLOT: case TOOL_CITY_WALL: case TOOL_LIGHT:
            case TOOL_LEGEND:
                if (stamp) {
                    ProcessFixSizeToolMouseMove(Q, item, settings, properties);
                } else {
                    angleSnap(anchor, pen);
                    pathMove();
                }
                break;
            case TOOL_SEA_ROUTE: case TOOL_LINE: case TOOL_CORRIDOR:
                angleSnap(anchor, pen);
                pathMove();
                break;
            case TOOL_BUILDING:
                if (stamp)
                    ProcessFixSizeToolMouseMove(Q, item, settings, properties);
                else
                    pathMove();
                break;
            case TOOL_STAIRS:
                if (host.tools.stairs.StairKind == 0 && snapOrShift)
                    Q = SnapToAngle(Q, anchor);
                pathMove();
                break;
            case TOOL_BRIDGE:
                if (snapOrShift)
                    Q = SnapToAngle(Q, anchor);
                pathMove();
                break;
            case TOOL_LABEL:
                if (host.tools.label.LabelKind == 1)
                    angleSnap(anchor, pen);
                // Gets the snapped point and the plain pointer position as well.
                ProcessLabelToolMouseMove(Q, P);
                break;
            case TOOL_LINK:
                if (item != nullptr) {
                    item->previewPoint = Q;
                    AddToDirtyRegion(item->GetPreviewBounds(true));
                    TriggerScreenUpdate(SCREEN_UPDATE_TEMP_ITEM, nullptr, PointF(-1.0f, -1.0f));
                }
                data->m_nCursorType = CursorType(10);
                break;
            case TOOL_FEATURE: {
                const int placement = int(host.tools.feature.ToolMode);
                // Modes 0 to 3 pass the snapped point along with the screen update, while 4 and 5
                // draw an outline and are previewed like the path tools.
                if (placement >= 0 && placement <= 3) {
                    TriggerScreenUpdate(SCREEN_UPDATE_FEATURE, nullptr, Q);
                    data->m_nCursorType = CursorType(0);
                } else if (placement == 4 || placement == 5) {
                    angleSnap(anchor, pen);
                    pathMove();
                }
                break;
            }
            // Doors, windows and wall towers are given the unsnapped P, in keeping with
            // SnapButtonPoint, which leaves them off the grid too.
            case TOOL_DOOR_WINDOW: ProcessDoorWinToolMouseMove(P); break;
            case TOOL_WALL_TOWER: ProcessWallTowerToolMouseMove(P); break;
            case TOOL_WINDROSE: {
                CToolSettings fresh;
                ProcessFixSizeToolMouseMove(Q, item, &fresh, properties);
                // the rose's lines reach the map's edge or its border
                if (auto* windrose = dynamic_cast<CWindroseItem*>(item); windrose != nullptr && m_pDocVars != nullptr) {
                    // Set again on each hover, so the preview follows changes to the border or the
                    // map's properties made since the last motion.
                    windrose->SetBorderOptions(m_pDocVars->m_borderOptions, m_bordersOverlay->GetVisible());
                    windrose->SetMapProperties(m_pDocVars->m_mapProperties);
                }
                if (item != nullptr) {
                    item->previewPoint = Q;
                    // Comes after ProcessFixSizeToolMouseMove, so preview points or a path left by
                    // that call are dropped and only the preview point remains.
                    item->previewPoints.clear();
                    if (GraphicsPath* path = item->GetItemPath())
                        path->Reset();
                }
                break;
            }
            default: break;
            }
        }
    }

    // the end step
    UpdateWindowStatusBar(P, D);
    if (m_pMapWindow != nullptr)
        m_cursors.SetCursor(data->m_nCursorType, m_pMapWindow);
    // The next drag motion is compared with this point, so it is stored only after the tool has
    // handled the current one.
    data->m_ptMouse = P;
    lastPointMM = event.GetPosition();
    // A release at this same window position needs no extra motion; OnLButtonUp compares against
    // it.
    g_lastButtonOrMotion = event.GetPosition();
    event.Skip();
}
