#pragma once
// CVLTView: the one view of an open map. It owns the map window, the screen update state (dirty
// region in map pixels, pending update kind, back buffer at map resolution), the zoom state, the
// action hint and the print settings, composes the layers' cached bitmaps into the back buffer
// inside the dirty region and paints it scaled into the window, and renders the whole map, a
// selection or an area at any scale for print and export.
// Sources: VLTView.cpp (state, life cycle, selection, re-rendering), VLTViewZoom.cpp (zoom,
// wheel, scroll), VLTViewScreen.cpp (screen update, composition, previews), VLTViewRender.cpp
// (whole-map, selection and area rendering, printing).
#include <memory>
#include <vector>
#include <wx/docview.h>
#include <wx/timer.h>
#include "app/VizOdirazaDoc.h"
#include "gdiplus/GdiplusTypes.h"
#include "gdiplus/Region.h"
#include "geometry/BoundingMagic.h"
#include "archive/AppTheme.h"
#include "items/core/AppData.h"
#include "items/core/ItemEnums.h"
#include "properties/AutoLabelOptions.h"
#include "view/ActionHintOverlay.h"
#include "view/PrintSettings.h"

class CBordersOverlay;
class CCanvas;
class CGridOverlay;
class CFeatureItem;
class CItem;
class CLabelItem;
class CShorelineOptions;
class SvgGraphics;
class CLandmassItem;
class CMapWindow;
class CProjectionOverlay;
class CRulerOverlay;
class CTileImageList;
class wxProgressDialog;
class wxPrintout;
namespace Gdiplus {
class Bitmap;
class Graphics;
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
    CGridOverlay* GetGridOverlay() const { return m_gridOverlay.get(); }
    CProjectionOverlay* GetProjectionOverlay() const { return m_projectionOverlay.get(); }
    CBordersOverlay* GetBordersOverlay() const { return m_bordersOverlay.get(); }
    CRulerOverlay* GetRulerOverlay() const { return m_rulerOverlay.get(); }
    CCanvas* GetCanvas() const { return m_canvas.get(); }
    CActionHintOverlay& GetActionHint() { return m_actionHint; }
    CPrintSettings& GetPrintSettings() { return m_printSettings; }
    double GetZoom() const { return m_zoomSettings.ZoomFactor; }
    Gdiplus::Bitmap* GetViewBitmap() const { return m_pBackBuffer; }
    Gdiplus::RectF GetMiniMapClip();
    ScreenUpdateType GetPendingUpdateType() const { return m_screenUpdateType; }
    CLandmassItem* GetPendingUpdateLandmass() const { return m_pUpdateLandmass; }
    const Gdiplus::Region& GetDirtyRegion() const { return m_dirtyRegion; }
    Gdiplus::RectF GetDirtyBounds() const;
    bool IsDirtyInfinite() const;
    // Map pixels composed into the back buffer since the counter was last reset (the clip
    // bounds within the map of every composition), and the window rectangle of the last paint.
    long long GetComposedPixels() const { return m_composedPixels; }
    void ResetComposedPixels() { m_composedPixels = 0; }
    wxRect GetLastPaintRect() const { return m_lastPaintRect; }
    // Takes the document's stand-in overlay records into the view's overlays.
    void SyncOverlaysFromDocument();

    // ---------------------------------------------------------------- selection and re-rendering
    void SelectAllItems(bool all, bool notify);
    void ForcedDeselectAllItems(bool notify);
    void SetAllItemsAutoLabelOptions(CAutoLabelOptions options, bool rerender);
    std::vector<CShorelineOptions> GetAllShorelineOptions() const;
    // The first image of the feature library becomes the feature tool's artwork.
    void ResetDefaultFeature();
    void OnSetCursor(wxSetCursorEvent& event);

