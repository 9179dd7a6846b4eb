// Drawing a corridor alone: the floor and wall band of its wall core, merge walls, door openings,
// the editing outline, the relative placement of its own bitmap, the segment under the pointer,
// one SVG stroke per segment, and long corridors drawn as the plain union of their bands draws them.
#include <cmath>
#include <cstdint>
#include <random>

#include <gtest/gtest.h>

#include "geometry/Utilities.h"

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
    // Merging must be off for the first drawing, since that flag decides whether the band is
    // painted at all. The probes at y 37 and 43 sit in the outer and inner half of the band from
    // 35 to 45, so a wall drawn on one side of the floor's edge only would fail one of them.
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
    // With the band gone the floor keeps its own edge at y 40: y 43, wall before, now shows floor,
    // while y 37 and x 17 lay outside the floor and turn empty.
    EXPECT_TRUE(Near(merged->At(100, 60), kFloor));
    EXPECT_TRUE(Near(merged->At(100, 43), kFloor));
    EXPECT_EQ(Alpha(merged->At(100, 37)), 0);
    EXPECT_EQ(Alpha(merged->At(17, 60)), 0);
}

TEST(AreaDrawCorridor, SegmentsOfTheirOwnWidths)
{
    // One width per segment, in the same order. Around y 40 the 20 wide floor spans y 30 to 50
    // with its band at 25 to 35, and the 40 wide one spans 20 to 60 with its band at 15 to 25. So
    // y 28 is wall on the left and floor on the right.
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
        // Each stroke is 6 wide and starts where the band ends: the outer one covers y 29 to 35,
        // probed at 31, the inner one y 45 to 51, probed at 49. The door sits on the floor's top
        // edge at y 40, so an opening has to clear all three probes at x 100.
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
        // The bottom edge at y 80 carries its own band from 75 to 85, which a door on the top edge
        // must not touch.
        EXPECT_TRUE(Near(c->At(100, 83), kWall));  // the other side stays whole
        // No openings for a temporary drawing.
        EXPECT_TRUE(Near(DrawOn(s.corridor, 200, 120, true)->At(100, 37), kWall));
    }
}

TEST(AreaDrawCorridor, RelativeDrawingPutsTheBoundsCornerAtTheOrigin)
{
    // A bent segment with a narrower branch, so the bounds are not simply one band's rectangle.
    // The door at (150, 100) lies on the top edge of the 40 wide part, whose centre runs along y
    // 120.
    PlainCorridor s({{{60, 120}, {180, 120}, {180, 200}}, {{120, 120}, {120, 60}}}, {40, 20});
    s.corridor.properties.m_innerStroke.Set(true, 6, 100, Color(255, 0, 0, 0));
    s.corridor.properties.m_outerStroke.Set(true, 6, 100, Color(255, 0, 0, 0));
    s.corridor.properties.m_walls.m_showNotches = true;
    s.AddDoor(PointF(150, 100), DoorRecord(20, DOOR_WIN_STYLE_PLAIN, DOOR_WIN_DEPTH_SAME_AS_WALL, true));
    const RectF b = s.corridor.GetBounds(false);
    // A corner at zero would make both drawings coincide without any shift, and the comparison
    // below would prove nothing.
    ASSERT_GT(b.X, 0.0f);
    ASSERT_GT(b.Y, 0.0f);
    const int w = static_cast<int>(b.Width), h = static_cast<int>(b.Height);
    auto placed = DrawOn(s.corridor, 260, 280);
    auto own = DrawOn(s.corridor, w, h, false, true);
    int differing = 0, painted = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Pixel (x, y) of the item's own bitmap must match the placed drawing shifted by the
            // truncated bounds corner. The tolerance of 2 leaves room for small rounding
            // differences in colour.
            const ARGB a = own->At(x, y), p = placed->At(x + int(b.X), y + int(b.Y));
            painted += Alpha(a) > 0;
            differing += !Near(a, p, 2);
        }
    EXPECT_EQ(differing, 0);
    // Two blank bitmaps would also agree, so a minimum of paint is required. A quarter is enough
    // here because the bend and the branch leave much of the bounds empty.
    EXPECT_GT(painted, w * h / 4);
}

