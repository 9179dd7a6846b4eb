/*
 * Tests how the two settings records travel to and from the "/Settings" group of a wxFileConfig
 * through ReadAppSettings, WriteAppSettings and DeleteAppSettings. A shared table pairs each
 * stored key with a getter and a default, so one loop can check the whole set of keys after a
 * read, a write or a reset. The fixture gives each test an empty store in its own temporary
 * folder, plus helpers that plant or fetch raw text without the code under test. Fields that have
 * no key, and the save path's text, are checked beside the table.
 */
#include <gtest/gtest.h>
#include <wx/datetime.h>
#include <wx/fileconf.h>
#include <wx/filename.h>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include "archive/settings/AdvancedSettings.h"
#include "archive/settings/AppSettings.h"

namespace {

// A configuration store of its own in a temporary folder.
class SettingsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // mkdtemp overwrites the six X's in place, so this has to be a writable array and not a
        // pointer to a literal.
        char folderTemplate[] = "/tmp/vlt-settings-XXXXXX";
        ASSERT_NE(nullptr, mkdtemp(folderTemplate));
        m_folder = folderTemplate;
        // The full path makes the store use a file inside the temporary folder, and the empty
        // global file name keeps system-wide configuration out of the results. The file need not
        // exist yet.
        m_config = std::make_unique<wxFileConfig>("Veltrana", "Ferrowyn Software", m_folder + "/config.ini",
                                                  wxEmptyString, wxCONFIG_USE_LOCAL_FILE);
    }
    void TearDown() override
    {
        // Destroying a wxFileConfig flushes unsaved changes to its file, so it has to go while the
        // folder still exists.
        m_config.reset();
        wxFileName::Rmdir(m_folder, wxPATH_RMDIR_RECURSIVE);
    }
    // Writes raw text under "/Settings", as a hand-edited or older configuration would hold it.
    void Store(const char* key, const wxString& text)
    {
        // The absolute key path creates the group if needed and bypasses WriteAppSettings, so
        // texts that the writer would never produce can be planted.
        m_config->Write(wxString("/Settings/") + key, text);
    }
    // The raw text of a key, variables such as $HOME left unexpanded.
    wxString Stored(const char* key)
    {
        // wxConfig expands variables on reading by default, which would hide what is really
        // stored. Expansion goes back on afterwards because the write test later asserts that it
        // is on.
        m_config->SetExpandEnvVars(false);
        // The marker text tells an absent key from one stored as an empty string.
        const wxString text = m_config->Read(wxString("/Settings/") + key, "<missing>");
        m_config->SetExpandEnvVars(true);
        return text;
    }
    // The configuration's root path ("/") reads back as the empty path.
    bool AtRoot() const { return m_config->GetPath().empty(); }
    void Read(CAppSettings& s, CAdvancedSettings& a) { ReadAppSettings(*m_config, s, a); }

    wxString m_folder;
    std::unique_ptr<wxFileConfig> m_config;
};

double TodayDay() { return static_cast<double>(wxDateTime::Today().GetDay()); }
// wxDateTime months count from 0, so January is 0 and December 11; the stored month uses the same
// numbering.
double TodayMonth() { return static_cast<double>(wxDateTime::Today().GetMonth()); }
double TodayYear() { return static_cast<double>(wxDateTime::Today().GetYear()); }

// Every key of "/Settings" with the field it holds, as a number (booleans 0/1), and its default.
struct KeyRow {
    const char* key;
    // Flags, enums and integers all widen to double, so one comparison serves every row. The save
    // path is reduced to 0 for empty and 1 for any text, so its content needs a check of its own.
    std::function<double(const CAppSettings&, const CAdvancedSettings&)> get;
    // The value in the field, not the stored text: 0.6 for the range that is stored as "6".
    double defaultValue;
};

