#include "items/art/SVGImage.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>
#include <wx/log.h>
#include <wx/ffile.h>
#include <librsvg/rsvg.h>
#include <cairo.h>
#include "gdiplus/Gdiplus.h"
#include "geometry/Utilities.h"

using namespace Gdiplus;

namespace {

// Rasters beyond these are refused before any allocation: cairo's own side limit, and 512 MB.
constexpr double kMaxRasterSide = 32767.0;
constexpr double kMaxRasterPixels = double(1 << 27);

const wchar_t* const kMissingArtHint = L"/Item Hints/link-broken-4x.png";

// Premultiplied blue, green, red, alpha rows made plain in place: each colour c of a pixel with
// alpha a between 1 and 254 becomes c x 255 / a, rounded (cairo rounds when it premultiplies).
void UnpremultiplyRows(unsigned char* pixels, int width, int height, int stride)
{
    for (int y = 0; y < height; ++y) {
        unsigned char* p = pixels + std::ptrdiff_t(y) * stride;
        for (int x = 0; x < width; ++x, p += 4) {
            const unsigned a = p[3];
            if (a == 0 || a == 255)
                continue;
            for (int c = 0; c < 3; ++c)
                p[c] = (unsigned char)(std::min(255u, (unsigned(p[c]) * 255u + a / 2) / a));
        }
    }
}

} // namespace

SVGImage::SVGImage() = default;

SVGImage::~SVGImage()
{
    if (m_handle)
        g_object_unref(m_handle);
}

void SVGImage::Load(const wxString& path)
{
    std::lock_guard<std::mutex> guard(m_lock);
    if (m_handle)
        g_object_unref(m_handle);
    m_handle = nullptr;
    m_width = m_height = 0.0f;
    m_originX = m_originY = 0.0;
    m_failure.clear();
    // Until the document is parsed the image is missing: it then shows the missing-artwork hint
    // at a size of its own instead of vanishing at size 0.
    m_missing = true;
    m_width = m_height = float(MissingSide);

    wxFFile file;
    {
        // the tile image reports the failure; the toolkit's own log line would repeat it
        wxLogNull quiet;
        if (!file.Open(path, "rb"))
            return;
    }
    const wxFileOffset length = file.Length();
    if (length < 0)
        return;
    std::vector<unsigned char> buffer(size_t(length) + 1, 0);
    const size_t read = length > 0 ? file.Read(buffer.data(), size_t(length)) : 0;
    file.Close();
    if (read != size_t(length) || length == 0)
        return;

    GError* error = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_data(buffer.data(), gsize(length), &error);
    if (error) {
        m_failure = wxString::FromUTF8(error->message).Trim();
        g_error_free(error);
    }
    if (!handle)
        return;
    m_failure.clear();
    rsvg_handle_set_dpi(handle, 96.0);

    // The document size in pixels: width and height where they are absolute lengths; else the
    // view box; else the extent of the drawing itself, which then starts at the top left.
    double width = 0.0, height = 0.0, originX = 0.0, originY = 0.0;
    if (!rsvg_handle_get_intrinsic_size_in_pixels(handle, &width, &height)) {
        gboolean hasViewBox = FALSE;
        RsvgRectangle viewBox{};
        rsvg_handle_get_intrinsic_dimensions(handle, nullptr, nullptr, nullptr, nullptr, &hasViewBox, &viewBox);
        if (hasViewBox) {
            width = viewBox.width;
            height = viewBox.height;
        } else {
            const RsvgRectangle viewport{0.0, 0.0, 100.0, 100.0};
            RsvgRectangle logical{};
            GError* geometryError = nullptr;
            if (rsvg_handle_get_geometry_for_layer(handle, nullptr, &viewport, nullptr, &logical, &geometryError)) {
                originX = logical.x;
                originY = logical.y;
                width = logical.width;
                height = logical.height;
            }
            if (geometryError)
                g_error_free(geometryError);
        }
    }
    if (!std::isfinite(width) || !std::isfinite(height) || width < 0.0 || height < 0.0 ||
        !std::isfinite(originX) || !std::isfinite(originY))
        width = height = originX = originY = 0.0;

    m_missing = false;
    m_handle = handle;
    m_width = float(width);
    m_height = float(height);
    m_originX = originX;
    m_originY = originY;
}

