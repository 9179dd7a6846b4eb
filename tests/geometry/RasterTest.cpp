// Stack Blur, alpha masks and soft-edge masks on small bitmaps, the band split over threads, and
// the bitmaps that cannot be locked.
#include <gtest/gtest.h>

#include <agg_renderer_base.h>
#include <agg_blur.h>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <random>
#include <vector>
#include "gdiplus/Gdiplus.h"
#include "geometry/tasks/AlphaMaskTask.h"
#include "geometry/tasks/BlurTask.h"
#include "geometry/Utilities.h"

using namespace Gdiplus;

namespace {

using Bytes = std::vector<std::uint8_t>;

// The bitmap's pixels as premultiplied bytes, rows packed 4 x width apart.
Bytes ReadPixels(Bitmap& bitmap)
{
    const INT w = INT(bitmap.GetWidth()), h = INT(bitmap.GetHeight());
    Rect all(0, 0, w, h);
    BitmapData data;
    EXPECT_EQ(bitmap.LockBits(&all, ImageLockModeRead, PixelFormat32bppPARGB, &data), Ok);
    Bytes out(size_t(w) * size_t(h) * 4);
    for (INT y = 0; y < h; ++y)
        std::memcpy(out.data() + size_t(y) * w * 4, static_cast<std::uint8_t*>(data.Scan0) + std::ptrdiff_t(y) * data.Stride,
                    size_t(w) * 4);
    bitmap.UnlockBits(&data);
    return out;
}

void WritePixels(Bitmap& bitmap, const Bytes& pixels)
{
    const INT w = INT(bitmap.GetWidth()), h = INT(bitmap.GetHeight());
    Rect all(0, 0, w, h);
    BitmapData data;
    ASSERT_EQ(bitmap.LockBits(&all, ImageLockModeWrite, PixelFormat32bppPARGB, &data), Ok);
    for (INT y = 0; y < h; ++y)
        std::memcpy(static_cast<std::uint8_t*>(data.Scan0) + std::ptrdiff_t(y) * data.Stride, pixels.data() + size_t(y) * w * 4,
                    size_t(w) * 4);
    bitmap.UnlockBits(&data);
}

// Premultiplied pixels with random alpha and colour bytes no larger than it.
Bytes RandomPixels(size_t count, unsigned seed)
{
    std::mt19937 random(seed);
    Bytes out(count * 4);
    for (size_t i = 0; i < count; ++i) {
        const std::uint8_t a = std::uint8_t(random() % 256);
        for (int c = 0; c < 3; ++c)
            out[i * 4 + c] = std::uint8_t(a ? random() % (a + 1u) : 0);
        out[i * 4 + 3] = a;
    }
    return out;
}

Bytes Alphas(const Bytes& pixels)
{
    Bytes out(pixels.size() / 4);
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = pixels[i * 4 + 3];
    return out;
}

// Stack Blur as its definition: each value becomes the sum of its neighbours within the radius
// weighted r + 1 - |d| (lines extended by repeating their end values), scaled through the tables
// (exact division from radius 255 on); rows first, then columns.
Bytes ReferenceBlur(const Bytes& alpha, int w, int h, int r)
{
    auto scale = [r](std::uint64_t sum) {
        if (r <= 254)
            return std::uint8_t((sum * stackblur_mul[r]) >> stackblur_shr[r]);
        return std::uint8_t(sum / (std::uint64_t(r + 1) * std::uint64_t(r + 1)));
    };
    Bytes rows(alpha.size()), out(alpha.size());
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            std::uint64_t sum = 0;
            for (int d = -r; d <= r; ++d)
                sum += std::uint64_t(r + 1 - std::abs(d)) * alpha[size_t(y) * w + std::clamp(x + d, 0, w - 1)];
            rows[size_t(y) * w + x] = scale(sum);
        }
    }
    for (int x = 0; x < w; ++x) {
        for (int y = 0; y < h; ++y) {
            std::uint64_t sum = 0;
            for (int d = -r; d <= r; ++d)
                sum += std::uint64_t(r + 1 - std::abs(d)) * rows[size_t(std::clamp(y + d, 0, h - 1)) * w + x];
            out[size_t(y) * w + x] = scale(sum);
        }
    }
    return out;
}

// One band on the calling thread, both passes, over raw pixels.
void BlurOneBand(Bytes& pixels, std::uint32_t w, std::uint32_t h, std::uint32_t r)
{
    Bytes queue(8 * size_t(r) + 4);
    CBlurTask task(pixels.data(), w, h, r, 1, 0, 1, queue.data());
    task.StackblurJob();
    task.SetStep(2);
    task.StackblurJob();
}

