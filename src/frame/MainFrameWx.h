#pragma once
// The main frame: the one top-level window, a document parent frame over a tabbed AUI parent
// frame, in which every open map is a tab. It holds the state the whole interface shares across
// maps (copied property records and items, tool settings, preferences, the application data
// handed to items, the artwork libraries, the colour palettes, the panes and tool bars), builds
// the menu bars, tool bars, panes and status bar, and loads artwork and palettes at start-up
// under a splash screen. Some members carry a second name (a reference) for the code that
// knows them by it.
#include <functional>
#include <set>
#include <vector>
#include <wx/aui/aui.h>
#include <wx/datetime.h>
#include <wx/aui/tabmdi.h>
#include <wx/docview.h>
#include <wx/statusbr.h>
#include "archive/settings/AdvancedSettings.h"
#include "archive/settings/AppSettings.h"
#include "archive/GlobalFunctions.h"
#include "archive/settings/Theme.h"
#include "archive/files/VersionInformation.h"
#include "frame/ThemeAttributes.h"
#include "frame/WindowPlacement.h"
#include "geometry/BooleanPath.h"
#include "items/art/TileImageList.h"
#include "items/core/AppData.h"
#include "items/core/ItemEnums.h"
#include "items/toolsettings/ToolSettings.h"
#include "view/ViewHost.h"
#include "properties/overland/BoundaryProperties.h"
#include "properties/city/BridgeProperties.h"
#include "properties/city/BuildingProperties.h"
#include "properties/map/CanvasProperties.h"
#include "properties/dungeon/CaveProperties.h"
#include "properties/city/CityWallProperties.h"
#include "properties/overland/ContourRegionProperties.h"
#include "properties/dungeon/CorridorProperties.h"
#include "properties/dungeon/DoorWinProperties.h"
#include "properties/annotation/FeatureProperties.h"
#include "properties/annotation/LabelProperties.h"
#include "properties/overland/LakeProperties.h"
#include "properties/overland/LandmassProperties.h"
#include "properties/annotation/LegendProperties.h"
#include "properties/dungeon/LightSourceProperties.h"
#include "properties/annotation/LineProperties.h"
#include "properties/annotation/LinkProperties.h"
#include "properties/dungeon/PathProperties.h"
#include "properties/city/PlotProperties.h"
#include "properties/dungeon/PoolProperties.h"
#include "properties/overland/RailroadProperties.h"
#include "properties/overland/RegionProperties.h"
#include "properties/overland/RiverProperties.h"
#include "properties/overland/RoadProperties.h"
#include "properties/dungeon/RoomProperties.h"
#include "properties/overland/SearouteProperties.h"
#include "properties/annotation/ShapeProperties.h"
#include "properties/dungeon/StairsProperties.h"
#include "properties/dungeon/StreamProperties.h"
#include "properties/dungeon/StructureProperties.h"
#include "properties/dungeon/WallProperties.h"
#include "properties/city/WallTowerProperties.h"
#include "properties/annotation/WindroseProperties.h"
#include "properties/dungeon/ZoneProperties.h"

class CItem;
class CImportProperties;
class CItemProperties;
class CMapProperties;
class CLayersItem;
class CLayersWnd;
class CMiniMapWnd;
class CPresetPaletteWnd;
class CPreviewImageList;
class CPropertiesWndWx;
class CSplashDlg;
class CToolOptionsWndWx;
class CToolWnd;
class CTutorialWnd;
class wxAuiToolBar;
class wxChoice;
class wxFileHistory;
class wxMenu;
class wxMenuBar;
class wxMenuItem;
class CVLTView;
class CVizOdirazaDoc;
class wxUpdateUIEvent;

// Posted by the frame to itself when its start-up loading has finished.
wxDECLARE_EVENT(UWM_VIEW_STARTUP, wxCommandEvent);

// The configuration key of the stored pane layout, "GUI/AUI".
extern const wxString CFG_AUI_PERSPECTIVE;

// The narrowest the side panes (mini map, layers, presets, properties) may be made.
inline constexpr int kSidePaneWidth = 310;

// The smallest the frame may be made (before the content scale).
inline const wxSize kLeastFrameSize(800, 600);

class CMainFrameWx : public wxDocParentFrameAny<wxAuiMDIParentFrame>
{
public:
    // The number of tool bar images.
    static constexpr int kToolbarImageCount = 35;

    CMainFrameWx();
    ~CMainFrameWx() override;

    // Creates the window and loads everything under the splash screen; always true. The frame
    // stays hidden until it handles the UWM_VIEW_STARTUP event posted at the end.
    bool Create(wxDocManager* manager, wxFrame* parent, wxWindowID id, const wxString& title,
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(800, 600),
                long style = wxDEFAULT_FRAME_STYLE | wxFRAME_NO_WINDOW_MENU, const wxString& name = "frame");
    // Applies the colour temperature stored in the settings ("App Color"): tool bar images, the
    // menu bar that fits, the layers and presets windows, properties and tool options.
    void SetAppColorTemp(AppColorTemp temperature);

    // ---- start-up hand-over from the application
    void SetRecentFileList(wxFileHistory* history) { m_recentFileList = history; }
    void SetShowStartup(bool show) { m_bShowStartup = show; }
    bool GetShowStartup() const { return m_bShowStartup; }
    void SetDoubleClickOpen(bool open) { m_bDoubleClickOpen = open; }
    bool GetDoubleClickOpen() const { return m_bDoubleClickOpen; }
    bool IsStartupFinished() const { return m_bStartupFinished; }

