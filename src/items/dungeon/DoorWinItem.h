#pragma once
// CDoorWinItem: a door or window (item kind 16), a point item set into the wall line of its parent
// (a room, a corridor or a free-standing wall). It snaps to the nearest point of that line, turns
// with it, takes the wall's thickness there and is drawn across the wall in one of six styles.
// Besides its shape it keeps the openings it cuts into the wall (the gap path and two shadow gap
// paths) and gives the dungeon lighting the paths through which light passes it.
//
// The parent is the item whose child list holds the door; it is looked up through the
// application's services (the current view) whenever the door is refitted. A wall parent is read
// through the generic item interface: its item path, its wall record (GetProperties), its segment
// widths (GetPathStartWidths), its selected segment and the segment under a point
// (GetSelectedPath).
//
// Sources: DoorWinItem.cpp (construction, editing, storage), DoorWinShape.cpp (shape, openings
// and light paths), DoorWinDraw.cpp (drawing).
#include <vector>

#include "items/core/Item.h"
#include "items/toolsettings/WallToolSettings.h"
#include "properties/dungeon/DoorWinProperties.h"
#include "properties/PropertyShadow.h"
#include "properties/dungeon/WallProperties.h"

class CDoorWinItem : public CItem
{
public:
    CDoorWinItem();
    // A copy has no parent link and default shadows until its parent hands them over.
    CDoorWinItem(const CDoorWinItem& source);
    // Keeps the target's shadows; the parent link becomes empty.
    CDoorWinItem& operator=(const CDoorWinItem& source);
    ~CDoorWinItem() override;

    // ---- overrides
    CItem* Clone() override;
    // Sets the position only.
    void SetPosition(Gdiplus::PointF point, bool flag) override;
    // The transform tool's drag: a move along the wall line, re-rendered once.
    Gdiplus::RectF ProcessTransformTool(Gdiplus::PointF from, Gdiplus::PointF to, bool keepProportions,
                                        bool dragging, bool withItem, CItem* item) override;
    CItemProperties* GetProperties() override;
    // No scale or rotate handle: 1 when the point lies in the bounds, else 0.
    int ProcessTransformEditMouseOver(Gdiplus::PointF point, bool* overRotate) override;
    void Draw(Gdiplus::Graphics* graphics, bool live, bool ownBitmap, double scale) override;
    // Inside the leaf outline (or either leaf of a split door).
    bool ContainsPoint(CAppData appData) override;
    // Moves the position; a placed door slides back onto its parent's wall line.
    Gdiplus::RectF Transform(Gdiplus::Matrix* matrix, bool render) override;
    Gdiplus::PointF GetStartingPoint() override;
    // The leaf or leaves grown by the outline's reach, in whole map units.
    Gdiplus::RectF GetBounds(bool rotated) override;
    Gdiplus::GraphicsPath* GetItemPath() override;
    void Serialize(CXMLArchive& ar, int fileVersionMajor, int fileVersionMinor, bool undo) override;
    CToolSettings* GetToolSettings() override;
    void SetToolSettings(CToolSettings* settings) override;
    bool SetProperties(CItemProperties* properties) override;

    // ---- placing
    void SetPreviewParent(CItem* parent) { parentItem = parent; }
    bool IsWithParent() const { return parentItem != nullptr; }
    CItem* GetParentItem() const { return parentItem; }
    // Whether the preview point is set; the settings are not read.
    bool IsPreview(CToolSettings settings);
    Gdiplus::PointF GetPosition() const { return position; }
    // Finishes a placed door at the preview point.
    void Create(CTileImageList* images, Gdiplus::Bitmap** itemSlot);
    // Makes the document's temporary door reusable.
    void Reset();

    // ---- the parent's wall
    // Builds the door's shape into out at the point of the parent's wall line (nothing without a
    // parent of a kind that has one), then refits the box.
    void SetFromParent(Gdiplus::GraphicsPath* out, Gdiplus::PointF point);
    // Takes the parent's wall record and shadows (flag-guarded), finds the parent again and
    // refits the door.
    void SetParentProperties(CWallProperties wall, CPropertyShadow first, CPropertyShadow second);
    // Fits a door read from a map file to the area that holds it: the wall record and shadows,
    // the parent link, the shape on the given wall line with the given thickness, and (render) its
    // cached bitmap.
    void AttachLoaded(CItem* parent, const CWallProperties& wall, const CPropertyShadow& first,
                      const CPropertyShadow& second, Gdiplus::GraphicsPath* wallLine, double thickness,
                      bool render);
    const CWallProperties& GetParentWall() const { return parentWall; }
    const CPropertyShadow& GetShadowA() const { return shadowA; }
    const CPropertyShadow& GetShadowB() const { return shadowB; }

