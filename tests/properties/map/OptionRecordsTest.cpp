// The automatic label, map, note and import option records.
#include <gtest/gtest.h>

#include "properties/RecordTestSupport.h"
#include "archive/settings/Defaults.h"
#include "properties/map/AutoLabelOptions.h"
#include "properties/map/ImportProperties.h"
#include "properties/map/MapProperties.h"
#include "properties/annotation/NotesProperties.h"

using namespace records_test;
using Gdiplus::Color;

namespace {

using Member = CAutoLabelOptions::Member;

// ---------------------------------------------------------------- automatic labels

TEST(AutoLabelOptions, DefaultsPerMember)
{
    // Each row ties a member index to the item kind that must map to it and to that member's
    // default font size. The other defaults are the same for all nine members, so the loop checks
    // them against literals.
    struct Row {
        Member member;
        ItemType kind;
        int fontSize;
    };
    const Row rows[] = {
        {CAutoLabelOptions::MEMBER_LANDMASS, ITEM_LANDMASS, 30},
        {CAutoLabelOptions::MEMBER_REGION, ITEM_REGION, 20},
        {CAutoLabelOptions::MEMBER_BOUNDARY, ITEM_BOUNDARY, 20},
        {CAutoLabelOptions::MEMBER_WATER, ITEM_WATER, 18},
        {CAutoLabelOptions::MEMBER_FEATURE, ITEM_FEATURE, 16},
        {CAutoLabelOptions::MEMBER_ROAD, ITEM_ROAD, 18},
        {CAutoLabelOptions::MEMBER_RAILROAD, ITEM_RAILROAD, 18},
        {CAutoLabelOptions::MEMBER_TRAVEL_ROUTE, ITEM_TRAVEL_ROUTE, 18},
        {CAutoLabelOptions::MEMBER_RIVER, ITEM_RIVER, 18},
    };
    const CAutoLabelOptions options;
    for (const Row& row : rows) {
        // MemberOf is checked in the same pass as the defaults, so a reordering of the member
        // indexes shows up here together with the font sizes it would mix up.
        EXPECT_EQ(row.member, CAutoLabelOptions::MemberOf(row.kind)) << row.kind;
        const auto& label = options.m_labels[row.member];
        EXPECT_FALSE(label.show) << row.member;
        EXPECT_EQ(label.opacity, 100) << row.member;
        EXPECT_EQ(label.font.GetFace(), "Arial") << row.member;
        EXPECT_EQ(label.font.GetSize(), row.fontSize) << row.member;
        EXPECT_FALSE(label.font.GetBold());
        EXPECT_FALSE(label.font.GetItalic());
        EXPECT_FALSE(label.font.GetUnderlined());
        // Opaque black. The alpha byte is part of the value, so 0x00000000 would fail here
        // although its red, green and blue are the same.
        EXPECT_EQ(label.font.GetColor().GetValue(), 0xFF000000U);
        EXPECT_EQ(label.font.m_flags, 0xFFFFU);
    }
    // Kinds without an automatic label give -1, so a caller has to test the result before using it
    // as an index into m_labels.
    EXPECT_EQ(CAutoLabelOptions::MemberOf(ITEM_PATH), -1);
    EXPECT_EQ(CAutoLabelOptions::MemberOf(ITEM_LABEL), -1);

    // the same values as the factory defaults' groups, in member order
    const CDefaults d;
    // The groups in CDefaults are numbered from one and the members from zero: member 4 goes with
    // autoLabelFont5Size and member 8 with autoLabelFont9Face. The first group carries no number
    // at all.
    EXPECT_EQ(options.m_labels[0].font.GetSize(), d.autoLabelFontSize);
    EXPECT_EQ(options.m_labels[4].font.GetSize(), d.autoLabelFont5Size);
    EXPECT_EQ(options.m_labels[8].font.GetFace(), d.autoLabelFont9Face);
    EXPECT_EQ(options.m_labels[8].opacity, d.autoLabelOpacity9);
}

// Assignment treats the two halves of a label differently: show and opacity are always taken over,
// while a font value is taken over only if its bit is set in the source font's flag word.
TEST(AutoLabelOptions, AssignmentCopiesShowAndOpacityAndGuardsFonts)
{
    CAutoLabelOptions source;
    auto& feature = source.m_labels[CAutoLabelOptions::MEMBER_FEATURE];
    feature.show = true;
    feature.opacity = 40;
    feature.font.SetSize(44.0);
    feature.font.SetFace("Liberation Sans");
    // The bit is cleared after the font's setters have run, so the assignment sees exactly this
    // word, whatever a setter does to it.
    feature.font.m_flags = 0xFFFF & ~CPropertyFont::FLAG_SIZE;

    CAutoLabelOptions target;
    target = source;
    const auto& result = target.m_labels[CAutoLabelOptions::MEMBER_FEATURE];
    EXPECT_TRUE(result.show);
    EXPECT_EQ(result.opacity, 40);
    // The source holds 44, but with the size bit clear the target keeps the 16 it was constructed
    // with as a feature label.
    EXPECT_EQ(result.font.GetSize(), 16.0) << "size bit clear";
    EXPECT_EQ(result.font.GetFace(), "Liberation Sans");
    // The flag word itself is copied whole, including the cleared bit, so a further assignment
    // from the target would leave out the size as well.
    EXPECT_EQ(result.font.m_flags, 0xFFFFU & ~CPropertyFont::FLAG_SIZE);
}

// Equality is stricter than assignment: it looks at the font's flag word and at the alpha of its
// colour. Each case changes one value in a fresh record, so a failure points at one comparison.
TEST(AutoLabelOptions, Comparison)
{
    struct Case {
        const char* what;
        // The lambdas in the table capture nothing and so convert to this plain function pointer;
        // a change that needs outside data would not fit here.
        void (*change)(CAutoLabelOptions&);
        bool equal;
    };
    const Case cases[] = {
        {"nothing", [](CAutoLabelOptions&) {}, true},
        {"river show", [](CAutoLabelOptions& o) { o.m_labels[8].show = true; }, false},
        {"region opacity", [](CAutoLabelOptions& o) { o.m_labels[1].opacity = 50; }, false},
        {"water font flags", [](CAutoLabelOptions& o) { o.m_labels[3].font.m_flags = 0; }, false},
        {"road font colour alpha", [](CAutoLabelOptions& o) { o.m_labels[5].font.SetColor(Color(0x7F000000U)); },
            false},
    };
    for (const Case& c : cases) {
        const CAutoLabelOptions a;
        CAutoLabelOptions b;
        c.change(b);
        EXPECT_EQ(a == b, c.equal) << c.what;
        EXPECT_EQ(a != b, !c.equal) << c.what;
    }
}

// Gives each member its own opacity, face, size and colour, so values that end up in the wrong
// member break equality. Member 4, for example, gets show on, opacity 14, "Face 4", size 12,
// italic only and colour 0xFF000004.
CAutoLabelOptions ChangedAutoLabels()
{
    CAutoLabelOptions options;
    for (int i = 0; i < CAutoLabelOptions::MEMBER_COUNT; ++i) {
        options.m_labels[i].show = i % 2 == 0;
        options.m_labels[i].opacity = 10 + i;
        // The remainder of i by 3 sets exactly one style per member: bold for 0, 3 and 6, italic
        // for 1, 4 and 7, underlined for 2, 5 and 8. A swap of two style flags therefore cannot go
        // unnoticed.
        options.m_labels[i].font.Set(wxString::Format("Face %d", i), 8 + i, i % 3 == 0, i % 3 == 1, i % 3 == 2,
            Color(0xFF000000U + i));
    }
    return options;
}

// Checks that the order of the values in a file is mapped to the right members. A round trip alone
// could not pin the file order, because storing and loading with the same wrong order would cancel
// out; the search in the XML text does that.
TEST(AutoLabelOptions, OnlyTheRiverShownSurvivesStorage)
{
    CAutoLabelOptions stored;
    stored.m_labels[CAutoLabelOptions::MEMBER_RIVER].show = true;
    stored.m_labels[CAutoLabelOptions::MEMBER_RIVER].opacity = 55;
    for (Form form : kAllForms) {
        CAutoLabelOptions loaded;
        // The labels start out shown, so the eight hidden ones prove that the load wrote a value
        // and did not just leave a default in place.
        for (auto& label : loaded.m_labels)
            label.show = true;
        RoundTrip(form, [&](CXMLArchive& ar) { stored.Serialize(ar, 0, 27); },
            [&](CXMLArchive& ar) { loaded.Serialize(ar, 0, 27); });
        for (int i = 0; i < CAutoLabelOptions::MEMBER_COUNT; ++i)
            EXPECT_EQ(loaded.m_labels[i].show, i == CAutoLabelOptions::MEMBER_RIVER) << i << " " << FormName(form);
        EXPECT_EQ(loaded.m_labels[CAutoLabelOptions::MEMBER_RIVER].opacity, 55);
    }
    // the river's is the sixth "Show", its opacity the ninth "Opacity"
    const std::string xml = StoreXmlText([&](CXMLArchive& ar) { stored.Serialize(ar, 0, 27); });
    // In member order the river is index 8, the last, yet its "Show" comes sixth. The indentation
    // is part of the search text, which makes the nine lines match only as one unbroken run.
    const std::string shows = "        <Show>0</Show>\n        <Show>0</Show>\n        <Show>0</Show>\n"
                              "        <Show>0</Show>\n        <Show>0</Show>\n        <Show>1</Show>\n"
                              "        <Show>0</Show>\n        <Show>0</Show>\n        <Show>0</Show>\n";
    EXPECT_NE(xml.find(shows), std::string::npos) << xml;
    // The river's 55 directly follows another label's default 100 and directly precedes the first
    // font, which makes it the last opacity. So shows and opacities are stored in different member
    // orders.
    EXPECT_NE(xml.find("<Opacity>100</Opacity>\n        <Opacity>55</Opacity>\n        <FontProp>"), std::string::npos);
}

// Serialize works in both directions, depending on the archive it is given, so storing and loading
// share one method and one order of values. Equality covers the flag words as well.
TEST(AutoLabelOptions, StoresAndLoadsInEveryForm)
{
    CAutoLabelOptions stored = ChangedAutoLabels();
    for (Form form : kAllForms) {
        CAutoLabelOptions loaded;
        RoundTrip(form, [&](CXMLArchive& ar) { stored.Serialize(ar, 0, 27); },
            [&](CXMLArchive& ar) { loaded.Serialize(ar, 0, 27); });
        EXPECT_TRUE(loaded == stored) << FormName(form);
    }
}

// Builds a version 0.18 file by hand, where a font size is an integer. The values come in three
// blocks: nine shows, nine opacities, nine fonts. The binary form is read by position, so a size
// read with another width would shift the fonts behind it.
TEST(AutoLabelOptions, FontsOfOlderFilesHoldIntegerSizes)
{
    // The header carries version 0.18, and the load step below takes its version from there.
    BinaryFileBuilder file(0, 18);
    for (int i = 0; i < 9; ++i)
        file.Bool(i == 0);  // Boundary shown
    for (int i = 0; i < 9; ++i)
        file.Int(60 + i);
    for (int i = 0; i < 9; ++i)
        file.String("Arial").Int(11 + i).Bool(false).Bool(false).Bool(false).UInt(0xFF000000U);
    CAutoLabelOptions loaded;
    EXPECT_TRUE(LoadBinaryFile(file, [&](CXMLArchive& ar) {
        int major = 0;
        int minor = 0;
        // The version comes from the file and not from a constant, so the same step would follow
        // the header if the builder were given another version.
        ar.GetFileSpecVersion(&major, &minor);
        loaded.Serialize(ar, major, minor);
    }));
    EXPECT_TRUE(loaded.m_labels[CAutoLabelOptions::MEMBER_BOUNDARY].show);
    EXPECT_FALSE(loaded.m_labels[CAutoLabelOptions::MEMBER_LANDMASS].show);
    // The river's opacity is the ninth: 60 + 8 = 68.
    EXPECT_EQ(loaded.m_labels[CAutoLabelOptions::MEMBER_RIVER].opacity, 68);
    // Its font is the ninth as well, so the stored integer is 11 + 8 = 19, and it arrives as a
    // floating point size.
    EXPECT_EQ(loaded.m_labels[CAutoLabelOptions::MEMBER_RIVER].font.GetSize(), 19.0);
}

// Compares the stored text with the data file character by character, so a change of element
// names, order or indentation fails here even if the record could still read its own output. The
// data file is then loaded on its own to show that it gives the same record.
TEST(AutoLabelOptions, GoldenXml)
{
    CAutoLabelOptions record = ChangedAutoLabels();
    const std::string text = StoreXmlText([&](CXMLArchive& ar) { record.Serialize(ar, 0, 27); });
    EXPECT_EQ(text, ReadDataFile("AutoLabelOptions.xml")) << text;
    CAutoLabelOptions loaded;
    LoadXmlText(ReadDataFile("AutoLabelOptions.xml"), [&](CXMLArchive& ar) { loaded.Serialize(ar, 0, 27); });
    EXPECT_TRUE(loaded == record);
}

// ---------------------------------------------------------------- map properties

TEST(MapProperties, DefaultsAreThoseOfTheFactoryDefaults)
{
    // Some fields are compared with CDefaults and some with literals. The first kind follows a
    // change of the factory defaults; the second fails on it and so pins the actual number.
    const CDefaults d;
    const CMapProperties m;
    EXPECT_EQ(m.m_sizePreset, d.mapSizePreset);
    EXPECT_EQ(m.m_size, wxSize(d.mapSizeWidth, d.mapSizeHeight));
    EXPECT_EQ(m.m_size, wxSize(10, 10));
    EXPECT_EQ(m.m_widthUnit, d.mapSizeUnit);
    EXPECT_EQ(m.m_heightUnit, d.mapSizeUnit2);
    EXPECT_EQ(m.m_scaleUnit, d.mapSizeUnit3);
    EXPECT_EQ(m.m_orientation, MAP_ORIENTATION_LANDSCAPE);
    EXPECT_EQ(m.m_resolutionUnit, RES_UNIT_PX_PER_IN);
    EXPECT_EQ(m.m_resolution, 300.0);
    EXPECT_EQ(m.m_worldUnitValue, 1.0);
    EXPECT_EQ(m.m_mapUnitValue, 100.0);
    EXPECT_EQ(m.m_worldUnit, "mi");
}

// The three size units differ from each other, and the two scale values do too, so exchanging
// fields while storing or loading would make the record unequal.
CMapProperties ChangedMap()
{
    CMapProperties m;
    m.m_sizePreset = SIZE_PRESET_A4;
    m.m_size = wxSize(2480, 3508);
    m.m_widthUnit = SIZE_UNIT_INCHES;
    m.m_heightUnit = SIZE_UNIT_CENTIMETERS;
    m.m_scaleUnit = SIZE_UNIT_MILLIMETERS;
    m.m_orientation = MAP_ORIENTATION_PORTRAIT;
    m.m_resolutionUnit = RES_UNIT_PX_PER_CM;
    m.m_resolution = 118.11;
    m.m_worldUnitValue = 2.5;
    m.m_mapUnitValue = 12.75;
    m.m_worldUnit = "km";
    return m;
}

TEST(MapProperties, ComparisonAndAssignment)
{
    CMapProperties a;
    CMapProperties b;
    EXPECT_TRUE(a == b);
    b.m_worldUnit = "km";
    EXPECT_FALSE(a == b) << "world units mi and km";
    EXPECT_TRUE(a != b);
    b = ChangedMap();
    EXPECT_TRUE(b == ChangedMap());
    // A difference of 0.00000001 is enough for inequality, so there is no tolerance that could
    // hide a loss of precision in storage.
    b.m_resolution = 118.11000001;
    EXPECT_FALSE(b == ChangedMap()) << "doubles compare exactly";
}

// Since doubles are compared exactly, each form has to bring back 118.11 as the very same double,
// which means that a text form must write enough digits for it.
TEST(MapProperties, StoresAndLoadsInEveryForm)
{
    CMapProperties stored = ChangedMap();
    for (Form form : kAllForms) {
        CMapProperties loaded;
        RoundTrip(form, [&](CXMLArchive& ar) { stored.Serialize(ar); }, [&](CXMLArchive& ar) { loaded.Serialize(ar); });
        EXPECT_TRUE(loaded == stored) << FormName(form);
    }
}

TEST(MapProperties, GoldenXml)
{
    CMapProperties record = ChangedMap();
    const std::string text = StoreXmlText([&](CXMLArchive& ar) { record.Serialize(ar); });
    EXPECT_EQ(text, ReadDataFile("MapProperties.xml")) << text;
    CMapProperties loaded;
    LoadXmlText(ReadDataFile("MapProperties.xml"), [&](CXMLArchive& ar) { loaded.Serialize(ar); });
    EXPECT_TRUE(loaded == record);
}

// An enumeration value is checked after loading, because a file can hold any integer. The cases
// lie below the range (-1) as well as above it (such as 4 for a size unit).
TEST(MapProperties, LoadedEnumerationsOutOfRangeBecomeDefaults)
{
    CMapProperties stored = ChangedMap();
    stored.m_sizePreset = static_cast<SizePreset>(10);
    stored.m_widthUnit = static_cast<SizeUnit>(-1);
    stored.m_heightUnit = static_cast<SizeUnit>(4);
    stored.m_scaleUnit = static_cast<SizeUnit>(100);
    stored.m_resolutionUnit = static_cast<ResUnit>(3);
    stored.m_orientation = static_cast<MapOrientation>(2);
    for (Form form : kAllForms) {
        // The target starts with other valid values, such as inches and portrait, so the defaults
        // expected below can only have been put there by the load.
        CMapProperties loaded = ChangedMap();
        RoundTrip(form, [&](CXMLArchive& ar) { stored.Serialize(ar); }, [&](CXMLArchive& ar) { loaded.Serialize(ar); });
        EXPECT_EQ(loaded.m_sizePreset, SIZE_PRESET_CUSTOM) << FormName(form);
        EXPECT_EQ(loaded.m_widthUnit, SIZE_UNIT_PIXELS) << FormName(form);
        EXPECT_EQ(loaded.m_heightUnit, SIZE_UNIT_PIXELS) << FormName(form);
        EXPECT_EQ(loaded.m_scaleUnit, SIZE_UNIT_PIXELS) << FormName(form);
        EXPECT_EQ(loaded.m_resolutionUnit, RES_UNIT_PX_PER_IN) << FormName(form);
        EXPECT_EQ(loaded.m_orientation, MAP_ORIENTATION_LANDSCAPE) << FormName(form);
        EXPECT_EQ(loaded.m_worldUnit, "km") << FormName(form);
    }
}

// ---------------------------------------------------------------- notes

TEST(NotesProperties, Defaults)
{
    const CDefaults d;
    const CNotesProperties note;
    EXPECT_EQ(note.m_title, d.noteTitle);
    EXPECT_EQ(note.m_text, " ") << "a single blank, not empty";
    EXPECT_EQ(note.m_font.GetFace(), "Arial");
    EXPECT_EQ(note.m_font.GetSize(), 12.0);
    EXPECT_FALSE(note.m_font.GetBold());
    EXPECT_FALSE(note.m_font.GetItalic());
    EXPECT_FALSE(note.m_font.GetUnderlined());
    // Transparent black: unlike the fonts of the automatic labels, the default note font has alpha
    // 0.
    EXPECT_EQ(note.m_font.GetColor().GetValue(), 0x00000000U);
    EXPECT_EQ(note.m_font.m_flags, 0xFFFFU);
    // White with alpha 0. The comparison takes in the alpha byte, so opaque white would fail.
    EXPECT_EQ(note.m_color.GetValue(), 0x00FFFFFFU);
    EXPECT_EQ(note.m_alignH, ALIGN_H_LEFT);
    EXPECT_EQ(note.m_noteType, NOTE_TYPE_LOCATION);
}

CNotesProperties ChangedNote()
{
    CNotesProperties note;
    note.m_title = "Dragon lair";
    // The backslash, braces, line break and angle brackets must come back unchanged. In the XML
    // forms the brackets have to be escaped, or "<b>" would be read as an element.
    note.m_text = "{\\rtf1 Beware}\n<b>hoard</b>";
    note.m_color = Color(0xFF102030U);
    note.m_alignH = ALIGN_H_RIGHT;
    note.m_noteType = NOTE_TYPE_HISTORY;
    note.m_font.Set("Liberation Mono", 9, true, true, false, Color(0xFF400000U));
    return note;
}

// Title, text, colour, alignment and type have no flag bits and are copied outright; the font's
// values pass only under its own bits. With just the bold bit set, the target gets bold but keeps
// its default face Arial.
TEST(NotesProperties, AssignmentGuardsOnlyTheFont)
{
    CNotesProperties source = ChangedNote();
    source.m_font.m_flags = CPropertyFont::FLAG_BOLD;
    CNotesProperties target;
    target = source;
    EXPECT_EQ(target.m_title, "Dragon lair");
    EXPECT_EQ(target.m_text, source.m_text);
    EXPECT_EQ(target.m_color.GetValue(), 0xFF102030U);
    EXPECT_EQ(target.m_alignH, ALIGN_H_RIGHT);
    EXPECT_EQ(target.m_noteType, NOTE_TYPE_HISTORY);
    EXPECT_TRUE(target.m_font.GetBold());
    EXPECT_FALSE(target.m_font.GetItalic()) << "italic bit clear";
    EXPECT_EQ(target.m_font.GetFace(), "Arial");
    EXPECT_EQ(target.m_font.m_flags, CPropertyFont::FLAG_BOLD);
}

TEST(NotesProperties, StoresAndLoadsInEveryFormButTheColour)
{
    CNotesProperties stored = ChangedNote();
    for (Form form : kAllForms) {
        // The record is stored with one value of the last argument and loaded with the opposite
        // one, in both combinations. The load would go wrong if that argument changed the layout.
        for (bool fourth : {false, true}) {
            CNotesProperties loaded;
            RoundTrip(form, [&](CXMLArchive& ar) { stored.Serialize(ar, 0, 27, fourth); },
                [&](CXMLArchive& ar) { loaded.Serialize(ar, 0, 27, !fourth); });
            EXPECT_EQ(loaded.m_title, stored.m_title) << FormName(form);
            EXPECT_EQ(loaded.m_text, stored.m_text) << FormName(form);
            EXPECT_EQ(loaded.m_alignH, ALIGN_H_RIGHT) << FormName(form);
            EXPECT_EQ(loaded.m_noteType, NOTE_TYPE_HISTORY) << FormName(form);
            EXPECT_TRUE(loaded.m_font == stored.m_font) << FormName(form);
            EXPECT_EQ(loaded.m_color.GetValue(), 0x00FFFFFFU) << "the colour is not stored";
        }
    }
}

// The fields are compared one by one, because the colour is not in the file: the loaded note has
// the default colour while the record has 0xFF102030.
TEST(NotesProperties, GoldenXml)
{
    CNotesProperties record = ChangedNote();
    const std::string text = StoreXmlText([&](CXMLArchive& ar) { record.Serialize(ar, 0, 27); });
    EXPECT_EQ(text, ReadDataFile("NotesProperties.xml")) << text;
    CNotesProperties loaded;
    LoadXmlText(ReadDataFile("NotesProperties.xml"), [&](CXMLArchive& ar) { loaded.Serialize(ar, 0, 27); });
    EXPECT_EQ(loaded.m_title, record.m_title);
    EXPECT_EQ(loaded.m_text, record.m_text);
    EXPECT_TRUE(loaded.m_font == record.m_font);
}

TEST(NotesProperties, LoadedEnumerationsOutOfRangeBecomeDefaults)
{
    CNotesProperties stored = ChangedNote();
    stored.m_alignH = static_cast<AlignH>(3);
    stored.m_noteType = static_cast<NoteType>(-2);
    // Starts as right-aligned history, so left and location below must come from the load and not
    // from construction.
    CNotesProperties loaded = ChangedNote();
    RoundTrip(Form::Memory, [&](CXMLArchive& ar) { stored.Serialize(ar, 0, 27); },
        [&](CXMLArchive& ar) { loaded.Serialize(ar, 0, 27); });
    EXPECT_EQ(loaded.m_alignH, ALIGN_H_LEFT);
    EXPECT_EQ(loaded.m_noteType, NOTE_TYPE_LOCATION);
}

// ---------------------------------------------------------------- import

TEST(ImportProperties, DefaultsImportALandmass)
{
    const CImportProperties record;
    EXPECT_TRUE(record.m_name.empty());
    EXPECT_EQ(record.m_itemType, ITEM_LANDMASS);
    EXPECT_FALSE(record.m_closed);
    EXPECT_TRUE(record.m_import);

    // The record has to work as a vector element: the copy is made after the changes and must
    // carry the name and the closed flag along.
    std::vector<CImportProperties> list(2);
    list[1].m_name = "coast";
    list[1].m_closed = true;
    const std::vector<CImportProperties> copy = list;
    EXPECT_EQ(copy[1].m_name, "coast");
    EXPECT_TRUE(copy[1].m_closed);
}

}  // namespace