    // The frame's theme font and colours, looked up in the toolkit's theme once (again after a
    // change of the system's colours) instead of on every paint context made for the frame.
    wxVisualAttributes GetDefaultAttributes() const override;
    // Every command (menu, key, tool bar button) first has the properties pane send what the user
    // typed there and it has not sent yet, so that the command sees the map the window shows
    // (the base hands commands to the map's tab before this frame's own handlers).
    bool ProcessEvent(wxEvent& event) override;
    // The maps' tabs, which keep their theme font and colours the same way.
    wxAuiMDIClientWindow* OnCreateClient() override;

    // ---- paints held while a map opens (PaintHold.cpp)
    // The frame keeps what needs painting and paints it once when it is next idle (the view
    // calls it as its map's window is made); nothing while already held, hidden, or turned off.
    void HoldPaintsUntilIdle();
    // Paints what was held; called by the frame's idle handler. The first idle after the hold
    // only lets the frame's windows catch up (their idle work follows the frame's handler in the
    // same pass) and asks for another idle, which paints.
    void ReleaseHeldPaints(wxIdleEvent& event);
    bool ArePaintsHeld() const { return m_bPaintsHeld; }
    // On by default; off, a map opens painting as it goes (the reference the tests compare with).
    void SetHoldPaintsOnOpen(bool hold) { m_bHoldPaintsOnOpen = hold; }
    // Whether a queued layers rebuild that a later queued one follows is passed over (on by
    // default; off, each fills the tree, the reference the tests compare with), and how many
    // rebuilds filled the tree.
    void SetPassOverQueuedLayersRebuilds(bool pass) { m_bPassOverQueuedLayersRebuilds = pass; }
    int GetLayersRebuilds() const { return m_layersRebuilds; }

    // ---- accessors
    CAppData* GetAppData() { return &m_appData; }
    CVersionInformation GetVersionInformation() const { return m_versionInfo; }
    CTileImageList* GetFeatureImageList() { return &m_featureImageList; }
    CTileImageList* GetTextureImageList() { return &m_textureImageList; }
    CTileImageList* GetBorderImageList() { return &m_borderImageList; }
    std::vector<CPreviewImageList*>* GetTexturePreviewImageList() { return &m_texturePreviewImageLists; }
    std::vector<std::vector<Gdiplus::Color>> GetPaletteColors() const { return m_paletteColors; }
    std::vector<wxString> GetPaletteNames() const { return m_paletteNames; }
    void SetColorPalettes(std::vector<std::vector<Gdiplus::Color>> colors, std::vector<wxString> names);
    CAppSettings GetAppSettings() const { return m_appSettings; }
    void SetAppSettings(CAppSettings settings) { m_appSettings = settings; }
    CAdvancedSettings GetAdvAppSettings() const { return m_advancedSettings; }
    void SetAdvAppSettings(CAdvancedSettings settings) { m_advancedSettings = settings; }
    const wxString& GetDefaultPerspective() const { return m_defaultPerspective; }
    wxAuiManager& GetAuiManager() { return m_auiManager; }
    // Shown, it shows the floating panes of the stored layout held back until then.
    bool Show(bool show = true) override;
    // Tells the window manager again that the floating panes belong to this frame (so it keeps
    // them above it); done once the frame is mapped and when the tools palette is brought back.
    void ReassertFloatingParents();
    // Once the frame is mapped and has its size (while it has none, asked again after the
    // pending events, `tries` times at most, then done all the same): every shown floating pane
    // is moved below the menus by KeepBelowMenuBar and sent a size event, as its contents were
    // laid out before its window had a size.
    void KeepFloatingPanesBelowMenus(int tries);

    // ---- artwork libraries (each takes its own copy of the excluded folder list)
    void LoadItemDirectory(wxString folder, std::vector<wxString> excluded, int level);
    void LoadTextures(wxString folder, std::vector<wxString> excluded);
    void LoadTexturePreviews(wxString folder, std::vector<wxString> excluded);
    void LoadBorders(wxString folder, std::vector<wxString> excluded);
    // The colour palettes of the ColorPalettes data folder, "My Palette" first.
    void LoadColorPalettes();
    // The same loads into libraries of the caller's (the art manager rebuilds aside, then swaps).
    static void LoadItemDirectoryInto(CTileImageList& target, const wxString& folder,
                                      const std::vector<wxString>& excluded, int level);
    static void LoadFoldersInto(CTileImageList& target, const wxString& folder, const std::vector<wxString>& excluded);
    static void LoadTexturePreviewsInto(std::vector<CPreviewImageList*>& target, const wxString& folder,
                                        const std::vector<wxString>& excluded);
    // Opens a file with the default application for its type (the launcher tests set, else the
    // desktop's opener, without a shell); the process id, 0 or less on failure. failed, when
    // given, is called when the opener cannot be started or ends without having opened the file.
    long LaunchOpener(const wxString& path, std::function<void()> failed = {});
    // Opens a document that ships with the program; when nothing on this computer opens it, the
    // user is told so and where the file is.
    void OpenShippedDocument(const wxString& path);
    // Where a file dialog of an export or an import starts: the current map's folder when it has
    // been saved, else the folder last used for maps; NoteFileDialogFolder keeps the chosen one.
    wxString FileDialogFolder() const;
    void NoteFileDialogFolder(const wxString& path);
    // Writes combined notes (rich-text XML) as an HTML file; false when either step fails.
    static bool WriteNotesAsHtml(const wxString& richXml, const wxString& path, const wxString& title);

