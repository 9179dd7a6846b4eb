// Dungeon walls: column angles along the paths, column shapes, the joints of free-standing wall
// segments (as geometry and as drawn pixels), the texture order of segments, and the walls and
// columns of rooms as drawn.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "items/ItemTestSupport.h"
#include "items/ItemsTestSupport.h"
#include "items/core/WallSegments.h"
#include "properties/PropertyShadow.h"

using namespace Gdiplus;
using items_test::Alpha;
using items_test::Canvas;
using items_test::Near;
using itemtest::AddLine;
using itemtest::Bounds;
using itemtest::CFakeItem;

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr ARGB kRed = 0xFFCC0000;
constexpr ARGB kBlue = 0xFF0000CC;

GraphicsPath* Path(const std::vector<PointF>& points, const std::vector<BYTE>& types)
{
    return new GraphicsPath(points.data(), types.data(), INT(points.size()));
}

// The figures of a path, one bounds each.
std::vector<RectF> FigureBounds(GraphicsPath* path)
{
    std::vector<GraphicsPath*> figures;
    std::vector<bool> holes;
    CItem::SplitSubpaths(path, figures, holes);
    std::vector<RectF> result;
    for (GraphicsPath* f : figures) {
        result.push_back(Bounds(f));
        delete f;
    }
    return result;
}

// A wall record: size, outline size, column size, solid red fill, blue outline.
CWallProperties Wall(int size, int outlineSize, int columnSize = 0, bool outline = false)
{
    CWallProperties wall;
    wall.m_size = size;
    wall.m_outline.SetSize(outlineSize);
    wall.m_outline.SetShow(outline);
    wall.m_outline.SetColor(Color(kBlue));
    wall.m_outline.SetOpacity(100);
    wall.m_fill.SetColor(Color(kRed));
    wall.m_fill.SetOpacity(100);
    wall.m_notchSize = columnSize;
    wall.m_showNotches = columnSize > 0;
    wall.m_notchShape = NOTCH_SHAPE_SQUARE;
    return wall;
}

CPropertyShadow Shadow(bool show, int size = 6)
{
    CPropertyShadow shadow;
    shadow.SetShow(show);
    shadow.SetSize(size);
    shadow.SetOpacity(100);
    shadow.SetColor(Color(0xFF000000));
    return shadow;
}

const CWallSegments::Segment* BySubpath(const CWallSegments& walls, int subpath)
{
    for (const CWallSegments::Segment& s : walls.segments)
        if (s.subpath == subpath)
            return &s;
    return nullptr;
}

void ExpectPoint(const PointF& p, float x, float y)
{
    EXPECT_NEAR(p.X, x, 1e-3f);
    EXPECT_NEAR(p.Y, y, 1e-3f);
}

} // namespace

// ---------------------------------------------------------------- column angles

TEST(WallColumnAngles, StraightWallsTakeTheDirectionOfTheNextSpanAndTheLastOfThePrevious)
{
    CFakeItem item(ITEM_WALL, PATH_KIND_OPEN);
    GraphicsPath path;
    AddLine(path, {PointF(0, 0), PointF(100, 0), PointF(100, 100)});
    AddLine(path, {PointF(0, 50), PointF(-50, 50)});
    std::vector<std::vector<double>> angles;
    item.GetColumnAngles(&angles, &path, &path);
    ASSERT_EQ(angles.size(), 2u);
    ASSERT_EQ(angles[0].size(), 3u);
    EXPECT_NEAR(angles[0][0], 0.0, 1e-6);
    EXPECT_NEAR(angles[0][1], kPi / 2, 1e-6);
    EXPECT_NEAR(angles[0][2], kPi / 2, 1e-6);
    ASSERT_EQ(angles[1].size(), 2u);
    EXPECT_NEAR(std::fabs(angles[1][0]), kPi, 1e-6);

    // Paths with different numbers of subpaths give nothing.
    GraphicsPath one;
    AddLine(one, {PointF(0, 0), PointF(100, 0)});
    std::vector<std::vector<double>> none;
    item.GetColumnAngles(&none, &path, &one);
    EXPECT_TRUE(none.empty());
}

