// The frame's dialogs on a small screen under a window manager: a dialog larger than the work area
// scrolls, and all of it, the window manager's title bar and borders included, lies on the work
// area with its OK and Cancel whole in sight.
#include <functional>
#include <wx/button.h>
#include <wx/display.h>
#include <wx/stattext.h>
#include "FrameDriving.h"
#include "RecoveryDriving.h"
#include "ScreenEdgePanel.h"
#include "app/DataRecovery.h"
#include "WindowManager.h"
#include "dialogs/common/ScreenFit.h"

namespace {

constexpr int kMenuSetup = 8070;
constexpr int kMenuGridOptions = 8073;
constexpr int kMenuProjectionOptions = 8080;
constexpr int kMenuBorderOptions = 8082;

// A work area 800 wide under a window manager: a strip reserved on each side of the screen (a
// window manager may refuse one strip wider than half the screen).
struct NarrowWorkArea
{
    static int Side() { return (wxGetDisplaySize().x - 800) / 2; }
    // the window manager runs and has taken the strips out of the work area
    bool Ready()
    {
        if (!manager.Running() || !PumpUntil([] { return wxDisplay(0u).GetClientArea().width <= 800; }, 5000))
            return false;
        PumpFor(300);
        return true;
    }
    WindowManager manager;
    LeftPanel left{Side()};
    RightPanel right{Side()};
};

wxString Describe(const wxRect& r)
{
    return wxString::Format("(%d, %d) %d x %d", r.x, r.y, r.width, r.height);
}

wxStaticText* TextLabelled(wxWindow* parent, const wxString& label)
{
    for (wxWindow* child : parent->GetChildren()) {
        if (auto* text = dynamic_cast<wxStaticText*>(child); text != nullptr && text->GetLabel() == label)
            return text;
        if (wxStaticText* found = TextLabelled(child, label))
            return found;
    }
    return nullptr;
}

wxButton* ButtonLabelled(wxWindow* parent, const wxString& label)
{
    for (wxWindow* child : parent->GetChildren()) {
        if (auto* button = dynamic_cast<wxButton*>(child); button != nullptr && button->IsShown() &&
                                                           wxStripMenuCodes(button->GetLabel()) == label)
            return button;
        if (wxButton* found = ButtonLabelled(child, label))
            return found;
    }
    return nullptr;
}

class SmallScreenDialogs : public MapFrameFixture
{
protected:
    // Opens the dialog through the menu command and checks it once it has shown under the window
    // manager (its decorations known), then cancels it.
    void ExpectOnTheWorkArea(CMainFrameWx* frame, int command, const char* what)
    {
        SCOPED_TRACE(what);
        bool seen = false;
        DialogScript look([&](wxDialog* dialog) {
            if (dynamic_cast<wxMessageDialogBase*>(dialog) != nullptr)
                return int(wxID_OK);
            seen = true;
            dialog->CallAfter([&, dialog] {
                PumpUntil([dialog] { return dialog->IsShownOnScreen(); });
                PumpFor(500);
                Settle();
                const wxRect area = wxDisplay(0u).GetClientArea();
                const wxRect outline = dialog->GetScreenRect();
                EXPECT_TRUE(area.Contains(outline)) << "the dialog at " << Describe(outline) << " on the work area "
                                                    << Describe(area);
                for (const char* label : {"OK", "Cancel"}) {
                    wxButton* button = ButtonLabelled(dialog, label);
                    ASSERT_NE(button, nullptr) << label;
                    const wxRect at = button->GetScreenRect();
                    EXPECT_TRUE(area.Contains(at)) << "\"" << label << "\" at " << Describe(at) << " on the work area "
                                                   << Describe(area);
                }
                MaybeScreenshot(wxString("small-screen-") + what);
                dialog->EndModal(wxID_CANCEL);
            });
            return int(wxID_NONE);
        });
        SendMenuCommand(frame, command);
        Settle();
        EXPECT_TRUE(seen);
    }
};

} // namespace

// A work area 560 high: the option dialogs of the Map menu are taller and scroll. The first of
// them opens before the window manager has told the size of its decorations.
TEST_F(SmallScreenDialogs, TallOptionDialogsLieWholeOnTheWorkArea)
{
    FitDialogsToTheirScreen();
    RecordingFrame* frame = MakeMapFrame();
    ASSERT_NE(NewBlankMap(frame, 1000, 800), nullptr);
    WindowManager manager;
    ASSERT_TRUE(manager.Running());
    const wxSize screen = wxGetDisplaySize();
    BottomPanel panel(screen.y - 560);
    ASSERT_TRUE(PumpUntil([] { return wxDisplay(0u).GetClientArea().height <= 570; }, 5000));
    PumpFor(300);
    ExpectOnTheWorkArea(frame, kMenuGridOptions, "grid-options");
    ExpectOnTheWorkArea(frame, kMenuBorderOptions, "border-options");
    ExpectOnTheWorkArea(frame, kMenuProjectionOptions, "projection-options");
}

