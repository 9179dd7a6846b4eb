#pragma once
// CVLTView: the one view of an open map. It owns the map window, the screen update state (dirty
// region in map pixels, pending update kind, back buffer at map resolution), the zoom state, the
// action hint and the print settings, composes the layers' cached bitmaps into the back buffer
// inside the dirty region and paints it scaled into the window, and renders the whole map, a
// selection or an area at any scale for print and export.
// Its members live in src/view/VLTView*.cpp (each file's first lines say what it holds):
//  view/      VLTView (state, life cycle, selection, overlay entries, re-rendering), Zoom (zoom,
//             wheel, scrolling), Screen (screen update, composition, previews), Selection
//             (selection boxes, hover highlight), Render (rendering at any scale, printing),
//             Interaction (coordinates, selection queries, status bar), RightClick (right-click
//             and box selection, Select All), LayersBridge (requests of the layers tree), Update
//             (repaint and undo bookkeeping after a command), EventTable.
//  commands/  the menu commands, one group a file: Clipboard, Paste, PastePlacement, Delete,
//             Insert (FinishItem), Import, Align, Flip, Order, Group (group, lock, colligate,
//             rename, notes, relink), Merge, Reduce, Resize, Props, PropsClipboard, MapSettings,
//             OverlayCommands, Rulers, Guidelines, Names, Print, ZoomCommands.
//  tools/     mouse and keys: Mouse (dispatch, context menus), Keys, ArrowKeys, LabelKeys, Snap,
//             Tools (tool switch), ToolSettings, Select, Transform, PointsEdit, SegmentActions,
//             and per tool PathTool, RiverTool, LandmassTool, LabelTool, LinkTool, FeatureTool,
//             Features (stamping), PlacedTools, MeasureZoom, Partition; Finish and LeftUp (ending
//             what a creation tool drew).
#include <functional>
#include <memory>
#include <vector>
#include <wx/docview.h>
#include <wx/timer.h>
#include "app/VizOdirazaDoc.h"
#include "gdiplus/GdiplusTypes.h"
#include "gdiplus/Region.h"
#include "geometry/BooleanPath.h"
#include "geometry/BoundingMagic.h"
#include "geometry/BoxIndex.h"
#include "archive/settings/AppTheme.h"
#include "items/core/AppData.h"
#include "items/core/ItemEnums.h"
#include "properties/map/AutoLabelOptions.h"
#include "view/ActionHintOverlay.h"
#include "io/PrintSettings.h"

class CBordersOverlay;
class CBorderOptions;
class CItemProperties;
class CImportProperties;
class CLayersItem;
class CParentItem;
class CFeatureToolSettings;
class CStairsToolSettings;
class CBuildingToolSettings;
class CLabelToolSettings;
class CMeasureToolSettings;
class CPartitionToolSettings;
class CCanvas;
class CGridOverlay;
class CGridOptions;
class CFeatureItem;
class CItem;
class CLabelItem;
class CShorelineOptions;
class CGridOptions;
class CProjectionOptions;
class CPreset;
class CPresetStack;
enum ResizeDirection : int;
enum ActionTool : int;
class CAdvancedSettings;
class SvgGraphics;
class CLandmassItem;
class CMapWindow;
class CProjectionOverlay;
class CRulerOverlay;
class CTileImageList;
class wxProgressDialog;
class wxPrintout;
class wxBitmap;
class wxZoomGestureEvent;
class wxKeyEvent;
class wxRotateGestureEvent;
namespace Gdiplus {
class Bitmap;
class Graphics;
class GraphicsPath;
class WindowGraphics;
}

// What the next paint does (after every paint: 2).
enum ScreenUpdateType : int {
    SCREEN_UPDATE_FULL = 0,        // recompose everything
    SCREEN_UPDATE_DIRTY = 1,       // recompose the dirty region
    SCREEN_UPDATE_VIEW = 2,        // nothing in the map changed: repaint from the back buffer
    SCREEN_UPDATE_TEMP_ITEM = 3,   // item being drawn, hover highlight
    SCREEN_UPDATE_FEATURE = 4,     // artwork following the cursor
    SCREEN_UPDATE_BOX_SELECT = 5,  // box-select rubber band
    SCREEN_UPDATE_RULER_TOP = 6,   // cursor ticks of the top ruler
    SCREEN_UPDATE_RULER_LEFT = 7,  // cursor ticks of the left ruler
};

// Where a paste comes from: 0 at a stored point (shortcut, context menu, tool bar), 1 the Edit
// menu, 2 new map from selection, 3 new map from area, 4 the layers window.
enum PasteOrigin : int {
    PASTE_AT_POINT = 0,
    PASTE_MENU = 1,
    PASTE_NEW_MAP_SELECTION = 2,
    PASTE_NEW_MAP_AREA = 3,
    PASTE_LAYERS = 4,
};

// Item-kind bits of the layer mask that the renderers test themselves.
constexpr unsigned long long kLayerLandmass = 0x1ULL;
constexpr unsigned long long kLayerGrid = 0x200ULL;
constexpr unsigned long long kLayerShoreline = 0x400ULL;
constexpr unsigned long long kLayerCanvas = 0x800ULL;
constexpr unsigned long long kLayerProjection = 0x1000ULL;
constexpr unsigned long long kLayerBorder = 0x200000ULL;

class CVLTView : public wxView, public CDocVarsReloadListener
{
public:
    CVLTView();
    ~CVLTView() override;

    // ---------------------------------------------------------------- life cycle
    bool OnCreate(wxDocument* doc, long flags) override;
    void OnUpdate(wxView* sender, wxObject* hint) override;
    bool OnClose(bool deleteWindow) override;
    void OnDraw(wxDC* dc) override;
    wxPrintout* OnCreatePrintout() override;
    void OnDocVarsReloaded() override;
    // Binds the view to a document and makes its map window inside `parent` (OnCreate does this
    // with the child frame; tests with a frame of their own).
    void Attach(CVizOdirazaDoc* doc, wxWindow* parent);

    static CVLTView* m_pActiveView;
    // The window point of the previous mouse move of any view (set by the first move).
    static wxPoint lastPointMM;
    static bool lastPointMMSet;
    static void ClearView() { m_pActiveView = nullptr; }

    // ---------------------------------------------------------------- accessors
    CAppData* GetAppData();
    CMapWindow* GetScrolledWindow() const { return m_pMapWindow; }
    CVizOdirazaDoc* GetDoc() const { return m_pDoc; }
    bool IsInitialized() const { return m_bInitialized; }
    wxSize GetMapSize() const;
    CMapProperties GetMapProperties() const;
    CCanvasProperties GetCanvasProperties() const;
    Gdiplus::PointF GetRulerOffset() const;
    CGridOverlay* GetGridOverlay() const { return m_gridOverlay; }
    CProjectionOverlay* GetProjectionOverlay() const { return m_projectionOverlay; }
    CBordersOverlay* GetBordersOverlay() const { return m_bordersOverlay; }
    CRulerOverlay* GetRulerOverlay() const { return m_rulerOverlay; }
    // The map's canvas, the document's; null before the view has a document.
    CCanvas* GetCanvas() const;
    CActionHintOverlay& GetActionHint() { return m_actionHint; }
    // A copy of the view's print settings; the print command stores the edited copy back.
    CPrintSettings GetPrintSettings() const { return m_printSettings; }
    void SetPrintSettings(const CPrintSettings& settings) { m_printSettings = settings; }
    double GetZoom() const { return m_zoomToolSettings.ZoomFactor; }
    Gdiplus::Bitmap* GetViewBitmap() const { return m_pBackBuffer; }
    // With plain set, every paint takes its plain copies: the canvas and the combined bitmap
    // into the back buffer on one thread, a new back buffer cleared first, the window's part of
    // the back buffer through a copy of it. Tests compare the faster copies against them.
    static void SetPlainPaint(bool plain);
    // The same back buffer with shared ownership: a holder keeps it readable after the view
    // replaces it (resize, zoom) or closes.
    std::shared_ptr<Gdiplus::Bitmap> GetSharedViewBitmap() const { return m_backBufferOwner; }
    Gdiplus::RectF GetMiniMapClip();
    ScreenUpdateType GetPendingUpdateType() const { return m_screenUpdateType; }
    CLandmassItem* GetPendingUpdateLandmass() const { return m_pUpdateLandmass; }
    const Gdiplus::Region& GetDirtyRegion() const
    {
        JoinGatheredDirty();
        return m_dirtyRegion;
    }
    Gdiplus::RectF GetDirtyBounds() const;
    bool IsDirtyInfinite() const;
    // Map pixels composed into the back buffer since the counter was last reset (the clip
    // bounds within the map of every composition), and the window rectangle of the last paint.
    long long GetComposedPixels() const { return m_composedPixels; }
    void ResetComposedPixels() { m_composedPixels = 0; }
    wxRect GetLastPaintRect() const { return m_lastPaintRect; }

    // ---------------------------------------------------------------- selection and re-rendering
    void SelectAllItems(bool all, bool notify);
    void ForcedDeselectAllItems(bool notify);
    // The same after an undo or redo step's read-back, which lists what is selected: what it
    // leaves is ForcedDeselectAllItems', but a big map's unselected plain items are not visited.
    void ForcedDeselectAfterReadBack(bool notify);
    void SetAllItemsAutoLabelOptions(CAutoLabelOptions options, bool rerender);
    std::vector<CShorelineOptions> GetAllShorelineOptions() const;
    // The picture that suits the kind of map the items make (mountains for an overland map,
    // dungeon dressing for a dungeon, landmarks for a city) becomes the feature tool's artwork;
    // without it the first of its category, else the first image of the feature library.
    void ResetDefaultFeature();
    void OnSetCursor(wxSetCursorEvent& event);

