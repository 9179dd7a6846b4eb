#pragma once
// Constants and small checks shared by the map projections.
#include <cmath>
#include "gdiplus/GdiplusTypes.h"

inline constexpr double kProjectionPi = 3.14159265358979323846;
inline constexpr double kRadiansPerDegree = kProjectionPi / 180.0;
inline constexpr double kDegreesPerRadian = 57.29577951308232;

inline bool IsFinitePoint(const Gdiplus::PointF& p)
{
    return std::isfinite(p.X) && std::isfinite(p.Y);
}