    // ---- controls, menus and images
    void CreateControls();
    // New bars without and with a map; the bar kept by the last switch is let go with the
    // replaced one (its entries may no longer fit: another colour temperature, a new start).
    void CreateMenuStructureMapClosed();
    void CreateMenuStructureMapOpened();
    // The bar for a map's open (true) or the last map's close (false). Building and attaching a
    // bar costs an open several times what reading a small map does, so the bar each switch
    // replaces is kept for the next one, which installs it again with its entries (labels,
    // enabled and ticked states) as they were built and its "Recent Maps" filled afresh: what a
    // new bar shows. Without a kept bar of that kind a new one is built.
    void SwitchMenuStructure(bool mapOpened);
    // On by default; off, every switch builds a new bar (the reference the tests compare with).
    void SetKeepMenuBars(bool keep) { m_bKeepMenuBars = keep; }
    wxMenuBar* GetKeptMenuBar() const { return m_keptMenuBar.bar; }
    static wxMenu* CreateMainContextMenu();
    static wxMenu* CreateGuidelineContextMenu();
    // The resource name of a tool bar image: "/Toolbar Buttons/", "Blue" for colour 0 and
    // "Orange" otherwise, "/", the base name and "", "MD" or "LG" for size 0, 1 or 2.
    static wxString GetToolbarImageName(int colorTemp, int size, const wxString& base);
    void SetToolbarSizedBitmaps(int size);
    // The tool bars' and the tools window's button images started drawing ahead (see
    // PrefetchResourceImages), at the small size they are made with and at the settings' size.
    void PrefetchButtonImages();
    void SetToolbarButtonBitmaps();
    const wxBitmap& GetToolbarBitmap(int index) const { return m_toolbarBitmaps[index]; }

    // ---- commands shared with the panes and the view
    // Makes the tool current: tool options, properties and presets for it, the tools palette,
    // then the view. Nothing without a current view and document.
    void ToolSelection(ToolSubType tool, ToolType type, bool quiet, bool force);
    // Leaves full-screen mode and brings back the layout shown before it.
    void ExitFullscreen();
    void SetTreeExpandedState(std::vector<bool> state);
    // The layers window's selection becomes the map's (stale entries left out).
    void SelectLayersItems();
    // Rebuilds one branch of the layers tree from the map: the landmasses (kind 2), a parent's child
    // list of a kind, or the grid and shoreline overlay roots.
    void ResetLayersBranch(const CLayersItem& branch, ItemType kind);
    // A creation tool chosen: the default name of its next item in the document's default record
    // and tool item, and that record in the properties window.
    void ShowCreationToolDefaults(CVLTView* view, CVizOdirazaDoc* doc, ToolSubType tool);
    // The layers-tree address of a map item; every position -1 when it has none.
    CLayersItem GetChildParentage(CItem* item);
    // A drop in the layers tree under another parent; both heap records are owned here.
    void OnLayersChangeParent(CLayersItem* moved, CLayersItem* target, bool last);
    // The name the layers tree shows for an entry.
    wxString GetFullItemName(CLayersItem entry);
    void SetPresetTheme(const wxString& theme);
    // The presets palette shows the item kind of the current tool (the kind Canvas for the select
    // and transform tools), as a map opens; other tools leave the palette as it is.
    void ShowToolPresetKind();
    // Applies the interface sizes of the settings to the tool bar images and the panes.
    void SetUISizes();
    // The panes' best and least sizes taken from their controls at the interface size in force.
    void FitPanesToTheirControls();
    // After a stored layout is loaded: the properties and presets panes' captions name the kind
    // their windows show now, not the one of the moment the layout was saved.
    void KeepPaneCaptions();
    // The docked tool bars of the top rows laid out again, in their order, each row as wide as the
    // frame takes: a bar that does not fit begins a row below (the tool options row moves down
    // with them), and bars that went below for want of room come back up once there is room.
    // Rows the user made are kept. True when a pane was moved.
    bool WrapToolbarRows();
    // The same for a given width; an unbounded one brings every bar that went below for want of
    // room back up, as the layout is stored (a row made for one frame's width is not the user's).
    bool LayToolbarRows(int width);
    void UpdateToolBarOptions(ToolType type, ToolSubType tool);
    void BooleanMerge(BooleanPathOperation operation);
    wxString GetViewCurrentColorPalette();
    void SetViewCurrentColorPalette(const wxString& name);
    // Whether anything of the map is selected: a landmass above the base one, or an item of any
    // landmass.
    static bool MapHasSelection(CVizOdirazaDoc* doc);
    // The current map view and its document (null without).
    CVLTView* GetCurrentView() const;
    CVizOdirazaDoc* GetCurrentDocument() const;
    // Opens a shipped sample map as a new, unmodified map that has no file of its own yet, so
    // that Save asks for a file and the shipped one is never overwritten; null when it cannot
    // be read (the archive has told the user why).
    CVizOdirazaDoc* OpenSampleMap(const wxString& path);

    // The clock of the update reminder (the local time now); tests set their own.
    void SetClock(std::function<wxDateTime()> clock) { m_clock = std::move(clock); }
    // What starts a linked file's opener (a process id, 0 on failure); tests set their own.
    void SetLinkLauncher(std::function<long(const wxString&)> launch) { m_launch = std::move(launch); }
    // Whether at least 44,640 minutes (31 days) lie between the stored day's local midnight
    // (month counted from 0) and now.
    static bool IsUpdateReminderDue(const wxDateTime& now, int day, int month, int year);

