#pragma once
// CLandmassItem: the root of a map's item tree. A map holds a list of landmasses; the first is the
// base landmass that spans the canvas, every further one an island drawn as a closed outline.
// Every other item lives in one of the landmass's child lists (one per kind it holds) or in a
// nested parent (cave, corridor, closed area, wall, city wall, legend) held in one of them.
//
// Sources by topic: LandmassItem.cpp (lists, copies, accessors), LandmassBounds.cpp,
// LandmassStorage.cpp (the stored record and the in-place reload of undo snapshots),
// LandmassLookups.cpp, LandmassAdd.cpp and LandmassPointItems.cpp (adding children),
// LandmassOutline.cpp (drawing a new coastline, finishing it), LandmassDraw.cpp (the landmass
// itself, its automatic labels), LandmassDrawChildren.cpp (children in layer order),
// LandmassLights.cpp (shadow clips), LandmassPrerender.cpp (the combined bitmap),
// LandmassHitTest.cpp, LandmassEditing.cpp and LandmassPropertyEdits.cpp.
//
// Note: the two-slot AssignRenderBitmap takes the combined slot first, unlike the parent's form.
#include <mutex>
#include <functional>
#include <memory>
#include <vector>

#include <wx/gdicmn.h>

#include "items/core/parent/ParentItem.h"
#include "properties/map/AutoLabelOptions.h"
#include "properties/overland/LandmassProperties.h"

class CChildBoxes;
class CTileImageList;
struct CSelectedRecords;

class CLandmassItem : public CParentItem
{
public:
    // An empty landmass: no outline, start point unset, not the base one, shoreline shown.
    CLandmassItem();
    // Copied with the assignment below (the shoreline flag of the new one stays shown).
    CLandmassItem(const CLandmassItem& other);
    // Deep copy: the children are cloned, the outline copied; the shoreline flag is kept.
    CLandmassItem& operator=(const CLandmassItem& other);
    // Destroys every child of every list.
    ~CLandmassItem() override;

    // Whether a landmass keeps a list of this kind (every kind from region to link but canvas,
    // landmass, door/window, wall tower, guideline, measure tool and partition).
    static bool HoldsKind(ItemType type);

    // ---------------------------------------------------------------- lists
    std::vector<CItem*>* GetItemArrayForItem(ItemType type) override;
    // Every direct child, in the fixed drawing-independent order (legends last); the vector is
    // not cleared first.
    void GetAllChildrenVector(std::vector<CItem*>* children) override;
    // Compared list by list: a big map's children are not gathered to be compared.
    bool ChildrenAre(const std::vector<CItem*>& children) override;
    // Caves, corridors, closed areas, walls, city walls, legends; not cleared first.
    void GetAllParentsVector(std::vector<CParentItem*>* parents) override;
    // The list of the kind asked when item is a direct child, else null.
    std::vector<CItem*>* GetItemArray(CItem* item, ItemType type);

    // ---------------------------------------------------------------- accessors
    bool IsBaseLandmass() override { return baseLandmass; }
    void SetBaseLandmassSize(wxSize size) { baseSize = size; }
    wxSize GetBaseLandmassSize() const { return baseSize; }
    // Both slots (the combined one first) and a new id.
    int AssignRenderBitmap(Gdiplus::Bitmap** combinedSlot, Gdiplus::Bitmap** renderSlot);
    // The base landmass: the combined slot only, the canvas size, a new id.
    int AssignRenderBitmap(Gdiplus::Bitmap** combinedSlot, wxSize size);
    using CItem::AssignRenderBitmap;
    void SetImageLists(CTileImageList* features, CTileImageList* textures);
    Gdiplus::GraphicsPath* GetItemPath() override { return outline; }
    void SetBothItemPaths(Gdiplus::GraphicsPath* path, Gdiplus::GraphicsPath* click) override;
    int GetNumberPoints() override;
    CItemProperties* GetProperties() override { return &properties; }
    CLandmassProperties GetLandmassProperties() const { return properties; }
    double GetPenWidth() override;
    // Start point unset, outline and click path emptied, not base, drawing state cleared, slots
    // cleared; the children stay.
    void Reset();
    void SetShorelineVisibility(bool show) { shorelineVisible = show; }
    bool GetShorelineVisibility() const { return shorelineVisible; }
    CAutoLabelOptions GetAutoLabelOptions() const { return autoLabelOptions; }
    CToolSettings* GetToolSettings() override { return &toolSettings; }
    // A change of pen clears the pending Bezier and restarts the freehand buffer.
    void SetToolSettings(CToolSettings* settings) override;

