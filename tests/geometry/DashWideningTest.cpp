// The dashes of a dashed pen widened all at once against each dash widened alone (the plain way,
// with the shortcuts off): the same points and types, bit for bit, over seeded courses and the
// courses users make by mistake.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "PathTestSupport.h"
#include "geometry/Utilities.h"

using namespace Gdiplus;

namespace {

struct Course {
    std::string what;
    std::vector<PointF> points;
    bool closed = false;
    bool curved = false;
};

std::vector<PointF> Wander(std::mt19937& random, PointF from, int count, float step)
{
    std::uniform_real_distribution<float> turn(-step, step);
    std::vector<PointF> points{from};
    for (int i = 1; i < count; ++i)
        points.emplace_back(points.back().X + step * 0.5f + std::fabs(turn(random)), points.back().Y + turn(random));
    return points;
}

std::vector<Course> Courses()
{
    std::mt19937 random(77);
    std::vector<Course> courses;
    for (int s = 0; s < 6; ++s)
        courses.push_back({"seeded " + std::to_string(s), Wander(random, PointF(300, 300), 4 + 3 * s, 40)});
    courses.push_back({"two points", {PointF(10, 10), PointF(90, 40)}});
    courses.push_back({"repeated points",
                       {PointF(10, 10), PointF(10, 10), PointF(60, 10), PointF(60, 10), PointF(60, 10), PointF(60, 70)}});
    courses.push_back({"all one point", {PointF(5, 5), PointF(5, 5), PointF(5, 5)}});
    courses.push_back({"doubling back", {PointF(0, 0), PointF(100, 0), PointF(0, 1), PointF(100, 2)}});
    courses.push_back({"closed square", {PointF(0, 0), PointF(80, 0), PointF(80, 80), PointF(0, 80)}, true});
    courses.push_back({"curved", Wander(random, PointF(50, 50), 7, 30), false, true});
    std::vector<PointF> farAway;
    for (const PointF& p : Wander(random, PointF(0, 0), 6, 50))
        farAway.emplace_back(p.X + 1.0e7f, p.Y - 1.0e7f);
    courses.push_back({"near 1e7", farAway});
    return courses;
}

void AddCourse(GraphicsPath& path, const Course& c)
{
    path.StartFigure();
    if (c.curved)
        path.AddCurve(c.points.data(), INT(c.points.size()));
    else
        path.AddLines(c.points.data(), INT(c.points.size()));
    if (c.closed)
        path.CloseFigure();
}

pathtest::FigurePoints Dashed(GraphicsPath& centre, Pen& pen, bool shortcuts)
{
    CUtilities::SetShortcuts(shortcuts);
    CUtilities u;
    GraphicsPath out;
    u.CreateDashPath(&centre, &pen, &out);
    CUtilities::SetShortcuts(true);
    return pathtest::Read(out);
}

} // namespace

// Every dash style and join, widths from nothing to huge (long dashes are offset in runs) and
// below zero (the inner outline: widened one by one either way), one course at a time and all of
// them as figures of one path.
TEST(DashWidening, AllAtOnceGivesThePointsOfEachDashAlone)
{
    const std::vector<Course> courses = Courses();
    GraphicsPath together;
    for (const Course& c : courses)
        AddCourse(together, c);
    size_t widened = 0;
    for (DashStyle style : {DashStyleDash, DashStyleDot, DashStyleDashDot, DashStyleDashDotDot})
        for (LineJoin join : {LineJoinRound, LineJoinMiter, LineJoinBevel})
            for (REAL width : {0.0f, 0.3f, 1.0f, 4.0f, 13.5f, 150.0f, -3.0f}) {
                Pen pen(Color(0xFF000000), width);
                pen.SetDashStyle(style);
                pen.SetLineJoin(join);
                for (const Course& c : courses) {
                    SCOPED_TRACE(testing::Message() << c.what << ", style " << style << ", join " << join
                                                    << ", width " << width);
                    GraphicsPath centre;
                    AddCourse(centre, c);
                    const pathtest::FigurePoints plain = Dashed(centre, pen, false);
                    pathtest::ExpectSameBits(plain, Dashed(centre, pen, true));
                    widened += plain.points.size();
                }
                SCOPED_TRACE(testing::Message() << "all courses, style " << style << ", width " << width);
                pathtest::ExpectSameBits(Dashed(together, pen, false), Dashed(together, pen, true));
            }
    EXPECT_GT(widened, 100000u);   // the cases drew dashes
}

