// Building outlines per template: point lists, orders and counts (the roof reads them by index),
// least proportions, fixed size, from centre, polygons and the courtyard ring.
#include <gtest/gtest.h>

#include "items/city/BuildingTestSupport.h"

using namespace Gdiplus;
using citytest::Closed;
using citytest::Drag;
using citytest::Outline;
using citytest::SamePoints;

namespace {

struct OutlineCase {
    const char* name;
    BuildingType type;
    PointF s, e;
    bool rotate;
    std::vector<PointF> closed;  // the closed outline, every point
};

} // namespace

TEST(BuildingOutline, TemplatesGiveTheirPointsInOrder)
{
    const OutlineCase cases[] = {
        {"rectangle right", BUILDING_TYPE_RECTANGLE, {100, 100}, {300, 160}, false,
         Closed({{100, 100}, {300, 100}, {300, 160}, {100, 160}})},
        {"rectangle left", BUILDING_TYPE_RECTANGLE, {300, 160}, {100, 100}, false,
         Closed({{100, 100}, {300, 100}, {300, 160}, {100, 160}})},
        {"intersect right", BUILDING_TYPE_INTERSECT, {100, 100}, {300, 160}, false,
         Closed({{100, 130}, {130, 100}, {300, 100}, {300, 160}, {130, 160}})},
        // Dragged left the figure is built from the right, closed, then reversed.
        {"intersect left", BUILDING_TYPE_INTERSECT, {300, 160}, {100, 100}, false,
         Closed({{300, 130}, {270, 160}, {100, 160}, {100, 100}, {270, 100}})},
        {"intersect down", BUILDING_TYPE_INTERSECT, {100, 100}, {160, 300}, true,
         Closed({{130, 100}, {160, 130}, {160, 300}, {100, 300}, {100, 130}})},
        {"intersect up", BUILDING_TYPE_INTERSECT, {100, 300}, {160, 100}, true,
         Closed({{130, 300}, {100, 270}, {100, 100}, {160, 100}, {160, 270}})},
        {"double intersect", BUILDING_TYPE_DOUBLE_INTERSECT, {0, 0}, {300, 100}, false,
         Closed({{0, 50}, {50, 0}, {250, 0}, {300, 50}, {250, 100}, {50, 100}})},
        {"double intersect vertical", BUILDING_TYPE_DOUBLE_INTERSECT, {0, 0}, {100, 300}, true,
         Closed({{50, 0}, {100, 50}, {100, 250}, {50, 300}, {0, 250}, {0, 50}})},
        {"miter intersect right down", BUILDING_TYPE_MITER_INTERSECT, {100, 100}, {300, 160}, false,
         Closed({{160, 100}, {300, 100}, {300, 160}, {100, 160}})},
        {"miter intersect left up", BUILDING_TYPE_MITER_INTERSECT, {300, 160}, {100, 100}, false,
         Closed({{100, 100}, {300, 100}, {240, 160}, {100, 160}})},
        {"miter intersect right up", BUILDING_TYPE_MITER_INTERSECT, {100, 160}, {300, 100}, false,
         Closed({{100, 100}, {300, 100}, {300, 160}, {160, 160}})},
        {"miter intersect left down", BUILDING_TYPE_MITER_INTERSECT, {300, 100}, {100, 160}, false,
         Closed({{100, 100}, {240, 100}, {300, 160}, {100, 160}})},
        {"miter intersect vertical", BUILDING_TYPE_MITER_INTERSECT, {100, 100}, {160, 300}, true,
         Closed({{100, 160}, {160, 100}, {160, 300}, {100, 300}})},
        {"double miter down", BUILDING_TYPE_DOUBLE_MITER, {0, 0}, {400, 100}, false,
         Closed({{100, 0}, {300, 0}, {400, 100}, {0, 100}})},
        {"double miter up", BUILDING_TYPE_DOUBLE_MITER, {0, 100}, {400, 0}, false,
         Closed({{0, 0}, {400, 0}, {300, 100}, {100, 100}})},
        {"double miter right", BUILDING_TYPE_DOUBLE_MITER, {0, 0}, {100, 400}, true,
         Closed({{0, 100}, {100, 0}, {100, 400}, {0, 300}})},
        // Least proportions: an Intersect 60 x 200 is widened to half its height (the apex
        // corners coincide and repeat), a Double Miter 100 x 60 to twice its height (a top edge
        // of length 0).
        {"intersect least", BUILDING_TYPE_INTERSECT, {0, 0}, {60, 200}, false,
         Closed({{0, 100}, {100, 0}, {100, 0}, {100, 200}, {100, 200}})},
        {"double miter least", BUILDING_TYPE_DOUBLE_MITER, {0, 0}, {100, 60}, false,
         Closed({{60, 0}, {60, 0}, {120, 60}, {0, 60}})},
    };
    for (const OutlineCase& c : cases) {
        CBuildingItem b;
        b.toolSettings.m_BuildingRotate = c.rotate;
        Drag(b, c.type, c.s, c.e);
        EXPECT_TRUE(SamePoints(Outline(b), c.closed)) << c.name;
    }
}

