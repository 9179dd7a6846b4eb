// The transform bar, typed into and clicked as a user does: sizes in six units sent 500 ms after
// the last accepted keystroke (the timer is fired by hand here), proportional sizes under the
// lock, the minimum size on leaving a field, the rotation's range message, Clear Angle, the scale
// modes, the select-by-type options, and text that is not a finite number.
#include <cmath>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>
#include "ToolbarTestSupport.h"
#include "archive/settings/AppTheme.h"
#include "controls/ComboSlider.h"
#include "controls/ResourceImages.h"
#include "toolbars/SelectionItemOptionsDlg.h"
#include "toolbars/TransformToolbar.h"

namespace {
// The bytes c2 b0 are the degree sign in UTF-8, and FromUTF8 decodes them whatever the locale. The
// space after each escape matters: a hex digit in that place would be read as part of the escape.
const wxString kRangeMessage = wxString::FromUTF8(
    "A value between 0\xc2\xb0 and 360\xc2\xb0 is required. Replaced with closest value.");
const wxString kClearQuestion =
    "Clearing the angle will make the current item rotation the new 0. Are you sure you want to clear the angle?";

// Gives the text the rotation combo shows, unit included: "360.00" becomes 360.00 followed by the
// degree sign.
wxString Degrees(const char* number)
{
    return wxString(number) + wxString::FromUTF8("\xc2\xb0");
}
}  // namespace

// Keeps one bar and a second text field to move the focus to. Both windows are children of the
// panel, which destroys them, so the pointers here do not own anything.
class TransformToolbarTest : public ToolbarFixture
{
protected:
    void SetUp() override
    {
        // The base has to run first: it provides the frame and the panel and installs the
        // recording main frame before the bar exists, so anything the bar posted while being built
        // would be recorded too.
        ToolbarFixture::SetUp();
        m_frame->SetSize(wxSize(1280, 300));
        m_bar = new CTransformToolbar(m_panel, 15399);
        Place(m_bar);
        // Made after the bar is placed and left out of the sizer, so it stays at its fixed
        // position and the layouts done by Load do not move it.
        m_elsewhere = new wxTextCtrl(m_panel, wxID_ANY, "", wxPoint(10, 150), wxSize(120, -1));
        Pump(10);
    }

