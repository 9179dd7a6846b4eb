#pragma once
// Base of the brushes. The derived brushes add no data: every brush is its native handle.

#include "gdiplus/GdiplusBase.h"

namespace Gdiplus {

class Brush : public GdiplusBase {
public:
    friend class Pen;
    friend class Graphics;
    friend class GraphicsPath;
    friend class Region;

    virtual ~Brush();
    Brush(const Brush&) = delete;
    Brush& operator=(const Brush&) = delete;

    // A copy of the brush's own kind (a cloned SolidBrush is a SolidBrush, and so on).
    virtual Brush* Clone() const;
    BrushType GetType() const;
    Status GetLastStatus() const;

protected:
    Brush() = default;
    Brush(GpBrush* native, Status status) : nativeBrush(native), lastResult(status) {}
    // Wraps a native brush the caller owns into a wrapper of the brush's kind.
    static Brush* Wrap(GpBrush* native);
    void SetNativeBrush(GpBrush* native) { nativeBrush = native; }
    Status SetStatus(Status status) const
    {
        if (status != Ok)
            lastResult = status;
        return status;
    }

    GpBrush* nativeBrush = nullptr;
    mutable Status lastResult = Ok;
};

} // namespace Gdiplus
