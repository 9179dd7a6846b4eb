#pragma once
// CParentItem: the base of every item that holds child items (landmasses, rooms, corridors,
// caves, free-standing walls, city walls and legends). It owns no child list itself: each
// concrete parent keeps one list per child kind it accepts and hands it out through
// GetItemArrayForItem, so that the generic operations on children are written once here.
//
// The virtual operations after CItem's keep the order below; new ones go after the last.
#include <list>
#include <optional>
#include <vector>

#include "items/core/Item.h"
#include "properties/PropertyEnums.h"

class CFeatureItem;
class CFeatureProperties;
struct CFeatureListEntry;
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
    // Moves the parent (with its children) or its selected children by the drag; answers the
    // dirty rectangle. Nothing is re-rendered during the drag.
    /* 187 */ virtual Gdiplus::RectF Drag(Gdiplus::PointF from, Gdiplus::PointF to);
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
    // The context with a click point that lies nowhere: a nested parent selected without a click
    // (from the layers tree, a box, a deletion) selects itself, not the child under the last one.
    static CAppData WithoutClickPoint(CAppData data);
    // For tests: the re-render for a list of changed items, the forced deselect and a reload
    // follow what changed (on, the default), or visit and count every child (off).
    static void SetFollowChanges(bool on) { followChanges = on; }
    static bool FollowsChanges() { return followChanges; }
    // For tests: how many hand-downs of the context visited a parent's children so far.
    static std::uint64_t GetHandDowns() { return handDowns; }
    // Deselects the parent (SetSelected false at the origin with data), then every child and
    // grandchild (context the number of data, see CItem::DeselectContext), passing over those a
    // repeated deselect leaves as they stand, and empties the selection lists.
    void DeselectAllForced(const CAppData& data, std::uint64_t context);
    // DeselectAllForced for a parent whose unlisted plain areas, routes, features and labels a
    // repeated deselect leaves as they stand (after an undo or redo step, whose read-back lists
    // the selected children): the parent, its listed children and every child of the other kinds
    // (nested parents with their children) are deselected as DeselectAllForced deselects them;
    // the unlisted plain children are not visited, so that one child's undo on a big map does not
    // walk the whole map. Under point editing, or with repeated deselects or following changes
    // off, DeselectAllForced itself.
    void DeselectListedForced(const CAppData& data, std::uint64_t context);
    // For tests: how many children the forced deselects visited so far (deselected, or asked and
    // passed over).
    static std::uint64_t GetForcedDeselectVisits() { return forcedDeselectVisits; }
    // From how many children on DeselectAllForced asks which deselects it passes over on a few
    // threads at once, and the walks over every child that gather some of them in order (the
    // selection list, the undrawn children, the children a listed re-render visits) are shared
    // among a few threads; for tests (1: always), the default else.
    static constexpr std::size_t kDeselectsAskedApart = 8192;
    static void SetDeselectsAskedApartFrom(std::size_t children) { deselectsAskedApart = children; }
    static std::size_t DeselectsAskedApartFrom() { return deselectsAskedApart; }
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

private:
    // The last hand-down of the context to the children: what they were given, which children
    // (in GetAllChildrenVector order), the nested parents among them and the write count after.
    bool handedValid = false;
    CAppData handed;
    std::vector<CItem*> handedChildren;
    std::vector<CParentItem*> handedNested;
    std::uint64_t handedAtWrites = 0;
    // The re-render of ReRenderAll for a list of changed items that visits only the children it
    // can draw again (listed, water, nested parents); false, with nothing done, when the step
    // needs every child visited.
    static inline bool followChanges = true;
    static inline std::size_t deselectsAskedApart = kDeselectsAskedApart;
    static inline std::uint64_t handDowns = 0;
    static inline std::uint64_t forcedDeselectVisits = 0;
    // One child of DeselectAllForced, and the parent's own deselect that starts it.
    void DeselectChild(CItem* child, const CAppData& data, std::uint64_t context);
    // DeselectChild of a child's own children (its selection list emptied), then of the child.
    void DeselectWithChildren(CItem* child, const CAppData& data, std::uint64_t context);
    void DeselectOwnForced(const CAppData& data);
    bool ReRenderListedChildren(const std::vector<CItem*>& children, Gdiplus::RectF area, std::vector<int>* ids,
                                UndoRedoAction action, UndoRedoTarget target);

