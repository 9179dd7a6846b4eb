// The band renderer on raw pixel buffers: which side of the path the strip's rows go, the repeat
// and start offsets along the path, closed and open polylines, the alpha fix-up, the cut-out mask,
// bottom-up memory, images wider than 65,535 pixels, and what it refuses.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>
#include "geometry/PatternStrip.h"

namespace {

using Point = CPatternStrip::Point;

// A packed 32-bit image (bytes blue, green, red, alpha), top-down unless bottomUp.
struct Image
{
    Image(std::uint32_t w, std::uint32_t h, std::uint8_t fill = 0, bool bottomUp = false)
        : width(w), height(h), bytes(size_t(w) * h * 4, fill), bottomUp(bottomUp)
    {
    }
    std::uint8_t* At(std::uint32_t x, std::uint32_t y)
    {
        const std::uint32_t row = bottomUp ? height - 1 - y : y;
        return bytes.data() + (size_t(row) * width + x) * 4;
    }
    CPatternStrip::Pixels Pixels()
    {
        CPatternStrip::Pixels p;
        p.width = width;
        p.height = height;
        p.stride = bottomUp ? -std::int32_t(width * 4) : std::int32_t(width * 4);
        p.scan0 = At(0, 0);
        return p;
    }
    std::uint8_t Alpha(std::uint32_t x, std::uint32_t y) { return At(x, y)[3]; }

    std::uint32_t width, height;
    std::vector<std::uint8_t> bytes;
    bool bottomUp;
};

const std::uint8_t kRed[4] = {0, 0, 255, 255};
const std::uint8_t kBlue[4] = {255, 0, 0, 255};
const std::uint8_t kGreen[4] = {0, 255, 0, 255};

// 16 x 8 strip: the first four rows red, the last four blue, and its first four columns green
// (a marker that shows where each repeat starts).
Image MarkedStrip()
{
    Image strip(16, 8);
    for (std::uint32_t y = 0; y < 8; ++y)
        for (std::uint32_t x = 0; x < 16; ++x) {
            const std::uint8_t* c = x < 4 ? kGreen : (y < 4 ? kRed : kBlue);
            std::copy(c, c + 4, strip.At(x, y));
        }
    return strip;
}

bool Is(Image& image, std::uint32_t x, std::uint32_t y, const std::uint8_t* colour, int tolerance = 8)
{
    const std::uint8_t* p = image.At(x, y);
    for (int c = 0; c < 4; ++c)
        if (std::abs(int(p[c]) - int(colour[c])) > tolerance)
            return false;
    return true;
}

bool IsGreen(Image& image, std::uint32_t x, std::uint32_t y)
{
    return Is(image, x, y, kGreen, 40);
}

Image RenderLines(const std::vector<std::vector<Point>>& lines, const std::vector<double>& starts,
                  bool closed = false, std::uint32_t w = 60, std::uint32_t h = 50)
{
    Image strip = MarkedStrip();
    Image target(w, h, 0x55);
    CPatternStrip band;
    for (const auto& line : lines)
        band.AddPolyline(line.data(), line.size(), closed);
    EXPECT_TRUE(band.Render(strip.Pixels(), target.Pixels(), starts));
    return target;
}

} // namespace

TEST(PatternStrip, FirstRowsOfTheStripLieLeftOfTheDirectionOfTravel)
{
    // left to right: the strip's first rows above the line (y grows downwards), centred on it
    // (column 20 is 10.5 and 29.5 pixels from either end: clear of the green marker)
    Image right = RenderLines({{{10, 20}, {50, 20}}}, {0.0});
    EXPECT_TRUE(Is(right, 20, 17, kRed));
    EXPECT_TRUE(Is(right, 20, 22, kBlue));
    EXPECT_TRUE(Is(right, 20, 16, kRed));
    EXPECT_TRUE(Is(right, 20, 23, kBlue));
    EXPECT_EQ(right.Alpha(20, 15), 0);
    EXPECT_EQ(right.Alpha(20, 24), 0);
    // no caps: nothing before the first point or after the last
    EXPECT_EQ(right.Alpha(8, 20), 0);
    EXPECT_EQ(right.Alpha(52, 20), 0);

    // right to left: the same strip turns over
    Image left = RenderLines({{{50, 20}, {10, 20}}}, {0.0});
    EXPECT_TRUE(Is(left, 20, 17, kBlue));
    EXPECT_TRUE(Is(left, 20, 22, kRed));

    // downwards: the first rows on the right (+x)
    Image down = RenderLines({{{30, 5}, {30, 45}}}, {0.0});
    EXPECT_TRUE(Is(down, 33, 25, kRed));
    EXPECT_TRUE(Is(down, 27, 25, kBlue));
}

