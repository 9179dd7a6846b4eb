// Presets: the extension table, saving through the save-preset dialog into a temporary data
// folder, loading back, refused names and failed writes, and the preset comparison.
#include <gtest/gtest.h>
#include <tinyxml2.h>

#include "PresetTestSupport.h"
#include "archive/settings/Preset.h"
#include "archive/settings/Theme.h"

namespace {

// The kind is a plain int so that the table can also hold numbers outside the range of kinds, such
// as -1 and 1000. An empty extension marks a kind that has no presets.
struct ExtensionCase
{
    int type;
    const char* extension;
};

// Kinds are written as numbers and not as enumerators, so renumbering ItemType fails the table
// test instead of passing unnoticed. The round-trip test below walks the same table, so a new row
// is saved and loaded there as well.
const ExtensionCase kExtensions[] = {
    {1, ".vttcn"},  {2, ".vttlm"},  {3, ".vttrg"},  {4, ".vttbo"},  {5, ".vttlk"},  {6, ".vttrv"},
    {7, ".vttrd"},  {8, ".vttsr"},  {9, ".vttcr"},  {10, ".vttrm"}, {11, ".vttcv"}, {12, ".vttpl"},
    {13, ".vttwl"}, {14, ".vttsu"}, {15, ".vttst"}, {16, ".vttdw"}, {17, ".vttpt"}, {18, ".vttsm"},
    {19, ".vttzn"}, {20, ".vttsh"}, {21, ".vttrr"}, {22, ".vttln"}, {23, ".vttpo"}, {24, ".vttbd"},
    {25, ".vttcw"}, {26, ".vttwt"}, {27, ".vttbr"}, {28, ".vttls"}, {29, ".vttct"}, {30, ".vttwr"},
    {32, ".vltlg"}, {33, ".vttlb"},
    // no presets
    {0, ""},        {31, ""},       {34, ""},       {35, ""},       {36, ""},       {37, ""},
    {40, ""},       {43, ""},       {-1, ""},       {1000, ""},
};

// The second argument asks for a file pattern, which is the extension with a star in front. Kind 2
// gives ".vttlm" and "*.vttlm"; a kind without presets gives an empty string and a bare "*".
TEST(PresetExtension, Table)
{
    for (const ExtensionCase& c : kExtensions) {
        const ItemType type = static_cast<ItemType>(c.type);
        EXPECT_EQ(GetPresetExtensionFromItemType(type, false), c.extension) << "kind " << c.type;
        EXPECT_EQ(GetPresetExtensionFromItemType(type, true), wxString("*") + c.extension) << "kind " << c.type;
    }
}

// The preset's record of its kind, from a preset set to that kind.
CItemProperties* RecordOf(CPreset& preset, int type)
{
    // The kind has to be set before the record is fetched, because GetProperties chooses the
    // record by m_itemType and gives null for ITEM_NONE. The pointer refers to a record inside the
    // preset, so the preset must outlive it.
    preset.m_itemType = static_cast<ItemType>(type);
    return preset.GetProperties();
}

// The element names directly below the root of an XML file.
std::vector<std::string> TopElements(const std::string& path)
{
    tinyxml2::XMLDocument doc;
    std::vector<std::string> names;
    // A file that does not load gives an empty list, so the caller's comparison with the expected
    // names fails without a root element being touched.
    if (doc.LoadFile(path.c_str()) != tinyxml2::XML_SUCCESS)
        return names;
    for (auto* e = doc.RootElement()->FirstChildElement(); e; e = e->NextSiblingElement())
        names.push_back(e->Name());
    return names;
}

}  // namespace

