#pragma once
// The properties window: a dockable scrolled pane owning one property panel per item kind (35,
// created once, all hidden), of which it shows at most one under a title by kind and tool mode.
// It routes the records the main frame hands it (a selection's merged record, a creation tool's
// record, the canvas, presets, fresh defaults, sub-kinds) into the panel of their kind; the
// panels send their changes to the frame themselves. Sources: PropertiesWndWx.cpp (panels,
// showing, titles, look, scrolling, docking), PropertiesRouting.cpp (records and presets).
#include <vector>
#include <wx/scrolwin.h>

#include "archive/AppSettings.h"
#include "archive/ItemType.h"
#include "properties/PropertyEnums.h"
#include "windows/AuiDockHook.h"

class CCanvasProperties;
class CItemProperties;
class CPreviewImageList;
class CTheme;
class CTileImageList;
class wxBoxSizer;

class CBoundaryPropPanel;
class CBridgePropPanel;
class CBuildingPropPanel;
class CCanvasPropPanel;
class CCavePropPanel;
class CCityWallPropPanel;
class CContourRegionPropPanel;
class CCorridorPropPanel;
class CDoorWinPropPanel;
class CFeaturePropPanel;
class CLabelPropPanel;
class CLakePropPanel;
class CLandmassPropPanel;
class CLegendPropPanel;
class CLightSourcePropPanel;
class CLinePropPanel;
class CLinkPropPanel;
class CNameOnlyPropPanel;
class CPathPropPanel;
class CPlotPropPanel;
class CPoolPropPanel;
class CRailroadPropPanel;
class CRegionPropPanel;
class CRiverPropPanel;
class CRoadPropPanel;
class CRoomPropPanel;
class CShapePropPanel;
class CStairPropPanel;
class CStreamPropPanel;
class CStructurePropPanel;
class CTravelroutePropPanel;
class CWallPropPanel;
class CWallTowerPropPanel;
class CWindrosePropPanel;
class CZonePropPanel;

class CPropertiesWndWx : public wxScrolledWindow, public IAuiDockStateListener
{
public:
    CPropertiesWndWx() = default;

    // Before Create: the main frame's texture thumbnail lists, texture library and artwork
    // library (not owned), and the interface sizes of menus and tools and of features.
    void SetImageLists(std::vector<CPreviewImageList*>* texturePreviews, CTileImageList* textures,
                       CTileImageList* artwork);
    void SetSizes(UISize toolSize, UISize featureSize);
    // Creates the window with scroll bars and its 35 hidden panels; always true.
    bool Create(wxWindow* parent, wxWindowID id = 13199, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);

    // ---- the shown panel and the title
    // Shows the panel of the kind (none for a kind without one) titled for the selection or the
    // tool; nothing when the kind, the tool flag and the feature type are unchanged.
    void SetPropertyWindow(ItemType kind, bool tool);
    // The window's label and its pane's caption (and a floating frame's title).
    void SetLabelForType(const wxString& title);
    void Clear();
    // Collapses every section whose header box is unticked, and three sections always.
    void CollapseNotShown();
    void SetUISize(UISize toolSize);
    void SetAppColorTemp(AppColorTemp temperature);
    void ProcessSets(const wxString& featuresFolder, UISize featureSize);
    void SetAskAboutFolder(bool ask, bool copy);
    // The dock notification: the feature panel refreshes its search view while it is shown.
    void AUIDockStateChange(bool floating, wxSize* bestSize, wxSize* minSize) override;
    bool Reparent(wxWindowBase* newParent) override;

    // ---- routing
    void SetProperties(CItemProperties* record, CTheme theme, bool toolDefaults, std::vector<int>* indices,
                       bool locked);
    void SetCanvasProperties(CCanvasProperties record);
    void SetFromPreset(CItemProperties* preset, ItemType kind, bool keepFlags);
    void ForcePropsRefresh();
    void SetLabelType(LabelType type);
    void SetStairType(StairType type);
    void SetBuildingType(BuildingType type, bool layoutNow);
    void SetFeatureType(FeatureType type, bool layoutNow);
    void AdvanceListItem(FeatureListMode mode);

    // ---- state
    int GetShownKind() const { return m_shownKind; }
    bool IsToolMode() const { return m_bTool; }
    // The panel of a kind (the feature panel for 34), null for a kind without one.
    wxWindow* GetPanel(int kind) const;
    // The panel in the main sizer, null when none.
    wxWindow* GetShownPanel() const;
    wxBoxSizer* GetMainSizer() const { return m_mainSizer; }
    UISize GetUISize() const { return m_uiSize; }
    AppColorTemp GetAppColorTemp() const { return m_appColorTemp; }
    UISize GetFeatureUISize() const { return m_featureUISize; }

    // Calls f with each of the 35 panels, in creation order.
    template <class F>
    void VisitPanels(F f);

