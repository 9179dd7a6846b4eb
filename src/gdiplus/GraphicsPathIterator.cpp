#include "gdiplus/GraphicsPathIterator.h"
#include "gdiplus/GraphicsPath.h"

namespace Gdiplus {

GraphicsPathIterator::GraphicsPathIterator(const GraphicsPath* path)
{
    lastResult = GdipCreatePathIter(&nativeIterator, path ? path->nativePath : nullptr);
}

GraphicsPathIterator::~GraphicsPathIterator()
{
    if (nativeIterator)
        GdipDeletePathIter(nativeIterator);
}

INT GraphicsPathIterator::NextSubpath(INT* startIndex, INT* endIndex, BOOL* isClosed)
{
    INT count = 0;
    SetStatus(GdipPathIterNextSubpath(nativeIterator, &count, startIndex, endIndex, isClosed));
    return count;
}

INT GraphicsPathIterator::NextSubpath(const GraphicsPath* path, BOOL* isClosed)
{
    INT count = 0;
    SetStatus(GdipPathIterNextSubpathPath(nativeIterator, &count, path ? path->nativePath : nullptr, isClosed));
    // The library wrote the figure it stepped to into the path (const in the interface this
    // follows): the path takes a new stamp, as after any change.
    if (path != nullptr)
        const_cast<GraphicsPath*>(path)->Changed();
    return count;
}

INT GraphicsPathIterator::NextPathType(BYTE* pathType, INT* startIndex, INT* endIndex)
{
    INT count = 0;
    SetStatus(GdipPathIterNextPathType(nativeIterator, &count, pathType, startIndex, endIndex));
    return count;
}

INT GraphicsPathIterator::NextMarker(INT* startIndex, INT* endIndex)
{
    INT count = 0;
    SetStatus(GdipPathIterNextMarker(nativeIterator, &count, startIndex, endIndex));
    return count;
}

INT GraphicsPathIterator::NextMarker(const GraphicsPath* path)
{
    INT count = 0;
    SetStatus(GdipPathIterNextMarkerPath(nativeIterator, &count, path ? path->nativePath : nullptr));
    // The library wrote the figure it stepped to into the path (const in the interface this
    // follows): the path takes a new stamp, as after any change.
    if (path != nullptr)
        const_cast<GraphicsPath*>(path)->Changed();
    return count;
}

INT GraphicsPathIterator::GetCount() const
{
    INT count = 0;
    SetStatus(GdipPathIterGetCount(nativeIterator, &count));
    return count;
}

INT GraphicsPathIterator::GetSubpathCount() const
{
    INT count = 0;
    SetStatus(GdipPathIterGetSubpathCount(nativeIterator, &count));
    return count;
}

BOOL GraphicsPathIterator::HasCurve() const
{
    BOOL result = 0;
    SetStatus(GdipPathIterHasCurve(nativeIterator, &result));
    return result;
}

void GraphicsPathIterator::Rewind()
{
    SetStatus(GdipPathIterRewind(nativeIterator));
}

INT GraphicsPathIterator::Enumerate(PointF* points, BYTE* types, INT count)
{
    INT result = 0;
    SetStatus(GdipPathIterEnumerate(nativeIterator, &result, points, types, count));
    return result;
}

INT GraphicsPathIterator::CopyData(PointF* points, BYTE* types, INT startIndex, INT endIndex)
{
    INT result = 0;
    SetStatus(GdipPathIterCopyData(nativeIterator, &result, points, types, startIndex, endIndex));
    return result;
}

Status GraphicsPathIterator::GetLastStatus() const
{
    Status s = lastResult;
    lastResult = Ok;
    return s;
}

} // namespace Gdiplus
