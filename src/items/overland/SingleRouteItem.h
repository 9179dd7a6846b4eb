#pragma once
// CSingleRouteItem: what the travel route and the railroad share. Each is one open item with a
// route path of its own (one figure per stroke) and its click path beside it, no per-segment
// widths: adding points while drawing, finishing, merging, segment deletion, hit tests, the
// perimeter, positioning, storage and the drawing frame (outline while dragged, the scaled and
// placed copies, the segment being drawn). The kinds add their records, settings and strokes.
#include "items/core/Item.h"

class CSingleRouteItem : public CItem
{
public:
    CSingleRouteItem(const CSingleRouteItem&) = delete;
    CSingleRouteItem& operator=(const CSingleRouteItem&) = delete;
    ~CSingleRouteItem() override;

    // Moves the item so that its centroid lands on the point.
    void SetPosition(Gdiplus::PointF point, bool flag) override;
    void SetSelected(bool select, Gdiplus::PointF point, CAppData appData) override;
    // Removes the selected figure from the route and click paths.
    void DeleteSegmentSelected() override;
    void AddPoint(Gdiplus::PointF point) override;
    // The drawing frame, then the kind's stroke (DrawRoute).
    void Draw(Gdiplus::Graphics* graphics, bool drawing, bool relative, double scale) override;
    // Within Size + 5 screen pixels of a figure (the base test while transformed or point-edited).
    bool ContainsPoint(CAppData appData) override;
    double GetPenWidth() override { return RouteSize(); }
    // The route widened by Size with round ends; the kind is not used.
    void GetPerimeterPath(Gdiplus::GraphicsPath* out, PerimeterPath kind) override;
    Gdiplus::GraphicsPath* GetItemPath() override { return routePath; }
    // The first figure within Size + 5 map pixels; -1 for a single figure or none.
    int GetSelectedPath(Gdiplus::PointF point) override;
    // The kind's object group: common record, route path, click path, the record's own group.
    void Serialize(CXMLArchive& ar, int fileVersionMajor, int fileVersionMinor, bool undo) override;
    // A change of pen clears the pending Bezier and freehand buffer; the record is copied in.
    void SetToolSettings(CToolSettings* settings) override;

    // Empties the item for a new drawing.
    virtual void Reset();
    // One figure through the points (route and click path), the box refreshed (legend samples,
    // previews and tests).
    void SetPolyline(const std::vector<Gdiplus::PointF>& points);
    // Joins the figures of a second route of the kind into this one.
    void AddRoute(CSingleRouteItem* other);

protected:
    explicit CSingleRouteItem(ItemType kind);
    // The shared part of a copy: the base, start point, selection and textures; a new route path.
    void CopyRoute(const CSingleRouteItem& source);
    // The finishing step: slot, id, box and cached bitmap.
    void FinishRoute(Gdiplus::Bitmap** slot);

    virtual int RouteSize() const = 0;
    // The width of the thinnest stroke drawn along the route at scale 1: a route crowded below
    // a pixel, or zigzagging finer than that stroke, is drawn through a reduced copy.
    virtual double ThinnestStroke() const { return RouteSize(); }
    virtual CToolSettings& RouteSettings() = 0;
    virtual void SerializeRecord(CXMLArchive& ar) = 0;
    // Draws the scaled (and placed) route copy with its click copy.
    virtual void DrawRoute(Gdiplus::Graphics* graphics, Gdiplus::GraphicsPath* route, Gdiplus::GraphicsPath* clicks,
                           bool relative, double scale) = 0;
    // The railroad previews a shape primitive while it is drawn.
    virtual bool PreviewsShapes() const { return false; }
    // The shape primitive's height over width.
    double ShapeRatio();

    Gdiplus::GraphicsPath* routePath;  // owned
};
