/*
 * Paints the chooser and turns mouse input into a colour held as hue, lightness and saturation.
 * Painting and hit testing both start from the rectangles of ComputeGeometry, so the areas drawn
 * and the areas that react stay together. A left press stores the point, decides which area is
 * being dragged and captures the mouse; later motion stores new points. SendCommandEventUpdate
 * then turns the stored point and the drag flag into new values and queues an event for the
 * parent, so the flags have to be set before it is called.
 */
#include "controls/ColorControl.h"
#include <algorithm>
#include <cmath>
#include <wx/dcclient.h>
#include <wx/image.h>

wxDEFINE_EVENT(wxEVT_COLOR_UPDATED, wxCommandEvent);

wxIMPLEMENT_DYNAMIC_CLASS(wxColorControl, wxWindow);

wxBEGIN_EVENT_TABLE(wxColorControl, wxWindow)
    EVT_PAINT(wxColorControl::OnPaint)
    EVT_LEFT_DOWN(wxColorControl::OnLeftDown)
    EVT_LEFT_UP(wxColorControl::OnLeftUp)
    EVT_MOTION(wxColorControl::OnMotion)
    EVT_ENTER_WINDOW(wxColorControl::OnEnterWindow)
    EVT_LEAVE_WINDOW(wxColorControl::OnLeaveWindow)
    EVT_MOUSE_CAPTURE_LOST(wxColorControl::OnMouseCaptureLost)
wxEND_EVENT_TABLE()

namespace {

// Gives one colour channel at position t on the hue circle, between the lowest value m1 and the
// highest m2. It climbs for the first sixth, holds m2 until one half, falls until two thirds and
// then stays at m1. For a hue in [0, 1], t lies at most a third outside that range, so one wrap is
// enough.
double Channel(double m1, double m2, double t)
{
    if (t < 0)
        t += 1;
    if (t > 1)
        t -= 1;
    if (6 * t < 1)
        return m1 + (m2 - m1) * 6 * t;
    if (2 * t < 1)
        return m2;
    if (3 * t < 2)
        return m1 + (m2 - m1) * (2.0 / 3.0 - t) * 6;
    return m1;
}

// Truncates rather than rounds: 0.5 scales to 127.5 and gives 127. A value that is not finite
// gives 0 before the cast, since converting it to an integer would be undefined.
unsigned int ToByte(double value)
{
    const double scaled = value * 255;
    if (!std::isfinite(scaled))
        return 0;
    return static_cast<unsigned int>(static_cast<long long>(scaled)) & 0xFF;
}

} // namespace

wxColorControl::wxColorControl(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    Create(parent, id, pos, size, style);
}

bool wxColorControl::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    wxWindow::Create(parent, id, pos, size, style, wxASCII_STR(wxPanelNameStr));
    SetDoubleBuffered(true);
    return true;
}

unsigned int wxColorControl::HLStoRGB_ONE(double h, double l, double s)
{
    double red, green, blue;
    if (s == 0.0) {
        red = green = blue = l;
    } else {
        // Pure red (h 0, l 0.5, s 1) gives m2 = 1 and m1 = 0; reading the channels at 1/3, 0 and
        // -1/3 then gives 1, 0 and 0, so the result is 255.
        double m2;
        // Full lightness sets m2 outright, because rounding in l + s - l * s could end just short
        // of 1, which ToByte would cut to 254.
        if (l <= 0.5)
            m2 = l * (1 + s);
        else if (l == 1.0)
            m2 = 1.0;
        else
            m2 = l + s - l * s;
        const double m1 = 2 * l - m2;
        red = Channel(m1, m2, h + 1.0 / 3.0);
        green = Channel(m1, m2, h);
        blue = Channel(m1, m2, h - 1.0 / 3.0);
    }
    return ToByte(red) | (ToByte(green) << 8) | (ToByte(blue) << 16);
}

