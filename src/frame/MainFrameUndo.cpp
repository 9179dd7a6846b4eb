// Undo and redo of the main frame: a step of the document's undo manager, then everything
// derived from the document variables brought into line; or, while an item is being drawn, its
// last segment; or, while a label's text is typed, the text toggled.
#include "frame/MainFrameWx.h"

#include <algorithm>
#include "app/VizOdirazaDoc.h"
#include "frame/MainFrameEvents.h"
#include "frame/PaneWindows.h"
#include "toolbars/ToolOptionsWndWx.h"
#include "windows/LayersWnd.h"
#include "controls/CustomTreeCtrl.h"
#include "items/annotation/LabelItem.h"
#include "items/core/parent/ParentItem.h"
#include "items/landmass/LandmassItem.h"
#include "view/MapWindow.h"
#include "view/VLTView.h"

namespace {

// The tool items searched for a segment to undo, in order, with whether they need two points
// (else one point or a starting point).
struct SegmentItem {
    ItemType kind;
    bool twoPoints;
};
constexpr SegmentItem kSegmentItems[] = {
    {ITEM_LANDMASS, true},      {ITEM_REGION, true},       {ITEM_CONTOUR_REGION, true}, {ITEM_BOUNDARY, true},
    {ITEM_WATER, true},         {ITEM_RIVER, false},       {ITEM_ROAD, false},          {ITEM_TRAVEL_ROUTE, false},
    {ITEM_LINE, false},         {ITEM_LEGEND, false},      {ITEM_CORRIDOR, false},      {ITEM_CLOSED_AREA, false},
    {ITEM_CAVE, false},         {ITEM_POOL, false},        {ITEM_WALL, false},          {ITEM_STRUCTURE, false},
    {ITEM_STAIRS, false},       {ITEM_PATH, false},        {ITEM_STREAM, false},        {ITEM_ZONE, false},
    {ITEM_SHAPE, false},        {ITEM_RAILROAD, false},    {ITEM_MEASURE_TOOL, true},        {ITEM_PARTITION, true},
    {ITEM_PLOT, true},          {ITEM_BUILDING, true},     {ITEM_CITY_WALL, true},      {ITEM_WALL_TOWER, true},
    {ITEM_BRIDGE, true},
};

int PathPointCount(CItem* item)
{
    Gdiplus::GraphicsPath* path = item->GetItemPath();
    return path != nullptr ? path->GetPointCount() : 0;
}

bool Qualifies(CItem* item, bool twoPoints)
{
    const int points = PathPointCount(item);
    if (twoPoints)
        return points >= 2;
    if (points >= 1)
        return true;
    const Gdiplus::PointF start = item->GetStartingPoint();
    return start.X != -1 && start.Y != -1;
}

// The first of the view's tool items with a segment to undo, null without one.
CItem* FindSegmentItem(CVLTView* view)
{
    for (const SegmentItem& entry : kSegmentItems) {
        CItem* item = view->GetToolItem(entry.kind);
        if (item != nullptr && Qualifies(item, entry.twoPoints))
            return item;
    }
    return nullptr;
}

// The smallest rectangle holding both, from their corners. An empty one (a snapshot that named
// no change, as the history's first) adds nothing: its corner at the origin would widen the
// redraw to the map's corner.
Gdiplus::RectF CornerUnion(const Gdiplus::RectF& a, const Gdiplus::RectF& b)
{
    const auto empty = [](const Gdiplus::RectF& r) { return r.Width <= 0 && r.Height <= 0; };
    if (empty(a))
        return b;
    if (empty(b))
        return a;
    const float left = std::min(a.X, b.X), top = std::min(a.Y, b.Y);
    const float right = std::max(a.X + a.Width, b.X + b.Width), bottom = std::max(a.Y + a.Height, b.Y + b.Height);
    return Gdiplus::RectF(left, top, right - left, bottom - top);
}

// A legend that the rectangle of a step meets is drawn again whole, its box and every sample: the
// automatic texts stand beside the samples, outside the rectangle the step names, and a sample
// that a join or its undo changed keeps its old picture unless it is named.
void TakeInLegends(const CDocVars& vars, Gdiplus::RectF& rect, std::vector<int>& ids)
{
    if (rect.Width <= 0 && rect.Height <= 0)
        return;
    const auto meets = [](const Gdiplus::RectF& a, const Gdiplus::RectF& b) {
        return a.X <= b.X + b.Width && b.X <= a.X + a.Width && a.Y <= b.Y + b.Height && b.Y <= a.Y + a.Height;
    };
    const Gdiplus::RectF reached = rect;
    for (CLandmassItem* landmass : vars.m_landmasses)
        for (CItem* item : landmass->lists[ITEM_LEGEND]) {
            auto* legend = dynamic_cast<CParentItem*>(item);
            const Gdiplus::RectF whole = item->GetBoundsWithDangle();
            if (legend == nullptr || !meets(whole, reached))
                continue;
            rect = CornerUnion(rect, whole);
            ids.push_back(legend->GetItemID());
            std::vector<CItem*> samples;
            legend->GetAllChildrenVector(&samples);
            for (CItem* sample : samples)
                ids.push_back(sample->GetItemID());
        }
}

// The ids of the map's landmasses, in order.
std::vector<int> LandmassIds(const CDocVars& vars)
{
    std::vector<int> ids;
    for (CLandmassItem* landmass : vars.m_landmasses)
        ids.push_back(landmass->GetItemID());
    return ids;
}

// A landmass the step's read made anew (a pasted island given back by redo) holds its slots
// from the snapshot, with whatever picture they keep: it is drawn again whatever the step names.
std::vector<int> WithLandmassesMadeAnew(std::vector<int> ids, const std::vector<int>& before, const CDocVars& vars)
{
    for (CLandmassItem* landmass : vars.m_landmasses) {
        const int id = landmass->GetItemID();
        if (std::find(before.begin(), before.end(), id) == before.end() &&
            std::find(ids.begin(), ids.end(), id) == ids.end())
            ids.push_back(id);
    }
    return ids;
}

// The tree's expansion goes with the snapshot the map is about to leave.
void KeepLayersExpansion(CMainFrameWx* frame, CVizOdirazaDoc* doc)
{
    if (frame->m_layersWnd != nullptr && frame->m_layersWnd->GetTreeCtrl() != nullptr)
        doc->GetUpdateMgr()->KeepLayersExpansion(frame->m_layersWnd->GetTreeCtrl()->GetExpandedState());
}

} // namespace

