// The main frame's editing and map commands (map set-up, point reduction, angle snap) and its
// application settings, art and help commands.
#include "frame/MainFrameWx.h"

#include <algorithm>
#include <iterator>
#include <set>
#include <vector>
#include <wx/config.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/progdlg.h>
#include <wx/translation.h>
#include <wx/utils.h>
#include "app/DataRecovery.h"
#include "app/VizOdirazaDoc.h"
#include "app/WxMyApp.h"
#include "dialogs/app/AdvancedSettingsDlg.h"
#include "dialogs/edit/AngleOptionsDlg.h"
#include "dialogs/app/AboutDlg.h"
#include "dialogs/app/CheckForUpdatesDlg.h"
#include "dialogs/edit/ColorPaletteDlg.h"
#include "dialogs/app/KBShortcutsDlg.h"
#include "dialogs/app/SizeSettingsDlg.h"
#include "dialogs/art/ArtManagerDlg.h"
#include "dialogs/newmap/NewMapDlg.h"
#include "dialogs/common/QuestionDlg.h"
#include "frame/MainFrameEvents.h"
#include "frame/PaneWindows.h"
#include "items/annotation/MeasureToolItem.h"
#include "items/art/TileImage.h"
#include "items/landmass/LandmassItem.h"
#include "toolbars/ToolOptionsWndWx.h"
#include "view/MapWindow.h"
#include "view/VLTView.h"
#include "windows/LayersWnd.h"
#include "windows/PreviewImageList.h"
#include "windows/ToolWnd.h"

namespace {

constexpr int kDialogId = 8999;
const Gdiplus::PointF kNoPoint(-1.0f, -1.0f);

// Every view of every document, in the manager's order.
template <typename F>
void ForAllViews(wxDocManager* manager, F action)
{
    if (manager == nullptr)
        return;
    for (wxDocument* doc : manager->GetDocumentsVector())
        for (wxView* view : doc->GetViewsVector())
            if (auto* map = dynamic_cast<CVLTView*>(view))
                action(map);
}

// Tools whose bars show sizes in map units.
bool ShowsMapUnits(ToolSubType tool)
{
    switch (tool) {
    case TOOL_TRANSFORM: case TOOL_RIVER: case TOOL_ROAD: case TOOL_ROOM: case TOOL_STRUCTURE: case TOOL_WALL:
    case TOOL_POOL: case TOOL_PATH: case TOOL_STREAM: case TOOL_ZONE: case TOOL_SHAPE: case TOOL_RAILROAD:
    case TOOL_PLOT: case TOOL_BUILDING: case TOOL_CITY_WALL: case TOOL_LEGEND:
        return true;
    default:
        return false;
    }
}

// The interface languages by App Language value: their catalogue folder names and own names.
struct InterfaceLanguage {
    const char* code;
    const char* ownName;  // UTF-8
};
const InterfaceLanguage kLanguages[] = {
    {"en", "English"}, {"es", "Espa\xC3\xB1ol"}, {"de", "Deutsch"}, {"fr", "Fran\xC3\xA7" "ais"}};

// English is built in; another language needs its "VLT" catalogue in the resources folder or in a
// folder the toolkit's catalogue lookup searches ("<code>/VLT.mo" or "<code>_<REGION>/...").
bool CatalogueShips(int language)
{
    if (language == 0)
        return true;
    if (language < 0 || language >= static_cast<int>(std::size(kLanguages)))
        return false;
    wxFileTranslationsLoader::AddCatalogLookupPathPrefix(GetApplicationPath());
    const wxString code = kLanguages[language].code;
    for (const wxString& found : wxFileTranslationsLoader().GetAvailableTranslations("VLT"))
        if (found == code || found.StartsWith(code + "_"))
            return true;
    return false;
}

} // namespace

// ---------------------------------------------------------------- editing and map commands

