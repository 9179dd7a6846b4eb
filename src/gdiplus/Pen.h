#pragma once
// A pen: width, colour or brush, dashes, caps, joins and its own transform.

#include "gdiplus/GdiplusBase.h"

namespace Gdiplus {

class Brush;
class CustomLineCap;
class Matrix;

class Pen : public GdiplusBase {
public:
    friend class GraphicsPath;
    friend class Graphics;
    friend class Region;

    Pen(const Color& color, REAL width = 1.0f);
    Pen(const Brush* brush, REAL width = 1.0f);
    ~Pen();
    Pen(const Pen&) = delete;
    Pen& operator=(const Pen&) = delete;

    Pen* Clone() const;

    Status SetWidth(REAL width);
    REAL GetWidth() const;

    Status SetLineCap(LineCap startCap, LineCap endCap, DashCap dashCap);
    Status SetStartCap(LineCap startCap);
    Status SetEndCap(LineCap endCap);
    Status SetDashCap(DashCap dashCap);
    LineCap GetStartCap() const;
    LineCap GetEndCap() const;
    DashCap GetDashCap() const;

    Status SetLineJoin(LineJoin lineJoin);
    LineJoin GetLineJoin() const;
    Status SetMiterLimit(REAL miterLimit);
    REAL GetMiterLimit() const;

    // libgdiplus 6.1 draws adjustable arrows and caps made of a stroke path, but not caps made
    // of a fill path (those are kept and handed back, never drawn).
    Status SetCustomStartCap(const CustomLineCap* customCap);
    Status GetCustomStartCap(CustomLineCap* customCap) const;
    Status SetCustomEndCap(const CustomLineCap* customCap);
    Status GetCustomEndCap(CustomLineCap* customCap) const;

    // libgdiplus 6.1 keeps the alignment but always draws centred (Inset is ignored).
    Status SetAlignment(PenAlignment penAlignment);
    PenAlignment GetAlignment() const;

    Status SetTransform(const Matrix* matrix);
    Status GetTransform(Matrix* matrix) const;
    Status ResetTransform();
    Status MultiplyTransform(const Matrix* matrix, MatrixOrder order = MatrixOrderPrepend);
    Status TranslateTransform(REAL dx, REAL dy, MatrixOrder order = MatrixOrderPrepend);
    Status ScaleTransform(REAL sx, REAL sy, MatrixOrder order = MatrixOrderPrepend);
    Status RotateTransform(REAL angle, MatrixOrder order = MatrixOrderPrepend);

    PenType GetPenType() const;
    Status SetColor(const Color& color);
    Status GetColor(Color* color) const;
    Status SetBrush(const Brush* brush);
    // A new brush of the pen's fill (of its own kind: SolidBrush, TextureBrush, ...); the caller deletes it.
    Brush* GetBrush() const;

    DashStyle GetDashStyle() const;
    Status SetDashStyle(DashStyle dashStyle);
    // In pen widths, as GDI+ counts it (the layer converts: libgdiplus counts world units).
    REAL GetDashOffset() const;
    Status SetDashOffset(REAL dashOffset);
    Status SetDashPattern(const REAL* dashArray, INT count);
    INT GetDashPatternCount() const;
    Status GetDashPattern(REAL* dashArray, INT count) const;

    // libgdiplus 6.1 keeps a compound array but draws the line solid (an inset pen refuses one).
    Status SetCompoundArray(const REAL* compoundArray, INT count);
    INT GetCompoundArrayCount() const;
    Status GetCompoundArray(REAL* compoundArray, INT count) const;

    Status GetLastStatus() const;

protected:
    Pen(GpPen* native, Status status) : nativePen(native), lastResult(status) {}
    void SetNativePen(GpPen* native) { nativePen = native; }
    Status SetStatus(Status status) const
    {
        if (status != Ok)
            lastResult = status;
        return status;
    }

    GpPen* nativePen = nullptr;
    mutable Status lastResult = Ok;
};

} // namespace Gdiplus
