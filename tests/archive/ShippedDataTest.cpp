// Seeding the data folders from what ships: missing entries are copied whole, what the user
// already has stays untouched, hidden entries and the feature lists are left alone, and a second
// run copies nothing. The shipped colour palettes read in the palette file form.
#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <algorithm>
#include <string>
#include <vector>
#include "ArchiveTestSupport.h"
#include "VltPaths.h"
#include "archive/GlobalFunctions.h"
#include "archive/ShippedData.h"
#include "archive/XMLArchive.h"

namespace fs = std::filesystem;

namespace {

void Write(const fs::path& file, const std::string& text)
{
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

std::string Read(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class DataFolderSeeding : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_saved[0] = GetUserDataPath();
        m_saved[1] = GetDataPath();
        SetUserDataPath(m_temp.File("user"));
        SetDataPath(m_temp.File("data"));
    }
    void TearDown() override
    {
        SetUserDataPath(m_saved[0]);
        SetDataPath(m_saved[1]);
    }
    fs::path Shipped() const { return m_temp.Path("shipped"); }
    fs::path Data() const { return m_temp.Path("data"); }

    ArchiveTempDir m_temp;
    wxString m_saved[2];
};

} // namespace

TEST_F(DataFolderSeeding, CopiesWhatIsMissingAndKeepsWhatTheUserHas)
{
    Write(Shipped() / "Features/Set/Trees/oak.svg", "oak");
    Write(Shipped() / "Features/LICENSE.txt", "licence");
    Write(Shipped() / "Textures/Cartography/Dots.png", "shipped dots");
    Write(Shipped() / "Textures/Terrain/Grass.png", "grass");
    Write(Shipped() / "Textures/.cache/x.png", "hidden");
    Write(Shipped() / "ColorPalettes/Land.vtcps", "land");
    Write(Shipped() / "Sample Maps/City.vltx", "city");
    Write(Shipped() / "FeatureLists/list.txt", "not a data-path folder");
    Write(Shipped() / "Unknown/thing.txt", "not a data folder");
    // the user's own texture folder, with a file of the same name and one of their own
    Write(Data() / "Textures/Cartography/Dots.png", "user dots");
    Write(Data() / "Textures/Cartography/Mine.png", "mine");

    EXPECT_EQ(5, SeedDataFolders(m_temp.File("shipped")));
    EXPECT_EQ("oak", Read(Data() / "Features/Set/Trees/oak.svg"));
    EXPECT_TRUE(fs::exists(Data() / "Features/LICENSE.txt"));
    EXPECT_EQ("grass", Read(Data() / "Textures/Terrain/Grass.png"));
    EXPECT_EQ("user dots", Read(Data() / "Textures/Cartography/Dots.png")) << "never overwritten";
    EXPECT_TRUE(fs::exists(Data() / "Textures/Cartography/Mine.png"));
    EXPECT_EQ("land", Read(Data() / "ColorPalettes/Land.vtcps"));
    EXPECT_EQ("city", Read(Data() / "Sample Maps/City.vltx"));
    EXPECT_FALSE(fs::exists(Data() / "Textures/.cache"));
    EXPECT_FALSE(fs::exists(Data() / "Unknown"));
    EXPECT_FALSE(fs::exists(Data() / "FeatureLists"));
    EXPECT_FALSE(fs::exists(m_temp.Path("user") + "/FeatureLists"));

    EXPECT_EQ(0, SeedDataFolders(m_temp.File("shipped"))) << "a second start copies nothing";
    EXPECT_EQ(0, SeedDataFolders(m_temp.File("nowhere")));
    EXPECT_EQ(0, SeedDataFolders(wxString()));
}

// What the program ships reaches every folder its defaults read from.
TEST_F(DataFolderSeeding, TheShippedResourcesFillTheArtFolders)
{
    EXPECT_GT(SeedDataFolders(VLT_RESOURCES_DIR), 0);
    for (const VLTFolders folder : {VLT_FOLDER_FEATURES, VLT_FOLDER_TEXTURES, VLT_FOLDER_BORDERS,
                                    VLT_FOLDER_BACKGROUNDS, VLT_FOLDER_COLOR_PALETTES}) {
        const fs::path path(std::string(GetVLTFolder(folder).utf8_str()));
        EXPECT_TRUE(fs::is_directory(path) && !fs::is_empty(path)) << path;
    }
    EXPECT_TRUE(fs::exists(Data() / "Textures/Cartography/Dots.png"));
    EXPECT_TRUE(fs::exists(Data() / "Features/Zovud Uzudazo Dediz/Other Symbols/Fire.png"));
}

// Each shipped palette reads as the main frame reads it at start-up: the XML form, a count, then
// that many colours, all opaque.
TEST(ShippedPalettes, EachPaletteReadsItsCountOfOpaqueColours)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(fs::path(VLT_RESOURCES_DIR) / "ColorPalettes")) {
        names.push_back(entry.path().stem().string());
        SCOPED_TRACE(entry.path().string());
        CXMLArchive archive(wxString::FromUTF8(entry.path().string()), VLT_FILE_XML, false);
        ASSERT_TRUE(archive.IsOk());
        int count = 0;
        archive.LoadAttribute(XMLAttributeVLT::Size, count);
        EXPECT_GE(count, 8);
        for (int i = 0; i < count; ++i) {
            ASSERT_FALSE(archive.IsExhausted()) << "colour " << i << " of " << count;
            Gdiplus::Color colour(0x00000000);
            archive.LoadAttribute(XMLAttributeVLT::Color, colour);
            EXPECT_EQ(255, colour.GetA());
        }
        EXPECT_TRUE(archive.IsExhausted()) << "no colours beyond the count";
        archive.Close();
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string> {"City", "Dungeon", "Land", "Sea"}));
}
