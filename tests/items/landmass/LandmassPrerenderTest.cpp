// The combined bitmap of a landmass: layer clips (regions cut at the coast, roads not), partial
// updates that match the whole render inside their rectangle, opacity applied once, and the
// base landmass.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "gdiplus/KeptPixels.h"
#include "items/landmass/LandmassTestSupport.h"
#include "properties/dungeon/RoomProperties.h"

using namespace Gdiplus;
using landtest::MakeChild;

namespace {

constexpr ARGB kLand = 0xFF20A040;

struct Rendered {
    Rendered(bool base = false)
    {
        land.properties.m_outline.SetShow(false);
        land.properties.m_fill.SetShow(true);
        land.properties.m_fill.SetColor(Color(kLand));
        land.properties.m_fill.SetOpacity(100);
        land.properties.m_shadow.SetShow(false);
        land.properties.m_texture.SetShow(false);
        if (base) {
            land.AssignRenderBitmap(slots.Make(), wxSize(300, 300));
        } else {
            landtest::SetRectCoast(land, RectF(20, 20, 200, 200));
            land.AssignRenderBitmap(slots.Make(), slots.Make());
        }
    }
    CItem* Add(ItemType kind, RectF rect)
    {
        CItem* child = MakeChild(kind, rect);
        // Dungeon areas show their combined bitmap: they get both cells, as created ones do.
        auto* area = dynamic_cast<CParentItem*>(child);
        if (area != nullptr && (kind == ITEM_CLOSED_AREA || kind == ITEM_CORRIDOR || kind == ITEM_CAVE))
            area->AssignRenderBitmap(slots.Make(), slots.Make());
        else
            child->AssignRenderBitmap(slots.Make());
        land.lists[kind].push_back(child);
        return child;
    }
    Bitmap* Combined() { return *land.GetCombinedBitmapSlot(); }
    // The colour at a map point.
    Color At(float x, float y)
    {
        const RectF d = land.GetBoundsWithDangle();
        Color c;
        Combined()->GetPixel(static_cast<INT>(x - std::trunc(d.X)), static_cast<INT>(y - std::trunc(d.Y)), &c);
        return c;
    }

    landtest::Slots slots;
    CLandmassItem land;
};

bool Near(const Color& a, const Color& b, int tolerance = 3)
{
    return std::abs(a.GetA() - b.GetA()) <= tolerance && std::abs(a.GetR() - b.GetR()) <= tolerance &&
           std::abs(a.GetG() - b.GetG()) <= tolerance && std::abs(a.GetB() - b.GetB()) <= tolerance;
}

Color Kind(ItemType kind)
{
    return Color(CKindStandInItem::ColourOf(kind));
}

} // namespace

TEST(LandmassPrerender, NothingWithoutASlot)
{
    CLandmassItem land;
    landtest::SetRectCoast(land, RectF(0, 0, 50, 50));
    land.PreRenderCombined(false, wxString(), RectF(), false);
    EXPECT_EQ(land.GetCombinedBitmapSlot(), nullptr);
}

TEST(LandmassPrerender, RegionsStopAtTheCoastRoadsDoNot)
{
    Rendered r;
    r.Add(ITEM_REGION, RectF(180, 60, 80, 20));  // reaches 40 px into the sea
    r.Add(ITEM_ROAD, RectF(180, 150, 80, 0));    // a horizontal line crossing the coast
    r.land.PreRenderCombined(false, wxString(), RectF(), false);
    ASSERT_NE(r.Combined(), nullptr);
    // The road stands beyond the coast? Roads are not outlying children: the bitmap is the coast's.
    EXPECT_EQ(r.Combined()->GetWidth(), 200u);
    EXPECT_TRUE(Near(r.At(100, 100), Color(kLand)));
    EXPECT_TRUE(Near(r.At(200, 70), Kind(ITEM_REGION)));
    EXPECT_TRUE(Near(r.At(210, 150), Kind(ITEM_ROAD)));
    EXPECT_TRUE(Near(r.At(30, 30), Color(kLand)));

    // A bridge may stand beyond the coast: the bitmap grows and the bridge is not cut.
    r.Add(ITEM_BRIDGE, RectF(200, 100, 60, 0));
    r.land.PreRenderCombined(false, wxString(), RectF(), false);
    EXPECT_GT(r.Combined()->GetWidth(), 200u);
    EXPECT_TRUE(Near(r.At(250, 100), Kind(ITEM_BRIDGE)));
    EXPECT_EQ(r.At(250, 70).GetA(), 0);  // the region still stops at the coast
}

