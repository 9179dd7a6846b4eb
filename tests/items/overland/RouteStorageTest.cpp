// Storage of roads, travel routes and railroads: fixed files that store back to the same bytes,
// road width lists longer or shorter than the figures, and the road's undo form with its
// perimeter caches.
#include "VltPaths.h"
#include <filesystem>
#include <fstream>
#include <iterator>

#include <unistd.h>

#include <gtest/gtest.h>

#include "archive/files/XMLArchive.h"
#include "items/core/ItemPathFigures.h"
#include "items/overland/RailroadItem.h"
#include "items/overland/RoadItem.h"
#include "items/overland/SearouteItem.h"

using namespace Gdiplus;

namespace {

std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string Fixture(const char* name) { return std::string(VLT_TEST_DATA_DIR) + "/overland/" + name; }

std::string TempFile(const std::string& name)
{
    return (std::filesystem::temp_directory_path() / ("vlt-route-" + std::to_string(::getpid()) + "-" + name))
        .string();
}

size_t Count(const std::string& text, const std::string& part)
{
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

void Load(CItem& item, const std::string& path, bool withOutline = false)
{
    CXMLArchive ar(wxString(path), GetVLTFileType(wxString(path)), false);
    item.Serialize(ar, 0, 27, withOutline);
    ASSERT_TRUE(ar.IsOk()) << path;
}

void Store(CItem& item, const std::string& path, bool withOutline = false)
{
    CXMLArchive ar(wxString(path), VLT_FILE_XML, true);
    item.Serialize(ar, 0, 27, withOutline);
    ASSERT_TRUE(ar.Close()) << path;
}

void WriteText(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary);
    out << text;
}

} // namespace

TEST(RouteStorage, FixturesStoreBackToTheSameBytes)
{
    struct Case {
        const char* file;
        const char* group;
        std::function<CItem*()> make;
        const char* name;
    };
    const std::vector<Case> cases = {
        {"road.vltx", "<Road>", [] { return new CRoadItem(); }, "Kings Road"},
        {"travel-route.vltx", "<TravelRoute>", [] { return new CSearouteItem(); }, "Spice Route"},
        {"railroad.vltx", "<Railroad>", [] { return new CRailroadItem(); }, "North Line"},
    };
    for (const Case& c : cases) {
        const std::string bytes = ReadBytes(Fixture(c.file));
        EXPECT_EQ(Count(bytes, c.group), 1u) << c.file;
        EXPECT_EQ(Count(bytes, "<Path "), 2u) << c.file;
        std::unique_ptr<CItem> item(c.make());
        Load(*item, Fixture(c.file));
        EXPECT_EQ(item->GetProperties()->m_name.GetName(), c.name) << c.file;
        const std::string back = TempFile(c.file);
        Store(*item, back);
        EXPECT_EQ(ReadBytes(back), bytes) << c.file;
        std::filesystem::remove(back);
    }
    // What the files hold.
    CRoadItem road;
    Load(road, Fixture("road.vltx"));
    EXPECT_EQ(road.widths, (std::vector<int>{12, 7}));
    EXPECT_EQ(itemfigures::CountFigures(road.GetItemPath()), 2);
    EXPECT_EQ(Count(ReadBytes(Fixture("road.vltx")), "<SW "), 1u);
    CSearouteItem route;
    Load(route, Fixture("travel-route.vltx"));
    EXPECT_EQ(route.properties.m_endCap, LINE_TOOL_CAP_CIRCLE);
    EXPECT_EQ(route.properties.m_size, 5);
    CRailroadItem rail;
    Load(rail, Fixture("railroad.vltx"));
    EXPECT_EQ(rail.properties.m_style, RAILROAD_STYLE_SUBWAY);
    EXPECT_EQ(rail.properties.m_crossTieSpacing, 25);
    EXPECT_EQ(rail.GetItemPath()->GetPointCount(), 3);
}

TEST(RouteStorage, RoadWidthListsAreFittedToTheFigures)
{
    const std::string bytes = ReadBytes(Fixture("road.vltx"));
    struct Case {
        const char* list;
        std::vector<int> widths;
    };
    for (const Case& c : {Case{"<SW c=\"4\" w=\"12 7 3 2 \"/>", {12, 7}}, Case{"<SW c=\"1\" w=\"9 \"/>", {9, 9}},
                          Case{"<SW c=\"0\" w=\"\"/>", {7, 7}}}) {
        std::string text = bytes;
        const size_t at = text.find("<SW ");
        text.replace(at, text.find("/>", at) + 2 - at, c.list);
        const std::string path = TempFile("widths.vltx");
        WriteText(path, text);
        CRoadItem road;
        Load(road, path);
        EXPECT_EQ(road.widths, c.widths) << c.list;
        std::filesystem::remove(path);
    }
}

TEST(RouteStorage, TheRoadsUndoFormCarriesItsThreePerimeters)
{
    CRoadItem road;
    Load(road, Fixture("road.vltx"));
    GraphicsPath inner, outer, both;
    road.GetPerimeterPath(&inner, PERIMETER_INNER);
    road.GetPerimeterPath(&outer, PERIMETER_OUTER);
    road.GetPerimeterPath(&both, PERIMETER_BOTH);
    EXPECT_EQ(road.perimeterBuilds, 3);
    std::vector<std::uint8_t> snapshot;
    {
        CXMLArchive ar(snapshot, true);
        road.Serialize(ar, 0, 27, true);
        ar.Close();
    }
    CRoadItem back;
    {
        CXMLArchive ar(snapshot, false);
        int id = -1;
        ar.PeakID(id);
        back.Serialize(ar, 0, 27, true);
        ASSERT_TRUE(ar.IsOk());
    }
    GraphicsPath again;
    back.GetPerimeterPath(&again, PERIMETER_OUTER);
    EXPECT_EQ(back.perimeterBuilds, 0);
    EXPECT_EQ(again.GetPointCount(), outer.GetPointCount());
    // The XML form holds the centre line, the click path and the three perimeters.
    const std::string path = TempFile("undo.vltx");
    Store(road, path, true);
    EXPECT_EQ(Count(ReadBytes(path), "<Path "), 5u);
    std::filesystem::remove(path);
}