bool CMainFrameWx::MapHasSelection(CVizOdirazaDoc* doc)
{
    if (doc == nullptr)
        return false;
    const std::vector<CLandmassItem*>& landmasses = doc->DocVarsGetPointer()->m_landmasses;
    for (int i = int(landmasses.size()) - 1; i >= 0; --i) {
        CLandmassItem* landmass = landmasses[std::size_t(i)];
        if ((i > 0 && landmass->IsSelected()) || landmass->IsChildSelected())
            return true;
    }
    return false;
}

// The kind of map the items make: dungeon areas make a dungeon, city blocks a city, anything else
// (an empty map too) is overland. The set-up dialog opens its previews on it.
static MapToolSet MapKindOfItems(CVizOdirazaDoc* doc)
{
    std::size_t dungeon = 0, city = 0;
    for (CLandmassItem* landmass : doc->DocVarsGetPointer()->m_landmasses) {
        const auto count = [landmass](ItemType type) {
            const std::vector<CItem*>* list = landmass->GetItemArrayForItem(type);
            return list != nullptr ? list->size() : std::size_t(0);
        };
        dungeon += count(ITEM_CLOSED_AREA) + count(ITEM_CORRIDOR) + count(ITEM_CAVE);
        city += count(ITEM_BUILDING) + count(ITEM_PLOT) + count(ITEM_CITY_WALL);
    }
    if (dungeon > 0 && dungeon >= city)
        return MAP_TOOL_SET_DUNGEON;
    return city > 0 ? MAP_TOOL_SET_CITY : MAP_TOOL_SET_OVERLAND;
}

