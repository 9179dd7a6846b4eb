// Typing into the label being edited (characters, End, Home and Delete, Escape), the previews
// removed when the pointer leaves the map window, the hand-over of the shared panes when a map
// becomes active, and the scroll range.
#include <algorithm>
#include "archive/InterfaceGlobals.h"
#include "controls/CustomTreeCtrl.h"
#include "frame/MainFrameEvents.h"
#include "frame/MainFrameWx.h"
#include "items/annotation/FeatureItem.h"
#include "items/annotation/LabelItem.h"
#include "items/landmass/LandmassItem.h"
#include "view/MapWindow.h"
#include "view/VLTView.h"
#include "view/ViewEvents.h"
#include "view/ViewHost.h"
#include "view/overlays/RulerOverlay.h"
#include "view/overlays/RulerSettings.h"
#include "windows/LayersWnd.h"

using namespace Gdiplus;

namespace {

const PointF kNone(-1.0f, -1.0f);

// The temporary items whose previews go when the pointer leaves the map window.
const ItemType kPreviewKinds[] = {
    ITEM_LIGHT_SOURCE, ITEM_WINDROSE, ITEM_LANDMASS, ITEM_REGION,   ITEM_CONTOUR_REGION, ITEM_BOUNDARY,
    ITEM_WATER,        ITEM_RIVER,    ITEM_ROAD,     ITEM_TRAVEL_ROUTE, ITEM_RAILROAD,   ITEM_CORRIDOR,
    ITEM_CLOSED_AREA,  ITEM_CAVE,     ITEM_POOL,     ITEM_STRUCTURE, ITEM_WALL,          ITEM_STAIRS,
    ITEM_DOOR_WINDOW,  ITEM_ZONE,     ITEM_PATH,     ITEM_STREAM,    ITEM_PLOT,          ITEM_BUILDING,
    ITEM_CITY_WALL,    ITEM_WALL_TOWER, ITEM_BRIDGE};

} // namespace

void CVLTView::OnChar(wxKeyEvent& event)
{
    CLabelItem* label = m_labelToolItem;
    CAppData* data = GetAppData();
    const bool labelTool = data->m_nToolSubType == TOOL_LABEL;
    const bool valid = label != nullptr && label->IsValid();
    if (label != nullptr)
        AddToDirtyRegion(label->GetDrawnReach());
    const wxChar ch = event.GetUnicodeKey();
    if (ch == 0) {
        const int code = event.GetKeyCode();
        if (code != WXK_END && code != WXK_HOME && code != WXK_DELETE)
            return;
        if (!IsItemSelected() && (!valid || !labelTool))
            return;
        const bool edited = label != nullptr && label->IsEditing();
        if (!edited && (!valid || !labelTool)) {
            event.Skip();
            return;
        }
        label->Navigate(code, event.ShiftDown());
        AddToDirtyRegion(label->GetDrawnReach());
        TriggerScreenUpdate(SCREEN_UPDATE_TEMP_ITEM, nullptr, kNone);
        return;
    }
    if (valid && labelTool) {
        // A key pressed with Ctrl (AltGr, which types characters, comes with Alt) is a shortcut of
        // the frame, not text: passed on, it runs its command instead of typing a control code.
        if (event.ControlDown() && !event.AltDown()) {
            event.Skip();
            return;
        }
        if (ch == WXK_ESCAPE) {
            AddToDirtyRegion(label->GetDrawnReach());
            if (auto* original = dynamic_cast<CLabelItem*>(GetItemFromID(label->GetItemID())))
                label->SetText(original->GetText());
            FinishLabel();
            TriggerScreenUpdate(SCREEN_UPDATE_DIRTY, nullptr, kNone);
            return;
        }
        label->AddText(wchar_t(ch));
        ShowLabelCaret(true);
        AddToDirtyRegion(label->GetDrawnReach());
        TriggerScreenUpdate(SCREEN_UPDATE_TEMP_ITEM, nullptr, kNone);
        return;
    }
    if (ch == WXK_ESCAPE) {
        SetTool(TOOL_SELECT, TOOL_TYPE_EDIT, true, false, false);
        if (wxEvtHandler* frame = GetViewHost().frame) {
            const CAppData* now = GetAppData();
            auto* select = new wxCommandEvent(UWM_TOOL_SELECTION, 0);
            select->SetInt(int(now->m_nToolSubType));
            select->SetExtraLong(long(now->m_nToolType));
            // the tool is already switched here, so the frame would see no change and keep the
            // ended tool's bar: it is told to show the select tool's panes anyway
            select->SetString("1");
            frame->QueueEvent(select);
        }
        return;
    }
    event.Skip();
}

