// The mini map as the user and the main frame drive it: an injected clock, the refresh timer fired
// by hand, real presses and drags on the thumbnail, and the pixels it paints.
#include <wx/settings.h>

#include "WindowsTestSupport.h"
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "gdiplus/Gdiplus.h"
#include "gdiplus/KeptPixels.h"
#include "items/core/AppData.h"
#include "windows/MiniMapWnd.h"

using namespace Gdiplus;

namespace {

long long g_now = 0;

std::shared_ptr<Bitmap> MakeImage(int w, int h, Color colour)
{
    auto image = std::make_shared<Bitmap>(w, h, PixelFormat32bppPARGB);
    Graphics graphics(image.get());
    graphics.Clear(colour);
    return image;
}

Color PixelOf(Bitmap* bitmap, int x, int y)
{
    Color colour;
    bitmap->GetPixel(x, y, &colour);
    return colour;
}

CAppData Zoomed(double zoom)
{
    CAppData data;
    data.m_zoomToolSettings.ZoomFactor = zoom;
    return data;
}

class MiniMapWndTest : public WindowsFixture
{
protected:
    void SetUp() override
    {
        WindowsFixture::SetUp();
        CMiniMapWnd::ResetThrottle();
        g_now = 100000;
        CMiniMapWnd::SetClock([] { return g_now; });
        m_map = new CMiniMapWnd(m_top);
        m_top->m_aui.AddPane(m_map, wxAuiPaneInfo().Name("Mini Map").Caption("Mini Map").Center());
        m_top->m_aui.Update();
        Pump(20);
        m_top->m_updates.clear();
    }
    void TearDown() override
    {
        CMiniMapWnd::SetClock(nullptr);
        CMiniMapWnd::SetThumbnailBands(0);
        WindowsFixture::TearDown();
    }
    void Send(std::shared_ptr<Bitmap> image, bool viewOnly = false, Rect visible = Rect(0, 0, 100, 100),
              double zoom = 1.0, RectF changed = RectF(0, 0, 0, 0))
    {
        m_map->SetMiniMap(std::move(image), visible, Zoomed(zoom), viewOnly, changed);
    }
    void FireTimer()
    {
        ASSERT_TRUE(m_map->GetRefreshTimer().IsRunning());
        wxTimerEvent tick(m_map->GetRefreshTimer());
        m_map->GetEventHandler()->ProcessEvent(tick);
        EXPECT_FALSE(m_map->GetRefreshTimer().IsRunning());
    }
    // Thumbnail placement in the pane.
    wxRect ThumbRect() const
    {
        const wxSize client = m_map->GetClientSize();
        const int tw = int(m_map->GetThumbnail()->GetWidth()), th = int(m_map->GetThumbnail()->GetHeight());
        return wxRect((client.x - tw) / 2, (client.y - th) / 2, tw, th);
    }
    void Repaint()
    {
        m_map->Refresh(false);
        m_map->Update();
        Pump(30);
        wxMilliSleep(100);
        Pump(10);
    }

    // Lets the pane paint what it asked to repaint, without asking for anything more, and the
    // server show it before the screen is read through another connection.
    void Settle()
    {
        m_map->Update();
        Pump(20);
        SettleEvents();
        if (_XDisplay* display = wxGetX11Display())
            XSync(display, 0);
    }

    CMiniMapWnd* m_map = nullptr;
};

} // namespace

TEST_F(MiniMapWndTest, TheFirstImageWaitsForTheTimerThenFitsThePane)
{
    auto image = MakeImage(1000, 500, Color(255, 40, 120, 40));
    Send(image);
    EXPECT_EQ(m_map->GetThumbnail(), nullptr);
    FireTimer();
    ASSERT_NE(m_map->GetThumbnail(), nullptr);
    const wxSize client = m_map->GetClientSize();
    const double s = std::min(client.x / 1000.0, client.y / 500.0);
    EXPECT_EQ(m_map->GetTargetSize(), wxSize(int(1000 * s), int(500 * s)));
    EXPECT_EQ(int(m_map->GetThumbnail()->GetWidth()), int(1000 * s));
    EXPECT_EQ(PixelOf(m_map->GetThumbnail(), 5, 5).GetValue(), Color(255, 40, 120, 40).GetValue());
}

TEST_F(MiniMapWndTest, UpdatesEvery100msRebuildOnEveryThirdAndTheLastByTheTimer)
{
    auto image = MakeImage(800, 600, Color(255, 200, 0, 0));
    std::vector<int> rebuilds;
    std::vector<bool> waiting;
    for (int i = 0; i < 10; ++i) {
        g_now = 100000 + 100 * i;
        Send(image);
        rebuilds.push_back(m_map->GetRebuildCount());
        waiting.push_back(m_map->GetRefreshTimer().IsRunning());
    }
    EXPECT_EQ(rebuilds, (std::vector<int>{0, 0, 0, 1, 1, 1, 2, 2, 2, 3}));
    EXPECT_EQ(waiting, (std::vector<bool>{true, true, true, false, true, true, false, true, true, false}));
    g_now += 100;
    Send(image);
    FireTimer();
    EXPECT_EQ(m_map->GetRebuildCount(), 4);
}

