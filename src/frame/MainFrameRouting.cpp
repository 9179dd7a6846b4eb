// The main frame's routing of the custom events: tools, settings, properties and selection; the
// layers tree; the view's life, zoom and status; the mini map and presets; links.
#include "frame/MainFrameWx.h"

#include <malloc.h>
#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <unordered_set>
#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/process.h>
#include <wx/progdlg.h>
#include <wx/statusbr.h>
#include <wx/utils.h>
#include <wx/weakref.h>
#include "dialogs/common/FileDialogFolder.h"
#include "app/AppMessages.h"
#include "app/VizOdirazaDoc.h"
#include "archive/InterfaceGlobals.h"
#include "archive/files/ItemType.h"
#include "controls/CustomTreeCtrl.h"
#include "frame/EventRecord.h"
#include "dialogs/common/QuestionDlg.h"
#include "frame/MainFrameEvents.h"
#include "frame/PaneWindows.h"
#include "gdiplus/KeptPixels.h"
#include "toolbars/PointsEditToolbar.h"
#include "toolbars/ToolOptionsWndWx.h"
#include "windows/LayersWnd.h"
#include "items/core/LayersItem.h"
#include "items/annotation/LabelItem.h"
#include "items/core/parent/ParentItem.h"
#include "items/landmass/LandmassItem.h"
#include "properties/map/CanvasProperties.h"
#include "properties/dungeon/DoorWinProperties.h"
#include "properties/annotation/LabelProperties.h"
#include "properties/overland/LandmassProperties.h"
#include "properties/annotation/LinkProperties.h"
#include "view/MapWindow.h"
#include "view/PropertiesEventRecord.h"
#include "view/VLTView.h"
#include "view/ViewHost.h"
#include "items/landmass/Shoreline.h"
#include "view/overlays/BordersOverlay.h"
#include "view/overlays/GridOverlay.h"
#include "view/overlays/ProjectionOverlay.h"

namespace {

constexpr int kSeveralKinds = 38;

// The current view's recent and bookmarked presets of the kind (null where it has none).
std::pair<CPresetList*, CPresetList*> ViewPresetLists(CVLTView* view, int kind)
{
    if (view == nullptr)
        return {nullptr, nullptr};
    return {view->GetPresetHistoryList()->GetPresetList(ItemType(kind)),
            view->GetPresetBookmarkList()->GetPresetList(ItemType(kind))};
}

std::vector<CItem*>* ChildList(CItem* parent, ItemType kind)
{
    auto* holder = dynamic_cast<CParentItem*>(parent);
    return holder != nullptr && kind != ITEM_NONE ? holder->GetItemArrayForItem(kind) : nullptr;
}

// The item at a position of a parent's child list of a kind; null when the position lies outside.
CItem* ChildAt(CItem* parent, ItemType kind, int position)
{
    std::vector<CItem*>* list = ChildList(parent, kind);
    if (list == nullptr || position < 0 || position >= int(list->size()))
        return nullptr;
    return (*list)[std::size_t(position)];
}

CVizOdirazaDoc* DocOf(CVLTView* view)
{
    return view != nullptr ? view->GetDoc() : nullptr;
}

} // namespace

// The map item or parent a layers record addresses, or null when any of its positions lies
// outside its list (a record left over from an earlier state of the map). A record without an
// item position addresses its innermost parent.
CItem* ResolveLayersRecord(const CLayersItem& record, CDocVars& vars)
{
    const int landmass = record.GetLandmassPosition();
    if (landmass < 0 || landmass >= int(vars.m_landmasses.size()))
        return nullptr;
    CItem* parent = vars.m_landmasses[std::size_t(landmass)];
    if (record.GetItemType() == ITEM_LANDMASS)
        return parent;
    if (record.GetParentItemType() != ITEM_NONE) {
        parent = ChildAt(parent, record.GetParentItemType(), record.GetParentPosition());
        if (parent == nullptr)
            return nullptr;
        if (record.GetSecondParentItemType() != ITEM_NONE) {
            parent = ChildAt(parent, record.GetSecondParentItemType(), record.GetSecondParentPosition());
            if (parent == nullptr)
                return nullptr;
        }
    }
    if (record.GetItemPosition() < 0 || record.GetItemType() == ITEM_NONE)
        return parent;
    return ChildAt(parent, record.GetItemType(), record.GetItemPosition());
}

// ---------------------------------------------------------------- tools

namespace {

// The points-edit tool keeps the selection only when it is one landmass or one child item with an
// open or closed path that is not a light source.
void ApplyPointsEditSelectionRule(CVLTView* view, CVizOdirazaDoc* doc)
{
    std::vector<CLandmassItem*>& landmasses = doc->DocVarsGetPointer()->m_landmasses;
    int count = 0;
    for (CLandmassItem* landmass : landmasses) {
        if (landmass->IsSelected())
            ++count;
        else if (landmass->IsChildSelected())
            count += landmass->IsMultiSelection() ? 2 : 1;
        if (count > 1) {
            view->ForcedDeselectAllItems(true);
            return;
        }
    }
    if (count == 0 || (!landmasses.empty() && landmasses.front()->IsSelected()))
        return;
    for (CLandmassItem* landmass : landmasses) {
        if (!landmass->IsSelected() && landmass->IsChildSelected()) {
            CItem* child = landmass->GetFirstSelectedChild();
            const bool keeps = child != nullptr && child->GetPathType() != 2 &&
                               child->GetItemType() != ITEM_LIGHT_SOURCE;
            if (!keeps)
                view->ForcedDeselectAllItems(true);
            return;
        }
    }
}

// The presets palette's kind for a chosen tool: a creation tool's item kind; for the editing tools
// their own kinds, the canvas for the selecting tools while nothing is selected. Only kinds 1 to 33
// have presets, so the palette is disabled for the others.
ItemType PresetKindOfTool(ToolType type, ToolSubType tool, bool selected)
{
    if (type == TOOL_TYPE_CREATE)
        return GetItemTypeFromToolSubType(tool);
    static const int kEditKinds[] = {43, 42, 41, 40, 39, 0, 36, 37};
    if (tool < TOOL_BOX_SELECT || tool > TOOL_PARTITION)
        return ItemType(0);
    if (!selected && tool <= TOOL_TRANSFORM)
        return ITEM_CANVAS;
    return ItemType(kEditKinds[tool]);
}

} // namespace

