// A tool settings record travels to the main frame as a heap copy inside a holder, which frees it
// as its own type; without a main frame nothing is queued and the copy is freed at once.
#include <string>
#include "ToolbarTestSupport.h"
#include "items/toolsettings/DrawToolSettings.h"

namespace {
int g_destroyed = 0;

// A record whose destructor counts, with a field that owns memory.
class CountedMeasureSettings : public CMeasureToolSettings
{
public:
    CountedMeasureSettings() = default;
    CountedMeasureSettings(const CountedMeasureSettings&) = default;
    ~CountedMeasureSettings() { ++g_destroyed; }
    std::string note = std::string(200, 'x');
};
}  // namespace

using SettingsTravel = ToolbarFixture;

TEST_F(SettingsTravel, ADerivedRecordArrivesWholeAndIsFreedAsItself)
{
    CountedMeasureSettings record;
    record.SelectMode = true;
    record.Unit = MEASURE_UNIT_MILLIMETERS;
    record.note = "kept";
    g_destroyed = 0;
    SendToolSettings(record, 36);
    EXPECT_EQ(g_destroyed, 0) << "the queued copy lives until the receiver frees it";
    Pump(5);

    auto settings = m_mainFrame->Settings();
    ASSERT_EQ(settings.size(), 1u);
    EXPECT_EQ(settings[0]->id, 0);
    EXPECT_EQ(settings[0]->integer, 36);
    const auto& arrived = m_mainFrame->LastRecord<CountedMeasureSettings>();
    EXPECT_TRUE(arrived.SelectMode);
    EXPECT_EQ(arrived.Unit, MEASURE_UNIT_MILLIMETERS);
    EXPECT_EQ(arrived.note, "kept");
    EXPECT_TRUE(arrived.Following);

    m_mainFrame->received.clear();  // the receiver frees the holder
    EXPECT_EQ(g_destroyed, 1);
}

TEST_F(SettingsTravel, WithoutAMainFrameTheCopyIsFreedAndNothingQueued)
{
    SetMainFrameTargetForTesting(nullptr);
    ASSERT_EQ(GetMainFrameTarget(), nullptr);
    g_destroyed = 0;
    SendToolSettings(CountedMeasureSettings(), 36);
    EXPECT_EQ(g_destroyed, 2);  // the temporary and the copy
    Pump(5);
    EXPECT_TRUE(m_mainFrame->received.empty());
}

TEST_F(SettingsTravel, AnEventWithoutHolderGivesNone)
{
    wxCommandEvent event(UWM_SETTINGS_CHANGE, 0);
    EXPECT_EQ(TakeSettingsHolder(event), nullptr);
    wxObject unrelated;
    event.SetEventObject(&unrelated);
    EXPECT_EQ(TakeSettingsHolder(event), nullptr);
    EXPECT_EQ(event.GetEventObject(), &unrelated);
}
