#pragma once
// CXorGdi: the one pen of the interactive marks drawn over the map on the window (handle
// squares, the rotation-centre crosshair, point-editing guides). Despite the name it paints with
// an ordinary translucent pen, no raster operation. Static operations only; a new pen is made
// and freed in every call. Defined in UtilitiesOverlays.cpp.

#include <vector>
#include "gdiplus/GdiplusTypes.h"

namespace Gdiplus {
class Graphics;
}

class CXorGdi
{
public:
    CXorGdi() = delete;

    // ARGB of the overlay pen: a translucent bright green.
    static constexpr Gdiplus::ARGB OverlayColor = 0xC839FF14;

    // Each takes the dashed flag (any non-zero value: dash style 1) and the pen width (whole
    // world units) first, then the graphics, then the shape, in the graphics' current coordinates.
    static void DrawLine(int dashed, int width, Gdiplus::Graphics* graphics, const Gdiplus::PointF& a,
                         const Gdiplus::PointF& b);
    static void DrawRectangle(int dashed, int width, Gdiplus::Graphics* graphics, const Gdiplus::RectF& rect);
    // The ellipse inscribed in the rectangle.
    static void DrawCircle(int dashed, int width, Gdiplus::Graphics* graphics, const Gdiplus::RectF& rect);
    // One ellipse per rectangle, in order, in one path drawn once.
    static void DrawCircles(int dashed, int width, Gdiplus::Graphics* graphics,
                            const std::vector<Gdiplus::RectF>* rects);
};
