#include "windows/PropertiesWndWx.h"

#include <type_traits>
#include <wx/app.h>
#include <wx/aui/aui.h>
#include <wx/sizer.h>
#include <wx/toplevel.h>
#include "controls/CollapsibleSleak.h"
#include "controls/ColourPickerInvalidCtrl.h"
#include "controls/ComboSlider.h"
#include "panels/PropPanelStandIns.h"
#include "panels/annotation/FeaturePropPanel.h"
#include "panels/annotation/LinePropPanel.h"
#include "panels/annotation/LinkPropPanel.h"
#include "panels/city/BridgePropPanel.h"
#include "panels/city/BuildingPropPanel.h"
#include "panels/city/PlotPropPanel.h"
#include "panels/dungeon/PathPropPanel.h"
#include "panels/overland/RailroadPropPanel.h"
#include "panels/overland/RoadPropPanel.h"
#include "panels/overland/TravelRoutePropPanel.h"

wxIMPLEMENT_DYNAMIC_CLASS(CPropertiesWndWx, wxScrolledWindow);

wxBEGIN_EVENT_TABLE(CPropertiesWndWx, wxScrolledWindow)
    EVT_SCROLLWIN_TOP(CPropertiesWndWx::OnScroll)
    EVT_SCROLLWIN_BOTTOM(CPropertiesWndWx::OnScroll)
    EVT_SCROLLWIN_LINEUP(CPropertiesWndWx::OnScroll)
    EVT_SCROLLWIN_LINEDOWN(CPropertiesWndWx::OnScroll)
    EVT_SCROLLWIN_PAGEUP(CPropertiesWndWx::OnScroll)
    EVT_SCROLLWIN_PAGEDOWN(CPropertiesWndWx::OnScroll)
    EVT_SCROLLWIN_THUMBTRACK(CPropertiesWndWx::OnScroll)
    EVT_SCROLLWIN_THUMBRELEASE(CPropertiesWndWx::OnScroll)
wxEND_EVENT_TABLE()

