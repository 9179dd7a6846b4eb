// Storage of paths and streams: fixed files that load their values and store back to the same
// bytes, end widths a file leaves out, two streams in a room in XML with the room's other
// children, and streams in the open form of earlier files.
#include "VltPaths.h"
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <tinyxml2.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "archive/files/XMLArchive.h"
#include "items/core/ItemPathFigures.h"
#include "items/dungeon/fixtures/LightSourceItem.h"
#include "items/dungeon/PathStreamTestSupport.h"
#include "items/dungeon/RoomItem.h"
#include "items/landmass/LandmassTestSupport.h"
#include "FileBytes.h"

using namespace Gdiplus;
using namespace pathtest;

namespace {

// The load tests read from this path and DISABLED_WriteFixtures stores to it, so running that test
// replaces the files the others compare against.
std::string Fixture(const char* name) { return std::string(VLT_TEST_DATA_DIR) + "/dungeon/" + name; }

// The process id keeps test processes running at the same time off each other's files. Within one
// process the names have to differ, and the caller removes the file.
std::string TempFile(const std::string& name)
{
    return (std::filesystem::temp_directory_path() / ("vlt-path-" + std::to_string(::getpid()) + "-" + name))
        .string();
}

// The archive works out the file's type from its path. The result is the archive's state after
// Serialize has run, so an error met while reading the item also gives false.
bool Load(CItem& item, const std::string& path)
{
    CXMLArchive ar(wxString(path), GetVLTFileType(wxString(path)), false);
    item.Serialize(ar, 0, 27, false);
    return ar.IsOk();
}

// Writes XML whatever the path's extension. The result is that of Close, called before returning,
// so a caller may read the file's bytes once this gives true.
bool Store(CItem& item, const std::string& path)
{
    CXMLArchive ar(wxString(path), VLT_FILE_XML, true);
    item.Serialize(ar, 0, 27, false);
    return ar.Close();
}

// Removes every occurrence of the text.
std::string Without(std::string text, const std::string& what)
{
    // Each search starts again at the front, so text that only forms when its two sides join is
    // removed too: taking "ab" out of "aabb" leaves nothing. The text to remove must not be empty,
    // since an empty string is found at 0 every time and the loop would not end.
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what))
        text.erase(at, what.size());
    return text;
}

} // namespace

TEST(PathStreamStorage, TheFixturesLoadTheirValuesAndStoreBackToTheSameBytes)
{
    {
        CPathItem path;
        ASSERT_TRUE(Load(path, Fixture("path.vltx")));
        // One width for each of the two figures. These expected values repeat those given in
        // DISABLED_WriteFixtures, and the two have to change together.
        EXPECT_EQ(path.GetPathStartWidths(), (std::vector<int>{24, 40}));
        EXPECT_EQ(itemfigures::CountFigures(path.GetItemPath()), 2);
        EXPECT_EQ(path.properties.m_name.GetName(), "Mine Track");
        EXPECT_EQ(path.properties.m_size, 40);
        EXPECT_TRUE(path.properties.m_outline.GetShow());
        EXPECT_EQ(path.properties.m_softEdge.GetSpread(), 16);
        const std::string back = TempFile("path.vltx");
        ASSERT_TRUE(Store(path, back));
        // Comparing whole files also covers what the checks above don't read, such as the points
        // and the order of elements.
        EXPECT_EQ(ReadBytes(back), ReadBytes(Fixture("path.vltx")));
        std::filesystem::remove(back);
    }
    {
        CStreamItem stream;
        ASSERT_TRUE(Load(stream, Fixture("stream.vltx")));
        EXPECT_EQ(stream.GetPathStartWidths(), (std::vector<int>{30, 12}));
        EXPECT_EQ(stream.GetPathEndWidths(), (std::vector<int>{10, 36}));
        EXPECT_EQ(stream.properties.m_name.GetName(), "Cold Brook");
        EXPECT_EQ(stream.properties.m_size, 30);
        EXPECT_EQ(stream.properties.m_endSize, 10);
        const std::string back = TempFile("stream.vltx");
        ASSERT_TRUE(Store(stream, back));
        EXPECT_EQ(ReadBytes(back), ReadBytes(Fixture("stream.vltx")));
        std::filesystem::remove(back);
    }
}

