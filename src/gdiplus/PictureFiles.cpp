#include "gdiplus/PictureFiles.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <csetjmp>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>
#include <jpeglib.h>
#include <jerror.h>
#include <png.h>
#include <tiffio.h>
#include <wx/string.h>
#include "gdiplus/GdiplusAdditions.h"
#include "gdiplus/GdiplusString.h"

namespace Gdiplus {

namespace {

// libjpeg's errors end the program by default: here they return to the decoding call.
struct JumpingErrors
{
    jpeg_error_mgr plain;
    std::jmp_buf back;
};

void ReturnOnError(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<JumpingErrors*>(info->err)->back, 1);
}

void KeepWarningsQuiet(j_common_ptr, int) {}

std::FILE* OpenPicture(const WCHAR* filename)
{
    if (filename == nullptr)
        return nullptr;
    const wxString name = ToWxString(filename);
    return std::fopen(static_cast<const char*>(name.fn_str()), "rb");
}

struct Closer
{
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// What one decoding keeps: its state lives outside the frame that setjmp marks, so that nothing
// with a destructor is skipped by a jump back.
struct Decoding
{
    jpeg_decompress_struct info{};
    JumpingErrors errors{};
    std::vector<JSAMPLE> row;
    GpBitmap* made = nullptr;   // the 24-bit picture the rows are decoded into, locked for writing
    BitmapData data{};
    bool created = false, locked = false;
};

// The JPEGs decoded here: those of four channels, and those of three whose colour is sampled at
// fewer pixels than their brightness, which the library decodes without smoothing the colour
// between samples (each sample repeated over a block of pixels, unlike other readers).
enum class JpegKind { FourChannel, Subsampled };

// The kind of a JPEG by its header; false for one the library decodes as other readers do.
bool KindOf(const jpeg_decompress_struct& info, JpegKind* kind)
{
    if (info.num_components == 4 && (info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK)) {
        *kind = JpegKind::FourChannel;
        return true;
    }
    if (info.num_components != 3 || (info.jpeg_color_space != JCS_YCbCr && info.jpeg_color_space != JCS_RGB))
        return false;
    for (int c = 0; c < 3; ++c)
        if (info.comp_info[c].h_samp_factor != info.max_h_samp_factor ||
            info.comp_info[c].v_samp_factor != info.max_v_samp_factor) {
            *kind = JpegKind::Subsampled;
            return true;
        }
    return false;
}

// Reads the header and, when decode is set, every row into the made picture; false on any error
// or for a JPEG of no kind decoded here.
bool Decode(std::FILE* file, Decoding& d, bool decode)
{
    d.info.err = jpeg_std_error(&d.errors.plain);
    d.errors.plain.error_exit = ReturnOnError;
    d.errors.plain.emit_message = KeepWarningsQuiet;
    if (setjmp(d.errors.back) != 0)
        return false;
    jpeg_create_decompress(&d.info);
    d.created = true;
    jpeg_stdio_src(&d.info, file);
    if (jpeg_read_header(&d.info, TRUE) != JPEG_HEADER_OK)
        return false;
    JpegKind kind = JpegKind::FourChannel;
    if (!KindOf(d.info, &kind))
        return false;
    if (!decode)
        return true;
    if (d.info.image_width > JDIMENSION(kMaxBitmapSide) || d.info.image_height > JDIMENSION(kMaxBitmapSide))
        return false;
    const bool inks = kind == JpegKind::FourChannel;
    d.info.out_color_space = inks ? JCS_CMYK : JCS_RGB;
    jpeg_start_decompress(&d.info);
    const std::size_t width = d.info.output_width;
    if (width == 0 || d.info.output_height == 0 ||
        GdipCreateBitmapFromScan0(INT(width), INT(d.info.output_height), 0, PixelFormat24bppRGB, nullptr, &d.made) != Ok)
        return false;
    const Rect all(0, 0, INT(width), INT(d.info.output_height));
    if (GdipBitmapLockBits(d.made, &all, ImageLockModeWrite, PixelFormat24bppRGB, &d.data) != Ok)
        return false;
    d.locked = true;
    d.row.resize(width * (inks ? 4 : 3));
    // Adobe's files keep each ink inverted (0 is full ink); others keep it plain.
    const bool inverted = d.info.saw_Adobe_marker != 0;
    while (d.info.output_scanline < d.info.output_height) {
        const std::size_t y = d.info.output_scanline;
        JSAMPROW rows[1] = {d.row.data()};
        jpeg_read_scanlines(&d.info, rows, 1);
        // in the library's order: blue, green, red
        BYTE* out = static_cast<BYTE*>(d.data.Scan0) + std::ptrdiff_t(y) * d.data.Stride;
        for (std::size_t x = 0; x < width; ++x) {
            if (!inks) {
                out[x * 3 + 0] = d.row[x * 3 + 2];
                out[x * 3 + 1] = d.row[x * 3 + 1];
                out[x * 3 + 2] = d.row[x * 3 + 0];
                continue;
            }
            const JSAMPLE* ink = &d.row[x * 4];
            const unsigned c = inverted ? ink[0] : 255u - ink[0];
            const unsigned m = inverted ? ink[1] : 255u - ink[1];
            const unsigned yellow = inverted ? ink[2] : 255u - ink[2];
            const unsigned k = inverted ? ink[3] : 255u - ink[3];
            out[x * 3 + 0] = BYTE((yellow * k + 127) / 255);
            out[x * 3 + 1] = BYTE((m * k + 127) / 255);
            out[x * 3 + 2] = BYTE((c * k + 127) / 255);
        }
    }
    jpeg_finish_decompress(&d.info);
    return true;
}

// Whether the JPEG is of a kind decoded here (its header read alone).
bool IsJpegDecodedHere(const WCHAR* filename)
{
    std::unique_ptr<std::FILE, Closer> file(OpenPicture(filename));
    if (!file)
        return false;
    auto d = std::make_unique<Decoding>();
    const bool is = Decode(file.get(), *d, false);
    if (d->created)
        jpeg_destroy_decompress(&d->info);
    return is;
}

// The picture of a JPEG of a kind decoded here, into 24-bit RGB.
Status LoadJpegDecodedHere(const WCHAR* filename, GpBitmap** bitmap)
{
    *bitmap = nullptr;
    std::unique_ptr<std::FILE, Closer> file(OpenPicture(filename));
    if (!file)
        return FileNotFound;
    auto d = std::make_unique<Decoding>();
    const bool read = Decode(file.get(), *d, true);
    const unsigned unit = d->info.density_unit;
    const REAL dpiX = REAL(d->info.X_density), dpiY = REAL(d->info.Y_density);
    if (d->created)
        jpeg_destroy_decompress(&d->info);
    const Status unlocked = d->locked ? GdipBitmapUnlockBits(d->made, &d->data) : Ok;
    if (!read || unlocked != Ok) {
        if (d->made != nullptr)
            GdipDisposeImage(reinterpret_cast<GpImage*>(d->made));
        return read ? unlocked : OutOfMemory;   // the library's answer to a picture it cannot decode
    }
    // the resolution its JFIF header names in dots an inch or a centimetre, as the library sets it
    if ((unit == 1 || unit == 2) && dpiX > 0 && dpiY > 0) {
        const REAL scale = unit == 1 ? 1.0f : 2.54f;
        GdipBitmapSetResolution(d->made, dpiX * scale, dpiY * scale);
    }
    *bitmap = d->made;
    return Ok;
}

// Bytes of a file read in blocks, one at a time or skipped over.
class ByteReader
{
public:
    explicit ByteReader(std::FILE* file) : m_file(file), m_block(1 << 16) {}
    // The next byte, or -1 at the file's end.
    int Next()
    {
        if (m_at == m_end && !Refill())
            return -1;
        return m_block[m_at++];
    }
    // Past count bytes; false when the file ends first.
    bool Skip(std::size_t count)
    {
        while (count > 0) {
            if (m_at == m_end && !Refill())
                return false;
            const std::size_t step = std::min(count, m_end - m_at);
            m_at += step;
            count -= step;
        }
        return true;
    }
    // Past the bytes before the next 0xFF, which is read; false when the file ends first.
    bool ToNextFF()
    {
        for (;;) {
            if (m_at == m_end && !Refill())
                return false;
            const void* found = std::memchr(m_block.data() + m_at, 0xFF, m_end - m_at);
            if (found != nullptr) {
                m_at = std::size_t(static_cast<const unsigned char*>(found) - m_block.data()) + 1;
                return true;
            }
            m_at = m_end;
        }
    }

private:
    bool Refill()
    {
        m_at = 0;
        m_end = std::fread(m_block.data(), 1, m_block.size(), m_file);
        return m_end > 0;
    }
    std::FILE* m_file;
    std::vector<unsigned char> m_block;
    std::size_t m_at = 0, m_end = 0;
};

// What the walk of a JPEG's markers found: whether its bytes end before its end-of-image marker,
// and whether its scan headers had by then named every coefficient of every component at its full
// precision (a progressive file broken off between scans lacks the later ones).
struct JpegWalk
{
    bool endsEarly = false;
    bool everyCoefficient = false;
};

// Bytes of a segment, read whole; false when the file ends first.
bool ReadSegment(ByteReader& bytes, std::size_t count, std::vector<unsigned char>& into)
{
    into.resize(count);
    for (unsigned char& b : into) {
        const int next = bytes.Next();
        if (next < 0)
            return false;
        b = static_cast<unsigned char>(next);
    }
    return true;
}

// The walk marker by marker, the coded data after each scan header passed over to the next
// marker. Bytes that do not walk as a JPEG are taken as not ending early (the decoder judges
// those).
JpegWalk WalkJpeg(std::FILE* file)
{
    JpegWalk walk;
    ByteReader bytes(file);
    if (bytes.Next() != 0xFF || bytes.Next() != 0xD8)
        return walk;
    std::vector<int> components;             // the frame's component ids
    std::vector<std::uint64_t> precise;      // per component, its coefficients at full precision
    std::vector<unsigned char> segment;
    const auto seenAll = [&] {
        return !components.empty() &&
               std::all_of(precise.begin(), precise.end(), [](std::uint64_t bits) { return bits == ~std::uint64_t(0); });
    };
    const auto endsHere = [&] {
        walk.endsEarly = true;
        walk.everyCoefficient = seenAll();
        return walk;
    };
    int marker = -1;   // a marker met at the end of coded data, still to be taken
    for (;;) {
        if (marker < 0) {
            int b = bytes.Next();
            if (b < 0)
                return endsHere();
            if (b != 0xFF)
                return walk;
            while ((b = bytes.Next()) == 0xFF) {
            }
            if (b < 0)
                return endsHere();
            marker = b;
        }
        const int taken = marker;
        marker = -1;
        if (taken == 0xD9)
            return walk;
        if (taken == 0x01 || (taken >= 0xD0 && taken <= 0xD7))
            continue;   // markers without a length
        const int high = bytes.Next();
        const int low = bytes.Next();
        if (low < 0)
            return endsHere();
        const int length = high << 8 | low;
        if (length < 2)
            return walk;
        const bool frame = taken >= 0xC0 && taken <= 0xCF && taken != 0xC4 && taken != 0xC8 && taken != 0xCC;
        if (frame || taken == 0xDA) {
            if (!ReadSegment(bytes, std::size_t(length - 2), segment))
                return endsHere();
        } else {
            if (!bytes.Skip(std::size_t(length - 2)))
                return endsHere();
            continue;
        }
        if (frame) {
            if (segment.size() < 6)
                return walk;
            const std::size_t count = segment[5];
            if (segment.size() < 6 + count * 3)
                return walk;
            components.clear();
            for (std::size_t i = 0; i < count; ++i)
                components.push_back(segment[6 + i * 3]);
            // lossless frames have no coefficients: their scans are whole as they come
            const bool lossless = taken == 0xC3 || taken == 0xC7 || taken == 0xCB || taken == 0xCF;
            precise.assign(count, lossless ? ~std::uint64_t(0) : 0);
            continue;
        }
        // a scan header: its components, spectral band and successive approximation
        if (segment.empty())
            return walk;
        const std::size_t count = segment[0];
        if (segment.size() < 1 + count * 2 + 3)
            return walk;
        const unsigned first = segment[1 + count * 2];
        const unsigned last = std::min(63u, unsigned(segment[2 + count * 2]));
        const unsigned approximation = segment[3 + count * 2] & 0x0F;
        for (std::size_t i = 0; i < count && approximation == 0; ++i) {
            const auto at = std::find(components.begin(), components.end(), int(segment[1 + i * 2]));
            if (at == components.end())
                continue;
            for (unsigned k = first; k <= last; ++k)
                precise[std::size_t(at - components.begin())] |= std::uint64_t(1) << k;
        }
        // coded data: 0xFF followed by 0 is a data byte, by a restart marker part of the data
        while (marker < 0) {
            if (!bytes.ToNextFF())
                return endsHere();
            int b = bytes.Next();
            while (b == 0xFF)
                b = bytes.Next();
            if (b < 0)
                return endsHere();
            if (b != 0x00 && (b < 0xD0 || b > 0xD7))
                marker = b;
        }
    }
}

// libjpeg's warnings, noted: the coded data of a scan ended before the scan did.
struct NotingErrors
{
    jpeg_error_mgr plain;
    std::jmp_buf back;
    bool dataShort = false;
};

void NoteShortData(j_common_ptr info, int level)
{
    auto* errors = reinterpret_cast<NotingErrors*>(info->err);
    if (level < 0 && errors->plain.msg_code == JWRN_HIT_MARKER)
        errors->dataShort = true;
}

void ReturnFromNoting(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<NotingErrors*>(info->err)->back, 1);
}

struct ShortDecoding
{
    jpeg_decompress_struct info{};
    NotingErrors errors{};
    std::vector<JSAMPLE> row;
    bool created = false;
};

// Decodes the picture at an eighth of its size (every coded bit is still read) and tells whether
// its data ran short of the picture; a picture the decoder cannot read runs short too.
bool DecodesShort(std::FILE* file, ShortDecoding& d)
{
    d.info.err = jpeg_std_error(&d.errors.plain);
    d.errors.plain.error_exit = ReturnFromNoting;
    d.errors.plain.emit_message = NoteShortData;
    if (setjmp(d.errors.back) != 0)
        return true;
    jpeg_create_decompress(&d.info);
    d.created = true;
    jpeg_stdio_src(&d.info, file);
    if (jpeg_read_header(&d.info, TRUE) != JPEG_HEADER_OK)
        return true;
    // a cut picture past the largest bitmap is no picture either, and is not decoded
    if (d.info.image_width > JDIMENSION(kMaxBitmapSide) || d.info.image_height > JDIMENSION(kMaxBitmapSide))
        return true;
    d.info.scale_num = 1;
    d.info.scale_denom = 8;
    jpeg_start_decompress(&d.info);
    d.row.resize(std::size_t(d.info.output_width) * std::size_t(d.info.output_components));
    while (d.info.output_scanline < d.info.output_height && !d.errors.dataShort) {
        JSAMPROW rows[1] = {d.row.data()};
        jpeg_read_scanlines(&d.info, rows, 1);
    }
    return d.errors.dataShort;
}

// A JPEG cut short (a download or copy broken off) decodes with its missing part filled in grey,
// or blurred, and only a warning: it is no picture. A file that lacks only its end marker, all its
// data there, is whole.
bool IsCutJpeg(const WCHAR* filename)
{
    std::unique_ptr<std::FILE, Closer> file(OpenPicture(filename));
    if (!file)
        return false;
    const JpegWalk walk = WalkJpeg(file.get());
    if (!walk.endsEarly)
        return false;
    if (!walk.everyCoefficient)
        return true;
    std::rewind(file.get());
    auto d = std::make_unique<ShortDecoding>();
    const bool cut = DecodesShort(file.get(), *d);
    if (d->created)
        jpeg_destroy_decompress(&d->info);
    return cut;
}

std::uint32_t Le32(const unsigned char* at)
{
    return std::uint32_t(at[0]) | std::uint32_t(at[1]) << 8 | std::uint32_t(at[2]) << 16 | std::uint32_t(at[3]) << 24;
}

std::uint16_t Le16(const unsigned char* at)
{
    return std::uint16_t(at[0] | at[1] << 8);
}

constexpr std::size_t kBmpFileHeader = 14;
constexpr std::uint32_t kBitFields = 3;
constexpr std::uint32_t kAlphaBitFields = 6;

// The headers of a BMP of 32 or 16 bits per pixel with bit masks, read from its first bytes;
// false for any other file.
struct MaskedBmp
{
    std::uint32_t offset = 0;
    std::int32_t width = 0, height = 0;
    std::uint16_t bits = 32;
    std::uint32_t masks[4] = {};   // red, green, blue, alpha
};

bool ReadMaskedBmpHeader(const std::vector<unsigned char>& bytes, MaskedBmp& bmp)
{
    if (bytes.size() < kBmpFileHeader + 40 || bytes[0] != 'B' || bytes[1] != 'M')
        return false;
    const unsigned char* info = bytes.data() + kBmpFileHeader;
    const std::uint32_t size = Le32(info);
    const std::uint32_t compression = Le32(info + 16);
    const std::uint16_t bits = Le16(info + 14);
    if (size < 40 || (bits != 32 && bits != 16) || (compression != kBitFields && compression != kAlphaBitFields))
        return false;
    // the masks stand in the larger headers, or after the plain one
    const std::size_t maskCount = compression == kAlphaBitFields || size >= 56 ? 4 : 3;
    if (bytes.size() < kBmpFileHeader + 40 + maskCount * 4)
        return false;
    for (std::size_t i = 0; i < maskCount; ++i)
        bmp.masks[i] = Le32(info + 40 + i * 4);
    bmp.bits = bits;
    bmp.offset = Le32(bytes.data() + 10);
    bmp.width = std::int32_t(Le32(info + 4));
    bmp.height = std::int32_t(Le32(info + 8));
    return true;
}

// A channel's bits under its mask, scaled to 0..255.
struct Channel
{
    std::uint32_t mask = 0;
    int shift = 0;
    std::uint32_t largest = 0;
    explicit Channel(std::uint32_t m) : mask(m)
    {
        if (mask == 0)
            return;
        while (((mask >> shift) & 1u) == 0)
            ++shift;
        largest = mask >> shift;
    }
    BYTE Of(std::uint32_t pixel) const
    {
        if (largest == 0)
            return 0;
        const std::uint64_t value = (pixel & mask) >> shift;
        return BYTE((value * 255u + largest / 2) / largest);
    }
};

std::vector<unsigned char> ReadStart(const WCHAR* filename, std::size_t count)
{
    std::vector<unsigned char> bytes(count);
    std::unique_ptr<std::FILE, Closer> file(OpenPicture(filename));
    if (!file)
        return {};
    bytes.resize(std::fread(bytes.data(), 1, count, file.get()));
    return bytes;
}

Status LoadMaskedBmp(const WCHAR* filename, GpBitmap** bitmap)
{
    *bitmap = nullptr;
    std::unique_ptr<std::FILE, Closer> file(OpenPicture(filename));
    if (!file)
        return FileNotFound;
    std::vector<unsigned char> head(kBmpFileHeader + 56);
    head.resize(std::fread(head.data(), 1, head.size(), file.get()));
    MaskedBmp bmp;
    if (!ReadMaskedBmpHeader(head, bmp))
        return InvalidParameter;
    const bool topDown = bmp.height < 0;
    const std::int64_t width = bmp.width;
    const std::int64_t height = topDown ? -std::int64_t(bmp.height) : std::int64_t(bmp.height);
    if (width <= 0 || height <= 0 || width > kMaxBitmapSide || height > kMaxBitmapSide)
        return InvalidParameter;
    // rows are padded to whole 32-bit words
    const std::size_t bytesPerPixel = bmp.bits / 8;
    const std::size_t rowBytes = std::size_t(width) * bytesPerPixel;
    const std::size_t stride = (rowBytes + 3) & ~std::size_t(3);
    std::vector<unsigned char> pixels(stride * std::size_t(height));
    // the last row's padding may be left out
    if (std::fseek(file.get(), long(bmp.offset), SEEK_SET) != 0 ||
        std::fread(pixels.data(), 1, pixels.size(), file.get()) < pixels.size() - (stride - rowBytes))
        return InvalidParameter;   // the pixels are cut short
    const auto pixelAt = [&](const unsigned char* at) { return bytesPerPixel == 4 ? Le32(at) : std::uint32_t(Le16(at)); };
    const Channel red(bmp.masks[0]), green(bmp.masks[1]), blue(bmp.masks[2]), alpha(bmp.masks[3]);
    // a file that masks alpha but leaves it 0 everywhere means no alpha
    bool anyAlpha = false;
    for (std::size_t y = 0; alpha.mask != 0 && y < std::size_t(height) && !anyAlpha; ++y)
        for (std::size_t x = 0; x < std::size_t(width) && !anyAlpha; ++x)
            anyAlpha = alpha.Of(pixelAt(&pixels[y * stride + x * bytesPerPixel])) != 0;
    GpBitmap* made = nullptr;
    Status s = GdipCreateBitmapFromScan0(INT(width), INT(height), 0, PixelFormat32bppARGB, nullptr, &made);
    if (s != Ok)
        return s;
    const Rect all(0, 0, INT(width), INT(height));
    BitmapData data{};
    s = GdipBitmapLockBits(made, &all, ImageLockModeWrite, PixelFormat32bppARGB, &data);
    if (s == Ok) {
        for (std::int64_t y = 0; y < height; ++y) {
            const unsigned char* in = pixels.data() + std::size_t(topDown ? y : height - 1 - y) * stride;
            BYTE* out = static_cast<BYTE*>(data.Scan0) + std::ptrdiff_t(y) * data.Stride;
            for (std::int64_t x = 0; x < width; ++x, in += bytesPerPixel, out += 4) {
                const std::uint32_t pixel = pixelAt(in);
                out[0] = blue.Of(pixel);
                out[1] = green.Of(pixel);
                out[2] = red.Of(pixel);
                out[3] = anyAlpha ? alpha.Of(pixel) : 255;
            }
        }
        s = GdipBitmapUnlockBits(made, &data);
    }
    if (s != Ok) {
        GdipDisposeImage(reinterpret_cast<GpImage*>(made));
        return s;
    }
    *bitmap = made;
    return Ok;
}

constexpr std::uint32_t kRle8 = 1;
constexpr std::uint32_t kRle4 = 2;

// Whether a BMP of run-length coded pixels (8 bits with RLE8, 4 bits with RLE4) ends before its
// runs do: they are walked from the pixels' offset up to the end-of-picture code or the last row.
// False for any other file.
bool IsCutRunLengthBmp(const WCHAR* filename, const std::vector<unsigned char>& start)
{
    if (start.size() < kBmpFileHeader + 40 || start[0] != 'B' || start[1] != 'M')
        return false;
    const unsigned char* info = start.data() + kBmpFileHeader;
    const std::uint32_t compression = Le32(info + 16);
    const std::uint16_t bits = Le16(info + 14);
    if (Le32(info) < 40 || !((compression == kRle8 && bits == 8) || (compression == kRle4 && bits == 4)))
        return false;
    const std::int64_t rows = std::abs(std::int64_t(std::int32_t(Le32(info + 8))));
    std::unique_ptr<std::FILE, Closer> file(OpenPicture(filename));
    if (!file || std::fseek(file.get(), long(Le32(start.data() + 10)), SEEK_SET) != 0)
        return false;
    ByteReader bytes(file.get());
    std::int64_t row = 0;
    while (row < rows) {
        const int count = bytes.Next();
        const int code = bytes.Next();
        if (code < 0)
            return true;
        if (count > 0)
            continue;   // a run of one value
        if (code == 0) {
            ++row;   // end of a row
        } else if (code == 1) {
            return false;   // end of the picture
        } else if (code == 2) {
            bytes.Next();   // a move right and down
            const int down = bytes.Next();
            if (down < 0)
                return true;
            row += down;
        } else {
            // pixels as they are, padded to a whole number of 16-bit words
            const std::size_t length = compression == kRle8 ? std::size_t(code) : std::size_t(code + 1) / 2;
            if (!bytes.Skip(length + (length & 1)))
                return true;
        }
    }
    return false;
}

bool IsTiff(const std::vector<unsigned char>& start)
{
    return start.size() >= 4 && ((start[0] == 'I' && start[1] == 'I' && start[2] == 42 && start[3] == 0) ||
                                 (start[0] == 'M' && start[1] == 'M' && start[2] == 0 && start[3] == 42));
}

int QuietTiff(TIFF*, void*, const char*, const char*, va_list) { return 1; }

// The file opened for reading through libtiff, which keeps its messages quiet; null when libtiff
// cannot read its header and first directory.
TIFF* OpenTiffQuietly(const WCHAR* filename)
{
    TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
    if (options == nullptr)
        return nullptr;
    TIFFOpenOptionsSetErrorHandlerExtR(options, QuietTiff, nullptr);
    TIFFOpenOptionsSetWarningHandlerExtR(options, QuietTiff, nullptr);
    const wxString name = ToWxString(filename);
    TIFF* tiff = TIFFOpenExt(static_cast<const char*>(name.fn_str()), "r", options);
    TIFFOpenOptionsFree(options);
    return tiff;
}

// Whether a TIFF's first picture (the one the library shows) has a strip or tile that ends past
// the end of the file: the library fills the rows it cannot read with others and reports no
// error. The directory is read through libtiff, its messages kept quiet.
bool IsCutTiff(const WCHAR* filename)
{
    std::unique_ptr<std::FILE, Closer> file(OpenPicture(filename));
    if (!file || std::fseek(file.get(), 0, SEEK_END) != 0)
        return false;
    const long size = std::ftell(file.get());
    file.reset();
    if (size <= 0)
        return false;
    TIFF* tiff = OpenTiffQuietly(filename);
    if (tiff == nullptr)
        return false;   // the library refuses it itself
    bool cut = false;
    const uint32_t count = TIFFIsTiled(tiff) ? TIFFNumberOfTiles(tiff) : TIFFNumberOfStrips(tiff);
    for (uint32_t k = 0; k < count && !cut; ++k) {
        int error = 0;
        const uint64_t offset = TIFFGetStrileOffsetWithErr(tiff, k, &error);
        const uint64_t bytes = error == 0 ? TIFFGetStrileByteCountWithErr(tiff, k, &error) : 0;
        cut = error != 0 || offset > uint64_t(size) || bytes > uint64_t(size) - offset;
    }
    TIFFClose(tiff);
    return cut;
}

Status StraightenTiffAlpha(GpBitmap* bitmap)
{
    PixelFormat format = 0;
    Status s = GdipGetImagePixelFormat(reinterpret_cast<GpImage*>(bitmap), &format);
    if (s != Ok || format != PixelFormat32bppARGB)
        return s;
    UINT width = 0, height = 0;
    GdipGetImageWidth(reinterpret_cast<GpImage*>(bitmap), &width);
    GdipGetImageHeight(reinterpret_cast<GpImage*>(bitmap), &height);
    if (width == 0 || height == 0)
        return Ok;
    const Rect all(0, 0, INT(width), INT(height));
    BitmapData data{};
    s = GdipBitmapLockBits(bitmap, &all, ImageLockModeRead | ImageLockModeWrite, PixelFormat32bppARGB, &data);
    if (s != Ok)
        return s;
    for (UINT y = 0; y < height; ++y) {
        BYTE* pixel = static_cast<BYTE*>(data.Scan0) + std::ptrdiff_t(y) * data.Stride;
        for (UINT x = 0; x < width; ++x, pixel += 4) {
            const unsigned a = pixel[3];
            if (a == 0 || a == 255)
                continue;
            for (int c = 0; c < 3; ++c)
                pixel[c] = BYTE(std::min(255u, (pixel[c] * 255u + a / 2) / a));
        }
    }
    return GdipBitmapUnlockBits(bitmap, &data);
}

// A sample of 16-bit floating point as a double.
double HalfValue(std::uint16_t half)
{
    const int sign = half >> 15 ? -1 : 1;
    const int exponent = (half >> 10) & 0x1F;
    const int mantissa = half & 0x3FF;
    if (exponent == 0x1F)
        return mantissa != 0 ? std::nan("") : sign * HUGE_VAL;
    if (exponent == 0)
        return sign * std::ldexp(mantissa, -24);
    return sign * std::ldexp(mantissa + 1024, exponent - 25);
}

// A sample of 0 to 1 as a byte of 0 to 255, values beyond clamped and NaN taken as 0.
BYTE Shown(double v)
{
    return std::isnan(v) ? BYTE(0) : BYTE(std::clamp(v, 0.0, 1.0) * 255.0 + 0.5);
}

// The picture of a TIFF whose samples are wider than libtiff's RGBA reader takes: floating point
// of 16, 32 or 64 bits (0 black, 1 full) or unsigned integers of 32 bits, RGB or grey, with or
// without alpha, in strips or tiles, contiguous or in planes. Each sample is shown as ImageMagick
// shows it: 0 to 1 (or 0 to the largest integer) as 0 to 255, values beyond clamped, NaN as 0.
// InvalidParameter for any other TIFF.
Status LoadWideSampleTiff(TIFF* tiff, GpBitmap** bitmap)
{
    *bitmap = nullptr;
    uint32_t width = 0, height = 0;
    uint16_t bits = 0, format = SAMPLEFORMAT_UINT, samples = 1, photometric = 0, planar = PLANARCONFIG_CONTIG;
    TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &width);
    TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &height);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_BITSPERSAMPLE, &bits);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_SAMPLEFORMAT, &format);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_SAMPLESPERPIXEL, &samples);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_PLANARCONFIG, &planar);
    if (!TIFFGetField(tiff, TIFFTAG_PHOTOMETRIC, &photometric))
        return InvalidParameter;
    const bool floating = format == SAMPLEFORMAT_IEEEFP && (bits == 16 || bits == 32 || bits == 64);
    const bool words = format == SAMPLEFORMAT_UINT && bits == 32;
    const int colours = photometric == PHOTOMETRIC_RGB ? 3
                        : photometric == PHOTOMETRIC_MINISBLACK || photometric == PHOTOMETRIC_MINISWHITE ? 1 : 0;
    if (!(floating || words) || colours == 0 || samples < colours || width == 0 || height == 0 ||
        width > uint32_t(kMaxBitmapSide) || height > uint32_t(kMaxBitmapSide))
        return InvalidParameter;
    // the first extra sample, when it is alpha, straight or multiplied into the colours
    uint16_t extras = 0;
    uint16_t* extra = nullptr;
    TIFFGetFieldDefaulted(tiff, TIFFTAG_EXTRASAMPLES, &extras, &extra);
    const bool alpha = samples > colours && extras > 0 && extra != nullptr &&
                       (extra[0] == EXTRASAMPLE_ASSOCALPHA || extra[0] == EXTRASAMPLE_UNASSALPHA);
    const bool associated = alpha && extra[0] == EXTRASAMPLE_ASSOCALPHA;
    const std::size_t bytes = bits / 8;
    const std::size_t used = std::size_t(colours) + (alpha ? 1 : 0);
    const auto valueAt = [&](const unsigned char* at) {
        if (bits == 16) {
            std::uint16_t h;
            std::memcpy(&h, at, 2);
            return HalfValue(h);
        }
        if (bits == 64) {
            double d;
            std::memcpy(&d, at, 8);
            return d;
        }
        if (words) {
            std::uint32_t w;
            std::memcpy(&w, at, 4);
            return double(w) / 4294967295.0;
        }
        float f;
        std::memcpy(&f, at, 4);
        return double(f);
    };
    const bool planes = planar == PLANARCONFIG_SEPARATE && samples > 1;
    const std::size_t perPixel = planes ? 1 : samples;
    const bool tiled = TIFFIsTiled(tiff) != 0;
    uint32_t blockWidth = width, blockHeight = 0;
    if (tiled) {
        TIFFGetField(tiff, TIFFTAG_TILEWIDTH, &blockWidth);
        TIFFGetField(tiff, TIFFTAG_TILELENGTH, &blockHeight);
    } else {
        TIFFGetFieldDefaulted(tiff, TIFFTAG_ROWSPERSTRIP, &blockHeight);
        blockHeight = std::min(blockHeight, height);
    }
    const tmsize_t blockSize = tiled ? TIFFTileSize(tiff) : TIFFStripSize(tiff);
    if (blockWidth == 0 || blockHeight == 0 || blockSize <= 0 ||
        std::uint64_t(blockWidth) * blockHeight * perPixel * bytes > std::uint64_t(blockSize))
        return InvalidParameter;
    std::vector<unsigned char> block;
    try {
        block.resize(static_cast<std::size_t>(blockSize));
    } catch (const std::bad_alloc&) {
        return OutOfMemory;
    }
    GpBitmap* made = nullptr;
    Status s = GdipCreateBitmapFromScan0(INT(width), INT(height), 0, PixelFormat32bppARGB, nullptr, &made);
    if (s != Ok)
        return s;
    const Rect all(0, 0, INT(width), INT(height));
    BitmapData data{};
    s = GdipBitmapLockBits(made, &all, ImageLockModeWrite, PixelFormat32bppARGB, &data);
    if (s == Ok) {
        // the bytes of each pixel a sample sets: red, green and blue (all three for grey), alpha
        const auto put = [&](BYTE* pixel, std::size_t sample, double v) {
            if (sample == std::size_t(colours)) {
                pixel[3] = Shown(v);
                return;
            }
            const BYTE shown = Shown(photometric == PHOTOMETRIC_MINISWHITE ? 1.0 - v : v);
            if (colours == 1)
                pixel[0] = pixel[1] = pixel[2] = shown;
            else
                pixel[2 - sample] = shown;
        };
        // the samples as read from strips or tiles (libtiff has undone their compression,
        // prediction and byte order), plane by plane when they lie in planes
        for (uint16_t plane = 0; s == Ok && plane < (planes ? uint16_t(used) : 1); ++plane)
            for (uint32_t y0 = 0; s == Ok && y0 < height; y0 += blockHeight)
                for (uint32_t x0 = 0; s == Ok && x0 < width; x0 += blockWidth) {
                    const tmsize_t read =
                        tiled ? TIFFReadTile(tiff, block.data(), x0, y0, 0, plane)
                              : TIFFReadEncodedStrip(tiff, TIFFComputeStrip(tiff, y0, plane), block.data(), blockSize);
                    if (read < 0) {
                        s = InvalidParameter;
                        break;
                    }
                    for (uint32_t y = y0; y < std::min(height, y0 + blockHeight); ++y) {
                        BYTE* row = static_cast<BYTE*>(data.Scan0) + std::ptrdiff_t(y) * data.Stride;
                        for (uint32_t x = x0; x < std::min(width, x0 + blockWidth); ++x) {
                            const unsigned char* at =
                                block.data() + ((std::size_t(y - y0) * blockWidth + (x - x0)) * perPixel) * bytes;
                            BYTE* pixel = row + std::size_t(x) * 4;
                            if (!alpha)
                                pixel[3] = 255;
                            if (planes)
                                put(pixel, plane, valueAt(at));
                            else
                                for (std::size_t c = 0; c < used; ++c)
                                    put(pixel, c, valueAt(at + c * bytes));
                        }
                    }
                }
        const Status unlocked = GdipBitmapUnlockBits(made, &data);
        if (s == Ok)
            s = unlocked;
    }
    // colours kept multiplied by their alpha are divided back
    if (s == Ok && associated)
        s = StraightenTiffAlpha(made);
    if (s != Ok) {
        GdipDisposeImage(reinterpret_cast<GpImage*>(made));
        return s;
    }
    *bitmap = made;
    return Ok;
}

