// The region, zone and boundary panels as built, against their tables: every control's id, kind,
// text, slider range and unit; then every number field typed into as a user does, with the text
// it shows, the text it is rewritten to when left, the record value and flag bit it sends; and
// every colour button with its bit.
#include <functional>
#include <wx/choice.h>
#include <wx/slider.h>
#include <wx/stattext.h>

#include <wx/stopwatch.h>

#include "TerrainPanelDriving.h"
#include "controls/SliderFrame.h"
#include "dialogs/edit/TexturePickerDlg.h"

using namespace Gdiplus;

namespace {

// Checks three property panels in two passes: first the built controls against tables of rows,
// then what typing and colour picks send and store. CheckControls looks up each id below the
// panel, tests it by its kind and counts the windows carrying that id; RegionRows supplies rows
// that the region uses whole and the boundary uses in slices. TerrainFieldsTest then adds an item,
// selects it so the panel shows its record, and runs CheckFields and CheckColours on it. Both
// compare the newest copied record with the row, so each step must send exactly one. The edits of
// one test pile up on the same item.
const wxString kDegree = wxString::FromUTF8("\xC2\xB0");

// Each value chooses a branch of the switch in CheckControls. A kind added without a branch there
// would be tested for its id only.
enum class K { Header, Label, Picker, Combo, Field, Sample, Choice };

// An aggregate, so a row may stop after the members its kind needs, as {16104, K::Picker} does. A
// field has to pass an empty text to reach its range, as in {16106, K::Field, "", 1, 30, "px"}.
struct ControlRow {
    int id;
    K kind;
    const char* text = "";   // a header's or label's text
    int min = 0;             // a field's slider range and unit
    int max = 0;
    const char* units = "";
};

// Compared entry by entry by index, so the order counts, and the blanks within an entry are part
// of its text.
const char* const kStyles[] = {"_______", "- - - -", " . . . ", "-.-.-.-", "-..-..-"};

// Each id names exactly one window of the stated kind, text, range and unit.
void CheckControls(wxWindow* panel, int block, const std::vector<ControlRow>& rows)
{
    // A block starts with fixed ids: for 13500 the panel itself is 13499, the bitmap button 13500,
    // the name label 13501 and the name field 13502, so the rows begin at 13503.
    EXPECT_EQ(panel->GetId(), block - 1);
    EXPECT_NE(dynamic_cast<wxBitmapButton*>(panel->FindWindow(block)), nullptr);
    auto* name = dynamic_cast<wxStaticText*>(panel->FindWindow(block + 1));
    // An ASSERT leaves only this helper, not the test that called it. A null window therefore ends
    // the check of this panel, rows included, and the test goes on with its next statement.
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->GetLabel(), "Name");
    auto* field = dynamic_cast<wxTextCtrl*>(panel->FindWindow(block + 2));
    ASSERT_NE(field, nullptr);
    EXPECT_TRUE(field->HasFlag(wxTE_PROCESS_ENTER));
    for (const ControlRow& row : rows) {
        SCOPED_TRACE(row.id);
        wxWindow* window = panel->FindWindow(row.id);
        ASSERT_NE(window, nullptr);
        switch (row.kind) {
        case K::Header: {
            auto* section = dynamic_cast<wxCollapsibleSleak*>(window);
            ASSERT_NE(section, nullptr);
            EXPECT_EQ(section->GetLabel(), row.text);
            // OpenSections walks the direct children of the panel only, so a section nested deeper
            // would stay closed and its fields out of reach for the typing tests.
            EXPECT_EQ(section->GetParent(), panel);
            break;
        }
        case K::Label:
            ASSERT_NE(dynamic_cast<wxStaticText*>(window), nullptr);
            EXPECT_EQ(window->GetLabel(), row.text);
            break;
        case K::Picker: EXPECT_NE(dynamic_cast<wxColourPickerInvalidCtrl*>(window), nullptr); break;
        case K::Sample: EXPECT_NE(dynamic_cast<CTextureSample*>(window), nullptr); break;
        case K::Combo: {
            auto* combo = dynamic_cast<CLineStyleCombo*>(window);
            ASSERT_NE(combo, nullptr);
            EXPECT_TRUE(combo->HasFlag(wxCB_READONLY));
            // Fatal, because the loop below reads five entries and GetString needs a valid index.
            ASSERT_EQ(combo->GetCount(), 5u);
            for (unsigned int i = 0; i < 5; ++i)
                EXPECT_EQ(combo->GetString(i), kStyles[i]);
            break;
        }
        case K::Choice: {
            auto* choice = dynamic_cast<wxChoice*>(window);
            ASSERT_NE(choice, nullptr);
            ASSERT_EQ(choice->GetCount(), 3u);
            EXPECT_EQ(choice->GetString(0), "Multiply");
            EXPECT_EQ(choice->GetString(1), "Additive");
            EXPECT_EQ(choice->GetString(2), "Alpha");
            break;
        }
        case K::Field: {
            auto* number = dynamic_cast<wxComboSlider*>(window);
            ASSERT_NE(number, nullptr);
            EXPECT_EQ(number->GetSliderPopup()->GetSlider()->GetMin(), row.min);
            EXPECT_EQ(number->GetSliderPopup()->GetSlider()->GetMax(), row.max);
            // The degree sign takes more than one byte in UTF-8, so the unit goes through FromUTF8
            // instead of the plain conversion from char.
            EXPECT_EQ(number->GetUnits(), wxString::FromUTF8(row.units));
            break;
        }
        }
        // one window per id
        std::vector<wxWindow*> all{panel};
        // FindWindow stops at its first match and would hide a second control with the same id, so
        // the whole tree is counted.
        int count = 0;
        // The list grows while it is walked, which is why the loop uses an index and asks for the
        // size on each turn; push_back would invalidate iterators.
        for (size_t i = 0; i < all.size(); ++i) {
            count += all[i]->GetId() == row.id;
            for (wxWindow* child : all[i]->GetChildren())
                all.push_back(child);
        }
        EXPECT_EQ(count, 1);
    }
}