TEST(PathStreamStorage, MissingEndWidthsEqualTheirStartWidthsAndMissingStartWidthsTheLastOne)
{
    std::string bytes = ReadBytes(Fixture("stream.vltx"));
    const size_t ew = bytes.find("<EW");
    ASSERT_NE(ew, std::string::npos);
    const std::string path = TempFile("no-ew.vltx");
    // Replaces the element with one that holds a single width. The rest is taken from the next
    // newline on, so the element has to end on the line it starts on.
    WriteBytes(path, bytes.substr(0, ew) + "<EW c=\"1\" w=\"10 \"/>" + bytes.substr(bytes.find('\n', ew)));
    CStreamItem stream;
    ASSERT_TRUE(Load(stream, path));
    EXPECT_EQ(stream.GetPathStartWidths(), (std::vector<int>{30, 12}));
    // The file gives 10 for the first segment only; the second takes its start width 12, not the
    // 36 of the fixture.
    EXPECT_EQ(stream.GetPathEndWidths(), (std::vector<int>{10, 12}));

    // one start width for two segments: the second takes the first's
    bytes = ReadBytes(Fixture("stream.vltx"));
    const size_t sw = bytes.find("<SW");
    // Cut from freshly read fixture bytes, so both end widths are present again and only the start
    // widths are short.
    WriteBytes(path, bytes.substr(0, sw) + "<SW c=\"1\" w=\"30 \"/>" + bytes.substr(bytes.find('\n', sw)));
    CStreamItem shortStarts;
    ASSERT_TRUE(Load(shortStarts, path));
    EXPECT_EQ(shortStarts.GetPathStartWidths(), (std::vector<int>{30, 30}));
    EXPECT_EQ(shortStarts.GetPathEndWidths(), (std::vector<int>{10, 36}));
    std::filesystem::remove(path);
}

