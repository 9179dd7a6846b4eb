#include "items/toolsettings/StairsToolSettings.h"

#include "archive/settings/Defaults.h"

namespace {

// The factory values, read once: every stairs item holds a record, and a whole defaults record
// per item would be wasteful. Out-of-range values of a settings file keep the base values.
const CStairsToolSettings& FactoryStairsSettings()
{
    static const CStairsToolSettings factory = [] {
        CStairsToolSettings s(0);
        CDefaults d;
        if (d.stairsToolPenType == PEN_LINE || d.stairsToolPenType == PEN_BEZIER)
            s.PenType = static_cast<MapPenType>(d.stairsToolPenType);
        s.Merge = d.stairsToolMerge;
        s.StairKind = EnumFromInt(d.stairsToolStairsKind, STAIR_TYPE_SEGMENT);
        s.FixedProportions = d.stairsToolProportions;
        s.ProportionWidth = d.toolRatioWidth;
        s.ProportionHeight = d.toolRatioHeight;
        return s;
    }();
    return factory;
}

} // namespace

CStairsToolSettings::CStairsToolSettings()
{
    *this = FactoryStairsSettings();
}
