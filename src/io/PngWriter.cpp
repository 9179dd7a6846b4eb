#include "io/PngWriter.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <mutex>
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

// A band's deflate stream, raw (no zlib header): its filtered rows go in one at a time, its
// compressed bytes gather in data through a small buffer. The last band's stream is final, the
// others end on a byte boundary so that the next one follows on.
class BandStream
{
public:
    BandStream() = default;
    ~BandStream()
    {
        if (open)
            deflateEnd(&z);
    }
    BandStream(const BandStream&) = delete;
    BandStream& operator=(const BandStream&) = delete;

    bool Begin(const Options& options)
    {
        open = deflateInit2(&z, std::clamp(options.level, 0, 9), Z_DEFLATED, -15, 8, options.strategy) == Z_OK;
        return open;
    }
    // Compresses bytes (a filtered row; none to end the stream) into data.
    bool Put(const std::uint8_t* bytes, std::size_t size, int flush, Bytes& data)
    {
        z.next_in = const_cast<Bytef*>(bytes);
        z.avail_in = uInt(size);
        int rc = Z_OK;
        do {
            z.next_out = buffer;
            z.avail_out = uInt(sizeof buffer);
            rc = deflate(&z, flush);
            if (rc == Z_STREAM_ERROR)
                return false;
            data.insert(data.end(), buffer, buffer + (sizeof buffer - z.avail_out));
        } while (z.avail_out == 0);
        return z.avail_in == 0 && (flush != Z_FINISH || rc == Z_STREAM_END);
    }

private:
    z_stream z{};
    bool open = false;
    std::uint8_t buffer[16384];
};