    // ---- the event table, bound when the frame is created
    using CommandHandler = void (CMainFrameWx::*)(wxCommandEvent&);
    using UpdateHandler = void (CMainFrameWx::*)(wxUpdateUIEvent&);
    struct CustomEventRow {
        const wxEventTypeTag<wxCommandEvent>* type;
        const char* event;
        const char* handler;
        CommandHandler method;
    };
    struct MenuRow {
        int id;
        const char* click;
        CommandHandler onClick;
        UpdateHandler onUpdate;
    };
    // The custom events in table order, and the menu rows.
    static const std::vector<CustomEventRow>& GetCustomEventRows();
    static const std::vector<MenuRow>& GetMenuRows();
    // The table row of the custom event handled last, -1 before any.
    int GetLastRoutedRow() const { return m_lastRoutedRow; }
    // Modified maps that a close which could not be vetoed closed unsaved (their auto-saves
    // are kept for the next start).
    int GetForceClosedCount() const { return m_forceClosed; }

    // ---- members, in the order they are built

    // copied property records, one per item kind
    CFeatureProperties m_copiedFeatureProperties;
    CLinkProperties m_copiedLinkProperties;
    CLabelProperties m_copiedLabelProperties;
    CLineProperties m_copiedLineProperties;
    CShapeProperties m_copiedShapeProperties;
    CLightSourceProperties m_copiedLightSourceProperties;
    CWindroseProperties m_copiedWindroseProperties;
    CLegendProperties m_copiedLegendProperties;
    CCanvasProperties m_copiedCanvasProperties;
    CLandmassProperties m_copiedLandmassProperties;
    CRegionProperties m_copiedRegionProperties;
    CBoundaryProperties m_copiedBoundaryProperties;
    CLakeProperties m_copiedLakeProperties;
    CRiverProperties m_copiedRiverProperties;
    CRoadProperties m_copiedRoadProperties;
    CSearouteProperties m_copiedSearouteProperties;
    CRailroadProperties m_copiedRailroadProperties;
    CContourRegionProperties m_copiedContourRegionProperties;
    CCaveProperties m_copiedCaveProperties;
    CRoomProperties m_copiedRoomProperties;
    CCorridorProperties m_copiedCorridorProperties;
    CStructureProperties m_copiedStructureProperties;
    CZoneProperties m_copiedZoneProperties;
    CPathProperties m_copiedPathProperties;
    CStreamProperties m_copiedStreamProperties;
    CStairsProperties m_copiedStairsProperties;
    CWallProperties m_copiedWallProperties;
    CPoolProperties m_copiedPoolProperties;
    CDoorWinProperties m_copiedDoorWinProperties;
    CPlotProperties m_copiedPlotProperties;
    CBuildingProperties m_copiedBuildingProperties;
    CCityWallProperties m_copiedCityWallProperties;
    CWallTowerProperties m_copiedWallTowerProperties;
    CBridgeProperties m_copiedBridgeProperties;

    // tool settings of the editing tools
    CPointEditToolSettings m_pointEditToolSettings;
    CPartitionToolSettings& m_partitionToolSettings;
    CScaleToolSettings& m_transformToolSettings;
    CScaleToolSettings& m_selectToolSettings = m_transformToolSettings;
    int m_rulerUnits = 0;   // 0 pixels, 1 inches, 2 centimetres, 3 millimetres, 4 world units
    CMeasureToolSettings& m_measureToolSettings;

    // copy state shared by all maps; the view's copy operation owns the item copies
    bool m_bPropertiesCopied = false;
    CItemProperties* m_lastCopiedProperties = nullptr;
    CItemProperties*& m_pCopiedProperties = m_lastCopiedProperties;
    bool m_bClipboardFromCut = false;
    std::vector<CItem*> m_clipboardItems;
    std::vector<CItem*> m_transferItems;

    // tool settings of the creation tools: the records the map views read (the view host's),
    // reset to their defaults when the frame is built
    CLabelToolSettings& m_labelToolSettings;
    CFeatureToolSettings& m_featureToolSettings;
    CLineToolSettings& m_lineToolSettings;
    CShapeToolSettings& m_shapeToolSettings;
    CLightSourceToolSettings& m_lightSourceToolSettings;
    CLegendToolSettings& m_legendToolSettings;
    CLandmassToolSettings& m_landmassToolSettings;
    CRegionToolSettings& m_regionToolSettings;
    CBoundaryToolSettings& m_boundaryToolSettings;
    CRoadToolSettings& m_roadToolSettings;
    CSearouteToolSettings& m_searouteToolSettings;
    CRiverToolSettings& m_riverToolSettings;
    CLakeToolSettings& m_lakeToolSettings;
    CRailroadToolSettings& m_railroadToolSettings;
    CContourRegionToolSettings& m_contourRegionToolSettings;
    CCorridorToolSettings& m_corridorToolSettings;
    CRoomToolSettings& m_roomToolSettings;
    CCaveToolSettings& m_caveToolSettings;
    CStructureToolSettings& m_structureToolSettings;
    CZoneToolSettings& m_zoneToolSettings;
    CPathToolSettings& m_pathToolSettings;
    CStreamToolSettings& m_streamToolSettings;
    CWallToolSettings& m_wallToolSettings;
    CStairsToolSettings& m_stairsToolSettings;
    CPoolToolSettings& m_poolToolSettings;
    CPlotToolSettings& m_plotToolSettings;
    CBuildingToolSettings& m_buildingToolSettings;
    CCityWallToolSettings& m_cityWallToolSettings;
    CWallTowerToolSettings& m_wallTowerToolSettings;
    CBridgeToolSettings& m_bridgeToolSettings;
    // The door and window tool's record (it has no tool bar).
    CDoorWinToolSettings& m_doorWinToolSettings;

