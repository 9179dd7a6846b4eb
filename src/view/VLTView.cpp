// The map view: state, life cycle, selection, overlay entries and re-rendering.
#include "view/VLTView.h"

#include <new>

#include <wx/frame.h>
#include <algorithm>
#include <cmath>
#include <limits>
#include "app/WxMyApp.h"
#include "archive/InterfaceGlobals.h"
#include "gdiplus/Gdiplus.h"
#include "items/annotation/FeatureItem.h"
#include "items/annotation/LabelItem.h"
#include "items/annotation/PartitionItem.h"
#include "items/core/StepIds.h"
#include "properties/annotation/FeatureProperties.h"
#include "items/art/TileImage.h"
#include "items/art/TileImageList.h"
#include "items/core/LayersItem.h"
#include "items/landmass/ChildFactory.h"
#include "items/landmass/LandmassItem.h"
#include "items/landmass/Shoreline.h"
#include "items/landmass/ShorelineOptions.h"
#include "view/Canvas.h"
#include "view/MapPrintout.h"
#include "view/MapWindow.h"
#include "view/ViewEvents.h"
#include "view/ViewHost.h"
#include "view/overlays/BordersOverlay.h"
#include "view/overlays/GridOverlay.h"
#include "view/overlays/ProjectionOverlay.h"
#include "view/overlays/RulerOverlay.h"

using namespace Gdiplus;

wxDEFINE_EVENT(UWM_VIEW_INIT, wxCommandEvent);
wxDEFINE_EVENT(UWM_UPDATE_LAYERS, wxCommandEvent);
wxDEFINE_EVENT(UWM_LAYERS_ADD_OVERLAY, wxCommandEvent);
wxDEFINE_EVENT(UWM_LAYERS_ADD_ITEM, wxCommandEvent);
wxDEFINE_EVENT(UWM_LAYERS_ADD_MULTIPLEITEMS, wxCommandEvent);
wxDEFINE_EVENT(UWM_PROPERTIES_CHANGE, wxCommandEvent);
wxDEFINE_EVENT(UWM_LAYERS_ADD_ITEM_NO_UPDATE, wxCommandEvent);
wxDEFINE_EVENT(UWM_LAYERS_ADD_ITEM_NO_UPDATE_FINISHED, wxCommandEvent);
wxDEFINE_EVENT(UWM_ADVANCE_FEATURE_LIST, wxCommandEvent);
wxDEFINE_EVENT(UWM_UPDATE_STATUS, wxCommandEvent);
wxDEFINE_EVENT(UWM_MINIMAP_UPDATE, wxCommandEvent);
wxDEFINE_EVENT(UWM_UPDATE_ZOOM, wxCommandEvent);
wxDEFINE_EVENT(UWM_CLOSE_VIEW, wxCommandEvent);
wxDEFINE_EVENT(UWM_TOOL_SELECTION, wxCommandEvent);
wxDEFINE_EVENT(UWM_FINISH_RUP, wxCommandEvent);
wxDEFINE_EVENT(UWM_UPDATE_POSITION_INFO, wxCommandEvent);
wxDEFINE_EVENT(UWM_VIEW_SIZE_CHANGE, wxCommandEvent);

wxIMPLEMENT_DYNAMIC_CLASS(CVLTView, wxView);

CVLTView* CVLTView::m_pActiveView = nullptr;
CVLTView* g_pCurrentView = nullptr;

const std::vector<ItemType>& TempItemOrder()
{
    static const std::vector<ItemType> order = {
        ITEM_LANDMASS, ITEM_SHAPE,  ITEM_LIGHT_SOURCE, ITEM_REGION, ITEM_CONTOUR_REGION, ITEM_BOUNDARY,
        ITEM_WATER,    ITEM_RIVER,  ITEM_ROAD,         ITEM_WALL,   ITEM_STAIRS,         ITEM_TRAVEL_ROUTE,
        ITEM_LINE,     ITEM_RAILROAD, ITEM_CORRIDOR,   ITEM_CLOSED_AREA, ITEM_POOL,      ITEM_STRUCTURE,
        ITEM_ZONE,     ITEM_PATH,   ITEM_STREAM,       ITEM_CAVE,   ITEM_PLOT,           ITEM_BUILDING,
        ITEM_CITY_WALL, ITEM_BRIDGE, ITEM_FEATURE,     ITEM_WINDROSE, ITEM_LABEL,        ITEM_LINK,
        ITEM_DOOR_WINDOW, ITEM_WALL_TOWER, ITEM_LEGEND, ITEM_PARTITION, ITEM_MEASURE_TOOL};
    return order;
}

