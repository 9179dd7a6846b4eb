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
//   and container and not handed over again on entering or leaving them;
// - inside a container the library reports an identity world transform and the display unit,
//   but maps all it draws and clips to by the world transform in force when the container began
//   (its translation converted by the page unit of then, its scale not). That hidden map is kept
//   here (ClipState::base): device = base after the container's own world and page unit, and a
//   geometry handed to the library is mapped back by it first.
//
// Regions are made again under the device transform where they are used (Region keeps how it
// was made), so a clip or fill of a curved region is exact at any zoom.
//
// Clips and region fills are not antialiased, as in GDI+: a pixel is painted when its centre is
// inside, the rule of the region's scans. FillRegion paints the scans (see there).

#include "gdiplus/Graphics.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>
#include "gdiplus/brushes/Brush.h"
#include "gdiplus/text/Font.h"
#include "gdiplus/GraphicsPath.h"
#include "gdiplus/Region.h"
#include "gdiplus/RegionGeometry.h"
#include "gdiplus/text/StringFormat.h"
#include "gdiplus/ZeroLayout.h"

namespace Gdiplus {

namespace {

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
    bool IsIdentity() const { return m[0] == 1 && m[1] == 0 && m[2] == 0 && m[3] == 1 && m[4] == 0 && m[5] == 0; }
    // this after inner: p -> this(inner(p))
    Affine After(const Affine& inner) const
    {
        Affine r;
        r.m[0] = m[0] * inner.m[0] + m[2] * inner.m[1];
        r.m[1] = m[1] * inner.m[0] + m[3] * inner.m[1];
        r.m[2] = m[0] * inner.m[2] + m[2] * inner.m[3];
        r.m[3] = m[1] * inner.m[2] + m[3] * inner.m[3];
        r.m[4] = m[0] * inner.m[4] + m[2] * inner.m[5] + m[4];
        r.m[5] = m[1] * inner.m[4] + m[3] * inner.m[5] + m[5];
        return r;
    }
};

} // namespace

struct Graphics::ClipState {
    struct Saved {
        GraphicsState state;
        RegionGeometry clip;
        Affine base;
    };
    RegionGeometry clip;                                          // device space
    std::vector<Saved> saved;                                     // by Save and BeginContainer
    // Inside containers the library maps what it draws by the transform in force when they began,
    // and reports none of it: page space of the container to device. Identity outside.
    Affine base, nextBase;
    bool applied = true;                                          // the library's clip matches
    double appliedFx = 1, appliedFy = 1;                          // under this page unit
    bool haveSurface = false;
    RectF surface;                                                // device rectangle drawn on
    bool windowed = false;                                        // the surface only within window:
    RectF window;                                                 // rows, reaching far to the sides

    static ClipState& Of(Graphics& g)
    {
        if (!g.clipState)
            g.clipState = new ClipState();
        return *g.clipState;
    }
    static Status Combine(Graphics& g, const RegionGeometry& deviceGeometry, CombineMode mode);
    static Affine Device(const Graphics& g);
    static Affine Base(const Graphics& g) { return g.clipState ? g.clipState->base : Affine(); }
    static RectF SurfaceBounds(const Graphics& g);
    static RegionGeometry VisibleDeviceClip(const Graphics& g);
    static const RegionGeometry& DeviceGeometry(const Region& r, const Affine& toDevice)
    {
        return r.DeviceGeometry(toDevice.m);
    }
    static const std::vector<Rect>& DeviceScans(const Region& r, const Affine& toDevice, const Rect& window)
    {
        return r.DeviceScans(toDevice.m, window);
    }
    static Status FillScans(Graphics& g, const Brush& brush, BrushType type, const Region& region,
                            const Affine& toDevice);
    static void SetGeometry(Region& r, const RegionGeometry& g, const Affine* map = nullptr)
    {
        r.SetGeometry(g, map ? map->m : nullptr);
    }
};

