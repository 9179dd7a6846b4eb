// The missing-font dialog as the map's loading runs it: the message naming the font, one dialog
// for several names with the last pick preselected, OK taking the shown font, and the close box
// and Escape leaving the pick as it was.
#include <functional>
#include <wx/stattext.h>
#include <wx/uiaction.h>
#include "DialogTestSupport.h"
#include "controls/FontChoice.h"
#include "dialogs/app/MissingFontDlg.h"

namespace {

using MissingFontDlgTest = DialogTest;

// Picks the font in the list as the list reports a user's pick.
void Pick(CMissingFontDlg& dialog, const wxString& face)
{
    wxFontChoice* list = dialog.GetFontList();
    const int index = list->FindString(face, false);
    ASSERT_NE(index, wxNOT_FOUND) << face;
    list->SetSelection(index);
    wxCommandEvent picked(wxEVT_COMBOBOX, list->GetId());
    picked.SetEventObject(list);
    picked.SetInt(index);
    list->GetEventHandler()->ProcessEvent(picked);
    Pump(20);
}

TEST_F(MissingFontDlgTest, TheMessageNamesTheMissingFont)
{
    CMissingFontDlg dialog(APP_THEME_DARK, nullptr, 8999, "Unavailable Font");
    EXPECT_EQ(dialog.GetMessage()->GetLabel(),
              "One or more labels are using a font that is not installed on this device.");
    const int before = dialog.GetSize().x;
    dialog.SetFont("Zqxv Unheard Of Face With A Rather Long Name That Needs Room");
    EXPECT_EQ(dialog.GetMissingFont(), "Zqxv Unheard Of Face With A Rather Long Name That Needs Room");
    const wxString message = dialog.GetMessage()->GetLabel();
    EXPECT_EQ(message, "One or more labels are using the font Zqxv Unheard Of Face With A Rather Long Name That "
                       "Needs Room. This font is not installed on this device. \n\rPlease select a new font for "
                       "these labels.");
    EXPECT_TRUE(message.EndsWith("\n\rPlease select a new font for these labels."));
    EXPECT_GT(dialog.GetSize().x, before) << "the dialog grows with the message";
    // the dark theme reaches the children's children (the list's own windows)
    for (wxWindow* child : dialog.GetChildren())
        for (wxWindow* grandchild : child->GetChildren())
            EXPECT_EQ(grandchild->GetBackgroundColour(), wxColour(37, 37, 38));
}

// A map may name a font of any length: the dialog naming it still lies on the screen with its OK
// button in reach.
TEST_F(MissingFontDlgTest, AVeryLongFontNameLeavesTheDialogOnTheScreen)
{
    CMissingFontDlg dialog(APP_THEME_LIGHT, nullptr, 8999, "Unavailable Font");
    wxString name = "Long";
    while (name.length() < 600)
        name += "Facename";
    dialog.SetFont(name);
    EXPECT_EQ(dialog.GetMissingFont(), name);
    // the message still shows how the name begins and ends
    const wxString message = dialog.GetMessage()->GetLabel();
    EXPECT_TRUE(message.StartsWith("One or more labels are using the font LongFacename"));
    EXPECT_TRUE(message.EndsWith("Facename. This font is not installed on this device. \n\rPlease select a new font "
                                 "for these labels."));
    wxRect shown, ok;
    const int result = RunModal(&dialog, [&] {
        shown = dialog.GetScreenRect();
        ok = dialog.FindWindow(CMissingFontDlg::ID_OK)->GetScreenRect();
        if (wxGetDisplaySize().x >= ok.GetRight())
            ClickOn(dialog.FindWindow(CMissingFontDlg::ID_OK));
        if (dialog.IsModal())
            dialog.EndModal(wxID_ABORT);
    });
    const wxRect screen(wxPoint(0, 0), wxGetDisplaySize());
    EXPECT_TRUE(screen.Contains(shown)) << "dialog " << shown.x << "," << shown.y << " " << shown.width << "x"
                                        << shown.height << " on a screen " << screen.width << "x" << screen.height;
    EXPECT_TRUE(screen.Contains(ok)) << "OK at " << ok.x << "," << ok.y;
    EXPECT_EQ(result, wxID_OK);
}

TEST_F(MissingFontDlgTest, TheLastPickIsPreselectedAndOkTakesTheShownFont)
{
    CMissingFontDlg dialog(APP_THEME_LIGHT, nullptr, 8999, "Unavailable Font");
    wxFontChoice* list = dialog.GetFontList();
    ASSERT_GT(list->GetCount(), 1u);
    // "Times New Roman" is no face of the list here: the first entry shows, and OK takes it
    ASSERT_EQ(list->FindString("Times New Roman", false), wxNOT_FOUND);
    EXPECT_EQ(dialog.GetFont(), "Times New Roman");
    dialog.SetFont("First Missing");
    EXPECT_EQ(list->GetSelection(), 0);
    EXPECT_EQ(RunModal(&dialog, [&] { ClickOn(dialog.FindWindow(CMissingFontDlg::ID_OK)); }), wxID_OK);
    EXPECT_EQ(dialog.GetFont(), list->GetString(0));

    struct Run
    {
        const char* missing;
        const char* pick;  // nullptr: no pick
        std::function<void()> end;
        int result;
        const char* font;
    };
    const Run runs[] = {
        {"Second Missing", "liberation mono", [&] { ClickOn(dialog.FindWindow(CMissingFontDlg::ID_OK)); }, wxID_OK,
         "Liberation Mono"},
        {"Third Missing", nullptr, [&] { ClickOn(dialog.FindWindow(CMissingFontDlg::ID_OK)); }, wxID_OK,
         "Liberation Mono"},
        {"Fourth Missing", "Liberation Serif", [&] { dialog.Close(); }, wxID_CANCEL, "Liberation Serif"},
        {"Fifth Missing", nullptr, [] { TestInput().Char(WXK_ESCAPE); }, wxID_CANCEL,
         "Liberation Serif"},
    };
    for (const Run& r : runs) {
        const wxString before = dialog.GetFont();
        dialog.SetFont(r.missing);
        EXPECT_EQ(list->GetSelectedFont(), before) << r.missing << ": the last pick preselected";
        const int result = RunModal(&dialog, [&] {
            if (r.pick != nullptr)
                Pick(dialog, r.pick);
            r.end();
        });
        EXPECT_EQ(result, r.result) << r.missing;
        EXPECT_EQ(dialog.GetFont(), r.font) << r.missing;
    }
}

} // namespace