CItem* CVLTView::GetToolItem(ItemType kind) const
{
    return m_pDoc != nullptr ? m_pDoc->GetToolItem(kind) : nullptr;
}

namespace {

// Whether ReRenderAll re-renders the landmass: it is visible (or all are taken) and its bounds
// meet the rectangle strictly.
bool ReRenderReaches(CLandmassItem* landmass, RectF R, bool all)
{
    if (!all && !landmass->GetVisibility())
        return false;
    const RectF B = landmass->GetBounds(false);
    return R.X + R.Width > B.X && R.Y + R.Height > B.Y && B.X + B.Width > R.X && B.Y + B.Height > R.Y;
}

} // namespace

CViewHost& GetViewHost()
{
    static CViewHost host;
    return host;
}

struct CVLTView::OwnOverlays {
    CGridOverlay grid;
    CProjectionOverlay projection;
    CBordersOverlay borders;
    CRulerOverlay ruler;
};

CVLTView::CVLTView()
    : m_ownOverlays(std::make_unique<OwnOverlays>()), m_gridOverlay(&m_ownOverlays->grid),
      m_projectionOverlay(&m_ownOverlays->projection), m_bordersOverlay(&m_ownOverlays->borders),
      m_rulerOverlay(&m_ownOverlays->ruler), m_scratchBitmap(std::make_unique<Bitmap>(1, 1, PixelFormat32bppPARGB))
{
    m_cursors.LoadCursors();
    m_caretTimer.SetOwner(this, 1);
    m_scratchGraphics = std::make_unique<Graphics>(m_scratchBitmap.get());
    m_dirtyRegion.MakeInfinite();
    m_actionHint.Invalidate();
    const CViewHost& host = GetViewHost();
    m_pFeatureImages = host.featureImages;
    m_pTextureImages = host.textureImages;
    m_pBorderImages = host.borderImages;
    m_zoomToolSettings.ZoomFactor = 1.0;
}

CVLTView::~CVLTView()
{
    PostToFrame(UWM_CLOSE_VIEW);
    if (m_pDoc != nullptr && m_pDocVars != nullptr && m_pDocVars->m_shoreline)
        m_pDocVars->m_shoreline->SetParent(nullptr);
    if (m_pActiveView == this)
        m_pActiveView = nullptr;
    if (m_pMapWindow != nullptr)
        m_pMapWindow->SetClosing();
    delete m_pBackBufferGraphics;
    m_pBackBuffer = nullptr;
    m_backBufferOwner.reset();
}

void CVLTView::PostToFrame(wxEventType type, int value, wxObject* object)
{
    wxEvtHandler* frame = GetViewHost().frame;
    if (frame == nullptr)
        return;
    auto* event = new wxCommandEvent(type, 0);
    event->SetInt(value);
    event->SetEventObject(object);
    if (type == UWM_UPDATE_LAYERS) {
        event->SetExtraLong(CViewHost::kQueuedLayersRebuild);
        ++GetViewHost().queuedLayersRebuilds;
    }
    frame->QueueEvent(event);
}

bool CVLTView::OnCreate(wxDocument* doc, long)
{
    if (GetViewHost().holdPaints)
        GetViewHost().holdPaints();
    wxWindow* frame = nullptr;
    if (CWxMyApp* app = GetVltApp())
        frame = app->CreateChildFrame(this, true);
    // Without a main frame (a document made with no interface) the view keeps no window.
    if (frame != nullptr)
        SetFrame(frame);
    Attach(dynamic_cast<CVizOdirazaDoc*>(doc), frame);
    if (frame != nullptr)
        m_pMapWindow->SetSize(frame->GetClientSize());
    return true;
}

