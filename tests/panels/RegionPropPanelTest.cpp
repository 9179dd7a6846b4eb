// The region panel in the frame's properties window, driven as a user does on a map with
// regions: the range check of each field, the sections that keep one of Outline, Texture and
// Solid Fill on, mixed values end to end, the debounce beside immediate sends, names, presets,
// the lock, collapsing, the look, and the angle's decimals and text without a number, with the
// results read from the regions.
#include <cmath>
#include <wx/bmpbuttn.h>

#include "TerrainPanelDriving.h"
#include "controls/ResourceImages.h"

using namespace Gdiplus;

namespace {

// The tests look controls up by these numbers through `FindWindow`, `Field` and `Section`, so each
// must equal the id the panel gives that control. The enum is unscoped with `int` beneath, which
// lets the values go into `int` parameters and tables without a cast.
enum : int {
    ID_SAVE = 13500,
    ID_NAME = 13502,
    ID_OUTLINE = 13503,
    ID_OUTLINE_COLOR = 13505,
    ID_OUTLINE_STYLE = 13507,
    ID_OUTLINE_SIZE = 13509,
    ID_OUTLINE_OPACITY = 13511,
    ID_TEXTURE = 13512,
    ID_TEXTURE_SAMPLE = 13514,
    ID_TEXTURE_ANGLE = 13518,
    ID_TEXTURE_SCALE = 13520,
    ID_TEXTURE_BLEND = 13524,
    ID_FILL = 13525,
    ID_FILL_COLOR = 13527,
    ID_FILL_OPACITY = 13529,
    ID_SOFT_EDGE = 13530,
    ID_SPREAD = 13532
};

constexpr int kRegionCode = 3;
// The shift binds tighter than the `|`, so this is the region code 3 with bit 30 added:
// 0x40000003. The preset test compares it with `codes`, where a plain edit leaves 3.
constexpr int kPresetRegionCode = 1 << 30 | 3;
// The two UTF-8 bytes decode to the single character U+00B0. Going through `FromUTF8` keeps the
// result independent of the locale's narrow encoding.
const wxString kDegree = wxString::FromUTF8("\xC2\xB0");

class RegionPanelTest : public TerrainPanelFixture<CRegionPropPanel>
{
protected:
    // A region with the kind's defaults and every section on.
    CRegionItem* AddRegion(float y)
    {
        // The fresh `CRegionProperties` replaces whatever the item started with. Outline and
        // texture are then switched on by hand, while solid fill and soft edge are on already.
        CRegionItem* region = AddItem(y);
        region->properties = CRegionProperties();
        region->properties.m_outline.SetShow(true);
        region->properties.m_texture.SetShow(true);
        return region;
    }
};

TEST_F(RegionPanelTest, LeavingAFieldTakesTheNearerBoundOrTheTypedValue)
{
    CRegionItem* region = AddRegion(100);
    // Text without a number reads as 0, and the field's range then decides. "abc" as a scale
    // becomes 0, below 10, so the message appears and 10 is stored; an empty angle also becomes 0,
    // which lies within 0 to 360, so it is taken without a message.
    const struct {
        int id;
        const char* typed;
        const char* bounds;   // the message's, none when the value is taken as it is
        const char* shown;
        // A double, so that one column serves the whole-number fields and the angle. The expected
        // values are whole numbers, which makes the exact comparison at the end of the loop sound.
        double stored;
    } cases[] = {
        {ID_OUTLINE_SIZE, "0", "1 px and 10 px", "1 px", 1},
        {ID_OUTLINE_SIZE, "11", "1 px and 10 px", "10 px", 10},   // the "1" was taken while typing
        {ID_OUTLINE_SIZE, "", "1 px and 10 px", "1 px", 1},
        {ID_OUTLINE_OPACITY, "", "1% and 100%", "1%", 1},
        {ID_TEXTURE_SCALE, "abc", "10% and 200%", "10%", 10},
        {ID_SPREAD, "301", "10 px and 300 px", "300 px", 300},
        {ID_TEXTURE_ANGLE, "400", "0\xC2\xB0 and 360\xC2\xB0", "360.00\xC2\xB0", 360},
        {ID_TEXTURE_ANGLE, "-5", "0\xC2\xB0 and 360\xC2\xB0", "0.00\xC2\xB0", 0},
        {ID_TEXTURE_ANGLE, "", nullptr, "0.00\xC2\xB0", 0},
    };
    // Reads the region itself when called, not the panel's record, so it shows what arrived. The
    // default branch returns the angle: a row for a further field needs its own case here, or it
    // would be compared with the angle.
    const auto stored = [region](int id) {
        const CRegionProperties& r = region->properties;
        switch (id) {
        case ID_OUTLINE_SIZE: return double(r.m_outline.GetSize());
        case ID_OUTLINE_OPACITY: return double(r.m_outline.GetOpacity());
        case ID_TEXTURE_SCALE: return double(r.m_texture.GetScale());
        case ID_SPREAD: return double(r.m_softEdge.GetSpread());
        default: return r.m_texture.GetAngle();
        }
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " into " + std::to_string(c.id));
        // each case from the same region: size 2, opacity 100, scale 100, spread 40, angle 30
        region->properties.m_outline.SetSize(2);
        region->properties.m_outline.SetOpacity(100);
        region->properties.m_texture.SetScale(100);
        region->properties.m_softEdge.SetSpread(40);
        region->properties.m_texture.SetAngle(30);
        // Selecting comes after the direct writes so that the panel loads the reset values, and
        // the records are cleared after that so that the count below covers this case's input
        // alone.
        Select({region});
        records.clear();
        MessageBoxes boxes;
        TypeInto(Field(c.id), c.typed);
        // Leaving the field is what runs the range check. Typing by itself only starts the
        // debounce timer, as the debounce test shows.
        user::Tab();
        if (c.bounds != nullptr) {
            ASSERT_EQ(boxes.messages.size(), 1u);
            EXPECT_EQ(boxes.messages[0], RangeMessage(wxString::FromUTF8(c.bounds)));
            EXPECT_EQ(boxes.captions[0], "Veltrana");
        } else {
            EXPECT_TRUE(boxes.messages.empty());
        }
        EXPECT_EQ(Field(c.id)->GetValue(), wxString::FromUTF8(c.shown));
        ASSERT_EQ(records.size(), 1u) << "sent at once, with whatever was typed before";
        // A timer left running from the keystrokes would send again after the send made on
        // leaving.
        EXPECT_FALSE(panel->GetCore().GetTimer().IsRunning()) << "no second send follows";
        EXPECT_EQ(stored(c.id), c.stored);
    }
}

