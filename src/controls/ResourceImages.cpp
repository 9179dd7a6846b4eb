#include "controls/ResourceImages.h"

#include <algorithm>
#include <cstdint>
#include <cairo.h>
#include <librsvg/rsvg.h>
#include <wx/bmpbuttn.h>
#include <wx/filefn.h>
#include <wx/image.h>
#include <wx/log.h>
#include "archive/GlobalFunctions.h"

namespace {

// The SVG file drawn by librsvg into a transparent image of the size, its picture fitted with
// its aspect ratio kept and centred.
wxBitmap RenderSvg(const wxString& path, const wxSize& size)
{
    if (!wxFileExists(path) || size.x <= 0 || size.y <= 0)
        return wxBitmap();
    GError* error = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_file(path.utf8_str(), &error);
    if (handle == nullptr) {
        if (error)
            g_error_free(error);
        return wxBitmap();
    }
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size.x, size.y);
    cairo_t* cr = cairo_create(surface);
    const RsvgRectangle viewport {0.0, 0.0, double(size.x), double(size.y)};
    const bool drawn = rsvg_handle_render_document(handle, cr, &viewport, &error) != 0;
    if (error)
        g_error_free(error);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    g_object_unref(handle);

    wxBitmap bitmap;
    const unsigned char* pixels = cairo_image_surface_get_data(surface);
    if (drawn && pixels != nullptr) {
        // cairo keeps premultiplied native-endian ARGB words; the image wants plain RGB and alpha
        const int stride = cairo_image_surface_get_stride(surface);
        wxImage image(size.x, size.y);
        image.InitAlpha();
        unsigned char* rgb = image.GetData();
        unsigned char* alpha = image.GetAlpha();
        for (int y = 0; y < size.y; ++y) {
            const auto* row = reinterpret_cast<const std::uint32_t*>(pixels + y * stride);
            for (int x = 0; x < size.x; ++x, rgb += 3, ++alpha) {
                const std::uint32_t p = row[x];
                const unsigned a = p >> 24;
                *alpha = static_cast<unsigned char>(a);
                for (int c = 0; c < 3; ++c) {
                    const unsigned v = (p >> (16 - 8 * c)) & 0xFF;
                    rgb[c] = static_cast<unsigned char>(a == 0 ? 0 : std::min(255u, (v * 255 + a / 2) / a));
                }
            }
        }
        bitmap = wxBitmap(image);
    }
    cairo_surface_destroy(surface);
    return bitmap;
}

wxBitmap LoadPng(const wxString& path)
{
    if (!wxFileExists(path))
        return wxBitmap();
    wxLogNull quiet;
    wxImage image;
    if (!image.LoadFile(path, wxBITMAP_TYPE_PNG) || !image.IsOk())
        return wxBitmap();
    return wxBitmap(image);
}

std::function<void(const wxString&)> g_watcher;

} // namespace

void WatchResourceImagesForTesting(std::function<void(const wxString& name)> watcher)
{
    g_watcher = std::move(watcher);
}

wxBitmap LoadResourceImage(const wxString& name)
{
    if (g_watcher)
        g_watcher(name);
    const wxString base = GetApplicationPath() + name;
    wxBitmap bitmap = LoadPng(base + ".png");
    if (bitmap.IsOk())
        return bitmap;
    bitmap = RenderSvg(base + ".svg", wxSize(kButtonImageSmall, kButtonImageSmall));
    if (bitmap.IsOk())
        return bitmap;
    int edge = 0;
    if (name.EndsWith("MD"))
        edge = kButtonImageMedium;
    else if (name.EndsWith("LG"))
        edge = kButtonImageLarge;
    if (edge == 0)
        return wxBitmap();
    return RenderSvg(base.Left(base.length() - 2) + ".svg", wxSize(edge, edge));
}

wxBitmap LoadResourceImage(const wxString& name, const wxSize& size)
{
    if (g_watcher)
        g_watcher(name);
    const wxString base = GetApplicationPath() + name;
    wxBitmap bitmap = RenderSvg(base + ".svg", size);
    if (bitmap.IsOk())
        return bitmap;
    bitmap = LoadPng(base + ".png");
    if (!bitmap.IsOk() || size.x <= 0 || size.y <= 0 || bitmap.GetSize() == size)
        return bitmap;
    return wxBitmap(bitmap.ConvertToImage().Rescale(size.x, size.y, wxIMAGE_QUALITY_HIGH));
}

void SetButtonImages(std::initializer_list<std::pair<wxBitmapButton*, const wxBitmap*>> buttons, bool imageLeft)
{
    for (const auto& [button, bitmap] : buttons) {
        if (bitmap->IsOk()) {
            button->SetBitmapLabel(*bitmap);
            if (imageLeft)
                button->SetBitmapPosition(wxLEFT);
            button->SetBitmapDisabled(bitmap->ConvertToDisabled(255));
        }
        button->InvalidateBestSize();
        button->SetSize(button->GetBestSize());
    }
}
