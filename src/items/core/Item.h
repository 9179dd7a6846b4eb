#pragma once
// CItem: the base of every map item. It holds what every item has: identity and kind, path
// kind, the click path (the points the user placed, one subpath per subpath of the item path),
// selection state and indexes, rotation angle and rotated bounding box, display and lock flags,
// group number, notes, the state of a drawing in progress and the slots of the cached bitmaps.
// The item path itself belongs to the concrete class and is reached through GetItemPath.
//
// The virtual operations below are the interface through which the view, the document, parents
// and property code handle any item; the base answers neutrally wherever only a concrete item
// or a parent can act. Their order is fixed: new virtual operations go after the last one, in
// the parent or the concrete class.
//
// Items are owned through CItem pointers (parents' child lists, the document) and deleted
// through them: the destructor is virtual.
//
// The members are defined in source files by topic: Item.cpp (construction, copies,
// accessors), ItemBounds.cpp, ItemSelection.cpp, ItemTransform.cpp, ItemStorage.cpp (common
// attributes, themes, the stored record), ItemNotes.cpp, ItemRender.cpp (cached bitmaps and the
// outline pen), ItemAutoLabel.cpp, ItemServices.cpp (the base bodies of the remaining
// operations), ItemFractal.cpp, ItemPathBuilding.cpp, the point editing (ItemPointSelect.cpp,
// ItemPointMove.cpp, ItemNodeEdit.cpp, ItemBranches.cpp), ItemSelectionBox.cpp (selection box and
// point marks), ItemFills.cpp (texture and picture fills) and ItemWallPath.cpp (walls and columns).
#include <atomic>
#include <cstdint>
#include <limits>
#include <vector>

#include <wx/string.h>

#include "archive/GlobalFunctions.h"
#include "archive/files/ItemType.h"
#include "gdiplus/Gdiplus.h"
#include "geometry/BezierCurve.h"
#include "geometry/BooleanPath.h"
#include "geometry/BoundingMagic.h"
#include "geometry/FractalClass.h"
#include "geometry/SelectedSegment.h"
#include "geometry/Utilities.h"
#include "items/core/AppData.h"
#include "items/core/ItemEnums.h"
#include "items/core/LayersItem.h"
#include "items/toolsettings/ToolSettings.h"
#include "properties/annotation/NotesProperties.h"

class CItemProperties;
class CPropertyOutline;
class CPropertyShadow;
class CPropertyTexture;
class CTheme;
class CTileImageList;
class CBaseProjection;
class CWallProperties;
class CXMLArchive;
class SvgGraphics;
class wxProgressDialog;

// The process-wide item id counter; the first id handed out is 1.
extern int g_lastItemID;

class CItem : public CUtilities, public CFractalClass
{
public:
    // Every field at its default; the two owned paths created empty. The concrete constructor
    // then sets the kind, the path kind, the light-blocking and segment-editable flags.
    CItem();
    // Copies identity, look and geometry (see Item.cpp); the selection indexes and the branch
    // link start cleared, geometryDirty set.
    CItem(const CItem& source);
    CItem& operator=(const CItem& source);
    virtual ~CItem();

    // ---------------------------------------------------------------- accessors (non-virtual)
    // Pre-increments the counter and returns the new value.
    static int GetNewUniqueID();
    ItemType GetItemType() const { return itemType; }
    PathKind GetPathType() const { return pathType; }
    bool IsSegmentEditable() const { return segmentEditable; }
    bool IsLightBlockingCapable() const { return lightBlockingCapable; }
    // Visible, light-blocking capable and the record's light blocking set.
    bool IsLightBlocking();
    bool IsBranchStart() const { return branchStart; }
    CItem* GetBranchItem() const { return branchItem; }
    void SetBranchStart(CItem* from)
    {
        branchStart = true;
        branchItem = from;
    }
    bool GetVisibility() const { return visible; }
    bool IsPointSelected() const { return selectedPoint.X != -1.0f && selectedPoint.Y != -1.0f; }
    int GetSelectedSegment() const { return selectedSegment; }
    void ClearPointAndSegmentSelection();
    void ClearAutoLabelBounds() { autoLabelBounds = Gdiplus::RectF(0, 0, 0, 0); }
    Gdiplus::PointF GetPreviewPoint() const { return previewPoint; }
    void SetPreviewSegment(Gdiplus::GraphicsPath* path);
    // The segment being drawn; an item made for a read makes it when first asked.
    Gdiplus::GraphicsPath* GetPreviewSegment() const;
    // The four corners of the box at rotationAngle.
    std::vector<Gdiplus::PointF> GetRotationCorners() const;
    // Brings rotationAngle into [0, 360) (NormalizeAngle).
    void CapRotation();
    int GetItemID() const { return itemID; }
    void SetItemID(int id) { itemID = id; }
    double GetRotationAngle() const { return rotationAngle; }
    Gdiplus::Bitmap** GetRenderBitmapSlot() const { return renderBitmap; }
    // Each read of an item's record (an open, an undo's read back, a paste) numbers the item
    // with the next read of the process: an item whose number is at most ReadsSoFar() of an
    // earlier moment was not read since.
    std::uint64_t GetReadNumber() const { return readNumber; }
    static std::uint64_t ReadsSoFar() { return reads.load(std::memory_order_relaxed); }
    Gdiplus::Bitmap** GetCombinedBitmapSlot() const { return secondRenderBitmap; }
    // Sets the render slot and nothing else (AssignRenderBitmap also takes a new id); while it is
    // null, pre-rendering draws nothing.
    void SetRenderBitmapSlot(Gdiplus::Bitmap** slot) { renderBitmap = slot; }

    // ---------------------------------------------------------------- common attributes
    std::int64_t GetSelectedTickCount() const { return selectedTickCount; }
    // The local time in milliseconds when the item is selected, else 0; stored and returned.
    std::int64_t UpdatedSelectedTickCount();
    void SetVisibility(bool show) { visible = show; }
    bool GetAutoLabelVisibility() const { return showAutoLabel; }
    void SetAutoLabelVisibility(bool show) { showAutoLabel = show; }
    bool GetLockStatus() const { return locked; }
    // Always applies (Lock acts on a selected item only).
    void SetLockStatus(bool lock) { locked = lock; }
    bool GetLockPropertiesStatus() const { return propertiesLocked; }
    bool IsPartOfGroup() const { return groupNumber != -1; }
    int GetGroupNumber() const { return groupNumber; }
    void SetGroupNumber(int group) { groupNumber = group; }
    bool IsRotateHandleHeld() const { return rotateHandleHeld; }
    bool IsRotateHandleHover() const { return rotateHandleHover; }
    // The record's name becomes name, with the name's flag bit set; nothing without a record.
    void SetName(const wxString& name);

    // ---------------------------------------------------------------- notes
    std::vector<CNotesProperties> GetNotesArray() const { return notes; }
    void AddNote(const CNotesProperties& note) { notes.push_back(note); }
    // Replaces the note at index; an index outside the list changes nothing.
    void SetNote(const CNotesProperties& note, int index);
    void ClearNotesArray() { notes.clear(); }