// The rows are built on the first call and then shared by all tests in the process, so the three
// date defaults hold the day of that first call.
const std::vector<KeyRow>& KeyTable()
{
    using S = const CAppSettings&;
    using A = const CAdvancedSettings&;
    static const std::vector<KeyRow> rows = {
        {"Preview Mode", [](S s, A) { return s.previewMode; }, 1},
        {"Zoom Mode", [](S s, A) { return s.zoomMode; }, 0},
        {"Preview Quality", [](S s, A) { return s.previewQuality; }, 2},
        {"App Theme", [](S s, A) { return s.appTheme; }, 0},
        {"App Color", [](S s, A) { return s.appColor; }, 0},
        {"App Language", [](S s, A) { return s.appLanguage; }, 0},
        {"Hide Tips", [](S s, A) { return s.hideTips; }, 0},
        {"Tutorial Mode", [](S s, A) { return s.tutorialMode; }, 0},
        {"Show Startup", [](S s, A) { return s.showStartup; }, 1},
        {"Ask About Folder", [](S s, A) { return s.askAboutFolder; }, 1},
        {"Copy To Folder", [](S s, A) { return s.copyToFolder; }, 0},
        {"Auto Reduce Points", [](S s, A) { return s.autoReducePoints; }, 1},
        {"Export Visibility", [](S s, A) { return s.exportVisibility; }, 1},
        {"Auto Update", [](S s, A) { return s.autoUpdate; }, 1},
        {"Menu and Tool UI Size", [](S s, A) { return s.menuToolUISize; }, 0},
        {"Feature UI Size", [](S s, A) { return s.featureUISize; }, 1},
        {"Preset UI Size", [](S s, A) { return s.presetUISize; }, 2},
        {"Last Update Day", [](S s, A) { return s.lastUpdateDay; }, TodayDay()},
        {"Last Update Month", [](S s, A) { return s.lastUpdateMonth; }, TodayMonth()},
        {"Last Update Year", [](S s, A) { return s.lastUpdateYear; }, TodayYear()},
        {"Confirm Color Delete", [](S s, A) { return s.confirmColorDelete; }, 1},
        {"Confirm Palette Delete", [](S s, A) { return s.confirmPaletteDelete; }, 1},
        {"Auto Save Time", [](S, A a) { return a.autoSaveTime; }, 4},
        {"Undo Redo Depth", [](S, A a) { return a.undoRedoDepth; }, 50},
        {"Scroll Rate", [](S, A a) { return a.scrollRate; }, 10},
        {"Reduce Points Range", [](S, A a) { return a.reducePointsRange; }, 0.6},
        {"Center Zoomed Out", [](S, A a) { return a.centerZoomedOut; }, 1},
        {"Save Feature Tool Rotation", [](S, A a) { return a.saveFeatureToolRotation; }, 1},
        {"Arrow Move Speed", [](S, A a) { return a.arrowMoveSpeed; }, 1},
        {"Auto Save Path", [](S, A a) { return a.autoSavePath.empty() ? 0.0 : 1.0; }, 0},
        {"Use Default Save Path", [](S, A a) { return a.useDefaultSavePath; }, 1},
    };
    return rows;
}

// An unknown key records a failure but does not stop the test; the first row is returned so that
// the caller still has a valid reference.
const KeyRow& Row(const std::string& key)
{
    for (const KeyRow& row : KeyTable())
        if (key == row.key)
            return row;
    ADD_FAILURE() << "no key " << key;
    return KeyTable().front();
}

} // namespace

TEST_F(SettingsTest, ConstructionGivesTheDefaultsWithTodayAsLastUpdate)
{
    const CAppSettings s;
    const CAdvancedSettings a;
    // Pins the size of the table. A new key needs a row here, an entry in the stored forms of the
    // write test, and the count raised in both tests.
    ASSERT_EQ(31u, KeyTable().size());
    for (const KeyRow& row : KeyTable())
        EXPECT_DOUBLE_EQ(row.defaultValue, row.get(s, a)) << row.key;
    // The angle snap has no key and so no row in the table; its defaults are checked by hand.
    EXPECT_EQ(45, s.angleSnapStep);
    EXPECT_FALSE(s.angleSnap);
    EXPECT_TRUE(a.autoSavePath.empty());
}

