// The main frame's event table and its start-up, idle, close, pane, choice and look commands.
#include "frame/MainFrameWx.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <wx/app.h>
#include <wx/choice.h>
#include <wx/config.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/progdlg.h>
#include <wx/msgdlg.h>
#include <wx/statusbr.h>
#include <wx/textentry.h>
#include <wx/utils.h>
#include "app/AppMessages.h"
#include "controls/ThemeKept.h"
#include "app/DataRecovery.h"
#include "app/VizOdirazaDoc.h"
#include "app/VizOdirazaDocManager.h"
#include "app/WxMyApp.h"
#include "dialogs/app/CheckForUpdatesDlg.h"
#include "dialogs/common/QuestionDlg.h"
#include "dialogs/app/StartupDlg.h"
#include "dialogs/io/ExportAreaDlg.h"
#include "dialogs/io/ExportSettingsDlg.h"
#include "frame/MainFrameEvents.h"
#include "frame/PaneWindows.h"
#include "io/MapExport.h"
#include "io/SvgGraphics.h"
#include "toolbars/ToolOptionsWndWx.h"
#include "windows/LayersWnd.h"
#include "view/VLTView.h"

namespace {
constexpr int kDialogId = 8999;
constexpr long kDialogStyle = wxDEFAULT_DIALOG_STYLE | wxTAB_TRAVERSAL;
// 31 days.
constexpr long long kUpdateReminderMinutes = 44640;
}

// ---------------------------------------------------------------- the event table

const std::vector<CMainFrameWx::CustomEventRow>& CMainFrameWx::GetCustomEventRows()
{
#define ROW(type, handler) {&type, #type, #handler, &CMainFrameWx::handler}
    static const std::vector<CustomEventRow> rows = {
        ROW(UWM_MINIMAP_UPDATE, OnMiniMapUpdate),
        ROW(UWM_MINIMAP_RECENTER, OnMiniMapRecenter),
        ROW(UWM_PRESET_BOOKMARKED, OnPresetBookmarked),
        ROW(UWM_PRESET_APPLIED, OnPresetApplied),
        ROW(UWM_PRESET_SAVED, OnPresetSaved),
        ROW(UWM_TOOL_SELECTION, OnToolSelection),
        ROW(UWM_ITEM_SELECTION, OnItemSelection),
        ROW(UWM_DESELECT_ALL, OnDeselectAllItems),
        ROW(UWM_SETTINGS_CHANGE, OnSettingsChange),
        ROW(UWM_NOTES_EDIT_START, OnNotesEditOpen),
        ROW(UWM_FORCE_FINISHITEM, OnForceFinishItem),
        ROW(UWM_UPDATE_LAYERS, OnUpdateLayers),
        ROW(UWM_UPDATE_LAYERS_EXPANSION, OnUpdateLayersExpansion),
        ROW(UWM_LAYERS_NAMECHANGE, OnLayersTreeChangeName),
        ROW(UWM_LAYERS_ADD_ITEM, OnLayersTreeAddItem),
        ROW(UWM_LAYERS_ADD_OVERLAY, OnLayersTreeAddOverlayItem),
        ROW(UWM_LAYERS_ADD_ITEM_NO_UPDATE, OnLayersTreeAddItemNoUpdate),
        ROW(UWM_LAYERS_ADD_ITEM_NO_UPDATE_FINISHED, OnLayersTreeItemNoUpdateFinished),
        ROW(UWM_LAYERS_ADD_MULTIPLEITEMS, OnLayersTreeAddMultipleItems),
        ROW(UWM_LAYERS_ADD_CHILDREN, OnLayersTreeAddAllChildrenToParent),
        ROW(UWM_LAYERS_RESET_BRANCH, OnLayersTreeResetBranch),
        ROW(UWM_LAYERS_DELETE_ITEM, OnLayersTreeDeleteItem),
        ROW(UWM_LAYERS_DELETE_MULTIPLEITEMS, OnLayersTreeDeleteIMultipleItems),
        ROW(UWM_LAYERS_VISIBLE_CHANGE, OnLayersTreeVisible),
        ROW(UWM_UPDATE_LAYERS_VISIBLE, OnUpdateItemLayersVisible),
        ROW(UWM_LAYERS_SELECTION_CHANGE, OnLayersTreeSelection),
        ROW(UWM_LAYERS_SELECTION_FINISHED, OnLayersTreeSelectionFinished),
        ROW(UWM_LAYERS_DELETE, OnLayersTreeDelete),
        ROW(UWM_LAYERS_COPY, OnLayersTreeCopy),
        ROW(UWM_LAYERS_PASTE, OnLayersTreePaste),
        ROW(UWM_LAYERS_ORDER_CHANGE, OnLayersTreeOrder),
        ROW(UWM_LAYERS_CENTER_ITEM, OnLayersTreeCenter),
        ROW(UWM_LAYERS_OPEN_OVERLAY, OnLayersTreeOpenOverlayProp),
        ROW(UWM_LAYERS_UPDATEPASTE, OnUpdateLayersPasteButton),
        ROW(UWM_UPDATE_ZOOM, OnUpdateZoom),
        ROW(UWM_FITSCREEN_ZOOM, OnFitscreenZoom),
        ROW(UWM_TOOLBAR_ACTION, OnToolbarAction),
        ROW(UWM_ACTIVATE_VIEW, OnActivateView),
        ROW(UWM_CLOSE_VIEW, OnCloseView),
        ROW(UWM_PROPERTIES_CHANGE, OnPropertiesChange),
        ROW(UWM_NAME_CHANGE, OnNameChange),
        ROW(UWM_VIEW_INIT, OnViewInit),
        ROW(UWM_VIEW_SIZE_CHANGE, OnViewSizeChange),
        ROW(UWM_VIEW_STARTUP, OnViewStartup),
        ROW(UWM_OPEN_LINK, OnOpenLink),
        ROW(UWM_ASK_ABOUT_FOLDER, OnAskAboutFolder),
        ROW(UWM_ADVANCE_FEATURE_LIST, OnAdvanceFeatureList),
        ROW(UWM_UPDATE_STATUS, OnUpdateStatusMessage),
        ROW(UWM_INVALIDATE_LAST_POINT, OnInvalidateLastPoint),
        ROW(UWM_UPDATE_POSITION_INFO, OnUpdatePositionInfo),
        ROW(UWM_NEW_MAP, OnNewMap),
        ROW(UWM_DOUBLECLICK_OPEN, OnDoubleClickOpen),
    };
#undef ROW
    return rows;
}

