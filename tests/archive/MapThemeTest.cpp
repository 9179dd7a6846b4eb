// Map themes: the record of each kind, factory defaults, comparison, storage in every form, old
// files, and themes built from a folder of presets in a temporary data folder.
#include "VltPaths.h"
#include <gtest/gtest.h>
#include <filesystem>
#include <string>
#include <vector>

#include "PresetTestSupport.h"
#include "archive/settings/Preset.h"
#include "archive/settings/Theme.h"

namespace {

// The address of the caller's int serves as a distinct, non-null pointer. The same anchor gives an
// equal pointer on each call, so tests call this again to compare. The anchor has to live as long
// as the pointer is compared.
CTileImageList* FakeLibrary(int& anchor)
{
    // only ever stored and compared, never used
    return reinterpret_cast<CTileImageList*>(&anchor);
}

// A theme with a changed value in the canvas, the shoreline edge and several stored records.
CTheme ChangedTheme()
{
    // Other tests check these values by number and name, such as the size 1200 x 900, the opacity
    // 61 and the name "Coast", so a change here has to be made there too. The legend, bridge and
    // plot keep their defaults, and tests that need them changed do so themselves.
    CTheme t;
    t.SetName("Islands");
    t.m_mapProperties.m_size = wxSize(1200, 900);
    t.m_canvas.m_fill.SetColor(Gdiplus::Color(0xFF203040U));
    t.m_canvas.m_texture.SetScale(150);
    t.m_canvas.m_image.SetOpacity(40);
    t.m_shorelineOptions.m_edge.SetLevel(6);
    t.m_shorelineOptions.m_edge.SetOffset(4);
    t.m_landmass.m_opacity = 61;
    t.m_landmass.m_name.SetName("Coast");
    t.m_label.m_name.SetName("Town label");
    t.m_line.m_name.SetName("Ridge");
    t.m_lightSource.m_name.SetName("Torch");
    t.m_contourRegion.m_name.SetName("Hills");
    t.m_windrose.m_name.SetName("Compass");
    t.m_river.m_size = 11;
    return t;
}

// Stores the theme into the archive form the path names (".vlt" binary, else XML).
bool StoreTheme(CTheme& theme, const wxString& path)
{
    // The XML type is passed for both forms; a path ending in ".vlt" still gives a binary file.
    CXMLArchive ar(path, VLT_FILE_XML, true);
    // The numbers are the major and minor part of file version 0.27, in the order LoadTheme passes
    // them on.
    theme.Serialize(ar, 0, 27);
    return ar.Close();
}

// Loads a theme from the file with the file's own version; then reads the string that follows.
void LoadTheme(CTheme& theme, const wxString& path, wxString* following = nullptr)
{
    // The form is taken from the path here, and the version from the file itself, so one helper
    // reads new files and old ones.
    CXMLArchive ar(path, GetVLTFileType(path), false);
    int major = 0;
    int minor = 0;
    ar.GetFileSpecVersion(&major, &minor);
    theme.Serialize(ar, major, minor);
    // Reading on from the same archive shows where the theme's load stopped. A load that left
    // elements of its group unread, or ran past its end, would not find the expected string here.
    if (following)
        ar.LoadAttribute(XMLAttributeVLT::Text, *following, 0);
}

}  // namespace