TEST_F(MiniMapWndTest, AViewOnlyUpdateKeepsTheDeferredRebuildAndNoImageDropsIt)
{
    auto green = MakeImage(600, 600, Color(255, 0, 160, 0));
    Send(green);
    FireTimer();
    auto blue = MakeImage(600, 600, Color(255, 0, 0, 200));
    g_now += 50;
    Send(blue);
    ASSERT_TRUE(m_map->GetRefreshTimer().IsRunning());
    // The view scrolls while the edit's rebuild waits: the old thumbnail shows the new rectangle
    // until the timer brings the edit in.
    g_now += 10;
    Send(blue, true, Rect(10, 10, 50, 50));
    EXPECT_TRUE(m_map->GetRefreshTimer().IsRunning());
    EXPECT_EQ(PixelOf(m_map->GetThumbnail(), 3, 3).GetValue(), Color(255, 0, 160, 0).GetValue());
    FireTimer();
    EXPECT_EQ(PixelOf(m_map->GetThumbnail(), 3, 3).GetValue(), Color(255, 0, 0, 200).GetValue());
    // The map closed while a rebuild waits: nothing is rebuilt from the image that went.
    g_now += 10;
    Send(green);
    ASSERT_TRUE(m_map->GetRefreshTimer().IsRunning());
    Send(nullptr);
    EXPECT_FALSE(m_map->GetRefreshTimer().IsRunning());
    EXPECT_EQ(m_map->GetThumbnail(), nullptr);
}

TEST_F(MiniMapWndTest, ThePaneShowsTheVisibleRectangleDividedByTheZoom)
{
    auto white = MakeImage(1000, 500, Color(255, 255, 255, 255));
    Send(white, false, Rect(0, 0, 1000, 500));
    FireTimer();
    Repaint();
    wxRect thumb = ThumbRect();
    const int mid = thumb.y + thumb.height / 2;
    // The whole map visible: the rectangle is the thumbnail.
    EXPECT_EQ(ScreenPixel(m_map, wxPoint(thumb.x, mid)), *wxBLACK);
    EXPECT_EQ(ScreenPixel(m_map, wxPoint(thumb.x + thumb.width / 2, mid)), *wxWHITE);
    if (thumb.GetRight() + 1 < m_map->GetClientSize().x) {
        EXPECT_EQ(ScreenPixel(m_map, wxPoint(thumb.GetRight() + 1, mid)), *wxBLACK);
    }
    // The margin has the button face.
    const wxColour face = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
    EXPECT_EQ(ScreenPixel(m_map, wxPoint(2, 2)), wxColour(face.Red(), face.Green(), face.Blue()));

    // At zoom 2 the same window pixels cover half the map.
    Send(white, true, Rect(0, 0, 1000, 500), 2.0);
    Repaint();
    const int half = m_map->GetVisibleArea().Width / 2;
    const int upper = thumb.y + thumb.height / 4;
    // The right edge lies on a pixel boundary: one of the two pixels beside it is black.
    const bool edge = ScreenPixel(m_map, wxPoint(thumb.x + half - 1, upper)) == *wxBLACK ||
                      ScreenPixel(m_map, wxPoint(thumb.x + half, upper)) == *wxBLACK;
    EXPECT_TRUE(edge);
    EXPECT_EQ(ScreenPixel(m_map, wxPoint(thumb.x + half + 4, upper)), *wxWHITE);
    EXPECT_EQ(ScreenPixel(m_map, wxPoint(thumb.x + half - 4, upper)), *wxWHITE);
}

TEST_F(MiniMapWndTest, PressesAndDragsOnTheThumbnailPostRecentres)
{
    auto image = MakeImage(900, 900, Color(255, 90, 90, 90));
    Send(image);
    FireTimer();
    Repaint();
    const wxRect thumb = ThumbRect();
    Click(m_map, thumb.GetTopLeft());
    ASSERT_EQ(m_top->m_recenters.size(), 1u);
    EXPECT_EQ(m_top->m_recenters[0], wxRect(0, 0, thumb.width + 1, thumb.height + 1));

    // Beside the thumbnail (if there is a margin) nothing is sent.
    m_top->m_recenters.clear();
    if (thumb.x > 2) {
        Click(m_map, wxPoint(thumb.x - 2, thumb.y + 10));
        EXPECT_TRUE(m_top->m_recenters.empty());
    }
    if (thumb.GetBottom() + 2 < m_map->GetClientSize().y) {
        Click(m_map, wxPoint(thumb.x + 10, thumb.GetBottom() + 2));
        EXPECT_TRUE(m_top->m_recenters.empty());
    }

    // A drag: one request for the press and one per motion over the thumbnail.
    wxUIActionSimulator sim;
    sim.MouseMove(m_map->ClientToScreen(thumb.GetTopLeft() + wxPoint(20, 20)));
    Pump(4);
    sim.MouseDown();
    Pump(4);
    for (int step = 1; step <= 3; ++step) {
        sim.MouseMove(m_map->ClientToScreen(thumb.GetTopLeft() + wxPoint(20 + 30 * step, 20 + 10 * step)));
        Pump(4);
    }
    sim.MouseUp();
    Pump(6);
    ASSERT_EQ(m_top->m_recenters.size(), 4u);
    const wxRect last = m_top->m_recenters.back();
    EXPECT_EQ(last.x, 110);
    EXPECT_EQ(last.y, 50);
    EXPECT_EQ(last.width, thumb.width - 110 + 1);
}