    // The blinking caret of the label being typed (timer id 1, every 500 ms).
    void ShowLabelCaret(bool restart);
    void HideLabelCaret();
    void OnCaretTimer(wxTimerEvent& event);
    bool IsCaretTimerRunning() const { return m_caretTimer.IsRunning(); }
    CLabelItem* GetLabelToolItem() const { return m_labelToolItem; }
    bool IsCaretVisible() const;
    void DeselectAllItems(bool notify, bool redraw, CItem* except);
    CItem* GetFirstSelectedItem();
    Gdiplus::RectF GetSelectionRect(bool tight);
    // The size that the transform bar shows and that a typed size replaces: a single turned item
    // is measured along its own axes (angle set to its angle), anything else along the map's
    // (angle 0) by its selection rectangle.
    Gdiplus::RectF GetTypedSizeRect(double* angle = nullptr);
    void InvalidateLastPoint();
    void AddMapOverlaysToLayers();
    void ReRenderAll(Gdiplus::RectF rect, bool all, bool canvas, std::vector<int>* ids, UndoRedoAction action,
                     UndoRedoTarget target);
    Gdiplus::RectF GetOversizedMapBounds() const;
    void ReCalculateShoreline(Gdiplus::RectF rect);
    void PreRenderCanvas();
    void PreRenderProjectionOverlay();

    // ---------------------------------------------------------------- zoom and scroll
    void ZoomTo(Gdiplus::PointF point, double zoom);
    void ProcessZoom(Gdiplus::PointF point, bool zoomIn);
    void OnMouseWheel(wxMouseEvent& event);
    // The wheel's size (raw control) and angle (alt) changes of what the current creation tool
    // places, at the window point.
    void AdjustToolSize(int rotation, wxPoint at);
    void AdjustToolAngle(int rotation, wxPoint at);
    // The light source tool item takes the document's light record; its preview is repainted.
    void ShowLightRecord(Gdiplus::PointF at);
    void OnScroll(wxScrollWinEvent& event);
    void Recenter(wxRect rect);
    void OnMiddleDown(wxMouseEvent& event);
    void SetPreviewQuality(PreviewQuality quality);
    void SetRulerUnits(wxCommandEvent& event);
    int GetRulerUnits() const;
    void OnRedrawView(wxCommandEvent& event);
    void SetScreenUpdateRectangle(Gdiplus::RectF rect);
    void SetCurrentColorPalette(const wxString& name) { m_currentColorPalette = name; }
    wxString GetCurrentColorPalette() const { return m_currentColorPalette; }
    bool IsZooming() const { return m_bZooming; }
    void SetZooming(bool zooming) { m_bZooming = zooming; }
    void OnSize(wxSizeEvent& event);

    // Window point to map pixels and map rectangle to window rectangle (types 3 to 5 clip the
    // result to the visible map).
    Gdiplus::PointF ViewToMapCoordinates(Gdiplus::PointF point);
    wxRect MapToViewRectangle(Gdiplus::RectF rect, ScreenUpdateType type);
    // The box spanned by the press point (m_ptDown) and the point, normalised.
    Gdiplus::RectF GetBoxSelectRect(Gdiplus::PointF point);

    // ---------------------------------------------------------------- screen update
    void TriggerScreenUpdate(ScreenUpdateType type, CLandmassItem* landmass, Gdiplus::PointF point);
    // While on, a type-1 request refreshes its rectangle without painting at once: the stamps of
    // one drag are shown by one paint (the next turn of the event loop, the release, or any
    // other request, which first paints what waits, so the order of paints is kept).
    void DeferDirtyPaint(bool on) { m_bDeferDirtyPaint = on; }
    // Paints at once what deferred requests refreshed; nothing when none waits.
    void ShowDeferredPaint();
    // The rectangle is taken as the whole pixels of the back buffer that hold it (see the .cpp).
    void AddToDirtyRegion(const Gdiplus::RectF& rect)
    {
        const Gdiplus::RectF pixels = WholeBufferPixels(rect);
        if (m_gatheringDirty)
            m_gatheredDirty.push_back(pixels);
        else
            m_dirtyRegion.Union(pixels);
    }
    static Gdiplus::RectF WholeBufferPixels(const Gdiplus::RectF& rect);
    // While on, the rectangles given to AddToDirtyRegion are kept and joined into the dirty region
    // at once when it is turned off (a paste adds one per item; one union after another costs the
    // square of their number, in the union and again when the region is made at the zoom). Reading
    // the region or updating the screen joins what was gathered so far first.
    void GatherDirtyRects(bool on);
    void JoinGatheredDirty() const;
    void EmptyDirtyRegion()
    {
        m_gatheredDirty.clear();
        m_dirtyRegion.MakeEmpty();
    }
    // The scrolled area follows the map size, the zoom and the rulers; the scroll position is
    // kept within it.
    void ReCalculateScroll();
    void DrawScreenMap();
    void DrawScreen(wxDC* dc);
    void DrawRulerTicks(wxDC* dc);
    void DrawTempItems(wxDC* dc, CLandmassItem* landmass);
    // After a pointer move of a path tool re-measured its item's preview: when the window still
    // shows the last preview paint of that item, and nothing but its rubber band has changed
    // since, the dirty region becomes the band shown and the band now (and the hint shown), and
    // true is returned; else false, and nothing changes.
    bool DirtyBandOnly(CItem* item);
    void DrawBoxSelectPreview(wxDC* dc, Gdiplus::PointF point);
    // While the grid snaps to cell centres: draws the cells from `from` to `to` (pen 0 or 3,
    // the first grid shown, the command key up) and returns their area; else rect.
    Gdiplus::RectF GetTilePathExpansion(Gdiplus::Graphics* graphics, Gdiplus::RectF rect, int pen,
                                        Gdiplus::PointF from, Gdiplus::PointF to);
    void SetGridSnap(int snap) { m_nGridSnap = snap; }
    int GetGridSnap() const { return m_nGridSnap; }
    // After Undo or Redo of a step of the target: for a projection or border step, Undo gives
    // that overlay back hidden or shown as it was before the step, Redo shows it as the step did.
    void FollowOverlayStep(UndoRedoTarget target, bool undo);
    // After Undo or Redo of a step that only showed or hid grids: each grid drawn or hidden as
    // the map's restored list holds it, its row in the layers window too.
    void ShowGridsAsStored();
    // The document's tool item of the kind (the creation tools build the item being drawn in
    // it); null for a kind without one or while the view has no document.
    CItem* GetToolItem(ItemType kind) const;
    void DrawFeaturePreview(wxDC* dc, Gdiplus::PointF point);
    CFeatureItem* GetFeatureToolItem() const { return m_featureToolItem; }
    void DrawSelectionBoxes(Gdiplus::Graphics* graphics);
    // Hands the label or feature box under the point to the action hint as its outline; the map
    // area to repaint.
    Gdiplus::RectF HighlightItemBoundingBox(Gdiplus::PointF point);
    bool IsGroupSelected();
    Gdiplus::PointF GetSelectionCentroid();
    CBoundingMagic& GetSelectionBox() { return m_selectionBox; }
    void SetSelectionAngle(double angle) { m_dSelectionAngle = angle; }
    double GetSelectionAngle() const { return m_dSelectionAngle; }
    void SetRotateHandleHot(bool hot) { m_bRotateHandleHot = hot; }

    // ---------------------------------------------------------------- interaction state and coordinates
    // (VLTViewInteraction.cpp)
    // Half the spare client size (floored) on each axis where the client is larger than the
    // zoomed map, while "Center Zoomed Out" is on; else 0.
    Gdiplus::PointF GetViewCenteringOffset(wxSize client, wxSize content);
    wxPoint GetScrollPosition() const;
    void SetScrollPosition(wxPoint position);
    // Shift, control and Alt of the event, Space from the key state, into the view context.
    void UpdateCtrlShiftAlt(const wxMouseEvent& event);
    int GetSelectedGuideline() const { return m_nSelectedGuideline; }
    void SetSelectedGuideline(int index) { m_nSelectedGuideline = index; }
    CItem* GetFollowItem() const { return m_pFollowItem; }
    void SetFollowItem(CItem* item) { m_pFollowItem = item; }

    // ---------------------------------------------------------------- selection queries
    bool IsMultiSelection();
    // The view commands' update bookkeeping: a rectangle grown by the update margin (the dirty
    // pad on every side); a grown rectangle added to the dirty region and, as a plain union that
    // takes in the origin while still empty, to the pending change rectangle; the selection box
    // set to the selection's bounds when several things are selected.
    Gdiplus::RectF GrowByUpdateMargin(const Gdiplus::RectF& rect);
    void AccumulateDirty(const Gdiplus::RectF& grown);
    const Gdiplus::RectF& GetPendingChangeRect() const { return m_pendingChangeRect; }
    void ResetPendingChangeRect() { m_pendingChangeRect = Gdiplus::RectF(); }
    void RefreshMultiSelectionBox();
    bool IsItemSelected();
    bool IsGroupLocked();
    std::vector<int> GetVectorSelectedIDs();
    // The item that directly holds the item (down to great-grandchildren); null when none.
    CItem* GetItemParent(CItem* item);
    // The landmass that holds the item at those depths; null when none.
    CItem* GetItemTopParent(CItem* item);
    CLandmassItem* GetSelectionParent();

