/*
 * Forwards each step and query to a library iterator, which keeps the current position between
 * calls until Rewind(). Counts come back as return values, 0 if the library writes none, while the
 * call's Status goes to lastResult through SetStatus. The forms that take a GraphicsPath have the
 * library write into it.
 */
#pragma once
// Walks the figures, point-type runs and marked sections of a path.

#include "gdiplus/GdiplusBase.h"

namespace Gdiplus {

class GraphicsPath;

class GraphicsPathIterator : public GdiplusBase {
public:
    GraphicsPathIterator(const GraphicsPath* path);
    ~GraphicsPathIterator();
    GraphicsPathIterator(const GraphicsPathIterator&) = delete;
    GraphicsPathIterator& operator=(const GraphicsPathIterator&) = delete;

    INT NextSubpath(INT* startIndex, INT* endIndex, BOOL* isClosed);
    INT NextSubpath(const GraphicsPath* path, BOOL* isClosed);
    INT NextPathType(BYTE* pathType, INT* startIndex, INT* endIndex);
    INT NextMarker(INT* startIndex, INT* endIndex);
    INT NextMarker(const GraphicsPath* path);
    INT GetCount() const;
    INT GetSubpathCount() const;
    BOOL HasCurve() const;
    void Rewind();
    INT Enumerate(PointF* points, BYTE* types, INT count);
    INT CopyData(PointF* points, BYTE* types, INT startIndex, INT endIndex);
    // Reading also resets lastResult to Ok, so a failure is reported once and a second call
    // answers Ok.
    Status GetLastStatus() const;

protected:
    void SetNativeIterator(GpPathIterator* native) { nativeIterator = native; }
    Status SetStatus(Status status) const
    {
        if (status != Ok)
            lastResult = status;
        return status;
    }

    GpPathIterator* nativeIterator = nullptr;
    mutable Status lastResult = Ok;
};

} // namespace Gdiplus
