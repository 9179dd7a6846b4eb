#pragma once
// CStructureItem: a closed outline with a solid fill, a texture and an outline, standing inside a
// dungeon area or on a landmass. It takes the floor look of corridor and room records and the
// whole look of shape records.
#include "items/toolsettings/ShapedFixtureToolSettings.h"
#include "items/dungeon/ShapedFixtureItem.h"
#include "properties/dungeon/StructureProperties.h"

class CStructureItem : public CShapedFixtureItem
{
public:
    CStructureItem();
    CStructureItem(const CStructureItem& source);
    CStructureItem& operator=(const CStructureItem& source);

    CItem* Clone() override;
    // Fill, texture and outline; while drawn, the outline (or a thin black line) and the start
    // mark only; outline-only while dragged or point-edited.
    void Draw(Gdiplus::Graphics* graphics, bool live, bool ownBitmap, double scale) override;
    // Fill and outline, the outline width scaled.
    void Draw(SvgGraphics* graphics, double scale) override;
    CItemProperties* GetItemProperties() { return properties.Clone(); }

    CStructureProperties properties;

protected:
    CItemProperties& Record() override { return properties; }
    const CPropertyOutline& OutlineRecord() override { return properties.m_outline; }
    double BoundsMargin() override { return GetPenWidth(); }
    bool AssignOwnRecord(CItemProperties* record, bool& nameOnly) override;
    bool TakeOtherRecord(const CItemProperties* record) override;
};
