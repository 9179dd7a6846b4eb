/*
 * Tests a colour control with a hue and saturation field beside a lightness bar, first through its
 * static conversion and geometry functions, then as a live window. The fixture puts a 300 by 200
 * control into a shown frame, and the pixel positions in most tests follow from that size. Results
 * are read from the getters, from grabbed pixels and from the update events counted at the frame.
 * Those events arrive by way of the event loop, so the tests pump it before they count.
 */
#include <cmath>
#include <random>
#include <wx/uiaction.h>
#include "WindowTestSupport.h"
#include "controls/ColorControl.h"

namespace {

// The control's packed colours hold red in the low byte, then green, then blue: 0x007F7FFF gives
// red 255, green 127 and blue 127.
wxColour FromValue(unsigned int v)
{
    return wxColour(v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF);
}

class ColorControlTest : public ShownFrameTest
{
protected:
    void SetUp() override
    {
        ShownFrameTest::SetUp();
        // The size fixes the geometry: the field takes x 10 to 259, the bar x 265 to 284, and both
        // take y 10 to 189.
        m_control = new wxColorControl(m_frame, 16905, wxPoint(10, 10), wxSize(300, 200));
        PumpEvents();
    }
    void TearDown() override
    {
        // A test that stops at a failed assertion in mid-drag leaves the control holding the
        // mouse, and wxWidgets does not accept a window being destroyed while it has the capture.
        if (m_control->HasCapture())
            m_control->ReleaseMouse();
        ShownFrameTest::TearDown();
    }
    wxPoint Screen(int x, int y) const { return m_control->ClientToScreen(wxPoint(x, y)); }

    wxColorControl* m_control = nullptr;
};

} // namespace

TEST(ColorConversion, RgbToHlsTable)
{
    // All three results are fractions of 1, the hue being a share of the colour circle. In the
    // last row the lightness is above one half, so the spread 1 - 128 / 255 is divided by 2 - max
    // - min, which is the same number: the saturation is 1.
    const struct { wxColour colour; double h, l, s; } cases[] = {
        {wxColour(255, 0, 0), 0.0, 0.5, 1.0},
        {wxColour(128, 128, 128), 0.0, 128 / 255.0, 0.0},
        {wxColour(0, 255, 0), 1 / 3.0, 0.5, 1.0},
        {wxColour(0, 0, 255), 2 / 3.0, 0.5, 1.0},
        {wxColour(255, 0, 255), 5 / 6.0, 0.5, 1.0},   // negative hue wrapped
        {wxColour(0, 0, 0), 0.0, 0.0, 0.0},
        {wxColour(255, 255, 255), 0.0, 1.0, 0.0},
        {wxColour(255, 128, 128), 0.0, (1 + 128 / 255.0) / 2, (1 - 128 / 255.0) / (2 - 1 - 128 / 255.0)},
    };
    for (const auto& c : cases) {
        double h = -1, l = -1, s = -1;
        wxColorControl::RGBtoHLS(c.colour, h, l, s);
        EXPECT_NEAR(c.h, h, 1e-12) << c.colour.GetAsString();
        EXPECT_NEAR(c.l, l, 1e-12) << c.colour.GetAsString();
        EXPECT_NEAR(c.s, s, 1e-12) << c.colour.GetAsString();
    }
}

TEST(ColorConversion, HlsToRgbTable)
{
    // The value holds blue, green and red from the high byte to the low one. In the last row m2 is
    // 0.75 + 1 - 0.75 = 1 and the lower bound 2 * 0.75 - 1 = 0.5, so red is 255 while green and
    // blue are 127.5, cut to 127 (0x7F).
    const struct { double h, l, s; unsigned int value; } cases[] = {
        {0.0, 0.5, 1.0, 0x000000FF},
        {0.0, 1.0, 0.0, 0x00FFFFFF},
        {0.7, 1.0, 0.0, 0x00FFFFFF},
        {0.3, 0.0, 0.0, 0x00000000},
        {2 / 3.0, 0.5, 1.0, 0x00FF0000},
        {1.0, 0.5, 1.0, 0x000000FF},   // hue 1 is red again
        {0.0, 0.5, 0.0, 0x007F7F7F},   // 127.5 truncated
        {0.0, 1.0, 0.5, 0x00FFFFFF},   // l 1: m2 is 1
        {0.0, 0.75, 1.0, 0x007F7FFF},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.value, wxColorControl::HLStoRGB_ONE(c.h, c.l, c.s)) << c.h << " " << c.l << " " << c.s;
}