TEST(LandmassPrerender, APartialUpdateEqualsTheWholeRenderInsideItsRectangle)
{
    Rendered r;
    r.Add(ITEM_REGION, RectF(40, 40, 60, 60));
    r.Add(ITEM_ROAD, RectF(30, 120, 150, 40));
    r.Add(ITEM_LABEL, RectF(150, 40, 10, 10));  // its measured box stays inside the coast
    r.land.PreRenderCombined(false, wxString(), RectF(), false);
    std::unique_ptr<Bitmap> before(r.Combined()->Clone(Rect(0, 0, 200, 200), PixelFormat32bppPARGB));

    // A new region; only a rectangle around it is recomposed.
    r.Add(ITEM_ZONE, RectF(60, 60, 70, 70));
    const RectF dirty(55.5f, 55.5f, 80.0f, 80.0f);
    r.land.PreRenderCombined(false, wxString(), dirty, false);
    std::unique_ptr<Bitmap> partial(r.Combined()->Clone(Rect(0, 0, 200, 200), PixelFormat32bppPARGB));
    r.land.PreRenderCombined(false, wxString(), RectF(), false);
    Bitmap* whole = r.Combined();

    int inside = 0, outside = 0;
    for (int y = 0; y < 200; y += 3)
        for (int x = 0; x < 200; x += 3) {
            const float mx = static_cast<float>(x + 20), my = static_cast<float>(y + 20);
            Color p, w, b;
            partial->GetPixel(x, y, &p);
            whole->GetPixel(x, y, &w);
            before->GetPixel(x, y, &b);
            const bool in = mx >= 55 && mx < 136 && my >= 55 && my < 136;
            if (in) {
                ++inside;
                EXPECT_TRUE(Near(p, w)) << x << "," << y;
            } else {
                ++outside;
                EXPECT_TRUE(Near(p, b)) << x << "," << y;
            }
        }
    EXPECT_GT(inside, 100);
    EXPECT_GT(outside, 100);
    EXPECT_TRUE(Near(r.At(100, 100), Kind(ITEM_ZONE)));
}

TEST(LandmassPrerender, OpacityIsAppliedOnceToWhatWasRecomposed)
{
    Rendered r;
    r.land.properties.m_opacity = 50;
    r.Add(ITEM_LABEL, RectF(0, 0, 10, 10));  // stands beyond the top left corner of the coast
    r.land.PreRenderCombined(false, wxString(), RectF(), false);
    EXPECT_EQ(r.At(100, 100).GetA(), 127);
    const RectF dirty(90, 90, 20, 20);
    r.land.PreRenderCombined(false, wxString(), dirty, false);
    r.land.PreRenderCombined(false, wxString(), dirty, false);
    EXPECT_EQ(r.At(100, 100).GetA(), 127);
    EXPECT_EQ(r.At(150, 150).GetA(), 127);
}

