/*
 * Tests a combo field whose drop-down is a separate slider window. Text and slider follow each
 * other: text moves the slider, while a slider move and a hide request reach the field through the
 * event queue, so the tests pump in between. The popup is made when first needed, and some tests
 * check that this delay changes nothing a user can see. Others cover focus, placement, colours
 * compared with the toolkit's plain combo, and the width fitted to a text.
 */
#include <climits>
#include <random>
#include <wx/app.h>
#include <wx/panel.h>
#include <wx/slider.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>
#include "WindowTestSupport.h"
#include "controls/ComboSlider.h"
#include "controls/SliderFrame.h"

namespace {

class ComboSliderTest : public ShownFrameTest
{
protected:
    void SetUp() override
    {
        ShownFrameTest::SetUp();
        m_combo = new wxComboSlider(m_frame, 501, "0", wxPoint(20, 20), wxSize(120, -1));
        PumpEvents();
    }
    // GetSliderPopup makes the popup when the combo has none yet, so using this helper also ends
    // the state in which there is no popup.
    wxSlider* Slider() const { return m_combo->GetSliderPopup()->GetSlider(); }
    // A slider move as the toolkit reports it.
    void MoveSlider(int value)
    {
        // SetValue on a slider sends no event; the scroll event below is what reports the move.
        Slider()->SetValue(value);
        wxScrollEvent scroll(wxEVT_SCROLL_THUMBTRACK, wxSliderFrame::ID_SLIDER, value, wxHORIZONTAL);
        scroll.SetEventObject(Slider());
        Slider()->GetEventHandler()->ProcessEvent(scroll);
    }
    bool FieldHasFocus() const
    {
        wxWindow* focus = wxWindow::FindFocus();
        // The combo may hand the focus to its inner text control, so either one counts.
        return focus && (focus == m_combo || focus == m_combo->GetTextCtrl());
    }

    wxComboSlider* m_combo = nullptr;
};

} // namespace

TEST(ComboSliderRules, PageSizeLeadingNumberAndPlacement)
{
    // A tenth of the range, but at least 1: 5 / 10 would be 0, and 400 / 10 is 40.
    EXPECT_EQ(1, wxSliderFrame::PageSize(0, 5));
    EXPECT_EQ(10, wxSliderFrame::PageSize(0, 100));
    EXPECT_EQ(1, wxSliderFrame::PageSize(10, 10));
    EXPECT_EQ(40, wxSliderFrame::PageSize(-200, 200));

    // Leading blanks and tabs are skipped, then a sign and digits are read up to the first other
    // character. Without digits the result is 0, and a number beyond the int range stops at the
    // nearer end of it.
    const struct { const char* text; int value; } numbers[] = {
        {"17px", 17}, {"abc", 0}, {" 8", 8}, {"", 0}, {"42 %", 42}, {"\t 5 6", 5}, {"-12 px", -12},
        {"+7", 7}, {"-", 0}, {"99999999999999999999", INT_MAX}, {"-99999999999999999999", INT_MIN},
        {"2147483647", INT_MAX}, {"-2147483648", INT_MIN}, {"x12", 0},
    };
    for (const auto& n : numbers)
        EXPECT_EQ(n.value, wxComboSlider::ParseLeadingInteger(n.text)) << '"' << n.text << '"';

    // The popup is right-aligned to the field, 2 pixels further left and 1 pixel up over its lower
    // edge: x = 200 + 80 - 120 - 2 = 158, y = 300 + 22 - 1 = 321. The second case shows that a
    // negative x is kept.
    EXPECT_EQ(wxPoint(158, 321), wxComboSlider::PopupPosition(wxPoint(200, 300), wxSize(80, 22), 120));
    EXPECT_EQ(wxPoint(-2, 9), wxComboSlider::PopupPosition(wxPoint(0, 0), wxSize(100, 10), 100));
}