// The Outline, Texture, Solid Fill and Soft Edge rows of a region-like panel, ids in order from
// first.
std::vector<ControlRow> RegionRows(int first, int sizeMax)
{
    // Braced lists are evaluated from left to right, so id++ numbers the rows in the order they
    // are written. With first at 13503 the size field, at index 6, gets 13509 and the spread
    // field, at index 29, gets 13532. Inserting a row shifts every id after it, and also the
    // slices the boundary takes by index.
    int id = first;
    return {
        {id++, K::Header, "Outline"},  {id++, K::Label, "Color"},    {id++, K::Picker},
        {id++, K::Label, "Style"},     {id++, K::Combo},             {id++, K::Label, "Size"},
        {id++, K::Field, "", 1, sizeMax, "px"},                      {id++, K::Label, "Opacity"},
        {id++, K::Field, "", 1, 100, "%"},                           {id++, K::Header, "Texture"},
        {id++, K::Label, "Texture"},   {id++, K::Sample},            {id++, K::Label, "Color"},
        {id++, K::Picker},             {id++, K::Label, "Angle"},    {id++, K::Field, "", 0, 360, "°"},
        {id++, K::Label, "Scale"},     {id++, K::Field, "", 10, 200, "%"},
        {id++, K::Label, "Opacity"},   {id++, K::Field, "", 1, 100, "%"},
        {id++, K::Label, "Blend"},     {id++, K::Choice},            {id++, K::Header, "Solid Fill"},
        {id++, K::Label, "Color"},     {id++, K::Picker},            {id++, K::Label, "Opacity"},
        {id++, K::Field, "", 1, 100, "%"},                           {id++, K::Header, "Soft Edge"},
        {id++, K::Label, "Spread"},    {id++, K::Field, "", 10, 300, "px"},
    };
}

// The texture pickers: id 15199, hidden, on the window's thumbnails.
template <class Panel>
void CheckPicker(Panel* panel)
{
    ASSERT_NE(panel->GetTexturePicker(), nullptr);
    EXPECT_EQ(panel->GetTexturePicker()->GetId(), 15199);
    EXPECT_FALSE(panel->GetTexturePicker()->IsShown());
    // Compares addresses: the picker has to use the panel's own image list, and an equal copy
    // would fail.
    EXPECT_EQ(panel->GetTexturePicker()->GetImageList(), panel->m_texturePreviews);
}

