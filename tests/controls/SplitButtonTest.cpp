/*
 * Drives a wxSplitButton in a shown frame, partly with real pointer and key input and partly with
 * events handed straight to its handlers, and checks what it reports, its states, its minimum size
 * and its painted pixels. Make has to run first in a test: it builds the button with a three-item
 * menu and binds a handler on the frame that copies the button's answers into m_report as each
 * event arrives. PressDropDown opens the menu and types into it from a timer. Events are pumped
 * before results are read, since a report may come after the input that caused it.
 */
#include <functional>
#include <wx/button.h>
#include <wx/menu.h>
#include <wx/renderer.h>
#include <wx/timer.h>
#include <wx/uiaction.h>
#include "WindowTestSupport.h"
#include "archive/settings/AppSettings.h"
#include "controls/SplitButton.h"

namespace {

// Runs an action on every tick, from the event loop of whatever is modal at the time (a popup
// menu).
class Ticker : public wxTimer
{
public:
    explicit Ticker(std::function<void(Ticker&)> action) : m_action(std::move(action)) {}
    void Notify() override { m_action(*this); }

private:
    // The action is handed the ticker itself so that it can stop its own timer from inside a tick.
    std::function<void(Ticker&)> m_action;
};

// What the frame's handler saw at the latest button event. Only count adds up over a test; the
// other fields are overwritten each time. The -1 values differ from 0, which is a real menu result
// (a click on the main part), so an event that never came cannot pass for one.
struct Report
{
    int count = 0;
    int id = 0;
    int menuResult = -1;
    int dropStateThen = -1;
    wxObject* object = nullptr;
};

class SplitButtonTest : public ShownFrameTest
{
protected:
    void Make(AppColorTheme theme, const wxSize& size = wxSize(160, 32))
    {
        m_button = new wxSplitButton(theme, m_frame, 777, "Open map from file", wxPoint(20, 20), size);
        // The ids 1 to 3 are also the menu results the tests compare with, so the third item gives
        // 3.
        for (int id = 1; id <= 3; ++id)
            m_button->GetSplitButtonMenu()->Append(id, wxString::Format("Recent %d", id));
        // Bound on the frame, so the event must travel up from the button to be counted. The
        // button's state is read here and not after pumping, because the tests ask what it was at
        // the moment of the report.
        m_frame->Bind(wxEVT_BUTTON, [this](wxCommandEvent& e) {
            ++m_report.count;
            m_report.id = e.GetId();
            m_report.object = e.GetEventObject();
            m_report.menuResult = m_button->GetMenuResult();
            m_report.dropStateThen = m_button->GetDropDownState();
        });
        PumpEvents();
    }
    // These points suit the default size of 160 x 32 in Make: x = 40 is on the main part, x = 150
    // on the drop-down part. Another width needs other points.
    wxPoint OnMain() const { return m_button->ClientToScreen(wxPoint(40, 16)); }
    wxPoint OnDropDown() const { return m_button->ClientToScreen(wxPoint(150, 16)); }

    // Presses on the drop-down part; once the menu has been up for a while, the keys are typed
    // into it from a timer. Should the menu still be up a second later, Escape closes it, so a
    // lost key fails the test instead of hanging it.
    void PressDropDown(const std::vector<int>& keys)
    {
        MovePointerTo(OnDropDown());
        int ticksUp = 0;
        bool typed = false;
        Ticker typing([&](Ticker& self) {
            // The state is pressed only while the menu is up. Ticks before that are not counted,
            // and the timer goes on; once the keys are typed, the same state means that the menu
            // has closed, and the timer stops.
            if (m_button->GetDropDownState() != wxCONTROL_PRESSED) {
                if (typed)
                    self.Stop();
                return;
            }
            ++ticksUp;
            wxUIActionSimulator& keyboard = TestInput();
            // With 100 ms ticks the keys go in on the third tick that finds the menu up. From the
            // fourteenth on, over a second after the keys, every tick sends another Escape.
            if (ticksUp == 3) {
                for (int key : keys)
                    keyboard.Char(key);
                typed = true;
            } else if (ticksUp > 13) {
                keyboard.Char(WXK_ESCAPE);
            }
        });
        typing.Start(100);
        wxUIActionSimulator& sim = TestInput();
        sim.MouseDown();
        // Before the press is handled the state is not pressed either, so without the check of
        // typed the wait could end before the menu had opened.
        PumpUntil([&] { return typed && m_button->GetDropDownState() != wxCONTROL_PRESSED; }, 5000);
        // Also stops the ticks when the wait ran out of time and the action never stopped itself.
        typing.Stop();
        sim.MouseUp();   // a release on the drop-down part reports nothing
        PumpEvents(100);
    }

