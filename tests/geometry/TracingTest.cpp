// Outline tracing of small bitmaps drawn by hand, checked by the contour points.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "geometry/OutlineFinder.h"
#include "geometry/Utilities.h"

using namespace Gdiplus;

namespace {

// Draws rows of characters: '#' opaque (alpha 255), '9' alpha 9, 'A' alpha 10, '.' transparent.
void Paint(Bitmap& bitmap, const std::vector<std::string>& rows, int x0 = 0, int y0 = 0)
{
    for (size_t y = 0; y < rows.size(); ++y)
        for (size_t x = 0; x < rows[y].size(); ++x) {
            const char c = rows[y][x];
            const BYTE alpha = c == '#' ? 255 : c == '9' ? 9 : c == 'A' ? 10 : 0;
            bitmap.SetPixel(INT(x0 + x), INT(y0 + y), Color(alpha, 10, 20, 30));
        }
}

void Clear(Bitmap& b)
{
    const int w = int(b.GetWidth()), h = int(b.GetHeight());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            b.SetPixel(x, y, Color(0, 0, 0, 0));
}

void FillRect(Bitmap& b, int x0, int y0, int x1, int y1, BYTE alpha = 255)
{
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            b.SetPixel(x, y, Color(alpha, 200, 0, 0));
}

std::vector<std::vector<PointF>> Trace(Bitmap& bitmap, bool coarse = false, int threshold = 10)
{
    GraphicsPath path;
    COutlineFinder finder(threshold);
    finder.Find(&bitmap, false, &path, coarse);
    CUtilities u;
    std::vector<std::vector<PointF>> figures;
    u.GetPointsFromMultiPath(&path, figures);
    return figures;
}

struct Bounds {
    float minX, minY, maxX, maxY;
};

Bounds BoundsOf(const std::vector<PointF>& f)
{
    Bounds b{1e9f, 1e9f, -1e9f, -1e9f};
    for (const PointF& p : f) {
        b.minX = std::min(b.minX, p.X);
        b.minY = std::min(b.minY, p.Y);
        b.maxX = std::max(b.maxX, p.X);
        b.maxY = std::max(b.maxY, p.Y);
    }
    return b;
}

} // namespace

TEST(Tracing, TransparentImageAddsNothing)
{
    Bitmap b(8, 8, PixelFormat32bppARGB);
    Clear(b);
    EXPECT_TRUE(Trace(b).empty());
}

// An opaque square 4..11: the outline runs one pixel outside it, on the transparent ring at 3
// and 12 whose corners are cut (the corner pixels touch the square only diagonally).
TEST(Tracing, SquareRunsOnePixelOutside)
{
    Bitmap b(16, 16, PixelFormat32bppARGB);
    Clear(b);
    FillRect(b, 4, 4, 11, 11);
    const auto figures = Trace(b);
    ASSERT_EQ(figures.size(), 1u);
    const Bounds box = BoundsOf(figures[0]);
    EXPECT_EQ(box.minX, 3);
    EXPECT_EQ(box.minY, 3);
    EXPECT_EQ(box.maxX, 12);
    EXPECT_EQ(box.maxY, 12);
    EXPECT_GE(figures[0].size(), 4u);
    for (const PointF& p : figures[0]) {
        const bool onRing = p.X == 3 || p.X == 12 || p.Y == 3 || p.Y == 12;
        EXPECT_TRUE(onRing) << p.X << "," << p.Y;
        EXPECT_FALSE((p.X == 3 || p.X == 12) && (p.Y == 3 || p.Y == 12)) << "corner " << p.X << "," << p.Y;
    }
    // The trace starts at the first outline pixel in row order.
    EXPECT_EQ(figures[0][0].X, 4);
    EXPECT_EQ(figures[0][0].Y, 3);
}

TEST(Tracing, FullyOpaqueImageTracesItsBorderEastwards)
{
    Bitmap b(12, 10, PixelFormat32bppARGB);
    Clear(b);
    FillRect(b, 0, 0, 11, 9);
    const auto figures = Trace(b);
    ASSERT_EQ(figures.size(), 1u);
    EXPECT_EQ(figures[0][0].X, 0);
    EXPECT_EQ(figures[0][0].Y, 0);
    EXPECT_EQ(figures[0][1].Y, 0);
    EXPECT_GT(figures[0][1].X, 0);
    const Bounds box = BoundsOf(figures[0]);
    EXPECT_EQ(box.maxX, 11);
    EXPECT_EQ(box.maxY, 9);
}

// A ring with a hole: the outer outline and the hole's outline are separate figures.
TEST(Tracing, RingWithAHole)
{
    Bitmap b(20, 20, PixelFormat32bppARGB);
    Clear(b);
    FillRect(b, 2, 2, 17, 17);
    FillRect(b, 7, 7, 12, 12, 0);
    const auto figures = Trace(b);
    ASSERT_EQ(figures.size(), 2u);
    const Bounds outer = BoundsOf(figures[0]);
    EXPECT_EQ(outer.minX, 1);
    EXPECT_EQ(outer.maxX, 18);
    EXPECT_EQ(outer.minY, 1);
    EXPECT_EQ(outer.maxY, 18);
    const Bounds hole = BoundsOf(figures[1]);
    EXPECT_EQ(hole.minX, 7);
    EXPECT_EQ(hole.maxX, 12);
    EXPECT_EQ(hole.minY, 7);
    EXPECT_EQ(hole.maxY, 12);
}