TEST(PatternStrip, PictureRepeatsAlongThePathFromItsStartOffset)
{
    // the green marker is the strip's first four columns: it starts every 16 pixels from the
    // polyline's first point, shifted back by the start offset
    Image plain = RenderLines({{{10, 20}, {58, 20}}}, {0.0});
    EXPECT_TRUE(IsGreen(plain, 11, 18));
    EXPECT_TRUE(IsGreen(plain, 27, 18));
    EXPECT_TRUE(IsGreen(plain, 43, 18));
    EXPECT_FALSE(IsGreen(plain, 19, 18));

    Image shifted = RenderLines({{{10, 20}, {58, 20}}}, {8.0});
    EXPECT_TRUE(IsGreen(shifted, 19, 18));
    EXPECT_TRUE(IsGreen(shifted, 35, 18));
    EXPECT_FALSE(IsGreen(shifted, 11, 18));

    // a negative start and starts whole repeats away give the same picture
    Image negative = RenderLines({{{10, 20}, {58, 20}}}, {-8.0});
    Image far = RenderLines({{{10, 20}, {58, 20}}}, {8.0 + 16.0 * 1e7});
    EXPECT_EQ(negative.bytes, shifted.bytes);
    EXPECT_EQ(far.bytes, shifted.bytes);
}

TEST(PatternStrip, StartIsSetPerPolylineOrContinues)
{
    const std::vector<std::vector<Point>> lines = {{{10, 10}, {30, 10}}, {{10, 30}, {50, 30}}};
    // each polyline starts afresh
    Image fresh = RenderLines(lines, {0.0, 0.0});
    EXPECT_TRUE(IsGreen(fresh, 11, 28));
    EXPECT_FALSE(IsGreen(fresh, 23, 28));
    // one start only: the second polyline runs on from the first one's length (20)
    Image continued = RenderLines(lines, {0.0});
    EXPECT_TRUE(IsGreen(continued, 23, 28));
    EXPECT_FALSE(IsGreen(continued, 11, 28));
}

TEST(PatternStrip, ClosedPolylinesDrawTheirClosingSide)
{
    const std::vector<std::vector<Point>> square = {{{10, 10}, {40, 10}, {40, 40}, {10, 40}}};
    Image open = RenderLines(square, {0.0}, false);
    Image closed = RenderLines(square, {0.0}, true);
    // the left side (10,40)-(10,10) is the closing one
    EXPECT_EQ(open.Alpha(9, 25), 0);
    EXPECT_EQ(open.Alpha(12, 25), 0);
    EXPECT_EQ(closed.Alpha(9, 25), 255);
    EXPECT_EQ(closed.Alpha(12, 25), 255);
    // the other sides are drawn either way, with the joint at the corner filled
    EXPECT_EQ(open.Alpha(25, 10), 255);
    EXPECT_EQ(open.Alpha(40, 25), 255);
    EXPECT_EQ(closed.Alpha(10, 10), 255);
    EXPECT_EQ(closed.Alpha(7, 7), 255);
    // a closed square turning clockwise on screen keeps the strip's first rows outside
    EXPECT_TRUE(Is(closed, 20, 7, kRed));
    EXPECT_TRUE(Is(closed, 20, 12, kBlue));
    EXPECT_TRUE(Is(closed, 43, 20, kRed));
    EXPECT_TRUE(Is(closed, 7, 25, kRed));
}

