#pragma once
// An image drawn through a colour matrix as GDI+ draws it: every result clamped to 0..255.

#include <memory>
#include "gdiplus/Bitmap.h"
#include "gdiplus/ImageAttributes.h"

namespace Gdiplus {

// libgdiplus lets a colour matrix result below 0, and an alpha above 255, wrap round instead of
// clamping it (an alpha factor of 1.5 draws an opaque pixel at about half its alpha, -0.2 at
// four fifths). For a draw whose matrix can give such results, this makes a copy of the bitmap
// with the matrix applied here in unpremultiplied ARGB, each result clamped, and attributes
// without the matrix (the wrap mode and the rest kept); the draw is then made from those.
class ClampedColorDraw {
public:
    ClampedColorDraw(Image* image, const ImageAttributes* attributes);
    // Whether the draw must go through the copy.
    bool Needed() const { return needed; }
    // Ok, or why the copy could not be made (nothing is to be drawn then).
    Status GetStatus() const { return status; }
    Image* GetImage() const { return copy.get(); }
    const ImageAttributes* GetAttributes() const { return attributes.get(); }

    // Whether some colour in range gives a result the library would wrap: a channel below 0 or
    // an alpha above 1 (a channel above 1 it clamps itself).
    static bool LeavesRange(const ColorMatrix& matrix);

private:
    bool needed = false;
    Status status = Ok;
    std::unique_ptr<Bitmap> copy;
    std::unique_ptr<ImageAttributes> attributes;
};

} // namespace Gdiplus
