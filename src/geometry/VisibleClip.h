#pragma once
// The part of a drawing the target can show, for the fills and shades that make only that part.
#include <algorithm>
#include <cmath>

#include "gdiplus/Gdiplus.h"

// Cuts the span (x0, y0)-(x1, y1) to the graphics' visible clip, widened to whole pixels and one
// more on every side; left as it is when the clip cannot be measured. The span may come out empty
// (x0 >= x1 or y0 >= y1).
inline void CutToVisibleClip(Gdiplus::Graphics* graphics, double& x0, double& y0, double& x1, double& y1)
{
    Gdiplus::RectF visible;
    if (graphics->GetVisibleClipBounds(&visible) != Gdiplus::Ok)
        return;
    x0 = std::max(x0, std::floor(double(visible.X)) - 1.0);
    y0 = std::max(y0, std::floor(double(visible.Y)) - 1.0);
    x1 = std::min(x1, std::ceil(double(visible.X) + visible.Width) + 1.0);
    y1 = std::min(y1, std::ceil(double(visible.Y) + visible.Height) + 1.0);
}
