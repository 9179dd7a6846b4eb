// Corridors: one width per segment through drawing, joining and segment edits; the perimeters of
// the wall band and their caches; bounds, pen width, dangle; following by tool.
#include <algorithm>
#include <cmath>
#include <functional>

#include <gtest/gtest.h>

#include "items/ItemPointEditSupport.h"
#include "items/core/ItemPathFigures.h"
#include "items/dungeon/DungeonTestSupport.h"
#include "properties/dungeon/DoorWinProperties.h"

using namespace Gdiplus;
using namespace dungeontest;
using namespace pointedit;

namespace {

using Widths = std::vector<int>;

// A corridor of record Size 20, wall Size 6, wall outline size 2, no columns, no outer stroke.
void SetRecord(CCorridorItem& c)
{
    c.properties.m_size = 20;
    c.properties.m_walls.m_size = 6;
    c.properties.m_walls.m_outline.SetSize(2);
    c.properties.m_walls.m_showNotches = false;
    c.properties.m_outerStroke.SetShow(false);
}

// The corridor with the polylines as its segments (centre line and click path) and the widths.
void SetSegments(CCorridorItem& c, const std::vector<std::vector<PointF>>& lines, Widths widths)
{
    std::vector<Fig> figures;
    for (const auto& line : lines)
        figures.push_back(Poly(line));
    SetFigures(*c.itemPath, figures);
    SetFigures(*c.GetItemClickPath(), figures);
    c.SetPathStartWidths(std::move(widths));
}

size_t FigureCount(GraphicsPath* path) { return Figures(path).size(); }

RectF BoundsOf(GraphicsPath* path)
{
    RectF r;
    path->GetBounds(&r);
    return r;
}

// Offsets run on the clipping grid (a fifth of a pixel): half of 7 comes out 3.4.
void ExpectRect(const RectF& r, double x, double y, double w, double h, double tol = 0.25)
{
    EXPECT_NEAR(r.X, x, tol);
    EXPECT_NEAR(r.Y, y, tol);
    EXPECT_NEAR(r.Width, w, tol);
    EXPECT_NEAR(r.Height, h, tol);
}

// A door of the given depth whose leaf is the rectangle (set straight into its item path), on a
// bare wall record: its bounds reach 1 beyond the leaf.
CItem* Door(RectF rect, DoorWinDepth depth)
{
    auto* door = new CDoorWinItem();
    CWallProperties bare;
    bare.m_size = 0;
    bare.m_outline.SetSize(0);
    door->SetParentProperties(bare, CPropertyShadow(), CPropertyShadow());
    door->GetItemPath()->AddRectangle(rect);
    if (auto* record = dynamic_cast<CDoorWinProperties*>(door->GetProperties()))
        record->m_doorDepth = depth;
    return door;
}

} // namespace

// ---------------------------------------------------------------- widths while drawing

TEST(CorridorWidths, DrawingKeepsOneWidthPerSegment)
{
    CCorridorItem c;
    EXPECT_EQ(c.GetPathStartWidths(), Widths{c.properties.m_size});  // construction
    SetRecord(c);
    c.Reset();
    EXPECT_EQ(c.GetPathStartWidths(), Widths{20});

    struct Step {
        const char* what;
        std::function<void()> act;
        Widths widths;
        size_t figures;
    };
    const std::vector<Step> steps{
        {"first click", [&] { c.AddPoint(PointF(0, 0)); }, {20}, 0},
        // The record's Size changed between the first and the second click.
        {"Size changed, first piece", [&] { c.properties.m_size = 24; c.AddPoint(PointF(100, 0)); }, {24}, 1},
        {"a click within half a pixel", [&] { c.AddPoint(PointF(100.4f, 0.4f)); }, {24}, 1},
        {"NewPath", [&] { c.properties.m_size = 30; c.NewPath(); }, {24, 30}, 1},
        {"second segment's piece", [&] { c.AddPoint(PointF(100, 100)); }, {24, 30}, 2},
        {"NewPath once too often", [&] { c.NewPath(); }, {24, 30, 30}, 2},
        {"Create drops the surplus", [&] { c.Create(nullptr, nullptr, nullptr, nullptr); }, {24, 30}, 2},
        {"SetFirstSegmentWidth", [&] { c.SetFirstSegmentWidth(10); }, {10, 30}, 2},
    };
    for (const Step& s : steps) {
        s.act();
        EXPECT_EQ(c.GetPathStartWidths(), s.widths) << s.what;
        EXPECT_EQ(FigureCount(c.itemPath), s.figures) << s.what;
        EXPECT_EQ(FigureCount(c.GetItemClickPath()), s.figures) << s.what;
    }
    EXPECT_EQ(c.itemPath->GetPointCount(), 4);
}

