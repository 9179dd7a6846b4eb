// The Map menu's overlay and metadata commands: showing the grids, projection graticule, border
// and shoreline rings, their option dialogs, the grid snap mode, the reprojection of the map's
// items when the projection type changes, and the map metadata.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>
#include <wx/cursor.h>
#include <wx/msgdlg.h>
#include "archive/files/XMLArchive.h"
#include "dialogs/edit/MetadataDlg.h"
#include "dialogs/overlays/BorderOptionsDlg.h"
#include "dialogs/overlays/GridOptionsDlg.h"
#include "dialogs/overlays/ProjectionDlg.h"
#include "dialogs/overlays/ShorelineOptionsDlg.h"
#include "frame/EventRecord.h"
#include "frame/MainFrameEvents.h"
#include "items/core/CachedBitmapSize.h"
#include "items/core/LayersItem.h"
#include "items/landmass/LandmassItem.h"
#include "items/landmass/Shoreline.h"
#include "view/MapWindow.h"
#include "view/VLTView.h"
#include "view/ViewHost.h"
#include "view/overlays/AzimuthalEquidistantProjection.h"
#include "view/overlays/BordersOverlay.h"
#include "view/overlays/EquirectangularProjection.h"
#include "view/overlays/GridOverlay.h"
#include "view/overlays/MercatorSphericalProjection.h"
#include "view/overlays/MercatorTransverseProjection.h"
#include "view/overlays/ProjectionOverlay.h"
#include "view/overlays/RobisonProjection.h"
#include "view/overlays/WinkelTripelProjection.h"

using namespace Gdiplus;