// The same over the given number of bands, each pass on started threads and joined.
void BlurInBands(Bytes& pixels, std::uint32_t w, std::uint32_t h, std::uint32_t r, int bands)
{
    std::vector<Bytes> queues(size_t(bands), Bytes(8 * size_t(r) + 4));
    std::vector<std::unique_ptr<CBlurTask>> tasks;
    for (int k = 0; k < bands; ++k)
        tasks.push_back(std::make_unique<CBlurTask>(pixels.data(), w, h, r, bands, k, 1, queues[size_t(k)].data()));
    for (auto& t : tasks)
        t->Start();
    for (auto& t : tasks)
        t->Wait();
    for (auto& t : tasks) {
        t->SetStep(2);
        t->Start();
    }
    for (auto& t : tasks)
        t->Wait();
}

Bitmap* MakeBitmap(INT w, INT h, const Bytes& pixels)
{
    auto* bitmap = new Bitmap(w, h, PixelFormat32bppPARGB);
    WritePixels(*bitmap, pixels);
    return bitmap;
}

} // namespace

// ---------------------------------------------------------------- tables

TEST(RasterBlurTables, MatchThePublishedTablesAndKeepUniformLines)
{
    EXPECT_TRUE(std::equal(stackblur_mul, stackblur_mul + 255, agg::stack_blur_tables<int>::g_stack_blur8_mul));
    EXPECT_TRUE(std::equal(stackblur_shr, stackblur_shr + 255, agg::stack_blur_tables<int>::g_stack_blur8_shr));

    const std::uint16_t mulStart[] = { 512, 512, 456, 512, 328, 456, 335, 512 };
    const std::uint8_t shrStart[] = { 9, 11, 12, 13, 13, 14, 14, 15 };
    EXPECT_TRUE(std::equal(mulStart, mulStart + 8, stackblur_mul));
    EXPECT_TRUE(std::equal(shrStart, shrStart + 8, stackblur_shr));
    EXPECT_EQ(stackblur_mul[252], 263);
    EXPECT_EQ(stackblur_mul[253], 261);
    EXPECT_EQ(stackblur_mul[254], 259);
    EXPECT_EQ(stackblur_shr[252], 24);
    EXPECT_EQ(stackblur_shr[254], 24);

    for (int r = 0; r < 255; ++r) {
        const double n = double(r + 1) * (r + 1);
        EXPECT_NEAR(stackblur_mul[r] / std::ldexp(1.0, stackblur_shr[r]) * n, 1.0, 0.01) << "radius " << r;
        // A uniform line sums to v x (r + 1)^2 and must come back as v.
        for (std::uint64_t v = 0; v < 256; ++v)
            ASSERT_EQ((v * std::uint64_t(n) * stackblur_mul[r]) >> stackblur_shr[r], v) << "radius " << r;
    }
}

// ---------------------------------------------------------------- blur

TEST(RasterBlur, SingleOpaquePixelGivesTheTriangleWeights)
{
    // Radius 1: rows 63 127 63 ((255 x {1,2,1} x 512) >> 11), then the same down each column.
    const std::uint8_t radius1[3][3] = { { 15, 31, 15 }, { 31, 63, 31 }, { 15, 31, 15 } };
    // Radius 2: rows 28 56 85 56 28 ((255 x {1,2,3,2,1} x 456) >> 12), then down the columns.
    const std::uint8_t radius2[5][5] = { { 3, 6, 9, 6, 3 },
                                         { 6, 12, 18, 12, 6 },
                                         { 9, 18, 28, 18, 9 },
                                         { 6, 12, 18, 12, 6 },
                                         { 3, 6, 9, 6, 3 } };
    for (int r : { 1, 2 }) {
        Bytes pixels(9 * 9 * 4, 0);
        pixels[(4 * 9 + 4) * 4 + 3] = 255;
        pixels[(4 * 9 + 4) * 4 + 0] = 77;   // colour bytes stay as they were without the tint
        std::unique_ptr<Bitmap> bitmap(MakeBitmap(9, 9, pixels));
        CUtilities::ApplyBlur(bitmap.get(), r, 1, 2, 3, false);
        const Bytes out = ReadPixels(*bitmap);
        for (int y = 0; y < 9; ++y) {
            for (int x = 0; x < 9; ++x) {
                const int dy = y - 4, dx = x - 4;
                std::uint8_t expected = 0;
                if (std::abs(dx) <= r && std::abs(dy) <= r)
                    expected = r == 1 ? radius1[dy + 1][dx + 1] : radius2[dy + 2][dx + 2];
                EXPECT_EQ(out[size_t(y * 9 + x) * 4 + 3], expected) << "r " << r << " at " << x << "," << y;
            }
        }
        EXPECT_EQ(out[(4 * 9 + 4) * 4 + 0], 77);
        EXPECT_EQ(out[(4 * 9 + 5) * 4 + 0], 0);
    }
}