    // ---------------------------------------------------------------- drawing the outline
    // The next point of the coastline being drawn, shaped by the tool's pen.
    void AddPoint(Gdiplus::PointF point) override;
    // One fractal piece from the first array of the current fractal set (the integer and the
    // flag have no effect).
    void AddFractalSegment(Gdiplus::GraphicsPath* path, Gdiplus::PointF from, Gdiplus::PointF to, int unused,
                           double scale, bool unusedFlag);
    using CItem::AddFractalSegment;
    // The stretch between a and b of this outline, else of a child's, else of the nested parents'.
    void GetPathSegment(Gdiplus::GraphicsPath* first, Gdiplus::GraphicsPath* second, Gdiplus::PointF a,
                        Gdiplus::PointF b, Gdiplus::GraphicsPath* third, Gdiplus::GraphicsPath* fourth) override;

    // ---------------------------------------------------------------- creation
    // Finishes a landmass drawn with the tool: closes it from its last point to its start in the
    // manner of the pen, optionally reduces its points, and renders both bitmaps.
    void CreateLandmass(CTileImageList* features, CTileImageList* textures, Gdiplus::Bitmap** combinedSlot,
                        Gdiplus::Bitmap** renderSlot, bool reduce, double reduceRange, bool follow);
    // The base landmass of a new map, of the map's size; its combined bitmap rendered.
    void CreateLandmass(CTileImageList* features, CTileImageList* textures, Gdiplus::Bitmap** combinedSlot,
                        wxSize size);

    // ---------------------------------------------------------------- bounds
    // The outline's bounds grown by the outline width when shown, cut to whole pixels (left and
    // top down, right and bottom up); the base landmass: its canvas.
    Gdiplus::RectF GetBounds(bool rotated) override;
    // Bounds joined with the children that may stand beyond the coast (not for the base one).
    Gdiplus::RectF GetBoundsWithDangle() override;
    // Where the combined picture lies: the bounds joined with all the children that may stand
    // beyond the coast draw (a label's letters past its bounds too; not for the base one).
    Gdiplus::RectF GetCombinedPictureBounds();
    Gdiplus::RectF GetBoundsWithShoreline(double reach);
    Gdiplus::RectF GetRotatedBoundsWithShoreline(double reach);
    Gdiplus::RectF GetSelectionRectWithShoreline(double reach);

    // ---------------------------------------------------------------- hit tests and selection
    // The base landmass holds every rectangle and point.
    bool Contains(Gdiplus::RectF rect) override;
    using CItem::Contains;
    // The landmass (by its own view context and tool) or one of the children that may stand
    // beyond its coast.
    bool ContainsPoint(Gdiplus::PointF point, CAppData appData) override;
    using CItem::ContainsPoint;
    bool OutlineContainsPoint(Gdiplus::PointF point);
    bool RiverContainsPoint(Gdiplus::PointF point, CAppData appData, CItemProperties* unused);
    // The topmost visible child under the point (selectable by the filter when asked).
    bool ChildContainsPoint(Gdiplus::PointF point, CAppData appData, ItemType* kind, bool selectableOnly);
    // A visible nested parent under the point that may hold the kind.
    bool ParentContainsPoint(Gdiplus::PointF point, CAppData appData, ItemType kind);
    // A click goes to the last nested parent under it first.
    bool SelectChildren(Gdiplus::RectF box, Gdiplus::PointF point, bool boxSelection) override;
    Gdiplus::RectF GetSelectionRect(bool tight) override;
    int ProcessTransformEditMouseOver(Gdiplus::PointF point, bool* overRotate) override;
    // The points-edit cursor from the keys held and the point-edit action.
    CursorType ProcessPointsEditMouseOver(Gdiplus::PointF point);
    int ProcessSegmentEditMouseOver(Gdiplus::PointF) { return 0; }
    // The landmass's own box (not the base one's), then every selected child's.
    void DrawSelectionBox(Gdiplus::Graphics* graphics, PointEditPointType kind);
    using CParentItem::DrawSelectionBox;

