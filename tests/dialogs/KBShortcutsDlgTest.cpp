// The keyboard shortcuts dialog as the Help menu opens it: every group's rows as the radio
// buttons show them, the list refilled from nothing, the column sizing rules, the catalogue's
// part in the texts, the colours, "View PDF" and the shipped document the build prints from the
// same rows.
#include "VltPaths.h"
#include <wx/accel.h>
#include <wx/button.h>
#include <wx/filename.h>
#include <wx/listctrl.h>
#include <wx/radiobut.h>
#include <wx/uiaction.h>
#include <wx/utils.h>
#include "DialogTestSupport.h"
#include "MemoryCatalogue.h"
#include "dialogs/app/KBShortcutsDlg.h"
#include "dialogs/app/ShortcutsTable.h"

// Reads pixels back from the screen itself. The dark theme test uses it to see what the list
// painted, which the colour getters can't tell.
wxImage GrabScreenArea(int x, int y, int width, int height);

namespace {

using KBShortcutsDlgTest = DialogTest;

// One line of the list. The texts are UTF-8 string literals, so they must go through
// wxString::FromUTF8 before they are compared; some hold a "°" that depends on it.
struct Row
{
    const char* action;
    const char* shortcut;
};

// One radio button with the rows it brings up. The position in kGroups is the number the tests
// pass to Radio() and SetShortcutGroup(), so the groups must stay in the order of the dialog's
// buttons: 0 is "File and Edit", 5 is "Drawing".
struct Group
{
    const char* label;
    std::vector<Row> rows;
};

// Every row as it reads without a catalogue.
const Group kGroups[] = {
    {"File and Edit",
     {
         {"Undo last action", "Ctrl + Z"},
         {"Redo action", "Shift + Ctrl + z"},
         {"Copy selection", "Ctrl + C"},
         {"Paste", "Ctrl + V"},
         {"Cut selection", "Ctrl + X"},
         {"Select all", "Ctrl + A"},
         {"Deselect all", "Ctrl + D"},
         {"Zoom in", "Ctrl + +"},
         {"Zoom out", "Ctrl + -"},
         {"New map", "Ctrl + N"},
         {"Open map", "Ctrl + O"},
         {"Print map", "Ctrl + P"},
         {"Save map", "Ctrl + S"},
         {"Copy properties", "Ctrl + Shift + C"},
         {"Paste properties", "Ctrl + Shift + V"},
         {"Set tool properties from selection", "Ctrl + T"},
         {"Lock position", "Ctrl + 2"},
         {"Lock properties", "Ctrl + 3"},
     }},
    {"Navigation",
     {
         {"Vertical scroll", "Mouse Wheel"},
         {"Horizontal scroll", "Ctrl + Shift + Mouse Wheel"},
         {"Vertical & Horizontal scroll", "Ctrl + Arrows"},
         {"Temporary switch to pan tool", "Space (hold)"},
         {"Switch between current tool and pan tool", "Middle Mouse Button"},
         {"Fits map to screen", "Ctrl + 0"},
         {"Shows map in actual pixel size", "Ctrl + 1"},
     }},
    {"Advanced Edit",
     {
         {"Bring item forward in z-order", "Ctrl + F"},
         {"Bring item to the front of z-order", "Ctrl + Shift + F"},
         {"Send item backward in z-order", "Ctrl + B"},
         {"Send item to the back of z-order", "Ctrl + Shift + B"},
         {"Toggle grid", "Ctrl + G"},
         {"Move selected item", "Arrows"},
         {"Move selected item by larger increment", "Shift + Arrows"},
         {"Lock proportions while scaling", "Hold Shift while scaling"},
         {"Rotation happens in multiples of 15°", "Hold Shift while rotating"},
         {"Removes from selection", "Alt + Mouse click"},
         {"Adds or removes item from selection", "Ctrl + Mouse click"},
         {"Using eyedropper, adds color to Palette", "Shift + Mouse click (Color Palette)"},
     }},
    {"Shape Edit",
     {
         {"Adds a new point at the click location", "Ctrl + Mouse Click"},
         {"Removes the point at the click location", "Alt + Mouse Click"},
         {"Moves the point clicked and dragged", "Shift + Mouse click and drag"},
     }},
    {"Tool Selection",
     {
         {"Select tool", "V"},
         {"Marquee/rubber band select", "M"},
         {"Transform tool", "T"},
         {"Pan tool", "H"},
         {"Zoom tool", "Z"},
         {"Partition tool", "P"},
         {"Measure tool", "E"},
         {"Edit Points tool", "O"},
         {"Feature tool", "F"},
         {"Label/Text tool", "L"},
         {"Link tool", "K"},
         {"Line tool", "N"},
         {"Shape tool", "B"},
         {"Light Source tool", "I"},
         {"Windrose tool", "R"},
         {"Legend tool", "G"},
     }},
    {"Drawing",
     {
         {"Snap line segment to 45° increments", "Shift"},
         {"Re-generate fractal segment", "W"},
         {"Return to a previous generated fractal", "S"},
         {"Feature tool, change scale", "Control + Mouse wheel scroll"},
         {"Lighting tool, change radius", "Control + Mouse wheel scroll"},
         {"Any shape pen, change fixed size", "Control + Mouse wheel scroll"},
         {"Feature tool, change rotation", "Alt + Mouse wheel scroll"},
         {"Lighting tool, change angle", "Alt + Mouse wheel scroll"},
         {"Zoom in and out", "Ctrl + Mouse wheel scroll"},
         {"Disable snapping while drawing", "Hold Ctrl"},
         {"Creates a new branch in open path", "Alt + Click (while drawing)"},
         {"Change width of open path", "Left, Right arrow (while drawing)"},
         {"Change end width of river items", "Up, Down arrow (while drawing)"},
         {"Change fractalization of item", "A, D (while drawing)"},
     }},};

// Turns a group into the same shape Shown() returns, so that one comparison covers the row count,
// the order and both columns. The order of the rows in kGroups therefore matters.
std::vector<std::pair<wxString, wxString>> Expected(const Group& group)
{
    std::vector<std::pair<wxString, wxString>> rows;
    for (const Row& row : group.rows)
        rows.emplace_back(wxString::FromUTF8(row.action), wxString::FromUTF8(row.shortcut));
    return rows;
}

// Reads the list back from the control, column 0 as the action and column 1 as the shortcut. An
// empty list gives an empty vector.
std::vector<std::pair<wxString, wxString>> Shown(wxListCtrl* list)
{
    std::vector<std::pair<wxString, wxString>> rows;
    for (int i = 0; i < list->GetItemCount(); ++i)
        rows.emplace_back(list->GetItemText(i, 0), list->GetItemText(i, 1));
    return rows;
}

// Finds a button by its id, which relies on the radio buttons having consecutive ids from
// ID_RADIOBUTTON in group order. The result is null if no window has the id or if it is not a
// radio button.
wxRadioButton* Radio(CKBShortcutsDlg& dialog, int group)
{
    return dynamic_cast<wxRadioButton*>(dialog.FindWindow(CKBShortcutsDlg::ID_RADIOBUTTON + group));
}

TEST_F(KBShortcutsDlgTest, EachRadioButtonListsItsGroupsRows)
{
    // Guards the table above against a lost or doubled row: 18 + 7 + 12 + 3 + 16 + 14 = 70. A
    // group added to or taken from the dialog needs this number changed, and the one at the end of
    // the document test too.
    size_t total = 0;
    for (const Group& group : kGroups)
        total += group.rows.size();
    ASSERT_EQ(total, 70u);

    CKBShortcutsDlg dialog(APP_THEME_LIGHT, nullptr, 8999, "Keyboard Shortcuts");
    wxListCtrl* list = dialog.GetList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetColumnCount(), 2);
    wxListItem header;
    // GetColumn() fills in just the parts the mask asks for, so without the text flag the header's
    // text would not be fetched.
    header.SetMask(wxLIST_MASK_TEXT);
    ASSERT_TRUE(list->GetColumn(0, header));
    EXPECT_EQ(header.GetText(), "Action");
    ASSERT_TRUE(list->GetColumn(1, header));
    EXPECT_EQ(header.GetText(), "Shortcut");

