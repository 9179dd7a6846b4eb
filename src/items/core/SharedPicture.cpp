// Pictures kept once for every item that draws them alike.
#include "items/core/SharedPicture.h"

#include <cstring>
#include <mutex>
#include <unordered_map>
#include "gdiplus/GdiplusFlat.h"

using namespace Gdiplus;

namespace sharedpicture {

namespace {

// The bitmaps alive over each copy of shared pixels.
struct Users {
    // Guards the map and both totals, which change together.
    std::mutex lock;
    // Keyed by the address of the copy, so two equal pictures read separately count as two.
    std::unordered_map<const Pixels*, std::size_t> counts;
    std::size_t bitmaps = 0, bytes = 0;
};

// Never destroyed: a bitmap a static object deletes at exit still finds it.
Users& TheUsers()
{
    static Users* users = new Users;
    return *users;
}

// A bitmap whose image points straight into the shared bytes. It holds a reference to them for its
// whole life and enters itself in the counts on construction and leaves them on destruction.
class CSharedPicture final : public Bitmap
{
public:
    // The base is built before the member, so shared is still set while its size and data are
    // read. Moving the pointer afterwards does not move the bytes.
    explicit CSharedPicture(std::shared_ptr<const Pixels> shared)
        : Bitmap(shared->width, shared->height, shared->width * 4, PixelFormat32bppPARGB,
                 // the library reads them only: nothing draws into a shared picture
                 const_cast<BYTE*>(shared->bytes.data())),
          pixels(std::move(shared))
    {
        Users& users = TheUsers();
        const std::lock_guard<std::mutex> hold(users.lock);
        // Bytes are added for the first bitmap over a copy only: two bitmaps over one 100 x 50
        // picture give bitmaps = 2 and bytes = 20000.
        if (users.counts[pixels.get()]++ == 0)
            users.bytes += pixels->bytes.size();
        ++users.bitmaps;
    }
    ~CSharedPicture() override
    {
        // the library's image goes before the pixels under it
        if (nativeImage != nullptr)
            GdipDisposeImage(nativeImage);
        // Members are destroyed before the base, so the image is disposed of above while pixels
        // still lives. The null keeps the base destructor from disposing of it again.
        nativeImage = nullptr;
        Users& users = TheUsers();
        const std::lock_guard<std::mutex> hold(users.lock);
        const auto it = users.counts.find(pixels.get());
        // The entry goes with its last bitmap; a later copy allocated at the same address then
        // starts from zero.
        if (--it->second == 0) {
            users.bytes -= pixels->bytes.size();
            users.counts.erase(it);
        }
        --users.bitmaps;
    }
    const Pixels& Shared() const { return *pixels; }

private:
    std::shared_ptr<const Pixels> pixels;
};

} // namespace

// The result is a copy, independent of the bitmap afterwards. A size that differs from the one
// asked for gives null, without scaling.
std::shared_ptr<const Pixels> Read(Bitmap* bitmap, INT width, INT height)
{
    if (bitmap == nullptr || width <= 0 || height <= 0 || INT(bitmap->GetWidth()) != width ||
        INT(bitmap->GetHeight()) != height)
        return nullptr;
    auto pixels = std::make_shared<Pixels>();
    pixels->width = width;
    pixels->height = height;
    const std::size_t row = std::size_t(width) * 4;
    pixels->bytes.resize(row * std::size_t(height));
    const Rect all(0, 0, width, height);
    BitmapData data;
    if (bitmap->LockBits(&all, ImageLockModeRead, PixelFormat32bppPARGB, &data) != Ok || data.Scan0 == nullptr)
        return nullptr;
    // Copied row by row because the locked rows may be padded or run bottom-up (a negative
    // stride), while the copy is tightly packed.
    for (INT y = 0; y < height; ++y)
        std::memcpy(pixels->bytes.data() + std::size_t(y) * row,
                    static_cast<const std::uint8_t*>(data.Scan0) + std::ptrdiff_t(y) * data.Stride, row);
    bitmap->UnlockBits(&data);
    return pixels;
}

// The caller owns the returned bitmap. The byte count must match the size exactly, since the
// library reads height rows of width x 4 bytes from the buffer with no check of its own.
Bitmap* Over(std::shared_ptr<const Pixels> pixels)
{
    if (!pixels || pixels->width <= 0 || pixels->height <= 0 ||
        pixels->bytes.size() != std::size_t(pixels->width) * std::size_t(pixels->height) * 4)
        return nullptr;
    std::unique_ptr<Bitmap> bitmap(new CSharedPicture(std::move(pixels)));
    return bitmap->GetLastStatus() == Ok ? bitmap.release() : nullptr;
}

bool IsShared(const Bitmap* bitmap)
{
    return dynamic_cast<const CSharedPicture*>(bitmap) != nullptr;
}

bool OwnPixels(Bitmap** slot)
{
    if (slot == nullptr)
        return true;
    // An empty slot and an ordinary bitmap both end here with true, left untouched.
    const auto* shared = dynamic_cast<const CSharedPicture*>(*slot);
    if (shared == nullptr)
        return true;
    const Pixels& from = shared->Shared();
    std::unique_ptr<Bitmap> own(new Bitmap(from.width, from.height, PixelFormat32bppPARGB));
    bool copied = false;
    if (own->GetLastStatus() == Ok) {
        const Rect all(0, 0, from.width, from.height);
        BitmapData data;
        if (own->LockBits(&all, ImageLockModeWrite, PixelFormat32bppPARGB, &data) == Ok && data.Scan0 != nullptr) {
            const std::size_t row = std::size_t(from.width) * 4;
            for (INT y = 0; y < from.height; ++y)
                std::memcpy(static_cast<std::uint8_t*>(data.Scan0) + std::ptrdiff_t(y) * data.Stride,
                            from.bytes.data() + std::size_t(y) * row, row);
            copied = own->UnlockBits(&data) == Ok;
        }
    }
    // Deleted only after the copying: this bitmap may hold the last reference to the pixels that
    // from refers to. It goes even when the copy failed.
    delete *slot;
    *slot = copied ? own.release() : nullptr;
    return copied;
}

Count Shared()
{
    Users& users = TheUsers();
    const std::lock_guard<std::mutex> hold(users.lock);
    return {users.bitmaps, users.bytes};
}

} // namespace sharedpicture