TEST(Tracing, TwoSeparateBlobs)
{
    Bitmap b(30, 14, PixelFormat32bppARGB);
    Clear(b);
    FillRect(b, 2, 2, 8, 10);
    FillRect(b, 16, 4, 26, 9);
    const auto figures = Trace(b);
    ASSERT_EQ(figures.size(), 2u);
    const Bounds first = BoundsOf(figures[0]);
    const Bounds second = BoundsOf(figures[1]);
    EXPECT_EQ(first.minX, 1);
    EXPECT_EQ(first.maxX, 9);
    EXPECT_EQ(first.maxY, 11);
    EXPECT_EQ(second.minX, 15);
    EXPECT_EQ(second.maxX, 27);
    EXPECT_EQ(second.minY, 3);
}

// A single pixel, a one-pixel line, and the threshold: alpha 9 is transparent, 10 opaque.
TEST(Tracing, SmallShapesAndThreshold)
{
    Bitmap dot(9, 9, PixelFormat32bppARGB);
    Clear(dot);
    Paint(dot, {".........", ".........", ".........", ".........", "....A....", "....9...."});
    const auto figures = Trace(dot);
    ASSERT_EQ(figures.size(), 1u);
    // The ring of the pixel's four neighbours (the alpha-9 pixel below is one of them), from the
    // top; simplification at 2 units may drop some of its points.
    ASSERT_GE(figures[0].size(), 3u);
    EXPECT_EQ(figures[0][0].X, 4);
    EXPECT_EQ(figures[0][0].Y, 3);
    for (const PointF& p : figures[0])
        EXPECT_EQ(std::fabs(p.X - 4) + std::fabs(p.Y - 4), 1.0f) << p.X << "," << p.Y;

    Bitmap nine(6, 6, PixelFormat32bppARGB);
    Clear(nine);
    Paint(nine, {"......", "..9...", "......"});
    EXPECT_TRUE(Trace(nine).empty());

    Bitmap line(16, 5, PixelFormat32bppARGB);
    Clear(line);
    FillRect(line, 3, 2, 12, 2);
    const auto l = Trace(line);
    ASSERT_EQ(l.size(), 1u);
    const Bounds lb = BoundsOf(l[0]);
    EXPECT_EQ(lb.minX, 2);
    EXPECT_LE(lb.maxX, 13);
    EXPECT_GE(lb.maxX, 12);
    EXPECT_EQ(lb.minY, 1);
    EXPECT_EQ(lb.maxY, 3);
    for (const PointF& p : l[0])
        EXPECT_TRUE(p.Y == 1 || p.Y == 3 || p.X == 2 || p.X == 13) << p.X << "," << p.Y;
}

// Speckle: thousands of separate pixels, each its own small ring.
TEST(Tracing, SpeckleGivesOneFigurePerSpeck)
{
    const int side = 256;
    Bitmap b(side, side, PixelFormat32bppARGB);
    Clear(b);
    for (int y = 2; y < side - 1; y += 4)
        for (int x = 2; x < side - 1; x += 4)
            b.SetPixel(x, y, Color(255, 0, 0, 0));
    const auto figures = Trace(b);
    ASSERT_EQ(figures.size(), 64u * 64u);
    for (size_t k = 0; k < figures.size(); ++k) {
        const int cx = 2 + 4 * int(k % 64), cy = 2 + 4 * int(k / 64);
        ASSERT_GE(figures[k].size(), 3u) << k;
        EXPECT_EQ(figures[k][0].X, cx) << k;
        EXPECT_EQ(figures[k][0].Y, cy - 1) << k;
        for (const PointF& p : figures[k])
            ASSERT_EQ(std::fabs(p.X - cx) + std::fabs(p.Y - cy), 1.0f) << k;
    }
}

TEST(Tracing, CoarseSimplifiesMore)
{
    Bitmap b(64, 64, PixelFormat32bppARGB);
    Clear(b);
    for (int y = 4; y < 60; ++y)
        for (int x = 4; x < 60; ++x)
            if ((x - 32) * (x - 32) + (y - 32) * (y - 32) < 26 * 26)
                b.SetPixel(x, y, Color(255, 0, 0, 0));
    const auto fine = Trace(b, false);
    const auto coarse = Trace(b, true);
    ASSERT_EQ(fine.size(), 1u);
    ASSERT_EQ(coarse.size(), 1u);
    EXPECT_LT(coarse[0].size(), fine[0].size());
}

TEST(Tracing, OverlongOutlineGivesTheImageRectangle)
{
    Bitmap b(1900, 1900, PixelFormat32bppARGB);
    Clear(b);
    FillRect(b, 0, 0, 1899, 1899);
    const auto figures = Trace(b);
    ASSERT_EQ(figures.size(), 1u);
    const Bounds box = BoundsOf(figures[0]);
    EXPECT_EQ(box.minX, 0);
    EXPECT_EQ(box.maxX, 1900);
    EXPECT_EQ(box.maxY, 1900);
}

TEST(Tracing, BitmapThatCannotBeLockedIsLeftAlone)
{
    Bitmap b(10, 10, PixelFormat32bppARGB);
    Clear(b);
    FillRect(b, 3, 3, 6, 6);
    BitmapData held;
    const Rect whole(0, 0, 10, 10);
    ASSERT_EQ(b.LockBits(&whole, ImageLockModeRead, PixelFormat32bppARGB, &held), Ok);
    GraphicsPath path;
    COutlineFinder finder(10);
    finder.Find(&b, true, &path, false);
    EXPECT_EQ(path.GetPointCount(), 0);
    b.UnlockBits(&held);
    Color c;
    b.GetPixel(4, 4, &c);
    EXPECT_EQ(c.GetA(), 255);
    EXPECT_EQ(Trace(b).size(), 1u);
}