void CVLTView::OnMouseLeave(wxMouseEvent& event)
{
    if (m_pMapWindow == nullptr || m_pMapWindow->HasCapture()) {
        event.Skip();
        return;
    }
    m_featureToolItem->SetPreviewPoint(kNone);
    for (ItemType kind : kPreviewKinds)
        if (CItem* item = GetToolItem(kind))
            item->SetPreviewPoint(kNone);
    if (m_featureToolItem->GetFeatureType() == FEATURE_TYPE_SINGLE)
        m_featureToolItem->SetPosition(kNone, false);
    CAppData* data = GetAppData();
    CFeatureToolSettings& feature = GetViewHost().tools.feature;
    const int mode = int(feature.ToolMode);
    if (data->m_nToolSubType == TOOL_FEATURE && data->m_bLeftDown && mode >= 0 && mode <= 3)
        ProcessFeatureToolLUp(kNone, m_featureToolItem, &feature);
    if (CItem* link = GetToolItem(ITEM_LINK))
        link->SetPreviewPoint(kNone);
    const ToolSubType tool = data->m_nToolSubType;
    if (tool != TOOL_BOX_SELECT && tool != TOOL_TRANSFORM && tool != TOOL_POINTS_EDIT && tool != TOOL_ZOOM) {
        data->m_bLeftDown = false;
        data->m_bDragging = false;
    }
    if (IsAddingItems() || tool == TOOL_DOOR_WINDOW || tool == TOOL_WALL_TOWER || GetCurrentPenType() == PEN_SHAPE) {
        m_dirtyRegion.MakeInfinite();
        TriggerScreenUpdate(SCREEN_UPDATE_TEMP_ITEM, nullptr, kNone);
    }
    // The rulers' cursor ticks go with the pointer, as its place in the status bar does: each
    // strip is drawn again for where the pointer is now, off the map, which shows no tick.
    if (m_rulerOverlay->GetVisible()) {
        TriggerScreenUpdate(SCREEN_UPDATE_RULER_TOP, nullptr, kNone);
        TriggerScreenUpdate(SCREEN_UPDATE_RULER_LEFT, nullptr, kNone);
    }
    if (wxEvtHandler* frame = GetViewHost().frame) {
        wxCommandEvent position(UWM_UPDATE_POSITION_INFO, 2);
        position.SetString(wxString());
        frame->ProcessEvent(position);
    }
    event.Skip();
}

void CVLTView::OnActivateView(bool activate, wxView* activated, wxView* deactivated)
{
    wxView::OnActivateView(activate, activated, deactivated);
    if (!activate || activated == m_pActiveView)
        return;
    CViewHost& host = GetViewHost();
    if (activated == nullptr || host.frame == nullptr) {
        m_pActiveView = static_cast<CVLTView*>(activated);
        return;
    }
    // the map that was active keeps the layers tree's expansion
    auto* mainFrame = dynamic_cast<CMainFrameWx*>(host.frame);
    if (m_pActiveView != nullptr && m_pActiveView->m_pDocVars != nullptr && mainFrame != nullptr &&
        mainFrame->m_layersWnd != nullptr && mainFrame->m_layersWnd->GetTreeCtrl() != nullptr)
        m_pActiveView->m_pDocVars->SetLayersExpansionState(mainFrame->m_layersWnd->GetTreeCtrl()->GetExpandedState());
    CRulerSettings units;
    units.units = host.rulerUnits;
    m_rulerOverlay->Set(units);
    PostToFrame(UWM_UPDATE_LAYERS);
    AddMapOverlaysToLayers();
    PostToFrame(UWM_UPDATE_LAYERS_EXPANSION);
    PostToFrame(UWM_MINIMAP_UPDATE, 0);
    PostToFrame(UWM_ACTIVATE_VIEW);
    PostSelectionChangeEvent(false);
    m_pActiveView = static_cast<CVLTView*>(activated);
}

std::vector<bool> CVLTView::GetLayersExpansionState() const
{
    return m_pDocVars != nullptr ? m_pDocVars->GetLayersExpansionState() : std::vector<bool>();
}

void CVLTView::ReCalculateScroll()
{
    if (m_pMapWindow == nullptr || m_pDocVars == nullptr)
        return;
    const wxPoint scroll = GetScrollPosition();
    const wxSize map = GetMapSize();
    const double z = m_zoomToolSettings.ZoomFactor;
    int w = int(map.GetWidth() * z), h = int(map.GetHeight() * z);
    if (m_rulerOverlay->GetVisible()) {
        const double ruler = m_pMapWindow->GetContentScaleFactor() * 20.0;
        w = int(w + ruler);
        h = int(h + ruler);
    }
    m_pMapWindow->SetVirtualSize(w, h);
    m_pMapWindow->DoScroll(std::min(scroll.x, w), std::min(scroll.y, h));
}
