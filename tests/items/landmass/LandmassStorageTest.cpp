// The landmass record: both file forms and undo snapshots, the version gates, the in-place reload
// that keeps existing children, and damaged counts.
#include <cstring>
#include <filesystem>

#include <unistd.h>

#include <gtest/gtest.h>

#include "items/art/TileImageList.h"
#include "items/landmass/LandmassTestSupport.h"

using namespace Gdiplus;
using landtest::MakeChild;

namespace {

// An island with a fractal coast, one child of every kind (two roads), a room holding a pool.
void FillIsland(CLandmassItem& land)
{
    landtest::SetFractalCoast(land, 20, 20, 300);
    land.SetShorelineVisibility(false);
    land.properties.m_opacity = 70;
    float x = 30;
    for (ItemType kind : landtest::HeldKinds()) {
        land.GetItemArrayForItem(kind)->push_back(MakeChild(kind, RectF(x, 40, 12, 9)));
        x += 5;
    }
    land.lists[ITEM_ROAD].push_back(MakeChild(ITEM_ROAD, RectF(100, 100, 50, 20)));
    auto* room = static_cast<CParentItem*>(land.lists[ITEM_CLOSED_AREA][0]);
    std::unique_ptr<CItem> pool(MakeChild(ITEM_POOL, RectF(33, 42, 3, 3)));
    room->AddPool(pool.get(), CAppData(), nullptr);
    land.lists[ITEM_REGION][0]->SetVisibility(false);
}

std::vector<PointF> PointsOf(GraphicsPath* path)
{
    std::vector<PointF> points(static_cast<size_t>(path->GetPointCount()));
    if (!points.empty())
        path->GetPathPoints(points.data(), static_cast<INT>(points.size()));
    return points;
}

bool SamePoints(GraphicsPath* a, GraphicsPath* b)
{
    const std::vector<PointF> p = PointsOf(a), q = PointsOf(b);
    if (p.size() != q.size())
        return false;
    for (size_t i = 0; i < p.size(); ++i)
        if (!(p[i].X == q[i].X && p[i].Y == q[i].Y))
            return false;
    return true;
}

// The loaded landmass holds the same children, kinds, order, geometry and flags.
void ExpectSameIsland(CLandmassItem& loaded, CLandmassItem& source, bool ids)
{
    EXPECT_TRUE(SamePoints(loaded.outline, source.outline));
    EXPECT_TRUE(SamePoints(loaded.clickPath, source.clickPath));
    EXPECT_FALSE(loaded.GetShorelineVisibility());
    EXPECT_EQ(loaded.properties.m_opacity, 70);
    for (ItemType kind : landtest::HeldKinds()) {
        std::vector<CItem*>& got = loaded.lists[kind];
        std::vector<CItem*>& want = source.lists[kind];
        ASSERT_EQ(got.size(), want.size()) << kind;
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i]->GetItemType(), kind);
            EXPECT_EQ(got[i]->GetVisibility(), want[i]->GetVisibility()) << kind;
            if (ids) {
                EXPECT_EQ(got[i]->GetItemID(), want[i]->GetItemID()) << kind;
            }
            // The stand-ins of later kinds store their paths (features and labels not yet).
            if (dynamic_cast<CKindStandInItem*>(want[i]) || dynamic_cast<CNestedParentStandIn*>(want[i])) {
                EXPECT_TRUE(SamePoints(got[i]->GetItemPath(), want[i]->GetItemPath())) << kind;
            }
        }
    }
    auto* room = static_cast<CParentItem*>(loaded.lists[ITEM_CLOSED_AREA][0]);
    ASSERT_EQ(room->GetItemArrayForItem(ITEM_POOL)->size(), 1u);
}

std::string TempFile(const char* name)
{
    return (std::filesystem::temp_directory_path() /
            ("vlt-landmass-" + std::to_string(::getpid()) + "-" + name)).string();
}

} // namespace

