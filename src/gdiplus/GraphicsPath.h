/*
 * Wraps a raw library path pointer, nativePath, in a class whose building and changing methods
 * answer with a Status. Coordinates come in float and integer forms, as overloads side by side.
 * Two pieces of state go with the pointer: lastResult, which keeps the latest failure given to
 * SetStatus, and stamp, which lets a holder of earlier path data tell whether it is still current.
 * Code that alters the native path by another route, as GraphicsPathIterator does, has to call
 * Changed() so that the stamp keeps its meaning.
 */
#pragma once
// A sequence of figures made of lines and cubic Bezier curves, over the library's path object.

#include <cstdint>
#include "gdiplus/GdiplusBase.h"

namespace Gdiplus {

class Graphics;
class Matrix;
class Pen;
class FontFamily;
class StringFormat;

class GraphicsPath : public GdiplusBase {
public:
    friend class Graphics;
    friend class Region;
    friend class PathGradientBrush;
    friend class GraphicsPathIterator;
    friend class CustomLineCap;

    GraphicsPath(FillMode fillMode = FillModeAlternate);
    // The two arrays run in parallel: types[i] says how points[i] belongs to its figure, so both
    // must hold at least count entries.
    GraphicsPath(const PointF* points, const BYTE* types, INT count, FillMode fillMode = FillModeAlternate);
    GraphicsPath(const Point* points, const BYTE* types, INT count, FillMode fillMode = FillModeAlternate);
    ~GraphicsPath();
    // A member-wise copy would leave two objects holding the same nativePath; Clone() is the way
    // to a second path, and its caller has to delete the result.
    GraphicsPath(const GraphicsPath&) = delete;
    GraphicsPath& operator=(const GraphicsPath&) = delete;

    GraphicsPath* Clone() const;
    Status Reset();
    FillMode GetFillMode() const;
    Status SetFillMode(FillMode fillmode);
    Status GetPathData(PathData* pathData) const;
    Status StartFigure();
    Status CloseFigure();
    Status CloseAllFigures();
    Status SetMarker();
    Status ClearMarkers();
    Status Reverse();
    Status GetLastPoint(PointF* lastPoint) const;

    Status AddLine(const PointF& pt1, const PointF& pt2);
    Status AddLine(REAL x1, REAL y1, REAL x2, REAL y2);
    Status AddLines(const PointF* points, INT count);
    Status AddLine(const Point& pt1, const Point& pt2);
    Status AddLine(INT x1, INT y1, INT x2, INT y2);
    Status AddLines(const Point* points, INT count);

    // Angles are in degrees, measured clockwise from the x axis: a start of 0 and a sweep of 90
    // run from the right end of the rectangle's ellipse to its bottom.
    Status AddArc(const RectF& rect, REAL startAngle, REAL sweepAngle);
    Status AddArc(REAL x, REAL y, REAL width, REAL height, REAL startAngle, REAL sweepAngle);
    Status AddArc(const Rect& rect, REAL startAngle, REAL sweepAngle);
    Status AddArc(INT x, INT y, INT width, INT height, REAL startAngle, REAL sweepAngle);

    Status AddBezier(const PointF& pt1, const PointF& pt2, const PointF& pt3, const PointF& pt4);
    Status AddBezier(REAL x1, REAL y1, REAL x2, REAL y2, REAL x3, REAL y3, REAL x4, REAL y4);
    // The first curve takes four points and each further one three, starting at the previous end,
    // so count has to be 3n + 1: 7 points give two curves.
    Status AddBeziers(const PointF* points, INT count);
    Status AddBezier(const Point& pt1, const Point& pt2, const Point& pt3, const Point& pt4);
    Status AddBezier(INT x1, INT y1, INT x2, INT y2, INT x3, INT y3, INT x4, INT y4);
    Status AddBeziers(const Point* points, INT count);

    Status AddCurve(const PointF* points, INT count);
    Status AddCurve(const PointF* points, INT count, REAL tension);
    // The segments start at points[offset], so offset + numberOfSegments has to stay below count:
    // with 5 points, offset 1 and 2 segments, the curve runs from points[1] to points[3].
    Status AddCurve(const PointF* points, INT count, INT offset, INT numberOfSegments, REAL tension);
    Status AddCurve(const Point* points, INT count);
    Status AddCurve(const Point* points, INT count, REAL tension);
    Status AddCurve(const Point* points, INT count, INT offset, INT numberOfSegments, REAL tension);
    Status AddClosedCurve(const PointF* points, INT count);
    Status AddClosedCurve(const PointF* points, INT count, REAL tension);
    Status AddClosedCurve(const Point* points, INT count);
    Status AddClosedCurve(const Point* points, INT count, REAL tension);

