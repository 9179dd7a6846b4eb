/*
 * Gives each new city wall record a copy of one static record, built from the defaults on first
 * use.
 */
#include "items/toolsettings/CityWallToolSettings.h"

#include "archive/settings/Defaults.h"

namespace {

// The factory values, read once: every city wall holds a record.
const CToolSettings& FactoryCityWallSettings()
{
    static const CToolSettings factory = [] {
        CToolSettings s;
        const CDefaults d;
        s.PenType = static_cast<MapPenType>(d.cityWallToolPenType);
        s.Merge = d.cityWallToolMerge;
        s.ShapeKind = d.cityWallToolShapeKind;
        s.FromCenter = d.cityWallToolFromCenter;
        s.KeepProportions = d.cityWallToolFixedRatio;
        s.PolygonSides = d.cityWallToolSides;
        // The proportions are shared between tools; the values above are the city wall's own.
        s.ProportionWidth = d.toolRatioWidth;
        s.ProportionHeight = d.toolRatioHeight;
        return s;
    }();
    return factory;
}

} // namespace

CCityWallToolSettings::CCityWallToolSettings()
{
    // Replaces the whole base part, with the fields not set above at their base values.
    static_cast<CToolSettings&>(*this) = FactoryCityWallSettings();
}
