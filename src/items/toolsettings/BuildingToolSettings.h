#pragma once
// The settings records of the city tools that draw buildings and plots: the common tool record
// with each tool's factory defaults; the building tool adds its template and the quarter turn of
// the joined templates.
#include "items/toolsettings/ToolSettings.h"
#include "properties/PropertyEnums.h"

class CBuildingToolSettings : public CToolSettings
{
public:
    // The base defaults, then the building tool's factory values.
    CBuildingToolSettings();

    BuildingType m_BuildingType = BUILDING_TYPE_RECTANGLE;  // the template
    bool m_BuildingRotate = false;  // "Rotate": a joined template laid out vertically
};

class CPlotToolSettings : public CToolSettings
{
public:
    // The base defaults, then the plot tool's factory values.
    CPlotToolSettings();
};
