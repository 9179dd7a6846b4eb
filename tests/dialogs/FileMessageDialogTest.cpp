// The file conflict question: its two wordings, the apply-to-all box, the Yes and No ids, the
// close box answering neither, and the dialog growing from its top-left corner to a long name.
#include <wx/button.h>
#include <wx/checkbox.h>
#include "DialogTestSupport.h"
#include "dialogs/common/FileMessageDialog.h"

namespace {

using FileMessageDialogTest = DialogTest;

// Looks at direct children and returns the first check box, or nullptr if there is none. The tests
// dereference the result at once, so the apply-to-all box has to stay a direct child of the
// dialog, not sit inside a nested panel.
wxCheckBox* Box(wxDialog& dialog)
{
    for (wxWindow* child : dialog.GetChildren())
        if (auto* box = dynamic_cast<wxCheckBox*>(child))
            return box;
    return nullptr;
}

TEST_F(FileMessageDialogTest, EachWordingNamesTheConflictAndItsBox)
{
    struct Case
    {
        bool folder;
        const char* message;
        const char* box;
    };
    for (const Case c : {Case {true, "A folder with the name Rivers already exists. Would you like to replace it?",
                               "Do this for all folder conflicts"},
                         Case {false, "A file with the name Rivers already exists. Would you like to replace it?",
                               "Do this for all file conflicts"}}) {
        CFileMessageDialog dialog(APP_THEME_LIGHT, c.folder, nullptr, wxID_ANY, "Copy File");
        // Until SetFileName runs the label holds a placeholder, so a caller has to give the name
        // before showing the dialog.
        EXPECT_EQ(dialog.GetMessageText(), "Static text");
        dialog.SetFileName("Rivers");
        EXPECT_EQ(dialog.GetMessageText(), c.message);
        EXPECT_EQ(Box(dialog)->GetLabel(), c.box);
        EXPECT_FALSE(Box(dialog)->GetValue());
    }
    CFileMessageDialog dialog(APP_THEME_LIGHT, false, nullptr, wxID_ANY, "Copy File");
    dialog.SetFileName("Salt & Pepper.png");
    EXPECT_EQ(dialog.GetMessageText(), "A file with the name Salt & Pepper.png already exists. Would you like to "
                                       "replace it?")
        << "an ampersand is shown, not taken as a mnemonic";
}

TEST_F(FileMessageDialogTest, TheAnswersAndTheApplyToAllBox)
{
    struct Case
    {
        int clicks;   // on the box before answering
        int button;
        bool applyToAll;
    };
    // Two clicks bring the box back to unticked, so the third case expects false, while one click
    // expects true with either answer. The choice is thus reported for No as well as for Yes.
    for (const Case c : {Case {0, wxID_YES, false}, Case {1, wxID_YES, true}, Case {2, wxID_NO, false},
                         Case {1, wxID_NO, true}}) {
        SCOPED_TRACE(wxString::Format("%d clicks, button %d", c.clicks, c.button));
        CFileMessageDialog dialog(APP_THEME_DARK, false, nullptr, wxID_ANY, "Copy File");
        dialog.SetFileName("Oak.png");
        const int result = RunModal(&dialog, [&] {
            for (int i = 0; i < c.clicks; ++i) {
                // The value is read before the click so that the wait below can see it flip.
                // Without that wait the second click, or the answer, could come before the first
                // click was handled.
                const bool before = Box(dialog)->GetValue();
                ClickOn(Box(dialog));
                PumpUntil([&] { return Box(dialog)->GetValue() != before; });
            }
            if (c.clicks == 1 && c.button == wxID_YES)
                MaybeScreenshot("file-conflict-dark");
            ClickOn(dialog.FindWindow(c.button));
        });
        EXPECT_EQ(result, c.button);
        EXPECT_EQ(dialog.GetApplyToAll(), c.applyToAll);
    }
    // the close box: neither Yes nor No
    CFileMessageDialog dialog(APP_THEME_LIGHT, true, nullptr, wxID_ANY, "Copy File");
    dialog.SetFileName("Rivers");
    // Closing the window gives a third result, wxID_CANCEL. Code that tests for wxID_YES and takes
    // the rest as No would miss the difference.
    const int result = RunModal(&dialog, [&] { dialog.Close(); });
    EXPECT_EQ(result, wxID_CANCEL);
}

TEST_F(FileMessageDialogTest, ALongNameWidensTheDialogFromItsTopLeftCorner)
{
    CFileMessageDialog dialog(APP_THEME_LIGHT, false, nullptr, wxID_ANY, "Copy File");
    dialog.SetFileName("Oak.png");
    const wxRect before = dialog.GetRect();
    // The name is 124 characters long, 120 wide letters and the extension, against 7 for
    // "Oak.png", so the message can't fit the earlier width.
    dialog.SetFileName(wxString('w', 120) + ".png");
    const wxRect after = dialog.GetRect();
    EXPECT_GT(after.width, before.width);
    EXPECT_EQ(after.GetTopLeft(), before.GetTopLeft());
    // After the resize the No button must still be where a click reaches it.
    const int result = RunModal(&dialog, [&] {
        MaybeScreenshot("file-conflict-long");
        ClickOn(dialog.FindWindow(wxID_NO));
    });
    EXPECT_EQ(result, wxID_NO);
}

} // namespace
