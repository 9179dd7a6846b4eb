/*
 * Forwards the path gradient operations to the native brush held by the base class. The
 * constructors build it from a list of points or from an existing path; after that the methods
 * reach it through Native() and record the outcome with SetStatus. Colours are converted between
 * Color objects and ARGB values on the way, with temporary buffers for the arrays. Methods that
 * return a count, flag or mode start from a preset value, so a failure shows up in GetLastStatus
 * and not in what they return.
 */
#include "gdiplus/brushes/PathGradientBrush.h"
#include <vector>
#include "gdiplus/GraphicsPath.h"
#include "gdiplus/Matrix.h"

namespace Gdiplus {

// The count points form the boundary of the gradient. This version takes floating-point
// coordinates, the next one integers.
PathGradientBrush::PathGradientBrush(const PointF* points, INT count, WrapMode wrapMode)
{
    GpPathGradient* brush = nullptr;
    lastResult = GdipCreatePathGradient(points, count, wrapMode, &brush);
    SetNativeGradient(brush);
}

PathGradientBrush::PathGradientBrush(const Point* points, INT count, WrapMode wrapMode)
{
    GpPathGradient* brush = nullptr;
    lastResult = GdipCreatePathGradientI(points, count, wrapMode, &brush);
    SetNativeGradient(brush);
}

PathGradientBrush::PathGradientBrush(const GraphicsPath* path)
{
    GpPathGradient* brush = nullptr;
    // A null path becomes a null handle, so the failure, if the native call reports one, ends up
    // in lastResult.
    lastResult = GdipCreatePathGradientFromPath(path ? path->nativePath : nullptr, &brush);
    SetNativeGradient(brush);
}

Status PathGradientBrush::GetCenterColor(Color* color) const
{
    // Going through SetStatus also stores the error, so GetLastStatus agrees with the returned
    // value.
    if (!color)
        return SetStatus(InvalidParameter);
    ARGB argb = 0;
    Status s = SetStatus(GdipGetPathGradientCenterColor(Native(), &argb));
    if (s == Ok)
        color->SetValue(argb);
    return s;
}

Status PathGradientBrush::SetCenterColor(const Color& color)
{
    return SetStatus(GdipSetPathGradientCenterColor(Native(), color.GetValue()));
}

INT PathGradientBrush::GetPointCount() const
{
    // Stays 0 if the call fails without writing.
    INT count = 0;
    SetStatus(GdipGetPathGradientPointCount(Native(), &count));
    return count;
}

INT PathGradientBrush::GetSurroundColorCount() const
{
    INT count = 0;
    SetStatus(GdipGetPathGradientSurroundColorCount(Native(), &count));
    return count;
}

// count holds the size of colors on entry and the number of colours read on return.
Status PathGradientBrush::GetSurroundColors(Color* colors, INT* count) const
{
    if (!colors || !count || *count <= 0)
        return SetStatus(InvalidParameter);
    INT have = GetSurroundColorCount();
    // Checked before anything is written. With 3 colours in the brush, room for 2 gives
    // InsufficientBuffer and leaves count at 2, while room for 4 passes.
    if (*count < have)
        return SetStatus(InsufficientBuffer);
    // At least one element, because data() of an empty vector may be null.
    std::vector<ARGB> argb(have > 0 ? have : 1);
    // A separate variable, so the caller's count changes only if the call succeeds.
    INT n = have;
    Status s = SetStatus(GdipGetPathGradientSurroundColorsWithCount(Native(), argb.data(), &n));
    if (s == Ok) {
        // The loop and the new count use n as the native call left it: if it comes back as 3,
        // three entries are filled and a larger array keeps its remaining ones.
        for (INT i = 0; i < n; ++i)
            colors[i].SetValue(argb[i]);
        *count = n;
    }
    return s;
}

// count holds the number of colours given and, on return, the number the brush took.
Status PathGradientBrush::SetSurroundColors(const Color* colors, INT* count)
{
    // count is tested for null before it is read, and the sign test protects the vector size below
    // from a negative number.
    if (!colors || !count || *count <= 0)
        return SetStatus(InvalidParameter);
    std::vector<ARGB> argb(*count);
    for (INT i = 0; i < *count; ++i)
        argb[i] = colors[i].GetValue();
    // The caller's own pointer is passed so that the native call can write the number back. The
    // buffer was sized and filled from the entry value, so a change at this point can't disturb
    // the loop.
    return SetStatus(GdipSetPathGradientSurroundColorsWithCount(Native(), argb.data(), count));
}

Status PathGradientBrush::GetCenterPoint(PointF* point) const
{
    return SetStatus(GdipGetPathGradientCenterPoint(Native(), point));
}

Status PathGradientBrush::GetCenterPoint(Point* point) const
{
    return SetStatus(GdipGetPathGradientCenterPointI(Native(), point));
}

// Moves the point where the centre colour sits; the boundary stays where it is.
Status PathGradientBrush::SetCenterPoint(const PointF& point)
{
    return SetStatus(GdipSetPathGradientCenterPoint(Native(), &point));
}

Status PathGradientBrush::SetCenterPoint(const Point& point)
{
    return SetStatus(GdipSetPathGradientCenterPointI(Native(), &point));
}

Status PathGradientBrush::GetRectangle(RectF* rect) const
{
    return SetStatus(GdipGetPathGradientRect(Native(), rect));
}

Status PathGradientBrush::GetRectangle(Rect* rect) const
{
    return SetStatus(GdipGetPathGradientRectI(Native(), rect));
}

Status PathGradientBrush::SetGammaCorrection(BOOL useGammaCorrection)
{
    return SetStatus(GdipSetPathGradientGammaCorrection(Native(), useGammaCorrection));
}

BOOL PathGradientBrush::GetGammaCorrection() const
{
    BOOL result = 0;
    SetStatus(GdipGetPathGradientGammaCorrection(Native(), &result));
    return result;
}

// ---------------------------------------------------------------- blends

INT PathGradientBrush::GetBlendCount() const
{
    INT count = 0;
    SetStatus(GdipGetPathGradientBlendCount(Native(), &count));
    return count;
}

// Allocate both buffers from GetBlendCount; they are passed on without a check here.
Status PathGradientBrush::GetBlend(REAL* blendFactors, REAL* blendPositions, INT count) const
{
    return SetStatus(GdipGetPathGradientBlend(Native(), blendFactors, blendPositions, count));
}

// Positions run from 0 at the boundary to 1 at the centre, and a factor is the share of the centre
// colour. Factors 0, 1, 1 at positions 0, 0.25, 1 reach the full centre colour a quarter of the
// way in and hold it from there.
Status PathGradientBrush::SetBlend(const REAL* blendFactors, const REAL* blendPositions, INT count)
{
    return SetStatus(GdipSetPathGradientBlend(Native(), blendFactors, blendPositions, count));
}

INT PathGradientBrush::GetInterpolationColorCount() const
{
    INT count = 0;
    SetStatus(GdipGetPathGradientPresetBlendCount(Native(), &count));
    return count;
}

// The colours run from the boundary, at position 0, to the centre, at position 1. They take the
// place of the centre and surround colours while painting.
Status PathGradientBrush::SetInterpolationColors(const Color* presetColors, const REAL* blendPositions, INT count)
{
    if (!presetColors || count <= 0)
        return SetStatus(InvalidParameter);
    std::vector<ARGB> argb(count);
    for (INT i = 0; i < count; ++i)
        argb[i] = presetColors[i].GetValue();
    return SetStatus(GdipSetPathGradientPresetBlend(Native(), argb.data(), blendPositions, count));
}

// presetColors is filled after success, so it survives a failure unchanged. blendPositions goes
// directly to the native call.
Status PathGradientBrush::GetInterpolationColors(Color* presetColors, REAL* blendPositions, INT count) const
{
    if (!presetColors || count <= 0)
        return SetStatus(InvalidParameter);
    std::vector<ARGB> argb(count);
    Status s = SetStatus(GdipGetPathGradientPresetBlend(Native(), argb.data(), blendPositions, count));
    if (s == Ok)
        for (INT i = 0; i < count; ++i)
            presetColors[i].SetValue(argb[i]);
    return s;
}

// focus is where between boundary and centre the centre colour peaks; scale limits how strong it
// gets there.
Status PathGradientBrush::SetBlendBellShape(REAL focus, REAL scale)
{
    return SetStatus(GdipSetPathGradientSigmaBlend(Native(), focus, scale));
}

// With focus 1 and scale 0.5 the colour ramps evenly from the boundary to an equal mix of surround
// and centre colours at the centre.
Status PathGradientBrush::SetBlendTriangularShape(REAL focus, REAL scale)
{
    return SetStatus(GdipSetPathGradientLinearBlend(Native(), focus, scale));
}

// ---------------------------------------------------------------- transform, focus and wrapping

Status PathGradientBrush::GetTransform(Matrix* matrix) const
{
    return SetStatus(GdipGetPathGradientTransform(Native(), matrix ? matrix->nativeMatrix : nullptr));
}

Status PathGradientBrush::SetTransform(const Matrix* matrix)
{
    return SetStatus(GdipSetPathGradientTransform(Native(), matrix ? matrix->nativeMatrix : nullptr));
}

Status PathGradientBrush::ResetTransform()
{
    return SetStatus(GdipResetPathGradientTransform(Native()));
}

// order decides whether matrix acts before the present transform (prepend) or after it (append),
// which gives different results for most pairs of transforms.
Status PathGradientBrush::MultiplyTransform(const Matrix* matrix, MatrixOrder order)
{
    return SetStatus(GdipMultiplyPathGradientTransform(Native(), matrix ? matrix->nativeMatrix : nullptr, order));
}

Status PathGradientBrush::TranslateTransform(REAL dx, REAL dy, MatrixOrder order)
{
    return SetStatus(GdipTranslatePathGradientTransform(Native(), dx, dy, order));
}

Status PathGradientBrush::ScaleTransform(REAL sx, REAL sy, MatrixOrder order)
{
    return SetStatus(GdipScalePathGradientTransform(Native(), sx, sy, order));
}

// The angle is in degrees.
Status PathGradientBrush::RotateTransform(REAL angle, MatrixOrder order)
{
    return SetStatus(GdipRotatePathGradientTransform(Native(), angle, order));
}

Status PathGradientBrush::GetFocusScales(REAL* xScale, REAL* yScale) const
{
    return SetStatus(GdipGetPathGradientFocusScales(Native(), xScale, yScale));
}

// Widens the centre from a point to an area shaped like the boundary: 0.5 and 0.5 fill a half-size
// copy of it with the centre colour, and the gradient runs in the remaining band.
Status PathGradientBrush::SetFocusScales(REAL xScale, REAL yScale)
{
    return SetStatus(GdipSetPathGradientFocusScales(Native(), xScale, yScale));
}

WrapMode PathGradientBrush::GetWrapMode() const
{
    // Matches the default wrap mode of the point constructors.
    WrapMode mode = WrapModeClamp;
    SetStatus(GdipGetPathGradientWrapMode(Native(), &mode));
    return mode;
}

Status PathGradientBrush::SetWrapMode(WrapMode wrapMode)
{
    return SetStatus(GdipSetPathGradientWrapMode(Native(), wrapMode));
}

} // namespace Gdiplus
