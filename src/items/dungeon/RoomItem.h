#pragma once
// CRoomItem: a room (item kind 10, "Closed Area"), a closed outline of one or more figures (some
// lying inside others as holes) with a wall along it. It owns the dungeon fixtures, labels,
// features, links and light sources placed inside it, one list per kind. It draws its outline
// point by point with the room tool, keeps the three perimeters of its wall band (the floor-side
// edge, the outside edge, both) built on demand and moved with the room, and answers its bounds
// with the wall, its stroke extent and the doors and light that hang over it.
//
// The members are defined by topic: RoomItem.cpp (construction, copies, children, identity),
// RoomOutline.cpp (drawing the outline, node edits, transforms), RoomBounds.cpp (perimeters,
// bounds, pen width, dangle, hit tests).
#include <memory>

#include "items/core/parent/ParentItem.h"
#include "items/dungeon/DungeonChildLists.h"
#include "items/toolsettings/DungeonToolSettings.h"
#include "properties/dungeon/RoomProperties.h"

struct CDungeonSelectionRecords;

class CRoomItem : public CParentItem
{
public:
    // An empty room: no outline, empty perimeters and lists, the line pen, no start.
    CRoomItem();
    // A deep copy keeping the source's id and combined-bitmap cell; selection records start anew.
    CRoomItem(const CRoomItem& source);
    // Destroys this room's children first, then copies as the copy constructor does.
    CRoomItem& operator=(const CRoomItem& source);
    // Frees the outline, the perimeters and every child.
    ~CRoomItem() override;

    CItem* Clone() override;
    // Moves the room with its children so that the outline's centroid lands on the point.
    void SetPosition(Gdiplus::PointF point, bool flag) override;
    // The outline's own point and segment drags, then the doors and the combined bitmap follow.
    Gdiplus::RectF MovePoints(Gdiplus::PointF from, Gdiplus::PointF to, bool dragging) override;
    Gdiplus::RectF MoveSegment(Gdiplus::PointF from, Gdiplus::PointF to, bool dragging) override;
    void GetAllChildrenVector(std::vector<CItem*>* children) override;
    // Puts the tool's shape between the preview point and the start into the outline.
    void FinalizeShapePath() override;
    CItemProperties* GetProperties() override { return &properties; }
    // One click of the room tool.
    void AddPoint(Gdiplus::PointF point) override;
    // Inside the room with its wall (or on it), or on one of its doors and windows.
    bool ContainsPoint(CAppData appData) override;
    using CParentItem::ContainsPoint;
    // The outline; a pure translation moves the perimeters, anything else has them rebuilt.
    Gdiplus::RectF Transform(Gdiplus::Matrix* matrix, bool render) override;
    using CParentItem::Transform;
    // Flips and turns by a given angle, reporting the openings and light over the wall as well.
    Gdiplus::RectF Rotate(double degrees, Gdiplus::PointF centre, bool dragging, bool aboutCentre) override;
    using CParentItem::Rotate;
    Gdiplus::RectF Flip(bool horizontal, bool vertical) override;
    Gdiplus::RectF Flip(bool horizontal, bool vertical, Gdiplus::PointF axis) override;
    // The outline as drawn with its wall (cached while nothing it depends on changes).
    Gdiplus::RectF GetBounds(bool unrotated) override;
    Gdiplus::RectF GetBoundsWithDangle() override;
    Gdiplus::RectF GetDangle() override;
    double GetPenWidth() override;
    // Appends the perimeter of the kind (0 floor side, 1 outside, 2 both edges).
    void GetPerimeterPath(Gdiplus::GraphicsPath* out, PerimeterPath kind) override;
    Gdiplus::GraphicsPath* GetItemPath() override { return itemPath; }
    void CopyChildren(std::vector<CItem*>* out) override;
    // Node edits of the room or its selected child, then the doors take the wall again.
    bool DeleteNode(Gdiplus::PointF point, Gdiplus::RectF* dirty) override;
    bool AddNode(Gdiplus::PointF point) override;
    bool MakeLine(Gdiplus::PointF point, Gdiplus::RectF* dirty) override;
    bool MakeCurve(Gdiplus::PointF point) override;
    CToolSettings* GetToolSettings() override { return &toolSettings; }
    // A new pen clears the Bezier and freehand state; then the whole record is copied in.
    void SetToolSettings(CToolSettings* settings) override;
    void GetAllParentsVector(std::vector<CParentItem*>* parents) override;
    std::vector<CItem*>* GetItemArrayForItem(ItemType type) override;