void CVLTView::Attach(CVizOdirazaDoc* doc, wxWindow* parent)
{
    const int speed = GetViewHost().advancedSettings.scrollRate;
    if (parent != nullptr)
        m_pMapWindow = new CMapWindow(this, parent, speed > 0 ? unsigned(speed) : 10u);
    m_pDoc = doc;
    m_pDocVars = doc != nullptr ? doc->DocVarsGetPointer() : nullptr;
    if (doc != nullptr) {
        m_gridOverlay = &doc->m_gridOverlay;
        m_projectionOverlay = &doc->m_projectionOverlay;
        m_bordersOverlay = &doc->m_bordersOverlay;
        m_rulerOverlay = &doc->m_rulerOverlay;
    }
    m_featureToolItem = dynamic_cast<CFeatureItem*>(GetToolItem(ITEM_FEATURE));
    m_labelToolItem = dynamic_cast<CLabelItem*>(GetToolItem(ITEM_LABEL));
    ResetToolItems(false);
}

void CVLTView::OnDocVarsReloaded()
{
    m_pUpdateLandmass = nullptr;
    m_lastFeatureLandmass = 0;
    // the followed outline belonged to the map before the reload
    m_pFollowItem = nullptr;
}

std::vector<CLandmassItem*>* CVLTView::Landmasses() const
{
    return m_pDocVars != nullptr ? &m_pDocVars->m_landmasses : nullptr;
}

CAppData* CVLTView::GetAppData()
{
    CAppData& data = GetViewHost().appData;
    data.m_zoomToolSettings = m_zoomToolSettings;
    if (m_pMapWindow != nullptr)
        data.m_dScaleFactor = m_pMapWindow->GetContentScaleFactor();
    return &data;
}

wxSize CVLTView::GetMapSize() const
{
    return m_pDocVars != nullptr ? m_pDocVars->m_mapProperties.m_size : wxSize(0, 0);
}

CMapProperties CVLTView::GetMapProperties() const
{
    return m_pDocVars != nullptr ? m_pDocVars->m_mapProperties : CMapProperties();
}

CCanvas* CVLTView::GetCanvas() const
{
    return m_pDocVars != nullptr ? &m_pDocVars->m_canvas : nullptr;
}

CCanvasProperties CVLTView::GetCanvasProperties() const
{
    return m_pDocVars != nullptr ? m_pDocVars->m_canvas.GetCanvasProperties() : CCanvasProperties();
}

PointF CVLTView::GetRulerOffset() const
{
    if (!m_rulerOverlay->GetVisible() || m_pMapWindow == nullptr)
        return PointF(0.0f, 0.0f);
    const float R = float(m_pMapWindow->GetContentScaleFactor() * 20.0);
    return PointF(R, R);
}

RectF CVLTView::GetDirtyBounds() const
{
    JoinGatheredDirty();
    RectF bounds;
    m_dirtyRegion.GetBounds(&bounds, m_scratchGraphics.get());
    return bounds;
}

// The back buffer holds a map unit to a pixel and is composed without anti-aliasing: the
// library reads a clip's bounds (and its region) in whole pixels cut down, so a rectangle whose
// edge falls inside a pixel would leave that pixel out of a partial compose (a label drawn half a
// pixel off the grid lost the last row of its descenders until a whole update). The rectangle is
// widened out to pixel edges; an empty or unbounded one is kept as it is.
RectF CVLTView::WholeBufferPixels(const RectF& rect)
{
    if (!(rect.Width > 0.0f) || !(rect.Height > 0.0f))
        return rect;
    const double left = std::floor(static_cast<double>(rect.X)), top = std::floor(static_cast<double>(rect.Y));
    const double right = std::ceil(static_cast<double>(rect.X) + rect.Width);
    const double bottom = std::ceil(static_cast<double>(rect.Y) + rect.Height);
    if (!std::isfinite(left) || !std::isfinite(top) || !std::isfinite(right) || !std::isfinite(bottom))
        return rect;
    return RectF(static_cast<REAL>(left), static_cast<REAL>(top), static_cast<REAL>(right - left),
                 static_cast<REAL>(bottom - top));
}

bool CVLTView::IsDirtyInfinite() const
{
    JoinGatheredDirty();
    return m_dirtyRegion.IsInfinite(m_scratchGraphics.get()) != 0;
}

RectF CVLTView::GetMiniMapClip()
{
    const RectF clip = m_miniMapClip;
    m_miniMapClip = RectF();
    return clip;
}

