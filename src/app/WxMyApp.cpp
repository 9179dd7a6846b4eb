#include "app/WxMyApp.h"

#include <pthread.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>
#include <wx/aui/tabmdi.h>
#include <wx/cmdline.h>
#include <wx/config.h>
#include <wx/dialog.h>
#include <wx/docmdi.h>
#include <wx/docview.h>
#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/snglinst.h>
#include <wx/stdpaths.h>
#include <wx/timer.h>
#include <wx/utils.h>
#include "app/AppMessages.h"
#include "app/AssertionLog.h"
#include "app/CrossProcess.h"
#include "app/DataRecovery.h"
#include "app/NativeDialogs.h"
#include "app/SavesUnderWay.h"
#include "frame/MainFrameWx.h"
#include "controls/ThemeKept.h"
#include "app/VizOdirazaDoc.h"
#include "app/VizOdirazaDocManager.h"
#include "archive/files/ArchiveFile.h"
#include "archive/GlobalFunctions.h"
#include "archive/art/ShippedData.h"
#include "dialogs/common/ScreenFit.h"
#include "gdiplus/GdiplusAdditions.h"
#include "gdiplus/GdiplusFlat.h"
#include "view/VLTView.h"

CWxMyApp* GetVltApp()
{
    return dynamic_cast<CWxMyApp*>(wxApp::GetInstance());
}

CMainFrameWx* GetAppMainFrame()
{
    CWxMyApp* app = GetVltApp();
    return app ? app->GetMainFrame() : nullptr;
}

wxDocManager* GetAppDocManager()
{
    if (CMainFrameWx* frame = GetAppMainFrame())
        if (wxDocManager* manager = frame->GetDocumentManager())
            return manager;
    return wxDocManager::GetDocumentManager();
}

CDataRecovery* GetAppDataRecovery()
{
    CWxMyApp* app = GetVltApp();
    return app ? app->GetDataRecovery() : nullptr;
}

int GetAppUndoDepth()
{
    // The main frame's record, which the advanced settings dialog edits; the application's copy
    // is the one read at start-up.
    if (CMainFrameWx* frame = GetAppMainFrame())
        return frame->GetAdvAppSettings().undoRedoDepth;
    CWxMyApp* app = GetVltApp();
    return app ? app->GetAdvancedSettings().undoRedoDepth : CUpdateMgr::kDefaultDepth;
}

namespace {
// The system asks the program to end (logout, shutdown): the signal only raises a flag, and a
// timer on the interface thread closes the main frame, without waiting for answers.
volatile std::sig_atomic_t g_terminateRequested = 0;

void OnTerminateSignal(int)
{
    g_terminateRequested = 1;
}

class CTerminateWatch : public wxTimer
{
public:
    void Notify() override
    {
        if (!g_terminateRequested)
            return;
        // A dialog waiting for an answer (the startup dialog, a question) would keep the program
        // running: each is cancelled first.
        for (wxWindow* window : wxTopLevelWindows)
            if (auto* dialog = dynamic_cast<wxDialog*>(window); dialog != nullptr && dialog->IsModal())
                dialog->EndModal(wxID_CANCEL);
        CancelNativeModalDialogs();
        // While the main frame is still being made (a message about a data file read on the
        // way), the request stays: each later message is cancelled too, and the frame is closed
        // once its start-up is through.
        const CMainFrameWx* frame = GetAppMainFrame();
        if (frame == nullptr || !frame->IsStartupFinished())
            return;
        g_terminateRequested = 0;
        // The end cannot wait for an answer about unsaved maps: the close is forced, and the
        // frame keeps their auto-saves for the next start.
        if (wxWindow* top = wxTheApp ? wxTheApp->GetTopWindow() : nullptr)
            top->Close(true);
        else if (wxTheApp)
            wxTheApp->ExitMainLoop();
    }
};

// A map's tab, painted with its map on every edit: its theme font and colours are looked up once
// (see TThemeKept).
using MapChildFrameBase = wxDocChildFrameAny<wxAuiMDIChildFrame, wxAuiMDIParentFrame>;
class CMapChildFrame : public TThemeKept<MapChildFrameBase>
{
public:
    CMapChildFrame(wxDocument* doc, wxView* view, wxAuiMDIParentFrame* parent, long style)
    {
        // made here, not by the base's constructor, so that the override below already holds
        // when the window is realized during its creation
        Create(doc, view, parent, wxID_ANY, wxString(), wxDefaultPosition, wxSize(300, 300), style, "frame");
    }

