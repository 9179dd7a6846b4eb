// The bridge item: its bounds and pen width, its record and widths, its hit test, its storage
// (the fixed files in both forms, files from before per-segment widths) and its SVG stroke.
#include "VltPaths.h"
#include <filesystem>
#include <fstream>
#include <iterator>

#include <unistd.h>

#include <gtest/gtest.h>

#include "archive/files/XMLArchive.h"
#include "io/SvgGraphics.h"
#include "items/ExpectRect.h"
#include "items/city/BridgeTestSupport.h"
#include "items/core/ItemPathFigures.h"
#include "items/landmass/ChildFactory.h"
#include "properties/dungeon/PathProperties.h"
#include "FileBytes.h"

using namespace Gdiplus;
using namespace bridgetest;

namespace {

const std::vector<Polyline> kTwo{{{0, 0}, {200, 0}}, {{0, 100}, {200, 100}}};

std::string Fixture(const char* name) { return std::string(VLT_TEST_DATA_DIR) + "/city/" + name; }

// The process id in the name keeps test processes that run at the same time from overwriting each
// other's files. Nothing is created here, and the caller removes the file after use.
std::string TempFile(const std::string& name)
{
    return (std::filesystem::temp_directory_path() / ("vlt-bridge-" + std::to_string(::getpid()) + "-" + name))
        .string();
}

// The minor version picks the stored layout: the tests pass 25 for the form without segment
// widths. ASSERT_TRUE needs a void function and leaves only this helper when it fails, so the
// calling test runs on.
void Store(CBridgeItem& item, const std::string& path, VLTFileType type, int minor = 27)
{
    CXMLArchive ar(wxString(path), type, true);
    item.Serialize(ar, 0, minor, false);
    ASSERT_TRUE(ar.Close()) << path;
}

// The form is asked of GetVLTFileType for the path instead of being passed in, so one call reads
// both XML and binary files. The minor version must match the one the file was stored with.
void Load(CBridgeItem& item, const std::string& path, int minor = 27)
{
    CXMLArchive ar(wxString(path), GetVLTFileType(wxString(path)), false);
    item.Serialize(ar, 0, minor, false);
    ASSERT_TRUE(ar.IsOk()) << path;
}

std::vector<PointF> PointsOf(GraphicsPath* path)
{
    std::vector<PointF> points(size_t(path->GetPointCount()));
    // The data pointer of an empty vector may be null, so an empty path skips the call and gives
    // an empty result.
    if (!points.empty())
        path->GetPathPoints(points.data(), INT(points.size()));
    return points;
}

} // namespace

// The widest deck, 60, sets the margin for both segments. The first is only 40 wide, yet the top
// edge lies at 0 - 30 = -30 and the bottom at 100 + 30 = 130, which makes the height 160.
TEST(BridgeItem, BoundsComeFromTheWidestDeckWithRailingsAndGrowForPosts)
{
    // The post margin is the post width 8 times the square root of 2, about 11.31. The third case
    // is the first one grown by it and given in whole numbers: height 168 + 22.63 = 190.63 becomes
    // 191, and top -34 - 11.31 = -45.31 becomes -45.
    struct Case {
        bool railings, posts;
        RectF expected;
    } cases[] = {
        {true, false, RectF(0, -34, 200, 168)},   // a 68-wide band: 60 + 2 x 4
        {false, false, RectF(0, -30, 200, 160)},
        {true, true, RectF(-11, -45, 223, 191)},  // 11.31 more on every side
    };
    for (const Case& c : cases) {
        auto bridge = NewBridge(kTwo, {40, 60}, [&](CBridgeProperties& r) {
            r.m_railingShow = c.railings;
            r.m_railingWidth = 4;
            r.m_postsShow = c.posts;
            r.m_postsWidth = 8;
        });
        const RectF& e = c.expected;
        itemtest::ExpectRect(bridge->GetBounds(false), e.X, e.Y, e.Width, e.Height);
        // the railing width counts once, shown or not
        EXPECT_DOUBLE_EQ(bridge->GetPenWidth(), 64.0);
    }
}

