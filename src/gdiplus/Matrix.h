/*
 * Declares a wrapper that owns one native matrix and offers building, composing and applying
 * transforms on it. Composing calls change the matrix in place and take an order that decides
 * which side the new transform goes on. Calls return a status or a plain value, and failures also
 * stay readable through GetLastStatus.
 */
#pragma once
// Affine 3x2 matrix over the library's matrix object.

#include "gdiplus/GdiplusBase.h"

namespace Gdiplus {

class Matrix : public GdiplusBase {
public:
    // The friends can reach nativeMatrix, to pass it straight to library calls.
    friend class Graphics;
    friend class GraphicsPath;
    friend class Pen;
    friend class TextureBrush;
    friend class LinearGradientBrush;
    friend class PathGradientBrush;
    friend class Region;

    Matrix();
    Matrix(REAL m11, REAL m12, REAL m21, REAL m22, REAL dx, REAL dy);
    Matrix(const RectF& rect, const PointF* dstplg);
    Matrix(const Rect& rect, const Point* dstplg);
    ~Matrix();
    // Not copyable, since two wrappers over one native matrix would both delete it; Clone makes a
    // separate one.
    Matrix(const Matrix&) = delete;
    Matrix& operator=(const Matrix&) = delete;

    Matrix* Clone() const;
    Status GetElements(REAL* m) const;
    Status SetElements(REAL m11, REAL m12, REAL m21, REAL m22, REAL dx, REAL dy);
    REAL OffsetX() const;
    REAL OffsetY() const;
    Status Reset();
    // Prepend, the default, makes the new transform act first. Translate(10, 0) then Scale(2, 2)
    // takes (1,1) to (12,2); with append for both it would be (22,2).
    Status Multiply(const Matrix* matrix, MatrixOrder order = MatrixOrderPrepend);
    Status Translate(REAL offsetX, REAL offsetY, MatrixOrder order = MatrixOrderPrepend);
    Status Scale(REAL scaleX, REAL scaleY, MatrixOrder order = MatrixOrderPrepend);
    Status Rotate(REAL angle, MatrixOrder order = MatrixOrderPrepend);
    Status RotateAt(REAL angle, const PointF& center, MatrixOrder order = MatrixOrderPrepend);
    Status Shear(REAL shearX, REAL shearY, MatrixOrder order = MatrixOrderPrepend);
    Status Invert();
    // Overwrites the points in place.
    Status TransformPoints(PointF* pts, INT count = 1) const;
    Status TransformPoints(Point* pts, INT count = 1) const;
    Status TransformVectors(PointF* pts, INT count = 1) const;
    Status TransformVectors(Point* pts, INT count = 1) const;
    BOOL IsInvertible() const;
    BOOL IsIdentity() const;
    BOOL Equals(const Matrix* matrix) const;
    Status GetLastStatus() const;

protected:
    explicit Matrix(GpMatrix* native);
    void SetNativeMatrix(GpMatrix* native) { nativeMatrix = native; }
    Status SetStatus(Status status) const
    {
        if (status != Ok)
            lastResult = status;
        return status;
    }

    GpMatrix* nativeMatrix = nullptr;
    // Mutable so that const queries can record a failure too.
    mutable Status lastResult = Ok;
};

} // namespace Gdiplus