const std::vector<CMainFrameWx::MenuRow>& CMainFrameWx::GetMenuRows()
{
#define MENU(id, click, update) {id, #click, &CMainFrameWx::click, &CMainFrameWx::update}
    static const std::vector<MenuRow> rows = {
        MENU(8002, OnMenuNewfromselClick, OnMenuNewfromselUpdate),
        MENU(8003, OnMenuNewfromareaClick, OnMenuNewfromareaUpdate),
        MENU(8004, OnMenuNewfromtempClick, OnMenuNewfromtempUpdate),
        MENU(8010, OnMenuSaveastempClick, OnMenuSaveastempUpdate),
        MENU(8017, OnMenuImportsvgClick, OnMenuAlwaysUpdate),
        MENU(8018, OnMenuImportshapeClick, OnMenuAlwaysUpdate),
        MENU(wxID_SELECTALL, OnMenuSelectallClick, OnMenuSelectallUpdate),
        MENU(8029, OnMenuDeselectallClick, OnMenuAlwaysUpdate),
        MENU(8070, OnMenuSetupClick, OnMenuAlwaysUpdate),
        MENU(8104, OnMenuAutoreduceClick, OnMenuAutoreduceUpdate),
        MENU(8106, OnMenuAngleSnapClick, OnMenuAngleSnapUpdate),
        MENU(8105, OnMenuAngleOptionsClick, OnMenuAlwaysUpdate),
        MENU(8108, OnMenuColorpaletteClick, OnMenuAlwaysUpdate),
        MENU(8109, OnMenuArtmanageClick, OnMenuAlwaysUpdate),
        MENU(8129, OnMenuLanguageEnglishClick, OnMenuLanguageEnglishUpdate),
        MENU(8130, OnMenuLanguageSpanishClick, OnMenuLanguageSpanishUpdate),
        MENU(8131, OnMenuLanguageGermanClick, OnMenuLanguageGermanUpdate),
        MENU(8132, OnMenuLanguageFrenchClick, OnMenuLanguageFrenchUpdate),
        MENU(8134, OnMenuResetappsettingsClick, OnMenuAlwaysUpdate),
        MENU(8135, OnMenuAdvanceSettingsClick, OnMenuAlwaysUpdate),
        MENU(8137, OnMenuResolutionClick, OnMenuResolutionUpdate),
        MENU(8138, OnMenuResolutionClick, OnMenuResolutionUpdate),
        MENU(8139, OnMenuResolutionClick, OnMenuResolutionUpdate),
        MENU(8140, OnMenuResolutionClick, OnMenuResolutionUpdate),
        MENU(8142, OnMenuRendermodeClick, OnMenuRendermodeUpdate),
        MENU(8143, OnMenuOutlinemodeClick, OnMenuOutlinemodeUpdate),
        MENU(8144, OnMenuTutorialmodeClick, OnMenuTutorialmodeUpdate),
        MENU(8145, OnMenuHelpdocClick, OnMenuAlwaysUpdate),
        MENU(8146, OnMenuKeyshortcutsClick, OnMenuAlwaysUpdate),
        MENU(8147, OnMenuReleasenotesClick, OnMenuAlwaysUpdate),
        MENU(8148, OnMenuCheckupdatesClick, OnMenuAlwaysUpdate),
        MENU(8149, OnMenuAboutvltClick, OnMenuAlwaysUpdate),
        MENU(8121, OnMenuSizeSettingClick, OnMenuAlwaysUpdate),
        MENU(8012, OnMenuExportmapClick, OnMenuExportmapUpdate),
        MENU(8013, OnMenuExportselClick, OnMenuExportselUpdate),
        MENU(8014, OnMenuExportareaClick, OnMenuExportmapUpdate),
        MENU(8015, OnMenuExportnotesClick, OnMenuAlwaysUpdate),
        MENU(8006, OnMenuOpensampleClick, OnMenuAlwaysUpdate),
        MENU(8111, OnMenuLayersClick, OnMenuLayersUpdate),
        MENU(8112, OnMenuMinimapClick, OnMenuMinimapUpdate),
        MENU(8113, OnMenuPropertiesClick, OnMenuPropertiesUpdate),
        MENU(8114, OnMenuPresetpaletteClick, OnMenuPresetpaletteUpdate),
        MENU(8116, OnMenuToolbarFileClick, OnMenuToolbarFileUpdate),
        MENU(8117, OnMenuToolbarEditClick, OnMenuToolbarEditUpdate),
        MENU(8118, OnMenuToolbarMapClick, OnMenuToolbarMapUpdate),
        MENU(8119, OnMenuToolbarViewClick, OnMenuToolbarViewUpdate),
        MENU(8120, OnMenuToolbarToolsClick, OnMenuToolbarToolsUpdate),
        MENU(8123, OnMenuColorthemeLightClick, OnMenuColorthemeLightUpdate),
        MENU(8124, OnMenuColorthemeDarkClick, OnMenuColorthemeDarkUpdate),
        MENU(8126, OnMenuColorTempCoolClick, OnMenuColorTempCoolUpdate),
        MENU(8127, OnMenuColorTempWarmClick, OnMenuColorTempWarmUpdate),
        MENU(8102, OnMenuFullscreenClick, OnMenuFullscreenUpdate),
        MENU(8122, OnMenuResetWorkspaceClick, OnMenuAlwaysUpdate),
        MENU(8150, OnMenuToolsPaletteClick, OnMenuToolsPaletteUpdate),
        MENU(8023, OnMenuUndoClick, OnMenuUndoUpdate),
        MENU(8024, OnMenuRedoClick, OnMenuRedoUpdate),
    };
#undef MENU
    return rows;
}

void CMainFrameWx::BindEventTable()
{
    for (const MenuRow& row : GetMenuRows()) {
        const CommandHandler click = row.onClick;
        const UpdateHandler update = row.onUpdate;
        Bind(wxEVT_MENU, [this, click](wxCommandEvent& e) { (this->*click)(e); }, row.id);
        Bind(wxEVT_UPDATE_UI, [this, update](wxUpdateUIEvent& e) { (this->*update)(e); }, row.id);
    }
    BindMapButtonsUpdate();
    Bind(wxEVT_SIZE, &CMainFrameWx::OnSize, this);
    Bind(wxEVT_IDLE, &CMainFrameWx::OnIdle, this);
    const auto& rows = GetCustomEventRows();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const CommandHandler method = rows[i].method;
        const int index = int(i);
        Bind(*rows[i].type, [this, method, index](wxCommandEvent& e) {
            m_lastRoutedRow = index;
            (this->*method)(e);
        });
    }
    Bind(wxEVT_CHOICE, &CMainFrameWx::OnRulerunitsChoiceSelected, this, 8087);
    Bind(wxEVT_UPDATE_UI, &CMainFrameWx::OnRulerunitsChoiceUpdate, this, 8087);
    Bind(wxEVT_CHOICE, &CMainFrameWx::OnGridsnapChoiceSelected, this, 8074);
    Bind(wxEVT_UPDATE_UI, &CMainFrameWx::OnGridsnapChoiceUpdate, this, 8074);
    Bind(wxEVT_CHOICE, &CMainFrameWx::OnAnglesnapChoiceSelected, this, 8107);
    Bind(wxEVT_UPDATE_UI, &CMainFrameWx::OnAnglesnapChoiceUpdate, this, 8107);
    Bind(wxEVT_UPDATE_UI, &CMainFrameWx::OnMenuRecentmapsUpdate, this, 8021);
    Bind(wxEVT_CLOSE_WINDOW, &CMainFrameWx::OnClose, this);
    Bind(wxEVT_AUI_PANE_CLOSE, &CMainFrameWx::OnAUIPaneClose, this);
    Bind(wxEVT_CHAR_HOOK, &CMainFrameWx::OnCharHook, this);
    Bind(wxEVT_DROP_FILES, &CMainFrameWx::OnFileDrop, this);
    m_themeAttributes.Watch(this);
}