namespace {

const PointF kNone(-1.0f, -1.0f);
constexpr long kDialogStyle = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL;

// The projection of a type over the map, its area the projection width centred across the map
// (m = (w - width) / 2 on either side), as the graticule lays it out: items keep their places on
// the parallels and meridians the user sees.
std::unique_ptr<CBaseProjection> MakeProjection(ProjectionType type, int width, wxSize map)
{
    const int m = (map.GetWidth() - width) / 2;
    const int w = map.GetWidth(), h = map.GetHeight();
    switch (type) {
    case PROJECTION_TYPE_SPHERICAL_MERCATOR: return std::make_unique<CMercatorSphericalProjection>(w, h, m, 0);
    case PROJECTION_TYPE_TRANSVERSE_MERCATOR: return std::make_unique<CMercatorTransverseProjection>(w, h, m, 0);
    case PROJECTION_TYPE_ROBINSON: return std::make_unique<CRobisonProjection>(w, h, m, 0);
    case PROJECTION_TYPE_WINKEL_TRIPEL:
        return std::make_unique<CWinkelTripelProjection>(w, h, float(m), 0.0f, 0.0f, 0.88068926f);
    case PROJECTION_TYPE_AZIMUTHAL_NORTH: return std::make_unique<CAzimuthalEquidistantProjection>(w, h, m, 0, true);
    case PROJECTION_TYPE_AZIMUTHAL_SOUTH: return std::make_unique<CAzimuthalEquidistantProjection>(w, h, m, 0, false);
    default: return std::make_unique<CEquirectangularProjection>(w, h, m, 0);
    }
}

// An option record as the map file and the undo snapshots store it: what tells whether a
// confirmed dialog changed anything an undo step would hold.
template <class Record>
std::vector<std::uint8_t> StoredBytes(Record record)
{
    std::vector<std::uint8_t> out;
    CXMLArchive ar(out, true);
    record.Serialize(ar, CVizOdirazaDoc::kFileMajor, CVizOdirazaDoc::kFileMinor);
    ar.Close();
    return out;
}

std::vector<std::uint8_t> StoredBytes(const std::vector<CGridOptions>& grids)
{
    std::vector<std::uint8_t> out;
    for (const CGridOptions& grid : grids) {
        const std::vector<std::uint8_t> one = StoredBytes(grid);
        out.insert(out.end(), one.begin(), one.end());
    }
    return out;
}

bool IsFinitePath(GraphicsPath* path)
{
    if (path == nullptr)
        return true;
    const int count = path->GetPointCount();
    if (count <= 0)
        return true;
    std::vector<PointF> points(static_cast<size_t>(count));
    path->GetPathPoints(points.data(), count);
    for (const PointF& p : points)
        if (!std::isfinite(p.X) || !std::isfinite(p.Y))
            return false;
    return true;
}

bool IsFiniteRect(const RectF& b)
{
    return std::isfinite(b.X) && std::isfinite(b.Y) && std::isfinite(b.Width) && std::isfinite(b.Height);
}

// One step of the item's own geometry from one projection to the other (a parent's children are
// left alone).
void StepOwn(CItem* item, bool parent, CBaseProjection* a, CBaseProjection* b)
{
    if (parent)
        item->CItem::TransformProjection(a, b);
    else
        item->TransformProjection(a, b);
}

// The item's own geometry through the intermediate projection, if any, to the target.
void ReprojectOwn(CItem* item, bool parent, CBaseProjection* from, CBaseProjection* via, CBaseProjection* to)
{
    if (via != nullptr) {
        StepOwn(item, parent, from, via);
        StepOwn(item, parent, via, to);
    } else {
        StepOwn(item, parent, from, to);
    }
}

// Whether the item's points are finite and its bounds small enough for a cached picture: a point
// past a pole, where a projection's formula runs away, can take an item so far that no picture
// holds it, and the window would then show none of it (a landmass: nor any of its children).
bool HasFiniteGeometry(CItem* item)
{
    if (!IsFinitePath(item->GetItemPath()) || !IsFinitePath(item->GetItemClickPath()))
        return false;
    const RectF b = item->GetBounds(false);
    if (!IsFiniteRect(b))
        return false;
    INT width = 0, height = 0;
    return CachedBitmapSize(RectF(b.X, b.Y, std::max(b.Width, 1.0f), std::max(b.Height, 1.0f)), width, height);
}

// Reprojects the item's own geometry unless a point of it would not stay finite, or the item
// would grow past any picture; false then, the item unchanged. Kinds that copy themselves are
// tried on a copy; the others keep their outline and clicked points to put back.
bool ReprojectFinitely(CItem* item, bool parent, CBaseProjection* from, CBaseProjection* via, CBaseProjection* to)
{
    if (!parent) {
        std::unique_ptr<CItem> trial(item->Clone());
        if (trial) {
            ReprojectOwn(trial.get(), false, from, via, to);
            if (!HasFiniteGeometry(trial.get()))
                return false;
            ReprojectOwn(item, false, from, via, to);
            return true;
        }
    }
    GraphicsPath keptItem, keptClick;
    if (item->GetItemPath() != nullptr)
        keptItem.AddPath(item->GetItemPath(), FALSE);
    if (item->GetItemClickPath() != nullptr)
        keptClick.AddPath(item->GetItemClickPath(), FALSE);
    ReprojectOwn(item, parent, from, via, to);
    if (HasFiniteGeometry(item))
        return true;
    item->SetBothItemPaths(&keptItem, &keptClick);
    return false;
}

// Whether the item's own geometry stays finite and drawable through both steps; the item is left
// as it was (a copy is tried, or a parent's outline and clicked points are put back).
bool StaysFinite(CItem* item, bool parent, CBaseProjection* from, CBaseProjection* via, CBaseProjection* to)
{
    if (!parent) {
        std::unique_ptr<CItem> trial(item->Clone());
        ReprojectOwn(trial.get(), false, from, via, to);
        return HasFiniteGeometry(trial.get());
    }
    GraphicsPath keptItem, keptClick;
    if (item->GetItemPath() != nullptr)
        keptItem.AddPath(item->GetItemPath(), FALSE);
    if (item->GetItemClickPath() != nullptr)
        keptClick.AddPath(item->GetItemClickPath(), FALSE);
    ReprojectOwn(item, true, from, via, to);
    const bool finite = HasFiniteGeometry(item);
    item->SetBothItemPaths(&keptItem, &keptClick);
    return finite;
}

struct TreeItem {
    CItem* item;
    bool parent;
};

// The item and every item below it, each parent before its children; the children receive the
// view's application data.
void CollectTree(CItem* item, const CAppData& data, std::vector<TreeItem>& out)
{
    const bool parent = dynamic_cast<CParentItem*>(item) != nullptr;
    out.push_back({item, parent});
    if (!parent)
        return;
    std::vector<CItem*> children;
    item->GetAllChildrenVector(&children);
    for (CItem* child : children) {
        if (child == nullptr)
            continue;
        child->SetAppData(data);
        CollectTree(child, data, out);
    }
}

// Reprojects the item and, below it, its children, each for itself; an item whose geometry would
// not stay finite or would outgrow any picture keeps its own. Counts those left unchanged.
// Through an intermediate projection the whole tree takes the first step before any item takes
// the second, so that a door or a tower finds its wall in the projection it is in itself when it
// goes back onto it.
void ReprojectTree(CItem* root, const CAppData& data, CBaseProjection* from, CBaseProjection* via,
                   CBaseProjection* to, int* unchanged)
{
    std::vector<TreeItem> tree;
    CollectTree(root, data, tree);
    std::vector<TreeItem> moving;
    for (const TreeItem& t : tree) {
        // without an intermediate step, or for a kind that cannot be tried on a copy, at once
        if (via == nullptr || (!t.parent && std::unique_ptr<CItem>(t.item->Clone()) == nullptr)) {
            if (!ReprojectFinitely(t.item, t.parent, from, via, to))
                ++*unchanged;
            continue;
        }
        if (StaysFinite(t.item, t.parent, from, via, to))
            moving.push_back(t);
        else
            ++*unchanged;
    }
    for (const TreeItem& t : moving)
        StepOwn(t.item, t.parent, from, via);
    for (const TreeItem& t : moving)
        StepOwn(t.item, t.parent, via, to);
}

} // namespace

