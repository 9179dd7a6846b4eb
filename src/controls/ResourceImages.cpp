#include "controls/ResourceImages.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>
#include <sys/stat.h>
#include <cairo.h>
#include <librsvg/rsvg.h>
#include <wx/bmpbuttn.h>
#include <wx/filefn.h>
#include <wx/image.h>
#include <wx/log.h>
#include "archive/GlobalFunctions.h"

namespace {

// An SVG picture's pixels as an image takes them: plain RGB and alpha rows, in memory of the C
// allocator (the image frees it).
struct SvgPixels {
    int width = 0, height = 0;
    unsigned char* rgb = nullptr;
    unsigned char* alpha = nullptr;

    SvgPixels() = default;
    SvgPixels(SvgPixels&& other) noexcept { *this = std::move(other); }
    SvgPixels& operator=(SvgPixels&& other) noexcept
    {
        std::swap(width, other.width);
        std::swap(height, other.height);
        std::swap(rgb, other.rgb);
        std::swap(alpha, other.alpha);
        return *this;
    }
    ~SvgPixels()
    {
        std::free(rgb);
        std::free(alpha);
    }
};

// The SVG file (a UTF-8 path) drawn by librsvg into a transparent picture of the size, fitted
// with its aspect ratio kept and centred. No toolkit object is touched: any thread may draw.
SvgPixels DrawSvgPixels(const std::string& path, const wxSize& size)
{
    SvgPixels drawnPixels;
    GError* error = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_file(path.c_str(), &error);
    if (handle == nullptr) {
        if (error)
            g_error_free(error);
        return drawnPixels;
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

    const unsigned char* pixels = cairo_image_surface_get_data(surface);
    const size_t count = size_t(size.x) * size_t(size.y);
    unsigned char* rgb = drawn && pixels != nullptr ? static_cast<unsigned char*>(std::malloc(count * 3)) : nullptr;
    unsigned char* alpha = rgb != nullptr ? static_cast<unsigned char*>(std::malloc(count)) : nullptr;
    if (alpha != nullptr) {
        drawnPixels.width = size.x;
        drawnPixels.height = size.y;
        drawnPixels.rgb = rgb;
        drawnPixels.alpha = alpha;
        // cairo keeps premultiplied native-endian ARGB words; the image wants plain RGB and alpha
        const int stride = cairo_image_surface_get_stride(surface);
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
    } else {
        std::free(rgb);
    }
    cairo_surface_destroy(surface);
    return drawnPixels;
}

// The image over the pixels, which it takes.
wxImage ImageOfPixels(SvgPixels&& pixels)
{
    wxImage image;
    if (pixels.rgb == nullptr)
        return image;
    image.SetData(pixels.rgb, pixels.width, pixels.height);
    image.SetAlpha(pixels.alpha);
    pixels.rgb = nullptr;
    pixels.alpha = nullptr;
    return image;
}

wxImage DrawSvg(const wxString& path, const wxSize& size)
{
    return ImageOfPixels(DrawSvgPixels(path.utf8_string(), size));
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

KeptImage KeptOf(const struct stat& file, const wxImage& image)
{
    KeptImage kept;
    kept.device = file.st_dev;
    kept.inode = file.st_ino;
    kept.length = file.st_size;
    kept.modified = file.st_mtim;
    kept.image = image;
    return kept;
}

wxString KeyOf(const wxString& path, const wxSize& size)
{
    return wxString::Format("%d %d ", size.x, size.y) + path;
}

// SVG pictures being drawn ahead on worker threads (PrefetchResourceImages): each job's file as
// it was when the job was given, and its pixels once drawn. Only the interface's thread gives
// and takes jobs; a worker touches its job's path, size and pixels alone.
struct PrefetchJob {
    std::string path;
    wxSize size;
    struct stat file {};
    std::promise<SvgPixels> drawn;
    std::future<SvgPixels> pixels = drawn.get_future();
};

struct Prefetch {
    std::map<wxString, std::shared_ptr<PrefetchJob>> pending;   // by key
    std::vector<std::thread> workers;

    ~Prefetch() { Join(); }
    void Join()
    {
        for (std::thread& worker : workers)
            worker.join();
        workers.clear();
    }
};

Prefetch& ThePrefetch()
{
    static Prefetch prefetch;
    return prefetch;
}

// The picture of the file, read by read (at the size where it has one), drawn ahead or kept
// from before.
template <typename Read>
wxImage ImageOf(const wxString& path, const wxSize& size, Read read)
{
    struct stat now {};
    if (stat(path.fn_str(), &now) != 0 || !S_ISREG(now.st_mode))
        return wxImage();
    const bool keep = size.x <= kMaxKeptEdge && size.y <= kMaxKeptEdge;
    const wxString key = KeyOf(path, size);
    if (keep) {
        auto found = KeptImages().find(key);
        if (found != KeptImages().end() && SameFile(found->second, now))
            return found->second.image;
    }
    auto& pending = ThePrefetch().pending;
    auto ahead = pending.find(key);
    if (ahead != pending.end()) {
        const std::shared_ptr<PrefetchJob> job = ahead->second;
        pending.erase(ahead);
        wxImage image = ImageOfPixels(job->pixels.get());
        // drawn from the file as it is now
        if (image.IsOk() && SameFile(KeptOf(job->file, wxImage()), now)) {
            if (keep)
                KeptImages()[key] = KeptOf(now, image);
            return image;
        }
    }
    wxImage image = read();
    if (keep && image.IsOk() && image.GetWidth() <= kMaxKeptEdge && image.GetHeight() <= kMaxKeptEdge)
        KeptImages()[key] = KeptOf(now, image);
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
    ThePrefetch().Join();
    ThePrefetch().pending.clear();
    KeptImages().clear();
}

void JoinResourceImagePrefetchForTesting()
{
    ThePrefetch().Join();
}

void PrefetchResourceImages(const std::vector<wxString>& names,
                            const std::vector<std::pair<wxString, wxSize>>& sized)
{
    Prefetch& prefetch = ThePrefetch();
    // the workers of an earlier prefetch have ended or end soon: their jobs stay pending
    prefetch.Join();
    auto jobs = std::make_shared<std::vector<std::shared_ptr<PrefetchJob>>>();
    const auto regular = [](const wxString& path, struct stat& file) {
        return stat(path.fn_str(), &file) == 0 && S_ISREG(file.st_mode);
    };
    // the sized asks first, in the order given (the order the workers draw in)
    for (size_t i = 0; i < sized.size() + names.size(); ++i) {
        // the SVG file and size LoadResourceImage draws for the ask
        const bool isSized = i < sized.size();
        const wxString& name = isSized ? sized[i].first : names[i - sized.size()];
        const wxString base = GetApplicationPath() + name;
        struct stat file {};
        wxString path = base + ".svg";
        wxSize size(kButtonImageSmall, kButtonImageSmall);
        if (isSized) {
            size = sized[i].second;
            if (size.x <= 0 || size.y <= 0 || !regular(path, file))
                continue;
        } else if (stat((base + ".png").fn_str(), &file) == 0) {
            continue;
        } else if (!regular(path, file)) {
            const int edge = name.EndsWith("MD") ? kButtonImageMedium : name.EndsWith("LG") ? kButtonImageLarge : 0;
            path = base.Left(base.length() - 2) + ".svg";
            size = wxSize(edge, edge);
            if (edge == 0 || !regular(path, file))
                continue;
        }
        const wxString key = KeyOf(path, size);
        auto kept = KeptImages().find(key);
        if ((kept != KeptImages().end() && SameFile(kept->second, file)) || prefetch.pending.count(key) != 0)
            continue;
        auto job = std::make_shared<PrefetchJob>();
        job->path = path.utf8_string();
        job->size = size;
        job->file = file;
        prefetch.pending[key] = job;
        jobs->push_back(job);
    }
    if (jobs->empty())
        return;
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const size_t count = std::min<size_t>({jobs->size(), 4, cores});
    auto next = std::make_shared<std::atomic<size_t>>(0);
    for (size_t i = 0; i < count; ++i)
        prefetch.workers.emplace_back([jobs, next] {
            for (size_t j = (*next)++; j < jobs->size(); j = (*next)++) {
                PrefetchJob& job = *(*jobs)[j];
                job.drawn.set_value(DrawSvgPixels(job.path, job.size));
            }
        });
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
