#include "windows/PropertiesWndWx.h"

#include <type_traits>
#include <wx/app.h>
#include <wx/aui/aui.h>
#include <wx/sizer.h>
#include "windows/PaneCaption.h"
#include <wx/toplevel.h>
#include "controls/CollapsibleSleak.h"
#include "controls/ColourPickerInvalidCtrl.h"
#include "controls/ComboSlider.h"
#include "panels/AllPropPanels.h"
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
    m_createUISize = m_uiSize;
    m_createFeatureUISize = m_featureUISize;
}

template <class Panel>
void CPropertiesWndWx::Adopt(Panel* panel)
{
    Finish(panel);
    if (m_collapseNotShown)
        CollapseNotShownIn(panel);
    // the name-only panel has no images; the link panel keeps its own look
    if constexpr (!std::is_same_v<Panel, CNameOnlyPropPanel> && !std::is_same_v<Panel, CLinkPropPanel>) {
        if (!m_uiSizeSet && !m_appColorTempSet)
            return;
        if (m_uiSizeSet)
            panel->m_uiSize = m_uiSize;
        if (m_appColorTempSet) {
            panel->m_appColorTemp = m_appColorTemp;
            std::vector<wxColourPickerInvalidCtrl*> buttons;
            CollectChildren(panel, buttons);
            for (wxColourPickerInvalidCtrl* button : buttons)
                button->SetAppColorTemp(m_appColorTemp);
        }
        panel->SetSizedBitmaps();
        panel->SetBitmapsToButtons();
    }
}

CLabelPropPanel* CPropertiesWndWx::GetLabelPanel()
{
    if (m_pLabelPanel == nullptr)
        Adopt(m_pLabelPanel = MakePanel<CLabelPropPanel>(this, AnnotationPanel("CLabelPropPanel").windowId, false,
                                                         m_texturePreviews, m_textureImageList));
    return m_pLabelPanel;
}

CCanvasPropPanel* CPropertiesWndWx::GetCanvasPanel()
{
    if (m_pCanvasPanel == nullptr)
        Adopt(m_pCanvasPanel = MakePanel<CCanvasPropPanel>(this, 9699, true, m_texturePreviews, m_textureImageList));
    return m_pCanvasPanel;
}

