// The fonts configuration entry point and the window graphics (off-screen bitmap copied into a
// window's cairo context).
#include "gdiplus/GdiplusAdditions.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

using namespace Gdiplus;

int GdiplusLoadFontConfig(const char* path)
{
    FcConfig* config = FcInitLoadConfig();
    if (!config)
        return 0;
    if (path && *path) {
        // fontconfig looks for a relative name in its own configuration folder: make it
        // relative to the working folder, as any other path.
        std::error_code error;
        const std::filesystem::path absolute = std::filesystem::absolute(path, error);
        const std::string file = error ? std::string(path) : absolute.string();
        FcConfigParseAndLoad(config, reinterpret_cast<const FcChar8*>(file.c_str()), FcFalse);
    }
    // FcConfigSetCurrent builds the font list and takes its own reference.
    const FcBool current = FcConfigSetCurrent(config);
    FcConfigDestroy(config);
    return current ? 1 : 0;
}

namespace {

// What a window graphics adds to the library's graphics on its bitmap.
struct WindowSurface {
    cairo_t* target = nullptr;      // the window's context, referenced
    double targetX = 0, targetY = 0; // device position of the window's (0, 0)
    INT originX = 0, originY = 0, width = 0, height = 0, stride = 0;
    unsigned char* pixels = nullptr; // premultiplied ARGB, native byte order, as cairo's ARGB32
    // The image over the pixels, made for the window's surface (shared memory with the display
    // server where it has any, so that the copy to the window reads them in place); null when
    // the pixels are plain memory of our own.
    cairo_surface_t* image = nullptr;
    GpBitmap* bitmap = nullptr;

    ~WindowSurface()
    {
        if (bitmap)
            GdipDisposeImage(reinterpret_cast<GpImage*>(bitmap));
        if (image)
            cairo_surface_destroy(image);
        else
            std::free(pixels);
        if (target)
            cairo_destroy(target);
    }
};

// Live window graphics by handle. An entry leaves before its handle is freed, so a graphics
// the library later allocates at the same address is never found here.
std::mutex registryMutex;
std::unordered_map<GpGraphics*, std::unique_ptr<WindowSurface>>& Registry()
{
    static std::unordered_map<GpGraphics*, std::unique_ptr<WindowSurface>> registry;
    return registry;
}

void CopyToWindow(const WindowSurface& s, INT x, INT y, INT width, INT height)
{
    // The part of the rectangle the image covers (64-bit sums: no overflow at the int limits).
    const long long left = std::max<long long>(x, s.originX);
    const long long top = std::max<long long>(y, s.originY);
    const long long right = std::min<long long>(static_cast<long long>(x) + width,
                                                static_cast<long long>(s.originX) + s.width);
    const long long bottom = std::min<long long>(static_cast<long long>(y) + height,
                                                 static_cast<long long>(s.originY) + s.height);
    if (left >= right || top >= bottom)
        return;

    // The bitmap's own bytes as cairo's ARGB32 (the bitmap's 32bpp PARGB): its image, told that
    // they were written, or else a snapshot over them.
    cairo_surface_t* snapshot = nullptr;
    if (s.image) {
        cairo_surface_mark_dirty(s.image);
        snapshot = cairo_surface_reference(s.image);
    } else {
        snapshot = cairo_image_surface_create_for_data(s.pixels, CAIRO_FORMAT_ARGB32, s.width, s.height, s.stride);
    }
    cairo_t* cr = s.target;
    cairo_save(cr);
    cairo_matrix_t window;
    cairo_matrix_init_translate(&window, s.targetX, s.targetY);
    cairo_set_matrix(cr, &window);
    cairo_set_source_surface(cr, snapshot, s.originX, s.originY);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_rectangle(cr, static_cast<double>(left), static_cast<double>(top),
                    static_cast<double>(right - left), static_cast<double>(bottom - top));
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_surface_destroy(snapshot);
}

} // namespace

Status GdipFlushClip(GpGraphics* graphics, FlushIntention intention, INT x, INT y, INT width, INT height)
{
    if (!graphics)
        return InvalidParameter;
    // The library's flush reports its own busy state (set by GdipGetDC until GdipReleaseDC)
    // before it flushes the pending drawing of the graphics' surface.
    const Status flushed = GdipFlush(graphics, intention);
    if (flushed != Ok)
        return flushed;
    std::lock_guard<std::mutex> lock(registryMutex);
    auto found = Registry().find(graphics);
    if (found == Registry().end())
        return Ok;
    if (width > 0 && height > 0)
        CopyToWindow(*found->second, x, y, width, height);
    return Ok;
}

