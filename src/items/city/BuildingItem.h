#pragma once
// CBuildingItem: a city building drawn from a template (rectangle, polygon, ellipse, joined
// wings, courtyard block) and seen from above as a roof. The outline keeps a fixed point order
// per template, which the roof lines, faces and shading read by index; mirroring restores that
// order. Parents read its building type for the building panel.
//
// Sources: BuildingItem.cpp (record, tool settings, placement, transforms, storage),
// BuildingDraw.cpp (drawing, roof lines, roof textures and shading).
#include "items/toolsettings/BuildingToolSettings.h"
#include "items/core/Item.h"
#include "properties/city/BuildingProperties.h"
#include "properties/PropertyEnums.h"

class CBuildingItem : public CItem
{
public:
    // A building (kind 24, box item, light blocking) of the rectangle type with the building
    // defaults and the building tool's defaults.
    CBuildingItem();
    CBuildingItem(const CBuildingItem& source);
    CBuildingItem& operator=(const CBuildingItem& source);
    ~CBuildingItem() override;

    CItem* Clone() override;
    // Moves the centroid onto the point without rendering again.
    void SetPosition(Gdiplus::PointF point, bool flag) override;
    // The base's mirror about the centre, then the templates' point order restored.
    Gdiplus::RectF Flip(bool horizontal, bool vertical) override;
    // Builds the outline (closed) and the click path (open) from the start and preview points.
    void FinalizeShapePath() override;
    CItemProperties* GetProperties() override { return &properties; }
    // A click of the building tool: the first sets the start point.
    void AddPoint(Gdiplus::PointF point) override;
    void Draw(Gdiplus::Graphics* graphics, bool live, bool ownBitmap, double scale) override;
    // One filled and outlined path; no texture, roof or courtyard ring.
    void Draw(SvgGraphics* graphics, double scale) override;
    // General matrices as for every item; a pure mirror also restores the point order.
    Gdiplus::RectF Transform(Gdiplus::Matrix* matrix, bool render) override;
    // A building shows no point handles.
    Gdiplus::RectF DrawItemPoints(Gdiplus::Graphics* graphics, PointEditPointType kind, double scale) override;
    Gdiplus::RectF GetBounds(bool rotated) override;
    double GetPenWidth() override;
    // The outline (with the courtyard's ring, reversed) grown by the outline size.
    void GetPerimeterPath(Gdiplus::GraphicsPath* out, PerimeterPath kind) override;
    Gdiplus::GraphicsPath* GetItemPath() override { return outline; }
    void Serialize(CXMLArchive& ar, int fileVersionMajor, int fileVersionMinor, bool identity) override;
    CToolSettings* GetToolSettings() override { return &toolSettings; }
    // Takes a CBuildingToolSettings whole; the item's rotate flag follows the tool's.
    void SetToolSettings(CToolSettings* settings) override;
    bool SetProperties(CItemProperties* properties) override;

    // Appends the template's outline built from the start point, the preview point and the tool
    // settings; open gives the click path's form. ratio = ratio height / ratio width.
    void AddBuildingToPath(Gdiplus::GraphicsPath* target, bool open, double ratio);
    // A courtyard's inner ring, scaled Size, appended as a figure of its own (reversed when
    // asked); nothing for other templates or an outline of fewer than four corners.
    void AddExtraBuildingPaths(Gdiplus::GraphicsPath* target, double scale, bool reverse);
    // Bounds of a path grown by the outline (widened, flattened, optionally unturned), grown by
    // 1 and cut to whole numbers.
    Gdiplus::RectF GetBounds(Gdiplus::GraphicsPath* path, bool rotated);
    // The outline and, for a courtyard, its ring reversed.
    void GetPathForMeasureTool(Gdiplus::GraphicsPath* target);
    // Clears the item for a new placement.
    void Reset();
    // Finishes a placed building: outline and click path built, new id, bounds, rendering.
    void Create(CTileImageList* images, Gdiplus::Bitmap** holder);
    CBuildingProperties GetItemProperties() const { return properties; }

    // The roof faces' textures and shading on the zoomed drawing path (with a courtyard's ring).
    void DrawRoofTextureAndShading(Gdiplus::Graphics* graphics, Gdiplus::GraphicsPath* path, Gdiplus::RectF bounds,
                                   bool ownBitmap, bool unused, double zoom);
    // Whether a face whose eave has this angle lies in shadow for the roof's light.
    bool IsSideShaded(double theta);
    // The centre line of a wrapped circle's texture band: the flattened drawing path moved
    // inwards by half its radius, so that it stays inside the circle at any zoom (at zoom 1 the
    // band, as wide as the radius, then reaches from the centre to the rim); reversed.
    void WrappedCircleCentreLine(Gdiplus::GraphicsPath* path, Gdiplus::GraphicsPath* out);

    BuildingType GetBuildingType() const { return buildingType; }
    void SetBuildingType(BuildingType type) { buildingType = type; }
    bool GetBuildingRotate() const { return buildingRotate; }

    CBuildingProperties properties;
    CBuildingToolSettings toolSettings;
    BuildingType buildingType;
    bool buildingRotate;

private:
    Gdiplus::GraphicsPath* outline;  // owned; closed, in map coordinates

    double ToolRatio() const;
    // Whether the roof type is one the template allows.
    static bool RoofAllowed(BuildingType type, RoofType roof);
    // Reverses both paths, turns the outline's distinct points one place (right or left) and
    // rebuilds the outline closed and the click path open from them.
    void ReorderPaths(bool right);
    // The rotated bounding box from the outline.
    void RefreshBox();
    // Roof lines on the drawing path.
    void DrawRoofLines(Gdiplus::Graphics* graphics, Gdiplus::GraphicsPath* path, double scale);
    // The ellipse roof: texture (flat, wrapped circle or wrapped oval halves) and shading.
    void DrawEllipseRoof(Gdiplus::Graphics* graphics, Gdiplus::GraphicsPath* path, const std::vector<Gdiplus::PointF>& p,
                         Gdiplus::PointF origin, Gdiplus::RectF area, bool ownBitmap, double zoom, bool shade);
};
