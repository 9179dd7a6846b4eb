#pragma once
// CZoneItem: a closed area with a solid fill and a texture that can fade out toward its border
// (soft edge), and an outline, drawn with every pen. Its bounds grow by the outline or half the
// spread, without the shaped fixtures' extra pixel.
#include "items/toolsettings/ShapedFixtureToolSettings.h"
#include "items/dungeon/ShapedFixtureItem.h"
#include "properties/dungeon/ZoneProperties.h"

class CZoneItem : public CShapedFixtureItem
{
public:
    CZoneItem();
    CZoneItem(const CZoneItem& source);
    CZoneItem& operator=(const CZoneItem& source);

    CItem* Clone() override;
    // follow: the view snaps to cell centres on a shown grid; the follow points then carry a
    // fractal closing.
    void Create(CTileImageList* textures, Gdiplus::Bitmap** slot, bool simplify, double tolerance, bool follow);
    Gdiplus::RectF GetBounds(bool unrotated) override { return CClosedAreaItem::GetBounds(unrotated); }
    void Draw(Gdiplus::Graphics* graphics, bool live, bool ownBitmap, double scale) override;
    // Fill and outline, the outline width not scaled.
    void Draw(SvgGraphics* graphics, double scale) override;
    // Selected with its outline hidden, under the transform tool or the shape-points edit: a faint
    // outline, then the base box.
    void DrawSelectionBox(Gdiplus::Graphics* graphics, PointEditPointType kind, double scale) override;
    CItemProperties* GetItemProperties() { return properties.Clone(); }

    CZoneProperties properties;

protected:
    CItemProperties& Record() override { return properties; }
    const CPropertyOutline& OutlineRecord() override { return properties.m_outline; }
    // Both shown: half the spread when the spread exceeds the outline size, else the outline
    // size; one shown: its value (half the spread); neither: 0.
    double BoundsMargin() override;
    double BoxSize() override { return BoundsMargin(); }
    bool AssignOwnRecord(CItemProperties* record, bool& nameOnly) override;
    bool TakeOtherRecord(const CItemProperties* record) override;
};
