#pragma once
// Entry points this program adds to the GDI+ flat API, under the library's own conventions
// (C linkage, GDI+ Status codes, objects passed as the library's handles).
//
// Window graphics: a GDI+ graphics whose drawing goes to an off-screen 32-bit premultiplied ARGB
// bitmap, made during a window's paint for that paint's cairo context. The bitmap covers the
// window rectangle (originX, originY, width, height); flushing copies its pixels into the window
// one to one, never scaled, first row at the top. It lives for one paint.

#include "gdiplus/GdiplusFlat.h"

namespace Gdiplus {

// The largest bitmap side the library can work with: its drawing surfaces stop at 32,767 pixels
// a side, and a bitmap past that is left broken once a graphics has been made on it (a later lock
// crashes). The wrappers refuse a graphics on, and a lock of, a larger bitmap with ValueOverflow;
// code that draws large areas splits its temporary bitmaps to stay within this.
constexpr INT kMaxBitmapSide = 32767;

// Whether a bitmap of width x height pixels may be made: both sides at least 1 and at most
// kMaxBitmapSide, and no more than maxPixels pixels (each caller's memory budget). Sides that are
// not numbers or infinite do not fit.
constexpr bool BitmapSizeFits(double width, double height, double maxPixels)
{
    return width >= 1.0 && height >= 1.0 && width <= kMaxBitmapSide && height <= kMaxBitmapSide &&
           width * height <= maxPixels;
}

} // namespace Gdiplus

extern "C" {

// Makes a fontconfig configuration current: the default initialisation plus the file at `path`
// (a narrow string in the file system's encoding; a relative path is taken from the working
// folder, not from fontconfig's configuration folder). A file that cannot be read or parsed is
// not reported. Returns non-zero when the new configuration became current. Call it before any
// GDI+ text: the library keeps a family it has resolved once.
int GdiplusLoadFontConfig(const char* path);

// Flushes the pending drawing of `graphics`; for a window graphics, then copies its off-screen
// image into the window rectangle (x, y, width, height). Window coordinates are pixels of the
// cairo context's target counted from where the context's user-space origin lay when the window
// graphics was made (the client area's top-left corner for a paint context); a scale or rotation
// of the context never applies. The image stays at its origin: the window pixel (px, py)
// inside the rectangle receives the image pixel (px - originX, py - originY), so a surface made
// for one clipping rectangle and a client-size surface both flush into a clipping rectangle.
// Window pixels of the rectangle that the image does not cover are left as they are.
// InvalidParameter for a null graphics, ObjectBusy while a device context of the graphics is
// handed out (nothing is drawn); otherwise Ok, also for a graphics on a bitmap (nothing but the
// flush happens) and for a rectangle of zero width or height (nothing is drawn).
Gdiplus::Status GdipFlushClip(GpGraphics* graphics, Gdiplus::FlushIntention intention,
                              Gdiplus::INT x, Gdiplus::INT y, Gdiplus::INT width, Gdiplus::INT height);

// The whole-surface flush: GdipFlushClip over the window graphics' own rectangle (its origin and
// size). For a graphics on a bitmap it is GdipFlush.
Gdiplus::Status GdipFlushWindow(GpGraphics* graphics, Gdiplus::FlushIntention intention);

// Makes a window graphics for a cairo context (cairo_t*, referenced until the graphics is
// deleted) covering the window rectangle (originX, originY, width, height). The off-screen image
// starts transparent. InvalidParameter for a null context or result pointer or a size below 1,
// OutOfMemory when the image cannot be allocated.
Gdiplus::Status GdipCreateWindowGraphics(void* cairoContext, Gdiplus::INT originX, Gdiplus::INT originY,
                                         Gdiplus::INT width, Gdiplus::INT height, GpGraphics** graphics);

// As GdipCreateWindowGraphics, but the off-screen image's memory is left as allocated, not
// cleared: the caller writes every pixel through its rows (*pixels, *stride bytes apart;
// premultiplied ARGB in native byte order) before it draws or flushes. A paint that covers the
// image anyway saves the clearing. The rows stay valid until the graphics is deleted.
Gdiplus::Status GdipCreateWindowGraphicsUncleared(void* cairoContext, Gdiplus::INT originX, Gdiplus::INT originY,
                                                  Gdiplus::INT width, Gdiplus::INT height, GpGraphics** graphics,
                                                  Gdiplus::BYTE** pixels, Gdiplus::INT* stride);

// Deletes a graphics; a window graphics also frees its off-screen image and releases its cairo
// context. Delete window graphics only through this function (a later graphics at the same
// address must not be taken for one). ObjectBusy, and nothing deleted, while a device context of
// the graphics is handed out.
Gdiplus::Status GdipDeleteWindowGraphics(GpGraphics* graphics);
}

