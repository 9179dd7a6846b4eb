// An island's own bitmap drawn in bands of rows on several threads: the same bytes as the plain
// render for every coast (long, with holes, crossing itself, repeated points, curves, far away),
// fill and outline as the record shows them, and the plain render wherever banding is not safe.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "gdiplus/KeptPixels.h"
#include "items/core/parent/ConcurrentPreRender.h"
#include "items/landmass/BandScratch.h"
#include "items/landmass/LandmassTestSupport.h"

using namespace Gdiplus;

namespace {

// A wavy ring of count points and mean radius r round c, seeded jitter on each point.
std::vector<PointF> Ring(int count, double r, PointF c, unsigned seed, bool clockwise = false)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> jitter(-1.5, 1.5);
    std::vector<PointF> ring;
    for (int i = 0; i < count; ++i) {
        const double t = (clockwise ? -2.0 : 2.0) * 3.14159265358979 * i / count;
        const double rr = r + 0.08 * r * std::sin(t * 37.0) + 0.02 * r * std::sin(t * 1013.0) + jitter(random);
        ring.emplace_back(float(c.X + rr * std::cos(t)), float(c.Y + rr * std::sin(t)));
    }
    return ring;
}

void AddFigure(GraphicsPath& path, const std::vector<PointF>& points)
{
    path.StartFigure();
    path.AddLines(points.data(), INT(points.size()));
    path.CloseFigure();
}

struct Island {
    explicit Island(const GraphicsPath& coast)
    {
        GraphicsPath copy;
        copy.AddPath(&coast, FALSE);
        land.SetBothItemPaths(&copy, &copy);
        land.properties.m_fill.SetShow(true);
        land.properties.m_fill.SetColor(Color(0xFFB09060));
        land.properties.m_fill.SetOpacity(100);
        land.properties.m_outline.SetShow(true);
        land.properties.m_outline.SetColor(Color(0xFF203040));
        land.properties.m_outline.SetSize(3);
        land.properties.m_outline.SetOpacity(100);
        land.properties.m_texture.SetShow(false);
        land.properties.m_shadow.SetShow(false);
        land.AssignRenderBitmap(slots.Make(), slots.Make());
    }
    Bitmap* Own() { return *land.GetRenderBitmapSlot(); }
    // The bitmap's size and premultiplied bytes.
    std::vector<BYTE> Bytes()
    {
        Bitmap* bitmap = Own();
        if (bitmap == nullptr)
            return {};
        const UINT w = bitmap->GetWidth(), h = bitmap->GetHeight();
        std::vector<BYTE> out(8);
        std::memcpy(out.data(), &w, 4);
        std::memcpy(out.data() + 4, &h, 4);
        BitmapData data;
        const Rect all(0, 0, INT(w), INT(h));
        if (bitmap->LockBits(&all, ImageLockModeRead, PixelFormat32bppPARGB, &data) != Ok)
            return {};
        for (UINT y = 0; y < h; ++y) {
            const BYTE* row = static_cast<const BYTE*>(data.Scan0) + std::ptrdiff_t(y) * data.Stride;
            out.insert(out.end(), row, row + size_t(w) * 4);
        }
        bitmap->UnlockBits(&data);
        return out;
    }
    std::vector<BYTE> Plain()
    {
        land.ClearOffScreenBitmaps();
        land.CItem::PreRenderItem(false, wxString(), RectF(0, 0, 0, 0));
        return Bytes();
    }
    landtest::Slots slots;
    CLandmassItem land;
};

struct LandmassBands : ::testing::Test {
    void TearDown() override { concurrentprerender::SetWorkers(0); }
};

struct Case {
    const char* name;
    std::unique_ptr<GraphicsPath> coast;
};

