#pragma once
// The bitmaps the overlays draw into: sizes are checked before anything is allocated, so that a
// size read from a file or a template cannot ask for a huge or impossible bitmap.
namespace Gdiplus {
class Bitmap;
}

// Largest pixel count of an overlay bitmap (1 GiB of 32-bit pixels).
inline constexpr long long kMaxOverlayBitmapPixels = 1LL << 28;

// Whether a bitmap of that size may be made (both sides at least 1, at most the graphics
// library's largest side).
bool IsOverlayBitmapSizeAllowed(long long width, long long height);
// A transparent 32-bit premultiplied ARGB bitmap, or null when the size is not allowed or the
// graphics library could not make it.
Gdiplus::Bitmap* NewOverlayBitmap(long long width, long long height);