    // ---------------------------------------------------------------- tool switching (VLTViewTools.cpp)
    void SetTool(ToolSubType tool, ToolType type, bool force, bool quiet, bool tilePoints);
    bool IsAddingItems();
    void AddRightClickTilePoints(CItem* item);
    // Empties every temporary item (start point unset, no drawn or preview points).
    void ResetToolItems(bool keepFeatureAngle);
    // The main frame's settings record of a creation tool; null for the others.
    CToolSettings* GetToolSettingsOf(ToolSubType tool);
    // The temporary item the tool draws into (the document's tool item of its kind).
    CItem* GetToolItemOf(ToolSubType tool);
    // The finish operations of the creation tools: the temporary item of the kind becomes an
    // item of the map.
    void FinishLandmass(bool reduce, double range);
    // Unites the landmass tool's outline with the landmass (draw mode Add) or cuts it from it
    // (Subtract), with one undo step; the dialog, when given, shows the merge's progress.
    void DoFinishAddSubLandmass(CLandmassItem* landmass, wxProgressDialog* progress);
    // Landmasses of this many points or more are merged under a progress dialog.
    static constexpr int kMergeDialogPoints = 3000;
    CLandmassItem* LandmassToolItem();
    void FinishRegion(bool reduce, double range);
    void FinishContourRegion(bool reduce, double range);
    void FinishBoundary(bool reduce, double range);
    void FinishLake(bool reduce, double range);
    void FinishRiver(bool reduce, double range);
    void FinishRoad(bool reduce, double range);
    void FinishSearoute(bool reduce, double range);
    void FinishLine(bool reduce, double range);
    void FinishRailroad(bool reduce, double range);
    void FinishWall(bool reduce, double range);
    void FinishStairs(bool reduce, double range);
    void FinishCorridor(bool reduce, double range);
    void FinishCave(bool reduce, double range);
    void FinishRoom(bool reduce, double range);
    void FinishShape(bool reduce, double range);
    void FinishLightSource(bool reduce, double range);
    void FinishWindrose(bool reduce, double range);
    void FinishPool(bool reduce, double range);
    void FinishStructure(bool reduce, double range);
    void FinishZone(bool reduce, double range);
    void FinishPath(bool reduce, double range);
    void FinishStream(bool reduce, double range);
    void FinishDoorWin(bool reduce, double range);
    void FinishWallTower(bool reduce, double range);
    void FinishFeature(bool reduce, double range);
    void FinishPlot(bool reduce, double range);
    void FinishBuilding(bool reduce, double range);
    void FinishCityWall(bool reduce, double range);
    void FinishBridge(bool reduce, double range);
    void FinishLegend(bool reduce, double range);
    bool FinishLabel();

    // ---------------------------------------------------------------- mouse (VLTViewMouse.cpp)
    void OnLButtonDown(wxMouseEvent& event);
    void OnLButtonUp(wxMouseEvent& event);
    void OnRButtonDown(wxMouseEvent& event);
    void OnRButtonUp(wxMouseEvent& event);
    void OnFinishRUP(wxCommandEvent& event);
    // The current tool chosen again (its palette button, its key) while an item is drawn with
    // it: the item is finished as choosing another tool would finish it. False when the tool is
    // another or nothing is drawn.
    bool FinishOnToolChosenAgain(ToolSubType tool, ToolType type);
    void OnContextMenu(wxContextMenuEvent& event);
    void OnMouseMove(wxMouseEvent& event);
    void ProcessPanDrag(Gdiplus::PointF point);
    // Scrolls the map window by the offset in window pixels.
    void ScrollMapBy(wxSize offset);
    // The snapping of a press or release point (the left press, left release and right
    // release rules).
    Gdiplus::PointF SnapButtonPoint(Gdiplus::PointF point, bool rightRelease);
    // The points edit tool's settings as the view context carries them.
    Gdiplus::PointF SnapToAngle(Gdiplus::PointF point, Gdiplus::PointF anchor);
    Gdiplus::PointF SnapToMapEdge(Gdiplus::PointF point, wxSize mapSize, bool* snapped);
    bool IsAngleSnap(MapPenType pen);

    // ---------------------------------------------------------------- snapping, guidelines, measure, zoom
    // and the creation tools' releases (VLTViewSnap.cpp, VLTViewGuidelines.cpp,
    // VLTViewMeasureZoom.cpp, VLTViewLeftUp.cpp)
    // The map-edge snap of an area tool: the point pushed off the map beside an edge and, when
    // the item's anchor lies at an edge too, the line pen for this move; RestoreMapEdgePen puts
    // the pen back after the move and refreshes the item's own settings copy.
    struct MapEdgePen {
        CToolSettings* settings = nullptr;
        CItem* item = nullptr;
        MapPenType kept = PEN_NONE;
        bool switched = false;
    };
    Gdiplus::PointF SnapToolToMapEdge(Gdiplus::PointF point, CItem* item, CToolSettings* settings, MapEdgePen* pen);
    void RestoreMapEdgePen(const MapEdgePen& pen);
    // The item whose outline a point of an item of the kind being drawn follows; null for none.
    CItem* PointFollow(Gdiplus::PointF point, ItemType kind);
    // The first guideline whose hit test holds at the map point; -1 for none.
    int GetOverGuideline(Gdiplus::PointF point);
    void ProcessGuidelinetDrag(Gdiplus::PointF point);
    void OnGestureZoom(wxZoomGestureEvent& event);
    // The zoom steps of the zoom tool, ascending.
    static const std::vector<double>& ZoomLevels();
    // Files the item under the landmass under its centroid and reports it to the layers tree.
    void AddItemActual(CItem* item);
    // Adds the drawn outline's area to (draw mode 1) or subtracts it from (2) the item under its
    // starting point, with an undo step.
    void FinishAddSubItem(CItem* item, CToolSettings* settings, bool close);
    // The window point under the pointer now, in the map window's client coordinates.
    wxPoint GetPointerPosition() const;
    // A motion event at the pointer's position handed to OnMouseMove.
    void ReplayMouseMove(bool buttons, bool modifiers);

    // ---------------------------------------------------------------- status bar and window glue
    void UpdateWindowStatusBar(Gdiplus::PointF point, Gdiplus::PointF anchor);
    // The angle and length of the segment being drawn leave the status bar as the drawing ends
    // (finished, closed on its first point, ended by a tool change), not only at the next move.
    void DropEndedMeasure();
    void OnChangeFilename() override;
    void SetFocus();
    static wxView* GetView();
    CBorderOptions GetBorderOptions() const;

    // ---------------------------------------------------------------- partition tool (VLTViewPartition.cpp)
    // Cuts the partition item's closed target along its cutting path; false when nothing changed.
    bool FinishPartitioningItem();
    // The zoom of the main frame's view context (1 without a main frame), for screen tolerances.
    double FrameZoom();
    // Cuts the partition item's open target at its start point; false when nothing was cut.
    bool FinishPartitioningOpenPathItem();
    // The two closed outlines and click paths of the target cut from the partition item's start
    // point to the end of its cutting path; false when either side is empty.
    bool CreatePartition(Gdiplus::GraphicsPath& outlineOne, Gdiplus::GraphicsPath& outlineTwo,
                         Gdiplus::GraphicsPath& clicksOne, Gdiplus::GraphicsPath& clicksTwo, CItem* target);
    // The children of a parent just added as a copy (at every depth) get render slots of their
    // own, the texture library, fresh ids and one layers entry each, appended to the list (posted
    // one by one when it is null). Defined with the insertion (VLTViewInsert.cpp).
    void AddChildrenToCopyParent(CParentItem* parent, std::vector<CLayersItem>* records);
    // The same for a parent whose place is known: its parent and that one's parent (null where
    // there is none) and its depth below its landmass (0 for a landmass), so that neither it nor
    // its nested parents walk the map to find theirs.
    void AddChildrenToCopyParent(CParentItem* parent, std::vector<CLayersItem>* records, CItem* up, CItem* upsUp,
                                 int depth);

    // ---------------------------------------------------------------- editing tools (VLTViewSelect.cpp,
    // VLTViewTransform.cpp, VLTViewPointsEdit.cpp, VLTViewDelete.cpp)
    // Rotates the selection by the step in degrees (positive: clockwise) with an undo step.
    void UpdateSelectionRotate(double degrees);
    void OnGestureRotate(wxRotateGestureEvent& event);
    bool IsMultiselectionTransformAllowed();
    // Deletes the selection (or the typed label's character, or the guideline under the last
    // press) with one undo step.
    void OnDelete();
    // The box selection, grouped selection, one matrix applied to the selection, the
    // selection's bounds with the shown shorelines of its landmasses.
    void SelectInRect(Gdiplus::RectF rect);
    void SelectGroupedLandmasses(int group, bool select);
    void TransformSelection(Gdiplus::Matrix* matrix, bool first, bool second);
    Gdiplus::RectF GetSelectionRectWithShoreline();
    // What the last press of a multiple selection began: 1 move, 2 rotate, 4 scale.
    unsigned char GetTransformAction() const { return m_nTransformAction; }

