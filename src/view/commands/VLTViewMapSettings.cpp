// The map-wide settings that are not items: canvas, map properties, the copies wind roses carry,
// the current theme and the preset stacks; and the overlay setters, which keep the document
// variables and the drawing objects (the document's and the view's) equal.
#include <wx/cursor.h>
#include "archive/settings/PresetStack.h"
#include "items/annotation/WindroseItem.h"
#include "items/landmass/LandmassItem.h"
#include "items/landmass/Shoreline.h"
#include "view/Canvas.h"
#include "view/MapWindow.h"
#include "view/VLTView.h"
#include "view/ViewHost.h"
#include "view/overlays/BordersOverlay.h"
#include "view/overlays/GridOverlay.h"
#include "view/overlays/ProjectionOverlay.h"

using namespace Gdiplus;

namespace {
// Keeps the document variables, the overlay objects and the wind roses in step when a map-wide
// setting changes. A setter stores the new value, hands it to the object that draws it,
// pre-renders, and then repaints or records an undo step as its flags allow. Canvas and map
// property edits share ContinueMapUndo, which folds a run of them into one step, while the
// shoreline, grid and border setters ask the document for a new one. Map properties and borders
// both end in UpdateWindroseOverall, because the roses hold copies of the two. Stored values are
// replaced before pre-rendering, so a picture is not drawn from old ones.
const PointF kNone(-1.0f, -1.0f);
}

// ---------------------------------------------------------------- canvas, map properties, theme

void CVLTView::ContinueMapUndo()
{
    if (m_pDoc == nullptr)
        return;
    const RectF map = GetMapSizeRect();
    if (m_pDoc->GetCummulativeUpdateItemType() == ITEM_CANVAS) {
        // the run goes on in the newest step; a save may have come between its edits
        m_pDoc->DocVarsUpdateCurrent(map);
        m_pDoc->Modify(true);
        return;
    }
    m_pDoc->DocVarsUpdate(UNDO_TARGET_MAP, UNDO_ACTION_CHANGE, map, GetVectorSelectedIDs());
    // Set after the new step exists, so that the next edit of the run continues this step and not
    // the one before it.
    m_pDoc->SetCummulativeUpdateItemType(ITEM_CANVAS);
}

// With refresh false the values are stored and recorded but nothing is redrawn, so the caller has
// to repaint. With refresh true the screen is repainted even when nothing changed.
void CVLTView::SetCanvasProperties(CItemProperties* properties, bool refresh)
{
    if (m_pDocVars == nullptr || properties == nullptr)
        return;
    // The document's canvas is the one drawn: one copy to keep.
    CCanvas& canvas = m_pDocVars->m_canvas;
    // The lists are supplied once, before the properties that may name a texture are applied. The
    // view's own list goes first and the host's stands in when the view has none.
    if (!canvas.IsTextureImageListInitialized())
        canvas.SetImageLists(m_pTextureImages != nullptr ? m_pTextureImages : GetViewHost().textureImages);
    // The result decides both the costly canvas rendering and the undo step, so applying equal
    // properties costs a repaint at most.
    const bool changed = canvas.SetProperties(properties);
    if (refresh) {
        if (changed)
            PreRenderCanvas();
        TriggerScreenUpdate(SCREEN_UPDATE_FULL, nullptr, kNone);
    }
    if (changed)
        ContinueMapUndo();
}

void CVLTView::SetMapProperties(CMapProperties properties, bool refresh)
{
    if (m_pDocVars == nullptr || m_pDoc == nullptr)
        return;
    // Compared before the assignment on the next line; afterwards the two would be equal every
    // time and neither the canvas nor the undo history would follow the change.
    const bool same = properties == m_pDocVars->m_mapProperties;
    m_pDocVars->m_mapProperties = properties;
    // Runs for equal properties too, which brings roses with outdated copies back in line. Border
    // visibility is read from the overlay.
    UpdateWindroseOverall(m_pDocVars->m_mapProperties, m_pDocVars->m_borderOptions,
                          m_bordersOverlay->GetVisible());
    if (refresh) {
        if (!same)
            PreRenderCanvas();
        TriggerScreenUpdate(SCREEN_UPDATE_FULL, nullptr, kNone);
    }
    if (!same)
        ContinueMapUndo();
}

