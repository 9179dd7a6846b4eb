// Doors and windows in a landmass's lighting: an open door lets light through its room's wall, a
// closed one does not, and a closed door that lets light through keeps its own clip dark.
#include <gtest/gtest.h>

#include "items/SelectTestSupport.h"
#include "items/dungeon/DoorWinItem.h"
#include "items/dungeon/RoomItem.h"
#include "items/dungeon/WallItem.h"
#include "items/landmass/LandmassTestSupport.h"

using namespace Gdiplus;

namespace {

// A light filling (50, 50)-(350, 350) beside a light-blocking room (260, 100)-(360, 300) with a
// door in the middle of its left wall, facing the light.
struct LitDoor {
    explicit LitDoor(bool open, bool blocking)
    {
        landtest::SetRectCoast(land, RectF(0, 0, 400, 400));
        land.lists[ITEM_LIGHT_SOURCE].push_back(landtest::StandInLight(RectF(50, 50, 300, 300)));
        room = dynamic_cast<CRoomItem*>(landtest::MakeChild(ITEM_CLOSED_AREA, RectF(260, 100, 100, 200)));
        // Drawn outlines end on their first point.
        const PointF corners[] = {{260, 100}, {360, 100}, {360, 300}, {260, 300}, {260, 100}};
        GraphicsPath outline;
        outline.AddLines(corners, 5);
        outline.CloseFigure();
        room->SetBothItemPaths(&outline, &outline);
        room->GetProperties()->SetLightBlocking(true);
        room->properties.m_walls.m_size = 10;
        room->properties.m_walls.m_outline.SetSize(0);
        land.lists[ITEM_CLOSED_AREA].push_back(room);
        services.holder = room;
        auto* door = new CDoorWinItem();
        CDoorWinProperties record;
        record.m_size = 40;
        record.m_doorOpen = open;
        record.m_doorStyle = DOOR_WIN_STYLE_PLAIN;
        record.m_doorDepth = DOOR_WIN_DEPTH_SAME_AS_WALL;
        record.SetLightBlocking(blocking);
        door->SetProperties(&record);
        door->SetPreviewParent(room);
        door->SetPreviewPoint(PointF(255, 200));
        door->Create(nullptr, nullptr);
        room->children.doorWins.push_back(door);
    }
    bool Lit(int x, int y)
    {
        if (!drawn) {
            Graphics graphics(&bitmap);
            land.DrawLandmassChildren(&graphics, 1.0, 0x200000000ULL, false, false);
            drawn = true;
        }
        Color c;
        bitmap.GetPixel(x, y, &c);
        return c.GetValue() == CKindStandInItem::ColourOf(ITEM_LIGHT_SOURCE);
    }
    seltest::CRecordingServices services;
    CLandmassItem land;
    CRoomItem* room = nullptr;
    Bitmap bitmap{400, 400, PixelFormat32bppPARGB};
    bool drawn = false;
};

// The same light beside a light-blocking free wall (260, 100)-(260, 300), 10 thick, with a closed
// door in its middle.
struct LitWallDoor {
    explicit LitWallDoor(bool blocking)
    {
        landtest::SetRectCoast(land, RectF(0, 0, 400, 400));
        land.lists[ITEM_LIGHT_SOURCE].push_back(landtest::StandInLight(RectF(50, 50, 300, 300)));
        wall = new CWallItem();
        wall->properties.m_size = 10;
        wall->properties.m_outline.SetSize(0);
        wall->properties.SetLightBlocking(true);
        wall->SetPolyline({{260, 100}, {260, 300}});
        wall->CreateWall(nullptr, nullptr, nullptr);
        land.lists[ITEM_WALL].push_back(wall);
        services.holder = wall;
        CDoorWinItem door;
        CDoorWinProperties record;
        record.m_size = 40;
        record.m_doorStyle = DOOR_WIN_STYLE_PLAIN;
        record.m_doorDepth = DOOR_WIN_DEPTH_SAME_AS_WALL;
        record.SetLightBlocking(blocking);
        door.SetProperties(&record);
        door.SetPreviewParent(wall);
        door.SetPreviewPoint(PointF(255, 200));
        door.Create(nullptr, nullptr);
        wall->AddDoorWin(&door, CAppData(), nullptr);
    }
    bool Lit(int x, int y)
    {
        if (!drawn) {
            Graphics graphics(&bitmap);
            land.DrawLandmassChildren(&graphics, 1.0, 0x200000000ULL, false, false);
            drawn = true;
        }
        Color c;
        bitmap.GetPixel(x, y, &c);
        return c.GetValue() == CKindStandInItem::ColourOf(ITEM_LIGHT_SOURCE);
    }
    seltest::CRecordingServices services;
    CLandmassItem land;
    CWallItem* wall = nullptr;
    Bitmap bitmap{400, 400, PixelFormat32bppPARGB};
    bool drawn = false;
};

} // namespace

TEST(DoorWinLighting, AnOpenDoorLetsLightThroughItsRoomsWall)
{
    LitDoor closed(false, true);
    EXPECT_TRUE(closed.Lit(230, 200));   // before the wall
    EXPECT_FALSE(closed.Lit(300, 200));  // behind it, in line with the door
    EXPECT_FALSE(closed.Lit(300, 250));

    // Open, the leaf swings into the room from its hinge at (260, 180) towards (288, 208).
    LitDoor open(true, true);
    EXPECT_TRUE(open.Lit(230, 200));
    EXPECT_TRUE(open.Lit(320, 230));    // through the gap, past the leaf's end
    EXPECT_FALSE(open.Lit(300, 200));   // in the open leaf's shadow
    EXPECT_FALSE(open.Lit(300, 280));   // the wall beside the door still casts its shadow
    EXPECT_FALSE(closed.Lit(320, 230));
}

TEST(DoorWinLighting, AClosedDoorThatPassesLightKeepsItsClipDark)
{
    LitDoor passing(false, false);
    EXPECT_TRUE(passing.Lit(300, 200));   // through the gap
    EXPECT_FALSE(passing.Lit(260, 200));  // on the door itself: its clip
    EXPECT_TRUE(passing.Lit(240, 200));   // beyond the clip's reach (the wall's size)
}

TEST(DoorWinLighting, AFreeWallsDoorsOpenAndDarkenItsShadowAsARoomsDo)
{
    LitWallDoor shut(true);
    EXPECT_TRUE(shut.Lit(230, 200));   // before the wall
    EXPECT_FALSE(shut.Lit(300, 200));  // behind the closed door
    EXPECT_FALSE(shut.Lit(300, 130));  // behind the wall

    LitWallDoor passing(false);
    EXPECT_TRUE(passing.Lit(300, 200));   // through the door's gap
    EXPECT_FALSE(passing.Lit(300, 130));  // the wall beside it still casts its shadow
    EXPECT_FALSE(passing.Lit(260, 200));  // on the door itself: its clip
}