    // ---------------------------------------------------------------- the tools' mouse steps
    void ProcessSelectEditLDown(Gdiplus::PointF point);
    void ProcessTransformEditLDown(Gdiplus::PointF point);
    void ProcessWireframeEditLDown(Gdiplus::PointF point);
    void ProcessMeasureToolLDown(Gdiplus::PointF point);
    void ProcessPartitionToolLDown(Gdiplus::PointF point);
    void ProcessGuidelineAdd(wxPoint point, Gdiplus::PointF offset);
    bool ProcessGuidelineSelect(Gdiplus::PointF point);
    Gdiplus::PointF CalculateGuidelineSnap(Gdiplus::PointF point);
    void ProcessBasicEditToolsLUp(Gdiplus::PointF point);
    void RedrawMovedByAFraction(float pad);
    void FinishGuidelineMove(Gdiplus::PointF point);
    void ProcessPointEditLUp(Gdiplus::PointF point);
    void ProcessPartitionToolLUp(Gdiplus::PointF point);
    void ProcessLandmassToolLDown(Gdiplus::PointF point);
    void ProcessPathToolLDown(Gdiplus::PointF point, CItem* item, CToolSettings* settings);
    void ProcessRiverToolLDown(Gdiplus::PointF point);
    void ProcessLabelToolLDown(Gdiplus::PointF point, bool shift);
    void ProcessLinkToolLDown(Gdiplus::PointF point);
    void ProcessFeatureToolLDown(Gdiplus::PointF point, CFeatureItem* item, CFeatureToolSettings* settings);
    void ProcessStairsToolLDown(Gdiplus::PointF point);
    void ProcessDoorsToolLDown(Gdiplus::PointF point);
    void ProcessWallTowerToolLDown(Gdiplus::PointF point);
    void ProcessWindroseToolLDown(Gdiplus::PointF point);
    void ProcessLandmassToolLUp(Gdiplus::PointF point);
    void ProcessRiverToolLUp(Gdiplus::PointF point);
    void ProcessLabelToolLUp(Gdiplus::PointF point, bool shift);
    void ProcessFeatureToolLUp(Gdiplus::PointF point, CFeatureItem* item, CFeatureToolSettings* settings);
    void ProcessStairsToolLUp(Gdiplus::PointF point);
    void ProcessPathToolLUp(Gdiplus::PointF point, CItem* item, CToolSettings* settings);
    void ProcessFeatureToolRUp(Gdiplus::PointF point);
    bool IsPointEditableItemSelected();
    bool ProcessPointsEditDrag(Gdiplus::PointF point, bool continuing);
    void ProcessPointsEditMouseOver(Gdiplus::PointF point);
    void ProcessTransformEditDrag(Gdiplus::PointF point, bool continuing);
    void ProcessTransformEditMouseOver(Gdiplus::PointF point);
    void ProcessPartitionToolMouseMove(Gdiplus::PointF point);
    void ProcessPartitionToolMouseMoveDragging(Gdiplus::PointF point);
    // Returns the cursor kind it set; the point becomes the angle-snapped one when the snap applies.
    int ProcessMeasureToolMouseMove(Gdiplus::PointF& point);
    void ProcessPathToolMouseMove(Gdiplus::PointF point, CItem* item, CToolSettings* settings,
                                  CItemProperties* properties);
    void ProcessPathToolMouseMoveDragging(Gdiplus::PointF point, CItem* item, CToolSettings* settings, bool control);
    void ProcessFixSizeToolMouseMove(Gdiplus::PointF point, CItem* item, CToolSettings* settings,
                                     CItemProperties* properties);
    void ProcessRiverToolMouseMove(Gdiplus::PointF point);
    void ProcessLabelToolMouseMove(Gdiplus::PointF snapped, Gdiplus::PointF raw);
    void ProcessLabelToolMouseMoveDragging(Gdiplus::PointF point);
    void ProcessDoorWinToolMouseMove(Gdiplus::PointF point);
    void ProcessWallTowerToolMouseMove(Gdiplus::PointF point);
    void AddFeatureSingleDrag(Gdiplus::PointF point);
    void AddFeatureTilingDrag(Gdiplus::PointF point);
    void AddFeatureBrickingDrag(Gdiplus::PointF point);
    void AddFeatureRandomDrag(Gdiplus::PointF point);
    // The snaps of a move: hover, the drag chain S and the transform drag snap.
    Gdiplus::PointF HoverSnap(Gdiplus::PointF point);
    Gdiplus::PointF DragSnap(Gdiplus::PointF point);
    Gdiplus::PointF TransformDragSnap(Gdiplus::PointF point, bool* replaces);
    // The label tool's states read by the drag (text state; taking typed characters).
    bool IsLabelInTextState();
    bool IsLabelTakingText();

    // ---------------------------------------------------------------- feature stamping (VLTViewFeatures.cpp)
    // Draws a new scale (within 0.05 to 8), angle offset and flips for the feature tool's template.
    void ApplyJitterTempFeature();
    // Adds a copy of the feature to the map (flags: choose the landmass anew, record an undo step
    // with a refreshed layers entry, advance the feature list); the added item or null
    // (VLTViewFeatureTool.cpp).
    CItem* AddFeature(CFeatureItem* feature, bool chooseLandmass, bool undo, bool advanceList);
    // Inserts every feature into the parent with one layers event.
    void AddMultipleFeature(std::vector<CFeatureItem> features, CParentItem* parent, int landmass);
    const std::vector<Gdiplus::RectF>& GetPlacedFeatureRects() const { return m_vPlacedFeatureRects; }
    int GetFeatureCount() const { return m_nFeatureCount; }
    // Whether a candidate's rotated bounds overlap a feature placed in this stamping, by the test
    // of the placement type (0 to 3) at the current spacing. A long stamping asks its index of
    // the placed rectangles for the few that can overlap; scanAll tests every one instead.
    bool PlacedFeatureOverlaps(const Gdiplus::RectF& candidate, int placement, bool scanAll = false);

    // ---------------------------------------------------------------- keyboard and fractal keys (VLTViewKeys.cpp)
    void OnKeyDown(wxKeyEvent& event);
    void OnKeyUp(wxKeyEvent& event);
    void OnChar(wxKeyEvent& event);
    void IncDecToolFractalization(bool increase);
    void RegenerateTempItemFractal(FractalRollType roll);
    // One arrow press (key codes of the four arrows): the selection moved, or the width the current
    // creation tool will draw with stepped (VLTViewArrowKeys.cpp).
    void ProcessArrowMove(int keyCode);
    void ProcessArrowsDrawingTool(int keyCode);
    void OnMenuFittoscreenClick(wxCommandEvent& event);
    void OnMenuActualpixelsClick(wxCommandEvent& event);

    // ---------------------------------------------------------------- menu commands
    // The handlers of the view's event table (VLTViewEventTable.cpp), in table order.
    void OnMenuPrintClick(wxCommandEvent& event);
    void OnMenuCutClick(wxCommandEvent& event);
    void OnMenuCutUpdate(wxUpdateUIEvent& event);
    void OnMenuCopyClick(wxCommandEvent& event);
    void OnMenuCopyUpdate(wxUpdateUIEvent& event);
    void OnMenuPasteClick(wxCommandEvent& event);
    void OnMenuPasteUpdate(wxUpdateUIEvent& event);
    void OnMenuPasteClickRightClick(wxCommandEvent& event);
    void OnMenuDeleteClick(wxCommandEvent& event);
    void OnMenuDeleteUpdate(wxUpdateUIEvent& event);
    void OnMenuCopypropClick(wxCommandEvent& event);
    void OnMenuCopypropUpdate(wxUpdateUIEvent& event);
    void OnMenuPastepropClick(wxCommandEvent& event);
    void OnMenuPastepropUpdate(wxUpdateUIEvent& event);
    void OnMenuSetpropClick(wxCommandEvent& event);
    void OnMenuSetpropUpdate(wxUpdateUIEvent& event);
    void OnMenuFliphorzClick(wxCommandEvent& event);
    void OnMenuFliphorzUpdate(wxUpdateUIEvent& event);
    void OnMenuFlipvertClick(wxCommandEvent& event);
    void OnMenuFlipvertUpdate(wxUpdateUIEvent& event);
    void OnMenuRotatecwClick(wxCommandEvent& event);
    void OnMenuRotatecwUpdate(wxUpdateUIEvent& event);
    void OnMenuRotateccwClick(wxCommandEvent& event);
    void OnMenuRotateccwUpdate(wxUpdateUIEvent& event);
    void OnMenuAlignleftClick(wxCommandEvent& event);
    void OnMenuAlignleftUpdate(wxUpdateUIEvent& event);
    void OnMenuAlignrightClick(wxCommandEvent& event);
    void OnMenuAlignrightUpdate(wxUpdateUIEvent& event);
    void OnMenuAligntopClick(wxCommandEvent& event);
    void OnMenuAligntopUpdate(wxUpdateUIEvent& event);
    void OnMenuAlignbottomClick(wxCommandEvent& event);
    void OnMenuAlignbottomUpdate(wxUpdateUIEvent& event);
    void OnMenuAlignvertClick(wxCommandEvent& event);
    void OnMenuAlignvertUpdate(wxUpdateUIEvent& event);
    void OnMenuAlignhorzClick(wxCommandEvent& event);
    void OnMenuAlignhorzUpdate(wxUpdateUIEvent& event);
    void OnMenuCenterhorzClick(wxCommandEvent& event);
    void OnMenuCenterhorzUpdate(wxUpdateUIEvent& event);
    void OnMenucentervertClick(wxCommandEvent& event);
    void OnMenucentervertUpdate(wxUpdateUIEvent& event);
    void OnMenuCenterboundshorzClick(wxCommandEvent& event);
    void OnMenuCenterboundshorzUpdate(wxUpdateUIEvent& event);
    void OnMenucenterboundsvertClick(wxCommandEvent& event);
    void OnMenucenterboundsvertUpdate(wxUpdateUIEvent& event);
    void OnMenuMergeunionClick(wxCommandEvent& event);
    void OnMenuMergeunionUpdate(wxUpdateUIEvent& event);
    void OnMenuMergeintersectionClick(wxCommandEvent& event);
    void OnMenuMergeintersectionUpdate(wxUpdateUIEvent& event);
    void OnMenuMergedifferenceClick(wxCommandEvent& event);
    void OnMenuMergedifferenceUpdate(wxUpdateUIEvent& event);
    void OnMenuLayerforwardClick(wxCommandEvent& event);
    void OnMenuLayerforwardUpdate(wxUpdateUIEvent& event);
    void OnMenuLayerbackwardClick(wxCommandEvent& event);
    void OnMenuLayerbackwardUpdate(wxUpdateUIEvent& event);
    void OnMenuLayerfrontClick(wxCommandEvent& event);
    void OnMenuLayerfrontUpdate(wxUpdateUIEvent& event);
    void OnMenuLayerbackClick(wxCommandEvent& event);
    void OnMenuLayerbackUpdate(wxUpdateUIEvent& event);
    void OnMenuAutoorderClick(wxCommandEvent& event);
    void OnMenuAutoorderUpdate(wxUpdateUIEvent& event);
    void OnMenuGroupClick(wxCommandEvent& event);
    void OnMenuGroupUpdate(wxUpdateUIEvent& event);
    void OnMenuUngroupClick(wxCommandEvent& event);
    void OnMenuUngroupUpdate(wxUpdateUIEvent& event);
    void OnMenuLockClick(wxCommandEvent& event);
    void OnMenuLockUpdate(wxUpdateUIEvent& event);
    void OnMenuLockPropClick(wxCommandEvent& event);
    void OnMenuLockPropUpdate(wxUpdateUIEvent& event);
    void OnMenuColligateClick(wxCommandEvent& event);
    void OnMenuColligateUpdate(wxUpdateUIEvent& event);
    void OnMenuUncolligateClick(wxCommandEvent& event);
    void OnMenuUncolligateUpdate(wxUpdateUIEvent& event);
    void OnMenuRenameClick(wxCommandEvent& event);
    void OnMenuRenameUpdate(wxUpdateUIEvent& event);
    void OnMenuItemnoteClick(wxCommandEvent& event);
    void OnMenuItemnoteUpdate(wxUpdateUIEvent& event);
    void OnMenuRelinkClick(wxCommandEvent& event);
    void OnMenuRelinkUpdate(wxUpdateUIEvent& event);
    void OnMenuZoominClick(wxCommandEvent& event);
    void OnMenuZoominUpdate(wxUpdateUIEvent& event);
    void OnMenuZoomoutClick(wxCommandEvent& event);
    void OnMenuZoomoutUpdate(wxUpdateUIEvent& event);
    void OnMenuZoomtoClick(wxCommandEvent& event);
    void OnMenuZoomtoUpdate(wxUpdateUIEvent& event);
    void OnMenuActualpixelsUpdate(wxUpdateUIEvent& event);
    void OnMenuFittoscreenUpdate(wxUpdateUIEvent& event);
    void OnMenuReduceClick(wxCommandEvent& event);
    void OnMenuReduceUpdate(wxUpdateUIEvent& event);
    void OnMenuShowrulersClick(wxCommandEvent& event);
    void OnMenuShowrulersUpdate(wxUpdateUIEvent& event);
    void OnMenuRulerUnitsClick(wxCommandEvent& event);
    void OnMenuRulerUnitsUpdate(wxUpdateUIEvent& event);
    void OnMenuAddguidelineClick(wxCommandEvent& event);
    void OnMenuAddguidelineUpdate(wxUpdateUIEvent& event);
    void OnMenuDeleteAllGuidelinesClick(wxCommandEvent& event);
    void OnMenuDeleteAllGuidelinesUpdate(wxUpdateUIEvent& event);
    void OnMenuGuidelineOptionsClick(wxCommandEvent& event);
    void OnMenuGuidelineOptionsUpdate(wxUpdateUIEvent& event);
    void OnMenuAutolabelsClick(wxCommandEvent& event);
    void OnMenuAutolabelsUpdate(wxUpdateUIEvent& event);
    void OnMenuShowgridClick(wxCommandEvent& event);
    void OnMenuShowgridUpdate(wxUpdateUIEvent& event);
    void OnMenuGridoptionsClick(wxCommandEvent& event);
    void OnMenuGridoptionsUpdate(wxUpdateUIEvent& event);
    void OnMenuSnapedgeClick(wxCommandEvent& event);
    void OnMenuSnapedgeUpdate(wxUpdateUIEvent& event);
    void OnMenuSnapcenterClick(wxCommandEvent& event);
    void OnMenuSnapcenterUpdate(wxUpdateUIEvent& event);
    void OnMenuSnapoffClick(wxCommandEvent& event);
    void OnMenuSnapoffUpdate(wxUpdateUIEvent& event);
    void OnMenuShowprojClick(wxCommandEvent& event);
    void OnMenuShowprojUpdate(wxUpdateUIEvent& event);
    void OnMenuProjoptionsClick(wxCommandEvent& event);
    void OnMenuProjoptionsUpdate(wxUpdateUIEvent& event);
    void OnMenuShowborderClick(wxCommandEvent& event);
    void OnMenuShowborderUpdate(wxUpdateUIEvent& event);
    void OnMenuBorderoptionsClick(wxCommandEvent& event);
    void OnMenuBorderoptionsUpdate(wxUpdateUIEvent& event);
    void OnMenuShowshoreClick(wxCommandEvent& event);
    void OnMenuShowshoreUpdate(wxUpdateUIEvent& event);
    void OnMenuShoreoptionsClick(wxCommandEvent& event);
    void OnMenuShoreoptionsUpdate(wxUpdateUIEvent& event);
    void OnMenuMetadataClick(wxCommandEvent& event);
    void OnMenuMetadataUpdate(wxUpdateUIEvent& event);