std::vector<Case> BigCoasts()
{
    std::vector<Case> cases;
    const auto add = [&](const char* name) -> GraphicsPath& {
        cases.push_back({name, std::make_unique<GraphicsPath>()});
        return *cases.back().coast;
    };
    AddFigure(add("long wavy ring"), Ring(30000, 800, PointF(900, 880), 1));
    // the size of the big-map benchmark's island
    AddFigure(add("100,000 points"), Ring(100000, 1450, PointF(1600, 1600), 16));
    AddFigure(add("big ring of few points"), Ring(4000, 1500, PointF(1700, 1700), 3));
    {
        // an outer coast with two lakes, one wound the other way
        GraphicsPath& p = add("holes");
        AddFigure(p, Ring(8000, 820, PointF(850, 850), 2));
        AddFigure(p, Ring(2000, 200, PointF(600, 600), 3, true));
        AddFigure(p, Ring(2000, 180, PointF(1100, 1050), 4));
    }
    {
        // a figure eight crossing itself, and a second loop touching the first at one point
        GraphicsPath& p = add("self-touching");
        std::vector<PointF> eight;
        for (int i = 0; i < 6000; ++i) {
            const double t = 2.0 * 3.14159265358979 * i / 6000;
            eight.emplace_back(float(1000 + 950 * std::sin(t)), float(900 + 800 * std::sin(t) * std::cos(t)));
        }
        AddFigure(p, eight);
        AddFigure(p, Ring(3000, 400, PointF(1000, 1700), 5));
    }
    {
        // every point twice, and runs of one point many times
        GraphicsPath& p = add("repeated points");
        std::vector<PointF> doubled;
        for (const PointF& q : Ring(5000, 790, PointF(850, 850), 6)) {
            doubled.push_back(q);
            doubled.push_back(q);
            if (doubled.size() % 997 == 0)
                doubled.insert(doubled.end(), 40, q);
        }
        AddFigure(p, doubled);
    }
    {
        GraphicsPath& p = add("curves");
        const PointF curve[] = {{100, 900},  {100, -200}, {1700, -200}, {1700, 900},
                                {1700, 2000}, {100, 2000}, {100, 900}};
        p.AddBeziers(curve, 7);
        p.CloseFigure();
    }
    AddFigure(add("far away"), Ring(20000, 800, PointF(1.0e7f, -1.0e7f), 7));
    AddFigure(add("small, long coast"), Ring(20000, 150, PointF(200, 200), 11));
    AddFigure(add("tall"), Ring(4000, 1500, PointF(0, 0), 8));
    return cases;
}

} // namespace

// Each coast drawn in bands, by a few numbers of threads and with the record's fill and outline
// variants, gives the bytes of the plain render.
TEST_F(LandmassBands, BandsDrawTheBytesOfThePlainRender)
{
    struct Look {
        const char* name;
        bool fill, outline;
        int opacity, size;
    };
    const Look looks[] = {{"fill and outline", true, true, 100, 3},
                          {"see-through fill, thick see-through outline", true, true, 45, 12},
                          {"outline only", false, true, 100, 1},
                          {"fill only", true, false, 70, 3}};
    std::vector<Case> cases = BigCoasts();
    // the last ring made narrow: many rows to a band, few pixels to a row
    {
        Matrix squash;
        squash.Scale(0.3f, 1.0f);
        cases.back().coast->Transform(&squash);
    }
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        Island island(*c.coast);
        for (const Look& look : looks) {
            SCOPED_TRACE(look.name);
            island.land.properties.m_fill.SetShow(look.fill);
            island.land.properties.m_fill.SetOpacity(look.opacity);
            island.land.properties.m_outline.SetShow(look.outline);
            island.land.properties.m_outline.SetOpacity(look.opacity);
            island.land.properties.m_outline.SetSize(look.size);
            const std::vector<BYTE> plain = island.Plain();
            for (int workers : {2, 7, 11}) {
                concurrentprerender::SetWorkers(workers);
                island.land.ClearOffScreenBitmaps();
                ASSERT_TRUE(island.land.PreRenderInBands(false, RectF(0, 0, 0, 0)));
                EXPECT_TRUE(island.Bytes() == plain) << workers << " threads";
            }
        }
    }
}

// Seeded islands of every shape between: rings of random size, squash, detail and outline, by a
// random number of threads.
TEST_F(LandmassBands, SeededIslandsDrawTheBytesOfThePlainRender)
{
    for (unsigned seed = 20; seed < 30; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        const auto any = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random); };
        GraphicsPath coast;
        const double r = any(500, 1100);
        AddFigure(coast, Ring(int(any(1500, 25000)), r, PointF(float(r * 1.2), float(r * 1.2)), seed));
        Matrix squash;
        squash.Scale(float(any(0.4, 1.0)), 1.0f);
        coast.Transform(&squash);
        Island island(coast);
        island.land.properties.m_fill.SetOpacity(int(any(30, 100)));
        island.land.properties.m_outline.SetShow(seed % 3 != 0);
        island.land.properties.m_outline.SetSize(int(any(1, 9)));
        const std::vector<BYTE> plain = island.Plain();
        concurrentprerender::SetWorkers(int(any(2, 13)));
        island.land.ClearOffScreenBitmaps();
        ASSERT_TRUE(island.land.PreRenderInBands(false, RectF(0, 0, 0, 0)));
        EXPECT_TRUE(island.Bytes() == plain);
    }
}