    // on opening: "File and Edit", 18 rows, the first "Undo last action" with Ctrl + Z
    ASSERT_NE(Radio(dialog, 0), nullptr);
    EXPECT_TRUE(Radio(dialog, 0)->GetValue());
    // An ASSERT and not an EXPECT, because the next lines read row 0 and need it to exist.
    ASSERT_EQ(list->GetItemCount(), 18);
    EXPECT_EQ(list->GetItemText(0, 0), "Undo last action");
    EXPECT_EQ(list->GetItemText(0, 1), "Ctrl + Z");
    EXPECT_EQ(Shown(list), Expected(kGroups[0]));

    // The clicks run inside the modal loop. A failed ASSERT in here leaves this lambda and not the
    // whole test, so the check of the result still follows.
    const int result = RunModal(&dialog, [&] {
        // from the last group back to the first, so the first is shown again after others
        for (int g = 5; g >= 0; --g) {
            wxRadioButton* radio = Radio(dialog, g);
            ASSERT_NE(radio, nullptr) << g;
            EXPECT_EQ(radio->GetLabel(), kGroups[g].label);
            ClickOn(radio);
            // The row count can serve as the signal because it changes at each step: from the
            // opening 18 it goes 14, 16, 3, 12, 7, 18. If two groups visited in a row had equal
            // counts, the wait would be over before the click had taken effect.
            PumpUntil([&] { return list->GetItemCount() == int(kGroups[g].rows.size()); });
            EXPECT_TRUE(radio->GetValue()) << g;
            EXPECT_EQ(Shown(list), Expected(kGroups[g])) << kGroups[g].label;
        }
        ClickOn(dialog.FindWindow(wxID_CANCEL));
    });
    EXPECT_EQ(result, wxID_CANCEL) << "Close ends the dialog";
}