    // Loads a selection of the size in the units, as the host does.
    void Load(double width, double height, int widthUnit, int heightUnit, bool selection = true,
              TransformScaleMode mode = TRANSFORM_SCALE_FREE, double worldUnitValue = 1.0, double mapUnit = 100.0,
              bool lock = false, double angle = 0.0)
    {
        // Starts from a fresh record, so what an earlier load or click left in the bar's record,
        // such as ClearAngle, is replaced. The default scale makes 100 pixels one world unit, and
        // the resolution is fixed at 300.
        CScaleToolSettings record;
        record.SetSelectionSize(width, height);
        record.WidthUnit = widthUnit;
        record.HeightUnit = heightUnit;
        record.LockProportions = lock;
        record.RotationAngle = angle;
        m_bar->SetToolBar(record, selection, mode, 300.0, "mi", worldUnitValue, mapUnit);
        m_panel->Layout();
        Pump(5);
    }
    // Clicks into the field, selects its text and types over it.
    void TypeInto(wxWindow* field, const wxString& text)
    {
        Click(field, wxPoint(12, field->GetClientSize().y / 2));
        wxUIActionSimulator& sim = TestInput();
        // Selecting the old text first makes the new text replace it. The characters arrive as
        // separate keystrokes and the bar reacts to the states in between: "400" passes through 4
        // and 40.
        sim.Char('a', wxMOD_CONTROL);
        Pump(3);
        sim.Text(text.utf8_str());
        Pump(5);
        // a pending send stays pending until the test fires it: no test waits for real time
        if (m_bar->GetSendTimer().IsRunning())
            m_bar->GetSendTimer().Start(60 * 1000);
    }
    // The click takes the focus out of the edited field, which is what makes the bar apply its
    // minimum size or its range check.
    void Leave()
    {
        Click(m_elsewhere, wxPoint(10, m_elsewhere->GetClientSize().y / 2));
        Pump(5);
    }
    // The user's choice of a unit (the choice's own drop-down list is not driven here).
    void ChooseUnit(wxChoice* choice, int unit)
    {
        // SetSelection changes a wxChoice without raising an event, so the event a user's choice
        // would cause is built by hand. ProcessEvent runs the bar's handler before it returns; the
        // pump afterwards delivers what that handler posted.
        choice->SetSelection(unit);
        wxCommandEvent event(wxEVT_CHOICE, choice->GetId());
        event.SetEventObject(choice);
        event.SetInt(unit);
        choice->GetEventHandler()->ProcessEvent(event);
        Pump(3);
    }
    // Reads the last event received, so at least one must have arrived; it throws if that event
    // carries another record type.
    const CScaleToolSettings& Sent() { return m_mainFrame->LastRecord<CScaleToolSettings>(); }
    // Counts settings events alone, whereas Sent looks at the last event of whatever kind.
    size_t Posts() { return m_mainFrame->Settings().size(); }
    // Every post so far: settings code 41 and finite sizes.
    void ExpectPostsWellFormed()
    {
        // Passes when nothing was received, so a test that expects a post has to check the count
        // as well. An event of another kind fails here too.
        for (const auto& r : m_mainFrame->received) {
            EXPECT_EQ(r.type, UWM_SETTINGS_CHANGE);
            EXPECT_EQ(r.integer, 41);
            EXPECT_EQ(r.id, 0);
            auto* holder = dynamic_cast<TToolSettingsHolder<CScaleToolSettings>*>(r.holder.get());
            // Leaves this helper and not the calling test, which goes on with its next statement.
            ASSERT_NE(holder, nullptr);
            EXPECT_TRUE(std::isfinite(holder->GetRecord().SelectionWidth));
            EXPECT_TRUE(std::isfinite(holder->GetRecord().SelectionHeight));
            EXPECT_TRUE(std::isfinite(holder->GetRecord().RotationAngle));
        }
    }

    CTransformToolbar* m_bar = nullptr;
    wxTextCtrl* m_elsewhere = nullptr;
};

TEST(TransformUnits, SixUnitsBothWays)
{
    // a bar that is never shown: only the conversions are asked of it
    CTransformToolbar bar;
    // One size in pixels with the number and the text it is shown as. At 300 pixels to the inch,
    // 150 pixels are 0.5 inch (unit 1), and 300 pixels are 2.54 cm (unit 2) or 25.4 mm (unit 3).
    struct Case {
        int unit;
        double pixels;
        double shown;
        const char* text;
    };
    // resolution 300, no world units yet: world is unavailable
    const Case cases[] = {
        {0, 151.9, 151.9, "151"},
        {1, 150.0, 0.5, "0.50"},
        {2, 300.0, 2.54, "2.54"},
        {3, 300.0, 25.4, "25.40"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unit);
        const double shown = bar.ShownValue(c.pixels, c.unit, false);
        EXPECT_NEAR(shown, c.shown, 1e-9);
        // Pixels lose their fraction, so 151.9 reads "151", while the other units get two
        // decimals. The way back below starts from the unrounded number, not from this text, and
        // so returns the 151.9.
        EXPECT_EQ(CTransformToolbar::FormatSize(shown, c.unit), c.text);
        EXPECT_NEAR(bar.PixelsFromTyped(shown, c.unit, false), c.pixels, 1e-9);
    }
    // A result that is not finite is how the conversions say that a unit is unavailable; callers
    // have to test for it before they show or store the value.
    EXPECT_FALSE(std::isfinite(bar.ShownValue(100.0, 4, false))) << "a map unit of 0";
    EXPECT_FALSE(std::isfinite(bar.PixelsFromTyped(1.0, 4, false)));
    EXPECT_FALSE(std::isfinite(bar.ShownValue(100.0, 5, true))) << "no 100 % reference";
    EXPECT_FALSE(std::isfinite(bar.PixelsFromTyped(50.0, 5, true)));

    // The fraction is cut towards zero, not rounded down. Values outside the int range stop at its
    // ends, since converting such a double to int is undefined in C++.
    EXPECT_EQ(CTransformToolbar::FormatSize(-3.9, 0), "-3");
    EXPECT_EQ(CTransformToolbar::FormatSize(1e300, 0), "2147483647") << "saturated";
    EXPECT_EQ(CTransformToolbar::FormatSize(-1e300, 0), "-2147483648");

    struct Reading {
        const char* text;
        double value;
    };
    // The number at the start counts and the rest is ignored, so "12.5 px" gives 12.5. Text
    // without a number gives 0, and so do nan, the infinities and 1e999, which overflows a double.
    const Reading readings[] = {{"12.5 px", 12.5}, {"abc", 0.0}, {"", 0.0}, {"nan", 0.0}, {"-inf", 0.0},
                                {"inf", 0.0},      {"1e999", 0.0}, {"1e3", 1000.0}, {"  7", 7.0}};
    for (const Reading& r : readings)
        EXPECT_EQ(CTransformToolbar::ReadNumber(r.text), r.value) << r.text;
}