TEST_F(MiniMapWndTest, NoImageBlanksThePaneAndAResizeAsksForAnUpdate)
{
    auto image = MakeImage(400, 400, Color(255, 0, 0, 0));
    Send(image);
    FireTimer();
    Send(nullptr, false, Rect(0, 0, 100, 100));
    EXPECT_EQ(m_map->GetThumbnail(), nullptr);
    // the image of the map no longer shown is not held
    EXPECT_EQ(m_map->GetSource(), nullptr);
    EXPECT_EQ(image.use_count(), 1);
    Repaint();
    const wxColour face = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
    const wxSize client = m_map->GetClientSize();
    EXPECT_EQ(ScreenPixel(m_map, wxPoint(client.x / 2, client.y / 2)), wxColour(face.Red(), face.Green(), face.Blue()));
    // A press does nothing without a thumbnail.
    Click(m_map, wxPoint(client.x / 2, client.y / 2));
    EXPECT_TRUE(m_top->m_recenters.empty());

    int sizeEvents = 0;
    m_map->Bind(wxEVT_SIZE, [&sizeEvents](wxSizeEvent& e) {
        ++sizeEvents;
        e.Skip();
    });
    m_top->m_updates.clear();
    m_top->SetSize(wxSize(800, 900));
    Pump(10);
    ASSERT_GT(sizeEvents, 0);
    EXPECT_EQ(int(m_top->m_updates.size()), sizeEvents);
    EXPECT_EQ(m_top->m_updates.back(), 0);
}

TEST_F(MiniMapWndTest, APaneWithoutClientAreaBuildsAndPaintsNothing)
{
    auto* hidden = new CMiniMapWnd(m_top);
    hidden->SetSize(0, 0, 0, 0);
    auto image = MakeImage(300, 200, Color(255, 1, 2, 3));
    g_now += 1000;
    hidden->SetMiniMap(image, Rect(0, 0, 10, 10), CAppData(), false, RectF(0, 0, 0, 0));
    g_now += 1000;
    hidden->SetMiniMap(image, Rect(0, 0, 10, 10), CAppData(), false, RectF(0, 0, 0, 0));
    EXPECT_EQ(hidden->GetThumbnail(), nullptr);
    hidden->Refresh(false);
    hidden->Update();
    Pump(4);
    hidden->Destroy();
}

TEST_F(MiniMapWndTest, AWithdrawnImageIsNeverReadButASharedOneOutlivesItsOwner)
{
    auto* borrowed = new Bitmap(500, 500, PixelFormat32bppPARGB);
    m_map->SetMiniMap(borrowed, Rect(0, 0, 10, 10), CAppData(), false, RectF(0, 0, 0, 0));
    ASSERT_TRUE(m_map->GetRefreshTimer().IsRunning());
    m_map->WithdrawSource(borrowed);
    delete borrowed;
    EXPECT_FALSE(m_map->GetRefreshTimer().IsRunning());
    EXPECT_EQ(m_map->GetSource(), nullptr);
    m_map->CreateMiniMapThumb();
    EXPECT_EQ(m_map->GetRebuildCount(), 0);

    auto shared = MakeImage(500, 500, Color(255, 7, 8, 9));
    g_now += 10;
    Send(shared);
    shared.reset();
    FireTimer();
    ASSERT_NE(m_map->GetThumbnail(), nullptr);
    EXPECT_EQ(PixelOf(m_map->GetThumbnail(), 1, 1).GetValue(), Color(255, 7, 8, 9).GetValue());
}