// The first picture of a TIFF decoded through libtiff's RGBA reader, which gives colours
// multiplied by their alpha; they are divided back. For files the library refuses though libtiff
// reads them (tiles of uncompressed pixels, as ImageMagick writes them); those of samples wider
// than its RGBA reader takes are read sample by sample.
Status LoadTiffThroughLibtiff(const WCHAR* filename, GpBitmap** bitmap)
{
    *bitmap = nullptr;
    TIFF* tiff = OpenTiffQuietly(filename);
    if (tiff == nullptr)
        return InvalidParameter;
    uint32_t width = 0, height = 0;
    TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &width);
    TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &height);
    char reason[1024] = {};
    if (!TIFFRGBAImageOK(tiff, reason)) {
        const Status wide = LoadWideSampleTiff(tiff, bitmap);
        TIFFClose(tiff);
        return wide;
    }
    Status s = Ok;
    std::vector<uint32_t> raster;
    if (width == 0 || height == 0 || width > uint32_t(kMaxBitmapSide) || height > uint32_t(kMaxBitmapSide) ||
        !TIFFRGBAImageOK(tiff, reason))
        s = InvalidParameter;
    if (s == Ok) {
        raster.resize(std::size_t(width) * height);
        if (!TIFFReadRGBAImageOriented(tiff, width, height, raster.data(), ORIENTATION_TOPLEFT, 1))
            s = InvalidParameter;
    }
    TIFFClose(tiff);
    if (s != Ok)
        return s;
    GpBitmap* made = nullptr;
    s = GdipCreateBitmapFromScan0(INT(width), INT(height), 0, PixelFormat32bppARGB, nullptr, &made);
    if (s != Ok)
        return s;
    const Rect all(0, 0, INT(width), INT(height));
    BitmapData data{};
    s = GdipBitmapLockBits(made, &all, ImageLockModeWrite, PixelFormat32bppARGB, &data);
    if (s == Ok) {
        for (uint32_t y = 0; y < height; ++y) {
            BYTE* out = static_cast<BYTE*>(data.Scan0) + std::ptrdiff_t(y) * data.Stride;
            for (uint32_t x = 0; x < width; ++x, out += 4) {
                const uint32_t pixel = raster[std::size_t(y) * width + x];
                out[0] = BYTE(TIFFGetB(pixel));
                out[1] = BYTE(TIFFGetG(pixel));
                out[2] = BYTE(TIFFGetR(pixel));
                out[3] = BYTE(TIFFGetA(pixel));
            }
        }
        s = GdipBitmapUnlockBits(made, &data);
    }
    if (s == Ok)
        s = StraightenTiffAlpha(made);
    if (s != Ok) {
        GdipDisposeImage(reinterpret_cast<GpImage*>(made));
        return s;
    }
    *bitmap = made;
    return Ok;
}