    // ---------------------------------------------------------------- rendering
    bool RenderMap(Gdiplus::Graphics* target, double scale, unsigned long long mask, bool children,
                   const wxString& format, wxProgressDialog* progress, bool messages);
    bool RenderSelection(Gdiplus::Graphics* target, double scale, const wxString& format,
                         wxProgressDialog* progress, bool messages);
    bool RenderArea(Gdiplus::Graphics* target, Gdiplus::RectF area, double scale, const wxString& format,
                    wxProgressDialog* progress, bool messages);
    // The vector renderers: the landmasses and their children written into the SVG writer.
    bool CreateVectorMap(SvgGraphics* writer, double scale, unsigned long long mask, bool children);
    void CreateVectorSelection(SvgGraphics* writer, double scale);
    void CreateVectorArea(SvgGraphics* writer, Gdiplus::RectF area, double scale);
    // The page count of the print settings for a page of pageSize device pixels at ppi.
    int GetPrintPageCount(wxSize pageSize, wxSize ppi) const;
    // Which map pixels (scaled) page p shows: its tile origin and size.
    wxRect GetPrintPageArea(int page, wxSize pageSize, wxSize ppi) const;
    // That part and where it goes on the page (map pixels).
    PrintPagePiece PrintPagePieceOf(int page, wxSize pageSize, wxSize ppi) const;
    // Draws page p into the printer page DC through a bitmap; false when the page's bitmap
    // cannot be made or the render fails (nothing printed). The page and its resolution are the
    // DC's, or the printer's as the printout knows them (a preview's DC has the screen's).
    bool PrintPage(wxDC* dc, int page);
    bool PrintPage(wxDC* dc, int page, wxSize pageSize, wxSize ppi);
    // The two halves of PrintPage: page p rendered and made the bitmap a page DC takes (false when
    // it cannot be made or the render fails), and that bitmap drawn on the page DC at the map's
    // resolution and the page's place.
    bool PrintPageBitmap(int page, wxSize pageSize, wxSize ppi, wxBitmap* out);
    void DrawPrintPageBitmap(wxDC* dc, const wxBitmap& bitmap, int page, wxSize pageSize, wxSize ppi) const;
    // The whole map at scale 1 with a layer mask and the children flag, as pages print it, in a
    // new bitmap (owned by the caller); null when it cannot be made or the render fails.
    Gdiplus::Bitmap* RenderMapBitmap(unsigned long long mask, bool children);
    // Renders page p into a new bitmap (owned by the caller) with its destination size; null
    // when it cannot be made or the render fails.
    Gdiplus::Bitmap* RenderPrintPage(int page, wxSize pageSize, wxSize ppi, wxSize* destination);
    // Whether the renderers (export, print pages) build the rivers', roads' and point labels'
    // paths for their scale on worker threads before drawing on one, and draw the grids' lines and
    // the border's frame there beside the items (on by default; off leaves every build to the
    // drawing). The pixels are the same either way.
    static void PrepareItemPaths(bool on);

    // ---------------------------------------------------------------- insertion, the item clipboard (cut,
    // copy, delete), paste and its placement, imported items (VLTViewInsert.cpp, VLTViewClipboard.cpp,
    // VLTViewPaste.cpp, VLTViewPastePlacement.cpp, VLTViewImport.cpp)
    // The one door into the map for a drawn or pasted item: a copy of it goes into the landmass
    // (chosen when null) or one of its nested parents. Paste: no undo step, no count, the layers
    // entries appended to the list (posted when it is null). Null when the item was joined.
    CItem* FinishItem(CItem* item, CLandmassItem* landmass, bool paste, std::vector<CLayersItem>* layers);
    // Re-fits the doors, windows and towers held by the parent (inside its walls too).
    void UpdateDoorWinTowerChildren(CItem* parent);
    // A creation tool has an item under way (not the interaction tools' IsAddingItems).
    bool IsAddingDrawnItems();
    // Something the map would gain when the user ends it: an item a creation tool is drawing, or
    // the text of a label being typed. The document counts it as a change (the tab's mark, the
    // question on closing, File > Save).
    bool HasUnsavedDrawing();
    // Ends that drawing as the right click or Escape would, so that a save writes what the map
    // shows. False when nothing was under way.
    bool FinishDrawingInProgress();
    // Retitles the tab when the drawing started or ended since the title was last set.
    void UpdateDrawingMark();
    // A tool chosen before this press or key (its choice still queued for the frame) is taken
    // first, so that the input goes to the tool chosen before it.
    void TakeWaitingToolChoice();
    // The pen of the current creation tool; PEN_NONE when there is none.
    MapPenType GetCurrentPenType();
    // The items made of each kind since the view opened (default names count from them).
    int GetTotalNumberOfItem(ItemType kind) const;
    // Fills the clipboard buffer (true) or the new-map buffer with deep copies of the selection;
    // a cut also takes the selection out of the map.
    void ProcessCopyCut(bool cut, bool clipboard);
    // The union of the bounds of a buffer's items; empty for an empty buffer.
    Gdiplus::RectF GetCopiedRect(bool clipboard);
    // The id of every landmass and every item below it, in landmass order.
    std::vector<int> GetVectorAllIDs();
    // Inserts copies of a buffer's items, each with a fresh identity and name, placed by origin.
    void ProcessPaste(PasteOrigin origin, bool useClipboardBuffer, double scale, bool redraw);
    // The name of a copy: "Forest" -> "Forest Copy" -> "Forest Copy2" -> ... (exact, case-sensitive).
    static wxString RenameCopy(const wxString& name);
    // Moves (and for the new-map origins scales) one prepared copy before it is inserted; without
    // render a group move leaves the copy's bitmap to be drawn later.
    void MoveAddedItem(CItem* item, CLandmassItem* target, PasteOrigin origin, bool group, Gdiplus::PointF centre,
                       Gdiplus::RectF bounds, double scale, bool render = true);
    // Off: a paste draws each copy where it is placed and finds each inserted item's parent by
    // walking the map, as it did before its shortcuts; tests compare the two. On by default.
    void SetPasteShortcuts(bool on) { m_pasteShortcuts = on; }
    // Off: an import renders every item (and the landmass) again at each join, as it did before
    // its renders were put off to its end; tests compare the two. On by default.
    void SetImportShortcuts(bool on) { m_importShortcuts = on; }
    // Makes an item of the chosen kind, styled by the map's theme, of every entry marked for import.
    // step, when given, is told before each entry how many of all are done; its false stops the
    // import there (false returned, no undo step recorded: the caller puts the map back).
    bool AddImportedItems(std::vector<CImportProperties> entries, std::vector<Gdiplus::GraphicsPath*>* paths,
                          std::vector<Gdiplus::GraphicsPath*>* controlPaths, bool intoCurrentMap,
                          const std::function<bool(std::size_t done, std::size_t total)>& step = nullptr);

