// The shared panel machinery with a decimal field, which the path and road panels do not have: a
// value shown rounded is not taken when the user only passes through the field, non-finite text
// reads as no number, and the range message boxes of each variant.
#include "UserTyping.h"
#include "controls/ShownFrameFixture.h"
#include "controls/ComboSlider.h"
#include "frame/FrameDriving.h"
#include "panels/common/PropPanelCore.h"
#include "properties/dungeon/PathProperties.h"

namespace {

class PanelCoreTest : public ShownFrameFixture
{
protected:
    void SetUp() override
    {
        ShownFrameFixture::SetUp();
        m_frame->SetSize(wxRect(0, 0, 420, 360));
        // The recorder takes the main frame's place and keeps just the integer of each change, so
        // the size of codes is the number of sends.
        m_recorder.Bind(UWM_PROPERTIES_CHANGE, [this](wxCommandEvent& event) {
            codes.push_back(event.GetInt());
        });
        SetMainFrameTargetForTesting(&m_recorder);

        // The core is given the addresses of fixture members and works on them directly, so those
        // members must outlive it. TearDown therefore resets the core first and then takes the
        // recorder back as target.
        core = std::make_unique<CPropPanelCore>(m_panel, ITEM_PATH, &m_record, &m_indices);
        core->locked = &m_locked;
        core->uiSize = &m_size;
        core->colorTemp = &m_temperature;
        wxSizer* sizer = core->BuildFrame(100);
        angleField = core->MakeNumber(m_panel, 110, 90, 1, 360, wxEmptyString);
        sizer->Add(angleField, 0, wxALL, 5);
        // The field's row reads and writes the fixture's angle through these lambdas. Storing a
        // number also raises the flag, and the format rounds the text alone, not the number behind
        // it.
        core->numbers = {{angleField, 1, 360, "%0.2f", NumberRead::Decimal, true, RangeBox::InvalidValue,
                          [this] { return angle; }, [this](double v) { angle = v, angleFlagged = true; },
                          [this] { return angleFlagged; }}};
        core->Finish();
        m_panel->Layout();
        core->Display();
        Pump(20);
    }
    void TearDown() override
    {
        core.reset();
        SetMainFrameTargetForTesting(nullptr);
        ShownFrameFixture::TearDown();
    }

    std::unique_ptr<CPropPanelCore> core;
    wxComboSlider* angleField = nullptr;
    // Three decimals against a two-decimal format: 12.346 is shown as "12.35", so text and value
    // differ from the start and a needless read back would be noticed.
    double angle = 12.346;
    bool angleFlagged = true;
    std::vector<int> codes;

private:
    wxEvtHandler m_recorder;
    CPathProperties m_record;
    std::vector<int> m_indices;
    bool m_locked = false;
    UISize m_size = UI_SIZE_SMALL;
    AppColorTemp m_temperature = APP_COLOR_COOL;
};

} // namespace

TEST_F(PanelCoreTest, PassingThroughARoundedValueTakesNothing)
{
    ASSERT_EQ(angleField->GetValue(), "12.35");
    DialogScript boxes([](wxDialog*) { return int(wxID_OK); });
    user::ClickAt(angleField, wxPoint(12, angleField->GetClientSize().y / 2));
    user::Tab();
    EXPECT_TRUE(boxes.seen.empty());
    EXPECT_TRUE(codes.empty());
    // Had leaving the field stored its text, angle would now be 12.35.
    EXPECT_DOUBLE_EQ(angle, 12.346);
    EXPECT_FALSE(core->GetTimer().IsRunning());

    // a typed value is taken, the decimals with it
    user::TypeInto(angleField, "45.5");
    ASSERT_TRUE(core->GetTimer().IsRunning());
    // The typed value waits for the debounce timer. Calling Notify runs it at once, so the test
    // need not wait for the delay.
    core->GetTimer().Notify();
    EXPECT_EQ(codes, std::vector<int>{int(ITEM_PATH)});
    EXPECT_DOUBLE_EQ(angle, 45.5);
}

TEST_F(PanelCoreTest, NonFiniteTextIsNoNumberAndTheMessageIsTheInvalidValueBox)
{
    // Infinity clamped as a number would give 360, so the 1 expected for "inf" shows that it is
    // handled as no number. "1e400" is beyond the largest double, about 1.8e308, and must come out
    // the same way. "400" is a real number above the range and gets the nearest limit, 360.
    const struct {
        const char* typed;
        double taken;
    } cases[] = {{"nan", 1}, {"inf", 1}, {"1e400", 1}, {"-inf", 1}, {"400", 360}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // The field and angle carry over from case to case. From "inf" to "-inf" angle is already
        // 1, and one change is still expected each time.
        codes.clear();
        wxString caption;
        long style = 0;
        DialogScript boxes([&](wxDialog* dialog) {
            if (auto* box = dynamic_cast<wxMessageDialogBase*>(dialog)) {
                // Caption and style are copied while the box exists, as the pointer is of no use
                // once it has closed.
                caption = box->GetCaption();
                style = box->GetMessageDialogStyle();
            }
            return int(wxID_OK);
        });
        user::TypeInto(angleField, c.typed);
        user::Tab();
        ASSERT_EQ(boxes.messages.size(), 1u);
        EXPECT_EQ(boxes.messages[0], "A value between 1.00 and 360.00 is required. Replaced with closest value.");
        EXPECT_EQ(caption, "Invalid Value");
        EXPECT_NE(style & wxICON_ERROR, 0);
        EXPECT_DOUBLE_EQ(angle, c.taken);
        EXPECT_EQ(codes.size(), 1u);
    }
}

TEST_F(PanelCoreTest, EachRangeBoxHasItsCaptionAndIcon)
{
    const struct {
        RangeBox box;
        const char* caption;
        bool errorIcon;
    } boxes[] = {{RangeBox::Veltrana, "Veltrana", false},
                 {RangeBox::VeltranaError, "Veltrana", true},
                 {RangeBox::InvalidValue, "Invalid Value", true}};
    for (const auto& b : boxes) {
        SCOPED_TRACE(b.caption);
        // The rule is changed in the live core, so one field can go through all three boxes
        // without being built again.
        core->numbers[0].box = b.box;
        wxString caption;
        long style = 0;
        DialogScript script([&](wxDialog* dialog) {
            if (auto* box = dynamic_cast<wxMessageDialogBase*>(dialog)) {
                caption = box->GetCaption();
                style = box->GetMessageDialogStyle();
            }
            return int(wxID_OK);
        });
        user::TypeInto(angleField, "400");
        user::Tab();
        ASSERT_EQ(script.messages.size(), 1u);
        EXPECT_EQ(caption, b.caption);
        // Two of the variants share the caption "Veltrana", so only the icon bit tells them apart.
        EXPECT_EQ((style & wxICON_ERROR) != 0, b.errorIcon);
    }
}