// Whether the bytes begin a PNG of grey or RGB colour (types 0 and 2) that names one colour
// transparent (a tRNS chunk before the image data). The whole file is walked chunk by chunk up
// to its image data.
bool IsColourKeyedPng(const WCHAR* filename, const std::vector<unsigned char>& start)
{
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (start.size() < 26 || std::memcmp(start.data(), signature, 8) != 0 || std::memcmp(&start[12], "IHDR", 4) != 0)
        return false;
    const unsigned char colourType = start[25];
    if (colourType != 0 && colourType != 2)
        return false;
    std::unique_ptr<std::FILE, Closer> file(OpenPicture(filename));
    if (!file || std::fseek(file.get(), 8, SEEK_SET) != 0)
        return false;
    unsigned char head[8];
    while (std::fread(head, 1, 8, file.get()) == 8) {
        const std::uint32_t length =
            std::uint32_t(head[0]) << 24 | std::uint32_t(head[1]) << 16 | std::uint32_t(head[2]) << 8 | head[3];
        if (std::memcmp(head + 4, "tRNS", 4) == 0)
            return true;
        if (std::memcmp(head + 4, "IDAT", 4) == 0 || std::memcmp(head + 4, "IEND", 4) == 0 || length > 0x7FFFFFFFu)
            return false;
        if (std::fseek(file.get(), long(length) + 4, SEEK_CUR) != 0)   // the data and its checksum
            return false;
    }
    return false;
}

