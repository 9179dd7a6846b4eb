// The rotational sweep of the visibility polygon, checked on its own types.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <tuple>
#include <limits>
#include <numbers>
#include <random>
#include <sstream>
#include <string>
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

TEST(VisibilityPredicates, OrientationIsTheExactSign)
{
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

TEST(VisibilityPredicates, WallsOrderedByDistanceAlongTheSweepRay)
{
    // Walls are given as the sweep meets them (from a to b), with their ids.
    struct Case { const char* what; point light, through; segment x, y; bool nearer, farther; };
    const Case cases[] = {
        {"parallel walls across the ray", point(0, 0), point(0, 1),
         segment(point(5, 2), point(-5, 2)), segment(point(5, 8), point(-5, 8)), true, false},
        {"a short wall in front of a long one", point(0, 0), point(1, 5),
         segment(point(1, 3), point(-1, 3)), segment(point(6, 5), point(-6, 7)), true, false},
        // one crosses the ray, the other ends on it behind the first
        {"a wall ending on the ray behind another", point(70, 20), point(70, 21),
         segment(point(90, 10), point(30, 70)), segment(point(70, 50), point(60, 80)), true, false},
        // both start at (0, 10) on the ray: the one that stays nearer just past it
        {"walls starting at one point", point(0, 0), point(0, 10),
         segment(point(0, 10), point(10, 10)), segment(point(0, 10), point(10, 20)), true, false},
        // both end at (0, 10): the one that was nearer just before it
        {"walls ending at one point", point(0, 0), point(0, 10),
         segment(point(-10, 10), point(0, 10)), segment(point(-10, 20), point(0, 10)), true, false},
        // the same wall twice, or collinear walls meeting the ray at one point: by id
        {"the same wall twice", point(0, 0), point(0, 1),
         segment(point(5, 2), point(-5, 2)), segment(point(5, 2), point(-5, 2)), true, false},
        {"collinear overlapping walls", point(50, 20), point(50, 60),
         segment(point(60, 60), point(20, 60)), segment(point(80, 60), point(40, 60)), true, false},
        // a wall ending where the next one starts is never in the set with it: the ending one first
        {"one ending where another starts", point(0, 0), point(0, 10),
         segment(point(-10, 20), point(0, 10)), segment(point(0, 10), point(10, 10)), true, false},
    };
    for (const Case& c : cases) {
        line_segment_dist_comparer less{dpoint(c.light)};
        less.set_ray(dpoint(c.through));
        const sweep_segment x(c.x, 1), y(c.y, 2);
        EXPECT_EQ(less(x, y), c.nearer) << c.what;
        EXPECT_EQ(less(y, x), c.farther) << c.what;
        EXPECT_FALSE(less(x, x)) << c.what;
    }

    // where the ray meets a wall, and a wall's end exactly on the ray is taken as it stands
    line_segment_dist_comparer ray(dpoint(0, 0));
    ray.set_ray(dpoint(1, -1));
    const dsegment across(dpoint(-5, -4), dpoint(5, -4));
    const dpoint hit = ray.hit(across);
    EXPECT_NEAR(hit.x, 4, 1e-12);
    EXPECT_NEAR(hit.y, -4, 1e-12);
    EXPECT_DOUBLE_EQ(ray.distance(across), 4.0);
    ray.set_ray(dpoint(3, 0.1));
    EXPECT_EQ(ray.hit(dsegment(dpoint(6, 0.2), dpoint(6, 9))), dpoint(6, 0.2));
}

TEST(VisibilityPredicates, WallsAreCutWhereTheyCrossOrTouch)
{
    auto sorted = [](std::vector<dsegment> v) {
        for (dsegment& s : v)
            if (std::tie(s.b.x, s.b.y) < std::tie(s.a.x, s.a.y))
                std::swap(s.a, s.b);
        std::sort(v.begin(), v.end(), [](const dsegment& p, const dsegment& q) {
            return std::tie(p.a.x, p.a.y, p.b.x, p.b.y) < std::tie(q.a.x, q.a.y, q.b.x, q.b.y);
        });
        return v;
    };
    auto same = [&sorted](const std::vector<dsegment>& actual, const std::vector<dsegment>& expected) {
        const std::vector<dsegment> a = sorted(actual), e = sorted(expected);
        if (a.size() != e.size())
            return ::testing::AssertionFailure() << a.size() << " pieces, expected " << e.size();
        for (size_t i = 0; i < a.size(); ++i)
            if (a[i].a != e[i].a || a[i].b != e[i].b)
                return ::testing::AssertionFailure() << "piece " << i << " (" << a[i].a.x << ", " << a[i].a.y
                                                     << ")-(" << a[i].b.x << ", " << a[i].b.y << ")";
        return ::testing::AssertionSuccess();
    };
    // a cross
    EXPECT_TRUE(same(split_at_crossings({dsegment(dpoint(0, 5), dpoint(10, 5)), dsegment(dpoint(5, 0), dpoint(5, 10))}),
                     {dsegment(dpoint(0, 5), dpoint(5, 5)), dsegment(dpoint(5, 5), dpoint(10, 5)),
                      dsegment(dpoint(5, 0), dpoint(5, 5)), dsegment(dpoint(5, 5), dpoint(5, 10))}));
    // a T: the end of one on the other
    EXPECT_TRUE(same(split_at_crossings({dsegment(dpoint(0, 0), dpoint(10, 0)), dsegment(dpoint(4, 0), dpoint(4, 7))}),
                     {dsegment(dpoint(0, 0), dpoint(4, 0)), dsegment(dpoint(4, 0), dpoint(10, 0)),
                      dsegment(dpoint(4, 0), dpoint(4, 7))}));
    // a collinear overlap, a wall given twice (either way round) and one of no length
    EXPECT_TRUE(same(split_at_crossings({dsegment(dpoint(20, 60), dpoint(60, 60)), dsegment(dpoint(40, 60), dpoint(80, 60)),
                                         dsegment(dpoint(1, 1), dpoint(2, 2)), dsegment(dpoint(2, 2), dpoint(1, 1)),
                                         dsegment(dpoint(7, 7), dpoint(7, 7))}),
                     {dsegment(dpoint(20, 60), dpoint(40, 60)), dsegment(dpoint(40, 60), dpoint(60, 60)),
                      dsegment(dpoint(60, 60), dpoint(80, 60)), dsegment(dpoint(1, 1), dpoint(2, 2))}));
    // three walls through one point that no double holds: the pairwise crossings, which differ
    // in their last bits, become one shared end
    {
        const std::vector<dsegment> pieces = split_at_crossings(
            {dsegment(dpoint(0, 0), dpoint(10, 10)), dsegment(dpoint(0, 10), dpoint(5, 0)), dsegment(dpoint(2.5, 0), dpoint(5, 10))});
        ASSERT_EQ(pieces.size(), 6u);
        std::vector<dpoint> inner;
        for (const dsegment& p : pieces)
            for (const dpoint& q : {p.a, p.b})
                if (std::fabs(q.x - 10.0 / 3) < 1e-9 && std::fabs(q.y - 10.0 / 3) < 1e-9)
                    inner.push_back(q);
        ASSERT_EQ(inner.size(), 6u);
        for (const dpoint& q : inner)
            EXPECT_EQ(q, inner[0]);
    }
    // walls meeting at a shared end stay whole
    EXPECT_TRUE(same(split_at_crossings({dsegment(dpoint(0, 0), dpoint(10, 0)), dsegment(dpoint(10, 0), dpoint(10, 10))}),
                     {dsegment(dpoint(0, 0), dpoint(10, 0)), dsegment(dpoint(10, 0), dpoint(10, 10))}));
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

namespace {

// Sample points where the polygon disagrees with direct sight: a point is lit when the segment
// from the light to it crosses no wall. Points within `margin` of the polygon's boundary are left
// out (either answer is right on a shadow edge).
struct Disagreement
{
    int checked = 0;
    std::vector<point> wrong;
};

Disagreement CompareWithSightLines(const point& light, const std::vector<segment>& walls,
                                   const std::vector<point>& polygon, const std::vector<point>& samples,
                                   double margin = 1e-3)
{
    Disagreement result;
    for (const point& p : samples) {
        if (polygon.size() >= 3 && DistanceToBoundary(polygon, p) < margin)
            continue;
        bool blocked = false;
        for (const segment& s : walls)
            blocked = blocked || Crosses(light, p, s.a, s.b);
        ++result.checked;
        if (Inside(polygon, p) == blocked)
            result.wrong.push_back(p);
    }
    return result;
}

std::vector<point> GridSamples(float step)
{
    std::vector<point> samples;
    for (float x = step / 2; x < 100; x += step)
        for (float y = step / 2; y < 100; y += step)
            samples.emplace_back(x + 0.013f, y + 0.007f);
    return samples;
}

} // namespace

// Inputs where an inconsistent order of the walls on the sweep ray lost a wall, so that light
// shone through it.
TEST(VisibilitySweep, WallsOnTheSweepRayKeepTheirOrder)
{
    struct Case { const char* what; point light; std::vector<segment> walls; std::vector<point> dark; };
    const Case cases[] = {
        {"a wall ending on the bounds' edge", point(50, 50), {segment(point(60, 51), point(100, 10))},
         {point(95, 30), point(90, 30), point(99, 40)}},
        {"one wall across the light's ray, another ending on it behind the first", point(70, 20),
         {segment(point(90, 10), point(30, 70)), segment(point(70, 50), point(60, 80))},
         {point(70, 90), point(40, 90), point(90, 60)}},
        {"collinear overlapping walls", point(50, 20),
         {segment(point(20, 60), point(60, 60)), segment(point(40, 60), point(80, 60))},
         {point(70, 80), point(50, 90), point(30, 70), point(75, 62)}},
    };
    for (const Case& c : cases) {
        std::vector<segment> segments = Rectangle(0, 0, 100, 100);
        segments.insert(segments.end(), c.walls.begin(), c.walls.end());
        const std::vector<point> polygon = visibility_polygon(c.light, segments);
        ASSERT_GE(polygon.size(), 3u) << c.what;
        for (const point& p : c.dark)
            EXPECT_FALSE(Inside(polygon, p)) << c.what << ": (" << p.x << ", " << p.y << ")";
        const Disagreement d = CompareWithSightLines(c.light, c.walls, polygon, GridSamples(0.5f));
        EXPECT_GT(d.checked, 39000) << c.what;
        EXPECT_TRUE(d.wrong.empty()) << c.what << ": " << d.wrong.size() << " points wrong, the first ("
                                     << d.wrong[0].x << ", " << d.wrong[0].y << ")";
    }
}

// Random rooms on a 10-unit grid: walls between grid points, on the bounds' edges, in chains that
// share their ends, overlapping collinear ones and crossing ones; lights anywhere, on grid lines
// and on grid points.
TEST(VisibilitySweep, RandomGridMapsMatchDirectSightLines)
{
    std::mt19937 random(20261217);
    auto grid = [&random](int lo, int hi) { return float(10 * std::uniform_int_distribution<int>(lo, hi)(random)); };
    auto uniform = [&random](double lo, double hi) { return float(std::uniform_real_distribution<double>(lo, hi)(random)); };
    auto chance = [&random](double p) { return std::bernoulli_distribution(p)(random); };

    int wrongScenes = 0, checked = 0;
    std::string first;
    for (int scene = 0; scene < 1000; ++scene) {
        std::vector<segment> walls;
        const int count = std::uniform_int_distribution<int>(1, 24)(random);
        for (int i = 0; i < count; ++i) {
            const int kind = std::uniform_int_distribution<int>(0, 5)(random);
            if (kind == 0 && !walls.empty()) {   // a chain: starts where the last one ended
                walls.emplace_back(walls.back().b, point(grid(0, 10), grid(0, 10)));
            } else if (kind == 1 && !walls.empty()) {   // on the last one's line, overlapping it
                const segment& last = walls.back();
                const float dx = (last.b.x - last.a.x) / 2, dy = (last.b.y - last.a.y) / 2;
                const point a(last.a.x + dx, last.a.y + dy), b(last.b.x + dx, last.b.y + dy);
                if (a.x >= 0 && a.x <= 100 && a.y >= 0 && a.y <= 100 && b.x >= 0 && b.x <= 100 && b.y >= 0 &&
                    b.y <= 100)
                    walls.emplace_back(a, b);
            } else if (kind == 2) {   // on an edge of the bounds
                const float u = grid(0, 9), v = u + grid(1, 10 - int(u / 10));
                const float edge = chance(0.5) ? 0.0f : 100.0f;
                walls.push_back(chance(0.5) ? segment(point(edge, u), point(edge, v)) : segment(point(u, edge), point(v, edge)));
            } else if (kind == 3) {   // along a grid line
                const float at = grid(0, 10), u = grid(0, 10), v = grid(0, 10);
                walls.push_back(chance(0.5) ? segment(point(at, u), point(at, v)) : segment(point(u, at), point(v, at)));
            } else {
                walls.emplace_back(point(grid(0, 10), grid(0, 10)), point(grid(0, 10), grid(0, 10)));
            }
        }

        point light(uniform(0.5, 99.5), uniform(0.5, 99.5));
        const int where = std::uniform_int_distribution<int>(0, 3)(random);
        if (where == 1)
            light.x = grid(1, 9);
        else if (where == 2)
            light.y = float(5 * std::uniform_int_distribution<int>(1, 19)(random));
        else if (where == 3)
            light = point(grid(1, 9), grid(1, 9));

        std::vector<segment> segments = Rectangle(0, 0, 100, 100);
        segments.insert(segments.end(), walls.begin(), walls.end());
        const std::vector<point> polygon = visibility_polygon(light, segments);

        std::vector<point> samples;
        for (int i = 0; i < 300; ++i)
            samples.emplace_back(uniform(0, 100), uniform(0, 100));
        const Disagreement d = CompareWithSightLines(light, walls, polygon, samples);
        checked += d.checked;
        if (!d.wrong.empty() && wrongScenes++ == 0) {
            std::ostringstream text;
            text << "scene " << scene << ", light (" << light.x << ", " << light.y << "), walls";
            for (const segment& s : walls)
                text << " (" << s.a.x << "," << s.a.y << ")-(" << s.b.x << "," << s.b.y << ")";
            text << "; wrong at (" << d.wrong[0].x << ", " << d.wrong[0].y << ")";
            first = text.str();
        }
    }
    EXPECT_EQ(wrongScenes, 0) << first;
    EXPECT_GT(checked, 290000);
}
