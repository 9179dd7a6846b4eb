/*
 * Declares the wrapper for a native path gradient. Boundary, colours, blend and transform are kept
 * by the native brush, so the class adds typed access and no data of its own. Public constructors
 * create a native brush, while Brush::Wrap starts from an empty object and attaches an existing
 * one.
 */
#pragma once
// A brush whose colour changes from a centre point out to a boundary path.

#include "gdiplus/brushes/Brush.h"

namespace Gdiplus {

// These two appear here as pointers, so declarations suffice and the header stays light.
class GraphicsPath;
class Matrix;

class PathGradientBrush : public Brush {
public:
    // Gives Brush::Wrap access to the protected default constructor.
    friend class Brush;

    // Clamp is the default, so the brush does not repeat outside its boundary; the linear gradient
    // starts with tile instead.
    PathGradientBrush(const PointF* points, INT count, WrapMode wrapMode = WrapModeClamp);
    PathGradientBrush(const Point* points, INT count, WrapMode wrapMode = WrapModeClamp);
    PathGradientBrush(const GraphicsPath* path);

    Status GetCenterColor(Color* color) const;
    Status SetCenterColor(const Color& color);
    INT GetPointCount() const;
    INT GetSurroundColorCount() const;
    // count is read and written: set it to the array's capacity before each call, since a
    // successful call overwrites it.
    Status GetSurroundColors(Color* colors, INT* count) const;
    Status SetSurroundColors(const Color* colors, INT* count);
    Status GetCenterPoint(PointF* point) const;
    Status GetCenterPoint(Point* point) const;
    Status SetCenterPoint(const PointF& point);
    Status SetCenterPoint(const Point& point);
    Status GetRectangle(RectF* rect) const;
    Status GetRectangle(Rect* rect) const;
    Status SetGammaCorrection(BOOL useGammaCorrection);
    BOOL GetGammaCorrection() const;

    INT GetBlendCount() const;
    Status GetBlend(REAL* blendFactors, REAL* blendPositions, INT count) const;
    Status SetBlend(const REAL* blendFactors, const REAL* blendPositions, INT count);
    INT GetInterpolationColorCount() const;
    Status SetInterpolationColors(const Color* presetColors, const REAL* blendPositions, INT count);
    Status GetInterpolationColors(Color* presetColors, REAL* blendPositions, INT count) const;
    Status SetBlendBellShape(REAL focus, REAL scale = 1.0f);
    Status SetBlendTriangularShape(REAL focus, REAL scale = 1.0f);

    Status GetTransform(Matrix* matrix) const;
    Status SetTransform(const Matrix* matrix);
    Status ResetTransform();
    Status MultiplyTransform(const Matrix* matrix, MatrixOrder order = MatrixOrderPrepend);
    Status TranslateTransform(REAL dx, REAL dy, MatrixOrder order = MatrixOrderPrepend);
    Status ScaleTransform(REAL sx, REAL sy, MatrixOrder order = MatrixOrderPrepend);
    Status RotateTransform(REAL angle, MatrixOrder order = MatrixOrderPrepend);
    Status GetFocusScales(REAL* xScale, REAL* yScale) const;
    // Each scale is a fraction of the boundary's size, separately for width and height.
    Status SetFocusScales(REAL xScale, REAL yScale);
    WrapMode GetWrapMode() const;
    Status SetWrapMode(WrapMode wrapMode);

protected:
    // Calls on such an object pass a null handle until Brush::Wrap has set it.
    PathGradientBrush() = default;
    // Valid because this class stores path gradients alone in the base handle.
    GpPathGradient* Native() const { return reinterpret_cast<GpPathGradient*>(nativeBrush); }
    // Does not free a previous handle, so it belongs in construction.
    void SetNativeGradient(GpPathGradient* brush) { SetNativeBrush(reinterpret_cast<GpBrush*>(brush)); }
};

} // namespace Gdiplus