// A PNG whose transparent colour the library leaves opaque (RGB of 8 or 16 bits, grey of 16),
// decoded through libpng into straight ARGB.
Status LoadColourKeyedPng(const WCHAR* filename, GpBitmap** bitmap)
{
    *bitmap = nullptr;
    std::unique_ptr<std::FILE, Closer> file(OpenPicture(filename));
    if (!file)
        return FileNotFound;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_stdio(&image, file.get()))
        return OutOfMemory;   // the library's answer to a picture it cannot decode
    if (image.width == 0 || image.height == 0 || image.width > png_uint_32(kMaxBitmapSide) ||
        image.height > png_uint_32(kMaxBitmapSide)) {
        png_image_free(&image);
        return OutOfMemory;
    }
    image.format = PNG_FORMAT_BGRA;   // in memory the order of 32-bit ARGB
    // 16-bit samples without a word on their gamma are taken as the screen's, as the library
    // takes them (libpng would take them as linear and lighten them)
    image.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;
    GpBitmap* made = nullptr;
    Status s = GdipCreateBitmapFromScan0(INT(image.width), INT(image.height), 0, PixelFormat32bppARGB, nullptr, &made);
    if (s != Ok) {
        png_image_free(&image);
        return s;
    }
    const Rect all(0, 0, INT(image.width), INT(image.height));
    BitmapData data{};
    s = GdipBitmapLockBits(made, &all, ImageLockModeWrite, PixelFormat32bppARGB, &data);
    if (s == Ok) {
        const bool read = png_image_finish_read(&image, nullptr, data.Scan0, data.Stride, nullptr) != 0;
        s = GdipBitmapUnlockBits(made, &data);
        if (s == Ok && !read)
            s = OutOfMemory;
    }
    png_image_free(&image);
    if (s != Ok) {
        GdipDisposeImage(reinterpret_cast<GpImage*>(made));
        return s;
    }
    *bitmap = made;
    return Ok;
}

