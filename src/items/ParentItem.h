#pragma once
// CParentItem: the base of every item that holds child items (landmasses, rooms, corridors,
// caves, free-standing walls, city walls and legends). It owns no child list itself: each
// concrete parent keeps one list per child kind it accepts and hands it out through
// GetItemArrayForItem, so that the generic operations on children are written once here.
//
// The virtual operations after CItem's keep the order below; new ones go after the last.
#include <list>
#include <vector>

#include "items/Item.h"

class CFeatureProperties;
class CLabelProperties;
class CLinkProperties;

class CParentItem : public CItem
{
public:
    CParentItem();
    // A copy never shares the source's selection: its list of selected children starts empty
    // (the source's entries point at the source's children).
    CParentItem(const CParentItem& source);
    CParentItem& operator=(const CParentItem& source);
    // Frees the nodes of the selection list, never the children they point at; the concrete
    // parent's destructor deletes its child lists (DeleteChildrenArray).
    ~CParentItem() override;

    // ---------------------------------------------------------------- added virtual operations
    /* 162 */ virtual void GetAllParentsVector(std::vector<CParentItem*>* parents);
    /* 163 */ virtual std::vector<CItem*>* GetItemArrayForItem(ItemType type);
    /* 164 */ virtual CItem* AddLabel(CItem* item, CAppData appData, Gdiplus::RectF* dirty);
    /* 165 */ virtual CItem* AddFeature(CItem* item, CAppData appData, Gdiplus::RectF* dirty,
                                        FeaturePlacement placement, bool flag);
    /* 166 */ virtual CItem* AddLink(CItem* item, CAppData appData, Gdiplus::RectF* dirty);
    /* 167 */ virtual CItem* AddWall(CItem* item, CAppData appData, Gdiplus::RectF* dirty, int landmass,
                                     int parent);
    /* 168 */ virtual CItem* AddPool(CItem* item, CAppData appData, Gdiplus::RectF* dirty);
    /* 169 */ virtual CItem* AddStructure(CItem* item, CAppData appData, Gdiplus::RectF* dirty);
    /* 170 */ virtual CItem* AddZone(CItem* item, CAppData appData, Gdiplus::RectF* dirty);
    /* 171 */ virtual CItem* AddPath(CItem* item, CAppData appData, Gdiplus::RectF* dirty, int landmass,
                                     int parent);
    /* 172 */ virtual CItem* AddStream(CItem* item, CAppData appData, Gdiplus::RectF* dirty, int landmass,
                                       int parent);
    /* 173 */ virtual CItem* AddStairs(CItem* item, CAppData appData, Gdiplus::RectF* dirty);
    /* 174 */ virtual CItem* AddDoorWin(CItem* item, CAppData appData, Gdiplus::RectF* dirty);
    /* 175 */ virtual CItem* AddWallTower(CItem* item, CAppData appData, Gdiplus::RectF* dirty);
    /* 176 */ virtual CItem* AddLightSource(CItem* item, CAppData appData, Gdiplus::RectF* dirty);
    /* 177 */ virtual CItem* AddRegion(CItem* item, CAppData appData, Gdiplus::RectF* dirty);
    /* 178 */ virtual CItem* AddContourRegion(CItem* item, CAppData appData, Gdiplus::RectF* dirty);
    /* 179 */ virtual CItem* AddLake(CItem* item, CAppData appData, Gdiplus::RectF* dirty);
    /* 180 */ virtual CItem* AddRiver(CItem* item, CAppData appData, Gdiplus::RectF* dirty, int landmass);
    /* 181 */ virtual CItem* AddRoad(CItem* item, CAppData appData, Gdiplus::RectF* dirty, int landmass);
    /* 182 */ virtual CItem* AddRailroad(CItem* item, CAppData appData, Gdiplus::RectF* dirty, int landmass);
    /* 183 */ virtual CItem* AddTravelroute(CItem* item, CAppData appData, Gdiplus::RectF* dirty, int landmass);
    /* 184 */ virtual CItem* AddBoundary(CItem* item, CAppData appData, Gdiplus::RectF* dirty);
    /* 185 */ virtual CItem* AddShape(CItem* item, CAppData appData, Gdiplus::RectF* dirty);
    /* 186 */ virtual CItem* AddLine(CItem* item, CAppData appData, Gdiplus::RectF* dirty, int landmass);
    /* 187 */ virtual void Drag(Gdiplus::PointF from, Gdiplus::PointF to);
    /* 188 */ virtual bool SetChildProperties(CItemProperties* properties, ItemType type, Gdiplus::RectF* dirty,
                                              bool* changed, std::vector<int>* ids);
    /* 189 */ virtual bool SetFeatureProperties(CFeatureProperties properties, Gdiplus::RectF* dirty, bool* changed,
                                                std::vector<int>* ids);
    /* 190 */ virtual bool SetLabelProperties(CLabelProperties properties, Gdiplus::RectF* dirty,
                                              std::vector<int>* ids);
    /* 191 */ virtual bool SetLinkProperties(CLinkProperties properties, Gdiplus::RectF* dirty, bool* changed,
                                             std::vector<int>* ids);

    // ---------------------------------------------------------------- fields
    // The children that are selected or hold a selected child; borrowed pointers into the
    // concrete parent's lists, in selection order.
    std::list<CItem*> selectedChildren;
    // Integer rectangle recorded by the combined pre-render while a drag is drawn in fast mode.
    int dragRenderRect[4];
};