// Each kind goes the whole way: a record is saved under the names the scripted dialog returns, the
// file is inspected, and a fresh preset loads it back. The assertions inside the loop end the test
// at the first kind that fails them.
TEST_F(PresetFolderTest, EveryKindSavesToItsFileAndLoadsBack)
{
    for (const ExtensionCase& c : kExtensions) {
        if (c.extension[0] == '\0')
            continue;
        SCOPED_TRACE(c.type);
        CPreset source;
        CItemProperties* record = RecordOf(source, c.type);
        ASSERT_NE(record, nullptr);
        ASSERT_EQ(record->GetItemType(), c.type);
        const wxString name = wxString::Format("Saved %d", c.type);
        // The record is called "Saved 2" while the preset is called "Preset 2", so the name check
        // after loading cannot be satisfied by the preset name passed to LoadPreset.
        record->m_name.SetName(name);

        services.answerPreset = wxString::Format("Preset %d", c.type);
        // The services object lives for the whole loop. Without this the second kind would find
        // two posts where exactly one is expected.
        services.posted.clear();
        SavePreset(static_cast<ItemType>(c.type), record);

        EXPECT_EQ(services.askedExtension, c.extension);
        const std::string file = ThemeDir("My Theme") + "/Preset " + std::to_string(c.type) + c.extension;
        ASSERT_TRUE(ArchiveFileExists(file));
        // only the record's own property group, named after its kind
        wxString expectedGroup = GetLabelFromType(static_cast<ItemType>(c.type));
        // The group name is the label without spaces plus "Prop", as in "LandmassProp"; an XML
        // element name cannot contain a space.
        expectedGroup.Replace(" ", "");
        EXPECT_EQ(TopElements(file), std::vector<std::string>{(expectedGroup + "Prop").ToStdString()});
        ASSERT_EQ(services.posted.size(), 1u);
        EXPECT_EQ(services.posted[0].type, c.type);
        EXPECT_EQ(services.posted[0].theme, "My Theme");
        EXPECT_EQ(services.posted[0].preset, services.answerPreset);

        // A new preset starts with default records, so the saved name can reach it only through
        // the file.
        CPreset loaded;
        const wxString fileName = services.answerPreset + c.extension;
        loaded.LoadPreset(wxString::FromUTF8(file), "My Theme", services.answerPreset, fileName,
                          static_cast<ItemType>(c.type));
        EXPECT_EQ(loaded.GetItemType(), c.type);
        EXPECT_EQ(loaded.GetFilePath(), wxString::FromUTF8(file));
        EXPECT_EQ(loaded.GetThemeName(), "My Theme");
        EXPECT_EQ(loaded.GetPresetName(), services.answerPreset);
        EXPECT_EQ(loaded.GetFileName(), fileName);
        ASSERT_NE(loaded.GetProperties(), nullptr);
        EXPECT_EQ(loaded.GetProperties()->m_name.GetName(), name) << "the record came from the file";
        EXPECT_TRUE(loaded.IsPresetEqual(record));
    }
    // The messages are not cleared inside the loop, so a complaint about any one of the kinds
    // shows up here.
    EXPECT_TRUE(services.messages.empty());
}

TEST_F(PresetFolderTest, ChangedValuesSurviveTheFile)
{
    CTheme changed;
    changed.m_landmass.m_opacity = 42;
    // The colour is opaque and its red, green and blue bytes all differ, so channels swapped on
    // the way through the file would break the comparison.
    changed.m_landmass.m_fill.SetColor(Gdiplus::Color(0xFF123456U));
    changed.m_landmass.m_name.SetName("Forest");
    services.answerPreset = "Forest";
    SavePreset(ITEM_LANDMASS, &changed.m_landmass);
    const std::string file = ThemeDir("My Theme") + "/Forest.vttlm";
    ASSERT_TRUE(ArchiveFileExists(file));
    ASSERT_EQ(services.posted.size(), 1u);
    EXPECT_EQ(services.posted[0].type, ITEM_LANDMASS);

    CPreset loaded;
    loaded.LoadPreset(wxString::FromUTF8(file), "My Theme", "Forest", "Forest.vttlm", ITEM_LANDMASS);
    EXPECT_TRUE(loaded.m_landmass == changed.m_landmass);
    EXPECT_EQ(loaded.m_landmass.m_opacity, 42);
    EXPECT_TRUE(loaded.m_region == CRegionProperties()) << "the other records stay at their defaults";
}

TEST_F(PresetFolderTest, CancelledDialogWritesAndPostsNothing)
{
    // The fixture has already created folders, so the tree is compared with this snapshot and not
    // with an empty one. Comparing the whole tree also catches a stray file under an unexpected
    // name.
    const std::vector<std::string> before = Tree();
    services.answerOk = false;
    CLandmassProperties landmass;
    SavePreset(ITEM_LANDMASS, &landmass);
    EXPECT_EQ(services.asked, 1);
    EXPECT_EQ(services.askedType, ITEM_LANDMASS);
    EXPECT_EQ(Tree(), before);
    EXPECT_TRUE(services.posted.empty());
    EXPECT_TRUE(services.messages.empty());
}

// Three mismatches are tried: a landmass record offered as a region, a kind that has no record at
// all, and a null record. Each must be turned down before the dialog opens, which is why the count
// of questions stays at 0.
TEST_F(PresetFolderTest, RecordThatDoesNotMatchTheKindIsNotOffered)
{
    const std::vector<std::string> before = Tree();
    CLandmassProperties landmass;
    SavePreset(ITEM_REGION, &landmass);
    SavePreset(ITEM_GUIDELINE, &landmass);
    SavePreset(ITEM_LANDMASS, nullptr);
    EXPECT_EQ(services.asked, 0);
    EXPECT_EQ(Tree(), before);
    EXPECT_TRUE(services.posted.empty());
}