// The list names the modifier as the menus' shortcuts do on this platform ("Ctrl+Z" by Edit > Undo).
TEST_F(KBShortcutsDlgTest, TheModifierIsTheOneTheMenusShow)
{
    // wxWidgets itself supplies the name of the modifier here, so the expected text follows the
    // platform and is not fixed to "Ctrl".
    const wxString menus = wxAcceleratorEntry(wxACCEL_CTRL, 'Z').ToString();
    EXPECT_EQ(menus, wxString(kShortcutModifier) + "+Z");
    CKBShortcutsDlg dialog(APP_THEME_LIGHT, nullptr, 8999, "Keyboard Shortcuts");
    // The menu form has no blanks and the list has them: "Ctrl+Z" is cut before the first plus to
    // "Ctrl", and " + Z" is added to give "Ctrl + Z".
    EXPECT_EQ(dialog.GetList()->GetItemText(0, 1), menus.BeforeFirst('+') + " + Z");
}

TEST_F(KBShortcutsDlgTest, EveryFillingStartsFromAnEmptyListAndSizesTheColumns)
{
    CKBShortcutsDlg dialog(APP_THEME_LIGHT, nullptr, 8999, "Keyboard Shortcuts");
    wxListCtrl* list = dialog.GetList();
    // The second call for the same group shows whether the old rows go first. Rows merely appended
    // would leave 6 items where 3 are expected.
    dialog.SetShortcutGroup(3);
    dialog.SetShortcutGroup(3);
    EXPECT_EQ(list->GetItemCount(), 3) << "Shape Edit filled twice";
    EXPECT_EQ(Shown(list), Expected(kGroups[3]));

    // "Shortcut" is sized by its header after Tool Selection (single letters), by its contents
    // after an index with no rows; "Action" always by its contents
    const int actionHeader = list->GetTextExtent("Action").x;
    const int shortcutHeader = list->GetTextExtent("Shortcut").x;
    dialog.SetShortcutGroup(4);
    EXPECT_EQ(list->GetItemCount(), 16);
    EXPECT_GE(list->GetColumnWidth(1), shortcutHeader);
    EXPECT_GE(list->GetColumnWidth(0), list->GetTextExtent("Marquee/rubber band select").x);
    // The valid groups are 0 to 5, so these are the index just below, the one just above and one
    // far above.
    for (int outside : {-1, 6, 100}) {
        // Fills 16 rows before each outside index. Without this the second and third rounds would
        // start from a list that is already empty, and a count of 0 would prove nothing.
        dialog.SetShortcutGroup(4);
        dialog.SetShortcutGroup(outside);
        EXPECT_EQ(list->GetItemCount(), 0) << outside;
        // With no rows there are no contents to make room for, so a column sized by its contents
        // ends up narrower than its own header text. A width at or above the header's would mean
        // the header rule had been applied.
        EXPECT_LT(list->GetColumnWidth(1), shortcutHeader) << outside;
        EXPECT_LT(list->GetColumnWidth(0), actionHeader) << outside;
    }
}

