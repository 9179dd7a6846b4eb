#pragma once
// The shared test entry of the folders whose tests need the toolkit: starts wx (run under Xvfb)
// and GDI+, and with a private configuration points the configuration store at a file in a
// temporary folder, so that no test can touch the user's own configuration.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/config.h>
#include <wx/filename.h>
#include <wx/fileconf.h>
#include <wx/init.h>
#include <wx/log.h>
#include <cstdio>
#include <cstdlib>
#include "gdiplus/GdiplusFlat.h"

inline int RunToolkitTests(int argc, char** argv, bool privateConfiguration)
{
    ::testing::InitGoogleTest(&argc, argv);
    wxApp::SetInstance(new wxApp());
    if (!wxEntryStart(argc, argv)) {
        std::fprintf(stderr, "cannot start the toolkit (no display?)\n");
        return 1;
    }
    wxTheApp->CallOnInit();
    wxLog::EnableLogging(false);

    char folderTemplate[] = "/tmp/vlt-tests-XXXXXX";
    const char* folder = nullptr;
    if (privateConfiguration) {
        wxTheApp->SetVendorName("Ferrowyn Software");
        wxTheApp->SetAppName("Veltrana");
        folder = mkdtemp(folderTemplate);
        if (!folder) {
            std::fprintf(stderr, "cannot create a temporary folder\n");
            return 1;
        }
        wxConfigBase::DontCreateOnDemand();
        const wxString configFile = wxString(folder) + "/settings.ini";
        delete wxConfigBase::Set(new wxFileConfig("Veltrana", "Ferrowyn Software", configFile, wxEmptyString,
                                                  wxCONFIG_USE_LOCAL_FILE));
    }

    ULONG_PTR token = 0;
    Gdiplus::GdiplusStartupInput input;
    GdiplusStartup(&token, &input, nullptr);

    const int rc = RUN_ALL_TESTS();

    if (folder) {
        delete wxConfigBase::Set(nullptr);
        wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
    }
    wxEntryCleanup();
    // No GdiplusShutdown: it finishes fontconfig, whose caches the toolkit's text rendering still
    // holds after the cleanup, and fontconfig aborts on that. The process ends here anyway.
    return rc;
}
