#pragma once
// LineF: a line segment given by its two ends.

#include "gdiplus/GdiplusTypes.h"

struct LineF
{
    LineF() = default;
    LineF(const Gdiplus::PointF& start, const Gdiplus::PointF& end) : Start(start), End(end) {}

    bool operator==(const LineF& other) const { return Start == other.Start && End == other.End; }
    bool operator!=(const LineF& other) const { return !(*this == other); }

    Gdiplus::PointF Start;
    Gdiplus::PointF End;
};