    // The blinking caret of the label being typed (timer id 1, every 500 ms).
    void ShowLabelCaret(bool restart);
    void HideLabelCaret();
    void OnCaretTimer(wxTimerEvent& event);
    bool IsCaretTimerRunning() const { return m_caretTimer.IsRunning(); }
    // TODO: the document's label tool item and the label's own caret flag once the label kind
    // is built; the view keeps both meanwhile.
    CLabelItem* GetLabelToolItem() const { return m_labelToolItem.get(); }
    bool IsCaretVisible() const { return m_caretVisible; }
    void DeselectAllItems(bool notify, bool redraw, CItem* except);
    CItem* GetFirstSelectedItem();
    Gdiplus::RectF GetSelectionRect(bool tight);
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
    void OnSize(wxSizeEvent& event);

    // Window point to map pixels and map rectangle to window rectangle (types 3 to 5 clip the
    // result to the visible map).
    Gdiplus::PointF ViewToMapCoordinates(Gdiplus::PointF point);
    wxRect MapToViewRectangle(Gdiplus::RectF rect, ScreenUpdateType type);
    // The box from the box-select start point to the point, normalised.
    Gdiplus::RectF GetBoxSelectRect(Gdiplus::PointF point) const;
    void SetBoxSelectStart(Gdiplus::PointF point) { m_boxSelectStart = point; }

    // ---------------------------------------------------------------- screen update
    void TriggerScreenUpdate(ScreenUpdateType type, CLandmassItem* landmass, Gdiplus::PointF point);
    void AddToDirtyRegion(const Gdiplus::RectF& rect) { m_dirtyRegion.Union(rect); }
    void EmptyDirtyRegion() { m_dirtyRegion.MakeEmpty(); }
    // The scrolled area follows the map size and zoom.
    void ReCalculateScroll() { SetMapWindowVirtualSize(); }
    void DrawScreenMap();
    void DrawScreen(wxDC* dc);
    void DrawRulerTicks(wxDC* dc);
    void DrawTempItems(wxDC* dc, CLandmassItem* landmass);
    void DrawBoxSelectPreview(wxDC* dc, Gdiplus::PointF point);
    // While the grid snaps to cell centres: draws the cells from `from` to `to` (pen 0 or 3,
    // the first grid shown, the command key up) and returns their area; else rect.
    Gdiplus::RectF GetTilePathExpansion(Gdiplus::Graphics* graphics, Gdiplus::RectF rect, int pen,
                                        Gdiplus::PointF from, Gdiplus::PointF to);
    void SetGridSnap(int snap) { m_gridSnap = snap; }
    int GetGridSnap() const { return m_gridSnap; }
    // TODO: the document's tool items (one per kind, in which the creation tools build the item
    // being drawn) once the document keeps them; the view keeps stand-ins of the kinds that
    // exist so far. Null for a kind without one.
    CItem* GetToolItem(ItemType kind) const;
    void DrawFeaturePreview(wxDC* dc, Gdiplus::PointF point);
    // TODO: the document's tool item of the feature tool once the document keeps tool items.
    CFeatureItem* GetFeatureToolItem() const { return m_featureToolItem.get(); }
    void DrawSelectionBoxes(Gdiplus::Graphics* graphics);
    // Hands the label or feature box under the point to the action hint as its outline; the map
    // area to repaint.
    Gdiplus::RectF HighlightItemBoundingBox(Gdiplus::PointF point);
    bool IsGroupSelected();
    Gdiplus::PointF GetSelectionCentroid();
    CBoundingMagic& GetSelectionBox() { return m_selectionBox; }
    void SetSelectionAngle(double angle) { m_selectionAngle = angle; }
    void SetRotateHandleHot(bool hot) { m_bRotateHandleHot = hot; }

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
    // Draws page p into the printer page DC through a bitmap; false when the page's bitmap
    // cannot be made or the render fails (nothing printed).
    bool PrintPage(wxDC* dc, int page);
    // Renders page p into a new bitmap (owned by the caller) with its destination size; null
    // when it cannot be made or the render fails.
    Gdiplus::Bitmap* RenderPrintPage(int page, wxSize pageSize, wxSize ppi, wxSize* destination);

private:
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
    void FillMargins(Gdiplus::Graphics* graphics, const ScreenGeometry& g, const wxRect& clip);
    void DrawBackBuffer(Gdiplus::Graphics* graphics, const ScreenGeometry& g, const wxRect& clip);
    void DrawGuidelinesAndRulers(Gdiplus::Graphics* graphics, const ScreenGeometry& g, const wxRect& clip,
                                 bool cursorTicks);
    // Opens a graphics on the map window's paint rectangle (set in clip) with the back buffer,
    // and the margins when the rectangle touches the window's edge; null when nothing is painted.
    std::unique_ptr<Gdiplus::WindowGraphics> BeginPreview(wxDC* dc, const ScreenGeometry& g, wxRect* clip, bool* edge);
    // Moves to map coordinates, adds the guidelines and rulers at the edge and flushes clip.
    void EndPreview(Gdiplus::WindowGraphics* graphics, const ScreenGeometry& g, const wxRect& clip, bool edge);
    bool CreateBackBuffer(wxSize size);
    void PostToolSelection(int tool, const wxString& text = wxString());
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
    Gdiplus::Bitmap* m_pBackBuffer = nullptr;
    CMapWindow* m_pMapWindow = nullptr;
    int m_lastFeatureLandmass = 0;
    bool m_bInitialized = false;
    CVizOdirazaDoc* m_pDoc = nullptr;
    CDocVars* m_pDocVars = nullptr;
    int m_gridSnap = 2;
    bool m_bZooming = false;
    wxString m_currentColorPalette;
    int m_selectedGuideline = -1;
    Gdiplus::Region m_dirtyRegion;
    ScreenUpdateType m_screenUpdateType = SCREEN_UPDATE_FULL;
    CLandmassItem* m_pUpdateLandmass = nullptr;
    Gdiplus::PointF m_updatePoint{-1.0f, -1.0f};
    Gdiplus::RectF m_layersChangeRect;
    Gdiplus::RectF m_dragChangeRect;
    CBoundingMagic m_selectionBox;
    double m_selectionAngle = 0.0;
    bool m_bRotateHandleHot = false;
    int m_scaleHandle = 8;
    CZoomToolSettings m_zoomSettings;
    CActionHintOverlay m_actionHint;
    int m_itemCounters[36] = {};
    CPrintSettings m_printSettings;
    Gdiplus::PointF m_boxSelectStart{0.0f, 0.0f};

