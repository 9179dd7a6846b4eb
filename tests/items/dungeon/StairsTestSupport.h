#pragma once
// Helpers of the stairs tests: stairs built from clicks as the view feeds them, and pixel reads.
#include <cmath>
#include <memory>
#include <vector>

#include "gdiplus/Gdiplus.h"
#include "items/ItemsTestSupport.h"
#include "items/dungeon/fixtures/StairsItem.h"

namespace stairstest {

constexpr double kPi = 3.14159265358979323846;

// The tool's settings with the stair type.
inline CStairsToolSettings Settings(StairType type)
{
    CStairsToolSettings s;
    s.StairKind = type;
    return s;
}

// Segment stairs through the points, clicked with the line pen (the preview point on each click).
inline std::unique_ptr<CStairsItem> Stairs(const std::vector<Gdiplus::PointF>& points)
{
    auto stairs = std::make_unique<CStairsItem>();
    CStairsToolSettings s = Settings(STAIR_TYPE_SEGMENT);
    stairs->SetToolSettings(&s);
    for (const Gdiplus::PointF& p : points) {
        stairs->SetPreviewPoint(p);
        stairs->AddPoint(p);
    }
    return stairs;
}

// Spiral or platform stairs about the centre: the size click at the corner, then the start and
// sweep clicks, finished as the view finishes them (no render slot).
inline std::unique_ptr<CStairsItem> Arc(StairType type, Gdiplus::PointF centre, Gdiplus::PointF corner,
                                        Gdiplus::PointF startClick, Gdiplus::PointF sweepClick)
{
    auto stairs = std::make_unique<CStairsItem>();
    CStairsToolSettings s = Settings(type);
    stairs->SetToolSettings(&s);
    stairs->Reset();
    stairs->AddPoint(centre);
    stairs->AddPoint(corner);
    stairs->AddPoint(startClick);
    stairs->AddPoint(sweepClick);
    stairs->CreateStairs(nullptr, nullptr);
    return stairs;
}

// An angle brought into [0, 2 pi).
inline double Turn(double a)
{
    a = std::fmod(a, 2.0 * kPi);
    return a < 0.0 ? a + 2.0 * kPi : a;
}

// Whether two angles name the same direction (within the tolerance, radians).
inline bool SameDirection(double a, double b, double tolerance = 1e-4)
{
    const double d = std::fabs(Turn(a) - Turn(b));
    return d < tolerance || std::fabs(d - 2.0 * kPi) < tolerance;
}

// Sum of red, green and blue of a straight pixel, weighted by its alpha: 0 for transparent or
// black, 765 for opaque white.
inline int Light(Gdiplus::ARGB c)
{
    const int a = int(c >> 24);
    return (int((c >> 16) & 0xFF) + int((c >> 8) & 0xFF) + int(c & 0xFF)) * a / 255;
}

inline bool IsDark(Gdiplus::ARGB c) { return (c >> 24) > 150 && Light(c) < 200; }

} // namespace stairstest
