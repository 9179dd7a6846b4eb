#pragma once
// CPoolItem: a closed outline filled with water: the water (fill and texture inside the rim),
// depth rings darkening toward the middle, a rim drawn as a wall from the embedded wall record,
// and a soft edge fading the whole at the border. The inner and outer edges of the rim band are
// cached per kind; a pure move moves them, undo snapshots carry all three, built for the shape
// as it stands when the snapshot is stored.
#include <vector>

#include "items/toolsettings/ShapedFixtureToolSettings.h"
#include "items/dungeon/ShapedFixtureItem.h"
#include "properties/dungeon/PoolProperties.h"

class CPoolItem : public CShapedFixtureItem
{
public:
    // The deepest ring count drawn, whatever Level a file holds.
    static constexpr int kMaxDepthLevel = 12;

    CPoolItem();
    CPoolItem(const CPoolItem& source);
    CPoolItem& operator=(const CPoolItem& source);
    ~CPoolItem() override;

    CItem* Clone() override;
    // Only the Line and Bezier pens add pieces.
    void AddPoint(Gdiplus::PointF point) override;
    void Draw(Gdiplus::Graphics* graphics, bool live, bool ownBitmap, double scale) override;
    // One path filled with the water and stroked with the rim colour, whatever is shown.
    void Draw(SvgGraphics* graphics, double scale) override;
    // The wall thickness: the rim's Size, plus 0.15 x Size when its outline is shown.
    double GetPenWidth() override;
    void GetPerimeterPath(Gdiplus::GraphicsPath* out, PerimeterPath kind) override;
    Gdiplus::RectF Transform(Gdiplus::Matrix* matrix, bool render) override;
    void Serialize(CXMLArchive& ar, int fileVersionMajor, int fileVersionMinor, bool identity) override;
    void Reset() override;
    CItemProperties* GetItemProperties() { return properties.Clone(); }

    // How far ring i (1..n) of a shore edge of that Level and Size shrinks the water, in map units;
    // n = min(Level, 12), nothing for a Level of 0 or less.
    static std::vector<double> DepthRingInsets(int level, int size);

    CPoolProperties properties;
    int perimeterBuilds = 0;  // how many times a perimeter cache was filled (tests and benchmarks)

protected:
    CItemProperties& Record() override { return properties; }
    const CPropertyOutline& OutlineRecord() override { return properties.m_walls.m_outline; }
    double BoundsMargin() override { return GetPenWidth(); }
    bool AssignOwnRecord(CItemProperties* record, bool& nameOnly) override;
    bool TakeOtherRecord(const CItemProperties* record) override;
    void BoxSizeChanged() override { geometryDirty = true; }

private:
    void DrawDepthRings(Gdiplus::Graphics* graphics, Gdiplus::GraphicsPath* copy, double scale);
    void DrawRim(Gdiplus::Graphics* graphics, Gdiplus::GraphicsPath* copy, const Gdiplus::RectF& bounds, double scale,
                 bool outlineOnly, bool shifted);
    void ClearCaches();

    Gdiplus::GraphicsPath* caches[3];  // owned: kinds inner, outer, both
};