void CMainFrameWx::ToolSelection(ToolSubType tool, ToolType type, bool quiet, bool force)
{
    CVLTView* view = GetCurrentView();
    CVizOdirazaDoc* doc = GetCurrentDocument();
    if (view == nullptr || doc == nullptr)
        return;
    const bool changed = tool != m_appData.m_nToolSubType;
    bool selected = false;
    for (CLandmassItem* landmass : doc->DocVarsGetPointer()->m_landmasses)
        selected = selected || landmass->IsSelected() || landmass->IsChildSelected();
    if (type != TOOL_TYPE_CREATE) {
        if ((changed || force) && tool <= TOOL_PARTITION) {
            if (tool == TOOL_POINTS_EDIT) {
                m_pointEditToolSettings.NodeAction = PointEditAction(0);
                ApplyPointsEditSelectionRule(view, doc);
            }
            UpdateToolBarOptions(TOOL_TYPE_EDIT, tool);
            if (tool == TOOL_ZOOM && m_toolOptionsWnd != nullptr) {
                m_appData.m_zoomToolSettings.ZoomFactor = view->GetZoom();
                m_toolOptionsWnd->SetToolWindow(TOOL_TYPE_EDIT, TOOL_ZOOM, &m_appData.m_zoomToolSettings);
            }
        }
        if (tool >= TOOL_ZOOM && tool <= TOOL_PARTITION && m_propertiesWnd != nullptr)
            m_propertiesWnd->SetPropertyWindow(ItemType(0), false);
        if (!selected && m_propertiesWnd != nullptr) {
            if (tool <= TOOL_TRANSFORM)
                m_propertiesWnd->SetCanvasProperties(doc->DocVarsGetPointer()->m_canvas.GetProperties());
            else
                m_propertiesWnd->SetPropertyWindow(ItemType(0), false);
        }
    } else if (tool >= TOOL_LANDMASS && tool <= TOOL_LEGEND) {
        if (changed || force)
            UpdateToolBarOptions(TOOL_TYPE_CREATE, tool);
        ShowCreationToolDefaults(view, doc, tool);
    }
    if (m_appSettings.tutorialMode && m_tutorialWnd != nullptr)
        m_tutorialWnd->SetToolSelected(type, tool);
    if (m_toolWnd != nullptr)
        m_toolWnd->SelectTool(tool);
    // (a forced choice names a tool the view has switched to already, as Escape does: the
    // palette follows it where it still shows another kind)
    const ItemType kind = PresetKindOfTool(type, tool, view->IsItemSelected());
    if (m_presetPaletteWnd != nullptr && (changed || (force && m_presetPaletteWnd->GetItemType() != int(kind)))) {
        // the kind's last recent preset shows its theme; otherwise the kind alone
        const auto [recent, marks] = ViewPresetLists(view, kind);
        if (CPreset* last = view->GetPresetHistoryList()->GetLastPreset(kind))
            m_presetPaletteWnd->SetPreset(last, recent, marks);
        else
            m_presetPaletteWnd->SetItemType(kind, recent, marks);
    }
    view->SetTool(tool, type, false, quiet, false);
    // The view's switch deselects without a notice and posts one only while something stays
    // selected: a selection it emptied is mirrored here, so that the layers tree keeps no row
    // selected and its Copy and Delete do not act on a selection the map no longer has.
    if (selected && !quiet && !view->IsItemSelected())
        SelectLayersItems();
    m_appData.m_nToolSubType = tool;
    m_appData.m_nToolType = type;
    GetViewHost().appData.m_nToolSubType = tool;
    GetViewHost().appData.m_nToolType = type;
    if (view->GetScrolledWindow() != nullptr)
        view->GetScrolledWindow()->SetFocus();
}

void CMainFrameWx::UpdateToolBarOptions(ToolType type, ToolSubType tool)
{
    CVLTView* view = GetCurrentView();
    CVizOdirazaDoc* doc = GetCurrentDocument();
    if (view == nullptr || doc == nullptr || m_toolOptionsWnd == nullptr)
        return;
    // Every creation tool, the legend's bar included (the windrose has none: its choice empties the row).
    if ((type == TOOL_TYPE_EDIT && tool > TOOL_PARTITION) || (type == TOOL_TYPE_CREATE && (tool < TOOL_LANDMASS || tool > TOOL_LEGEND)) ||
        (type != TOOL_TYPE_EDIT && type != TOOL_TYPE_CREATE))
        return;
    const CMapProperties& map = doc->DocVarsGetPointer()->m_mapProperties;
    CItem* first = view->GetFirstSelectedItem();
    const CToolSettings* record = nullptr;
    switch (tool) {
    case TOOL_BOX_SELECT:
    case TOOL_SELECT:
        record = &m_selectToolSettings;
        break;
    case TOOL_TRANSFORM: {
        m_toolOptionsWnd->SetSelectionState(first != nullptr);
        m_toolOptionsWnd->SetTransformScaleMode(view->GetSelectionTransformScaleMode());
        m_toolOptionsWnd->SetMapInfo(map.m_resolution, map.m_worldUnit, map.m_worldUnitValue, map.m_mapUnitValue);
        // The selection's size as a typed size replaces it: a single turned item's own size,
        // else the selection rectangle (not the tight one).
        const Gdiplus::RectF rect = view->GetTypedSizeRect();
        m_selectToolSettings.SetSelectionSize(double(rect.Width), double(rect.Height));
        record = &m_selectToolSettings;
        break;
    }
    case TOOL_POINTS_EDIT: {
        m_toolOptionsWnd->SetSelectionState(first != nullptr);
        const bool path = first != nullptr && first->GetPathType() != 2;
        m_toolOptionsWnd->SetShapeEditParams(
            path, first != nullptr && first->IsSegmentEditable(),
            first != nullptr && first->GetPathType() == 0 && first->GetItemType() != ITEM_STAIRS &&
                first->GetItemType() != ITEM_BRIDGE && first->GetItemType() != ITEM_LABEL);
        record = &m_pointEditToolSettings;
        break;
    }
    default:
        // measure, partition and the creation tools: their records, shared with the views
        record = GetViewHost().tools.Of(tool);
        // the bars that convert sizes between pixels and map units get the map's units first
        switch (tool) {
        case TOOL_RIVER: case TOOL_ROAD: case TOOL_ROOM: case TOOL_STRUCTURE: case TOOL_WALL: case TOOL_POOL:
        case TOOL_PATH: case TOOL_STREAM: case TOOL_ZONE: case TOOL_SHAPE: case TOOL_RAILROAD: case TOOL_PLOT:
        case TOOL_BUILDING: case TOOL_CITY_WALL:
            if (type == TOOL_TYPE_CREATE)
                m_toolOptionsWnd->SetMapInfo(map.m_resolution, map.m_worldUnit, map.m_worldUnitValue,
                                             map.m_mapUnitValue);
            break;
        default:
            break;
        }
        break;
    }
    m_toolOptionsWnd->SetToolWindow(type, tool, record);
}

void CMainFrameWx::OnToolSelection(wxCommandEvent& event)
{
    const ToolSubType tool = ToolSubType(event.GetInt());
    const ToolType type = ToolType(event.GetExtraLong());
    // The palette's button of the current tool clicked again ends the item being drawn with it, as
    // choosing another tool does; the view's own requests for the current tool (its settings
    // followed while it draws) leave the item as it is.
    CVLTView* view = GetCurrentView();
    if (view != nullptr && m_toolWnd != nullptr && event.GetEventObject() == m_toolWnd)
        view->FinishOnToolChosenAgain(tool, type);
    ToolSelection(tool, type, false, event.GetString() == "1");
}

void CMainFrameWx::OnSettingsChange(wxCommandEvent& event)
{
    // The holder is freed when this returns, also without a view.
    const std::unique_ptr<CToolSettingsHolder> holder = TakeSettingsHolder(event);
    if (!holder || GetCurrentView() == nullptr)
        return;
    GetCurrentView()->SetToolSettings(holder->GetSettings(), event.GetInt());
}

