#pragma once
// The pool tool's settings bar: the shape-area bar (New, Add, Subtract; freehand with the
// Bézier curve or Line pen, or a rectangle, ellipse or polygon) that posts a pool record (item kind 12)
// and finishes a pool being drawn (tool 25) before a primitive shape follows freehand drawing.
#include "items/toolsettings/ShapedFixtureToolSettings.h"
#include "toolbars/ShapeAreaToolbar.h"

VLT_SHAPE_AREA_TOOLBAR(CPoolToolbar, CPoolToolSettings, 130, TOOL_POOL, 12, "Pool Toolbar");
