// The temporary drawing, storage and child hooks of rooms, corridors and caves.
// TODO: the area rendering, storage and child hooks replace this file.
#include "archive/AppServices.h"
#include "archive/XMLArchive.h"
#include "items/dungeon/CaveItem.h"
#include "items/dungeon/CorridorItem.h"
#include "items/dungeon/DoorWinItem.h"
#include "items/dungeon/DungeonAreaParts.h"
#include "items/dungeon/DungeonAreaStandIns.h"
#include "items/dungeon/RoomItem.h"
#include "items/landmass/KindStandInItem.h"

using namespace Gdiplus;

// ---------------------------------------------------------------- CRoomItem

void CRoomItem::Draw(Graphics* graphics, bool, bool ownBitmap, double scale)
{
    dungeonarea::DrawAreaStandIn(*this, graphics, itemPath, ownBitmap, scale);
}


// ---------------------------------------------------------------- CCorridorItem

void CCorridorItem::Draw(Graphics* graphics, bool, bool ownBitmap, double scale)
{
    dungeonarea::DrawAreaStandIn(*this, graphics, itemPath, ownBitmap, scale);
}


// ---------------------------------------------------------------- CCaveItem

void CCaveItem::Draw(Graphics* graphics, bool, bool ownBitmap, double scale)
{
    dungeonarea::DrawAreaStandIn(*this, graphics, itemPath, ownBitmap, scale);
}

