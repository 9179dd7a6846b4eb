// Picture files read through Bitmap's file constructor, as the canvas picture, background
// pictures and feature art load them: JPEGs written here with libjpeg, TIFFs of alpha or of wide
// samples with libtiff, BMPs, GIFs and colour-keyed PNGs byte by byte, and files ImageMagick
// wrote (tests/data/pictures) beside its own reading of them.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>
#include <jpeglib.h>
#include <tiffio.h>
#include <zlib.h>
#include "VltPaths.h"
#include "PictureWriters.h"
#include "WrapperTestSupport.h"

using namespace Gdiplus;
using namespace wrapper_test;

TEST(PictureFiles, FourChannelJpegsShowTheirInksColours)
{
    TempFolder folder;
    for (CmykKind kind : {CmykKind::AdobeInverted, CmykKind::Plain, CmykKind::Ycck}) {
        SCOPED_TRACE(int(kind));
        const std::string path = (folder.path / "inks.jpg").string();
        WriteCmykJpeg(path, kind);
        Bitmap picture(folder.File("inks.jpg").c_str());
        ASSERT_EQ(Ok, picture.GetLastStatus());
        ASSERT_EQ(64u, picture.GetWidth());
        ASSERT_EQ(16u, picture.GetHeight());
        for (int block = 0; block < 4; ++block) {
            SCOPED_TRACE(block);
            Color c;
            picture.GetPixel(block * 16 + 8, 8, &c);
            EXPECT_COLOR_NEAR(kBlocks[block].shown, c.GetValue(), 6);
        }
    }
}

TEST(PictureFiles, AFourChannelJpegCutWithinItsHeaderIsNoPicture)
{
    TempFolder folder;
    const std::string path = (folder.path / "inks.jpg").string();
    WriteCmykJpeg(path, CmykKind::AdobeInverted);
    std::filesystem::resize_file(path, 100);
    Bitmap picture(folder.File("inks.jpg").c_str());
    EXPECT_NE(Ok, picture.GetLastStatus());
}

namespace {

// A 96 x 64 RGB JPEG of seeded noise (so that its coded data is most of the file), baseline or
// progressive, with restart markers in the baseline one; its bytes.
std::vector<unsigned char> NoiseJpeg(bool progressive)
{
    unsigned char* out = nullptr;
    unsigned long size = 0;
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, &out, &size);
    info.image_width = 96;
    info.image_height = 64;
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 90, TRUE);
    if (progressive)
        jpeg_simple_progression(&info);
    else
        info.restart_in_rows = 1;
    jpeg_start_compress(&info, TRUE);
    std::vector<JSAMPLE> row(96 * 3);
    unsigned seed = 12345;
    while (info.next_scanline < info.image_height) {
        for (JSAMPLE& sample : row) {
            seed = seed * 1103515245u + 12345u;
            sample = JSAMPLE(seed >> 24);
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::vector<unsigned char> bytes(out, out + size);
    std::free(out);
    return bytes;
}

} // namespace

// A JPEG broken off within its data is refused, not shown with its missing part grey; one that is
// whole (trailing bytes after its end, or only its end marker lost) still loads.
TEST(PictureFiles, AJpegCutShortIsNoPictureAndAWholeOneLoads)
{
    TempFolder folder;
    for (bool progressive : {false, true}) {
        const std::vector<unsigned char> whole = NoiseJpeg(progressive);
        ASSERT_GT(whole.size(), 4000u);
        ASSERT_EQ(0xD9, whole.back());
        std::vector<unsigned char> trailing = whole;
        trailing.insert(trailing.end(), 300, 0xFF);
        trailing.insert(trailing.end(), {'x', 0xFF, 0xD8, 0});
        // a 0xFF inside the coded data, where a stuffed byte or a marker follows
        std::ptrdiff_t ff = std::ptrdiff_t(whole.size() / 2);
        while (whole[size_t(ff)] != 0xFF)
            ++ff;
        const struct
        {
            const char* name;
            std::vector<unsigned char> bytes;
            bool loads;
        } cases[] = {
            {"whole", whole, true},
            {"bytes after its end", trailing, true},
            {"no end marker", {whole.begin(), whole.end() - 2}, true},
            {"cut at a half", {whole.begin(), whole.begin() + std::ptrdiff_t(whole.size() / 2)}, false},
            {"cut a little before its end", {whole.begin(), whole.end() - 40}, false},
            {"cut after a 0xFF", {whole.begin(), whole.begin() + ff + 1}, false},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(progressive ? "progressive, " : "baseline, ") + c.name);
            const std::vector<unsigned char>& bytes = c.bytes;
            const std::string path = (folder.path / "noise.jpg").string();
            std::FILE* file = std::fopen(path.c_str(), "wb");
            ASSERT_NE(nullptr, file);
            std::fwrite(bytes.data(), 1, bytes.size(), file);
            std::fclose(file);
            Bitmap picture(folder.File("noise.jpg").c_str());
            if (c.loads) {
                ASSERT_EQ(Ok, picture.GetLastStatus());
                EXPECT_EQ(96u, picture.GetWidth());
                EXPECT_EQ(64u, picture.GetHeight());
            } else {
                EXPECT_NE(Ok, picture.GetLastStatus());
            }
        }
    }
}

// Four pixels in a row, straight colours with alpha, the last fully transparent.
const ARGB kTranslucent[] = {0x80C83214, 0x40FFFFFF, 0xFF102030, 0x00000000};

