#pragma once
// Text laid out in a layout rectangle of zero width and height, with a format that lacks NoWrap,
// starts its block at the rectangle's origin for every alignment, and the alignment places each
// line within the width of the widest line. libgdiplus instead centres (or right-aligns) the
// block on the origin and leaves every line at the block's left edge; the text calls of this
// layer hand it, in such a case, a layout as wide as the block (measured first) instead.
#include "gdiplus/GdiplusFlat.h"

namespace Gdiplus::zerolayout {

// The layout rectangle and format to hand the library.
class Layout
{
public:
    // Measured on graphics with the font.
    Layout(GpGraphics* graphics, const WCHAR* string, INT length, const GpFont* font, const RectF& layout,
           const GpStringFormat* format);
    // For a string added to a path: measured with a font of the family, style and em size
    // (pixels) on a 1 x 1 measuring surface.
    Layout(const WCHAR* string, INT length, const GpFontFamily* family, INT style, REAL emSize,
           const RectF& layout, const GpStringFormat* format);
    Layout(const Layout&) = delete;
    Layout& operator=(const Layout&) = delete;

    const RectF* Rect() const { return &m_rect; }
    const GpStringFormat* Format() const { return m_format; }

private:
    void Resolve(GpGraphics* graphics, const WCHAR* string, INT length, const GpFont* font);

    RectF m_rect;
    const GpStringFormat* m_format;
};

} // namespace Gdiplus::zerolayout
