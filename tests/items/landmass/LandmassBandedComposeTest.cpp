// The whole compose of a big base landmass, drawn in bands of rows on several threads, gives the
// bytes of the one-thread compose: children across band borders, at fractional places, rotated,
// see-through, hidden, outside the map or far away, one child and none; into fresh memory, again
// into the kept bitmap, and with the children's bitmaps made as the compose draws them.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <mutex>
#include <random>
#include <set>
#include <thread>
#include <vector>

#include "gdiplus/KeptPixels.h"
#include "items/annotation/FeatureItem.h"
#include "items/annotation/LabelItem.h"
#include "items/core/parent/ConcurrentPreRender.h"
#include "items/landmass/KindStandInItem.h"
#include "items/landmass/LandmassTestSupport.h"

using namespace Gdiplus;

namespace {

// A flat stand-in that notes the threads it is composed on. With wait set, the first thread to
// draw one waits (up to a few seconds) until another has drawn one: on a busy machine the calling
// thread could otherwise take every band before a worker starts.
struct NotedThreads {
    std::mutex lock;
    std::condition_variable another;
    std::set<std::thread::id> threads;
    bool wait = false;
};

class CThreadNotingItem : public CKindStandInItem
{
public:
    explicit CThreadNotingItem(NotedThreads& noted) : CKindStandInItem(ITEM_REGION), noted(noted) {}
    void RenderItem(Graphics* graphics) override
    {
        {
            std::unique_lock<std::mutex> hold(noted.lock);
            noted.threads.insert(std::this_thread::get_id());
            noted.another.notify_all();
            if (noted.wait)
                noted.another.wait_for(hold, std::chrono::seconds(5), [this] { return noted.threads.size() > 1; });
        }
        CKindStandInItem::RenderItem(graphics);
    }

private:
    NotedThreads& noted;
};

// A flat stand-in that notes how many threads draw it at once (the most seen), drawing slowly
// enough for two bands drawing it side by side to meet in it.
class COverlapNotingItem : public CKindStandInItem
{
public:
    explicit COverlapNotingItem(std::atomic<int>& most) : CKindStandInItem(ITEM_REGION), most(most) {}
    void RenderItem(Graphics* graphics) override
    {
        const int now = ++inside;
        for (int seen = most.load(); now > seen && !most.compare_exchange_weak(seen, now);) {
        }
        std::this_thread::sleep_for(std::chrono::microseconds(300));
        CKindStandInItem::RenderItem(graphics);
        --inside;
    }

private:
    std::atomic<int> inside{0};
    std::atomic<int>& most;
};

// A base landmass big enough for its combined bitmap to be kept memory (1,600 x 1,400 px).
struct BigBase {
    static constexpr int kW = 1600, kH = 1400;

    BigBase()
    {
        land.properties.m_outline.SetShow(false);
        land.properties.m_shadow.SetShow(false);
        land.properties.m_texture.SetShow(false);
        land.AssignRenderBitmap(slots.Make(), wxSize(kW, kH));
    }
    CItem* Add(ItemType kind, RectF rect)
    {
        return Put(kind, landtest::MakeChild(kind, rect));
    }
    CItem* Put(ItemType kind, CItem* child)
    {
        child->SetItemID(CItem::GetNewUniqueID());
        if (auto* area = dynamic_cast<CParentItem*>(child))
            area->AssignRenderBitmap(slots.Make(), slots.Make());
        else
            child->AssignRenderBitmap(slots.Make());
        land.lists[kind].push_back(child);
        return child;
    }
    CItem* Label(const wchar_t* text, double size, PointF at, double angle)
    {
        auto* label = new CLabelItem();
        label->SetText(text);
        label->properties.m_font.SetSize(size);
        label->SetPosition(at, true);
        label->SetRotationAngle(angle);
        return Put(ITEM_LABEL, label);
    }

