// The clip of a Graphics, kept by the layer itself.
//
// The clip is held as RegionGeometry in device space: a clip set in world coordinates does not
// move when the world transform changes later, and GetClip gives it back in the world
// coordinates of the moment. libgdiplus is handed only what it does right at any size: one path
// to clip to with CombineModeReplace (set under an identity world transform), or no clip at all
// when ours is infinite. Its own region combining turns paths into bit masks capped near
// 1,448 x 1,448 px and fails beyond that; it is never reached.
//
// Measured on libgdiplus 6.1, and relied on here:
// - a path clip ignores the path's fill mode and clips with the non-zero rule. The region's path
//   has its holes running against its outer contours, so non-zero gives the region exactly;
// - a clip path is kept in page space and stays put when the world transform changes; the page
//   unit applies to it as to drawing (see ReapplyClip). The page scale, which libgdiplus
//   ignores, the wrappers fold into the native world transform: device = native world
//   transform, then the page unit;
// - a zero-size rectangle clip clips everything away;
// - Save/Restore save and restore the library's clip; a container starts with no clip of its
//   own and clips by the enclosing one. So the clip is recorded here alongside each saved state
//   and container and not handed over again on entering or leaving them. Inside a container the
//   library also applies the enclosing world transform without reporting it; a clip set there
//   is in the container's coordinates, exact for containers begun under an identity transform.
//
// Clips and region fills are not antialiased, as in GDI+: a pixel is painted when its centre is
// inside, the rule of the region's scans. FillRegion fills through the clip (see there).

#include "gdiplus/Graphics.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>
#include "gdiplus/Brush.h"
#include "gdiplus/Font.h"
#include "gdiplus/GraphicsPath.h"
#include "gdiplus/Region.h"
#include "gdiplus/RegionGeometry.h"
#include "gdiplus/StringFormat.h"

namespace Gdiplus {

struct Graphics::ClipState {
    RegionGeometry clip;                                          // device space
    std::vector<std::pair<GraphicsState, RegionGeometry>> saved;   // by Save and BeginContainer
    bool applied = true;                                          // the library's clip matches
    double appliedFx = 1, appliedFy = 1;                          // under this page unit
    bool haveSurface = false;
    RectF surface;                                                // device rectangle drawn on

    static ClipState& Of(Graphics& g)
    {
        if (!g.clipState)
            g.clipState = new ClipState();
        return *g.clipState;
    }
    static Status Combine(Graphics& g, const RegionGeometry& deviceGeometry, CombineMode mode);
    static RectF SurfaceBounds(const Graphics& g);
    static RegionGeometry VisibleDeviceClip(const Graphics& g);
    static const RegionGeometry& Geometry(const Region& r) { return r.Geometry(); }
    static void SetGeometry(Region& r, const RegionGeometry& g) { r.SetGeometry(g); }
};

namespace {

// Beyond this (device px) geometry is cut before it reaches cairo, whose fixed-point
// coordinates end near 8 million.
constexpr REAL kDeviceLimit = 4194304.0f;

struct Affine {
    double m[6] = { 1, 0, 0, 1, 0, 0 };