bool CMainFrameWx::IsTextInput(CVizOdirazaDoc*) const
{
    CVLTView* view = GetCurrentView();
    CLabelItem* label = view != nullptr ? view->GetLabelToolItem() : nullptr;
    if (label == nullptr)
        return false;
    return label->IsEditing() || (label->IsValid() && m_appData.m_nToolSubType == TOOL_LABEL);
}

void CMainFrameWx::OnMenuUndoUpdate(wxUpdateUIEvent& event)
{
    CVLTView* view = GetCurrentView();
    CVizOdirazaDoc* doc = GetCurrentDocument();
    if (view == nullptr || doc == nullptr) {
        event.Enable(false);
        return;
    }
    if (IsTextInput(doc)) {
        CLabelItem* label = view->GetLabelToolItem();
        if (!label->CanUndoRedo()) {
            event.Enable(false);
            return;
        }
        event.SetText(_("Undo Text Input") + "\tCtrl+Z");
        event.Enable(true);
        return;
    }
    if (view->IsAddingDrawnItems()) {
        // a freehand stroke has no segment to take back
        if (view->GetCurrentPenType() == PEN_FREEHAND) {
            event.Enable(false);
            return;
        }
        event.SetText(_("Undo Segment") + "\tCtrl+Z");
        event.Enable(true);
        return;
    }
    event.SetText(doc->GetUndoString() + "\tCtrl+Z");
    event.Enable(doc->WeHaveUndosLeft() != 0);
}

void CMainFrameWx::OnMenuRedoUpdate(wxUpdateUIEvent& event)
{
    CVLTView* view = GetCurrentView();
    CVizOdirazaDoc* doc = GetCurrentDocument();
    if (view == nullptr || doc == nullptr || view->IsAddingDrawnItems()) {
        event.Enable(false);
        return;
    }
    event.SetText(doc->GetRedoString() + "\tCtrl+Shift+Z");
    event.Enable(doc->WeHaveRedosLeft() != 0);
}