    wxSplitButton* m_button = nullptr;
    Report m_report;
};

} // namespace

TEST_F(SplitButtonTest, ChosenMenuItemIsReportedOnceAfterTheHandlerReturns)
{
    Make(APP_THEME_LIGHT);
    // With nothing selected at first, three Downs reach the third item and Return chooses it.
    PressDropDown({WXK_DOWN, WXK_DOWN, WXK_DOWN, WXK_RETURN});
    EXPECT_EQ(1, m_report.count);
    EXPECT_EQ(3, m_report.menuResult);
    EXPECT_EQ(777, m_report.id);
    EXPECT_EQ(m_button, m_report.object);
    EXPECT_NE(int(wxCONTROL_PRESSED), m_report.dropStateThen);   // the press handler had finished
    EXPECT_EQ(3, m_button->GetMenuResult());

    // a click on the main part then reports with menu result 0
    ASSERT_TRUE(ClickAndWait(m_button, OnMain()));
    PumpUntil([&] { return m_report.count >= 2; });
    EXPECT_EQ(2, m_report.count);
    EXPECT_EQ(0, m_report.menuResult);
}

TEST_F(SplitButtonTest, DismissedMenuOrReleaseOnTheDropDownReportsNothing)
{
    Make(APP_THEME_LIGHT);
    PressDropDown({WXK_ESCAPE});
    EXPECT_EQ(0, m_report.count);
    EXPECT_EQ(0, m_button->GetMenuResult());
    EXPECT_EQ(0, m_button->GetDropDownState());

    // a release alone on the drop-down part
    wxMouseEvent release(wxEVT_LEFT_UP);
    release.SetPosition(wxPoint(150, 16));
    m_button->GetEventHandler()->ProcessEvent(release);
    // ProcessEvent returns once the handlers have run; a report posted by them would only be
    // counted after this pumping.
    PumpEvents(60);
    EXPECT_EQ(0, m_report.count);
}

TEST_F(SplitButtonTest, StatesFollowPointerFocusAndEnabling)
{
    Make(APP_THEME_LIGHT);
    // Hands the event directly to the button, without moving the real pointer, and returns the
    // main and drop-down states right after it. The calls below build on each other, each starting
    // from the state the one before left.
    auto send = [&](wxEventType type, int x) {
        wxMouseEvent e(type);
        e.SetPosition(wxPoint(x, 16));
        m_button->GetEventHandler()->ProcessEvent(e);
        return std::make_pair(m_button->GetMainState(), m_button->GetDropDownState());
    };
    EXPECT_EQ(std::make_pair(int(wxCONTROL_CURRENT), int(wxCONTROL_CURRENT)), send(wxEVT_ENTER_WINDOW, 40));
    EXPECT_EQ(std::make_pair(int(wxCONTROL_PRESSED), int(wxCONTROL_PRESSED)), send(wxEVT_LEFT_DOWN, 40));
    EXPECT_EQ(std::make_pair(0, 0), send(wxEVT_LEFT_UP, 40));
    EXPECT_EQ(std::make_pair(0, 0), send(wxEVT_LEAVE_WINDOW, 40));
    wxFocusEvent lost(wxEVT_KILL_FOCUS);
    m_button->GetEventHandler()->ProcessEvent(lost);
    // Both parts are left in a state other than 0 here, so the zeros after enabling again show
    // that the states were really reset.
    EXPECT_EQ(int(wxCONTROL_CURRENT), m_button->GetMainState());
    EXPECT_EQ(int(wxCONTROL_CURRENT), m_button->GetDropDownState());
    // Enable returns the state asked for in these two calls, not whether something changed, as
    // wxWindow::Enable does.
    EXPECT_FALSE(m_button->Enable(false));
    EXPECT_EQ(int(wxCONTROL_DISABLED), m_button->GetMainState());
    EXPECT_EQ(int(wxCONTROL_DISABLED), m_button->GetDropDownState());
    EXPECT_FALSE(m_button->IsEnabled());
    EXPECT_TRUE(m_button->Enable(true));
    EXPECT_EQ(0, m_button->GetMainState());
    EXPECT_EQ(0, m_button->GetDropDownState());
    PumpEvents(60);
    EXPECT_EQ(1, m_report.count);   // the one main-part release above
}

