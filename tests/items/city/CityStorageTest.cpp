// Storage of buildings and plots: fixed files in both forms (XML and binary) whose bytes a sample
// item stores and that load back to the same item; roof types corrected on loading.
#include "VltPaths.h"
#include <filesystem>
#include <fstream>
#include <iterator>

#include <unistd.h>

#include <gtest/gtest.h>

#include "archive/files/XMLArchive.h"
#include "items/city/BuildingTestSupport.h"
#include "items/city/PlotItem.h"
#include "items/landmass/ChildFactory.h"
#include "FileBytes.h"

using namespace Gdiplus;
using citytest::Closed;
using citytest::Points;
using citytest::SamePoints;

namespace {

// The fixtures are read from the source data directory and only compared with, never written;
// output goes to TempFile paths.
std::string Fixture(const char* name) { return std::string(VLT_TEST_DATA_DIR) + "/city/" + name; }

std::string TempFile(const std::string& name)
{
    // The process id keeps test processes running at the same time from overwriting each other's
    // files. The caller removes the file.
    return (std::filesystem::temp_directory_path() / ("vlt-city-" + std::to_string(::getpid()) + "-" + name)).string();
}

// Returns void because ASSERT_TRUE needs it; a failed assertion leaves only this helper, and the
// caller runs on. The last argument of Serialize is false for files and true for undo snapshots.
template <class Item>
void Store(Item& item, const std::string& path, VLTFileType type)
{
    CXMLArchive ar(wxString(path), type, true);
    item.Serialize(ar, 0, 27, false);
    ASSERT_TRUE(ar.Close()) << path;
}

// Unlike Store, which is told the form, this derives it from the path through GetVLTFileType.
template <class Item>
void Load(Item& item, const std::string& path)
{
    CXMLArchive ar(wxString(path), GetVLTFileType(wxString(path)), false);
    item.Serialize(ar, 0, 27, false);
    ASSERT_TRUE(ar.IsOk()) << path;
}

// The four corners without the closing point: the item path holds five points, the click path
// these four.
const std::vector<PointF> kMiter{{160, 100}, {300, 100}, {300, 160}, {100, 160}};

// Every value here is part of the fixtures' bytes and is repeated in CheckBuilding, so a change
// means new fixture files and new expectations.
void SampleBuilding(CBuildingItem& b)
{
    citytest::SetOutline(b, BUILDING_TYPE_MITER_INTERSECT, kMiter);
    b.buildingRotate = true;
    b.properties.m_name.SetName("Guild Hall");
    b.properties.m_size = 14;
    b.properties.m_roof.SetType(ROOF_TYPE_MANSARD);
    b.properties.m_roof.SetShadeAngle(LIGHT_SOURCE_ANGLE_BOTTOM_RIGHT);
    b.properties.m_innerTexture.SetAngle(30);
    // CheckBuilding doesn't look at the ID; CheckFixture compares it after the snapshot round
    // trip.
    b.SetItemID(7);
}

// Runs on the item loaded from the fixture and on the one restored from a snapshot, so it may only
// expect what both carry.
void CheckBuilding(CBuildingItem& b)
{
    EXPECT_EQ(b.GetBuildingType(), BUILDING_TYPE_MITER_INTERSECT);
    EXPECT_TRUE(b.GetBuildingRotate());
    EXPECT_EQ(b.properties.m_name.GetName(), "Guild Hall");
    EXPECT_EQ(b.properties.m_size, 14);
    EXPECT_EQ(b.properties.m_roof.GetType(), ROOF_TYPE_MANSARD);
    EXPECT_EQ(b.properties.m_roof.GetShadeAngle(), LIGHT_SOURCE_ANGLE_BOTTOM_RIGHT);
    EXPECT_DOUBLE_EQ(b.properties.m_innerTexture.GetAngle(), 30.0);
    // The stored outline, not rebuilt; the tool settings keep the tool's defaults.
    EXPECT_TRUE(SamePoints(Points(b.GetItemPath()), Closed(kMiter)));
    EXPECT_TRUE(SamePoints(Points(b.GetItemClickPath()), kMiter));
    EXPECT_EQ(b.toolSettings.m_BuildingType, BUILDING_TYPE_RECTANGLE);
    EXPECT_EQ(b.toolSettings.PolygonSides, 6);
    // The corners span exactly 200 (100 to 300), so the bounds must reach beyond the outline.
    EXPECT_GT(b.GetBounds(false).Width, 200.0f);
}

void SamplePlot(CPlotItem& p)
{
    // The fractions .5 and .25 are exact in a float, so no rounding can blur the byte comparison.
    p.SetPolygon({{10, 20}, {110.5f, 25}, {60, 90.25f}});
    p.properties.m_name.SetName("Market");
    p.properties.m_fill.SetColor(Color(0xFF8B4513U));
    p.SetItemID(9);
}

void CheckPlot(CPlotItem& p)
{
    EXPECT_EQ(p.properties.m_name.GetName(), "Market");
    EXPECT_EQ(p.properties.m_fill.GetColor().GetValue(), 0xFF8B4513u);
    // Three corners and the repeated closing point.
    EXPECT_EQ(Points(p.GetItemPath()).size(), 4u);
    EXPECT_GT(p.GetBounds(false).Width, 100.0f);
}

// The sample stores the fixture's bytes; the fixture loads to the sample and stores back.
template <class Item>
void CheckFixture(const char* name, VLTFileType type, void (*sample)(Item&), void (*check)(Item&))
{
    Item made;
    sample(made);
    const std::string stored = TempFile(name);
    Store(made, stored, type);
    EXPECT_EQ(ReadBytes(stored), ReadBytes(Fixture(name))) << name << " (stored at " << stored << ")";
    Item loaded;
    // Loads the fixture, not the file just stored, so matching mistakes in writing and reading
    // can't cancel out.
    Load(loaded, Fixture(name));
    check(loaded);
    // Storing the loaded item again also catches stored fields that the check function doesn't
    // test.
    Store(loaded, stored, type);
    EXPECT_EQ(ReadBytes(stored), ReadBytes(Fixture(name))) << name;
    std::filesystem::remove(stored);

    // Undo snapshots carry the identity too.
    std::vector<std::uint8_t> snapshot;
    {
        CXMLArchive ar(snapshot, true);
        made.Serialize(ar, 0, 27, true);
        ar.Close();
    }
    Item restored;
    {
        CXMLArchive ar(snapshot, false);
        int id = -1;
        // The ID is peeked before Serialize, which must still read the whole item afterwards.
        ar.PeakID(id);
        restored.Serialize(ar, 0, 27, true);
        ASSERT_TRUE(ar.IsOk());
    }
    check(restored);
    EXPECT_EQ(restored.GetItemID(), made.GetItemID());
}

} // namespace

