// The visibility polygon of a light among blocking figures, as a closed path.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>
#include "geometry/Utilities.h"

using namespace Gdiplus;

namespace {

std::vector<PointF> Points(const GraphicsPath& path)
{
    std::vector<PointF> points(static_cast<size_t>(path.GetPointCount()));
    if (!points.empty())
        path.GetPathPoints(points.data(), INT(points.size()));
    return points;
}

// The corners of the one closed straight figure of the path, a repeated closing point left out.
std::vector<PointF> Polygon(const GraphicsPath& path)
{
    const std::vector<PointF> points = Points(path);
    std::vector<BYTE> types(points.size());
    if (!types.empty())
        path.GetPathTypes(types.data(), INT(types.size()));
    std::vector<PointF> corners;
    for (size_t i = 0; i < points.size(); ++i) {
        EXPECT_EQ(types[i] & PathPointTypePathTypeMask, i == 0 ? PathPointTypeStart : PathPointTypeLine) << i;
        if (corners.empty() || corners.back() != points[i])
            corners.push_back(points[i]);
    }
    if (!types.empty()) {
        EXPECT_TRUE(types.back() & PathPointTypeCloseSubpath);
    }
    if (corners.size() > 1 && corners.back() == corners.front())
        corners.pop_back();
    return corners;
}

::testing::AssertionResult SameCorners(const std::vector<PointF>& actual, const std::vector<PointF>& expected)
{
    if (actual.size() != expected.size())
        return ::testing::AssertionFailure() << actual.size() << " corners, expected " << expected.size();
    for (size_t i = 0; i < actual.size(); ++i)
        if (std::fabs(actual[i].X - expected[i].X) > 1e-3 || std::fabs(actual[i].Y - expected[i].Y) > 1e-3)
            return ::testing::AssertionFailure() << "corner " << i << " is (" << actual[i].X << ", "
                                                 << actual[i].Y << "), expected (" << expected[i].X
                                                 << ", " << expected[i].Y << ")";
    return ::testing::AssertionSuccess();
}

bool Inside(const std::vector<PointF>& polygon, const PointF& p)
{
    bool inside = false;
    for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const PointF& a = polygon[i];
        const PointF& b = polygon[j];
        if ((a.Y > p.Y) != (b.Y > p.Y) && p.X < double(b.X - a.X) * (p.Y - a.Y) / double(b.Y - a.Y) + a.X)
            inside = !inside;
    }
    return inside;
}

void AddSquare(GraphicsPath& path, float x, float y, float size)
{
    const PointF corners[] = {PointF(x, y), PointF(x + size, y), PointF(x + size, y + size), PointF(x, y + size)};
    path.StartFigure();
    path.AddLines(corners, 4);
    path.CloseFigure();
}

TEST(VisibilityMask, EmptyRoomIsTheRectangleScaled)
{
    for (double scale : {1.0, 2.0, 0.5}) {
        GraphicsPath output;
        CUtilities::GetVisibilityMask(PointF(50, 50), RectF(10, 20, 100, 80), nullptr, &output, scale);
        const float s = float(scale);
        EXPECT_TRUE(SameCorners(Polygon(output), {PointF(110 * s, 100 * s), PointF(110 * s, 20 * s),
                                                  PointF(10 * s, 20 * s), PointF(10 * s, 100 * s)}))
            << "scale " << scale;
    }
}

TEST(VisibilityMask, PillarHidesWhatLiesBehindIt)
{
    GraphicsPath pillar;
    AddSquare(pillar, 40, 30, 20);
    GraphicsPath output;
    CUtilities::GetVisibilityMask(PointF(50, 90), RectF(0, 0, 100, 100), &pillar, &output, 1.0);
    const std::vector<PointF> polygon = Polygon(output);
    EXPECT_TRUE(SameCorners(polygon, {PointF(100, 100), PointF(100, 0), PointF(72.5f, 0), PointF(60, 50),
                                      PointF(40, 50), PointF(27.5f, 0), PointF(0, 0), PointF(0, 100)}));
    EXPECT_FALSE(Inside(polygon, PointF(50, 5)));
    EXPECT_TRUE(Inside(polygon, PointF(50, 70)));

    // the same at scale 2: computed in map units, then doubled
    GraphicsPath doubled;
    CUtilities::GetVisibilityMask(PointF(50, 90), RectF(0, 0, 100, 100), &pillar, &doubled, 2.0);
    const std::vector<PointF> big = Polygon(doubled);
    ASSERT_EQ(big.size(), polygon.size());
    for (size_t i = 0; i < big.size(); ++i) {
        EXPECT_FLOAT_EQ(big[i].X, 2 * polygon[i].X);
        EXPECT_FLOAT_EQ(big[i].Y, 2 * polygon[i].Y);
    }
}

