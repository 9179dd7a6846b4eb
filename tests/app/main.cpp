// Test entry of the application: a private HOME with its XDG folders (or the one a parent test
// hands over in VLT_TEST_HOME), the application object as the toolkit's application without its
// start-up, the configuration in the XDG place, GDI+ with the shipped fonts configuration, and
// the document manager with both map templates.
#include "ProgramStart.h"
#include "VltPaths.h"
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <cstdio>
#include <cstdlib>
#include <wx/config.h>
#include <wx/docview.h>
#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/stdpaths.h>
#include "AppTestSupport.h"
#include "app/AppMessages.h"
#include "app/VizOdirazaDoc.h"
#include "app/VizOdirazaDocManager.h"
#include "app/WxMyApp.h"
#include "archive/GlobalFunctions.h"
#include "gdiplus/GdiplusAdditions.h"
#include "gdiplus/GdiplusFlat.h"

namespace {
wxString g_home;
}

wxString TestHome()
{
    return g_home;
}

int CDialogAnswerer::Enter(wxDialog* dialog)
{
    if (auto* box = dynamic_cast<wxMessageDialog*>(dialog))
        messages.push_back(box->GetMessage());
    else
        messages.push_back(dialog->GetTitle());
    return m_answer;
}

int CNewMapAccepter::Enter(wxDialog* dialog)
{
    if (dialog->GetTitle() != "New Map")
        return m_others;
    ++accepted;
    dialog->CallAfter([dialog] {
        // the OK button of the new-map dialog, as a press
        wxCommandEvent ok(wxEVT_BUTTON, 9031);
        ok.SetEventObject(dialog->FindWindow(9031));
        dialog->GetEventHandler()->ProcessEvent(ok);
    });
    return wxID_NONE;
}

CVizOdirazaDoc* MakeNewMap()
{
    auto* manager = dynamic_cast<CVizOdirazaDocManager*>(wxDocManager::GetDocumentManager());
    CVizOdirazaDoc* doc = manager ? manager->CreateNewMap() : nullptr;
    if (doc != nullptr)
        doc->CreateDocVarsBaseline(GetAppUndoDepth());
    return doc;
}

void CloseAllDocuments()
{
    if (wxDocManager* manager = wxDocManager::GetDocumentManager())
        manager->CloseDocuments(true);
}

namespace {
// A toolkit assertion fails the running test instead of showing a dialog.
void FailOnAssert(const wxString& file, int line, const wxString& func, const wxString& cond, const wxString& msg)
{
    ADD_FAILURE() << "toolkit assertion " << cond << " in " << func << " (" << file << ":" << line << "): " << msg;
}
}

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    char folderTemplate[] = "/tmp/vlt-app-tests-XXXXXX";
    const char* handed = std::getenv("VLT_TEST_HOME");
    const bool own = handed == nullptr;
    const char* home = own ? mkdtemp(folderTemplate) : handed;
    if (home == nullptr) {
        std::fprintf(stderr, "cannot create a temporary folder\n");
        return 1;
    }
    g_home = wxString::FromUTF8(home);
    const std::string h(home);
    UsePrivateHome(h);
    setenv("WX_VELTRANA_DATA_DIR", VLT_RESOURCES_DIR, 1);

    auto* app = new CWxMyApp();
    wxApp::SetInstance(app);
    if (!wxEntryStart(argc, argv)) {
        std::fprintf(stderr, "cannot start the toolkit (no display?)\n");
        return 1;
    }
    wxLog::EnableLogging(false);
    wxSetAssertHandler(FailOnAssert);
    app->SetVendorName("Ferrowyn Software");
    app->SetAppName("Veltrana");
    CWxMyApp::UseXdgConfiguration();
    wxConfigBase::Set(new wxFileConfig("Veltrana", "Ferrowyn Software"));
    InstallAppServices();
    GdiplusLoadFontConfig((std::string(VLT_RESOURCES_DIR) + "/etc/fonts/fonts.conf").c_str());
    ULONG_PTR token = 0;
    Gdiplus::GdiplusStartupInput input;
    GdiplusStartup(&token, &input, nullptr);
    SetApplicationPath(VLT_RESOURCES_DIR);
    SetUserDataPath(wxStandardPaths::Get().GetUserDataDir());
    SetDataPath(CWxMyApp::CutDataPath(wxStandardPaths::Get().GetUserDataDir()));
    app->CreateDocManager();

    const int rc = RUN_ALL_TESTS();

    CloseAllDocuments();
    app->OnExit();
    delete wxConfigBase::Set(nullptr);
    if (own)
        wxFileName::Rmdir(g_home, wxPATH_RMDIR_RECURSIVE);
    wxEntryCleanup();
    return rc;
}
