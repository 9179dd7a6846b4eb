#pragma once
// A closed figure whose last point does not repeat its first gets that point appended as the end
// of an explicit closing line, so that its closing side is a segment like the others for the
// segment searches (which walk from one array point to the next).
#include <vector>
#include "gdiplus/Gdiplus.h"

inline void CloseFigureExplicitly(Gdiplus::GraphicsPath* figure)
{
    const INT n = figure->GetPointCount();
    if (n < 2)
        return;
    std::vector<Gdiplus::PointF> points(static_cast<size_t>(n));
    std::vector<BYTE> types(static_cast<size_t>(n));
    figure->GetPathPoints(points.data(), n);
    figure->GetPathTypes(types.data(), n);
    if (points.front().X == points.back().X && points.front().Y == points.back().Y)
        return;
    types.back() = BYTE(types.back() & ~Gdiplus::PathPointTypeCloseSubpath);
    points.push_back(points.front());
    types.push_back(BYTE(Gdiplus::PathPointTypeLine | Gdiplus::PathPointTypeCloseSubpath));
    Gdiplus::GraphicsPath closed(points.data(), types.data(), INT(points.size()));
    figure->Reset();
    figure->AddPath(&closed, FALSE);
}