TEST_F(RegionPanelTest, OutlineTextureAndFillKeepOneOnAndSoftEdgeSwitchesFreely)
{
    // the shows of two regions (outline, texture, fill, soft edge), the header clicked, what
    // the header then shows and the clicked section's show on each region afterwards
    struct Shows {
        bool outline, texture, fill, soft;
    };
    // Two rows show how mixed values count. With outline on for both and texture on for one, the
    // texture still counts as on, so outline may go off. With outline on for one region only and
    // nothing else of the three on, the click is refused: the header turns checked, yet the
    // regions keep true and false.
    const struct {
        const char* what;
        Shows first, second;
        int click;
        wxCheckBoxState after;
        bool firstAfter, secondAfter;
    } cases[] = {
        {"last of three: outline", {1, 0, 0, 1}, {1, 0, 0, 1}, ID_OUTLINE, wxCHK_CHECKED, true, true},
        {"last of three: texture", {0, 1, 0, 1}, {0, 1, 0, 1}, ID_TEXTURE, wxCHK_CHECKED, true, true},
        {"last of three: fill", {0, 0, 1, 1}, {0, 0, 1, 1}, ID_FILL, wxCHK_CHECKED, true, true},
        {"a mixed texture counts as on", {1, 1, 0, 1}, {1, 0, 0, 1}, ID_OUTLINE, wxCHK_UNCHECKED, false, false},
        {"a mixed header switches off", {1, 0, 1, 1}, {0, 0, 1, 1}, ID_OUTLINE, wxCHK_UNCHECKED, false, false},
        {"a mixed last one turns checked", {1, 0, 0, 1}, {0, 0, 0, 1}, ID_OUTLINE, wxCHK_CHECKED, true, false},
        {"soft edge is free", {0, 0, 0, 1}, {0, 0, 0, 1}, ID_SOFT_EDGE, wxCHK_UNCHECKED, false, false},
        {"switching on", {0, 0, 1, 0}, {0, 0, 1, 0}, ID_TEXTURE, wxCHK_CHECKED, true, true},
    };
    CRegionItem* first = AddRegion(100);
    CRegionItem* second = AddRegion(250);
    CRegionItem* other = AddRegion(400);
    // Opacity 12 sets this region's record apart from the other two, so selecting it between cases
    // makes the panel load a different record.
    other->properties.m_fill.SetOpacity(12);
    const auto show = [](int click, const CRegionProperties& r) {
        return click == ID_OUTLINE   ? r.m_outline.GetShow()
               : click == ID_TEXTURE ? r.m_texture.GetShow()
               : click == ID_FILL    ? r.m_fill.GetShow()
                                     : r.m_softEdge.GetShow();
    };
    // The flag tells whether a record carries the show value at all, which is separate from the
    // value `show` reads. A clear bit lets each region keep its own setting.
    const auto showBit = [](int click, const CRegionProperties& r) {
        return click == ID_OUTLINE   ? (r.m_outline.m_flags & CPropertyOutline::FLAG_SHOW) != 0
               : click == ID_TEXTURE ? (r.m_texture.m_flags & CPropertyTexture::FLAG_SHOW) != 0
               : click == ID_FILL    ? (r.m_fill.m_flags & CPropertySolidFill::FLAG_SHOW) != 0
                                     : (r.m_softEdge.m_flags & CPropertySoftEdge::FLAG_SHOW) != 0;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The pairs hold copies of the region pointers, so the setters still write to the real
        // regions.
        for (auto [region, shows] : {std::pair{first, c.first}, std::pair{second, c.second}}) {
            region->properties.m_outline.SetShow(shows.outline);
            region->properties.m_texture.SetShow(shows.texture);
            region->properties.m_fill.SetShow(shows.fill);
            region->properties.m_softEdge.SetShow(shows.soft);
        }
        Select({other});   // every case loads afresh
        Select({first, second});
        // Has to be read before the click, which replaces the undetermined state that the flag
        // check further down depends on.
        const bool mixed = Section(c.click)->GetCheckState() == wxCHK_UNDETERMINED;
        records.clear();
        ClickHeaderBox(Section(c.click));
        EXPECT_EQ(Section(c.click)->GetCheckState(), c.after);
        // Fatal on purpose, since `Sent()` below needs a record to read.
        ASSERT_EQ(records.size(), 1u) << "sent, a refusal too";
        EXPECT_EQ(show(c.click, first->properties), c.firstAfter);
        EXPECT_EQ(show(c.click, second->properties), c.secondAfter);
        // a refused mixed header leaves the bit clear; any taken click sets it
        EXPECT_EQ(showBit(c.click, Sent()), !mixed || c.after == wxCHK_UNCHECKED);
        // the section's controls follow the record's show value
        const int control = c.click == ID_OUTLINE   ? ID_OUTLINE_SIZE
                            : c.click == ID_TEXTURE ? ID_TEXTURE_SCALE
                            : c.click == ID_FILL    ? ID_FILL_OPACITY
                                                    : ID_SPREAD;
        // Compared with the panel's own record and not with a region, because after the refused
        // mixed click the two regions still differ.
        EXPECT_EQ(panel->FindWindow(control)->IsEnabled(), show(c.click, panel->m_properties));
    }
}

