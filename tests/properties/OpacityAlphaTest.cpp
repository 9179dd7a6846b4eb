// The alpha of a percentage opacity, as every drawing of a record's opacity takes it: the values a
// user sets keep their exact integer alpha, and any number a damaged file holds stays in 0..255.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "properties/PropertySolidFill.h"

namespace {

TEST(OpacityAlpha, PercentagesAndFileValuesMapInto0To255)
{
    struct Case {
        double opacity;
        int alpha;
    };
    const Case cases[] = {
        {0, 0},        {1, 2},          {40, 102},          {50, 127},        {99, 252},
        {100, 255},    {-1, 0},         {-1e300, 0},        {101, 255},       {double(INT_MAX), 255},
        {double(INT_MIN), 0},           {1e300, 255},       {std::nan(""), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(int(AlphaOfOpacity(c.opacity)), c.alpha) << "opacity " << c.opacity;
    // every integer percentage agrees with exact integer arithmetic
    for (int opacity = 0; opacity <= 100; ++opacity)
        EXPECT_EQ(int(AlphaOfOpacity(opacity)), opacity * 255 / 100) << "opacity " << opacity;
}

TEST(OpacityAlpha, ColourKeepsItsChannelsAndTakesTheClampedAlpha)
{
    const Gdiplus::Color colour(0x12, 0x34, 0x56, 0x78);
    for (const int opacity : {INT_MIN, -5, 0, 60, 100, 250, INT_MAX}) {
        const Gdiplus::Color c = ColorWithOpacity(colour, opacity);
        EXPECT_EQ(int(c.GetAlpha()), int(AlphaOfOpacity(opacity))) << opacity;
        EXPECT_EQ(c.GetRed(), 0x34);
        EXPECT_EQ(c.GetGreen(), 0x56);
        EXPECT_EQ(c.GetBlue(), 0x78);
    }
}

} // namespace
