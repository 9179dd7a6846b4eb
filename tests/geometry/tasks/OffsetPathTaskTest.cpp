// One side of a variable-width band: offsets, widths along the samples and round joins.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>
#include "geometry/tasks/OffsetPathTask.h"

using namespace Gdiplus;

namespace {

constexpr double kPi = std::numbers::pi;

struct Samples
{
    std::vector<PointF> points, normals;
    void Add(float x, float y, float nx, float ny)
    {
        points.emplace_back(x, y);
        normals.emplace_back(nx, ny);
    }
};

std::vector<PointF> Side(const Samples& samples, double startWidth, double endWidth, int side)
{
    std::vector<PointF> out;
    COffsetPathTask task(&samples.points, &samples.normals, &out, startWidth, endWidth, side);
    task.OffsetPathJob();
    return out;
}

// Along +x to (10, 0), then down (+y on screen) to (10, 10): a right turn. The normals are the
// tangent turned by +90 degrees, so side 0 (+normal) is the inner side.
Samples RightAngle()
{
    Samples s;
    for (int i = 0; i <= 10; ++i)
        s.Add(float(i), 0, 0, 1);
    for (int i = 1; i <= 10; ++i)
        s.Add(10, float(i), -1, 0);
    return s;
}

double Distance(const PointF& a, const PointF& b) { return std::hypot(a.X - b.X, a.Y - b.Y); }

TEST(OffsetPathTask, StraightRunGivesParallelSidesWithoutJoins)
{
    Samples s;
    for (int i = 0; i <= 100; ++i)
        s.Add(float(i), 5, 0, 1);
    for (int side : {0, 1}) {
        const std::vector<PointF> out = Side(s, 8, 8, side);
        ASSERT_EQ(out.size(), s.points.size());
        for (size_t i = 0; i < out.size(); ++i) {
            EXPECT_FLOAT_EQ(out[i].X, float(i));
            EXPECT_NEAR(out[i].Y, side == 0 ? 9.0 : 1.0, 1e-5);
        }
    }
}

TEST(OffsetPathTask, HalfWidthGrowsFromStepOneToTheEndWidth)
{
    Samples s;
    for (int i = 0; i < 101; ++i)
        s.Add(float(i), 0, 0, 1);
    const std::vector<PointF> side0 = Side(s, 10, 20, 0);
    const std::vector<PointF> side1 = Side(s, 10, 20, 1);
    ASSERT_EQ(side0.size(), 101u);
    ASSERT_EQ(side1.size(), 101u);
    for (int i = 0; i < 101; ++i) {
        const double half = 5.0 + (i + 1) * 5.0 / 101.0;
        EXPECT_NEAR(side0[i].Y, half, 1e-4) << i;
        EXPECT_NEAR(side1[i].Y, -half, 1e-4) << i;
    }
    EXPECT_NEAR(side0.back().Y, 10.0, 1e-5);
}

TEST(OffsetPathTask, SharpTurnAddsArcPointsOnTheOuterSideOnly)
{
    const Samples s = RightAngle();
    const std::vector<PointF> inner = Side(s, 10, 10, 0);
    const std::vector<PointF> outer = Side(s, 10, 10, 1);
    EXPECT_EQ(inner.size(), s.points.size());

    // half width 5: steps per turn min(5 pi, pi / acos(1 - 0.25 / 5)) = 9.89, a quarter turn
    // rounds to 2 arc points before the plain point
    const double steps = std::min(5 * kPi, kPi / std::acos(1 - 0.05));
    ASSERT_EQ(outer.size(), s.points.size() + 2);
    const PointF corner(10, 1);   // the first sample after the turn
    const PointF arc0 = outer[11], arc1 = outer[12], plain = outer[13];
    EXPECT_NEAR(arc0.X, 10, 1e-5);   // p - q e with q = (0, 1)
    EXPECT_NEAR(arc0.Y, -4, 1e-5);
    const double theta = 2 * kPi / steps;
    EXPECT_NEAR(arc1.X, 10 + 5 * std::sin(theta), 1e-4);   // q turned towards the new normal
    EXPECT_NEAR(arc1.Y, 1 - 5 * std::cos(theta), 1e-4);
    EXPECT_NEAR(plain.X, 15, 1e-5);
    EXPECT_NEAR(plain.Y, 1, 1e-5);
    for (const PointF& p : {arc0, arc1, plain})
        EXPECT_NEAR(Distance(p, corner), 5.0, 1e-4);
    // the inner side keeps to the plain points across the turn
    EXPECT_NEAR(inner[11].X, 5, 1e-5);
    EXPECT_NEAR(inner[11].Y, 1, 1e-5);
}

TEST(OffsetPathTask, GentleTurnAddsNoJoin)
{
    // the normal turns by 0.1 radian per sample: |sin| x half width = 0.4993 stays below 1
    Samples s;
    for (int i = 0; i < 20; ++i)
        s.Add(float(i), 0, float(std::sin(0.1 * i)), float(std::cos(0.1 * i)));
    EXPECT_EQ(Side(s, 10, 10, 0).size(), s.points.size());
    EXPECT_EQ(Side(s, 10, 10, 1).size(), s.points.size());
    // half width 20: 1.997 is not below 1, so the outer side now gets joins
    EXPECT_GT(Side(s, 40, 40, 0).size() + Side(s, 40, 40, 1).size(), 2 * s.points.size());
}

TEST(OffsetPathTask, NarrowBandJoinsWithOnePoint)
{
    // half width below 0.125: only p - q e and then the plain point
    const Samples s = RightAngle();
    const std::vector<PointF> outer = Side(s, 0.2, 0.2, 1);
    ASSERT_EQ(outer.size(), s.points.size() + 1);
    EXPECT_NEAR(outer[11].X, 10, 1e-6);
    EXPECT_NEAR(outer[11].Y, 1 - 0.1, 1e-6);
    EXPECT_NEAR(outer[12].X, 10.1, 1e-6);
    EXPECT_NEAR(outer[12].Y, 1, 1e-6);
}

TEST(OffsetPathTask, ZeroWidthStaysOnTheCentreLine)
{
    // with a half width of exactly 0 the join step is unbounded; no point may become NaN
    const Samples s = RightAngle();
    for (int side : {0, 1}) {
        const std::vector<PointF> out = Side(s, 0, 0, side);
        ASSERT_GE(out.size(), s.points.size());
        for (const PointF& p : out) {
            ASSERT_TRUE(std::isfinite(p.X) && std::isfinite(p.Y));
            bool onCentre = false;
            for (const PointF& c : s.points)
                onCentre = onCentre || Distance(p, c) < 1e-6;
            EXPECT_TRUE(onCentre) << p.X << ", " << p.Y;
        }
    }
    // tapering to 0 at the end
    for (int side : {0, 1}) {
        const std::vector<PointF> out = Side(s, 6, 0, side);
        for (const PointF& p : out)
            ASSERT_TRUE(std::isfinite(p.X) && std::isfinite(p.Y));
        EXPECT_NEAR(Distance(out.back(), s.points.back()), 0.0, 1e-5);
    }
}

TEST(OffsetPathTask, ReversalGetsHalfCirclesOnBothSides)
{
    // out along +x and straight back: the normal flips, sin 0 and cos -1
    Samples s;
    for (int i = 0; i <= 10; ++i)
        s.Add(float(i), 0, 0, 1);
    for (int i = 9; i >= 0; --i)
        s.Add(float(i), 0, 0, -1);
    for (int side : {0, 1}) {
        const std::vector<PointF> out = Side(s, 6, 6, side);
        EXPECT_GT(out.size(), s.points.size() + 2) << side;
        // every join point lies on the circle of radius 3 about the turning sample (9, 0)
        for (size_t i = 11; i + 10 < out.size(); ++i)
            EXPECT_NEAR(Distance(out[i], PointF(9, 0)), 3.0, 1e-4) << side << " " << i;
    }
}

TEST(OffsetPathTask, RunsOnItsOwnThread)
{
    const Samples s = RightAngle();
    std::vector<PointF> out0, out1;
    {
        COffsetPathTask task0(&s.points, &s.normals, &out0, 10, 10, 0);
        COffsetPathTask task1(&s.points, &s.normals, &out1, 10, 10, 1);
        task0.Start();
        task1.Start();
        task0.Wait();
        task1.Wait();
        task1.Wait();   // a second wait has nothing to join
    }
    EXPECT_EQ(out0, Side(s, 10, 10, 0));
    EXPECT_EQ(out1, Side(s, 10, 10, 1));

    std::vector<PointF> out2;
    {
        COffsetPathTask task(&s.points, &s.normals, &out2, 10, 10, 1);
        task.Start();
    }   // the destructor joins
    EXPECT_EQ(out2, out1);
}

TEST(OffsetPathTask, NoSamplesGiveNoPoints)
{
    const Samples empty;
    EXPECT_TRUE(Side(empty, 10, 20, 0).empty());
}

} // namespace