    // The process-wide "previous selection" flags of SetSelected and SetSelectedOpenPath carry
    // state from one call to the next (on any item). Tests start from a known state with this.
    static void ResetPreviousSelection();
    static bool GetPreviousSelection() { return prevSelect; }
    static bool GetPreviousSelectionOpenPath() { return prevSelectOpenPath; }
    // The view context a deselect is given, as a number: equal contexts get the same number
    // (of the last one asked on this thread), so that the many deselects of one pass over the
    // map compare a number, not the whole context.
    static std::uint64_t DeselectContext(const CAppData& data);
    // While one lives on a thread, the deselects at the origin made there are recorded for
    // PassRepeatedDeselect (a pass over the whole map); others only forget the last one.
    struct DeselectPass {
        DeselectPass();
        ~DeselectPass();
        DeselectPass(const DeselectPass&) = delete;
        DeselectPass& operator=(const DeselectPass&) = delete;
    };
    // Whether SetSelected(false) at the origin with the context's data would leave the item
    // exactly as it stands: the item is not selected, the last such deselect left it so, and
    // nothing that deselect reads or writes has changed since (kinds whose deselect is this
    // class's own only). When so, the process-wide flag the deselect would set is set and true
    // answered; the item is left alone.
    bool PassRepeatedDeselect(std::uint64_t context);
    // The two halves of PassRepeatedDeselect. The question, which reads the item alone and
    // writes nothing (so that the items of a big map may be asked on several threads): 0 when
    // the deselect is not passed over, else what passing it over sets. The answer's effect, on
    // the interface thread, in the order of the deselects.
    int RepeatedDeselectPass(std::uint64_t context);
    static void TakePassedDeselect(int pass);
    // For tests: every deselect runs in full (off) or repeated ones are passed over (on, the default).
    static void SetPassRepeatedDeselects(bool pass) { passRepeatedDeselects = pass; }
    // For tests: how many deselects were passed over so far.
    static std::uint64_t GetPassedDeselects() { return passedDeselects; }
    // What a deselect reads and writes of the item (the view context aside): its paths by stamp,
    // its box, angle and visibility, its selection and drag state; padding zeroed, so that two
    // equal states hold equal bytes. The box's handles are the full state's own.
    struct DeselectSharedState {
        std::uint64_t itemPathStamp, clickPathStamp;
        double rotationAngle, boxPenWidth;
        Gdiplus::PointF selectedPoint;
        int segmentStart, segmentEnd, subpathStart, subpathEnd, pointSubpath, selectedSegment;
        ScaleType scaleType;
        PathKind pathType;
        unsigned char moving;
        bool visible, selected, rotateHandleHeld, boxValid, boxCornersOnly, boxScaleHandles, boxRotateHandle;
    };
    struct DeselectState : DeselectSharedState {
        Gdiplus::PointF boxPoints[8], boxOffsets[8];
    };
    void ReadDeselectState(DeselectState& state);

