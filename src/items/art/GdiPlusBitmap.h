#pragma once
// CGdiPlusBitmap: owner of one raster bitmap read from a file (artwork, canvas, thumbnails, hint
// images).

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

private:
    Gdiplus::Bitmap* m_bitmap = nullptr;
};
