// The light masks of the combined bitmap: shadows of light-blocking features and walls (and of
// nothing else), doors that let light through the wall, a cave's outline that does not stop
// light, a corridor's columns, and unmasked lights while dragging.
#include <algorithm>
#include <array>
#include <random>
#include <string>
#include <gtest/gtest.h>

#include "items/dungeon/AreaRenderTestSupport.h"
#include "items/dungeon/AreaRendering.h"
#include "items/landmass/LandmassTestSupport.h"

using namespace Gdiplus;
using namespace arearender;

namespace {

const RectF kWhole(0.0f, 0.0f, 0.0f, 0.0f);

bool Lit(CItem& area, float x, float y)
{
    const RectF d = area.GetBoundsWithDangle();
    Color c;
    (*area.GetCombinedBitmapSlot())
        ->GetPixel(static_cast<INT>(x - std::trunc(d.X)), static_cast<INT>(y - std::trunc(d.Y)), &c);
    return c.GetValue() == CKindStandInItem::ColourOf(ITEM_LIGHT_SOURCE);
}

int LitCount(Bitmap* bitmap)
{
    int count = 0;
    for (UINT y = 0; y < bitmap->GetHeight(); ++y)
        for (UINT x = 0; x < bitmap->GetWidth(); ++x) {
            Color c;
            bitmap->GetPixel(static_cast<INT>(x), static_cast<INT>(y), &c);
            count += c.GetValue() == CKindStandInItem::ColourOf(ITEM_LIGHT_SOURCE);
        }
    return count;
}

// A room (100, 100)-(400, 400) lit by a light (150, 150)-(350, 350), centre (250, 250), with a
// feature (280, 230)-(300, 270) right of the centre.
struct LitRoom {
    LitRoom()
    {
        MakeRoom(room, RectF(100, 100, 300, 300), &cells);
        feature = new CBlockingFeature(RectF(280, 230, 20, 40));
        feature->AssignRenderBitmap(cells.Make());
        room.children.features.push_back(feature);
        room.children.lightSources.push_back(Flat(ITEM_LIGHT_SOURCE, RectF(150, 150, 200, 200), &cells));
    }
    void Render() { room.PreRenderCombined(false, wxString(), kWhole, false); }
    Cells cells;
    CRoomItem room;
    CBlockingFeature* feature = nullptr;
};

} // namespace

TEST(AreaLights, OnlyLightBlockingFeaturesThrowShadows)
{
    struct Row {
        const char* name;
        bool visible, capable, blocking;
        bool shadow;
    };
    const Row rows[] = {{"blocking", true, true, true, true},
                        {"hidden", false, true, true, false},
                        {"kind cannot block", true, false, true, false},
                        {"blocking off", true, true, false, false}};
    for (const Row& row : rows) {
        LitRoom s;
        s.feature->SetVisibility(row.visible);
        s.feature->lightBlockingCapable = row.capable;
        s.feature->GetProperties()->SetLightBlocking(row.blocking);
        s.Render();
        EXPECT_TRUE(Lit(s.room, 230, 250)) << row.name;
        EXPECT_TRUE(Lit(s.room, 330, 160)) << row.name;  // past the feature's corner
        EXPECT_EQ(Lit(s.room, 330, 250), !row.shadow) << row.name;
        EXPECT_EQ(Lit(s.room, 330, 215), !row.shadow) << row.name;
    }
}

// A light whose centre lies inside a feature is not shadowed by it.
TEST(AreaLights, AFeatureAroundTheLightCastsNoShadow)
{
    LitRoom s;
    s.feature->SetRect(RectF(240, 240, 60, 20));
    s.Render();
    EXPECT_TRUE(Lit(s.room, 330, 250));
    EXPECT_TRUE(Lit(s.room, 200, 250));
}

// A light-blocking wall child shadows like a feature.
TEST(AreaLights, BlockingWallsThrowShadows)
{
    for (bool blocking : {true, false}) {
        LitRoom s;
        s.room.children.features.clear();
        delete s.feature;
        auto* wall = new CWallItem();
        wall->properties.m_size = 10;
        wall->properties.m_outline.SetSize(0);
        wall->properties.SetLightBlocking(blocking);
        wall->SetPolyline({{290, 220}, {290, 280}});
        wall->CreateWall(nullptr, s.cells.Make(), s.cells.Make());
        s.room.children.walls.push_back(wall);
        s.Render();
        EXPECT_EQ(Lit(s.room, 330, 250), !blocking);
        EXPECT_TRUE(Lit(s.room, 230, 250));
    }
}