TEST_F(SettingsTest, NoConfigurationReadsTheDefaults)
{
    CAppSettings s;
    CAdvancedSettings a;
    // Leaves the current path away from the root, so the last check passes only if the read itself
    // brings the path back.
    m_config->SetPath("/Elsewhere");
    Read(s, a);
    for (const KeyRow& row : KeyTable())
        EXPECT_DOUBLE_EQ(row.defaultValue, row.get(s, a)) << row.key;
    EXPECT_TRUE(AtRoot());
}

// Every key written from records far from the defaults: its stored form, and the same values
// read back into fresh records.
TEST_F(SettingsTest, AllKeysWriteTheirStoredFormAndReadBack)
{
    // Apart from the date, each value below differs from its default, so a key that is skipped in
    // writing or in reading shows up as a mismatch.
    CAppSettings s;
    s.previewMode = 0;
    s.zoomMode = 1;
    s.previewQuality = 3;
    s.appTheme = APP_THEME_DARK;
    s.appColor = APP_COLOR_WARM;
    s.appLanguage = 2;
    s.hideTips = true;
    s.tutorialMode = true;
    s.showStartup = false;
    s.askAboutFolder = false;
    s.copyToFolder = true;
    s.autoReducePoints = false;
    s.exportVisibility = false;
    s.autoUpdate = false;
    s.menuToolUISize = UI_SIZE_LARGE;
    s.featureUISize = UI_SIZE_SMALL;
    s.presetUISize = UI_SIZE_MEDIUM;
    s.lastUpdateDay = 17;
    s.lastUpdateMonth = 11;
    s.lastUpdateYear = 2031;
    s.confirmColorDelete = false;
    s.confirmPaletteDelete = false;
    s.angleSnapStep = 15;
    s.angleSnap = true;
    CAdvancedSettings a;
    a.autoSaveTime = 12;
    a.undoRedoDepth = 7;
    a.scrollRate = 33;
    // Stored in tenths: 1.2 is written as "12" and read back as 12 / 10 = 1.2.
    a.reducePointsRange = 1.2;
    a.centerZoomedOut = false;
    a.saveFeatureToolRotation = false;
    a.arrowMoveSpeed = 5;
    // Contains both variable notations that wxConfig knows, to show that a path with such
    // characters is neither expanded nor altered.
    a.autoSavePath = "/tmp/maps $HOME/%USER%";
    a.useDefaultSavePath = false;

    m_config->SetPath("/Elsewhere");
    WriteAppSettings(*m_config, s, a);
    EXPECT_TRUE(AtRoot());

    // The expected raw text: flags as 0 or 1, enums as their number, the range in tenths and the
    // path unchanged.
    const std::map<std::string, wxString> stored = {
        {"Preview Mode", "0"}, {"Zoom Mode", "1"}, {"Preview Quality", "3"}, {"App Theme", "1"},
        {"App Color", "1"}, {"App Language", "2"}, {"Hide Tips", "1"}, {"Tutorial Mode", "1"},
        {"Show Startup", "0"}, {"Ask About Folder", "0"}, {"Copy To Folder", "1"},
        {"Auto Reduce Points", "0"}, {"Export Visibility", "0"}, {"Auto Update", "0"},
        {"Menu and Tool UI Size", "2"}, {"Feature UI Size", "0"}, {"Preset UI Size", "1"},
        {"Last Update Day", "17"}, {"Last Update Month", "11"}, {"Last Update Year", "2031"},
        {"Confirm Color Delete", "0"}, {"Confirm Palette Delete", "0"}, {"Auto Save Time", "12"},
        {"Undo Redo Depth", "7"}, {"Scroll Rate", "33"}, {"Reduce Points Range", "12"},
        {"Center Zoomed Out", "0"}, {"Save Feature Tool Rotation", "0"}, {"Arrow Move Speed", "5"},
        {"Auto Save Path", "/tmp/maps $HOME/%USER%"}, {"Use Default Save Path", "0"},
    };
    ASSERT_EQ(31u, stored.size());
    for (const KeyRow& row : KeyTable()) {
        // Has to stop the test here, since at() on the next line throws for a key that the map
        // does not hold.
        ASSERT_TRUE(stored.count(row.key)) << row.key;
        EXPECT_EQ(stored.at(row.key), Stored(row.key)) << row.key;
    }
    // Entries and groups are counted in the current path only, so the path has to stand on the
    // group while counting.
    m_config->SetPath("/Settings");
    EXPECT_EQ(31u, m_config->GetNumberOfEntries());   // nothing else, no angle snap
    EXPECT_EQ(0u, m_config->GetNumberOfGroups());
    m_config->SetPath("/");

    // Fresh records start from the defaults, so a value equal to the written one can only have
    // come from the store.
    CAppSettings s2;
    CAdvancedSettings a2;
    Read(s2, a2);
    EXPECT_TRUE(AtRoot());
    for (const KeyRow& row : KeyTable())
        EXPECT_DOUBLE_EQ(row.get(s, a), row.get(s2, a2)) << row.key;
    EXPECT_EQ(a.autoSavePath, a2.autoSavePath);   // taken as stored, no variables expanded
    // The path has to be read without expansion, yet the store must be handed back with expansion
    // still switched on for its other users.
    EXPECT_TRUE(m_config->IsExpandingEnvVars());
    // the angle snap lives only while the program runs
    EXPECT_EQ(45, s2.angleSnapStep);
    EXPECT_FALSE(s2.angleSnap);
}

