// Raster effects on 32-bit premultiplied bitmaps: Stack Blur with an optional tint, alpha masks
// and soft-edge masks. Larger images are split into bands run on worker threads.
#include "geometry/Utilities.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <new>
#include <vector>
#include <wx/thread.h>
#include "geometry/tasks/AlphaMaskTask.h"
#include "geometry/tasks/BlurTask.h"
#include "geometry/PixelLoops.h"

using namespace Gdiplus;

namespace {

// Images up to this many pixels are processed on the calling thread.
constexpr std::uint64_t kPixelsPerBand = 90000;

// The processor count is asked only of jobs large enough to be split.
int BandsFor(std::uint64_t pixels)
{
    if (pixels <= kPixelsPerBand)
        return 1;
    return CUtilities::GetBandCount(pixels, wxThread::GetCPUCount());
}

// Runs one mask task per band: on the calling thread for a single band, otherwise each on its
// own thread, all joined before returning. first is the mask pointer or the constant alpha; tail
// the mask form's mask stride.
template <typename First, typename... Tail>
void RunAlphaMaskBands(int bands, std::uint8_t* data, First first, std::uint32_t width, std::uint32_t height,
                       std::int32_t stride, Tail... tail)
{
    if (bands <= 1) {
        CAlphaMaskTask task(data, first, width, height, stride, 1, 0, tail...);
        task.AlphaMaskJob();
        return;
    }
    std::vector<std::unique_ptr<CAlphaMaskTask>> tasks;
    tasks.reserve(size_t(bands));
    for (int k = 0; k < bands; ++k) {
        tasks.push_back(std::make_unique<CAlphaMaskTask>(data, first, width, height, stride, bands, k, tail...));
        tasks.back()->Start();
    }
    for (auto& task : tasks)
        task->Wait();
}

// Bytes between the queues of two bands: 8 x radius + 4 rounded up to whole cache lines, so that
// threads writing their own queues never share a line.
constexpr size_t kCacheLine = 64;
size_t QueueSlice(std::uint32_t radius)
{
    return (8 * size_t(radius) + 4 + kCacheLine - 1) / kCacheLine * kCacheLine;
}

// One pass (step 1 the rows, 2 the columns) of the blur over the image, in bands.
void BlurPass(std::uint8_t* pixels, std::uint32_t width, std::uint32_t height, std::uint32_t radius, int step,
              std::uint8_t* queues)
{
    const int bands = BandsFor(std::uint64_t(width) * height);
    if (bands <= 1) {
        CBlurTask task(pixels, width, height, radius, 1, 0, step, queues);
        task.StackblurJob();
        return;
    }
    const size_t queueBytes = QueueSlice(radius);
    std::vector<std::unique_ptr<CBlurTask>> tasks;
    tasks.reserve(size_t(bands));
    for (int k = 0; k < bands; ++k) {
        tasks.push_back(std::make_unique<CBlurTask>(pixels, width, height, radius, bands, k, step,
                                                    queues + size_t(k) * queueBytes));
        tasks.back()->Start();
    }
    for (auto& task : tasks)
        task->Wait();
}

// Whether every pixel's alpha is the first one's.
VLT_PIXEL_LOOP bool UniformAlpha(const std::uint8_t* scan0, std::uint32_t width, std::uint32_t height, std::ptrdiff_t stride)
{
    const std::uint8_t first = scan0[3];
    for (std::uint32_t y = 0; y < height; ++y) {
        const std::uint8_t* row = scan0 + std::ptrdiff_t(y) * stride;
        for (std::uint32_t x = 0; x < width; ++x)
            if (row[size_t(x) * 4 + 3] != first)
                return false;
    }
    return true;
}

// The box of the pixels with non-zero alpha; empty when every alpha is zero.
VLT_PIXEL_LOOP Rect InkedBox(const std::uint8_t* scan0, std::uint32_t width, std::uint32_t height, std::ptrdiff_t stride)
{
    std::uint32_t x0 = width, x1 = 0, y0 = height, y1 = 0;
    for (std::uint32_t y = 0; y < height; ++y) {
        const std::uint8_t* row = scan0 + std::ptrdiff_t(y) * stride;
        std::uint32_t first = 0;
        while (first < width && row[size_t(first) * 4 + 3] == 0)
            ++first;
        if (first == width)
            continue;
        std::uint32_t last = width - 1;
        while (row[size_t(last) * 4 + 3] == 0)
            --last;
        x0 = std::min(x0, first);
        x1 = std::max(x1, last + 1);
        y0 = std::min(y0, y);
        y1 = y + 1;
    }
    if (y1 == 0)
        return Rect();
    return Rect(INT(x0), INT(y0), INT(x1 - x0), INT(y1 - y0));
}

// The box grown by r + 1 on every side, within the image.
Rect GrownBox(const Rect& box, std::uint32_t width, std::uint32_t height, std::uint32_t r)
{
    const std::uint64_t grow = std::uint64_t(r) + 1;
    const std::uint64_t x0 = std::uint64_t(box.X), y0 = std::uint64_t(box.Y);
    const std::uint64_t x1 = x0 + std::uint64_t(box.Width), y1 = y0 + std::uint64_t(box.Height);
    const std::uint64_t left = x0 > grow ? x0 - grow : 0, top = y0 > grow ? y0 - grow : 0;
    const std::uint64_t right = std::min<std::uint64_t>(width, x1 + grow);
    const std::uint64_t bottom = std::min<std::uint64_t>(height, y1 + grow);
    return Rect(INT(left), INT(top), INT(right - left), INT(bottom - top));
}

} // namespace

