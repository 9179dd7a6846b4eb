/*
 * Fills new building and plot tool records from the defaults. Each constructor copies a static
 * record that is built on first use and kept, so a change of the defaults after that does not
 * reach later records.
 */
#include "items/toolsettings/BuildingToolSettings.h"

#include "archive/settings/Defaults.h"

namespace {

// The factory records, read once: every building and plot holds a copy, and building a whole
// defaults record per item would be wasteful.
struct BuildingFactory {
    CToolSettings base;
    BuildingType type = BUILDING_TYPE_RECTANGLE;
    bool rotate = false;
};

const BuildingFactory& FactoryBuilding()
{
    static const BuildingFactory factory = [] {
        BuildingFactory f;
        CToolSettings& s = f.base;
        const CDefaults d;
        // A pen outside the range is not cast; the base pen stays.
        if (d.buildingToolPenType >= PEN_FRACTAL && d.buildingToolPenType <= PEN_SHAPE)
            s.PenType = static_cast<MapPenType>(d.buildingToolPenType);
        s.DrawMode = d.buildingToolDrawMode;
        s.PolygonSides = d.buildingToolSides;
        s.KeepProportions = d.buildingToolFixedRatio;
        // The ratio comes from defaults shared between tools, not from a building value.
        s.ProportionWidth = d.toolRatioWidth;
        s.ProportionHeight = d.toolRatioHeight;
        s.FixedSize = d.buildingToolFixedSize;
        s.FixedWidth = d.buildingToolWidth;
        s.FixedHeight = d.buildingToolHeight;
        s.FromCenter = d.buildingToolFromCenter;
        // A template out of range becomes the rectangle, the same value the field starts with.
        const int shape = d.buildingToolBuildingShape;
        f.type = shape >= BUILDING_TYPE_RECTANGLE && shape <= BUILDING_TYPE_COURTYARD
                     ? static_cast<BuildingType>(shape)
                     : BUILDING_TYPE_RECTANGLE;
        f.rotate = d.buildingToolRotated;
        return f;
    }();
    return factory;
}

const CToolSettings& FactoryPlot()
{
    static const CToolSettings factory = [] {
        CToolSettings s;
        const CDefaults d;
        // Same rule as for the building pen. The plot takes a shape kind but no fixed size, so the
        // size fields keep their base values.
        if (d.plotToolPenType >= PEN_FRACTAL && d.plotToolPenType <= PEN_SHAPE)
            s.PenType = static_cast<MapPenType>(d.plotToolPenType);
        s.DrawMode = d.plotToolDrawMode;
        s.ShapeKind = d.plotToolShapeKind;
        s.PolygonSides = d.plotToolSides;
        s.KeepProportions = d.plotToolFixedRatio;
        s.ProportionWidth = d.toolRatioWidth;
        s.ProportionHeight = d.toolRatioHeight;
        s.FromCenter = d.plotToolFromCenter;
        return s;
    }();
    return factory;
}

} // namespace

CBuildingToolSettings::CBuildingToolSettings()
{
    const BuildingFactory& f = FactoryBuilding();
    // Assigns the base part only; the template and the turn follow, as the base record does not
    // carry them.
    static_cast<CToolSettings&>(*this) = f.base;
    m_BuildingType = f.type;
    m_BuildingRotate = f.rotate;
}

CPlotToolSettings::CPlotToolSettings()
{
    static_cast<CToolSettings&>(*this) = FactoryPlot();
}
