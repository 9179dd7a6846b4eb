// Drawing a room alone: floor and walls, which doors open the wall and both strokes, the editing
// outline, the relative placement of its own bitmap, the creation preview, merge walls, and the
// SVG element.
#include <gtest/gtest.h>

#include "io/SvgGraphics.h"
#include "items/dungeon/AreaDrawTestSupport.h"
#include "items/dungeon/AreaSvgRecording.h"

using namespace Gdiplus;
using namespace areadraw_test;
using items_test::Alpha;
using items_test::Channel;
using items_test::Near;

namespace {

// A room 100 x 100 at (20, 20) with a wall 10 thick: the band runs from 15 to 25 along the top.
struct SquareRoom : PlainRoom {
    SquareRoom() : PlainRoom({{20, 20}, {120, 20}, {120, 120}, {20, 120}}) {}
    // Both strokes shown, opaque black, 6 wide.
    void ShowStrokes()
    {
        room.properties.m_innerStroke.Set(true, 6, 100, Color(255, 0, 0, 0));
        room.properties.m_outerStroke.Set(true, 6, 100, Color(255, 0, 0, 0));
    }
};

// Where the top wall is probed under a door at x = 70: in the band, in the outer stroke beyond
// it, in the inner stroke on the floor.
constexpr int kX = 70, kWallY = 17, kOuterY = 12, kInnerY = 27;

} // namespace

TEST(AreaDrawRoom, FloorInsideWallAlongTheOutlineNothingBeyond)
{
    SquareRoom r;
    auto c = DrawOn(r.room, 140, 140);
    EXPECT_TRUE(Near(c->At(70, 70), kFloor));
    EXPECT_TRUE(Near(c->At(70, kWallY), kWall));
    EXPECT_TRUE(Near(c->At(70, 23), kWall));  // the band lies centred on the outline
    EXPECT_EQ(Alpha(c->At(70, 12)), 0);
    EXPECT_EQ(Alpha(c->At(5, 5)), 0);
    // The floor's own show flag and opacity.
    r.room.properties.m_fill.SetOpacity(50);
    EXPECT_NEAR(Alpha(DrawOn(r.room, 140, 140)->At(70, 70)), 127, 1);
    r.room.properties.m_fill.SetShow(false);
    EXPECT_EQ(Alpha(DrawOn(r.room, 140, 140)->At(70, 70)), 0);
}

TEST(AreaDrawRoom, WhichDoorsOpenTheWallAndBothStrokes)
{
    struct Row {
        const char* name;
        DoorWinStyle style;
        DoorWinDepth depth;
        bool open;
        bool fill;
        bool texture;
        bool visible;
        bool opens;
    };
    const Row rows[] = {
        {"closed plain", DOOR_WIN_STYLE_PLAIN, DOOR_WIN_DEPTH_SAME_AS_WALL, false, true, false, true, false},
        {"open plain", DOOR_WIN_STYLE_PLAIN, DOOR_WIN_DEPTH_SAME_AS_WALL, true, true, false, true, true},
        {"open split, wide", DOOR_WIN_STYLE_VERTICAL_SPLIT, DOOR_WIN_DEPTH_WIDE, true, true, false, true, true},
        {"closed line", DOOR_WIN_STYLE_LINE, DOOR_WIN_DEPTH_SAME_AS_WALL, false, true, false, true, true},
        {"closed gap", DOOR_WIN_STYLE_GAP, DOOR_WIN_DEPTH_SAME_AS_WALL, false, true, false, true, true},
        {"closed narrow w/ gap", DOOR_WIN_STYLE_PLAIN, DOOR_WIN_DEPTH_NARROW_GAP, false, true, false, true, true},
        {"closed narrow", DOOR_WIN_STYLE_PLAIN, DOOR_WIN_DEPTH_NARROW, false, true, false, true, false},
        {"bar, filled", DOOR_WIN_STYLE_BAR, DOOR_WIN_DEPTH_SAME_AS_WALL, false, true, false, true, false},
        {"bar, bare", DOOR_WIN_STYLE_BAR, DOOR_WIN_DEPTH_SAME_AS_WALL, false, false, false, true, true},
        {"bar, bare and narrow", DOOR_WIN_STYLE_BAR, DOOR_WIN_DEPTH_NARROW, false, false, false, true, false},
        {"bar, textured", DOOR_WIN_STYLE_BAR, DOOR_WIN_DEPTH_SAME_AS_WALL, false, false, true, true, false},
        {"open but hidden", DOOR_WIN_STYLE_PLAIN, DOOR_WIN_DEPTH_SAME_AS_WALL, true, true, false, false, false},
    };
    SquareRoom plain;
    plain.ShowStrokes();
    auto whole = DrawOn(plain.room, 140, 140);
    ASSERT_TRUE(Near(whole->At(kX, kWallY), kWall));
    ASSERT_GT(Alpha(whole->At(kX, kOuterY)), 40);
    ASSERT_FALSE(Near(whole->At(kX, kInnerY), kFloor, 20));
    for (const Row& row : rows) {
        SquareRoom r;
        r.ShowStrokes();
        CDoorWinProperties record = DoorRecord(30, row.style, row.depth, row.open);
        record.m_fill.SetShow(row.fill);
        record.m_texture.SetShow(row.texture);
        r.AddDoor(PointF(kX, 20), record)->SetVisibility(row.visible);
        auto c = DrawOn(r.room, 140, 140);
        if (row.opens) {
            EXPECT_EQ(Alpha(c->At(kX, kWallY)), 0) << row.name;
            EXPECT_EQ(Alpha(c->At(kX, kOuterY)), 0) << row.name;
            EXPECT_TRUE(Near(c->At(kX, kInnerY), kFloor)) << row.name << " " << Hex(c->At(kX, kInnerY));
        } else {
            for (int y : {kWallY, kOuterY, kInnerY})
                EXPECT_EQ(c->At(kX, y), whole->At(kX, y)) << row.name << " at y " << y;
        }
        // Away from the door the wall is whole either way.
        EXPECT_TRUE(Near(c->At(kX, 117), kWall)) << row.name;
        // Drawn as a temporary item no opening is cut.
        auto temporary = DrawOn(r.room, 140, 140, true);
        EXPECT_TRUE(Near(temporary->At(kX, kWallY), kWall)) << row.name;
    }
}