TEST(WallColumnAngles, ACurvedWallEndingOnAShortHandleTakesItsLastAngleJustBeforeTheEnd)
{
    CFakeItem item(ITEM_WALL, PATH_KIND_OPEN);
    for (PointF handle : {PointF(98, 2), PointF(60, 40)}) {
        const std::vector<PointF> points = {PointF(0, 0), PointF(30, -30), handle, PointF(100, 0)};
        std::unique_ptr<GraphicsPath> itemPath(Path(points, {0, 3, 3, 3}));
        GraphicsPath click;
        AddLine(click, {PointF(0, 0), PointF(100, 0)});
        std::vector<std::vector<double>> angles;
        item.GetColumnAngles(&angles, itemPath.get(), &click);
        ASSERT_EQ(angles.size(), 1u);
        ASSERT_EQ(angles[0].size(), 2u);
        const CBezierCurve curve(points[0], points[1], points[2], points[3]);
        EXPECT_DOUBLE_EQ(angles[0][0], curve.Angle(0.0));
        const double t = handle.X == 98 ? 0.98 : 1.0;
        EXPECT_DOUBLE_EQ(angles[0][1], curve.Angle(t));
    }
}

TEST(WallColumnAngles, AControlPointOnAHandleOrMissingStopsTheWalkAtTheEndOfThePoints)
{
    CFakeItem item(ITEM_WALL, PATH_KIND_OPEN);
    std::unique_ptr<GraphicsPath> itemPath(
        Path({PointF(0, 0), PointF(30, -30), PointF(70, -30), PointF(100, 0)}, {0, 3, 3, 3}));
    // The first control point stands on the curve's second handle: its curve would run three
    // points beyond it, past the end.
    GraphicsPath onHandle;
    AddLine(onHandle, {PointF(70, -30), PointF(100, 0)});
    std::vector<std::vector<double>> angles;
    item.GetColumnAngles(&angles, itemPath.get(), &onHandle);
    ASSERT_EQ(angles.size(), 1u);
    EXPECT_TRUE(angles[0].empty());

    // A control point not on the path: neither it nor any later one gets an angle.
    GraphicsPath missing;
    AddLine(missing, {PointF(0, 0), PointF(5, 5), PointF(100, 0)});
    angles.clear();
    item.GetColumnAngles(&angles, itemPath.get(), &missing);
    ASSERT_EQ(angles.size(), 1u);
    EXPECT_EQ(angles[0].size(), 1u);
}

// ---------------------------------------------------------------- column shapes

TEST(WallColumns, SquaresAreTwiceTheColumnSizePlusTheWallThickTurnedToTheWall)
{
    CFakeItem room(ITEM_CLOSED_AREA, PATH_KIND_CLOSED);
    const CWallProperties wall = Wall(10, 2, 3);
    GraphicsPath corner;
    AddLine(corner, {PointF(50, 50), PointF(50, 50)});  // a repeated point makes one column
    std::vector<double> straight = {0.0};
    GraphicsPath out;
    room.GetWallNotchesSubPath(&out, &corner, &straight, nullptr, wall, 1.0, 12);
    RectF b = Bounds(&out);
    EXPECT_NEAR(b.Width, 18.0f, 1e-3f);  // 2 x 3 + 12
    EXPECT_NEAR(b.X, 41.0f, 1e-3f);

    std::vector<double> turned = {kPi / 4};
    GraphicsPath diagonal;
    room.GetWallNotchesSubPath(&diagonal, &corner, &turned, nullptr, wall, 2.0, 12);
    b = Bounds(&diagonal);
    EXPECT_NEAR(b.Width, 36.0f * std::sqrt(2.0f), 1e-2f);
    EXPECT_NEAR(b.X + b.Width / 2, 50.0f, 1e-2f);

    CWallProperties round = wall;
    round.m_notchShape = NOTCH_SHAPE_CIRCLE;
    GraphicsPath circle;
    room.GetWallNotchesSubPath(&circle, &corner, &turned, nullptr, round, 1.0, 12);
    EXPECT_NEAR(Bounds(&circle).Width, 18.0f, 1e-2f);
}

