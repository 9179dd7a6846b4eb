#pragma once
// CPlotItem: a parcel of land on a city map, a closed area with a fill, a texture and an outline,
// drawn click by click with the line or Bezier pen or dragged as a tool shape.
#include "items/overland/ClosedAreaItem.h"
#include "properties/city/PlotProperties.h"

class CPlotItem : public CClosedAreaItem
{
public:
    CPlotItem();
    CPlotItem(const CPlotItem& source);
    CPlotItem& operator=(const CPlotItem& source);
    ~CPlotItem() override = default;

    CItem* Clone() override;
    // Builds the tool shape from the preview and start points: outline closed, click path open.
    void FinalizeShapePath() override;
    // A click of the plot tool: the line pen adds lines, the Bezier pen starts the next curve.
    void AddPoint(Gdiplus::PointF point) override;
    // Fill and texture, outline, and while placed live the preview and the start sign.
    void Draw(Gdiplus::Graphics* graphics, bool live, bool ownBitmap, double scale) override;
    // One filled and outlined path; no texture.
    void Draw(SvgGraphics* graphics, double scale) override;
    // The outline widened by the outline size (figures united), grown by 2, cut to whole numbers.
    Gdiplus::RectF GetBounds(bool rotated) override;
    // Its own record only; locked properties refuse it.
    bool SetProperties(CItemProperties* properties) override;

    void Reset() override;
    // Finishes a drawn plot: the tool shape or the closing stretch, a new id, optional
    // simplification, bounds and rendering.
    void Create(CTileImageList* images, Gdiplus::Bitmap** holder, bool simplify, double tolerance);
    CPlotProperties GetItemProperties() const { return properties; }

    CPlotProperties properties;

protected:
    CItemProperties& Record() override { return properties; }
    const CPropertyOutline& OutlineRecord() override { return properties.m_outline; }
    double BoundsMargin() override { return properties.m_outline.GetSize() + 2.0; }

private:
    double ToolRatio() const;
};