void CVLTView::PostOverlayRow(int root, const wxString& name, bool visible)
{
    wxEvtHandler* frame = GetViewHost().frame;
    if (frame == nullptr)
        return;
    CLayersItem row;
    row.SetLandmassPosition(-1);
    row.SetParentPosition(-1);
    row.SetSecondParentPosition(-1);
    row.SetItemPosition(-1);
    row.SetParentItemType(ItemType(0));
    row.SetSecondParentItemType(ItemType(0));
    row.SetItemType(ItemType(0));
    row.SetRootType(LayerRoot(root));
    row.SetVisible(visible);
    row.SetItemName(name);
    wxCommandEvent event = MakeRecordEvent(UWM_UPDATE_LAYERS_VISIBLE, std::vector<CLayersItem>{row});
    PostRecordEvent(frame, event);
}

void CVLTView::PostOverlayBranchReset(int root)
{
    wxEvtHandler* frame = GetViewHost().frame;
    if (frame == nullptr)
        return;
    CLayersItem row;
    row.SetLandmassPosition(-1);
    row.SetParentPosition(-1);
    row.SetSecondParentPosition(-1);
    row.SetItemPosition(-1);
    row.SetRootType(LayerRoot(root));
    wxCommandEvent event = MakeRecordEvent(UWM_LAYERS_RESET_BRANCH, row, 0);
    PostRecordEvent(frame, event);
}

// ---------------------------------------------------------------- grids and snapping

