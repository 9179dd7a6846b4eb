// Doors and windows: where they sit on a room's or corridor's wall line, their centre line, their
// leaves open and closed, the openings they cut, their light paths, editing, drawing and storage.
#include "VltPaths.h"
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>

#include "archive/XMLArchive.h"
#include "gdiplus/Gdiplus.h"
#include "items/SelectTestSupport.h"
#include "items/core/ItemPathFigures.h"
#include "items/dungeon/CorridorItem.h"
#include "items/dungeon/DoorWinItem.h"
#include "items/dungeon/RoomItem.h"
#include "items/dungeon/WallItem.h"
#include "items/landmass/LandmassTestSupport.h"

using namespace Gdiplus;

namespace {

constexpr float kTol = 0.05f;

// A square room 200 x 200 at the origin whose wall is T thick (outline size 0); its outline
// ends on its first point as drawn outlines do, unless openOutline leaves that point out.
void SquareRoom(CRoomItem& room, int thickness, bool openOutline = false)
{
    room.properties.m_walls.m_size = thickness;
    room.properties.m_walls.m_outline.SetSize(0);
    room.properties.m_walls.m_outline.SetShow(false);
    std::vector<PointF> corners{{0, 0}, {200, 0}, {200, 200}, {0, 200}};
    if (!openOutline)
        corners.emplace_back(0, 0);
    GraphicsPath outline;
    outline.AddLines(corners.data(), static_cast<INT>(corners.size()));
    outline.CloseFigure();
    room.SetBothItemPaths(&outline, &outline);
}

CDoorWinProperties Record(int width, DoorWinStyle style = DOOR_WIN_STYLE_PLAIN,
                          DoorWinDepth depth = DOOR_WIN_DEPTH_SAME_AS_WALL, bool open = false)
{
    CDoorWinProperties r;
    r.m_size = width;
    r.m_doorStyle = style;
    r.m_doorDepth = depth;
    r.m_doorOpen = open;
    r.m_fill.SetShow(true);
    r.m_fill.SetColor(Color(255, 200, 40, 40));
    r.m_fill.SetOpacity(100);
    return r;
}

// A room with a door placed on it through the door tool's steps; the services answer the room as
// the door's parent.
struct RoomDoor {
    explicit RoomDoor(int thickness = 20, bool openOutline = false)
    {
        SquareRoom(room, thickness, openOutline);
        services.holder = &room;
    }
    ~RoomDoor() { delete slot; }
    void Place(PointF at, const CDoorWinProperties& record)
    {
        CDoorWinProperties r(record);
        door.SetProperties(&r);
        door.SetPreviewParent(&room);
        door.SetPreviewPoint(at);
        door.Create(nullptr, &slot);
    }
    std::vector<PointF> CentreLine() { return Figure(1); }
    std::vector<PointF> Figure(size_t i)
    {
        const auto figures = itemfigures::ReadFigures(door.GetItemPath());
        return i < figures.size() ? figures[i].points : std::vector<PointF>{};
    }
    seltest::CRecordingServices services;
    CRoomItem room;
    CDoorWinItem door;
    Bitmap* slot = nullptr;
};

RectF BoundsOf(GraphicsPath* path)
{
    RectF b;
    path->GetBounds(&b);
    return b;
}

bool Near(PointF a, PointF b, float tol = kTol)
{
    return std::fabs(a.X - b.X) <= tol && std::fabs(a.Y - b.Y) <= tol;
}

std::string PointsText(const std::vector<PointF>& points)
{
    std::string s;
    for (const PointF& p : points)
        s += "(" + std::to_string(p.X) + ", " + std::to_string(p.Y) + ") ";
    return s;
}

double DistanceToSegment(PointF p, PointF a, PointF b)
{
    const double abx = b.X - a.X, aby = b.Y - a.Y;
    const double l = abx * abx + aby * aby;
    double t = l > 0 ? ((p.X - a.X) * abx + (p.Y - a.Y) * aby) / l : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(p.X - (a.X + t * abx), p.Y - (a.Y + t * aby));
}

double DistanceToPolyline(PointF p, const std::vector<PointF>& line)
{
    double best = 1e30;
    for (size_t i = 0; i + 1 < line.size(); ++i)
        best = std::min(best, DistanceToSegment(p, line[i], line[i + 1]));
    return best;
}

double DistanceToSegmentRing(PointF p, std::vector<PointF> ring)
{
    if (!ring.empty())
        ring.push_back(ring.front());
    return DistanceToPolyline(p, ring);
}

double Length(const std::vector<PointF>& line)
{
    double sum = 0.0;
    for (size_t i = 0; i + 1 < line.size(); ++i)
        sum += std::hypot(line[i + 1].X - line[i].X, line[i + 1].Y - line[i].Y);
    return sum;
}

std::string TempFile(const std::string& name)
{
    return (std::filesystem::temp_directory_path() / ("vlt-door-" + std::to_string(::getpid()) + "-" + name))
        .string();
}

std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace

// ---------------------------------------------------------------- place on the wall line

TEST(DoorWinPlace, TheFirstOfEquallyNearSegmentsTakesTheDoor)
{
    RoomDoor r;
    // The centre is 100 from all four sides: the first side wins.
    r.Place(PointF(100, 100), Record(40));
    EXPECT_TRUE(Near(r.door.GetPosition(), PointF(100, 0)));
    // Just nearer the second side, the door goes there and turns with it.
    RoomDoor s;
    s.Place(PointF(100.5f, 100), Record(40));
    EXPECT_TRUE(Near(s.door.GetPosition(), PointF(200, 100)));
    const RectF leaf = BoundsOf(itemfigures::FigurePaths(s.door.GetItemPath())[0].get());
    EXPECT_GT(leaf.Height, leaf.Width);
}

TEST(DoorWinPlace, CentreLineWrapsAtClosedCornersAndStopsAtOpenEnds)
{
    const std::vector<PointF> closed{{0, 0}, {200, 0}, {200, 200}, {0, 200}, {0, 0}};
    const std::vector<PointF> open{{0, 0}, {200, 0}, {200, 200}, {0, 200}};
    const std::vector<PointF> crowded{{0, 0}, {100, 0}, {100.5f, 0}, {101.2f, 0}, {200, 0}};
    struct Row {
        const char* what;
        const std::vector<PointF>* figure;
        bool closed;
        PointF at;
        int c, d;
        double width;
        std::vector<PointF> expected;
    };
    const Row rows[] = {
        {"round the corner ahead", &closed, true, {190, 0}, 0, 1, 40, {{200, 10}, {200, 0}, {190, 0}, {170, 0}}},
        {"past the closing point", &closed, true, {5, 0}, 0, 1, 40, {{25, 0}, {5, 0}, {0, 0}, {0, 15}}},
        {"cut at the open start", &open, false, {5, 0}, 0, 1, 40, {{25, 0}, {5, 0}, {0, 0}}},
        {"cut at the open end", &open, false, {10, 200}, 2, 3, 40, {{0, 200}, {10, 200}, {30, 200}}},
        {"a wide door on a ring", &closed, true, {100, 0}, 0, 1, 440,
         {{200, 120}, {200, 0}, {100, 0}, {0, 0}, {0, 120}}},
        {"points closer than 1.0 are left out", &crowded, false, {50, 0}, 0, 1, 120,
         {{110, 0}, {100, 0}, {50, 0}, {0, 0}}},
    };
    for (const Row& row : rows) {
        const std::vector<PointF> line = DoorCentreLine(*row.figure, row.closed, row.at, row.c, row.d, row.width);
        ASSERT_EQ(line.size(), row.expected.size()) << row.what << ": " << PointsText(line);
        for (size_t i = 0; i < line.size(); ++i)
            EXPECT_TRUE(Near(line[i], row.expected[i])) << row.what << " point " << i << ": " << PointsText(line);
    }
    // A door wider than its ring goes round it once each way and stops.
    const std::vector<PointF> round = DoorCentreLine(closed, true, PointF(100, 0), 0, 1, 5000);
    EXPECT_LE(Length(round), 2 * (800.0 + 200.0) + 1e-3);
}

TEST(DoorWinPlace, OnARoomTheLineWrapsOnlyWhereTheOutlineEndsOnItsStart)
{
    RoomDoor closedRoom;
    closedRoom.Place(PointF(5, -3), Record(40));
    const std::vector<PointF> wrapped = closedRoom.CentreLine();
    ASSERT_FALSE(wrapped.empty());
    EXPECT_TRUE(Near(wrapped.back(), PointF(0, 15))) << PointsText(wrapped);
    EXPECT_NEAR(Length(wrapped), 40.0, 0.01);

    RoomDoor openRoom(20, true);
    openRoom.Place(PointF(5, -3), Record(40));
    const std::vector<PointF> cut = openRoom.CentreLine();
    ASSERT_FALSE(cut.empty());
    EXPECT_TRUE(Near(cut.back(), PointF(0, 0))) << PointsText(cut);
    EXPECT_NEAR(Length(cut), 25.0, 0.01);
}

TEST(DoorWinPlace, RandomPointsLandOnTheNearestPointOfTheWallLine)
{
    // An octagon-like room with a spike, so that corners and near ties occur.
    const std::vector<PointF> outline{{0, 0},    {120, 0},   {160, 40}, {160, 120}, {100, 120},
                                      {100, 60}, {98, 120},  {0, 120},  {0, 0}};
    std::mt19937 random(51);
    std::uniform_real_distribution<float> coordinate(-30.0f, 190.0f);
    std::vector<PointF> probes;
    for (int i = 0; i < 150; ++i)
        probes.emplace_back(std::round(coordinate(random)), coordinate(random));
    // Users' degenerate spots: on corners, on edges, at equal distances.
    for (const PointF& p : outline)
        probes.push_back(p);
    probes.insert(probes.end(), {{60, 0}, {160, 80}, {80, 60}, {99, 100}, {100, 60}});
    for (const PointF& p : probes) {
        RoomDoor r;
        GraphicsPath path;
        path.AddLines(outline.data(), static_cast<INT>(outline.size()));
        path.CloseFigure();
        r.room.SetBothItemPaths(&path, &path);
        r.Place(p, Record(30));
        const PointF at = r.door.GetPosition();
        const double reach = std::hypot(at.X - p.X, at.Y - p.Y);
        EXPECT_NEAR(reach, DistanceToPolyline(p, outline), 1e-3) << p.X << ", " << p.Y;
        const std::vector<PointF> line = r.CentreLine();
        ASSERT_GE(line.size(), 2u);
        for (const PointF& q : line)
            EXPECT_LT(DistanceToPolyline(q, outline), 1e-3) << p.X << ", " << p.Y;
        // The filter drops points within 1.0 of the one before, so the line is at most that shorter
        // for each corner it leaves out.
        EXPECT_LE(Length(line), 30.0 + 1e-3);
        EXPECT_GE(Length(line), 27.0) << PointsText(line);
    }
}

TEST(DoorWinPlace, OnACorridorTheWallCoreIsARing)
{
    seltest::CRecordingServices services;
    CCorridorItem corridor;
    corridor.properties.m_walls.m_size = 6;
    corridor.properties.m_walls.m_outline.SetSize(2);
    GraphicsPath centre;
    centre.AddLine(0.0f, 0.0f, 200.0f, 0.0f);
    corridor.SetBothItemPaths(&centre, &centre);
    corridor.SetPathStartWidths({20});
    services.holder = &corridor;
    GraphicsPath core, band;
    corridor.GetWallCorePath(nullptr, &core, &band, 1.0);
    const auto figures = itemfigures::ReadFigures(&core);
    ASSERT_EQ(figures.size(), 1u);
    const std::vector<PointF>& ring = figures[0].points;

    // Near the end cap the door runs round the corner of the core, whatever point the ring
    // starts at.
    for (PointF p : {PointF(198, 12), PointF(100, -14), PointF(203, -9)}) {
        CDoorWinItem door;
        CDoorWinProperties r = Record(30);
        door.SetProperties(&r);
        door.SetPreviewParent(&corridor);
        door.SetPreviewPoint(p);
        Bitmap* slot = nullptr;
        door.Create(nullptr, &slot);
        delete slot;
        EXPECT_NEAR(std::hypot(door.GetPosition().X - p.X, door.GetPosition().Y - p.Y), DistanceToSegmentRing(p, ring),
                    1e-3);
        const auto lines = itemfigures::ReadFigures(door.GetItemPath());
        ASSERT_EQ(lines.size(), 2u);
        // Corners of the core closer than 1.0 to the point before them are cut.
        EXPECT_LE(Length(lines[1].points), 30.0 + 1e-3);
        EXPECT_GE(Length(lines[1].points), 28.0) << PointsText(lines[1].points);
        for (const PointF& q : lines[1].points)
            EXPECT_LT(DistanceToSegmentRing(q, ring), 1e-3);
        // The corridor's wall thickness, outline included: 8.
        EXPECT_DOUBLE_EQ(door.GetParentWall().GetTotalSize(), 8.0);
    }
}

// ---------------------------------------------------------------- leaves, open and closed

TEST(DoorWinShape, OpenLeavesTurnByFortyFiveDegreesAboutTheirHinge)
{
    // A door of 40 at the middle of the top side: its centre line runs from (120, 0) to (80, 0);
    // the test point lies inside the room, so the leaf swings into it (y > 0).
    const float s = 40.0f * std::sqrt(0.5f);
    struct Row {
        const char* what;
        DoorWinStyle style;
        bool flipHinge, flipOpen;
        std::vector<PointF> ends;  // the ends of each leaf's line once open
    };
    const Row rows[] = {
        {"plain", DOOR_WIN_STYLE_PLAIN, false, false, {{120, 0}, {120 - s, s}}},
        {"flip open", DOOR_WIN_STYLE_PLAIN, false, true, {{120, 0}, {120 - s, -s}}},
        {"flip hinge", DOOR_WIN_STYLE_PLAIN, true, false, {{80 + s, s}, {80, 0}}},
        {"flip hinge and open", DOOR_WIN_STYLE_PLAIN, true, true, {{80 + s, -s}, {80, 0}}},
        {"split", DOOR_WIN_STYLE_VERTICAL_SPLIT, false, false,
         {{120, 0}, {120 - s / 2, s / 2}, {80 + s / 2, s / 2}, {80, 0}}},
        {"split, flip open", DOOR_WIN_STYLE_VERTICAL_SPLIT, false, true,
         {{120, 0}, {120 - s / 2, -s / 2}, {80 + s / 2, -s / 2}, {80, 0}}},
        {"split, the hinge flag does nothing", DOOR_WIN_STYLE_VERTICAL_SPLIT, true, false,
         {{120, 0}, {120 - s / 2, s / 2}, {80 + s / 2, s / 2}, {80, 0}}},
    };
    for (const Row& row : rows) {
        RoomDoor r;
        CDoorWinProperties record = Record(40, row.style, DOOR_WIN_DEPTH_SAME_AS_WALL, true);
        record.m_doorFlipHinge = row.flipHinge;
        record.m_doorFlipOpen = row.flipOpen;
        r.Place(PointF(100, 3), record);
        const auto figures = itemfigures::ReadFigures(r.door.GetItemPath());
        const size_t leaves = row.ends.size() / 2;
        ASSERT_EQ(figures.size(), 2 * leaves) << row.what;
        for (size_t k = 0; k < leaves; ++k) {
            const std::vector<PointF>& line = figures[2 * k + 1].points;
            EXPECT_TRUE(Near(line.front(), row.ends[2 * k], 0.01f)) << row.what << ": " << PointsText(line);
            EXPECT_TRUE(Near(line.back(), row.ends[2 * k + 1], 0.01f)) << row.what << ": " << PointsText(line);
        }
        // The openings stay across the wall line.
        const RectF gap = BoundsOf(r.door.GetGapPath());
        EXPECT_NEAR(gap.X, 80.0f, 0.3f) << row.what;
        EXPECT_NEAR(gap.Width, 40.0f, 0.3f) << row.what;
    }

    // Placed from outside the room the test point is the same, so is the swing; a closed door and
    // the Line style do not turn.
    for (DoorWinStyle style : {DOOR_WIN_STYLE_PLAIN, DOOR_WIN_STYLE_LINE}) {
        RoomDoor r;
        r.Place(PointF(100, -30), Record(40, style, DOOR_WIN_DEPTH_SAME_AS_WALL, style == DOOR_WIN_STYLE_LINE));
        const std::vector<PointF> line = r.CentreLine();
        ASSERT_EQ(line.size(), 3u);
        EXPECT_TRUE(Near(line.front(), PointF(120, 0))) << PointsText(line);
        EXPECT_TRUE(Near(line.back(), PointF(80, 0))) << PointsText(line);
    }
}

TEST(DoorWinShape, LeavesAndGapsTakeTheirThicknessAcrossTheWallLine)
{
    // Wall 20 thick. A leaf is (int)(T' - 0.075 T') across, half of it on each side of the line
    // (Clipper works at a scale of 5, so half the width is rounded down to a fifth); the gap is
    // (int)(1.3 T) across, whatever the door's own thickness, and the Gap style is drawn as wide.
    struct Row {
        DoorWinStyle style;
        DoorWinDepth depth;
        float leaf;
    };
    const float gap = static_cast<float>(static_cast<int>(1.3f * 20.0));  // 25
    const Row rows[] = {
        {DOOR_WIN_STYLE_PLAIN, DOOR_WIN_DEPTH_SAME_AS_WALL, 18.0f},  // (int)18.5 = 18: 2 x 9
        {DOOR_WIN_STYLE_PLAIN, DOOR_WIN_DEPTH_WIDE, 24.0f},          // (int)24.05 = 24
        {DOOR_WIN_STYLE_PLAIN, DOOR_WIN_DEPTH_NARROW, 8.8f},         // (int)9.25 = 9
        {DOOR_WIN_STYLE_PLAIN, DOOR_WIN_DEPTH_NARROW_GAP, 8.8f},
        {DOOR_WIN_STYLE_GAP, DOOR_WIN_DEPTH_NARROW, 24.0f},          // a gap is always wide
        {DOOR_WIN_STYLE_VERTICAL_SPLIT, DOOR_WIN_DEPTH_WIDE, 24.0f},
    };
    for (const Row& row : rows) {
        RoomDoor r;
        r.Place(PointF(100, 5), Record(40, row.style, row.depth));
        const RectF leaf = BoundsOf(itemfigures::FigurePaths(r.door.GetItemPath())[0].get());
        EXPECT_NEAR(leaf.Height, row.leaf, 0.01f) << row.style << "/" << row.depth;
        EXPECT_NEAR(leaf.Y, -row.leaf / 2, 0.01f);
        const RectF g = BoundsOf(r.door.GetGapPath());
        EXPECT_NEAR(g.Height, gap - 0.2f, 0.01f) << row.style << "/" << row.depth;
        EXPECT_NEAR(g.Y, -(gap - 0.2f) / 2, 0.01f);
        EXPECT_NEAR(g.Width, 40.0f, 0.01f);
        // The shadow gaps are as long as the door plus each shadow's size.
        EXPECT_NEAR(BoundsOf(r.door.GetShadowGapPathInner()).Width, 40.0f + r.door.GetShadowA().GetSize(), 0.01f);
        EXPECT_NEAR(BoundsOf(r.door.GetShadowGapPathOuter()).Width, 40.0f + r.door.GetShadowB().GetSize(), 0.01f);
    }
}

// ---------------------------------------------------------------- light paths

TEST(DoorWinLight, WhatPassesWhatBlocksAndWhatStaysDark)
{
    struct Row {
        const char* what;
        DoorWinStyle style;
        DoorWinDepth depth;
        bool open, blocking, visible;
        bool bare;  // no fill, texture or outline shown
        bool gap, block, clip;
    };
    const Row rows[] = {
        {"closed plain", DOOR_WIN_STYLE_PLAIN, DOOR_WIN_DEPTH_SAME_AS_WALL, false, true, true, false, false, false,
         false},
        {"closed plain, not blocking", DOOR_WIN_STYLE_PLAIN, DOOR_WIN_DEPTH_SAME_AS_WALL, false, false, true, false,
         true, false, true},
        {"open plain", DOOR_WIN_STYLE_PLAIN, DOOR_WIN_DEPTH_SAME_AS_WALL, true, true, true, false, true, true, false},
        {"closed wide", DOOR_WIN_STYLE_PLAIN, DOOR_WIN_DEPTH_WIDE, false, true, true, false, false, false, true},
        {"closed, narrow with gap", DOOR_WIN_STYLE_PLAIN, DOOR_WIN_DEPTH_NARROW_GAP, false, true, true, false, true,
         true, false},
        {"line", DOOR_WIN_STYLE_LINE, DOOR_WIN_DEPTH_SAME_AS_WALL, false, true, true, false, true, false, false},
        {"gap", DOOR_WIN_STYLE_GAP, DOOR_WIN_DEPTH_SAME_AS_WALL, false, true, true, false, true, false, false},
        {"bare bar", DOOR_WIN_STYLE_BAR, DOOR_WIN_DEPTH_SAME_AS_WALL, false, true, true, true, true, false, false},
        {"bare narrow bar", DOOR_WIN_STYLE_BAR, DOOR_WIN_DEPTH_NARROW, false, true, true, true, false, false, false},
        {"open bare bar", DOOR_WIN_STYLE_BAR, DOOR_WIN_DEPTH_SAME_AS_WALL, true, true, true, true, true, false,
         false},
        {"open split", DOOR_WIN_STYLE_VERTICAL_SPLIT, DOOR_WIN_DEPTH_SAME_AS_WALL, true, true, true, false, true,
         true, false},
        {"closed split, not blocking", DOOR_WIN_STYLE_VERTICAL_SPLIT, DOOR_WIN_DEPTH_NARROW, false, false, true,
         false, true, false, true},
        {"invisible open door", DOOR_WIN_STYLE_PLAIN, DOOR_WIN_DEPTH_SAME_AS_WALL, true, false, false, false, false,
         false, false},
    };
    for (const Row& row : rows) {
        RoomDoor r;
        CDoorWinProperties record = Record(40, row.style, row.depth, row.open);
        record.SetLightBlocking(row.blocking);
        record.m_fill.SetShow(!row.bare);
        record.m_texture.SetShow(false);
        record.m_outline.SetShow(false);
        r.Place(PointF(100, 5), record);
        r.door.SetVisibility(row.visible);
        GraphicsPath gap, block, clip;
        r.door.GetLightGapPath(&gap);
        r.door.GetLightBlockPath(&block);
        r.door.GetLightClipPath(&clip);
        EXPECT_EQ(gap.GetPointCount() > 0, row.gap) << row.what;
        EXPECT_EQ(block.GetPointCount() > 0, row.block) << row.what;
        EXPECT_EQ(clip.GetPointCount() > 0, row.clip) << row.what;
        if (row.gap) {
            EXPECT_EQ(BoundsOf(&gap).Height, BoundsOf(r.door.GetGapPath()).Height) << row.what;
        }
    }

    // The clip of a closed door that lets light through is its centre line widened by the wall:
    // (int) 20 across; a split door's clip covers both leaves.
    RoomDoor r;
    CDoorWinProperties record = Record(40);
    record.SetLightBlocking(false);
    r.Place(PointF(100, 5), record);
    GraphicsPath clip;
    r.door.GetLightClipPath(&clip);
    EXPECT_NEAR(BoundsOf(&clip).Height, 20.0f, 0.01f);
    EXPECT_NEAR(BoundsOf(&clip).Width, 40.0f, 0.01f);
    // Its parts through the room's gathering: gaps and blocks united, clips as they come.
    std::vector<CItem*> doors{&r.door};
    GraphicsPath gaps, blocks, clips;
    AppendDoorLightPaths(doors, &gaps, &blocks, &clips);
    EXPECT_GT(gaps.GetPointCount(), 0);
    EXPECT_EQ(blocks.GetPointCount(), 0);
    EXPECT_EQ(clips.GetPointCount(), clip.GetPointCount());
}

// ---------------------------------------------------------------- editing

TEST(DoorWinEdit, APlacedDoorFollowsItsWallAndSlidesAlongIt)
{
    RoomDoor r;
    r.Place(PointF(100, 5), Record(40));
    ASSERT_TRUE(Near(r.door.GetPosition(), PointF(100, 0)));

    // The transform tool's drag: back onto the wall line, turned to the side it lands on.
    const RectF dirty = r.door.ProcessTransformTool(PointF(100, 0), PointF(195, 60), false, true, false, nullptr);
    EXPECT_TRUE(Near(r.door.GetPosition(), PointF(200, 60)));
    const RectF leaf = BoundsOf(itemfigures::FigurePaths(r.door.GetItemPath())[0].get());
    EXPECT_NEAR(leaf.Height, 40.0f, 0.01f);
    EXPECT_NEAR(leaf.Width, 18.0f, 0.01f);
    EXPECT_LE(dirty.X, 81.0f);  // the old place and the new
    EXPECT_GE(dirty.X + dirty.Width, 210.0f);

    // The room's wall moved and handed over: the door refits to it with the new thickness.
    Matrix down;
    down.Translate(30, 0);
    r.room.GetItemPath()->Transform(&down);
    r.room.properties.m_walls.m_size = 10;
    r.door.SetParentProperties(r.room.properties.m_walls, r.room.properties.m_innerStroke,
                               r.room.properties.m_outerStroke);
    EXPECT_TRUE(Near(r.door.GetPosition(), PointF(230, 60)));
    EXPECT_NEAR(BoundsOf(itemfigures::FigurePaths(r.door.GetItemPath())[0].get()).Width, 8.8f, 0.01f);

    // Without a parent in the view the door keeps an empty shape, draws nothing and is never hit.
    r.services.holder = nullptr;
    r.door.SetParentProperties(r.room.properties.m_walls, r.room.properties.m_innerStroke,
                               r.room.properties.m_outerStroke);
    EXPECT_EQ(r.door.GetItemPath()->GetPointCount(), 0);
    CAppData at;
    at.m_ptDown = PointF(230, 60);
    EXPECT_FALSE(r.door.ContainsPoint(at));
}

TEST(DoorWinEdit, SizeRefitsANameAloneDoesNot)
{
    RoomDoor r;
    r.Place(PointF(100, 5), Record(40));
    CDoorWinProperties named = r.door.GetItemProperties();
    named.m_name.SetName(wxString("Front door"));
    r.door.GetGapPath()->Reset();  // a refit would build it again
    EXPECT_TRUE(r.door.SetProperties(&named));
    EXPECT_EQ(r.door.GetGapPath()->GetPointCount(), 0);
    EXPECT_EQ(r.door.GetItemProperties().m_name.GetName(), wxString("Front door"));
    EXPECT_FALSE(r.door.SetProperties(&named));  // the same again

    CDoorWinProperties wider = r.door.GetItemProperties();
    wider.m_size = 60;
    EXPECT_TRUE(r.door.SetProperties(&wider));
    EXPECT_NEAR(BoundsOf(r.door.GetGapPath()).Width, 60.0f, 0.01f);
    EXPECT_NEAR(Length(r.CentreLine()), 60.0, 0.01);

    CDoorWinProperties other = r.door.GetItemProperties();
    other.m_size = 20;
    r.door.propertiesLocked = true;
    EXPECT_FALSE(r.door.SetProperties(&other));
    CWallProperties wall;
    EXPECT_FALSE(r.door.SetProperties(&wall));
}

TEST(DoorWinEdit, ACopyHasNoParentAndDefaultShadowsUntilHandedThem)
{
    RoomDoor r;
    r.room.properties.m_innerStroke.SetSize(9);
    r.Place(PointF(100, 5), Record(40));
    ASSERT_EQ(r.door.GetShadowA().GetSize(), 9);
    CDoorWinItem copy(r.door);
    EXPECT_FALSE(copy.IsWithParent());
    EXPECT_EQ(copy.GetShadowA().GetSize(), CPropertyShadow().GetSize());
    EXPECT_EQ(copy.GetItemPath()->GetPointCount(), r.door.GetItemPath()->GetPointCount());
    std::unique_ptr<CItem> clone(r.door.Clone());
    EXPECT_FALSE(static_cast<CDoorWinItem*>(clone.get())->IsWithParent());
    // Assignment keeps the target's shadows.
    CDoorWinItem target;
    CPropertyShadow wide;
    wide.SetSize(12);
    r.services.holder = nullptr;  // no parent to take other shadows from
    target.SetParentProperties(CWallProperties(), wide, wide);
    target = r.door;
    EXPECT_EQ(target.GetShadowA().GetSize(), 12);
}

TEST(DoorWinEdit, HitsOnTheLeafOnlyAndBoundsReachTheOutline)
{
    RoomDoor r;
    r.Place(PointF(100, 5), Record(40));
    CAppData at;
    at.m_ptDown = PointF(100, 4);
    EXPECT_TRUE(r.door.ContainsPoint(at));
    at.m_ptDown = PointF(100, 15);  // beyond the leaf, within the bounds
    EXPECT_FALSE(r.door.ContainsPoint(at));
    // Bounds: the leaf (80, -9, 40, 18) grown by 0.15 x 20 + 1 = 4, whole numbers.
    const RectF b = r.door.GetBounds(false);
    EXPECT_EQ(b.X, 76.0f);
    EXPECT_EQ(b.Y, -13.0f);
    EXPECT_EQ(b.Width, 48.0f);
    EXPECT_EQ(b.Height, 26.0f);
    bool overRotate = true;
    EXPECT_EQ(r.door.ProcessTransformEditMouseOver(PointF(76, -13), &overRotate), 1);
    EXPECT_FALSE(overRotate);
    EXPECT_EQ(r.door.ProcessTransformEditMouseOver(PointF(124, 0), &overRotate), 0);

    // A split door is hit on either leaf.
    RoomDoor split;
    split.Place(PointF(100, 5), Record(40, DOOR_WIN_STYLE_VERTICAL_SPLIT));
    at.m_ptDown = PointF(85, 0);
    EXPECT_TRUE(split.door.ContainsPoint(at));
    at.m_ptDown = PointF(115, 0);
    EXPECT_TRUE(split.door.ContainsPoint(at));
}

// ---------------------------------------------------------------- drawing

TEST(DoorWinDraw, LeavesFillAPlacedGapDrawsNothingAndAGapBeingPlacedIsDashed)
{
    RoomDoor r;
    r.Place(PointF(100, 5), Record(40));
    ASSERT_NE(r.slot, nullptr);
    const RectF b = r.door.GetBounds(false);
    Color c;
    r.slot->GetPixel(static_cast<INT>(100 - b.X), static_cast<INT>(0 - b.Y), &c);
    EXPECT_EQ(c.GetValue(), 0xFFC82828u);  // the fill
    r.slot->GetPixel(static_cast<INT>(100 - b.X), static_cast<INT>(12 - b.Y), &c);
    EXPECT_EQ(c.GetAlpha(), 0);  // beyond the leaf

    // A placed gap is only an opening in the wall.
    RoomDoor gap;
    gap.Place(PointF(100, 5), Record(40, DOOR_WIN_STYLE_GAP));
    const RectF g = gap.door.GetBounds(false);
    int drawn = 0;
    for (INT y = 0; y < static_cast<INT>(g.Height); ++y)
        for (INT x = 0; x < static_cast<INT>(g.Width); ++x) {
            gap.slot->GetPixel(x, y, &c);
            drawn += c.GetAlpha() != 0;
        }
    EXPECT_EQ(drawn, 0);

    // While the tool places it, its outline shows dashed where the mouse is.
    CDoorWinItem temporary;
    CDoorWinProperties record = Record(40, DOOR_WIN_STYLE_GAP);
    temporary.SetProperties(&record);
    temporary.SetPreviewParent(&gap.room);
    temporary.SetPreviewPoint(PointF(100, 195));
    Bitmap screen(300, 300, PixelFormat32bppPARGB);
    Graphics graphics(&screen);
    temporary.Draw(&graphics, true, false, 1.0);
    int dashed = 0;
    for (INT x = 70; x < 130; ++x)
        for (INT y = 180; y < 220; ++y) {
            screen.GetPixel(x, y, &c);
            dashed += c.GetAlpha() != 0 && c.GetR() == 0xFA;
        }
    EXPECT_GT(dashed, 10);
    EXPECT_GT(temporary.previewBounds.Width, 40.0f);
}

// ---------------------------------------------------------------- storage

TEST(DoorWinStorage, BothFormsRoundTripAndSnapshotsKeepTheOpenings)
{
    RoomDoor r;
    CDoorWinProperties record = Record(36, DOOR_WIN_STYLE_HORIZONTAL_SPLIT, DOOR_WIN_DEPTH_NARROW_GAP, true);
    record.m_doorFlipOpen = true;
    r.Place(PointF(60.5f, 7), record);
    const auto check = [&r](CDoorWinItem& back, bool snapshot, const char* form) {
        EXPECT_TRUE(back.GetPosition().Equals(PointF(60.5f, 0))) << form;
        const CDoorWinProperties got = back.GetItemProperties();
        EXPECT_EQ(got.m_size, 36) << form;
        EXPECT_EQ(got.m_doorStyle, DOOR_WIN_STYLE_HORIZONTAL_SPLIT) << form;
        EXPECT_EQ(got.m_doorDepth, DOOR_WIN_DEPTH_NARROW_GAP) << form;
        EXPECT_TRUE(got.m_doorOpen) << form;
        EXPECT_TRUE(got.m_doorFlipOpen) << form;
        EXPECT_EQ(back.GetItemPath()->GetPointCount(), r.door.GetItemPath()->GetPointCount()) << form;
        // Only snapshots carry the openings and the parent's wall; a file's door gets them from
        // its parent.
        EXPECT_EQ(back.GetGapPath()->GetPointCount() > 0, snapshot) << form;
        EXPECT_EQ(back.GetShadowGapPathOuter()->GetPointCount() > 0, snapshot) << form;
        EXPECT_EQ(back.GetParentWall().m_size == 20, snapshot) << form;
        EXPECT_GT(back.boundingBox.GetBounds(0.0).Width, 0.0f) << form << ": loading refits the box";
    };
    for (VLTFileType type : {VLT_FILE_XML, VLT_FILE_BINARY}) {
        const std::string path = TempFile(type == VLT_FILE_XML ? "door.vltx" : "door.vlt");
        {
            CXMLArchive ar(wxString(path), type, true);
            r.door.Serialize(ar, 0, 27, false);
            ASSERT_TRUE(ar.Close());
        }
        CDoorWinItem back;
        {
            CXMLArchive ar(wxString(path), type, false);
            back.Serialize(ar, 0, 27, false);
            ASSERT_TRUE(ar.IsOk());
        }
        std::filesystem::remove(path);
        check(back, false, type == VLT_FILE_XML ? "xml" : "binary");
    }
    // An undo snapshot in memory.
    std::vector<std::uint8_t> buffer;
    {
        CXMLArchive ar(buffer, true);
        r.door.Serialize(ar, 0, 27, true);
        ASSERT_TRUE(ar.Close());
    }
    CDoorWinItem back;
    {
        CXMLArchive ar(buffer, false);
        int id = -1;
        ar.PeakID(id);  // as the holder does to find the door it reloads
        EXPECT_EQ(id, r.door.GetItemID());
        back.Serialize(ar, 0, 27, true);
        ASSERT_TRUE(ar.IsOk());
    }
    check(back, true, "snapshot");
}

TEST(DoorWinStorage, AGoldenRoomLoadsItsRealDoorFittedToTheOutline)
{
    const std::string golden = std::string(VLT_TEST_DATA_DIR) + "/dungeon/door-in-room.vltx";
    const std::string bytes = ReadBytes(golden);
    ASSERT_FALSE(bytes.empty());
    CRoomItem room;
    {
        CXMLArchive ar(wxString(golden), VLT_FILE_XML, false);
        room.Serialize(ar, 0, 27, false);
        ASSERT_TRUE(ar.IsOk());
    }
    ASSERT_EQ(room.children.doorWins.size(), 1u);
    auto* door = dynamic_cast<CDoorWinItem*>(room.children.doorWins[0]);
    ASSERT_NE(door, nullptr) << "the child list makes the real door";
    EXPECT_EQ(door->GetParentItem(), &room);
    EXPECT_TRUE(Near(door->GetPosition(), PointF(200, 90)));
    EXPECT_EQ(door->GetItemProperties().m_size, 50);
    EXPECT_EQ(door->GetItemProperties().m_doorStyle, DOOR_WIN_STYLE_VERTICAL_SPLIT);
    // Fitted on the right side: two leaves along it, and the gap across the wall.
    EXPECT_EQ(itemfigures::CountFigures(door->GetItemPath()), 4);
    const RectF gap = BoundsOf(door->GetGapPath());
    EXPECT_NEAR(gap.Height, 50.0f, 0.01f);
    EXPECT_NEAR(gap.X + gap.Width / 2, 200.0f, 0.01f);
    EXPECT_DOUBLE_EQ(door->GetParentWall().GetTotalSize(), room.properties.m_walls.GetTotalSize());

    const std::string back = TempFile("golden.vltx");
    {
        CXMLArchive ar(wxString(back), VLT_FILE_XML, true);
        room.Serialize(ar, 0, 27, false);
        ASSERT_TRUE(ar.Close());
    }
    EXPECT_EQ(ReadBytes(back), bytes);
    if (!HasFailure())
        std::filesystem::remove(back);
}

// ---------------------------------------------------------------- a wall parent

namespace {

// A free-standing wall of two segments, (0, 0)-(100, 0) 10 thick and (100, 0)-(100, 100) 30
// thick, its outline 2 (T = width + 2), with the services answering it as every door's parent.
struct SegmentWall {
    SegmentWall()
    {
        wall.properties.m_size = 10;
        wall.properties.m_outline.SetSize(2);
        for (const auto& segment : {std::vector<PointF>{{0, 0}, {100, 0}}, std::vector<PointF>{{100, 0}, {100, 100}}}) {
            wall.GetItemPath()->StartFigure();
            wall.GetItemPath()->AddLines(segment.data(), static_cast<INT>(segment.size()));
            wall.clickPath->StartFigure();
            wall.clickPath->AddLines(segment.data(), static_cast<INT>(segment.size()));
        }
        wall.SetPathStartWidths({10, 30});
        wall.CreateWall(nullptr, nullptr, nullptr);
        services.holder = &wall;
    }
    seltest::CRecordingServices services;
    CWallItem wall;
};

} // namespace

TEST(DoorWinWall, TheDoorTakesTheThicknessOfTheSegmentUnderIt)
{
    SegmentWall w;
    struct Row {
        PointF at;
        DoorWinStyle style;
        int width;
        float leaf;  // (int)(T' - 0.075 T') with T' = T, or 1.3 T for a Gap door; Clipper's fifths
        float gap;   // (int)(1.3 T) across the wall line, less Clipper's fifth
    };
    const Row rows[] = {
        {{40, 3}, DOOR_WIN_STYLE_PLAIN, 10, 10.8f, 15.0f - 0.2f},    // T 12: (int)11.1, (int)15.6
        {{104, 60}, DOOR_WIN_STYLE_PLAIN, 30, 28.8f, 41.0f - 0.2f},  // T 32: (int)29.6, (int)41.6
        {{40, -3}, DOOR_WIN_STYLE_GAP, 10, 14.0f, 15.0f - 0.2f},     // 15.6: (int)14.43
        {{96, 60}, DOOR_WIN_STYLE_GAP, 30, 38.0f, 41.0f - 0.2f},     // 41.6: (int)38.48
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.at.X + row.at.Y);
        CDoorWinItem door;
        CDoorWinProperties r = Record(30, row.style);
        door.SetProperties(&r);
        door.SetPreviewParent(&w.wall);
        door.SetPreviewPoint(row.at);
        Bitmap* slot = nullptr;
        door.Create(nullptr, &slot);
        delete slot;
        EXPECT_EQ(door.GetParentWall().m_size, row.width);
        const bool across = row.width == 10;  // the first segment runs along x
        const RectF leaf = BoundsOf(itemfigures::FigurePaths(door.GetItemPath())[0].get());
        EXPECT_NEAR(across ? leaf.Height : leaf.Width, row.leaf, 0.01f);
        // The gap cuts across the wall line, half of it on each side, as long as the door.
        const RectF gap = BoundsOf(door.GetGapPath());
        EXPECT_NEAR(across ? gap.Height : gap.Width, row.gap, 0.01f);
        EXPECT_NEAR(across ? gap.Y : gap.X - 100.0f, -row.gap / 2, 0.01f);
        EXPECT_NEAR(across ? gap.Width : gap.Height, 30.0f, 0.01f);
        // Several widths that differ: the record's size is not common to the wall.
        EXPECT_FALSE(door.GetParentWall().m_uniformSize);
        EXPECT_EQ(door.GetShadowA().GetSize(), w.wall.properties.m_stroke.GetSize());
    }
}