// A whole compose into the bitmap the landmass already has (stale pixels of a child taken away
// in it) gives the bytes a compose into a new bitmap gives: asked with no rectangle, or with a
// small one after ComposeWholeNext (as the first render of an opened map asks).
TEST(LandmassPrerender, AWholeComposeIntoTheKeptBitmapEqualsOneIntoANewBitmap)
{
    for (const bool base : {false, true})
        for (const int opacity : {100, 50})
            for (const bool askedWhole : {false, true}) {
                SCOPED_TRACE(testing::Message() << "base " << base << ", opacity " << opacity << ", asked whole "
                                                << askedWhole);
                Rendered r(base);
                r.land.properties.m_opacity = opacity;
                r.Add(ITEM_ZONE, RectF(60, 60, 70, 70));
                r.Add(ITEM_ROAD, RectF(30, 120, 150, 40));
                CItem* gone = r.Add(ITEM_REGION, RectF(40, 40, 60, 60));
                r.land.PreRenderCombined(false, wxString(), RectF(), false);
                Bitmap* kept = r.Combined();
                ASSERT_NE(kept, nullptr);
                r.land.lists[ITEM_REGION].clear();
                delete gone;
                if (askedWhole) {
                    r.land.ComposeWholeNext();
                    r.land.PreRenderCombined(false, wxString(), RectF(150, 150, 4, 4), false);
                } else {
                    r.land.PreRenderCombined(false, wxString(), RectF(), false);
                }
                ASSERT_EQ(kept, r.Combined());
                const std::vector<std::uint32_t> reused = landtest::BitmapPixels(kept);
                ASSERT_FALSE(reused.empty());
                Bitmap** slot = r.land.GetCombinedBitmapSlot();
                delete *slot;
                *slot = nullptr;
                r.land.PreRenderCombined(false, wxString(), RectF(), false);
                ASSERT_NE(r.Combined(), nullptr);
                EXPECT_FALSE(reused.empty());
                EXPECT_TRUE(reused == landtest::BitmapPixels(r.Combined()));
            }
}

TEST(LandmassPrerender, TheBaseLandmassComposesLegendsAndDoesNotCutRegions)
{
    Rendered r(true);
    r.Add(ITEM_REGION, RectF(250, 250, 40, 40));
    CItem* legend = MakeChild(ITEM_LEGEND, RectF(10, 10, 30, 30));
    legend->AssignRenderBitmap(r.slots.Make());
    r.land.lists[ITEM_LEGEND].push_back(legend);
    r.land.PreRenderCombined(false, wxString(), RectF(), false);
    ASSERT_NE(r.Combined(), nullptr);
    EXPECT_EQ(r.Combined()->GetWidth(), 300u);
    EXPECT_TRUE(Near(r.At(270, 270), Kind(ITEM_REGION)));
    EXPECT_EQ(r.At(150, 150).GetA(), 0);  // the base landmass paints nothing of its own
}

TEST(LandmassPrerender, DragsGatherTheirRectangles)
{
    landtest::CRecordingServices services;
    services.dragging = true;
    Rendered r;
    r.land.PreRenderCombined(false, wxString(), RectF(30, 30, 10, 10), false);
    r.land.PreRenderCombined(false, wxString(), RectF(50.5f, 60, 10, 10), false);
    const int* acc = r.land.GetAccumulatedChangeRect();
    EXPECT_EQ(acc[0], 30);
    EXPECT_EQ(acc[1], 30);
    EXPECT_EQ(acc[2], 31);
    EXPECT_EQ(acc[3], 40);
}

TEST(LandmassPrerender, ALandmassTooLargeForABitmapIsLeftOut)
{
    landtest::Slots slots;
    CLandmassItem land;
    landtest::SetRectCoast(land, RectF(0, 0, 60000, 60000));
    land.AssignRenderBitmap(slots.Make(), slots.Make());
    land.PreRenderCombined(false, wxString(), RectF(), false);
    EXPECT_EQ(*land.GetCombinedBitmapSlot(), nullptr);
    Bitmap screen(20, 20, PixelFormat32bppPARGB);
    Graphics graphics(&screen);
    land.RenderItem(&graphics);  // composes nothing rather than a broken bitmap
    Color c;
    screen.GetPixel(5, 5, &c);
    EXPECT_EQ(c.GetA(), 0);
}

