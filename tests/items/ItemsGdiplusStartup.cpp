// Starts GDI+ for the item tests (paths, regions, bitmaps), unless the test entry has started
// it already.
#include <gtest/gtest.h>

#include "gdiplus/Gdiplus.h"

namespace {

class GdiplusEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        GpPath* probe = nullptr;
        if (GdipCreatePath(Gdiplus::FillModeAlternate, &probe) == Gdiplus::Ok) {
            GdipDeletePath(probe);
            return;
        }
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
