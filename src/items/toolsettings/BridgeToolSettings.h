#pragma once
// The bridge tool's settings record: the base layout with no field added; the pen (line) and
// "Merge" (on) come from the tool's factory defaults, every other field keeps the base values.
#include "items/toolsettings/ToolSettings.h"

class CBridgeToolSettings : public CToolSettings
{
public:
    CBridgeToolSettings();
};
