// The landmass panel in the frame's properties window, driven as a user does on a map with
// landmasses: its controls, the display of shared and differing values, the lock, the range
// corrections under "Invalid Value", offsets that take any integer, the five sections that keep
// one of them on, the background image switch with its default file, presets that never carry
// or change the background file, and a picked image file used in place, copied, confirmed or
// refused, with the results read from the landmasses.
#include <wx/bmpbuttn.h>
#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/filepicker.h>
#include <wx/slider.h>

#include "TerrainPanelDriving.h"
#include "PictureFixture.h"
#include "archive/AppServices.h"
#include "archive/GlobalFunctions.h"
#include "archive/settings/Preset.h"
#include "controls/SliderFrame.h"
#include "dialogs/common/QuestionDlg.h"
#include "dialogs/edit/TexturePickerDlg.h"
#include "frame/MainFrameEvents.h"
#include "items/landmass/LandmassItem.h"
#include "panels/terrain/LandmassPropPanel.h"
#include "dialogs/common/TypedNumber.h"

// Tells the shared terrain fixture which item class, item kind and panel getter belong to this
// panel. It must stand outside the unnamed namespace, where the primary template can be
// specialized, and ahead of the fixture below, whose base class would otherwise use the general
// template.
template <>
struct TerrainKind<CLandmassPropPanel> {
    using Item = CLandmassItem;
    static constexpr ItemType kind = ITEM_LANDMASS;
    static CLandmassPropPanel* Of(CPropertiesWndWx* w) { return w->GetLandmassPanel(); }
};

using namespace Gdiplus;

