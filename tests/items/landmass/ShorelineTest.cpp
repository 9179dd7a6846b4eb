// Shoreline rings: the ring jobs' radii, the drawn ring lines, the style list and its storage,
// and the worker's hand-overs, redraw events and shutdown.
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>

#include <gtest/gtest.h>
#include <wx/app.h>

#include "items/landmass/LandmassTestSupport.h"
#include "items/landmass/Shoreline.h"
#include "items/landmass/ShorelineTask.h"

using namespace Gdiplus;

namespace {

// How far the ring reaches past the square's left side.
float RingGrowth(GraphicsPath* ring, float left)
{
    RectF b;
    ring->GetBounds(&b);
    return left - b.X;
}

// A visible island with a square coast.
std::unique_ptr<CLandmassItem> Square(float x, float y, float side)
{
    auto land = std::make_unique<CLandmassItem>();
    landtest::SetRectCoast(*land, RectF(x, y, side, side));
    return land;
}

CShorelineOptions Style(EdgeType type, int level, int reach, int offset)
{
    CShorelineOptions style;
    style.m_edge.SetShow(true);
    style.m_edge.SetType(type);
    style.m_edge.SetLevel(level);
    style.m_edge.SetReach(reach);
    style.m_edge.SetOffset(offset);
    style.m_edge.SetColor(Color(0xFF0000FF));
    return style;
}

bool WaitFor(const std::function<bool()>& done)
{
    for (int i = 0; i < 200; ++i) {
        if (done())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return done();
}

// Counts the redraw events it receives.
class CRedrawCounter : public wxEvtHandler
{
public:
    CRedrawCounter() { Bind(UWM_REDRAW_VIEW, [this](wxCommandEvent&) { ++count; }); }
    int count = 0;
};

} // namespace

TEST(ShorelineTask, RingsLieAtTheirDistancesFromTheCoast)
{
    struct Case {
        int level, reach, offset;
        std::vector<float> expected;
    };
    // 1.4^k - 1 over 1.4^level - 1 spaces the rings; the offset routine grows by whole(2d) / 2.
    const Case cases[] = {{3, 45, 0, {10.0f, 24.5f, 45.0f}}, {3, 30, 10, {16.5f, 26.5f, 40.0f}}};
    for (const Case& c : cases) {
        GraphicsPath square;
        square.AddRectangle(RectF(100, 100, 200, 200));
        std::vector<GraphicsPath*> outlines{&square};
        const double spacing = std::pow(1.4f, static_cast<float>(c.level)) - 1.0;
        std::vector<std::unique_ptr<GraphicsPath>> rings;
        std::vector<std::unique_ptr<CShorelineTask>> tasks;
        for (int k = 1; k <= c.level; ++k) {
            rings.push_back(std::make_unique<GraphicsPath>());
            tasks.push_back(std::make_unique<CShorelineTask>(&outlines, rings.back().get(), RectF(0, 0, 0, 0),
                                                             spacing, c.reach, c.offset, k, 1.0));
            tasks.back()->Start();
        }
        for (auto& task : tasks)
            task->Wait();
        for (int k = 0; k < c.level; ++k)
            EXPECT_NEAR(RingGrowth(rings[k].get(), 100), c.expected[k], 0.3) << c.reach << " ring " << k + 1;
    }
    EXPECT_NEAR(CShorelineTask(nullptr, nullptr, RectF(), 1.744, 45, 0, 1, 1.0).RingDistance(), 10.32, 0.01);
    EXPECT_NEAR(CShorelineTask(nullptr, nullptr, RectF(), 1.744, 45, 0, 2, 1.0).RingDistance(), 24.77, 0.01);
}

TEST(ShorelineTask, ClipEmptyListsAndMeetingRings)
{
    GraphicsPath a, b;
    a.AddRectangle(RectF(0, 0, 50, 50));
    b.AddRectangle(RectF(70, 0, 50, 50));  // 20 apart: rings of 15 meet
    std::vector<GraphicsPath*> none;
    GraphicsPath ring;
    CShorelineTask(&none, &ring, RectF(), 0.4, 15, 0, 1, 1.0).ShorelinekJob();
    EXPECT_EQ(ring.GetPointCount(), 0);

    std::vector<GraphicsPath*> both{&a, &b};
    CShorelineTask(&both, &ring, RectF(500, 500, 10, 10), 0.4, 15, 0, 1, 1.0).ShorelinekJob();
    EXPECT_EQ(ring.GetPointCount(), 0);

    CShorelineTask(&both, &ring, RectF(0, 0, 0, 0), 0.4, 15, 0, 1, 1.0).ShorelinekJob();
    GraphicsPathIterator figures(&ring);
    EXPECT_EQ(figures.GetSubpathCount(), 1);
}

TEST(Shoreline, RingLinesAreDrawnAtTheirRadii)
{
    auto base = std::make_unique<CLandmassItem>();
    auto island = Square(100, 100, 100);
    CShoreline shoreline;
    shoreline.SetAllShorelineOptions({Style(EDGE_TYPE_OUTLINE, 3, 45, 0)});
    Bitmap bitmap(400, 400, PixelFormat32bppPARGB);
    {
        Graphics graphics(&bitmap);
        shoreline.DrawShoreline(&graphics, wxSize(400, 400), {base.get(), island.get()}, 1.0, PREVIEW_QUALITY_0);
    }
    const auto alphaAt = [&](int x) {
        Color c;
        bitmap.GetPixel(x, 150, &c);
        return c.GetA();
    };
    // Lines 2 px wide at 10, 24.5 and 45 px left of the coast at x = 100; clear between them.
    EXPECT_GT(alphaAt(90), 0);
    EXPECT_GT(alphaAt(75), 0);
    EXPECT_GT(alphaAt(55), 0);
    EXPECT_EQ(alphaAt(83), 0);
    EXPECT_EQ(alphaAt(65), 0);
    EXPECT_EQ(alphaAt(40), 0);
    EXPECT_EQ(alphaAt(150), 0);

    // Level 0 (or a hidden island) draws nothing.
    shoreline.SetAllShorelineOptions({Style(EDGE_TYPE_OUTLINE, 0, 45, 0)});
    Bitmap empty(400, 400, PixelFormat32bppPARGB);
    {
        Graphics graphics(&empty);
        shoreline.DrawShoreline(&graphics, wxSize(400, 400), {base.get(), island.get()}, 1.0, PREVIEW_QUALITY_0);
    }
    Color c;
    empty.GetPixel(90, 150, &c);
    EXPECT_EQ(c.GetA(), 0);
}

TEST(Shoreline, StyleListAccessors)
{
    CShoreline shoreline;
    EXPECT_EQ(shoreline.GetNumberOfShorelines(), 1);
    EXPECT_FALSE(shoreline.GetAnyShow());
    EXPECT_EQ(shoreline.GetShorelineReach(), 0.0);
    shoreline.SetAllShorelineOptions({Style(EDGE_TYPE_OUTLINE, 3, 45, 10), Style(EDGE_TYPE_SHADE, 2, 100, 0)});
    EXPECT_EQ(shoreline.GetShorelineReach(), 100.0);
    shoreline.SetShorelineOptions(Style(EDGE_TYPE_STROKE, 1, 1, 1), 2);  // outside the list
    EXPECT_EQ(shoreline.GetShorelineOptions(1).m_edge.GetType(), EDGE_TYPE_SHADE);
    EXPECT_EQ(shoreline.GetShorelineOptions(7).m_edge.GetType(), EDGE_TYPE_OUTLINE);
    EXPECT_EQ(shoreline.GetShorelineOptions(-1).m_edge.GetReach(), 45);
}

TEST(Shoreline, FiveStylesSurviveAndFileValuesAreClamped)
{
    CShoreline source;
    std::vector<CShorelineOptions> styles;
    for (int i = 0; i < 6; ++i)
        styles.push_back(Style(static_cast<EdgeType>(i % 5), 1 + i, 10 * (i + 1), i));
    styles[1].m_edge.SetLevel(5000);
    styles[2].m_edge.SetReach(-7);
    styles[3].m_edge.SetOffset(90000);
    source.SetAllShorelineOptions(styles);
    std::vector<std::uint8_t> bytes;
    {
        CXMLArchive ar(bytes, true);
        source.Serialize(ar, 0, 27);
    }
    CShoreline loaded;
    {
        CXMLArchive ar(bytes, false);
        loaded.Serialize(ar, 0, 27);
        EXPECT_TRUE(ar.IsOk());
    }
    ASSERT_EQ(loaded.GetNumberOfShorelines(), 5);
    EXPECT_EQ(loaded.GetShorelineOptions(0).m_edge.GetLevel(), 1);
    EXPECT_EQ(loaded.GetShorelineOptions(4).m_edge.GetType(), EDGE_TYPE_STROKE);
    EXPECT_EQ(loaded.GetShorelineOptions(1).m_edge.GetLevel(), CShoreline::kMaxLevel);
    EXPECT_EQ(loaded.GetShorelineOptions(2).m_edge.GetReach(), 0);
    EXPECT_EQ(loaded.GetShorelineOptions(3).m_edge.GetOffset(), CShoreline::kMaxOffset);

    // Five styles round trip unchanged.
    std::vector<std::uint8_t> again;
    {
        CXMLArchive ar(again, true);
        loaded.Serialize(ar, 0, 27);
    }
    CShoreline reloaded;
    {
        CXMLArchive ar(again, false);
        reloaded.Serialize(ar, 0, 27);
    }
    ASSERT_EQ(reloaded.GetNumberOfShorelines(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(reloaded.GetShorelineOptions(i) == loaded.GetShorelineOptions(i)) << i;
}

TEST(ShorelineWorker, RendersHandOversAndPostsOneRedraw)
{
    auto base = std::make_unique<CLandmassItem>();
    auto island = Square(50, 50, 100);
    auto hidden = Square(200, 200, 40);
    hidden->SetShorelineVisibility(false);
    CRedrawCounter window;
    CShoreline shoreline;
    ASSERT_TRUE(shoreline.HasWorker());
    shoreline.SetParent(&window);
    // Nothing is handed over while no style is shown.
    shoreline.PreRenderShoreline(wxSize(300, 300), {base.get(), island.get()}, 1.0, PREVIEW_QUALITY_0, RectF(), true);
    EXPECT_FALSE(shoreline.IsPending());

    shoreline.SetAllShorelineOptions({Style(EDGE_TYPE_SHADE, 2, 30, 0)});
    shoreline.PreRenderShoreline(wxSize(300, 300), {base.get(), island.get(), hidden.get()}, 1.0, PREVIEW_QUALITY_0,
                                 RectF(), true);
    ASSERT_TRUE(WaitFor([&] { return shoreline.GetRenderCount() >= 1 && !shoreline.IsPending(); }));
    wxTheApp->ProcessPendingEvents();
    EXPECT_GE(window.count, 1);
    std::unique_ptr<Bitmap> rings(shoreline.CopyRingBitmap());
    ASSERT_NE(rings, nullptr);
    Color sea, land, quiet;
    rings->GetPixel(40, 100, &sea);     // 10 px off the island's coast
    rings->GetPixel(190, 220, &quiet);  // beside the island whose shoreline is hidden
    EXPECT_GT(sea.GetA(), 0);
    EXPECT_EQ(quiet.GetA(), 0);

    // The screen composition draws the bitmap when both locks are free.
    Bitmap screen(300, 300, PixelFormat32bppPARGB);
    {
        Graphics graphics(&screen);
        shoreline.RenderShorelines(&graphics, wxSize(300, 300));
    }
    screen.GetPixel(40, 100, &land);
    EXPECT_GT(land.GetA(), 0);

    // A closed window gets no more events.
    shoreline.SetParent(nullptr);
    window.count = 0;
    const int renders = shoreline.GetRenderCount();
    shoreline.PreRenderShoreline(wxSize(300, 300), {base.get(), island.get()}, 1.0, PREVIEW_QUALITY_0,
                                 RectF(0, 0, 20, 20), true);
    ASSERT_TRUE(WaitFor([&] { return shoreline.GetRenderCount() > renders; }));
    wxTheApp->ProcessPendingEvents();
    EXPECT_EQ(window.count, 0);
}

TEST(ShorelineWorker, StopsAndJoinsWhenItsDocumentCloses)
{
    auto base = std::make_unique<CLandmassItem>();
    auto island = Square(50, 50, 400);
    CRedrawCounter window;
    {
        CShoreline shoreline;
        shoreline.SetParent(&window);
        shoreline.SetAllShorelineOptions({Style(EDGE_TYPE_SHADELINE, 6, 200, 10)});
        shoreline.PreRenderShoreline(wxSize(700, 700), {base.get(), island.get()}, 1.0, PREVIEW_QUALITY_2, RectF(),
                                     true);
        ASSERT_TRUE(WaitFor([&] { return !shoreline.IsPending(); }));  // the worker took it up
        // Closed while it renders: the destructor waits for the render and the worker.
    }
    wxTheApp->ProcessPendingEvents();
    const int delivered = window.count;
    EXPECT_LE(delivered, 1);
    // Nothing runs any more after the close: no late event arrives.
    std::this_thread::sleep_for(std::chrono::milliseconds(3 * CShoreline::kPollMilliseconds));
    wxTheApp->ProcessPendingEvents();
    EXPECT_EQ(window.count, delivered);
}

TEST(ShorelineWorker, AMapTooLargeForARingBitmapDrawsNoRings)
{
    auto base = std::make_unique<CLandmassItem>();
    auto island = Square(50, 50, 100);
    CShoreline shoreline;
    shoreline.SetAllShorelineOptions({Style(EDGE_TYPE_OUTLINE, 2, 30, 0)});
    shoreline.PreRenderShoreline(wxSize(100000, 100000), {base.get(), island.get()}, 1.0, PREVIEW_QUALITY_0, RectF(),
                                 false);
    EXPECT_EQ(shoreline.GetRenderCount(), 1);
    EXPECT_EQ(shoreline.CopyRingBitmap(), nullptr);
    Bitmap screen(50, 50, PixelFormat32bppPARGB);
    Graphics graphics(&screen);
    shoreline.RenderShorelines(&graphics, wxSize(50, 50));  // nothing to draw, and no failure
    Color c;
    screen.GetPixel(10, 10, &c);
    EXPECT_EQ(c.GetA(), 0);
}

TEST(ShorelineWorker, HandOversWaitingTogetherAreRenderedOnceOverTheirUnion)
{
    auto base = std::make_unique<CLandmassItem>();
    auto island = std::make_unique<CLandmassItem>();
    landtest::SetFractalCoast(*island, 100, 100, 1500);
    CShoreline shoreline;
    shoreline.SetAllShorelineOptions({Style(EDGE_TYPE_SHADELINE, CShoreline::kMaxLevel, 300, 20)});
    const std::vector<CLandmassItem*> landmasses{base.get(), island.get()};
    // A long render keeps the worker busy while the next two hand-overs wait together.
    shoreline.PreRenderShoreline(wxSize(2000, 2000), landmasses, 1.0, PREVIEW_QUALITY_2, RectF(), true);
    ASSERT_TRUE(WaitFor([&] { return !shoreline.IsPending(); }));
    shoreline.PreRenderShoreline(wxSize(2000, 2000), landmasses, 1.0, PREVIEW_QUALITY_2, RectF(0, 0, 10, 10), true);
    shoreline.PreRenderShoreline(wxSize(2000, 2000), landmasses, 1.0, PREVIEW_QUALITY_2, RectF(20, 20, 10, 10), true);
    ASSERT_TRUE(WaitFor([&] { return shoreline.GetRenderCount() >= 2 && !shoreline.IsPending(); }));
    ASSERT_TRUE(WaitFor([&] { return shoreline.GetRenderCount() == 2; }));
    const RectF done = shoreline.GetWorkingDirty();
    EXPECT_EQ(done.X, 0.0f);
    EXPECT_EQ(done.Y, 0.0f);
    EXPECT_EQ(done.Width, 30.0f);
    EXPECT_EQ(done.Height, 30.0f);
}

TEST(Shoreline, ShadesDarkenTowardsTheCoastAndStrokesGlowOutside)
{
    auto base = std::make_unique<CLandmassItem>();
    auto island = Square(100, 100, 100);
    const auto alphaAt = [&](EdgeType type, int level, int x) {
        CShoreline shoreline;
        shoreline.SetAllShorelineOptions({Style(type, level, 40, 0)});
        Bitmap bitmap(400, 400, PixelFormat32bppPARGB);
        {
            Graphics graphics(&bitmap);
            shoreline.DrawShoreline(&graphics, wxSize(400, 400), {base.get(), island.get()}, 1.0, PREVIEW_QUALITY_0);
        }
        Color c;
        bitmap.GetPixel(x, 150, &c);
        return static_cast<int>(c.GetA());
    };
    // Shade: every ring covers the sea next to the coast; the outermost band only once.
    const int nearCoast = alphaAt(EDGE_TYPE_SHADE, 3, 95);
    const int farOut = alphaAt(EDGE_TYPE_SHADE, 3, 65);
    EXPECT_GT(nearCoast, farOut);
    EXPECT_GT(farOut, 0);
    EXPECT_EQ(alphaAt(EDGE_TYPE_SHADE, 3, 50), 0);  // beyond the reach
    // Stroke: a soft band outside the coast.
    EXPECT_GT(alphaAt(EDGE_TYPE_STROKE, 1, 92), 0);
    EXPECT_EQ(alphaAt(EDGE_TYPE_STROKE, 1, 20), 0);
}

TEST(ShorelineWorker, TheScreenLeavesTheRingsOutWhileARenderRuns)
{
    auto base = std::make_unique<CLandmassItem>();
    auto island = std::make_unique<CLandmassItem>();
    landtest::SetFractalCoast(*island, 100, 100, 1500);
    const std::vector<CLandmassItem*> landmasses{base.get(), island.get()};
    CShoreline shoreline;
    shoreline.SetAllShorelineOptions({Style(EDGE_TYPE_SHADE, 1, 30, 0)});
    shoreline.PreRenderShoreline(wxSize(2000, 2000), landmasses, 1.0, PREVIEW_QUALITY_0, RectF(), true);
    ASSERT_TRUE(WaitFor([&] { return shoreline.GetRenderCount() == 1 && !shoreline.IsPending(); }));
    const auto ringsShown = [&] {
        Bitmap screen(200, 200, PixelFormat32bppPARGB);
        {
            Graphics graphics(&screen);
            graphics.TranslateTransform(-20, -20);  // the sea just off the coast's corner at (100, 100)
            shoreline.RenderShorelines(&graphics, wxSize(200, 200));
        }
        int painted = 0;
        for (int y = 0; y < 200; y += 5)
            for (int x = 0; x < 200; x += 5) {
                Color c;
                screen.GetPixel(x, y, &c);
                painted += c.GetA() > 0 ? 1 : 0;
            }
        return painted > 0;
    };
    EXPECT_TRUE(ringsShown());

    // A long render holds the ring bitmap: the screen goes on without the rings meanwhile.
    shoreline.SetAllShorelineOptions({Style(EDGE_TYPE_SHADELINE, CShoreline::kMaxLevel, 300, 20)});
    shoreline.PreRenderShoreline(wxSize(2000, 2000), landmasses, 1.0, PREVIEW_QUALITY_2, RectF(), true);
    ASSERT_TRUE(WaitFor([&] { return !shoreline.IsPending(); }));
    const bool shownDuringRender = ringsShown();
    if (shoreline.GetRenderCount() == 1) {  // the render was still running when the screen asked
        EXPECT_FALSE(shownDuringRender);
    }
    ASSERT_TRUE(WaitFor([&] { return shoreline.GetRenderCount() == 2; }));
    EXPECT_TRUE(ringsShown());
}

namespace {

// A window whose queue holds the worker inside its post of the redraw event until the screen has
// been composed meanwhile, as the user-interface thread may handle the event while the worker is
// still finishing its post.
class CSlowQueueWindow : public wxEvtHandler
{
public:
    void QueueEvent(wxEvent* event) override
    {
        std::unique_lock<std::mutex> guard(lock);
        posted = true;
        changed.notify_all();
        changed.wait_for(guard, std::chrono::seconds(5), [this] { return composed; });
        guard.unlock();
        wxEvtHandler::QueueEvent(event);
    }
    // Waits until the worker is inside its post, runs the composition and lets the post finish.
    bool ComposeDuringPost(const std::function<void()>& compose)
    {
        std::unique_lock<std::mutex> guard(lock);
        if (!changed.wait_for(guard, std::chrono::seconds(5), [this] { return posted; }))
            return false;
        compose();
        composed = true;
        changed.notify_all();
        return true;
    }

private:
    std::mutex lock;
    std::condition_variable changed;
    bool posted = false, composed = false;
};

} // namespace

// The redraw a render asks for may be handled before the worker has left its post of the event:
// the screen drawn then shows the new rings (nothing brings them back later otherwise).
TEST(ShorelineWorker, TheRedrawARenderAsksForShowsItsRings)
{
    auto base = std::make_unique<CLandmassItem>();
    auto island = Square(50, 50, 100);
    CSlowQueueWindow window;
    CShoreline shoreline;
    ASSERT_TRUE(shoreline.HasWorker());
    shoreline.SetParent(&window);
    shoreline.SetAllShorelineOptions({Style(EDGE_TYPE_SHADE, 2, 30, 0)});
    shoreline.PreRenderShoreline(wxSize(300, 300), {base.get(), island.get()}, 1.0, PREVIEW_QUALITY_0, RectF(), true);
    Color sea;
    const bool posted = window.ComposeDuringPost([&] {
        Bitmap screen(300, 300, PixelFormat32bppPARGB);
        {
            Graphics graphics(&screen);
            shoreline.RenderShorelines(&graphics, wxSize(300, 300));
        }
        screen.GetPixel(40, 100, &sea);  // 10 px off the island's coast
    });
    ASSERT_TRUE(posted) << "the render posted no redraw";
    EXPECT_GT(sea.GetA(), 0) << "the screen drawn for the redraw leaves the rings out";
    shoreline.SetParent(nullptr);
    wxTheApp->ProcessPendingEvents();
}

// A ring opacity outside 0 to 100 percent, as a map file may hold it, draws as the nearest in
// range: the shaded bands' half alpha and the faded lines' alphas are those of 100 (or of 0), not
// stronger.
TEST(Shoreline, AnOpacityOutsideItsRangeDrawsAsTheNearestInRange)
{
    auto base = std::make_unique<CLandmassItem>();
    auto island = Square(100, 100, 100);
    const auto picture = [&](int opacity) {
        CShorelineOptions style = Style(EDGE_TYPE_SHADELINE, 4, 45, 0);
        style.m_edge.SetLineFade(true);
        CPropertyOutline line = style.m_edge.GetOutline();
        line.SetOpacity(opacity);
        style.m_edge.SetOutline(line);
        CShoreline shoreline;
        shoreline.SetAllShorelineOptions({style});
        auto bitmap = std::make_unique<Bitmap>(300, 300, PixelFormat32bppPARGB);
        Graphics graphics(bitmap.get());
        shoreline.DrawShoreline(&graphics, wxSize(300, 300), {base.get(), island.get()}, 1.0, PREVIEW_QUALITY_0);
        return bitmap;
    };
    for (const auto& [outside, nearest] : {std::pair{150, 100}, {-20, 0}}) {
        SCOPED_TRACE(outside);
        const std::unique_ptr<Bitmap> got = picture(outside), want = picture(nearest);
        int differing = 0, drawn = 0;
        for (INT y = 0; y < 300; y += 2)
            for (INT x = 0; x < 300; x += 2) {
                Color a, b;
                got->GetPixel(x, y, &a);
                want->GetPixel(x, y, &b);
                differing += a.GetValue() != b.GetValue() ? 1 : 0;
                drawn += b.GetA() != 0 ? 1 : 0;
            }
        EXPECT_EQ(differing, 0);
        EXPECT_EQ(drawn > 500, nearest > 0) << "the rings at the nearest value show (or not at 0)";
    }
}
