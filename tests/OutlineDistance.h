/*
 * Walks the flattened path's points once, treats each as the start of a straight segment and keeps
 * the smallest distance from p to a segment. A path without points gives the largest double.
 */
#pragma once
// How far a point lies from the outline of a path's figures, each figure closed (a room's or a
// corridor's wall line), the path flattened first.
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>
#include "gdiplus/Gdiplus.h"

inline double DistanceToOutline(const Gdiplus::GraphicsPath& path, Gdiplus::PointF p)
{
    using namespace Gdiplus;
    // Flatten changes the path it is called on, so it works on a copy.
    GraphicsPath line;
    line.AddPath(&path, FALSE);
    line.Flatten(nullptr, 0.25f);
    const INT count = line.GetPointCount();
    std::vector<PointF> points(static_cast<size_t>(std::max(count, 0)));
    std::vector<BYTE> types(points.size());
    if (count > 0) {
        line.GetPathPoints(points.data(), count);
        line.GetPathTypes(types.data(), count);
    }
    double nearest = std::numeric_limits<double>::max();
    size_t start = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        if ((types[i] & PathPointTypePathTypeMask) == PathPointTypeStart)
            start = i;
        const bool last = i + 1 == points.size() || (types[i + 1] & PathPointTypePathTypeMask) == PathPointTypeStart;
        // A figure's last point joins back to its start: with points 0 to 3, the fourth segment is
        // 3 to 0.
        const PointF a = points[i], b = last ? points[start] : points[i + 1];
        const double dx = b.X - a.X, dy = b.Y - a.Y, length = dx * dx + dy * dy;
        double t = length > 0 ? ((p.X - a.X) * dx + (p.Y - a.Y) * dy) / length : 0.0;
        // Clamping keeps the nearest point on the segment: from (0,0) to (10,0) with p (13,4), t
        // falls from 1.3 to 1 and the distance is 5.
        t = std::max(0.0, std::min(1.0, t));
        nearest = std::min(nearest, std::hypot(a.X + t * dx - p.X, a.Y + t * dy - p.Y));
    }
    return nearest;
}
