#pragma once
// CCityWallItem: a city wall (item kind 25): an open centre line of one or more segments, each
// with its own width, drawn as a band with a roof line, an inner and an outer edge (flat, simple
// or battlemented) and a texture. Its only children are the wall towers standing on it, which it
// re-fits to its centre line after every change of its geometry. The segment editing is the
// shared one of CSegmentedPathItem; three perimeter caches (inner, outer, both) are kept until
// the shape changes.
//
// Sources: CityWallItem.cpp (records, children, editing, bounds, following), CityWallDraw.cpp
// (core outline and drawing), CityWallStorage.cpp.
#include <vector>

#include "items/toolsettings/CityWallToolSettings.h"
#include "items/dungeon/SegmentedParentItem.h"
#include "properties/city/CityWallProperties.h"
#include "properties/city/WallTowerProperties.h"

class CCityWallItem : public CSegmentedParentItem
{
public:
    CCityWallItem();
    CCityWallItem(const CCityWallItem& source);
    CCityWallItem& operator=(const CCityWallItem& source);
    ~CCityWallItem() override;

    CItem* Clone() override;
    // Outside the bounds: none. Else the first tower (from the last) that answers; a tower's
    // answer other than this wall wins at once; else this wall when the point lies within 5 /
    // zoom of the core outline (of the centre line for the partition tool).
    CItem* PointFollow(Gdiplus::PointF point, ItemType type, CItem* exclude) override;
    CItem* PointFollowComplex(Gdiplus::PointF point, Gdiplus::PointF second, ItemType type,
                              FollowType* follow) override;
    // The wall's record, the selected tower's, or the selected towers' records merged.
    CItemProperties* GetSelectedItemProperties(std::vector<int>* ids) override;
    // The record with its size-common flag (and, for a selected segment, that segment's width).
    CItemProperties* GetProperties() override;
    void Draw(Gdiplus::Graphics* graphics, bool live, bool ownBitmap, double scale) override;
    // One stroke per segment in the wall's colour at the segment's width; nothing else.
    void Draw(SvgGraphics* graphics, double scale) override;
    // Selected under the transform or points-edit tool: the item model's test; else within a band
    // of the record's Size (its magnitude) + 5 / zoom about the centre line.
    bool ContainsPoint(CAppData appData) override;
    using CParentItem::ContainsPoint;
    // The point of the core outline nearest the click (written back too).
    Gdiplus::PointF GetPerimeterPoint(Gdiplus::PointF point) override;
    // The perimeter's bounds grown by 1 (and the outer edge), united with the towers', in whole units.
    Gdiplus::RectF GetBounds(bool unrotated) override;
    // The largest segment width.
    double GetPenWidth() override;
    void GetPerimeterPath(Gdiplus::GraphicsPath* out, PerimeterPath kind) override;
    // The run of the core outline between a and b (second is left alone).
    void GetPathSegment(Gdiplus::GraphicsPath* out, Gdiplus::GraphicsPath* second, Gdiplus::PointF a,
                        Gdiplus::PointF b, Gdiplus::GraphicsPath* extra, Gdiplus::GraphicsPath* extra2) override;
    // Object group "CityWall": the common record, "SW", the centre line, the click path, the
    // record, the towers; undo snapshots also the three perimeter caches.
    void Serialize(CXMLArchive& ar, int fileVersionMajor, int fileVersionMinor, bool undo) override;
    CToolSettings* GetToolSettings() override { return &toolSettings; }
    // A city wall record (refused while the properties are locked) or a wall tower record (the
    // tower's look, Size and widths kept; also refused while locked); answers whether anything
    // changed.
    bool SetProperties(CItemProperties* properties) override;
    // The towers for kind 26, nothing for any other.
    std::vector<CItem*>* GetItemArrayForItem(ItemType type) override;
    // Moved by a translation, the towers go with the wall as they stand; any other change of
    // place puts them on the changed wall again.
    Gdiplus::RectF TransformChildren(Gdiplus::Matrix* matrix, bool render, bool scaleChildren) override;
    // Appends a copy of the tower, redraws both bitmaps; dirty receives the wall's bounds.
    CItem* AddWallTower(CItem* item, CAppData appData, Gdiplus::RectF* dirty) override;
    using CParentItem::AddWall;

    // Finishes a drawn wall: the shape pen's figure, a new id, the box, the widths and both bitmaps.
    void CreateCityWall(CTileImageList* images, Gdiplus::Bitmap** itemSlot, Gdiplus::Bitmap** combinedSlot);
    // Empties the wall for the next drawing.
    void Reset();
    // Joins a second city wall into this one; its pieces stay segments of their own.
    // A wall no segment meets is kept as segments of its own (always true).
    bool AddCityWall(CCityWallItem wall);
    // A copy of the record with the size-common flag and, for a single segment, its width.
    CCityWallProperties GetItemProperties();
    // Every tower handed the wall's record again, so that it places itself on the centre line.
    void FitTowers();
    // The outer perimeter of every visible tower appended to out.
    void GetTowerPerimeters(Gdiplus::GraphicsPath* out);

    // The core outline of the centre path: each figure widened by its own width (a missing width
    // is the last one, else the record's Size) and all united. The lists, each optional, receive
    // one entry per non-empty figure: the centre pieces lengthened at joints (owned by the
    // caller), the bands (owned by the caller), the lengthened and the plain end lines.
    void GetCityWallCorePath(Gdiplus::GraphicsPath* centre, Gdiplus::GraphicsPath* core,
                             std::vector<Gdiplus::GraphicsPath*>* pieces, std::vector<Gdiplus::GraphicsPath*>* bands,
                             std::vector<LineF>* lengthenedEnds, std::vector<LineF>* plainEnds,
                             std::vector<int> widths, double scale);
    void GetCityWallCorePath(Gdiplus::GraphicsPath* centre, Gdiplus::GraphicsPath* core, std::vector<int> widths,
                             double scale);

    CCityWallProperties properties;
    CCityWallToolSettings toolSettings;
    CWallTowerProperties towerProperties;  // the merged record of the selected towers
    std::vector<CItem*> towers;            // owned wall towers

protected:
    int SegmentSize() override { return properties.m_size; }
    void FitChildList() override { FitTowers(); }
    std::vector<CItem*>& ChildList() override { return towers; }
    unsigned long long ChildLayer() const override { return 0x80000000ULL; }  // the wall tower bit
    void MarkSegmentSizesEdited() override { properties.m_flags |= CCityWallProperties::FLAG_SIZE; }

private:
    // Applies a record that has already been merged into a copy of the wall's own.
    bool ApplyRecord(const CCityWallProperties& record, bool sizeRules);
    // The core outline at scale 1 from the wall's own widths (for following and snapping).
    void OwnCorePath(Gdiplus::GraphicsPath* core);
};

// The order in which the segments of a city wall are painted: a narrower segment that ends
// inside a wider band, and a segment that crosses a band away from their shared joint, come
// before that band. Reorders every list alike; at most four moves per position, and a move that
// would bring back the band the previous move took away is passed over.
namespace citywall {
void OrderSegments(std::vector<Gdiplus::GraphicsPath*>& pieces, std::vector<Gdiplus::GraphicsPath*>& bands,
                   std::vector<LineF>& lengthened, std::vector<LineF>& plain, std::vector<int>& widths);
} // namespace citywall