    // ---------------------------------------------------------------- property edits, tool settings, flips and
    // rotations, align and centre, right-click selection, selection queries, select all, box select and
    // centring (VLTViewProps.cpp, VLTViewToolSettings.cpp, VLTViewFlip.cpp, VLTViewAlign.cpp,
    // VLTViewRightClick.cpp)
    // A panel's record applied to the selected items listed by id (one undo step per run of
    // edits of one kind), or, with nothing selected, to the tool defaults of its kind.
    void SetLandmassProperties(CLandmassProperties record, std::vector<int>* ids);
    void SetItemProperties(CItemProperties* record, std::vector<int>* ids);
    void SetDoorWinProperties(CDoorWinProperties record, std::vector<int>* ids);
    void SetLabelProperties(CLabelProperties record, std::vector<int>* ids);
    void SetLinkProperties(CLinkProperties record, std::vector<int>* ids);
    // The record's name given to the selected features, one Change Name step per landmass.
    void ChangeName(CItemProperties record);
    // A tool bar's record (kind number: the tool's item kind, or 36 measure, 37 partition, 39
    // zoom, 40 points edit, 41 to 43 select and transform) made current.
    void SetToolSettings(CToolSettings* settings, int kind);
    void SetScaleToolSetting(CScaleToolSettings settings);
    // The selection's kinds (38 entries), label kinds, scaling and locks; an item by its id.
    void GetMultiSelectionTypes(bool* kinds);
    bool IsMultiSelectionLabelType(LabelType type);
    bool IsMultiselectionScalingAllowed(bool* kinds);
    TransformScaleMode GetSelectionTransformScaleMode();
    bool IsSelectionPropertiesLocked();
    CItem* GetItemFromID(int id);
    // Select All over the area (or the whole text of the label being typed).
    void SelectAll(Gdiplus::RectF area);
    // The bounds of the item selected first (the alignment reference); empty when none.
    Gdiplus::RectF GetFirstLandmassBounds();
    // The selection moved onto the map's vertical (true) or horizontal centre line by its
    // centroid, or by the centre of its bounds.
    void CenterItems(bool horizontal);
    void CenterItemsByBounds(bool horizontal);

    // ---------------------------------------------------------------- zoom, reduce points, rulers,
    // guidelines, automatic labels, overlay and metadata commands, map-wide setters, resize and
    // crop, label keys, mouse leave, activation, properties clipboard
    // (VLTViewZoomCommands.cpp, VLTViewReduce.cpp, VLTViewRulers.cpp, VLTViewOverlayCommands.cpp,
    // VLTViewMapSettings.cpp, VLTViewResize.cpp, VLTViewLabelKeys.cpp, VLTViewPropsClipboard.cpp)
    // The map point in the middle of the visible part of the window at the current zoom.
    Gdiplus::PointF GetVisibleCentre();
    // Scrolls so that the map point lies in the middle of the window at the current zoom (0 in a
    // direction where it is negative or the zoomed map is narrower than the window).
    void ScrollToZoomedPoint(Gdiplus::PointF point);
    // Canvas and map properties; consecutive edits of either continue the newest undo step.
    void SetCanvasProperties(CItemProperties* properties, bool refresh);
    void SetMapProperties(CMapProperties properties, bool refresh);
    void UpdateWindroseOverall(CMapProperties properties, CBorderOptions options, bool shown);
    // Gives the base landmass's wind roses the map's size and border, without drawing them again.
    void SetWindrosesMapCopies(const CMapProperties& properties, const CBorderOptions& options, bool shown);
    CTheme GetCurrentTheme();
    void AddPresetToHistory(CPreset* preset);
    void AddPresetToBookmarks(CPreset* preset);
    CPresetStack* GetPresetHistoryList();
    CPresetStack* GetPresetBookmarkList();
    // The overlay setters: both copies (document variables and drawing objects) kept equal.
    void SetShorelineOptions(CShorelineOptions options, int index, bool refresh);
    void SetAllShorelineOptions(std::vector<CShorelineOptions> options, bool refresh, bool force);
    void SetAllGridOptions(std::vector<CGridOptions> options, bool show, bool unused);
    // The two above without their undo step, for a caller that records its own (a reorder in the
    // layers window); the shoreline one answers whether a style changed.
    void ApplyAllGridOptions(std::vector<CGridOptions> options, bool show);
    bool ApplyAllShorelineOptions(std::vector<CShorelineOptions> options, bool refresh, bool force);
    std::vector<CGridOptions> GetAllGridOptions() const;
    void SetGridOptions(CGridOptions options, int index, bool unusedA, bool unusedB);
    bool IsGridOptionsChanged(std::vector<CGridOptions> a, std::vector<CGridOptions> b) const;
    void SetGridSnap(wxCommandEvent& event);
    CProjectionOptions GetProjectionOptions() const;
    void SetProjectionOverlayOptions(CProjectionOptions options, bool show);
    void SetBorderOptions(CBorderOptions options, bool show, bool record);
    // Moves every item so that the anchored point keeps its place, then crops to the new size.
    void ResizeMap(wxSize oldSize, wxSize newSize, ResizeDirection anchor);
    void CropMapItems(wxSize size);
    void OnMouseLeave(wxMouseEvent& event);
    void OnActivateView(bool activate, wxView* activated, wxView* deactivated) override;
    std::vector<bool> GetLayersExpansionState() const;

    // ---------------------------------------------------------------- merges, layer order, groups, locks,
    // colligate, rename, notes, relink, the layers-tree bridge, default names, links and themes
    // (VLTViewMerge.cpp, VLTViewOrder.cpp, VLTViewGroup.cpp, VLTViewLayersBridge.cpp, VLTViewNames.cpp)
    // The boolean merges of the selection; the dialog (may be null) is only handed on.
    void MergePathsUnion(wxProgressDialog* progress);
    void MergePathsIntersection(wxProgressDialog* progress);
    void MergePathsDifference(wxProgressDialog* progress);
    // Moves the layers entry just after the entry at position of its list (record: one undo
    // step and a repaint, unless neither this move nor those before it since the last step
    // changed an order); the base landmass never leaves index 0.
    void ChangeLayerItemOrder(CLayersItem entry, int position, bool record);
    // Shows or hides the entry's overlay, landmass or item and the rest of its group (record: the
    // undo step and the repaint).
    void SetLandmassVisible(CLayersItem entry, bool record);
    void SetSelectedLayerItem(CLayersItem entry);
    // Every item of the branch the entry stands for.
    void SetMultiSelectedLayerItem(CLayersItem entry);
    wxString GetFullItemName(CLayersItem entry);
    // Moves the item of `from` under the landmass or parent of `to`, placed at its centroid (the
    // base landmass: at the map's top-left corner).
    void ChangeLayerParent(CLayersItem from, CLayersItem to, bool record);
    // The entry's name becomes its item's name (one undo step).
    void RenameLayerItem(CLayersItem* entry);
    // Scrolls the entry's item to the middle of the window.
    void CenterLayerItem(CLayersItem* entry);
    // The layers window's Delete button: the delete command on the selection.
    void DeleteLayerItem() { OnDelete(); }
    // The options dialog of an overlay entry (grids and shorelines: the one at its item position).
    void OpenLayersOverlayPropDlg(CLayersItem* entry);
    // Reading the map for the main frame and the windows; indexes must be valid.
    int GetNumberLandmasses() const;
    CLandmassItem* GetLandmass(int index) const;
    CAutoLabelOptions GetAutoLabelOptions() const;
    double GetRotationAngle() const { return m_dSelectionAngle; }
    CItem* GetFirstSelectedChild(int landmass);
    CItem* GetNextSelectedChild(int landmass, CItem* after);
    // Clears the four flags, then sets the flag of every FeatureType among the selected features.
    void GetMultiSelectionFeatureTypes(bool* types);
    // The per-kind counters of default names: raised past the numbers the map's names use, once
    // when the view is initialised; a name raises its kind's counter (a feature's "Group" name
    // the group counter).
    void SetDefaultItemNames();
    void GetDefaultName(const wxString& name, ItemType kind);
    int GetTotalNumberOfItem(ItemType kind, bool group) const;
    // A double click with the select or transform tool opens the topmost link under it.
    void OnLButtonDblClk(wxMouseEvent& event);
    // The note editor for a note of the selected item (edit) or a new one; then its notes list.
    void OpenNotesEditDlg(bool edit, int index);
    void ApplyNewThemeToItems();
    // The child list that holds the item; null when none.
    std::vector<CItem*>* GetItemArray(CItem* item, ItemType kind);
    // The landmass's index; 0 for null or one not in the list.
    int GetLandmassPosition(CItem* landmass);