TEST(LandmassPrerender, RiversStopAtComposedLakes)
{
    Rendered r;
    r.Add(ITEM_WATER, RectF(80, 80, 40, 40));
    r.Add(ITEM_RIVER, RectF(40, 100, 150, 0));
    r.land.PreRenderCombined(false, wxString(), RectF(), false);
    EXPECT_TRUE(Near(r.At(60, 100), Kind(ITEM_RIVER)));
    EXPECT_TRUE(Near(r.At(100, 100), Color(kTestWaterColour)));
    EXPECT_TRUE(Near(r.At(150, 100), Kind(ITEM_RIVER)));
}

TEST(LandmassPrerender, ARiverStopsJustInsideTheLakesShore)
{
    Rendered r;
    CItem* lake = r.Add(ITEM_WATER, RectF(80, 80, 40, 40));
    lake->PreRenderItem(false, wxString(), RectF());  // its shrunk path is built with its bitmap
    r.Add(ITEM_RIVER, RectF(40, 100, 150, 0));
    r.land.PreRenderCombined(false, wxString(), RectF(), false);
    EXPECT_TRUE(Near(r.At(79, 100), Kind(ITEM_RIVER)));
    EXPECT_TRUE(Near(r.At(82, 100), Color(kTestWaterColour)));
    EXPECT_TRUE(Near(r.At(118, 100), Color(kTestWaterColour)));
    EXPECT_TRUE(Near(r.At(122, 100), Kind(ITEM_RIVER)));
}

TEST(LandmassPrerender, RiversStopAtEveryLakeOfMany)
{
    Rendered r;
    // Two overlapping lakes and two apart on one river.
    const RectF lakes[] = {{40, 90, 20, 20}, {70, 90, 20, 20}, {82, 92, 20, 16}, {150, 90, 20, 20}};
    for (const RectF& lake : lakes)
        r.Add(ITEM_WATER, lake)->PreRenderItem(false, wxString(), RectF());
    r.Add(ITEM_RIVER, RectF(25, 100, 180, 0));
    r.land.PreRenderCombined(false, wxString(), RectF(), false);
    for (const float x : {50.0f, 80.0f, 95.0f, 160.0f}) {
        SCOPED_TRACE(x);
        EXPECT_TRUE(Near(r.At(x, 100), Color(kTestWaterColour)));
    }
    for (const float x : {30.0f, 66.0f, 125.0f, 190.0f}) {
        SCOPED_TRACE(x);
        EXPECT_TRUE(Near(r.At(x, 100), Kind(ITEM_RIVER)));
    }
}

TEST(LandmassPrerender, RoomsThatMergeTheirWallsArePaintedByTheLandmass)
{
    Rendered r;
    CItem* room = r.Add(ITEM_CLOSED_AREA, RectF(50, 50, 40, 40));
    CItem* other = r.Add(ITEM_CLOSED_AREA, RectF(150, 50, 40, 40));
    auto* merged = static_cast<CRoomProperties*>(room->GetProperties());
    merged->m_mergeWalls = true;
    const Color floor = merged->m_fill.GetColorWithAlpha();
    r.land.PreRenderCombined(false, wxString(), RectF(), false);
    EXPECT_TRUE(Near(r.At(70, 70), floor));
    EXPECT_TRUE(Near(r.At(170, 70), static_cast<CRoomProperties*>(other->GetProperties())->m_fill.GetColorWithAlpha()));
    // Composed from the group, not from its cached bitmaps.
    EXPECT_EQ(*room->GetRenderBitmapSlot(), nullptr);
}