    // ---- shape and openings
    // Sets the position to the nearest point of the wall line and builds the item path into out
    // (emptied by the caller), the gap path and the two shadow gap paths.
    void AddDoorWinShape(Gdiplus::GraphicsPath* out, Gdiplus::GraphicsPath* wallLine, Gdiplus::PointF point,
                         double thickness);
    // Appends one shape of width along the wall line at the position on figure's segment c-d:
    // the band that cuts through the wall (gapOnly), or the door's leaf or leaves.
    void GetDoorWinShape(Gdiplus::GraphicsPath* out, Gdiplus::GraphicsPath* wallLine,
                         const std::vector<std::vector<Gdiplus::PointF>>& polylines,
                         const std::vector<int>& counts, Gdiplus::PointF at, int figure, int c, int d,
                         double thickness, double width, bool gapOnly);
    Gdiplus::GraphicsPath* GetGapPath() const { return gapPath; }
    Gdiplus::GraphicsPath* GetShadowGapPathInner() const { return shadowGapInner; }
    Gdiplus::GraphicsPath* GetShadowGapPathOuter() const { return shadowGapOuter; }
    // Each appends the door's share (possibly nothing) to the path: the opening light passes
    // through, what of the door stops light, and what must stay dark.
    void GetLightGapPath(Gdiplus::GraphicsPath* path);
    void GetLightBlockPath(Gdiplus::GraphicsPath* path);
    void GetLightClipPath(Gdiplus::GraphicsPath* path);

    CDoorWinProperties GetItemProperties() const { return properties; }

    // Whether a door or window of the record leaves an opening in its parent's wall (the one rule
    // of rooms, corridors and walls; unlike the light tests it reads neither light blocking nor
    // the outline): drawn open, a line or a gap, narrow with a gap, or a bar showing neither fill
    // nor texture that is not narrow.
    static bool LeavesOpening(const CDoorWinProperties& door);
    // For each visible door or window among the children that leaves an opening, in order, the
    // first figure of its gap path is appended to gap and those of its inner and outer stroke gap
    // paths to innerGap and outerGap (each may be null; further figures never count). Whether any
    // child left an opening.
    static bool AppendOpeningGaps(const std::vector<CItem*>& children, Gdiplus::GraphicsPath* gap,
                                  Gdiplus::GraphicsPath* innerGap, Gdiplus::GraphicsPath* outerGap);

    // The record of a wall parent as its panel sees it: one Size for the selected segment or a
    // single one; with several segments the size is common only when all widths agree.
    static CWallProperties WallRecordOf(CItem* wall);

private:
    // A style whose leaf is drawn as dots only: a bar with no fill, texture or outline shown.
    bool IsBareBar() const;
    // The parent's thickness: wall Size + outline Size.
    double ParentThickness() const;
    // What the outline reaches beyond the leaves: 0.15 x thickness + 1.
    Gdiplus::REAL OutlineReach() const;
    // The parent link found again in the current view, the shape rebuilt at the position.
    void Refit();

    Gdiplus::GraphicsPath* itemPath;
    Gdiplus::GraphicsPath* gapPath;
    Gdiplus::GraphicsPath* shadowGapInner;
    Gdiplus::GraphicsPath* shadowGapOuter;
    CDoorWinProperties properties;
    CDoorWinToolSettings toolSettings;
    CItem* parentItem = nullptr;  // borrowed: the wall, room or corridor holding the door
    CWallProperties parentWall;
    CPropertyShadow shadowA;
    CPropertyShadow shadowB;
    Gdiplus::PointF position;
};

// A door's centre line: the polyline of the figure's points (closed: wrapping past its ends) that
// runs half the width forward from the point through d, d + 1, ... and half the width backward
// through c, c - 1, ...; its first point is the forward end. Points closer than 1.0 to the point
// walked before them are left out.
std::vector<Gdiplus::PointF> DoorCentreLine(const std::vector<Gdiplus::PointF>& figure, bool closed,
                                            Gdiplus::PointF at, int c, int d, double width);

// The light paths of a parent's doors and windows: their gaps united, their blocks united, their
// clip areas as they come, each appended to its path.
void AppendDoorLightPaths(const std::vector<CItem*>& doors, Gdiplus::GraphicsPath* gaps,
                          Gdiplus::GraphicsPath* blocks, Gdiplus::GraphicsPath* clips);