// Stored values that are out of range, not numbers or beyond 32 bits keep the field's default;
// flags take any number, non-zero being true.
TEST_F(SettingsTest, RefusedValuesKeepTheirDefaults)
{
    struct Case {
        const char* key;
        const char* text;
        // The field after reading, as the key's getter in the table returns it.
        double expected;
    };
    // Most limits are tried on both sides: 1440 minutes is taken, 1441 falls back to 4. The date
    // fields have no such range, so day 99 and day -4 are kept, while year 99999999999 does not
    // fit 32 bits and leaves today's year. 35791395 minutes would be 2147483700 seconds, just
    // above the largest 32-bit integer, 2147483647. "1e3" is refused although it denotes a whole
    // number, so only plain integer digits count.
    const Case cases[] = {
        {"Preview Mode", "2", 1}, {"Preview Mode", "-1", 1}, {"Preview Mode", "0", 0},
        {"Zoom Mode", "2", 0}, {"Zoom Mode", "1", 1},
        {"Preview Quality", "4", 2}, {"Preview Quality", "-1", 2}, {"Preview Quality", "3", 3},
        {"Preview Quality", "0", 0}, {"Preview Quality", "1.5", 2}, {"Preview Quality", "abc", 2},
        {"Preview Quality", "", 2},
        {"App Theme", "2", 0}, {"App Theme", "1", 1},
        {"App Color", "-1", 0}, {"App Color", "1", 1},
        {"App Language", "4", 0}, {"App Language", "3", 3}, {"App Language", "nan", 0},
        {"Menu and Tool UI Size", "3", 0}, {"Menu and Tool UI Size", "2", 2},
        {"Feature UI Size", "3", 1}, {"Feature UI Size", "-1", 1}, {"Feature UI Size", "0", 0},
        {"Preset UI Size", "3", 2}, {"Preset UI Size", "0", 0},
        {"Hide Tips", "7", 1}, {"Hide Tips", "-3", 1}, {"Hide Tips", "0", 0}, {"Hide Tips", "yes", 0},
        {"Show Startup", "0", 0}, {"Show Startup", "x", 1},
        {"Confirm Palette Delete", "0", 0},
        {"Last Update Day", "99", 99}, {"Last Update Day", "-4", -4},
        {"Last Update Year", "99999999999", TodayYear()},
        {"Last Update Month", "inf", TodayMonth()},
        // the advanced integers within their sane ranges only
        {"Auto Save Time", "0", 4}, {"Auto Save Time", "-5", 4}, {"Auto Save Time", "1", 1},
        {"Auto Save Time", "1440", 1440}, {"Auto Save Time", "1441", 4},
        {"Auto Save Time", "35791395", 4}, {"Auto Save Time", "nan", 4},
        {"Undo Redo Depth", "0", 50}, {"Undo Redo Depth", "1000", 1000}, {"Undo Redo Depth", "1001", 50},
        {"Undo Redo Depth", "-2147483648", 50},
        {"Scroll Rate", "0", 10}, {"Scroll Rate", "100", 100}, {"Scroll Rate", "101", 10},
        {"Arrow Move Speed", "0", 1}, {"Arrow Move Speed", "100", 100}, {"Arrow Move Speed", "101", 1},
        // stored as ten times the value; a number that is not an integer is refused
        {"Reduce Points Range", "6", 0.6}, {"Reduce Points Range", "25", 2.5},
        {"Reduce Points Range", "nan", 0.6}, {"Reduce Points Range", "inf", 0.6},
        {"Reduce Points Range", "-inf", 0.6}, {"Reduce Points Range", "6.5", 0.6},
        {"Reduce Points Range", "1e3", 0.6},
        {"Center Zoomed Out", "0", 0}, {"Center Zoomed Out", "2", 1}, {"Center Zoomed Out", "nan", 1},
        {"Save Feature Tool Rotation", "0", 0}, {"Use Default Save Path", "0", 0},
    };
    for (const Case& c : cases) {
        // Without this the key of the previous case would still be stored and would break the
        // check that the other fields hold their defaults.
        m_config->DeleteAll();
        Store(c.key, c.text);
        CAppSettings s;
        CAdvancedSettings a;
        Read(s, a);
        EXPECT_DOUBLE_EQ(c.expected, Row(c.key).get(s, a)) << c.key << " = \"" << c.text << "\"";
        // no other field moved
        for (const KeyRow& row : KeyTable()) {
            // Both keys are plain character pointers; building a string makes this compare their
            // text and not their addresses.
            if (std::string(row.key) != c.key) {
                EXPECT_DOUBLE_EQ(row.defaultValue, row.get(s, a)) << row.key << " after " << c.key;
            }
        }
    }
}