    // ---------------------------------------------------------------- virtual operations
    /* 0 */ virtual CItem* Clone();
    /* 1 */ virtual bool IsBaseLandmass();
    /* 2 */ virtual void SetPosition(Gdiplus::PointF point, bool flag);
    /* 3 */ virtual Gdiplus::RectF Rotate(Gdiplus::PointF from, Gdiplus::PointF to, bool dragging);
    /* 4 */ virtual Gdiplus::RectF Rotate(double degrees, Gdiplus::PointF pivot, bool dragging,
                                          bool aroundPivot);
    /* 5 */ virtual Gdiplus::RectF Flip(bool horizontal, bool vertical);
    /* 6 */ virtual Gdiplus::RectF Flip(bool horizontal, bool vertical, Gdiplus::PointF pivot);
    /* 7 */ virtual Gdiplus::RectF Scale(Gdiplus::PointF from, Gdiplus::PointF to, bool keepProportions,
                                         bool dragging, bool withChildren);
    /* 8 */ virtual Gdiplus::RectF ProcessTransformTool(Gdiplus::PointF from, Gdiplus::PointF to,
                                                        bool keepProportions, bool dragging, bool withItem,
                                                        CItem* item);
    /* 9 */ virtual Gdiplus::RectF ProcessTransformTool(Gdiplus::PointF from, Gdiplus::PointF to,
                                                        bool keepProportions, bool dragging, bool skipWater,
                                                        bool withChildren, CItem* item);
    /* 10 */ virtual Gdiplus::RectF MovePoints(Gdiplus::PointF from, Gdiplus::PointF to, bool dragging);
    /* 11 */ virtual void SetPreviewPoint(Gdiplus::PointF point);
    /* 12 */ virtual void SetPreviewPoint(std::vector<Gdiplus::PointF>* points);
    /* 13 */ virtual void MoveSegmentSubpath(Gdiplus::GraphicsPath* itemSubpath,
                                             Gdiplus::GraphicsPath* clickSubpath, CSelectedSegment segment,
                                             Gdiplus::PointF from, Gdiplus::PointF to, bool dragging);
    /* 14 */ virtual Gdiplus::RectF MoveSegment(Gdiplus::PointF from, Gdiplus::PointF to, bool dragging);
    /* 15 */ virtual void NewPath();
    /* 16 */ virtual CItem* PointFollow(Gdiplus::PointF point, ItemType type, CItem* item);
    /* 17 */ virtual CItem* PointFollowComplex(Gdiplus::PointF point, Gdiplus::PointF second, ItemType type,
                                               FollowType* follow);
    /* 18 */ virtual void AddAutoLabelRect(Gdiplus::RectF* rect);
    /* 19 */ virtual bool ReFracterize(CPointEditToolSettings settings, Gdiplus::RectF* dirty);
    /* 20 */ virtual bool IncreaseFracterzation(CPointEditToolSettings settings, Gdiplus::RectF* dirty);
    /* 21 */ virtual bool RemoveFractalization(CPointEditToolSettings settings, Gdiplus::RectF* dirty);
    /* 22 */ virtual void ClearSelectionList();
    /* 23 */ virtual void GetAllChildrenVector(std::vector<CItem*>* children);
    /* 24 */ virtual void FinalizeShapePath();
    /* 25 */ virtual bool AddSubpath(Gdiplus::GraphicsPath* itemSubpath, Gdiplus::GraphicsPath* clickSubpath,
                                     Gdiplus::GraphicsPath* newItemPath, Gdiplus::GraphicsPath* newClickPath,
                                     bool atEnd, bool connect, bool unused, bool* placedBefore,
                                     bool* reversed);
    /* 26 */ virtual void SetSelected(bool select, Gdiplus::PointF point, CAppData appData);
    /* 27 */ virtual void SetSelectedOpenPath(bool select, Gdiplus::PointF point, CAppData appData);
    /* 28 */ virtual void DeleteSegmentSelected();
    /* 29 */ virtual CItemProperties* GetSelectedItemProperties(std::vector<int>* ids);
    /* 30 */ virtual CItemProperties* GetProperties();
    /* 31 */ virtual int ProcessTransformEditMouseOver(Gdiplus::PointF point, bool* overRotate);
    /* 32 */ virtual void AddPoint(Gdiplus::PointF point);
    /* 33 */ virtual void Draw(Gdiplus::Graphics* graphics, bool live, bool ownBitmap, double scale);
    /* 34 */ virtual void Draw(SvgGraphics* graphics, double scale);
    /* 35 */ virtual bool ContainsPoint(CAppData appData);
    /* 36 */ virtual bool ContainsPoint(Gdiplus::PointF point, CAppData appData);
    /* 37 */ virtual bool Contains(Gdiplus::RectF rect);
    /* 38 */ virtual bool Contains(Gdiplus::PointF point);
    /* 39 */ virtual bool IsSelected();
    /* 40 */ virtual Gdiplus::PointF GetLastPoint();
    /* 41 */ virtual void RenderItem(Gdiplus::Graphics* graphics);
    /* 42 */ virtual void ReRenderAll(Gdiplus::RectF rect, std::vector<int>* ids, UndoRedoAction action,
                                      UndoRedoTarget target);
    /* 43 */ virtual Gdiplus::RectF Transform(Gdiplus::Matrix* matrix, bool render);
    // (matrix, children included, render, through the scaling transform)
    /* 44 */ virtual Gdiplus::RectF Transform(Gdiplus::Matrix* matrix, bool withChildren, bool render,
                                              bool withScale);
    /* 45 */ virtual Gdiplus::RectF TransformChildren(Gdiplus::Matrix* matrix, bool render, bool scale);
    /* 46 */ virtual Gdiplus::RectF TransformWithScale(Gdiplus::Matrix* matrix, bool render);
    /* 47 */ virtual bool SimplifyItemPath(double tolerance, int& before, int& after, Gdiplus::RectF* dirty);
    /* 48 */ virtual int GetNumberPoints();
    /* 49 */ virtual Gdiplus::PointF GetStartingPoint();
    /* 50 */ virtual void SetStartingPoint(Gdiplus::PointF point);
    /* 51 */ virtual bool Merge(CItem* second, BooleanPathOperation operation, wxProgressDialog* progress);
    /* 52 */ virtual void MoveChildren(CItem* other);
    /* 53 */ virtual bool MergePath(Gdiplus::GraphicsPath* otherPath, Gdiplus::GraphicsPath* otherClickPath,
                                    BooleanPathOperation operation, wxProgressDialog* progress);
    /* 54 */ virtual void MergeOpenPath(Gdiplus::GraphicsPath* otherPath, Gdiplus::GraphicsPath* otherClickPath,
                                        std::vector<int> otherStartWidths, std::vector<int> otherEndWidths,
                                        double otherPenWidth);
    /* 55 */ virtual Gdiplus::PointF GetCorePoint(Gdiplus::PointF point);
    /* 56 */ virtual Gdiplus::PointF GetPerimeterPoint(Gdiplus::PointF point);
    /* 57 */ virtual void DrawSelectionBox(Gdiplus::Graphics* graphics, PointEditPointType kind, double scale);
    /* 58 */ virtual Gdiplus::RectF DrawItemPoints(Gdiplus::Graphics* graphics, PointEditPointType kind,
                                                  double scale);
    /* 59 */ virtual Gdiplus::RectF GetBounds(bool unrotated);
    /* 60 */ virtual Gdiplus::RectF GetRotatedBounds();
    /* 61 */ virtual Gdiplus::RectF GetTightBounds(bool unrotated);
    /* 62 */ virtual Gdiplus::RectF GetBoundsWithDangle();
    /* 63 */ virtual Gdiplus::RectF GetDangle();
    /* 64 */ virtual double GetPenWidth();
    /* 65 */ virtual std::vector<int> GetPathStartWidths();
    /* 66 */ virtual std::vector<int> GetPathEndWidths();
    /* 67 */ virtual void SetPathStartWidths(std::vector<int> widths);
    /* 68 */ virtual void SetPathEndWidths(std::vector<int> widths);
    /* 69 */ virtual bool IsDoorWide();
    /* 70 */ virtual void GetPerimeterPath(Gdiplus::GraphicsPath* out, PerimeterPath kind);
    /* 71 */ virtual Gdiplus::GraphicsPath* GetItemPath();
    /* 72 */ virtual Gdiplus::GraphicsPath* GetItemClickPath();
    /* 73 */ virtual void SetBothItemPaths(Gdiplus::GraphicsPath* itemPath, Gdiplus::GraphicsPath* clickPath);
    /* 74 */ virtual Gdiplus::PointF FindCentroid(Gdiplus::GraphicsPath* path);
    /* 75 */ virtual void SetTextureImageList(CTileImageList* list);
    /* 76 */ virtual int AssignRenderBitmap(Gdiplus::Bitmap** slot);
    /* 77 */ virtual bool IsOverStartPoint(Gdiplus::PointF point);
    /* 78 */ virtual void PreRenderItem(bool live, wxString name, Gdiplus::RectF rect);
    /* 79 */ virtual void PreRenderCombined(bool live, wxString name, Gdiplus::RectF rect, bool flag);
    /* 80 */ virtual bool ProcessTransformEditLDown(Gdiplus::PointF point);
    /* 81 */ virtual bool ProcessWireframeEditSelect(Gdiplus::PointF point);
    /* 82 */ virtual Gdiplus::PointF GetSelectedPoint();
    /* 83 */ virtual void TransformProjection(CBaseProjection* from, CBaseProjection* to);
    /* 84 */ virtual void MoveBezier(Gdiplus::PointF point);
    /* 85 */ virtual void GetPathSegment(Gdiplus::GraphicsPath* first, Gdiplus::GraphicsPath* second,
                                         Gdiplus::PointF a, Gdiplus::PointF b, Gdiplus::GraphicsPath* third,
                                         Gdiplus::GraphicsPath* fourth);
    /* 86 */ virtual int GetChildrenCount();
    /* 87 */ virtual bool AreAllChildrenVisible();
    /* 88 */ virtual bool IsChildSelected();
    /* 89 */ virtual bool IsGrandchildSelected();
    /* 90 */ virtual CItem* GetFirstSelectedChild();
    /* 91 */ virtual CItem* GetNextSelectedChild(CItem* child);
    /* 92 */ virtual CItem* GetLastSelectedChild();
    /* 93 */ virtual ItemType GetSelectedChildType();
    /* 94 */ virtual void GetSelectionPath(Gdiplus::GraphicsPath* path);
    /* 95 */ virtual Gdiplus::RectF GetSelectionRect(bool tight);
    /* 96 */ virtual bool IsMultiSelection();
    /* 97 */ virtual bool IsMultitypeSelection();
    /* 98 */ virtual bool SelectChildren(Gdiplus::RectF rect, Gdiplus::PointF point, bool flag);
    /* 99 */ virtual void DeselectAllChildren(CItem* except);
    /* 100 */ virtual bool DrawChildren(SvgGraphics* graphics, double scale, unsigned long long mask,
                                        bool exportChildren, bool selectedOnly);
    /* 101 */ virtual bool DrawChildren(Gdiplus::Graphics* graphics, double scale, unsigned long long mask,
                                        bool exportChildren, bool selectedOnly);
    /* 102 */ virtual int GetIndexFromList(CItem* child);
    /* 103 */ virtual void GroupChildren(int group);
    /* 104 */ virtual void UngroupChildren(int group);
    /* 105 */ virtual void SelectGroupedChildren(int group);
    /* 106 */ virtual bool IsChildGroupSelected();
    /* 107 */ virtual bool IsChildGroupLocked();
    /* 108 */ virtual Gdiplus::RectF ChildPointsEdit(Gdiplus::PointF from, Gdiplus::PointF to, bool dragging);
    // Answers the kind of the merged children (0 when nothing was selected); the base merges nothing.
    /* 109 */ virtual ItemType EditMerge(Gdiplus::RectF* dirty, BooleanPathOperation operation, int landmass,
                                     wxProgressDialog* progress);
    /* 110 */ virtual Gdiplus::RectF FinishDragging(ToolSubType tool, unsigned char* dragKind,
                                                   std::vector<CItem*>* moved,
                                                   std::vector<CItem*>* landmasses, int landmass,
                                                   bool reparent);
    /* 111 */ virtual Gdiplus::RectF AlignChildrenLeft(Gdiplus::RectF rect);
    /* 112 */ virtual Gdiplus::RectF AlignChildrenHCenter(Gdiplus::RectF rect);
    /* 113 */ virtual Gdiplus::RectF AlignChildrenRight(Gdiplus::RectF rect);
    /* 114 */ virtual Gdiplus::RectF AlignChildrenTop(Gdiplus::RectF rect);
    /* 115 */ virtual Gdiplus::RectF AlignChildrenVCenter(Gdiplus::RectF rect);
    /* 116 */ virtual Gdiplus::RectF AlignChildrenBottom(Gdiplus::RectF rect);
    /* 117 */ virtual void CenterChildren(Gdiplus::PointF centre, bool flag);
    /* 118 */ virtual void CenterChildrenByBounds(Gdiplus::PointF centre, bool flag);
    /* 119 */ virtual bool IsChildInFront();
    /* 120 */ virtual Gdiplus::RectF BringChildtoFront();
    /* 121 */ virtual Gdiplus::RectF BringChildForward();
    /* 122 */ virtual Gdiplus::RectF SendChildBackward();
    /* 123 */ virtual bool IsChildInBack();
    /* 124 */ virtual Gdiplus::RectF SendChildtoBack();
    /* 125 */ virtual Gdiplus::RectF SetChildVisibility(CLayersItem entry, int* state);
    /* 126 */ virtual Gdiplus::RectF ChangeChildGroupVisibility(int group, bool visible, CLayersItem entry,
                                                               std::vector<CLayersItem>* entries);
    /* 127 */ virtual bool SetSelectedFromLayers(CLayersItem entry);
    /* 128 */ virtual void SetSelectedTypeFromLayers(CLayersItem entry);
    /* 129 */ virtual CItem* FindChildFromLayer(CLayersItem entry);
    /* 130 */ virtual Gdiplus::RectF ChangeOrderOfChildren(int from, ItemType type, int to);
    /* 131 */ virtual int GetSelectedChildArrayPosition(CItem* child);
    /* 132 */ virtual int GetSelectedPath(Gdiplus::PointF point);
    /* 133 */ virtual void ApplyTheme(CTheme* theme);
    /* 134 */ virtual bool IsOverNode(Gdiplus::PointF point);
    /* 135 */ virtual wxString GetAllChildrenNotes();
    /* 136 */ virtual void DrawAutoLabel(Gdiplus::Graphics* graphics, wxString face, Gdiplus::Color colour,
                                         double size, double opacity, double scale);
    /* 137 */ virtual void Lock(bool lock);
    /* 138 */ virtual void LockProperties(bool lock);
    /* 139 */ virtual bool GetChildLockStatus();
    /* 140 */ virtual bool GetChildLockPropertiesStatus();
    /* 141 */ virtual void Serialize(CXMLArchive& ar, int fileVersionMajor, int fileVersionMinor, bool undo);
    /* 142 */ virtual CItem* AddItem(CItem* item, CAppData appData, Gdiplus::RectF* dirty, int landmass);
    // Answers whether the item was placed in a child list (at any depth); on false the caller
    // keeps the item and announces nothing. The base takes nothing.
    /* 143 */ virtual bool AddItemActual(CItem* item);
    /* 144 */ virtual void CopyChildren(std::vector<CItem*>* out);
    /* 145 */ virtual Gdiplus::RectF DeleteSelectedChildren(CLayersItem entry, std::vector<CLayersItem>* entries);
    /* 146 */ virtual bool Intersects(Gdiplus::RectF rect);
    /* 147 */ virtual bool DeleteNode(Gdiplus::PointF point, Gdiplus::RectF* dirty);
    /* 148 */ virtual bool AddNode(Gdiplus::PointF point);
    /* 149 */ virtual bool MakeLine(Gdiplus::PointF point, Gdiplus::RectF* dirty);
    /* 150 */ virtual bool MakeLineSubPath(Gdiplus::PointF point, Gdiplus::GraphicsPath* subpath);
    /* 151 */ virtual bool MakeCurve(Gdiplus::PointF point);
    /* 152 */ virtual bool MakeCurveSubPath(Gdiplus::PointF point, Gdiplus::GraphicsPath* subpath);
    /* 153 */ virtual bool CreateBranch(Gdiplus::PointF point);
    /* 154 */ virtual bool JoinBranch(Gdiplus::PointF point);
    /* 155 */ virtual bool DeleteBranch(Gdiplus::PointF point, Gdiplus::RectF* dirty);
    /* 156 */ virtual CToolSettings* GetToolSettings();
    /* 157 */ virtual void SetToolSettings(CToolSettings* settings);
    /* 158 */ virtual bool SetProperties(CItemProperties* properties);
    /* 159 */ virtual void SelectNode(PointEditPointType kind, Gdiplus::PointF point);
    /* 160 */ virtual void SetAppData(const CAppData& appData);
    /* 161 */ virtual CAppData GetAppData();
    // Counts every item made and every write of an item's copy of the view context, except a
    // parent's hand-down to its own children and a landmass's own copy (a landmass is no one's
    // child). While it stands still since a parent last handed its context down, every copy
    // that parent gave is still as given.
    static std::uint64_t GetAppDataWrites();
    // Whether two copies of the view context hold every field byte for byte alike; the bytes
    // between the fields, which a copy carries along from the memory it was made in, are not
    // compared. A copy handed to an item that already holds it changes nothing and is not
    // counted as a write.
    static bool SameAppData(const CAppData& a, const CAppData& b);
    // The item's copy of the view context for writing; the write is counted (GetAppDataWrites).
    CAppData& WriteAppData();

