#pragma once
// Small helpers shared by the stairs item's sources (geometry of points and paths, colours and
// pens of its drawings). Not for use outside the stairs item.
#include <climits>
#include <cmath>
#include <memory>
#include <vector>

#include "gdiplus/Gdiplus.h"
#include "items/core/ItemPathFigures.h"

namespace stairsdraw {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;

// The points of a path (empty for a null or empty path).
inline std::vector<Gdiplus::PointF> PathPoints(Gdiplus::GraphicsPath* path)
{
    return itemfigures::ReadFigure(path).points;
}

// Each figure of the path as a path of its own.
inline std::vector<std::unique_ptr<Gdiplus::GraphicsPath>> SplitFigures(Gdiplus::GraphicsPath* path)
{
    std::vector<std::unique_ptr<Gdiplus::GraphicsPath>> out;
    for (const itemfigures::Figure& f : itemfigures::ReadFigures(path)) {
        if (f.Empty())
            continue;
        out.emplace_back(new Gdiplus::GraphicsPath(f.points.data(), f.types.data(), f.Count()));
    }
    return out;
}

// int(length / step): the whole steps of that size in the length. A step that is not a positive
// finite number (a tread width of 0 or less from a file) gives 0, as does any quotient an int
// cannot hold.
inline int StepCount(double length, double step)
{
    if (!(step > 0.0) || !std::isfinite(step) || !std::isfinite(length) || length <= 0.0)
        return 0;
    const double q = length / step;
    if (!std::isfinite(q) || q >= double(INT_MAX))
        return 0;
    return static_cast<int>(q);
}

// The 60 degree rule of a new leg of segment stairs: the direction from the point before the last
// to the last against the direction from the new point to the last; a fold-back sharper than 60
// degrees is refused.
inline bool IsFoldAccepted(Gdiplus::PointF before, Gdiplus::PointF last, Gdiplus::PointF next)
{
    const double alpha = std::atan2(double(last.X) - before.X, double(last.Y) - before.Y);
    const double beta = std::atan2(double(last.X) - next.X, double(last.Y) - next.Y);
    const double delta = beta - alpha;
    return (delta >= kPi / 3.0 && delta <= 5.0 * kPi / 3.0) || (delta >= -5.0 * kPi / 3.0 && delta <= -kPi / 3.0);
}

// A pen of the stored colour: flat start and end caps, round dash caps and joins.
inline void SetTreadCaps(Gdiplus::Pen& pen)
{
    pen.SetLineCap(Gdiplus::LineCapFlat, Gdiplus::LineCapFlat, Gdiplus::DashCapRound);
    pen.SetLineJoin(Gdiplus::LineJoinRound);
}

} // namespace stairsdraw
