#pragma once
// LineF: a line segment given by its two ends.

#include "gdiplus/GdiplusTypes.h"

struct LineF {
    LineF() = default;
    LineF(const Gdiplus::PointF& p1, const Gdiplus::PointF& p2) : P1(p1), P2(p2) {}
    Gdiplus::PointF P1; // first end
    Gdiplus::PointF P2; // second end
};
