#pragma once
// Cached pictures that many items draw alike (a name repeated at one size and look), kept once:
// each item holds a bitmap of its own over the one copy of the pixels, and the pixels go when the
// last bitmap over them and the table that found them let go. Nothing draws into the shared
// pixels: an item about to draw into its picture first takes a copy of its own (OwnPixels).
#include <cstdint>
#include <memory>
#include <vector>
#include "gdiplus/Gdiplus.h"

namespace sharedpicture {

// A picture's pixels: rows of width x 4 bytes, premultiplied ARGB, top row first.
struct Pixels {
    Gdiplus::INT width = 0, height = 0;
    std::vector<std::uint8_t> bytes;
};

// The bitmap's pixels when it is width x height; null when they cannot be read.
std::shared_ptr<const Pixels> Read(Gdiplus::Bitmap* bitmap, Gdiplus::INT width, Gdiplus::INT height);

// A bitmap drawing the pixels in place, holding them while it lives; null when none can be made.
Gdiplus::Bitmap* Over(std::shared_ptr<const Pixels> pixels);

// Whether the bitmap draws pixels that other bitmaps may draw too.
bool IsShared(const Gdiplus::Bitmap* bitmap);

// Before drawing into the bitmap in the slot: a shared one is replaced by one holding a copy of
// its pixels. False when the copy cannot be made (the slot then holds no bitmap).
bool OwnPixels(Gdiplus::Bitmap** slot);

// The pixels' bytes every shared bitmap alive draws, each copy counted once, and how many
// bitmaps draw them (for tests and the memory figures).
struct Count {
    std::size_t bitmaps = 0;
    std::size_t bytes = 0;
};
Count Shared();

} // namespace sharedpicture