TEST(RasterBlur, MatchesTheDefinitionAtSmallAndLargeRadii)
{
    // Lines shorter than the radius, radius 0 (unchanged), the last tabled radius and the exact
    // division beyond it.
    const int sizes[][2] = { { 13, 7 }, { 1, 9 }, { 9, 1 }, { 1, 1 }, { 31, 23 } };
    unsigned seed = 1;
    for (const auto& size : sizes) {
        for (int r : { 0, 1, 2, 5, 20, 254, 255, 300 }) {
            const int w = size[0], h = size[1];
            const Bytes pixels = RandomPixels(size_t(w) * h, seed++);
            std::unique_ptr<Bitmap> bitmap(MakeBitmap(w, h, pixels));
            CUtilities::ApplyBlur(bitmap.get(), r, 0, 0, 0, false);
            const Bytes out = ReadPixels(*bitmap);
            EXPECT_EQ(Alphas(out), ReferenceBlur(Alphas(pixels), w, h, r)) << w << "x" << h << " radius " << r;
            if (r == 0) {
                EXPECT_EQ(out, pixels);
            }
        }
    }
}

TEST(RasterBlur, UniformAlphaStaysAtEveryRadius)
{
    for (std::uint8_t a : { std::uint8_t(1), std::uint8_t(128), std::uint8_t(255) }) {
        for (int r : { 1, 7, 100, 254, 255, 1000 }) {
            Bytes pixels(20 * 11 * 4);
            for (size_t i = 0; i < pixels.size(); i += 4)
                pixels[i + 3] = a;
            std::unique_ptr<Bitmap> bitmap(MakeBitmap(20, 11, pixels));
            CUtilities::ApplyBlur(bitmap.get(), r, 0, 0, 0, false);
            EXPECT_EQ(ReadPixels(*bitmap), pixels) << "alpha " << int(a) << " radius " << r;
        }
    }
}

TEST(RasterBlur, TintGivesTheColourPremultipliedByTheNewAlpha)
{
    Bytes pixels(4 * 3 * 4);
    for (size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i] = 90;
        pixels[i + 1] = 60;
        pixels[i + 2] = 30;
        pixels[i + 3] = 128;
    }
    std::unique_ptr<Bitmap> bitmap(MakeBitmap(4, 3, pixels));
    CUtilities::ApplyBlur(bitmap.get(), 1, 255, 0, 0, true);
    for (size_t i = 0; i < pixels.size(); i += 4) {
        const Bytes out = ReadPixels(*bitmap);
        EXPECT_EQ(out[i], 0);
        EXPECT_EQ(out[i + 1], 0);
        EXPECT_EQ(out[i + 2], 128);   // (128 x 255 + 128) >> 8
        EXPECT_EQ(out[i + 3], 128);
    }

    // Every channel of a blurred edge: (a x C + 128) >> 8.
    Bytes edge(6 * 1 * 4, 0);
    edge[3 * 4 + 3] = 255;
    std::unique_ptr<Bitmap> line(MakeBitmap(6, 1, edge));
    CUtilities::ApplyBlur(line.get(), 1, 200, 100, 10, true);
    const Bytes out = ReadPixels(*line);
    for (int x = 0; x < 6; ++x) {
        const unsigned a = out[size_t(x) * 4 + 3];
        EXPECT_EQ(out[size_t(x) * 4 + 0], (a * 10 + 128) >> 8);
        EXPECT_EQ(out[size_t(x) * 4 + 1], (a * 100 + 128) >> 8);
        EXPECT_EQ(out[size_t(x) * 4 + 2], (a * 200 + 128) >> 8);
    }
    EXPECT_EQ(out[3 * 4 + 3], 127);
}

TEST(RasterBlur, NegativeRadiusBlursAsZero)
{
    const Bytes pixels = RandomPixels(12 * 5, 7);
    std::unique_ptr<Bitmap> bitmap(MakeBitmap(12, 5, pixels));
    CUtilities::ApplyBlur(bitmap.get(), -1, 0, 0, 0, false);
    CUtilities::ApplyBlur(bitmap.get(), std::numeric_limits<int>::min(), 0, 0, 0, false);
    EXPECT_EQ(ReadPixels(*bitmap), pixels);

    EXPECT_EQ(CUtilities::ClampBlurRadius(-5.0), 0);
    EXPECT_EQ(CUtilities::ClampBlurRadius(std::nan("")), 0);
    EXPECT_EQ(CUtilities::ClampBlurRadius(3.9), 3);
    EXPECT_EQ(CUtilities::ClampBlurRadius(1e300), CUtilities::kMaxBlurRadius);
}

