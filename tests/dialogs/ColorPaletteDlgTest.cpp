// The colour palette dialog as the user drives it: the colour list's swatches and empty cells,
// selecting and deleting colours, adding a palette in its sorted place, deleting palettes with
// the question and its "Don't ask this again", the files written on closing, the colour
// arithmetic, typing in the fields with the range checks on leaving them, and the current
// swatch.
#include <functional>
#include <memory>
#include <string>
#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/imaglist.h>
#include <wx/listctrl.h>
#include <wx/panel.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>
#include "DecimalCommaLocale.h"
#include "DialogTestSupport.h"
#include "archive/AppServices.h"
#include "archive/files/ColorPaletteFiles.h"
#include "archive/GlobalFunctions.h"
#include "controls/ColourPickerInvalidCtrl.h"
#include "controls/ComboSlider.h"
#include "dialogs/edit/ColorPaletteDlg.h"
#include "dialogs/presets/NewThemeDlg.h"
#include "dialogs/common/QuestionDlg.h"
#include "view/ViewHost.h"

namespace {

using Palette = std::vector<Gdiplus::Color>;
using Dlg = CColorPaletteDlg;

// Counts up from the packed ARGB value, so blue changes first and carries into green: with the
// default start, colour 299 is 0xFF102030 + 0x12B = 0xFF10215B. Tests work out the expected swatch
// with the same sum, so both must change together. A count of 0 gives an empty palette.
Palette Colours(int count, Gdiplus::ARGB first = 0xFF102030)
{
    Palette colours;
    for (int i = 0; i < count; ++i)
        colours.push_back(Gdiplus::Color(first + static_cast<Gdiplus::ARGB>(i)));
    return colours;
}

// Answers the delete question (ticking "Don't ask this again" first when asked to) and drives
// the name dialog: each entry of `names` is typed and OK pressed, an empty entry cancels.
class Answers : public wxModalDialogHook
{
public:
    // The hook is active exactly as long as the object lives, so a test creates it before Run and
    // keeps it in scope until Run has returned.
    Answers() { Register(); }
    ~Answers() override { Unregister(); }
    int questionAnswer = wxID_OK;
    bool tickDontAsk = false;
    std::vector<wxString> questions;
    std::vector<wxString> names;
    int nameDialogs = 0;

protected:
    // wxWidgets calls this before a modal dialog is shown. Any result but wxID_NONE becomes the
    // dialog's result without showing it. The delete question is answered that way, while the name
    // dialog really opens and is driven by real input.
    int Enter(wxDialog* dialog) override
    {
        if (auto* question = dynamic_cast<CQuestionDlg*>(dialog)) {
            questions.push_back(question->GetMessageText());
            // The tick must be set before returning, because the returned id ends the question at
            // once.
            question->SetAskCheck(tickDontAsk);
            return questionAnswer;
        }
        auto* name = dynamic_cast<CNewThemeDlg*>(dialog);
        if (name == nullptr)
            return wxID_NONE;
        // A name dialog beyond the end of the list gets an empty entry and is cancelled, so an
        // unexpected extra dialog closes instead of waiting for input.
        const wxString typed = nameDialogs < static_cast<int>(names.size()) ? names[nameDialogs] : wxString();
        ++nameDialogs;
        // Queued, because the dialog is not on screen yet; the call runs once its modal loop
        // handles events. The text is captured by value since the local is gone by then.
        name->CallAfter([name, typed] {
            PumpUntil([name] { return name->IsShownOnScreen(); });
            Pump(50);
            if (typed.empty()) {
                ClickOn(name->FindWindow(wxID_CANCEL));
                return;
            }
            TypeInto(name->GetNameField(), typed);
            ClickOn(name->FindWindow(wxID_OK));
        });
        return wxID_NONE;
    }
    void Exit(wxDialog*) override {}
};

class ColorPaletteDlgTest : public DialogTest
{
protected:
    void SetUp() override
    {
        // The settings are copied by value, so a test may switch the confirm flags freely and
        // TearDown puts them back. The palette folder is created with its parents because the
        // tests write and delete real palette files in it.
        DialogTest::SetUp();
        m_settings = GetViewHost().appSettings;
        wxFileName::Mkdir(GetVLTFolder(VLT_FOLDER_COLOR_PALETTES), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    }
    void TearDown() override
    {
        // The dialog is destroyed first, while the settings and whatever the base class set up are
        // still in place.
        dialog.reset();
        GetViewHost().appSettings = m_settings;
        DialogTest::TearDown();
    }
    // Palettes and names are parallel: entry i of one belongs to entry i of the other. A second
    // call in the same test replaces the dialog, so control pointers taken from the earlier one
    // must not be used afterwards.
    void Make(std::vector<Palette> palettes, std::vector<wxString> names)
    {
        dialog = std::make_unique<Dlg>(APP_THEME_LIGHT, APP_COLOR_WARM, nullptr, 16899, "Color Palette");
        dialog->SetPalettes(std::move(palettes), std::move(names));
    }
    // Looks the control up on each call, so it follows the dialog that Make created last. The
    // result is null for an unknown id or another control type, and most callers use it without
    // checking.
    template <typename T = wxWindow> T* Get(int id) const { return dynamic_cast<T*>(dialog->FindWindow(id)); }
    wxListCtrl* List() const { return Get<wxListCtrl>(Dlg::ID_PALETTE_DISPLAY); }
    wxTextCtrl* Field(int id) const
    {
        // The hexadecimal field is a text control itself; the number fields are combos whose text
        // part has to be fetched. Other ids do not belong here.
        if (id == Dlg::ID_HEX_COLOR)
            return Get<wxTextCtrl>(id);
        return Get<wxComboSlider>(id)->GetTextCtrl();
    }
    wxString Text(int id) const { return Field(id)->GetValue(); }
    void Press(int id) const { ClickOn(Get(id)); }
    // Real typing into a number or hexadecimal field: a combo takes the focus itself or in its
    // text part, so the wait is for either.
    void Type(int id, const wxString& text) const
    {
        wxTextCtrl* field = Field(id);
        ClickOn(field);
        PumpUntil([&] {
            wxWindow* focus = wxWindow::FindFocus();
            return focus == field || focus == Get(id);
        });
        // Selecting everything makes the typed text replace the old value. The dialog reacts to
        // each key, so intermediate values count too: typing "400" passes through 4 and 40.
        field->SelectAll();
        TestInput().Text(text.utf8_str());
        SettleEvents();   // every key typed has been handled
    }
    // A real click on the cell of the colour list.
    void ClickCell(int index) const
    {
        wxRect rect;
        ASSERT_TRUE(List()->GetItemRect(index, rect, wxLIST_RECT_ICON));
        wxUIActionSimulator& sim = TestInput();
        const wxPoint target = List()->ClientToScreen(rect.GetPosition() + wxPoint(rect.width / 2, rect.height / 2));
        sim.MouseMove(target);
        // The pointer has to arrive before the click, or the click could land on the cell it came
        // from.
        PumpUntil([&] { return wxGetMousePosition() == target; });
        sim.MouseClick();
        Pump(80);
    }
    // The dialog object outlives its modal run, so tests may still read palettes and names from it
    // after this returns.
    int Run(const std::function<void()>& driver) { return RunModal(dialog.get(), driver); }

    std::unique_ptr<Dlg> dialog;
    CAppSettings m_settings;
};

wxColour Pixel(wxImageList* images, int index, int x, int y)
{
    const wxImage image = images->GetBitmap(index).ConvertToImage();
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

std::vector<wxString> Names(const Dlg& d)
{
    return d.GetPaletteNames();
}

} // namespace

// The cell count is the larger of 300 and the number of colours: 5 gives 300, 300 gives 300 and
// 301 gives 301. The cases must stay in the order of the palettes passed to Make, because a
// running index pairs them.
TEST_F(ColorPaletteDlgTest, TheColourListPadsWithCrossedEmptyCellsUpToThreeHundred)
{
    struct Case
    {
        int colours;
        int cells;
    };
    Make({Colours(5), Colours(300), Colours(301)}, {"My Palette", "Full", "Over"});
    EXPECT_FALSE(Get(Dlg::ID_DELETE_COLOR)->IsEnabled());
    int index = 0;
    for (const Case& c : {Case {5, 300}, Case {300, 300}, Case {301, 301}}) {
        dialog->SetCurrentPalette(Names(*dialog)[index++]);
        ASSERT_EQ(List()->GetItemCount(), c.cells) << c.colours;
        wxImageList* images = List()->GetImageList(wxIMAGE_LIST_NORMAL);
        ASSERT_NE(images, nullptr);
        // The first and the last colour are enough to show that images and colours line up over
        // the whole palette.
        for (int i : {0, c.colours - 1}) {
            wxListItem item;
            item.SetId(i);
            item.SetMask(wxLIST_MASK_IMAGE);
            ASSERT_TRUE(List()->GetItem(item));
            const Gdiplus::ARGB expected = 0xFF102030 + static_cast<Gdiplus::ARGB>(i);
            EXPECT_EQ(Pixel(images, item.GetImage(), 10, 5), wxColour((expected >> 16) & 0xFF, (expected >> 8) & 0xFF, expected & 0xFF))
                << c.colours << " cell " << i;
            EXPECT_EQ(Pixel(images, item.GetImage(), 0, 0), *wxBLACK) << "outline";
            EXPECT_EQ(Pixel(images, item.GetImage(), 19, 19), *wxBLACK) << "outline";
        }
        // Only the palette of five has empty cells; the first of them is index 5, right after the
        // last colour. Point (10, 10) lies on the cross and (10, 4) beside it.
        if (c.cells > c.colours) {
            wxListItem item;
            item.SetId(c.colours);
            item.SetMask(wxLIST_MASK_IMAGE);
            ASSERT_TRUE(List()->GetItem(item));
            EXPECT_EQ(Pixel(images, item.GetImage(), 10, 10), wxColour(211, 211, 211)) << "crossed";
            EXPECT_EQ(Pixel(images, item.GetImage(), 10, 4), *wxWHITE) << "white beside the cross";
        }
    }
}

TEST_F(ColorPaletteDlgTest, CellsSelectColoursEmptyCellsDisableDeleteAndTheLastColourGoes)
{
    // No hook answers questions in this test, so with the confirmation on the delete would open a
    // dialog and wait.
    GetViewHost().appSettings.confirmColorDelete = false;
    Make({Colours(1, 0xFF00FF00)}, {"My Palette"});
    // Red as the current colour differs from the palette's green, so a green new colour can only
    // have come from the click.
    dialog->SetCurrentColor(0xFFFF0000);
    Run([&] {
        ClickCell(0);
        MaybeScreenshot("color-palette-dialog");
        EXPECT_EQ(dialog->GetSelectedColor(), 0);
        EXPECT_TRUE(Get(Dlg::ID_DELETE_COLOR)->IsEnabled());
        EXPECT_EQ(dialog->GetNewColor(), 0xFF00FF00u);
        EXPECT_EQ(Text(Dlg::ID_HEX_COLOR), "00FF00");
        EXPECT_EQ(Text(Dlg::ID_HUE_SLIDER), "120");

        // The palette holds one colour, so cell 7 is empty. Clicking it must clear both the
        // dialog's selection and the list's own.
        ClickCell(7);
        EXPECT_EQ(dialog->GetSelectedColor(), -1);
        EXPECT_FALSE(Get(Dlg::ID_DELETE_COLOR)->IsEnabled());
        EXPECT_EQ(List()->GetSelectedItemCount(), 0);
        EXPECT_EQ(dialog->GetNewColor(), 0xFF00FF00u) << "an empty cell leaves the new colour";

        ClickCell(0);
        Press(Dlg::ID_DELETE_COLOR);
        EXPECT_TRUE(dialog->GetPaletteColors()[0].empty());
        EXPECT_EQ(dialog->GetSelectedColor(), -1);
        EXPECT_TRUE(dialog->IsPaletteChange());
        Press(wxID_OK);
    });
    EXPECT_TRUE(dialog->GetPaletteColors()[0].empty());
}

TEST_F(ColorPaletteDlgTest, AddToPaletteSelectsTheNewColourUpToTwoHundredNinetyNine)
{
    // Starting at 298 puts the limit between two presses: the first adds index 298 and makes 299
    // colours, the second must change nothing.
    Make({Colours(298), {}}, {"My Palette", "Empty"});
    dialog->SetCurrentColor(0xFF0A0B0C);
    Run([&] {
        Press(Dlg::ID_ADD_TO_PALETTE);
        EXPECT_EQ(dialog->GetSelectedColor(), 298);
        EXPECT_TRUE(List()->GetItemState(298, wxLIST_STATE_SELECTED));
        EXPECT_TRUE(Get(Dlg::ID_DELETE_COLOR)->IsEnabled());
        Press(Dlg::ID_ADD_TO_PALETTE);
        EXPECT_EQ(dialog->GetPaletteColors()[0].size(), 299u) << "no colour beyond 299";
        Press(wxID_OK);
    });
    EXPECT_EQ(dialog->GetPaletteColors()[0].back().GetValue(), 0xFF0A0B0Cu);
}

TEST_F(ColorPaletteDlgTest, ANewPaletteTakesItsSortedPlaceAndANameSharingAFileIsAskedAgain)
{
    Make({Colours(2), Colours(1, 0xFF0000AA), Colours(3, 0xFF00AA00)}, {"My Palette", "Fern", "Pine"});
    Answers answers;
    // The first two names are refused with a message each: "Pine.vtcps" is Pine with the file
    // extension, and "fern" differs from Fern only in case. Only "Moss" is accepted, hence three
    // name dialogs and two messages.
    answers.names = {"Pine.vtcps", "fern", "Moss"};
    MessageBoxes boxes;
    Run([&] {
        Press(Dlg::ID_ADD_PALETTE);
        // The dialog count rises when the third dialog opens, before its name is typed, so the
        // wait also needs the fourth palette to be there.
        PumpUntil([&] { return answers.nameDialogs == 3 && Names(*dialog).size() == 4; }, 12000);
        Press(wxID_OK);
    });
    ASSERT_EQ(boxes.captions.size(), 2u);
    EXPECT_EQ(boxes.captions[0], "Message");
    EXPECT_EQ(boxes.captions[1], "Message");
    // The first palette keeps its place at the front; sorting applies to the rest. By plain order
    // "Moss" would come before "My Palette".
    EXPECT_EQ(Names(*dialog), (std::vector<wxString> {"My Palette", "Fern", "Moss", "Pine"}));
    EXPECT_EQ(dialog->GetCurrentPalette(), "Moss");
    // The colours must move along with the names: Fern keeps one colour at index 1, Moss is empty
    // at 2 and Pine has its three at 3.
    const auto colours = dialog->GetPaletteColors();
    EXPECT_TRUE(colours[2].empty());
    EXPECT_EQ(colours[1].size(), 1u);
    EXPECT_EQ(colours[3].size(), 3u);
    EXPECT_EQ(List()->GetItemCount(), 300);
    EXPECT_TRUE(dialog->IsPaletteChange());
    // closing wrote every palette, the new one too
    for (const char* name : {"My Palette", "Fern", "Moss", "Pine"})
        EXPECT_TRUE(wxFileExists(ColorPaletteFilePath(name))) << name;
}

TEST_F(ColorPaletteDlgTest, DeletingPalettesMovesToTheNeighbourAndRemovesTheFileAtOnce)
{
    Make({{}, Colours(1), Colours(2), Colours(3)}, {"My Palette", "A", "B", "C"});
    // The files must exist before the deletions, or the checks that they are gone would pass
    // without anything being removed.
    dialog->SaveColorPalettes();
    Answers answers;
    Run([&] {
        EXPECT_FALSE(Get(Dlg::ID_DELETE_PALETTE)->IsEnabled()) << "the first palette cannot be deleted";
        Choose(Get<wxChoice>(Dlg::ID_PALETTE_CHOICE), 3);
        Press(Dlg::ID_DELETE_PALETTE);
        EXPECT_FALSE(wxFileExists(ColorPaletteFilePath("C")));
        EXPECT_EQ(dialog->GetCurrentPalette(), "B") << "the last one gone: the previous";
        // Index 1 is A. Once it is gone B moves into index 1 and becomes current. Deleting B, by
        // then the last, falls back to the previous palette.
        Choose(Get<wxChoice>(Dlg::ID_PALETTE_CHOICE), 1);
        Press(Dlg::ID_DELETE_PALETTE);
        EXPECT_EQ(dialog->GetCurrentPalette(), "B") << "a middle one gone: the next";
        EXPECT_EQ(List()->GetItemCount(), 300);
        Press(Dlg::ID_DELETE_PALETTE);
        EXPECT_EQ(dialog->GetCurrentPalette(), "My Palette");
        EXPECT_FALSE(Get(Dlg::ID_DELETE_PALETTE)->IsEnabled());
        Press(wxID_OK);
    });
    EXPECT_EQ(Names(*dialog), (std::vector<wxString> {"My Palette"}));
    EXPECT_EQ(answers.questions.size(), 3u);
    for (const char* gone : {"A", "B", "C"})
        EXPECT_FALSE(wxFileExists(ColorPaletteFilePath(gone))) << gone;
}

TEST_F(ColorPaletteDlgTest, DontAskAgainWithNoKeepsThePaletteButSwitchesTheQuestionOff)
{
    struct Case
    {
        bool palette;
        // A pointer to member lets one loop body check either confirmation flag.
        bool CAppSettings::*setting;
    };
    for (const Case& c : {Case {true, &CAppSettings::confirmPaletteDelete}, Case {false, &CAppSettings::confirmColorDelete}}) {
        // The round before switched its flag off, so each round starts again from the saved
        // settings.
        GetViewHost().appSettings = m_settings;
        ASSERT_TRUE(GetViewHost().appSettings.*c.setting);
        Make({{}, Colours(2), Colours(2)}, {"My Palette", "A", "B"});
        dialog->SetCurrentPalette("A");
        Answers answers;
        answers.questionAnswer = wxID_CANCEL;
        answers.tickDontAsk = true;
        Run([&] {
            // Deleting a colour needs a selected one; otherwise the button is disabled and the
            // press does nothing.
            if (!c.palette)
                ClickCell(0);
            const int id = c.palette ? Dlg::ID_DELETE_PALETTE : Dlg::ID_DELETE_COLOR;
            Press(id);
            EXPECT_EQ(Names(*dialog).size(), 3u);
            EXPECT_EQ(dialog->GetPaletteColors()[1].size(), 2u) << "No keeps it";
            EXPECT_FALSE(GetViewHost().appSettings.*c.setting);
            // The first press was answered with No but still stored the tick, so this one deletes
            // without a question. One question in total and one item fewer prove both halves.
            Press(id);   // asked no more
            Press(wxID_OK);
        });
        EXPECT_EQ(answers.questions.size(), 1u) << c.palette;
        if (c.palette)
            EXPECT_EQ(Names(*dialog), (std::vector<wxString> {"My Palette", "B"}));
        else
            EXPECT_EQ(dialog->GetPaletteColors()[1].size(), 1u);
    }
}

TEST_F(ColorPaletteDlgTest, MenuModeStartsFromThePalettesFirstColourWithoutACurrentColour)
{
    Make({Colours(1, 0xFF336699), {}}, {"My Palette", "Empty"});
    dialog->SetDlgToMenuMode();
    EXPECT_EQ(dialog->GetNewColor(), 0xFF336699u);
    EXPECT_EQ(Text(Dlg::ID_HEX_COLOR), "336699");
    EXPECT_FALSE(Get(Dlg::ID_CURRENT_SWATCH)->IsShown());
    dialog->SetCurrentColor(0xFF000000);
    EXPECT_EQ(dialog->GetNewColor(), 0xFF336699u) << "no current colour in menu mode";

    Make({Colours(1), {}}, {"My Palette", "Empty"});
    // Palette names are matched without regard to case. The palette found is empty, so menu mode
    // has no first colour to take and starts from opaque white.
    dialog->SetCurrentPalette("EMPTY");
    EXPECT_EQ(dialog->GetCurrentPalette(), "Empty");
    dialog->SetDlgToMenuMode();
    EXPECT_EQ(dialog->GetNewColor(), 0xFFFFFFFFu);
    dialog->SetCurrentPalette("Gone");
    EXPECT_EQ(dialog->GetCurrentPalette(), "My Palette") << "an unknown name takes the first";
}

TEST_F(ColorPaletteDlgTest, TheDarkThemeColoursTheControlsButTheSwatchesKeepTheirColours)
{
    dialog = std::make_unique<Dlg>(APP_THEME_DARK, APP_COLOR_COOL, nullptr, 16899, "Color Palette");
    dialog->SetPalettes({{}}, {"My Palette"});
    EXPECT_EQ(dialog->GetBackgroundColour(), wxColour(37, 37, 38));
    EXPECT_EQ(Get(Dlg::ID_PALETTE_CHOICE)->GetBackgroundColour(), wxColour(37, 37, 38));
    EXPECT_EQ(Get(Dlg::ID_PALETTE_CHOICE)->GetForegroundColour(), wxColour(241, 241, 241));
    // both colours start opaque white
    EXPECT_EQ(Get(Dlg::ID_NEW_SWATCH)->GetBackgroundColour(), *wxWHITE);
    EXPECT_EQ(Get(Dlg::ID_CURRENT_SWATCH)->GetBackgroundColour(), *wxWHITE);
}

TEST_F(ColorPaletteDlgTest, ColourArithmetic)
{
    struct Case
    {
        Gdiplus::ARGB colour;
        int hue, saturation, luminance;
    };
    // The shown hue runs from 0 to 359, not 360, and is rounded: green is 359 / 3 = 119.67, shown
    // as 120, and blue is 239.33, shown as 239.
    for (const Case& c : {Case {0xFF00FF00, 120, 100, 50}, Case {0xFF0000FF, 239, 100, 50}, Case {0xFFFF0000, 0, 100, 50},
                          Case {0xFF7F7F7F, 0, 0, 50}, Case {0xFF000000, 0, 0, 0}}) {
        int h = -1, s = -1, l = -1;
        Dlg::ShownHSL(c.colour, h, s, l);
        EXPECT_EQ((std::vector<int> {h, s, l}), (std::vector<int> {c.hue, c.saturation, c.luminance})) << std::hex << c.colour;
    }
    // The arguments are fractions from 0 to 1, and the result has red in the lowest byte, unlike
    // the ARGB values of the dialog. Hue 120 / 359 lies just above a third, which gives blue 255 ×
    // 0.0056 = 1.42, cut to 1, and so 0x01FF00.
    EXPECT_EQ(Dlg::HSLtoRGB(1.0 / 3.0, 1, 0.5), 0x00FF00u);
    EXPECT_EQ(Dlg::HSLtoRGB(0.75, 0, 0.5), 0x7F7F7Fu) << "127.5 truncated";
    EXPECT_EQ(Dlg::HSLtoRGB(1, 1, 0.5), Dlg::HSLtoRGB(0, 1, 0.5)) << "hue 359 is hue 0";
    EXPECT_EQ(Dlg::HSLtoRGB(120.0 / 359, 1, 0.5), 0x01FF00u) << "(0, 255, 1)";
    EXPECT_EQ(Dlg::HSLtoRGB(0.2, 1, 1), 0xFFFFFFu);
    EXPECT_EQ(Dlg::HexForm(0xFF0A0B0C), "0A0B0C");

    struct Hex
    {
        const char* text;
        long red, green, blue;
    };
    // The text is read in pairs. A lone last digit counts as the high one, so "ABC" gives AB, C0
    // and 0. A pair stops at the first character that is not hexadecimal, so "1G" is 1, and "-1"
    // ends up as 0xFF.
    for (const Hex& c : {Hex {"ABC", 0xAB, 0xC0, 0}, Hex {"", 0, 0, 0}, Hex {"1G2345", 1, 0x23, 0x45},
                         Hex {"-1ff00", 0xFF, 0xFF, 0}, Hex {"zz", 0, 0, 0}, Hex {"abcdef", 0xAB, 0xCD, 0xEF}}) {
        // The starting value of -7 shows up any component the function leaves unset.
        long r = -7, g = -7, b = -7;
        Dlg::HexStringToColorValues(c.text, r, g, b);
        EXPECT_EQ((std::vector<long> {r, g, b}), (std::vector<long> {c.red, c.green, c.blue})) << c.text;
    }
}

TEST_F(ColorPaletteDlgTest, TypingAppliesAtOnceAndLeavingAFieldChecksItsRange)
{
    Make({{}}, {"My Palette"});
    dialog->SetCurrentColor(wxColour(0, 255, 0));
    MessageBoxes boxes;
    Run([&] {
        EXPECT_EQ(Text(Dlg::ID_HUE_SLIDER), "120");
        EXPECT_EQ(Text(Dlg::ID_SAT_SLIDER), "100");
        EXPECT_EQ(Text(Dlg::ID_LUM_SLIDER), "50");
        EXPECT_EQ(Text(Dlg::ID_HEX_COLOR), "00FF00");

        // Typing the number already shown still changes the colour: pure green has hue 1/3, but
        // 120 / 359 is slightly more, which brings in a blue of 1.
        Type(Dlg::ID_HUE_SLIDER, "120");
        EXPECT_EQ(dialog->GetNewColor(), 0xFF00FF01u);
        EXPECT_EQ(Text(Dlg::ID_BLUE_SLIDER), "1");
        EXPECT_EQ(Text(Dlg::ID_HEX_COLOR), "00FF01");

        Type(Dlg::ID_SAT_SLIDER, "0");
        Type(Dlg::ID_LUM_SLIDER, "50");
        EXPECT_EQ(dialog->GetNewColor(), 0xFF7F7F7Fu);
        EXPECT_EQ(Text(Dlg::ID_HEX_COLOR), "7F7F7F");

        // While typing, the field keeps "ABC" although the colour is already ABC000. The missing
        // digits are filled in only on leaving the field.
        Type(Dlg::ID_HEX_COLOR, "ABC");
        EXPECT_EQ(dialog->GetNewColor(), 0xFFABC000u);
        EXPECT_EQ(Text(Dlg::ID_RED_SLIDER), "171");
        PressTab();
        EXPECT_EQ(Text(Dlg::ID_HEX_COLOR), "ABC000");
        EXPECT_TRUE(boxes.texts.empty());

        // emptied: black at once, still empty after leaving it
        ClickOn(Field(Dlg::ID_HEX_COLOR));
        Field(Dlg::ID_HEX_COLOR)->SelectAll();
        TestInput().Char(WXK_BACK);
        PumpUntil([&] { return Text(Dlg::ID_HEX_COLOR).empty(); });
        EXPECT_EQ(dialog->GetNewColor(), 0xFF000000u);
        PressTab();
        EXPECT_EQ(Text(Dlg::ID_HEX_COLOR), "");
        EXPECT_TRUE(boxes.texts.empty());

        Type(Dlg::ID_RED_SLIDER, "200");
        // The keys pass through 4 and 40, which are applied, while 400 is out of range and is not.
        // Leaving the field replaces it with 359, which is hue 1.0 and wraps round to red.
        Type(Dlg::ID_HUE_SLIDER, "400");
        EXPECT_NE(dialog->GetNewColor(), 0xFFC80000u) << "hue 40 applied on the way";
        PressTab();
        PumpUntil([&] { return Text(Dlg::ID_HUE_SLIDER) == "359"; });
        EXPECT_EQ(Text(Dlg::ID_HUE_SLIDER), "359");
        // Red is exactly 200 again. A luminance rounded to 39 percent could not give that, since 2
        // × 0.39 × 255 is 198.9.
        EXPECT_EQ(dialog->GetNewColor(), 0xFFC80000u) << "hue 1.0 is red's hue";

        Type(Dlg::ID_GREEN_SLIDER, "-5");
        EXPECT_EQ((dialog->GetNewColor() >> 8) & 0xFF, 0u);
        PressTab();
        PumpUntil([&] { return Text(Dlg::ID_GREEN_SLIDER) == "0"; });
        EXPECT_EQ(Text(Dlg::ID_GREEN_SLIDER), "0");
        Press(wxID_OK);
    });
    ASSERT_EQ(boxes.texts.size(), 2u);
    EXPECT_EQ(boxes.texts[0], wxString::FromUTF8("A value between 0° and 359° is required. Replaced with closest value."));
    EXPECT_EQ(boxes.texts[1], "A value between 0 and 255 is required. Replaced with closest value.");
    EXPECT_EQ(boxes.captions[0], "Invalid Value");
    EXPECT_EQ(boxes.captions[1], "Invalid Value");
}

// Under a decimal comma a hue, saturation or luminance typed with '.' is read whole while typing,
// as one typed with the comma is: the new colour is the one of the fraction, not of the number
// before the point.
TEST_F(ColorPaletteDlgTest, UnderADecimalCommaHslTypedWithEitherPointIsReadWhole)
{
    DecimalCommaLocale locale;
    ASSERT_TRUE(locale.Active()) << "localedef cannot build de_DE here (the locales package)";
    // The new colour's hexadecimal form once the text is typed into the field of pure green.
    auto typed = [&](int id, const char* text) {
        // Each text gets a new dialog, so every result starts from pure green and no earlier
        // typing affects it.
        Make({{}}, {"My Palette"});
        dialog->SetCurrentColor(wxColour(0, 255, 0));
        std::string hex;
        Run([&] {
            Type(id, text);
            hex = Text(Dlg::ID_HEX_COLOR).ToStdString();
            EXPECT_EQ(Dlg::HexForm(dialog->GetNewColor()).ToStdString(), hex);
            Press(wxID_CANCEL);
        });
        return hex;
    };
    const struct {
        int id;
        const char* point;
        const char* comma;
        const char* whole;
    } rows[] = {{Dlg::ID_HUE_SLIDER, "120.5", "120,5", "120"},
                {Dlg::ID_SAT_SLIDER, "50.9", "50,9", "50"},
                {Dlg::ID_LUM_SLIDER, "25.5", "25,5", "25"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.point);
        const std::string point = typed(row.id, row.point);
        // Both checks are needed, since equality alone would also hold if both forms were cut at
        // the separator. Hue 120.5 gives a blue of 3 where 120 gives 1.
        EXPECT_EQ(point, typed(row.id, row.comma));
        EXPECT_NE(point, typed(row.id, row.whole));
    }
}

TEST_F(ColorPaletteDlgTest, AClickOnTheCurrentSwatchRestoresTheCurrentColour)
{
    Make({{}}, {"My Palette"});
    dialog->SetCurrentColor(0xFF102030);
    Run([&] {
        // 99 is 0x63, so only the blue byte changes; the click on the swatch must bring back 0x30,
        // shown as 48.
        Type(Dlg::ID_BLUE_SLIDER, "99");
        EXPECT_EQ(dialog->GetNewColor(), 0xFF102063u);
        ClickOn(Get(Dlg::ID_CURRENT_SWATCH));
        EXPECT_EQ(dialog->GetNewColor(), 0xFF102030u);
        EXPECT_EQ(Text(Dlg::ID_BLUE_SLIDER), "48");
        EXPECT_EQ(Text(Dlg::ID_HEX_COLOR), "102030");
        Press(wxID_OK);
    });
}

namespace {

// The main frame's palettes and remembered name, as a colour button reaches them.
class PaletteServices : public CAppServices
{
public:
    // The object registers itself as the application's services and clears the registration when
    // it goes, so only one may exist at a time and it must outlive the dialog that uses it.
    PaletteServices() { SetAppServices(this); }
    ~PaletteServices() override { SetAppServices(nullptr); }
    bool HasMainFrame() const override { return true; }
    void SetPaletteLists(const std::vector<Palette>& p, const std::vector<wxString>& n) override
    {
        palettes = p;
        names = n;
    }
    std::vector<Palette> GetPaletteColors() const override { return palettes; }
    std::vector<wxString> GetPaletteNames() const override { return names; }
    wxString GetViewCurrentColorPalette() const override { return current; }
    void SetViewCurrentColorPalette(const wxString& name) override { current = name; }
    std::vector<Palette> palettes {Colours(1), {}};
    std::vector<wxString> names {"My Palette", "Sea"};
    wxString current = "Sea";
};

} // namespace

TEST_F(ColorPaletteDlgTest, AColourButtonsDialogClosedByItsCloseBoxOrCancelKeepsPaletteChangesAndTheColour)
{
    for (const bool cancelButton : {false, true}) {
        SCOPED_TRACE(cancelButton ? "Cancel" : "close box");
        // New services each round make "Sea" empty again, so the wait and the size checks below
        // see only this round's colour.
        PaletteServices services;
        auto* frame = new wxFrame(nullptr, wxID_ANY, "Button", wxPoint(50, 50), wxSize(200, 120));
        auto* button = new wxColourPickerInvalidCtrl(APP_THEME_LIGHT, APP_COLOR_COOL, frame, 730, *wxRED, wxPoint(20, 20),
                                                     wxSize(80, 30));
        button->SetColour(wxColour(10, 20, 30));
        int changes = 0;
        // Bound after SetColour, so the count covers only what happens from here on. It must stay
        // 0, because neither way of closing accepts a colour.
        frame->Bind(wxEVT_COLOURPICKER_CHANGED, [&](wxColourPickerEvent&) { ++changes; });
        frame->Show();
        PumpUntil([frame] { return frame->IsShownOnScreen(); });

        struct Drive : wxModalDialogHook
        {
            explicit Drive(bool cancel) : cancel(cancel) { Register(); }
            ~Drive() override { Unregister(); }
            int Enter(wxDialog* d) override
            {
                auto* palette = dynamic_cast<Dlg*>(d);
                if (palette == nullptr)
                    return wxID_NONE;
                // The queued call uses the hook object itself, which therefore has to live until
                // the dialog has closed.
                palette->CallAfter([palette, this] {
                    PumpUntil([palette] { return palette->IsShownOnScreen(); });
                    Pump(100);
                    shown = palette->GetCurrentPalette();
                    // The typed colour differs from the button's. Adding it to the palette before
                    // closing shows that the palette change is kept while the colour choice is
                    // dropped.
                    TypeInto(static_cast<wxTextCtrl*>(palette->FindWindow(Dlg::ID_HEX_COLOR)), "445566");
                    ClickOn(palette->FindWindow(Dlg::ID_ADD_TO_PALETTE));
                    if (cancel)
                        ClickOn(palette->FindWindow(wxID_CANCEL));
                    else
                        palette->Close();   // what the close box does
                });
                return wxID_NONE;
            }
            void Exit(wxDialog*) override {}
            bool cancel;
            wxString shown;
        } drive(cancelButton);
        ClickOn(button);
        // The button's dialog passes its palettes back through the services, so the colour turning
        // up in "Sea" marks the end of the exchange.
        PumpUntil([&] { return services.palettes[1].size() == 1; }, 8000);

        EXPECT_EQ(drive.shown, "Sea");
        EXPECT_EQ(changes, 0);
        EXPECT_EQ(button->GetColour(), wxColour(10, 20, 30));
        ASSERT_EQ(services.palettes[1].size(), 1u);
        EXPECT_EQ(services.palettes[1][0].GetValue(), 0xFF445566u);
        EXPECT_TRUE(wxFileExists(ColorPaletteFilePath("Sea"))) << "the close box and Cancel write the palettes too";
        EXPECT_EQ(services.current, "Sea");
        frame->Destroy();
        Pump(50);
        // Without this the second round would find the file left by the first and prove nothing
        // about its own writing.
        wxRemoveFile(ColorPaletteFilePath("Sea"));
    }
}