    PointF Apply(const PointF& p) const
    {
        return PointF(REAL(m[0] * p.X + m[2] * p.Y + m[4]), REAL(m[1] * p.X + m[3] * p.Y + m[5]));
    }
    bool Invert(Affine& out) const
    {
        double det = m[0] * m[3] - m[1] * m[2];
        if (!std::isfinite(det) || det == 0)
            return false;
        out.m[0] = m[3] / det;
        out.m[1] = -m[1] / det;
        out.m[2] = -m[2] / det;
        out.m[3] = m[0] / det;
        out.m[4] = -(out.m[0] * m[4] + out.m[2] * m[5]);
        out.m[5] = -(out.m[1] * m[4] + out.m[3] * m[5]);
        return true;
    }
    void Elements(REAL e[6]) const
    {
        for (int i = 0; i < 6; ++i)
            e[i] = REAL(m[i]);
    }
};

RegionGeometry Transformed(RegionGeometry g, const Affine& a)
{
    REAL e[6];
    a.Elements(e);
    g.Transform(e);
    return g;
}

RegionGeometry DeviceLimit()
{
    return RegionGeometry::FromRect(RectF(-kDeviceLimit, -kDeviceLimit, 2 * kDeviceLimit, 2 * kDeviceLimit));
}

RegionGeometry PathGeometry(const GraphicsPath* path, const Affine& toDevice)
{
    INT count = path->GetPointCount();
    std::vector<PointF> points(std::max(count, 0));
    std::vector<BYTE> types(std::max(count, 0));
    if (count > 0) {
        path->GetPathPoints(points.data(), count);
        path->GetPathTypes(types.data(), count);
    }
    // Affine maps carry Bezier control points exactly: transform first, flatten in device space.
    for (PointF& p : points)
        p = toDevice.Apply(p);
    return RegionGeometry::FromPath(points.data(), types.data(), count, path->GetFillMode());
}

// A libgdiplus path of the geometry's polygons (null when there are none).
GpPath* NativePath(const RegionGeometry& g)
{
    std::vector<PointF> points;
    std::vector<BYTE> types;
    g.GetPathData(points, types);
    if (points.empty())
        return nullptr;
    GpPath* path = nullptr;
    if (GdipCreatePath2(points.data(), types.data(), INT(points.size()), FillModeAlternate, &path) != Ok)
        return nullptr;
    return path;
}

} // namespace

// ------------------------------------------------------------------ device space

// Device pixels per page unit, as the library applies the page unit.
static void UnitScale(GpGraphics* graphics, double& fx, double& fy)
{
    Unit unit = UnitDisplay;
    GdipGetPageUnit(graphics, &unit);
    REAL dpiX = 96, dpiY = 96;
    GdipGetDpiX(graphics, &dpiX);
    GdipGetDpiY(graphics, &dpiY);
    fx = fy = 1;
    switch (unit) {
    case UnitPoint: fx = dpiX / 72.0; fy = dpiY / 72.0; break;
    case UnitInch: fx = dpiX; fy = dpiY; break;
    case UnitDocument: fx = dpiX / 300.0; fy = dpiY / 300.0; break;
    case UnitMillimeter: fx = dpiX / 25.4; fy = dpiY / 25.4; break;
    default: break;
    }
}

// World to device: the native world transform (which holds the page scale), then the page unit.
static Affine DeviceTransform(GpGraphics* graphics)
{
    Affine a;
    GpMatrix* world = nullptr;
    if (GdipCreateMatrix(&world) == Ok) {
        REAL e[6];
        if (GdipGetWorldTransform(graphics, world) == Ok && GdipGetMatrixElements(world, e) == Ok)
            for (int i = 0; i < 6; ++i)
                a.m[i] = e[i];
        GdipDeleteMatrix(world);
    }
    double fx, fy;
    UnitScale(graphics, fx, fy);
    for (int i = 0; i < 6; i += 2) {
        a.m[i] *= fx;
        a.m[i + 1] *= fy;
    }
    return a;
}

// Runs f with the library's smoothing mode at none, then puts the mode back. Clips and region
// fills are not antialiased, as in GDI+: a pixel is in when its centre is, the rule of the
// region's scans. (libgdiplus would antialias a clip set, or a path filled, in an antialiasing
// mode.)
template <typename F>
static Status WithoutAntialiasing(GpGraphics* graphics, F f)
{
    SmoothingMode mode = SmoothingModeNone;
    GdipGetSmoothingMode(graphics, &mode);
    if (mode == SmoothingModeNone)
        return f();
    GdipSetSmoothingMode(graphics, SmoothingModeNone);
    Status s = f();
    GdipSetSmoothingMode(graphics, mode);
    return s;
}

// Runs f with the library's world transform at identity, then puts the transform back.
template <typename F>
static Status WithIdentityWorld(GpGraphics* graphics, F f)
{
    GpMatrix* world = nullptr;
    if (GdipCreateMatrix(&world) != Ok)
        return OutOfMemory;
    GdipGetWorldTransform(graphics, world);
    GdipResetWorldTransform(graphics);
    Status s = f();
    GdipSetWorldTransform(graphics, world);
    GdipDeleteMatrix(world);
    return s;
}

// Hands a device-space geometry to the library as its clip: one path (or, with nothing left, a
// zero-size rectangle) set under an identity world transform and without antialiasing.
//
// The library keeps a clip in page space (the world transform applied when it was set, the page
// unit not) and clips again by it, under the page unit and the smoothing mode of the moment,
// whenever the world transform changes or a saved state comes back. So the geometry is divided
// by the page unit here, handed over again when the page unit changes, and re-clipped without
// antialiasing after the other changes (ReclipWithoutAntialiasing).
static void SetLibraryClip(GpGraphics* graphics, const RegionGeometry& device)
{
    RegionGeometry g = device;
    g.Combine(DeviceLimit(), CombineModeIntersect);
    double fx, fy;
    UnitScale(graphics, fx, fy);
    if (fx != 1 || fy != 1) {
        Affine toPage;
        toPage.m[0] = 1 / fx;
        toPage.m[3] = 1 / fy;
        g = Transformed(std::move(g), toPage);
    }
    GpPath* path = NativePath(g);
    WithoutAntialiasing(graphics, [&] {
        return WithIdentityWorld(graphics, [&] {
            if (!path)
                return GdipSetClipRect(graphics, 0, 0, 0, 0, CombineModeReplace);
            return GdipSetClipPath(graphics, path, CombineModeReplace);
        });
    });
    if (path)
        GdipDeletePath(path);
}

// Has the library clip again by the clip it holds, without antialiasing.
static void ReclipWithoutAntialiasing(GpGraphics* graphics)
{
    WithoutAntialiasing(graphics, [&] {
        GpMatrix* world = nullptr;
        if (GdipCreateMatrix(&world) != Ok)
            return OutOfMemory;
        GdipGetWorldTransform(graphics, world);
        Status s = GdipSetWorldTransform(graphics, world);
        GdipDeleteMatrix(world);
        return s;
    });
}

void Graphics::ReapplyClip()
{
    if (!clipState)
        return;
    double fx, fy;
    UnitScale(nativeGraphics, fx, fy);
    if (clipState->applied && fx == clipState->appliedFx && fy == clipState->appliedFy) {
        if (!clipState->clip.IsInfinite())
            ReclipWithoutAntialiasing(nativeGraphics);
        return;
    }
    clipState->applied = true;
    clipState->appliedFx = fx;
    clipState->appliedFy = fy;
    if (clipState->clip.IsInfinite())
        GdipResetClip(nativeGraphics);
    else
        SetLibraryClip(nativeGraphics, clipState->clip);
}

// The library saves and restores its own clip with its state, and a container keeps the clip of
// the state it was begun in: ours is recorded alongside, and the library only re-clipped.
void Graphics::SaveClipState(GraphicsState state)
{
    ClipState& c = ClipState::Of(*this);
    c.saved.emplace_back(state, c.clip);
    ReapplyClip();
}

void Graphics::RestoreClipState(GraphicsState state)
{
    if (!clipState)
        return;
    auto& saved = clipState->saved;
    for (size_t i = saved.size(); i-- > 0;) {
        if (saved[i].first != state)
            continue;
        clipState->clip = std::move(saved[i].second);
        saved.erase(saved.begin() + std::ptrdiff_t(i), saved.end());
        break;
    }
    ReapplyClip();
}

void Graphics::FreeClipState()
{
    delete clipState;
    clipState = nullptr;
}

// ------------------------------------------------------------------ setting the clip

Status Graphics::ClipState::Combine(Graphics& g, const RegionGeometry& deviceGeometry, CombineMode mode)
{
    if (mode < CombineModeReplace || mode > CombineModeComplement)
        return g.SetStatus(InvalidParameter);
    ClipState& c = Of(g);
    try {
        RegionGeometry combined = c.clip;
        combined.Combine(deviceGeometry, mode);
        c.clip = std::move(combined);
    } catch (...) {   // Clipper reports trouble by exceptions; keep the clip as it was
        return g.SetStatus(GenericError);
    }
    c.applied = false;
    g.ReapplyClip();
    return Ok;
}

Status Graphics::SetClip(const Graphics* g, CombineMode combineMode)
{
    if (!g)
        return SetStatus(InvalidParameter);
    RegionGeometry other = g->clipState ? g->clipState->clip : RegionGeometry::Infinite();
    return ClipState::Combine(*this, other, combineMode);
}

Status Graphics::SetClip(const RectF& rect, CombineMode combineMode)
{
    return ClipState::Combine(*this, Transformed(RegionGeometry::FromRect(rect), DeviceTransform(nativeGraphics)),
                             combineMode);
}

Status Graphics::SetClip(const Rect& rect, CombineMode combineMode)
{
    return SetClip(RectF(rect), combineMode);
}

Status Graphics::SetClip(const GraphicsPath* path, CombineMode combineMode)
{
    if (!path)
        return SetStatus(InvalidParameter);
    return ClipState::Combine(*this, PathGeometry(path, DeviceTransform(nativeGraphics)), combineMode);
}

Status Graphics::SetClip(const Region* region, CombineMode combineMode)
{
    if (!region)
        return SetStatus(InvalidParameter);
    return ClipState::Combine(*this, Transformed(ClipState::Geometry(*region), DeviceTransform(nativeGraphics)),
                             combineMode);
}

Status Graphics::IntersectClip(const RectF& rect) { return SetClip(rect, CombineModeIntersect); }
Status Graphics::IntersectClip(const Rect& rect) { return SetClip(rect, CombineModeIntersect); }
Status Graphics::IntersectClip(const Region* region) { return SetClip(region, CombineModeIntersect); }
Status Graphics::ExcludeClip(const RectF& rect) { return SetClip(rect, CombineModeExclude); }
Status Graphics::ExcludeClip(const Rect& rect) { return SetClip(rect, CombineModeExclude); }
Status Graphics::ExcludeClip(const Region* region) { return SetClip(region, CombineModeExclude); }

Status Graphics::ResetClip()
{
    return ClipState::Combine(*this, RegionGeometry::Infinite(), CombineModeReplace);
}

Status Graphics::TranslateClip(REAL dx, REAL dy)
{
    if (!std::isfinite(dx) || !std::isfinite(dy))
        return SetStatus(InvalidParameter);
    if (!clipState || clipState->clip.GetKind() != RegionGeometry::Kind::Polygons)
        return Ok;
    Affine a = DeviceTransform(nativeGraphics);
    clipState->clip.Translate(REAL(a.m[0] * dx + a.m[2] * dy), REAL(a.m[1] * dx + a.m[3] * dy));
    clipState->applied = false;
    ReapplyClip();
    return Ok;
}

Status Graphics::TranslateClip(INT dx, INT dy)
{
    return TranslateClip(REAL(dx), REAL(dy));
}

// ------------------------------------------------------------------ reading the clip

// The clip, or the clip within the drawing surface, in world coordinates.
static Status WorldClip(GpGraphics* graphics, const RegionGeometry& deviceClip, RegionGeometry& out)
{
    if (deviceClip.IsInfinite() || deviceClip.IsEmpty()) {
        out = deviceClip;
        return Ok;
    }
    Affine inverse;
    if (!DeviceTransform(graphics).Invert(inverse))
        return InvalidParameter;
    out = Transformed(deviceClip, inverse);
    return Ok;
}

// The device rectangle of the drawing surface: asked of the library once, with its clip taken
// off for the question and given back after.
RectF Graphics::ClipState::SurfaceBounds(const Graphics& g)
{
    auto ask = [&g] {
        RectF r;
        WithIdentityWorld(g.nativeGraphics, [&] {
            Unit unit = UnitDisplay;
            GdipGetPageUnit(g.nativeGraphics, &unit);
            GdipSetPageUnit(g.nativeGraphics, UnitPixel);
            GdipResetClip(g.nativeGraphics);
            Status s = GdipGetVisibleClipBounds(g.nativeGraphics, &r);
            GdipSetPageUnit(g.nativeGraphics, unit);
            return s;
        });
        return r;
    };
    if (!g.clipState)   // no clip: nothing to give back, nothing to keep
        return ask();
    ClipState& c = *g.clipState;
    if (!c.haveSurface) {
        c.surface = ask();
        c.haveSurface = true;
        c.applied = c.clip.IsInfinite();
        const_cast<Graphics&>(g).ReapplyClip();
    }
    return c.surface;
}

// The clip within the drawing surface, in device space.
RegionGeometry Graphics::ClipState::VisibleDeviceClip(const Graphics& g)
{
    RegionGeometry visible = RegionGeometry::FromRect(SurfaceBounds(g));
    if (g.clipState)
        visible.Combine(g.clipState->clip, CombineModeIntersect);
    return visible;
}

Status Graphics::GetClip(Region* region) const
{
    if (!region)
        return SetStatus(InvalidParameter);
    RegionGeometry world;
    Status s = WorldClip(nativeGraphics, clipState ? clipState->clip : RegionGeometry::Infinite(), world);
    if (s != Ok)
        return SetStatus(s);
    ClipState::SetGeometry(*region, world);
    return Ok;
}

Status Graphics::GetClipBounds(RectF* rect) const
{
    if (!rect)
        return SetStatus(InvalidParameter);
    RegionGeometry world;
    Status s = WorldClip(nativeGraphics, clipState ? clipState->clip : RegionGeometry::Infinite(), world);
    if (s != Ok)
        return SetStatus(s);
    *rect = world.GetBounds();
    return Ok;
}

static Rect Enclosing(const RectF& b)
{
    double x0 = std::floor(b.X), y0 = std::floor(b.Y);
    double x1 = std::ceil(double(b.X) + b.Width), y1 = std::ceil(double(b.Y) + b.Height);
    return Rect(INT(x0), INT(y0), INT(x1 - x0), INT(y1 - y0));
}

Status Graphics::GetClipBounds(Rect* rect) const
{
    if (!rect)
        return SetStatus(InvalidParameter);
    RectF r;
    Status s = GetClipBounds(&r);
    if (s == Ok)
        *rect = Enclosing(r);
    return s;
}

Status Graphics::GetVisibleClipBounds(RectF* rect) const
{
    if (!rect)
        return SetStatus(InvalidParameter);
    RegionGeometry world;
    Status s = WorldClip(nativeGraphics, ClipState::VisibleDeviceClip(*this), world);
    if (s != Ok)
        return SetStatus(s);
    *rect = world.GetBounds();
    return Ok;
}

Status Graphics::GetVisibleClipBounds(Rect* rect) const
{
    if (!rect)
        return SetStatus(InvalidParameter);
    RectF r;
    Status s = GetVisibleClipBounds(&r);
    if (s == Ok)
        *rect = Enclosing(r);
    return s;
}

BOOL Graphics::IsClipEmpty() const
{
    return clipState && clipState->clip.IsEmpty();
}

BOOL Graphics::IsVisibleClipEmpty() const
{
    return ClipState::VisibleDeviceClip(*this).IsEmpty();
}

BOOL Graphics::IsVisible(REAL x, REAL y) const
{
    PointF d = DeviceTransform(nativeGraphics).Apply(PointF(x, y));
    if (!RegionGeometry::FromRect(ClipState::SurfaceBounds(*this)).IsVisible(d.X, d.Y))
        return FALSE;
    return !clipState || clipState->clip.IsVisible(d.X, d.Y);
}

BOOL Graphics::IsVisible(const PointF& point) const { return IsVisible(point.X, point.Y); }
BOOL Graphics::IsVisible(INT x, INT y) const { return IsVisible(REAL(x), REAL(y)); }
BOOL Graphics::IsVisible(const Point& point) const { return IsVisible(REAL(point.X), REAL(point.Y)); }

BOOL Graphics::IsVisible(const RectF& rect) const
{
    if (!(rect.Width > 0 && rect.Height > 0))
        return FALSE;
    RegionGeometry r = Transformed(RegionGeometry::FromRect(rect), DeviceTransform(nativeGraphics));
    r.Combine(ClipState::VisibleDeviceClip(*this), CombineModeIntersect);
    return !r.IsEmpty();
}

BOOL Graphics::IsVisible(const Rect& rect) const { return IsVisible(RectF(rect)); }

// ------------------------------------------------------------------ filling a region

// The region is filled through the clip: the library clips to the part of the region inside the
// clip and the surface, and a polygon covering it is filled under the world transform (so the
// brush keeps its world placement). Then the clip is handed back. The library's own path fill
// without antialiasing paints a pixel more on the right and bottom; its clip is exact.
Status Graphics::FillRegion(const Brush* brush, const Region* region)
{
    if (!brush || !region)
        return SetStatus(InvalidParameter);
    const RegionGeometry& geometry = ClipState::Geometry(*region);
    if (geometry.IsEmpty())
        return Ok;
    Affine toDevice = DeviceTransform(nativeGraphics), toWorld;
    if (!toDevice.Invert(toWorld))
        return Ok;   // a collapsed transform draws nothing
    RegionGeometry area = Transformed(geometry, toDevice);
    try {
        area.Combine(ClipState::VisibleDeviceClip(*this), CombineModeIntersect);
    } catch (...) {
        return SetStatus(GenericError);
    }
    if (area.IsEmpty())
        return Ok;
    SetLibraryClip(nativeGraphics, area);
    RectF b = area.GetBounds();
    b.Inflate(2, 2);
    PointF cover[4] = { toWorld.Apply(PointF(b.X, b.Y)), toWorld.Apply(PointF(b.GetRight(), b.Y)),
                        toWorld.Apply(PointF(b.GetRight(), b.GetBottom())), toWorld.Apply(PointF(b.X, b.GetBottom())) };
    Status s = GdipFillPolygon(nativeGraphics, brush->nativeBrush, cover, 4, FillModeAlternate);
    ClipState& c = ClipState::Of(*this);
    c.applied = false;
    ReapplyClip();
    return SetStatus(s);
}

// ------------------------------------------------------------------ character ranges

Status Graphics::MeasureCharacterRanges(const WCHAR* string, INT length, const Font* font, const RectF& layoutRect,
                                        const StringFormat* stringFormat, INT regionCount, Region* regions) const
{
    if (!string || !font || regionCount < 0 || (regionCount > 0 && !regions))
        return SetStatus(InvalidParameter);
    // -1: the string runs to its terminating null, as for MeasureString and DrawString (the
    // library refuses -1 here).
    if (length == -1)
        for (length = 0; string[length]; ++length) {
        }
    std::vector<GpRegion*> native(regionCount, nullptr);
    Status s = Ok;
    for (INT i = 0; i < regionCount && s == Ok; ++i)
        s = GdipCreateRegion(&native[i]);
    if (s == Ok)
        s = GdipMeasureCharacterRanges(nativeGraphics, string, length, font->nativeFont, &layoutRect,
                                       stringFormat ? stringFormat->nativeFormat : nullptr, regionCount,
                                       native.data());
    // The ranges' regions are rectangles: read their bounds (never a path region operation).
    for (INT i = 0; i < regionCount && s == Ok; ++i) {
        RectF r;
        BOOL empty = TRUE;
        s = GdipIsEmptyRegion(native[i], nativeGraphics, &empty);
        if (s == Ok && !empty)
            s = GdipGetRegionBounds(native[i], nativeGraphics, &r);
        if (s == Ok)
            ClipState::SetGeometry(regions[i], empty ? RegionGeometry::Empty() : RegionGeometry::FromRect(r));
    }
    for (GpRegion* r : native)
        if (r)
            GdipDeleteRegion(r);
    return SetStatus(s);
}

} // namespace Gdiplus