TEST_F(RegionPanelTest, DifferingOutlineShowsAndFillColoursAreMixedAndAPickedColourReachesBoth)
{
    CRegionItem* first = AddRegion(100);
    CRegionItem* second = AddRegion(300);
    for (auto [region, show, size, style] : {std::tuple{first, true, 3, OUTLINE_STYLE_SOLID},
                                             std::tuple{second, false, 5, OUTLINE_STYLE_DASH}}) {
        region->properties.m_outline.SetShow(show);
        region->properties.m_outline.SetSize(size);
        region->properties.m_outline.SetStyle(style);
        // Equal on both regions, in contrast to the sizes 3 and 5, so the opacity field has a
        // common value to show while the size field stays blank.
        region->properties.m_outline.SetOpacity(80);
    }
    first->properties.m_fill.SetColor(Color(255, 200, 0, 0));
    second->properties.m_fill.SetColor(Color(255, 0, 0, 200));
    // values no control edits pass through as each region has them
    first->properties.m_texture.SetWrap(true);
    second->properties.m_fill.SetStyle(OUTLINE_STYLE_DOT);
    // Taken once the regions hold their starting values, since the undo at the end has to bring
    // those back.
    Baseline();
    Select({first, second});
    EXPECT_EQ(Section(ID_OUTLINE)->GetCheckState(), wxCHK_UNDETERMINED);
    // A mixed outline show disables the section's controls, although one of the two regions has
    // its outline on.
    for (int id : {ID_OUTLINE_COLOR, ID_OUTLINE_STYLE, ID_OUTLINE_SIZE, ID_OUTLINE_OPACITY})
        EXPECT_FALSE(panel->FindWindow(id)->IsEnabled()) << id;
    EXPECT_EQ(Field(ID_OUTLINE_SIZE)->GetValue(), "");
    EXPECT_EQ(Field(ID_OUTLINE_OPACITY)->GetValue(), "80%") << "common values still show";
    EXPECT_TRUE(Style(ID_OUTLINE_STYLE)->HasNoSelection());
    auto* fill = Control<wxColourPickerInvalidCtrl>(panel, ID_FILL_COLOR);
    const wxImage swatch = fill->GetSwatch().ConvertToImage();
    // The pixel is taken from the centre, away from any border. It must match neither region's
    // fill, or the mixed swatch would look like a common colour.
    const wxColour middle(swatch.GetRed(swatch.GetWidth() / 2, swatch.GetHeight() / 2),
                          swatch.GetGreen(swatch.GetWidth() / 2, swatch.GetHeight() / 2),
                          swatch.GetBlue(swatch.GetWidth() / 2, swatch.GetHeight() / 2));
    EXPECT_NE(middle, wxColour(200, 0, 0));
    EXPECT_NE(middle, wxColour(0, 0, 200));

    // The value is laid out as alpha, red, green, blue: opaque, with red 0x30, green 0xA0 and blue
    // 0x50.
    PickColour(ID_FILL_COLOR, 0xFF30A050);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(codes[0], kRegionCode);
    for (CRegionItem* region : {first, second})
        EXPECT_EQ(region->properties.m_fill.GetColor().GetValue(), 0xFF30A050u);
    // From here on the checks cover what the pick must leave alone. The panel sends a whole record
    // for both regions, so a differing value that went along as if it were common would overwrite
    // one of them.
    EXPECT_TRUE(first->properties.m_outline.GetShow());
    EXPECT_FALSE(second->properties.m_outline.GetShow());
    EXPECT_EQ(first->properties.m_outline.GetSize(), 3);
    EXPECT_EQ(second->properties.m_outline.GetSize(), 5);
    EXPECT_EQ(second->properties.m_outline.GetStyle(), OUTLINE_STYLE_DASH);
    EXPECT_TRUE(first->properties.m_texture.GetWrap());
    EXPECT_FALSE(second->properties.m_texture.GetWrap());
    EXPECT_EQ(first->properties.m_fill.GetStyle(), OUTLINE_STYLE_SOLID);
    EXPECT_EQ(second->properties.m_fill.GetStyle(), OUTLINE_STYLE_DOT);
    doc->DocVarsUndo();
    EXPECT_EQ(second->properties.m_fill.GetColor().GetValue(), Color(255, 0, 0, 200).GetValue()) << "one step";
}