TEST_F(PresetFolderTest, RefusedNamesWriteNothingAnywhere)
{
    struct NameCase
    {
        const char* theme;
        const wchar_t* preset;
    };
    // The first group pairs a valid theme with bad preset names: empty or blank, with a path
    // separator, starting with a dot, or holding a control character. The second group pairs the
    // valid name "Forest" with bad themes, so both parts of the path are tested separately.
    const NameCase cases[] = {
        {"My Theme", L""},
        {"My Theme", L"   "},
        {"My Theme", L"a/b"},
        {"My Theme", L"a\\b"},
        {"My Theme", L".hidden"},
        {"My Theme", L".."},
        {"My Theme", L"../../escape"},
        {"My Theme", L"tab\tname"},
        {"My Theme", L"line\nbreak"},
        {"My Theme", L"del\x7f"},
        {"..", L"Forest"},
        {"../..", L"Forest"},
        {"", L"Forest"},
        {".My Theme", L"Forest"},
        {"My Theme/..", L"Forest"},
    };
    const std::vector<std::string> before = Tree();
    for (const NameCase& c : cases) {
        SCOPED_TRACE(wxString(c.theme) + " | " + wxString(c.preset));
        services.answerTheme = c.theme;
        services.answerPreset = c.preset;
        // Messages are cleared for each case so that the single message checked below belongs to
        // it. The posts are left alone, since they must stay empty through the whole loop.
        services.messages.clear();
        CLandmassProperties landmass;
        SavePreset(ITEM_LANDMASS, &landmass);
        EXPECT_EQ(Tree(), before);
        EXPECT_TRUE(services.posted.empty());
        ASSERT_EQ(services.messages.size(), 1u) << "the user is told why";
        EXPECT_TRUE(services.messages[0].StartsWith("The preset could not be saved.")) << services.messages[0];
        // The fixed opening sentence is not enough. The message must be more than two characters
        // longer, so a reason has to follow and not just a short separator.
        EXPECT_GT(services.messages[0].length(), wxString("The preset could not be saved.").length() + 2);
    }
    // nothing left outside the temporary root either
    EXPECT_FALSE(ArchiveFileExists(Root() + "/escape.vttlm"));
    // This is where the theme ".." with the preset "Forest" would have landed, one level above the
    // themes folder.
    EXPECT_FALSE(ArchiveFileExists(ThemesDir() + "/../Forest.vttlm"));
}

TEST_F(PresetFolderTest, FileThatCannotBeWrittenIsReportedAndNotAnnounced)
{
    // Both names are acceptable in themselves, so this case gets past the name checks and fails at
    // the writing. Saving does not create the missing theme folder.
    services.answerTheme = "Missing Theme";   // no such folder
    services.answerPreset = "Forest";
    CLandmassProperties landmass;
    SavePreset(ITEM_LANDMASS, &landmass);
    EXPECT_FALSE(ArchiveFileExists(ThemeDir("Missing Theme") + "/Forest.vttlm"));
    EXPECT_TRUE(services.posted.empty());
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_NE(services.messages[0].Find("could not be saved"), wxNOT_FOUND) << services.messages[0];
}

TEST_F(PresetFolderTest, ExistingFileIsReplaced)
{
    services.answerPreset = "Forest";
    CLandmassProperties first;
    first.m_opacity = 10;
    SavePreset(ITEM_LANDMASS, &first);
    CLandmassProperties second;
    second.m_opacity = 90;
    SavePreset(ITEM_LANDMASS, &second);
    // Replacing a file is announced just like creating one, so two saves to the same name give two
    // posts.
    EXPECT_EQ(services.posted.size(), 2u);
    CPreset loaded;
    const std::string file = ThemeDir("My Theme") + "/Forest.vttlm";
    loaded.LoadPreset(wxString::FromUTF8(file), "My Theme", "Forest", "Forest.vttlm", ITEM_LANDMASS);
    EXPECT_EQ(loaded.m_landmass.m_opacity, 90);
}

TEST_F(PresetFolderTest, UnreadablePresetKeepsItsNamesAndDefaults)
{
    const std::string file = ThemeDir("My Theme") + "/Broken.vttlm";
    // The text breaks off with three elements still open, so it is not well-formed XML and loading
    // must fail.
    ArchiveWriteText(file, "<VLT version=\"0.27\"><LandmassProp><NameProp>");
    CPreset preset;
    preset.LoadPreset(wxString::FromUTF8(file), "My Theme", "Broken", "Broken.vttlm", ITEM_LANDMASS);
    EXPECT_EQ(preset.GetItemType(), ITEM_LANDMASS);
    // The names come from the arguments of LoadPreset and not from the file, so they are set even
    // though reading failed, while the landmass record keeps its defaults.
    EXPECT_EQ(preset.GetPresetName(), "Broken");
    EXPECT_TRUE(preset.m_landmass == CLandmassProperties());
    ASSERT_EQ(services.messages.size(), 1u) << "the archive tells the user";
    // as a preset, naming its file: no map was being opened
    const wxString& told = services.messages[0];
    EXPECT_TRUE(told.Contains("preset file \"" + wxString::FromUTF8(file) + "\"")) << told;
    EXPECT_FALSE(told.Contains("map")) << told;
    EXPECT_FALSE(told.Contains("not opened")) << told;
}