TEST(CorridorWidths, FreehandAddsOneBezierPerThreePoints)
{
    CCorridorItem c;
    SetRecord(c);
    CCorridorToolSettings pen;
    pen.PenType = PEN_FREEHAND;
    c.SetToolSettings(&pen);
    c.Reset();
    c.AddPoint(PointF(0, 0));
    for (PointF p : {PointF(10, 0), PointF(20, 5), PointF(30, 0)})
        c.AddPoint(p);
    EXPECT_EQ(c.itemPath->GetPointCount(), 0);
    c.AddPoint(PointF(40, 10));
    ASSERT_EQ(c.itemPath->GetPointCount(), 4);
    PointF last;
    c.itemPath->GetLastPoint(&last);
    EXPECT_EQ(last.X, 30.0f);  // halfway between the second and the fourth point after the start
    EXPECT_EQ(last.Y, 7.5f);
    EXPECT_EQ(FigureCount(c.GetItemClickPath()), 1u);
}

// ---------------------------------------------------------------- joining

TEST(CorridorJoin, TheNewWidthsGoBesideTheSegmentTheyJoin)
{
    struct Case {
        const char* what;
        std::vector<PointF> other;  // the new corridor's clicks (line pen)
        Widths widths;
        size_t figures;
    };
    const std::vector<Case> cases{
        // Its starting point on the first segment's end node: it carries on after that segment.
        {"start at an end node", {PointF(200, 3), PointF(300, 0)}, {20, 40, 30}, 3},
        // Its last point in the middle of the first segment: it goes before that segment.
        {"last point mid-segment", {PointF(100, -150), PointF(100, -4)}, {40, 20, 30}, 3},
        {"out of reach", {PointF(500, 500), PointF(600, 500)}, {20, 30}, 2},
    };
    for (const Case& k : cases) {
        CCorridorItem c;
        SetRecord(c);
        SetSegments(c, {{PointF(0, 0), PointF(200, 0)}, {PointF(0, 100), PointF(200, 100)}}, {20, 30});
        c.properties.m_flags = 0;
        const std::vector<Fig> before = Figures(c.itemPath);

        CCorridorItem other;
        SetRecord(other);
        other.properties.m_size = 40;
        other.Reset();
        for (PointF p : k.other)
            other.AddPoint(p);
        ASSERT_EQ(other.GetPathStartWidths(), Widths{40});

        // Joined into a copy, as the landmass hands it over. A corridor no segment takes is
        // refused (the landmass then keeps it on its own) and this one stays as it was.
        const bool joins = k.figures != before.size();
        CCorridorItem copy(c);
        EXPECT_EQ(copy.AddToItem(other), joins) << k.what;
        EXPECT_EQ(copy.GetPathStartWidths(), k.widths) << k.what;
        EXPECT_EQ(c.AddToItem(other), joins) << k.what;
        EXPECT_EQ(c.GetPathStartWidths(), k.widths) << k.what;
        EXPECT_EQ(FigureCount(c.itemPath), k.figures) << k.what;
        EXPECT_EQ(FigureCount(c.GetItemClickPath()), k.figures) << k.what;
        EXPECT_EQ((c.properties.m_flags & CCorridorProperties::FLAG_SIZE) != 0, joins) << k.what;
        if (k.figures == 2) {
            const std::vector<Fig> after = Figures(c.itemPath);
            ASSERT_EQ(after.size(), before.size());
            for (size_t i = 0; i < after.size(); ++i)
                EXPECT_EQ(after[i].points.size(), before[i].points.size());
        }
    }
}

