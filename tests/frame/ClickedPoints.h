// The points of an item's path as its clicks left them, written out for a failure message and
// looked up within a pixel and a half (a click's point after the view's rounding).
#pragma once

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "gdiplus/Gdiplus.h"

namespace clicked {

inline std::vector<Gdiplus::PointF> PathPoints(Gdiplus::GraphicsPath* path)
{
    std::vector<Gdiplus::PointF> points;
    const Gdiplus::INT n = path != nullptr ? path->GetPointCount() : 0;
    if (n > 0) {
        points.resize(size_t(n));
        path->GetPathPoints(points.data(), n);
    }
    return points;
}

inline std::string Text(const std::vector<Gdiplus::PointF>& points)
{
    std::ostringstream out;
    for (const Gdiplus::PointF& p : points)
        out << " (" << p.X << ", " << p.Y << ")";
    return out.str();
}

inline bool Holds(const std::vector<Gdiplus::PointF>& points, Gdiplus::PointF p)
{
    for (const Gdiplus::PointF& q : points)
        if (std::fabs(q.X - p.X) <= 1.5f && std::fabs(q.Y - p.Y) <= 1.5f)
            return true;
    return false;
}

}  // namespace clicked