namespace {

struct KindTitles {
    int kind;
    const char* selection;
    const char* tool;
};

const KindTitles kTitles[] = {
    {2, "Landmass Properties", "Landmass Tool Properties"},
    {3, "Region Properties", "Region Tool Properties"},
    {4, "Boundary Properties", "Boundary Tool Properties"},
    {5, "Water Properties", "Water Tool Properties"},
    {6, "River Properties", "River Tool Properties"},
    {7, "Road Properties", "Road Tool Properties"},
    {8, "Travel Route Properties", "Travel Route Tool Properties"},
    {9, "Corridor Properties", "Corridor Tool Properties"},
    {10, "Closed Area Properties", "Closed Area Tool Properties"},
    {11, "Cave Properties", "Cave Tool Properties"},
    {12, "Pool Properties", "Pool Tool Properties"},
    {13, "Wall Properties", "Wall Tool Properties"},
    {14, "Structure Properties", "Structure Tool Properties"},
    {15, "Stair Properties", "Stair Tool Properties"},
    {16, "Opening Properties", "Opening Tool Properties"},
    {17, "Path Properties", "Path Tool Properties"},
    {18, "Stream Properties", "Stream Tool Properties"},
    {19, "Zone Properties", "Zone Tool Properties"},
    {20, "Shape Properties", "Shape Tool Properties"},
    {21, "Railroad Properties", "Railroad Tool Properties"},
    {22, "Line Properties", "Line Tool Properties"},
    {23, "Plot Properties", "Plot Tool Properties"},
    {24, "Building Properties", "Building Tool Properties"},
    {25, "City Wall Properties", "City Wall Tool Properties"},
    {26, "Wall Tower Properties", "Wall Tower Tool Properties"},
    {27, "Bridge Properties", "Bridge Tool Properties"},
    {28, "Light Source Properties", "Light Source Tool Properties"},
    {29, "Contour Region Properties", "Contour Region Tool Properties"},
    {30, "Windrose Properties", "Windrose Tool Properties"},
    {32, "Legend Properties", "Legend Tool Properties"},
    {33, "Label Properties", "Label Tool Properties"},
    {34, "Feature Properties", "Feature Tool Properties"},
    {35, "Link Properties", "Link Tool Properties"},
};

// Two-step creation of a panel: texture lists first where the panel takes them.
template <class Panel>
Panel* MakePanel(wxWindow* parent, wxWindowID id, bool textures, std::vector<CPreviewImageList*>* previews,
                 CTileImageList* library)
{
    auto* panel = new Panel();
    if (textures) {
        panel->m_texturePreviews = previews;
        panel->m_textureImageList = library;
    }
    panel->Create(parent, id, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
    return panel;
}

void Finish(wxWindow* panel)
{
    panel->SetExtraStyle(0);
    panel->Hide();
}

template <class T>
void CollectChildren(wxWindow* window, std::vector<T*>& found)
{
    for (wxWindow* child : window->GetChildren()) {
        if (auto* typed = dynamic_cast<T*>(child))
            found.push_back(typed);
        CollectChildren(child, found);
    }
}

// Closes the slider popup of every combined slider among the windows and their descendants (not
// below a combined slider).
void CollapseComboSliders(wxWindowList windows)
{
    for (wxWindow* window : windows) {
        if (auto* slider = dynamic_cast<wxComboSlider*>(window))
            slider->DropHideSlider(true);
        else if (!window->GetChildren().empty())
            CollapseComboSliders(window->GetChildren());
    }
}

} // namespace

void CPropertiesWndWx::SetImageLists(std::vector<CPreviewImageList*>* texturePreviews, CTileImageList* textures,
                                     CTileImageList* artwork)
{
    m_texturePreviews = texturePreviews;
    m_textureImageList = textures;
    m_artworkImageList = artwork;
}

void CPropertiesWndWx::SetSizes(UISize toolSize, UISize featureSize)
{
    m_uiSize = toolSize;
    m_featureUISize = featureSize;
}

bool CPropertiesWndWx::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    SetExtraStyle(0);
    if ((style & (wxHSCROLL | wxVSCROLL)) == 0)
        style |= wxHSCROLL | wxVSCROLL;
    wxScrolledWindow::Create(parent, id, pos, size, style);
    CreateControls();
    GetSizer()->Fit(this);
    SetScrollRate(10, 10);
    return true;
}