TEST_F(ComboSliderTest, SetRangeReachesTheSlider)
{
    wxSliderFrame* popup = m_combo->GetSliderPopup();
    ASSERT_NE(nullptr, popup);
    EXPECT_EQ(15999, popup->GetId());
    EXPECT_EQ(16000, Slider()->GetId());
    EXPECT_EQ(m_combo, popup->GetParent());
    EXPECT_EQ("wxSliderFrame", popup->GetTitle());
    EXPECT_FALSE(popup->IsShown());
    EXPECT_EQ(0, Slider()->GetMin());
    EXPECT_EQ(100, Slider()->GetMax());
    EXPECT_EQ(0, popup->GetPos());
    popup->SetPos(12);
    EXPECT_EQ(12, Slider()->GetValue());
    m_combo->SetRange(0, 5);
    EXPECT_EQ(0, Slider()->GetMin());
    EXPECT_EQ(5, Slider()->GetMax());
    EXPECT_EQ(1, Slider()->GetPageSize());
    m_combo->SetRange(0, 100);
    EXPECT_EQ(10, Slider()->GetPageSize());
}

TEST_F(ComboSliderTest, SliderMoveWritesNumberBlankAndUnits)
{
    EventCounter texts(m_frame, wxEVT_TEXT);
    m_combo->SetUnits("%");
    MoveSlider(42);
    EXPECT_EQ("0", m_combo->GetValue());   // the move arrives through the queue
    PumpEvents();
    EXPECT_EQ("42 %", m_combo->GetValue());
    EXPECT_EQ(1, texts.Count());
    EXPECT_EQ(501, texts.LastId());
    EXPECT_EQ(m_combo, texts.LastObject());

    m_combo->SetUnits("");
    m_combo->ChangeValue("");
    MoveSlider(42);
    PumpEvents();
    // The blank after the number is written even when the units are empty. The text still reads as
    // 42, so the slider stays in place.
    EXPECT_EQ("42 ", m_combo->GetValue());
    EXPECT_EQ(42, Slider()->GetValue());
}

TEST_F(ComboSliderTest, RealDragOfTheShownSliderWritesItsValue)
{
    EventCounter texts(m_frame, wxEVT_TEXT);
    m_combo->SetUnits("px");
    m_combo->DropHideSlider(false);
    PumpEvents(100);
    // the thumb starts at the left end (value 0): drag it to the right end
    const wxRect slider = Slider()->GetScreenRect();
    wxUIActionSimulator& sim = TestInput();
    MovePointerTo(wxPoint(slider.x + 8, slider.y + slider.height / 2));
    sim.MouseDown();
    PumpEvents();
    MovePointerTo(wxPoint(slider.x + slider.width / 2, slider.y + slider.height / 2));
    MovePointerTo(wxPoint(slider.GetRight() - 2, slider.y + slider.height / 2));
    sim.MouseUp();
    // The text follows through the queue after the slider has moved, so both are waited for.
    PumpUntil([&] { return Slider()->GetValue() > 50 && m_combo->GetValue().EndsWith("px"); });
    PumpEvents(60);
    const int value = Slider()->GetValue();
    EXPECT_GT(value, 50);
    // Where exactly the thumb ends up depends on how the toolkit lays out the slider, so the text
    // is compared with the slider's own value.
    EXPECT_EQ(wxString::Format("%d px", value), m_combo->GetValue());
    EXPECT_GE(texts.Count(), 1);
    EXPECT_EQ(501, texts.LastId());
    m_combo->DropHideSlider(true);
    PumpEvents();
}

TEST_F(ComboSliderTest, TypedTextMovesTheSlider)
{
    EventCounter texts(m_frame, wxEVT_TEXT);
    wxUIActionSimulator& sim = TestInput();
    // The click gives the text control the keyboard, without which the simulated keys would go
    // elsewhere.
    ClickAndWait(m_combo->GetTextCtrl(), m_combo->GetTextCtrl()->GetScreenRect().GetPosition() + wxPoint(10, 8));
    const struct { const char* typed; int value; } cases[] = {{"17px", 17}, {"abc", 0}, {" 8", 8}};
    for (const auto& c : cases) {
        m_combo->ChangeValue("");
        // No case expects 50, so each result must come from the typing. This has to follow
        // ChangeValue, which moves the slider itself.
        Slider()->SetValue(50);
        const int before = texts.Count();
        sim.Text(c.typed);
        PumpUntil([&] { return m_combo->GetValue() == c.typed; });
        PumpEvents(40);
        EXPECT_EQ(c.typed, m_combo->GetValue());
        EXPECT_EQ(c.value, Slider()->GetValue()) << c.typed;
        // Typing 17px sends four events; the last two leave the slider at 17, as the letters end
        // the number.
        EXPECT_EQ(static_cast<int>(strlen(c.typed)), texts.Count() - before) << "one event per keystroke";
        EXPECT_EQ(501, texts.LastId());
        EXPECT_EQ(m_combo, texts.LastObject());
    }
}