TEST(ColorConversion, RoundTripLosesAtMostTheTruncatedUnit)
{
    std::mt19937 random(32);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int i = 0; i < 5000; ++i) {
        const int r = byte(random), g = byte(random), b = byte(random);
        double h, l, s;
        wxColorControl::RGBtoHLS(wxColour(r, g, b), h, l, s);
        ASSERT_GE(h, 0.0);
        ASSERT_LT(h, 1.0);
        const wxColour back = FromValue(wxColorControl::HLStoRGB_ONE(h, l, s));
        // Converting back truncates, so a part that comes out as 99.9999 becomes 99: one unit of
        // loss is allowed, two are not.
        EXPECT_LE(std::abs(back.Red() - r), 1) << r << " " << g << " " << b;
        EXPECT_LE(std::abs(back.Green() - g), 1) << r << " " << g << " " << b;
        EXPECT_LE(std::abs(back.Blue() - b), 1) << r << " " << g << " " << b;
    }
}

TEST(ColorConversion, GeometryFromTheClientArea)
{
    const auto g = wxColorControl::ComputeGeometry(wxPoint(0, 0), wxSize(300, 200), 0.5);
    EXPECT_EQ(wxRect(10, 10, 250, 180), g.field);
    EXPECT_EQ(wxRect(265, 10, 20, 180), g.bar);
    // The rectangle is 9 high and centred on ty, so it covers y 96 to 104. Its x runs from 274 to
    // 287, past the bar's last column 284.
    EXPECT_EQ(wxRect(274, 96, 14, 9), g.pointerHit);   // ty = 10 + 90
}

TEST_F(ColorControlTest, SetColorShowsTheColourAndPostsNothing)
{
    EventCounter updates(m_frame, wxEVT_COLOR_UPDATED);
    m_control->SetColor(wxColour(255, 0, 0));
    // An event posted by mistake needs time to arrive before a count of 0 means anything.
    PumpEvents(60);
    EXPECT_EQ(0, updates.Count());
    EXPECT_DOUBLE_EQ(0.0, m_control->GetHue());
    EXPECT_DOUBLE_EQ(1.0, m_control->GetSaturation());
    EXPECT_DOUBLE_EQ(0.5, m_control->GetLightness());

    m_control->Refresh();
    m_control->Update();
    PumpEvents();
    const wxImage image = GrabClientArea(m_control);
    SaveShot(m_control, "colour-field-red");
    const wxColour bg = m_control->GetBackgroundColour();
    auto at = [&](int x, int y) { return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)); };
    EXPECT_EQ(bg, at(2, 2));
    // Painted rows take their saturation as (H - 1 - row) / H with H = 180: row 179 gives 0, row 0
    // gives 179 / 180. Without saturation the lightness 0.5 is 127.5, cut to 127.
    EXPECT_EQ(wxColour(127, 127, 127), at(10, 189));           // bottom row: saturation 0
    EXPECT_EQ(FromValue(wxColorControl::HLStoRGB_ONE(125 / 250.0, 0.5, 179 / 180.0)), at(135, 10));
    // the cross-hair at hue 0, saturation 1: (10, 10), arms 4 to 8 pixels from the open centre
    EXPECT_EQ(*wxWHITE, at(10, 16));
    EXPECT_EQ(*wxWHITE, at(16, 10));
    EXPECT_NE(*wxWHITE, at(10, 10));
    // the bar: lightness (H - 1) / H at the top, 0 at the bottom
    EXPECT_EQ(FromValue(wxColorControl::HLStoRGB_ONE(0, 179 / 180.0, 1)), at(270, 10));
    EXPECT_EQ(*wxBLACK, at(270, 189));
    // the pointer at lightness 0.5: its inside has the background colour, its tip in the bar
    EXPECT_EQ(bg, at(284, 100));
    EXPECT_EQ(m_control->GetForegroundColour(), at(279, 100));
}

TEST_F(ColorControlTest, DragFarRightGivesHueOneAndStoresTheClampedPoint)
{
    EventCounter updates(m_frame, wxEVT_COLOR_UPDATED);
    m_control->SetColor(wxColour(0, 0, 255));
    wxUIActionSimulator& sim = TestInput();
    MovePointerTo(Screen(60, 100));
    sim.MouseDown();
    EXPECT_TRUE(PumpUntil([&] { return m_control->IsFieldDragging(); }));
    EXPECT_DOUBLE_EQ(50 / 250.0, m_control->GetHue());
    EXPECT_DOUBLE_EQ(1 - 90 / 180.0, m_control->GetSaturation());
    sim.MouseMove(Screen(200, 100));
    PumpUntil([&] { return m_control->GetLastMousePoint() == wxPoint(200, 100); });
    sim.MouseMove(Screen(700, 100));   // far right of the window, past the bar
    // Waits for any x other than 200, so a wrong clamp fails in the checks below with its real
    // value.
    PumpUntil([&] { return m_control->GetLastMousePoint().x != 200; });
    EXPECT_EQ(1.0, m_control->GetHue());
    // The clamp allows x 260, one past the last field column, because (260 - 10) / 250 is what
    // gives a hue of exactly 1.
    EXPECT_EQ(wxPoint(260, 100), m_control->GetLastMousePoint());
    EXPECT_DOUBLE_EQ(0.5, m_control->GetLightness());   // the bar is not touched
    sim.MouseUp();
    PumpUntil([&] { return !m_control->HasCapture(); });
    PumpEvents(40);
    EXPECT_FALSE(m_control->IsFieldDragging());
    EXPECT_FALSE(m_control->HasCapture());
    ASSERT_GE(updates.Count(), 3);
    EXPECT_EQ(16905, updates.LastId());
    EXPECT_EQ(m_control, updates.LastObject());
    EXPECT_EQ(static_cast<int>(wxColorControl::HLStoRGB_ONE(1.0, 0.5, 0.5)), updates.LastInt());
}