    // ---------------------------------------------------------------- bounds and perimeters
    // Bounds of the drawing preview with margins; remeasure draws the item into a 1 x 1 bitmap
    // first so the concrete item records previewBounds.
    Gdiplus::RectF GetPreviewBounds(bool remeasure);
    // Offset outlines of the subpaths of path with a pen of penWidth: inner (0), outer (1) or
    // both (2); holes swap inner and outer. addToFigure, when given, adds to each widened figure
    // (with its index) before the figure is united (wall columns).
    using FigureAddition = void (*)(void* context, Gdiplus::GraphicsPath* widened, size_t figure);
    void GetPerimeterPathFromPath(Gdiplus::GraphicsPath* path, Gdiplus::GraphicsPath* out, PerimeterPath kind,
                                  double penWidth, FigureAddition addToFigure = nullptr, void* context = nullptr);
    // The holes (0), outer boundaries (1) or every subpath (2) of path.
    void GetPerimeterPathFromPath(Gdiplus::GraphicsPath* path, Gdiplus::GraphicsPath* out, PerimeterPath kind);
    // Each subpath of the item path widened with its own width (widths[i]); a list shorter than
    // the subpaths continues with its last width, an empty one with the pen's width.
    void GetPerimeterPathOpenPathMultiWidth(Gdiplus::GraphicsPath* out, PerimeterPath kind, std::vector<int> widths,
                                            Gdiplus::Pen* pen);
    // The same with the start widths, all figures united afterwards (end widths not used).
    void GetPerimeterPathOpenPathMultiWidth(Gdiplus::GraphicsPath* out, PerimeterPath kind,
                                            std::vector<int> startWidths, std::vector<int> endWidths,
                                            Gdiplus::Pen* pen);
    // The wall columns at the nodes of each subpath of nodes (when the record shows notches).
    void GetWallNotches(Gdiplus::GraphicsPath* out, Gdiplus::GraphicsPath* nodes,
                        std::vector<std::vector<double>>* angles, CWallProperties wall, double scale,
                        int firstSubpath);
    // The columns of one subpath (ItemWallPath.cpp).
    void GetWallNotchesSubPath(Gdiplus::GraphicsPath* out, Gdiplus::GraphicsPath* subpath,
                               std::vector<double>* angles, std::vector<Gdiplus::PointF>* used,
                               CWallProperties wall, double scale, int thickness);
    // Splits path into its figures (owned by the caller) and marks which are holes: a figure
    // whose last point lies inside an odd number of the others.
    static void SplitSubpaths(Gdiplus::GraphicsPath* path, std::vector<Gdiplus::GraphicsPath*>& subpaths,
                              std::vector<bool>& holes);

