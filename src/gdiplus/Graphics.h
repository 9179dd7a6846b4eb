#pragma once
// A drawing surface: quality settings, transforms, drawing, filling, images and text.
// The clip and its queries are defined with the Region layer (GraphicsClip.cpp).

#include "gdiplus/GdiplusBase.h"

namespace Gdiplus {

class Brush;
class Font;
class GraphicsPath;
class Image;
class ImageAttributes;
class Matrix;
class Pen;
class Region;
class StringFormat;

class Graphics : public GdiplusBase {
public:
    friend class Bitmap;
    friend class Font;
    friend class GraphicsPath;
    friend class Region;

    static Graphics* FromImage(Image* image);
    explicit Graphics(Image* image);
    // Takes ownership of the native graphics (deleted with this object).
    explicit Graphics(GpGraphics* native);
    virtual ~Graphics();
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    GpGraphics* GetNativeGraphics() const { return nativeGraphics; }
    Status GetLastStatus() const;

    void Flush(FlushIntention intention = FlushIntentionFlush);
    HDC GetHDC();
    void ReleaseHDC(HDC hdc);

    // ---- quality settings
    Status SetRenderingOrigin(INT x, INT y);
    Status GetRenderingOrigin(INT* x, INT* y) const;
    Status SetCompositingMode(CompositingMode compositingMode);
    CompositingMode GetCompositingMode() const;
    Status SetCompositingQuality(CompositingQuality compositingQuality);
    CompositingQuality GetCompositingQuality() const;
    Status SetTextRenderingHint(TextRenderingHint newMode);
    TextRenderingHint GetTextRenderingHint() const;
    Status SetTextContrast(UINT contrast);
    UINT GetTextContrast() const;
    InterpolationMode GetInterpolationMode() const;
    Status SetInterpolationMode(InterpolationMode interpolationMode);
    SmoothingMode GetSmoothingMode() const;
    Status SetSmoothingMode(SmoothingMode smoothingMode);
    PixelOffsetMode GetPixelOffsetMode() const;
    Status SetPixelOffsetMode(PixelOffsetMode pixelOffsetMode);

    // ---- transforms and units
    // libgdiplus ignores the page scale; this layer folds it into the native world transform
    // (GdipGetWorldTransform on the native graphics answers world x page scale; GetTransform the
    // world transform alone). TransformPoints is computed here (libgdiplus lacks it).
    Status SetTransform(const Matrix* matrix);
    Status ResetTransform();
    Status MultiplyTransform(const Matrix* matrix, MatrixOrder order = MatrixOrderPrepend);
    Status TranslateTransform(REAL dx, REAL dy, MatrixOrder order = MatrixOrderPrepend);
    Status ScaleTransform(REAL sx, REAL sy, MatrixOrder order = MatrixOrderPrepend);
    Status RotateTransform(REAL angle, MatrixOrder order = MatrixOrderPrepend);
    Status GetTransform(Matrix* matrix) const;
    Status SetPageUnit(Unit unit);
    Status SetPageScale(REAL scale);
    Unit GetPageUnit() const;
    REAL GetPageScale() const;
    REAL GetDpiX() const;
    REAL GetDpiY() const;
    Status TransformPoints(CoordinateSpace destSpace, CoordinateSpace srcSpace, PointF* pts, INT count) const;
    Status TransformPoints(CoordinateSpace destSpace, CoordinateSpace srcSpace, Point* pts, INT count) const;

    // ---- saved states and containers
    GraphicsState Save() const;
    Status Restore(GraphicsState gstate);
    GraphicsContainer BeginContainer(const RectF& dstrect, const RectF& srcrect, Unit unit);
    GraphicsContainer BeginContainer(const Rect& dstrect, const Rect& srcrect, Unit unit);
    GraphicsContainer BeginContainer();
    Status EndContainer(GraphicsContainer state);