int CUtilities::GetBandCount(std::uint64_t pixels, int processors)
{
    if (pixels <= kPixelsPerBand || processors < 2)
        return 1;
    return int(std::min<std::uint64_t>(pixels / kPixelsPerBand + 1, std::uint64_t(processors)));
}

void CUtilities::GetBandLines(std::uint32_t lines, int bands, int band, std::uint32_t& first, std::uint32_t& end)
{
    if (bands < 1 || band < 0 || band >= bands) {
        first = end = 0;
        return;
    }
    // 64-bit products: band x lines outgrows 32 bits on tall images split in many bands.
    first = std::uint32_t(std::uint64_t(band) * lines / std::uint64_t(bands));
    end = std::uint32_t((std::uint64_t(band) + 1) * lines / std::uint64_t(bands));
}

int CUtilities::ClampBlurRadius(double radius)
{
    if (!(radius > 0))
        return 0;
    if (radius >= kMaxBlurRadius)
        return kMaxBlurRadius;
    return int(radius);
}

VLT_PIXEL_LOOP void CUtilities::ApplyBlur(Bitmap* bitmap, int radius, BYTE red, BYTE green, BYTE blue, bool tint)
{
    if (!bitmap)
        return;
    const UINT width = bitmap->GetWidth();
    const UINT height = bitmap->GetHeight();
    const std::uint32_t r = std::uint32_t(ClampBlurRadius(radius));

    const Rect all(0, 0, INT(width), INT(height));
    BitmapData data;
    if (bitmap->LockBits(&all, ImageLockModeRead | ImageLockModeWrite, PixelFormat32bppPARGB, &data) != Ok)
        return;
    if (!data.Scan0) {
        bitmap->UnlockBits(&data);
        return;
    }
    auto* const scan0 = static_cast<std::uint8_t*>(data.Scan0);
    const size_t rowBytes = size_t(width) * 4;
    // The blur of a uniform alpha is itself (the sums divide back exactly): such an image (the
    // inside or the outside of a soft edge seen close up) is left as it is.
    if (!tint && width > 0 && height > 0 && UniformAlpha(scan0, width, height, data.Stride)) {
        bitmap->UnlockBits(&data);
        return;
    }

    // The blur reads r pixels to either side along each pass and repeats a line's end pixel past
    // it: a row of zero alpha stays zero in the row pass, and outside the box of non-zero alpha
    // grown by r + 1 every alpha stays zero, while within that box (a soft edge's mask with its
    // transparent margins) the blur of the box alone is the blur of the whole, as the box's edge
    // pixels are zero where its edge is not the image's.
    const Rect inked = width == 0 || height == 0 ? Rect()
                       : ShortcutsAllowed()      ? InkedBox(scan0, width, height, data.Stride)
                                                 : Rect(0, 0, INT(width), INT(height));
    if (inked.Width > 0 && inked.Height > 0) {
        const Rect box = GrownBox(inked, width, height, r);
        const UINT bw = UINT(box.Width), bh = UINT(box.Height);
        const size_t boxRow = size_t(bw) * 4;
        std::unique_ptr<std::uint8_t[]> buffer(new (std::nothrow) std::uint8_t[
            size_t(BandsFor(std::uint64_t(width) * height)) * QueueSlice(r) + kCacheLine]);
        // The blur addresses rows exactly 4 x width bytes apart: a packed bitmap is blurred in
        // place, its rows from the first to the last one with any alpha, then its columns along
        // the box's rows; one over padded caller memory is blurred in a packed copy of the box.
        std::unique_ptr<std::uint8_t[]> packed;
        const bool inPlace = data.Stride == std::ptrdiff_t(rowBytes);
        if (!inPlace)
            packed.reset(new (std::nothrow) std::uint8_t[boxRow * bh]);
        if (!buffer || (!inPlace && !packed)) {
            bitmap->UnlockBits(&data);
            return;
        }
        std::uint8_t* const queues =
            buffer.get() + (kCacheLine - reinterpret_cast<std::uintptr_t>(buffer.get()) % kCacheLine) % kCacheLine;
        if (inPlace) {
            BlurPass(scan0 + size_t(inked.Y) * rowBytes, width, UINT(inked.Height), r, 1, queues);
            BlurPass(scan0 + size_t(box.Y) * rowBytes, width, bh, r, 2, queues);
        } else {
            std::uint8_t* const corner = scan0 + std::ptrdiff_t(box.Y) * data.Stride + std::ptrdiff_t(box.X) * 4;
            std::uint8_t* const pixels = packed.get();
            for (UINT y = 0; y < bh; ++y)
                std::memcpy(pixels + y * boxRow, corner + std::ptrdiff_t(y) * data.Stride, boxRow);
            BlurPass(pixels, bw, bh, r, 1, queues);
            BlurPass(pixels, bw, bh, r, 2, queues);
            // only the alpha is blurred
            for (UINT y = 0; y < bh; ++y) {
                std::uint8_t* row = corner + std::ptrdiff_t(y) * data.Stride;
                for (UINT x = 0; x < bw; ++x)
                    row[size_t(x) * 4 + 3] = pixels[y * boxRow + size_t(x) * 4 + 3];
            }
        }
    }

    if (tint && width > 0 && height > 0) {
        for (UINT y = 0; y < height; ++y) {
            for (UINT x = 0; x < width; ++x) {
                std::uint8_t* p = scan0 + std::ptrdiff_t(y) * data.Stride + std::ptrdiff_t(x) * 4;
                const unsigned a = p[3];
                p[0] = std::uint8_t((a * blue + 128) >> 8);
                p[1] = std::uint8_t((a * green + 128) >> 8);
                p[2] = std::uint8_t((a * red + 128) >> 8);
            }
        }
    }
    bitmap->UnlockBits(&data);
}

