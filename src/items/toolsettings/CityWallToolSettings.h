#pragma once
// The city wall tool's settings record: the base fields with the city wall tool's factory values
// (line pen, free shape, five sides, merge on). The city wall reads its pen, and its shape fields
// while a primitive shape is drawn.
#include "items/toolsettings/ToolSettings.h"

class CCityWallToolSettings : public CToolSettings
{
public:
    CCityWallToolSettings();
};
