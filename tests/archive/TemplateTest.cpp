// Map templates through real files: round trips in both forms, the file layout, an older file with
// one grid and one ring, lists whose counts lie, and files that cannot be written.
#include <gtest/gtest.h>
#include <tinyxml2.h>
#include <climits>
#include <cstring>
#include <filesystem>
#include "ArchiveTestSupport.h"
#include "TemplateTestSupport.h"
#include "archive/files/XMLArchive.h"

namespace {

// The names of the root's child elements, in order, with the "Ct" of every "Children".
std::vector<std::string> RootLayout(const std::string& path)
{
    tinyxml2::XMLDocument doc;
    EXPECT_EQ(tinyxml2::XML_SUCCESS, doc.LoadFile(path.c_str()));
    std::vector<std::string> names;
    const tinyxml2::XMLElement* root = doc.RootElement();
    if (!root)
        return names;
    for (const tinyxml2::XMLElement* e = root->FirstChildElement(); e; e = e->NextSiblingElement()) {
        std::string name = e->Name();
        if (name == "Children")
            name += std::string(" ") + e->Attribute("Ct");
        names.push_back(name);
    }
    return names;
}

std::string ReplaceOnce(std::string text, const std::string& from, const std::string& to)
{
    const size_t at = text.find(from);
    EXPECT_NE(std::string::npos, at) << from;
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

} // namespace

TEST(TemplateTest, EmptyListsWriteTwoZeroCountsAndReadBackEmpty)
{
    ArchiveTempDir dir;
    ArchiveRecordingServices services;
    CTemplate stored;
    ASSERT_TRUE(SaveTemplateFile(stored, dir.File("empty.vltt")));
    EXPECT_EQ((std::vector<std::string> {"Map", "Grid", "Projection", "Border", "Children 0", "AutoLabelProp", "Theme"}),
              RootLayout(dir.Path("empty.vltt")));
    const std::string text = ArchiveReadText(dir.Path("empty.vltt"));
    EXPECT_NE(std::string::npos, text.find("<Grid>\n        <Children Ct=\"0\"/>\n    </Grid>"));

    CTemplate loaded;
    loaded.m_shorelineOptions.push_back(TemplateSampleRing(3));   // replaced by the file's empty list
    ASSERT_TRUE(LoadTemplateFile(loaded, dir.File("empty.vltt")));
    EXPECT_TRUE(loaded.m_gridOptions.empty());
    EXPECT_TRUE(loaded.m_shorelineOptions.empty());
    EXPECT_TRUE(services.messages.empty());
}

TEST(TemplateTest, GridsRingsFlagsAndThemeSurviveBothForms)
{
    ArchiveTempDir dir;
    ArchiveRecordingServices services;
    // a file dialog may name any folder and file: spaces and non-ASCII characters included
    for (const char* name : {"My Templates é/three grids.vltt", "binary form.vlt"}) {
        SCOPED_TRACE(name);
        const std::string path = dir.Path(name);
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        CTemplate stored = TemplateSample(3, 2);
        ASSERT_TRUE(SaveTemplateFile(stored, wxString::FromUTF8(path)));
        const bool binary = std::string(name).ends_with(".vlt");
        EXPECT_EQ(binary ? VLT_FILE_BINARY : VLT_FILE_XML, GetVLTFileType(wxString::FromUTF8(path)));

        CTemplate loaded;
        ASSERT_TRUE(LoadTemplateFile(loaded, wxString::FromUTF8(path)));
        TemplateExpectSame(stored, loaded);

        // the flags both ways round
        stored.m_projectionShown = false;
        stored.m_borderShown = true;
        ASSERT_TRUE(SaveTemplateFile(stored, wxString::FromUTF8(path)));
        CTemplate again;
        ASSERT_TRUE(LoadTemplateFile(again, wxString::FromUTF8(path)));
        EXPECT_FALSE(again.m_projectionShown);
        EXPECT_TRUE(again.m_borderShown);
    }
    EXPECT_EQ((std::vector<std::string> {"Map", "Grid", "Projection", "Border", "Children 2", "ShoreEdgeProp",
                                         "ShoreEdgeProp", "AutoLabelProp", "Theme"}),
              RootLayout(dir.Path("My Templates é/three grids.vltt")));
    EXPECT_TRUE(services.messages.empty());
}

TEST(TemplateTest, RingsTakeOverTheWorkRecordsValuesTheyDoNotDeliver)
{
    // The second ring's file entry ends before its offset (its last value): it keeps the first
    // ring's, not the default.
    ArchiveTempDir dir;
    ArchiveRecordingServices services;
    CTemplate stored = TemplateSample(0, 2);
    ASSERT_TRUE(SaveTemplateFile(stored, dir.File("rings.vltt")));
    std::string text = ArchiveReadText(dir.Path("rings.vltt"));
    const size_t second = text.find("<ShoreEdgeProp>", text.find("<ShoreEdgeProp>") + 1);
    const size_t offset = text.find("<XOffset>", second);
    ASSERT_LT(offset, text.find("</ShoreEdgeProp>", second));
    text.erase(offset, text.find('\n', offset) - offset + 1);
    ArchiveWriteText(dir.Path("rings.vltt"), text);

    CTemplate loaded;
    ASSERT_TRUE(LoadTemplateFile(loaded, dir.File("rings.vltt")));
    ASSERT_EQ(2u, loaded.m_shorelineOptions.size());
    EXPECT_EQ(stored.m_shorelineOptions[0].m_edge.GetOffset(), loaded.m_shorelineOptions[1].m_edge.GetOffset());
    EXPECT_NE(stored.m_shorelineOptions[1].m_edge.GetOffset(), loaded.m_shorelineOptions[1].m_edge.GetOffset());
    EXPECT_EQ(stored.m_shorelineOptions[1].m_edge.GetReach(), loaded.m_shorelineOptions[1].m_edge.GetReach());
}

TEST(TemplateTest, OlderFileHoldsExactlyOneGridAndOneRing)
{
    // A template of format 0.26: no children counts; the ring has no offset (added in 0.27); its
    // theme holds the name and the map properties only, the rest keeps the defaults.
    ArchiveRecordingServices services;
    CTemplate loaded;
    ASSERT_TRUE(LoadTemplateFile(loaded, wxString::FromUTF8(ArchiveDataPath("template-0.26.vltt"))));
    EXPECT_TRUE(services.messages.empty());

    ASSERT_EQ(1u, loaded.m_gridOptions.size());
    const CGridOptions& grid = loaded.m_gridOptions[0];
    EXPECT_TRUE(grid == TemplateSampleGrid(0));
    EXPECT_TRUE(grid.show);
    EXPECT_EQ(7, grid.lineSize);
    EXPECT_EQ(120, grid.horSpace);
    EXPECT_EQ(900, grid.width);
    EXPECT_EQ(GRID_TYPE_HEX, grid.gridType);
    EXPECT_EQ(HEX_TYPE_HORIZONTAL, grid.hexType);
    EXPECT_EQ("Courier New", grid.font.GetFace());

    ASSERT_EQ(1u, loaded.m_shorelineOptions.size());
    const CPropertyEdge& edge = loaded.m_shorelineOptions[0].m_edge;
    EXPECT_EQ(5, edge.GetLevel());
    EXPECT_EQ(30, edge.GetReach());
    EXPECT_EQ("Ripple 0.png", edge.GetImageName());
    EXPECT_EQ(CShorelineOptions().m_edge.GetOffset(), edge.GetOffset());

    EXPECT_TRUE(loaded.m_projectionShown);
    EXPECT_EQ(PROJECTION_TYPE_ROBINSON, loaded.m_projectionOptions.projectionType);
    EXPECT_EQ(1200, loaded.m_projectionOptions.projWidth);
    EXPECT_TRUE(loaded.m_borderShown);
    EXPECT_EQ(25, loaded.m_borderOptions.m_yMargin);
    EXPECT_EQ(42, loaded.m_autoLabelOptions.m_labels[CAutoLabelOptions::MEMBER_RIVER].opacity);
    EXPECT_EQ("Parchment", loaded.m_theme.GetName());
    EXPECT_EQ("km", loaded.m_theme.m_mapProperties.m_worldUnit);
    EXPECT_TRUE(loaded.m_theme.m_landmass == CTheme().m_landmass);

    // a template that already holds a grid and a ring loads the file's into them
    CTemplate filled;
    filled.m_gridOptions.push_back(CGridOptions());
    filled.m_shorelineOptions.push_back(CShorelineOptions());
    ASSERT_TRUE(LoadTemplateFile(filled, wxString::FromUTF8(ArchiveDataPath("template-0.26.vltt"))));
    ASSERT_EQ(1u, filled.m_gridOptions.size());
    EXPECT_TRUE(filled.m_gridOptions[0] == TemplateSampleGrid(0));
    ASSERT_EQ(1u, filled.m_shorelineOptions.size());
    EXPECT_EQ(30, filled.m_shorelineOptions[0].m_edge.GetReach());
}

TEST(TemplateTest, HugeChildrenCountFailsThroughTheArchive)
{
    ArchiveTempDir dir;
    ArchiveRecordingServices services;
    CTemplate stored = TemplateSample(1, 1);

    // XML: the grid count, then the ring count
    ASSERT_TRUE(SaveTemplateFile(stored, dir.File("t.vltt")));
    const std::string text = ArchiveReadText(dir.Path("t.vltt"));
    for (const char* count : {"<Children Ct=\"1\"/>\n        <Show>", "<Children Ct=\"1\"/>\n    <ShoreEdgeProp>"}) {
        SCOPED_TRACE(count);
        std::string huge = count;
        huge.replace(huge.find("\"1\""), 3, "\"2147483647\"");
        ArchiveWriteText(dir.Path("huge.vltt"), ReplaceOnce(text, count, huge));
        services.messages.clear();
        CTemplate loaded;
        EXPECT_FALSE(LoadTemplateFile(loaded, dir.File("huge.vltt")));
        EXPECT_EQ(1u, services.messages.size());
        EXPECT_LE(loaded.m_gridOptions.size(), 1u);
        EXPECT_TRUE(loaded.m_shorelineOptions.empty());
    }

    // binary: the grid count follows the header and the map properties
    ASSERT_TRUE(SaveTemplateFile(stored, dir.File("t.vlt")));
    std::vector<std::uint8_t> bytes = ArchiveReadBytes(dir.Path("t.vlt"));
    std::vector<std::uint8_t> mapBytes;
    {
        CXMLArchive memory(mapBytes, true);
        stored.m_mapProperties.Serialize(memory);
        ASSERT_TRUE(memory.Close());
    }
    const size_t at = 26 + mapBytes.size();
    ASSERT_GT(bytes.size(), at + 4);
    ASSERT_EQ(1, bytes[at]);   // the count of one grid, little-endian
    for (std::int32_t count : {INT_MAX, -1}) {
        SCOPED_TRACE(count);
        std::memcpy(&bytes[at], &count, 4);
        ArchiveWriteBytes(dir.Path("huge.vlt"), bytes);
        services.messages.clear();
        CTemplate loaded;
        EXPECT_FALSE(LoadTemplateFile(loaded, dir.File("huge.vlt")));
        EXPECT_EQ(1u, services.messages.size());
        EXPECT_TRUE(loaded.m_gridOptions.empty());
    }
}

TEST(TemplateTest, CountLargerThanItsGridsReadsTheGridsThereAndTheRest)
{
    // The count claims three grids where one follows: the one is read, and the groups after it
    // are read as they are.
    ArchiveTempDir dir;
    ArchiveRecordingServices services;
    CTemplate stored = TemplateSample(1, 1);
    ASSERT_TRUE(SaveTemplateFile(stored, dir.File("t.vltt")));
    ArchiveWriteText(dir.Path("t.vltt"), ReplaceOnce(ArchiveReadText(dir.Path("t.vltt")), "<Children Ct=\"1\"/>",
                                                     "<Children Ct=\"3\"/>"));
    CTemplate loaded;
    EXPECT_TRUE(LoadTemplateFile(loaded, dir.File("t.vltt")));
    ASSERT_EQ(1u, loaded.m_gridOptions.size());
    EXPECT_TRUE(loaded.m_gridOptions[0] == stored.m_gridOptions[0]);
    EXPECT_TRUE(loaded.m_projectionOptions == stored.m_projectionOptions);
    EXPECT_TRUE(loaded.m_theme == stored.m_theme);
    ASSERT_EQ(1u, loaded.m_shorelineOptions.size());
}

TEST(TemplateTest, TemplateThatCannotBeWrittenIsToldAndLeavesNothing)
{
    ArchiveTempDir dir;
    ArchiveRecordingServices services;
    CTemplate stored = TemplateSample(2, 1);
    EXPECT_FALSE(SaveTemplateFile(stored, dir.File("no such folder/t.vltt")));
    ASSERT_EQ(1u, services.messages.size());
    EXPECT_NE(wxString::npos, services.messages[0].find("t.vltt"));
    EXPECT_TRUE(dir.Entries().empty());

    // a file that was there stays as it was
    ArchiveWriteText(dir.Path("kept.vltt"), "previous");
    std::filesystem::create_directory(dir.Path("kept.vltt.d"));
    services.messages.clear();
    EXPECT_FALSE(SaveTemplateFile(stored, dir.File("kept.vltt.d")));   // a folder, not a file
    EXPECT_EQ(1u, services.messages.size());
    EXPECT_EQ("previous", ArchiveReadText(dir.Path("kept.vltt")));

    // and a file that cannot be read is told as well
    services.messages.clear();
    CTemplate loaded;
    EXPECT_FALSE(LoadTemplateFile(loaded, dir.File("missing.vltt")));
    EXPECT_EQ(1u, services.messages.size());
}

TEST(TemplateTest, SettingTheListsCopiesEveryValueAndTheTextureLibrary)
{
    CTileImageList* library = reinterpret_cast<CTileImageList*>(0x1234);   // only compared, never used
    std::vector<CShorelineOptions> rings = {TemplateSampleRing(1), TemplateSampleRing(2)};
    for (CShorelineOptions& ring : rings) {
        ring.SetImageList(library);
        ring.m_edge.m_flags = 0;   // a guarded copy would take none of the values
    }
    std::vector<CGridOptions> grids = {TemplateSampleGrid(1), TemplateSampleGrid(2), TemplateSampleGrid(3)};
    grids[1].font.m_flags = 0;

    CTemplate t;
    t.m_shorelineOptions.resize(2);
    t.m_gridOptions.resize(5);
    t.SetShorelineArray(rings);
    t.SetGridArray(grids);
    ASSERT_EQ(2u, t.m_shorelineOptions.size());
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_TRUE(t.m_shorelineOptions[i].m_edge == rings[i].m_edge);
        EXPECT_EQ(library, t.m_shorelineOptions[i].GetImageList());
    }
    ASSERT_EQ(3u, t.m_gridOptions.size());
    for (size_t i = 0; i < 3; ++i)
        EXPECT_TRUE(t.m_gridOptions[i] == grids[i]) << i;
}