TEST(DoorWinStorage, TheLandmassLoaderMakesRealDoorsFittedToTheirRooms)
{
    RoomDoor r;
    r.Place(PointF(100, 5), Record(40, DOOR_WIN_STYLE_BAR));
    r.room.children.doorWins.push_back(r.door.Clone());
    CLandmassItem land;
    landtest::SetRectCoast(land, RectF(-50, -50, 400, 400));
    land.lists[ITEM_CLOSED_AREA].push_back(r.room.Clone());
    std::vector<std::uint8_t> file = landtest::Snapshot(land, 27, false);

    CLandmassItem loaded;
    ASSERT_TRUE(landtest::Reload(loaded, file, 27, false));
    ASSERT_EQ(loaded.lists[ITEM_CLOSED_AREA].size(), 1u);
    auto* room = dynamic_cast<CRoomItem*>(loaded.lists[ITEM_CLOSED_AREA][0]);
    ASSERT_NE(room, nullptr);
    ASSERT_EQ(room->children.doorWins.size(), 1u);
    auto* door = dynamic_cast<CDoorWinItem*>(room->children.doorWins[0]);
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(door->GetParentItem(), room);
    EXPECT_TRUE(Near(door->GetPosition(), PointF(100, 0)));
    EXPECT_EQ(door->GetItemProperties().m_doorStyle, DOOR_WIN_STYLE_BAR);
    EXPECT_EQ(itemfigures::CountFigures(door->GetItemPath()), 2);
    EXPECT_NEAR(BoundsOf(door->GetGapPath()).Width, 40.0f, 0.01f);
}