namespace {

// Where the view draws the boxes of what is selected now, empty when nothing is. The one box
// round a group or round several items under the transform tool may stand beyond the items (a
// turned box, its handles): its place is taken in too, the margin beside the map included.
Gdiplus::RectF SelectionBoxesOf(CVLTView* view)
{
    if (view->GetFirstSelectedItem() == nullptr)
        return Gdiplus::RectF(0, 0, 0, 0);
    const Gdiplus::RectF items = view->GrowByUpdateMargin(view->GetSelectionRect(false));
    const CBoundingMagic& box = view->GetSelectionBox();
    const bool whole = view->IsGroupSelected() ||
                       (view->IsMultiSelection() && view->GetAppData()->m_nToolSubType == TOOL_TRANSFORM);
    if (!whole || !box.IsValid())
        return items;
    return CornerUnion(items, view->GrowByUpdateMargin(box.GetBounds(view->GetSelectionAngle())));
}

} // namespace

void CMainFrameWx::KeepUndoRedoLabels()
{
    wxMenuBar* bar = GetMenuBar();
    if (bar == nullptr)
        return;
    const auto keep = [this, bar](int id, void (CMainFrameWx::*update)(wxUpdateUIEvent&)) {
        wxMenuItem* item = bar->FindItem(id);
        if (item == nullptr)
            return;
        wxUpdateUIEvent event(id);
        event.SetEventObject(this);
        (this->*update)(event);
        if (event.GetSetText() && event.GetText() != item->GetItemLabel())
            item->SetItemLabel(event.GetText());
    };
    keep(8023, &CMainFrameWx::OnMenuUndoUpdate);
    keep(8024, &CMainFrameWx::OnMenuRedoUpdate);
}

namespace {

// The label being typed takes back (or gives again) its last text change, redrawn where it stood
// and where it stands.
void SwapTypedText(CVLTView* view)
{
    CLabelItem* label = view->GetLabelToolItem();
    view->AddToDirtyRegion(label->GetDrawnReach());
    label->UndoRedo();
    view->AddToDirtyRegion(label->GetDrawnReach());
    view->TriggerScreenUpdate(SCREEN_UPDATE_TEMP_ITEM, nullptr, Gdiplus::PointF(-1, -1));
}

} // namespace

void CMainFrameWx::OnMenuUndoClick(wxCommandEvent&)
{
    wxBusyCursor busy;
    CVLTView* view = GetCurrentView();
    CVizOdirazaDoc* doc = GetCurrentDocument();
    if (view == nullptr || doc == nullptr)
        return;
    // Text input first, as the menu entry reads: a label along a path counts as an item being
    // drawn, yet it has no segment to take back, and its typed text would never be undone.
    if (IsTextInput(doc)) {
        view->EmptyDirtyRegion();
        SwapTypedText(view);
        return;
    }
    if (view->IsAddingDrawnItems()) {
        if (view->GetCurrentPenType() == PEN_FREEHAND)
            return;
        CItem* item = FindSegmentItem(view);
        const Gdiplus::RectF rect = item != nullptr ? item->UndoSegment() : Gdiplus::RectF(0, 0, 0, 0);
        view->AddToDirtyRegion(rect);
        view->TriggerScreenUpdate(SCREEN_UPDATE_TEMP_ITEM, nullptr, Gdiplus::PointF(-1, -1));
        return;
    }
    view->EmptyDirtyRegion();
    CDocVars* vars = doc->DocVarsGetPointer();
    const wxSize size = vars->m_mapProperties.m_size;
    const UndoRedoParams params = vars->GetUndoRedoParams();
    const CTheme theme = vars->m_theme;
    const bool layers = UndoStepChangesLayersTree(params.undoTarget, params.undoAction);
    KeepLayersExpansion(this, doc);
    const Gdiplus::RectF selection = SelectionBoxesOf(view);
    const bool steps = doc->WeHaveUndosLeft() != 0;
    const std::vector<int> landmasses = LandmassIds(*vars);
    doc->DocVarsUndo();
    // the map now differs from what was last saved (or auto-saved)
    if (steps)
        doc->Modify(true);
    RestoreAfterUndoRedo(view, doc, true, params.undoTarget, params.undoAction,
                         WithLandmassesMadeAnew(params.itemIds, landmasses, *vars), theme, size, layers,
                         params.dirty, selection);
}