void CPropertiesWndWx::CreateControls()
{
    m_mainSizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(m_mainSizer);
    auto* previews = m_texturePreviews;
    auto* library = m_textureImageList;
    const wxPoint pos = wxDefaultPosition;
    const wxSize size = wxDefaultSize;

    Finish(m_pLabelPanel =
               MakePanel<CLabelPropPanel>(this, AnnotationPanel("CLabelPropPanel").windowId, false, previews, library));
    Finish(m_pCanvasPanel = MakePanel<CCanvasPropPanel>(this, 9699, true, previews, library));
    m_pFeaturePanel = new CFeaturePropPanel();
    m_pFeaturePanel->m_artworkImageList = m_artworkImageList;
    m_pFeaturePanel->m_uiSize = m_uiSize;
    m_pFeaturePanel->m_featureUISize = m_featureUISize;
    m_pFeaturePanel->SetSizedBitmaps();
    m_pFeaturePanel->Create(this, 10599, pos, size, wxTAB_TRAVERSAL);
    Finish(m_pFeaturePanel);
    m_pNameOnlyPanel = new CNameOnlyPropPanel();
    m_pNameOnlyPanel->Create(this, AnnotationPanel("CNameOnlyPropPanel").windowId, pos, size, wxTAB_TRAVERSAL);
    Finish(m_pNameOnlyPanel);
    Finish(m_pShapePanel = MakePanel<CShapePropPanel>(this, 14399, true, previews, library));
    Finish(m_pLinkPanel = MakePanel<CLinkPropPanel>(this, 11799, false, previews, library));
    Finish(m_pLinePanel = new CLinePropPanel(this, 11399, pos, size, wxTAB_TRAVERSAL));
    Finish(m_pLightSourcePanel = new CLightSourcePropPanel(this, 16499, pos, size, wxTAB_TRAVERSAL));
    Finish(m_pWindrosePanel = new CWindrosePropPanel(this, 17099, pos, size, wxTAB_TRAVERSAL));
    Finish(m_pLegendPanel = MakePanel<CLegendPropPanel>(this, 17399, true, previews, library));
    Finish(m_pLandmassPanel = MakePanel<CLandmassPropPanel>(this, 11199, true, previews, library));
    Finish(m_pRegionPanel = MakePanel<CRegionPropPanel>(this, 13499, true, previews, library));
    Finish(m_pBoundaryPanel = MakePanel<CBoundaryPropPanel>(this, 9099, true, previews, library));
    Finish(m_pLakePanel = MakePanel<CLakePropPanel>(this, 10999, true, previews, library));
    Finish(m_pRiverPanel = MakePanel<CRiverPropPanel>(this, 13699, true, previews, library));
    Finish(m_pRoadPanel = MakePanel<CRoadPropPanel>(this, 13899, true, previews, library));
    Finish(m_pTravelroutePanel = MakePanel<CTravelroutePropPanel>(this, 15499, false, previews, library));
    Finish(m_pRailroadPanel = MakePanel<CRailroadPropPanel>(this, 13299, false, previews, library));
    Finish(m_pContourRegionPanel = MakePanel<CContourRegionPropPanel>(this, 16699, true, previews, library));
    Finish(m_pCavePanel = MakePanel<CCavePropPanel>(this, 9799, true, previews, library));
    Finish(m_pCorridorPanel = MakePanel<CCorridorPropPanel>(this, 10199, true, previews, library));
    Finish(m_pRoomPanel = MakePanel<CRoomPropPanel>(this, 14099, true, previews, library));
    Finish(m_pPoolPanel = MakePanel<CPoolPropPanel>(this, 12899, true, previews, library));
    Finish(m_pStructurePanel = MakePanel<CStructurePropPanel>(this, 14999, true, previews, library));
    Finish(m_pWallPanel = MakePanel<CWallPropPanel>(this, 15599, true, previews, library));
    Finish(m_pStairPanel = MakePanel<CStairPropPanel>(this, 14599, true, previews, library));
    Finish(m_pDoorWinPanel = MakePanel<CDoorWinPropPanel>(this, 10399, true, previews, library));
    Finish(m_pZonePanel = MakePanel<CZonePropPanel>(this, 16099, true, previews, library));
    Finish(m_pPathPanel = MakePanel<CPathPropPanel>(this, 12399, true, previews, library));
    Finish(m_pStreamPanel = MakePanel<CStreamPropPanel>(this, 14799, true, previews, library));
    Finish(m_pPlotPanel = MakePanel<CPlotPropPanel>(this, 12599, true, previews, library));
    Finish(m_pBuildingPanel = MakePanel<CBuildingPropPanel>(this, 9499, true, previews, library));
    Finish(m_pCityWallPanel = MakePanel<CCityWallPropPanel>(this, 9999, true, previews, library));
    Finish(m_pWallTowerPanel = MakePanel<CWallTowerPropPanel>(this, 15799, true, previews, library));
    Finish(m_pBridgePanel = MakePanel<CBridgePropPanel>(this, 9299, true, previews, library));
}