    // ---------------------------------------------------------------- editing
    // Moves the outline's centroid onto the point (children along).
    void SetPosition(Gdiplus::PointF centre, bool flag) override;
    // Scales the landmass and its children about the map origin; the landmass ends unselected.
    void LandmassScaleByFactor(double factor);
    // The selected landmass with all its children, else its selected children; the base
    // landmass gathers the rectangles of its drag steps until a step re-renders.
    Gdiplus::RectF Transform(Gdiplus::Matrix* matrix, bool withChildren, bool render, bool third) override;
    using CParentItem::Transform;
    void TransformProjection(CBaseProjection* from, CBaseProjection* to) override;
    // Drags the selected point or segment of the landmass, else of its last selected child; the
    // area that changed (grown by 10 while a drag goes on).
    Gdiplus::RectF ProcessPointsEditDrag(Gdiplus::PointF from, Gdiplus::PointF to, CPointEditToolSettings settings,
                                         bool dragging);
    // Merges the selected children of the last selected one's kind into the first of them.
    ItemType EditMerge(Gdiplus::RectF* dirty, BooleanPathOperation operation, int landmass,
                       wxProgressDialog* progress) override;
    // Re-renders what a drag left stale and hands the labels and features that left the
    // landmass to the caller through moved.
    Gdiplus::RectF FinishDragging(ToolSubType tool, unsigned char* action, std::vector<CItem*>* moved,
                                  std::vector<CItem*>* landmasses, int landmass, bool reparent) override;
    // The own picture and the lakes' pictures drawn while the points tool's button was down leave
    // the rivers that held it out of the coast's and the shores' cuts (a press that picks or lets
    // go the landmass or a river draws them so). Once the button is up, with the view context
    // handed down first, those pictures are drawn again and composed where they changed. What
    // changed; empty when nothing was held out.
    Gdiplus::RectF RedrawHeldRiverCuts();
    // What the last release of selected children drew again (its moved children, the water and
    // mouths of its rivers, the lakes it re-rendered); false when it could not tell (lights took
    // part, a river's water was not known, or the landmass itself was released).
    bool LastReleaseArea(Gdiplus::RectF& area) const
    {
        area = lastReleaseArea;
        return lastReleaseKnown;
    }
    // A release of selected children notes the children it changed: those it moved and those it
    // drew again. The next store of the map takes the note (true, the children appended to
    // changed, when there is one) and leaves none behind.
    // Appends the children whose boxes meet area, edges touching too (from the box index).
    void AddChildrenWithin(const Gdiplus::RectF& area, std::vector<CItem*>& out);
    bool TakeReleaseNote(std::vector<CItem*>& changed)
    {
        Gdiplus::RectF area;
        bool known = false;
        return TakeReleaseNote(changed, area, known);
    }
    // As above, with the area the noted releases drew again (empty when nothing), known false
    // when a release could not tell it (the caller then takes a wider one of its own).
    bool TakeReleaseNote(std::vector<CItem*>& changed, Gdiplus::RectF& area, bool& known)
    {
        const bool noted = releaseNoted;
        changed.insert(changed.end(), releaseChanged.begin(), releaseChanged.end());
        area = releaseArea;
        known = noted && releaseAreaKnown;
        releaseChanged.clear();
        releaseNoted = false;
        releaseArea = Gdiplus::RectF(0.0f, 0.0f, 0.0f, 0.0f);
        releaseAreaKnown = true;
        return noted;
    }

    // ---------------------------------------------------------------- properties
    // The landmass's own record (equal or locked: refused; a new name alone re-renders only the
    // combined bitmap), or the fill, outline and textures of a canvas, region, zone, cave,
    // closed-area or corridor record.
    bool SetProperties(CItemProperties* record) override;
    // The record to the selected children of the kind whose ids are listed, else to the nested
    // parents holding a selection; dirty receives the area to redraw.
    bool SetChildProperties(CItemProperties* record, ItemType kind, Gdiplus::RectF* dirty, bool* onlyName,
                            std::vector<int>* ids) override;
    bool SetFeatureProperties(CFeatureProperties record, Gdiplus::RectF* dirty, bool* onlyName,
                              std::vector<int>* ids) override;
    bool SetLabelProperties(CLabelProperties record, Gdiplus::RectF* dirty, std::vector<int>* ids) override;
    bool SetLinkProperties(CLinkProperties record, Gdiplus::RectF* dirty, bool* onlyName,
                           std::vector<int>* ids) override;
    // The landmass's record, a single child's own, or the merge of the selected children of the
    // first one's kind (valid until the next call); ids receives the ids taken.
    CItemProperties* GetSelectedItemProperties(std::vector<int>* ids) override;