TEST(LandmassStorage, RoundTripInBothFileFormsAndInMemory)
{
    CLandmassItem source;
    FillIsland(source);
    for (const char* name : {"map.vltx", "map.vlt"}) {
        const wxString path(TempFile(name));
        {
            CXMLArchive ar(path, VLT_FILE_XML, true);
            source.Serialize(ar, 0, 27, false);
            ASSERT_TRUE(ar.Close()) << name;
        }
        CLandmassItem loaded;
        {
            CXMLArchive ar(path, GetVLTFileType(path), false);
            loaded.Serialize(ar, 0, 27, false);
            EXPECT_TRUE(ar.IsOk()) << name;
        }
        ExpectSameIsland(loaded, source, false);
        std::filesystem::remove(path.ToStdString());
    }
    std::vector<std::uint8_t> snapshot = landtest::Snapshot(source);
    CLandmassItem fresh;
    ASSERT_TRUE(landtest::Reload(fresh, snapshot));
    ExpectSameIsland(fresh, source, true);
    EXPECT_EQ(fresh.GetItemID(), source.GetItemID());
}

TEST(LandmassStorage, VersionGatesLeaveLaterListsAndTheShorelineFlagAlone)
{
    struct Case {
        int minor;
        bool shoreline;  // the stored (hidden) flag is read
        bool lights, contours, windroses, legends;
    };
    const Case cases[] = {{21, false, false, false, false, false},
                          {23, true, true, true, false, false},
                          {24, true, true, true, true, false},
                          {27, true, true, true, true, true}};
    CLandmassItem source;
    FillIsland(source);
    for (const Case& c : cases) {
        std::vector<std::uint8_t> bytes = landtest::Snapshot(source, c.minor, false);
        CLandmassItem loaded;
        ASSERT_TRUE(landtest::Reload(loaded, bytes, c.minor, false)) << c.minor;
        EXPECT_EQ(loaded.GetShorelineVisibility(), !c.shoreline) << c.minor;
        EXPECT_EQ(loaded.lists[ITEM_LIGHT_SOURCE].size(), c.lights ? 1u : 0u) << c.minor;
        EXPECT_EQ(loaded.lists[ITEM_CONTOUR_REGION].size(), c.contours ? 1u : 0u) << c.minor;
        EXPECT_EQ(loaded.lists[ITEM_WINDROSE].size(), c.windroses ? 1u : 0u) << c.minor;
        EXPECT_EQ(loaded.lists[ITEM_LEGEND].size(), c.legends ? 1u : 0u) << c.minor;
        EXPECT_EQ(loaded.lists[ITEM_BRIDGE].size(), 1u) << c.minor;
    }
}

TEST(LandmassStorage, UndoReloadKeepsTheObjectsOfExistingChildren)
{
    landtest::CRecordingServices services;
    CLandmassItem land;
    FillIsland(land);
    std::vector<CItem*> before;
    land.GetAllChildrenVector(&before);
    auto* room = static_cast<CParentItem*>(land.lists[ITEM_CLOSED_AREA][0]);
    CItem* pool = room->GetItemArrayForItem(ITEM_POOL)->front();
    std::vector<std::uint8_t> snapshot = landtest::Snapshot(land);

    // A road inserted in front after the snapshot: undo takes it out, the rest reload in place.
    CItem* inserted = MakeChild(ITEM_ROAD, RectF(5, 5, 5, 5));
    land.lists[ITEM_ROAD].insert(land.lists[ITEM_ROAD].begin(), inserted);
    inserted->selected = true;
    land.UpdateSelectionList();
    // A moved region reloads its old place into the same object.
    static_cast<CKindStandInItem*>(land.lists[ITEM_REGION][0])->SetRect(RectF(200, 200, 1, 1));
    ASSERT_TRUE(landtest::Reload(land, snapshot));
    std::vector<CItem*> after;
    land.GetAllChildrenVector(&after);
    EXPECT_EQ(after, before);
    EXPECT_EQ(room->GetItemArrayForItem(ITEM_POOL)->front(), pool);  // nested children too
    EXPECT_FLOAT_EQ(land.lists[ITEM_REGION][0]->GetBounds(false).X, 30.0f);
    EXPECT_EQ(services.forgotten, std::vector<CItem*>{inserted});
    EXPECT_TRUE(land.selectedChildren.empty());

    // A deleted road comes back as a new object at its old place.
    CItem* secondRoad = land.lists[ITEM_ROAD][1];
    const int secondId = secondRoad->GetItemID();
    delete secondRoad;
    land.lists[ITEM_ROAD].erase(land.lists[ITEM_ROAD].begin() + 1);
    ASSERT_TRUE(landtest::Reload(land, snapshot));
    ASSERT_EQ(land.lists[ITEM_ROAD].size(), 2u);
    EXPECT_EQ(land.lists[ITEM_ROAD][0], before[16]);  // roads follow the walls in the listing
    EXPECT_EQ(land.lists[ITEM_ROAD][1]->GetItemID(), secondId);

    // More entries than stored: the list is cut to the stored count.
    for (int i = 0; i < 3; ++i)
        land.lists[ITEM_SHAPE].push_back(MakeChild(ITEM_SHAPE, RectF(1, 1, 1, 1)));
    services.forgotten.clear();
    ASSERT_TRUE(landtest::Reload(land, snapshot));
    EXPECT_EQ(land.lists[ITEM_SHAPE].size(), 1u);
    EXPECT_EQ(services.forgotten.size(), 3u);
}

