#pragma once
// The room tool's settings bar: the shape-area bar (New, Add, Subtract; freehand with the Bézier
// curve or Line pen, or a rectangle, ellipse or polygon) that posts a room record (item kind 10,
// "Closed Area") and finishes a room being drawn (tool 20) before a primitive shape follows
// freehand drawing.
#include "items/toolsettings/DungeonToolSettings.h"
#include "toolbars/ShapeAreaToolbar.h"

VLT_SHAPE_AREA_TOOLBAR(CRoomToolbar, CRoomToolSettings, 142, TOOL_ROOM, 10, "Room Toolbar");