TEST(PictureFiles, TranslucentTiffsKeepTheirColours)
{
    TempFolder folder;
    for (bool associated : {false, true}) {
        SCOPED_TRACE(associated ? "associated alpha" : "unassociated alpha");
        WriteTiffWithAlpha((folder.path / "alpha.tif").string(), {{std::begin(kTranslucent), std::end(kTranslucent)}}, associated);
        Bitmap picture(folder.File("alpha.tif").c_str());
        ASSERT_EQ(Ok, picture.GetLastStatus());
        for (int x = 0; x < 3; ++x) {
            Color c;
            picture.GetPixel(x, 0, &c);
            EXPECT_COLOR_NEAR(kTranslucent[x], c.GetValue(), 3);
        }
        Color clear;
        picture.GetPixel(3, 0, &clear);
        EXPECT_EQ(0u, clear.GetAlpha());
    }
}

namespace {

// A 16 x 16 RGB TIFF of one row a strip, its directory first (as scanners write it) and its
// strips after it; pixel (x, y) has red 16 x, green 16 y, blue 99.
std::vector<unsigned char> DirectoryFirstTiff()
{
    const std::uint32_t width = 16, height = 16, rowBytes = width * 3;
    std::vector<unsigned char> out;
    const auto u16 = [&](unsigned v) { out.push_back((unsigned char)v), out.push_back((unsigned char)(v >> 8)); };
    const auto u32 = [&](std::uint32_t v) { u16(v & 0xFFFF), u16(v >> 16); };
    const unsigned entries = 10;
    const std::uint32_t bits = 8 + 2 + entries * 12 + 4, offsets = bits + 6, counts = offsets + 4 * height,
                        pixels = counts + 4 * height;
    out.insert(out.end(), {'I', 'I'});
    u16(42), u32(8);
    u16(entries);
    const auto entry = [&](unsigned tag, unsigned type, std::uint32_t count, std::uint32_t value) {
        u16(tag), u16(type), u32(count), u32(value);
    };
    entry(256, 3, 1, width), entry(257, 3, 1, height), entry(258, 3, 3, bits), entry(259, 3, 1, 1),
        entry(262, 3, 1, 2), entry(273, 4, height, offsets), entry(277, 3, 1, 3), entry(278, 3, 1, 1),
        entry(279, 4, height, counts), entry(284, 3, 1, 1);
    u32(0);
    u16(8), u16(8), u16(8);
    for (std::uint32_t y = 0; y < height; ++y)
        u32(pixels + y * rowBytes);
    for (std::uint32_t y = 0; y < height; ++y)
        u32(rowBytes);
    for (std::uint32_t y = 0; y < height; ++y)
        for (std::uint32_t x = 0; x < width; ++x)
            out.insert(out.end(), {(unsigned char)(16 * x), (unsigned char)(16 * y), 99});
    return out;
}

// The same picture written by libtiff, which puts the directory after the pixels: in strips of
// one row, or in one tile, compressed or not.
std::vector<unsigned char> LibtiffTiff(const std::string& path, bool tiled, int compression)
{
    TIFF* tiff = TIFFOpen(path.c_str(), "w");
    if (tiff == nullptr)
        return {};
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, 16);
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, 16);
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 3);
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, compression);
    std::vector<unsigned char> all;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            all.insert(all.end(), {(unsigned char)(16 * x), (unsigned char)(16 * y), 99});
    if (tiled) {
        TIFFSetField(tiff, TIFFTAG_TILEWIDTH, 16);
        TIFFSetField(tiff, TIFFTAG_TILELENGTH, 16);
        TIFFWriteTile(tiff, all.data(), 0, 0, 0, 0);
    } else {
        TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, 1);
        for (int y = 0; y < 16; ++y)
            TIFFWriteScanline(tiff, &all[size_t(y) * 48], uint32_t(y), 0);
    }
    TIFFClose(tiff);
    std::vector<unsigned char> bytes;
    if (std::FILE* file = std::fopen(path.c_str(), "rb")) {
        int c;
        while ((c = std::fgetc(file)) != EOF)
            bytes.push_back((unsigned char)c);
        std::fclose(file);
    }
    return bytes;
}

} // namespace

// A TIFF whose strips or tiles end past the end of its file is refused, not shown with rows of
// other pixels where the missing ones belong; whole ones of every layout load with their pixels
// (the library refused tiles of uncompressed pixels).
TEST(PictureFiles, ATiffCutShortIsNoPictureAndAWholeOneLoads)
{
    TempFolder folder;
    const std::string scratch = (folder.path / "written.tif").string();
    const std::vector<unsigned char> first = DirectoryFirstTiff();
    const std::vector<unsigned char> strips = LibtiffTiff(scratch, false, COMPRESSION_NONE);
    const std::vector<unsigned char> lzw = LibtiffTiff(scratch, false, COMPRESSION_LZW);
    const std::vector<unsigned char> tiles = LibtiffTiff(scratch, true, COMPRESSION_NONE);
    const std::vector<unsigned char> lzwTiles = LibtiffTiff(scratch, true, COMPRESSION_LZW);
    ASSERT_FALSE(strips.empty() || lzw.empty() || tiles.empty() || lzwTiles.empty());
    const auto cut = [](const std::vector<unsigned char>& bytes, std::size_t keep) {
        return std::vector<unsigned char>(bytes.begin(), bytes.begin() + std::ptrdiff_t(keep));
    };
    const struct
    {
        const char* name;
        std::vector<unsigned char> bytes;
        bool loads;
    } cases[] = {
        {"directory first, whole", first, true},
        {"directory first, cut in its pixels", cut(first, first.size() - 3 * 48 - 10), false},
        {"directory first, one byte short", cut(first, first.size() - 1), false},
        {"strips by libtiff", strips, true},
        {"compressed strips by libtiff", lzw, true},
        {"tiles by libtiff", tiles, true},
        {"compressed tiles by libtiff", lzwTiles, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = (folder.path / "picture.tif").string();
        std::FILE* file = std::fopen(path.c_str(), "wb");
        ASSERT_NE(nullptr, file);
        std::fwrite(c.bytes.data(), 1, c.bytes.size(), file);
        std::fclose(file);
        Bitmap picture(folder.File("picture.tif").c_str());
        if (!c.loads) {
            EXPECT_NE(Ok, picture.GetLastStatus());
            continue;
        }
        ASSERT_EQ(Ok, picture.GetLastStatus());
        ASSERT_EQ(16u, picture.GetWidth());
        ASSERT_EQ(16u, picture.GetHeight());
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                Color got;
                picture.GetPixel(x, y, &got);
                EXPECT_EQ(Color::MakeARGB(255, BYTE(16 * x), BYTE(16 * y), 99), got.GetValue()) << x << "," << y;
            }
    }
}

