#pragma once
// CRoadItem: an open item of several segments (one figure of the centre line each), each with
// one width. The body is every segment stroked at its width with flat ends; where a segment
// ends on the end of a segment at least as wide it reaches into it far enough to close the
// joint. Edge lines run round the body and a centre line along it. Three perimeters (inner,
// outer, both) are cached until the shape changes.
//
// The centre line, the click path and the width list hold one entry per segment, in the same
// order.
#include <memory>
#include <vector>

#include "items/core/Item.h"
#include "items/toolsettings/RouteToolSettings.h"
#include "properties/overland/RoadProperties.h"

class CRoadItem : public CItem
{
public:
    CRoadItem();
    CRoadItem(const CRoadItem& source);
    CRoadItem& operator=(const CRoadItem& source);
    ~CRoadItem() override;

    CItem* Clone() override;
    // Moves the road so that its centroid lands on the point.
    void SetPosition(Gdiplus::PointF point, bool flag) override;
    // Starts a new segment of the record's size.
    void NewPath() override;
    void SetSelected(bool select, Gdiplus::PointF point, CAppData appData) override;
    // Removes the selected segment and its width; the only segment stays.
    void DeleteSegmentSelected() override;
    // The record, flagged uniform when the selected, single or every segment agree.
    CItemProperties* GetProperties() override;
    void AddPoint(Gdiplus::PointF point) override;
    void Draw(Gdiplus::Graphics* graphics, bool drawing, bool intoBitmap, double scale) override;
    // Whether Draw onto a graphics strokes any line with a pen: the edges, the centre line, the
    // creation preview or the editing line. Only fills leave the graphics library's line state as it was.
    bool DrawsLines() const;
    // One path per segment at its width times the scale, in the fill colour and style.
    void Draw(SvgGraphics* graphics, double scale) override;
    // The base transform; a pure matrix change carries the cached perimeters along.
    Gdiplus::RectF Transform(Gdiplus::Matrix* matrix, bool render) override;
    Gdiplus::RectF GetBounds(bool unrotated) override;
    // The largest width plus the edge width.
    double GetPenWidth() override;
    std::vector<int> GetPathStartWidths() override { return widths; }
    void SetPathStartWidths(std::vector<int> list) override { widths = std::move(list); }
    // Through the cache of the kind; all three are dropped when the shape changed.
    void GetPerimeterPath(Gdiplus::GraphicsPath* out, PerimeterPath kind) override;
    Gdiplus::GraphicsPath* GetItemPath() override { return centrePath; }
    // The first segment within its width + 5 map pixels; -1 for a single segment or none.
    int GetSelectedPath(Gdiplus::PointF point) override;
    // Object group "Road": common record, "SW", centre line, click path, record; with
    // withOutline also three perimeter places, stored empty and read past (the perimeters are
    // built again on first use).
    void Serialize(CXMLArchive& ar, int fileVersionMajor, int fileVersionMinor, bool withOutline) override;
    CToolSettings* GetToolSettings() override { return &toolSettings; }
    void SetToolSettings(CToolSettings* settings) override;
    // Its own record (widths by selection); the size and look of a Travel Route or Line record.
    // A properties-locked road refuses every record.
    bool SetProperties(CItemProperties* properties) override;

    // Joins a second road into this one.
    void AddRoad(CRoadItem road);
    // Empties the item for a new drawing.
    void Reset();
    // The finishing step of a drawn road.
    void CreateRoad(CTileImageList* textures, Gdiplus::Bitmap** slot, bool unused, double unusedScale);
    // One segment through the points (centre line and click path) at the record's size, the
    // shape marked changed and the box refreshed (legend samples, previews and tests).
    void SetPolyline(const std::vector<Gdiplus::PointF>& points);
    CRoadProperties GetItemProperties();
    void SetFirstSegmentWidth(int width);
    // The body of the centre-line path at scale 1: the flat-ended segment bands with their
    // junction caps (solid), or the dash shapes (dashed).
    void BuildBody(Gdiplus::GraphicsPath* centre, Gdiplus::GraphicsPath* body);
    // Whether Draw keeps the last body it built and takes a copy of it while the centre line,
    // the widths, the size and the style it was built from are the same (on by default; off
    // builds every body afresh). The body does not depend on the scale, so the pages of a print
    // and an export reuse the one the view's own drawing built.
    static void KeepBodies(bool on);
    // Builds and keeps the body a drawing at the scale would take, without drawing: an export or
    // a print page fills it on worker threads before its drawing. Touches the road alone.
    void PrepareBody(double scale);

    CRoadProperties properties;
    CRoadToolSettings toolSettings;
    std::vector<int> widths;
    int perimeterBuilds = 0;  // how many perimeter caches were built (counted for checks)

private:
    void RefreshBounds() { RecomputeBoundingBox(); }
    // The list padded with its last entry (or the size) or cut to the figure count.
    void FitWidths();
    int WidthAt(size_t k) const;
    void ClearCaches();
    // The centre line as Draw builds the body from it at the scale: reduced where it is dense.
    void ReduceForScale(std::unique_ptr<Gdiplus::GraphicsPath>& work, double scale) const;
    // The body of the centre line through the kept one when it was built from the same inputs.
    std::unique_ptr<Gdiplus::GraphicsPath> BodyOf(Gdiplus::GraphicsPath* centre);

    // The last body Draw built and what it was built from (not copied with the road).
    struct BodyMemo {
        std::vector<Gdiplus::PointF> points;
        std::vector<BYTE> types;
        std::vector<int> widths;
        int size = 0;
        int style = 0;
        std::unique_ptr<Gdiplus::GraphicsPath> body;
    };
    BodyMemo bodyMemo;

    Gdiplus::GraphicsPath* centrePath;  // owned
    Gdiplus::GraphicsPath* caches[3];   // owned, by PerimeterPath kind; null until first asked for
};
