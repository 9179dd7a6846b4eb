// Storage of free walls: fixed files that load their values and store back to the same bytes,
// walls in the open form of earlier files, many walls with doors in both file forms, widths a
// file leaves short, door counts beyond the data, and undo snapshots that free or insert doors.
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
#include "items/dungeon/fixtures/DoorWinItem.h"
#include "items/dungeon/fixtures/LightSourceItem.h"
#include "items/dungeon/WallItem.h"
#include "items/landmass/LandmassTestSupport.h"
#include "FileBytes.h"

using namespace Gdiplus;

namespace {

std::string Fixture(const char* name) { return std::string(VLT_TEST_DATA_DIR) + "/dungeon/" + name; }

std::string TempFile(const std::string& name)
{
    return (std::filesystem::temp_directory_path() / ("vlt-wall-" + std::to_string(::getpid()) + "-" + name))
        .string();
}

// Loads an item from a file; whether the archive stayed sound.
bool Load(CItem& item, const std::string& path)
{
    CXMLArchive ar(wxString(path), GetVLTFileType(wxString(path)), false);
    item.Serialize(ar, 0, 27, false);
    return ar.IsOk();
}

bool Store(CItem& item, const std::string& path)
{
    CXMLArchive ar(wxString(path), VLT_FILE_XML, true);
    item.Serialize(ar, 0, 27, false);
    return ar.Close();
}

std::string Replaced(std::string text, const std::string& from, const std::string& to)
{
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

// A finished wall of one segment per polyline at the widths.
CWallItem* NewWall(const std::vector<std::vector<PointF>>& segments, const std::vector<int>& widths)
{
    auto* wall = new CWallItem();
    for (const std::vector<PointF>& segment : segments) {
        wall->GetItemPath()->StartFigure();
        wall->GetItemPath()->AddLines(segment.data(), static_cast<INT>(segment.size()));
        wall->clickPath->StartFigure();
        wall->clickPath->AddLines(segment.data(), static_cast<INT>(segment.size()));
    }
    wall->SetPathStartWidths(widths);
    wall->SetStartingPoint(segments.front().front());
    wall->CreateWall(nullptr, nullptr, nullptr);
    return wall;
}

// A door set into the wall at the point through the door tool's steps (no cached bitmap).
void PlaceDoor(CDoorWinItem& door, CWallItem* wall, PointF at)
{
    CDoorWinProperties record;
    record.m_size = 20;
    door.SetProperties(&record);
    door.SetPreviewParent(wall);
    door.SetPreviewPoint(at);
    door.Create(nullptr, nullptr);
}

// A door that counts its destruction.
struct DoorCensus {
    static inline int destroyed = 0;
};
class CCountedDoor : public CDoorWinItem
{
public:
    CCountedDoor() = default;
    CCountedDoor(const CCountedDoor&) = default;
    ~CCountedDoor() override { ++DoorCensus::destroyed; }
    CItem* Clone() override { return new CCountedDoor(*this); }
};

std::vector<std::uint8_t> Snapshot(CWallItem& wall)
{
    std::vector<std::uint8_t> buffer;
    CXMLArchive ar(buffer, true);
    wall.Serialize(ar, 0, 27, true);
    ar.Close();
    return buffer;
}

bool Reload(CWallItem& wall, std::vector<std::uint8_t>& buffer)
{
    CXMLArchive ar(buffer, false);
    int id = -1;
    ar.PeakID(id);  // the wall's parent reads its id ahead
    wall.Serialize(ar, 0, 27, true);
    return ar.IsOk();
}

std::vector<int> IdsOf(const std::vector<CItem*>& items)
{
    std::vector<int> ids;
    for (CItem* item : items)
        ids.push_back(item->GetItemID());
    return ids;
}

} // namespace

TEST(WallStorage, EachFixtureLoadsItsValuesAndStoresBackToTheSameBytes)
{
    struct Golden {
        const char* file;
        const char* name;
        size_t doors;
    };
    // The door's part of wall-door.vltx is what the door and window item stores.
    const Golden rows[] = {{"wall-two-segments.vltx", "Cellar Wall", 0}, {"wall-door.vltx", "Gate Wall", 1}};
    for (const Golden& row : rows) {
        SCOPED_TRACE(row.file);
        const std::string bytes = ReadBytes(Fixture(row.file));
        ASSERT_FALSE(bytes.empty());
        CWallItem wall;
        ASSERT_TRUE(Load(wall, Fixture(row.file)));
        EXPECT_EQ(wall.properties.m_name.GetName(), row.name);
        EXPECT_EQ(wall.GetPathStartWidths(), (std::vector<int>{12, 30}));
        EXPECT_EQ(itemfigures::CountFigures(wall.GetItemPath()), 2);
        EXPECT_EQ(itemfigures::CountFigures(wall.GetItemClickPath()), 2);
        EXPECT_GT(wall.boundingBox.GetBounds(0.0).Width, 100.0f) << "loading refits the box";
        ASSERT_EQ(wall.children.size(), row.doors);
        if (row.doors > 0) {
            // A door loaded from a map file is handed the wall's record and fitted to the
            // segment under it (12 thick, outline 2: a gap (int)(1.3 x 14) = 18 across).
            auto* door = dynamic_cast<CDoorWinItem*>(wall.children[0]);
            ASSERT_NE(door, nullptr);
            EXPECT_TRUE(itemfigures::Same(door->GetPosition(), PointF(60, 20)));
            EXPECT_EQ(door->GetParentItem(), &wall);
            EXPECT_EQ(door->GetParentWall().m_name.GetName(), row.name);
            EXPECT_EQ(door->GetParentWall().m_size, 12);
            RectF gap;
            door->GetGapPath()->GetBounds(&gap);
            EXPECT_NEAR(gap.Height, 18.0f, 0.01f);
            EXPECT_NEAR(gap.Y + gap.Height / 2, 20.0f, 0.01f);
        }
        const std::string back = TempFile(row.file);
        ASSERT_TRUE(Store(wall, back));
        EXPECT_EQ(ReadBytes(back), bytes);
        std::filesystem::remove(back);
    }
}

TEST(WallStorage, WidthsAFileLeavesShortOrLongFitTheSegments)
{
    const std::string bytes = ReadBytes(Fixture("wall-two-segments.vltx"));
    struct Case {
        const char* widths;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {"<SW c=\"1\" w=\"12 \"/>", {12, 12}},           // a missing width is the last one
        {"<SW c=\"0\" w=\"\"/>", {30, 30}},              // with none, the record's Size
        {"<SW c=\"3\" w=\"12 30 44 \"/>", {12, 30}},     // surplus widths go
    };
    for (const Case& c : cases) {
        const std::string path = TempFile("widths.vltx");
        WriteBytes(path, Replaced(bytes, "<SW c=\"2\" w=\"12 30 \"/>", c.widths));
        CWallItem wall;
        EXPECT_TRUE(Load(wall, path)) << c.widths;
        EXPECT_EQ(wall.GetPathStartWidths(), c.expected) << c.widths;
        std::filesystem::remove(path);
    }
}

TEST(WallStorage, ADoorCountBeyondTheDataStopsTheLoop)
{
    const std::string path = TempFile("doors.vltx");
    WriteBytes(path, Replaced(ReadBytes(Fixture("wall-door.vltx")), "<Children Ct=\"1\"/>\n        <Door-Window>",
                              "<Children Ct=\"40\"/>\n        <Door-Window>"));
    CWallItem wall;
    EXPECT_FALSE(Load(wall, path));
    EXPECT_LE(wall.children.size(), 1u);
    std::filesystem::remove(path);
}

TEST(WallStorage, WallsInTheOpenFormOfEarlierFilesLoad)
{
    // Two walls written by a writer that left each wall's group open: the second wall, and
    // everything its landmass wrote after it, lie inside the first.
    const std::string bytes = ReadBytes(Fixture("walls-open-form.vltx"));
    ASSERT_EQ(bytes.find("groups="), std::string::npos);
    CLandmassItem land;
    ASSERT_TRUE(Load(land, Fixture("walls-open-form.vltx")));
    ASSERT_EQ(land.lists[ITEM_WALL].size(), 2u);
    auto* first = dynamic_cast<CWallItem*>(land.lists[ITEM_WALL][0]);
    auto* second = dynamic_cast<CWallItem*>(land.lists[ITEM_WALL][1]);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->properties.m_name.GetName(), "First");
    EXPECT_EQ(first->GetPathStartWidths(), std::vector<int>{10});
    EXPECT_EQ(second->properties.m_name.GetName(), "Second");
    EXPECT_EQ(second->GetPathStartWidths(), (std::vector<int>{16, 24}));
    // The light source stored after the walls is read from inside them.
    ASSERT_EQ(land.lists[ITEM_LIGHT_SOURCE].size(), 1u);
    auto* light = dynamic_cast<CLightSourceItem*>(land.lists[ITEM_LIGHT_SOURCE][0]);
    ASSERT_NE(light, nullptr);
    EXPECT_TRUE(light->GetPosition().Equals(PointF(240, 140)));