    // The tab is a child window, though the toolkit's class for it is a top-level one: the
    // top-level realizing (decorations, icons, resize grip) treats the child's widget as a
    // window and fails its casts on the error stream.
    void GTKHandleRealized() override { wxNonOwnedWindow::GTKHandleRealized(); }
};
}

CWxMyApp::CWxMyApp() = default;
CWxMyApp::~CWxMyApp() = default;

void CWxMyApp::OnInitCmdLine(wxCmdLineParser& parser)
{
    wxApp::OnInitCmdLine(parser);
    parser.AddParam("input files", wxCMD_LINE_VAL_STRING, wxCMD_LINE_PARAM_OPTIONAL | wxCMD_LINE_PARAM_MULTIPLE);
    // Accepted for compatibility; this platform has no restart manager, so nothing reads it.
    parser.AddOption("RestartByRestartManager", "RestartByRestartManager", "RestartByRestartManager",
                     wxCMD_LINE_VAL_STRING, 0);
}

bool CWxMyApp::OnCmdLineParsed(wxCmdLineParser& parser)
{
    if (!wxApp::OnCmdLineParsed(parser))
        return false;
    // Kept by their full names, against the working folder the program starts in: the recent
    // maps, the document's name and a later save must not depend on where it runs later, and a
    // second instance hands over a name the first can open from its own folder.
    for (size_t i = 0; i < parser.GetParamCount(); ++i) {
        const wxString name = parser.GetParam(i);
        m_inputFiles.push_back(name.empty() ? name : wxFileName(name).GetAbsolutePath());
    }
    return true;
}

void CWxMyApp::ReadSettings(wxConfigBase& config)
{
    m_appSettings = CAppSettings();
    m_advancedSettings = CAdvancedSettings();
    ReadAppSettings(config, m_appSettings, m_advancedSettings);
    m_autosaveInterval = m_advancedSettings.GetAutoSaveIntervalMs();
}

bool CWxMyApp::ApplyLanguage(int language, const wxString& resources)
{
    static const wxLanguage kLanguages[] = {wxLANGUAGE_ENGLISH, wxLANGUAGE_SPANISH, wxLANGUAGE_GERMAN,
                                            wxLANGUAGE_FRENCH};
    if (language < 1 || language > 3)
        return true;
    m_locale = std::make_unique<wxLocale>();
    const bool supported = m_locale->Init(kLanguages[language], 0);
    if (!supported)
        wxLogWarning("This language is not supported by the system.");
    wxLocale::AddCatalogLookupPathPrefix(resources);
    if (!m_locale->AddCatalog("VLT"))
        wxLogError("Couldn't find/load the 'internat' catalog for locale '%s'.", m_locale->GetCanonicalName());
    return supported;
}

void CWxMyApp::CreateDocManager()
{
    m_docManager = new CVizOdirazaDocManager();
    new wxDocTemplate(m_docManager, "Veltrana Map", "*.vlt", "", "vlt", "Map Doc", "Map View",
                      CLASSINFO(CVizOdirazaDoc), CLASSINFO(CVLTView));
    new wxDocTemplate(m_docManager, "Veltrana Map (XML)", "*.vltx", "", "vltx", "Map Doc", "Map View",
                      CLASSINFO(CVizOdirazaDoc), CLASSINFO(CVLTView));
}

wxString CWxMyApp::CutDataPath(const wxString& userData)
{
    const int at = userData.Find("/Library");
    return at == wxNOT_FOUND ? userData : userData.Mid(static_cast<size_t>(at));
}

