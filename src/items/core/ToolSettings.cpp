#include "items/core/ToolSettings.h"

#include "archive/Defaults.h"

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

} // namespace

CPointEditToolSettings::CPointEditToolSettings()
{
    *this = FactoryPointEditSettings();
}