TEST(AreaDrawCorridor, PointEditingShowsOutlinesAndTheCentreLine)
{
    for (double scale : {1.0, 2.0}) {
        StraightCorridor s;
        // The points tool and the selection are set together before drawing; the probes below then
        // expect the outline look instead of the finished one.
        s.corridor.WriteAppData().m_nToolSubType = TOOL_POINTS_EDIT;
        s.corridor.selected = true;
        auto c = DrawOn(s.corridor, 400, 240, false, false, scale);
        // Takes unscaled coordinates and truncates after scaling, so the same probes serve both
        // zooms: (100, 35) reads pixel (200, 70) at zoom 2. The canvas of 400 x 240 is sized for
        // that larger zoom.
        const auto at = [&](double x, double y) { return c->At(int(x * scale), int(y * scale)); };
        EXPECT_EQ(Alpha(at(100, 50)), 0) << scale;  // no floor
        EXPECT_EQ(Alpha(at(100, 40)), 0) << scale;  // no wall fill
        EXPECT_TRUE(Near(at(100, 35), kEdge, 60)) << scale;
        EXPECT_TRUE(Near(at(100, 60), 0xFF000000)) << scale;
        int black = 0;
        // Counts dark pixels in a column of nine across the centre line: about 2 at zoom 1 and 4
        // at zoom 2, give or take one for smoothed edges. This shows that the pen grows with the
        // zoom.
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
    // Only one point is added, so whatever is painted first must come from the stretch between
    // that start and the pointer.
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
    // The preview bounds follow the centre line from x 20 to 180. The wall band, which closes the
    // ends as far out as 15 and 185, is not included.
    EXPECT_NEAR(corridor.previewBounds.X, 20.0f, 0.01f);
    EXPECT_NEAR(corridor.previewBounds.Width, 160.0f, 0.01f);
    // Being created (temporary): outlines only.
    auto created = DrawOn(corridor, 200, 120, true);
    EXPECT_EQ(Alpha(created->At(100, 60)), 0);
    EXPECT_TRUE(Near(created->At(100, 35), kEdge, 60));
    // A pointer within half a pixel of the start adds nothing; the bounds are the start's alone.
    corridor.SetPreviewPoint(PointF(20.5f, 60.5f));
    // The pointer is off by 0.5 on both axes, about 0.71 as a distance, so a half-pixel limit on
    // the straight distance would still draw a segment and fail here.
    auto none = DrawOn(corridor, 200, 120, false);
    EXPECT_EQ(Alpha(none->At(100, 60)), 0);
    EXPECT_EQ(corridor.previewBounds.Width, 0.0f);
    // With a cell the pointer plays no part.
    Bitmap* cell = nullptr;
    corridor.AddPoint(PointF(100, 60));
    corridor.SetPreviewPoint(PointF(180, 60));
    // What counts is the address of a slot, even though the slot itself still holds null. The
    // probe at x 150 lies beyond the corridor's own end at 100, where only a segment to the
    // pointer could put paint.
    corridor.renderBitmap = &cell;
    EXPECT_EQ(Alpha(DrawOn(corridor, 200, 120, false)->At(150, 60)), 0);
    // The corridor is declared before the slot and so outlives it; its pointer to the slot is
    // taken back before the bitmap is deleted.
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
        // Exactly three elements: neither the notches nor the open door adds one or splits a
        // stroke.
        ASSERT_EQ(elements.size(), 3u) << svg.Body();
        const float widths[] = {10, 20, 10};
        for (size_t i = 0; i < 3; ++i) {
            // The stroke width is the segment's width times the zoom, so 10, 20, 10 become 25, 50,
            // 25 at 2.5.
            EXPECT_FLOAT_EQ(std::stof(elements[i].at("stroke-width")), float(widths[i] * scale)) << i;
            EXPECT_EQ(elements[i].at("stroke"), SvgGraphics::SetColor(Color(kFloor))) << i;
            EXPECT_EQ(elements[i].at("fill"), "none") << i;
            EXPECT_EQ(elements[i].at("stroke-linecap"), "butt") << i;
        }
    }
}

// ---------------------------------------------------------------- long corridors

