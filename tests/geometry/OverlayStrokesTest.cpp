// The overlay pen's strokes, checked by pixels on a transparent canvas (so a stroked pixel reads
// back as the overlay colour itself). The canvas draws without anti-aliasing: a width-w stroke
// covers whole pixels.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>
#include "gdiplus/Gdiplus.h"
#include "geometry/XorGdi.h"

using namespace Gdiplus;

namespace {

constexpr ARGB kOverlay = 0xC839FF14; // alpha 200, red 57, green 255, blue 20

bool IsOverlay(ARGB c)
{
    for (int shift = 0; shift < 32; shift += 8)
        if (std::abs(int((c >> shift) & 0xFF) - int((kOverlay >> shift) & 0xFF)) > 2)
            return false;
    return true;
}

struct Canvas {
    Bitmap bitmap;
    Graphics graphics;
    explicit Canvas(int size = 40) : bitmap(size, size, PixelFormat32bppPARGB), graphics(&bitmap)
    {
        graphics.Clear(Color(0, 0, 0, 0));
    }
    ARGB At(int x, int y)
    {
        Color c;
        bitmap.GetPixel(x, y, &c);
        return c.GetValue();
    }
    bool Overlay(int x, int y) { return IsOverlay(At(x, y)); }
    bool Empty(int x, int y) { return (At(x, y) >> 24) == 0; }
    int CountOverlayInRow(int y, int x0, int x1)
    {
        int n = 0;
        for (int x = x0; x < x1; ++x)
            n += Overlay(x, y) ? 1 : 0;
        return n;
    }
};

} // namespace

TEST(OverlayStrokes, PenIsTheTranslucentGreenAtTheCallersWholeWidth)
{
    EXPECT_EQ(0xC839FF14u, CXorGdi::OverlayColor);
    // Widths 1 to 3: a horizontal line at y = 20 covers exactly that many rows, in the colour.
    for (int width = 1; width <= 3; ++width) {
        Canvas canvas;
        CXorGdi::DrawLine(0, width, &canvas.graphics, PointF(5, 20), PointF(35, 20));
        int rows = 0;
        for (int y = 10; y < 30; ++y) {
            if (canvas.Overlay(20, y))
                ++rows;
            else
                EXPECT_TRUE(canvas.Empty(20, y)) << "width " << width << " row " << y;
        }
        EXPECT_EQ(width, rows) << "width " << width;
        // Solid: the whole run is drawn.
        EXPECT_EQ(30, canvas.CountOverlayInRow(20, 5, 35)) << "width " << width;
    }
}

TEST(OverlayStrokes, AnyNonZeroDashedFlagGivesDashes)
{
    for (int dashed : {1, 7, -1}) {
        Canvas canvas;
        CXorGdi::DrawLine(dashed, 1, &canvas.graphics, PointF(2, 10), PointF(38, 10));
        const int drawn = canvas.CountOverlayInRow(10, 2, 38);
        EXPECT_GT(drawn, 10) << "dashed " << dashed;
        EXPECT_LT(drawn, 34) << "dashed " << dashed; // gaps between the dashes
    }
    Canvas solid;
    CXorGdi::DrawLine(0, 1, &solid.graphics, PointF(2, 10), PointF(38, 10));
    EXPECT_EQ(36, solid.CountOverlayInRow(10, 2, 38));
}

TEST(OverlayStrokes, RectangleOutlineOnly)
{
    Canvas canvas;
    CXorGdi::DrawRectangle(0, 1, &canvas.graphics, RectF(10, 10, 7, 7));
    // The outline's four sides, the inside left empty.
    for (int i = 10; i <= 17; ++i) {
        EXPECT_TRUE(canvas.Overlay(i, 10)) << i;
        EXPECT_TRUE(canvas.Overlay(i, 17)) << i;
        EXPECT_TRUE(canvas.Overlay(10, i)) << i;
        EXPECT_TRUE(canvas.Overlay(17, i)) << i;
    }
    EXPECT_TRUE(canvas.Empty(13, 13));
    EXPECT_TRUE(canvas.Empty(9, 13));
    EXPECT_TRUE(canvas.Empty(19, 13));
}

TEST(OverlayStrokes, CircleIsTheInscribedEllipseOutline)
{
    Canvas canvas;
    CXorGdi::DrawCircle(0, 1, &canvas.graphics, RectF(10, 10, 20, 20));
    EXPECT_TRUE(canvas.Empty(20, 20)); // centre
    EXPECT_TRUE(canvas.Empty(11, 11)); // corner of the square, outside the circle
    int ring = 0;
    for (int x = 8; x < 33; ++x)
        ring += canvas.Overlay(x, 20) ? 1 : 0;
    EXPECT_GE(ring, 2); // crossed at the left and right
    EXPECT_TRUE(canvas.Overlay(10, 20) || canvas.Overlay(11, 20));
    EXPECT_TRUE(canvas.Overlay(30, 20) || canvas.Overlay(29, 20));
}

TEST(OverlayStrokes, CirclesDrawEveryOutlineEvenWhereTheyOverlap)
{
    Canvas canvas(60);
    // The second circle's left arc runs through the inside of the first.
    const std::vector<RectF> rects = {RectF(5, 10, 30, 30), RectF(20, 10, 30, 30)};
    CXorGdi::DrawCircles(0, 2, &canvas.graphics, &rects);
    const auto overlayNear = [&](int x, int y) {
        for (int dx = -1; dx <= 1; ++dx)
            if (canvas.Overlay(x + dx, y))
                return true;
        return false;
    };
    EXPECT_TRUE(overlayNear(20, 25)); // second circle's leftmost point, inside the first
    EXPECT_TRUE(overlayNear(35, 25)); // first circle's rightmost point, inside the second
    EXPECT_TRUE(overlayNear(5, 25));
    EXPECT_TRUE(overlayNear(50, 25));
    EXPECT_TRUE(canvas.Empty(27, 25)); // the lens between them is not filled
    EXPECT_TRUE(canvas.Empty(12, 25));
}

TEST(OverlayStrokes, EmptyAndMissingListsDrawNothing)
{
    Canvas canvas;
    const std::vector<RectF> none;
    CXorGdi::DrawCircles(0, 1, &canvas.graphics, &none);
    CXorGdi::DrawCircles(0, 1, &canvas.graphics, nullptr);
    CXorGdi::DrawLine(0, 1, nullptr, PointF(0, 0), PointF(10, 10));
    int drawn = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            drawn += canvas.Empty(x, y) ? 0 : 1;
    EXPECT_EQ(0, drawn);
    EXPECT_EQ(Ok, canvas.graphics.GetLastStatus());
}
