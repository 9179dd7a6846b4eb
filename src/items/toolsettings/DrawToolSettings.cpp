/*
 * Sets the starting values of the drawing tools' records from the defaults, replacing enum numbers
 * outside the known values by a fixed choice for each tool. The line, shape, measure and feature
 * records read the one shared defaults object, while a partition record owns a full defaults
 * record that is copied along with it.
 */
#include "items/toolsettings/DrawToolSettings.h"

#include "archive/settings/Defaults.h"

namespace {

// Lists the pens by name, so a number between or beyond them gives the caller's fallback and is
// not cast.
MapPenType PenFromDefaults(int value, MapPenType fallback)
{
    switch (value) {
    case PEN_FRACTAL:
    case PEN_BEZIER:
    case PEN_BEZIER_FRACTAL:
    case PEN_LINE:
    case PEN_FREEHAND:
    case PEN_SHAPE:
        return static_cast<MapPenType>(value);
    default:
        return fallback;
    }
}

}  // namespace

CLineToolSettings::CLineToolSettings()
{
    const CDefaults& defaults = CDefaults::Shared();
    PenType = PenFromDefaults(defaults.lineToolPenType, PEN_BEZIER);
    Merge = defaults.lineToolMerge;
    Following = defaults.lineToolFollowing;
}

CShapeToolSettings::CShapeToolSettings()
{
    const CDefaults& defaults = CDefaults::Shared();
    PenType = PenFromDefaults(defaults.shapeToolPenType, PEN_SHAPE);
    DrawMode = defaults.shapeToolDrawMode;
    ShapeKind = defaults.shapeToolShapeKind;
    PolygonSides = defaults.shapeToolSides;
    KeepProportions = defaults.shapeToolFixedRatio;
    ProportionWidth = defaults.toolRatioWidth;
    ProportionHeight = defaults.toolRatioHeight;
    FromCenter = defaults.shapeToolFromCenter;
}

CMeasureToolSettings::CMeasureToolSettings()
{
    const CDefaults& defaults = CDefaults::Shared();
    SelectMode = defaults.measureToolMode;
    Following = defaults.measureToolFollowing;
    // A unit outside 0 to 4 becomes inches: 4 is kept as the world unit, 5 is not.
    const int unit = defaults.measureToolUnit;
    Unit = unit >= MEASURE_UNIT_PIXELS && unit <= MEASURE_UNIT_WORLD ? static_cast<MeasureUnit>(unit)
                                                                     : MEASURE_UNIT_INCHES;
}

// The defaults record is made before the body runs, and the fields are read from it, so both agree
// at the start.
CPartitionToolSettings::CPartitionToolSettings() : PartitionDefaults(std::make_unique<CDefaults>())
{
    const CDefaults& defaults = *PartitionDefaults;
    FractalAmplitude = defaults.partitionToolAmplitude;
    FractalFactor = defaults.partitionToolFactor;
    AutoAmplitude = defaults.partitionToolAutoAmplitude;
    AutoSegment = defaults.partitionToolAutoSegment;
    PenType = PenFromDefaults(defaults.partitionToolPenType, PEN_FRACTAL);
    // A single-precision constant held in a double.
    FractalTension = static_cast<float>(defaults.partitionToolTension);
}

// A unique_ptr cannot be copied, so the record is duplicated; the source has to hold one.
CPartitionToolSettings::CPartitionToolSettings(const CPartitionToolSettings& source)
    : CToolSettings(source), PartitionDefaults(std::make_unique<CDefaults>(*source.PartitionDefaults))
{
}

CPartitionToolSettings& CPartitionToolSettings::operator=(const CPartitionToolSettings& source)
{
    // The values are written into the record already owned, so a reference from
    // GetPartitionDefaults stays valid and shows the new values.
    if (this != &source) {
        CToolSettings::operator=(source);
        *PartitionDefaults = *source.PartitionDefaults;
    }
    return *this;
}

// Defined here because the header only declares CDefaults, and unique_ptr needs the full type to
// delete it.
CPartitionToolSettings::~CPartitionToolSettings() = default;

CFeatureToolSettings::CFeatureToolSettings()
{
    const CDefaults& defaults = CDefaults::Shared();
    PenType = PenFromDefaults(defaults.featureToolPenType, PEN_LINE);
    HorzSpacing = defaults.featureToolHorizontalSpace;
    VertSpacing = defaults.featureToolVerticalSpace;
    Count = defaults.featureToolCount;
    JitterSize = defaults.featureToolSizeJitter;
    JitterRotation = defaults.featureToolRotationJitter;
    JitterFlipX = defaults.featureToolFlipXJitter;
    JitterFlipY = defaults.featureToolFlipYJitter;
    // The names cross over: the default called order sets Placement, and the one called placement
    // sets ToolMode. A number out of its range gives top, single or off.
    const int order = defaults.featureToolOrder;
    Placement = order >= FEATURE_PLACEMENT_TOP && order <= FEATURE_PLACEMENT_AUTO ? static_cast<FeaturePlacement>(order)
                                                                                 : FEATURE_PLACEMENT_TOP;
    const int mode = defaults.featureToolPlacement;
    ToolMode = mode >= FEATURE_TOOL_SINGLE && mode <= FEATURE_TOOL_FILL_PATH ? static_cast<FeatureToolMode>(mode)
                                                                            : FEATURE_TOOL_SINGLE;
    const int list = defaults.featureToolMultiMode;
    ListMode = list >= FEATURE_LIST_MODE_OFF && list <= FEATURE_LIST_MODE_RANDOM ? static_cast<FeatureListMode>(list)
                                                                                : FEATURE_LIST_MODE_OFF;
}
