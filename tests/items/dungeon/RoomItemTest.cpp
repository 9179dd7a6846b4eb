// The room's outline: clicks of each pen, finishing, shape primitives, the perimeters of its wall
// band and their caches, bounds and their cache, stroke extent, dangle, hit tests, node edits.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>

#include "archive/files/XMLArchive.h"
#include "items/dungeon/DungeonTestSupport.h"
#include "properties/dungeon/DoorWinProperties.h"

using namespace Gdiplus;
using namespace dungeontest;

namespace {

// Compares each of the four members on its own by absolute difference. The default 0.05 absorbs
// float rounding from widening and transforms, yet still tells apart edges that are a tenth of a
// pixel off.
bool Near(const RectF& a, const RectF& b, float tolerance = 0.05f)
{
    return std::fabs(a.X - b.X) <= tolerance && std::fabs(a.Y - b.Y) <= tolerance &&
           std::fabs(a.Width - b.Width) <= tolerance && std::fabs(a.Height - b.Height) <= tolerance;
}

// Exact float equality, fit for bounds that come out as whole pixels and for telling whether a
// planted rectangle came back untouched. Widened outlines carry fractions and go through Near
// instead.
bool Same(const RectF& a, const RectF& b)
{
    return a.X == b.X && a.Y == b.Y && a.Width == b.Width && a.Height == b.Height;
}

// Wall 10 with its outline shown: W = 11.5; no columns, no outer stroke.
void PlainWall(CRoomItem& room)
{
    // The expected numbers in the tests below follow from this size: 10 gives W = 11.5 and 20
    // gives W = 23. Changing it here shifts every hard-coded rectangle that starts from a plain
    // wall.
    room.properties.m_walls.m_size = 10;
    room.properties.m_walls.m_outline.SetShow(true);
    room.properties.m_walls.m_showNotches = false;
    room.properties.m_outerStroke.SetShow(false);
}

// A square room (0, 0)-(200, 200), with a square hole (80, 80)-(120, 120) when asked.
void SquareRoom(CRoomItem& room, bool hole)
{
    PlainWall(room);
    GraphicsPath outline;
    outline.AddRectangle(RectF(0, 0, 200, 200));
    if (hole)
        outline.AddRectangle(RectF(80, 80, 40, 40));
    // The same outline serves as drawn path and click path, so hit tests and perimeters work on
    // one geometry.
    room.SetBothItemPaths(&outline, &outline);
}

// Asks for one kind of perimeter and reduces it to one rectangle per figure, in path order. The
// output path is new on each call, so the count covers this request alone, while the room's own
// cache for that kind is filled along the way.
std::vector<RectF> Perimeter(CRoomItem& room, PerimeterPath kind)
{
    GraphicsPath out;
    room.GetPerimeterPath(&out, kind);
    return FigureBounds(&out);
}

// Makes a door and hangs it in the room's child list. The returned pointer is for later edits by
// the test, and no test deletes it.
CDoorWinItem* AddDoor(CRoomItem& room, RectF rect, DoorWinDepth depth, bool visible = true)
{
    auto* door = new CDoorWinItem();
    // A bare wall record: the door's bounds reach 1 beyond its leaf.
    CWallProperties bare;
    // With both sizes at 0 a leaf at (-20, 100) sized 10 x 10 has bounds starting at (-21, 99),
    // the figures the dangle test counts on.
    bare.m_size = 0;
    bare.m_outline.SetSize(0);
    door->SetParentProperties(bare, CPropertyShadow(), CPropertyShadow());
    door->GetItemPath()->AddRectangle(rect);
    // The cast holds because the door was created above as a CDoorWinItem, whose record is of this
    // type.
    static_cast<CDoorWinProperties*>(door->GetProperties())->m_doorDepth = depth;
    door->SetVisibility(visible);
    room.children.doorWins.push_back(door);
    return door;
}

} // namespace

