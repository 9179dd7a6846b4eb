#include "io/MapExport.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <new>
#include <random>
#include <sys/mman.h>
#include <sys/stat.h>
#include <tiffio.h>
#include <unistd.h>
#include <vector>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include "archive/files/VersionInformation.h"
#include "gdiplus/Gdiplus.h"
#include "gdiplus/GdiplusAdditions.h"
#include "gdiplus/GdiplusString.h"
#include "io/PngWriter.h"
#include "io/SvgGraphics.h"

using namespace Gdiplus;

namespace {

// The largest side of an automatically laid out tile.
constexpr int kAutoTileSide = 8192;
// The bytes of the largest output whose tiles are cut from one drawing of it.
std::atomic<long long> g_tilesFromOneDrawing{512LL * 1024 * 1024};
// The pixel buffer's size must stay within a signed 32-bit byte count.
constexpr long long kMaxBitmapBytes = 0x7fffffffLL;

// The encoder parameter that carries the JPEG quality, and its value type (a 32-bit number).
const CLSID kEncoderQuality = {0x1d5be4b5, 0xfa4a, 0x452d, {0x9c, 0xdd, 0x5d, 0xb3, 0x51, 0x05, 0xe7, 0xeb}};
constexpr std::uint32_t kEncoderValueTypeLong = 4;

using Bytes = std::vector<BYTE>;

void PutLE32(Bytes& b, std::size_t at, std::uint32_t v)
{
    b[at] = BYTE(v);
    b[at + 1] = BYTE(v >> 8);
    b[at + 2] = BYTE(v >> 16);
    b[at + 3] = BYTE(v >> 24);
}

std::uint32_t PixelsPerMetre(double ppi)
{
    return std::uint32_t(std::clamp(std::lround(ppi / 0.0254), 1L, 0x7fffffffL));
}

// JPEG: the JFIF segment's density in dots per inch; a segment is added after the start marker
// when the encoder wrote none.
bool SetJpegResolution(Bytes& bytes, double ppi)
{
    if (bytes.size() < 4 || bytes[0] != 0xFF || bytes[1] != 0xD8)
        return false;
    const unsigned density = unsigned(std::clamp(std::lround(ppi), 1L, 65535L));
    const bool jfif = bytes.size() >= 18 && bytes[2] == 0xFF && bytes[3] == 0xE0 &&
                      std::memcmp(bytes.data() + 6, "JFIF\0", 5) == 0 && (bytes[4] << 8 | bytes[5]) >= 16;
    if (!jfif) {
        static const BYTE kSegment[18] = {0xFF, 0xE0, 0, 16, 'J', 'F', 'I', 'F', 0, 1, 1, 0, 0, 0, 0, 0, 0, 0};
        bytes.insert(bytes.begin() + 2, kSegment, kSegment + sizeof kSegment);
    }
    bytes[13] = 1;  // dots per inch
    bytes[14] = BYTE(density >> 8);
    bytes[15] = BYTE(density);
    bytes[16] = BYTE(density >> 8);
    bytes[17] = BYTE(density);
    return true;
}

// BMP: the information header's pixels per metre.
bool SetBmpResolution(Bytes& bytes, double ppi)
{
    if (bytes.size() < 54 || bytes[0] != 'B' || bytes[1] != 'M' || bytes[14] < 40)
        return false;
    const std::uint32_t ppm = PixelsPerMetre(ppi);
    PutLE32(bytes, 38, ppm);
    PutLE32(bytes, 42, ppm);
    return true;
}

// A growing memory file for libtiff.
struct MemoryFile {
    Bytes data;
    toff_t position = 0;
};

tmsize_t MemoryRead(thandle_t handle, void* buffer, tmsize_t size)
{
    auto* file = static_cast<MemoryFile*>(handle);
    if (size < 0 || file->position >= file->data.size())
        return 0;
    const tmsize_t n = std::min<tmsize_t>(size, tmsize_t(file->data.size() - file->position));
    std::memcpy(buffer, file->data.data() + file->position, std::size_t(n));
    file->position += toff_t(n);
    return n;
}

tmsize_t MemoryWrite(thandle_t handle, void* buffer, tmsize_t size)
{
    auto* file = static_cast<MemoryFile*>(handle);
    if (size < 0)
        return -1;
    try {
        if (file->position + toff_t(size) > file->data.size())
            file->data.resize(std::size_t(file->position + toff_t(size)));
    } catch (const std::bad_alloc&) {
        return -1;
    }
    std::memcpy(file->data.data() + file->position, buffer, std::size_t(size));
    file->position += toff_t(size);
    return size;
}

toff_t MemorySeek(thandle_t handle, toff_t offset, int whence)
{
    auto* file = static_cast<MemoryFile*>(handle);
    toff_t base = 0;
    if (whence == SEEK_CUR)
        base = file->position;
    else if (whence == SEEK_END)
        base = file->data.size();
    file->position = base + offset;
    return file->position;
}

int MemoryClose(thandle_t)
{
    return 0;
}

toff_t MemorySize(thandle_t handle)
{
    return static_cast<MemoryFile*>(handle)->data.size();
}

int MemoryMap(thandle_t, void**, toff_t*)
{
    return 0;
}

void MemoryUnmap(thandle_t, void*, toff_t) {}

// TIFF through libtiff: 8-bit RGBA with its alpha declared (unassociated), strips of about
// 8 KB, LZW, and the resolution in pixels per inch when there is one. The pixels are the
// bitmap's own, as the library's encoder would have written them.
bool EncodeTiff(Bitmap* bitmap, double ppi, Bytes* out)
{
    const int w = int(bitmap->GetWidth()), h = int(bitmap->GetHeight());
    BitmapData data;
    Rect rect(0, 0, w, h);
    if (bitmap->LockBits(&rect, ImageLockModeRead, PixelFormat32bppARGB, &data) != Ok)
        return false;
    MemoryFile file;
    bool ok = false;
    TIFF* tiff = TIFFClientOpen("export", "w", &file, MemoryRead, MemoryWrite, MemorySeek, MemoryClose, MemorySize,
                                MemoryMap, MemoryUnmap);
    if (tiff != nullptr) {
        const uint16_t extra[1] = {EXTRASAMPLE_UNASSALPHA};
        TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, uint32_t(w));
        TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, uint32_t(h));
        TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, uint16_t(8));
        TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, uint16_t(4));
        TIFFSetField(tiff, TIFFTAG_EXTRASAMPLES, uint16_t(1), extra);
        TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, uint16_t(PHOTOMETRIC_RGB));
        TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, uint16_t(PLANARCONFIG_CONTIG));
        TIFFSetField(tiff, TIFFTAG_ORIENTATION, uint16_t(ORIENTATION_TOPLEFT));
        TIFFSetField(tiff, TIFFTAG_COMPRESSION, uint16_t(COMPRESSION_LZW));
        TIFFSetField(tiff, TIFFTAG_PREDICTOR, uint16_t(PREDICTOR_HORIZONTAL));
        TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(tiff, 0));
        if (ppi > 0.0) {
            TIFFSetField(tiff, TIFFTAG_XRESOLUTION, float(ppi));
            TIFFSetField(tiff, TIFFTAG_YRESOLUTION, float(ppi));
            TIFFSetField(tiff, TIFFTAG_RESOLUTIONUNIT, uint16_t(RESUNIT_INCH));
        }
        std::vector<BYTE> row(std::size_t(w) * 4);
        ok = true;
        for (int y = 0; ok && y < h; ++y) {
            const BYTE* source = static_cast<const BYTE*>(data.Scan0) + std::ptrdiff_t(y) * data.Stride;
            for (int x = 0; x < w; ++x) {
                // The lock gives blue, green, red, alpha.
                row[4 * x] = source[4 * x + 2];
                row[4 * x + 1] = source[4 * x + 1];
                row[4 * x + 2] = source[4 * x];
                row[4 * x + 3] = source[4 * x + 3];
            }
            ok = TIFFWriteScanline(tiff, row.data(), uint32_t(y), 0) == 1;
        }
        ok = ok && TIFFWriteDirectory(tiff) == 1;
        TIFFClose(tiff);
    }
    bitmap->UnlockBits(&data);
    if (!ok)
        return false;
    *out = std::move(file.data);
    return true;
}

