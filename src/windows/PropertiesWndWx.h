#pragma once
// The properties window: a dockable scrolled pane owning one property panel per item kind (35,
// each created hidden the first time it is needed, so that a frame builds only the panels it
// uses), of which it shows at most one under a title by kind and tool mode. Class, kind, id,
// creation and titles of each panel are its row of kPropPanels (panels/PropPanelTable.h).
// It routes the records the main frame hands it (a selection's merged record, a creation tool's
// record, the canvas, presets, fresh defaults, sub-kinds) into the panel of their kind; the
// panels send their changes to the frame themselves. Sources: PropertiesWndWx.cpp (panels,
// showing, titles, look, scrolling, docking), PropertiesRouting.cpp (records and presets).
#include <cstddef>
#include <memory>
#include <tuple>
#include <type_traits>
#include <vector>
#include <wx/scrolwin.h>

#include "archive/settings/AppSettings.h"
#include "archive/files/ItemType.h"
#include "panels/PropPanelTable.h"
#include "properties/PropertyEnums.h"
#include "windows/AuiDockHook.h"

class CCanvasProperties;
class CItemProperties;
class CPreviewImageList;
class CTheme;
class CTileImageList;
class wxBoxSizer;
class wxEventFilter;
class wxMouseEvent;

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
    CPropertiesWndWx();
    ~CPropertiesWndWx() override;

    // Before Create: the main frame's texture thumbnail lists, texture library and artwork
    // library (not owned), and the interface sizes of menus and tools and of features.
    void SetImageLists(std::vector<CPreviewImageList*>* texturePreviews, CTileImageList* textures,
                       CTileImageList* artwork);
    void SetSizes(UISize toolSize, UISize featureSize);
    // Creates the window with scroll bars and no panel yet; always true.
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
    // Scrolls by moving the panels: the toolkit's own scrolling moves every child, the hidden
    // panels too, and reports each hidden one on the error stream at every step.
    void ScrollWindow(int dx, int dy, const wxRect* rect = nullptr) override;
    // Scrolls by a turn of the mouse wheel, as the pane scrolls under the wheel elsewhere.
    void ScrollByWheel(const wxMouseEvent& wheel);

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
    // Sends what waits in the panels to be sent (a value typed within the typing pause, a name
    // still being typed), so that a command run now sees it. Whether anything was sent.
    bool SendWaitingEdits();

    // ---- state
    int GetShownKind() const { return m_shownKind; }
    bool IsToolMode() const { return m_bTool; }
    // The panel of a kind (the feature panel for 34), created if need be; null for a kind
    // without one.
    wxWindow* GetPanel(int kind);
    // The panel in the main sizer, null when none.
    wxWindow* GetShownPanel() const;
    wxBoxSizer* GetMainSizer() const { return m_mainSizer; }
    UISize GetUISize() const { return m_uiSize; }
    AppColorTemp GetAppColorTemp() const { return m_appColorTemp; }
    UISize GetFeatureUISize() const { return m_featureUISize; }

    // Calls f with each of the 35 panels, in the order of the first creation, creating those
    // not created yet.
    template <class F>
    void VisitPanels(F f);

    // Each panel, created (hidden, with the window's look) the first time it is asked for; the
    // named getters are this for each class.
    template <class Panel>
    Panel* Get()
    {
        constexpr size_t row = RowIn<Panel>(static_cast<Panels*>(nullptr));
        static_assert(row < std::tuple_size_v<Panels>, "not a property panel");
        if (std::get<Panel*>(m_panels) == nullptr)
            PanelInRow(row);
        return std::get<Panel*>(m_panels);
    }
    CLabelPropPanel* GetLabelPanel() { return Get<CLabelPropPanel>(); }
    CCanvasPropPanel* GetCanvasPanel() { return Get<CCanvasPropPanel>(); }
    CFeaturePropPanel* GetFeaturePanel() { return Get<CFeaturePropPanel>(); }
    CNameOnlyPropPanel* GetNameOnlyPanel() { return Get<CNameOnlyPropPanel>(); }
    CShapePropPanel* GetShapePanel() { return Get<CShapePropPanel>(); }
    CLinkPropPanel* GetLinkPanel() { return Get<CLinkPropPanel>(); }
    CLinePropPanel* GetLinePanel() { return Get<CLinePropPanel>(); }
    CLightSourcePropPanel* GetLightSourcePanel() { return Get<CLightSourcePropPanel>(); }
    CWindrosePropPanel* GetWindrosePanel() { return Get<CWindrosePropPanel>(); }
    CLegendPropPanel* GetLegendPanel() { return Get<CLegendPropPanel>(); }
    CLandmassPropPanel* GetLandmassPanel() { return Get<CLandmassPropPanel>(); }
    CRegionPropPanel* GetRegionPanel() { return Get<CRegionPropPanel>(); }
    CBoundaryPropPanel* GetBoundaryPanel() { return Get<CBoundaryPropPanel>(); }
    CLakePropPanel* GetLakePanel() { return Get<CLakePropPanel>(); }
    CRiverPropPanel* GetRiverPanel() { return Get<CRiverPropPanel>(); }
    CRoadPropPanel* GetRoadPanel() { return Get<CRoadPropPanel>(); }
    CTravelroutePropPanel* GetTravelroutePanel() { return Get<CTravelroutePropPanel>(); }
    CRailroadPropPanel* GetRailroadPanel() { return Get<CRailroadPropPanel>(); }
    CContourRegionPropPanel* GetContourRegionPanel() { return Get<CContourRegionPropPanel>(); }
    CCavePropPanel* GetCavePanel() { return Get<CCavePropPanel>(); }
    CCorridorPropPanel* GetCorridorPanel() { return Get<CCorridorPropPanel>(); }
    CRoomPropPanel* GetRoomPanel() { return Get<CRoomPropPanel>(); }
    CPoolPropPanel* GetPoolPanel() { return Get<CPoolPropPanel>(); }
    CStructurePropPanel* GetStructurePanel() { return Get<CStructurePropPanel>(); }
    CWallPropPanel* GetWallPanel() { return Get<CWallPropPanel>(); }
    CStairPropPanel* GetStairPanel() { return Get<CStairPropPanel>(); }
    CDoorWinPropPanel* GetDoorWinPanel() { return Get<CDoorWinPropPanel>(); }
    CZonePropPanel* GetZonePanel() { return Get<CZonePropPanel>(); }
    CPathPropPanel* GetPathPanel() { return Get<CPathPropPanel>(); }
    CStreamPropPanel* GetStreamPanel() { return Get<CStreamPropPanel>(); }
    CPlotPropPanel* GetPlotPanel() { return Get<CPlotPropPanel>(); }
    CBuildingPropPanel* GetBuildingPanel() { return Get<CBuildingPropPanel>(); }
    CCityWallPropPanel* GetCityWallPanel() { return Get<CCityWallPropPanel>(); }
    CWallTowerPropPanel* GetWallTowerPanel() { return Get<CWallTowerPropPanel>(); }
    CBridgePropPanel* GetBridgePanel() { return Get<CBridgePropPanel>(); }
    // Creates every panel not created yet, in the order of VisitPanels.
    void CreateAllPanels();

