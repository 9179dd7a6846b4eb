/*
 * Drives the startup dialog with simulated mouse and keyboard input and checks what it hands back:
 * the modal result, the chosen option, the show-at-startup flag and the recent file. Each test
 * builds a dialog and acts inside the callback given to RunModal; the getters are read after the
 * dialog has ended. Where a recent file list is used, it is set before the modal run. The
 * drop-down menu needs its own route, because an open popup menu runs a nested event loop: a timer
 * types the keys while the menu is up.
 */
#include <functional>
#include <vector>
#include <wx/checkbox.h>
#include <wx/filehistory.h>
#include <wx/menu.h>
#include <wx/renderer.h>
#include <wx/timer.h>
#include <wx/uiaction.h>
#include "DialogTestSupport.h"
#include "archive/settings/AppTheme.h"
#include "controls/SplitButton.h"
#include "dialogs/app/StartupDlg.h"

namespace {

// Window ids the tests look up with FindWindow; they have to match the ids the dialog gives its
// controls.
enum { LOGO = 9000, SHOW_CHECK = 9001, NEW_MAP = 9002, NEW_FROM_TEMPLATE = 9003, OPEN_SAMPLE = 9004,
       OPEN_MAP = 9005 };

// Runs an action on every tick, also from inside a popup menu's own loop.
class Ticker : public wxTimer
{
public:
    explicit Ticker(std::function<void(Ticker&)> action) : m_action(std::move(action)) {}
    void Notify() override { m_action(*this); }

private:
    std::function<void(Ticker&)> m_action;
};

// Null if the window is missing or is not a split button; callers use the result unchecked.
wxSplitButton* OpenButton(wxDialog& dialog)
{
    return dynamic_cast<wxSplitButton*>(dialog.FindWindow(OPEN_MAP));
}

// Presses the drop-down part of the split button and, once its menu is up, types the keys into
// it. A menu still up a second later is closed with Escape, so a lost key fails the test.
void ChooseFromDropDown(wxSplitButton* button, const std::vector<int>& keys)
{
    // Eight pixels in from the right edge at half height, which falls on the arrow part. The
    // simulator works in screen coordinates, hence the conversion.
    const wxPoint target = button->ClientToScreen(wxPoint(button->GetClientSize().x - 8, button->GetClientSize().y / 2));
    wxUIActionSimulator& sim = TestInput();
    sim.MouseMove(target);
    PumpUntil([&] { return wxGetMousePosition() == target; });
    Pump(30);
    int ticksUp = 0;
    bool typed = false;
    Ticker typing([&](Ticker& self) {
        // The button counts as pressed while its menu is up. Not pressed therefore means either
        // that the menu has yet to open, when the timer keeps waiting, or, once the keys are
        // typed, that it has closed.
        if (button->GetDropDownState() != wxCONTROL_PRESSED) {
            if (typed)
                self.Stop();
            return;
        }
        ++ticksUp;
        wxUIActionSimulator& keyboard = TestInput();
        // With a tick every 100 ms, the menu has about 300 ms to settle before the keys are sent,
        // once only. From the 14th tick on, each tick sends Escape.
        if (ticksUp == 3) {
            for (int key : keys)
                keyboard.Char(key);
            typed = true;
        } else if (ticksUp > 13) {
            keyboard.Char(WXK_ESCAPE);
        }
    });
    // Started before the mouse press, because the menu's loop may hold up the code below until the
    // menu closes.
    typing.Start(100);
    sim.MouseDown();
    // Both conditions are needed: the button is also not pressed before the menu opens, so the
    // state alone would end the wait at once.
    PumpUntil([&] { return typed && button->GetDropDownState() != wxCONTROL_PRESSED; }, 5000);
    typing.Stop();
    // The button is released only after the menu has gone, so the release cannot act on the menu.
    sim.MouseUp();
    Pump(100);
}

using StartupDlgTest = DialogTest;

TEST_F(StartupDlgTest, EachActionButtonRecordsItsOptionAndEndsTheDialog)
{
    // When tick is set, the check box is clicked once. It starts out as "show", so GetShowStartup
    // is expected to be the opposite of tick.
    struct Case
    {
        int button;
        int option;
        bool tick;
    };
    const Case cases[] = {
        {NEW_MAP, STARTUP_NEW_MAP, true},
        {NEW_FROM_TEMPLATE, STARTUP_NEW_FROM_TEMPLATE, false},
        {OPEN_SAMPLE, STARTUP_OPEN_SAMPLE, false},
        {OPEN_MAP, STARTUP_OPEN_FILE, false},  // the main part of the split button
    };
    wxFileHistory empty;
    for (const Case& c : cases) {
        CStartupDlg dialog(APP_THEME_LIGHT, nullptr, 8999, wxEmptyString, wxDefaultPosition, wxSize(400, 300));
        dialog.SetRecentFileList(&empty);
        const int result = RunModal(&dialog, [&] {
            EXPECT_EQ(OpenButton(dialog)->GetSplitButtonMenu()->GetMenuItemCount(), 0u);
            EXPECT_TRUE(dialog.FindWindow(LOGO)->GetSize().x > 100);
            if (c.button == NEW_MAP)
                MaybeScreenshot("startup");
            // Comes before the action button, since that click ends the dialog.
            if (c.tick)
                ClickOn(dialog.FindWindow(SHOW_CHECK));
            wxWindow* button = dialog.FindWindow(c.button);
            if (c.button == OPEN_MAP) {
                // on the main part, away from the drop-down arrow
                wxUIActionSimulator& sim = TestInput();
                sim.MouseMove(button->ClientToScreen(wxPoint(20, button->GetClientSize().y / 2)));
                Pump(50);
                sim.MouseClick();
                PumpUntil([&] { return !dialog.IsModal(); });
            } else {
                ClickOn(button);
            }
        });
        EXPECT_EQ(result, wxID_OK) << c.button;
        EXPECT_EQ(dialog.GetStartupOption(), c.option) << c.button;
        EXPECT_EQ(dialog.GetShowStartup(), !c.tick) << c.button;
    }
}

TEST_F(StartupDlgTest, RecentFilesMenuSkipsBlankEntriesAndGivesTheHistoryPosition)
{
    wxFileHistory history;
    for (const char* file : {"/maps/c.vlt", " ", "/maps/a.vlt"})  // each goes to the front
        history.AddFileToHistory(file);
    // Makes sure the history really kept the blank entry; without it the test would not exercise
    // the skipping.
    ASSERT_EQ(history.GetCount(), 3u);
    ASSERT_EQ(history.GetHistoryFile(1), " ");

    CStartupDlg dialog(APP_THEME_DARK, nullptr, 8999, wxEmptyString, wxDefaultPosition, wxSize(400, 300));
    dialog.SetRecentFileList(&history);
    const int result = RunModal(&dialog, [&] {
        wxMenu* menu = OpenButton(dialog)->GetSplitButtonMenu();
        ASSERT_EQ(menu->GetMenuItemCount(), 2u);
        const wxMenuItemList& items = menu->GetMenuItems();
        // The history reads a, blank, c at positions 0, 1 and 2. The label number counts the
        // visible rows, while the item id is the history position plus one, so c is labelled 2 but
        // has id 3.
        EXPECT_EQ(items[0]->GetItemLabel(), "1 /maps/a.vlt");
        EXPECT_EQ(items[0]->GetId(), 1);
        EXPECT_EQ(items[1]->GetItemLabel(), "2 /maps/c.vlt");
        EXPECT_EQ(items[1]->GetId(), 3);
        EXPECT_EQ(dialog.GetBackgroundColour(), g_darkWindowBackgroundColor);
        EXPECT_EQ(dialog.FindWindow(NEW_MAP)->GetForegroundColour(), g_darkWindowForegroundColor);
        MaybeScreenshot("startup-dark");
        // The first Down highlights a.vlt, the second c.vlt, and Return picks it.
        ChooseFromDropDown(OpenButton(dialog), {WXK_DOWN, WXK_DOWN, WXK_RETURN});
        PumpUntil([&] { return !dialog.IsModal(); });
    });
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(dialog.GetStartupOption(), STARTUP_OPEN_RECENT);
    // This is the position in the history (id 3 minus 1), not the menu row, so it stays right when
    // blank entries are skipped.
    EXPECT_EQ(dialog.GetRecentFileIndex(), 2);
    EXPECT_EQ(dialog.GetRecentFilePath(), "/maps/c.vlt");
}

// The check box is clicked first to show that changing it does not count as choosing an option.
TEST_F(StartupDlgTest, CloseAndEscapeChooseNothing)
{
    for (bool escape : {false, true}) {
        CStartupDlg dialog(APP_THEME_LIGHT, nullptr, 8999, wxEmptyString, wxDefaultPosition, wxSize(400, 300));
        const int result = RunModal(&dialog, [&] {
            ClickOn(dialog.FindWindow(SHOW_CHECK));
            if (escape) {
                wxUIActionSimulator& sim = TestInput();
                sim.Char(WXK_ESCAPE);
                // The key is only handled once events are pumped, so wait here for the dialog to
                // end.
                PumpUntil([&] { return !dialog.IsModal(); });
            } else {
                ClickOn(dialog.FindWindow(wxID_CANCEL));
            }
        });
        EXPECT_EQ(result, wxID_CANCEL) << escape;
        EXPECT_EQ(dialog.GetStartupOption(), STARTUP_NOTHING) << escape;
    }
}

} // namespace