// ---------------------------------------------------------------- segment and branch edits

TEST(CorridorWidths, DeletingTheMiddleSegmentDeletesTheChildrenLeftOutside)
{
    Census::Reset();
    {
        CCorridorItem c;
        SetRecord(c);
        SetSegments(c,
                    {{PointF(0, 0), PointF(200, 0)}, {PointF(0, 100), PointF(200, 100)},
                     {PointF(0, 200), PointF(200, 200)}},
                    {10, 20, 30});
        c.children.labels.push_back(MakeCounted(ITEM_LABEL, RectF(50, -2, 4, 4)));      // on segment 1
        c.children.features.push_back(MakeCounted(ITEM_FEATURE, RectF(50, 98, 4, 4)));  // on segment 2
        c.children.pools.push_back(MakeCounted(ITEM_POOL, RectF(50, 198, 4, 4)));       // on segment 3
        c.selectedSegment = 1;
        c.DeleteSegmentSelected();
        EXPECT_EQ(c.GetPathStartWidths(), (Widths{10, 30}));
        const std::vector<Fig> f = Figures(c.itemPath);
        ASSERT_EQ(f.size(), 2u);
        EXPECT_EQ(f[1].points.front().Y, 200.0f);
        EXPECT_EQ(FigureCount(c.GetItemClickPath()), 2u);
        EXPECT_EQ(c.GetSelectedSegment(), -1);
        EXPECT_EQ(c.children.labels.size(), 1u);
        EXPECT_TRUE(c.children.features.empty());
        EXPECT_EQ(c.children.pools.size(), 1u);
        EXPECT_EQ(Census::live, 2);

        // The only segment left is refused, as is an index beyond the widths.
        c.selectedSegment = 1;
        c.DeleteSegmentSelected();
        c.selectedSegment = 0;
        c.DeleteSegmentSelected();
        EXPECT_EQ(c.GetPathStartWidths(), (Widths{10}));
        EXPECT_EQ(FigureCount(c.itemPath), 1u);
        c.selectedSegment = 0;
        c.DeleteSegmentSelected();
        EXPECT_EQ(c.GetPathStartWidths(), (Widths{10}));
        EXPECT_EQ(FigureCount(c.itemPath), 1u);
        EXPECT_EQ(FigureCount(c.GetItemClickPath()), 1u);
        c.selectedSegment = 5;
        c.DeleteSegmentSelected();
        EXPECT_EQ(FigureCount(c.itemPath), 1u);
    }
    EXPECT_EQ(Census::live, 0);
}