// The half pixel is measured per axis, not as a distance: (0.5, 0.5) is about 0.71 away and is
// still dropped, while 0.6 on one axis alone is enough to be taken. Exactly 0.5 counts as too
// close.
TEST(RoomOutline, ClicksCloserThanHalfAPixelAreDropped)
{
    struct Row {
        PointF second;
        bool taken;
    };
    const Row rows[] = {{{10.4f, 10.4f}, false}, {{10.5f, 10.5f}, false}, {{10.6f, 10.0f}, true},
                        {{10.0f, 9.4f}, true}};
    for (const Row& row : rows) {
        CRoomItem room;
        room.AddPoint(PointF(10, 10));
        EXPECT_EQ(room.GetItemPath()->GetPointCount(), 0);  // the first click only starts
        room.AddPoint(row.second);
        const std::vector<PointF> points = PointsOf(room.GetItemPath());
        // A taken second click brings two points, since the line carries its own start. The
        // assertion also stops the test before points[1] is read from an empty list.
        ASSERT_EQ(points.size(), row.taken ? 2u : 0u) << row.second.X << "," << row.second.Y;
        if (row.taken) {
            EXPECT_EQ(points[1].X, row.second.X);
            EXPECT_EQ(points[1].Y, row.second.Y);
        }
    }
}

// The last click lies 0.3 or 0.7 to the right of the start. At 0.3 the figure is closed as it
// stands and its last point stays at 0.3; at 0.7 one more point at the start is added first.
TEST(RoomOutline, TheLinePenClosesWithALineOnlyBeyondHalfAPixel)
{
    for (float gap : {0.3f, 0.7f}) {
        CRoomItem room;
        for (PointF p : {PointF(0, 0), PointF(100, 0), PointF(100, 100), PointF(gap, 0)})
            room.AddPoint(p);
        const int before = room.GetItemPath()->GetPointCount();
        room.Create(nullptr, nullptr, nullptr, nullptr, false, 0.0);
        const std::vector<PointF> points = PointsOf(room.GetItemPath());
        const std::vector<BYTE> types = TypesOf(room.GetItemPath());
        EXPECT_EQ(static_cast<int>(points.size()), gap < 0.5f ? before : before + 1) << gap;
        EXPECT_EQ(points.back().X, gap < 0.5f ? gap : 0.0f);
        // The close flag is expected in both cases, whether or not a line was added.
        EXPECT_NE(types.back() & PathPointTypeCloseSubpath, 0);
        // Create puts the preview point back to -1, its unset mark.
        EXPECT_EQ(room.previewPoint.X, -1.0f);
    }
}

// A single click leaves nothing to close, so Create must not add a line from the start to itself.
TEST(RoomOutline, FinishingAfterOneClickAddsNoEdge)
{
    CRoomItem room;
    room.AddPoint(PointF(50, 50));
    // Kept from before Create, because finishing assigns a larger id even when the outline is
    // empty.
    const int id = room.GetItemID();
    room.Create(nullptr, nullptr, nullptr, nullptr, false, 0.0);
    EXPECT_EQ(room.GetItemPath()->GetPointCount(), 0);
    EXPECT_GT(room.GetItemID(), id);  // still a finished room with a new id
}

TEST(RoomOutline, FreehandCurvesEndHalfwayBetweenTheSecondAndFourthPoints)
{
    CRoomItem room;
    CToolSettings freehand;
    freehand.PenType = PEN_FREEHAND;
    room.SetToolSettings(&freehand);
    room.AddPoint(PointF(0, 0));
    room.AddPoint(PointF(10, 0));
    room.AddPoint(PointF(20, 5));
    room.AddPoint(PointF(30, 0));
    EXPECT_EQ(room.GetItemPath()->GetPointCount(), 0);  // three points draw nothing yet
    room.AddPoint(PointF(40, 10));
    const std::vector<PointF> points = PointsOf(room.GetItemPath());
    ASSERT_EQ(points.size(), 4u);
    // The end point is the middle of (20, 5) and (40, 10), which is (30, 7.5). The click at (30,
    // 0) does not appear: the midpoint takes its place as the end of the piece.
    const PointF want[] = {{0, 0}, {10, 0}, {20, 5}, {30, 7.5f}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(points[i].X, want[i].X) << i;
        EXPECT_EQ(points[i].Y, want[i].Y) << i;
    }
    // The mask strips flag bits such as the close mark, leaving only the kind of point to compare.
    EXPECT_EQ(TypesOf(room.GetItemPath())[3] & PathPointTypePathTypeMask, PathPointTypeBezier);
}