TEST_F(MiniMapWndTest, PendingAreaOnlyGrowsThumbnailIsReusedAndCopiedWithoutBlending)
{
    auto opaque = MakeImage(640, 480, Color(255, 0, 0, 255));
    Send(opaque, false, Rect(0, 0, 10, 10), 1.0, RectF(100, 100, 20, 20));
    FireTimer();
    Bitmap* first = m_map->GetThumbnail();
    ASSERT_NE(first, nullptr);
    const RectF pending = m_map->GetPendingRect();
    EXPECT_EQ(pending.X, 0.0f);
    EXPECT_EQ(pending.Width, 120.0f);

    // A transparent image of the same size, a small change: the pending area keeps what it had
    // and the rebuild copies the source, so the old blue does not show through.
    auto clear = MakeImage(640, 480, Color(0, 0, 0, 0));
    g_now += 1000;
    Send(clear, false, Rect(0, 0, 10, 10), 1.0, RectF(300, 300, 5, 5));
    EXPECT_EQ(m_map->GetThumbnail(), first);
    const RectF grown = m_map->GetPendingRect();
    EXPECT_EQ(grown.X, 0.0f);
    EXPECT_EQ(grown.Y, 0.0f);
    EXPECT_GE(grown.X + grown.Width, 305.0f);
    const double s = double(first->GetWidth()) / 640.0;
    EXPECT_EQ(PixelOf(first, int(110 * s), int(110 * s)).GetAlpha(), 0);

    // The whole background is filled only when the thumbnail's size changed.
    Repaint();
    Repaint();
    EXPECT_FALSE(m_map->LastPaintFilledAll());
    g_now += 1000;
    Send(MakeImage(300, 600, Color(255, 9, 9, 9)), false);
    Repaint();
    EXPECT_TRUE(m_map->LastPaintFilledAll());
}

namespace {

// Seeded map images over memory of their own (as the view's big back buffer is), so that any
// size may take the banded rebuild.
enum class Fill { Noise, Empty, Stripes };

std::shared_ptr<Bitmap> SeededImage(int w, int h, Fill fill, uint32_t seed)
{
    std::shared_ptr<Bitmap> image(NewClearedBitmapWithPixels(w, h, PixelFormat32bppPARGB));
    BYTE* pixels = KeptPixelsOf(image.get());
    if (pixels == nullptr)
        return nullptr;
    uint32_t state = seed * 2654435761u + 1u;
    for (size_t i = 0, n = size_t(w) * size_t(h); i < n; ++i) {
        uint32_t argb = 0;
        if (fill == Fill::Noise) {
            state = state * 1664525u + 1013904223u;
            const uint32_t a = state >> 24, r = ((state >> 16) & 255) * a / 255, g = ((state >> 8) & 255) * a / 255,
                           b = (state & 255) * a / 255;
            argb = a << 24 | r << 16 | g << 8 | b;
        } else if (fill == Fill::Stripes) {
            // one-pixel lines of opaque colour across both axes: sampling at a wrong place shows
            const size_t x = i % size_t(w), y = i / size_t(w);
            argb = (x % 3 == 0 || y % 5 == 0) ? 0xff000000u | uint32_t(x * 37 + y * 11) : 0x80402010u;
        }
        std::memcpy(pixels + i * 4, &argb, 4);
    }
    return image;
}

std::vector<BYTE> BytesOf(Bitmap* bitmap)
{
    if (bitmap == nullptr)
        return {};
    const int w = int(bitmap->GetWidth()), h = int(bitmap->GetHeight());
    Rect all(0, 0, w, h);
    BitmapData data;
    if (bitmap->LockBits(&all, ImageLockModeRead, PixelFormat32bppPARGB, &data) != Ok)
        return {};
    std::vector<BYTE> bytes(size_t(w) * size_t(h) * 4);
    for (int y = 0; y < h; ++y)
        std::memcpy(bytes.data() + size_t(y) * size_t(w) * 4, static_cast<BYTE*>(data.Scan0) + size_t(y) * data.Stride,
                    size_t(w) * 4);
    bitmap->UnlockBits(&data);
    return bytes;
}

struct ThumbCase {
    int w, h;        // the image
    int pw, ph;      // the pane
    Fill fill;
    RectF changed;   // the first rebuild's change (the second is the whole image)
    double zoom;
    bool banded;     // whether the rebuild takes bands (a shrink by 1.5 or more, two rows or more)
};

} // namespace

