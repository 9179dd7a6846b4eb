// The map view: zoom, wheel, scrolling, recentring and the small view setters.
#include <algorithm>
#include <cmath>
#include <wx/utils.h>
#include "gdiplus/Gdiplus.h"
#include "items/annotation/FeatureItem.h"
#include "items/landmass/LandmassItem.h"
#include "view/MapWindow.h"
#include "view/VLTView.h"
#include "view/ViewEvents.h"
#include "view/ViewHost.h"
#include "view/overlays/RulerOverlay.h"
#include "view/overlays/RulerSettings.h"

using namespace Gdiplus;

// Changes how the map is shown and how the current tool responds to the wheel: scale, scroll
// position, tool size and angle, ruler units and preview quality. Wheel events are sorted by
// modifier keys into scrolling, zooming or adjusting the tool. Changes to the view mostly end in a
// screen update request, and the frame is told through events so that its own displays can follow.
// Scrolling also replays the last mouse move, because the map shifts under a pointer that stands
// still. When zooming, the virtual size is set before the scroll position, which depends on it.
void CVLTView::ZoomTo(PointF point, double zoom)
{
    // Rounds to three decimals, so 1.23456 becomes 1.235.
    const double z = std::floor(zoom * 1000.0 + 0.5) / 1000.0;
    m_zoomToolSettings.ZoomFactor = z;
    SetMapWindowVirtualSize();
    if (m_pMapWindow != nullptr) {
        const wxSize size = GetMapSize();
        const double W = size.GetWidth(), H = size.GetHeight();
        const wxSize client = m_pMapWindow->GetClientSize();
        const int cw = client.GetWidth(), ch = client.GetHeight();
        // A map narrower than the window, or a negative coordinate, falls back to the left edge.
        // Otherwise the point is centred: X 500 at zoom 2 in a window 800 wide scrolls to 500 * 2
        // - 400 = 600. The next line does the same for the height.
        const double x = (double(cw) > W * z || point.X < 0) ? 0.0 : point.X;
        const double y = (point.Y < 0 || H * z < double(ch)) ? 0.0 : point.Y;
        m_pMapWindow->DoScroll(int(x * z - cw / 2), int(y * z - ch / 2));
    }
    m_dirtyRegion.MakeInfinite();
    TriggerScreenUpdate(SCREEN_UPDATE_VIEW, nullptr, PointF(-1.0f, -1.0f));
    PostToFrame(UWM_UPDATE_ZOOM);
}

void CVLTView::OnMouseWheel(wxMouseEvent& event)
{
    if (m_pMapWindow == nullptr)
        return;
    const int rotation = event.GetWheelRotation();
    // The fallback of 120 keeps the division in scrollBy from dividing by zero when the event
    // reports no step.
    const int delta = event.GetWheelDelta() > 0 ? event.GetWheelDelta() : 120;
    const bool command = event.ControlDown(), shift = event.ShiftDown(), alt = event.AltDown();
    const bool rawControl = event.RawControlDown();
    // The window's line step (the "Scroll Rate"): the toolkit's own wheel step on this platform
    // is not it, so the view scrolls.
    const int rate = int(m_pMapWindow->GetScrollSpeed());
    // A notch away from the user scrolls up (with command and shift, to the left); a sideways
    // wheel pushed to the right scrolls to the right, as the toolkit's own wheel scrolling does.
    auto scrollBy = [&](bool horizontal, int sign = -1) {
        // Whole notches only: a rotation of 60 with a delta of 120 gives 0, and the remainder is
        // not carried to the next event. With two notches up and a rate of 30, the default sign
        // gives -60 pixels.
        const int notches = rotation / delta;
        if (notches == 0)
            return;
        const int pixels = sign * notches * rate;
        m_pMapWindow->ScrollByPixels(horizontal ? pixels : 0, horizontal ? 0 : pixels);
        TriggerScreenUpdate(SCREEN_UPDATE_VIEW, nullptr, PointF(-1.0f, -1.0f));
        // OnScroll ignores the event's contents; it is called so that the item being drawn and the
        // mini map catch up with the new position. It reads m_screenUpdateType, so it comes after
        // the update request.
        wxScrollWinEvent report(wxEVT_SCROLLWIN_THUMBRELEASE, 0, horizontal ? wxHORIZONTAL : wxVERTICAL);
        OnScroll(report);
    };
    // Tested before the modifier keys, so a sideways wheel scrolls whatever keys are held.
    if (event.GetWheelAxis() == wxMOUSE_WHEEL_HORIZONTAL) {
        scrollBy(true, 1);
        return;
    }
    // Shift alone does not matter here and still scrolls vertically.
    if (!command && !alt && !rawControl) {
        scrollBy(false);
        return;
    }
    // On macOS ControlDown() reports the Command key and RawControlDown() the Control key.
    // Elsewhere both report the same key, so this branch is not reached there.
    if (rawControl && !command && !alt) {
        AdjustToolSize(rotation, event.GetPosition());
        return;
    }
    if (alt && !command && !shift) {
        AdjustToolAngle(rotation, event.GetPosition());
        return;
    }
    if (command && shift && !alt) {
        scrollBy(true);
        return;
    }
    if (command && !shift && !alt) {
        // The zoom is given the map point under the pointer, converted before the scale changes.
        const PointF p = ViewToMapCoordinates(PointF(REAL(event.GetX()), REAL(event.GetY())));
        if (rotation > 0)
            ProcessZoom(p, true);
        else if (rotation < 0)
            ProcessZoom(p, false);
        PostToFrame(UWM_UPDATE_ZOOM);
    }
}