protected:
    // A window squeezed smaller than its scroll bars (the pane of a small frame) shows none until
    // it has room again (see FitScrollBarsToSize).
    void DoSetSize(int x, int y, int width, int height, int sizeFlags = wxSIZE_AUTO) override;

private:
    // The scrolled area fitted to the shown panel: the scroll position is kept inside it and the
    // panel laid out at that position.
    void FitToShownPanel();

    void CreateControls();
    // Hides a panel just created and gives it the look changes the window has passed to the
    // panels created before it, so that it is as it would be had it been created with them.
    template <class Panel>
    void Adopt(Panel* panel);
    // Collapses the panel's sections whose header box is unticked, and those always folded.
    void CollapseNotShownIn(wxWindow* panel);
    // Calls f with each created panel.
    template <class F>
    void VisitBuiltPanels(F f);

    // The panels, one for each row of kPropPanels and in its order (each checked against its
    // row's class when it is created); null until created.
    using Panels = std::tuple<
        CLabelPropPanel*, CCanvasPropPanel*, CFeaturePropPanel*, CNameOnlyPropPanel*, CShapePropPanel*,
        CLinkPropPanel*, CLinePropPanel*, CLightSourcePropPanel*, CWindrosePropPanel*, CLegendPropPanel*,
        CLandmassPropPanel*, CRegionPropPanel*, CBoundaryPropPanel*, CLakePropPanel*, CRiverPropPanel*,
        CRoadPropPanel*, CTravelroutePropPanel*, CRailroadPropPanel*, CContourRegionPropPanel*,
        CCavePropPanel*, CCorridorPropPanel*, CRoomPropPanel*, CPoolPropPanel*, CStructurePropPanel*,
        CWallPropPanel*, CStairPropPanel*, CDoorWinPropPanel*, CZonePropPanel*, CPathPropPanel*,
        CStreamPropPanel*, CPlotPropPanel*, CBuildingPropPanel*, CCityWallPropPanel*, CWallTowerPropPanel*,
        CBridgePropPanel*>;
    static_assert(std::tuple_size_v<Panels> == std::size(kPropPanels));
    Panels m_panels{};

    template <class Panel, class... Listed>
    static constexpr size_t RowIn(std::tuple<Listed*...>*)
    {
        size_t row = 0;
        ((std::is_same_v<Panel, Listed> ? false : (++row, true)) && ...);
        return row;
    }
    // The panel of a row, created if need be.
    template <size_t Row>
    wxWindow* PanelAt();
    wxWindow* PanelInRow(size_t row);
    template <class Panel>
    Panel* Built() const { return std::get<Panel*>(m_panels); }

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
    // The sizes the feature panel is created with: those the window was created with.
    UISize m_createUISize = UI_SIZE_SMALL;
    UISize m_createFeatureUISize = UI_SIZE_MEDIUM;
    // Whether SetUISize or SetAppColorTemp has been called: a panel created later takes the look.
    bool m_uiSizeSet = false;
    bool m_appColorTempSet = false;
    // Whether CollapseNotShown has been called: a panel created later is collapsed as it is made.
    bool m_collapseNotShown = false;
    bool m_scrollBarsFit = true;
    // The wheel over a drop-down list the program draws (line styles, fonts, sliders) scrolls
    // the pane: such a list would otherwise turn its choice under the pointer unseen, where
    // the toolkit's own lists let the pane scroll.
    std::unique_ptr<wxEventFilter> m_listWheel;
    int m_wheelRotation = 0;

    wxDECLARE_DYNAMIC_CLASS(CPropertiesWndWx);
    wxDECLARE_EVENT_TABLE();
};

template <class F>
void CPropertiesWndWx::VisitPanels(F f)
{
    CreateAllPanels();
    VisitBuiltPanels(f);
}

template <class F>
void CPropertiesWndWx::VisitBuiltPanels(F f)
{
    std::apply([&f](auto*... panels) { ((panels != nullptr ? (void)f(panels) : void()), ...); }, m_panels);
}
