/*
 * Drives the dialog that makes a new map from a selection, covering minimum size, scale, canvas
 * size, theme and colours. Open supplies the selection size, the untitled number and the current
 * theme; a lambda under RunModal then works the controls and closes the dialog, and the getters
 * are read afterwards. The scaled selection, shown in a label, is the lower limit for the canvas
 * fields, and a good part of the checks follow how the two move together or apart.
 */
#include <stdexcept>
#include <string>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include "dialogs/DialogTestSupport.h"
#include "archive/settings/AppTheme.h"
#include "archive/settings/Theme.h"
#include "dialogs/newmap/NewMapSelectionDlg.h"

namespace {

// Ids of the dialog's controls, which have to agree with the dialog itself.
enum { NAME = 9000, SCALE = 9001, SCALED_SIZE = 9002, WIDTH = 9003, HEIGHT = 9004, THEME = 9006,
       PARENT_CANVAS = 9014, OK = 9015 };

// Looks a control up by id and checks its class. It throws if either fails, so a wrong id is
// reported by number instead of ending in a null pointer.
template <class T>
T* Find(wxWindow* dialog, int id)
{
    T* window = dynamic_cast<T*>(dialog->FindWindow(id));
    if (!window)
        throw std::runtime_error("no control " + std::to_string(id));
    return window;
}

class NewMapSelectionDlgTest : public DialogTest
{
protected:
    // The width and height are those of the selection in pixels. They are set before the dialog is
    // shown, and the getters of the same name later return the canvas size instead.
    void Open(int width, int height)
    {
        m_dialog = std::make_unique<CNewMapSelectionDlg>(APP_THEME_LIGHT, nullptr, 8999, "New Map From Selection");
        m_dialog->SetUntitledNumber(7);
        m_dialog->SetMapWidth(width);
        m_dialog->SetMapHeight(height);
        CTheme current;
        current.SetName("Source Theme");
        m_dialog->SetCurrentTheme(current);
    }
    wxTextCtrl* Text(int id) { return Find<wxTextCtrl>(m_dialog.get(), id); }
    wxString TextOf(int id) { return Text(id)->GetValue(); }
    wxString Label() { return Find<wxStaticText>(m_dialog.get(), SCALED_SIZE)->GetLabel(); }
    // Leaves the field by default, so the checks see the text after the dialog has corrected it.
    // Pass false to look at the label while the focus is still in the field.
    void Type(int id, const wxString& text, bool leave = true)
    {
        TypeInto(Text(id), text);
        if (leave)
            PressTab();
    }

