#pragma once
// The stairs tool's settings record: the common tool fields, then the stair type and the
// fixed-proportions flag. The ratio width and height of the common part are the stairs'
// proportion: height over width is the aspect of the spiral and platform stairs' ellipse.
#include "items/toolsettings/ToolSettings.h"
#include "properties/PropertyEnums.h"

class CStairsToolSettings : public CToolSettings
{
public:
    // The base values, then the stairs tool's factory values (line pen, no merging, segment
    // stairs, proportions not fixed, ratio 1 : 1).
    CStairsToolSettings();
    // The base values only (the factory values are built from it).
    explicit CStairsToolSettings(int) {}

    StairType StairKind = STAIR_TYPE_SEGMENT;  // "Segment Staircase", "Spiral ...", "Platform ..."
    bool FixedProportions = false;             // "Fixed Proportions"
};