// The whole of a file's bytes; empty when it cannot be read.
std::vector<unsigned char> ReadWhole(const WCHAR* filename)
{
    std::unique_ptr<std::FILE, Closer> file(OpenPicture(filename));
    std::vector<unsigned char> bytes;
    if (!file)
        return bytes;
    unsigned char block[1 << 16];
    std::size_t got = 0;
    while ((got = std::fread(block, 1, sizeof block, file.get())) > 0)
        bytes.insert(bytes.end(), block, block + got);
    return bytes;
}

// The last byte of a file, or -1 when it has none or cannot be read.
int LastByte(const WCHAR* filename)
{
    std::unique_ptr<std::FILE, Closer> file(OpenPicture(filename));
    if (!file || std::fseek(file.get(), -1, SEEK_END) != 0)
        return -1;
    return std::fgetc(file.get());
}

// The bytes the library's decoders read from memory through its callbacks, which carry no user
// data: one loading at a time on a thread.
thread_local const std::vector<unsigned char>* tLoadSource = nullptr;
thread_local std::size_t tLoadAt = 0;

int CopyLoadBytes(BYTE* buffer, int size, std::size_t from)
{
    if (buffer == nullptr || size <= 0 || from >= tLoadSource->size())
        return 0;
    const std::size_t count = std::min(std::size_t(size), tLoadSource->size() - from);
    std::memcpy(buffer, tLoadSource->data() + from, count);
    return int(count);
}