void CMainFrameWx::OnPropertiesChange(wxCommandEvent& event)
{
    const int value = event.GetInt();
    if (((unsigned(value) >> 30) & 3u) == 0 && m_presetPaletteWnd != nullptr)
        m_presetPaletteWnd->ClearSelection();
    // A panel's record (sent) stays the panel's; the view's posted copy is freed here.
    CVLTView* view = GetCurrentView();
    const int kind = value & 0xFFFF;
    CItemProperties* record = GetPropertiesEventRecord(event, kind);
    if (view != nullptr && record != nullptr) {
        std::vector<int> none;
        auto* ids = static_cast<std::vector<int>*>(event.GetClientData());
        if (ids == nullptr)
            ids = &none;
        switch (kind) {
        case ITEM_CANVAS: view->SetCanvasProperties(record, true); break;
        case ITEM_LANDMASS: view->SetLandmassProperties(*static_cast<CLandmassProperties*>(record), ids); break;
        case ITEM_DOOR_WINDOW: view->SetDoorWinProperties(*static_cast<CDoorWinProperties*>(record), ids); break;
        case ITEM_LABEL: view->SetLabelProperties(*static_cast<CLabelProperties*>(record), ids); break;
        case ITEM_LINK: view->SetLinkProperties(*static_cast<CLinkProperties*>(record), ids); break;
        default: view->SetItemProperties(record, ids); break;
        }
    }
    FreeEventRecord(event);
}

void CMainFrameWx::OnNameChange(wxCommandEvent& event)
{
    CVLTView* view = GetCurrentView();
    CItemProperties* record = GetPropertiesEventRecord(event, event.GetInt() & 0xFFFF);
    if (view != nullptr && record != nullptr)
        view->ChangeName(*record);
    FreeEventRecord(event);
}

void CMainFrameWx::OnItemSelection(wxCommandEvent& event)
{
    if (event.GetInt() == 0)
        SelectLayersItems();
    CVLTView* view = GetCurrentView();
    CVizOdirazaDoc* doc = GetCurrentDocument();
    if (view == nullptr || doc == nullptr || m_propertiesWnd == nullptr || m_presetPaletteWnd == nullptr)
        return;
    std::vector<CLandmassItem*>& landmasses = doc->DocVarsGetPointer()->m_landmasses;
    const int count = int(landmasses.size());

    bool locked = false;
    for (int i = count - 1; i >= 0 && !locked; --i) {
        CLandmassItem* l = landmasses[std::size_t(i)];
        locked = (l->IsSelected() && l->GetLockPropertiesStatus()) ||
                 (!l->IsSelected() && l->IsChildSelected() && l->GetChildLockPropertiesStatus());
    }

    std::vector<int> ids;
    CLandmassProperties merged;
    int mergedCount = 0;
    // The selection's angle, shown by the transform bar: a lone landmass's or the first selected
    // child's own, the selection box's for several.
    double angle = 0.0;
    bool several = false;
    bool doneByChild = false;
    const bool baseChildren = count > 0 && landmasses[0]->IsChildSelected();
    for (int i = count - 1; i >= 0 && !several && !doneByChild; --i) {
        CLandmassItem* l = landmasses[std::size_t(i)];
        if (l->IsSelected()) {
            if (baseChildren) {
                several = true;
                break;
            }
            if (mergedCount == 0)
                merged = l->GetLandmassProperties();
            else
                merged + l->GetLandmassProperties();
            angle = mergedCount == 0 ? l->GetRotationAngle() : view->GetRotationAngle();
            ++mergedCount;
            ids.push_back(l->GetItemID());
        } else if (l->IsChildSelected()) {
            if (l->IsMultitypeSelection()) {
                several = true;
                break;
            }
            CItemProperties* record = l->GetSelectedItemProperties(&ids);
            if (CItem* child = l->GetFirstSelectedChild())
                angle = child->GetRotationAngle();
            if (record != nullptr) {
                // the panel's variant for the selection's kind before the record is shown
                switch (record->GetItemType()) {
                case ITEM_STAIRS:
                    m_propertiesWnd->SetStairType(StairType(l->GetSelectedStairsType()));
                    break;
                case ITEM_BUILDING:
                    m_propertiesWnd->SetBuildingType(BuildingType(l->GetSelectedBuildingType()), false);
                    break;
                case ITEM_LABEL:
                    m_propertiesWnd->SetLabelType(l->IsSelectedLabelPathLabel() ? LABEL_TYPE_PATH : LABEL_TYPE_POINT);
                    if (m_appData.m_nToolSubType == TOOL_LABEL && m_toolOptionsWnd != nullptr)
                        m_toolOptionsWnd->SetToolWindow(m_appData.m_nToolType, ToolSubType(41), nullptr);
                    break;
                case ITEM_FEATURE:
                    m_propertiesWnd->SetFeatureType(FeatureType(l->GetSelectedFeatureType()), false);
                    break;
                default:
                    break;
                }
                m_propertiesWnd->SetProperties(record, doc->GetMapTheme(), false, &ids, locked);
            }
            if (record != nullptr) {
                const auto [recent, marks] = ViewPresetLists(view, record->GetItemType());
                m_presetPaletteWnd->SetItemType(record, recent, marks);
            } else {
                m_presetPaletteWnd->SetItemType(0);
            }
            doneByChild = true;
        }
    }
    if (!doneByChild) {
        if (several) {
            m_propertiesWnd->SetPropertyWindow(ItemType(kSeveralKinds), false);
            m_presetPaletteWnd->SetItemType(kSeveralKinds);
        } else if (mergedCount > 0) {
            m_propertiesWnd->SetProperties(&merged, doc->GetMapTheme(), false, &ids, locked);
            const auto [recent, marks] = ViewPresetLists(view, ITEM_LANDMASS);
            m_presetPaletteWnd->SetItemType(&merged, recent, marks);
        } else if (m_appData.m_nToolType != TOOL_TYPE_CREATE) {
            if (m_appData.m_nToolSubType == TOOL_SELECT || m_appData.m_nToolSubType == TOOL_TRANSFORM) {
                m_propertiesWnd->SetCanvasProperties(doc->DocVarsGetPointer()->m_canvas.GetProperties());
                m_presetPaletteWnd->SetItemType(ITEM_CANVAS);
                CCanvasProperties canvas = doc->DocVarsGetPointer()->m_canvas.GetProperties();
                const auto [recent, marks] = ViewPresetLists(view, ITEM_CANVAS);
                m_presetPaletteWnd->SetItemType(&canvas, recent, marks);
            } else {
                m_presetPaletteWnd->SetItemType(0);
            }
        }
    }
    if (several)
        angle = view->GetRotationAngle();
    // The transform bar follows the selection: its angle, and its size (UpdateToolBarOptions). The
    // view takes what the bar sends next as a change from this record.
    if (m_appData.m_nToolSubType == TOOL_TRANSFORM) {
        angle = std::fmod(angle, 360.0);
        m_selectToolSettings.RotationAngle = std::isfinite(angle) ? (angle < 0.0 ? angle + 360.0 : angle) : 0.0;
        m_appData.m_scaleToolSettings = m_selectToolSettings;
    }
    if (m_appData.m_nToolSubType == TOOL_POINTS_EDIT || m_appData.m_nToolSubType == TOOL_TRANSFORM)
        UpdateToolBarOptions(m_appData.m_nToolType, m_appData.m_nToolSubType);
    if (view->GetScrolledWindow() != nullptr)
        view->GetScrolledWindow()->SetFocus();
}

void CMainFrameWx::OnDeselectAllItems(wxCommandEvent& event)
{
    CVLTView* view = GetCurrentView();
    if (view == nullptr)
        return;
    if (m_appData.m_nToolSubType == TOOL_LABEL)
        ToolSelection(TOOL_TRANSFORM, TOOL_TYPE_EDIT, true, false);
    const bool redraw = event.GetInt() != 0;
    const bool selected = redraw && view->IsItemSelected();
    view->DeselectAllItems(false, redraw, nullptr);
    // The redraw covers what stays selected, none here: the boxes of what was let go (a click
    // beside the layers window's rows) leave the screen as Deselect All takes them, the window
    // painted again from the back buffer.
    if (selected)
        view->TriggerScreenUpdate(SCREEN_UPDATE_VIEW, nullptr, Gdiplus::PointF(-1, -1));
}

