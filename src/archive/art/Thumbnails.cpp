#include "archive/art/Thumbnails.h"
#include "archive/art/ThumbnailCell.h"
#include <wx/bitmap.h>
#include <wx/dc.h>
#include <wx/dcmemory.h>
#include <wx/filefn.h>
#include <wx/image.h>
#include <wx/imaglist.h>
#include <wx/log.h>
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>
#include "archive/GlobalFunctions.h"
#include "gdiplus/Gdiplus.h"
#include "items/art/GdiPlusBitmap.h"

namespace {

constexpr int HintSize = 32;   // side of the broken-link image in a cell
constexpr int LargeTexture = 800;

} // namespace

wxSize ThumbnailCellSize(const wxImageList& list, const wxSize& cell)
{
    wxSize size = list.GetSize();
    if (size.x <= 0 || size.y <= 0)
        size = cell;
    return wxSize(std::max(size.x, 1), std::max(size.y, 1));
}

namespace {

// A fully transparent image of the size.
wxImage TransparentImage(const wxSize& size)
{
    wxImage image(size.x, size.y, true);
    image.SetAlpha();
    std::memset(image.GetAlpha(), wxIMAGE_ALPHA_TRANSPARENT, static_cast<size_t>(size.x) * size.y);
    return image;
}

// The image pasted into a transparent image of the cell size at (x, y); the parts outside the
// cell are cut off.
wxImage PasteIntoCell(wxImage image, const wxSize& cell, int x, int y)
{
    if (!image.HasAlpha())
        image.InitAlpha();   // a mask colour becomes transparency, else everything is opaque
    wxImage result = TransparentImage(cell);
    result.Paste(image, x, y);
    return result;
}

} // namespace

void AppendThumbnailImage(wxImageList& list, const wxImage& image)
{
    list.Add(wxBitmap(image, -1, 1.0));
}

void AppendBrokenLinkThumbnail(wxImageList& list, const wxSize& cell)
{
    wxLogNull quiet;
    wxImage hint;
    const wxString file = GetApplicationPath() + "/Item Hints/link-broken-4x.png";
    if (wxFileExists(file) && hint.LoadFile(file, wxBITMAP_TYPE_PNG) && hint.IsOk()) {
        hint = hint.Scale(HintSize, HintSize, wxIMAGE_QUALITY_HIGH);
        AppendThumbnailImage(list, PasteIntoCell(hint, cell, (cell.x - HintSize) / 2, (cell.y - HintSize) / 2));
        return;
    }
    AppendThumbnailImage(list, TransparentImage(cell));
}

namespace {

// The cell of a texture preview: opaque light grey under the texture, tiled when it is smaller
// than the cell, else stretched over it (only its top-left part when it is large).
void AppendTexturePreview(wxImageList& list, CGdiPlusBitmap& texture, const wxSize& cell, int W, int H)
{
    const int w = cell.x;
    const int h = cell.y;
    Gdiplus::Bitmap* image = texture.GetBitmap();
    Gdiplus::Bitmap preview(w, h, PixelFormat32bppPARGB);
    {
        Gdiplus::Graphics graphics(&preview);
        graphics.Clear(Gdiplus::Color(255, 200, 200, 200));
        if (image) {
            if (W < w || H < h) {
                Gdiplus::TextureBrush brush(image, Gdiplus::WrapModeTile);
                graphics.FillRectangle(&brush, 0, 0, w, h);
            } else {
                int sourceW = W;
                int sourceH = H;
                if (W > LargeTexture || H > LargeTexture) {
                    const int factor = std::max(W, H) / LargeTexture;
                    sourceW = W / factor;
                    sourceH = H / factor;
                }
                graphics.SetSmoothingMode(Gdiplus::SmoothingModeNone);
                graphics.SetCompositingQuality(Gdiplus::CompositingQualityHighSpeed);
                graphics.DrawImage(image, Gdiplus::RectF(0, 0, Gdiplus::REAL(w), Gdiplus::REAL(h)), 0, 0,
                                   Gdiplus::REAL(sourceW), Gdiplus::REAL(sourceH), Gdiplus::UnitPixel);
            }
        }
    }

    wxBitmap bitmap(w, h);
    {
        wxMemoryDC dc(bitmap);
        CopyBitmapToWxDC(&preview, dc, 0, 0);
        dc.SelectObject(wxNullBitmap);
    }
    list.Add(bitmap);
}

// The picture as a toolkit image of straight RGBA; an invalid image when its pixels cannot be read.
wxImage PictureImage(CGdiPlusBitmap& picture)
{
    Gdiplus::Bitmap* argb = picture.GetArgbBitmap();
    if (!argb)
        return wxImage();
    const int W = static_cast<int>(argb->GetWidth());
    const int H = static_cast<int>(argb->GetHeight());
    if (W <= 0 || H <= 0)
        return wxImage();
    Gdiplus::Rect whole(0, 0, W, H);
    Gdiplus::BitmapData data;
    if (argb->LockBits(&whole, Gdiplus::ImageLockModeRead, PixelFormat32bppARGB, &data) != Gdiplus::Ok)
        return wxImage();
    wxImage image(W, H, false);
    image.SetAlpha();
    unsigned char* rgb = image.GetData();
    unsigned char* alpha = image.GetAlpha();
    for (int row = 0; row < H; ++row) {
        const auto* in = static_cast<const unsigned char*>(data.Scan0) + static_cast<ptrdiff_t>(row) * data.Stride;
        for (int col = 0; col < W; ++col, in += 4, rgb += 3, ++alpha) {
            rgb[0] = in[2];
            rgb[1] = in[1];
            rgb[2] = in[0];
            *alpha = in[3];
        }
    }
    argb->UnlockBits(&data);
    return image;
}

} // namespace