TEST(BridgeItem, ANewBridgeHoldsOneDeckWidthAndTheBridgeToolDefaults)
{
    CBridgeItem bridge;
    EXPECT_EQ(bridge.GetPathStartWidths(), std::vector<int>{50});
    EXPECT_EQ(bridge.startingPoint.X, -1.0f);
    const CBridgeToolSettings& tool = bridge.toolSettings;
    EXPECT_EQ(tool.PenType, PEN_LINE);
    EXPECT_TRUE(tool.Merge);
    EXPECT_FALSE(tool.Following);
    EXPECT_EQ(tool.DrawMode, 0);
    EXPECT_EQ(tool.ShapeKind, 3);
    EXPECT_EQ(tool.PolygonSides, 5);
    EXPECT_DOUBLE_EQ(tool.FractalTension, 0.5);
    EXPECT_EQ(tool.FixedWidth, 100);
    // a copy keeps the widths and the path
    auto two = NewBridge(kTwo, {40, 60});
    // Clone hands over a new object that the caller must delete, hence the unique_ptr.
    std::unique_ptr<CItem> copy(two->Clone());
    EXPECT_EQ(copy->GetPathStartWidths(), (std::vector<int>{40, 60}));
    EXPECT_EQ(copy->GetItemPath()->GetPointCount(), 4);
}

TEST(BridgeItem, CreationDropsTheWidthOfAnEmptySegmentAndTakesAnId)
{
    CBridgeItem bridge;
    bridge.AddPoint(PointF(0, 0));
    bridge.AddPoint(PointF(100, 0));
    // NewPath adds a width entry at once, before the new segment has any point. That is how the
    // bridge comes to hold two widths for one drawn segment.
    bridge.NewPath();
    EXPECT_EQ(bridge.GetPathStartWidths().size(), 2u);
    // Taking an id here gives a lower bound: the id that creation assigns must be a later one.
    const int before = CItem::GetNewUniqueID();
    bridge.CreateBridge(nullptr, nullptr);
    EXPECT_EQ(bridge.GetPathStartWidths(), std::vector<int>{50});
    EXPECT_GT(bridge.GetItemID(), before);
}

TEST(BridgeItem, RecordWidthsFollowTheSelectionAndTheSizeBit)
{
    Bitmap* slot = nullptr;
    auto bridge = NewBridge(kTwo, {40, 60}, [](CBridgeProperties&) {}, &slot);
    // The widths 40 and 60 differ, so the record reports that the size is not uniform.
    EXPECT_FALSE(static_cast<CBridgeProperties*>(bridge->GetProperties())->m_uniformSize);
    CBridgeProperties record = bridge->properties;
    record.m_size = 30;
    // With the size bit cleared, the 30 in the record must not reach the segments, though the call
    // still succeeds.
    record.m_flags &= ~CBridgeProperties::FLAG_SIZE;
    ASSERT_TRUE(bridge->SetProperties(&record));
    EXPECT_EQ(bridge->GetPathStartWidths(), (std::vector<int>{40, 60}));
    record.m_size = 34;
    // With the bit set, the record's one size replaces the width of every segment.
    record.m_flags |= CBridgeProperties::FLAG_SIZE;
    ASSERT_TRUE(bridge->SetProperties(&record));
    EXPECT_EQ(bridge->GetPathStartWidths(), (std::vector<int>{34, 34}));
    // a bridge of one segment, selected with others of other widths, keeps its own too
    Bitmap* single = nullptr;
    auto one = NewBridge({{{0, 0}, {200, 0}}}, {50}, [](CBridgeProperties&) {}, &single);
    CBridgeProperties mixed = one->properties;
    mixed.m_size = 30;
    // Flipping the posts flag gives the record a difference besides its size, so there is
    // something to apply while the size bit is off.
    mixed.m_postsShow = !mixed.m_postsShow;
    mixed.m_flags &= ~CBridgeProperties::FLAG_SIZE;
    ASSERT_TRUE(one->SetProperties(&mixed));
    EXPECT_EQ(one->GetPathStartWidths(), std::vector<int>{50});
    mixed.m_flags |= CBridgeProperties::FLAG_SIZE;
    ASSERT_TRUE(one->SetProperties(&mixed));
    EXPECT_EQ(one->GetPathStartWidths(), std::vector<int>{30});
    // a name-only change keeps the widths
    record.m_name.SetName("Old Ford");
    ASSERT_TRUE(bridge->SetProperties(&record));
    EXPECT_EQ(bridge->GetPathStartWidths(), (std::vector<int>{34, 34}));
    // refused: the same record, another kind, a locked item
    EXPECT_FALSE(bridge->SetProperties(&record));
    CPathProperties other;
    EXPECT_FALSE(bridge->SetProperties(&other));
    bridge->selected = true;  // only a selected item takes the lock
    bridge->LockProperties(true);
    ASSERT_TRUE(bridge->GetLockPropertiesStatus());
    // The size now differs from the 34 in use, so a refusal comes from the lock and not from an
    // unchanged record.
    record.m_size = 20;
    EXPECT_FALSE(bridge->SetProperties(&record));
}

