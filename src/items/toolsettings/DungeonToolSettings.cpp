/*
 * Prepares one static record per dungeon tool on first use and copies it into each new record of
 * that tool; pen, draw mode and shape kind numbers that do not fit are dropped, which leaves the
 * base value.
 */
#include "items/toolsettings/DungeonToolSettings.h"

#include "archive/settings/Defaults.h"

namespace {

// Pens and shape kinds from a settings file outside their ranges keep the base values.
void TakePen(CToolSettings& s, int pen)
{
    // Two tests, so a number between PEN_FREEHAND and PEN_SHAPE is refused along with those
    // outside.
    if ((pen >= PEN_FRACTAL && pen <= PEN_FREEHAND) || pen == PEN_SHAPE)
        s.PenType = static_cast<MapPenType>(pen);
}

void TakeDrawMode(CToolSettings& s, int mode)
{
    // Modes run from 0 to 3; a 4 leaves the mode as it was.
    if (mode >= 0 && mode <= 3)
        s.DrawMode = mode;
}

// Each tool's values, read once: a whole defaults record per item would be wasteful.
const CToolSettings& FactoryCorridorSettings()
{
    static const CToolSettings factory = [] {
        CToolSettings s;
        CDefaults d;
        TakePen(s, d.corridorToolPenType);
        s.Merge = d.corridorToolMerge;
        return s;
    }();
    return factory;
}

const CToolSettings& FactoryRoomSettings()
{
    static const CToolSettings factory = [] {
        CToolSettings s;
        CDefaults d;
        TakeDrawMode(s, d.roomToolDrawMode);
        TakePen(s, d.roomToolPenType);
        if (d.roomToolShapeKind >= 0 && d.roomToolShapeKind <= 3)
            s.ShapeKind = d.roomToolShapeKind;
        s.PolygonSides = d.roomToolSides;
        s.KeepProportions = d.roomToolFixedRatio;
        s.ProportionWidth = d.toolRatioWidth;
        s.ProportionHeight = d.toolRatioHeight;
        s.FromCenter = d.roomToolFromCenter;
        return s;
    }();
    return factory;
}

const CToolSettings& FactoryCaveSettings()
{
    static const CToolSettings factory = [] {
        CToolSettings s;
        CDefaults d;
        TakeDrawMode(s, d.caveToolDrawMode);
        TakePen(s, d.caveToolPenType);
        // The cave takes the fractal values, which the corridor and the room leave at the base
        // ones.
        s.FractalAmplitude = d.caveToolAmplitude;
        s.FractalFactor = d.caveToolFactor;
        s.AutoAmplitude = d.caveToolAutoAmplitude;
        s.AutoSegment = d.caveToolAutoSegment;
        // A tension of 0.3 would be held as about 0.30000001, the nearest float.
        s.FractalTension = static_cast<float>(d.caveToolTension);  // a single-precision constant
        s.Merge = d.caveToolMerge;
        s.Following = d.caveToolFollowing;
        return s;
    }();
    return factory;
}

} // namespace

// Copies the static record, so no defaults record is made after each tool's first use.
CCorridorToolSettings::CCorridorToolSettings() : CToolSettings(FactoryCorridorSettings()) {}
CRoomToolSettings::CRoomToolSettings() : CToolSettings(FactoryRoomSettings()) {}
CCaveToolSettings::CCaveToolSettings() : CToolSettings(FactoryCaveSettings()) {}