// The rebuild drawn in bands of rows side by side leaves the thumbnail byte for byte as one
// plain draw does: whole images and changed parts of them, tiny to huge images, odd sizes, an
// empty map, changes far outside the image, any zoom.
TEST_F(MiniMapWndTest, BandedRebuildsEqualThePlainDrawByteForByte)
{
    const ThumbCase cases[] = {
        {1, 1, 200, 150, Fill::Noise, RectF(0, 0, 1, 1), 1.0, false},
        {7, 3, 97, 61, Fill::Stripes, RectF(2, 1, 3, 1), 0.01, false},
        {300, 300, 256, 256, Fill::Noise, RectF(10, 10, 200, 200), 1.0, false},
        {384, 384, 256, 256, Fill::Noise, RectF(10, 10, 200, 200), 1.0, true},
        {385, 1000, 256, 256, Fill::Stripes, RectF(0, 0, 0, 0), 1.0, true},
        {600, 390, 400, 400, Fill::Stripes, RectF(599, 389, 1, 1), 1.0, true},
        {1000, 999, 333, 77, Fill::Noise, RectF(13.5f, 400.25f, 301, 77.75f), 1.0, true},
        {1000, 999, 1, 1, Fill::Stripes, RectF(0, 0, 0, 0), 1.0, false},
        {1000, 999, 3, 3, Fill::Noise, RectF(0, 0, 0, 0), 1.0, true},
        {641, 479, 256, 255, Fill::Empty, RectF(0, 0, 0, 0), 64.0, true},
        {3, 5000, 50, 300, Fill::Stripes, RectF(1, 4000, 1, 999), 1.0, false},
        {4096, 4096, 255, 255, Fill::Noise, RectF(1000, 2000, 1, 1), 1.0, true},
        {4096, 4096, 256, 256, Fill::Stripes, RectF(-5e6f, -5e6f, 1e7f, 1e7f), 1e6, true},
        {8192, 2048, 256, 256, Fill::Noise, RectF(8000, 2000, 500, 500), 1.0, true},
    };
    uint32_t seed = 1;
    for (const ThumbCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h << " into " << c.pw << " x " << c.ph);
        std::vector<BYTE> plain[2];
        bool someBanded = false;
        // the same images for every band count
        auto first = SeededImage(c.w, c.h, c.fill, seed++);
        auto second = SeededImage(c.w, c.h, c.fill, seed++);
        ASSERT_TRUE(first && second);
        for (const int bands : {1, 7, 0}) {
            CMiniMapWnd::SetThumbnailBands(bands);
            CMiniMapWnd::ResetThrottle();
            auto* map = new CMiniMapWnd(m_top);
            map->SetSize(0, 0, c.pw, c.ph);
            // the first update only starts the throttle; the second rebuilds the changed part
            // of a fresh thumbnail, the third all of it over what the second drew
            g_now += 1000;
            map->SetMiniMap(first, Rect(0, 0, 100, 100), Zoomed(c.zoom), false, c.changed);
            g_now += 1000;
            map->SetMiniMap(first, Rect(0, 0, 100, 100), Zoomed(c.zoom), false, c.changed);
            const std::vector<BYTE> part = BytesOf(map->GetThumbnail());
            someBanded = someBanded || map->GetLastBandCount() > 1;
            g_now += 1000;
            map->SetMiniMap(second, Rect(0, 0, 100, 100), Zoomed(c.zoom), false, RectF(0, 0, REAL(c.w), REAL(c.h)));
            const std::vector<BYTE> whole = BytesOf(map->GetThumbnail());
            someBanded = someBanded || map->GetLastBandCount() > 1;
            if (bands == 1) {
                EXPECT_FALSE(someBanded);
                plain[0] = part;
                plain[1] = whole;
            } else {
                EXPECT_TRUE(part == plain[0]) << bands << " bands, changed part";
                EXPECT_TRUE(whole == plain[1]) << bands << " bands, whole image";
            }
            map->Destroy();
            Pump(2);
        }
        // a map shrunk into a thumbnail of two rows or more was drawn in bands
        EXPECT_EQ(someBanded, c.banded);
    }
}

// Every count of bands, 1 to 16 (as many as the machine's cores may give), draws the thumbnail
// byte for byte as the one-band build does, over seeded image and pane sizes around the shrink
// where bands begin, whole images and changed parts.
TEST_F(MiniMapWndTest, EveryBandCountBuildsTheOneBandThumbnail)
{
    std::mt19937 random(2027);
    int banded = 0;
    for (int round = 0; round < 10; ++round) {
        const int pw = 60 + int(random() % 300), ph = 60 + int(random() % 300);
        const double shrink = 1.4 + double(random() % 300) / 100.0;
        const int w = std::max(1, int(pw * shrink) + int(random() % 7)), h = std::max(1, int(ph * shrink) + int(random() % 7));
        const RectF changed = random() % 2 == 0 ? RectF(0, 0, 0, 0)
                                                : RectF(REAL(random() % w), REAL(random() % h), REAL(1 + random() % w),
                                                        REAL(1 + random() % h));
        auto image = SeededImage(w, h, round % 2 == 0 ? Fill::Noise : Fill::Stripes, random());
        ASSERT_TRUE(image);
        SCOPED_TRACE(testing::Message() << w << " x " << h << " into a pane of " << pw << " x " << ph);
        std::vector<BYTE> one;
        for (int bands = 1; bands <= 16; ++bands) {
            CMiniMapWnd::SetThumbnailBands(bands);
            CMiniMapWnd::ResetThrottle();
            auto* map = new CMiniMapWnd(m_top);
            map->SetSize(0, 0, pw, ph);
            // the first update starts the throttle, the second rebuilds
            g_now += 1000;
            map->SetMiniMap(image, Rect(0, 0, 100, 100), Zoomed(1.0), false, changed);
            g_now += 1000;
            map->SetMiniMap(image, Rect(0, 0, 100, 100), Zoomed(1.0), false, changed);
            ASSERT_NE(map->GetThumbnail(), nullptr);
            const std::vector<BYTE> drawn = BytesOf(map->GetThumbnail());
            if (bands == 1) {
                one = drawn;
            } else {
                banded += map->GetLastBandCount() > 1;
                size_t first = 0;
                while (first < drawn.size() && first < one.size() && drawn[first] == one[first])
                    ++first;
                const int tw = int(map->GetThumbnail()->GetWidth());
                EXPECT_TRUE(drawn == one) << bands << " bands: the first differing pixel is at row "
                                          << first / 4 / size_t(tw) << ", column " << first / 4 % size_t(tw);
            }
            map->Destroy();
            Pump(2);
        }
    }
    EXPECT_GT(banded, 0) << "no rebuild was drawn in bands";
}

