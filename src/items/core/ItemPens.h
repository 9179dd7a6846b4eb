#pragma once
// Pen and colour set-ups the drawing of open items shares.

#include "gdiplus/Gdiplus.h"
#include "properties/PropertySolidFill.h"

namespace itempens {

// The colour's red, green and blue with the alpha of an opacity in percent (truncated, within a
// byte, whatever number a file held).
inline Gdiplus::Color WithOpacity(const Gdiplus::Color& c, int opacity)
{
    return ColorWithOpacity(c, opacity);
}

// Round start, end and dash caps and a round join.
inline void SetRoundPen(Gdiplus::Pen& pen)
{
    pen.SetStartCap(Gdiplus::LineCapRound);
    pen.SetEndCap(Gdiplus::LineCapRound);
    pen.SetDashCap(Gdiplus::DashCapRound);
    pen.SetLineJoin(Gdiplus::LineJoinRound);
}

} // namespace itempens
