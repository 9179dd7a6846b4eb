#pragma once
// The wall tool's and the door/window tool's settings records. The wall record takes the wall
// tool's factory values (line pen, free shape, merge on); the door/window tool has no bar and
// its record keeps the base values.
#include "items/toolsettings/ToolSettings.h"

class CWallToolSettings : public CToolSettings
{
public:
    CWallToolSettings();
};

class CDoorWinToolSettings : public CToolSettings
{
public:
    CDoorWinToolSettings() = default;
};