namespace {

// The pane's client area as the screen shows it.
wxImage ShownPane(wxWindow* pane)
{
    return viewtest::ReadScreen(wxRect(pane->ClientToScreen(wxPoint(0, 0)), pane->GetClientSize()));
}

bool SamePicture(const wxImage& a, const wxImage& b)
{
    return a.IsOk() && b.IsOk() && a.GetSize() == b.GetSize() &&
           std::memcmp(a.GetData(), b.GetData(), size_t(a.GetWidth()) * size_t(a.GetHeight()) * 3) == 0;
}

} // namespace

// An opaque seeded map image (the view's back buffer is opaque): a translucent thumbnail shows
// otherwise at the first paint of its size, drawn over the face colour, than at the later ones.
std::shared_ptr<Bitmap> OpaqueImage(int w, int h, Fill fill, uint32_t seed)
{
    auto image = SeededImage(w, h, fill, seed);
    if (BYTE* pixels = image ? KeptPixelsOf(image.get()) : nullptr)
        for (size_t i = 0, n = size_t(w) * size_t(h); i < n; ++i)
            pixels[i * 4 + 3] = 0xFF;
    return image;
}

// The pane repaints only when that changes what it shows. The same sequence of edits (the image
// changed or not, rebuilt at once or by the timer, the view moved or zoomed, updates repeated, the
// map closed and another opened) is sent to a mini map asked to repaint on every update, as the
// plain path does, and to one left to itself: after every update the screen shows the same, the
// updates that change nothing paint nothing, and the last thumbnail is byte for byte the one a mini
// map built afresh from the last image makes.
TEST_F(MiniMapWndTest, ThePaneAfterASequenceOfEditsShowsWhatRepaintingEveryUpdateShows)
{
    auto first = OpaqueImage(800, 600, Fill::Stripes, 3);
    auto edited = OpaqueImage(800, 600, Fill::Noise, 4);
    auto other = OpaqueImage(800, 600, Fill::Stripes, 5);
    auto last = OpaqueImage(500, 900, Fill::Noise, 6);
    ASSERT_TRUE(first && edited && other && last);
    struct Step {
        std::shared_ptr<Bitmap> image;
        bool viewOnly;
        Rect visible;
        double zoom;
        RectF changed;
        int later;         // milliseconds since the step before
        bool fireTimer;    // the deferred rebuild is made; else it is dropped
        bool paintless;    // nothing to repaint
    };
    const RectF whole(0, 0, 0, 0);
    const Rect view(0, 0, 400, 300), moved(100, 50, 400, 300), wide(-20, 700, 5000, 80);
    // After the first paint of a thumbnail's size one more paint changes its translucent pixels.
    const Step steps[] = {
        {first, false, view, 1.0, whole, 1000, true, false},                    // the first thumbnail
        {first, false, view, 1.0, RectF(10, 10, 20, 20), 10, false, false},     // an edit: the rebuild waits
        {edited, false, view, 1.0, RectF(0, 0, 800, 600), 10, false, true},     // another
        {edited, true, moved, 1.0, whole, 10, false, false},                    // the view scrolls
        {edited, true, moved, 1.0, whole, 10, false, true},                     // the same again
        {edited, true, moved, 2.0, whole, 10, false, false},                    // and zooms
        {edited, false, moved, 2.0, RectF(0, 0, 800, 600), 300, false, false},  // rebuilt at once
        {edited, false, moved, 2.0, RectF(5, 5, 1, 1), 5, false, true},
        {other, false, moved, 2.0, RectF(0, 0, 800, 600), 5, true, false},      // the timer's rebuild
        {nullptr, false, view, 1.0, whole, 5, false, false},                    // the map closed
        {nullptr, false, view, 1.0, whole, 5, false, true},
        {last, false, wide, 0.5, whole, 1000, false, false},                    // another map, at once
        {last, false, wide, 0.5, RectF(1, 1, 1, 1), 10, false, false},
        {last, false, wide, 0.5, RectF(1, 1, 1, 1), 10, false, true},
    };
    int paints = 0;
    const auto freshPane = [&] {
        if (m_map != nullptr) {
            m_top->m_aui.DetachPane(m_map);
            m_map->Destroy();
        }
        CMiniMapWnd::ResetThrottle();
        m_map = new CMiniMapWnd(m_top);
        m_top->m_aui.AddPane(m_map, wxAuiPaneInfo().Name("Mini Map").Caption("Mini Map").Center());
        m_top->m_aui.Update();
        m_map->Bind(wxEVT_PAINT, [&paints](wxPaintEvent& e) {
            ++paints;
            e.Skip();
        });
        Settle();
    };
    std::vector<wxImage> plain;
    std::vector<BYTE> thumbnail;
    for (const bool everyUpdate : {true, false}) {
        freshPane();
        g_now = 100000;
        int step = 0;
        for (const Step& s : steps) {
            SCOPED_TRACE(testing::Message() << "step " << step << (everyUpdate ? ", repainting every update" : ""));
            g_now += s.later;
            Send(s.image, s.viewOnly, s.visible, s.zoom, s.changed);
            if (everyUpdate)
                m_map->Refresh(false);
            if (s.fireTimer) {
                FireTimer();
                if (everyUpdate)
                    m_map->Refresh(false);
            } else {
                m_map->GetRefreshTimer().Stop();   // it would fire at a time of its own
            }
            paints = 0;
            Settle();
            if (everyUpdate) {
                plain.push_back(ShownPane(m_map));
            } else {
                EXPECT_TRUE(SamePicture(ShownPane(m_map), plain[size_t(step)]));
                if (s.paintless) {
                    EXPECT_EQ(paints, 0);
                }
            }
            if (!everyUpdate && s.image == other)
                thumbnail = BytesOf(m_map->GetThumbnail());
            ++step;
        }
    }
    // The last thumbnail of the first map (the pending area covering all of it by then).
    ASSERT_FALSE(thumbnail.empty());
    freshPane();
    g_now += 1000;
    Send(other, false, moved, 2.0, whole);
    FireTimer();
    EXPECT_TRUE(BytesOf(m_map->GetThumbnail()) == thumbnail);
}