class TerrainTablesTest : public PanelMapFixture
{
};

// Builds nothing and selects nothing; the panels are examined as the properties window holds them
// once the fixture is set up.
TEST_F(TerrainTablesTest, RegionZoneAndBoundaryControlsAsTheirTablesSayThem)
{
    CheckControls(properties->GetRegionPanel(), 13500, RegionRows(13503, 10));
    CheckPicker(properties->GetRegionPanel());

    // the zone: the labels but "Name" and "Blend" on the static id, the outline up to 30 px
    CheckControls(properties->GetZonePanel(), 16100,
                  {{16103, K::Header, "Outline"},  {16104, K::Picker}, {16105, K::Combo},
                   {16106, K::Field, "", 1, 30, "px"}, {16107, K::Field, "", 1, 100, "%"},
                   {16108, K::Header, "Texture"},  {16109, K::Sample}, {16110, K::Picker},
                   {16111, K::Field, "", 0, 360, "°"}, {16112, K::Field, "", 10, 200, "%"},
                   {16113, K::Field, "", 1, 100, "%"}, {16114, K::Label, "Blend"},
                   {16115, K::Choice},             {16116, K::Header, "Solid Fill"},
                   {16117, K::Picker},             {16118, K::Field, "", 1, 100, "%"},
                   {16119, K::Header, "Soft Edge"}, {16120, K::Field, "", 10, 300, "px"}});
    // The picker id is the same for all three panels, so each is reached through its own panel and
    // not by a search from the window.
    CheckPicker(properties->GetZonePanel());
    // Labels sharing the static id cannot be found one by one, so their texts are gathered from
    // the whole tree and compared as one list.
    std::vector<wxString> staticLabels;
    std::vector<wxWindow*> all{properties->GetZonePanel()};
    // Level by level from the panel down, so labels at the same depth come out in the order of
    // their sections.
    for (size_t i = 0; i < all.size(); ++i)
        for (wxWindow* child : all[i]->GetChildren()) {
            all.push_back(child);
            if (dynamic_cast<wxStaticText*>(child) != nullptr && child->GetId() == wxID_STATIC)
                staticLabels.push_back(child->GetLabel());
        }
    // Order and repeats both count: "Color" stands three times, for the outline, the texture and
    // the fill. "Name" and "Blend" are missing because they have ids of their own, 16101 and
    // 16114.
    EXPECT_EQ(staticLabels, (std::vector<wxString>{"Color", "Style", "Size", "Opacity", "Texture", "Color", "Angle",
                                                    "Scale", "Opacity", "Color", "Opacity", "Spread"}));

    // the boundary: Outline (its box hidden), Inner Stroke, Texture, Solid Fill; no Soft Edge
    auto rows = RegionRows(9103, 10);
    // Indexes 0 to 8 are the outline, here 9103 to 9111; the seven inner stroke rows then take
    // 9112 to 9118.
    rows.resize(9);   // the outline
    const std::vector<ControlRow> inner = {
        {9112, K::Header, "Inner Stroke"}, {9113, K::Label, "Color"},  {9114, K::Picker},
        {9115, K::Label, "Spread"},        {9116, K::Field, "", 10, 80, "px"}, {9117, K::Label, "Opacity"},
        {9118, K::Field, "", 1, 100, "%"}};
    rows.insert(rows.end(), inner.begin(), inner.end());
    // The nine outline rows are skipped below, so numbering starts nine lower: first is 9110, and
    // index 9, the Texture header, lands on 9119.
    auto rest = RegionRows(9119 - 9, 10);   // texture and fill follow at 9119
    // Indexes 9 to 26 are the 18 rows of texture and fill, ending with the fill opacity at 9136.
    // The three soft edge rows from index 27 on are left out.
    rows.insert(rows.end(), rest.begin() + 9, rest.begin() + 27);
    CheckControls(properties->GetBoundaryPanel(), 9100, rows);
    CheckPicker(properties->GetBoundaryPanel());
    // The id the Soft Edge header would have if the numbering ran on: 9110 + 27.
    EXPECT_EQ(properties->GetBoundaryPanel()->FindWindow(9137), nullptr);
}