// Wind roses are looked up in the first landmass of the list alone, so that is the one whose
// combined picture is rendered again. With no landmass or no rose array, the rendering is skipped.
void CVLTView::UpdateWindroseOverall(CMapProperties properties, CBorderOptions options, bool shown)
{
    if (Landmasses() == nullptr || Landmasses()->empty())
        return;
    CLandmassItem* base = Landmasses()->front();
    if (base->GetItemArrayForItem(ITEM_WINDROSE) == nullptr)
        return;
    // The copies come first, since the rendering that follows draws the roses with them.
    SetWindrosesMapCopies(properties, options, shown);
    base->PreRenderCombined(false, wxString(), RectF(), false);
}

// Changes the copies without rendering. A caller that uses it directly must render the first
// landmass itself before the change can be seen.
void CVLTView::SetWindrosesMapCopies(const CMapProperties& properties, const CBorderOptions& options, bool shown)
{
    if (Landmasses() == nullptr || Landmasses()->empty())
        return;
    std::vector<CItem*>* roses = Landmasses()->front()->GetItemArrayForItem(ITEM_WINDROSE);
    if (roses == nullptr)
        return;
    for (CItem* item : *roses)
        if (auto* rose = dynamic_cast<CWindroseItem*>(item)) {
            rose->SetBorderOptions(options, shown);
            rose->SetMapProperties(properties);
        }
}

// Returns a theme by value, so changing it does not touch the map. Without a document it is a
// default-constructed theme.
CTheme CVLTView::GetCurrentTheme()
{
    CTheme theme;
    if (m_pDocVars == nullptr || m_pDoc == nullptr)
        return theme;
    theme.m_mapProperties = m_pDocVars->m_mapProperties;
    // Texture, fill and image are the canvas fields a theme takes over; other canvas properties
    // stay at the theme's defaults.
    const CCanvasProperties canvas = m_pDocVars->m_canvas.GetProperties();
    theme.m_canvas.m_texture = canvas.m_texture;
    theme.m_canvas.m_fill = canvas.m_fill;
    theme.m_canvas.m_image = canvas.m_image;
    CKindRecords& records = m_pDoc->m_defaultRecords;
    // A kind left out of this list, such as ITEM_FEATURE, keeps the properties a new theme starts
    // with. A kind added here also needs a record that VisitKindRecord can reach.
    const ItemType kinds[] = {ITEM_LABEL,     ITEM_LINE,      ITEM_SHAPE,     ITEM_LANDMASS,  ITEM_REGION,
                              ITEM_CONTOUR_REGION, ITEM_BOUNDARY, ITEM_WATER, ITEM_RIVER,     ITEM_ROAD,
                              ITEM_TRAVEL_ROUTE, ITEM_RAILROAD, ITEM_CLOSED_AREA, ITEM_CORRIDOR, ITEM_CAVE,
                              ITEM_STRUCTURE, ITEM_POOL,      ITEM_STAIRS,    ITEM_WALL,      ITEM_STREAM,
                              ITEM_PATH,      ITEM_ZONE,      ITEM_PLOT,      ITEM_BUILDING,  ITEM_CITY_WALL,
                              ITEM_WALL_TOWER, ITEM_BRIDGE};
    // each record by its flag-guarded assignment (a field is copied when its bit is set)
    for (ItemType kind : kinds)
        VisitKindRecord(records, kind, [&theme, kind](auto& source) {
            // The target is null for a kind the theme has no properties for, and the record is
            // then passed over.
            if (CItemProperties* target = theme.GetItemThemeProperty(kind))
                target->SetProperties(&source);
        });
    return theme;
}

// Created on first use with a depth of 6. The member keeps ownership, so callers must not delete
// the pointer.
CPresetStack* CVLTView::GetPresetHistoryList()
{
    if (!m_presetHistory) {
        m_presetHistory = std::make_shared<CPresetStack>();
        m_presetHistory->SetStackDepth(6);
    }
    return m_presetHistory.get();
}

// Same arrangement as the history, with a separate stack of depth 20, so adding to one does not
// push entries out of the other.
CPresetStack* CVLTView::GetPresetBookmarkList()
{
    if (!m_presetBookmarks) {
        m_presetBookmarks = std::make_shared<CPresetStack>();
        m_presetBookmarks->SetStackDepth(20);
    }
    return m_presetBookmarks.get();
}

void CVLTView::AddPresetToHistory(CPreset* preset)
{
    GetPresetHistoryList()->AddPreset(preset);
}

void CVLTView::AddPresetToBookmarks(CPreset* preset)
{
    GetPresetBookmarkList()->AddPreset(preset);
}

// ---------------------------------------------------------------- overlay setters

