/*
 * Adds the arrow's own settings to CustomLineCap, which owns the handle and the status.
 */
#pragma once
// An arrow-head line cap of a given height and width.

#include "gdiplus/CustomLineCap.h"

namespace Gdiplus {

class AdjustableArrowCap : public CustomLineCap {
public:
    // CustomLineCap::Clone calls the protected constructor below to wrap a cloned arrow.
    friend class CustomLineCap;

    AdjustableArrowCap(REAL height, REAL width, BOOL isFilled = 1);
    Status SetHeight(REAL height);
    REAL GetHeight() const;
    Status SetWidth(REAL width);
    REAL GetWidth() const;
    Status SetMiddleInset(REAL middleInset);
    REAL GetMiddleInset() const;
    Status SetFillState(BOOL isFilled);
    BOOL IsFilled() const;

protected:
    AdjustableArrowCap(GpCustomLineCap* native, Status status) : CustomLineCap(native, status) {}
    // The base keeps the handle under its general type; the flat arrow calls need this one.
    GpAdjustableArrowCap* Native() const { return reinterpret_cast<GpAdjustableArrowCap*>(nativeCap); }
};

} // namespace Gdiplus
