// The new list name dialog as the user fills it in: the default name with the focus, a name whose
// list file exists refused with its message, names kept as typed, and names that cannot become a
// file name in the FeatureLists folder refused with the name check's sentence.
#include <wx/button.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include "FeatureListDialogSupport.h"
#include "archive/GlobalFunctions.h"
#include "dialogs/art/NewListNameDlg.h"

namespace {

using NewListNameDlgTest = FeatureListDialogTest;

void TypeAndOk(CNewListDlg& dialog, const wxString& name)
{
    if (name.empty()) {
        ClickOn(dialog.GetNameField());
        dialog.GetNameField()->SelectAll();
        TestInput().Char(WXK_DELETE);
        PumpUntil([&] { return dialog.GetNameField()->IsEmpty(); });
    } else {
        TypeInto(dialog.GetNameField(), name);
    }
    ClickOn(dialog.FindWindow(wxID_OK));
    Pump(50);
}

} // namespace

TEST_F(NewListNameDlgTest, OpensWithUntitledInTheFocusedField)
{
    CNewListDlg dialog(APP_THEME_DARK, nullptr, 8999, "New list");
    const int result = RunModal(&dialog, [&] {
        EXPECT_EQ(dialog.GetNameField()->GetValue(), "Untitled");
        EXPECT_EQ(wxWindow::FindFocus(), dialog.GetNameField());
        EXPECT_EQ(dialog.GetNameField()->GetBackgroundColour(), wxColour(37, 37, 38));
        EXPECT_EQ(dialog.GetNameField()->GetForegroundColour(), wxColour(241, 241, 241));
        ClickOn(dialog.FindWindow(wxID_CANCEL));
    });
    EXPECT_EQ(result, wxID_CANCEL);
}

TEST_F(NewListNameDlgTest, AnExistingListIsRefusedAndAFreeNameIsTakenAsTyped)
{
    WriteList("Trees.vtfls", {});
    struct Case {
        const char* name;
        int result;
        const char* message;  // "" for none
    };
    wxString freeRefusal, emptyRefusal;
    IsValidUserFileName("../x", &freeRefusal);
    IsValidUserFileName("", &emptyRefusal);
    const Case cases[] = {
        {"Oaks", wxID_OK, ""},
        {"  Old Oaks ", wxID_OK, ""},
        {"Trees", wxID_CANCEL, "A List with this name already exists. Please choose a different name."},
        {"../x", wxID_CANCEL, ""},
        {"", wxID_CANCEL, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MessageBoxes boxes;
        CNewListDlg dialog(APP_THEME_LIGHT, nullptr, 8999, "New list");
        const int result = RunModal(&dialog, [&] {
            TypeAndOk(dialog, wxString::FromUTF8(c.name));
            // a refused name leaves the dialog open with the text typed
            if (dialog.IsModal()) {
                EXPECT_EQ(dialog.GetNameField()->GetValue(), wxString::FromUTF8(c.name));
                ClickOn(dialog.FindWindow(wxID_CANCEL));
            }
        });
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(dialog.GetNewListName(), wxString::FromUTF8(c.name));
        if (c.result == wxID_OK) {
            EXPECT_TRUE(boxes.texts.empty());
        } else {
            ASSERT_EQ(boxes.texts.size(), 1u);
            const wxString expected = *c.message ? wxString(c.message)
                                      : *c.name  ? freeRefusal
                                                 : emptyRefusal;
            EXPECT_EQ(boxes.texts[0], expected);
            EXPECT_EQ(boxes.captions[0], *c.message ? "Message" : "Veltrana");
        }
    }
    // nothing was made on disk
    EXPECT_FALSE(wxFileExists(ListPath("Oaks.vtfls")));
    EXPECT_FALSE(wxFileExists(ListPath(".vtfls")));
    EXPECT_FALSE(wxFileExists(m_dataFolder + "/x.vtfls"));
}
