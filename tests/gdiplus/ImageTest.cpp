// Image, Bitmap and ImageAttributes: memory bitmaps over the caller's pixels, locking, cloning,
// file round trips through the library's encoders, and images drawn with source rectangles and
// colour adjustments.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>
#include "WrapperTestSupport.h"

using namespace Gdiplus;
using namespace wrapper_test;

namespace {

ARGB PixelOf(Bitmap& b, INT x, INT y)
{
    Color c;
    b.GetPixel(x, y, &c);
    return c.GetValue();
}

// 8 x 8: the left half red, the right half blue.
void PaintHalves(Bitmap& b)
{
    Graphics g(&b);
    SolidBrush red(Color{Red}), blue(Color{Blue});
    g.FillRectangle(&red, 0, 0, 4, 8);
    g.FillRectangle(&blue, 4, 0, 4, 8);
}

} // namespace

TEST(Bitmap, InMemoryPixelsAndLocking)
{
    Bitmap b(6, 4, PixelFormat32bppPARGB);
    EXPECT_EQ(Ok, b.GetLastStatus());
    EXPECT_EQ(6u, b.GetWidth());
    EXPECT_EQ(4u, b.GetHeight());
    EXPECT_EQ(PixelFormat32bppPARGB, b.GetPixelFormat());
    EXPECT_EQ(ImageTypeBitmap, b.GetType());
    RectF bounds;
    Unit unit;
    EXPECT_EQ(Ok, b.GetBounds(&bounds, &unit));
    EXPECT_EQ(UnitPixel, unit);
    EXPECT_FLOAT_EQ(6, bounds.Width);
    SizeF size;
    EXPECT_EQ(Ok, b.GetPhysicalDimension(&size));
    EXPECT_FLOAT_EQ(4, size.Height);
    EXPECT_NE(0u, b.GetFlags() & 2);  // the image has alpha

    EXPECT_EQ(Ok, b.SetPixel(1, 2, Color(0x80FF0000)));
    EXPECT_COLOR(0x80FF0000, PixelOf(b, 1, 2));  // read back straight, kept premultiplied

    BitmapData data;
    Rect area(2, 1, 3, 2);
    ASSERT_EQ(Ok, b.LockBits(&area, ImageLockModeWrite, PixelFormat32bppARGB, &data));
    EXPECT_EQ(3u, data.Width);
    EXPECT_EQ(2u, data.Height);
    for (UINT y = 0; y < data.Height; ++y) {
        auto* row = reinterpret_cast<UINT32*>(static_cast<BYTE*>(data.Scan0) + y * data.Stride);
        for (UINT x = 0; x < data.Width; ++x)
            row[x] = Green;
    }
    EXPECT_EQ(Ok, b.UnlockBits(&data));
    EXPECT_COLOR(Green, PixelOf(b, 2, 1));
    EXPECT_COLOR(Green, PixelOf(b, 4, 2));
    EXPECT_EQ(0u, PixelOf(b, 5, 2) >> 24);  // outside the locked area nothing changed

    ASSERT_EQ(Ok, b.LockBits(&area, ImageLockModeRead, PixelFormat32bppPARGB, &data));
    EXPECT_EQ(Green, *static_cast<UINT32*>(data.Scan0));
    b.UnlockBits(&data);

    EXPECT_EQ(InvalidParameter, b.GetPixel(6, 0, nullptr));
    Color outside;
    EXPECT_NE(Ok, b.GetPixel(60, 0, &outside));
    EXPECT_NE(Ok, b.GetLastStatus());
    EXPECT_EQ(Ok, b.GetLastStatus());
}

