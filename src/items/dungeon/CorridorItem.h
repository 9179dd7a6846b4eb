#pragma once
// CCorridorItem: a corridor (item kind 9), an open centre line of one or more segments, each of
// its own width, walled on both sides. It owns the dungeon fixtures, labels, features, links and
// light sources placed inside it, one list per kind.
//
// The centre line, the click path and the width list hold one entry per segment, in the same
// order; a list shorter than the segments (a loaded file) continues with its last width, an empty
// one with the record's Size (SegmentWidth). The floor is the union of one square-ended band per
// segment; the wall band lies centred on the floor outline.
//
// The members are defined by topic: CorridorItem.cpp (construction, copies, children),
// CorridorPath.cpp (drawing, joining, segment and node edits, transforms), CorridorBounds.cpp
// (perimeters, bounds, pen width, dangle, hit tests, following), CorridorWallCore.cpp (wall core
// and wall columns).
#include <memory>
#include <vector>

#include "items/core/parent/ParentItem.h"
#include "items/dungeon/DungeonChildLists.h"
#include "items/toolsettings/DungeonToolSettings.h"
#include "properties/dungeon/CorridorProperties.h"

struct CDungeonSelectionRecords;

class CCorridorItem : public CParentItem
{
public:
    // An empty corridor: no centre line, one segment width (the record's Size), the line pen.
    CCorridorItem();
    // A deep copy keeping the source's id and combined-bitmap cell; selection records start anew.
    CCorridorItem(const CCorridorItem& source);
    // Destroys this corridor's children first, then copies as the copy constructor does.
    CCorridorItem& operator=(const CCorridorItem& source);
    ~CCorridorItem() override;

    CItem* Clone() override;
    void GetAllChildrenVector(std::vector<CItem*>* children) override;
    // The width of each segment, in segment order.
    std::vector<int> GetPathStartWidths() override { return pathStartWidths; }
    void SetPathStartWidths(std::vector<int> widths) override { pathStartWidths = std::move(widths); }
    // The width of segment i of the list: its entry, the last entry beyond the list's end, the
    // record's Size for an empty list.
    int SegmentWidth(const std::vector<int>& widths, size_t i) const;

    // ---- drawing and joining
    // One click or freehand point of the corridor being drawn.
    void AddPoint(Gdiplus::PointF point) override;
    // Begins another segment of the record's Size.
    void NewPath() override;
    void SetFirstSegmentWidth(int width);
    // Empties the corridor for a new drawing: one width, the record's Size.
    void Reset();
    // Finishes a drawn corridor: an id, the libraries and cells, the box; a width without a
    // segment (NewPath once too often) is dropped.
    void Create(CTileImageList* features, CTileImageList* textures, Gdiplus::Bitmap** renderCell,
                Gdiplus::Bitmap** combinedCell);
    // Joins a newly drawn corridor into the first segment its starting (else last) point touches;
    // its widths go in beside that segment's. False, and this corridor unchanged, when no segment
    // takes it.
    bool AddToItem(CCorridorItem other);

    // ---- segment and node edits
    // Deletes the selected segment with its width (never the only one) and the children left
    // outside; with a child selected, the child's segment.
    void DeleteSegmentSelected() override;
    Gdiplus::RectF MovePoints(Gdiplus::PointF from, Gdiplus::PointF to, bool dragging) override;
    Gdiplus::RectF MoveSegment(Gdiplus::PointF from, Gdiplus::PointF to, bool dragging) override;
    bool DeleteNode(Gdiplus::PointF point, Gdiplus::RectF* dirty) override;
    bool MakeLine(Gdiplus::PointF point, Gdiplus::RectF* dirty) override;
    bool AddNode(Gdiplus::PointF point) override;
    bool MakeCurve(Gdiplus::PointF point) override;
    bool CreateBranch(Gdiplus::PointF point) override;
    bool JoinBranch(Gdiplus::PointF point) override;
    // The centre line; a pure translation moves the perimeters, anything else has them rebuilt.
    Gdiplus::RectF Transform(Gdiplus::Matrix* matrix, bool render) override;
    using CParentItem::Transform;
    // Moves the corridor with its children so that the centroid lands on the point.
    void SetPosition(Gdiplus::PointF point, bool flag) override;

