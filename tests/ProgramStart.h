#pragma once
// Starting the program's own objects outside the program, as the window tests and the benchmarks
// that drive the frame do: a private home, so that configuration, auto-saves and data stay in a
// temporary folder; the toolkit with the program's application object (without its start-up),
// GDI+ with the shipped fonts configuration, and the document manager.
#include "VltPaths.h"

#include <sys/stat.h>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <wx/init.h>
#include <wx/log.h>

#include "app/AppMessages.h"
#include "app/WxMyApp.h"
#include "gdiplus/Gdiplus.h"
#include "gdiplus/GdiplusAdditions.h"

// Points HOME and the XDG folders into home.
inline void UsePrivateHome(const std::string& home)
{
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home + "/.config").c_str(), 1);
    setenv("XDG_DATA_HOME", (home + "/.local/share").c_str(), 1);
    mkdir((home + "/run").c_str(), 0700);
    setenv("XDG_RUNTIME_DIR", (home + "/run").c_str(), 1);
}

// A new private home from the template ("/tmp/name-XXXXXX"), in use; empty when it could not be
// made (said on stderr).
inline std::string MakePrivateHome(std::string folderTemplate)
{
    if (mkdtemp(folderTemplate.data()) == nullptr) {
        std::fprintf(stderr, "cannot create a temporary folder\n");
        return {};
    }
    UsePrivateHome(folderTemplate);
    return folderTemplate;
}

// The toolkit, the application object, GDI+ and the document manager; false when the toolkit
// could not start (said on stderr). GDI+ is left to the process's end, as the program does.
inline bool StartProgramToolkit(int& argc, char** argv)
{
    auto* app = new CWxMyApp();
    wxApp::SetInstance(app);
    if (!wxEntryStart(argc, argv)) {
        std::fprintf(stderr, "cannot start the toolkit (no display?)\n");
        return false;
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
    return true;
}
