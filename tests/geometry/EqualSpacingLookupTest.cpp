// Points at equal spacing along a path, each looked up onwards from the one before, against each
// looked up by a search of all the running sums (the plain way, with the shortcuts off): the same
// points and normals, bit for bit, over seeded paths and the ones users make.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "geometry/Utilities.h"

using namespace Gdiplus;

namespace {

struct Along {
    std::vector<PointF> points, normals;
};

// The shortcuts switch is static, so it outlives the call: it is set before the lookup and put
// back on afterwards, so that later code in the same process does not inherit the plain search.
Along Spaced(GraphicsPath& path, double spacing, double offset, bool firstInterval, bool ends, bool close,
             bool shortcuts)
{
    CUtilities::SetShortcuts(shortcuts);
    Along a;
    CUtilities().GetEquidistantAlongPath(&path, a.points, spacing, offset, firstInterval, &a.normals, ends, close);
    CUtilities::SetShortcuts(true);
    return a;
}

// Comparing bytes rather than floats lets a NaN match the same NaN and tells -0 from +0. Sizes are
// compared first so that memcmp stays within both arrays, and empty vectors skip it because their
// data() may be null.
bool SameBits(const std::vector<PointF>& a, const std::vector<PointF>& b)
{
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(PointF)) == 0);
}

} // namespace

TEST(EqualSpacingLookup, OnwardsFromTheLastGivesThePointsOfTheFullSearch)
{
    std::mt19937 random(79);
    std::uniform_real_distribution<float> step(-50.0f, 50.0f);
    struct Case {
        std::string what;
        std::vector<PointF> points;
        bool curve = false;
    };
    std::vector<Case> cases;
    for (int s = 0; s < 6; ++s) {
        Case c{"seeded " + std::to_string(s), {PointF(100, 100)}, s % 2 == 1};
        // Each point is a step from the last, so seed 0 gives 4 points and seed 5 gives 14; odd
        // seeds become curves.
        for (int i = 0; i < 3 + 2 * s; ++i)
            c.points.emplace_back(c.points.back().X + step(random), c.points.back().Y + step(random));
        cases.push_back(c);
    }
    const PointF a(10, 10), b(60, 10), c(60, 70);
    cases.push_back({"repeated points", {a, a, b, b, b, c}});
    cases.push_back({"one point only", {a, a, a}});
    cases.push_back({"doubling back", {a, b, a, b}});
    // Floats near 1e7 are 1 apart, so these whole-number coordinates are exact but points between
    // them must round.
    cases.push_back({"near 1e7", {PointF(1e7f, 1e7f), PointF(1e7f + 40, 1e7f + 3), PointF(1e7f + 90, 1e7f - 20)}});
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    size_t found = 0;
    for (const Case& k : cases) {
        GraphicsPath path;
        if (k.curve)
            path.AddCurve(k.points.data(), INT(k.points.size()));
        else
            path.AddLines(k.points.data(), INT(k.points.size()));
        // 1e6 is far longer than any of these paths, and 0 gives no advance at all.
        for (double spacing : {0.5, 1.0, 3.7, 40.0, 1e6, 0.0})
            for (double offset : {0.0, 0.3, 0.999, 1.0, 1.5, -0.4, nan, inf})
                for (int flags = 0; flags < 8; ++flags) {
                    // Each bit is one switch: flags 5 sets firstInterval and close but leaves ends
                    // off.
                    const bool firstInterval = flags & 1, ends = flags & 2, close = flags & 4;
                    SCOPED_TRACE(testing::Message() << k.what << ", spacing " << spacing << ", offset " << offset
                                                    << ", flags " << flags);
                    const Along plain = Spaced(path, spacing, offset, firstInterval, ends, close, false);
                    const Along fast = Spaced(path, spacing, offset, firstInterval, ends, close, true);
                    EXPECT_TRUE(SameBits(plain.points, fast.points));
                    EXPECT_TRUE(SameBits(plain.normals, fast.normals));
                    found += plain.points.size();
                }
    }
    // Two empty results also compare equal, so this total over 3,840 combinations keeps the test
    // from passing on nothing.
    EXPECT_GT(found, 100000u);   // the cases placed points
}
