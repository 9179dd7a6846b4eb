#pragma once
// The geometry behind Region and the Graphics clip: a set of polygons in fixed point, combined
// with Clipper. libgdiplus keeps path regions as bit masks capped near 1,448 x 1,448 px and fails
// beyond that, so the GDI+ layer keeps region geometry here and hands libgdiplus only single
// paths to fill or clip to.
//
// Coordinates are stored as integers in units of 1/1024 px (RegionGeometry::Scale): sub-pixel
// precision, and +-2^20 px stays within Clipper's fast integer range (beyond it Clipper switches
// to 128-bit products by itself). Input coordinates are clamped to +-2^40 px; a geometry that had
// a coordinate clamped (or not finite) is marked as overflowed, and stays so through combining.
//
// Shapes can be made under an affine map (device = map(world)): the map is applied in double
// precision before curves are flattened and coordinates rounded, so the geometry is exact to the
// flattening tolerance at the scale of the map's output.
//
// The polygons are kept normalised (Clipper's output: no overlaps, outer contours and holes in
// opposite orientations), so even-odd and non-zero filling of them agree - except just after a
// path was made into a geometry: its figures are kept as they are, with their fill rule, until
// something needs them normalised (combining, area, path data, exact emptiness or bounds). Scans,
// point tests and transforms work on the figures directly, so a path filled at a new scale is
// never sent through Clipper.

#include <vector>
#include <polyclipping/clipper.hpp>
#include "gdiplus/GdiplusTypes.h"

namespace Gdiplus {

class RegionGeometry {
public:
    static constexpr double Scale = 1024.0;
    // The bounds GDI+ gives an infinite region; also the extent used where an infinite region
    // must become polygons (xor, exclude, complement).
    static constexpr REAL InfiniteOrigin = -4194304.0f;
    static constexpr REAL InfiniteSize = 8388608.0f;
    // Flattening tolerance (px) for the curves of paths made into regions.
    static constexpr REAL DefaultFlatness = 0.125f;

    enum class Kind { Empty, Infinite, Polygons };

    // A new geometry is infinite, as a new GDI+ region is.
    RegionGeometry() = default;

    static RegionGeometry Empty();
    static RegionGeometry Infinite();
    static RegionGeometry FromRect(const RectF& rect);
    // The rectangle under the map x' = m[0] x + m[2] y + m[4], y' = m[1] x + m[3] y + m[5].
    static RegionGeometry FromRect(const RectF& rect, const double map[6]);
    // A path given by its points and types: Bezier parts are flattened to `flatness`, each
    // figure is closed, and the fill mode decides the inside (alternate = even-odd,
    // winding = non-zero). With a map, the points are mapped first and flattened after.
    static RegionGeometry FromPath(const PointF* points, const BYTE* types, INT count, FillMode fillMode,
                                   REAL flatness = DefaultFlatness);
    static RegionGeometry FromPath(const PointF* points, const BYTE* types, INT count, FillMode fillMode,
                                   const double map[6], REAL flatness = DefaultFlatness);

    Kind GetKind() const
    {
        Normalise();
        return kind;
    }
    // A coordinate went beyond +-2^40 px (or was not finite) and was clamped.
    bool Overflowed() const { return overflow; }
    // Any part beyond the bounds of the infinite region.
    bool BeyondInfinite() const;
    bool IsEmpty() const { return GetKind() == Kind::Empty; }
    bool IsInfinite() const { return kind == Kind::Infinite; }
    // Without figures at all (no normalising: figures may still cover nothing).
    bool HasNoFigures() const { return kind == Kind::Empty; }
    // The figures are still as made from a path, not yet united (see raw below).
    bool FiguresAsMade() const { return raw; }

    void MakeEmpty();
    void MakeInfinite();

    // this = this (mode) other, with the GDI+ rules for infinite and empty operands.
    void Combine(const RegionGeometry& other, CombineMode mode);
    // Whether the union with other is laid on as pieces (see pieces): done in place, it cannot fail.
    bool CanLayUnion(const RegionGeometry& other) const;
    void LayUnion(const RegionGeometry& other);

    // x' = m11 x + m21 y + dx, y' = m12 x + m22 y + dy. An infinite geometry stays infinite.
    void Transform(const REAL elements[6]);
    void Transform(const double elements[6]);
    void Translate(REAL dx, REAL dy);

    // Empty: (0, 0, 0, 0); infinite: the infinite bounds.
    RectF GetBounds() const;
    bool Equals(const RegionGeometry& other) const;

    // A point is inside when the region contains the points just right of and below it, so the
    // left and top edges of a rectangle are inside and its right and bottom edges are not.
    bool IsVisible(REAL x, REAL y) const;
    // Whether any part of the rectangle (of positive area) lies in the region.
    bool IsVisible(const RectF& rect) const;

    // The scans: rectangles on the pixel grid covering the region. A pixel belongs to the
    // region when its centre (x + 0.5, y + 0.5) is inside (the half-open rule of IsVisible), so
    // the scans' total area is the region's area to pixel precision. Rows with identical spans
    // merge into one rectangle band; bands run top to bottom, spans left to right. The scans are
    // limited to the infinite bounds.
    std::vector<Rect> GetScans() const;
    // The scans within a window (rows and columns outside it left out).
    std::vector<Rect> GetScans(const Rect& window) const;

    // The area in px^2 (infinite: the infinite extent's area).
    double GetArea() const;

    // The region as path data: every polygon a closed figure; fill it with either fill mode.
    void GetPathData(std::vector<PointF>& points, std::vector<BYTE>& types) const;

    const ClipperLib::Paths& GetPolygons() const
    {
        Normalise();
        return polygons;
    }

private:
    static ClipperLib::Paths InfinitePolygons();
    const ClipperLib::Paths& PolygonsOrInfinite(ClipperLib::Paths& scratch) const;
    void SetPolygons(ClipperLib::Paths&& result);
    void CombineOperands(const RegionGeometry& other, CombineMode mode);
    // Normalised polygons turned to lie as a piece (see pieces).
    static void LayAsPiece(ClipperLib::Paths& normalised);

    // Figures as made from a path become normalised polygons.
    void Normalise() const
    {
        if (raw)
            NormaliseFigures();
    }
    void NormaliseFigures() const;
    bool Inside(int winding) const { return raw && evenOdd ? (winding & 1) != 0 : winding != 0; }

    mutable Kind kind = Kind::Infinite;
    bool overflow = false;
    mutable bool raw = false;         // polygons are a path's figures, filled by the rule below
    // The raw figures are normalised pieces laid one after another, each outer contour turning
    // the positive way: their non-zero fill is the pieces' union. A union with more pieces only
    // lays them on; they are united once, when something needs them normalised (a dirty region
    // grown by one rectangle per changed item would be united again with every rectangle).
    mutable bool pieces = false;
    bool evenOdd = false;
    mutable ClipperLib::Paths polygons;   // meaningful for Kind::Polygons only
};

} // namespace Gdiplus