// A custom pattern with a zero gap (dashes end to end) and an empty path.
TEST(DashWidening, CustomPatternAndEmptyPath)
{
    const REAL pattern[] = {4.0f, 0.0f, 2.5f, 1.0f};
    Pen pen(Color(0xFF000000), 3.0f);
    pen.SetDashPattern(pattern, 4);
    pen.SetLineJoin(LineJoinRound);
    for (const Course& c : Courses()) {
        SCOPED_TRACE(c.what);
        GraphicsPath centre;
        AddCourse(centre, c);
        pathtest::ExpectSameBits(Dashed(centre, pen, false), Dashed(centre, pen, true));
    }
    GraphicsPath empty;
    EXPECT_TRUE(Dashed(empty, pen, true).points.empty());
}

// The dashes of a figure moved by whole pixels are its dashes moved, within a float's rounding:
// over the seeded courses and the straight stretches of whole pixels a user clicks (whose
// lengths, measured at the map's coordinates, fall just either side of a whole number of
// samples from one place to the next), both ways of widening.
TEST(DashWidening, AFigureMovedByWholePixelsGetsTheSameDashesMoved)
{
    std::vector<Course> courses = Courses();
    courses.push_back({"down and across", {PointF(47, 51), PointF(47, 151), PointF(187, 151)}});
    courses.push_back({"a long stretch down", {PointF(640, 60), PointF(640, 470)}});
    courses.push_back({"across, from a half pixel", {PointF(40.5f, 37.5f), PointF(240.5f, 37.5f)}});
    const PointF moves[] = {PointF(-61, -61), PointF(61, 61), PointF(-48, 0), PointF(0, -31), PointF(-500, 7)};
    size_t compared = 0;
    for (DashStyle style : {DashStyleDash, DashStyleDashDot})
        for (REAL width : {1.0f, 4.0f, 10.0f})
            for (bool shortcuts : {true, false}) {
                Pen pen(Color(0xFF000000), width);
                pen.SetDashStyle(style);
                pen.SetLineJoin(LineJoinRound);
                for (const Course& c : courses) {
                    GraphicsPath centre;
                    AddCourse(centre, c);
                    const pathtest::FigurePoints at = Dashed(centre, pen, shortcuts);
                    for (const PointF& d : moves) {
                        SCOPED_TRACE(testing::Message() << c.what << ", style " << style << ", width " << width
                                                        << (shortcuts ? "" : ", plain") << ", moved by " << d.X
                                                        << ", " << d.Y);
                        Course moved = c;
                        for (PointF& p : moved.points)
                            p = PointF(p.X + d.X, p.Y + d.Y);
                        GraphicsPath there;
                        AddCourse(there, moved);
                        const pathtest::FigurePoints got = Dashed(there, pen, shortcuts);
                        if (got.types != at.types) {
                            ADD_FAILURE() << "other figures or points: " << got.points.size() << " points against "
                                          << at.points.size();
                            continue;
                        }
                        // a float's rounding at the far course's coordinates, a thousandth elsewhere
                        const float slack = std::fabs(c.points.front().X) > 1.0e6f ? 2.0f : 1.0e-3f;
                        size_t off = 0;
                        for (size_t i = 0; i < at.points.size(); ++i)
                            if (!(std::fabs(got.points[i].X - (at.points[i].X + d.X)) <= slack &&
                                  std::fabs(got.points[i].Y - (at.points[i].Y + d.Y)) <= slack))
                                ++off;
                        EXPECT_EQ(off, 0u) << "of " << at.points.size() << " points";
                        compared += at.points.size();
                    }
                }
            }
    EXPECT_GT(compared, 100000u);   // the cases drew dashes
}
