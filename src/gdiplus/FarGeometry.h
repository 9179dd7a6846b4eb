#pragma once
// Geometry reaching far off the drawing surface, cut down before libgdiplus rasterises it.
//
// With antialiasing, libgdiplus 6.1 (through cairo's rasteriser) fills wrongly once a vertex lies
// about 2^17 device px from the surface (measured: a triangle with one vertex at y = -140,000
// paints the whole target; a stroke through such a vertex paints nothing or the wrong place).
// Geometry whose device coordinates all stay within kSafeDevice of the device origin goes to the
// library as it is. Beyond that the Graphics wrapper clips fills to the visible area (Clipper,
// through RegionGeometry) and cuts strokes into the pieces near it (CutStroke), and draws those.
//
// Maps are affine, x' = m[0] x + m[2] y + m[4], y' = m[1] x + m[3] y + m[5].

#include <vector>
#include "gdiplus/GdiplusTypes.h"

namespace Gdiplus::fargeometry {

// Device coordinates (px) up to this far from the origin are drawn right; surfaces are at most
// 32,767 px a side, so the visible area and the margins cut to stay inside it.
constexpr double kSafeDevice = 65536.0;

struct Box {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    Box Grown(double d) const { return { x0 - d, y0 - d, x1 + d, y1 + d }; }
    bool Contains(double x, double y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
    bool Meets(const Box& o) const { return x0 <= o.x1 && o.x0 <= x1 && y0 <= o.y1 && o.y0 <= y1; }
};

bool Invert(const double m[6], double out[6]);

// Every point maps within the safe range. A point that is not finite counts as near: such input
// goes to the library as it always did.
bool AllNear(const double toDevice[6], const PointF* points, INT count);

// The fill of a path (its figures closed, Bezier parts flattened in device space) within `area`
// (device), as closed polygons mapped back to world coordinates. The polygons are normalised:
// either fill rule fills them alike. Throws what Clipper throws.
std::vector<std::vector<PointF>> ClipFill(const PointF* points, const BYTE* types, INT count, FillMode fillMode,
                                          const double toDevice[6], const double toWorld[6], const Box& area);

// One figure, or a piece of one, to stroke: world points with path point types (the first a
// start point; a figure kept whole keeps its close flag). `offset` is the length of its figure
// before the piece, in the stroke's own units (see StrokeCut::measure): dashes stay in phase
// when the pen's dash offset grows by it.
struct Piece {
    std::vector<PointF> points;
    std::vector<BYTE> types;
    double offset = 0;
};

struct StrokeCut {
    double toDevice[6];
    double toWorld[6];
    // Linear map from a device vector to a vector whose length counts in the stroke's units.
    double measure[4] = { 1, 0, 0, 1 };
    // The visible area grown by the pen's reach: pieces that meet no part of it are left out.
    Box inner;
    // Grown well beyond: segments are cut where they leave it, so the caps drawn at a cut stay
    // out of sight, and all that is drawn stays within the safe range.
    Box outer;
    // A closed figure cut apart becomes one piece through its start point (its join kept), not
    // two pieces meeting there. Off for dashed pens, whose pattern starts again at that point.
    bool joinAcrossStart = true;
};

// The path's figures as pieces to stroke. A figure whose points all lie within the safe range is
// kept whole, as it is. Of the others, the parts inside `outer` are kept (Bezier parts reaching
// outside it flattened to lines in device space) and cut where they leave it; pieces not meeting
// `inner` are dropped.
std::vector<Piece> CutStroke(const PointF* points, const BYTE* types, INT count, const StrokeCut& cut);

} // namespace Gdiplus::fargeometry
