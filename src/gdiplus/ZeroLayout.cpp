#include "gdiplus/ZeroLayout.h"

namespace Gdiplus::zerolayout {

namespace {

bool NeedsShift(const RectF& layout, const GpStringFormat* format)
{
    if (format == nullptr || layout.Width != 0.0f || layout.Height != 0.0f)
        return false;
    INT flags = 0;
    StringAlignment align = StringAlignmentNear;
    if (GdipGetStringFormatFlags(format, &flags) != Ok || GdipGetStringFormatAlign(format, &align) != Ok)
        return false;
    return (flags & StringFormatFlagsNoWrap) == 0 && align != StringAlignmentNear;
}

} // namespace

RectF Adjusted(GpGraphics* graphics, const WCHAR* string, INT length, const GpFont* font, const RectF& layout,
               const GpStringFormat* format)
{
    if (graphics == nullptr || string == nullptr || font == nullptr || !NeedsShift(layout, format))
        return layout;
    RectF box;
    if (GdipMeasureString(graphics, string, length, font, &layout, format, &box, nullptr, nullptr) != Ok)
        return layout;
    RectF moved = layout;
    moved.X += layout.X - box.X;
    return moved;
}

RectF AdjustedForPath(const WCHAR* string, INT length, const GpFontFamily* family, INT style, REAL emSize,
                      const RectF& layout, const GpStringFormat* format)
{
    if (string == nullptr || family == nullptr || !NeedsShift(layout, format))
        return layout;
    GpBitmap* bitmap = nullptr;
    GpGraphics* graphics = nullptr;
    GpFont* font = nullptr;
    RectF moved = layout;
    if (GdipCreateBitmapFromScan0(1, 1, 0, PixelFormat32bppARGB, nullptr, &bitmap) == Ok &&
        GdipGetImageGraphicsContext(reinterpret_cast<GpImage*>(bitmap), &graphics) == Ok &&
        GdipCreateFont(family, emSize, style, UnitPixel, &font) == Ok)
        moved = Adjusted(graphics, string, length, font, layout, format);
    if (font != nullptr)
        GdipDeleteFont(font);
    if (graphics != nullptr)
        GdipDeleteGraphics(graphics);
    if (bitmap != nullptr)
        GdipDisposeImage(reinterpret_cast<GpImage*>(bitmap));
    return moved;
}

} // namespace Gdiplus::zerolayout