    // Stored again, the file is in the closed form: the walls are siblings and the light follows.
    const std::string back = TempFile("closed.vltx");
    ASSERT_TRUE(Store(land, back));
    tinyxml2::XMLDocument doc;
    ASSERT_EQ(doc.LoadFile(back.c_str()), tinyxml2::XML_SUCCESS);
    EXPECT_STREQ(doc.RootElement()->Attribute("groups"), "closed");
    const tinyxml2::XMLElement* landmass = doc.RootElement()->FirstChildElement("Landmass");
    ASSERT_NE(landmass, nullptr);
    int walls = 0;
    for (const tinyxml2::XMLElement* e = landmass->FirstChildElement("Wall"); e; e = e->NextSiblingElement("Wall"))
        ++walls;
    EXPECT_EQ(walls, 2);
    EXPECT_NE(landmass->FirstChildElement("LightSource"), nullptr);
    CLandmassItem again;
    ASSERT_TRUE(Load(again, back));
    EXPECT_EQ(again.lists[ITEM_WALL].size(), 2u);
    EXPECT_EQ(again.lists[ITEM_LIGHT_SOURCE].size(), 1u);
    std::filesystem::remove(back);
}

TEST(WallStorage, ManyWallsWithDoorsRoundTripInBothFormsAsSiblings)
{
    // 150 walls nested in the open form would reach far deeper than a reader reads.
    constexpr int kWalls = 150;
    CLandmassItem land;
    landtest::SetRectCoast(land, RectF(0, 0, 2000, 2000));
    land.SetShorelineVisibility(false);
    for (int i = 0; i < kWalls; ++i) {
        const float y = 10.0f + 12.0f * static_cast<float>(i);
        CWallItem* wall = NewWall({{PointF(10, y), PointF(210, y)}, {PointF(210, y), PointF(260, y + 5)}},
                                  {4 + i % 5, 6});
        CDoorWinItem door;
        PlaceDoor(door, wall, PointF(103, y + 2));
        wall->AddDoorWin(&door, CAppData(), nullptr);
        land.lists[ITEM_WALL].push_back(wall);
    }
    for (const char* name : {"many.vltx", "many.vlt"}) {
        SCOPED_TRACE(name);
        const std::string path = TempFile(name);
        {
            CXMLArchive ar(wxString(path), VLT_FILE_XML, true);
            land.Serialize(ar, 0, 27, false);
            ASSERT_TRUE(ar.Close());
        }
        if (std::string(name).ends_with(".vltx")) {
            tinyxml2::XMLDocument doc;
            ASSERT_EQ(doc.LoadFile(path.c_str()), tinyxml2::XML_SUCCESS);
            const tinyxml2::XMLElement* landmass = doc.RootElement()->FirstChildElement("Landmass");
            ASSERT_NE(landmass, nullptr);
            int walls = 0;
            for (const tinyxml2::XMLElement* e = landmass->FirstChildElement("Wall"); e;
                 e = e->NextSiblingElement("Wall")) {
                ++walls;
                EXPECT_EQ(e->FirstChildElement("Wall"), nullptr);
            }
            EXPECT_EQ(walls, kWalls);
        }
        CLandmassItem loaded;
        ASSERT_TRUE(Load(loaded, path));
        ASSERT_EQ(loaded.lists[ITEM_WALL].size(), static_cast<size_t>(kWalls));
        for (int i = 0; i < kWalls; ++i) {
            auto* wall = dynamic_cast<CWallItem*>(loaded.lists[ITEM_WALL][static_cast<size_t>(i)]);
            ASSERT_NE(wall, nullptr) << i;
            EXPECT_EQ(wall->GetPathStartWidths(), (std::vector<int>{4 + i % 5, 6})) << i;
            ASSERT_EQ(wall->children.size(), 1u) << i;
            const float y = 10.0f + 12.0f * static_cast<float>(i);
            auto* door = dynamic_cast<CDoorWinItem*>(wall->children[0]);
            ASSERT_NE(door, nullptr) << i;
            EXPECT_TRUE(itemfigures::Same(door->GetPosition(), PointF(103, y))) << i;
            EXPECT_EQ(door->GetParentItem(), wall) << i;
        }
        std::filesystem::remove(path);
    }
}

