#pragma once
// CBoundaryItem: a political or natural border on a landmass: a closed area whose line is always
// drawn, with an optional soft band inside the line (the inner stroke), fill and texture. An
// unselected boundary is hit only near its line.
#include "items/overland/ClosedAreaItem.h"
#include "properties/overland/BoundaryProperties.h"

class CBoundaryItem : public CClosedAreaItem
{
public:
    CBoundaryItem();
    CBoundaryItem(const CBoundaryItem& source);
    CBoundaryItem& operator=(const CBoundaryItem& source);
    ~CBoundaryItem() override = default;

    CItem* Clone() override;
    // Fill, texture and inner stroke, then the line whatever the outline's show flag; in the
    // wireframe states only the line, 2 pixels wide.
    void Draw(Gdiplus::Graphics* graphics, bool drawing, bool intoBitmap, double zoom) override;
    // Outside the boundary and partition tools, a selected boundary under the select tool and
    // an unselected one (not under the partition tool) are hit within the outline size + 5 of
    // the line; otherwise the base test decides.
    // One path, the pen unscaled: filled and stroked, or stroked; no texture or inner stroke.
    void Draw(SvgGraphics* graphics, double scale) override;
    bool ContainsPoint(CAppData appData) override;
    using CItem::ContainsPoint;
    // Only a boundary record; a properties-locked boundary refuses it.
    bool SetProperties(CItemProperties* properties) override;

    void CreateBoundary(CTileImageList* textures, Gdiplus::Bitmap** slot, bool simplify, double tolerance,
                        bool follow);
    CBoundaryProperties GetBoundaryProperties() const { return properties; }

    CBoundaryProperties properties;

protected:
    CItemProperties& Record() override { return properties; }
    const CPropertyOutline& OutlineRecord() override { return properties.m_outline; }
    // The outline size whatever its show flag: the line is stroked in any case.
    double BoundsMargin() override { return properties.m_outline.GetSize(); }
};