void CMainFrameWx::OnMenuSetupClick(wxCommandEvent&)
{
    CVLTView* view = GetCurrentView();
    CVizOdirazaDoc* doc = GetCurrentDocument();
    if (view == nullptr || doc == nullptr)
        return;
    wxBusyCursor busy;   // the arrow comes back on every path
    CNewMapDlg dialog(m_appSettings.appTheme, m_appSettings.appColor, nullptr, kDialogId, _("New Map"));
    dialog.SetCurrentMapTheme(view->GetCurrentTheme());
    // the map's own name, shown (not editable) in the set-up
    dialog.SetMapName(doc->GetUserReadableName());
    dialog.SetPreviewToolSet(MapKindOfItems(doc));
    dialog.SetMapProperties(doc->DocVarsGetPointer()->m_mapProperties);
    dialog.SetMapTheme(doc->GetMapTheme());
    dialog.SetDlgMode(NEW_MAP_DLG_SETUP);
    dialog.SetImageLists(&m_textureImageList, &m_featureImageList);
    if (dialog.ShowModal() != wxID_OK)
        return;

    const ToolSubType tool = m_appData.m_nToolSubType;
    const ToolType type = m_appData.m_nToolType;
    bool changed = false;
    bool applied = false;
    bool canvasStep = false;
    if (dialog.GetMapThemeIndex() >= 1) {
        const CTheme chosen = dialog.GetMapTheme();
        if (!(chosen == doc->GetMapTheme()))
            doc->SetMapTheme(chosen, false);
        if (MapHasSelection(doc)) {
            wxCommandEvent selection(UWM_ITEM_SELECTION, 0);
            OnItemSelection(selection);
        } else {
            wxCommandEvent selection(UWM_TOOL_SELECTION, 0);
            selection.SetInt(tool);
            selection.SetExtraLong(type);
            OnToolSelection(selection);
        }
        if (dialog.ApplyToExistingItems()) {
            CTheme chosenTheme = dialog.GetMapTheme();
            // The canvas records an undo step of its own: a fresh one (a canvas step the panel
            // left open is not this command's), which the set-up's step below then takes over.
            doc->SetCummulativeUpdateItemType(ITEM_NONE);
            view->SetCanvasProperties(&chosenTheme.m_canvas, true);
            canvasStep = doc->GetCummulativeUpdateItemType() == ITEM_CANVAS;
            if (tool <= TOOL_TRANSFORM && !MapHasSelection(doc) && m_propertiesWnd != nullptr)
                m_propertiesWnd->SetCanvasProperties(doc->DocVarsGetPointer()->m_canvas.GetProperties());
            CTheme theme = doc->GetMapTheme();
            for (CLandmassItem* landmass : doc->DocVarsGetPointer()->m_landmasses)
                landmass->ApplyTheme(&theme);
            view->TriggerScreenUpdate(SCREEN_UPDATE_FULL, nullptr, kNoPoint);
            applied = true;
        }
        changed = true;
    }

    bool redraw = applied;
    const CMapProperties chosenMap = dialog.GetMapProperties();
    CMapProperties& map = doc->DocVarsGetPointer()->m_mapProperties;
    if (chosenMap != map) {
        const CMapProperties old = map;
        map = chosenMap;
        if (old.m_size != map.m_size) {
            view->ResizeMap(old.m_size, map.m_size, dialog.GetResizeDirection());
            view->ReCalculateScroll();
        }
        // the measure tool's item, where the measure tool finds it
        auto* measure = dynamic_cast<CMeasureToolItem*>(view->GetToolItem(ITEM_MEASURE_TOOL));
        if (measure == nullptr)
            measure = dynamic_cast<CMeasureToolItem*>(doc->GetToolItem(ITEM_MEASURE_TOOL));
        if (measure != nullptr) {
            const bool holds = (measure->measurePath != nullptr && measure->measurePath->GetPointCount() > 0) ||
                               (measure->anchorPoint.X != -1.0f && measure->anchorPoint.Y != -1.0f);
            if (holds)
                measure->SetMapProperties(map);
        }
        const bool units = old.m_resolution != map.m_resolution || old.m_worldUnitValue != map.m_worldUnitValue ||
                           old.m_mapUnitValue != map.m_mapUnitValue;
        if (units && ShowsMapUnits(tool))
            ToolSelection(tool, type, false, true);
        changed = true;
        redraw = true;
    }
    if (redraw) {
        view->PreRenderCanvas();
        view->PreRenderProjectionOverlay();
        view->ReCalculateShoreline(Gdiplus::RectF(0, 0, 0, 0));
        view->TriggerScreenUpdate(SCREEN_UPDATE_FULL, nullptr, kNoPoint);
    }
    if (changed) {
        std::vector<int> ids;
        if (applied)
            for (CLandmassItem* landmass : doc->DocVarsGetPointer()->m_landmasses)
                landmass->GetVectorAllIDs(&ids);
        const Gdiplus::RectF whole(0, 0, float(map.m_size.x), float(map.m_size.y));
        if (canvasStep && doc->GetCummulativeUpdateItemType() == ITEM_CANVAS) {
            // One command, one undo step: the canvas's step becomes the whole set-up, else the
            // first Undo would take back the items' theme and the map's size but keep the canvas.
            UndoRedoParams& params = doc->DocVarsGetPointer()->UndoRedoParamsRef();
            params.undoTarget = UNDO_TARGET_MAP;
            params.undoAction = UNDO_ACTION_CHANGE;
            params.itemIds = ids;
            doc->DocVarsUpdateCurrent(whole);
            doc->SetCummulativeUpdateItemType(ITEM_NONE);
        } else {
            doc->DocVarsUpdate(UNDO_TARGET_MAP, UNDO_ACTION_CHANGE, whole, ids);
        }
    }
    SetPresetTheme(dialog.GetMapTheme().GetName());
}

void CMainFrameWx::OnMenuAutoreduceClick(wxCommandEvent&)
{
    m_appSettings.autoReducePoints = !m_appSettings.autoReducePoints;
}

void CMainFrameWx::OnMenuAutoreduceUpdate(wxUpdateUIEvent& event)
{
    event.Enable(true);
    event.Check(m_appSettings.autoReducePoints);
}

void CMainFrameWx::OnMenuAngleSnapClick(wxCommandEvent&)
{
    m_appSettings.angleSnap = !m_appSettings.angleSnap;
}

void CMainFrameWx::OnMenuAngleSnapUpdate(wxUpdateUIEvent& event)
{
    event.Enable(true);
    event.Check(m_appSettings.angleSnap);
}