TEST_F(KBShortcutsDlgTest, TheCatalogueTranslatesAllButTheVerbatimPieces)
{
    // Created before the dialog, so the translations are in place when it builds its labels and
    // first rows. The "WRONG" entries are traps for pieces that must not be looked up: if " + z"
    // were, row 1 would end in "StrgWRONG" and not in "Strg + z". The keys are case-sensitive,
    // which is why " + Z" may become " + Y" while " + z" stays.
    const ScopedMemoryCatalogue catalogue({{"Ctrl", "Strg"},
                                           {" + Z", " + Y"},
                                           {"Shift + ", "Umschalt + "},
                                           {"Undo last action", "Rückgängig"},
                                           {"Hold ", "Halten "},
                                           {"Mouse Wheel", "Mausrad"},
                                           {"File and Edit", "Datei und Bearbeiten"},
                                           {"Action", "Aktion"},
                                           {" + z", "WRONG"},
                                           {" + +", "WRONG"},
                                           {" + -", "WRONG"},
                                           {" + 0", "WRONG"},
                                           {" + 1", "WRONG"},
                                           {" + 2", "WRONG"},
                                           {" + 3", "WRONG"}});
    ASSERT_TRUE(catalogue.Loaded());
    CKBShortcutsDlg dialog(APP_THEME_LIGHT, nullptr, 8999, "Keyboard Shortcuts");
    wxListCtrl* list = dialog.GetList();
    EXPECT_EQ(Radio(dialog, 0)->GetLabel(), "Datei und Bearbeiten");
    wxListItem header;
    header.SetMask(wxLIST_MASK_TEXT);
    ASSERT_TRUE(list->GetColumn(0, header));
    EXPECT_EQ(header.GetText(), "Aktion");

    struct Case
    {
        // Both count from 0: the group as in kGroups, the row as in the list once that group is
        // shown.
        int group, row;
        const char* action;
        const char* shortcut;
    };
    // Shortcuts are put together from pieces, and the cases mix translated, untranslated and
    // verbatim ones. "Halten Strg" comes from "Hold " and "Ctrl". "Control + Mouse wheel scroll"
    // stays as it is, since "Control" is not the key "Ctrl" and "Mouse wheel" differs from "Mouse
    // Wheel" by a capital.
    const Case cases[] = {
        {0, 0, "Rückgängig", "Strg + Y"},
        {0, 1, "Redo action", "Umschalt + Strg + z"},
        {0, 2, "Copy selection", "Strg + C"},
        {0, 7, "Zoom in", "Strg + +"},
        {0, 8, "Zoom out", "Strg + -"},
        {0, 16, "Lock position", "Strg + 2"},
        {0, 17, "Lock properties", "Strg + 3"},
        {1, 0, "Vertical scroll", "Mausrad"},
        {1, 5, "Fits map to screen", "Strg + 0"},
        {1, 6, "Shows map in actual pixel size", "Strg + 1"},
        {5, 3, "Feature tool, change scale", "Control + Mouse wheel scroll"},
        {5, 9, "Disable snapping while drawing", "Halten Strg"},
    };
    for (const Case& c : cases) {
        dialog.SetShortcutGroup(c.group);
        // Stops the test before a row that isn't there is read.
        ASSERT_GT(list->GetItemCount(), c.row);
        EXPECT_EQ(list->GetItemText(c.row, 0), wxString::FromUTF8(c.action)) << c.group << "/" << c.row;
        EXPECT_EQ(list->GetItemText(c.row, 1), wxString::FromUTF8(c.shortcut)) << c.group << "/" << c.row;
    }
}