// A lock of part of a bitmap, in the bitmap's own format or another, writes back only that part.
TEST(Bitmap, PartialLockWritesOnlyItsPart)
{
    for (PixelFormat bitmapFormat : {PixelFormat32bppPARGB, PixelFormat32bppARGB}) {
        for (PixelFormat lockFormat : {PixelFormat32bppPARGB, PixelFormat32bppARGB}) {
            Bitmap b(6, 4, bitmapFormat);
            BitmapData data;
            Rect area(2, 1, 3, 2);
            ASSERT_EQ(Ok, b.LockBits(&area, ImageLockModeRead | ImageLockModeWrite, lockFormat, &data));
            EXPECT_EQ(3u, data.Width);
            EXPECT_EQ(2u, data.Height);
            for (UINT y = 0; y < data.Height; ++y) {
                auto* row = reinterpret_cast<UINT32*>(static_cast<BYTE*>(data.Scan0) + INT(y) * data.Stride);
                for (UINT x = 0; x < data.Width; ++x)
                    row[x] = 0xFF00FF00;
            }
            EXPECT_EQ(Ok, b.UnlockBits(&data));
            for (INT y = 0; y < 4; ++y)
                for (INT x = 0; x < 6; ++x) {
                    const bool inside = area.Contains(x, y);
                    EXPECT_EQ(inside ? 0xFF00FF00u : 0u, PixelOf(b, x, y)) << x << "," << y;
                }
        }
    }
    Bitmap b(6, 4, PixelFormat32bppPARGB);
    BitmapData data;
    Rect beyond(4, 0, 3, 1);
    EXPECT_EQ(InvalidParameter, b.LockBits(&beyond, ImageLockModeWrite, PixelFormat32bppPARGB, &data));
}

// The library cannot draw on, and after a graphics has been made cannot lock, a bitmap past its
// largest side; drawn from, it leaves the target's graphics broken (the library's next image draw
// on it aborts the program). The wrappers refuse all three with a status, and everything after
// goes on without a crash. At the limit itself all work.
TEST(Bitmap, PastTheLargestSideGraphicsLocksAndDrawsAreRefused)
{
    struct Case {
        INT width, height;
        bool fits;
    };
    const Case cases[] = {
        {kMaxBitmapSide, 3, true},
        {3, kMaxBitmapSide, true},
        {kMaxBitmapSide + 1, 3, false},
        {3, kMaxBitmapSide + 1, false},
        {40000, 20, false},
    };
    Bitmap small(4, 4, PixelFormat32bppPARGB);
    Bitmap red(4, 4, PixelFormat32bppPARGB);
    Graphics(&red).Clear(Color{Red});
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.width << " x " << c.height);
        Bitmap b(c.width, c.height, PixelFormat32bppPARGB);
        ASSERT_EQ(Ok, b.GetLastStatus());
        {
            Graphics g(&b);
            EXPECT_EQ(c.fits ? Ok : ValueOverflow, g.GetLastStatus());
            SolidBrush red(Color{Red});
            g.SetClip(RectF(0, 0, 1e6f, 1e6f));
            g.FillRectangle(&red, 0, 0, c.width, c.height);
            g.DrawImage(&small, 0, 0);
            EXPECT_EQ(c.fits ? Ok : InvalidParameter, g.GetLastStatus());
        }
        // the bitmap as the source of a draw (every form), which makes the library's surface of
        // it; the target draws on afterwards
        Canvas target(8, 8);
        const Status drawn = c.fits ? Ok : ValueOverflow;
        EXPECT_EQ(drawn, target.graphics.DrawImage(&b, 0, 0));
        EXPECT_EQ(drawn, target.graphics.DrawImage(&b, RectF(0, 0, 8, 8)));
        EXPECT_EQ(drawn, target.graphics.DrawImage(&b, RectF(0, 0, 8, 8), 0, 0, 8, 3, UnitPixel));
        EXPECT_EQ(drawn, target.graphics.DrawImage(&b, Rect(0, 0, 8, 8), 0, 0, 8, 3, UnitPixel));
        const PointF corners[] = {{0, 0}, {8, 0}, {0, 8}};
        EXPECT_EQ(drawn, target.graphics.DrawImage(&b, corners, 3));
        EXPECT_EQ(drawn, target.graphics.DrawImage(&b, corners, 3, 0, 0, 3, 3, UnitPixel));
        EXPECT_EQ(drawn, target.graphics.DrawImage(&b, 0, 0, 0, 0, 3, 3, UnitPixel));
        target.graphics.Clear(Color{White});
        EXPECT_EQ(Ok, target.graphics.DrawImage(&red, RectF(0, 0, 4, 4), 0, 0, 4, 4, UnitPixel));
        EXPECT_EQ(Ok, target.graphics.DrawImage(&red, RectF(4, 4, 4, 4), 0, 0, 4, 4, UnitPixel));
        EXPECT_COLOR(Red, target.At(6, 6));

        Rect all(0, 0, c.width, c.height);
        Rect corner(c.width - 2, c.height - 2, 2, 2);
        BitmapData data;
        EXPECT_EQ(c.fits ? Ok : ValueOverflow, b.LockBits(&all, ImageLockModeRead, PixelFormat32bppPARGB, &data));
        if (c.fits) {
            // the far corner was filled through the graphics
            const auto* last = reinterpret_cast<const UINT32*>(static_cast<const BYTE*>(data.Scan0) +
                                                               std::ptrdiff_t(c.height - 1) * data.Stride);
            EXPECT_EQ(Red, last[c.width - 1]);
            EXPECT_EQ(Ok, b.UnlockBits(&data));
        }
        EXPECT_EQ(c.fits ? Ok : ValueOverflow, b.LockBits(&corner, ImageLockModeWrite, PixelFormat32bppARGB, &data));
        if (c.fits) {
            EXPECT_EQ(Ok, b.UnlockBits(&data));
        }
    }
}