TEST_F(ComboSliderTest, ChangeValueIsSilentAndSetValueSendsOneEvent)
{
    EventCounter texts(m_frame, wxEVT_TEXT);
    m_combo->ChangeValue("30");
    PumpEvents();
    EXPECT_EQ(30, Slider()->GetValue());
    EXPECT_EQ(0, texts.Count());

    // The text is already 30, so moving the slider away shows that SetValue passes an equal text
    // on as well.
    Slider()->SetValue(0);
    m_combo->SetValue("30");
    EXPECT_EQ(30, Slider()->GetValue());
    EXPECT_EQ(1, texts.Count());   // synchronous
    PumpEvents();
    EXPECT_EQ(1, texts.Count());
    EXPECT_EQ(501, texts.LastId());
    EXPECT_EQ(m_combo, texts.LastObject());
    EXPECT_EQ(wxEVT_TEXT, texts.Last()->GetEventType());
}

TEST_F(ComboSliderTest, DropHideSliderTogglesAndFocusesTheField)
{
    wxSliderFrame* popup = m_combo->GetSliderPopup();
    EXPECT_FALSE(popup->IsShown());
    // False toggles the popup, true closes it if it is open; either way of closing puts the focus
    // into the field.
    m_combo->DropHideSlider(false);
    PumpEvents();
    EXPECT_TRUE(popup->IsShown());
    EXPECT_TRUE(m_combo->IsSliderShown());
    const wxPoint expected = wxComboSlider::PopupPosition(m_combo->ClientToScreen(m_combo->GetClientAreaOrigin()),
                                                          m_combo->GetClientSize(), popup->GetClientSize().x);
    EXPECT_EQ(expected, popup->GetPosition());
    SaveShot(m_frame, "combo-slider-frame");
    const wxRect around = m_combo->GetScreenRect().Union(popup->GetScreenRect()).Inflate(4);
    wxString folder;
    // The enlarged picture is for a person to look at and is written when the variable is set; the
    // test's result does not depend on it.
    if (wxGetEnv("VLT_SHOT_DIR", &folder)) {
        const wxImage image = GrabScreenArea(around.x, around.y, around.width, around.height);
        image.Scale(image.GetWidth() * 3, image.GetHeight() * 3, wxIMAGE_QUALITY_NEAREST)
            .SaveFile(folder + "/combo-slider-open.png", wxBITMAP_TYPE_PNG);
    }

    // The focus is moved away first, or the check below could pass because the field had it all
    // along.
    m_frame->SetFocus();
    PumpEvents();
    m_combo->DropHideSlider(false);
    PumpEvents();
    EXPECT_FALSE(popup->IsShown());
    EXPECT_FALSE(m_combo->IsSliderShown());
    EXPECT_TRUE(FieldHasFocus());

    m_frame->SetFocus();
    PumpEvents();
    m_combo->DropHideSlider(true);   // already closed: still focuses the field
    PumpEvents();
    EXPECT_FALSE(popup->IsShown());
    EXPECT_TRUE(FieldHasFocus());
}

TEST_F(ComboSliderTest, DropButtonClickOpensThePopup)
{
    wxUIActionSimulator& sim = TestInput();
    const wxRect rect = m_combo->GetScreenRect();
    // A point 6 pixels in from the right edge is on the drop button.
    MovePointerTo(wxPoint(rect.GetRight() - 6, rect.y + rect.height / 2));
    sim.MouseClick();
    EXPECT_TRUE(PumpUntil([&] { return m_combo->IsSliderShown(); }));
    EXPECT_TRUE(m_combo->GetSliderPopup()->IsShown());
    m_combo->DropHideSlider(true);
    PumpEvents();
}