TEST(RoomOutline, BezierClicksWaitForTheCurve)
{
    CRoomItem room;
    CToolSettings bezier;
    bezier.PenType = PEN_BEZIER;
    room.SetToolSettings(&bezier);
    room.AddPoint(PointF(0, 0));
    room.AddPoint(PointF(50, 20));
    EXPECT_EQ(room.GetItemPath()->GetPointCount(), 0);
    // The first click is the fixed start of the pending curve.
    EXPECT_EQ(room.bezierPoints[0].X, 0.0f);
    // Both control points and the end collapse onto the second click, so the curve is a straight
    // line until they are moved apart.
    for (int i = 1; i < 4; ++i)
        EXPECT_EQ(room.bezierPoints[i].X, 50.0f);
}

TEST(RoomOutline, TheRectanglePrimitiveThroughCreateAndFinalizeShapePath)
{
    for (bool create : {true, false}) {
        CRoomItem room;
        CRoomToolSettings rectangle;  // the tool's own start: the rectangle of the shape pen
        room.SetToolSettings(&rectangle);
        room.AddPoint(PointF(10, 10));
        // The click and the preview point are opposite corners: (10, 10) to (60, 40) gives a
        // rectangle of 50 x 30.
        room.previewPoint = PointF(60, 40);
        if (create)
            room.Create(nullptr, nullptr, nullptr, nullptr, false, 0.0);
        else
            room.FinalizeShapePath();
        RectF outline, click;
        room.GetItemPath()->GetBounds(&outline);
        room.GetItemClickPath()->GetBounds(&click);
        EXPECT_TRUE(Near(outline, RectF(10, 10, 50, 30))) << create;
        EXPECT_TRUE(Near(click, RectF(10, 10, 50, 30))) << create;
        // Only Create clears the preview point; FinalizeShapePath builds the same shape but leaves
        // the point where it was.
        EXPECT_EQ(room.previewPoint.X, create ? -1.0f : 60.0f);
    }
}

TEST(RoomOutline, ResetEmptiesTheDrawingButKeepsTheChildren)
{
    CRoomItem room;
    SquareRoom(room, false);
    GraphicsPath out;
    // Fills a perimeter cache, so that Reset has something to empty in the loop below.
    room.GetPerimeterPath(&out, PERIMETER_OUTER);
    room.children.labels.push_back(MakeCounted(ITEM_LABEL, RectF(5, 5, 5, 5)));
    room.Reset();
    // A start of -1 means that no drawing has begun.
    EXPECT_EQ(room.GetStartingPoint().X, -1.0f);
    EXPECT_EQ(room.GetItemPath()->GetPointCount(), 0);
    EXPECT_EQ(room.GetItemClickPath()->GetPointCount(), 0);
    for (GraphicsPath* cache : room.perimeterCache)
        EXPECT_EQ(cache->GetPointCount(), 0);
    EXPECT_EQ(room.children.labels.size(), 1u);
}