TEST(CorridorWidths, BranchesSplitAndJoinWithTheirWidths)
{
    CServicesScope scope;
    CCorridorItem c;
    SetRecord(c);
    SetSegments(c, {{PointF(0, 0), PointF(100, 0), PointF(200, 0), PointF(300, 0)}}, {16});
    auto* door = static_cast<CDoorWinItem*>(Door(RectF(40, 10, 10, 4), DOOR_WIN_DEPTH_WIDE));
    c.children.doorWins.push_back(door);
    c.properties.m_walls.m_size = 9;
    // Nothing selected: refused, and the doors take the wall all the same.
    EXPECT_FALSE(c.CreateBranch(PointF(150, 0)));
    EXPECT_EQ(door->GetParentWall().m_size, 9);
    EXPECT_EQ(FigureCount(c.itemPath), 1u);
    c.properties.m_walls.m_size = 6;
    c.selected = true;
    c.WriteAppData().m_nToolSubType = TOOL_POINTS_EDIT;
    ASSERT_TRUE(c.CreateBranch(PointF(150, 0)));
    EXPECT_EQ(door->GetParentWall().m_size, 6);
    EXPECT_EQ(c.GetPathStartWidths(), (Widths{16, 16}));
    EXPECT_EQ(FigureCount(c.itemPath), 2u);
    EXPECT_EQ(FigureCount(c.GetItemClickPath()), 2u);

    // Joined again at the nexus: the segment that ended there keeps its width.
    c.SetPathStartWidths({16, 24});
    ASSERT_TRUE(c.JoinBranch(PointF(150, 0)));
    EXPECT_EQ(c.GetPathStartWidths(), Widths{16});
    EXPECT_EQ(FigureCount(c.itemPath), 1u);
    EXPECT_TRUE(scope.services.messages.empty());

    // A refused join (two segment ends meet there) changes neither segments nor widths.
    SetSegments(c, {{PointF(0, 0), PointF(100, 0)}, {PointF(100, 100), PointF(100, 0)}}, {12, 14});
    EXPECT_FALSE(c.JoinBranch(PointF(100, 0)));
    ASSERT_EQ(scope.services.messages.size(), 1u);
    EXPECT_EQ(scope.services.messages[0], wxString("Cannot join 3-way branches."));
    EXPECT_EQ(c.GetPathStartWidths(), (Widths{12, 14}));
    EXPECT_EQ(FigureCount(c.itemPath), 2u);
}

// ---------------------------------------------------------------- perimeters

TEST(CorridorPerimeter, EdgesOfTheWallBandAroundTheFloor)
{
    CCorridorItem c;
    SetRecord(c);
    // A straight floor 200 x 20; the ring pen is 2 + 6 - 1 = 7 wide.
    SetSegments(c, {{PointF(0, 0), PointF(200, 0)}}, {20});
    GraphicsPath inner, outer, both;
    c.GetPerimeterPath(&inner, PERIMETER_INNER);
    c.GetPerimeterPath(&outer, PERIMETER_OUTER);
    c.GetPerimeterPath(&both, PERIMETER_BOTH);
    ExpectRect(BoundsOf(&inner), 3.5, -6.5, 193, 13);
    ExpectRect(BoundsOf(&outer), -3.5, -13.5, 207, 27);
    // Value 2 is value 0 then value 1.
    std::vector<PointF> expected = PointsOf(&inner), got = PointsOf(&both);
    const std::vector<PointF> outerPoints = PointsOf(&outer);
    expected.insert(expected.end(), outerPoints.begin(), outerPoints.end());
    ASSERT_EQ(got.size(), expected.size());
    for (size_t i = 0; i < got.size(); ++i)
        EXPECT_TRUE(itemfigures::Same(got[i], expected[i])) << i;

    // A closed loop: the hole's floor side is its larger edge, its outer edge the smaller.
    SetSegments(c, {{PointF(0, 0), PointF(200, 0), PointF(200, 200), PointF(0, 200), PointF(0, 0)}}, {20});
    GraphicsPath loopInner, loopOuter;
    c.GetPerimeterPath(&loopInner, PERIMETER_INNER);
    c.GetPerimeterPath(&loopOuter, PERIMETER_OUTER);
    auto sorted = [](GraphicsPath* p) {
        std::vector<RectF> b = FigureBounds(p);
        std::sort(b.begin(), b.end(), [](const RectF& a, const RectF& z) { return a.Width > z.Width; });
        return b;
    };
    const std::vector<RectF> in = sorted(&loopInner), out = sorted(&loopOuter);
    ASSERT_EQ(in.size(), 2u);
    ASSERT_EQ(out.size(), 2u);
    ExpectRect(in[0], -6.5, -6.5, 213, 213);
    ExpectRect(in[1], 6.5, 6.5, 187, 187);
    ExpectRect(out[0], -13.5, -13.5, 227, 227);
    ExpectRect(out[1], 13.5, 13.5, 173, 173);
}

