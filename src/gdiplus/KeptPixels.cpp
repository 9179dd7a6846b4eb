#include "gdiplus/KeptPixels.h"

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <vector>
#include "gdiplus/GdiplusAdditions.h"

namespace Gdiplus {

namespace {

struct Piece {
    BYTE* data = nullptr;
    size_t bytes = 0;
};

struct Kept {
    std::mutex lock;
    std::vector<Piece> pieces;
    size_t bytes = 0;
};

// Never destroyed: a bitmap that a static object deletes at exit still gives its memory back
// to a live store.
Kept& TheKept()
{
    static Kept* kept = new Kept;
    return *kept;
}

// Memory of `bytes`: a kept piece of that size, cleared where clear is set (cleared tells), or
// fresh zeroed memory (its pages come zeroed from the system when first touched, so parts never
// drawn cost nothing).
BYTE* TakePixels(size_t bytes, bool clear, bool& cleared)
{
    cleared = true;
    Kept& kept = TheKept();
    BYTE* data = nullptr;
    {
        std::lock_guard<std::mutex> hold(kept.lock);
        for (size_t i = kept.pieces.size(); i-- > 0;) {
            if (kept.pieces[i].bytes == bytes) {
                data = kept.pieces[i].data;
                kept.pieces.erase(kept.pieces.begin() + std::ptrdiff_t(i));
                kept.bytes -= bytes;
                break;
            }
        }
    }
    if (data != nullptr) {
        if (clear)
            std::memset(data, 0, bytes);
        cleared = clear;
        return data;
    }
    return static_cast<BYTE*>(std::calloc(bytes, 1));
}

// Keeps the memory, freeing the oldest pieces kept where the budget would be passed.
void GivePixelsBack(BYTE* data, size_t bytes)
{
    if (bytes > kKeptPixelsMaxBytes) {
        std::free(data);
        return;
    }
    Kept& kept = TheKept();
    std::vector<Piece> dropped;
    {
        std::lock_guard<std::mutex> hold(kept.lock);
        kept.pieces.push_back({data, bytes});
        kept.bytes += bytes;
        size_t oldest = 0;
        while (kept.bytes > kKeptPixelsMaxBytes) {
            dropped.push_back(kept.pieces[oldest]);
            kept.bytes -= kept.pieces[oldest].bytes;
            ++oldest;
        }
        kept.pieces.erase(kept.pieces.begin(), kept.pieces.begin() + std::ptrdiff_t(oldest));
    }
    for (const Piece& piece : dropped)
        std::free(piece.data);
}

// A bitmap over kept pixel memory: the library's image goes first, then the memory is kept.
// (A bitmap too small for its memory to be kept frees it instead.)
class KeptPixelsBitmap final : public Bitmap {
public:
    KeptPixelsBitmap(INT width, INT height, PixelFormat format, BYTE* pixels, size_t bytes, bool keep = true)
        : Bitmap(width, height, width * 4, format, pixels), pixels(pixels), bytes(bytes), keep(keep)
    {
    }
    BYTE* Pixels() const { return pixels; }
    ~KeptPixelsBitmap() override
    {
        if (nativeImage != nullptr)
            GdipDisposeImage(nativeImage);
        nativeImage = nullptr;
        if (keep)
            GivePixelsBack(pixels, bytes);
        else
            std::free(pixels);
    }

private:
    BYTE* pixels;
    size_t bytes;
    bool keep;
};

// The pixel bytes of a 32-bit ARGB or PARGB bitmap of the size; 0 for any other.
size_t PixelBytes(INT width, INT height, PixelFormat format)
{
    const bool kind = format == PixelFormat32bppPARGB || format == PixelFormat32bppARGB;
    const bool fits = width > 0 && height > 0 && width <= kMaxBitmapSide && height <= kMaxBitmapSide;
    return kind && fits ? size_t(width) * size_t(height) * 4 : 0;
}

Bitmap* NewBitmap(INT width, INT height, PixelFormat format, bool clear, bool& cleared)
{
    cleared = true;
    const size_t bytes = PixelBytes(width, height, format);
    if (bytes < kKeptPixelsMinBytes)
        return new Bitmap(width, height, format);
    BYTE* pixels = TakePixels(bytes, clear, cleared);
    if (pixels == nullptr)
        return new Bitmap(width, height, format);
    return new KeptPixelsBitmap(width, height, format, pixels, bytes);
}

} // namespace

Bitmap* NewClearedBitmap(INT width, INT height, PixelFormat format)
{
    bool cleared = true;
    return NewBitmap(width, height, format, true, cleared);
}

Bitmap* NewBitmapToClear(INT width, INT height, PixelFormat format, bool& cleared)
{
    return NewBitmap(width, height, format, false, cleared);
}

Bitmap* NewClearedBitmapWithPixels(INT width, INT height, PixelFormat format)
{
    const size_t bytes = PixelBytes(width, height, format);
    if (bytes == 0 || bytes >= kKeptPixelsMinBytes)
        return NewClearedBitmap(width, height, format);
    auto* pixels = static_cast<BYTE*>(std::calloc(bytes, 1));
    if (pixels == nullptr)
        return new Bitmap(width, height, format);
    return new KeptPixelsBitmap(width, height, format, pixels, bytes, false);
}

BYTE* KeptPixelsOf(Bitmap* bitmap)
{
    auto* kept = dynamic_cast<KeptPixelsBitmap*>(bitmap);
    return kept != nullptr ? kept->Pixels() : nullptr;
}

KeptPixelsCount KeptPixels()
{
    Kept& kept = TheKept();
    std::lock_guard<std::mutex> hold(kept.lock);
    return {kept.pieces.size(), kept.bytes};
}

void FreeKeptPixels()
{
    Kept& kept = TheKept();
    std::vector<Piece> pieces;
    {
        std::lock_guard<std::mutex> hold(kept.lock);
        pieces.swap(kept.pieces);
        kept.bytes = 0;
    }
    for (const Piece& piece : pieces)
        std::free(piece.data);
}

} // namespace Gdiplus