TEST_F(TransformToolbarTest, ChildrenAndStart)
{
    // Children are listed in the order they were created, which is also the default tab order.
    // Sixteen ids run from 15400 to 15415, and three plain labels share wxID_STATIC, which makes
    // nineteen.
    const int ids[] = {15400, 15401, 15402, wxID_STATIC, 15403, 15404, 15405, 15406, 15407, 15408,
                       15409, wxID_STATIC, 15410, 15411, 15412, 15413, wxID_STATIC, 15414, 15415};
    const wxWindowList& children = m_bar->GetChildren();
    // Guards the loop, which would otherwise read past the end of ids if the bar had more
    // children.
    ASSERT_EQ(children.size(), 19u);
    int i = 0;
    for (wxWindow* child : children)
        EXPECT_EQ(child->GetId(), ids[i++]);
    EXPECT_EQ(m_bar->GetName(), "Transform Toolbar");
    EXPECT_EQ(m_bar->FindWindow(15400)->GetLabel(), "Rotation:");
    EXPECT_EQ(m_bar->GetClearAngleButton()->GetLabel(), "Clear Angle");
    EXPECT_EQ(m_bar->GetLockToggle()->GetToolTipText(), "Lock Proportions");
    EXPECT_EQ(m_bar->GetRotationCombo()->GetUnits(), wxString::FromUTF8("\xc2\xb0"));
    ASSERT_EQ(m_bar->GetWidthUnitChoice()->GetCount(), 6u);
    EXPECT_EQ(m_bar->GetHeightUnitChoice()->GetString(4), "world");
    EXPECT_EQ(m_bar->GetHeightUnitChoice()->GetString(5), "%");
    EXPECT_FALSE(m_bar->GetScaleWidthsCheck()->IsShown());
    EXPECT_EQ(m_bar->GetSendTimer().GetId(), 1);
    EXPECT_EQ(m_bar->GetScaleMode(), TRANSFORM_SCALE_NONE);
    // no selection yet
    EXPECT_FALSE(m_bar->GetWidthField()->IsEnabled());
    EXPECT_FALSE(m_bar->GetRotationCombo()->IsEnabled());
    EXPECT_TRUE(m_bar->GetChildrenCheck()->GetValue());
    // Building the bar and setting its start values must not look like user input to the main
    // frame.
    EXPECT_TRUE(m_mainFrame->received.empty());
}

