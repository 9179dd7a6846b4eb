// Window graphics flushed into a real, shown window during its paint (runs under Xvfb), read
// back from the screen: position, orientation and colours, per clipping rectangle and as a
// client-size surface.
#include <gtest/gtest.h>
#include <cairo.h>
#include <unistd.h>

#include <wx/app.h>
#include <wx/dcclient.h>
#include <wx/frame.h>
#include <wx/graphics.h>
#include <wx/utils.h>

#include <functional>
#include <sstream>
#include <string>

#include "gdiplus/Gdiplus.h"

namespace {

constexpr ARGB kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF, kWhite = 0xFFFFFFFF;
constexpr ARGB kGrey = 0xFF808080; // the window's own background
constexpr int kWidth = 200, kHeight = 150;

// Quadrants of `area` (in drawing coordinates) red (top left), green (top right), blue
// (bottom left), white (bottom right): shows position, orientation and mirroring at once.
void DrawQuadrants(Gdiplus::Graphics& graphics, const wxRect& area)
{
    const int halfWidth = area.width / 2, halfHeight = area.height / 2;
    Gdiplus::SolidBrush red{Gdiplus::Color(kRed)}, green{Gdiplus::Color(kGreen)}, blue{Gdiplus::Color(kBlue)},
        white{Gdiplus::Color(kWhite)};
    EXPECT_EQ(Ok, graphics.FillRectangle(&red, area.x, area.y, halfWidth, halfHeight));
    EXPECT_EQ(Ok, graphics.FillRectangle(&green, area.x + halfWidth, area.y, area.width - halfWidth, halfHeight));
    EXPECT_EQ(Ok, graphics.FillRectangle(&blue, area.x, area.y + halfHeight, halfWidth, area.height - halfHeight));
    EXPECT_EQ(Ok, graphics.FillRectangle(&white, area.x + halfWidth, area.y + halfHeight, area.width - halfWidth,
                                         area.height - halfHeight));
}

cairo_t* CairoOf(wxDC& dc)
{
    wxGraphicsContext* gc = dc.GetGraphicsContext();
    return gc ? static_cast<cairo_t*>(gc->GetNativeContext()) : nullptr;
}

// A window (filling a frame's client area) whose paint handler clears it grey, then runs a
// given drawing; it records each paint's clipping rectangle.
class PaintWindow : public wxWindow {
public:
    explicit PaintWindow(wxFrame* frame) : wxWindow(frame, wxID_ANY, wxPoint(0, 0), wxSize(kWidth, kHeight))
    {
        SetBackgroundStyle(wxBG_STYLE_PAINT);
        Bind(wxEVT_PAINT, &PaintWindow::OnPaint, this);
    }
    std::function<void(PaintWindow&, wxPaintDC&)> draw;
    int paints = 0;
    wxRect clip; // of the last paint

    // Repaints the client area, or one rectangle of it, and waits (bounded) until the paint ran.
    bool Repaint(const wxRect* rect = nullptr)
    {
        const int before = paints;
        if (rect)
            RefreshRect(*rect, false);
        else
            Refresh(false);
        Update();
        for (int i = 0; i < 500 && paints == before; ++i) {
            wxYield();
            wxTheApp->ProcessPendingEvents();
            if (paints == before)
                wxMilliSleep(5);
        }
        return paints > before;
    }

    // Lets queued paints (showing, uncovering) run until none has come for a while.
    void Settle()
    {
        for (int quiet = 0, i = 0; quiet < 10 && i < 500; ++i) {
            const int before = paints;
            wxYield();
            wxTheApp->ProcessPendingEvents();
            wxMilliSleep(5);
            quiet = paints == before ? quiet + 1 : 0;
        }
    }

private:
    void OnPaint(wxPaintEvent&)
    {
        wxPaintDC dc(this);
        clip = GetUpdateRegion().GetBox();
        dc.SetBackground(wxBrush(wxColour(0x80, 0x80, 0x80)));
        dc.Clear();
        if (draw)
            draw(*this, dc);
        ++paints;
    }
};

// The client area of a window as it is on screen, read back from the window (RGB).
class ScreenCapture {
public:
    explicit ScreenCapture(wxWindow* window)
    {
        const wxSize size = window->GetClientSize();
        image_ = cairo_image_surface_create(CAIRO_FORMAT_RGB24, size.x, size.y);
        wxClientDC dc(window);
        if (cairo_t* cr = CairoOf(dc)) {
            double dx = 0, dy = 0;
            cairo_user_to_device(cr, &dx, &dy);
            cairo_t* read = cairo_create(image_);
            cairo_set_source_surface(read, cairo_get_target(cr), -dx, -dy);
            cairo_paint(read);
            cairo_destroy(read);
        }
        cairo_surface_flush(image_);
    }
    ~ScreenCapture() { cairo_surface_destroy(image_); }
    ScreenCapture(const ScreenCapture&) = delete;
    ScreenCapture& operator=(const ScreenCapture&) = delete;