void CMainFrameWx::OnNotesEditOpen(wxCommandEvent& event)
{
    if (CVLTView* view = GetCurrentView())
        view->OpenNotesEditDlg(event.GetExtraLong() != 0, event.GetInt());
}

void CMainFrameWx::OnForceFinishItem(wxCommandEvent& event)
{
    // forced: the item being drawn is finished though the tool stays
    if (CVLTView* view = GetCurrentView())
        view->SetTool(ToolSubType(event.GetExtraLong()), ToolType(event.GetInt()), true, false, false);
}

void CMainFrameWx::OnToolbarAction(wxCommandEvent& event)
{
    CVLTView* view = GetCurrentView();
    if (view == nullptr || event.GetExtraLong() != 40)
        return;
    view->ProcessSegmentToolAction(ActionTool(event.GetInt()));
}

void CMainFrameWx::OnMenuSelectallClick(wxCommandEvent&)
{
    CVLTView* view = GetCurrentView();
    CVizOdirazaDoc* doc = GetCurrentDocument();
    if (view == nullptr || doc == nullptr)
        return;
    // while a label's text is typed, its text is what gets selected
    CLabelItem* label = view->GetLabelToolItem();
    if (label != nullptr && (label->IsEditing() || (label->IsValid() && m_appData.m_nToolSubType == TOOL_LABEL))) {
        label->SelectAll();
        view->AddToDirtyRegion(label->GetDrawnReach());
        view->TriggerScreenUpdate(SCREEN_UPDATE_TEMP_ITEM, nullptr, Gdiplus::PointF(-1, -1));
        return;
    }
    wxBusyCursor busy;
    if (m_appData.m_nToolSubType != TOOL_SELECT && m_appData.m_nToolSubType != TOOL_TRANSFORM)
        ToolSelection(TOOL_TRANSFORM, TOOL_TYPE_EDIT, true, false);
    const wxSize size = doc->DocVarsGetPointer()->m_mapProperties.m_size;
    view->SelectAll(Gdiplus::RectF(0, 0, Gdiplus::REAL(size.x), Gdiplus::REAL(size.y)));
}

void CMainFrameWx::OnMenuSelectallUpdate(wxUpdateUIEvent& event)
{
    if (CVLTView* view = GetCurrentView())
        event.Enable(!view->IsAddingDrawnItems());
}

void CMainFrameWx::OnMenuDeselectallClick(wxCommandEvent&)
{
    CVLTView* view = GetCurrentView();
    CVizOdirazaDoc* doc = GetCurrentDocument();
    if (view == nullptr || doc == nullptr || !MapHasSelection(doc))
        return;
    wxCommandEvent deselect(UWM_DESELECT_ALL, 0);
    deselect.SetInt(0);
    OnDeselectAllItems(deselect);
    PostSelectionChangeEvent(false);
    view->TriggerScreenUpdate(SCREEN_UPDATE_VIEW, nullptr, Gdiplus::PointF(-1, -1));
}

void CMainFrameWx::OnMenuMapUpdate(wxUpdateUIEvent& event)
{
    event.Enable(GetCurrentView() != nullptr);
}

// ---------------------------------------------------------------- layers tree

namespace {

// The layers tree's Canvas when it holds items; none on an empty tree (the lookup would make one).
wxTreeItemId FilledCanvas(CLayersWnd* layers)
{
    if (layers == nullptr)
        return wxTreeItemId();
    CCustomTreeCtrl* tree = layers->GetTreeCtrl();
    const wxTreeItemId root = tree->GetRootItem();
    if (!root.IsOk() || tree->GetChildrenCount(root, false) == 0)
        return wxTreeItemId();
    const wxTreeItemId canvas = layers->GetCanvasTreeRoot();
    return canvas.IsOk() && tree->ItemHasChildren(canvas) ? canvas : wxTreeItemId();
}

// Runs the addition to the tree: a Canvas that held nothing before shows unfolded after, as a
// map opened with items shows it.
template <class Add> void AddUnfoldingCanvas(CLayersWnd* layers, Add add)
{
    const bool filled = FilledCanvas(layers).IsOk();
    add();
    if (const wxTreeItemId canvas = FilledCanvas(layers); !filled && canvas.IsOk())
        layers->GetTreeCtrl()->Expand(canvas);
}

} // namespace

void CMainFrameWx::SetTreeExpandedState(std::vector<bool> state)
{
    if (m_layersWnd != nullptr)
        m_layersWnd->SetTreeExpandedState(std::move(state));
}

void CMainFrameWx::OnLayersChangeParent(CLayersItem* moved, CLayersItem* target, bool last)
{
    const std::unique_ptr<CLayersItem> movedRecord(moved);
    const std::unique_ptr<CLayersItem> targetRecord(target);
    if (CVLTView* view = GetCurrentView(); movedRecord && targetRecord && view != nullptr)
        view->ChangeLayerParent(*movedRecord, *targetRecord, last);
}

wxString CMainFrameWx::GetFullItemName(CLayersItem entry)
{
    CVLTView* view = GetCurrentView();
    return view != nullptr ? view->GetFullItemName(entry) : entry.GetItemName();
}

void CMainFrameWx::OnUpdateLayers(wxCommandEvent& event)
{
    if (event.GetExtraLong() == CViewHost::kQueuedLayersRebuild) {
        int& queued = GetViewHost().queuedLayersRebuilds;
        queued = std::max(0, queued - 1);
        // A later rebuild is queued (an opened map's first one, then its activation's): that one
        // clears the tree and fills it again, so this one would be undone unseen.
        if (queued > 0 && m_bPassOverQueuedLayersRebuilds)
            return;
    }
    if (m_layersWnd == nullptr)
        return;
    ++m_layersRebuilds;
    // The whole tree is listed again from the map, its items and its overlays, and what was open
    // stays open.
    const std::vector<wxString> open = m_layersWnd->GetExpandedPaths();
    // the rows in view stay in view (a rebuild after an undo would show the first rows)
    const wxPoint viewStart = m_layersWnd->GetTreeCtrl()->GetViewStart();
    CVLTView* view = GetCurrentView();
    CVizOdirazaDoc* doc = DocOf(view);
    // The Canvas shows unfolded on a map listed anew and once it holds items; only a Canvas the
    // user folded on this map stays folded.
    CCustomTreeCtrl* tree = m_layersWnd->GetTreeCtrl();
    const wxTreeItemId listed = FilledCanvas(m_layersWnd);
    const bool canvasFolded = doc != nullptr && doc == m_layersListedDoc && listed.IsOk() && !tree->IsExpanded(listed);
    const bool sameMap = doc != nullptr && doc == m_layersListedDoc;
    m_layersWnd->ClearTree(false);
    m_layersListedDoc = doc;
    if (doc == nullptr)
        return;
    CDocVars* vars = doc->DocVarsGetPointer();
    for (CLandmassItem* landmass : vars->m_landmasses)
        m_layersWnd->AddLandmasstoTree(landmass);
    const auto overlay = [this](int position, LayerRoot root, bool visible, const wxString& name) {
        CLayersItem entry;
        entry.SetItemPosition(position);
        entry.SetRootType(root);
        entry.SetVisible(visible);
        entry.SetItemName(name);
        m_layersWnd->AddOverlayToTree(&entry);
    };
    if (vars->m_shoreline) {
        const auto styles = vars->m_shoreline->GetAllShorelineOptions();
        for (std::size_t i = 0; i < styles.size(); ++i)
            overlay(int(i), LAYER_ROOT_SHORELINES, styles[i].m_edge.GetShow(), wxString::Format("Shoreline %d", int(i) + 1));
    }
    if (CGridOverlay* grids = view->GetGridOverlay())
        for (int i = 0; i < grids->GetNumberofGrids(); ++i)
            overlay(i, LAYER_ROOT_GRID, grids->GetVisible(i), wxString::Format("Grid %d", i + 1));
    if (CProjectionOverlay* projection = view->GetProjectionOverlay())
        overlay(-1, LAYER_ROOT_PROJECTION, projection->GetVisible(), wxString());
    if (CBordersOverlay* borders = view->GetBordersOverlay())
        overlay(-1, LAYER_ROOT_BORDER, borders->GetVisible(), wxString());
    m_layersWnd->ExpandPaths(open);
    if (const wxTreeItemId canvas = FilledCanvas(m_layersWnd); !canvasFolded && canvas.IsOk() && !tree->IsExpanded(canvas))
        tree->Expand(canvas);
    m_layersWnd->ShowLocks(*vars);
    if (sameMap && viewStart.y > 0)
        tree->ScrollToViewStart(viewStart);
}