namespace {

void Put32(std::vector<unsigned char>& bytes, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes.push_back((unsigned char)(value >> (8 * i)));
}

// A BMP file of the information header (with its colour table) and the pixel bytes.
std::vector<unsigned char> BmpFile(const std::vector<unsigned char>& info, const std::vector<unsigned char>& pixels)
{
    std::vector<unsigned char> file = {'B', 'M'};
    const std::uint32_t offset = 14 + std::uint32_t(info.size());
    Put32(file, offset + std::uint32_t(pixels.size()));
    Put32(file, 0);
    Put32(file, offset);
    file.insert(file.end(), info.begin(), info.end());
    file.insert(file.end(), pixels.begin(), pixels.end());
    return file;
}

// A 3 x 2 BMP of 32 or 16 bits per pixel with bit masks: the header of the given size (the plain
// one of 40 bytes followed by the masks, or a larger one holding them), rows bottom-up unless
// topDown. The pixels are written in the masks' layout from straight ARGB, rows padded to four
// bytes.
struct MaskedBmpCase
{
    const char* name;
    std::uint32_t header;
    bool topDown;
    std::uint32_t masks[4];   // red, green, blue, alpha
    std::uint32_t bits = 32;
};

std::vector<unsigned char> MaskedBmpBytes(const MaskedBmpCase& c, const ARGB (&rows)[2][3])
{
    std::vector<unsigned char> info;
    Put32(info, c.header);
    Put32(info, 3);
    Put32(info, c.topDown ? std::uint32_t(-2) : 2u);
    const std::uint32_t rowBytes = (3 * c.bits / 8 + 3) & ~3u;
    Put32(info, 1u | c.bits << 16);   // planes, bits per pixel
    Put32(info, 3);                   // bit fields
    Put32(info, rowBytes * 2);
    for (int i = 0; i < 4; ++i)
        Put32(info, 0);
    for (std::uint32_t m : c.masks)
        if (c.header > 40 || m != 0)
            Put32(info, m);
    while (info.size() < c.header + (c.header == 40 ? 12u : 0u))
        info.push_back(0);
    std::vector<unsigned char> pixels;
    for (int r = 0; r < 2; ++r) {
        const ARGB* row = rows[c.topDown ? r : 1 - r];
        for (int x = 0; x < 3; ++x) {
            std::uint32_t value = 0;
            for (int ch = 0; ch < 4; ++ch) {
                const std::uint32_t mask = c.masks[ch];
                if (mask == 0)
                    continue;
                int shift = 0;
                while (((mask >> shift) & 1u) == 0)
                    ++shift;
                const std::uint32_t v = (row[x] >> (ch == 3 ? 24 : 16 - 8 * ch)) & 0xFF;
                value |= ((v * (mask >> shift) + 127) / 255u) << shift;
            }
            if (c.bits == 32)
                Put32(pixels, value);
            else
                pixels.insert(pixels.end(), {(unsigned char)value, (unsigned char)(value >> 8)});
        }
        while (pixels.size() % 4 != 0)
            pixels.push_back(0);
    }
    return BmpFile(info, pixels);
}

void WriteBytes(const std::filesystem::path& path, const std::vector<unsigned char>& bytes)
{
    std::FILE* file = std::fopen(path.string().c_str(), "wb");
    ASSERT_NE(nullptr, file);
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
}

} // namespace