Status GdipFlushWindow(GpGraphics* graphics, FlushIntention intention)
{
    if (!graphics)
        return InvalidParameter;
    INT x = 0, y = 0, width = 0, height = 0;
    {
        std::lock_guard<std::mutex> lock(registryMutex);
        auto found = Registry().find(graphics);
        if (found == Registry().end())
            return GdipFlush(graphics, intention);
        x = found->second->originX;
        y = found->second->originY;
        width = found->second->width;
        height = found->second->height;
    }
    return GdipFlushClip(graphics, intention, x, y, width, height);
}

namespace {

Status CreateWindowGraphics(void* cairoContext, INT originX, INT originY, INT width, INT height, bool clear,
                            GpGraphics** graphics, BYTE** pixels, INT* rowStride)
{
    if (!graphics)
        return InvalidParameter;
    *graphics = nullptr;
    cairo_t* target = static_cast<cairo_t*>(cairoContext);
    if (!target || width <= 0 || height <= 0)
        return InvalidParameter;
    int stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, width);
    if (stride <= 0)
        return InvalidParameter;

    auto surface = std::make_unique<WindowSurface>();
    surface->originX = originX;
    surface->originY = originY;
    surface->width = width;
    surface->height = height;
    // The memory the window's surface would make an image in; a failure leaves memory of our own.
    cairo_surface_t* image = cairo_surface_create_similar_image(cairo_get_target(target), CAIRO_FORMAT_ARGB32,
                                                                width, height);
    if (cairo_surface_status(image) == CAIRO_STATUS_SUCCESS && cairo_image_surface_get_data(image) != nullptr &&
        cairo_image_surface_get_format(image) == CAIRO_FORMAT_ARGB32) {
        // no longer in the display server's use before it is written
        cairo_surface_flush(image);
        surface->image = image;
        surface->pixels = cairo_image_surface_get_data(image);
        stride = cairo_image_surface_get_stride(image);
    } else {
        cairo_surface_destroy(image);
    }
    surface->stride = stride;
    // Zeroed memory: the image starts transparent, as a new GDI+ bitmap does (unless the caller
    // writes every pixel itself).
    const size_t bytes = static_cast<size_t>(stride) * static_cast<size_t>(height);
    if (surface->image) {
        if (clear)
            std::memset(surface->pixels, 0, bytes);
    } else {
        surface->pixels = static_cast<unsigned char*>(clear ? std::calloc(bytes, 1) : std::malloc(bytes));
    }
    if (!surface->pixels)
        return OutOfMemory;
    Status status = GdipCreateBitmapFromScan0(width, height, stride, PixelFormat32bppPARGB,
                                              surface->pixels, &surface->bitmap);
    if (status != Ok)
        return status;
    GpGraphics* made = nullptr;
    status = GdipGetImageGraphicsContext(reinterpret_cast<GpImage*>(surface->bitmap), &made);
    if (status != Ok)
        return status;

    cairo_matrix_t matrix;
    cairo_get_matrix(target, &matrix);
    surface->targetX = matrix.x0;
    surface->targetY = matrix.y0;
    surface->target = cairo_reference(target);

    if (pixels)
        *pixels = surface->pixels;
    if (rowStride)
        *rowStride = stride;
    std::lock_guard<std::mutex> lock(registryMutex);
    Registry()[made] = std::move(surface);
    *graphics = made;
    return Ok;
}

} // namespace

Status GdipCreateWindowGraphics(void* cairoContext, INT originX, INT originY, INT width, INT height,
                                GpGraphics** graphics)
{
    return CreateWindowGraphics(cairoContext, originX, originY, width, height, true, graphics, nullptr, nullptr);
}

Status GdipCreateWindowGraphicsUncleared(void* cairoContext, INT originX, INT originY, INT width, INT height,
                                         GpGraphics** graphics, BYTE** pixels, INT* stride)
{
    if (!pixels || !stride)
        return InvalidParameter;
    *pixels = nullptr;
    *stride = 0;
    return CreateWindowGraphics(cairoContext, originX, originY, width, height, false, graphics, pixels, stride);
}

Status GdipDeleteWindowGraphics(GpGraphics* graphics)
{
    if (!graphics)
        return InvalidParameter;
    std::unique_ptr<WindowSurface> surface;
    {
        std::lock_guard<std::mutex> lock(registryMutex);
        auto found = Registry().find(graphics);
        if (found != Registry().end()) {
            surface = std::move(found->second);
            Registry().erase(found);
        }
        const Status status = GdipDeleteGraphics(graphics);
        if (status != Ok) {
            // Still alive (busy): it stays a window graphics.
            if (surface)
                Registry()[graphics] = std::move(surface);
            return status;
        }
    }
    return Ok; // the surface frees its bitmap, its pixels and the context reference here
}