void CMainFrameWx::OnUpdateLayersExpansion(wxCommandEvent&)
{
    CVizOdirazaDoc* doc = DocOf(GetCurrentView());
    if (doc == nullptr)
        return;
    const std::vector<bool> state = doc->DocVarsGetPointer()->GetLayersExpansionState();
    // A state of another shape than this map's listing was kept from a tree that did not list the
    // map yet (it stopped being the active one before its queued listing ran: maps opened one
    // right after the other); applied, it would fold the Canvas of the map listed now.
    if (!state.empty() && m_layersWnd != nullptr && state.size() == m_layersWnd->GetTreeExpandedState().size())
        SetTreeExpandedState(state);
}

void CMainFrameWx::OnLayersTreeChangeName(wxCommandEvent& event)
{
    const std::unique_ptr<CLayersItem> record = TakeLayersItem(event);
    if (record && event.GetInt() == 1 && m_layersWnd != nullptr)
        m_layersWnd->ChangeItemName(record.get());
    if (CVLTView* view = GetCurrentView(); record && event.GetInt() == 0 && view != nullptr)
        view->RenameLayerItem(record.get());
}

void CMainFrameWx::OnLayersTreeAddItem(wxCommandEvent& event)
{
    const std::unique_ptr<CLayersItem> record = TakeLayersItem(event);
    CVizOdirazaDoc* doc = DocOf(GetCurrentView());
    if (!record || doc == nullptr || m_layersWnd == nullptr)
        return;
    CItem* item = ResolveLayersRecord(*record, *doc->DocVarsGetPointer());
    if (item == nullptr)
        return;
    AddUnfoldingCanvas(m_layersWnd, [&] { m_layersWnd->AddSingleItemToTree(record.get(), true); });
    // a new row shows no lock of its own (a locked item pasted)
    if (CLayersWnd::HoldsALock(item))
        m_layersWnd->ShowLocks(*doc->DocVarsGetPointer());
}

void CMainFrameWx::OnLayersTreeAddOverlayItem(wxCommandEvent& event)
{
    const std::unique_ptr<CLayersItem> record = TakeLayersItem(event);
    if (record && m_layersWnd != nullptr && record->GetRootType() >= 1 && record->GetRootType() <= 4)
        m_layersWnd->AddOverlayToTree(record.get());
}

void CMainFrameWx::OnLayersTreeAddItemNoUpdate(wxCommandEvent& event)
{
    OnLayersTreeAddItem(event);
}

void CMainFrameWx::OnLayersTreeItemNoUpdateFinished(wxCommandEvent&)
{
    if (m_layersWnd != nullptr)
        m_layersWnd->ThawTree();
}

void CMainFrameWx::OnLayersTreeAddMultipleItems(wxCommandEvent& event)
{
    const std::vector<CLayersItem> records = TakeLayersItems(event);
    CVizOdirazaDoc* doc = DocOf(GetCurrentView());
    if (doc == nullptr || m_layersWnd == nullptr)
        return;
    std::vector<CLayersItem> valid;
    bool locked = false;
    // Records of new rows at a list's end stand for their parent (a paste's thousands of them for
    // the one landmass): each item is looked through for a lock once.
    std::unordered_set<CItem*> looked;
    for (const CLayersItem& record : records)
        if (CItem* item = ResolveLayersRecord(record, *doc->DocVarsGetPointer()); item != nullptr) {
            valid.push_back(record);
            if (!locked && looked.insert(item).second)
                locked = CLayersWnd::HoldsALock(item);
        }
    if (valid.empty())
        return;
    AddUnfoldingCanvas(m_layersWnd, [&] { m_layersWnd->AddItemsToTree(&valid); });
    if (locked)
        m_layersWnd->ShowLocks(*doc->DocVarsGetPointer());
}

void CMainFrameWx::OnLayersTreeAddAllChildrenToParent(wxCommandEvent& event)
{
    const std::unique_ptr<CLayersItem> record = TakeLayersItem(event);
    CVizOdirazaDoc* doc = DocOf(GetCurrentView());
    if (!record || doc == nullptr || m_layersWnd == nullptr)
        return;
    CItem* parent = ResolveLayersRecord(*record, *doc->DocVarsGetPointer());
    if (parent == nullptr)
        return;   // stale
    AddUnfoldingCanvas(m_layersWnd, [&] {
        m_layersWnd->ClearChildren(record.get());
        m_layersWnd->AddAllChildrenToParent(parent, *record);
    });
    if (CLayersWnd::HoldsALock(parent))
        m_layersWnd->ShowLocks(*doc->DocVarsGetPointer());
}

void CMainFrameWx::OnLayersTreeResetBranch(wxCommandEvent& event)
{
    const std::unique_ptr<CLayersItem> record = TakeLayersItem(event);
    if (record)
        ResetLayersBranch(*record, ItemType(event.GetInt()));
}

void CMainFrameWx::OnLayersTreeDeleteItem(wxCommandEvent& event)
{
    const std::unique_ptr<CLayersItem> record = TakeLayersItem(event);
    if (record && m_layersWnd != nullptr)
        m_layersWnd->DeleteSingleItemFromTree(record.get());
}

void CMainFrameWx::OnLayersTreeDeleteIMultipleItems(wxCommandEvent& event)
{
    std::vector<CLayersItem> records = TakeLayersItems(event);
    if (m_layersWnd != nullptr && !records.empty())
        m_layersWnd->DeleteItemsFromTree(&records);
}

void CMainFrameWx::OnLayersTreeVisible(wxCommandEvent& event)
{
    // The int marks the last record of a run (which records the undo step), not the visibility.
    const std::unique_ptr<CLayersItem> record = TakeLayersItem(event);
    // the view checks the entry itself: overlay entries and the entry of all landmasses address
    // no single item
    if (CVLTView* view = GetCurrentView(); record && view != nullptr)
        view->SetLandmassVisible(*record, event.GetInt() != 0);
}

