#pragma once
// The shared test entry of the folders that drive the program's own windows: the toolkit (run under
// Xvfb) with the program's application object (without its start-up) and its document manager,
// GDI+ with the shipped fonts configuration, and a private HOME so that auto-saves and
// configuration stay in a temporary folder. Each test installs its own configuration store before
// any frame exists.
#include "VltPaths.h"
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <wx/config.h>
#include <wx/docview.h>
#include <wx/filename.h>
#include <wx/init.h>
#include <wx/log.h>
#include "app/AppMessages.h"
#include "app/WxMyApp.h"
#include "gdiplus/GdiplusAdditions.h"
#include "gdiplus/GdiplusFlat.h"

inline int RunMapFrameTests(int argc, char** argv, const char* folderTemplateName)
{
    ::testing::InitGoogleTest(&argc, argv);
    std::string folderTemplate = std::string("/tmp/") + folderTemplateName + "-XXXXXX";
    const char* home = mkdtemp(folderTemplate.data());
    if (home == nullptr) {
        std::fprintf(stderr, "cannot create a temporary folder\n");
        return 1;
    }
    const std::string h(home);
    setenv("HOME", h.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (h + "/.config").c_str(), 1);
    setenv("XDG_DATA_HOME", (h + "/.local/share").c_str(), 1);
    mkdir((h + "/run").c_str(), 0700);
    setenv("XDG_RUNTIME_DIR", (h + "/run").c_str(), 1);

    auto* app = new CWxMyApp();
    wxApp::SetInstance(app);
    if (!wxEntryStart(argc, argv)) {
        std::fprintf(stderr, "cannot start the toolkit (no display?)\n");
        return 1;
    }
    wxLog::EnableLogging(false);
    app->SetVendorName("Ferrowyn Software");
    app->SetAppName("Veltrana");
    InstallAppServices();
    GdiplusLoadFontConfig((std::string(VLT_RESOURCES_DIR) + "/etc/fonts/fonts.conf").c_str());
    ULONG_PTR token = 0;
    Gdiplus::GdiplusStartupInput input;
    GdiplusStartup(&token, &input, nullptr);
    app->CreateDocManager();

    const int rc = RUN_ALL_TESTS();

    if (wxDocManager* manager = wxDocManager::GetDocumentManager())
        manager->CloseDocuments(true);
    delete wxConfigBase::Set(nullptr);
    wxFileName::Rmdir(wxString::FromUTF8(home), wxPATH_RMDIR_RECURSIVE);
    wxEntryCleanup();
    return rc;
}