// A whole compose into a new bitmap (which comes cleared, and takes a big island's own bitmap as
// a copy) and one into a kept bitmap of the same size full of other pixels (which is cleared and
// drawn into) give the same bytes: seeded children of every kind, an island with none, far-off
// coordinates, islands big enough for kept pixel memory, and both preview qualities.
TEST(LandmassPrerender, ANewCombinedBitmapEqualsAClearedKeptOne)
{
    struct Case {
        const char* name;
        float x, y;
        unsigned seed;
        bool empty;
        float side = 200;   // above 1,448 px the bitmaps take kept pixel memory
        bool fractal = false;
    };
    const Case cases[] = {
        {"near", 20, 20, 1, false},
        {"near again", 20, 20, 7, false},
        {"no children", 20, 20, 3, true},
        {"far off", 3.0e6f, -2.0e6f, 5, false},
        {"fractional", 20.6f, 33.3f, 11, false},
        {"big", 20, 20, 13, false, 1600},
        {"big fractal coast", 40.5f, 10.25f, 17, false, 1600, true},
        {"big, far off, no children", -3.0e6f, 2.0e6f, 19, true, 1600, true},
    };
    const std::vector<ItemType> kinds = landtest::HeldKinds();
    for (const Case& c : cases)
        for (const PreviewQuality q : {PREVIEW_QUALITY_0, PREVIEW_QUALITY_3}) {
            SCOPED_TRACE(testing::Message() << c.name << ", quality " << q);
            Rendered r;
            if (c.fractal)
                landtest::SetFractalCoast(r.land, c.x, c.y, c.side);
            else
                landtest::SetRectCoast(r.land, RectF(c.x, c.y, c.side, c.side));
            std::mt19937 random(c.seed);
            std::uniform_real_distribution<float> at(-20.0f, c.side - 10.0f), side(1.0f, 90.0f);
            if (!c.empty)
                for (const ItemType kind : kinds)
                    for (int n = 0; n < 2; ++n) {
                        const RectF place(c.x + at(random), c.y + at(random), side(random), side(random));
                        CItem* child = r.Add(kind, place);
                        // A kind this fixture does not place stays at the origin: left out far off.
                        const RectF b = child->GetBounds(true);
                        if (!(b.X > place.X - 100 && b.Y > place.Y - 100)) {
                            r.land.lists[kind].pop_back();
                            delete child;
                        }
                    }
            // Two children at the same rectangle, sharing their corners.
            if (!c.empty) {
                r.Add(ITEM_REGION, RectF(c.x + 50, c.y + 50, 40, 40));
                r.Add(ITEM_REGION, RectF(c.x + 50, c.y + 50, 40, 40));
            }
            CAppData look = r.land.appData;
            look.m_previewQuality = q;
            r.land.SetAppData(look);
            r.land.PreRenderCombined(false, wxString(), RectF(), false);
            Bitmap* made = r.Combined();
            ASSERT_NE(made, nullptr);
            const std::vector<std::uint32_t> fresh = landtest::BitmapPixels(made);
            ASSERT_FALSE(fresh.empty());
            // Fill the kept bitmap with other pixels, then compose into it whole again.
            ASSERT_TRUE(landtest::FillBitmap(made, 0x80402010u));
            r.land.ComposeWholeNext();
            r.land.PreRenderCombined(false, wxString(), RectF(), false);
            ASSERT_EQ(made, r.Combined());
            EXPECT_TRUE(fresh == landtest::BitmapPixels(made));
            // A new bitmap over kept memory that still holds those other pixels: the copy of the
            // island's own bitmap clears the rest of it.
            ASSERT_TRUE(landtest::FillBitmap(made, 0x80402010u));
            BYTE* const memory = KeptPixelsOf(made);
            delete made;
            *r.land.GetCombinedBitmapSlot() = nullptr;
            r.land.PreRenderCombined(false, wxString(), RectF(), false);
            ASSERT_NE(r.Combined(), nullptr);
            if (c.side > 1448) {
                EXPECT_EQ(KeptPixelsOf(r.Combined()), memory) << "the kept memory taken again";
            }
            EXPECT_TRUE(fresh == landtest::BitmapPixels(r.Combined()));
        }
}