// The frame moved while the slider is open (the window manager moves it, a keyboard move): the
// slider would stay behind where the field was. It closes, and the field keeps the keyboard.
TEST_F(ComboSliderTest, MovingTheFrameClosesTheOpenSlider)
{
    const wxRect rect = m_combo->GetScreenRect();
    MovePointerTo(wxPoint(rect.GetRight() - 6, rect.y + rect.height / 2));
    TestInput().MouseClick();
    ASSERT_TRUE(PumpUntil([&] { return m_combo->IsSliderShown() && m_combo->GetSliderPopup()->IsShown(); }));
    const wxPoint before = m_combo->GetScreenPosition();
    m_frame->Move(m_frame->GetPosition() + wxPoint(60, 40));
    PumpUntil([&] { return m_combo->GetScreenPosition() != before; });
    // If the frame stayed where it was, the check for a closed slider would test nothing, so the
    // test stops here.
    ASSERT_NE(m_combo->GetScreenPosition(), before) << "the frame did not move";
    PumpUntil([&] { return !m_combo->GetSliderPopup()->IsShown(); }, 1500);
    const wxRect field = m_combo->GetScreenRect();
    const wxRect popup = m_combo->GetSliderPopup()->GetScreenRect();
    EXPECT_FALSE(m_combo->GetSliderPopup()->IsShown())
        << "the slider stayed at " << popup.x << "," << popup.y << " while the field moved to " << field.x << ","
        << field.y;
    EXPECT_FALSE(m_combo->IsSliderShown());

    // the next press of the drop button opens it again, below the field where it is now
    m_combo->DropHideSlider(false);
    PumpEvents();
    EXPECT_TRUE(m_combo->GetSliderPopup()->IsShown());
    EXPECT_EQ(m_combo->GetSliderPopup()->GetPosition(),
              wxComboSlider::PopupPosition(m_combo->ClientToScreen(m_combo->GetClientAreaOrigin()),
                                           m_combo->GetClientSize(), m_combo->GetSliderPopup()->GetClientSize().x));
    m_combo->DropHideSlider(true);
    PumpEvents();
}

TEST_F(ComboSliderTest, InactivePopupHidesOneLoopPassLater)
{
    m_combo->DropHideSlider(false);
    PumpEvents();
    wxActivateEvent inactive(wxEVT_ACTIVATE, false, wxSliderFrame::ID_POPUP);
    inactive.SetEventObject(m_combo->GetSliderPopup());
    m_combo->GetSliderPopup()->GetEventHandler()->ProcessEvent(inactive);
    EXPECT_TRUE(m_combo->GetSliderPopup()->IsShown());   // the request is queued
    EXPECT_TRUE(m_combo->IsSliderShown());
    // Runs just the queued events. A full pump could bring in activation changes from the window
    // system and blur which event did the hiding.
    wxTheApp->ProcessPendingEvents();
    EXPECT_FALSE(m_combo->GetSliderPopup()->IsShown());
    EXPECT_FALSE(m_combo->IsSliderShown());

    // becoming active asks nothing
    m_combo->DropHideSlider(false);
    wxActivateEvent active(wxEVT_ACTIVATE, true, wxSliderFrame::ID_POPUP);
    m_combo->GetSliderPopup()->GetEventHandler()->ProcessEvent(active);
    wxTheApp->ProcessPendingEvents();
    EXPECT_TRUE(m_combo->IsSliderShown());
    m_combo->DropHideSlider(true);
}

TEST_F(ComboSliderTest, AnotherCombosHideRequestPassesOn)
{
    auto* other = new wxComboSlider(m_frame, 502, "0", wxPoint(20, 80), wxSize(120, -1));
    // A hide request that the combo does not handle climbs on to the frame, where this counter
    // sees it.
    EventCounter hides(m_frame, VLT_HIDE_SLIDER);
    m_combo->DropHideSlider(false);
    PumpEvents();
    wxCommandEvent request(VLT_HIDE_SLIDER, 0);
    // The event's object tells the combo whose popup is meant: another popup's request is passed
    // on, its own is used up.
    request.SetEventObject(other->GetSliderPopup());
    m_combo->GetEventHandler()->ProcessEvent(request);
    EXPECT_TRUE(m_combo->IsSliderShown());
    EXPECT_TRUE(m_combo->GetSliderPopup()->IsShown());
    EXPECT_EQ(1, hides.Count());
    EXPECT_EQ(other->GetSliderPopup(), hides.LastObject());

    request.SetEventObject(m_combo->GetSliderPopup());
    m_combo->GetEventHandler()->ProcessEvent(request);
    EXPECT_FALSE(m_combo->IsSliderShown());
    // Still 1: the combo's own request did not reach the frame.
    EXPECT_EQ(1, hides.Count());
}