TEST(MapTheme, RecordOfEachKind)
{
    // The const reference names the same object, so the addresses in the table are those of the
    // theme's own members. GetItemThemeProperty must return the member itself and not a copy, as
    // callers change the record through the pointer.
    CTheme theme;
    const CTheme& constTheme = theme;
    // Kinds 1 to 33 have a record each except 31, the guideline. Numbers outside that range,
    // including negative ones, must give null and not the nearest record.
    const struct { int type; const void* record; } cases[] = {
        {1, &constTheme.m_canvas},        {2, &constTheme.m_landmass},    {3, &constTheme.m_region},
        {4, &constTheme.m_boundary},      {5, &constTheme.m_lake},        {6, &constTheme.m_river},
        {7, &constTheme.m_road},          {8, &constTheme.m_searoute},    {9, &constTheme.m_corridor},
        {10, &constTheme.m_room},         {11, &constTheme.m_cave},       {12, &constTheme.m_pool},
        {13, &constTheme.m_wall},         {14, &constTheme.m_structure},  {15, &constTheme.m_stairs},
        {16, &constTheme.m_doorWin},      {17, &constTheme.m_path},       {18, &constTheme.m_stream},
        {19, &constTheme.m_zone},         {20, &constTheme.m_shape},      {21, &constTheme.m_railroad},
        {22, &constTheme.m_line},         {23, &constTheme.m_plot},       {24, &constTheme.m_building},
        {25, &constTheme.m_cityWall},     {26, &constTheme.m_wallTower},  {27, &constTheme.m_bridge},
        {28, &constTheme.m_lightSource},  {29, &constTheme.m_contourRegion}, {30, &constTheme.m_windrose},
        {32, &constTheme.m_legend},       {33, &constTheme.m_label},
        {0, nullptr},  {31, nullptr}, {34, nullptr}, {35, nullptr}, {36, nullptr}, {37, nullptr},
        {43, nullptr}, {-1, nullptr}, {1000, nullptr},
    };
    for (const auto& c : cases) {
        CItemProperties* record = theme.GetItemThemeProperty(static_cast<ItemType>(c.type));
        EXPECT_EQ(static_cast<const void*>(record), c.record) << "kind " << c.type;
        // The pointer alone would not show that a record reports another kind than the one it is
        // stored under.
        if (record) {
            EXPECT_EQ(record->GetItemType(), c.type);
        }
    }
}

TEST(MapTheme, SetDefaultsResetsAllButMapPropertiesAndLibrary)
{
    int anchor = 0;
    CTheme theme = ChangedTheme();
    // ChangedTheme leaves these two records alone, so they are changed here to show that the reset
    // reaches them too.
    theme.m_legend.m_name.SetName("Key");
    theme.m_bridge.m_size = 99;
    theme.SetTextureImageList(FakeLibrary(anchor));
    theme.SetDefaults();
    // Equality passes over the theme's name, map properties and library, so each of these has its
    // own check below.
    EXPECT_TRUE(theme == CTheme());
    EXPECT_TRUE(theme.GetName().empty());
    EXPECT_TRUE(theme.m_landmass.m_name.GetName().empty());
    EXPECT_TRUE(theme.m_canvas == CCanvasProperties());
    EXPECT_TRUE(theme.m_shorelineOptions == CShorelineOptions());
    EXPECT_TRUE(theme.m_bridge == CBridgeProperties());
    EXPECT_EQ(theme.m_mapProperties.m_size, wxSize(1200, 900)) << "map properties are left as they are";
    EXPECT_EQ(theme.GetTextureImageList(), FakeLibrary(anchor));
}

