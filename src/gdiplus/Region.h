#pragma once
// Region: an area of the plane, combined from rectangles, paths and other regions.
// The geometry is kept by the layer itself (RegionGeometry: polygons combined with Clipper), not
// as a libgdiplus region, whose path regions are bit masks that fail at map sizes. Each method
// keeps its status as the last status, as GDI+ does.
//
// Pixel rule: a point is in the region when the region contains the points just right of and
// below it; a pixel (scans) is in it when its centre is.
//
// Precision: a region keeps how it was made (its rectangles, paths and combinations, a small tree
// shared between clones) beside its geometry in world units. Where it is used at another scale -
// filled, set as a clip, tested with a Graphics, scanned under a matrix - it is made again under
// that transform, so curves are flattened and coordinates rounded at the device scale: the result
// stays within a pixel of the exact shape at any zoom.
//
// Coordinates beyond +-2^40 units, and scans beyond the bounds of the infinite region
// (+-4,194,304), are answered with ValueOverflow.

#include <memory>
#include <vector>
#include "gdiplus/GdiplusBase.h"
#include "gdiplus/GdiplusTypes.h"

namespace Gdiplus {

class Graphics;
class GraphicsPath;
class Matrix;
class RegionGeometry;

class Region : public GdiplusBase {
public:
    Region();                          // infinite
    explicit Region(const RectF& rect);
    explicit Region(const Rect& rect);
    explicit Region(const GraphicsPath* path);
    ~Region();
    Region(const Region&) = delete;
    Region& operator=(const Region&) = delete;

    Region* Clone() const;

    Status MakeInfinite();
    Status MakeEmpty();

    Status Intersect(const RectF& rect);
    Status Intersect(const Rect& rect);
    Status Intersect(const GraphicsPath* path);
    Status Intersect(const Region* region);
    Status Union(const RectF& rect);
    Status Union(const Rect& rect);
    Status Union(const GraphicsPath* path);
    Status Union(const Region* region);
    Status Xor(const RectF& rect);
    Status Xor(const Rect& rect);
    Status Xor(const GraphicsPath* path);
    Status Xor(const Region* region);
    Status Exclude(const RectF& rect);
    Status Exclude(const Rect& rect);
    Status Exclude(const GraphicsPath* path);
    Status Exclude(const Region* region);
    Status Complement(const RectF& rect);
    Status Complement(const Rect& rect);
    Status Complement(const GraphicsPath* path);
    Status Complement(const Region* region);

    Status Translate(REAL dx, REAL dy);
    Status Translate(INT dx, INT dy);
    Status Transform(const Matrix* matrix);

    Status GetBounds(RectF* rect, const Graphics* g) const;
    // The smallest integer rectangle holding the bounds.
    Status GetBounds(Rect* rect, const Graphics* g) const;

    BOOL IsEmpty(const Graphics* g) const;
    BOOL IsInfinite(const Graphics* g) const;
    BOOL Equals(const Region* region, const Graphics* g) const;

    BOOL IsVisible(const PointF& point, const Graphics* g = nullptr) const;
    BOOL IsVisible(REAL x, REAL y, const Graphics* g = nullptr) const;
    BOOL IsVisible(const Point& point, const Graphics* g = nullptr) const;
    BOOL IsVisible(INT x, INT y, const Graphics* g = nullptr) const;
    // Whether any part of the rectangle lies in the region.
    BOOL IsVisible(const RectF& rect, const Graphics* g = nullptr) const;
    BOOL IsVisible(REAL x, REAL y, REAL width, REAL height, const Graphics* g = nullptr) const;
    BOOL IsVisible(const Rect& rect, const Graphics* g = nullptr) const;
    BOOL IsVisible(INT x, INT y, INT width, INT height, const Graphics* g = nullptr) const;

    // Scans of the region transformed by the matrix (null: identity): rectangles on the pixel
    // grid, bands top to bottom, left to right in a band; their areas add up to the region's.
    UINT GetRegionScansCount(const Matrix* matrix) const;
    // Writes *count rectangles (all of them: size the array by GetRegionScansCount); with a null
    // array only *count is set.
    Status GetRegionScans(const Matrix* matrix, RectF* rects, INT* count) const;
    Status GetRegionScans(const Matrix* matrix, Rect* rects, INT* count) const;

    Status GetLastStatus() const;

    // Not in the standard API: the path that represents the region, every polygon a closed
    // figure, fill mode alternate (outer contours and holes run in opposite directions, so
    // non-zero filling gives the same area). Replaces the path's contents. An infinite region
    // gives the rectangle of the infinite bounds, an empty one an empty path.
    Status GetPath(GraphicsPath* path) const;

    // How a region was made (Region.cpp); named here only for the helpers there.
    struct Shape;
    using ShapePtr = std::shared_ptr<const Shape>;

private:
    friend class Graphics;
    void Changed();   // after the world geometry changed: drops what was made from it
    const RegionGeometry& Geometry() const { return *geometry; }
    // The region made under the map device = map(world) (six elements as a Matrix holds them);
    // the last one asked for is kept.
    const RegionGeometry& DeviceGeometry(const double map[6]) const;
    // The scans of that geometry within a device window; the last ones asked for are kept.
    const std::vector<Rect>& DeviceScans(const double map[6], const Rect& window) const;
    // The region becomes the geometry `g` mapped by `map` (null: as it is).
    void SetGeometry(const RegionGeometry& g, const double map[6] = nullptr);
    Status Combine(const ShapePtr& other, const RegionGeometry& otherWorld, CombineMode mode);
    Status CombineRect(const RectF& rect, CombineMode mode);
    Status CombinePath(const GraphicsPath* path, CombineMode mode);
    Status CombineRegion(const Region* region, CombineMode mode);
    Status Scans(const Matrix* matrix, const std::vector<Rect>*& scans) const;
    Status SetStatus(Status s) const;

    RegionGeometry* geometry;                 // in world units
    ShapePtr shape;                           // how the region was made
    struct DeviceCache;
    mutable DeviceCache* deviceCache = nullptr;   // the geometry and scans of the last map asked for
    mutable Status lastResult = Ok;
};

} // namespace Gdiplus
