#pragma once
// Text too large for the font library. It refuses glyphs of 65,535 px and more a side, and the
// text comes out empty: text of a larger em is laid out at kLargestLaidOutEm instead, and its
// outline scaled (outlines and layout both scale with the em size).
#include "gdiplus/GdiplusTypes.h"

namespace Gdiplus::hugetext {

// The largest em size (pixels) text is laid out at directly, with a wide margin below the limit.
constexpr REAL kLargestLaidOutEm = 16384.0f;

inline bool IsHuge(double em)
{
    return em > kLargestLaidOutEm && em < 1e30;
}

// An em size no text can be laid out at, directly or scaled: not a number, or 1e30 and more
// either way. The font library takes it as a whole number of its units, which it is not, and
// warns and draws nothing; it is refused before it gets there.
inline bool IsBeyondLayout(double em)
{
    return !(em > -1e30 && em < 1e30);
}

} // namespace Gdiplus::hugetext
