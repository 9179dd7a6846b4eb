// Storage of the city wall: a fixed file (a two-segment wall with one tower) whose bytes a sample
// wall stores and that loads back to the same wall, tower included.
#include "VltPaths.h"
#include <filesystem>
#include <fstream>
#include <iterator>

#include <unistd.h>

#include <gtest/gtest.h>

#include "archive/files/XMLArchive.h"
#include "items/city/CityWallTestSupport.h"
#include "items/landmass/LandmassItem.h"
#include "items/landmass/LandmassTestSupport.h"
#include "FileBytes.h"

using namespace Gdiplus;

namespace {

// VLT_TEST_DATA_DIR is a string macro set outside this code; the fixed files of these tests lie in
// its city folder.
std::string Fixture(const char* name) { return std::string(VLT_TEST_DATA_DIR) + "/city/" + name; }

// The process ID in the name keeps test processes running side by side from overwriting each
// other's file.
std::string TempFile(const std::string& name)
{
    return (std::filesystem::temp_directory_path() / ("vlt-citywall-" + std::to_string(::getpid()) + "-" + name))
        .string();
}

// These values, the expectations in CheckWall and the bytes of the fixed file belong together:
// changing one means changing the others.
void SampleWall(CCityWallItem& wall)
{
    // The two widths differ, and m_size equals just the first, so a loader that filled the widths
    // from the record's size would be caught.
    citywalltest::SetSegments(wall, {{{100, 100}, {300, 100}}, {{300, 100}, {300, 250}}}, {24, 32});
    wall.properties.m_name.SetName("North Wall");
    wall.properties.m_size = 24;
    wall.properties.m_outerEdge.SetShow(true);
    wall.properties.m_outerEdge.SetShape(WALL_EDGE_STYLE_BATTLEMENT_WIDE);
    wall.SetItemID(11);
    CWallTowerItem tower;
    tower.properties.m_roof.SetShadeAngle(LIGHT_SOURCE_ANGLE_TOP_RIGHT);
    // The point lies 10 above the centre line. Placing moves it to the nearest spot on the wall,
    // which is why CheckWall expects y = 100 and not 90.
    citywalltest::Place(tower, wall, TOWER_SHAPE_POLYGON, 40, PointF(200, 90));
    // Set before adding, because the wall keeps a copy and the ID must be part of it.
    tower.SetItemID(12);
    wall.AddWallTower(&tower, CAppData(), nullptr);
}

// A failed ASSERT here ends this function but not the test that called it.
void CheckWall(CCityWallItem& wall)
{
    EXPECT_EQ(wall.properties.m_name.GetName(), "North Wall");
    EXPECT_EQ(wall.properties.m_size, 24);
    EXPECT_EQ(wall.properties.m_outerEdge.GetShape(), WALL_EDGE_STYLE_BATTLEMENT_WIDE);
    EXPECT_EQ(wall.GetPathStartWidths(), std::vector<int>({24, 32}));
    EXPECT_EQ(itemfigures::CountFigures(wall.GetItemPath()), 2);
    ASSERT_EQ(wall.towers.size(), 1u);
    auto* tower = dynamic_cast<CWallTowerItem*>(wall.towers[0]);
    ASSERT_NE(tower, nullptr);
    EXPECT_EQ(tower->GetTowerType(), TOWER_SHAPE_POLYGON);
    EXPECT_EQ(tower->properties.m_size, 40);
    EXPECT_EQ(tower->properties.m_roof.GetShadeAngle(), LIGHT_SOURCE_ANGLE_TOP_RIGHT);
    // The angle was set by placing the tower, not by SampleWall itself, so it too must come back
    // from the stored data.
    EXPECT_NEAR(tower->GetTowerAngle(), 180.0, 1e-9);
    EXPECT_FLOAT_EQ(tower->GetPosition().X, 200.0f);
    EXPECT_FLOAT_EQ(tower->GetPosition().Y, 100.0f);
    // The stored pentagon, not placed again; the wall's bounds take it in.
    EXPECT_EQ(itemtest::Points(tower->GetItemPath()).size(), 6u);
    EXPECT_LE(wall.GetBounds(false).Y, 80.0f);
}

} // namespace

