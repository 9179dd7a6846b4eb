// Storage of the closed areas: fixed files that store back to the same bytes, and round trips
// through the binary file form and undo snapshots.
#include "VltPaths.h"
#include <filesystem>
#include <fstream>
#include <iterator>

#include <unistd.h>

#include <gtest/gtest.h>

#include "archive/files/XMLArchive.h"
#include "items/ItemTestSupport.h"
#include "items/landmass/ChildFactory.h"
#include "items/overland/ClosedAreaTestSupport.h"
#include "items/overland/LakeItem.h"
#include "FileBytes.h"

using namespace Gdiplus;
using itemtest::Points;

namespace {

std::string Fixture(const char* name)
{
    return std::string(VLT_TEST_DATA_DIR) + "/overland/" + name;
}

// The process id in the name keeps two test processes running at the same time from writing over
// each other's files. Within one process the same name gives the same path again.
std::string TempFile(const char* name)
{
    return (std::filesystem::temp_directory_path() / ("vlt-area-" + std::to_string(::getpid()) + "-" + name))
        .string();
}

// The file type comes from the path, so the extension matters. ASSERT_TRUE returns from Load
// alone: after a failed load the caller goes on, and its checks run on whatever the item holds by
// then.
template <class Item>
void Load(Item& item, const std::string& path)
{
    CXMLArchive ar(wxString(path), GetVLTFileType(wxString(path)), false);
    item.Serialize(ar, 0, 27, false);
    ASSERT_TRUE(ar.IsOk()) << path;
}

// Close is called explicitly so that a failed write is reported here, before the caller reads the
// file back and compares bytes.
template <class Item>
void Store(Item& item, const std::string& path)
{
    CXMLArchive ar(wxString(path), VLT_FILE_XML, true);
    item.Serialize(ar, 0, 27, false);
    ASSERT_TRUE(ar.Close()) << path;
}

// Loads the fixture, checks it, stores it back to the same bytes, and round-trips it through the
// binary form and a snapshot.
size_t Count(const std::string& text, const std::string& part)
{
    size_t n = 0;
    // The search resumes one character after the previous match, so overlapping matches count too:
    // "aa" is found twice in "aaa".
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

// Runs check on three items: the one loaded from the fixture, the one loaded from the second
// stored file and the one read from the snapshot. check may therefore test stored state only. It
// is a plain function pointer, so the lambdas passed in cannot capture anything.
template <class Item>
void CheckFixture(const char* name, const std::string& group, void (*check)(Item&))
{
    // The kind's group holds the common record, two paths (outline and click path) and the
    // property group named after it.
    const std::string bytes = ReadBytes(Fixture(name));
    // The closing bracket belongs to the pattern: "<Region>" does not match "<RegionProp>", which
    // is counted separately below.
    EXPECT_EQ(Count(bytes, "<" + group + ">"), 1u) << name;
    EXPECT_EQ(Count(bytes, "<Path "), 2u) << name;
    EXPECT_EQ(Count(bytes, "<" + group + "Prop>"), 1u) << name;
    Item item;
    Load(item, Fixture(name));
    // A closed triangle: the first corner is repeated at the end, which makes four points. All the
    // coordinates are exact in binary floating point (110.5, 90.25), so the loop can compare them
    // without a tolerance.
    const std::vector<PointF> expected{PointF(10, 20), PointF(110.5f, 25), PointF(60, 90.25f), PointF(10, 20)};
    std::vector<PointF> outline = Points(item.GetItemPath()), click = Points(item.GetItemClickPath());
    // Both sizes are asserted, not just expected, because the loop indexes both vectors up to
    // expected.size().
    ASSERT_EQ(outline.size(), expected.size()) << name;
    ASSERT_EQ(click.size(), expected.size()) << name;
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(outline[i].X, expected[i].X) << name << " " << i;
        EXPECT_EQ(outline[i].Y, expected[i].Y) << name << " " << i;
    }
    // The points span 10 to 110.5, which is 100.5 wide, so this holds even for bounds without a
    // margin.
    EXPECT_GT(item.GetBounds(false).Width, 100.0f);
    check(item);

    const std::string back = TempFile(name);
    Store(item, back);
    // The fixture is the expected output as well as the input. A change to the element order or
    // the number format of the writer fails here until the fixtures are changed with it.
    EXPECT_EQ(ReadBytes(back), ReadBytes(Fixture(name))) << name;
    std::filesystem::remove(back);

    const std::string binary = TempFile("area.vlt");
    Store(item, binary);
    Item fromBinary;
    Load(fromBinary, binary);
    check(fromBinary);
    EXPECT_EQ(Points(fromBinary.GetItemPath()).size(), expected.size());
    std::filesystem::remove(binary);

    std::vector<std::uint8_t> snapshot;
    {
        // The inner block ends the writing archive before the vector is read. Snapshots pass true
        // as the last argument of Serialize, while Load and Store pass false.
        CXMLArchive ar(snapshot, true);
        item.Serialize(ar, 0, 27, true);
        ar.Close();
    }
    Item fromSnapshot;
    {
        CXMLArchive ar(snapshot, false);
        int id = -1;
        // The snapshot is read by peeking at the id first and then calling Serialize. The peeked
        // value is not checked; the ids of the two items are compared at the end.
        ar.PeakID(id);
        fromSnapshot.Serialize(ar, 0, 27, true);
        ASSERT_TRUE(ar.IsOk());
    }
    check(fromSnapshot);
    EXPECT_EQ(fromSnapshot.GetItemID(), item.GetItemID());
}

} // namespace

