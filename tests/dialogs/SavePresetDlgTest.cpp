// The save preset dialog as the user fills it in: the theme list (visible folders, case-sensitive
// order, the default theme found regardless of case), a theme made with the new-theme button,
// the overwrite question, and preset names that cannot become file names.
#include <functional>
#include <memory>
#include <wx/bmpbuttn.h>
#include <wx/choice.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/textctrl.h>
#include "DialogTestSupport.h"
#include "archive/GlobalFunctions.h"
#include "dialogs/presets/NewThemeDlg.h"
#include "dialogs/presets/SavePresetDlg.h"

namespace {

// Adds two themes to those the base fixture provides, picked so that sorting shows: in
// case-sensitive order "Zebra" comes before "apple", while an order ignoring case would swap them.
class SavePresetDlgTest : public DialogTest
{
protected:
    void SetUp() override
    {
        // Has to run first: Mkdir is called without the flag that creates parent folders, so the
        // themes folder must already exist.
        DialogTest::SetUp();
        for (const char* theme : {"Zebra", "apple"})
            wxFileName::Mkdir(Themes() + theme, wxS_DIR_DEFAULT);
    }
    // The result is joined directly with a folder name, so it must end in a path separator.
    static wxString Themes() { return GetVLTFolder(VLT_FOLDER_THEMES); }
};

// Copies the entries in display order, so one comparison checks names, order and count together.
std::vector<wxString> Entries(wxChoice* choice)
{
    std::vector<wxString> entries;
    for (unsigned int i = 0; i < choice->GetCount(); ++i)
        entries.push_back(choice->GetString(i));
    return entries;
}

// Runs the driver inside the first dialog of type T that opens while it lives.
template <typename T>
class Nested : public wxModalDialogHook
{
public:
    // The hook sees only dialogs opened after this point, so create it before the click that opens
    // the nested dialog. The deferred call below captures this object, which therefore has to
    // outlive that dialog.
    explicit Nested(std::function<void(T&)> driver) : m_driver(std::move(driver)) { Register(); }
    ~Nested() override { Unregister(); }
    int opened = 0;

protected:
    int Enter(wxDialog* dialog) override
    {
        auto* nested = dynamic_cast<T*>(dialog);
        // A dialog of another type, such as the save dialog itself, passes through here; wxID_NONE
        // tells wxWidgets to show it as usual.
        if (nested == nullptr)
            return wxID_NONE;
        ++opened;
        // Enter runs before the dialog is on the screen, so the driver cannot click yet. The
        // queued call is handled in the dialog's own modal loop and then waits until the window is
        // visible.
        nested->CallAfter([nested, this] {
            PumpUntil([nested] { return nested->IsShownOnScreen(); });
            Pump(100);
            m_driver(*nested);
        });
        return wxID_NONE;
    }
    void Exit(wxDialog*) override {}

private:
    std::function<void(T&)> m_driver;
};

// The dialog has no parent, so the caller owns it; the tests hold it in a unique_ptr. The
// extension set here is what turns the preset name "Hills" into "Hills.vttlm" in the overwrite
// check.
CSavePresetDlg* MakeDialog(AppColorTheme theme = APP_THEME_LIGHT)
{
    auto* dialog = new CSavePresetDlg(theme, APP_COLOR_WARM, nullptr, wxID_ANY, "New Preset");
    dialog->SetFileExtension(".vttlm");
    return dialog;
}

TEST_F(SavePresetDlgTest, ThemesAreListedInCaseSensitiveOrderAndTheDefaultFoundIgnoringCase)
{
    {
        std::unique_ptr<CSavePresetDlg> dialog(MakeDialog());
        EXPECT_EQ(Entries(dialog->GetThemeChoice()),
                  (std::vector<wxString> {"Alpine", "Dark.Forest", "Zebra", "apple", "beta"}));
        // no main frame: the default is "My Theme", which is not there: the first entry
        EXPECT_EQ(dialog->GetThemeChoice()->GetSelection(), 0);
        const int result = RunModal(dialog.get(), [&] {
            EXPECT_EQ(wxWindow::FindFocus(), dialog->GetNameField());
            MaybeScreenshot("save-preset");
            ClickOn(dialog->FindWindow(wxID_CANCEL));
        });
        EXPECT_EQ(result, wxID_CANCEL);
    }
    // Differs from the default "My Theme" only in case. It is made between the two dialogs because
    // the list is already filled when a new dialog is returned.
    wxFileName::Mkdir(Themes() + "my THEME", wxS_DIR_DEFAULT);
    std::unique_ptr<CSavePresetDlg> dialog(MakeDialog(APP_THEME_DARK));
    EXPECT_EQ(dialog->GetThemeChoice()->GetStringSelection(), "my THEME");
    EXPECT_EQ(dialog->GetThemeName(), "my THEME");
    const int result = RunModal(dialog.get(), [&] {
        MaybeScreenshot("save-preset-dark");
        TypeInto(dialog->GetNameField(), "Hills");
        ClickOn(dialog->FindWindow(wxID_OK));
    });
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(dialog->GetThemeName(), "my THEME");
    EXPECT_EQ(dialog->GetPresetName(), "Hills");
}

TEST_F(SavePresetDlgTest, ANewThemeIsMadeAddedLastAndChosen)
{
    std::unique_ptr<CSavePresetDlg> dialog(MakeDialog());
    // Must be alive before RunModal starts, since the naming dialog opens from a click inside that
    // modal run.
    Nested<CNewThemeDlg> naming([](CNewThemeDlg& named) {
        EXPECT_EQ(named.GetTitle(), "New Theme");
        TypeInto(named.GetNameField(), "Moss");
        ClickOn(named.FindWindow(wxID_OK));
    });
    const int result = RunModal(dialog.get(), [&] {
        ClickOn(dialog->FindWindow(CSavePresetDlg::ID_NEW_THEME));
        // Five themes are there at the start, so a count of six means the naming dialog has closed
        // and its theme has reached the list. Typing the preset name earlier could send the keys
        // to the wrong dialog.
        PumpUntil([&] { return naming.opened == 1 && dialog->GetThemeChoice()->GetCount() == 6; });
        TypeInto(dialog->GetNameField(), "Bog");
        ClickOn(dialog->FindWindow(wxID_OK));
    });
    EXPECT_EQ(result, wxID_OK);
    EXPECT_TRUE(wxFileName::DirExists(Themes() + "Moss"));
    // Sorting would put "Moss" between "Dark.Forest" and "Zebra"; a new theme is appended instead,
    // which gives it index 5.
    EXPECT_EQ(Entries(dialog->GetThemeChoice()),
              (std::vector<wxString> {"Alpine", "Dark.Forest", "Zebra", "apple", "beta", "Moss"}));
    EXPECT_EQ(dialog->GetThemeChoice()->GetSelection(), 5);
    EXPECT_EQ(dialog->GetThemeName(), "Moss");
    EXPECT_EQ(dialog->GetPresetName(), "Bog");
}

TEST_F(SavePresetDlgTest, AnExistingPresetNeedsConsentAndBadNamesAreRefused)
{
    // The temporary file object closes at the end of this statement, so the preset is on disk
    // before the dialog looks for it.
    wxFFile(Themes() + "beta/Hills.vttlm", "w").Write("x");
    // One answer for each message box, in order: two refusals of bad names, then No and Yes to the
    // overwrite question. A step that raises another box needs another entry, because front() on
    // an empty vector is undefined.
    std::vector<int> answers {wxID_OK, wxID_OK, wxID_NO, wxID_YES};
    MessageBoxes boxes([&](const wxString&) {
        const int answer = answers.front();
        answers.erase(answers.begin());
        return answer;
    });
    std::unique_ptr<CSavePresetDlg> dialog(MakeDialog());
    const int result = RunModal(dialog.get(), [&] {
        // Index 4 is "beta", the theme that holds the existing preset.
        Choose(dialog->GetThemeChoice(), 4);
        for (const char* bad : {"../x", "a/b"}) {
            TypeInto(dialog->GetNameField(), bad);
            ClickOn(dialog->FindWindow(wxID_OK));
            EXPECT_TRUE(dialog->IsModal()) << bad;
        }
        TypeInto(dialog->GetNameField(), "Hills");
        ClickOn(dialog->FindWindow(wxID_OK));
        EXPECT_TRUE(dialog->IsModal()) << "No keeps the dialog open";
        // The name field still holds "Hills", so the same question comes again and this time takes
        // the wxID_YES answer.
        ClickOn(dialog->FindWindow(wxID_OK));
    });
    EXPECT_EQ(result, wxID_OK);
    ASSERT_EQ(boxes.texts.size(), 4u);
    // The expected text is taken from the validator itself, so rewording a reason does not break
    // this test.
    for (int i : {0, 1}) {
        wxString reason;
        EXPECT_FALSE(IsValidUserFileName(i == 0 ? "../x" : "a/b", &reason));
        EXPECT_EQ(boxes.texts[std::size_t(i)], reason);
    }
    EXPECT_EQ(boxes.texts[2], "Hills.vttlm already exists. Do you want to overwrite the current file?");
    EXPECT_EQ(boxes.captions[2], "Veltrana");
    EXPECT_EQ(dialog->GetThemeName(), "beta");
    EXPECT_EQ(dialog->GetPresetName(), "Hills");
}

TEST_F(SavePresetDlgTest, WithoutThemeFoldersTheListIsEmpty)
{
    // Mandatory for the rest: with any theme left, the dialog would fall back to the first entry
    // instead of having no selection.
    ASSERT_TRUE(wxFileName::Rmdir(m_dataFolder + "/Themes", wxPATH_RMDIR_RECURSIVE));
    std::unique_ptr<CSavePresetDlg> dialog(MakeDialog());
    EXPECT_EQ(dialog->GetThemeChoice()->GetCount(), 0u);
    EXPECT_EQ(dialog->GetThemeChoice()->GetSelection(), wxNOT_FOUND);
    EXPECT_EQ(dialog->GetThemeName(), "");
}

} // namespace