    // ---------------------------------------------------------------- selection and hit tests
    // Whether pt lies within 5 screen pixels of the item path's outline (the current view's zoom).
    bool OutlineContainsPoint(Gdiplus::PointF point);
    // Whether pt lies on the handle drawn at node: a square (0) or circle (1) of 8 screen
    // pixels, a circle of 10 for any further kind.
    bool IsOverPointEdit(Gdiplus::PointF point, Gdiplus::PointF node, PointEditPointType kind);
    // The handle under the point, or 8 (none) while a point is selected.
    ScaleType GetScaleType(Gdiplus::PointF point);

    // ---------------------------------------------------------------- point editing
    // (ItemPointSelect.cpp, ItemPointMove.cpp, ItemNodeEdit.cpp, ItemBranches.cpp)
    bool IsClosedPath() const { return pathType == PATH_KIND_CLOSED; }
    // Both subpath indexes of the selected segment are set.
    bool IsSegmentSelected() const { return subpathSegmentStart != -1 && subpathSegmentEnd != -1; }
    bool IsStartingPointValid() const { return startingPoint.X != -1.0f && startingPoint.Y != -1.0f; }
    // Selects the segment under the point, or clears the segment selection (also when the segment
    // was selected already).
    void SelectSegment(Gdiplus::PointF point);
    // The subpath indexes of the segment of the subpath pair under the point, by point-edit mode.
    void SelectSegmentSubpath(Gdiplus::GraphicsPath* itemSubpath, Gdiplus::GraphicsPath* clickSubpath,
                              Gdiplus::PointF point);
    // Appends every click point whose coordinates also occur in another subpath.
    void GetNexuses(std::vector<Gdiplus::PointF>* nexuses);
    // Makes the item-path point under the point a control point; true when one was made.
    bool AddNodeControl(Gdiplus::PointF point);
    // Deletes the control point, or the item-path point, under the point; false when refused.
    bool DeleteControlPoint(Gdiplus::PointF point);
    bool DeleteIndividualPoint(Gdiplus::PointF point);
    // Splits the subpath under the point into two groups of subpaths (item and click paths and
    // width lists each); the outputs stay empty when no subpath lies under the point.
    void GetOpenPathSegment(Gdiplus::GraphicsPath* itemPath1, Gdiplus::GraphicsPath* itemPath2,
                            Gdiplus::GraphicsPath* clickPath1, Gdiplus::GraphicsPath* clickPath2,
                            std::vector<int>* startWidths1, std::vector<int>* startWidths2,
                            std::vector<int>* endWidths1, std::vector<int>* endWidths2, Gdiplus::PointF point);

    // ---------------------------------------------------------------- fractal segments
    // Steps through or renews the ring of fractal variants (at most five).
    void ReRollFractalArray(int factor, FractalRollType roll);
    // One fractal segment for each pair of neighbouring preview points.
    void AddFractalSegments(Gdiplus::GraphicsPath* path, CToolSettings settings, double scale);
    // One fractal segment from the current variant's first array (a new ring rolled first when
    // the variant holds no array).
    void AddFractalSegment(Gdiplus::GraphicsPath* path, Gdiplus::PointF from, Gdiplus::PointF to,
                           CToolSettings settings, double scale);
    // The fractal segment from a to b drawn from offset array index of the current variant.
    void AddFractalSegment(Gdiplus::GraphicsPath* path, Gdiplus::PointF a, Gdiplus::PointF b,
                           CToolSettings settings, int index, double scale);
    // Replaces the selected segment (selectedSegmentStart to selectedSegmentEnd) of a point list
    // by a new fractal segment; returns the point count of the new segment.
    int RefracterizeSegment(CPointEditToolSettings settings, std::vector<Gdiplus::PointF>* points,
                            std::vector<unsigned char>* types);
    // Appends 0 and 0, then splits passes times with a halving amplitude.
    void RollFractalArray(std::vector<double>* array, int passes);
    // A fractal segment following the Bezier curve, from offset array index of the current variant.
    void CreateBezierFractalSegment(Gdiplus::GraphicsPath* path, CBezierCurve curve, CToolSettings settings,
                                    int index);
    // Finishes the pending Bezier of the fractal Bezier pen on the item path; the end point used,
    // or (-1, -1) when none was pending (the point is not used).
    Gdiplus::PointF FinishBezierFractal(Gdiplus::PointF point, CToolSettings settings);
    // One more level of fractal detail on the selected segment of a point list; returns the
    // point count of the new segment.
    int IncreaseFracterzationSegment(CPointEditToolSettings settings, std::vector<Gdiplus::PointF>* points,
                                     std::vector<unsigned char>* types);