void CVLTView::SetMapWindowVirtualSize()
{
    if (m_pMapWindow == nullptr || m_pDocVars == nullptr)
        return;
    const wxSize size = GetMapSize();
    const double z = m_zoomToolSettings.ZoomFactor;
    const float R = GetRulerOffset().X;
    m_pMapWindow->SetVirtualSize(int(float(int(size.GetWidth() * z)) + R), int(float(int(size.GetHeight() * z)) + R));
}

void CVLTView::OnUpdate(wxView*, wxObject*)
{
    if (!m_bInitialized && m_pDocVars != nullptr) {
        if (m_pMapWindow != nullptr)
            m_pMapWindow->SetCursor(wxCursor(wxCURSOR_WAIT));
        GetAppData()->m_nCursorType = CursorType(0);
        g_pCurrentView = this;
        m_bordersOverlay->SetImageList(m_pBorderImages, m_pTextureImages);
        if (m_pTextureImages != nullptr)
            m_pDocVars->m_canvas.SetImageLists(m_pTextureImages);
        if (m_pDocVars->m_shoreline)
            m_pDocVars->m_shoreline->SetParent(m_pMapWindow);
        SetMapWindowVirtualSize();
        PostToFrame(UWM_VIEW_INIT);
        PostToFrame(UWM_UPDATE_LAYERS);
        AddMapOverlaysToLayers();
        for (CLandmassItem* landmass : *Landmasses())
            landmass->SetAppData(*GetAppData());
        // The automatic-label options are read only by the combined pre-render, which taking them
        // runs again whole. A landmass the re-render below reaches gets them first, its next
        // composition made a whole one, so that the re-render's composition is that whole one,
        // and the landmass is composed once instead of twice (into the bitmap it has).
        const RectF everything = GetOversizedMapBounds();
        std::vector<CLandmassItem*> composedOnce;
        for (CLandmassItem* landmass : *Landmasses()) {
            Bitmap** combined = landmass->GetCombinedBitmapSlot();
            if (combined == nullptr || !ReRenderReaches(landmass, everything, true))
                continue;
            landmass->ComposeWholeNext();
            landmass->SetAutoLabelOptions(m_pDocVars->m_autoLabelOptions, false);
            composedOnce.push_back(landmass);
        }
        ReRenderAll(everything, true, false, nullptr, UNDO_ACTION_NONE, UNDO_TARGET_NONE);
        for (auto it = Landmasses()->rbegin(); it != Landmasses()->rend(); ++it)
            if (std::find(composedOnce.begin(), composedOnce.end(), *it) == composedOnce.end())
                (*it)->SetAutoLabelOptions(m_pDocVars->m_autoLabelOptions, true);
        if (m_featureToolItem != nullptr)
            m_featureToolItem->SetImageList(m_pFeatureImages);
        for (ItemType kind : {ITEM_RIVER, ITEM_ROAD, ITEM_CORRIDOR, ITEM_PATH, ITEM_STREAM, ITEM_DOOR_WINDOW,
                              ITEM_WALL_TOWER})
            if (CItem* item = GetToolItem(kind))
                item->SetTextureImageList(m_pTextureImages);
        ResetDefaultFeature();
        DeselectAllItems(true, false, nullptr);
        ReCalculateShoreline(RectF());
        g_pCurrentView = nullptr;
        m_bInitialized = true;
    }
    if (m_pDocVars != nullptr) {
        SetMapWindowVirtualSize();
        if (!Landmasses()->empty())
            Landmasses()->front()->SetBaseLandmassSize(GetMapSize());
    }
    TriggerScreenUpdate(SCREEN_UPDATE_DIRTY, nullptr, PointF(-1.0f, -1.0f));
}

bool CVLTView::OnClose(bool deleteWindow)
{
    if (!wxView::OnClose(deleteWindow))
        return false;
    if (m_pMapWindow != nullptr)
        m_pMapWindow->SetClosing();
    if (m_pActiveView == this)
        m_pActiveView = nullptr;
    PostToFrame(UWM_MINIMAP_UPDATE, 0);
    return true;
}

void CVLTView::InvalidateLastPoint()
{
    const float inf = -std::numeric_limits<float>::infinity();
    GetAppData()->m_ptDown = PointF(inf, inf);
    GetAppData()->m_ptMouse = PointF(inf, inf);
}