namespace {
// The configuration is outside input: a line with no name before its "=" (a hand edit's
// leftover) holds no setting, and the toolkit's reader asserts on it. Such lines are taken out
// of the file before it is read; every other line stays as it is. A file that cannot be
// rewritten is left to the reader.
void PassOverNamelessSettings(const wxString& path)
{
    const std::string native(path.fn_str());
    ArchiveBytes bytes;
    std::string error;
    if (!wxFileName::FileExists(path) || !ArchiveReadFile(native, bytes, error))
        return;
    const std::string text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    std::string kept;
    kept.reserve(text.size());
    bool dropped = false;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t end = text.find('\n', at);
        end = end == std::string::npos ? text.size() : end + 1;
        const std::size_t first = text.find_first_not_of(" \t", at);
        if (first < end && text[first] == '=')
            dropped = true;
        else
            kept.append(text, at, end - at);
        at = end;
    }
    if (!dropped)
        return;
    CArchiveFileWriter writer;
    if (writer.Open(native) && writer.Write(kept.data(), kept.size()))
        writer.Commit();
}
} // namespace

void CWxMyApp::UseXdgConfiguration()
{
    wxStandardPaths::Get().SetFileLayout(wxStandardPaths::FileLayout_XDG);
    const wxString folder = wxStandardPaths::Get().GetUserConfigDir();
    if (!wxFileName::DirExists(folder))
        wxFileName::Mkdir(folder, 0700, wxPATH_MKDIR_FULL);
    // the file the toolkit's configuration object is made on when first asked for
    PassOverNamelessSettings(wxFileConfig::GetLocalFileName(wxTheApp->GetAppName()));
}

bool CWxMyApp::CheckResourcesFolder(const wxString& resources)
{
    if (wxFileName::DirExists(resources))
        return true;
    ShowAppMessage(wxString::Format(_("The program's resources folder %s is missing; images, fonts and translations "
                                      "will not be found."),
                                    resources),
                   wxOK | wxICON_ERROR);
    return false;
}

void CWxMyApp::CreateDataFolders()
{
    const wxString folders[] = {
        GetVLTFolder(VLT_FOLDER_THEMES), GetVLTFolder(VLT_FOLDER_THEMES) + "My Theme",
        GetVLTFolder(VLT_FOLDER_BACKGROUNDS), GetVLTFolder(VLT_FOLDER_TEXTURES),
        GetVLTFolder(VLT_FOLDER_FEATURES), GetVLTFolder(VLT_FOLDER_TEMPLATES), GetUserDataPath(),
        GetVLTFolder(VLT_FOLDER_FEATURE_LISTS), GetVLTFolder(VLT_FOLDER_COLOR_PALETTES)};
    for (const wxString& folder : folders)
        if (!folder.empty() && !wxFileName::DirExists(folder))
            wxFileName::Mkdir(folder, 0777, wxPATH_MKDIR_FULL);
}