TEST(RoomPerimeter, ASquareRoomWithASquareHole)
{
    CRoomItem room;
    SquareRoom(room, true);
    // W - 1 = 10.5; the toolkit widens by whole pixels, so each band edge lies 5 from the outline.
    const RectF outerOut(-5, -5, 210, 210), outerIn(5, 5, 190, 190);
    // Inner means the side facing the floor. For the outline that is the smaller rectangle, 0 + 5
    // to 200 - 5. For the hole it is the larger one, 80 - 5 to 120 + 5, because the floor lies
    // around the hole.
    const RectF holeOut(75, 75, 50, 50), holeIn(85, 85, 30, 30);
    struct Row {
        PerimeterPath kind;
        std::vector<RectF> want;
    };
    const Row rows[] = {{PERIMETER_INNER, {outerIn, holeOut}},
                        {PERIMETER_OUTER, {outerOut, holeIn}},
                        {PERIMETER_BOTH, {outerIn, outerOut, holeOut, holeIn}}};
    // Figures are compared by index, so their order is part of the expectation: the outline's
    // edges come before the hole's, and for both kinds together each figure's inner edge comes
    // before its outer one.
    for (const Row& row : rows) {
        const std::vector<RectF> got = Perimeter(room, row.kind);
        ASSERT_EQ(got.size(), row.want.size()) << row.kind;
        for (size_t i = 0; i < got.size(); ++i)
            EXPECT_TRUE(Near(got[i], row.want[i])) << row.kind << " figure " << i << ": " << got[i].X << ","
                                                  << got[i].Y << " " << got[i].Width;
    }
    // The room's hit test uses the outside edge: inside the hole's wall, not in the hole itself.
    EXPECT_TRUE(room.WallContainsPoint(PointF(2, 100), CAppData()));
    EXPECT_TRUE(room.WallContainsPoint(PointF(100, 78), CAppData()));
    // The floor point is well past the band, which ends at x = 5, and the middle of the hole lies
    // inside 85 to 115, beyond the hole's wall.
    EXPECT_FALSE(room.WallContainsPoint(PointF(40, 100), CAppData()));
    EXPECT_FALSE(room.WallContainsPoint(PointF(100, 100), CAppData()));
}

// A band reaching 5 to each side of a 2 x 2 square covers its whole inside, so there is no second
// edge. Such a figure is left out entirely, and the counts are those of the large square alone:
// one edge, or two.
TEST(RoomPerimeter, AFigureTooSmallForTwoEdgesAddsNothing)
{
    CRoomItem room;
    PlainWall(room);
    GraphicsPath outline;
    outline.AddRectangle(RectF(0, 0, 200, 200));
    outline.AddRectangle(RectF(300, 300, 2, 2));  // its band is one solid square
    room.SetBothItemPaths(&outline, &outline);
    EXPECT_EQ(Perimeter(room, PERIMETER_OUTER).size(), 1u);
    EXPECT_EQ(Perimeter(room, PERIMETER_BOTH).size(), 2u);
}

TEST(RoomPerimeter, ColumnsWidenTheOutsideEdge)
{
    CRoomItem plain, columns;
    SquareRoom(plain, false);
    SquareRoom(columns, false);
    columns.properties.m_walls.m_showNotches = true;
    columns.properties.m_walls.m_notchSize = 4;
    columns.properties.m_walls.m_notchPosition = NOTCH_POSITION_CENTER;
    const std::vector<RectF> a = Perimeter(plain, PERIMETER_OUTER), b = Perimeter(columns, PERIMETER_OUTER);
    ASSERT_EQ(a.size(), 1u);
    ASSERT_EQ(b.size(), 1u);
    // Only inequalities are checked: the edge must move out by more than 1 on the left and the
    // width grow by more than 2, so the exact reach of a column is left open.
    EXPECT_LT(b[0].X, a[0].X - 1.0f);
    EXPECT_GT(b[0].Width, a[0].Width + 2.0f);
}

TEST(RoomPerimeter, TranslationsMoveTheCachesOtherTransformsRebuildThem)
{
    CRoomItem room;
    SquareRoom(room, false);
    ASSERT_EQ(Perimeter(room, PERIMETER_OUTER).size(), 1u);
    // A mark only a kept cache carries along.
    room.perimeterCache[PERIMETER_OUTER]->AddRectangle(RectF(1000, 1000, 5, 5));

    Matrix move;
    move.Translate(10, 20);
    room.Transform(&move, false);
    const std::vector<RectF> moved = Perimeter(room, PERIMETER_OUTER);
    ASSERT_EQ(moved.size(), 2u);
    // The band's corner (-5, -5) moves by (10, 20) to (5, 15), with its size unchanged.
    EXPECT_TRUE(Near(moved[0], RectF(5, 15, 210, 210)));
    EXPECT_TRUE(Near(moved[1], RectF(1010, 1020, 5, 5)));

    // Kinds not built yet are built fresh from the moved outline.
    const std::vector<RectF> inner = Perimeter(room, PERIMETER_INNER);
    ASSERT_EQ(inner.size(), 1u);
    EXPECT_TRUE(Near(inner[0], RectF(15, 25, 190, 190)));

    Matrix turn;
    // The turn is about the centre of the moved square, (10, 20) to (210, 220), and a quarter turn
    // maps it onto itself. The rectangle therefore looks the same, and only the missing mark
    // proves the rebuild.
    turn.RotateAt(90.0f, PointF(110, 120));
    room.Transform(&turn, false);
    const std::vector<RectF> rebuilt = Perimeter(room, PERIMETER_OUTER);
    ASSERT_EQ(rebuilt.size(), 1u);  // the mark is gone
    EXPECT_TRUE(Near(rebuilt[0], RectF(5, 15, 210, 210)));
}