TEST(Bitmap, OverTheCallersPixels)
{
    // Premultiplied: a half-transparent red fill is stored as 0x80800000.
    std::vector<UINT32> pargb(4 * 4, 0);
    {
        Bitmap b(4, 4, 4 * 4, PixelFormat32bppPARGB, reinterpret_cast<BYTE*>(pargb.data()));
        EXPECT_EQ(Ok, b.GetLastStatus());
        Graphics g(&b);
        SolidBrush half(Color(0x80FF0000));
        g.FillRectangle(&half, 0, 0, 2, 4);
        EXPECT_COLOR(0x80FF0000, PixelOf(b, 0, 0));
    }
    EXPECT_NEAR(0x80, int(pargb[0] >> 24), 1);
    EXPECT_NEAR(0x80, int((pargb[0] >> 16) & 0xFF), 1);
    EXPECT_EQ(0u, pargb[3]);

    // Straight ARGB keeps the colour channels whole; the caller's pixels are read as they are.
    std::vector<UINT32> argb(4 * 4, 0xFF0000FF);
    {
        Bitmap b(4, 4, 4 * 4, PixelFormat32bppARGB, reinterpret_cast<BYTE*>(argb.data()));
        EXPECT_EQ(PixelFormat32bppARGB, b.GetPixelFormat());
        EXPECT_COLOR(Blue, PixelOf(b, 3, 3));
        b.SetPixel(1, 1, Color(0x80FF0000));
    }
    EXPECT_EQ(0x80FF0000u, argb[1 * 4 + 1]);
}

TEST(Bitmap, ClonesResolutionAndRotation)
{
    Bitmap b(8, 8, PixelFormat32bppPARGB);
    PaintHalves(b);

    Bitmap* right = b.Clone(Rect(4, 2, 4, 3), PixelFormat32bppARGB);
    ASSERT_NE(nullptr, right);
    EXPECT_EQ(4u, right->GetWidth());
    EXPECT_EQ(3u, right->GetHeight());
    EXPECT_EQ(PixelFormat32bppARGB, right->GetPixelFormat());
    EXPECT_COLOR(Blue, PixelOf(*right, 0, 0));
    delete right;

    Image* copy = b.Clone();
    ASSERT_NE(nullptr, copy);
    Bitmap* copyBitmap = dynamic_cast<Bitmap*>(copy);  // a cloned bitmap is a Bitmap
    ASSERT_NE(nullptr, copyBitmap);
    EXPECT_COLOR(Red, PixelOf(*copyBitmap, 0, 0));
    delete copy;

    EXPECT_EQ(Ok, b.SetResolution(300, 150));
    EXPECT_FLOAT_EQ(300, b.GetHorizontalResolution());
    EXPECT_FLOAT_EQ(150, b.GetVerticalResolution());

    Bitmap tall(2, 6, PixelFormat32bppPARGB);
    tall.SetPixel(0, 0, Color{Red});
    EXPECT_EQ(Ok, tall.RotateFlip(Rotate90FlipNone));  // clockwise: the top-left goes top-right
    EXPECT_EQ(6u, tall.GetWidth());
    EXPECT_EQ(2u, tall.GetHeight());
    EXPECT_COLOR(Red, PixelOf(tall, 5, 0));
}