TEST(PictureFiles, BmpsWithBitMasksShowTheirPixels)
{
    const ARGB rows[2][3] = {{0xFFFF0000, 0x8000FF00, 0x000000FF}, {0xFF102030, 0x40FFFFFF, 0xFFFFFFFF}};
    const MaskedBmpCase cases[] = {
        {"with alpha, large header", 124, false, {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000}},
        {"with alpha, top-down", 108, true, {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000}},
        {"no alpha, masks after the plain header", 40, false, {0x00FF0000, 0x0000FF00, 0x000000FF, 0}},
        {"other channel order", 56, false, {0x000000FF, 0x0000FF00, 0x00FF0000, 0xFF000000}},
        {"ten bits a channel", 124, true, {0x3FF00000, 0x000FFC00, 0x000003FF, 0}},
        // 16 bits a pixel, as painting programs save small pictures with alpha
        {"16 bits, four a channel with alpha", 124, false, {0x0F00, 0x00F0, 0x000F, 0xF000}, 16},
        {"16 bits, five a channel and one of alpha", 108, false, {0x7C00, 0x03E0, 0x001F, 0x8000}, 16},
        {"16 bits, five a channel, masks after the plain header", 40, true, {0x7C00, 0x03E0, 0x001F, 0}, 16},
        {"16 bits, six of green", 56, false, {0xF800, 0x07E0, 0x001F, 0}, 16},
    };
    TempFolder folder;
    for (const MaskedBmpCase& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(folder.path / "masked.bmp", MaskedBmpBytes(c, rows));
        Bitmap picture(folder.File("masked.bmp").c_str());
        ASSERT_EQ(Ok, picture.GetLastStatus());
        ASSERT_EQ(3u, picture.GetWidth());
        ASSERT_EQ(2u, picture.GetHeight());
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x) {
                Color got;
                picture.GetPixel(x, y, &got);
                const ARGB want = c.masks[3] != 0 ? rows[y][x] : (rows[y][x] | 0xFF000000);
                // a channel of four bits is a step of 17 in eight, its half the nearest
                const int tolerance = c.bits == 16 ? 9 : 2;
                // one bit of alpha: opaque from half up
                const bool oneBit = c.masks[3] == 0x8000;
                if ((want >> 24) == 0 || (oneBit && (want >> 24) < 0x80))
                    EXPECT_EQ(0u, got.GetAlpha()) << x << ", " << y;
                else if (oneBit)
                    EXPECT_COLOR_NEAR(want | 0xFF000000, got.GetValue(), tolerance) << x << ", " << y;
                else
                    EXPECT_COLOR_NEAR(want, got.GetValue(), tolerance) << x << ", " << y;
            }
    }
}

// BMPs of 16 bits with alpha as ImageMagick writes them show the pixels it reads from them (its
// reading saved beside each as an RGBA PNG). It widens a channel by shifting its bits (four bits
// of 15 give 240), the loader scales it (15 gives 255): they may differ by a step of the channel.
TEST(PictureFiles, SixteenBitBmpsFromAnotherProgramShowItsPixels)
{
    const struct
    {
        const char* name;
        int step, alphaStep;
    } files[] = {{"argb4444", 15, 15}, {"argb1555", 7, 127}};
    for (const auto& [name, step, alphaStep] : files) {
        SCOPED_TRACE(name);
        const std::filesystem::path folder = std::filesystem::path(VLT_TEST_DATA_DIR) / "pictures";
        Bitmap picture(ToGdiplusString((folder / (std::string(name) + ".bmp")).wstring()).c_str());
        Bitmap read(ToGdiplusString((folder / (std::string(name) + "-as-read.png")).wstring()).c_str());
        ASSERT_EQ(Ok, picture.GetLastStatus());
        ASSERT_EQ(Ok, read.GetLastStatus());
        ASSERT_EQ(read.GetWidth(), picture.GetWidth());
        ASSERT_EQ(read.GetHeight(), picture.GetHeight());
        for (INT y = 0; y < INT(read.GetHeight()); ++y)
            for (INT x = 0; x < INT(read.GetWidth()); ++x) {
                Color got, want;
                picture.GetPixel(x, y, &got);
                read.GetPixel(x, y, &want);
                if (want.GetAlpha() == 0)
                    EXPECT_EQ(0u, got.GetAlpha()) << x << ", " << y;
                else {
                    EXPECT_COLOR_NEAR(want.GetValue() | 0xFF000000, got.GetValue() | 0xFF000000, step) << x << ", " << y;
                    EXPECT_NEAR(want.GetAlpha(), got.GetAlpha(), alphaStep) << x << ", " << y;
                }
            }
    }
}

// JPEGs whose colour is sampled at half the pixels (most photographs) show the pixels ImageMagick
// reads from them, their colour smoothed between samples, not repeated in blocks of two.
TEST(PictureFiles, JpegsOfSubsampledColourShowThePixelsAnotherProgramReads)
{
    for (const char* name : {"plasma-420", "plasma-422", "plasma-420-progressive"}) {
        SCOPED_TRACE(name);
        const std::filesystem::path folder = std::filesystem::path(VLT_TEST_DATA_DIR) / "pictures";
        Bitmap picture(ToGdiplusString((folder / (std::string(name) + ".jpg")).wstring()).c_str());
        Bitmap read(ToGdiplusString((folder / (std::string(name) + "-as-read.png")).wstring()).c_str());
        ASSERT_EQ(Ok, picture.GetLastStatus());
        ASSERT_EQ(Ok, read.GetLastStatus());
        ASSERT_EQ(read.GetWidth(), picture.GetWidth());
        ASSERT_EQ(read.GetHeight(), picture.GetHeight());
        int wrong = 0;
        for (INT y = 0; y < INT(read.GetHeight()); ++y)
            for (INT x = 0; x < INT(read.GetWidth()); ++x) {
                Color got, want;
                picture.GetPixel(x, y, &got);
                read.GetPixel(x, y, &want);
                const bool near = std::abs(got.GetR() - want.GetR()) <= 2 && std::abs(got.GetG() - want.GetG()) <= 2 &&
                                  std::abs(got.GetB() - want.GetB()) <= 2 && got.GetA() == 255;
                if (!near && ++wrong <= 3)
                    ADD_FAILURE() << "pixel " << x << ", " << y << ": " << std::hex << got.GetValue() << ", read "
                                  << want.GetValue();
            }
        EXPECT_EQ(0, wrong) << "pixels other than ImageMagick reads";
    }
}

