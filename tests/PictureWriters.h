#pragma once
// Picture files written byte by byte or through their own libraries for the tests of the picture
// loader and of the thumbnails: four-channel JPEGs, colour-keyed PNGs and TIFFs with alpha.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>
#include <gtest/gtest.h>
#include <jpeglib.h>
#include <tiffio.h>
#include <zlib.h>
#include "gdiplus/GdiplusTypes.h"

// Four 16 x 16 blocks side by side, each of one set of inks (cyan, magenta, yellow, black; 255 is
// full ink), and the colour each shows on screen.
struct Inks
{
    JSAMPLE c, m, y, k;
    Gdiplus::ARGB shown;
};
inline const Inks kBlocks[] = {
    {0, 255, 255, 0, 0xFFFF0000},   // red
    {255, 0, 255, 0, 0xFF00FF00},   // green
    {255, 255, 0, 0, 0xFF0000FF},   // blue
    {0, 0, 0, 128, 0xFF7F7F7F},     // half black: grey
};

enum class CmykKind { AdobeInverted, Plain, Ycck };

// A 64 x 16 JPEG of the blocks; Adobe's files hold inks inverted, files without its marker plain.
inline void WriteCmykJpeg(const std::string& path, CmykKind kind)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(nullptr, file);
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file);
    info.image_width = 64;
    info.image_height = 16;
    info.input_components = 4;
    info.in_color_space = JCS_CMYK;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 100, TRUE);
    jpeg_set_colorspace(&info, kind == CmykKind::Ycck ? JCS_YCCK : JCS_CMYK);
    info.write_Adobe_marker = kind == CmykKind::Plain ? FALSE : TRUE;
    const bool inverted = kind != CmykKind::Plain;
    jpeg_start_compress(&info, TRUE);
    std::vector<JSAMPLE> row(64 * 4);
    for (int x = 0; x < 64; ++x) {
        const Inks& b = kBlocks[x / 16];
        const JSAMPLE inks[4] = {b.c, b.m, b.y, b.k};
        for (int i = 0; i < 4; ++i)
            row[size_t(x * 4 + i)] = inverted ? JSAMPLE(255 - inks[i]) : inks[i];
    }
    while (info.next_scanline < info.image_height) {
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::fclose(file);
}

inline void PutBig32(std::vector<unsigned char>& bytes, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes.push_back((unsigned char)(value >> shift));
}

inline void PngChunk(std::vector<unsigned char>& png, const char* type, const std::vector<unsigned char>& data)
{
    PutBig32(png, std::uint32_t(data.size()));
    std::vector<unsigned char> typed(type, type + 4);
    typed.insert(typed.end(), data.begin(), data.end());
    png.insert(png.end(), typed.begin(), typed.end());
    PutBig32(png, std::uint32_t(crc32(0, typed.data(), uInt(typed.size()))));
}

// A PNG of one row of samples (grey: one a pixel, RGB: three), of 8 or 16 bits, whose tRNS
// chunk names the key (one sample for grey, three for RGB) transparent.
inline std::vector<unsigned char> KeyedPng(int colourType, int depth, const std::vector<unsigned>& samples,
                                    const std::vector<unsigned>& key)
{
    const int channels = colourType == 2 ? 3 : 1;
    const std::uint32_t width = std::uint32_t(samples.size() / size_t(channels));
    std::vector<unsigned char> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<unsigned char> header;
    PutBig32(header, width);
    PutBig32(header, 1);
    header.insert(header.end(), {(unsigned char)depth, (unsigned char)colourType, 0, 0, 0});
    PngChunk(png, "IHDR", header);
    std::vector<unsigned char> trns;
    for (unsigned k : key)
        trns.insert(trns.end(), {(unsigned char)(k >> 8), (unsigned char)k});
    PngChunk(png, "tRNS", trns);
    std::vector<unsigned char> row = {0};   // no filter
    for (unsigned v : samples) {
        if (depth == 16)
            row.push_back((unsigned char)(v >> 8));
        row.push_back((unsigned char)v);
    }
    std::vector<unsigned char> packed(compressBound(uLong(row.size())));
    uLongf size = uLongf(packed.size());
    compress(packed.data(), &size, row.data(), uLong(row.size()));
    packed.resize(size);
    PngChunk(png, "IDAT", packed);
    PngChunk(png, "IEND", {});
    return png;
}

// A TIFF of the rows of straight ARGB pixels as RGBA samples of 8 bits, one row a strip, the
// colours kept multiplied by their alpha (associated) or as they are.
inline void WriteTiffWithAlpha(const std::string& path, const std::vector<std::vector<Gdiplus::ARGB>>& rows,
                               bool associated)
{
    ASSERT_FALSE(rows.empty());
    const uint32_t width = uint32_t(rows[0].size());
    TIFF* tiff = TIFFOpen(path.c_str(), "w");
    ASSERT_NE(nullptr, tiff);
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, width);
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, uint32_t(rows.size()));
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 4);
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, 1);
    const uint16_t extra[1] = {uint16_t(associated ? EXTRASAMPLE_ASSOCALPHA : EXTRASAMPLE_UNASSALPHA)};
    TIFFSetField(tiff, TIFFTAG_EXTRASAMPLES, 1, extra);
    std::vector<unsigned char> row(size_t(width) * 4);
    for (uint32_t y = 0; y < rows.size(); ++y) {
        for (uint32_t x = 0; x < width; ++x) {
            const Gdiplus::ARGB c = rows[y][x];
            const unsigned a = c >> 24;
            for (int i = 0; i < 3; ++i) {
                const unsigned v = (c >> (16 - 8 * i)) & 0xFF;
                row[x * 4 + i] = (unsigned char)(associated ? (v * a + 127) / 255 : v);
            }
            row[x * 4 + 3] = (unsigned char)a;
        }
        TIFFWriteScanline(tiff, row.data(), y, 0);
    }
    TIFFClose(tiff);
}