    // floating panes open over the frame
    CFrameAuiManager m_auiManager;
    // modal dialogs open over their frame
    CDialogPlacementHook m_dialogPlacement;

    // windows, set by CreateControls; the toolkit destroys them with the frame
    CMiniMapWnd* m_miniMapWnd = nullptr;
    CToolWnd* m_toolWnd = nullptr;
    CToolOptionsWndWx* m_toolOptionsWnd = nullptr;
    CLayersWnd* m_layersWnd = nullptr;
    CPresetPaletteWnd* m_presetPaletteWnd = nullptr;
    CPropertiesWndWx* m_propertiesWnd = nullptr;
    wxStatusBarGeneric* m_statusBar = nullptr;
    CTutorialWnd* m_tutorialWnd = nullptr;
    wxAuiToolBar* m_fileToolbar = nullptr;
    wxAuiToolBar* m_editToolbar = nullptr;
    wxAuiToolBar* m_viewToolbar = nullptr;
    wxAuiToolBar* m_mapToolbar = nullptr;
    wxAuiToolBar* m_toolToolbar = nullptr;
    wxChoice* m_rulerUnitsChoice = nullptr;
    wxChoice* m_gridSnapChoice = nullptr;
    wxChoice* m_angleSnapChoice = nullptr;
    CMiniMapWnd*& m_pMiniMapWnd = m_miniMapWnd;
    CToolWnd*& m_pToolWnd = m_toolWnd;
    CToolOptionsWndWx*& m_pToolOptionsWnd = m_toolOptionsWnd;
    CLayersWnd*& m_pLayersWnd = m_layersWnd;
    CPresetPaletteWnd*& m_pPresetPaletteWnd = m_presetPaletteWnd;
    CPropertiesWndWx*& m_pPropertiesWnd = m_propertiesWnd;
    CTutorialWnd*& m_pTutorialWnd = m_tutorialWnd;
    wxStatusBarGeneric*& m_pStatusBar = m_statusBar;
    wxAuiToolBar*& m_pFileToolBar = m_fileToolbar;
    wxAuiToolBar*& m_pEditToolBar = m_editToolbar;
    wxAuiToolBar*& m_pViewToolBar = m_viewToolbar;
    wxAuiToolBar*& m_pMapToolBar = m_mapToolbar;
    wxAuiToolBar*& m_pToolToolBar = m_toolToolbar;
    wxChoice*& m_pRulerUnitsChoice = m_rulerUnitsChoice;
    wxChoice*& m_pGridSnapChoice = m_gridSnapChoice;
    wxChoice*& m_pAngleSnapChoice = m_angleSnapChoice;

    bool m_bMenuMapOpened = false;
    bool& m_bMapMenus = m_bMenuMapOpened;
    CVersionInformation m_versionInfo;
    // The settings and the view context are the ones the map views read (shared by every map).
    CAppSettings& m_appSettings;
    CAdvancedSettings& m_advancedSettings;
    CAdvancedSettings& m_advSettings = m_advancedSettings;
    CAppData& m_appData;

    // artwork
    CTileImageList m_featureImageList;
    CTileImageList m_textureImageList;
    CTileImageList m_borderImageList;
    std::vector<CPreviewImageList*> m_texturePreviewImageLists;   // live as long as the program
    std::vector<CPreviewImageList*>& m_vTexturePreviewLists = m_texturePreviewImageLists;

    wxFileHistory* m_recentFileList = nullptr;   // the document manager's, not owned
    wxFileHistory*& m_pRecentFileList = m_recentFileList;

    // colour palettes, always of the same length and order
    std::vector<std::vector<Gdiplus::Color>> m_paletteColors;
    std::vector<wxString> m_paletteNames;
    std::vector<std::vector<Gdiplus::Color>>& m_vPaletteColors = m_paletteColors;
    std::vector<wxString>& m_vPaletteNames = m_paletteNames;

    CSplashDlg* m_splashDlg = nullptr;
    BooleanPathOperation m_booleanOperation = BooleanPathUnion;
    bool m_bShowStartup = false;
    // From the start-up event until the maps of a crash have been offered: a close meanwhile
    // leaves their stored list alone.
    bool m_recoveryPending = false;
    bool m_bDoubleClickOpen = false;
    bool m_bStartupFinished = false;
    bool m_bPaintsHeld = false;
    // an idle pass has run since the paints were held: the windows have caught up with the open
    bool m_bHeldPaintsCaughtUp = false;
    // the theme's font and colours once looked up (GetDefaultAttributes)
    CThemeAttributes m_themeAttributes;
    bool m_bHoldPaintsOnOpen = true;
    bool m_bPassOverQueuedLayersRebuilds = true;
    int m_layersRebuilds = 0;
    // the document the layers tree was last listed for (compared only, never used)
    const void* m_layersListedDoc = nullptr;
    wxString m_defaultPerspective;
    // The tool bars (pane names) that WrapToolbarRows put at the start of a row for want of room.
    std::set<wxString> m_wrappedToolbars;
    int m_wrappedForWidth = -1;
    bool m_toolbarWrapPending = false;
    wxString m_fullScreenPerspective;
    wxString& m_strSavedPerspective = m_fullScreenPerspective;

