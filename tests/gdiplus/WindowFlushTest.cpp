// The window graphics through the flat entry points, flushed into a cairo image surface that
// stands for the window: statuses, placement, orientation, colours and the handle registry.
#include <gtest/gtest.h>
#include <cairo.h>

#include <cstdint>
#include <vector>

#include "gdiplus/GdiplusAdditions.h"

namespace {

constexpr ARGB kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF, kWhite = 0xFFFFFFFF;
constexpr std::uint32_t kBackground = 0xFF808080; // the "window" before any flush

// A cairo context on an image surface, filled grey: the window a flush draws into.
class Target {
public:
    Target(int width, int height) : width_(width), height_(height)
    {
        surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
        cr_ = cairo_create(surface_);
        cairo_set_source_rgb(cr_, 128 / 255.0, 128 / 255.0, 128 / 255.0);
        cairo_paint(cr_);
        cairo_surface_flush(surface_);
    }
    ~Target()
    {
        cairo_destroy(cr_);
        cairo_surface_destroy(surface_);
    }
    Target(const Target&) = delete;
    Target& operator=(const Target&) = delete;

    cairo_t* Context() const { return cr_; }
    std::uint32_t Pixel(int x, int y) const
    {
        cairo_surface_flush(surface_);
        const unsigned char* data = cairo_image_surface_get_data(surface_);
        return reinterpret_cast<const std::uint32_t*>(data + y * cairo_image_surface_get_stride(surface_))[x];
    }
    // Pixels that differ from the background, as a bounding box (empty when none).
    struct Box { int left = 0, top = 0, right = 0, bottom = 0; bool empty = true; };
    Box Changed() const
    {
        Box box;
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x)
                if (Pixel(x, y) != kBackground) {
                    if (box.empty) {
                        box = {x, y, x + 1, y + 1, false};
                    } else {
                        box.left = std::min(box.left, x);
                        box.top = std::min(box.top, y);
                        box.right = std::max(box.right, x + 1);
                        box.bottom = std::max(box.bottom, y + 1);
                    }
                }
        return box;
    }

private:
    int width_, height_;
    cairo_surface_t* surface_ = nullptr;
    cairo_t* cr_ = nullptr;
};

void Fill(GpGraphics* graphics, ARGB colour, INT x, INT y, INT width, INT height)
{
    GpSolidFill* brush = nullptr;
    ASSERT_EQ(Ok, GdipCreateSolidFill(colour, &brush));
    EXPECT_EQ(Ok, GdipFillRectangleI(graphics, reinterpret_cast<GpBrush*>(brush), x, y, width, height));
    GdipDeleteBrush(reinterpret_cast<GpBrush*>(brush));
}

// Quadrants red (top left), green (top right), blue (bottom left), white (bottom right): shows
// position, orientation and mirroring at once.
void DrawQuadrants(GpGraphics* graphics, INT width, INT height)
{
    Fill(graphics, kRed, 0, 0, width / 2, height / 2);
    Fill(graphics, kGreen, width / 2, 0, width - width / 2, height / 2);
    Fill(graphics, kBlue, 0, height / 2, width / 2, height - height / 2);
    Fill(graphics, kWhite, width / 2, height / 2, width - width / 2, height - height / 2);
}

// The quadrant colour an image of (width, height) at (originX, originY) has at window (x, y).
std::uint32_t QuadrantAt(int x, int y, int originX, int originY, int width, int height)
{
    const bool right = x - originX >= width / 2, bottom = y - originY >= height / 2;
    return bottom ? (right ? kWhite : kBlue) : (right ? kGreen : kRed);
}

GpGraphics* MakeWindowGraphics(const Target& target, INT x, INT y, INT width, INT height)
{
    GpGraphics* graphics = nullptr;
    EXPECT_EQ(Ok, GdipCreateWindowGraphics(target.Context(), x, y, width, height, &graphics));
    return graphics;
}

} // namespace

TEST(WindowFlush, NullGraphicsIsInvalidParameter)
{
    EXPECT_EQ(InvalidParameter, GdipFlushClip(nullptr, FlushIntentionFlush, 0, 0, 10, 10));
    EXPECT_EQ(InvalidParameter, GdipFlushWindow(nullptr, FlushIntentionSync));
    EXPECT_EQ(InvalidParameter, GdipDeleteWindowGraphics(nullptr));
}