// A blocking wall child (260, 100)-(260, 300) with a door in its middle: a door that lets light
// pass opens the wall for the light, a closed light-blocking one does not; what a passing closed
// door keeps dark stays dark in rooms and corridors, not in caves.
TEST(AreaLights, TheDoorsOfBlockingWallsOpenThemForTheLight)
{
    struct Row {
        const char* name;
        bool cave;
        bool doorBlocks;
        bool through, onDoor;
    };
    const Row rows[] = {{"room, blocking door", false, true, false, false},
                        {"room, passing door", false, false, true, false},
                        {"cave, passing door", true, false, true, true}};
    for (const Row& row : rows) {
        seltest::CRecordingServices services;
        Cells cells;
        std::unique_ptr<CParentItem> area;
        if (row.cave) {
            auto* cave = new CCaveItem();
            MakeCave(*cave, {{0, 0}, {400, 0}, {400, 400}, {0, 400}}, 0, &cells);
            area.reset(cave);
        } else {
            auto* room = new CRoomItem();
            MakeRoom(*room, RectF(0, 0, 400, 400), &cells);
            area.reset(room);
        }
        auto* wall = new CWallItem();
        wall->properties.m_size = 10;
        wall->properties.m_outline.SetSize(0);
        wall->properties.SetLightBlocking(true);
        wall->SetPolyline({{260, 100}, {260, 300}});
        wall->CreateWall(nullptr, nullptr, nullptr);
        area->GetItemArrayForItem(ITEM_WALL)->push_back(wall);
        services.holder = wall;
        CDoorWinItem door;
        CDoorWinProperties record = DoorRecord(false, DOOR_WIN_STYLE_PLAIN, DOOR_WIN_DEPTH_SAME_AS_WALL, row.doorBlocks);
        door.SetProperties(&record);
        door.SetPreviewParent(wall);
        door.SetPreviewPoint(PointF(255, 200));
        door.Create(nullptr, nullptr);
        wall->AddDoorWin(&door, CAppData(), nullptr);
        area->GetItemArrayForItem(ITEM_LIGHT_SOURCE)->push_back(Flat(ITEM_LIGHT_SOURCE, RectF(50, 50, 300, 300), &cells));
        area->PreRenderCombined(false, wxString(), kWhole, false);
        EXPECT_TRUE(Lit(*area, 230, 200)) << row.name;
        EXPECT_FALSE(Lit(*area, 300, 130)) << row.name;  // behind the wall beside the door
        EXPECT_EQ(Lit(*area, 300, 200), row.through) << row.name;
        EXPECT_EQ(Lit(*area, 260, 200), row.onDoor) << row.name;
    }
}

// A light outside the room's left wall, held by the room, reaches in through an open door's gap
// (past the leaf's end) and nowhere else.
TEST(AreaLights, AnOpenDoorLetsLightThroughTheWall)
{
    for (bool open : {false, true}) {
        seltest::CRecordingServices services;
        Cells cells;
        CRoomItem room;
        MakeRoom(room, RectF(260, 100, 100, 200), &cells);
        services.holder = &room;
        PlaceDoor(room, PointF(255, 200), DoorRecord(open, DOOR_WIN_STYLE_PLAIN, DOOR_WIN_DEPTH_SAME_AS_WALL));
        room.children.lightSources.push_back(Flat(ITEM_LIGHT_SOURCE, RectF(50, 50, 300, 300), &cells));
        room.PreRenderCombined(false, wxString(), kWhole, false);
        ASSERT_LE(room.GetBoundsWithDangle().X, 50.0f);  // the light reaches a door: it hangs out
        EXPECT_TRUE(Lit(room, 230, 200)) << open;
        EXPECT_EQ(Lit(room, 320, 230), open) << open;  // through the gap, past the leaf's end
        EXPECT_FALSE(Lit(room, 300, 280)) << open;     // the wall beside the door
    }
}

// A cave's outline does not stop light: a light in one arm of an L reaches around the corner, and
// ends only at the outline.
TEST(AreaLights, InACaveLightReachesAroundCorners)
{
    Cells cells;
    CCaveItem cave;
    MakeCave(cave, {{100, 100}, {200, 100}, {200, 250}, {350, 250}, {350, 350}, {100, 350}}, 0, &cells);
    cave.children.lightSources.push_back(Flat(ITEM_LIGHT_SOURCE, RectF(40, 40, 220, 240), &cells));
    cave.PreRenderCombined(false, wxString(), kWhole, false);
    EXPECT_TRUE(Lit(cave, 150, 160));
    EXPECT_TRUE(Lit(cave, 230, 265));   // hidden from the light behind the corner (200, 250)
    EXPECT_FALSE(Lit(cave, 230, 200));  // outside the outline
}

