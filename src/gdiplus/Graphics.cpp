/*
 * Draws through one native libgdiplus graphics object and makes up for places where that library
 * falls short. Plain settings go straight to the flat API; transform changes also fold in the page
 * scale and end by reapplying the clip. Strokes and fills test how far their geometry reaches and
 * hand distant shapes to separate far-drawing routines. Image draws are checked first, then
 * rerouted through a transform or a copy where needed. The native handle, the last status, a plain
 * pen and the flag that a pen has drawn are shared between calls.
 */
#include "gdiplus/Graphics.h"
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>
#include "gdiplus/ClampedColorDraw.h"
#include "gdiplus/brushes/Brush.h"
#include "gdiplus/text/Font.h"
#include "gdiplus/text/FontFamily.h"
#include "gdiplus/GdiplusAdditions.h"
#include "gdiplus/GraphicsPath.h"
#include "gdiplus/text/HugeText.h"
#include "gdiplus/Image.h"
#include "gdiplus/ImageAttributes.h"
#include "gdiplus/Matrix.h"
#include "gdiplus/Pen.h"
#include "gdiplus/text/StringFormat.h"
#include "gdiplus/ZeroLayout.h"

namespace Gdiplus {

// The caller owns the result. A null or refused image still yields an object, so success has to be
// read from GetLastStatus, not from the pointer.
Graphics* Graphics::FromImage(Image* image)
{
    return new Graphics(image);
}

// Makes the native graphics for an image, or records why there is none. The two early returns come
// before the library is asked for a surface. A side of exactly kMaxBitmapSide is accepted, and
// images that are not bitmaps skip the limit.
Graphics::Graphics(Image* image)
{
    if (!image) {
        lastResult = InvalidParameter;
        return;
    }
    // A bitmap past the library's largest side is refused before the library makes a surface
    // that it cannot draw on and that breaks every later lock of the bitmap.
    if (image->GetType() == ImageTypeBitmap &&
        (image->GetWidth() > UINT(kMaxBitmapSide) || image->GetHeight() > UINT(kMaxBitmapSide))) {
        lastResult = ValueOverflow;
        return;
    }
    // On failure the handle is set to null, because the destructor deletes a handle that is not
    // null.
    lastResult = GdipGetImageGraphicsContext(image->nativeImage, &nativeGraphics);
    if (lastResult != Ok)
        nativeGraphics = nullptr;
}

// Takes over the native handle: the destructor deletes it, so the caller must not.
Graphics::Graphics(GpGraphics* native) : nativeGraphics(native)
{
}

// The clip state is released while the native graphics still exists. The plain pen is there only
// if NativeFillPath had to create it.
Graphics::~Graphics()
{
    FreeClipState();
    if (nativeGraphics)
        GdipDeleteGraphics(nativeGraphics);
    if (plainPen)
        GdipDeletePen(plainPen);
}

// Reading the status also clears it: after a failed call the first read gives the error and a
// second one gives Ok. Callers that need it twice must keep the value.
Status Graphics::GetLastStatus() const
{
    Status s = lastResult;
    lastResult = Ok;
    return s;
}

void Graphics::Flush(FlushIntention intention)
{
    SetStatus(GdipFlush(nativeGraphics, intention));
}

// Stays null when the library gives no device context. A context obtained here has to go back
// through ReleaseHDC before drawing on this object goes on.
HDC Graphics::GetHDC()
{
    HDC hdc = nullptr;
    SetStatus(GdipGetDC(nativeGraphics, &hdc));
    return hdc;
}

void Graphics::ReleaseHDC(HDC hdc)
{
    SetStatus(GdipReleaseDC(nativeGraphics, hdc));
}

// ---------------------------------------------------------------- quality settings

Status Graphics::SetRenderingOrigin(INT x, INT y)
{
    return SetStatus(GdipSetRenderingOrigin(nativeGraphics, x, y));
}

Status Graphics::GetRenderingOrigin(INT* x, INT* y) const
{
    return SetStatus(GdipGetRenderingOrigin(nativeGraphics, x, y));
}

Status Graphics::SetCompositingMode(CompositingMode compositingMode)
{
    return SetStatus(GdipSetCompositingMode(nativeGraphics, compositingMode));
}

// The variable gets a defined value first, and that value is the answer if the library fails
// without writing one. The getters below follow the same pattern with start values of their own.
CompositingMode Graphics::GetCompositingMode() const
{
    CompositingMode mode = CompositingModeSourceOver;
    SetStatus(GdipGetCompositingMode(nativeGraphics, &mode));
    return mode;
}

Status Graphics::SetCompositingQuality(CompositingQuality compositingQuality)
{
    return SetStatus(GdipSetCompositingQuality(nativeGraphics, compositingQuality));
}

// Starts from the invalid value, so a failed query can be told from a real setting.
CompositingQuality Graphics::GetCompositingQuality() const
{
    CompositingQuality quality = CompositingQualityInvalid;
    SetStatus(GdipGetCompositingQuality(nativeGraphics, &quality));
    return quality;
}

Status Graphics::SetTextRenderingHint(TextRenderingHint newMode)
{
    return SetStatus(GdipSetTextRenderingHint(nativeGraphics, newMode));
}

TextRenderingHint Graphics::GetTextRenderingHint() const
{
    TextRenderingHint hint = TextRenderingHintSystemDefault;
    SetStatus(GdipGetTextRenderingHint(nativeGraphics, &hint));
    return hint;
}

Status Graphics::SetTextContrast(UINT contrast)
{
    return SetStatus(GdipSetTextContrast(nativeGraphics, contrast));
}

UINT Graphics::GetTextContrast() const
{
    UINT contrast = 0;
    SetStatus(GdipGetTextContrast(nativeGraphics, &contrast));
    return contrast;
}

// On failure this answers InterpolationModeInvalid, which the image draws below treat as not
// nearest-neighbour, so they keep to their usual route.
InterpolationMode Graphics::GetInterpolationMode() const
{
    InterpolationMode mode = InterpolationModeInvalid;
    SetStatus(GdipGetInterpolationMode(nativeGraphics, &mode));
    return mode;
}

Status Graphics::SetInterpolationMode(InterpolationMode interpolationMode)
{
    return SetStatus(GdipSetInterpolationMode(nativeGraphics, interpolationMode));
}

SmoothingMode Graphics::GetSmoothingMode() const
{
    SmoothingMode mode = SmoothingModeInvalid;
    SetStatus(GdipGetSmoothingMode(nativeGraphics, &mode));
    return mode;
}

Status Graphics::SetSmoothingMode(SmoothingMode smoothingMode)
{
    return SetStatus(GdipSetSmoothingMode(nativeGraphics, smoothingMode));
}

PixelOffsetMode Graphics::GetPixelOffsetMode() const
{
    PixelOffsetMode mode = PixelOffsetModeInvalid;
    SetStatus(GdipGetPixelOffsetMode(nativeGraphics, &mode));
    return mode;
}

Status Graphics::SetPixelOffsetMode(PixelOffsetMode pixelOffsetMode)
{
    return SetStatus(GdipSetPixelOffsetMode(nativeGraphics, pixelOffsetMode));
}

// ---------------------------------------------------------------- transforms and units
// libgdiplus keeps the page scale but never applies it. The layer folds it into the native world
// transform, native = world x scale(page scale): prepended operations go straight to the native
// transform, appended ones go between the world transform and the page scale. Every change of
// the world transform or page mapping ends by reapplying the clip, which the clip layer keeps in
// device space.

namespace {

// Answers 1 when the scale cannot be read or is not positive. The negated comparison also catches
// NaN. Callers divide by the result, so it must never be zero.
REAL NativePageScale(GpGraphics* graphics)
{
    REAL scale = 1;
    if (GdipGetPageScale(graphics, &scale) != Ok || !(scale > 0))
        scale = 1;
    return scale;
}

// Runs op so that it acts on the world transform W although the native one is W x P, with P the
// page scale. An appended A must give W x A x P, so P is divided out, A appended and P multiplied
// back. With page scale 2 and an identity world, appending a shift of 10 takes the native
// transform from scale 2 to identity, to shift 10, to scale 2 with shift 20.
template <class Op>
Status ChangeWorld(GpGraphics* graphics, MatrixOrder order, Op op)
{
    REAL page = NativePageScale(graphics);
    // A prepended operation gives A x W x P by itself, and a page scale of 1 has nothing to take
    // out.
    if (order == MatrixOrderPrepend || page == 1)
        return op();
    Status s = GdipScaleWorldTransform(graphics, 1 / page, 1 / page, MatrixOrderAppend);
    if (s != Ok)
        return s;
    s = op();
    // The page scale goes back even when op failed, or later draws would lose it. The error of op
    // takes precedence over one from this step.
    Status back = GdipScaleWorldTransform(graphics, page, page, MatrixOrderAppend);
    return s != Ok ? s : back;
}

// Belongs directly after the native world transform has been replaced or reset, when it holds no
// page scale. A second call would apply the scale twice.
Status FoldPageScale(GpGraphics* graphics)
{
    REAL page = NativePageScale(graphics);
    return page == 1 ? Ok : GdipScaleWorldTransform(graphics, page, page, MatrixOrderAppend);
}

} // namespace

// Replacing the native transform also wipes the page scale folded into it, so that is multiplied
// in again. A null matrix goes to the library as null. The status is kept in a local, so that the
// caller gets the result of the transform change and not that of the clip update, which runs in
// either case.
Status Graphics::SetTransform(const Matrix* matrix)
{
    Status s = GdipSetWorldTransform(nativeGraphics, matrix ? matrix->nativeMatrix : nullptr);
    if (s == Ok)
        s = FoldPageScale(nativeGraphics);
    SetStatus(s);
    ReapplyClip();
    return s;
}

// The world becomes the identity, but the native transform becomes the page scale: with a page
// scale of 2 it is left at scale 2.
Status Graphics::ResetTransform()
{
    Status s = GdipResetWorldTransform(nativeGraphics);
    if (s == Ok)
        s = FoldPageScale(nativeGraphics);
    SetStatus(s);
    ReapplyClip();
    return s;
}

// The order goes both to ChangeWorld, which decides whether the page scale has to be taken out,
// and to the library, which does the multiplication; the two must agree.
Status Graphics::MultiplyTransform(const Matrix* matrix, MatrixOrder order)
{
    Status s = ChangeWorld(nativeGraphics, order, [&] {
        return GdipMultiplyWorldTransform(nativeGraphics, matrix ? matrix->nativeMatrix : nullptr, order);
    });
    SetStatus(s);
    ReapplyClip();
    return s;
}

// Under a world scale of 2, a prepended shift of 10 moves the drawing by 20 page units and an
// appended one by 10.
Status Graphics::TranslateTransform(REAL dx, REAL dy, MatrixOrder order)
{
    Status s = ChangeWorld(nativeGraphics, order,
                           [&] { return GdipTranslateWorldTransform(nativeGraphics, dx, dy, order); });
    SetStatus(s);
    ReapplyClip();
    return s;
}

Status Graphics::ScaleTransform(REAL sx, REAL sy, MatrixOrder order)
{
    Status s = ChangeWorld(nativeGraphics, order,
                           [&] { return GdipScaleWorldTransform(nativeGraphics, sx, sy, order); });
    SetStatus(s);
    ReapplyClip();
    return s;
}

// The angle is in degrees, clockwise on a page whose y axis points down.
Status Graphics::RotateTransform(REAL angle, MatrixOrder order)
{
    Status s = ChangeWorld(nativeGraphics, order,
                           [&] { return GdipRotateWorldTransform(nativeGraphics, angle, order); });
    SetStatus(s);
    ReapplyClip();
    return s;
}

// Divides the page scale out again, so callers see the transform they set: a native scale of 6
// with page scale 2 is reported as 3. The result can be handed back to SetTransform, which folds
// the scale in once more; the image draws below save and restore the transform in this way.
Status Graphics::GetTransform(Matrix* matrix) const
{
    if (!matrix)
        return SetStatus(InvalidParameter);
    Status s = GdipGetWorldTransform(nativeGraphics, matrix->nativeMatrix);
    REAL page = NativePageScale(nativeGraphics);
    if (s == Ok && page != 1)
        s = GdipScaleMatrix(matrix->nativeMatrix, 1 / page, 1 / page, MatrixOrderAppend);
    return SetStatus(s);
}

// Unlike the page scale, the unit is not folded into the native transform, as the library applies
// it when it places geometry. The clip still has to follow, since the page mapping changed.
Status Graphics::SetPageUnit(Unit unit)
{
    Status s = SetStatus(GdipSetPageUnit(nativeGraphics, unit));
    ReapplyClip();
    return s;
}

// The old scale is read before it is overwritten, because the native transform holds it and has to
// change by the ratio: going from 2 to 3 appends a scale of 1.5.
Status Graphics::SetPageScale(REAL scale)
{
    REAL old = NativePageScale(nativeGraphics);
    // Zero, negative and NaN scales are refused before anything changes. Such a scale could not be
    // divided out of the native transform again.
    Status s = scale > 0 ? GdipSetPageScale(nativeGraphics, scale) : InvalidParameter;
    if (s == Ok && scale != old)
        s = GdipScaleWorldTransform(nativeGraphics, scale / old, scale / old, MatrixOrderAppend);
    SetStatus(s);
    ReapplyClip();
    return s;
}

Unit Graphics::GetPageUnit() const
{
    Unit unit = UnitPixel;
    SetStatus(GdipGetPageUnit(nativeGraphics, &unit));
    return unit;
}

// Reports the stored scale and 0 on failure, whereas NativePageScale answers 1 so that it can be
// divided by.
REAL Graphics::GetPageScale() const
{
    REAL scale = 0;
    SetStatus(GdipGetPageScale(nativeGraphics, &scale));
    return scale;
}

REAL Graphics::GetDpiX() const
{
    REAL dpi = 0;
    SetStatus(GdipGetDpiX(nativeGraphics, &dpi));
    return dpi;
}

REAL Graphics::GetDpiY() const
{
    REAL dpi = 0;
    SetStatus(GdipGetDpiY(nativeGraphics, &dpi));
    return dpi;
}

// libgdiplus does not implement GdipTransformPoints: the spaces are mapped here. World to page is
// the world transform; page to device scales by the page unit (at the graphics' resolution) and
// the page scale, as drawing does.
namespace {

// At 96 dpi a point is 1.333 pixels, a document unit 0.32 and a millimetre about 3.78. World and
// display units count as pixels, and so does an unknown unit.
REAL PixelsPerUnit(Unit unit, REAL dpi)
{
    switch (unit) {
    case UnitPoint: return dpi / 72.0f;
    case UnitInch: return dpi;
    case UnitDocument: return dpi / 300.0f;
    case UnitMillimeter: return dpi / 25.4f;
    case UnitWorld:
    case UnitDisplay:
    case UnitPixel:
    default: return 1.0f;
    }
}

// The font's em in world units (pixels for the program's pages).
REAL EmInWorld(const Graphics& g, const Font& font)
{
    // A font of 12 points at 96 dpi has an em of 12 x 96 / 72 = 16. The vertical resolution is
    // used because the em is a height.
    const Unit unit = font.GetUnit();
    return font.GetSize() * (unit == UnitWorld ? 1.0f : PixelsPerUnit(unit, g.GetDpiY()));
}

// Whether text of the font reaches past what the font library renders on g's device (pages
// measured in pixels only, as the program's are).
bool IsHugeText(const Graphics& g, const Font& font)
{
    const Unit page = g.GetPageUnit();
    if (page != UnitPixel && page != UnitDisplay && page != UnitWorld)
        return false;
    // The origin and the ends of two unit vectors are mapped to the device; the lengths between
    // them are the device sizes of one world unit across and down. The larger one decides, so text
    // stretched in one direction counts as well: an em of 16 under a scale of (1, 50) is judged as
    // 800 pixels. Using lengths makes the test independent of rotation and translation.
    PointF p[3] = { PointF(0, 0), PointF(1, 0), PointF(0, 1) };
    // When the points cannot be mapped the text counts as ordinary, and the draw goes on to the
    // library.
    if (g.TransformPoints(CoordinateSpaceDevice, CoordinateSpaceWorld, p, 3) != Ok)
        return false;
    const double scale = std::max(std::hypot(double(p[1].X) - p[0].X, double(p[1].Y) - p[0].Y),
                                  std::hypot(double(p[2].X) - p[0].X, double(p[2].Y) - p[0].Y));
    return hugetext::IsHuge(double(EmInWorld(g, font)) * scale);
}

// Text too large for the font library (IsHugeText) is filled as its outline instead, laid out at
// the largest em laid out directly and scaled to the font's size, so that any size shows.
Status FillStringOutline(Graphics& g, const WCHAR* string, INT length, const Font& font, const RectF& layoutRect,
                         const StringFormat* stringFormat, const Brush* brush)
{
    FontFamily family;
    const REAL em = EmInWorld(g, font);
    // Besides a missing family this rejects an em that is zero, negative or NaN, as the next step
    // divides by it.
    if (font.GetFamily(&family) != Ok || !(em > 0))
        return InvalidParameter;
    const REAL k = hugetext::kLargestLaidOutEm / em;
    // The layout rectangle shrinks by the same factor as the em, so that lines break and align as
    // they would at full size. With an em four times the largest one, k is 0.25: the text is laid
    // out in a rectangle a quarter as wide and high, then enlarged four times.
    const RectF laid(layoutRect.X * k, layoutRect.Y * k, layoutRect.Width * k, layoutRect.Height * k);
    // Winding fill keeps areas filled where the outlines of neighbouring glyphs overlap; alternate
    // fill would leave holes there.
    GraphicsPath text(FillModeWinding);
    const Status s =
        text.AddString(string, length, &family, font.GetStyle(), hugetext::kLargestLaidOutEm, laid, stringFormat);
    if (s != Ok)
        return s;
    // The inverse of k, which takes the outline back to the size and position that the caller
    // asked for.
    const Matrix down(1 / k, 0.0f, 0.0f, 1 / k, 0.0f, 0.0f);
    text.Transform(&down);
    return g.FillPath(brush, &text);
}

} // namespace

// Maps points in place between two coordinate spaces. The array is handed to the matrix only after
// the whole map has been built, so a failure before that leaves the points as they were.
Status Graphics::TransformPoints(CoordinateSpace destSpace, CoordinateSpace srcSpace, PointF* pts, INT count) const
{
    if (!pts || count <= 0 || destSpace < CoordinateSpaceWorld || destSpace > CoordinateSpaceDevice ||
        srcSpace < CoordinateSpaceWorld || srcSpace > CoordinateSpaceDevice)
        return SetStatus(InvalidParameter);
    // Nothing to map; this return leaves the stored last status alone.
    if (destSpace == srcSpace)
        return Ok;
    // Build the forward map from the lower space to the higher one, then invert it if needed.
    CoordinateSpace from = srcSpace < destSpace ? srcSpace : destSpace;
    // Only three forward maps exist: world to page uses the transform, page to device the scales,
    // and world to device both in that order. Ordering the two spaces first lets one piece of code
    // serve all six directions.
    CoordinateSpace to = srcSpace < destSpace ? destSpace : srcSpace;
    Matrix map;
    Status s = Ok;
    if (from == CoordinateSpaceWorld)
        s = GetTransform(&map);
    if (s == Ok && to == CoordinateSpaceDevice) {
        Unit unit = UnitPixel;
        REAL scale = 1, dpiX = 96, dpiY = 96;
        s = GdipGetPageUnit(nativeGraphics, &unit);
        if (s == Ok)
            s = GdipGetPageScale(nativeGraphics, &scale);
        if (s == Ok)
            s = GdipGetDpiX(nativeGraphics, &dpiX);
        if (s == Ok)
            s = GdipGetDpiY(nativeGraphics, &dpiY);
        // Appended, so it acts after the world transform. On a page in millimetres at 254 dpi with
        // a page scale of 2, one page unit becomes 254 / 25.4 x 2 = 20 pixels. The two axes use
        // their own resolutions.
        if (s == Ok)
            s = map.Scale(scale * PixelsPerUnit(unit, dpiX), scale * PixelsPerUnit(unit, dpiY), MatrixOrderAppend);
    }
    // A transform that flattens the plane has no inverse; the call then fails before the points
    // are touched.
    if (s == Ok && srcSpace > destSpace)
        s = map.Invert();
    if (s == Ok)
        s = map.TransformPoints(pts, count);
    return SetStatus(s);
}

// Maps a REAL copy and rounds the results back. The caller's array is written only if the whole
// mapping succeeded.
Status Graphics::TransformPoints(CoordinateSpace destSpace, CoordinateSpace srcSpace, Point* pts, INT count) const
{
    if (!pts || count <= 0)
        return SetStatus(InvalidParameter);
    std::vector<PointF> real(pts, pts + count);
    Status s = TransformPoints(destSpace, srcSpace, real.data(), count);
    // Adding 0.5 and taking the floor rounds halves upwards for both signs, 2.5 to 3 and -2.5 to
    // -2. A plain cast would cut towards zero and shift points left of or above the origin
    // differently from the others.
    if (s == Ok)
        for (INT i = 0; i < count; ++i)
            pts[i] = Point(INT(std::floor(real[i].X + 0.5f)), INT(std::floor(real[i].Y + 0.5f)));
    return s;
}

// ---------------------------------------------------------------- saved states and containers

GraphicsState Graphics::Save() const
{
    // The number the library returns also names the clip layer's record, so one value restores
    // both.
    GraphicsState state = 0;
    SetStatus(GdipSaveGraphics(nativeGraphics, &state));
    // The clip layer records its own state alongside; saving changes no drawing state.
    const_cast<Graphics*>(this)->SaveClipState(state);
    return state;
}

// The native state comes back first, then the clip record stored under the same number. The
// returned status is that of the native call.
Status Graphics::Restore(GraphicsState gstate)
{
    Status s = SetStatus(GdipRestoreGraphics(nativeGraphics, gstate));
    RestoreClipState(gstate);
    return s;
}

// libgdiplus opens the container but ignores the rectangles: the map of the source rectangle onto
// the destination one is prepended here. Coordinates inside the container are in the source unit,
// so the unit cancels out of the map.
GraphicsContainer Graphics::BeginContainer(const RectF& dstrect, const RectF& srcrect, Unit unit)
{
    // The order matters: the clip layer prepares before the library opens the container, its state
    // is saved under the new number, the map is prepended, and the clip is reapplied under the
    // changed transform.
    GraphicsContainer state = 0;
    PrepareContainerClipState();
    Status s = GdipBeginContainer(nativeGraphics, &dstrect, &srcrect, unit, &state);
    SaveClipState(state, true);
    // Guards the divisions below. The container is already open by now, so the returned number
    // still has to be passed to EndContainer.
    if (s == Ok && (srcrect.Width == 0 || srcrect.Height == 0))
        s = InvalidParameter;
    if (s == Ok) {
        // Scales the source to the destination and then moves its corner there. Source (0, 0, 100,
        // 100) onto (10, 20, 50, 200) gives scales 0.5 and 2 and offsets 10 and 20, so source
        // point (100, 100) lands on (60, 220).
        REAL sx = dstrect.Width / srcrect.Width, sy = dstrect.Height / srcrect.Height;
        Matrix map(sx, 0, 0, sy, dstrect.X - srcrect.X * sx, dstrect.Y - srcrect.Y * sy);
        // Being prepended, the map can go straight to the native transform, without taking the
        // page scale out.
        s = GdipMultiplyWorldTransform(nativeGraphics, map.nativeMatrix, MatrixOrderPrepend);
    }
    SetStatus(s);
    ReapplyClip();
    return state;
}

GraphicsContainer Graphics::BeginContainer(const Rect& dstrect, const Rect& srcrect, Unit unit)
{
    return BeginContainer(RectF(dstrect), RectF(srcrect), unit);
}

// Opens a container without a map. The clip layer is still told before and after, so that
// EndContainer finds a record to restore.
GraphicsContainer Graphics::BeginContainer()
{
    GraphicsContainer state = 0;
    PrepareContainerClipState();
    SetStatus(GdipBeginContainer2(nativeGraphics, &state));
    SaveClipState(state, true);
    return state;
}

// Closes the container and restores the clip record that BeginContainer saved under the same
// number.
Status Graphics::EndContainer(GraphicsContainer state)
{
    Status s = SetStatus(GdipEndContainer(nativeGraphics, state));
    RestoreClipState(state);
    return s;
}

// ---------------------------------------------------------------- lines and outlines

#define PEN_ (pen ? pen->nativePen : nullptr)

// Far geometry: a stroke or fill whose points (or bounds) may reach too far for the library is
// built as a path and drawn by DrawFar or FillFar (as a polygon fill, which adds no outline to
// the shape as the library's path fills do). These test the path's own points again and answer
// false, drawing nothing, when it is near after all: then the library draws as usual.
#define FAR_STROKE_(nearTest, addToPath)                                                                   \
    if (pen && !(nearTest)) {                                                                              \
        GraphicsPath farPath;                                                                              \
        farPath.addToPath;                                                                                 \
        Status farStatus = Ok;                                                                             \
        if (DrawFar(pen, &farPath, farStatus))                                                             \
            return SetStatus(farStatus);                                                                   \
    }
// The fill needs its mode as an extra argument, because farPath is built without one and FillFar
// takes the mode to use by pointer. A null brush skips the block and reaches the library, whose
// status is reported.
#define FAR_FILL_(nearTest, addToPath, fillMode)                                                           \
    if (brush && !(nearTest)) {                                                                            \
        GraphicsPath farPath;                                                                              \
        farPath.addToPath;                                                                                 \
        Status farStatus = Ok;                                                                             \
        const FillMode farMode = fillMode;                                                                 \
        if (FillFar(brush, &farPath, &farMode, farStatus))                                                 \
            return SetStatus(farStatus);                                                                   \
    }

namespace {

// The corners of rectangles, to test how far they reach.
template <class R>
std::vector<PointF> RectCorners(const R* rects, INT count)
{
    // Yields four corners per rectangle, which is why callers pass 4 * count to the near test. A
    // null array or a count of zero or less gives an empty list.
    std::vector<PointF> corners;
    for (INT i = 0; rects && i < count; ++i) {
        // The values become REAL before the right and bottom edges are added up, so large INT
        // rectangles do not overflow.
        const RectF r{ REAL(rects[i].X), REAL(rects[i].Y), REAL(rects[i].Width), REAL(rects[i].Height) };
        corners.insert(corners.end(), { PointF(r.X, r.Y), PointF(r.GetRight(), r.Y),
                                        PointF(r.GetRight(), r.GetBottom()), PointF(r.X, r.GetBottom()) });
    }
    return corners;
}

// Bounds holding a cardinal curve through the points: its Bezier control points lie within the
// points' bounds grown by the tension times their diagonal.
template <class P>
RectF CurveBounds(const P* points, INT count, REAL tension)
{
    if (!points || count <= 0)
        return RectF();
    // Works in double, so differences between far apart INT coordinates neither overflow nor lose
    // digits.
    double x0 = points[0].X, y0 = points[0].Y, x1 = x0, y1 = y0;
    for (INT i = 1; i < count; ++i) {
        x0 = std::min(x0, double(points[i].X));
        y0 = std::min(y0, double(points[i].Y));
        x1 = std::max(x1, double(points[i].X));
        y1 = std::max(y1, double(points[i].Y));
    }
    // For points (0, 0) and (30, 40) with tension 0.5 the diagonal is 50, so the box grows by 25 +
    // 1 on every side and becomes (-26, -26, 82, 92). The absolute value keeps a negative tension
    // from shrinking it, and the extra unit leaves room for rounding.
    const double grow = std::fabs(double(tension)) * std::hypot(x1 - x0, y1 - y0) + 1;
    return RectF(REAL(x0 - grow), REAL(y0 - grow), REAL(x1 - x0 + 2 * grow), REAL(y1 - y0 + 2 * grow));
}

// libgdiplus places lines by the page unit but draws a pen's width as if the unit were the pixel
// (the world transform and page scale do apply to it). For the time of one draw the native width
// is multiplied by the size of the page unit, and with it the dash offset, which the library
// keeps as a length alongside the width; both are put back after.
class PenInPageUnits {
public:
    // (drawn: the graphics' record that a pen has drawn, see NativeFillPath)
    PenInPageUnits(GpGraphics* graphics, GpPen* pen, bool& drawn) : pen(pen)
    {
        // Set before the early returns, so the record errs towards a pen having drawn; the cost is
        // one needless reset in NativeFillPath.
        drawn = true;
        Unit unit = UnitPixel;
        REAL dpi = 96;
        // Returning here leaves factor at 1, which tells the destructor that there is nothing to
        // put back.
        if (!pen || GdipGetPageUnit(graphics, &unit) != Ok || GdipGetDpiX(graphics, &dpi) != Ok)
            return;
        factor = PixelsPerUnit(unit, dpi);
        // Both originals must be known before either is changed. If one cannot be read, factor
        // goes back to 1 and the pen stays as it was.
        if (factor == 1 || GdipGetPenWidth(pen, &width) != Ok || GdipGetPenDashOffset(pen, &offset) != Ok) {
            factor = 1;
            return;
        }
        // On a page in millimetres at 254 dpi the factor is 10: a width of 0.5 is drawn as 5, and
        // a dash offset of 2 as 20.
        GdipSetPenWidth(pen, width * factor);
        if (offset != 0)
            GdipSetPenDashOffset(pen, offset * factor);
    }
    // Writes the saved values back instead of dividing by the factor, so a pen used for many draws
    // does not drift through rounding.
    ~PenInPageUnits()
    {
        if (factor == 1)
            return;
        GdipSetPenWidth(pen, width);
        if (offset != 0)
            GdipSetPenDashOffset(pen, offset);
    }
    // A copy would put the pen back twice, the first time while the other object still needs the
    // changed width.
    PenInPageUnits(const PenInPageUnits&) = delete;
    PenInPageUnits& operator=(const PenInPageUnits&) = delete;

private:
    // Not owned; the pen has to outlive this object, which lives for one draw call.
    GpPen* pen;
    REAL factor = 1, width = 0, offset = 0;
};

} // namespace

// The pattern of the strokes below: the units object changes the pen until the method returns, the
// macro tries the far route, and what is near or has no pen goes to the library. The units object
// comes first so that the far route also sees the adjusted width.
Status Graphics::DrawLine(const Pen* pen, REAL x1, REAL y1, REAL x2, REAL y2)
{
    const PenInPageUnits units(nativeGraphics, PEN_, penDrawn);
    // The rectangle runs from the first point to the second, so its width or height is negative
    // for a line going left or up.
    FAR_STROKE_(IsNear(RectF(x1, y1, x2 - x1, y2 - y1)), AddLine(x1, y1, x2, y2))
    return SetStatus(GdipDrawLine(nativeGraphics, PEN_, x1, y1, x2, y2));
}

Status Graphics::DrawLine(const Pen* pen, const PointF& pt1, const PointF& pt2)
{
    return DrawLine(pen, pt1.X, pt1.Y, pt2.X, pt2.Y);
}

Status Graphics::DrawLines(const Pen* pen, const PointF* points, INT count)
{
    const PenInPageUnits units(nativeGraphics, PEN_, penDrawn);
    FAR_STROKE_(IsNear(points, count), AddLines(points, count))
    return SetStatus(GdipDrawLines(nativeGraphics, PEN_, points, count));
}

Status Graphics::DrawLine(const Pen* pen, INT x1, INT y1, INT x2, INT y2)
{
    const PenInPageUnits units(nativeGraphics, PEN_, penDrawn);
    // The differences are taken in REAL, because x2 - x1 in INT could overflow for the very
    // coordinates this test is meant to catch.
    FAR_STROKE_(IsNear(RectF(REAL(x1), REAL(y1), REAL(x2) - x1, REAL(y2) - y1)), AddLine(x1, y1, x2, y2))
    return SetStatus(GdipDrawLineI(nativeGraphics, PEN_, x1, y1, x2, y2));
}

Status Graphics::DrawLine(const Pen* pen, const Point& pt1, const Point& pt2)
{
    return DrawLine(pen, pt1.X, pt1.Y, pt2.X, pt2.Y);
}

Status Graphics::DrawLines(const Pen* pen, const Point* points, INT count)
{
    const PenInPageUnits units(nativeGraphics, PEN_, penDrawn);
    FAR_STROKE_(IsNear(points, count), AddLines(points, count))
    return SetStatus(GdipDrawLinesI(nativeGraphics, PEN_, points, count));
}

Status Graphics::DrawArc(const Pen* pen, REAL x, REAL y, REAL width, REAL height, REAL startAngle, REAL sweepAngle)
{
    const PenInPageUnits units(nativeGraphics, PEN_, penDrawn);
    // Tests the box of the full ellipse, which may reach far although the arc itself does not.
    // That is only a first sieve, as DrawFar looks at the path's own points.
    FAR_STROKE_(IsNear(RectF(x, y, width, height)), AddArc(x, y, width, height, startAngle, sweepAngle))
    return SetStatus(GdipDrawArc(nativeGraphics, PEN_, x, y, width, height, startAngle, sweepAngle));
}

Status Graphics::DrawArc(const Pen* pen, const RectF& rect, REAL startAngle, REAL sweepAngle)
{
    return DrawArc(pen, rect.X, rect.Y, rect.Width, rect.Height, startAngle, sweepAngle);
}

Status Graphics::DrawArc(const Pen* pen, INT x, INT y, INT width, INT height, REAL startAngle, REAL sweepAngle)
{
    const PenInPageUnits units(nativeGraphics, PEN_, penDrawn);
    FAR_STROKE_(IsNear(RectF(Rect(x, y, width, height))), AddArc(x, y, width, height, startAngle, sweepAngle))
    return SetStatus(GdipDrawArcI(nativeGraphics, PEN_, x, y, width, height, startAngle, sweepAngle));
}

Status Graphics::DrawArc(const Pen* pen, const Rect& rect, REAL startAngle, REAL sweepAngle)
{
    return DrawArc(pen, rect.X, rect.Y, rect.Width, rect.Height, startAngle, sweepAngle);
}

Status Graphics::DrawBezier(const Pen* pen, REAL x1, REAL y1, REAL x2, REAL y2, REAL x3, REAL y3, REAL x4, REAL y4)
{
    // A Bezier curve lies within the hull of its four control points, so testing those covers the
    // whole curve. The temporary array lives until the test has been evaluated.
    const PenInPageUnits units(nativeGraphics, PEN_, penDrawn);
    FAR_STROKE_(IsNear(std::array<PointF, 4>{ PointF(x1, y1), PointF(x2, y2), PointF(x3, y3), PointF(x4, y4) }.data(),
                       4),
                AddBezier(x1, y1, x2, y2, x3, y3, x4, y4))
    return SetStatus(GdipDrawBezier(nativeGraphics, PEN_, x1, y1, x2, y2, x3, y3, x4, y4));
}

Status Graphics::DrawBezier(const Pen* pen, const PointF& pt1, const PointF& pt2, const PointF& pt3,
                            const PointF& pt4)
{
    return DrawBezier(pen, pt1.X, pt1.Y, pt2.X, pt2.Y, pt3.X, pt3.Y, pt4.X, pt4.Y);
}

Status Graphics::DrawBeziers(const Pen* pen, const PointF* points, INT count)
{
    const PenInPageUnits units(nativeGraphics, PEN_, penDrawn);
    FAR_STROKE_(IsNear(points, count), AddBeziers(points, count))
    return SetStatus(GdipDrawBeziers(nativeGraphics, PEN_, points, count));
}

Status Graphics::DrawBezier(const Pen* pen, INT x1, INT y1, INT x2, INT y2, INT x3, INT y3, INT x4, INT y4)
{
    const PenInPageUnits units(nativeGraphics, PEN_, penDrawn);
    FAR_STROKE_(IsNear(std::array<Point, 4>{ Point(x1, y1), Point(x2, y2), Point(x3, y3), Point(x4, y4) }.data(), 4),
                AddBezier(x1, y1, x2, y2, x3, y3, x4, y4))
    return SetStatus(GdipDrawBezierI(nativeGraphics, PEN_, x1, y1, x2, y2, x3, y3, x4, y4));
}

Status Graphics::DrawBezier(const Pen* pen, const Point& pt1, const Point& pt2, const Point& pt3, const Point& pt4)
{
    return DrawBezier(pen, pt1.X, pt1.Y, pt2.X, pt2.Y, pt3.X, pt3.Y, pt4.X, pt4.Y);
}

Status Graphics::DrawBeziers(const Pen* pen, const Point* points, INT count)
{
    const PenInPageUnits units(nativeGraphics, PEN_, penDrawn);
    FAR_STROKE_(IsNear(points, count), AddBeziers(points, count))
    return SetStatus(GdipDrawBeziersI(nativeGraphics, PEN_, points, count));
}

Status Graphics::DrawRectangle(const Pen* pen, const RectF& rect)
{
    return DrawRectangle(pen, rect.X, rect.Y, rect.Width, rect.Height);
}

Status Graphics::DrawRectangle(const Pen* pen, REAL x, REAL y, REAL width, REAL height)
{
    const PenInPageUnits units(nativeGraphics, PEN_, penDrawn);
    FAR_STROKE_(IsNear(RectF(x, y, width, height)), AddRectangle(RectF(x, y, width, height)))
    return SetStatus(GdipDrawRectangle(nativeGraphics, PEN_, x, y, width, height));
}

Status Graphics::DrawRectangles(const Pen* pen, const RectF* rects, INT count)
{
    const PenInPageUnits units(nativeGraphics, PEN_, penDrawn);
    // The max keeps a negative count from turning into a negative number of corners; the unchanged
    // count still goes to the library.
    FAR_STROKE_(IsNear(RectCorners(rects, count).data(), 4 * std::max(count, 0)), AddRectangles(rects, count))
    return SetStatus(GdipDrawRectangles(nativeGraphics, PEN_, rects, count));
}

Status Graphics::DrawRectangle(const Pen* pen, const Rect& rect)
{
    return DrawRectangle(pen, rect.X, rect.Y, rect.Width, rect.Height);
}

Status Graphics::DrawRectangle(const Pen* pen, INT x, INT y, INT width, INT height)
{
    const PenInPageUnits units(nativeGraphics, PEN_, penDrawn);
    FAR_STROKE_(IsNear(RectF(Rect(x, y, width, height))), AddRectangle(Rect(x, y, width, height)))
    return SetStatus(GdipDrawRectangleI(nativeGraphics, PEN_, x, y, width, height));
}

Status Graphics::DrawRectangles(const Pen* pen, const Rect* rects, INT count)
{
    const PenInPageUnits units(nativeGraphics, PEN_, penDrawn);
    FAR_STROKE_(IsNear(RectCorners(rects, count).data(), 4 * std::max(count, 0)), AddRectangles(rects, count))
    return SetStatus(GdipDrawRectanglesI(nativeGraphics, PEN_, rects, count));
}

Status Graphics::DrawEllipse(const Pen* pen, const RectF& rect)
{
    return DrawEllipse(pen, rect.X, rect.Y, rect.Width, rect.Height);
}

Status Graphics::DrawEllipse(const Pen* pen, REAL x, REAL y, REAL width, REAL height)
{
    const PenInPageUnits units(nativeGraphics, PEN_, penDrawn);
    FAR_STROKE_(IsNear(RectF(x, y, width, height)), AddEllipse(x, y, width, height))
    return SetStatus(GdipDrawEllipse(nativeGraphics, PEN_, x, y, width, height));
}

Status Graphics::DrawEllipse(const Pen* pen, const Rect& rect)
{
    return DrawEllipse(pen, rect.X, rect.Y, rect.Width, rect.Height);
}

Status Graphics::DrawEllipse(const Pen* pen, INT x, INT y, INT width, INT height)
{
    const PenInPageUnits units(nativeGraphics, PEN_, penDrawn);
    FAR_STROKE_(IsNear(RectF(Rect(x, y, width, height))), AddEllipse(x, y, width, height))
    return SetStatus(GdipDrawEllipseI(nativeGraphics, PEN_, x, y, width, height));
}

Status Graphics::DrawPie(const Pen* pen, const RectF& rect, REAL startAngle, REAL sweepAngle)
{
    return DrawPie(pen, rect.X, rect.Y, rect.Width, rect.Height, startAngle, sweepAngle);
}

Status Graphics::DrawPie(const Pen* pen, REAL x, REAL y, REAL width, REAL height, REAL startAngle, REAL sweepAngle)
{
    const PenInPageUnits units(nativeGraphics, PEN_, penDrawn);
    // As with arcs, the box of the full ellipse is tested. It also holds the centre, where the two
    // straight sides of the pie meet.
    FAR_STROKE_(IsNear(RectF(x, y, width, height)), AddPie(x, y, width, height, startAngle, sweepAngle))
    return SetStatus(GdipDrawPie(nativeGraphics, PEN_, x, y, width, height, startAngle, sweepAngle));
}

Status Graphics::DrawPie(const Pen* pen, const Rect& rect, REAL startAngle, REAL sweepAngle)
{
    return DrawPie(pen, rect.X, rect.Y, rect.Width, rect.Height, startAngle, sweepAngle);
}

Status Graphics::DrawPie(const Pen* pen, INT x, INT y, INT width, INT height, REAL startAngle, REAL sweepAngle)
{
    const PenInPageUnits units(nativeGraphics, PEN_, penDrawn);
    FAR_STROKE_(IsNear(RectF(Rect(x, y, width, height))), AddPie(x, y, width, height, startAngle, sweepAngle))
    return SetStatus(GdipDrawPieI(nativeGraphics, PEN_, x, y, width, height, startAngle, sweepAngle));
}

Status Graphics::DrawPolygon(const Pen* pen, const PointF* points, INT count)
{
    const PenInPageUnits units(nativeGraphics, PEN_, penDrawn);
    FAR_STROKE_(IsNear(points, count), AddPolygon(points, count))
    return SetStatus(GdipDrawPolygon(nativeGraphics, PEN_, points, count));
}

Status Graphics::DrawPolygon(const Pen* pen, const Point* points, INT count)
{
    const PenInPageUnits units(nativeGraphics, PEN_, penDrawn);
    FAR_STROKE_(IsNear(points, count), AddPolygon(points, count))
    return SetStatus(GdipDrawPolygonI(nativeGraphics, PEN_, points, count));
}

// A path needs no near test in front, since DrawFar examines its points itself. It is therefore
// called for every path, and near ones go on to the library.
Status Graphics::DrawPath(const Pen* pen, const GraphicsPath* path)
{
    const PenInPageUnits units(nativeGraphics, PEN_, penDrawn);
    Status farStatus = Ok;
    if (DrawFar(pen, path, farStatus))
        return SetStatus(farStatus);
    return SetStatus(GdipDrawPath(nativeGraphics, PEN_, path ? path->nativePath : nullptr));
}

Status Graphics::DrawCurve(const Pen* pen, const PointF* points, INT count)
{
    const PenInPageUnits units(nativeGraphics, PEN_, penDrawn);
    // The overload without a tension uses GDI+'s default of 0.5, and the bounds have to assume the
    // same.
    FAR_STROKE_(IsNear(CurveBounds(points, count, 0.5f)), AddCurve(points, count))
    return SetStatus(GdipDrawCurve(nativeGraphics, PEN_, points, count));
}

Status Graphics::DrawCurve(const Pen* pen, const PointF* points, INT count, REAL tension)
{
    const PenInPageUnits units(nativeGraphics, PEN_, penDrawn);
    FAR_STROKE_(IsNear(CurveBounds(points, count, tension)), AddCurve(points, count, tension))
    return SetStatus(GdipDrawCurve2(nativeGraphics, PEN_, points, count, tension));
}

Status Graphics::DrawCurve(const Pen* pen, const PointF* points, INT count, INT offset, INT numberOfSegments,
                           REAL tension)
{
    const PenInPageUnits units(nativeGraphics, PEN_, penDrawn);
    // The bounds take in all the points, not just the chosen segments. That can only overestimate
    // the reach, which costs a path and a second test but does not change the result.
    FAR_STROKE_(IsNear(CurveBounds(points, count, tension)), AddCurve(points, count, offset, numberOfSegments, tension))
    return SetStatus(GdipDrawCurve3(nativeGraphics, PEN_, points, count, offset, numberOfSegments, tension));
}

Status Graphics::DrawCurve(const Pen* pen, const Point* points, INT count)
{
    const PenInPageUnits units(nativeGraphics, PEN_, penDrawn);
    FAR_STROKE_(IsNear(CurveBounds(points, count, 0.5f)), AddCurve(points, count))
    return SetStatus(GdipDrawCurveI(nativeGraphics, PEN_, points, count));
}

Status Graphics::DrawCurve(const Pen* pen, const Point* points, INT count, REAL tension)
{
    const PenInPageUnits units(nativeGraphics, PEN_, penDrawn);
    FAR_STROKE_(IsNear(CurveBounds(points, count, tension)), AddCurve(points, count, tension))
    return SetStatus(GdipDrawCurve2I(nativeGraphics, PEN_, points, count, tension));
}

Status Graphics::DrawCurve(const Pen* pen, const Point* points, INT count, INT offset, INT numberOfSegments,
                           REAL tension)
{
    const PenInPageUnits units(nativeGraphics, PEN_, penDrawn);
    FAR_STROKE_(IsNear(CurveBounds(points, count, tension)), AddCurve(points, count, offset, numberOfSegments, tension))
    return SetStatus(GdipDrawCurve3I(nativeGraphics, PEN_, points, count, offset, numberOfSegments, tension));
}

Status Graphics::DrawClosedCurve(const Pen* pen, const PointF* points, INT count)
{
    const PenInPageUnits units(nativeGraphics, PEN_, penDrawn);
    // The closing segment runs between the last and the first point, so the same bounds hold it as
    // well.
    FAR_STROKE_(IsNear(CurveBounds(points, count, 0.5f)), AddClosedCurve(points, count))
    return SetStatus(GdipDrawClosedCurve(nativeGraphics, PEN_, points, count));
}

Status Graphics::DrawClosedCurve(const Pen* pen, const PointF* points, INT count, REAL tension)
{
    const PenInPageUnits units(nativeGraphics, PEN_, penDrawn);
    FAR_STROKE_(IsNear(CurveBounds(points, count, tension)), AddClosedCurve(points, count, tension))
    return SetStatus(GdipDrawClosedCurve2(nativeGraphics, PEN_, points, count, tension));
}

Status Graphics::DrawClosedCurve(const Pen* pen, const Point* points, INT count)
{
    const PenInPageUnits units(nativeGraphics, PEN_, penDrawn);
    FAR_STROKE_(IsNear(CurveBounds(points, count, 0.5f)), AddClosedCurve(points, count))
    return SetStatus(GdipDrawClosedCurveI(nativeGraphics, PEN_, points, count));
}

Status Graphics::DrawClosedCurve(const Pen* pen, const Point* points, INT count, REAL tension)
{
    const PenInPageUnits units(nativeGraphics, PEN_, penDrawn);
    FAR_STROKE_(IsNear(CurveBounds(points, count, tension)), AddClosedCurve(points, count, tension))
    return SetStatus(GdipDrawClosedCurve2I(nativeGraphics, PEN_, points, count, tension));
}

#undef PEN_

// ---------------------------------------------------------------- fills

#define BRUSH_ (brush ? brush->nativeBrush : nullptr)

// The colour goes over as a raw ARGB value, alpha included, so clearing with Color::Transparent
// makes the surface transparent.
Status Graphics::Clear(const Color& color)
{
    return SetStatus(GdipGraphicsClear(nativeGraphics, color.GetValue()));
}

Status Graphics::FillRectangle(const Brush* brush, const RectF& rect)
{
    return FillRectangle(brush, rect.X, rect.Y, rect.Width, rect.Height);
}

Status Graphics::FillRectangle(const Brush* brush, REAL x, REAL y, REAL width, REAL height)
{
    // Fills do not touch a pen, so no units object is needed. A single rectangle does not cross
    // itself, so either fill mode would give the same area.
    FAR_FILL_(IsNear(RectF(x, y, width, height)), AddRectangle(RectF(x, y, width, height)), FillModeAlternate)
    return SetStatus(GdipFillRectangle(nativeGraphics, BRUSH_, x, y, width, height));
}

Status Graphics::FillRectangles(const Brush* brush, const RectF* rects, INT count)
{
    // Winding mode keeps the overlap of two rectangles filled; in alternate mode a point covered
    // twice would count as outside and leave a hole.
    FAR_FILL_(IsNear(RectCorners(rects, count).data(), 4 * std::max(count, 0)), AddRectangles(rects, count),
              FillModeWinding)
    return SetStatus(GdipFillRectangles(nativeGraphics, BRUSH_, rects, count));
}

Status Graphics::FillRectangle(const Brush* brush, const Rect& rect)
{
    return FillRectangle(brush, rect.X, rect.Y, rect.Width, rect.Height);
}

Status Graphics::FillRectangle(const Brush* brush, INT x, INT y, INT width, INT height)
{
    FAR_FILL_(IsNear(RectF(Rect(x, y, width, height))), AddRectangle(Rect(x, y, width, height)), FillModeAlternate)
    return SetStatus(GdipFillRectangleI(nativeGraphics, BRUSH_, x, y, width, height));
}

Status Graphics::FillRectangles(const Brush* brush, const Rect* rects, INT count)
{
    FAR_FILL_(IsNear(RectCorners(rects, count).data(), 4 * std::max(count, 0)), AddRectangles(rects, count),
              FillModeWinding)
    return SetStatus(GdipFillRectanglesI(nativeGraphics, BRUSH_, rects, count));
}

// Alternate is the mode used when the caller names none, so the inner part of a self-crossing star
// stays empty.
Status Graphics::FillPolygon(const Brush* brush, const PointF* points, INT count)
{
    return FillPolygon(brush, points, count, FillModeAlternate);
}

Status Graphics::FillPolygon(const Brush* brush, const PointF* points, INT count, FillMode fillMode)
{
    FAR_FILL_(IsNear(points, count), AddPolygon(points, count), fillMode)
    return SetStatus(GdipFillPolygon(nativeGraphics, BRUSH_, points, count, fillMode));
}

Status Graphics::FillPolygon(const Brush* brush, const Point* points, INT count)
{
    return FillPolygon(brush, points, count, FillModeAlternate);
}

Status Graphics::FillPolygon(const Brush* brush, const Point* points, INT count, FillMode fillMode)
{
    FAR_FILL_(IsNear(points, count), AddPolygon(points, count), fillMode)
    return SetStatus(GdipFillPolygonI(nativeGraphics, BRUSH_, points, count, fillMode));
}

Status Graphics::FillEllipse(const Brush* brush, const RectF& rect)
{
    return FillEllipse(brush, rect.X, rect.Y, rect.Width, rect.Height);
}

Status Graphics::FillEllipse(const Brush* brush, REAL x, REAL y, REAL width, REAL height)
{
    // The box of the ellipse holds the whole figure, so testing the box is enough.
    FAR_FILL_(IsNear(RectF(x, y, width, height)), AddEllipse(x, y, width, height), FillModeAlternate)
    return SetStatus(GdipFillEllipse(nativeGraphics, BRUSH_, x, y, width, height));
}

Status Graphics::FillEllipse(const Brush* brush, const Rect& rect)
{
    return FillEllipse(brush, rect.X, rect.Y, rect.Width, rect.Height);
}

Status Graphics::FillEllipse(const Brush* brush, INT x, INT y, INT width, INT height)
{
    FAR_FILL_(IsNear(RectF(Rect(x, y, width, height))), AddEllipse(x, y, width, height), FillModeAlternate)
    return SetStatus(GdipFillEllipseI(nativeGraphics, BRUSH_, x, y, width, height));
}

Status Graphics::FillPie(const Brush* brush, const RectF& rect, REAL startAngle, REAL sweepAngle)
{
    return FillPie(brush, rect.X, rect.Y, rect.Width, rect.Height, startAngle, sweepAngle);
}

Status Graphics::FillPie(const Brush* brush, REAL x, REAL y, REAL width, REAL height, REAL startAngle,
                         REAL sweepAngle)
{
    FAR_FILL_(IsNear(RectF(x, y, width, height)), AddPie(x, y, width, height, startAngle, sweepAngle),
              FillModeAlternate)
    return SetStatus(GdipFillPie(nativeGraphics, BRUSH_, x, y, width, height, startAngle, sweepAngle));
}

Status Graphics::FillPie(const Brush* brush, const Rect& rect, REAL startAngle, REAL sweepAngle)
{
    return FillPie(brush, rect.X, rect.Y, rect.Width, rect.Height, startAngle, sweepAngle);
}

Status Graphics::FillPie(const Brush* brush, INT x, INT y, INT width, INT height, REAL startAngle, REAL sweepAngle)
{
    FAR_FILL_(IsNear(RectF(Rect(x, y, width, height))), AddPie(x, y, width, height, startAngle, sweepAngle),
              FillModeAlternate)
    return SetStatus(GdipFillPieI(nativeGraphics, BRUSH_, x, y, width, height, startAngle, sweepAngle));
}

// Passes no fill mode to FillFar, since a path carries its own. Near paths go through
// NativeFillPath, not straight to the library, because of the edge it strokes.
Status Graphics::FillPath(const Brush* brush, const GraphicsPath* path)
{
    Status farStatus = Ok;
    if (FillFar(brush, path, nullptr, farStatus))
        return SetStatus(farStatus);
    return SetStatus(NativeFillPath(BRUSH_, path ? path->nativePath : nullptr));
}

// libgdiplus fills a path and strokes its edge one pixel wide (as GDI+ covers a shape's edge
// pixels), in whatever line join, miter limit, cap and dashes the last pen it drew with left on
// the graphics: after a coast drawn with round joins every later fill lost coverage at its
// corners, after a dashed line its edge came out in dashes, and the same shape filled on a new
// graphics differed from it drawn after others (a label in the export from that on the screen).
// So after any pen, a pen of the new graphics' lines (miter joins of limit 10, butt caps, no
// dashes) strokes nothing before the fill: the library sets its lines up again from it.
Status Graphics::NativeFillPath(GpBrush* brush, GpPath* path)
{
    // Works only after a stroke, so a run of fills pays for the reset once. The pen is created on
    // first need, kept for later resets and deleted by the destructor.
    if (penDrawn && nativeGraphics) {
        if (plainPen || GdipCreatePen1(0, 2.0f, UnitWorld, &plainPen) == Ok)
            GdipDrawLine(nativeGraphics, plainPen, 0.0f, 0.0f, 0.0f, 0.0f);
        // The next stroke sets the flag again through its PenInPageUnits object.
        penDrawn = false;
    }
    return GdipFillPath(nativeGraphics, brush, path);
}

Status Graphics::FillClosedCurve(const Brush* brush, const PointF* points, INT count)
{
    // Uses the same tension of 0.5 for the bounds that the curve gets when none is given.
    FAR_FILL_(IsNear(CurveBounds(points, count, 0.5f)), AddClosedCurve(points, count), FillModeAlternate)
    return SetStatus(GdipFillClosedCurve(nativeGraphics, BRUSH_, points, count));
}

Status Graphics::FillClosedCurve(const Brush* brush, const PointF* points, INT count, FillMode fillMode,
                                 REAL tension)
{
    // The caller's mode goes to both routes, so a self-crossing curve is filled alike whether it
    // is near or far.
    FAR_FILL_(IsNear(CurveBounds(points, count, tension)), AddClosedCurve(points, count, tension), fillMode)
    return SetStatus(GdipFillClosedCurve2(nativeGraphics, BRUSH_, points, count, tension, fillMode));
}

Status Graphics::FillClosedCurve(const Brush* brush, const Point* points, INT count)
{
    FAR_FILL_(IsNear(CurveBounds(points, count, 0.5f)), AddClosedCurve(points, count), FillModeAlternate)
    return SetStatus(GdipFillClosedCurveI(nativeGraphics, BRUSH_, points, count));
}

Status Graphics::FillClosedCurve(const Brush* brush, const Point* points, INT count, FillMode fillMode,
                                 REAL tension)
{
    FAR_FILL_(IsNear(CurveBounds(points, count, tension)), AddClosedCurve(points, count, tension), fillMode)
    return SetStatus(GdipFillClosedCurve2I(nativeGraphics, BRUSH_, points, count, tension, fillMode));
}

// ---------------------------------------------------------------- text

Status Graphics::DrawString(const WCHAR* string, INT length, const Font* font, const RectF& layoutRect,
                            const StringFormat* stringFormat, const Brush* brush)
{
    // Without a font, brush or string the size is not examined; the call goes on to the library,
    // whose status is reported.
    if (font != nullptr && brush != nullptr && string != nullptr && IsHugeText(*this, *font))
        return SetStatus(FillStringOutline(*this, string, length, *font, layoutRect, stringFormat, brush));
    const GpFont* nativeFont = font ? font->nativeFont : nullptr;
    const GpStringFormat* nativeFormat = stringFormat ? stringFormat->nativeFormat : nullptr;
    // The layout object supplies the rectangle and format for the native call and must stay alive
    // until that returns.
    const zerolayout::Layout layout(nativeGraphics, string, length, nativeFont, layoutRect, nativeFormat);
    return SetStatus(
        GdipDrawString(nativeGraphics, string, length, nativeFont, layout.Rect(), layout.Format(), BRUSH_));
}

// A rectangle of zero width and height stands for an origin alone: GDI+ then neither wraps nor
// cuts the text at a right or bottom edge.
Status Graphics::DrawString(const WCHAR* string, INT length, const Font* font, const PointF& origin,
                            const Brush* brush)
{
    return DrawString(string, length, font, RectF(origin.X, origin.Y, 0.0f, 0.0f), nullptr, brush);
}

Status Graphics::DrawString(const WCHAR* string, INT length, const Font* font, const PointF& origin,
                            const StringFormat* stringFormat, const Brush* brush)
{
    return DrawString(string, length, font, RectF(origin.X, origin.Y, 0.0f, 0.0f), stringFormat, brush);
}

#undef BRUSH_
#undef FAR_STROKE_
#undef FAR_FILL_

// Uses the same layout object as DrawString, so that text is measured with the rectangle and
// format it is drawn with.
Status Graphics::MeasureString(const WCHAR* string, INT length, const Font* font, const RectF& layoutRect,
                               const StringFormat* stringFormat, RectF* boundingBox, INT* codepointsFitted,
                               INT* linesFilled) const
{
    const GpFont* nativeFont = font ? font->nativeFont : nullptr;
    const GpStringFormat* nativeFormat = stringFormat ? stringFormat->nativeFormat : nullptr;
    const zerolayout::Layout layout(nativeGraphics, string, length, nativeFont, layoutRect, nativeFormat);
    return SetStatus(GdipMeasureString(nativeGraphics, string, length, nativeFont, layout.Rect(), layout.Format(),
                                       boundingBox, codepointsFitted, linesFilled));
}

// Measures in a rectangle at the origin and returns only the size of the resulting box. The size
// is written only on success, so the caller's old value survives a failure.
Status Graphics::MeasureString(const WCHAR* string, INT length, const Font* font, const SizeF& layoutRectSize,
                               const StringFormat* stringFormat, SizeF* size, INT* codepointsFitted,
                               INT* linesFilled) const
{
    if (!size)
        return SetStatus(InvalidParameter);
    RectF box;
    Status s = MeasureString(string, length, font, RectF(0.0f, 0.0f, layoutRectSize.Width, layoutRectSize.Height),
                             stringFormat, &box, codepointsFitted, linesFilled);
    if (s == Ok) {
        size->Width = box.Width;
        size->Height = box.Height;
    }
    return s;
}

// As in DrawString, an origin becomes a rectangle without size, so the box comes from unwrapped
// text.
Status Graphics::MeasureString(const WCHAR* string, INT length, const Font* font, const PointF& origin,
                               const StringFormat* stringFormat, RectF* boundingBox) const
{
    return MeasureString(string, length, font, RectF(origin.X, origin.Y, 0.0f, 0.0f), stringFormat, boundingBox);
}

Status Graphics::MeasureString(const WCHAR* string, INT length, const Font* font, const RectF& layoutRect,
                               RectF* boundingBox) const
{
    return MeasureString(string, length, font, layoutRect, nullptr, boundingBox);
}

Status Graphics::MeasureString(const WCHAR* string, INT length, const Font* font, const PointF& origin,
                               RectF* boundingBox) const
{
    return MeasureString(string, length, font, RectF(origin.X, origin.Y, 0.0f, 0.0f), nullptr, boundingBox);
}

// ---------------------------------------------------------------- images

namespace {

// The raster library keeps the map from device pixels back to source pixels in 16.16 fixed point:
// a draw that shrinks the source so far that one device pixel spans 32,768 source pixels or more
// overflows it. Draws shrunk past this are left out; even the largest bitmap covers less than
// four device pixels there.
constexpr double kMaxSourcePerDevicePixel = 8192.0;

} // namespace

// A draw from a bitmap past the library's largest side (whose surface the library cannot make),
// or one that overflows the fixed-point map above, leaves the graphics' cairo context in an error
// state, on which the library's next image draw aborts the program. Such draws never reach it:
// the first is refused, the second is left out. Degenerate or not-finite destinations go on to
// the library, which answers them without harm.
Status Graphics::CheckImageDraw(Image* image, const PointF* dest, const RectF& source) const
{
    // A missing image is no reason to stop here: the native call that follows gets the null and
    // answers for it.
    if (!image)
        return Ok;
    if (image->GetType() == ImageTypeBitmap &&
        (image->GetWidth() > UINT(kMaxBitmapSide) || image->GetHeight() > UINT(kMaxBitmapSide)))
        return ValueOverflow;
    // Without three destination points, or with a source of zero size, there is no scale to check
    // and the divisions below could not be done.
    if (!dest || source.Width == 0 || source.Height == 0)
        return Ok;
    // One source pixel across and down, in device pixels.
    double m[6];
    DeviceMatrix(m);
    // These are the edges of the destination divided by the source size, so u and v are the steps
    // in world units for one source pixel to the right and down.
    const double ux = (double(dest[1].X) - dest[0].X) / source.Width;
    const double uy = (double(dest[1].Y) - dest[0].Y) / source.Width;
    const double vx = (double(dest[2].X) - dest[0].X) / source.Height;
    const double vy = (double(dest[2].Y) - dest[0].Y) / source.Height;
    // Applies the linear part of the device matrix to both steps. The translation has no influence
    // on the scale and is left out.
    const double a = m[0] * ux + m[2] * uy, b = m[1] * ux + m[3] * uy;
    const double c = m[0] * vx + m[2] * vy, d = m[1] * vx + m[3] * vy;
    // The inverse of a 2 x 2 matrix has the same four numbers, rearranged and with some signs
    // changed, over the determinant. Its largest element is therefore the largest of the four
    // divided by det. A source 20,000 pixels wide drawn 2 wide at full height has a = 0.0001 and d
    // = 1, so back is 1 / 0.0001 = 10,000, which is over the limit.
    const double det = a * d - b * c;
    if (!std::isfinite(det) || det == 0)
        return Ok;
    // The largest element of the map back from device to source pixels.
    const double back = std::max({std::fabs(a), std::fabs(b), std::fabs(c), std::fabs(d)}) / std::fabs(det);
    // Aborted is a signal to the macro below, which turns it into Ok; a draw that is left out is
    // not an error to the caller.
    return std::isfinite(back) && back >= kMaxSourcePerDevicePixel ? Aborted : Ok;
}

// Describes the rectangle by its top left, top right and bottom left corners, the order of a GDI+
// parallelogram. Negative sizes simply turn the edges round.
Status Graphics::CheckImageDraw(Image* image, const RectF& destRect, const RectF& source) const
{
    const PointF corners[3] = {PointF(destRect.X, destRect.Y), PointF(destRect.X + destRect.Width, destRect.Y),
                               PointF(destRect.X, destRect.Y + destRect.Height)};
    return CheckImageDraw(image, corners, source);
}

namespace {

// The whole image as a source rectangle (nothing for a missing image).
RectF WholeImage(Image* image)
{
    return image ? RectF(0, 0, REAL(image->GetWidth()), REAL(image->GetHeight())) : RectF();
}

} // namespace

// Lets a missing image reach the library as null instead of being dereferenced here.
#define IMAGE_ (image ? image->nativeImage : nullptr)
#define ATTRIBUTES_ (imageAttributes ? imageAttributes->nativeImageAttr : nullptr)
// Returns from a draw that CheckImageDraw refuses (its status) or leaves out (Ok).
#define CHECK_DRAW_(dest, source)                                                                  \
    if (const Status check = CheckImageDraw(image, dest, source); check != Ok)                     \
    return SetStatus(check == Aborted ? Ok : check)

Status Graphics::DrawImage(Image* image, const PointF& point)
{
    return DrawImage(image, point.X, point.Y);
}

// The check takes the image's pixel size as the size of the destination, one source pixel to one
// world unit.
Status Graphics::DrawImage(Image* image, REAL x, REAL y)
{
    const RectF whole = WholeImage(image);
    CHECK_DRAW_(RectF(x, y, whole.Width, whole.Height), whole);
    return SetStatus(GdipDrawImage(nativeGraphics, IMAGE_, x, y));
}

Status Graphics::DrawImage(Image* image, const RectF& rect)
{
    return DrawImage(image, rect.X, rect.Y, rect.Width, rect.Height);
}

Status Graphics::DrawImage(Image* image, REAL x, REAL y, REAL width, REAL height)
{
    // The whole image is the source, so the scale checked is that of the rectangle against the
    // image's full size.
    CHECK_DRAW_(RectF(x, y, width, height), WholeImage(image));
    return SetStatus(GdipDrawImageRect(nativeGraphics, IMAGE_, x, y, width, height));
}

Status Graphics::DrawImage(Image* image, const Point& point)
{
    return DrawImage(image, point.X, point.Y);
}

Status Graphics::DrawImage(Image* image, INT x, INT y)
{
    const RectF whole = WholeImage(image);
    CHECK_DRAW_(RectF(REAL(x), REAL(y), whole.Width, whole.Height), whole);
    return SetStatus(GdipDrawImageI(nativeGraphics, IMAGE_, x, y));
}

Status Graphics::DrawImage(Image* image, const Rect& rect)
{
    return DrawImage(image, rect.X, rect.Y, rect.Width, rect.Height);
}

Status Graphics::DrawImage(Image* image, INT x, INT y, INT width, INT height)
{
    CHECK_DRAW_(RectF(REAL(x), REAL(y), REAL(width), REAL(height)), WholeImage(image));
    return SetStatus(GdipDrawImageRectI(nativeGraphics, IMAGE_, x, y, width, height));
}

Status Graphics::DrawImage(Image* image, const PointF* destPoints, INT count)
{
    // With a count other than 3 the points do not form a parallelogram, and only the size of the
    // bitmap is checked.
    CHECK_DRAW_(count == 3 ? destPoints : nullptr, WholeImage(image));
    // Nearest-neighbour sampling has its own route, which also applies the world transform.
    if (image && destPoints && count == 3 && GetInterpolationMode() == InterpolationModeNearestNeighbor)
        return DrawImageNearest(image, destPoints, RectF(0, 0, REAL(image->GetWidth()), REAL(image->GetHeight())),
                                nullptr);
    // libgdiplus draws a parallelogram at the given points whatever the world transform: under one
    // the points are mapped here and drawn with none (a tile of a print drawn through a translation).
    Matrix world;
    // Taken only when there is a transform to make up for; with the identity the points are
    // already right.
    if (image && destPoints && count == 3 && GetTransform(&world) == Ok && !world.IsIdentity()) {
        // Mapped in a copy, as the caller's points are const and may be used again.
        PointF mapped[3] = {destPoints[0], destPoints[1], destPoints[2]};
        Status s = world.TransformPoints(mapped, 3);
        if (s == Ok)
            s = ResetTransform();
        if (s != Ok)
            return SetStatus(s);
        s = GdipDrawImagePoints(nativeGraphics, IMAGE_, mapped, count);
        // The saved transform is put back even when the draw failed, and the error of the draw is
        // reported before one from here.
        const Status back = SetTransform(&world);
        return SetStatus(s != Ok ? s : back);
    }
    return SetStatus(GdipDrawImagePoints(nativeGraphics, IMAGE_, destPoints, count));
}

Status Graphics::DrawImage(Image* image, const Point* destPoints, INT count)
{
    // Only the bitmap size is checked at this point; the REAL overload called below checks the
    // scale once the points are converted.
    CHECK_DRAW_(nullptr, RectF());
    // Three points go to the REAL overload, so that both forms share its handling of the transform
    // and the interpolation mode.
    if (destPoints && count == 3) {
        const PointF points[3] = { PointF(destPoints[0]), PointF(destPoints[1]), PointF(destPoints[2]) };
        return DrawImage(image, points, count);
    }
    return SetStatus(GdipDrawImagePointsI(nativeGraphics, IMAGE_, destPoints, count));
}

Status Graphics::DrawImage(Image* image, REAL x, REAL y, REAL srcx, REAL srcy, REAL srcwidth, REAL srcheight,
                           Unit srcUnit)
{
    // This form does not scale, so the destination takes the size of the source rectangle.
    CHECK_DRAW_(RectF(x, y, srcwidth, srcheight), RectF(srcx, srcy, srcwidth, srcheight));
    return SetStatus(GdipDrawImagePointRect(nativeGraphics, IMAGE_, x, y, srcx, srcy, srcwidth, srcheight, srcUnit));
}

namespace {

// libgdiplus compares sizes with this tolerance when it decides whether to scale.
bool SameDrawSize(REAL a, REAL b)
{
    return std::fabs(a - b) < 0.001f;
}

// Infinity equals its own floor and would pass the comparison, hence the separate test for finite
// values.
bool Whole(REAL v)
{
    return std::isfinite(v) && v == std::floor(v);
}

} // namespace

// A draw with a source rectangle goes through a path of libgdiplus that samples bilinearly
// whatever the interpolation mode; only a whole-image draw honours nearest-neighbour. So a
// nearest-neighbour draw copies the source rectangle 1:1 (through the image attributes) into a
// bitmap of its own when it is not the whole image or has attributes, then draws the image or
// the copy whole under the transform that maps it onto the destination parallelogram.
Status Graphics::DrawImageNearest(Image* image, const PointF* destPoints, const RectF& source,
                                  const ImageAttributes* imageAttributes)
{
    // The sizes are compared exactly, because a source that differs even slightly from the full
    // image has to be cut out first. Attributes force a copy too, since the final draw has no
    // place for them.
    const bool whole = !imageAttributes && source.X == 0 && source.Y == 0 &&
                       source.Width == REAL(image->GetWidth()) && source.Height == REAL(image->GetHeight());
    GpImage* drawn = image->nativeImage;
    GpBitmap* bitmap = nullptr;
    GpImage* copy = nullptr;
    Status s = Ok;
    // a copy past the library's largest side could not be drawn from
    if (!whole && !BitmapSizeFits(source.Width, source.Height, double(kMaxBitmapSide) * kMaxBitmapSide))
        return SetStatus(ValueOverflow);
    if (!whole) {
        // The null data pointer makes the library allocate the pixels. The sides are cut to INT,
        // which loses nothing for the source rectangles passed in, as they have whole sides.
        s = GdipCreateBitmapFromScan0(INT(source.Width), INT(source.Height), 0, PixelFormat32bppPARGB, nullptr, &bitmap);
        copy = reinterpret_cast<GpImage*>(bitmap);   // a bitmap is an image in the flat API
        GpGraphics* copier = nullptr;
        if (s == Ok)
            s = GdipGetImageGraphicsContext(copy, &copier);
        if (s == Ok) {
            // The copy must hold the source pixels with their own alpha, so they replace what is
            // in the new bitmap instead of being blended with it.
            GdipSetCompositingMode(copier, CompositingModeSourceCopy);
            // Source and destination have the same size, so bilinear sampling falls on pixel
            // centres and changes nothing. The image attributes take effect in this step.
            s = GdipDrawImageRectRect(copier, image->nativeImage, 0, 0, source.Width, source.Height, source.X,
                                      source.Y, source.Width, source.Height, UnitPixel, ATTRIBUTES_, nullptr, nullptr);
            GdipDeleteGraphics(copier);
        }
        // May be null when the creation failed, but s then holds the error and the draw below is
        // skipped.
        drawn = copy;
    }
    // Maps the corners of the source-sized rectangle at the origin onto the three points. A 10 x
    // 10 source onto (10, 10), (30, 10), (10, 20) gets scales 2 and 1 and an offset of (10, 10).
    Matrix map(RectF(0, 0, source.Width, source.Height), destPoints);
    Matrix saved;
    if (s == Ok)
        s = map.GetLastStatus();
    if (s == Ok)
        s = GetTransform(&saved);
    if (s == Ok) {
        s = MultiplyTransform(&map);
        if (s == Ok)
            s = GdipDrawImageRect(nativeGraphics, drawn, 0, 0, source.Width, source.Height);
        // Restored even if the multiplication or the draw failed, so the caller's transform
        // survives. An earlier error is not overwritten.
        Status back = SetTransform(&saved);
        if (s == Ok)
            s = back;
    }
    // Reached on success and failure alike once the copy may exist; the caller's own image is not
    // disposed of.
    if (copy)
        GdipDisposeImage(copy);
    return SetStatus(s);
}

// libgdiplus does not scale a rectangle-to-rectangle draw at all when only one side changes size
// (a 136 x 68 source onto 68 x 68 is drawn at its natural size). Such a draw is made here as a
// same-size draw under a scaling transform. A negative source size mirrors the image, as a
// negative destination size does: the source is turned positive and the destination mirrored.
Status Graphics::DrawImage(Image* image, const RectF& destRect, REAL srcx, REAL srcy, REAL srcwidth,
                           REAL srcheight, Unit srcUnit, const ImageAttributes* imageAttributes,
                           DrawImageAbort callback, void* callbackData)
{
    // When colours need clamping, the object supplies a replacement image and attributes, and the
    // draw starts over with them. It is declared in the if statement, so it outlives the nested
    // call that uses its image.
    if (const ClampedColorDraw clamped(image, imageAttributes); clamped.Needed()) {
        if (clamped.GetStatus() != Ok)
            return SetStatus(clamped.GetStatus());
        return DrawImage(clamped.GetImage(), destRect, srcx, srcy, srcwidth, srcheight, srcUnit, clamped.GetAttributes(),
                         callback, callbackData);
    }
    // Worked on as a copy, since a negative source size changes the destination.
    RectF dest = destRect;
    // For srcx 100 and srcwidth -100 onto (0, 0, 50, 50), the source becomes 0 to 100 and the
    // destination starts at 50 with width -50: the same pixels, mirrored.
    if (srcwidth < 0) {
        srcx += srcwidth;
        srcwidth = -srcwidth;
        dest.X += dest.Width;
        dest.Width = -dest.Width;
    }
    if (srcheight < 0) {
        srcy += srcheight;
        srcheight = -srcheight;
        dest.Y += dest.Height;
        dest.Height = -dest.Height;
    }
    const PointF corners[3] = {PointF(dest.X, dest.Y), PointF(dest.X + dest.Width, dest.Y),
                               PointF(dest.X, dest.Y + dest.Height)};
    CHECK_DRAW_(corners, RectF(srcx, srcy, srcwidth, srcheight));
    // True when exactly one side keeps its size. For 136 x 68 onto 68 x 68 the widths differ and
    // the heights agree, so the draw is rerouted; when both sides change or neither does, the
    // library copes by itself.
    const bool oneSideScaled = SameDrawSize(srcwidth, dest.Width) != SameDrawSize(srcheight, dest.Height);
    // The parallelogram overload draws under a transform and so avoids the one-sided case. It
    // needs an image and a source with area, as the map divides by the source size.
    if (image && srcUnit == UnitPixel && srcwidth > 0 && srcheight > 0 &&
        (oneSideScaled || GetInterpolationMode() == InterpolationModeNearestNeighbor))
        return DrawImage(image, corners, 3, srcx, srcy, srcwidth, srcheight, srcUnit, imageAttributes, callback,
                         callbackData);
    return SetStatus(GdipDrawImageRectRect(nativeGraphics, IMAGE_, dest.X, dest.Y, dest.Width, dest.Height, srcx,
                                           srcy, srcwidth, srcheight, srcUnit, ATTRIBUTES_, callback, callbackData));
}

Status Graphics::DrawImage(Image* image, const RectF& destRect, const RectF& sourceRect, Unit srcUnit,
                           const ImageAttributes* imageAttributes)
{
    return DrawImage(image, destRect, sourceRect.X, sourceRect.Y, sourceRect.Width, sourceRect.Height, srcUnit,
                     imageAttributes);
}

// libgdiplus scales the source rectangle of a parallelogram draw by the whole image's size. The
// parallelogram is applied here as a transform around a plain rectangle-to-rectangle draw. A
// negative source size mirrors the parallelogram instead.
Status Graphics::DrawImage(Image* image, const PointF* destPoints, INT count, REAL srcx, REAL srcy, REAL srcwidth,
                           REAL srcheight, Unit srcUnit, const ImageAttributes* imageAttributes,
                           DrawImageAbort callback, void* callbackData)
{
    // As in the rectangle overload, the replacement image has to live until the nested draw has
    // finished.
    if (const ClampedColorDraw clamped(image, imageAttributes); clamped.Needed()) {
        if (clamped.GetStatus() != Ok)
            return SetStatus(clamped.GetStatus());
        return DrawImage(clamped.GetImage(), destPoints, count, srcx, srcy, srcwidth, srcheight, srcUnit,
                         clamped.GetAttributes(), callback, callbackData);
    }
    PointF dest[3];
    // Missing or unusual points are left alone, so that the library sees the arguments as given
    // and answers for them.
    if (image && destPoints && count == 3) {
        std::copy(destPoints, destPoints + 3, dest);
        if (srcwidth < 0) {
            srcx += srcwidth;
            srcwidth = -srcwidth;
            // Mirrors the parallelogram across its width: the first two corners change places and
            // the third moves along the top edge. (0, 0), (10, 0), (0, 5) becomes (10, 0), (0, 0),
            // (10, 5). The edge must be taken before the swap, which would reverse its direction.
            PointF across(dest[1].X - dest[0].X, dest[1].Y - dest[0].Y);
            std::swap(dest[0], dest[1]);
            dest[2] = PointF(dest[2].X + across.X, dest[2].Y + across.Y);
        }
        if (srcheight < 0) {
            srcy += srcheight;
            srcheight = -srcheight;
            // The same from top to bottom: (0, 0), (10, 0), (0, 5) becomes (0, 5), (10, 5), (0,
            // 0). If the width was mirrored as well, this starts from the corners that step left
            // behind.
            PointF down(dest[2].X - dest[0].X, dest[2].Y - dest[0].Y);
            std::swap(dest[0], dest[2]);
            dest[1] = PointF(dest[1].X + down.X, dest[1].Y + down.Y);
        }
        destPoints = dest;
    }
    // Checked after the mirroring, so the source size is positive here unless the points were
    // unusable.
    CHECK_DRAW_(count == 3 ? destPoints : nullptr, RectF(srcx, srcy, srcwidth, srcheight));
    // What cannot be mapped goes to the library for its status. Beyond this line there are three
    // points and a source with area, so the map can be built.
    if (!image || !destPoints || count != 3 || srcwidth <= 0 || srcheight <= 0)
        return SetStatus(GdipDrawImagePointsRect(nativeGraphics, IMAGE_, destPoints, count, srcx, srcy, srcwidth,
                                                 srcheight, srcUnit, ATTRIBUTES_, callback, callbackData));
    // The copy made on that route is a bitmap with whole sides, so fractional source rectangles
    // take the general route below.
    if (srcUnit == UnitPixel && GetInterpolationMode() == InterpolationModeNearestNeighbor && Whole(srcx) &&
        Whole(srcy) && Whole(srcwidth) && Whole(srcheight))
        return DrawImageNearest(image, destPoints, RectF(srcx, srcy, srcwidth, srcheight), imageAttributes);
    // Maps the source rectangle onto the parallelogram. The draw below then uses the source
    // rectangle as its destination too, which leaves the scaling, rotation and shear to the
    // transform and gives the library a draw at equal size.
    Matrix map(RectF(srcx, srcy, srcwidth, srcheight), destPoints);
    Matrix saved;
    Status s = map.GetLastStatus();
    if (s == Ok)
        s = GetTransform(&saved);
    if (s != Ok)
        return SetStatus(s);
    s = MultiplyTransform(&map);
    if (s == Ok)
        s = GdipDrawImageRectRect(nativeGraphics, IMAGE_, srcx, srcy, srcwidth, srcheight, srcx, srcy, srcwidth,
                                  srcheight, srcUnit, ATTRIBUTES_, callback, callbackData);
    // The transform is put back whether or not the draw worked; the draw's error has priority in
    // the result.
    Status back = SetTransform(&saved);
    return SetStatus(s != Ok ? s : back);
}

Status Graphics::DrawImage(Image* image, INT x, INT y, INT srcx, INT srcy, INT srcwidth, INT srcheight,
                           Unit srcUnit)
{
    // As in the REAL form, source and destination sizes are equal; the values are converted only
    // for the check.
    CHECK_DRAW_(RectF(REAL(x), REAL(y), REAL(srcwidth), REAL(srcheight)),
                RectF(REAL(srcx), REAL(srcy), REAL(srcwidth), REAL(srcheight)));
    return SetStatus(GdipDrawImagePointRectI(nativeGraphics, IMAGE_, x, y, srcx, srcy, srcwidth, srcheight, srcUnit));
}

Status Graphics::DrawImage(Image* image, const Rect& destRect, INT srcx, INT srcy, INT srcwidth, INT srcheight,
                           Unit srcUnit, const ImageAttributes* imageAttributes, DrawImageAbort callback,
                           void* callbackData)
{
    // Done before the choice of route, so that the REAL overloads, if taken, already get the
    // clamped image and attributes.
    if (const ClampedColorDraw clamped(image, imageAttributes); clamped.Needed()) {
        if (clamped.GetStatus() != Ok)
            return SetStatus(clamped.GetStatus());
        return DrawImage(clamped.GetImage(), destRect, srcx, srcy, srcwidth, srcheight, srcUnit, clamped.GetAttributes(),
                         callback, callbackData);
    }
    // Sends the cases that need special care to the REAL overload: one side scaled, a mirrored
    // source, or nearest-neighbour sampling. INT sizes can be compared exactly, so no tolerance is
    // needed here.
    if ((srcwidth == destRect.Width) != (srcheight == destRect.Height) || srcwidth < 0 || srcheight < 0 ||
        GetInterpolationMode() == InterpolationModeNearestNeighbor)
        return DrawImage(image, RectF(REAL(destRect.X), REAL(destRect.Y), REAL(destRect.Width), REAL(destRect.Height)),
                         REAL(srcx), REAL(srcy), REAL(srcwidth), REAL(srcheight), srcUnit, imageAttributes, callback,
                         callbackData);
    // What is left is unscaled or scaled on both sides, which the native INT call handles
    // directly.
    CHECK_DRAW_(RectF(REAL(destRect.X), REAL(destRect.Y), REAL(destRect.Width), REAL(destRect.Height)),
                RectF(REAL(srcx), REAL(srcy), REAL(srcwidth), REAL(srcheight)));
    return SetStatus(GdipDrawImageRectRectI(nativeGraphics, IMAGE_, destRect.X, destRect.Y, destRect.Width,
                                            destRect.Height, srcx, srcy, srcwidth, srcheight, srcUnit, ATTRIBUTES_,
                                            callback, callbackData));
}

Status Graphics::DrawImage(Image* image, const Point* destPoints, INT count, INT srcx, INT srcy, INT srcwidth,
                           INT srcheight, Unit srcUnit, const ImageAttributes* imageAttributes,
                           DrawImageAbort callback, void* callbackData)
{
    // Has to come first, because the vector below is built from the pointer and the count; null or
    // a negative count would make an invalid range.
    if (!destPoints || count <= 0)
        return SetStatus(InvalidParameter);
    // Converts the points to REAL, so that the mirroring, clamping and transform handling exist in
    // one overload only. A count other than 3 is passed on unchanged and answered there.
    std::vector<PointF> points(destPoints, destPoints + count);
    return DrawImage(image, points.data(), count, REAL(srcx), REAL(srcy), REAL(srcwidth), REAL(srcheight), srcUnit,
                     imageAttributes, callback, callbackData);
}

#undef IMAGE_
#undef ATTRIBUTES_
#undef CHECK_DRAW_

} // namespace Gdiplus
