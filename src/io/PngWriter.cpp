#include "io/PngWriter.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>
#include <thread>
#include <zlib.h>
#include "archive/ParallelRanges.h"

namespace pngwriter {

namespace {

using Bytes = std::vector<std::uint8_t>;

void PutBE32(std::uint8_t* at, std::uint32_t v)
{
    at[0] = std::uint8_t(v >> 24);
    at[1] = std::uint8_t(v >> 16);
    at[2] = std::uint8_t(v >> 8);
    at[3] = std::uint8_t(v);
}

void AppendChunk(Bytes& out, const char type[4], const std::uint8_t* data, std::size_t size)
{
    std::uint8_t head[8];
    PutBE32(head, std::uint32_t(size));
    std::memcpy(head + 4, type, 4);
    out.insert(out.end(), head, head + 8);
    if (size > 0)
        out.insert(out.end(), data, data + size);
    uLong crc = crc32(0L, head + 4, 4);
    if (size > 0)
        crc = crc32_z(crc, data, size);
    std::uint8_t tail[4];
    PutBE32(tail, std::uint32_t(crc));
    out.insert(out.end(), tail, tail + 4);
}

int Paeth(int a, int b, int c)
{
    const int p = a + b - c;
    const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc)
        return a;
    return pb <= pc ? b : c;
}

// One filtered row: the filter's byte, then the row's bytes under that filter (4 bytes a pixel;
// prev is the row above, all zero for the first).
void FilterRow(Filter filter, const std::uint8_t* row, const std::uint8_t* prev, std::size_t n, std::uint8_t* out)
{
    out[0] = std::uint8_t(filter);
    std::uint8_t* d = out + 1;
    switch (filter) {
    case Filter::Sub:
        for (std::size_t i = 0; i < n; ++i)
            d[i] = std::uint8_t(row[i] - (i >= 4 ? row[i - 4] : 0));
        break;
    case Filter::Up:
        for (std::size_t i = 0; i < n; ++i)
            d[i] = std::uint8_t(row[i] - prev[i]);
        break;
    case Filter::Average:
        for (std::size_t i = 0; i < n; ++i)
            d[i] = std::uint8_t(row[i] - ((i >= 4 ? row[i - 4] : 0) + prev[i]) / 2);
        break;
    case Filter::Paeth:
        for (std::size_t i = 0; i < n; ++i)
            d[i] = std::uint8_t(row[i] - (i >= 4 ? Paeth(row[i - 4], prev[i], prev[i - 4]) : prev[i]));
        break;
    default:
        std::memcpy(d, row, n);
        break;
    }
}

std::uint64_t Cost(const std::uint8_t* d, std::size_t n)
{
    std::uint64_t sum = 0;
    for (std::size_t i = 0; i < n; ++i)
        sum += std::uint64_t(std::abs(int(std::int8_t(d[i]))));
    return sum;
}

// A band's filtered rows compressed as a raw deflate stream that ends on a byte boundary (the
// last band's stream is final), with the Adler-32 of its uncompressed bytes.
struct Band {
    Bytes data;
    uLong adler = 1;
    std::size_t rawSize = 0;
};

bool CompressBand(const Bytes& raw, bool last, const Options& options, Bytes& scratch, Band* band)
{
    z_stream z{};
    if (deflateInit2(&z, std::clamp(options.level, 0, 9), Z_DEFLATED, -15, 8, options.strategy) != Z_OK)
        return false;
    const std::size_t bound = deflateBound(&z, uLong(raw.size())) + 16;
    if (scratch.size() < bound)
        scratch.resize(bound);
    z.next_in = const_cast<Bytef*>(raw.data());
    z.avail_in = uInt(raw.size());
    z.next_out = scratch.data();
    z.avail_out = uInt(scratch.size());
    const int rc = deflate(&z, last ? Z_FINISH : Z_SYNC_FLUSH);
    const bool ok = (last ? rc == Z_STREAM_END : rc == Z_OK) && z.avail_in == 0;
    const std::size_t n = scratch.size() - z.avail_out;
    deflateEnd(&z);
    // Only the compressed bytes are kept: the bands wait for each other.
    band->data.assign(scratch.begin(), scratch.begin() + std::ptrdiff_t(n));
    band->adler = adler32_z(1L, raw.data(), raw.size());
    band->rawSize = raw.size();
    return ok;
}

// A row of blue, green, red, alpha as red, green, blue, alpha; the colours through the table of
// straight values when they are premultiplied.
void ToRgba(const std::uint8_t* from, std::size_t n, const std::uint8_t* straight, std::uint8_t* to)
{
    if (straight == nullptr) {
        for (std::size_t i = 0; i < n; i += 4) {
            to[i] = from[i + 2];
            to[i + 1] = from[i + 1];
            to[i + 2] = from[i];
            to[i + 3] = from[i + 3];
        }
        return;
    }
    for (std::size_t i = 0; i < n; i += 4) {
        const std::uint8_t* t = straight + std::size_t(from[i + 3]) * 256;
        to[i] = t[from[i + 2]];
        to[i + 1] = t[from[i + 1]];
        to[i + 2] = t[from[i]];
        to[i + 3] = from[i + 3];
    }
}

} // namespace