    // ---- perimeters, bounds and hit tests
    // Appends the perimeter of the kind (0 floor side, 1 outside, 2 both edges of the wall band).
    void GetPerimeterPath(Gdiplus::GraphicsPath* out, PerimeterPath kind) override;
    // The bounds that a corridor with this centre line would have.
    Gdiplus::RectF GetBounds(Gdiplus::GraphicsPath* path, bool unrotated);
    double GetPenWidth() override;
    Gdiplus::RectF GetDangle() override;
    Gdiplus::RectF GetBoundsWithDangle() override;
    bool ContainsPoint(Gdiplus::PointF point, CAppData appData) override;
    bool ContainsPoint(CAppData appData) override;
    bool WallContainsPoint(Gdiplus::PointF point, CAppData appData);
    // The first segment whose centre line passes near the point; -1 when none does.
    int GetSelectedPath(Gdiplus::PointF point) override;
    // Following: the floor outline (the centre line for the partition tool).
    CItem* PointFollow(Gdiplus::PointF point, ItemType type, CItem* item) override;
    CItem* PointFollowComplex(Gdiplus::PointF point, Gdiplus::PointF second, ItemType type,
                              FollowType* follow) override;
    void GetPathSegment(Gdiplus::GraphicsPath* out, Gdiplus::GraphicsPath* outClick, Gdiplus::PointF a,
                        Gdiplus::PointF b, Gdiplus::GraphicsPath* avoid, Gdiplus::GraphicsPath* rest) override;
    Gdiplus::PointF GetPerimeterPoint(Gdiplus::PointF point) override;

    // ---- wall core and columns
    // Appends to floor the union of the segments' bands (one per figure of centre, null: the
    // corridor's own, each widths[i] wide) and to band the floor outline moved in, then out, by
    // half the wall's thickness; both scaled by scale about the origin.
    void GetWallCorePath(Gdiplus::GraphicsPath* centre, Gdiplus::GraphicsPath* floor, Gdiplus::GraphicsPath* band,
                         double scale, std::vector<int> widths);
    void GetWallCorePath(Gdiplus::GraphicsPath* centre, Gdiplus::GraphicsPath* floor, Gdiplus::GraphicsPath* band,
                         double scale);
    // Appends per segment the column points (left side in node order, then right side reversed)
    // and their wall directions (radians) at the drawn nodes of click. Nodes shared with another
    // segment get none, nor does a last node inside the inside path.
    void GetWallColumnsPath(Gdiplus::GraphicsPath* centre, Gdiplus::GraphicsPath* click,
                            Gdiplus::GraphicsPath* inside, std::vector<std::vector<Gdiplus::PointF>>* rows,
                            std::vector<std::vector<double>>* angleRows, double scale, std::vector<int> widths);
    Gdiplus::GraphicsPath* GetItemPath() override { return itemPath; }
    void CopyChildren(std::vector<CItem*>* out) override;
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
    // An undo step of the corridor's points moved its doors and windows along its wall: they are
    // drawn again with it.
    void ReRenderAll(Gdiplus::RectF area, std::vector<int>* ids, UndoRedoAction action,
                     UndoRedoTarget target) override;
    bool DrawChildren(Gdiplus::Graphics* graphics, double scale, unsigned long long mask, bool exportChildren,
                      bool selectedOnly) override;
    bool DrawChildren(SvgGraphics* graphics, double scale, unsigned long long mask, bool exportChildren,
                      bool selectedOnly) override;
    // Adds to target the column shapes of the corridor's wall when its wall record shows them:
    // they block light as the wall does.
    void AddWallNotches(Gdiplus::GraphicsPath* target);

    // ---- storage (AreaStorage.cpp): the record and every child list, files and undo snapshots
    void Serialize(CXMLArchive& ar, int fileVersionMajor, int fileVersionMinor, bool identity) override;

