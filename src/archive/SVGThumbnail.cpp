/*
 * Draws an SVG file into a transparent bitmap of the cell's size, converts that to a toolkit image
 * and appends it to the list. A drawing that is unusable, or a bitmap that cannot be read, takes
 * the broken-link path instead.
 */
#include "archive/Thumbnails.h"
#include "archive/ThumbnailCell.h"
#include <wx/image.h>
#include <wx/imaglist.h>
#include <algorithm>
#include <cmath>
#include "gdiplus/Gdiplus.h"
#include "items/SVGImage.h"

namespace {

// A GDI+ bitmap as a toolkit image with its alpha channel; an invalid image when it cannot be
// read.
wxImage ImageWithAlpha(Gdiplus::Bitmap& bitmap)
{
    const int W = static_cast<int>(bitmap.GetWidth());
    const int H = static_cast<int>(bitmap.GetHeight());
    Gdiplus::Rect whole(0, 0, W, H);
    Gdiplus::BitmapData data;
    // A failed lock returns before any pixel is read, and needs no unlock.
    if (W <= 0 || H <= 0 ||
        bitmap.LockBits(&whole, Gdiplus::ImageLockModeRead, PixelFormat32bppARGB, &data) != Gdiplus::Ok)
        return wxImage();
    // The pixels are left uncleared because the loop below writes each one.
    wxImage image(W, H, false);
    image.SetAlpha();
    unsigned char* rgb = image.GetData();
    unsigned char* alpha = image.GetAlpha();
    for (int y = 0; y < H; ++y) {
        // Rows are found through Stride, which GDI+ allows to be negative for bottom-up bitmaps.
        const auto* row = static_cast<const unsigned char*>(data.Scan0) + static_cast<ptrdiff_t>(y) * data.Stride;
        for (int x = 0; x < W; ++x, rgb += 3, ++alpha) {
            const unsigned char* px = row + 4 * x;
            // GDI+ keeps the bytes as blue, green, red, alpha, while wxImage wants red first and
            // alpha in its own array.
            rgb[0] = px[2];
            rgb[1] = px[1];
            rgb[2] = px[0];
            *alpha = px[3];
        }
    }
    bitmap.UnlockBits(&data);
    return image;
}

} // namespace

void LoadSingleSVGThumbnail(wxImageList& list, const wxString& path, const wxSize& requested, bool /*texturePreview*/)
{
    const wxSize cell = ThumbnailCellSize(list, requested);
    SVGImage svg;
    svg.Load(path);
    const double W = svg.GetWidth();
    const double H = svg.GetHeight();
    // Also keeps zero out of the divisions that give the scale.
    if (!svg.HasShapes() || !std::isfinite(W) || !std::isfinite(H) || !(W > 0) || !(H > 0)) {
        AppendBrokenLinkThumbnail(list, cell);
        return;
    }
    // the whole drawing, proportions kept, centred
    const double scale = std::min(cell.x / W, cell.y / H);
    // A 200 x 50 drawing in a 100 x 100 cell gets scale 0.5, so 100 x 25, drawn at (0, 37.5).
    const double dw = W * scale;
    const double dh = H * scale;
    Gdiplus::Bitmap canvas(cell.x, cell.y, PixelFormat32bppPARGB);
    {
        Gdiplus::Graphics graphics(&canvas);
        graphics.Clear(Gdiplus::Color(0, 0, 0, 0));
        // blend mode 4: drawn as it is, opacity only
        svg.RenderSVG(&graphics, (cell.x - dw) / 2, (cell.y - dh) / 2, dw, dh, Gdiplus::Color(255, 0, 0, 0), 1.0,
                      BLEND_MODE_4);
    }
    const wxImage image = ImageWithAlpha(canvas);
    if (!image.IsOk()) {
        AppendBrokenLinkThumbnail(list, cell);
        return;
    }
    AppendThumbnailImage(list, image);
}
