#pragma once
// The light source tool: the base fields only, describing an ellipse of a fixed 100 by 100 map
// pixels drawn from its centre with the shape pen.
#include "items/toolsettings/ToolSettings.h"

class CLightSourceToolSettings : public CToolSettings
{
public:
    CLightSourceToolSettings();
};