// Each encoder writes a file the loader reads back: same size, same colours (lossy JPEG roughly).
TEST(Image, FileRoundTrips)
{
    struct Format {
        const char16_t* mime;
        const char* file;
        int tolerance;
    };
    const Format formats[] = {{u"image/png", "halves.png", 0},
                              {u"image/bmp", "halves.bmp", 0},
                              {u"image/gif", "halves.gif", 8},
                              {u"image/tiff", "halves.tiff", 0},
                              {u"image/jpeg", "halves.jpg", 40}};
    TempFolder folder;
    Bitmap source(8, 8, PixelFormat32bppARGB);
    PaintHalves(source);
    for (const Format& f : formats) {
        CLSID clsid;
        ASSERT_GE(GetEncoderClsid(f.mime, &clsid), 0) << f.file;
        std::u16string path = folder.File(f.file);
        ASSERT_EQ(Ok, source.Save(path.c_str(), &clsid)) << f.file;

        Image* image = Image::FromFile(path.c_str());
        ASSERT_NE(nullptr, image);
        EXPECT_EQ(Ok, image->GetLastStatus()) << f.file;
        EXPECT_EQ(8u, image->GetWidth()) << f.file;
        Bitmap* bitmap = dynamic_cast<Bitmap*>(image);  // raster files load as bitmaps
        ASSERT_NE(nullptr, bitmap) << f.file;
        EXPECT_COLOR_NEAR(Red, PixelOf(*bitmap, 1, 4), f.tolerance) << f.file;
        EXPECT_COLOR_NEAR(Blue, PixelOf(*bitmap, 6, 4), f.tolerance) << f.file;
        delete image;

        Bitmap direct(path.c_str());
        EXPECT_EQ(Ok, direct.GetLastStatus()) << f.file;
        EXPECT_EQ(8u, direct.GetHeight()) << f.file;
        Bitmap* loaded = Bitmap::FromFile(path.c_str());
        EXPECT_COLOR_NEAR(Blue, PixelOf(*loaded, 7, 7), f.tolerance) << f.file;
        delete loaded;
    }
    CLSID none;
    EXPECT_EQ(-1, GetEncoderClsid(u"image/x-none", &none));
}

TEST(Image, MissingFilesReportAStatus)
{
    TempFolder folder;
    std::u16string missing = folder.File("missing.png");
    Image* image = Image::FromFile(missing.c_str());
    ASSERT_NE(nullptr, image);  // as in GDI+: an object whose status tells the failure
    EXPECT_NE(Ok, image->GetLastStatus());
    EXPECT_EQ(0u, image->GetWidth());
    delete image;
    Bitmap bitmap(missing.c_str());
    EXPECT_NE(Ok, bitmap.GetLastStatus());

    std::u16string junk = folder.File("junk.png");
    FILE* f = std::fopen((folder.path / "junk.png").c_str(), "wb");
    ASSERT_NE(nullptr, f);
    std::fputs("not an image", f);
    std::fclose(f);
    Bitmap bad(junk.c_str());
    EXPECT_NE(Ok, bad.GetLastStatus());
}

