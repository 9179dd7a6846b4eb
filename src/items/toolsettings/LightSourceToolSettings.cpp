#include "items/toolsettings/LightSourceToolSettings.h"

#include "archive/settings/Defaults.h"

CLightSourceToolSettings::CLightSourceToolSettings()
{
    PenType = PEN_SHAPE;
    ShapeKind = 1;  // ellipse
    FromCenter = true;
    FixedSize = true;
    FixedWidth = 100;
    FixedHeight = 100;
    // The remaining shape options follow the shape tool's factory values.
    const CDefaults& defaults = CDefaults::Shared();
    DrawMode = defaults.shapeToolDrawMode;
    PolygonSides = defaults.shapeToolSides;
    KeepProportions = defaults.shapeToolFixedRatio;
    ProportionWidth = defaults.toolRatioWidth;
    ProportionHeight = defaults.toolRatioHeight;
}