// Pictures of one and four bits a pixel whose rows end within a byte, copied whole or in part
// into 32-bit ARGB (as a picture drawn at an opacity below full is), keep every pixel.
TEST(PictureFiles, PicturesOfFewBitsAPixelCopyWhole)
{
    for (const char* name : {"two-colours-37x6.png", "eight-colours-37x6.bmp"}) {
        SCOPED_TRACE(name);
        const std::filesystem::path file = std::filesystem::path(VLT_TEST_DATA_DIR) / "pictures" / name;
        Bitmap picture(ToGdiplusString(file.wstring()).c_str());
        ASSERT_EQ(Ok, picture.GetLastStatus());
        ASSERT_LT(GetPixelFormatSize(picture.GetPixelFormat()), 8u);
        for (const Rect& area : {Rect(0, 0, 37, 6), Rect(29, 1, 8, 4), Rect(36, 5, 1, 1)}) {
            SCOPED_TRACE(testing::Message() << area.X << ", " << area.Y << ", " << area.Width << " x " << area.Height);
            std::unique_ptr<Bitmap> copy(picture.Clone(area, PixelFormat32bppARGB));
            ASSERT_NE(nullptr, copy);
            ASSERT_EQ(PixelFormat32bppARGB, copy->GetPixelFormat());
            ASSERT_EQ(UINT(area.Width), copy->GetWidth());
            ASSERT_EQ(UINT(area.Height), copy->GetHeight());
            for (INT y = 0; y < area.Height; ++y)
                for (INT x = 0; x < area.Width; ++x) {
                    Color want, got;
                    picture.GetPixel(area.X + x, area.Y + y, &want);
                    copy->GetPixel(x, y, &got);
                    EXPECT_EQ(want.GetValue(), got.GetValue()) << x << ", " << y;
                }
        }
    }
}

namespace {

// A 16 x 8 BMP of run-length coded pixels, 8 bits (RLE8) or 4 (RLE4), of four palette colours:
// each row bottom-up is a run of 6 pixels of colour (row % 4), then 10 pixels as they are, cycling
// through the colours, then the end of the row; the end of the picture after the last.
const ARGB kRunColours[4] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFF00};

ARGB RunPixel(int x, int rowFromBottom)
{
    return kRunColours[x < 6 ? rowFromBottom % 4 : (x - 6) % 4];
}

std::vector<unsigned char> RunLengthBmp(bool four)
{
    std::vector<unsigned char> pixels;
    for (int row = 0; row < 8; ++row) {
        pixels.push_back(6);
        pixels.push_back((unsigned char)(four ? (row % 4) * 0x11 : row % 4));
        pixels.push_back(0);
        pixels.push_back(10);   // 10 pixels as they are
        std::vector<unsigned char> literal;
        for (int i = 0; i < 10; ++i) {
            if (!four)
                literal.push_back((unsigned char)(i % 4));
            else if (i % 2 == 0)
                literal.push_back((unsigned char)((i % 4) << 4 | ((i + 1) % 4)));
        }
        if (literal.size() % 2 != 0)
            literal.push_back(0);
        pixels.insert(pixels.end(), literal.begin(), literal.end());
        pixels.push_back(0);
        pixels.push_back(0);   // end of the row
    }
    pixels.push_back(0);
    pixels.push_back(1);   // end of the picture
    std::vector<unsigned char> info;
    Put32(info, 40);
    Put32(info, 16);
    Put32(info, 8);
    Put32(info, 1u | (four ? 4u : 8u) << 16);
    Put32(info, four ? 2 : 1);   // RLE4, RLE8
    Put32(info, std::uint32_t(pixels.size()));
    Put32(info, 2835);
    Put32(info, 2835);
    Put32(info, 4);   // colours used
    Put32(info, 4);
    for (ARGB c : kRunColours)
        Put32(info, c & 0xFFFFFFu);   // blue, green, red, 0
    return BmpFile(info, pixels);
}

} // namespace

// Run-length coded BMPs show their pixels whole; cut short they are refused, not shown with stray
// pixels in the rows the file lacks.
TEST(PictureFiles, RunLengthBmpsShowTheirPixelsAndCutShortAreNoPicture)
{
    TempFolder folder;
    for (bool four : {false, true}) {
        SCOPED_TRACE(four ? "RLE4" : "RLE8");
        const std::vector<unsigned char> whole = RunLengthBmp(four);
        WriteBytes(folder.path / "runs.bmp", whole);
        {
            Bitmap picture(folder.File("runs.bmp").c_str());
            ASSERT_EQ(Ok, picture.GetLastStatus());
            ASSERT_EQ(16u, picture.GetWidth());
            ASSERT_EQ(8u, picture.GetHeight());
            for (int y = 0; y < 8; ++y)
                for (int x = 0; x < 16; ++x) {
                    Color c;
                    picture.GetPixel(x, y, &c);
                    EXPECT_EQ(RunPixel(x, 7 - y), c.GetValue()) << x << ", " << y;
                }
        }
        const std::size_t pixelsAt = whole.size() - (four ? 8 * 12 : 8 * 16) - 2;
        for (std::size_t cut : {pixelsAt + 2, pixelsAt + 5, whole.size() / 2 + 1, whole.size() - 4}) {
            SCOPED_TRACE(cut);
            WriteBytes(folder.path / "runs.bmp", {whole.begin(), whole.begin() + std::ptrdiff_t(cut)});
            Bitmap picture(folder.File("runs.bmp").c_str());
            EXPECT_NE(Ok, picture.GetLastStatus());
        }
    }
}

