// The rotational sweep of the visibility polygon, checked on its own types.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <vector>
#include "geometry/VisibilityGeometry.h"

using namespace visibility_geometry;

namespace {

constexpr double kPi = std::numbers::pi;

std::vector<segment> Rectangle(float x, float y, float w, float h)
{
    return {segment(point(x, y), point(x + w, y)), segment(point(x + w, y), point(x + w, y + h)),
            segment(point(x + w, y + h), point(x, y + h)), segment(point(x, y + h), point(x, y))};
}

void AddClosedFigure(std::vector<segment>& segments, const std::vector<point>& corners)
{
    for (size_t i = 0; i < corners.size(); ++i)
        segments.emplace_back(corners[i], corners[(i + 1) % corners.size()]);
}

std::vector<point> Square(float x, float y, float size)
{
    return {point(x, y), point(x + size, y), point(x + size, y + size), point(x, y + size)};
}

// Even-odd containment of p in the polygon.
bool Inside(const std::vector<point>& polygon, const point& p)
{
    bool inside = false;
    for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const point& a = polygon[i];
        const point& b = polygon[j];
        if ((a.y > p.y) != (b.y > p.y) &&
            p.x < double(b.x - a.x) * (p.y - a.y) / double(b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

double DistanceToBoundary(const std::vector<point>& polygon, const point& p)
{
    double best = std::numeric_limits<double>::max();
    for (size_t i = 0; i < polygon.size(); ++i) {
        const point& a = polygon[i];
        const point& b = polygon[(i + 1) % polygon.size()];
        const double dx = double(b.x) - a.x, dy = double(b.y) - a.y;
        const double length2 = dx * dx + dy * dy;
        double t = length2 > 0 ? ((double(p.x) - a.x) * dx + (double(p.y) - a.y) * dy) / length2 : 0.0;
        t = std::fmax(0.0, std::fmin(1.0, t));
        best = std::fmin(best, std::hypot(a.x + t * dx - p.x, a.y + t * dy - p.y));
    }
    return best;
}

// Whether the open segments p-q and a-b cross (proper crossing, in double precision).
bool Crosses(const point& p, const point& q, const point& a, const point& b)
{
    auto side = [](const point& o, const point& u, const point& v) {
        return (double(u.x) - o.x) * (double(v.y) - o.y) - (double(u.y) - o.y) * (double(v.x) - o.x);
    };
    const double d1 = side(p, q, a), d2 = side(p, q, b), d3 = side(a, b, p), d4 = side(a, b, q);
    return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

// The angle of v about the light from +y towards +x, in [0, 2 pi): the sweep order.
double SweepAngle(const point& light, const point& v)
{
    double a = std::atan2(double(v.x) - light.x, double(v.y) - light.y);
    return a < 0 ? a + 2 * kPi : a;
}

::testing::AssertionResult SameVertices(const std::vector<point>& actual, const std::vector<point>& expected)
{
    if (actual.size() != expected.size())
        return ::testing::AssertionFailure() << actual.size() << " vertices, expected " << expected.size();
    for (size_t i = 0; i < actual.size(); ++i)
        if (std::fabs(actual[i].x - expected[i].x) > 1e-3 || std::fabs(actual[i].y - expected[i].y) > 1e-3)
            return ::testing::AssertionFailure() << "vertex " << i << " is (" << actual[i].x << ", "
                                                 << actual[i].y << "), expected (" << expected[i].x
                                                 << ", " << expected[i].y << ")";
    return ::testing::AssertionSuccess();
}

TEST(VisibilityPredicates, ToleranceIsRelativeToTheLargerMagnitude)
{
    EXPECT_TRUE(approx_equal(1.0f, 1.0f));
    EXPECT_TRUE(approx_equal(1.0e6f, std::nextafter(1.0e6f, 2.0e6f)));
    EXPECT_FALSE(approx_equal(1.0f, 1.0f + 4 * 1.1920929e-7f));
    EXPECT_FALSE(strictly_less(1.0e6f, std::nextafter(1.0e6f, 2.0e6f)));
    EXPECT_TRUE(strictly_less(1.0f, 1.001f));
    EXPECT_TRUE(strictly_greater(1.001f, 1.0f));
    EXPECT_FALSE(strictly_less(0.0f, 0.0f));
    // the sign of the cross product is exact: only an exact zero is collinear
    EXPECT_EQ(orientation(point(0, 0), point(10, 0), point(5, 1)), 1);
    EXPECT_EQ(orientation(point(0, 0), point(10, 0), point(5, -1)), -1);
    EXPECT_EQ(orientation(point(0, 0), point(10, 0), point(20, 0)), 0);
    EXPECT_EQ(orientation(point(0, 0), point(10, 0), point(5, 1e-30f)), 1);
}

TEST(VisibilityPredicates, AngleOrderStartsTowardsPlusYAndTurnsThroughPlusX)
{
    const point light(10, 10);
    const angle_comparer less(light);
    // in sweep order; on each ray the nearer point first, except on the vertical through the
    // light, where the farther point comes first
    const std::vector<point> order = {
        point(10, 15), point(10, 12), point(13, 13), point(16, 16), point(15, 10), point(13, 7),
        point(10, 2),  point(10, 5),  point(7, 7),   point(5, 10),  point(7, 13),
    };
    for (size_t i = 0; i < order.size(); ++i)
        for (size_t j = 0; j < order.size(); ++j)
            EXPECT_EQ(less(order[i], order[j]), i < j) << i << " " << j;
}

TEST(VisibilityPredicates, NearerSegmentComparesLess)
{
    const line_segment_dist_comparer nearer(point(0, 0));
    struct Case { segment x, y; bool expected; };
    const Case cases[] = {
        // parallel walls above the light
        {segment(point(-5, -2), point(5, -2)), segment(point(-5, -8), point(5, -8)), true},
        {segment(point(-5, -8), point(5, -8)), segment(point(-5, -2), point(5, -2)), false},
        // the same wall either way round is neither nearer nor farther
        {segment(point(-5, -2), point(5, -2)), segment(point(5, -2), point(-5, -2)), false},
        // a V opening away from the light, the shared end given in either place: the arm
        // bending towards the light is nearer
        {segment(point(0, -6), point(4, -2)), segment(point(4, -8), point(0, -6)), true},
        {segment(point(4, -8), point(0, -6)), segment(point(4, -2), point(0, -6)), false},
        // walls meeting at a corner that the light sees from outside: no common sight line
        {segment(point(2, -2), point(2, -6)), segment(point(2, -6), point(-4, -6)), false},
        {segment(point(2, -6), point(-4, -6)), segment(point(2, -2), point(2, -6)), false},
        // collinear walls: the one that starts nearer
        {segment(point(1, -3), point(2, -3)), segment(point(4, -3), point(6, -3)), true},
        {segment(point(4, -3), point(6, -3)), segment(point(1, -3), point(2, -3)), false},
        // the line of the farther wall separates the ends of the nearer one
        {segment(point(-5, -6), point(-5, -14)), segment(point(-20, -10), point(-3, -10)), true},
        {segment(point(-5, -14), point(-5, -6)), segment(point(-20, -10), point(-3, -10)), true},
        {segment(point(-20, -10), point(-3, -10)), segment(point(-5, -6), point(-5, -14)), false},
        // a short wall in front of a long one it overlaps in angle
        {segment(point(-1, -3), point(1, -3)), segment(point(-6, -5), point(6, -7)), true},
        {segment(point(-6, -5), point(6, -7)), segment(point(-1, -3), point(1, -3)), false},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(nearer(cases[i].x, cases[i].y), cases[i].expected) << "case " << i;
}

TEST(VisibilityPredicates, RayIntersection)
{
    const point origin(0, 0);
    struct Case { point direction; segment s; bool hit; point expected; };
    const Case cases[] = {
        {point(0, -1), segment(point(-5, -4), point(5, -4)), true, point(0, -4)},
        {point(1, -1), segment(point(-5, -4), point(5, -4)), true, point(4, -4)},
        {point(2, -1), segment(point(-5, -4), point(5, -4)), false, point()},   // beyond the end
        // the crossing is taken on the ray's whole line: the sweep asks only about segments
        // that the ray meets
        {point(0, 1), segment(point(-5, -4), point(5, -4)), true, point(0, -4)},
        {point(1, 0), segment(point(0, 3), point(8, 3)), false, point()},       // parallel, off the ray
        {point(1, 0), segment(point(6, 0), point(3, 0)), true, point(3, 0)},    // along the ray: nearer end
        {point(1, 0), segment(point(-3, 0), point(-6, 0)), false, point()},     // along it, behind
        {point(1, 0), segment(point(-3, 0), point(4, 0)), true, point(0, 0)},   // around the light
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        point out(-99, -99);
        EXPECT_EQ(ray_intersection(origin, cases[i].direction, cases[i].s, out), cases[i].hit) << i;
        if (cases[i].hit) {
            EXPECT_NEAR(out.x, cases[i].expected.x, 1e-5) << i;
            EXPECT_NEAR(out.y, cases[i].expected.y, 1e-5) << i;
        }
    }
}

TEST(VisibilitySweep, EmptyRoomGivesItsCornersInSweepOrder)
{
    const std::vector<point> polygon = visibility_polygon(point(30, 40), Rectangle(0, 0, 100, 80));
    EXPECT_TRUE(SameVertices(polygon, {point(100, 80), point(100, 0), point(0, 0), point(0, 80)}));
}

TEST(VisibilitySweep, PillarCastsAShadowOntoTheFarWall)
{
    std::vector<segment> segments = Rectangle(0, 0, 100, 100);
    AddClosedFigure(segments, Square(40, 30, 20));   // spans y 30..50; the light is below it
    const point light(50, 90);
    const std::vector<point> polygon = visibility_polygon(light, segments);

    // The grazing rays through the near corners (40, 50) and (60, 50) meet the top wall at
    // x = 50 -/+ 10 * 90 / 40.
    EXPECT_TRUE(SameVertices(polygon, {point(100, 100), point(100, 0), point(72.5f, 0), point(60, 50),
                                       point(40, 50), point(27.5f, 0), point(0, 0), point(0, 100)}));
    EXPECT_FALSE(Inside(polygon, point(50, 10)));   // behind the pillar
    EXPECT_FALSE(Inside(polygon, point(50, 40)));   // inside it
    EXPECT_TRUE(Inside(polygon, point(50, 60)));    // in front of it
    EXPECT_TRUE(Inside(polygon, point(90, 10)));
    EXPECT_TRUE(Inside(polygon, point(10, 10)));
}

TEST(VisibilitySweep, RoomWithPillarsMatchesDirectSightLines)
{
    std::vector<segment> segments = Rectangle(0, 0, 200, 150);
    const std::vector<std::vector<point>> pillars = {
        Square(60, 40, 12), Square(130, 30, 10), Square(40, 100, 15), Square(120, 95, 8),
        {point(150, 120), point(175, 110), point(165, 135)},   // a triangular pillar
    };
    for (const auto& pillar : pillars)
        AddClosedFigure(segments, pillar);
    segments.emplace_back(point(90, 70), point(110, 80));   // a free-standing wall

    const point light(97, 62);
    const std::vector<point> polygon = visibility_polygon(light, segments);
    ASSERT_GE(polygon.size(), 3u);

    // ordered by angle around the light, and closed: the last vertex returns to the first
    // through the ray where the sweep began
    for (size_t i = 1; i < polygon.size(); ++i)
        EXPECT_LE(SweepAngle(light, polygon[i - 1]), SweepAngle(light, polygon[i]) + 1e-6) << i;

    // every vertex lies on a wall
    for (const point& v : polygon) {
        bool onWall = false;
        for (const segment& s : segments)
            onWall = onWall || DistanceToBoundary({s.a, s.b}, v) < 1e-3;
        EXPECT_TRUE(onWall) << v.x << ", " << v.y;
    }

    // a grid of points: inside the polygon exactly when the sight line crosses no wall
    int visible = 0, hidden = 0;
    for (float x = 1.5f; x < 200; x += 3)
        for (float y = 1.5f; y < 150; y += 3) {
            const point p(x, y);
            if (DistanceToBoundary(polygon, p) < 0.05)
                continue;   // on a shadow edge: either answer is right
            bool blocked = false;
            for (const segment& s : segments)
                blocked = blocked || Crosses(light, p, s.a, s.b);
            bool inPillar = false;
            for (const auto& pillar : pillars)
                inPillar = inPillar || Inside(pillar, p);
            if (inPillar)
                continue;
            EXPECT_EQ(Inside(polygon, p), !blocked) << x << ", " << y;
            (blocked ? hidden : visible) += 1;
        }
    EXPECT_GT(visible, 100);
    EXPECT_GT(hidden, 100);
}

TEST(VisibilitySweep, WallsOnALineThroughTheLightAreIgnored)
{
    const std::vector<point> corners = {point(100, 80), point(100, 0), point(0, 0), point(0, 80)};
    const point light(50, 40);
    std::vector<segment> segments = Rectangle(0, 0, 100, 80);
    segments.emplace_back(point(50, 30), point(50, 10));   // pointing straight at the light
    segments.emplace_back(point(30, 40), point(45, 40));   // pointing at it from the side
    segments.emplace_back(point(55, 40), point(70, 40));   // beyond it
    segments.emplace_back(point(50, 40), point(80, 70));   // starting at the light
    segments.emplace_back(point(20, 20), point(20, 20));   // no length
    EXPECT_TRUE(SameVertices(visibility_polygon(light, segments), corners));
}

TEST(VisibilitySweep, NothingToSeeGivesNoVertices)
{
    EXPECT_TRUE(visibility_polygon(point(1, 1), {}).empty());
    EXPECT_TRUE(visibility_polygon(point(1, 1), {segment(point(0, 0), point(2, 2))}).empty());
}

} // namespace