// A big island's bitmap is made over kept pixel memory without clearing it: every row is drawn
// by a band, so memory still holding another map's pixels gives the plain render's bytes.
TEST_F(LandmassBands, ABitmapOverKeptMemoryHoldingOtherPixelsGetsEveryRowDrawn)
{
    for (const int workers : {2, 5}) {
        SCOPED_TRACE(workers);
        GraphicsPath coast;
        AddFigure(coast, Ring(12000, 820, PointF(860, 850), 31));
        Island island(coast);
        const std::vector<BYTE> plain = island.Plain();
        const INT w = INT(island.Own()->GetWidth()), h = INT(island.Own()->GetHeight());
        ASSERT_GE(size_t(w) * size_t(h) * 4, kKeptPixelsMinBytes);
        island.land.ClearOffScreenBitmaps();
        Bitmap* other = NewClearedBitmap(w, h, PixelFormat32bppPARGB);
        BYTE* const memory = KeptPixelsOf(other);
        ASSERT_NE(memory, nullptr);
        std::memset(memory, 0x5A, size_t(w) * size_t(h) * 4);
        delete other;
        concurrentprerender::SetWorkers(workers);
        ASSERT_TRUE(island.land.PreRenderInBands(false, RectF(0, 0, 0, 0)));
        EXPECT_EQ(KeptPixelsOf(island.Own()), memory) << "drawn over the memory left";
        EXPECT_TRUE(island.Bytes() == plain);
    }
}

// Through PreRenderItem as the map calls it: bands where they are safe and pay, else the plain render,
// which the bytes match either way. (Rivers' mouths stay out: under their clip the library blends
// the coast's edge pixels its other way, which a band the mouths miss would not.)
TEST_F(LandmassBands, OnlyAWholeRenderOfABigPlainIslandIsDrawnInBands)
{
    GraphicsPath big;
    AddFigure(big, Ring(6000, 800, PointF(900, 900), 9));
    GraphicsPath small;
    AddFigure(small, Ring(3000, 300, PointF(400, 400), 10));
    GraphicsPath tiny;
    AddFigure(tiny, Ring(300, 100, PointF(150, 150), 12));
    struct Setting {
        const char* name;
        GraphicsPath* coast;
        void (*set)(Island&);
        int workers;
        bool banded;
        bool shows;  // the pixels differ from the big plain island's
    };
    const Setting settings[] = {
        {"big, plain", &big, [](Island&) {}, 4, true, false},
        {"one thread", &big, [](Island&) {}, 1, false, false},
        {"small", &small, [](Island&) {}, 4, true, true},
        {"tiny", &tiny, [](Island&) {}, 4, false, true},
        {"inner shadow", &big, [](Island& i) { i.land.properties.m_shadow.SetShow(true); }, 4, false, true},
        {"rivers through the coast",
         &big,
         [](Island& i) {
             const std::vector<PointF> courses[] = {{PointF(300, 900), PointF(900, 950), PointF(1750, 900)},
                                                    {PointF(880, 40), PointF(900, 500), PointF(1000, 700)},
                                                    {PointF(200, 1500), PointF(600, 1300)}};
             for (const std::vector<PointF>& course : courses) {
                 auto* river = new CRiverItem();
                 river->properties.m_size = 4;
                 river->properties.m_endSize = 14;
                 river->SetPolyline(course);
                 river->AssignRenderBitmap(i.slots.Make());
                 i.land.lists[ITEM_RIVER].push_back(river);
             }
         },
         4, false, true},
        {"base landmass", &big, [](Island& i) { i.land.baseLandmass = true; }, 4, false, true},
    };
    const std::vector<BYTE> bare = Island(big).Plain();
    for (const Setting& s : settings) {
        SCOPED_TRACE(s.name);
        Island island(*s.coast);
        s.set(island);
        const std::vector<BYTE> plain = island.Plain();
        EXPECT_EQ(s.shows, plain != bare) << "the setting shows in the plain render";
        concurrentprerender::SetWorkers(s.workers);
        island.land.ClearOffScreenBitmaps();
        EXPECT_EQ(s.banded, island.land.PreRenderInBands(false, RectF(0, 0, 0, 0)));
        island.land.ClearOffScreenBitmaps();
        island.land.PreRenderItem(false, wxString(), RectF(0, 0, 0, 0));
        EXPECT_TRUE(island.Bytes() == plain);
        // A bitmap kept at its size redraws only the rectangle asked, the plain way.
        EXPECT_FALSE(island.land.PreRenderInBands(false, RectF(500, 500, 40, 40)));
        // Live drawing is never banded.
        island.land.ClearOffScreenBitmaps();
        EXPECT_FALSE(island.land.PreRenderInBands(true, RectF(0, 0, 0, 0)));
    }
}

