#pragma once
// The landmass tool's settings: the base fields only, with the landmass tool's factory values
// (draw mode, shoreline pen and its fractal options, and the fill mode's cell size and density).
#include "items/toolsettings/ToolSettings.h"

class CLandmassToolSettings : public CToolSettings
{
public:
    CLandmassToolSettings();
};