void CMainFrameWx::OnMenuRedoClick(wxCommandEvent&)
{
    CVLTView* view = GetCurrentView();
    CVizOdirazaDoc* doc = GetCurrentDocument();
    if (view == nullptr || doc == nullptr || view->IsAddingDrawnItems())
        return;
    wxBusyCursor busy;
    view->EmptyDirtyRegion();
    if (IsTextInput(doc)) {
        SwapTypedText(view);
        return;
    }
    CDocVars* vars = doc->DocVarsGetPointer();
    const wxSize size = vars->m_mapProperties.m_size;
    const UndoRedoParams params = vars->GetUndoRedoParams();
    const CTheme theme = vars->m_theme;
    const bool layers = UndoStepChangesLayersTree(params.redoTarget, params.redoAction);
    KeepLayersExpansion(this, doc);
    const Gdiplus::RectF selection = SelectionBoxesOf(view);
    const bool steps = doc->WeHaveRedosLeft() != 0;
    const std::vector<int> landmasses = LandmassIds(*vars);
    doc->DocVarsRedo();
    if (steps)
        doc->Modify(true);
    RestoreAfterUndoRedo(view, doc, false, params.redoTarget, params.redoAction,
                         WithLandmassesMadeAnew(vars->GetUndoRedoParams().itemIds, landmasses, *vars), theme, size,
                         layers, params.dirty, selection);
}