int PeekLoadHeader(BYTE* buffer, int size)
{
    return CopyLoadBytes(buffer, size, 0);
}

int GetLoadBytes(BYTE* buffer, int size, BOOL peek)
{
    const int count = CopyLoadBytes(buffer, size, tLoadAt);
    if (!peek)
        tLoadAt += std::size_t(count);
    return count;
}

long SeekLoad(long offset, int whence)
{
    const long base = whence == SEEK_CUR ? long(tLoadAt) : whence == SEEK_END ? long(tLoadSource->size()) : 0;
    if (offset < -base || base + offset > long(tLoadSource->size()))
        return -1;
    tLoadAt = std::size_t(base + offset);
    return long(tLoadAt);
}

long LoadSize()
{
    return long(tLoadSource->size());
}

void CloseLoad() {}

// The picture of bytes in memory, through the library's decoders.
Status LoadPictureBytes(const std::vector<unsigned char>& bytes, GpBitmap** bitmap)
{
    *bitmap = nullptr;
    if (tLoadSource != nullptr)
        return ObjectBusy;
    tLoadSource = &bytes;
    tLoadAt = 0;
    GpImage* image = nullptr;
    Status s = GdipLoadImageFromDelegate_linux(PeekLoadHeader, GetLoadBytes, nullptr, SeekLoad, CloseLoad, LoadSize,
                                               &image);
    tLoadSource = nullptr;
    if (s != Ok)
        return s;
    ImageType type = ImageTypeUnknown;
    GdipGetImageType(image, &type);
    if (type != ImageTypeBitmap) {
        GdipDisposeImage(image);
        return OutOfMemory;   // the library's answer to a picture it cannot decode
    }
    *bitmap = reinterpret_cast<GpBitmap*>(image);
    return Ok;
}