    // ---- properties (AreaProperties.cpp): own and pasted records, the selected children's records
    // The record with Size and the uniform-width flag refreshed from the segment widths.
    CItemProperties* GetProperties() override;
    bool SetProperties(CItemProperties* record) override;
    CItemProperties* GetSelectedItemProperties(std::vector<int>* ids) override;
    bool SetFeatureProperties(CFeatureProperties record, Gdiplus::RectF* dirty, bool* onlyName,
                              std::vector<int>* ids) override;
    bool SetLabelProperties(CLabelProperties record, Gdiplus::RectF* dirty, std::vector<int>* ids) override;
    bool SetLinkProperties(CLinkProperties record, Gdiplus::RectF* dirty, bool* onlyName,
                           std::vector<int>* ids) override;
    // A copy of the record, owned by the caller.
    CCorridorProperties GetItemProperties();

    // ---- drawing the area alone (CorridorDraw.cpp)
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
    // The bounds of the centre line as drawn with the walls (the widened line cached).
    Gdiplus::RectF GetBounds(bool unrotated) override;

    // The light paths of the area's doors and windows: their gaps, their blocks (each united with
    // what the path held) and their clip areas (as they come).
    void GetOverallDoorGapPath(Gdiplus::GraphicsPath* path);
    void GetOverallDoorBlockPath(Gdiplus::GraphicsPath* path);
    void GetOverallDoorClipPath(Gdiplus::GraphicsPath* path);

    // ---------------------------------------------------------------- fields
    CDungeonChildLists children;
    Gdiplus::GraphicsPath* perimeterCache[3];  // owned, by PerimeterPath; empty: not built
    Gdiplus::GraphicsPath* itemPath;           // owned: one open figure per segment
    CCorridorProperties properties;
    CCorridorToolSettings toolSettings;
    // The scratch records of the selected children's kinds, made when first asked for: every new
    // area and every copy starts with the kinds' defaults.
    CDungeonSelectionRecords& SelectionRecords();
    std::unique_ptr<CDungeonSelectionRecords> selectionRecords;  // null until asked for
    std::vector<int> pathStartWidths;  // one width per segment

    // The doors and windows fitted again to a centre line that was replaced as a whole (a cut
    // or a merge), and the corridor drawn again with its openings where they now stand. Gives the
    // area the doors took before and take now.
    Gdiplus::RectF FitDoorsToOutline();

private:
    // What the perimeters and the widened-line bounds are built from besides the record's show
    // settings: a change of any of them makes the caches stale.
    struct GeometryInputs {
        std::vector<int> widths;
        int wallSize = 0;
        int outlineSize = 0;
        int points = -1;  // with the last point, a mark of the centre line's state
        float lastX = 0.0f;
        float lastY = 0.0f;
        bool operator==(const GeometryInputs&) const = default;
    };
    GeometryInputs CurrentInputs() const;
    // The union of the bands of centre's figures, each as wide as its segment (not scaled).
    void BuildFloor(Gdiplus::GraphicsPath* centre, Gdiplus::GraphicsPath* floor, const std::vector<int>& widths);
    // The wall core of centre with the widths, unscaled (CorridorWallCore.cpp): the floor outline
    // and, with band, the floor moved in and out by half the wall. It is a function of the centre
    // line, the widths, the record's Size and wall thickness alone: the last two wall cores asked
    // for are kept with what they were made from and given again while that is unchanged, so
    // repaints, following and hit tests of an unchanged corridor build it once.
    struct WallCore;
    const WallCore& WallCoreOf(Gdiplus::GraphicsPath* centre, const std::vector<int>& widths, bool band);
    void BuildPerimeter(PerimeterPath kind);
    // The outline a drawing tool follows: the floor outline, or the centre line for partitions.
    void FollowOutline(ItemType type, Gdiplus::GraphicsPath* out);
    // Every door and window takes the wall record and both strokes again.
    void UpdateDoors();
    // The centre line or the widths changed: the bounds are stale and the perimeters out of date.
    void GeometryChanged();
    void PreRenderBoth();
    // A drawn corridor of one segment, none picked: the record's Size becomes that segment's width.
    void TakeSingleSegmentWidth();

    GeometryInputs perimeterInputs;  // of the perimeter caches
    GeometryInputs boundsInputs;     // of widenedBounds
    bool widenedValid = false;
    Gdiplus::RectF widenedBounds;  // the widened line's rectangle grown by 1, unrotated
    // The kept wall cores, the last asked for first; copies start without them.
    std::shared_ptr<WallCore> wallCores[2];
};
