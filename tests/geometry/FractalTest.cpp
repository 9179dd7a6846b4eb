/*
 * Checks midpoint subdivision: Split puts one new value between each neighbouring pair, at their
 * midpoint plus an offset scaled by the amplitude. With the last argument false the offsets
 * alternate in sign, so a table of fixed results serves. With true they come from std::rand, whose
 * state is global, so the tests seed it, record the draws and seed it again to predict Split and
 * fRand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>
#include "geometry/FractalClass.h"

namespace {

struct SplitCase {
    const char* name;
    std::vector<double> in;
    double amplitude;
    std::vector<double> out;
};

class FractalSplitFixed : public ::testing::TestWithParam<SplitCase> {};

TEST_P(FractalSplitFixed, AlternatesFromMinusFifteenHundredthsEveryCall)
{
    const SplitCase& c = GetParam();
    std::vector<double> v = c.in;
    CFractalClass::Split(v, c.amplitude, false);
    // Stops here on a wrong size, since the loop indexes c.out by v's length.
    ASSERT_EQ(v.size(), c.out.size());
    for (size_t i = 0; i < v.size(); ++i)
        EXPECT_NEAR(v[i], c.out[i], 1e-12) << "index " << i;
}

// ThreeValues, traced: the midpoints 3 and 6 move by -0.15 * 10 and +0.15 * 10, giving 1.5 and
// 7.5.
INSTANTIATE_TEST_SUITE_P(Table, FractalSplitFixed, ::testing::Values(
    SplitCase{"TwoZeros", {0, 0}, 1.0, {0, -0.15, 0}},
    // the second call restarts at -0.15, so both inserted values are -0.15 and 0
    SplitCase{"SecondLevel", {0, -0.15, 0}, 0.5, {0, -0.15, -0.15, 0, 0}},
    SplitCase{"ThreeValues", {2, 4, 8}, 10.0, {2, 1.5, 4, 7.5, 8}},
    SplitCase{"ZeroAmplitudeIsPlainMidpoints", {1, 3, -5}, 0.0, {1, 2, 3, -1, -5}},
    SplitCase{"OneValueUnchanged", {7}, 1.0, {7}},
    SplitCase{"EmptyStaysEmpty", {}, 1.0, {}},
    // a non-finite amplitude must not put NaN into an outline's offsets
    SplitCase{"NaNAmplitudeDisplacesNothing", {0, 2}, std::nan(""), {0, 1, 2}},
    SplitCase{"InfiniteAmplitudeDisplacesNothing", {0, 2}, INFINITY, {0, 1, 2}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FractalSplit, RandomDrawsOncePerPairInOrderAndKeepsInputAtEvenIndexes)
{
    const std::vector<double> in = {0.0, 10.0, -4.0, 6.0};
    const double amplitude = 3.0;

    std::srand(12345);
    std::vector<double> expectedD;
    for (size_t i = 0; i + 1 < in.size(); ++i)
        expectedD.push_back(std::rand() / 2147483647.0 - 0.5);

    // The same seed replays the recorded draws; one extra or missing draw inside Split would shift
    // every later offset.
    std::srand(12345);
    std::vector<double> v = in;
    CFractalClass::Split(v, amplitude, true);

    // Four values have three gaps, so seven come out.
    ASSERT_EQ(v.size(), 2 * in.size() - 1);
    for (size_t i = 0; i < in.size(); ++i)
        EXPECT_EQ(v[2 * i], in[i]);
    for (size_t i = 0; i + 1 < in.size(); ++i) {
        const double plain = (in[i + 1] - in[i]) * 0.5 + in[i];
        EXPECT_DOUBLE_EQ(v[2 * i + 1], plain + expectedD[i] * amplitude);
        // A draw lies within half a unit of zero, so amplitude 3 moves a midpoint by at most 1.5.
        EXPECT_LE(std::fabs(v[2 * i + 1] - plain), amplitude * 0.5);
    }
}

TEST(FractalSplit, LevelsFromTwoZerosGiveTwoToTheNPlusOneValues)
{
    // the way an item rolls its fractal array: (0, 0), then one split per level, halving
    std::vector<double> v = {0.0, 0.0};
    double amplitude = 0.5;
    std::srand(1);
    for (int level = 0; level < 6; ++level, amplitude *= 0.5)
        CFractalClass::Split(v, amplitude, true);
    // Each split turns n values into 2n - 1: 2, 3, 5, 9, 17, 33, 65.
    ASSERT_EQ(v.size(), 65u);
    EXPECT_EQ(v.front(), 0.0);
    EXPECT_EQ(v.back(), 0.0);
    // every level adds at most half its amplitude: 0.25 + 0.125 + ... < 0.5
    for (double x : v)
        EXPECT_LT(std::fabs(x), 0.5);
}

TEST(FractalRand, SpansTheRangeAndEqualBoundsGiveTheBound)
{
    EXPECT_EQ(CFractalClass::fRand(3.25, 3.25), 3.25);

    std::srand(99);
    const int r = std::rand();
    std::srand(99);
    // The span is 6 - (-2) = 8, scaled by a single draw.
    EXPECT_DOUBLE_EQ(CFractalClass::fRand(-2.0, 6.0), -2.0 + r / 2147483647.0 * 8.0);

    for (int i = 0; i < 1000; ++i) {
        const double x = CFractalClass::fRand(10.0, 20.0);
        EXPECT_GE(x, 10.0);
        EXPECT_LE(x, 20.0);
    }
}

} // namespace
