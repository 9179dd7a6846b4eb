#pragma once
// CCorridorItem: a corridor (item kind 9), an open centre line of one or more segments, each of
// its own width, walled on both sides. It owns the dungeon fixtures, labels, features, links and
// light sources placed inside it, one list per kind.
//
// TODO: the corridor's segments and widths, branches, editing, wall core and columns, perimeters
// and bounds come with the corridor geometry; until then those operations are the base item's.
#include <memory>
#include <vector>

#include "items/core/ParentItem.h"
#include "items/dungeon/DungeonChildLists.h"
#include "items/dungeon/DungeonToolSettings.h"
#include "properties/CorridorProperties.h"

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
    CItemProperties* GetProperties() override { return &properties; }
    // The width of each segment, in segment order.
    std::vector<int> GetPathStartWidths() override { return pathStartWidths; }
    void SetPathStartWidths(std::vector<int> widths) override { pathStartWidths = std::move(widths); }
    Gdiplus::GraphicsPath* GetItemPath() override { return itemPath; }
    void CopyChildren(std::vector<CItem*>* out) override;
    CToolSettings* GetToolSettings() override { return &toolSettings; }
    // A new pen clears the Bezier and freehand state; then the whole record is copied in.
    void SetToolSettings(CToolSettings* settings) override;
    void GetAllParentsVector(std::vector<CParentItem*>* parents) override;
    std::vector<CItem*>* GetItemArrayForItem(ItemType type) override;

    // ---- temporary behaviour (DungeonAreaStandIns.h)
    // TODO: the area rendering, storage and child hooks replace these, the corridor geometry the
    // bounds (the centre line's as the stand-in line covers it).
    Gdiplus::RectF GetBounds(bool unrotated) override;
    void Draw(Gdiplus::Graphics* graphics, bool live, bool ownBitmap, double scale) override;
    using CParentItem::Draw;
    // Its own bitmap only (the combined pre-render comes with the area rendering).
    void RenderItem(Gdiplus::Graphics* graphics) override;
    bool DrawChildren(Gdiplus::Graphics* graphics, double scale, unsigned long long mask, bool exportChildren,
                      bool selectedOnly) override;
    using CParentItem::DrawChildren;
    void Serialize(CXMLArchive& ar, int fileVersionMajor, int fileVersionMinor, bool identity) override;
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

    // The libraries are borrowed: neither copied nor freed.
    void SetImageLists(CTileImageList* features, CTileImageList* textures);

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
};
