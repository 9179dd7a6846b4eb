#pragma once
// CContourRegionItem: a closed area whose interior shows nested inward rings, like the height
// lines of a hill: shaded bands, contour lines or both, over an optional fill and under an
// optional texture, with an outline and soft edges. The rings are cached in the item, in its
// own frame (moved by minus its bounds' origin, scale 1), and rebuilt only when stale or when
// the shape changed; each drawing maps them to its own frame.
#include <vector>

#include "items/overland/ClosedAreaItem.h"
#include "properties/overland/ContourRegionProperties.h"

class CContourRegionItem : public CClosedAreaItem
{
public:
    // The panel's largest number of levels; more from a file are built and drawn as this many.
    static constexpr int kMaxLevels = 10;

    CContourRegionItem();
    CContourRegionItem(const CContourRegionItem& source);
    CContourRegionItem& operator=(const CContourRegionItem& source);
    ~CContourRegionItem() override;

    CItem* Clone() override;
    // Fill, bands, contour lines and texture (inside the contour soft edge when shown), then the
    // outline; while drawn, the drawing aids without fill.
    void Draw(Gdiplus::Graphics* graphics, bool drawing, bool intoBitmap, double zoom) override;
    // A group: the outline path, then every ring in its shade colour (lines, bands or both);
    // no texture or soft edges.
    void Draw(SvgGraphics* graphics, double scale) override;
    void DrawSelectionBox(Gdiplus::Graphics* graphics, PointEditPointType kind, double scale) override;
    // Only a contour region record; a properties-locked item refuses it.
    bool SetProperties(CItemProperties* properties) override;
    void Reset() override;

    void CreateContourRegion(CTileImageList* textures, Gdiplus::Bitmap** slot, bool simplify, double tolerance,
                             bool follow);
    CContourRegionProperties GetContourRegionProperties() const { return properties; }

    // Rebuilds the rings from the outline when the shape changed or the rings are stale: ring 0
    // the outline itself, ring k the outline moved inward by the spacing function's share of
    // 4 x area / length, times the factor. The flag is not used.
    void BuildCountours(Gdiplus::GraphicsPath* outline, double factor, bool flag);
    // The number of levels that are built: the edge level, at most kMaxLevels.
    int GetLevels() const;

    const std::vector<Gdiplus::GraphicsPath*>& GetRings() const { return rings; }
    const std::vector<int>& GetRingOffsets() const { return offsets; }
    bool AreRingsStale() const { return ringsStale; }
    // How many times the rings were rebuilt (drawings that found them stale).
    int GetRingBuildCount() const { return ringBuilds; }

    CContourRegionProperties properties;

protected:
    CItemProperties& Record() override { return properties; }
    const CPropertyOutline& OutlineRecord() override { return properties.m_outline; }
    // The largest of: outline size (else 1), contour line width + 1 for lines (else 1), a
    // quarter of the contour soft-edge spread (else 1).
    double BoundsMargin() override;

private:
    void FreeRings();
    void CopyRings(const CContourRegionItem& source);
    // The rings brought up to date in the item's own frame (outline moved by minus bounds); the
    // map point of that frame's origin.
    Gdiplus::PointF UpdateRings(const Gdiplus::RectF& bounds);
    // Ring k mapped by the matrix (a new path).
    Gdiplus::GraphicsPath* MappedRing(size_t k, const Gdiplus::Matrix& map) const;
    // The band layers over the window of the layer (layer pixels), each ring's bitmap onto one
    // bands bitmap of the window's size, the contour opacity applied once; ring 0 covers the whole
    // bitmap when wholeFirst. Null when a bitmap could not be made.
    Gdiplus::Bitmap* DrawBands(const Gdiplus::Matrix& toLocal, const Gdiplus::Matrix& toTarget,
                               const Gdiplus::Rect& window, const Gdiplus::RectF& area, double zoom, bool wholeFirst);
    // How far the band soft edges read around a pixel of the layer at the zoom.
    double BandsReach(double zoom) const;
    // Contour lines of rings first .. N-1 through the matrix.
    void DrawLines(Gdiplus::Graphics* graphics, const Gdiplus::Matrix& map, size_t first, double zoom);

    std::vector<Gdiplus::GraphicsPath*> rings;  // owned
    std::vector<int> offsets;
    bool ringsStale;
    int ringBuilds;
    Gdiplus::PointF ringOrigin;  // the bounds' corner the rings were built from
    Gdiplus::PointF ringAnchor;  // the outline's exact bounds' corner at that time
};