    // TODO: the document owns the canvas and the overlays once its stand-in records are replaced;
    // until then the view keeps them, set from the document's records.
    std::unique_ptr<CCanvas> m_canvas;
    std::unique_ptr<CGridOverlay> m_gridOverlay;
    std::unique_ptr<CProjectionOverlay> m_projectionOverlay;
    std::unique_ptr<CBordersOverlay> m_bordersOverlay;
    std::unique_ptr<CRulerOverlay> m_rulerOverlay;
    std::unique_ptr<CFeatureItem> m_featureToolItem;
    std::unique_ptr<CLabelItem> m_labelToolItem;
    std::vector<std::unique_ptr<CItem>> m_toolItems;  // in drawing order
    bool m_caretVisible = false;
    wxTimer m_caretTimer;
    CAppCursors m_cursors;

    // A 1 x 1 graphics for region queries.
    std::unique_ptr<Gdiplus::Bitmap> m_scratchBitmap;
    std::unique_ptr<Gdiplus::Graphics> m_scratchGraphics;
    long long m_composedPixels = 0;
    wxRect m_lastPaintRect;

    wxDECLARE_DYNAMIC_CLASS(CVLTView);
};

extern CVLTView* g_pCurrentView;
// The kinds of the items being drawn, in the order the preview paint draws them.
const std::vector<ItemType>& TempItemOrder();