TEST(BuildingOutline, OpenFormsLeaveOutTheClosingPoint)
{
    CBuildingItem b;
    Drag(b, BUILDING_TYPE_RECTANGLE, {100, 100}, {300, 160});
    EXPECT_TRUE(SamePoints(Outline(b, true), {{100, 100}, {300, 100}, {300, 160}, {100, 160}}));
    // A left-dragged Intersect is reversed without closing: the apex comes last.
    Drag(b, BUILDING_TYPE_INTERSECT, {300, 160}, {100, 100});
    EXPECT_TRUE(SamePoints(Outline(b, true), {{270, 160}, {100, 160}, {100, 100}, {270, 100}, {300, 130}}));
    // The ellipse: the library's 13 points closed, its four on-curve nodes open.
    Drag(b, BUILDING_TYPE_ELLIPSE, {0, 0}, {200, 100});
    const std::vector<PointF> closed = Outline(b), open = Outline(b, true);
    ASSERT_EQ(closed.size(), 13u);
    EXPECT_TRUE(SamePoints(open, {closed[0], closed[3], closed[6], closed[9]}));
    EXPECT_TRUE(SamePoints({closed[0]}, {{200, 50}}));
    // The triangle template adds nothing.
    Drag(b, BUILDING_TYPE_TRIANGLE, {0, 0}, {200, 100});
    EXPECT_TRUE(Outline(b).empty());
}

TEST(BuildingOutline, FixedRatioFixedSizeAndFromCentre)
{
    CBuildingItem b;
    // Fixed ratio 1:2 (height twice the width) inside a 200 x 60 drag.
    b.toolSettings.KeepProportions = true;
    b.toolSettings.ProportionWidth = 1;
    b.toolSettings.ProportionHeight = 2;
    Drag(b, BUILDING_TYPE_RECTANGLE, {100, 100}, {300, 160});
    GraphicsPath ratioPath;
    b.AddBuildingToPath(&ratioPath, false, 2.0);
    EXPECT_TRUE(SamePoints(citytest::Points(&ratioPath), Closed({{100, 100}, {130, 100}, {130, 160}, {100, 160}})));

    // Fixed size 100 x 60 without a start: the top-left corner is the preview point.
    CBuildingItem f;
    f.toolSettings.FixedSize = true;
    f.toolSettings.FixedWidth = 100;
    f.toolSettings.FixedHeight = 60;
    Drag(f, BUILDING_TYPE_RECTANGLE, {-1, -1}, {50, 40});
    EXPECT_TRUE(SamePoints(Outline(f), Closed({{50, 40}, {150, 40}, {150, 100}, {50, 100}})));
    Drag(f, BUILDING_TYPE_INTERSECT, {-1, -1}, {50, 40});
    EXPECT_TRUE(SamePoints(Outline(f), Closed({{50, 70}, {80, 40}, {150, 40}, {150, 100}, {80, 100}})));
    // With a start the Intersect lies on the preview point's side of it.
    Drag(f, BUILDING_TYPE_INTERSECT, {200, 200}, {150, 150});
    const std::vector<PointF> left = Outline(f);
    ASSERT_EQ(left.size(), 6u);
    EXPECT_TRUE(SamePoints({left[0]}, {{200, 170}}));  // the apex at S's end
    for (const PointF& p : left) {
        EXPECT_LE(p.X, 200.0f);
        EXPECT_LE(p.Y, 200.0f);
    }
    // From centre with fixed size: centred on the preview point.
    f.toolSettings.FromCenter = true;
    Drag(f, BUILDING_TYPE_RECTANGLE, {0, 0}, {50, 40});
    EXPECT_TRUE(SamePoints(Outline(f), Closed({{0, 10}, {100, 10}, {100, 70}, {0, 70}})));
}

