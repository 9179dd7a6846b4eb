/*
 * Builds the main frame at start-up, takes it down again, and swaps its menu bars. The constructor
 * ties the frame to the tool and application records of the view host and resets the tools to
 * their defaults. Create then makes the window and its panes, loads artwork, palettes and presets,
 * and only after that gives the view host pointers and callbacks into the frame, which the
 * destructor withdraws. The artwork loaders share helpers that fill whichever list they are given.
 * A replaced menu bar is either kept for another use or deleted later from the event loop.
 */
#include "frame/MainFrameWx.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <wx/app.h>
#include <wx/config.h>
#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filehistory.h>
#include <wx/filename.h>
#include <wx/menu.h>
#include "app/AppMessages.h"
#include "app/DataRecovery.h"
#include "app/VizOdirazaDoc.h"
#include "app/VizOdirazaDocManager.h"
#include "app/WxMyApp.h"
#include "archive/files/ColorPaletteFiles.h"
#include "archive/art/ArtFolders.h"
#include "archive/GlobalFunctions.h"
#include "archive/art/Thumbnails.h"
#include "archive/files/XMLArchive.h"
#include "controls/ResourceImages.h"
#include "dialogs/app/SplashDlg.h"
#include "frame/LabelFocus.h"
#include "frame/PaneWindows.h"
#include "toolbars/ToolOptionsWndWx.h"
#include "windows/LayersWnd.h"
#include "frame/SettingsChangeEvent.h"
#include "frame/WindowPlacement.h"
#include "items/core/LayersItem.h"
#include "items/landmass/LandmassItem.h"
#include "view/ViewEvents.h"
#include "view/ViewHost.h"
#include "windows/PreviewImageList.h"

// Queued by Create as its last step, when panes, artwork and presets are all there.
wxDEFINE_EVENT(UWM_VIEW_STARTUP, wxCommandEvent);

// The configuration key under which the destructor stores the docking layout.
const wxString CFG_AUI_PERSPECTIVE = "GUI/AUI";

namespace {


} // namespace