void CMainFrameWx::OnMenuAngleOptionsClick(wxCommandEvent&)
{
    wxBusyCursor busy;
    CAngleOptionsDlg dialog(m_appSettings.appTheme, this, kDialogId, _("Angle Options"));
    dialog.SetAngleIncrement(m_appSettings.angleSnapStep);
    if (dialog.ShowModal() == wxID_OK)
        m_appSettings.angleSnapStep = dialog.GetAngleIncrement();
}

// ---------------------------------------------------------------- palettes and artwork

void CMainFrameWx::OnMenuColorpaletteClick(wxCommandEvent&)
{
    CColorPaletteDlg dialog(m_appSettings.appTheme, m_appSettings.appColor, nullptr, 16899, _("Color Palette"),
                            wxDefaultPosition, wxSize(400, 300), wxDEFAULT_DIALOG_STYLE | wxTAB_TRAVERSAL);
    dialog.SetPalettes(m_paletteColors, m_paletteNames);
    dialog.SetCurrentPalette(GetViewCurrentColorPalette());
    dialog.SetDlgToMenuMode();
    dialog.ShowModal();
    // The dialog stores the palette files itself; the frame takes its lists whatever the answer.
    m_paletteColors = dialog.GetPaletteColors();
    m_paletteNames = dialog.GetPaletteNames();
    SetViewCurrentColorPalette(dialog.GetCurrentPalette());
}

void CMainFrameWx::OnMenuArtmanageClick(wxCommandEvent&)
{
    wxBusyCursor busy;
    CArtManagerDlg dialog(m_appSettings.appTheme, m_appSettings.appColor, nullptr, kDialogId, _("Art Manager"));
    CWxMyApp* app = GetVltApp();
    dialog.SetExcludedFolders(app != nullptr ? app->ReadExcludedFolderNames() : std::vector<wxString>());
    // The libraries stay in place while the dialog is up: views and the properties window use them.
    dialog.ShowModal();
    const std::vector<wxString> excluded = dialog.GetExcludedFolders();
    if (app != nullptr)
        app->AddExcludedFolderNameToRegistry(excluded);

    wxProgressDialog progress(_("Rebuilding Database"), _("Rebuilding artwork database. Please wait..."), 100,
                              nullptr, wxPD_APP_MODAL | wxPD_AUTO_HIDE);
    // Loaded aside, then swapped in: the libraries keep their addresses, and nothing that points
    // into them sees them empty or freed.
    CTileImageList features;
    LoadItemDirectoryInto(features, GetVLTFolder(VLT_FOLDER_FEATURES), excluded, 0);
    progress.Update(40);
    CTileImageList textures;
    LoadFoldersInto(textures, GetVLTFolder(VLT_FOLDER_TEXTURES), excluded);
    progress.Update(60);
    std::vector<CPreviewImageList*> previews;
    LoadTexturePreviewsInto(previews, GetVLTFolder(VLT_FOLDER_TEXTURES), excluded);
    progress.Update(80);
    CTileImageList borders;
    LoadFoldersInto(borders, GetVLTFolder(VLT_FOLDER_BORDERS), excluded);
    progress.Update(90);
    m_featureImageList.Swap(features);
    m_textureImageList.Swap(textures);
    m_borderImageList.Swap(borders);
    // The panels hold the list of preview lists, not its entries: after the swap nothing uses
    // the old entries.
    m_texturePreviewImageLists.swap(previews);
    for (CPreviewImageList* old : previews)
        delete old;

    if (m_propertiesWnd != nullptr)
        m_propertiesWnd->ProcessSets(GetVLTFolder(VLT_FOLDER_FEATURES), m_appSettings.featureUISize);
    if (m_presetPaletteWnd != nullptr) {
        m_presetPaletteWnd->ReLoadAllPresets();
        m_presetPaletteWnd->SetItemType(0);
    }
    if (m_propertiesWnd != nullptr)
        m_propertiesWnd->ForcePropsRefresh();
    ForAllViews(GetDocumentManager(), [this](CVLTView* view) {
        ToolSelection(TOOL_SELECT, TOOL_TYPE_EDIT, true, false);
        view->DeselectAllItems(true, false, nullptr);
        view->ResetDefaultFeature();
        const wxSize size = view->GetMapSize();
        const float w = float(size.x);
        const float h = float(size.y);
        view->ReRenderAll(Gdiplus::RectF(-w, -h, 3 * w, 3 * h), true, true, nullptr, UndoRedoAction(42),
                          UndoRedoTarget(41));
        view->TriggerScreenUpdate(SCREEN_UPDATE_FULL, nullptr, kNoPoint);
    });
    progress.Update(100);
}