TEST(AreaDrawRoom, EachStrokeIsCutByItsOwnWidenedGap)
{
    // The 30-wide gap spans x 55 to 85; the stroke gaps are 3 wider on each side. Just inside them,
    // at x 56, only the wall's own band is cut: the strokes of the band beside it are gone.
    SquareRoom r;
    r.ShowStrokes();
    CDoorWinItem* door =
        r.AddDoor(PointF(kX, 20), DoorRecord(30, DOOR_WIN_STYLE_PLAIN, DOOR_WIN_DEPTH_SAME_AS_WALL, true));
    RectF gap, inner, outer;
    door->GetGapPath()->GetBounds(&gap);
    door->GetShadowGapPathInner()->GetBounds(&inner);
    door->GetShadowGapPathOuter()->GetBounds(&outer);
    ASSERT_NEAR(gap.X, 55.0f, 0.5f);
    ASSERT_NEAR(inner.X, 52.0f, 0.5f);
    ASSERT_NEAR(outer.X, 52.0f, 0.5f);
    auto c = DrawOn(r.room, 140, 140);
    EXPECT_LT(Alpha(c->At(56, kOuterY)), 50);
    EXPECT_GT(Channel(c->At(56, kInnerY), 0), 160);  // nearly the floor's blue
    // The same door closed: both strokes run on.
    SquareRoom closed;
    closed.ShowStrokes();
    closed.AddDoor(PointF(kX, 20), DoorRecord(30));
    auto whole = DrawOn(closed.room, 140, 140);
    EXPECT_GT(Alpha(whole->At(56, kOuterY)), 150);
    EXPECT_LT(Channel(whole->At(56, kInnerY), 0), 110);
}

TEST(AreaDrawRoom, OnlyTheFirstFigureOfAGapCuts)
{
    SquareRoom r;
    CDoorWinItem* door = r.AddDoor(PointF(kX, 20), DoorRecord(30, DOOR_WIN_STYLE_PLAIN, DOOR_WIN_DEPTH_SAME_AS_WALL,
                                                             true));
    // A second figure across the bottom wall.
    door->GetGapPath()->AddRectangle(RectF(60, 110, 20, 20));
    auto c = DrawOn(r.room, 140, 140);
    EXPECT_EQ(Alpha(c->At(kX, kWallY)), 0);
    EXPECT_TRUE(Near(c->At(kX, 120), kWall));
}

TEST(AreaDrawRoom, RelativeDrawingPutsTheBoundsCornerAtTheOrigin)
{
    PlainRoom r({{60, 60}, {160, 60}, {160, 160}, {60, 160}});
    r.room.properties.m_innerStroke.Set(true, 6, 100, Color(255, 0, 0, 0));
    r.room.properties.m_outerStroke.Set(true, 6, 100, Color(255, 0, 0, 0));
    r.room.properties.m_walls.m_showNotches = true;
    r.AddDoor(PointF(110, 60), DoorRecord(30, DOOR_WIN_STYLE_PLAIN, DOOR_WIN_DEPTH_SAME_AS_WALL, true));
    const RectF b = r.room.GetBounds(false);
    ASSERT_GT(b.X, 0.0f);
    const int w = static_cast<int>(b.Width), h = static_cast<int>(b.Height);
    auto placed = DrawOn(r.room, 240, 240);
    auto own = DrawOn(r.room, w, h, false, true);
    int differing = 0, painted = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const ARGB a = own->At(x, y), p = placed->At(x + int(b.X), y + int(b.Y));
            painted += Alpha(a) > 0;
            differing += !Near(a, p, 2);
        }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(painted, w * h / 2);
    // Nothing of the room lies outside its bounds.
    for (int i = 0; i < 240; ++i) {
        EXPECT_EQ(Alpha(placed->At(i, int(b.Y) - 1)), 0) << i;
        EXPECT_EQ(Alpha(placed->At(int(b.X) - 1, i)), 0) << i;
    }
}