bool CWxMyApp::OnInit()
{
    // a toolkit assertion is written to the error stream instead of offering to stop the program
    InstallAssertionLog();
    // 1. the toolkit's start-up and the command line
    if (!wxApp::OnInit())
        return false;
    // A parent may have left SIGTERM blocked or ignored. Until this process knows it is the only
    // instance the signal has its default action: a second instance holds nothing worth closing,
    // so the signal ends it at once, whatever it waits for (the running instance, its message).
    sigset_t terminate;
    sigemptyset(&terminate);
    sigaddset(&terminate, SIGTERM);
    pthread_sigmask(SIG_UNBLOCK, &terminate, nullptr);
    std::signal(SIGTERM, SIG_DFL);
    // 2. no toolkit log for the whole run: failures the user must know are message boxes
    wxLog::SetVerbose(false);
    wxLog::SetLogLevel(wxLOG_FatalError);
    wxLog::EnableLogging(false);
    InstallAppServices();

    // The program's own names, before anything is named after them: the lock below must not
    // depend on the name of the file or link the program was started through.
    SetVendorName(kVendorName);
    SetAppName(kAppName);

    // 3. and 4. one instance per user: a second one hands its file over and ends
    m_checker = std::make_unique<wxSingleInstanceChecker>();
    if (m_checker->Create(SingleInstanceName()) && m_checker->IsAnotherRunning()) {
        // already made absolute against this instance's working folder
        const wxString path = m_inputFiles.empty() ? wxString() : m_inputFiles.front();
        m_checker.reset();
        // OnRun ends the program with the status set here without entering the main loop
        if (SendPathToRunningInstance(path)) {
            m_secondInstanceStatus = 0;
            return true;
        }
        // No answer. A live instance busy with a dialog is told of; one that has just ended left
        // only its lock, and this one starts in its place (and offers to recover its maps).
        if (!TakeOverLockOfEndedInstance()) {
            ReportRunningInstanceBusy();
            m_secondInstanceStatus = 1;
            return true;
        }
    }

    // A request to end that arrives while the windows are still being made is kept and carried
    // out once the main frame's start-up is through; the watch runs from here, so that a message
    // shown meanwhile does not hold the request up.
    std::signal(SIGTERM, OnTerminateSignal);
    m_terminateWatch = std::make_unique<CTerminateWatch>();
    m_terminateWatch->Start(250);

    // 5. the hand-over server, on a Unix socket in the user's private folder
    const wxString service = GetCrossProcessService();
    if (!service.empty()) {
        m_server = std::make_unique<CrossProcessServer>();
        m_server->Create(service);
    }

    // 6. to 8.
    wxInitAllImageHandlers();
    // a dialog larger than a small screen scrolls, its OK and Cancel kept in reach
    FitDialogsToTheirScreen();
    UseXdgConfiguration();
    SetExitOnFrameDelete(true);

    // 9. GDI+
    ULONG_PTR token = 0;
    Gdiplus::GdiplusStartupInput input;
    GdiplusStartup(&token, &input, nullptr);

    // 10. documents
    CreateDocManager();

    // 11. to 13. folders and the fonts configuration
    const wxString resources = wxStandardPaths::Get().GetResourcesDir();
    const wxString userData = wxStandardPaths::Get().GetUserDataDir();
    CheckResourcesFolder(resources);
    GdiplusLoadFontConfig((resources + "/etc/fonts/fonts.conf").utf8_str());
    SetApplicationPath(resources);
    SetUserDataPath(userData);
    SetDataPath(CutDataPath(userData));

    // 14. and 15. settings and language
    ReadSettings(*wxConfigBase::Get());
    ApplyLanguage(m_appSettings.appLanguage, resources);

    // 17. data folders, and what ships (art, palettes, sample maps, documents) brought into them
    CreateDataFolders();
    InstallShippedData(resources, GetDataPath());

    // 20. to 22. recent files and the main frame
    wxConfigBase* config = wxConfigBase::Get();
    config->SetPath("/Recent Files");
    m_docManager->FileHistoryLoad(*config);
    for (size_t i = 0; i < m_docManager->GetHistoryFilesCount(); ++i)   // what killed saves left beside them
        ArchiveTidyAfterInterruptedSaves(m_docManager->GetHistoryFile(i));
    TidyAfterSavesUnderWay();   // and beside maps saved where no recent map lies
    config->SetPath("/");
    m_mainFrame = new CMainFrameWx();
    m_mainFrame->SetAppSettings(m_appSettings);
    m_mainFrame->SetAdvAppSettings(m_advancedSettings);
    m_mainFrame->SetRecentFileList(m_docManager->GetFileHistory());
    SetTopWindow(m_mainFrame);
    m_mainFrame->Create(m_docManager, nullptr, wxID_ANY, "Veltrana");
    if (m_inputFiles.empty())
        m_mainFrame->SetShowStartup(true);
    else
        m_mainFrame->SetDoubleClickOpen(true);
    // the frame shows itself and recovers or opens maps when its start-up event arrives
    return true;
}

int CWxMyApp::OnRun()
{
    if (m_secondInstanceStatus >= 0)
        return m_secondInstanceStatus;
    return wxApp::OnRun();
}

wxString CWxMyApp::SingleInstanceName()
{
    return wxString(kAppName) + "-" + wxGetUserId();
}

wxString CWxMyApp::SingleInstanceLockPath()
{
    return wxGetHomeDir() + "/" + SingleInstanceName();
}

