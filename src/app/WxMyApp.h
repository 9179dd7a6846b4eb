#pragma once
// The application object: command line, single instance, start-up of everything the main frame
// needs, the recovery object, the excluded artwork folders and shut-down.
#include <memory>
#include <vector>
#include <wx/app.h>
#include <wx/intl.h>
#include "archive/settings/AdvancedSettings.h"
#include "archive/settings/AppSettings.h"

class CDataRecovery;
class CMainFrameWx;
class CrossProcessServer;
class CVizOdirazaDoc;
class CVizOdirazaDocManager;
class wxCmdLineParser;
class wxConfigBase;
class wxDocManager;
class wxSingleInstanceChecker;
class wxTimer;
class wxView;

class CWxMyApp : public wxApp
{
public:
    static constexpr unsigned kRecoveryOptions = 63;
    static constexpr int kInitialAutosaveMs = 15000;
    // The names the configuration store, the standard folders and the single-instance lock use.
    static constexpr const char* kAppName = "Veltrana";
    static constexpr const char* kVendorName = "Ferrowyn Software";

    CWxMyApp();
    ~CWxMyApp() override;

    // A second instance returns true with its exit status decided (see OnRun).
    bool OnInit() override;
    // A second instance ends here without a main loop: 0 when the running instance took its
    // file, 1 when it did not answer.
    int OnRun() override;
    int OnExit() override;
    void OnInitCmdLine(wxCmdLineParser& parser) override;
    bool OnCmdLineParsed(wxCmdLineParser& parser) override;
    void ExitMainLoop() override { wxApp::ExitMainLoop(); }

    CMainFrameWx* GetMainFrame() const { return m_mainFrame; }
    // Tests that build their own main frame make it the application's.
    void SetMainFrameForTesting(CMainFrameWx* frame) { m_mainFrame = frame; }
    // Called by the main frame as it is destroyed.
    void ForgetMainFrame(const CMainFrameWx* frame)
    {
        if (m_mainFrame == frame)
            m_mainFrame = nullptr;
    }
    wxWindow* CreateChildFrame(wxView* view, bool unused);
    CDataRecovery* GetDataRecovery();
    int RestartInstance();
    void AddExcludedFolderNameToRegistry(const std::vector<wxString>& names);
    std::vector<wxString> ReadExcludedFolderNames();

    const std::vector<wxString>& GetInputFiles() const { return m_inputFiles; }
    int GetAutosaveInterval() const { return m_autosaveInterval; }
    // The records read from "/Settings" at start-up, copied into the main frame before it is
    // created; the frame's copies are the ones the interface changes and writes back.
    CAppSettings& GetAppSettings() { return m_appSettings; }
    CAdvancedSettings& GetAdvancedSettings() { return m_advancedSettings; }
    CVizOdirazaDocManager* GetDocManager() const { return m_docManager; }

    // ---- start-up steps, each usable on its own
    // Reads "/Settings" into the two records (their range rules) and sets the auto-save interval.
    void ReadSettings(wxConfigBase& config);
    // The interface language of "App Language"; false when the system lacks the locale.
    bool ApplyLanguage(int language, const wxString& resources);
    // The document manager with its binary and XML map templates.
    void CreateDocManager();
    // The user data folder cut from its first "/Library" on, whole without one.
    static wxString CutDataPath(const wxString& userData);
    // The configuration file in the XDG place (~/.config/Veltrana.conf, apart from the data
    // folder), its folder made when missing: call before the configuration is first used.
    static void UseXdgConfiguration();
    // Tells the user when the resources folder is missing (images, fonts and translations come
    // from it); true when it exists.
    static bool CheckResourcesFolder(const wxString& resources);
    // Creates the data folders that are missing, parents first.
    static void CreateDataFolders();
    // The single-instance lock's name: the program's own name, "-" and the user id, whatever
    // the name of the file or link the program was started through.
    static wxString SingleInstanceName();
    // Where the checker keeps that lock: the toolkit's default folder, the home folder.
    static wxString SingleInstanceLockPath();

private:
    // When the running instance did not answer because it has ended (killed a moment ago, not
    // yet reaped or still being taken down, its lock left behind): removes that lock and takes
    // it; true when this process is then the only instance.
    bool TakeOverLockOfEndedInstance();

    std::vector<wxString> m_inputFiles;
    std::unique_ptr<CDataRecovery> m_recovery;
    CMainFrameWx* m_mainFrame = nullptr;
    std::unique_ptr<wxSingleInstanceChecker> m_checker;
    std::unique_ptr<CrossProcessServer> m_server;
    std::unique_ptr<wxLocale> m_locale;
    std::unique_ptr<wxTimer> m_terminateWatch;   // closes the program after SIGTERM
    unsigned m_recoveryOptions = kRecoveryOptions;
    int m_autosaveInterval = kInitialAutosaveMs;
    int m_secondInstanceStatus = -1;   // -1 in the running instance
    bool m_triedRecovery = false;
    CVizOdirazaDocManager* m_docManager = nullptr;
    CAppSettings m_appSettings;
    CAdvancedSettings m_advancedSettings;
};

// The running application object when it is this program's; null otherwise.
CWxMyApp* GetVltApp();
// Its recovery object, or null.
CDataRecovery* GetAppDataRecovery();
// Its main frame once the frame window exists; null before, and without the application.
CMainFrameWx* GetAppMainFrame();
// The main frame's document manager; the toolkit's current one while there is no main frame.
wxDocManager* GetAppDocManager();
// The configured undo depth (50 without the application).
int GetAppUndoDepth();