    // ---------------------------------------------------------------- storage
    void Serialize(CXMLArchive& ar, int fileVersionMajor, int fileVersionMinor, bool identity) override;

    // ---------------------------------------------------------------- lookups
    bool SetSelectedFromLayers(CLayersItem entry) override;
    bool IsGrandchildSelected() override;
    bool IsSelectedLabelPathLabel();
    CItem* GetDoorWinParent(Gdiplus::PointF point);
    CItem* GetWallTowerParent(Gdiplus::PointF point);
    void SetAutoLabelOptions(CAutoLabelOptions options, bool rerender);
    // One artwork entry replaced by another in every feature, nested ones included.
    Gdiplus::RectF RelinkFeatures(CFeatureListEntry oldEntry, CFeatureListEntry newEntry, std::vector<int>* ids);

    // ---------------------------------------------------------------- adding children
    // Stores a copy of the item: in a nested parent under it, joined into touching open paths of
    // its kind (Merge), or appended to its own list; the caller keeps the item it passed.
    CItem* AddItem(CItem* item, CAppData appData, Gdiplus::RectF* dirty, int landmass) override;
    CItem* AddLabel(CItem* item, CAppData appData, Gdiplus::RectF* dirty) override;
    CItem* AddFeature(CItem* item, CAppData appData, Gdiplus::RectF* dirty, FeaturePlacement placement,
                      bool rerender) override;
    CItem* AddLink(CItem* item, CAppData appData, Gdiplus::RectF* dirty) override;
    CItem* AddLightSource(CItem* item, CAppData appData, Gdiplus::RectF* dirty) override;
    CItem* AddWindrose(CItem* item, CAppData appData, Gdiplus::RectF* dirty);

