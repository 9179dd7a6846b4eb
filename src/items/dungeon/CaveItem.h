#pragma once
// CCaveItem: a cave (item kind 11), a closed outline with fractal edges and no wall, drawn click by
// click with the cave tool; each fractal click gets a random edge of its own. It owns the dungeon
// fixtures, labels, features, links and light sources placed inside it, one list per kind. It
// keeps a door and window list too (read from files), which it never hands out.
#include <memory>

#include "items/core/parent/ParentItem.h"
#include "items/dungeon/DungeonChildLists.h"
#include "items/toolsettings/DungeonToolSettings.h"
#include "properties/dungeon/CaveProperties.h"

struct CDungeonSelectionRecords;

class CCaveItem : public CParentItem
{
public:
    // An empty cave: no outline, empty lists, the line pen, no start.
    CCaveItem();
    // A deep copy keeping the source's id and combined-bitmap cell; selection records start anew.
    CCaveItem(const CCaveItem& source);
    // Destroys this cave's children first, then copies as the copy constructor does.
    CCaveItem& operator=(const CCaveItem& source);
    ~CCaveItem() override;

    CItem* Clone() override;
    // Moves the cave with its children so that its centroid lands on the point.
    void SetPosition(Gdiplus::PointF point, bool flag) override;
    void GetAllChildrenVector(std::vector<CItem*>* children) override;
    CItemProperties* GetProperties() override { return &properties; }
    // One click of the cave tool.
    void AddPoint(Gdiplus::PointF point) override;
    // The flattened outline grown by the outline and the outer stroke (cached while nothing it
    // depends on changes).
    Gdiplus::RectF GetBounds(bool unrotated) override;
    // The outline size, plus the outer stroke when shown.
    double GetPenWidth() override;
    // The base transform; the cached bounds are computed again (whole pixels do not move by a
    // fraction).
    Gdiplus::RectF Transform(Gdiplus::Matrix* matrix, bool render) override;
    using CParentItem::Transform;
    Gdiplus::GraphicsPath* GetItemPath() override { return itemPath; }
    void CopyChildren(std::vector<CItem*>* out) override;
    CToolSettings* GetToolSettings() override { return &toolSettings; }
    // A new pen clears the Bezier and freehand state; then the whole record is copied in.
    void SetToolSettings(CToolSettings* settings) override;
    void GetAllParentsVector(std::vector<CParentItem*>* parents) override;
    // Never the door and window list.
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
    CCaveProperties GetItemProperties();

    // ---- drawing the area alone (CaveDraw.cpp)
    void Draw(Gdiplus::Graphics* graphics, bool temporary, bool relative, double scale) override;
    void Draw(SvgGraphics* svg, double scale) override;

    // The libraries are borrowed: neither copied nor freed.
    void SetImageLists(CTileImageList* features, CTileImageList* textures);
    // Finishes a newly drawn cave: a new id, the cells, the closing edge (through the follow
    // points when followPoints is set), optional point reduction, the box and the bitmaps.
    void Create(CTileImageList* features, CTileImageList* textures, Gdiplus::Bitmap** renderCell,
                Gdiplus::Bitmap** combinedCell, bool simplify, double simplifyRange, bool followPoints);
    // Empties the cave for a new drawing (children stay).
    void Reset();

    // ---------------------------------------------------------------- fields
    CDungeonChildLists children;
    Gdiplus::GraphicsPath* itemPath;  // owned
    CCaveProperties properties;
    CCaveToolSettings toolSettings;
    // The scratch records of the selected children's kinds, made when first asked for: every new
    // area and every copy starts with the kinds' defaults.
    CDungeonSelectionRecords& SelectionRecords();
    std::unique_ptr<CDungeonSelectionRecords> selectionRecords;  // null until asked for

private:
    // What the bounds are built from besides the outline.
    struct EdgeInputs {
        bool outline = false;
        int outlineSize = 0;
        bool outer = false;
        int outerSize = 0;
        int outlinePoints = -1;  // with the last point, a mark of the outline's state
        float lastX = 0.0f;
        float lastY = 0.0f;
        bool operator==(const EdgeInputs&) const = default;
    };
    EdgeInputs CurrentEdgeInputs() const;
    EdgeInputs boundsInputs;  // of cachedBounds
};