wxWindow* CPropertiesWndWx::GetPanel(int kind) const
{
    switch (kind) {
    case ITEM_CANVAS: return m_pCanvasPanel;
    case ITEM_LANDMASS: return m_pLandmassPanel;
    case ITEM_REGION: return m_pRegionPanel;
    case ITEM_BOUNDARY: return m_pBoundaryPanel;
    case ITEM_WATER: return m_pLakePanel;
    case ITEM_RIVER: return m_pRiverPanel;
    case ITEM_ROAD: return m_pRoadPanel;
    case ITEM_TRAVEL_ROUTE: return m_pTravelroutePanel;
    case ITEM_CORRIDOR: return m_pCorridorPanel;
    case ITEM_CLOSED_AREA: return m_pRoomPanel;
    case ITEM_CAVE: return m_pCavePanel;
    case ITEM_POOL: return m_pPoolPanel;
    case ITEM_WALL: return m_pWallPanel;
    case ITEM_STRUCTURE: return m_pStructurePanel;
    case ITEM_STAIRS: return m_pStairPanel;
    case ITEM_DOOR_WINDOW: return m_pDoorWinPanel;
    case ITEM_PATH: return m_pPathPanel;
    case ITEM_STREAM: return m_pStreamPanel;
    case ITEM_ZONE: return m_pZonePanel;
    case ITEM_SHAPE: return m_pShapePanel;
    case ITEM_RAILROAD: return m_pRailroadPanel;
    case ITEM_LINE: return m_pLinePanel;
    case ITEM_PLOT: return m_pPlotPanel;
    case ITEM_BUILDING: return m_pBuildingPanel;
    case ITEM_CITY_WALL: return m_pCityWallPanel;
    case ITEM_WALL_TOWER: return m_pWallTowerPanel;
    case ITEM_BRIDGE: return m_pBridgePanel;
    case ITEM_LIGHT_SOURCE: return m_pLightSourcePanel;
    case ITEM_CONTOUR_REGION: return m_pContourRegionPanel;
    case ITEM_WINDROSE: return m_pWindrosePanel;
    case ITEM_LEGEND: return m_pLegendPanel;
    case ITEM_LABEL: return m_pLabelPanel;
    case ITEM_FEATURE: return m_pFeaturePanel;
    case ITEM_LINK: return m_pLinkPanel;
    default: return nullptr;
    }
}

wxWindow* CPropertiesWndWx::GetShownPanel() const
{
    if (m_mainSizer == nullptr || m_mainSizer->GetItemCount() == 0)
        return nullptr;
    return m_mainSizer->GetItem(size_t(0))->GetWindow();
}

void CPropertiesWndWx::SetPropertyWindow(ItemType kind, bool tool)
{
    if (int(kind) == m_shownKind && tool == m_bTool && m_featureType == m_previousFeatureType)
        return;
    m_shownKind = kind;
    m_bTool = tool;
    if (m_mainSizer->GetItemCount() > 0)
        m_mainSizer->Detach(0);
    VisitPanels([](wxWindow* panel) { panel->Hide(); });

    wxWindow* panel = nullptr;
    const char* title = nullptr;
    if (kind == ITEM_CANVAS) {
        panel = m_pCanvasPanel;
        title = "Canvas Properties";
    } else {
        panel = GetPanel(kind);
        if (kind == ITEM_FEATURE && m_featureType == FEATURE_TYPE_COMBINED)
            panel = m_pNameOnlyPanel;
        for (const KindTitles& row : kTitles)
            if (row.kind == kind)
                title = tool ? row.tool : row.selection;
    }
    if (panel == nullptr || title == nullptr) {
        SetLabelForType(wxGetTranslation("Properties"));
        return;
    }
    SetLabelForType(wxGetTranslation(title));
    const int proportion = panel == m_pFeaturePanel ? 1 : 0;
    m_mainSizer->Insert(0, panel, proportion, wxEXPAND | wxALL, 0);
    panel->Layout();
    panel->Show();
}

void CPropertiesWndWx::SetLabelForType(const wxString& title)
{
    SetLabel(title);
    wxWindow* top = wxTheApp != nullptr ? wxTheApp->GetTopWindow() : nullptr;
    if (top == nullptr)
        return;
    wxAuiManager* manager = wxAuiManager::GetManager(top);
    if (manager == nullptr || manager->GetManagedWindow() != top)
        return;
    wxAuiPaneInfo& pane = manager->GetPane(this);
    if (!pane.IsOk())
        return;
    pane.Caption(GetLabel());
    if (pane.frame != nullptr) {
        pane.frame->SetLabel(title);
        pane.frame->SetTitle(title);
        // The floating frame's own manager is its pushed event handler.
        if (auto* inner = dynamic_cast<wxAuiManager*>(pane.frame->GetEventHandler())) {
            wxAuiPaneInfo& innerPane = inner->GetPane("Properties");
            if (innerPane.IsOk()) {
                innerPane.Caption(title);
                inner->Update();
            }
        }
    }
    manager->Update();
}

void CPropertiesWndWx::Clear()
{
    SetLabelForType(wxGetTranslation("Properties"));
    VisitPanels([](wxWindow* panel) { panel->Hide(); });
    m_shownKind = 0;
    m_bTool = false;
    m_featureType = FEATURE_TYPE_SINGLE;
    m_previousFeatureType = FEATURE_TYPE_SINGLE;
}

