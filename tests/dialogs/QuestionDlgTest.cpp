// The yes/no question as the user answers it: the buttons' results, the "Don't ask this again"
// box read for either answer, a title-bar close that keeps the last answer's state, the hidden
// box, and the dialog fitting its message.
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/stattext.h>
#include "DialogTestSupport.h"
#include "dialogs/common/QuestionDlg.h"

namespace {

using QuestionDlgTest = DialogTest;

// There is no resize border, so the user cannot drag the dialog to a size; it depends on its own
// fitting to the message.
constexpr long kStyle = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL;

// Looks through direct children in their order and returns the first one of type T or derived from
// it, or nullptr. Controls nested inside a panel would not be found.
template <typename T>
T* Find(wxWindow* parent)
{
    for (wxWindow* child : parent->GetChildren())
        if (auto* found = dynamic_cast<T*>(child))
            return found;
    return nullptr;
}

wxCheckBox* AskBox(wxDialog& dialog)
{
    return Find<wxCheckBox>(&dialog);
}

// Compares the raw label, in which a mnemonic's ampersand would still be present, so a button
// labelled "&Yes" would not match "Yes". Gives nullptr when no button fits.
wxButton* ButtonLabelled(wxDialog& dialog, const wxString& label)
{
    for (wxWindow* child : dialog.GetChildren())
        if (auto* button = dynamic_cast<wxButton*>(child); button != nullptr && button->GetLabel() == label)
            return button;
    return nullptr;
}

// Ticks or clears the box with a click when it is not already as wanted.
void SetBox(wxDialog& dialog, bool ticked)
{
    // A click toggles the box, so clicking without this comparison would undo a state that is
    // already right. The wait then makes sure that the new state is in place before the next
    // click.
    wxCheckBox* box = AskBox(dialog);
    if (box->GetValue() != ticked)
        ClickOn(box);
    PumpUntil([&] { return box->GetValue() == ticked; });
}

TEST_F(QuestionDlgTest, YesAndNoGiveTheirIdsAndTheBoxStateForEitherAnswer)
{
    struct Case
    {
        const char* button;
        bool tick;
        int result;
    };
    // The dialog ends with its own ids, 5100 for Yes and 5101 for No, not with wxID_YES and
    // wxID_NO. The four cases pair both answers with both box states, since a tick must count with
    // No as well.
    for (const Case c : {Case {"Yes", false, 5100}, Case {"Yes", true, 5100}, Case {"No", false, 5101},
                         Case {"No", true, 5101}}) {
        SCOPED_TRACE(wxString::Format("%s ticked %d", c.button, c.tick));
        CQuestionDlg dialog(nullptr, 8999, "Veltrana", wxDefaultPosition, wxSize(400, 300), kStyle);
        dialog.SetMessageText("Are you sure you want to delete this color?");
        EXPECT_FALSE(dialog.GetAskCheck()) << "unanswered";
        const int result = RunModal(&dialog, [&] {
            SetBox(dialog, c.tick);
            ClickOn(ButtonLabelled(dialog, c.button));
        });
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(dialog.GetAskCheck(), c.tick);
    }
}

TEST_F(QuestionDlgTest, ATitleBarCloseGivesNoAndKeepsTheLastAnswersState)
{
    // a dialog kept by its owner and answered twice
    CQuestionDlg dialog(nullptr, 8999, "Veltrana", wxDefaultPosition, wxSize(400, 300), kStyle);
    dialog.SetMessageText("Copy the image into the Backgrounds folder?");
    // The first run stores a tick together with the answer No. The second run builds on that
    // state, hence the ASSERTs that follow.
    int result = RunModal(&dialog, [&] {
        SetBox(dialog, true);
        ClickOn(ButtonLabelled(dialog, "No"));
    });
    ASSERT_EQ(result, 5101);
    ASSERT_TRUE(dialog.GetAskCheck());
    // untick, then close from the title bar: the run ends as No, the stored state stays
    result = RunModal(&dialog, [&] {
        SetBox(dialog, false);
        // Close() takes the path of a title-bar close. The box is clear by now, yet GetAskCheck()
        // must still return true: the state is stored when a button answers, not when the window
        // closes.
        dialog.Close();
    });
    EXPECT_EQ(result, 5101);
    EXPECT_TRUE(dialog.GetAskCheck());

    // never answered: false, although the box was ticked when closing
    CQuestionDlg fresh(nullptr, 8999, "Veltrana", wxDefaultPosition, wxSize(400, 300), kStyle);
    // With no earlier answer the stored state is still false, and ticking the box before closing
    // does not change it. The result is the same 5101 as for No, so a caller cannot tell the two
    // apart.
    result = RunModal(&fresh, [&] {
        SetBox(fresh, true);
        fresh.Close();
    });
    EXPECT_EQ(result, 5101);
    EXPECT_FALSE(fresh.GetAskCheck());
}

TEST_F(QuestionDlgTest, AHiddenBoxReadsFalseAndLeavesTheButtonsAtTheRight)
{
    CQuestionDlg dialog(nullptr, 8999, "Veltrana", wxDefaultPosition, wxSize(400, 300), kStyle);
    dialog.HideNoCheck();
    dialog.SetMessageText("One or more auto-saved documents were found.\r\n\r\nDo you want to recover these "
                          "auto-saved documents?");
    dialog.SetAskCheck(true);   // an answer given in advance cannot tick a hidden box
    const int result = RunModal(&dialog, [&] {
        EXPECT_FALSE(AskBox(dialog)->IsShown());
        wxButton* yes = ButtonLabelled(dialog, "Yes");
        wxButton* no = ButtonLabelled(dialog, "No");
        // Allows a margin of up to 15 pixels: in a client area 400 wide, the right edge of No must
        // lie at 385 or beyond.
        EXPECT_GE(no->GetRect().GetRight(), dialog.GetClientSize().x - 15) << "the buttons end the row";
        EXPECT_LT(yes->GetRect().GetRight(), no->GetPosition().x);
        // If hiding the box also removed the space it takes up, the buttons would slide to the
        // left edge. Yes starting beyond 60 pixels rules that out.
        EXPECT_GT(yes->GetPosition().x, 60) << "the spacer keeps them right";
        MaybeScreenshot("question-hidden-box");
        ClickOn(ButtonLabelled(dialog, "Yes"));
    });
    EXPECT_EQ(result, 5100);
    EXPECT_FALSE(dialog.GetAskCheck());
}

TEST_F(QuestionDlgTest, TheDialogFitsItsMessage)
{
    CQuestionDlg dialog(nullptr, 8999, "Veltrana", wxDefaultPosition, wxSize(400, 300), kStyle);
    auto* message = Find<wxStaticText>(&dialog);
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->GetLabelText(), "Static text");