// A work area 800 wide (a strip reserved on each side): Map Setup is wider and scrolls sideways.
// It opens at the start of its rows, their labels in sight, also once it has the keyboard (a first
// focus on the previews at its right would scroll it there), and Escape closes it.
TEST_F(SmallScreenDialogs, MapSetupOpensAtItsLeftEdge)
{
    FitDialogsToTheirScreen();
    RecordingFrame* frame = MakeMapFrame();
    ASSERT_NE(NewBlankMap(frame, 1000, 800), nullptr);
    NarrowWorkArea narrow;
    ASSERT_TRUE(narrow.Ready());
    bool seen = false;
    DialogScript look([&](wxDialog* dialog) {
        if (dynamic_cast<CNewMapDlg*>(dialog) == nullptr)
            return int(wxID_CANCEL);
        seen = true;
        dialog->CallAfter([&, dialog] {
            PumpUntil([dialog] { return dialog->IsShownOnScreen(); });
            PumpFor(500);
            Settle();
            const wxRect area = wxDisplay(0u).GetClientArea();
            const wxRect outline = dialog->GetScreenRect();
            EXPECT_TRUE(area.Contains(outline)) << Describe(outline) << " on the work area " << Describe(area);
            // the user clicks the dialog's title bar: the window manager gives it the keyboard
            const int clientTop = dialog->ClientToScreen(wxPoint(0, 0)).y;
            MovePointerUntilReceived(wxPoint(outline.x + outline.width / 2, (outline.y + clientTop) / 2));
            wxUIActionSimulator().MouseClick();
            PumpUntil([dialog] { return dialog->IsActive(); }, 2000);
            PumpFor(300);
            Settle();
            for (const char* label : {"Preset Sizes:", "Width:", "Resolution:"}) {
                wxStaticText* text = TextLabelled(dialog, label);
                ASSERT_NE(text, nullptr) << label;
                const wxRect at = text->GetScreenRect();
                EXPECT_TRUE(area.Contains(at) && outline.Contains(at))
                    << "\"" << label << "\" at " << Describe(at) << " out of sight of the dialog at " << Describe(outline);
            }
            // and the keys reach it: Escape closes it
            wxUIActionSimulator().Char(WXK_ESCAPE);
            PumpUntil([dialog] { return !dialog->IsModal(); }, 2000);
            if (dialog->IsModal()) {
                ADD_FAILURE() << "Escape did not close the dialog";
                dialog->EndModal(wxID_CANCEL);
            }
        });
        return int(wxID_NONE);
    });
    SendMenuCommand(frame, kMenuSetup);
    Settle();
    EXPECT_TRUE(seen);
}

// The recovery question on a work area 800 wide: its notice, whose lines are never wrapped, is
// wider and scrolls sideways; "Yes" and "No" stay at the right end of their row, as on a screen it
// fits, in sight.
TEST_F(SmallScreenDialogs, TheRecoveryQuestionKeepsYesAndNoAtTheRightEnd)
{
    FitDialogsToTheirScreen();
    RecordingFrame* frame = MakeMapFrame();
    ASSERT_NE(NewBlankMap(frame, 1000, 800), nullptr);
    NarrowWorkArea narrow;
    ASSERT_TRUE(narrow.Ready());
    bool shown = false;
    QuestionOnScreen script([&](wxDialog* dialog) {
        shown = true;
        Settle();
        const wxRect area = wxDisplay(0u).GetClientArea();
        const wxRect client(dialog->ClientToScreen(wxPoint(0, 0)), dialog->GetClientSize());
        EXPECT_TRUE(area.Contains(dialog->GetScreenRect())) << Describe(dialog->GetScreenRect());
        wxButton* yes = ButtonLabelled(dialog, "Yes");
        wxButton* no = ButtonLabelled(dialog, "No");
        ASSERT_NE(yes, nullptr);
        ASSERT_NE(no, nullptr);
        const wxRect yesAt = yes->GetScreenRect();
        const wxRect noAt = no->GetScreenRect();
        EXPECT_TRUE(client.Contains(yesAt) && client.Contains(noAt));
        EXPECT_LT(yesAt.GetRight(), noAt.x) << "\"Yes\" before \"No\"";
        EXPECT_LE(client.GetRight() - noAt.GetRight(), 20)
            << "\"No\" at " << Describe(noAt) << " far from the right end of the dialog at " << Describe(client);
    });
    CDataRecovery recovery(0, 0);
    recovery.QueryRestoreAutosavedDocuments();
    EXPECT_TRUE(shown);
}