wxVisualAttributes CMainFrameWx::GetDefaultAttributes() const
{
    return m_themeAttributes.Get([this] { return wxDocParentFrameAny<wxAuiMDIParentFrame>::GetDefaultAttributes(); });
}

namespace {

// The maps' tabs, painted with the map on every edit: their theme font and colours are looked up
// once (see TThemeKept).
using CMapTabs = TThemeKept<wxAuiMDIClientWindow>;

} // namespace

wxAuiMDIClientWindow* CMainFrameWx::OnCreateClient()
{
    return new CMapTabs(this);
}

CVLTView* CMainFrameWx::GetCurrentView() const
{
    wxDocManager* manager = GetDocumentManager();
    return manager != nullptr ? dynamic_cast<CVLTView*>(manager->GetCurrentView()) : nullptr;
}

CVizOdirazaDoc* CMainFrameWx::GetCurrentDocument() const
{
    wxDocManager* manager = GetDocumentManager();
    return manager != nullptr ? dynamic_cast<CVizOdirazaDoc*>(manager->GetCurrentDocument()) : nullptr;
}

// ---------------------------------------------------------------- start-up and idle

bool CMainFrameWx::IsUpdateReminderDue(const wxDateTime& now, int day, int month, int year)
{
    if (month < 0 || month > 11 || day < 1 || day > wxDateTime::GetNumberOfDays(wxDateTime::Month(month), year))
        return true;   // no valid stored date: remind
    const wxDateTime stored(wxDateTime::wxDateTime_t(day), wxDateTime::Month(month), year, 0, 0, 0, 0);
    const long long minutes = (now - stored).GetMilliseconds().GetValue() / 60000;
    return minutes >= kUpdateReminderMinutes;
}

bool CMainFrameWx::Show(bool show)
{
    const bool changed = wxDocParentFrameAny<wxAuiMDIParentFrame>::Show(show);
    if (show)
        m_auiManager.ShowPanesHeldForFrame();
    return changed;
}

void CMainFrameWx::OnViewStartup(wxCommandEvent&)
{
    m_recoveryPending = true;
    SetFocus();
    Show();
    Refresh(true);

    // update reminder
    if (m_appSettings.autoUpdate) {
        const wxDateTime now = m_clock ? m_clock() : wxDateTime::Now();
        if (IsUpdateReminderDue(now, m_appSettings.lastUpdateDay, m_appSettings.lastUpdateMonth,
                                m_appSettings.lastUpdateYear)) {
            m_appSettings.lastUpdateDay = now.GetDay();
            m_appSettings.lastUpdateMonth = int(now.GetMonth());
            m_appSettings.lastUpdateYear = now.GetYear();
            CQuestionDlg question(nullptr, kDialogId, _("Veltrana"), wxDefaultPosition, wxSize(400, 300),
                                  kDialogStyle);
            question.SetMessageText(
                _("It's been a while since you last checked for updates.\r\nDo you want to check for updates now?"));
            const int answer = question.ShowModal();
            if (question.GetAskCheck())
                m_appSettings.autoUpdate = false;
            if (answer == wxID_OK) {
                CCheckForUpdatesDlg check(m_appSettings.appTheme, nullptr, kDialogId, _("Check for Updates"),
                                          wxDefaultPosition, wxSize(400, 300), kDialogStyle);
                check.SetVersionInformation(m_versionInfo);
                check.ShowModal();
            }
        }
    }

    // Closed meanwhile (the program was told to end while a question waited): the frame goes at
    // the next idle, so no dialog may be made over it.
    const auto closing = [this] {
        return IsBeingDeleted() || (wxTheApp != nullptr && wxTheApp->IsScheduledForDestruction(this));
    };
    if (closing())
        return;

    // recovery
    CWxMyApp* app = GetVltApp();
    if (CDataRecovery* recovery = app != nullptr ? app->GetDataRecovery() : nullptr)
        if (recovery->ReadOpenDocumentList()) {
            recovery->ReopenPreviousDocuments();
            recovery->RestoreAutosavedDocuments();
        }
    m_recoveryPending = false;
    if (closing())
        return;

    const bool viewOpen = GetDocumentManager() != nullptr && GetDocumentManager()->GetCurrentView() != nullptr;
    if (!viewOpen && m_appSettings.showStartup && m_bShowStartup) {
        // Owned by the frame, so that the window manager keeps it in front of the frame, and
        // centred over the frame's area below the menus; the dialog placement hook moves it onto
        // the screen's work area where the frame runs past the screen's edge, and keeps it centred
        // while the window manager maximises the frame.
        CStartupDlg startup(m_appSettings.appTheme, this, kDialogId, wxString(), wxDefaultPosition, wxSize(400, 300),
                            kDialogStyle);
        startup.Move(PlaceInArea(FramePlacementArea(this), startup.GetSize(), wxDefaultPosition));
        startup.SetRecentFileList(m_recentFileList);
        if (startup.ShowModal() == wxID_OK) {
            auto* manager = dynamic_cast<CVizOdirazaDocManager*>(GetDocumentManager());
            switch (startup.GetStartupOption()) {
            case STARTUP_NEW_MAP:
                if (manager != nullptr) {
                    wxCommandEvent fresh;
                    manager->OnFileNew(fresh);
                }
                break;
            case STARTUP_NEW_FROM_TEMPLATE: {
                wxCommandEvent fresh;
                OnMenuNewfromtempClick(fresh);
                break;
            }
            case STARTUP_OPEN_FILE:
                if (manager != nullptr) {
                    wxCommandEvent fresh;
                    manager->OnFileOpen(fresh);
                }
                break;
            case STARTUP_OPEN_RECENT:
                if (manager != nullptr)
                    manager->OpenMapFromMRU(startup.GetRecentFileIndex());
                break;
            case STARTUP_OPEN_SAMPLE: {
                wxCommandEvent fresh;
                OnMenuOpensampleClick(fresh);
                break;
            }
            default:
                break;
            }
            m_appSettings.showStartup = startup.GetShowStartup();
        }
    } else if (m_bDoubleClickOpen && app != nullptr) {
        wxYield();
        wxCommandEvent open(UWM_DOUBLECLICK_OPEN, 0);
        AddPendingEvent(open);
    }
}

