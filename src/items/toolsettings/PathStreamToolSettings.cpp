#include "items/toolsettings/PathStreamToolSettings.h"

#include "archive/settings/Defaults.h"

namespace {

// The factory values of one of the two tools, read once: every path and stream holds a record.
CToolSettings FactorySettings(int pen, bool merge, bool following, int shape, bool fromCenter, bool fixedRatio,
                              int sides)
{
    CToolSettings s;
    const CDefaults& d = CDefaults::Shared();
    s.PenType = static_cast<MapPenType>(pen);
    s.Merge = merge;
    s.Following = following;
    s.ShapeKind = shape;
    s.FromCenter = fromCenter;
    s.KeepProportions = fixedRatio;
    s.PolygonSides = sides;
    s.ProportionWidth = d.toolRatioWidth;
    s.ProportionHeight = d.toolRatioHeight;
    return s;
}

} // namespace

CPathToolSettings::CPathToolSettings()
{
    static const CToolSettings factory = [] {
        const CDefaults d;
        return FactorySettings(d.pathToolPenType, d.pathToolMerge, d.pathToolFollowing, d.pathToolShapeKind,
                               d.pathToolFromCenter, d.pathToolFixedRatio, d.pathToolSides);
    }();
    static_cast<CToolSettings&>(*this) = factory;
}

CStreamToolSettings::CStreamToolSettings()
{
    static const CToolSettings factory = [] {
        const CDefaults d;
        return FactorySettings(d.streamToolPenType, d.streamToolMerge, d.streamToolFollowing,
                               d.streamToolShapeKind, d.streamToolFromCenter, d.streamToolFixedRatio,
                               d.streamToolSides);
    }();
    static_cast<CToolSettings&>(*this) = factory;
}