TEST(AreaDrawRoom, PointEditingAndDraggingShowOutlinesOnly)
{
    for (double scale : {1.0, 2.0}) {
        SquareRoom r;
        r.ShowStrokes();
        r.room.properties.m_walls.m_outline.SetShow(false);
        r.room.WriteAppData().m_nToolSubType = TOOL_POINTS_EDIT;
        r.room.selected = true;
        const auto at = [scale](float x, float y) { return PointF(float(x * scale), float(y * scale)); };
        auto c = DrawOn(r.room, 280, 280, false, false, scale);
        const auto pixel = [&](float x, float y) { return c->At(int(at(x, y).X), int(at(x, y).Y)); };
        EXPECT_EQ(Alpha(pixel(70, 70)), 0) << scale;                 // no floor
        EXPECT_TRUE(Near(pixel(70, 20), 0xFF000000)) << scale;       // the black outline on the outline
        EXPECT_TRUE(Near(pixel(70, 15), kEdge, 60)) << scale;        // the band's edges in the outline colour
        EXPECT_EQ(Alpha(pixel(70, 17.5f)), 0) << scale;              // no wall fill
        EXPECT_EQ(Alpha(pixel(70, 9)), 0) << scale;                  // no strokes
        // The black pen is 2 x scale wide.
        const int y = static_cast<int>(20 * scale);
        int black = 0;
        for (int dy = -4; dy <= 4; ++dy)
            black += Near(c->At(int(70 * scale), y + dy), 0xFF000000, 90) ? 1 : 0;
        EXPECT_NEAR(black, 2 * scale, 1) << scale;

        // Selected but with another tool: the whole room.
        r.room.WriteAppData().m_nToolSubType = TOOL_SELECT;
        EXPECT_TRUE(Near(DrawOn(r.room, 280, 280, false, false, scale)->At(int(70 * scale), int(70 * scale)),
                         kFloor));
        // Dragged: outlines, but no black line.
        r.room.WriteAppData().m_bDragging = true;
        auto dragged = DrawOn(r.room, 280, 280, false, false, scale);
        EXPECT_EQ(Alpha(dragged->At(int(70 * scale), int(70 * scale))), 0);
        EXPECT_EQ(Alpha(dragged->At(int(70 * scale), int(20 * scale))), 0);
        EXPECT_TRUE(Near(dragged->At(int(70 * scale), int(15 * scale)), kEdge, 60));
    }
}

TEST(AreaDrawRoom, MergedWallsDrawNothingButWhileCreated)
{
    SquareRoom r;
    r.ShowStrokes();
    r.room.properties.m_mergeWalls = true;
    r.room.WriteAppData().m_nToolSubType = TOOL_POINTS_EDIT;
    r.room.selected = true;
    auto c = DrawOn(r.room, 140, 140);
    int painted = 0;
    for (int y = 0; y < 140; ++y)
        for (int x = 0; x < 140; ++x)
            painted += Alpha(c->At(x, y)) > 0;
    EXPECT_EQ(painted, 0);

    // While created it shows its preview walls as outlines.
    CRoomItem drawn;
    PlainFloor(drawn.properties);
    PlainWalls(drawn.properties.m_walls, 10);
    drawn.properties.m_mergeWalls = true;
    drawn.AddPoint(PointF(20, 20));
    drawn.SetPreviewPoint(PointF(120, 120));
    auto preview = DrawOn(drawn, 140, 140, true);
    EXPECT_TRUE(Near(preview->At(70, 15), kEdge, 60));
}