// ---------------------------------------------------------------- language and settings

void CMainFrameWx::SetLanguage(int language)
{
    if (m_appSettings.appLanguage == language)
        return;
    // Without its catalogue the program would start again in English: the user is told instead.
    if (!CatalogueShips(language)) {
        wxMessageBox(wxString::Format(_("The %s translation is not available; the interface stays as it is."),
                                      wxString::FromUTF8(kLanguages[language].ownName)),
                     "Veltrana", wxOK | wxICON_INFORMATION | wxCENTRE, this);
        return;
    }
    m_appSettings.appLanguage = language;
    wxMessageBox(_("Please restart the program for the new language to take effect."), wxMessageBoxCaptionStr,
                 wxOK | wxCENTRE, nullptr);
}

void CMainFrameWx::OnMenuLanguageEnglishClick(wxCommandEvent&) { SetLanguage(0); }
void CMainFrameWx::OnMenuLanguageSpanishClick(wxCommandEvent&) { SetLanguage(1); }
void CMainFrameWx::OnMenuLanguageGermanClick(wxCommandEvent&) { SetLanguage(2); }
void CMainFrameWx::OnMenuLanguageFrenchClick(wxCommandEvent&) { SetLanguage(3); }
void CMainFrameWx::OnMenuLanguageEnglishUpdate(wxUpdateUIEvent& e) { e.Enable(true); e.Check(m_appSettings.appLanguage == 0); }
void CMainFrameWx::OnMenuLanguageSpanishUpdate(wxUpdateUIEvent& e) { e.Enable(true); e.Check(m_appSettings.appLanguage == 1); }
void CMainFrameWx::OnMenuLanguageGermanUpdate(wxUpdateUIEvent& e) { e.Enable(true); e.Check(m_appSettings.appLanguage == 2); }
void CMainFrameWx::OnMenuLanguageFrenchUpdate(wxUpdateUIEvent& e) { e.Enable(true); e.Check(m_appSettings.appLanguage == 3); }

void CMainFrameWx::OnMenuResetappsettingsClick(wxCommandEvent&)
{
    if (wxMessageBox(_("Do you want to restore application settings to defaults?"), _("Reset Application Settings"),
                     wxYES_NO | wxICON_QUESTION, nullptr) != wxYES)
        return;
    wxBusyCursor busy;
    if (wxConfigBase* config = wxConfigBase::Get(true))
        DeleteAppSettings(*config);
    m_appSettings = CAppSettings();
    m_advancedSettings = CAdvancedSettings();
    if (m_propertiesWnd != nullptr)
        m_propertiesWnd->SetAskAboutFolder(m_appSettings.askAboutFolder, m_appSettings.copyToFolder);
    const PreviewQuality quality = PreviewQuality(m_appSettings.previewQuality);
    ForAllViews(GetDocumentManager(), [quality](CVLTView* view) { view->SetPreviewQuality(quality); });
    SetUISizes();
    SetAppColorTemp(m_appSettings.appColor);
    m_auiManager.LoadPerspective(m_defaultPerspective, false);
    KeepPaneCaptions();
    if (m_toolWnd != nullptr)
        m_auiManager.GetPane(m_toolWnd).Show();
    if (m_tutorialWnd != nullptr)
        m_auiManager.GetPane(m_tutorialWnd).Show(m_appSettings.tutorialMode);
    // as after a workspace reset: the default layout's bars share one row, whatever the width
    FitPanesToTheirControls();
    m_auiManager.Update();
}

