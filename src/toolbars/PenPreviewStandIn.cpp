/*
 * Draws a small pen sample, scaled to the window, from a kept copy of the pen settings;
 * SetPreviewParameters replaces the copy and asks for the repaint that OnPaint serves.
 */
#include "toolbars/PenPreviewStandIn.h"

#include <wx/dcbuffer.h>

CPenPreviewStatic::CPenPreviewStatic(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                     long style)
    : wxWindow(parent, id, pos, size, style | wxFULL_REPAINT_ON_RESIZE, "Pen Preview")
{
    // wxAutoBufferedPaintDC needs this style. OnPaint clears the whole area itself, which is why
    // Refresh is called with false.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetMinSize(size);
    Bind(wxEVT_PAINT, &CPenPreviewStatic::OnPaint, this);
}

void CPenPreviewStatic::SetPreviewParameters(CToolSettings settings)
{
    m_settings = settings;
    if (m_settings.AutoAmplitude)
        m_settings.FractalAmplitude = m_settings.PenType == PEN_BEZIER_FRACTAL ? 75 : 150;
    Refresh(false);
}

void CPenPreviewStatic::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    const wxSize size = GetClientSize();
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    dc.SetPen(wxPen(wxColour(40, 40, 40), 2));
    const int w = size.x;
    const int h = size.y;
    if (m_settings.PenType == PEN_LINE) {
        // A client area of 90 by 30 gives (3,26), (30,4), (60,26) and (87,4).
        const wxPoint zigzag[] = {{3, h - 4}, {w / 3, 4}, {2 * w / 3, h - 4}, {w - 3, 4}};
        dc.DrawLines(4, zigzag);
    } else {
        const wxPoint curve[] = {{3, h - 4}, {w / 3, 2}, {2 * w / 3, h - 2}, {w - 3, 4}};
        dc.DrawSpline(4, curve);
    }
}
