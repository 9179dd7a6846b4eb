#include "gdiplus/Region.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>
#include "gdiplus/GraphicsPath.h"
#include "gdiplus/Matrix.h"
#include "gdiplus/RegionGeometry.h"

namespace Gdiplus {

struct Region::ScanCache {
    bool valid = false;
    bool identity = true;
    REAL elements[6] = {};
    std::vector<Rect> scans;
};

namespace {

RegionGeometry PathGeometry(const GraphicsPath* path)
{
    INT count = path->GetPointCount();
    std::vector<PointF> points(std::max(count, 0));
    std::vector<BYTE> types(std::max(count, 0));
    if (count > 0) {
        path->GetPathPoints(points.data(), count);
        path->GetPathTypes(types.data(), count);
    }
    return RegionGeometry::FromPath(points.data(), types.data(), count, path->GetFillMode());
}

} // namespace

Region::Region() : geometry(new RegionGeometry()) {}

Region::Region(const RectF& rect) : geometry(new RegionGeometry(RegionGeometry::FromRect(rect))) {}

Region::Region(const Rect& rect) : geometry(new RegionGeometry(RegionGeometry::FromRect(RectF(rect)))) {}

Region::Region(const GraphicsPath* path) : geometry(new RegionGeometry())
{
    if (!path) {
        SetStatus(InvalidParameter);
        return;
    }
    *geometry = PathGeometry(path);
}

Region::~Region()
{
    delete geometry;
    delete scanCache;
}

Region* Region::Clone() const
{
    Region* r = new Region();
    *r->geometry = *geometry;
    return r;
}

Status Region::SetStatus(Status s) const
{
    if (s != Ok)
        lastResult = s;
    return s;
}

Status Region::GetLastStatus() const
{
    Status s = lastResult;
    lastResult = Ok;
    return s;
}

void Region::SetGeometry(const RegionGeometry& g)
{
    *geometry = g;
    if (scanCache)
        scanCache->valid = false;
}

Status Region::MakeInfinite()
{
    SetGeometry(RegionGeometry::Infinite());
    return Ok;
}

Status Region::MakeEmpty()
{
    SetGeometry(RegionGeometry::Empty());
    return Ok;
}

// ------------------------------------------------------------------ combining

Status Region::CombineGeometry(const RegionGeometry& other, CombineMode mode)
{
    if (mode < CombineModeReplace || mode > CombineModeComplement)
        return SetStatus(InvalidParameter);
    RegionGeometry result(*geometry);
    try {
        result.Combine(other, mode);
    } catch (...) {   // Clipper reports trouble by exceptions; keep the region as it was
        return SetStatus(GenericError);
    }
    SetGeometry(result);
    return Ok;
}

Status Region::CombinePath(const GraphicsPath* path, CombineMode mode)
{
    if (!path)
        return SetStatus(InvalidParameter);
    return CombineGeometry(PathGeometry(path), mode);
}

Status Region::CombineRegion(const Region* region, CombineMode mode)
{
    if (!region)
        return SetStatus(InvalidParameter);
    return CombineGeometry(*region->geometry, mode);
}

Status Region::Intersect(const RectF& rect) { return CombineGeometry(RegionGeometry::FromRect(rect), CombineModeIntersect); }
Status Region::Intersect(const Rect& rect) { return Intersect(RectF(rect)); }
Status Region::Intersect(const GraphicsPath* path) { return CombinePath(path, CombineModeIntersect); }
Status Region::Intersect(const Region* region) { return CombineRegion(region, CombineModeIntersect); }
Status Region::Union(const RectF& rect) { return CombineGeometry(RegionGeometry::FromRect(rect), CombineModeUnion); }
Status Region::Union(const Rect& rect) { return Union(RectF(rect)); }
Status Region::Union(const GraphicsPath* path) { return CombinePath(path, CombineModeUnion); }
Status Region::Union(const Region* region) { return CombineRegion(region, CombineModeUnion); }
Status Region::Xor(const RectF& rect) { return CombineGeometry(RegionGeometry::FromRect(rect), CombineModeXor); }
Status Region::Xor(const Rect& rect) { return Xor(RectF(rect)); }
Status Region::Xor(const GraphicsPath* path) { return CombinePath(path, CombineModeXor); }
Status Region::Xor(const Region* region) { return CombineRegion(region, CombineModeXor); }
Status Region::Exclude(const RectF& rect) { return CombineGeometry(RegionGeometry::FromRect(rect), CombineModeExclude); }
Status Region::Exclude(const Rect& rect) { return Exclude(RectF(rect)); }
Status Region::Exclude(const GraphicsPath* path) { return CombinePath(path, CombineModeExclude); }
Status Region::Exclude(const Region* region) { return CombineRegion(region, CombineModeExclude); }
Status Region::Complement(const RectF& rect) { return CombineGeometry(RegionGeometry::FromRect(rect), CombineModeComplement); }
Status Region::Complement(const Rect& rect) { return Complement(RectF(rect)); }
Status Region::Complement(const GraphicsPath* path) { return CombinePath(path, CombineModeComplement); }
Status Region::Complement(const Region* region) { return CombineRegion(region, CombineModeComplement); }

// ------------------------------------------------------------------ transforms

Status Region::Translate(REAL dx, REAL dy)
{
    if (!std::isfinite(dx) || !std::isfinite(dy))
        return SetStatus(InvalidParameter);
    RegionGeometry g(*geometry);
    g.Translate(dx, dy);
    SetGeometry(g);
    return Ok;
}

Status Region::Translate(INT dx, INT dy)
{
    return Translate(REAL(dx), REAL(dy));
}

Status Region::Transform(const Matrix* matrix)
{
    if (!matrix)
        return SetStatus(InvalidParameter);
    REAL m[6];
    Status s = matrix->GetElements(m);
    if (s != Ok)
        return SetStatus(s);
    for (REAL v : m)
        if (!std::isfinite(v))
            return SetStatus(InvalidParameter);
    RegionGeometry g(*geometry);
    try {
        g.Transform(m);
    } catch (...) {
        return SetStatus(GenericError);
    }
    SetGeometry(g);
    return Ok;
}

// ------------------------------------------------------------------ queries

Status Region::GetBounds(RectF* rect, const Graphics*) const
{
    if (!rect)
        return SetStatus(InvalidParameter);
    *rect = geometry->GetBounds();
    return Ok;
}

Status Region::GetBounds(Rect* rect, const Graphics*) const
{
    if (!rect)
        return SetStatus(InvalidParameter);
    RectF b = geometry->GetBounds();
    double x0 = std::floor(b.X), y0 = std::floor(b.Y);
    double x1 = std::ceil(double(b.X) + b.Width), y1 = std::ceil(double(b.Y) + b.Height);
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

BOOL Region::Equals(const Region* region, const Graphics*) const
{
    if (!region) {
        SetStatus(InvalidParameter);
        return FALSE;
    }
    return geometry->Equals(*region->geometry);
}

BOOL Region::IsVisible(const PointF& point, const Graphics* g) const { return IsVisible(point.X, point.Y, g); }
BOOL Region::IsVisible(REAL x, REAL y, const Graphics*) const { return geometry->IsVisible(x, y); }
BOOL Region::IsVisible(const Point& point, const Graphics* g) const { return IsVisible(REAL(point.X), REAL(point.Y), g); }
BOOL Region::IsVisible(INT x, INT y, const Graphics* g) const { return IsVisible(REAL(x), REAL(y), g); }
BOOL Region::IsVisible(const RectF& rect, const Graphics*) const { return geometry->IsVisible(rect); }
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

const std::vector<Rect>& Region::Scans(const Matrix* matrix) const
{
    if (!scanCache)
        scanCache = new ScanCache();
    REAL m[6] = { 1, 0, 0, 1, 0, 0 };
    if (matrix)
        matrix->GetElements(m);
    bool identity = m[0] == 1 && m[1] == 0 && m[2] == 0 && m[3] == 1 && m[4] == 0 && m[5] == 0;
    if (scanCache->valid && scanCache->identity == identity
        && (identity || std::memcmp(scanCache->elements, m, sizeof m) == 0))
        return scanCache->scans;
    if (identity) {
        scanCache->scans = geometry->GetScans();
    } else {
        RegionGeometry g(*geometry);
        g.Transform(m);
        scanCache->scans = g.GetScans();
    }
    scanCache->valid = true;
    scanCache->identity = identity;
    std::memcpy(scanCache->elements, m, sizeof m);
    return scanCache->scans;
}

UINT Region::GetRegionScansCount(const Matrix* matrix) const
{
    try {
        return UINT(Scans(matrix).size());
    } catch (...) {
        SetStatus(GenericError);
        return 0;
    }
}

Status Region::GetRegionScans(const Matrix* matrix, RectF* rects, INT* count) const
{
    if (!count)
        return SetStatus(InvalidParameter);
    try {
        const std::vector<Rect>& scans = Scans(matrix);
        *count = INT(scans.size());
        if (rects)
            for (size_t i = 0; i < scans.size(); ++i)
                rects[i] = RectF(scans[i]);
    } catch (...) {
        *count = 0;
        return SetStatus(GenericError);
    }
    return Ok;
}

Status Region::GetRegionScans(const Matrix* matrix, Rect* rects, INT* count) const
{
    if (!count)
        return SetStatus(InvalidParameter);
    try {
        const std::vector<Rect>& scans = Scans(matrix);
        *count = INT(scans.size());
        if (rects)
            std::copy(scans.begin(), scans.end(), rects);
    } catch (...) {
        *count = 0;
        return SetStatus(GenericError);
    }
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
    path->Reset();
    path->SetFillMode(FillModeAlternate);
    if (points.empty())
        return Ok;
    GraphicsPath figures(points.data(), types.data(), INT(points.size()), FillModeAlternate);
    return SetStatus(path->AddPath(&figures, FALSE));
}

} // namespace Gdiplus
