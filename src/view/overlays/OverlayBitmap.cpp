/*
 * Allocates overlay bitmaps, owned by the caller, only after the size check has passed; sides of
 * at least 1 within the pixel limit also keep both int conversions in range.
 */
#include "view/overlays/OverlayBitmap.h"

#include "gdiplus/Gdiplus.h"

bool IsOverlayBitmapSizeAllowed(long long width, long long height)
{
    return Gdiplus::BitmapSizeFits(double(width), double(height), double(kMaxOverlayBitmapPixels));
}

Gdiplus::Bitmap* NewOverlayBitmap(long long width, long long height)
{
    if (!IsOverlayBitmapSizeAllowed(width, height))
        return nullptr;
    auto* bitmap = new Gdiplus::Bitmap(int(width), int(height), PixelFormat32bppPARGB);
    if (bitmap->GetLastStatus() != Gdiplus::Ok) {
        delete bitmap;
        return nullptr;
    }
    return bitmap;
}