TEST(WindowFlush, CreationRefusesBadArguments)
{
    Target target(8, 8);
    GpGraphics* graphics = reinterpret_cast<GpGraphics*>(&target); // must be reset to null
    EXPECT_EQ(InvalidParameter, GdipCreateWindowGraphics(nullptr, 0, 0, 8, 8, &graphics));
    EXPECT_EQ(nullptr, graphics);
    EXPECT_EQ(InvalidParameter, GdipCreateWindowGraphics(target.Context(), 0, 0, 0, 8, &graphics));
    EXPECT_EQ(InvalidParameter, GdipCreateWindowGraphics(target.Context(), 0, 0, 8, -1, &graphics));
    EXPECT_EQ(nullptr, graphics);
    EXPECT_EQ(InvalidParameter, GdipCreateWindowGraphics(target.Context(), 0, 0, 8, 8, nullptr));
}

// While a device context of the graphics is handed out, the flush reports ObjectBusy and draws
// nothing; once it is released the same flush draws. Deleting is refused the same way.
TEST(WindowFlush, BusyGraphicsDrawsNothing)
{
    Target target(20, 20);
    GpGraphics* graphics = MakeWindowGraphics(target, 0, 0, 20, 20);
    ASSERT_NE(nullptr, graphics);
    Fill(graphics, kRed, 0, 0, 20, 20);
    HDC dc = nullptr;
    ASSERT_EQ(Ok, GdipGetDC(graphics, &dc));
    EXPECT_EQ(ObjectBusy, GdipFlushClip(graphics, FlushIntentionFlush, 0, 0, 20, 20));
    EXPECT_EQ(ObjectBusy, GdipFlushWindow(graphics, FlushIntentionFlush));
    EXPECT_TRUE(target.Changed().empty);
    EXPECT_EQ(ObjectBusy, GdipDeleteWindowGraphics(graphics));
    ASSERT_EQ(Ok, GdipReleaseDC(graphics, dc));
    // Refused deletion left it a window graphics.
    EXPECT_EQ(Ok, GdipFlushClip(graphics, FlushIntentionFlush, 0, 0, 20, 20));
    EXPECT_EQ(kRed, target.Pixel(10, 10));
    EXPECT_EQ(Ok, GdipDeleteWindowGraphics(graphics));
}

// Flushing a graphics on a bitmap returns Ok, flushes its drawing and touches no window, not
// even while window graphics are alive.
TEST(WindowFlush, BitmapGraphicsFlushesOnlyItself)
{
    Target target(20, 20);
    GpGraphics* window = MakeWindowGraphics(target, 0, 0, 20, 20);
    ASSERT_NE(nullptr, window);
    Fill(window, kBlue, 0, 0, 20, 20);

    std::vector<std::uint32_t> pixels(20 * 20, 0);
    GpBitmap* bitmap = nullptr;
    ASSERT_EQ(Ok, GdipCreateBitmapFromScan0(20, 20, 20 * 4, PixelFormat32bppPARGB,
                                            reinterpret_cast<BYTE*>(pixels.data()), &bitmap));
    GpGraphics* graphics = nullptr;
    ASSERT_EQ(Ok, GdipGetImageGraphicsContext(reinterpret_cast<GpImage*>(bitmap), &graphics));
    Fill(graphics, kRed, 0, 0, 20, 20);
    EXPECT_EQ(Ok, GdipFlushClip(graphics, FlushIntentionFlush, 0, 0, 20, 20));
    EXPECT_EQ(Ok, GdipFlushWindow(graphics, FlushIntentionSync));
    EXPECT_EQ(kRed, pixels[5 * 20 + 5]);
    EXPECT_TRUE(target.Changed().empty);

    GdipDeleteGraphics(graphics);
    GdipDisposeImage(reinterpret_cast<GpImage*>(bitmap));
    EXPECT_EQ(Ok, GdipDeleteWindowGraphics(window));
}