TEST(VisibilityMask, EveryFigureBlocks)
{
    GraphicsPath pillars;
    AddSquare(pillars, 20, 20, 10);
    AddSquare(pillars, 70, 20, 10);
    AddSquare(pillars, 45, 70, 10);
    GraphicsPath output;
    CUtilities::GetVisibilityMask(PointF(50, 45), RectF(0, 0, 100, 100), &pillars, &output, 1.0);
    const std::vector<PointF> polygon = Polygon(output);
    EXPECT_FALSE(Inside(polygon, PointF(10, 10)));   // behind the first
    EXPECT_FALSE(Inside(polygon, PointF(90, 10)));   // behind the second
    EXPECT_FALSE(Inside(polygon, PointF(50, 95)));   // behind the third
    EXPECT_TRUE(Inside(polygon, PointF(50, 10)));
    EXPECT_TRUE(Inside(polygon, PointF(10, 50)));
    EXPECT_TRUE(Inside(polygon, PointF(90, 90)));
}

TEST(VisibilityMask, OpenFigureIsClosedByASegment)
{
    // three sides of a box open towards the light; its closing side faces the light
    const PointF open[] = {PointF(40, 30), PointF(60, 30), PointF(60, 50), PointF(40, 50)};
    GraphicsPath box;
    box.AddLines(open, 4);
    GraphicsPath output;
    CUtilities::GetVisibilityMask(PointF(10, 40), RectF(0, 0, 100, 100), &box, &output, 1.0);
    const std::vector<PointF> polygon = Polygon(output);
    EXPECT_FALSE(Inside(polygon, PointF(50, 40)));   // inside the box, behind its closing side
    EXPECT_FALSE(Inside(polygon, PointF(90, 40)));
    EXPECT_TRUE(Inside(polygon, PointF(30, 40)));

    // a figure whose last point repeats its first gives the same polygon
    const PointF closed[] = {PointF(40, 30), PointF(60, 30), PointF(60, 50), PointF(40, 50), PointF(40, 30)};
    GraphicsPath ring;
    ring.AddLines(closed, 5);
    GraphicsPath same;
    CUtilities::GetVisibilityMask(PointF(10, 40), RectF(0, 0, 100, 100), &ring, &same, 1.0);
    EXPECT_TRUE(SameCorners(Polygon(same), polygon));
}

TEST(VisibilityMask, WallsThroughTheLightAndBrokenPointsAreIgnored)
{
    const std::vector<PointF> room = {PointF(100, 80), PointF(100, 0), PointF(0, 0), PointF(0, 80)};
    GraphicsPath walls;
    walls.AddLine(50, 30, 50, 10);   // pointing at the light
    walls.StartFigure();
    walls.AddLine(50, 40, 90, 75);   // starting at the light
    walls.StartFigure();
    walls.AddLine(PointF(std::nanf(""), 5), PointF(std::nanf(""), 5));
    GraphicsPath output;
    CUtilities::GetVisibilityMask(PointF(50, 40), RectF(0, 0, 100, 80), &walls, &output, 1.0);
    EXPECT_TRUE(SameCorners(Polygon(output), room));
}

TEST(VisibilityMask, DegenerateInputGivesAnEmptyPath)
{
    const float nan = std::nanf("");
    struct Case { PointF light; RectF bounds; double scale; };
    const Case cases[] = {
        {PointF(nan, 5), RectF(0, 0, 10, 10), 1.0},
        {PointF(5, 5), RectF(0, 0, 0, 10), 1.0},
        {PointF(5, 5), RectF(0, 0, 10, -10), 1.0},
        {PointF(5, 5), RectF(0, nan, 10, 10), 1.0},
        {PointF(5, 5), RectF(0, 0, 10, 10), std::nan("")},
        {PointF(5, 5), RectF(0, 0, 10, 10), HUGE_VAL},
    };
    for (const Case& c : cases) {
        GraphicsPath output;
        output.AddRectangle(RectF(1, 1, 2, 2));   // reset first
        CUtilities::GetVisibilityMask(c.light, c.bounds, nullptr, &output, c.scale);
        EXPECT_EQ(output.GetPointCount(), 0);
    }
    CUtilities::GetVisibilityMask(PointF(5, 5), RectF(0, 0, 10, 10), nullptr, nullptr, 1.0);
}

} // namespace