// While dragging, lights are drawn without masks, cut only at the children's clip.
TEST(AreaLights, DraggingDrawsLightsWithoutShadows)
{
    LitRoom s;
    s.room.WriteAppData().m_bDragging = true;
    s.Render();
    EXPECT_TRUE(Lit(s.room, 330, 250));
    s.room.WriteAppData().m_bDragging = false;
    s.Render();
    EXPECT_FALSE(Lit(s.room, 330, 250));
}

namespace {

// A corridor (100, 200)-(300, 200), 60 wide, with columns of size 12 on the side the position
// says (or none).
void ColumnCorridor(CCorridorItem& corridor, bool shown, NotchPosition position)
{
    PlainWalls(corridor.properties.m_walls);
    corridor.properties.m_walls.m_showNotches = shown;
    corridor.properties.m_walls.m_notchSize = 12;
    corridor.properties.m_walls.m_notchPosition = position;
    corridor.properties.m_innerStroke.SetShow(false);
    corridor.properties.m_outerStroke.SetShow(false);
    corridor.SetPathStartWidths({60});
    const PointF nodes[] = {{100, 200}, {200, 200}, {300, 200}};
    GraphicsPath centre;
    centre.AddLines(nodes, 3);
    corridor.SetBothItemPaths(&centre, &centre);
}

} // namespace

// A landmass's light beside a light-blocking corridor is stopped by its outer columns too.
TEST(AreaLights, TheLandmassLightsStopAtACorridorsColumns)
{
    int lit[2] = {0, 0};
    for (int shown = 0; shown < 2; ++shown) {
        CLandmassItem land;
        landtest::SetRectCoast(land, RectF(0, 0, 400, 400));
        land.lists[ITEM_LIGHT_SOURCE].push_back(landtest::StandInLight(RectF(50, 60, 300, 100)));
        auto* corridor = new CCorridorItem();
        ColumnCorridor(*corridor, shown == 1, NOTCH_POSITION_OUTSIDE);
        corridor->GetProperties()->SetLightBlocking(true);
        land.lists[ITEM_CORRIDOR].push_back(corridor);
        Bitmap page(400, 400, PixelFormat32bppPARGB);
        Graphics graphics(&page);
        land.DrawLandmassChildren(&graphics, 1.0, 0x200000000ULL, false, false);
        lit[shown] = LitCount(&page);
    }
    EXPECT_GT(lit[1], 0);
    EXPECT_LT(lit[1], lit[0]);
}

// A corridor's wall columns stop the light of the combined bitmap; printed light passes them.
TEST(AreaLights, ACorridorsColumnsThrowShadowsInTheCombinedBitmapOnly)
{
    int combined[2] = {0, 0};
    int printed[2] = {0, 0};
    for (int shown = 0; shown < 2; ++shown) {
        Cells cells;
        CCorridorItem corridor;
        ColumnCorridor(corridor, shown == 1, NOTCH_POSITION_INSIDE);
        corridor.AssignRenderBitmap(cells.Make(), cells.Make());
        corridor.children.lightSources.push_back(Flat(ITEM_LIGHT_SOURCE, RectF(100, 170, 200, 60), &cells));

        dungeonarea::AreaLightBase plain, notched;
        dungeonarea::PrepareLightBase(corridor, plain, false);
        dungeonarea::PrepareLightBase(corridor, notched, true);
        EXPECT_EQ(notched.walls.GetPointCount() > plain.walls.GetPointCount(), shown == 1);

        corridor.PreRenderCombined(false, wxString(), kWhole, false);
        combined[shown] = LitCount(*corridor.GetCombinedBitmapSlot());
        const RectF d = corridor.GetBoundsWithDangle();
        Bitmap page(400, 400, PixelFormat32bppPARGB);
        Graphics graphics(&page);
        corridor.DrawChildren(&graphics, 1.0, 0x200000000ULL, false, false);
        printed[shown] = LitCount(&page);
        EXPECT_GT(combined[shown], 0);
        EXPECT_GT(d.Width, 0.0f);
    }
    EXPECT_LT(combined[1], combined[0]);
    EXPECT_EQ(printed[1], printed[0]);
}