TEST_F(ComboSliderTest, DynamicallyCreatedComboHasNoPopup)
{
    // Creation by class name uses the default constructor, with the window made later by Create. A
    // combo built this way stays without a popup, so dropping does nothing, while its text events
    // work as usual.
    auto* combo = wxDynamicCast(wxCreateDynamicObject("wxComboSlider"), wxComboSlider);
    ASSERT_NE(nullptr, combo);
    ASSERT_TRUE(combo->Create(m_frame, 503, "5", wxPoint(20, 140), wxSize(120, -1)));
    EXPECT_EQ(nullptr, combo->GetSliderPopup());
    combo->DropHideSlider(false);
    EXPECT_FALSE(combo->IsSliderShown());
    EventCounter texts(m_frame, wxEVT_TEXT);
    combo->SetValue("12");
    EXPECT_EQ(1, texts.Count());
    EXPECT_EQ(503, texts.LastId());
}

TEST_F(ComboSliderTest, ColoursReachThePopupAndItsSlider)
{
    EXPECT_TRUE(m_combo->SetBackgroundColour(wxColour(37, 37, 38)));
    m_combo->SetForegroundColour(wxColour(241, 241, 241));
    EXPECT_EQ(wxColour(37, 37, 38), m_combo->GetSliderPopup()->GetBackgroundColour());
    EXPECT_EQ(wxColour(37, 37, 38), Slider()->GetBackgroundColour());
    EXPECT_EQ(wxColour(241, 241, 241), Slider()->GetForegroundColour());
    EXPECT_EQ(wxColour(37, 37, 38), m_combo->GetBackgroundColour());
}

TEST_F(ComboSliderTest, ComboPopupCallsAndKeysWorkTheSlider)
{
    // the toolkit's popup is never made: its calls must not reach for it
    m_combo->Popup();
    EXPECT_TRUE(m_combo->IsSliderShown());
    // Popup leaves an open slider open, unlike DropHideSlider(false), which would close it.
    m_combo->Popup();
    EXPECT_TRUE(m_combo->IsSliderShown());
    m_combo->Dismiss();
    EXPECT_FALSE(m_combo->IsSliderShown());
    m_combo->ShowPopup();
    m_combo->HidePopup();
    EXPECT_FALSE(m_combo->GetSliderPopup()->IsShown());

    wxUIActionSimulator& sim = TestInput();
    ClickAndWait(m_combo->GetTextCtrl(), m_combo->GetTextCtrl()->GetScreenRect().GetPosition() + wxPoint(10, 8));
    sim.Char(WXK_DOWN, wxMOD_ALT);
    EXPECT_TRUE(PumpUntil([&] { return m_combo->IsSliderShown(); }));
    m_combo->DropHideSlider(true);
    PumpEvents();
}

namespace {

// What a user or a test can read of a combo's popup and its slider.
struct PopupState {
    int min, max, value, page;
    wxColour popupBackground, popupForeground, sliderBackground, sliderForeground;
    wxSize clientSize;
    wxString title;
    bool shown;
};

PopupState StateOf(wxComboSlider* combo)
{
    // For the late combo this call may be the one that makes the popup, after all the other calls
    // have gone by.
    wxSliderFrame* popup = combo->GetSliderPopup();
    wxSlider* slider = popup->GetSlider();
    // The values go into the struct by position and have to stay in the order of its fields.
    return {slider->GetMin(), slider->GetMax(), slider->GetValue(), slider->GetPageSize(),
            popup->GetBackgroundColour(), popup->GetForegroundColour(), slider->GetBackgroundColour(),
            slider->GetForegroundColour(), popup->GetClientSize(), popup->GetTitle(), popup->IsShown()};
}

void ExpectSameState(const PopupState& a, const PopupState& b, const std::string& where)
{
    EXPECT_EQ(a.min, b.min) << where;
    EXPECT_EQ(a.max, b.max) << where;
    EXPECT_EQ(a.value, b.value) << where;
    EXPECT_EQ(a.page, b.page) << where;
    EXPECT_EQ(a.popupBackground, b.popupBackground) << where;
    EXPECT_EQ(a.popupForeground, b.popupForeground) << where;
    EXPECT_EQ(a.sliderBackground, b.sliderBackground) << where;
    EXPECT_EQ(a.sliderForeground, b.sliderForeground) << where;
    EXPECT_EQ(a.clientSize, b.clientSize) << where;
    EXPECT_EQ(a.title, b.title) << where;
    EXPECT_EQ(a.shown, b.shown) << where;
}

} // namespace

