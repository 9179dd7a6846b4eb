#pragma once
// The settings records of the room, corridor and cave creation tools: the base fields with each
// tool's factory values. Plain values, copied whole.
#include "items/toolsettings/ToolSettings.h"

// The corridor tool: the line pen, merging on.
class CCorridorToolSettings : public CToolSettings
{
public:
    CCorridorToolSettings();
};

// The room ("Closed Area") tool: a rectangle of the shape pen, drawn as a new shape.
class CRoomToolSettings : public CToolSettings
{
public:
    CRoomToolSettings();
};

// The cave tool: the fractal pen (amplitude 10, factor 5, automatic amplitude, tension 0.1 held
// in single precision), neither merging nor following.
class CCaveToolSettings : public CToolSettings
{
public:
    CCaveToolSettings();
};
