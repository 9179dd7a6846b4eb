// The move preset dialog: "My Theme" preselected regardless of case, the overwrite question about
// a file of the preset's name in the chosen theme, and no theme folders at all.
#include <memory>
#include <wx/choice.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include "DialogTestSupport.h"
#include "archive/GlobalFunctions.h"
#include "dialogs/presets/MovePresetDlg.h"

namespace {

using MovePresetDlgTest = DialogTest;

// Hands out a dialog that already knows its preset name; the overwrite test depends on that name
// matching the file it puts on disk. Tests that add or remove theme folders do so before calling
// this, so that the list reflects the changed folders.
std::unique_ptr<CMovePresetDlg> MakeDialog(AppColorTheme theme = APP_THEME_LIGHT)
{
    auto dialog = std::make_unique<CMovePresetDlg>(theme, nullptr, wxID_ANY, "Move Preset");
    dialog->SetPresetName("Hills.vttlm");
    return dialog;
}

TEST_F(MovePresetDlgTest, MyThemeIsPreselectedRegardlessOfCaseElseTheFirstTheme)
{
    {
        // Scoped so that this dialog is gone before the extra folder is made and the second dialog
        // opens.
        auto dialog = MakeDialog();
        EXPECT_EQ(dialog->GetThemeChoice()->GetCount(), 3u) << "the hidden folder is not listed";
        EXPECT_EQ(dialog->GetThemeChoice()->GetStringSelection(), "Alpine");
        EXPECT_EQ(dialog->GetNewThemeName(), "Alpine");
    }
    // Spelled differently from "My Theme" on purpose: an exact comparison would miss it and leave
    // Alpine selected. The choice must show the folder's own spelling.
    wxFileName::Mkdir(GetVLTFolder(VLT_FOLDER_THEMES) + "MY theme", wxS_DIR_DEFAULT);
    auto dialog = MakeDialog(APP_THEME_DARK);
    EXPECT_EQ(dialog->GetThemeChoice()->GetStringSelection(), "MY theme");
    const int result = RunModal(dialog.get(), [&] {
        MaybeScreenshot("move-preset-dark");
        ClickOn(dialog->FindWindow(wxID_OK));
    });
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(dialog->GetNewThemeName(), "MY theme");
}

TEST_F(MovePresetDlgTest, AFileOfThePresetsNameInTheChosenThemeNeedsConsent)
{
    // The temporary wxFFile closes at the end of this statement, so the file is complete on disk
    // before the dialog looks for it.
    wxFFile(GetVLTFolder(VLT_FOLDER_THEMES) + "beta/Hills.vttlm", "w").Write("x");
    // Consumed front first: No for the first OK, Yes for the second. There must be one answer per
    // expected question, because front() needs a non-empty vector.
    std::vector<int> answers {wxID_NO, wxID_YES};
    MessageBoxes boxes([&](const wxString&) {
        const int answer = answers.front();
        answers.erase(answers.begin());
        return answer;
    });
    auto dialog = MakeDialog();
    const int result = RunModal(dialog.get(), [&] {
        // Alpine holds no such file: no question would be asked there; beta does
        Choose(dialog->GetThemeChoice(), 2);
        ClickOn(dialog->FindWindow(wxID_OK));
        EXPECT_TRUE(dialog->IsModal()) << "No keeps the dialog open";
        ClickOn(dialog->FindWindow(wxID_OK));
    });
    EXPECT_EQ(result, wxID_OK);
    ASSERT_EQ(boxes.texts.size(), 2u);
    EXPECT_EQ(boxes.texts[0], "This file already contains a preset called Hills.vttlm. Do you want to overwrite the "
                              "current file?");
    EXPECT_EQ(boxes.captions[0], "Veltrana");
    EXPECT_EQ(dialog->GetNewThemeName(), "beta");

    // a theme without the file: closed at once
    auto other = MakeDialog();
    // The same recorder is still in place, so a count that stays at two shows that no third
    // question came up.
    EXPECT_EQ(RunModal(other.get(), [&] { ClickOn(other->FindWindow(wxID_OK)); }), wxID_OK);
    EXPECT_EQ(other->GetNewThemeName(), "Alpine");
    EXPECT_EQ(boxes.texts.size(), 2u);
}

TEST_F(MovePresetDlgTest, WithoutThemeFoldersTheListIsEmpty)
{
    ASSERT_TRUE(wxFileName::Rmdir(m_dataFolder + "/Themes", wxPATH_RMDIR_RECURSIVE));
    auto dialog = MakeDialog();
    EXPECT_EQ(dialog->GetThemeChoice()->GetCount(), 0u);
    EXPECT_EQ(dialog->GetThemeChoice()->GetSelection(), wxNOT_FOUND);
    // OK on an empty list still ends with wxID_OK, so a caller has to be ready for an empty theme
    // name.
    EXPECT_EQ(RunModal(dialog.get(), [&] { ClickOn(dialog->FindWindow(wxID_OK)); }), wxID_OK);
    EXPECT_EQ(dialog->GetNewThemeName(), "");
}

} // namespace
