// Storage of rivers: a fixed file that stores back to the same bytes, width lists that are
// short or empty in a file, and the undo form, which holds the river's shape whatever outline
// was built.
#include "VltPaths.h"
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <unistd.h>

#include <gtest/gtest.h>

#include "archive/files/XMLArchive.h"
#include "items/core/ItemPathFigures.h"
#include "items/overland/RiverItem.h"
#include "FileBytes.h"

using namespace Gdiplus;

namespace {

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

namespace {

std::vector<std::uint8_t> UndoForm(CRiverItem& river)
{
    std::vector<std::uint8_t> bytes;
    CXMLArchive ar(bytes, true);
    river.Serialize(ar, 0, 27, true);
    ar.Close();
    bytes.resize(ar.GetStoredSize());
    return bytes;
}

void ReadUndoForm(CRiverItem& river, std::vector<std::uint8_t> bytes)
{
    CXMLArchive ar(bytes, false);
    int id = -1;
    ar.PeakID(id);
    river.Serialize(ar, 0, 27, true);
    ASSERT_TRUE(ar.IsOk());
}

// Two paths point for point and type for type.
void ExpectSamePath(GraphicsPath* a, GraphicsPath* b)
{
    ASSERT_GT(a->GetPointCount(), 0);
    ASSERT_EQ(a->GetPointCount(), b->GetPointCount());
    const size_t n = size_t(a->GetPointCount());
    std::vector<PointF> p(n), q(n);
    std::vector<BYTE> s(n), t(n);
    a->GetPathPoints(p.data(), INT(n));
    b->GetPathPoints(q.data(), INT(n));
    a->GetPathTypes(s.data(), INT(n));
    b->GetPathTypes(t.data(), INT(n));
    EXPECT_EQ(std::memcmp(p.data(), q.data(), n * sizeof(PointF)), 0);
    EXPECT_EQ(s, t);
}

} // namespace

// The undo form of a river depends on its shape and record alone: building its outline (as a
// drawing or a click does) leaves the bytes as they were, and a river read back from the form
// builds the outline of its own shape, the very one the stored river builds.
TEST(RiverStorage, TheUndoFormHoldsTheShapeNotTheOutlineLastBuilt)
{
    CRiverItem river;
    Load(river, Fixture("river.vltx"));
    const std::vector<std::uint8_t> unbuilt = UndoForm(river);
    river.BuildRiverPath();
    ASSERT_EQ(river.GetSegmentOutlines().size(), 2u);
    EXPECT_TRUE(UndoForm(river) == unbuilt) << "outline built";
    // moved with its outline kept (the matrix applied to it), and moved back
    Matrix there, back;
    there.Translate(0.3f, 0.7f);
    back.Translate(-0.3f, -0.7f);
    river.Transform(&there, false);
    river.Transform(&back, false);
    const std::vector<std::uint8_t> moved = UndoForm(river);
    river.BuildRiverPath();
    EXPECT_TRUE(UndoForm(river) == moved) << "outline built again after the move";
    CRiverItem read;
    ReadUndoForm(read, moved);
    EXPECT_TRUE(UndoForm(read) == moved) << "stored again after the read";
    ExpectSamePath(read.GetCurrentRiverOutline(), river.GetRiverOutline());
    ASSERT_EQ(read.GetSegmentOutlines().size(), 2u);
    ExpectSamePath(read.GetSegmentOutlines()[1], river.GetSegmentOutlines()[1]);
    // The XML form keeps its places: centre line, click path, an empty outline and a count of 0.
    const std::string xml = TempFile("undo.vltx");
    {
        CXMLArchive ar(wxString(xml), VLT_FILE_XML, true);
        river.Serialize(ar, 0, 27, true);
        ASSERT_TRUE(ar.Close());
    }
    const std::string text = ReadBytes(xml);
    EXPECT_EQ(Count(text, "<Path "), 3u);
    const size_t record = text.find("</RiverProp>");
    ASSERT_NE(record, std::string::npos);
    const std::string after = text.substr(record);
    EXPECT_EQ(Count(after, "<Path c=\"0\" p=\"\"/>"), 1u);
    EXPECT_EQ(Count(after, "<Children Ct=\"0\"/>"), 1u);
    std::filesystem::remove(xml);
}

// A river reshaped after its outline was built, stored in the undo form and read back: its
// outline is that of the shape it has, as a river of that shape builds it.
TEST(RiverStorage, TheUndoFormGivesTheOutlineOfThePresentShape)
{
    const std::vector<PointF> now {PointF(10, 60), PointF(90, 140), PointF(230, 150), PointF(260, 90)};
    CRiverItem river;
    river.SetPolyline({PointF(10, 10), PointF(120, 40), PointF(200, 20)});
    river.BuildRiverPath();
    river.SetPolyline(now);
    CRiverItem back;
    ReadUndoForm(back, UndoForm(river));
    CRiverItem fresh;
    fresh.SetPolyline(now);
    fresh.BuildRiverPath();
    ExpectSamePath(back.GetCurrentRiverOutline(), fresh.GetRiverOutline());
    ASSERT_EQ(back.GetSelectedPath(PointF(90, 140)), 0) << "the segment where it runs";
    EXPECT_EQ(back.GetSelectedPath(PointF(120, 40)), -1) << "where it ran";
}