TEST(Preset, NewPresetHasNoRecord)
{
    CPreset preset;
    EXPECT_EQ(preset.GetItemType(), ITEM_NONE);
    EXPECT_EQ(preset.GetProperties(), nullptr);
    EXPECT_TRUE(preset.GetFilePath().empty() && preset.GetThemeName().empty() && preset.GetPresetName().empty()
                && preset.GetFileName().empty());
    CLandmassProperties landmass;
    // A preset without a record equals nothing, and a null argument does not count as a match for
    // its own null record.
    EXPECT_FALSE(preset.IsPresetEqual(&landmass));
    EXPECT_FALSE(preset.IsPresetEqual(nullptr));
    // Having a kind is not enough to have a record: guidelines are a kind without presets, so the
    // result is still null.
    preset.m_itemType = ITEM_GUIDELINE;
    EXPECT_EQ(preset.GetProperties(), nullptr);
}

TEST(Preset, EqualityIgnoresTheNameOnly)
{
    CPreset preset;
    preset.m_itemType = ITEM_LANDMASS;
    preset.m_landmass.m_name.SetName("Forest");
    preset.m_landmass.m_opacity = 70;

    CLandmassProperties record;
    record.m_opacity = 70;
    // The names differ while the opacity is 70 on both sides, so equality holds only if the name
    // is left out. The step to 71 further down shows that other values still count.
    record.m_name.SetName("Something else");
    EXPECT_TRUE(preset.IsPresetEqual(&record));
    EXPECT_EQ(record.m_name.GetName(), "Something else") << "the given record is not changed";

    record.m_opacity = 71;
    EXPECT_FALSE(preset.IsPresetEqual(&record));

    // another kind, even with every shared value equal
    CRegionProperties region;
    // The record's kind must match the preset's, however similar the two sets of values are.
    EXPECT_FALSE(preset.IsPresetEqual(&region));
}

TEST(Preset, EqualityIgnoresUniformSizeForTheKindsThatCarryIt)
{
    CPreset preset;
    preset.m_itemType = ITEM_RIVER;
    preset.m_river.m_uniformSize = false;
    CRiverProperties river;
    river.m_uniformSize = true;
    EXPECT_TRUE(preset.IsPresetEqual(&river));
    // With the uniform-size flags still different, a changed size must break the equality. This
    // shows that the comparison skips one field and does not treat all rivers as equal.
    river.m_size += 1;
    EXPECT_FALSE(preset.IsPresetEqual(&river));

    // The same preset can be switched to another kind because it holds a separate record for each,
    // so the river edits above have no bearing on the bridge comparison.
    preset.m_itemType = ITEM_BRIDGE;
    CBridgeProperties bridge;
    bridge.m_uniformSize = true;
    EXPECT_TRUE(preset.IsPresetEqual(&bridge));
}

TEST(Preset, CanvasComparesByItsOwnEquality)
{
    CPreset preset;
    preset.m_itemType = ITEM_CANVAS;
    CCanvasProperties canvas;
    canvas.m_name.SetName("Parchment");   // the canvas equality compares no name
    EXPECT_TRUE(preset.IsPresetEqual(&canvas));
    // The fill does take part in the canvas equality, so changing it alone turns the result to
    // false.
    canvas.m_fill.SetColor(Gdiplus::Color(0xFF010203U));
    EXPECT_FALSE(preset.IsPresetEqual(&canvas));
}

TEST(Preset, CopiesAreDeep)
{
    CPreset a;
    a.m_itemType = ITEM_WALL;
    a.m_filePath = "/x/y.vttwl";
    a.m_wall.m_size = 33;
    CPreset b(a);
    // The source changes after the copy was made; the copy must still read 33, which it would not
    // if both shared one wall record.
    a.m_wall.m_size = 1;
    EXPECT_EQ(b.m_wall.m_size, 33);
    EXPECT_EQ(b.GetFilePath(), "/x/y.vttwl");
    CPreset c;
    // Assignment to an existing preset is checked separately from the copy constructor above,
    // since the two can behave differently.
    c = b;
    EXPECT_EQ(c.GetItemType(), ITEM_WALL);
    EXPECT_EQ(c.m_wall.m_size, 33);
    // The record pointer must lead into c itself. A pointer carried over from b would still show
    // the size 33, so the address is compared and not just the value.
    EXPECT_EQ(c.GetProperties(), &c.m_wall);
}