TEST_F(ColorControlTest, PressOnThePointerRightOfTheBarStartsALightnessDrag)
{
    m_control->SetColor(wxColour(255, 0, 0));   // lightness 0.5: pointer at y 100
    EventCounter updates(m_frame, wxEVT_COLOR_UPDATED);
    wxUIActionSimulator& sim = TestInput();
    MovePointerTo(Screen(287, 100));   // right of the bar (265..284), inside the pointer's rectangle
    sim.MouseDown();
    EXPECT_TRUE(PumpUntil([&] { return m_control->IsBarDragging(); }));
    EXPECT_FALSE(m_control->IsFieldDragging());
    EXPECT_EQ(wxPoint(285, 100), m_control->GetLastMousePoint());   // clamped to the bar
    EXPECT_DOUBLE_EQ(0.5, m_control->GetLightness());
    sim.MouseMove(Screen(287, 145));
    PumpUntil([&] { return m_control->GetLastMousePoint().y == 145; });
    // 1 - (145 - 10) / 180 = 0.25; hue and saturation must stay as they were.
    EXPECT_DOUBLE_EQ(0.25, m_control->GetLightness());
    EXPECT_DOUBLE_EQ(0.0, m_control->GetHue());
    EXPECT_DOUBLE_EQ(1.0, m_control->GetSaturation());
    sim.MouseUp();
    PumpUntil([&] { return !m_control->HasCapture(); });
    PumpEvents(40);
    EXPECT_FALSE(m_control->IsBarDragging());
    EXPECT_EQ(static_cast<int>(wxColorControl::HLStoRGB_ONE(0, 0.25, 1)), updates.LastInt());
}

TEST_F(ColorControlTest, PressOutsideBothAreasPostsTheUnchangedColour)
{
    m_control->SetColor(wxColour(0, 255, 0));
    EventCounter updates(m_frame, wxEVT_COLOR_UPDATED);
    ASSERT_TRUE(ClickAndWait(m_control, Screen(4, 195)));
    PumpUntil([&] { return updates.Count() >= 1; });
    // The release must add no second event, so the queue gets more time before the exact count.
    PumpEvents(40);
    EXPECT_EQ(1, updates.Count());
    EXPECT_EQ(0x0000FF00, updates.LastInt());
    EXPECT_FALSE(m_control->IsFieldDragging());
    EXPECT_FALSE(m_control->IsBarDragging());
}

TEST_F(ColorControlTest, NoBarDragWhenTheClientAreaIsTooLow)
{
    // 18 pixels high: the field and bar have no height, but the pointer's rectangle still
    // covers y 5..13 at lightness 0.5
    m_control->SetSize(300, 18);
    m_control->SetColor(wxColour(255, 0, 0));
    PumpEvents();
    EventCounter updates(m_frame, wxEVT_COLOR_UPDATED);
    // Events handed to the handler are processed before ProcessEvent returns, so the drag state
    // can be checked at once; the update event still needs the pump below.
    wxMouseEvent press(wxEVT_LEFT_DOWN);
    // The height left is 18 - 20 = -2, which puts the pointer's centre at 10 - 1 = 9, right where
    // this press lands. A drag started here would have no bar height to work out a lightness from.
    press.SetPosition(wxPoint(280, 9));
    press.SetEventObject(m_control);
    m_control->GetEventHandler()->ProcessEvent(press);
    EXPECT_FALSE(m_control->IsBarDragging());
    EXPECT_DOUBLE_EQ(0.5, m_control->GetLightness());
    PumpEvents();
    EXPECT_EQ(1, updates.Count());
    EXPECT_EQ(0x000000FF, updates.LastInt());
    wxMouseEvent release(wxEVT_LEFT_UP);
    release.SetPosition(wxPoint(280, 9));
    m_control->GetEventHandler()->ProcessEvent(release);
    m_control->Refresh();
    m_control->Update();
    PumpEvents();   // paints without field or bar
}