    CLabelPropPanel* m_pLabelPanel = nullptr;
    CCanvasPropPanel* m_pCanvasPanel = nullptr;
    CFeaturePropPanel* m_pFeaturePanel = nullptr;
    CNameOnlyPropPanel* m_pNameOnlyPanel = nullptr;
    CShapePropPanel* m_pShapePanel = nullptr;
    CLinkPropPanel* m_pLinkPanel = nullptr;
    CLinePropPanel* m_pLinePanel = nullptr;
    CLightSourcePropPanel* m_pLightSourcePanel = nullptr;
    CWindrosePropPanel* m_pWindrosePanel = nullptr;
    CLegendPropPanel* m_pLegendPanel = nullptr;
    CLandmassPropPanel* m_pLandmassPanel = nullptr;
    CRegionPropPanel* m_pRegionPanel = nullptr;
    CBoundaryPropPanel* m_pBoundaryPanel = nullptr;
    CLakePropPanel* m_pLakePanel = nullptr;
    CRiverPropPanel* m_pRiverPanel = nullptr;
    CRoadPropPanel* m_pRoadPanel = nullptr;
    CTravelroutePropPanel* m_pTravelroutePanel = nullptr;
    CRailroadPropPanel* m_pRailroadPanel = nullptr;
    CContourRegionPropPanel* m_pContourRegionPanel = nullptr;
    CCavePropPanel* m_pCavePanel = nullptr;
    CCorridorPropPanel* m_pCorridorPanel = nullptr;
    CRoomPropPanel* m_pRoomPanel = nullptr;
    CPoolPropPanel* m_pPoolPanel = nullptr;
    CStructurePropPanel* m_pStructurePanel = nullptr;
    CWallPropPanel* m_pWallPanel = nullptr;
    CStairPropPanel* m_pStairPanel = nullptr;
    CDoorWinPropPanel* m_pDoorWinPanel = nullptr;
    CZonePropPanel* m_pZonePanel = nullptr;
    CPathPropPanel* m_pPathPanel = nullptr;
    CStreamPropPanel* m_pStreamPanel = nullptr;
    CPlotPropPanel* m_pPlotPanel = nullptr;
    CBuildingPropPanel* m_pBuildingPanel = nullptr;
    CCityWallPropPanel* m_pCityWallPanel = nullptr;
    CWallTowerPropPanel* m_pWallTowerPanel = nullptr;
    CBridgePropPanel* m_pBridgePanel = nullptr;

private:
    void CreateControls();
    // Loads the record into its kind's panel by the kind's group; whether the panel changed.
    // nameOnly: a feature record goes to the name-only panel while the feature type is 3.
    bool LoadRecord(const CItemProperties* record, bool toolDefaults, std::vector<int>* indices, bool locked,
                    bool nameOnly);
    void OnScroll(wxScrollWinEvent& event);

    wxBoxSizer* m_mainSizer = nullptr;
    int m_shownKind = 0;
    bool m_bTool = false;
    FeatureType m_featureType = FEATURE_TYPE_SINGLE;
    FeatureType m_previousFeatureType = FEATURE_TYPE_SINGLE;
    std::vector<CPreviewImageList*>* m_texturePreviews = nullptr;
    CTileImageList* m_textureImageList = nullptr;
    CTileImageList* m_artworkImageList = nullptr;
    UISize m_uiSize = UI_SIZE_SMALL;
    AppColorTemp m_appColorTemp = APP_COLOR_COOL;
    UISize m_featureUISize = UI_SIZE_MEDIUM;

    wxDECLARE_DYNAMIC_CLASS(CPropertiesWndWx);
    wxDECLARE_EVENT_TABLE();
};

template <class F>
void CPropertiesWndWx::VisitPanels(F f)
{
    f(m_pLabelPanel), f(m_pCanvasPanel), f(m_pFeaturePanel), f(m_pNameOnlyPanel), f(m_pShapePanel);
    f(m_pLinkPanel), f(m_pLinePanel), f(m_pLightSourcePanel), f(m_pWindrosePanel), f(m_pLegendPanel);
    f(m_pLandmassPanel), f(m_pRegionPanel), f(m_pBoundaryPanel), f(m_pLakePanel), f(m_pRiverPanel);
    f(m_pRoadPanel), f(m_pTravelroutePanel), f(m_pRailroadPanel), f(m_pContourRegionPanel), f(m_pCavePanel);
    f(m_pCorridorPanel), f(m_pRoomPanel), f(m_pPoolPanel), f(m_pStructurePanel), f(m_pWallPanel);
    f(m_pStairPanel), f(m_pDoorWinPanel), f(m_pZonePanel), f(m_pPathPanel), f(m_pStreamPanel);
    f(m_pPlotPanel), f(m_pBuildingPanel), f(m_pCityWallPanel), f(m_pWallTowerPanel), f(m_pBridgePanel);
}