namespace {

using Segments = std::vector<std::vector<PointF>>;

// Input for one comparison. The three lists run in parallel, one entry per segment, and must have
// equal length because they are matched by index.
struct LongCase {
    const char* name;
    Segments segments;
    std::vector<int> widths;
    std::vector<bool> curved;  // per segment: its points are Bezier pieces (3n + 1 of them)
};

// Rows of nodes 40 px apart running back and forth, jittered, each segment starting on the
// previous one's last node.
LongCase Serpentine(std::mt19937& random, int nodes, bool curves)
{
    std::uniform_real_distribution<float> jitter(-4.0f, 4.0f);
    std::uniform_int_distribution<int> perSegment(2, 12), width(8, 40);
    const int perRow = 40;
    // Odd rows count x backwards, so the path turns at the row's end instead of jumping back: node
    // 39 has x 39 in row 0 and node 40 has x 39 in row 1, about 90 px below.
    auto at = [&](int k) {
        const int row = k / perRow, col = k % perRow;
        const int x = row % 2 == 0 ? col : perRow - 1 - col;
        return PointF(REAL(60 + 40 * x) + jitter(random), REAL(60 + 90 * row + ((x % 2) ? 7 : 0)) + jitter(random));
    };
    LongCase c{curves ? "curved serpentine" : "serpentine", {}, {}, {}};
    int k = 0;
    while (k < nodes - 1) {
        const int count = curves ? 4 : perSegment(random);
        // A segment takes at least two nodes and the next one begins again at index `last`, so
        // each round advances by at least one and the loop ends. Curves advance by three: 1600
        // nodes give 1599 / 3 = 533 full Bezier pieces. Other counts may leave a shorter tail,
        // which is then marked as straight lines.
        const int last = std::min(nodes - 1, k + count - 1);
        std::vector<PointF> points;
        for (int i = k; i <= last; ++i)
            points.push_back(at(i));
        const bool bezier = curves && points.size() == 4;
        c.segments.push_back(points);
        c.widths.push_back(width(random));
        c.curved.push_back(bezier);
        k = last;
    }
    return c;
}

// One segment waving along x.
LongCase Straight(std::mt19937& random, int nodes)
{
    // The steps of 3 px are much shorter than the width of 18, so the bands of many neighbouring
    // lines overlap.
    std::uniform_real_distribution<float> jitter(-2.0f, 2.0f);
    std::vector<PointF> points;
    for (int i = 0; i < nodes; ++i)
        points.emplace_back(REAL(40 + 3 * i), REAL(60 + ((i % 2) ? 5 : 0)) + jitter(random));
    return {"straight", {points}, {18}, {false}};
}

// Segments of a random walk that crosses itself.
LongCase Crossing(std::mt19937& random, int segments)
{
    std::uniform_real_distribution<float> coordinate(60.0f, 1400.0f);
    // The range starts at 0, so segments without any width can turn up between wide ones.
    std::uniform_int_distribution<int> width(0, 30), nodes(2, 6);
    LongCase c{"self-crossing", {}, {}, {}};
    PointF last(coordinate(random), coordinate(random));
    for (int s = 0; s < segments; ++s) {
        std::vector<PointF> points{last};
        const int n = nodes(random);
        while (int(points.size()) < n)
            points.emplace_back(coordinate(random), coordinate(random));
        last = points.back();
        c.segments.push_back(points);
        c.widths.push_back(width(random));
        c.curved.push_back(false);
    }
    return c;
}

struct LongCorridor : PlainCorridor {
    // The base gets the widths but no segments; the centre line is built here because it may mix
    // curves and lines. Both item paths are then set to it.
    explicit LongCorridor(const LongCase& c) : PlainCorridor({}, c.widths, 6)
    {
        GraphicsPath centre;
        for (size_t i = 0; i < c.segments.size(); ++i) {
            // Without a new figure GDI+ would join the segment to the previous one with a line,
            // and the figures would no longer match the widths one to one. A single node goes in
            // as a line of zero length.
            centre.StartFigure();
            if (c.curved[i])
                centre.AddBeziers(c.segments[i].data(), INT(c.segments[i].size()));
            else if (c.segments[i].size() == 1)
                centre.AddLine(c.segments[i][0], c.segments[i][0]);
            else
                centre.AddLines(c.segments[i].data(), INT(c.segments[i].size()));
        }
        corridor.SetBothItemPaths(&centre, &centre);
    }
};

// Turns a path into Clipper's integer contours in hundredths of a pixel, so x 12.34 becomes 1234.
// A start point opens a new contour and every other point is appended as a corner, so the path has
// to be flattened beforehand: control points of a curve would be taken for corners.
ClipperLib::Paths AtHundred(GraphicsPath& path)
{
    ClipperLib::Paths out;
    const INT count = path.GetPointCount();
    if (count <= 0)
        return out;
    std::vector<PointF> points(static_cast<size_t>(count));
    std::vector<BYTE> types(static_cast<size_t>(count));
    path.GetPathPoints(points.data(), count);
    path.GetPathTypes(types.data(), count);
    for (INT i = 0; i < count; ++i) {
        if ((types[size_t(i)] & PathPointTypePathTypeMask) == PathPointTypeStart)
            out.emplace_back();
        out.back().emplace_back(ClipperLib::cInt(std::llround(points[size_t(i)].X * 100.0)),
                                ClipperLib::cInt(std::llround(points[size_t(i)].Y * 100.0)));
    }
    return out;
}

// The area covered by exactly one of the two paths (alternate filling), in square pixels.
double XorArea(GraphicsPath& a, GraphicsPath& b)
{
    ClipperLib::Clipper clipper;
    clipper.AddPaths(AtHundred(a), ClipperLib::ptSubject, true);
    clipper.AddPaths(AtHundred(b), ClipperLib::ptClip, true);
    ClipperLib::Paths out;
    clipper.Execute(ClipperLib::ctXor, out, ClipperLib::pftEvenOdd, ClipperLib::pftEvenOdd);
    double area = 0.0;
    for (const ClipperLib::Path& p : out)
        area += std::fabs(ClipperLib::Area(p));
    // Coordinates are scaled by 100, so areas are scaled by 100 x 100. Each contour's size is
    // added regardless of its orientation, so differences cannot cancel out.
    return area / 1e4;
}

// Compares whole ARGB values with no tolerance. The size is taken from the first canvas, so the
// second must be at least as large. Locking the bits avoids a GetPixel call for each of the
// millions of pixels in the largest cases.
size_t DifferingPixels(items_test::Canvas& a, items_test::Canvas& b)
{
    const int w = int(a.bitmap.GetWidth()), h = int(a.bitmap.GetHeight());
    Rect r(0, 0, w, h);
    BitmapData da, db;
    a.bitmap.LockBits(&r, ImageLockModeRead, PixelFormat32bppARGB, &da);
    b.bitmap.LockBits(&r, ImageLockModeRead, PixelFormat32bppARGB, &db);
    size_t differing = 0;
    for (int y = 0; y < h; ++y) {
        // The stride counts bytes, so the row offset is added to a char pointer before the cast to
        // 32-bit pixels.
        const auto* pa = reinterpret_cast<const std::uint32_t*>(static_cast<const char*>(da.Scan0) + y * da.Stride);
        const auto* pb = reinterpret_cast<const std::uint32_t*>(static_cast<const char*>(db.Scan0) + y * db.Stride);
        for (int x = 0; x < w; ++x)
            differing += pa[x] != pb[x];
    }
    a.bitmap.UnlockBits(&da);
    b.bitmap.UnlockBits(&db);
    return differing;
}

} // namespace