TEST_F(SplitButtonTest, DefaultSizeMinimumIsLabelPlusForty)
{
    // wxDefaultSize replaces the 160 x 32 default, so the button works out its own width: a label
    // 120 pixels wide would give 160.
    Make(APP_THEME_LIGHT, wxDefaultSize);
    EXPECT_EQ(m_button->GetTextExtent("Open map from file").x + 40, m_button->GetMinSize().x);
    EXPECT_EQ(wxButton::GetDefaultSize().y, m_button->GetMinSize().y);
}

TEST_F(SplitButtonTest, DarkThemeHoverPaintsTheHotBackgroundAndDropDownBox)
{
    Make(APP_THEME_DARK);
    m_button->SetBackgroundColour(wxColour(37, 37, 38));
    m_button->SetForegroundColour(wxColour(241, 241, 241));
    // Parks the pointer outside the button, which covers (20, 20) to (180, 52) in the frame, so
    // that the first picture shows the look without hover.
    MovePointerTo(m_frame->ClientToScreen(wxPoint(400, 300)));
    m_button->Refresh();
    m_button->Update();
    PumpEvents();
    wxImage image = GrabClientArea(m_button);
    auto at = [&](int x, int y) { return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)); };
    EXPECT_EQ(wxColour(37, 37, 38), at(5, 5));
    EXPECT_EQ(wxColour(241, 241, 241), at(0, 0));   // the 1-pixel frame in the foreground colour
    SaveShot(m_button, "split-button-dark");

    // The pointer is on the main part only, yet the drop-down box is expected in the hot colour as
    // well.
    MovePointerTo(OnMain());
    m_button->Refresh();
    m_button->Update();
    PumpEvents();
    image = GrabClientArea(m_button);
    SaveShot(m_button, "split-button-dark-hover");
    EXPECT_EQ(wxColour(63, 63, 70), at(5, 5));
    EXPECT_EQ(wxColour(63, 63, 70), at(140, 3));   // inside the drop-down box
    // the arrow: 8 wide, 4 high, in the foreground colour, about the drop-down part's centre
    EXPECT_EQ(wxColour(241, 241, 241), at(138 + 10, 16 - 2 + 1));
}

TEST_F(SplitButtonTest, LightThemeLooks)
{
    Make(APP_THEME_LIGHT);
    MovePointerTo(m_frame->ClientToScreen(wxPoint(400, 300)));
    m_button->Refresh();
    m_button->Update();
    PumpEvents();
    SaveShot(m_button, "split-button-light");
    m_button->Enable(false);
    m_button->Refresh();
    m_button->Update();
    PumpEvents();
    SaveShot(m_button, "split-button-light-disabled");
    // Read after a first disabled paint, so the comparison covers a second one and the enabling
    // that follows.
    const wxColour before = m_button->GetForegroundColour();
    m_button->Refresh();
    m_button->Update();
    PumpEvents();
    m_button->Enable(true);
    EXPECT_EQ(before, m_button->GetForegroundColour());   // painting disabled keeps the colour
}