    Status AddRectangle(const RectF& rect);
    Status AddRectangles(const RectF* rects, INT count);
    Status AddRectangle(const Rect& rect);
    Status AddRectangles(const Rect* rects, INT count);
    // libgdiplus repeats the first point at the end of the figure.
    Status AddPolygon(const PointF* points, INT count);
    Status AddPolygon(const Point* points, INT count);
    Status AddEllipse(const RectF& rect);
    Status AddEllipse(REAL x, REAL y, REAL width, REAL height);
    Status AddEllipse(const Rect& rect);
    Status AddEllipse(INT x, INT y, INT width, INT height);
    Status AddPie(const RectF& rect, REAL startAngle, REAL sweepAngle);
    Status AddPie(REAL x, REAL y, REAL width, REAL height, REAL startAngle, REAL sweepAngle);
    Status AddPie(const Rect& rect, REAL startAngle, REAL sweepAngle);
    Status AddPie(INT x, INT y, INT width, INT height, REAL startAngle, REAL sweepAngle);
    // With connect true, the first figure of addingPath is joined to the last figure here,
    // provided both are open; a closed figure stays separate.
    Status AddPath(const GraphicsPath* addingPath, BOOL connect);
    // As AddPath(&GraphicsPath(points, types, count), FALSE). Into an empty path whose figures
    // end closed, the library's path is made from the arrays in one copy, without the path
    // growing through copies of its own.
    Status AddFigures(const PointF* points, const BYTE* types, INT count);

    Status AddString(const WCHAR* string, INT length, const FontFamily* family, INT style, REAL emSize,
                     const PointF& origin, const StringFormat* format);
    Status AddString(const WCHAR* string, INT length, const FontFamily* family, INT style, REAL emSize,
                     const RectF& layoutRect, const StringFormat* format);
    Status AddString(const WCHAR* string, INT length, const FontFamily* family, INT style, REAL emSize,
                     const Point& origin, const StringFormat* format);
    Status AddString(const WCHAR* string, INT length, const FontFamily* family, INT style, REAL emSize,
                     const Rect& layoutRect, const StringFormat* format);

    Status Transform(const Matrix* matrix);
    Status GetBounds(RectF* bounds, const Matrix* matrix = nullptr, const Pen* pen = nullptr) const;
    Status GetBounds(Rect* bounds, const Matrix* matrix = nullptr, const Pen* pen = nullptr) const;
    Status Flatten(const Matrix* matrix = nullptr, REAL flatness = FlatnessDefault);
    // libgdiplus 6.1 only flattens here (the pen is not applied) and logs "NOT IMPLEMENTED".
    Status Widen(const Pen* pen, const Matrix* matrix = nullptr, REAL flatness = FlatnessDefault);
    // libgdiplus 6.1 flattens the path and answers NotImplemented.
    Status Outline(const Matrix* matrix = nullptr, REAL flatness = FlatnessDefault);
    // libgdiplus 6.1 only flattens here (the points are not moved) and logs "NOT IMPLEMENTED".
    Status Warp(const PointF* destPoints, INT count, const RectF& srcRect, const Matrix* matrix = nullptr,
                WarpMode warpMode = WarpModePerspective, REAL flatness = FlatnessDefault);

    INT GetPointCount() const;
    // count is the room in the caller's array; GetPointCount() gives the size to allocate.
    Status GetPathTypes(BYTE* types, INT count) const;
    Status GetPathPoints(PointF* points, INT count) const;
    Status GetPathPoints(Point* points, INT count) const;
    Status GetLastStatus() const;
    // A number that every change of the path replaces, unique over all paths of the process: a
    // path showing a stamp seen before still has the points and types it had then.
    std::uint64_t GetStamp() const { return stamp; }

    BOOL IsVisible(const PointF& point, const Graphics* g = nullptr) const;
    BOOL IsVisible(REAL x, REAL y, const Graphics* g = nullptr) const;
    BOOL IsVisible(const Point& point, const Graphics* g = nullptr) const;
    BOOL IsVisible(INT x, INT y, const Graphics* g = nullptr) const;
    BOOL IsOutlineVisible(const PointF& point, const Pen* pen, const Graphics* g = nullptr) const;
    BOOL IsOutlineVisible(REAL x, REAL y, const Pen* pen, const Graphics* g = nullptr) const;
    BOOL IsOutlineVisible(const Point& point, const Pen* pen, const Graphics* g = nullptr) const;
    BOOL IsOutlineVisible(INT x, INT y, const Pen* pen, const Graphics* g = nullptr) const;

protected:
    explicit GraphicsPath(GpPath* native);
    // Only swaps the pointer: the previous native path is not released here, so a caller that
    // replaces a live one must deal with it first. Changed() goes with the swap because the new
    // native path may hold other points.
    void SetNativePath(GpPath* native)
    {
        Changed();
        nativePath = native;
    }
    void Changed();
    // Passes the status through and records failures only, so a later success does not wipe an
    // earlier error: after InvalidParameter and then Ok, the second call returns Ok while
    // lastResult still holds InvalidParameter.
    Status SetStatus(Status status) const
    {
        if (status != Ok)
            lastResult = status;
        return status;
    }

    GpPath* nativePath = nullptr;
    // Mutable because SetStatus, which writes it, is const and so can be used from const queries.
    mutable Status lastResult = Ok;

private:
    // Static because a stamp must differ from those of all other paths, not just from this
    // object's earlier ones.
    static std::uint64_t NextStamp();
    // A default initializer, so a constructor need not set it for a new path to start with its own
    // number.
    std::uint64_t stamp = NextStamp();
};

} // namespace Gdiplus
