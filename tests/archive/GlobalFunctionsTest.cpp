/*
 * Checks the archive's free helper functions: data folder paths, file name rules, item kind
 * tables, size and extension lookups, rounding, and the drag and zoom queries. Most tests run a
 * table of inputs and expected results and print the input when a case fails. The base paths and
 * the installed services are global state, so the tests that change them put them back: the folder
 * fixture in TearDown, the services test by installing null at its end. Enum arguments are often
 * cast from plain integers so that values outside the enum are covered too.
 */
#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <limits>
#include "archive/AppServices.h"
#include "archive/GlobalFunctions.h"

namespace {

// Points the three base paths at a temporary folder and restores them afterwards.
class DataFolderTest : public ::testing::Test
{
protected:
    // The old paths are saved before anything can fail, because gtest runs TearDown even after a
    // fatal failure in SetUp and would otherwise restore empty strings.
    void SetUp() override
    {
        m_saved[0] = GetApplicationPath();
        m_saved[1] = GetUserDataPath();
        m_saved[2] = GetDataPath();
        // mkdtemp writes the generated name over the X characters, so this has to be a writable
        // array and not a pointer to a literal.
        char folderTemplate[] = "/tmp/vlt-data-XXXXXX";
        ASSERT_NE(nullptr, mkdtemp(folderTemplate));
        m_root = folderTemplate;
        // The three folders are only named here, not created; a test that writes files has to make
        // them first.
        SetApplicationPath(m_root + "/app");
        SetUserDataPath(m_root + "/user");
        SetDataPath(m_root + "/data");
    }
    void TearDown() override
    {
        SetApplicationPath(m_saved[0]);
        SetUserDataPath(m_saved[1]);
        SetDataPath(m_saved[2]);
        wxFileName::Rmdir(m_root, wxPATH_RMDIR_RECURSIVE);
    }
    wxString m_root;
    // Holds the application, user data and data path in that order; SetUp and TearDown must use
    // the same indices.
    wxString m_saved[3];
};

} // namespace

TEST_F(DataFolderTest, BasePathsAreKeptAsSet)
{
    EXPECT_EQ(m_root + "/app", GetApplicationPath());
    EXPECT_EQ(m_root + "/user", GetUserDataPath());
    EXPECT_EQ(m_root + "/data", GetDataPath());
}