TEST(WindowFlush, ZeroSizeRectangleDrawsNothing)
{
    Target target(20, 20);
    GpGraphics* graphics = MakeWindowGraphics(target, 0, 0, 20, 20);
    ASSERT_NE(nullptr, graphics);
    Fill(graphics, kRed, 0, 0, 20, 20);
    EXPECT_EQ(Ok, GdipFlushClip(graphics, FlushIntentionFlush, 0, 0, 0, 20));
    EXPECT_EQ(Ok, GdipFlushClip(graphics, FlushIntentionFlush, 0, 0, 20, 0));
    EXPECT_EQ(Ok, GdipFlushClip(graphics, FlushIntentionFlush, 5, 5, 0, 0));
    EXPECT_EQ(Ok, GdipFlushClip(graphics, FlushIntentionFlush, 5, 5, -3, 4));
    EXPECT_TRUE(target.Changed().empty);
    EXPECT_EQ(Ok, GdipDeleteWindowGraphics(graphics));
}

// Both uses the screen drawing makes: a surface made for one clipping rectangle and flushed
// into it, and a client-size surface flushed into a clipping rectangle. Each lands one to one,
// upright, inside the rectangle only; the whole-surface flush covers the surface at its origin.
TEST(WindowFlush, PlacementAndOrientation)
{
    struct Case {
        const char* name;
        int originX, originY, width, height; // the surface
        int x, y, w, h;                      // the flushed rectangle
        bool whole;                          // GdipFlushWindow in place of GdipFlushClip
    };
    const Case cases[] = {
        {"clipping rectangle surface", 13, 21, 30, 17, 13, 21, 30, 17, false},
        {"client surface into a clipping rectangle", 0, 0, 64, 48, 13, 21, 30, 17, false},
        {"client surface, whole", 0, 0, 64, 48, 0, 0, 0, 0, true},
        {"offset surface, whole", 7, 5, 20, 10, 0, 0, 0, 0, true},
        {"rectangle reaching past the surface", 10, 10, 20, 20, 0, 0, 25, 64, false},
        {"odd sizes", 3, 4, 11, 7, 3, 4, 11, 7, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Target target(64, 48);
        GpGraphics* graphics = MakeWindowGraphics(target, c.originX, c.originY, c.width, c.height);
        ASSERT_NE(nullptr, graphics);
        DrawQuadrants(graphics, c.width, c.height);
        if (c.whole)
            EXPECT_EQ(Ok, GdipFlushWindow(graphics, FlushIntentionFlush));
        else
            EXPECT_EQ(Ok, GdipFlushClip(graphics, FlushIntentionFlush, c.x, c.y, c.w, c.h));
        EXPECT_EQ(Ok, GdipDeleteWindowGraphics(graphics));

        // Expected: the surface's pixels inside the flushed rectangle, the background elsewhere.
        int left = c.originX, top = c.originY, right = c.originX + c.width, bottom = c.originY + c.height;
        if (!c.whole) {
            left = std::max(left, c.x);
            top = std::max(top, c.y);
            right = std::min(right, c.x + c.w);
            bottom = std::min(bottom, c.y + c.h);
        }
        int wrong = 0;
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 64; ++x) {
                const bool inside = x >= left && x < right && y >= top && y < bottom;
                const std::uint32_t expected =
                    inside ? QuadrantAt(x, y, c.originX, c.originY, c.width, c.height) : kBackground;
                if (target.Pixel(x, y) != expected && wrong++ < 3)
                    ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << std::hex << target.Pixel(x, y)
                                  << ", expected " << expected;
            }
        EXPECT_EQ(0, wrong);
    }
}

// The window coordinates are the context's pixels from its user-space origin when the window
// graphics was made: a later change of the context's transformation, or a scale, does not move
// or scale the image.
TEST(WindowFlush, IgnoresContextScaleAndLaterTransforms)
{
    Target target(64, 48);
    cairo_translate(target.Context(), 5, 3);
    cairo_scale(target.Context(), 2, 2);
    GpGraphics* graphics = MakeWindowGraphics(target, 10, 10, 8, 6);
    ASSERT_NE(nullptr, graphics);
    DrawQuadrants(graphics, 8, 6);
    cairo_translate(target.Context(), 7, 7);
    EXPECT_EQ(Ok, GdipFlushWindow(graphics, FlushIntentionFlush));
    EXPECT_EQ(Ok, GdipDeleteWindowGraphics(graphics));
    const Target::Box box = target.Changed();
    ASSERT_FALSE(box.empty);
    EXPECT_EQ(15, box.left);
    EXPECT_EQ(13, box.top);
    EXPECT_EQ(23, box.right);
    EXPECT_EQ(19, box.bottom);
    EXPECT_EQ(kRed, target.Pixel(15, 13));
    EXPECT_EQ(kWhite, target.Pixel(22, 18));
    // The caller's transformation is as it left it.
    double x = 0, y = 0;
    cairo_user_to_device(target.Context(), &x, &y);
    EXPECT_DOUBLE_EQ(5 + 2 * 7, x);
    EXPECT_DOUBLE_EQ(3 + 2 * 7, y);
}