    // ---------------------------------------------------------------- feature tool (VLTViewFeatureTool.cpp)
    // The landmass that takes the features of the current stroke.
    int GetFeatureLandmass() const { return m_lastFeatureLandmass; }
    int GetCombinedFeatureCount() const { return m_nCombinedFeatureCount; }
    // ---- label tool: cursor choice, label text through the system clipboard (VLTViewLabelTool.cpp)
    void ProcessLabelDrawMouseOver(Gdiplus::PointF point);
    void ProcessTextCopy(bool cut);
    void ProcessTextPaste();
    // ---------------------------------------------------------------- arrow keys, points-edit actions
    // (VLTViewArrowKeys.cpp, VLTViewSegmentActions.cpp)
    // Scrolls the map 100 pixels in the arrow's direction.
    void ProcessArrowNavigate(int keyCode);
    // The selection that the transform tool's arrow keys may move (no doors, towers or locked group).
    bool IsSelectionArrowMovable();
    // Widens the rectangle on every side by the selection handles' size in map pixels.
    void AddSelectionHandleToRect(Gdiplus::RectF* rect);
    void ProcessPanToolLUp(Gdiplus::PointF point);
    // The points-edit tool bar's one-shot fractal actions on the selected outline.
    void ToolbarAction(ItemType kind, ActionTool action);
    void ProcessSegmentToolAction(ActionTool action);
    // A copy of the main frame's advanced settings; the defaults without a main frame.
    CAdvancedSettings GetAdvAppSettings();

private:
    // ForcedDeselectAllItems, or ForcedDeselectAfterReadBack with listedOnly.
    void ForcedDeselect(bool notify, bool listedOnly);
    struct ScreenGeometry {
        double z = 1.0;
        int sx = 0, sy = 0;
        int w = 0, h = 0;
        int ox = 0, oy = 0;
        double s = 1.0;
        float R = 0.0f;
        int Ws = 0, Hs = 0;
        int xo = 0, yo = 0;
    };
    ScreenGeometry GetScreenGeometry();
    // The first grid, which snaps, is shown; the edge (false) or centre (true) snap to it.
    bool IsSnapGridShown();
    Gdiplus::PointF GridSnap(Gdiplus::PointF point, bool centre);
    // The temporary item of the kind finished and the tool selected again (re-posted when asked).
    void FinishToolFromRelease(bool repost);
    void FillMargins(Gdiplus::Graphics* graphics, const ScreenGeometry& g, const wxRect& clip);
    void DrawBackBuffer(Gdiplus::Graphics* graphics, const ScreenGeometry& g, const wxRect& clip);
    // The guidelines, then (with rulers) the rulers over them. The previews' paints, which
    // cover only their area with the back buffer (where no guideline is), draw the guidelines
    // every time and the rulers only where the area meets the window's edge.
    void DrawGuidelinesAndRulers(Gdiplus::Graphics* graphics, const ScreenGeometry& g, const wxRect& clip,
                                 bool cursorTicks, bool rulers = true);
    // Opens a graphics on the map window's paint rectangle (set in clip) with the back buffer,
    // and the margins when the rectangle touches the window's edge; null when nothing is painted.
    std::unique_ptr<Gdiplus::WindowGraphics> BeginPreview(wxDC* dc, const ScreenGeometry& g, wxRect* clip, bool* edge);
    // Moves to map coordinates, adds the guidelines and rulers at the edge and flushes clip.
    void EndPreview(Gdiplus::WindowGraphics* graphics, const ScreenGeometry& g, const wxRect& clip, bool edge);
    // What the tool items being drawn covered in one paint: the preview bounds of the last one
    // drawn (map pixels times the zoom), the grid cells shaded, how many were drawn and the last.
    struct ToolItemsDrawn {
        Gdiplus::RectF previewBounds, tileRect;
        int shown = 0;
        CItem* last = nullptr;
    };
    // Draws every tool item that has something to show, in the preview paint's order, onto a
    // graphics translated to map coordinates times the zoom (the preview paint and the whole
    // paint both show them).
    ToolItemsDrawn DrawToolItemsInProgress(Gdiplus::Graphics* graphics, const ScreenGeometry& g);
    // The box-select rubber band of the map rectangle box, on an untranslated window surface
    // whose corner is clip's.
    void DrawBoxBand(Gdiplus::Graphics* graphics, const ScreenGeometry& g, const wxRect& clip, Gdiplus::RectF box);
    // The pointer point of the box-select band the last box preview drew while the drag lasts,
    // so that a whole paint draws it again; (-1, -1) when none.
    Gdiplus::PointF m_shownBoxPoint{-1.0f, -1.0f};
    // The feature tool's artwork centred on the map point, drawn by the feature preview's rule
    // onto an untranslated window surface whose corner is clip's; the item is left at its map
    // place. Returns the area it covers (map pixels), grown by 4.
    Gdiplus::RectF DrawFeatureArtwork(Gdiplus::Graphics* graphics, const ScreenGeometry& g, const wxRect& clip,
                                      Gdiplus::PointF point);
    // Whether the artwork that follows the pointer is meant to be on the window now: the feature
    // tool stamping, the pointer over the map window, no button held and no modal dialog shown.
    bool FeatureArtworkFollowsPointer();
    // The pointer point of the artwork the last feature preview drew while it stays meant to be
    // shown, so that a whole paint draws it again; (-1, -1) when none.
    Gdiplus::PointF m_shownFeaturePoint{-1.0f, -1.0f};
    // The landmass the last paint of the item being drawn drew live under it (a river's island),
    // so that a whole paint draws it again while the item is added; null when none.
    CLandmassItem* m_shownLandmass = nullptr;
    // A new back buffer of the size; with clear unset, a big one may keep what its memory held
    // (for a compose that writes every pixel first).
    bool CreateBackBuffer(wxSize size, bool clear = true);
    void PostToolSelection(int tool, const wxString& text = wxString());
    // Posts "UWM_TOOL_SELECTION" with the current tool (integer) and its type (extra long).
    void PostToolReannounce();
    // The editing tools' quantities: the dirty pad (57 window pixels in map pixels), the reach of
    // the shown shoreline rings, a landmass's touched rectangle; the box reset to the selection.
    float GetDirtyPad();
    double GetShownShorelineReach();
    Gdiplus::RectF GetTouchedRect(CLandmassItem* landmass);
    void ResetSelectionBox();
    // The pressed point's settling of a click with the select and transform tools.
    void SettleClickSelection(Gdiplus::PointF point, bool moved);
    // The feature tool's artwork size in pixels (rounded up); false when it is not found.
    bool FeatureArtworkSize(wxSize* size);
    void PostToFrame(wxEventType type, int value = 0, wxObject* object = nullptr);
    void SetMapWindowVirtualSize();
    bool DrawLandmassLayer(Gdiplus::Graphics* target, CLandmassItem* landmass, double scale, unsigned long long mask,
                           bool children, bool honourMask, bool* drawn);
    bool RenderLayers(Gdiplus::Graphics* target, double scale, unsigned long long mask, bool children,
                      const wxString& format, wxProgressDialog* progress, bool messages, bool everyLayer,
                      Gdiplus::RectF* area);
    std::vector<CLandmassItem*>* Landmasses() const;

    Gdiplus::RectF m_miniMapClip;
    CTileImageList* m_pFeatureImages = nullptr;
    CTileImageList* m_pTextureImages = nullptr;
    CTileImageList* m_pBorderImages = nullptr;
    Gdiplus::Graphics* m_pBackBufferGraphics = nullptr;
    Gdiplus::Bitmap* m_pBackBuffer = nullptr;   // owned through m_backBufferOwner
    std::shared_ptr<Gdiplus::Bitmap> m_backBufferOwner;
    CMapWindow* m_pMapWindow = nullptr;
    int m_lastFeatureLandmass = 0;
    bool m_bInitialized = false;
    CVizOdirazaDoc* m_pDoc = nullptr;
    CDocVars* m_pDocVars = nullptr;
    int m_nGridSnap = 2;
    // Whether an overlay was shown before each step of its options recorded, the latest last;
    // and the same of the steps undone, the latest undone last. Such a step shows the overlay,
    // and the overlay's visibility is not part of the step.
    struct OverlayStepsShown {
        std::vector<bool> steps;
        std::vector<bool> undone;
    };
    OverlayStepsShown m_projectionStepsShown;
    OverlayStepsShown m_borderStepsShown;
    bool m_bZooming = false;
    bool m_bStatusShowsMeasure = false;  // the status bar's position field holds a segment's measure
    // The tab's title counted a drawing under way when last set.
    bool m_drawingMarked = false;
    wxString m_currentColorPalette;
    int m_nSelectedGuideline = -1;
    CItem* m_pFollowItem = nullptr;
    bool m_bRotateGrabbed = false;
    unsigned char m_nTransformAction = 0;
    // Where the left button went down (snapped): a drag's release measures its move from there.
    Gdiplus::PointF m_ptPressed{0.0f, 0.0f};
    std::vector<Gdiplus::RectF> m_vPlacedFeatureRects;
    // The placed rectangles indexed for the overlap test, with the largest width and height
    // among them; brought up to date with the list before each use.
    CBoxIndex m_placedFeatureIndex;
    double m_placedMaxW = 0.0, m_placedMaxH = 0.0;
    bool m_placedNegativeSize = false;
    std::vector<int> m_placedCandidates;
    void SyncPlacedFeatureIndex();
    int m_nFeatureCount = 0;
    // An arrow key moved the selection since the last arrow release.
    bool m_bArrowMoved = false;
    // A layers-tree move of a drop that moved several rows changed an order, its undo step not
    // yet recorded (the drop's last move records it).
    bool m_layerOrderMoved = false;
    // One stamp attempt of the feature tool by placement type (0 to 3); true when placed.
    bool StampFeatureAttempt(Gdiplus::PointF point, int placement, bool rename);
    // The repaint after a fractal change of the item being drawn (a delta river's landmass too).
    void RedrawFractalItem(CItem* item, ToolSubType tool, FractalRollType roll, bool rerollDelta);
    mutable Gdiplus::Region m_dirtyRegion;   // mutable: reading it joins the gathered rectangles
    bool m_gatheringDirty = false;
    bool m_pasteShortcuts = true;
    bool m_importShortcuts = true;
    mutable std::vector<Gdiplus::RectF> m_gatheredDirty;
    ScreenUpdateType m_screenUpdateType = SCREEN_UPDATE_FULL;
    bool m_bDeferDirtyPaint = false;
    bool m_bDeferredPaintWaits = false;
    bool m_bKeepBackBuffer = false;  // the paint under way shows the back buffer as it is
    CLandmassItem* m_pUpdateLandmass = nullptr;
    Gdiplus::PointF m_updatePoint{-1.0f, -1.0f};
    Gdiplus::RectF m_pendingChangeRect;
    Gdiplus::RectF m_rcEditBounds;
    bool m_bPointsDragMoved = false;   // a step of the points drag under way changed something
    CBoundingMagic m_selectionBox;
    double m_dSelectionAngle = 0.0;
    bool m_bRotateHandleHot = false;
    int m_nScaleHandle = 8;
    CZoomToolSettings m_zoomToolSettings;
    CActionHintOverlay m_actionHint;
    int m_itemCounters[36] = {};
    CPrintSettings m_printSettings;