TEST(WallColumns, FreeWallColumnsTakeEachSegmentsWidthAndASharedPointOnce)
{
    CFakeItem wall(ITEM_WALL, PATH_KIND_OPEN);
    GraphicsPath nodes;
    AddLine(nodes, {PointF(0, 0), PointF(100, 0)});
    AddLine(nodes, {PointF(100, 0), PointF(100, 200)});
    std::vector<std::vector<double>> angles = {{0.0, 0.0}, {0.0, 0.0}};
    const CWallProperties record = Wall(6, 2, 3);
    struct Case {
        std::vector<int> widths;
        float first, second;
    };
    // Thickness: the segment's width (a short list continues with its last entry, an empty one
    // with the wall size) plus the outline size.
    for (const Case& c : {Case{{10, 20}, 18.0f, 28.0f}, Case{{10}, 18.0f, 18.0f}, Case{{}, 14.0f, 14.0f}}) {
        GraphicsPath out;
        wall.GetWallNotches(&out, &nodes, &angles, record, c.widths, 1.0, 0);
        const std::vector<RectF> columns = FigureBounds(&out);
        ASSERT_EQ(columns.size(), 3u);  // (100, 0) once
        EXPECT_NEAR(columns[0].Width, c.first, 1e-3f);
        EXPECT_NEAR(columns[2].Width, c.second, 1e-3f);
        EXPECT_NEAR(columns[2].Y + columns[2].Height / 2, 200.0f, 1e-3f);
    }
    CWallProperties hidden = record;
    hidden.m_showNotches = false;
    GraphicsPath none;
    wall.GetWallNotches(&none, &nodes, &angles, hidden, std::vector<int>{10}, 1.0, 0);
    EXPECT_EQ(none.GetPointCount(), 0);
}

// ---------------------------------------------------------------- free wall joints

TEST(WallJoints, SegmentsMeetingAtARightAngleReachIntoEachOtherAndCloseTheCorner)
{
    GraphicsPath wall;
    AddLine(wall, {PointF(0, 0), PointF(100, 0)});
    AddLine(wall, {PointF(0, 0), PointF(0, 100)});
    CWallSegments joints;
    joints.Build(&wall, {10, 10}, 4, 1.0);
    ASSERT_EQ(joints.segments.size(), 2u);
    // 0.5 x 10 / 10 x |sin 90| = 0.5 pen widths: 5 map pixels.
    EXPECT_NEAR(joints.segments[0].startReach, 0.5, 1e-6);
    ExpectPoint(joints.segments[0].extendedStart, -5, 0);
    ExpectPoint(joints.segments[0].extendedEnd, 100, 0);
    ExpectPoint(joints.segments[1].extendedStart, 0, -5);
    EXPECT_TRUE(joints.band.IsVisible(PointF(-2.5f, -2.5f)));
    EXPECT_FALSE(joints.band.IsVisible(PointF(-7.0f, -2.5f)));
    EXPECT_NEAR(CUtilities::GetPathArea(&joints.band), 105.0 * 10 + 10 * 95, 20.0);

    // At scale 2 the reach doubles with the widths.
    CWallSegments scaled;
    GraphicsPath twice;
    AddLine(twice, {PointF(0, 0), PointF(200, 0)});
    AddLine(twice, {PointF(0, 0), PointF(0, 200)});
    scaled.Build(&twice, {10, 10}, 4, 2.0);
    ExpectPoint(scaled.segments[0].extendedStart, -10, 0);
    EXPECT_TRUE(scaled.band.IsVisible(PointF(-5.0f, -5.0f)));
}

TEST(WallJoints, CollinearSegmentsAreNotExtendedAndOnlyTheNarrowerReachesIntoTheWider)
{
    GraphicsPath straight;
    AddLine(straight, {PointF(0, 0), PointF(100, 0)});
    AddLine(straight, {PointF(100, 0), PointF(200, 0)});
    CWallSegments line;
    line.Build(&straight, {10, 10}, 4, 1.0);
    ASSERT_EQ(line.segments.size(), 2u);
    ExpectPoint(line.segments[0].extendedEnd, 100, 0);
    ExpectPoint(line.segments[1].extendedStart, 100, 0);

    GraphicsPath tee;
    AddLine(tee, {PointF(0, 0), PointF(100, 0)});
    AddLine(tee, {PointF(0, 0), PointF(0, 100)});
    CWallSegments joints;
    joints.Build(&tee, {20, 4}, 4, 1.0);
    // The narrow one: 0.5 x 20 / 4 pen widths of 4 = 10 pixels into the wide one.
    ExpectPoint(joints.segments[1].extendedStart, 0, -10);
    // The wide one keeps its end: the corner beside the narrow one stays open.
    ExpectPoint(joints.segments[0].extendedStart, 0, 0);
    EXPECT_FALSE(joints.band.IsVisible(PointF(-3.0f, -3.0f)));
    EXPECT_TRUE(joints.band.IsVisible(PointF(-1.0f, -3.0f)));
}

