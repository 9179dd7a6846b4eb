// Test entry of the GDI+ layer: starts the toolkit (window tests run under Xvfb) and GDI+.
#include "VltPaths.h"
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/init.h>
#include "gdiplus/GdiplusFlat.h"
#include "gdiplus/GdiplusAdditions.h"

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    wxApp::SetInstance(new wxApp());
    if (!wxEntryStart(argc, argv)) {
        fprintf(stderr, "cannot start the toolkit (no display?)\n");
        return 1;
    }
    wxTheApp->CallOnInit();
    // The shipped fonts configuration, as start-up loads it, before any GDI+ text.
    GdiplusLoadFontConfig((std::string(VLT_RESOURCES_DIR) + "/etc/fonts/fonts.conf").c_str());
    ULONG_PTR token = 0;
    Gdiplus::GdiplusStartupInput input;
    GdiplusStartup(&token, &input, nullptr);
    int rc = RUN_ALL_TESTS();
    // No GdiplusShutdown: it ends fontconfig (FcFini), which aborts on an assertion once the
    // toolkit's text layout holds the configuration (any shown window); exit frees it all.
    (void)token;
    wxEntryCleanup();
    return rc;
}