    std::unique_ptr<CNewMapSelectionDlg> m_dialog;
};

TEST_F(NewMapSelectionDlgTest, ASmallSelectionIsRaisedToTheMinimumWithANotice)
{
    Open(300, 800);
    MessageBoxes boxes;
    const int result = RunModal(m_dialog.get(), [&] {
        EXPECT_EQ(TextOf(NAME), "Untitled-7");
        EXPECT_EQ(TextOf(SCALE), "100");
        // The 300 wide selection is raised to 500 and the height of 800 is kept, so the sides are
        // raised separately.
        EXPECT_EQ(Label(), "(500 x 800)");
        EXPECT_EQ(TextOf(WIDTH), "500");
        EXPECT_EQ(TextOf(HEIGHT), "800");
        EXPECT_EQ(wxWindow::FindFocus(), Text(NAME));
        MaybeScreenshot("new-map-from-selection");
        // the canvas may not be smaller than the selection
        Type(WIDTH, "400");
        // 400 is more than the 300 the dialog was opened with, yet it goes back to 500: the raised
        // size is the limit.
        EXPECT_EQ(TextOf(WIDTH), "500");
        TypeInto(Text(NAME), "");
        ClickOn(m_dialog->FindWindow(OK));
    });
    EXPECT_EQ(result, wxID_OK);
    ASSERT_EQ(boxes.texts.size(), 1u);
    // The notice quotes the minimum for both sides, not the resulting 500 x 800.
    EXPECT_EQ(boxes.texts[0], "Selection size was smaller than the minimum map size. Changed map size to minimum "
                              "(500 px x 500 px).");
    EXPECT_EQ(boxes.captions[0], "Veltrana");
    EXPECT_EQ(m_dialog->GetMapWidth(), 500);
    EXPECT_EQ(m_dialog->GetMapHeight(), 800);
    EXPECT_EQ(m_dialog->GetMapName(), "Untitled-7");
}

TEST_F(NewMapSelectionDlgTest, TheScaleRaisesTheCanvasAndItsMinimumButNeverShrinksTheCanvas)
{
    Open(600, 700);
    MessageBoxes boxes;
    const int result = RunModal(m_dialog.get(), [&] {
        Type(SCALE, "200");
        // 600 x 700 at 200 % is 1200 x 1400. The canvas was smaller than that, so it is raised
        // along with the label.
        EXPECT_EQ(Label(), "(1200 x 1400)");
        EXPECT_EQ(TextOf(WIDTH), "1200");
        EXPECT_EQ(TextOf(HEIGHT), "1400");
        Type(SCALE, "100");
        EXPECT_EQ(Label(), "(600 x 700)");
        // Lowering the scale brings the label back to 600 x 700 but leaves the canvas at 1200,
        // since a canvas larger than the selection is allowed.
        EXPECT_EQ(TextOf(WIDTH), "1200");
        // the minimum came down with the scale
        Type(WIDTH, "650");
        EXPECT_EQ(TextOf(WIDTH), "650");
        Type(WIDTH, "599");
        // One pixel below the scaled selection is put back to 600. At the other end 25000 is cut
        // to 20000, and 20000 itself is accepted.
        EXPECT_EQ(TextOf(WIDTH), "600");
        Type(HEIGHT, "25000");
        EXPECT_EQ(TextOf(HEIGHT), "20000");
        Type(HEIGHT, "20000");
        EXPECT_EQ(TextOf(HEIGHT), "20000");

        // typed key by key, 3, 30 and 300 % are taken on the way; 3000 % of 700 pixels would
        // pass 20000 and is not, and the text returns to the scale in force on leaving
        Type(SCALE, "3000", false);
        // The label still shows the result of 300 %. At 3000 % the width would be 18000, which
        // fits, but the height would be 21000; one side out of range is enough to refuse the
        // scale.
        EXPECT_EQ(Label(), "(1800 x 2100)");
        PressTab();
        EXPECT_EQ(TextOf(SCALE), "300");
        EXPECT_EQ(TextOf(WIDTH), "1800");
        // nor are scales below 1 %, non-finite or overflowing numbers taken
        for (const char* wrong : {"0", "-50", "nan", "-99999999999999999999"}) {
            Type(SCALE, wrong);
            EXPECT_EQ(TextOf(SCALE), "300") << wrong;
            EXPECT_EQ(Label(), "(1800 x 2100)") << wrong;
        }
        ClickOn(m_dialog->FindWindow(OK));
    });
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(m_dialog->GetMapScale(), 300);
    EXPECT_EQ(m_dialog->GetMapWidth(), 1800);
    // The canvas height typed earlier, not the scaled height of 2100, is what the dialog returns.
    EXPECT_EQ(m_dialog->GetMapHeight(), 20000);
    EXPECT_TRUE(boxes.texts.empty());
}

TEST_F(NewMapSelectionDlgTest, ThemeChoiceAndCheckBoxDecideTheCanvasSetting)
{
    struct Case
    {
        // The check box wins: checked gives setting 1 whatever the theme. Unchecked, the current
        // theme gives 0 and another entry gives 2.
        bool parentCanvas;
        int themeEntry;
        int canvasSetting;
        const char* themeName;
    };
    // entries: "Current Theme", "Default Theme", "Alpine", "Dark.Forest", "beta"
    const Case cases[] = {
        {true, 3, 1, "Dark.Forest"},
        {false, 0, 0, "Source Theme"},
        {false, 3, 2, "Dark.Forest"},
        {false, 1, 2, ""},
    };
    for (const Case& c : cases) {
        // A new dialog for each case, so that no choice carries over from the one before.
        Open(1000, 1000);
        const int result = RunModal(m_dialog.get(), [&] {
            wxChoice* themes = Find<wxChoice>(m_dialog.get(), THEME);
            EXPECT_EQ(themes->GetCount(), 5u);
            EXPECT_EQ(themes->GetStringSelection(), "Current Theme");
            wxCheckBox* check = Find<wxCheckBox>(m_dialog.get(), PARENT_CANVAS);
            EXPECT_TRUE(check->GetValue());
            // The box starts checked, so a single click clears it.
            if (!c.parentCanvas)
                ClickOn(check);
            Choose(themes, c.themeEntry);
            ClickOn(m_dialog->FindWindow(OK));
        });
        EXPECT_EQ(result, wxID_OK);
        EXPECT_EQ(m_dialog->GetCanvasSetting(), c.canvasSetting) << c.themeEntry;
        EXPECT_EQ(m_dialog->GetMapThemeIndex(), c.themeEntry);
        EXPECT_EQ(m_dialog->GetMapTheme().GetName(), c.themeName) << c.themeEntry;
    }

    // back to "Current Theme" after another entry gives the current theme again
    Open(1000, 1000);
    // Entry 0 is already selected on opening, so entry 1 is chosen first to make the return to it
    // a real change.
    RunModal(m_dialog.get(), [&] {
        Choose(Find<wxChoice>(m_dialog.get(), THEME), 1);
        Choose(Find<wxChoice>(m_dialog.get(), THEME), 0);
        ClickOn(m_dialog->FindWindow(OK));
    });
    EXPECT_EQ(m_dialog->GetMapTheme().GetName(), "Source Theme");
}

TEST_F(NewMapSelectionDlgTest, DarkThemeColoursTheDialogAndItsPages)
{
    // Built directly because Open uses the light theme. No untitled number or current theme is
    // set, and the dialog is left by Cancel.
    CNewMapSelectionDlg dialog(APP_THEME_DARK, nullptr, 8999, "New Map From Selection");
    dialog.SetMapWidth(800);
    dialog.SetMapHeight(600);
    const int result = RunModal(&dialog, [&] {
        EXPECT_EQ(dialog.GetBackgroundColour(), g_darkWindowBackgroundColor);
        // The enumerators are cast because a braced list in a range for must have elements of one
        // type, and the other two are plain ints.
        for (int id : {int(WIDTH), int(SCALED_SIZE), 9008, 9013}) {
            EXPECT_EQ(dialog.FindWindow(id)->GetBackgroundColour(), g_darkWindowBackgroundColor) << id;
            EXPECT_EQ(dialog.FindWindow(id)->GetForegroundColour(), g_darkWindowForegroundColor) << id;
        }
        MaybeScreenshot("new-map-from-selection-dark");
        ClickOn(dialog.FindWindow(wxID_CANCEL));
    });
    EXPECT_EQ(result, wxID_CANCEL);
}

} // namespace