protected:
    // Draws the combined bitmap (made first when missing) with its top-left at the whole-pixel
    // top-left of bounds, where it was composed (RenderItem with GetBoundsWithDangle).
    void DrawCombinedAt(Gdiplus::Graphics* graphics, const Gdiplus::RectF& bounds);
    // The lakes of this parent whose bounds strictly meet rect draw again; each first receives
    // the given context when one is given, and its bounds grow *grow when given.
    void RedrawLakesMeeting(const Gdiplus::RectF& rect, const CAppData* give, Gdiplus::RectF* grow);
    // Removes every entry of the child from the selection list.
    void RemoveFromSelection(CItem* child);
    // The search of SetSelected and SetSelectedOpenPath for the child under the click, topmost
    // first, passing over the children leftOut names: the first visible child that holds the click
    // and passes takes; one already selected is deselected instead (toggledOff set) when
    // Control or Alt is down under the select or transform tool. Without Alt, a child passed over
    // whose selection lies below gives it up and its bounds join cleared. None when no child is hit.
    CItem* FindChildUnderClick(Gdiplus::PointF point, const CAppData& data, bool (*leftOut)(CItem*, const CAppData&),
                               bool (*takes)(CItem*, const CAppData&), bool& toggledOff, Gdiplus::RectF& cleared);

    // The selected flag that the last self-selection of a parent left behind; shared by all
    // parents and separate from the single items' flag.
    static bool prevSelectParent;
    // The lakes a transform drag of the selected rivers drew with their shores closed across
    // every river's mouth (their bounds, joined), until the release draws them open again.
    Gdiplus::RectF shoreClosedLakes{0.0f, 0.0f, 0.0f, 0.0f};

