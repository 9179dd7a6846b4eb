#pragma once
// The structure tool's settings bar: the shape-area bar (New, Add, Subtract; freehand with the
// Bézier curve or Line pen, or a rectangle, ellipse or polygon) that posts a structure record (item kind 14)
// and finishes a structure being drawn (tool 22) before a primitive shape follows freehand drawing.
#include "items/toolsettings/ShapedFixtureToolSettings.h"
#include "toolbars/ShapeAreaToolbar.h"

VLT_SHAPE_AREA_TOOLBAR(CStructureToolbar, CStructureToolSettings, 151, TOOL_STRUCTURE, 14, "Structure Toolbar");