TEST_F(RegionPanelTest, AnAngleWithThreeDecimalsIsKeptAndTextWithoutANumberReadsZero)
{
    CRegionItem* region = AddRegion(100);
    region->properties.m_texture.SetAngle(12.345);
    Select({region});
    EXPECT_EQ(Field(ID_TEXTURE_ANGLE)->GetValue(), "12.35") << "no degree sign until left";
    // Passing through the field without typing must not read the text back. The field shows two
    // decimals, so parsing it would turn the stored 12.345 into 12.35.
    ClickOn(Field(ID_TEXTURE_ANGLE));
    user::Tab();
    EXPECT_EQ(Field(ID_TEXTURE_ANGLE)->GetValue(), "12.35" + kDegree);
    EXPECT_FALSE(panel->GetCore().GetTimer().IsRunning());
    EXPECT_TRUE(records.empty());
    EXPECT_EQ(region->properties.m_texture.GetAngle(), 12.345);

    // These are texts a C number parser may accept: not-a-number, infinity, and a value beyond the
    // double range of about 1.8e308. Treated as numbers, infinity would be clamped to 360 with a
    // message, and not-a-number would pass both bound comparisons; the panel has to read all three
    // as 0.
    for (const char* typed : {"nan", "inf", "1e400"}) {
        SCOPED_TRACE(typed);
        region->properties.m_texture.SetAngle(30);
        Select({region});
        records.clear();
        MessageBoxes boxes;
        TypeInto(Field(ID_TEXTURE_ANGLE), typed);
        user::Tab();
        // The result may go out on leaving or with the timer, so a pending timer is fired first,
        // and the check below asks for at least one record instead of an exact count.
        if (panel->GetCore().GetTimer().IsRunning())
            FireTimer();
        EXPECT_TRUE(boxes.messages.empty());
        ASSERT_FALSE(records.empty());
        EXPECT_EQ(Sent().m_texture.GetAngle(), 0);
        EXPECT_EQ(region->properties.m_texture.GetAngle(), 0);
        EXPECT_EQ(Field(ID_TEXTURE_ANGLE)->GetValue(), "0.00" + kDegree);
    }
}

