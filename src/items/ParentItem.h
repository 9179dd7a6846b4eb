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

    // ---- selecting children
    // Empties the selection list; the children's own flags are not touched.
    /* 22 */ void ClearSelectionList() override;
    // The selection at a point: a light source's centre first, then the topmost child under the
    // click (toggled off by Control or Alt), else the parent itself; select false deselects the
    // parent and everything under it.
    /* 26 */ void SetSelected(bool select, Gdiplus::PointF point, CAppData appData) override;
    // The same for a parent whose own path is open (free-standing walls, city walls).
    /* 27 */ void SetSelectedOpenPath(bool select, Gdiplus::PointF point, CAppData appData) override;
    // Adds the visible children that meet the rectangle (and their groups); answers whether any
    // child is selected afterwards. The point is not used.
    /* 98 */ bool SelectChildren(Gdiplus::RectF rect, Gdiplus::PointF point, bool noClickPoint) override;
    // Deselects every listed child but the spare, which stays as the only entry when it was listed.
    /* 99 */ void DeselectAllChildren(CItem* spare) override;
    // Selects a child at a point and keeps the list in step; keep leaves a child that refused
    // the selection listed.
    void AddItemToSelection(CItem* child, Gdiplus::PointF point, CAppData appData, bool keep);
    // Selects every child (or every visible one) and lists each, whatever it answered.
    void SelectAllChildren(bool includeHidden);
    // Rebuilds the selection list from the children's own flags, in the order of
    // GetAllChildrenVector.
    void UpdateSelectionList();
    // Also clears the flag that parents' self-selection leaves for the next click.
    static void ResetPreviousSelection();
    static bool GetParentPreviousSelection() { return prevSelectParent; }

    // ---- deleting children
    // Deletes the selected children at every depth (or trims the one selected subpath), one
    // layers-tree entry per deleted item into records; returns the area to draw again.
    /* 145 */ Gdiplus::RectF DeleteSelectedChildren(CLayersItem entry, std::vector<CLayersItem>* records) override;
    // Deletes the children lying wholly outside the outer outline and tells the main frame.
    Gdiplus::RectF DeleteChildrenOutsideOutline(CLayersItem entry);
    // Deletes one child of this parent and tells the main frame; nothing when it is not a child.
    void DeleteChild(CItem* child);
    // Grows the area by the visible light sources of this parent that meet it.
    void AddLightSourceUpdate(Gdiplus::RectF* area);

    // ---- layers-tree operations on children
    /* 125 */ Gdiplus::RectF SetChildVisibility(CLayersItem entry, int* group) override;
    /* 126 */ Gdiplus::RectF ChangeChildGroupVisibility(int group, bool show, CLayersItem entry,
                                                        std::vector<CLayersItem>* changed) override;
    /* 127 */ bool SetSelectedFromLayers(CLayersItem entry) override;
    /* 128 */ void SetSelectedTypeFromLayers(CLayersItem entry) override;
    /* 129 */ CItem* FindChildFromLayer(CLayersItem entry) override;
    // Moves one child within its kind's list (drawing order); positions outside the list are
    // refused with an empty rectangle.
    /* 130 */ Gdiplus::RectF ChangeOrderOfChildren(int from, ItemType type, int to) override;
    // The child of the kind at the position, or none when there is no such list or slot.
    CItem* GetChildAtPosition(ItemType type, int position);

    // ---- stand-ins of selecting and deleting children (replaced when merged)
    /* 86 */ int GetChildrenCount() override;             // built with child lists
    /* 88 */ bool IsChildSelected() override;             // built with point editing and locks
    /* 90 */ CItem* GetFirstSelectedChild() override;     // built with selection queries
    /* 105 */ void SelectGroupedChildren(int group) override;  // built with grouping

protected:
    // The lakes of this parent whose bounds strictly meet rect draw again; each first receives
    // the given context when one is given, and its bounds grow *grow when given.
    void RedrawLakesMeeting(const Gdiplus::RectF& rect, const CAppData* give, Gdiplus::RectF* grow);
    // Removes every entry of the child from the selection list.
    void RemoveFromSelection(CItem* child);

    // The selected flag that the last self-selection of a parent left behind; shared by all
    // parents and separate from the single items' flag.
    static bool prevSelectParent;

public:
    // ---------------------------------------------------------------- fields
    // The children that are selected or hold a selected child; borrowed pointers into the
    // concrete parent's lists, in selection order.
    std::list<CItem*> selectedChildren;
    // Integer rectangle recorded by the combined pre-render while a drag is drawn in fast mode.
    int dragRenderRect[4];
};