TEST(PatternStrip, DegenerateAndInvalidPolylinesDrawNothing)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    Image strip = MarkedStrip();
    Image target(60, 50, 0x55);
    CPatternStrip band;
    const Point zeroLength[] = {{20, 20}, {20, 20}, {20, 20}};
    const Point single[] = {{30, 30}};
    const Point notANumber[] = {{10, 10}, {nan, 10}, {50, 10}};
    const Point infinite[] = {{10, 40}, {inf, 40}};
    band.AddPolyline(zeroLength, 3, false);
    band.AddPolyline(zeroLength, 3, true);
    band.AddPolyline(single, 1, true);
    band.AddPolyline(notANumber, 3, false);
    band.AddPolyline(infinite, 2, false);
    band.AddPolyline(nullptr, 0, false);
    EXPECT_EQ(band.GetPolylineCount(), 6u);
    ASSERT_TRUE(band.Render(strip.Pixels(), target.Pixels(), {0.0}));
    // the target is cleared to transparent black and nothing is drawn on it
    EXPECT_EQ(target.bytes, std::vector<std::uint8_t>(target.bytes.size(), 0));
}

TEST(PatternStrip, RefusesWhatItCannotRenderAndLeavesTheTarget)
{
    Image target(20, 20, 0x55);
    const std::vector<std::uint8_t> before = target.bytes;
    CPatternStrip band;
    const Point line[] = {{0, 10}, {20, 10}};
    band.AddPolyline(line, 2, false);

    Image empty(0, 8);
    EXPECT_FALSE(band.Render(empty.Pixels(), target.Pixels(), {0.0}));
    CPatternStrip::Pixels none;
    EXPECT_FALSE(band.Render(none, target.Pixels(), {0.0}));
    Image strip = MarkedStrip();
    EXPECT_FALSE(band.Render(strip.Pixels(), none, {0.0}));
    // rows closer together than a row of pixels
    CPatternStrip::Pixels overlapping = target.Pixels();
    overlapping.stride = 8;
    EXPECT_FALSE(band.Render(strip.Pixels(), overlapping, {0.0}));
    // a strip so long that the renderer's fixed-point offsets would overflow (memory not read)
    CPatternStrip::Pixels huge = strip.Pixels();
    huge.width = 1u << 24;
    huge.stride = std::int32_t(huge.width * 4 > 0x7FFFFFFFu ? 0x7FFFFFFF : huge.width * 4);
    EXPECT_FALSE(band.Render(huge, target.Pixels(), {0.0}));
    EXPECT_EQ(target.bytes, before);
}

TEST(PatternStrip, BottomUpMemoryGivesTheSameImage)
{
    Image strip = MarkedStrip();
    Image stripUp(16, 8, 0, true);
    for (std::uint32_t y = 0; y < 8; ++y)
        for (std::uint32_t x = 0; x < 16; ++x)
            std::copy(strip.At(x, y), strip.At(x, y) + 4, stripUp.At(x, y));
    Image down(60, 50), up(60, 50, 0x55, true);
    CPatternStrip band;
    const Point line[] = {{10, 20}, {50, 25}, {30, 40}};
    band.AddPolyline(line, 3, true);
    ASSERT_TRUE(band.Render(strip.Pixels(), down.Pixels(), {3.0}));
    ASSERT_TRUE(band.Render(stripUp.Pixels(), up.Pixels(), {3.0}));
    for (std::uint32_t y = 0; y < 50; ++y)
        for (std::uint32_t x = 0; x < 60; ++x)
            ASSERT_TRUE(std::equal(down.At(x, y), down.At(x, y) + 4, up.At(x, y))) << x << "," << y;
}