// The settings members are bound to the view host's records, so the assignments in the body reset
// what the host holds. The application and advanced settings are bound too but not reset, and keep
// their values from one frame to the next.
CMainFrameWx::CMainFrameWx()
    : m_partitionToolSettings(GetViewHost().tools.partition), m_transformToolSettings(GetViewHost().tools.transform),
      m_measureToolSettings(GetViewHost().tools.measure),
      m_labelToolSettings(GetViewHost().tools.label), m_featureToolSettings(GetViewHost().tools.feature),
      m_lineToolSettings(GetViewHost().tools.line), m_shapeToolSettings(GetViewHost().tools.shape),
      m_lightSourceToolSettings(GetViewHost().tools.lightSource), m_legendToolSettings(GetViewHost().tools.legend),
      m_landmassToolSettings(GetViewHost().tools.landmass), m_regionToolSettings(GetViewHost().tools.region),
      m_boundaryToolSettings(GetViewHost().tools.boundary), m_roadToolSettings(GetViewHost().tools.road),
      m_searouteToolSettings(GetViewHost().tools.searoute), m_riverToolSettings(GetViewHost().tools.river),
      m_lakeToolSettings(GetViewHost().tools.lake), m_railroadToolSettings(GetViewHost().tools.railroad),
      m_contourRegionToolSettings(GetViewHost().tools.contourRegion),
      m_corridorToolSettings(GetViewHost().tools.corridor), m_roomToolSettings(GetViewHost().tools.room),
      m_caveToolSettings(GetViewHost().tools.cave), m_structureToolSettings(GetViewHost().tools.structure),
      m_zoneToolSettings(GetViewHost().tools.zone), m_pathToolSettings(GetViewHost().tools.path),
      m_streamToolSettings(GetViewHost().tools.stream), m_wallToolSettings(GetViewHost().tools.wall),
      m_stairsToolSettings(GetViewHost().tools.stairs), m_poolToolSettings(GetViewHost().tools.pool),
      m_plotToolSettings(GetViewHost().tools.plot),
      m_buildingToolSettings(GetViewHost().tools.building), m_cityWallToolSettings(GetViewHost().tools.cityWall),
      m_wallTowerToolSettings(GetViewHost().tools.wallTower), m_bridgeToolSettings(GetViewHost().tools.bridge),
      m_doorWinToolSettings(GetViewHost().tools.doorWin),
      m_appSettings(GetViewHost().appSettings), m_advancedSettings(GetViewHost().advancedSettings),
      m_appData(GetViewHost().appData)
{
    // Every frame starts from the records' defaults, whatever an earlier frame left in them.
    m_partitionToolSettings = CPartitionToolSettings();
    // Each tool record bound above needs its own line here; one left out would start with the
    // values an earlier frame gave it.
    m_transformToolSettings = CScaleToolSettings();
    m_measureToolSettings = CMeasureToolSettings();
    m_labelToolSettings = CLabelToolSettings();
    m_featureToolSettings = CFeatureToolSettings();
    m_lineToolSettings = CLineToolSettings();
    m_shapeToolSettings = CShapeToolSettings();
    m_lightSourceToolSettings = CLightSourceToolSettings();
    m_legendToolSettings = CLegendToolSettings();
    m_landmassToolSettings = CLandmassToolSettings();
    m_regionToolSettings = CRegionToolSettings();
    m_boundaryToolSettings = CBoundaryToolSettings();
    m_roadToolSettings = CRoadToolSettings();
    m_searouteToolSettings = CSearouteToolSettings();
    m_riverToolSettings = CRiverToolSettings();
    m_lakeToolSettings = CLakeToolSettings();
    m_railroadToolSettings = CRailroadToolSettings();
    m_contourRegionToolSettings = CContourRegionToolSettings();
    m_corridorToolSettings = CCorridorToolSettings();
    m_roomToolSettings = CRoomToolSettings();
    m_caveToolSettings = CCaveToolSettings();
    m_structureToolSettings = CStructureToolSettings();
    m_zoneToolSettings = CZoneToolSettings();
    m_pathToolSettings = CPathToolSettings();
    m_streamToolSettings = CStreamToolSettings();
    m_wallToolSettings = CWallToolSettings();
    m_stairsToolSettings = CStairsToolSettings();
    m_poolToolSettings = CPoolToolSettings();
    m_plotToolSettings = CPlotToolSettings();
    m_buildingToolSettings = CBuildingToolSettings();
    m_cityWallToolSettings = CCityWallToolSettings();
    m_wallTowerToolSettings = CWallTowerToolSettings();
    m_bridgeToolSettings = CBridgeToolSettings();
    m_doorWinToolSettings = CDoorWinToolSettings();
    // the select tool, no keys or buttons held
    m_appData = CAppData();
    // A top-level window is created hidden: nothing is shown before the start-up event.
}

// The order matters: the application and the view host let go of the frame first, the layout is
// saved while the docking manager still knows its panes, and the menu bars go last, after the
// recent file list has dropped its menu.
CMainFrameWx::~CMainFrameWx()
{
    if (CWxMyApp* app = GetVltApp())
        app->ForgetMainFrame(this);
    CViewHost& host = GetViewHost();
    // If another frame has registered itself since, the pointers are that frame's and must stay.
    // Otherwise all of them go, because they point at members of this frame, and the callbacks
    // hold its address and would run on a destroyed object.
    if (host.frame == this) {
        host.frame = nullptr;
        host.featureImages = host.textureImages = host.borderImages = nullptr;
        host.texturePreviews = nullptr;
        host.updateToolBarOptions = nullptr;
        host.restoreLayout = nullptr;
        host.holdPaints = nullptr;
        host.prepareMiniMap = nullptr;
        host.finishMiniMapReads = nullptr;
        host.clipboardItems = host.transferItems = nullptr;
        host.clipboardFromCut = nullptr;
    }
    // the item buffers' copies go with the frame
    for (std::vector<CItem*>* buffer : {&m_clipboardItems, &m_transferItems}) {
        // The buffers own their items. Clearing the list afterwards leaves no pointer to a deleted
        // item behind.
        for (CItem* item : *buffer)
            delete item;
        buffer->clear();
    }
    wxConfigBase* config = wxConfigBase::Get(true);
    // A frame whose window was never made has no managed window; skipping it keeps the layout
    // stored earlier from being overwritten with an empty one.
    if (config != nullptr && m_auiManager.GetManagedWindow() != nullptr) {
        // the bars that went below for want of room are stored in the rows they came from, so the
        // next start lays them out for its own width
        LayToolbarRows(std::numeric_limits<int>::max());
        config->Write(CFG_AUI_PERSPECTIVE, m_auiManager.SavePerspective());
    }
    // Comes after SavePerspective, which needs the panes, and before the window itself goes, since
    // the manager is hooked into that window's event handling.
    m_auiManager.UnInit();
    // The recent file list holds plain pointers to its menus, so it must forget this one before
    // the menu is destroyed with its bar.
    if (m_recentFileList != nullptr && m_recentMapsMenu != nullptr)
        m_recentFileList->RemoveMenu(m_recentMapsMenu);
    // The deletion queued by RetireMenuBar may not get its turn once the frame is gone, so waiting
    // bars are deleted now.
    DeleteRetiredMenuBars();
    // The kept bar is not attached to the frame, so the frame's own destruction would not delete
    // it. The installed bar is attached and goes with the frame.
    delete m_keptMenuBar.bar;
    m_keptMenuBar = BuiltMenuBar();
}

