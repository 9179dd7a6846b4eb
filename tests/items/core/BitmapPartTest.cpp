// A bitmap over a rectangle of another bitmap's pixels: drawing into it changes those pixels and
// no other, over memory of its own or through a lock; a rectangle outside gives no bitmap.
#include <gtest/gtest.h>

#include <memory>

#include "gdiplus/KeptPixels.h"
#include "items/core/BitmapPart.h"

using namespace Gdiplus;

namespace {

ARGB At(Bitmap& bitmap, INT x, INT y)
{
    Color c;
    bitmap.GetPixel(x, y, &c);
    return c.GetValue();
}

} // namespace

TEST(BitmapPart, DrawingFillsThePartAndNothingElse)
{
    for (const bool own : {true, false}) {
        std::unique_ptr<Bitmap> whole(own ? NewClearedBitmapWithPixels(40, 30, PixelFormat32bppPARGB)
                                          : new Bitmap(40, 30, PixelFormat32bppPARGB));
        ASSERT_EQ(KeptPixelsOf(whole.get()) != nullptr, own);
        {
            CBitmapPart part(whole.get(), Rect(10, 5, 12, 8));
            ASSERT_NE(part.Get(), nullptr) << own;
            EXPECT_EQ(part.Get()->GetWidth(), 12u);
            EXPECT_EQ(part.Get()->GetHeight(), 8u);
            Graphics graphics(part.Get());
            SolidBrush red(Color(255, 255, 0, 0));
            // far past the part's edges
            graphics.FillRectangle(&red, -100, -100, 300, 300);
        }
        for (INT y = 0; y < 30; ++y)
            for (INT x = 0; x < 40; ++x) {
                const bool inside = x >= 10 && x < 22 && y >= 5 && y < 13;
                ASSERT_EQ(At(*whole, x, y), inside ? 0xFFFF0000u : 0u) << own << " at " << x << ", " << y;
            }
    }
}

TEST(BitmapPart, ARectangleNotWithinTheBitmapGivesNone)
{
    std::unique_ptr<Bitmap> whole(NewClearedBitmapWithPixels(40, 30, PixelFormat32bppPARGB));
    for (const Rect& r : {Rect(-1, 0, 10, 10), Rect(35, 0, 10, 10), Rect(0, 25, 10, 10), Rect(5, 5, 0, 4)})
        EXPECT_EQ(CBitmapPart(whole.get(), r).Get(), nullptr) << r.X << ", " << r.Y << ", " << r.Width;
    EXPECT_EQ(CBitmapPart(nullptr, Rect(0, 0, 4, 4)).Get(), nullptr);
}
