// The zoom-to dialog as the user sets the percentage: typed (taken while typing only in range,
// clamped when the field is left or on OK), slid, picked with a quick button, or left as given.
#include <functional>
#include <wx/slider.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>
#include "DecimalCommaLocale.h"
#include "DialogTestSupport.h"
#include "controls/ComboSlider.h"
#include "controls/SliderFrame.h"
#include "dialogs/edit/ZoomToDlg.h"

namespace {

using ZoomToDlgTest = DialogTest;

// Setting a wxSlider's value from code sends no event, so the scroll event a drag would cause is
// built by hand and given to the slider's handler. ProcessEvent runs the handlers before it
// returns; the short pump then lets anything they queued be handled.
void MoveSlider(wxComboSlider* combo, int value)
{
    wxSlider* slider = combo->GetSliderPopup()->GetSlider();
    slider->SetValue(value);
    wxScrollEvent scroll(wxEVT_SCROLL_THUMBTRACK, wxSliderFrame::ID_SLIDER, value, wxHORIZONTAL);
    scroll.SetEventObject(slider);
    slider->GetEventHandler()->ProcessEvent(scroll);
    Pump(50);
}

// Types into the combo's field as TypeInto does; the toolkit reports the combo itself as focused.
void TypeIntoCombo(wxComboSlider* combo, const wxString& text)
{
    wxTextCtrl* field = combo->GetTextCtrl();
    ClickOn(field);
    PumpUntil([&] { return wxWindow::FindFocus() == field || wxWindow::FindFocus() == combo; });
    // The typed text has to replace what the field shows: without the selection, "150" would be
    // mixed into a text such as "100.00%".
    field->SelectAll();
    TestInput().Text(text.utf8_str());
    SettleEvents();   // every key typed has been handled
}

// Each row gets its own dialog, is edited inside the modal loop and ends with OK. A number typed
// within the range keeps the user's spelling ("150", "200%"), while a clamped one is rewritten
// with two decimals.
TEST_F(ZoomToDlgTest, TheFieldsNumberIsTakenWithinFiveToTwoThousand)
{
    struct Case
    {
        const char* what;
        float given;
        std::function<void(CZoomToDlg&)> edit;
        const char* shown;  // the field after OK
        float zoom;
    };
    auto type = [](const char* text) {
        return [text](CZoomToDlg& d) { TypeIntoCombo(d.GetCombo(), text); };
    };
    // Typed 3 ends as 5 and 2500 as 2000; letters end at the lower bound like a number below it.
    // The last row changes nothing, and its 2.5 survives OK although it is under 5: the clamp
    // applies to what was edited, not to what was given.
    const Case cases[] = {
        {"typed 150", 100.0f, type("150"), "150", 150.0f},
        {"typed 3", 100.0f, type("3"), "5.00%", 5.0f},
        {"typed 2500", 100.0f, type("2500"), "2000.00%", 2000.0f},
        {"letters", 100.0f, type("abc"), "5.00%", 5.0f},
        {"typed 200%", 100.0f, type("200%"), "200%", 200.0f},
        {"slider", 100.0f, [](CZoomToDlg& d) { MoveSlider(d.GetCombo(), 150); }, "150 %", 150.0f},
        {"quick 200", 100.0f, [](CZoomToDlg& d) { ClickOn(d.FindWindow(CZoomToDlg::ID_TWO_HUNDRED)); }, "200.00%",
         200.0f},
        {"quick 50", 300.0f, [](CZoomToDlg& d) { ClickOn(d.FindWindow(CZoomToDlg::ID_FIFTY)); }, "50.00%", 50.0f},
        {"below the range as given", 2.5f, [](CZoomToDlg&) {}, "2.50%", 2.5f},
    };
    for (const Case& c : cases) {
        CZoomToDlg dialog(APP_THEME_LIGHT, nullptr, 8999, "Zoom To");
        dialog.SetZoomStatus(c.given);
        const int result = RunModal(&dialog, [&] {
            c.edit(dialog);
            ClickOn(dialog.FindWindow(CZoomToDlg::ID_OK));
        });
        EXPECT_EQ(result, wxID_OK) << c.what;
        EXPECT_EQ(dialog.GetZoomTo(), c.zoom) << c.what;
        EXPECT_EQ(dialog.GetCombo()->GetValue(), c.shown) << c.what;
    }
}

TEST_F(ZoomToDlgTest, UnderADecimalCommaAZoomTypedWithEitherPointIsTaken)
{
    // The locale has to be active before a dialog formats or reads a number, so it is set up ahead
    // of both dialogs.
    DecimalCommaLocale locale;
    ASSERT_TRUE(locale.Active()) << "localedef cannot build de_DE here (the locales package)";
    const struct {
        const char* typed;
        float zoom;
    } cases[] = {{"150.5", 150.5f}, {"150,25", 150.25f}};
    // Both zooms are exact in a binary float (150.5 and 150.25), so comparing them with EXPECT_EQ
    // needs no tolerance.
    for (const auto& c : cases) {
        CZoomToDlg dialog(APP_THEME_LIGHT, nullptr, 8999, "Zoom To");
        dialog.SetZoomStatus(100.0f);
        // Shows that the comma has reached the dialog's own formatting; otherwise the typed cases
        // would prove nothing about this locale.
        EXPECT_EQ(dialog.GetCombo()->GetValue(), "100,00%");
        const int result = RunModal(&dialog, [&] {
            TypeIntoCombo(dialog.GetCombo(), c.typed);
            ClickOn(dialog.FindWindow(CZoomToDlg::ID_OK));
        });
        EXPECT_EQ(result, wxID_OK) << c.typed;
        EXPECT_EQ(dialog.GetZoomTo(), c.zoom) << c.typed;
    }
}

// Follows one field through both rules: "3" leaves the zoom at 100 until Tab clamps it to 5, then
// "75" counts at once, before the field is left.
TEST_F(ZoomToDlgTest, TypingOutOfRangeKeepsTheZoomUntilTheFieldIsLeft)
{
    CZoomToDlg dialog(APP_THEME_DARK, nullptr, 8999, "Zoom To");
    dialog.SetZoomStatus(100.0f);
    EXPECT_EQ(dialog.GetCombo()->GetValue(), "100.00%");
    const int result = RunModal(&dialog, [&] {
        TypeIntoCombo(dialog.GetCombo(), "3");
        EXPECT_EQ(dialog.GetZoomTo(), 100.0f) << "no change while typing";
        EXPECT_EQ(dialog.GetCombo()->GetValue(), "3");
        PressTab();
        EXPECT_EQ(dialog.GetZoomTo(), 5.0f);
        EXPECT_EQ(dialog.GetCombo()->GetValue(), "5.00%");
        TypeIntoCombo(dialog.GetCombo(), "75");
        EXPECT_EQ(dialog.GetZoomTo(), 75.0f) << "in range: taken while typing";
        ClickOn(dialog.FindWindow(wxID_CANCEL));
    });
    EXPECT_EQ(result, wxID_CANCEL);
    // The dialog object outlives its modal loop, so its colours can still be read here.
    EXPECT_EQ(dialog.GetCombo()->GetBackgroundColour(), wxColour(37, 37, 38));
    EXPECT_EQ(dialog.GetCombo()->GetSliderPopup()->GetBackgroundColour(), wxColour(37, 37, 38));
}

} // namespace