TEST(MapTheme, Equality)
{
    const CTheme base;
    // The lambdas capture nothing and so convert to plain function pointers. Each row changes one
    // thing in a default theme and says whether the theme must still equal the default.
    struct Change
    {
        const char* what;
        void (*apply)(CTheme&);
        bool equal;
    };
    // The rows marked true are what the comparison leaves out: the theme's name, its map
    // properties, the canvas name, the alpha of the canvas fill and the library. Tests that
    // compare themes must check these by themselves.
    const Change changes[] = {
        {"name", [](CTheme& t) { t.SetName("Other"); }, true},
        {"map properties", [](CTheme& t) { t.m_mapProperties.m_resolution = 72; }, true},
        {"canvas name", [](CTheme& t) { t.m_canvas.m_name.SetName("Paper"); }, true},
        {"canvas fill alpha", [](CTheme& t) {
             // Red, green and blue are taken over from the present colour, so that alpha is the
             // only part that changes.
             Gdiplus::Color c = t.m_canvas.m_fill.GetColor();
             t.m_canvas.m_fill.SetColor(Gdiplus::Color(0x10, c.GetR(), c.GetG(), c.GetB()));
         }, true},
        {"library", [](CTheme& t) {
             // Static because the theme keeps the pointer after the lambda has returned, when a
             // local int would be gone.
             static int anchor = 0;
             t.SetTextureImageList(FakeLibrary(anchor));
         }, true},
        {"canvas fill colour", [](CTheme& t) { t.m_canvas.m_fill.SetColor(Gdiplus::Color(0xFF000001U)); }, false},
        {"canvas image", [](CTheme& t) { t.m_canvas.m_image.SetScale(7); }, false},
        {"canvas texture", [](CTheme& t) { t.m_canvas.m_texture.SetAngle(30); }, false},
        {"shoreline edge", [](CTheme& t) { t.m_shorelineOptions.m_edge.SetReach(1); }, false},
        {"landmass", [](CTheme& t) { t.m_landmass.m_opacity = 1; }, false},
        {"wind rose", [](CTheme& t) { t.m_windrose.m_name.SetName("N"); }, false},
        {"legend", [](CTheme& t) { t.m_legend.m_name.SetName("Key"); }, false},
        {"wall tower", [](CTheme& t) { t.m_wallTower.m_name.SetName("Keep"); }, false},
        {"bridge", [](CTheme& t) { t.m_bridge.m_size += 1; }, false},
    };
    // Both operators are tried on each row, so that they cannot drift apart when one of them is
    // changed.
    for (const Change& c : changes) {
        CTheme changed;
        c.apply(changed);
        EXPECT_EQ(changed == base, c.equal) << c.what;
        EXPECT_EQ(changed != base, !c.equal) << c.what;
    }
}

TEST(MapTheme, CopiesShareTheLibraryNotTheRecords)
{
    int anchor = 0;
    CTheme a = ChangedTheme();
    a.SetTextureImageList(FakeLibrary(anchor));
    CTheme b(a);
    EXPECT_TRUE(b == a);
    EXPECT_EQ(b.GetName(), "Islands");
    EXPECT_EQ(b.GetTextureImageList(), FakeLibrary(anchor));
    // Changed after the copy was made: the copy keeps 61, so the records are held by value and
    // only the library pointer is shared.
    a.m_landmass.m_opacity = 3;
    EXPECT_EQ(b.m_landmass.m_opacity, 61);
    // Declared first and assigned afterwards, so that the assignment operator runs and not the
    // copy constructor.
    CTheme c;
    c = b;
    EXPECT_TRUE(c == b);
    EXPECT_EQ(c.m_mapProperties.m_size, wxSize(1200, 900));
    EXPECT_EQ(c.GetTextureImageList(), FakeLibrary(anchor));
}

