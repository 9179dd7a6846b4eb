#include "controls/ResourceImages.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <sys/stat.h>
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
wxImage DrawSvg(const wxString& path, const wxSize& size)
{
    GError* error = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_file(path.utf8_str(), &error);
    if (handle == nullptr) {
        if (error)
            g_error_free(error);
        return wxImage();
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

    wxImage image;
    const unsigned char* pixels = cairo_image_surface_get_data(surface);
    if (drawn && pixels != nullptr) {
        // cairo keeps premultiplied native-endian ARGB words; the image wants plain RGB and alpha
        const int stride = cairo_image_surface_get_stride(surface);
        image.Create(size.x, size.y);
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
    }
    cairo_surface_destroy(surface);
    return image;
}

wxImage ReadPng(const wxString& path)
{
    wxLogNull quiet;
    wxImage image;
    if (!image.LoadFile(path, wxBITMAP_TYPE_PNG) || !image.IsOk())
        return wxImage();
    return image;
}

// Button images are asked for again and again (every tool bar and panel of a kind draws the same
// few): the pictures read are kept by file and size, each checked against the file's identity,
// length and modification time before it is used again. Only button-sized pictures are kept.
constexpr int kMaxKeptEdge = 64;

struct KeptImage {
    dev_t device = 0;
    ino_t inode = 0;
    off_t length = 0;
    timespec modified {};
    wxImage image;
};

std::map<wxString, KeptImage>& KeptImages()
{
    static std::map<wxString, KeptImage> kept;
    return kept;
}

bool SameFile(const KeptImage& kept, const struct stat& now)
{
    return kept.device == now.st_dev && kept.inode == now.st_ino && kept.length == now.st_size &&
           kept.modified.tv_sec == now.st_mtim.tv_sec && kept.modified.tv_nsec == now.st_mtim.tv_nsec;
}

// The picture of the file, read by read (at the size where it has one), or kept from before.
template <typename Read>
wxImage ImageOf(const wxString& path, const wxSize& size, Read read)
{
    struct stat now {};
    if (stat(path.fn_str(), &now) != 0 || !S_ISREG(now.st_mode))
        return wxImage();
    const bool keep = size.x <= kMaxKeptEdge && size.y <= kMaxKeptEdge;
    const wxString key = wxString::Format("%d %d ", size.x, size.y) + path;
    if (keep) {
        auto found = KeptImages().find(key);
        if (found != KeptImages().end() && SameFile(found->second, now))
            return found->second.image;
    }
    wxImage image = read();
    if (keep && image.IsOk() && image.GetWidth() <= kMaxKeptEdge && image.GetHeight() <= kMaxKeptEdge) {
        KeptImage& kept = KeptImages()[key];
        kept.device = now.st_dev;
        kept.inode = now.st_ino;
        kept.length = now.st_size;
        kept.modified = now.st_mtim;
        kept.image = image;
    }
    return image;
}

// A new bitmap each time (callers may tell bitmaps apart), drawn from the kept picture.
wxBitmap RenderSvg(const wxString& path, const wxSize& size)
{
    if (size.x <= 0 || size.y <= 0)
        return wxBitmap();
    const wxImage image = ImageOf(path, size, [&] { return DrawSvg(path, size); });
    return image.IsOk() ? wxBitmap(image) : wxBitmap();
}

wxBitmap LoadPng(const wxString& path)
{
    // a PNG is read at its own size: it is kept when that is button-sized
    const wxImage image = ImageOf(path, wxSize(0, 0), [&] { return ReadPng(path); });
    return image.IsOk() ? wxBitmap(image) : wxBitmap();
}

std::function<void(const wxString&)> g_watcher;

} // namespace

void WatchResourceImagesForTesting(std::function<void(const wxString& name)> watcher)
{
    g_watcher = std::move(watcher);
}

void ForgetKeptResourceImagesForTesting()
{
    KeptImages().clear();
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