void CMainFrameWx::SetUISizes()
{
    const UISize menuSize = m_appSettings.menuToolUISize;
    SetToolbarSizedBitmaps(menuSize);
    SetToolbarButtonBitmaps();
    if (m_toolWnd != nullptr)
        m_toolWnd->SetUISize(menuSize);
    if (m_layersWnd != nullptr)
        m_layersWnd->SetUISize(menuSize);
    if (m_toolOptionsWnd != nullptr)
        m_toolOptionsWnd->SetUISize(menuSize);
    if (m_propertiesWnd != nullptr) {
        m_propertiesWnd->SetUISize(menuSize);
        m_propertiesWnd->ProcessSets(GetVLTFolder(VLT_FOLDER_FEATURES), m_appSettings.featureUISize);
    }
    if (m_presetPaletteWnd != nullptr)
        m_presetPaletteWnd->SetUISize(menuSize, m_appSettings.presetUISize);
    if (m_toolOptionsWnd != nullptr)
        m_auiManager.GetPane(m_toolOptionsWnd).BestSize(m_toolOptionsWnd->GetBestSize());
    FitPanesToTheirControls();
    m_auiManager.Update();
}

void CMainFrameWx::FitPanesToTheirControls()
{
    // the tools palette's pane takes the size of its buttons (docked, the dock follows it)
    if (m_toolWnd != nullptr) {
        wxAuiPaneInfo& pane = m_auiManager.GetPane(m_toolWnd);
        if (pane.IsOk() && m_toolWnd->GetSizer() != nullptr) {
            const wxSize fit = m_toolWnd->GetSizer()->ComputeFittingClientSize(m_toolWnd);
            pane.BestSize(fit).MinSize(m_toolWnd->GetSizer()->GetMinSize());
        }
    }
    // the right panes are at least as wide as the presets' row of buttons beside "Apply"
    if (m_presetPaletteWnd != nullptr) {
        wxAuiPaneInfo& pane = m_auiManager.GetPane(m_presetPaletteWnd);
        if (pane.IsOk()) {
            m_presetPaletteWnd->InvalidateBestSize();
            const int needed = std::max(kSidePaneWidth, m_presetPaletteWnd->GetBestSize().x);
            pane.MinSize(needed, pane.min_size.y);
        }
    }
    WrapToolbarRows();
}

bool CMainFrameWx::WrapToolbarRows()
{
    // Before the frame is shown its width is not yet the one it opens with: its first size event
    // lays the bars out.
    const int width = GetClientSize().x;
    if (width <= 0 || !IsShown())
        return false;
    m_wrappedForWidth = width;
    return LayToolbarRows(width);
}