void CVLTView::SelectAllItems(bool all, bool notify)
{
    if (Landmasses() == nullptr)
        return;
    InvalidateLastPoint();
    CAppData copy = *GetAppData();
    if (all)
        copy.m_scaleToolSettings.ItemSelection = false;
    for (CLandmassItem* landmass : *Landmasses()) {
        if (!all && !landmass->GetVisibility())
            continue;
        landmass->SetSelected(true, PointF(0.0f, 0.0f), copy);
        landmass->SelectAllChildren(all);
    }
    if (notify)
        PostSelectionChangeEvent(false);
}

void CVLTView::DeselectAllItems(bool notify, bool redraw, CItem* except)
{
    if (Landmasses() == nullptr)
        return;
    bool addedBounds = false;
    if (GetAppData()->m_nToolSubType == ToolSubType(3)) {
        if (CItem* item = GetFirstSelectedItem()) {
            AddToDirtyRegion(item->GetBounds(false));
            addedBounds = true;
        }
    }
    for (CLandmassItem* landmass : *Landmasses()) {
        if (landmass == except)
            continue;
        landmass->SetSelected(false, PointF(0.0f, 0.0f), *GetAppData());
        landmass->DeselectAllChildren(nullptr);
    }
    m_dSelectionAngle = 0.0;
    m_selectionBox.SetValid(false);
    if (notify)
        PostSelectionChangeEvent(false);
    if (redraw) {
        RectF still;
        bool first = true;
        for (size_t i = 0; i < Landmasses()->size(); ++i) {
            CLandmassItem* landmass = (*Landmasses())[i];
            const bool counts = (i > 0 && landmass->IsSelected()) || landmass->IsChildSelected() ||
                                landmass->IsGrandchildSelected();
            if (!counts)
                continue;
            const RectF r = landmass->GetSelectionRect(false);
            if (first)
                still = r;
            else
                RectF::Union(still, still, r);
            first = false;
        }
        AddToDirtyRegion(still);
        TriggerScreenUpdate(SCREEN_UPDATE_DIRTY, nullptr, PointF(-1.0f, -1.0f));
    } else if (addedBounds) {
        TriggerScreenUpdate(SCREEN_UPDATE_DIRTY, nullptr, PointF(-1.0f, -1.0f));
    }
    GetAppData()->m_pointEditSettings.NodeAction = PointEditAction(0);
    if (m_pDoc != nullptr)
        m_pDoc->SetCummulativeUpdateItemType(ITEM_NONE);
}

CItem* CVLTView::GetFirstSelectedItem()
{
    if (Landmasses() == nullptr || Landmasses()->empty())
        return nullptr;
    auto& list = *Landmasses();
    for (size_t i = list.size(); i-- > 0;) {
        CLandmassItem* landmass = list[i];
        if (i > 0 && landmass->IsSelected())
            return landmass;
        if (landmass->IsChildSelected())
            return landmass->GetFirstSelectedChild();
    }
    return nullptr;
}

RectF CVLTView::GetSelectionRect(bool tight)
{
    RectF result;
    bool first = true;
    if (Landmasses() == nullptr)
        return result;
    auto& list = *Landmasses();
    for (size_t i = 0; i < list.size(); ++i) {
        CLandmassItem* landmass = list[i];
        const bool counts =
            (i > 0 && landmass->IsSelected()) || landmass->IsChildSelected() || landmass->IsGrandchildSelected();
        if (!counts)
            continue;
        const RectF r = landmass->GetSelectionRect(tight);
        if (first)
            result = r;
        else
            RectF::Union(result, result, r);
        first = false;
    }
    return result;
}

void CVLTView::AddMapOverlaysToLayers()
{
    wxEvtHandler* frame = GetViewHost().frame;
    if (frame == nullptr || m_pDocVars == nullptr)
        return;
    auto post = [frame](int position, int root, bool visible, const wxString& name) {
        auto* entry = new CLayersItem();
        entry->SetItemPosition(position);
        entry->SetRootType(LayerRoot(root));
        entry->SetVisible(visible);
        entry->SetItemName(name);
        auto* event = new wxCommandEvent(UWM_LAYERS_ADD_OVERLAY, 0);
        // The main frame takes the entry and deletes it.
        event->SetClientData(entry);
        frame->QueueEvent(event);
    };
    if (m_pDocVars->m_shoreline) {
        const auto styles = m_pDocVars->m_shoreline->GetAllShorelineOptions();
        for (size_t i = 0; i < styles.size(); ++i)
            post(int(i), 3, styles[i].m_edge.GetShow(), wxString::Format("Shoreline %d", int(i) + 1));
    }
    for (int i = 0; i < m_gridOverlay->GetNumberofGrids(); ++i)
        post(i, 1, m_gridOverlay->GetVisible(i), wxString::Format("Grid %d", i + 1));
    post(-1, 2, m_projectionOverlay->GetVisible(), wxString());
    post(-1, 4, m_bordersOverlay->GetVisible(), wxString());
}

