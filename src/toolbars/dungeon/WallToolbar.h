#pragma once
// The wall tool's settings bar: the pen-or-shape bar with the Bézier curve and Line pens and no
// "Following", whose state follows the record's shape; it posts a wall record (item kind 13) and
// finishes a wall being drawn (tool 23) before a primitive shape follows.
#include "items/toolsettings/WallToolSettings.h"
#include "toolbars/dungeon/PenShapeToolbar.h"

VLT_PEN_SHAPE_TOOLBAR(CWallToolbar, CWallToolSettings, 157, TOOL_WALL, 13, "Wall Toolbar", false);
