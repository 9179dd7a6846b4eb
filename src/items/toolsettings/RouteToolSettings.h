#pragma once
// The settings records of the road, railroad and travel route tools: the base layout with no
// field added, each filled from its tool's factory defaults.
#include "items/toolsettings/ToolSettings.h"

// The road tool: every base field from the factory defaults but the fixed-size group.
class CRoadToolSettings : public CToolSettings
{
public:
    CRoadToolSettings();
};

// The railroad tool: pen, shape, "Merge", "Following", "From Center", ratio and sides from the
// factory defaults; the fractal fields keep the base values.
class CRailroadToolSettings : public CToolSettings
{
public:
    CRailroadToolSettings();
};

// The travel route tool: pen, "Merge" and "Following" from the factory defaults.
class CSearouteToolSettings : public CToolSettings
{
public:
    CSearouteToolSettings();
};