TEST(AreaDrawRoom, TheCreationPreviewFollowsTheToolShape)
{
    // The room tool: a rectangle spanned by the start and the pointer, outlines only, the start
    // marked, the preview bounds measured.
    CRoomItem room;
    PlainFloor(room.properties);
    PlainWalls(room.properties.m_walls, 10);
    room.AddPoint(PointF(20, 20));
    room.SetPreviewPoint(PointF(120, 100));
    auto c = DrawOn(room, 140, 140, true);
    EXPECT_TRUE(Near(c->At(70, 15), kEdge, 60));
    EXPECT_TRUE(Near(c->At(115, 60), kEdge, 60));
    EXPECT_EQ(Alpha(c->At(70, 60)), 0);   // no floor
    EXPECT_EQ(Alpha(c->At(70, 18)), 0);   // no wall fill
    EXPECT_GT(Alpha(c->At(20, 15)), 0);   // the white ring of the start
    EXPECT_NEAR(room.previewBounds.X, 20.0f, 0.01f);
    EXPECT_NEAR(room.previewBounds.GetRight(), 120.0f, 0.01f);
    EXPECT_NEAR(room.previewBounds.GetBottom(), 100.0f, 0.01f);

    // A shape of fixed size draws no start marks.
    const ARGB start = c->At(20, 20);
    EXPECT_GT(Channel(start, 16), 200);
    EXPECT_LT(Channel(start, 8), 60);
    room.toolSettings.PenType = PEN_SHAPE;
    room.toolSettings.FixedSize = true;
    EXPECT_NE(DrawOn(room, 140, 140, true)->At(20, 20), start);

    // Free shape with the line pen: the line to the pointer; within half a pixel of the last
    // point none, but the start marks still.
    CRoomItem free;
    PlainWalls(free.properties.m_walls, 10);
    CToolSettings line = free.toolSettings;
    line.ShapeKind = 3;
    line.PenType = PEN_LINE;
    free.SetToolSettings(&line);
    for (PointF p : {PointF(20, 20), PointF(120, 20), PointF(120, 120)})
        free.AddPoint(p);
    free.SetPreviewPoint(PointF(20, 120));
    auto withLine = DrawOn(free, 140, 140, true);
    EXPECT_TRUE(Near(withLine->At(70, 115), kEdge, 60));
    EXPECT_TRUE(Near(withLine->At(70, 15), kEdge, 60));
    EXPECT_NEAR(free.previewBounds.X, 20.0f, 0.01f);
    free.SetPreviewPoint(PointF(120.4f, 120.5f));
    auto still = DrawOn(free, 140, 140, true);
    EXPECT_EQ(Alpha(still->At(70, 115)), 0);
    EXPECT_TRUE(Near(still->At(70, 15), kEdge, 60));
    EXPECT_EQ(still->At(20, 20), start);
    EXPECT_NEAR(free.previewBounds.X, 20.0f, 0.01f);
    EXPECT_NEAR(free.previewBounds.GetBottom(), 120.0f, 0.01f);

    // Drawn as a preview (not temporary) the room without a cell is drawn finished.
    auto asItem = DrawOn(free, 140, 140, false);
    EXPECT_NE(asItem->At(20, 20), start);
}

TEST(AreaDrawRoom, TheClipOnEntryIsKept)
{
    SquareRoom r;
    r.ShowStrokes();
    items_test::Canvas c(140, 140);
    c.graphics.SetClip(RectF(0, 0, 70, 140));
    r.room.Draw(&c.graphics, false, false, 1.0);
    RectF clip;
    c.graphics.GetClipBounds(&clip);
    EXPECT_EQ(clip.Width, 70.0f);
    EXPECT_EQ(Alpha(c.At(100, 70)), 0);
}

TEST(AreaDrawRoom, SvgIsOneFilledPathStrokedInTheWallColour)
{
    SquareRoom r;
    r.ShowStrokes();
    r.room.properties.m_walls.m_showNotches = true;
    r.AddDoor(PointF(kX, 20), DoorRecord(30, DOOR_WIN_STYLE_PLAIN, DOOR_WIN_DEPTH_SAME_AS_WALL, true));
    r.room.properties.m_fill.SetShow(false);  // not consulted
    r.room.properties.m_mergeWalls = true;    // nor this
    for (double scale : {1.0, 2.0}) {
        SvgGraphics svg(300, 300);
        r.room.Draw(&svg, scale);
        const auto elements = svgrec::Elements(svg.Body());
        ASSERT_EQ(elements.size(), 1u);
        const svgrec::Element& e = elements[0];
        EXPECT_EQ(e.at("fill"), SvgGraphics::SetColor(Color(kFloor)));
        EXPECT_EQ(e.at("stroke"), SvgGraphics::SetColor(Color(kWall)));
        EXPECT_FLOAT_EQ(std::stof(e.at("stroke-width")), float(10 * scale));
        EXPECT_EQ(e.at("stroke-linejoin"), "miter");
        EXPECT_EQ(e.at("stroke-linecap"), "round");
    }
    // A shown wall outline widens the stroke by 15 % of the wall.
    r.room.properties.m_walls.m_outline.SetShow(true);
    SvgGraphics svg(300, 300);
    r.room.Draw(&svg, 2.0);
    EXPECT_FLOAT_EQ(std::stof(svgrec::Elements(svg.Body()).at(0).at("stroke-width")), 23.0f);
}
