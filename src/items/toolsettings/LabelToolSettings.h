#pragma once
// The label tool's settings: the base fields, then the kind of label the tool places.
#include "items/toolsettings/ToolSettings.h"
#include "properties/PropertyEnums.h"

class CLabelToolSettings : public CToolSettings
{
public:
    // The label tool's factory values (a Bezier pen, amplitude 5, factor 2, tension 0.8 held in
    // single precision) and point labels.
    CLabelToolSettings();
    // The base defaults only (the factory values are built from it).
    explicit CLabelToolSettings(int) {}

    LabelType LabelKind = LABEL_TYPE_POINT;  // 0 "Horizontal", 1 "Custom Path"
};