TEST(RasterBlur, PaddedRowsAreBlurredAsPackedOnes)
{
    // A bitmap over caller memory whose rows are 64 bytes apart for 10 pixels.
    const Bytes pixels = RandomPixels(10 * 6, 11);
    std::vector<std::uint8_t> memory(64 * 6, 0xEE);
    for (int y = 0; y < 6; ++y)
        std::memcpy(memory.data() + y * 64, pixels.data() + y * 40, 40);
    {
        Bitmap padded(10, 6, 64, PixelFormat32bppPARGB, memory.data());
        CUtilities::ApplyBlur(&padded, 3, 0, 0, 0, false);
    }
    const Bytes expected = ReferenceBlur(Alphas(pixels), 10, 6, 3);
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 10; ++x) {
            EXPECT_EQ(memory[size_t(y) * 64 + x * 4 + 3], expected[size_t(y) * 10 + x]);
            EXPECT_EQ(memory[size_t(y) * 64 + x * 4], pixels[size_t(y * 10 + x) * 4]);
        }
        EXPECT_EQ(memory[size_t(y) * 64 + 40], 0xEE);   // the padding is not touched
    }
}

// Mostly transparent bitmaps (a soft edge's mask in its margins) are blurred only round what
// they show: every byte equals the whole image's blur by the tasks, for seeded blobs anywhere
// (touching each edge or a corner, one pixel, a full row or column, two far apart), sizes from one
// pixel to ones split in bands, radii from 0 past the table, packed, over padded memory and with
// the tint.
TEST(RasterBlur, SparseImagesBlurAsTheWholeImage)
{
    std::mt19937 random(5);
    struct Blob {
        int x, y, w, h;
    };
    int checked = 0;
    for (int round = 0; round < 60; ++round) {
        const int w = round == 0 ? 1 : round == 1 ? 1 : 1 + int(random() % (round % 10 == 9 ? 420 : 90));
        const int h = round == 0 ? 1 : round == 1 ? 70 : 1 + int(random() % (round % 10 == 9 ? 300 : 90));
        const int r = std::vector<int>{0, 1, 2, 3, 7, 20, 40, 254, 255, 300}[size_t(round % 10)];
        std::vector<Blob> blobs;
        switch (round % 6) {
        case 0: blobs = {{int(random() % w), int(random() % h), 1, 1}}; break;
        case 1: blobs = {{0, int(random() % h), 1 + int(random() % w), 1}}; break;                      // left edge
        case 2: blobs = {{w - 1 - int(random() % w) / 2, h - 1, w, 1}, {0, 0, 1, 1}}; break;            // corners
        case 3: blobs = {{int(random() % w), 0, 1, h}}; break;                                          // a column
        case 4: blobs = {{w / 4, h / 4, 1 + w / 8, 1 + h / 8}, {3 * w / 4, 3 * h / 4, 1, 1}}; break;     // far apart
        default: blobs = {}; break;                                                                     // none
        }
        Bytes pixels(size_t(w) * h * 4, 0);
        for (const Blob& b : blobs)
            for (int y = std::max(0, b.y); y < std::min(h, b.y + b.h); ++y)
                for (int x = std::max(0, b.x); x < std::min(w, b.x + b.w); ++x) {
                    const std::uint8_t a = std::uint8_t(1 + random() % 255);
                    std::uint8_t* p = &pixels[(size_t(y) * w + x) * 4];
                    p[0] = std::uint8_t(random() % (a + 1u));
                    p[1] = std::uint8_t(random() % (a + 1u));
                    p[2] = std::uint8_t(random() % (a + 1u));
                    p[3] = a;
                }
        const int radius = CUtilities::ClampBlurRadius(r);
        for (int form = 0; form < 3; ++form) {
            // the whole image through the tasks, as a blur of every line
            Bytes expected = pixels;
            BlurOneBand(expected, std::uint32_t(w), std::uint32_t(h), std::uint32_t(radius));
            const bool tint = form == 2;
            if (tint)
                for (size_t i = 0; i < expected.size(); i += 4) {
                    const unsigned a = expected[i + 3];
                    expected[i] = std::uint8_t((a * 30 + 128) >> 8);
                    expected[i + 1] = std::uint8_t((a * 20 + 128) >> 8);
                    expected[i + 2] = std::uint8_t((a * 10 + 128) >> 8);
                }
            Bytes out;
            if (form == 1) {
                const int stride = w * 4 + 12;
                std::vector<std::uint8_t> memory(size_t(stride) * h, 0xEE);
                for (int y = 0; y < h; ++y)
                    std::memcpy(memory.data() + size_t(y) * stride, pixels.data() + size_t(y) * w * 4, size_t(w) * 4);
                {
                    Bitmap padded(w, h, stride, PixelFormat32bppPARGB, memory.data());
                    CUtilities::ApplyBlur(&padded, r, 0, 0, 0, false);
                }
                for (int y = 0; y < h; ++y) {
                    out.insert(out.end(), memory.begin() + std::ptrdiff_t(y) * stride,
                               memory.begin() + std::ptrdiff_t(y) * stride + std::ptrdiff_t(w) * 4);
                    EXPECT_EQ(memory[size_t(y) * stride + size_t(w) * 4], 0xEE);
                }
            } else {
                std::unique_ptr<Bitmap> bitmap(MakeBitmap(w, h, pixels));
                CUtilities::ApplyBlur(bitmap.get(), r, 10, 20, 30, tint);
                out = ReadPixels(*bitmap);
            }
            EXPECT_TRUE(out == expected) << w << "x" << h << " radius " << r << " form " << form << " round " << round;
            ++checked;
        }
    }
    EXPECT_EQ(checked, 180);
}

