#pragma once
// A brush of a two-colour hatch pattern.

#include "gdiplus/brushes/Brush.h"

namespace Gdiplus {

class HatchBrush : public Brush {
public:
    friend class Brush;

    HatchBrush(HatchStyle hatchStyle, const Color& foreColor, const Color& backColor = Color());
    HatchStyle GetHatchStyle() const;
    Status GetForegroundColor(Color* color) const;
    Status GetBackgroundColor(Color* color) const;

protected:
    HatchBrush() = default;
};

} // namespace Gdiplus
