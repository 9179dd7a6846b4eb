#pragma once
// Labels for the label tests: a point label in a named face at a size, placed with its layout
// origin at a point, and a 1 x 1 measuring surface.
#include <gtest/gtest.h>

#include "gdiplus/Gdiplus.h"
#include "items/annotation/LabelItem.h"

namespace labeltest {

inline void SetUpLabel(CLabelItem& label, const wxString& text, const wxString& face = wxS("DejaVu Sans"),
                       double size = 20.0, AlignH align = ALIGN_H_LEFT)
{
    label.properties.m_font.SetFace(face);
    label.properties.m_font.SetSize(size);
    label.properties.SetAlignment(align);
    label.properties.GetBackgroundFill();
    CPropertySolidFill fill = label.properties.GetBackgroundFill();
    fill.SetShow(false);
    label.properties.SetBackgroundFill(fill);
    label.properties.m_stroke.SetShow(false);
    label.properties.m_textOutline.SetShow(false);
    label.position = Gdiplus::PointF(100.0f, 50.0f);
    label.SetText(text);
}

struct Surface {
    Surface() : bitmap(1, 1, PixelFormat32bppARGB), graphics(&bitmap) {}
    Gdiplus::Bitmap bitmap;
    Gdiplus::Graphics graphics;
};

// The centre of the box of character index i (GetCharBounds of caret position i + 1).
inline Gdiplus::PointF CharCentre(CLabelItem& label, int i)
{
    Surface s;
    const Gdiplus::RectF r = label.GetCharBounds(&s.graphics, label.text, i + 1);
    return Gdiplus::PointF(r.X + r.Width / 2, r.Y + r.Height / 2);
}

inline Gdiplus::RectF CharBox(CLabelItem& label, int i)
{
    Surface s;
    return label.GetCharBounds(&s.graphics, label.text, i + 1);
}

} // namespace labeltest
