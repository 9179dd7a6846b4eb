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

// A destination side beyond this is not drawn (its raster positions leave what the drawing
// library's fixed-point coordinates hold).
constexpr double kMaxDrawnSide = double(1 << 22);
// Up to this side the piece of the raster the target shows is drawn against the whole
// destination, which keeps every pixel exactly where the whole raster put it; beyond it, tiles.
constexpr double kMaxWholeDestination = double(1 << 20);
// The largest raster made at once: the library's side limit and 512 MB.
constexpr double kMaxPiecePixels = double(1 << 27);
// Where even the part the target shows is larger, it is made in tiles of this side.
constexpr int kTileSide = 4096;
constexpr double kMaxTiles = 4096.0;
// Target pixels around what the target shows that the drawn image's filtering may sample.
constexpr double kFilterMargin = 2.0;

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


// How the document lands in the whole raster: a bw x bh bitmap whose rw x rh top-left pixels
// hold the drawing, shifted by half the fractions of the destination size.
struct RasterLayout {
    int bw, bh, rw, rh;
    double width, height;
    float scale;
    double originX, originY;
    double documentWidth, documentHeight;
};

bool PieceFits(const Rect& piece)
{
    return piece.Width > 0 && piece.Height > 0 && piece.Width <= kMaxBitmapSide &&
           piece.Height <= kMaxBitmapSide && double(piece.Width) * piece.Height <= kMaxPiecePixels;
}

// Rasterises the piece (columns and rows of the whole raster) into a bitmap of its own size,
// each pixel the one the whole raster has there (the same transform, moved by whole pixels),
// made plain, and hands it to draw.
template <typename Draw>
void DrawPiece(RsvgHandle* handle, const RasterLayout& layout, const Rect& piece, Draw draw)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, piece.Width, piece.Height);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return;
    }
    // The drawing keeps its aspect ratio and starts at the top left of the raster: the scale is
    // applied here and the document is fitted into a viewport of its own size, so that librsvg
    // has nothing to centre.
    cairo_t* cr = cairo_create(surface);
    cairo_translate(cr, -piece.X, -piece.Y);
    cairo_rectangle(cr, 0.0, 0.0, layout.rw, layout.rh);
    cairo_clip(cr);
    cairo_translate(cr, (layout.width - layout.rw) * 0.5, (layout.height - layout.rh) * 0.5);
    cairo_scale(cr, layout.scale, layout.scale);
    cairo_translate(cr, -layout.originX, -layout.originY);
    const RsvgRectangle viewport{0.0, 0.0, layout.documentWidth, layout.documentHeight};
    GError* error = nullptr;
    rsvg_handle_render_document(handle, cr, &viewport, &error);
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
        UnpremultiplyRows(pixels, piece.Width, piece.Height, stride);
        Bitmap bitmap(piece.Width, piece.Height, stride, PixelFormat32bppARGB, pixels);
        if (bitmap.GetLastStatus() == Ok)
            draw(&bitmap);
    }
    cairo_surface_destroy(surface);
}

