#pragma once
// The rectangle rules every operation on items uses for the dirty rectangles it returns.
// Rectangles are in map pixels; one with zero width or height is empty.
#include "gdiplus/GdiplusTypes.h"

// The width or the height is 0.
bool IsEmptyRect(const Gdiplus::RectF& rect);
// Gathers an area: an empty running rectangle is replaced by the added one; else both are united
// (an empty added rectangle still stretches the running one to its corner).
void AddDirtyRect(Gdiplus::RectF& running, const Gdiplus::RectF& added);
// As AddDirtyRect, except that an empty added rectangle adds nothing (used where an operation
// may report "nothing changed" as an empty rectangle at the origin).
Gdiplus::RectF UniteDirty(const Gdiplus::RectF& running, const Gdiplus::RectF& next);
// The plain join: the smallest rectangle holding both, even when one is empty.
Gdiplus::RectF JoinRects(const Gdiplus::RectF& a, const Gdiplus::RectF& b);
// Strict overlap: rectangles that only touch do not intersect.
bool RectsIntersect(const Gdiplus::RectF& a, const Gdiplus::RectF& b);
