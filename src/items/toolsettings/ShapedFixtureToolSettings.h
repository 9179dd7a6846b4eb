#pragma once
// The settings records of the structure, pool and zone creation tools: the base fields with each
// tool's factory values. Plain values, copied whole.
#include "items/toolsettings/ToolSettings.h"

// The structure tool: a rectangle of the shape pen, drawn as a new shape.
class CStructureToolSettings : public CToolSettings
{
public:
    CStructureToolSettings();
};

// The pool tool: a rectangle of the shape pen, drawn as a new shape.
class CPoolToolSettings : public CToolSettings
{
public:
    CPoolToolSettings();
};

// The zone tool: the Bezier pen, fractal amplitude 10, factor 5, automatic amplitude, tension 0.1
// (held in single precision), a free shape, following on.
class CZoneToolSettings : public CToolSettings
{
public:
    CZoneToolSettings();
};