TEST(CityStorage, BuildingFixtures)
{
    const std::string xml = ReadBytes(Fixture("building.vltx"));
    // Pins the tags as text, which comparing two equal files alone would not show.
    for (const char* part : {"<Building>", "<Type>6</Type>", "<BuildingRotate>1</BuildingRotate>", "<BuildingProp>"})
        EXPECT_NE(xml.find(part), std::string::npos) << part;
    CheckFixture<CBuildingItem>("building.vltx", VLT_FILE_XML, SampleBuilding, CheckBuilding);
    CheckFixture<CBuildingItem>("building.vlt", VLT_FILE_BINARY, SampleBuilding, CheckBuilding);
}

TEST(CityStorage, PlotFixtures)
{
    const std::string xml = ReadBytes(Fixture("plot.vltx"));
    for (const char* part : {"<Plot>", "<PlotProp>"})
        EXPECT_NE(xml.find(part), std::string::npos) << part;
    CheckFixture<CPlotItem>("plot.vltx", VLT_FILE_XML, SamplePlot, CheckPlot);
    CheckFixture<CPlotItem>("plot.vlt", VLT_FILE_BINARY, SamplePlot, CheckPlot);
}

TEST(CityStorage, LoadingCorrectsRoofTypesTheTemplateDoesNotAllow)
{
    for (VLTFileType type : {VLT_FILE_XML, VLT_FILE_BINARY}) {
        CBuildingItem b;
        citytest::SetOutline(b, BUILDING_TYPE_INTERSECT, {{100, 130}, {130, 100}, {300, 100}, {300, 160}, {130, 160}});
        // Set after the template, so the disallowed roof is what gets stored. The same roof
        // survives on the Miter Intersect of SampleBuilding; here the template stays and the roof
        // falls back to gable.
        b.properties.m_roof.SetType(ROOF_TYPE_MANSARD);
        const std::string path = TempFile(type == VLT_FILE_XML ? "roof.vltx" : "roof.vlt");
        Store(b, path, type);
        CBuildingItem loaded;
        Load(loaded, path);
        EXPECT_EQ(loaded.GetBuildingType(), BUILDING_TYPE_INTERSECT);
        EXPECT_EQ(loaded.properties.m_roof.GetType(), ROOF_TYPE_GABLE);
        std::filesystem::remove(path);
    }
}

TEST(CityStorage, ParentsCreateBothKinds)
{
    std::unique_ptr<CItem> building(CreateChildOfKind(ITEM_BUILDING));
    std::unique_ptr<CItem> plot(CreateChildOfKind(ITEM_PLOT));
    // A null result also fails here, since dynamic_cast of a null pointer gives null.
    EXPECT_NE(dynamic_cast<CBuildingItem*>(building.get()), nullptr);
    EXPECT_NE(dynamic_cast<CPlotItem*>(plot.get()), nullptr);
}