// ---------------------------------------------------------------- bands

TEST(RasterBands, BandCountFollowsPixelsAndProcessors)
{
    struct Case {
        std::uint64_t pixels;
        int processors;
        int bands;
    };
    const Case cases[] = {
        { 300 * 300, 8, 1 },    // 90,000 pixels run on the calling thread
        { 300 * 301, 8, 2 },    // 90,300: 90,300 / 90,000 + 1
        { 300 * 301, 1, 1 },
        { 1000000, 4, 4 },
        { 1000000, 64, 12 },
        { 1000000, 0, 1 },      // a processor count below 1 still gives one band
        { 1000000, -1, 1 },
        { 4096ull * 4096ull, 8, 8 },
        { 70000ull * 70000ull, 8, 8 },   // more than 32 bits of pixels
    };
    for (const Case& c : cases)
        EXPECT_EQ(CUtilities::GetBandCount(c.pixels, c.processors), c.bands) << c.pixels << " " << c.processors;
}

TEST(RasterBands, BandsCoverEveryLineOnceWithoutWrapping)
{
    // 4,000,000,000 lines in 7 bands: band x lines overflows 32 bits.
    for (std::uint32_t lines : { 0u, 1u, 3u, 301u, 70000u, 4000000000u }) {
        for (int bands : { 1, 2, 3, 7, 8 }) {
            std::uint32_t expectedFirst = 0;
            for (int k = 0; k < bands; ++k) {
                std::uint32_t first = 0, end = 0;
                CUtilities::GetBandLines(lines, bands, k, first, end);
                EXPECT_EQ(first, expectedFirst) << lines << " lines, band " << k << "/" << bands;
                EXPECT_LE(first, end);
                EXPECT_EQ(end, std::uint32_t(std::uint64_t(k + 1) * lines / std::uint64_t(bands)));
                expectedFirst = end;
            }
            EXPECT_EQ(expectedFirst, lines);
        }
    }
    std::uint32_t first = 1, end = 1;
    CUtilities::GetBandLines(100, 4, 4, first, end);
    EXPECT_EQ(first, end);
}

TEST(RasterBands, ThreadedBandsGiveTheOneBandResultByteForByte)
{
    // 301 x 300 and 700 x 300 pixels: above 90,000, so ApplyBlur splits them over the processors.
    for (const auto& [w, h] : { std::pair{ 301, 300 }, std::pair{ 700, 300 } }) {
        const Bytes pixels = RandomPixels(size_t(w) * h, unsigned(w));
        Bytes single = pixels;
        BlurOneBand(single, std::uint32_t(w), std::uint32_t(h), 20);

        std::unique_ptr<Bitmap> bitmap(MakeBitmap(w, h, pixels));
        CUtilities::ApplyBlur(bitmap.get(), 20, 0, 0, 0, false);
        EXPECT_EQ(ReadPixels(*bitmap), single) << w << "x" << h;

        // Whatever the machine's processor count: explicit splits joined between the passes.
        for (int bands : { 2, 3, 5, 8 }) {
            Bytes split = pixels;
            BlurInBands(split, std::uint32_t(w), std::uint32_t(h), 20, bands);
            EXPECT_EQ(split, single) << w << "x" << h << " in " << bands << " bands";
        }
    }
    // More bands than rows: the empty bands do nothing.
    const Bytes few = RandomPixels(40 * 3, 5);
    Bytes single = few, split = few;
    BlurOneBand(single, 40, 3, 4);
    BlurInBands(split, 40, 3, 4, 5);
    EXPECT_EQ(split, single);
}

TEST(RasterBands, StepsOtherThanRowsAndColumnsDoNothing)
{
    Bytes pixels = RandomPixels(9 * 9, 3);
    const Bytes before = pixels;
    Bytes queue(8 * 2 + 4);
    CBlurTask task(pixels.data(), 9, 9, 2, 1, 0, 3, queue.data());
    task.StackblurJob();
    task.SetStep(0);
    task.StackblurJob();
    EXPECT_EQ(pixels, before);
}