// Follows one size from keystroke to post: "1" typed in inches becomes 1 x 300 = 300 pixels in the
// record, while the height of 90 pixels travels along unchanged.
TEST_F(TransformToolbarTest, InchesTypedAreSentOnceWhenTheTimerFires)
{
    Load(150.0, 90.0, 1, 0);
    EXPECT_EQ(m_bar->GetWidthField()->GetValue(), "0.50");
    EXPECT_EQ(m_bar->GetHeightField()->GetValue(), "90");
    TypeInto(m_bar->GetWidthField(), "1");
    EXPECT_EQ(Posts(), 0u) << "nothing before the delay";
    ASSERT_TRUE(m_bar->GetSendTimer().IsRunning());
    // Calls the timer's handler directly. That alone does not stop a running timer, so the stopped
    // state checked below is the bar's own doing.
    m_bar->GetSendTimer().Notify();   // the 500 ms are up
    Pump(3);
    EXPECT_FALSE(m_bar->GetSendTimer().IsRunning());
    ASSERT_EQ(Posts(), 1u);
    EXPECT_EQ(Sent().SelectionWidth, 300.0);
    EXPECT_EQ(Sent().SelectionHeight, 90.0);
    ExpectPostsWellFormed();
}

// The width is shown in percent and the height in pixels: 50 % of 200 is 100, and the ratio 80 /
// 200 then gives a height of 40.
TEST_F(TransformToolbarTest, PercentUnderTheLockMovesTheHeightSilently)
{
    Load(200.0, 80.0, 5, 0, true, TRANSFORM_SCALE_FREE, 1.0, 100.0, true);
    EXPECT_EQ(m_bar->GetWidthField()->GetValue(), "100.00");
    EXPECT_TRUE(m_bar->GetLockToggle()->GetValue());
    int heightEvents = 0;
    // A handler bound later runs earlier, so without Skip the bar would not see the event and the
    // count would be taken on a changed bar.
    m_bar->GetHeightField()->Bind(wxEVT_TEXT, [&heightEvents](wxCommandEvent& e) {
        ++heightEvents;
        e.Skip();
    });
    TypeInto(m_bar->GetWidthField(), "50");
    EXPECT_EQ(m_bar->GetHeightField()->GetValue(), "40");
    EXPECT_EQ(heightEvents, 0) << "the height is set without a text event of its own";
    // The record already holds the new sizes before the timer fires; the delay holds back the
    // post, not the edit.
    EXPECT_EQ(m_bar->GetToolSettings().SelectionWidth, 100.0);
    EXPECT_EQ(m_bar->GetToolSettings().SelectionHeight, 40.0);
    m_bar->GetSendTimer().Notify();
    Pump(3);
    ASSERT_EQ(Posts(), 1u);
    EXPECT_EQ(Sent().SelectionWidth, 100.0);
    EXPECT_EQ(Sent().SelectionHeight, 40.0);
    // If typing moved the reference to 100, the same 50 % would mean 50 pixels at the next
    // keystroke.
    EXPECT_EQ(m_bar->GetReferenceWidth(), 200.0f) << "typing leaves the 100 % reference";
}

TEST_F(TransformToolbarTest, ASmallSizeBecomesTheMinimumOnLeaving)
{
    Load(200.0, 80.0, 0, 0, true, TRANSFORM_SCALE_FREE, 1.0, 100.0, true);
    TypeInto(m_bar->GetWidthField(), "5");
    // 5 is below the minimum of 10, so it is neither stored nor scheduled: the record keeps 200
    // until the field is left.
    EXPECT_FALSE(m_bar->GetSendTimer().IsRunning());
    EXPECT_EQ(m_bar->GetToolSettings().SelectionWidth, 200.0);
    Leave();
    ASSERT_EQ(Posts(), 1u) << "posted at once";
    EXPECT_EQ(Sent().SelectionWidth, 10.0);
    // Scaling along with the width would have given 10 x 80 / 200 = 4, itself below the minimum.
    EXPECT_EQ(Sent().SelectionHeight, 80.0) << "the other size stays, even under the lock";
    EXPECT_EQ(m_bar->GetWidthField()->GetValue(), "10");
    EXPECT_FALSE(m_bar->GetSendTimer().IsRunning());
}

