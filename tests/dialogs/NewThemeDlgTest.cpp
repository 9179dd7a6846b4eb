// The name dialog in its three modes as the user fills it in: titles and labels, a new theme's
// folder made by the dialog, an existing theme refused, an existing template's overwrite
// question, names that cannot become file names refused with the name check's sentence, and a
// theme folder that cannot be made.
#include <wx/button.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>
#include "DialogTestSupport.h"
#include "archive/AppServices.h"
#include "archive/GlobalFunctions.h"
#include "dialogs/presets/NewThemeDlg.h"

namespace {

using NewThemeDlgTest = DialogTest;

// Gives the first static text among the direct children, or nullptr when there is none. The result
// is dereferenced unchecked below, so the dialog needs its label, and a static text created ahead
// of it would be found instead.
wxStaticText* Label(wxDialog& dialog)
{
    for (wxWindow* child : dialog.GetChildren())
        if (auto* label = dynamic_cast<wxStaticText*>(child))
            return label;
    return nullptr;
}

// Types the name and presses OK; the dialog may stay open.
void TypeAndOk(CNewThemeDlg& dialog, const wxString& name)
{
    // An empty name has no characters to type, so it is reached through the keyboard by deleting
    // the default text.
    if (name.empty()) {
        // the field emptied as a user does: all of it selected, then deleted
        ClickOn(dialog.GetNameField());
        dialog.GetNameField()->SelectAll();
        TestInput().Char(WXK_DELETE);
        PumpUntil([&] { return dialog.GetNameField()->IsEmpty(); });
    } else {
        TypeInto(dialog.GetNameField(), name);
    }
    // After the click the pending events are run, so that on return the caller can test IsModal()
    // at once: still true after a refusal, false once the name was accepted.
    ClickOn(dialog.FindWindow(wxID_OK));
    Pump(50);
}

// Clicks Cancel just while the dialog still runs. If OK closed it unexpectedly, the run keeps that
// result and the test's own expectation reports it.
void Cancel(wxDialog& dialog)
{
    if (dialog.IsModal())
        ClickOn(dialog.FindWindow(wxID_CANCEL));
}

// Collects what the dialog reports through the application services, which do not pass through the
// MessageBoxes recorder. The object is registered by address, so it has to outlive its
// registration.
struct RecordedMessages : CAppServices
{
    std::vector<wxString> messages;
    void ShowMessage(const wxString& message) override { messages.push_back(message); }
};

TEST_F(NewThemeDlgTest, EachModeHasItsTitleAndLabelAndTheDefaultNameIsSelected)
{
    struct Case
    {
        int mode;
        const char* title;
        const char* label;
    };
    // The value -1 means SetDialogMode is not called at all, and 7 is a number outside the three
    // named modes. Both must leave the caller's title and the "Theme Name" label, so an unknown
    // mode behaves like an unset one.
    for (const Case c : {Case {-1, "Caller's Title", "Theme Name"}, Case {NEW_THEME_DLG_THEME, "New Theme", "Theme Name"},
                         Case {NEW_THEME_DLG_TEMPLATE, "New Template", "Template Name"},
                         Case {NEW_THEME_DLG_PALETTE, "New Palette", "Palette Name"},
                         Case {7, "Caller's Title", "Theme Name"}}) {
        SCOPED_TRACE(c.mode);
        CNewThemeDlg dialog(APP_THEME_LIGHT, nullptr, wxID_ANY, "Caller's Title");
        if (c.mode != -1)
            dialog.SetDialogMode(NewThemeDlgMode(c.mode));
        EXPECT_EQ(dialog.GetTitle(), c.title);
        EXPECT_EQ(Label(dialog)->GetLabel(), c.label);
        EXPECT_EQ(dialog.GetNameField()->GetValue(), "Untitled");
    }
    // typing replaces the default name without first selecting it
    CNewThemeDlg dialog(APP_THEME_DARK, nullptr, wxID_ANY, "New Palette");
    dialog.SetDialogMode(NEW_THEME_DLG_PALETTE);
    const int result = RunModal(&dialog, [&] {
        // The keys go to whichever window has the focus, and nothing is clicked first. Ending with
        // "Moss" rather than "UntitledMoss" proves that the default name was selected when the
        // dialog opened.
        EXPECT_EQ(wxWindow::FindFocus(), dialog.GetNameField());
        TestInput().Text("Moss");
        // Simulated keys arrive through the event loop, so the text is awaited before OK is
        // clicked; otherwise OK could read a half-typed name.
        PumpUntil([&] { return dialog.GetNameField()->GetValue() == "Moss"; });
        MaybeScreenshot("name-dialog-dark");
        ClickOn(dialog.FindWindow(wxID_OK));
    });
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(dialog.GetNewThemeName(), "Moss");
}

TEST_F(NewThemeDlgTest, ANewThemeGetsItsFolderAndAnExistingOneIsRefused)
{
    const wxString themes = GetVLTFolder(VLT_FOLDER_THEMES);
    CNewThemeDlg dialog(APP_THEME_LIGHT, nullptr, wxID_ANY, "New Theme");
    MessageBoxes boxes;
    int result = RunModal(&dialog, [&] {
        // Alpine is already a theme folder, so this OK is refused. The next call types over the
        // refused text in the same run, and one recorded message at the end shows that the second
        // name passed without complaint.
        TypeAndOk(dialog, "Alpine");
        EXPECT_TRUE(dialog.IsModal()) << "an existing theme keeps the dialog open";
        TypeAndOk(dialog, "Coast Lands");
    });
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(dialog.GetNewThemeName(), "Coast Lands");
    EXPECT_TRUE(wxFileName::DirExists(themes + "Coast Lands"));
    ASSERT_EQ(boxes.texts.size(), 1u);
    EXPECT_EQ(boxes.texts[0], "A Theme with this name already exists. Please choose a different name.");
    EXPECT_EQ(boxes.captions[0], "Message");

    // refused, then cancelled: cancel, though the name holds the refused text
    CNewThemeDlg again(APP_THEME_LIGHT, nullptr, wxID_ANY, "New Theme");
    // The folder made by the first dialog is what gets this name refused now. The recorder is
    // shared by both dialogs, which is why the count rises to two.
    result = RunModal(&again, [&] {
        TypeAndOk(again, "Coast Lands");
        Cancel(again);
    });
    EXPECT_EQ(result, wxID_CANCEL);
    // The name getter returns the refused text even after a cancel, so callers must look at the
    // dialog's result before they use the name.
    EXPECT_EQ(again.GetNewThemeName(), "Coast Lands");
    EXPECT_EQ(boxes.texts.size(), 2u);
}

TEST_F(NewThemeDlgTest, NamesThatCannotBeFileNamesAreRefusedInEveryMode)
{
    // Three modes times four names gives twelve runs, each with its own dialog and its own
    // recorder, so that exactly one message can be expected in each.
    for (const NewThemeDlgMode mode : {NEW_THEME_DLG_THEME, NEW_THEME_DLG_TEMPLATE, NEW_THEME_DLG_PALETTE}) {
        for (const char* bad : {"../x", "a/b", "", ".vltt"}) {
            SCOPED_TRACE(wxString::Format("mode %d name '%s'", int(mode), bad));
            CNewThemeDlg dialog(APP_THEME_LIGHT, nullptr, wxID_ANY, "New Theme");
            dialog.SetDialogMode(mode);
            MessageBoxes boxes;
            const int result = RunModal(&dialog, [&] {
                TypeAndOk(dialog, bad);
                EXPECT_TRUE(dialog.IsModal());
                Cancel(dialog);
            });
            EXPECT_EQ(result, wxID_CANCEL);
            wxString reason;
            // The expected sentence comes from the name check itself rather than from a copy here,
            // so rewording it there does not break this test. The call also confirms that the name
            // really is invalid.
            ASSERT_FALSE(IsValidUserFileName(bad, &reason));
            ASSERT_EQ(boxes.texts.size(), 1u);
            EXPECT_EQ(boxes.texts[0], reason);
            EXPECT_EQ(boxes.captions[0], "Veltrana");
        }
    }
    // Taken as paths below the Themes folder, "../x" would land beside it in the data folder and
    // "a/b" would need a folder "a" inside it. Neither may exist, which shows that the refusal
    // comes before anything is made on disk.
    EXPECT_FALSE(wxFileName::DirExists(m_dataFolder + "/x"));
    EXPECT_FALSE(wxFileName::DirExists(GetVLTFolder(VLT_FOLDER_THEMES) + "a"));
}

TEST_F(NewThemeDlgTest, AnExistingTemplateNeedsConsentAndPaletteNamesAreNotLookedUp)
{
    const wxString templates = GetVLTFolder(VLT_FOLDER_TEMPLATES);
    // wxPATH_MKDIR_FULL creates missing parent folders too and succeeds if the folder is already
    // there, so the test does not depend on what the fixture prepared.
    ASSERT_TRUE(wxFileName::Mkdir(templates, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    wxFFile(templates + "Harbour.vltt", "w").Write("x");

    std::vector<int> answers {wxID_NO, wxID_YES};
    MessageBoxes boxes([&](const wxString&) {
        const int answer = answers.front();
        answers.erase(answers.begin());
        return answer;
    });
    CNewThemeDlg dialog(APP_THEME_LIGHT, nullptr, wxID_ANY, "New Theme");
    dialog.SetDialogMode(NEW_THEME_DLG_TEMPLATE);
    int result = RunModal(&dialog, [&] {
        TypeAndOk(dialog, "Harbour");
        EXPECT_TRUE(dialog.IsModal()) << "No keeps the dialog open";
        // OK is pressed again without retyping: after No the field must still hold "Harbour", and
        // the question is asked afresh, this time answered with Yes.
        ClickOn(dialog.FindWindow(wxID_OK));
    });
    EXPECT_EQ(result, wxID_OK);
    ASSERT_EQ(boxes.texts.size(), 2u);
    EXPECT_EQ(boxes.texts[0], "Harbour.vltt already exists. Do you want to overwrite the current file?");
    EXPECT_EQ(boxes.captions[0], "Veltrana");
    EXPECT_TRUE(wxFileName::FileExists(templates + "Harbour.vltt")) << "the dialog deletes nothing";

    // a free template name and any palette name close at once
    for (const NewThemeDlgMode mode : {NEW_THEME_DLG_TEMPLATE, NEW_THEME_DLG_PALETTE}) {
        // The palette is named after an existing theme to show that palette names are not compared
        // with theme folders. "Fjord" is unused as a template, so neither run adds a message.
        CNewThemeDlg free(APP_THEME_LIGHT, nullptr, wxID_ANY, "New Theme");
        free.SetDialogMode(mode);
        result = RunModal(&free, [&] { TypeAndOk(free, mode == NEW_THEME_DLG_PALETTE ? "Alpine" : "Fjord"); });
        EXPECT_EQ(result, wxID_OK);
    }
    EXPECT_EQ(boxes.texts.size(), 2u);
    EXPECT_FALSE(wxFileName::DirExists(GetVLTFolder(VLT_FOLDER_THEMES) + "Fjord"));
}

TEST_F(NewThemeDlgTest, AThemeFolderThatCannotBeMadeIsReportedAndTheDialogStaysOpen)
{
    // the Themes "folder" is a file: nothing can be made in it
    const wxString themes = m_dataFolder + "/Themes";
    // With a plain file at the Themes path, creating a folder below it fails in the file system,
    // whatever the user's permissions are.
    ASSERT_TRUE(wxFileName::Rmdir(themes, wxPATH_RMDIR_RECURSIVE));
    wxFFile(themes, "w").Write("x");
    RecordedMessages services;
    SetAppServices(&services);
    CNewThemeDlg dialog(APP_THEME_LIGHT, nullptr, wxID_ANY, "New Theme");
    const int result = RunModal(&dialog, [&] {
        TypeAndOk(dialog, "Moss");
        EXPECT_TRUE(dialog.IsModal());
        Cancel(dialog);
    });
    // Unregistered before the first ASSERT, which could leave the test early and keep the address
    // of a destroyed local object registered.
    SetAppServices(nullptr);
    EXPECT_EQ(result, wxID_CANCEL);
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_TRUE(services.messages[0].Contains("could not be created")) << services.messages[0];
}

} // namespace
