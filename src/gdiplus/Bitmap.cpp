/*
 * Makes, copies, locks and edits bitmaps through the GDI+ flat calls, handing each new native
 * bitmap to the Image base with SetNativeImage. Copies pass through Clone, which either reads the
 * source directly in the asked format or lets the library clone it and converts the result in
 * TakeClone. A lock on part of a bitmap is made as a lock on the whole, with wholeLock and
 * partialLock carrying it from LockBits to UnlockBits, so the two calls must be paired.
 */
#include "gdiplus/Bitmap.h"

#include <cstddef>
#include <cstdint>
#include "gdiplus/PictureFiles.h"
#include "gdiplus/GdiplusAdditions.h"
#include "gdiplus/Graphics.h"
#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace Gdiplus {

Bitmap::Bitmap(const WCHAR* filename, BOOL)
{
    GpBitmap* bitmap = nullptr;
    // through the fixes for the files the library reads wrongly
    lastResult = LoadPictureFile(filename, &bitmap);
    SetNativeImage(reinterpret_cast<GpImage*>(bitmap));
}

Bitmap::Bitmap(INT width, INT height, INT stride, PixelFormat format, BYTE* scan0)
{
    GpBitmap* bitmap = nullptr;
    lastResult = GdipCreateBitmapFromScan0(width, height, stride, format, scan0, &bitmap);
    SetNativeImage(reinterpret_cast<GpImage*>(bitmap));
}

Bitmap::Bitmap(INT width, INT height, PixelFormat format)
{
    GpBitmap* bitmap = nullptr;
    // A stride of 0 with no pixels given leaves both the row layout and the memory to the library.
    lastResult = GdipCreateBitmapFromScan0(width, height, 0, format, nullptr, &bitmap);
    SetNativeImage(reinterpret_cast<GpImage*>(bitmap));
}

Bitmap::Bitmap(INT width, INT height, Graphics* target)
{
    GpBitmap* bitmap = nullptr;
    lastResult = GdipCreateBitmapFromGraphics(width, height, target ? target->nativeGraphics : nullptr, &bitmap);
    SetNativeImage(reinterpret_cast<GpImage*>(bitmap));
}

// libgdiplus clones keep the source's pixel format whatever format is asked for: a clone of
// another format is converted here through a locked read in that format.
namespace {

// The area of the source in the format (one of whole bytes a pixel), read through a lock of the
// whole source in that format.
Status ConvertedArea(GpBitmap* source, const Rect& area, PixelFormat format, GpBitmap** result)
{
    *result = nullptr;
    UINT width = 0, height = 0;
    GpImage* image = reinterpret_cast<GpImage*>(source);
    Status s = GdipGetImageWidth(image, &width);
    if (s == Ok)
        s = GdipGetImageHeight(image, &height);
    if (s != Ok)
        return s;
    // Whole bytes only: 24 bits give 3, while 1 or 4 bits give 0 and are refused below, as the
    // copy moves whole bytes.
    const UINT bytesPerPixel = GetPixelFormatSize(format) / 8;
    // The sums are made in 64 bits, so an X near the largest INT plus a width can't wrap round and
    // pass the test.
    if (bytesPerPixel == 0 || area.Width <= 0 || area.Height <= 0 || area.X < 0 || area.Y < 0 ||
        std::int64_t(area.X) + area.Width > std::int64_t(width) || std::int64_t(area.Y) + area.Height > std::int64_t(height))
        return InvalidParameter;
    Rect all(0, 0, INT(width), INT(height));
    const Rect target(0, 0, area.Width, area.Height);
    BitmapData from, to;
    s = GdipBitmapLockBits(source, &all, ImageLockModeRead, format, &from);
    if (s != Ok)
        return s;
    GpBitmap* copy = nullptr;
    s = GdipCreateBitmapFromScan0(area.Width, area.Height, 0, format, nullptr, &copy);
    if (s == Ok)
        s = GdipBitmapLockBits(copy, &target, ImageLockModeWrite, format, &to);
    if (s == Ok) {
        const size_t rowBytes = size_t(area.Width) * bytesPerPixel;
        // Rows are copied singly because the two strides can differ: the source's spans its full
        // width, the copy's only the area. With 3 bytes a pixel, an area at X 10 and 5 wide skips
        // 30 bytes of each source row and copies 15.
        for (INT y = 0; y < area.Height; ++y)
            std::memcpy(static_cast<BYTE*>(to.Scan0) + std::ptrdiff_t(y) * to.Stride,
                        static_cast<const BYTE*>(from.Scan0) + std::ptrdiff_t(area.Y + y) * from.Stride +
                            std::ptrdiff_t(area.X) * bytesPerPixel,
                        rowBytes);
        s = GdipBitmapUnlockBits(copy, &to);
    }
    // Reached whether or not the copy was made, so the source is never left locked.
    GdipBitmapUnlockBits(source, &from);
    REAL dpiX = 0, dpiY = 0;
    // The new bitmap was made without reference to the source's resolution, so it is carried over
    // here. A failure in this step doesn't fail the conversion.
    if (s == Ok && GdipGetImageHorizontalResolution(image, &dpiX) == Ok &&
        GdipGetImageVerticalResolution(image, &dpiY) == Ok)
        GdipBitmapSetResolution(copy, dpiX, dpiY);
    if (s != Ok) {
        if (copy)
            GdipDisposeImage(reinterpret_cast<GpImage*>(copy));
        return s;
    }
    *result = copy;
    return Ok;
}

// Takes a fresh clone and answers a bitmap of the asked format (the clone itself when it has it).
Status InFormat(GpBitmap* clone, PixelFormat format, GpBitmap** result)
{
    *result = clone;
    PixelFormat have = PixelFormatUndefined;
    GdipGetImagePixelFormat(reinterpret_cast<GpImage*>(clone), &have);
    // An indexed format is not converted, as that would need a palette chosen; the clone is handed
    // back as the library made it.
    if (format == PixelFormatDontCare || format == have || (format & PixelFormatIndexed))
        return Ok;
    UINT width = 0, height = 0;
    GdipGetImageWidth(reinterpret_cast<GpImage*>(clone), &width);
    GdipGetImageHeight(reinterpret_cast<GpImage*>(clone), &height);
    GpBitmap* converted = nullptr;
    Status s = ConvertedArea(clone, Rect(0, 0, INT(width), INT(height)), format, &converted);
    if (s != Ok)
        return s;
    // Freed only now, since the conversion read its pixels from it.
    GdipDisposeImage(reinterpret_cast<GpImage*>(clone));
    *result = converted;
    return Ok;
}

} // namespace