void CVLTView::OnMenuShowgridClick(wxCommandEvent&)
{
    std::vector<CGridOptions> grids = m_gridOverlay->GetAllGridOverlayOptions();
    const bool show = grids.empty() || !m_gridOverlay->GetAnyVisible();
    for (CGridOptions& grid : grids)
        grid.SetShow(show);
    SetAllGridOptions(grids, show, false);
    PostOverlayRow(1, wxString(), show);
    TriggerScreenUpdate(SCREEN_UPDATE_FULL, nullptr, kNone);
}

void CVLTView::OnMenuShowgridUpdate(wxUpdateUIEvent& event)
{
    event.Enable(true);
    event.Check(m_gridOverlay->GetAnyVisible());
}

void CVLTView::OnMenuGridoptionsClick(wxCommandEvent& event)
{
    if (m_pDocVars == nullptr || m_pDoc == nullptr)
        return;
    if (m_pMapWindow != nullptr)
        m_pMapWindow->SetCursor(wxCursor(wxCURSOR_WAIT));
    const CAppSettings& settings = GetViewHost().appSettings;
    CGridOptionsDlg dialog(settings.appTheme, settings.appColor, nullptr, 8999, _("Grid Options"), wxDefaultPosition,
                           wxSize(800, 450), kDialogStyle);
    dialog.SetGridOptions(m_pDocVars->m_gridOptions);
    dialog.SetGridSelection(std::max(0, event.GetInt()));
    dialog.SetMapSize(GetMapSize());
    dialog.SetMapResolution(m_pDocVars->m_mapProperties.m_resolution);
    if (dialog.ShowModal() == wxID_OK) {
        // OK shows every grid, and the map keeps them as they are drawn: a grid the document
        // held hidden would be hidden again by the next change that takes the document's list
        // (a narrower map), or given so to a new map made from this one.
        std::vector<CGridOptions> chosen = dialog.GetGridOptions();
        for (CGridOptions& grid : chosen)
            grid.SetShow(true);
        std::vector<CGridOptions> shownAsStored = m_pDocVars->m_gridOptions;
        for (CGridOptions& grid : shownAsStored)
            grid.SetShow(true);
        if (chosen.size() != shownAsStored.size() || StoredBytes(chosen) != StoredBytes(shownAsStored)) {
            SetAllGridOptions(chosen, true, false);
        } else {
            // Confirmed as it opened: every grid is shown all the same, but as an undo shows
            // every grid whatever its step holds, a step would give nothing back. Grids that
            // were hidden are kept shown in the current step instead, and the map differs from
            // its file.
            if (StoredBytes(chosen) != StoredBytes(m_pDocVars->m_gridOptions)) {
                for (CGridOptions& grid : m_pDocVars->m_gridOptions)
                    grid.SetShow(true);
                m_pDoc->DocVarsUpdateCurrent(GetMapSizeRect());
                m_pDoc->Modify(true);
            }
            m_gridOverlay->SetAllGridOverlayOptions(chosen);
            m_gridOverlay->SetAllVisible(true);
            m_gridOverlay->PreRenderGrid(GetMapSize(), m_zoomToolSettings.ZoomFactor, 1.0);
            TriggerScreenUpdate(SCREEN_UPDATE_FULL, nullptr, kNone);
        }
        PostOverlayBranchReset(1);
        // the grids' row shows them shown, as Show Grid leaves it
        PostOverlayRow(1, wxString(), true);
    }
    if (m_pMapWindow != nullptr)
        m_pMapWindow->SetCursor(wxCursor(wxCURSOR_ARROW));
}

void CVLTView::OnMenuGridoptionsUpdate(wxUpdateUIEvent& event)
{
    event.Enable(true);
}

void CVLTView::OnMenuSnapedgeClick(wxCommandEvent&)
{
    m_nGridSnap = 0;
}

void CVLTView::OnMenuSnapedgeUpdate(wxUpdateUIEvent& event)
{
    event.Enable(true);
    event.Check(m_nGridSnap == 0);
}