TEST(PatternStrip, AlphaFixUpTurnsBlendedColoursBackIntoPlainOnes)
{
    struct Case
    {
        std::uint8_t in[4];
        std::uint8_t out[4];
    };
    const Case cases[] = {
        {{10, 20, 30, 255}, {10, 20, 30, 255}},    // opaque: unchanged
        {{10, 20, 30, 0}, {0, 0, 0, 0}},           // transparent: black
        {{64, 32, 0, 128}, {127, 63, 0, 128}},     // c x 255 / a, truncated
        {{200, 100, 1, 100}, {255, 255, 2, 100}},  // held to 255
        {{1, 1, 1, 1}, {255, 255, 255, 1}},
    };
    Image image(5, 1);
    for (std::uint32_t i = 0; i < 5; ++i)
        std::copy(cases[i].in, cases[i].in + 4, image.At(i, 0));
    CPatternStrip::FixAlpha(image.Pixels());
    for (std::uint32_t i = 0; i < 5; ++i)
        EXPECT_TRUE(std::equal(cases[i].out, cases[i].out + 4, image.At(i, 0))) << "case " << i;
}

TEST(PatternStrip, FixedUpBandOfATranslucentStripKeepsItsColour)
{
    // the renderer blends the strip's plain colour into the premultiplied form (darker where
    // the strip is translucent); the fix-up gives the strip's own colour and alpha back
    Image strip(16, 8);
    for (std::uint32_t y = 0; y < 8; ++y)
        for (std::uint32_t x = 0; x < 16; ++x) {
            const std::uint8_t c[4] = {40, 120, 200, 128};
            std::copy(c, c + 4, strip.At(x, y));
        }
    Image target(40, 30);
    CPatternStrip band;
    const Point line[] = {{5, 15}, {35, 15}};
    band.AddPolyline(line, 2, false);
    ASSERT_TRUE(band.Render(strip.Pixels(), target.Pixels(), {0.0}));
    const std::uint8_t* p = target.At(20, 14);
    EXPECT_EQ(p[3], 128);
    EXPECT_NEAR(p[2], 200 * 128 / 255, 2);
    CPatternStrip::FixAlpha(target.Pixels());
    EXPECT_NEAR(p[0], 40, 2);
    EXPECT_NEAR(p[1], 120, 2);
    EXPECT_NEAR(p[2], 200, 2);
    EXPECT_EQ(p[3], 128);
    // outside the band: transparent black
    EXPECT_EQ(target.At(20, 5)[3], 0);
    EXPECT_EQ(target.At(20, 5)[2], 0);
}

TEST(PatternStrip, CutOutErasesUnderTheMaskWithAnAntiAliasedEdge)
{
    Image image(60, 20);
    for (std::uint32_t y = 0; y < 20; ++y)
        for (std::uint32_t x = 0; x < 60; ++x) {
            const std::uint8_t c[4] = {10, 20, 30, 200};
            std::copy(c, c + 4, image.At(x, y));
        }
    // the left part up to x = 30.5 (pixel 30 half covered), and a second polygon inside it in the
    // same winding: under the non-zero rule the overlap stays covered (even-odd would open it)
    const std::vector<std::vector<Point>> polygons = {{{-5, -5}, {30.5, -5}, {30.5, 25}, {-5, 25}},
                                                      {{0, 0}, {20, 0}, {20, 10}, {0, 10}}};
    ASSERT_TRUE(CPatternStrip::CutOut(image.Pixels(), polygons));
    EXPECT_EQ(image.Alpha(10, 10), 0);
    EXPECT_EQ(image.Alpha(5, 5), 0);
    EXPECT_EQ(image.Alpha(45, 10), 200);
    EXPECT_NEAR(image.Alpha(30, 10), 100, 2);
    // colours are left as they are
    EXPECT_EQ(image.At(10, 10)[0], 10);
    EXPECT_EQ(image.At(45, 10)[2], 30);

    // no polygons: nothing changes
    const std::vector<std::uint8_t> before = image.bytes;
    ASSERT_TRUE(CPatternStrip::CutOut(image.Pixels(), {}));
    EXPECT_EQ(image.bytes, before);
}

