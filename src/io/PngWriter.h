#pragma once
// The raster export's PNG encoder: 8-bit RGBA, lossless, written in bands of rows that are
// filtered and compressed on several threads at once and joined into one zlib stream (each
// band's deflate stream flushed to a byte boundary, the checksums combined), so the file is an
// ordinary PNG that every reader opens. Each band is filtered and compressed a row at a time, and
// the bands go out in order as they are done: the encoder holds little beside the image.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace pngwriter {

// The row filter applied before compression (the PNG filter types; Adaptive picks per row the
// one whose bytes have the least sum of magnitudes, as the usual encoders do).
enum class Filter { None = 0, Sub = 1, Up = 2, Average = 3, Paeth = 4, Adaptive = 5 };

struct Options {
    int level = 2;                 // zlib level, 0 to 9
    int strategy = 0;              // zlib strategy (Z_DEFAULT_STRATEGY, Z_FILTERED, Z_RLE, ...)
    Filter filter = Filter::Up;
    int bandRows = 32;             // rows a band
    int threads = 0;               // 0: one a core
};

// Takes the file's bytes in order, piece by piece; false stops the encoding (the bytes could not
// be kept).
using Sink = std::function<bool(const std::uint8_t* bytes, std::size_t size)>;

// Encodes a width x height image of 8-bit blue, green, red, alpha rows stride bytes apart from
// scan0; ppi > 0 writes a pHYs chunk (pixels per metre). The alpha is straight, or premultiplied
// into the colours when straight is given: then a colour c under alpha a is written as
// straight[a * 256 + c]. The bands are handed to the sink as they are done, in their order, so
// only the bands done ahead of an earlier one wait in memory; the sink is called by one thread
// at a time (not always the caller's). False when memory ran out or the sink refused bytes.
bool EncodePng(int width, int height, const std::uint8_t* scan0, std::ptrdiff_t stride, double ppi,
               const Sink& sink, const Options& options = Options(), const std::uint8_t* straight = nullptr);

// The same, the file's bytes appended to out; false (out as it was) when memory ran out.
bool EncodePng(int width, int height, const std::uint8_t* scan0, std::ptrdiff_t stride, double ppi,
               std::vector<std::uint8_t>* out, const Options& options = Options(),
               const std::uint8_t* straight = nullptr);

} // namespace pngwriter
