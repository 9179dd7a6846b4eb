// Light sources drawn through their shadow clips, and the automatic labels of a landmass.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>

#include "items/city/CityWallTestSupport.h"
#include "items/core/parent/ConcurrentPreRender.h"
#include "items/landmass/LandmassTestSupport.h"

using namespace Gdiplus;
using landtest::MakeChild;

namespace {

struct LitIsland {
    LitIsland()
    {
        landtest::SetRectCoast(land, RectF(0, 0, 400, 400));
        light = landtest::StandInLight( RectF(50, 50, 300, 300));  // centroid (200, 200)
        land.lists[ITEM_LIGHT_SOURCE].push_back(light);
    }
    CItem* AddRoom(RectF rect, bool blocking)
    {
        CItem* room = MakeChild(ITEM_CLOSED_AREA, rect);
        room->GetProperties()->SetLightBlocking(blocking);
        land.lists[ITEM_CLOSED_AREA].push_back(room);
        return room;
    }
    CLandmassItem land;
    CItem* light = nullptr;
};

bool Lit(Bitmap& bitmap, int x, int y)
{
    Color c;
    bitmap.GetPixel(x, y, &c);
    return c.GetValue() == CKindStandInItem::ColourOf(ITEM_LIGHT_SOURCE);
}

// Counts the automatic labels asked of it.
class CLabelled : public CKindStandInItem
{
public:
    explicit CLabelled(ItemType kind) : CKindStandInItem(kind) {}
    void DrawAutoLabel(Graphics*, wxString, Color, double, double, double) override { ++labels; }
    int labels = 0;
};

} // namespace

TEST(LandmassLights, LightingStopsBehindBlockingRooms)
{
    LitIsland island;
    island.AddRoom(RectF(260, 150, 20, 100), true);
    island.AddRoom(RectF(120, 150, 20, 100), false);  // casts no shadow
    Bitmap bitmap(400, 400, PixelFormat32bppPARGB);
    Graphics graphics(&bitmap);
    island.land.DrawLandmassChildren(&graphics, 1.0, 0x200000000ULL, false, false);
    EXPECT_TRUE(Lit(bitmap, 230, 200));
    EXPECT_FALSE(Lit(bitmap, 320, 200));  // behind the blocking room
    EXPECT_TRUE(Lit(bitmap, 320, 60));     // past its corner
    EXPECT_TRUE(Lit(bitmap, 80, 200));     // behind the room that blocks nothing

    // A room around the light casts no shadow on it.
    LitIsland inside;
    inside.AddRoom(RectF(150, 150, 100, 100), true);
    Bitmap open(400, 400, PixelFormat32bppPARGB);
    Graphics openGraphics(&open);
    inside.land.DrawLandmassChildren(&openGraphics, 1.0, 0x200000000ULL, false, false);
    EXPECT_TRUE(Lit(open, 320, 200));
}

TEST(LandmassLights, TheCombinedBitmapComposesLightsThroughTheirClips)
{
    landtest::Slots slots;
    LitIsland island;
    island.land.properties.m_fill.SetShow(false);
    island.land.properties.m_outline.SetShow(false);
    island.land.AssignRenderBitmap(slots.Make(), slots.Make());
    island.light->AssignRenderBitmap(slots.Make());
    CItem* room = island.AddRoom(RectF(260, 150, 20, 100), true);
    room->AssignRenderBitmap(slots.Make());
    island.land.PreRenderCombined(false, wxString(), RectF(), false);
    Bitmap* combined = *island.land.GetCombinedBitmapSlot();
    ASSERT_NE(combined, nullptr);
    EXPECT_TRUE(Lit(*combined, 230, 200));
    EXPECT_FALSE(Lit(*combined, 320, 200));
}