// Hands one chunk to the sink: its length, type, data and checksum.
bool PutChunk(const Sink& sink, const char type[4], const std::uint8_t* data, std::size_t size)
{
    std::uint8_t head[8];
    PutBE32(head, std::uint32_t(size));
    std::memcpy(head + 4, type, 4);
    uLong crc = crc32(0L, head + 4, 4);
    if (size > 0)
        crc = crc32_z(crc, data, size);
    std::uint8_t tail[4];
    PutBE32(tail, std::uint32_t(crc));
    try {
        return sink(head, 8) && (size == 0 || sink(data, size)) && sink(tail, 4);
    } catch (const std::bad_alloc&) {
        return false;
    }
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

bool EncodePng(int width, int height, const std::uint8_t* scan0, std::ptrdiff_t stride, double ppi,
               const Sink& sink, const Options& options, const std::uint8_t* straight)
{
    if (width <= 0 || height <= 0 || !sink || scan0 == nullptr)
        return false;
    const std::size_t rowBytes = std::size_t(width) * 4;
    const int bandRows = std::max(options.bandRows, 1);
    const std::size_t count = std::size_t((height + bandRows - 1) / bandRows);

    static const std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::uint8_t header[13];
    PutBE32(header, std::uint32_t(width));
    PutBE32(header + 4, std::uint32_t(height));
    header[8] = 8;   // bits a sample
    header[9] = 6;   // red, green, blue and alpha
    header[10] = 0;  // deflate
    header[11] = 0;  // the five filters
    header[12] = 0;  // not interlaced
    try {
        if (!sink(kSignature, 8))
            return false;
    } catch (const std::bad_alloc&) {
        return false;
    }
    if (!PutChunk(sink, "IHDR", header, sizeof header))
        return false;
    if (ppi > 0.0 && std::isfinite(ppi)) {
        const std::uint32_t ppm = std::uint32_t(std::clamp(std::lround(ppi / 0.0254), 1L, 0x7fffffffL));
        std::uint8_t phys[9];
        PutBE32(phys, ppm);
        PutBE32(phys + 4, ppm);
        phys[8] = 1;  // the unit is the metre
        if (!PutChunk(sink, "pHYs", phys, sizeof phys))
            return false;
    }
    // The zlib header (deflate, 32 KB window, no dictionary), then a chunk a band, then the
    // combined checksum.
    static const std::uint8_t kZlibHeader[2] = {0x78, 0x01};
    if (!PutChunk(sink, "IDAT", kZlibHeader, 2))
        return false;

    // A band done, waiting for the bands before it to go out.
    struct Band {
        Bytes data;
        uLong adler = 1;
        std::size_t rawSize = 0;
        bool done = false;
    };
    std::vector<Band> bands;
    try {
        bands.resize(count);
    } catch (const std::bad_alloc&) {
        return false;
    }
    std::atomic<bool> failed{false};
    std::mutex mutex;        // guards what follows, and each band's done
    std::size_t next = 0;    // the first band not handed to the sink
    bool writing = false;    // a thread is handing bands to the sink
    uLong adler = 1;
    // Marks a band done; the bands that may go out now go, on this thread unless another is
    // already handing them over (it takes this one too).
    const auto handOver = [&](std::size_t b) {
        std::unique_lock<std::mutex> lock(mutex);
        bands[b].done = true;
        if (writing)
            return;
        writing = true;
        while (next < count && bands[next].done && !failed) {
            Band& band = bands[next++];
            const Bytes data = std::move(band.data);
            adler = adler32_combine(adler, band.adler, z_off_t(band.rawSize));
            lock.unlock();
            const bool ok = PutChunk(sink, "IDAT", data.data(), data.size());
            lock.lock();
            if (!ok)
                failed = true;
        }
        writing = false;
    };

    const std::size_t threads =
        options.threads > 0 ? std::size_t(options.threads) : std::max(1u, std::thread::hardware_concurrency());
    RunRangesInParallel(count, 1, threads, [&](std::size_t b, std::size_t) {
        if (failed)
            return;
        try {
            const int y0 = int(b) * bandRows, y1 = std::min(height, y0 + bandRows);
            // The row above the band too: the filters look at it (zeros above the first).
            Bytes prev(rowBytes, 0), row(rowBytes), filtered(rowBytes + 1);
            if (y0 > 0)
                ToRgba(scan0 + stride * (y0 - 1), rowBytes, straight, prev.data());
            Bytes trial(options.filter == Filter::Adaptive ? rowBytes + 1 : 0);
            Band& band = bands[b];
            BandStream stream;
            bool ok = stream.Begin(options);
            for (int y = y0; ok && y < y1; ++y) {
                ToRgba(scan0 + stride * y, rowBytes, straight, row.data());
                if (options.filter != Filter::Adaptive) {
                    FilterRow(options.filter, row.data(), prev.data(), rowBytes, filtered.data());
                } else {
                    std::uint64_t best = ~0ULL;
                    for (Filter f : {Filter::None, Filter::Sub, Filter::Up, Filter::Average, Filter::Paeth}) {
                        FilterRow(f, row.data(), prev.data(), rowBytes, trial.data());
                        const std::uint64_t cost = Cost(trial.data() + 1, rowBytes);
                        if (cost < best) {
                            best = cost;
                            filtered.swap(trial);
                        }
                    }
                }
                band.adler = adler32_z(band.adler, filtered.data(), filtered.size());
                ok = stream.Put(filtered.data(), filtered.size(), Z_NO_FLUSH, band.data);
                prev.swap(row);
            }
            ok = ok && stream.Put(nullptr, 0, b + 1 == count ? Z_FINISH : Z_SYNC_FLUSH, band.data);
            band.rawSize = (rowBytes + 1) * std::size_t(y1 - y0);
            if (!ok)
                failed = true;
            else
                handOver(b);
        } catch (const std::bad_alloc&) {
            failed = true;
        }
    });
    if (failed || next != count)
        return false;
    std::uint8_t check[4];
    PutBE32(check, std::uint32_t(adler));
    return PutChunk(sink, "IDAT", check, 4) && PutChunk(sink, "IEND", nullptr, 0);
}

bool EncodePng(int width, int height, const std::uint8_t* scan0, std::ptrdiff_t stride, double ppi, Bytes* out,
               const Options& options, const std::uint8_t* straight)
{
    if (out == nullptr)
        return false;
    // The pieces kept as they come, then joined into out at the size they make: out is never
    // copied as it grows.
    std::vector<Bytes> pieces;
    std::size_t total = 0;
    const bool ok = EncodePng(width, height, scan0, stride, ppi, [&](const std::uint8_t* bytes, std::size_t size) {
        pieces.emplace_back(bytes, bytes + size);
        total += size;
        return true;
    }, options, straight);
    if (!ok)
        return false;
    try {
        out->reserve(out->size() + total);
    } catch (const std::bad_alloc&) {
        return false;
    }
    for (Bytes& piece : pieces) {
        out->insert(out->end(), piece.begin(), piece.end());
        piece = Bytes();
    }
    return true;
}

} // namespace pngwriter