void CMainFrameWx::OnUpdateItemLayersVisible(wxCommandEvent& event)
{
    std::vector<CLayersItem> records = TakeLayersItems(event);
    if (m_layersWnd != nullptr && !records.empty())
        m_layersWnd->UpdateItemLayersVisibility(&records);
}

void CMainFrameWx::OnLayersTreeSelection(wxCommandEvent& event)
{
    const std::unique_ptr<CLayersItem> record = TakeLayersItem(event);
    if (m_appData.m_nToolSubType != TOOL_SELECT && m_appData.m_nToolSubType != TOOL_TRANSFORM)
        ToolSelection(TOOL_TRANSFORM, TOOL_TYPE_EDIT, true, false);
    CVLTView* view = GetCurrentView();
    CVizOdirazaDoc* doc = DocOf(view);
    if (!record || doc == nullptr)
        return;
    if (record->GetItemType() == ITEM_NONE) {
        view->DeselectAllItems(true, false, nullptr);
        view->TriggerScreenUpdate(SCREEN_UPDATE_VIEW, nullptr, Gdiplus::PointF(-1, -1));
        return;
    }
    CItem* item = ResolveLayersRecord(*record, *doc->DocVarsGetPointer());
    if (item == nullptr)
        return;   // stale: the map changed since the tree sent it
    if (event.GetInt() == 1)
        view->SetMultiSelectedLayerItem(*record);
    else
        view->SetSelectedLayerItem(*record);
}

void CMainFrameWx::OnLayersTreeSelectionFinished(wxCommandEvent&)
{
    CVLTView* view = GetCurrentView();
    if (view == nullptr)
        return;
    wxCommandEvent selection(UWM_ITEM_SELECTION, 0);
    selection.SetInt(1);
    AddPendingEvent(selection);
    view->TriggerScreenUpdate(SCREEN_UPDATE_VIEW, nullptr, Gdiplus::PointF(-1, -1));
}

void CMainFrameWx::OnLayersTreeDelete(wxCommandEvent&)
{
    // The event object is the layers window's own record: neither read nor freed.
    if (CVLTView* view = GetCurrentView())
        view->OnDelete();
}

void CMainFrameWx::OnLayersTreeCopy(wxCommandEvent&)
{
    if (CVLTView* view = GetCurrentView())
        view->ProcessCopyCut(false, true);
}

void CMainFrameWx::OnLayersTreePaste(wxCommandEvent& event)
{
    FreeEventRecord(event);
    m_bClipboardFromCut = false;
    if (CVLTView* view = GetCurrentView())
        view->ProcessPaste(PASTE_LAYERS, true, 1.0, true);
}

void CMainFrameWx::OnLayersTreeOrder(wxCommandEvent& event)
{
    const std::unique_ptr<CLayersItem> record = TakeLayersItem(event);
    if (CVLTView* view = GetCurrentView(); record && view != nullptr)
        view->ChangeLayerItemOrder(*record, event.GetInt(), event.GetId() == 1);
}

void CMainFrameWx::OnLayersTreeCenter(wxCommandEvent& event)
{
    const std::unique_ptr<CLayersItem> record = TakeLayersItem(event);
    if (CVLTView* view = GetCurrentView(); record && view != nullptr)
        view->CenterLayerItem(record.get());
}

void CMainFrameWx::OnLayersTreeOpenOverlayProp(wxCommandEvent& event)
{
    const std::unique_ptr<CLayersItem> record = TakeLayersItem(event);
    if (CVLTView* view = GetCurrentView(); record && view != nullptr)
        view->OpenLayersOverlayPropDlg(record.get());
}

void CMainFrameWx::OnUpdateLayersPasteButton(wxCommandEvent& event)
{
    if (m_layersWnd != nullptr)
        m_layersWnd->UpdatePasteButton(event.GetInt() != 0);
}

// ---------------------------------------------------------------- views

void CMainFrameWx::OnActivateView(wxCommandEvent& event)
{
    CVLTView* view = GetCurrentView();
    CVizOdirazaDoc* doc = GetCurrentDocument();
    if (view != nullptr && doc != nullptr) {
        const ToolSubType tool = m_appData.m_nToolSubType;
        const ToolType type = m_appData.m_nToolType;
        view->DeselectAllItems(true, false, nullptr);
        view->TriggerScreenUpdate(SCREEN_UPDATE_VIEW, nullptr, Gdiplus::PointF(-1, -1));
        // the palette lists the presets of the map now in front, not of the one made or opened last
        SetPresetTheme(doc->GetMapTheme().GetName());
        if (m_presetPaletteWnd != nullptr)
            m_presetPaletteWnd->Refresh(true);
        if (m_propertiesWnd != nullptr)
            m_propertiesWnd->SetCanvasProperties(doc->DocVarsGetPointer()->m_canvas.GetProperties());
        // the map that became active takes the keys (its zoom and tool shortcuts) at once
        if (wxWindow* map = view->GetScrolledWindow(); map != nullptr && map->IsShownOnScreen())
            map->SetFocus();
        UpdateToolBarOptions(type, tool);
        ToolSelection(tool, type, false, false);
        // a map opened from its file has no title of its own: its name is the file's
        wxString name = doc->GetUserReadableName();
        if (doc->IsModified())
            name += "*";
        SetTitle(name + " - Veltrana");
    }
    OnUpdateZoom(event);
}

void CMainFrameWx::OnCloseView(wxCommandEvent&)
{
    // Queued from the view's destructor: the closed view is no longer the current one here.
    if (GetCurrentView() != nullptr || IsBeingDeleted())
        return;
    // The last map closed: no full screen without a map (no menu bar, nothing to press Escape in).
    ExitFullscreen();
    if (m_bMenuMapOpened)
        SwitchMenuStructure(false);
    if (m_toolOptionsWnd != nullptr)
        m_toolOptionsWnd->SetToolWindow(TOOL_TYPE_EDIT, CToolOptionsWndWx::kNoTool, nullptr);
    if (m_propertiesWnd != nullptr)
        m_propertiesWnd->Clear();
    if (m_layersWnd != nullptr) {
        m_layersWnd->ClearTree(true);
        // the rows are gone with the map: nothing is left for Copy and Delete to act on
        std::vector<CLayersItem> none(1);
        m_layersWnd->SetSelectedItems(&none);
    }
    if (m_presetPaletteWnd != nullptr)
        m_presetPaletteWnd->SetItemType(0);
    if (m_tutorialWnd != nullptr && m_auiManager.GetPane(m_tutorialWnd).IsShown())
        m_auiManager.GetPane(m_tutorialWnd).Hide();
    CVLTView::ClearView();
    SetTitle("Veltrana");
    // the pointer's read-out was of the map just closed (it is cleared when the pointer leaves a
    // map, and a close by the keyboard leaves the pointer where it was)
    if (m_statusBar != nullptr) {
        m_statusBar->SetStatusText(wxString(), 2);
        // nor is there a zoom without a map; the next map's is written whatever its value
        m_statusBar->SetStatusText(wxString(), 0);
        m_lastZoomFactor = -1.0;
    }
    if (m_toolWnd != nullptr)
        m_auiManager.GetPane(m_toolWnd).Hide();
    m_auiManager.Update();
    wxCommandEvent empty(UWM_MINIMAP_UPDATE, 0);
    OnMiniMapUpdate(empty);
    // No bitmap of a map is left (the mini map has let the last image go): the memory kept for
    // the next map's big bitmaps goes back to the system, and so do the pages the heaps keep
    // free after the maps' items (a big map's items leave tens of megabytes of them).
    Gdiplus::FreeKeptPixels();
    malloc_trim(0);
}