    // ---------------------------------------------------------------- path building
    // Appends the preview of the next segment to path and draws the pen's guides.
    void DrawPreviewSegment(Gdiplus::Graphics* graphics, Gdiplus::GraphicsPath* path, CToolSettings settings,
                            double scale, bool useScale, Gdiplus::PointF start);
    // One polyline through the points multiplied by the scale.
    void AddLineSegments(Gdiplus::GraphicsPath* path, std::vector<Gdiplus::PointF>* points, double scale);
    // The Bezier being drawn.
    void AddBezierSegment(Gdiplus::GraphicsPath* path, Gdiplus::PointF start, double scale);
    // The handle guide of the Bezier being drawn (the point is not used).
    void DrawBezierGuides(Gdiplus::PointF point, Gdiplus::Graphics* graphics, double scale);
    // The fractal Bezier being drawn, with its guides.
    void AddBezierFractalSegment(Gdiplus::GraphicsPath* path, CBezierCurve curve, Gdiplus::PointF start,
                                 Gdiplus::Graphics* graphics, CToolSettings settings, double scale);
    // A rectangle, ellipse or regular polygon spanned by two points (ratio: height over width).
    void AddShapeToPath(Gdiplus::GraphicsPath* path, Gdiplus::PointF p1, Gdiplus::PointF p2, bool open,
                        CToolSettings settings, double ratio);
    // Replaces out by the run of points first .. last.
    void GetPathSegmentFromPoints(Gdiplus::GraphicsPath* out, Gdiplus::PointF* points, unsigned char* types,
                                  int first, int last, int count);
    // Appends a drawn segment to the item path and a node to the click path.
    void AddSegment(Gdiplus::GraphicsPath* segment, Gdiplus::GraphicsPath* clickSegment, bool nodesGiven,
                    bool last);
    // Finishes the pending Bezier of the Bezier curve pen; the end point used, or (-1, -1).
    Gdiplus::PointF FinishBezier(Gdiplus::PointF point);
    // Closes the item being drawn at its start point and finishes it.
    void ClosePathItem(Gdiplus::GraphicsPath* path, CToolSettings* settings, bool simplify, bool useControlList);
    // Removes the last drawn segment; the rectangle to redraw.
    Gdiplus::RectF UndoSegment();
    // Whether the item being drawn has something to preview.
    bool IsPreview(CToolSettings settings);
    // Whether a shape drag is large enough to make an item.
    bool ValidateShapeSize();
    // Joins a newly drawn open-path item of the same kind into this one; whether a subpath took it.
    // Without keepUnjoined an item that joins nowhere leaves this one as it was (else its path is
    // appended as subpaths of their own).
    bool AddOpenPathItem(CItem* other, bool connect, bool flag, bool keepUnjoined = true);
    // An elliptic arc fitted to the drag rectangle; width and height receive its box size.
    void AddArcToPath(Gdiplus::GraphicsPath* path, Gdiplus::PointF p1, Gdiplus::PointF p2, double start,
                      double sweep, bool unused, bool fromCenter, double ratio, double& width, double& height);

    // ---------------------------------------------------------------- cached bitmap and outline
    // Deletes the bitmaps held in the combined-bitmap slot, then the render-bitmap slot, and
    // empties the slots (unassigned slots are passed over).
    void ClearOffScreenBitmaps();
    // The cached picture of an area, road or river cut to its inked part (items/core/TrimmedPicture.h).
    void TrimPicture();
    // Whether the item moved by a fraction of a pixel since its picture was drawn.
    bool PictureOffByAFraction();
    // Whether the item's drawing stands a whole pixel elsewhere within its box than when its
    // picture was drawn: the box's corner is cut toward zero, so an item moved by whole pixels
    // across the map's left or top edge sits a pixel elsewhere in it. (box: the item's bounds
    // when the caller has them.)
    bool PictureOffInItsBox(const Gdiplus::RectF* box = nullptr);
    // A point that moves exactly as the item's drawing does: the last point of its path, or
    // without one the inner corner of its box (the outline's own).
    Gdiplus::PointF DrawingMark();
    // Draws the item whole into a new cached picture of the picture rectangle's size (one larger
    // than its bounds: what it draws beyond them), its drawing moved by (left, top) pixels; the
    // cached picture is none when nothing can be drawn or memory runs out. atOrigin: the bounds'
    // corner lies at the picture's origin (textures turned about it find it there).
    // False when nothing was drawn.
    bool DrawWholePicture(bool live, const Gdiplus::RectF& picture, int left, int top, bool atOrigin);
    // A render that ran out of memory: its bitmaps given back (the item is left out of the
    // picture until drawn again) and the user told, once while renders keep failing.
    void RenderRanOutOfMemory();
    // Tells the user a drawing ran out of memory, once while drawings keep failing. A thread
    // other than the user interface's leaves it to that thread: TellPendingOutOfMemory there (the
    // render that started the worker calls it as it ends), or a call queued to the application.
    static void TellRanOutOfMemory();
    // What a worker left to tell, told now; nothing on any other thread.
    static void TellPendingOutOfMemory();
    // A drawing that succeeded: the next one to run out of memory is told again.
    static void RenderSucceeded();
    // Strokes path with the outline pen: drawn when the outline is shown, while dragging, while
    // the item is point-edited, or when forced; a hidden outline, a drag or point editing make
    // it the thin dragging pen.
    void DrawItemOutline(Gdiplus::Graphics* graphics, Gdiplus::GraphicsPath* path, const CPropertyOutline& outline,
                         double scale, bool force);
    // Width 2 x scale; the outline's stored colour when it is shown, else opaque black.
    void SetDragingPen(Gdiplus::Pen& pen, double scale, const CPropertyOutline& outline);

    // ---------------------------------------------------------------- marks, fills and walls
    // (ItemSelectionBox.cpp, ItemFills.cpp, ItemWallPath.cpp)
    // The start marker of an item being drawn, at point x scale on the window.
    void DrawStartingPoint(Gdiplus::Graphics* graphics, Gdiplus::PointF point, double scale);
    // Texture fills of an area: a path (turned by the texture angle about the area's or the
    // item's centroid), a rectangle or a region (both unturned). A null library draws nothing; a
    // texture missing from it shows the broken-link hint.
    void DrawBackgroundImage(bool tint, CTileImageList* library, Gdiplus::PointF offset, double scale,
                             CPropertyTexture texture, Gdiplus::Graphics* graphics, Gdiplus::GraphicsPath* area,
                             Gdiplus::RectF extent, bool areaPivot);
    void DrawBackgroundImage(bool tint, CTileImageList* library, Gdiplus::PointF offset, double scale,
                             CPropertyTexture texture, Gdiplus::Graphics* graphics, Gdiplus::RectF area);
    void DrawBackgroundImage(bool tint, CTileImageList* library, Gdiplus::PointF offset, double scale,
                             CPropertyTexture texture, Gdiplus::Graphics* graphics, Gdiplus::Region* area);
    // A picture file drawn once at the offset, clipped to the area, at the opacity (percent).
    void DrawBackgroundImage(int opacity, wxString file, Gdiplus::PointF offset, double scale,
                             Gdiplus::Graphics* graphics, Gdiplus::GraphicsPath* area);
    // The walls of a room, corridor or pool along its outline (closed items) or band (open ones).
    void DrawWallPath(Gdiplus::Graphics* graphics, Gdiplus::GraphicsPath* outline, Gdiplus::GraphicsPath* band,
                      Gdiplus::GraphicsPath* columns, std::vector<std::vector<double>>* angles,
                      Gdiplus::GraphicsPath* cut, Gdiplus::GraphicsPath* firstShadowCut,
                      Gdiplus::GraphicsPath* secondShadowCut, CWallProperties wall, CPropertyShadow firstShadow,
                      CPropertyShadow secondShadow, double scale, Gdiplus::RectF area, bool textureFlag,
                      bool outlineOnly, bool preRender);
    // Free-standing walls: each subpath of the wall path is one segment of its own width, the
    // joints closed by extending segments into their wider partners.
    void DrawWallPath(Gdiplus::Graphics* graphics, Gdiplus::GraphicsPath* wallPath, Gdiplus::GraphicsPath* columns,
                      std::vector<std::vector<double>>* angles, Gdiplus::GraphicsPath* cut,
                      Gdiplus::GraphicsPath* unused, CWallProperties wall, std::vector<int> widths,
                      CPropertyShadow shadow, double scale, Gdiplus::RectF area, bool textureFlag, bool outlineOnly,
                      bool preRender);
    // Appends one list of column angles (radians) per subpath: the wall's direction at each
    // control point found in the item path.
    void GetColumnAngles(std::vector<std::vector<double>>* angles, Gdiplus::GraphicsPath* itemPath,
                         Gdiplus::GraphicsPath* clickPath);
    // The columns of free walls: each subpath's own width plus the outline size.
    void GetWallNotches(Gdiplus::GraphicsPath* out, Gdiplus::GraphicsPath* nodes,
                        std::vector<std::vector<double>>* angles, CWallProperties wall, std::vector<int> widths,
                        double scale, int firstSubpath);
    // Draws the columns of every point list (area walls: wall size plus outline size thick).
    void DrawWallNotches(Gdiplus::Graphics* graphics, std::vector<std::vector<Gdiplus::PointF>>* points,
                         std::vector<std::vector<double>>* angles, CWallProperties wall, bool outlineOnly,
                         double scale);
    // The same for free walls, each list as thick as its own width plus the outline size.
    void DrawWallNotches(Gdiplus::Graphics* graphics, std::vector<std::vector<Gdiplus::PointF>>* points,
                         std::vector<std::vector<double>>* angles, CWallProperties wall, std::vector<int> widths,
                         bool outlineOnly, double scale);
    void DrawWallNotchesSubPath(Gdiplus::Graphics* graphics, std::vector<Gdiplus::PointF>* points,
                                std::vector<double>* angles, std::vector<Gdiplus::PointF>* used,
                                CWallProperties wall, int thickness, bool outlineOnly, double scale);