void CMainFrameWx::OnDoubleClickOpen(wxCommandEvent&)
{
    // The application's list of the command line's files (never the event's, which is not owned).
    CWxMyApp* app = GetVltApp();
    auto* manager = dynamic_cast<CVizOdirazaDocManager*>(GetDocumentManager());
    if (app == nullptr || manager == nullptr)
        return;
    for (const wxString& path : app->GetInputFiles())
        manager->OpenMap(path);
}

void CMainFrameWx::OnIdle(wxIdleEvent& event)
{
    event.Skip();
    ReleaseHeldPaints(event);
    if (!m_bStartupFinished)
        return;
    if (CVLTView* view = GetCurrentView()) {
        m_appData.m_zoomToolSettings.ZoomFactor = view->GetZoom();
        const double zoom = m_appData.m_zoomToolSettings.ZoomFactor;
        if (!(zoom == m_lastZoomFactor) && m_statusBar != nullptr) {
            m_statusBar->SetStatusText(wxString::Format("Zoom %.2f%%", zoom * 100.0), 0);
            m_lastZoomFactor = zoom;
        }
    }
    KeepUndoRedoLabels();
    if (CDataRecovery* recovery = GetAppDataRecovery())
        recovery->AutosaveOnIdle();
}

void CMainFrameWx::OnSize(wxSizeEvent& event)
{
    event.Skip();
    // The tool bars follow the frame's width (once the docking manager has laid the frame out).
    if (m_toolbarWrapPending || GetClientSize().x == m_wrappedForWidth)
        return;
    m_toolbarWrapPending = true;
    CallAfter([this] {
        m_toolbarWrapPending = false;
        if (WrapToolbarRows())
            m_auiManager.Update();
    });
}

// ---------------------------------------------------------------- closing

bool CMainFrameWx::ProcessEvent(wxEvent& event)
{
    // a menu being opened shows its commands enabled for the map with the edit
    const wxEventType type = event.GetEventType();
    if ((type == wxEVT_MENU || type == wxEVT_MENU_OPEN) && m_propertiesWnd != nullptr && !IsBeingDeleted())
        m_propertiesWnd->SendWaitingEdits();
    return wxDocParentFrameAny<wxAuiMDIParentFrame>::ProcessEvent(event);
}

void CMainFrameWx::OnClose(wxCloseEvent& event)
{
    // a value typed just before is a change the question below must know of
    if (m_propertiesWnd != nullptr && !IsBeingDeleted())
        m_propertiesWnd->SendWaitingEdits();
    // The maps are asked about here, before the document parent frame's own close handler
    // (bound first, so it runs after this one) closes them.
    std::vector<wxDocument*> unsaved;
    const wxDocVector docs =
        GetDocumentManager() != nullptr ? GetDocumentManager()->GetDocumentsVector() : wxDocVector();
    for (wxDocument* doc : docs) {
        if (!doc->IsModified())
            continue;
        if (!event.CanVeto()) {
            // The session ends and cannot wait for an answer: the map closes unsaved.
            unsaved.push_back(doc);
            continue;
        }
        const int answer = ShowAppMessage(
            wxString::Format(_("Do you want to save changes to %s?"), doc->GetUserReadableName()),
            wxYES_NO | wxCANCEL | wxICON_QUESTION);
        if (answer == wxCANCEL || (answer == wxYES && !doc->Save())) {
            event.Veto();
            return;
        }
    }
    m_forceClosed = int(unsaved.size());

    if (CDataRecovery* recovery = GetAppDataRecovery()) {
        // The auto-saves kept for the next start hold what the user was still drawing.
        if (!unsaved.empty() || recovery->GetShutdownByRestartManager())
            for (wxDocument* doc : docs)
                if (auto* map = dynamic_cast<CVizOdirazaDoc*>(doc))
                    map->FinishDrawingInProgress();
        if (recovery->IsRestoring()) {
            // The program ends while it asks whether to recover a crash's maps: no answer came.
            recovery->KeepListForNextStart();
        } else if (m_recoveryPending) {
            // It ends before they were offered (a question before that one waited): their list
            // stays stored as the crash left it.
        } else if (!unsaved.empty()) {
            // A forced close with unsaved maps keeps their auto-saves and the list of open maps
            // for the next start, as a restart does: the maps are closed here while the
            // recovery object treats the end as a restart.
            const int restart = recovery->GetShutdownByRestartManager();
            recovery->SetShutdownByRestartManager(1);
            recovery->AutosaveAllDocumentInfo();
            recovery->SaveOpenDocumentList();
            if (GetDocumentManager() != nullptr)
                GetDocumentManager()->CloseDocuments(true);
            recovery->SetShutdownByRestartManager(restart);
        } else if (recovery->GetShutdownByRestartManager()) {
            recovery->AutosaveAllDocumentInfo();
            recovery->SaveOpenDocumentList();
        } else {
            recovery->DeleteAllAutosavedFiles();
            recovery->ReadOpenDocumentList();
        }
    }
    wxConfigBase* config = wxConfigBase::Get(true);
    if (config != nullptr) {
        WriteAppSettings(*config, m_appSettings, m_advancedSettings);
        config->SetPath("/");
    }
    if (m_bFullScreen)
        ExitFullscreen();
    Hide();
    event.Skip();
}

// ---------------------------------------------------------------- panes

void CMainFrameWx::PaneToggle(wxWindow* pane)
{
    if (pane == nullptr)
        return;
    wxAuiPaneInfo& info = m_auiManager.GetPane(pane);
    if (!info.IsOk())
        return;
    info.Show(!info.IsShown());
    // the other bars close up on a bar hidden, or make room for one shown
    WrapToolbarRows();
    m_auiManager.Update();
}

void CMainFrameWx::PaneUpdate(wxWindow* pane, wxUpdateUIEvent& event)
{
    event.Enable(true);
    if (pane == nullptr)
        return;
    const wxAuiPaneInfo& info = m_auiManager.GetPane(pane);
    event.Check(info.IsOk() && info.IsShown());
}