void wxColorControl::RGBtoHLS(const wxColour& colour, double& h, double& l, double& s)
{
    const double r = colour.Red() / 255.0;
    const double g = colour.Green() / 255.0;
    const double b = colour.Blue() / 255.0;
    const double max = std::max({r, g, b});
    const double min = std::min({r, g, b});
    l = (max + min) * 0.5;
    // A grey has no hue, and returning here avoids dividing by a zero difference below. Setting a
    // grey therefore moves the field marker to the bottom left corner.
    if (max == min) {
        s = 0;
        h = 0;
        return;
    }
    const double d = max - min;
    s = l < 0.5 ? d / (max + min) : d / (2 - max - min);
    // The strongest channel picks the third of the circle, the other two the offset from its
    // middle. For (255, 0, 128) red leads: (0 - 0.502) / 1 / 6 is about -0.084, and adding 1
    // brings it to 0.916.
    if (r == max)
        h = (g - b) / d;
    else if (g == max)
        h = 2 + (b - r) / d;
    else
        h = 4 + (r - g) / d;
    h /= 6;
    if (h < 0)
        h += 1;
}

// With origin (0, 0), client 250 x 170 and lightness 0.25, H is 150, the field is 200 wide at x
// 10, the bar starts at x 215, and ty is 10 + 112 = 122. A client area too small for the margins
// gives sizes of zero or less, which callers must check.
wxColorControl::Geometry wxColorControl::ComputeGeometry(const wxPoint& origin, const wxSize& client, double lightness)
{
    Geometry g;
    const int H = client.y - 20;
    g.field = wxRect(origin.x + 10, origin.y + 10, client.x - 50, H);
    g.bar = wxRect(client.x - 35, origin.y + 10, 20, H);
    const int ty = g.field.y + static_cast<int>(H * (1 - lightness));
    g.pointerHit = wxRect(client.x - 26, ty - 4, 14, 9);
    return g;
}

wxColorControl::Geometry wxColorControl::CurrentGeometry() const
{
    return ComputeGeometry(GetClientAreaOrigin(), GetClientSize(), m_lightness);
}

void wxColorControl::SetColor(const wxColour& colour)
{
    RGBtoHLS(colour, m_hue, m_lightness, m_saturation);
    Refresh();
}

// With neither drag flag set the colour stays as it is, but the event is still posted.
void wxColorControl::SendCommandEventUpdate()
{
    const Geometry g = CurrentGeometry();
    const int W = g.field.width;
    const int H = g.field.height;
    // The sizes must be positive for the divisions and for std::clamp, whose lower bound may not
    // exceed its upper one.
    if (m_fieldDrag && W > 0 && H > 0) {
        if (!g.field.Contains(m_lastPoint)) {
            // The upper bound is one past the last pixel, so dragging beyond the edge reaches
            // exactly 1 or 0: with the field at x 10 and 200 wide, x 300 becomes 210 and the hue
            // 1. The clamped point is what GetLastMousePoint reports afterwards.
            m_lastPoint.x = std::clamp(m_lastPoint.x, g.field.x, g.field.x + W);
            m_lastPoint.y = std::clamp(m_lastPoint.y, g.field.y, g.field.y + H);
        }
        m_hue = static_cast<double>(m_lastPoint.x - g.field.x) / W;
        m_saturation = 1 - static_cast<double>(m_lastPoint.y - g.field.y) / H;
    } else if (m_barDrag && H > 0) {
        if (!g.bar.Contains(m_lastPoint)) {
            m_lastPoint.x = std::clamp(m_lastPoint.x, g.bar.x, g.bar.x + 20);
            m_lastPoint.y = std::clamp(m_lastPoint.y, g.bar.y, g.bar.y + H);
        }
        m_lightness = 1 - static_cast<double>(m_lastPoint.y - g.bar.y) / H;
    }

    wxWindow* parent = GetParent();
    if (!parent)
        return;
    wxCommandEvent event(wxEVT_COLOR_UPDATED, GetId());
    event.SetEventObject(this);
    event.SetInt(static_cast<int>(GetColorValue()));
    // Queued, not handled at once: the parent's handler runs later, so the colour travels in the
    // event as it was at this moment.
    parent->GetEventHandler()->AddPendingEvent(event);
}

