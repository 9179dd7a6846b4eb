#pragma once
// A line cap drawn from a path. libgdiplus 6.1 draws caps made of a stroke path, never those made
// of a fill path.

#include "gdiplus/GdiplusBase.h"

namespace Gdiplus {

class GraphicsPath;

class CustomLineCap : public GdiplusBase {
public:
    friend class Pen;

    CustomLineCap(const GraphicsPath* fillPath, const GraphicsPath* strokePath, LineCap baseCap = LineCapFlat,
                  REAL baseInset = 0);
    virtual ~CustomLineCap();
    CustomLineCap(const CustomLineCap&) = delete;
    CustomLineCap& operator=(const CustomLineCap&) = delete;

    CustomLineCap* Clone() const;
    Status SetStrokeCap(LineCap strokeCap) { return SetStrokeCaps(strokeCap, strokeCap); }
    Status SetStrokeCaps(LineCap startCap, LineCap endCap);
    Status GetStrokeCaps(LineCap* startCap, LineCap* endCap) const;
    Status SetStrokeJoin(LineJoin lineJoin);
    LineJoin GetStrokeJoin() const;
    Status SetBaseCap(LineCap baseCap);
    LineCap GetBaseCap() const;
    Status SetBaseInset(REAL inset);
    REAL GetBaseInset() const;
    Status SetWidthScale(REAL widthScale);
    REAL GetWidthScale() const;
    Status GetLastStatus() const;

protected:
    CustomLineCap() = default;
    CustomLineCap(GpCustomLineCap* native, Status status) : nativeCap(native), lastResult(status) {}
    // Takes the native cap (the wrapper's former one is freed).
    void SetNativeCap(GpCustomLineCap* native);
    Status SetStatus(Status status) const
    {
        if (status != Ok)
            lastResult = status;
        return status;
    }

    GpCustomLineCap* nativeCap = nullptr;
    mutable Status lastResult = Ok;
};

} // namespace Gdiplus
