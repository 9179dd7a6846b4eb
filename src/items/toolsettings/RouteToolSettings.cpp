#include "items/toolsettings/RouteToolSettings.h"

#include "archive/settings/Defaults.h"

namespace {

// A pen type from the defaults: one of the drawing pens, else the fallback.
MapPenType PenOf(int value, MapPenType fallback)
{
    return value >= PEN_FRACTAL && value <= PEN_SHAPE && value != PEN_FREEHAND + 1 ? static_cast<MapPenType>(value)
                                                                                    : fallback;
}

int ShapeOf(int value) { return value >= 0 && value <= 3 ? value : 3; }

// The factory records, read once (a whole defaults record per item would be wasteful).
const CToolSettings& RoadFactory()
{
    static const CToolSettings factory = [] {
        CToolSettings s;
        CDefaults d;
        s.PenType = PenOf(d.roadToolPenType, PEN_FRACTAL);
        s.ShapeKind = ShapeOf(d.roadToolShapeKind);
        s.Merge = d.roadToolMerge;
        s.Following = d.roadToolFollowing;
        s.FractalAmplitude = d.roadToolAmplitude;
        s.FractalFactor = d.roadToolFactor;
        s.AutoAmplitude = d.roadToolAutoAmplitude;
        s.AutoSegment = d.roadToolAutoSegment;
        s.FractalTension = static_cast<float>(d.roadToolTension);  // a single-precision constant
        s.PolygonSides = d.roadToolSides;
        s.KeepProportions = d.roadToolFixedRatio;
        s.FromCenter = d.roadToolFromCenter;
        return s;
    }();
    return factory;
}

const CToolSettings& RailroadFactory()
{
    static const CToolSettings factory = [] {
        CToolSettings s;
        CDefaults d;
        s.PenType = PenOf(d.railroadToolPenType, PEN_BEZIER);
        s.ShapeKind = ShapeOf(d.railroadToolShapeKind);
        s.Merge = d.railroadToolMerge;
        s.Following = d.railroadToolFollowing;
        s.FromCenter = d.railroadToolFromCenter;
        s.KeepProportions = d.railroadToolFixedRatio;
        s.PolygonSides = d.railroadToolSides;
        return s;
    }();
    return factory;
}

const CToolSettings& SearouteFactory()
{
    static const CToolSettings factory = [] {
        CToolSettings s;
        CDefaults d;
        s.PenType = PenOf(d.travelRouteToolPenType, PEN_BEZIER);
        s.Merge = d.travelRouteToolMerge;
        s.Following = d.travelRouteToolFollowing;
        return s;
    }();
    return factory;
}

} // namespace

CRoadToolSettings::CRoadToolSettings() : CToolSettings(RoadFactory()) {}
CRailroadToolSettings::CRailroadToolSettings() : CToolSettings(RailroadFactory()) {}
CSearouteToolSettings::CSearouteToolSettings() : CToolSettings(SearouteFactory()) {}