void CVLTView::OnMenuSnapcenterClick(wxCommandEvent&)
{
    m_nGridSnap = 1;
}

void CVLTView::OnMenuSnapcenterUpdate(wxUpdateUIEvent& event)
{
    event.Enable(true);
    event.Check(m_nGridSnap == 1);
}

void CVLTView::OnMenuSnapoffClick(wxCommandEvent&)
{
    m_nGridSnap = 2;
}

void CVLTView::OnMenuSnapoffUpdate(wxUpdateUIEvent& event)
{
    event.Enable(true);
    event.Check(m_nGridSnap == 2);
}

// ---------------------------------------------------------------- projection

void CVLTView::OnMenuShowprojClick(wxCommandEvent&)
{
    const bool shown = !m_projectionOverlay->GetVisible();
    m_projectionOverlay->SetVisible(shown);
    PostOverlayRow(2, _("Projection"), shown);
    TriggerScreenUpdate(SCREEN_UPDATE_FULL, nullptr, kNone);
}

void CVLTView::OnMenuShowprojUpdate(wxUpdateUIEvent& event)
{
    event.Enable(true);
    event.Check(m_projectionOverlay->GetVisible());
}

void CVLTView::OnMenuProjoptionsClick(wxCommandEvent&)
{
    if (m_pDocVars == nullptr || m_pDoc == nullptr)
        return;
    if (m_pMapWindow != nullptr)
        m_pMapWindow->SetCursor(wxCursor(wxCURSOR_WAIT));
    const CAppSettings& settings = GetViewHost().appSettings;
    const wxSize map = GetMapSize();
    CProjectionDlg dialog(settings.appTheme, settings.appColor, nullptr, 8999, _("Projection Options"),
                          wxDefaultPosition, wxSize(400, 300), kDialogStyle);
    dialog.SetProjectionOptions(m_pDocVars->m_projectionOptions);
    dialog.SetMapSize(map);
    if (dialog.ShowModal() != wxID_OK) {
        if (m_pMapWindow != nullptr)
            m_pMapWindow->SetCursor(wxCursor(wxCURSOR_ARROW));
        return;
    }
    const CProjectionOptions previous = m_pDocVars->m_projectionOptions;
    const CProjectionOptions chosen = dialog.GetProjectionOptions();
    bool reprojected = false;
    if (chosen.projectionType != previous.projectionType &&
        wxMessageBox(_("You chose a different projection. Do you want to apply this projection to current map "
                       "items?\n\r\n\rNote: Path items (landmasses, regions, etc) must be inside the projection for "
                       "transformation to be successful."),
                     "Veltrana", wxYES_NO) == wxYES) {
        std::unique_ptr<CBaseProjection> source = MakeProjection(previous.projectionType, previous.projWidth, map);
        std::unique_ptr<CBaseProjection> target = MakeProjection(chosen.projectionType, chosen.projWidth, map);
        std::unique_ptr<CBaseProjection> via;
        if (previous.projectionType != PROJECTION_TYPE_EQUIRECTANGULAR &&
            chosen.projectionType != PROJECTION_TYPE_EQUIRECTANGULAR)
            via = MakeProjection(PROJECTION_TYPE_EQUIRECTANGULAR, chosen.projWidth, map);
        // every projection takes the previous options' bounds
        for (CBaseProjection* projection : {source.get(), target.get(), via.get()})
            if (projection != nullptr)
                projection->SetLatLongBounds(previous.latBottom, previous.latTop, previous.lonLeft, previous.lonRight);
        // Points outside a projection's domain would become NaN and be saved, and such a map
        // could not be read back; points past a pole can run so far that the window shows
        // nothing of the item: an item whose reprojected points are not all finite, or whose
        // bounds outgrow any picture, keeps its geometry, and the user is told how many did.
        int unchanged = 0;
        const CAppData data = *GetAppData();
        for (CLandmassItem* landmass : *Landmasses()) {
            landmass->SetAppData(data);
            ReprojectTree(landmass, data, source.get(), via.get(), target.get(), &unchanged);
        }
        ReCalculateShoreline(RectF());
        const float w = float(map.GetWidth()), h = float(map.GetHeight());
        ReRenderAll(RectF(-w, -h, 3 * w, 3 * h), true, true, nullptr, UNDO_ACTION_NONE, UNDO_TARGET_NONE);
        TriggerScreenUpdate(SCREEN_UPDATE_FULL, nullptr, kNone);
        reprojected = true;
        if (unchanged > 0)
            wxMessageBox(wxString::Format(wxPLURAL("%d item lies outside the projection and was left unchanged.",
                                                   "%d items lie outside the projection and were left unchanged.",
                                                   unchanged),
                                          unchanged),
                         "Veltrana", wxOK | wxICON_WARNING);
    }
    const bool shownBefore = m_projectionOverlay->GetVisible();
    SetProjectionOverlayOptions(chosen, true);
    // options confirmed as they opened are no step (an undo of it would change nothing)
    const bool changed = reprojected || StoredBytes(chosen) != StoredBytes(previous);
    std::vector<int> ids;
    if (reprojected) {
        for (CLandmassItem* landmass : *Landmasses())
            landmass->GetVectorAllIDs(&ids);
    } else {
        ids = GetVectorSelectedIDs();
    }
    if (changed) {
        m_pDoc->DocVarsUpdate(UNDO_TARGET_PROJECTION, UNDO_ACTION_CHANGE, GetMapSizeRect(), ids);
        m_projectionStepsShown.steps.push_back(shownBefore);
    }
    PostOverlayRow(2, _("Projection"), m_projectionOverlay->GetVisible());
    if (m_pMapWindow != nullptr)
        m_pMapWindow->SetCursor(wxCursor(wxCURSOR_ARROW));
}