TEST(MapTheme, RoundTripInEveryForm)
{
    ArchiveTempDir dir;
    int anchor = 0;
    CTheme stored = ChangedTheme();
    stored.SetTextureImageList(FakeLibrary(anchor));
    // not part of the stored theme
    stored.m_legend.m_name.SetName("Stored legend");
    // The loaded theme must not show 77 but the 5 it had before the load.
    stored.m_bridge.m_size = 77;

    // Takes the loaded theme by non-const reference because it overwrites three of its records at
    // the end; the theme is no longer as loaded afterwards. The form's name goes into each
    // message, as all three forms share these checks.
    auto checkLoaded = [&](CTheme& loaded, const char* form) {
        EXPECT_EQ(loaded.GetName(), "Islands") << form;
        EXPECT_TRUE(loaded.m_mapProperties == stored.m_mapProperties) << form;
        EXPECT_TRUE(loaded.m_shorelineOptions.m_edge == stored.m_shorelineOptions.m_edge) << form;
        // The library is a pointer that the receiving theme had before the load, and the load has
        // to pass it on.
        EXPECT_EQ(loaded.m_shorelineOptions.GetImageList(), FakeLibrary(anchor))
            << form << ": the theme's library is handed to the shoreline options";
        EXPECT_EQ(loaded.m_landmass.m_name.GetName(), "Coast") << form;
        EXPECT_EQ(loaded.m_windrose.m_name.GetName(), "Compass") << form;
        EXPECT_EQ(loaded.m_contourRegion.m_name.GetName(), "Hills") << form;
        // the legend and city records are those the receiving theme had
        EXPECT_EQ(loaded.m_legend.m_name.GetName(), "Receiving legend") << form;
        EXPECT_EQ(loaded.m_bridge.m_size, 5) << form;
        EXPECT_EQ(loaded.m_plot.m_name.GetName(), "Receiving plot") << form;
        // with those put back, the themes are equal
        loaded.m_legend = stored.m_legend;
        // The bridge differs on the two sides (77 stored, 5 received), so without this line the
        // comparison below would fail for a reason that has nothing to do with loading.
        loaded.m_bridge = stored.m_bridge;
        loaded.m_plot = stored.m_plot;
        // Covers the records not named above. The theme's name and map properties do not take part
        // in it, which is why they are checked first.
        EXPECT_TRUE(loaded == stored) << form;
    };
    // Builds a fresh theme for each form, with values that differ from the stored ones. A record
    // that the load passes over keeps them, while one that was read or reset by mistake shows it.
    auto receiving = [&] {
        CTheme t;
        t.SetTextureImageList(FakeLibrary(anchor));
        t.m_legend.m_name.SetName("Receiving legend");
        t.m_bridge.m_size = 5;
        t.m_plot.m_name.SetName("Receiving plot");
        return t;
    };

    // The two extensions choose the XML and the binary form through the same pair of helpers.
    for (const char* name : {"theme.vltx", "theme.vlt"}) {
        const wxString path = dir.File(name);
        ASSERT_TRUE(StoreTheme(stored, path)) << name;
        CTheme loaded = receiving();
        LoadTheme(loaded, path);
        checkLoaded(loaded, name);
    }

    std::vector<std::uint8_t> buffer;
    {
        // The memory form is given its version by hand, so storing and loading must name the same
        // one. The inner scope ends this archive before the buffer is opened for reading.
        CXMLArchive ar(buffer, true);
        stored.Serialize(ar, 0, 27);
    }
    CTheme loaded = receiving();
    {
        CXMLArchive ar(buffer, false);
        loaded.Serialize(ar, 0, 27);
        EXPECT_TRUE(ar.IsOk());
        EXPECT_TRUE(ar.IsExhausted()) << "the load reads exactly what was stored";
    }
    checkLoaded(loaded, "memory");
}

TEST(MapTheme, OldFilesReadTheRecordsOfTheirVersion)
{
    // The flags say which of the later records a file of that version holds: none of them in 0.21,
    // the light source and contour region in 0.22, the wind rose as well in 0.24.
    struct OldFile
    {
        const char* file;
        bool lightAndContour;
        bool windrose;
    };
    const OldFile files[] = {
        {"theme-0.21.vltx", false, false},
        {"theme-0.22.vltx", true, false},
        {"theme-0.24.vltx", true, true},
    };
    for (const OldFile& f : files) {
        SCOPED_TRACE(f.file);
        // Skips the six characters of "theme-" and takes the next four, so "theme-0.21.vltx" gives
        // "0.21". The names stored in the files end in the same text.
        const std::string version = std::string(f.file).substr(6, 4);
        CTheme theme;
        // A mark in each of the three later records. If the load passes over a record, the mark
        // stays; if it is read, the name from the file replaces it; if it is reset, the name is
        // neither.
        theme.m_lightSource.m_name.SetName("before");
        theme.m_contourRegion.m_name.SetName("before");
        theme.m_windrose.m_name.SetName("before");
        wxString following;
        LoadTheme(theme, wxString::FromUTF8(std::string(VLT_TEST_DATA_DIR) + "/themes/" + f.file), &following);

        EXPECT_EQ(theme.GetName(), "Old " + version);
        EXPECT_EQ(theme.m_mapProperties.m_size, wxSize(800, 600));
        EXPECT_EQ(theme.m_mapProperties.m_worldUnit, "km");
        EXPECT_EQ(theme.m_shorelineOptions.m_edge.GetLevel(), 5);
        EXPECT_EQ(theme.m_shorelineOptions.m_edge.GetImageName(), "Foam.png");
        EXPECT_EQ(theme.m_canvas.m_name.GetName(), "Canvas " + version);
        EXPECT_EQ(theme.m_landmass.m_name.GetName(), "Landmass " + version);
        // The names stored in these files say TravelRoute and Door-Window for the records held in
        // m_searoute and m_doorWin.
        EXPECT_EQ(theme.m_searoute.m_name.GetName(), "TravelRoute " + version);
        EXPECT_EQ(theme.m_doorWin.m_name.GetName(), "Door-Window " + version);
        EXPECT_EQ(theme.m_line.m_name.GetName(), "Line " + version);
        EXPECT_EQ(theme.m_lightSource.m_name.GetName(), f.lightAndContour ? "LightSource " + version : "before");
        EXPECT_EQ(theme.m_contourRegion.m_name.GetName(),
                  f.lightAndContour ? "ContourRegion " + version : "before");
        EXPECT_EQ(theme.m_windrose.m_name.GetName(), f.windrose ? "Windrose " + version : "before");
        // the contour region group of these files ends after its name: its colour lists stay
        EXPECT_EQ(theme.m_contourRegion.GetArrayShadeColors().size(), 10u);
        // The size check above keeps this from passing on two empty lists.
        EXPECT_EQ(theme.m_contourRegion.GetArrayShadeColors(), CContourRegionProperties().GetArrayShadeColors());
        EXPECT_EQ(theme.m_contourRegion.GetArrayLineColors(), CContourRegionProperties().GetArrayLineColors());
        EXPECT_EQ(following, "after the theme") << "the theme's group ends where the file says";
    }
}