// Small edits of a big map, each changing a part of the same shared image (as the view's back
// buffer changes) and rebuilding at once or through the timer: the thumbnail after them is the
// one a full rebuild of the final image makes, byte for byte, drawn plainly and in bands.
TEST_F(MiniMapWndTest, TheThumbnailAfterSmallEditsEqualsAFullRebuild)
{
    for (const int bands : {1, 0}) {
        SCOPED_TRACE(testing::Message() << "bands " << bands);
        CMiniMapWnd::SetThumbnailBands(bands);
        const int w = 1600, h = 1200;
        auto image = SeededImage(w, h, Fill::Noise, 9);
        ASSERT_TRUE(image);
        BYTE* pixels = KeptPixelsOf(image.get());
        ASSERT_NE(pixels, nullptr);
        const auto freshPane = [&] {
            m_top->m_aui.DetachPane(m_map);
            m_map->Destroy();
            CMiniMapWnd::ResetThrottle();
            m_map = new CMiniMapWnd(m_top);
            m_top->m_aui.AddPane(m_map, wxAuiPaneInfo().Name("Mini Map").Caption("Mini Map").Center());
            m_top->m_aui.Update();
            Pump(20);
        };
        freshPane();
        g_now += 1000;
        Send(image, false, Rect(0, 0, 100, 100), 1.0, RectF(0, 0, 0, 0));
        FireTimer();
        uint32_t state = 77u + uint32_t(bands);
        const auto next = [&state] {
            state = state * 1664525u + 1013904223u;
            return state >> 8;
        };
        for (int edit = 0; edit < 14; ++edit) {
            // a small opaque patch anywhere, an edge included
            const int pw = 1 + int(next() % 60), ph = 1 + int(next() % 60);
            const int x = edit == 3 ? w - pw : int(next() % unsigned(w - pw)), y = edit == 5 ? 0 : int(next() % unsigned(h - ph));
            const uint32_t colour = 0xff000000u | next();
            for (int row = y; row < y + ph; ++row)
                for (int col = x; col < x + pw; ++col)
                    std::memcpy(pixels + (size_t(row) * size_t(w) + size_t(col)) * 4, &colour, 4);
            const bool soon = next() % 3 == 0;
            g_now += soon ? 10 : 300;
            Send(image, false, Rect(0, 0, 100, 100), 1.0, RectF(float(x), float(y), float(pw), float(ph)));
            if (m_map->GetRefreshTimer().IsRunning() && next() % 2 == 0)
                FireTimer();
        }
        if (m_map->GetRefreshTimer().IsRunning())
            FireTimer();
        const std::vector<BYTE> edited = BytesOf(m_map->GetThumbnail());
        ASSERT_FALSE(edited.empty());
        freshPane();
        g_now += 1000;
        Send(image, false, Rect(0, 0, 100, 100), 1.0, RectF(0, 0, 0, 0));
        FireTimer();
        const std::vector<BYTE> full = BytesOf(m_map->GetThumbnail());
        size_t differ = 0;
        for (size_t i = 0; i < std::min(full.size(), edited.size()); ++i)
            differ += full[i] != edited[i];
        EXPECT_EQ(edited.size(), full.size());
        EXPECT_EQ(differ, 0u);
    }
}