    // ---------------------------------------------------------------- drawing
    // Fill, texture and inner shadow inside the outline, then the outline; the base landmass
    // paints nothing.
    void Draw(Gdiplus::Graphics* graphics, bool live, bool ownBitmap, double scale) override;
    // The landmass's own bitmap: a whole render of an island with much to draw (a big area, a
    // long coast) is drawn in bands of rows side by side (the same pixels as drawn at once),
    // anything else as any item draws it.
    void PreRenderItem(bool live, wxString name, Gdiplus::RectF rect) override;
    // The parent's re-render after an undo or redo step; a step that names one of its rivers
    // among items of other kinds (a selection moved together) draws the own picture again too, as
    // a river's step does: the river mouths cut into the coast go where the river is.
    void ReRenderAll(Gdiplus::RectF rect, std::vector<int>* ids, UndoRedoAction action,
                     UndoRedoTarget target) override;
    // Draws the combined bitmap at the integer top-left of GetCombinedPictureBounds (made first
    // when missing).
    void RenderItem(Gdiplus::Graphics* graphics) override;
    // That banded render (the threads' number of bands): false, with nothing done, when the
    // bitmap is not drawn that way (tests compare the two).
    bool PreRenderInBands(bool live, const Gdiplus::RectF& rect);
    // The outline path scaled, written filled and stroked as the record shows them (stroked
    // when neither is shown); the base landmass is written too.
    void Draw(SvgGraphics* graphics, double scale) override;
    // The children in the map's layer order, filtered by the item-kind mask (parents of kinds
    // left out still draw their children with exportChildren); the landmass's own children stay
    // inside its coast, rivers stop short of lakes. True when anything was drawn.
    bool DrawLandmassChildren(Gdiplus::Graphics* graphics, double scale, unsigned long long mask, bool exportChildren,
                              bool selectedOnly);
    // Whether a drawing under a bounded clip leaves out the children that cannot reach it (on by
    // default; off draws every child, the slow way the tests compare with).
    static void LeaveOutUnmetChildren(bool on);
    // Whether the SVG writing of the children writes the kinds that take it side by side on the
    // workers and passes over the children with no SVG form once anything is drawn (on by
    // default; off writes every child in turn, the plain way the tests compare with).
    static void WriteSvgSideBySide(bool on);
    // Whether the river mouths' cut takes the coast's band widened by a drawing before it of the
    // same coast and outline width instead of widening the coast again (on by default; off widens
    // it every time, the way the tests compare with). The pixels are the same.
    static void KeepMouthBands(bool on);
    // How many drawings of children side by side (DrawChildrenSideBySide) have run so far.
    static size_t DrawingsSideBySide();
    // What a drawing of the children side by side reads of them, measured before it (on the workers):
    // by kind, each child's reach (map units, as the cull tests it) and marks.
    struct SideBySideChildren {
        std::vector<std::vector<Gdiplus::RectF>> reach;
        std::vector<std::vector<unsigned char>> marks;   // kShown, kMeetsEvery, kStrokesLines, kSetsLines
        // kSetsLines: the child surely strokes a line, which sets the whole line state whatever
        // it was: the children before it that stroke lines need not be drawn for it. kShown: the
        // child is shown (the others have no other mark).
        static constexpr unsigned char kMeetsEvery = 1, kStrokesLines = 2, kSetsLines = 4, kShown = 8;
    };
    // The children measured for a drawing side by side at the scale, or null when they cannot be
    // drawn so: a shown child is of a kind whose drawing reaches further than its bounds (a
    // river's, than its water) or reads another child's, or a kind is drawn alone with its nested
    // children, or children are not left out by the clip, or the landmass is not the base one.
    std::unique_ptr<SideBySideChildren> MeasureForSideBySide(double scale, unsigned long long mask);
    // Draws the measured children (DrawLandmassChildren's order and clips) that may reach
    // `visible` (scaled map pixels, the clip's bounds) on a thread for each bitmap (each over the
    // one page's memory) at once, each through graphics of its own on its bitmap that setUp gives
    // the page's clip, place and settings: each child is drawn once, after every child before it
    // whose reach meets its own and never beside one, in the line state the children before it
    // leave (those that stroke lines drawn before it with nothing to draw on, from the last that
    // sets it), so that every pixel gets what the drawing on one thread gives it. Each child is
    // drawn by one thread at a time. drawn says whether a child was drawn.
    void DrawChildrenSideBySide(const std::vector<Gdiplus::Bitmap*>& bitmaps,
                                const std::function<void(Gdiplus::Graphics*)>& setUp, const Gdiplus::RectF& visible,
                                const SideBySideChildren& measured, double scale, unsigned long long mask, bool* drawn);
    // After a drawing side by side: the graphics given the line state the whole drawing leaves,
    // the shown children that stroke lines from the last that sets it drawn on it with nothing to
    // draw on.
    void EndDrawingSideBySide(Gdiplus::Graphics* graphics, const SideBySideChildren& measured, double scale,
                           unsigned long long mask);
    // Every shown item of the kind held by the nested parents (the one-layer exports), a legend's
    // samples cut at its box.
    bool DrawLandmassChildrenOfChildren(ItemType kind, Gdiplus::Graphics* graphics, double scale);
    // The same layer order written to the SVG writer, without clips and without wind roses and
    // legends.
    bool DrawLandmassChildren(SvgGraphics* graphics, double scale, unsigned long long mask, bool exportChildren,
                              bool selectedOnly);
    bool DrawLandmassChildrenOfChildren(ItemType kind, SvgGraphics* graphics, double scale);
    // The automatic labels of the landmass and of the kinds it holds directly, by the options.
    void DrawAutoLabels(Gdiplus::Graphics* graphics, double scale, unsigned long long mask, bool selectedOnly,
                        bool evenWhenHidden);
    // The clip of one light in target pixels: its visibility polygon against the light-blocking
    // children near it, within confine (the coast, or the caller's clip). composing applies the
    // combined bitmap's rule for features.
    void BuildLightClip(CItem* light, double scale, bool composing, const Gdiplus::Region* confine,
                        Gdiplus::Region& clip);
    // Rebuilds the combined bitmap of the landmass and its children, whole or inside dirty.
    void PreRenderCombined(bool live, wxString name, Gdiplus::RectF dirty, bool flag) override;
    // The next combined pre-render composes the whole bitmap, whatever rectangle it is asked for
    // (into the bitmap the landmass has, cleared, while its size holds), as one without a bitmap
    // does: the first render of a map being opened.
    void ComposeWholeNext() { composeWholeNext = true; }
    // The rectangle the combined pre-render gathered while the main frame was dragging.
    const int* GetAccumulatedChangeRect() const { return dragRenderRect; }
    // While on, the combined pre-render only gathers what it is asked to recompose (the bounds
    // of the rectangles, or the whole bitmap); turning it off recomposes that once. Many items
    // added one after another (a paste) so compose the landmass once instead of once each, each
    // time over all its children.
    void GatherCombinedUpdates(bool on);
    // A partial compose finds the children that meet its rectangle through an index of their
    // bounds (on by default); off, it tests every child, as tests compare the two.
    void SetChildIndexUsed(bool on) { childIndexUsed = on; }
    // The children's bounds are measured again by the next partial compose (after a reload, a
    // copy, or an edit that moves them all).
    void InvalidateChildBoxes();
    // One child's bounds may have changed: measured again by the next partial compose.
    void TouchChildBox(CItem* child);

