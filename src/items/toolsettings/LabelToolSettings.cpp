#include "items/toolsettings/LabelToolSettings.h"

#include "archive/settings/Defaults.h"

CLabelToolSettings::CLabelToolSettings()
{
    // Read once: every label holds one of these records.
    static const CLabelToolSettings factory = [] {
        CLabelToolSettings s(0);
        CDefaults defaults;
        s.FractalAmplitude = defaults.labelToolAmplitude;
        s.FractalFactor = defaults.labelToolFactor;
        const int pen = defaults.labelToolPenType;
        s.PenType = pen >= PEN_FRACTAL && pen <= PEN_FREEHAND ? static_cast<MapPenType>(pen) : PEN_BEZIER;
        s.AutoAmplitude = defaults.labelToolAutoAmplitude;
        s.AutoSegment = defaults.labelToolAutoSegment;
        s.FractalTension = static_cast<float>(defaults.labelToolTension);
        s.Following = defaults.labelToolFollowing;
        s.LabelKind = defaults.labelToolLabelKind == LABEL_TYPE_PATH ? LABEL_TYPE_PATH : LABEL_TYPE_POINT;
        return s;
    }();
    *this = factory;
}