CFeaturePropPanel* CPropertiesWndWx::GetFeaturePanel()
{
    if (m_pFeaturePanel == nullptr) {
        m_pFeaturePanel = new CFeaturePropPanel();
        m_pFeaturePanel->m_artworkImageList = m_artworkImageList;
        m_pFeaturePanel->m_uiSize = m_createUISize;
        m_pFeaturePanel->m_featureUISize = m_createFeatureUISize;
        m_pFeaturePanel->SetSizedBitmaps();
        m_pFeaturePanel->Create(this, 10599, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
        Adopt(m_pFeaturePanel);
    }
    return m_pFeaturePanel;
}

CNameOnlyPropPanel* CPropertiesWndWx::GetNameOnlyPanel()
{
    if (m_pNameOnlyPanel == nullptr) {
        m_pNameOnlyPanel = new CNameOnlyPropPanel();
        m_pNameOnlyPanel->Create(this, AnnotationPanel("CNameOnlyPropPanel").windowId, wxDefaultPosition,
                                 wxDefaultSize, wxTAB_TRAVERSAL);
        Adopt(m_pNameOnlyPanel);
    }
    return m_pNameOnlyPanel;
}

CShapePropPanel* CPropertiesWndWx::GetShapePanel()
{
    if (m_pShapePanel == nullptr)
        Adopt(m_pShapePanel = MakePanel<CShapePropPanel>(this, 14399, true, m_texturePreviews, m_textureImageList));
    return m_pShapePanel;
}

CLinkPropPanel* CPropertiesWndWx::GetLinkPanel()
{
    if (m_pLinkPanel == nullptr)
        Adopt(m_pLinkPanel = MakePanel<CLinkPropPanel>(this, 11799, false, m_texturePreviews, m_textureImageList));
    return m_pLinkPanel;
}

CLinePropPanel* CPropertiesWndWx::GetLinePanel()
{
    if (m_pLinePanel == nullptr)
        Adopt(m_pLinePanel = new CLinePropPanel(this, 11399, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL));
    return m_pLinePanel;
}

CLightSourcePropPanel* CPropertiesWndWx::GetLightSourcePanel()
{
    if (m_pLightSourcePanel == nullptr)
        Adopt(m_pLightSourcePanel = new CLightSourcePropPanel(this, 16499, wxDefaultPosition,
                                                              wxDefaultSize, wxTAB_TRAVERSAL));
    return m_pLightSourcePanel;
}

CWindrosePropPanel* CPropertiesWndWx::GetWindrosePanel()
{
    if (m_pWindrosePanel == nullptr)
        Adopt(m_pWindrosePanel = new CWindrosePropPanel(this, 17099, wxDefaultPosition,
                                                        wxDefaultSize, wxTAB_TRAVERSAL));
    return m_pWindrosePanel;
}

CLegendPropPanel* CPropertiesWndWx::GetLegendPanel()
{
    if (m_pLegendPanel == nullptr)
        Adopt(m_pLegendPanel = MakePanel<CLegendPropPanel>(this, 17399, true,
                                                           m_texturePreviews, m_textureImageList));
    return m_pLegendPanel;
}

CLandmassPropPanel* CPropertiesWndWx::GetLandmassPanel()
{
    if (m_pLandmassPanel == nullptr)
        Adopt(m_pLandmassPanel = MakePanel<CLandmassPropPanel>(this, 11199, true,
                                                               m_texturePreviews, m_textureImageList));
    return m_pLandmassPanel;
}

CRegionPropPanel* CPropertiesWndWx::GetRegionPanel()
{
    if (m_pRegionPanel == nullptr)
        Adopt(m_pRegionPanel = MakePanel<CRegionPropPanel>(this, 13499, true,
                                                           m_texturePreviews, m_textureImageList));
    return m_pRegionPanel;
}

CBoundaryPropPanel* CPropertiesWndWx::GetBoundaryPanel()
{
    if (m_pBoundaryPanel == nullptr)
        Adopt(m_pBoundaryPanel = MakePanel<CBoundaryPropPanel>(this, 9099, true,
                                                               m_texturePreviews, m_textureImageList));
    return m_pBoundaryPanel;
}

CLakePropPanel* CPropertiesWndWx::GetLakePanel()
{
    if (m_pLakePanel == nullptr)
        Adopt(m_pLakePanel = MakePanel<CLakePropPanel>(this, 10999, true, m_texturePreviews, m_textureImageList));
    return m_pLakePanel;
}

CRiverPropPanel* CPropertiesWndWx::GetRiverPanel()
{
    if (m_pRiverPanel == nullptr)
        Adopt(m_pRiverPanel = MakePanel<CRiverPropPanel>(this, 13699, true, m_texturePreviews, m_textureImageList));
    return m_pRiverPanel;
}

CRoadPropPanel* CPropertiesWndWx::GetRoadPanel()
{
    if (m_pRoadPanel == nullptr)
        Adopt(m_pRoadPanel = MakePanel<CRoadPropPanel>(this, 13899, true, m_texturePreviews, m_textureImageList));
    return m_pRoadPanel;
}

CTravelroutePropPanel* CPropertiesWndWx::GetTravelroutePanel()
{
    if (m_pTravelroutePanel == nullptr)
        Adopt(m_pTravelroutePanel = MakePanel<CTravelroutePropPanel>(this, 15499, false,
                                                                     m_texturePreviews, m_textureImageList));
    return m_pTravelroutePanel;
}

CRailroadPropPanel* CPropertiesWndWx::GetRailroadPanel()
{
    if (m_pRailroadPanel == nullptr)
        Adopt(m_pRailroadPanel = MakePanel<CRailroadPropPanel>(this, 13299, false,
                                                               m_texturePreviews, m_textureImageList));
    return m_pRailroadPanel;
}

CContourRegionPropPanel* CPropertiesWndWx::GetContourRegionPanel()
{
    if (m_pContourRegionPanel == nullptr)
        Adopt(m_pContourRegionPanel = MakePanel<CContourRegionPropPanel>(this, 16699, true,
                                                                         m_texturePreviews, m_textureImageList));
    return m_pContourRegionPanel;
}

CCavePropPanel* CPropertiesWndWx::GetCavePanel()
{
    if (m_pCavePanel == nullptr)
        Adopt(m_pCavePanel = MakePanel<CCavePropPanel>(this, 9799, true, m_texturePreviews, m_textureImageList));
    return m_pCavePanel;
}

CCorridorPropPanel* CPropertiesWndWx::GetCorridorPanel()
{
    if (m_pCorridorPanel == nullptr)
        Adopt(m_pCorridorPanel = MakePanel<CCorridorPropPanel>(this, 10199, true,
                                                               m_texturePreviews, m_textureImageList));
    return m_pCorridorPanel;
}

CRoomPropPanel* CPropertiesWndWx::GetRoomPanel()
{
    if (m_pRoomPanel == nullptr)
        Adopt(m_pRoomPanel = MakePanel<CRoomPropPanel>(this, 14099, true, m_texturePreviews, m_textureImageList));
    return m_pRoomPanel;
}

CPoolPropPanel* CPropertiesWndWx::GetPoolPanel()
{
    if (m_pPoolPanel == nullptr)
        Adopt(m_pPoolPanel = MakePanel<CPoolPropPanel>(this, 12899, true, m_texturePreviews, m_textureImageList));
    return m_pPoolPanel;
}

CStructurePropPanel* CPropertiesWndWx::GetStructurePanel()
{
    if (m_pStructurePanel == nullptr)
        Adopt(m_pStructurePanel = MakePanel<CStructurePropPanel>(this, 14999, true,
                                                                 m_texturePreviews, m_textureImageList));
    return m_pStructurePanel;
}

CWallPropPanel* CPropertiesWndWx::GetWallPanel()
{
    if (m_pWallPanel == nullptr)
        Adopt(m_pWallPanel = MakePanel<CWallPropPanel>(this, 15599, true, m_texturePreviews, m_textureImageList));
    return m_pWallPanel;
}

CStairPropPanel* CPropertiesWndWx::GetStairPanel()
{
    if (m_pStairPanel == nullptr)
        Adopt(m_pStairPanel = MakePanel<CStairPropPanel>(this, 14599, true, m_texturePreviews, m_textureImageList));
    return m_pStairPanel;
}

CDoorWinPropPanel* CPropertiesWndWx::GetDoorWinPanel()
{
    if (m_pDoorWinPanel == nullptr)
        Adopt(m_pDoorWinPanel = MakePanel<CDoorWinPropPanel>(this, 10399, true,
                                                             m_texturePreviews, m_textureImageList));
    return m_pDoorWinPanel;
}

CZonePropPanel* CPropertiesWndWx::GetZonePanel()
{
    if (m_pZonePanel == nullptr)
        Adopt(m_pZonePanel = MakePanel<CZonePropPanel>(this, 16099, true, m_texturePreviews, m_textureImageList));
    return m_pZonePanel;
}

CPathPropPanel* CPropertiesWndWx::GetPathPanel()
{
    if (m_pPathPanel == nullptr)
        Adopt(m_pPathPanel = MakePanel<CPathPropPanel>(this, 12399, true, m_texturePreviews, m_textureImageList));
    return m_pPathPanel;
}

CStreamPropPanel* CPropertiesWndWx::GetStreamPanel()
{
    if (m_pStreamPanel == nullptr)
        Adopt(m_pStreamPanel = MakePanel<CStreamPropPanel>(this, 14799, true,
                                                           m_texturePreviews, m_textureImageList));
    return m_pStreamPanel;
}

CPlotPropPanel* CPropertiesWndWx::GetPlotPanel()
{
    if (m_pPlotPanel == nullptr)
        Adopt(m_pPlotPanel = MakePanel<CPlotPropPanel>(this, 12599, true, m_texturePreviews, m_textureImageList));
    return m_pPlotPanel;
}

CBuildingPropPanel* CPropertiesWndWx::GetBuildingPanel()
{
    if (m_pBuildingPanel == nullptr)
        Adopt(m_pBuildingPanel = MakePanel<CBuildingPropPanel>(this, 9499, true,
                                                               m_texturePreviews, m_textureImageList));
    return m_pBuildingPanel;
}

CCityWallPropPanel* CPropertiesWndWx::GetCityWallPanel()
{
    if (m_pCityWallPanel == nullptr)
        Adopt(m_pCityWallPanel = MakePanel<CCityWallPropPanel>(this, 9999, true,
                                                               m_texturePreviews, m_textureImageList));
    return m_pCityWallPanel;
}

CWallTowerPropPanel* CPropertiesWndWx::GetWallTowerPanel()
{
    if (m_pWallTowerPanel == nullptr)
        Adopt(m_pWallTowerPanel = MakePanel<CWallTowerPropPanel>(this, 15799, true,
                                                                 m_texturePreviews, m_textureImageList));
    return m_pWallTowerPanel;
}

CBridgePropPanel* CPropertiesWndWx::GetBridgePanel()
{
    if (m_pBridgePanel == nullptr)
        Adopt(m_pBridgePanel = MakePanel<CBridgePropPanel>(this, 9299, true,
                                                           m_texturePreviews, m_textureImageList));
    return m_pBridgePanel;
}

void CPropertiesWndWx::CreateAllPanels()
{
    GetLabelPanel();
    GetCanvasPanel();
    GetFeaturePanel();
    GetNameOnlyPanel();
    GetShapePanel();
    GetLinkPanel();
    GetLinePanel();
    GetLightSourcePanel();
    GetWindrosePanel();
    GetLegendPanel();
    GetLandmassPanel();
    GetRegionPanel();
    GetBoundaryPanel();
    GetLakePanel();
    GetRiverPanel();
    GetRoadPanel();
    GetTravelroutePanel();
    GetRailroadPanel();
    GetContourRegionPanel();
    GetCavePanel();
    GetCorridorPanel();
    GetRoomPanel();
    GetPoolPanel();
    GetStructurePanel();
    GetWallPanel();
    GetStairPanel();
    GetDoorWinPanel();
    GetZonePanel();
    GetPathPanel();
    GetStreamPanel();
    GetPlotPanel();
    GetBuildingPanel();
    GetCityWallPanel();
    GetWallTowerPanel();
    GetBridgePanel();
}

wxWindow* CPropertiesWndWx::GetPanel(int kind)
{
    switch (kind) {
    case ITEM_CANVAS: return GetCanvasPanel();
    case ITEM_LANDMASS: return GetLandmassPanel();
    case ITEM_REGION: return GetRegionPanel();
    case ITEM_BOUNDARY: return GetBoundaryPanel();
    case ITEM_WATER: return GetLakePanel();
    case ITEM_RIVER: return GetRiverPanel();
    case ITEM_ROAD: return GetRoadPanel();
    case ITEM_TRAVEL_ROUTE: return GetTravelroutePanel();
    case ITEM_CORRIDOR: return GetCorridorPanel();
    case ITEM_CLOSED_AREA: return GetRoomPanel();
    case ITEM_CAVE: return GetCavePanel();
    case ITEM_POOL: return GetPoolPanel();
    case ITEM_WALL: return GetWallPanel();
    case ITEM_STRUCTURE: return GetStructurePanel();
    case ITEM_STAIRS: return GetStairPanel();
    case ITEM_DOOR_WINDOW: return GetDoorWinPanel();
    case ITEM_PATH: return GetPathPanel();
    case ITEM_STREAM: return GetStreamPanel();
    case ITEM_ZONE: return GetZonePanel();
    case ITEM_SHAPE: return GetShapePanel();
    case ITEM_RAILROAD: return GetRailroadPanel();
    case ITEM_LINE: return GetLinePanel();
    case ITEM_PLOT: return GetPlotPanel();
    case ITEM_BUILDING: return GetBuildingPanel();
    case ITEM_CITY_WALL: return GetCityWallPanel();
    case ITEM_WALL_TOWER: return GetWallTowerPanel();
    case ITEM_BRIDGE: return GetBridgePanel();
    case ITEM_LIGHT_SOURCE: return GetLightSourcePanel();
    case ITEM_CONTOUR_REGION: return GetContourRegionPanel();
    case ITEM_WINDROSE: return GetWindrosePanel();
    case ITEM_LEGEND: return GetLegendPanel();
    case ITEM_LABEL: return GetLabelPanel();
    case ITEM_FEATURE: return GetFeaturePanel();
    case ITEM_LINK: return GetLinkPanel();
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
    VisitBuiltPanels([](wxWindow* panel) { panel->Hide(); });

    wxWindow* panel = nullptr;
    const char* title = nullptr;
    if (kind == ITEM_CANVAS) {
        panel = GetCanvasPanel();
        title = "Canvas Properties";
    } else {
        panel = GetPanel(kind);
        if (kind == ITEM_FEATURE && m_featureType == FEATURE_TYPE_COMBINED)
            panel = GetNameOnlyPanel();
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
    // a docked pane's caption is painted again without laying the frame out
    ShowPaneCaption(*manager, pane);
}

void CPropertiesWndWx::Clear()
{
    SetLabelForType(wxGetTranslation("Properties"));
    VisitBuiltPanels([](wxWindow* panel) { panel->Hide(); });
    m_shownKind = 0;
    m_bTool = false;
    m_featureType = FEATURE_TYPE_SINGLE;
    m_previousFeatureType = FEATURE_TYPE_SINGLE;
}

void CPropertiesWndWx::CollapseNotShown()
{
    // the panels built so far now, those built later as they are built (Adopt): building every
    // panel here would cost each map's open the whole window
    m_collapseNotShown = true;
    VisitBuiltPanels([this](wxWindow* panel) { CollapseNotShownIn(panel); });
}

void CPropertiesWndWx::CollapseNotShownIn(wxWindow* panel)
{
    if (panel != m_pLinkPanel && panel != m_pLinePanel && panel != m_pLightSourcePanel &&
        panel != m_pTravelroutePanel && panel != m_pRailroadPanel && panel != m_pNameOnlyPanel) {
        std::vector<wxCollapsibleSleak*> sections;
        CollectChildren(panel, sections);
        for (wxCollapsibleSleak* section : sections)
            if (section->GetCheckState() == wxCHK_UNCHECKED)
                section->Collapse(true);
    }
    const std::pair<wxWindow*, const char*> always[] = {
        {m_pFeaturePanel, "Options"}, {m_pFeaturePanel, "Fill Path Options"}, {m_pContourRegionPanel, "Contours"}};
    for (const auto& [owner, label] : always) {
        if (owner != panel)
            continue;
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
    m_uiSizeSet = true;
    VisitBuiltPanels([this, toolSize](auto* panel) {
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
    m_appColorTempSet = true;
    VisitBuiltPanels([this, temperature](auto* panel) {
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
    GetFeaturePanel()->ProcessSets(featuresFolder, featureSize);
}

void CPropertiesWndWx::SetAskAboutFolder(bool ask, bool copy)
{
    GetCanvasPanel()->m_bAskAboutFolder = ask;
    GetCanvasPanel()->m_bCopyToFolder = copy;
    GetLandmassPanel()->m_bAskAboutFolder = ask;
    GetLandmassPanel()->m_bCopyToFolder = copy;
}

void CPropertiesWndWx::AUIDockStateChange(bool, wxSize*, wxSize*)
{
    if (m_shownKind == ITEM_FEATURE)
        GetFeaturePanel()->UpdateImageListSearch();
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
        panel = GetCanvasPanel();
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