TEST(WallJoints, WidthListsShorterThanTheSegmentsAndZeroWidthsAreSafe)
{
    GraphicsPath wall;
    AddLine(wall, {PointF(0, 0), PointF(100, 0)});
    AddLine(wall, {PointF(0, 0), PointF(0, 100)});
    AddLine(wall, {PointF(100, 0), PointF(100, 100)});

    CWallSegments shorter;
    shorter.Build(&wall, {10}, 4, 1.0);  // every segment 10 wide
    ASSERT_EQ(shorter.segments.size(), 3u);
    EXPECT_EQ(shorter.segments[2].width, 10);
    ExpectPoint(shorter.segments[2].extendedStart, 100, -5);

    CWallSegments fallback;
    fallback.Build(&wall, {}, 4, 1.0);  // the record's size
    ASSERT_EQ(fallback.segments.size(), 3u);
    EXPECT_EQ(fallback.segments[0].width, 4);

    // A segment of width 0 has no band and is no partner.
    CWallSegments zero;
    zero.Build(&wall, {10, 0, 10}, 4, 1.0);
    ASSERT_EQ(zero.segments.size(), 2u);
    EXPECT_EQ(BySubpath(zero, 1), nullptr);
    ExpectPoint(BySubpath(zero, 0)->extendedStart, 0, 0);
    EXPECT_FALSE(zero.band.IsVisible(PointF(0.0f, 50.0f)));
}

TEST(WallJoints, ASegmentEndingOnAnotherIsTexturedFirstWithoutFlippingBack)
{
    // The second segment ends on the middle of the first: it moves in front.
    GraphicsPath tee;
    AddLine(tee, {PointF(0, 0), PointF(100, 0)});
    AddLine(tee, {PointF(50, 100), PointF(50, 0)});
    CWallSegments abutting;
    abutting.Build(&tee, {10, 10}, 4, 1.0);
    abutting.OrderForTexture();
    ASSERT_EQ(abutting.segments.size(), 2u);
    EXPECT_EQ(abutting.segments[0].subpath, 1);
    EXPECT_EQ(abutting.segments[1].subpath, 0);

    // Each starts inside the other's band: one move, and not the move back.
    GraphicsPath mutual;
    AddLine(mutual, {PointF(0, 0), PointF(100, 0)});
    AddLine(mutual, {PointF(10, 5), PointF(10, -100)});
    CWallSegments crossing;
    crossing.Build(&mutual, {30, 30}, 4, 1.0);
    crossing.OrderForTexture();
    EXPECT_EQ(crossing.segments[0].subpath, 1);
    EXPECT_EQ(crossing.segments[1].subpath, 0);

    // Segments that only meet end to end keep their order.
    GraphicsPath chain;
    AddLine(chain, {PointF(0, 0), PointF(100, 0)});
    AddLine(chain, {PointF(100, 0), PointF(200, 0)});
    CWallSegments ends;
    ends.Build(&chain, {10, 10}, 4, 1.0);
    ends.OrderForTexture();
    EXPECT_EQ(ends.segments[0].subpath, 0);
}

// ---------------------------------------------------------------- walls drawn

TEST(WallDrawing, FreeWallsFillTheClosedJointAndDrawTheOutlineOnlyWhenAsked)
{
    CFakeItem item(ITEM_WALL, PATH_KIND_OPEN);
    GraphicsPath wall;
    AddLine(wall, {PointF(40, 40), PointF(140, 40)});
    AddLine(wall, {PointF(40, 40), PointF(40, 140)});
    CWallProperties record = Wall(10, 2);
    record.m_fill.SetOpacity(50);  // free walls fill with the colour as stored
    Canvas canvas(160, 160);
    item.DrawWallPath(&canvas.graphics, &wall, nullptr, nullptr, nullptr, nullptr, record, {10, 10}, Shadow(false),
                      1.0, RectF(0, 0, 160, 160), false, false, false);
    EXPECT_TRUE(Near(canvas.At(37, 37), kRed));  // the joint
    EXPECT_TRUE(Near(canvas.At(90, 40), kRed));
    EXPECT_EQ(Alpha(canvas.At(30, 30)), 0);
    EXPECT_EQ(Alpha(canvas.At(90, 48)), 0);

    // Outline only: no fill, and the outline (outline size wide for walls) although hidden.
    Canvas outline(160, 160);
    item.DrawWallPath(&outline.graphics, &wall, nullptr, nullptr, nullptr, nullptr, record, {10, 10}, Shadow(true),
                      1.0, RectF(0, 0, 160, 160), false, true, false);
    EXPECT_EQ(Alpha(outline.At(90, 40)), 0);
    EXPECT_TRUE(Near(outline.At(90, 35), kBlue));
    EXPECT_EQ(Alpha(outline.At(90, 30)), 0);  // no shadow

    // A drawing area without width draws nothing.
    Canvas none(160, 160);
    item.DrawWallPath(&none.graphics, &wall, nullptr, nullptr, nullptr, nullptr, record, {10, 10}, Shadow(false),
                      1.0, RectF(0, 0, 0.00005f, 160), false, false, false);
    EXPECT_EQ(Alpha(none.At(90, 40)), 0);
}