// The straight colour the graphics library gives for each premultiplied colour c under alpha a,
// at [a * 256 + c]: read once from the library itself, so that our PNG holds exactly the pixels
// its own encoder would write. Empty when it could not be read.
const std::vector<BYTE>& LibraryStraightColours()
{
    static const std::vector<BYTE> table = [] {
        std::vector<BYTE> t;
        Bitmap probe(256, 256, PixelFormat32bppPARGB);
        BitmapData data;
        Rect all(0, 0, 256, 256);
        if (probe.GetLastStatus() != Ok ||
            probe.LockBits(&all, ImageLockModeWrite, PixelFormat32bppPARGB, &data) != Ok)
            return t;
        for (int a = 0; a < 256; ++a) {
            BYTE* row = static_cast<BYTE*>(data.Scan0) + std::ptrdiff_t(a) * data.Stride;
            for (int c = 0; c < 256; ++c) {
                const BYTE v = BYTE(std::min(c, a));
                row[4 * c] = row[4 * c + 1] = row[4 * c + 2] = v;
                row[4 * c + 3] = BYTE(a);
            }
        }
        if (probe.UnlockBits(&data) != Ok)
            return t;
        // Copied as they are onto a straight bitmap's drawing surface, and read back straight.
        Bitmap straight(256, 256, PixelFormat32bppARGB);
        {
            Graphics graphics(&straight);
            if (graphics.GetLastStatus() != Ok)
                return t;
            graphics.SetCompositingMode(CompositingModeSourceCopy);
            graphics.DrawImage(&probe, Rect(0, 0, 256, 256), 0, 0, 256, 256, UnitPixel);
        }
        if (straight.LockBits(&all, ImageLockModeRead, PixelFormat32bppARGB, &data) != Ok)
            return t;
        t.resize(256 * 256);
        bool same = true;
        for (int a = 0; a < 256; ++a) {
            const BYTE* row = static_cast<const BYTE*>(data.Scan0) + std::ptrdiff_t(a) * data.Stride;
            for (int c = 0; c < 256; ++c) {
                t[std::size_t(a) * 256 + std::size_t(c)] = row[4 * c];
                same = same && row[4 * c + 1] == row[4 * c] && row[4 * c + 2] == row[4 * c] && row[4 * c + 3] == a;
            }
        }
        straight.UnlockBits(&data);
        if (!same)
            t.clear();
        return t;
    }();
    return table;
}