// Draws the piece of the raster in tiles, each rasterised with the filtering margin around it
// and drawn into its own part of the destination.
void DrawTiles(Graphics* graphics, RsvgHandle* handle, const RasterLayout& layout, const Rect& piece,
               const RectF& destination, ImageAttributes& attributes)
{
    const double columns = std::ceil(double(piece.Width) / kTileSide);
    const double rows = std::ceil(double(piece.Height) / kTileSide);
    if (columns * rows > kMaxTiles)
        return;
    attributes.SetWrapMode(WrapModeClamp, Color(255, 0, 0, 0));
    const double sx = layout.width / layout.bw, sy = layout.height / layout.bh;
    const int margin = int(kFilterMargin);
    for (int top = piece.Y; top < piece.GetBottom(); top += kTileSide) {
        const int bottom = std::min(piece.GetBottom(), top + kTileSide);
        for (int left = piece.X; left < piece.GetRight(); left += kTileSide) {
            const int right = std::min(piece.GetRight(), left + kTileSide);
            const int wx0 = std::max(0, left - margin), wy0 = std::max(0, top - margin);
            const int wx1 = std::min(layout.bw, right + margin), wy1 = std::min(layout.bh, bottom + margin);
            const Rect window(wx0, wy0, wx1 - wx0, wy1 - wy0);
            const RectF part(REAL(destination.X + left * sx), REAL(destination.Y + top * sy),
                             REAL((right - left) * sx), REAL((bottom - top) * sy));
            DrawPiece(handle, layout, window, [&](Bitmap* bitmap) {
                graphics->DrawImage(bitmap, part, REAL(left - wx0), REAL(top - wy0), REAL(right - left),
                                    REAL(bottom - top), UnitPixel, &attributes);
            });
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
    if (width > kMaxDrawnSide || height > kMaxDrawnSide)
        return;
    const int bw = int(std::ceil(width)), bh = int(std::ceil(height));
    const int rw = int(std::floor(width)), rh = int(std::floor(height));
    // a document without size, or a drawing of less than a pixel, draws nothing
    if (bw <= 0 || bh <= 0 || rw <= 0 || rh <= 0 || !(m_width > 0.0f) || !(m_height > 0.0f))
        return;

    // The whole raster is bw x bh pixels drawn into the destination; only the pixels that can
    // reach the target are made: the destination cut to the visible clip, in raster pixels, with
    // a margin for the filtering of the drawn image.
    const double sx = width / bw, sy = height / bh;
    double c0 = 0.0, r0 = 0.0, c1 = bw, r1 = bh;
    RectF visible;
    if (graphics->GetVisibleClipBounds(&visible) == Ok) {
        // A shrinking world transform filters over as many raster pixels as one target pixel
        // covers: the margin grows with that.
        double reachX = 1.0, reachY = 1.0;
        Matrix world;
        REAL m[6] = {1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f};
        if (graphics->GetTransform(&world) == Ok)
            world.GetElements(m);
        const double det = double(m[0]) * m[3] - double(m[1]) * m[2];
        const double page = graphics->GetPageScale();
        if (det != 0.0 && std::isfinite(det) && page > 0.0 && std::isfinite(page)) {
            const double scale = std::fabs(det) * page;
            reachX = std::max(1.0, (std::fabs(double(m[3])) + std::fabs(double(m[2]))) / scale);
            reachY = std::max(1.0, (std::fabs(double(m[1])) + std::fabs(double(m[0]))) / scale);
        }
        const double marginX = kFilterMargin * reachX / sx, marginY = kFilterMargin * reachY / sy;
        c0 = std::max(c0, std::floor((double(visible.X) - x) / sx - marginX));
        r0 = std::max(r0, std::floor((double(visible.Y) - y) / sy - marginY));
        c1 = std::min(c1, std::ceil((double(visible.X) + visible.Width - x) / sx + marginX));
        r1 = std::min(r1, std::ceil((double(visible.Y) + visible.Height - y) / sy + marginY));
    }
    if (!(c0 < c1) || !(r0 < r1))
        return;
    const RasterLayout layout{bw, bh, rw, rh, width, height,
                              std::min(float(rw) / m_width, float(rh) / m_height), m_originX, m_originY,
                              double(m_width), double(m_height)};
    ImageAttributes attributes;
    ColorMatrix matrix{};
    for (int i = 0; i < 5; ++i)
        matrix.m[i][i] = 1.0f;
    CUtilities::GetColorBlendMatrix(mode, color, CUtilities::GetOpacityPercent(opacity), 100, &matrix);
    attributes.SetColorMatrix(&matrix, ColorMatrixFlagsDefault, ColorAdjustTypeBitmap);
    const RectF destination{REAL(x), REAL(y), REAL(width), REAL(height)};

    const Rect piece(int(c0), int(r0), int(c1 - c0), int(r1 - r0));
    if (PieceFits(piece)) {
        const bool whole = piece.X == 0 && piece.Y == 0 && piece.Width == bw && piece.Height == bh;
        if (whole) {
            attributes.SetWrapMode(WrapModeTileFlipXY, Color(255, 0, 0, 0));
            DrawPiece(m_handle, layout, piece, [&](Bitmap* bitmap) {
                graphics->DrawImage(bitmap, destination, 0.0f, 0.0f, REAL(bw), REAL(bh), UnitPixel, &attributes);
            });
        } else if (width <= kMaxWholeDestination && height <= kMaxWholeDestination) {
            // The whole destination with the source moved by the piece's corner: the library maps
            // every target pixel to the very raster position it samples in the whole drawing, and
            // finds nothing (transparent) beyond the piece, outside what the target shows.
            attributes.SetWrapMode(WrapModeClamp, Color(255, 0, 0, 0));
            DrawPiece(m_handle, layout, piece, [&](Bitmap* bitmap) {
                graphics->DrawImage(bitmap, destination, REAL(-piece.X), REAL(-piece.Y), REAL(bw), REAL(bh),
                                    UnitPixel, &attributes);
            });
        } else {
            DrawTiles(graphics, m_handle, layout, piece, destination, attributes);
        }
        return;
    }
    DrawTiles(graphics, m_handle, layout, piece, destination, attributes);
}