TEST(CorridorPerimeter, CachedMovedByTranslationsRebuiltOtherwise)
{
    CCorridorItem c;
    SetRecord(c);
    SetSegments(c, {{PointF(0, 0), PointF(200, 0)}}, {20});
    GraphicsPath first;
    c.GetPerimeterPath(&first, PERIMETER_OUTER);
    // A marker in the cache shows whether the next query answers from it.
    c.perimeterCache[PERIMETER_OUTER]->Reset();
    c.perimeterCache[PERIMETER_OUTER]->AddRectangle(RectF(1000, 1000, 10, 10));
    GraphicsPath cached;
    c.GetPerimeterPath(&cached, PERIMETER_OUTER);
    ExpectRect(BoundsOf(&cached), 1000, 1000, 10, 10);

    Matrix move;
    move.Translate(5, 7);
    c.Transform(&move, false);
    GraphicsPath moved;
    c.GetPerimeterPath(&moved, PERIMETER_OUTER);
    ExpectRect(BoundsOf(&moved), 1005, 1007, 10, 10);

    Matrix turn;
    turn.RotateAt(90, PointF(105, 7));
    c.Transform(&turn, false);
    GraphicsPath rebuilt;
    c.GetPerimeterPath(&rebuilt, PERIMETER_OUTER);
    ExpectRect(BoundsOf(&rebuilt), 105 - 13.5, 7 - 103.5, 27, 207);

    // A translation re-rendered with columns shown rebuilds too rather than staying behind.
    c.properties.m_walls.m_showNotches = true;
    GraphicsPath again;
    c.GetPerimeterPath(&again, PERIMETER_OUTER);
    c.perimeterCache[PERIMETER_OUTER]->Reset();
    c.perimeterCache[PERIMETER_OUTER]->AddRectangle(RectF(1000, 1000, 10, 10));
    c.Transform(&move, true);
    GraphicsPath withColumns;
    c.GetPerimeterPath(&withColumns, PERIMETER_OUTER);
    ExpectRect(BoundsOf(&withColumns), 110 - 13.5, 14 - 103.5, 27, 207);

    // SetPosition moves the centroid onto the point, the perimeters with it.
    c.properties.m_walls.m_showNotches = false;
    c.SetPosition(PointF(300, 300), false);
    const PointF centroid = c.FindCentroid(nullptr);
    EXPECT_NEAR(centroid.X, 300.0, 0.01);
    EXPECT_NEAR(centroid.Y, 300.0, 0.01);
    GraphicsPath placed;
    c.GetPerimeterPath(&placed, PERIMETER_OUTER);
    ExpectRect(BoundsOf(&placed), 300 - 13.5, 300 - 103.5, 27, 207);
}

TEST(CorridorPerimeter, WidthsAndWallChangesMakeTheCachesStale)
{
    CCorridorItem c;
    SetRecord(c);
    SetSegments(c, {{PointF(0, 0), PointF(200, 0)}}, {20});
    GraphicsPath a;
    c.GetPerimeterPath(&a, PERIMETER_OUTER);
    c.SetPathStartWidths({40});
    GraphicsPath b;
    c.GetPerimeterPath(&b, PERIMETER_OUTER);
    ExpectRect(BoundsOf(&b), -3.5, -23.5, 207, 47);
    c.properties.m_walls.m_size = 10;  // ring pen 11
    GraphicsPath d;
    c.GetPerimeterPath(&d, PERIMETER_OUTER);
    ExpectRect(BoundsOf(&d), -5.5, -25.5, 211, 51);
}

// ---------------------------------------------------------------- bounds, pen width, dangle

