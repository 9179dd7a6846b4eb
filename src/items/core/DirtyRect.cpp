/*
 * Plain rectangle arithmetic on edges. The two ways of gathering differ only for an empty
 * addition: joining (10,10,5,5) with an empty rectangle at the origin gives (0,0,15,15) in
 * AddDirtyRect, while UniteDirty keeps (10,10,5,5).
 */
#include "items/core/DirtyRect.h"
#include <algorithm>

bool IsEmptyRect(const Gdiplus::RectF& rect)
{
    return rect.Width == 0.0f || rect.Height == 0.0f;
}

Gdiplus::RectF JoinRects(const Gdiplus::RectF& a, const Gdiplus::RectF& b)
{
    const float left = std::min(a.X, b.X);
    const float top = std::min(a.Y, b.Y);
    const float right = std::max(a.X + a.Width, b.X + b.Width);
    const float bottom = std::max(a.Y + a.Height, b.Y + b.Height);
    return Gdiplus::RectF(left, top, right - left, bottom - top);
}

void AddDirtyRect(Gdiplus::RectF& running, const Gdiplus::RectF& added)
{
    running = IsEmptyRect(running) ? added : JoinRects(running, added);
}

bool RectsIntersect(const Gdiplus::RectF& a, const Gdiplus::RectF& b)
{
    // Each comparison is strict, so boxes sharing just an edge give false.
    return a.X < b.X + b.Width && b.X < a.X + a.Width && a.Y < b.Y + b.Height && b.Y < a.Y + a.Height;
}

Gdiplus::RectF UniteDirty(const Gdiplus::RectF& running, const Gdiplus::RectF& next)
{
    if (IsEmptyRect(running))
        return next;
    if (IsEmptyRect(next))
        return running;
    return JoinRects(running, next);
}
