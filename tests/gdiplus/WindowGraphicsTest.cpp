// The WindowGraphics class over a memory DC: its statuses, the busy state and what its
// destructor leaves behind.
#include <gtest/gtest.h>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include <memory>

#include "gdiplus/Gdiplus.h"

using namespace Gdiplus;

namespace {

// A 40 x 30 grey bitmap selected into a memory DC: the "window".
class MemoryWindow {
public:
    MemoryWindow() : bitmap_(40, 30, 32)
    {
        dc_.SelectObject(bitmap_);
        dc_.SetBackground(wxBrush(wxColour(0x80, 0x80, 0x80)));
        dc_.Clear();
    }
    wxDC& Dc() { return dc_; }
    // The DC's pixels (the DC lets the bitmap go first).
    wxImage Pixels()
    {
        dc_.SelectObject(wxNullBitmap);
        wxImage image = bitmap_.ConvertToImage();
        dc_.SelectObject(bitmap_);
        return image;
    }
    // Whether every pixel is still the grey background.
    bool Untouched()
    {
        const wxImage image = Pixels();
        for (int y = 0; y < image.GetHeight(); ++y)
            for (int x = 0; x < image.GetWidth(); ++x)
                if (image.GetRed(x, y) != 0x80 || image.GetGreen(x, y) != 0x80 || image.GetBlue(x, y) != 0x80)
                    return false;
        return true;
    }

private:
    wxBitmap bitmap_;
    wxMemoryDC dc_;
};

bool IsRed(const wxImage& image, int x, int y)
{
    return image.GetRed(x, y) == 255 && image.GetGreen(x, y) == 0 && image.GetBlue(x, y) == 0;
}

} // namespace

// Drawing coordinates are the bitmap's; the flushes put it at its origin in the DC.
TEST(WindowGraphics, FlushesAtItsOrigin)
{
    MemoryWindow window;
    {
        WindowGraphics graphics(window.Dc(), wxPoint(12, 9), wxSize(10, 6));
        ASSERT_EQ(Ok, graphics.GetLastStatus());
        ASSERT_NE(nullptr, graphics.GetNativeGraphics());
        SolidBrush red(Color(255, 0, 0));
        EXPECT_EQ(Ok, graphics.FillRectangle(&red, 0, 0, 10, 6));
        EXPECT_EQ(Ok, graphics.FlushWindow());
    }
    const wxImage image = window.Pixels();
    EXPECT_TRUE(IsRed(image, 12, 9));
    EXPECT_TRUE(IsRed(image, 21, 14));
    EXPECT_FALSE(IsRed(image, 11, 9));
    EXPECT_FALSE(IsRed(image, 22, 14));
    EXPECT_FALSE(IsRed(image, 21, 15));
}

TEST(WindowGraphics, WithoutSurfaceEverythingIsInvalidParameter)
{
    MemoryWindow window;
    WindowGraphics empty(window.Dc(), wxPoint(0, 0), wxSize(0, 10));
    EXPECT_EQ(nullptr, empty.GetNativeGraphics());
    EXPECT_EQ(InvalidParameter, empty.GetLastStatus());
    EXPECT_EQ(InvalidParameter, empty.FlushClip(0, 0, 10, 10));
    EXPECT_EQ(InvalidParameter, empty.FlushWindow());

    wxMemoryDC noBitmap; // no surface selected: no cairo context to copy into
    WindowGraphics detached(noBitmap, wxPoint(0, 0), wxSize(10, 10));
    EXPECT_EQ(nullptr, detached.GetNativeGraphics());
    EXPECT_EQ(InvalidParameter, detached.GetLastStatus());
}

// While its device context is handed out the graphics is busy: the flush reports ObjectBusy
// (also as the last status) and draws nothing, and draws once the device context is back.
TEST(WindowGraphics, BusyWhileTheDeviceContextIsOut)
{
    MemoryWindow window;
    WindowGraphics graphics(window.Dc(), wxPoint(0, 0), wxSize(40, 30));
    SolidBrush red(Color(255, 0, 0));
    graphics.FillRectangle(&red, 0, 0, 40, 30);
    HDC hdc = graphics.GetHDC();
    ASSERT_EQ(Ok, graphics.GetLastStatus());
    EXPECT_EQ(ObjectBusy, graphics.FlushClip(0, 0, 40, 30));
    EXPECT_EQ(ObjectBusy, graphics.GetLastStatus());
    EXPECT_TRUE(window.Untouched());
    graphics.ReleaseHDC(hdc);
    EXPECT_EQ(Ok, graphics.FlushClip(0, 0, 40, 30));
    EXPECT_TRUE(IsRed(window.Pixels(), 20, 15));
}

// The destructor deletes the graphics through the window deleter: a bitmap graphics the
// library makes afterwards, at the same address or not, flushes without touching the DC.
TEST(WindowGraphics, DestructorLeavesNoWindowGraphicsBehind)
{
    MemoryWindow window;
    GpGraphics* old = nullptr;
    {
        auto graphics = std::make_unique<WindowGraphics>(window.Dc(), wxPoint(0, 0), wxSize(40, 30));
        old = graphics->GetNativeGraphics();
        ASSERT_NE(nullptr, old);
        SolidBrush blue(Color(0, 0, 255));
        graphics->FillRectangle(&blue, 0, 0, 40, 30); // what a stale window graphics would flush
    }
    Bitmap bitmap(40, 30, PixelFormat32bppPARGB);
    Graphics graphics(&bitmap);
    RecordProperty("address_reused", graphics.GetNativeGraphics() == old ? "yes" : "no");
    SolidBrush red(Color(255, 0, 0));
    graphics.FillRectangle(&red, 0, 0, 40, 30);
    EXPECT_EQ(Ok, GdipFlushClip(graphics.GetNativeGraphics(), FlushIntentionFlush, 0, 0, 40, 30));
    EXPECT_EQ(Ok, GdipFlushWindow(graphics.GetNativeGraphics(), FlushIntentionFlush));
    EXPECT_TRUE(window.Untouched());
}
