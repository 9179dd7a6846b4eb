/*
 * Keeps a region in two forms side by side: the finished geometry in world units, which answers
 * queries without a Graphics, and a shared tree of shapes telling how it was made. Combining and
 * transforming update both; the tree lets the region be made again under another map, so curves
 * are worked out at the scale they are used at. Geometry made under one such map, and the pixel
 * scans taken from it, stay in a cache that is built on demand by const methods. Whatever changes
 * the region must therefore also mark the cached results stale. Errors are returned and also
 * remembered until the last status is read.
 */
#include "gdiplus/Region.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>
#include "gdiplus/Graphics.h"
#include "gdiplus/GraphicsPath.h"
#include "gdiplus/Matrix.h"
#include "gdiplus/RegionGeometry.h"

namespace Gdiplus {

// How a region was made: a leaf (empty, infinite, rectangle, path, or a ready geometry under a
// map) or an operation on other shapes. Shapes never change once made, so regions share them.
struct Region::Shape {
    // The kind decides which of the fields below mean anything; the others keep their defaults.
    enum class Kind { Empty, Infinite, Rect, Path, Geometry, Combine, Transform };
    Kind kind = Kind::Infinite;
    RectF rect;                                // Rect
    std::vector<PointF> points;                // Path
    std::vector<BYTE> types;
    FillMode fillMode = FillModeAlternate;
    RegionGeometry geometry;                   // Geometry, mapped by `map`
    // Elements in matrix order: x' = m[0]*x + m[2]*y + m[4] and y' = m[1]*x + m[3]*y + m[5].
    double map[6] = { 1, 0, 0, 1, 0, 0 };      // Geometry and Transform
    ShapePtr first, second;                    // Combine: first (mode) second; Transform: first
    CombineMode mode = CombineModeReplace;
};

// Results derived from the region for one map at a time. Each flag vouches for its own data, so a
// stale part is made again without touching the rest.
struct Region::DeviceCache {
    // Vouches for geometry as made under map; scans depends on it as well, through haveScans.
    bool valid = false;
    double map[6] = {};
    RegionGeometry geometry;
    bool haveScans = false;
    std::vector<Rect> scans;
    bool haveWorldScans = false;   // of the world geometry
    std::vector<Rect> worldScans;
    bool haveWindowScans = false;  // of the device geometry (or the world one) within a window
    // Tells which geometry windowScans came from. Scans of the world geometry outlive a change of
    // device map, those of the device geometry do not.
    bool windowOfWorld = false;
    Rect window;
    std::vector<Rect> windowScans;
};

namespace {

using Shape = Region::Shape;
using ShapePtr = std::shared_ptr<const Shape>;

// Compares exactly: a scale of 1.0000001 counts as a real map and goes the longer way.
bool IsIdentity(const double m[6])
{
    return m[0] == 1 && m[1] == 0 && m[2] == 0 && m[3] == 1 && m[4] == 0 && m[5] == 0;
}

// outer(inner(p))
void Compose(const double outer[6], const double inner[6], double out[6])
{
    // Worked out in a local array because out may be the same array as outer, as in Make. With
    // outer doubling and inner moving by 3, the x shift is 2 * 3 = 6, so the point 0 lands on 6.
    double r[6] = { outer[0] * inner[0] + outer[2] * inner[1], outer[1] * inner[0] + outer[3] * inner[1],
                    outer[0] * inner[2] + outer[2] * inner[3], outer[1] * inner[2] + outer[3] * inner[3],
                    outer[0] * inner[4] + outer[2] * inner[5] + outer[4],
                    outer[1] * inner[4] + outer[3] * inner[5] + outer[5] };
    std::copy(r, r + 6, out);
}

ShapePtr Leaf(Shape::Kind kind)
{
    auto s = std::make_shared<Shape>();
    s->kind = kind;
    return s;
}

ShapePtr RectShape(const RectF& rect)
{
    auto s = std::make_shared<Shape>();
    s->kind = Shape::Kind::Rect;
    s->rect = rect;
    return s;
}

// Copies the points, types and fill mode, so later changes to the caller's path do not reach the
// region.
ShapePtr PathShape(const GraphicsPath* path)
{
    auto s = std::make_shared<Shape>();
    s->kind = Shape::Kind::Path;
    // A negative count is taken as a path without points, since it would otherwise turn into a
    // huge size in resize.
    INT count = std::max(path->GetPointCount(), 0);
    s->points.resize(count);
    s->types.resize(count);
    if (count > 0) {
        path->GetPathPoints(s->points.data(), count);
        path->GetPathTypes(s->types.data(), count);
    }
    s->fillMode = path->GetFillMode();
    return s;
}

ShapePtr Combined(ShapePtr first, ShapePtr second, CombineMode mode)
{
    // Replacing forgets the first operand, so the tree does not keep shapes that no longer matter.
    if (mode == CombineModeReplace)
        return second;
    auto s = std::make_shared<Shape>();
    s->kind = Shape::Kind::Combine;
    s->first = std::move(first);
    s->second = std::move(second);
    s->mode = mode;
    return s;
}

// Adds a map on top of a shape without touching the shape itself, which other regions may share.
ShapePtr Transformed(ShapePtr first, const double map[6])
{
    if (first->kind == Shape::Kind::Empty || first->kind == Shape::Kind::Infinite)
        return first;   // unchanged by any map
    auto s = std::make_shared<Shape>();
    s->kind = Shape::Kind::Transform;
    std::copy(map, map + 6, s->map);
    s->first = std::move(first);
    return s;
}

// The shape made under `map`. A chain of operations runs down its first operands without
// recursion (regions grown one operation at a time make long chains).
RegionGeometry Make(const Shape* shape, const double map[6])
{
    // A combine met on the way down, with the map in force at that point. Its second operand needs
    // this map, not the one reached further down the first operands.
    struct Pending {
        const Shape* combine;
        double map[6];
    };
    std::vector<Pending> pending;
    double m[6];
    std::copy(map, map + 6, m);
    // Walks to the leaf at the end of the first operands. For (A union B) exclude C, the exclude
    // is put aside first, then the union, and the walk ends at A.
    while (shape->kind == Shape::Kind::Combine || shape->kind == Shape::Kind::Transform) {
        if (shape->kind == Shape::Kind::Combine) {
            Pending p{ shape, {} };
            std::copy(m, m + 6, p.map);
            pending.push_back(p);
        } else {
            // The shape's own map applies first and the maps gathered so far after it. Combines
            // already put aside keep their copy, so a map on the first operand alone does not move
            // the second.
            Compose(m, shape->map, m);
        }
        shape = shape->first.get();
    }
    RegionGeometry g;
    switch (shape->kind) {
    case Shape::Kind::Empty:
        g = RegionGeometry::Empty();
        break;
    // The geometry as constructed is already the infinite one.
    case Shape::Kind::Infinite:
        break;
    case Shape::Kind::Rect:
        // Without a map the rectangle goes in as it is, sparing it the arithmetic of a transform.
        g = IsIdentity(m) ? RegionGeometry::FromRect(shape->rect) : RegionGeometry::FromRect(shape->rect, m);
        break;
    case Shape::Kind::Path:
        g = RegionGeometry::FromPath(shape->points.data(), shape->types.data(), INT(shape->points.size()),
                                     shape->fillMode, IsIdentity(m) ? nullptr : m);
        break;
    case Shape::Kind::Geometry: {
        // A copy is mapped, because the shape may be shared and must stay as it was made.
        g = shape->geometry;
        double full[6];
        Compose(m, shape->map, full);
        if (!IsIdentity(full))
            g.Transform(full);
        break;
    }
    default:
        break;
    }
    // Runs backwards, so the innermost operation comes first: A takes the union with B, then C is
    // excluded. Only second operands recurse, so the depth follows nesting on that side and not
    // the number of operations.
    for (auto it = pending.rbegin(); it != pending.rend(); ++it)
        g.Combine(Make(it->combine->second.get(), it->map), it->combine->mode);
    return g;
}

const double kIdentity[6] = { 1, 0, 0, 1, 0, 0 };

// A null matrix counts as the identity. On failure m is left unset, so callers must check the
// result before using it.
bool MatrixElements(const Matrix* matrix, double m[6])
{
    REAL e[6] = { 1, 0, 0, 1, 0, 0 };
    if (matrix && matrix->GetElements(e) != Ok)
        return false;
    for (int i = 0; i < 6; ++i)
        m[i] = e[i];
    return true;
}

} // namespace

Region::Region() : geometry(new RegionGeometry()), shape(Leaf(Shape::Kind::Infinite)) {}

// The exact rectangle is kept as the shape as well, so a map with enlargement starts from it and
// not from derived geometry.
Region::Region(const RectF& rect)
    : geometry(new RegionGeometry(RegionGeometry::FromRect(rect))), shape(RectShape(rect))
{
    if (geometry->Overflowed())
        SetStatus(ValueOverflow);
}

Region::Region(const Rect& rect) : Region(RectF(rect)) {}

Region::Region(const GraphicsPath* path) : geometry(new RegionGeometry()), shape(Leaf(Shape::Kind::Infinite))
{
    // A null path leaves an infinite region that carries InvalidParameter as its status.
    if (!path) {
        SetStatus(InvalidParameter);
        return;
    }
    shape = PathShape(path);
    try {
        *geometry = Make(shape.get(), kIdentity);
    } catch (...) {   // Clipper reports trouble by exceptions
        SetStatus(GenericError);
    }
    if (geometry->Overflowed())
        SetStatus(ValueOverflow);
}

// The region owns both objects; shapes are counted references and go when their last holder does.
Region::~Region()
{
    delete geometry;
    delete deviceCache;
}

// The geometry is copied while the shape is shared, which is cheap since shapes do not change. The
// cache and the remembered status stay behind.
Region* Region::Clone() const
{
    Region* r = new Region();
    *r->geometry = *geometry;
    r->shape = shape;
    return r;
}

// Ok does not wipe out an earlier error: a failure stays remembered through later successes until
// GetLastStatus reads it. The return value is the status of this call alone.
Status Region::SetStatus(Status s) const
{
    if (s != Ok)
        lastResult = s;
    return s;
}

// Reading clears the status, so a second call in a row gives Ok.
Status Region::GetLastStatus() const
{
    Status s = lastResult;
    lastResult = Ok;
    return s;
}

// Takes a ready geometry, with an optional map to world units. The shape keeps the geometry
// unmapped beside its map, so Make can join that map with a device map and transform once; the
// world geometry gets the map applied here.
void Region::SetGeometry(const RegionGeometry& g, const double map[6])
{
    auto s = std::make_shared<Shape>();
    s->kind = Shape::Kind::Geometry;
    s->geometry = g;
    if (map)
        std::copy(map, map + 6, s->map);
    shape = s;
    *geometry = g;
    if (map && !IsIdentity(map))
        geometry->Transform(map);
    Changed();
}

// Marks the cached results stale but leaves their storage. haveScans needs no reset:
// DeviceGeometry clears it when it finds valid false and makes the geometry again.
void Region::Changed()
{
    if (deviceCache) {
        deviceCache->valid = false;
        deviceCache->haveWorldScans = false;
        deviceCache->haveWindowScans = false;
    }
}

Status Region::MakeInfinite()
{
    SetGeometry(RegionGeometry::Infinite());
    // The plain leaf takes the place of the Geometry shape just set, so that Transformed can
    // recognise it and add no map to it.
    shape = Leaf(Shape::Kind::Infinite);
    return Ok;
}

Status Region::MakeEmpty()
{
    SetGeometry(RegionGeometry::Empty());
    shape = Leaf(Shape::Kind::Empty);
    return Ok;
}

// The region under the given map, in the units that map leads to. The reference points at the
// world geometry or into the cache, so it holds only until the region changes or another map is
// asked for. Trouble in Make passes through to the caller as an exception.
const RegionGeometry& Region::DeviceGeometry(const double map[6]) const
{
    // The world geometry is the answer already, and the geometry cached for another map is left in
    // place.
    if (IsIdentity(map))
        return *geometry;
    if (!deviceCache)
        deviceCache = new DeviceCache();
    if (!deviceCache->valid || !std::equal(map, map + 6, deviceCache->map)) {
        // Made before the map and flags are written: if Make throws, the cache still describes the
        // map it held before.
        deviceCache->geometry = Make(shape.get(), map);
        std::copy(map, map + 6, deviceCache->map);
        deviceCache->valid = true;
        deviceCache->haveScans = false;
        if (!deviceCache->windowOfWorld)
            deviceCache->haveWindowScans = false;
    }
    return deviceCache->geometry;
}

// Scans limited to a window, for the last window asked for. The returned list lives in the cache
// and is overwritten when the window, the map or the region differs.
const std::vector<Rect>& Region::DeviceScans(const double map[6], const Rect& window) const
{
    // Must come before the flags are tested: a change of device map shows up only here, by
    // clearing haveWindowScans. The test below compares the window and the kind of geometry, not
    // the map.
    const RegionGeometry& g = DeviceGeometry(map);
    const bool world = IsIdentity(map);
    // The identity map returns from DeviceGeometry without creating a cache, so there may be none
    // yet.
    DeviceCache& c = *(deviceCache ? deviceCache : (deviceCache = new DeviceCache()));
    if (!c.haveWindowScans || c.windowOfWorld != world || !c.window.Equals(window)) {
        c.windowScans = g.GetScans(window);
        c.window = window;
        c.windowOfWorld = world;
        c.haveWindowScans = true;
    }
    return c.windowScans;
}

// ------------------------------------------------------------------ combining

// The world geometry is combined at once (as before: errors show here); a geometry made under
// another map and kept is brought up to date alike, so a region grown step by step and filled
// at one zoom is never made again from the start.
Status Region::Combine(const ShapePtr& other, const RegionGeometry& otherWorld, CombineMode mode)
{
    if (mode < CombineModeReplace || mode > CombineModeComplement)
        return SetStatus(InvalidParameter);
    // A union laid on in place: the region is not copied for each rectangle a dirty region takes.
    const bool laid = mode == CombineModeUnion && geometry->CanLayUnion(otherWorld);
    // The combine works on a copy, so an exception leaves the world geometry untouched. When the
    // union can be laid on in place there is nothing to copy, and an empty geometry stands in
    // unused.
    RegionGeometry result = laid ? RegionGeometry::Empty() : *geometry;
    try {
        if (!laid)
            result.Combine(otherWorld, mode);
        if (deviceCache && deviceCache->valid) {
            // Only the new operand is made under the cached map; what the region held before is
            // already there in device units.
            RegionGeometry device = Make(other.get(), deviceCache->map);
            deviceCache->geometry.Combine(device, mode);
            deviceCache->haveScans = false;
        }
        if (deviceCache)
            deviceCache->haveWindowScans = false;
    } catch (...) {   // Clipper reports trouble by exceptions; keep the region as it was
        // The device geometry may have been changed halfway, so it is dropped. The shape still
        // describes the old region, and the next use makes it again from there.
        if (deviceCache)
            deviceCache->valid = false;
        return SetStatus(GenericError);
    }
    if (laid)
        geometry->LayUnion(otherWorld);
    else
        *geometry = std::move(result);
    shape = Combined(shape, other, mode);
    if (deviceCache)
        deviceCache->haveWorldScans = false;
    // An overflow is reported but the operation is not undone.
    return geometry->Overflowed() ? SetStatus(ValueOverflow) : Ok;
}

Status Region::CombineRect(const RectF& rect, CombineMode mode)
{
    return Combine(RectShape(rect), RegionGeometry::FromRect(rect), mode);
}

Status Region::CombinePath(const GraphicsPath* path, CombineMode mode)
{
    if (!path)
        return SetStatus(InvalidParameter);
    ShapePtr s = PathShape(path);
    RegionGeometry world;
    try {
        // Made under the identity map here, outside Combine, so a path that cannot be turned into
        // geometry is refused before the region is touched.
        world = Make(s.get(), kIdentity);
    } catch (...) {
        return SetStatus(GenericError);
    }
    return Combine(s, world, mode);
}

Status Region::CombineRegion(const Region* region, CombineMode mode)
{
    if (!region)
        return SetStatus(InvalidParameter);
    ShapePtr s = region->shape;   // copied first: the region may be this one
    // The geometry is copied for the same reason: Combine reads its operand while it writes this
    // region's geometry.
    RegionGeometry world = *region->geometry;
    return Combine(s, world, mode);
}

// Each operation below comes for a rectangle, a path and a region; whole-number rectangles go
// through their RectF form.
Status Region::Intersect(const RectF& rect) { return CombineRect(rect, CombineModeIntersect); }
Status Region::Intersect(const Rect& rect) { return Intersect(RectF(rect)); }
Status Region::Intersect(const GraphicsPath* path) { return CombinePath(path, CombineModeIntersect); }
Status Region::Intersect(const Region* region) { return CombineRegion(region, CombineModeIntersect); }
Status Region::Union(const RectF& rect) { return CombineRect(rect, CombineModeUnion); }
Status Region::Union(const Rect& rect) { return Union(RectF(rect)); }
Status Region::Union(const GraphicsPath* path) { return CombinePath(path, CombineModeUnion); }
Status Region::Union(const Region* region) { return CombineRegion(region, CombineModeUnion); }
Status Region::Xor(const RectF& rect) { return CombineRect(rect, CombineModeXor); }
Status Region::Xor(const Rect& rect) { return Xor(RectF(rect)); }
Status Region::Xor(const GraphicsPath* path) { return CombinePath(path, CombineModeXor); }
Status Region::Xor(const Region* region) { return CombineRegion(region, CombineModeXor); }
// Exclude and Complement depend on the order of operands. With a region spanning 0 to 10 and an
// operand spanning 5 to 15, Exclude leaves 0 to 5 and Complement leaves 10 to 15.
Status Region::Exclude(const RectF& rect) { return CombineRect(rect, CombineModeExclude); }
Status Region::Exclude(const Rect& rect) { return Exclude(RectF(rect)); }
Status Region::Exclude(const GraphicsPath* path) { return CombinePath(path, CombineModeExclude); }
Status Region::Exclude(const Region* region) { return CombineRegion(region, CombineModeExclude); }
Status Region::Complement(const RectF& rect) { return CombineRect(rect, CombineModeComplement); }
Status Region::Complement(const Rect& rect) { return Complement(RectF(rect)); }
Status Region::Complement(const GraphicsPath* path) { return CombinePath(path, CombineModeComplement); }
Status Region::Complement(const Region* region) { return CombineRegion(region, CombineModeComplement); }

// ------------------------------------------------------------------ transforms

Status Region::Translate(REAL dx, REAL dy)
{
    // NaN and infinity are refused before anything changes.
    if (!std::isfinite(dx) || !std::isfinite(dy))
        return SetStatus(InvalidParameter);
    const double move[6] = { 1, 0, 0, 1, dx, dy };
    // The world geometry is moved directly instead of being made again; the shape records the same
    // move for later maps. A rectangle at 10 moved by 5 and then drawn at double scale gets the
    // joined shift 2 * 5 = 10 and lands on 2 * 10 + 10 = 30.
    geometry->Translate(dx, dy);
    shape = Transformed(shape, move);
    Changed();
    return geometry->Overflowed() ? SetStatus(ValueOverflow) : Ok;
}

Status Region::Translate(INT dx, INT dy)
{
    return Translate(REAL(dx), REAL(dy));
}

// The region is made again under the matrix: curves keep their precision when it enlarges.
Status Region::Transform(const Matrix* matrix)
{
    if (!matrix)
        return SetStatus(InvalidParameter);
    REAL e[6];
    Status s = matrix->GetElements(e);
    if (s != Ok)
        return SetStatus(s);
    for (REAL v : e)
        if (!std::isfinite(v))
            return SetStatus(InvalidParameter);
    const double m[6] = { e[0], e[1], e[2], e[3], e[4], e[5] };
    // Held aside with the new geometry until Make has succeeded, so a failure leaves the region as
    // it was.
    ShapePtr next = Transformed(shape, m);
    RegionGeometry g;
    try {
        g = Make(next.get(), kIdentity);
    } catch (...) {
        return SetStatus(GenericError);
    }
    *geometry = std::move(g);
    shape = std::move(next);
    Changed();
    return geometry->Overflowed() ? SetStatus(ValueOverflow) : Ok;
}

// ------------------------------------------------------------------ queries

Status Region::GetBounds(RectF* rect, const Graphics*) const
{
    // Bounds are in world units whatever Graphics is passed. On overflow the rectangle is still
    // filled in, along with the error status.
    if (!rect)
        return SetStatus(InvalidParameter);
    *rect = geometry->GetBounds();
    return geometry->Overflowed() ? SetStatus(ValueOverflow) : Ok;
}

Status Region::GetBounds(Rect* rect, const Graphics*) const
{
    if (!rect)
        return SetStatus(InvalidParameter);
    RectF b = geometry->GetBounds();
    // Rounds outward so that the whole region is covered: X 1.5 with Width 2 runs from 1.5 to 3.5,
    // giving 1 to 4, a width of 3. The far edges are added up in double to avoid rounding in REAL.
    double x0 = std::floor(b.X), y0 = std::floor(b.Y);
    double x1 = std::ceil(double(b.X) + b.Width), y1 = std::ceil(double(b.Y) + b.Height);
    // The largest INT. The sides are tested as well as the edges, since edges at -2000000000 and
    // 2000000000 both fit while the width between them does not.
    const double limit = 2147483647.0;
    if (geometry->Overflowed() || x0 < -limit || y0 < -limit || x1 > limit || y1 > limit || x1 - x0 > limit ||
        y1 - y0 > limit) {
        *rect = Rect(0, 0, 0, 0);
        return SetStatus(ValueOverflow);
    }
    *rect = Rect(INT(x0), INT(y0), INT(x1 - x0), INT(y1 - y0));
    return Ok;
}

BOOL Region::IsEmpty(const Graphics*) const
{
    return geometry->IsEmpty();
}

BOOL Region::IsInfinite(const Graphics*) const
{
    return geometry->IsInfinite();
}

// Compares the world geometries, so regions made by different steps can still be equal. A null
// region gives FALSE and sets the status.
BOOL Region::Equals(const Region* region, const Graphics*) const
{
    if (!region) {
        SetStatus(InvalidParameter);
        return FALSE;
    }
    return geometry->Equals(*region->geometry);
}

BOOL Region::IsVisible(const PointF& point, const Graphics* g) const { return IsVisible(point.X, point.Y, g); }

// With a Graphics the point is tested in device space, against the region made under the
// graphics' transform: exact at the scale the region is drawn at.
BOOL Region::IsVisible(REAL x, REAL y, const Graphics* g) const
{
    if (!g)
        return geometry->IsVisible(x, y);
    double m[6];
    g->DeviceMatrix(m);
    try {
        const RegionGeometry& device = DeviceGeometry(m);
        // The point goes through the same map as the region. With a scale of 2 and a shift of 10,
        // the point (3, 4) is tested at (16, 18).
        return device.IsVisible(REAL(m[0] * x + m[2] * y + m[4]), REAL(m[1] * x + m[3] * y + m[5]));
    } catch (...) {
        SetStatus(GenericError);
        return FALSE;
    }
}

BOOL Region::IsVisible(const Point& point, const Graphics* g) const { return IsVisible(REAL(point.X), REAL(point.Y), g); }
BOOL Region::IsVisible(INT x, INT y, const Graphics* g) const { return IsVisible(REAL(x), REAL(y), g); }
BOOL Region::IsVisible(const RectF& rect, const Graphics* g) const
{
    if (!g)
        return geometry->IsVisible(rect);
    // Written as a negation so that a NaN side is turned away together with zero and negative
    // ones.
    if (!(rect.Width > 0 && rect.Height > 0))
        return FALSE;
    double m[6];
    g->DeviceMatrix(m);
    try {
        // The intersection is taken in a local geometry, which leaves the cached device geometry
        // unchanged.
        RegionGeometry r = RegionGeometry::FromRect(rect, m);
        r.Combine(DeviceGeometry(m), CombineModeIntersect);
        return !r.IsEmpty();
    } catch (...) {
        SetStatus(GenericError);
        return FALSE;
    }
}
BOOL Region::IsVisible(REAL x, REAL y, REAL width, REAL height, const Graphics* g) const
{
    return IsVisible(RectF(x, y, width, height), g);
}
BOOL Region::IsVisible(const Rect& rect, const Graphics* g) const { return IsVisible(RectF(rect), g); }
BOOL Region::IsVisible(INT x, INT y, INT width, INT height, const Graphics* g) const
{
    return IsVisible(RectF(REAL(x), REAL(y), REAL(width), REAL(height)), g);
}

// ------------------------------------------------------------------ scans

// Scans are rectangles on the pixel grid within the infinite bounds: a region reaching beyond
// them has no exact answer and gets ValueOverflow.
Status Region::Scans(const Matrix* matrix, const std::vector<Rect>*& scans) const
{
    // On success this points into the cache and holds until the region changes or scans under
    // another map replace them; on failure it stays null.
    scans = nullptr;
    double m[6];
    if (!MatrixElements(matrix, m))
        return SetStatus(InvalidParameter);
    try {
        const RegionGeometry& g = DeviceGeometry(m);
        if (g.Overflowed() || g.BeyondInfinite())
            return SetStatus(ValueOverflow);
        if (!deviceCache)
            deviceCache = new DeviceCache();
        // World scans are kept apart from device scans, so switching between the identity and one
        // other map does not compute either again.
        if (IsIdentity(m)) {
            if (!deviceCache->haveWorldScans) {
                deviceCache->worldScans = g.GetScans();
                deviceCache->haveWorldScans = true;
            }
            scans = &deviceCache->worldScans;
            return Ok;
        }
        if (!deviceCache->haveScans) {
            deviceCache->scans = g.GetScans();
            deviceCache->haveScans = true;
        }
        scans = &deviceCache->scans;
    } catch (...) {
        return SetStatus(GenericError);
    }
    return Ok;
}

UINT Region::GetRegionScansCount(const Matrix* matrix) const
{
    const std::vector<Rect>* scans = nullptr;
    // Zero means either no scans or a failure; the remembered status tells the two apart.
    if (Scans(matrix, scans) != Ok)
        return 0;
    return UINT(scans->size());
}

Status Region::GetRegionScans(const Matrix* matrix, RectF* rects, INT* count) const
{
    if (!count)
        return SetStatus(InvalidParameter);
    const std::vector<Rect>* scans = nullptr;
    Status s = Scans(matrix, scans);
    if (s != Ok) {
        *count = 0;
        return s;
    }
    *count = INT(scans->size());
    if (rects)
        for (size_t i = 0; i < scans->size(); ++i)
            rects[i] = RectF((*scans)[i]);
    return Ok;
}

Status Region::GetRegionScans(const Matrix* matrix, Rect* rects, INT* count) const
{
    if (!count)
        return SetStatus(InvalidParameter);
    const std::vector<Rect>* scans = nullptr;
    Status s = Scans(matrix, scans);
    // A failure sets the count to zero and leaves rects unwritten.
    if (s != Ok) {
        *count = 0;
        return s;
    }
    *count = INT(scans->size());
    if (rects)
        std::copy(scans->begin(), scans->end(), rects);
    return Ok;
}

// ------------------------------------------------------------------ as a path

Status Region::GetPath(GraphicsPath* path) const
{
    if (!path)
        return SetStatus(InvalidParameter);
    std::vector<PointF> points;
    std::vector<BYTE> types;
    geometry->GetPathData(points, types);
    // Whatever the path held is discarded first, so an empty region yields an empty path and Ok.
    path->Reset();
    path->SetFillMode(FillModeAlternate);
    if (points.empty())
        return Ok;
    GraphicsPath figures(points.data(), types.data(), INT(points.size()), FillModeAlternate);
    // The figures are appended without being joined to one another's ends, and a failure to add
    // them becomes this region's status.
    return SetStatus(path->AddPath(&figures, FALSE));
}

} // namespace Gdiplus