TEST(PictureFiles, ABmpWithBitMasksCutShortIsNoPicture)
{
    const ARGB rows[2][3] = {{0xFFFF0000, 0xFF00FF00, 0xFF0000FF}, {0xFF000000, 0xFFFFFFFF, 0xFF808080}};
    const MaskedBmpCase c{"", 124, false, {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000}};
    std::vector<unsigned char> bytes = MaskedBmpBytes(c, rows);
    bytes.resize(bytes.size() - 5);
    TempFolder folder;
    WriteBytes(folder.path / "cut.bmp", bytes);
    Bitmap picture(folder.File("cut.bmp").c_str());
    EXPECT_NE(Ok, picture.GetLastStatus());
}

TEST(PictureFiles, ColourKeyedPngsShowTheirKeyTransparent)
{
    struct Case {
        const char* name;
        int colourType, depth;
        std::vector<unsigned> samples, key;
        std::vector<ARGB> shown;   // 0 where the pixel is transparent
    };
    const Case cases[] = {
        {"RGB, 8 bits", 2, 8, {255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 255, 0}, {0, 255, 0},
         {0xFFFF0000, 0, 0xFF0000FF, 0}},
        {"RGB, 16 bits", 2, 16, {65535, 0, 0, 0, 65535, 0, 0, 0, 65535, 0, 65535, 1}, {0, 65535, 0},
         {0xFFFF0000, 0, 0xFF0000FF, 0xFF00FF00}},
        {"grey, 16 bits", 0, 16, {0x1010, 0x8080, 0xC8C8, 0x8080}, {0x8080}, {0xFF101010, 0, 0xFFC8C8C8, 0}},
        {"grey, 8 bits", 0, 8, {10, 128, 200, 128}, {128}, {0xFF0A0A0A, 0, 0xFFC8C8C8, 0}},
    };
    TempFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(folder.path / "keyed.png", KeyedPng(c.colourType, c.depth, c.samples, c.key));
        Bitmap picture(folder.File("keyed.png").c_str());
        ASSERT_EQ(Ok, picture.GetLastStatus());
        ASSERT_EQ(4u, picture.GetWidth());
        for (int x = 0; x < 4; ++x) {
            SCOPED_TRACE(x);
            Color got;
            picture.GetPixel(x, 0, &got);
            if (c.shown[size_t(x)] == 0)
                EXPECT_EQ(0u, got.GetAlpha());
            else
                EXPECT_COLOR_NEAR(c.shown[size_t(x)], got.GetValue(), 1);
        }
    }
}

namespace {

// The colours of a 4-colour GIF palette, and the picture of 8 x 4 pixels it holds: pixel (x, y)
// has colour (x + y) % 4, or (x + 3 y) % 4 in a second frame.
const ARGB kGifColours[4] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF};

// The GIF's image data in blocks: its pixels coded as they are (a clear code before every two,
// so that the code table never grows past three bits).
void PutGifImage(std::vector<unsigned char>& gif, int step)
{
    gif.insert(gif.end(), {0x2C, 0, 0, 0, 0, 8, 0, 4, 0, 0, 2});   // at (0, 0), 8 x 4, minimum code size 2
    std::vector<unsigned char> coded;
    unsigned bits = 0, count = 0;
    const auto put = [&](unsigned code) {
        bits |= code << count;
        for (count += 3; count >= 8; count -= 8, bits >>= 8)
            coded.push_back((unsigned char)bits);
    };
    for (int i = 0; i < 32; ++i) {
        if (i % 2 == 0)
            put(4);   // clear
        put(unsigned((i % 8 + step * (i / 8)) % 4));
    }
    put(5);   // end of information
    if (count > 0)
        coded.push_back((unsigned char)bits);
    gif.push_back((unsigned char)coded.size());
    gif.insert(gif.end(), coded.begin(), coded.end());
    gif.push_back(0);   // the block terminator
}

// A GIF of one frame or two (the second after a graphic control extension), with its trailer.
std::vector<unsigned char> PaletteGif(bool twoFrames)
{
    std::vector<unsigned char> gif = {'G', 'I', 'F', '8', '9', 'a', 8, 0, 4, 0, 0x81, 0, 0};   // global palette of 4
    for (ARGB c : kGifColours)
        gif.insert(gif.end(), {(unsigned char)(c >> 16), (unsigned char)(c >> 8), (unsigned char)c});
    PutGifImage(gif, 1);
    if (twoFrames) {
        gif.insert(gif.end(), {0x21, 0xF9, 4, 0, 10, 0, 0, 0});
        PutGifImage(gif, 3);
    }
    gif.push_back(0x3B);
    return gif;
}

} // namespace

// A GIF that lacks only its trailer byte, as some programs write it, shows its pictures' pixels;
// one cut within its image data is no picture.
TEST(PictureFiles, AGifWithoutItsTrailerLoadsAndOneCutShortIsNoPicture)
{
    const std::vector<unsigned char> one = PaletteGif(false);
    const std::vector<unsigned char> two = PaletteGif(true);
    const auto first = [](const std::vector<unsigned char>& bytes, std::size_t count) {
        return std::vector<unsigned char>(bytes.begin(), bytes.begin() + std::ptrdiff_t(count));
    };
    const struct
    {
        const char* name;
        std::vector<unsigned char> bytes;
        bool loads;
    } cases[] = {
        {"whole", one, true},
        {"no trailer", first(one, one.size() - 1), true},
        {"two frames, no trailer", first(two, two.size() - 1), true},
        {"two frames, the second's control extension last", first(two, one.size() - 1 + 8), true},
        {"cut in the image data", first(one, one.size() - 6), false},
        {"cut before the data's terminator", first(one, one.size() - 2), false},
        {"two frames, cut in the second's data", first(two, two.size() - 6), false},
    };
    TempFolder folder;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(folder.path / "picture.gif", c.bytes);
        Bitmap picture(folder.File("picture.gif").c_str());
        if (!c.loads) {
            EXPECT_NE(Ok, picture.GetLastStatus());
            continue;
        }
        ASSERT_EQ(Ok, picture.GetLastStatus());
        ASSERT_EQ(8u, picture.GetWidth());
        ASSERT_EQ(4u, picture.GetHeight());
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 8; ++x) {
                Color got;
                picture.GetPixel(x, y, &got);
                EXPECT_EQ(kGifColours[(x + y) % 4], got.GetValue()) << x << ", " << y;
            }
    }
}