// The popup is made when first needed; until then what it would have been told is kept. A combo
// whose popup is made at once (as every combo's used to be) and one whose popup is made late,
// after the same calls, must show the same slider and colours.
TEST_F(ComboSliderTest, PopupMadeLateMatchesOneMadeAtOnce)
{
    // A null colour takes a window back to its default colour, so a popup made late has to end up
    // with that too.
    const wxColour colours[] = {wxColour(37, 37, 38), wxColour(241, 241, 241), wxColour(255, 0, 0), wxNullColour};
    const char* texts[] = {"", "abc", "0", "7 px", "-3", "100", "250 %", "99999999999", "-99999999999", " 42"};
    // min == max, a range of one, huge ends, the default range again
    const std::pair<int, int> ranges[] = {{0, 100}, {0, 5}, {10, 10}, {-200, 200}, {3, 8}, {0, 1},
                                          {-1000000, 1000000}, {50, 60}, {-5, -5}};
    for (unsigned seed = 1; seed <= 40; ++seed) {
        // The generator's numbers are fixed by the seed, so the seed named in a failure brings
        // back the same calls.
        std::mt19937 random(seed);
        auto* early = new wxComboSlider(m_frame, 601, "0", wxPoint(20, 200), wxSize(120, -1));
        early->GetSliderPopup();   // made with the combo
        auto* late = new wxComboSlider(m_frame, 602, "0", wxPoint(20, 240), wxSize(120, -1));
        EXPECT_FALSE(late->IsSliderPopupMade());
        // seed 1 does nothing at all; the others up to 60 calls, past the kept-call limit
        const int calls = seed == 1 ? 0 : static_cast<int>(random() % 60);
        // A position from 0 to calls. With the last value the loop ends before reaching it, and
        // the popup is left for StateOf to make.
        const int makeAt = static_cast<int>(random() % (calls + 1));
        for (int i = 0; i < calls; ++i) {
            // Seeds divisible by 3 make the late popup in the middle of the calls, so that some
            // are kept for it and the rest reach it directly.
            if (i == makeAt && seed % 3 == 0)
                late->GetSliderPopup();
            // Each round draws one kind of call and its argument once and gives both combos the
            // same.
            const unsigned what = random() % 6;
            if (what == 0) {
                const auto& r = ranges[random() % std::size(ranges)];
                early->SetRange(r.first, r.second);
                late->SetRange(r.first, r.second);
            } else if (what == 1) {
                const char* text = texts[random() % std::size(texts)];
                early->ChangeValue(text);
                late->ChangeValue(text);
            } else if (what == 2) {
                const char* text = texts[random() % std::size(texts)];
                early->SetValue(text);
                late->SetValue(text);
            } else if (what == 3) {
                const wxColour& colour = colours[random() % std::size(colours)];
                early->SetBackgroundColour(colour);
                late->SetBackgroundColour(colour);
            } else if (what == 4) {
                const wxColour& colour = colours[random() % std::size(colours)];
                early->SetForegroundColour(colour);
                late->SetForegroundColour(colour);
            } else {
                // Closing a slider that is not open must not make a difference either, whether or
                // not there is a popup.
                early->DropHideSlider(true);
                late->DropHideSlider(true);
            }
        }
        PumpEvents(5);
        const std::string where = "seed " + std::to_string(seed);
        // Field text and colour are compared before StateOf makes a popup that is still missing.
        EXPECT_EQ(early->GetValue(), late->GetValue()) << where;
        EXPECT_EQ(early->GetBackgroundColour(), late->GetBackgroundColour()) << where;
        ExpectSameState(StateOf(early), StateOf(late), where);
        EXPECT_TRUE(late->IsSliderPopupMade());
        // Deleted at once, so that the next pair can stand in the same place without the old one
        // over it.
        delete early;
        delete late;
    }
}