void CVLTView::PostToolSelection(int tool, const wxString& text)
{
    wxEvtHandler* frame = GetViewHost().frame;
    if (frame == nullptr)
        return;
    // QueueEvent takes ownership of the event, so it is allocated here and not deleted. The frame
    // is checked first, so nothing is allocated without a receiver.
    auto* event = new wxCommandEvent(UWM_TOOL_SELECTION, 0);
    event->SetInt(tool);
    event->SetExtraLong(1);
    event->SetString(text);
    frame->QueueEvent(event);
}

void CVLTView::AdjustToolSize(int rotation, wxPoint at)
{
    const PointF p = ViewToMapCoordinates(PointF(REAL(at.x), REAL(at.y)));
    const int tool = GetAppData()->m_nToolSubType;
    const int placement = int(GetViewHost().tools.feature.ToolMode);
    if (tool == 18 && placement >= 0 && placement <= 3 && m_pDoc) {
        const double s = m_pDoc->m_defaultFeature.m_scale;
        // Each step is 5% of the current scale, held between 0.05 and 8.0. Steps up and down do
        // not cancel exactly: 1.0 grows to 1.05, then shrinks to 0.9975.
        const double grown = rotation > 0 ? std::min(s + 0.05 * s, 8.0) : std::max(s - 0.05 * s, 0.05);
        m_pDoc->m_defaultFeature.m_scale = grown;
        // At a limit the scale no longer changes, and neither the frame nor the screen is
        // bothered.
        if (grown != s) {
            PostToolSelection(18);
            TriggerScreenUpdate(SCREEN_UPDATE_FEATURE, nullptr, p);
        }
        return;
    }
    // The fixed-size shape tools: the fixed width and height grow or shrink by 10 (no bound).
    static const ToolSubType kFixedSizeTools[] = {
        TOOL_RIVER, TOOL_ROAD, TOOL_ROOM, TOOL_STRUCTURE, TOOL_WALL, TOOL_POOL, TOOL_PATH,
        TOOL_STREAM, TOOL_ZONE, TOOL_SHAPE, TOOL_RAILROAD, TOOL_PLOT, TOOL_BUILDING, TOOL_CITY_WALL};
    CToolSettings* settings = GetToolSettingsOf(ToolSubType(tool));
    const bool fixedTool =
        std::find(std::begin(kFixedSizeTools), std::end(kFixedSizeTools), ToolSubType(tool)) != std::end(kFixedSizeTools);
    // A listed tool that is not in fixed-size mode falls through to the fractal step at the end.
    if (fixedTool && settings != nullptr && settings->FixedSize) {
        const int step = rotation > 0 ? 10 : -10;
        settings->FixedWidth += step;
        settings->FixedHeight = int(double(settings->FixedHeight) + step);
        // The item being drawn takes the changed settings (a change of pen restarts its step).
        CItem* item = GetToolItemOf(ToolSubType(tool));
        if (item != nullptr)
            item->SetToolSettings(settings);
        PostToolSelection(tool, "1");
        // The preview bounds are taken after the item has received the new settings, so the area
        // marked is that of the resized item.
        if (item != nullptr)
            AddToDirtyRegion(item->GetPreviewBounds(true));
        TriggerScreenUpdate(SCREEN_UPDATE_TEMP_ITEM, nullptr, p);
        return;
    }
    if (tool == TOOL_LIGHT && m_pDoc) {
        CLightSourceProperties& light = m_pDoc->m_defaultRecords.m_lightSource;
        const double r0 = light.GetSpread();
        // The spread is held between 10 and 4000: growing 3900 by 5% would give 4095, which is cut
        // to 4000.
        const double r1 = rotation > 0 ? std::min(r0 + 0.05 * r0, 4000.0) : std::max(r0 - 0.05 * r0, 10.0);
        light.SetSpread(r1);
        if (r1 != r0)
            ShowLightRecord(p);
        return;
    }
    // Any other tool: a new fractal for the item being drawn, or back to the previous one.
    RegenerateTempItemFractal(rotation > 0 ? FRACTAL_ROLL_NEXT : FRACTAL_ROLL_PREVIOUS);
}

