// The main frame frees every record a tool bar or panel sends it, also without an open map.
#include "FrameTestSupport.h"
#include "frame/SettingsChangeEvent.h"

namespace {
int g_freed = 0;

class CountedZoomSettings : public CZoomToolSettings
{
public:
    CountedZoomSettings() = default;
    CountedZoomSettings(const CountedZoomSettings&) = default;
    ~CountedZoomSettings() { ++g_freed; }
};
}  // namespace

TEST_F(FrameFixture, SettingsSentWithoutAMapAreFreedAsTheirOwnType)
{
    CMainFrameWx* frame = MakeFrame();
    SetMainFrameTargetForTesting(frame);
    g_freed = 0;
    SendToolSettings(CountedZoomSettings(), kZoomSettingsCode);
    EXPECT_EQ(g_freed, 1);  // the temporary only: the copy is queued
    wxTheApp->ProcessPendingEvents();
    Pump(3);
    EXPECT_EQ(g_freed, 2);
    SetMainFrameTargetForTesting(nullptr);
}