    // the tool bar images, in the order of the image table
    wxBitmap m_toolbarBitmaps[kToolbarImageCount];

private:
    // Installs a new menu bar. The replaced bar leaves the file history at once and is deleted
    // after the event being handled has returned (a command of that bar may be running).
    // A built bar, its "Recent Maps" and each of its entries as built.
    struct BuiltMenuBar {
        struct Entry {
            wxMenuItem* item = nullptr;
            wxString label;
            wxString help;
            bool enabled = true;
            bool checked = false;
        };
        wxMenuBar* bar = nullptr;
        wxMenu* recentMaps = nullptr;
        bool mapOpened = false;
        std::vector<Entry> entries;
        std::vector<wxString> menuLabels;
        std::vector<bool> menusEnabled;
    };
    BuiltMenuBar BuildMenuBarMapClosed();
    BuiltMenuBar BuildMenuBarMapOpened();
    static void RecordAsBuilt(BuiltMenuBar& built);
    // A bar just built, with its Recent Maps menu, its entries recorded as built.
    static BuiltMenuBar AsBuilt(wxMenuBar* bar, wxMenu* recentMaps, bool mapOpened);
    static void RestoreAsBuilt(const BuiltMenuBar& built);
    // Installs a bar. The replaced bar leaves the file history at once; it is kept for the next
    // switch (keepReplaced) or deleted after the event being handled has returned (a command of
    // that bar may be running), and so is a kept bar that is not installed or kept again.
    void InstallMenuBar(BuiltMenuBar built, bool keepReplaced);
    void RetireMenuBar(wxMenuBar* bar);
    void DeleteRetiredMenuBars();

    void BindEventTable();
    // The tool bar buttons whose commands the active map view carries: with no view nothing
    // answers their update, so the frame disables them (a view's own update comes first).
    void BindMapButtonsUpdate();
    // Undo and redo bring everything derived from the document variables into line after the
    // undo manager reloaded them. The selection's boxes from before (the reload drops the
    // selection) are drawn over with the step's area.
    void RestoreAfterUndoRedo(CVLTView* view, CVizOdirazaDoc* doc, bool undo, UndoRedoTarget target,
                              UndoRedoAction action, std::vector<int> ids, const CTheme& themeBefore,
                              wxSize sizeBefore, bool layersChange, Gdiplus::RectF before,
                              Gdiplus::RectF selectionBefore = Gdiplus::RectF(0, 0, 0, 0));
    bool IsTextInput(CVizOdirazaDoc* doc) const;
    void PaneToggle(wxWindow* pane);
    // Shows the floating tools palette and brings it in front of the frame, just below the
    // frame's menus when it lies over them or wholly outside the frame's client area.
    void ShowToolsPalette();
    // Binds the frame's mapping on the screen to ReassertFloatingParents and, once the frame has
    // its size, KeepFloatingPanesBelowMenus.
    void WatchFrameMapping();
    // Moves a floating pane that lies above the frame's client area (over its title and menus)
    // or wholly beside it to just below the menus, as far down as the screen's work area lets
    // the whole pane go.
    void KeepBelowMenuBar(wxWindow* floating);
    void PaneUpdate(wxWindow* pane, wxUpdateUIEvent& event);
    void PostNewMap(int kind);
    void NewMapFromDialog(long untitled);
    void NewMapFromTemplate();
    void NewMapFromSelection();
    void NewMapFromArea();
    void NewMapSVGImport();
    void NewMapShapeFile(int unused);
    CVizOdirazaDoc* NewImportedMap(const wxString& name, wxSize size, CMapProperties* chosen);
    void FinishImportedMap(CVizOdirazaDoc* doc, CVLTView* view);
    bool ImportIntoCurrentMap(CVLTView* view, CVizOdirazaDoc* doc, const std::vector<CImportProperties>& records,
                              std::vector<Gdiplus::GraphicsPath*>* paths, std::vector<Gdiplus::GraphicsPath*>* controls);
    void OnCharHook(wxKeyEvent& event);