bool CMainFrameWx::LayToolbarRows(int width)
{
    wxAuiToolBar* const bars[5] = {m_fileToolbar, m_editToolbar, m_viewToolbar, m_mapToolbar, m_toolToolbar};
    struct Bar
    {
        wxAuiPaneInfo* pane;
        int row, width;
    };
    std::vector<Bar> docked;
    for (wxAuiToolBar* bar : bars) {
        if (bar == nullptr)
            continue;
        wxAuiPaneInfo& pane = m_auiManager.GetPane(bar);
        if (!pane.IsOk() || !pane.IsShown() || !pane.IsDocked() || pane.dock_direction != wxAUI_DOCK_TOP)
            continue;
        // the size its buttons take now (a layout loaded from the start-up one holds the small size)
        pane.BestSize(bar->GetHintSize(wxAUI_DOCK_TOP));
        docked.push_back({&pane, pane.dock_row, pane.best_size.x});
    }
    if (docked.empty())
        return false;
    // the bars of the first one's layer; a bar the user put in another layer stays where it is
    const int layer = docked.front().pane->dock_layer;
    docked.erase(std::remove_if(docked.begin(), docked.end(), [layer](const Bar& b) { return b.pane->dock_layer != layer; }),
                 docked.end());
    std::stable_sort(docked.begin(), docked.end(),
                     [](const Bar& a, const Bar& b) {
                         return a.row != b.row ? a.row < b.row : a.pane->dock_pos < b.pane->dock_pos;
                     });
    const int lastRow = docked.back().row;
    std::set<wxString> wrapped;
    bool moved = false;
    int row = docked.front().row;
    int x = 0;
    for (size_t i = 0; i < docked.size(); ++i) {
        Bar& bar = docked[i];
        if (i > 0 && bar.row != docked[i - 1].row && m_wrappedToolbars.count(bar.pane->name) == 0) {
            ++row;   // a row the user made
            x = 0;
        } else if (i > 0 && x > 0 && x + bar.width > width) {
            ++row;   // no room left in this one
            x = 0;
            wrapped.insert(bar.pane->name);
        }
        // side by side: an offset kept from wider bars would push the row past the frame
        const int pos = x;
        moved |= bar.pane->dock_row != row || bar.pane->dock_pos != pos;
        bar.pane->dock_row = row;
        bar.pane->dock_pos = pos;
        x = pos + bar.width;
    }
    m_wrappedToolbars = std::move(wrapped);
    // the rows below the bars (the tool options row) keep their place under them
    const int shift = row - lastRow;
    if (shift != 0) {
        wxAuiPaneInfoArray& panes = m_auiManager.GetAllPanes();
        for (size_t i = 0; i < panes.GetCount(); ++i) {
            wxAuiPaneInfo& pane = panes.Item(i);
            if (std::find(std::begin(bars), std::end(bars), pane.window) != std::end(bars))
                continue;
            if (pane.IsDocked() && pane.dock_direction == wxAUI_DOCK_TOP && pane.dock_layer == layer &&
                pane.dock_row > lastRow) {
                pane.dock_row += shift;
                moved = true;
            }
        }
    }
    return moved;
}

void CMainFrameWx::OnMenuSizeSettingClick(wxCommandEvent&)
{
    CSizeSettingsDlg dialog(m_appSettings.appTheme, nullptr, kDialogId, _("Size Settings"));
    dialog.SetUISizes(m_appSettings.menuToolUISize, m_appSettings.featureUISize, m_appSettings.presetUISize);
    if (dialog.ShowModal() != wxID_OK)
        return;
    wxBusyCursor busy;
    m_appSettings.menuToolUISize = dialog.GetMenuToolUISize();
    m_appSettings.featureUISize = dialog.GetFeatureUISize();
    m_appSettings.presetUISize = dialog.GetPresetUISize();
    SetToolbarSizedBitmaps(m_appSettings.menuToolUISize);
    SetToolbarButtonBitmaps();
    // The layout stored with the old sizes is dropped (the frame stores the one in force when it
    // closes), but the panes stay where the user put them and keep their widths: only the sizes
    // that the new buttons need change (SetUISizes).
    if (wxConfigBase* config = wxConfigBase::Get(true))
        config->DeleteEntry("/" + CFG_AUI_PERSPECTIVE);
    m_auiManager.Update();
    SetUISizes();
    if (GetCurrentView() != nullptr && m_toolWnd != nullptr && !m_auiManager.GetPane(m_toolWnd).IsShown()) {
        m_auiManager.GetPane(m_toolWnd).Show();
        m_auiManager.Update();
    }
}

void CMainFrameWx::OnMenuAdvanceSettingsClick(wxCommandEvent&)
{
    CAdvancedSettingsDlg dialog(m_appSettings.appTheme, this, kDialogId, _("Advanced Settings"));
    dialog.SetAdvSettings(m_advancedSettings);
    if (dialog.ShowModal() != wxID_OK)
        return;
    m_advancedSettings = dialog.GetAdvSettings();
    if (CWxMyApp* app = GetVltApp())
        if (CDataRecovery* recovery = app->GetDataRecovery())
            recovery->SetAutosaveInterval(m_advancedSettings.GetAutoSaveIntervalMs());
    const unsigned rate = unsigned(std::max(1, m_advancedSettings.scrollRate));
    ForAllViews(GetDocumentManager(), [rate](CVLTView* view) {
        if (view->GetScrolledWindow() != nullptr)
            view->GetScrolledWindow()->SetScrollSpeed(rate);
    });
    if (CVLTView* view = GetCurrentView())
        view->TriggerScreenUpdate(SCREEN_UPDATE_VIEW, nullptr, kNoPoint);
}