TEST(WallStorage, AnUndoReloadFreesOrInsertsDoorsByTheirIds)
{
    std::unique_ptr<CWallItem> wall(NewWall({{PointF(0, 0), PointF(300, 0)}}, {10}));
    for (int k = 0; k < 3; ++k) {
        CCountedDoor door;
        PlaceDoor(door, wall.get(), PointF(53.0f + 100.0f * k, 3));
        door.SetItemID(1000 + k);
        wall->AddDoorWin(&door, CAppData(), nullptr);
    }
    const std::vector<CItem*> before = wall->children;
    std::vector<std::uint8_t> all = Snapshot(*wall);
    // The snapshot of a copy without the middle door.
    CWallItem copy(*wall);
    copy.DeleteChild(copy.children[1]);
    std::vector<std::uint8_t> withoutMiddle = Snapshot(copy);

    DoorCensus::destroyed = 0;
    ASSERT_TRUE(Reload(*wall, withoutMiddle));
    EXPECT_EQ(IdsOf(wall->children), (std::vector<int>{1000, 1002}));
    EXPECT_EQ(DoorCensus::destroyed, 1) << "the middle door is freed";
    EXPECT_EQ(wall->children[0], before[0]) << "the others keep their objects";
    EXPECT_EQ(wall->children[1], before[2]);

    ASSERT_TRUE(Reload(*wall, all));
    EXPECT_EQ(IdsOf(wall->children), (std::vector<int>{1000, 1001, 1002}));
    EXPECT_EQ(wall->children[0], before[0]);
    EXPECT_EQ(wall->children[2], before[2]);
    // The inserted door comes back where it stood, with its opening.
    auto* inserted = dynamic_cast<CDoorWinItem*>(wall->children[1]);
    ASSERT_NE(inserted, nullptr);
    EXPECT_TRUE(itemfigures::Same(inserted->GetPosition(), PointF(153, 0)));
    EXPECT_GT(inserted->GetGapPath()->GetPointCount(), 0);
    EXPECT_EQ(DoorCensus::destroyed, 1);
}