TEST(RoomPerimeter, AChangedWallRecordRebuildsThePerimeters)
{
    CRoomItem room;
    SquareRoom(room, false);
    ASSERT_EQ(Perimeter(room, PERIMETER_OUTER).size(), 1u);
    // The field is written directly, with no call that could announce the change, so the next
    // request has to notice it. Half of 22 gives an edge 11 outside the outline.
    room.properties.m_walls.m_size = 20;  // W = 23, W - 1 = 22
    const std::vector<RectF> wider = Perimeter(room, PERIMETER_OUTER);
    ASSERT_EQ(wider.size(), 1u);
    EXPECT_TRUE(Near(wider[0], RectF(-11, -11, 222, 222)));
}

TEST(RoomBounds, GrowthAndWholePixels)
{
    struct Row {
        bool notches;
        bool outer;
        RectF want;
    };
    // Widened by W = 11.5 (the toolkit's whole-pixel band reaches 5.4): -5.4 .. 205.4; then
    // (-1, -1, +3, +3): x -6.4, width 213.8; x and y down, width and height upward.
    const Row rows[] = {{false, false, RectF(-7, -7, 214, 214)},
                        {false, true, RectF(-12, -12, 224, 224)},   // outer stroke 5
                        {true, false, RectF(-13, -13, 226, 226)},   // twice the notch size 3
                        {true, true, RectF(-18, -18, 236, 236)}};
    // The other rows follow the same sum. Stroke 5: -5.4 - 5 - 1 = -11.4, down to -12, and 210.8 +
    // 10 + 3 = 223.8, up to 224. Notches add 6 per side: -12.4 to -13 and 225.8 to 226. Both add
    // 11: -17.4 to -18 and 235.8 to 236.
    for (const Row& row : rows) {
        CRoomItem room;
        SquareRoom(room, false);
        room.properties.m_walls.m_showNotches = row.notches;
        // Notch size and stroke size are set in every row, so the rows with them switched off also
        // show that a hidden part adds nothing.
        room.properties.m_walls.m_notchSize = 3;
        room.properties.m_outerStroke.SetShow(row.outer);
        room.properties.m_outerStroke.SetSize(5);
        const RectF got = room.GetBounds(false);
        EXPECT_TRUE(Same(got, row.want)) << row.notches << row.outer << ": " << got.X << " " << got.Width;
    }
    // Without doors and lights there is no dangle.
    CRoomItem room;
    SquareRoom(room, false);
    EXPECT_TRUE(Same(room.GetDangle(), RectF(0, 0, 0, 0)));
    EXPECT_TRUE(Same(room.GetBoundsWithDangle(), room.GetBounds(false)));
}