TEST(CorridorBounds, WidenedLineWithWallsColumnsStrokeAndDoors)
{
    CCorridorItem c;
    SetRecord(c);
    SetSegments(c, {{PointF(0, 0), PointF(100, 0)}, {PointF(0, 50), PointF(100, 50)}}, {10, 20});
    // Widest 20: bands 26 then 8 wide, grown by 1.
    const RectF plain = c.GetBounds(false);
    ExpectRect(plain, -5, -18, 110, 86, 0.0);
    c.properties.m_walls.m_showNotches = true;
    c.properties.m_walls.m_notchSize = 3;
    ExpectRect(c.GetBounds(false), -11, -24, 122, 98, 0.0);
    c.properties.m_outerStroke.SetShow(true);
    c.properties.m_outerStroke.SetSize(4);
    ExpectRect(c.GetBounds(false), -15, -28, 130, 106, 0.0);
    c.properties.m_walls.m_showNotches = false;
    c.properties.m_outerStroke.SetShow(false);

    // The doors are united at every call: a door moved alone moves the bounds.
    CItem* door = Door(RectF(150, 0, 10, 10), DOOR_WIN_DEPTH_WIDE);
    c.children.doorWins.push_back(door);
    ExpectRect(c.GetBounds(false), -5, -18, 165, 86, 0.0);
    Matrix move;
    move.Translate(20, 0);
    door->GetItemPath()->Transform(&move);
    ExpectRect(c.GetBounds(false), -5, -18, 185, 86, 0.0);
    door->SetVisibility(false);
    ExpectRect(c.GetBounds(false), -5, -18, 110, 86, 0.0);

    // Fewer widths than segments: the last width carries on; an empty list takes the Size.
    c.SetPathStartWidths({10});
    ExpectRect(c.GetBounds(false), -5, -13, 110, 76, 0.0);
    c.SetPathStartWidths({});
    ExpectRect(c.GetBounds(false), -5, -18, 110, 86, 0.0);
}

TEST(CorridorBounds, PenWidthAndDangle)
{
    CCorridorItem c;
    SetRecord(c);
    SetSegments(c, {{PointF(0, 0), PointF(100, 0)}, {PointF(0, 50), PointF(100, 50)}}, {10, 20});
    EXPECT_EQ(c.GetPenWidth(), 28.0);

    // Without doors the light sources hang over nothing.
    c.children.lightSources.push_back(MakeCounted(ITEM_LIGHT_SOURCE, RectF(40, -40, 20, 20)));
    const RectF none = c.GetDangle();
    EXPECT_EQ(none.Width, 0.0f);
    EXPECT_EQ(none.Height, 0.0f);

    c.children.doorWins.push_back(Door(RectF(45, -35, 10, 10), DOOR_WIN_DEPTH_WIDE));
    EXPECT_EQ(c.GetPenWidth(), 28.0 + 0.2999999523162842 * 8.0);
    c.properties.m_outerStroke.SetShow(true);
    c.properties.m_outerStroke.SetSize(3);
    EXPECT_EQ(c.GetPenWidth(), 28.0 + 0.2999999523162842 * 8.0 + 3.0);
    // The light overlapping a door joins the dangle.
    ExpectRect(c.GetDangle(), 40, -40, 20, 20);
    const RectF withDangle = c.GetBoundsWithDangle();
    EXPECT_LE(withDangle.Y, -40.0f);
}

// ---------------------------------------------------------------- hit tests and following

