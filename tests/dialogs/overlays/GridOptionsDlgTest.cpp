// The grid options dialog: loading (the default grid, the chosen grid, slider ranges and the map
// size in the grid's unit, list entries, button images, theme), the rules by grid type, adding and
// deleting grids, the corrections made when a field is left, and OK's extent check.
#include <memory>
#include <wx/bmpbuttn.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include "DecimalCommaLocale.h"
#include "dialogs/DialogTestSupport.h"
#include "dialogs/common/TypedNumber.h"
#include "OverlayTestSupport.h"
#include "archive/settings/AppTheme.h"
#include "controls/FontChoice.h"
#include "gdiplus/text/FontFamilies.h"
#include "controls/LineStyleCombo.h"
#include "controls/previews/GridPreviewStatic.h"
#include "dialogs/overlays/GridOptionsDlg.h"

using namespace overlaytest;

namespace {

using D = CGridOptionsDlg;

// These tests build a real dialog around given grids, a map size and a fixed resolution, drive its
// controls, then compare what the fields show with the grid records and the preview. Those that
// call InitDialog work on a dialog that is not shown and send it events by hand. Those that need
// the keyboard focus, a correction on leaving a field or a modal result run it through RunModal
// and act inside the callback. Expected lengths are in pixels in the records, whatever unit the
// fields show.
class GridOptionsDlgTest : public DialogTest
{
protected:
    // A dialog over a map of the size, with the grids, not shown; Load runs its initialisation.
    std::unique_ptr<D> Make(wxSize map, std::vector<CGridOptions> grids = {}, int selection = 0,
                            AppColorTheme theme = APP_THEME_LIGHT, AppColorTemp temperature = APP_COLOR_COOL)
    {
        // No parent window is passed, so the returned pointer owns the dialog, which goes away
        // with the test that made it.
        auto dialog = std::make_unique<D>(theme, temperature, nullptr, 8999, "Grid Options", wxDefaultPosition,
                                          wxSize(800, 450));
        dialog->SetGridOptions(grids);
        dialog->SetGridSelection(selection);
        dialog->SetMapSize(map);
        // At 300 pixels to the inch 3000 px is 10.00 in, 1000 px is 3.33 in and 1500 px is 5 in.
        // The expected texts and slider ends in the unit tests are worked out from this number.
        dialog->SetMapResolution(300.0);
        return dialog;
    }
    static CGridOptions Grid(int width, int height, GridType type = GRID_TYPE_RECTANGLE)
    {
        CGridOptions grid;
        // Tests further down rely on what a grid made here holds in its other fields, such as a
        // horizontal spacing of 100 and a line width of 4.
        grid.SetVariableGridOptions(wxSize(width, height));
        grid.gridType = type;
        return grid;
    }
};

// Find throws when the id is missing or belongs to another kind of control, so a wrong id fails
// the test instead of returning null.
wxChoice* ChoiceOf(wxWindow* d, int id) { return Find<wxChoice>(d, id); }

// With no grids given, loading must add one itself, because the fields, the list and the preview
// need a grid to show. That grid covers the whole map, here 2000 by 1500.
TEST_F(GridOptionsDlgTest, AnEmptyListGetsOneGridOfTheMapAndPixelSlidersFromTheMapSize)
{
    auto dialog = Make(wxSize(2000, 1500));
    // Sends the init event without showing the dialog, so the loaded controls can be read on the
    // next line.
    dialog->InitDialog();
    D* d = dialog.get();
    ASSERT_EQ(1u, ChoiceOf(d, D::ID_GRID_LIST)->GetCount());
    EXPECT_EQ("Grid 1", ChoiceOf(d, D::ID_GRID_LIST)->GetStringSelection());
    // An assertion rather than an expectation, since the next lines index the first grid.
    ASSERT_EQ(1u, d->GetGridOptions().size());
    EXPECT_EQ(2000, d->GetGridOptions()[0].width);
    EXPECT_EQ(1500, d->GetGridOptions()[0].height);
    EXPECT_EQ("2000 px", TextOf(d, D::ID_GRID_WIDTH));
    EXPECT_EQ("Width: 2000 px      Height: 1500 px", Find<wxStaticText>(d, D::ID_MAP_SIZE)->GetLabel());

    // The expected ends are the map plus 600 px, two inches at 300: 2000 gives 2600 and 1500 gives
    // 2100. Spacing ends at 1200 px, four inches. The page is a tenth of the range in whole
    // numbers, (2600 - 20) / 10 = 258, but at least 1: the line width's 9 / 10 would otherwise
    // give 0.
    const struct { int id, min, max, page; } sliders[] = {
        {D::ID_GRID_WIDTH, 20, 2600, 258}, {D::ID_GRID_HEIGHT, 20, 2100, 208}, {D::ID_LINE_WIDTH, 1, 10, 1},
        {D::ID_LINE_OPACITY, 10, 100, 9},  {D::ID_HOR_SPACING, 10, 1200, 119}, {D::ID_VERT_SPACING, 10, 1200, 119},
        {D::ID_X_START, -100, 100, 20},    {D::ID_Y_START, -100, 100, 20},     {D::ID_LABEL_OPACITY, 10, 100, 9},
    };
    for (const auto& s : sliders) {
        wxSlider* slider = SliderOf(d, s.id);
        EXPECT_EQ(s.min, slider->GetMin()) << s.id;
        EXPECT_EQ(s.max, slider->GetMax()) << s.id;
        EXPECT_EQ(s.page, slider->GetPageSize()) << s.id;
    }
    EXPECT_EQ("px", Field(d, D::ID_GRID_WIDTH)->GetUnits());
    EXPECT_EQ("%", Field(d, D::ID_LINE_OPACITY)->GetUnits());
    // The label start fields carry no unit, which is why their range message in a later test shows
    // bare numbers.
    EXPECT_EQ("", Field(d, D::ID_X_START)->GetUnits());

    wxComboBox* sizes = Find<wxComboBox>(d, D::ID_FONT_SIZE);
    ASSERT_EQ(38u, sizes->GetCount());
    // The samples sit where the step changes: sizes go up by 1 from 6 to 18 at index 12, then by
    // 2, so index 27 is 20 + 14 x 2 = 48.
    const std::vector<std::pair<unsigned, wxString>> sampled{{0, "6"}, {12, "18"}, {13, "20"}, {14, "22"},
                                                             {27, "48"}, {28, "50"}, {35, "86"}, {37, "96"}};
    for (const auto& [index, text] : sampled)
        EXPECT_EQ(text, sizes->GetString(index)) << index;
    EXPECT_EQ("14", sizes->GetValue()) << "the default label font size is listed";
    const wxArrayString styles = Find<CLineStyleCombo>(d, D::ID_LINE_STYLE)->GetStrings();
    EXPECT_EQ((std::vector<wxString>{"_______", "- - - -", " . . . ", "-.-.-.-", "-..-..-"}),
              std::vector<wxString>(styles.begin(), styles.end()));
    EXPECT_EQ(1u, d->GetPreview()->GetGrids().size()) << "the preview draws the list";
}

// A selection of 9 with three grids must end on the last one, index 2, with that grid's width in
// the field and not just its name in the list.
TEST_F(GridOptionsDlgTest, TheChosenGridIsLoadedAndAChoiceOutsideTheListIsClamped)
{
    const std::vector<CGridOptions> grids{Grid(500, 400), Grid(600, 400), Grid(700, 400)};
    for (const auto& [given, shown, width] : {std::tuple{2, "Grid 3", "700 px"}, std::tuple{0, "Grid 1", "500 px"},
                                              std::tuple{9, "Grid 3", "700 px"}}) {
        // A new dialog for each case, because the selection handed to Make is applied while
        // loading.
        auto dialog = Make(wxSize(2000, 1500), grids, given);
        dialog->InitDialog();
        EXPECT_EQ(shown, ChoiceOf(dialog.get(), D::ID_GRID_LIST)->GetStringSelection()) << given;
        EXPECT_EQ(width, TextOf(dialog.get(), D::ID_GRID_WIDTH)) << given;
        // The stored index has to be corrected too, not only the list: a 9 left there would point
        // past the three grids.
        EXPECT_LT(dialog->GetGridSelection(), 3);
    }
}

// The Font field shows the face the labels are drawn in: a listed face as it is, an alias (the
// default grid's Arial) as the family it is drawn in, never the list's first name in its place.
TEST_F(GridOptionsDlgTest, TheFontFieldShowsTheFaceTheLabelsAreDrawnIn)
{
    CGridOptions serif = Grid(600, 400);
    serif.font.SetFace("DejaVu Serif");
    const std::vector<CGridOptions> grids{Grid(500, 400), serif};
    // The premise of the test: with another default face the alias half below would prove nothing.
    ASSERT_EQ(wxString("Arial"), grids[0].font.GetFace()) << "the default grid's face";
    auto dialog = Make(wxSize(2000, 1500), grids, 0);
    dialog->InitDialog();
    auto* font = Find<wxFontChoice>(dialog.get(), D::ID_FONT);
    ASSERT_NE(font, nullptr);
    // With a single entry, falling back to the first name in the list could not be told from
    // finding the right one.
    ASSERT_GT(font->GetCount(), 1u);
    // The family drawn for Arial depends on the fonts of the machine, so the expected name is
    // looked up at run time instead of being written here.
    const wxString drawn(DrawnFontFamily(L"Arial"));
    // Searches without regard to case. If the drawn family were not listed, the field could not
    // select it and the next check would fail for a reason unrelated to the dialog.
    ASSERT_NE(font->FindString(drawn, false), wxNOT_FOUND) << drawn;
    EXPECT_EQ(drawn, font->GetSelectedFont()) << "Arial";
    // another grid chosen in the list
    wxChoice* list = ChoiceOf(dialog.get(), D::ID_GRID_LIST);
    // Setting the selection in code sends no event, so the choice event is built by hand with the
    // same index and sent through the list, from where it travels up to the dialog.
    list->SetSelection(1);
    wxCommandEvent choose(wxEVT_CHOICE, D::ID_GRID_LIST);
    choose.SetEventObject(list);
    choose.SetInt(1);
    list->GetEventHandler()->ProcessEvent(choose);
    EXPECT_EQ(wxString("DejaVu Serif"), font->GetSelectedFont());
    list->SetSelection(0);
    // The same event object is sent a second time with the new index. Going back to the first grid
    // shows that the alias is resolved on each change of grid and not just at loading.
    choose.SetInt(0);
    list->GetEventHandler()->ProcessEvent(choose);
    EXPECT_EQ(drawn, font->GetSelectedFont()) << "Arial, chosen again";
    // showing the face changes nothing in the grid until one is picked
    EXPECT_EQ(wxString("Arial"), dialog->GetGridOptions()[0].font.GetFace());
}

// The record keeps pixels and the unit only affects what is shown. Switching from inches through
// centimetres and millimetres back to pixels must therefore end on exactly 1000.
TEST_F(GridOptionsDlgTest, LengthsAndSlidersFollowTheGridsUnitAndTheUnitChangesNoLength)
{
    CGridOptions grid = Grid(1000, 2000);
    grid.sizeUnit = SIZE_UNIT_INCHES;
    auto dialog = Make(wxSize(3000, 2000), {grid});
    dialog->InitDialog();
    D* d = dialog.get();
    EXPECT_EQ(1, SliderOf(d, D::ID_GRID_WIDTH)->GetMin());
    // The map's 3000 px are 10 in, and the two inches on top give 12, the same rule as in the
    // pixel test.
    EXPECT_EQ(12, SliderOf(d, D::ID_GRID_WIDTH)->GetMax());
    EXPECT_EQ(1, SliderOf(d, D::ID_HOR_SPACING)->GetMin());
    EXPECT_EQ(4, SliderOf(d, D::ID_HOR_SPACING)->GetMax());
    EXPECT_EQ("in", Field(d, D::ID_HOR_SPACING)->GetUnits());
    EXPECT_EQ("3.33 in", TextOf(d, D::ID_GRID_WIDTH));
    // 2000 px / 300 is 6.666, shown with two decimals as 6.67.
    EXPECT_EQ("Width: 10.00 in      Height: 6.67 in", Find<wxStaticText>(d, D::ID_MAP_SIZE)->GetLabel());

    Choose(ChoiceOf(d, D::ID_UNITS), SIZE_UNIT_CENTIMETERS);
    EXPECT_EQ("Width: 25.40 cm      Height: 16.93 cm", Find<wxStaticText>(d, D::ID_MAP_SIZE)->GetLabel());
    // 1000 / 300 x 2.54 is 8.466, shown as 8.47.
    EXPECT_EQ("8.47 cm", TextOf(d, D::ID_GRID_WIDTH));
    Choose(ChoiceOf(d, D::ID_UNITS), SIZE_UNIT_MILLIMETERS);
    Choose(ChoiceOf(d, D::ID_UNITS), SIZE_UNIT_PIXELS);
    EXPECT_EQ("1000 px", TextOf(d, D::ID_GRID_WIDTH));
    // Reading a shown text back would lose pixels: 3.33 in x 300 is 999, not 1000.
    EXPECT_EQ(1000, d->GetGridOptions()[0].width) << "showing a length in another unit keeps it";
    EXPECT_EQ(SIZE_UNIT_PIXELS, d->GetGridOptions()[0].sizeUnit);

    // a unit outside the list is shown in pixels
    CGridOptions odd = Grid(1000, 2000);
    // None of the four units has this value, so both the field and the unit list must fall back to
    // pixels instead of showing an empty unit.
    odd.sizeUnit = SizeUnit(7);
    auto oddDialog = Make(wxSize(3000, 2000), {odd});
    oddDialog->InitDialog();
    EXPECT_EQ("1000 px", TextOf(oddDialog.get(), D::ID_GRID_WIDTH));
    EXPECT_EQ("px", ChoiceOf(oddDialog.get(), D::ID_UNITS)->GetStringSelection());
    EXPECT_EQ("px", oddDialog->GetUnitString());

    // the slider writes a whole number of the unit, which is taken
    Choose(ChoiceOf(d, D::ID_UNITS), SIZE_UNIT_INCHES);
    // SetValue reports the change as typing does, so the record follows at once: 5 x 300 = 1500.
    Field(d, D::ID_GRID_WIDTH)->SetValue("5 in");
    EXPECT_EQ(1500, d->GetGridOptions()[0].width);
}

// InitDialog is not called in this test: the images and theme colours have to be in place once the
// dialog is constructed.
TEST_F(GridOptionsDlgTest, ButtonImagesFollowTheTemperatureAndTheDarkThemeReachesControlsInGroups)
{
    for (const auto& [temperature, folder] : {std::pair{APP_COLOR_COOL, "Blue"}, std::pair{APP_COLOR_WARM, "Orange"}}) {
        auto dialog = Make(wxSize(2000, 1500), {}, 0, APP_THEME_LIGHT, temperature);
        auto* add = Find<wxBitmapButton>(dialog.get(), D::ID_ADD);
        auto* remove = Find<wxBitmapButton>(dialog.get(), D::ID_DELETE);
        // The button's window name holds the path of its image, so the test can tell which colour
        // set was picked without comparing pixels.
        EXPECT_EQ(wxString("/Dialog Buttons/") + folder + "/Add", add->GetName());
        EXPECT_EQ(wxString("/Dialog Buttons/") + folder + "/remove", remove->GetName());
        EXPECT_TRUE(add->GetBitmapLabel().IsOk());
        EXPECT_TRUE(remove->GetBitmapLabel().IsOk());
    }
    auto dark = Make(wxSize(2000, 1500), {}, 0, APP_THEME_DARK);
    // A check box nested in a group, not a direct child of the dialog. A theme applied to direct
    // children only would miss it.
    wxWindow* clip = dark->FindWindow(D::ID_CLIP_CELLS);
    EXPECT_EQ(g_darkWindowBackgroundColor, dark->GetBackgroundColour());
    EXPECT_EQ(g_darkWindowBackgroundColor, clip->GetBackgroundColour()) << "inside the Grid Setup group";
    EXPECT_EQ(g_darkWindowForegroundColor, clip->GetForegroundColour());
    auto light = Make(wxSize(2000, 1500));
    // The counter-check: the dark colour must come from the theme and not be the control's usual
    // colour.
    EXPECT_NE(g_darkWindowBackgroundColor, light->FindWindow(D::ID_CLIP_CELLS)->GetBackgroundColour());
}

// Each type is picked on a record with distinct values, so a field that reads the wrong member
// shows the wrong number. The record must come through unchanged apart from its type.
TEST_F(GridOptionsDlgTest, EachGridTypeShowsEnablesAndLabelsItsControls)
{
    // One expected state of the controls for one grid type.
    struct Row {
        GridType type;
        const char* spacingLabel;
        int spacingShown;  // the field shows this value
        // In order: the second spacing field is shown, the two hex direction controls are enabled,
        // the vertical lines box is enabled.
        bool vertical, hex, isoVert;
        const char* widthLabel;
        const char* widthShown;
        // In order: the line style is shown, the label controls are enabled, the alignment is
        // enabled. Diamond and isometric grids have labels but a fixed alignment, so the last two
        // differ there.
        bool style, labels, alignment;
    };
    // Rectangle and dot take their spacing from horSpace, 110, and the other three from
    // unitHeight, 130. Dot alone puts dotSize, 12, in the width field in place of lineSize, 3.
    const Row rows[] = {
        {GRID_TYPE_RECTANGLE, "Horizontal Spacing", 110, true, false, false, "Width", "3 px", true, true, true},
        {GRID_TYPE_HEX, "Height", 130, false, true, false, "Width", "3 px", true, true, true},
        {GRID_TYPE_DIAMOND, "Height", 130, false, false, false, "Width", "3 px", true, true, false},
        {GRID_TYPE_ISOMETRIC, "Height", 130, false, false, true, "Width", "3 px", true, true, false},
        {GRID_TYPE_DOT, "Horizontal Spacing", 110, true, false, false, "Dot Size", "12 px", false, false, false},
    };
    for (const Row& row : rows) {
        CGridOptions grid = Grid(800, 600);
        grid.horSpace = 110;
        grid.unitHeight = 130;
        grid.lineSize = 3;
        grid.dotSize = 12;
        grid.labelShow = true;
        // An alignment other than centre, so a write of the shown "Center" into the record would
        // be noticed.
        grid.labelAlign = ALIGN_V_BELOW;
        auto dialog = Make(wxSize(2000, 1500), {Grid(800, 600)});
        dialog->InitDialog();
        dialog->SetGridOptions({grid});  // then chosen by type as a user does
        D* d = dialog.get();
        Choose(ChoiceOf(d, D::ID_GRID_TYPE), row.type);
        const std::string at = "type " + std::to_string(row.type);
        EXPECT_EQ(row.spacingShown, TypedInt(TextOf(d, D::ID_HOR_SPACING))) << at;
        // IsShown reports the control's own state, so it works although the dialog itself is not
        // on screen.
        EXPECT_EQ(row.vertical, d->FindWindow(D::ID_VERT_SPACING)->IsShown()) << at;
        EXPECT_EQ(row.hex, d->FindWindow(D::ID_HORZ_HEX)->IsEnabled()) << at;
        EXPECT_EQ(row.hex, d->FindWindow(D::ID_VERT_HEX)->IsEnabled()) << at;
        EXPECT_EQ(row.isoVert, d->FindWindow(D::ID_SHOW_VERT)->IsEnabled()) << at;
        EXPECT_EQ(row.widthShown, TextOf(d, D::ID_LINE_WIDTH)) << at;
        EXPECT_EQ(row.style, d->FindWindow(D::ID_LINE_STYLE)->IsShown()) << at;
        EXPECT_EQ(row.labels, d->FindWindow(D::ID_SHOW_LABELS)->IsEnabled()) << at;
        EXPECT_EQ(row.labels, d->FindWindow(D::ID_FONT)->IsEnabled()) << at;
        EXPECT_EQ(row.labels, d->FindWindow(D::ID_X_START)->IsEnabled()) << at;
        EXPECT_EQ(row.alignment, d->FindWindow(D::ID_ALIGNMENT)->IsEnabled()) << at;
        // the relabelled fields' labels are among the static texts of their group
        bool labelFound = false;
        // The labels are reached through the field's parent, and one match among its static texts
        // is enough, hence the accumulated result.
        for (wxWindow* child : d->FindWindow(D::ID_HOR_SPACING)->GetParent()->GetChildren())
            if (auto* text = dynamic_cast<wxStaticText*>(child))
                labelFound |= text->GetLabel() == row.spacingLabel;
        EXPECT_TRUE(labelFound) << at;
        bool widthLabel = false;
        for (wxWindow* child : d->FindWindow(D::ID_LINE_WIDTH)->GetParent()->GetChildren())
            if (auto* text = dynamic_cast<wxStaticText*>(child))
                widthLabel |= text->GetLabel() == row.widthLabel;
        EXPECT_TRUE(widthLabel) << at;
        // These two types disable the alignment list and show it centred, while the record still
        // says below.
        if (row.type == GRID_TYPE_DIAMOND || row.type == GRID_TYPE_ISOMETRIC) {
            EXPECT_EQ("Center", ChoiceOf(d, D::ID_ALIGNMENT)->GetStringSelection()) << at;
        }
        const CGridOptions& kept = d->GetGridOptions()[0];
        EXPECT_EQ(ALIGN_V_BELOW, kept.labelAlign) << at << ": the alignment is only shown centred";
        // For a dot grid the label controls are disabled, yet the flag in the record has to
        // survive the switch.
        EXPECT_TRUE(kept.labelShow) << at;
        EXPECT_EQ(row.type, kept.gridType);
    }
}

// One field on screen writes different members by type, so each step checks both the member that
// should change and its neighbour that should not.
TEST_F(GridOptionsDlgTest, TheSpacingFieldEditsTheValueOfItsGridType)
{
    auto dialog = Make(wxSize(2000, 1500), {Grid(800, 600, GRID_TYPE_ISOMETRIC)});
    dialog->InitDialog();
    D* d = dialog.get();
    Field(d, D::ID_HOR_SPACING)->SetValue("150 px");
    EXPECT_EQ(150, d->GetGridOptions()[0].unitHeight);
    // Still the value the grid was made with: for an isometric grid the spacing field writes
    // unitHeight only.
    EXPECT_EQ(100, d->GetGridOptions()[0].horSpace);
    Tick(d, D::ID_SHOW_VERT, true);
    EXPECT_TRUE(d->GetGridOptions()[0].isoVert);
    // From here the same two fields write dotSize and horSpace.
    Choose(ChoiceOf(d, D::ID_GRID_TYPE), GRID_TYPE_DOT);
    Field(d, D::ID_LINE_WIDTH)->SetValue("12 px");
    Field(d, D::ID_HOR_SPACING)->SetValue("160 px");
    EXPECT_EQ(12, d->GetGridOptions()[0].dotSize);
    // The line width keeps its own 4 while the shared field sets the dot size to 12.
    EXPECT_EQ(4, d->GetGridOptions()[0].lineSize);
    EXPECT_EQ(160, d->GetGridOptions()[0].horSpace);
    // 3 would be a valid line width, since that range is 1 to 10, but a dot needs at least 5. The
    // range applied has to be that of the current type.
    Field(d, D::ID_LINE_WIDTH)->SetValue("3 px");
    EXPECT_EQ(12, d->GetGridOptions()[0].dotSize) << "below a dot's least size: not taken while typing";
    // Compares whole lists, so an edit that reached the records but not the preview is caught.
    EXPECT_EQ(d->GetGridOptions(), d->GetPreview()->GetGrids()) << "the preview follows";
}

// The list, the records, the selection and the two buttons have to stay in step through a run of
// deletes and adds. The steps build on each other, so their order matters.
TEST_F(GridOptionsDlgTest, AddStopsAtFiveGridsDeleteAtOneAndDeletingTheFirstSelectsTheNext)
{
    auto dialog = Make(wxSize(2000, 1500), {Grid(500, 500), Grid(600, 600), Grid(700, 700)});
    dialog->InitDialog();
    D* d = dialog.get();
    wxWindow* add = d->FindWindow(D::ID_ADD);
    wxWindow* remove = d->FindWindow(D::ID_DELETE);
    // The first grid is selected, so there is none before it: the selection stays at index 0,
    // which now holds the 600 px grid.
    Raise(d, wxEVT_BUTTON, D::ID_DELETE);
    ASSERT_EQ(2u, d->GetGridOptions().size());
    EXPECT_EQ(0, d->GetGridSelection());
    EXPECT_EQ(600, d->GetGridOptions()[0].width);
    EXPECT_EQ("600 px", TextOf(d, D::ID_GRID_WIDTH)) << "the former second grid is loaded";
    EXPECT_EQ("Grid 2", ChoiceOf(d, D::ID_GRID_LIST)->GetStringSelection()) << "names are not renumbered";

    // Two grids are left, so three adds reach the limit of five.
    for (int i = 0; i < 3; ++i)
        Raise(d, wxEVT_BUTTON, D::ID_ADD);
    ASSERT_EQ(5u, d->GetGridOptions().size());
    EXPECT_FALSE(add->IsEnabled());
    EXPECT_EQ(4, d->GetGridSelection());
    // An added grid gets the map's size, like the default one, but starts hidden.
    EXPECT_EQ(2000, d->GetGridOptions()[4].width);
    EXPECT_EQ(1500, d->GetGridOptions()[4].height);
    EXPECT_FALSE(d->GetGridOptions()[4].show);
    // The event goes straight to the dialog and so bypasses the disabled button: the handler
    // itself must refuse a sixth grid.
    Raise(d, wxEVT_BUTTON, D::ID_ADD);
    EXPECT_EQ(5u, d->GetGridOptions().size());

    Raise(d, wxEVT_BUTTON, D::ID_DELETE);
    EXPECT_TRUE(add->IsEnabled());
    EXPECT_EQ(3, d->GetGridSelection()) << "the grid before the deleted one";
    // Four deletes for four grids: three leave a single one, and the fourth must be refused by the
    // handler.
    for (int i = 0; i < 4; ++i)
        Raise(d, wxEVT_BUTTON, D::ID_DELETE);
    EXPECT_EQ(1u, d->GetGridOptions().size());
    EXPECT_FALSE(remove->IsEnabled());
    EXPECT_EQ(ChoiceOf(d, D::ID_GRID_LIST)->GetCount(), 1u);
}

// The rows run in order on one record, and the final checks read what the last row for each field
// left behind. Real focus changes are needed here because the correction happens when a field
// loses it.
TEST_F(GridOptionsDlgTest, LeavingAFieldPutsItsValueInRange)
{
    CGridOptions grid = Grid(1000, 1000);
    auto dialog = Make(wxSize(2000, 1500), {grid});
    MessageBoxes boxes;
    struct Row {
        int id;
        const char* typed;
        const char* shown;
        const char* message;  // empty: none
    };
    // Zero and text that is no number become the 20 px minimum without a message, while a value
    // above the maximum of map plus 600 px is reported. Thus 3000 becomes 2600, and 2101.5 becomes
    // 2100 although it is over by only 1.5. Messages give lengths with two decimals but line
    // widths and opacities as whole numbers.
    const Row rows[] = {
        {D::ID_GRID_WIDTH, "0", "20 px", ""},
        {D::ID_GRID_WIDTH, "nan", "20 px", ""},
        {D::ID_GRID_WIDTH, "3000", "2600 px", "Grid size can not be larger than map size."},
        {D::ID_GRID_HEIGHT, "2101.5", "2100 px", "Grid size can not be larger than map size."},
        {D::ID_HOR_SPACING, "100.0", "100 px", ""},
        {D::ID_HOR_SPACING, "5", "10 px", "A value between 10.00 px and 1200.00 px is required. Replaced with closest value."},
        {D::ID_VERT_SPACING, "1300", "1200 px", "A value between 10.00 px and 1200.00 px is required. Replaced with closest value."},
        {D::ID_LINE_WIDTH, "7", "7 px", ""},
        {D::ID_LINE_WIDTH, "0", "1 px", "A value between 1 px and 10 px is required. Replaced with closest value."},
        {D::ID_LINE_OPACITY, "5", "10%", "A value between 10% and 100% is required. Replaced with closest value."},
        {D::ID_LABEL_OPACITY, "150", "100%", "A value between 10% and 100% is required. Replaced with closest value."},
        {D::ID_X_START, "-150", "-100", "A value between -100 and 100 is required. Replaced with closest value."},
        {D::ID_Y_START, "abc", "abc", ""},  // reads as the stored 0: a start field is not rewritten
    };
    std::vector<CGridOptions> after;
    RunModal(dialog.get(), [&] {
        D* d = dialog.get();
        Tick(d, D::ID_SHOW_LABELS, true);  // the start fields take the focus only when enabled
        for (const Row& row : rows) {
            // Counting the messages before each row shows afterwards that the row added exactly
            // one, or none.
            const size_t before = boxes.texts.size();
            TypeIntoField(Field(d, row.id), row.typed);
            PressTab();
            // An empty expected message means that none may appear, so only the first character is
            // tested.
            if (*row.message) {
                ASSERT_TRUE(PumpUntil([&] { return boxes.texts.size() == before + 1; })) << row.typed;
                EXPECT_EQ(row.message, boxes.texts.back()) << row.typed;
                EXPECT_EQ("Veltrana", boxes.captions.back()) << row.typed;
            }
            // The corrected text may arrive with later events, so the test pumps them until it
            // shows.
            EXPECT_TRUE(PumpUntil([&] { return TextOf(d, row.id) == row.shown; }))
                << row.typed << " shows " << TextOf(d, row.id);
            EXPECT_EQ(before + (*row.message ? 1 : 0), boxes.texts.size()) << row.typed;
        }
        // a Dot grid's size
        Choose(ChoiceOf(d, D::ID_GRID_TYPE), GRID_TYPE_DOT);
        // Valid as a line width, but under a dot's range of 5 to 30, so the type picked just
        // before decides the correction and the message.
        TypeIntoField(Field(d, D::ID_LINE_WIDTH), "3");
        PressTab();
        ASSERT_TRUE(PumpUntil([&] { return TextOf(d, D::ID_LINE_WIDTH) == "5 px"; }));
        EXPECT_EQ("A value between 5 px and 30 px is required. Replaced with closest value.", boxes.texts.back());

        // a length shown in inches, left, and shown in pixels again is the same length
        Choose(ChoiceOf(d, D::ID_GRID_TYPE), GRID_TYPE_RECTANGLE);
        TypeIntoField(Field(d, D::ID_GRID_WIDTH), "1000");
        PressTab();
        Choose(ChoiceOf(d, D::ID_UNITS), SIZE_UNIT_INCHES);
        EXPECT_EQ("3.33 in", TextOf(d, D::ID_GRID_WIDTH));
        // Enters and leaves the field without typing. If leaving read the text again, 3.33 in
        // would turn the stored 1000 px into 999.
        ClickOn(Field(d, D::ID_GRID_WIDTH)->GetTextCtrl());
        PressTab();
        // Nothing is expected to change, so there is no condition to wait for. The pause gives an
        // unwanted correction time to show up.
        Pump(100);
        EXPECT_EQ("3.33 in", TextOf(d, D::ID_GRID_WIDTH));
        Choose(ChoiceOf(d, D::ID_UNITS), SIZE_UNIT_PIXELS);
        EXPECT_EQ("1000 px", TextOf(d, D::ID_GRID_WIDTH));
        // The records are copied while the dialog is still open, before Cancel ends it.
        after = d->GetGridOptions();
        ClickOn(d->FindWindow(wxID_CANCEL));
    });
    ASSERT_EQ(1u, after.size());
    EXPECT_EQ(1000, after[0].width);
    EXPECT_EQ(2100, after[0].height);
    EXPECT_EQ(10, after[0].horSpace);
    EXPECT_EQ(1200, after[0].vertSpace);
    // The line width and the dot size were corrected through the same field, to 1 and 5, and each
    // kept its own result.
    EXPECT_EQ(1, after[0].lineSize);
    EXPECT_EQ(5, after[0].dotSize);
    EXPECT_EQ(10, after[0].opacity);
    EXPECT_EQ(100, after[0].labelOpacity);
    EXPECT_EQ(-100, after[0].xLabelStart);
    // The text "abc" stayed in the field, but the record still holds 0.
    EXPECT_EQ(0, after[0].yLabelStart);
}

// Under a decimal comma lengths show the comma: one typed with either point is taken whole.
TEST_F(GridOptionsDlgTest, UnderADecimalCommaALengthTypedWithEitherPointIsTaken)
{
    // Created before the dialog so that the comma is in force while it is built and used. It is
    // also destroyed after the dialog, being declared first.
    DecimalCommaLocale locale;
    ASSERT_TRUE(locale.Active()) << "localedef cannot build de_DE here (the locales package)";
    auto dialog = Make(wxSize(2000, 1500), {Grid(1000, 1000)});
    MessageBoxes boxes;
    // At 300 px to the inch the rows give 750, 450 and 150 px. A reader that stopped at the
    // foreign point would take "2.5" as 2 and store 600.
    const struct {
        int id;
        const char* typed;
        const char* shown;
    } rows[] = {{D::ID_GRID_WIDTH, "2.5", "2,50 in"}, {D::ID_GRID_HEIGHT, "1,5", "1,50 in"},
                {D::ID_HOR_SPACING, "0.5", "0,50 in"}};
    std::vector<CGridOptions> after;
    RunModal(dialog.get(), [&] {
        D* d = dialog.get();
        Choose(ChoiceOf(d, D::ID_UNITS), SIZE_UNIT_INCHES);
        for (const auto& row : rows) {
            TypeIntoField(Field(d, row.id), row.typed);
            PressTab();
            EXPECT_TRUE(PumpUntil([&] { return TextOf(d, row.id) == row.shown; }))
                << row.typed << " shows " << TextOf(d, row.id);
        }
        after = d->GetGridOptions();
        ClickOn(d->FindWindow(wxID_CANCEL));
    });
    // Half an inch of spacing is under the slider's least value of 1 in, but its 150 px are inside
    // the allowed 10 to 1200, so no message is due.
    EXPECT_TRUE(boxes.texts.empty());
    ASSERT_EQ(1u, after.size());
    EXPECT_EQ(750, after[0].width);
    EXPECT_EQ(450, after[0].height);
    EXPECT_EQ(150, after[0].horSpace);
}

// OK has to check the field's text itself, since the text may not have reached the record yet.
TEST_F(GridOptionsDlgTest, OkRefusesAnExtentAboveTheMapWithTheTitleAsCaption)
{
    auto dialog = Make(wxSize(2000, 1500), {Grid(1000, 1000)});
    MessageBoxes boxes;
    const int result = RunModal(dialog.get(), [&] {
        D* d = dialog.get();
        // ChangeValue sends no event, so the record still says 1000 when OK is pressed. 2601 is
        // one pixel above the limit of 2000 + 600.
        Field(d, D::ID_GRID_WIDTH)->ChangeValue("2601 px");
        Raise(d, wxEVT_BUTTON, D::ID_OK);
        ASSERT_EQ(1u, boxes.texts.size());
        EXPECT_EQ("Grid size can not be larger than map size.", boxes.texts[0]);
        EXPECT_EQ("Grid Options", boxes.captions[0]);
        EXPECT_TRUE(d->IsModal()) << "the dialog stays open";
        // A refused OK stores nothing.
        EXPECT_EQ(1000, d->GetGridOptions()[0].width);
        // Under the limit, and its fraction is cut off rather than rounded: 2599 is stored, not
        // 2600.
        Field(d, D::ID_GRID_WIDTH)->ChangeValue("2599.7 px");
        Raise(d, wxEVT_BUTTON, D::ID_OK);
    });
    EXPECT_EQ(wxID_OK, result);
    EXPECT_EQ(1u, boxes.texts.size());
    EXPECT_EQ(2599, dialog->GetGridOptions()[0].width);
}

} // namespace