void CUtilities::ApplyAlphaMask(Bitmap* bitmap, BYTE alpha, const Rect& rect)
{
    if (!bitmap)
        return;
    const std::int64_t w = bitmap->GetWidth();
    const std::int64_t h = bitmap->GetHeight();

    Rect area(0, 0, INT(w), INT(h));
    if (rect.Width != 0 && rect.Height != 0) {
        std::int64_t x = rect.X, y = rect.Y, cw = rect.Width, ch = rect.Height;
        if (x < 0) {
            cw += x;
            x = 0;
        }
        if (y < 0) {
            ch += y;
            y = 0;
        }
        if (x + cw > w)
            cw = w - x;
        if (y + ch > h)
            ch = h - y;
        // A rectangle wholly outside the bitmap stands for the whole bitmap.
        if (cw >= 0 && ch >= 0)
            area = Rect(INT(x), INT(y), INT(cw), INT(ch));
    }

    // The whole bitmap is locked and the rectangle addressed inside it: libgdiplus writes the
    // pixels of a locked part back to the bitmap's top left corner on unlock.
    const Rect all(0, 0, INT(w), INT(h));
    BitmapData data;
    if (bitmap->LockBits(&all, ImageLockModeRead | ImageLockModeWrite, PixelFormat32bppPARGB, &data) != Ok)
        return;
    if (data.Scan0 && area.Width > 0 && area.Height > 0) {
        auto* const pixels = static_cast<std::uint8_t*>(data.Scan0) + std::ptrdiff_t(area.Y) * data.Stride +
                             std::ptrdiff_t(area.X) * 4;
        const std::uint32_t width = std::uint32_t(area.Width), height = std::uint32_t(area.Height);
        RunAlphaMaskBands(BandsFor(std::uint64_t(width) * height), pixels, std::uint8_t(alpha), width, height,
                          data.Stride);
    }
    bitmap->UnlockBits(&data);
}