    // ---- adding children (AreaChildHooks.cpp, AreaJoins.cpp, AreaFeatures.cpp)
    CItem* AddItem(CItem* item, CAppData appData, Gdiplus::RectF* dirty, int landmass) override;
    CItem* AddLabel(CItem* item, CAppData appData, Gdiplus::RectF* dirty) override;
    CItem* AddFeature(CItem* item, CAppData appData, Gdiplus::RectF* dirty, FeaturePlacement placement,
                      bool flag) override;
    CItem* AddLink(CItem* item, CAppData appData, Gdiplus::RectF* dirty) override;
    CItem* AddWall(CItem* item, CAppData appData, Gdiplus::RectF* dirty, int landmass, int parent) override;
    CItem* AddPool(CItem* item, CAppData appData, Gdiplus::RectF* dirty) override;
    CItem* AddStructure(CItem* item, CAppData appData, Gdiplus::RectF* dirty) override;
    CItem* AddZone(CItem* item, CAppData appData, Gdiplus::RectF* dirty) override;
    CItem* AddPath(CItem* item, CAppData appData, Gdiplus::RectF* dirty, int landmass, int parent) override;
    CItem* AddStream(CItem* item, CAppData appData, Gdiplus::RectF* dirty, int landmass, int parent) override;
    CItem* AddStairs(CItem* item, CAppData appData, Gdiplus::RectF* dirty) override;
    CItem* AddDoorWin(CItem* item, CAppData appData, Gdiplus::RectF* dirty) override;
    CItem* AddLightSource(CItem* item, CAppData appData, Gdiplus::RectF* dirty) override;

    // ---- combined bitmap with the children, and the children drawn for printing and export
    // (AreaPreRender.cpp, AreaLights.cpp, AreaChildrenDraw.cpp); shown through CParentItem::RenderItem.
    void PreRenderCombined(bool live, wxString name, Gdiplus::RectF rect, bool flag) override;
    // An undo step of the room's points moved its doors and windows along its wall: they are
    // drawn again with it.
    void ReRenderAll(Gdiplus::RectF area, std::vector<int>* ids, UndoRedoAction action,
                     UndoRedoTarget target) override;
    bool DrawChildren(Gdiplus::Graphics* graphics, double scale, unsigned long long mask, bool exportChildren,
                      bool selectedOnly) override;
    bool DrawChildren(SvgGraphics* graphics, double scale, unsigned long long mask, bool exportChildren,
                      bool selectedOnly) override;

    // ---- storage (AreaStorage.cpp): the record and every child list, files and undo snapshots
    void Serialize(CXMLArchive& ar, int fileVersionMajor, int fileVersionMinor, bool identity) override;

    // ---- properties (AreaProperties.cpp): own and pasted records, the selected children's records
    bool SetProperties(CItemProperties* record) override;
    CItemProperties* GetSelectedItemProperties(std::vector<int>* ids) override;
    bool SetFeatureProperties(CFeatureProperties record, Gdiplus::RectF* dirty, bool* onlyName,
                              std::vector<int>* ids) override;
    bool SetLabelProperties(CLabelProperties record, Gdiplus::RectF* dirty, std::vector<int>* ids) override;
    bool SetLinkProperties(CLinkProperties record, Gdiplus::RectF* dirty, bool* onlyName,
                           std::vector<int>* ids) override;
    // A copy of the record, owned by the caller.
    CRoomProperties GetItemProperties();