    // The document's overlays; a view without a document draws its own, empty ones.
    struct OwnOverlays;
    std::unique_ptr<OwnOverlays> m_ownOverlays;
    CGridOverlay* m_gridOverlay = nullptr;
    CProjectionOverlay* m_projectionOverlay = nullptr;
    CBordersOverlay* m_bordersOverlay = nullptr;
    CRulerOverlay* m_rulerOverlay = nullptr;
    // The document's tool items of the feature and label tools (null without a document).
    CFeatureItem* m_featureToolItem = nullptr;
    CLabelItem* m_labelToolItem = nullptr;
    wxTimer m_caretTimer;
    CAppCursors m_cursors;

    // A 1 x 1 graphics for region queries.
    std::unique_ptr<Gdiplus::Bitmap> m_scratchBitmap;
    std::unique_ptr<Gdiplus::Graphics> m_scratchGraphics;
    long long m_composedPixels = 0;
    wxRect m_lastPaintRect;
    // What the last preview paint of a region being drawn showed (reset by any other paint), and
    // the number of back-buffer compositions so far.
    struct ShownBand;
    std::shared_ptr<ShownBand> m_shownBand;
    unsigned long long m_compositions = 0;

    // ---------------------------------------------------------------- insertion, clipboard, paste, import
    // The main frame's item buffers (null without a main frame) and its last-copy-was-a-cut flag.
    std::vector<CItem*>* ItemBuffer(bool clipboard);
    bool& LastCopyWasCut();
    // The landmass's position in the landmass list, searched from its end; -1 when absent.
    int LandmassIndexOf(const CItem* landmass) const;
    // The paste point snapped to its grid cell centre while the grid snaps to centres.
    Gdiplus::PointF PasteSnap(Gdiplus::PointF point);
    // One new render slot, or two for a parent (the one appended last its first).
    void GiveRenderSlots(CItem* item, bool two);
    // Label text mode of the clipboard commands.
    bool IsLabelTextMode();

    // ---------------------------------------------------------------- property edits, tool settings, flips and
    // rotations, align and centre, right-click selection and centring (helpers)
    // The temporary item a kind's defaults go to (the label and feature tools' own).
    CItem* PropertyToolItem(ItemType kind);
    // The record applied to the kind's temporary item and the document's record of the kind;
    // with redraw, the item's preview area repainted. False for a kind without defaults.
    bool ApplyToolDefaults(CItemProperties* record, bool redraw);
    // A changed item's rectangle padded into the dirty region and the change rectangle.
    void AddPropertyChange(Gdiplus::RectF rect, Gdiplus::RectF* change, bool* changed);
    // The undo step of a property edit: Change Name, the newest step continued for a run of one
    // key, or a new Change step (target NONE: by the item kind).
    void RecordPropertyStep(UndoRedoTarget target, ItemType kind, bool nameOnly, int key, Gdiplus::RectF change);
    void FinishPropertyEdit();
    void PostChildRename(int landmassIndex, CItem* item, ItemType kind, const wxString& name);
    void ApplyToSelectedChildren(CItemProperties* record, ItemType kind, UndoRedoTarget target, int key,
                                 std::vector<int>* ids);
    void FlipSelection(bool horizontal);
    void RotateSelection90(double degrees);
    // Something selected, and no door, window or wall tower in it nor first.
    bool IsFlipRotateAllowed();
    // The selection box set to the selection's bounds, unrotated.
    void SetSelectionBoxToSelection();
    // After a change of the selection alone, when the back buffer holds the map as composed and
    // nothing waits to be composed: the whole window painted again from it with the selection's
    // boxes, nothing composed. False, and nothing done, when something waits to be composed.
    bool ShowSelectionFromBackBuffer();
    // 0 left, 1 right, 2 top, 3 bottom, 4 vertical centres, 5 horizontal centres.
    void AlignSelection(int edge);
    void CenterSelection(bool horizontal, bool byBounds);
    // The selection's items re-rendered in the area as the step's redo re-renders them.
    void RedrawMoved(Gdiplus::RectF area, int action);
    // The first selected item is no door, window or wall tower (or nothing is selected).
    bool IsFirstSelectedMovable();
    bool IsCenteringAllowed();
    // The tool set again (first finishing the item being drawn) and announced to the frame.
    void ReselectTool(bool finishFirst);
    void SetStairsToolSettings(const CStairsToolSettings& record);
    void SetBuildingToolSettings(const CBuildingToolSettings& record);
    void SetLabelToolSettings(const CLabelToolSettings& record);
    void SetFeatureToolSettings(const CFeatureToolSettings& record);
    void SetMeasureToolSettings(const CMeasureToolSettings& record);
    void SetPartitionToolSettings(const CPartitionToolSettings& record);
    void SetZoomToolSettings(const CZoomToolSettings& record);
    void SetPointEditToolSettings(const CPointEditToolSettings& record);
    // The transform tool bar's typed angle, width and height applied to the selection.
    void ApplyScaleToolSettings(CScaleToolSettings* record);
    void StoreScaleToolSettings(const CScaleToolSettings& record);
    void ClearSelectionAngles();
    void ScaleSelectionTo(double width, double height);
    bool SelectionKeepsShapeWhenScaled();

    // ---------------------------------------------------------------- zoom, map settings and
    // overlay commands, label keys, properties clipboard
    // A canvas or map-property edit: the newest undo step grows when the last property edit was
    // of those, else a new Map step is recorded.
    void ContinueMapUndo();
    // An overlay row of the layers tree with its visible value, and a branch reset of a root.
    void PostOverlayRow(int root, const wxString& name, bool visible);
    void PostOverlayBranchReset(int root);
    // The map-size rectangle (0, 0, W, H).
    Gdiplus::RectF GetMapSizeRect() const;
    // Made at first use (recent presets at depth 6, bookmarks at depth 20).
    std::shared_ptr<CPresetStack> m_presetHistory;
    std::shared_ptr<CPresetStack> m_presetBookmarks;

    // ---- merges, layer order, groups and the layers-tree bridge
    void MergePaths(BooleanPathOperation operation, wxProgressDialog* progress);
    // A merge menu command: through the main frame's progress dialog for large closed outlines.
    void RunMerge(BooleanPathOperation operation);
    bool IsMergeEnabled(bool unionOnly);
    // Posts the layers entry to the main frame as an owned record.
    void PostLayersEntry(wxEventType type, int value, const CLayersItem& record);
    // The four layer order commands: 0 forward, 1 backward, 2 front, 3 back.
    void ChangeSelectionOrder(int move);
    bool IsOrderEnabled(bool towardsFront);
    bool IsAutoOrderEnabled();
    // The selected items: selected landmasses, else the deepest selected children.
    std::vector<CItem*> GetGroupingSelection();
    bool IsSelectionLocked(bool properties);
    void LockSelection(bool properties);
    int FeatureSelectionLandmass();
    bool AreSelectedFeaturesOf(bool single, bool combined);
    // The item whose notes the notes command edits; null when none.
    CItem* NotesItem();
    // The layers-tree entry of a landmass or child item.
    CLayersItem LayersEntryOf(CItem* item);
    // Names colligated features ("Group %d").
    int m_nCombinedFeatureCount = 0;
    // The landmass or child a layers entry addresses; null when it names none.
    CItem* FindLayerItem(const CLayersItem& entry);

    // ---------------------------------------------------------------- feature tool (VLTViewFeatureTool.cpp)
    // An outline started inside a visible feature (or one in the room, corridor or cave under its
    // start) whose point lies back inside that feature.
    bool IsFeatureOutlineBackInStart(CFeatureItem* item, Gdiplus::PointF point);
    // The angle brought into [0, 360) and the feature's turned box rebuilt (VLTViewFeatures.cpp).
    void SetFeatureAngle(CFeatureItem* feature, double degrees);
    // ---- the link tool and the stamped and point-placed tools
    // Stores the view's context in a temporary item; when the tool changed since the item last
    // took it, the item's rotated box is rebuilt and its selected point cleared.
    void StoreToolContext(CItem* item);
    // The parent a door or window (or a wall tower) would take at the point: the answer of the
    // first visible landmass, from the last, whose bounds hold it, unless a child of the base
    // landmass lies under the point, when the base landmass answers.
    CItem* PlacedItemParentAt(Gdiplus::PointF point, bool tower);
    // ---- finishing drawn items
    // The finish operation of a creation tool's kind: size check, Add/Subtract merge, or the
    // item created into new render slots and inserted (the slots given back when it is joined).
    void FinishDrawnItem(ToolSubType tool, bool reduce, double range);

    wxDECLARE_DYNAMIC_CLASS(CVLTView);
    wxDECLARE_EVENT_TABLE();
};

extern CVLTView* g_pCurrentView;
// The kinds of the items being drawn, in the order the preview paint draws them.
const std::vector<ItemType>& TempItemOrder();