void CPropertiesWndWx::CollapseNotShown()
{
    VisitPanels([this](wxWindow* panel) {
        if (panel == m_pLinkPanel || panel == m_pLinePanel || panel == m_pLightSourcePanel ||
            panel == m_pTravelroutePanel || panel == m_pRailroadPanel || panel == m_pNameOnlyPanel)
            return;
        std::vector<wxCollapsibleSleak*> sections;
        CollectChildren(panel, sections);
        for (wxCollapsibleSleak* section : sections)
            if (section->GetCheckState() == wxCHK_UNCHECKED)
                section->Collapse(true);
    });
    const std::pair<wxWindow*, const char*> always[] = {
        {m_pFeaturePanel, "Options"}, {m_pFeaturePanel, "Fill Path Options"}, {m_pContourRegionPanel, "Contours"}};
    for (const auto& [panel, label] : always) {
        std::vector<wxCollapsibleSleak*> sections;
        CollectChildren(panel, sections);
        for (wxCollapsibleSleak* section : sections)
            if (section->GetLabel() == label)
                section->Collapse(true);
    }
}

void CPropertiesWndWx::SetUISize(UISize toolSize)
{
    m_uiSize = toolSize;
    VisitPanels([this, toolSize](auto* panel) {
        // the name-only panel has no images
        if constexpr (!std::is_same_v<std::remove_pointer_t<decltype(panel)>, CNameOnlyPropPanel>) {
            if ((wxWindow*)panel == m_pLinkPanel)
                return;
            panel->m_uiSize = toolSize;
            panel->SetSizedBitmaps();
            panel->SetBitmapsToButtons();
        }
    });
}

void CPropertiesWndWx::SetAppColorTemp(AppColorTemp temperature)
{
    m_appColorTemp = temperature;
    VisitPanels([this, temperature](auto* panel) {
        if constexpr (!std::is_same_v<std::remove_pointer_t<decltype(panel)>, CNameOnlyPropPanel>) {
            if ((wxWindow*)panel == m_pLinkPanel)
                return;
            panel->m_appColorTemp = temperature;
            std::vector<wxColourPickerInvalidCtrl*> buttons;
            CollectChildren(panel, buttons);
            for (wxColourPickerInvalidCtrl* button : buttons)
                button->SetAppColorTemp(temperature);
            panel->SetSizedBitmaps();
            panel->SetBitmapsToButtons();
        }
    });
}

void CPropertiesWndWx::ProcessSets(const wxString& featuresFolder, UISize featureSize)
{
    m_pFeaturePanel->ProcessSets(featuresFolder, featureSize);
}

void CPropertiesWndWx::SetAskAboutFolder(bool ask, bool copy)
{
    m_pCanvasPanel->m_bAskAboutFolder = ask;
    m_pCanvasPanel->m_bCopyToFolder = copy;
    m_pLandmassPanel->m_bAskAboutFolder = ask;
    m_pLandmassPanel->m_bCopyToFolder = copy;
}

void CPropertiesWndWx::AUIDockStateChange(bool, wxSize*, wxSize*)
{
    if (m_shownKind == ITEM_FEATURE)
        m_pFeaturePanel->UpdateImageListSearch();
}

bool CPropertiesWndWx::Reparent(wxWindowBase* newParent)
{
    const bool moved = wxScrolledWindow::Reparent(newParent);
    NotifyAuiDockState(this, this, newParent);
    return moved;
}

void CPropertiesWndWx::OnScroll(wxScrollWinEvent& event)
{
    wxWindow* panel = nullptr;
    if (m_shownKind == ITEM_CANVAS)
        panel = m_pCanvasPanel;
    else if (m_shownKind == ITEM_FEATURE)
        panel = GetShownPanel();
    else if (GetShownPanel() != nullptr)
        panel = GetPanel(m_shownKind);
    if (panel != nullptr && panel->IsShown()) {
        panel->SetFocus();
        wxWindowList children = panel->GetChildren();
        CollapseComboSliders(children);
    }
    event.Skip();
}