void CVLTView::SetShorelineOptions(CShorelineOptions options, int index, bool refresh)
{
    if (m_pDocVars == nullptr || !m_pDocVars->m_shoreline)
        return;
    CShoreline& shoreline = *m_pDocVars->m_shoreline;
    // An index outside the list changes and records nothing.
    if (index < 0 || index >= shoreline.GetNumberOfShorelines())
        return;
    // Taken before the store, as the old options are gone after it. Equal options are stored and
    // may be repainted, but leave no undo step.
    const bool changed = options != shoreline.GetShorelineOptions(index);
    shoreline.SetShorelineOptions(options, index);
    if (refresh) {
        ReCalculateShoreline(RectF());
        TriggerScreenUpdate(SCREEN_UPDATE_FULL, nullptr, kNone);
    }
    if (changed && m_pDoc != nullptr)
        m_pDoc->DocVarsUpdate(UNDO_TARGET_MAP, UNDO_ACTION_CHANGE, GetMapSizeRect(), GetVectorSelectedIDs());
}

// The undo step is kept apart from the work, so ApplyAllShorelineOptions can be called where no
// step is wanted.
void CVLTView::SetAllShorelineOptions(std::vector<CShorelineOptions> options, bool refresh, bool force)
{
    if (ApplyAllShorelineOptions(std::move(options), refresh, force) && m_pDoc != nullptr)
        m_pDoc->DocVarsUpdate(UNDO_TARGET_MAP, UNDO_ACTION_CHANGE, GetMapSizeRect(), GetVectorSelectedIDs());
}

bool CVLTView::ApplyAllShorelineOptions(std::vector<CShorelineOptions> options, bool refresh, bool force)
{
    if (m_pDocVars == nullptr || !m_pDocVars->m_shoreline)
        return false;
    CShoreline& shoreline = *m_pDocVars->m_shoreline;
    // A copy, because the stored list is replaced below while the comparison needs the old values.
    const std::vector<CShorelineOptions> old = shoreline.GetAllShorelineOptions();
    // only the positions both lists hold are compared
    bool changed = false, changedShown = false;
    for (size_t i = 0; i < std::min(old.size(), options.size()); ++i)
        if (old[i] != options[i]) {
            changed = true;
            changedShown = options[i].m_edge.GetShow();
            break;
        }
    shoreline.SetAllShorelineOptions(options);
    if (refresh) {
        // With force the shoreline is calculated again even when the lists are equal, for callers
        // that know its outline is out of date.
        if (changedShown || force)
            ReCalculateShoreline(RectF());
        TriggerScreenUpdate(SCREEN_UPDATE_FULL, nullptr, kNone);
    }
    return changed;
}

// Records a step on every call with a document, without comparing old and new options.
void CVLTView::SetAllGridOptions(std::vector<CGridOptions> options, bool show, bool)
{
    if (m_pDocVars == nullptr || m_pDoc == nullptr)
        return;
    ApplyAllGridOptions(std::move(options), show);
    m_pDoc->DocVarsUpdate(UNDO_TARGET_GRID, UNDO_ACTION_CHANGE, GetMapSizeRect(), GetVectorSelectedIDs());
}

// The part of SetAllGridOptions without the undo step. It stores, renders and repaints.
void CVLTView::ApplyAllGridOptions(std::vector<CGridOptions> options, bool show)
{
    if (m_pDocVars == nullptr || m_pDoc == nullptr)
        return;
    if (m_pMapWindow != nullptr)
        m_pMapWindow->SetCursor(wxCursor(wxCURSOR_WAIT));
    m_gridOverlay->SetAllGridOverlayOptions(options);
    std::vector<CGridOptions>& stored = m_pDocVars->m_gridOptions;
    // With 3 grids stored and 2 given, common is 2: two are overwritten and the resize drops the
    // third. With 2 stored and 4 given, the resize changes nothing and the last two are appended.
    const size_t common = std::min(stored.size(), options.size());
    for (size_t i = 0; i < common; ++i)
        stored[i] = options[i];
    stored.resize(common);
    for (size_t i = common; i < options.size(); ++i)
        stored.push_back(options[i]);
    // With show false, visibility stays as the given options have it.
    if (show) {
        // kept as drawn, or the next change that takes the map's list would hide them again
        m_gridOverlay->SetAllVisible(true);
        for (CGridOptions& grid : stored)
            grid.SetShow(true);
    }
    // Comes after the visibility is settled and uses the current zoom factor.
    m_gridOverlay->PreRenderGrid(GetMapSize(), m_zoomToolSettings.ZoomFactor, 1.0);
    TriggerScreenUpdate(SCREEN_UPDATE_FULL, nullptr, kNone);
}