TEST(RoomBounds, TheCacheFollowsEveryChangeItDependsOn)
{
    CRoomItem room;
    SquareRoom(room, false);
    const RectF first = room.GetBounds(false);
    // Asked again unchanged, the kept rectangle answers (a planted one shows it is not rebuilt).
    room.cachedBounds = RectF(1, 2, 3, 4);
    EXPECT_TRUE(Same(room.GetBounds(false), RectF(1, 2, 3, 4)));
    room.cachedBounds = first;

    // The overload that is handed a path serves as the reference which the kept rectangle must
    // match after each change.
    auto fresh = [&] { return room.GetBounds(room.GetItemPath(), false); };
    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    // The changes run in order on one room and add up: each starts from the state the one before
    // it left. Loading comes last because it replaces the outline.
    const Change changes[] = {
        {"wall size", [&] { room.properties.m_walls.m_size = 16; }},
        {"wall outline", [&] { room.properties.m_walls.m_outline.SetShow(false); }},
        {"outer stroke", [&] { room.properties.m_outerStroke.SetShow(true); }},
        {"columns", [&] { room.properties.m_walls.m_showNotches = true; }},
        {"move by a pixel and a half",
         [&] {
             Matrix m;
             // A shift of one and a half pixels moves the rounded-down corner by at least one, so
             // the bounds are sure to differ.
             m.Translate(1.5f, 1.5f);
             room.Transform(&m, false);
         }},
        {"turn",
         [&] {
             Matrix m;
             // Turning a square of side 200 by 30 degrees widens its extent to about 273.
             m.RotateAt(30.0f, PointF(100, 100));
             room.Transform(&m, false);
         }},
        {"click",
         [&] {
             // Setting the start directly makes the next click draw a line from (300, 300),
             // outside the room, so the bounds must grow.
             room.startingPoint = PointF(300, 300);
             room.AddPoint(PointF(400, 350));
         }},
        {"curve finished by the base",
         [&] {
             CToolSettings bezier;
             bezier.PenType = PEN_BEZIER;
             room.SetToolSettings(&bezier);
             room.AddPoint(PointF(500, 600));
             room.FinishBezier(PointF(500, 600));
         }},
        {"load",
         [&] {
             std::vector<std::uint8_t> buffer;
             CRoomItem other;
             GraphicsPath small;
             small.AddRectangle(RectF(0, 0, 20, 20));
             other.SetBothItemPaths(&small, &small);
             {
                 // The inner block ends the writing archive's life before the buffer is opened for
                 // reading.
                 CXMLArchive out(buffer, true);
                 other.Serialize(out, 0, 27, false);
             }
             CXMLArchive in(buffer, false);
             room.Serialize(in, 0, 27, false);
         }},
    };
    for (const Change& change : changes) {
        // This call also fills the cache with the state before the change, which gives the change
        // something stale to replace.
        const RectF before = room.GetBounds(false);
        change.apply();
        const RectF after = room.GetBounds(false);
        EXPECT_TRUE(Same(after, fresh())) << change.what;
        // Without this check a change that had no effect on the bounds would pass even if the
        // cache ignored it.
        EXPECT_FALSE(Same(after, before)) << change.what;
    }
}

TEST(RoomBounds, PenWidthWithAWideDoorAndTheOuterStroke)
{
    CRoomItem room;
    SquareRoom(room, false);
    EXPECT_EQ(room.GetPenWidth(), 11.5);
    AddDoor(room, RectF(0, 50, 10, 10), DOOR_WIN_DEPTH_NARROW);
    EXPECT_EQ(room.GetPenWidth(), 11.5);
    AddDoor(room, RectF(0, 80, 10, 10), DOOR_WIN_DEPTH_WIDE);
    // A wide door adds about 0.3 of W, here 11.5 + 3.45 = 14.95, while the narrow one before it
    // added nothing. The factor is spelled out in full because EXPECT_EQ compares doubles exactly
    // and a plain 0.3 would fail.
    EXPECT_EQ(room.GetPenWidth(), 11.5 + 0.2999999523162842 * 11.5);
    room.properties.m_outerStroke.SetShow(true);
    room.properties.m_outerStroke.SetSize(4);
    // The outer stroke adds its size once, for about 18.95.
    EXPECT_EQ(room.GetPenWidth(), 11.5 + 0.2999999523162842 * 11.5 + 4.0);
}

