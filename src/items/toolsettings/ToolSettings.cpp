#include "items/toolsettings/ToolSettings.h"

#include <algorithm>

#include "archive/settings/Defaults.h"

namespace {

// The factory values of the points edit tool, read once: every item's view context holds one
// of these records, and building a whole defaults record per item would be wasteful.
const CPointEditToolSettings& FactoryPointEditSettings()
{
    static const CPointEditToolSettings factory = [] {
        CPointEditToolSettings s(0);
        CDefaults defaults;
        // The fractal editing actions draw with the landmass pen's factory values; the tension
        // is a single-precision constant held in a double.
        s.FractalAmplitude = defaults.landmassToolAmplitude;
        s.FractalFactor = defaults.landmassToolFactor;
        s.AutoAmplitude = defaults.landmassToolAutoAmplitude;
        s.AutoSegment = defaults.landmassToolAutoSegment;
        s.FractalTension = static_cast<float>(defaults.landmassToolTension);
        const int action = defaults.pointEditToolEditMode;
        s.NodeAction = action >= POINT_ACTION_SEL_NODE && action <= POINT_ACTION_DELETE_BRANCH
                           ? static_cast<PointEditAction>(action)
                           : POINT_ACTION_SEL_NODE;
        const int display = defaults.pointEditToolPointSet;
        s.PointDisplay = display >= POINT_EDIT_ALL_POINTS && display <= POINT_EDIT_BRANCHES
                             ? static_cast<PointEditPointType>(display)
                             : POINT_EDIT_ALL_POINTS;
        s.LinkControls = defaults.pointEditToolControlLink;
        s.ShowAllPoints = defaults.pointEditToolShowAll;
        return s;
    }();
    return factory;
}

// The eight fields an area tool takes from the factory defaults. Out-of-range draw modes and
// pens from a settings file take the base defaults.
struct AreaToolDefaults {
    int drawMode;
    int penType;
    int amplitude;
    int factor;
    bool autoAmplitude;
    bool autoSegment;
    double tension;
    bool following;
};

CToolSettings AreaSettings(const AreaToolDefaults& d)
{
    CToolSettings s;
    if (d.drawMode >= 0 && d.drawMode <= 2)
        s.DrawMode = d.drawMode;
    if (d.penType >= PEN_FRACTAL && d.penType <= PEN_FREEHAND)
        s.PenType = static_cast<MapPenType>(d.penType);
    s.FractalAmplitude = d.amplitude;
    s.FractalFactor = d.factor;
    s.AutoAmplitude = d.autoAmplitude;
    s.AutoSegment = d.autoSegment;
    s.FractalTension = static_cast<float>(d.tension);  // a single-precision constant
    s.Following = d.following;
    return s;
}

// Each kind's values, read once (a whole defaults record per item would be wasteful).
const CToolSettings& FactoryRegionSettings()
{
    static const CToolSettings factory = [] {
        CDefaults d;
        return AreaSettings({d.regionToolDrawMode, d.regionToolPenType, d.regionToolAmplitude, d.regionToolFactor,
                             d.regionToolAutoAmplitude, d.regionToolAutoSegment, d.regionToolTension,
                             d.regionToolFollowing});
    }();
    return factory;
}

const CToolSettings& FactoryBoundarySettings()
{
    static const CToolSettings factory = [] {
        CDefaults d;
        return AreaSettings({d.boundaryToolDrawMode, d.boundaryToolPenType, d.boundaryToolAmplitude,
                             d.boundaryToolFactor, d.boundaryToolAutoAmplitude, d.boundaryToolAutoSegment,
                             d.boundaryToolTension, d.boundaryToolFollowing});
    }();
    return factory;
}

const CToolSettings& FactoryLakeSettings()
{
    static const CToolSettings factory = [] {
        CDefaults d;
        return AreaSettings({d.lakeToolDrawMode, d.lakeToolPenType, d.lakeToolAmplitude, d.lakeToolFactor,
                             d.lakeToolAutoAmplitude, d.lakeToolAutoSegment, d.lakeToolTension,
                             d.lakeToolFollowing});
    }();
    return factory;
}

const CRiverToolSettings& FactoryRiverSettings()
{
    static const CRiverToolSettings factory = [] {
        CRiverToolSettings s(0);
        CDefaults d;
        if (d.riverToolPenType >= PEN_FRACTAL && d.riverToolPenType <= PEN_SHAPE &&
            d.riverToolPenType != PEN_FREEHAND + 1)
            s.PenType = static_cast<MapPenType>(d.riverToolPenType);
        s.ShapeKind = d.riverToolShapeKind >= 0 && d.riverToolShapeKind <= 3 ? d.riverToolShapeKind : 3;
        s.Merge = d.riverToolMerge;
        s.Following = d.riverToolFollowing;
        s.m_Delta = d.riverToolDelta;
        s.m_Branches = std::clamp(d.riverToolBranch, 2, 8);
        s.FractalAmplitude = d.riverToolAmplitude;
        s.FractalFactor = d.riverToolFactor;
        s.AutoAmplitude = d.riverToolAutoAmplitude;
        s.AutoSegment = d.riverToolAutoSegment;
        s.FractalTension = static_cast<float>(d.riverToolTension);  // a single-precision constant
        s.PolygonSides = d.riverToolSides;
        s.KeepProportions = d.riverToolFixedRatio;
        s.FromCenter = d.riverToolFromCenter;
        return s;
    }();
    return factory;
}

} // namespace

CRiverToolSettings::CRiverToolSettings()
{
    *this = FactoryRiverSettings();
}

CRiverToolSettings::CRiverToolSettings(int) {}

CRegionToolSettings::CRegionToolSettings() : CToolSettings(FactoryRegionSettings()) {}
CBoundaryToolSettings::CBoundaryToolSettings() : CToolSettings(FactoryBoundarySettings()) {}
CLakeToolSettings::CLakeToolSettings() : CToolSettings(FactoryLakeSettings()) {}
CContourRegionToolSettings::CContourRegionToolSettings() : CToolSettings(FactoryRegionSettings()) {}

CPointEditToolSettings::CPointEditToolSettings()
{
    *this = FactoryPointEditSettings();
}