TEST(WallDrawing, FreeWallShadowsFallOutsideTheBand)
{
    CFakeItem item(ITEM_WALL, PATH_KIND_OPEN);
    GraphicsPath wall;
    AddLine(wall, {PointF(40, 80), PointF(140, 80)});
    Canvas plain(180, 160), shaded(180, 160);
    const CWallProperties record = Wall(10, 2);
    item.DrawWallPath(&plain.graphics, &wall, nullptr, nullptr, nullptr, nullptr, record, {10}, Shadow(false), 1.0,
                      RectF(0, 0, 180, 160), false, false, false);
    item.DrawWallPath(&shaded.graphics, &wall, nullptr, nullptr, nullptr, nullptr, record, {10}, Shadow(true), 1.0,
                      RectF(0, 0, 180, 160), false, false, false);
    EXPECT_EQ(Alpha(plain.At(90, 88)), 0);
    EXPECT_GT(Alpha(shaded.At(90, 88)), 0);
    EXPECT_TRUE(Near(shaded.At(90, 80), kRed));
}

TEST(WallDrawing, RoomWallsFollowTheOutlineWithTheFillOpacityLessTheCut)
{
    CFakeItem room(ITEM_CLOSED_AREA, PATH_KIND_CLOSED);
    GraphicsPath outline;
    itemtest::AddRect(outline, 40, 40, 100, 100);
    GraphicsPath cut;
    itemtest::AddRect(cut, 80, 20, 20, 40);
    CWallProperties record = Wall(10, 2, 0, true);
    record.m_fill.SetOpacity(50);
    Canvas canvas(180, 180);
    room.DrawWallPath(&canvas.graphics, &outline, nullptr, nullptr, nullptr, &cut, nullptr, nullptr, record,
                      Shadow(false), Shadow(false), 1.0, RectF(0, 0, 180, 180), true, false, false);
    EXPECT_EQ(Alpha(canvas.At(40, 90)), 127);
    EXPECT_EQ(Alpha(canvas.At(90, 90)), 0);  // inside the room
    EXPECT_EQ(Alpha(canvas.At(28, 90)), 0);
    EXPECT_EQ(Alpha(canvas.At(90, 40)), 0);  // cut out
    EXPECT_EQ(Alpha(canvas.At(60, 40)), 127);
    // The outline: 15 percent of the wall size, on the band's edges.
    EXPECT_TRUE(Near(canvas.At(60, 35), kBlue, 8));
    EXPECT_NE(canvas.At(60, 33) & 0xFFFFFF, 0x0000CCu);

    Canvas outlineOnly(180, 180);
    record.m_outline.SetShow(false);
    room.DrawWallPath(&outlineOnly.graphics, &outline, nullptr, nullptr, nullptr, &cut, nullptr, nullptr, record,
                      Shadow(true), Shadow(true), 1.0, RectF(0, 0, 180, 180), true, true, false);
    EXPECT_EQ(Alpha(outlineOnly.At(40, 90)), 0);
    EXPECT_TRUE(Near(outlineOnly.At(35, 90), kBlue, 8));
    EXPECT_TRUE(Near(outlineOnly.At(90, 35), kBlue, 8));  // not cut: only the outline
}

