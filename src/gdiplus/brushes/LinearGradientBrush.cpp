/*
 * Forwards the linear gradient operations to the native line brush held by the base class. Each
 * constructor creates that brush and stores its handle; the other methods fetch it through
 * Native() and pass the result to SetStatus, so an error can be read from the return value or
 * later from GetLastStatus. Colours cross the boundary as ARGB values, which is why the colour
 * arrays are copied through temporary buffers. The getters that return a value directly have no
 * status to return, so their callers need GetLastStatus to notice a failure.
 */
#include "gdiplus/brushes/LinearGradientBrush.h"
#include <vector>
#include "gdiplus/Matrix.h"

namespace Gdiplus {

// The gradient runs from color1 at point1 to color2 at point2. The constructors here fix the wrap
// mode to tile; SetWrapMode can change it afterwards.
LinearGradientBrush::LinearGradientBrush(const PointF& point1, const PointF& point2, const Color& color1,
                                         const Color& color2)
{
    GpLineGradient* brush = nullptr;
    // Assigned directly, not through SetStatus, because a new object has no earlier error to
    // preserve.
    lastResult = GdipCreateLineBrush(&point1, &point2, color1.GetValue(), color2.GetValue(), WrapModeTile, &brush);
    SetNativeGradient(brush);
}

LinearGradientBrush::LinearGradientBrush(const Point& point1, const Point& point2, const Color& color1,
                                         const Color& color2)
{
    GpLineGradient* brush = nullptr;
    lastResult = GdipCreateLineBrushI(&point1, &point2, color1.GetValue(), color2.GetValue(), WrapModeTile, &brush);
    SetNativeGradient(brush);
}

// The rectangle bounds the gradient and mode picks its direction, so no end points are needed.
LinearGradientBrush::LinearGradientBrush(const RectF& rect, const Color& color1, const Color& color2,
                                         LinearGradientMode mode)
{
    GpLineGradient* brush = nullptr;
    lastResult = GdipCreateLineBrushFromRect(&rect, color1.GetValue(), color2.GetValue(), mode, WrapModeTile,
                                             &brush);
    SetNativeGradient(brush);
}

LinearGradientBrush::LinearGradientBrush(const Rect& rect, const Color& color1, const Color& color2,
                                         LinearGradientMode mode)
{
    GpLineGradient* brush = nullptr;
    lastResult = GdipCreateLineBrushFromRectI(&rect, color1.GetValue(), color2.GetValue(), mode, WrapModeTile,
                                              &brush);
    SetNativeGradient(brush);
}

// The angle is in degrees, clockwise from the x axis. A nonzero isAngleScalable lets the shape of
// the rectangle influence the angle.
LinearGradientBrush::LinearGradientBrush(const RectF& rect, const Color& color1, const Color& color2, REAL angle,
                                         BOOL isAngleScalable)
{
    GpLineGradient* brush = nullptr;
    lastResult = GdipCreateLineBrushFromRectWithAngle(&rect, color1.GetValue(), color2.GetValue(), angle,
                                                      isAngleScalable, WrapModeTile, &brush);
    SetNativeGradient(brush);
}

LinearGradientBrush::LinearGradientBrush(const Rect& rect, const Color& color1, const Color& color2, REAL angle,
                                         BOOL isAngleScalable)
{
    GpLineGradient* brush = nullptr;
    lastResult = GdipCreateLineBrushFromRectWithAngleI(&rect, color1.GetValue(), color2.GetValue(), angle,
                                                       isAngleScalable, WrapModeTile, &brush);
    SetNativeGradient(brush);
}

Status LinearGradientBrush::SetLinearColors(const Color& color1, const Color& color2)
{
    return SetStatus(GdipSetLineColors(Native(), color1.GetValue(), color2.GetValue()));
}

// colors must have room for two entries: the start colour goes to index 0 and the end colour to
// index 1. The array's length can't be checked here.
Status LinearGradientBrush::GetLinearColors(Color* colors) const
{
    if (!colors)
        return SetStatus(InvalidParameter);
    ARGB argb[2] = {0, 0};
    Status s = SetStatus(GdipGetLineColors(Native(), argb));
    // Copied after success, so a failed call leaves the caller's colours as they were.
    if (s == Ok) {
        colors[0].SetValue(argb[0]);
        colors[1].SetValue(argb[1]);
    }
    return s;
}

Status LinearGradientBrush::GetRectangle(RectF* rect) const
{
    return SetStatus(GdipGetLineRect(Native(), rect));
}

Status LinearGradientBrush::GetRectangle(Rect* rect) const
{
    return SetStatus(GdipGetLineRectI(Native(), rect));
}

Status LinearGradientBrush::SetGammaCorrection(BOOL useGammaCorrection)
{
    return SetStatus(GdipSetLineGammaCorrection(Native(), useGammaCorrection));
}

BOOL LinearGradientBrush::GetGammaCorrection() const
{
    // Returned as 0 if the call fails without writing, which looks the same as correction being
    // off.
    BOOL result = 0;
    SetStatus(GdipGetLineGammaCorrection(Native(), &result));
    return result;
}

// ---------------------------------------------------------------- blends

INT LinearGradientBrush::GetBlendCount() const
{
    INT count = 0;
    SetStatus(GdipGetLineBlendCount(Native(), &count));
    return count;
}

// The two arrays run in parallel and need count entries each. A factor is the share of the end
// colour at its position: factors 0, 1, 0 at positions 0, 0.5, 1 go from color1 to color2 at the
// middle and back.
Status LinearGradientBrush::SetBlend(const REAL* blendFactors, const REAL* blendPositions, INT count)
{
    return SetStatus(GdipSetLineBlend(Native(), blendFactors, blendPositions, count));
}

// Both buffers need room for count entries; GetBlendCount gives the number to allocate.
Status LinearGradientBrush::GetBlend(REAL* blendFactors, REAL* blendPositions, INT count) const
{
    return SetStatus(GdipGetLineBlend(Native(), blendFactors, blendPositions, count));
}

INT LinearGradientBrush::GetInterpolationColorCount() const
{
    INT count = 0;
    SetStatus(GdipGetLinePresetBlendCount(Native(), &count));
    return count;
}

// Sets a gradient of several colours, each with its own position, in place of the plain two-colour
// blend.
Status LinearGradientBrush::SetInterpolationColors(const Color* presetColors, const REAL* blendPositions, INT count)
{
    // Must come before the vector is built: a negative count would turn into a huge unsigned size
    // and make the allocation throw.
    if (!presetColors || count <= 0)
        return SetStatus(InvalidParameter);
    std::vector<ARGB> argb(count);
    for (INT i = 0; i < count; ++i)
        argb[i] = presetColors[i].GetValue();
    return SetStatus(GdipSetLinePresetBlend(Native(), argb.data(), blendPositions, count));
}

// Size both buffers from GetInterpolationColorCount. On failure presetColors is left alone, but
// blendPositions is handed straight to the native call, so that promise does not cover it.
Status LinearGradientBrush::GetInterpolationColors(Color* presetColors, REAL* blendPositions, INT count) const
{
    if (!presetColors || count <= 0)
        return SetStatus(InvalidParameter);
    std::vector<ARGB> argb(count);
    Status s = SetStatus(GdipGetLinePresetBlend(Native(), argb.data(), blendPositions, count));
    if (s == Ok)
        for (INT i = 0; i < count; ++i)
            presetColors[i].SetValue(argb[i]);
    return s;
}

// focus is the position, from 0 to 1, where the end colour peaks, and scale is how much of it is
// reached there. The colour falls off to both sides along a bell curve.
Status LinearGradientBrush::SetBlendBellShape(REAL focus, REAL scale)
{
    return SetStatus(GdipSetLineSigmaBlend(Native(), focus, scale));
}

// Like the bell shape but with straight ramps: focus 0.5 and scale 1 rise evenly to color2 at the
// middle and fall evenly back to color1.
Status LinearGradientBrush::SetBlendTriangularShape(REAL focus, REAL scale)
{
    return SetStatus(GdipSetLineLinearBlend(Native(), focus, scale));
}

// ---------------------------------------------------------------- transform and wrapping

Status LinearGradientBrush::SetTransform(const Matrix* matrix)
{
    // A null matrix is passed on as a null handle, which avoids dereferencing it here and leaves
    // the verdict to the native call.
    return SetStatus(GdipSetLineTransform(Native(), matrix ? matrix->nativeMatrix : nullptr));
}

Status LinearGradientBrush::GetTransform(Matrix* matrix) const
{
    return SetStatus(GdipGetLineTransform(Native(), matrix ? matrix->nativeMatrix : nullptr));
}

Status LinearGradientBrush::ResetTransform()
{
    return SetStatus(GdipResetLineTransform(Native()));
}

Status LinearGradientBrush::MultiplyTransform(const Matrix* matrix, MatrixOrder order)
{
    return SetStatus(GdipMultiplyLineTransform(Native(), matrix ? matrix->nativeMatrix : nullptr, order));
}

// order matters once a transform is set. With a scale of 2 in place, moving by 10 shifts the
// gradient by 20 when prepended, since the scale then acts on the move, and by 10 when appended.
Status LinearGradientBrush::TranslateTransform(REAL dx, REAL dy, MatrixOrder order)
{
    return SetStatus(GdipTranslateLineTransform(Native(), dx, dy, order));
}

Status LinearGradientBrush::ScaleTransform(REAL sx, REAL sy, MatrixOrder order)
{
    return SetStatus(GdipScaleLineTransform(Native(), sx, sy, order));
}

Status LinearGradientBrush::RotateTransform(REAL angle, MatrixOrder order)
{
    return SetStatus(GdipRotateLineTransform(Native(), angle, order));
}

Status LinearGradientBrush::SetWrapMode(WrapMode wrapMode)
{
    return SetStatus(GdipSetLineWrapMode(Native(), wrapMode));
}

WrapMode LinearGradientBrush::GetWrapMode() const
{
    // The same mode the constructors set, used as the result if the call fails without writing.
    WrapMode mode = WrapModeTile;
    SetStatus(GdipGetLineWrapMode(Native(), &mode));
    return mode;
}

} // namespace Gdiplus
