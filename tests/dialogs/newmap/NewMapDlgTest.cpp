/*
 * Runs the new-map dialog in its real modal loop and works it as a user would, by typing,
 * choosing, tabbing and clicking. A test sets the dialog up, passes RunModal a body that acts
 * while the dialog is open, and afterwards reads the outcome from the dialog's getters. Where
 * messages matter, a recorder created before RunModal answers the boxes and keeps their texts in
 * order. The fields depend on one another through units, resolution, orientation and locked
 * proportions, so the order of the inputs in a body is part of what is tested.
 */
#include <stdexcept>
#include <string>
#include <vector>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/notebook.h>
#include <wx/textctrl.h>
#include <wx/msgdlg.h>
#include <wx/tglbtn.h>
#include <wx/timer.h>
#include "DecimalCommaLocale.h"
#include "WindowManager.h"
#include "dialogs/DialogTestSupport.h"
#include "archive/settings/AppTheme.h"
#include "archive/settings/Theme.h"
#include "dialogs/newmap/NewMapDlg.h"

namespace {

// Looks a control up by id and throws when it is missing or of another type, so a test stops with
// the id in the message and not on a null pointer.
template <class T>
T* Find(wxWindow* dialog, int id)
{
    T* window = dynamic_cast<T*>(dialog->FindWindow(id));
    if (!window)
        throw std::runtime_error("no control " + std::to_string(id));
    return window;
}

// These helpers go through Find, so they throw in the same way. TextOf gives the text as shown, so
// a typed "1000" and a computed "1000.00" are told apart.
wxTextCtrl* Text(wxWindow* d, int id) { return Find<wxTextCtrl>(d, id); }
wxChoice* ChoiceOf(wxWindow* d, int id) { return Find<wxChoice>(d, id); }
wxString TextOf(wxWindow* d, int id) { return Text(d, id)->GetValue(); }

// ANCHOR_TL is the first of nine anchor buttons, 9010 to 9018, counted row by row: ANCHOR_TL + 4
// is the middle one. WORLD_VALUE follows directly after them.
enum {
    NAME = 9000, PRESET = 9001, WIDTH = 9002, WIDTH_UNIT = 9003, HEIGHT = 9004, HEIGHT_UNIT = 9005,
    ORIENTATION = 9006, RESOLUTION = 9007, RESOLUTION_UNIT = 9008, LOCK = 9009, ANCHOR_TL = 9010,
    WORLD_VALUE = 9019, WORLD_UNIT = 9020, MAP_UNIT = 9021, SCALE_UNIT = 9022, THEME = 9023, OK = 9031
};

// Declared by hand with void pointers, so the GTK headers are not needed; extern "C" makes the
// name match the library's symbol.
extern "C" void gtk_dialog_response(void* dialog, int response);

// Lets every message box show on the screen as a user sees it (under a window manager it takes
// the keyboard focus from the dialog below) and answers the top one once the focus has left the
// dialog's fields; records the texts.
class ShownMessageBoxes : public wxModalDialogHook, public wxTimer
{
public:
    // The hook sees modal dialogs only while it is registered, so the object must be alive before
    // RunModal. The timer looks at the open boxes every 50 ms.
    ShownMessageBoxes() { Register(); Start(50); }
    ~ShownMessageBoxes() override { Stop(); Unregister(); }
    std::vector<wxString> texts;

protected:
    // Runs as a modal dialog is about to open. The dialog under test comes through here too, but
    // is not a wxMessageDialog and so is not recorded.
    int Enter(wxDialog* dialog) override
    {
        if (auto* box = dynamic_cast<wxMessageDialog*>(dialog)) {
            texts.push_back(box->GetMessage());
            m_open.push_back(box);
            m_ticks = 0;
        }
        // wxID_NONE lets the dialog open normally; any other value would be taken as its answer
        // and it would not be shown.
        return wxID_NONE;
    }
    // For a dialog that was not recorded there is nothing to erase, and the call does nothing.
    void Exit(wxDialog* dialog) override { std::erase(m_open, dialog); }
    // The timer goes on firing inside the box's own modal loop, which is how a box that blocks its
    // caller gets answered. FindFocus gives null once the focus is in the native box, as that is
    // not a wx window. The tick count rises only when all the earlier conditions let it: the first
    // such tick makes it 1 and returns, the second makes it 2 and answers.
    void Notify() override
    {
        // a box answered at once would never take the focus; this one is answered after it has
        // held it for two ticks, when what its showing set off has run
        if (m_open.empty() || !m_open.back()->GetHandle() || wxWindow::FindFocus() != nullptr || ++m_ticks < 2)
            return;
        m_ticks = 0;
        gtk_dialog_response(m_open.back()->GetHandle(), -5);  // OK
    }

private:
    // Used as a stack: the last entry is the box on top, the one to answer first.
    std::vector<wxDialog*> m_open;
    // Set back to 0 when a box opens and when one is answered, so each box has its own wait.
    int m_ticks = 0;
};

using NewMapDlgTest = DialogTest;

TEST_F(NewMapDlgTest, NewMapOpensWithItsDefaultsAndPresetAndOrientationSetTheSize)
{
    CNewMapDlg dialog(APP_THEME_LIGHT, APP_COLOR_COOL, nullptr, 8999, "New Map");
    dialog.SetDlgMode(NEW_MAP_DLG_NEW);
    // Shows up in the proposed name: 7 gives "Untitled-7".
    dialog.SetUntitledNumber(7);
    // Created without an answer function; this test expects no message at all, which is checked at
    // the end.
    MessageBoxes boxes;
    const int result = RunModal(&dialog, [&] {
        wxWindow* d = &dialog;
        EXPECT_EQ(TextOf(d, NAME), "Untitled-7");
        EXPECT_EQ(TextOf(d, WIDTH), "3750.00");
        EXPECT_EQ(TextOf(d, HEIGHT), "2500.00");
        EXPECT_EQ(ChoiceOf(d, WIDTH_UNIT)->GetStringSelection(), "pixels");
        EXPECT_EQ(ChoiceOf(d, ORIENTATION)->GetStringSelection(), "Landscape");
        EXPECT_EQ(TextOf(d, RESOLUTION), "300.00");
        EXPECT_EQ(ChoiceOf(d, RESOLUTION_UNIT)->GetStringSelection(), "px/in");
        EXPECT_EQ(TextOf(d, WORLD_VALUE), "1.00");
        EXPECT_EQ(TextOf(d, WORLD_UNIT), "mi");
        EXPECT_EQ(TextOf(d, MAP_UNIT), "100.00");
        EXPECT_EQ(ChoiceOf(d, PRESET)->GetStringSelection(), "Custom");
        // a new map lists no "Current Theme"; hidden folders are left out, dotted names kept whole
        const wxArrayString themes = ChoiceOf(d, THEME)->GetStrings();
        // The names come from the private configuration. Capitals sort before small letters, which
        // puts "beta" last.
        EXPECT_EQ(std::vector<wxString>(themes.begin(), themes.end()),
                  (std::vector<wxString>{"Default Theme", "Alpine", "Dark.Forest", "beta"}));
        EXPECT_EQ(ChoiceOf(d, THEME)->GetSelection(), 0);
        EXPECT_FALSE(d->FindWindow(ANCHOR_TL)->IsShown());
        EXPECT_EQ(wxWindow::FindFocus(), Text(d, NAME));
        EXPECT_EQ(dialog.GetTitle(), "New Map");
        MaybeScreenshot("new-map");

        // One choice changes five fields: both units, both sizes and the orientation, since 210 by
        // 297 is taller than wide.
        Choose(ChoiceOf(d, PRESET), SIZE_PRESET_A4);
        EXPECT_EQ(ChoiceOf(d, WIDTH_UNIT)->GetStringSelection(), "mm");
        EXPECT_EQ(ChoiceOf(d, HEIGHT_UNIT)->GetStringSelection(), "mm");
        EXPECT_EQ(TextOf(d, WIDTH), "210.00");
        EXPECT_EQ(TextOf(d, HEIGHT), "297.00");
        EXPECT_EQ(ChoiceOf(d, ORIENTATION)->GetStringSelection(), "Portrait");
        EXPECT_EQ(ChoiceOf(d, PRESET)->GetStringSelection(), "A4");

        // turning the page exchanges the two texts; the preset still applies
        Choose(ChoiceOf(d, ORIENTATION), MAP_ORIENTATION_LANDSCAPE);
        EXPECT_EQ(TextOf(d, WIDTH), "297.00");
        EXPECT_EQ(TextOf(d, HEIGHT), "210.00");
        EXPECT_EQ(ChoiceOf(d, ORIENTATION)->GetStringSelection(), "Landscape");
        EXPECT_EQ(ChoiceOf(d, PRESET)->GetStringSelection(), "A4");

        // Index 2 in the list above is "Dark.Forest"; "Default Theme" is index 0.
        Choose(ChoiceOf(d, THEME), 2);
        TypeInto(Text(d, NAME), "Coast");
        ClickOn(d->FindWindow(OK));
    });
    EXPECT_EQ(result, wxID_OK);
    const CMapProperties properties = dialog.GetMapProperties();
    // At 300 px/in, 297 mm is 3507.87 pixels and 210 mm is 2480.31. The fractions are cut off, not
    // rounded.
    EXPECT_EQ(properties.m_size, wxSize(3507, 2480));
    EXPECT_EQ(properties.m_sizePreset, SIZE_PRESET_A4);
    EXPECT_EQ(properties.m_orientation, MAP_ORIENTATION_LANDSCAPE);
    EXPECT_EQ(properties.m_widthUnit, SIZE_UNIT_MILLIMETERS);
    EXPECT_EQ(dialog.GetMapName(), "Coast");
    EXPECT_EQ(dialog.GetMapThemeIndex(), 2);
    EXPECT_EQ(dialog.GetMapTheme().GetName(), "Dark.Forest");
    EXPECT_TRUE(boxes.texts.empty());
}

TEST_F(NewMapDlgTest, LockedProportionsFollowTypingAndOrientationButNeverDivideByAZeroSide)
{
    CNewMapDlg dialog(APP_THEME_LIGHT, APP_COLOR_COOL, nullptr, 8999, "New Map");
    MessageBoxes boxes([](const wxString&) { return wxID_YES; });
    int heightEvents = 0;
    const int result = RunModal(&dialog, [&] {
        wxWindow* d = &dialog;
        // Both sides are typed before the lock is set, so the proportion it keeps is 3000 to 1500,
        // or 2 to 1.
        TypeInto(Text(d, WIDTH), "3000");
        TypeInto(Text(d, HEIGHT), "1500");
        ClickOn(d->FindWindow(LOCK));
        EXPECT_TRUE(Find<wxCheckBox>(d, LOCK)->GetValue());
        // Counts text events of the height while the width is typed. The following side is written
        // without an event, so it cannot set off a change back to the width.
        Text(d, HEIGHT)->Bind(wxEVT_TEXT, [&](wxCommandEvent& e) {
            ++heightEvents;
            e.Skip();
        });
        TypeInto(Text(d, WIDTH), "4000");
        // 4000 at 2 to 1 gives 2000, written with two decimals because the dialog computed it.
        EXPECT_EQ(TextOf(d, HEIGHT), "2000.00");
        EXPECT_EQ(heightEvents, 0);

        // the texts are exchanged; the locked proportion, inverted, keeps the sides in step
        Choose(ChoiceOf(d, ORIENTATION), MAP_ORIENTATION_PORTRAIT);
        // The texts move as they stand: the computed "2000.00" becomes the width and the typed
        // "4000" the height, without being formatted again.
        EXPECT_EQ(TextOf(d, WIDTH), "2000.00");
        EXPECT_EQ(TextOf(d, HEIGHT), "4000");
        ClickOn(d->FindWindow(OK));
    });
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(dialog.GetMapProperties().m_size, wxSize(2000, 4000));
    EXPECT_TRUE(boxes.texts.empty());

    // a map handed in with a side of 0, locked: typing the other side leaves it as it is
    CNewMapDlg imported(APP_THEME_LIGHT, APP_COLOR_COOL, nullptr, 8999, "New Map");
    imported.SetDlgMode(NEW_MAP_DLG_IMPORT);
    CMapProperties zeroWide;
    // With a width of 0 the lock has no proportion to keep, so the two sides stay independent of
    // each other below.
    zeroWide.m_size = wxSize(0, 1500);
    imported.SetMapProperties(zeroWide);
    RunModal(&imported, [&] {
        wxWindow* d = &imported;
        ClickOn(d->FindWindow(LOCK));
        TypeInto(Text(d, WIDTH), "2000");
        EXPECT_EQ(TextOf(d, HEIGHT), "1500.00");
        TypeInto(Text(d, HEIGHT), "1200");
        EXPECT_EQ(TextOf(d, WIDTH), "2000");
        ClickOn(d->FindWindow(OK));
    });
    // The recorder was still empty after the first dialog, so the one message checked next belongs
    // to this one: the height went from 1500 to 1200.
    EXPECT_EQ(imported.GetMapProperties().m_size, wxSize(2000, 1200));
    ASSERT_EQ(boxes.texts.size(), 1u);  // the smaller height asks before cropping
    EXPECT_TRUE(boxes.texts[0].StartsWith("You are selecting"));
}

// Width and height shown in different units: turning the page exchanges the sides, each text
// keeping the unit it was typed in, with and without locked proportions.
TEST_F(NewMapDlgTest, TurningThePageWithTheSidesInDifferentUnitsExchangesTheSides)
{
    // Locked, the proportion is 1200 to 1000, so a width of 600 pulls the height to 500.00.
    // Unlocked, the height stays "1000" as typed.
    for (const bool locked : {false, true}) {
        SCOPED_TRACE(locked ? "locked" : "unlocked");
        CNewMapDlg dialog(APP_THEME_LIGHT, APP_COLOR_COOL, nullptr, 8999, "New Map");
        MessageBoxes boxes([](const wxString&) { return wxID_YES; });
        const int result = RunModal(&dialog, [&] {
            wxWindow* d = &dialog;
            TypeInto(Text(d, WIDTH), "1200");
            TypeInto(Text(d, HEIGHT), "1000");
            if (locked)
                ClickOn(d->FindWindow(LOCK));
            TypeInto(Text(d, WIDTH), "600");
            Choose(ChoiceOf(d, WIDTH_UNIT), SIZE_UNIT_INCHES);  // 600 px at 300 px/in
            EXPECT_EQ(TextOf(d, WIDTH), "2.00");
            EXPECT_EQ(TextOf(d, HEIGHT), locked ? "500.00" : "1000");

            // The page is 600 by 500 when locked and 600 by 1000 when not, so each case picks the
            // orientation the page does not have yet.
            Choose(ChoiceOf(d, ORIENTATION), locked ? MAP_ORIENTATION_PORTRAIT : MAP_ORIENTATION_LANDSCAPE);
            EXPECT_EQ(ChoiceOf(d, WIDTH_UNIT)->GetStringSelection(), "pixels");
            EXPECT_EQ(ChoiceOf(d, HEIGHT_UNIT)->GetStringSelection(), "inches");
            EXPECT_EQ(TextOf(d, WIDTH), locked ? "500.00" : "1000");
            EXPECT_EQ(TextOf(d, HEIGHT), "2.00");
            ClickOn(d->FindWindow(OK));
        });
        EXPECT_EQ(result, wxID_OK);
        // The 2 inches, now the height, read back as 600 pixels at 300 px/in; the other side was
        // in pixels throughout.
        EXPECT_EQ(dialog.GetMapProperties().m_size, locked ? wxSize(500, 600) : wxSize(1000, 600));
        EXPECT_EQ(dialog.GetMapProperties().m_widthUnit, SIZE_UNIT_PIXELS);
        EXPECT_EQ(dialog.GetMapProperties().m_heightUnit, SIZE_UNIT_INCHES);
    }
}

TEST_F(NewMapDlgTest, LeavingASizeOutOfRangeTellsTheBoundsInItsUnitAndTakesTheBound)
{
    CNewMapDlg dialog(APP_THEME_LIGHT, APP_COLOR_COOL, nullptr, 8999, "New Map");
    MessageBoxes boxes([](const wxString&) { return wxID_YES; });
    const int result = RunModal(&dialog, [&] {
        wxWindow* d = &dialog;
        TypeInto(Text(d, WIDTH), "100");
        // Leaving the field starts the range check. The message may come a little later, so the
        // test waits for it before reading the texts.
        PressTab();
        ASSERT_TRUE(PumpUntil([&] { return boxes.texts.size() == 1; }));
        EXPECT_EQ(boxes.texts[0], "A value between 500.00 px and 20000.00 px is required. Replaced with closest value.");
        EXPECT_EQ(boxes.captions[0], "Veltrana");
        EXPECT_EQ(TextOf(d, WIDTH), "500.00");

        // From here the bounds are told in millimetres: at 300 px/in, 500 pixels are 42.33 mm and
        // 20000 pixels are 1693.33 mm.
        Choose(ChoiceOf(d, WIDTH_UNIT), SIZE_UNIT_MILLIMETERS);
        TypeInto(Text(d, WIDTH), "10");
        PressTab();
        ASSERT_TRUE(PumpUntil([&] { return boxes.texts.size() == 2; }));
        EXPECT_EQ(boxes.texts[1],
                  "A value between 42.33 mm and 1693.33 mm is required. Replaced with closest value.");
        EXPECT_EQ(TextOf(d, WIDTH), "42.33");

        // a number too large for any type is refused like text, never converted
        TypeInto(Text(d, HEIGHT), "1e400");
        PressTab();
        ASSERT_TRUE(PumpUntil([&] { return boxes.texts.size() == 3; }));
        // Input that gives no number takes the lower bound, while 25000 below is a number and
        // takes the nearer, upper one.
        EXPECT_EQ(TextOf(d, HEIGHT), "500.00");
        TypeInto(Text(d, HEIGHT), "25000");
        PressTab();
        ASSERT_TRUE(PumpUntil([&] { return boxes.texts.size() == 4; }));
        EXPECT_EQ(TextOf(d, HEIGHT), "20000.00");

        Choose(ChoiceOf(d, RESOLUTION_UNIT), RES_UNIT_PX_PER_CM);
        // The same resolution in the other unit: 300 / 2.54 is 118.11.
        EXPECT_EQ(TextOf(d, RESOLUTION), "118.11");
        TypeInto(Text(d, RESOLUTION), "4000");
        PressTab();
        ASSERT_TRUE(PumpUntil([&] { return boxes.texts.size() == 5; }));
        EXPECT_EQ(boxes.texts[4],
                  "A value between 3.94 px/cm and 1968.50 px/cm is required. Replaced with closest value.");
        EXPECT_EQ(TextOf(d, RESOLUTION), "1968.50");
        ClickOn(d->FindWindow(OK));
    });
    EXPECT_EQ(result, wxID_OK);
    // the replaced width is the bound itself, although 42.33 mm reads back as 499 pixels
    const CMapProperties properties = dialog.GetMapProperties();
    // The height is in pixels, so the new resolution leaves it at 20000.
    EXPECT_EQ(properties.m_size.y, 20000);
    // 1968.50 px/cm is about 4999.99 px/in, the unit in which the resolution is returned.
    EXPECT_NEAR(properties.m_resolution, 1968.50 / 0.3937007874015748, 1e-6);
    // the width followed the new resolution at the same physical size
    EXPECT_EQ(properties.m_size.x, 8333);
    // Five range messages and, on OK, the question about large maps, which is answered Yes and
    // lets the dialog close.
    ASSERT_EQ(boxes.texts.size(), 6u);
    EXPECT_TRUE(boxes.texts[5].StartsWith("Warning: Maps over 9000 px"));
}

TEST_F(NewMapDlgTest, SwitchingUnitsKeepsASideAtItsLimitWithinTheLimits)
{
    CNewMapDlg dialog(APP_THEME_LIGHT, APP_COLOR_COOL, nullptr, 8999, "New Map");
    MessageBoxes boxes;
    const int result = RunModal(&dialog, [&] {
        wxWindow* d = &dialog;
        TypeInto(Text(d, WIDTH), "500");
        // The text is rounded for display. Read back and cut to whole pixels it would be 499,
        // below the limit of 500, so the exact size has to be kept beside the text.
        Choose(ChoiceOf(d, WIDTH_UNIT), SIZE_UNIT_MILLIMETERS);
        EXPECT_EQ(TextOf(d, WIDTH), "42.33");  // 499.96 pixels when read back
        TypeInto(Text(d, HEIGHT), "3000");
        Choose(ChoiceOf(d, HEIGHT_UNIT), SIZE_UNIT_INCHES);
        EXPECT_EQ(TextOf(d, HEIGHT), "10.00");
        ClickOn(d->FindWindow(OK));
    });
    EXPECT_EQ(result, wxID_OK);
    EXPECT_TRUE(boxes.texts.empty());
    // The exact 500 comes back and OK raised no range message, although the shown text alone falls
    // short.
    EXPECT_EQ(dialog.GetMapProperties().m_size, wxSize(500, 3000));
}

TEST_F(NewMapDlgTest, CancelWithAWrongValueClosesAtOnceWithoutAMessage)
{
    CNewMapDlg dialog(APP_THEME_LIGHT, APP_COLOR_COOL, nullptr, 8999, "New Map");
    MessageBoxes boxes;
    const int result = RunModal(&dialog, [&] {
        TypeInto(Text(&dialog, WIDTH), "100");
        // The click takes the focus from the field holding the wrong value, yet the range check
        // must not hold up the closing.
        ClickOn(dialog.FindWindow(wxID_CANCEL));
    });
    // Gives a message posted while closing the time to appear; the recorder is still alive to
    // catch it.
    Pump(100);
    EXPECT_EQ(result, wxID_CANCEL);
    EXPECT_TRUE(boxes.texts.empty());
}

// Enter pressed in a side too small: the OK step names the side's bounds in one message box; the
// side's own check, which runs when the box takes the focus from the field, shows no second one.
TEST_F(NewMapDlgTest, EnterWithASideOutOfRangeShowsOneMessage)
{
    WindowManager manager;
    // ASSERT ends the test if the window manager is missing, since the focus change it depends on
    // would then not happen as it does for a user.
    ASSERT_TRUE(manager.Running()) << "openbox did not start";
    CNewMapDlg dialog(APP_THEME_LIGHT, APP_COLOR_COOL, nullptr, 8999, "New Map");
    // This recorder really shows the box, so the field loses the focus and its own check gets the
    // chance to run.
    ShownMessageBoxes boxes;
    const int result = RunModal(&dialog, [&] {
        wxWindow* d = &dialog;
        TypeInto(Text(d, WIDTH), "0");
        TestInput().Char(WXK_RETURN);
        SettleEvents();
        // The focus returns to the width field once the box has been answered.
        ASSERT_TRUE(PumpUntil([&] { return wxWindow::FindFocus() == d->FindWindow(WIDTH); }));
        // Six ticks of the 50 ms timer: long enough for a second box to open and be recorded.
        Pump(300);
        EXPECT_TRUE(dialog.IsModal());
        EXPECT_EQ(boxes.texts, std::vector<wxString>{"Map width must be an integer value between 500.00 px and 20000.00 px."});
        ClickOn(d->FindWindow(wxID_CANCEL));
    });
    EXPECT_EQ(result, wxID_CANCEL);
}

TEST_F(NewMapDlgTest, ScaleFieldsTakeOnlyPositiveFiniteNumbersAndAResolutionChangeKeepsPhysicalSizes)
{
    CNewMapDlg dialog(APP_THEME_LIGHT, APP_COLOR_COOL, nullptr, 8999, "New Map");
    MessageBoxes boxes;
    const int result = RunModal(&dialog, [&] {
        wxWindow* d = &dialog;
        TypeInto(Text(d, WORLD_VALUE), "25");
        // The wrong entries come after a valid 25. They raise no message, and 25, the last valid
        // number, is what the dialog returns.
        for (const char* wrong : {"nan", "0", "-4", "km"})
            TypeInto(Text(d, WORLD_VALUE), wrong);
        TypeInto(Text(d, WORLD_UNIT), "leagues");
        Choose(ChoiceOf(d, SCALE_UNIT), SIZE_UNIT_INCHES);  // "100.00" read as inches
        for (const char* wrong : {"inf", "-1"})
            TypeInto(Text(d, MAP_UNIT), wrong);

        // 3750 pixels at 300 px/in are 12.5 inches. The height is left in pixels, so the two sides
        // react differently to the new resolution.
        Choose(ChoiceOf(d, WIDTH_UNIT), SIZE_UNIT_INCHES);
        EXPECT_EQ(TextOf(d, WIDTH), "12.50");
        TypeInto(Text(d, WIDTH), "10");
        TypeInto(Text(d, RESOLUTION), "600");
        PressTab();
        // Goes back into the resolution field and leaves it unchanged: the width must not be
        // scaled a second time.
        ClickOn(d->FindWindow(RESOLUTION));
        PressTab();
        ClickOn(d->FindWindow(OK));
    });
    EXPECT_EQ(result, wxID_OK);
    const CMapProperties properties = dialog.GetMapProperties();
    EXPECT_EQ(properties.m_worldUnitValue, 25.0);
    EXPECT_EQ(properties.m_worldUnit, "leagues");
    EXPECT_EQ(properties.m_scaleUnit, SIZE_UNIT_INCHES);
    // 100 inches at the 300 px/in in force when the unit was chosen are 30000 pixels; the later
    // change to 600 leaves this value alone.
    EXPECT_DOUBLE_EQ(properties.m_mapUnitValue, 30000.0);
    EXPECT_EQ(properties.m_resolution, 600.0);
    // The width keeps its 10 inches and becomes 6000 pixels at 600 px/in, while the height, given
    // in pixels, stays 2500.
    EXPECT_EQ(properties.m_size, wxSize(6000, 2500));
    EXPECT_TRUE(boxes.texts.empty());
}

// Under a decimal comma the fields show the comma: a number typed with '.' is taken whole, as the
// comma's own form is.
TEST_F(NewMapDlgTest, UnderADecimalCommaNumbersTypedWithEitherPointAreTaken)
{
    // Must be in force before a dialog is built, because the fields are filled with the locale's
    // decimal sign.
    DecimalCommaLocale locale;
    ASSERT_TRUE(locale.Active()) << "localedef cannot build de_DE here (the locales package)";
    // One row is one run of a new dialog. Sizes are expected in pixels: 12.5 inches at 300 px/in
    // are 3750, and 8.25 are 2475. The scale rows choose pixels so that the number comes back
    // unconverted, and "nan" leaves the opening value of 100.
    const struct {
        int field;
        int unitChoice;  // 0: the field's unit is left as it opens
        int unit;
        const char* typed;
        double expected;
        // A plain function pointer is enough since the lambdas capture nothing. It picks the
        // property that the row's field ends up in.
        double (*read)(const CMapProperties&);
    } rows[] = {
        {WIDTH, WIDTH_UNIT, SIZE_UNIT_INCHES, "12.5", 3750, [](const CMapProperties& p) { return double(p.m_size.x); }},
        {HEIGHT, HEIGHT_UNIT, SIZE_UNIT_INCHES, "8.25", 2475, [](const CMapProperties& p) { return double(p.m_size.y); }},
        {HEIGHT, HEIGHT_UNIT, SIZE_UNIT_INCHES, "8,25", 2475, [](const CMapProperties& p) { return double(p.m_size.y); }},
        {RESOLUTION, 0, 0, "150.5", 150.5, [](const CMapProperties& p) { return p.m_resolution; }},
        {RESOLUTION, 0, 0, "150,5", 150.5, [](const CMapProperties& p) { return p.m_resolution; }},
        {WORLD_VALUE, 0, 0, "2.5", 2.5, [](const CMapProperties& p) { return p.m_worldUnitValue; }},
        {MAP_UNIT, SCALE_UNIT, SIZE_UNIT_PIXELS, "150.5", 150.5, [](const CMapProperties& p) { return p.m_mapUnitValue; }},
        {MAP_UNIT, SCALE_UNIT, SIZE_UNIT_PIXELS, "nan", 100, [](const CMapProperties& p) { return p.m_mapUnitValue; }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(wxString::Format("field %d typed \"%s\"", row.field, row.typed).ToStdString());
        CNewMapDlg dialog(APP_THEME_LIGHT, APP_COLOR_COOL, nullptr, 8999, "New Map");
        MessageBoxes boxes;
        const int result = RunModal(&dialog, [&] {
            wxWindow* d = &dialog;
            // Proves that the comma has reached the fields; otherwise the rows typed with a point
            // would say nothing about the locale.
            EXPECT_EQ(TextOf(d, RESOLUTION).ToStdString(), "300,00");
            // The unit is chosen before typing, so the typed number is read in that unit.
            if (row.unitChoice != 0)
                Choose(ChoiceOf(d, row.unitChoice), row.unit);
            TypeInto(Text(d, row.field), row.typed);
            PressTab();
            ClickOn(d->FindWindow(OK));
        });
        EXPECT_EQ(result, wxID_OK);
        EXPECT_DOUBLE_EQ(row.read(dialog.GetMapProperties()), row.expected);
        // The streamed part is evaluated only when the check fails, so front() is not called on an
        // empty list.
        EXPECT_TRUE(boxes.texts.empty()) << boxes.texts.front().ToStdString();
    }
}

TEST_F(NewMapDlgTest, MapSetupMovesTheAnchorAsksItsQuestionsAndReturnsTheResize)
{
    CNewMapDlg dialog(APP_THEME_LIGHT, APP_COLOR_WARM, nullptr, 8999, "New Map");
    dialog.SetDlgMode(NEW_MAP_DLG_SETUP);
    dialog.SetMapName("Harbour.vlt");
    CMapProperties properties;
    properties.m_size = wxSize(3750, 2500);
    dialog.SetMapProperties(properties);
    CTheme theme;
    theme.SetName("Alpine");
    dialog.SetMapTheme(theme);
    // The crop question is answered No the first time and Yes after that, which takes the dialog
    // through a refused OK and an accepted one in the same run.
    int cropAnswers = 0;
    MessageBoxes boxes([&](const wxString& text) {
        if (text.StartsWith("You are selecting"))
            return ++cropAnswers == 1 ? wxID_NO : wxID_YES;
        return wxID_YES;
    });
    const int result = RunModal(&dialog, [&] {
        wxWindow* d = &dialog;
        EXPECT_EQ(dialog.GetTitle(), "Map Setup");
        EXPECT_EQ(TextOf(d, NAME), "Harbour.vlt");
        EXPECT_FALSE(Text(d, NAME)->IsEnabled());
        EXPECT_EQ(ChoiceOf(d, THEME)->GetString(0), "Current Theme");
        EXPECT_EQ(ChoiceOf(d, THEME)->GetStringSelection(), "Alpine");
        // Buttons are addressed by position from the top left: 0 to 2 are the top row, 4 the
        // middle, 8 the bottom right.
        auto anchor = [&](int k) { return Find<wxBitmapToggleButton>(d, ANCHOR_TL + k); };
        EXPECT_TRUE(anchor(4)->IsShown());
        EXPECT_TRUE(anchor(4)->GetValue());
        // The arrow a button shows is read from its name. With the middle as anchor the arrows
        // point outwards: top left at 0, right at 5.
        EXPECT_EQ(anchor(0)->GetName(), "arrow-top-left-2x");
        EXPECT_TRUE(anchor(0)->GetBitmap().IsOk());
        EXPECT_EQ(anchor(5)->GetName(), "arrow-right-2x");
        MaybeScreenshot("map-setup");

        ClickOn(anchor(0));
        EXPECT_TRUE(anchor(0)->GetValue());
        EXPECT_FALSE(anchor(4)->GetValue());
        TypeInto(Text(d, WIDTH), "3000");
        PressTab();
        // The anchor is now the top left and the width falls from 3750 to 3000. The arrow beside
        // the anchor therefore points back to the left, while the one below it still points down,
        // as the height is unchanged. Button 8 does not touch the anchor and shows the
        // placeholder.
        EXPECT_EQ(anchor(1)->GetName(), "arrow-left-2x");
        EXPECT_EQ(anchor(3)->GetName(), "arrow-bottom-2x");
        EXPECT_EQ(anchor(4)->GetName(), "arrow-top-left-2x");
        EXPECT_EQ(anchor(8)->GetName(), "arrow-placeholder-2x");

        // "Current Theme" takes index 0 in this mode and moves the others down by one, so
        // "Dark.Forest" is 3 here and 2 for a new map.
        Choose(ChoiceOf(d, THEME), 3);
        ClickOn(d->FindWindow(OK));  // the crop question is answered No: the dialog stays
        EXPECT_TRUE(dialog.IsModal());
        ClickOn(d->FindWindow(OK));
    });
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(dialog.GetResizeDirection(), RESIZE_TOP_LEFT);
    EXPECT_EQ(dialog.GetMapProperties().m_size, wxSize(3000, 2500));
    EXPECT_EQ(dialog.GetMapName(), "Harbour.vlt");
    // The answer Yes to the question about existing items is what this getter reports.
    EXPECT_TRUE(dialog.ApplyToExistingItems());
    EXPECT_EQ(dialog.GetMapThemeIndex(), 3);
    EXPECT_EQ(dialog.GetMapTheme().GetName(), "Dark.Forest");
    // Two questions for each press of OK, the theme before the crop. The refused first press keeps
    // no answers, so both are asked again.
    ASSERT_EQ(boxes.texts.size(), 4u);
    EXPECT_EQ(boxes.texts[0], "Do you want to apply the new map theme to existing items?");
    EXPECT_EQ(boxes.captions[0], "Map Setup");
    EXPECT_TRUE(boxes.texts[1].StartsWith("You are selecting an smaller map size."));
    EXPECT_EQ(boxes.texts[2], boxes.texts[0]);
    EXPECT_EQ(boxes.texts[3], boxes.texts[1]);
}

TEST_F(NewMapDlgTest, OkRefusesASizeOutOfRangeAndAsksBeforeALargeMap)
{
    CNewMapDlg imported(APP_THEME_LIGHT, APP_COLOR_COOL, nullptr, 8999, "New Map");
    imported.SetDlgMode(NEW_MAP_DLG_IMPORT);
    CMapProperties narrow;
    // One pixel below the lower bound of 500, and handed in by code rather than typed, so OK is
    // the first check to see it.
    narrow.m_size = wxSize(499, 3000);
    narrow.m_widthUnit = SIZE_UNIT_MILLIMETERS;
    imported.SetMapProperties(narrow);
    MessageBoxes boxes([](const wxString&) { return wxID_NO; });
    int result = RunModal(&imported, [&] {
        ClickOn(imported.FindWindow(OK));
        EXPECT_TRUE(imported.IsModal());
        // The refusal puts the focus on the field that has to be changed.
        EXPECT_EQ(wxWindow::FindFocus(), imported.FindWindow(WIDTH));
        ClickOn(imported.FindWindow(wxID_CANCEL));
    });
    EXPECT_EQ(result, wxID_CANCEL);
    ASSERT_EQ(boxes.texts.size(), 1u);
    EXPECT_EQ(boxes.texts[0], "Map width must be an integer value between 42.33 mm and 1693.33 mm.");
    EXPECT_EQ(boxes.captions[0], "New Map");

    // The recorder serves both dialogs, so it is emptied before the second one.
    boxes.texts.clear();
    CNewMapDlg large(APP_THEME_LIGHT, APP_COLOR_COOL, nullptr, 8999, "New Map");
    result = RunModal(&large, [&] {
        // 9001 is just above the limit that asks, and 500 is the lowest height allowed, so the
        // question about large maps is the only message.
        TypeInto(Text(&large, WIDTH), "9001");
        TypeInto(Text(&large, HEIGHT), "500");
        ClickOn(large.FindWindow(OK));  // answered No
        EXPECT_TRUE(large.IsModal());
        // Exactly 9000 on both sides does not ask: the single recorded text comes from the first
        // press of OK, and the answer No would have kept the dialog open again.
        TypeInto(Text(&large, WIDTH), "9000");
        TypeInto(Text(&large, HEIGHT), "9000");
        ClickOn(large.FindWindow(OK));
    });
    EXPECT_EQ(result, wxID_OK);
    ASSERT_EQ(boxes.texts.size(), 1u);
    EXPECT_TRUE(boxes.texts[0].StartsWith("Warning: Maps over 9000 px require higher system resources"));
    EXPECT_EQ(large.GetMapProperties().m_size, wxSize(9000, 9000));
}

TEST_F(NewMapDlgTest, DarkThemeColoursEveryWindowDownToThePreviews)
{
    CNewMapDlg dialog(APP_THEME_DARK, APP_COLOR_WARM, nullptr, 8999, "New Map");
    dialog.SetDlgMode(NEW_MAP_DLG_TEMPLATE);
    const int result = RunModal(&dialog, [&] {
        EXPECT_EQ(dialog.GetBackgroundColour(), g_darkWindowBackgroundColor);
        // The casts give all the entries one type, as the list mixes enumerators with plain
        // numbers and the loop needs a single element type.
        for (int id : {int(WIDTH), int(THEME), 9024, 9026, 9030}) {
            EXPECT_EQ(dialog.FindWindow(id)->GetBackgroundColour(), g_darkWindowBackgroundColor) << id;
            EXPECT_EQ(dialog.FindWindow(id)->GetForegroundColour(), g_darkWindowForegroundColor) << id;
        }
        // a template's map lists its theme as "Current Theme"
        EXPECT_EQ(ChoiceOf(&dialog, THEME)->GetString(0), "Current Theme");
        MaybeScreenshot("new-map-dark");
        ClickOn(dialog.FindWindow(wxID_CANCEL));
    });
    EXPECT_EQ(result, wxID_CANCEL);
}

} // namespace