TEST_F(ComboSliderTest, FieldNeverDroppedMakesNoPopup)
{
    auto* combo = new wxComboSlider(m_frame, 603, "5", wxPoint(20, 200), wxSize(120, -1));
    // These calls come before there is a popup, so they have to be kept for it.
    combo->SetRange(0, 50);
    combo->SetValue("12");
    combo->SetBackgroundColour(wxColour(37, 37, 38));
    m_frame->SetFocus();
    PumpEvents();
    combo->DropHideSlider(true);   // closing a field never opened still focuses it
    PumpEvents();
    EXPECT_FALSE(combo->IsSliderPopupMade());
    EXPECT_FALSE(combo->IsSliderShown());
    wxWindow* focus = wxWindow::FindFocus();
    EXPECT_TRUE(focus == combo || focus == combo->GetTextCtrl());

    combo->DropHideSlider(false);   // the first drop makes it, told all it missed
    PumpEvents();
    ASSERT_TRUE(combo->IsSliderPopupMade());
    EXPECT_TRUE(combo->IsSliderShown());
    EXPECT_EQ(12, combo->GetSliderPopup()->GetPos());
    EXPECT_EQ(50, combo->GetSliderPopup()->GetSlider()->GetMax());
    // 50 / 10 = 5: the range set before the popup existed gives the page size as well.
    EXPECT_EQ(5, combo->GetSliderPopup()->GetSlider()->GetPageSize());
    EXPECT_EQ(wxColour(37, 37, 38), combo->GetSliderPopup()->GetSlider()->GetBackgroundColour());
    combo->DropHideSlider(true);
    PumpEvents();
}

namespace {

// Reads the colour a combo paints its text area with.
template <typename Combo>
struct TextAreaProbe : Combo {
    using Combo::Combo;
    // The member belongs to a base that depends on the template argument, so its name is found
    // through this->. Being derived gives access to what the combo keeps protected.
    wxColour TextAreaColour() const { return this->m_tcBgCol; }
    bool TextAreaColourSet() const { return this->m_hasTcBgCol; }
};

} // namespace

// The combo's own colours come from the toolkit's combo box colours asked once: they must be
// those the plain combo control asks for each time, on any parent, before and after a system
// colour change, and the two must paint alike.
TEST_F(ComboSliderTest, ThemeColoursMatchThePlainCombo)
{
    // A null colour leaves the panel at the theme's own, the others give a dark and a light
    // parent.
    const wxColour parents[] = {wxNullColour, wxColour(37, 37, 38), wxColour(200, 220, 240)};
    for (const wxColour& parentColour : parents) {
        auto* panel = new wxPanel(m_frame, wxID_ANY, wxPoint(0, 180), wxSize(400, 200));
        if (parentColour.IsOk())
            panel->SetBackgroundColour(parentColour);
        for (int round = 0; round < 2; ++round) {
            // The two combos stand side by side, the second round 80 pixels lower, because
            // overlapping windows would spoil the grabbed pictures.
            auto* plain = new TextAreaProbe<wxComboCtrl>(panel, wxID_ANY, "17 px", wxPoint(10, 10 + 80 * round),
                                                         wxSize(120, -1));
            auto* combo = new TextAreaProbe<wxComboSlider>(panel, wxID_ANY, "17 px",
                                                           wxPoint(200, 10 + 80 * round), wxSize(120, -1));
            const std::string where = parentColour.GetAsString().ToStdString() + " round " + std::to_string(round);
            if (round == 1) {
                // a theme change reaches both (the combo's cached colours are asked again)
                wxSysColourChangedEvent changed;
                plain->GetEventHandler()->ProcessEvent(changed);
                combo->GetEventHandler()->ProcessEvent(changed);
            }
            EXPECT_EQ(plain->GetForegroundColour(), combo->GetForegroundColour()) << where;
            EXPECT_EQ(plain->GetBackgroundColour(), combo->GetBackgroundColour()) << where;
            EXPECT_EQ(plain->TextAreaColour(), combo->TextAreaColour()) << where;
            EXPECT_EQ(plain->TextAreaColourSet(), combo->TextAreaColourSet()) << where;
            EXPECT_EQ(plain->GetSize(), combo->GetSize()) << where;
            EXPECT_EQ(plain->GetTextCtrl()->GetBackgroundColour(), combo->GetTextCtrl()->GetBackgroundColour())
                << where;
            EXPECT_EQ(plain->GetTextCtrl()->GetForegroundColour(), combo->GetTextCtrl()->GetForegroundColour())
                << where;

            panel->Refresh();
            panel->Update();
            PumpEvents(60);
            const wxRect a = plain->GetScreenRect();
            const wxRect b = combo->GetScreenRect();
            const wxImage shownPlain = GrabScreenArea(a.x, a.y, a.width, a.height);
            const wxImage shownCombo = GrabScreenArea(b.x, b.y, b.width, b.height);
            // Both pictures are read with one index below, so their pixel counts have to agree
            // first.
            ASSERT_EQ(shownPlain.GetWidth() * shownPlain.GetHeight(), shownCombo.GetWidth() * shownCombo.GetHeight());
            int differing = 0;
            // A pixel is three bytes, red, green and blue, and each is compared on its own.
            for (int i = 0; i < shownPlain.GetWidth() * shownPlain.GetHeight() * 3; ++i)
                differing += shownPlain.GetData()[i] != shownCombo.GetData()[i];
            EXPECT_EQ(0, differing) << where;
        }
        panel->Destroy();
        PumpEvents(5);
    }
}

