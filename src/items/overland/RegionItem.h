#pragma once
// CRegionItem: an area of a landmass (a country, a forest) with a fill, a texture, an outline
// and an optional soft edge that fades fill and texture towards the outline.
#include "items/overland/ClosedAreaItem.h"
#include "properties/overland/RegionProperties.h"

class CRegionItem : public CClosedAreaItem
{
public:
    CRegionItem();
    CRegionItem(const CRegionItem& source);
    CRegionItem& operator=(const CRegionItem& source);
    ~CRegionItem() override = default;

    CItem* Clone() override;
    // Fill and texture (through the soft-edge mask when shown), then the outline; while drawn,
    // the drawing aids without fill.
    void Draw(Gdiplus::Graphics* graphics, bool drawing, bool intoBitmap, double zoom) override;
    // Whether Draw onto the map strokes any line with a pen: the outline, the thin outline while
    // dragged or edited, the wireframe look, a texture. A plain or soft-edged fill only fills (a soft
    // edge's layers are drawn as images), which leaves the graphics library's line state as it was.
    bool DrawsLines() const;
    // One path, the pen unscaled: filled and stroked, stroked, or filled; with neither shown
    // still stroked, so that the shape is exported. No texture or soft edge.
    void Draw(SvgGraphics* graphics, double scale) override;
    // The soft edge's layer pieces that Draw (not drawing, not into the item's bitmap) would make
    // on the target at the zoom, as jobs to run ahead of it (PrepareSoftArea).
    void PrepareSoftLayers(Gdiplus::Graphics* target, double zoom, std::vector<std::function<void()>>* jobs,
                           size_t* bytes);
    void DrawSelectionBox(Gdiplus::Graphics* graphics, PointEditPointType kind, double scale) override;
    // Its own record, or the area look of a Canvas, Landmass, Corridor, Closed Area, Cave or
    // Zone record; a properties-locked region refuses every record.
    bool SetProperties(CItemProperties* properties) override;

    // The finishing step of a drawn region.
    void CreateRegion(CTileImageList* textures, Gdiplus::Bitmap** slot, bool simplify, double tolerance,
                      bool follow);
    CRegionProperties GetRegionProperties() const { return properties; }

    CRegionProperties properties;

protected:
    CItemProperties& Record() override { return properties; }
    const CPropertyOutline& OutlineRecord() override { return properties.m_outline; }
    double BoundsMargin() override;

private:
    // Assigns a changed record: flags reset, bounds refreshed when the outline or soft edge
    // reach changed, bitmap rendered again.
    void ApplyRecord(const CRegionProperties& record);
};