// Passes the changed default light record on to the item being placed, then to the frame and the
// screen. It uses m_pDoc without testing it, so callers must do so first, as both wheel
// adjustments do.
void CVLTView::ShowLightRecord(PointF p)
{
    CItem* item = GetToolItemOf(TOOL_LIGHT);
    if (item != nullptr)
        item->SetProperties(&m_pDoc->m_defaultRecords.m_lightSource);
    PostToolSelection(TOOL_LIGHT);
    if (item != nullptr)
        AddToDirtyRegion(item->GetPreviewBounds(true));
    TriggerScreenUpdate(SCREEN_UPDATE_TEMP_ITEM, nullptr, p);
}

void CVLTView::AdjustToolAngle(int rotation, wxPoint at)
{
    const PointF p = ViewToMapCoordinates(PointF(REAL(at.x), REAL(at.y)));
    const int tool = GetAppData()->m_nToolSubType;
    // Turns by 5 degrees and wraps the result into 0 up to, but not including, 360: 358 goes up to
    // 3, and 2 goes down to 357.
    auto turn = [rotation](double a) {
        double b = a + (rotation > 0 ? 5.0 : -5.0);
        while (b >= 360.0)
            b -= 360.0;
        while (b < 0.0)
            b += 360.0;
        return b;
    };
    if (tool == 18) {
        const double a = m_featureToolItem->GetRotationAngle();
        const double b = turn(a);
        m_featureToolItem->SetRotationAngle(b);
        CBoundingMagic& box = m_featureToolItem->boundingBox;
        // The box is rebuilt after the new angle is set, because its bounds and centroid are read
        // from the turned item.
        box.Set(m_featureToolItem->GetBounds(true), m_featureToolItem->GetTightBounds(true), b,
                m_featureToolItem->FindCentroid(nullptr), m_featureToolItem->GetPenWidth());
        if (b != a) {
            PostToolSelection(18);
            TriggerScreenUpdate(SCREEN_UPDATE_FEATURE, nullptr, p);
        }
        return;
    }
    if (tool == 37 && m_pDoc) {
        CLightSourceProperties& light = m_pDoc->m_defaultRecords.m_lightSource;
        const double a = light.GetAngle();
        const double b = turn(a);
        light.SetAngle(b);
        if (b != a)
            ShowLightRecord(p);
    }
}

void CVLTView::OnScroll(wxScrollWinEvent&)
{
    // What is being drawn or placed follows the pointer over the moved map.
    const int tool = GetAppData()->m_nToolSubType;
    const CToolSettings* settings = GetToolSettingsOf(ToolSubType(tool));
    const bool shapePen = settings != nullptr && settings->PenType == PEN_SHAPE;
    if (IsAddingItems() || tool == TOOL_DOOR_WINDOW || tool == TOOL_WALL_TOWER || shapePen) {
        // The replay comes first and the update type is assigned after it, so whatever type the
        // replayed move requested is replaced by the one chosen here.
        ReplayMouseMove(false, false);
        const int placement = int(GetViewHost().tools.feature.ToolMode);
        if (tool == TOOL_FEATURE && placement >= 0 && placement <= 3) {
            m_screenUpdateType = SCREEN_UPDATE_FEATURE;
        } else {
            m_screenUpdateType = SCREEN_UPDATE_TEMP_ITEM;
            // The map has moved under the whole window, so the old dirty areas no longer cover
            // what must be repainted.
            m_dirtyRegion.MakeInfinite();
        }
    }
    auto* event = new wxCommandEvent(UWM_MINIMAP_UPDATE, 0);
    event->SetInt(m_screenUpdateType == SCREEN_UPDATE_VIEW ? 1 : 0);
    if (wxEvtHandler* frame = GetViewHost().frame) {
        // A plain view update is handled at once and the event deleted here, since ProcessEvent
        // does not take ownership. In the other case the queue owns it.
        if (m_screenUpdateType == SCREEN_UPDATE_VIEW) {
            frame->ProcessEvent(*event);
            delete event;
        } else {
            frame->QueueEvent(event);
        }
    } else {
        delete event;
    }
}