TEST_F(KBShortcutsDlgTest, TheDarkThemeColoursTheDialogAndItsControls)
{
    {
        CKBShortcutsDlg dialog(APP_THEME_LIGHT, nullptr, 8999, "Keyboard Shortcuts");
        // The light theme sets no colours of its own. These getters tell whether a colour was set
        // explicitly, which comparing colour values could not show if the default happened to be
        // the same.
        EXPECT_FALSE(dialog.UseBackgroundColour());
        for (wxWindow* child : dialog.GetChildren()) {
            EXPECT_FALSE(child->UseBackgroundColour()) << child->GetClassInfo()->GetClassName();
            EXPECT_FALSE(child->UseForegroundColour()) << child->GetClassInfo()->GetClassName();
        }
    }
    CKBShortcutsDlg dialog(APP_THEME_DARK, nullptr, 8999, "Keyboard Shortcuts");
    EXPECT_EQ(dialog.GetBackgroundColour(), wxColour(37, 37, 38));
    // Ten is 6 + 1 + 1 + 2. The count also keeps the loop below from passing because it had few
    // children or none to look at. A control added to the dialog needs this number raised.
    EXPECT_EQ(dialog.GetChildren().size(), 10u) << "six radio buttons, the line, the list, two buttons";
    for (wxWindow* child : dialog.GetChildren()) {
        EXPECT_EQ(child->GetBackgroundColour(), wxColour(37, 37, 38)) << child->GetClassInfo()->GetClassName();
        EXPECT_EQ(child->GetForegroundColour(), wxColour(241, 241, 241)) << child->GetClassInfo()->GetClassName();
    }
    // a later filling keeps them, and the list shows them
    dialog.SetShortcutGroup(3);
    wxListCtrl* list = dialog.GetList();
    EXPECT_EQ(list->GetBackgroundColour(), wxColour(37, 37, 38));
    // The dialog has to be on the screen for this part, since the pixel is read from there and not
    // from the control.
    RunModal(&dialog, [&] {
        // Lets pending events run so that the list has been painted before the pixel is taken.
        Pump(200);
        // below the three rows the list is empty
        const wxPoint at = list->ClientToScreen(wxPoint(list->GetClientSize().x / 2, list->GetClientSize().y - 10));
        // The grab takes screen coordinates, hence the conversion above. The point is halfway
        // across the list and 10 pixels above its lower edge, away from the text of the rows.
        const wxImage shown = GrabScreenArea(at.x, at.y, 1, 1);
        ASSERT_TRUE(shown.IsOk());
        EXPECT_EQ(wxColour(shown.GetRed(0, 0), shown.GetGreen(0, 0), shown.GetBlue(0, 0)), wxColour(37, 37, 38));
        ClickOn(dialog.FindWindow(wxID_CANCEL));
    });
}