TEST(Graphics, DrawImageForms)
{
    Bitmap halves(8, 8, PixelFormat32bppPARGB);
    PaintHalves(halves);
    Canvas c(100, 100);
    Graphics& g = c.graphics;
    g.SetInterpolationMode(InterpolationModeNearestNeighbor);

    EXPECT_EQ(Ok, g.DrawImage(&halves, 0, 0));
    EXPECT_COLOR(Red, c.At(1, 1));
    EXPECT_COLOR(Blue, c.At(6, 1));
    EXPECT_COLOR(White, c.At(9, 1));

    EXPECT_EQ(Ok, g.DrawImage(&halves, RectF(20, 0, 40, 16)));  // stretched
    EXPECT_COLOR(Red, c.At(30, 8));
    EXPECT_COLOR(Blue, c.At(50, 8));
    EXPECT_COLOR(White, c.At(62, 8));

    // Only the right half, stretched onto the destination (the outer source pixel of each edge
    // blends with what lies beyond it: see DrawImageIsAlwaysBilinear).
    g.Clear(Color{White});
    EXPECT_EQ(Ok, g.DrawImage(&halves, RectF(0, 0, 40, 40), 4, 0, 4, 8, UnitPixel));
    EXPECT_EQ(0, c.CountNot(Rect(6, 6, 28, 28), Blue));
    EXPECT_COLOR(White, c.At(45, 20));
    g.Clear(Color{White});
    EXPECT_EQ(Ok, g.DrawImage(&halves, Rect(0, 0, 40, 40), 0, 0, 4, 8, UnitPixel));
    EXPECT_EQ(0, c.CountNot(Rect(6, 6, 28, 28), Red));
    g.Clear(Color{White});
    EXPECT_EQ(Ok, g.DrawImage(&halves, RectF(0, 0, 40, 40), RectF(4, 0, 4, 8), UnitPixel));
    EXPECT_EQ(0, c.CountNot(Rect(6, 6, 28, 28), Blue));
    g.Clear(Color{White});
    EXPECT_EQ(Ok, g.DrawImage(&halves, 10.f, 10.f, 0.f, 0.f, 4.f, 8.f, UnitPixel));
    EXPECT_COLOR(Red, c.At(12, 14));
    EXPECT_COLOR(White, c.At(16, 14));

    // A destination parallelogram: upper-left, upper-right and lower-left corners.
    g.Clear(Color{White});
    const PointF plg[] = {{50, 50}, {90, 50}, {50, 90}};
    EXPECT_EQ(Ok, g.DrawImage(&halves, plg, 3, 4, 0, 4, 8, UnitPixel));
    EXPECT_EQ(0, c.CountNot(Rect(56, 56, 28, 28), Blue));
    EXPECT_COLOR(White, c.At(45, 70));
    EXPECT_COLOR(White, c.At(95, 70));
    Matrix world;
    g.GetTransform(&world);
    EXPECT_TRUE(world.IsIdentity());  // the parallelogram's transform is undone
    g.Clear(Color{White});
    const Point skew[] = {{50, 50}, {90, 50}, {70, 90}};  // sheared to the right
    EXPECT_EQ(Ok, g.DrawImage(&halves, skew, 3, 4, 0, 4, 8, UnitPixel));
    EXPECT_COLOR(Blue, c.At(80, 80));
    EXPECT_COLOR(White, c.At(58, 80));
    const Point iplg[] = {{0, 0}, {40, 0}, {0, 40}};
    EXPECT_EQ(Ok, g.DrawImage(&halves, iplg, 3));
    EXPECT_COLOR(Red, c.At(10, 20));
    EXPECT_COLOR(Blue, c.At(30, 20));
    EXPECT_EQ(Ok, g.GetLastStatus());
}