    // start-up, idle, closing
    void OnViewStartup(wxCommandEvent& event);
    void OnIdle(wxIdleEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnClose(wxCloseEvent& event);
    // panes
    void OnMenuLayersClick(wxCommandEvent& event);
    void OnMenuLayersUpdate(wxUpdateUIEvent& event);
    void OnMenuMinimapClick(wxCommandEvent& event);
    void OnMenuMinimapUpdate(wxUpdateUIEvent& event);
    void OnMenuPropertiesClick(wxCommandEvent& event);
    void OnMenuPropertiesUpdate(wxUpdateUIEvent& event);
    void OnMenuPresetpaletteClick(wxCommandEvent& event);
    void OnMenuPresetpaletteUpdate(wxUpdateUIEvent& event);
    void OnMenuToolbarFileClick(wxCommandEvent& event);
    void OnMenuToolbarFileUpdate(wxUpdateUIEvent& event);
    void OnMenuToolbarEditClick(wxCommandEvent& event);
    void OnMenuToolbarEditUpdate(wxUpdateUIEvent& event);
    void OnMenuToolbarMapClick(wxCommandEvent& event);
    void OnMenuToolbarMapUpdate(wxUpdateUIEvent& event);
    void OnMenuToolbarViewClick(wxCommandEvent& event);
    void OnMenuToolbarViewUpdate(wxUpdateUIEvent& event);
    void OnMenuToolbarToolsClick(wxCommandEvent& event);
    void OnMenuToolbarToolsUpdate(wxUpdateUIEvent& event);
    void OnMenuFullscreenClick(wxCommandEvent& event);
    void OnMenuFullscreenUpdate(wxUpdateUIEvent& event);
    void OnMenuResetWorkspaceClick(wxCommandEvent& event);
    void OnMenuToolsPaletteClick(wxCommandEvent& event);
    void OnMenuToolsPaletteUpdate(wxUpdateUIEvent& event);
    void OnAUIPaneClose(wxAuiManagerEvent& event);
    // choices and looks
    void OnRulerunitsChoiceSelected(wxCommandEvent& event);
    void OnRulerunitsChoiceUpdate(wxUpdateUIEvent& event);
    void OnGridsnapChoiceSelected(wxCommandEvent& event);
    void OnGridsnapChoiceUpdate(wxUpdateUIEvent& event);
    void OnAnglesnapChoiceSelected(wxCommandEvent& event);
    void OnAnglesnapChoiceUpdate(wxUpdateUIEvent& event);
    void OnMenuRecentmapsUpdate(wxUpdateUIEvent& event);
    void OnMenuColorthemeLightClick(wxCommandEvent& event);
    void OnMenuColorthemeLightUpdate(wxUpdateUIEvent& event);
    void OnMenuColorthemeDarkClick(wxCommandEvent& event);
    void OnMenuColorthemeDarkUpdate(wxUpdateUIEvent& event);
    void OnMenuColorTempCoolClick(wxCommandEvent& event);
    void OnMenuColorTempCoolUpdate(wxUpdateUIEvent& event);
    void OnMenuColorTempWarmClick(wxCommandEvent& event);
    void OnMenuColorTempWarmUpdate(wxUpdateUIEvent& event);
    // undo and redo
    void OnMenuUndoClick(wxCommandEvent& event);
    void OnMenuUndoUpdate(wxUpdateUIEvent& event);
    void OnMenuRedoClick(wxCommandEvent& event);
    void OnMenuRedoUpdate(wxUpdateUIEvent& event);
    // Sets the Edit menu's Undo and Redo labels ahead of its opening: a label that grows while the
    // menu opens is not given room, and runs into its shortcut.
    void KeepUndoRedoLabels();
    // new maps
    void OnNewMap(wxCommandEvent& event);
    void OnMenuNewfromselClick(wxCommandEvent& event);
    void OnMenuNewfromselUpdate(wxUpdateUIEvent& event);
    void OnMenuNewfromareaClick(wxCommandEvent& event);
    void OnMenuNewfromareaUpdate(wxUpdateUIEvent& event);
    void OnMenuNewfromtempClick(wxCommandEvent& event);
    void OnMenuSaveastempClick(wxCommandEvent& event);
    void OnMenuSaveastempUpdate(wxUpdateUIEvent& event);
    void OnMenuImportsvgClick(wxCommandEvent& event);
    void OnMenuImportshapeClick(wxCommandEvent& event);
    void OnMenuNewfromtempUpdate(wxUpdateUIEvent& event);
    void OnMenuSelectallClick(wxCommandEvent& event);
    void OnMenuDeselectallClick(wxCommandEvent& event);
    void OnMenuSelectallUpdate(wxUpdateUIEvent& event);
    void OnMenuMapUpdate(wxUpdateUIEvent& event);
    // editing and map commands
    void OnMenuSetupClick(wxCommandEvent& event);
    void OnMenuAutoreduceClick(wxCommandEvent& event);
    void OnMenuAutoreduceUpdate(wxUpdateUIEvent& event);
    void OnMenuAngleSnapClick(wxCommandEvent& event);
    void OnMenuAngleSnapUpdate(wxUpdateUIEvent& event);
    void OnMenuAngleOptionsClick(wxCommandEvent& event);
    // settings, art and help
    void OnMenuColorpaletteClick(wxCommandEvent& event);
    void OnMenuArtmanageClick(wxCommandEvent& event);
    void SetLanguage(int language);
    void OnMenuLanguageEnglishClick(wxCommandEvent& event);
    void OnMenuLanguageEnglishUpdate(wxUpdateUIEvent& event);
    void OnMenuLanguageSpanishClick(wxCommandEvent& event);
    void OnMenuLanguageSpanishUpdate(wxUpdateUIEvent& event);
    void OnMenuLanguageGermanClick(wxCommandEvent& event);
    void OnMenuLanguageGermanUpdate(wxUpdateUIEvent& event);
    void OnMenuLanguageFrenchClick(wxCommandEvent& event);
    void OnMenuLanguageFrenchUpdate(wxUpdateUIEvent& event);
    void OnMenuResetappsettingsClick(wxCommandEvent& event);
    void OnMenuAdvanceSettingsClick(wxCommandEvent& event);
    void OnMenuResolutionClick(wxCommandEvent& event);
    void OnMenuResolutionUpdate(wxUpdateUIEvent& event);
    void OnMenuRendermodeClick(wxCommandEvent& event);
    void OnMenuRendermodeUpdate(wxUpdateUIEvent& event);
    void OnMenuOutlinemodeClick(wxCommandEvent& event);
    void OnMenuOutlinemodeUpdate(wxUpdateUIEvent& event);
    void OnMenuTutorialmodeClick(wxCommandEvent& event);
    void OnMenuTutorialmodeUpdate(wxUpdateUIEvent& event);
    void OnMenuHelpdocClick(wxCommandEvent& event);
    void OnMenuKeyshortcutsClick(wxCommandEvent& event);
    void OnMenuReleasenotesClick(wxCommandEvent& event);
    void OnMenuCheckupdatesClick(wxCommandEvent& event);
    void OnMenuAboutvltClick(wxCommandEvent& event);
    void OnMenuSizeSettingClick(wxCommandEvent& event);
    // files
    void OnMenuExportnotesClick(wxCommandEvent& event);
    void OnMenuOpensampleClick(wxCommandEvent& event);
    // Export of the whole map, the selection or an area into an image or SVG file.
    void OnMenuExportmapClick(wxCommandEvent& event);
    void OnMenuExportselClick(wxCommandEvent& event);
    void OnMenuExportareaClick(wxCommandEvent& event);
    void OnMenuExportmapUpdate(wxUpdateUIEvent& event);
    void OnMenuExportselUpdate(wxUpdateUIEvent& event);
    void OnFileDrop(wxDropFilesEvent& event);
    void OnMenuAlwaysUpdate(wxUpdateUIEvent& event);
    // routing
    void OnToolSelection(wxCommandEvent& event);
    void OnSettingsChange(wxCommandEvent& event);
    void OnPropertiesChange(wxCommandEvent& event);
    void OnNameChange(wxCommandEvent& event);
    void OnItemSelection(wxCommandEvent& event);
    void OnDeselectAllItems(wxCommandEvent& event);
    void OnNotesEditOpen(wxCommandEvent& event);
    void OnForceFinishItem(wxCommandEvent& event);
    void OnToolbarAction(wxCommandEvent& event);
    // layers bridge
    void OnUpdateLayers(wxCommandEvent& event);
    void OnUpdateLayersExpansion(wxCommandEvent& event);
    void OnLayersTreeChangeName(wxCommandEvent& event);
    void OnLayersTreeAddItem(wxCommandEvent& event);
    void OnLayersTreeAddOverlayItem(wxCommandEvent& event);
    void OnLayersTreeAddItemNoUpdate(wxCommandEvent& event);
    void OnLayersTreeItemNoUpdateFinished(wxCommandEvent& event);
    void OnLayersTreeAddMultipleItems(wxCommandEvent& event);
    void OnLayersTreeAddAllChildrenToParent(wxCommandEvent& event);
    void OnLayersTreeResetBranch(wxCommandEvent& event);
    void OnLayersTreeDeleteItem(wxCommandEvent& event);
    void OnLayersTreeDeleteIMultipleItems(wxCommandEvent& event);
    void OnLayersTreeVisible(wxCommandEvent& event);
    void OnUpdateItemLayersVisible(wxCommandEvent& event);
    void OnLayersTreeSelection(wxCommandEvent& event);
    void OnLayersTreeSelectionFinished(wxCommandEvent& event);
    void OnLayersTreeDelete(wxCommandEvent& event);
    void OnLayersTreeCopy(wxCommandEvent& event);
    void OnLayersTreePaste(wxCommandEvent& event);
    void OnLayersTreeOrder(wxCommandEvent& event);
    void OnLayersTreeCenter(wxCommandEvent& event);
    void OnLayersTreeOpenOverlayProp(wxCommandEvent& event);
    void OnUpdateLayersPasteButton(wxCommandEvent& event);
    // views, mini map, presets, files
    void OnMiniMapUpdate(wxCommandEvent& event);
    void OnMiniMapRecenter(wxCommandEvent& event);
    void OnPresetBookmarked(wxCommandEvent& event);
    void OnPresetApplied(wxCommandEvent& event);
    void OnPresetSaved(wxCommandEvent& event);
    void OnUpdateZoom(wxCommandEvent& event);
    void OnFitscreenZoom(wxCommandEvent& event);
    void OnActivateView(wxCommandEvent& event);
    void OnCloseView(wxCommandEvent& event);
    void OnViewInit(wxCommandEvent& event);
    void OnViewSizeChange(wxCommandEvent& event);
    void OnOpenLink(wxCommandEvent& event);
    void OnAskAboutFolder(wxCommandEvent& event);
    void OnAdvanceFeatureList(wxCommandEvent& event);
    void OnUpdateStatusMessage(wxCommandEvent& event);
    void OnInvalidateLastPoint(wxCommandEvent& event);
    void OnUpdatePositionInfo(wxCommandEvent& event);
    void OnDoubleClickOpen(wxCommandEvent& event);

    std::function<wxDateTime()> m_clock;
    std::function<long(const wxString&)> m_launch;
    int m_lastRoutedRow = -1;
    double m_lastZoomFactor = -1.0;   // what the status bar shows; -1 before the first
    int m_forceClosed = 0;
    bool m_bFullScreen = false;
    wxMenu* m_recentMapsMenu = nullptr;            // the installed bar's "Recent Maps"
    std::vector<wxMenuBar*> m_retiredMenuBars;     // replaced, waiting to be deleted
    BuiltMenuBar m_installedMenuBar;               // the installed bar as built
    BuiltMenuBar m_keptMenuBar;                    // detached, for the next switch
    bool m_bKeepMenuBars = true;
};
