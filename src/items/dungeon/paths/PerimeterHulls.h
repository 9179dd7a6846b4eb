#pragma once
// CPerimeterHulls: the convex hulls of the figures of a perimeter path, remembered by the path's
// stamp, for hit tests that are mostly far from the item: a point farther than the tolerance
// from every hull can be neither inside the perimeter nor on its outline. Long thin children
// (a diagonal path) hold many points in their boxes that their shape is nowhere near; their hit
// test then copies and reads the whole perimeter to answer false.
#include <cstdint>
#include <memory>
#include <vector>

#include "gdiplus/Gdiplus.h"

class CPerimeterHulls
{
public:
    // Whether the hulls were measured from the path as it is now.
    bool Holds(const Gdiplus::GraphicsPath& path) const { return stamp != 0 && stamp == path.GetStamp(); }
    // Measures the hulls of the path's figures afresh (none for an empty path, a path with a
    // coordinate that is not finite or beyond kLargest).
    void Measure(const Gdiplus::GraphicsPath& path);
    // True only when the point lies farther than tolerance (with a margin for the rounding of
    // the hit test's single-precision arithmetic) from the hull of every figure measured: the
    // perimeter's fill and the outline test within tolerance both answer false there. False
    // whenever the hulls cannot tell.
    bool FarFrom(Gdiplus::PointF point, double tolerance) const;

    // FarFrom with the hulls of the outer perimeter cache, measured again (and made, into hulls)
    // where the cache changed since; the caller answers false itself while the cache is to be
    // rebuilt.
    static bool CacheFarFrom(std::unique_ptr<CPerimeterHulls>& hulls, const Gdiplus::GraphicsPath& cache,
                             Gdiplus::PointF point, double tolerance);

    // Coordinates beyond this are left to the hit test itself.
    static constexpr double kLargest = 1.0e7;

private:
    struct Plane {
        double nx, ny, c;  // unit outward normal; every point q of the figure has n . q <= c
    };
    struct Figure {
        double minX, minY, maxX, maxY;
        std::uint32_t firstPlane, planeCount;
    };
    std::uint64_t stamp = 0;
    bool usable = false;
    double margin = 0.0;
    std::vector<Figure> figures;
    std::vector<Plane> planes;
};