// Whether the bytes are a GIF whose blocks, at least one picture among them, all end whole and
// are followed by no trailer (the byte 0x3B that ends the file), as some programs write GIFs. A
// GIF cut within a block is not one.
bool IsGifWithoutTrailer(const std::vector<unsigned char>& gif)
{
    if (gif.size() < 13 || std::memcmp(gif.data(), "GIF8", 4) != 0)
        return false;
    std::size_t at = 13;
    if ((gif[10] & 0x80) != 0)
        at += std::size_t(3) << ((gif[10] & 7) + 1);   // the global palette
    // past sub-blocks up to the empty one that ends them; false when the bytes end first
    const auto subBlocks = [&] {
        for (;;) {
            if (at >= gif.size())
                return false;
            const std::size_t length = gif[at++];
            if (length == 0)
                return true;
            at += length;
        }
    };
    bool picture = false;
    while (at < gif.size()) {
        const unsigned char kind = gif[at++];
        if (kind == 0x21) {   // an extension: its label, then sub-blocks
            ++at;
            if (!subBlocks())
                return false;
        } else if (kind == 0x2C) {   // a picture: its descriptor, palette, code size, sub-blocks
            if (at + 9 > gif.size())
                return false;
            const unsigned char flags = gif[at + 8];
            at += 9;
            if ((flags & 0x80) != 0)
                at += std::size_t(3) << ((flags & 7) + 1);
            ++at;
            if (!subBlocks())
                return false;
            picture = true;
        } else {
            return false;   // the trailer, or bytes that are no block: the library judges them
        }
    }
    return picture && at == gif.size();
}