TEST_F(TransformToolbarTest, TextThatIsNotAFiniteNumber)
{
    for (const char* text : {"nan", "inf", "1e999"}) {
        SCOPED_TRACE(text);
        // Each round starts afresh: the list is emptied, and the load puts back the width of 200
        // that the round before left at 10.
        m_mainFrame->received.clear();
        Load(200.0, 80.0, 0, 0);
        TypeInto(m_bar->GetWidthField(), text);
        // Whether a send is pending depends on the text. "nan" reads as 0 at each keystroke, but
        // "1e999" passes through 1e9 and 1e99, which are finite, and a post on the way may carry
        // them.
        if (m_bar->GetSendTimer().IsRunning())
            m_bar->GetSendTimer().Notify();
        Pump(3);
        ExpectPostsWellFormed();
        EXPECT_TRUE(std::isfinite(m_bar->GetToolSettings().SelectionWidth));
        Leave();
        ExpectPostsWellFormed();
        // read as text without a number: below the minimum, which leaving the field applies
        EXPECT_EQ(m_bar->GetToolSettings().SelectionWidth, 10.0);
        EXPECT_EQ(m_bar->GetWidthField()->GetValue(), "10");
    }
}

// With a map unit of 0 the world size is not finite, so the field is emptied and disabled instead
// of showing it. The other field has its own unit and stays usable.
TEST_F(TransformToolbarTest, WorldUnitsWithoutAMapUnit)
{
    Load(200.0, 80.0, 4, 0, true, TRANSFORM_SCALE_FREE, 1.0, 0.0);
    EXPECT_EQ(m_bar->GetWidthField()->GetValue(), "");
    EXPECT_FALSE(m_bar->GetWidthField()->IsEnabled());
    EXPECT_TRUE(m_bar->GetHeightField()->IsEnabled());

    // choosing world for the height empties and disables it too; the record keeps its size
    ChooseUnit(m_bar->GetHeightUnitChoice(), 4);
    EXPECT_EQ(m_bar->GetHeightField()->GetValue(), "");
    EXPECT_FALSE(m_bar->GetHeightField()->IsEnabled());
    // Changing the unit posts at once, even when the new unit cannot show the size; the 80 pixels
    // must not be replaced by what the empty field reads as.
    ASSERT_EQ(Posts(), 1u);
    EXPECT_EQ(Sent().HeightUnit, 4);
    EXPECT_EQ(Sent().SelectionHeight, 80.0);
    ExpectPostsWellFormed();

    // with a map unit the same record shows 2 world units
    Load(200.0, 80.0, 4, 0, true, TRANSFORM_SCALE_FREE, 1.0, 100.0);
    EXPECT_EQ(m_bar->GetWidthField()->GetValue(), "2.00");
}

// 151 pixels are 0.5033 inch, shown as "0.50", and reading that text back gives 0.5 x 300 = 150.
// The record thus follows the text on show, and one pixel is lost.
TEST_F(TransformToolbarTest, SwitchingTheUnitSendsTheSizeReadBack)
{
    Load(151.0, 80.0, 0, 0);
    ChooseUnit(m_bar->GetWidthUnitChoice(), 1);
    EXPECT_EQ(m_bar->GetWidthField()->GetValue(), "0.50");
    ASSERT_EQ(Posts(), 1u) << "at once, once";
    EXPECT_EQ(Sent().SelectionWidth, 150.0);
    EXPECT_EQ(Sent().WidthUnit, 1);
    EXPECT_FALSE(m_bar->GetSendTimer().IsRunning());
}