TEST(BuildingOutline, CourtyardIsAtLeastTwiceItsSize)
{
    CBuildingItem b;
    b.properties.m_size = 10;
    Drag(b, BUILDING_TYPE_COURTYARD, {100, 100}, {110, 105});
    EXPECT_TRUE(SamePoints(Outline(b), Closed({{100, 100}, {120, 100}, {120, 120}, {100, 120}})));
    // From centre: raised to 20 x 20, then doubled about S.
    b.toolSettings.FromCenter = true;
    Drag(b, BUILDING_TYPE_COURTYARD, {100, 100}, {105, 103});
    EXPECT_TRUE(SamePoints(Outline(b), Closed({{80, 80}, {120, 80}, {120, 120}, {80, 120}})));
}

TEST(BuildingOutline, Polygons)
{
    CBuildingItem b;
    b.toolSettings.PolygonSides = 5;
    Drag(b, BUILDING_TYPE_POLYGON, {100, 100}, {300, 160});
    const std::vector<PointF> five = Outline(b);
    ASSERT_EQ(five.size(), 6u);
    EXPECT_TRUE(SamePoints({five[0]}, {{130, 100}}));
    for (size_t i = 0; i < 5; ++i)
        EXPECT_NEAR(std::hypot(five[i].X - 130.0, five[i].Y - 130.0), 30.0, 1e-3) << i;

    // Four sides: edges parallel to the axes.
    b.toolSettings.PolygonSides = 4;
    const std::vector<PointF> four = Outline(b);
    ASSERT_EQ(four.size(), 5u);
    for (size_t i = 0; i < 4; ++i)
        EXPECT_TRUE(std::fabs(four[i].X - four[i + 1].X) < 1e-3 || std::fabs(four[i].Y - four[i + 1].Y) < 1e-3) << i;

    // Six sides of radius 50 about (50, 50): fixed size 100, from centre on the preview point.
    b.toolSettings.PolygonSides = 6;
    b.toolSettings.FixedSize = true;
    b.toolSettings.FixedHeight = 100;
    b.toolSettings.FromCenter = true;
    Drag(b, BUILDING_TYPE_POLYGON, {-1, -1}, {50, 50});
    EXPECT_TRUE(SamePoints(Outline(b),
                           Closed({{93.3f, 75}, {50, 100}, {6.7f, 75}, {6.7f, 25}, {50, 0}, {93.3f, 25}})));

    // Fewer than three sides are taken as three.
    b.toolSettings.PolygonSides = 1;
    EXPECT_EQ(Outline(b).size(), 4u);
}

TEST(BuildingOutline, CourtyardRingInsideEachSide)
{
    CBuildingItem b;
    b.properties.m_size = 10;
    citytest::SetOutline(b, BUILDING_TYPE_COURTYARD, {{100, 100}, {300, 100}, {300, 160}, {100, 160}});
    GraphicsPath path;
    path.AddPath(b.GetItemPath(), FALSE);
    b.AddExtraBuildingPaths(&path, 1.0, false);
    std::vector<PointF> all = citytest::Points(&path);
    ASSERT_EQ(all.size(), 10u);
    EXPECT_TRUE(SamePoints(std::vector<PointF>(all.begin() + 5, all.end()),
                           Closed({{110, 110}, {290, 110}, {290, 150}, {110, 150}})));
    // Scaled and reversed.
    GraphicsPath reversed;
    reversed.AddPath(b.GetItemPath(), FALSE);
    b.AddExtraBuildingPaths(&reversed, 2.0, true);
    all = citytest::Points(&reversed);
    EXPECT_TRUE(SamePoints(std::vector<PointF>(all.begin() + 5, all.end()),
                           Closed({{120, 120}, {120, 140}, {280, 140}, {280, 120}})));

    // Size 50 on 200 x 60: the ring collapses onto the line (130, 130)-(270, 130).
    b.properties.m_size = 50;
    GraphicsPath collapsed;
    collapsed.AddPath(b.GetItemPath(), FALSE);
    b.AddExtraBuildingPaths(&collapsed, 1.0, false);
    all = citytest::Points(&collapsed);
    EXPECT_TRUE(SamePoints(std::vector<PointF>(all.begin() + 5, all.end()),
                           {{130, 130}, {270, 130}, {270, 130}, {130, 130}, {130, 130}}));

    // Other templates and outlines of fewer than four corners get no ring.
    CBuildingItem r;
    citytest::SetOutline(r, BUILDING_TYPE_RECTANGLE, {{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    GraphicsPath none;
    none.AddPath(r.GetItemPath(), FALSE);
    r.AddExtraBuildingPaths(&none, 1.0, false);
    EXPECT_EQ(none.GetPointCount(), 5);
    GraphicsPath shortPath;
    shortPath.AddLine(PointF(0, 0), PointF(10, 0));
    b.AddExtraBuildingPaths(&shortPath, 1.0, false);
    EXPECT_EQ(shortPath.GetPointCount(), 2);
}
