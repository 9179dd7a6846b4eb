/*
 * Creates a native hatch brush and reads its style and colours back. The base stores the handle as
 * a GpBrush, so the getters cast it to GpHatch for the native calls and record the outcome with
 * SetStatus.
 */
#include "gdiplus/brushes/HatchBrush.h"

namespace Gdiplus {

HatchBrush::HatchBrush(HatchStyle hatchStyle, const Color& foreColor, const Color& backColor)
{
    GpHatch* brush = nullptr;
    lastResult = GdipCreateHatchBrush(hatchStyle, foreColor.GetValue(), backColor.GetValue(), &brush);
    SetNativeBrush(reinterpret_cast<GpBrush*>(brush));
}

HatchStyle HatchBrush::GetHatchStyle() const
{
    // A failed call can leave this preset as the result; GetLastStatus tells it from a real
    // horizontal hatch.
    HatchStyle style = HatchStyleHorizontal;
    SetStatus(GdipGetHatchStyle(reinterpret_cast<GpHatch*>(nativeBrush), &style));
    return style;
}

Status HatchBrush::GetForegroundColor(Color* color) const
{
    if (!color)
        return SetStatus(InvalidParameter);
    ARGB argb = 0;
    Status s = SetStatus(GdipGetHatchForegroundColor(reinterpret_cast<GpHatch*>(nativeBrush), &argb));
    if (s == Ok)
        color->SetValue(argb);
    return s;
}

Status HatchBrush::GetBackgroundColor(Color* color) const
{
    if (!color)
        return SetStatus(InvalidParameter);
    ARGB argb = 0;
    Status s = SetStatus(GdipGetHatchBackgroundColor(reinterpret_cast<GpHatch*>(nativeBrush), &argb));
    if (s == Ok)
        color->SetValue(argb);
    return s;
}

} // namespace Gdiplus