void CMainFrameWx::OnViewInit(wxCommandEvent&)
{
    if (m_propertiesWnd != nullptr)
        m_propertiesWnd->CollapseNotShown();
    CVLTView* view = GetCurrentView();
    if (view != nullptr && !m_bMenuMapOpened)
        SwitchMenuStructure(true);
    if (view != nullptr)
        view->SetDefaultItemNames();
    // A creation tool current as the map was made named its next item before the counters were
    // set: it takes the number after the map's own now.
    if (view != nullptr && m_appData.m_nToolType == TOOL_TYPE_CREATE)
        ShowCreationToolDefaults(view, GetCurrentDocument(), m_appData.m_nToolSubType);
    if (CVizOdirazaDoc* doc = GetCurrentDocument()) {
        SetPresetTheme(doc->GetMapTheme().GetName());
        // an opened map, as a new one: the palette left without a kind by the last map closed
        // (its controls disabled) shows the current tool's
        ShowToolPresetKind();
    }
    bool shown = false;
    if (m_toolWnd != nullptr && !m_auiManager.GetPane(m_toolWnd).IsShown()) {
        m_toolWnd->SetBitmapsToButtons();
        m_auiManager.GetPane(m_toolWnd).Show();
        shown = true;
    }
    if (m_tutorialWnd != nullptr && m_appSettings.tutorialMode && !m_auiManager.GetPane(m_tutorialWnd).IsShown()) {
        m_auiManager.GetPane(m_tutorialWnd).Show();
        shown = true;
    }
    if (shown)
        m_auiManager.Update();
}

void CMainFrameWx::OnViewSizeChange(wxCommandEvent&)
{
    CVLTView* view = GetCurrentView();
    if (view != nullptr && view->IsInitialized())
        view->TriggerScreenUpdate(SCREEN_UPDATE_DIRTY, nullptr, Gdiplus::PointF(-1, -1));
}

void CMainFrameWx::OnUpdateZoom(wxCommandEvent&)
{
    CVLTView* view = GetCurrentView();
    if (view == nullptr)
        return;
    // The frame's record follows every zoom, whatever the tool: the zoom tool's bar shows it
    // when that tool comes back.
    m_appData.m_zoomToolSettings = view->GetAppData()->m_zoomToolSettings;
    if (m_appData.m_nToolSubType != TOOL_ZOOM)
        return;
    if (m_toolOptionsWnd != nullptr)
        m_toolOptionsWnd->SetToolWindow(TOOL_TYPE_EDIT, TOOL_ZOOM, &m_appData.m_zoomToolSettings);
}

void CMainFrameWx::OnFitscreenZoom(wxCommandEvent& event)
{
    if (CVLTView* view = GetCurrentView())
        view->OnMenuFittoscreenClick(event);
}

void CMainFrameWx::OnUpdateStatusMessage(wxCommandEvent& event)
{
    if (m_statusBar != nullptr)
        m_statusBar->SetStatusText(event.GetInt() == 1 ? _("Updating shoreline...") : wxString(), 1);
}

void CMainFrameWx::OnInvalidateLastPoint(wxCommandEvent&)
{
    CVLTView* view = GetCurrentView();
    if (view == nullptr)
        return;
    m_appData.m_zoomToolSettings = view->GetAppData()->m_zoomToolSettings;
    const float inf = -std::numeric_limits<float>::infinity();
    m_appData.m_ptDown = Gdiplus::PointF(inf, inf);
    m_appData.m_ptMouse = Gdiplus::PointF(inf, inf);
}

void CMainFrameWx::OnUpdatePositionInfo(wxCommandEvent& event)
{
    if (m_statusBar != nullptr && event.GetId() >= 0 && event.GetId() < m_statusBar->GetFieldsCount())
        m_statusBar->SetStatusText(event.GetString(), event.GetId());
}

void CMainFrameWx::OnAskAboutFolder(wxCommandEvent& event)
{
    m_appSettings.askAboutFolder = event.GetExtraLong() != 0;
    m_appSettings.copyToFolder = event.GetInt() != 0;
}

void CMainFrameWx::OnAdvanceFeatureList(wxCommandEvent& event)
{
    if (m_propertiesWnd != nullptr)
        m_propertiesWnd->AdvanceListItem(FeatureListMode(event.GetInt()));
}

// ---------------------------------------------------------------- mini map and presets

void CMainFrameWx::OnMiniMapUpdate(wxCommandEvent& event)
{
    if (m_miniMapWnd == nullptr)
        return;
    CVLTView* view = GetCurrentView();
    CMapWindow* window = view != nullptr ? view->GetScrolledWindow() : nullptr;
    Gdiplus::Bitmap* image = view != nullptr ? view->GetViewBitmap() : nullptr;
    if (view == nullptr || window == nullptr || image == nullptr) {
        m_miniMapWnd->SetMiniMap(std::shared_ptr<Gdiplus::Bitmap>(), Gdiplus::Rect(0, 0, 100, 100), m_appData, false,
                                 Gdiplus::RectF());
        return;
    }
    // The part of the map in view, in map-window pixels at the zoom: the window but the rulers'
    // strips along its top and left edges (which show none of the map), cut to the map (a map
    // smaller than the window has margins around it).
    const double z = view->GetAppData()->GetZoom();
    const float strip = view->GetRulerOffset().X;
    const wxSize client = window->GetClientSize();
    const wxSize map = view->GetMapSize();
    const Gdiplus::PointF first = view->ViewToMapCoordinates(Gdiplus::PointF(strip, strip));
    const Gdiplus::PointF end = view->ViewToMapCoordinates(Gdiplus::PointF(float(client.x), float(client.y)));
    const auto inMap = [z](float at, int length) {
        return std::clamp(int(std::lround(at * z)), 0, std::max(0, int(length * z)));
    };
    const int left = inMap(first.X, map.x), top = inMap(first.Y, map.y);
    const Gdiplus::Rect visible(left, top, std::max(0, inMap(end.X, map.x) - left),
                                std::max(0, inMap(end.Y, map.y) - top));
    const bool viewOnly = event.GetInt() != 0;
    if (viewOnly) {
        // Only the frame moves: the image is read for its size and not kept.
        m_miniMapWnd->SetMiniMap(image, visible, *view->GetAppData(), true, Gdiplus::RectF());
        return;
    }
    // The mini map shares the back buffer (the view replaces it on a resize or zoom, and a
    // deferred rebuild must still read it) and takes the area changed since it last did. Only an
    // update of the image takes that area: a view-only one leaves it for the next image update.
    m_miniMapWnd->SetMiniMap(view->GetSharedViewBitmap(), visible, *view->GetAppData(), false,
                             view->GetMiniMapClip());
}

void CMainFrameWx::OnMiniMapRecenter(wxCommandEvent& event)
{
    // The mini map posts a heap wxRect in the client data; an owned record is taken as well.
    std::unique_ptr<wxRect> rect(static_cast<wxRect*>(event.GetClientData()));
    event.SetClientData(nullptr);
    if (auto record = TakeEventRecord<wxRect>(event))
        rect = std::make_unique<wxRect>(record->Get());
    CVLTView* view = GetCurrentView();
    if (!rect || view == nullptr)
        return;
    const wxRect& r = *rect;
    // An empty thumbnail has no fraction to centre on.
    if (r.x + r.width - 1 <= 0 || r.y + r.height - 1 <= 0)
        return;
    view->Recenter(r);
}

