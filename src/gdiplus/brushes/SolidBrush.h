#pragma once
// A brush of one colour.

#include "gdiplus/brushes/Brush.h"

namespace Gdiplus {

class SolidBrush : public Brush {
public:
    friend class Brush;

    SolidBrush(const Color& color);
    Status GetColor(Color* color) const;
    Status SetColor(const Color& color);

protected:
    SolidBrush() = default;
};

} // namespace Gdiplus
