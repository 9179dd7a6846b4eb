#pragma once
// Bitmaps whose pixel memory is kept, when they are deleted, for the next one of the same size.
// A big bitmap costs mostly its fresh memory: the system hands out zeroed pages one page fault
// at a time (tens of milliseconds for a 4,096 x 4,096 map), where clearing memory already in
// use takes a few. Every map opened makes its back buffer, its canvas and its combined landmass
// bitmaps again; made through here, they reuse the memory of the last map's.

#include <cstddef>
#include "gdiplus/Bitmap.h"

namespace Gdiplus {

// A bitmap equal to `new Bitmap(width, height, format)` (every pixel byte zero, the same
// format, size, flags and resolution), deleted as any bitmap. A 32-bit ARGB or PARGB bitmap of
// at least kKeptPixelsMinBytes takes its pixels from kept memory of its size where there is
// some (cleared here), else from memory whose pages are zeroed only when first touched; other
// bitmaps are made as `new Bitmap` makes them. Check GetLastStatus as for any bitmap.
Bitmap* NewClearedBitmap(INT width, INT height, PixelFormat format);

// The same, over memory of its own at any size for a 32-bit ARGB or PARGB bitmap (kept memory
// as above for the big ones, memory freed with the bitmap for the rest), so that
// KeptPixelsOf finds its pixels.
Bitmap* NewClearedBitmapWithPixels(INT width, INT height, PixelFormat format);

// Pixel memory of this many bytes and more is kept (a 1,448 x 1,448 bitmap and up), at most
// kKeptPixelsMaxBytes of it in all (four 4,096 x 4,096 bitmaps): past that the oldest kept
// pieces are freed.
constexpr size_t kKeptPixelsMinBytes = size_t(8) << 20;
constexpr size_t kKeptPixelsMaxBytes = size_t(256) << 20;

// As NewClearedBitmap, but a bitmap over a kept piece of memory keeps what the piece held, and
// cleared is false: clearing its pixels (KeptPixelsOf) is then the caller's, who may share the
// work out between threads. Any other bitmap comes cleared.
Bitmap* NewBitmapToClear(INT width, INT height, PixelFormat format, bool& cleared);

// The pixel memory under a bitmap NewClearedBitmap, NewBitmapToClear or
// NewClearedBitmapWithPixels made over memory of its own (rows of width * 4 bytes, top row first;
// as made, before anything replaces its image), else null. Other bitmaps over the same memory
// draw into it: threads that each draw through one of their own, clipped to rows of their own,
// fill one bitmap together.
BYTE* KeptPixelsOf(Bitmap* bitmap);

// The kept pieces of pixel memory and their bytes in all.
struct KeptPixelsCount {
    size_t pieces = 0;
    size_t bytes = 0;
};
KeptPixelsCount KeptPixels();
// Frees every kept piece.
void FreeKeptPixels();

} // namespace Gdiplus