TEST(RasterBands, TallAndWideImagesPastSixteenBitCounters)
{
    // One column of 70,000 rows and one row of 70,000 columns, blurred over raw pixels. The
    // graphics layer locks no bitmap past 32,767 px a side, so the blur and the mask leave such a
    // bitmap as it is.
    const std::uint32_t n = 70000;
    for (const auto& [w, h] : { std::pair{ 1u, n }, std::pair{ n, 1u } }) {
        const Bytes pixels = RandomPixels(n, 13);
        Bytes blurred = pixels;
        BlurOneBand(blurred, w, h, 3);
        EXPECT_EQ(Alphas(blurred), ReferenceBlur(Alphas(pixels), int(w), int(h), 3));

        Bitmap bitmap(INT(w), INT(h), PixelFormat32bppPARGB);
        ASSERT_EQ(Ok, bitmap.SetPixel(0, 0, Color(0xFF402010)));
        CUtilities::ApplyBlur(&bitmap, 3, 0, 0, 0, false);
        CUtilities::ApplyAlphaMask(&bitmap, 0, Rect(0, 0, 0, 0));
        Color kept;
        ASSERT_EQ(Ok, bitmap.GetPixel(0, 0, &kept));
        EXPECT_EQ(0xFF402010u, kept.GetValue());
    }

    // The mask job over 2 x 70,000 raw pixels in 3 bands: every row, the last ones included.
    Bytes target(size_t(2) * n * 4, 200), mask(size_t(2) * n * 4, 0);
    for (size_t i = 3; i < mask.size(); i += 4)
        mask[i] = 128;
    for (int k = 0; k < 3; ++k) {
        CAlphaMaskTask task(target.data(), mask.data(), 2, n, 8, 3, k);
        task.AlphaMaskJob();
    }
    EXPECT_TRUE(std::all_of(target.begin(), target.end(), [](std::uint8_t b) { return b == 100; }));
}

// ---------------------------------------------------------------- alpha masks

TEST(RasterAlphaMask, ConstantAlphaRoundsEveryByte)
{
    Bytes pixels(3 * 2 * 4);
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = i % 2 ? 255 : 0;
    std::unique_ptr<Bitmap> bitmap(MakeBitmap(3, 2, pixels));
    CUtilities::ApplyAlphaMask(bitmap.get(), 255, Rect(0, 0, 0, 0));
    Bytes out = ReadPixels(*bitmap);
    for (size_t i = 0; i < out.size(); ++i)
        EXPECT_EQ(out[i], i % 2 ? 254 : 0);

    const BYTE half = BYTE(50 * 255 / 100);   // opacity 50 %: 127
    WritePixels(*bitmap, Bytes(3 * 2 * 4, 200));
    CUtilities::ApplyAlphaMask(bitmap.get(), half, Rect(0, 0, 3, 2));
    out = ReadPixels(*bitmap);
    EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](std::uint8_t b) { return b == (200 * 127 + 128) >> 8; }));

    CUtilities::ApplyAlphaMask(bitmap.get(), 0, Rect(0, 0, 0, 0));
    out = ReadPixels(*bitmap);
    EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](std::uint8_t b) { return b == 0; }));
}

TEST(RasterAlphaMask, RectangleIsClippedToTheBitmap)
{
    // Alpha 128 on 8 x 6 pixels of 200: a changed pixel becomes 100.
    struct Case {
        Rect rect;
        Rect changed;   // what must change; all else stays 200
    };
    const Case cases[] = {
        { Rect(0, 0, 0, 4), Rect(0, 0, 8, 6) },       // zero width: the whole bitmap
        { Rect(2, 1, 3, 0), Rect(0, 0, 8, 6) },       // zero height
        { Rect(2, 1, 3, 2), Rect(2, 1, 3, 2) },
        { Rect(-2, -1, 5, 3), Rect(0, 0, 3, 2) },     // partly outside, top left
        { Rect(6, 4, 10, 10), Rect(6, 4, 2, 2) },     // partly outside, bottom right
        { Rect(20, 0, 5, 5), Rect(0, 0, 8, 6) },      // wholly outside: the whole bitmap
        { Rect(-20, -20, 5, 5), Rect(0, 0, 8, 6) },
    };
    for (const Case& c : cases) {
        std::unique_ptr<Bitmap> bitmap(MakeBitmap(8, 6, Bytes(8 * 6 * 4, 200)));
        CUtilities::ApplyAlphaMask(bitmap.get(), 128, c.rect);
        const Bytes out = ReadPixels(*bitmap);
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 8; ++x)
                EXPECT_EQ(out[size_t(y * 8 + x) * 4 + 1], c.changed.Contains(x, y) ? 100 : 200)
                    << "rect " << c.rect.X << "," << c.rect.Y << "," << c.rect.Width << "," << c.rect.Height
                    << " at " << x << "," << y;
    }
}