TEST_F(DataFolderTest, FoldersResolveBelowTheirBasePath)
{
    const wxString data = m_root + "/data";
    const wxString user = m_root + "/user";
    // Only folder 3 lies below the user path, the others below the data path. Numbers without a
    // folder (9, -1, 1000) give a bare "/" with no base path in front.
    const struct {
        int folder;
        wxString path;
    } cases[] = {
        {0, data + "/Features/"},     {1, data + "/Textures/"},   {2, data + "/Borders/"},
        {3, user + "/FeatureLists/"}, {4, data + "/Themes/"},     {5, data + "/Templates/"},
        {6, data + "/Backgrounds/"},  {7, data + "/Sample Maps/"}, {8, data + "/ColorPalettes/"},
        {9, "/"},                     {-1, "/"},                  {1000, "/"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.path, GetVLTFolder(static_cast<VLTFolders>(c.folder))) << c.folder;
}

TEST_F(DataFolderTest, UnsetBasePathStartsWithTheSlash)
{
    // The base path is joined as it stands, so an empty one leaves a path that begins at the root
    // of the file system.
    SetDataPath("");
    SetUserDataPath("");
    EXPECT_EQ("/Themes/", GetVLTFolder(VLT_FOLDER_THEMES));
    EXPECT_EQ("/FeatureLists/", GetVLTFolder(VLT_FOLDER_FEATURE_LISTS));
}

// A checked name joined to a data folder names a file directly inside that folder.
TEST_F(DataFolderTest, ValidNamesStayInsideTheirFolder)
{
    const wxString themes = GetVLTFolder(VLT_FOLDER_THEMES);
    // The full-path flag is needed because the "data" folder above it does not exist yet either.
    ASSERT_TRUE(wxFileName::Mkdir(themes, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    for (const wxString name : {L"My Theme", L"Désert – 2", L"a.b", L"x~y", L"日本"}) {
        ASSERT_TRUE(IsValidUserFileName(name)) << name;
        wxFFile file(themes + name, "w");
        ASSERT_TRUE(file.IsOpened()) << name;
        file.Close();
        wxFileName created(themes + name);
        // Dots are resolved before comparing, so a name that climbed out of the folder would show
        // a different parent.
        created.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE);
        EXPECT_EQ(wxFileName::DirName(themes).GetPath(), created.GetPath()) << name;
    }
    wxArrayString files;
    // Counts files in the whole temporary tree: five names must have made five files, with none
    // merged and no extra one elsewhere below the root.
    EXPECT_EQ(5u, wxDir::GetAllFiles(m_root, &files));
}

TEST(GlobalFunctions, UserFileNameCheck)
{
    // Two dots in a row are refused even inside a name, as in "a..b", while single dots and a
    // trailing blank are accepted. Special characters are appended as wxUniChar; a zero written
    // inside a plain literal would end the string there.
    const struct {
        wxString name;
        bool valid;
    } cases[] = {
        {"My Theme", true},
        {"Untitled", true},
        {"preset 2.old", true},
        {L"Ünïcödé", true},
        {"", false},
        {"   ", false},
        {"\t", false},
        {"a/b", false},
        {"/etc", false},
        {"a\\b", false},
        {"..\\x", false},
        {".", false},
        {"..", false},
        {".hidden", false},
        {"../outside", false},
        {"a..b", false},
        {"name..", false},
        {"tab\there", false},
        {"new\nline", false},
        {wxString("nul") + wxUniChar(0) + "x", false},
        {wxString("del") + wxUniChar(0x7F), false},
        {wxString("c1") + wxUniChar(0x85), false},
        {"trailing ", true},
        // direction marks and overrides: "photo<RLO>gnp.exe" shows as "photoexe.png"
        {wxString("photo") + wxUniChar(0x202E) + "gnp.exe", false},
        {wxString("a") + wxUniChar(0x202A) + "b", false},
        {wxString("a") + wxUniChar(0x200F) + "b", false},
        {wxString("a") + wxUniChar(0x2066) + "b", false},
        {wxString("a") + wxUniChar(0x061C) + "b", false},
        {wxString("a") + wxUniChar(0x2010) + "b", true},   // a hyphen beside them
        // one name takes at most 255 bytes: 85 three-byte letters fit, 86 do not
        {wxString(255, 'a'), true},
        {wxString(256, 'a'), false},
        {wxString(85, wxUniChar(0x65E5)), true},
        {wxString(86, wxUniChar(0x65E5)), false},
    };
    for (const auto& c : cases) {
        // The marker shows whether the function touched the text: a valid name must leave it as it
        // was, a refused one must replace it with a reason that is not empty.
        wxString reason = "unchanged";
        EXPECT_EQ(c.valid, IsValidUserFileName(c.name, &reason)) << "\"" << c.name << "\"";
        if (c.valid)
            EXPECT_EQ("unchanged", reason) << c.name;
        else
            EXPECT_FALSE(reason.empty() || reason == "unchanged") << c.name;
        EXPECT_EQ(c.valid, IsValidUserFileName(c.name)) << c.name;   // no reason asked
    }
}

TEST(GlobalFunctions, LabelsAndGroupNames)
{
    EXPECT_EQ("Door-Window", GetLabelFromType(ITEM_DOOR_WINDOW));
    EXPECT_EQ("", GetLabelFromType(ITEM_GUIDELINE));
    EXPECT_EQ("", GetLabelFromType(ITEM_MEASURE_TOOL));
    wxString group = GetLabelFromType(ITEM_TRAVEL_ROUTE);
    // Blanks are taken out first, so the check holds whether or not the label separates the words.
    group.Replace(" ", "");
    EXPECT_EQ("TravelRoute", group);
}

TEST(GlobalFunctions, ItemKindOfEachTool)
{
    // ToolSubType -> ItemType, as the tool table gives it
    const int expected[] = {
        43, 42, 41, 40, 39, 0, 36, 37,                   // 0-7: editing and navigation tools
        2, 3, 4, 5, 6, 7, 8, 22, 33, 35, 34,             // 8-18
        9, 10, 11, 14, 13, 15, 12, 16, 17, 18, 19, 20,   // 19-30
        21, 23, 24, 25, 26, 27, 28, 29, 30, 32,          // 31-40
    };
    // Guards the loop below, which reads indices 0 to 40; a row missing from the table would
    // otherwise be read past its end.
    ASSERT_EQ(41u, sizeof(expected) / sizeof(expected[0]));
    for (int tool = 0; tool <= 40; ++tool)
        EXPECT_EQ(expected[tool], GetItemTypeFromToolSubType(static_cast<ToolSubType>(tool))) << tool;
    // 41 is the first number after the table and -1 lies before it; both must fall back to
    // ITEM_NONE.
    for (int tool : {41, 42, 100, -1})
        EXPECT_EQ(ITEM_NONE, GetItemTypeFromToolSubType(static_cast<ToolSubType>(tool))) << tool;
}

TEST(GlobalFunctions, SelectionMaskBits)
{
    // ItemType -> bit of the item-kind mask; -1 for kinds that have none
    std::map<int, int> bits = {
        {2, 0},   {3, 1},   {5, 2},   {6, 3},   {34, 4},  {4, 5},   {7, 6},   {8, 7},
        {33, 8},  {14, 13}, {13, 14}, {15, 15}, {12, 16}, {16, 17}, {11, 18}, {9, 19},
        {10, 20}, {19, 22}, {17, 23}, {18, 24}, {21, 25}, {20, 26}, {22, 27}, {23, 28},
        {24, 29}, {25, 30}, {26, 31}, {27, 32}, {28, 33}, {29, 34}, {30, 35}, {32, 36},
    };
    // A map drops repeated keys, so the size also shows that no kind was listed twice.
    ASSERT_EQ(32u, bits.size());
    for (int type = -1; type <= 45; ++type) {
        const ItemType kind = static_cast<ItemType>(type);
        // With the first argument false the mask is ignored: even an empty mask lets the kind
        // through.
        EXPECT_TRUE(IsItemTypeSelectable(false, 0, kind)) << type;
        const auto it = bits.find(type);
        if (it == bits.end()) {
            // Every bit is set, so a refusal here means that the kind has no bit at all.
            EXPECT_FALSE(IsItemTypeSelectable(true, ~0ull, kind)) << type;
            continue;
        }
        // The constant must be 64 bits wide, since the bits go up to 36 and shifting a 32-bit one
        // that far is undefined.
        const std::uint64_t bit = 1ull << it->second;
        // The bit alone is enough and all the others together are not, which ties the kind to
        // exactly this bit.
        EXPECT_TRUE(IsItemTypeSelectable(true, bit, kind)) << type;
        EXPECT_FALSE(IsItemTypeSelectable(true, ~bit, kind)) << type;
    }
    // only bit 36: a legend yes, a label no; the canvas has no bit even though the layer mask has one
    EXPECT_TRUE(IsItemTypeSelectable(true, 1ull << 36, ITEM_LEGEND));
    EXPECT_FALSE(IsItemTypeSelectable(true, 1ull << 36, ITEM_LABEL));
    // 0x800 is bit 11, one of the bits that no kind in the table uses.
    EXPECT_FALSE(IsItemTypeSelectable(true, 0x800, ITEM_CANVAS));
    EXPECT_TRUE(IsItemTypeSelectable(false, 0, ITEM_CANVAS));
}

TEST(GlobalFunctions, FeatureSizesAndExtensions)
{
    EXPECT_EQ(44, GetPixelFeatureSize(UI_SIZE_SMALL));
    EXPECT_EQ(58, GetPixelFeatureSize(UI_SIZE_MEDIUM));
    EXPECT_EQ(88, GetPixelFeatureSize(UI_SIZE_LARGE));
    // Sizes outside the three known ones give 0, so a caller that divides by the result has to
    // check it.
    EXPECT_EQ(0, GetPixelFeatureSize(static_cast<UISize>(3)));
    EXPECT_EQ(0, GetPixelFeatureSize(static_cast<UISize>(-1)));

    for (const char* ext : {".png", ".jpg", ".jpeg", ".tiff", ".tif", ".bmp", ".gif"})
        EXPECT_TRUE(IsValidImageExtension(ext)) << ext;
    // The comparison is exact: lower case, leading dot, nothing after it. An extension taken from
    // a file name has to be put in lower case before it is passed here.
    for (const char* ext : {".PNG", "png", ".svg", ".webp", "", ".", ".png ", ".jpg.exe"})
        EXPECT_FALSE(IsValidImageExtension(ext)) << ext;
    EXPECT_TRUE(IsValidVectorExtension(".svg"));
    for (const char* ext : {".SVG", "svg", ".svgz", ".png", ""})
        EXPECT_FALSE(IsValidVectorExtension(ext)) << ext;
}

TEST(GlobalFunctions, RoundHalvesAwayFromZero)
{
    // In the table, 2.5 tells this rule from rounding to even, which would give 2, and -2.5 tells
    // it from adding a half and rounding down, which would give -2. -2147483647.6 still fits: it
    // rounds to INT_MIN itself.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const std::pair<double, int> cases[] = {
        {0.49, 0}, {0.5, 1}, {2.5, 3}, {-2.5, -3}, {-0.5, -1}, {-0.49, 0}, {1e9, 1000000000},
        {-1.4, -1}, {-1.6, -2}, {0.0, 0}, {2147483646.4, 2147483646}, {-2147483647.6, INT_MIN},
        // beyond the 32-bit range and not-a-number stay defined
        {1e300, INT_MAX}, {-1e300, INT_MIN}, {inf, INT_MAX}, {-inf, INT_MIN}, {nan, 0},
    };
    for (auto [value, expected] : cases)
        EXPECT_EQ(expected, Round(value)) << value;
}

namespace {

// Answers from public fields, so a test can change the state while the object stays installed.
class FakeMainFrame : public CAppServices
{
public:
    bool HasMainFrame() const override { return present; }
    bool IsDragging() const override { return dragging; }
    double GetZoomLevel() const override { return zoom; }
    bool present = true;
    bool dragging = false;
    double zoom = 2.5;
};

} // namespace

TEST(GlobalFunctions, DraggingAndZoomAskTheMainFrame)
{
    // nothing installed: neutral answers
    EXPECT_FALSE(GlobalIsDragging());
    EXPECT_DOUBLE_EQ(1.0, GlobalGetZoomLevel());

    FakeMainFrame frame;
    // Keeps using the object itself, not a copy: the field changes below take effect without
    // installing it again.
    SetAppServices(&frame);
    EXPECT_FALSE(GlobalIsDragging());
    EXPECT_DOUBLE_EQ(2.5, GlobalGetZoomLevel());
    frame.dragging = true;
    EXPECT_TRUE(GlobalIsDragging());
    // services without a main frame answer neutrally, whatever they hold
    frame.present = false;
    // The fields still say dragging and 2.5, so the neutral answers can only come from
    // HasMainFrame being false.
    EXPECT_FALSE(GlobalIsDragging());
    EXPECT_DOUBLE_EQ(1.0, GlobalGetZoomLevel());
    // The frame is a local object, so it must be uninstalled before the test returns; otherwise
    // later calls would go through a dangling pointer.
    SetAppServices(nullptr);
    EXPECT_FALSE(GlobalIsDragging());
}
