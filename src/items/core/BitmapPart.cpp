// CBitmapPart: a bitmap over a rectangle of another bitmap's pixels.
#include "items/core/BitmapPart.h"

#include <cstddef>
#include "gdiplus/KeptPixels.h"

using namespace Gdiplus;

CBitmapPart::CBitmapPart(Bitmap* whole, const Rect& part) : whole(whole)
{
    if (whole == nullptr || part.Width <= 0 || part.Height <= 0 || part.X < 0 || part.Y < 0 ||
        part.X + part.Width > static_cast<INT>(whole->GetWidth()) ||
        part.Y + part.Height > static_cast<INT>(whole->GetHeight()))
        return;
    BYTE* scan0 = nullptr;
    INT stride = 0;
    // A bitmap over memory of its own is drawn into where it lies; any other through a lock
    // that is written back when the part is gone.
    if (BYTE* pixels = whole->GetPixelFormat() == PixelFormat32bppPARGB ? KeptPixelsOf(whole) : nullptr) {
        stride = static_cast<INT>(whole->GetWidth()) * 4;
        scan0 = pixels + static_cast<std::ptrdiff_t>(part.Y) * stride + static_cast<std::ptrdiff_t>(part.X) * 4;
    } else if (whole->LockBits(&part, ImageLockModeRead | ImageLockModeWrite, PixelFormat32bppPARGB, &data) == Ok) {
        locked = true;
        stride = data.Stride;
        scan0 = static_cast<BYTE*>(data.Scan0);
    }
    if (scan0 == nullptr)
        return;
    bitmap = std::make_unique<Bitmap>(part.Width, part.Height, stride, PixelFormat32bppPARGB, scan0);
    if (bitmap->GetLastStatus() != Ok)
        bitmap.reset();
}

CBitmapPart::~CBitmapPart()
{
    bitmap.reset();
    if (locked)
        whole->UnlockBits(&data);
}
