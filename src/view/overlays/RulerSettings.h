#pragma once
// CRulerSettings: the unit the rulers are graduated in: 0 pixels, 1 inches, 2 centimetres,
// 3 millimetres, 4 the map's own distance unit (any other value counts as pixels).
class CRulerSettings
{
public:
    CRulerSettings() = default;
    ~CRulerSettings() = default;

    int units = 0;
};