    // ---------------------------------------------------------------- other base operations
    // The notes merged into one rich-text document (empty without notes).
    wxString GetAllNotesCombined();

    // ---------------------------------------------------------------- rotation and outline hits
    // Stores the angle brought into [0, 360) (NormalizeAngle) and resets the box.
    void SetRotationAngle(double angle);
    // Whether p1 lies on an outline of the item path within 5 screen pixels (the current view's
    // zoom): on the outer outline that also holds p2, or on an inner one inside it.
    bool OutlineContainsPointComplex(Gdiplus::PointF p1, Gdiplus::PointF p2);

    // ---------------------------------------------------------------- random landmass fill
    // One grid cell: land or sea, and the island it belongs to (-1 not labelled yet).
    struct FillCellEntry {
        unsigned char land = 0;
        int label = -1;
    };
    // Scatters islands over the drawn outline (the item path): appends each island's outline
    // and click path, newly allocated and owned by the caller, in label order.
    void FinishFill(std::vector<Gdiplus::GraphicsPath*>* outlines, std::vector<Gdiplus::GraphicsPath*>* clickPaths,
                    CToolSettings settings);
    // Gives label to the unlabelled land cells 4-connected to (i, j) (columns i, rows j).
    void CheckAndAddFillNeighbor(std::vector<std::vector<FillCellEntry>>* grid, int i, int j, int label);

    // ---------------------------------------------------------------- fields
    std::vector<Gdiplus::PointF> movedPoints;   // points moved by the last point or segment drag
    Gdiplus::PointF selectedPoint;               // the selected node; (-1, -1) none
    int selectedSegmentStart;                    // selected segment, indexes in the whole item path
    int selectedSegmentEnd;
    int subpathSegmentStart;                     // the same within the segment's subpath
    int subpathSegmentEnd;
    int selectedPointSubpath;                    // subpath of the selected point or segment
    unsigned char moving;                        // drag kind: 1 move, 2 rotate, 4 scale, 8 points
    PathKind pathType;                           // set by the concrete constructor
    ItemType itemType;                           // set by the concrete constructor
    bool lightBlockingCapable;
    bool segmentEditable;
    const CAppData& appData;                     // the item's own copy of the view context (read)
    bool selected;
    double rotationAngle;                        // degrees, kept in [0, 360)
    CBoundingMagic boundingBox;                  // in the item's unrotated frame
    Gdiplus::PointF startingPoint;               // start point while the item is drawn
    ScaleType scaleType;                         // handle dragged by the transform tool; 8 none
    CTileImageList* textureImageList;            // borrowed
    CTileImageList* featureImageList;            // borrowed
    Gdiplus::GraphicsPath* clickPath;            // owned: the points the user placed
    Gdiplus::PointF bezierPoints[8];             // Bezier pen state; (-1, -1) unset
    bool visible;
    bool showAutoLabel;
    Gdiplus::PointF previewPoint;                // the pointer while the item is drawn
    std::vector<Gdiplus::PointF> previewPoints;  // intermediate points of the segment drawn
    // owned: the segment being drawn; null (empty) in an item made for a read until first asked
    mutable Gdiplus::GraphicsPath* previewSegment;
    std::vector<std::vector<std::vector<double>>> fractalSets;  // ring of at most five variants
    int fractalSetIndex;                         // the variant in use
    int newestFractalSet;                        // the variant rolled last
    std::int64_t selectedTickCount;              // local time of the last selection, ms; 0 none
    bool locked;
    bool propertiesLocked;
    bool branchStart;
    CItem* branchItem;                           // borrowed
    int groupNumber;                             // -1 no group
    int selectedSegment;                         // chosen subpath of a multi-part item; -1 none
    bool geometryDirty;                          // derived paths must be rebuilt
    std::vector<CNotesProperties> notes;
    int itemID;                                  // 0 until the creator assigns one
    Gdiplus::RectF autoLabelBounds;
    int freehandCount;
    Gdiplus::PointF freehandPoints[5];
    bool rotateHandleHeld;
    bool rotateHandleHover;
    Gdiplus::RectF cachedBounds;                 // (-1, -1, 0, 0): not computed or stale
    Gdiplus::RectF previewBounds;                // measured by the last preview drawing
    Gdiplus::Bitmap** renderBitmap;              // slot owned by the document
    Gdiplus::Bitmap** secondRenderBitmap;        // slot owned by the document
    // The item's DrawingMark when its picture was last drawn (a picture drawn for one fraction of
    // a pixel shows blurred at another); NaN before the first.
    Gdiplus::PointF pictureCorner{std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::quiet_NaN()};
    // The corner of the box the picture was drawn for then.
    Gdiplus::PointF pictureBoxCorner{std::numeric_limits<float>::quiet_NaN(),
                                     std::numeric_limits<float>::quiet_NaN()};

private:
    CAppData heldAppData;                        // what appData reads; written through WriteAppData

    // The last flat bounds FlatPathBounds measured, keyed by the path's stamp, so that asking
    // again for an unchanged path neither copies nor flattens it.
    struct FlatBoundsMemo
    {
        std::uint64_t stamp = 0;  // no path has stamp 0
        Gdiplus::RectF bounds;
    };
    FlatBoundsMemo flatBoundsMemo[2];  // one for each path an item measures most

