/*
 * Shows the current map fitted into the window and turns mouse drags on its selection frame into
 * new area settings. A paint stores the preview scale and the frame box, and the mouse handlers
 * read both, so hits and distances refer to the picture last painted. A press picks a handle or
 * the frame's inside, motion passes each step to DragMapArea and writes the result back, and a
 * release or a lost capture ends the drag. The settings hold the frame in source map pixels, while
 * the box and the pointer are in preview pixels.
 */
#include "controls/previews/MapAreaPreviewStatic.h"
#include <wx/dcclient.h>
#include "dialogs/newmap/NewAreaMapSettings.h"
#include "controls/previews/PreviewPaint.h"
#include "gdiplus/Gdiplus.h"

using namespace Gdiplus;

wxBEGIN_EVENT_TABLE(CMapAreaPreviewStatic, wxWindow)
    EVT_PAINT(CMapAreaPreviewStatic::OnPaint)
    EVT_ERASE_BACKGROUND(CMapAreaPreviewStatic::OnEraseBkgnd)
    EVT_LEFT_DOWN(CMapAreaPreviewStatic::OnLButtonDown)
    EVT_LEFT_UP(CMapAreaPreviewStatic::OnLButtonUp)
    EVT_MOTION(CMapAreaPreviewStatic::OnMouseMove)
    EVT_ENTER_WINDOW(CMapAreaPreviewStatic::OnEnterWindow)
    EVT_LEAVE_WINDOW(CMapAreaPreviewStatic::OnLeaveWindow)
    EVT_MOUSE_CAPTURE_LOST(CMapAreaPreviewStatic::OnCaptureLost)
wxEND_EVENT_TABLE()

namespace {

// Either coordinate at -1 marks the position as unknown, the state m_last has at first and after
// the pointer leaves.
bool Unset(const PointF& p) { return p.X == -1.0f || p.Y == -1.0f; }

// Opposite handles share a cursor and their numbers add up to 7, such as 0 and 7 on one diagonal.
wxStockCursor CursorOf(int handle, bool insideFrame)
{
    switch (handle) {
    case 0:
    case 7: return wxCURSOR_SIZENWSE;
    case 1:
    case 6: return wxCURSOR_SIZENS;
    case 2:
    case 5: return wxCURSOR_SIZENESW;
    case 3:
    case 4: return wxCURSOR_SIZEWE;
    default: return insideFrame ? wxCURSOR_SIZING : wxCURSOR_ARROW;
    }
}

} // namespace

CMapAreaPreviewStatic::CMapAreaPreviewStatic(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                             long style)
    : wxWindow(parent, id, pos, size, style, wxASCII_STR(wxPanelNameStr)),
      m_settings(std::make_unique<CNewAreaMapSettings>())
{
    // the frame is never turned: no rotate handle
    m_box.SetShowRotateHandle(false);
}

// Defined here, where CNewAreaMapSettings is complete: the header only forward-declares it, and
// unique_ptr needs the full type to delete it.
CMapAreaPreviewStatic::~CMapAreaPreviewStatic() = default;

// Posts no event, so a value set by the dialog does not echo back to it as a change. Offsets are
// kept as given; only a drag step clamps them.
void CMapAreaPreviewStatic::SetSettings(CNewAreaMapSettings settings)
{
    *m_settings = settings;
    Refresh(false);
}

CNewAreaMapSettings CMapAreaPreviewStatic::GetSettings() const
{
    return *m_settings;
}

void CMapAreaPreviewStatic::SetMapBitmap(Bitmap* bitmap, wxSize mapSize)
{
    // Paints read through this pointer, so a new bitmap or null has to be set here before the old
    // one is freed.
    m_mapBitmap = bitmap;
    m_mapSize = mapSize;
}

MapArea CMapAreaPreviewStatic::Area() const
{
    return MapArea{m_settings->GetXOffset(), m_settings->GetYOffset(), m_settings->GetSelWidth(),
                   m_settings->GetSelHeight()};
}

