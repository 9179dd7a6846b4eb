/*
 * Declares the wrapper for a native line gradient. The colours, blend and transform live in the
 * native brush, so an object is just the handle and status inherited from Brush. It gets its
 * handle either from a public constructor or from Brush::Wrap.
 */
#pragma once
// A brush whose colour changes along a line.

#include "gdiplus/brushes/Brush.h"

namespace Gdiplus {

// Used here through pointers, so a declaration is enough; the implementation includes the full
// class to reach its handle.
class Matrix;

class LinearGradientBrush : public Brush {
public:
    // Brush::Wrap needs this to call the protected default constructor.
    friend class Brush;

    LinearGradientBrush(const PointF& point1, const PointF& point2, const Color& color1, const Color& color2);
    LinearGradientBrush(const Point& point1, const Point& point2, const Color& color1, const Color& color2);
    // The fourth argument selects the overload: a LinearGradientMode value comes here, while a
    // plain number goes to the angle versions, because an int does not convert implicitly to an
    // enum.
    LinearGradientBrush(const RectF& rect, const Color& color1, const Color& color2, LinearGradientMode mode);
    LinearGradientBrush(const Rect& rect, const Color& color1, const Color& color2, LinearGradientMode mode);
    LinearGradientBrush(const RectF& rect, const Color& color1, const Color& color2, REAL angle,
                        BOOL isAngleScalable = 0);
    LinearGradientBrush(const Rect& rect, const Color& color1, const Color& color2, REAL angle,
                        BOOL isAngleScalable = 0);

    Status SetLinearColors(const Color& color1, const Color& color2);
    Status GetLinearColors(Color* colors) const;
    Status GetRectangle(RectF* rect) const;
    Status GetRectangle(Rect* rect) const;
    Status SetGammaCorrection(BOOL useGammaCorrection);
    BOOL GetGammaCorrection() const;

    INT GetBlendCount() const;
    Status SetBlend(const REAL* blendFactors, const REAL* blendPositions, INT count);
    Status GetBlend(REAL* blendFactors, REAL* blendPositions, INT count) const;
    INT GetInterpolationColorCount() const;
    Status SetInterpolationColors(const Color* presetColors, const REAL* blendPositions, INT count);
    Status GetInterpolationColors(Color* presetColors, REAL* blendPositions, INT count) const;
    Status SetBlendBellShape(REAL focus, REAL scale = 1.0f);
    Status SetBlendTriangularShape(REAL focus, REAL scale = 1.0f);

    Status SetTransform(const Matrix* matrix);
    Status GetTransform(Matrix* matrix) const;
    Status ResetTransform();
    // By default the new transform acts before those already set.
    Status MultiplyTransform(const Matrix* matrix, MatrixOrder order = MatrixOrderPrepend);
    Status TranslateTransform(REAL dx, REAL dy, MatrixOrder order = MatrixOrderPrepend);
    Status ScaleTransform(REAL sx, REAL sy, MatrixOrder order = MatrixOrderPrepend);
    Status RotateTransform(REAL angle, MatrixOrder order = MatrixOrderPrepend);
    Status SetWrapMode(WrapMode wrapMode);
    WrapMode GetWrapMode() const;

protected:
    // Leaves the handle null until Brush::Wrap fills it in.
    LinearGradientBrush() = default;
    // The cast relies on nativeBrush holding a line gradient, which the constructors and the type
    // switch in Brush::Wrap ensure.
    GpLineGradient* Native() const { return reinterpret_cast<GpLineGradient*>(nativeBrush); }
    // Replaces the handle without deleting an old one, so call it on an object that has none yet.
    void SetNativeGradient(GpLineGradient* brush) { SetNativeBrush(reinterpret_cast<GpBrush*>(brush)); }
};

} // namespace Gdiplus
