// Storage of roads, travel routes and railroads: fixed files that store back to the same bytes,
// road width lists longer or shorter than the figures, and the road's undo form, which holds its
// shape whatever perimeters were built.
#include "VltPaths.h"
#include <algorithm>
#include <cstring>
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
#include "FileBytes.h"

using namespace Gdiplus;

namespace {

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

namespace {

std::vector<std::uint8_t> UndoForm(CRoadItem& road)
{
    std::vector<std::uint8_t> bytes;
    CXMLArchive ar(bytes, true);
    road.Serialize(ar, 0, 27, true);
    ar.Close();
    bytes.resize(ar.GetStoredSize());
    return bytes;
}

void ReadUndoForm(CRoadItem& road, std::vector<std::uint8_t> bytes)
{
    CXMLArchive ar(bytes, false);
    int id = -1;
    ar.PeakID(id);
    road.Serialize(ar, 0, 27, true);
    ASSERT_TRUE(ar.IsOk());
}

// Every perimeter kind of both roads, point for point and type for type.
void ExpectSamePerimeters(CRoadItem& a, CRoadItem& b)
{
    for (PerimeterPath kind : {PERIMETER_INNER, PERIMETER_OUTER, PERIMETER_BOTH}) {
        SCOPED_TRACE(int(kind));
        GraphicsPath x, y;
        a.GetPerimeterPath(&x, kind);
        b.GetPerimeterPath(&y, kind);
        ASSERT_GT(x.GetPointCount(), 0);
        ASSERT_EQ(x.GetPointCount(), y.GetPointCount());
        const size_t n = size_t(x.GetPointCount());
        std::vector<PointF> p(n), q(n);
        std::vector<BYTE> s(n), t(n);
        x.GetPathPoints(p.data(), INT(n));
        y.GetPathPoints(q.data(), INT(n));
        x.GetPathTypes(s.data(), INT(n));
        y.GetPathTypes(t.data(), INT(n));
        EXPECT_EQ(std::memcmp(p.data(), q.data(), n * sizeof(PointF)), 0);
        EXPECT_EQ(s, t);
    }
}

} // namespace

// The undo form of a road depends on its shape and record alone: building its perimeters (as a
// click or a hover does) leaves the bytes as they were, and a road read back from the form has
// the perimeters of its own shape, the very ones the stored road builds.
TEST(RouteStorage, TheRoadsUndoFormHoldsItsShapeNotWhatWasLookedAt)
{
    CRoadItem road;
    Load(road, Fixture("road.vltx"));
    const std::vector<std::uint8_t> unbuilt = UndoForm(road);
    GraphicsPath outer;
    road.GetPerimeterPath(&outer, PERIMETER_OUTER);
    EXPECT_TRUE(UndoForm(road) == unbuilt) << "one perimeter built";
    GraphicsPath inner, both;
    road.GetPerimeterPath(&inner, PERIMETER_INNER);
    road.GetPerimeterPath(&both, PERIMETER_BOTH);
    EXPECT_TRUE(UndoForm(road) == unbuilt) << "all three built";
    CRoadItem back;
    ReadUndoForm(back, unbuilt);
    ExpectSamePerimeters(back, road);
    EXPECT_TRUE(UndoForm(back) == unbuilt) << "stored again after the read";
    // The XML form keeps its places: the centre line, the click path and three perimeters.
    const std::string path = TempFile("undo.vltx");
    Store(road, path, true);
    EXPECT_EQ(Count(ReadBytes(path), "<Path "), 5u);
    std::filesystem::remove(path);
}

// A road whose perimeters were built before its shape changed, stored in the undo form and read
// back: its perimeters are those of the shape it has, as a road of that shape builds them.
TEST(RouteStorage, TheRoadsUndoFormGivesThePerimetersOfItsPresentShape)
{
    const std::vector<PointF> now {PointF(10, 60), PointF(90, 140), PointF(230, 150), PointF(260, 90)};
    CRoadItem road;
    road.SetPolyline({PointF(10, 10), PointF(120, 40), PointF(200, 20)});
    for (PerimeterPath kind : {PERIMETER_INNER, PERIMETER_OUTER, PERIMETER_BOTH}) {
        GraphicsPath old;
        road.GetPerimeterPath(&old, kind);
    }
    road.SetPolyline(now);
    CRoadItem back;
    ReadUndoForm(back, UndoForm(road));
    CRoadItem fresh;
    fresh.SetPolyline(now);
    ExpectSamePerimeters(back, fresh);
}

// An undo form whose perimeter places hold paths (as a writer that stored its caches left them,
// here another road's outline) still reads whole, and the road read from it builds its own
// perimeters.
TEST(RouteStorage, AnUndoFormWithStoredPerimetersReadsAndTheyAreBuiltAgain)
{
    CRoadItem other;
    other.SetPolyline({PointF(300, 300), PointF(420, 380), PointF(500, 310)});
    GraphicsPath stale;
    other.GetPerimeterPath(&stale, PERIMETER_OUTER);
    const INT n = stale.GetPointCount();
    ASSERT_GT(n, 0);
    std::vector<PointF> points(static_cast<size_t>(n));
    std::vector<BYTE> types(static_cast<size_t>(n));
    stale.GetPathPoints(points.data(), n);
    stale.GetPathTypes(types.data(), n);
    // a path of the memory form: its point count, then x, y and type of each point
    std::vector<std::uint8_t> filled(sizeof(std::int32_t));
    std::memcpy(filled.data(), &n, sizeof n);
    for (INT i = 0; i < n; ++i) {
        std::uint8_t point[9];
        std::memcpy(point, &points[size_t(i)].X, 4);
        std::memcpy(point + 4, &points[size_t(i)].Y, 4);
        point[8] = types[size_t(i)];
        filled.insert(filled.end(), point, point + 9);
    }
    CRoadItem road;
    Load(road, Fixture("road.vltx"));
    std::vector<std::uint8_t> form = UndoForm(road);
    // the form ends with its three perimeter places, empty
    ASSERT_GE(form.size(), 12u);
    ASSERT_TRUE(std::all_of(form.end() - 12, form.end(), [](std::uint8_t b) { return b == 0; }));
    form.resize(form.size() - 12);
    for (int k = 0; k < 3; ++k)
        form.insert(form.end(), filled.begin(), filled.end());
    CRoadItem back;
    ReadUndoForm(back, form);
    EXPECT_EQ(back.widths, road.widths);
    ExpectSamePerimeters(back, road);
    EXPECT_TRUE(UndoForm(back) == UndoForm(road));
}