// A field fitted to a text shows it whole: the text's dark columns span as far as in a field with
// room to spare, whatever width the field was made at.
TEST_F(ComboSliderTest, AFieldFittedToATextShowsItWhole)
{
    // Draws the text in a field made at the given width, fitted or not, and gives the distance
    // from the first to the last dark column.
    const auto drawnSpan = [&](int width, bool fit) {
        auto* field = new wxComboSlider(m_frame, 600, "", wxPoint(20, 120), wxSize(width, -1));
        if (fit)
            field->FitToText("100 px");
        field->SetValue("100 px");
        // Shows the text from its start; a field that is too narrow might otherwise have scrolled
        // to the end.
        field->GetTextCtrl()->SetInsertionPoint(0);
        // Without the focus no caret or selection adds dark columns of its own.
        m_frame->SetFocus();
        PumpEvents(60);
        const wxImage image = GrabClientArea(field->GetTextCtrl());
        // These starting values lie crosswise, so a picture without a dark pixel gives a negative
        // span instead of a plausible one.
        int left = image.GetWidth(), right = -1;
        // Dark means a sum below 200 of at most 765, which leaves out a light ground and faint
        // smoothed edges.
        for (int y = 0; y < image.GetHeight(); ++y)
            for (int x = 0; x < image.GetWidth(); ++x)
                if (image.GetRed(x, y) + image.GetGreen(x, y) + image.GetBlue(x, y) < 200) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        field->Destroy();
        return right - left;
    };
    const int whole = drawnSpan(200, false);
    // The span with room to spare is the measure for the others; if nothing was drawn, comparing
    // would prove nothing.
    ASSERT_GT(whole, 20);
    for (int width : {30, 50, 70})
        EXPECT_EQ(drawnSpan(width, true), whole) << "made " << width << " wide";
}

// A field fitted before its first layout, laid out 0 high as in a collapsed section, is fitted as
// wide as one just made at its own height: its drop button counts at the width it is drawn at.
// (Both are fitted just made: a field once drawn answers its entry's room with more.)
TEST_F(ComboSliderTest, AFieldFittedWhileLaidOutZeroHighIsAsWideAsOneAtItsHeight)
{
    for (const char* text : {"300.00 px", "5000.00 px"}) {
        auto* high = new wxComboSlider(m_frame, 600, "", wxPoint(20, 120), wxSize(40, -1));
        auto* low = new wxComboSlider(m_frame, 601, "", wxPoint(20, 180), wxSize(40, -1));
        // This sets the height to 0 and keeps the width of 40, so the two fields differ in height
        // alone when they are fitted.
        low->SetSize(wxSize(40, 0));
        high->FitToText(text);
        low->FitToText(text);
        // The fit covers the text, the drop button and some room around the text, hence greater
        // and not equal.
        EXPECT_GT(high->GetMinSize().x, high->GetTextExtent(text).x + high->GetButtonSize().x) << text;
        EXPECT_EQ(low->GetMinSize().x, high->GetMinSize().x) << text;
        EXPECT_EQ(low->GetSize().y, 0) << "the fit leaves the field's height to its layout";
        high->Destroy();
        low->Destroy();
        PumpEvents();
    }
}