TEST(WallDrawing, ColumnOutlinesAreAShareOfTheWallForRoomsAndTheOutlineSizeForWalls)
{
    // Columns of 2 x 2 + 20 + 8 = 32 around (60, 60): edges at 44 and 76.
    std::vector<std::vector<PointF>> points = {{PointF(60, 60)}};
    std::vector<std::vector<double>> angles = {{0.0}};
    const CWallProperties record = Wall(20, 8, 2, true);
    CFakeItem room(ITEM_CLOSED_AREA, PATH_KIND_CLOSED);
    Canvas roomCanvas(120, 120);
    room.DrawWallNotches(&roomCanvas.graphics, &points, &angles, record, false, 1.0);
    CFakeItem wall(ITEM_WALL, PATH_KIND_OPEN);
    Canvas wallCanvas(120, 120);
    wall.DrawWallNotches(&wallCanvas.graphics, &points, &angles, record, std::vector<int>{20}, false, 1.0);
    // 3 pixels inside the edge: the room's 3-pixel outline has ended, the wall's 8-pixel one not.
    EXPECT_TRUE(Near(roomCanvas.At(47, 60), kRed));
    EXPECT_TRUE(Near(wallCanvas.At(47, 60), kBlue));
    EXPECT_TRUE(Near(roomCanvas.At(60, 60), kRed));
    EXPECT_TRUE(Near(roomCanvas.At(44, 60), kBlue));
}

TEST(WallDrawing, APointSharedByTwoListsGetsOneColumnAndMissingAnglesDrawUnturned)
{
    std::vector<std::vector<PointF>> points = {{PointF(20, 60), PointF(60, 60)}, {PointF(60, 60), PointF(60, 100)}};
    std::vector<std::vector<double>> angles = {{kPi / 4, kPi / 4}};  // none for the second list
    CWallProperties record = Wall(10, 2, 2);
    record.m_fill.SetOpacity(50);
    CFakeItem item(ITEM_CORRIDOR, PATH_KIND_OPEN);
    Canvas canvas(120, 120);
    item.DrawWallNotches(&canvas.graphics, &points, &angles, record, false, 1.0);
    EXPECT_EQ(Alpha(canvas.At(60, 60)), 127);  // one fill, not two
    // The second list's column at (60, 100) is upright: its corner area is filled.
    EXPECT_EQ(Alpha(canvas.At(60 + 7, 100 + 7)), 127);
    // The first list's columns are turned by 45 degrees: the upright corner stays bare.
    EXPECT_EQ(Alpha(canvas.At(20 + 7, 60 + 7)), 0);

    // Outline only: no fill, the outline drawn although hidden; nothing with columns hidden.
    Canvas outline(120, 120);
    item.DrawWallNotches(&outline.graphics, &points, &angles, record, true, 1.0);
    EXPECT_EQ(Alpha(outline.At(60, 100)), 0);
    EXPECT_TRUE(Near(outline.At(60, 100 + 8), kBlue, 8));
    record.m_showNotches = false;
    Canvas hidden(120, 120);
    item.DrawWallNotches(&hidden.graphics, &points, &angles, record, true, 1.0);
    EXPECT_EQ(Alpha(hidden.At(60, 108)), 0);
}

// Sizes and opacities at the ends of the int range (a damaged file's values): the columns take the
// wall and outline sizes added without overflow, and the opacity gives an alpha within 0..255.
TEST(WallDrawing, SizesAndOpacitiesAtTheEndsOfTheIntRange)
{
    CFakeItem wall(ITEM_WALL, PATH_KIND_OPEN);
    GraphicsPath nodes;
    AddLine(nodes, {PointF(0, 0), PointF(100, 0)});
    std::vector<std::vector<double>> angles = {{0.0, 0.0}};
    CWallProperties huge = Wall(INT_MAX, INT_MAX, 3);
    GraphicsPath out;
    wall.GetWallNotches(&out, &nodes, &angles, huge, std::vector<int>{INT_MAX}, 1.0, 0);
    const std::vector<RectF> columns = FigureBounds(&out);
    ASSERT_EQ(columns.size(), 2u);
    EXPECT_GE(columns[0].Width, 2147483648.0f);   // the sum kept to the int range, not wrapped
    EXPECT_TRUE(std::isfinite(columns[0].Width));

    std::vector<std::vector<PointF>> points = {{PointF(60, 60)}};
    std::vector<std::vector<double>> upright = {{0.0}};
    struct Case {
        int opacity;
        int alpha;
    };
    for (const Case& c : {Case{INT_MAX, 255}, Case{INT_MAX / 255 + 1, 255}, Case{INT_MIN, 0}, Case{-1, 0}}) {
        CWallProperties record = Wall(10, 2, 2);
        record.m_fill.SetOpacity(c.opacity);
        CFakeItem room(ITEM_CLOSED_AREA, PATH_KIND_CLOSED);
        Canvas canvas(120, 120);
        room.DrawWallNotches(&canvas.graphics, &points, &upright, record, false, 1.0);
        EXPECT_EQ(Alpha(canvas.At(60, 60)), c.alpha) << c.opacity;
    }
}
