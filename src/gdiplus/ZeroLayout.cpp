#include "gdiplus/ZeroLayout.h"

namespace Gdiplus::zerolayout {

namespace {

// A zero-size layout whose format lacks NoWrap and aligns centre or far; the format's flags.
bool NeedsOwnWidth(const RectF& layout, const GpStringFormat* format, INT& flags)
{
    if (format == nullptr || layout.Width != 0.0f || layout.Height != 0.0f)
        return false;
    StringAlignment align = StringAlignmentNear;
    if (GdipGetStringFormatFlags(format, &flags) != Ok || GdipGetStringFormatAlign(format, &align) != Ok)
        return false;
    return (flags & StringFormatFlagsNoWrap) == 0 && align != StringAlignmentNear;
}

} // namespace

Layout::Layout(GpGraphics* graphics, const WCHAR* string, INT length, const GpFont* font, const RectF& layout,
               const GpStringFormat* format)
    : m_rect(layout), m_format(format)
{
    Resolve(graphics, string, length, font);
}

Layout::Layout(const WCHAR* string, INT length, const GpFontFamily* family, INT style, REAL emSize,
               const RectF& layout, const GpStringFormat* format)
    : m_rect(layout), m_format(format)
{
    INT flags = 0;
    if (string == nullptr || family == nullptr || !NeedsOwnWidth(layout, format, flags))
        return;
    GpBitmap* bitmap = nullptr;
    GpGraphics* graphics = nullptr;
    GpFont* font = nullptr;
    if (GdipCreateBitmapFromScan0(1, 1, 0, PixelFormat32bppARGB, nullptr, &bitmap) == Ok &&
        GdipGetImageGraphicsContext(reinterpret_cast<GpImage*>(bitmap), &graphics) == Ok &&
        GdipCreateFont(family, emSize, style, UnitPixel, &font) == Ok)
        Resolve(graphics, string, length, font);
    if (font != nullptr)
        GdipDeleteFont(font);
    if (graphics != nullptr)
        GdipDeleteGraphics(graphics);
    if (bitmap != nullptr)
        GdipDisposeImage(reinterpret_cast<GpImage*>(bitmap));
}

void Layout::Resolve(GpGraphics* graphics, const WCHAR* string, INT length, const GpFont* font)
{
    INT flags = 0;
    if (graphics == nullptr || string == nullptr || font == nullptr || !NeedsOwnWidth(m_rect, m_format, flags))
        return;
    RectF block;
    if (GdipMeasureString(graphics, string, length, font, &m_rect, m_format, &block, nullptr, nullptr) != Ok ||
        block.Width <= 0.0f)
        return;
    // The block's width from the origin, with a sliver more so that the library's conversion to
    // its own units never wraps the widest line; the height stays open.
    m_rect = RectF(m_rect.X, m_rect.Y, block.Width + 1.0f / 64.0f, 0.0f);
}

} // namespace Gdiplus::zerolayout