// One number field: typed, its text on leaving, the value and bit the send carries.
template <class Record>
struct FieldRow {
    // The number field typed into. The record is reached through functions because every row reads
    // another part of it and another flag word.
    int id;
    std::string shown;   // as the record is shown
    std::string typed;
    std::string left;    // after the focus went
    // Compared exactly, so it must be a number a double holds without rounding, as 45.5 does.
    double stored;
    std::function<double(const Record&)> value;
    std::function<unsigned int(const Record&)> flags;
    // A mask within the word that flags returns, not within the whole record.
    unsigned int bit;
};

// The base class depends on Panel, so its members are found only through this-> or a qualified
// name.
template <class Panel>
class TerrainFieldsTest : public TerrainPanelFixture<Panel>
{
protected:
    using Record = typename Panel::Record;
    // Rows run in order on one selection and leave their values behind. Each field may appear
    // once, since a second row for it would find the first row's value in place of the shown text.
    void CheckFields(const std::vector<FieldRow<Record>>& rows)
    {
        for (const FieldRow<Record>& row : rows) {
            SCOPED_TRACE(row.typed + " into " + std::to_string(row.id));
            EXPECT_EQ(this->Field(row.id)->GetValue(), wxString::FromUTF8(row.shown));
            // The records are never cleared, so a send is recognised by the growth of the list
            // since this point.
            const size_t before = this->records.size();
            // Runs from its construction, before the first key, so the measured time covers at
            // least the whole wait of a timer started by the typing.
            const wxStopWatch typing;
            this->TypeInto(this->Field(row.id), row.typed);
            user::Tab();
            // Leaving rewrites the text with format and unit, 45.5 becoming 45.50°, before the
            // value has necessarily been sent.
            EXPECT_EQ(this->Field(row.id)->GetValue(), wxString::FromUTF8(row.left));
            // Typed values wait for the timer. On a loaded machine the typing can outlast the
            // timer's delay, and the timer then sends by itself: no sooner than that delay.
            if (this->records.size() == before)
                this->FireTimer();
            else
                EXPECT_GE(typing.Time(), this->panel->GetCore().GetTimer().GetInterval())
                    << "typed values wait for the timer";
            // Exactly one more: leaving the field must not send the same value a second time. It
            // is fatal because Sent() reads the last element of the list.
            ASSERT_EQ(this->records.size(), before + 1);
            // The whole code is compared, without the 16 bit mask the fixture uses to find the
            // record, so a send with a higher bit set would fail.
            EXPECT_EQ(this->codes.back(), int(TerrainKind<Panel>::kind));
            EXPECT_EQ(row.value(this->Sent()), row.stored);
            // Only asks that the field's own bit is set; other bits in the word are not judged.
            EXPECT_NE(row.flags(this->Sent()) & row.bit, 0u);
        }
    }
    // Each colour button stores the picked colour opaque and sets its bit, sent at once.
    void CheckColours(const std::vector<std::tuple<int, std::function<Color(const Record&)>,
                                                   std::function<unsigned int(const Record&)>, unsigned int>>& rows)
    {
        // Alpha is FF, so the comparison below also covers opacity.
        unsigned int argb = 0xFF102030;
        for (const auto& [id, colour, flags, bit] : rows) {
            SCOPED_TRACE(id);
            const size_t before = this->records.size();
            this->PickColour(id, argb);
            ASSERT_EQ(this->records.size(), before + 1);
            EXPECT_EQ(colour(this->Sent()).GetValue(), argb);
            EXPECT_NE(flags(this->Sent()) & bit, 0u);
            // Raises red, green and blue by one, so each button gets a colour of its own:
            // FF102030, FF112131, FF122232 and so on. A button writing into another part's colour
            // cannot pass by an equal value.
            argb += 0x10101;
        }
    }
};

using T = CPropertyTexture;
using O = CPropertyOutline;
using F = CPropertySolidFill;
using S = CPropertySoftEdge;