// A draw that shrinks its source so far that one device pixel spans tens of thousands of source
// pixels overflows the library's fixed-point map of the image (the graphics is left broken and
// the next image draw aborts the program). Such draws are left out with Ok; the graphics draws on.
// A strong shrink below that limit is drawn.
TEST(Graphics, DrawImageLeavesOutShrinksPastTheLibrarysReach)
{
    Bitmap small(4, 4, PixelFormat32bppPARGB);
    Graphics(&small).Clear(Color{Red});
    Bitmap wide(1000, 4, PixelFormat32bppPARGB);
    Graphics(&wide).Clear(Color{Red});
    struct Case {
        const char* name;
        Bitmap* image;
        RectF dest, source;
        REAL worldScale;
    };
    const Case cases[] = {
        {"a source rectangle far beyond the image", &small, RectF(0, 0, 4, 4), RectF(0, 0, 200000, 4), 1},
        {"a source far beyond in height", &small, RectF(0, 0, 4, 4), RectF(0, 0, 4, 1e6f), 1},
        {"a source around the image", &small, RectF(0, 0, 4, 4), RectF(-1e6f, 0, 1e6f + 4, 4), 1},
        {"a wide image into a fiftieth of a pixel", &wide, RectF(0.5f, 0, 0.02f, 4), RectF(0, 0, 1000, 4), 1},
        {"a wide image under a shrinking transform", &wide, RectF(20000, 0, 1000, 4), RectF(0, 0, 1000, 4),
         2e-5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Canvas target(8, 8);
        target.graphics.ScaleTransform(c.worldScale, 1);
        EXPECT_EQ(Ok, target.graphics.DrawImage(c.image, c.dest, c.source.X, c.source.Y, c.source.Width,
                                                c.source.Height, UnitPixel));
        const PointF corners[] = {{c.dest.X, c.dest.Y}, {c.dest.X + c.dest.Width, c.dest.Y},
                                  {c.dest.X, c.dest.Y + c.dest.Height}};
        EXPECT_EQ(Ok, target.graphics.DrawImage(c.image, corners, 3, c.source.X, c.source.Y, c.source.Width,
                                                c.source.Height, UnitPixel));
        target.graphics.ResetTransform();
        target.graphics.Clear(Color{White});
        EXPECT_EQ(Ok, target.graphics.DrawImage(&small, RectF(0, 0, 8, 8), 0, 0, 4, 4, UnitPixel));
        EXPECT_COLOR(Red, target.At(4, 4));
    }
    // 1,000 source pixels into two pixels are drawn.
    Canvas target(8, 8);
    EXPECT_EQ(Ok, target.graphics.DrawImage(&wide, RectF(2, 0, 2, 8), 0, 0, 1000, 4, UnitPixel));
    EXPECT_COLOR(Red, target.At(2, 4));
    EXPECT_COLOR(White, target.At(5, 4));
}

// libgdiplus 6.1 draws a scaled source rectangle bilinearly whatever the interpolation mode; the
// layer honours nearest-neighbour for it: a boundary between two source pixels stays a step.
// Bilinear interpolation still makes it a ramp.
TEST(Graphics, DrawImageHonoursNearestNeighbourWithASourceRectangle)
{
    Bitmap halves(8, 8, PixelFormat32bppPARGB);
    PaintHalves(halves);
    Canvas c(40, 40);
    c.graphics.SetInterpolationMode(InterpolationModeNearestNeighbor);
    EXPECT_EQ(InterpolationModeNearestNeighbor, c.graphics.GetInterpolationMode());
    auto blended = [&c] {
        int n = 0;
        for (INT x = 10; x < 30; ++x) {
            ARGB p = c.At(x, 20);
            n += p != Red && p != Blue;
        }
        return n;
    };
    c.graphics.DrawImage(&halves, RectF(0, 0, 40, 40), 0, 0, 8, 8, UnitPixel);
    EXPECT_EQ(0, blended());
    c.graphics.DrawImage(&halves, RectF(0, 0, 40, 40));
    EXPECT_EQ(0, blended());
    c.graphics.SetInterpolationMode(InterpolationModeBilinear);
    c.graphics.DrawImage(&halves, RectF(0, 0, 40, 40), 0, 0, 8, 8, UnitPixel);
    EXPECT_GE(blended(), 2);
}

TEST(ImageAttributes, ColourMatrixKeysAndGamma)
{
    Bitmap halves(8, 8, PixelFormat32bppPARGB);
    PaintHalves(halves);
    Canvas c(40, 20);
    Graphics& g = c.graphics;
    g.SetInterpolationMode(InterpolationModeNearestNeighbor);

    // Rows give the contribution of red, green, blue, alpha and the constant: red becomes green,
    // alpha is halved.
    ColorMatrix swap = {{{0, 1, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 1, 0, 0}, {0, 0, 0, 0.5f, 0}, {0, 0, 0, 0, 1}}};
    ImageAttributes attributes;
    EXPECT_EQ(Ok, attributes.SetColorMatrix(&swap));
    EXPECT_EQ(Ok, g.DrawImage(&halves, RectF(0, 0, 8, 8), 0, 0, 8, 8, UnitPixel, &attributes));
    EXPECT_COLOR_NEAR(0xFF80FF80, c.At(1, 1), 3);  // half green over white
    EXPECT_COLOR_NEAR(0xFF8080FF, c.At(6, 1), 3);  // half blue over white

    ImageAttributes* copy = attributes.Clone();
    ASSERT_NE(nullptr, copy);
    EXPECT_EQ(Ok, attributes.ClearColorMatrix());
    g.DrawImage(&halves, RectF(10, 0, 8, 8), 0, 0, 8, 8, UnitPixel, &attributes);
    EXPECT_COLOR(Red, c.At(11, 1));
    g.DrawImage(&halves, RectF(20, 0, 8, 8), 0, 0, 8, 8, UnitPixel, copy);  // the clone kept it
    EXPECT_COLOR_NEAR(0xFF80FF80, c.At(21, 1), 3);
    delete copy;

    // A colour key drops the colours in its range.
    ImageAttributes keyed;
    EXPECT_EQ(Ok, keyed.SetColorKey(Color(0xFFF00000), Color(0xFFFF1010)));
    g.DrawImage(&halves, RectF(30, 0, 8, 8), 0, 0, 8, 8, UnitPixel, &keyed);
    EXPECT_COLOR(White, c.At(31, 1));
    EXPECT_COLOR(Blue, c.At(36, 1));
    EXPECT_EQ(Ok, keyed.ClearColorKey());
    g.DrawImage(&halves, RectF(30, 0, 8, 8), 0, 0, 8, 8, UnitPixel, &keyed);
    EXPECT_COLOR(Red, c.At(31, 1));

    // Gamma above one darkens the middle tones.
    Bitmap grey(2, 2, PixelFormat32bppARGB);
    for (INT y = 0; y < 2; ++y)
        for (INT x = 0; x < 2; ++x)
            grey.SetPixel(x, y, Color(0xFF808080));
    ImageAttributes gamma;
    EXPECT_EQ(Ok, gamma.SetGamma(2.2f));
    g.DrawImage(&grey, RectF(0, 10, 2, 2), 0, 0, 2, 2, UnitPixel, &gamma);
    EXPECT_LT(int(c.At(0, 10) & 0xFF), 0x60);
    EXPECT_EQ(Ok, gamma.Reset());
    g.DrawImage(&grey, RectF(0, 10, 2, 2), 0, 0, 2, 2, UnitPixel, &gamma);
    EXPECT_COLOR(0xFF808080, c.At(0, 10));

    EXPECT_EQ(Ok, gamma.SetWrapMode(WrapModeTileFlipXY, Color{Black}, 0));
    EXPECT_EQ(Ok, gamma.SetToIdentity());
    EXPECT_EQ(Ok, gamma.GetLastStatus());
}

// Each result of a colour matrix is clamped to 0..255, as GDI+ documents: an alpha factor above 1
// raises partly transparent pixels and leaves opaque ones opaque, one below 0 hides the image, a
// channel pushed below 0 is 0. The library would wrap those results round (an opaque pixel at
// 1.5 comes out at half its alpha). Checked against the matrix worked out per pixel, in every
// form of draw with attributes, from straight and premultiplied bitmaps.
TEST(ImageAttributes, ColourMatrixResultsAreClampedToTheirRange)
{
    const BYTE alphas[4] = {255, 160, 60, 0};
    for (const PixelFormat format : {PixelFormat32bppARGB, PixelFormat32bppPARGB}) {
        SCOPED_TRACE(format == PixelFormat32bppARGB ? "straight" : "premultiplied");
        Bitmap source(4, 1, format);
        for (INT x = 0; x < 4; ++x)
            source.SetPixel(x, 0, Color(alphas[x], 200, 100, 50));
        const auto matrix = [](REAL alpha, REAL added) {
            return ColorMatrix{{{1, 0, 0, 0, 0}, {0, 1, 0, 0, 0}, {0, 0, 1, 0, 0}, {0, 0, 0, alpha, 0}, {added, added, added, 0, 1}}};
        };
        struct Case {
            const char* what;
            ColorMatrix m;
            ColorAdjustType type;
        };
        const Case cases[] = {
            {"alpha x 1.5", matrix(1.5f, 0), ColorAdjustTypeBitmap},
            {"alpha x 3", matrix(3.0f, 0), ColorAdjustTypeBitmap},
            {"alpha x -0.2", matrix(-0.2f, 0), ColorAdjustTypeBitmap},
            {"alpha x 1.5 for every kind", matrix(1.5f, 0), ColorAdjustTypeDefault},
            {"channels less a half", matrix(1.0f, -0.5f), ColorAdjustTypeBitmap},
            {"alpha x 0.5", matrix(0.5f, 0), ColorAdjustTypeBitmap},
        };
        const auto clamped = [](double v) { return int(std::lround(std::clamp(v, 0.0, 1.0) * 255.0)); };
        using Form = std::function<Status(Graphics&, const ImageAttributes*)>;
        const std::pair<const char*, Form> forms[] = {
            {"rectangle", [&](Graphics& g, const ImageAttributes* a) {
                 return g.DrawImage(&source, RectF(0, 0, 4, 1), 0, 0, 4, 1, UnitPixel, a);
             }},
            {"whole-number rectangle", [&](Graphics& g, const ImageAttributes* a) {
                 return g.DrawImage(&source, Rect(0, 0, 4, 1), 0, 0, 4, 1, UnitPixel, a);
             }},
            {"parallelogram", [&](Graphics& g, const ImageAttributes* a) {
                 const PointF corners[3] = {PointF(0, 0), PointF(4, 0), PointF(0, 1)};
                 return g.DrawImage(&source, corners, 3, 0, 0, 4, 1, UnitPixel, a);
             }},
        };
        for (const Case& c : cases)
            for (const auto& [form, draw] : forms) {
                SCOPED_TRACE(std::string(c.what) + ", " + form);
                ImageAttributes attributes;
                ASSERT_EQ(Ok, attributes.SetColorMatrix(&c.m, ColorMatrixFlagsDefault, c.type));
                Canvas canvas(4, 1, 0x00000000);
                ASSERT_EQ(Ok, draw(canvas.graphics, &attributes));
                for (INT x = 0; x < 4; ++x) {
                    const double in[4] = {200 / 255.0, 100 / 255.0, 50 / 255.0, alphas[x] / 255.0};
                    int want[4];
                    for (int j = 0; j < 4; ++j)
                        want[j] = clamped(in[0] * c.m.m[0][j] + in[1] * c.m.m[1][j] + in[2] * c.m.m[2][j] +
                                          in[3] * c.m.m[3][j] + c.m.m[4][j]);
                    const Color got(canvas.At(x, 0));
                    EXPECT_NEAR(got.GetA(), want[3], 2) << "alpha of pixel " << x;
                    if (want[3] >= 100) {
                        EXPECT_NEAR(got.GetR(), want[0], 3) << "red of pixel " << x;
                        EXPECT_NEAR(got.GetG(), want[1], 3) << "green of pixel " << x;
                        EXPECT_NEAR(got.GetB(), want[2], 3) << "blue of pixel " << x;
                    }
                }
            }
    }
}
