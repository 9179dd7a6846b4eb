#pragma once
// Pen and colour set-ups the drawing of open items shares.
#include <algorithm>

#include "gdiplus/Gdiplus.h"

namespace itempens {

// The colour's red, green and blue with the alpha of an opacity in percent (truncated, within a
// byte).
inline Gdiplus::Color WithOpacity(const Gdiplus::Color& c, int opacity)
{
    const int a = std::clamp(static_cast<int>(opacity * 255.0 / 100.0), 0, 255);
    return Gdiplus::Color(static_cast<Gdiplus::BYTE>(a), c.GetR(), c.GetG(), c.GetB());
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