// Long corridors united the quick way (along the axis they wave across less) cover the same
// floor and wall band as the plain sweep, and draw the same pixels at zoom 1 and 2.
TEST(AreaDrawCorridor, LongCorridorsDrawAsThePlainUnionDoes)
{
    // A fixed seed repeats the same cases on each run with the same standard library. The list
    // below is evaluated from left to right and shares this generator, so adding or reordering a
    // random case changes those after it.
    std::mt19937 random(1361);
    std::vector<LongCase> cases{Serpentine(random, 2000, false), Serpentine(random, 1400, false),
                                Serpentine(random, 1600, true),  Straight(random, 1500),
                                Crossing(random, 300),           {"one node", {{{50, 50}}}, {20}, {false}},
                                {"two nodes", {{{50, 50}, {150, 80}}}, {20}, {false}},
                                {"zero width", {{{50, 50}, {150, 80}, {250, 50}}}, {0}, {false}}};
    for (const LongCase& c : cases) {
        // Two separate items of the same case, so nothing one of them may have kept from its quick
        // run can stand in for the plain result.
        LongCorridor quick(c), plain(c);
        GraphicsPath floors[2], bands[2];
        quick.corridor.GetWallCorePath(nullptr, &floors[0], &bands[0], 1.0);
        // The switch is static and thus shared by both corridors. It is off only around the plain
        // one's work and must be on again before the quick one draws, or the test would compare
        // the plain way with itself.
        CUtilities::SetShortcuts(false);
        plain.corridor.GetWallCorePath(nullptr, &floors[1], &bands[1], 1.0);
        CUtilities::SetShortcuts(true);
        // A limit of 0.01 square pixels equals 100 cells of the hundredth-pixel grid, which allows
        // for rounding along the edges but not for a missing piece.
        EXPECT_LT(XorArea(floors[0], floors[1]), 0.01) << c.name;
        EXPECT_LT(XorArea(bands[0], bands[1]), 0.01) << c.name;

        RectF bounds;
        floors[0].GetBounds(&bounds);
        for (double scale : {1.0, 2.0}) {
            // The canvas starts at the origin and reaches 20 px past the floor, leaving room for
            // the walls. With empty bounds it is still 20 px each way at zoom 1, never zero.
            const int w = int((bounds.GetRight() + 20) * scale), h = int((bounds.GetBottom() + 20) * scale);
            auto drawn = DrawOn(quick.corridor, w, h, false, false, scale);
            CUtilities::SetShortcuts(false);
            auto expected = DrawOn(plain.corridor, w, h, false, false, scale);
            CUtilities::SetShortcuts(true);
            // The outlines above may differ by a trace, but the pixels may not differ at all.
            EXPECT_EQ(DifferingPixels(*drawn, *expected), 0u) << c.name << " at zoom " << scale;
        }
    }
}