bool CMainFrameWx::Create(wxDocManager* manager, wxFrame* parent, wxWindowID id, const wxString& title,
                          const wxPoint& pos, const wxSize& size, long style, const wxString& name)
{
    // the buttons' pictures drawn ahead on other threads while the window and its panes are made
    PrefetchButtonImages();

    // 1. the window
    if (!wxDocParentFrameAny<wxAuiMDIParentFrame>::Create(manager, parent, id, title, pos, size, style, name))
        return true;
    // Bound after the document parent frame's own close handler, so the frame's runs first.
    BindEventTable();
    // the message boxes shown over the frame keep their text unselected
    KeepFocusedLabelsUnselected();
    // Shown at once, not once the window manager has told the decorations' size: a deferred show
    // lays the menu bar out in the one-pixel window the toolkit holds until then.
    m_deferShow = false;

    // never smaller than its docked panes and bars can be laid out in: dragged smaller, the frame
    // squeezed the presets' notebook, check boxes and buttons below their least size (drawn
    // wrong, and reported by the toolkit on the error stream)
    SetMinSize(FromDIP(kLeastFrameSize));

    // 2. the docking manager
    m_auiManager.SetManagedWindow(this);
    // The exclusive or flips both flags relative to their current state instead of clearing them,
    // so running this line twice would cancel it out.
    m_auiManager.SetFlags(m_auiManager.GetFlags() ^ (wxAUI_MGR_TRANSPARENT_DRAG | wxAUI_MGR_LIVE_RESIZE));

    // 3. the program icon
    const wxBitmap icon = LoadResourceImage("/Logos/vlt", wxSize(64, 64));
    // A missing picture is no error: the frame simply goes on without setting an icon.
    if (icon.IsOk()) {
        wxIcon frameIcon;
        frameIcon.CopyFromBitmap(icon);
        SetIcon(frameIcon);
    }

    // 4. stored geometry, else maximised
    if (!RegisterAndRestoreFrameGeometry(this, "VLTMainFrame"))
        Maximize();

    // 5. to 7. version and splash screen (skipped when its picture is missing)
    m_versionInfo.SetVersionNumbers(1, 1, 1);
    const wxBitmap logo = LoadResourceImage("/Logos/SplashLogo", wxSize(480, 270));
    if (logo.IsOk()) {
        // With no timeout the splash screen stays up until it is closed at the end of this method.
        m_splashDlg = new CSplashDlg(LoadDIPImage(logo, GetContentScaleFactor()),
                                     wxSPLASH_CENTRE_ON_SCREEN | wxSPLASH_NO_TIMEOUT, -1, nullptr, wxID_ANY,
                                     wxDefaultPosition, wxDefaultSize,
                                     wxSIMPLE_BORDER | wxFRAME_NO_TASKBAR | wxSTAY_ON_TOP);
        // Lets pending events run so that the splash screen can appear before the long loading
        // below keeps the event loop from turning.
        wxYieldIfNeeded();
    }
    const wxString version = m_versionInfo.GetVersionStringShort();
    // Does nothing without a splash screen, so the steps below can report unconditionally. It
    // captures the version by reference and so must not be kept beyond this call.
    auto task = [this, &version](const wxString& text) {
        if (m_splashDlg != nullptr)
            m_splashDlg->SetCurrentTask(text, version);
    };
    task(_("Initializing UI..."));

    // 8. and 9.
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    // Stays empty when there is no application object, in which case no artwork folder is left
    // out.
    std::vector<wxString> excluded;
    if (CWxMyApp* app = GetVltApp())
        excluded = app->ReadExcludedFolderNames();

    // 10. controls
    CreateControls();
    CentreOnScreen(wxBOTH);
    WatchFrameMapping();

    // 11. to 13. artwork
    task(_("Loading features..."));
    // Level 0 means that the folders found directly below are categories, whose own subfolders
    // hold the tiles.
    LoadItemDirectory(GetVLTFolder(VLT_FOLDER_FEATURES), excluded, 0);
    task(_("Loading textures..."));
    LoadTextures(GetVLTFolder(VLT_FOLDER_TEXTURES), excluded);
    LoadTexturePreviews(GetVLTFolder(VLT_FOLDER_TEXTURES), excluded);
    task(_("Loading borders..."));
    LoadBorders(GetVLTFolder(VLT_FOLDER_BORDERS), excluded);

    // 14. colour palettes
    LoadColorPalettes();

    // 15. presets
    task(_("Loading presets..."));
    // Needs the palette window made by CreateControls and the textures loaded above, so it can
    // move before neither.
    m_presetPaletteWnd->SetImageLists(&m_textureImageList);
    m_presetPaletteWnd->ReLoadAllPresets();
    // Gives toolbars, panes and menus their pictures and builds the first menu bar, so it has to
    // follow CreateControls.
    SetAppColorTemp(m_appSettings.appColor);

    // the map views take the libraries and settings from here and post their events to the frame
    CViewHost& host = GetViewHost();
    // These are addresses of the frame's own members, not copies. Any pointer or callback added
    // here must also be cleared in the destructor.
    host.featureImages = &m_featureImageList;
    host.textureImages = &m_textureImageList;
    host.borderImages = &m_borderImageList;
    host.texturePreviews = &m_texturePreviewImageLists;
    host.rulerUnits = m_rulerUnits;
    host.clipboardItems = &m_clipboardItems;
    host.transferItems = &m_transferItems;
    host.clipboardFromCut = &m_bClipboardFromCut;
    host.frame = this;
    host.updateToolBarOptions = [this](ToolType type, ToolSubType tool) { UpdateToolBarOptions(type, tool); };
    host.restoreLayout = [this] { ExitFullscreen(); };
    host.holdPaints = [this] { HoldPaintsUntilIdle(); };
    // The mini map window is looked up at each call, not when the callback is stored, so the
    // callback is harmless while there is no such window. The image is shared and is moved on to
    // the window.
    host.prepareMiniMap = [this](std::shared_ptr<Gdiplus::Bitmap> image, const Gdiplus::RectF& changed) {
        if (m_miniMapWnd != nullptr)
            m_miniMapWnd->PrepareRebuild(std::move(image), changed);
    };
    host.finishMiniMapReads = [this] {
        if (m_miniMapWnd != nullptr)
            m_miniMapWnd->FinishPreparedReads();
    };
    // The host outlives a frame, so the count starts again from zero for this one.
    host.queuedLayersRebuilds = 0;

    // 16. done
    task(_("Finished loading..."));
    m_bStartupFinished = true;
    if (m_splashDlg != nullptr) {
        // The pointer is cleared right after closing, so that a later use of it finds no splash
        // screen instead of a closed one.
        m_splashDlg->Close(false);
        m_splashDlg = nullptr;
    }
    // QueueEvent takes ownership of the event, hence the allocation without a delete. The handler
    // runs from the event loop, not inside this call.
    auto* startup = new wxCommandEvent(UWM_VIEW_STARTUP, 0);
    QueueEvent(startup);
    return true;
}