    // The combined bitmap's size and bytes after a full re-render on the given workers, after a
    // second whole compose into the same bitmap, and after a third with the children's bitmaps
    // still to be made. With fresh set, the first takes zeroed memory from the system (none kept).
    std::vector<std::vector<std::uint8_t>> Render(int workers, bool fresh = false)
    {
        concurrentprerender::SetWorkers(workers);
        std::vector<std::vector<std::uint8_t>> out;
        for (int pass = 0; pass < 3; ++pass) {
            if (pass == 0) {
                if (fresh)
                    FreeKeptPixels();
                land.ReRenderAll(RectF(0, 0, 0, 0), nullptr, UNDO_ACTION_NONE, UNDO_TARGET_NONE);
            } else {
                // the third: the children's bitmaps dropped, made again as the compose draws them
                if (pass == 2)
                    DropChildrenBitmaps();
                land.PreRenderCombined(false, wxString(), RectF(0, 0, 0, 0), false);
            }
            std::vector<std::uint8_t> bytes;
            if (Bitmap* combined = *land.GetCombinedBitmapSlot()) {
                const INT size[2] = {INT(combined->GetWidth()), INT(combined->GetHeight())};
                bytes.resize(sizeof size);
                std::memcpy(bytes.data(), size, sizeof size);
                const std::vector<std::uint32_t> pixels = landtest::BitmapPixels(combined);
                const auto* first = reinterpret_cast<const std::uint8_t*>(pixels.data());
                bytes.insert(bytes.end(), first, first + pixels.size() * sizeof(std::uint32_t));
            }
            out.push_back(std::move(bytes));
        }
        // The next render starts as an opened map does: no bitmaps.
        land.ClearOffScreenBitmaps();
        DropChildrenBitmaps();
        return out;
    }
    void DropChildrenBitmaps()
    {
        for (auto& list : land.lists)
            for (CItem* child : list)
                child->ClearOffScreenBitmaps();
    }

    landtest::Slots slots;
    CLandmassItem land;
};

// The kinds composed under the land's, the rivers' and the step's clips, with their own looks.
constexpr ItemType kKinds[] = {ITEM_REGION, ITEM_PLOT, ITEM_RIVER,  ITEM_ZONE,     ITEM_STREAM, ITEM_PATH,
                               ITEM_CAVE,   ITEM_ROAD, ITEM_BRIDGE, ITEM_BOUNDARY, ITEM_RAILROAD};

// Seeded children over the whole map and past its edges, many across the bands' borders, at
// fractional places, with a few labels and features at any angle and a few hidden.
void Mix(BigBase& base, unsigned seed, int count)
{
    std::mt19937 random(seed);
    const auto any = [&](float low, float high) { return std::uniform_real_distribution<float>(low, high)(random); };
    static const wchar_t* names[] = {L"Portsalt", L"Highmoor", L"Kettle Cross", L"Grey Sound"};
    for (int i = 0; i < count; ++i) {
        const PointF at(any(-60, BigBase::kW + 20), any(-60, BigBase::kH + 20));
        CItem* child;
        if (i % 5 == 4) {
            child = base.Label(names[i % 4], any(9, 30), at, i % 45 == 4 ? any(0, 360) : 0.0);
        } else if (i % 5 == 3) {
            // a single feature of the missing image's look, turned now and then
            CItem* feature = landtest::MakeChild(ITEM_FEATURE, RectF(at.X, at.Y, any(8, 90), any(8, 90)));
            static_cast<CFeatureItem*>(feature)->SetFeatureType(FEATURE_TYPE_SINGLE);
            if (i % 45 == 3)
                feature->SetRotationAngle(any(0, 360));
            child = base.Put(ITEM_FEATURE, feature);
        } else
            child = base.Add(kKinds[random() % std::size(kKinds)], RectF(at.X, at.Y, any(3, 240), any(3, 240)));
        if (i % 41 == 0)
            child->SetVisibility(false);
    }
}

struct LandmassBandedCompose : ::testing::Test {
    void TearDown() override { concurrentprerender::SetWorkers(0); }

