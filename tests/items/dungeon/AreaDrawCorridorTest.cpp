// Drawing a corridor alone: the floor and wall band of its wall core, merge walls, door openings,
// the editing outline, the relative placement of its own bitmap, the segment under the pointer,
// and one SVG stroke per segment.
#include <gtest/gtest.h>

#include "io/SvgGraphics.h"
#include "items/dungeon/AreaDrawTestSupport.h"
#include "items/dungeon/AreaSvgRecording.h"

using namespace Gdiplus;
using namespace areadraw_test;
using items_test::Alpha;
using items_test::Near;

namespace {

// One segment along y = 60 from x 20 to 180, 40 wide: the floor spans y 40 to 80, the wall band
// y 35 to 45 along its top edge.
struct StraightCorridor : PlainCorridor {
    StraightCorridor() : PlainCorridor({{{20, 60}, {180, 60}}}, {40}) {}
};

} // namespace

TEST(AreaDrawCorridor, FloorAndWallsComeFromTheWallCore)
{
    StraightCorridor s;
    // The floor's show flag is not consulted.
    s.corridor.properties.m_fill.SetShow(false);
    auto c = DrawOn(s.corridor, 200, 120);
    EXPECT_TRUE(Near(c->At(100, 60), kFloor));
    EXPECT_TRUE(Near(c->At(100, 37), kWall));
    EXPECT_TRUE(Near(c->At(100, 43), kWall));
    EXPECT_TRUE(Near(c->At(100, 47), kFloor));
    EXPECT_EQ(Alpha(c->At(100, 32)), 0);
    EXPECT_TRUE(Near(c->At(17, 60), kWall));  // the walls close the ends

    // Merge walls: the floor alone.
    s.corridor.properties.m_mergeWalls = true;
    auto merged = DrawOn(s.corridor, 200, 120);
    EXPECT_TRUE(Near(merged->At(100, 60), kFloor));
    EXPECT_TRUE(Near(merged->At(100, 43), kFloor));
    EXPECT_EQ(Alpha(merged->At(100, 37)), 0);
    EXPECT_EQ(Alpha(merged->At(17, 60)), 0);
}

TEST(AreaDrawCorridor, SegmentsOfTheirOwnWidths)
{
    PlainCorridor s({{{20, 40}, {100, 40}}, {{100, 40}, {180, 40}}}, {20, 40});
    auto c = DrawOn(s.corridor, 200, 100);
    EXPECT_TRUE(Near(c->At(60, 40), kFloor));
    EXPECT_TRUE(Near(c->At(60, 28), kWall));   // the narrow segment's wall at y 30
    EXPECT_TRUE(Near(c->At(140, 28), kFloor)); // the wide one still floor there
    EXPECT_TRUE(Near(c->At(140, 18), kWall));
}

TEST(AreaDrawCorridor, OpenDoorsCutTheWallAndBothStrokes)
{
    for (bool open : {false, true}) {
        StraightCorridor s;
        s.corridor.properties.m_innerStroke.Set(true, 6, 100, Color(255, 0, 0, 0));
        s.corridor.properties.m_outerStroke.Set(true, 6, 100, Color(255, 0, 0, 0));
        s.AddDoor(PointF(100, 40), DoorRecord(24, DOOR_WIN_STYLE_PLAIN, DOOR_WIN_DEPTH_SAME_AS_WALL, open));
        auto c = DrawOn(s.corridor, 200, 120);
        if (open) {
            EXPECT_EQ(Alpha(c->At(100, 37)), 0);
            EXPECT_EQ(Alpha(c->At(100, 31)), 0);
            EXPECT_TRUE(Near(c->At(100, 49), kFloor)) << Hex(c->At(100, 49));
        } else {
            EXPECT_TRUE(Near(c->At(100, 37), kWall));
            EXPECT_GT(Alpha(c->At(100, 31)), 40);
            EXPECT_FALSE(Near(c->At(100, 49), kFloor, 20));
        }
        EXPECT_TRUE(Near(c->At(100, 83), kWall));  // the other side stays whole
        // No openings for a temporary drawing.
        EXPECT_TRUE(Near(DrawOn(s.corridor, 200, 120, true)->At(100, 37), kWall));
    }
}

TEST(AreaDrawCorridor, RelativeDrawingPutsTheBoundsCornerAtTheOrigin)
{
    PlainCorridor s({{{60, 120}, {180, 120}, {180, 200}}, {{120, 120}, {120, 60}}}, {40, 20});
    s.corridor.properties.m_innerStroke.Set(true, 6, 100, Color(255, 0, 0, 0));
    s.corridor.properties.m_outerStroke.Set(true, 6, 100, Color(255, 0, 0, 0));
    s.corridor.properties.m_walls.m_showNotches = true;
    s.AddDoor(PointF(150, 100), DoorRecord(20, DOOR_WIN_STYLE_PLAIN, DOOR_WIN_DEPTH_SAME_AS_WALL, true));
    const RectF b = s.corridor.GetBounds(false);
    ASSERT_GT(b.X, 0.0f);
    ASSERT_GT(b.Y, 0.0f);
    const int w = static_cast<int>(b.Width), h = static_cast<int>(b.Height);
    auto placed = DrawOn(s.corridor, 260, 280);
    auto own = DrawOn(s.corridor, w, h, false, true);
    int differing = 0, painted = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const ARGB a = own->At(x, y), p = placed->At(x + int(b.X), y + int(b.Y));
            painted += Alpha(a) > 0;
            differing += !Near(a, p, 2);
        }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(painted, w * h / 4);
}