TEST(CorridorFollow, TheToolDecidesTheOutlineAndAVisibleChildWins)
{
    CCorridorItem c;
    SetRecord(c);
    SetSegments(c, {{PointF(0, 0), PointF(200, 0)}}, {20});
    const PointF onCentre(100, 1), onFloorEdge(100, 11), inside(100, 5);
    EXPECT_EQ(c.PointFollow(onCentre, ITEM_PARTITION, nullptr), &c);
    EXPECT_EQ(c.PointFollow(onFloorEdge, ITEM_PARTITION, nullptr), nullptr);
    EXPECT_EQ(c.PointFollow(onFloorEdge, ITEM_WALL, nullptr), &c);
    EXPECT_EQ(c.PointFollow(onCentre, ITEM_WALL, nullptr), nullptr);
    EXPECT_EQ(c.PointFollow(inside, ITEM_WALL, nullptr), nullptr);
    EXPECT_EQ(c.PointFollow(PointF(500, 500), ITEM_WALL, nullptr), nullptr);  // outside the bounds
    FollowType follow = FOLLOW_NONE;
    EXPECT_EQ(c.PointFollowComplex(onFloorEdge, onFloorEdge, ITEM_WALL, &follow), &c);
    EXPECT_EQ(follow, FOLLOW_SAME_OUTLINE);

    // A zoom of 10 leaves half a map pixel.
    c.WriteAppData().m_zoomToolSettings.ZoomFactor = 10.0;
    EXPECT_EQ(c.PointFollow(PointF(100, 12), ITEM_WALL, nullptr), nullptr);
    EXPECT_EQ(c.PointFollow(PointF(100, 10.2f), ITEM_WALL, nullptr), &c);
    c.WriteAppData().m_zoomToolSettings.ZoomFactor = 1.0;

    // A child's outline under the point wins while the child is visible.
    CItem* path = MakeCounted(ITEM_PATH, RectF(90, 11, 20, 0));
    c.children.paths.push_back(path);
    EXPECT_EQ(c.PointFollow(onFloorEdge, ITEM_WALL, nullptr), path);
    EXPECT_EQ(c.PointFollowComplex(onFloorEdge, onFloorEdge, ITEM_WALL, &follow), path);
    path->SetVisibility(false);
    EXPECT_EQ(c.PointFollow(onFloorEdge, ITEM_WALL, nullptr), &c);
}

TEST(CorridorHitTest, OuterEdgeWallBandAndSegments)
{
    CCorridorItem c;
    SetRecord(c);
    SetSegments(c, {{PointF(0, 0), PointF(200, 0)}, {PointF(200, 0), PointF(200, 100)}}, {20, 40});
    const CAppData context;
    EXPECT_TRUE(c.ContainsPoint(PointF(100, 13), context));   // inside the outer edge (13.4)
    EXPECT_FALSE(c.ContainsPoint(PointF(100, 14), context));
    EXPECT_TRUE(c.WallContainsPoint(PointF(100, 10), context));
    EXPECT_FALSE(c.WallContainsPoint(PointF(100, 5), context));  // the floor
    EXPECT_FALSE(c.WallContainsPoint(PointF(100, 14), context));

    // A door answers for points outside the corridor.
    c.children.doorWins.push_back(Door(RectF(90, 20, 10, 10), DOOR_WIN_DEPTH_WIDE));
    EXPECT_TRUE(c.ContainsPoint(PointF(95, 25), context));

    // With the transform tool on a selected corridor the box decides, and the doors after it.
    c.Create(nullptr, nullptr, nullptr, nullptr);  // the box
    c.selected = true;
    c.WriteAppData().m_nToolSubType = TOOL_TRANSFORM;
    EXPECT_TRUE(c.ContainsPoint(PointF(20, 80), context));  // in the box, off the walls
    c.WriteAppData().m_nToolSubType = TOOL_SELECT;
    EXPECT_FALSE(c.ContainsPoint(PointF(20, 80), context));
    c.selected = false;

    SetSegments(c, {{PointF(0, 0), PointF(200, 0)}, {PointF(0, 100), PointF(200, 100)}}, {20, 40});
    // Segment tolerance: wall 6 + width + outline 2 + wall 6 + 5.
    EXPECT_EQ(c.GetSelectedPath(PointF(100, 2)), 0);
    EXPECT_EQ(c.GetSelectedPath(PointF(100, 90)), 1);
    EXPECT_EQ(c.GetSelectedPath(PointF(100, 400)), -1);
    EXPECT_EQ(c.GetSelectedPath(PointF(100, 75)), 1);
    // Fewer widths than segments: the second segment takes the last width, 20.
    c.SetPathStartWidths({20});
    EXPECT_EQ(c.GetSelectedPath(PointF(100, 75)), -1);
}
