#pragma once
// The wall tower tool's settings record: the base fields with the tool's outline (rectangle) and
// polygon side count (five) from the factory values; every other field keeps its base default.
#include "items/toolsettings/ToolSettings.h"

class CWallTowerToolSettings : public CToolSettings
{
public:
    CWallTowerToolSettings();
};
