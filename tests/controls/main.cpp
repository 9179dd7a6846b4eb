// Test entry of the controls folder: starts the toolkit (controls need a display; run under
// Xvfb) and GDI+.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/init.h>
#include <wx/log.h>
#include <cstdio>
#include "gdiplus/GdiplusFlat.h"

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    wxApp::SetInstance(new wxApp());
    if (!wxEntryStart(argc, argv)) {
        std::fprintf(stderr, "cannot start the toolkit (no display?)\n");
        return 1;
    }
    wxTheApp->CallOnInit();
    wxLog::EnableLogging(false);
    ULONG_PTR token = 0;
    Gdiplus::GdiplusStartupInput input;
    GdiplusStartup(&token, &input, nullptr);
    const int rc = RUN_ALL_TESTS();
    // No GdiplusShutdown: it ends fontconfig, which the toolkit's text layout still holds.
    wxEntryCleanup();
    return rc;
}