TEST(LandmassLights, ACityWallsTowersShadowTheCombinedBitmap)
{
    // A short, thin city wall pointing away from the light, with or without a square tower
    // 40 px across on it: only the tower stands in the way of the light beside the wall's line.
    auto litBehind = [](bool withTower) {
        landtest::Slots slots;
        LitIsland island;
        island.land.properties.m_fill.SetShow(false);
        island.land.properties.m_outline.SetShow(false);
        island.land.AssignRenderBitmap(slots.Make(), slots.Make());
        island.light->AssignRenderBitmap(slots.Make());
        auto* wall = static_cast<CCityWallItem*>(MakeChild(ITEM_CITY_WALL, RectF(260, 200, 40, 0)));
        wall->GetProperties()->SetLightBlocking(true);
        wall->AssignRenderBitmap(slots.Make());
        island.land.lists[ITEM_CITY_WALL].push_back(wall);
        if (withTower) {
            CWallTowerItem tower;
            citywalltest::PlainLook(tower);
            citywalltest::Place(tower, *wall, TOWER_SHAPE_RECTANGLE, 40, PointF(280, 200));
            EXPECT_NE(wall->AddWallTower(&tower, CAppData(), nullptr), nullptr);
        }
        island.land.PreRenderCombined(false, wxString(), RectF(), false);
        Bitmap* combined = *island.land.GetCombinedBitmapSlot();
        EXPECT_NE(combined, nullptr);
        int lit = 0;
        if (combined != nullptr)
            for (int x = 310; x < 345; x += 2)
                for (int y = 210; y < 220; ++y)
                    lit += Lit(*combined, x, y) ? 1 : 0;
        // In front of the tower, and away from it, the light reaches.
        EXPECT_TRUE(combined != nullptr && Lit(*combined, 230, 210));
        EXPECT_TRUE(combined != nullptr && Lit(*combined, 330, 120));
        return lit;
    };
    const int open = litBehind(false), shadowed = litBehind(true);
    EXPECT_EQ(open, 18 * 10);
    EXPECT_EQ(shadowed, 0);
}

TEST(LandmassLabels, FeatureLabelsOffClearEveryFeaturesRectangle)
{
    // More features than are fetched ahead, with every field of the rectangle set alone, minus
    // zero and not-a-number among them: each one ends with all bytes zero.
    CLandmassItem land;
    landtest::SetRectCoast(land, RectF(0, 0, 100, 100));
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const RectF cases[] = {RectF(1, 2, 3, 4), RectF(0, 0, 0, 0),    RectF(5, 0, 0, 0),  RectF(0, 5, 0, 0),
                           RectF(0, 0, 5, 0), RectF(0, 0, 0, 5),    RectF(-0.0f, 0, 0, 0), RectF(0, 0, 0, -0.0f),
                           RectF(nan, 0, 0, 0), RectF(0, 0, nan, nan), RectF(1e30f, -1e30f, 1e30f, 1e30f)};
    for (int copy = 0; copy < 3; ++copy)
        for (const RectF& r : cases) {
            CItem* feature = MakeChild(ITEM_FEATURE, RectF(10, 10, 5, 5));
            feature->autoLabelBounds = r;
            land.lists[ITEM_FEATURE].push_back(feature);
        }
    CAutoLabelOptions options;
    options.m_labels[CAutoLabelOptions::MEMBER_FEATURE].show = false;
    land.SetAutoLabelOptions(options, false);
    Bitmap bitmap(10, 10, PixelFormat32bppARGB);
    Graphics graphics(&bitmap);
    land.DrawAutoLabels(&graphics, 1.0, ~0ULL, false, true);
    const RectF none(0, 0, 0, 0);
    for (size_t i = 0; i < land.lists[ITEM_FEATURE].size(); ++i)
        EXPECT_EQ(std::memcmp(&land.lists[ITEM_FEATURE][i]->autoLabelBounds, &none, sizeof(RectF)), 0) << "feature " << i;
}

