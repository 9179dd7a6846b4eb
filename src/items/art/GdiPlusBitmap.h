#pragma once
// CGdiPlusBitmap: owner of one raster bitmap read from a file (artwork, canvas, thumbnails, hint
// images).

#include <memory>

#include <wx/string.h>

namespace Gdiplus { class Bitmap; }

class CGdiPlusBitmap
{
public:
    CGdiPlusBitmap() = default;
    virtual ~CGdiPlusBitmap();
    CGdiPlusBitmap(const CGdiPlusBitmap&) = delete;
    CGdiPlusBitmap& operator=(const CGdiPlusBitmap&) = delete;

    // Frees the bitmap held, then reads the file (path used unchanged) into a new bitmap, which is
    // kept even when reading fails (drawing with it then fails without effect). True on success.
    bool Load(const wxString& path);

    Gdiplus::Bitmap* GetBitmap() const { return m_bitmap; }

    // The bitmap to draw through a colour matrix that lowers alpha: the library draws a bitmap of
    // another format than 32-bit ARGB (an RGB file: a PNG without alpha, a JPEG) through such a
    // matrix darkened and opaque instead of translucent, so such a bitmap is drawn from an ARGB
    // copy of its pixels, made once. The bitmap itself when it is ARGB already or no copy can be
    // made; null without a bitmap.
    Gdiplus::Bitmap* GetArgbBitmap();

private:
    Gdiplus::Bitmap* m_bitmap = nullptr;
    std::unique_ptr<Gdiplus::Bitmap> m_argb;
};