    // ---- lines and outlines
    Status DrawLine(const Pen* pen, REAL x1, REAL y1, REAL x2, REAL y2);
    Status DrawLine(const Pen* pen, const PointF& pt1, const PointF& pt2);
    Status DrawLines(const Pen* pen, const PointF* points, INT count);
    Status DrawLine(const Pen* pen, INT x1, INT y1, INT x2, INT y2);
    Status DrawLine(const Pen* pen, const Point& pt1, const Point& pt2);
    Status DrawLines(const Pen* pen, const Point* points, INT count);
    Status DrawArc(const Pen* pen, REAL x, REAL y, REAL width, REAL height, REAL startAngle, REAL sweepAngle);
    Status DrawArc(const Pen* pen, const RectF& rect, REAL startAngle, REAL sweepAngle);
    Status DrawArc(const Pen* pen, INT x, INT y, INT width, INT height, REAL startAngle, REAL sweepAngle);
    Status DrawArc(const Pen* pen, const Rect& rect, REAL startAngle, REAL sweepAngle);
    Status DrawBezier(const Pen* pen, REAL x1, REAL y1, REAL x2, REAL y2, REAL x3, REAL y3, REAL x4, REAL y4);
    Status DrawBezier(const Pen* pen, const PointF& pt1, const PointF& pt2, const PointF& pt3, const PointF& pt4);
    Status DrawBeziers(const Pen* pen, const PointF* points, INT count);
    Status DrawBezier(const Pen* pen, INT x1, INT y1, INT x2, INT y2, INT x3, INT y3, INT x4, INT y4);
    Status DrawBezier(const Pen* pen, const Point& pt1, const Point& pt2, const Point& pt3, const Point& pt4);
    Status DrawBeziers(const Pen* pen, const Point* points, INT count);
    Status DrawRectangle(const Pen* pen, const RectF& rect);
    Status DrawRectangle(const Pen* pen, REAL x, REAL y, REAL width, REAL height);
    Status DrawRectangles(const Pen* pen, const RectF* rects, INT count);
    Status DrawRectangle(const Pen* pen, const Rect& rect);
    Status DrawRectangle(const Pen* pen, INT x, INT y, INT width, INT height);
    Status DrawRectangles(const Pen* pen, const Rect* rects, INT count);
    Status DrawEllipse(const Pen* pen, const RectF& rect);
    Status DrawEllipse(const Pen* pen, REAL x, REAL y, REAL width, REAL height);
    Status DrawEllipse(const Pen* pen, const Rect& rect);
    Status DrawEllipse(const Pen* pen, INT x, INT y, INT width, INT height);
    Status DrawPie(const Pen* pen, const RectF& rect, REAL startAngle, REAL sweepAngle);
    Status DrawPie(const Pen* pen, REAL x, REAL y, REAL width, REAL height, REAL startAngle, REAL sweepAngle);
    Status DrawPie(const Pen* pen, const Rect& rect, REAL startAngle, REAL sweepAngle);
    Status DrawPie(const Pen* pen, INT x, INT y, INT width, INT height, REAL startAngle, REAL sweepAngle);
    Status DrawPolygon(const Pen* pen, const PointF* points, INT count);
    Status DrawPolygon(const Pen* pen, const Point* points, INT count);
    Status DrawPath(const Pen* pen, const GraphicsPath* path);
    Status DrawCurve(const Pen* pen, const PointF* points, INT count);
    Status DrawCurve(const Pen* pen, const PointF* points, INT count, REAL tension);
    Status DrawCurve(const Pen* pen, const PointF* points, INT count, INT offset, INT numberOfSegments,
                     REAL tension = 0.5f);
    Status DrawCurve(const Pen* pen, const Point* points, INT count);
    Status DrawCurve(const Pen* pen, const Point* points, INT count, REAL tension);
    Status DrawCurve(const Pen* pen, const Point* points, INT count, INT offset, INT numberOfSegments,
                     REAL tension = 0.5f);
    Status DrawClosedCurve(const Pen* pen, const PointF* points, INT count);
    Status DrawClosedCurve(const Pen* pen, const PointF* points, INT count, REAL tension);
    Status DrawClosedCurve(const Pen* pen, const Point* points, INT count);
    Status DrawClosedCurve(const Pen* pen, const Point* points, INT count, REAL tension);

    // ---- fills
    Status Clear(const Color& color);
    Status FillRectangle(const Brush* brush, const RectF& rect);
    Status FillRectangle(const Brush* brush, REAL x, REAL y, REAL width, REAL height);
    Status FillRectangles(const Brush* brush, const RectF* rects, INT count);
    Status FillRectangle(const Brush* brush, const Rect& rect);
    Status FillRectangle(const Brush* brush, INT x, INT y, INT width, INT height);
    Status FillRectangles(const Brush* brush, const Rect* rects, INT count);
    Status FillPolygon(const Brush* brush, const PointF* points, INT count);
    Status FillPolygon(const Brush* brush, const PointF* points, INT count, FillMode fillMode);
    Status FillPolygon(const Brush* brush, const Point* points, INT count);
    Status FillPolygon(const Brush* brush, const Point* points, INT count, FillMode fillMode);
    Status FillEllipse(const Brush* brush, const RectF& rect);
    Status FillEllipse(const Brush* brush, REAL x, REAL y, REAL width, REAL height);
    Status FillEllipse(const Brush* brush, const Rect& rect);
    Status FillEllipse(const Brush* brush, INT x, INT y, INT width, INT height);
    Status FillPie(const Brush* brush, const RectF& rect, REAL startAngle, REAL sweepAngle);
    Status FillPie(const Brush* brush, REAL x, REAL y, REAL width, REAL height, REAL startAngle, REAL sweepAngle);
    Status FillPie(const Brush* brush, const Rect& rect, REAL startAngle, REAL sweepAngle);
    Status FillPie(const Brush* brush, INT x, INT y, INT width, INT height, REAL startAngle, REAL sweepAngle);
    Status FillPath(const Brush* brush, const GraphicsPath* path);
    Status FillClosedCurve(const Brush* brush, const PointF* points, INT count);
    Status FillClosedCurve(const Brush* brush, const PointF* points, INT count, FillMode fillMode,
                           REAL tension = 0.5f);
    Status FillClosedCurve(const Brush* brush, const Point* points, INT count);
    Status FillClosedCurve(const Brush* brush, const Point* points, INT count, FillMode fillMode,
                           REAL tension = 0.5f);
    Status FillRegion(const Brush* brush, const Region* region);