TEST(BridgeItem, ASingleSegmentIsNeverSelected)
{
    auto bridge = NewBridge({{{0, 0}, {200, 0}}}, {50});
    // The point lies right on the centre line, yet the answer is -1 because there is no second
    // segment to choose from. With two segments the result is a zero-based index, so the lower
    // deck gives 1.
    EXPECT_EQ(bridge->GetSelectedPath(PointF(100, 0)), -1);
    auto two = NewBridge(kTwo, {40, 60});
    EXPECT_EQ(two->GetSelectedPath(PointF(100, 100)), 1);
}

TEST(BridgeItem, HitsInsideTheDeckOnly)
{
    auto bridge = NewBridge({{{0, 0}, {200, 0}}}, {50});
    CAppData data;
    // A deck of 50 reaches 25 to each side of its centre line: 20 is inside and 28 outside. The
    // end is flat, so 5 before the start is outside too.
    for (auto [p, inside] : {std::pair{PointF(100, 20), true}, {PointF(100, 28), false}, {PointF(-5, 0), false}}) {
        data.m_ptDown = p;
        // This overload reads the point from m_ptDown, the next takes it as an argument, and both
        // must agree.
        EXPECT_EQ(bridge->ContainsPoint(data), inside) << p.X << "," << p.Y;
        EXPECT_EQ(bridge->ContainsPoint(p, data), inside);
    }
    EXPECT_EQ(bridge->PointFollow(PointF(100, 0), ITEM_BRIDGE, nullptr), nullptr);
}

TEST(BridgeItem, TheLoaderMakesBridges)
{
    std::unique_ptr<CItem> item(CreateChildOfKind(ITEM_BRIDGE));
    EXPECT_NE(dynamic_cast<CBridgeItem*>(item.get()), nullptr);
    EXPECT_EQ(item->GetItemType(), ITEM_BRIDGE);
}

// ---------------------------------------------------------------- storage

namespace {

// These values are tied to the fixture files byte for byte and to CheckBridge. Changing one means
// changing all three.
void SampleBridge(CBridgeItem& b)
{
    AddSegments(b, {{{10, 20}, {150, 20}, {150, 120}}, {{150, 70}, {260, 70}}});
    b.SetPathStartWidths({40, 24});
    b.properties.m_name.SetName("Mill Bridge");
    b.properties.m_size = 40;
    b.properties.m_planksAutoWidth = false;
    b.properties.m_planksWidth = 9;
    // False and 5 cannot be mistaken for each other, so the crossed elements show up in the stored
    // XML: the flag as 0 under RailingWidth, the width as 5 under RailingShow.
    b.properties.m_railingShow = false;
    b.properties.m_railingWidth = 5;
    b.properties.m_postsShape = BRIDGE_POST_SHAPE_CIRCLE;
    b.properties.ResetFlags();
}

void CheckBridge(CBridgeItem& b)
{
    EXPECT_EQ(b.GetItemType(), ITEM_BRIDGE);
    EXPECT_EQ(b.GetPathStartWidths(), (std::vector<int>{40, 24}));
    EXPECT_EQ(itemfigures::CountFigures(b.GetItemPath()), 2);
    // Three points of the bend plus two of the branch.
    EXPECT_EQ(PointsOf(b.GetItemPath()).size(), 5u);
    EXPECT_EQ(b.properties.m_name.GetName(), "Mill Bridge");
    EXPECT_EQ(b.properties.m_planksWidth, 9);
    EXPECT_FALSE(b.properties.m_planksAutoWidth);
    EXPECT_FALSE(b.properties.m_railingShow);
    EXPECT_EQ(b.properties.m_railingWidth, 5);
    EXPECT_EQ(b.properties.m_postsShape, BRIDGE_POST_SHAPE_CIRCLE);
}

} // namespace

