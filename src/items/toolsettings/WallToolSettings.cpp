#include "items/toolsettings/WallToolSettings.h"

#include "archive/settings/Defaults.h"

namespace {

// The factory values, read once: every wall holds a record.
const CToolSettings& FactoryWallSettings()
{
    static const CToolSettings factory = [] {
        CToolSettings s;
        const CDefaults d;
        s.PenType = static_cast<MapPenType>(d.wallToolPenType);
        s.Merge = d.wallToolMerge;
        s.ShapeKind = d.wallToolShapeKind;
        s.FromCenter = d.wallToolFromCenter;
        s.KeepProportions = d.wallToolFixedRatio;
        s.PolygonSides = d.wallToolSides;
        s.ProportionWidth = d.toolRatioWidth;
        s.ProportionHeight = d.toolRatioHeight;
        return s;
    }();
    return factory;
}

} // namespace

CWallToolSettings::CWallToolSettings()
{
    static_cast<CToolSettings&>(*this) = FactoryWallSettings();
}
