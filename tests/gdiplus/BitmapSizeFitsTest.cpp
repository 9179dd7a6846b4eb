// Whether a bitmap size may be made: the largest side, the caller's pixel budget, and sizes that
// are not numbers.
#include <gtest/gtest.h>

#include <limits>

#include "gdiplus/Gdiplus.h"

using namespace Gdiplus;

TEST(BitmapSizeFits, SidesPixelBudgetAndNonNumbers)
{
    constexpr double side = kMaxBitmapSide;
    constexpr double budget = double(1 << 28);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double width, height, maxPixels;
        bool fits;
    };
    const Case cases[] = {
        {1, 1, budget, true},
        {side, 3, budget, true},
        {3, side, budget, true},
        {side + 1, 3, budget, false},
        {3, side + 1, budget, false},
        {0.99, 10, budget, false},
        {10, 0, budget, false},
        {-5, 10, budget, false},
        // the budget itself fits, one pixel more does not
        {16384, 16384, budget, true},
        {16384, 16385, budget, false},
        {100, 100, 10000, true},
        {100, 101, 10000, false},
        {nan, 10, budget, false},
        {10, nan, budget, false},
        {inf, 10, budget, false},
        {10, inf, inf, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BitmapSizeFits(c.width, c.height, c.maxPixels), c.fits)
            << c.width << " x " << c.height << " within " << c.maxPixels;
    static_assert(BitmapSizeFits(kMaxBitmapSide, 1, 1e12), "usable in constant expressions");
}
