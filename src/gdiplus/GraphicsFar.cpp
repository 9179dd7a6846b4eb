// Fills and strokes of a Graphics that reach far off the surface (see FarGeometry.h): tested
// here before they go to the library, and clipped or cut to the visible area when they reach
// beyond the range it rasterises right. What stays near goes to the library untouched.

#include "gdiplus/Graphics.h"

#include <algorithm>
#include <cmath>
#include <vector>
#include "gdiplus/brushes/Brush.h"
#include "gdiplus/FarGeometry.h"
#include "gdiplus/GraphicsPath.h"
#include "gdiplus/Pen.h"

namespace Gdiplus {

using fargeometry::Box;

namespace {

// The points of a native path, in a buffer kept per thread (no allocation per draw).
const std::vector<PointF>* PathPoints(GpPath* path)
{
    thread_local std::vector<PointF> points;
    INT count = 0;
    if (!path || GdipGetPointCount(path, &count) != Ok || count <= 0)
        return nullptr;
    points.resize(size_t(count));
    if (GdipGetPathPoints(path, points.data(), count) != Ok)
        return nullptr;
    return &points;
}

// Device pixels per page unit (the library places lines by it and the wrappers scale pens by it).
double PageUnitFactor(GpGraphics* graphics)
{
    Unit unit = UnitPixel;
    REAL dpi = 96;
    if (GdipGetPageUnit(graphics, &unit) != Ok || GdipGetDpiX(graphics, &dpi) != Ok)
        return 1;
    switch (unit) {
    case UnitPoint: return dpi / 72.0;
    case UnitInch: return dpi;
    case UnitDocument: return dpi / 300.0;
    case UnitMillimeter: return dpi / 25.4;
    default: return 1;
    }
}

Box ToBox(const RectF& r)
{
    return { r.X, r.Y, double(r.X) + r.Width, double(r.Y) + r.Height };
}

GpPath* NativePath(const std::vector<PointF>& points, const std::vector<BYTE>& types, FillMode fillMode)
{
    GpPath* path = nullptr;
    if (points.empty() || GdipCreatePath2(points.data(), types.data(), INT(points.size()), fillMode, &path) != Ok)
        return nullptr;
    return path;
}

} // namespace

bool Graphics::IsNear(const PointF* points, INT count) const
{
    double toDevice[6];
    DeviceMatrix(toDevice);
    return !points || fargeometry::AllNear(toDevice, points, count);
}

bool Graphics::IsNear(const Point* points, INT count) const
{
    if (!points || count <= 0)
        return true;
    std::vector<PointF> real(points, points + count);
    return IsNear(real.data(), count);
}

bool Graphics::IsNear(const RectF& bounds) const
{
    const PointF corners[4] = { PointF(bounds.X, bounds.Y), PointF(bounds.X + bounds.Width, bounds.Y),
                                PointF(bounds.X + bounds.Width, bounds.Y + bounds.Height),
                                PointF(bounds.X, bounds.Y + bounds.Height) };
    return IsNear(corners, 4);
}

// Clipped to the visible area grown a little (past the one-pixel outline the library adds to a
// path's fill, and the antialiased edge), the fill is given back to the library as a path, or as
// one polygon: its contours joined by bridges from the first point that run there and back and
// so cancel under either fill rule.
bool Graphics::FillFar(const Brush* brush, const GraphicsPath* path, const FillMode* polygonMode, Status& status)
{
    if (!brush || !path)
        return false;
    const std::vector<PointF>* points = PathPoints(path->nativePath);
    if (!points)
        return false;
    const INT count = INT(points->size());
    double toDevice[6], toWorld[6];
    DeviceMatrix(toDevice);
    if (fargeometry::AllNear(toDevice, points->data(), count) || !fargeometry::Invert(toDevice, toWorld))
        return false;
    std::vector<BYTE> types(size_t(count), BYTE(0));
    if (GdipGetPathTypes(path->nativePath, types.data(), count) != Ok)
        return false;
    FillMode fillMode = FillModeAlternate;
    if (polygonMode)
        fillMode = *polygonMode;
    else
        GdipGetPathFillMode(path->nativePath, &fillMode);
    status = Ok;
    const RectF visible = VisibleDeviceBounds();
    if (!(visible.Width > 0 && visible.Height > 0))
        return true;
    std::vector<std::vector<PointF>> polygons;
    try {
        polygons = fargeometry::ClipFill(points->data(), types.data(), count, fillMode, toDevice, toWorld,
                                         ToBox(visible).Grown(8));
    } catch (...) {
        return false;   // Clipper gave up: drawn as it comes
    }
    if (polygons.empty())
        return true;
    std::vector<PointF> outline;
    if (polygonMode) {
        const PointF anchor = polygons.front().front();
        for (size_t k = 0; k < polygons.size(); ++k) {
            outline.insert(outline.end(), polygons[k].begin(), polygons[k].end());
            outline.push_back(polygons[k].front());
            if (k > 0)
                outline.push_back(anchor);
        }
        status = GdipFillPolygon(nativeGraphics, brush->nativeBrush, outline.data(), INT(outline.size()), fillMode);
        return true;
    }
    std::vector<BYTE> outlineTypes;
    for (const std::vector<PointF>& polygon : polygons) {
        outline.insert(outline.end(), polygon.begin(), polygon.end());
        outlineTypes.push_back(PathPointTypeStart);
        outlineTypes.insert(outlineTypes.end(), polygon.size() - 1, BYTE(PathPointTypeLine));
        outlineTypes.back() |= PathPointTypeCloseSubpath;
    }
    GpPath* clipped = NativePath(outline, outlineTypes, fillMode);
    status = clipped ? NativeFillPath(brush->nativeBrush, clipped) : OutOfMemory;
    if (clipped)
        GdipDeletePath(clipped);
    return true;
}

// Cut to the pieces near the visible area (FarGeometry's CutStroke). The pen's reach in device
// pixels, half its width through the pen's and the world's transforms, bounds how far joins and
// caps stick out: pieces beyond it are left out, and cuts go a good way further out so that the
// caps drawn there stay out of sight. A solid pen strokes the pieces in one go (overlaps painted
// once, as before); a dashed pen strokes each piece with its dash offset moved on by the length
// of the figure before it, so the pattern stays in phase.
//
// Called with the pen already in page units (its native width and dash offset scaled).
bool Graphics::DrawFar(const Pen* pen, const GraphicsPath* path, Status& status)
{
    if (!pen || !path)
        return false;
    const std::vector<PointF>* points = PathPoints(path->nativePath);
    if (!points)
        return false;
    const INT count = INT(points->size());
    fargeometry::StrokeCut cut;
    DeviceMatrix(cut.toDevice);
    if (fargeometry::AllNear(cut.toDevice, points->data(), count) || !fargeometry::Invert(cut.toDevice, cut.toWorld))
        return false;
    std::vector<BYTE> types(size_t(count), BYTE(0));
    if (GdipGetPathTypes(path->nativePath, types.data(), count) != Ok)
        return false;
    status = Ok;
    const RectF visible = VisibleDeviceBounds();
    if (!(visible.Width > 0 && visible.Height > 0))
        return true;

    GpPen* native = pen->nativePen;
    REAL width = 1, miterLimit = 10;
    LineJoin join = LineJoinMiter;
    DashStyle dashStyle = DashStyleSolid;
    GdipGetPenWidth(native, &width);
    GdipGetPenMiterLimit(native, &miterLimit);
    GdipGetPenLineJoin(native, &join);
    GdipGetPenDashStyle(native, &dashStyle);
    double p[6] = { 1, 0, 0, 1, 0, 0 };
    GpMatrix* penMatrix = nullptr;
    if (GdipCreateMatrix(&penMatrix) == Ok) {
        REAL e[6];
        if (GdipGetPenTransform(native, penMatrix) == Ok && GdipGetMatrixElements(penMatrix, e) == Ok)
            std::copy(e, e + 6, p);
        GdipDeleteMatrix(penMatrix);
    }
    // The stroke's own space maps to the device by the device transform (less the page unit)
    // after the pen's transform: a = device x pen, linear parts.
    const double* d = cut.toDevice;
    const double a[4] = { d[0] * p[0] + d[2] * p[1], d[1] * p[0] + d[3] * p[1], d[0] * p[2] + d[2] * p[3],
                          d[1] * p[2] + d[3] * p[3] };
    const double unit = PageUnitFactor(nativeGraphics);
    const double det = a[0] * a[3] - a[1] * a[2];
    // Device px per unit of the stroke: at most (the norm), and on average (exact when uniform).
    const double stretch = std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2] + a[3] * a[3]) / unit;
    const double scale = std::sqrt(std::fabs(det)) / unit;
    // The library draws a pen thinner than a device pixel one pixel wide, its dashes counted in
    // device pixels (measured).
    const bool hairline = width * scale < 1;
    const double halfWidth = hairline ? 0.5 : 0.5 * width * stretch;
    const bool mitred = join == LineJoinMiter || join == LineJoinMiterClipped;
    double reach = halfWidth * std::max(mitred ? double(miterLimit) : 1.0, 3.0) + 2;
    if (!std::isfinite(reach))
        reach = fargeometry::kSafeDevice;
    if (std::isfinite(det) && det != 0) {
        cut.measure[0] = unit * a[3] / det;
        cut.measure[1] = -unit * a[1] / det;
        cut.measure[2] = -unit * a[2] / det;
        cut.measure[3] = unit * a[0] / det;
    }
    // Everything drawn stays within the safe range, however wide the pen.
    const Box area = ToBox(visible);
    const double extent = std::max({ std::fabs(area.x0), std::fabs(area.y0), std::fabs(area.x1), std::fabs(area.y1) });
    const double room = std::max(fargeometry::kSafeDevice - 1024 - extent, 64.0);
    cut.inner = area.Grown(std::min(reach, room / 3));
    cut.outer = area.Grown(std::min(3 * reach + 64, room));
    const bool dashed = dashStyle != DashStyleSolid;
    cut.joinAcrossStart = !dashed;

    std::vector<fargeometry::Piece> pieces = fargeometry::CutStroke(points->data(), types.data(), count, cut);
    auto stroke = [&](const fargeometry::Piece* first, const fargeometry::Piece* last) {
        std::vector<PointF> outline;
        std::vector<BYTE> outlineTypes;
        for (const fargeometry::Piece* piece = first; piece != last; ++piece) {
            outline.insert(outline.end(), piece->points.begin(), piece->points.end());
            outlineTypes.insert(outlineTypes.end(), piece->types.begin(), piece->types.end());
        }
        GpPath* cutPath = NativePath(outline, outlineTypes, FillModeAlternate);
        Status s = cutPath ? GdipDrawPath(nativeGraphics, native, cutPath) : OutOfMemory;
        if (cutPath)
            GdipDeletePath(cutPath);
        return s;
    };
    if (pieces.empty())
        return true;
    if (!dashed) {
        status = stroke(pieces.data(), pieces.data() + pieces.size());
        return true;
    }
    REAL offset = 0;
    GdipGetPenDashOffset(native, &offset);
    // Offsets taken modulo the pattern's length while still in double: the lengths of far
    // figures are past a float's precision. The pattern counts in pen widths, or in device pixels
    // for a hairline.
    const double dashUnit = hairline ? (scale > 0 && std::isfinite(scale) ? 1 / scale : 0) : width;
    double period = 0;
    INT dashCount = 0;
    if (GdipGetPenDashCount(native, &dashCount) == Ok && dashCount > 0) {
        std::vector<REAL> dashes(size_t(dashCount), REAL(0));
        if (GdipGetPenDashArray(native, dashes.data(), dashCount) == Ok)
            for (REAL dash : dashes)
                period += double(dash) * dashUnit;
    }
    for (const fargeometry::Piece& piece : pieces) {
        double phase = offset + piece.offset;
        if (period > 0 && std::isfinite(period))
            phase = std::fmod(phase, period);
        GdipSetPenDashOffset(native, REAL(phase));
        Status s = stroke(&piece, &piece + 1);
        if (status == Ok)
            status = s;
    }
    GdipSetPenDashOffset(native, offset);
    return true;
}

} // namespace Gdiplus