    // Sizes are read straight after each SetMessageText, before the dialog is ever shown, so the
    // refit has to happen inside that call and not on opening.
    dialog.SetMessageText("Do you want to check for updates now?");
    const wxSize oneLine = dialog.GetSize();
    dialog.SetMessageText("It's been a while since you last checked for updates.\r\nDo you want to check for "
                          "updates now?");
    const wxSize twoLines = dialog.GetSize();
    // The label holds a single line feed where the caller passed a carriage return and line feed,
    // while GetMessageText() below still returns the caller's text unchanged.
    EXPECT_EQ(message->GetLabelText(), "It's been a while since you last checked for updates.\nDo you want to check for "
                                   "updates now?")
        << "one line break, no stray character";
    EXPECT_GT(twoLines.y, oneLine.y) << "a second line makes the dialog taller";
    EXPECT_EQ(dialog.GetMessageText(), "It's been a while since you last checked for updates.\r\nDo you want to "
                                       "check for updates now?");

    // In a wx label a lone ampersand marks a mnemonic and is dropped from the label text, so it
    // has to be escaped for the message to read back whole.
    dialog.SetMessageText("Salt & Pepper");
    EXPECT_EQ(message->GetLabelText(), "Salt & Pepper");
    // Two hundred letters with no break stay on one line: the dialog must become wider than for
    // the two-line message, and must also shrink again in height.
    dialog.SetMessageText(wxString('w', 200));
    EXPECT_GT(dialog.GetSize().x, twoLines.x) << "a long line widens it";
    EXPECT_LT(dialog.GetSize().y, twoLines.y);
    dialog.SetMessageText("Do you want to set this image as the canvas background?");
    const int result = RunModal(&dialog, [&] {
        MaybeScreenshot("question");
        ClickOn(ButtonLabelled(dialog, "No"));
    });
    EXPECT_EQ(result, 5101);
}

} // namespace