namespace {

// Samples of a TIFF wider than the 8 and 16 bits of integer that the library and libtiff's RGBA
// reader take: floating point of 16, 32 or 64 bits (0 black to 1 full, as ImageMagick writes
// them), or integers of 32 bits.
enum class WideSamples { Half, Float, Double, Word };

// The shown byte of each sample value: 0 to 1 scaled to 0 to 255, values outside clamped.
const double kSampleValues[] = {0.0, 1.0, 0.5, 0.25, 0.75, 1.5, -0.5, 0.125};
BYTE ShownByte(double v)
{
    return BYTE(std::clamp(v, 0.0, 1.0) * 255.0 + 0.5);
}

std::uint16_t HalfOf(double v)
{
    if (v == 0.0)
        return 0;
    const float f = float(v);
    std::uint32_t bits = 0;
    std::memcpy(&bits, &f, 4);
    const std::uint32_t sign = bits >> 31, exponent = (bits >> 23) & 0xFF, mantissa = bits & 0x7FFFFF;
    return std::uint16_t(sign << 15 | (exponent - 127 + 15) << 10 | mantissa >> 13);
}

struct WideTiff
{
    const char* name;
    WideSamples samples;
    int colours;         // 3 for RGB, 1 for grey
    bool alpha = false;  // a last sample of straight alpha
    bool planes = false; // each sample in its own plane
    bool tiles = false;
    bool bigEndian = false;
    bool multiplied = false;   // the colours kept multiplied by the alpha (associated)
};

// The sample of pixel i (of 4 x 2) in channel c.
double SampleOf(int i, int c, int channels, bool alpha)
{
    if (alpha && c == channels - 1)
        return i % 2 == 0 ? 1.0 : 0.5;
    return kSampleValues[std::size_t(i * 3 + c) % 8];
}

// A 4 x 2 TIFF of the samples, compressed and predicted as ImageMagick writes floating point.
void WriteWideTiff(const std::string& path, const WideTiff& t)
{
    TIFF* tiff = TIFFOpen(path.c_str(), t.bigEndian ? "wb" : "wl");
    ASSERT_NE(nullptr, tiff);
    const int channels = t.colours + (t.alpha ? 1 : 0);
    const int bits = t.samples == WideSamples::Half ? 16 : t.samples == WideSamples::Double ? 64 : 32;
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, 4);
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, 2);
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, channels);
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, bits);
    TIFFSetField(tiff, TIFFTAG_SAMPLEFORMAT, t.samples == WideSamples::Word ? SAMPLEFORMAT_UINT : SAMPLEFORMAT_IEEEFP);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, t.colours == 3 ? PHOTOMETRIC_RGB : PHOTOMETRIC_MINISBLACK);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, t.planes ? PLANARCONFIG_SEPARATE : PLANARCONFIG_CONTIG);
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_ADOBE_DEFLATE);
    // (libtiff's predictor of floating point spoils the samples of a big-endian file it writes)
    if (t.samples != WideSamples::Word && !t.bigEndian)
        TIFFSetField(tiff, TIFFTAG_PREDICTOR, PREDICTOR_FLOATINGPOINT);
    if (t.alpha) {
        const uint16_t extra[1] = {uint16_t(t.multiplied ? EXTRASAMPLE_ASSOCALPHA : EXTRASAMPLE_UNASSALPHA)};
        TIFFSetField(tiff, TIFFTAG_EXTRASAMPLES, 1, extra);
    }
    const auto put = [&](std::vector<unsigned char>& out, double v) {
        unsigned char bytes[8];
        std::size_t size = 4;
        if (t.samples == WideSamples::Half) {
            const std::uint16_t h = HalfOf(v);
            std::memcpy(bytes, &h, size = 2);
        } else if (t.samples == WideSamples::Float) {
            const float f = float(v);
            std::memcpy(bytes, &f, 4);
        } else if (t.samples == WideSamples::Double) {
            std::memcpy(bytes, &v, size = 8);
        } else {
            const std::uint32_t w = std::uint32_t(std::clamp(v, 0.0, 1.0) * 4294967295.0);
            std::memcpy(bytes, &w, 4);
        }
        out.insert(out.end(), bytes, bytes + size);
    };
    // the buffer of one plane (or all samples) for the rows from y0 of the given count
    const auto block = [&](int plane, int y0, int rows, int width) {
        std::vector<unsigned char> out;
        for (int y = y0; y < y0 + rows; ++y)
            for (int x = 0; x < width; ++x)
                for (int c = 0; c < channels; ++c)
                    if (!t.planes || c == plane) {
                        const int i = y * 4 + x;
                        const bool inside = x < 4 && y < 2;
                        const double v = inside ? SampleOf(i, c, channels, t.alpha) : 0.0;
                        const bool colour = c < t.colours;
                        put(out, inside && t.multiplied && colour ? v * SampleOf(i, channels - 1, channels, true) : v);
                    }
        return out;
    };
    if (t.tiles) {
        TIFFSetField(tiff, TIFFTAG_TILEWIDTH, 16);
        TIFFSetField(tiff, TIFFTAG_TILELENGTH, 16);
    } else {
        TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, 1);
    }
    for (int plane = 0; plane < (t.planes ? channels : 1); ++plane) {
        if (t.tiles) {
            std::vector<unsigned char> tile = block(plane, 0, 16, 16);
            ASSERT_GT(TIFFWriteTile(tiff, tile.data(), 0, 0, 0, uint16_t(plane)), 0);
        } else {
            for (int y = 0; y < 2; ++y) {
                std::vector<unsigned char> row = block(plane, y, 1, 4);
                ASSERT_EQ(1, TIFFWriteScanline(tiff, row.data(), uint32_t(y), uint16_t(plane)));
            }
        }
    }
    TIFFClose(tiff);
}

} // namespace

