// Starts GDI+ for the geometry tests that build paths, regions and graphics, unless the test
// entry has started it already. The shipped fonts configuration is made current first, as
// start-up does before any text is laid out.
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
        GdiplusLoadFontConfig(VLT_RESOURCES_DIR "/etc/fonts/fonts.conf");
        Gdiplus::GdiplusStartupInput input;
        started_ = GdiplusStartup(&token_, &input, nullptr) == Gdiplus::Ok;
    }
    void TearDown() override
    {
        if (started_)
            GdiplusShutdown(token_);
        started_ = false;
    }

private:
    Gdiplus::ULONG_PTR token_ = 0;
    bool started_ = false;
};

const auto* const registered = ::testing::AddGlobalTestEnvironment(new GdiplusEnvironment);

} // namespace