// PNG through the band encoder, straight from the pixels of the bitmap the export drew into (a
// premultiplied one: its pixels are the drawing surface's own, so no second copy of the image is
// made), their colours made straight as the library makes them; the file's bytes go to the sink
// as the bands are done.
bool EncodePngBands(Bitmap* bitmap, double ppi, const pngwriter::Sink& sink)
{
    const std::vector<BYTE>& straight = LibraryStraightColours();
    if (straight.empty())
        return false;
    const int w = int(bitmap->GetWidth()), h = int(bitmap->GetHeight());
    BitmapData data;
    Rect rect(0, 0, w, h);
    if (bitmap->LockBits(&rect, ImageLockModeRead, PixelFormat32bppPARGB, &data) != Ok)
        return false;
    const bool ok = pngwriter::EncodePng(w, h, static_cast<const BYTE*>(data.Scan0), data.Stride, ppi, sink,
                                         pngwriter::Options(), straight.data());
    bitmap->UnlockBits(&data);
    return ok;
}

double ResolutionOf(const RasterExportRequest& request)
{
    return request.resolution > 0.0 && std::isfinite(request.resolution) ? request.resolution : 0.0;
}

// The file's bytes in the request's format (not PNG), with its resolution where the format has a
// field for it (GIF has none).
bool EncodeBitmap(Bitmap* bitmap, const RasterExportRequest& request, Bytes* out)
{
    const double ppi = ResolutionOf(request);
    if (request.type == FILE_TYPE_TIFF)
        return EncodeTiff(bitmap, ppi, out);
    CLSID clsid{};
    if (GetEncoderClsid(ToGdiplusString(ExportMimeType(request.type)).c_str(), &clsid) < 0)
        return false;
    std::uint32_t quality = std::min(request.quality, 100u);
    EncoderParameters parameters{};
    parameters.Count = 1;
    parameters.Parameter[0].Guid = kEncoderQuality;
    parameters.Parameter[0].NumberOfValues = 1;
    parameters.Parameter[0].Type = kEncoderValueTypeLong;
    parameters.Parameter[0].Value = &quality;
    const EncoderParameters* params = request.type == FILE_TYPE_JPEG ? &parameters : nullptr;
    out->clear();
    // A BMP is as large as its pixels: one buffer of that size instead of doubling up to it.
    if (request.type == FILE_TYPE_BMP)
        out->reserve(std::size_t(bitmap->GetWidth()) * bitmap->GetHeight() * 4 + 1024);
    if (bitmap->Save(out, &clsid, params) != Ok || out->empty())
        return false;
    if (ppi <= 0.0)
        return true;
    switch (request.type) {
    case FILE_TYPE_JPEG: return SetJpegResolution(*out, ppi);
    case FILE_TYPE_BMP: return SetBmpResolution(*out, ppi);
    default: return true;
    }
}