void CMainFrameWx::OnMenuLayersClick(wxCommandEvent&) { PaneToggle(m_layersWnd); }
void CMainFrameWx::OnMenuLayersUpdate(wxUpdateUIEvent& e) { PaneUpdate(m_layersWnd, e); }
void CMainFrameWx::OnMenuMinimapClick(wxCommandEvent&) { PaneToggle(m_miniMapWnd); }
void CMainFrameWx::OnMenuMinimapUpdate(wxUpdateUIEvent& e) { PaneUpdate(m_miniMapWnd, e); }
void CMainFrameWx::OnMenuPropertiesClick(wxCommandEvent&) { PaneToggle(m_propertiesWnd); }
void CMainFrameWx::OnMenuPropertiesUpdate(wxUpdateUIEvent& e) { PaneUpdate(m_propertiesWnd, e); }
void CMainFrameWx::OnMenuPresetpaletteClick(wxCommandEvent&) { PaneToggle(m_presetPaletteWnd); }
void CMainFrameWx::OnMenuPresetpaletteUpdate(wxUpdateUIEvent& e) { PaneUpdate(m_presetPaletteWnd, e); }
void CMainFrameWx::OnMenuToolbarFileClick(wxCommandEvent&) { PaneToggle(m_fileToolbar); }
void CMainFrameWx::OnMenuToolbarFileUpdate(wxUpdateUIEvent& e) { PaneUpdate(m_fileToolbar, e); }
void CMainFrameWx::OnMenuToolbarEditClick(wxCommandEvent&) { PaneToggle(m_editToolbar); }
void CMainFrameWx::OnMenuToolbarEditUpdate(wxUpdateUIEvent& e) { PaneUpdate(m_editToolbar, e); }
void CMainFrameWx::OnMenuToolbarMapClick(wxCommandEvent&) { PaneToggle(m_mapToolbar); }
void CMainFrameWx::OnMenuToolbarMapUpdate(wxUpdateUIEvent& e) { PaneUpdate(m_mapToolbar, e); }
void CMainFrameWx::OnMenuToolbarViewClick(wxCommandEvent&) { PaneToggle(m_viewToolbar); }
void CMainFrameWx::OnMenuToolbarViewUpdate(wxUpdateUIEvent& e) { PaneUpdate(m_viewToolbar, e); }
void CMainFrameWx::OnMenuToolbarToolsClick(wxCommandEvent&) { PaneToggle(m_toolToolbar); }
void CMainFrameWx::OnMenuToolbarToolsUpdate(wxUpdateUIEvent& e) { PaneUpdate(m_toolToolbar, e); }

void CMainFrameWx::OnMenuFullscreenClick(wxCommandEvent&)
{
    // A second "Map Only" would save the reduced layout over the one to come back to.
    if (m_bFullScreen || IsFullScreen())
        return;
    m_fullScreenPerspective = m_auiManager.SavePerspective();
    for (wxWindow* pane : {static_cast<wxWindow*>(m_miniMapWnd), static_cast<wxWindow*>(m_layersWnd),
                           static_cast<wxWindow*>(m_presetPaletteWnd), static_cast<wxWindow*>(m_propertiesWnd),
                           static_cast<wxWindow*>(m_tutorialWnd), static_cast<wxWindow*>(m_toolWnd),
                           static_cast<wxWindow*>(m_toolOptionsWnd), static_cast<wxWindow*>(m_fileToolbar),
                           static_cast<wxWindow*>(m_editToolbar), static_cast<wxWindow*>(m_viewToolbar),
                           static_cast<wxWindow*>(m_mapToolbar), static_cast<wxWindow*>(m_toolToolbar)})
        if (pane != nullptr)
            m_auiManager.GetPane(pane).Hide();
    m_auiManager.Update();
    CVLTView* view = GetCurrentView();
    const bool selected = view != nullptr && view->IsItemSelected();
    ToolSelection(TOOL_PAN, TOOL_TYPE_EDIT, true, false);
    // the quiet switch empties the map's selection without a notice: the layers tree lets go of
    // its rows too, so that its Copy and Delete do not act on a selection the map no longer has
    if (selected && !view->IsItemSelected())
        SelectLayersItems();
    m_bFullScreen = true;
    ShowFullScreen(true, wxFULLSCREEN_ALL);
}

void CMainFrameWx::OnMenuFullscreenUpdate(wxUpdateUIEvent& event)
{
    event.Enable(true);
}

void CMainFrameWx::ExitFullscreen()
{
    if (!m_bFullScreen)
        return;
    m_bFullScreen = false;
    ShowFullScreen(false, wxFULLSCREEN_ALL);
    m_auiManager.LoadPerspective(m_fullScreenPerspective, false);
    KeepPaneCaptions();
    m_auiManager.Update();
}

void CMainFrameWx::KeepPaneCaptions()
{
    for (wxWindow* window : {static_cast<wxWindow*>(m_propertiesWnd), static_cast<wxWindow*>(m_presetPaletteWnd)}) {
        if (window == nullptr || window->GetLabel().empty())
            continue;
        wxAuiPaneInfo& pane = m_auiManager.GetPane(window);
        if (pane.IsOk())
            pane.Caption(window->GetLabel());
    }
}

namespace {

// The editable text field that holds the keyboard: the focused window itself, or the combined
// control (a combo box with its own text part) that the focused window belongs to.
wxTextEntry* FocusedTextField()
{
    wxWindow* focus = wxWindow::FindFocus();
    if (focus == nullptr)
        return nullptr;
    auto* entry = dynamic_cast<wxTextEntry*>(focus);
    if (entry == nullptr && focus->GetParent() != nullptr && !focus->IsTopLevel())
        entry = dynamic_cast<wxTextEntry*>(focus->GetParent());
    return entry != nullptr && entry->IsEditable() ? entry : nullptr;
}

} // namespace

void CMainFrameWx::OnCharHook(wxKeyEvent& event)
{
    // Escape leaves full screen wherever the focus is, also with no map open.
    if (m_bFullScreen && event.GetKeyCode() == WXK_ESCAPE) {
        ExitFullscreen();
        return;
    }
    // Undo and redo typed into a text field of a pane are the field's own: the menus' Ctrl+Z and
    // Ctrl+Shift+Z would otherwise take them and change the map behind the field.
    if (event.GetKeyCode() == 'Z' && (event.GetModifiers() == wxMOD_CONTROL ||
                                      event.GetModifiers() == (wxMOD_CONTROL | wxMOD_SHIFT))) {
        if (wxTextEntry* field = FocusedTextField()) {
            if (event.ShiftDown()) {
                if (field->CanRedo())
                    field->Redo();
            } else if (field->CanUndo()) {
                field->Undo();
            }
            return;
        }
    }
    // A shortcut reaches its command only when the menus enable it, as they do for the map they
    // last saw: a value typed in the properties pane and waiting for the typing pause is sent
    // first and the menus brought up to date (Save is enabled once the map is changed). The
    // text keys of a focused field stay the field's.
    const int key = event.GetKeyCode();
    const bool modifierOnly = key == WXK_CONTROL || key == WXK_ALT || key == WXK_SHIFT;
    if ((event.GetModifiers() & (wxMOD_CONTROL | wxMOD_ALT)) != 0 && !modifierOnly) {
        const bool textKey = (key == 'A' || key == 'C' || key == 'V' || key == 'X') && event.GetModifiers() == wxMOD_CONTROL;
        if (m_propertiesWnd != nullptr && !(textKey && FocusedTextField() != nullptr) &&
            m_propertiesWnd->SendWaitingEdits())
            DoMenuUpdates();
    }
    event.Skip();
}