    // ---------------------------------------------------------------- fields
    // Lists indexed by kind; a kind without a list keeps an empty, unused vector.
    static constexpr int kKindCount = 38;
    std::vector<CItem*> lists[kKindCount];
    Gdiplus::GraphicsPath* outline;  // owned: the coastline as drawn
    CAutoLabelOptions autoLabelOptions;
    bool baseLandmass;
    wxSize baseSize;
    CToolSettings toolSettings;
    CLandmassProperties properties;
    bool shorelineVisible;
    // The merged records of the selection, one per child kind.
    std::unique_ptr<CSelectedRecords> mergedRecords;

private:
    struct Gathered {
        bool on = false;
        bool any = false;
        bool whole = false;
        Gdiplus::RectF bounds;
    };
    Gathered gathered;
    // The children's bounds by kind, made at the first partial compose.
    std::unique_ptr<CChildBoxes> childBoxes;
    // The rotated bounds of the kinds that may stand beyond the coast, for the bitmap's extent.
    std::unique_ptr<CChildBoxes> dangleBoxes;
    bool childIndexUsed = true;
    bool composeWholeNext = false;
    // Where the selected rivers stood (their water and mouths) since the last release, for the
    // compose of the release that draws them again; riverRunUnsure when one's water was not
    // known (the release then composes the whole landmass).
    Gdiplus::RectF riverRunArea;
    bool riverRunUnsure = false;
    // Whether the own picture last drawn left a river out of the mouths' cut because the points
    // tool's button was down, and where those rivers stand (unsure: a river's water not known).
    bool mouthsHeldOut = false;
    bool heldMouthsUnsure = false;
    Gdiplus::RectF heldMouthsArea;
    // The rivers whose mouths the own picture last drawn cut into the coast (sorted ids): a step
    // that takes one of them off the landmass leaves its notch in that picture until it is drawn
    // again.
    std::vector<int> mouthRivers;
    // What a points drag of a river changed since its press, for the release to draw again the
    // lakes there (drawn while the river was held, their shores closed across it).
    Gdiplus::RectF pointsDragRiverArea;
    bool releaseNoted = false;
    std::vector<CItem*> releaseChanged;
    // What the noted releases composed again (their moved children, the water and mouths of
    // their rivers, the lakes they drew again); not known after a release with lights or with a
    // river whose water was not known.
    Gdiplus::RectF releaseArea;
    bool releaseAreaKnown = true;
    Gdiplus::RectF lastReleaseArea;
    bool lastReleaseKnown = false;
    // The river's rectangle with its built water (mouths run into the coast), grown for the
    // coast's cut; false when its water is not built for where it stands.
    static bool RiverArea(CItem* river, Gdiplus::RectF& area);
    // The release of a points drag of the last selected child: the lake's inner shore (the
    // rivers' clip) built for the moved outline, or the lakes where a dragged river stood and
    // stands drawn with it; composed where they changed. Returns that area.
    Gdiplus::RectF FinishPointsDrag();