    ARGB Pixel(int x, int y) const
    {
        const unsigned char* row = cairo_image_surface_get_data(image_) + y * cairo_image_surface_get_stride(image_);
        return reinterpret_cast<const std::uint32_t*>(row)[x] | 0xFF000000;
    }

private:
    cairo_surface_t* image_ = nullptr;
};

// A shown frame holding the paint window. The display is shared with other test processes, so
// the frame sits at a place of its own and a scenario spoilt by another window is repeated.
class WindowPaint : public ::testing::Test {
protected:
    void SetUp() override
    {
        const int slot = static_cast<int>(::getpid() % 20);
        frame = new wxFrame(nullptr, wxID_ANY, "flush", wxPoint(220 + slot % 4 * 220, 170 + slot / 4 * 170),
                            wxDefaultSize);
        frame->SetClientSize(kWidth, kHeight);
        window = new PaintWindow(frame);
        frame->Show();
        ASSERT_TRUE(window->Repaint());
        window->Settle();
        ASSERT_EQ(wxSize(kWidth, kHeight), window->GetClientSize());
    }
    void TearDown() override
    {
        frame->Destroy();
        wxTheApp->ProcessPendingEvents();
    }

    // Paints the window grey, then paints `rect` of it (all of it when empty) running `draw`,
    // and compares the screen: inside `rect` the quadrants of the surface `surface` at their
    // window place, grey elsewhere; the paint's clipping rectangle must be `rect`.
    void ExpectPaint(const std::function<void(PaintWindow&, wxPaintDC&)>& draw, const wxRect& rect,
                     const wxRect& surface)
    {
        const wxRect painted = rect.IsEmpty() ? wxRect(0, 0, kWidth, kHeight) : rect;
        std::string failure;
        for (int attempt = 0; attempt < 5; ++attempt) {
            frame->Raise();
            window->draw = nullptr;
            ASSERT_TRUE(window->Repaint());
            window->Settle();
            window->draw = draw;
            ASSERT_TRUE(window->Repaint(rect.IsEmpty() ? nullptr : &rect));
            const wxRect clip = window->clip;
            window->draw = nullptr; // a later expose paints grey and spoils this attempt
            failure = Compare(clip, painted, surface);
            if (failure.empty())
                return;
        }
        ADD_FAILURE() << failure;
    }

    std::string Compare(const wxRect& clip, const wxRect& painted, const wxRect& surface)
    {
        std::ostringstream out;
        if (clip != painted)
            out << "the paint's clipping rectangle was (" << clip.x << ", " << clip.y << ", " << clip.width
                << ", " << clip.height << ")\n";
        return out.str() + CompareScreen([&](int x, int y) {
                   if (!painted.Contains(x, y) || !surface.Contains(x, y))
                       return kGrey;
                   const bool right = x - surface.x >= surface.width / 2;
                   const bool bottom = y - surface.y >= surface.height / 2;
                   return bottom ? (right ? kWhite : kBlue) : (right ? kGreen : kRed);
               });
    }

    // The client area on screen against the colour expected at each pixel.
    std::string CompareScreen(const std::function<ARGB(int, int)>& expectedAt)
    {
        std::ostringstream out;
        ScreenCapture screen(window);
        int wrong = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const ARGB expected = expectedAt(x, y);
                if (screen.Pixel(x, y) != expected && wrong++ < 5)
                    out << "client pixel (" << x << ", " << y << ") is " << std::hex << screen.Pixel(x, y)
                        << ", expected " << expected << std::dec << "\n";
            }
        if (wrong)
            out << wrong << " pixels wrong\n";
        return out.str();
    }

    wxFrame* frame = nullptr;
    PaintWindow* window = nullptr;
};

} // namespace