void CMainFrameWx::OnMenuResetWorkspaceClick(wxCommandEvent&)
{
    const int answer = wxMessageBox(_("Do you want to reset your window locations?"), _("Reset Workspace"),
                                    wxYES_NO | wxICON_QUESTION, nullptr);
    if (answer != wxYES)
        return;
    SetCursor(wxCursor(wxCURSOR_WAIT));
    if (wxConfigBase* config = wxConfigBase::Get(true))
        config->DeleteEntry("/" + CFG_AUI_PERSPECTIVE);
    m_auiManager.LoadPerspective(m_defaultPerspective, false);
    KeepPaneCaptions();
    if (m_toolWnd != nullptr)
        m_auiManager.GetPane(m_toolWnd).Show();
    if (m_tutorialWnd != nullptr)
        m_auiManager.GetPane(m_tutorialWnd).Show(m_appSettings.tutorialMode);
    // the default layout was saved at the small size: the panes keep what the sizes in force need
    FitPanesToTheirControls();
    m_auiManager.Update();
    SetCursor(wxCursor(wxCURSOR_ARROW));
}

// View > "Tools": the palette has no close box and a window manager may let the frame cover it;
// the entry always brings it back to the front (it never hides it), ticked while it is shown.
void CMainFrameWx::OnMenuToolsPaletteClick(wxCommandEvent&)
{
    ShowToolsPalette();
}

void CMainFrameWx::OnMenuToolsPaletteUpdate(wxUpdateUIEvent& event)
{
    PaneUpdate(m_toolWnd, event);
}

void CMainFrameWx::ShowToolsPalette()
{
    if (m_toolWnd == nullptr)
        return;
    wxAuiPaneInfo& pane = m_auiManager.GetPane(m_toolWnd);
    if (!pane.IsOk())
        return;
    if (!pane.IsShown()) {
        pane.Show();
        m_auiManager.Update();
    }
    wxWindow* floating = pane.IsFloating() ? pane.frame : nullptr;
    if (floating == nullptr)
        return;
    ReassertFloatingParents();
    KeepBelowMenuBar(floating);
    pane.FloatingPosition(floating->GetScreenPosition());
    floating->Raise();
}

void CMainFrameWx::OnMenuAlwaysUpdate(wxUpdateUIEvent& event)
{
    event.Enable(true);
}

// An empty "Recent Maps" is greyed: GTK opens an empty sub-menu as a blank box that holds the
// pointer.
void CMainFrameWx::OnMenuRecentmapsUpdate(wxUpdateUIEvent& event)
{
    event.Enable(m_recentFileList != nullptr && m_recentFileList->GetCount() > 0);
}

void CMainFrameWx::OnAUIPaneClose(wxAuiManagerEvent& event)
{
    if (event.GetPane() != nullptr && event.GetPane()->name == "Tutorial Window")
        m_appSettings.tutorialMode = false;
    event.Skip();
}

// ---------------------------------------------------------------- choices

void CMainFrameWx::OnRulerunitsChoiceSelected(wxCommandEvent& event)
{
    if (CVLTView* view = GetCurrentView())
        view->SetRulerUnits(event);
    event.Skip();
}

void CMainFrameWx::OnRulerunitsChoiceUpdate(wxUpdateUIEvent& event)
{
    CVLTView* view = GetCurrentView();
    if (view != nullptr && m_rulerUnitsChoice != nullptr && m_rulerUnitsChoice->GetSelection() != view->GetRulerUnits())
        m_rulerUnitsChoice->SetSelection(view->GetRulerUnits());
    event.Skip();
}

void CMainFrameWx::OnGridsnapChoiceSelected(wxCommandEvent& event)
{
    if (CVLTView* view = GetCurrentView()) {
        const wxString text = event.GetString();
        if (text == _("No Snap"))
            view->SetGridSnap(2);
        else if (text == _("Snap Edge"))
            view->SetGridSnap(0);
        else if (text == _("Snap Center"))
            view->SetGridSnap(1);
    }
    event.Skip();
}

void CMainFrameWx::OnGridsnapChoiceUpdate(wxUpdateUIEvent& event)
{
    CVLTView* view = GetCurrentView();
    if (view != nullptr && m_gridSnapChoice != nullptr && m_gridSnapChoice->GetSelection() != view->GetGridSnap())
        m_gridSnapChoice->SetSelection(view->GetGridSnap());
    event.Skip();
}

void CMainFrameWx::OnAnglesnapChoiceSelected(wxCommandEvent& event)
{
    const wxString text = event.GetString();
    long value = 0;
    std::size_t digits = 0;
    while (digits < text.length() && wxIsdigit(text[digits]))
        ++digits;
    if (text.empty())
        m_appSettings.angleSnapStep = 1;
    else if (text.Left(digits).ToLong(&value))
        m_appSettings.angleSnapStep = int(value);
    else
        m_appSettings.angleSnapStep = 0;
    event.Skip();
}

void CMainFrameWx::OnAnglesnapChoiceUpdate(wxUpdateUIEvent& event)
{
    if (m_angleSnapChoice != nullptr) {
        const wxString text = wxString::Format("%d", m_appSettings.angleSnapStep) + wxString(wxUniChar(0x00B0));
        int found = m_angleSnapChoice->FindString(text, true);
        if (found == wxNOT_FOUND)
            found = 0;
        if (found != m_angleSnapChoice->GetSelection())
            m_angleSnapChoice->SetSelection(found);
    }
    event.Skip();
}

// ---------------------------------------------------------------- looks

void CMainFrameWx::OnMenuColorthemeLightClick(wxCommandEvent&)
{
    if (m_appSettings.appTheme == APP_THEME_LIGHT)
        return;
    m_appSettings.appTheme = APP_THEME_LIGHT;
}

void CMainFrameWx::OnMenuColorthemeLightUpdate(wxUpdateUIEvent& event)
{
    event.Enable(true);
    event.Check(m_appSettings.appTheme == APP_THEME_LIGHT);
}

void CMainFrameWx::OnMenuColorthemeDarkClick(wxCommandEvent&)
{
    if (m_appSettings.appTheme == APP_THEME_DARK)
        return;
    m_appSettings.appTheme = APP_THEME_DARK;
}

