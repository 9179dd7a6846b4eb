#pragma once
// CWallItem: a free-standing dungeon wall (item kind 13): an open path of one or more segments,
// each with its own thickness, drawn with the wall record's fill or texture, outline, columns and
// shadow. Its only children are the doors and windows set into it. The segment editing is the
// shared one of CSegmentedPathItem; three perimeter caches (inner, outer, both) are kept until
// the shape changes.
//
// Its cached bitmap holds the wall alone; the combined bitmap the wall with its doors and
// windows.
#include <cstdint>
#include <vector>

#include "items/dungeon/SegmentedParentItem.h"
#include "items/toolsettings/WallToolSettings.h"
#include "properties/dungeon/DoorWinProperties.h"
#include "properties/dungeon/WallProperties.h"

class CWallItem : public CSegmentedParentItem
{
public:
    CWallItem();
    CWallItem(const CWallItem& source);
    CWallItem& operator=(const CWallItem& source);
    ~CWallItem() override;

    CItem* Clone() override;
    // The wall's record, or the selected door's, or the selected doors' records merged (ids
    // receives the ids of the doors whose record is returned).
    CItemProperties* GetSelectedItemProperties(std::vector<int>* ids) override;
    // The record with its size-common flag (and, for a selected segment, that segment's width).
    CItemProperties* GetProperties() override;
    void Draw(Gdiplus::Graphics* graphics, bool live, bool ownBitmap, double scale) override;
    // One stroke per segment in the fill colour at the segment's width; nothing of the doors.
    void Draw(SvgGraphics* graphics, double scale) override;
    // Selected under the transform or points-edit tool: the item model's test; otherwise within
    // the record's Size + 5 / zoom of the path; else any door or window.
    bool ContainsPoint(CAppData appData) override;
    using CParentItem::ContainsPoint;
    // Remembered while the outer perimeter, the outline and stroke sizes and the doors' paths
    // and visibility stay as they were (a turned wall's unturned box is measured each time).
    Gdiplus::RectF GetBounds(bool unrotated) override;
    // The bounds measured afresh: the outer perimeter's (unrotated: turned back by the wall's
    // angle about its centroid) grown by the outline size, united with the visible doors' paths,
    // grown by the stroke, widened to whole pixels and by 2 on every side.
    Gdiplus::RectF MeasuredBounds(bool unrotated);
    // The largest width, a wide door's share and the outline size.
    double GetPenWidth() override;
    void GetPerimeterPath(Gdiplus::GraphicsPath* out, PerimeterPath kind) override;
    // Object group "Wall": the common record, "SW", the item path, the click path, the record,
    // the doors and windows; undo snapshots also the three perimeter caches. See WallStorage.cpp.
    void Serialize(CXMLArchive& ar, int fileVersionMajor, int fileVersionMinor, bool undo) override;
    CToolSettings* GetToolSettings() override { return &toolSettings; }
    // A wall record, or the wall part and first shadow of a room or corridor record; answers
    // whether anything changed.
    bool SetProperties(CItemProperties* properties) override;
    // The doors and windows for kind 16, nothing for any other.
    std::vector<CItem*>* GetItemArrayForItem(ItemType type) override;
    // Appends a copy of the door, redraws both bitmaps; dirty receives the wall's bounds with
    // the lights the door concerns.
    CItem* AddDoorWin(CItem* item, CAppData appData, Gdiplus::RectF* dirty) override;
    using CParentItem::AddWall;

    // Finishes a drawn wall: the shape pen's figure, a new id, the box, the widths and both bitmaps.
    void CreateWall(CTileImageList* images, Gdiplus::Bitmap** itemSlot, Gdiplus::Bitmap** combinedSlot);
    // Empties the wall for the next drawing.
    void Reset();
    // Joins a second wall into this one; its pieces stay segments of their own.
    // A wall no segment meets is kept as segments of its own (always true).
    bool AddWall(CWallItem wall);
    // A copy of the record with the size-common flag and, for a single segment, its width.
    CWallProperties GetItemProperties();
    // Every door and window handed the wall's record and shadow again.
    void FitChildren();
    // The doors and windows fitted again to a path that was replaced as a whole (a cut), and the
    // wall drawn again with its openings where they now stand. Gives the area the doors took
    // before and take now.
    Gdiplus::RectF FitDoorsToOutline();
    // An undo step of the wall's points moved its doors and windows along it: they are drawn
    // again with it.
    void ReRenderAll(Gdiplus::RectF area, std::vector<int>* ids, UndoRedoAction action,
                     UndoRedoTarget target) override;
    // The light paths of its doors and windows appended to path: the gaps light passes through
    // and the blocks that stop it, each then united with what path held; the areas kept dark as
    // they come.
    void GetOverallDoorGapPath(Gdiplus::GraphicsPath* path);
    void GetOverallDoorBlockPath(Gdiplus::GraphicsPath* path);
    void GetOverallDoorClipPath(Gdiplus::GraphicsPath* path);

    CWallProperties properties;
    CWallToolSettings toolSettings;
    CDoorWinProperties doorWinProperties;  // the merged record of the selected doors and windows
    std::vector<CItem*> children;          // owned doors and windows

protected:
    int SegmentSize() override { return properties.m_size; }
    void FitChildList() override { FitChildren(); }
    std::vector<CItem*>& ChildList() override { return children; }
    unsigned long long ChildLayer() const override { return 0x20000; }  // the openings bit
    void MarkSegmentSizesEdited() override { properties.m_flags |= CWallProperties::FLAG_SIZE; }

private:
    // Whether any visible child is a door or window of the thickness "Wide".
    bool HasWideDoor();
    // The perimeter cache of the kind, built first when the geometry changed or it is empty.
    Gdiplus::GraphicsPath* FreshPerimeter(PerimeterPath kind);

    // What the last unturned bounds were measured from, and the box.
    struct BoundsMemo {
        bool valid = false;
        std::uint64_t perimeter = 0;  // the outer perimeter cache's stamp
        bool perimeterShown = false;  // and whether it held points
        int outline = 0;
        bool stroke = false;
        int strokeSize = 0;
        std::vector<std::uint64_t> doors;  // each child's path stamp, 0 when hidden or pathless
        Gdiplus::RectF box;
    };
    // Whether the present inputs are those the memo was measured from.
    bool BoundsMemoHolds();
    BoundsMemo boundsMemo;
};