// Replaces colours and names together, so that the two lists stay in step. The arguments are taken
// by value and moved, which spares a caller passing temporaries a copy.
void CMainFrameWx::SetColorPalettes(std::vector<std::vector<Gdiplus::Color>> colors, std::vector<wxString> names)
{
    m_paletteColors = std::move(colors);
    m_paletteNames = std::move(names);
}

void CMainFrameWx::LoadColorPalettes()
{
    LoadColorPaletteFiles(m_paletteColors, m_paletteNames);
}

void CMainFrameWx::LoadItemDirectory(wxString folder, std::vector<wxString> excluded, int level)
{
    LoadItemDirectoryInto(m_featureImageList, folder, excluded, level);
}

// Calls itself once to go through two levels of folders. With Trees/Oak below the folder, level 0
// finds Trees, tests it for exclusion and descends; level 1 adds Oak as a tile folder without
// testing it. Pictures lying directly in Trees are not added by this walk.
void CMainFrameWx::LoadItemDirectoryInto(CTileImageList& target, const wxString& folder,
                                         const std::vector<wxString>& excluded, int level)
{
    for (const wxString& path : ArtSubFolders(folder)) {
        if (level == 1)
            target.AddTileFolder(path);
        else if (!IsExcludedArtFolder(excluded, path))
            LoadItemDirectoryInto(target, path, excluded, 1);
    }
}

