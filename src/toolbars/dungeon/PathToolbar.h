#pragma once
// The path tool's settings bar: the pen-or-shape bar that posts a path record (item kind 17) and
// finishes a path being drawn (tool 27) before a primitive shape follows.
#include "items/toolsettings/PathStreamToolSettings.h"
#include "toolbars/dungeon/PenShapeToolbar.h"

VLT_PEN_SHAPE_TOOLBAR(CPathToolbar, CPathToolSettings, 125, TOOL_PATH, 17, "Path Toolbar", true);