    // One thread, two and many give the same bytes; something was drawn where drawn is set.
    static void ExpectSameOnAnyWorkers(const std::function<void(BigBase&)>& build, bool drawn = true)
    {
        BigBase base;
        build(base);
        const auto plain = base.Render(1);
        ASSERT_EQ(plain.size(), 3u);
        if (drawn) {
            ASSERT_FALSE(plain[0].empty());
            Bitmap* probe = NewClearedBitmap(BigBase::kW, BigBase::kH, PixelFormat32bppPARGB);
            EXPECT_NE(KeptPixelsOf(probe), nullptr) << "the combined bitmap is not of kept memory: no bands";
            delete probe;
        }
        for (int workers : {2, 3, 15}) {
            SCOPED_TRACE(workers);
            const auto banded = base.Render(workers);
            EXPECT_TRUE(banded[0] == plain[0]) << "into fresh memory";
            EXPECT_TRUE(banded[1] == plain[1]) << "into the kept bitmap";
            EXPECT_TRUE(banded[2] == plain[2]) << "the children's bitmaps made as they are drawn";
            EXPECT_TRUE(base.Render(workers, true)[0] == plain[0]) << "into zeroed memory of the system's";
        }
    }
};

TEST_F(LandmassBandedCompose, SeededMixesComposeAsOnOneThread)
{
    for (unsigned seed : {3u, 4u}) {
        SCOPED_TRACE(seed);
        ExpectSameOnAnyWorkers([seed](BigBase& base) {
            Mix(base, seed, 400);
            // See-through: the landmass's opacity goes over all that is composed.
            if (seed == 4u)
                base.land.properties.m_opacity = 60;
        });
    }
}

TEST_F(LandmassBandedCompose, DegenerateMapsComposeAsOnOneThread)
{
    struct Case {
        const char* what;
        std::function<void(BigBase&)> build;
    };
    const Case cases[] = {
        {"no children", [](BigBase&) {}},
        {"one child across every band",
         [](BigBase& base) { base.Add(ITEM_REGION, RectF(10.5f, -3.25f, 700.0f, BigBase::kH + 9.0f)); }},
        {"children on the same place, all of them on band borders",
         [](BigBase& base) {
             for (int i = 0; i < 40; ++i)
                 base.Add(i % 2 ? ITEM_ROAD : ITEM_REGION, RectF(100.25f, 127.5f, 300.0f, 2.5f));
         }},
        {"children drawn alone: turned labels, a shape with nothing to draw",
         [](BigBase& base) {
             Mix(base, 5u, 120);
             for (int i = 0; i < 6; ++i)
                 base.Label(L"Turned", 14, PointF(100.0f + 230.0f * float(i), 120.0f + 210.0f * float(i)),
                            37.0 * i + 5);
             base.Add(ITEM_SHAPE, RectF(300.0f, 300.0f, 0.0f, 0.0f));
         }},
        {"tall children, each across many bands, among small ones",
         [](BigBase& base) {
             Mix(base, 11u, 150);
             for (int i = 0; i < 30; ++i)
                 base.Add(i % 3 ? ITEM_REGION : ITEM_ROAD,
                          RectF(7.5f + 52.0f * float(i), -20.0f + 3.25f * float(i), 90.0f, 300.0f + 40.0f * float(i)));
         }},
        {"children outside the map and far away",
         [](BigBase& base) {
             Mix(base, 9u, 60);
             base.Add(ITEM_REGION, RectF(-5000.0f, 200.0f, 100.0f, 100.0f));
             base.Add(ITEM_ROAD, RectF(200.0f, 9000.0f, 100.0f, 100.0f));
             base.Label(L"Far", 12, PointF(3.0e6f, 3.0e6f), 30.0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectSameOnAnyWorkers(c.build, false);
    }
}

TEST_F(LandmassBandedCompose, ABigComposeIsDrawnOnSeveralThreads)
{
    BigBase base;
    NotedThreads noted;
    for (int i = 0; i < 64; ++i) {
        auto* child = new CThreadNotingItem(noted);
        child->SetRect(RectF(float(i % 8) * 190.0f, float(i / 8) * 170.0f, 50.0f, 50.0f));
        base.Put(ITEM_REGION, child);
    }
    noted.wait = true;
    base.Render(4);
    EXPECT_GT(noted.threads.size(), 1u);
    noted.threads.clear();
    noted.wait = false;
    base.Render(1);
    EXPECT_EQ(noted.threads, std::set<std::thread::id>{std::this_thread::get_id()});
}

TEST_F(LandmassBandedCompose, AChildAcrossBandsIsDrawnByOneBandAtATime)
{
    BigBase base;
    std::atomic<int> most{0};
    // Tall children, each in every band, and small ones in one band each.
    for (int i = 0; i < 24; ++i) {
        auto* child = new COverlapNotingItem(most);
        child->SetRect(i % 2 ? RectF(float(i) * 60.0f, -2.0f, 40.0f, BigBase::kH + 4.0f)
                             : RectF(float(i) * 60.0f, float(i) * 55.0f, 30.0f, 20.0f));
        base.Put(ITEM_REGION, child);
    }
    base.Render(8);
    EXPECT_EQ(most.load(), 1) << "a child was drawn by two bands at once";
}

} // namespace
