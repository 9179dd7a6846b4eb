#pragma once
// An item's cached picture kept as the part of it that holds ink: most of a small item's
// picture (its bounds' box) is transparent, and every compose draws only the inked part. The
// cut picture remembers where it lies in the whole one, and is drawn there.
#include "gdiplus/Gdiplus.h"

namespace trimmedpicture {

// Transparent pixels kept about the inked ones (within the whole picture): a drawing at a
// fraction of a pixel reads one pixel past the ink on either side, and finds the whole
// picture's transparent pixels there, wherever the library reads past a picture's edge.
constexpr Gdiplus::INT kMargin = 1;

// Where the picture lies in the whole picture it was cut from: (0, 0) for a whole picture.
Gdiplus::Point OffsetOf(const Gdiplus::Bitmap* picture);

// The picture cut to its inked pixels and kMargin about them, where that leaves at most nine
// tenths of its pixels; null (the picture kept whole) otherwise, for a picture cut already, one
// that cannot be read, and one not in premultiplied 32-bit pixels.
Gdiplus::Bitmap* Trimmed(Gdiplus::Bitmap* picture);

// Whether the pictures that are drawn are cut (on unless a test turns it off to draw the whole
// pictures as the reference).
bool Enabled();
void SetEnabled(bool on);

} // namespace trimmedpicture