bool CWxMyApp::TakeOverLockOfEndedInstance()
{
    const wxString lock = SingleInstanceLockPath();
    if (!HasLockingInstanceEnded(lock))
        return false;
    if (unlink(lock.fn_str()) != 0 && errno != ENOENT)
        return false;
    m_checker = std::make_unique<wxSingleInstanceChecker>();
    // as at the first check, a checker that cannot be made counts as the only instance
    if (!m_checker->Create(SingleInstanceName()) || !m_checker->IsAnotherRunning())
        return true;
    // another start took the lock meanwhile
    m_checker.reset();
    return false;
}

int CWxMyApp::OnExit()
{
    if (m_docManager != nullptr) {
        if (wxConfigBase* config = wxConfigBase::Get()) {
            config->SetPath("/Recent Files");
            m_docManager->FileHistorySave(*config);
            config->SetPath("/");
            config->Flush();
        }
        delete m_docManager;
        m_docManager = nullptr;
    }
    m_terminateWatch.reset();
    m_checker.reset();
    m_server.reset();
    m_recovery.reset();
    return wxApp::OnExit();
}

CDataRecovery* CWxMyApp::GetDataRecovery()
{
    if (m_triedRecovery || m_recovery)
        return m_recovery.get();
    m_recovery = std::make_unique<CDataRecovery>(m_recoveryOptions, m_autosaveInterval);
    wxString base = wxStandardPaths::Get().GetUserLocalDataDir();
    if (!m_advancedSettings.useDefaultSavePath && !m_advancedSettings.autoSavePath.empty() &&
        wxFileName::DirExists(m_advancedSettings.autoSavePath))
        base = m_advancedSettings.autoSavePath;
    if (!m_recovery->Initialize(base))
        m_recovery.reset();
    m_triedRecovery = true;
    return m_recovery.get();
}

int CWxMyApp::RestartInstance()
{
    CDataRecovery* recovery = GetDataRecovery();
    if (recovery == nullptr || !recovery->ReadOpenDocumentList())
        return 0;
    const int reopened = recovery->ReopenPreviousDocuments() ? 1 : 0;
    recovery->RestoreAutosavedDocuments();
    return reopened;
}

void CWxMyApp::AddExcludedFolderNameToRegistry(const std::vector<wxString>& names)
{
    wxConfigBase* config = wxConfigBase::Get();
    config->DeleteGroup("/ArtSettings");
    config->SetPath("/ArtSettings");
    for (size_t i = 0; i < names.size(); ++i)
        config->Write(wxString::Format("Folder%d", static_cast<int>(i + 1)), names[i]);
    config->SetPath("/");
    config->Flush();
}

std::vector<wxString> CWxMyApp::ReadExcludedFolderNames()
{
    std::vector<wxString> names;
    wxConfigBase* config = wxConfigBase::Get();
    config->SetPath("/ArtSettings");
    for (int i = 1;; ++i) {
        const wxString name = config->Read(wxString::Format("Folder%d", i), wxString());
        if (name.empty())
            break;
        names.push_back(name);
    }
    config->SetPath("/");
    return names;
}

wxWindow* CWxMyApp::CreateChildFrame(wxView* view, bool)
{
    auto* parent = dynamic_cast<wxAuiMDIParentFrame*>(GetTopWindow());
    if (parent == nullptr || parent->IsBeingDeleted() || view == nullptr)
        return nullptr;
    auto* frame = new CMapChildFrame(view->GetDocument(), view, parent,
                                     wxSYSTEM_MENU | wxRESIZE_BORDER | wxMINIMIZE_BOX | wxMAXIMIZE_BOX | wxCLOSE_BOX);
    // The close box of the map's tab asks about unsaved changes (bound after the frame's own
    // close handler, so it runs first); a forced close does not ask.
    wxDocument* doc = view->GetDocument();
    frame->Bind(wxEVT_CLOSE_WINDOW, [doc](wxCloseEvent& event) {
        if (auto* map = dynamic_cast<CVizOdirazaDoc*>(doc); map != nullptr && event.CanVeto())
            map->AskBeforeNextClose();
        event.Skip();
    });
    return frame;
}