TEST_F(RegionPanelTest, ABlankFieldTakesTheHiddenValueAndLeavesAlone)
{
    CRegionItem* first = AddRegion(100);
    CRegionItem* second = AddRegion(300);
    first->properties.m_outline.SetSize(3);
    second->properties.m_outline.SetSize(5);
    Select({first, second});
    ASSERT_EQ(Field(ID_OUTLINE_SIZE)->GetValue(), "");
    // The record holds some size even while the field is blank. The test does not fix which one,
    // only that it is a valid single digit and can be typed with one key.
    const int hidden = panel->m_properties.m_outline.GetSize();
    ASSERT_TRUE(hidden >= 1 && hidden <= 9);

    // a tab through the blank field changes nothing
    MessageBoxes boxes;
    // In the first test an emptied size field was corrected to 1 with a message. Here the blank
    // stands for differing values, so leaving it untouched must do neither.
    ClickOn(Field(ID_OUTLINE_SIZE));
    user::Tab();
    EXPECT_EQ(Field(ID_OUTLINE_SIZE)->GetValue(), "");
    EXPECT_TRUE(records.empty());
    EXPECT_TRUE(boxes.messages.empty());

    // the hidden value typed is a change for both
    TypeInto(Field(ID_OUTLINE_SIZE), wxString::Format("%d", hidden));
    // Focus is still in the field, so the value is waiting on the debounce timer.
    FireTimer();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_NE(Sent().m_outline.m_flags & CPropertyOutline::FLAG_SIZE, 0u);
    EXPECT_EQ(first->properties.m_outline.GetSize(), hidden);
    EXPECT_EQ(second->properties.m_outline.GetSize(), hidden);
}

