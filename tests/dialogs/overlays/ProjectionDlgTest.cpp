// The projection dialog: loading (bounds enabled by projection type, the width slider from the
// map width, the label font size, the label controls), typing, the corrections made when a field
// is left, and OK's eight checks in their order.
#include <memory>
#include <wx/choice.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include "dialogs/DialogTestSupport.h"
#include "OverlayTestSupport.h"
#include "controls/ColourPickerInvalidCtrl.h"
#include "controls/previews/ProjectionPreviewStatic.h"
#include "dialogs/overlays/ProjectionDlg.h"

using namespace overlaytest;

namespace {

using D = CProjectionDlg;

// These tests hand the dialog a projection record and a map size, work its fields, and compare the
// texts shown with the record kept and the preview. Three stages are checked apart: typing stores
// only acceptable values, leaving a field replaces a bad one, and OK checks the texts again and
// refuses with a message. Loading, typing and most refusals are tested on a dialog that is not
// shown, while leaving a field and ending the dialog run modally.
class ProjectionDlgTest : public DialogTest
{
protected:
    // With no options given the tests count on the record's defaults: bounds of -90 to 90 and -180
    // to 180, intervals of 15, a width of 1500 and a label size of 14.
    std::unique_ptr<D> Make(int mapWidth, const CProjectionOptions& options = CProjectionOptions())
    {
        auto dialog = std::make_unique<D>(APP_THEME_LIGHT, APP_COLOR_COOL, nullptr, 8999, "Projection Options");
        dialog->SetProjectionOptions(options);
        // The map is half as high as it is wide, so 3000 shows as 3000 by 1500.
        dialog->SetMapSize(wxSize(mapWidth, mapWidth / 2));
        return dialog;
    }
};

// The bounds and intervals are plain text controls, unlike the combined number fields, so they
// need their own access.
wxTextCtrl* Degree(wxWindow* d, int id) { return Find<wxTextCtrl>(d, id); }
// The text a degree field shows for a value: the number followed by the degree sign, as in 60°.
wxString Deg(int value) { return wxString::Format(L"%d\u00B0", value); }

TEST_F(ProjectionDlgTest, TheProjectionTypeDecidesWhichBoundsCanBeEdited)
{
    // Transverse Mercator locks only the longitudes and the two azimuthal types lock all four
    // bounds. The other types leave them open.
    const struct { ProjectionType type; bool latitudes, longitudes; } rows[] = {
        {PROJECTION_TYPE_EQUIRECTANGULAR, true, true}, {PROJECTION_TYPE_SPHERICAL_MERCATOR, true, true},
        {PROJECTION_TYPE_TRANSVERSE_MERCATOR, true, false}, {PROJECTION_TYPE_ROBINSON, true, true},
        {PROJECTION_TYPE_WINKEL_TRIPEL, true, true}, {PROJECTION_TYPE_AZIMUTHAL_NORTH, false, false},
        {PROJECTION_TYPE_AZIMUTHAL_SOUTH, false, false},
    };
    CProjectionOptions options;
    // Different from the defaults, so a bound that loading failed to write would show the wrong
    // number.
    options.latTop = 60;
    options.lonLeft = -120;
    for (const auto& row : rows) {
        options.projectionType = row.type;
        auto dialog = Make(3000, options);
        dialog->InitDialog();
        D* d = dialog.get();
        // The value of the type serves as its index in the list, so both must keep the same order.
        EXPECT_EQ(int(row.type), Find<wxChoice>(d, D::ID_TYPE)->GetSelection());
        EXPECT_EQ(row.latitudes, Degree(d, D::ID_LAT_TOP)->IsEnabled()) << row.type;
        EXPECT_EQ(row.latitudes, Degree(d, D::ID_LAT_BOTTOM)->IsEnabled()) << row.type;
        EXPECT_EQ(row.longitudes, Degree(d, D::ID_LONG_LEFT)->IsEnabled()) << row.type;
        EXPECT_EQ(row.longitudes, Degree(d, D::ID_LONG_RIGHT)->IsEnabled()) << row.type;
        // The intervals stay editable for each type, even where the bounds are locked.
        EXPECT_TRUE(Degree(d, D::ID_LAT_INTERVAL)->IsEnabled());
        EXPECT_TRUE(Degree(d, D::ID_LONG_INTERVAL)->IsEnabled());
        EXPECT_EQ(Deg(60), Degree(d, D::ID_LAT_TOP)->GetValue()) << "disabled fields are written too";
        EXPECT_EQ(Deg(-120), Degree(d, D::ID_LONG_LEFT)->GetValue());
    }
    // choosing a type reloads the enabling and keeps the values
    auto dialog = Make(3000, options);
    dialog->InitDialog();
    // The options still carry the last row's type, south azimuthal, where all bounds are locked.
    // The latitude field can only become enabled if the pick applies the rules again.
    Choose(Find<wxChoice>(dialog.get(), D::ID_TYPE), PROJECTION_TYPE_TRANSVERSE_MERCATOR);
    EXPECT_TRUE(Degree(dialog.get(), D::ID_LAT_TOP)->IsEnabled());
    EXPECT_FALSE(Degree(dialog.get(), D::ID_LONG_LEFT)->IsEnabled());
    // Locking the longitudes must not reset them: the -120 from before stays.
    EXPECT_EQ(-120, dialog->GetProjectionOptions().lonLeft);
    EXPECT_EQ(PROJECTION_TYPE_TRANSVERSE_MERCATOR, dialog->GetPreview()->GetSettings().projectionType);
}

// Loading fills many controls, and a change event from one of them could write a rounded or
// clamped value back. The test therefore compares the whole record afterwards.
TEST_F(ProjectionDlgTest, LoadingWritesEveryControlAndTheWidthSliderFollowsTheMap)
{
    CProjectionOptions options;
    options.projWidth = 2400;
    options.lineWidth = 3;
    options.lineOpacity = 70;
    options.labelOpacity = 40;
    // A quarter opaque: the picker shows the colour without its alpha, while the record must keep
    // it until a colour is picked.
    options.lineColor = Gdiplus::Color(0x40102030);
    auto dialog = Make(3000, options);
    dialog->InitDialog();
    D* d = dialog.get();
    EXPECT_EQ("Width: 3000 px      Height: 1500 px", Find<wxStaticText>(d, D::ID_MAP_SIZE)->GetLabel());
    EXPECT_EQ(500, SliderOf(d, D::ID_WIDTH)->GetMin());
    EXPECT_EQ(3000, SliderOf(d, D::ID_WIDTH)->GetMax());
    // A tenth of the range: (3000 - 500) / 10.
    EXPECT_EQ(250, SliderOf(d, D::ID_WIDTH)->GetPageSize());
    EXPECT_EQ("2400 px", TextOf(d, D::ID_WIDTH));
    EXPECT_EQ("3 px", TextOf(d, D::ID_LINE_WIDTH));
    EXPECT_EQ("70%", TextOf(d, D::ID_LINE_OPACITY));
    EXPECT_EQ("40%", TextOf(d, D::ID_FONT_OPACITY));
    EXPECT_EQ(Deg(15), Degree(d, D::ID_LONG_INTERVAL)->GetValue());
    EXPECT_EQ(wxColour(0x10, 0x20, 0x30), Find<wxColourPickerInvalidCtrl>(d, D::ID_LINE_COLOUR)->GetColour())
        << "shown opaque";
    EXPECT_EQ(7u, Find<wxChoice>(d, D::ID_TYPE)->GetCount());
    EXPECT_EQ("Azimuthal Equidistant - South Pole", Find<wxChoice>(d, D::ID_TYPE)->GetString(6));
    EXPECT_EQ(38u, Find<wxComboBox>(d, D::ID_FONT_SIZE)->GetCount());
    EXPECT_EQ(options, d->GetProjectionOptions()) << "loading changes nothing";
    EXPECT_EQ(options, d->GetPreview()->GetSettings());

    // a map narrower than the slider's usual least width
    auto narrow = Make(400);
    // The usual minimum of 500 would lie above the map's 400, so the map width takes its place.
    narrow->InitDialog();
    EXPECT_EQ(400, SliderOf(narrow.get(), D::ID_WIDTH)->GetMin());
}

// A size is shown as a whole number and selected in the list if it is there. The record keeps the
// exact size.
TEST_F(ProjectionDlgTest, TheLabelFontSizeIsAListEntryOrTypedTextAndTheLabelControlsFollowShow)
{
    // Up to 18 the index is the size less 6, so 14 is entry 8. 19 falls between 18 and 20 and is
    // shown as typed text without a selection. 10.5 shows as 10 and 10.6 as 11.
    const struct { double size; const char* text; int entry; } rows[] = {
        {14.0, "14", 8}, {19.0, "19", wxNOT_FOUND}, {10.5, "10", 4}, {10.6, "11", 5}, {96.0, "96", 37},
    };
    for (const auto& row : rows) {
        CProjectionOptions options;
        options.labelFont.SetSize(row.size);
        auto dialog = Make(3000, options);
        dialog->InitDialog();
        wxComboBox* sizes = Find<wxComboBox>(dialog.get(), D::ID_FONT_SIZE);
        EXPECT_EQ(row.text, sizes->GetValue()) << row.size;
        EXPECT_EQ(row.entry, sizes->GetSelection()) << row.size;
        EXPECT_EQ(row.size, dialog->GetProjectionOptions().labelFont.GetSize()) << "shown rounded, kept";
    }
    CProjectionOptions hidden;
    hidden.showLabels = false;
    auto dialog = Make(3000, hidden);
    dialog->InitDialog();
    D* d = dialog.get();
    const int labelControls[] = {D::ID_FONT, D::ID_FONT_SIZE, D::ID_FONT_COLOUR, D::ID_FONT_OPACITY};
    EXPECT_FALSE(Find<wxCheckBox>(d, D::ID_SHOW_LABELS)->GetValue());
    for (int id : labelControls)
        EXPECT_FALSE(d->FindWindow(id)->IsEnabled()) << id;
    // Counts the disabled labels beside the font field, because the captions must follow the Show
    // box as well as the controls they belong to.
    auto disabledLabels = [&] {
        int count = 0;
        for (wxWindow* child : d->FindWindow(D::ID_FONT)->GetParent()->GetChildren())
            if (dynamic_cast<wxStaticText*>(child) != nullptr && !child->IsEnabled())
                ++count;
        return count;
    };
    EXPECT_EQ(4, disabledLabels()) << "Font, Size, Color and Opacity";
    // Tick sets the box and also sends the event, without which the dialog would not learn of the
    // change.
    Tick(d, D::ID_SHOW_LABELS, true);
    EXPECT_TRUE(d->GetProjectionOptions().showLabels);
    for (int id : labelControls)
        EXPECT_TRUE(d->FindWindow(id)->IsEnabled()) << id;
    EXPECT_EQ(0, disabledLabels());
}

// An unacceptable text leaves the record as it was, without a message. The rows run in order on
// one record, so a refused row expects what an earlier row stored.
TEST_F(ProjectionDlgTest, TypingStoresOnlyAcceptedValues)
{
    CProjectionOptions options;
    // A bottom of 0 makes "-5" a valid latitude that is refused only because it is not above the
    // bottom.
    options.latBottom = 0;
    options.latTop = 45;
    auto dialog = Make(2000, options);
    dialog->InitDialog();
    D* d = dialog.get();
    // After "44 degrees" the span is 44 - 0, so the largest latitude interval is 22: 23 is refused
    // and 22 taken. A number too long to hold is refused like text without a number. -180 is a
    // valid longitude but not right of the left bound, -180. The width must lie between 1000 and
    // the map's 2000.
    const struct { int id; const char* text; int CProjectionOptions::*field; int expected; } rows[] = {
        {D::ID_LAT_TOP, "9", &CProjectionOptions::latTop, 9},
        {D::ID_LAT_TOP, "95", &CProjectionOptions::latTop, 9},
        {D::ID_LAT_TOP, "-5", &CProjectionOptions::latTop, 9},  // not above the bottom
        {D::ID_LAT_TOP, "44 degrees", &CProjectionOptions::latTop, 44},
        {D::ID_LAT_INTERVAL, "23", &CProjectionOptions::latInterval, 15},  // above half of 44
        {D::ID_LAT_INTERVAL, "22", &CProjectionOptions::latInterval, 22},
        {D::ID_LAT_INTERVAL, "abc", &CProjectionOptions::latInterval, 22},
        {D::ID_LAT_INTERVAL, "99999999999999999999", &CProjectionOptions::latInterval, 22},
        {D::ID_LONG_LEFT, "-181", &CProjectionOptions::lonLeft, -180},
        {D::ID_LONG_RIGHT, "-180", &CProjectionOptions::lonRight, 180},
        {D::ID_LONG_RIGHT, "170", &CProjectionOptions::lonRight, 170},
        {D::ID_WIDTH, "999", &CProjectionOptions::projWidth, 1500},
        {D::ID_WIDTH, "2001", &CProjectionOptions::projWidth, 1500},
        {D::ID_WIDTH, "1200 px", &CProjectionOptions::projWidth, 1200},
        {D::ID_LINE_WIDTH, "11", &CProjectionOptions::lineWidth, 2},
        {D::ID_LINE_WIDTH, "6", &CProjectionOptions::lineWidth, 6},
        {D::ID_LINE_OPACITY, "9%", &CProjectionOptions::lineOpacity, 80},
        {D::ID_FONT_OPACITY, "55", &CProjectionOptions::labelOpacity, 55},
    };
    for (const auto& row : rows) {
        // Degree fields and number fields are different controls, so the kind is found from the
        // window itself. SetValue reports the change in both cases.
        if (auto* text = dynamic_cast<wxTextCtrl*>(d->FindWindow(row.id)))
            text->SetValue(row.text);
        else
            Field(d, row.id)->SetValue(row.text);
        EXPECT_EQ(row.expected, d->GetProjectionOptions().*row.field) << row.text;
    }
    // Below the smallest size of 6, so the 14 stays.
    Find<wxComboBox>(d, D::ID_FONT_SIZE)->SetValue("5");
    EXPECT_EQ(14.0, d->GetProjectionOptions().labelFont.GetSize());
    // Typed sizes may go beyond the list, which ends at 96.
    Find<wxComboBox>(d, D::ID_FONT_SIZE)->SetValue("1000");
    EXPECT_EQ(1000.0, d->GetProjectionOptions().labelFont.GetSize());

    // colours are stored opaque, the label colour with its flag
    Find<wxColourPickerInvalidCtrl>(d, D::ID_LINE_COLOUR)->SetColour(wxColour(1, 2, 3, 50));
    // Setting the picker's colour in code sends no event, so one is raised with the same colour.
    wxColourPickerEvent line(d->FindWindow(D::ID_LINE_COLOUR), D::ID_LINE_COLOUR, wxColour(1, 2, 3, 50));
    d->GetEventHandler()->ProcessEvent(line);
    EXPECT_EQ(0xFF010203u, d->GetProjectionOptions().lineColor.GetValue());
    CProjectionOptions unflagged = d->GetProjectionOptions();
    // Clears the flags first, as otherwise a colour bit already set would hide a pick that fails
    // to set it.
    unflagged.labelFont.m_flags = 0;
    d->SetProjectionOptions(unflagged);
    Find<wxColourPickerInvalidCtrl>(d, D::ID_FONT_COLOUR)->SetColour(wxColour(4, 5, 6));
    wxColourPickerEvent font(d->FindWindow(D::ID_FONT_COLOUR), D::ID_FONT_COLOUR, wxColour(4, 5, 6));
    d->GetEventHandler()->ProcessEvent(font);
    EXPECT_EQ(0xFF040506u, d->GetProjectionOptions().labelFont.GetColor().GetValue());
    // Only the colour bit may appear: picking a colour decides nothing else about the font.
    EXPECT_EQ(CPropertyFont::FLAG_COLOR, d->GetProjectionOptions().labelFont.m_flags);
    EXPECT_EQ(0xFF040506u, d->GetPreview()->GetSettings().labelFont.GetColor().GetValue()) << "the preview follows";
}

// One text typed into a field and the result expected once the field is left.
struct LeaveRow {
    int id;
    const char* typed;
    wxString shown;
    const char* message;  // empty: none
};

// Types each row's text into its field of the shown dialog and tabs out, then checks the text the
// field shows and the message; the rows run in order on one record.
void LeaveFields(D* d, MessageBoxes& boxes, const std::vector<LeaveRow>& rows)
{
    for (const LeaveRow& row : rows) {
        const size_t before = boxes.texts.size();
        // Null for the combined number fields, and that result chooses both the way of typing and
        // the way of reading below.
        auto* degrees = dynamic_cast<wxTextCtrl*>(d->FindWindow(row.id));
        if (degrees != nullptr)
            TypeInto(degrees, row.typed);
        else
            TypeIntoField(Field(d, row.id), row.typed);
        PressTab();
        // Reads the control afresh on each call, so the wait below sees the text change.
        auto shown = [&] { return degrees != nullptr ? degrees->GetValue() : TextOf(d, row.id); };
        EXPECT_TRUE(PumpUntil([&] { return shown() == row.shown; })) << row.typed << " shows " << shown();
        if (*row.message) {
            // A failed assertion leaves this function only. The caller goes on and can still close
            // its dialog.
            ASSERT_EQ(before + 1, boxes.texts.size()) << row.typed;
            EXPECT_EQ(row.message, boxes.texts.back());
            EXPECT_EQ("Veltrana", boxes.captions.back());
        } else {
            EXPECT_EQ(before, boxes.texts.size()) << row.typed;
        }
    }
}

// A bound that cannot stand is moved away from the other bound by two intervals. An interval is
// held between 1 and half the span. None of these corrections shows a message.
TEST_F(ProjectionDlgTest, LeavingADegreeFieldCorrectsItFromTheOtherBoundAndTheInterval)
{
    // The order matters. "-95" is first limited to -90, which is not above the bottom of -90, so
    // it becomes -90 + 30 = -60. The right bound becomes -180 + 30 = -150, and that span of 30
    // then limits the longitude interval to 15. The latitude interval is set back from 1 to 15
    // before the last two rows, so that the top becomes 80 + 30 = 110.
    const std::vector<LeaveRow> rows = {
        {D::ID_LAT_TOP, "95", Deg(90), ""},
        {D::ID_LAT_TOP, "45", Deg(45), ""},
        {D::ID_LAT_TOP, "-95", Deg(-60), ""},  // bottom -90 + 2 x 15
        {D::ID_LAT_TOP, "abc", Deg(-60), ""},  // no number: the record's value back
        {D::ID_LAT_TOP, "90", Deg(90), ""},
        {D::ID_LAT_INTERVAL, "91", Deg(90), ""},
        {D::ID_LAT_INTERVAL, "0", Deg(1), ""},
        {D::ID_LONG_LEFT, "-200", Deg(-180), ""},
        {D::ID_LONG_RIGHT, "-180", Deg(-150), ""},  // left -180 + 2 x 15
        {D::ID_LONG_INTERVAL, "300", Deg(15), ""},  // half of 30
        {D::ID_LAT_INTERVAL, "15", Deg(15), ""},
        {D::ID_LAT_BOTTOM, "80", Deg(80), ""},
        {D::ID_LAT_TOP, "70", Deg(110), ""},  // bottom 80 + 2 x 15, out of range: OK refuses it
    };
    auto dialog = Make(2000);
    MessageBoxes boxes;
    RunModal(dialog.get(), [&] {
        D* d = dialog.get();
        LeaveFields(d, boxes, rows);
        // 110 is above the bottom of 80, so the first check passes and the range check is the one
        // that refuses.
        Raise(d, wxEVT_BUTTON, D::ID_OK);
        // The first message of the whole run, which shows that the corrections before it were
        // silent.
        ASSERT_EQ(1u, boxes.texts.size());
        EXPECT_EQ("Latitude must be in range of 90 to -90.", boxes.texts.back());
        EXPECT_TRUE(d->IsModal());
        ClickOn(d->FindWindow(wxID_CANCEL));
    });
    const CProjectionOptions o = dialog->GetProjectionOptions();
    // Leaving the field stored the 110, so it is in the record although OK refused it.
    EXPECT_EQ(110, o.latTop);
    EXPECT_EQ(80, o.latBottom);
    EXPECT_EQ(15, o.latInterval);
    EXPECT_EQ(-180, o.lonLeft);
    EXPECT_EQ(-150, o.lonRight);
    EXPECT_EQ(15, o.lonInterval);
}

TEST_F(ProjectionDlgTest, LeavingANumberFieldPutsItInRange)
{
    // A width under 1000 is raised without a message, while one above the map is reported. Text
    // without a number counts as below the range, so "abc" gives the minimum of 1 px.
    const std::vector<LeaveRow> rows = {
        {D::ID_WIDTH, "800", "1000 px", ""},
        {D::ID_WIDTH, "3000", "2000 px", "Projection width cannot be larger than map width."},
        {D::ID_LINE_WIDTH, "abc", "1 px", "A value between 1 px and 10 px is required. Replaced with closest value."},
        {D::ID_LINE_WIDTH, "25", "10 px", "A value between 1 px and 10 px is required. Replaced with closest value."},
        {D::ID_LINE_OPACITY, "5", "10%", "A value between 10% and 100% is required. Replaced with closest value."},
        {D::ID_FONT_OPACITY, "150", "100%", "A value between 10% and 100% is required. Replaced with closest value."},
    };
    auto dialog = Make(2000);
    MessageBoxes boxes;
    RunModal(dialog.get(), [&] {
        D* d = dialog.get();
        LeaveFields(d, boxes, rows);
        // a font size typed below the list is not taken and is reset on leaving
        wxComboBox* sizes = Find<wxComboBox>(d, D::ID_FONT_SIZE);
        // The combo box is passed three times because it is at once the control, the part to click
        // and the text entry.
        TypeIntoEntry(sizes, sizes, sizes, "5");
        PressTab();
        // The refused 5 never reached the record, so the field gets the record's 14 back.
        EXPECT_TRUE(PumpUntil([&] { return sizes->GetValue() == "14"; })) << sizes->GetValue();
        ClickOn(d->FindWindow(wxID_CANCEL));
    });
    const CProjectionOptions o = dialog->GetProjectionOptions();
    EXPECT_EQ(2000, o.projWidth);
    EXPECT_EQ(10, o.lineWidth);
    EXPECT_EQ(10, o.lineOpacity);
    EXPECT_EQ(100, o.labelOpacity);
    EXPECT_EQ(14.0, o.labelFont.GetSize());
}

// OK stops at the first check that fails and shows that message alone. Some rows break a later
// rule too, which is what proves the order.
TEST_F(ProjectionDlgTest, OkChecksTheBoundsIntervalsAndWidthInOrder)
{
    struct Row {
        const char *top, *bottom, *latInterval, *left, *right, *lonInterval, *width;
        const char* message;
    };
    // In the first row equal latitudes leave a span of 0, so the interval of 5 is also too large,
    // but the bounds are checked first. "abc" reads as 0, which is below 10, and an empty interval
    // also reads as 0. For bounds 1 and 0 half the span is 0 in whole numbers, so even an interval
    // of 1 is too large. The last row has its intervals exactly at half the spans, 90 and 180, and
    // fails only on the width.
    const Row rows[] = {
        {"10", "10", "5", "-180", "180", "15", "1500", "Latitude Top can not be less than Latitude Bottom."},
        {"abc", "10", "5", "-180", "180", "15", "1500", "Latitude Top can not be less than Latitude Bottom."},
        {"110", "80", "15", "-180", "180", "15", "1500", "Latitude must be in range of 90 to -90."},
        {"90", "-91", "15", "-180", "180", "15", "1500", "Latitude must be in range of 90 to -90."},
        {"90", "-90", "15", "20", "20", "15", "1500", "Longitude Right can not be less than Longitude Left."},
        {"90", "-90", "15", "-181", "180", "15", "1500", "Longitude must be in range of 180 to -180."},
        {"90", "-90", "0", "-180", "180", "15", "1500", "Intervals must be greater than 0."},
        {"90", "-90", "15", "-180", "180", "", "1500", "Intervals must be greater than 0."},
        {"90", "-90", "91", "-180", "180", "15", "1500", "Latitude interval too large."},
        {"1", "0", "1", "-180", "180", "15", "1500", "Latitude interval too large."},
        {"90", "-90", "90", "-180", "180", "181", "1500", "Longitude interval too large."},
        {"90", "-90", "90", "-180", "180", "180", "2001", "Projection width cannot be larger than map width."},
    };
    for (const Row& row : rows) {
        // Each row starts from a fresh record, so no row depends on the one before.
        auto dialog = Make(2000);
        dialog->InitDialog();
        D* d = dialog.get();
        const CProjectionOptions before = d->GetProjectionOptions();
        const std::pair<int, const char*> texts[] = {{D::ID_LAT_TOP, row.top},   {D::ID_LAT_BOTTOM, row.bottom},
                                                     {D::ID_LAT_INTERVAL, row.latInterval},
                                                     {D::ID_LONG_LEFT, row.left}, {D::ID_LONG_RIGHT, row.right},
                                                     {D::ID_LONG_INTERVAL, row.lonInterval}};
        // ChangeValue raises no event, so the texts stay out of the record and OK is the first to
        // judge them.
        for (const auto& [id, text] : texts)
            Degree(d, id)->ChangeValue(text);
        Field(d, D::ID_WIDTH)->ChangeValue(row.width);
        MessageBoxes boxes;
        Raise(d, wxEVT_BUTTON, D::ID_OK);
        ASSERT_EQ(1u, boxes.texts.size()) << row.message;
        EXPECT_EQ(row.message, boxes.texts[0]);
        // OK uses the dialog's title as the caption, unlike the messages shown on leaving a field.
        EXPECT_EQ("Projection Options", boxes.captions[0]);
        // The width and both bounds are part of the comparison, so a partial store before the
        // failing check is caught.
        EXPECT_EQ(before, d->GetProjectionOptions()) << "nothing is stored";
    }
}

// On a map of 800 the least width of 1000 and the map's own width conflict, and the test follows
// which rule wins at each step.
TEST_F(ProjectionDlgTest, ANarrowMapTakesItsOwnWidthAfterTheMessageAndOkStoresTheBounds)
{
    auto dialog = Make(800);
    MessageBoxes boxes;
    const int result = RunModal(dialog.get(), [&] {
        D* d = dialog.get();
        // 900 is already wider than the map, but the minimum of 1000 is applied first and
        // silently, which leaves a width that OK must refuse.
        TypeIntoField(Field(d, D::ID_WIDTH), "900");
        PressTab();
        ASSERT_TRUE(PumpUntil([&] { return TextOf(d, D::ID_WIDTH) == "1000 px"; }));
        EXPECT_TRUE(boxes.texts.empty());
        Raise(d, wxEVT_BUTTON, D::ID_OK);
        ASSERT_EQ(1u, boxes.texts.size());
        EXPECT_EQ("Projection width cannot be larger than map width.", boxes.texts[0]);
        // Above the minimum this time, so the map check applies: a message, then the map's 800
        // although it is under 1000.
        TypeIntoField(Field(d, D::ID_WIDTH), "1200");
        PressTab();
        ASSERT_TRUE(PumpUntil([&] { return TextOf(d, D::ID_WIDTH) == "800 px"; }));
        ASSERT_EQ(2u, boxes.texts.size());
        EXPECT_EQ("Veltrana", boxes.captions[1]);
        Degree(d, D::ID_LAT_BOTTOM)->ChangeValue("-30");  // not yet taken: OK reads the texts
        // The text carries the degree sign, which OK has to read past.
        Degree(d, D::ID_LONG_INTERVAL)->ChangeValue(Deg(20));
        ClickOn(d->FindWindow(D::ID_OK));
    });
    EXPECT_EQ(wxID_OK, result);
    EXPECT_EQ(2u, boxes.texts.size()) << "OK passed all checks";
    const CProjectionOptions o = dialog->GetProjectionOptions();
    // OK accepts a width below 1000 when it fits the map.
    EXPECT_EQ(800, o.projWidth);
    EXPECT_EQ(-30, o.latBottom);
    EXPECT_EQ(20, o.lonInterval);
}

// Clicking Cancel takes the focus from the field, which would normally report the 3000 as wider
// than the map. That message must not appear when the dialog is being cancelled.
TEST_F(ProjectionDlgTest, CancelEndsTheDialogWithoutCheckingTheFieldItLeaves)
{
    auto dialog = Make(2000);
    MessageBoxes boxes;
    const int result = RunModal(dialog.get(), [&] {
        TypeIntoField(Field(dialog.get(), D::ID_WIDTH), "3000");
        ClickOn(dialog->FindWindow(wxID_CANCEL));
    });
    EXPECT_EQ(wxID_CANCEL, result);
    EXPECT_TRUE(boxes.texts.empty());
    // None of the texts on the way, 3, 30, 300 and 3000, lies between 1000 and 2000, so typing
    // stored nothing.
    EXPECT_EQ(1500, dialog->GetProjectionOptions().projWidth);
}

} // namespace
