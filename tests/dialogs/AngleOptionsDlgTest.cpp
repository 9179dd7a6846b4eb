// The angle increment dialog: the entries with their degree sign, the entry shown for the
// increment it was given, and what OK and Cancel hand back.
#include <wx/choice.h>
#include "DialogTestSupport.h"
#include "dialogs/edit/AngleOptionsDlg.h"

namespace {

using AngleOptionsDlgTest = DialogTest;

TEST_F(AngleOptionsDlgTest, EntriesCarryTheDegreeSignUntranslated)
{
    CAngleOptionsDlg dialog(APP_THEME_LIGHT, nullptr, 8999, "Angle Options");
    wxChoice* choice = dialog.GetChoice();
    const int degrees[] = {1, 5, 10, 15, 20, 30, 45, 60, 90, 120};
    ASSERT_EQ(choice->GetCount(), std::size(degrees));
    for (unsigned int i = 0; i < choice->GetCount(); ++i)
        EXPECT_EQ(choice->GetString(i), wxString::Format(L"%d\u00B0", degrees[i]));
}

TEST_F(AngleOptionsDlgTest, TheGivenIncrementIsShownAndHandedBack)
{
    struct Case
    {
        int given;
        const wchar_t* shown;
        int pick;  // entry chosen, -1 none
        int button;
        int increment;
    };
    const Case cases[] = {
        {45, L"45\u00B0", -1, wxID_OK, 45},
        {7, L"1\u00B0", -1, wxID_OK, 7},         // no entry: shows the first, keeps the increment
        {10, L"10\u00B0", 8, wxID_OK, 90},
        {10, L"10\u00B0", 9, wxID_CANCEL, 120},  // the dialog holds the pick; the opener ignores it
    };
    for (const Case& c : cases) {
        CAngleOptionsDlg dialog(APP_THEME_DARK, nullptr, 8999, "Angle Options");
        dialog.SetAngleIncrement(c.given);
        const int result = RunModal(&dialog, [&] {
            EXPECT_EQ(dialog.GetChoice()->GetStringSelection(), c.shown) << c.given;
            if (c.pick >= 0)
                Choose(dialog.GetChoice(), c.pick);
            ClickOn(dialog.FindWindow(c.button));
        });
        EXPECT_EQ(result, c.button) << c.given;
        EXPECT_EQ(dialog.GetAngleIncrement(), c.increment) << c.given;
    }
}

} // namespace