void CMainFrameWx::OnMenuColorthemeDarkUpdate(wxUpdateUIEvent& event)
{
    event.Enable(true);
    event.Check(m_appSettings.appTheme == APP_THEME_DARK);
}

void CMainFrameWx::OnMenuColorTempCoolClick(wxCommandEvent&)
{
    if (m_appSettings.appColor == APP_COLOR_COOL)
        return;
    m_appSettings.appColor = APP_COLOR_COOL;
    wxBusyCursor busy;
    SetAppColorTemp(APP_COLOR_COOL);
}

void CMainFrameWx::OnMenuColorTempCoolUpdate(wxUpdateUIEvent& event)
{
    event.Enable(true);
    event.Check(m_appSettings.appColor == APP_COLOR_COOL);
}

void CMainFrameWx::OnMenuColorTempWarmClick(wxCommandEvent&)
{
    if (m_appSettings.appColor == APP_COLOR_WARM)
        return;
    m_appSettings.appColor = APP_COLOR_WARM;
    wxBusyCursor busy;
    SetAppColorTemp(APP_COLOR_WARM);
}

void CMainFrameWx::OnMenuColorTempWarmUpdate(wxUpdateUIEvent& event)
{
    event.Enable(true);
    event.Check(m_appSettings.appColor == APP_COLOR_WARM);
}

// ---------------------------------------------------------------- export of the map, the selection or an area