void CMainFrameWx::LoadTextures(wxString folder, std::vector<wxString> excluded)
{
    LoadFoldersInto(m_textureImageList, folder, excluded);
}

void CMainFrameWx::LoadBorders(wxString folder, std::vector<wxString> excluded)
{
    LoadFoldersInto(m_borderImageList, folder, excluded);
}

// Goes one level deep, unlike the features: each subfolder that is not excluded becomes a tile
// folder itself.
void CMainFrameWx::LoadFoldersInto(CTileImageList& target, const wxString& folder,
                                   const std::vector<wxString>& excluded)
{
    for (const wxString& path : ArtSubFolders(folder))
        if (!IsExcludedArtFolder(excluded, path))
            target.AddTileFolder(path);
}

void CMainFrameWx::LoadTexturePreviews(wxString folder, std::vector<wxString> excluded)
{
    LoadTexturePreviewsInto(m_texturePreviewImageLists, folder, excluded);
}

// Makes one preview list for each subfolder that is not excluded and holds at least one picture. A
// folder without pictures gets no list, so positions in the target need not match those of the
// texture folders.
void CMainFrameWx::LoadTexturePreviewsInto(std::vector<CPreviewImageList*>& target, const wxString& folder,
                                           const std::vector<wxString>& excluded)
{
    for (const wxString& path : ArtSubFolders(folder)) {
        if (IsExcludedArtFolder(excluded, path))
            continue;
        bool hasImage = false;
        // Only files directly in the folder count, and the first picture settles the matter.
        for (const wxString& file : ListArtFolder(path, wxDIR_FILES | wxDIR_NO_FOLLOW)) {
            // Lower case lets "PNG" pass like "png". The extension comes without its dot, which
            // the check wants back, and an empty one is ruled out first because it would be tested
            // as a bare dot. SVG is accepted separately.
            const wxString ext = wxFileName(file).GetExt().Lower();
            if (!ext.empty() && (IsValidImageExtension("." + ext) || ext == "svg")) {
                hasImage = true;
                break;
            }
        }
        if (!hasImage)
            continue;
        auto* previews = new CPreviewImageList();
        previews->FindCategoryFromPath(path);
        previews->SetListPath(path);
        target.push_back(previews);
    }
}

