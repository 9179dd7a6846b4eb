#pragma once
// The settings records of the line, shape, measure, partition and feature tools, each the common first
// part followed by its own fields. Their constructors take the tool's factory values.
#include <memory>

#include "items/core/ItemEnums.h"
#include "items/toolsettings/ToolSettings.h"
#include "properties/PropertyEnums.h"

class CDefaults;

// The line tool: the base fields only (Bezier pen, merging on, not following).
class CLineToolSettings : public CToolSettings
{
public:
    CLineToolSettings();
};

// The shape tool: the base fields only (rectangles with the shape pen).
class CShapeToolSettings : public CToolSettings
{
public:
    CShapeToolSettings();
};

// The measured units of the measure tool, as its tool bar lists them.
enum MeasureUnit : int {
    MEASURE_UNIT_PIXELS = 0,
    MEASURE_UNIT_INCHES = 1,
    MEASURE_UNIT_CENTIMETERS = 2,
    MEASURE_UNIT_MILLIMETERS = 3,
    MEASURE_UNIT_WORLD = 4
};

// The measure tool: the base fields (of which Following is used), the mode and the unit.
class CMeasureToolSettings : public CToolSettings
{
public:
    // Draw mode, following, inches.
    CMeasureToolSettings();

    bool SelectMode = false;  // false "Draw Mode", true "Select Mode"
    MeasureUnit Unit = MEASURE_UNIT_INCHES;
};

// The partition tool: the base fields (fractal pen), then a whole defaults record. Copies own
// their defaults record.
class CPartitionToolSettings : public CToolSettings
{
public:
    CPartitionToolSettings();
    CPartitionToolSettings(const CPartitionToolSettings& source);
    CPartitionToolSettings& operator=(const CPartitionToolSettings& source);
    ~CPartitionToolSettings();

    const CDefaults& GetPartitionDefaults() const { return *PartitionDefaults; }

    std::unique_ptr<CDefaults> PartitionDefaults;
};

// The feature tool: the base fields (line pen), then spacing, stamp count, jitter, the order of
// a new feature, the placement kind and the cycling of the feature list.
class CFeatureToolSettings : public CToolSettings
{
public:
    CFeatureToolSettings();

    int HorzSpacing = 100;     // percent
    int VertSpacing = 100;     // percent
    int Count = 2;             // features per scatter stamp
    int JitterSize = 0;        // percent
    int JitterRotation = 0;    // percent
    bool JitterFlipX = false;
    bool JitterFlipY = false;
    FeaturePlacement Placement = FEATURE_PLACEMENT_TOP;
    FeatureToolMode ToolMode = FEATURE_TOOL_SINGLE;
    FeatureListMode ListMode = FEATURE_LIST_MODE_OFF;
};