    // The bounds a child is tested with in its layer of the combined compose.
    static Gdiplus::RectF BoundsForStep(CItem* child, ItemType kind);
    // Fetches what BoundsForStep reads of the child ahead of it (CChildBoxes::Fetch).
    static void FetchForStep(const CItem* child, ItemType kind);
    // Whether BoundsForStep and the visibility read the child alone (CChildBoxes::Alone).
    static bool MeasuresAlone(const CItem* child, ItemType kind);
    CChildBoxes& ChildBoxes();
    // GetCombinedPictureBounds from the children's reach as last measured, those that meet dirty
    // measured again: the same rectangle while every change is composed where it was.
    Gdiplus::RectF GetCombinedPictureBoundsAround(const Gdiplus::RectF& dirty);
    // The bounds joined with the reach of each child that may stand beyond the coast and lies
    // within a bitmap's range (the bounds alone for the base one).
    Gdiplus::RectF BoundsWithOutlying(Gdiplus::RectF (*reachOf)(CItem*, ItemType));

    // Assigns the record (flags set again), rebuilds the box when the outline's width or show
    // changed, and re-renders both bitmaps.
    bool ApplyLandmassRecord(const CLandmassProperties& record);
    // The coast's band last widened for the river mouths, with the coast and pen width it was
    // widened from (a copy of a landmass starts without one).
    struct MouthBand {
        std::mutex lock;
        std::vector<Gdiplus::PointF> points;
        std::vector<BYTE> types;
        int fillMode = 0;
        Gdiplus::REAL width = 0.0f;
        std::shared_ptr<Gdiplus::GraphicsPath> band;
    };
    std::shared_ptr<MouthBand> mouthBand = std::make_shared<MouthBand>();
    // The coast's band for the mouths: the coast widened by the pen (a new path).
    Gdiplus::GraphicsPath* MouthBandOf(Gdiplus::GraphicsPath* coast, Gdiplus::Pen* pen);
    // Leaves the coast band unpainted where rivers cross it (the clip becomes saved minus that).
    void CutRiverMouths(Gdiplus::Graphics* graphics, Gdiplus::GraphicsPath* coast, bool ownBitmap,
                        const Gdiplus::RectF& bounds, double scale, const Gdiplus::Region& savedClip);
    // The outline scaled, moved to the own bitmap's origin when ownBitmap is set (a new path).
    Gdiplus::GraphicsPath* OutlineAt(bool ownBitmap, double scale);
    // The fill when shown; the outline when shown, with the pen of the landmass's record.
    void FillOwnArea(Gdiplus::Graphics* graphics, Gdiplus::GraphicsPath* path);
    void DrawOwnOutline(Gdiplus::Graphics* graphics, Gdiplus::GraphicsPath* path, double scale);
    static void RoundEnds(Gdiplus::Pen& pen);
    // Whether the whole own bitmap may be drawn in bands: only fill and outline to draw (no
    // image, texture, inner shadow or river mouths, nothing being dragged or edited).
    bool DrawsOwnBitmapInBands(bool live);
    // The piece of coastline from the last point to the mouse while the landmass is drawn.
    void AppendPieceUnderMouse(Gdiplus::Graphics* graphics, Gdiplus::GraphicsPath* path, double scale);
    // The feature, label and link setters.
    bool SetPointKindProperties(ItemType kind, CItemProperties* record, Gdiplus::RectF* dirty, bool* onlyName,
                                std::vector<int>* ids);
    // The child list for the given position in the stored order, or null when the version reads
    // no such list.
    void SerializeChildList(CXMLArchive& ar, ItemType type, int major, int minor, bool identity);
    // The join of a new open path into the touching children of its kind; the result is whether
    // any child took it.
    bool JoinOpenPath(CItem* copy, Gdiplus::RectF& rect, int landmass);
    // Grows rect by the automatic label the new child would get, when that kind's label is on.
    void AddNewChildAutoLabel(CItem* child, Gdiplus::RectF& rect);
    // Common tail of the point kinds: store in a nested parent that takes the kind under anchor,
    // else a clone in this landmass's list; answers the stored child.
    CItem* AddPointKind(CItem* item, CAppData appData, Gdiplus::RectF* dirty, Gdiplus::PointF anchor);
};