    // ---- drawing the area alone (RoomDraw.cpp)
    void Draw(Gdiplus::Graphics* graphics, bool temporary, bool relative, double scale) override;
    void Draw(SvgGraphics* svg, double scale) override;
    // One part of the area as the landmass paints a group of areas that merge their walls: the
    // floor, or the walls with their strokes, columns and door openings; merge walls is not
    // consulted. Map pixels times scale, not relative.
    void DrawMergedPart(Gdiplus::Graphics* graphics, double scale, bool walls);
    // Appends the floor outline (map pixels times scale) that the walls of other merged areas
    // leave out.
    void GetMergedFloorPath(Gdiplus::GraphicsPath* out, double scale);

    // The libraries are borrowed: neither copied nor freed.
    void SetImageLists(CTileImageList* features, CTileImageList* textures);
    // Finishes a newly drawn room: a new id, the cells, the closing line, optional point
    // reduction, the box and the bitmaps.
    void Create(CTileImageList* features, CTileImageList* textures, Gdiplus::Bitmap** renderCell,
                Gdiplus::Bitmap** combinedCell, bool simplify, double simplifyRange);
    // Empties the room for a new drawing (children and combined cell stay).
    void Reset();
    // The bounds of the path as drawn with the room's wall.
    Gdiplus::RectF GetBounds(Gdiplus::GraphicsPath* path, bool unrotated);
    // Whether the point lies on the wall band.
    bool WallContainsPoint(Gdiplus::PointF point, CAppData appData);
    // The wall width W: the wall size, plus its single-precision 15 % when the wall outline shows.
    double WallWidth() const;

    // The light paths of the area's doors and windows: their gaps, their blocks (each united with
    // what the path held) and their clip areas (as they come).
    void GetOverallDoorGapPath(Gdiplus::GraphicsPath* path);
    void GetOverallDoorBlockPath(Gdiplus::GraphicsPath* path);
    void GetOverallDoorClipPath(Gdiplus::GraphicsPath* path);

    // ---------------------------------------------------------------- fields
    CDungeonChildLists children;
    Gdiplus::GraphicsPath* perimeterCache[3];  // owned, by PerimeterPath; empty: not built
    Gdiplus::GraphicsPath* itemPath;           // owned
    CRoomProperties properties;
    CRoomToolSettings toolSettings;
    // The scratch records of the selected children's kinds, made when first asked for: every new
    // area and every copy starts with the kinds' defaults.
    CDungeonSelectionRecords& SelectionRecords();
    std::unique_ptr<CDungeonSelectionRecords> selectionRecords;  // null until asked for

    // The doors and windows fitted again to an outline that was replaced as a whole (a cut or a
    // merge), and the room drawn again with its openings where they now stand. Gives the area the
    // doors took before and take now.
    Gdiplus::RectF FitDoorsToOutline();

private:
    // What the bounds and the perimeters are built from besides the outline.
    struct WallInputs {
        double width = 0.0;
        bool notches = false;
        int notchSize = 0;
        int notchPosition = 0;
        int notchShape = 0;
        bool outer = false;
        int outerSize = 0;
        int outlinePoints = -1;  // with the last point, a mark of the outline's state
        float lastX = 0.0f;
        float lastY = 0.0f;
        bool operator==(const WallInputs&) const = default;
    };
    WallInputs CurrentWallInputs() const;
    // Builds the perimeter of the kind into its (empty) cache.
    void BuildPerimeter(PerimeterPath kind);
    // Every door and window takes the wall record and both strokes again.
    void UpdateDoors();
    // After a node edit that changed the room itself (done), its walls and composition drawn
    // again now that the doors sit on the new outline.
    void RenderAfterDoors(bool done, bool itself);
    // The outline changed: the bounds are stale and the perimeters out of date.
    void OutlineChanged();

    WallInputs boundsInputs;     // of cachedBounds
    WallInputs perimeterInputs;  // of the perimeter caches
};