TEST(RasterAlphaMask, MaskAlphaMultipliesTheTarget)
{
    // Mask alphas 0, 128 and 255 across; the mask is wider and taller than the target.
    Bytes maskPixels(12 * 5 * 4, 99);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 12; ++x)
            maskPixels[size_t(y * 12 + x) * 4 + 3] = x == 0 ? 0 : x == 1 ? 128 : 255;
    std::unique_ptr<Bitmap> mask(MakeBitmap(12, 5, maskPixels));
    std::unique_ptr<Bitmap> target(MakeBitmap(3, 2, Bytes(3 * 2 * 4, 201)));
    CUtilities::ApplyAlphaMask(target.get(), mask.get());
    const Bytes out = ReadPixels(*target);
    for (int y = 0; y < 2; ++y) {
        for (int c = 0; c < 4; ++c) {
            EXPECT_EQ(out[size_t(y * 3 + 0) * 4 + c], 0);
            EXPECT_EQ(out[size_t(y * 3 + 1) * 4 + c], (201 * 128 + 128) >> 8);
            EXPECT_EQ(out[size_t(y * 3 + 2) * 4 + c], (201 * 255 + 128) >> 8);
        }
    }
}

TEST(RasterAlphaMask, ThreadedBandsMatchTheDirectJob)
{
    const int w = 500, h = 400;   // 200,000 pixels: split over the processors
    const Bytes pixels = RandomPixels(size_t(w) * h, 21);
    const Bytes maskPixels = RandomPixels(size_t(w) * h, 22);
    std::unique_ptr<Bitmap> target(MakeBitmap(w, h, pixels));
    std::unique_ptr<Bitmap> mask(MakeBitmap(w, h, maskPixels));
    CUtilities::ApplyAlphaMask(target.get(), mask.get());
    CUtilities::ApplyAlphaMask(target.get(), 77, Rect(10, 20, 400, 300));

    Bytes expected = pixels;
    for (size_t i = 0; i < expected.size(); ++i)
        expected[i] = std::uint8_t((expected[i] * maskPixels[i / 4 * 4 + 3] + 128) >> 8);
    for (int y = 20; y < 320; ++y)
        for (int x = 10; x < 410; ++x)
            for (int c = 0; c < 4; ++c) {
                std::uint8_t& b = expected[size_t(y * w + x) * 4 + c];
                b = std::uint8_t((77 * b + 128) >> 8);
            }
    EXPECT_EQ(ReadPixels(*target), expected);
}

// ---------------------------------------------------------------- lock failures

TEST(RasterLockFailure, BitmapsThatCannotBeLockedStayUnchanged)
{
    const Bytes pixels = RandomPixels(6 * 4, 31);
    std::unique_ptr<Bitmap> bitmap(MakeBitmap(6, 4, pixels));
    std::unique_ptr<Bitmap> mask(MakeBitmap(6, 4, Bytes(6 * 4 * 4, 0)));

    // A bitmap already locked refuses a second lock.
    Rect all(0, 0, 6, 4);
    BitmapData held;
    ASSERT_EQ(bitmap->LockBits(&all, ImageLockModeRead, PixelFormat32bppPARGB, &held), Ok);
    CUtilities::ApplyBlur(bitmap.get(), 2, 255, 0, 0, true);
    CUtilities::ApplyAlphaMask(bitmap.get(), 0, Rect(0, 0, 0, 0));
    CUtilities::ApplyAlphaMask(bitmap.get(), mask.get());
    bitmap->UnlockBits(&held);
    EXPECT_EQ(ReadPixels(*bitmap), pixels);
    // The mask was unlocked again after the target's lock failed.
    EXPECT_EQ(ReadPixels(*mask), Bytes(6 * 4 * 4, 0));

    // A mask smaller than the target cannot be locked over the target's size.
    std::unique_ptr<Bitmap> small(MakeBitmap(5, 4, Bytes(5 * 4 * 4, 0)));
    CUtilities::ApplyAlphaMask(bitmap.get(), small.get());
    EXPECT_EQ(ReadPixels(*bitmap), pixels);

    CUtilities::ApplyBlur(nullptr, 2, 0, 0, 0, true);
    CUtilities::ApplyAlphaMask(nullptr, 0, Rect(0, 0, 0, 0));
    CUtilities::ApplyAlphaMask(bitmap.get(), nullptr);
    EXPECT_EQ(ReadPixels(*bitmap), pixels);
}

// ---------------------------------------------------------------- soft edges