// Creates a new file with a short temporary name beside path (so that a name as long as the
// file system allows still has one), readable as the user's umask allows like any new file.
// Returns its descriptor, or -1.
int CreateTemporary(const wxString& path, wxString* temporary)
{
    wxString folder = wxFileName(path).GetPath();
    if (folder.empty())
        folder = ".";
    static std::mt19937 random{std::random_device{}()};
    for (int attempt = 0; attempt < 64; ++attempt) {
        *temporary = folder + wxString::Format("/.vlt%08x.part", unsigned(random()));
        const int fd = ::open(temporary->fn_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

void RemoveQuietly(const wxString& path)
{
    ::unlink(path.fn_str());
}

// A new file under a temporary name beside a path, written piece by piece and synced to the
// disc by Finish; removed unless it was finished.
class TemporaryFile
{
public:
    explicit TemporaryFile(const wxString& path) : fd(CreateTemporary(path, &name)) {}
    ~TemporaryFile()
    {
        if (fd >= 0) {
            ::close(fd);
            RemoveQuietly(name);
        }
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    bool IsOpen() const { return fd >= 0; }
    bool Write(const void* bytes, std::size_t size)
    {
        const auto* at = static_cast<const char*>(bytes);
        for (std::size_t done = 0; fd >= 0 && done < size;) {
            const ssize_t n = ::write(fd, at + done, size - done);
            if (n > 0)
                done += std::size_t(n);
            else if (!(n < 0 && errno == EINTR))
                return false;
        }
        return fd >= 0;
    }
    // Syncs and closes the file; its name, or empty (the file removed) when that failed.
    wxString Finish()
    {
        if (fd < 0)
            return wxString();
        bool ok = ::fsync(fd) == 0;
        ok = ::close(fd) == 0 && ok;
        fd = -1;
        if (!ok) {
            RemoveQuietly(name);
            return wxString();
        }
        return name;
    }

private:
    wxString name;
    int fd = -1;
};

// Writes the bytes into a new temporary file beside path, synced to the disk; false leaves no
// temporary file.
bool WriteTemporary(const wxString& path, const Bytes& bytes, wxString* temporary)
{
    TemporaryFile file(path);
    if (!file.Write(bytes.data(), bytes.size()))
        return false;
    *temporary = file.Finish();
    return !temporary->empty();
}

// What a file name of the export stands for.
enum class NameKind {
    File,      // a file, or no file yet: written at the path given back
    Folder,    // a folder, or a link to one
    Dangling,  // a link to nothing (or round in a loop)
};

// The file that an export at the path writes: the path itself, or the file a link there leads to
// (through every link on the way; the link itself is kept). link receives what the link names.
NameKind ResolveName(const wxString& path, wxString* file, wxString* link = nullptr)
{
    *file = path;
    struct stat st;
    if (::lstat(path.fn_str(), &st) != 0)
        return NameKind::File;   // a new file (where the folder is missing, it fails to be made)
    if (!S_ISLNK(st.st_mode))
        return S_ISDIR(st.st_mode) ? NameKind::Folder : NameKind::File;
    if (link != nullptr) {
        char named[4096];
        const ssize_t n = ::readlink(path.fn_str(), named, sizeof named - 1);
        *link = n > 0 ? wxString(named, *wxConvFileName, std::size_t(n)) : wxString();
    }
    char* real = ::realpath(path.fn_str(), nullptr);
    if (real == nullptr)
        return NameKind::Dangling;
    *file = wxString(real, *wxConvFileName);
    const bool folder = ::stat(real, &st) == 0 && S_ISDIR(st.st_mode);
    std::free(real);
    return folder ? NameKind::Folder : NameKind::File;
}

// A written file waiting for its name.
struct PendingFile {
    wxString temporary;
    wxString path;
};

// Gives every written file its name, the older files at those names replaced only now; false
// when one cannot take its name (the files not yet renamed are removed).
bool CommitFiles(const std::vector<PendingFile>& files)
{
    // A folder at one of the names would stop the renames half-way: refuse before any.
    bool ok = std::none_of(files.begin(), files.end(), [](const PendingFile& f) { return wxDirExists(f.path); });
    for (const PendingFile& file : files) {
        if (ok && ::rename(file.temporary.fn_str(), file.path.fn_str()) == 0)
            continue;
        ok = false;
        RemoveQuietly(file.temporary);
    }
    return ok;
}

void DiscardFiles(const std::vector<PendingFile>& files)
{
    for (const PendingFile& file : files)
        RemoveQuietly(file.temporary);
}

thread_local const ExportPixels* t_exportPixels = nullptr;

// The export's bitmap drawn on this thread while one lives.
class ExportPixelsOnThread
{
public:
    explicit ExportPixelsOnThread(const ExportPixels* pixels) : outer(t_exportPixels) { t_exportPixels = pixels; }
    ~ExportPixelsOnThread() { t_exportPixels = outer; }
    ExportPixelsOnThread(const ExportPixelsOnThread&) = delete;
    ExportPixelsOnThread& operator=(const ExportPixelsOnThread&) = delete;

private:
    const ExportPixels* outer;
};

// Address space for every row of the output, from its top: a row of tiles is drawn in it at the
// place it has in the whole output, so that the rasteriser sees the very coordinates the drawing
// of the whole output gives it (a miter's corner, reckoned from where the lines are on the bitmap,
// rounds otherwise at another place), while only the pages of the rows drawn are ever in use:
// each row's drawing reaches its band alone (Graphics::SetSurfaceRows), and its pages are
// handed back once its tiles are written.
class RowsReservation
{
public:
    RowsReservation(int width, int height)
        : bytes(std::size_t(width) * std::size_t(height) * 4)
    {
        void* at =
            ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        base = at == MAP_FAILED ? nullptr : static_cast<BYTE*>(at);
    }
    ~RowsReservation()
    {
        if (base != nullptr)
            ::munmap(base, bytes);
    }
    RowsReservation(const RowsReservation&) = delete;
    RowsReservation& operator=(const RowsReservation&) = delete;

    BYTE* Base() const { return base; }
    // The pages of the first bytes back to the system; they read as zero again after.
    void Release(std::size_t used)
    {
        if (base != nullptr && used > 0)
            ::madvise(base, std::min(used, bytes), MADV_DONTNEED);
    }

private:
    std::size_t bytes;
    BYTE* base = nullptr;
};

// One region of the output drawn into a bitmap of its size: a PNG's over memory of its own (the
// drawing surface's premultiplied form, which its encoder reads in place and the drawing may share
// out between threads), the others in the straight form their encoders take. A PNG's row of
// tiles across the output drawn in a reservation of the output's rows is drawn through a bitmap of
// all the rows down to its bottom, on its band alone; bitmap is then the band's own.
struct DrawnRegion {
    wxRect rect;
    std::unique_ptr<BYTE, void (*)(void*)> memory{nullptr, std::free};
    std::unique_ptr<Bitmap> bitmap;
    std::unique_ptr<Bitmap> drawing;   // the rows down to the band's bottom, in the reservation
};

ExportResult DrawRegion(const wxRect& rect, const RasterExportRequest& request, const ExportDraw& draw,
                        const std::function<bool()>& cancelled, DrawnRegion* drawn,
                        RowsReservation* rows = nullptr)
{
    if (rect.width <= 0 || rect.height <= 0)
        return ExportResult::NoBitmap;
    if (rect.width > kMaxBitmapSide || rect.height > kMaxBitmapSide ||
        4LL * rect.width * rect.height > kMaxBitmapBytes)
        return ExportResult::TooLarge;
    const bool png = request.type == FILE_TYPE_PNG;
    const int top = rect.GetBottom() + 1;   // the rows a drawing in the reservation spans
    const bool inPlace = rows != nullptr && rows->Base() != nullptr && png && rect.x == 0 &&
                         top <= kMaxBitmapSide && 4LL * rect.width * top <= kMaxBitmapBytes;
    if (rows != nullptr && !inPlace)
        return ExportResult::NoBitmap;
    drawn->rect = rect;
    drawn->bitmap.reset();
    drawn->drawing.reset();
    drawn->memory.reset(png && !inPlace ? static_cast<BYTE*>(std::calloc(std::size_t(rect.width) *
                                                                            std::size_t(rect.height), 4))
                                        : nullptr);
    const std::ptrdiff_t stride = std::ptrdiff_t(rect.width) * 4;
    BYTE* band = inPlace ? rows->Base() + std::ptrdiff_t(rect.y) * stride : drawn->memory.get();
    try {
        if (inPlace)
            drawn->drawing =
                std::make_unique<Bitmap>(rect.width, top, INT(stride), PixelFormat32bppPARGB, rows->Base());
        if (png && band != nullptr)
            drawn->bitmap =
                std::make_unique<Bitmap>(rect.width, rect.height, INT(stride), PixelFormat32bppPARGB, band);
        else if (!png)
            drawn->bitmap = std::make_unique<Bitmap>(rect.width, rect.height, PixelFormat32bppARGB);
    } catch (const std::bad_alloc&) {
        return ExportResult::NoBitmap;
    }
    Bitmap* bitmap = drawn->bitmap.get();
    if (!bitmap || bitmap->GetLastStatus() != Ok || bitmap->GetWidth() != UINT(rect.width))
        return ExportResult::NoBitmap;
    if (inPlace && (drawn->drawing->GetLastStatus() != Ok || drawn->drawing->GetHeight() != UINT(top)))
        return ExportResult::NoBitmap;
    Graphics graphics(inPlace ? drawn->drawing.get() : bitmap);
    if (graphics.GetLastStatus() != Ok)
        return ExportResult::NoBitmap;
    ExportPixels pixels;
    pixels.graphics = &graphics;
    pixels.width = rect.width;
    if (inPlace) {
        // the band's rows at their own place: only they are drawn on, as on a bitmap of their own
        // (the first band is the bitmap's whole)
        if (rect.y > 0) {
            pixels.window = wxRect(0, rect.y, rect.width, rect.height);
            if (graphics.SetSurfaceRows(rect.y, rect.height) != Ok)
                return ExportResult::NoBitmap;
        }
        pixels.pixels = rows->Base();
        pixels.height = top;
    } else {
        pixels.pixels = drawn->memory.get();
        pixels.height = rect.height;
        pixels.origin = rect.GetPosition();
    }
    // Only PNG and TIFF keep transparency: the others start from opaque white.
    const bool alpha = png || request.type == FILE_TYPE_TIFF;
    graphics.Clear(Color(alpha ? 0x00FFFFFFU : 0xFFFFFFFFU));
    if (!inPlace)
        graphics.TranslateTransform(REAL(-rect.x), REAL(-rect.y));
    const ExportPixelsOnThread drawing(pixels.pixels != nullptr ? &pixels : nullptr);
    if (!draw(&graphics))
        return cancelled && cancelled() ? ExportResult::Cancelled : ExportResult::NotRendered;
    return ExportResult::Written;
}

// Encodes the part of a drawn region (output pixels, within it): a PNG into a new temporary file
// beside path (*file) as the bands are done, the others into bytes.
ExportResult EncodePart(DrawnRegion& drawn, const wxRect& part, const RasterExportRequest& request,
                        const wxString& path, Bytes* bytes, std::unique_ptr<TemporaryFile>* file)
{
    const bool png = request.type == FILE_TYPE_PNG;
    Bitmap* whole = drawn.bitmap.get();
    std::unique_ptr<Bitmap> piece;
    BitmapData data;
    bool locked = false;
    if (part != drawn.rect && !png) {
        // a copy in the drawing's own form: its encoder reads it as it would read the whole bitmap
        piece.reset(whole->Clone(Rect(part.x - drawn.rect.x, part.y - drawn.rect.y, part.width, part.height),
                                 PixelFormat32bppARGB));
        if (!piece || piece->GetLastStatus() != Ok)
            return ExportResult::NotWritten;
    } else if (part != drawn.rect) {
        // the PNG's part read in place, through a bitmap over the region's rows
        Rect all(0, 0, drawn.rect.width, drawn.rect.height);
        if (whole->LockBits(&all, ImageLockModeRead, PixelFormat32bppPARGB, &data) != Ok)
            return ExportResult::NotWritten;
        locked = true;
        BYTE* first = static_cast<BYTE*>(data.Scan0) + std::ptrdiff_t(part.y - drawn.rect.y) * data.Stride +
                      std::ptrdiff_t(part.x - drawn.rect.x) * 4;
        try {
            piece = std::make_unique<Bitmap>(part.width, part.height, data.Stride, PixelFormat32bppPARGB, first);
        } catch (const std::bad_alloc&) {
        }
        if (!piece || piece->GetLastStatus() != Ok) {
            piece.reset();
            whole->UnlockBits(&data);
            return ExportResult::NotWritten;
        }
    }
    Bitmap* bitmap = piece ? piece.get() : whole;
    ExportResult result = ExportResult::NotWritten;
    try {
        if (!png) {
            result = EncodeBitmap(bitmap, request, bytes) ? ExportResult::Written : ExportResult::NotWritten;
        } else {
            *file = std::make_unique<TemporaryFile>(path);
            TemporaryFile* out = file->get();
            if (out->IsOpen() && EncodePngBands(bitmap, ResolutionOf(request),
                                                [out](const std::uint8_t* data, std::size_t size) {
                                                    return out->Write(data, size);
                                                }))
                result = ExportResult::Written;
        }
    } catch (const std::bad_alloc&) {
        result = ExportResult::NotWritten;
    }
    piece.reset();
    if (locked)
        whole->UnlockBits(&data);
    return result;
}

// Writes the part of a drawn region into its temporary file beside path.
ExportResult WritePart(DrawnRegion& drawn, const wxRect& part, const RasterExportRequest& request,
                       const wxString& path, wxString* temporary)
{
    Bytes bytes;
    std::unique_ptr<TemporaryFile> file;
    const ExportResult result = EncodePart(drawn, part, request, path, &bytes, &file);
    if (result != ExportResult::Written)
        return result;
    if (file)
        *temporary = file->Finish();
    else if (!WriteTemporary(path, bytes, temporary))
        temporary->clear();
    return temporary->empty() ? ExportResult::NotWritten : ExportResult::Written;
}

} // namespace

void SetTilesFromOneDrawingBudget(long long bytes)
{
    g_tilesFromOneDrawing = bytes;
}

const ExportPixels* ExportPixelsOnThisThread()
{
    return t_exportPixels;
}

wxString ExportFormatName(FileType type)
{
    switch (type) {
    case FILE_TYPE_JPEG: return "jpeg";
    case FILE_TYPE_TIFF: return "tiff";
    case FILE_TYPE_BMP: return "bmp";
    case FILE_TYPE_GIF: return "gif";
    case FILE_TYPE_SVG: return "svg";
    default: return "png";
    }
}

wxString ExportMimeType(FileType type)
{
    return type == FILE_TYPE_SVG ? wxString() : "image/" + ExportFormatName(type);
}

wxString ExportExtension(FileType type)
{
    switch (type) {
    case FILE_TYPE_JPEG: return ".jpg";
    case FILE_TYPE_TIFF: return ".tif";
    case FILE_TYPE_BMP: return ".bmp";
    case FILE_TYPE_GIF: return ".gif";
    case FILE_TYPE_SVG: return ".svg";
    default: return ".png";
    }
}

FileType ExportTypeOfPath(const wxString& path)
{
    const wxString ext = wxFileName(path).GetExt().Lower();
    if (ext == "jpg" || ext == "jpeg")
        return FILE_TYPE_JPEG;
    if (ext == "tif" || ext == "tiff")
        return FILE_TYPE_TIFF;
    if (ext == "bmp")
        return FILE_TYPE_BMP;
    if (ext == "gif")
        return FILE_TYPE_GIF;
    if (ext == "svg")
        return FILE_TYPE_SVG;
    return FILE_TYPE_PNG;
}

std::vector<ExportTile> ExportTiles(wxSize output, wxSize tileSize, bool automatic)
{
    const int W = std::max(output.GetWidth(), 1), H = std::max(output.GetHeight(), 1);
    int tw = std::max(tileSize.GetWidth(), 1), th = std::max(tileSize.GetHeight(), 1);
    int columns = (W + tw - 1) / tw, rows = (H + th - 1) / th;
    if (automatic) {
        columns = (W + kAutoTileSide - 1) / kAutoTileSide;
        rows = (H + kAutoTileSide - 1) / kAutoTileSide;
    }
    std::vector<ExportTile> tiles;
    tiles.reserve(size_t(rows) * size_t(columns));
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            ExportTile tile;
            tile.row = r;
            tile.column = c;
            if (automatic) {
                // Equal shares: the edges at k * side / count, so sides differ by one at most.
                const int x0 = int(static_cast<long long>(c) * W / columns), x1 = int(static_cast<long long>(c + 1) * W / columns);
                const int y0 = int(static_cast<long long>(r) * H / rows), y1 = int(static_cast<long long>(r + 1) * H / rows);
                tile.rect = wxRect(x0, y0, x1 - x0, y1 - y0);
            } else {
                const int x0 = c * tw, y0 = r * th;
                tile.rect = wxRect(x0, y0, std::min(tw, W - x0), std::min(th, H - y0));
            }
            tiles.push_back(tile);
        }
    }
    return tiles;
}

wxString ExportTilePath(const wxString& path, int row, int column)
{
    wxFileName name(path);
    name.SetName(wxString::Format("%s_r%d_c%d", name.GetName(), row + 1, column + 1));
    return name.GetFullPath();
}

std::vector<wxString> ExportNames(const RasterExportRequest& request)
{
    if (!request.tiled || request.type == FILE_TYPE_SVG)
        return {request.path};
    std::vector<wxString> names;
    for (const ExportTile& tile : ExportTiles(request.output, request.tileSize, request.automaticTiles))
        names.push_back(ExportTilePath(request.path, tile.row, tile.column));
    return names;
}

wxString ExportNameProblem(const RasterExportRequest& request)
{
    std::vector<wxString> tried;  // the folders a file could be made in
    for (const wxString& name : ExportNames(request)) {
        wxString file, link;
        switch (ResolveName(name, &file, &link)) {
        case NameKind::File: {
            // The files are written under a temporary name beside them first: one is made and
            // removed again in each folder, so that a folder that takes no file is told before
            // anything is drawn.
            const wxString folder = wxFileName(file).GetPath();
            if (std::find(tried.begin(), tried.end(), folder) != tried.end())
                continue;
            wxString temporary;
            const int fd = CreateTemporary(file, &temporary);
            const int error = errno;
            if (fd < 0)
                return wxString::Format(_("The file %s could not be written: %s."), name, wxSysErrorMsgStr(error));
            ::close(fd);
            RemoveQuietly(temporary);
            tried.push_back(folder);
            continue;
        }
        case NameKind::Folder:
            return link.empty()
                       ? wxString::Format(_("The file %s could not be written: it is a folder."), name)
                       : wxString::Format(_("The file %s could not be written: it is a link to the folder %s."),
                                          name, file);
        case NameKind::Dangling:
            return wxString::Format(_("The file %s could not be written: it is a link to %s, which does not "
                                      "exist."),
                                    name, link);
        }
    }
    return wxString();
}

ExportResult ExportRaster(const RasterExportRequest& request, const ExportDraw& draw,
                          const std::function<bool()>& cancelled)
{
    std::vector<ExportTile> tiles;
    if (request.tiled) {
        tiles = ExportTiles(request.output, request.tileSize, request.automaticTiles);
    } else {
        tiles.push_back(ExportTile{wxRect(0, 0, request.output.GetWidth(), request.output.GetHeight())});
    }
    // Every file is written under a temporary name first and named only when all are complete:
    // a failure part-way (a full disc, a cancel) leaves the older files at those names as they were.
    // A name that is a link writes the file it leads to, beside that file; one that cannot be
    // written at all is refused before anything is drawn.
    std::vector<wxString> files;
    for (const ExportTile& tile : tiles) {
        const wxString name = request.tiled ? ExportTilePath(request.path, tile.row, tile.column) : request.path;
        files.emplace_back();
        if (ResolveName(name, &files.back()) != NameKind::File)
            return ExportResult::UnusableName;
    }
    // The tiles are cut from one drawing of the whole output where that stays within a budget,
    // else from one drawing of their row across the output's whole width: the rasteriser's
    // anti-aliasing of a pixel row depends on where the shapes' edges begin and end in it, and a
    // bitmap's sides end the edges they cut there, so a tile drawn at its own size differs from the
    // whole export along every edge its sides cut. A PNG's row is drawn at its own place among the
    // output's rows (RowsReservation), so that it matches the whole export exactly; another's, or
    // one for which no such place can be had, is drawn on a bitmap of its own, cut only at whole
    // pixel rows, which matches but where the rasteriser reckons a corner from where it lies on the
    // bitmap (a pixel here and there, a level or two). Where neither bitmap can be had, each tile
    // is drawn alone.
    std::vector<PendingFile> written;
    std::unique_ptr<RowsReservation> rows;
    DrawnRegion drawn;
    const wxRect all(0, 0, request.output.GetWidth(), request.output.GetHeight());
    bool wholeTried =
        !request.tiled || tiles.size() < 2 || 4.0 * all.width * all.height > double(g_tilesFromOneDrawing.load());
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        const ExportTile& tile = tiles[i];
        if (drawn.bitmap == nullptr || !drawn.rect.Contains(tile.rect)) {
            ExportResult result = ExportResult::NoBitmap;
            if (!wholeTried) {
                wholeTried = true;
                result = DrawRegion(all, request, draw, cancelled, &drawn);
            }
            if ((result == ExportResult::NoBitmap || result == ExportResult::TooLarge) && request.tiled &&
                tile.rect.width < all.width) {
                const wxRect row(0, tile.rect.y, all.width, tile.rect.height);
                if (!rows && request.type == FILE_TYPE_PNG)
                    rows = std::make_unique<RowsReservation>(all.width, all.height);
                if (drawn.drawing != nullptr) {
                    // (the row before: its tiles are written)
                    drawn.drawing.reset();
                    drawn.bitmap.reset();
                    rows->Release(std::size_t(drawn.rect.GetBottom() + 1) * std::size_t(all.width) * 4);
                }
                if (rows)
                    result = DrawRegion(row, request, draw, cancelled, &drawn, rows.get());
                if (result == ExportResult::NoBitmap || result == ExportResult::TooLarge)
                    result = DrawRegion(row, request, draw, cancelled, &drawn);
            }
            if (result == ExportResult::NoBitmap || result == ExportResult::TooLarge)
                result = DrawRegion(tile.rect, request, draw, cancelled, &drawn);
            if (result != ExportResult::Written) {
                drawn.bitmap.reset();
                DiscardFiles(written);
                return result;
            }
        }
        PendingFile file;
        file.path = files[i];
        const ExportResult result = WritePart(drawn, tile.rect, request, file.path, &file.temporary);
        if (result != ExportResult::Written) {
            drawn.bitmap.reset();
            DiscardFiles(written);
            return result;
        }
        written.push_back(file);
    }
    drawn.bitmap.reset();
    // A cancel that came while the last file was encoded still keeps every name as it was.
    if (cancelled && cancelled()) {
        DiscardFiles(written);
        return ExportResult::Cancelled;
    }
    return CommitFiles(written) ? ExportResult::Written : ExportResult::NotWritten;
}

ExportResult ExportSvg(const wxString& path, wxSize output, const std::function<void(SvgGraphics*)>& draw,
                       const CVersionInformation& version)
{
    PendingFile file;
    if (ResolveName(path, &file.path) != NameKind::File)
        return ExportResult::UnusableName;
    const int fd = CreateTemporary(file.path, &file.temporary);
    if (fd < 0)
        return ExportResult::NotWritten;
    // Written through the new file's own descriptor as the drawing goes: opened once, never
    // truncated, and only a piece of the text in memory at a time.
    SvgGraphics writer(output.GetWidth(), output.GetHeight());
    bool written = false;
    try {
        writer.StreamTo(fd, version);
        draw(&writer);
        written = writer.EndStream();
    } catch (...) {
        ::close(fd);
        RemoveQuietly(file.temporary);
        throw;
    }
    // On the disc before it takes the name, as the raster files are: a crash just after the
    // rename leaves the whole new file or the earlier one, never an empty or partial one.
    written = written && ::fsync(fd) == 0;
    if (!(::close(fd) == 0 && written)) {
        RemoveQuietly(file.temporary);
        return ExportResult::NotWritten;
    }
    return CommitFiles({file}) ? ExportResult::Written : ExportResult::NotWritten;
}