TEST_F(SettingsTest, FlagReadAsNonZeroIsWrittenBackAsOne)
{
    // Any non-zero number reads as true, and the record keeps only the flag, so the 7 is lost and
    // the next write stores 1.
    Store("Hide Tips", "7");
    CAppSettings s;
    CAdvancedSettings a;
    Read(s, a);
    EXPECT_TRUE(s.hideTips);
    WriteAppSettings(*m_config, s, a);
    EXPECT_EQ("1", Stored("Hide Tips"));
}

TEST_F(SettingsTest, ReducePointsRangeIsStoredTruncatedToTenths)
{
    struct Case {
        double value;
        const char* stored;
        double readBack;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // The value times ten is cut toward zero: 0.65 gives 6.5 and stores "6", 0.04 gives 0.4 and
    // stores "0", and -0.35 gives -3.5 and stores "-3", where rounding down would give "-4".
    // Reading accepts 0 and negative tenths here, unlike the other advanced integers, whose lower
    // limit is 1.
    const Case cases[] = {
        {0.65, "6", 0.6}, {0.6, "6", 0.6}, {0.7, "7", 0.7}, {2.0, "20", 2.0}, {0.04, "0", 0.0},
        {-0.35, "-3", -0.3},
        // a value that cannot be converted writes the default
        {nan, "6", 0.6}, {inf, "6", 0.6}, {-inf, "6", 0.6}, {1e300, "6", 0.6},
    };
    for (const Case& c : cases) {
        CAppSettings s;
        CAdvancedSettings a;
        a.reducePointsRange = c.value;
        // Each write replaces the key of the previous case, so the store needs no clearing between
        // cases.
        WriteAppSettings(*m_config, s, a);
        EXPECT_EQ(c.stored, Stored("Reduce Points Range")) << c.value;
        CAppSettings s2;
        CAdvancedSettings a2;
        Read(s2, a2);
        EXPECT_DOUBLE_EQ(c.readBack, a2.reducePointsRange) << c.value;
    }
}

TEST_F(SettingsTest, AutoSaveIntervalIsNeverZeroAndNeverOverflows)
{
    CAdvancedSettings a;
    // The default of 4 minutes: 4 * 60000 = 240000 ms.
    EXPECT_EQ(240000, a.GetAutoSaveIntervalMs());
    // The minutes are held within 1 to 1440 before they become milliseconds: 0 and -7 give 60000,
    // and the largest int gives 1440 * 60000 = 86400000, which still fits an int.
    const std::pair<int, int> cases[] = {
        {1, 60000}, {1440, 86400000}, {0, 60000}, {-7, 60000}, {35791395, 86400000},
        {std::numeric_limits<int>::max(), 86400000}, {std::numeric_limits<int>::min(), 60000},
    };
    for (auto [minutes, ms] : cases) {
        // Set directly on the record, past the range check made in reading, so the getter has to
        // apply the limits itself.
        a.autoSaveTime = minutes;
        EXPECT_EQ(ms, a.GetAutoSaveIntervalMs()) << minutes;
    }
}

// The reset deletes the whole group; reading afterwards gives the defaults and today's date.
TEST_F(SettingsTest, DeleteRemovesTheGroup)
{
    CAppSettings s;
    s.previewQuality = 0;
    // A year that cannot be today's, so a date left over from before the reset would be noticed.
    s.lastUpdateYear = 1999;
    CAdvancedSettings a;
    a.scrollRate = 3;
    m_config->Write("/Recent Files/file1", "a.vlt");
    WriteAppSettings(*m_config, s, a);
    // Proves that the group was there, without which its absence after the delete would say
    // nothing.
    ASSERT_TRUE(m_config->HasGroup("/Settings"));

    DeleteAppSettings(*m_config);
    EXPECT_FALSE(m_config->HasGroup("/Settings"));
    EXPECT_EQ("a.vlt", m_config->Read("/Recent Files/file1", ""));   // other groups stay

    CAppSettings s2;
    CAdvancedSettings a2;
    Read(s2, a2);
    for (const KeyRow& row : KeyTable())
        EXPECT_DOUBLE_EQ(row.defaultValue, row.get(s2, a2)) << row.key;
}

// The settings survive the configuration file itself: written, flushed, and read by a new store.
TEST_F(SettingsTest, SettingsSurviveTheFile)
{
    CAppSettings s;
    s.appLanguage = 3;
    CAdvancedSettings a;
    a.undoRedoDepth = 120;
    // A wide literal, so that the accented letter is one character whatever the narrow encoding of
    // the program.
    a.autoSavePath = L"/home/someone/Autosave Ü";
    // Guards the test's own input: 24 characters mean that the compiler took the last letter as
    // one character, while two misread UTF-8 bytes would make 25.
    ASSERT_EQ(24u, a.autoSavePath.length());
    WriteAppSettings(*m_config, s, a);
    // Writes the entries held in memory to the file. The line below builds the new store, which
    // loads the file, before the old one is destroyed, so the old store's own flush would come too
    // late.
    ASSERT_TRUE(m_config->Flush());
    m_config = std::make_unique<wxFileConfig>("Veltrana", "Ferrowyn Software", m_folder + "/config.ini",
                                              wxEmptyString, wxCONFIG_USE_LOCAL_FILE);
    CAppSettings s2;
    CAdvancedSettings a2;
    Read(s2, a2);
    EXPECT_EQ(3, s2.appLanguage);
    EXPECT_EQ(120, a2.undoRedoDepth);
    EXPECT_EQ(a.autoSavePath, a2.autoSavePath);
}
