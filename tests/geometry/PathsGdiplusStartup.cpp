// Starts GDI+ for the geometry tests that build paths, regions and graphics, unless the test
// entry has started it already. The shipped fonts configuration is made current first, as
// start-up does before any text is laid out.
#include "VltPaths.h"
#include <gtest/gtest.h>
#include "gdiplus/Gdiplus.h"
#include "gdiplus/GdiplusAdditions.h"

namespace {

class GdiplusEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        GpPath* probe = nullptr;
        if (GdipCreatePath(Gdiplus::FillModeAlternate, &probe) == Gdiplus::Ok) {
            GdipDeletePath(probe);
            return;
        }
        GdiplusLoadFontConfig((std::string(VLT_RESOURCES_DIR) + "/etc/fonts/fonts.conf").c_str());
        Gdiplus::GdiplusStartupInput input;
        GdiplusStartup(&token_, &input, nullptr);
    }
    // No GdiplusShutdown: it ends fontconfig (FcFini), which aborts on an assertion once text has
    // been laid out (the library's font caches still hold the configuration); exit frees it all.

private:
    Gdiplus::ULONG_PTR token_ = 0;
};

const auto* const registered = ::testing::AddGlobalTestEnvironment(new GdiplusEnvironment);

} // namespace