namespace {

// Must agree with the ids the panel assigns. The numbers skipped here belong mostly to labels,
// which the tests address directly, such as 11206. The order is not quite that of the screen: the
// inner stroke's colour label is 11234, behind the fill's controls.
enum : int {
    ID_SAVE = 11200,
    ID_NAME = 11202,
    ID_OPACITY = 11204,
    ID_OUTLINE = 11205,
    ID_OUTLINE_COLOR = 11207,
    ID_OUTLINE_SIZE = 11209,
    ID_OUTLINE_OPACITY = 11211,
    ID_INNER = 11212,
    ID_INNER_COLOR = 11213,
    ID_INNER_SPREAD = 11214,
    ID_INNER_OPACITY = 11215,
    ID_TEXTURE = 11216,
    ID_TEXTURE_SAMPLE = 11217,
    ID_TEXTURE_COLOR = 11218,
    ID_TEXTURE_ANGLE = 11219,
    ID_TEXTURE_SCALE = 11220,
    ID_TEXTURE_OPACITY = 11221,
    ID_BLEND = 11223,
    ID_IMAGE = 11224,
    ID_FILE_NAME = 11225,
    ID_FILE_PICKER = 11226,
    ID_IMAGE_SCALE = 11227,
    ID_IMAGE_OPACITY = 11228,
    ID_X_OFFSET = 11229,
    ID_Y_OFFSET = 11230,
    ID_FILL = 11231,
    ID_FILL_COLOR = 11232,
    ID_FILL_OPACITY = 11233
};

// The code of a sent landmass record; a preset adds bit 30, giving 1073741826.
constexpr int kLandmassCode = 2;
// Listed from top to bottom. The first test compares neighbouring positions in this order, so a
// section moved in the panel has to move here too.
const int kSections[] = {ID_OUTLINE, ID_INNER, ID_TEXTURE, ID_IMAGE, ID_FILL};
const wxString kDegree = wxString::FromUTF8("\xC2\xB0");

// Landmasses are put straight into the document and selected through the frame's own event, so the
// panel receives a merged record just as it does in use. Sends are collected in records and codes;
// showing a record must add nothing to them.
class LandmassPanelTest : public TerrainPanelFixture<CLandmassPropPanel>
{
protected:
    void SetUp() override
    {
        TerrainPanelFixture::SetUp();
        if (HasFatalFailure())
            return;
        // The path ends in a separator: tests append file names to it directly, and one strips the
        // last slash to get the folder's own path.
        backgrounds = GetVLTFolder(VLT_FOLDER_BACKGROUNDS);
        wxFileName::Mkdir(backgrounds, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    }

    // A further landmass with every section on.
    CLandmassItem* AddLand(float y)
    {
        // The document's list holds the raw pointer after the push, and the tests never delete it.
        auto* land = new CLandmassItem();
        landtest::SetRectCoast(*land, RectF(100, y, 200, 80));
        land->AssignRenderBitmap(doc->NewBitmapHolder());
        // Computed before the push, so the list's growth gives successive landmasses different
        // ids: a list of n entries yields n + 100 and then n + 101.
        land->SetItemID(int(doc->DocVarsGetPointer()->m_landmasses.size()) + 100);
        doc->DocVarsGetPointer()->m_landmasses.push_back(land);
        // The record's m_shadow is what the panel calls "Inner Stroke". Outline and fill are not
        // set here because they are on by default.
        land->properties.m_shadow.SetShow(true);
        land->properties.m_texture.SetShow(true);
        land->properties.m_image.SetShow(true);
        return land;
    }
    // Selects the landmasses as clicks on them do; the frame shows their merged record.
    void SelectLands(const std::vector<CLandmassItem*>& lands)
    {
        view->DeselectAllItems(false, false, nullptr);
        for (CLandmassItem* land : lands)
            land->SetSelected(true, PointF(0, 0), *view->GetAppData());
        wxCommandEvent selection(UWM_ITEM_SELECTION, 0);
        selection.SetInt(1);
        frame->GetEventHandler()->ProcessEvent(selection);
        AwaitShownPanel();
        ASSERT_EQ(properties->GetShownPanel(), panel);
        OpenSections();
    }
    wxTextCtrl* Text(int id) { return Control<wxTextCtrl>(panel, id); }
    wxFilePickerCtrl* Picker() { return Control<wxFilePickerCtrl>(panel, ID_FILE_PICKER); }
    // The file chosen in the picker, as its dialog reports it.
    void PickFile(const wxString& path)
    {
        // SetPath raises no event, so the path is set first and the change is then reported by
        // hand, leaving picker and event in agreement.
        Picker()->SetPath(path);
        wxFileDirPickerEvent chosen(wxEVT_FILEPICKER_CHANGED, Picker(), ID_FILE_PICKER, path);
        Picker()->GetEventHandler()->ProcessEvent(chosen);
        PumpQueued();
    }
    // A picture that carries the text (a file picked must be a picture to be taken).
    static void Write(const wxString& path, const char* text)
    {
        ASSERT_TRUE(picture_fixture::WritePictureWithText(path, text)) << path;
    }
    // Takes the centre pixel as the displayed colour, so anything drawn along the swatch's edge
    // does not matter; a swatch 16 wide is read at x 8.
    static wxColour Middle(wxColourPickerInvalidCtrl* picker)
    {
        const wxImage swatch = picker->GetSwatch().ConvertToImage();
        const int x = swatch.GetWidth() / 2, y = swatch.GetHeight() / 2;
        return wxColour(swatch.GetRed(x, y), swatch.GetGreen(x, y), swatch.GetBlue(x, y));
    }

    wxString backgrounds;
};

TEST_F(LandmassPanelTest, ControlsStandUnderTheirIdsWithTheirLabelsAndRanges)
{
    // Selects the check made for a table row. It also decides what the text column means: a
    // caption for labels and sections, the unit for numbers, and nothing for the rest. Minimum and
    // maximum count for numbers alone.
    enum Kind { IsLabel, IsSection, IsNumber, IsColour, IsText, IsFiles, IsSample, IsChoice };
    const struct {
        int id;
        Kind kind;
        const char* text;   // label, section title or unit
        int min, max;
    } controls[] = {
        {11201, IsLabel, "Name", 0, 0},          {11203, IsLabel, "Opacity", 0, 0},
        {ID_OPACITY, IsNumber, "%", 1, 100},     {ID_OUTLINE, IsSection, "Outline", 0, 0},
        {11206, IsLabel, "Color", 0, 0},         {ID_OUTLINE_COLOR, IsColour, "", 0, 0},
        {11208, IsLabel, "Size", 0, 0},          {ID_OUTLINE_SIZE, IsNumber, "px", 1, 10},
        {11210, IsLabel, "Opacity", 0, 0},       {ID_OUTLINE_OPACITY, IsNumber, "%", 1, 100},
        {ID_INNER, IsSection, "Inner Stroke", 0, 0}, {11234, IsLabel, "Color", 0, 0},
        {ID_INNER_COLOR, IsColour, "", 0, 0},    {ID_INNER_SPREAD, IsNumber, "px", 10, 140},
        {ID_INNER_OPACITY, IsNumber, "%", 1, 100}, {ID_TEXTURE, IsSection, "Texture", 0, 0},
        {ID_TEXTURE_SAMPLE, IsSample, "", 0, 0}, {ID_TEXTURE_COLOR, IsColour, "", 0, 0},
        {ID_TEXTURE_ANGLE, IsNumber, "\xC2\xB0", 0, 360}, {ID_TEXTURE_SCALE, IsNumber, "%", 10, 200},
        {ID_TEXTURE_OPACITY, IsNumber, "%", 1, 100}, {11222, IsLabel, "Blend", 0, 0},
        {ID_BLEND, IsChoice, "", 0, 0},          {ID_IMAGE, IsSection, "Background Image", 0, 0},
        {ID_FILE_NAME, IsText, "", 0, 0},        {ID_FILE_PICKER, IsFiles, "", 0, 0},
        {ID_IMAGE_SCALE, IsNumber, "%", 1, 800}, {ID_IMAGE_OPACITY, IsNumber, "%", 1, 100},
        {ID_X_OFFSET, IsText, "", 0, 0},         {ID_Y_OFFSET, IsText, "", 0, 0},
        {ID_FILL, IsSection, "Solid Fill", 0, 0}, {ID_FILL_COLOR, IsColour, "", 0, 0},
        {ID_FILL_OPACITY, IsNumber, "%", 1, 100},
    };
    for (const auto& c : controls) {
        SCOPED_TRACE(c.id);
        wxWindow* control = panel->FindWindow(c.id);
        ASSERT_NE(control, nullptr);
        switch (c.kind) {
        case IsLabel: EXPECT_EQ(control->GetLabel(), c.text); break;
        case IsSection: EXPECT_EQ(Section(c.id)->GetLabel(), c.text); break;
        case IsColour: EXPECT_NE(dynamic_cast<wxColourPickerInvalidCtrl*>(control), nullptr); break;
        case IsText: EXPECT_NE(dynamic_cast<wxTextCtrl*>(control), nullptr); break;
        case IsFiles: EXPECT_NE(dynamic_cast<wxFilePickerCtrl*>(control), nullptr); break;
        case IsSample: EXPECT_NE(dynamic_cast<CTextureSample*>(control), nullptr); break;
        // Checks one entry by position. The next test stores BlendMode(2) and expects "Alpha" to
        // be selected, so index and enum value have to agree.
        case IsChoice: EXPECT_EQ(dynamic_cast<wxChoice*>(control)->GetString(2), "Alpha"); break;
        case IsNumber: {
            ASSERT_NE(Field(c.id), nullptr);
            EXPECT_EQ(Field(c.id)->GetUnits(), wxString::FromUTF8(c.text));
            wxSlider* slider = Field(c.id)->GetSliderPopup()->GetSlider();
            EXPECT_EQ(slider->GetMin(), c.min);
            EXPECT_EQ(slider->GetMax(), c.max);
            break;
        }
        }
    }
    // the sections top to bottom; the outline has no style
    for (size_t i = 1; i < std::size(kSections); ++i)
        EXPECT_LT(Section(kSections[i - 1])->GetPosition().y, Section(kSections[i])->GetPosition().y);
    // Counts line style combos in the whole window tree: one for the window itself if it is such a
    // combo, plus the counts of its children. The type is spelled out because a lambda declared
    // with auto cannot call itself by name.
    const std::function<int(wxWindow*)> styles = [&styles](wxWindow* window) {
        int found = dynamic_cast<CLineStyleCombo*>(window) != nullptr ? 1 : 0;
        for (wxWindow* child : window->GetChildren())
            found += styles(child);
        return found;
    };
    EXPECT_EQ(styles(panel), 0);
    // The name field only displays the file; changing it goes through the picker.
    EXPECT_TRUE(Text(ID_FILE_NAME)->HasFlag(wxTE_READONLY));
    // One below the first control id, so the panel and its children cannot be mistaken for each
    // other.
    EXPECT_EQ(panel->GetId(), 11199);
    EXPECT_EQ(panel->GetTexturePicker()->GetId(), 15199);
    CQuestionDlg& question = panel->GetQuestionDlg();
    EXPECT_EQ(question.GetId(), 8999);
    EXPECT_EQ(question.GetTitle(), "Veltrana");
    EXPECT_EQ(question.GetParent(), nullptr);
}

// Two landmasses share some values and differ in others. A shared value is written out, a
// differing one leaves its control blank, and neither may cause a send.
TEST_F(LandmassPanelTest, SharedValuesShowAndDifferingOnesStandBlank)
{
    CLandmassItem* first = AddLand(100);
    CLandmassItem* second = AddLand(250);
    for (CLandmassItem* land : {first, second}) {
        CLandmassProperties& r = land->properties;
        r.m_outline.SetOpacity(80);
        r.m_texture.SetAngle(45);
        r.m_image.SetXOffset(-12);
        // The colour has an alpha of 0x80, while the swatch check below compares red, green and
        // blue alone.
        r.m_fill.SetColor(Color(0x80, 10, 20, 30));
    }
    first->properties.m_outline.SetSize(3);
    second->properties.m_outline.SetSize(5);
    // Makes the outline header mixed. Its rows are then disabled, but a shared value such as the
    // opacity of 80 is written all the same.
    second->properties.m_outline.SetShow(false);
    first->properties.m_texture.SetBlendMode(BlendMode(2));
    second->properties.m_image.SetYOffset(7);
    second->properties.m_shadow.SetColor(Color(255, 0, 0, 200));
    first->properties.m_name.SetName("North");
    second->properties.m_name.SetName("South");
    SelectLands({first, second});
    EXPECT_TRUE(records.empty()) << "showing a record sends nothing";

    EXPECT_EQ(Field(ID_OUTLINE_SIZE)->GetValue(), "");
    EXPECT_EQ(Field(ID_OUTLINE_OPACITY)->GetValue(), "80%") << "written though the section is mixed";
    EXPECT_EQ(Section(ID_OUTLINE)->GetCheckState(), wxCHK_UNDETERMINED);
    for (int id : {11206, int(ID_OUTLINE_COLOR), 11208, int(ID_OUTLINE_SIZE), 11210, int(ID_OUTLINE_OPACITY)})
        EXPECT_FALSE(panel->FindWindow(id)->IsEnabled()) << id;
    // Loaded without the degree sign, whereas sizes and opacities come with their units. The sign
    // appears when the field is left after an edit, as the range test shows.
    EXPECT_EQ(Field(ID_TEXTURE_ANGLE)->GetValue(), "45.00");
    EXPECT_EQ(Control<wxChoice>(panel, ID_BLEND)->GetSelection(), wxNOT_FOUND);
    EXPECT_EQ(Text(ID_X_OFFSET)->GetValue(), "-12 px");
    EXPECT_EQ(Text(ID_Y_OFFSET)->GetValue(), "");
    EXPECT_EQ(Middle(Control<wxColourPickerInvalidCtrl>(panel, ID_FILL_COLOR)), wxColour(10, 20, 30));
    // For differing colours the swatch must show neither landmass's colour; otherwise a user would
    // take it for a shared one.
    const wxColour mixed = Middle(Control<wxColourPickerInvalidCtrl>(panel, ID_INNER_COLOR));
    EXPECT_NE(mixed, wxColour(0, 0, 200));
    EXPECT_NE(mixed, wxColour(first->properties.m_shadow.GetColor().GetRed(),
                              first->properties.m_shadow.GetColor().GetGreen(),
                              first->properties.m_shadow.GetColor().GetBlue()));
    // A name belongs to one landmass, so with two selected the field is blank and disabled, while
    // the opacity can still be set for both.
    EXPECT_EQ(NameField(panel)->GetValue(), "");
    EXPECT_FALSE(NameField(panel)->IsEnabled());
    EXPECT_TRUE(Field(ID_OPACITY)->IsEnabled());

    SelectLands({first});
    EXPECT_EQ(Control<wxChoice>(panel, ID_BLEND)->GetStringSelection(), "Alpha");
    EXPECT_EQ(Field(ID_OUTLINE_SIZE)->GetValue(), "3 px");

    // the image field: the file's name for a shown image; an empty path keeps the text
    const struct {
        bool show;
        const char* path;
        const char* shown;
    } images[] = {
        {false, "/maps/art/Coast.png", ""},
        {true, "/maps/art/Coast.png", "Coast.png"},
        {true, "", "Coast.png"},
    };
    for (const auto& c : images) {
        SCOPED_TRACE(c.path);
        first->properties.m_image.SetShow(c.show);
        first->properties.m_image.SetFileName(c.path);
        // Selecting again is what brings the changed image into the panel, as the landmass was
        // edited behind its back.
        SelectLands({first});
        EXPECT_EQ(Text(ID_FILE_NAME)->GetValue(), c.shown);
    }
    // differing files: blank
    second->properties.m_image.SetFileName("/maps/art/Reef.png");
    second->properties.m_outline.SetShow(true);
    SelectLands({first, second});
    EXPECT_EQ(Text(ID_FILE_NAME)->GetValue(), "");
    EXPECT_TRUE(records.empty());
}

// Three conditions are told apart: everything locked, everything released, and a row that stays
// disabled after the release because its section is off.
TEST_F(LandmassPanelTest, TheLockGreysEverythingButSaveAndItsReleaseFollowsTheShows)
{
    CLandmassItem* land = AddLand(100);
    // Gives the release something to keep disabled: unlocking must not simply enable every row.
    land->properties.m_shadow.SetShow(false);
    SelectLands({land});
    land->LockProperties(true);   // the selected landmass's lock, as its menu sets it
    // The lock is set on the landmass, and the panel learns of it with the next selection.
    SelectLands({land});
    ASSERT_TRUE(panel->m_bLocked);
    EXPECT_FALSE(NameField(panel)->IsEnabled());
    EXPECT_FALSE(Field(ID_OPACITY)->IsEnabled());
    for (int id : {ID_OUTLINE_SIZE, ID_INNER_SPREAD, ID_TEXTURE_SAMPLE, ID_BLEND, ID_FILE_NAME, ID_FILE_PICKER,
                   ID_X_OFFSET, ID_IMAGE_SCALE, ID_FILL_COLOR, ID_FILL_OPACITY})
        EXPECT_FALSE(panel->FindWindow(id)->IsEnabled()) << id;
    EXPECT_TRUE(panel->FindWindow(ID_SAVE)->IsEnabled());
    // a click on a locked header changes nothing
    ClickHeaderBox(Section(ID_FILL));
    EXPECT_EQ(Section(ID_FILL)->GetCheckState(), wxCHK_CHECKED);
    EXPECT_TRUE(records.empty());

    land->LockProperties(false);
    SelectLands({land});
    EXPECT_FALSE(panel->m_bLocked);
    EXPECT_TRUE(NameField(panel)->IsEnabled());
    EXPECT_TRUE(Field(ID_OPACITY)->IsEnabled());
    EXPECT_TRUE(Field(ID_FILL_OPACITY)->IsEnabled());
    EXPECT_FALSE(Field(ID_INNER_SPREAD)->IsEnabled()) << "the inner stroke is off";
    // The header itself works again although its rows are disabled; otherwise a section that is
    // off could never be switched on.
    ClickHeaderBox(Section(ID_INNER));
    ASSERT_EQ(records.size(), 1u);
    EXPECT_TRUE(land->properties.m_shadow.GetShow());
}

// An out-of-range number is replaced by the nearer bound, reported once and sent on leaving. A
// number within range is formatted on leaving and sent by the timer. In both cases exactly one
// record goes out.
TEST_F(LandmassPanelTest, LeavingAFieldTakesTheNearerBoundUnderInvalidValue)
{
    CLandmassItem* land = AddLand(100);
    // Traced: a spread of 5 lies below 10 and becomes "10 px"; an angle of 400 lies above 360 and
    // becomes "360.00" with its sign; a scale of 0 becomes "1%".
    const struct {
        int id;
        const char* typed;
        const char* bounds;   // none: taken without a message
        const char* shown;
    } cases[] = {
        {ID_INNER_SPREAD, "5", "10 px and 140 px", "10 px"},
        {ID_TEXTURE_ANGLE, "400", "0\xC2\xB0 and 360\xC2\xB0", "360.00\xC2\xB0"},
        {ID_TEXTURE_ANGLE, "45", nullptr, "45.00\xC2\xB0"},   // taken while typing, sent after the pause
        {ID_IMAGE_SCALE, "0", "1% and 800%", "1%"},
        {ID_OPACITY, "0", "1% and 100%", "1%"},
    };
    // Finds the stored value behind a control id; the landmass's own opacity is the default case.
    // The casts give every branch the type double, which a lambda with a deduced return type
    // requires.
    const auto stored = [land](int id) {
        const CLandmassProperties& r = land->properties;
        switch (id) {
        case ID_INNER_SPREAD: return double(r.m_shadow.GetSize());
        case ID_TEXTURE_ANGLE: return r.m_texture.GetAngle();
        case ID_IMAGE_SCALE: return double(r.m_image.GetScale());
        default: return double(r.m_opacity);
        }
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " into " + std::to_string(c.id));
        // Restores the angle for each case, so typing 45 is a real change and does not start from
        // the 360 left by the case before.
        land->properties.m_texture.SetAngle(30);
        SelectLands({land});
        // Cleared after the selection and before typing, so the count of one below covers this
        // edit alone.
        records.clear();
        MessageBoxes boxes;
        TypeInto(Field(c.id), c.typed);
        user::Tab();
        if (c.bounds != nullptr) {
            ASSERT_EQ(boxes.messages.size(), 1u);
            EXPECT_EQ(boxes.messages[0], RangeMessage(wxString::FromUTF8(c.bounds)));
            EXPECT_EQ(boxes.captions[0], "Invalid Value");
        } else {
            EXPECT_TRUE(boxes.messages.empty());
        }
        EXPECT_EQ(Field(c.id)->GetValue(), wxString::FromUTF8(c.shown));
        // The corrected cases have been sent by now, and FireTimer would fail there for want of a
        // running timer.
        if (c.bounds == nullptr)
            FireTimer();
        ASSERT_EQ(records.size(), 1u);
        // A timer still running would send the same record a second time later.
        EXPECT_FALSE(panel->GetCore().GetTimer().IsRunning());
        EXPECT_EQ(codes.back(), kLandmassCode);
        // Parses the displayed text back into a number, "10 px" to 10 for example, so the stored
        // value has to be the one the user sees.
        EXPECT_EQ(stored(c.id), TypedDouble(wxString::FromUTF8(c.shown)));
    }

