// Bitmaps over kept pixel memory: each is the bitmap a plain `new Bitmap` makes (bytes, format,
// flags, resolution, status), also when its memory was drawn on by a bitmap deleted before;
// drawing gives the same bytes; clones own their pixels; the kept memory keeps to its budget; a
// bitmap to clear hands kept memory out as it was, with its pixels.
#include <cstring>
#include <memory>
#include <random>
#include <vector>
#include "WrapperTestSupport.h"
#include "gdiplus/KeptPixels.h"

using namespace Gdiplus;

namespace {

// The raw bytes of a 32-bit bitmap in its own format, row by row; empty for another format.
std::vector<BYTE> RawBytes(Bitmap& b)
{
    std::vector<BYTE> out;
    const PixelFormat format = b.GetPixelFormat();
    if (format != PixelFormat32bppPARGB && format != PixelFormat32bppARGB && format != PixelFormat32bppRGB)
        return out;
    const Rect all(0, 0, INT(b.GetWidth()), INT(b.GetHeight()));
    BitmapData data;
    if (b.LockBits(&all, ImageLockModeRead, format, &data) != Ok)
        return out;
    for (INT y = 0; y < all.Height; ++y) {
        const BYTE* row = static_cast<const BYTE*>(data.Scan0) + y * data.Stride;
        out.insert(out.end(), row, row + all.Width * 4);
    }
    b.UnlockBits(&data);
    return out;
}

// Shapes, a gradient and text over the whole bitmap from a seed, with a few pixels set alone.
void Scribble(Bitmap& b, unsigned seed)
{
    std::mt19937 random(seed);
    const INT w = INT(b.GetWidth()), h = INT(b.GetHeight());
    const auto any = [&](INT range) { return REAL(random() % unsigned(std::max(range, 1))); };
    {
        Graphics g(&b);
        g.SetSmoothingMode(SmoothingModeAntiAlias);
        for (int i = 0; i < 12; ++i) {
            SolidBrush brush(Color(BYTE(40 + random() % 200), BYTE(random()), BYTE(random()), BYTE(random())));
            g.FillEllipse(&brush, any(w), any(h), 10 + any(w / 2), 10 + any(h / 2));
            Pen pen(Color(255, BYTE(random()), 0, BYTE(random())), 1 + any(6));
            g.DrawLine(&pen, any(w), any(h), any(w), any(h));
        }
        LinearGradientBrush ramp(PointF(0, 0), PointF(REAL(w), REAL(h)), Color(120, 255, 0, 0), Color(200, 0, 0, 255));
        g.FillRectangle(&ramp, any(w / 2), any(h / 2), REAL(w) / 3, REAL(h) / 3);
        FontFamily family(u"DejaVu Sans");
        Font font(&family, 18);
        SolidBrush ink(Color(255, 10, 20, 30));
        g.DrawString(u"Kept", -1, &font, PointF(any(w), any(h)), &ink);
    }
    b.SetPixel(0, 0, Color(255, 1, 2, 3));
    b.SetPixel(w - 1, h - 1, Color(128, 9, 8, 7));
}

// Compares all but the status (read once by the caller: reading clears it).
void ExpectSameBitmap(Bitmap& made, Bitmap& fresh)
{
    EXPECT_EQ(made.GetWidth(), fresh.GetWidth());
    EXPECT_EQ(made.GetHeight(), fresh.GetHeight());
    EXPECT_EQ(made.GetPixelFormat(), fresh.GetPixelFormat());
    EXPECT_EQ(made.GetFlags(), fresh.GetFlags());
    EXPECT_EQ(made.GetHorizontalResolution(), fresh.GetHorizontalResolution());
    EXPECT_EQ(made.GetVerticalResolution(), fresh.GetVerticalResolution());
    EXPECT_TRUE(RawBytes(made) == RawBytes(fresh)) << "pixel bytes";
}

struct KeptPixelsTest : ::testing::Test {
    void SetUp() override { FreeKeptPixels(); }
    void TearDown() override { FreeKeptPixels(); }
};

TEST_F(KeptPixelsTest, AClearedBitmapIsTheBitmapAPlainOneIsAlsoOverMemoryDrawnOnBefore)
{
    struct Case {
        INT w, h;
        PixelFormat format;
        bool kept;
    };
    const Case cases[] = {
        {1, 1, PixelFormat32bppPARGB, false},       {300, 200, PixelFormat32bppARGB, false},
        {1448, 1448, PixelFormat32bppPARGB, false}, // just under the least size kept
        {1449, 1448, PixelFormat32bppPARGB, true},  {2048, 1536, PixelFormat32bppARGB, true},
        {1, 2097152, PixelFormat32bppPARGB, false}, // past the largest side
        {2100, 1300, PixelFormat32bppRGB, false},   {1700, 1500, PixelFormat24bppRGB, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h << " format " << c.format);
        for (int round = 0; round < 2; ++round) {
            std::unique_ptr<Bitmap> made(NewClearedBitmap(c.w, c.h, c.format));
            Bitmap fresh(c.w, c.h, c.format);
            const Status status = made->GetLastStatus();
            EXPECT_EQ(status, fresh.GetLastStatus());
            ExpectSameBitmap(*made, fresh);
            if (status == Ok)
                Scribble(*made, unsigned(round + 1));
            const size_t before = KeptPixels().pieces;
            made.reset();
            // the drawn-on memory is kept only for the big 32-bit ARGB bitmaps; the next round reuses it
            EXPECT_EQ(KeptPixels().pieces, before + (c.kept ? 1 : 0));
        }
        FreeKeptPixels();
    }
    // bitmaps that cannot be made fail as a plain one does
    for (const auto& [w, h] : std::vector<std::pair<INT, INT>>{{0, 10}, {-5, 3000}, {40000, 40000}}) {
        std::unique_ptr<Bitmap> made(NewClearedBitmap(w, h, PixelFormat32bppPARGB));
        Bitmap fresh(w, h, PixelFormat32bppPARGB);
        const Status status = made->GetLastStatus();
        EXPECT_EQ(status, fresh.GetLastStatus()) << w << " x " << h;
        EXPECT_NE(status, Ok);
    }
    EXPECT_EQ(KeptPixels().pieces, 0u);
}

// Made over memory of its own at any size: its pixels found, drawn as a plain bitmap draws, kept
// afterwards only when big.
TEST_F(KeptPixelsTest, BitmapsWithTheirPixelsDrawAsPlainOnesAndKeepOnlyBigMemory)
{
    struct Case {
        INT w, h;
        PixelFormat format;
        bool pixels, kept;
    };
    const Case cases[] = {{1, 1, PixelFormat32bppPARGB, true, false},
                          {300, 200, PixelFormat32bppARGB, true, false},
                          {1600, 1400, PixelFormat32bppPARGB, true, true},
                          {300, 200, PixelFormat24bppRGB, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h << " format " << c.format);
        std::unique_ptr<Bitmap> made(NewClearedBitmapWithPixels(c.w, c.h, c.format));
        Bitmap plain(c.w, c.h, c.format);
        ASSERT_EQ(Ok, made->GetLastStatus());
        ExpectSameBitmap(*made, plain);
        BYTE* pixels = KeptPixelsOf(made.get());
        EXPECT_EQ(c.pixels, pixels != nullptr);
        Scribble(*made, 3);
        Scribble(plain, 3);
        EXPECT_TRUE(RawBytes(*made) == RawBytes(plain));
        // (premultiplied bitmaps hold their bytes as they are read)
        if (pixels != nullptr && c.format == PixelFormat32bppPARGB) {
            EXPECT_TRUE(std::vector<BYTE>(pixels, pixels + size_t(c.w) * size_t(c.h) * 4) == RawBytes(plain))
                << "the pixels found are the bitmap's";
        }
        made.reset();
        EXPECT_EQ(KeptPixels().pieces, c.kept ? 1u : 0u);
        FreeKeptPixels();
    }
    // a plain bitmap has none found
    Bitmap plain(64, 64, PixelFormat32bppPARGB);
    EXPECT_EQ(nullptr, KeptPixelsOf(&plain));
}

TEST_F(KeptPixelsTest, DrawingOnKeptMemoryGivesThePlainBitmapsBytes)
{
    for (PixelFormat format : {PixelFormat32bppPARGB, PixelFormat32bppARGB}) {
        for (unsigned seed : {5u, 6u, 7u}) {
            SCOPED_TRACE(testing::Message() << "format " << format << " seed " << seed);
            {
                std::unique_ptr<Bitmap> before(NewClearedBitmap(1600, 1400, format));
                Scribble(*before, seed + 100);
            }
            ASSERT_EQ(KeptPixels().pieces, 1u);
            std::unique_ptr<Bitmap> reused(NewClearedBitmap(1600, 1400, format));
            EXPECT_EQ(KeptPixels().pieces, 0u) << "the kept memory is taken";
            Bitmap plain(1600, 1400, format);
            Scribble(*reused, seed);
            Scribble(plain, seed);
            EXPECT_TRUE(RawBytes(*reused) == RawBytes(plain));
            // drawn from, the two give the same
            Bitmap a(400, 300, PixelFormat32bppPARGB), b(400, 300, PixelFormat32bppPARGB);
            Graphics(&a).DrawImage(reused.get(), RectF(0, 0, 400, 300), 100, 100, 1200, 900, UnitPixel);
            Graphics(&b).DrawImage(&plain, RectF(0, 0, 400, 300), 100, 100, 1200, 900, UnitPixel);
            EXPECT_TRUE(RawBytes(a) == RawBytes(b));
        }
    }
}

TEST_F(KeptPixelsTest, ClonesOwnTheirPixelsWhenTheKeptMemoryIsReused)
{
    std::unique_ptr<Bitmap> original(NewClearedBitmap(1500, 1500, PixelFormat32bppPARGB));
    Scribble(*original, 9);
    const std::vector<BYTE> drawn = RawBytes(*original);
    std::unique_ptr<Image> whole(original->Clone());
    std::unique_ptr<Bitmap> part(original->Clone(Rect(0, 0, 1500, 1500), PixelFormat32bppPARGB));
    ASSERT_NE(whole, nullptr);
    ASSERT_NE(part, nullptr);
    original.reset();
    std::unique_ptr<Bitmap> next(NewClearedBitmap(1500, 1500, PixelFormat32bppPARGB));
    EXPECT_EQ(KeptPixels().pieces, 0u);
    Graphics(next.get()).Clear(Color(255, 200, 100, 50));
    EXPECT_TRUE(RawBytes(*static_cast<Bitmap*>(whole.get())) == drawn);
    EXPECT_TRUE(RawBytes(*part) == drawn);
    // a turned bitmap replaces its image by a copy: its kept memory goes back once, when it is deleted
    Scribble(*next, 10);
    ASSERT_EQ(Ok, next->RotateFlip(Rotate90FlipNone));
    next.reset();
    EXPECT_EQ(KeptPixels().pieces, 1u);
}

TEST_F(KeptPixelsTest, TheKeptMemoryKeepsToItsBudgetDroppingTheOldest)
{
    const size_t big = size_t(4096) * 4096 * 4;
    std::vector<std::unique_ptr<Bitmap>> maps;
    for (int i = 0; i < 6; ++i)
        maps.emplace_back(NewClearedBitmap(4096, 4096, PixelFormat32bppPARGB));
    maps.clear();
    EXPECT_EQ(KeptPixels().pieces, kKeptPixelsMaxBytes / big);
    EXPECT_EQ(KeptPixels().bytes, kKeptPixelsMaxBytes);
    // another size drops the oldest pieces until it fits
    std::unique_ptr<Bitmap>(NewClearedBitmap(3000, 3000, PixelFormat32bppPARGB)).reset();
    const size_t other = size_t(3000) * 3000 * 4;
    EXPECT_EQ(KeptPixels().bytes, (kKeptPixelsMaxBytes / big - 1) * big + other);
    // a bitmap of the kept size takes a piece; one of a size not kept takes none
    std::unique_ptr<Bitmap> again(NewClearedBitmap(3000, 3000, PixelFormat32bppPARGB));
    EXPECT_EQ(KeptPixels().bytes, (kKeptPixelsMaxBytes / big - 1) * big);
    std::unique_ptr<Bitmap> odd(NewClearedBitmap(3001, 3000, PixelFormat32bppPARGB));
    EXPECT_EQ(KeptPixels().bytes, (kKeptPixelsMaxBytes / big - 1) * big);
    FreeKeptPixels();
    EXPECT_EQ(KeptPixels().pieces, 0u);
    EXPECT_EQ(KeptPixels().bytes, 0u);
}

} // namespace

