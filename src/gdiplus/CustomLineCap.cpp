/*
 * Owns a native line cap and forwards its settings to the GDI+ flat calls. The constructor,
 * SetNativeCap or a derived class fills nativeCap, and the destructor frees it. Calls report
 * through SetStatus, which stores failures only, so an error stays readable after later successes
 * until GetLastStatus collects it.
 */
#include "gdiplus/CustomLineCap.h"
#include "gdiplus/AdjustableArrowCap.h"
#include "gdiplus/GraphicsPath.h"

namespace Gdiplus {

CustomLineCap::CustomLineCap(const GraphicsPath* fillPath, const GraphicsPath* strokePath, LineCap baseCap,
                             REAL baseInset)
{
    // Either path may be left out; it is then passed as null and the library's answer is kept in
    // lastResult.
    lastResult = GdipCreateCustomLineCap(fillPath ? fillPath->nativePath : nullptr,
                                         strokePath ? strokePath->nativePath : nullptr, baseCap, baseInset,
                                         &nativeCap);
}

CustomLineCap::~CustomLineCap()
{
    if (nativeCap)
        GdipDeleteCustomLineCap(nativeCap);
}

void CustomLineCap::SetNativeCap(GpCustomLineCap* native)
{
    // Setting the handle already held must not free it, or the wrapper would keep a dead one.
    if (nativeCap && nativeCap != native)
        GdipDeleteCustomLineCap(nativeCap);
    nativeCap = native;
}

// The caller owns the returned cap; null means the library's clone failed, with the reason in this
// cap's status.
CustomLineCap* CustomLineCap::Clone() const
{
    GpCustomLineCap* clone = nullptr;
    Status s = SetStatus(GdipCloneCustomLineCap(nativeCap, &clone));
    if (s != Ok)
        return nullptr;
    // The native type picks the wrapper, so a cloned arrow keeps its arrow methods. If the type
    // can't be read, the default gives a plain cap.
    CustomLineCapType type = CustomLineCapTypeDefault;
    GdipGetCustomLineCapType(clone, &type);
    if (type == CustomLineCapTypeAdjustableArrow)
        return new AdjustableArrowCap(clone, s);
    return new CustomLineCap(clone, s);
}

Status CustomLineCap::SetStrokeCaps(LineCap startCap, LineCap endCap)
{
    return SetStatus(GdipSetCustomLineCapStrokeCaps(nativeCap, startCap, endCap));
}

Status CustomLineCap::GetStrokeCaps(LineCap* startCap, LineCap* endCap) const
{
    return SetStatus(GdipGetCustomLineCapStrokeCaps(nativeCap, startCap, endCap));
}

Status CustomLineCap::SetStrokeJoin(LineJoin lineJoin)
{
    return SetStatus(GdipSetCustomLineCapStrokeJoin(nativeCap, lineJoin));
}

LineJoin CustomLineCap::GetStrokeJoin() const
{
    // This start value is what the caller gets if the library writes nothing; the other getters
    // work likewise.
    LineJoin join = LineJoinMiter;
    SetStatus(GdipGetCustomLineCapStrokeJoin(nativeCap, &join));
    return join;
}

Status CustomLineCap::SetBaseCap(LineCap baseCap)
{
    return SetStatus(GdipSetCustomLineCapBaseCap(nativeCap, baseCap));
}

LineCap CustomLineCap::GetBaseCap() const
{
    LineCap cap = LineCapFlat;
    SetStatus(GdipGetCustomLineCapBaseCap(nativeCap, &cap));
    return cap;
}

Status CustomLineCap::SetBaseInset(REAL inset)
{
    return SetStatus(GdipSetCustomLineCapBaseInset(nativeCap, inset));
}

REAL CustomLineCap::GetBaseInset() const
{
    REAL inset = 0;
    SetStatus(GdipGetCustomLineCapBaseInset(nativeCap, &inset));
    return inset;
}

Status CustomLineCap::SetWidthScale(REAL widthScale)
{
    return SetStatus(GdipSetCustomLineCapWidthScale(nativeCap, widthScale));
}

REAL CustomLineCap::GetWidthScale() const
{
    REAL scale = 0;
    SetStatus(GdipGetCustomLineCapWidthScale(nativeCap, &scale));
    return scale;
}

Status CustomLineCap::GetLastStatus() const
{
    Status s = lastResult;
    // Reading clears the status, so a second call in a row answers Ok.
    lastResult = Ok;
    return s;
}

} // namespace Gdiplus