// A free-standing blocking wall in rooms of several sizes, lit from seeded places with radii up to
// far past the room: every floor point is lit exactly where the light reaches it and the straight
// line from the light misses the wall (brute force over a grid of points; points within a few
// pixels of a shadow's edge, the light's edge or the wall are left out).
TEST(AreaLights, AWallsShadowMatchesTheSightLinesWhateverTheRadius)
{
    std::mt19937 random(20261230);
    const auto uniform = [&random](float low, float high) {
        return std::uniform_real_distribution<float>(low, high)(random);
    };
    // the distance from p to the segment a-b
    const auto distance = [](PointF p, PointF a, PointF b) {
        const double dx = b.X - a.X, dy = b.Y - a.Y;
        const double length2 = dx * dx + dy * dy;
        double t = length2 > 0 ? ((p.X - a.X) * dx + (p.Y - a.Y) * dy) / length2 : 0.0;
        t = std::clamp(t, 0.0, 1.0);
        return std::hypot(p.X - (a.X + t * dx), p.Y - (a.Y + t * dy));
    };
    // the distance between the segments p-q and a-b (zero where they cross)
    const auto between = [&distance](PointF p, PointF q, PointF a, PointF b) {
        const auto side = [](PointF o, PointF u, PointF v) {
            return (u.X - o.X) * double(v.Y - o.Y) - (u.Y - o.Y) * double(v.X - o.X);
        };
        const double d1 = side(p, q, a), d2 = side(p, q, b), d3 = side(a, b, p), d4 = side(a, b, q);
        if (((d1 > 0) != (d2 > 0)) && ((d3 > 0) != (d4 > 0)))
            return 0.0;
        return std::min({distance(a, p, q), distance(b, p, q), distance(p, a, b), distance(q, a, b)});
    };
    int checked = 0;
    for (int run = 0; run < 24; ++run) {
        const RectF box(100, 100, uniform(160, 420), uniform(160, 420));
        // a wall 10 thick well inside the room, and a light beside it
        const PointF a(uniform(box.X + 40, box.GetRight() - 40), uniform(box.Y + 40, box.GetBottom() - 40));
        PointF b = a;
        while (std::hypot(b.X - a.X, b.Y - a.Y) < 40)
            b = PointF(uniform(box.X + 40, box.GetRight() - 40), uniform(box.Y + 40, box.GetBottom() - 40));
        PointF light = a;
        while (distance(light, a, b) < 25)
            light = PointF(uniform(box.X + 20, box.GetRight() - 20), uniform(box.Y + 20, box.GetBottom() - 20));
        const float radius = std::array<float, 5>{120, 250, 400, 600, 1200}[size_t(run % 5)];
        const RectF reach(light.X - radius, light.Y - radius, 2 * radius, 2 * radius);

        Cells cells;
        CRoomItem room;
        MakeRoom(room, box, &cells);
        room.children.lightSources.push_back(Flat(ITEM_LIGHT_SOURCE, reach, &cells));
        auto* wall = new CWallItem();
        wall->properties.m_size = 10;
        wall->properties.m_outline.SetSize(0);
        wall->properties.SetLightBlocking(true);
        wall->SetPolyline({a, b});
        wall->CreateWall(nullptr, cells.Make(), cells.Make());
        room.children.walls.push_back(wall);
        room.PreRenderCombined(false, wxString(), kWhole, false);

        const std::string where = "room " + std::to_string(int(box.Width)) + "x" + std::to_string(int(box.Height)) +
                                  ", wall (" + std::to_string(int(a.X)) + "," + std::to_string(int(a.Y)) + ")-(" +
                                  std::to_string(int(b.X)) + "," + std::to_string(int(b.Y)) + "), light (" +
                                  std::to_string(int(light.X)) + "," + std::to_string(int(light.Y)) + ") radius " +
                                  std::to_string(int(radius));
        int wrong = 0;
        std::string first;
        for (float y = box.Y + 15; y < box.GetBottom() - 15; y += 6)
            for (float x = box.X + 15; x < box.GetRight() - 15; x += 6) {
                const PointF p(x, y);
                const bool inReach = x > reach.X + 3 && x < reach.GetRight() - 3 && y > reach.Y + 3 &&
                                     y < reach.GetBottom() - 3;
                const bool outOfReach = x < reach.X - 3 || x > reach.GetRight() + 3 || y < reach.Y - 3 ||
                                        y > reach.GetBottom() + 3;
                if ((!inReach && !outOfReach) || distance(p, a, b) < 10)
                    continue;
                const double sight = between(light, p, a, b);
                // hidden: the sight line crosses the wall's middle line away from its ends
                const bool hidden = sight == 0.0 && distance(a, light, p) > 9 && distance(b, light, p) > 9;
                const bool seen = sight > 9;
                if (!hidden && !seen)
                    continue;
                const bool expected = inReach && seen;
                ++checked;
                if (Lit(room, x, y) != expected && wrong++ == 0)
                    first = "(" + std::to_string(int(x)) + "," + std::to_string(int(y)) + ") " +
                            (expected ? "dark" : "lit");
            }
        EXPECT_EQ(wrong, 0) << where << ", first " << first;
    }
    EXPECT_GT(checked, 10000);
}