TEST_F(TransformToolbarTest, RotationOutOfRangeIsReplacedOnLeaving)
{
    // Must exist before the field is left: it answers the range message, which would otherwise
    // wait in its modal loop for a click.
    DialogDriver driver;
    Load(200.0, 80.0, 0, 0);
    TypeInto(m_bar->GetRotationCombo()->GetTextCtrl(), "400");
    // 4 and 40 are in range and were stored; 400 was not, so the record stays at 40 until leaving
    // replaces the text with the nearest limit, 360.
    EXPECT_EQ(m_bar->GetToolSettings().RotationAngle, 40.0) << "the keystrokes in range were taken";
    Leave();
    ASSERT_EQ(driver.messages.size(), 1u);
    EXPECT_EQ(driver.messages[0], kRangeMessage);
    EXPECT_EQ(driver.captions[0], "Veltrana");
    EXPECT_EQ(Sent().RotationAngle, 360.0);
    EXPECT_EQ(m_bar->GetRotationCombo()->GetValue(), Degrees("360.00"));
    // Goes through all the posts, since one sent between the last keystroke and the replacement
    // could have carried the 400.
    for (const auto& r : m_mainFrame->received)
        EXPECT_NE(dynamic_cast<TToolSettingsHolder<CScaleToolSettings>*>(r.holder.get())->GetRecord().RotationAngle,
                  400.0);
}

TEST_F(TransformToolbarTest, AShownAngleIsRoundedWithoutChangingIt)
{
    // 12.346 is shown with two decimals, and setting that text must not be taken for typing, or
    // the record would come back as 12.35.
    Load(200.0, 80.0, 0, 0, true, TRANSFORM_SCALE_FREE, 1.0, 100.0, false, 12.346);
    EXPECT_EQ(m_bar->GetRotationCombo()->GetValue(), Degrees("12.35"));
    EXPECT_EQ(m_bar->GetToolSettings().RotationAngle, 12.346);
    EXPECT_TRUE(m_mainFrame->received.empty());
}

TEST_F(TransformToolbarTest, ClearAngle)
{
    DialogDriver driver;
    // The refusal is tested first, while the angle is 30: neither a post nor the ClearAngle flag
    // may remain from it.
    driver.messageAnswer = wxID_NO;
    Load(200.0, 80.0, 0, 0, true, TRANSFORM_SCALE_FREE, 1.0, 100.0, false, 30.0);
    ClickOn(m_bar->GetClearAngleButton());
    ASSERT_EQ(driver.messages.size(), 1u);
    EXPECT_EQ(driver.messages[0], kClearQuestion);
    EXPECT_TRUE(m_mainFrame->received.empty());
    EXPECT_FALSE(m_bar->GetToolSettings().ClearAngle);

    driver.messageAnswer = wxID_YES;
    ClickOn(m_bar->GetClearAngleButton());
    ASSERT_EQ(Posts(), 1u);
    EXPECT_EQ(Sent().RotationAngle, 0.0);
    EXPECT_TRUE(Sent().ClearAngle);
    EXPECT_EQ(m_bar->GetRotationCombo()->GetValue(), Degrees("0.00"));

    // at angle 0 the request waits for the next send
    m_mainFrame->received.clear();
    // The fresh record resets the flag, and its angle is already 0. The question is still answered
    // with Yes, so the flag is set again, this time without a post of its own.
    Load(200.0, 80.0, 0, 0);
    ClickOn(m_bar->GetClearAngleButton());
    EXPECT_TRUE(m_mainFrame->received.empty());
    EXPECT_TRUE(m_bar->GetToolSettings().ClearAngle);
    // Any immediate send would do here; it shows that the waiting flag goes out with the next
    // record.
    ClickCheck(m_bar->GetFeaturesCheck());
    EXPECT_TRUE(Sent().ClearAngle);
}

