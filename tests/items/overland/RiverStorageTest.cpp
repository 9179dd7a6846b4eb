// Storage of rivers: a fixed file that stores back to the same bytes, width lists that are
// short or empty in a file, and the undo form that carries the built outline.
#include "VltPaths.h"
#include <filesystem>
#include <fstream>
#include <iterator>

#include <unistd.h>

#include <gtest/gtest.h>

#include "archive/files/XMLArchive.h"
#include "items/core/ItemPathFigures.h"
#include "items/overland/RiverItem.h"

using namespace Gdiplus;

namespace {

std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string Fixture(const char* name) { return std::string(VLT_TEST_DATA_DIR) + "/overland/" + name; }

std::string TempFile(const char* name)
{
    return (std::filesystem::temp_directory_path() / ("vlt-river-" + std::to_string(::getpid()) + "-" + name))
        .string();
}

size_t Count(const std::string& text, const std::string& part)
{
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

void Load(CRiverItem& river, const std::string& path)
{
    CXMLArchive ar(wxString(path), GetVLTFileType(wxString(path)), false);
    river.Serialize(ar, 0, 27, false);
    ASSERT_TRUE(ar.IsOk()) << path;
}

void Store(CRiverItem& river, const std::string& path)
{
    CXMLArchive ar(wxString(path), VLT_FILE_XML, true);
    river.Serialize(ar, 0, 27, false);
    ASSERT_TRUE(ar.Close()) << path;
}

} // namespace

TEST(RiverStorage, FixtureStoresBackToTheSameBytes)
{
    const std::string bytes = ReadBytes(Fixture("river.vltx"));
    EXPECT_EQ(Count(bytes, "<River>"), 1u);
    EXPECT_EQ(Count(bytes, "<SW "), 1u);
    EXPECT_EQ(Count(bytes, "<EW "), 1u);
    EXPECT_EQ(Count(bytes, "<Path "), 2u);
    CRiverItem river;
    Load(river, Fixture("river.vltx"));
    EXPECT_EQ(river.GetItemType(), ITEM_RIVER);
    EXPECT_EQ(river.properties.m_name.GetName(), "Long River");
    EXPECT_EQ(itemfigures::CountFigures(river.GetItemPath()), 2);
    EXPECT_EQ(river.startWidths, (std::vector<int>{12, 8}));
    EXPECT_EQ(river.endWidths, (std::vector<int>{9, 5}));
    const std::string back = TempFile("river.vltx");
    Store(river, back);
    EXPECT_EQ(ReadBytes(back), bytes);
    std::filesystem::remove(back);
}

TEST(RiverStorage, ShortAndEmptyWidthListsReadTheirLastOrTheRecordsWidth)
{
    CRiverItem river;
    Load(river, Fixture("river-short-widths.vltx"));
    EXPECT_EQ(river.startWidths, (std::vector<int>{12, 12}));
    EXPECT_EQ(river.endWidths, (std::vector<int>{7, 7}));
    EXPECT_EQ(river.GetBounds(false).X, std::trunc(10.0f - 12 - river.properties.m_outline.GetSize() / 2.0f));
    // Edits after loading keep the lists in step.
    river.NewPath();
    EXPECT_EQ(river.startWidths.size(), 3u);
    EXPECT_EQ(river.endWidths.size(), 3u);
}

TEST(RiverStorage, TheUndoFormCarriesTheBuiltOutline)
{
    CRiverItem river;
    Load(river, Fixture("river.vltx"));
    river.BuildRiverPath();
    ASSERT_EQ(river.GetSegmentOutlines().size(), 2u);
    std::vector<std::uint8_t> snapshot;
    {
        CXMLArchive ar(snapshot, true);
        river.Serialize(ar, 0, 27, true);
        ar.Close();
    }
    CRiverItem back;
    {
        CXMLArchive ar(snapshot, false);
        int id = -1;
        ar.PeakID(id);
        back.Serialize(ar, 0, 27, true);
        ASSERT_TRUE(ar.IsOk());
    }
    ASSERT_EQ(back.GetSegmentOutlines().size(), 2u);
    EXPECT_EQ(back.GetRiverOutline()->GetPointCount(), river.GetRiverOutline()->GetPointCount());
    EXPECT_EQ(back.GetSegmentOutlines()[1]->GetPointCount(), river.GetSegmentOutlines()[1]->GetPointCount());
    // The XML form of the undo record names the count.
    const std::string xml = TempFile("undo.vltx");
    {
        CXMLArchive ar(wxString(xml), VLT_FILE_XML, true);
        river.Serialize(ar, 0, 27, true);
        ASSERT_TRUE(ar.Close());
    }
    const std::string text = ReadBytes(xml);
    EXPECT_EQ(Count(text, "<Children Ct=\"2\"/>"), 1u);
    EXPECT_EQ(Count(text, "<Path "), 5u);
    std::filesystem::remove(xml);
}
