/*
 * Wraps a native affine matrix: constructors create it or adopt one, the destructor deletes it,
 * and the methods between hand their work to the library. Results come back through return values
 * or the caller's arrays, while failures are noted in lastResult, also by const methods. A later
 * success does not erase a noted failure; GetLastStatus does.
 */
#include "gdiplus/Matrix.h"

namespace Gdiplus {

Matrix::Matrix()
{
    lastResult = GdipCreateMatrix(&nativeMatrix);
}

Matrix::Matrix(REAL m11, REAL m12, REAL m21, REAL m22, REAL dx, REAL dy)
{
    lastResult = GdipCreateMatrix2(m11, m12, m21, m22, dx, dy, &nativeMatrix);
}

// Builds the transform that carries the rectangle onto a parallelogram, so dstplg must hold three
// points: the images of the upper-left, upper-right and lower-left corners. A 10 x 10 rectangle at
// the origin sent to (0,0), (20,0), (0,10) gives a horizontal scale of 2.
Matrix::Matrix(const RectF& rect, const PointF* dstplg)
{
    lastResult = GdipCreateMatrix3(&rect, dstplg, &nativeMatrix);
}

Matrix::Matrix(const Rect& rect, const Point* dstplg)
{
    lastResult = GdipCreateMatrix3I(&rect, dstplg, &nativeMatrix);
}

// Takes ownership: the destructor will delete the matrix passed in. lastResult keeps its initial
// Ok.
Matrix::Matrix(GpMatrix* native) : nativeMatrix(native)
{
}

Matrix::~Matrix()
{
    if (nativeMatrix)
        GdipDeleteMatrix(nativeMatrix);
}

Matrix* Matrix::Clone() const
{
    GpMatrix* clone = nullptr;
    if (SetStatus(GdipCloneMatrix(nativeMatrix, &clone)) != Ok)
        return nullptr;
    return new Matrix(clone);
}

// Writes six values in the order m11, m12, m21, m22, dx, dy, so m needs room for six.
Status Matrix::GetElements(REAL* m) const
{
    return SetStatus(GdipGetMatrixElements(nativeMatrix, m));
}

Status Matrix::SetElements(REAL m11, REAL m12, REAL m21, REAL m22, REAL dx, REAL dy)
{
    return SetStatus(GdipSetMatrixElements(nativeMatrix, m11, m12, m21, m22, dx, dy));
}

REAL Matrix::OffsetX() const
{
    REAL m[6];
    // Index 4 is dx. The array is uninitialised, so it is read only after a successful call; a
    // failure gives 0, which GetLastStatus can tell from a real zero offset.
    return GetElements(m) == Ok ? m[4] : 0.0f;
}

REAL Matrix::OffsetY() const
{
    REAL m[6];
    return GetElements(m) == Ok ? m[5] : 0.0f;
}

Status Matrix::Reset()
{
    // These six elements are the identity: unit scale, no shear, no offset.
    return SetStatus(GdipSetMatrixElements(nativeMatrix, 1, 0, 0, 1, 0, 0));
}

Status Matrix::Multiply(const Matrix* matrix, MatrixOrder order)
{
    return SetStatus(GdipMultiplyMatrix(nativeMatrix, matrix ? matrix->nativeMatrix : nullptr, order));
}

Status Matrix::Translate(REAL offsetX, REAL offsetY, MatrixOrder order)
{
    return SetStatus(GdipTranslateMatrix(nativeMatrix, offsetX, offsetY, order));
}

Status Matrix::Scale(REAL scaleX, REAL scaleY, MatrixOrder order)
{
    return SetStatus(GdipScaleMatrix(nativeMatrix, scaleX, scaleY, order));
}

Status Matrix::Rotate(REAL angle, MatrixOrder order)
{
    return SetStatus(GdipRotateMatrix(nativeMatrix, angle, order));
}

// Rotation about a point: move the point to the origin, rotate, move it back, composed on the
// side the order names.
Status Matrix::RotateAt(REAL angle, const PointF& center, MatrixOrder order)
{
    Status s;
    // A prepended step acts on points before those already there, so the three steps are issued in
    // reverse: the last one, moving the center to the origin, is applied first. Turning (11,0) by
    // 90 degrees about (10,0) goes through (1,0) and (0,1) to (10,1).
    if (order == MatrixOrderPrepend) {
        s = GdipTranslateMatrix(nativeMatrix, center.X, center.Y, order);
        if (s == Ok)
            s = GdipRotateMatrix(nativeMatrix, angle, order);
        if (s == Ok)
            s = GdipTranslateMatrix(nativeMatrix, -center.X, -center.Y, order);
    } else {
        // Appended steps act in the order issued, so the same sequence is written forwards.
        s = GdipTranslateMatrix(nativeMatrix, -center.X, -center.Y, order);
        if (s == Ok)
            s = GdipRotateMatrix(nativeMatrix, angle, order);
        if (s == Ok)
            s = GdipTranslateMatrix(nativeMatrix, center.X, center.Y, order);
    }
    // Each step runs only after the one before succeeded, so s holds the first failure, recorded
    // once here.
    return SetStatus(s);
}

Status Matrix::Shear(REAL shearX, REAL shearY, MatrixOrder order)
{
    return SetStatus(GdipShearMatrix(nativeMatrix, shearX, shearY, order));
}

Status Matrix::Invert()
{
    return SetStatus(GdipInvertMatrix(nativeMatrix));
}

Status Matrix::TransformPoints(PointF* pts, INT count) const
{
    return SetStatus(GdipTransformMatrixPoints(nativeMatrix, pts, count));
}

Status Matrix::TransformPoints(Point* pts, INT count) const
{
    return SetStatus(GdipTransformMatrixPointsI(nativeMatrix, pts, count));
}

// Vectors ignore the offset: under a pure translation by (5,0) the point (1,1) becomes (6,1), but
// the vector (1,1) stays.
Status Matrix::TransformVectors(PointF* pts, INT count) const
{
    return SetStatus(GdipVectorTransformMatrixPoints(nativeMatrix, pts, count));
}

Status Matrix::TransformVectors(Point* pts, INT count) const
{
    return SetStatus(GdipVectorTransformMatrixPointsI(nativeMatrix, pts, count));
}

BOOL Matrix::IsInvertible() const
{
    // Starts at 0, so a call that writes no answer reads as false.
    BOOL result = 0;
    SetStatus(GdipIsMatrixInvertible(nativeMatrix, &result));
    return result;
}

BOOL Matrix::IsIdentity() const
{
    BOOL result = 0;
    SetStatus(GdipIsMatrixIdentity(nativeMatrix, &result));
    return result;
}

BOOL Matrix::Equals(const Matrix* matrix) const
{
    BOOL result = 0;
    SetStatus(GdipIsMatrixEqual(nativeMatrix, matrix ? matrix->nativeMatrix : nullptr, &result));
    return result;
}

Status Matrix::GetLastStatus() const
{
    Status s = lastResult;
    lastResult = Ok;
    return s;
}

} // namespace Gdiplus
