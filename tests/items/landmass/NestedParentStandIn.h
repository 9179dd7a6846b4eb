#pragma once
// CNestedParentStandIn (test support): a plain cave, corridor, closed area, free-standing wall or
// city wall, for tests that need a parent holding children inside a landmass without the kind's
// own walls, joins and combined bitmaps. It keeps a path like CKindStandInItem, one child list
// per kind it accepts (areas: the dungeon fixtures, labels, features and links, closed areas and
// corridors also doors and windows; walls: doors and windows; city walls: wall towers), stores a
// clone of what its add hooks receive, and stores its lists after its common record.
// The program never makes one: its child factory makes each kind's own class.
#include <vector>

#include "items/core/parent/ParentItem.h"
#include "items/landmass/StandInShape.h"

extern template class CStandInShape<CParentItem>;

class CNestedParentStandIn : public CStandInShape<CParentItem>
{
public:
    explicit CNestedParentStandIn(ItemType type = ITEM_CLOSED_AREA);
    CNestedParentStandIn(const CNestedParentStandIn& source);
    CNestedParentStandIn& operator=(const CNestedParentStandIn& source);
    ~CNestedParentStandIn() override;

    // The kinds a nested parent of the kind accepts (empty for other kinds).
    static std::vector<ItemType> AcceptedKinds(ItemType type);
    static bool IsNestedParentKind(ItemType type);

    // Its path, record, tool settings, drawing, hit tests and path edits (Join of the open kinds
    // and of corridors, SetRect, SetPolyline) are the shared stand-in shape's.
    CItem* Clone() override;
    // Composes its own bitmap only (the kinds' own classes compose their children as well).
    void RenderItem(Gdiplus::Graphics* graphics) override;
    // Its shown children whose kind bit is set (only the selected ones with selectedOnly).
    bool DrawChildren(Gdiplus::Graphics* graphics, double scale, unsigned long long mask, bool exportChildren,
                      bool selectedOnly) override;
    void Serialize(CXMLArchive& ar, int fileVersionMajor, int fileVersionMinor, bool identity) override;

    std::vector<CItem*>* GetItemArrayForItem(ItemType type) override;
    void GetAllChildrenVector(std::vector<CItem*>* children) override;
    void GetAllParentsVector(std::vector<CParentItem*>* parents) override;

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
    CItem* AddWallTower(CItem* item, CAppData appData, Gdiplus::RectF* dirty) override;
    CItem* AddLightSource(CItem* item, CAppData appData, Gdiplus::RectF* dirty) override;

private:
    // A clone of the item appended to the list of its kind; null when this parent has none. The
    // dirty rectangle, when given, receives the clone's bounds.
    CItem* StoreCopy(CItem* item, Gdiplus::RectF* dirty);

    std::vector<ItemType> kinds;
    std::vector<std::vector<CItem*>> lists;  // parallel to kinds
};
