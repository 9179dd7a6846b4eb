/*
 * Passes an arrow cap's settings to the GDI+ flat calls and keeps no copy of them, so a getter
 * asks the library each time. The constructor stores the new handle in the base class's nativeCap,
 * which the base destructor frees, and Native() casts it back for each call. Results go through
 * the base's SetStatus, so a getter's failure shows only in GetLastStatus.
 */
#include "gdiplus/AdjustableArrowCap.h"

namespace Gdiplus {

AdjustableArrowCap::AdjustableArrowCap(REAL height, REAL width, BOOL isFilled)
{
    GpAdjustableArrowCap* cap = nullptr;
    lastResult = GdipCreateAdjustableArrowCap(height, width, isFilled, &cap);
    // When creation fails and cap stays null, the base destructor has nothing to free.
    nativeCap = reinterpret_cast<GpCustomLineCap*>(cap);
}

Status AdjustableArrowCap::SetHeight(REAL height)
{
    return SetStatus(GdipSetAdjustableArrowCapHeight(Native(), height));
}

REAL AdjustableArrowCap::GetHeight() const
{
    REAL height = 0;
    SetStatus(GdipGetAdjustableArrowCapHeight(Native(), &height));
    return height;
}

Status AdjustableArrowCap::SetWidth(REAL width)
{
    return SetStatus(GdipSetAdjustableArrowCapWidth(Native(), width));
}

REAL AdjustableArrowCap::GetWidth() const
{
    REAL width = 0;
    SetStatus(GdipGetAdjustableArrowCapWidth(Native(), &width));
    return width;
}

Status AdjustableArrowCap::SetMiddleInset(REAL middleInset)
{
    return SetStatus(GdipSetAdjustableArrowCapMiddleInset(Native(), middleInset));
}

REAL AdjustableArrowCap::GetMiddleInset() const
{
    REAL inset = 0;
    SetStatus(GdipGetAdjustableArrowCapMiddleInset(Native(), &inset));
    return inset;
}

Status AdjustableArrowCap::SetFillState(BOOL isFilled)
{
    return SetStatus(GdipSetAdjustableArrowCapFillState(Native(), isFilled));
}

BOOL AdjustableArrowCap::IsFilled() const
{
    BOOL filled = 0;
    SetStatus(GdipGetAdjustableArrowCapFillState(Native(), &filled));
    return filled;
}

} // namespace Gdiplus
