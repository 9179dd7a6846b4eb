#include <climits>
#include <wx/app.h>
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
    wxSlider* Slider() const { return m_combo->GetSliderPopup()->GetSlider(); }
    // A slider move as the toolkit reports it.
    void MoveSlider(int value)
    {
        Slider()->SetValue(value);
        wxScrollEvent scroll(wxEVT_SCROLL_THUMBTRACK, wxSliderFrame::ID_SLIDER, value, wxHORIZONTAL);
        scroll.SetEventObject(Slider());
        Slider()->GetEventHandler()->ProcessEvent(scroll);
    }
    bool FieldHasFocus() const
    {
        wxWindow* focus = wxWindow::FindFocus();
        return focus && (focus == m_combo || focus == m_combo->GetTextCtrl());
    }

    wxComboSlider* m_combo = nullptr;
};

} // namespace

TEST(ComboSliderRules, PageSizeLeadingNumberAndPlacement)
{
    EXPECT_EQ(1, wxSliderFrame::PageSize(0, 5));
    EXPECT_EQ(10, wxSliderFrame::PageSize(0, 100));
    EXPECT_EQ(1, wxSliderFrame::PageSize(10, 10));
    EXPECT_EQ(40, wxSliderFrame::PageSize(-200, 200));

    const struct { const char* text; int value; } numbers[] = {
        {"17px", 17}, {"abc", 0}, {" 8", 8}, {"", 0}, {"42 %", 42}, {"\t 5 6", 5}, {"-12 px", -12},
        {"+7", 7}, {"-", 0}, {"99999999999999999999", INT_MAX}, {"-99999999999999999999", INT_MIN},
        {"2147483647", INT_MAX}, {"-2147483648", INT_MIN}, {"x12", 0},
    };
    for (const auto& n : numbers)
        EXPECT_EQ(n.value, wxComboSlider::ParseLeadingInteger(n.text)) << '"' << n.text << '"';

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
    wxUIActionSimulator sim;
    MovePointerTo(wxPoint(slider.x + 8, slider.y + slider.height / 2));
    sim.MouseDown();
    PumpEvents();
    MovePointerTo(wxPoint(slider.x + slider.width / 2, slider.y + slider.height / 2));
    MovePointerTo(wxPoint(slider.GetRight() - 2, slider.y + slider.height / 2));
    sim.MouseUp();
    PumpUntil([&] { return Slider()->GetValue() > 50 && m_combo->GetValue().EndsWith("px"); });
    PumpEvents(60);
    const int value = Slider()->GetValue();
    EXPECT_GT(value, 50);
    EXPECT_EQ(wxString::Format("%d px", value), m_combo->GetValue());
    EXPECT_GE(texts.Count(), 1);
    EXPECT_EQ(501, texts.LastId());
    m_combo->DropHideSlider(true);
    PumpEvents();
}

TEST_F(ComboSliderTest, TypedTextMovesTheSlider)
{
    EventCounter texts(m_frame, wxEVT_TEXT);
    wxUIActionSimulator sim;
    ClickAndWait(m_combo->GetTextCtrl(), m_combo->GetTextCtrl()->GetScreenRect().GetPosition() + wxPoint(10, 8));
    const struct { const char* typed; int value; } cases[] = {{"17px", 17}, {"abc", 0}, {" 8", 8}};
    for (const auto& c : cases) {
        m_combo->ChangeValue("");
        Slider()->SetValue(50);
        const int before = texts.Count();
        sim.Text(c.typed);
        PumpUntil([&] { return m_combo->GetValue() == c.typed; });
        PumpEvents(40);
        EXPECT_EQ(c.typed, m_combo->GetValue());
        EXPECT_EQ(c.value, Slider()->GetValue()) << c.typed;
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
    if (wxGetEnv("VLT_SHOT_DIR", &folder)) {
        const wxImage image = GrabScreenArea(around.x, around.y, around.width, around.height);
        image.Scale(image.GetWidth() * 3, image.GetHeight() * 3, wxIMAGE_QUALITY_NEAREST)
            .SaveFile(folder + "/combo-slider-open.png", wxBITMAP_TYPE_PNG);
    }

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
    wxUIActionSimulator sim;
    const wxRect rect = m_combo->GetScreenRect();
    MovePointerTo(wxPoint(rect.GetRight() - 6, rect.y + rect.height / 2));
    sim.MouseClick();
    EXPECT_TRUE(PumpUntil([&] { return m_combo->IsSliderShown(); }));
    EXPECT_TRUE(m_combo->GetSliderPopup()->IsShown());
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
    EventCounter hides(m_frame, VLT_HIDE_SLIDER);
    m_combo->DropHideSlider(false);
    PumpEvents();
    wxCommandEvent request(VLT_HIDE_SLIDER, 0);
    request.SetEventObject(other->GetSliderPopup());
    m_combo->GetEventHandler()->ProcessEvent(request);
    EXPECT_TRUE(m_combo->IsSliderShown());
    EXPECT_TRUE(m_combo->GetSliderPopup()->IsShown());
    EXPECT_EQ(1, hides.Count());
    EXPECT_EQ(other->GetSliderPopup(), hides.LastObject());

    request.SetEventObject(m_combo->GetSliderPopup());
    m_combo->GetEventHandler()->ProcessEvent(request);
    EXPECT_FALSE(m_combo->IsSliderShown());
    EXPECT_EQ(1, hides.Count());
}

TEST_F(ComboSliderTest, DynamicallyCreatedComboHasNoPopup)
{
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
    m_combo->Popup();
    EXPECT_TRUE(m_combo->IsSliderShown());
    m_combo->Dismiss();
    EXPECT_FALSE(m_combo->IsSliderShown());
    m_combo->ShowPopup();
    m_combo->HidePopup();
    EXPECT_FALSE(m_combo->GetSliderPopup()->IsShown());

    wxUIActionSimulator sim;
    ClickAndWait(m_combo->GetTextCtrl(), m_combo->GetTextCtrl()->GetScreenRect().GetPosition() + wxPoint(10, 8));
    sim.Char(WXK_DOWN, wxMOD_ALT);
    EXPECT_TRUE(PumpUntil([&] { return m_combo->IsSliderShown(); }));
    m_combo->DropHideSlider(true);
    PumpEvents();
}
