#pragma once
// Text laid out in a layout rectangle of zero width and height, with a format that lacks NoWrap,
// starts its block at the rectangle's origin for every alignment: the alignment only places each
// line within the width of the widest line. libgdiplus instead centres (or right-aligns) the block
// on the origin; the text calls of this layer move the origin back through these helpers.
#include "gdiplus/GdiplusFlat.h"

namespace Gdiplus::zerolayout {

// The layout rectangle to hand the library: layout itself unless it is of zero size, the format
// lacks NoWrap and aligns centre or far; then layout moved right by the block's offset measured
// on graphics.
RectF Adjusted(GpGraphics* graphics, const WCHAR* string, INT length, const GpFont* font, const RectF& layout,
               const GpStringFormat* format);
// The same for a string added to a path: the block is measured with a font of the family, style
// and em size (pixels) on a 1 x 1 measuring surface.
RectF AdjustedForPath(const WCHAR* string, INT length, const GpFontFamily* family, INT style, REAL emSize,
                      const RectF& layout, const GpStringFormat* format);

} // namespace Gdiplus::zerolayout
