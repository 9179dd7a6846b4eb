#include "items/toolsettings/ShapedFixtureToolSettings.h"

#include "archive/settings/Defaults.h"

namespace {

// Pens, draw modes and shape kinds outside their ranges keep the base values.
void TakePen(CToolSettings& s, int pen)
{
    if ((pen >= PEN_FRACTAL && pen <= PEN_FREEHAND) || pen == PEN_SHAPE)
        s.PenType = static_cast<MapPenType>(pen);
}

void TakeDrawMode(CToolSettings& s, int mode)
{
    if (mode >= 0 && mode <= 3)
        s.DrawMode = mode;
}

void TakeShapeKind(CToolSettings& s, int kind)
{
    if (kind >= 0 && kind <= 3)
        s.ShapeKind = kind;
}

// The shape-area values shared by the structure and pool tools.
CToolSettings ShapeAreaSettings(int drawMode, int pen, int shapeKind, int sides, bool fixedRatio, bool fromCenter,
                                const CDefaults& d)
{
    CToolSettings s;
    TakeDrawMode(s, drawMode);
    TakePen(s, pen);
    TakeShapeKind(s, shapeKind);
    s.PolygonSides = sides;
    s.KeepProportions = fixedRatio;
    s.ProportionWidth = d.toolRatioWidth;
    s.ProportionHeight = d.toolRatioHeight;
    s.FromCenter = fromCenter;
    return s;
}

// Each tool's values are read once: a whole defaults record per item would be wasteful.
const CToolSettings& FactoryStructureSettings()
{
    static const CToolSettings factory = [] {
        CDefaults d;
        return ShapeAreaSettings(d.structureToolDrawMode, d.structureToolPenType, d.structureToolShapeKind,
                                 d.structureToolSides, d.structureToolFixedRatio, d.structureToolFromCenter, d);
    }();
    return factory;
}

const CToolSettings& FactoryPoolSettings()
{
    static const CToolSettings factory = [] {
        CDefaults d;
        return ShapeAreaSettings(d.poolToolDrawMode, d.poolToolPenType, d.poolToolShapeKind, d.poolToolSides,
                                 d.poolToolFixedRatio, d.poolToolFromCenter, d);
    }();
    return factory;
}

const CToolSettings& FactoryZoneSettings()
{
    static const CToolSettings factory = [] {
        CToolSettings s;
        CDefaults d;
        TakeDrawMode(s, d.zoneToolDrawMode);
        TakePen(s, d.zoneToolPenType);
        s.FractalAmplitude = d.zoneToolAmplitude;
        s.FractalFactor = d.zoneToolFactor;
        s.AutoAmplitude = d.zoneToolAutoAmplitude;
        s.AutoSegment = d.zoneToolAutoSegment;
        s.FractalTension = static_cast<float>(d.zoneToolTension);  // a single-precision constant
        TakeShapeKind(s, d.zoneToolShapeKind);
        s.PolygonSides = d.zoneToolSides;
        s.KeepProportions = d.zoneToolFixedRatio;
        s.ProportionWidth = d.toolRatioWidth;
        s.ProportionHeight = d.toolRatioHeight;
        s.FromCenter = d.zoneToolFromCenter;
        s.Following = d.zoneToolFollowing;
        return s;
    }();
    return factory;
}

} // namespace

CStructureToolSettings::CStructureToolSettings() : CToolSettings(FactoryStructureSettings()) {}
CPoolToolSettings::CPoolToolSettings() : CToolSettings(FactoryPoolSettings()) {}
CZoneToolSettings::CZoneToolSettings() : CToolSettings(FactoryZoneSettings()) {}