void CMainFrameWx::RestoreAfterUndoRedo(CVLTView* view, CVizOdirazaDoc* doc, bool undo, UndoRedoTarget target,
                                        UndoRedoAction action, std::vector<int> ids, const CTheme& themeBefore,
                                        wxSize sizeBefore, bool layersChange, Gdiplus::RectF before,
                                        Gdiplus::RectF selectionBefore)
{
    CDocVars* vars = doc->DocVarsGetPointer();
    const wxSize size = vars->m_mapProperties.m_size;
    const bool resized = size != sizeBefore;
    const double zoom = view->GetZoom();

    // the document's overlays take the restored options; re-rendered only when these changed
    if (CGridOverlay* grids = view->GetGridOverlay()) {
        if (resized || grids->GetAllGridOverlayOptions() != vars->m_gridOptions) {
            // A map made wider or narrower (Map > Setup...) fits its grids to the new size but
            // leaves alone which of them are drawn: those grids stay as the user left them. A
            // step that changed the grids themselves shows every grid.
            std::vector<bool> drawn;
            if (resized && grids->GetNumberofGrids() == int(vars->m_gridOptions.size()))
                for (int i = 0; i < grids->GetNumberofGrids(); ++i)
                    drawn.push_back(grids->GetVisible(i));
            grids->SetAllGridOverlayOptions(vars->m_gridOptions);
            grids->SetAllVisible(true);
            for (size_t i = 0; i < drawn.size(); ++i)
                grids->SetVisible(drawn[i], int(i));
            grids->PreRenderGrid(size, zoom, 1.0);
        } else if (target == UNDO_TARGET_GRID) {
            // a step that changed no grid but whether they are drawn (Map > Show Grid)
            view->ShowGridsAsStored();
        }
        // The map keeps its grids as they are drawn, whatever the snapshot held: the next change
        // that takes the map's list (a narrower map, a new map made from it) would hide a grid
        // shown here.
        const int count = std::min(grids->GetNumberofGrids(), int(vars->m_gridOptions.size()));
        for (int i = 0; i < count; ++i)
            vars->m_gridOptions[size_t(i)].SetShow(grids->GetVisible(i));
    }
    if (CBordersOverlay* borders = view->GetBordersOverlay()) {
        if (resized || !(borders->GetBorderOverlayOptions() == vars->m_borderOptions)) {
            borders->SetBorderOverlayOptions(vars->m_borderOptions);
            borders->PreRenderBorders(size, zoom, 1.0);
            view->UpdateWindroseOverall(vars->m_mapProperties, vars->m_borderOptions,
                                        doc->m_bordersOverlay.GetVisible());
        }
    }
    // A wind rose read back from the step knows neither the map's size nor its border: without
    // them its rays would stop short of the edge.
    view->SetWindrosesMapCopies(vars->m_mapProperties, vars->m_borderOptions, doc->m_bordersOverlay.GetVisible());
    if (CProjectionOverlay* projection = view->GetProjectionOverlay()) {
        if (resized || !(projection->GetProjectionOverlayOptions() == vars->m_projectionOptions)) {
            projection->SetProjectionOverlayOptions(vars->m_projectionOptions);
            projection->PreRenderProjectionOverlay(size, zoom, 1.0);
        }
    }
    // the projection or border overlay as its step found it (Undo) or left it (Redo)
    view->FollowOverlayStep(target, undo);
    if (!vars->m_landmasses.empty())
        vars->m_landmasses.front()->SetBaseLandmassSize(size);
    // the restored canvas, unless a creation tool's record is shown
    if (m_appData.m_nToolType != TOOL_TYPE_CREATE && m_propertiesWnd != nullptr)
        m_propertiesWnd->SetCanvasProperties(vars->m_canvas.GetProperties());

    // a restored theme runs the selection's handlers first, with what the read-back selected
    const bool themed = !(vars->m_theme == themeBefore);
    if (themed) {
        doc->SetMapTheme(vars->m_theme, false);
        if (MapHasSelection(doc)) {
            wxCommandEvent selection(UWM_ITEM_SELECTION, 0);
            selection.SetInt(0);
            OnItemSelection(selection);
        } else {
            wxCommandEvent tool(UWM_TOOL_SELECTION, 0);
            tool.SetInt(m_appData.m_nToolSubType);
            tool.SetExtraLong(m_appData.m_nToolType);
            OnToolSelection(tool);
        }
    }
    // nothing stays selected; the read-back listed what is selected, which is all it visits
    if (themed)
        view->ForcedDeselectAllItems(true);
    else
        view->ForcedDeselectAfterReadBack(true);
    view->SetAllItemsAutoLabelOptions(vars->m_autoLabelOptions, false);

    // An item the reload made anew holds no picture yet: it is redrawn whatever ids the step names
    // (an added item's step may name none). A feature the read passed over is left out.
    for (CLandmassItem* landmass : vars->m_landmasses)
        landmass->AddUndrawnIds(ids, doc->GetUpdateMgr()->GetReadsBeforeLastRead());
    Gdiplus::RectF rect = CornerUnion(before, vars->GetUndoRedoParams().dirty);
    // Where the selection's boxes stood the pictures were composed while it was selected (a
    // light's selection composes the room around it): the read-back passes over those items, so
    // that area is composed again from their pictures too, not only shown again.
    // A step that names no change (an Undo or Redo with none left) still lets the selection go: a
    // landmass picked with the points tool is drawn as it is edited, and must be drawn again.
    if (selectionBefore.Width > 0 && selectionBefore.Height > 0)
        rect = CornerUnion(rect, selectionBefore);
    TakeInLegends(*vars, rect, ids);
    view->ReCalculateShoreline(rect);
    if (target == UNDO_TARGET_MAP)
        view->ReCalculateScroll();
    if (rect.Width == 0 && rect.Height == 0) {
        view->TriggerScreenUpdate(SCREEN_UPDATE_VIEW, nullptr, Gdiplus::PointF(-1, -1));
    } else if (rect.Width == float(size.x) && rect.Height == float(size.y)) {
        view->ReRenderAll(rect, target == UNDO_TARGET_MAP, true, &ids, action, target);
        view->TriggerScreenUpdate(SCREEN_UPDATE_FULL, nullptr, Gdiplus::PointF(-1, -1));
    } else {
        // Only undo widens a map step to the whole map.
        if (undo && target == UNDO_TARGET_MAP && (float(size.x) > rect.Width || float(size.y) > rect.Height))
            rect = Gdiplus::RectF(0, 0, float(size.x), float(size.y));
        view->ReRenderAll(rect, target == UNDO_TARGET_MAP, true, &ids, action, target);
        if (selectionBefore.Width > 0 && selectionBefore.Height > 0)
            view->AddToDirtyRegion(selectionBefore);
        // A map of another size sits elsewhere in the window (a narrower one centred further in):
        // the whole window is painted again, else the margins beside it keep the old map.
        view->TriggerScreenUpdate(resized ? SCREEN_UPDATE_FULL : SCREEN_UPDATE_DIRTY, nullptr,
                                  Gdiplus::PointF(-1, -1));
    }

    if (layersChange) {
        wxCommandEvent update(UWM_UPDATE_LAYERS, 0);
        OnUpdateLayers(update);
        SetTreeExpandedState(vars->GetLayersExpansionState());
    } else if (m_layersWnd != nullptr && (action == UNDO_ACTION_LOCK || target == UNDO_TARGET_SELECTION_16)) {
        m_layersWnd->ShowLocks(*vars);
    }
}