std::vector<CGridOptions> CVLTView::GetAllGridOptions() const
{
    return m_pDocVars != nullptr ? m_pDocVars->m_gridOptions : std::vector<CGridOptions>();
}

// An index outside the stored list is ignored. The grid is pre-rendered but neither repainted nor
// recorded here, which leaves both to the caller.
void CVLTView::SetGridOptions(CGridOptions options, int index, bool, bool)
{
    if (m_pDocVars == nullptr || m_pDoc == nullptr || index < 0 || index >= int(m_pDocVars->m_gridOptions.size()))
        return;
    if (m_pMapWindow != nullptr)
        m_pMapWindow->SetCursor(wxCursor(wxCURSOR_WAIT));
    m_gridOverlay->SetGridOverlayOptions(options, index);
    m_pDocVars->m_gridOptions[size_t(index)] = options;
    m_gridOverlay->PreRenderGrid(GetMapSize(), m_zoomToolSettings.ZoomFactor, 1.0);
}

// The sizes are compared first, so the loop can index both lists. The order counts: the same grids
// in another order are a change.
bool CVLTView::IsGridOptionsChanged(std::vector<CGridOptions> a, std::vector<CGridOptions> b) const
{
    if (a.size() != b.size())
        return true;
    for (size_t i = 0; i < a.size(); ++i)
        if (!(a[i] == b[i]))
            return true;
    return false;
}

void CVLTView::SetGridSnap(wxCommandEvent& event)
{
    // The event text is matched against translated labels, so the control must be filled with the
    // same translated strings. Text that matches none of them leaves the snap mode as it was.
    const wxString choice = event.GetString();
    if (choice == _("No Snap"))
        m_nGridSnap = 2;
    else if (choice == _("Snap Edge"))
        m_nGridSnap = 0;
    else if (choice == _("Snap Center"))
        m_nGridSnap = 1;
}

CProjectionOptions CVLTView::GetProjectionOptions() const
{
    return m_pDocVars != nullptr ? m_pDocVars->m_projectionOptions : CProjectionOptions();
}

// Show can turn the overlay on but not off: false leaves its visibility alone. No undo step is
// recorded here.
void CVLTView::SetProjectionOverlayOptions(CProjectionOptions options, bool show)
{
    if (m_pDocVars == nullptr || m_pDoc == nullptr)
        return;
    if (m_pMapWindow != nullptr)
        m_pMapWindow->SetCursor(wxCursor(wxCURSOR_WAIT));
    m_projectionOverlay->SetProjectionOverlayOptions(options);
    m_pDocVars->m_projectionOptions = options;
    if (show) {
        m_projectionOverlay->SetVisible(true);
    }
    m_projectionOverlay->PreRenderProjectionOverlay(GetMapSize(), m_zoomToolSettings.ZoomFactor, 1.0);
    TriggerScreenUpdate(SCREEN_UPDATE_FULL, nullptr, kNone);
}

void CVLTView::SetBorderOptions(CBorderOptions options, bool show, bool record)
{
    if (m_pDocVars == nullptr || m_pDoc == nullptr)
        return;
    if (m_pMapWindow != nullptr)
        m_pMapWindow->SetCursor(wxCursor(wxCURSOR_WAIT));
    // Read before show can switch the overlay on; the recorded step needs the earlier state.
    const bool shownBefore = m_bordersOverlay->GetVisible();
    m_bordersOverlay->SetBorderOverlayOptions(options);
    m_pDocVars->m_borderOptions = options;
    if (show) {
        m_bordersOverlay->SetVisible(true);
    }
    m_bordersOverlay->PreRenderBorders(GetMapSize(), m_zoomToolSettings.ZoomFactor, 1.0);
    // Visibility is read again here, so the roses learn of an overlay that show has just switched
    // on.
    UpdateWindroseOverall(m_pDocVars->m_mapProperties, options, m_bordersOverlay->GetVisible());
    if (record) {
        m_pDoc->DocVarsUpdate(UNDO_TARGET_BORDER, UNDO_ACTION_CHANGE, GetMapSizeRect(), GetVectorSelectedIDs());
        // One entry goes in for each border step recorded here, so the two must stay paired.
        // Hidden borders set with show and record both true push false.
        m_borderStepsShown.steps.push_back(shownBefore);
        TriggerScreenUpdate(SCREEN_UPDATE_FULL, nullptr, kNone);
    }
}
