// The interface size dialog: each choice shows its size by name and is taken as soon as it is
// made; OK returns the sizes, Cancel ends with the cancel id.
#include <functional>
#include <wx/choice.h>
#include <wx/stattext.h>
#include "DialogTestSupport.h"
#include "dialogs/app/SizeSettingsDlg.h"

namespace {

using SizeSettingsDlgTest = DialogTest;
using Dlg = CSizeSettingsDlg;

// Gives null both for an unknown id and for a window that is not a choice; the test asserts on it
// before the first use.
wxChoice* ChoiceOf(Dlg& dialog, int id)
{
    return dynamic_cast<wxChoice*>(dialog.FindWindow(id));
}

TEST_F(SizeSettingsDlgTest, TheChoicesShowTheGivenSizesAndReturnWhatTheUserPicks)
{
    // Both size arrays are in the order menu and tool, feature, preset, which is also the argument
    // order of SetUISizes. The button is the window to click, the result the id the modal run ends
    // with.
    struct Case
    {
        const char* what;
        UISize given[3];
        std::function<void(Dlg&)> edit;
        int button;
        int result;
        UISize returned[3];
    };
    // The first two cases give three different sizes, so values swapped between rows would show.
    // In the cancelled case the feature size still comes back as large: the getters do not undo a
    // pick, so a caller has to check the result before using them.
    const Case cases[] = {
        {"unchanged", {UI_SIZE_LARGE, UI_SIZE_SMALL, UI_SIZE_MEDIUM}, [](Dlg&) {}, Dlg::ID_OK, wxID_OK,
         {UI_SIZE_LARGE, UI_SIZE_SMALL, UI_SIZE_MEDIUM}},
        {"each changed",
         {UI_SIZE_LARGE, UI_SIZE_SMALL, UI_SIZE_MEDIUM},
         [](Dlg& d) {
             // The picks are list positions: large becomes 1 (medium), small becomes 2 (large) and
             // medium becomes 0 (small), so no row keeps its size.
             Choose(ChoiceOf(d, Dlg::ID_MENU_TOOL), 1);
             Choose(ChoiceOf(d, Dlg::ID_FEATURE), 2);
             Choose(ChoiceOf(d, Dlg::ID_PRESET), 0);
         },
         Dlg::ID_OK, wxID_OK, {UI_SIZE_MEDIUM, UI_SIZE_LARGE, UI_SIZE_SMALL}},
        {"cancelled", {UI_SIZE_SMALL, UI_SIZE_SMALL, UI_SIZE_SMALL},
         [](Dlg& d) { Choose(ChoiceOf(d, Dlg::ID_FEATURE), 2); }, wxID_CANCEL, wxID_CANCEL,
         {UI_SIZE_SMALL, UI_SIZE_LARGE, UI_SIZE_SMALL}},
    };
    // Indexed both by list position and by UISize value, so the enum values and the order of the
    // entries must agree.
    const char* const names[] = {"Small", "Medium", "Large"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Dlg dialog(APP_THEME_LIGHT, nullptr, 8999, "Size Settings");
        dialog.SetUISizes(c.given[0], c.given[1], c.given[2]);
        const int result = RunModal(&dialog, [&] {
            // Advances with the ids below, so their order has to match that of the given sizes.
            int row = 0;
            for (int id : {int(Dlg::ID_MENU_TOOL), int(Dlg::ID_FEATURE), int(Dlg::ID_PRESET)}) {
                wxChoice* choice = ChoiceOf(dialog, id);
                // A failed ASSERT returns from this lambda only; the checks after RunModal still
                // run.
                ASSERT_NE(choice, nullptr);
                ASSERT_EQ(choice->GetCount(), 3u);
                for (unsigned i = 0; i < 3; ++i)
                    EXPECT_EQ(choice->GetString(i), names[i]);
                EXPECT_EQ(choice->GetStringSelection(), names[c.given[row++]]);
            }
            c.edit(dialog);
            ClickOn(dialog.FindWindow(c.button));
        });
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(dialog.GetMenuToolUISize(), c.returned[0]);
        EXPECT_EQ(dialog.GetFeatureUISize(), c.returned[1]);
        EXPECT_EQ(dialog.GetPresetUISize(), c.returned[2]);
    }
}

TEST_F(SizeSettingsDlgTest, TheDarkThemeGivesTheLabelsTheLightTextOnTheDarkBackground)
{
    Dlg dialog(APP_THEME_DARK, nullptr, 8999, "Size Settings");
    EXPECT_EQ(dialog.GetBackgroundColour(), wxColour(37, 37, 38));
    int labels = 0;
    // Covers the direct children of every kind, the choices and buttons as well as the labels.
    for (wxWindow* child : dialog.GetChildren()) {
        EXPECT_EQ(child->GetBackgroundColour(), wxColour(37, 37, 38)) << child->GetClassInfo()->GetClassName();
        EXPECT_EQ(child->GetForegroundColour(), wxColour(241, 241, 241)) << child->GetClassInfo()->GetClassName();
        labels += dynamic_cast<wxStaticText*>(child) != nullptr;
    }
    // Adding a bool counts one for each static text; the total also keeps the loop from passing on
    // a dialog without labels.
    EXPECT_EQ(labels, 3);
}

} // namespace