void CUtilities::ApplyAlphaMask(Bitmap* target, Bitmap* mask)
{
    if (!target || !mask)
        return;
    const UINT width = target->GetWidth();
    const UINT height = target->GetHeight();
    const Rect all(0, 0, INT(width), INT(height));

    BitmapData maskData;
    if (mask->LockBits(&all, ImageLockModeRead, PixelFormat32bppPARGB, &maskData) != Ok)
        return;
    BitmapData data;
    if (target->LockBits(&all, ImageLockModeRead | ImageLockModeWrite, PixelFormat32bppPARGB, &data) != Ok) {
        mask->UnlockBits(&maskData);
        return;
    }
    if (data.Scan0 && maskData.Scan0) {
        auto* const pixels = static_cast<std::uint8_t*>(data.Scan0);
        const auto* const maskPixels = static_cast<const std::uint8_t*>(maskData.Scan0);
        const std::int32_t stride = data.Stride, maskStride = maskData.Stride;
        RunAlphaMaskBands(BandsFor(std::uint64_t(width) * height), pixels, maskPixels, width, height, stride,
                          maskStride);
    }
    target->UnlockBits(&data);
    mask->UnlockBits(&maskData);
}

std::unique_ptr<Region> CUtilities::SoftEdgeArea(GraphicsPath* path, const RectF& rect, bool relative, double spread)
{
    if (!path)
        return nullptr;
    std::unique_ptr<GraphicsPath> shape(path->Clone());
    if (!shape)
        return nullptr;
    if (!relative) {
        Matrix move(1.0f, 0.0f, 0.0f, 1.0f, -rect.X, -rect.Y);
        shape->Transform(&move);
    }
    std::unique_ptr<GraphicsPath> band(shape->Clone());
    std::unique_ptr<GraphicsPath> area(shape->Clone());
    if (!band || !area)
        return nullptr;

    // A spread read from a file may be negative or not a number: no fade then.
    const double half = spread > 0 ? spread * 0.5 : 0.0;
    Pen pen(Color(0xFFFF0000), REAL(half));
    pen.SetLineCap(LineCapRound, LineCapRound, DashCapRound);
    pen.SetLineJoin(LineJoinRound);

    // The band along the outline, cut out of the area: the area shrunk by the band's reach.
    CUtilities utilities;
    utilities.Widen(band.get(), &pen, true, 0.25);
    Region bandRegion(band.get());
    auto areaRegion = std::make_unique<Region>(area.get());
    areaRegion->Exclude(&bandRegion);
    return areaRegion;
}

void CUtilities::FillSoftEdgeMask(Graphics* graphics, Bitmap* bitmap, const Region& area, double spread)
{
    if (!graphics || !bitmap)
        return;
    SolidBrush black(Color(0xFF000000));
    graphics->FillRegion(&black, &area);
    ApplyBlur(bitmap, ClampBlurRadius(spread > 0 ? spread * 0.5 : 0.0), 255, 255, 255, false);
}

void CUtilities::GetSoftEdgeMask(Graphics* graphics, Bitmap* bitmap, GraphicsPath* path, const RectF& rect,
                                 bool relative, double spread)
{
    if (!graphics || !bitmap || !path)
        return;
    if (const std::unique_ptr<Region> area = SoftEdgeArea(path, rect, relative, spread))
        FillSoftEdgeMask(graphics, bitmap, *area, spread);
}
