#pragma once
// The size rule of the bitmaps items cache (their own and their combined ones), shared so that
// every cache refuses the same sizes.
#include "gdiplus/GdiplusTypes.h"

// The size of a cached bitmap of the bounds (each side rounded up); false when the bounds have no
// area, are not finite or are too large to allocate: no bitmap is made for them.
bool CachedBitmapSize(const Gdiplus::RectF& bounds, Gdiplus::INT& width, Gdiplus::INT& height);