TEST(MapTheme, VersionDecidesWhetherTheNewerRecordsAreRead)
{
    // The 0.24 file relabelled: the groups are there, but a file of that version has none.
    ArchiveTempDir dir;
    std::string text = ArchiveReadText(std::string(VLT_TEST_DATA_DIR) + "/themes/theme-0.24.vltx");
    // Finds the first place with this version text; only those four characters are replaced below.
    const std::string::size_type at = text.find("version=\"0.24\"");
    // Without a match, the offset used in the loop would be meaningless.
    ASSERT_NE(at, std::string::npos);
    // Version 0.23 has to behave like 0.22, as the wind rose starts at 0.24. Version 1.00 guards
    // the order of comparison: its minor part is 0, so a test of the minor part alone would find
    // it older than 22 and skip all three records.
    const struct { const char* version; bool lightAndContour; bool windrose; } cases[] = {
        {"0.21", false, false}, {"0.22", true, false}, {"0.23", true, false}, {"0.24", true, true},
        {"1.00", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        std::string relabelled = text;
        // The text version=" is nine characters long, so at + 9 is the first digit. Every version
        // in the table has four characters like "0.24", so the rest of the text does not move.
        relabelled.replace(at + 9, 4, c.version);
        ArchiveWriteText(dir.Path("relabelled.vltx"), relabelled);
        CTheme theme;
        theme.m_lightSource.m_name.SetName("before");
        theme.m_contourRegion.m_name.SetName("before");
        theme.m_windrose.m_name.SetName("before");
        LoadTheme(theme, dir.File("relabelled.vltx"));
        // The names still say 0.24 for each version, because only the version in the header was
        // changed and not the records.
        EXPECT_EQ(theme.m_lightSource.m_name.GetName(), c.lightAndContour ? "LightSource 0.24" : "before");
        EXPECT_EQ(theme.m_contourRegion.m_name.GetName(), c.lightAndContour ? "ContourRegion 0.24" : "before");
        EXPECT_EQ(theme.m_windrose.m_name.GetName(), c.windrose ? "Windrose 0.24" : "before");
    }
}

// ---------------------------------------------------------------------------- theme folders

namespace {

// Writes a landmass preset whose record is named after the file.
void WriteLandmassPreset(const std::string& path, const std::string& recordName)
{
    CLandmassProperties landmass;
    landmass.m_name.SetName(wxString::FromUTF8(recordName));
    // A failed ASSERT leaves only this helper and not the test that called it, so the test runs on
    // and fails again at its own checks.
    ASSERT_TRUE(WritePresetFile(path, landmass)) << path;
}

}  // namespace

TEST_F(PresetFolderTest, ThemeFolderTakesTheFirstPresetOfAKindInCharacterOrder)
{
    const std::string folder = ThemeDir("My Theme");
    // Written before "a forest", so the order of creation would give the wrong answer.
    WriteLandmassPreset(folder + "/b forest.vttlm", "b");
    WriteLandmassPreset(folder + "/a forest.vttlm", "a");
    CTheme theme;
    theme.LoadFromThemeFolder(wxString::FromUTF8(folder), "My Theme");
    EXPECT_EQ(theme.m_landmass.m_name.GetName(), "a");

    // an upper-case letter sorts before every lower-case one
    WriteLandmassPreset(folder + "/B forest.vttlm", "B");
    // not looked at: hidden files, sub-folders (also one named like a preset), links
    WriteLandmassPreset(folder + "/.0 hidden.vttlm", "hidden");
    // The entries made from here on start with "0", which sorts before any letter. If one of them
    // were taken, it would come first and its record would replace the expected "B".
    std::filesystem::create_directories(folder + "/0 sub");
    WriteLandmassPreset(folder + "/0 sub/0 nested.vttlm", "nested");
    std::filesystem::create_directories(folder + "/0 folder.vttlm");
    // The link leads to the "a" preset, so following it would show "a" and not "B".
    std::filesystem::create_symlink(folder + "/a forest.vttlm", folder + "/0 link.vttlm");
    // The path now ends in a slash, while the first load had none; both must find the folder. The
    // theme is reused, so "B" also has to replace the "a" of the first load.
    theme.LoadFromThemeFolder(wxString::FromUTF8(folder) + "/", "My Theme");
    EXPECT_EQ(theme.m_landmass.m_name.GetName(), "B");
    EXPECT_EQ(theme.GetName(), "My Theme");
    EXPECT_TRUE(services.messages.empty());
}

TEST_F(PresetFolderTest, ThemeFolderGivesEveryKindItsPreset)
{
    // saved through the save-preset flow into the temporary data folder; `expected` takes each
    // record by the record's own copy, as the theme does
    CTheme expected;
    int saved = 0;
    for (int k = 1; k <= 33; ++k) {
        // The guideline kind has no record in a theme, so the check for null below would stop the
        // test.
        if (k == ITEM_GUIDELINE)
            continue;
        const ItemType type = static_cast<ItemType>(k);
        // A new theme for each kind, so that one record at a time differs from the defaults.
        CTheme source;
        CItemProperties* record = source.GetItemThemeProperty(type);
        ASSERT_NE(record, nullptr) << k;
        record->m_name.SetName(wxString::Format("Kind %d", k));
        // The canvas name is left out of the comparison of themes, so a canvas with only a new
        // name would count as unchanged. The fill colour makes its preset visible to the check
        // below.
        if (type == ITEM_CANVAS)
            source.m_canvas.m_fill.SetColor(Gdiplus::Color(0xFF445566U));
        // SavePreset gets the preset's name from the services, so the answer must be in place
        // before the call.
        services.answerPreset = wxString::Format("Preset %d", k);
        SavePreset(type, record);
        expected.GetItemThemeProperty(type)->SetProperties(record);
        ++saved;
    }
    // One notice for each saved preset: 33 kinds less the guideline make 32. A save that did not
    // go through would stop the test here, before the load is blamed for it.
    ASSERT_EQ(static_cast<int>(services.posted.size()), saved);
    // If the expected theme still equalled the defaults, a load that read nothing would pass the
    // comparison below.
    ASSERT_FALSE(expected == CTheme());

    CTheme theme;
    // Both values are set to see what the load does with them: the map properties are left alone
    // and stay 72, while the shoreline goes back to its default, so the reach of 3 becomes 45.
    theme.m_mapProperties.m_resolution = 72;
    theme.m_shorelineOptions.m_edge.SetReach(3);
    theme.LoadFromThemeFolder(GetVLTFolder(VLT_FOLDER_THEMES) + "My Theme", "My Theme");
    EXPECT_EQ(theme.GetName(), "My Theme");
    EXPECT_TRUE(theme == expected);
    EXPECT_EQ(theme.m_canvas.m_fill.GetColor().GetValue(), 0xFF445566U);
    EXPECT_EQ(theme.m_landmass.m_name.GetName(), "Kind 2");
    EXPECT_EQ(theme.m_windrose.m_name.GetName(), "Kind 30");
    EXPECT_EQ(theme.m_legend.m_name.GetName(), "Kind 32");
    EXPECT_EQ(theme.m_bridge.m_name.GetName(), "Kind 27");
    // not taken from the folder
    EXPECT_EQ(theme.m_mapProperties.m_resolution, 72);
    EXPECT_EQ(theme.m_shorelineOptions.m_edge.GetReach(), 45) << "defaults, not the folder";
    EXPECT_TRUE(services.messages.empty());
}

TEST_F(PresetFolderTest, ThemeFolderReadsNoFileAsAGuidelinePreset)
{
    // Any file would match the guideline kind's pattern "*"; none of these may be parsed.
    const std::string folder = ThemeDir("My Theme");
    ArchiveWriteText(folder + "/readme.txt", "not a preset at all <<<");
    // The name "0" sorts before the real preset, so this file would be met first. The second
    // escape ends at the "g", which is no hex digit.
    ArchiveWriteText(folder + "/0", "\x01\x02garbage");
    WriteLandmassPreset(folder + "/Coast.vttlm", "Coast");
    CTheme theme;
    theme.LoadFromThemeFolder(wxString::FromUTF8(folder), "My Theme");
    // The streamed part runs only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(services.messages.empty()) << services.messages.front();
    EXPECT_EQ(theme.m_landmass.m_name.GetName(), "Coast");
    // With the one loaded record put back to its defaults, the whole theme must equal a new one.
    // That shows that neither of the other two files changed any record.
    theme.m_landmass = CLandmassProperties();
    theme.m_landmass.m_name.SetName(wxString());
    EXPECT_TRUE(theme == CTheme());
}

TEST_F(PresetFolderTest, MissingThemeFolderGivesTheDefaultsWithTheName)
{
    // Starts from a changed theme, because a new one would pass even if the load returned early
    // without resetting anything.
    CTheme theme = ChangedTheme();
    theme.LoadFromThemeFolder(GetVLTFolder(VLT_FOLDER_THEMES) + "No Such Theme", "No Such Theme");
    EXPECT_EQ(theme.GetName(), "No Such Theme");
    // The theme's name does not count in this comparison, so it is checked by itself above.
    EXPECT_TRUE(theme == CTheme());
    EXPECT_TRUE(services.messages.empty());
}

TEST_F(PresetFolderTest, CreateThemeFolder)
{
    EXPECT_TRUE(CreateThemeFolder("Desert"));
    EXPECT_TRUE(std::filesystem::is_directory(ThemeDir("Desert")));
    EXPECT_TRUE(services.messages.empty());

    // The folder made above is still there, so the second call must fail with one message and
    // leave it alone.
    EXPECT_FALSE(CreateThemeFolder("Desert"));
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0], "A Theme with this name already exists. Please choose a different name.");

    // Listed after "Desert" was made, so that the comparison at the end sees only what the refused
    // names leave behind.
    const std::vector<std::string> before = Tree();
    // An empty name, names that lead to another folder, a hidden one, both kinds of path
    // separator, and a control character: \a is the bell, code 7.
    for (const char* name : {"", "..", "../Outside", ".Hidden", "a/b", "a\\b", "bell\a"}) {
        // Cleared for each name, so that each has to give exactly one message of its own.
        services.messages.clear();
        EXPECT_FALSE(CreateThemeFolder(name)) << name;
        EXPECT_EQ(services.messages.size(), 1u) << name;
    }
    EXPECT_EQ(Tree(), before);
}
