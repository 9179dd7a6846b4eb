#include "items/toolsettings/LandmassToolSettings.h"

#include "archive/settings/Defaults.h"

namespace {

// Read once: a whole defaults record per copy would be wasteful.
const CToolSettings& FactoryLandmassSettings()
{
    static const CToolSettings factory = [] {
        CToolSettings s;
        CDefaults d;
        // Fill (3) is a landmass draw mode; out-of-range values keep the base defaults.
        if (d.landmassToolDrawMode >= 0 && d.landmassToolDrawMode <= 3)
            s.DrawMode = d.landmassToolDrawMode;
        if (d.landmassToolPenType >= PEN_FRACTAL && d.landmassToolPenType <= PEN_FREEHAND)
            s.PenType = static_cast<MapPenType>(d.landmassToolPenType);
        s.FractalAmplitude = d.landmassToolAmplitude;
        s.FractalFactor = d.landmassToolFactor;
        s.AutoAmplitude = d.landmassToolAutoAmplitude;
        s.AutoSegment = d.landmassToolAutoSegment;
        s.FractalTension = static_cast<float>(d.landmassToolTension);  // a single-precision constant
        s.FillMinSize = d.landmassToolMinSize;
        s.FillDensity = d.landmassToolDensity;
        return s;
    }();
    return factory;
}

} // namespace

CLandmassToolSettings::CLandmassToolSettings()
{
    static_cast<CToolSettings&>(*this) = FactoryLandmassSettings();
}