// A BMP whose information header is one the library refuses though its fields are the plain
// header's followed by more (OS/2's second header of 64 bytes, Adobe's of 52 with masks that
// pixels without bit fields do not use), its pixels uncompressed or run-length coded: the bytes
// with the plain header of 40 bytes in its place. Empty for any other file.
std::vector<unsigned char> BmpWithPlainHeader(const WCHAR* filename, const std::vector<unsigned char>& start)
{
    if (start.size() < kBmpFileHeader + 40 || start[0] != 'B' || start[1] != 'M')
        return {};
    const unsigned char* info = start.data() + kBmpFileHeader;
    const std::uint32_t size = Le32(info);
    const std::uint16_t bits = Le16(info + 14);
    const std::uint32_t compression = Le32(info + 16);
    if ((size != 52 && size != 64) || (bits != 1 && bits != 4 && bits != 8 && bits != 24) ||
        !(compression == 0 || (compression == kRle8 && bits == 8) || (compression == kRle4 && bits == 4)))
        return {};
    std::vector<unsigned char> bytes = ReadWhole(filename);
    const std::uint32_t offset = bytes.size() >= kBmpFileHeader ? Le32(bytes.data() + 10) : 0;
    if (offset < kBmpFileHeader + size || bytes.size() < kBmpFileHeader + size)
        return {};
    const std::uint32_t dropped = size - 40;
    bytes.erase(bytes.begin() + std::ptrdiff_t(kBmpFileHeader + 40), bytes.begin() + std::ptrdiff_t(kBmpFileHeader + size));
    const auto put32 = [&](std::size_t at, std::uint32_t value) {
        for (int i = 0; i < 4; ++i)
            bytes[at + std::size_t(i)] = (unsigned char)(value >> (8 * i));
    };
    put32(2, std::uint32_t(bytes.size()));
    put32(10, offset - dropped);
    put32(kBmpFileHeader, 40);
    return bytes;
}

} // namespace

Status LoadPictureFile(const WCHAR* filename, GpBitmap** bitmap)
{
    *bitmap = nullptr;
    const std::vector<unsigned char> start = ReadStart(filename, kBmpFileHeader + 56);
    MaskedBmp bmp;
    const bool jpeg = start.size() >= 2 && start[0] == 0xFF && start[1] == 0xD8;
    if (jpeg && IsCutJpeg(filename))
        return OutOfMemory;   // the library's answer to a picture it cannot decode
    if (jpeg && IsJpegDecodedHere(filename))
        return LoadJpegDecodedHere(filename, bitmap);
    if (IsCutRunLengthBmp(filename, start))
        return OutOfMemory;
    if (ReadMaskedBmpHeader(start, bmp))
        return LoadMaskedBmp(filename, bitmap);
    if (const std::vector<unsigned char> plain = BmpWithPlainHeader(filename, start); !plain.empty())
        return LoadPictureBytes(plain, bitmap);
    if (IsColourKeyedPng(filename, start))
        return LoadColourKeyedPng(filename, bitmap);
    if (IsTiff(start) && IsCutTiff(filename))
        return OutOfMemory;
    if (start.size() >= 4 && std::memcmp(start.data(), "GIF8", 4) == 0 && LastByte(filename) != 0x3B) {
        std::vector<unsigned char> gif = ReadWhole(filename);
        if (IsGifWithoutTrailer(gif)) {
            gif.push_back(0x3B);
            return LoadPictureBytes(gif, bitmap);
        }
    }
    Status s = GdipCreateBitmapFromFile(filename, bitmap);
    if (s != Ok && IsTiff(start)) {
        if (*bitmap != nullptr)
            GdipDisposeImage(reinterpret_cast<GpImage*>(*bitmap));
        return LoadTiffThroughLibtiff(filename, bitmap);
    }
    if (s == Ok && *bitmap != nullptr && IsTiff(start)) {
        s = StraightenTiffAlpha(*bitmap);
        if (s != Ok) {
            GdipDisposeImage(reinterpret_cast<GpImage*>(*bitmap));
            *bitmap = nullptr;
        }
    }
    return s;
}

} // namespace Gdiplus