// Serves the region and the zone, whose records have the same parts but whose ids and outline
// range differ. That is why the ids and the size are parameters, while the other texts and values
// are fixed here.
template <class Record>
std::vector<FieldRow<Record>> RegionFieldRows(int size, int outlineOpacity, int angle, int scale, int texOpacity,
                                              int fillOpacity, int spread, const char* sizeTyped, double sizeStored)
{
    // None of these lambdas captures anything, so the rows can be returned and used after this
    // function has ended.
    const auto out = [](const Record& r) { return r.m_outline.m_flags; };
    const auto tex = [](const Record& r) { return r.m_texture.m_flags; };
    const auto fill = [](const Record& r) { return r.m_fill.m_flags; };
    return {
        {size, "2 px", sizeTyped, std::string(sizeTyped) + " px", sizeStored,
         [](const Record& r) { return double(r.m_outline.GetSize()); }, out, O::FLAG_SIZE},
        {outlineOpacity, "100%", "70", "70%", 70, [](const Record& r) { return double(r.m_outline.GetOpacity()); }, out,
         O::FLAG_OPACITY},
        {angle, "0.00", "45.5", "45.50°", 45.5, [](const Record& r) { return r.m_texture.GetAngle(); }, tex,
         T::FLAG_ANGLE},
        {scale, "100%", "150", "150%", 150, [](const Record& r) { return double(r.m_texture.GetScale()); }, tex,
         T::FLAG_SCALE},
        {texOpacity, "50%", "60", "60%", 60, [](const Record& r) { return double(r.m_texture.GetOpacity()); }, tex,
         T::FLAG_OPACITY},
        {fillOpacity, "38%", "55", "55%", 55, [](const Record& r) { return double(r.m_fill.GetOpacity()); }, fill,
         F::FLAG_OPACITY},
        {spread, "40 px", "120", "120 px", 120, [](const Record& r) { return double(r.m_softEdge.GetSpread()); },
         [](const Record& r) { return r.m_softEdge.m_flags; }, S::FLAG_SPREAD},
    };
}

using RegionFieldsTest = TerrainFieldsTest<CRegionPropPanel>;
using ZoneFieldsTest = TerrainFieldsTest<CZonePropPanel>;
using BoundaryFieldsTest = TerrainFieldsTest<CBoundaryPropPanel>;

TEST_F(RegionFieldsTest, FieldsShowTypeLeaveAndSendWithTheirFormatsAndBits)
{
    CRegionItem* region = AddItem(100);
    // Set before Select, because the panel takes its texts from the item then, and the shown
    // column, such as 2 px and 38%, expects a default record.
    region->properties = CRegionProperties();
    region->properties.m_outline.SetShow(true);
    region->properties.m_texture.SetShow(true);
    Select({region});
    // 5 lies within the region's outline range of 1 to 10, so leaving the field only adds the
    // unit.
    CheckFields(RegionFieldRows<CRegionProperties>(13509, 13511, 13518, 13520, 13522, 13529, 13532, "5", 5));
    CheckColours({{13505, [](const CRegionProperties& r) { return r.m_outline.GetColor(); },
                   [](const CRegionProperties& r) { return r.m_outline.m_flags; }, O::FLAG_COLOR},
                  {13516, [](const CRegionProperties& r) { return r.m_texture.GetColor(); },
                   [](const CRegionProperties& r) { return r.m_texture.m_flags; }, T::FLAG_COLOR},
                  {13527, [](const CRegionProperties& r) { return r.m_fill.GetColor(); },
                   [](const CRegionProperties& r) { return r.m_fill.m_flags; }, F::FLAG_COLOR}});
    // Read from the item, not the sent record, to prove that the change reached the map. The fill
    // is the third button, hence the start colour raised twice.
    EXPECT_EQ(region->properties.m_fill.GetColor().GetValue(), 0xFF122232u);
}