void CMainFrameWx::OnPresetBookmarked(wxCommandEvent& event)
{
    // The preset travels as an owned copy (the palette may rebuild its list meanwhile).
    const std::unique_ptr<TEventRecord<CPreset>> record = TakeEventRecord<CPreset>(event);
    FreeEventRecord(event);
    CVLTView* view = GetCurrentView();
    if (view == nullptr || record == nullptr)
        return;
    CPreset& preset = record->Get();
    const ItemType kind = preset.GetItemType();
    CPresetList* list = view->GetPresetBookmarkList()->GetPresetList(kind);
    if (list != nullptr && list->size() > 19)
        wxMessageBox(_("Reached the maximum number of bookmarks for this item type. Delete a bookmark before adding more."),
                     _("Message"), wxOK);
    else
        view->AddPresetToBookmarks(&preset);
    if (m_presetPaletteWnd != nullptr)
        m_presetPaletteWnd->SetBookmarkPresets(view->GetPresetBookmarkList()->GetPresetList(kind));
}

void CMainFrameWx::OnPresetApplied(wxCommandEvent& event)
{
    // Sent: the preset is the palette's (a record it keeps owning) and is only read.
    auto* record = dynamic_cast<TEventRecord<CPreset>*>(event.GetEventObject());
    CVLTView* view = GetCurrentView();
    CVizOdirazaDoc* doc = GetCurrentDocument();
    if (record == nullptr || view == nullptr || doc == nullptr)
        return;
    CPreset& preset = record->Get();
    const ItemType kind = preset.GetItemType();
    // several items selected: the panel keeps the fields' own flags
    int count = 0;
    for (CLandmassItem* landmass : doc->DocVarsGetPointer()->m_landmasses) {
        if (landmass->IsSelected())
            ++count;
        else if (landmass->IsChildSelected())
            count += landmass->IsMultiSelection() ? 2 : 1;
        if (count > 1)
            break;
    }
    if (m_propertiesWnd != nullptr)
        m_propertiesWnd->SetFromPreset(preset.GetProperties(), kind, count > 1);
    if (event.GetInt() == 1) {
        view->AddPresetToHistory(&preset);
        if (m_presetPaletteWnd != nullptr)
            m_presetPaletteWnd->SetHistoryPresets(view->GetPresetHistoryList()->GetPresetList(kind));
    }
}

void CMainFrameWx::OnPresetSaved(wxCommandEvent& event)
{
    // The saved preset's theme and name travel as an owned pair; the kind as the extra long.
    const auto names = TakeEventRecord<std::pair<wxString, wxString>>(event);
    FreeEventRecord(event);
    if (names != nullptr && m_presetPaletteWnd != nullptr) {
        wxBusyCursor wait;
        m_presetPaletteWnd->ReloadFromPresetSaved(ItemType(event.GetExtraLong()), names->Get().first,
                                                  names->Get().second);
    }
}

void CMainFrameWx::SetPresetTheme(const wxString& theme)
{
    if (m_presetPaletteWnd != nullptr)
        m_presetPaletteWnd->SetTheme(theme);
}

wxString CMainFrameWx::GetViewCurrentColorPalette()
{
    CVLTView* view = GetCurrentView();
    return view != nullptr ? view->GetCurrentColorPalette() : wxString("My Palette");
}

void CMainFrameWx::SetViewCurrentColorPalette(const wxString& name)
{
    if (CVLTView* view = GetCurrentView())
        view->SetCurrentColorPalette(name);
}

void CMainFrameWx::BooleanMerge(BooleanPathOperation operation)
{
    m_booleanOperation = operation;
    wxBusyCursor busy;   // restored when the merge returns, on every path
    CVLTView* view = GetCurrentView();
    if (view == nullptr)
        return;
    wxProgressDialog progress("Veltrana", _("Merging Items...."), 100, this);
    if (operation == BooleanPathIntersection)
        view->MergePathsIntersection(&progress);
    else if (operation == BooleanPathDifference)
        view->MergePathsDifference(&progress);
    else
        view->MergePathsUnion(&progress);
    wxMilliSleep(100);
    progress.Update(100);
}

// ---------------------------------------------------------------- links

void CMainFrameWx::OnOpenLink(wxCommandEvent& event)
{
    const auto link = TakeEventRecord<CLinkProperties>(event);
    if (!link)
        return;
    const wxString path = link->Get().GetFilePath();
    if (!wxFileName::FileExists(path)) {
        wxMessageBox(_("Linked file is missing"), wxMessageBoxCaptionStr, wxOK | wxCENTRE, nullptr);
        return;
    }
    if (link->Get().GetExtension() == "vlt") {
        if (GetDocumentManager() != nullptr)
            GetDocumentManager()->CreateDocument(path, 0);
        return;
    }
    // A map file names the target: programs and launchers are never started from it, and the
    // user is asked before anything opens.
    const wxString extension = wxFileName(path).GetExt().Lower();
    if (wxFileName::IsFileExecutable(path) || extension == "desktop" || extension == "sh" || extension == "exe") {
        wxMessageBox(_("This linked file is a program and is not opened."), wxMessageBoxCaptionStr, wxOK | wxCENTRE,
                     nullptr);
        return;
    }
    if (wxMessageBox(wxString::Format(_("Open the linked file %s?"), path), wxMessageBoxCaptionStr,
                     wxYES_NO | wxCENTRE, nullptr) != wxYES)
        return;
    if (LaunchOpener(path) <= 0)
        wxMessageBox(_("Cannot find application to open linked file"), wxMessageBoxCaptionStr, wxOK | wxCENTRE,
                     nullptr);
}

namespace {
// The desktop's opener, run apart: it tells whether it opened the file only when it ends.
class COpenerProcess : public wxProcess
{
public:
    explicit COpenerProcess(std::function<void()> failed) : m_failed(std::move(failed)) {}
    void OnTerminate(int, int status) override
    {
        if (status != 0 && m_failed)
            m_failed();
        delete this;
    }

private:
    std::function<void()> m_failed;
};
}

long CMainFrameWx::LaunchOpener(const wxString& path, std::function<void()> failed)
{
    if (m_launch) {
        const long started = m_launch(path);
        if (started <= 0 && failed)
            failed();
        return started;
    }
    // Started without a shell: the path is one argument of the desktop's opener.
    const wxString arguments[] = {"xdg-open", path};
    const wchar_t* argv[] = {arguments[0].wc_str(), arguments[1].wc_str(), nullptr};
    if (!failed)
        return wxExecute(argv, wxEXEC_ASYNC);
    auto* process = new COpenerProcess(std::move(failed));
    const long started = wxExecute(argv, wxEXEC_ASYNC, process);
    if (started <= 0) {
        // not started, so never ended: the process object is ours to end
        process->OnTerminate(0, -1);
    }
    return started;
}

wxString CMainFrameWx::FileDialogFolder() const
{
    return ::FileDialogFolder();
}

void CMainFrameWx::NoteFileDialogFolder(const wxString& path)
{
    ::NoteFileDialogFolder(path);
}

void CMainFrameWx::OpenShippedDocument(const wxString& path)
{
    wxWeakRef<CMainFrameWx> frame(this);
    LaunchOpener(path, [frame, path] {
        if (!frame)
            return;
        ShowAppMessage(wxString::Format(_("No program on this computer opens %s files.\nThe document is here:\n%s"),
                                        wxFileName(path).GetExt().Upper(), path),
                       wxOK | wxICON_INFORMATION);
    });
}