void CVLTView::Recenter(wxRect rect)
{
    if (m_pMapWindow == nullptr)
        return;
    const int right = rect.GetRight(), bottom = rect.GetBottom();
    // The position is taken as a fraction of the rectangle's right edge, with a guard against
    // dividing by zero. With x 50 and right 200 the fraction is 0.25; on a virtual width of 4000
    // and a client width of 800 the target is 1000 - 400 = 600 pixels.
    const float fx = right != 0 ? float(rect.x) / float(right) : 0.0f;
    const float fy = bottom != 0 ? float(rect.y) / float(bottom) : 0.0f;
    const wxSize virt = m_pMapWindow->GetVirtualSize();
    const wxSize client = m_pMapWindow->GetClientSize();
    int ux = 1, uy = 1;
    m_pMapWindow->GetScrollPixelsPerUnit(&ux, &uy);
    // Scroll() expects scroll units, not pixels, and a direction that does not scroll reports 0
    // pixels per unit. Raising that to 1 keeps the division below valid.
    ux = std::max(ux, 1);
    uy = std::max(uy, 1);
    m_pMapWindow->Scroll(int(virt.x * fx - client.x / 2) / ux, int(virt.y * fy - client.y / 2) / uy);
    TriggerScreenUpdate(SCREEN_UPDATE_VIEW, nullptr, PointF(-1.0f, -1.0f));
    const CAppData* data = GetAppData();
    // While the map is being panned with the space key or the middle button, the pointer belongs
    // to the pan and no move is replayed.
    if (IsAddingItems() && !data->m_bSpaceDown && !data->m_bMiddlePan) {
        // the item being drawn follows the pointer over the moved map
        ReplayMouseMove(false, false);
        PostToFrame(UWM_MINIMAP_UPDATE);
    }
    m_pMapWindow->SetFocus();
}

void CVLTView::OnMiddleDown(wxMouseEvent&)
{
    CAppData* data = GetAppData();
    // Each press toggles panning, so the button need not be held; a second press ends it.
    data->m_bMiddlePan = !data->m_bMiddlePan;
    if (data->m_bMiddlePan) {
        data->m_nCursorType = CursorType(wxGetMouseState().LeftIsDown() ? 13 : 12);
        if (m_pMapWindow != nullptr)
            m_cursors.SetCursor(data->m_nCursorType, m_pMapWindow);
        TriggerScreenUpdate(SCREEN_UPDATE_VIEW, nullptr, PointF(-1.0f, -1.0f));
    } else if (m_pMapWindow != nullptr) {
        // The current tool takes the pointer back: a move with no button and the last keys.
        wxMouseEvent move(wxEVT_MOTION);
        move.SetEventObject(m_pMapWindow);
        move.SetPosition(GetPointerPosition());
        move.SetShiftDown(data->m_bShiftDown);
        move.SetControlDown(data->m_bCtrlDown);
        move.SetAltDown(data->m_bAltDown);
        OnMouseMove(move);
    }
}

void CVLTView::SetPreviewQuality(PreviewQuality quality)
{
    // The quality is stored before the items are rendered again, so that rendering can use the new
    // value. No undo action is passed along.
    GetAppData()->m_previewQuality = quality;
    ReRenderAll(GetOversizedMapBounds(), true, true, nullptr, UNDO_ACTION_NONE, UNDO_TARGET_NONE);
    TriggerScreenUpdate(SCREEN_UPDATE_FULL, nullptr, PointF(-1.0f, -1.0f));
}

void CVLTView::SetRulerUnits(wxCommandEvent& event)
{
    const int units = event.GetInt();
    // A value outside 0 to 4 leaves the stored units alone, but the overlay is still set again
    // from them.
    if (units >= 0 && units <= 4)
        GetViewHost().rulerUnits = units;
    CRulerSettings settings;
    settings.units = GetViewHost().rulerUnits;
    m_rulerOverlay->Set(settings);
    TriggerScreenUpdate(SCREEN_UPDATE_FULL, nullptr, PointF(-1.0f, -1.0f));
}

int CVLTView::GetRulerUnits() const
{
    return GetViewHost().rulerUnits;
}

void CVLTView::OnRedrawView(wxCommandEvent&)
{
    PostToFrame(UWM_UPDATE_STATUS, 0);
    TriggerScreenUpdate(SCREEN_UPDATE_FULL, nullptr, PointF(-1.0f, -1.0f));
}

void CVLTView::SetScreenUpdateRectangle(RectF rect)
{
    // The rectangle replaces the areas marked so far instead of adding to them. Rectangles still
    // waiting in m_gatheredDirty are not touched and join the region later.
    m_dirtyRegion.MakeEmpty();
    m_dirtyRegion.Union(rect);
}