// Premultiplied pixels composite over the window as a drawn image does; untouched (transparent)
// parts of the surface leave the window as it was.
TEST(WindowFlush, TranslucentPixelsCompositeOverTheWindow)
{
    Target target(10, 10);
    GpGraphics* graphics = MakeWindowGraphics(target, 0, 0, 10, 10);
    ASSERT_NE(nullptr, graphics);
    Fill(graphics, 0x80FF0000, 0, 0, 5, 10); // half-transparent red on the left half
    EXPECT_EQ(Ok, GdipFlushWindow(graphics, FlushIntentionFlush));
    EXPECT_EQ(Ok, GdipDeleteWindowGraphics(graphics));
    const std::uint32_t mixed = target.Pixel(2, 5);
    EXPECT_EQ(0xFFu, mixed >> 24);
    EXPECT_NEAR(0x80 + 0x40, static_cast<int>((mixed >> 16) & 0xFF), 2); // 0.5 red + 0.5 * 0x80 grey
    EXPECT_NEAR(0x40, static_cast<int>((mixed >> 8) & 0xFF), 2);
    EXPECT_NEAR(0x40, static_cast<int>(mixed & 0xFF), 2);
    EXPECT_EQ(kBackground, target.Pixel(7, 5));
}

// A graphics the library allocates after a window graphics was deleted, even at the same
// address, is a plain bitmap graphics: its flush draws nothing into the old window.
TEST(WindowFlush, ReusedAddressIsNotAWindowGraphics)
{
    Target target(16, 16);
    GpGraphics* window = MakeWindowGraphics(target, 0, 0, 16, 16);
    ASSERT_NE(nullptr, window);
    Fill(window, kBlue, 0, 0, 16, 16); // what a stale entry would put on the window
    ASSERT_EQ(Ok, GdipDeleteWindowGraphics(window));

    std::vector<std::uint32_t> pixels(16 * 16, 0);
    GpBitmap* bitmap = nullptr;
    ASSERT_EQ(Ok, GdipCreateBitmapFromScan0(16, 16, 16 * 4, PixelFormat32bppPARGB,
                                            reinterpret_cast<BYTE*>(pixels.data()), &bitmap));
    std::vector<GpGraphics*> made;
    bool reused = false;
    for (int i = 0; i < 64 && !reused; ++i) {
        GpGraphics* graphics = nullptr;
        ASSERT_EQ(Ok, GdipGetImageGraphicsContext(reinterpret_cast<GpImage*>(bitmap), &graphics));
        made.push_back(graphics);
        reused = graphics == window;
    }
    RecordProperty("address_reused", reused ? "yes" : "no");
    for (GpGraphics* graphics : made) {
        Fill(graphics, kRed, 0, 0, 16, 16);
        EXPECT_EQ(Ok, GdipFlushClip(graphics, FlushIntentionFlush, 0, 0, 16, 16));
        EXPECT_EQ(Ok, GdipFlushWindow(graphics, FlushIntentionFlush));
    }
    EXPECT_TRUE(target.Changed().empty);
    for (GpGraphics* graphics : made)
        GdipDeleteGraphics(graphics);
    GdipDisposeImage(reinterpret_cast<GpImage*>(bitmap));
}

// The deleter takes any graphics; one on a bitmap is deleted as GdipDeleteGraphics would.
TEST(WindowFlush, DeleterTakesABitmapGraphics)
{
    GpBitmap* bitmap = nullptr;
    ASSERT_EQ(Ok, GdipCreateBitmapFromScan0(4, 4, 0, PixelFormat32bppPARGB, nullptr, &bitmap));
    GpGraphics* graphics = nullptr;
    ASSERT_EQ(Ok, GdipGetImageGraphicsContext(reinterpret_cast<GpImage*>(bitmap), &graphics));
    EXPECT_EQ(Ok, GdipDeleteWindowGraphics(graphics));
    GdipDisposeImage(reinterpret_cast<GpImage*>(bitmap));
}
