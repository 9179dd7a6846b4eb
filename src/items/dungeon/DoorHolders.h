#pragma once
// The items that hold doors and windows on their walls: rooms, corridors and walls.
#include "gdiplus/Gdiplus.h"

class CItem;

// The item's doors and windows fitted to its outline as it is now (a room, a corridor or a wall;
// nothing for any other item): the area they took and take now, empty when none moved.
Gdiplus::RectF FitDoorsOfItem(CItem* item);