// The view's use: one surface per paint at the size of the paint's clipping rectangle, drawn in
// window coordinates shifted by the rectangle's corner and flushed into that rectangle.
TEST_F(WindowPaint, SurfacePerClippingRectangle)
{
    const auto draw = [](PaintWindow& w, wxPaintDC& dc) {
        Gdiplus::WindowGraphics graphics(dc, w.clip.GetPosition(), w.clip.GetSize());
        ASSERT_EQ(Ok, graphics.GetLastStatus());
        graphics.TranslateTransform(static_cast<REAL>(-w.clip.x), static_cast<REAL>(-w.clip.y));
        DrawQuadrants(graphics, w.clip);
        EXPECT_EQ(Ok, graphics.FlushClip(w.clip.x, w.clip.y, w.clip.width, w.clip.height));
    };
    const wxRect rect(30, 40, 61, 41);
    ExpectPaint(draw, rect, rect);
}

// The ruler strips' use: a client-size surface, unshifted, flushed into the paint's clipping
// rectangle puts the surface's pixels of that rectangle at their place and leaves the rest of
// the window alone.
TEST_F(WindowPaint, ClientSurfaceIntoClippingRectangle)
{
    const auto draw = [](PaintWindow& w, wxPaintDC& dc) {
        Gdiplus::WindowGraphics graphics(dc, wxPoint(0, 0), w.GetClientSize());
        ASSERT_EQ(Ok, graphics.GetLastStatus());
        DrawQuadrants(graphics, wxRect(w.GetClientSize()));
        EXPECT_EQ(Ok, graphics.FlushClip(w.clip.x, w.clip.y, w.clip.width, w.clip.height));
    };
    ExpectPaint(draw, wxRect(70, 50, 80, 60), wxRect(0, 0, kWidth, kHeight)); // straddles the centre
}

// The whole-surface flush of a client-size surface covers the client area.
TEST_F(WindowPaint, WholeClientSurface)
{
    const auto draw = [](PaintWindow& w, wxPaintDC& dc) {
        Gdiplus::WindowGraphics graphics(dc, wxPoint(0, 0), w.GetClientSize());
        DrawQuadrants(graphics, wxRect(w.GetClientSize()));
        EXPECT_EQ(Ok, graphics.FlushWindow());
    };
    ExpectPaint(draw, wxRect(), wxRect(0, 0, kWidth, kHeight));
}

// Surfaces made one after another at the same size (the memory of one may serve the next): each
// starts transparent though the last was covered, and a half-transparent red composites over the
// window's grey as a drawn image does.
TEST_F(WindowPaint, EachNewSurfaceStartsClearAndCompositesOverTheWindow)
{
    const wxRect square(40, 30, 20, 10);
    const auto cover = [](PaintWindow& w, wxPaintDC& dc) {
        Gdiplus::WindowGraphics graphics(dc, wxPoint(0, 0), w.GetClientSize());
        DrawQuadrants(graphics, wxRect(w.GetClientSize()));
        EXPECT_EQ(Ok, graphics.FlushWindow());
    };
    const auto translucent = [&](PaintWindow& w, wxPaintDC& dc) {
        Gdiplus::WindowGraphics graphics(dc, wxPoint(0, 0), w.GetClientSize());
        Gdiplus::SolidBrush red{Gdiplus::Color(0x80FF0000)};
        EXPECT_EQ(Ok, graphics.FillRectangle(&red, square.x, square.y, square.width, square.height));
        EXPECT_EQ(Ok, graphics.FlushWindow());
    };
    // half of the red over half of the grey (0x80 of 0x80 premultiplied: 0x80 + 0x40 rounded)
    const ARGB mixed = 0xFFC04040;
    std::string failure;
    for (int attempt = 0; attempt < 5; ++attempt) {
        frame->Raise();
        failure.clear();
        for (int round = 0; round < 3 && failure.empty(); ++round) {
            window->draw = cover;
            ASSERT_TRUE(window->Repaint());
            window->draw = translucent;
            ASSERT_TRUE(window->Repaint());
            window->draw = nullptr;
            failure = CompareScreen([&](int x, int y) { return square.Contains(x, y) ? mixed : kGrey; });
        }
        if (failure.empty())
            return;
    }
    ADD_FAILURE() << failure;
}