TEST(PathStreamStorage, TwoStreamsInARoomRoundTripInXmlWithTheRoomsOtherChildren)
{
    CRoomItem room;
    GraphicsPath outline;
    outline.AddRectangle(RectF(0, 0, 400, 300));
    room.SetBothItemPaths(&outline, &outline);
    // The streams differ in their number of segments and in every width, so a swapped order or a
    // width given to the wrong stream shows in the checks after loading.
    room.children.streams.push_back(NewStream({{{20, 20}, {200, 40}}}, {30}, {8}));
    room.children.streams.push_back(NewStream({{{20, 100}, {200, 140}}, {{220, 100}, {300, 50}}}, {14, 22}, {6, 40}));
    room.children.paths.push_back(NewPath({{{20, 200}, {380, 200}}}, {18}));
    auto* light = new CLightSourceItem();
    light->SetPosition(PointF(300, 250), false);
    room.children.lightSources.push_back(light);

    const std::string file = TempFile("room.vltx");
    ASSERT_TRUE(Store(room, file));
    tinyxml2::XMLDocument doc;
    ASSERT_EQ(doc.LoadFile(file.c_str()), tinyxml2::XML_SUCCESS);
    const tinyxml2::XMLElement* area = doc.RootElement()->FirstChildElement();
    ASSERT_NE(area, nullptr);
    int streams = 0;
    // Goes over direct children of the area only. A stream nested in another would not be counted,
    // so a count of 2 shows that they are siblings.
    for (const tinyxml2::XMLElement* e = area->FirstChildElement("Stream"); e; e = e->NextSiblingElement("Stream")) {
        ++streams;
        EXPECT_EQ(e->FirstChildElement("Stream"), nullptr);
        EXPECT_EQ(e->FirstChildElement("LightSource"), nullptr);
    }
    EXPECT_EQ(streams, 2);

    CRoomItem loaded;
    ASSERT_TRUE(Load(loaded, file));
    ASSERT_EQ(loaded.children.streams.size(), 2u);
    auto* first = dynamic_cast<CStreamItem*>(loaded.children.streams[0]);
    auto* second = dynamic_cast<CStreamItem*>(loaded.children.streams[1]);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->GetPathEndWidths(), (std::vector<int>{8}));
    EXPECT_EQ(second->GetPathStartWidths(), (std::vector<int>{14, 22}));
    EXPECT_EQ(second->GetPathEndWidths(), (std::vector<int>{6, 40}));
    EXPECT_EQ(second->properties.m_outline.GetSize(), 15);
    EXPECT_EQ(second->properties.m_fill.GetColor().GetValue(), 0xFF54707Bu);
    ASSERT_EQ(loaded.children.paths.size(), 1u);
    EXPECT_EQ(loaded.children.paths[0]->GetPathStartWidths(), (std::vector<int>{18}));
    ASSERT_EQ(loaded.children.lightSources.size(), 1u);
    // Compares with the light still held by the first room, so that room has to outlive this
    // check.
    EXPECT_TRUE(dynamic_cast<CLightSourceItem*>(loaded.children.lightSources[0])->GetPosition().Equals(light->GetPosition()));

    // The same room written by a writer that left each stream's group open: whatever followed
    // the first stream lies inside it, and it still loads.
    std::string open = Without(Without(ReadBytes(file), " groups=\"closed\""), "</Stream>");
    // The last closing tag is the root's. The search for the one before it, the area's, starts at
    // end - 1 because starting at end would find the root's again.
    const size_t end = open.rfind("</");
    const size_t areaEnd = open.rfind("</", end - 1);
    // One closing tag for each of the two streams whose own was removed. Placed just before the
    // area's end, they leave the second stream inside the first, and the path and light inside the
    // streams.
    open.insert(areaEnd, "</Stream></Stream>");
    const std::string openFile = TempFile("room-open.vltx");
    WriteBytes(openFile, open);
    // Loading into the same document discards its earlier tree, so area must not be used from here
    // on.
    ASSERT_EQ(doc.LoadFile(openFile.c_str()), tinyxml2::XML_SUCCESS);
    // Makes sure the edited text really nests the streams; otherwise the load below would only
    // repeat the closed form.
    ASSERT_NE(doc.RootElement()->FirstChildElement()->FirstChildElement("Stream")->FirstChildElement("Stream"),
              nullptr);
    CRoomItem fromOpen;
    ASSERT_TRUE(Load(fromOpen, openFile));
    // Two streams in the room's own list, though the file has just one directly under the area:
    // the nested one is brought up to the room, after the first.
    ASSERT_EQ(fromOpen.children.streams.size(), 2u);
    EXPECT_EQ(fromOpen.children.streams[1]->GetPathEndWidths(), (std::vector<int>{6, 40}));
    EXPECT_EQ(fromOpen.children.paths.size(), 1u);
    EXPECT_EQ(fromOpen.children.lightSources.size(), 1u);
    std::filesystem::remove(file);
    std::filesystem::remove(openFile);
}

// Writes the fixtures anew (run by hand with --gtest_also_run_disabled_tests when the format
// changes on purpose).
TEST(PathStreamStorage, DISABLED_WriteFixtures)
{
    // Three points in the first figure and two in the second, with one start width for each
    // figure.
    std::unique_ptr<CPathItem> path(NewPath({{{10, 20}, {110, 20}, {150, 60}}, {{200, 20}, {260, 90}}}, {24, 40}));
    path->properties.m_name.SetName("Mine Track");
    path->properties.m_size = 40;
    path->properties.m_outline.SetShow(true);
    path->properties.m_softEdge.SetSpread(16);
    ASSERT_TRUE(Store(*path, Fixture("path.vltx")));
    // The missing-width test relies on these numbers too: its results 10, 12 and 30, 30 follow
    // from the widths given here.
    std::unique_ptr<CStreamItem> stream(NewStream({{{10, 20}, {110, 20}}, {{120, 20}, {220, 80}}}, {30, 12}, {10, 36}));
    stream->properties.m_name.SetName("Cold Brook");
    stream->properties.m_size = 30;
    stream->properties.m_endSize = 10;
    ASSERT_TRUE(Store(*stream, Fixture("stream.vltx")));
}
