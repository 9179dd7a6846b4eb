// The about box as the Help menu opens it and its backer credits as its button opens them: the
// version line, the shipped logo, the libraries and attribution, the credits read from the shipped
// text file, and the dark theme reaching the texts inside the libraries box.
#include <memory>
#include <wx/button.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/hyperlink.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include "VltPaths.h"
#include "DialogTestSupport.h"
#include "archive/GlobalFunctions.h"
#include "dialogs/app/AboutDlg.h"

namespace {

// Opens the real about box and its credits dialog and compares their texts, ids and colours with
// what is expected. The fixture builds the box and can point the application path at a folder with
// its own credits file, which has to happen before the credits are opened. Because the credits
// dialog runs modally inside the about box, a hook records its contents as it opens and queues the
// click that closes it, so control returns to the test.
class AboutDlgTest : public DialogTest
{
protected:
    static std::unique_ptr<CAboutDlg> MakeAbout(AppColorTheme theme = APP_THEME_LIGHT)
    {
        return std::make_unique<CAboutDlg>(theme, nullptr, 8999, "About Veltrana");
    }

    // An application folder of its own whose Documents folder holds the credits text, when given.
    void UseCredits(const char* text)
    {
        const wxString application = m_dataFolder + "/application";
        wxFileName::Mkdir(application + "/Documents", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        if (text != nullptr) {
            // The temporary file object closes at the end of this statement, so the text is on
            // disk before a dialog reads it. Binary mode keeps the \r\n of a test text as given.
            ASSERT_TRUE(wxFFile(application + "/Documents/backers.txt", "wb").Write(wxString(text)));
        }
        SetApplicationPath(application);
    }
};

// Opens the backer credits from a shown about box through its button and reads them.
class BackersSeen : public wxModalDialogHook
{
public:
    // The hook sees modal dialogs only between construction and destruction, so the object must be
    // alive while the about box runs.
    BackersSeen() { Register(); }
    ~BackersSeen() override { Unregister(); }
    std::vector<wxString> captions;
    std::vector<wxString> credits;
    std::vector<int> ids;

protected:
    int Enter(wxDialog* dialog) override
    {
        auto* backers = dynamic_cast<CBackersDlg*>(dialog);
        // The about box passes through this hook as well and is let through unrecorded.
        if (backers == nullptr)
            return wxID_NONE;
        captions.push_back(backers->GetTitle());
        credits.push_back(backers->CreditsText()->GetValue());
        ids.push_back(backers->GetId());
        EXPECT_FALSE(backers->CreditsText()->IsEditable());
        // Enter runs before the dialog is shown, so a click here would come too early. The queued
        // call runs once the dialog handles events, and waits until it is on screen.
        backers->CallAfter([backers] {
            PumpUntil([backers] { return backers->IsShownOnScreen(); });
            ClickOn(backers->FindWindow(wxID_OK));
        });
        // wxID_NONE lets the dialog open normally; any other value would be taken as its result
        // and it would never appear.
        return wxID_NONE;
    }
    void Exit(wxDialog*) override {}
};

TEST_F(AboutDlgTest, TheVersionLineTakesThePlatformSuffix)
{
    auto plain = MakeAbout();
    // Without SetVersionNumber the label has a default text while the stored number stays empty.
    EXPECT_EQ(plain->VersionText()->GetLabel(), "Version 1.0");
    EXPECT_EQ(plain->GetVersionNumber(), "");

    auto about = MakeAbout();
    about->SetVersionNumber("Version 2.3.4");
    EXPECT_EQ(about->VersionText()->GetLabel(), "Version 2.3.4-Linux");
    EXPECT_EQ(about->GetVersionNumber(), "Version 2.3.4-Linux");
}

TEST_F(AboutDlgTest, TheBoxShowsTheLogoLibrariesAttributionAndLinkAndClosesWithCancel)
{
    auto about = MakeAbout();
    ASSERT_TRUE(about->Logo()->GetBitmap().IsOk()) << "the shipped logo";
    // The logo is 200 units a side in physical pixels, so a scale factor of 1.5 expects a 300 x
    // 300 bitmap.
    const int side = int(200 * about->GetContentScaleFactor());
    EXPECT_EQ(about->Logo()->GetBitmap().GetSize(), wxSize(side, side));
    EXPECT_EQ(about->LibrariesText()->GetLabel(), "wxWidgets\nGeographicLib\nlibHaru\nagg");
    EXPECT_TRUE(about->AttributionText()->GetLabel().Contains("game-icons.net (CC BY 3.0)"));
    EXPECT_TRUE(about->AttributionText()->GetLabel().Contains(wxString::FromUTF8("Tabler Icons by Paweł Kuna (MIT")));
    EXPECT_EQ(about->Hyperlink()->GetURL(), about->Hyperlink()->GetLabel());
    EXPECT_EQ(about->Hyperlink()->GetId(), CAboutDlg::ID_HYPERLINK);
    // the shipped credits and the logo's licence note, which names the about box
    EXPECT_TRUE(wxFileExists(wxString(VLT_RESOURCES_DIR) + "/Documents/backers.txt"));
    wxString licence;
    ASSERT_TRUE(wxFFile(wxString(VLT_RESOURCES_DIR) + "/Logos/LICENSE-game-icons-LargeLogo.txt").ReadAll(&licence));
    EXPECT_TRUE(licence.Contains("about box"));

    const int result = RunModal(about.get(), [&] {
        MaybeScreenshot("about");
        ClickOn(about->FindWindow(wxID_CANCEL));
    });
    EXPECT_EQ(result, wxID_CANCEL);
}

TEST_F(AboutDlgTest, BackerCreditsListTheLinesOfTheShippedFile)
{
    struct Case {
        const char* file;  // null: no file
        const char* credits;
    };
    // Both \r\n and \n end a line, and each line comes back with one \n, even the last, which has
    // none in the file. An empty file and a missing one both give empty text.
    for (const Case& c : {Case {"Ada\r\nBert\nCleo", "Ada\nBert\nCleo\n"}, Case {"", ""}, Case {nullptr, ""}}) {
        UseCredits(c.file);
        // A fresh recorder for each case, so the one-element lists compared below also prove that
        // the credits opened exactly once.
        BackersSeen seen;
        auto about = MakeAbout();
        const int result = RunModal(about.get(), [&] {
            ClickOn(about->BackerButton());
            PumpUntil([&] { return !seen.captions.empty(); });
            // The caption is recorded before the credits dialog appears, so the wait above can end
            // early; this gives the queued OK click time to close it before Cancel is pressed.
            Pump(200);
            EXPECT_TRUE(about->IsModal()) << "the about box stays open underneath";
            ClickOn(about->FindWindow(wxID_CANCEL));
        });
        EXPECT_EQ(result, wxID_CANCEL);
        EXPECT_EQ(seen.captions, (std::vector<wxString> {"Backers"}));
        EXPECT_EQ(seen.ids, (std::vector<int> {8999}));
        EXPECT_EQ(seen.credits, (std::vector<wxString> {c.credits})) << (c.file ? c.file : "no file");
    }
}

TEST_F(AboutDlgTest, TheDarkThemeReachesTheTextsInsideTheLibrariesBox)
{
    // The second value is a theme other than dark. Each comparison is matched against the flag, so
    // the dark colours must be present in the first pass and absent in the second.
    for (const auto theme : {APP_THEME_DARK, AppColorTheme(2)}) {
        auto about = MakeAbout(theme);
        const bool dark = theme == APP_THEME_DARK;
        EXPECT_EQ(about->GetBackgroundColour() == wxColour(37, 37, 38), dark);
        for (wxWindow* text : {static_cast<wxWindow*>(about->VersionText()),
                               static_cast<wxWindow*>(about->LibrariesText())}) {
            EXPECT_EQ(text->GetBackgroundColour() == wxColour(37, 37, 38), dark);
            EXPECT_EQ(text->GetForegroundColour() == wxColour(241, 241, 241), dark);
        }
    }
    UseCredits("Ada");
    // Built directly and never shown, since the colours are expected to be set by the constructor.
    CBackersDlg backers(APP_THEME_DARK, nullptr, 8999, "Backers");
    EXPECT_EQ(backers.CreditsText()->GetBackgroundColour(), wxColour(37, 37, 38));
    EXPECT_EQ(backers.CreditsText()->GetForegroundColour(), wxColour(241, 241, 241));
}

} // namespace