TEST(AreaDrawCorridor, PointEditingShowsOutlinesAndTheCentreLine)
{
    for (double scale : {1.0, 2.0}) {
        StraightCorridor s;
        s.corridor.WriteAppData().m_nToolSubType = TOOL_POINTS_EDIT;
        s.corridor.selected = true;
        auto c = DrawOn(s.corridor, 400, 240, false, false, scale);
        const auto at = [&](double x, double y) { return c->At(int(x * scale), int(y * scale)); };
        EXPECT_EQ(Alpha(at(100, 50)), 0) << scale;  // no floor
        EXPECT_EQ(Alpha(at(100, 40)), 0) << scale;  // no wall fill
        EXPECT_TRUE(Near(at(100, 35), kEdge, 60)) << scale;
        EXPECT_TRUE(Near(at(100, 60), 0xFF000000)) << scale;
        int black = 0;
        for (int dy = -4; dy <= 4; ++dy)
            black += Near(c->At(int(100 * scale), int(60 * scale) + dy), 0xFF000000, 90) ? 1 : 0;
        EXPECT_NEAR(black, 2 * scale, 1) << scale;
        // Merged walls draw neither floor nor walls while point-edited.
        s.corridor.properties.m_mergeWalls = true;
        auto merged = DrawOn(s.corridor, 400, 240, false, false, scale);
        EXPECT_EQ(Alpha(merged->At(int(100 * scale), int(35 * scale))), 0) << scale;
        EXPECT_EQ(Alpha(merged->At(int(100 * scale), int(60 * scale))), 0) << scale;
    }
}

TEST(AreaDrawCorridor, WithoutACellTheSegmentUnderThePointerIsDrawn)
{
    CCorridorItem corridor;
    PlainFloor(corridor.properties);
    PlainWalls(corridor.properties.m_walls, 10);
    corridor.properties.m_size = 40;
    corridor.SetPathStartWidths({40});
    corridor.AddPoint(PointF(20, 60));
    corridor.SetPreviewPoint(PointF(180, 60));
    // As an item preview (not temporary): the floor as usual, the preview bounds measured.
    auto preview = DrawOn(corridor, 200, 120, false);
    EXPECT_TRUE(Near(preview->At(100, 60), kFloor));
    EXPECT_TRUE(Near(preview->At(100, 37), kWall));
    EXPECT_NEAR(corridor.previewBounds.X, 20.0f, 0.01f);
    EXPECT_NEAR(corridor.previewBounds.Width, 160.0f, 0.01f);
    // Being created (temporary): outlines only.
    auto created = DrawOn(corridor, 200, 120, true);
    EXPECT_EQ(Alpha(created->At(100, 60)), 0);
    EXPECT_TRUE(Near(created->At(100, 35), kEdge, 60));
    // A pointer within half a pixel of the start adds nothing; the bounds are the start's alone.
    corridor.SetPreviewPoint(PointF(20.5f, 60.5f));
    auto none = DrawOn(corridor, 200, 120, false);
    EXPECT_EQ(Alpha(none->At(100, 60)), 0);
    EXPECT_EQ(corridor.previewBounds.Width, 0.0f);
    // With a cell the pointer plays no part.
    Bitmap* cell = nullptr;
    corridor.AddPoint(PointF(100, 60));
    corridor.SetPreviewPoint(PointF(180, 60));
    corridor.renderBitmap = &cell;
    EXPECT_EQ(Alpha(DrawOn(corridor, 200, 120, false)->At(150, 60)), 0);
    corridor.renderBitmap = nullptr;
    delete cell;
}

TEST(AreaDrawCorridor, SvgHasOneFloorStrokePerSegment)
{
    PlainCorridor s({{{20, 20}, {100, 20}}, {{100, 20}, {100, 100}}, {{100, 100}, {180, 100}}}, {10, 20, 10});
    s.corridor.properties.m_walls.m_showNotches = true;
    s.AddDoor(PointF(60, 15), DoorRecord(10, DOOR_WIN_STYLE_PLAIN, DOOR_WIN_DEPTH_SAME_AS_WALL, true));
    for (double scale : {1.0, 2.5}) {
        SvgGraphics svg(500, 500);
        s.corridor.Draw(&svg, scale);
        const auto elements = svgrec::Elements(svg.Body());
        ASSERT_EQ(elements.size(), 3u) << svg.Body();
        const float widths[] = {10, 20, 10};
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_FLOAT_EQ(std::stof(elements[i].at("stroke-width")), float(widths[i] * scale)) << i;
            EXPECT_EQ(elements[i].at("stroke"), SvgGraphics::SetColor(Color(kFloor))) << i;
            EXPECT_EQ(elements[i].at("fill"), "none") << i;
            EXPECT_EQ(elements[i].at("stroke-linecap"), "butt") << i;
        }
    }
}
