/*
 * Keeps an area as empty, infinite or a set of fixed-point polygons, and builds, combines,
 * transforms and queries it with Clipper. Rectangles and paths enter through FromRect and
 * FromPath; a path's figures, and unions laid on top of each other, stay raw until some operation
 * needs disjoint contours. Normalising a raw area rewrites its polygons even on a const object and
 * may turn it into an empty one, so a method that normalises reads the kind again afterwards.
 * Point tests and scans instead count windings over the polygons as they stand. Coordinates out of
 * range are clamped and recorded in an overflow flag, which combinations carry on from both
 * operands.
 */
#include "gdiplus/RegionGeometry.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

namespace Gdiplus {

using ClipperLib::cInt;
using ClipperLib::IntPoint;
using ClipperLib::Path;
using ClipperLib::Paths;

namespace {

constexpr double kScale = RegionGeometry::Scale;
constexpr double kMaxCoordinate = 1099511627776.0;   // 2^40 px; 2^50 in fixed point, well in Clipper's range
// 2^40 px stored as 2^50 means 1024 units to the pixel, so this is 512: the distance from a
// pixel's edge to its centre.
constexpr cInt kHalfPixel = cInt(kScale / 2);

// Fixed point of v; a value beyond the range (or not finite) is clamped and sets `overflow`.
cInt ToFixed(double v, bool& overflow)
{
    // NaN becomes 0 and an infinity the limit of its sign, so the rounding below gets a finite
    // value that fits. The flag is only ever set here, so one variable can collect the result of
    // many calls.
    if (!std::isfinite(v)) {
        overflow = true;
        v = std::isnan(v) ? 0.0 : (v > 0 ? kMaxCoordinate : -kMaxCoordinate);
    } else if (std::fabs(v) > kMaxCoordinate) {
        overflow = true;
    }
    v = std::clamp(v, -kMaxCoordinate, kMaxCoordinate);
    return cInt(std::llround(v * kScale));
}

IntPoint ToFixed(double x, double y, bool& overflow) { return IntPoint(ToFixed(x, overflow), ToFixed(y, overflow)); }

struct DPoint {
    double x, y;
};

// Column-pair layout: x' = m0*x + m2*y + m4 and y' = m1*x + m3*y + m5. With {0, 1, -1, 0, 5, 0}
// the point (2, 3) goes to (-3 + 5, 2) = (2, 2). A null map leaves the point as it is.
DPoint Map(const double* m, double x, double y)
{
    if (!m)
        return { x, y };
    return { m[0] * x + m[2] * y + m[4], m[1] * x + m[3] * y + m[5] };
}

Paths RectPolygons(double x, double y, double w, double h, bool& overflow, const double* m = nullptr)
{
    Path p;
    // The four corners are mapped one by one, so a rotation or shear gives a true parallelogram
    // rather than its bounding box.
    const DPoint corners[4] = { Map(m, x, y), Map(m, x + w, y), Map(m, x + w, y + h), Map(m, x, y + h) };
    for (const DPoint& c : corners)
        p.push_back(ToFixed(c.x, c.y, overflow));
    return Paths{ p };
}

// Runs one Clipper operation on normalised (or raw, for building) polygons.
Paths Execute(const Paths& subject, const Paths* clip, ClipperLib::ClipType type,
              ClipperLib::PolyFillType subjectFill = ClipperLib::pftNonZero)
{
    // The clip operand is filled non-zero whatever the subject's rule, so it has to be normalised
    // before it comes here; only the subject may be raw, with its own rule passed in.
    ClipperLib::Clipper clipper;
    clipper.AddPaths(subject, ClipperLib::ptSubject, true);
    if (clip)
        clipper.AddPaths(*clip, ClipperLib::ptClip, true);
    Paths out;
    clipper.Execute(type, out, subjectFill, ClipperLib::pftNonZero);
    return out;
}

// Appends the flattened cubic Bezier p0..p3 (without p0) to `out`. The number of equal
// parameter steps bounds the distance between curve and chords by the tolerance:
// error <= 3/4 * max |second difference| / n^2.
void FlattenBezier(const DPoint& p0, const DPoint& p1, const DPoint& p2, const DPoint& p3, double tolerance,
                   Path& out, bool& overflow)
{
    double ax = p0.x - 2.0 * p1.x + p2.x, ay = p0.y - 2.0 * p1.y + p2.y;
    double bx = p1.x - 2.0 * p2.x + p3.x, by = p1.y - 2.0 * p2.y + p3.y;
    double l = std::max(std::hypot(ax, ay), std::hypot(bx, by));
    int n = 1;
    // With a largest second difference of 100 and a tolerance of 0.25, sqrt(0.75 * 100 / 0.25) =
    // 17.3 gives 18 steps. Evenly spaced control points on a line give 0 and a single chord, as
    // does a length that is not finite. The cap keeps a huge curve from producing unbounded
    // points.
    if (std::isfinite(l) && l > 0)
        n = int(std::clamp(std::ceil(std::sqrt(0.75 * l / tolerance)), 1.0, 65536.0));
    for (int i = 1; i < n; ++i) {
        double t = double(i) / n, u = 1.0 - t;
        double b0 = u * u * u, b1 = 3 * u * u * t, b2 = 3 * u * t * t, b3 = t * t * t;
        out.push_back(ToFixed(b0 * p0.x + b1 * p1.x + b2 * p2.x + b3 * p3.x,
                              b0 * p0.y + b1 * p1.y + b2 * p2.y + b3 * p3.y, overflow));
    }
    // The end point is taken as given, not evaluated at t = 1, so the next segment starts exactly
    // where this one stops.
    out.push_back(ToFixed(p3.x, p3.y, overflow));
}

// Ceiling of a / kScale - 1/2: the first pixel index whose centre lies at or right of (below)
// the fixed-point coordinate a.
long long FirstPixelAtOrAfter(double a)
{
    // For a = 512 this is 0, for 513 it is 1: a centre exactly on the edge belongs to the pixel.
    // Using the same rule for the start and the exclusive end of a span gives neighbouring areas
    // each pixel once, with no gap or overlap. A span from 0 to 2048 covers pixels 0 and 1.
    return (long long)std::ceil((a - double(kHalfPixel)) / kScale);
}

} // namespace

// ------------------------------------------------------------------ construction

RegionGeometry RegionGeometry::Empty()
{
    RegionGeometry g;
    g.kind = Kind::Empty;
    return g;
}

RegionGeometry RegionGeometry::Infinite()
{
    // A default-constructed object stands for the infinite area, which is why Empty has to set the
    // kind itself.
    return RegionGeometry();
}

RegionGeometry RegionGeometry::FromRect(const RectF& rect)
{
    return FromRect(rect, nullptr);
}

RegionGeometry RegionGeometry::FromRect(const RectF& rect, const double map[6])
{
    RegionGeometry g;
    if (!(rect.Width > 0 && rect.Height > 0)) {   // also refuses NaN sizes
        g.kind = Kind::Empty;
        return g;
    }
    bool overflow = false;
    Paths p = RectPolygons(rect.X, rect.Y, rect.Width, rect.Height, overflow, map);
    // A map may mirror the corners: normalise.
    g.SetPolygons(map ? Execute(p, nullptr, ClipperLib::ctUnion) : std::move(p));
    g.overflow = overflow;
    return g;
}

RegionGeometry RegionGeometry::FromPath(const PointF* points, const BYTE* types, INT count, FillMode fillMode,
                                        REAL flatness)
{
    return FromPath(points, types, count, fillMode, nullptr, flatness);
}

RegionGeometry RegionGeometry::FromPath(const PointF* points, const BYTE* types, INT count, FillMode fillMode,
                                        const double map[6], REAL flatness)
{
    Paths figures;
    Path figure;
    bool overflow = false;
    // The tolerance applies after mapping, because the control points are mapped before they are
    // flattened: under a device map it is measured in device units.
    double tolerance = (flatness > 0 && std::isfinite(flatness)) ? flatness : DefaultFlatness;
    auto endFigure = [&] {
        // Fewer than three points enclose no area, so such a figure is dropped. The clear below
        // puts the moved-from vector back into a known empty state for the next figure.
        if (figure.size() >= 3)
            figures.push_back(std::move(figure));
        figure.clear();
    };
    auto at = [&](INT i) { return Map(map, points[i].X, points[i].Y); };
    bool newFigure = true;
    for (INT i = 0; points && types && i < count; ++i) {
        BYTE type = types[i] & PathPointTypePathTypeMask;
        // The first point of the loop always lands here, so the curve branch can read point i - 1.
        // A point that follows a closed figure also starts a new one, even if its type says line
        // or curve.
        if (newFigure || type == PathPointTypeStart || figure.empty()) {
            endFigure();
            DPoint p = at(i);
            figure.push_back(ToFixed(p.x, p.y, overflow));
            // A Bezier segment needs three consecutive curve points; if fewer are left, they fall
            // to the last branch and are joined by straight lines.
            newFigure = false;
        } else if (type == PathPointTypeBezier && i + 2 < count
                   && (types[i + 1] & PathPointTypePathTypeMask) == PathPointTypeBezier
                   && (types[i + 2] & PathPointTypePathTypeMask) == PathPointTypeBezier) {
            FlattenBezier(at(i - 1), at(i), at(i + 1), at(i + 2), tolerance, figure, overflow);
            i += 2;
        } else {
            DPoint p = at(i);
            figure.push_back(ToFixed(p.x, p.y, overflow));
        }
        // After a curve i has moved to its end point, so the close flag is read from the last of
        // the three points, where it is stored.
        if (types[i] & PathPointTypeCloseSubpath)
            newFigure = true;
    }
    endFigure();

    RegionGeometry g;
    g.SetPolygons(std::move(figures));
    // These flags come after SetPolygons, which clears raw. The figures may still overlap or cross
    // themselves, so they have no meaning without evenOdd until they are normalised.
    g.raw = g.kind == Kind::Polygons;
    g.evenOdd = fillMode != FillModeWinding;
    g.overflow = overflow;
    return g;
}

// Unites the raw figures under their own fill rule into contours that the non-zero rule fills the
// same way. Figures that enclose nothing leave no polygon, so the kind can change from Polygons to
// Empty here.
void RegionGeometry::NormaliseFigures() const
{
    raw = false;
    pieces = false;
    polygons = Execute(polygons, nullptr, ClipperLib::ctUnion,
                       evenOdd ? ClipperLib::pftEvenOdd : ClipperLib::pftNonZero);
    kind = polygons.empty() ? Kind::Empty : Kind::Polygons;
}

void RegionGeometry::MakeEmpty()
{
    kind = Kind::Empty;
    raw = false;
    pieces = false;
    overflow = false;
    polygons.clear();
}

void RegionGeometry::MakeInfinite()
{
    kind = Kind::Infinite;
    raw = false;
    pieces = false;
    overflow = false;
    polygons.clear();
}

// Takes over the polygons as already normalised; a caller with raw figures sets raw afterwards.
// The overflow flag is left alone, so callers set or restore it themselves.
void RegionGeometry::SetPolygons(Paths&& result)
{
    raw = false;
    pieces = false;
    polygons = std::move(result);
    kind = polygons.empty() ? Kind::Empty : Kind::Polygons;
}

// Laying needs both sides to mean the same under the non-zero rule: this one normalised or already
// made of pieces, the other normalised. A path's raw figures may be even-odd or turn either way,
// so they are refused.
bool RegionGeometry::CanLayUnion(const RegionGeometry& other) const
{
    return kind == Kind::Polygons && (!raw || pieces) && other.kind == Kind::Polygons && !other.raw;
}

// Unites by appending polygons without running Clipper, which makes a long series of unions cheap;
// the real union is put off until something normalises. Where two pieces overlap the winding is 2,
// inside under non-zero but outside under even-odd, hence evenOdd is set to false.
void RegionGeometry::LayUnion(const RegionGeometry& other)
{
    if (!raw) {
        LayAsPiece(polygons);
        raw = true;
        pieces = true;
        evenOdd = false;
    }
    Paths laid = other.polygons;
    LayAsPiece(laid);
    polygons.insert(polygons.end(), std::make_move_iterator(laid.begin()), std::make_move_iterator(laid.end()));
    overflow = overflow || other.overflow;
}

// Makes a piece count as positive winding. If one of two overlapping rectangles turned the other
// way, +1 and -1 would add up to 0 and their overlap would drop out of the union.
void RegionGeometry::LayAsPiece(Paths& normalised)
{
    // Clipper's output turns its outer contours the positive way; a rectangle kept as made turns
    // by its corners' order, and a lone contour has no holes to keep opposite.
    if (normalised.size() == 1 && !ClipperLib::Orientation(normalised.front()))
        ClipperLib::ReversePath(normalised.front());
}

Paths RegionGeometry::InfinitePolygons()
{
    bool overflow = false;
    return RectPolygons(InfiniteOrigin, InfiniteOrigin, InfiniteSize, InfiniteSize, overflow);
}

// Returns either the member polygons or `scratch` filled with the infinite rectangle, so the
// caller's scratch has to outlive the returned reference.
const Paths& RegionGeometry::PolygonsOrInfinite(Paths& scratch) const
{
    Normalise();
    if (kind != Kind::Infinite)
        return polygons;
    scratch = InfinitePolygons();
    return scratch;
}

// ------------------------------------------------------------------ combining

void RegionGeometry::Combine(const RegionGeometry& other, CombineMode mode)
{
    // Combining an area with itself works from a copy, so the operand does not change while this
    // object is being rewritten.
    if (&other == this) {
        RegionGeometry copy(other);
        Combine(copy, mode);
        return;
    }
    if (mode != CombineModeReplace) {
        // Taken before the operation because some branches assign the other operand or clear the
        // flag: an area that once lost precision by clamping stays marked even if the result is
        // empty.
        bool either = overflow || other.overflow;
        CombineOperands(other, mode);
        overflow = either;
        return;
    }
    *this = other;
}

void RegionGeometry::CombineOperands(const RegionGeometry& other, CombineMode mode)
{
    // A path's figures cut to a region (a far fill cut to the view): one intersection under the
    // path's fill rule gives what normalising the figures first gives, without first uniting the
    // whole figure, whose cost grows faster than its points while the cut keeps only what the
    // region covers.
    if (mode == CombineModeIntersect && raw && kind == Kind::Polygons) {
        // Only the other operand is normalised, since Execute fills the clip non-zero. If it is
        // infinite the figures stay raw and nothing is computed.
        other.Normalise();
        if (other.IsInfinite())
            return;
        if (other.kind == Kind::Empty) {
            *this = other;
            return;
        }
        SetPolygons(Execute(polygons, &other.polygons, ClipperLib::ctIntersection,
                            evenOdd ? ClipperLib::pftEvenOdd : ClipperLib::pftNonZero));
        return;
    }
    // Tested before the Normalise calls below, which would merge the pieces and lose the saving.
    if (mode == CombineModeUnion && CanLayUnion(other)) {
        LayUnion(other);
        return;
    }
    Normalise();
    other.Normalise();
    // Storage for the infinite rectangle where an operand needs one; declared out here so it lives
    // through the Execute call.
    Paths a, b;
    switch (mode) {
    case CombineModeReplace:
        *this = other;
        return;
    case CombineModeIntersect:
        // Infinite changes nothing in an intersection and empty decides it, so these cases need no
        // polygons. The infinite rectangle is not used, so a finite area reaching beyond those
        // bounds is not cut by them.
        if (other.IsInfinite() || IsEmpty())
            return;
        if (IsInfinite() || other.IsEmpty()) {
            *this = other;
            return;
        }
        SetPolygons(Execute(polygons, &other.polygons, ClipperLib::ctIntersection));
        return;
    case CombineModeUnion:
        if (IsInfinite() || other.IsEmpty())
            return;
        if (other.IsInfinite() || IsEmpty()) {
            *this = other;
            return;
        }
        SetPolygons(Execute(polygons, &other.polygons, ClipperLib::ctUnion));
        return;
    case CombineModeXor:
        if (other.IsEmpty())
            return;
        if (IsEmpty()) {
            *this = other;
            return;
        }
        if (IsInfinite() && other.IsInfinite()) {
            MakeEmpty();
            return;
        }
        // From here on an infinite operand is replaced by its bounding rectangle, so the result is
        // an ordinary finite area. Excluding a 10 by 10 rectangle from the infinite area leaves
        // that large rectangle with a hole, no longer the Infinite kind.
        SetPolygons(Execute(PolygonsOrInfinite(a), &other.PolygonsOrInfinite(b), ClipperLib::ctXor));
        return;
    case CombineModeExclude:
        if (IsEmpty() || other.IsEmpty())
            return;
        if (other.IsInfinite()) {
            MakeEmpty();
            return;
        }
        // The other operand is finite here, as the infinite case has returned, so its polygons are
        // used directly.
        SetPolygons(Execute(PolygonsOrInfinite(a), &other.polygons, ClipperLib::ctDifference));
        return;
    case CombineModeComplement:
        // other minus this
        if (other.IsEmpty() || IsInfinite()) {
            MakeEmpty();
            return;
        }
        if (IsEmpty()) {
            *this = other;
            return;
        }
        // Operands are swapped compared with Exclude. This area is finite at this point, while the
        // other may still be infinite.
        SetPolygons(Execute(other.PolygonsOrInfinite(b), &polygons, ClipperLib::ctDifference));
        return;
    }
}

// ------------------------------------------------------------------ transforms

void RegionGeometry::Transform(const REAL m[6])
{
    const double d[6] = { m[0], m[1], m[2], m[3], m[4], m[5] };
    Transform(d);
}

void RegionGeometry::Transform(const double m[6])
{
    if (kind != Kind::Polygons)
        return;
    // A pure shift moves every point by the same whole number of units, so contours keep their
    // shape and orientation and need no new union.
    bool translation = m[0] == 1 && m[1] == 0 && m[2] == 0 && m[3] == 1;
    if (translation) {
        Translate(REAL(m[4]), REAL(m[5]));
        return;
    }
    // (laid pieces turn together under a reflection, and a piece laid on later would not)
    if (pieces)
        NormaliseFigures();
    for (Path& p : polygons)
        for (IntPoint& q : p) {
            double x = double(q.X) / kScale, y = double(q.Y) / kScale;
            q = ToFixed(m[0] * x + m[2] * y + m[4], m[1] * x + m[3] * y + m[5], overflow);
        }
    // Rounding may fold thin parts over; a reflection turns every contour. Normalise again
    // (figures still to be normalised are filled by their rule whatever their orientation).
    if (!raw)
        polygons = Execute(polygons, nullptr, ClipperLib::ctUnion);
    if (polygons.empty())
        kind = Kind::Empty;
}

// The offset is rounded once to 1/1024 px and then added to each point, so 0.0004 becomes 0 units
// and moves nothing. Empty and infinite areas do not change and do not record an overflow.
void RegionGeometry::Translate(REAL dx, REAL dy)
{
    if (kind != Kind::Polygons)
        return;
    cInt fx = ToFixed(dx, overflow), fy = ToFixed(dy, overflow);
    constexpr cInt limit = cInt(kMaxCoordinate * kScale);
    for (Path& p : polygons)
        for (IntPoint& q : p) {
            // Both terms are at most 2^50 in size, so the sum cannot overflow 64 bits and can be
            // checked before it is clamped.
            cInt x = q.X + fx, y = q.Y + fy;
            if (x < -limit || x > limit || y < -limit || y > limit)
                overflow = true;
            q.X = std::clamp(x, -limit, limit);
            q.Y = std::clamp(y, -limit, limit);
        }
}

// ------------------------------------------------------------------ queries

namespace {

// The bounds of the polygons' points; the polygons are not empty.
RectF PointBounds(const Paths& polygons)
{
    cInt x0 = polygons[0][0].X, x1 = x0, y0 = polygons[0][0].Y, y1 = y0;
    for (const Path& p : polygons)
        for (const IntPoint& q : p) {
            x0 = std::min(x0, q.X);
            x1 = std::max(x1, q.X);
            y0 = std::min(y0, q.Y);
            y1 = std::max(y1, q.Y);
        }
    // The size is subtracted in fixed point before the conversion to REAL; subtracting two rounded
    // floats far from the origin would lose small widths.
    return RectF(REAL(x0 / kScale), REAL(y0 / kScale), REAL((x1 - x0) / kScale), REAL((y1 - y0) / kScale));
}

bool BeyondInfiniteBounds(const RectF& b)
{
    const REAL o = RegionGeometry::InfiniteOrigin, size = RegionGeometry::InfiniteSize;
    // The sums are made in double because a float sum of position and size could round back onto
    // the limit. Bounds that exactly touch the limit are still inside.
    return double(b.X) < o || double(b.Y) < o || double(b.X) + b.Width > double(o) + size ||
           double(b.Y) + b.Height > double(o) + size;
}

} // namespace

RectF RegionGeometry::GetBounds() const
{
    Normalise();
    if (kind == Kind::Empty)
        return RectF(0, 0, 0, 0);
    if (kind == Kind::Infinite)
        return RectF(InfiniteOrigin, InfiniteOrigin, InfiniteSize, InfiniteSize);
    return PointBounds(polygons);
}

bool RegionGeometry::BeyondInfinite() const
{
    if (kind != Kind::Polygons)
        return false;
    // United figures lie within the figures as made: when these stay inside, so does their
    // union, and they are not united only to be asked (a path of thousands of overlapping
    // figures, as a big selection's outlines, takes minutes to unite).
    if (raw && !BeyondInfiniteBounds(PointBounds(polygons)))
        return false;
    Normalise();
    // The kind is tested again because normalising may have left nothing, and PointBounds needs at
    // least one point.
    return kind == Kind::Polygons && BeyondInfiniteBounds(PointBounds(polygons));
}

bool RegionGeometry::Equals(const RegionGeometry& other) const
{
    Normalise();
    other.Normalise();
    // Two areas of the same non-polygon kind are equal, and an empty one never equals another
    // kind. An infinite area against polygons goes on to the Xor, so a rectangle that exactly
    // covers the infinite bounds counts as equal.
    if (kind != Kind::Polygons || other.kind != Kind::Polygons) {
        if (kind == other.kind)
            return true;
        if (IsEmpty() || other.IsEmpty())
            return false;
    }
    RegionGeometry x(*this);
    x.Combine(other, CombineModeXor);
    return x.IsEmpty();
}

// Sums the directions of the edges at or left of the point on its row, without normalising, so raw
// figures can be tested cheaply.
bool RegionGeometry::IsVisible(REAL x, REAL y) const
{
    if (kind != Kind::Polygons)
        return kind == Kind::Infinite;
    if (!std::isfinite(x) || !std::isfinite(y))
        return false;
    double px = double(x) * kScale, py = double(y) * kScale;
    int winding = 0;
    for (const Path& p : polygons) {
        size_t n = p.size();
        for (size_t i = 0; i < n; ++i) {
            const IntPoint& a = p[i];
            const IntPoint& b = p[(i + 1) % n];
            int dir;
            // An edge holds its upper end but not its lower one, so a vertex shared by two edges
            // is counted once and horizontal edges are skipped, which also keeps the division
            // below from having a zero divisor.
            if (a.Y <= py && py < b.Y)
                dir = 1;
            else if (b.Y <= py && py < a.Y)
                dir = -1;
            else
                continue;
            double xc = a.X + (py - a.Y) * double(b.X - a.X) / double(b.Y - a.Y);
            // For a rectangle from x = 0 to 10, the point x = 0 counts only the left edge and
            // gives -1, inside; x = 10 counts both edges and gives 0, outside.
            if (xc <= px)
                winding += dir;
        }
    }
    return Inside(winding);
}

bool RegionGeometry::IsVisible(const RectF& rect) const
{
    Normalise();
    if (!(rect.Width > 0 && rect.Height > 0) || kind == Kind::Empty)
        return false;
    if (kind == Kind::Infinite)
        return true;
    bool overflow = false;
    Paths r = RectPolygons(rect.X, rect.Y, rect.Width, rect.Height, overflow);
    // Only shared area counts: a rectangle that merely touches the region along an edge is not
    // visible.
    return !Execute(polygons, &r, ClipperLib::ctIntersection).empty();
}

double RegionGeometry::GetArea() const
{
    Normalise();
    if (kind == Kind::Empty)
        return 0;
    if (kind == Kind::Infinite)
        return double(InfiniteSize) * double(InfiniteSize);
    double a = 0;
    // Contours have signed areas, so holes subtract from the outer contours they lie in. This
    // holds only for normalised polygons, and the absolute value below allows for a lone contour
    // turning the other way.
    for (const Path& p : polygons)
        a += ClipperLib::Area(p);
    return std::fabs(a) / (kScale * kScale);
}

// ------------------------------------------------------------------ scans

std::vector<Rect> RegionGeometry::GetScans() const
{
    return GetScans(Rect(INT(InfiniteOrigin), INT(InfiniteOrigin), INT(InfiniteSize), INT(InfiniteSize)));
}

// Sweeps the pixel rows from top to bottom, keeping the edges that cross the current row's centre
// line, and turns the sorted crossings into spans of pixels. Equal spans in consecutive rows are
// joined into one band. Polygons are read as they stand, raw or not, with Inside deciding from the
// winding.
std::vector<Rect> RegionGeometry::GetScans(const Rect& window) const
{
    std::vector<Rect> scans;
    const long long infiniteLo = (long long)InfiniteOrigin, infiniteHi = (long long)(InfiniteOrigin + InfiniteSize);
    const long long colLimitLo = std::max<long long>(window.X, infiniteLo);
    // Added in 64 bits, since X + Width may exceed INT. After clipping to the infinite bounds,
    // every column and row fits an INT again.
    const long long colLimitHi = std::min<long long>((long long)window.X + window.Width, infiniteHi);
    const long long rowLimitLo = std::max<long long>(window.Y, infiniteLo);
    const long long rowLimitHi = std::min<long long>((long long)window.Y + window.Height, infiniteHi);
    if (kind == Kind::Empty || colLimitHi <= colLimitLo || rowLimitHi <= rowLimitLo)
        return scans;
    if (kind == Kind::Infinite) {
        scans.emplace_back(INT(colLimitLo), INT(rowLimitLo), INT(colLimitHi - colLimitLo), INT(rowLimitHi - rowLimitLo));
        return scans;
    }

    struct Edge {
        cInt yTop, yBottom;
        double xTop, slope;   // x at yTop; dx per unit of y
        int dir;
    };
    auto sampleY = [](long long row) { return cInt(row) * cInt(kScale) + kHalfPixel; };
    // Only edges crossing a sample line of the window's rows count, and of those only the ones
    // not wholly right of the window's last pixel centre (spans still open there end with it).
    const cInt firstSample = sampleY(rowLimitLo), lastSample = sampleY(rowLimitHi - 1);
    const cInt rightmost = cInt(colLimitHi - 1) * cInt(kScale) + kHalfPixel;
    std::vector<Edge> edges;
    for (const Path& p : polygons) {
        size_t n = p.size();
        for (size_t i = 0; i < n; ++i) {
            const IntPoint& a = p[i];
            const IntPoint& b = p[(i + 1) % n];
            // A horizontal edge never crosses a sample line, and its slope would divide by zero.
            if (a.Y == b.Y)
                continue;
            const IntPoint& top = a.Y < b.Y ? a : b;
            const IntPoint& bottom = a.Y < b.Y ? b : a;
            if (bottom.Y <= firstSample || top.Y > lastSample || std::min(a.X, b.X) > rightmost)
                continue;
            edges.push_back({ top.Y, bottom.Y, double(top.X),
                              double(bottom.X - top.X) / double(bottom.Y - top.Y), a.Y < b.Y ? 1 : -1 });
        }
    }
    if (edges.empty())
        return scans;
    std::sort(edges.begin(), edges.end(), [](const Edge& l, const Edge& r) { return l.yTop < r.yTop; });

    // First row whose sample line lies at or below y.
    auto rowAtOrBelow = [](cInt y) { return FirstPixelAtOrAfter(double(y)); };

    using Spans = std::vector<std::pair<INT, INT>>;
    Spans bandSpans, spans;
    long long bandTop = 0, bandBottom = 0;
    auto flush = [&] {
        for (const auto& s : bandSpans)
            scans.emplace_back(s.first, INT(bandTop), s.second - s.first, INT(bandBottom - bandTop));
        bandSpans.clear();
    };

    // Points into `edges`, which must not grow or be reordered from here on.
    std::vector<const Edge*> active;
    std::vector<std::pair<double, int>> crossings;
    size_t next = 0;
    long long row = std::max(rowAtOrBelow(edges[0].yTop), rowLimitLo);
    while (row < rowLimitHi) {
        cInt s = sampleY(row);
        // An edge that lies wholly between two sample lines is added here and removed by the next
        // statement, so it never yields a crossing.
        while (next < edges.size() && edges[next].yTop <= s)
            active.push_back(&edges[next++]);
        active.erase(std::remove_if(active.begin(), active.end(), [s](const Edge* e) { return e->yBottom <= s; }),
                     active.end());
        if (active.empty()) {
            if (next == edges.size())
                break;
            // Jumps over the empty rows to the next edge's first sample line instead of visiting
            // each of them.
            row = std::max(row + 1, rowAtOrBelow(edges[next].yTop));
            continue;
        }

        crossings.clear();
        bool allVertical = true;
        for (const Edge* e : active) {
            crossings.emplace_back(e->xTop + double(s - e->yTop) * e->slope, e->dir);
            allVertical = allVertical && e->slope == 0;
        }
        // Crossings at the same x are ordered by direction. Should the area close and reopen
        // there, addSpan joins the two spans again.
        std::sort(crossings.begin(), crossings.end());
        spans.clear();
        int winding = 0;
        double start = 0;
        auto addSpan = [&](double from, long long end) {
            long long c0 = std::clamp(FirstPixelAtOrAfter(from), colLimitLo, colLimitHi);
            long long c1 = std::clamp(end, colLimitLo, colLimitHi);
            if (c1 <= c0)
                return;
            // Spans that touch or overlap after rounding to pixels become one, so a row's
            // rectangles never share a pixel.
            if (!spans.empty() && spans.back().second >= c0)
                spans.back().second = INT(std::max<long long>(spans.back().second, c1));
            else
                spans.emplace_back(INT(c0), INT(c1));
        };
        for (const auto& c : crossings) {
            bool before = Inside(winding);
            winding += c.second;
            bool after = Inside(winding);
            if (!before && after) {
                start = c.first;
            } else if (before && !after) {
                addSpan(start, FirstPixelAtOrAfter(c.first));
            }
        }
        if (Inside(winding))   // closed by an edge right of the window
            addSpan(start, colLimitHi);

        // With only vertical edges the spans hold until the next edge starts or ends.
        long long rows = 1;
        if (allVertical) {
            // The spans change at the first row whose centre reaches the next edge's top or an
            // active edge's bottom. An upright rectangle 1000 rows high is therefore handled in a
            // single pass of the loop.
            cInt event = next < edges.size() ? edges[next].yTop : active[0]->yBottom;
            for (const Edge* e : active)
                event = std::min(event, e->yBottom);
            rows = std::max(1LL, std::min(rowAtOrBelow(event), rowLimitHi) - row);
        }

        // Rows between slanted edges often round to the same pixels; they lengthen the current
        // band. A gap or a different set of spans closes it.
        if (!bandSpans.empty() && bandBottom == row && spans == bandSpans) {
            bandBottom += rows;
        } else {
            flush();
            if (!spans.empty()) {
                bandSpans = spans;
                bandTop = row;
                bandBottom = row + rows;
            }
        }
        row += rows;
    }
    // The last band is still pending when the loop ends.
    flush();
    return scans;
}

// ------------------------------------------------------------------ path data

void RegionGeometry::GetPathData(std::vector<PointF>& points, std::vector<BYTE>& types) const
{
    Normalise();
    points.clear();
    types.clear();
    Paths scratch;
    // An empty area has no polygons and so yields empty arrays, while an infinite one yields the
    // rectangle held in scratch.
    const Paths& polys = kind == Kind::Empty ? polygons : PolygonsOrInfinite(scratch);
    for (const Path& p : polys) {
        if (p.size() < 3)
            continue;
        for (size_t i = 0; i < p.size(); ++i) {
            points.emplace_back(REAL(p[i].X / kScale), REAL(p[i].Y / kScale));
            types.push_back(i == 0 ? BYTE(PathPointTypeStart) : BYTE(PathPointTypeLine));
        }
        // Marks the figure's last point as closing; the size check above guarantees there is one.
        types.back() |= PathPointTypeCloseSubpath;
    }
}

} // namespace Gdiplus