TEST(DoorWinLight, RoomsAndCorridorsGatherTheirDoorsLightPaths)
{
    RoomDoor r;
    r.Place(PointF(50, 5), Record(40, DOOR_WIN_STYLE_PLAIN, DOOR_WIN_DEPTH_SAME_AS_WALL, true));
    r.room.children.doorWins.push_back(r.door.Clone());
    auto* passing = new CDoorWinItem();
    CDoorWinProperties record = Record(40);
    record.SetLightBlocking(false);
    passing->SetProperties(&record);
    passing->SetPreviewParent(&r.room);
    passing->SetPreviewPoint(PointF(150, 5));
    passing->Create(nullptr, nullptr);
    r.room.children.doorWins.push_back(passing);

    GraphicsPath gaps, blocks, clips;
    r.room.GetOverallDoorGapPath(&gaps);
    r.room.GetOverallDoorBlockPath(&blocks);
    r.room.GetOverallDoorClipPath(&clips);
    EXPECT_EQ(itemfigures::CountFigures(&gaps), 2);  // both let light through
    EXPECT_NEAR(BoundsOf(&gaps).X, 30.0f, 0.01f);
    EXPECT_NEAR(BoundsOf(&gaps).Width, 140.0f, 0.01f);
    EXPECT_GT(blocks.GetPointCount(), 0);  // only the open leaf blocks
    EXPECT_LT(BoundsOf(&blocks).GetRight(), 100.0f);
    EXPECT_NEAR(BoundsOf(&clips).X, 130.0f, 0.01f);  // only the closed door that passes light
    // A gap already in the path is united with the doors' gaps.
    GraphicsPath more;
    more.AddRectangle(RectF(60, -5, 80, 10));
    r.room.GetOverallDoorGapPath(&more);
    EXPECT_EQ(itemfigures::CountFigures(&more), 1);
}