TEST_F(RegionPanelTest, TypingDebouncesAndAColourWhileTheTimerRunsSendsBothOnce)
{
    CRegionItem* region = AddRegion(100);
    Select({region});
    TypeInto(Field(ID_TEXTURE_SCALE), "45");
    EXPECT_TRUE(records.empty());
    ASSERT_TRUE(panel->GetCore().GetTimer().IsRunning());
    // An immediate send takes the pending scale of 45 with it and stops the timer, so one record
    // carries both changes.
    PickColour(ID_OUTLINE_COLOR, 0xFF445566);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(codes[0], kRegionCode);
    EXPECT_FALSE(panel->GetCore().GetTimer().IsRunning());
    EXPECT_EQ(Sent().m_texture.GetScale(), 45);
    EXPECT_EQ(Sent().m_outline.GetColor().GetValue(), 0xFF445566u);
    EXPECT_EQ(region->properties.m_texture.GetScale(), 45);

    // the style and blend choices send at once, also the entry already stored
    Pick(ID_OUTLINE_STYLE, 3);
    Pick(ID_OUTLINE_STYLE, 3);
    Pick(ID_TEXTURE_BLEND, 2);
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(region->properties.m_outline.GetStyle(), OutlineStyle(3));
    // `Sent()` gives the latest record, here the one from the blend pick, so this also shows that
    // the style bit is still set in a later send.
    EXPECT_NE(Sent().m_outline.m_flags & CPropertyOutline::FLAG_STYLE, 0u);
    EXPECT_EQ(region->properties.m_texture.GetBlendMode(), BLEND_MODE_ALPHA);
    EXPECT_NE(Sent().m_texture.m_flags & CPropertyTexture::FLAG_BLEND_MODE, 0u);
}

TEST_F(RegionPanelTest, NamesAreTakenOnReturnAndOnLeavingOnlyWhenNewAndNotEmpty)
{
    CRegionItem* first = AddRegion(100);
    CRegionItem* second = AddRegion(300);
    first->properties.m_name.SetName("Vale");
    second->properties.m_name.SetName("Moor");
    Select({first, second});
    EXPECT_EQ(NameField(panel)->GetValue(), "");
    EXPECT_FALSE(NameField(panel)->IsEnabled()) << "differing names cannot be overwritten";

    Select({first});
    // Return is tried with the stored name and with an empty one. The loop ends with the field
    // empty and focused, which is the state the Tab below starts from.
    for (const char* name : {"Vale", ""}) {
        TypeInto(NameField(panel), name);
        wxUIActionSimulator().Char(WXK_RETURN);
        // The simulated key has to pass through the event loop first. Without the pump, the check
        // for no records could succeed merely because nothing had been handled yet.
        PumpFor(30);
        EXPECT_TRUE(records.empty()) << name;
    }
    user::Tab();
    EXPECT_TRUE(records.empty()) << "an emptied name is not taken on leaving either";
    EXPECT_EQ(first->properties.m_name.GetName(), "Vale");

    TypeInto(NameField(panel), "Fen");
    wxUIActionSimulator().Char(WXK_RETURN);
    PumpFor(30);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_NE(Sent().m_name.m_flags & CPropertyName::FLAG_NAME, 0u);
    EXPECT_EQ(first->properties.m_name.GetName(), "Fen");
    // Return has already stored "Fen", so losing focus must not send the same name a second time.
    user::Tab();
    EXPECT_EQ(records.size(), 1u) << "leaving with the stored name sends nothing";

    TypeInto(NameField(panel), "Heath");
    user::Tab();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(first->properties.m_name.GetName(), "Heath");
    EXPECT_EQ(second->properties.m_name.GetName(), "Moor");
}