TEST(LandmassStorage, DamagedCountStopsAtTheEndOfTheData)
{
    CLandmassItem source;
    FillIsland(source);
    std::vector<std::uint8_t> bytes = landtest::Snapshot(source, 27, false);
    // The last list is the legends' with one legend: find its count (1) near the end and make it
    // huge; then cut the data short in a second copy.
    std::vector<std::uint8_t> huge = bytes;
    bool patched = false;
    for (size_t i = huge.size() - 4; i-- > 0;) {
        std::int32_t v;
        std::memcpy(&v, &huge[i], 4);
        if (v == 1) {
            const std::int32_t big = 0x7FFFFFF0;
            std::memcpy(&huge[i], &big, 4);
            CLandmassItem loaded;
            CXMLArchive ar(huge, false);
            loaded.Serialize(ar, 0, 27, false);
            if (!ar.IsOk()) {
                patched = true;
                EXPECT_LE(loaded.lists[ITEM_LEGEND].size(), 1u);
                break;
            }
            std::memcpy(&huge[i], &v, 4);
        }
    }
    EXPECT_TRUE(patched);

    std::vector<std::uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(bytes.size() / 2));
    CLandmassItem loaded;
    CXMLArchive ar(cut, false);
    loaded.Serialize(ar, 0, 27, false);
    EXPECT_FALSE(ar.IsOk());
    std::vector<CItem*> all;
    loaded.GetAllChildrenVector(&all);
    EXPECT_LT(all.size(), 30u);
}

// New children get the libraries they draw from before they load; the nested parents that hand
// them on to their own children (areas and legends) get both, so that a room's floor and pools
// keep their textures and a legend its feature samples.
TEST(LandmassStorage, NewChildrenGetTheLibrariesTheirKindsDrawFrom)
{
    CLandmassItem source;
    FillIsland(source);
    std::vector<std::uint8_t> bytes = landtest::Snapshot(source, 27, false);
    // an empty artwork library: features look their art up in it as they are read
    CTileImageList artworkLibrary;
    CLandmassItem loaded;
    auto* library = reinterpret_cast<CTileImageList*>(&bytes);  // only compared, never used
    auto* artwork = &artworkLibrary;
    loaded.SetImageLists(artwork, library);
    ASSERT_TRUE(landtest::Reload(loaded, bytes, 27, false));
    EXPECT_EQ(loaded.lists[ITEM_REGION][0]->textureImageList, library);
    EXPECT_EQ(loaded.lists[ITEM_CONTOUR_REGION][0]->textureImageList, library);
    EXPECT_EQ(loaded.lists[ITEM_LABEL][0]->textureImageList, nullptr);
    for (ItemType kind : {ITEM_CAVE, ITEM_CORRIDOR, ITEM_CLOSED_AREA, ITEM_LEGEND}) {
        EXPECT_EQ(loaded.lists[kind][0]->textureImageList, library) << kind;
        EXPECT_EQ(loaded.lists[kind][0]->featureImageList, artwork) << kind;
    }
    std::vector<CItem*>* pools = static_cast<CParentItem*>(loaded.lists[ITEM_CLOSED_AREA][0])->GetItemArrayForItem(ITEM_POOL);
    ASSERT_TRUE(pools != nullptr && pools->size() == 1u);
    EXPECT_EQ(pools->front()->textureImageList, library) << "the room's pool";
}