// A big map's features, their rectangles cleared in runs side by side: every one ends with all
// bytes zero, whatever the count about the runs' edges and however many threads share them.
TEST(LandmassLabels, FeatureLabelsOffClearEveryRectangleOfManyFeatures)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const RectF kinds[] = {RectF(1, 2, 3, 4), RectF(0, 0, 0, 0), RectF(-0.0f, 0, 0, 0), RectF(0, 0, nan, 0),
                           RectF(0, 0, 0, 7)};
    for (int workers : {1, 4, 8}) {
        for (size_t count : {size_t(4095), size_t(4096), size_t(5121), size_t(9000)}) {
            SCOPED_TRACE(testing::Message() << workers << " workers, " << count << " features");
            concurrentprerender::SetWorkers(workers);
            CLandmassItem land;
            landtest::SetRectCoast(land, RectF(0, 0, 100, 100));
            unsigned state = unsigned(count) * 7u + unsigned(workers);
            for (size_t i = 0; i < count; ++i) {
                state = state * 1664525u + 1013904223u;
                CItem* feature = MakeChild(ITEM_FEATURE, RectF(10, 10, 5, 5));
                // the last of all, and of a run, always set
                feature->autoLabelBounds = i + 1 == count || i % 1024 == 1023 ? RectF(9, 9, 9, 9) : kinds[(state >> 8) % 5];
                land.lists[ITEM_FEATURE].push_back(feature);
            }
            CAutoLabelOptions options;
            options.m_labels[CAutoLabelOptions::MEMBER_FEATURE].show = false;
            land.SetAutoLabelOptions(options, false);
            Bitmap bitmap(10, 10, PixelFormat32bppARGB);
            Graphics graphics(&bitmap);
            land.DrawAutoLabels(&graphics, 1.0, ~0ULL, false, true);
            const RectF none(0, 0, 0, 0);
            size_t left = 0;
            for (CItem* feature : land.lists[ITEM_FEATURE])
                left += std::memcmp(&feature->autoLabelBounds, &none, sizeof(RectF)) != 0 ? 1 : 0;
            EXPECT_EQ(0u, left) << "rectangles left set";
        }
    }
    concurrentprerender::SetWorkers(0);
}

TEST(LandmassLabels, KindsMaskHiddenAndBase)
{
    CLandmassItem land;
    landtest::SetRectCoast(land, RectF(0, 0, 100, 100));
    auto* river = new CLabelled(ITEM_RIVER);
    auto* road = new CLabelled(ITEM_ROAD);
    land.lists[ITEM_RIVER].push_back(river);
    land.lists[ITEM_ROAD].push_back(road);
    CItem* feature = MakeChild(ITEM_FEATURE, RectF(10, 10, 5, 5));
    land.lists[ITEM_FEATURE].push_back(feature);
    CAutoLabelOptions options;
    for (auto& label : options.m_labels)
        label.show = true;
    options.m_labels[CAutoLabelOptions::MEMBER_FEATURE].show = false;
    land.SetAutoLabelOptions(options, false);
    Bitmap bitmap(10, 10, PixelFormat32bppARGB);
    Graphics graphics(&bitmap);

    feature->autoLabelBounds = RectF(1, 2, 3, 4);
    land.DrawAutoLabels(&graphics, 1.0, ~0ULL & ~0x8ULL, false, false);  // no river bit
    EXPECT_EQ(river->labels, 0);
    EXPECT_EQ(road->labels, 1);
    EXPECT_EQ(feature->autoLabelBounds.Width, 0.0f);  // feature labels off: their rectangles cleared

    land.SetVisibility(false);
    land.DrawAutoLabels(&graphics, 1.0, ~0ULL, false, false);
    EXPECT_EQ(road->labels, 1);
    land.DrawAutoLabels(&graphics, 1.0, ~0ULL, false, true);
    EXPECT_EQ(road->labels, 2);
    EXPECT_EQ(river->labels, 1);
    land.DrawAutoLabels(&graphics, 1.0, ~0ULL, true, true);  // nothing selected
    EXPECT_EQ(road->labels, 2);
}
