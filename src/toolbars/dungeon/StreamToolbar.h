#pragma once
// The stream tool's settings bar: the pen-or-shape bar that posts a stream record (item kind 18)
// and finishes a stream being drawn (tool 28) before a primitive shape follows.
#include "items/toolsettings/PathStreamToolSettings.h"
#include "toolbars/dungeon/PenShapeToolbar.h"

VLT_PEN_SHAPE_TOOLBAR(CStreamToolbar, CStreamToolSettings, 149, TOOL_STREAM, 18, "Stream Toolbar", true);