    // ---- text (length -1: up to the terminating null)
    Status DrawString(const WCHAR* string, INT length, const Font* font, const RectF& layoutRect,
                      const StringFormat* stringFormat, const Brush* brush);
    Status DrawString(const WCHAR* string, INT length, const Font* font, const PointF& origin, const Brush* brush);
    Status DrawString(const WCHAR* string, INT length, const Font* font, const PointF& origin,
                      const StringFormat* stringFormat, const Brush* brush);
    Status MeasureString(const WCHAR* string, INT length, const Font* font, const RectF& layoutRect,
                         const StringFormat* stringFormat, RectF* boundingBox, INT* codepointsFitted = nullptr,
                         INT* linesFilled = nullptr) const;
    Status MeasureString(const WCHAR* string, INT length, const Font* font, const SizeF& layoutRectSize,
                         const StringFormat* stringFormat, SizeF* size, INT* codepointsFitted = nullptr,
                         INT* linesFilled = nullptr) const;
    Status MeasureString(const WCHAR* string, INT length, const Font* font, const PointF& origin,
                         const StringFormat* stringFormat, RectF* boundingBox) const;
    Status MeasureString(const WCHAR* string, INT length, const Font* font, const RectF& layoutRect,
                         RectF* boundingBox) const;
    Status MeasureString(const WCHAR* string, INT length, const Font* font, const PointF& origin,
                         RectF* boundingBox) const;
    Status MeasureCharacterRanges(const WCHAR* string, INT length, const Font* font, const RectF& layoutRect,
                                  const StringFormat* stringFormat, INT regionCount, Region* regions) const;

    // ---- images
    Status DrawImage(Image* image, const PointF& point);
    Status DrawImage(Image* image, REAL x, REAL y);
    Status DrawImage(Image* image, const RectF& rect);
    Status DrawImage(Image* image, REAL x, REAL y, REAL width, REAL height);
    Status DrawImage(Image* image, const Point& point);
    Status DrawImage(Image* image, INT x, INT y);
    Status DrawImage(Image* image, const Rect& rect);
    Status DrawImage(Image* image, INT x, INT y, INT width, INT height);
    // Three points: the destination parallelogram's upper-left, upper-right and lower-left corners.
    Status DrawImage(Image* image, const PointF* destPoints, INT count);
    Status DrawImage(Image* image, const Point* destPoints, INT count);
    Status DrawImage(Image* image, REAL x, REAL y, REAL srcx, REAL srcy, REAL srcwidth, REAL srcheight, Unit srcUnit);
    Status DrawImage(Image* image, const RectF& destRect, REAL srcx, REAL srcy, REAL srcwidth, REAL srcheight,
                     Unit srcUnit, const ImageAttributes* imageAttributes = nullptr, DrawImageAbort callback = nullptr,
                     void* callbackData = nullptr);
    Status DrawImage(Image* image, const RectF& destRect, const RectF& sourceRect, Unit srcUnit,
                     const ImageAttributes* imageAttributes = nullptr);
    Status DrawImage(Image* image, const PointF* destPoints, INT count, REAL srcx, REAL srcy, REAL srcwidth,
                     REAL srcheight, Unit srcUnit, const ImageAttributes* imageAttributes = nullptr,
                     DrawImageAbort callback = nullptr, void* callbackData = nullptr);
    Status DrawImage(Image* image, INT x, INT y, INT srcx, INT srcy, INT srcwidth, INT srcheight, Unit srcUnit);
    Status DrawImage(Image* image, const Rect& destRect, INT srcx, INT srcy, INT srcwidth, INT srcheight,
                     Unit srcUnit, const ImageAttributes* imageAttributes = nullptr, DrawImageAbort callback = nullptr,
                     void* callbackData = nullptr);
    Status DrawImage(Image* image, const Point* destPoints, INT count, INT srcx, INT srcy, INT srcwidth,
                     INT srcheight, Unit srcUnit, const ImageAttributes* imageAttributes = nullptr,
                     DrawImageAbort callback = nullptr, void* callbackData = nullptr);