    // The last centroids FindCentroid measured, keyed by the path's stamp and the item's path
    // kind (an open path is widened first), so that an unchanged path is measured once.
    struct CentroidMemo
    {
        std::uint64_t stamp = 0;  // no path has stamp 0
        int pathKind = -1;
        Gdiplus::PointF centre;
    };
    CentroidMemo centroidMemo[2];

protected:
    // Marks a parent's hand-down of its context to its children on this thread: the children's
    // writes inside it are not counted (the parent records what it gave).
    struct HandDownScope
    {
        HandDownScope();
        ~HandDownScope();
        HandDownScope(const HandDownScope&) = delete;
        HandDownScope& operator=(const HandDownScope&) = delete;
    };

    // The rectangle of the item for dirty areas: the turned box grown by 1 with the transform
    // tool, else GetBounds(false).
    Gdiplus::RectF GetDirtyRectangle();
    // CBoundingMagic::Set with the unrotated bounds and tight bounds, the angle, the centroid
    // and the pen width.
    void RecomputeBoundingBox();
    // Moves the item (through Transform) so that its centroid lands on the point.
    void MoveCentroidTo(Gdiplus::PointF point);
    // The bounds of the path flattened (0.25), turned back by the item's angle about its
    // centroid when unrotated is set and the item is turned.
    Gdiplus::RectF FlatPathBounds(Gdiplus::GraphicsPath* path, bool unrotated);
    // The same, always measured from a flattened copy.
    Gdiplus::RectF MeasureFlatPathBounds(Gdiplus::GraphicsPath* path, bool unrotated);
public:
    // The centroid CItem::FindCentroid answers, always measured afresh (no memo asked).
    Gdiplus::PointF MeasureCentroid(Gdiplus::GraphicsPath* path);
    // Whether a path of lines has its flat bounds measured from its points (on, the default) or
    // from a flattened copy as a curved path has: both give the same bounds.
    static void MeasureLinePathsAsTheyStand(bool on);
    // While one is open on this thread, the items made leave their click path and their kind's
    // own path null (only kinds whose read always replaces both consult it: region, road, river,
    // label, feature): the read that follows puts them in (SerializeReadPath), so that the empty
    // paths it would free are not made for nothing. Their preview segment, empty after any read,
    // is made when first asked for. Every other field is made as always.
    struct PathsFromRead {
        PathsFromRead();
        ~PathsFromRead();
        PathsFromRead(const PathsFromRead&) = delete;
        PathsFromRead& operator=(const PathsFromRead&) = delete;
    };
    // Whether an item made now leaves those paths to the read.
    static bool MadeForRead();
    // Off, PathsFromRead is ignored (every path made empty); for comparing the two.
    static void LeavePathsToTheRead(bool on);
protected:
    // The first point of a drawn item becomes its start (and the first freehand point): false.
    // Later points: last is the point the next segment starts from (the start while only that is
    // placed, else the path's last point); false when p lies within half a pixel of it.
    bool TakeDrawnPoint(Gdiplus::PointF p, Gdiplus::GraphicsPath* path, Gdiplus::PointF& last);
    // One point of the freehand pen: every fourth point closes a Bezier into path (its end
    // the midpoint of the last two), and the click path gets a line from last to that end
    // unless a closed item's point is over the start.
    void AddFreehandPoint(Gdiplus::GraphicsPath* path, Gdiplus::PointF last, Gdiplus::PointF point);
    // The closing stretch from last back to the start: for the Bezier pen (pen) a Bezier
    // finished at the start; for the line and freehand pens a line, through the intermediate
    // points when there are any (the start appended to them).
    void AddPlainClosing(Gdiplus::GraphicsPath* path, int pen, Gdiplus::PointF last);
    // One click of an area being drawn after its first (which the caller takes as the start): the
    // stretch from the last point to the point by the pen (fractal pieces of at most 100 pixels
    // with autoSegment), the click path line unless the point is over the start; a point within
    // half a pixel of the last is ignored.
    void AddDrawnPoint(Gdiplus::GraphicsPath* path, const CToolSettings& settings, Gdiplus::PointF point,
                       bool autoSegment);
    // The closing stretch of an area being finished, from the path's last point (the start when
    // the path is empty) back to the start, by the pen; follow lets the follow points carry a
    // fractal closing. Nothing within half a pixel of the start.
    void AddDrawnClosing(Gdiplus::GraphicsPath* path, const CToolSettings& settings, bool follow);
    // After an edit of the item's paths: the auto label's place is cleared, the derived paths and
    // the cached bounds are marked stale, and the box is computed again.
    void PathsEdited();
    // The first figure of the item path whose outline holds the point (within the pen width),
    // handed to edit (MakeLineSubPath, MakeCurveSubPath) as a path of its own; when edit answers
    // true the figure is written back and PathsEdited runs. False when no figure holds the point,
    // edit answered false, or the outline would not take the edited figure whole.
    bool EditFigureAt(Gdiplus::GraphicsPath* itemPath, Gdiplus::PointF point,
                      bool (CItem::*edit)(Gdiplus::PointF, Gdiplus::GraphicsPath*));
    // The segment walk of the three fractal editing actions (ItemFractal.cpp).
    bool EditFractalSegments(CPointEditToolSettings settings, Gdiplus::RectF* dirty, int operation);
    // Removes the subpath at index from the item path and the click path together, walking both
    // side by side: subpaths past the last one of the shorter path go too.
    void RemoveSubpathPair(Gdiplus::GraphicsPath* itemPath, int index);
    // Selection shared by SetSelected and SetSelectedOpenPath.
    void SetSelectedCommon(bool select, Gdiplus::PointF point, const CAppData& data, bool openPath);

    static bool prevSelect;          // SetSelected: the item was selected before the call
    static bool prevSelectOpenPath;  // SetSelectedOpenPath: the same

    // Records the state a deselect at point has just left (any other call forgets it); sets
    // whether it set a previous-selection flag.
    void NoteDeselect(bool select, Gdiplus::PointF point, bool openPath, bool setsFlag);
    // RepeatedDeselectPass for an item of any kind whose own inputs are the same as at its last
    // deselect (the kind's business).
    int RepeatedDeselectPassOfMemo(std::uint64_t context);
    // What the memo keeps of the DeselectState: the same, with the box's handles by its serial
    // (equal serials, equal handles), so that asking a big map's items reads less of each.
    struct DeselectMemoState : DeselectSharedState {
        std::uint64_t boxSerial;
    };
    void ReadDeselectMemoState(DeselectMemoState& state);
    struct DeselectMemo {
        bool valid = false;
        bool openPath = false;
        bool setsFlag = false;
        std::uint64_t context = 0;
        std::uint64_t appDataWrite = 0;   // appDataSerial just after the deselect
        DeselectMemoState state;
    };
    std::uint64_t appDataSerial = 0;   // every write of the item's copy of the view context
    std::uint64_t readNumber = 0;      // the last read of the item's record (0: never read)
    static inline std::atomic<std::uint64_t> reads{0};
    DeselectMemo deselectMemo;
    static inline bool passRepeatedDeselects = true;
    static inline std::uint64_t passedDeselects = 0;

private:
    // The copy steps shared by the copy constructor and assignment.
    void CopyCommon(const CItem& source);
};