TEST_F(RegionPanelTest, PresetsOnOneOnSeveralAndWhileLocked)
{
    CRegionItem* first = AddRegion(100);
    CRegionItem* second = AddRegion(300);
    first->properties.m_name.SetName("Vale");
    second->properties.m_name.SetName("Moor");

    // one region: every bit, its own name, sent as a preset
    Select({first});
    CRegionProperties preset;
    preset.m_name.SetName("Preset name");
    preset.m_fill.SetOpacity(44);
    preset.m_outline.SetSize(9);
    // The outline now holds size 9 but no bit that says so, which makes the 9 a value the preset
    // does not carry. The region must keep its size of 2.
    preset.m_outline.m_flags = 0;
    properties->SetFromPreset(&preset, ITEM_REGION, false);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(codes[0], kPresetRegionCode);
    // The preset's outline had no bits, yet the record sent has them all: with one region the
    // panel sends its full copy, in which the size is still the region's own 2.
    EXPECT_EQ(Sent().m_outline.m_flags, PROPERTY_FLAGS_RESET);
    EXPECT_EQ(Sent().m_name.m_flags, PROPERTY_FLAGS_RESET);
    EXPECT_EQ(first->properties.m_name.GetName(), "Vale");
    EXPECT_EQ(first->properties.m_fill.GetOpacity(), 44);
    EXPECT_EQ(first->properties.m_outline.GetSize(), 2) << "the copy's own where the preset has no bit";
    EXPECT_EQ(Field(ID_FILL_OPACITY)->GetValue(), "44%");

    // several: the preset's own bits, the name bit clear
    Select({first, second});
    CRegionProperties several;
    several.m_name.SetName("Preset name");
    several.m_fill.SetOpacity(66);
    several.m_outline.SetSize(9);
    several.m_outline.m_flags = 0;
    properties->SetFromPreset(&several, ITEM_REGION, true);
    // The records are not cleared between the parts of this test, so the counts run on and this
    // send is the second entry.
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(codes[1], kPresetRegionCode);
    EXPECT_EQ(Sent().m_name.m_flags & CPropertyName::FLAG_NAME, 0u);
    // With several regions the preset's empty outline flags go out as they are, because filling
    // them in would push one region's outline onto the others.
    EXPECT_EQ(Sent().m_outline.m_flags, 0u);
    EXPECT_EQ(second->properties.m_fill.GetOpacity(), 66);
    EXPECT_EQ(second->properties.m_outline.GetSize(), 2);
    EXPECT_EQ(second->properties.m_name.GetName(), "Moor");

    // locked: nothing at all
    Select({first});
    first->LockProperties(true);
    // Selected again after locking, so that the panel loads the region together with its lock.
    Select({first});
    ASSERT_TRUE(panel->m_bLocked);
    CRegionProperties refused;
    refused.m_fill.SetOpacity(11);
    properties->SetFromPreset(&refused, ITEM_REGION, false);
    EXPECT_EQ(records.size(), 2u);
    // 66 is what the preset for several regions left here, so the refused 11 did not arrive.
    EXPECT_EQ(first->properties.m_fill.GetOpacity(), 66);
    // The preset is passed by pointer, so an edit made before the lock was checked would show up
    // in the caller's object.
    EXPECT_EQ(refused.m_name.m_flags & CPropertyName::FLAG_NAME, CPropertyName::FLAG_NAME) << "untouched";
}