void CMainFrameWx::OnMenuResolutionClick(wxCommandEvent& event)
{
    const int value = event.GetId() - 8137;
    if (value < 0 || value > 3)
        return;
    m_appSettings.previewQuality = value;
    wxBusyCursor busy;
    ForAllViews(GetDocumentManager(), [value](CVLTView* view) { view->SetPreviewQuality(PreviewQuality(value)); });
}

void CMainFrameWx::OnMenuResolutionUpdate(wxUpdateUIEvent& event)
{
    event.Enable(true);
    event.Check(m_appSettings.previewQuality == event.GetId() - 8137);
}

void CMainFrameWx::OnMenuRendermodeClick(wxCommandEvent&) { m_appSettings.previewMode = 0; }
void CMainFrameWx::OnMenuRendermodeUpdate(wxUpdateUIEvent& e) { e.Enable(true); e.Check(m_appSettings.previewMode == 0); }
void CMainFrameWx::OnMenuOutlinemodeClick(wxCommandEvent&) { m_appSettings.previewMode = 1; }
void CMainFrameWx::OnMenuOutlinemodeUpdate(wxUpdateUIEvent& e) { e.Enable(true); e.Check(m_appSettings.previewMode == 1); }

void CMainFrameWx::OnMenuTutorialmodeClick(wxCommandEvent&)
{
    if (m_tutorialWnd == nullptr)
        return;
    wxAuiPaneInfo& pane = m_auiManager.GetPane(m_tutorialWnd);
    if (pane.IsShown()) {
        m_appSettings.tutorialMode = false;
        pane.Hide();
        m_auiManager.Update();
        return;
    }
    m_appSettings.tutorialMode = true;
    pane.Show();
    m_auiManager.Update();
    if (GetCurrentView() != nullptr)
        m_tutorialWnd->SetToolSelected(m_appData.m_nToolType, m_appData.m_nToolSubType);
}

void CMainFrameWx::OnMenuTutorialmodeUpdate(wxUpdateUIEvent& event)
{
    event.Enable(true);
    event.Check(m_appSettings.tutorialMode);
}

// ---------------------------------------------------------------- help

void CMainFrameWx::OnMenuHelpdocClick(wxCommandEvent&)
{
    const wxString file = m_appSettings.appLanguage == 2 ? "HelpDocument(Deutsch).pdf" : "HelpDocument.pdf";
    const wxString path = GetDataPath() + "/" + "Documents" + "/" + file;
    if (wxFileExists(path))
        OpenShippedDocument(path);
}

void CMainFrameWx::OnMenuReleasenotesClick(wxCommandEvent&)
{
    const wxString path = GetDataPath() + "/" + "Documents" + "/" + "Release Notes.txt";
    if (wxFileExists(path))
        OpenShippedDocument(path);
}

void CMainFrameWx::OnMenuKeyshortcutsClick(wxCommandEvent&)
{
    CKBShortcutsDlg dialog(m_appSettings.appTheme, this, kDialogId, _("Keyboard Shortcuts"));
    dialog.ShowModal();
}

void CMainFrameWx::OnMenuCheckupdatesClick(wxCommandEvent&)
{
    CCheckForUpdatesDlg dialog(m_appSettings.appTheme, nullptr, kDialogId, _("Check for Updates"));
    dialog.SetVersionInformation(m_versionInfo);
    dialog.ShowModal();
}

void CMainFrameWx::OnMenuAboutvltClick(wxCommandEvent&)
{
    CAboutDlg dialog(m_appSettings.appTheme, nullptr, kDialogId, _("About Veltrana"));
    dialog.SetVersionNumber(m_versionInfo.GetVersionString());
    dialog.ShowModal();
}