// Islands of one size, of another, and one bigger than a 4,096 x 4,096 map, drawn in turn, each
// give their plain render's bytes, and each render gives its scratch memory back.
TEST_F(LandmassBands, IslandsDrawnInTurnGetTheBytesOfThePlainRenderAndKeepNoScratch)
{
    GraphicsPath first, second, other, huge;
    AddFigure(first, Ring(9000, 800, PointF(850, 850), 41));
    AddFigure(second, Ring(7000, 790, PointF(850, 850), 42));
    AddFigure(other, Ring(5000, 500, PointF(600, 600), 43));
    AddFigure(huge, Ring(6000, 2100, PointF(2200, 2200), 44));
    concurrentprerender::SetWorkers(3);
    for (GraphicsPath* coast : {&first, &second, &huge, &other, &first, &huge}) {
        Island island(*coast);
        const std::vector<BYTE> plain = island.Plain();
        island.land.ClearOffScreenBitmaps();
        ASSERT_TRUE(island.land.PreRenderInBands(false, RectF(0, 0, 0, 0)));
        EXPECT_TRUE(island.Bytes() == plain) << island.Own()->GetWidth() << " px wide";
        EXPECT_EQ(bandscratch::MappedBytes(), 0u) << island.Own()->GetWidth() << " px wide";
    }
}

// An outline of straight lines with a long one (a few points round a big island, or a lake of
// few points in a long coast) is drawn the plain way: along a long line through a band's clip
// edge the clip changes the coverage deeper into the band than the rows drawn past it.
TEST_F(LandmassBands, OutlinesWithALongLineAreLeftToThePlainRender)
{
    std::vector<Case> cases;
    const auto add = [&](const char* name) -> GraphicsPath& {
        cases.push_back({name, std::make_unique<GraphicsPath>()});
        return *cases.back().coast;
    };
    AddFigure(add("triangle"), {PointF(30.3f, 40.7f), PointF(1700.2f, 300.9f), PointF(600.6f, 1800.1f)});
    AddFigure(add("diamond"),
              {PointF(900.5f, 10.25f), PointF(1700.5f, 900.25f), PointF(900.5f, 1800.75f), PointF(100.5f, 900.75f)});
    AddFigure(add("ring of 8"), Ring(8, 900, PointF(1000, 1000), 13));
    {
        GraphicsPath& p = add("lake of 200 points in a long coast");
        AddFigure(p, Ring(20000, 950, PointF(1000, 1000), 14));
        AddFigure(p, Ring(200, 700, PointF(1000, 1000), 15, true));
    }
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        Island island(*c.coast);
        for (const bool fill : {true, false}) {
            SCOPED_TRACE(fill ? "filled" : "outline only");
            island.land.properties.m_fill.SetShow(fill);
            const std::vector<BYTE> plain = island.Plain();
            for (int workers : {2, 7, 11}) {
                concurrentprerender::SetWorkers(workers);
                island.land.ClearOffScreenBitmaps();
                EXPECT_FALSE(island.land.PreRenderInBands(false, RectF(0, 0, 0, 0)));
                island.land.ClearOffScreenBitmaps();
                island.land.PreRenderItem(false, wxString(), RectF(0, 0, 0, 0));
                EXPECT_TRUE(island.Bytes() == plain) << workers << " threads";
            }
        }
    }
}

// Nothing to draw (no outline at all, or one point): the plain render, whatever it makes.
TEST_F(LandmassBands, AnIslandWithoutAreaIsLeftToThePlainRender)
{
    GraphicsPath none;
    GraphicsPath dot;
    const PointF one[] = {{5, 5}, {5, 5}};
    dot.AddLines(one, 2);
    for (GraphicsPath* coast : {&none, &dot}) {
        Island island(*coast);
        const std::vector<BYTE> plain = island.Plain();
        concurrentprerender::SetWorkers(4);
        island.land.ClearOffScreenBitmaps();
        EXPECT_FALSE(island.land.PreRenderInBands(false, RectF(0, 0, 0, 0)));
        island.land.PreRenderItem(false, wxString(), RectF(0, 0, 0, 0));
        EXPECT_TRUE(island.Bytes() == plain);
    }
}