void CVLTView::OnMenuProjoptionsUpdate(wxUpdateUIEvent& event)
{
    event.Skip();
}

// Steps are undone latest first and redone in the order they were undone, so the entry of the
// step at hand is the last of its list. One left on the undone list after a new step dropped the
// redo history is never reached: a later step's entry goes on top of it.
void CVLTView::FollowOverlayStep(UndoRedoTarget target, bool undo)
{
    if (m_pDocVars == nullptr || (target != UNDO_TARGET_PROJECTION && target != UNDO_TARGET_BORDER))
        return;
    const bool border = target == UNDO_TARGET_BORDER;
    OverlayStepsShown& kept = border ? m_borderStepsShown : m_projectionStepsShown;
    std::vector<bool>& from = undo ? kept.steps : kept.undone;
    std::vector<bool>& to = undo ? kept.undone : kept.steps;
    if (from.empty())
        return;
    const bool shownBefore = from.back();
    from.pop_back();
    to.push_back(shownBefore);
    const bool shown = undo ? shownBefore : true;
    if (border) {
        if (m_bordersOverlay->GetVisible() == shown)
            return;
        m_bordersOverlay->SetVisible(shown);
        PostOverlayRow(4, _("Border"), shown);
        UpdateWindroseOverall(m_pDocVars->m_mapProperties, m_pDocVars->m_borderOptions, shown);
    } else {
        if (m_projectionOverlay->GetVisible() == shown)
            return;
        m_projectionOverlay->SetVisible(shown);
        PostOverlayRow(2, _("Projection"), shown);
    }
    TriggerScreenUpdate(SCREEN_UPDATE_FULL, nullptr, kNone);
}