TEST_F(KBShortcutsDlgTest, ViewPdfOpensTheDocumentOnlyWhenItIsThere)
{
    CKBShortcutsDlg dialog(APP_THEME_LIGHT, nullptr, 8999, "Keyboard Shortcuts");
    std::vector<wxString> opened;
    // Stands in for the real opening of the file: the paths are recorded and no viewer starts.
    // Returning true reports success to the dialog.
    dialog.SetLauncher([&](const wxString& path) {
        opened.push_back(path);
        return true;
    });
    const wxString documents = m_dataFolder + "/Documents";
    // One dialog sees both states, first without the file and then with it. The look for the
    // document must therefore happen at the click, not once when the dialog is built.
    const int result = RunModal(&dialog, [&] {
        ClickOn(dialog.FindWindow(CKBShortcutsDlg::ID_VIEWPDF));
        EXPECT_TRUE(opened.empty()) << "a missing document does nothing";
        EXPECT_TRUE(dialog.IsModal()) << "and the dialog stays open";

        // The full flag creates missing parent folders as well and accepts a folder that already
        // exists.
        ASSERT_TRUE(wxFileName::Mkdir(documents, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
        ASSERT_TRUE(wxCopyFile(wxString(VLT_RESOURCES_DIR) + "/Documents/VLT Shortcuts.pdf", documents + "/VLT Shortcuts.pdf"));
        ClickOn(dialog.FindWindow(CKBShortcutsDlg::ID_VIEWPDF));
        // Exactly one entry shows two things: the second click launched once, and the first one
        // added nothing late. The path is compared as text, so its separators count too.
        EXPECT_EQ(opened, (std::vector<wxString> {documents + "/VLT Shortcuts.pdf"}));
        EXPECT_TRUE(dialog.IsModal());
        TestInput().Char(WXK_ESCAPE);
    });
    EXPECT_EQ(result, wxID_CANCEL) << "Escape ends the dialog";
}

TEST_F(KBShortcutsDlgTest, TheShippedDocumentListsEveryRow)
{
    const wxString pdf = wxString(VLT_RESOURCES_DIR) + "/Documents/VLT Shortcuts.pdf";
    ASSERT_TRUE(wxFileExists(pdf)) << "the build makes it";
    wxArrayString output, errors;
    // "-layout" keeps the columns side by side, so an action and its shortcut arrive on one line
    // of text, and the final "-" sends the text to standard output, which wxExecute splits into
    // lines. The quotes are needed because the file name has a blank in it.
    ASSERT_EQ(wxExecute("pdftotext -layout \"" + pdf + "\" -", output, errors, wxEXEC_SYNC), 0)
        << "pdftotext (poppler-utils) reads it";
    // each group's heading, then its rows in order, each action with its shortcut on its line
    size_t line = 0;
    size_t rows = 0;
    for (const Group& group : kGroups) {
        // A heading must fill its line apart from blanks around it, while a row need only start
        // with its action. Other lines in between are skipped.
        while (line < output.size() && output[line].Strip(wxString::both) != group.label)
            ++line;
        ASSERT_LT(line, output.size()) << "no heading " << group.label;
        for (const Row& row : group.rows) {
            const wxString action = wxString::FromUTF8(row.action), shortcut = wxString::FromUTF8(row.shortcut);
            // A match by prefix works because of the row order. "Move selected item" stops at its
            // own line, and the search for "Move selected item by larger increment" then goes on
            // to the next one. With the two lines swapped, the shorter text would match the longer
            // row and the shortcut would differ.
            while (line < output.size() && !output[line].Strip(wxString::both).StartsWith(action))
                ++line;
            ASSERT_LT(line, output.size()) << "no row " << row.action;
            // What is left after the action must be the shortcut alone: "Zoom in      Ctrl + +"
            // loses its first 7 characters, then the blanks, and leaves "Ctrl + +".
            EXPECT_EQ(output[line].Strip(wxString::both).Mid(action.length()).Strip(wxString::both), shortcut)
                << row.action;
            ++rows;
        }
    }
    EXPECT_EQ(rows, 70u);
}

} // namespace