TEST_F(ZoneFieldsTest, FieldsShowTypeLeaveAndSendWithTheirFormatsAndBits)
{
    CZoneItem* zone = AddItem(100);
    zone->properties = CZoneProperties();
    zone->properties.m_outline.SetShow(true);
    zone->properties.m_texture.SetShow(true);
    Select({zone});
    // 25 is valid only because the zone's outline goes up to 30; with the region's limit of 10 it
    // would be replaced on leaving.
    CheckFields(RegionFieldRows<CZoneProperties>(16106, 16107, 16111, 16112, 16113, 16118, 16120, "25", 25));
    CheckColours({{16104, [](const CZoneProperties& r) { return r.m_outline.GetColor(); },
                   [](const CZoneProperties& r) { return r.m_outline.m_flags; }, O::FLAG_COLOR},
                  {16110, [](const CZoneProperties& r) { return r.m_texture.GetColor(); },
                   [](const CZoneProperties& r) { return r.m_texture.m_flags; }, T::FLAG_COLOR},
                  {16117, [](const CZoneProperties& r) { return r.m_fill.GetColor(); },
                   [](const CZoneProperties& r) { return r.m_fill.m_flags; }, F::FLAG_COLOR}});
    // The texture is the second button, so the start colour has been raised once.
    EXPECT_EQ(zone->properties.m_texture.GetColor().GetValue(), 0xFF112131u);
}

TEST_F(BoundaryFieldsTest, FieldsShowTypeLeaveAndSendWithTheirFormatsAndBits)
{
    using R = CBoundaryProperties;
    using Sh = CPropertyShadow;
    // Unlike the other two tests, this one keeps the properties the new item came with, apart from
    // the two switches below, and the shown column expects those: 7 px and 24% for the outline.
    CBoundaryItem* boundary = AddItem(100);
    boundary->properties.m_shadow.SetShow(true);
    boundary->properties.m_texture.SetShow(true);
    Select({boundary});
    const auto out = [](const R& r) { return r.m_outline.m_flags; };
    const auto shadow = [](const R& r) { return r.m_shadow.m_flags; };
    const auto tex = [](const R& r) { return r.m_texture.m_flags; };
    // The Inner Stroke section edits m_shadow, so its rows 9116 and 9118 look at the shadow's
    // flags. Size and spread are distinct here: the field labelled Spread stores the shadow's
    // size.
    CheckFields({
        {9109, "7 px", "4", "4 px", 4, [](const R& r) { return double(r.m_outline.GetSize()); }, out, O::FLAG_SIZE},
        {9111, "24%", "70", "70%", 70, [](const R& r) { return double(r.m_outline.GetOpacity()); }, out,
         O::FLAG_OPACITY},
        {9116, "40 px", "60", "60 px", 60, [](const R& r) { return double(r.m_shadow.GetSize()); }, shadow,
         Sh::FLAG_SIZE},
        {9118, "50%", "70", "70%", 70, [](const R& r) { return double(r.m_shadow.GetOpacity()); }, shadow,
         Sh::FLAG_OPACITY},
        {9125, "0.00", "90", "90.00°", 90, [](const R& r) { return r.m_texture.GetAngle(); }, tex, T::FLAG_ANGLE},
        {9127, "100%", "150", "150%", 150, [](const R& r) { return double(r.m_texture.GetScale()); }, tex,
         T::FLAG_SCALE},
        {9129, "50%", "60", "60%", 60, [](const R& r) { return double(r.m_texture.GetOpacity()); }, tex,
         T::FLAG_OPACITY},
        {9136, "10%", "55", "55%", 55, [](const R& r) { return double(r.m_fill.GetOpacity()); },
         [](const R& r) { return r.m_fill.m_flags; }, F::FLAG_OPACITY},
    });
    CheckColours({{9105, [](const R& r) { return r.m_outline.GetColor(); }, out, O::FLAG_COLOR},
                  {9114, [](const R& r) { return r.m_shadow.GetColor(); }, shadow, Sh::FLAG_COLOR},
                  {9123, [](const R& r) { return r.m_texture.GetColor(); }, tex, T::FLAG_COLOR},
                  {9134, [](const R& r) { return r.m_fill.GetColor(); }, [](const R& r) { return r.m_fill.m_flags; },
                   F::FLAG_COLOR}});
    EXPECT_EQ(boundary->properties.m_shadow.GetColor().GetValue(), 0xFF112131u);
    // The box of the Outline section is hidden, so after all these edits the last record must
    // still carry the default show state of the outline.
    EXPECT_EQ(Sent().m_outline.GetShow(), CBoundaryProperties().m_outline.GetShow()) << "never the panel's";
}

} // namespace