// The argument is not read: the colour comes from the application settings, so a caller must store
// the new value there before calling. Windows are tested for null because the method can run
// without some of them.
void CMainFrameWx::SetAppColorTemp(AppColorTemp)
{
    const AppColorTemp temperature = m_appSettings.appColor;
    // The bitmaps are prepared at the current size first, then handed to the buttons; the panes
    // below follow the same order.
    SetToolbarSizedBitmaps(m_appSettings.menuToolUISize);
    SetToolbarButtonBitmaps();
    // The menu structure is built anew to match the state: with a current view the one for an open
    // map, otherwise the one for none.
    wxDocManager* manager = GetDocumentManager();
    if (manager != nullptr && manager->GetCurrentView() != nullptr)
        CreateMenuStructureMapOpened();
    else
        CreateMenuStructureMapClosed();
    if (m_layersWnd != nullptr) {
        m_layersWnd->SetAppColorTemp(temperature);
        m_layersWnd->SetSizedBitmaps();
        m_layersWnd->SetBitmapsToButtons();
        m_layersWnd->UseEyeCheckBox(temperature);
    }
    if (m_presetPaletteWnd != nullptr) {
        m_presetPaletteWnd->SetAppColorTemp(temperature);
        m_presetPaletteWnd->SetSizedBitmaps();
        m_presetPaletteWnd->SetBitmapsToButtons();
    }
    if (m_propertiesWnd != nullptr)
        m_propertiesWnd->SetAppColorTemp(temperature);
    if (m_toolOptionsWnd != nullptr)
        m_toolOptionsWnd->SetAppColorTemp(temperature);
}

// Puts a bar in place and decides what becomes of the one it replaces. With keepReplaced set
// throughout, installing B over A keeps A; installing C then retires A and keeps B, so at most one
// spare exists. A caller that reinstalls the kept bar must empty m_keptMenuBar first, or the bar
// just installed would be retired below.
void CMainFrameWx::InstallMenuBar(BuiltMenuBar built, bool keepReplaced)
{
    // Read before SetMenuBar, which detaches the old bar without deleting it. It is null for the
    // first bar.
    wxMenuBar* old = GetMenuBar();
    wxMenu* recentMaps = built.recentMaps;
    if (m_recentFileList != nullptr) {
        // Detached first, or the list would go on updating a menu whose bar may soon be deleted.
        if (m_recentMapsMenu != nullptr)
            m_recentFileList->RemoveMenu(m_recentMapsMenu);
        // a kept bar lists the maps of its last use: listed afresh, as in a new bar
        while (recentMaps->GetMenuItemCount() > 0)
            recentMaps->Destroy(recentMaps->FindItemByPosition(0));
        // UseMenu only registers the menu for later changes; AddFilesToMenu enters the maps
        // already known, which is why the menu was emptied first.
        m_recentFileList->UseMenu(recentMaps);
        m_recentFileList->AddFilesToMenu(recentMaps);
    }
    m_recentMapsMenu = recentMaps;
    SetMenuBar(built.bar);
    // Saved before the member is overwritten, because the record of the old bar is needed further
    // down if that bar is to be kept.
    BuiltMenuBar replaced = std::move(m_installedMenuBar);
    m_installedMenuBar = std::move(built);
    // The spare is given up when the caller wants none, or when the bar being replaced needs its
    // place.
    if (m_keptMenuBar.bar != nullptr && (!keepReplaced || (old != nullptr && old != m_installedMenuBar.bar))) {
        RetireMenuBar(m_keptMenuBar.bar);
        m_keptMenuBar = BuiltMenuBar();
    }
    // Nothing was replaced: either this is the first bar or the same one was set again, and
    // retiring it would delete the bar in use.
    if (old == nullptr || old == m_installedMenuBar.bar)
        return;
    // Only a bar that the saved record describes can be kept, since its recent maps menu must be
    // known for the next use. Any other is retired.
    if (keepReplaced && replaced.bar == old)
        m_keptMenuBar = std::move(replaced);
    else
        RetireMenuBar(old);
}

// Deletion waits for the event loop because the swap may have been set off by a command of this
// very bar, whose menus are then still in use.
void CMainFrameWx::RetireMenuBar(wxMenuBar* bar)
{
    m_retiredMenuBars.push_back(bar);
    CallAfter(&CMainFrameWx::DeleteRetiredMenuBars);
}

// Empties the whole list, so when several bars were retired in one go the first queued call
// deletes them all and the later ones find nothing. The destructor calls it directly as well.
void CMainFrameWx::DeleteRetiredMenuBars()
{
    for (wxMenuBar* bar : m_retiredMenuBars)
        delete bar;
    m_retiredMenuBars.clear();
}