namespace {

// Beyond this (device px) geometry is cut before it reaches cairo, whose fixed-point
// coordinates end near 8 million.
constexpr REAL kDeviceLimit = 4194304.0f;
// How far surface rows (SetSurfaceRows) reach to the sides: far past any bitmap's side (where the
// library cuts a shape's edge at a clip's side it builds the edge anew, a level off along its
// length, while the surface's own side leaves it as it is), and well within the library's
// infinite region, whose sides it must not take for its own.
constexpr REAL kWindowSides = 1048576.0f;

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
    return RegionGeometry::FromPath(points.data(), types.data(), count, path->GetFillMode(), toDevice.m);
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

// World to the library's page space: the native world transform (which holds the page scale),
// then the page unit.
static Affine PageTransform(GpGraphics* graphics)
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

// World to device: to page space, then by the transform hidden by enclosing containers.
Affine Graphics::ClipState::Device(const Graphics& g)
{
    Affine page = PageTransform(g.nativeGraphics);
    return g.clipState ? g.clipState->base.After(page) : page;
}

void Graphics::DeviceMatrix(double m[6]) const
{
    Affine a = ClipState::Device(*this);
    std::copy(a.m, a.m + 6, m);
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
static void SetLibraryClip(GpGraphics* graphics, const RegionGeometry& device, const Affine& base,
                           const RectF* window)
{
    RegionGeometry g = device;
    g.Combine(DeviceLimit(), CombineModeIntersect);
    if (window)
        g.Combine(RegionGeometry::FromRect(*window), CombineModeIntersect);
    Affine fromDevice;
    if (!base.IsIdentity() && base.Invert(fromDevice))
        g = Transformed(std::move(g), fromDevice);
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
    const RectF* window = clipState->windowed ? &clipState->window : nullptr;
    if (clipState->applied && fx == clipState->appliedFx && fy == clipState->appliedFy) {
        if (!clipState->clip.IsInfinite() || window)
            ReclipWithoutAntialiasing(nativeGraphics);
        return;
    }
    clipState->applied = true;
    clipState->appliedFx = fx;
    clipState->appliedFy = fy;
    if (clipState->clip.IsInfinite() && !window)
        GdipResetClip(nativeGraphics);
    else
        SetLibraryClip(nativeGraphics, clipState->clip, clipState->base, window);
}

// The library saves and restores its own clip with its state, and a container keeps the clip of
// the state it was begun in: ours is recorded alongside, and the library only re-clipped.
void Graphics::SaveClipState(GraphicsState state, bool container)
{
    ClipState& c = ClipState::Of(*this);
    c.saved.push_back({ state, c.clip, c.base });
    if (container)
        c.base = c.nextBase;
    ReapplyClip();
}

// The transform a container about to begin will hide: the world transform in force then (its
// translation in the page unit, as the library measures it), after the base already hidden.
void Graphics::PrepareContainerClipState()
{
    ClipState& c = ClipState::Of(*this);
    ClipState::SurfaceBounds(*this);   // asked while the library still answers in device space
    Affine outer;
    GpMatrix* world = nullptr;
    if (GdipCreateMatrix(&world) == Ok) {
        REAL e[6];
        if (GdipGetWorldTransform(nativeGraphics, world) == Ok && GdipGetMatrixElements(world, e) == Ok)
            for (int i = 0; i < 6; ++i)
                outer.m[i] = e[i];
        GdipDeleteMatrix(world);
    }
    double fx, fy;
    UnitScale(nativeGraphics, fx, fy);
    outer.m[4] *= fx;
    outer.m[5] *= fy;
    c.nextBase = c.base.After(outer);
}

void Graphics::RestoreClipState(GraphicsState state)
{
    if (!clipState)
        return;
    auto& saved = clipState->saved;
    for (size_t i = saved.size(); i-- > 0;) {
        if (saved[i].state != state)
            continue;
        clipState->clip = std::move(saved[i].clip);
        clipState->base = saved[i].base;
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
    if (deviceGeometry.Overflowed())
        return g.SetStatus(ValueOverflow);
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
    return ClipState::Combine(*this, RegionGeometry::FromRect(rect, ClipState::Device(*this).m), combineMode);
}

Status Graphics::SetClip(const Rect& rect, CombineMode combineMode)
{
    return SetClip(RectF(rect), combineMode);
}

Status Graphics::SetClip(const GraphicsPath* path, CombineMode combineMode)
{
    if (!path)
        return SetStatus(InvalidParameter);
    return ClipState::Combine(*this, PathGeometry(path, ClipState::Device(*this)), combineMode);
}

Status Graphics::SetClip(const Region* region, CombineMode combineMode)
{
    if (!region)
        return SetStatus(InvalidParameter);
    RegionGeometry device;
    try {
        device = ClipState::DeviceGeometry(*region, ClipState::Device(*this));
    } catch (...) {
        return SetStatus(GenericError);
    }
    return ClipState::Combine(*this, device, combineMode);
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
    Affine a = ClipState::Device(*this);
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
static Status WorldClip(const Affine& toDevice, const RegionGeometry& deviceClip, RegionGeometry& out)
{
    if (deviceClip.IsInfinite() || deviceClip.IsEmpty()) {
        out = deviceClip;
        return Ok;
    }
    Affine inverse;
    if (!toDevice.Invert(inverse))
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
        if (c.windowed && !c.surface.Intersect(c.window))
            c.surface = RectF();
        c.haveSurface = true;
        c.applied = c.clip.IsInfinite() && !c.windowed;
        const_cast<Graphics&>(g).ReapplyClip();
    }
    return c.surface;
}

Status Graphics::SetSurfaceRows(INT top, INT height)
{
    if (height < 0)
        return SetStatus(InvalidParameter);
    ClipState& c = ClipState::Of(*this);
    c.windowed = true;
    c.window = RectF(-kWindowSides, REAL(top), 2 * kWindowSides, REAL(height));
    c.haveSurface = false;   // asked again, within the rows (which hands the library its clip)
    ClipState::SurfaceBounds(*this);
    return Ok;
}

// The clip within the drawing surface, in device space.
RegionGeometry Graphics::ClipState::VisibleDeviceClip(const Graphics& g)
{
    RegionGeometry visible = RegionGeometry::FromRect(SurfaceBounds(g));
    if (g.clipState)
        visible.Combine(g.clipState->clip, CombineModeIntersect);
    return visible;
}

// The region keeps the device clip and the map back to world coordinates, so it is exact again
// when used under this transform.
Status Graphics::GetClip(Region* region) const
{
    if (!region)
        return SetStatus(InvalidParameter);
    RegionGeometry device = clipState ? clipState->clip : RegionGeometry::Infinite();
    if (device.IsInfinite() || device.IsEmpty()) {
        ClipState::SetGeometry(*region, device);
        return Ok;
    }
    Affine inverse;
    if (!ClipState::Device(*this).Invert(inverse))
        return SetStatus(InvalidParameter);
    ClipState::SetGeometry(*region, device, &inverse);
    return Ok;
}

Status Graphics::GetClipBounds(RectF* rect) const
{
    if (!rect)
        return SetStatus(InvalidParameter);
    RegionGeometry world;
    Status s = WorldClip(ClipState::Device(*this), clipState ? clipState->clip : RegionGeometry::Infinite(), world);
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
    Status s = WorldClip(ClipState::Device(*this), ClipState::VisibleDeviceClip(*this), world);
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

RectF Graphics::VisibleDeviceBounds() const
{
    RectF r = ClipState::SurfaceBounds(*this);
    if (clipState && !clipState->clip.IsInfinite()) {
        if (clipState->clip.IsEmpty())
            return RectF();
        if (!r.Intersect(clipState->clip.GetBounds()))
            return RectF();
    }
    return r;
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
    PointF d = ClipState::Device(*this).Apply(PointF(x, y));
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
    RegionGeometry r = RegionGeometry::FromRect(rect, ClipState::Device(*this).m);
    r.Combine(ClipState::VisibleDeviceClip(*this), CombineModeIntersect);
    return !r.IsEmpty();
}

BOOL Graphics::IsVisible(const Rect& rect) const { return IsVisible(RectF(rect)); }

// ------------------------------------------------------------------ filling a region

// The library's own path fill without antialiasing paints a pixel more on the right and bottom;
// its clip and its fill of whole-pixel rectangles are exact. So in pixel units (and containers
// moved by whole pixels) a region is filled as its scans (FillScans). Otherwise, and for hatch
// brushes, which have no transform to carry their placement, it is filled through the clip: the
// library clips to the part of the region inside the clip and the surface, and a polygon
// covering it is filled (under the world transform, so the brush keeps its world placement).
// Then the clip is handed back.
Status Graphics::FillRegion(const Brush* brush, const Region* region)
{
    if (!brush || !region)
        return SetStatus(InvalidParameter);
    if (region->Geometry().HasNoFigures())
        return Ok;
    Affine toDevice = ClipState::Device(*this), toWorld;
    if (!toDevice.Invert(toWorld))
        return Ok;   // a collapsed transform draws nothing
    const RegionGeometry* device = nullptr;
    try {
        device = &ClipState::DeviceGeometry(*region, toDevice);
    } catch (...) {
        return SetStatus(GenericError);
    }
    if (device->Overflowed())
        return SetStatus(ValueOverflow);
    BrushType type = BrushTypeSolidColor;
    GdipGetBrushType(brush->nativeBrush, &type);
    const Affine base = ClipState::Base(*this);
    double fx, fy;
    UnitScale(nativeGraphics, fx, fy);
    if (type != BrushTypeHatchFill && fx == 1 && fy == 1 && base.m[0] == 1 && base.m[1] == 0 && base.m[2] == 0 &&
        base.m[3] == 1 && base.m[4] == std::floor(base.m[4]) && base.m[5] == std::floor(base.m[5]))
        return ClipState::FillScans(*this, *brush, type, *region, toDevice);
    RegionGeometry area = *device;
    try {
        area.Combine(ClipState::VisibleDeviceClip(*this), CombineModeIntersect);
    } catch (...) {
        return SetStatus(GenericError);
    }
    if (area.IsEmpty())
        return Ok;
    SetLibraryClip(nativeGraphics, area, ClipState::Base(*this),
                   clipState && clipState->windowed ? &clipState->window : nullptr);
    // The cover: the world rectangle around the area's corners, widened to the next float so
    // that it still covers far from the origin, where floats are coarse.
    RectF b = area.GetBounds();
    b.Inflate(2, 2);
    const PointF corners[4] = { PointF(b.X, b.Y), PointF(b.GetRight(), b.Y), PointF(b.GetRight(), b.GetBottom()),
                                PointF(b.X, b.GetBottom()) };
    double x0 = HUGE_VAL, y0 = HUGE_VAL, x1 = -HUGE_VAL, y1 = -HUGE_VAL;
    for (const PointF& c : corners) {
        double x = toWorld.m[0] * c.X + toWorld.m[2] * c.Y + toWorld.m[4];
        double y = toWorld.m[1] * c.X + toWorld.m[3] * c.Y + toWorld.m[5];
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x);
        y1 = std::max(y1, y);
    }
    auto below = [](double v) { return std::nextafter(REAL(v), -HUGE_VALF); };
    auto above = [](double v) { return std::nextafter(REAL(v), HUGE_VALF); };
    PointF cover[4] = { PointF(below(x0), below(y0)), PointF(above(x1), below(y0)), PointF(above(x1), above(y1)),
                        PointF(below(x0), above(y1)) };
    Status s;
    if (type == BrushTypeSolidColor) {
        // A plain colour has no placement to keep: its cover is filled in page space under an
        // identity world transform, exact however far the world lies from its origin.
        Affine fromDevice;
        ClipState::Base(*this).Invert(fromDevice);
        double fx, fy;
        UnitScale(nativeGraphics, fx, fy);
        PointF page[4];
        for (int i = 0; i < 4; ++i) {
            PointF p = fromDevice.Apply(corners[i]);
            page[i] = PointF(REAL(p.X / fx), REAL(p.Y / fy));
        }
        // (The library clips again when the world transform changes: without antialiasing.)
        s = WithoutAntialiasing(nativeGraphics, [&] {
            return WithIdentityWorld(nativeGraphics, [&] {
                return GdipFillPolygon(nativeGraphics, brush->nativeBrush, page, 4, FillModeAlternate);
            });
        });
    } else {
        s = GdipFillPolygon(nativeGraphics, brush->nativeBrush, cover, 4, FillModeAlternate);
    }
    ClipState& c = ClipState::Of(*this);
    c.applied = false;
    ReapplyClip();
    return SetStatus(s);
}

// In pixel units, with a plain colour, a texture or a gradient: the region's scans within the
// visible part of the surface, filled as whole-pixel rectangles under an identity world transform
// (which the library fills exactly) through the clip it holds. A brush with a placement gets a
// copy whose transform carries the world-to-device map, so the pattern lies where the world
// transform puts it. The scans are kept with the region for the next fill at the same transform.
Status Graphics::ClipState::FillScans(Graphics& g, const Brush& brush, BrushType type, const Region& region,
                                      const Affine& toDevice)
{
    RegionGeometry visible = RegionGeometry::FromRect(SurfaceBounds(g));
    RectF bounds = visible.GetBounds();
    if (g.clipState && !g.clipState->clip.IsInfinite()) {
        RectF clip = g.clipState->clip.GetBounds();
        if (!bounds.Intersect(clip))
            return Ok;
    }
    const double x0 = std::floor(bounds.X), y0 = std::floor(bounds.Y);
    const double x1 = std::ceil(double(bounds.X) + bounds.Width), y1 = std::ceil(double(bounds.Y) + bounds.Height);
    if (!(x1 > x0 && y1 > y0))
        return Ok;
    const Rect window(INT(x0), INT(y0), INT(x1 - x0), INT(y1 - y0));
    const Affine base = Base(g);
    std::vector<RectF> rects;
    try {
        const std::vector<Rect>& scans = DeviceScans(region, toDevice, window);
        rects.reserve(scans.size());
        for (const Rect& r : scans)
            rects.emplace_back(REAL(r.X - base.m[4]), REAL(r.Y - base.m[5]), REAL(r.Width), REAL(r.Height));
    } catch (...) {
        return g.SetStatus(GenericError);
    }
    if (rects.empty())
        return Ok;
    GpBrush* fill = brush.nativeBrush;
    GpBrush* placed = nullptr;
    Status s = Ok;
    if (type != BrushTypeSolidColor) {
        Affine toPage = toDevice;   // the library's page space: device less the container's offset
        toPage.m[4] -= base.m[4];
        toPage.m[5] -= base.m[5];
        GpMatrix* map = nullptr;
        s = GdipCloneBrush(fill, &placed);
        if (s == Ok)
            s = GdipCreateMatrix2(REAL(toPage.m[0]), REAL(toPage.m[1]), REAL(toPage.m[2]), REAL(toPage.m[3]),
                                  REAL(toPage.m[4]), REAL(toPage.m[5]), &map);
        if (s == Ok) {
            if (type == BrushTypeTextureFill)
                s = GdipMultiplyTextureTransform(reinterpret_cast<GpTexture*>(placed), map, MatrixOrderAppend);
            else if (type == BrushTypeLinearGradient)
                s = GdipMultiplyLineTransform(reinterpret_cast<GpLineGradient*>(placed), map, MatrixOrderAppend);
            else
                s = GdipMultiplyPathGradientTransform(reinterpret_cast<GpPathGradient*>(placed), map,
                                                      MatrixOrderAppend);
        }
        if (map)
            GdipDeleteMatrix(map);
        fill = placed;
    }
    // (The library clips again when the world transform changes: without antialiasing.)
    if (s == Ok)
        s = WithoutAntialiasing(g.nativeGraphics, [&] {
            return WithIdentityWorld(g.nativeGraphics, [&] {
                return GdipFillRectangles(g.nativeGraphics, fill, rects.data(), INT(rects.size()));
            });
        });
    if (placed)
        GdipDeleteBrush(placed);
    return g.SetStatus(s);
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
    const GpStringFormat* nativeFormat = stringFormat ? stringFormat->nativeFormat : nullptr;
    const zerolayout::Layout layout(nativeGraphics, string, length, font->nativeFont, layoutRect, nativeFormat);
    if (s == Ok)
        s = GdipMeasureCharacterRanges(nativeGraphics, string, length, font->nativeFont, layout.Rect(),
                                       layout.Format(), regionCount, native.data());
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
