#pragma once
// Small helpers the geometry tests share: point-type shorthands, reading a path's points and
// types, and appending a figure given as points and types.
#include <vector>

#include "gdiplus/Gdiplus.h"

namespace pathtest {

using namespace Gdiplus;

inline constexpr BYTE S = PathPointTypeStart;
inline constexpr BYTE L = PathPointTypeLine;
inline constexpr BYTE B = PathPointTypeBezier;
inline constexpr BYTE C = PathPointTypeCloseSubpath;

struct FigurePoints {
    std::vector<PointF> points;
    std::vector<BYTE> types;
};

inline FigurePoints Read(GraphicsPath& path)
{
    FigurePoints d;
    const INT n = path.GetPointCount();
    d.points.resize(size_t(n));
    d.types.resize(size_t(n));
    if (n > 0) {
        path.GetPathPoints(d.points.data(), n);
        path.GetPathTypes(d.types.data(), n);
    }
    return d;
}

inline void Append(GraphicsPath& path, const std::vector<PointF>& points, const std::vector<BYTE>& types)
{
    GraphicsPath figure(points.data(), types.data(), INT(points.size()));
    path.AddPath(&figure, false);
}

} // namespace pathtest
