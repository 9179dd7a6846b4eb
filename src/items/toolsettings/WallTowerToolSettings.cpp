/*
 * Builds each wall tower tool settings object by assigning a factory record, made once on first
 * use and then shared, over its base part.
 */
#include "items/toolsettings/WallTowerToolSettings.h"

#include "archive/settings/Defaults.h"

namespace {

const CToolSettings& FactoryWallTowerSettings()
{
    static const CToolSettings factory = [] {
        CToolSettings s;
        const CDefaults d;
        s.ShapeKind = d.wallTowerToolShapeKind;
        s.PolygonSides = d.wallTowerToolSides;
        return s;
    }();
    return factory;
}

} // namespace

CWallTowerToolSettings::CWallTowerToolSettings()
{
    static_cast<CToolSettings&>(*this) = FactoryWallTowerSettings();
}