TEST_F(TransformToolbarTest, ScaleModesAndNoSelection)
{
    Load(200.0, 80.0, 0, 0, true, TRANSFORM_SCALE_NONE);
    // The list type is spelled out because the controls are of different classes, from which a
    // common pointer type cannot be deduced.
    for (wxWindow* w : std::initializer_list<wxWindow*> {m_bar->GetWidthField(), m_bar->GetHeightField(),
                                                         m_bar->GetWidthUnitChoice(), m_bar->GetLockToggle()})
        EXPECT_FALSE(w->IsEnabled());
    EXPECT_EQ(m_bar->GetWidthField()->GetValue(), "");
    EXPECT_TRUE(m_bar->GetRotationCombo()->IsEnabled());
    EXPECT_TRUE(m_bar->GetClearAngleButton()->IsEnabled());

    Load(200.0, 80.0, 0, 0, true, TRANSFORM_SCALE_PROPORTIONAL);
    // The toggle shows the lock that this mode imposes, but the user cannot change it, and the
    // record's own LockProportions stays false, as the last check of this block confirms.
    EXPECT_TRUE(m_bar->GetLockToggle()->GetValue());
    EXPECT_FALSE(m_bar->GetLockToggle()->IsEnabled());
    EXPECT_EQ(m_bar->GetWidthField()->GetValue(), "200");
    // proportional mode scales the height although the record's lock is off
    TypeInto(m_bar->GetWidthField(), "100");
    EXPECT_EQ(m_bar->GetHeightField()->GetValue(), "40");
    m_bar->GetSendTimer().Notify();
    Pump(3);
    EXPECT_EQ(Sent().SelectionHeight, 40.0);
    EXPECT_FALSE(Sent().LockProportions);

    m_mainFrame->received.clear();
    // Makes sure the case is really met: losing the selection empties and disables the field that
    // has the focus. Treated as leaving the field, the empty text would read as 0 and post the
    // minimum of 10.
    ASSERT_TRUE(m_bar->GetWidthField()->HasFocus());
    Load(200.0, 80.0, 0, 0, false, TRANSFORM_SCALE_FREE);
    EXPECT_TRUE(m_mainFrame->received.empty()) << "the emptied field that had the focus takes nothing";
    EXPECT_EQ(m_bar->GetToolSettings().SelectionWidth, 200.0);
    for (wxWindow* w : std::initializer_list<wxWindow*> {m_bar->GetLockToggle(), m_bar->GetWidthField(),
                                                         m_bar->GetHeightField(), m_bar->GetWidthUnitChoice(),
                                                         m_bar->GetHeightUnitChoice(), m_bar->GetRotationCombo(),
                                                         m_bar->GetClearAngleButton()})
        EXPECT_FALSE(w->IsEnabled());
    // the apply switches keep working and post at once
    ClickCheck(m_bar->GetChildrenCheck());
    ASSERT_EQ(Posts(), 1u);
    EXPECT_FALSE(Sent().ApplyToChildren);
    ClickCheck(m_bar->GetFeaturesCheck());
    ASSERT_EQ(Posts(), 2u);
    EXPECT_TRUE(Sent().ApplyToFeatures);
    ExpectPostsWellFormed();
}

TEST_F(TransformToolbarTest, LockToggle)
{
    Load(200.0, 80.0, 0, 0);
    ClickOn(m_bar->GetLockToggle());
    ASSERT_EQ(Posts(), 1u);
    EXPECT_TRUE(Sent().LockProportions);
    // a pending typed size goes with the immediate send, not twice
    TypeInto(m_bar->GetWidthField(), "300");
    ASSERT_TRUE(m_bar->GetSendTimer().IsRunning());
    ClickOn(m_bar->GetLockToggle());
    EXPECT_FALSE(m_bar->GetSendTimer().IsRunning());
    // Two clicks, two posts: the second carries the typed size as well, so the pending timer has
    // to be stopped or the same size would go out again.
    ASSERT_EQ(Posts(), 2u);
    EXPECT_EQ(Sent().SelectionWidth, 300.0);
    EXPECT_EQ(Sent().SelectionHeight, 120.0);
    EXPECT_FALSE(Sent().LockProportions);
}

