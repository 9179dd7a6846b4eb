// The reduce points dialog as the user sets the range: typed numbers accepted, refused with the
// message and the nearest bound, read from the start of the text; the spin button stepping on
// from its own position.
#include <wx/spinbutt.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>
#include "DecimalCommaLocale.h"
#include "DialogTestSupport.h"
#include "dialogs/edit/ReducePointsDlg.h"

namespace {

using ReducePointsDlgTest = DialogTest;

// The bounds in this sentence are the spin button's range of 1 to 80 counted in tenths, so a
// change to one has to be made in the other too.
const char* const kRangeMessage = "A value between 0.1 and 8.0 is required. Replaced with closest value.";

// A click on the spin button's up (up true) or down arrow: above each other, or side by side with
// up on the right as this toolkit draws them.
void ClickArrow(wxSpinButton* spin, bool up)
{
    // A client area wider than high means side-by-side arrows. At 40 by 20, up is hit at (30, 10)
    // and down at (10, 10); at 20 by 40, up is at (10, 10) and down at (10, 30).
    const wxSize size = spin->GetClientSize();
    const wxPoint inside = size.x > size.y ? wxPoint(up ? size.x * 3 / 4 : size.x / 4, size.y / 2)
                                           : wxPoint(size.x / 2, up ? size.y / 4 : size.y * 3 / 4);
    const wxPoint target = spin->ClientToScreen(inside);
    wxUIActionSimulator& sim = TestInput();
    // The simulated move takes effect with a delay, so the click waits until the pointer is really
    // there; otherwise it could land on the previous spot.
    sim.MouseMove(target);
    PumpUntil([&] { return wxGetMousePosition() == target; });
    Pump(20);
    sim.MouseClick();
    Pump(100);
}

TEST_F(ReducePointsDlgTest, TypedRangesAreAcceptedOrReplacedByTheNearestBound)
{
    struct Case
    {
        const char* typed;
        const char* replaced;  // the field after a refused OK; nullptr when accepted at once
        double tolerance;      // after the (second) OK
    };
    // "2.5abc" counts as 2.5 because reading stops at the first character that does not fit. 8.05
    // goes to the upper bound, while text without a number goes to the lower one. "nan" needs its
    // own case, since comparing it with either bound gives false.
    const Case cases[] = {
        {"0.1", nullptr, 0.1}, {"8.0", nullptr, 8.0},   {"2.5abc", nullptr, 2.5}, {"8.05", "8.0", 8.0},
        {"", "0.1", 0.1},      {"abc", "0.1", 0.1},     {"nan", "0.1", 0.1},      {"0.09", "0.1", 0.1},
    };
    for (const Case& c : cases) {
        MessageBoxes boxes;
        CReducePointsDlg dialog(APP_THEME_LIGHT, nullptr, 8999, "Reduce Points");
        EXPECT_EQ(dialog.GetField()->GetValue(), "1.0");
        const int result = RunModal(&dialog, [&] {
            if (*c.typed == '\0') {
                ClickOn(dialog.GetField());
                dialog.GetField()->SelectAll();
                TestInput().Char(WXK_DELETE);
                PumpUntil([&] { return dialog.GetField()->IsEmpty(); });
            } else {
                TypeInto(dialog.GetField(), c.typed);
            }
            ClickOn(dialog.FindWindow(CReducePointsDlg::ID_OK));
            // A refused OK writes the bound into the field but leaves the tolerance at 0.0 and the
            // dialog open. The second OK takes the bound without another message, so both bounds
            // themselves are valid input.
            if (c.replaced != nullptr) {
                EXPECT_TRUE(dialog.IsModal()) << c.typed;
                EXPECT_EQ(dialog.GetField()->GetValue(), c.replaced) << c.typed;
                EXPECT_EQ(dialog.GetToleranceValue(), 0.0) << c.typed;
                ClickOn(dialog.FindWindow(CReducePointsDlg::ID_OK));
            }
        });
        EXPECT_EQ(result, wxID_OK) << c.typed;
        EXPECT_DOUBLE_EQ(dialog.GetToleranceValue(), c.tolerance) << c.typed;
        ASSERT_EQ(boxes.texts.size(), c.replaced != nullptr ? 1u : 0u) << c.typed;
        if (c.replaced != nullptr) {
            EXPECT_EQ(boxes.texts[0], kRangeMessage);
            EXPECT_EQ(boxes.captions[0], "Veltrana");
        }
    }
}

TEST_F(ReducePointsDlgTest, UnderADecimalCommaARangeTypedWithEitherPointIsTaken)
{
    // Must be set up before the dialogs are made and stay alive throughout the loop, because it
    // changes the locale in which numbers are read and written.
    DecimalCommaLocale locale;
    ASSERT_TRUE(locale.Active()) << "localedef cannot build de_DE here (the locales package)";
    // A reader that knew one separator would stop at the other and take "2,5" or "2.5" as 2. That
    // lies within the range, so no message would reveal it; the exact tolerance does.
    const struct {
        const char* typed;
        double tolerance;
    } cases[] = {{"2,5", 2.5}, {"2.5", 2.5}, {"0.1", 0.1}};
    for (const auto& c : cases) {
        MessageBoxes boxes;
        CReducePointsDlg dialog(APP_THEME_LIGHT, nullptr, 8999, "Reduce Points");
        const int result = RunModal(&dialog, [&] {
            TypeInto(dialog.GetField(), c.typed);
            ClickOn(dialog.FindWindow(CReducePointsDlg::ID_OK));
        });
        EXPECT_EQ(result, wxID_OK) << c.typed;
        EXPECT_DOUBLE_EQ(dialog.GetToleranceValue(), c.tolerance) << c.typed;
        EXPECT_TRUE(boxes.texts.empty()) << c.typed;
    }
}

TEST_F(ReducePointsDlgTest, TheSpinButtonStepsFromItsOwnPositionAndStopsAtTheEnds)
{
    CReducePointsDlg dialog(APP_THEME_DARK, nullptr, 8999, "Reduce Points");
    wxSpinButton* spin = dialog.GetSpinButton();
    EXPECT_EQ(spin->GetMin(), 1);
    EXPECT_EQ(spin->GetMax(), 80);
    EXPECT_EQ(spin->GetValue(), 10);
    const int result = RunModal(&dialog, [&] {
        // The button still stands at 10, so one step up gives 11 and the field shows 1.1. The
        // typed 5.0 is overwritten, not stepped to 5.1.
        TypeInto(dialog.GetField(), "5.0");
        ClickArrow(spin, true);
        EXPECT_EQ(dialog.GetField()->GetValue(), "1.1") << "the button does not follow typing";
        // From 2 the first click reaches 1 and the second must stay there, neither going below the
        // minimum nor wrapping round to 80. The same is tried at the top from 79.
        spin->SetValue(2);
        ClickArrow(spin, false);
        ClickArrow(spin, false);
        EXPECT_EQ(spin->GetValue(), 1);
        EXPECT_EQ(dialog.GetField()->GetValue(), "0.1");
        spin->SetValue(79);
        ClickArrow(spin, true);
        ClickArrow(spin, true);
        EXPECT_EQ(spin->GetValue(), 80);
        EXPECT_EQ(dialog.GetField()->GetValue(), "8.0");
        ClickOn(dialog.FindWindow(wxID_CANCEL));
    });
    EXPECT_EQ(result, wxID_CANCEL);
    // Cancel leaves the tolerance at 0.0 although the field last showed 8.0: stepping alone does
    // not store a value.
    EXPECT_EQ(dialog.GetToleranceValue(), 0.0);
    EXPECT_EQ(dialog.GetField()->GetBackgroundColour(), wxColour(37, 37, 38));
}

} // namespace