TEST_F(KeptPixelsTest, ABitmapToClearHandsOutKeptMemoryAsItWasAndItsPixels)
{
    // Fresh memory and small bitmaps come cleared; kept memory comes as the last bitmap left it.
    bool cleared = false;
    std::unique_ptr<Bitmap> small(NewBitmapToClear(64, 64, PixelFormat32bppPARGB, cleared));
    EXPECT_TRUE(cleared);
    EXPECT_EQ(KeptPixelsOf(small.get()), nullptr);
    std::vector<BYTE> drawn;
    {
        cleared = false;
        std::unique_ptr<Bitmap> first(NewBitmapToClear(1600, 1400, PixelFormat32bppPARGB, cleared));
        EXPECT_TRUE(cleared);
        ASSERT_NE(KeptPixelsOf(first.get()), nullptr);
        Scribble(*first, 5);
        drawn = RawBytes(*first);
    }
    std::unique_ptr<Bitmap> second(NewBitmapToClear(1600, 1400, PixelFormat32bppPARGB, cleared));
    EXPECT_FALSE(cleared);
    EXPECT_EQ(RawBytes(*second), drawn);
    // The pixels handed out are the bitmap's own: cleared through them, the bitmap is clear.
    BYTE* pixels = KeptPixelsOf(second.get());
    ASSERT_NE(pixels, nullptr);
    std::memset(pixels, 0, size_t(1600) * 1400 * 4);
    Bitmap plain(1600, 1400, PixelFormat32bppPARGB);
    EXPECT_EQ(RawBytes(*second), RawBytes(plain));
    // A cleared bitmap over the same memory comes cleared as ever.
    second.reset();
    std::unique_ptr<Bitmap> third(NewClearedBitmap(1600, 1400, PixelFormat32bppPARGB));
    EXPECT_NE(KeptPixelsOf(third.get()), nullptr);
    EXPECT_EQ(RawBytes(*third), RawBytes(plain));
}