void CMapAreaPreviewStatic::DrawPreview(Graphics* graphics, wxSize client)
{
    // Returning early keeps the scale and box of the previous paint.
    if (client.GetWidth() <= 0 || client.GetHeight() <= 0 || m_mapBitmap == nullptr)
        return;
    const PreviewFit fit = FitMapInClient(client, m_mapSize);
    if (!fit.valid)
        return;
    SetUpPreviewGraphics(graphics, client);
    graphics->Clear(Color(0xFFFFFFFFU));
    // The zoom is in percent: a 1000 by 500 map in a 200 by 200 client gives zoom 20 and scale
    // 0.2, so an area offset of 100 puts the frame 20 pixels in from the map's left edge.
    m_scale = fit.zoom / 100.0;
    graphics->DrawImage(m_mapBitmap,
                        RectF(static_cast<REAL>(fit.x), static_cast<REAL>(fit.y), static_cast<REAL>(fit.width),
                              static_cast<REAL>(fit.height)),
                        0.0f, 0.0f, static_cast<REAL>(m_mapSize.GetWidth()), static_cast<REAL>(m_mapSize.GetHeight()),
                        UnitPixel);
    const MapArea area = Area();
    const RectF frame(static_cast<REAL>(fit.x + area.x * m_scale), static_cast<REAL>(fit.y + area.y * m_scale),
                      static_cast<REAL>(area.width * m_scale), static_cast<REAL>(area.height * m_scale));
    const PointF centre(frame.X + frame.Width / 2.0f, frame.Y + frame.Height / 2.0f);
    m_box.Set(frame, frame, 0.0, centre, 1.0);
    m_box.DrawBoundingRectangle(graphics, centre, 1.0, 0.0, false, true, false, false, false, GetContentScaleFactor());
}

int CMapAreaPreviewStatic::HandleUnder(const PointF& point) const
{
    if (!m_box.IsValid())
        return SCALE_NONE;
    return m_box.GetScaleType(point, 0.0, 1.0, GetContentScaleFactor());
}

bool CMapAreaPreviewStatic::FrameContains(const PointF& point) const
{
    return m_box.IsValid() && m_box.Contains(point, 0.0);
}

void CMapAreaPreviewStatic::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    PaintPreviewImage(dc, GetClientSize(), [this](Graphics* g, wxSize s) { DrawPreview(g, s); });
}

void CMapAreaPreviewStatic::OnEraseBkgnd(wxEraseEvent&)
{
    // never erased: the paint covers the whole client area in one copy
}

void CMapAreaPreviewStatic::OnLButtonDown(wxMouseEvent& event)
{
    // With the mouse captured, motion and the release still arrive when the pointer is outside the
    // window.
    if (!HasCapture())
        CaptureMouse();
    const PointF point(static_cast<REAL>(event.GetX()), static_cast<REAL>(event.GetY()));
    if (Unset(m_last))
        m_last = point;
    m_handle = HandleUnder(point);
    m_moving = FrameContains(point);
}

void CMapAreaPreviewStatic::OnLButtonUp(wxMouseEvent&)
{
    m_handle = SCALE_NONE;
    m_moving = false;
    if (HasCapture())
        ReleaseMouse();
}

// The capture is already gone here, so unlike OnLButtonUp nothing is released.
void CMapAreaPreviewStatic::OnCaptureLost(wxMouseCaptureLostEvent&)
{
    // another window took the pointer mid-drag: the drag ends as on a release
    m_handle = SCALE_NONE;
    m_moving = false;
}

void CMapAreaPreviewStatic::OnMouseMove(wxMouseEvent& event)
{
    const PointF point(static_cast<REAL>(event.GetX()), static_cast<REAL>(event.GetY()));
    // The handle is not tested again while a button is held: the pointer may run ahead of the
    // frame, and DragMapArea may have mirrored the handle.
    if (!event.Dragging())
        m_handle = HandleUnder(point);
    SetCursor(wxCursor(CursorOf(m_handle, FrameContains(point))));
    if (!event.LeftIsDown()) {
        event.Skip();
    } else {
        // A press without a pointer position yet (the pointer entered with the button held)
        // starts from here.
        const PointF last = Unset(m_last) ? point : m_last;
        const MapArea area = DragMapArea(Area(), m_handle, m_moving, m_scale, last, point, m_mapSize);
        m_settings->SetXOffset(area.x);
        m_settings->SetYOffset(area.y);
        m_settings->SetSelWidth(area.width);
        m_settings->SetSelHeight(area.height);
        // Queued rather than handled at once, so the receiver runs after this method and reads the
        // updated settings.
        GetEventHandler()->AddPendingEvent(wxCommandEvent(wxEVT_BUTTON, GetId()));
        Refresh(false);
    }
    m_last = point;
}

void CMapAreaPreviewStatic::OnEnterWindow(wxMouseEvent& event)
{
    SetFocus();
    event.Skip();
}

void CMapAreaPreviewStatic::OnLeaveWindow(wxMouseEvent& event)
{
    // Forgetting the position keeps the next step from jumping by the distance travelled outside.
    m_last = PointF(-1.0f, -1.0f);
    event.Skip();
}