// A rebuild after a small change of a big map draws again only the bands of the thumbnail over
// the source rows that changed, whatever part the update names (the view may name less than its
// compose changed): after each edit the thumbnail is byte for byte the one a fresh mini map
// rebuilds from the whole image, while a patch redraws fewer than half of the rows and an update
// that changed no pixel redraws none.
TEST_F(MiniMapWndTest, ARebuildDrawsOnlyTheBandsOverChangedRowsAndEqualsAFullRebuild)
{
    const int w = 2048, h = 1536, pane = 256;
    struct Edit {
        int x, y, pw, ph;   // the patch painted (none when pw is 0)
        RectF named;        // the part the update names
    };
    const Edit edits[] = {
        {100, 100, 20, 20, RectF(100, 100, 20, 20)},
        {1900, h - 3, 60, 3, RectF(1900, REAL(h - 3), 60, 3)},
        {1500, 700, 9, 40, RectF(10, 10, 1, 1)},    // named elsewhere
        {0, 0, 0, 0, RectF(300, 300, 50, 50)},      // nothing changed
        {0, 0, w, 1, RectF(0, 0, 0, 0)},            // the top row, named as nothing
        {700, 900, 1, 1, RectF(700, 900, 1, 1)},
    };
    for (const int bands : {5, 16}) {
        SCOPED_TRACE(testing::Message() << "bands " << bands);
        CMiniMapWnd::SetThumbnailBands(bands);
        CMiniMapWnd::ResetThrottle();
        auto image = SeededImage(w, h, Fill::Noise, 21);
        ASSERT_TRUE(image);
        BYTE* pixels = KeptPixelsOf(image.get());
        auto* map = new CMiniMapWnd(m_top);
        map->SetSize(0, 0, pane, pane);
        g_now += 1000;
        map->SetMiniMap(image, Rect(0, 0, 100, 100), Zoomed(1.0), false, RectF(0, 0, 0, 0));
        g_now += 1000;
        map->SetMiniMap(image, Rect(0, 0, 100, 100), Zoomed(1.0), false, RectF(0, 0, 0, 0));
        ASSERT_NE(map->GetThumbnail(), nullptr);
        const int th = int(map->GetThumbnail()->GetHeight());
        EXPECT_EQ(map->GetLastRowsDrawn(), th);
        uint32_t colour = 0xff102030u;
        int step = 0;
        for (const Edit& e : edits) {
            SCOPED_TRACE(testing::Message() << "edit " << step++);
            colour = colour * 1664525u + 1013904223u;
            const uint32_t opaque = colour | 0xff000000u;
            for (int row = e.y; row < e.y + e.ph; ++row)
                for (int col = e.x; col < e.x + e.pw; ++col)
                    std::memcpy(pixels + (size_t(row) * size_t(w) + size_t(col)) * 4, &opaque, 4);
            g_now += 300;
            map->SetMiniMap(image, Rect(0, 0, 100, 100), Zoomed(1.0), false, e.named);
            const std::vector<BYTE> edited = BytesOf(map->GetThumbnail());
            if (e.pw == 0)
                EXPECT_EQ(map->GetLastRowsDrawn(), 0);
            else {
                EXPECT_GT(map->GetLastRowsDrawn(), 0);
                EXPECT_LT(2 * map->GetLastRowsDrawn(), th);
            }
            // the oracle: a fresh mini map's first rebuild of the whole image as it stands
            CMiniMapWnd::ResetThrottle();
            auto* fresh = new CMiniMapWnd(m_top);
            fresh->SetSize(0, 0, pane, pane);
            g_now += 1000;
            fresh->SetMiniMap(image, Rect(0, 0, 100, 100), Zoomed(1.0), false, RectF(0, 0, 0, 0));
            g_now += 1000;
            fresh->SetMiniMap(image, Rect(0, 0, 100, 100), Zoomed(1.0), false, RectF(0, 0, 0, 0));
            EXPECT_EQ(fresh->GetLastRowsDrawn(), th);
            EXPECT_TRUE(BytesOf(fresh->GetThumbnail()) == edited);
            fresh->Destroy();
        }
        map->Destroy();
        Pump(2);
    }
}