bool EncodePng(int width, int height, const std::uint8_t* scan0, std::ptrdiff_t stride, double ppi, Bytes* out,
               const Options& options, const std::uint8_t* straight)
{
    if (width <= 0 || height <= 0 || out == nullptr || scan0 == nullptr)
        return false;
    const std::size_t rowBytes = std::size_t(width) * 4;
    const int bandRows = std::max(options.bandRows, 1);
    const std::size_t bands = std::size_t((height + bandRows - 1) / bandRows);
    std::vector<Band> done;
    try {
        done.resize(bands);
    } catch (const std::bad_alloc&) {
        return false;
    }
    std::atomic<bool> failed{false};
    const std::size_t threads =
        options.threads > 0 ? std::size_t(options.threads) : std::max(1u, std::thread::hardware_concurrency());
    RunRangesInParallel(bands, 1, threads, [&](std::size_t b, std::size_t) {
        if (failed)
            return;
        try {
            const int y0 = int(b) * bandRows, y1 = std::min(height, y0 + bandRows);
            // The row above the band too: the filters look at it (zeros above the first).
            Bytes prev(rowBytes, 0), row(rowBytes);
            if (y0 > 0)
                ToRgba(scan0 + stride * (y0 - 1), rowBytes, straight, prev.data());
            Bytes raw((rowBytes + 1) * std::size_t(y1 - y0));
            Bytes trial(options.filter == Filter::Adaptive ? rowBytes + 1 : 0);
            for (int y = y0; y < y1; ++y) {
                ToRgba(scan0 + stride * y, rowBytes, straight, row.data());
                std::uint8_t* dest = raw.data() + (rowBytes + 1) * std::size_t(y - y0);
                if (options.filter != Filter::Adaptive) {
                    FilterRow(options.filter, row.data(), prev.data(), rowBytes, dest);
                } else {
                    std::uint64_t best = ~0ULL;
                    for (Filter f : {Filter::None, Filter::Sub, Filter::Up, Filter::Average, Filter::Paeth}) {
                        FilterRow(f, row.data(), prev.data(), rowBytes, trial.data());
                        const std::uint64_t cost = Cost(trial.data() + 1, rowBytes);
                        if (cost < best) {
                            best = cost;
                            std::memcpy(dest, trial.data(), rowBytes + 1);
                        }
                    }
                }
                prev.swap(row);
            }
            Bytes scratch;
            if (!CompressBand(raw, b + 1 == bands, options, scratch, &done[b]))
                failed = true;
        } catch (const std::bad_alloc&) {
            failed = true;
        }
    });
    if (failed)
        return false;

    const std::size_t before = out->size();
    try {
        std::size_t total = 8 + 25 + (ppi > 0.0 ? 21 : 0) + 12 + 4 + 12;
        for (const Band& band : done)
            total += band.data.size() + 12;
        out->reserve(before + total + 2);
        static const std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
        out->insert(out->end(), kSignature, kSignature + 8);
        std::uint8_t header[13];
        PutBE32(header, std::uint32_t(width));
        PutBE32(header + 4, std::uint32_t(height));
        header[8] = 8;   // bits a sample
        header[9] = 6;   // red, green, blue and alpha
        header[10] = 0;  // deflate
        header[11] = 0;  // the five filters
        header[12] = 0;  // not interlaced
        AppendChunk(*out, "IHDR", header, sizeof header);
        if (ppi > 0.0 && std::isfinite(ppi)) {
            const std::uint32_t ppm = std::uint32_t(std::clamp(std::lround(ppi / 0.0254), 1L, 0x7fffffffL));
            std::uint8_t phys[9];
            PutBE32(phys, ppm);
            PutBE32(phys + 4, ppm);
            phys[8] = 1;  // the unit is the metre
            AppendChunk(*out, "pHYs", phys, sizeof phys);
        }
        // The zlib header (deflate, 32 KB window, no dictionary), the bands, the combined checksum.
        static const std::uint8_t kZlibHeader[2] = {0x78, 0x01};
        AppendChunk(*out, "IDAT", kZlibHeader, 2);
        uLong adler = 1;
        for (Band& band : done) {
            AppendChunk(*out, "IDAT", band.data.data(), band.data.size());
            adler = adler32_combine(adler, band.adler, z_off_t(band.rawSize));
            band.data = Bytes();
        }
        std::uint8_t check[4];
        PutBE32(check, std::uint32_t(adler));
        AppendChunk(*out, "IDAT", check, 4);
        AppendChunk(*out, "IEND", nullptr, 0);
    } catch (const std::bad_alloc&) {
        out->resize(before);
        return false;
    }
    return true;
}

} // namespace pngwriter
