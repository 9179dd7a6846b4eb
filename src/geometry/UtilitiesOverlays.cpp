// Overlay strokes: the translucent green pen of the marks drawn over the map.
#include "geometry/XorGdi.h"

#include "gdiplus/Gdiplus.h"

namespace {

// The overlay pen: colour, the caller's width as a float, dash style 1 when dashed, GDI+ default
// caps and joins.
void SetUpOverlayPen(Gdiplus::Pen& pen, int dashed)
{
    if (dashed != 0)
        pen.SetDashStyle(Gdiplus::DashStyleDash);
}

} // namespace

void CXorGdi::DrawLine(int dashed, int width, Gdiplus::Graphics* graphics, const Gdiplus::PointF& a,
                       const Gdiplus::PointF& b)
{
    if (graphics == nullptr)
        return;
    Gdiplus::Pen pen{Gdiplus::Color(OverlayColor), Gdiplus::REAL(width)};
    SetUpOverlayPen(pen, dashed);
    graphics->DrawLine(&pen, a, b);
}

void CXorGdi::DrawRectangle(int dashed, int width, Gdiplus::Graphics* graphics, const Gdiplus::RectF& rect)
{
    if (graphics == nullptr)
        return;
    Gdiplus::Pen pen{Gdiplus::Color(OverlayColor), Gdiplus::REAL(width)};
    SetUpOverlayPen(pen, dashed);
    graphics->DrawRectangle(&pen, rect);
}

void CXorGdi::DrawCircle(int dashed, int width, Gdiplus::Graphics* graphics, const Gdiplus::RectF& rect)
{
    if (graphics == nullptr)
        return;
    Gdiplus::Pen pen{Gdiplus::Color(OverlayColor), Gdiplus::REAL(width)};
    SetUpOverlayPen(pen, dashed);
    graphics->DrawEllipse(&pen, rect);
}

void CXorGdi::DrawCircles(int dashed, int width, Gdiplus::Graphics* graphics,
                          const std::vector<Gdiplus::RectF>* rects)
{
    if (graphics == nullptr)
        return;
    Gdiplus::GraphicsPath path(Gdiplus::FillModeAlternate);
    if (rects != nullptr)
        for (const Gdiplus::RectF& rect : *rects)
            path.AddEllipse(rect);
    Gdiplus::Pen pen{Gdiplus::Color(OverlayColor), Gdiplus::REAL(width)};
    SetUpOverlayPen(pen, dashed);
    graphics->DrawPath(&pen, &path);
}