TEST(BridgeStorage, FixturesInBothForms)
{
    const std::string xml = ReadBytes(Fixture("bridge.vltx"));
    // the railings' show flag and width keep their crossed element names
    EXPECT_NE(xml.find("<RailingWidth>0</RailingWidth>"), std::string::npos);
    EXPECT_NE(xml.find("<RailingShow>5</RailingShow>"), std::string::npos);
    for (auto [name, type] : {std::pair{"bridge.vltx", VLT_FILE_XML}, {"bridge.vlt", VLT_FILE_BINARY}}) {
        CBridgeItem sample;
        SampleBridge(sample);
        const std::string stored = TempFile(name);
        Store(sample, stored, type);
        EXPECT_EQ(ReadBytes(stored), ReadBytes(Fixture(name))) << name << " (stored at " << stored << ")";
        CBridgeItem loaded;
        Load(loaded, Fixture(name));
        CheckBridge(loaded);
        // Storing the loaded bridge again catches anything that loading lost or altered but
        // CheckBridge does not look at.
        Store(loaded, stored, type);
        EXPECT_EQ(ReadBytes(stored), ReadBytes(Fixture(name))) << name;
        std::filesystem::remove(stored);
    }
}

TEST(BridgeStorage, AnOldFileGivesEveryPointTheDeckWidth)
{
    // written before segment widths were stored: no "SW" element
    CBridgeItem loaded;
    Load(loaded, Fixture("bridge-0.25.vltx"), 25);
    EXPECT_EQ(PointsOf(loaded.GetItemPath()).size(), 3u);
    // The list has one entry per point, not per segment: three points give three times 36.
    EXPECT_EQ(loaded.GetPathStartWidths(), (std::vector<int>{36, 36, 36}));
}

TEST(BridgeStorage, AnArchiveForAnOldVersionRoundTrips)
{
    CBridgeItem sample;
    SampleBridge(sample);
    for (auto [name, type] : {std::pair{"old.vltx", VLT_FILE_XML}, {"old.vlt", VLT_FILE_BINARY}}) {
        const std::string stored = TempFile(name);
        Store(sample, stored, type, 25);
        CBridgeItem loaded;
        Load(loaded, stored, 25);
        // Version 25 keeps no segment widths, so 40 and 24 are lost and each of the five points
        // gets the record's size, 40. The parentheses matter: braces would make a list of the two
        // numbers 5 and 40.
        EXPECT_EQ(loaded.GetPathStartWidths(), std::vector<int>(5, 40)) << name;
        EXPECT_EQ(loaded.properties.m_name.GetName(), "Mill Bridge") << name;
        std::filesystem::remove(stored);
    }
}

// Three segments with one stored width, 30, load as three times 30. With no stored width there is
// nothing to repeat, and each segment gets 50, the width a new bridge starts with.
TEST(BridgeStorage, AFileWithTooFewWidthsPadsWithTheLastOne)
{
    CBridgeItem sample;
    AddSegments(sample, {{{0, 0}, {100, 0}}, {{0, 50}, {100, 50}}, {{0, 90}, {100, 90}}});
    sample.SetPathStartWidths({30});
    const std::string stored = TempFile("short.vltx");
    Store(sample, stored, VLT_FILE_XML);
    CBridgeItem loaded;
    Load(loaded, stored);
    EXPECT_EQ(loaded.GetPathStartWidths(), (std::vector<int>{30, 30, 30}));
    sample.SetPathStartWidths({});
    Store(sample, stored, VLT_FILE_XML);
    // A fresh item is needed here, so that no widths from the earlier load can take part in the
    // result.
    CBridgeItem none;
    Load(none, stored);
    EXPECT_EQ(none.GetPathStartWidths(), (std::vector<int>{50, 50, 50}));
    std::filesystem::remove(stored);
}

TEST(BridgeSvg, OneDeckStrokeAtTheRecordWidth)
{
    auto bridge = NewBridge(kTwo, {40, 60});
    SvgGraphics svg(400, 400);
    bridge->Draw(&svg, 2.0);
    const std::string& body = svg.Body();
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test.
    EXPECT_EQ(body.rfind("<g>\n", 0), 0u);
    EXPECT_EQ(body.substr(body.size() - 5), "</g>\n");
    size_t paths = 0;
    for (size_t at = body.find("<path"); at != std::string::npos; at = body.find("<path", at + 1))
        ++paths;
    EXPECT_EQ(paths, 1u);
    // A deck of 50 at scale 2 gives 100, whereas the segments' own widths would give 80 and 120.
    // The closing quote is left out of the search so that decimals after the 100 still match.
    EXPECT_NE(body.find("stroke-width=\"100"), std::string::npos) << body;
}