void CVLTView::ReRenderAll(RectF R, bool all, bool canvas, std::vector<int>* ids, UndoRedoAction action,
                           UndoRedoTarget target)
{
    // every item drawn again asks whether the step names it
    const stepids::Scope listed(ids);
    if (Landmasses() != nullptr) {
        for (CLandmassItem* landmass : *Landmasses()) {
            landmass->SetAppData(*GetAppData());
            if (!ReRenderReaches(landmass, R, all))
                continue;
            // a landmass whose render runs out of memory gives its bitmaps back and is told; the
            // others are drawn
            try {
                landmass->ReRenderAll(R, ids, action, target);
            } catch (const std::bad_alloc&) {
                landmass->RenderRanOutOfMemory();
            }
        }
    }
    if (canvas) {
        try {
            PreRenderCanvas();
        } catch (const std::bad_alloc&) {
            if (!Landmasses()->empty())
                Landmasses()->front()->RenderRanOutOfMemory();
        }
    }
    AddToDirtyRegion(R);
}

RectF CVLTView::GetOversizedMapBounds() const
{
    const wxSize size = GetMapSize();
    const float W = float(size.GetWidth()), H = float(size.GetHeight());
    return RectF(-W, -H, 3 * W, 3 * H);
}

void CVLTView::ReCalculateShoreline(RectF rect)
{
    if (m_pDocVars == nullptr || !m_pDocVars->m_shoreline || !m_pDocVars->m_shoreline->GetAnyShow())
        return;
    PostToFrame(UWM_UPDATE_STATUS, 1);
    m_pDocVars->m_shoreline->PreRenderShoreline(GetMapSize(), m_pDocVars->m_landmasses, 1.0,
                                                GetAppData()->m_previewQuality, rect, true);
}

void CVLTView::PreRenderCanvas()
{
    if (m_pMapWindow != nullptr)
        m_pMapWindow->SetCursor(wxCursor(wxCURSOR_WAIT));
    if (CCanvas* canvas = GetCanvas())
        canvas->PreRenderCanvas(GetMapSize(), m_zoomToolSettings.ZoomFactor, 1.0, GetAppData()->m_previewQuality);
}

void CVLTView::PreRenderProjectionOverlay()
{
    m_projectionOverlay->PreRenderProjectionOverlay(GetMapSize(), m_zoomToolSettings.ZoomFactor, 1.0);
}

wxPrintout* CVLTView::OnCreatePrintout()
{
    return new CPrintoutVLT(this, wxString());
}

void CVLTView::ForcedDeselectAllItems(bool notify)
{
    ForcedDeselect(notify, false);
}

void CVLTView::ForcedDeselectAfterReadBack(bool notify)
{
    ForcedDeselect(notify, true);
}

void CVLTView::ForcedDeselect(bool notify, bool listedOnly)
{
    if (Landmasses() == nullptr)
        return;
    const CAppData data = *GetAppData();
    // An item that the last deselect left as it stands is not deselected again: on a big map
    // nearly every item is such, and each deselect runs the tool's hit tests and writes the
    // item's copy of the view context.
    const CItem::DeselectPass pass;
    const std::uint64_t context = CItem::DeselectContext(data);
    for (CLandmassItem* landmass : *Landmasses()) {
        if (listedOnly)
            landmass->DeselectListedForced(data, context);
        else
            landmass->DeselectAllForced(data, context);
    }
    if (notify)
        PostSelectionChangeEvent(false);
    GetAppData()->m_pointEditSettings.NodeAction = PointEditAction(0);
    if (m_pDoc != nullptr)
        m_pDoc->SetCummulativeUpdateItemType(ITEM_NONE);
}

