/*
 * Creates a native brush of one colour and lets that colour be read or replaced in place, casting
 * the base handle to GpSolidFill for the native calls.
 */
#include "gdiplus/brushes/SolidBrush.h"

namespace Gdiplus {

SolidBrush::SolidBrush(const Color& color)
{
    GpSolidFill* brush = nullptr;
    lastResult = GdipCreateSolidFill(color.GetValue(), &brush);
    SetNativeBrush(reinterpret_cast<GpBrush*>(brush));
}

Status SolidBrush::GetColor(Color* color) const
{
    if (!color)
        return SetStatus(InvalidParameter);
    ARGB argb = 0;
    Status s = SetStatus(GdipGetSolidFillColor(reinterpret_cast<GpSolidFill*>(nativeBrush), &argb));
    // After a failure color keeps its old value.
    if (s == Ok)
        color->SetValue(argb);
    return s;
}

Status SolidBrush::SetColor(const Color& color)
{
    return SetStatus(GdipSetSolidFillColor(reinterpret_cast<GpSolidFill*>(nativeBrush), color.GetValue()));
}

} // namespace Gdiplus