TEST(CityWallStorage, GoldenFileOfAWallWithATower)
{
    CCityWallItem made;
    SampleWall(made);
    const std::string stored = TempFile("city-wall-tower.vltx");
    {
        // The inner block ends the archive before the file is read back.
        CXMLArchive ar(wxString(stored), VLT_FILE_XML, true);
        made.Serialize(ar, 0, 27, false);
        ASSERT_TRUE(ar.Close());
    }
    const std::string xml = ReadBytes(Fixture("city-wall-tower.vltx"));
    // Compared byte for byte: any change in the order, naming or formatting of the output shows up
    // here, even one that would still load.
    EXPECT_EQ(ReadBytes(stored), xml) << "stored at " << stored;
    for (const char* part : {"<CityWall>", "<SW", "<CityWallProp>", "<Children", "<WallTower>", "<WallTowerProp>"})
        EXPECT_NE(xml.find(part), std::string::npos) << part;
    // The wall's own record must come before its children in the file.
    ASSERT_LT(xml.find("<CityWallProp>"), xml.find("<WallTower>"));

    CCityWallItem loaded;
    {
        CXMLArchive ar(wxString(Fixture("city-wall-tower.vltx")), VLT_FILE_XML, false);
        loaded.Serialize(ar, 0, 27, false);
        ASSERT_TRUE(ar.IsOk());
    }
    CheckWall(loaded);
    {
        CXMLArchive ar(wxString(stored), VLT_FILE_XML, true);
        // Storing the loaded wall again must give the same bytes. This also covers stored fields
        // that CheckWall does not look at.
        loaded.Serialize(ar, 0, 27, false);
        ASSERT_TRUE(ar.Close());
    }
    EXPECT_EQ(ReadBytes(stored), xml);
    std::filesystem::remove(stored);

    // The undo form carries the same wall and tower.
    std::vector<std::uint8_t> snapshot;
    {
        CXMLArchive ar(snapshot, true);
        // Made from the sample wall rather than the loaded one, so that the IDs 11 and 12 checked
        // at the end are those set in SampleWall.
        made.Serialize(ar, 0, 27, true);
        ar.Close();
    }
    CCityWallItem restored;
    {
        CXMLArchive ar(snapshot, false);
        int id = -1;
        ar.PeakID(id);
        restored.Serialize(ar, 0, 27, true);
        ASSERT_TRUE(ar.IsOk());
    }
    CheckWall(restored);
    EXPECT_EQ(restored.GetItemID(), 11);
    EXPECT_EQ(restored.towers[0]->GetItemID(), 12);
}

TEST(CityWallStorage, TheLandmassLoaderBuildsTheWallAndItsTowers)
{
    CLandmassItem source;
    auto* wall = new CCityWallItem();
    SampleWall(*wall);
    // Put straight into the landmass's list, past AddItem, so that no merging takes part and the
    // test is about storage alone.
    source.GetItemArrayForItem(ITEM_CITY_WALL)->push_back(wall);
    std::vector<std::uint8_t> bytes;
    {
        CXMLArchive ar(bytes, true);
        source.Serialize(ar, 0, 27, false);
        ar.Close();
    }
    CLandmassItem loaded;
    CXMLArchive ar(bytes, false);
    loaded.Serialize(ar, 0, 27, false);
    ASSERT_TRUE(ar.IsOk());
    std::vector<CItem*>* walls = loaded.GetItemArrayForItem(ITEM_CITY_WALL);
    ASSERT_NE(walls, nullptr);
    ASSERT_EQ(walls->size(), 1u);
    // The cast shows that the loader built a real wall and not merely an item in the right list.
    auto* read = dynamic_cast<CCityWallItem*>(walls->front());
    ASSERT_NE(read, nullptr);
    CheckWall(*read);
}

TEST(CityWallStorage, TheLandmassMergesADrawnWallIntoTheOneItTouches)
{
    CLandmassItem land;
    // The land covers both walls, which lie between 100 and 300.
    landtest::SetRectCoast(land, RectF(0, 0, 600, 600));
    auto* existing = new CCityWallItem();
    citywalltest::SetSegments(*existing, {{{100, 100}, {300, 100}}}, {20});
    citywalltest::Slot own, combined;
    existing->renderBitmap = &own.bitmap;
    existing->secondRenderBitmap = &combined.bitmap;
    land.GetItemArrayForItem(ITEM_CITY_WALL)->push_back(existing);
    CCityWallItem drawn;
    // Begun on the middle of the existing wall: the pieces stay whole, nothing is cut at the joint.
    citywalltest::SetSegments(drawn, {{{200, 100}, {200, 300}}}, {30});
    // SetSegments fills the path without clicks, so the starting point has to be given separately.
    drawn.startingPoint = PointF(200, 100);
    drawn.GetToolSettings()->Merge = true;
    RectF dirty;
    // The drawn wall is a local object that the test keeps; what joins the existing wall is its
    // segment.
    land.AddItem(&drawn, CAppData(), &dirty, 0);
    std::vector<CItem*>* walls = land.GetItemArrayForItem(ITEM_CITY_WALL);
    ASSERT_EQ(walls->size(), 1u);
    ASSERT_EQ(walls->front(), existing);
    // Joined as a segment of its own, with its own width.
    EXPECT_EQ(itemfigures::CountFigures(existing->GetItemPath()), 2);
    EXPECT_EQ(existing->GetPathStartWidths(), std::vector<int>({20, 30}));
    // Both bitmaps drawn again over the joined wall.
    ASSERT_NE(own.bitmap, nullptr);
    ASSERT_NE(combined.bitmap, nullptr);
    // The first wall alone was about 20 high. With the new segment reaching down to y = 300, a
    // height of 200 or more shows that the bitmaps cover the joined wall.
    EXPECT_GE(own.bitmap->GetHeight(), 200u);
    EXPECT_GE(combined.bitmap->GetHeight(), 200u);
}