TEST(ClosedAreaStorage, RegionFixture)
{
    CheckFixture<CRegionItem>("region.vltx", "Region", [](CRegionItem& r) {
        EXPECT_EQ(r.GetItemType(), ITEM_REGION);
        EXPECT_EQ(r.properties.m_name.GetName(), "Forest");
        EXPECT_TRUE(r.properties.m_softEdge.GetShow());
        EXPECT_EQ(r.properties.m_softEdge.GetSpread(), 24);
        EXPECT_EQ(r.properties.m_fill.GetColor().GetValue(), 0xFF228B22u);
    });
}

TEST(ClosedAreaStorage, BoundaryFixture)
{
    CheckFixture<CBoundaryItem>("boundary.vltx", "Boundary", [](CBoundaryItem& b) {
        EXPECT_EQ(b.GetItemType(), ITEM_BOUNDARY);
        EXPECT_EQ(b.properties.m_name.GetName(), "Border");
        EXPECT_TRUE(b.properties.m_shadow.GetShow());
        EXPECT_EQ(b.properties.m_shadow.GetSize(), 12);
    });
}

TEST(ClosedAreaStorage, ContourRegionFixture)
{
    CheckFixture<CContourRegionItem>("contour-region.vltx", "ContourRegion", [](CContourRegionItem& c) {
        EXPECT_EQ(c.GetItemType(), ITEM_CONTOUR_REGION);
        EXPECT_EQ(c.properties.m_name.GetName(), "Hill");
        EXPECT_EQ(c.properties.m_shoreEdge.GetLevel(), 4);
        EXPECT_EQ(c.properties.GetContourSpacing(), REGION_CONTOUR_SPACING_OUTER);
        // The rings are not stored: they are rebuilt at the first drawing.
        EXPECT_TRUE(c.GetRings().empty());
    });
}

TEST(ClosedAreaStorage, WaterFixture)
{
    CheckFixture<CLakeItem>("water.vltx", "Water", [](CLakeItem& w) {
        EXPECT_EQ(w.GetItemType(), ITEM_WATER);
        EXPECT_EQ(w.properties.m_name.GetName(), "Mere");
        EXPECT_EQ(w.properties.m_shoreEdge.GetType(), EDGE_TYPE_SHADELINE);
        EXPECT_EQ(w.properties.m_shoreEdge.GetLevel(), 4);
        EXPECT_EQ(w.properties.m_shoreEdge.GetReach(), 30);
        // Neither the shrunk path nor the rings are stored.
        EXPECT_EQ(w.GetLakeShrunkPath()->GetPointCount(), 0);
        EXPECT_TRUE(w.shorelineRings.empty());
    });
}

TEST(ClosedAreaStorage, TheLandmassFactoryMakesTheKindsOwnClasses)
{
    std::unique_ptr<CItem> region(CreateChildOfKind(ITEM_REGION));
    std::unique_ptr<CItem> boundary(CreateChildOfKind(ITEM_BOUNDARY));
    std::unique_ptr<CItem> contour(CreateChildOfKind(ITEM_CONTOUR_REGION));
    // The casts test the class itself. A type code alone could be right on an object of another
    // class. A null result from the factory would also fail here instead of crashing.
    EXPECT_NE(dynamic_cast<CRegionItem*>(region.get()), nullptr);
    EXPECT_NE(dynamic_cast<CBoundaryItem*>(boundary.get()), nullptr);
    EXPECT_NE(dynamic_cast<CContourRegionItem*>(contour.get()), nullptr);
    std::unique_ptr<CItem> water(CreateChildOfKind(ITEM_WATER));
    EXPECT_NE(dynamic_cast<CLakeItem*>(water.get()), nullptr);
}