// TIFFs of floating-point samples (as ImageMagick writes them for depths of 16, 32 and 64 bits) or
// of 32-bit integers show their pixels, each sample's 0 to 1 (or 0 to the largest integer) shown
// as 0 to 255.
TEST(PictureFiles, TiffsOfWideSamplesShowTheirPixels)
{
    const WideTiff cases[] = {
        {"32-bit floating point RGB", WideSamples::Float, 3},
        {"32-bit floating point RGB with alpha", WideSamples::Float, 3, true},
        {"32-bit floating point RGB with multiplied alpha", WideSamples::Float, 3, true, false, false, false, true},
        {"16-bit floating point RGB", WideSamples::Half, 3},
        {"64-bit floating point RGB, planes, big-endian", WideSamples::Double, 3, false, true, false, true},
        {"32-bit floating point grey with alpha, tiles", WideSamples::Float, 1, true, false, true},
        {"32-bit floating point RGB, planes and tiles", WideSamples::Float, 3, false, true, true},
        {"32-bit integer RGB", WideSamples::Word, 3},
    };
    TempFolder folder;
    for (const WideTiff& c : cases) {
        SCOPED_TRACE(c.name);
        WriteWideTiff((folder.path / "wide.tif").string(), c);
        Bitmap picture(folder.File("wide.tif").c_str());
        ASSERT_EQ(Ok, picture.GetLastStatus());
        ASSERT_EQ(4u, picture.GetWidth());
        ASSERT_EQ(2u, picture.GetHeight());
        const int channels = c.colours + (c.alpha ? 1 : 0);
        for (int i = 0; i < 8; ++i) {
            BYTE rgb[3];
            for (int k = 0; k < 3; ++k)
                rgb[k] = ShownByte(SampleOf(i, c.colours == 3 ? k : 0, channels, c.alpha));
            const BYTE alpha = c.alpha ? ShownByte(SampleOf(i, channels - 1, channels, true)) : 255;
            Color got;
            picture.GetPixel(i % 4, i / 4, &got);
            EXPECT_COLOR_NEAR(Color::MakeARGB(alpha, rgb[0], rgb[1], rgb[2]), got.GetValue(), 1) << i;
        }
    }
}

// BMPs of information headers the library refuses, OS/2's second one (64 bytes) and Adobe's of 52
// bytes, show their pixels as with the plain header of 40 bytes.
TEST(PictureFiles, BmpsOfOs2AndAdobeHeadersShowTheirPixels)
{
    // 3 x 2 pixels, rows bottom-up; 8 bits a pixel into a palette of the colours, or 24 of their own
    const ARGB colours[4] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFF102030};
    const int index[2][3] = {{0, 1, 2}, {3, 2, 1}};   // top row first
    const auto bmp = [&](std::uint32_t header, int bits) {
        std::vector<unsigned char> info;
        Put32(info, header);
        Put32(info, 3);
        Put32(info, 2);
        Put32(info, 1u | std::uint32_t(bits) << 16);
        Put32(info, 0);   // no compression
        Put32(info, 0);
        for (int i = 0; i < 4; ++i)
            Put32(info, bits == 8 ? 4u : 0u);
        info.resize(header, 0);
        std::vector<unsigned char> pixels;
        if (bits == 8)
            for (ARGB c : colours)
                Put32(info, c & 0xFFFFFFu);   // blue, green, red, 0
        for (int r = 1; r >= 0; --r) {
            for (int x = 0; x < 3; ++x) {
                const ARGB c = colours[index[r][x]];
                if (bits == 8)
                    pixels.push_back((unsigned char)index[r][x]);
                else
                    pixels.insert(pixels.end(), {(unsigned char)c, (unsigned char)(c >> 8), (unsigned char)(c >> 16)});
            }
            while (pixels.size() % 4 != 0)
                pixels.push_back(0);
        }
        return BmpFile(info, pixels);
    };
    const struct
    {
        const char* name;
        std::uint32_t header;
        int bits;
    } cases[] = {
        {"OS/2, 64 bytes, 24 bits", 64, 24},
        {"OS/2, 64 bytes, 8 bits", 64, 8},
        {"Adobe, 52 bytes, 24 bits", 52, 24},
        {"plain, 40 bytes, 8 bits", 40, 8},
    };
    TempFolder folder;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(folder.path / "header.bmp", bmp(c.header, c.bits));
        Bitmap picture(folder.File("header.bmp").c_str());
        ASSERT_EQ(Ok, picture.GetLastStatus());
        ASSERT_EQ(3u, picture.GetWidth());
        ASSERT_EQ(2u, picture.GetHeight());
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x) {
                Color got;
                picture.GetPixel(x, y, &got);
                EXPECT_EQ(colours[index[y][x]], got.GetValue()) << x << ", " << y;
            }
    }
}
