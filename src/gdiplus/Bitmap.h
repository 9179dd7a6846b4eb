#pragma once
// A raster image of pixels: made in memory, over the caller's pixels, or loaded from a file.

#include "gdiplus/Image.h"

namespace Gdiplus {

class Graphics;

class Bitmap : public Image {
public:
    friend class Image;

    Bitmap(const WCHAR* filename, BOOL useEmbeddedColorManagement = 0);
    // Over the caller's pixels (kept by the caller for the bitmap's life); a null scan0 allocates.
    Bitmap(INT width, INT height, INT stride, PixelFormat format, BYTE* scan0);
    Bitmap(INT width, INT height, PixelFormat format = PixelFormat32bppARGB);
    Bitmap(INT width, INT height, Graphics* target);

    using Image::Clone;
    Bitmap* Clone(const Rect& rect, PixelFormat format) const;
    Bitmap* Clone(INT x, INT y, INT width, INT height, PixelFormat format) const;
    Bitmap* Clone(const RectF& rect, PixelFormat format) const;
    Bitmap* Clone(REAL x, REAL y, REAL width, REAL height, PixelFormat format) const;
    static Bitmap* FromFile(const WCHAR* filename, BOOL useEmbeddedColorManagement = 0);

    Status LockBits(const Rect* rect, UINT flags, PixelFormat format, BitmapData* lockedBitmapData);
    Status UnlockBits(BitmapData* lockedBitmapData);
    Status GetPixel(INT x, INT y, Color* color);
    Status SetPixel(INT x, INT y, const Color& color);
    Status SetResolution(REAL xdpi, REAL ydpi);

protected:
    Bitmap() = default;
    GpBitmap* Native() const { return reinterpret_cast<GpBitmap*>(nativeImage); }
    // Wraps a fresh clone, converted to the asked format where the library kept another.
    Bitmap* TakeClone(GpBitmap* clone, PixelFormat format) const;
};

} // namespace Gdiplus