    // ---- clip (GraphicsClip.cpp)
    Status SetClip(const Graphics* g, CombineMode combineMode = CombineModeReplace);
    Status SetClip(const RectF& rect, CombineMode combineMode = CombineModeReplace);
    Status SetClip(const Rect& rect, CombineMode combineMode = CombineModeReplace);
    Status SetClip(const GraphicsPath* path, CombineMode combineMode = CombineModeReplace);
    Status SetClip(const Region* region, CombineMode combineMode = CombineModeReplace);
    Status IntersectClip(const RectF& rect);
    Status IntersectClip(const Rect& rect);
    Status IntersectClip(const Region* region);
    Status ExcludeClip(const RectF& rect);
    Status ExcludeClip(const Rect& rect);
    Status ExcludeClip(const Region* region);
    Status ResetClip();
    Status TranslateClip(REAL dx, REAL dy);
    Status TranslateClip(INT dx, INT dy);
    Status GetClip(Region* region) const;
    Status GetClipBounds(RectF* rect) const;
    Status GetClipBounds(Rect* rect) const;
    Status GetVisibleClipBounds(RectF* rect) const;
    Status GetVisibleClipBounds(Rect* rect) const;
    BOOL IsClipEmpty() const;
    BOOL IsVisibleClipEmpty() const;
    // Draws as on a surface of only those rows of the bitmap (device pixels from top, height of
    // them): nothing reaches the rows outside them, and the visible area is reckoned within them,
    // while the clip itself stays as set (infinite until one is). A band of a larger bitmap so
    // stands for a bitmap of its own that keeps the larger one's coordinates.
    Status SetSurfaceRows(INT top, INT height);
    BOOL IsVisible(INT x, INT y) const;
    BOOL IsVisible(const Point& point) const;
    BOOL IsVisible(REAL x, REAL y) const;
    BOOL IsVisible(const PointF& point) const;
    BOOL IsVisible(const RectF& rect) const;
    BOOL IsVisible(const Rect& rect) const;

protected:
    Graphics() = default;
    void SetNativeGraphics(GpGraphics* graphics) { nativeGraphics = graphics; }
    Status SetStatus(Status status) const
    {
        if (status != Ok)
            lastResult = status;
        return status;
    }

    GpGraphics* nativeGraphics = nullptr;
    mutable Status lastResult = Ok;

private:
    // The library strokes the edge of every path it fills, one pixel wide, with the line join,
    // miter limit, cap and dashes of the last pen it drew with on this graphics; a path fill puts
    // back the lines of a new graphics first when a pen has drawn since (Graphics.cpp).
    bool penDrawn = false;
    GpPen* plainPen = nullptr;
    Status NativeFillPath(GpBrush* brush, GpPath* path);
    struct ClipState;                      // defined in GraphicsClip.cpp
    ClipState* clipState = nullptr;
    void ReapplyClip();                    // after any change of world transform, page unit or page scale
    void SaveClipState(GraphicsState state, bool container = false);
    void RestoreClipState(GraphicsState state);
    void FreeClipState();
    void PrepareContainerClipState();      // just before the library opens a container
    // World to device as drawing places it (the transform hidden by enclosing containers included).
    void DeviceMatrix(double m[6]) const;
    Status DrawImageNearest(Image* image, const PointF* destPoints, const RectF& source,
                            const ImageAttributes* imageAttributes);

    // Far geometry (GraphicsFar.cpp, FarGeometry.h). The library rasterises wrongly what reaches
    // too far off the surface: fills and strokes are tested first (IsNear: all within the safe
    // range under the device transform). FillFar and DrawFar test the path's own points again,
    // and when something is far draw the part near the visible area and answer true (with the
    // status); false when all is near, and the caller draws as usual.
    bool IsNear(const PointF* points, INT count) const;
    bool IsNear(const Point* points, INT count) const;
    bool IsNear(const RectF& bounds) const;
    // A path fill (fillMode null: the path's own mode), or with a fill mode a polygon fill (which
    // adds no outline to the shape, as the library's path fills do).
    bool FillFar(const Brush* brush, const GraphicsPath* path, const FillMode* fillMode, Status& status);
    bool DrawFar(const Pen* pen, const GraphicsPath* path, Status& status);
    // The device rectangle drawing can reach: the surface within the clip's bounds (GraphicsClip.cpp).
    RectF VisibleDeviceBounds() const;

    // Whether the library can draw the source rectangle of the image onto the destination
    // parallelogram (upper-left, upper-right, lower-left corners): Ok, ValueOverflow for a bitmap
    // it cannot draw from, Aborted for a draw to leave out (Graphics.cpp says why).
    Status CheckImageDraw(Image* image, const PointF* destPoints, const RectF& source) const;
    Status CheckImageDraw(Image* image, const RectF& destRect, const RectF& source) const;
};

} // namespace Gdiplus