namespace {

Bytes SoftEdgeMask(GraphicsPath& path, const RectF& rect, bool relative, double spread)
{
    Bitmap bitmap(100, 100, PixelFormat32bppPARGB);
    Graphics graphics(&bitmap);
    graphics.Clear(Color(0));
    CUtilities::GetSoftEdgeMask(&graphics, &bitmap, &path, rect, relative, spread);
    return ReadPixels(bitmap);
}

} // namespace

TEST(RasterSoftEdge, AlphaFadesTowardsTheOutline)
{
    // The square 20..80 with a spread of 16: the band of pen width 8 cuts 4 off the area, and the
    // blur of radius 8 reaches 8 to either side of what is left (24..76).
    GraphicsPath square;
    square.AddRectangle(RectF(20, 20, 60, 60));
    const int pointCount = square.GetPointCount();
    const Bytes mask = SoftEdgeMask(square, RectF(0, 0, 100, 100), true, 16);
    EXPECT_EQ(square.GetPointCount(), pointCount);   // the caller's path is kept

    auto alpha = [&](int x, int y) { return int(mask[size_t(y * 100 + x) * 4 + 3]); };
    EXPECT_EQ(alpha(50, 50), 255);
    EXPECT_EQ(alpha(32, 50), 255);   // 8 inside the shrunk area: the blur sees only the inside
    EXPECT_EQ(alpha(15, 50), 0);     // beyond the blur's reach
    EXPECT_EQ(alpha(5, 5), 0);
    EXPECT_GT(alpha(20, 50), 0);     // at the outline: part way
    EXPECT_LT(alpha(20, 50), 128);
    for (int x = 16; x <= 50; ++x)
        EXPECT_LE(alpha(x - 1, 50), alpha(x, 50)) << x;
    EXPECT_LT(alpha(25, 50), 255);
    // Symmetric on the other sides.
    EXPECT_EQ(alpha(50, 20), alpha(20, 50));
    EXPECT_EQ(alpha(79, 50), alpha(20, 50));
    // No tint: the colour bytes keep the black fill.
    EXPECT_EQ(mask[size_t(50 * 100 + 50) * 4 + 2], 0);
}

TEST(RasterSoftEdge, MapCoordinatesAreMovedByTheRectangle)
{
    GraphicsPath local;
    local.AddEllipse(RectF(10, 15, 70, 60));
    GraphicsPath onMap;
    onMap.AddEllipse(RectF(110, 65, 70, 60));
    const Bytes relative = SoftEdgeMask(local, RectF(0, 0, 100, 100), true, 12);
    const Bytes moved = SoftEdgeMask(onMap, RectF(100, 50, 100, 100), false, 12);
    EXPECT_EQ(moved, relative);
    EXPECT_EQ(relative[size_t(45 * 100 + 45) * 4 + 3], 255);
}

TEST(RasterSoftEdge, NoSpreadGivesTheHardArea)
{
    GraphicsPath square;
    square.AddRectangle(RectF(20, 20, 60, 60));
    const Bytes hard = SoftEdgeMask(square, RectF(0, 0, 100, 100), true, 0);
    for (int x = 0; x < 100; ++x)
        EXPECT_EQ(hard[size_t(50 * 100 + x) * 4 + 3], x >= 20 && x < 80 ? 255 : 0) << x;
    EXPECT_EQ(SoftEdgeMask(square, RectF(0, 0, 100, 100), true, -30), hard);
    EXPECT_EQ(SoftEdgeMask(square, RectF(0, 0, 100, 100), true, std::nan("")), hard);
}

TEST(RasterSoftEdge, MaskAppliedToAFill)
{
    GraphicsPath square;
    square.AddRectangle(RectF(20, 20, 60, 60));
    Bitmap maskBitmap(100, 100, PixelFormat32bppPARGB);
    Graphics maskGraphics(&maskBitmap);
    maskGraphics.Clear(Color(0));
    CUtilities::GetSoftEdgeMask(&maskGraphics, &maskBitmap, &square, RectF(0, 0, 100, 100), true, 16);

    Bitmap fill(100, 100, PixelFormat32bppPARGB);
    {
        Graphics g(&fill);
        g.Clear(Color(255, 0, 0, 255));
    }
    CUtilities::ApplyAlphaMask(&fill, &maskBitmap);
    const Bytes mask = ReadPixels(maskBitmap);
    const Bytes out = ReadPixels(fill);
    for (int x : { 10, 18, 20, 24, 28, 50 }) {
        const size_t i = size_t(50 * 100 + x) * 4;
        const unsigned m = mask[i + 3];
        EXPECT_EQ(out[i + 3], (255 * m + 128) >> 8) << x;
        EXPECT_EQ(out[i + 0], (255 * m + 128) >> 8) << x;   // blue, premultiplied
        EXPECT_EQ(out[i + 2], 0);
    }
}
