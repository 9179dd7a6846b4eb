/*
 * Wraps one native libgdiplus pen: setters hand their arguments to the flat Gdip functions and
 * getters copy the answer into a local that is returned. Status results pass through SetStatus,
 * which keeps failures in lastResult until GetLastStatus takes them out. The object owns nativePen
 * from construction to destruction, and Clone gives the copy a handle of its own. The dash offset
 * is the one value converted on the way, through DashUnit, so the width and offset methods depend
 * on each other.
 */
#include "gdiplus/Pen.h"
#include "gdiplus/brushes/Brush.h"
#include "gdiplus/CustomLineCap.h"
#include "gdiplus/Matrix.h"

namespace Gdiplus {

Pen::Pen(const Color& color, REAL width)
{
    // The status is assigned directly, so a failed creation shows up in the first GetLastStatus;
    // nativePen is null until the library fills it.
    lastResult = GdipCreatePen1(color.GetValue(), width, UnitWorld, &nativePen);
}

Pen::Pen(const Brush* brush, REAL width)
{
    // A null brush goes on as a null handle, which leaves the status for it to the library.
    lastResult = GdipCreatePen2(brush ? brush->nativeBrush : nullptr, width, UnitWorld, &nativePen);
}

Pen::~Pen()
{
    if (nativePen)
        GdipDeletePen(nativePen);
}

Pen* Pen::Clone() const
{
    GpPen* clone = nullptr;
    Status s = SetStatus(GdipClonePen(nativePen, &clone));
    if (s != Ok)
        return nullptr;
    // The protected constructor takes over the handle, so the copy deletes it in its own
    // destructor and the caller deletes the copy. Its status starts at Ok: an earlier failure
    // waiting in this pen is not carried along.
    return new Pen(clone, s);
}

// libgdiplus measures the dash offset in world units; GDI+ counts it in pen widths. The native
// offset is kept at offset x width, so a change of width rescales it.
namespace {

// The factor between the two offset units. It asks the library directly instead of calling
// GetWidth, so a failed read here leaves lastResult alone.
REAL DashUnit(GpPen* pen)
{
    REAL width = 1;
    // The negated test also catches NaN. Falling back to 1 keeps GetDashOffset from dividing by
    // zero; on a pen of width 0 an offset of 3 is stored and read as 3.
    if (GdipGetPenWidth(pen, &width) != Ok || !(width > 0))
        width = 1;
    return width;
}

} // namespace

Status Pen::SetWidth(REAL width)
{
    // Must be read before the width changes, because GetDashOffset divides by the current width.
    // With width 2 and offset 3 the native value is 6; on a change to 4 it becomes 3 x 4 = 12.
    // Read afterwards, the offset would come out as 6 / 4 = 1.5.
    REAL offset = GetDashOffset();
    Status s = GdipSetPenWidth(nativePen, width);
    // An offset of 0 is the same in both units and needs no rewrite. DashUnit now sees the new
    // width.
    if (s == Ok && offset != 0)
        s = GdipSetPenDashOffset(nativePen, offset * DashUnit(nativePen));
    return SetStatus(s);
}

REAL Pen::GetWidth() const
{
    // The starting value is what callers get if the library fails without writing one; the failure
    // itself is only seen through GetLastStatus.
    REAL width = 0;
    SetStatus(GdipGetPenWidth(nativePen, &width));
    return width;
}

// ---------------------------------------------------------------- caps and joins

Status Pen::SetLineCap(LineCap startCap, LineCap endCap, DashCap dashCap)
{
    return SetStatus(GdipSetPenLineCap197819(nativePen, startCap, endCap, dashCap));
}

Status Pen::SetStartCap(LineCap startCap)
{
    return SetStatus(GdipSetPenStartCap(nativePen, startCap));
}

Status Pen::SetEndCap(LineCap endCap)
{
    return SetStatus(GdipSetPenEndCap(nativePen, endCap));
}

Status Pen::SetDashCap(DashCap dashCap)
{
    return SetStatus(GdipSetPenDashCap197819(nativePen, dashCap));
}

LineCap Pen::GetStartCap() const
{
    LineCap cap = LineCapFlat;
    SetStatus(GdipGetPenStartCap(nativePen, &cap));
    return cap;
}

LineCap Pen::GetEndCap() const
{
    LineCap cap = LineCapFlat;
    SetStatus(GdipGetPenEndCap(nativePen, &cap));
    return cap;
}

DashCap Pen::GetDashCap() const
{
    DashCap cap = DashCapFlat;
    SetStatus(GdipGetPenDashCap197819(nativePen, &cap));
    return cap;
}

Status Pen::SetLineJoin(LineJoin lineJoin)
{
    return SetStatus(GdipSetPenLineJoin(nativePen, lineJoin));
}

LineJoin Pen::GetLineJoin() const
{
    LineJoin join = LineJoinMiter;
    SetStatus(GdipGetPenLineJoin(nativePen, &join));
    return join;
}

Status Pen::SetMiterLimit(REAL miterLimit)
{
    return SetStatus(GdipSetPenMiterLimit(nativePen, miterLimit));
}

REAL Pen::GetMiterLimit() const
{
    REAL limit = 0;
    SetStatus(GdipGetPenMiterLimit(nativePen, &limit));
    return limit;
}

Status Pen::SetCustomStartCap(const CustomLineCap* customCap)
{
    return SetStatus(GdipSetPenCustomStartCap(nativePen, customCap ? customCap->nativeCap : nullptr));
}

Status Pen::SetCustomEndCap(const CustomLineCap* customCap)
{
    return SetStatus(GdipSetPenCustomEndCap(nativePen, customCap ? customCap->nativeCap : nullptr));
}

// The library hands out a copy of the pen's cap; the given wrapper takes it in place of its own.
Status Pen::GetCustomStartCap(CustomLineCap* customCap) const
{
    if (!customCap)
        return SetStatus(InvalidParameter);
    GpCustomLineCap* cap = nullptr;
    Status s = SetStatus(GdipGetPenCustomStartCap(nativePen, &cap));
    // On failure the wrapper keeps the cap it had.
    if (s == Ok)
        customCap->SetNativeCap(cap);
    return s;
}

Status Pen::GetCustomEndCap(CustomLineCap* customCap) const
{
    if (!customCap)
        return SetStatus(InvalidParameter);
    GpCustomLineCap* cap = nullptr;
    Status s = SetStatus(GdipGetPenCustomEndCap(nativePen, &cap));
    if (s == Ok)
        customCap->SetNativeCap(cap);
    return s;
}

Status Pen::SetAlignment(PenAlignment penAlignment)
{
    return SetStatus(GdipSetPenMode(nativePen, penAlignment));
}

PenAlignment Pen::GetAlignment() const
{
    PenAlignment alignment = PenAlignmentCenter;
    SetStatus(GdipGetPenMode(nativePen, &alignment));
    return alignment;
}

// ---------------------------------------------------------------- transform

Status Pen::SetTransform(const Matrix* matrix)
{
    return SetStatus(GdipSetPenTransform(nativePen, matrix ? matrix->nativeMatrix : nullptr));
}

Status Pen::GetTransform(Matrix* matrix) const
{
    // The result is written into the native matrix the caller's wrapper already holds.
    return SetStatus(GdipGetPenTransform(nativePen, matrix ? matrix->nativeMatrix : nullptr));
}

Status Pen::ResetTransform()
{
    return SetStatus(GdipResetPenTransform(nativePen));
}

Status Pen::MultiplyTransform(const Matrix* matrix, MatrixOrder order)
{
    return SetStatus(GdipMultiplyPenTransform(nativePen, matrix ? matrix->nativeMatrix : nullptr, order));
}

Status Pen::TranslateTransform(REAL dx, REAL dy, MatrixOrder order)
{
    return SetStatus(GdipTranslatePenTransform(nativePen, dx, dy, order));
}

Status Pen::ScaleTransform(REAL sx, REAL sy, MatrixOrder order)
{
    return SetStatus(GdipScalePenTransform(nativePen, sx, sy, order));
}

Status Pen::RotateTransform(REAL angle, MatrixOrder order)
{
    return SetStatus(GdipRotatePenTransform(nativePen, angle, order));
}

// ---------------------------------------------------------------- fill

PenType Pen::GetPenType() const
{
    // Stays unknown when the query fails, which GetColor then treats as not solid.
    PenType type = PenTypeUnknown;
    SetStatus(GdipGetPenFillType(nativePen, &type));
    return type;
}

Status Pen::SetColor(const Color& color)
{
    return SetStatus(GdipSetPenColor(nativePen, color.GetValue()));
}

Status Pen::GetColor(Color* color) const
{
    if (!color)
        return SetStatus(InvalidParameter);
    // Only a solid fill has one colour to report. If the type query itself fails, WrongState
    // replaces that failure in lastResult.
    if (GetPenType() != PenTypeSolidColor)
        return SetStatus(WrongState);
    ARGB argb = 0;
    Status s = SetStatus(GdipGetPenColor(nativePen, &argb));
    if (s == Ok)
        color->SetValue(argb);
    return s;
}

Status Pen::SetBrush(const Brush* brush)
{
    return SetStatus(GdipSetPenBrushFill(nativePen, brush ? brush->nativeBrush : nullptr));
}

Brush* Pen::GetBrush() const
{
    // The library hands out a copy of the pen's fill: the new wrapper owns it.
    GpBrush* brush = nullptr;
    if (SetStatus(GdipGetPenBrushFill(nativePen, &brush)) != Ok || !brush)
        return nullptr;
    return Brush::Wrap(brush);
}

// ---------------------------------------------------------------- dashes and compound lines

DashStyle Pen::GetDashStyle() const
{
    DashStyle style = DashStyleSolid;
    SetStatus(GdipGetPenDashStyle(nativePen, &style));
    return style;
}

Status Pen::SetDashStyle(DashStyle dashStyle)
{
    return SetStatus(GdipSetPenDashStyle(nativePen, dashStyle));
}

REAL Pen::GetDashOffset() const
{
    REAL offset = 0;
    SetStatus(GdipGetPenDashOffset(nativePen, &offset));
    // The inverse of SetDashOffset: a native 6 at width 2 reads as 3.
    return offset / DashUnit(nativePen);
}

Status Pen::SetDashOffset(REAL dashOffset)
{
    return SetStatus(GdipSetPenDashOffset(nativePen, dashOffset * DashUnit(nativePen)));
}

Status Pen::SetDashPattern(const REAL* dashArray, INT count)
{
    // Passed on unscaled, unlike the offset.
    return SetStatus(GdipSetPenDashArray(nativePen, dashArray, count));
}

INT Pen::GetDashPatternCount() const
{
    INT count = 0;
    SetStatus(GdipGetPenDashCount(nativePen, &count));
    return count;
}

Status Pen::GetDashPattern(REAL* dashArray, INT count) const
{
    // Refused before the library is given a buffer to write to; GetDashPatternCount tells how many
    // entries there are.
    if (!dashArray || count <= 0)
        return SetStatus(InvalidParameter);
    return SetStatus(GdipGetPenDashArray(nativePen, dashArray, count));
}

Status Pen::SetCompoundArray(const REAL* compoundArray, INT count)
{
    return SetStatus(GdipSetPenCompoundArray(nativePen, compoundArray, count));
}

INT Pen::GetCompoundArrayCount() const
{
    INT count = 0;
    SetStatus(GdipGetPenCompoundCount(nativePen, &count));
    return count;
}

Status Pen::GetCompoundArray(REAL* compoundArray, INT count) const
{
    if (!compoundArray || count <= 0)
        return SetStatus(InvalidParameter);
    return SetStatus(GdipGetPenCompoundArray(nativePen, compoundArray, count));
}

Status Pen::GetLastStatus() const
{
    // Reading clears the status, so a second call returns Ok. A later success does not clear it,
    // since SetStatus ignores Ok, while a later failure replaces it.
    Status s = lastResult;
    lastResult = Ok;
    return s;
}

} // namespace Gdiplus