public:
    // ---- children: child lists, nesting of new items, hit lookups, projection
    // Every child of every list, light sources first; nested parents once, not their children.
    // The base has no lists and appends nothing.
    /* 23 */ void GetAllChildrenVector(std::vector<CItem*>* children) override;
    // Whether GetAllChildrenVector would yield exactly these children, in this order.
    virtual bool ChildrenAre(const std::vector<CItem*>& children);
    // Transform-tool hover: the parent itself when selected (0 when hidden), else its last
    // listed selected child; 0 otherwise.
    /* 31 */ int ProcessTransformEditMouseOver(Gdiplus::PointF point, bool* overRotate) override;
    // The parent's own paths, then every child with this parent's view context.
    /* 83 */ void TransformProjection(CBaseProjection* from, CBaseProjection* to) override;
    // The number of children GetAllChildrenVector yields.
    /* 86 */ int GetChildrenCount() override;
    // True without children; false when any child, or any descendant, is hidden.
    /* 87 */ bool AreAllChildrenVisible() override;
    // The child's index in the list of its kind; 0 for none, no list or not listed.
    /* 102 */ int GetIndexFromList(CItem* child) override;
    // The same answer as GetIndexFromList.
    /* 131 */ int GetSelectedChildArrayPosition(CItem* child) override;
    // Places the item in the innermost visible nested parent (walls passed over) under its
    // centroid that takes its kind, else in this parent's own list. Answers false, keeping
    // nothing, when no parent at any depth takes the kind: the caller keeps the item.
    /* 143 */ bool AddItemActual(CItem* item) override;
    // Whether items of the kind can become children here or in a visible nested parent
    // (windroses only in the base landmass).
    bool IsItemTypeChild(ItemType type);
    // Replaces the target's items (deleted) by clones of the source's, room reserved for extra more.
    static void CopyChildArray(std::vector<CItem*>* target, const std::vector<CItem*>* source, int extra);
    // Deletes every item the list points at; the owner empties or discards the list afterwards.
    static void DeleteChildrenArray(std::vector<CItem*>* list);
    // The deepest item under the point: none outside this parent, this parent when no child answers.
    CItem* GetChildAtPoint(Gdiplus::PointF point, CAppData data);
    // Corners of the box of the unselected visible child of the kind under the point, for the
    // hover highlight; empty when none or when the first selected child of the kind is in the way.
    std::vector<Gdiplus::PointF> GetChildBoundingBoxContainingPoint(ItemType type, Gdiplus::PointF point);

    // ---- selection queries and automatic feature order
    // GetSelectedChildType's answer for a selection of mixed kinds (one above the last kind).
    static constexpr ItemType kMixedItemTypes = static_cast<ItemType>(38);
    /* 90 */ CItem* GetFirstSelectedChild() override;
    /* 91 */ CItem* GetNextSelectedChild(CItem* current) override;
    /* 92 */ CItem* GetLastSelectedChild() override;
    // What GetFirstSelectedChild and then GetNextSelectedChild give until none, in one pass over
    // the selection list (asking for each next one finds the current one in the list again: the
    // walk over a big selection costs the square of its size).
    void GetSelectedChildrenWalk(std::vector<CItem*>& out);
    /* 93 */ ItemType GetSelectedChildType() override;
    /* 94 */ void GetSelectionPath(Gdiplus::GraphicsPath* path) override;
    /* 96 */ bool IsMultiSelection() override;
    /* 97 */ bool IsMultitypeSelection() override;
    // Sets flags[kind] for every selected kind at any depth; flags holds at least 38 entries
    // and is not cleared first.
    void GetMultiSelectionTypes(bool* flags);
    // Sets flags[FeatureType] for every selected feature at any depth (at least 4 entries).
    void GetMultiSelectionFeatureTypes(bool* flags);
    // Whether every selected feature is of the type (true without features).
    bool IsMultiSelectionFeatureType(FeatureType type);
    // Whether every selected label is of the type (true without labels).
    bool IsMultiSelectionLabelType(LabelType type);
    // Reorders the selected features among their own positions so that lower ones (then ones
    // further right) are drawn later; answers the area whose drawing changed.
    Gdiplus::RectF AutoSortSelectedFeatures();

    // ---- re-rendering and application data
    // Draws the combined bitmap at the integer top-left of GetBoundsWithDangle (made first when missing).
    /* 41 */ void RenderItem(Gdiplus::Graphics* graphics) override;
    // The re-render after an undo step or a plain refresh (area (0, 0, 0, 0), no ids, action 42,
    // target 41), propagated to the children by the action and target.
    /* 42 */ void ReRenderAll(Gdiplus::RectF area, std::vector<int>* ids, UndoRedoAction action,
                              UndoRedoTarget target) override;
    // The ids of the items below this parent whose bitmap slot holds no picture, added to ids.
    // Given the reads so far (CItem::ReadsSoFar) before an undo's read back, a feature not read
    // since is left out: the read passed its record over, so it stands as it stood, its pre-render
    // (none of its own, or one that drew nothing) as it was.
    void AddUndrawnIds(std::vector<int>& ids, std::optional<std::uint64_t> readsBefore = std::nullopt);
    // The base combined pre-render, for parents without a kind of their own.
    /* 79 */ void PreRenderCombined(bool live, wxString name, Gdiplus::RectF rect, bool flag) override;
    // Stores the context (rebuilding the box when the tool changed) and hands it to every child.
    /* 160 */ void SetAppData(const CAppData& data) override;
    // Whether every child, and every child of a nested parent, still holds what the last hand-down
    // gave it and that equals data; read from the child lists alone, not the children.
    bool ChildrenHoldHanded(const CAppData& data);
    using CItem::AssignRenderBitmap;
    // Binds the parent's own and combined bitmap slots (kept by the caller) and renumbers it.
    void AssignRenderBitmap(Gdiplus::Bitmap** own, Gdiplus::Bitmap** combined);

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

    // ---- following outlines, merging and bulk operations
    // Following outlines, path segments, label clicks and removing a subpath (ParentItemFollow.cpp).
    // The item whose outline the point lies on: the topmost visible child (light sources
    // passed over), or this parent's own outline when this parent is the item being drawn or no
    // child answers; a landmass never answers itself while a river is drawn.
    CItem* PointFollow(Gdiplus::PointF point, ItemType type, CItem* item) override;
    // The same, a child's answer first; writes the follow kind of the outline that answered.
    CItem* PointFollowComplex(Gdiplus::PointF point, Gdiplus::PointF second, ItemType type,
                              FollowType* follow) override;
    // The part of an outline between the two points: this parent's own when the first point lies
    // on it, else the topmost open or closed child holding both points.
    void GetPathSegment(Gdiplus::GraphicsPath* first, Gdiplus::GraphicsPath* second, Gdiplus::PointF a,
                        Gdiplus::PointF b, Gdiplus::GraphicsPath* third, Gdiplus::GraphicsPath* fourth) override;
    // The label the text tool clicked (at any depth), selected and put into editing; the dirty
    // rectangle is written only when a label was hit.
    CItem* ProcessLabelClick(Gdiplus::PointF point, Gdiplus::RectF* dirty);
    // The text tool's cursor over the point: 15 over a visible label (at any depth), else 14.
    int ProcessLabelDrawMouseOver(Gdiplus::PointF point);
    // Removes the selected subpath of this parent's own outline and deletes the children whose
    // centroid is left outside the remaining outline.
    void DeleteSegmentSelected() override;

    // Merging parents, combining, splitting and relinking features (ParentItemMerge.cpp).
    // The base outline merge; after a successful union or intersection, clones of the other
    // item's children join this parent's lists of their kinds. Answers the outline merge.
    bool Merge(CItem* second, BooleanPathOperation operation, wxProgressDialog* progress) override;
    // The selected single and combined features of this parent (or of the nested parent the
    // selection lies in) as one combined feature; the sources are deleted and announced to the
    // layers tree when the application has a main frame. An empty set when nothing combined.
    CFeatureItem CombineFeatures();
    // The selected combined features split into single features; the selected children are then
    // deleted and announced. parent receives the parent that held them. Nothing without a main
    // frame.
    std::vector<CFeatureItem> UncombineFeatures(CParentItem** parent);
    // Points every single feature that shows the old artwork at the new one; appends their ids.
    // Returns the area to draw again.
    Gdiplus::RectF RelinkFeatures(CFeatureListEntry oldEntry, CFeatureListEntry newEntry, std::vector<int>* ids);
    // A copied item's selection lists, at every depth, rebuilt from its own children (selected or
    // holding a selected child), so that no copy names the children of the item it was copied from.
    static void RebuildCopiedSelection(CItem* copy);

    // Queries and bulk operations over children (ParentItemBulk.cpp).
    // This parent's id, then the whole subtree's in pre-order.
    void GetVectorAllIDs(std::vector<int>* ids);
    // This parent when it is selected; else the selected items below it, in list order.
    void GetVectorAllSelectedItems(std::vector<CItem*>* items);
    // The ids of the items GetVectorAllSelectedItems gives.
    void GetVectorSelectedIDs(std::vector<int>* ids);
    // The fractal commands act on this parent's own outline when it is selected, else on the
    // child selected last.
    bool ReFracterize(CPointEditToolSettings settings, Gdiplus::RectF* dirty) override;
    bool IncreaseFracterzation(CPointEditToolSettings settings, Gdiplus::RectF* dirty) override;
    bool RemoveFractalization(CPointEditToolSettings settings, Gdiplus::RectF* dirty) override;
    // Point reduction of this parent's own outline when it is selected, else of the child
    // selected first; the dirty rectangle is always written.
    bool SimplifyItemPath(double tolerance, int& before, int& after, Gdiplus::RectF* dirty) override;
    // The notes of this parent and its whole subtree merged into one document.
    wxString GetAllChildrenNotes() override;
    // The display name of the child a layers-tree entry addresses (a link's file name, a label's
    // text, else its record's name); the entry's own name when no child answers.
    wxString GetFullChildName(CLayersItem entry);

    // ---- transforming children, ending a drag, boolean edits, centring and aligning
    // The parent selected (and not locked, not the base landmass where said) acts on itself, with
    // or without its children; otherwise each operation passes to the selected children, which
    // repeat the choice one level down. Every one answers the dirty rectangle (union rule).
    using CItem::ProcessTransformTool;
    using CItem::Transform;
    /* 3 */ Gdiplus::RectF Rotate(Gdiplus::PointF from, Gdiplus::PointF to, bool dragging) override;
    /* 4 */ Gdiplus::RectF Rotate(double degrees, Gdiplus::PointF centre, bool dragging, bool aboutCentre) override;
    /* 5 */ Gdiplus::RectF Flip(bool horizontal, bool vertical) override;
    /* 6 */ Gdiplus::RectF Flip(bool horizontal, bool vertical, Gdiplus::PointF axis) override;
    // The transform tool's drag: scale, rotate or move the selected parent, else pass the drag to
    // the selected children (locked ones and links only when their lock status allows), with
    // the lakes that a moved river touches re-rendered unless skipWater is set.
    /* 9 */ Gdiplus::RectF ProcessTransformTool(Gdiplus::PointF from, Gdiplus::PointF to, bool keepProportions,
                                                bool dragging, bool skipWater, bool withChildren,
                                                CItem* item) override;
    // Applies the matrix to the selected parent (and its children when withChildren is set) or to
    // the unlocked selected children; nothing when a subpath is selected.
    /* 44 */ Gdiplus::RectF Transform(Gdiplus::Matrix* matrix, bool withChildren, bool render,
                                      bool scaleChildren) override;
    // Applies the matrix to every child and, through nested parents, every descendant; answers
    // an empty rectangle.
    /* 45 */ Gdiplus::RectF TransformChildren(Gdiplus::Matrix* matrix, bool render, bool scaleChildren) override;
    /* 57 */ void DrawSelectionBox(Gdiplus::Graphics* graphics, PointEditPointType kind, double scale) override;
    // The selected parent's bounds (tight or with dangle), else the union of the selected
    // children's; (0, 0, 0, 0) with nothing selected.
    /* 95 */ Gdiplus::RectF GetSelectionRect(bool tight) override;
    // "Clear Angle": the current rotation becomes the new zero; the geometry stays. Nothing is
    // re-rendered.
    Gdiplus::RectF ResetAngle();

    // The end of a drag: re-renders what the quick drag left stale, and hands the labels and
    // features that left this parent to the caller through moved (the caller adds them again).
    /* 110 */ Gdiplus::RectF FinishDragging(ToolSubType tool, unsigned char* dragKind, std::vector<CItem*>* moved,
                                           std::vector<CItem*>* landmasses, int landmass, bool reparent) override;
    // Takes the item out of this parent when it left its outline (or, with reparent, entered a
    // nested parent or a further landmass): appended to moved, removed from its list and the
    // selection, the layers tree told. Answers whether it left; dirty receives its rotated bounds.
    bool AddItemToChangeParentArray(std::vector<CItem*>* moved, std::vector<CItem*>* landmasses, CItem* item,
                                    int landmass, Gdiplus::RectF* dirty, bool reparent);
    // Merges the selected children of the last selected child's kind into the first of them (in
    // list order); a pair that cannot be merged is skipped. Answers the merged kind.
    /* 109 */ ItemType EditMerge(Gdiplus::RectF* dirty, BooleanPathOperation operation, int landmass,
                                 wxProgressDialog* progress) override;
    // Unites the new item's outline with (or cuts it out of) the child of its kind under its
    // starting point, searching nested parents when no child here is hit; targetId receives the
    // id of the child changed. The new item stays the caller's.
    Gdiplus::RectF AddToChild(CItem* item, int& targetId);
    Gdiplus::RectF SubtractFromChild(CItem* item, int& targetId);

    // Moves the selected children along one axis so that their centre (the given point for a
    // multiple selection) meets the centre of this parent (of the canvas for the base landmass).
    /* 117 */ void CenterChildren(Gdiplus::PointF point, bool horizontal) override;
    // The same, measuring a single selected child by the middle of its bounds.
    /* 118 */ void CenterChildrenByBounds(Gdiplus::PointF point, bool horizontal) override;
    // Line up one edge or the middle of each selected child with the rectangle (an empty one
    // stands for the first selected child's rotated bounds); answer the area the moves touched.
    /* 111 */ Gdiplus::RectF AlignChildrenLeft(Gdiplus::RectF rect) override;
    /* 112 */ Gdiplus::RectF AlignChildrenHCenter(Gdiplus::RectF rect) override;
    /* 113 */ Gdiplus::RectF AlignChildrenRight(Gdiplus::RectF rect) override;
    /* 114 */ Gdiplus::RectF AlignChildrenTop(Gdiplus::RectF rect) override;
    /* 115 */ Gdiplus::RectF AlignChildrenVCenter(Gdiplus::RectF rect) override;
    /* 116 */ Gdiplus::RectF AlignChildrenBottom(Gdiplus::RectF rect) override;

    // The parent's own geometry: corridors, rooms, walls and city walls through their own
    // routine without rendering, any other kind through the base item's transform.
    Gdiplus::RectF TransformOwn(Gdiplus::Matrix* matrix, bool render);
    // A lake touched by a moved river: the parent's context without the dragging flag, then a
    // whole re-render (with the lake's river-update flag set around it when asked).
    void RefreshLake(CItem* lake, bool riverUpdate);
    // Steps shared by the operations above.
    Gdiplus::RectF RotateOrFlipChildren(bool flip, double degrees, Gdiplus::PointF centre, bool dragging,
                                        bool aboutCentre, bool horizontal, bool vertical);
    Gdiplus::RectF MergeIntoChild(CItem* item, int& targetId, bool subtract);
    void CenterCommon(Gdiplus::PointF point, bool horizontal, bool byBounds);
    Gdiplus::RectF AlignCommon(Gdiplus::RectF rect, int which);

    // ---------------------------------------------------------------- fields
    // The children that are selected or hold a selected child; borrowed pointers into the
    // concrete parent's lists, in selection order.
    std::list<CItem*> selectedChildren;
    // Integer rectangle recorded by the combined pre-render while a drag is drawn in fast mode.
    int dragRenderRect[4];
};