void CVLTView::ShowGridsAsStored()
{
    if (m_pDocVars == nullptr || !m_gridOverlay)
        return;
    const std::vector<CGridOptions>& stored = m_pDocVars->m_gridOptions;
    bool changed = false;
    for (int i = 0; i < m_gridOverlay->GetNumberofGrids() && i < int(stored.size()); ++i)
        if (m_gridOverlay->GetVisible(i) != stored[size_t(i)].GetShow()) {
            m_gridOverlay->SetVisible(stored[size_t(i)].GetShow(), i);
            changed = true;
        }
    if (!changed)
        return;
    m_gridOverlay->PreRenderGrid(GetMapSize(), m_zoomToolSettings.ZoomFactor, 1.0);
    PostOverlayRow(1, wxString(), m_gridOverlay->GetAnyVisible());
    TriggerScreenUpdate(SCREEN_UPDATE_FULL, nullptr, kNone);
}

// ---------------------------------------------------------------- border

void CVLTView::OnMenuShowborderClick(wxCommandEvent&)
{
    if (m_pDocVars == nullptr)
        return;
    const bool shown = !m_bordersOverlay->GetVisible();
    m_bordersOverlay->SetVisible(shown);
    PostOverlayRow(4, _("Border"), shown);
    UpdateWindroseOverall(m_pDocVars->m_mapProperties, m_pDocVars->m_borderOptions, shown);
    TriggerScreenUpdate(SCREEN_UPDATE_FULL, nullptr, kNone);
}

void CVLTView::OnMenuShowborderUpdate(wxUpdateUIEvent& event)
{
    event.Enable(true);
    event.Check(m_bordersOverlay->GetVisible());
}

void CVLTView::OnMenuBorderoptionsClick(wxCommandEvent&)
{
    if (m_pDocVars == nullptr)
        return;
    if (m_pMapWindow != nullptr)
        m_pMapWindow->SetCursor(wxCursor(wxCURSOR_WAIT));
    const CAppSettings& settings = GetViewHost().appSettings;
    CBorderOptionsDlg dialog(settings.appTheme, settings.appColor, nullptr, 8999, _("Border Options"),
                             wxDefaultPosition, wxSize(400, 300), kDialogStyle);
    dialog.SetBorderOptions(m_pDocVars->m_borderOptions);
    dialog.SetMapSize(GetMapSize());
    dialog.SetImageLists(m_pBorderImages, GetViewHost().texturePreviews, m_pTextureImages);
    if (dialog.ShowModal() == wxID_OK) {
        const CBorderOptions chosen = dialog.GetBorderOptions();
        // the border is shown either way; options confirmed as they opened are no step, and
        // the window is drawn again here, as a recorded step draws it
        const bool changed = StoredBytes(chosen) != StoredBytes(m_pDocVars->m_borderOptions);
        SetBorderOptions(chosen, true, changed);
        if (!changed)
            TriggerScreenUpdate(SCREEN_UPDATE_FULL, nullptr, kNone);
        PostOverlayRow(4, _("Border"), m_bordersOverlay->GetVisible());
    }
}

void CVLTView::OnMenuBorderoptionsUpdate(wxUpdateUIEvent& event)
{
    event.Enable(true);
}

// ---------------------------------------------------------------- shorelines

void CVLTView::OnMenuShowshoreClick(wxCommandEvent&)
{
    if (m_pDocVars == nullptr || !m_pDocVars->m_shoreline)
        return;
    std::vector<CShorelineOptions> styles = m_pDocVars->m_shoreline->GetAllShorelineOptions();
    const bool show = !m_pDocVars->m_shoreline->GetAnyShow();
    for (CShorelineOptions& style : styles)
        style.m_edge.SetShow(show);
    SetAllShorelineOptions(styles, true, false);
    PostOverlayRow(3, wxString(), show);
    TriggerScreenUpdate(SCREEN_UPDATE_FULL, nullptr, kNone);
}

void CVLTView::OnMenuShowshoreUpdate(wxUpdateUIEvent& event)
{
    event.Enable(true);
    event.Check(m_pDocVars != nullptr && m_pDocVars->m_shoreline && m_pDocVars->m_shoreline->GetAnyShow());
}

