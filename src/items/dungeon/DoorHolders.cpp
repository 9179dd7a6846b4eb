/*
 * Finds which kind of wall-holding item it was given by trying each cast in turn, and hands the
 * door fitting to that item's own method.
 */
#include "items/dungeon/DoorHolders.h"

#include "items/dungeon/CorridorItem.h"
#include "items/dungeon/RoomItem.h"
#include "items/dungeon/WallItem.h"

Gdiplus::RectF FitDoorsOfItem(CItem* item)
{
    if (auto* room = dynamic_cast<CRoomItem*>(item))
        return room->FitDoorsToOutline();
    if (auto* corridor = dynamic_cast<CCorridorItem*>(item))
        return corridor->FitDoorsToOutline();
    if (auto* wall = dynamic_cast<CWallItem*>(item))
        return wall->FitDoorsToOutline();
    return Gdiplus::RectF();
}