void SVGImage::RenderSVG(Graphics* graphics, double x, double y, double width, double height,
                         const Color& color, double opacity, BlendMode mode)
{
    std::lock_guard<std::mutex> guard(m_lock);
    if (!graphics)
        return;
    if (!std::isfinite(width) || !std::isfinite(height) || !std::isfinite(x) || !std::isfinite(y))
        return;
    if (m_missing) {
        if (width > 0.0 && height > 0.0)
            CUtilities::FillPng(graphics, kMissingArtHint, RectF(REAL(x), REAL(y), REAL(width), REAL(height)));
        return;
    }
    if (!m_handle)
        return;
    if (width > kMaxRasterSide || height > kMaxRasterSide || std::ceil(width) * std::ceil(height) > kMaxRasterPixels)
        return;
    const int bw = int(std::ceil(width)), bh = int(std::ceil(height));
    const int rw = int(std::floor(width)), rh = int(std::floor(height));
    // a document without size, or a drawing of less than a pixel, draws nothing
    if (bw <= 0 || bh <= 0 || rw <= 0 || rh <= 0 || !(m_width > 0.0f) || !(m_height > 0.0f))
        return;

    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, bw, bh);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return;
    }
    // The drawing keeps its aspect ratio and starts at the top left of the raster: the scale is
    // applied here and the document is fitted into a viewport of its own size, so that librsvg
    // has nothing to centre.
    const float scale = std::min(float(rw) / m_width, float(rh) / m_height);
    cairo_t* cr = cairo_create(surface);
    cairo_rectangle(cr, 0.0, 0.0, rw, rh);
    cairo_clip(cr);
    cairo_translate(cr, (width - rw) * 0.5, (height - rh) * 0.5);
    cairo_scale(cr, scale, scale);
    cairo_translate(cr, -m_originX, -m_originY);
    const RsvgRectangle viewport{0.0, 0.0, double(m_width), double(m_height)};
    GError* error = nullptr;
    rsvg_handle_render_document(m_handle, cr, &viewport, &error);
    if (error)
        g_error_free(error);
    cairo_destroy(cr);
    cairo_surface_flush(surface);

    // cairo's ARGB32 memory is premultiplied blue, green, red, alpha. The graphics library
    // applies a colour matrix to a PARGB bitmap's premultiplied values, so the colour that the
    // additive and alpha blends add would come out at full strength on every translucent edge
    // pixel; the pixels are made plain in place (no reordering) and drawn as straight ARGB.
    unsigned char* pixels = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    if (pixels) {
        UnpremultiplyRows(pixels, bw, bh, stride);
        Bitmap bitmap(bw, bh, stride, PixelFormat32bppARGB, pixels);
        if (bitmap.GetLastStatus() == Ok) {
            ImageAttributes attributes;
            attributes.SetWrapMode(WrapModeTileFlipXY, Color(255, 0, 0, 0));
            ColorMatrix matrix{};
            for (int i = 0; i < 5; ++i)
                matrix.m[i][i] = 1.0f;
            CUtilities::GetColorBlendMatrix(mode, color, CUtilities::GetOpacityPercent(opacity), 100, &matrix);
            attributes.SetColorMatrix(&matrix, ColorMatrixFlagsDefault, ColorAdjustTypeBitmap);
            graphics->DrawImage(&bitmap, RectF(REAL(x), REAL(y), REAL(width), REAL(height)), 0.0f, 0.0f,
                                REAL(bw), REAL(bh), UnitPixel, &attributes);
        }
    }
    cairo_surface_destroy(surface);
}