TEST_F(TransformToolbarTest, SelectByTypeAndItsOptions)
{
    Load(200.0, 80.0, 0, 0);
    EXPECT_FALSE(m_bar->GetItemOptionsButton()->IsEnabled());
    ClickCheck(m_bar->GetItemSelectionCheck());
    ASSERT_EQ(Posts(), 1u);
    EXPECT_TRUE(Sent().ItemSelection);
    EXPECT_TRUE(m_bar->GetItemOptionsButton()->IsEnabled());

    DialogDriver driver;
    // Runs inside the dialog's modal loop and has to end it by a click; the driver reports a
    // dialog left open as a failure.
    driver.drive = [this](wxDialog* dialog) {
        EXPECT_EQ(dialog->GetTitle(), "Item Options");
        EXPECT_EQ(dialog->GetId(), 8999);
        EXPECT_NE(dialog->GetBackgroundColour(), g_darkFrameBackgroundColor) << "the light theme";
        ClickCheck(dialog->FindWindow(9036));   // untick "Wall Towers"
        ClickOn(dialog->FindWindow(wxID_CANCEL));
    };
    ClickOn(m_bar->GetItemOptionsButton());
    Pump(10);
    EXPECT_EQ(driver.dialogs, 1);
    EXPECT_EQ(Posts(), 1u) << "cancelled: nothing sent";

    // Replaces the steps for the second opening. As the first was cancelled, the selection still
    // has its 64 bits set here.
    driver.drive = [this](wxDialog* dialog) { ClickOn(dialog->FindWindow(9001)); ClickOn(dialog->FindWindow(9038)); };
    ClickOn(m_bar->GetItemOptionsButton());
    Pump(10);
    ASSERT_EQ(Posts(), 2u);
    // The bits in kAllKinds are cleared and those outside it stay set, so the value is not simply
    // 0.
    EXPECT_EQ(Sent().SelectionItemTypes, ~CSelectionItemOptionsDlg::kAllKinds);
}

TEST_F(TransformToolbarTest, LockImageBySizeAndTemperature)
{
    std::vector<wxString> asked;
    WatchResourceImagesForTesting([&asked](const wxString& name) { asked.push_back(name); });
    m_bar->SetUISize(UI_SIZE_MEDIUM);
    m_bar->SetAppColorTemp(APP_COLOR_WARM);
    // A size outside the known ones asks for no image, so two names are expected from three calls,
    // and the medium picture stays in use.
    m_bar->SetUISize(static_cast<UISize>(5));
    // Takes the watcher away while the list still exists; it holds a reference to this local
    // variable.
    WatchResourceImagesForTesting({});
    EXPECT_EQ(asked, (std::vector<wxString> {"/Toolbar Buttons/Blue/LockMD", "/Toolbar Buttons/Orange/LockMD"}));
    EXPECT_EQ(m_bar->GetLockImage().GetSize(), wxSize(24, 24));
    EXPECT_TRUE(ShowsSomething(m_bar->GetLockImage()));
    EXPECT_EQ(m_bar->GetLockToggle()->GetBitmap().GetSize(), wxSize(24, 24));
}

TEST_F(TransformToolbarTest, WithoutAMainWindowNothingIsPosted)
{
    Load(200.0, 80.0, 0, 0);
    // From here on there is no receiver. Typing, the timer and the check box must still work on
    // the bar's own record, and the timer must still stop.
    SetMainFrameTargetForTesting(nullptr);
    TypeInto(m_bar->GetWidthField(), "120");
    m_bar->GetSendTimer().Notify();
    ClickCheck(m_bar->GetFeaturesCheck());
    // The receiver is put back before the pump, so an event that had been queued for later instead
    // of dropped could still arrive and be noticed.
    SetMainFrameTargetForTesting(m_mainFrame.get());
    Pump(5);
    EXPECT_TRUE(m_mainFrame->received.empty());
    EXPECT_EQ(m_bar->GetToolSettings().SelectionWidth, 120.0);
    EXPECT_FALSE(m_bar->GetSendTimer().IsRunning());
}
