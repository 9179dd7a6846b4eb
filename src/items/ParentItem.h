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

    // ---- point editing of children and locks (ParentItemPointEdit.cpp)
    // The first selected child is an open or closed path and no light source.
    bool IsPointEditableItemSelected();
    // The first selected child has editable segments.
    bool IsSegmentEditableItemSelected();
    // Drags the selected points or segment of the last selected child.
    Gdiplus::RectF ChildPointsEdit(Gdiplus::PointF from, Gdiplus::PointF to, bool dragging) override;
    // The parent's own points, then its combined bitmap whole.
    Gdiplus::RectF MovePoints(Gdiplus::PointF from, Gdiplus::PointF to, bool dragging) override;
    // Node and branch edits: on the parent when it is selected, else on the first selected child.
    bool DeleteNode(Gdiplus::PointF point, Gdiplus::RectF* dirty) override;
    bool AddNode(Gdiplus::PointF point) override;
    bool MakeLine(Gdiplus::PointF point, Gdiplus::RectF* dirty) override;
    bool MakeCurve(Gdiplus::PointF point) override;
    bool CreateBranch(Gdiplus::PointF point) override;
    bool JoinBranch(Gdiplus::PointF point) override;
    using CItem::DeleteBranch;  // the item-level form (point and dirty rectangle) stays reachable
    bool DeleteBranch(Gdiplus::PointF point);
    // The parent's own flag when it is selected, else every selected child's.
    void Lock(bool lock) override;
    void LockProperties(bool lock) override;
    // Whether the selection below is locked; the first listed child holding a selection decides.
    bool GetChildLockStatus() override;
    bool GetChildLockPropertiesStatus() override;
    bool IsChildSelected() override;
    bool IsGrandchildSelected() override;

    // ---- property records and themes for children (ParentItemProperties.cpp)
    // The theme to the parent (the base landmass excepted) and to every descendant of the kinds
    // region to label; then the whole combined bitmap again.
    void ApplyTheme(CTheme* theme) override;
    // Gives the selected features the record's name; nested parents when none took it.
    bool ChangeChildName(CItemProperties properties);
    // The type shared by the selected features (4 when they differ), stairs (3) or buildings
    // (by preference, else 9); 0 without such a selection.
    int GetSelectedFeatureType();
    int GetSelectedStairsType();
    int GetSelectedBuildingType();
    // Source of the type of a feature, stairs or building child (FeatureType, StairType,
    // BuildingType). TODO: replaced by the type fields of the feature, stairs and building
    // items when those kinds exist; until then a child of those kinds that does not implement
    // it answers 0.
    class CKindVariant
    {
    public:
        virtual ~CKindVariant() = default;
        virtual int GetKindVariant() const = 0;
    };
    // Widens the area by the visible light sources of this parent that meet it (grown as it goes).
    // built with deleting children
    void AddLightSourceUpdate(Gdiplus::RectF* area);

    // ---- grouping, cropping and stacking order of children (ParentItemGroups.cpp)
    // Deletes the selected children that lie wholly outside the rectangle (or only touch it) and
    // tells the main frame with one layers-tree entry per deleted item.
    void CropItems(int landmassPosition, Gdiplus::RectF rect);
    void GroupChildren(int group) override;
    void UngroupChildren(int group) override;
    void SelectGroupedChildren(int group) override;
    bool IsChildGroupSelected() override;
    bool IsChildGroupLocked() override;
    bool IsChildInFront() override;
    Gdiplus::RectF BringChildtoFront() override;
    Gdiplus::RectF BringChildForward() override;
    Gdiplus::RectF SendChildBackward() override;
    bool IsChildInBack() override;
    Gdiplus::RectF SendChildtoBack() override;
    // Selects a child at a point and keeps the list of selected children. built with selecting
    // children
    void AddItemToSelection(CItem* child, Gdiplus::PointF point, CAppData appData, bool keep);

    // ---------------------------------------------------------------- fields
    // The children that are selected or hold a selected child; borrowed pointers into the
    // concrete parent's lists, in selection order.
    std::list<CItem*> selectedChildren;
    // Integer rectangle recorded by the combined pre-render while a drag is drawn in fast mode.
    int dragRenderRect[4];
};
