#pragma once
// The legend tool: the base fields only; a legend is placed as a rectangle drawn with the shape
// pen, with the legend tool's factory values.
#include "items/toolsettings/ToolSettings.h"

class CLegendToolSettings : public CToolSettings
{
public:
    CLegendToolSettings();
};
