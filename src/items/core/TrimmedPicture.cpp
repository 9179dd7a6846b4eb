// The inked part of an item's cached picture, and where it lies in the whole picture.
#include "items/core/TrimmedPicture.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <memory>

using namespace Gdiplus;

namespace trimmedpicture {

namespace {

std::atomic<bool> g_enabled{true};

// A picture cut from a whole one, with its place in that one.
class CCutPicture : public Bitmap
{
public:
    CCutPicture(INT width, INT height, Point offset) : Bitmap(width, height, PixelFormat32bppPARGB), offset(offset) {}
    const Point offset;
};

} // namespace

bool Enabled()
{
    return g_enabled;
}

void SetEnabled(bool on)
{
    g_enabled = on;
}

Point OffsetOf(const Bitmap* picture)
{
    const auto* cut = dynamic_cast<const CCutPicture*>(picture);
    return cut != nullptr ? cut->offset : Point(0, 0);
}

Bitmap* Trimmed(Bitmap* picture)
{
    if (picture == nullptr || dynamic_cast<CCutPicture*>(picture) != nullptr ||
        picture->GetPixelFormat() != PixelFormat32bppPARGB)
        return nullptr;
    const INT W = INT(picture->GetWidth()), H = INT(picture->GetHeight());
    if (W <= 2 * kMargin || H <= 2 * kMargin)
        return nullptr;
    const Rect all(0, 0, W, H);
    BitmapData data;
    if (picture->LockBits(&all, ImageLockModeRead, PixelFormat32bppPARGB, &data) != Ok || data.Scan0 == nullptr)
        return nullptr;
    const auto row = [&](INT y) {
        return reinterpret_cast<const std::uint32_t*>(static_cast<const BYTE*>(data.Scan0) + std::ptrdiff_t(y) * data.Stride);
    };
    // The inked box: the first and last rows with a pixel that is not all zero, and the first
    // and last such columns among them.
    INT top = 0, bottom = H - 1;
    const auto blank = [&](INT y) {
        const std::uint32_t* pixels = row(y);
        return std::all_of(pixels, pixels + W, [](std::uint32_t p) { return p == 0; });
    };
    while (top < H && blank(top))
        ++top;
    while (bottom > top && blank(bottom))
        --bottom;
    INT left = W, right = -1;
    for (INT y = top; y <= bottom && top < H; ++y) {
        const std::uint32_t* pixels = row(y);
        INT x = 0;
        while (x < std::min(left, W) && pixels[x] == 0)
            ++x;
        left = std::min(left, x);
        INT r = W - 1;
        while (r > std::max(right, 0) && pixels[r] == 0)
            --r;
        right = std::max(right, r);
    }
    if (top >= H || right < left) {
        // no ink at all: a picture of a margin's pixels stands for it
        top = bottom = left = right = 0;
    }
    const INT x0 = std::max(left - kMargin, 0), y0 = std::max(top - kMargin, 0);
    const INT x1 = std::min(right + 1 + kMargin, W), y1 = std::min(bottom + 1 + kMargin, H);
    const INT w = x1 - x0, h = y1 - y0;
    if (double(w) * double(h) > 0.9 * double(W) * double(H)) {
        picture->UnlockBits(&data);
        return nullptr;
    }
    std::unique_ptr<CCutPicture> cut(new CCutPicture(w, h, Point(x0, y0)));
    BitmapData into;
    const Rect part(0, 0, w, h);
    bool copied = false;
    if (cut->GetLastStatus() == Ok &&
        cut->LockBits(&part, ImageLockModeWrite, PixelFormat32bppPARGB, &into) == Ok && into.Scan0 != nullptr) {
        for (INT y = 0; y < h; ++y)
            std::memcpy(static_cast<BYTE*>(into.Scan0) + std::ptrdiff_t(y) * into.Stride, row(y0 + y) + x0,
                        size_t(w) * 4);
        copied = cut->UnlockBits(&into) == Ok;
    }
    picture->UnlockBits(&data);
    return copied ? cut.release() : nullptr;
}

} // namespace trimmedpicture
