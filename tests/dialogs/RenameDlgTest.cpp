// The rename dialog as the user edits the name: shown all selected, typed over, emptied by
// deleting or backspacing, cancelled.
#include <functional>
#include <wx/textctrl.h>
#include <wx/uiaction.h>
#include "DialogTestSupport.h"
#include "dialogs/common/RenameDlg.h"

namespace {

using RenameDlgTest = DialogTest;

// The keys go to the focused window, so the field must have the focus with its caret after the
// text to be removed, as it is right after typing. The events are run at the end, so the caller
// can read the field at once.
void Backspace(int times)
{
    wxUIActionSimulator& sim = TestInput();
    for (int i = 0; i < times; ++i)
        sim.Char(WXK_BACK);
    Pump(50);
}

TEST_F(RenameDlgTest, TheNameIsShownSelectedAndFollowsOnlyANonEmptyField)
{
    struct Case
    {
        const char* what;
        std::function<void(CRenameDlg&)> edit;
        int button;
        int result;
        const char* name;
    };
    // A null name means that the case does not check the name after the run, as with the cancelled
    // one.
    const Case cases[] = {
        {"OK unchanged", [](CRenameDlg&) {}, wxID_OK, wxID_OK, "Old Oak"},
        {"typed over", [](CRenameDlg& d) { TypeInto(d.GetTextField(), "Ash"); }, wxID_OK, wxID_OK, "Ash"},
        {"emptied",
         [](CRenameDlg& d) {
             ClickOn(d.GetTextField());
             d.GetTextField()->SelectAll();
             TestInput().Char(WXK_DELETE);
             PumpUntil([&] { return d.GetTextField()->IsEmpty(); });
         },
         wxID_OK, wxID_OK, "Old Oak"},
        {"backspaced to empty",
         [](CRenameDlg& d) {
             // The field passes through "El" and "E" on its way to empty. The name must come out
             // as "Old Oak", not as the last non-empty remainder "E".
             TypeInto(d.GetTextField(), "Elm");
             Backspace(3);
             EXPECT_TRUE(d.GetTextField()->IsEmpty());
         },
         wxID_OK, wxID_OK, "Old Oak"},
        {"cancelled", [](CRenameDlg& d) { TypeInto(d.GetTextField(), "Yew"); }, wxID_CANCEL, wxID_CANCEL, nullptr},
    };
    for (const Case& c : cases) {
        CRenameDlg dialog(APP_THEME_LIGHT, nullptr, 8999, "Rename");
        dialog.SetName("Old Oak");
        const int result = RunModal(&dialog, [&] {
            EXPECT_EQ(wxWindow::FindFocus(), dialog.GetTextField()) << c.what;
            // Checked before the edit, which would change the selection. "Old Oak" has seven
            // characters, so 0 to 7 covers the whole name; the start values of -1 cannot be
            // mistaken for it.
            long from = -1, to = -1;
            dialog.GetTextField()->GetSelection(&from, &to);
            EXPECT_EQ(from, 0) << c.what;
            EXPECT_EQ(to, 7) << c.what;
            c.edit(dialog);
            ClickOn(dialog.FindWindow(c.button));
        });
        EXPECT_EQ(result, c.result) << c.what;
        if (c.name != nullptr) {
            EXPECT_EQ(dialog.GetName(), c.name) << c.what;
        }
    }
}

TEST_F(RenameDlgTest, TheDarkThemeColoursTheDialogAndItsControls)
{
    CRenameDlg dialog(APP_THEME_DARK, nullptr, 8999, "Rename");
    EXPECT_EQ(dialog.GetBackgroundColour(), wxColour(37, 37, 38));
    // Covers direct children, so a control nested deeper would need its own check.
    for (wxWindow* child : dialog.GetChildren()) {
        EXPECT_EQ(child->GetBackgroundColour(), wxColour(37, 37, 38));
        EXPECT_EQ(child->GetForegroundColour(), wxColour(241, 241, 241));
    }
    // Pins the text field's id, so that looking it up by number keeps finding the same control.
    EXPECT_EQ(dialog.FindWindow(9000), dialog.GetTextField());
}

} // namespace
