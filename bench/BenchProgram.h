#pragma once
// The start and end that the benchmarks driving the program's own objects share: a private home
// (configuration, auto-saves and the data folder stay in it), the toolkit with the program's
// application object and document manager, GDI+ with the shipped fonts configuration.
#include "VltPaths.h"

#include <sys/stat.h>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <wx/app.h>
#include <wx/config.h>
#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/init.h>
#include <wx/log.h>

#include "app/AppMessages.h"
#include "app/WxMyApp.h"
#include "archive/GlobalFunctions.h"
#include "gdiplus/Gdiplus.h"
#include "gdiplus/GdiplusAdditions.h"

// Starts it all with a home made from the template (e.g. "/tmp/vlt-bench-x-XXXXXX"); the home's
// path, or empty when something could not start (said on stderr).
inline std::string StartProgramForBench(int argc, char** argv, const char* homeTemplate)
{
    std::string folder = homeTemplate;
    if (mkdtemp(folder.data()) == nullptr) {
        std::fprintf(stderr, "cannot create a temporary folder\n");
        return {};
    }
    setenv("HOME", folder.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (folder + "/.config").c_str(), 1);
    setenv("XDG_DATA_HOME", (folder + "/.local/share").c_str(), 1);
    mkdir((folder + "/run").c_str(), 0700);
    setenv("XDG_RUNTIME_DIR", (folder + "/run").c_str(), 1);

    auto* app = new CWxMyApp();
    wxApp::SetInstance(app);
    if (!wxEntryStart(argc, argv)) {
        std::fprintf(stderr, "cannot start the toolkit (no display?)\n");
        return {};
    }
    wxLog::EnableLogging(false);
    app->SetVendorName("Ferrowyn Software");
    app->SetAppName("Veltrana");
    InstallAppServices();
    GdiplusLoadFontConfig((std::string(VLT_RESOURCES_DIR) + "/etc/fonts/fonts.conf").c_str());
    // as the program does, GDI+ is left to the process's end
    ULONG_PTR token = 0;
    Gdiplus::GdiplusStartupInput input;
    GdiplusStartup(&token, &input, nullptr);
    app->CreateDocManager();
    wxFileName::Mkdir(folder + "/data", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    delete wxConfigBase::Set(new wxFileConfig("Veltrana", "Ferrowyn Software", folder + "/settings.ini",
                                              wxEmptyString, wxCONFIG_USE_LOCAL_FILE));
    SetApplicationPath(VLT_RESOURCES_DIR);
    SetDataPath(folder + "/data");
    return folder;
}

// Ends what StartProgramForBench started and removes the home.
inline void EndProgramForBench(const std::string& home)
{
    delete wxConfigBase::Set(nullptr);
    wxFileName::Rmdir(home, wxPATH_RMDIR_RECURSIVE);
    wxEntryCleanup();
}