void wxColorControl::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    const wxSize size = GetSize();
    const wxSize client = GetClientSize();
    const wxColour background = GetBackgroundColour();
    dc.SetBrush(wxBrush(background));
    dc.SetPen(wxPen(background, 1));
    dc.DrawRectangle(0, 0, size.x, size.y);

    const Geometry g = CurrentGeometry();
    const int W = g.field.width;
    const int H = g.field.height;
    if (W > 0 && H > 0) {
        wxImage field(W, H);
        unsigned char* pixel = field.GetData();
        for (int r = 0; r < H; ++r) {
            // The top row is the most saturated, (H - 1) / H, and the bottom row is exactly 0.
            const double saturation = static_cast<double>(H - 1 - r) / H;
            for (int k = 0; k < W; ++k) {
                const unsigned int value = HLStoRGB_ONE(static_cast<double>(k) / W, 0.5, saturation);
                *pixel++ = value & 0xFF;
                *pixel++ = (value >> 8) & 0xFF;
                *pixel++ = (value >> 16) & 0xFF;
            }
        }
        dc.DrawBitmap(wxBitmap(field), g.field.x, g.field.y, false);
    }
    if (H > 0) {
        // Without a pen each one-pixel row is filled by its brush alone; an outline would cover
        // it.
        dc.SetPen(*wxTRANSPARENT_PEN);
        for (int y = g.bar.y; y < g.bar.y + H; ++y) {
            const unsigned int value =
                HLStoRGB_ONE(m_hue, static_cast<double>(g.bar.y + H - 1 - y) / H, m_saturation);
            dc.SetBrush(wxBrush(wxColour(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF)));
            dc.DrawRectangle(client.x - 35, y, 20, 1);
        }
    }

    // The marker is four short bars around the chosen point, leaving its centre open so that the
    // colour beneath stays visible.
    const int cx = g.field.x + static_cast<int>(W * m_hue);
    const int cy = g.field.y + static_cast<int>(H * (1 - m_saturation));
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(*wxWHITE_BRUSH);
    dc.DrawRectangle(cx - 1, cy - 9, 3, 5);
    dc.DrawRectangle(cx - 1, cy + 4, 3, 5);
    dc.DrawRectangle(cx - 9, cy - 1, 5, 3);
    dc.DrawRectangle(cx + 4, cy - 1, 5, 3);

    const int ty = g.field.y + static_cast<int>(H * (1 - m_lightness));
    const wxPoint triangle[3] = {{client.x - 21, ty}, {client.x - 14, ty - 4}, {client.x - 14, ty + 3}};
    dc.SetPen(wxPen(GetForegroundColour(), 1));
    dc.SetBrush(wxBrush(background));
    dc.DrawPolygon(3, triangle);
}

void wxColorControl::OnLeftDown(wxMouseEvent& event)
{
    m_lastPoint = event.GetPosition();
    const Geometry g = CurrentGeometry();
    m_fieldDrag = g.field.Contains(m_lastPoint);
    // The pointer's hit rectangle has a fixed size: with no bar to drag over (height not
    // positive) a press on it must not start a lightness drag, which would divide by zero.
    m_barDrag = !m_fieldDrag && g.bar.height > 0
                && (g.bar.Contains(m_lastPoint) || g.pointerHit.Contains(m_lastPoint));
    // Capture keeps motion and the button release coming while the pointer is outside the window.
    // The check keeps captures and releases paired.
    if (!HasCapture())
        CaptureMouse();
    SendCommandEventUpdate();
    Refresh();
    event.Skip();
}

void wxColorControl::OnLeftUp(wxMouseEvent& event)
{
    m_fieldDrag = false;
    m_barDrag = false;
    if (HasCapture())
        ReleaseMouse();
    event.Skip();
}

void wxColorControl::OnMotion(wxMouseEvent& event)
{
    if (event.Dragging()) {
        m_lastPoint = event.GetPosition();
        SendCommandEventUpdate();
        Refresh();
    }
    event.Skip();
}

void wxColorControl::OnEnterWindow(wxMouseEvent& event)
{
    // Without capture no drag of this control is under way, so leftover flags are cleared; with
    // it, a drag survives crossing the window's edge.
    if (!HasCapture()) {
        m_fieldDrag = false;
        m_barDrag = false;
    }
    event.Skip();
}

void wxColorControl::OnLeaveWindow(wxMouseEvent& event)
{
    if (!HasCapture()) {
        m_fieldDrag = false;
        m_barDrag = false;
    }
    event.Skip();
}

void wxColorControl::OnMouseCaptureLost(wxMouseCaptureLostEvent&)
{
}