TEST(PatternStrip, ImagesWiderThan65535PixelsAreWalkedInFull)
{
    const std::uint32_t w = 65600;
    Image strip = MarkedStrip();
    Image target(w, 12, 0x55);
    CPatternStrip band;
    const Point line[] = {{65540, 6}, {65590, 6}};
    band.AddPolyline(line, 2, false);
    ASSERT_TRUE(band.Render(strip.Pixels(), target.Pixels(), {0.0}));
    // the band is where it belongs, nothing at the place a 16-bit column would wrap to
    EXPECT_EQ(target.Alpha(65560, 4), 255);
    EXPECT_EQ(target.Alpha(65560 - 65536, 4), 0);
    // the row was cleared to its end
    EXPECT_EQ(target.Alpha(w - 1, 11), 0);

    // fix-up and cut-out reach the last columns
    target.At(w - 1, 11)[0] = 9;
    CPatternStrip::FixAlpha(target.Pixels());
    EXPECT_EQ(target.At(w - 1, 11)[0], 0);
    ASSERT_TRUE(CPatternStrip::CutOut(target.Pixels(), {{{65550, -1}, {65600, -1}, {65600, 13}, {65550, 13}}}));
    EXPECT_EQ(target.Alpha(65545, 4), 255);
    EXPECT_EQ(target.Alpha(65560, 4), 0);
}

TEST(PatternStrip, StripTallerThanTheRendererReachesIsLaidInFull)
{
    // 64 x 200: rows 0-99 red, 100-199 blue, columns 0-15 green. The renderer alone would cut
    // the band to about 127 rows (90 on a diagonal).
    Image strip(64, 200);
    for (std::uint32_t y = 0; y < 200; ++y)
        for (std::uint32_t x = 0; x < 64; ++x) {
            const std::uint8_t* c = x < 16 ? kGreen : (y < 100 ? kRed : kBlue);
            std::copy(c, c + 4, strip.At(x, y));
        }
    Image flat(400, 300);
    CPatternStrip horizontal;
    const Point line[] = {{0, 150}, {400, 150}};
    horizontal.AddPolyline(line, 2, false);
    ASSERT_TRUE(horizontal.Render(strip.Pixels(), flat.Pixels(), {0.0}));
    CPatternStrip::FixAlpha(flat.Pixels());
    EXPECT_TRUE(Is(flat, 40, 52, kRed));
    EXPECT_TRUE(Is(flat, 40, 147, kRed));
    EXPECT_TRUE(Is(flat, 40, 153, kBlue));
    EXPECT_TRUE(Is(flat, 40, 247, kBlue));
    EXPECT_EQ(flat.Alpha(40, 46), 0);
    EXPECT_EQ(flat.Alpha(40, 254), 0);
    // the picture still repeats every 64 pixels along the path
    for (std::uint32_t start : {0u, 64u, 128u, 192u, 256u, 320u}) {
        EXPECT_TRUE(IsGreen(flat, start + 8, 100)) << start;
        EXPECT_FALSE(IsGreen(flat, start + 40, 100)) << start;
    }

    // on a diagonal the band reaches its full half width (100) to both sides
    Image diagonal(400, 400);
    CPatternStrip slanted;
    const Point across[] = {{0, 0}, {400, 400}};
    slanted.AddPolyline(across, 2, false);
    ASSERT_TRUE(slanted.Render(strip.Pixels(), diagonal.Pixels(), {0.0}));
    const double step = 95.0 / std::sqrt(2.0);
    EXPECT_EQ(diagonal.Alpha(std::uint32_t(200 + step), std::uint32_t(200 - step)), 255);
    EXPECT_EQ(diagonal.Alpha(std::uint32_t(200 - step), std::uint32_t(200 + step)), 255);
    const double beyond = 106.0 / std::sqrt(2.0);
    EXPECT_EQ(diagonal.Alpha(std::uint32_t(200 + beyond), std::uint32_t(200 - beyond)), 0);
}
