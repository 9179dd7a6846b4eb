#pragma once
// Puts a point label's measured box over a rectangle of the test map: the font made just large
// enough for the text block to cover the rectangle, the block centred on it.
#include <algorithm>

#include "items/annotation/LabelItem.h"

namespace labeltest {

inline void PlaceLabelIn(CLabelItem& label, const Gdiplus::RectF& rect)
{
    label.properties.m_font.SetSize(100.0);
    label.position = Gdiplus::PointF(0.0f, 0.0f);
    const Gdiplus::RectF at100 = label.GetTextRectangle();
    double size = 100.0;
    if (at100.Width > 0.0f && at100.Height > 0.0f)
        size = 100.0 * std::max(rect.Width / at100.Width, rect.Height / at100.Height);
    label.properties.m_font.SetSize(std::max(1.0, size));
    label.SetPosition(Gdiplus::PointF(rect.X + rect.Width / 2, rect.Y + rect.Height / 2), true);
}

} // namespace labeltest
