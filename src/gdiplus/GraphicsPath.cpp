/*
 * Wraps one native GDI+ path handle: builds it up from lines, curves, shapes and text, reshapes
 * it, and answers questions about it. Methods that can alter the path first take a new stamp
 * through Changed, then hand the work to the flat Gdip functions and pass the result through
 * SetStatus. Const queries leave the stamp alone, though they can still write the stored status.
 * AddFigures and Flatten can replace the native handle itself, so a raw copy of nativePath must
 * not be kept across them. Text too large to lay out directly is built small and scaled up, and
 * fill hit tests are computed here instead of by the library.
 */
#include "gdiplus/GraphicsPath.h"

#include <algorithm>
#include <atomic>
#include <vector>

#include "gdiplus/text/FontFamily.h"
#include "gdiplus/Graphics.h"
#include "gdiplus/text/HugeText.h"
#include "gdiplus/Matrix.h"
#include "gdiplus/Pen.h"
#include "gdiplus/text/StringFormat.h"
#include "gdiplus/ZeroLayout.h"

namespace Gdiplus {

GraphicsPath::GraphicsPath(FillMode fillMode)
{
    // A failure to create is not thrown: it stays in lastResult until GetLastStatus hands it out.
    lastResult = GdipCreatePath(fillMode, &nativePath);
}

GraphicsPath::GraphicsPath(const PointF* points, const BYTE* types, INT count, FillMode fillMode)
{
    lastResult = GdipCreatePath2(points, types, count, fillMode, &nativePath);
}

GraphicsPath::GraphicsPath(const Point* points, const BYTE* types, INT count, FillMode fillMode)
{
    lastResult = GdipCreatePath2I(points, types, count, fillMode, &nativePath);
}

// Takes ownership of native: the destructor deletes it, so the caller must not. Clone uses this to
// wrap the handle it has just made.
GraphicsPath::GraphicsPath(GpPath* native) : nativePath(native)
{
}

GraphicsPath::~GraphicsPath()
{
    // The handle can be null when the library failed to create the path.
    if (nativePath)
        GdipDeletePath(nativePath);
}

std::uint64_t GraphicsPath::NextStamp()
{
    // One counter serves all paths in the process, so two paths do not draw the same stamp from
    // it. Relaxed order is enough because only the uniqueness of the number matters; it does not
    // publish other data between threads. Counting starts at 1, so 0 is not handed out.
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

void GraphicsPath::Changed()
{
    // The callers do this before the library call, so the stamp moves even if that call then fails
    // or turns out to change nothing. A differing stamp therefore means the path may have changed,
    // not that it did.
    stamp = NextStamp();
}

GraphicsPath* GraphicsPath::Clone() const
{
    GpPath* clone = nullptr;
    // On failure the caller gets null and no wrapper is made. On success the caller owns the
    // returned object and must delete it.
    if (SetStatus(GdipClonePath(nativePath, &clone)) != Ok)
        return nullptr;
    return new GraphicsPath(clone);
}

Status GraphicsPath::Reset()
{
    Changed();
    return SetStatus(GdipResetPath(nativePath));
}

FillMode GraphicsPath::GetFillMode() const
{
    FillMode mode = FillModeAlternate;
    SetStatus(GdipGetPathFillMode(nativePath, &mode));
    return mode;
}

Status GraphicsPath::SetFillMode(FillMode fillmode)
{
    Changed();
    return SetStatus(GdipSetPathFillMode(nativePath, fillmode));
}

// Fills the caller's arrays when they are large enough, else replaces them with arrays of the
// path's size (the PathData owns and frees them).
Status GraphicsPath::GetPathData(PathData* pathData) const
{
    if (!pathData)
        return SetStatus(InvalidParameter);
    INT count = GetPointCount();
    // Arrays that are too small are dropped here and made again below: with Count 10 and a path of
    // 25 points, both are freed and replaced by arrays of 25. With Count 30 they are kept and
    // filled. Since they are released with delete[], arrays supplied by the caller must come from
    // new[].
    if (count <= 0 || (pathData->Count > 0 && pathData->Count < count)) {
        pathData->Count = 0;
        delete[] pathData->Points;
        pathData->Points = nullptr;
        delete[] pathData->Types;
        pathData->Types = nullptr;
        if (count <= 0)
            return Ok;
    }
    // Reached with Count 0 either because the caller passed an empty PathData or because the block
    // above has just emptied it.
    if (pathData->Count == 0) {
        pathData->Points = new PointF[count];
        pathData->Types = new BYTE[count];
        pathData->Count = count;
    }
    return SetStatus(GdipGetPathData(nativePath, pathData));
}

Status GraphicsPath::StartFigure()
{
    Changed();
    return SetStatus(GdipStartPathFigure(nativePath));
}

Status GraphicsPath::CloseFigure()
{
    Changed();
    return SetStatus(GdipClosePathFigure(nativePath));
}

Status GraphicsPath::CloseAllFigures()
{
    Changed();
    return SetStatus(GdipClosePathFigures(nativePath));
}

Status GraphicsPath::SetMarker()
{
    Changed();
    return SetStatus(GdipSetPathMarker(nativePath));
}

Status GraphicsPath::ClearMarkers()
{
    Changed();
    return SetStatus(GdipClearPathMarkers(nativePath));
}

Status GraphicsPath::Reverse()
{
    Changed();
    return SetStatus(GdipReversePath(nativePath));
}

Status GraphicsPath::GetLastPoint(PointF* lastPoint) const
{
    return SetStatus(GdipGetPathLastPoint(nativePath, lastPoint));
}

// ---------------------------------------------------------------- lines

Status GraphicsPath::AddLine(const PointF& pt1, const PointF& pt2)
{
    // The stamp moves here and again in the overload called, so one edit can use up two stamps;
    // they tell states apart but do not count edits. The same holds for the other overloads that
    // forward to a sibling.
    Changed();
    return AddLine(pt1.X, pt1.Y, pt2.X, pt2.Y);
}

Status GraphicsPath::AddLine(REAL x1, REAL y1, REAL x2, REAL y2)
{
    Changed();
    return SetStatus(GdipAddPathLine(nativePath, x1, y1, x2, y2));
}

Status GraphicsPath::AddLines(const PointF* points, INT count)
{
    Changed();
    return SetStatus(GdipAddPathLine2(nativePath, points, count));
}

Status GraphicsPath::AddLine(const Point& pt1, const Point& pt2)
{
    Changed();
    // The members of Point are integers, so this picks the INT overload and the coordinates reach
    // the library without passing through REAL.
    return AddLine(pt1.X, pt1.Y, pt2.X, pt2.Y);
}

Status GraphicsPath::AddLine(INT x1, INT y1, INT x2, INT y2)
{
    Changed();
    return SetStatus(GdipAddPathLineI(nativePath, x1, y1, x2, y2));
}

Status GraphicsPath::AddLines(const Point* points, INT count)
{
    Changed();
    return SetStatus(GdipAddPathLine2I(nativePath, points, count));
}

// ---------------------------------------------------------------- arcs

Status GraphicsPath::AddArc(const RectF& rect, REAL startAngle, REAL sweepAngle)
{
    Changed();
    return AddArc(rect.X, rect.Y, rect.Width, rect.Height, startAngle, sweepAngle);
}

Status GraphicsPath::AddArc(REAL x, REAL y, REAL width, REAL height, REAL startAngle, REAL sweepAngle)
{
    Changed();
    return SetStatus(GdipAddPathArc(nativePath, x, y, width, height, startAngle, sweepAngle));
}

Status GraphicsPath::AddArc(const Rect& rect, REAL startAngle, REAL sweepAngle)
{
    Changed();
    return AddArc(rect.X, rect.Y, rect.Width, rect.Height, startAngle, sweepAngle);
}

Status GraphicsPath::AddArc(INT x, INT y, INT width, INT height, REAL startAngle, REAL sweepAngle)
{
    Changed();
    return SetStatus(GdipAddPathArcI(nativePath, x, y, width, height, startAngle, sweepAngle));
}

// ---------------------------------------------------------------- Beziers

Status GraphicsPath::AddBezier(const PointF& pt1, const PointF& pt2, const PointF& pt3, const PointF& pt4)
{
    Changed();
    return AddBezier(pt1.X, pt1.Y, pt2.X, pt2.Y, pt3.X, pt3.Y, pt4.X, pt4.Y);
}

Status GraphicsPath::AddBezier(REAL x1, REAL y1, REAL x2, REAL y2, REAL x3, REAL y3, REAL x4, REAL y4)
{
    Changed();
    return SetStatus(GdipAddPathBezier(nativePath, x1, y1, x2, y2, x3, y3, x4, y4));
}

Status GraphicsPath::AddBeziers(const PointF* points, INT count)
{
    // The curves share end points, so count has to be 1 plus a multiple of 3: 7 points make two
    // curves, the fourth point ending the first and starting the second.
    Changed();
    return SetStatus(GdipAddPathBeziers(nativePath, points, count));
}

Status GraphicsPath::AddBezier(const Point& pt1, const Point& pt2, const Point& pt3, const Point& pt4)
{
    Changed();
    return AddBezier(pt1.X, pt1.Y, pt2.X, pt2.Y, pt3.X, pt3.Y, pt4.X, pt4.Y);
}

Status GraphicsPath::AddBezier(INT x1, INT y1, INT x2, INT y2, INT x3, INT y3, INT x4, INT y4)
{
    Changed();
    return SetStatus(GdipAddPathBezierI(nativePath, x1, y1, x2, y2, x3, y3, x4, y4));
}

Status GraphicsPath::AddBeziers(const Point* points, INT count)
{
    Changed();
    return SetStatus(GdipAddPathBeziersI(nativePath, points, count));
}

// ---------------------------------------------------------------- cardinal splines

Status GraphicsPath::AddCurve(const PointF* points, INT count)
{
    // Without a tension argument the library's own default tension applies.
    Changed();
    return SetStatus(GdipAddPathCurve(nativePath, points, count));
}

Status GraphicsPath::AddCurve(const PointF* points, INT count, REAL tension)
{
    Changed();
    return SetStatus(GdipAddPathCurve2(nativePath, points, count, tension));
}

Status GraphicsPath::AddCurve(const PointF* points, INT count, INT offset, INT numberOfSegments, REAL tension)
{
    // The curve runs from points[offset] to points[offset + numberOfSegments], so that last index
    // must be below count. With 6 points, offset 1 and 3 segments it goes from points[1] to
    // points[4], while points[0] and points[5] still shape the tangents at its ends.
    Changed();
    return SetStatus(GdipAddPathCurve3(nativePath, points, count, offset, numberOfSegments, tension));
}

Status GraphicsPath::AddCurve(const Point* points, INT count)
{
    Changed();
    return SetStatus(GdipAddPathCurveI(nativePath, points, count));
}

Status GraphicsPath::AddCurve(const Point* points, INT count, REAL tension)
{
    Changed();
    return SetStatus(GdipAddPathCurve2I(nativePath, points, count, tension));
}

Status GraphicsPath::AddCurve(const Point* points, INT count, INT offset, INT numberOfSegments, REAL tension)
{
    Changed();
    return SetStatus(GdipAddPathCurve3I(nativePath, points, count, offset, numberOfSegments, tension));
}

Status GraphicsPath::AddClosedCurve(const PointF* points, INT count)
{
    Changed();
    return SetStatus(GdipAddPathClosedCurve(nativePath, points, count));
}

Status GraphicsPath::AddClosedCurve(const PointF* points, INT count, REAL tension)
{
    Changed();
    return SetStatus(GdipAddPathClosedCurve2(nativePath, points, count, tension));
}

Status GraphicsPath::AddClosedCurve(const Point* points, INT count)
{
    Changed();
    return SetStatus(GdipAddPathClosedCurveI(nativePath, points, count));
}

Status GraphicsPath::AddClosedCurve(const Point* points, INT count, REAL tension)
{
    Changed();
    return SetStatus(GdipAddPathClosedCurve2I(nativePath, points, count, tension));
}

// ---------------------------------------------------------------- closed shapes

Status GraphicsPath::AddRectangle(const RectF& rect)
{
    Changed();
    return SetStatus(GdipAddPathRectangle(nativePath, rect.X, rect.Y, rect.Width, rect.Height));
}

Status GraphicsPath::AddRectangles(const RectF* rects, INT count)
{
    Changed();
    return SetStatus(GdipAddPathRectangles(nativePath, rects, count));
}

Status GraphicsPath::AddRectangle(const Rect& rect)
{
    Changed();
    return SetStatus(GdipAddPathRectangleI(nativePath, rect.X, rect.Y, rect.Width, rect.Height));
}

Status GraphicsPath::AddRectangles(const Rect* rects, INT count)
{
    Changed();
    return SetStatus(GdipAddPathRectanglesI(nativePath, rects, count));
}

Status GraphicsPath::AddPolygon(const PointF* points, INT count)
{
    Changed();
    return SetStatus(GdipAddPathPolygon(nativePath, points, count));
}

Status GraphicsPath::AddPolygon(const Point* points, INT count)
{
    Changed();
    return SetStatus(GdipAddPathPolygonI(nativePath, points, count));
}

Status GraphicsPath::AddEllipse(const RectF& rect)
{
    Changed();
    return AddEllipse(rect.X, rect.Y, rect.Width, rect.Height);
}

Status GraphicsPath::AddEllipse(REAL x, REAL y, REAL width, REAL height)
{
    Changed();
    return SetStatus(GdipAddPathEllipse(nativePath, x, y, width, height));
}

Status GraphicsPath::AddEllipse(const Rect& rect)
{
    Changed();
    return AddEllipse(rect.X, rect.Y, rect.Width, rect.Height);
}

Status GraphicsPath::AddEllipse(INT x, INT y, INT width, INT height)
{
    Changed();
    return SetStatus(GdipAddPathEllipseI(nativePath, x, y, width, height));
}

Status GraphicsPath::AddPie(const RectF& rect, REAL startAngle, REAL sweepAngle)
{
    Changed();
    return AddPie(rect.X, rect.Y, rect.Width, rect.Height, startAngle, sweepAngle);
}

Status GraphicsPath::AddPie(REAL x, REAL y, REAL width, REAL height, REAL startAngle, REAL sweepAngle)
{
    Changed();
    return SetStatus(GdipAddPathPie(nativePath, x, y, width, height, startAngle, sweepAngle));
}

Status GraphicsPath::AddPie(const Rect& rect, REAL startAngle, REAL sweepAngle)
{
    Changed();
    return AddPie(rect.X, rect.Y, rect.Width, rect.Height, startAngle, sweepAngle);
}

Status GraphicsPath::AddPie(INT x, INT y, INT width, INT height, REAL startAngle, REAL sweepAngle)
{
    Changed();
    return SetStatus(GdipAddPathPieI(nativePath, x, y, width, height, startAngle, sweepAngle));
}

Status GraphicsPath::AddPath(const GraphicsPath* addingPath, BOOL connect)
{
    Changed();
    // libgdiplus crashes on an empty path; adding one changes nothing
    if (addingPath != nullptr && addingPath->nativePath != nullptr) {
        // Asked of the library directly rather than through addingPath's GetPointCount, so the
        // status of the path being added is not touched.
        INT count = 0;
        if (GdipGetPointCount(addingPath->nativePath, &count) == Ok && count == 0)
            return SetStatus(Ok);
    }
    // A null addingPath is passed on as a null handle, which leaves the error to the library.
    return SetStatus(GdipAddPathPath(nativePath, addingPath ? addingPath->nativePath : nullptr, connect));
}

Status GraphicsPath::AddFigures(const PointF* points, const BYTE* types, INT count)
{
    INT have = -1;
    FillMode mode = FillModeAlternate;
    // When this path is still empty, a native path made from the arrays can simply take its place,
    // which saves building a temporary and copying it in. That needs the last figure to be closed:
    // an open one would have to stay separate from whatever is added next, and the shortcut is
    // kept to the closed case. The current fill mode is carried over, as the new handle would
    // otherwise lose it.
    if (points && types && count >= 2 && (types[count - 1] & PathPointTypeCloseSubpath) &&
        GdipGetPointCount(nativePath, &have) == Ok && have == 0 && GdipGetPathFillMode(nativePath, &mode) == Ok) {
        GpPath* made = nullptr;
        INT madeCount = 0;
        // The point count is compared because the library can report success and yet build an
        // empty path from types it rejects.
        if (GdipCreatePath2(points, types, count, mode, &made) == Ok && made &&
            GdipGetPointCount(made, &madeCount) == Ok && madeCount == count) {
            // A path whose last figure is closed starts a new figure with the next point, as
            // one that added these figures does (a first point's type is made a start, so a
            // figure of one point is not closed: that goes the other way).
            GdipStartPathFigure(made);
            // The stamp is taken only once the swap is certain; on the other route AddPath takes
            // it.
            Changed();
            // The old handle goes only after its replacement has passed the checks, so a failed
            // attempt leaves this path as it was.
            GdipDeletePath(nativePath);
            nativePath = made;
            return SetStatus(Ok);
        }
        if (made)
            GdipDeletePath(made);   // types the library finds invalid: added as AddPath adds them
    }
    // The temporary has the default fill mode, but only its figures are appended, so this path's
    // own mode stays. FALSE keeps the first added figure from being joined to the last one here.
    const GraphicsPath figures(points, types, count);
    return AddPath(&figures, FALSE);
}

// ---------------------------------------------------------------- text

namespace {

// Adds to path, through add(small path, em, layout), the text laid out at the largest em laid out
// directly in the layout rectangle scaled down alike, scaled back up about the origin.
template <class Add>
Status AddScaledString(GraphicsPath& path, REAL emSize, const RectF& layoutRect, Add add)
{
    // For an em four times kLargestLaidOutEm, k is 4: a layout rectangle at X 200 and 400 wide is
    // laid out at X 50 and 100 wide, and scaling by 4 about the origin puts it back at 200 and
    // 400. Position and size must both be divided, since the scaling moves the text as well as
    // enlarging it. A width or height of 0 stays 0.
    const REAL k = emSize / hugetext::kLargestLaidOutEm;
    const RectF small(layoutRect.X / k, layoutRect.Y / k, layoutRect.Width / k, layoutRect.Height / k);
    GraphicsPath text;
    const Status s = add(text, hugetext::kLargestLaidOutEm, small);
    // Nothing has been added to path yet, so a failed layout leaves its figures as they were.
    if (s != Ok)
        return s;
    const Matrix up(k, 0.0f, 0.0f, k, 0.0f, 0.0f);
    text.Transform(&up);
    return path.AddPath(&text, FALSE);
}

} // namespace

Status GraphicsPath::AddString(const WCHAR* string, INT length, const FontFamily* family, INT style, REAL emSize,
                               const PointF& origin, const StringFormat* format)
{
    Changed();
    // A rectangle of zero width and height sets no bounds: the text starts at the origin and is
    // neither wrapped nor cut to a box.
    RectF layout(origin.X, origin.Y, 0.0f, 0.0f);
    return AddString(string, length, family, style, emSize, layout, format);
}

Status GraphicsPath::AddString(const WCHAR* string, INT length, const FontFamily* family, INT style, REAL emSize,
                               const RectF& layoutRect, const StringFormat* format)
{
    Changed();
    // Tested before IsHuge, so that an em past the limit is refused instead of going on to the
    // scaled route.
    if (hugetext::IsBeyondLayout(emSize))
        return SetStatus(InvalidParameter);
    if (hugetext::IsHuge(emSize)) {
        // The inner call comes back into this same overload with the em at kLargestLaidOutEm. The
        // recursion ends there only as long as IsHuge is false for that value, so the two must be
        // kept in step.
        return SetStatus(AddScaledString(*this, emSize, layoutRect, [&](GraphicsPath& small, REAL em, const RectF& layout) {
            return small.AddString(string, length, family, style, em, layout, format);
        }));
    }
    const GpFontFamily* nativeFamily = family ? family->nativeFamily : nullptr;
    const GpStringFormat* nativeFormat = format ? format->nativeFormat : nullptr;
    // A named local, so that it is still alive while the library uses what Rect() and Format()
    // return.
    const zerolayout::Layout layout(string, length, nativeFamily, style, emSize, layoutRect, nativeFormat);
    return SetStatus(GdipAddPathString(nativePath, string, length, nativeFamily, style, emSize, layout.Rect(),
                                       layout.Format()));
}

Status GraphicsPath::AddString(const WCHAR* string, INT length, const FontFamily* family, INT style, REAL emSize,
                               const Point& origin, const StringFormat* format)
{
    Changed();
    Rect layout(origin.X, origin.Y, 0, 0);
    return AddString(string, length, family, style, emSize, layout, format);
}

Status GraphicsPath::AddString(const WCHAR* string, INT length, const FontFamily* family, INT style, REAL emSize,
                               const Rect& layoutRect, const StringFormat* format)
{
    Changed();
    if (hugetext::IsBeyondLayout(emSize))
        return SetStatus(InvalidParameter);
    if (hugetext::IsHuge(emSize)) {
        // The scaled rectangle seldom falls on whole numbers, so the huge route works in REAL even
        // for integer input. The lambda calls the library directly and does not go through the
        // RectF overload.
        const RectF layoutF(REAL(layoutRect.X), REAL(layoutRect.Y), REAL(layoutRect.Width), REAL(layoutRect.Height));
        return SetStatus(AddScaledString(*this, emSize, layoutF, [&](GraphicsPath& small, REAL em, const RectF& layout) {
            return small.SetStatus(GdipAddPathString(small.nativePath, string, length,
                                                     family ? family->nativeFamily : nullptr, style, em, &layout,
                                                     format ? format->nativeFormat : nullptr));
        }));
    }
    return SetStatus(GdipAddPathStringI(nativePath, string, length, family ? family->nativeFamily : nullptr, style,
                                        emSize, &layoutRect, format ? format->nativeFormat : nullptr));
}

// ---------------------------------------------------------------- whole-path operations

Status GraphicsPath::Transform(const Matrix* matrix)
{
    Changed();
    // No matrix means no transform: this counts as success and leaves the stored status as it was.
    if (!matrix)
        return Ok;
    return SetStatus(GdipTransformPath(nativePath, matrix->nativeMatrix));
}

Status GraphicsPath::GetBounds(RectF* bounds, const Matrix* matrix, const Pen* pen) const
{
    // A pen makes the bounds allow for the stroke it would draw; with a null pen they cover the
    // path alone. A null matrix measures the path as it stands.
    return SetStatus(GdipGetPathWorldBounds(nativePath, bounds, matrix ? matrix->nativeMatrix : nullptr,
                                            pen ? pen->nativePen : nullptr));
}

Status GraphicsPath::GetBounds(Rect* bounds, const Matrix* matrix, const Pen* pen) const
{
    return SetStatus(GdipGetPathWorldBoundsI(nativePath, bounds, matrix ? matrix->nativeMatrix : nullptr,
                                             pen ? pen->nativePen : nullptr));
}

namespace {

// Whether each figure of the point types ends closed, in figure order.
std::vector<bool> ClosedFigures(const std::vector<BYTE>& types)
{
    // For the types start, line, line with close, start, line the result is { true, false }. The
    // type is compared under its mask because the same byte also carries flags such as the closing
    // mark.
    std::vector<bool> closed;
    for (size_t i = 0; i < types.size(); ++i) {
        if ((types[i] & PathPointTypePathTypeMask) == PathPointTypeStart)
            closed.push_back(false);
        // The test for empty guards back() in case the types do not begin with a start point.
        if (!closed.empty() && (types[i] & PathPointTypeCloseSubpath) != 0)
            closed.back() = true;
    }
    return closed;
}

std::vector<BYTE> ReadTypes(GpPath* path)
{
    // A failed read and an empty path both give an empty vector, which Flatten treats as having no
    // figures to close.
    INT count = 0;
    if (GdipGetPointCount(path, &count) != Ok || count <= 0)
        return {};
    std::vector<BYTE> types(static_cast<size_t>(count));
    if (GdipGetPathTypes(path, types.data(), count) != Ok)
        return {};
    return types;
}

}  // namespace

// The library's flattening drops the closing mark of ellipse figures (a flattened circle reads
// as an open polyline), which turns an outset of it into a band along the line. Figures closed
// before flattening are closed again after it.
Status GraphicsPath::Flatten(const Matrix* matrix, REAL flatness)
{
    Changed();
    // Has to be read before the library call, which flattens the path in place and loses the
    // marks.
    const std::vector<bool> closedBefore = ClosedFigures(ReadTypes(nativePath));
    const Status status = SetStatus(GdipFlattenPath(nativePath, matrix ? matrix->nativeMatrix : nullptr, flatness));
    // With no closed figure beforehand there is nothing to restore, so open paths skip the second
    // read and the rebuild.
    if (status != Ok || std::find(closedBefore.begin(), closedBefore.end(), true) == closedBefore.end())
        return status;
    std::vector<BYTE> types = ReadTypes(nativePath);
    const std::vector<bool> closedAfter = ClosedFigures(types);
    // Figures are matched by their position in the path, so a differing number of figures leaves
    // no way to tell which is which, and the library's result is kept.
    if (closedAfter == closedBefore || closedAfter.size() != closedBefore.size())
        return status;
    // Mark the last point of each figure that was closed; the figures keep their order.
    size_t figure = 0;
    bool changed = false;
    for (size_t i = 0; i < types.size(); ++i) {
        // A figure has no end marker of its own: its last point is the one before the next start,
        // or the last of the path.
        const bool last = i + 1 == types.size() || (types[i + 1] & PathPointTypePathTypeMask) == PathPointTypeStart;
        if (!last)
            continue;
        if (figure < closedBefore.size() && closedBefore[figure] && (types[i] & PathPointTypeCloseSubpath) == 0) {
            types[i] |= PathPointTypeCloseSubpath;
            changed = true;
        }
        // Counts at the end of each figure, closed or not, to stay level with closedBefore.
        ++figure;
    }
    if (!changed)
        return status;
    // Types cannot be changed in an existing native path, so it is rebuilt from the same points
    // with the corrected types. From here on a failure still returns the status of the flattening,
    // which succeeded; the path is then flat but without the restored marks.
    std::vector<PointF> points(types.size());
    FillMode mode = FillModeAlternate;
    GpPath* rebuilt = nullptr;
    if (GdipGetPathPoints(nativePath, points.data(), INT(points.size())) != Ok ||
        GdipGetPathFillMode(nativePath, &mode) != Ok ||
        GdipCreatePath2(points.data(), types.data(), INT(types.size()), mode, &rebuilt) != Ok || rebuilt == nullptr)
        return status;
    // The library builds an empty path from types it finds invalid (a figure of a single point,
    // as text can hold): keep the flattened path as it is then.
    INT rebuiltCount = 0;
    if (GdipGetPointCount(rebuilt, &rebuiltCount) != Ok || rebuiltCount != INT(types.size())) {
        GdipDeletePath(rebuilt);
        return status;
    }
    // Swapped only after the rebuilt path has proved complete. The stamp taken at the top covers
    // this replacement too.
    GdipDeletePath(nativePath);
    nativePath = rebuilt;
    return status;
}

Status GraphicsPath::Widen(const Pen* pen, const Matrix* matrix, REAL flatness)
{
    Changed();
    // The path is replaced in place by the outline of its stroke, so a caller that still needs the
    // original line must Clone it first.
    return SetStatus(GdipWidenPath(nativePath, pen ? pen->nativePen : nullptr,
                                   matrix ? matrix->nativeMatrix : nullptr, flatness));
}

Status GraphicsPath::Outline(const Matrix* matrix, REAL flatness)
{
    Changed();
    return SetStatus(GdipWindingModeOutline(nativePath, matrix ? matrix->nativeMatrix : nullptr, flatness));
}

Status GraphicsPath::Warp(const PointF* destPoints, INT count, const RectF& srcRect, const Matrix* matrix,
                          WarpMode warpMode, REAL flatness)
{
    Changed();
    // The flat function takes the matrix ahead of the destination points, unlike this method, and
    // the source rectangle as four numbers.
    return SetStatus(GdipWarpPath(nativePath, matrix ? matrix->nativeMatrix : nullptr, destPoints, count,
                                  srcRect.X, srcRect.Y, srcRect.Width, srcRect.Height, warpMode, flatness));
}

// ---------------------------------------------------------------- reading the path

INT GraphicsPath::GetPointCount() const
{
    // Stays 0 if the library call fails, so callers can size arrays from it without a further
    // check.
    INT count = 0;
    SetStatus(GdipGetPointCount(nativePath, &count));
    return count;
}

Status GraphicsPath::GetPathTypes(BYTE* types, INT count) const
{
    // count is the room in the caller's array, so it should come from GetPointCount. The same goes
    // for the GetPathPoints overloads.
    return SetStatus(GdipGetPathTypes(nativePath, types, count));
}

Status GraphicsPath::GetPathPoints(PointF* points, INT count) const
{
    return SetStatus(GdipGetPathPoints(nativePath, points, count));
}

Status GraphicsPath::GetPathPoints(Point* points, INT count) const
{
    return SetStatus(GdipGetPathPointsI(nativePath, points, count));
}

Status GraphicsPath::GetLastStatus() const
{
    // Reading clears: a failure is reported once, and a second call in a row returns Ok. That is
    // why this const method writes to lastResult.
    Status s = lastResult;
    lastResult = Ok;
    return s;
}

// ---------------------------------------------------------------- hit tests

BOOL GraphicsPath::IsVisible(const PointF& point, const Graphics* g) const
{
    return IsVisible(point.X, point.Y, g);
}

// The library answers from a pixel mask, about a unit off at edges, which is more than a handle
// measures at high zoom. The test is made here on the flattened outline instead: crossing parity
// for the alternate fill mode, the winding number for the winding mode, every figure closed.
BOOL GraphicsPath::IsVisible(REAL x, REAL y, const Graphics* /*g*/) const
{
    // The largest distance, in path units, by which the flattened outline may stray from the true
    // curve, and so the limit on how far off the answer can be near a curved edge.
    constexpr REAL flatness = 0.05f;
    // Kept from call to call on each thread: hit tests ask many paths in turn. What a very long
    // path made them hold is given back.
    thread_local std::vector<PointF> points;
    thread_local std::vector<BYTE> types;
    // Its destructor runs on each way out of the function, early returns included. Ordinary paths
    // leave the buffers allocated for the next call; once points has grown past 65536 entries,
    // both are emptied.
    struct GiveBackLong {
        ~GiveBackLong()
        {
            if (points.capacity() > 65536) {
                points = {};
                types = {};
            }
        }
    } giveBack;
    // A path without curves flattens to itself: its points are read as they stand, without the
    // flattened copy.
    INT count = 0;
    // Works on a local status from here, so each step runs only if those before it succeeded, the
    // clone is freed in one place, and the outcome is recorded once.
    Status status = GdipGetPointCount(nativePath, &count);
    types.resize(size_t(std::max(count, 0)));
    if (status == Ok && count > 0)
        status = GdipGetPathTypes(nativePath, types.data(), count);
    const bool curves = std::any_of(types.begin(), types.end(), [](BYTE type) {
        return (type & PathPointTypePathTypeMask) == PathPointTypeBezier;
    });
    GpPath* flat = nullptr;
    if (status == Ok && curves) {
        // Flattens a copy because this is a const query: the path must keep its curves and its
        // stamp.
        status = GdipClonePath(nativePath, &flat);
        if (status == Ok)
            status = GdipFlattenPath(flat, nullptr, flatness);
        if (status == Ok)
            status = GdipGetPointCount(flat, &count);
        // Flattening turns each curve into a number of line points, so both the count and the
        // types are read again from the copy.
        types.resize(size_t(std::max(count, 0)));
        if (status == Ok && count > 0)
            status = GdipGetPathTypes(flat, types.data(), count);
    }
    points.resize(types.size());
    if (status == Ok && count > 0)
        status = GdipGetPathPoints(flat != nullptr ? flat : nativePath, points.data(), count);
    FillMode mode = FillModeAlternate;
    if (status == Ok)
        status = GdipGetPathFillMode(nativePath, &mode);
    if (flat)
        GdipDeletePath(flat);
    SetStatus(status);
    // Fewer than three points enclose no area, so nothing is inside them.
    if (status != Ok || count < 3)
        return 0;

    long winding = 0;
    long crossings = 0;
    // Computed in double, so that the crossing position does not lose further precision to REAL
    // arithmetic.
    const double px = x, py = y;
    auto edge = [&](const PointF& a, const PointF& b) {
        // half-open in y, so a vertex on the ray counts once
        const double ay = a.Y, by = b.Y;
        // Also skips horizontal edges, so the division below cannot be by zero. With py 10, an
        // edge from y 0 to 10 is skipped and one from 10 to 20 is counted, so the vertex they
        // share counts once.
        if ((ay <= py) == (by <= py))
            return;
        const double t = (py - ay) / (by - ay);
        const double xi = a.X + t * (double(b.X) - a.X);
        // The ray runs towards greater x and the test is strict. For a square from 0 to 10, points
        // on the left and top edges are inside and those on the right and bottom edges are
        // outside, so two squares side by side do not both claim their shared edge.
        if (px < xi) {
            ++crossings;
            winding += (by > ay) ? 1 : -1;
        }
    };
    size_t start = 0;
    // Runs one step past the last point, so that the final figure gets its closing edge too. With
    // two triangles, i = 3 closes the first from point 2 to point 0 and moves start to 3; i = 6
    // closes the second from point 5 to point 3. A figure of one point gives an edge onto itself,
    // which is skipped as horizontal.
    for (size_t i = 1; i <= points.size(); ++i) {
        const bool figureEnds = i == points.size() || (types[i] & PathPointTypePathTypeMask) == PathPointTypeStart;
        if (!figureEnds) {
            edge(points[i - 1], points[i]);
            continue;
        }
        edge(points[i - 1], points[start]);   // fills close every figure
        start = i;
    }
    // The modes differ where figures overlap: inside two nested squares drawn the same way round
    // there are 2 crossings, so alternate says outside, while the winding number is 2 or -2 and
    // winding says inside. Drawn in opposite directions they sum to 0, and both say outside.
    return mode == FillModeWinding ? BOOL(winding != 0) : BOOL(crossings & 1);
}

BOOL GraphicsPath::IsVisible(const Point& point, const Graphics* g) const
{
    return IsVisible(point.X, point.Y, g);
}

BOOL GraphicsPath::IsVisible(INT x, INT y, const Graphics* g) const
{
    // Goes to the REAL test, so integer and real callers get the same answer. REAL holds whole
    // numbers exactly up to 16777216; larger ones may be rounded.
    return IsVisible(REAL(x), REAL(y), g);
}

BOOL GraphicsPath::IsOutlineVisible(const PointF& point, const Pen* pen, const Graphics* g) const
{
    return IsOutlineVisible(point.X, point.Y, pen, g);
}

BOOL GraphicsPath::IsOutlineVisible(REAL x, REAL y, const Pen* pen, const Graphics* g) const
{
    // Stays 0 if the library call fails, so an error reads as a miss and only the status tells
    // them apart. Unlike the fill test above, this one is answered by the library and does pass g
    // on.
    BOOL result = 0;
    SetStatus(GdipIsOutlineVisiblePathPoint(nativePath, x, y, pen ? pen->nativePen : nullptr,
                                            g ? g->nativeGraphics : nullptr, &result));
    return result;
}

BOOL GraphicsPath::IsOutlineVisible(const Point& point, const Pen* pen, const Graphics* g) const
{
    return IsOutlineVisible(point.X, point.Y, pen, g);
}

BOOL GraphicsPath::IsOutlineVisible(INT x, INT y, const Pen* pen, const Graphics* g) const
{
    BOOL result = 0;
    SetStatus(GdipIsOutlineVisiblePathPointI(nativePath, x, y, pen ? pen->nativePen : nullptr,
                                             g ? g->nativeGraphics : nullptr, &result));
    return result;
}

} // namespace Gdiplus