TEST(RoomBounds, TheDangleTakesLightsOverAnyDoorHiddenOrNot)
{
    CRoomItem room;
    SquareRoom(room, false);
    // The hidden door still decides which lights count: the light at 305 overlaps it and is taken,
    // the one at 500 touches no door and is left out.
    AddDoor(room, RectF(300, 300, 10, 10), DOOR_WIN_DEPTH_WIDE, false);
    CItem* over = MakeCounted(ITEM_LIGHT_SOURCE, RectF(305, 305, 20, 20));
    CItem* away = MakeCounted(ITEM_LIGHT_SOURCE, RectF(500, 500, 20, 20));
    room.children.lightSources = {over, away};
    EXPECT_TRUE(Same(room.GetDangle(), RectF(305, 305, 20, 20)));  // not the hidden door itself

    CDoorWinItem* shown = AddDoor(room, RectF(-20, 100, 10, 10), DOOR_WIN_DEPTH_WIDE);
    // Union of the shown door's bounds and the light: x from -21 to 325 is 346, y from 99 to 325
    // is 226.
    EXPECT_TRUE(Same(room.GetDangle(), RectF(-21, 99, 346, 226)));
    const RectF both = room.GetBoundsWithDangle();
    // Adding the room's own bounds, which start at (-7, -7), only raises the top: y from -7 to 325
    // is 332.
    EXPECT_TRUE(Same(both, RectF(-21, -7, 346, 332)));
    // The room is hit on a door outside its wall.
    EXPECT_TRUE(room.ContainsPoint(PointF(-15, 105), CAppData()));
    // With the door moved far to the left the same point misses, which shows that the earlier hit
    // came from the door and not from the wall.
    shown->GetItemPath()->Reset();
    shown->GetItemPath()->AddRectangle(RectF(-200, 100, 10, 10));
    EXPECT_FALSE(room.ContainsPoint(PointF(-15, 105), CAppData()));
}

TEST(RoomNodeEdits, EveryEditHandsTheDoorsTheWall)
{
    CRoomItem room;
    SquareRoom(room, false);
    room.properties.m_walls.m_size = 17;
    room.properties.m_outerStroke.SetSize(7);
    CDoorWinItem* door = AddDoor(room, RectF(0, 50, 10, 10), DOOR_WIN_DEPTH_WIDE);
    room.selected = true;
    RectF dirty;
    // The edits at (5000, 5000) are far from every node and segment, so the wall must be handed
    // over even when an edit finds nothing to change.
    const std::function<void()> edits[] = {
        [&] { room.AddNode(PointF(100, 0)); },
        [&] { room.MakeCurve(PointF(50, 0)); },
        [&] { room.MakeLine(PointF(50, 0), &dirty); },
        [&] { room.DeleteNode(PointF(5000, 5000), &dirty); },
        [&] { room.MoveSegment(PointF(5000, 5000), PointF(5001, 5000), false); },
        [&] { room.MovePoints(PointF(5000, 5000), PointF(5001, 5000), false); }};
    int size = 17;
    for (const auto& edit : edits) {
        // A new size before each edit, 18 up to 23, so a door still holding the record from the
        // previous edit is caught.
        room.properties.m_walls.m_size = ++size;
        edit();
        EXPECT_EQ(door->GetParentWall().m_size, size);
    }
    // The outer stroke travels with the wall and arrives as the door's ShadowB, with its size
    // intact although the stroke is hidden.
    EXPECT_EQ(door->GetShadowB().GetSize(), 7);
}

TEST(RoomPosition, SetPositionMovesTheRoomWithItsChildren)
{
    CRoomItem room;
    SquareRoom(room, false);
    CItem* label = MakeCounted(ITEM_LABEL, RectF(90, 90, 10, 10));
    room.children.labels.push_back(label);
    // The target is where the centroid goes: from (100, 100) to (300, 300) is a shift of 200 on
    // both axes, which takes the label from 90 to 290.
    room.SetPosition(PointF(300, 300), false);
    const PointF c = room.FindCentroid(nullptr);
    EXPECT_NEAR(c.X, 300.0, 0.01);
    EXPECT_NEAR(c.Y, 300.0, 0.01);
    EXPECT_TRUE(Near(label->GetBounds(false), RectF(290, 290, 10, 10)));
}
