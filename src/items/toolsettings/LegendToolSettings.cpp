#include "items/toolsettings/LegendToolSettings.h"

#include "archive/settings/Defaults.h"

CLegendToolSettings::CLegendToolSettings()
{
    const CDefaults& defaults = CDefaults::Shared();
    const int pen = defaults.legendToolPenType;
    if ((pen >= PEN_FRACTAL && pen <= PEN_FREEHAND) || pen == PEN_SHAPE)
        PenType = static_cast<MapPenType>(pen);
    DrawMode = defaults.legendToolDrawMode;
    ShapeKind = defaults.legendToolShapeKind;
    PolygonSides = defaults.legendToolSides;
    KeepProportions = defaults.legendToolFixedRatio;
    FromCenter = defaults.legendToolFromCenter;
    ProportionWidth = defaults.toolRatioWidth;
    ProportionHeight = defaults.toolRatioHeight;
}