void LoadSingleThumbnail(wxImageList& list, const wxString& path, const wxSize& requested, bool texturePreview)
{
    const wxSize cell = ThumbnailCellSize(list, requested);
    const int w = cell.x;
    const int h = cell.y;

    // decoded as the map decodes pictures, so that a thumbnail shows what the map draws
    CGdiPlusBitmap picture;
    if (!wxFileExists(path) || !picture.Load(path) || !picture.GetBitmap()) {
        AppendBrokenLinkThumbnail(list, cell);
        return;
    }
    const int W = static_cast<int>(picture.GetBitmap()->GetWidth());
    const int H = static_cast<int>(picture.GetBitmap()->GetHeight());

    if (texturePreview) {
        AppendTexturePreview(list, picture, cell, W, H);
        return;
    }

    wxImage image = PictureImage(picture);
    if (!image.IsOk()) {
        AppendBrokenLinkThumbnail(list, cell);
        return;
    }

    // Pixel overflows, not ratios, decide which side is fitted: the other side can still exceed
    // the cell and is then cut off by the paste.
    float d = float(W);
    float f = float(H);
    if (W - w > 0 && W - w > H - h) {
        d = float(w);
        f = float(H) * (float(w) / float(W));
    } else if (H - h > 0) {
        f = float(h);
        d = float(W) * (float(h) / float(H));
    }
    // a very thin image keeps at least one pixel on its short side
    const int dw = std::max(1, static_cast<int>(d));
    const int dh = std::max(1, static_cast<int>(f));
    image = image.Scale(dw, dh, wxIMAGE_QUALITY_HIGH);
    AppendThumbnailImage(list, PasteIntoCell(image, cell, (w - dw) / 2, (h - dh) / 2));
}

void CopyBitmapToWxDC(Gdiplus::Bitmap* bitmap, wxDC& dc, int x, int y)
{
    if (!bitmap)
        return;
    const int W = static_cast<int>(bitmap->GetWidth());
    const int H = static_cast<int>(bitmap->GetHeight());
    if (W <= 0 || H <= 0)
        return;
    Gdiplus::Rect whole(0, 0, W, H);
    Gdiplus::BitmapData data;
    if (bitmap->LockBits(&whole, Gdiplus::ImageLockModeRead | Gdiplus::ImageLockModeWrite, PixelFormat32bppARGB,
                         &data) != Gdiplus::Ok)
        return;
    std::vector<unsigned char> buffer(static_cast<size_t>(W) * H * 3);
    wxImage image(W, H, buffer.data(), true);   // over our buffer, not handed over
    unsigned char* out = buffer.data();
    for (int row = 0; row < H; ++row) {
        const auto* in = static_cast<const unsigned char*>(data.Scan0) + static_cast<ptrdiff_t>(row) * data.Stride;
        for (int col = 0; col < W; ++col, in += 4, out += 3) {
            out[0] = in[2];
            out[1] = in[1];
            out[2] = in[0];
        }
    }
    dc.DrawBitmap(wxBitmap(image, -1, 1.0), x, y, false);
    bitmap->UnlockBits(&data);
}

wxBitmap LoadDIPImage(const wxBitmap& source, double scale)
{
    if (!source.IsOk())
        return wxBitmap();
    if (!std::isfinite(scale) || scale <= 0)
        scale = 1.0;
    const wxImage image = source.ConvertToImage();
    const double width = std::trunc(image.GetWidth() * scale);
    const double height = std::trunc(image.GetHeight() * scale);
    // at least one pixel; no side beyond what a toolkit bitmap can hold
    const int w = static_cast<int>(std::clamp(width, 1.0, double(Gdiplus::kMaxBitmapSide)));
    const int h = static_cast<int>(std::clamp(height, 1.0, double(Gdiplus::kMaxBitmapSide)));
    return wxBitmap(image.Scale(w, h, wxIMAGE_QUALITY_NEAREST), -1, 1.0);
}