void CVLTView::SetAllItemsAutoLabelOptions(CAutoLabelOptions options, bool rerender)
{
    if (m_pDocVars == nullptr)
        return;
    m_pDocVars->m_autoLabelOptions = options;
    for (auto it = m_pDocVars->m_landmasses.rbegin(); it != m_pDocVars->m_landmasses.rend(); ++it)
        (*it)->SetAutoLabelOptions(options, rerender);
}

std::vector<CShorelineOptions> CVLTView::GetAllShorelineOptions() const
{
    if (m_pDocVars == nullptr || !m_pDocVars->m_shoreline)
        return {};
    return m_pDocVars->m_shoreline->GetAllShorelineOptions();
}

namespace {

// The category, and the picture in it, of the default art set that suits the map the items
// make: dungeon areas make a dungeon, city blocks a city, anything else (an empty map too) is
// overland.
std::pair<wxString, wxString> FittingFeatureArt(CDocVars* vars)
{
    std::size_t dungeon = 0, city = 0;
    if (vars != nullptr)
        for (CLandmassItem* landmass : vars->m_landmasses) {
            const auto count = [landmass](ItemType type) {
                const std::vector<CItem*>* list = landmass->GetItemArrayForItem(type);
                return list != nullptr ? list->size() : std::size_t(0);
            };
            dungeon += count(ITEM_CLOSED_AREA) + count(ITEM_CORRIDOR) + count(ITEM_CAVE);
            city += count(ITEM_BUILDING) + count(ITEM_PLOT) + count(ITEM_CITY_WALL);
        }
    if (dungeon > 0 && dungeon >= city)
        return {"Dungeon Dressing", "Chest.svg"};
    if (city > 0)
        return {"Landmarks", "Fountain.svg"};
    return {"Mountains and Hills", "Mountains.svg"};
}

} // namespace

void CVLTView::ResetDefaultFeature()
{
    if (m_pFeatureImages == nullptr || m_pDoc == nullptr)
        return;
    // the picture that suits the map, else the first of its category, else the library's first
    const wxString set = CFeatureProperties().m_image.artSet;
    const auto [category, name] = FittingFeatureArt(m_pDocVars);
    CTileImage* image = nullptr;
    if (!m_pFeatureImages->LoadTileImage(name, category, set, &image) || image == nullptr) {
        const int c = m_pFeatureImages->GetIndexFromCategory(category, set);
        const int a = m_pFeatureImages->GetIndexFromArtSet(set);
        const wxString first = c >= 0 ? m_pFeatureImages->GetNameFromIndex(0, c, a) : wxString();
        if (first.empty() || !m_pFeatureImages->LoadTileImage(first, category, set, &image))
            image = nullptr;
    }
    if (image == nullptr && (!m_pFeatureImages->LoadTileImage(0, &image) || image == nullptr))
        return;
    m_pDoc->m_defaultFeature.m_image.artSet = image->GetArtSet();
    m_pDoc->m_defaultFeature.m_image.category = image->GetCategory();
    m_pDoc->m_defaultFeature.m_image.fileName = image->GetName();
}

void CVLTView::OnSetCursor(wxSetCursorEvent&)
{
    if (m_pMapWindow != nullptr)
        m_cursors.SetCursor(GetAppData()->m_nCursorType, m_pMapWindow);
}

void CVLTView::ShowLabelCaret(bool restart)
{
    if (m_labelToolItem == nullptr)
        return;
    m_labelToolItem->SetAppData(*GetAppData());
    if (m_caretTimer.IsRunning()) {
        if (!restart)
            return;
        m_caretTimer.Stop();
    }
    m_labelToolItem->SetBlinkState(true);
    m_caretTimer.Start(500);
}

void CVLTView::HideLabelCaret()
{
    m_caretTimer.Stop();
}

bool CVLTView::IsCaretVisible() const
{
    return m_labelToolItem != nullptr && m_labelToolItem->GetBlinkState();
}

void CVLTView::OnCaretTimer(wxTimerEvent&)
{
    if (GetAppData()->m_nToolSubType != ToolSubType(16) || m_labelToolItem == nullptr) {
        m_caretTimer.Stop();
        return;
    }
    // the label draws its caret in the phase it keeps
    m_labelToolItem->SetBlinkState(!m_labelToolItem->GetBlinkState());
    AddToDirtyRegion(m_labelToolItem->GetDrawnReach());
    TriggerScreenUpdate(SCREEN_UPDATE_TEMP_ITEM, nullptr, PointF(-1.0f, -1.0f));
}
