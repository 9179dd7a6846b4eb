#pragma once
// The path tool's and the stream tool's settings records: Bezier pen, free shape, merge on.
#include "items/toolsettings/ToolSettings.h"

class CPathToolSettings : public CToolSettings
{
public:
    CPathToolSettings();
};

class CStreamToolSettings : public CToolSettings
{
public:
    CStreamToolSettings();
};