TEST_F(RegionPanelTest, ALockedPanelStaysLockedUnderANewRecordAndUnlocksByTheShows)
{
    CRegionItem* first = AddRegion(100);
    CRegionItem* second = AddRegion(300);
    second->properties.m_fill.SetOpacity(77);
    second->properties.m_softEdge.SetShow(false);
    for (CRegionItem* region : {second, first}) {
        Select({region});
        region->LockProperties(true);   // the selected region's lock, as its menu sets it
    }
    Select({first});
    ASSERT_TRUE(panel->m_bLocked);
    // Goes from one locked region to another with a different record. The fields must take the new
    // values without the load enabling them again by the section shows.
    Select({second});
    EXPECT_EQ(Field(ID_FILL_OPACITY)->GetValue(), "77%") << "shown";
    const int controls[] = {ID_OUTLINE_COLOR, ID_OUTLINE_STYLE, ID_OUTLINE_SIZE, ID_TEXTURE_SAMPLE, ID_TEXTURE_ANGLE,
                            ID_TEXTURE_BLEND, ID_FILL_COLOR,    ID_FILL_OPACITY, ID_SPREAD};
    for (int id : controls)
        EXPECT_FALSE(panel->FindWindow(id)->IsEnabled()) << id;
    EXPECT_FALSE(NameField(panel)->IsEnabled());
    EXPECT_TRUE(panel->FindWindow(ID_SAVE)->IsEnabled());
    // a click on a disabled header box does nothing
    ClickHeaderBox(Section(ID_FILL));
    EXPECT_EQ(Section(ID_FILL)->GetCheckState(), wxCHK_CHECKED);
    EXPECT_TRUE(records.empty());

    // an equal record with the lock again relocks; without it unlocks by the shows
    CRegionProperties same = panel->m_properties;
    std::vector<int> indices{7};
    EXPECT_FALSE(panel->SetProperties(same, &indices, true));
    EXPECT_EQ(panel->m_indices, indices);
    EXPECT_TRUE(panel->m_bLocked);
    EXPECT_FALSE(panel->SetProperties(same, nullptr, false));
    EXPECT_FALSE(panel->m_bLocked);
    // The second region's soft edge is off, so the spread field stays disabled after unlocking,
    // while the other controls belong to sections that are on.
    for (int id : controls)
        EXPECT_EQ(panel->FindWindow(id)->IsEnabled(), id != ID_SPREAD) << id;
    EXPECT_TRUE(NameField(panel)->IsEnabled());
}

TEST_F(RegionPanelTest, CollapseNotShownFoldsOnlySwitchedOffSections)
{
    CRegionItem* first = AddRegion(100);
    CRegionItem* second = AddRegion(300);
    first->properties.m_texture.SetShow(false);
    second->properties.m_texture.SetShow(true);   // mixed
    first->properties.m_softEdge.SetShow(false);
    second->properties.m_softEdge.SetShow(false);   // off
    Select({first, second});
    // Folded beforehand because a call that set each section by its show value would open this one
    // again.
    Section(ID_FILL)->Collapse(true);   // checked, folded by the user
    panel->CollapseNotShown();
    EXPECT_TRUE(Section(ID_SOFT_EDGE)->IsCollapsed());
    EXPECT_FALSE(Section(ID_TEXTURE)->IsCollapsed());
    EXPECT_FALSE(Section(ID_OUTLINE)->IsCollapsed());
    EXPECT_TRUE(Section(ID_FILL)->IsCollapsed()) << "never expanded";
}

TEST_F(RegionPanelTest, TheSaveImageFollowsTemperatureAndSize)
{
    std::vector<wxString> asked;
    // The watcher keeps a reference to the local `asked`, so it has to be replaced by an empty one
    // before this test ends. That happens ahead of the fatal check below, which could leave the
    // test early.
    WatchResourceImagesForTesting([&asked](const wxString& name) { asked.push_back(name); });
    properties->SetAppColorTemp(APP_COLOR_WARM);
    properties->SetUISize(UI_SIZE_LARGE);
    WatchResourceImagesForTesting({});
    // The path joins both settings, Orange for the warm temperature and LG for the large size. It
    // is searched for in the list because other images may be asked for during the same changes.
    EXPECT_NE(std::find(asked.begin(), asked.end(), "/Dialog Buttons/Orange/SaveLG"), asked.end());
    auto* save = Control<wxBitmapButton>(panel, ID_SAVE);
    ASSERT_TRUE(save->GetBitmapLabel().IsOk());
    EXPECT_EQ(save->GetBitmapLabel().GetWidth(), kButtonImageLarge);
    EXPECT_EQ(save->GetToolTipText(), "Save Preset");

    // a size beyond the three keeps the image
    asked.clear();
    WatchResourceImagesForTesting([&asked](const wxString& name) { asked.push_back(name); });
    // Called on the panel directly with a value outside the named sizes. The panel must skip the
    // lookup altogether, and the button keeps its large image.
    panel->SetUISize(UISize(3));
    WatchResourceImagesForTesting({});
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(save->GetBitmapLabel().GetWidth(), kButtonImageLarge);
}

} // namespace