namespace {

// Asks for the file of an export; its type comes from the typed extension, else from the chosen
// filter (whose order is that of FileType), whose extension is then added. False, the user told
// why, when the name is a folder, a link to one or to nothing, or in a folder that takes no file.
bool AskExportPath(CMainFrameWx* parent, const wxString& name, wxString* path, FileType* type)
{
    wxFileDialog files(parent, _("Export"), parent->FileDialogFolder(), name,
                       "PNG (*.png)|*.png|JPEG (*.jpg)|*.jpg;*.jpeg|TIFF (*.tif)|*.tif;*.tiff|BMP (*.bmp)|*.bmp|"
                       "GIF (*.gif)|*.gif|SVG (*.svg)|*.svg",
                       wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (files.ShowModal() != wxID_OK)
        return false;
    *path = files.GetPath();
    parent->NoteFileDialogFolder(*path);
    const wxString ext = wxFileName(*path).GetExt().Lower();
    const FileType typed = ExportTypeOfPath(*path);
    if (!ext.empty() && (typed != FILE_TYPE_PNG || ext == "png")) {
        *type = typed;
    } else {
        const int index = files.GetFilterIndex();
        *type = index >= FILE_TYPE_PNG && index <= FILE_TYPE_SVG ? FileType(index) : FILE_TYPE_PNG;
        *path += ExportExtension(*type);
        // the chooser asked about the name as typed; the name with its extension is asked about here
        if (wxFileExists(*path) &&
            ShowAppMessage(wxString::Format(_("%s already exists.\nDo you want to replace it?"),
                                            wxFileName(*path).GetFullName()),
                           wxYES_NO | wxICON_WARNING) != wxYES)
            return false;
    }
    // A name that cannot take the file is told now, before the export's own dialogs are gone through.
    RasterExportRequest chosen;
    chosen.path = *path;
    chosen.type = *type;
    const wxString problem = ExportNameProblem(chosen);
    if (!problem.empty()) {
        wxMessageBox(problem, "Veltrana", wxOK | wxICON_ERROR | wxCENTRE, nullptr);
        return false;
    }
    return true;
}

// The file dialog asked about the chosen name only, which tiles in files of their own do not
// take: when tiles of their names are there, asks before they are replaced. False: keep them.
bool MayReplaceTiles(const RasterExportRequest& request)
{
    if (!request.tiled || request.type == FILE_TYPE_SVG)
        return true;
    wxString existing;
    int count = 0;
    for (const wxString& path : ExportNames(request)) {
        if (wxFileExists(path) && count++ == 0)
            existing = wxFileName(path).GetFullName();
    }
    if (count == 0)
        return true;
    const wxString text =
        count == 1 ? wxString::Format(_("%s already exists.\nDo you want to replace it?"), existing)
                   : wxString::Format(_("%s and %d more tiles already exist.\nDo you want to replace them?"),
                                      existing, count - 1);
    return ShowAppMessage(text, wxYES_NO | wxICON_WARNING) == wxYES;
}

// Tells the user what went wrong; a cancel is no failure.
void TellExportResult(ExportResult result, const RasterExportRequest& request)
{
    const wxString& path = request.path;
    wxString text;
    switch (result) {
    case ExportResult::NoBitmap:
        text = _("There is not enough memory for an image of this size. Try a smaller size or tiles.");
        break;
    case ExportResult::TooLarge:
        text = _("The image is too large: one image can be at most 32,767 pixels wide and high (and 2 GB). "
                 "Choose a smaller size, or \"Split into tiles\" with \"Export tiles as separate files\".");
        break;
    case ExportResult::NotRendered:
        text = _("The map could not be drawn for the export.");
        break;
    case ExportResult::NotWritten:
        text = wxString::Format(_("The file %s could not be written."), path);
        break;
    case ExportResult::UnusableName:
        text = ExportNameProblem(request);
        if (text.empty())
            text = wxString::Format(_("The file %s could not be written."), path);
        break;
    default:
        return;
    }
    wxMessageBox(text, "Veltrana", wxOK | wxICON_ERROR | wxCENTRE, nullptr);
}

// The default file name: the map's name without its extension.
wxString ExportName(CVizOdirazaDoc* doc)
{
    wxString name = doc != nullptr ? doc->GetUserReadableName() : wxString();
    const int dot = name.Find('.', true);
    return dot == wxNOT_FOUND ? name : name.Left(dot);
}

// Renders into the raster file under a progress dialog that can cancel it.
ExportResult ExportRasterWithProgress(wxWindow* parent, const RasterExportRequest& request,
                                      const std::function<bool(Gdiplus::Graphics*, wxProgressDialog*)>& render)
{
    wxProgressDialog progress("Veltrana", _("Rendering map..."), 100, parent,
                              wxPD_CAN_ABORT | wxPD_APP_MODAL | wxPD_AUTO_HIDE);
    // The renderers also answer false when there was nothing to draw: an empty map or area is
    // still written as its background; only a cancel stops the export. Their last steps (grids,
    // graticule, border) run on after a cancel, and the file's encoding looks at no button: a
    // Cancel pressed then stops the export as well, before any file takes its name.
    return ExportRaster(
        request,
        [&](Gdiplus::Graphics* graphics) {
            render(graphics, &progress);
            return !progress.WasCancelled();
        },
        [&] {
            // (a click the encoding left waiting is handled first)
            progress.Update(progress.GetValue());
            return progress.WasCancelled();
        });
}

// Writes the request's file: SVG through the writer, any other type through the renderer.
ExportResult ExportToFile(wxWindow* parent, const RasterExportRequest& request, const CVersionInformation& version,
                          const std::function<void(SvgGraphics*)>& vector,
                          const std::function<bool(Gdiplus::Graphics*, wxProgressDialog*)>& raster)
{
    // (a name that cannot be written is told before anything is drawn)
    if (!ExportNameProblem(request).empty())
        return ExportResult::UnusableName;
    if (request.type == FILE_TYPE_SVG)
        return ExportSvg(request.path, request.output, vector, version);
    return ExportRasterWithProgress(parent, request, raster);
}

} // namespace

void CMainFrameWx::OnMenuExportmapClick(wxCommandEvent&)
{
    CVLTView* view = GetCurrentView();
    if (view == nullptr)
        return;
    const wxSize mapSize = view->GetMapSize();
    wxString path;
    FileType type = FILE_TYPE_PNG;
    if (mapSize.GetWidth() <= 0 || mapSize.GetHeight() <= 0 ||
        !AskExportPath(this, ExportName(GetCurrentDocument()), &path, &type))
        return;
    CExportSettings settings;
    settings.SetExportMode(EXPORT_MODE_MAP);
    settings.SetFileExtension(type);
    settings.SetScalesMapSize(mapSize);
    CExportSettingsDlg dialog(m_appSettings.appTheme, nullptr, settings, mapSize, view->GetViewBitmap(), kDialogId,
                              _("Export Settings"));
    // The preview shows the layers chosen for export, drawn as the file draws them.
    dialog.SetMapRenderer(
        [view](unsigned long long layers, bool children) { return view->RenderMapBitmap(layers, children); });
    if (dialog.ShowModal() != wxID_OK)
        return;
    settings = dialog.GetExportSettings();
    const double scale = double(settings.GetScaleWidth()) / mapSize.GetWidth();
    RasterExportRequest request;
    request.path = path;
    request.type = type;
    request.output = settings.GetScaledMapSize();
    request.quality = settings.GetQuality();
    request.resolution = settings.GetResolution();
    // Tiles go into files of their own only with the multi-file choice.
    request.tiled = settings.GetShowTiling() && !settings.GetSingleFileSel();
    request.tileSize = wxSize(settings.GetTilingWidth(), settings.GetTilingHeight());
    request.automaticTiles = dialog.GetAutoLayout();
    if (!MayReplaceTiles(request))
        return;
    const ExportResult result = ExportToFile(
        this, request, GetVersionInformation(),
        [&](SvgGraphics* writer) {
            view->CreateVectorMap(writer, scale, settings.GetSelLayers(), settings.GetExportChildren());
        },
        [&](Gdiplus::Graphics* graphics, wxProgressDialog* progress) {
            return view->RenderMap(graphics, scale, settings.GetSelLayers(), settings.GetExportChildren(),
                                   ExportFormatName(type), progress, true);
        });
    TellExportResult(result, request);
}

void CMainFrameWx::OnMenuExportselClick(wxCommandEvent&)
{
    CVLTView* view = GetCurrentView();
    if (view == nullptr)
        return;
    const Gdiplus::RectF selection = view->GetSelectionRect(false);
    const wxSize output(int(std::ceil(selection.Width)), int(std::ceil(selection.Height)));
    wxString path;
    FileType type = FILE_TYPE_PNG;
    if (output.GetWidth() <= 0 || output.GetHeight() <= 0 ||
        !AskExportPath(this, ExportName(GetCurrentDocument()), &path, &type))
        return;
    RasterExportRequest request;
    request.path = path;
    request.type = type;
    request.output = output;
    const ExportResult result = ExportToFile(
        this, request, GetVersionInformation(),
        [&](SvgGraphics* writer) { view->CreateVectorSelection(writer, 1.0); },
        [&](Gdiplus::Graphics* graphics, wxProgressDialog* progress) {
            return view->RenderSelection(graphics, 1.0, ExportFormatName(type), progress, true);
        });
    TellExportResult(result, request);
}

void CMainFrameWx::OnMenuExportareaClick(wxCommandEvent&)
{
    CVLTView* view = GetCurrentView();
    if (view == nullptr)
        return;
    const wxSize mapSize = view->GetMapSize();
    wxString path;
    FileType type = FILE_TYPE_PNG;
    if (mapSize.GetWidth() <= 0 || mapSize.GetHeight() <= 0 ||
        !AskExportPath(this, ExportName(GetCurrentDocument()), &path, &type))
        return;
    CNewAreaMapSettings area;
    area.SetXOffset(int(mapSize.x * 0.25));
    area.SetYOffset(int(mapSize.y * 0.25));
    area.SetSelWidth(std::max(int(mapSize.x * 0.5), 1));
    area.SetSelHeight(std::max(int(mapSize.y * 0.5), 1));
    area.SetScale(100.0f);
    area.SetMapWidth(area.GetSelWidth());
    area.SetMapHeight(area.GetSelHeight());
    CExportAreaDlg dialog(nullptr, area, view->GetViewBitmap(), mapSize, kDialogId, _("Export Area"));
    if (dialog.ShowModal() != wxID_OK)
        return;
    area = dialog.GetAreaSettings();
    // The rectangle at the scale: the size the renderers fill.
    const double scale = double(area.GetScale()) / 100.0;
    const Gdiplus::RectF rect(Gdiplus::REAL(area.GetXOffset()), Gdiplus::REAL(area.GetYOffset()),
                              Gdiplus::REAL(area.GetSelWidth()), Gdiplus::REAL(area.GetSelHeight()));
    RasterExportRequest request;
    request.path = path;
    request.type = type;
    request.output = wxSize(int(area.GetSelWidth() * scale), int(area.GetSelHeight() * scale));
    const ExportResult result = ExportToFile(
        this, request, GetVersionInformation(),
        [&](SvgGraphics* writer) { view->CreateVectorArea(writer, rect, scale); },
        [&](Gdiplus::Graphics* graphics, wxProgressDialog* progress) {
            return view->RenderArea(graphics, rect, scale, ExportFormatName(type), progress, true);
        });
    TellExportResult(result, request);
}

void CMainFrameWx::OnMenuExportmapUpdate(wxUpdateUIEvent& event)
{
    event.Enable(GetCurrentView() != nullptr);
}

void CMainFrameWx::OnMenuExportselUpdate(wxUpdateUIEvent& event)
{
    CVLTView* view = GetCurrentView();
    event.Enable(view != nullptr && view->GetSelectionRect(false).Width > 0);
}