    // a stored angle with more decimals than shown: shown rounded, tabbed through, never edited
    land->properties.m_texture.SetAngle(12.3456);
    SelectLands({land});
    records.clear();
    EXPECT_EQ(Field(ID_TEXTURE_ANGLE)->GetValue(), "12.35");
    ClickOn(Field(ID_TEXTURE_ANGLE));
    PumpFor(20);
    user::Tab();
    EXPECT_TRUE(records.empty());
    EXPECT_FALSE(panel->GetCore().GetTimer().IsRunning());
    // Compared exactly on purpose: a tolerance could hide a value that had gone through the text
    // and back.
    EXPECT_EQ(land->properties.m_texture.GetAngle(), 12.3456);
    EXPECT_EQ(panel->m_properties.m_texture.GetAngle(), 12.3456);
}

// Offsets are plain text fields without a slider or a range, so a value like -3000 passes without
// a message. Typing stores in the panel's copy, the timer sends, and leaving writes the text anew
// from the record.
TEST_F(LandmassPanelTest, OffsetsTakeAnyIntegerAndLeavingRewritesThemFromTheRecord)
{
    CLandmassItem* first = AddLand(100);
    CLandmassItem* second = AddLand(250);
    second->properties.m_image.SetYOffset(9);
    SelectLands({first});
    TypeInto(Text(ID_X_OFFSET), "12");
    EXPECT_EQ(panel->m_properties.m_image.GetXOffset(), 12);
    // The panel's copy already holds 12 while nothing has been sent, so the landmass gets it with
    // the timer.
    EXPECT_TRUE(records.empty());
    FireTimer();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(first->properties.m_image.GetXOffset(), 12);
    user::Tab();
    EXPECT_EQ(Text(ID_X_OFFSET)->GetValue(), "12 px");
    TypeInto(Text(ID_X_OFFSET), "-3000");
    FireTimer();
    EXPECT_EQ(first->properties.m_image.GetXOffset(), -3000);

    // a blank offset of differing landmasses: emptied, then left, it shows the record's value
    SelectLands({first, second});
    records.clear();
    EXPECT_EQ(Text(ID_Y_OFFSET)->GetValue(), "");
    // An empty text is not a number: it stores nothing and starts no timer.
    TypeInto(Text(ID_Y_OFFSET), "");
    user::Tab();
    // The expected text is built from the panel's copy, because the test does not prescribe which
    // landmass's offset the merged record holds.
    EXPECT_EQ(Text(ID_Y_OFFSET)->GetValue(), wxString::Format("%d px", panel->m_properties.m_image.GetYOffset()));
    EXPECT_FALSE(panel->GetCore().GetTimer().IsRunning());
    EXPECT_TRUE(records.empty());
    EXPECT_EQ(second->properties.m_image.GetYOffset(), 9);
}

// At least one of the five headers has to stay on. The first part tries this with each section as
// the last one, the second with a mixed header beside the one being switched off.
TEST_F(LandmassPanelTest, TheFiveSectionsKeepOneOfThemOn)
{
    CLandmassItem* first = AddLand(100);
    CLandmassItem* second = AddLand(250);
    // Maps a header's id to the show switch in the record. The inner stroke is kept in m_shadow,
    // and the fill is the default case.
    const auto setShow = [](CLandmassProperties& r, int id, bool on) {
        switch (id) {
        case ID_OUTLINE: r.m_outline.SetShow(on); break;
        case ID_INNER: r.m_shadow.SetShow(on); break;
        case ID_TEXTURE: r.m_texture.SetShow(on); break;
        case ID_IMAGE: r.m_image.SetShow(on); break;
        default: r.m_fill.SetShow(on); break;
        }
    };
    // each header as the last one on: unchecking it is refused, and the record still sent
    for (int only : kSections) {
        SCOPED_TRACE(only);
        for (int id : kSections)
            setShow(first->properties, id, id == only);
        SelectLands({first});
        records.clear();
        // Copied before the click, since the landmass itself may be written by the send that
        // follows.
        const CLandmassProperties before = first->properties;
        ClickHeaderBox(Section(only));
        EXPECT_EQ(Section(only)->GetCheckState(), wxCHK_CHECKED);
        ASSERT_EQ(records.size(), 1u);
        // The refused click still sends, but the record has to equal the old one in full, not just
        // in the section that was clicked.
        EXPECT_TRUE(Sent() == before);
        EXPECT_TRUE(first->properties == before);
    }
    // a mixed header counts as on: the last checked one switches off
    for (int id : kSections) {
        setShow(first->properties, id, id == ID_FILL || id == ID_INNER);
        setShow(second->properties, id, id == ID_FILL);
    }
    SelectLands({first, second});
    ASSERT_EQ(Section(ID_INNER)->GetCheckState(), wxCHK_UNDETERMINED);
    records.clear();
    ClickHeaderBox(Section(ID_FILL));
    EXPECT_EQ(Section(ID_FILL)->GetCheckState(), wxCHK_UNCHECKED);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_FALSE(first->properties.m_fill.GetShow());
    EXPECT_FALSE(second->properties.m_fill.GetShow());
    EXPECT_FALSE(Field(ID_FILL_OPACITY)->IsEnabled());
}

// Switching the image on without a file must not leave a shown image that has none: the default
// picture from the backgrounds folder is filled in with the same send.
TEST_F(LandmassPanelTest, TheImageSwitchTakesTheDefaultFileWhenThereIsNone)
{
    CLandmassItem* land = AddLand(100);
    land->properties.m_image.SetShow(false);
    // Name and extension are both emptied, because they are stored separately and the default has
    // to supply both.
    land->properties.m_image.SetFileName(wxEmptyString);
    land->properties.m_image.SetFileExt(wxEmptyString);
    SelectLands({land});
    ClickHeaderBox(Section(ID_IMAGE));
    ASSERT_EQ(records.size(), 1u);
    EXPECT_TRUE(land->properties.m_image.GetShow());
    EXPECT_EQ(land->properties.m_image.GetFileName(), backgrounds + "DefaultLandImage.png");
    // The default is stored as ".png", whereas a picked file's extension is stored without the
    // dot, as "png".
    EXPECT_EQ(land->properties.m_image.GetFileExt(), ".png") << "with its dot";
    // Without this bit the record would carry the new path but not mark it as changed.
    EXPECT_NE(Sent().m_image.m_flags & CPropertyImage::FLAG_FILE, 0u);
    EXPECT_EQ(Text(ID_FILE_NAME)->GetValue(), "DefaultLandImage.png");
    EXPECT_TRUE(Field(ID_IMAGE_SCALE)->IsEnabled());

    ClickHeaderBox(Section(ID_IMAGE));
    ASSERT_EQ(records.size(), 2u);
    EXPECT_FALSE(land->properties.m_image.GetShow());
    // Switching off clears the displayed name and nothing else; what is stored remains.
    EXPECT_EQ(Text(ID_FILE_NAME)->GetValue(), "");
    EXPECT_EQ(land->properties.m_image.GetFileName(), backgrounds + "DefaultLandImage.png") << "the path stays";
    EXPECT_FALSE(Field(ID_IMAGE_SCALE)->IsEnabled());
}

// The save-preset dialog answered with a theme and a name.
class SavingServices : public CAppServices
{
public:
    bool AskPresetName(ItemType type, const wxString&, wxString& themeName, wxString& presetName) override
    {
        // Noted so the test can check that the question was put once and for the landmass kind.
        asked.push_back(type);
        themeName = "Mine";
        presetName = "Shore";
        return true;
    }
    // Left empty, since the test looks at the saved file and needs no notice of it.
    void PostPresetSaved(ItemType, const wxString&, const wxString&) override {}
    std::vector<ItemType> asked;
};

// The background file is kept out of presets both ways. Saving leaves it out of the file written,
// and applying leaves the landmass's own in place. The image switch is treated differently: a
// preset is saved with it off, and an applied preset does change it.
TEST_F(LandmassPanelTest, PresetsNeverCarryNorChangeTheBackgroundFile)
{
    CLandmassItem* land = AddLand(100);
    land->properties.m_image.SetFileName("/maps/art/Coast.png");
    land->properties.m_image.SetFileExt("png");
    land->properties.m_fill.SetOpacity(42);
    SelectLands({land});
    wxString file;
    ASSERT_TRUE(GetPresetFilePath(ITEM_LANDMASS, "Mine", "Shore", file));
    // Creates the theme's folder ahead of the click, so the save has a place to write to.
    wxFileName::Mkdir(wxFileName(file).GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    CAppServices* previous = &AppServices();
    SavingServices services;
    // The services are global and this object is local, so the previous pointer is put back
    // straight after the click. No assertion stands between the two calls, as an early return
    // there would leave a dangling pointer.
    SetAppServices(&services);
    ClickOn(panel->FindWindow(ID_SAVE));
    PumpFor(30);
    SetAppServices(previous);
    EXPECT_EQ(services.asked, std::vector<ItemType>{ITEM_LANDMASS});
    ASSERT_TRUE(wxFileExists(file));
    // Reads the preset back from disk, so the checks cover what was written and not what the panel
    // holds in memory.
    CPreset loaded;
    loaded.LoadPreset(file, "Mine", "Shore", wxFileName(file).GetFullName(), ITEM_LANDMASS);
    auto* saved = dynamic_cast<CLandmassProperties*>(loaded.GetProperties());
    ASSERT_NE(saved, nullptr);
    // The landmass has its image on. The saved switch is off because a shown image without a file
    // would make no sense in a preset.
    EXPECT_FALSE(saved->m_image.GetShow());
    EXPECT_EQ(saved->m_image.GetFileName(), "");
    EXPECT_EQ(saved->m_image.GetFileExt(), "");
    EXPECT_EQ(saved->m_fill.GetOpacity(), 42);
    // The file is removed from the saved record alone; clearing it in the panel would take the
    // picture off the selected landmass with its next edit.
    EXPECT_EQ(panel->m_properties.m_image.GetFileName(), "/maps/art/Coast.png") << "the panel keeps its file";
    EXPECT_TRUE(panel->m_properties.m_image.GetShow());
    EXPECT_TRUE(records.empty());

    // applied: the preset's values, its image switch included, but the landmass keeps its file
    CLandmassProperties preset;
    // The preset carries a switch, a foreign path and an opacity. The first and last must arrive,
    // while the path has to be ignored.
    preset.m_image.SetShow(false);
    preset.m_image.SetFileName("/elsewhere/Other.png");
    preset.m_fill.SetOpacity(33);
    properties->SetFromPreset(&preset, ITEM_LANDMASS, false);
    PumpFor(20);
    ASSERT_EQ(records.size(), 1u);
    // 1 << 30 | 2 is 1073741826, which sets a preset apart from an ordinary edit with code 2.
    EXPECT_EQ(codes[0], 1 << 30 | kLandmassCode);
    EXPECT_EQ(land->properties.m_image.GetFileName(), "/maps/art/Coast.png");
    EXPECT_FALSE(land->properties.m_image.GetShow());
    EXPECT_EQ(land->properties.m_fill.GetOpacity(), 33);
    EXPECT_EQ(Field(ID_FILL_OPACITY)->GetValue(), "33%");
}

// One long sequence in which the lists of questions, captions, notices and records keep growing,
// so each count below includes the earlier steps. A step inserted in the middle shifts the numbers
// after it. Every picked file leads to one send, even when it is refused.
TEST_F(LandmassPanelTest, APickedImageIsUsedInPlaceCopiedConfirmedOrRefused)
{
    CLandmassItem* land = AddLand(100);
    SelectLands({land});
    // Starts with asking on and copying off, the state in which a file from outside leads to the
    // question.
    panel->SetAskAboutFolder(true, false);
    const wxString pictures = m_folder + "/pictures/";
    wxFileName::Mkdir(pictures, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    // The names are chosen for the steps below. Both Forest files are copied under the same name,
    // since a copy loses its extension, and Delta will meet a folder of that name.
    for (const char* name : {"Forest.PNG", "Forest.jpg", "Marsh.png", "Dune.gif", "Delta.png"})
        Write(pictures + name, name);
    std::vector<wxString> questions;
    std::vector<wxString> captions;
    std::vector<wxString> texts;
    // Captured by reference in the script, so later steps change the reply by assigning here.
    int answer = wxID_OK;
    bool dontAsk = false;
    // Answers whatever dialog appears. The panel's question gets the current answer and check
    // mark; a message box is noted and answered with No, which for the overwrite question means
    // keeping the old file.
    DialogScript script([&](wxDialog* dialog) {
        if (auto* question = dynamic_cast<CQuestionDlg*>(dialog)) {
            EXPECT_EQ(question, &panel->GetQuestionDlg()) << "the panel's own box";
            questions.push_back(question->GetMessageText());
            question->SetAskCheck(dontAsk);
            return answer;
        }
        if (auto* box = dynamic_cast<wxMessageDialogBase*>(dialog)) {
            captions.push_back(box->GetCaption());
            texts.push_back(box->GetMessage());
        }
        // Cast to int so that both returns of the lambda have the same type.
        return int(wxID_NO);
    });
    std::vector<std::pair<int, long>> told;
    // Listens beside the frame's own handler; Skip passes the event on to it.
    frame->Bind(UWM_ASK_ABOUT_FOLDER, [&told](wxCommandEvent& event) {
        told.emplace_back(event.GetInt(), event.GetExtraLong());
        event.Skip();
    });

    // inside the application folder: in place, no question
    const wxString shipped = wxString(VLT_RESOURCES_DIR) + "/Backgrounds/Old Paper.png";
    PickFile(shipped);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_TRUE(questions.empty());
    EXPECT_EQ(land->properties.m_image.GetFileName(), shipped);
    // After a pick the field shows the name without its extension, unlike a loaded record, which
    // shows "Coast.png" in full.
    EXPECT_EQ(Text(ID_FILE_NAME)->GetValue(), "Old Paper");

    // "Yes" alone: copied under the name without extension, the settings as they were
    PickFile(pictures + "Forest.PNG");
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0], "The file you selected is not in an Veltrana folder. Would you like Veltrana to "
                            "copy the file?");
    ASSERT_EQ(records.size(), 2u);
    // Only the base name is used for the copy: Forest.PNG becomes "Forest", and the extension is
    // kept separately in lower case.
    EXPECT_EQ(land->properties.m_image.GetFileName(), backgrounds + "Forest");
    EXPECT_EQ(land->properties.m_image.GetFileExt(), "png");
    EXPECT_TRUE(wxFileExists(backgrounds + "Forest"));
    // The answer applied to this one file, because the box was not told to stop asking.
    EXPECT_TRUE(panel->m_bAskAboutFolder);
    EXPECT_FALSE(panel->m_bCopyToFolder);

    // the same name again: the overwrite question, No keeps the record and still sends
    PickFile(pictures + "Forest.jpg");
    EXPECT_EQ(questions.size(), 2u);
    ASSERT_EQ(captions.size(), 1u);
    EXPECT_EQ(captions[0], "Confirm");
    // "Forest.jpg" also leads to the target "Forest", which the previous step created.
    EXPECT_TRUE(texts[0].StartsWith("Forest already exists. "));
    ASSERT_EQ(records.size(), 3u);
    // Still "png": had the record been changed despite the No, it would now be "jpg".
    EXPECT_EQ(land->properties.m_image.GetFileExt(), "png");

    // "No" with "Don't ask this again": in place, the frame told 0 and 0, later files in place
    answer = wxID_CANCEL;
    dontAsk = true;
    PickFile(pictures + "Marsh.png");
    EXPECT_EQ(questions.size(), 3u);
    EXPECT_EQ(land->properties.m_image.GetFileName(), pictures + "Marsh.png");
    EXPECT_FALSE(panel->m_bAskAboutFolder);
    EXPECT_FALSE(panel->m_bCopyToFolder);
    // Waits for the notice, which may arrive only after the pick has returned.
    PumpUntil([&] { return !told.empty(); }, 2000);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0], (std::pair<int, long>(0, 0)));
    PickFile(pictures + "Dune.gif");
    EXPECT_EQ(questions.size(), 3u);
    // With asking and copying both off, an outside file is used from where it lies, without a
    // question.
    EXPECT_EQ(land->properties.m_image.GetFileName(), pictures + "Dune.gif");

    // "Yes" with it: the frame told 1, later files copied without a question
    panel->SetAskAboutFolder(true, false);
    answer = wxID_OK;
    PickFile(pictures + "Dune.gif");
    EXPECT_EQ(questions.size(), 4u);
    PumpUntil([&] { return told.size() == 2; }, 2000);
    ASSERT_EQ(told.size(), 2u);
    // The first number is 1 for copying and 0 for using files in place; the second is 0 in both
    // notices.
    EXPECT_EQ(told[1], (std::pair<int, long>(1, 0)));
    EXPECT_EQ(land->properties.m_image.GetFileName(), backgrounds + "Dune");
    // This file was used in place earlier and never copied, so its target is free and no overwrite
    // question comes up.
    PickFile(pictures + "Marsh.png");
    EXPECT_EQ(questions.size(), 4u);
    EXPECT_EQ(land->properties.m_image.GetFileName(), backgrounds + "Marsh");

    // a folder where the copy goes: reported, no overwrite question, the old file kept
    wxFileName::Mkdir(backgrounds + "Delta", wxS_DIR_DEFAULT, 0);
    // Remembered so the last two steps can count their sends from here.
    const size_t sends = records.size();
    PickFile(pictures + "Delta.png");
    ASSERT_EQ(captions.size(), 2u);
    // The caption tells the two boxes apart: "Confirm" asks about overwriting, while this one
    // reports a failure.
    EXPECT_EQ(captions[1], "Veltrana");
    ASSERT_EQ(records.size(), sends + 1);
    EXPECT_EQ(land->properties.m_image.GetFileName(), backgrounds + "Marsh");

    // Backgrounds itself a file: reported the same way
    wxFileName::Rmdir(backgrounds, wxPATH_RMDIR_RECURSIVE);
    // Dropping the trailing slash gives the folder's own path, where a file now stands, so no copy
    // can be placed beneath it.
    Write(backgrounds.BeforeLast('/'), "not a folder");
    PickFile(pictures + "Forest.jpg");
    ASSERT_EQ(captions.size(), 3u);
    EXPECT_EQ(captions[2], "Veltrana");
    ASSERT_EQ(records.size(), sends + 2);
    // Both failed copies left the record on the last file that worked, name and extension alike.
    EXPECT_EQ(land->properties.m_image.GetFileName(), backgrounds + "Marsh");
    EXPECT_EQ(land->properties.m_image.GetFileExt(), "png");
    // No new question since the count reached four: the choice to copy without asking also holds
    // when copying fails.
    EXPECT_EQ(questions.size(), 4u);
}

} // namespace