void CVLTView::OnMenuShoreoptionsClick(wxCommandEvent& event)
{
    if (m_pDocVars == nullptr || !m_pDocVars->m_shoreline)
        return;
    if (m_pMapWindow != nullptr)
        m_pMapWindow->SetCursor(wxCursor(wxCURSOR_WAIT));
    const CAppSettings& settings = GetViewHost().appSettings;
    CShorelineOptionsDlg dialog(settings.appTheme, settings.appColor, nullptr, 8999, _("Shoreline Options"),
                                wxDefaultPosition, wxSize(400, 300), kDialogStyle);
    dialog.SetImageLists(GetViewHost().texturePreviews, m_pTextureImages);
    dialog.SetShorelineOptions(m_pDocVars->m_shoreline->GetAllShorelineOptions());
    dialog.SetCanvasProperties(m_pDocVars->m_canvas.GetProperties());
    dialog.SetShoreSelection(std::max(0, event.GetInt()));
    std::vector<CLandmassItem*>* landmasses = Landmasses();
    dialog.SetLandmasses(landmasses);
    if (dialog.ShowModal() != wxID_OK)
        return;
    std::vector<CShorelineOptions> styles = dialog.GetShorelineOptions();
    for (CShorelineOptions& style : styles)
        style.m_edge.SetShow(true);
    // the landmasses' shoreline switches chosen in the dialog, taken before the rings are
    // recomputed around them
    bool switched = false;
    const std::vector<bool>& visible = dialog.GetShorelineVisibilities();
    if (landmasses != nullptr) {
        for (size_t i = 0; i < landmasses->size() && i < visible.size(); ++i) {
            CLandmassItem* landmass = (*landmasses)[i];
            if (landmass == nullptr || landmass->GetShorelineVisibility() == visible[i])
                continue;
            landmass->SetShorelineVisibility(visible[i]);
            switched = true;
        }
    }
    const std::vector<CShorelineOptions> before = m_pDocVars->m_shoreline->GetAllShorelineOptions();
    bool ringsChanged = false;
    for (size_t i = 0; i < std::min(before.size(), styles.size()); ++i)
        ringsChanged = ringsChanged || before[i] != styles[i];
    const bool countChanged = before.size() != styles.size();
    SetAllShorelineOptions(styles, true, dialog.GetIndividualLandShoreShowChange() || switched);
    // a change of switches alone, or rings added or deleted after those kept as they were, is a
    // step of its own (the setter compares only the rings both lists hold); a changed ring
    // records the step itself
    if ((switched || countChanged) && !ringsChanged && m_pDoc != nullptr)
        m_pDoc->DocVarsUpdate(UNDO_TARGET_MAP, UNDO_ACTION_CHANGE, GetMapSizeRect(), GetVectorSelectedIDs());
    PostOverlayBranchReset(3);
}

void CVLTView::OnMenuShoreoptionsUpdate(wxUpdateUIEvent& event)
{
    event.Skip();
}

// ---------------------------------------------------------------- metadata

void CVLTView::OnMenuMetadataClick(wxCommandEvent&)
{
    if (m_pDocVars == nullptr || m_pDoc == nullptr)
        return;
    CMetadataDlg dialog(GetViewHost().appSettings.appTheme, nullptr, 17299, _("Metadata"), wxDefaultPosition,
                        wxSize(400, 300), kDialogStyle);
    dialog.SetMetadataInfo(m_pDocVars->m_metadata);
    if (dialog.ShowModal() != wxID_OK)
        return;
    const CMetadataInfo edited = dialog.GetMetadataInfo();
    if (edited == m_pDocVars->m_metadata)
        return;
    m_pDocVars->m_metadata = edited;
    m_pDoc->Modify(true);
}

void CVLTView::OnMenuMetadataUpdate(wxUpdateUIEvent& event)
{
    event.Skip();
}