Bitmap* Bitmap::Clone(const Rect& rect, PixelFormat format) const
{
    return Clone(rect.X, rect.Y, rect.Width, rect.Height, format);
}

Bitmap* Bitmap::Clone(INT x, INT y, INT width, INT height, PixelFormat format) const
{
    // The library's copy of pixels of fewer than eight bits loses those of a row's last, partly
    // filled byte (the last columns of a one-bit picture of 37 columns): such a picture asked for
    // in a format of its own is read straight from the source.
    PixelFormat have = PixelFormatUndefined;
    GdipGetImagePixelFormat(reinterpret_cast<GpImage*>(Native()), &have);
    // A one-bit source asked for in 24 bits takes this path. Asked for in one bit, in another
    // indexed format or in PixelFormatDontCare, it goes to the library's clone below.
    if (have != PixelFormatUndefined && GetPixelFormatSize(have) < 8 && format != PixelFormatDontCare && format != have &&
        !(format & PixelFormatIndexed)) {
        GpBitmap* converted = nullptr;
        // The area is checked against the source's size in there, so one reaching outside gives
        // InvalidParameter and a null result.
        if (SetStatus(ConvertedArea(Native(), Rect(x, y, width, height), format, &converted)) != Ok)
            return nullptr;
        Bitmap* bitmap = new Bitmap();
        bitmap->SetNativeImage(reinterpret_cast<GpImage*>(converted));
        return bitmap;
    }
    GpBitmap* clone = nullptr;
    if (SetStatus(GdipCloneBitmapAreaI(x, y, width, height, format, Native(), &clone)) != Ok)
        return nullptr;
    return TakeClone(clone, format);
}

Bitmap* Bitmap::Clone(const RectF& rect, PixelFormat format) const
{
    return Clone(rect.X, rect.Y, rect.Width, rect.Height, format);
}

Bitmap* Bitmap::Clone(REAL x, REAL y, REAL width, REAL height, PixelFormat format) const
{
    GpBitmap* clone = nullptr;
    if (SetStatus(GdipCloneBitmapArea(x, y, width, height, format, Native(), &clone)) != Ok)
        return nullptr;
    return TakeClone(clone, format);
}

// The status of the conversion is recorded on this bitmap, not on the returned one. A failed
// conversion still returns a bitmap, holding the clone in the format the library gave it, so a
// caller that depends on the format has to check it. The caller owns the result.
Bitmap* Bitmap::TakeClone(GpBitmap* clone, PixelFormat format) const
{
    GpBitmap* result = nullptr;
    SetStatus(InFormat(clone, format, &result));
    Bitmap* bitmap = new Bitmap();
    bitmap->SetNativeImage(reinterpret_cast<GpImage*>(result));
    return bitmap;
}

Bitmap* Bitmap::FromFile(const WCHAR* filename, BOOL useEmbeddedColorManagement)
{
    return new Bitmap(filename, useEmbeddedColorManagement);
}

Status Bitmap::LockBits(const Rect* rect, UINT flags, PixelFormat format, BitmapData* lockedBitmapData)
{
    const UINT width = GetWidth(), height = GetHeight();
    // past the library's largest side the pixels may sit behind a broken surface: refused
    if (width > UINT(kMaxBitmapSide) || height > UINT(kMaxBitmapSide))
        return SetStatus(ValueOverflow);
    const UINT bytesPerPixel = GetPixelFormatSize(format) / 8;
    // Only a true part in a format of whole bytes, locked into the library's own memory, is
    // handled here. No rectangle, the full rectangle, a caller's buffer or a format under 8 bits
    // goes straight to the library.
    const bool part = rect && lockedBitmapData && !(flags & ImageLockModeUserInputBuf) && bytesPerPixel > 0 &&
                      !(rect->X == 0 && rect->Y == 0 && UINT(rect->Width) == width && UINT(rect->Height) == height);
    if (!part)
        return SetStatus(GdipBitmapLockBits(Native(), rect, flags, format, lockedBitmapData));
    // There is a single wholeLock, so a second partial lock would overwrite the data the first
    // one's unlock needs.
    if (partialLock)
        return SetStatus(WrongState);
    if (rect->X < 0 || rect->Y < 0 || rect->Width <= 0 || rect->Height <= 0 ||
        std::int64_t(rect->X) + rect->Width > std::int64_t(width) ||
        std::int64_t(rect->Y) + rect->Height > std::int64_t(height))
        return SetStatus(InvalidParameter);
    const Rect all(0, 0, INT(width), INT(height));
    wholeLock = BitmapData();
    // read as well: the whole lock is written back, and the pixels outside the part must survive
    Status s = GdipBitmapLockBits(Native(), &all, flags | ImageLockModeRead, format, &wholeLock);
    if (s != Ok)
        return SetStatus(s);
    // Set only after the lock succeeded, as UnlockBits takes it to mean that wholeLock is valid.
    partialLock = true;
    *lockedBitmapData = BitmapData();
    lockedBitmapData->Width = UINT(rect->Width);
    lockedBitmapData->Height = UINT(rect->Height);
    // The stride is that of the whole bitmap, so the caller must step rows by Stride and not by
    // the part's width. For a part at X 10, Y 2 with 4 bytes a pixel and a stride of 400, Scan0
    // lies 2 * 400 + 10 * 4 = 840 bytes into the whole.
    lockedBitmapData->Stride = wholeLock.Stride;
    lockedBitmapData->PixelFormat = wholeLock.PixelFormat;
    lockedBitmapData->Scan0 = static_cast<BYTE*>(wholeLock.Scan0) + std::ptrdiff_t(rect->Y) * wholeLock.Stride +
                              std::ptrdiff_t(rect->X) * bytesPerPixel;
    return SetStatus(Ok);
}

Status Bitmap::UnlockBits(BitmapData* lockedBitmapData)
{
    // The library knows only the whole lock, so that is what it gets back; the caller's data is
    // not read in this case. The flag is cleared first, so even a failing unlock lets a new
    // partial lock be tried.
    if (partialLock) {
        partialLock = false;
        return SetStatus(GdipBitmapUnlockBits(Native(), &wholeLock));
    }
    return SetStatus(GdipBitmapUnlockBits(Native(), lockedBitmapData));
}

Status Bitmap::GetPixel(INT x, INT y, Color* color)
{
    if (!color)
        return SetStatus(InvalidParameter);
    ARGB argb = 0;
    Status s = SetStatus(GdipBitmapGetPixel(Native(), x, y, &argb));
    // On failure the caller's colour keeps its former value.
    if (s == Ok)
        color->SetValue(argb);
    return s;
}

Status Bitmap::SetPixel(INT x, INT y, const Color& color)
{
    return SetStatus(GdipBitmapSetPixel(Native(), x, y, color.GetValue()));
}

Status Bitmap::SetResolution(REAL xdpi, REAL ydpi)
{
    return SetStatus(GdipBitmapSetResolution(Native(), xdpi, ydpi));
}

} // namespace Gdiplus
