// Outline tracing of a bitmap's alpha channel.

#include "geometry/OutlineFinder.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "geometry/Utilities.h"

using namespace Gdiplus;

namespace {

bool Same(const Point& a, const Point& b) { return a.X == b.X && a.Y == b.Y; }

bool AreNeighbours(const Point& a, const Point& b)
{
    const int dx = std::abs(a.X - b.X), dy = std::abs(a.Y - b.Y);
    return dx <= 1 && dy <= 1 && (dx | dy) != 0;
}

// Clockwise from north, and the backwards order (north-west round to north).
const int kForward[8][2] = {{0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}};
const int kBackward[8][2] = {{-1, -1}, {-1, 0}, {-1, 1}, {0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}};

// A walk that stays within the 3 x 3 pixels from one left of its start to one right and two rows
// down, and never steps backwards, reads nothing of the mask but the pixels of its window: the
// start's row from the start to three right of it, and the four rows below from three left to
// three right (the rows above and the pixels left of the start hold no mask pixel, as the start
// is the first one in row order). Such a walk is remembered by its window's mask bits, so that a
// contour met again (specks of one shape) is laid down without walking it.
struct SmallWalk {
    static constexpr std::uint64_t None = ~std::uint64_t(0);
    static constexpr int MaxPoints = 10;   // its 8 pixels and the start again
    std::uint64_t key = None;
    // the window's five rows as read for the key (WindowRows), only their mask bits: equal
    // words give an equal key
    std::uint64_t window[5] = {};
    std::int8_t dx[MaxPoints], dy[MaxPoints];   // the points from the start, before the fold
    std::int32_t offset[MaxPoints];             // and in the layout
    std::uint8_t count = 0;   // points walked
    std::uint8_t kept = 0;    // points left after the fold
    std::uint8_t distinct = 0;   // pixels walked: the points but the start again at the end
    // Its reduced figure from the start, when the trace reduces the contours that lie apart.
    bool reducedKnown = false;
    std::uint8_t reduced = 0;
    PointF rpoint[MaxPoints];   // whole numbers, so adding the start's gives its points exactly
    BYTE rtype[MaxPoints];
    bool dropped = false;
    std::int8_t minX = 0, maxX = 0, maxY = 0;   // the walk's box from the start
    // The bytes the apart test reads in each row from the one above the start down (the box one
    // pixel wider all round, but the walk's own pixels), as read from three left of the start.
    std::uint64_t near[5] = {};
    // The same for a trace on the mask's bits, packed as the key is (a row of seven bits from
    // three left of the start, the start's row first): the near pixels of the rows from the
    // start's down, and the walk's own pixels.
    std::uint64_t nearKey = 0, ownKey = 0;
    std::uint64_t nearAbove = 0;   // and of the row above the start
};
// The table of remembered walks has a slot for about every eight mask pixels, from 16 up to 1,024.
constexpr int kSmallWalkBitsMin = 4, kSmallWalkBitsMax = 10;

// The five rows of the window of a start at (see SmallWalk), each a word read from three left of
// the start.
inline void WindowRows(const unsigned char* at, std::ptrdiff_t pitch, std::uint64_t (&rows)[5])
{
    const unsigned char* row = at - 3;
    for (int r = 0; r < 5; ++r, row += pitch)
        std::memcpy(&rows[r], row, 8);
}
// Of a row's word, the mask bits of the seven bytes the key reads.
constexpr std::uint64_t kWindowBits = 0x0080808080808080ull;
// The window as 35 bits, seven a row.
inline std::uint64_t WindowKey(const std::uint64_t (&rows)[5])
{
    std::uint64_t key = 0;
    for (int r = 0; r < 5; ++r)
        key |= ((((rows[r] & kWindowBits) >> 7) * 0x0102040810204080ull) >> 56) << (7 * r);
    return key;
}
// Whether the rows hold the window a walk was remembered by.
inline bool SameWindow(const std::uint64_t (&rows)[5], const std::uint64_t (&window)[5])
{
    std::uint64_t differ = 0;
    for (int r = 0; r < 5; ++r)
        differ |= (rows[r] & kWindowBits) ^ window[r];
    return differ == 0;
}

// Bits x0 .. x0 + 6 of a row of mask bits (x0 at least -64: the zero word before the row).
inline std::uint64_t SevenBits(const std::uint64_t* row, int x0)
{
    const int p = x0 + 64;
    const std::uint64_t* w = row - 1 + (p >> 6);
    const int s = p & 63;
    const std::uint64_t v = s == 0 ? w[0] : (w[0] >> s) | (w[1] << (64 - s));
    return v & 0x7f;
}
// A word whose byte at i in memory is 0xff and the others 0.
inline std::uint64_t ByteAt(int i)
{
    return std::endian::native == std::endian::little ? std::uint64_t(0xff) << (8 * i)
                                                      : std::uint64_t(0xff) << (56 - 8 * i);
}

// The set bits of a word, counted in registers (the build targets processors without a
// counting instruction, where std::popcount is a library call).
inline int SetBits(std::uint64_t v)
{
    v = v - ((v >> 1) & 0x5555555555555555ull);
    v = (v & 0x3333333333333333ull) + ((v >> 2) & 0x3333333333333333ull);
    v = (v + (v >> 4)) & 0x0f0f0f0f0f0f0f0full;
    return int((v * 0x0101010101010101ull) >> 56);
}

inline size_t SlotOf(std::uint64_t key, int bits) { return size_t((key * 0x9E3779B97F4A7C15ull) >> (64 - bits)); }

// Storage for count elements of a type that needs no construction, left as allocated.
struct RawDelete {
    void operator()(void* p) const { ::operator delete(p); }
};
template <typename T>
T* RawArray(size_t count)
{
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);
    return static_cast<T*>(::operator new(std::max<size_t>(count, 1) * sizeof(T)));
}

// The mask bytes of eight pixels from their mask bits, bit i giving the byte at i in memory, and
// how many are mask pixels.
struct MaskByteTable {
    std::uint64_t of[256];
    std::uint8_t count[256];
    constexpr MaskByteTable() : of(), count()
    {
        for (int v = 0; v < 256; ++v)
            for (int i = 0; i < 8; ++i)
                if (v >> i & 1) {
                    of[v] |= std::uint64_t(0x80)
                             << (std::endian::native == std::endian::little ? 8 * i : 56 - 8 * i);
                    ++count[v];
                }
    }
};
constexpr MaskByteTable kMaskBytes;

// The opacity of a row of width 32-bit pixels (alpha in the top byte), a bit a pixel in words of
// 64 from bit 0 up: an alpha of threshold or more is opaque. The bits past width are 0.
void OpaqueBits(const unsigned char* pixels, int width, int threshold, std::uint64_t* bits)
{
    const size_t words = (size_t(width) + 63) / 64;
    std::fill(bits, bits + words, std::uint64_t(0));
    if (threshold > 255)
        return;
    int x = 0;
    if (threshold <= 0) {
        for (; x + 64 <= width; x += 64)
            bits[x / 64] = ~std::uint64_t(0);
        if (x < width)
            bits[x / 64] = (std::uint64_t(1) << (width - x)) - 1;
        return;
    }
#if defined(__SSE2__)
    // sixteen pixels at a time: their alphas packed into one register and compared at once
    const __m128i least = _mm_set1_epi8(static_cast<char>(threshold));
    auto sixteen = [&](int at) {
        const unsigned char* p = pixels + 4 * std::ptrdiff_t(at);
        const __m128i a = _mm_srli_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)), 24);
        const __m128i b = _mm_srli_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16)), 24);
        const __m128i c = _mm_srli_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 32)), 24);
        const __m128i d = _mm_srli_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 48)), 24);
        const __m128i alpha = _mm_packus_epi16(_mm_packs_epi32(a, b), _mm_packs_epi32(c, d));
        const __m128i opaque = _mm_cmpeq_epi8(_mm_max_epu8(alpha, least), alpha);
        return std::uint64_t(std::uint32_t(_mm_movemask_epi8(opaque)));
    };
    // a word at a time, made in a register: a store that the next loads of pixels wait on (when
    // their addresses alias it) is made once a word
    for (; x + 64 <= width; x += 64)
        bits[x / 64] = sixteen(x) | sixteen(x + 16) << 16 | sixteen(x + 32) << 32 | sixteen(x + 48) << 48;
    for (; x + 16 <= width; x += 16)
        bits[x / 64] |= sixteen(x) << (x % 64);
#endif
    for (; x < width; ++x)
        if (pixels[4 * std::ptrdiff_t(x) + 3] >= threshold)
            bits[x / 64] |= std::uint64_t(1) << (x % 64);
}

// CUtilities::SimplifyPathArrays on one closed figure of straight lines (a start, lines, and the
// last point closing it), done while the figure is written out: the first two points and the last
// stay, and each point between goes when nearer than the tolerance to the last point kept. The
// points are whole numbers, so the squared distances compare exactly. Returns the count written.
size_t ReduceFigure(const Point* q, size_t n, std::int64_t squaredTolerance, PointF* points, BYTE* types)
{
    size_t out = 0;
    auto emit = [&](const Point& p, BYTE type) {
        points[out] = PointF(REAL(p.X), REAL(p.Y));
        types[out] = type;
        ++out;
    };
    emit(q[0], PathPointTypeStart);
    Point kept = q[0];
    for (size_t i = 1; i + 1 < n; ++i) {
        const std::int64_t dx = q[i].X - kept.X, dy = q[i].Y - kept.Y;
        if (i >= 2 && dx * dx + dy * dy < squaredTolerance)
            continue;   // the point after the start follows a start, not a line: it stays
        emit(q[i], PathPointTypeLine);
        kept = q[i];
    }
    emit(q[n - 1], PathPointTypeLine | PathPointTypeCloseSubpath);
    return out;
}

// Remembers a walk that kept to its window (see SmallWalk) from its points before the fold, as
// offsets from its start; squaredTolerance, when the trace reduces figures that lie apart.
void Remember(SmallWalk& record, std::uint64_t key, const Point* walked, size_t count, bool dropped,
              std::ptrdiff_t pitch, const std::int64_t* squaredTolerance, bool forBits)
{
    record.key = key;
    for (int r = 0; r < 5; ++r)
        record.window[r] = kMaskBytes.of[(key >> (7 * r)) & 0x7f];
    record.count = std::uint8_t(count);
    int minX = 0, maxX = 0, maxY = 0;
    for (size_t k = 0; k < count; ++k) {
        record.dx[k] = std::int8_t(walked[k].X);
        record.dy[k] = std::int8_t(walked[k].Y);
        record.offset[k] = std::int32_t(record.dy[k] * pitch + record.dx[k]);
        minX = std::min(minX, walked[k].X);
        maxX = std::max(maxX, walked[k].X);
        maxY = std::max(maxY, walked[k].Y);
    }
    record.dropped = dropped;
    record.reducedKnown = false;
    // A walk that keeps to its window either finds no first step or comes home.
    record.distinct = std::uint8_t(dropped ? 1 : record.count - 1);
    record.kept = 0;
    record.minX = std::int8_t(minX);
    record.maxX = std::int8_t(maxX);
    record.maxY = std::int8_t(maxY);
    for (int r = 0; r < 5; ++r) {
        record.near[r] = 0;
        if (r < record.maxY + 3)
            for (int dx = record.minX - 1; dx <= record.maxX + 1; ++dx)
                record.near[r] |= ByteAt(dx + 3);
    }
    for (size_t k = 0; k < record.distinct; ++k)
        record.near[record.dy[k] + 1] &= ~ByteAt(record.dx[k] + 3);
    // the same as bits, for the trace on the mask's bits (which runs before any walk on the
    // bytes, so that it reads no record made there)
    record.ownKey = record.nearAbove = record.nearKey = 0;
    if (forBits) {
        for (size_t k = 0; k < record.distinct; ++k)
            record.ownKey |= std::uint64_t(1) << (7 * record.dy[k] + record.dx[k] + 3);
        for (int i = 0; i < 7; ++i)
            if (record.near[0] & ByteAt(i))
                record.nearAbove |= std::uint64_t(1) << i;
        for (int r = 1; r < 5; ++r)
            for (int i = 0; i < 7; ++i)
                if (record.near[r] & ByteAt(i))
                    record.nearKey |= std::uint64_t(1) << (7 * (r - 1) + i);
    }
    if (dropped)
        return;
    // The fold of the trace (see Trace), on a copy.
    Point q[SmallWalk::MaxPoints];
    std::copy(walked, walked + count, q);
    size_t kept = count;
    const size_t j = count - 1;
    if (j >= 1 && j - 1 == (count - 1) / 2 && Same(q[0], q[j])) {
        bool mirrors = true;
        for (size_t t = 0; t + 2 <= j && mirrors; ++t)
            mirrors = Same(q[j - 2 - t], q[j + t]);
        if (mirrors)
            kept = j;
    }
    record.kept = std::uint8_t(kept);
    if (!squaredTolerance)
        return;
    if (kept >= 2) {
        // reduced from the start, which moves it anywhere unchanged
        PointF figure[SmallWalk::MaxPoints];
        record.reduced = std::uint8_t(ReduceFigure(q, kept, *squaredTolerance, figure, record.rtype));
        std::copy(figure, figure + record.reduced, record.rpoint);
    } else {
        record.reduced = 0;   // too short to be a figure
    }
    record.reducedKnown = true;
}

// A small contour that stands alone: its start at (0, 0), the first mask pixel in row order, and
// every other pixel of it in the 3 x 3 pixels from one left of the start to one right and two rows
// down, with no mask pixel in the ring of pixels round those nine (nor one the join noted). No other
// walk reaches its pixels or reads them, its walks read nothing outside the ring, and what they
// trace joins nothing else: its figure is known from the seven bits of the nine that can vary (the
// pixel right of the start, then the two rows below, each from left to right), found once by
// walking each pattern and joining what its walks keep.
struct LoneFigure {
    bool known = false;    // its walks keep to their windows and never step back, the first takes
                           // the start, and the join makes their contours one figure or none
    bool dropped = false;  // no figure: nothing is kept
    std::uint8_t distinct = 0;   // pixels walked, all the pattern's
    std::uint8_t reduced = 0;    // points of its reduced figure from the start
    PointF rpoint[SmallWalk::MaxPoints];
    BYTE rtype[SmallWalk::MaxPoints];
    // Where its point count divides 16, the types of figures of it one after another, 16 bytes
    // of them: a run of such figures has its types written 16 bytes at a time.
    bool typeRun = false;
    BYTE runTypes[16] = {};
};
struct LoneFigures {
    LoneFigure of[2][128];   // fine (a squared tolerance of 4), coarse (16)
};
// Writes a lone figure's n reduced points placed at (fx, fy), and its types.
inline void PlaceLoneFigure(const LoneFigure& lone, int n, REAL fx, REAL fy, PointF* out, BYTE* types)
{
#if defined(__SSE2__)
    const __m128 origin = _mm_setr_ps(fx, fy, fx, fy);
    for (int j = 0; j < n; j += 2)   // two points at a time
        _mm_storeu_ps(reinterpret_cast<float*>(out + j),
                      _mm_add_ps(_mm_loadu_ps(reinterpret_cast<const float*>(lone.rpoint + j)), origin));
#else
    for (int j = 0; j < n; ++j)
        out[j] = PointF(fx + lone.rpoint[j].X, fy + lone.rpoint[j].Y);
#endif
    std::memcpy(types, lone.rtype, sizeof lone.rtype);
}
#if defined(__SSE2__)
// (i, 0, i, 0) for each place i of a word's bits.
struct WordPlaces {
    alignas(16) float of[64][4];
    constexpr WordPlaces() : of()
    {
        for (int i = 0; i < 64; ++i)
            of[i][0] = of[i][2] = float(i);
    }
};
constexpr WordPlaces kWordPlaces;
// For each gap from 1 to 63, a word of bits at 0, gap, 2 gap and so on.
struct EvenGaps {
    std::uint64_t of[64];
    constexpr EvenGaps() : of()
    {
        for (int gap = 1; gap < 64; ++gap)
            for (int i = 0; i < 64; i += gap)
                of[gap] |= std::uint64_t(1) << i;
    }
};
constexpr EvenGaps kEvenGaps;
// PlaceLoneRun's points for a figure of 2 x Pairs points or one less, figures of them (the set
// bits of batch): two at a time, from registers, the row's y added to the figure's points once.
template <int Pairs>
PointF* PlaceLonePairs(const LoneFigure& lone, int n, std::uint64_t batch, int figures, int x0, REAL fy, PointF* out)
{
    __m128 from[Pairs];
    if (x0 < (1 << 23) && fy < REAL(1 << 23)) {
        // Whole numbers below 2^24 add exactly in any order: the word's x and the row's y go into
        // the figure's points once, and each figure adds its place in the word.
        const __m128 word = _mm_setr_ps(REAL(x0), fy, REAL(x0), fy);
        for (int j = 0; j < Pairs; ++j)
            from[j] = _mm_add_ps(_mm_loadu_ps(reinterpret_cast<const float*>(lone.rpoint + 2 * j)), word);
        // Starts at even gaps (a lattice of one shape): each figure is the one before moved along
        // by the gap, whole numbers again.
        const int first = std::countr_zero(batch);
        if (const std::uint64_t after = batch >> first >> 1) {
            const int gap = std::countr_zero(after) + 1;
            const int last = 63 - std::countl_zero(batch);
            if (batch == ((kEvenGaps.of[gap] << first) & (~std::uint64_t(0) >> (63 - last)))) {
                const __m128 x = _mm_load_ps(kWordPlaces.of[first]), step = _mm_load_ps(kWordPlaces.of[gap]);
                for (int j = 0; j < Pairs; ++j)
                    from[j] = _mm_add_ps(from[j], x);
                for (int f = 0; f < figures; ++f) {
                    for (int j = 0; j < Pairs; ++j) {
                        _mm_storeu_ps(reinterpret_cast<float*>(out + 2 * j), from[j]);
                        from[j] = _mm_add_ps(from[j], step);
                    }
                    out += n;
                }
                return out;
            }
        }
        for (std::uint64_t b = batch; b; b &= b - 1) {
            const __m128 x = _mm_load_ps(kWordPlaces.of[std::countr_zero(b)]);
            for (int j = 0; j < Pairs; ++j)
                _mm_storeu_ps(reinterpret_cast<float*>(out + 2 * j), _mm_add_ps(from[j], x));
            out += n;
        }
        return out;
    }
    const __m128 row = _mm_setr_ps(0.0f, fy, 0.0f, fy);
    for (int j = 0; j < Pairs; ++j)
        from[j] = _mm_add_ps(_mm_loadu_ps(reinterpret_cast<const float*>(lone.rpoint + 2 * j)), row);
    for (std::uint64_t b = batch; b; b &= b - 1) {
        // (x, 0, x, 0): adding 0 changes no sum, so each point is the start's plus the figure's
        // as PlaceLoneFigure makes it
        const __m128 x =
            _mm_cvtepi32_ps(_mm_shuffle_epi32(_mm_cvtsi32_si128(x0 + std::countr_zero(b)), _MM_SHUFFLE(1, 0, 1, 0)));
        for (int j = 0; j < Pairs; ++j)
            _mm_storeu_ps(reinterpret_cast<float*>(out + 2 * j), _mm_add_ps(from[j], x));
        out += n;
    }
    return out;
}
#endif
// Writes a lone figure's n reduced points and its types placed at each start of batch (figures
// of them, at x0 plus the bit's place, in row fy), in the order of the bits; returns the point
// past the last figure's. Writes as far as one point and 15 types past the last figure.
inline PointF* PlaceLoneRun(const LoneFigure& lone, int n, std::uint64_t batch, int figures, int x0, REAL fy,
                            PointF* out, BYTE* types)
{
    if (n == 0)
        return out;
#if defined(__SSE2__)
    if (lone.typeRun) {
        const __m128i run = _mm_loadu_si128(reinterpret_cast<const __m128i*>(lone.runTypes));
        BYTE* const end = types + size_t(figures) * size_t(n);
        for (BYTE* t = types; t < end; t += 16)
            _mm_storeu_si128(reinterpret_cast<__m128i*>(t), run);
    } else {
        for (std::uint64_t b = batch; b; b &= b - 1, types += n)
            std::memcpy(types, lone.rtype, sizeof lone.rtype);
    }
    switch ((n + 1) / 2) {
    case 1: return PlaceLonePairs<1>(lone, n, batch, figures, x0, fy, out);
    case 2: return PlaceLonePairs<2>(lone, n, batch, figures, x0, fy, out);
    case 3: return PlaceLonePairs<3>(lone, n, batch, figures, x0, fy, out);
    case 4: return PlaceLonePairs<4>(lone, n, batch, figures, x0, fy, out);
    default: return PlaceLonePairs<5>(lone, n, batch, figures, x0, fy, out);
    }
#else
    (void)figures;
    for (std::uint64_t b = batch; b; b &= b - 1, out += n, types += n)
        PlaceLoneFigure(lone, n, REAL(x0 + std::countr_zero(b)), fy, out, types);
    return out;
#endif
}
// Room in the figures for points more, and for the writes of a word past the last (the bound the
// trace reserved holds the points, not the slack: past it, the arrays grow by half).
template <typename Figures>
inline void LoneRoom(Figures& reduced, size_t points)
{
    const size_t need = reduced.count + points + 16;
    if (need > reduced.capacity)
        reduced.Reserve(std::max(need, reduced.capacity + reduced.capacity / 2));
}
// Clears the pixels of lone starts laid down (batch, of the start's word at) from the three rows:
// the start's row holds a start and the pixel right of it; the rows below, the three pixels from
// one left to one right (the others there are not mask pixels).
inline void ClearLoneStarts(std::uint64_t* at, std::ptrdiff_t rowWords, std::uint64_t batch)
{
    const std::uint64_t own = batch | batch << 1, spread = own | batch >> 1;
    at[0] &= ~own;
    at[1] &= ~(batch >> 63);
    for (int r = 1; r < 3; ++r) {
        std::uint64_t* const a = at + r * rowWords;
        a[-1] &= ~(batch << 63);
        a[0] &= ~spread;
        a[1] &= ~(batch >> 63);
    }
}
// Lone starts of a word laid down as one run of one figure: all of them, all of the first's
// pattern.
struct LoneRun {
    const LoneFigure* lone = nullptr;
    std::uint64_t starts = 0;
    int figures = 0;
};
// Lays a run down at the word at (x0 its first pixel's x) of row y: its figures written, its
// pixels taken from remaining and cleared.
template <typename Figures>
inline void LayLoneRun(const LoneRun& run, std::uint64_t* at, std::ptrdiff_t rowWords, int x0, int y, Figures& reduced,
                       int& remaining)
{
    const LoneFigure& lone = *run.lone;
    const int n = lone.reduced;   // 0 for one dropped
    remaining -= lone.distinct * run.figures;
    LoneRoom(reduced, size_t(run.figures) * size_t(n));
    PointF* const out = reduced.points.get() + reduced.count;
    BYTE* const types = reduced.types.get() + reduced.count;
    reduced.count += size_t(PlaceLoneRun(lone, n, run.starts, run.figures, x0, REAL(y), out, types) - out);
    ClearLoneStarts(at, rowWords, run.starts);
}
// A run to be laid again at other words, prepared once: where its starts lie at even gaps (or it
// has one), its figure's points from the word's first pixel, placed as PlaceLonePairs places them.
struct LoneRunAgain {
    LoneRun run;
    bool even = false;
    int n = 0;        // points a figure
    int pixels = 0;   // taken from the mask
#if defined(__SSE2__)
    __m128 from[5] = {};   // the first figure's points, two a register
    __m128 step = {};      // from one figure to the next
#endif
};
inline LoneRunAgain PrepareLoneRun(const LoneRun& run)
{
    LoneRunAgain again;
    again.run = run;
    const LoneFigure& lone = *run.lone;
    again.n = lone.reduced;
    again.pixels = lone.distinct * run.figures;
#if defined(__SSE2__)
    const std::uint64_t starts = run.starts;
    const int first = std::countr_zero(starts);
    int gap = 0;
    if (const std::uint64_t after = starts >> first >> 1) {
        gap = std::countr_zero(after) + 1;
        const int last = 63 - std::countl_zero(starts);
        if (starts != ((kEvenGaps.of[gap] << first) & (~std::uint64_t(0) >> (63 - last))))
            return again;
    }
    again.even = again.n > 0;
    const __m128 x = _mm_load_ps(kWordPlaces.of[first]);
    for (int j = 0; 2 * j < again.n; ++j)
        again.from[j] = _mm_add_ps(_mm_loadu_ps(reinterpret_cast<const float*>(lone.rpoint + 2 * j)), x);
    again.step = _mm_load_ps(kWordPlaces.of[gap]);
#endif
    return again;
}
#if defined(__SSE2__)
template <int Pairs>
inline void PlaceEvenRun(const LoneRunAgain& again, __m128 origin, PointF* out)
{
    // (read into registers first: the stores could alias the run)
    __m128 p[Pairs];
    for (int j = 0; j < Pairs; ++j)
        p[j] = _mm_add_ps(again.from[j], origin);
    const __m128 step = again.step;
    const size_t n = size_t(again.n);
    for (int f = again.run.figures; f > 0; --f, out += n)
        for (int j = 0; j < Pairs; ++j) {
            _mm_storeu_ps(reinterpret_cast<float*>(out + 2 * j), p[j]);
            p[j] = _mm_add_ps(p[j], step);
        }
}
#endif
// LayLoneRun of a prepared run.
template <typename Figures>
inline void LayLoneRunAgain(const LoneRunAgain& again, std::uint64_t* at, std::ptrdiff_t rowWords, int x0, int y,
                            Figures& reduced, int& remaining)
{
#if defined(__SSE2__)
    // whole numbers below 2^24, which add exactly in any order (see PlaceLonePairs)
    if (again.even && x0 < (1 << 23) && y < (1 << 23)) {
        const LoneFigure& lone = *again.run.lone;
        const int n = again.n, figures = again.run.figures;
        remaining -= again.pixels;
        LoneRoom(reduced, size_t(figures) * size_t(n));
        PointF* const out = reduced.points.get() + reduced.count;
        BYTE* types = reduced.types.get() + reduced.count;
        if (lone.typeRun) {
            const __m128i run = _mm_loadu_si128(reinterpret_cast<const __m128i*>(lone.runTypes));
            BYTE* const end = types + size_t(figures) * size_t(n);
            for (; types < end; types += 16)
                _mm_storeu_si128(reinterpret_cast<__m128i*>(types), run);
        } else {
            for (int f = 0; f < figures; ++f, types += n)
                std::memcpy(types, lone.rtype, sizeof lone.rtype);
        }
        const __m128 origin = _mm_setr_ps(REAL(x0), REAL(y), REAL(x0), REAL(y));
        switch ((n + 1) / 2) {
        case 1: PlaceEvenRun<1>(again, origin, out); break;
        case 2: PlaceEvenRun<2>(again, origin, out); break;
        case 3: PlaceEvenRun<3>(again, origin, out); break;
        case 4: PlaceEvenRun<4>(again, origin, out); break;
        default: PlaceEvenRun<5>(again, origin, out); break;
        }
        reduced.count += size_t(figures) * size_t(n);
        ClearLoneStarts(at, rowWords, again.run.starts);
        return;
    }
#endif
    LayLoneRun(again.run, at, rowWords, x0, y, reduced, remaining);
}
// The lone starts (see LoneFigure) of a start's word from the start up to the word's next other
// start, which come one after another in row order: their patterns read first, their reduced
// figures written in order, then their pixels cleared from the three rows at once. at is the
// start's word in its row (x0 its first pixel's x), word that word as it stands and loneStarts its
// lone starts. Returns the starts laid down, taking their pixels from remaining; none when the first
// one's pattern is not known. When they were all laid as one run, whole says how.
template <typename Figures>
__attribute__((noinline)) std::uint64_t LayLoneStarts(std::uint64_t* at, std::ptrdiff_t rowWords, std::uint64_t word,
                                                      std::uint64_t loneStarts, int x0, int y, const LoneFigure* table,
                                                      Figures& reduced, int& remaining, LoneRun& whole)
{
    const std::uint64_t others = word & ~loneStarts & ~(loneStarts << 1);
    std::uint64_t batch = others ? loneStarts & ((others & (~others + 1)) - 1) : loneStarts;
    const LoneFigure* figures[64];
    int taken = 0;
    whole = LoneRun();
    auto room = [&](size_t points) { LoneRoom(reduced, points); };
    // The seven bits of each start's pattern (see LoneKey), a word each at the starts'
    // places: the pixel right of the start, then the pixels from one left to one right
    // in each of the two rows below.
    const std::uint64_t* const below = at + rowWords;
    const std::uint64_t* const below2 = below + rowWords;
    const std::uint64_t planes[7] = {at[0] >> 1 | at[1] << 63,
                                     below[0] << 1 | below[-1] >> 63,
                                     below[0],
                                     below[0] >> 1 | below[1] << 63,
                                     below2[0] << 1 | below2[-1] >> 63,
                                     below2[0],
                                     below2[0] >> 1 | below2[1] << 63};
    // Of a lattice of one shape, all have the pattern of the first: whether the starts'
    // bits agree with it is found at once.
    const int firstAt = std::countr_zero(batch);
    unsigned firstPattern = 0;
    std::uint64_t differ = 0;
    auto agree = [&](int t) {
        const std::uint64_t set = 0 - (planes[t] >> firstAt & 1);   // all ones when the first's bit is
        firstPattern |= unsigned(set & 1) << t;
        differ |= planes[t] ^ set;
    };
    agree(0), agree(1), agree(2), agree(3), agree(4), agree(5), agree(6);
    // (the starts before the first that differs, when some do, go the same way)
    const std::uint64_t unlike = differ & batch;
    const std::uint64_t alike = unlike ? batch & ((unlike & (~unlike + 1)) - 1) : batch;
    std::uint64_t rest = batch;
    if (table[firstPattern].known) {
        LoneRun run;
        run.lone = &table[firstPattern];
        run.starts = alike;
        run.figures = SetBits(alike);
        if (alike == batch) {
            LayLoneRun(run, at, rowWords, x0, y, reduced, remaining);
            whole = run;
            return batch;
        }
        const LoneFigure& lone = *run.lone;
        const int n = lone.reduced;   // 0 for one dropped
        remaining -= lone.distinct * run.figures;
        room(size_t(run.figures) * size_t(n));
        PointF* const out = reduced.points.get() + reduced.count;
        BYTE* const types = reduced.types.get() + reduced.count;
        reduced.count += size_t(PlaceLoneRun(lone, n, alike, run.figures, x0, REAL(y), out, types) - out);
        rest &= ~alike;
    }
    for (std::uint64_t b = rest; b; b &= b - 1) {
        const int i = std::countr_zero(b);
        unsigned pattern = 0;
        for (int t = 0; t < 7; ++t)
            pattern |= unsigned(planes[t] >> i & 1) << t;
        const LoneFigure* const lone = &table[pattern];
        if (!lone->known) {
            batch &= (std::uint64_t(1) << i) - 1;   // this one and those after walk
            break;
        }
        figures[taken++] = lone;
    }
    if (taken > 0) {
        room(size_t(taken) * SmallWalk::MaxPoints);
        PointF* out = reduced.points.get() + reduced.count;
        BYTE* types = reduced.types.get() + reduced.count;
        const REAL fy = REAL(y);
        int f = 0;
        for (std::uint64_t b = rest & batch; b; b &= b - 1, ++f) {
            const LoneFigure& lone = *figures[f];
            remaining -= lone.distinct;
            const int n = lone.reduced;   // 0 for one dropped
            const REAL fx = REAL(x0 + std::countr_zero(b));
            PlaceLoneFigure(lone, n, fx, fy, out, types);
            out += n;
            types += n;
        }
        reduced.count = size_t(out - reduced.points.get());
    }
    if (batch)
        ClearLoneStarts(at, rowWords, batch);
    return batch;
}
// The 35-bit window key (see SmallWalk) of a lone pattern.
inline std::uint64_t LoneKey(unsigned pattern)
{
    std::uint64_t key = std::uint64_t(1) << 3 | std::uint64_t(pattern & 1) << 4;
    key |= std::uint64_t((pattern >> 1) & 7) << (7 + 2);
    key |= std::uint64_t((pattern >> 4) & 7) << (14 + 2);
    return key;
}
// TraceContours' callback: every contour is kept, none is reduced on the way, so its trace is
// built without the part that runs on the mask's bits.
struct KeepEvery {
    bool operator()(size_t, bool) const { return true; }
};
template <typename Kept>
struct KeepsApart : std::bool_constant<!std::is_same_v<Kept, KeepEvery>> {};

// The buffers of a thread's last trace, kept for its next: a trace of an image no larger then
// works in memory already paged in, where fresh memory is faulted in page by page every time.
// A buffer of more than KeptBytes is let go: enough for the largest raster artwork traced (a
// million pixels) however speckled, while a worker that traced larger artwork holds no more.
struct TraceBuffers {
    static constexpr size_t KeptBytes = size_t(4) << 20;
    std::vector<unsigned char> mask;
    std::vector<std::uint64_t> bits;
    std::vector<Point> points;
    std::vector<uint32_t> offsets;
    std::vector<size_t> touched;
    std::vector<SmallWalk> smallWalks;
    std::unique_ptr<PointF[], RawDelete> apartPoints;
    std::unique_ptr<BYTE[], RawDelete> apartTypes;
    size_t apartCapacity = 0;
};
thread_local TraceBuffers t_buffers;

// The thread's kept buffer, emptied, or an empty one.
template <typename T>
std::vector<T> TakeBuffer(std::vector<T>& kept)
{
    std::vector<T> taken;
    taken.swap(kept);
    taken.clear();
    return taken;
}
template <typename T>
void KeepBuffer(std::vector<T>& used, std::vector<T>& kept)
{
    if (used.capacity() == 0)
        return;   // none was used: the kept one stays
    if (used.capacity() * sizeof(T) <= TraceBuffers::KeptBytes)
        kept.swap(used);
    used = std::vector<T>();
}

} // namespace

// The figures of the contours that lie apart, reduced as they are traced (see Find).
struct COutlineFinder::ApartFigures {
    std::int64_t squaredTolerance = 4;
    std::unique_ptr<PointF[], RawDelete> points;
    std::unique_ptr<BYTE[], RawDelete> types;
    size_t count = 0, capacity = 0;
    bool fits = true;   // no contour reached MaxContourPoints

    // The arrays the thread kept, their contents left as they are (none is read before written).
    ApartFigures()
        : points(std::move(t_buffers.apartPoints)), types(std::move(t_buffers.apartTypes)),
          capacity(std::exchange(t_buffers.apartCapacity, 0))
    {
        if (!points || !types) {
            points.reset();
            types.reset();
            capacity = 0;
        }
    }
    ~ApartFigures()
    {
        if (capacity * (sizeof(PointF) + 1) <= TraceBuffers::KeptBytes && points && types) {
            t_buffers.apartPoints = std::move(points);
            t_buffers.apartTypes = std::move(types);
            t_buffers.apartCapacity = capacity;
        }
    }
    ApartFigures(const ApartFigures&) = delete;
    ApartFigures& operator=(const ApartFigures&) = delete;

    void Reserve(size_t n)
    {
        if (n <= capacity)
            return;
        std::unique_ptr<PointF[], RawDelete> morePoints(RawArray<PointF>(n));
        std::unique_ptr<BYTE[], RawDelete> moreTypes(RawArray<BYTE>(n));
        std::copy(points.get(), points.get() + count, morePoints.get());
        std::copy(types.get(), types.get() + count, moreTypes.get());
        points.swap(morePoints);
        types.swap(moreTypes);
        capacity = n;
    }
    void Add(const Point* q, size_t n)
    {
        if (n < 2)
            return;
        if (count + n > capacity)   // never, as the trace reserves what its points can need
            Reserve(std::max(2 * capacity, count + n));
        count += ReduceFigure(q, n, squaredTolerance, points.get() + count, types.get() + count);
    }
};

COutlineFinder::COutlineFinder(int threshold) : m_none(-1, -1), m_threshold(threshold) {}

std::uint64_t COutlineFinder::NearBytes(std::uint64_t w)
{
    static_assert(MaskBit == 0x80 && CountBits == 0x7f, "the bytes are read as these bits");
    constexpr std::uint64_t ones = 0x0101010101010101ull;
    const std::uint64_t masked = (w >> 7) & ones;
    const std::uint64_t visited = (((w & (0x7f * ones)) + 0x7f * ones) >> 7) & ones;   // a count not 0
    const std::uint64_t noted = (((w & (0x03 * ones)) + 0x03 * ones) >> 2) & ones;     // the join's bits
    return (masked & ~visited) | (~masked & noted);
}

std::uint64_t COutlineFinder::FirstBytes(int count)
{
    if (count >= 8)
        return ~std::uint64_t(0);
    if (count <= 0)
        return 0;
    return std::endian::native == std::endian::little ? (std::uint64_t(1) << (8 * count)) - 1
                                                      : ~(~std::uint64_t(0) >> (8 * count));
}

COutlineFinder::~COutlineFinder() { ReleaseMask(); }

void COutlineFinder::ReleaseMask()
{
    if (!m_mask)
        return;
    KeepBuffer(m_mask->bytes, t_buffers.mask);
    KeepBuffer(m_bits, t_buffers.bits);
    delete m_mask;
    m_mask = nullptr;
}

inline void COutlineFinder::LayWord(int y, size_t k, std::uint64_t m)
{
    // eight bytes at a time where any is a mask pixel (past the row's end, the bits are 0)
    unsigned char* const at = m_mask->bytes.data() + Index(0, y) + 64 * k;
    do {
        const int g = std::countr_zero(m) / 8;
        const unsigned byte = unsigned(m >> (8 * g)) & 0xff;
        std::memcpy(at + 8 * g, &kMaskBytes.of[byte], 8);
        m &= ~(std::uint64_t(0xff) << (8 * g));
    } while (m);
}

void COutlineFinder::BuildMaskBits(bool onBits)
{
    ReleaseMask();
    m_mask = new OutlineMask;
    m_pitch = size_t(m_width) + 2;
    m_overflow.clear();
    m_notedLow.clear();
    m_notedHigh.clear();
    m_notedRows.clear();
    const std::ptrdiff_t pitch = std::ptrdiff_t(m_pitch);
    for (int k = 0; k < 8; ++k) {
        m_forward[k] = kForward[k][1] * pitch + kForward[k][0];
        m_backward[k] = kBackward[k][1] * pitch + kBackward[k][0];
    }
    // The opacity of three rows at a time, a bit a pixel: a row's mask pixels are its transparent
    // pixels with an opaque 4-neighbour and its opaque pixels on the image's border, 64 found at
    // once.
    const size_t words = (size_t(m_width) + 63) / 64;
    m_words = words;
    if (onBits) {
        // Every row's words are written below: only the zero words round them are set here, and
        // a kept buffer is not cleared first.
        m_bits.swap(t_buffers.bits);
        const size_t rowWords = words + 2;
        if (m_bits.size() < rowWords * (size_t(m_height) + 6))
            m_bits.resize(rowWords * (size_t(m_height) + 6));
        std::fill(BitsRow(-2) - 1, BitsRow(0) - 1, std::uint64_t(0));
        std::fill(BitsRow(m_height) - 1, BitsRow(m_height + 4) - 1, std::uint64_t(0));
    }
    // (each row with a zero word before and after it, read for the bits beside its ends)
    std::vector<std::uint64_t> bits(3 * (words + 2), 0);   // above the first row, none is opaque
    std::uint64_t* above = bits.data() + 1;
    std::uint64_t* row = above + words + 2;
    std::uint64_t* below = row + words + 2;
    const std::uint64_t lastWord = m_width % 64 == 0 ? ~std::uint64_t(0) : (std::uint64_t(1) << (m_width % 64)) - 1;
    auto opacity = [&](int y, std::uint64_t* out) {
        if (y < m_height)
            OpaqueBits(m_pixels + std::ptrdiff_t(y) * m_stride, m_width, m_threshold, out);
        else
            std::fill(out, out + words, std::uint64_t(0));
    };
    opacity(0, row);
    int count = 0;
    // The bytes are laid along with the bits from the start when the trace will not run on the
    // bits, else from where the first start's window is built, if its walk needs them.
    bool laying = !onBits;
    if (laying)
        LayMaskBytes(0);
    int first = -1;   // the first start's row
    for (int y = 0; y < m_height; ++y) {
        opacity(y + 1, below);
        const bool edgeRow = y == 0 || y == m_height - 1;
        // a row's mask word k
        auto maskWord = [&](size_t k) {
            const std::uint64_t o = row[k];
            const std::uint64_t left = o << 1 | (k > 0 ? row[k - 1] >> 63 : 0);
            const std::uint64_t right = o >> 1 | (k + 1 < words ? row[k + 1] << 63 : 0);
            std::uint64_t m = ~o & (left | right | above[k] | below[k]);
            if (edgeRow)
                m |= o;
            else if (k == 0 || k + 1 == words)
                m |= o & ((k == 0 ? std::uint64_t(1) : 0) | (k + 1 == words ? (lastWord >> 1) + 1 : 0));
            if (k + 1 == words)
                m &= lastWord;
            return m;
        };
        if (laying) {
            // the bytes alone (the bits are not read again), eight at a time where any is a
            // mask pixel, and the words with none passed over (past the row's end, the bits are 0)
            unsigned char* const bytesOut = m_mask->bytes.data() + Index(0, y);
            for (size_t k = 0; k < words; ++k) {
                std::uint64_t m = maskWord(k);
                if (m == 0)
                    continue;
                unsigned char* const at = bytesOut + 64 * k;
                do {
                    const int g = std::countr_zero(m) / 8;
                    const unsigned byte = unsigned(m >> (8 * g)) & 0xff;
                    std::memcpy(at + 8 * g, &kMaskBytes.of[byte], 8);
                    count += kMaskBytes.count[byte];
                    m &= ~(std::uint64_t(0xff) << (8 * g));
                } while (m);
            }
        } else {
            std::uint64_t* const out = BitsRow(y);
            out[-1] = out[words] = 0;
            // the first and last words as above, the words between them with no end to mind
            std::uint64_t any = out[0] = maskWord(0);
            int rowCount = SetBits(any);
            if (words > 1) {
                const std::uint64_t m = out[words - 1] = maskWord(words - 1);
                any |= m;
                rowCount += SetBits(m);
            }
            size_t k = 1;
#if defined(__SSE2__)
            // two words at a time, their set bits counted in bytes and summed at once
            const __m128i edge = edgeRow ? _mm_set1_epi8(-1) : _mm_setzero_si128();
            const __m128i ones = _mm_set1_epi8(0x55), pairs = _mm_set1_epi8(0x33), nibbles = _mm_set1_epi8(0x0f);
            __m128i sums = _mm_setzero_si128(), seen = _mm_setzero_si128();
            for (; k + 2 < words; k += 2) {
                auto load = [](const std::uint64_t* at) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at)); };
                const __m128i o = load(row + k);
                const __m128i left = _mm_or_si128(_mm_slli_epi64(o, 1), _mm_srli_epi64(load(row + k - 1), 63));
                const __m128i right = _mm_or_si128(_mm_srli_epi64(o, 1), _mm_slli_epi64(load(row + k + 1), 63));
                const __m128i near =
                    _mm_or_si128(_mm_or_si128(left, right), _mm_or_si128(load(above + k), load(below + k)));
                const __m128i m = _mm_or_si128(_mm_andnot_si128(o, near), _mm_and_si128(o, edge));
                _mm_storeu_si128(reinterpret_cast<__m128i*>(out + k), m);
                seen = _mm_or_si128(seen, m);
                __m128i v = _mm_sub_epi8(m, _mm_and_si128(_mm_srli_epi64(m, 1), ones));
                v = _mm_add_epi8(_mm_and_si128(v, pairs), _mm_and_si128(_mm_srli_epi64(v, 2), pairs));
                v = _mm_and_si128(_mm_add_epi8(v, _mm_srli_epi64(v, 4)), nibbles);
                sums = _mm_add_epi64(sums, _mm_sad_epu8(v, _mm_setzero_si128()));
            }
            rowCount += _mm_cvtsi128_si32(sums) + _mm_cvtsi128_si32(_mm_unpackhi_epi64(sums, sums));
            std::uint64_t seenWords[2];
            _mm_storeu_si128(reinterpret_cast<__m128i*>(seenWords), seen);
            any |= seenWords[0] | seenWords[1];
#endif
            for (; k + 1 < words; ++k) {
                const std::uint64_t m = out[k] = maskWord(k);
                any |= m;
                rowCount += SetBits(m);
            }
            count += rowCount;
            if (any && first < 0)
                first = y;
        }
        if (!laying && onBits && first >= 0 && (y == first + 4 || y + 1 == m_height)) {
            onBits = false;   // decided
            const std::uint64_t* const at = BitsRow(first);
            size_t k = 0;
            while (at[k] == 0)
                ++k;
            const int x = int(64 * k) + std::countr_zero(at[k]);
            std::uint64_t key = 0;
            for (int r = 0; r < 5; ++r)
                key |= SevenBits(BitsRow(first + r), x - 3) << (7 * r);
            Point walked[SmallWalk::MaxPoints];
            size_t n = 0;
            bool dropped = false;
            if (!WalkWindow(key, walked, n, dropped)) {
                LayMaskBytes(y + 1);
                laying = true;
            }
        }
        std::uint64_t* const done = above;
        above = row;
        row = below;
        below = done;
    }
    m_mask->count = count;
}

void COutlineFinder::LayMaskBytes(int rows)
{
    m_mask->bytes = TakeBuffer(t_buffers.mask);
    // a word's worth past the layout's end, never a mask pixel, so that a row of a pixel's
    // neighbourhood is read as one word
    m_mask->bytes.assign(m_pitch * (size_t(m_height) + 2) + MaskPadding, 0);
    unsigned char* const mask = m_mask->bytes.data();
    for (int y = 0; y < rows; ++y) {
        const std::uint64_t* const row = BitsRow(y);
        for (size_t k = 0; k < m_words; ++k)
            if (row[k] != 0)
                LayWord(y, k, row[k]);
    }
    if (m_notedLow.empty())
        return;
    // the join's counts so far, into the low bits of their pixels' bytes
    const std::ptrdiff_t rowWords = std::ptrdiff_t(m_words + 2);
    for (int y = 0; y < m_height; ++y) {
        const std::ptrdiff_t o = (y + 2) * rowWords + 1;
        for (size_t k = 0; k < m_words; ++k) {
            const std::uint64_t low = m_notedLow[size_t(o) + k], high = m_notedHigh[size_t(o) + k];
            for (std::uint64_t t = low | high; t; t &= t - 1) {
                const int b = std::countr_zero(t);
                mask[Index(int(64 * k) + b, y)] |=
                    static_cast<unsigned char>((low >> b & 1) | (high >> b & 1) << 1);
            }
        }
    }
}

bool COutlineFinder::WalkWindow(std::uint64_t key, Point* walked, size_t& count, bool& dropped)
{
    // The window on a layout of its own: seven columns from three left of the start and seven
    // rows from two above it (those two hold no mask pixel), in a frame of one.
    COutlineFinder sim(0);
    OutlineMask window;
    window.bytes.assign(9 * 9 + MaskPadding, 0);
    for (int r = 0; r < 5; ++r)
        for (int i = 0; i < 7; ++i)
            if (key >> (7 * r + i) & 1)
                window.bytes[size_t(3 + r) * 9 + size_t(1 + i)] = MaskBit;
    sim.m_mask = &window;
    sim.m_width = sim.m_height = 7;
    sim.m_pitch = 9;
    for (int k = 0; k < 8; ++k) {
        sim.m_forward[k] = kForward[k][1] * 9 + kForward[k][0];
        sim.m_backward[k] = kBackward[k][1] * 9 + kBackward[k][0];
    }
    struct Let {
        COutlineFinder& sim;
        ~Let() { sim.m_mask = nullptr; }
    } let{sim};
    const size_t start = 3 * 9 + 4;
    auto at = [](size_t i) { return Point(int(i % 9) - 4, int(i / 9) - 3); };
    auto inBox = [](const Point& p) { return p.X >= -1 && p.X <= 1 && p.Y >= 0 && p.Y <= 2; };
    count = 0;
    walked[count++] = Point(0, 0);
    dropped = false;
    const size_t n = sim.NextAt(start);
    if (n == 0) {
        dropped = true;
        return true;
    }
    sim.Visit(n);
    if (!inBox(at(n)))
        return false;
    walked[count++] = at(n);
    size_t i = n;
    while (i != start) {
        if (sim.Visits(i) >= 2)
            return false;   // a step backwards
        const size_t m = sim.NextAt(i);
        sim.Visit(i);
        if (m == 0 || !inBox(at(m)))
            return false;
        if (sim.Visit(m) < 2) {
            if (count == size_t(SmallWalk::MaxPoints))
                return false;
            walked[count++] = at(m);
        }
        i = m;
    }
    return true;
}

int COutlineFinder::OverflowVisits(size_t i) const
{
    for (const auto& [at, visits] : m_overflow)
        if (at == i)
            return visits;
    return CountBits;
}

int COutlineFinder::OverflowVisit(size_t i)
{
    unsigned char& b = m_mask->bytes[i];
    if ((b & CountBits) + 1 == CountBits) {
        ++b;
        m_overflow.emplace_back(i, CountBits);
        return CountBits;
    }
    for (auto& [at, visits] : m_overflow)
        if (at == i)
            return ++visits;
    return CountBits;
}

bool COutlineFinder::HasNeighbor(int x, int y) const
{
    if (!m_mask || !Inside(x, y))
        return false;
    const int around[4][2] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
    for (const auto& d : around) {
        const int nx = x + d[0], ny = y + d[1];
        if (Inside(nx, ny)) {
            if (!(m_mask->bytes[Index(nx, ny)] & MaskBit))
                return true;
        } else if (m_mask->bytes[Index(x, y)] & MaskBit) {
            return true;
        }
    }
    return false;
}

size_t COutlineFinder::NextAt(size_t i) const
{
    const unsigned char* mask = m_mask->bytes.data();
    for (const std::ptrdiff_t d : m_forward) {
        const size_t j = size_t(std::ptrdiff_t(i) + d);
        if (mask[j] == MaskBit && OnEdge(mask, j))   // a mask pixel not visited yet
            return j;
    }
    return 0;
}

size_t COutlineFinder::BackwardsAt(size_t i, int lookAhead) const
{
    const unsigned char* mask = m_mask->bytes.data();
    size_t best = 0;
    int bestCount = 0;
    for (int k = 0; k < 7; ++k) {
        const size_t j = size_t(std::ptrdiff_t(i) + m_backward[k]);
        if (!(mask[j] & MaskBit) || !OnEdge(mask, j))
            continue;
        const int count = Visits(j);
        if (count == 0)
            return j;
        if (best == 0 || count < bestCount) {
            best = j;
            bestCount = count;
        }
    }
    const size_t north = i - m_pitch;
    if (!(mask[north] & MaskBit) || !OnEdge(mask, north))
        return best;
    const int northCount = Visits(north);
    if (northCount == 0 || best == 0 || northCount < bestCount)
        return north;
    if (northCount == bestCount && lookAhead == 0) {
        const size_t bestNext = BackwardsAt(best, 1);
        const size_t northNext = BackwardsAt(north, 1);
        if (bestNext == 0)
            return north;
        if (northNext == 0)
            return best;
        return Visits(northNext) < Visits(bestNext) ? north : best;
    }
    return best;
}

Point COutlineFinder::GetNextPoint(const Point& p) const
{
    if (!m_mask || !Inside(p.X, p.Y))
        return m_none;
    const size_t next = NextAt(Index(p.X, p.Y));
    return next ? PointAt(next) : m_none;
}

Point COutlineFinder::GetNextPointBackwards(const Point& p, int lookAhead) const
{
    if (!m_mask || !Inside(p.X, p.Y))
        return m_none;
    const size_t next = BackwardsAt(Index(p.X, p.Y), lookAhead);
    return next ? PointAt(next) : m_none;
}

template <typename Kept>
bool COutlineFinder::Trace(Bitmap* bitmap, Contours& contours, Kept kept, ApartFigures* reduced)
{
    if (!bitmap)
        return false;
    const int width = int(bitmap->GetWidth());
    const int height = int(bitmap->GetHeight());
    if (width <= 0 || height <= 0)
        return false;
    BitmapData data;
    const Rect whole(0, 0, width, height);
    if (bitmap->LockBits(&whole, ImageLockModeRead, PixelFormat32bppARGB, &data) != Ok || !data.Scan0)
        return false;   // nothing locked: nothing read, the bitmap stays as it is
    m_stride = data.Stride;
    m_pixels = static_cast<const unsigned char*>(data.Scan0);
    m_width = width;
    m_height = height;

    BuildMaskBits(reduced != nullptr);
    // Every pixel is read from the mask from here on.
    bitmap->UnlockBits(&data);
    m_pixels = nullptr;

    int remaining = m_mask->count;   // kept here during a walk, written back after it
    const std::ptrdiff_t pitch = std::ptrdiff_t(m_pitch);

    // A contour holds each mask pixel at most once, and its start once more at its end; a kept
    // one holds at least two: so the points are at most one and a half times the mask pixels
    // (reserved, not touched, so only what is used is ever paged in). With reduced, the bound
    // holds for the reduced figures too.
    const size_t bound = size_t(m_mask->count) + size_t(m_mask->count) / 2 + 1;
    std::vector<Point>& points = contours.points;
    if (reduced)
        reduced->Reserve(reduced->count + bound);
    points.reserve(points.size() + bound);
    contours.offsets.reserve(contours.offsets.size() + size_t(m_mask->count) / 2 + 1);
    // the pixels the walk has visited (or started from)
    std::vector<size_t> touched = TakeBuffer(t_buffers.touched);
    // by SlotOf their key, made when the first is remembered
    // (a kept table's slots are emptied when it is made, not cleared and built again)
    std::vector<SmallWalk> smallWalks;
    smallWalks.swap(t_buffers.smallWalks);
    struct GiveBack {
        std::vector<size_t>& touched;
        std::vector<SmallWalk>& smallWalks;
        ~GiveBack()
        {
            KeepBuffer(touched, t_buffers.touched);
            KeepBuffer(smallWalks, t_buffers.smallWalks);
        }
    } giveBack{touched, smallWalks};
    int slotBits = kSmallWalkBitsMin;
    while (slotBits < kSmallWalkBitsMax && (size_t(8) << slotBits) < size_t(m_mask->count))
        ++slotBits;
    bool walksMade = false;
    auto makeWalks = [&] {
        const size_t slots = size_t(1) << slotBits;
        if (smallWalks.size() != slots) {
            smallWalks.clear();
            smallWalks.resize(slots);
        } else {
            for (SmallWalk& walk : smallWalks)
                walk.key = SmallWalk::None;
        }
        walksMade = true;
    };
    SmallWalk* last = nullptr;   // the walk last laid down again
    size_t cursor = 0;             // the first mask pixel in row order only moves forwards
    size_t rowStart = 0;           // where the cursor's row starts in the layout
    int rowY = -1;                 // and its y (the frame's top row is -1)
    // While every contour so far was a remembered walk that lies apart, the trace runs on the
    // mask's bits alone: a start's window is read from them, its walk laid down and its reduced
    // figure written out. The first start that needs more (a walk that leaves its window or
    // steps back, or one that meets another contour) is where the mask's bytes are laid and the
    // walk on them takes over. A walk's window past the image's edges reads zero bits, as the
    // frame reads no mask pixel.
    bool stopped = false;   // kept said so
    if (KeepsApart<Kept>::value && reduced && remaining >= 1 && m_mask->bytes.empty()) {
        // read through locals: the bits' stores could alias the finder's members
        std::uint64_t* const bits = m_bits.data();
        const size_t words = m_words;
        const std::ptrdiff_t rowWords = std::ptrdiff_t(words + 2);
        std::uint64_t* const firstRow = bits + 2 * rowWords + 1;   // row 0's first word
        int y = 0;
        size_t k = 0;   // where the search for the next start goes on
        const std::uint64_t* row = firstRow;
        std::uint64_t word = row[0];   // row[k] as it stands, kept in hand from start to start
        // the lone starts of word loneK of the row at loneRow
        const std::uint64_t* loneRow = nullptr;
        size_t loneK = 0;
        std::uint64_t loneWord = 0;
        // The last word laid whole as one run when the search first came to it, with the words its
        // lone starts and their laying read (its own and those either side of it, in its row and
        // the three below, as they stood): a word that reads the same lays the same run at its
        // own place.
        // (the words read at a word's first visit go to one of two arrays, which becomes the last
        // run's when that word is laid whole)
        std::uint64_t runReads[2][12] = {};
        int lastRead = 0;
        struct {
            std::uint64_t loneWord = 0;
            LoneRunAgain again;
        } lastRun;
        // each pattern walked once, on the first trace that can use them
        static const LoneFigures lones = [] {
            LoneFigures table;
            for (int coarse = 0; coarse < 2; ++coarse) {
                const std::int64_t tolerance = coarse ? 16 : 4;
                for (unsigned pattern = 0; pattern < 128; ++pattern) {
                    // The pattern's pixels, by row and by column from one left of the start.
                    bool left[3][3] = {};
                    const std::uint64_t key = LoneKey(pattern);
                    for (int r = 0; r < 3; ++r)
                        for (int c = 0; c < 3; ++c)
                            left[r][c] = key >> (7 * r + 2 + c) & 1;
                    // Its walks one after another from its first pixel left in row order, as the
                    // trace walks them, with the contours they keep (folded), on an image of its
                    // nine pixels; then their join.
                    Contours walks;
                    bool known = true, firstDropped = false;
                    for (int start = 0; start < 9 && known; ++start) {
                        const int sy = start / 3, sx = start % 3;
                        if (!left[sy][sx])
                            continue;
                        std::uint64_t window = 0;
                        for (int r = 0; r < 5; ++r)
                            for (int i = 0; i < 7; ++i) {
                                const int y = sy + r, x = sx - 3 + i;
                                if (y < 3 && x >= 0 && x < 3 && left[y][x])
                                    window |= std::uint64_t(1) << (7 * r + i);
                            }
                        Point walked[SmallWalk::MaxPoints];
                        size_t count = 0;
                        bool dropped = false;
                        if (!WalkWindow(window, walked, count, dropped)) {
                            known = false;
                            break;
                        }
                        const size_t distinct = dropped ? 1 : count - 1;
                        for (size_t j = 0; j < distinct; ++j)
                            left[sy + walked[j].Y][sx + walked[j].X] = false;
                        if (start == 1)   // the start's own walk (its pixel is the pattern's first)
                            firstDropped = dropped;
                        if (dropped)
                            continue;
                        SmallWalk record;
                        Remember(record, window, walked, count, false, 9, nullptr, false);
                        Point kept[SmallWalk::MaxPoints];
                        for (size_t j = 0; j < record.kept; ++j)
                            kept[j] = Point(sx + walked[j].X, sy + walked[j].Y);
                        walks.Add(kept, record.kept);
                    }
                    if (!known || (firstDropped && walks.Count() > 0))
                        continue;   // a walk that leaves its window, or a figure begun later
                    Contours joined;
                    if (!JoinContours(walks, 3, 3, joined) || joined.Count() > 1)
                        continue;   // figures of their own: begun later
                    LoneFigure& lone = table.of[coarse][pattern];
                    lone.distinct = std::uint8_t(std::popcount(key));
                    lone.dropped = joined.Count() == 0;
                    lone.reduced = 0;
                    if (!lone.dropped && joined.Size(0) >= 2) {
                        if (joined.Size(0) > size_t(SmallWalk::MaxPoints))
                            continue;
                        // from the start, which moves it anywhere unchanged
                        Point figure[SmallWalk::MaxPoints];
                        for (size_t j = 0; j < joined.Size(0); ++j)
                            figure[j] = Point(joined.Begin(0)[j].X - 1, joined.Begin(0)[j].Y);
                        lone.reduced = std::uint8_t(ReduceFigure(figure, joined.Size(0), tolerance, lone.rpoint,
                                                                 lone.rtype));
                        lone.typeRun = lone.reduced > 0 && 16 % lone.reduced == 0;
                        for (int i = 0; i < 16 && lone.typeRun; ++i)
                            lone.runTypes[i] = lone.rtype[i % lone.reduced];
                    }
                    lone.known = true;
                }
            }
            return table;
        }();
        while (remaining >= 1) {
            while (word == 0) {
                if (++k == words) {
                    k = 0;
                    ++y;
                    row += rowWords;
                    if (y >= m_height)
                        break;   // never, as the count is the bits'
                }
                word = row[k];
            }
            if (word == 0)
                break;
            const int x = int(64 * k) + std::countr_zero(word);
            // The starts of the word that stand alone (see LoneFigure), found for the whole word
            // when the search first comes to it: what later walks take from the mask leaves
            // their rings empty, and they take nothing of theirs.
            bool readNow = false;
            if (row != loneRow || k != loneK) {
                loneRow = row;
                loneK = k;
                loneWord = 0;
                const unsigned char* const notedRows = m_notedRows.data();
                if (!notedRows || !(notedRows[y + 1] | notedRows[y + 2] | notedRows[y + 3] | notedRows[y + 4] |
                                    notedRows[y + 5])) {
                    const std::uint64_t* const then = runReads[lastRead];
                    auto readsAsLast = [&](const std::uint64_t* at) {
                        std::uint64_t differ = 0;
                        for (int r = 0; r <= 3; ++r) {
                            const std::uint64_t* const a = at + r * rowWords;
                            differ |= (a[-1] ^ then[3 * r]) | (a[0] ^ then[3 * r + 1]) | (a[1] ^ then[3 * r + 2]);
                        }
                        return differ == 0;
                    };
                    if (lastRun.again.run.lone && readsAsLast(row + k)) {
                        loneWord = lastRun.loneWord;
                        const std::uint64_t starts = lastRun.again.run.starts;
                        std::uint64_t* at = const_cast<std::uint64_t*>(row) + k;
                        for (;;) {
                            LayLoneRunAgain(lastRun.again, at, rowWords, int(64 * k), y, *reduced, remaining);
                            word &= ~(starts | starts << 1);
                            // the row's next word straight away when the search would come to it
                            // next and find it reads the same too
                            if (word != 0 || remaining < 1 || k + 1 == words || !readsAsLast(at + 1))
                                break;
                            ++k;
                            ++at;
                            loneK = k;
                            word = *at;
                        }
                        continue;
                    }
                    std::uint64_t* const read = runReads[lastRead ^ 1];
                    std::uint64_t ring = 0;
                    // (the row above holds no mask pixel: every one before the start in row order
                    // is traced)
                    for (int r = 0; r <= 3; ++r) {
                        const std::uint64_t* const a = row + r * rowWords + k;
                        const std::uint64_t m = a[0], left = a[-1], right = a[1];
                        read[3 * r] = left;
                        read[3 * r + 1] = m;
                        read[3 * r + 2] = right;
                        const std::uint64_t two = (m << 2 | left >> 62) | (m >> 2 | right << 62);
                        if (r == 3)
                            ring |= two | (m << 1 | left >> 63) | m | (m >> 1 | right << 63);
                        else
                            ring |= two | (r == 0 ? (m << 1 | left >> 63) : 0);
                    }
                    loneWord = word & ~ring;
                    readNow = true;
                }
            }
            if (loneWord >> (x & 63) & 1 &&
                (reduced->squaredTolerance == 4 || reduced->squaredTolerance == 16)) {
                LoneRun whole;
                if (const std::uint64_t laid = LayLoneStarts(const_cast<std::uint64_t*>(row) + k, rowWords, word,
                                                             loneWord & word, int(64 * k), y,
                                                             lones.of[reduced->squaredTolerance == 4 ? 0 : 1], *reduced,
                                                             remaining, whole)) {
                    if (readNow && whole.lone) {
                        lastRead ^= 1;
                        lastRun.loneWord = loneWord;
                        lastRun.again = PrepareLoneRun(whole);
                    }
                    word &= ~(laid | laid << 1);
                    continue;
                }
            }
            // the window's rows from three left of the start, in the words at and after w
            const int p = x - 3 + 64;
            const std::ptrdiff_t w = (p >> 6) - 1;
            const int shift = p & 63;
            auto seven = [&](const std::uint64_t* at) {
                return ((at[0] >> shift) | ((at[1] << 1) << (63 - shift))) & 0x7f;
            };
            const std::uint64_t* const window = row + w;
            const std::uint64_t key = seven(window) | seven(window + rowWords) << 7 |
                                      seven(window + 2 * rowWords) << 14 | seven(window + 3 * rowWords) << 21 |
                                      seven(window + 4 * rowWords) << 28;
            SmallWalk* slot = last;
            bool known = true;
            if (!slot || slot->key != key) {
                slot = walksMade ? &smallWalks[SlotOf(key, slotBits)] : nullptr;
                if (!slot || slot->key != key) {
                    Point walked[SmallWalk::MaxPoints];
                    size_t count = 0;
                    bool dropped = false;
                    known = WalkWindow(key, walked, count, dropped);
                    if (known) {
                        if (!walksMade)   // made when the first is remembered
                            makeWalks();
                        slot = &smallWalks[SlotOf(key, slotBits)];
                        Remember(*slot, key, walked, count, dropped, pitch, &reduced->squaredTolerance, true);
                    }
                }
            }
            if (!known) {
                cursor = Index(x, y);
                rowStart = size_t(y + 1) * m_pitch;
                rowY = y;
                break;
            }
            last = slot;
            const SmallWalk& walk = *slot;
            // the apart test (see the walk on the bytes): the mask's bits and the join's counts
            bool apart = false;
            if (!walk.dropped) {
                std::uint64_t near = key & walk.nearKey;
                const unsigned char* const notedRows = m_notedRows.data();
                if (notedRows && (notedRows[y + 1] | notedRows[y + 2] | notedRows[y + 3] | notedRows[y + 4] |
                                  notedRows[y + 5])) {
                    const std::ptrdiff_t o = (row + w) - bits;
                    const std::uint64_t* const low = m_notedLow.data() + o;
                    const std::uint64_t* const high = m_notedHigh.data() + o;
                    auto noted = [&](std::ptrdiff_t r) { return seven(low + r * rowWords) | seven(high + r * rowWords); };
                    const std::uint64_t notedKey = noted(0) | noted(1) << 7 | noted(2) << 14 | noted(3) << 21;
                    near |= (notedKey & walk.nearKey) | (noted(-1) & walk.nearAbove);
                }
                apart = near == 0;
            }
            // (word by word: a store of two words would keep the next reads from taking it as it
            // stands)
            for (int r = 0; r < 3; ++r)
                if (const std::uint64_t own = (walk.ownKey >> (7 * r)) & 0x7f) {
                    std::uint64_t* const at = const_cast<std::uint64_t*>(window) + r * rowWords;
                    at[0] &= ~(own << shift);
                    if (shift > 57)
                        at[1] &= ~(own >> (64 - shift));
                }
            remaining -= walk.distinct;
            // the start's word as it now stands, kept in hand: the window's first word is the
            // start's, or the one before it when the start is among its word's first three bits
            if (const std::uint64_t own = walk.ownKey & 0x7f; w == std::ptrdiff_t(k))
                word &= ~(own << shift);
            else
                word &= ~(own >> (64 - shift));
            if (walk.dropped)
                continue;
            if (!apart) {
                // it meets another contour: it goes to the join, which counts its pixels in planes
                // of their own until the bytes are laid
                if (m_notedLow.empty()) {
                    m_notedLow.assign(m_bits.size(), 0);
                    m_notedHigh.assign(m_bits.size(), 0);
                    m_notedRows.assign(size_t(m_height) + 6, 0);
                }
                for (int j = 0; j < walk.kept; ++j)
                    points.emplace_back(x + walk.dx[j], y + walk.dy[j]);
                contours.offsets.push_back(uint32_t(points.size()));
                m_mask->count = remaining;
                if (!kept(contours.Count() - 1, false)) {
                    stopped = true;
                    break;
                }
                continue;
            }
            const int n = walk.reduced;
            // (room for a point more, written over by the next figure)
            reduced->Reserve(reduced->count + size_t(n) + 1);
            PointF* out = reduced->points.get() + reduced->count;
            BYTE* types = reduced->types.get() + reduced->count;
            const REAL fx = REAL(x), fy = REAL(y);
#if defined(__SSE2__)
            static_assert(sizeof(PointF) == 2 * sizeof(float) && SmallWalk::MaxPoints % 2 == 0);
            const __m128 origin = _mm_setr_ps(fx, fy, fx, fy);
            for (int j = 0; j < n; j += 2)   // two points at a time
                _mm_storeu_ps(reinterpret_cast<float*>(out + j),
                              _mm_add_ps(_mm_loadu_ps(reinterpret_cast<const float*>(walk.rpoint + j)), origin));
#else
            for (int j = 0; j < n; ++j)
                out[j] = PointF(fx + walk.rpoint[j].X, fy + walk.rpoint[j].Y);
#endif
            for (int j = 0; j < n; ++j)
                types[j] = walk.rtype[j];
            reduced->count += size_t(n);
        }
        m_mask->count = remaining;
    }
    if (stopped)
        return true;
    if (remaining >= 1 && m_mask->bytes.empty())
        LayMaskBytes(m_height);
    const size_t area = m_mask->bytes.empty() ? 0 : m_mask->bytes.size() - MaskPadding;
    unsigned char* const mask = m_mask->bytes.data();
    // The visit counts, read and counted through the local pointer (the mask's bytes could be
    // any object to the compiler); counts past the byte's reach go through the overflow list.
    auto visits = [&](size_t i) {
        const int count = mask[i] & CountBits;
        return count < CountBits ? count : OverflowVisits(i);
    };
    auto visit = [&](size_t i) {
        const int count = mask[i] & CountBits;
        if (count + 1 >= CountBits)
            return OverflowVisit(i);
        ++mask[i];
        return count + 1;
    };
    while (remaining >= 1) {
        while (cursor + 8 <= area) {
            std::uint64_t word;
            std::memcpy(&word, mask + cursor, 8);
            if (word & 0x8080808080808080ull)
                break;
            cursor += 8;
        }
        while (cursor < area && !(mask[cursor] & MaskBit))
            ++cursor;
        if (cursor >= area)
            break;
        const size_t start = cursor;
        const size_t base = points.size();
        while (start >= rowStart + m_pitch) {
            rowStart += m_pitch;
            ++rowY;
        }
        Point c(int(start - rowStart) - 1, rowY);   // the walk's pixel, by its coordinates too
        const Point origin = c;
        // The walk remembered for this window, when the window lies in the layout: the last one
        // laid down again when the window is its (specks of one shape follow one another), else
        // the one of the window's key.
        std::uint64_t key = SmallWalk::None;
        std::uint64_t windowRows[5];
        SmallWalk* slot = nullptr;
        if (origin.Y + 4 < m_height) {
            WindowRows(mask + start, pitch, windowRows);
            if (last && SameWindow(windowRows, last->window)) {
                slot = last;
                key = last->key;
            } else {
                key = WindowKey(windowRows);
                if (walksMade)
                    slot = &smallWalks[SlotOf(key, slotBits)];
            }
        }
        if (slot && slot->key == key) {
            last = slot;
            const SmallWalk& walk = *slot;
            // The apart test of a walk (below), made before the walk's pixels leave the mask:
            // each row of the box is read as it stands, leaving out the walk's own pixels (not
            // marked visited here); the rows from the start's down are the window's.
            // Between walks no pixel holds a visit (a walk's visited pixels leave the mask with
            // it), so a byte is near exactly when it is not 0: a mask pixel, or one the join noted.
            bool apart = false;
            if (!walk.dropped) {
                std::uint64_t above = 0;   // the frame's top row, for a start in the first row
                if (origin.Y > 0)
                    std::memcpy(&above, mask + start - pitch - 3, 8);
                const std::uint64_t near = (above & walk.near[0]) | (windowRows[0] & walk.near[1]) |
                                           (windowRows[1] & walk.near[2]) | (windowRows[2] & walk.near[3]) |
                                           (windowRows[3] & walk.near[4]);
                apart = near == 0;
            }
            // its pixels are the first distinct ones of its points, all mask pixels
            const int distinct = walk.distinct;
            unsigned char* const at = mask + start;
            for (int k = 0; k < distinct; ++k)
                at[walk.offset[k]] = 0;
            remaining -= distinct;
            m_mask->count = remaining;
            if (walk.dropped)
                continue;
            if (apart && reduced && walk.reducedKnown) {
                // its reduced figure, as the first one's moved here
                const int n = walk.reduced;
                reduced->Reserve(reduced->count + size_t(n));
                PointF* out = reduced->points.get() + reduced->count;
                BYTE* types = reduced->types.get() + reduced->count;
                const REAL x = REAL(origin.X), y = REAL(origin.Y);
                for (int k = 0; k < n; ++k) {
                    out[k] = PointF(x + walk.rpoint[k].X, y + walk.rpoint[k].Y);
                    types[k] = walk.rtype[k];
                }
                reduced->count += size_t(n);
                continue;
            }
            for (int k = 0; k < walk.kept; ++k)
                points.emplace_back(origin.X + walk.dx[k], origin.Y + walk.dy[k]);
            if (apart && reduced) {
                reduced->Add(points.data() + base, points.size() - base);
                points.resize(base);
                continue;
            }
            contours.offsets.push_back(uint32_t(points.size()));
            if (!kept(contours.Count() - 1, apart))
                break;
            continue;
        }
        points.push_back(c);
        int minX = c.X, maxX = c.X, maxY = c.Y;   // the walk's box (its start is its top)
        touched.assign(1, start);
        bool dropped = false;
        bool backwards = false;   // whether the walk stepped backwards (read further afield)
        const size_t n = NextAt(start);
        if (n == 0) {
            dropped = true;
        } else {
            // A step's offset gives its direction: dy from the offset's size, dx from the rest.
            auto step = [&](size_t from, size_t to) {
                const std::ptrdiff_t d = std::ptrdiff_t(to) - std::ptrdiff_t(from);
                const int dy = d < -1 ? -1 : d > 1 ? 1 : 0;
                c.X += int(d - dy * pitch);
                c.Y += dy;
                minX = std::min(minX, c.X);
                maxX = std::max(maxX, c.X);
                maxY = std::max(maxY, c.Y);
            };
            touched.push_back(n);   // not visited yet, as NextAt found it
            visit(n);
            step(start, n);
            points.push_back(c);
            // A walk that keeps going back over visited pixels without coming home is dropped.
            const size_t maxSteps = 8 * size_t(remaining) + 64;
            size_t steps = 0;
            size_t at = n;
            while (at != start) {
                if (++steps > maxSteps) {
                    dropped = true;
                    break;
                }
                size_t m;
                if (visits(at) < 2) {
                    m = NextAt(at);
                    visit(at);   // visited already, when the walk came to it
                    if (m == 0) {
                        m = BackwardsAt(at, 0);
                        backwards = true;
                    }
                } else {
                    m = BackwardsAt(at, 0);
                    backwards = true;
                }
                if (m == 0) {
                    dropped = true;
                    break;
                }
                step(at, m);
                if (mask[m] == MaskBit)   // a first visit
                    touched.push_back(m);
                if (visit(m) < 2)
                    points.push_back(c);
                at = m;
            }
        }

        // Whether the walk's box, one pixel wider, holds no mask pixel but the walk's own (the
        // visited ones, its start too once the walk came home) and no pixel the join noted: then
        // the contour touches no earlier figure and no later contour comes near it. Read a row a
        // word, for boxes up to eight bytes across.
        bool apart = false;
        const int top = origin.Y;
        if (!dropped && maxX - minX + 3 <= 8 && maxY - top < 8) {
            std::uint64_t near = 0;
            for (int y = top - 1; y <= maxY + 1; ++y) {
                std::uint64_t w;
                std::memcpy(&w, mask + Index(minX - 1, y), 8);
                near |= NearBytes(w);
            }
            apart = (near & FirstBytes(maxX - minX + 3)) == 0;
        }
        // The pixels the walk visited are the contour's (its start included): they leave the
        // mask, and their visits with them, so the mask shrinks every round.
        for (const size_t i : touched) {
            if (mask[i] & MaskBit) {   // the start is listed twice when the walk came home
                mask[i] = 0;
                --remaining;
            }
        }
        m_mask->count = remaining;
        if (!m_overflow.empty())
            m_overflow.clear();
        // A walk that kept to its window is remembered (its points before the fold).
        if (key != SmallWalk::None && !backwards && minX >= origin.X - 1 && maxX <= origin.X + 1 &&
            maxY <= origin.Y + 2 && points.size() - base <= size_t(SmallWalk::MaxPoints)) {
            if (!walksMade)
                makeWalks();
            SmallWalk* const record = &smallWalks[SlotOf(key, slotBits)];
            Point walked[SmallWalk::MaxPoints];
            const size_t count = points.size() - base;
            for (size_t k = 0; k < count; ++k)
                walked[k] = Point(points[base + k].X - origin.X, points[base + k].Y - origin.Y);
            Remember(*record, key, walked, count, dropped, pitch, reduced ? &reduced->squaredTolerance : nullptr,
                     false);
        }
        if (dropped) {
            points.resize(base);
            continue;
        }
        // Fold a trace that went out and came back the same way. A pixel enters the contour only
        // on its first visit, and the start (never counted before the walk returns to it) once
        // more as the last point: so the first point that repeats an earlier one is the last, j.
        const size_t count = points.size() - base;
        const size_t j = count - 1;
        if (j >= 1 && j - 1 == (count - 1) / 2 && Same(points[base], points[base + j])) {
            bool mirrors = true;
            for (size_t t = 0; t + 2 <= j && mirrors; ++t)
                mirrors = Same(points[base + j - 2 - t], points[base + j + t]);
            if (mirrors)
                points.resize(base + j);
        }
        if (apart && reduced) {
            const size_t size = points.size() - base;
            if (size >= MaxContourPoints) {
                reduced->fits = false;
                break;
            }
            reduced->Add(points.data() + base, size);
            points.resize(base);
            continue;
        }
        contours.offsets.push_back(uint32_t(points.size()));
        if (!kept(contours.Count() - 1, apart))
            break;
    }
    return true;
}

bool COutlineFinder::TraceContours(Bitmap* bitmap, Contours& contours)
{
    return Trace(bitmap, contours, KeepEvery());
}

namespace {

// The join's result as chains of pieces of the traced contours, so that a contour goes into
// another without moving any points: a figure that something went into runs back from its tail
// piece through prev; one that nothing went into is still its traced points as they are.
struct Chains {
    static constexpr uint32_t None = UINT32_MAX;
    struct Figure {
        uint32_t traced;      // the traced contour it began as
        uint32_t size;
        uint32_t tail;        // its last piece once something went into it, else None
    };
    struct Piece {
        uint32_t begin, end;  // traced points begin .. end - 1
        uint32_t prev;        // the piece before it in its figure
        bool reversed;        // runs from end - 1 down to begin
    };
    std::vector<Figure> figures;
    std::vector<Piece> pieces;

    // Writes figure f's points, in order and converted, to dest .. dest + size - 1.
    template <typename T, typename Convert>
    void Write(const COutlineFinder::Contours& contours, size_t f, T* dest, Convert convert) const
    {
        const Figure& figure = figures[f];
        const Point* points = contours.points.data();
        if (figure.tail == None) {
            const Point* p = contours.Begin(figure.traced);
            for (uint32_t i = 0; i < figure.size; ++i)
                dest[i] = convert(p[i]);
            return;
        }
        T* out = dest + figure.size;
        for (uint32_t s = figure.tail; s != None; s = pieces[s].prev) {
            const Piece& piece = pieces[s];
            if (piece.reversed)
                for (uint32_t i = piece.begin; i < piece.end; ++i)
                    *--out = convert(points[i]);
            else
                for (uint32_t i = piece.end; i > piece.begin; --i)
                    *--out = convert(points[i - 1]);
        }
    }
};

// Who holds each pixel, for the join: the figure and how many times it holds the pixel.
// Beside the trace, the count sits in the mask byte of the traced pixel and the figure in an
// array read only where the count is set; after it, both sit in one zeroed array.
struct MaskOwners {
    // Pages of figures, made where the first pixel of one is noted: a flat array of the image's
    // size would be paged in for every trace that joins anything, and for specks (whose traced
    // pixels are noted all over the image) the whole image would be paged in for them.
    static constexpr unsigned PageBits = 8;
    // While the trace runs on the mask's bits (its bytes not laid), the counts sit in two planes
    // of bits laid out as the mask's (the low and the high bit of each count).
    struct Bits {
        const std::uint64_t* mask;
        std::uint64_t* low;
        std::uint64_t* high;
        unsigned char* rows;   // a row's flag that it holds a count, from two above the image
        size_t rowWords;   // with the zero word on each side; row y at (y + 2) rows in, one word on
    };
    MaskOwners(std::vector<unsigned char>& m, size_t pixels, std::ptrdiff_t p, Bits b)
        : bytes(m), pages((pixels >> PageBits) + 1), pitch(p), bits(b)
    {
    }
    std::vector<unsigned char>& bytes;   // empty while the trace runs on the bits
    std::vector<std::unique_ptr<uint32_t[]>> pages;
    std::ptrdiff_t pitch;
    Bits bits;
    uint32_t& FigureAt(size_t i)
    {
        std::unique_ptr<uint32_t[]>& page = pages[i >> PageBits];
        if (!page)
            page.reset(new uint32_t[size_t(1) << PageBits]);
        return page[i & ((size_t(1) << PageBits) - 1)];
    }
    // The word and bit of layout pixel i in a plane.
    size_t WordOf(size_t i, std::uint64_t& bit) const
    {
        const std::ptrdiff_t y = std::ptrdiff_t(i) / pitch - 1, x = std::ptrdiff_t(i) % pitch - 1;
        bit = std::uint64_t(1) << (x & 63);
        return size_t((y + 2) * std::ptrdiff_t(bits.rowWords) + 1 + (x >> 6));
    }
    bool MaskBitAt(size_t i) const
    {
        std::uint64_t bit;
        return bits.mask[WordOf(i, bit)] & bit;
    }
    int TimesAt(size_t i) const
    {
        std::uint64_t bit;
        const size_t w = WordOf(i, bit);
        return ((bits.low[w] & bit) ? 1 : 0) | ((bits.high[w] & bit) ? 2 : 0);
    }
    bool Get(size_t i, uint32_t& figure, int& times) const
    {
        if (bytes.empty()) {
            if (MaskBitAt(i) || (times = TimesAt(i)) == 0)
                return false;
        } else {
            const unsigned char b = bytes[i];
            if (b & 0x80 || (b & 3) == 0)   // a mask pixel, or one no figure holds
                return false;
            times = b & 3;
        }
        figure = pages[i >> PageBits][i & ((size_t(1) << PageBits) - 1)];   // noted, so its page is made
        return true;
    }
    void Own(size_t i, uint32_t figure)
    {
        // The join looks only round the ends of later contours, and those are mask pixels now:
        // a pixel with no mask pixel round it is never looked at, so it is not noted (which
        // spares the figure array for artwork whose outlines lie apart).
        const std::ptrdiff_t p = pitch;
        if (bytes.empty()) {
            bool near = false;
            for (const std::ptrdiff_t d : {-p - 1, -p, -p + 1, std::ptrdiff_t(-1), std::ptrdiff_t(1), p - 1, p, p + 1})
                near = near || MaskBitAt(size_t(std::ptrdiff_t(i) + d));
            if (!near)
                return;
            const int times = std::min(TimesAt(i) + 1, 3);
            std::uint64_t bit;
            const size_t w = WordOf(i, bit);
            bits.rows[size_t(std::ptrdiff_t(i) / p + 1)] = 1;
            bits.low[w] = (times & 1) ? bits.low[w] | bit : bits.low[w] & ~bit;
            bits.high[w] = (times & 2) ? bits.high[w] | bit : bits.high[w] & ~bit;
            FigureAt(i) = figure;
            return;
        }
        unsigned char* const mask = bytes.data();
        const unsigned char* m = mask + i;
        if (!((m[-p - 1] | m[-p] | m[-p + 1] | m[-1] | m[1] | m[p - 1] | m[p] | m[p + 1]) & 0x80))
            return;
        mask[i] = static_cast<unsigned char>(std::min((mask[i] & 3) + 1, 3));
        FigureAt(i) = figure;
    }
};

struct ArrayOwners {
    std::vector<uint32_t> owners;   // figure x 4 plus the times, 0 for none
    bool Get(size_t i, uint32_t& figure, int& times) const
    {
        if (owners[i] == 0)
            return false;
        figure = owners[i] >> 2;
        times = int(owners[i] & 3);
        return true;
    }
    void Own(size_t i, uint32_t figure) { owners[i] = figure * 4 + std::min((owners[i] & 3) + 1, 3u); }
};


// The join (see JoinContours), contour by contour in traced order, on pixels laid out as the
// image with a frame of one pixel round it.
template <typename Owners>
class Linker
{
public:
    Linker(const COutlineFinder::Contours& contours, int width, int height, Owners& owners, Chains& chains)
        : m_contours(contours), m_width(width), m_height(height), m_pitch(std::ptrdiff_t(width) + 2),
          m_owners(owners), m_chains(chains)
    {
        const std::ptrdiff_t p = m_pitch;
        const std::ptrdiff_t around[8] = {-p - 1, -p, -p + 1, -1, 1, p - 1, p, p + 1};
        std::copy(around, around + 8, m_around);
    }

    // False when a figure reaches the cap.
    bool Add(size_t c)
    {
        const COutlineFinder::Contours& contours = m_contours;
        if (m_chains.figures.empty() || contours.Size(c) == 0)
            return AddNew(c);
        const Point first = *contours.Begin(c), last = contours.End(c)[-1];
        // Every pixel of a joined figure is noted, and traced contours never share a pixel, so
        // the points that can touch this contour's ends are found by looking at the 8 pixels
        // around each end. One beside both ends counts as beside the last.
        bool found = false;
        uint32_t target = 0;
        size_t lastTouches = 0;
        auto look = [&](size_t at, bool besideLast) {
            uint32_t figure = 0;
            int times = 0;
            if (!m_owners.Get(at, figure, times))
                return;
            target = found ? std::max(target, figure) : figure;
            found = true;
            if (besideLast)
                lastTouches += size_t(times);
        };
        if (Same(first, last) && Inside(last)) {
            // a closed trace (the usual case): the frame keeps every neighbour in the layout
            const size_t at = Index(last);
            for (const std::ptrdiff_t d : m_around)
                look(size_t(std::ptrdiff_t(at) + d), true);
        } else {
            for (int end = 0; end < 2; ++end) {
                const Point& e = end == 0 ? last : first;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const Point q(e.X + dx, e.Y + dy);
                        if ((dx | dy) == 0 || !Inside(q) || (end == 1 && AreNeighbours(q, last)))
                            continue;
                        look(Index(q), end == 0);
                    }
            }
        }
        if (!found)
            return AddNew(c);

        // The last point of the target beside an end, searched back from its tail.
        Chains::Figure& k = m_chains.figures[target];
        std::vector<Chains::Piece>& pieces = m_chains.pieces;
        if (k.tail == Chains::None) {
            pieces.push_back({contours.offsets[k.traced], contours.offsets[k.traced + 1], Chains::None, false});
            k.tail = uint32_t(pieces.size() - 1);
        }
        const Point* points = contours.points.data();
        auto beside = [&](uint32_t i) { return AreNeighbours(points[i], last) || AreNeighbours(points[i], first); };
        uint32_t piece = Chains::None, at = 0;
        for (uint32_t s = k.tail; s != Chains::None && piece == Chains::None; s = pieces[s].prev) {
            const Chains::Piece& p = pieces[s];
            if (p.reversed) {
                for (uint32_t i = p.begin; i < p.end && piece == Chains::None; ++i)
                    if (beside(i))
                        piece = s, at = i;
            } else {
                for (uint32_t i = p.end; i > p.begin && piece == Chains::None; --i)
                    if (beside(i - 1))
                        piece = s, at = i - 1;
            }
        }
        if (piece == Chains::None)
            return AddNew(c);   // only when the contours shared pixels after all

        Own(c, target);
        // c's points go in just before at, in reverse when its last point touched an odd number
        // of times; at's piece is cut there unless at is its first point.
        Chains::Piece inserted{contours.offsets[c], contours.offsets[c + 1], Chains::None, lastTouches % 2 == 1};
        Chains::Piece split = pieces[piece];
        const bool atFirst = split.reversed ? at + 1 == split.end : at == split.begin;
        if (atFirst) {
            inserted.prev = split.prev;
        } else {
            Chains::Piece before = split;   // the points before at
            if (split.reversed) {
                before.begin = at + 1;
                pieces[piece].end = at + 1;
            } else {
                before.end = at;
                pieces[piece].begin = at;
            }
            pieces.push_back(before);
            inserted.prev = uint32_t(pieces.size() - 1);
        }
        pieces.push_back(inserted);
        pieces[piece].prev = uint32_t(pieces.size() - 1);
        k.size += inserted.end - inserted.begin;
        return k.size < COutlineFinder::MaxContourPoints;
    }

private:
    bool Inside(const Point& p) const { return p.X >= 0 && p.Y >= 0 && p.X < m_width && p.Y < m_height; }
    size_t Index(const Point& p) const { return size_t(std::ptrdiff_t(p.Y + 1) * m_pitch + p.X + 1); }

    void Own(size_t c, uint32_t figure)
    {
        for (const Point* p = m_contours.Begin(c); p != m_contours.End(c); ++p)
            if (Inside(*p))
                m_owners.Own(Index(*p), figure);
    }

    bool AddNew(size_t c)
    {
        const uint32_t size = uint32_t(m_contours.Size(c));
        Own(c, uint32_t(m_chains.figures.size()));
        m_chains.figures.push_back({uint32_t(c), size, Chains::None});
        return size < COutlineFinder::MaxContourPoints;
    }

    const COutlineFinder::Contours& m_contours;
    int m_width, m_height;
    std::ptrdiff_t m_pitch;
    std::ptrdiff_t m_around[8];
    Owners& m_owners;
    Chains& m_chains;
};

} // namespace

bool COutlineFinder::JoinContours(const Contours& contours, int width, int height, Contours& joined)
{
    joined.Clear();
    if (width <= 0 || height <= 0)
        return true;
    ArrayOwners owners;
    owners.owners.assign((size_t(width) + 2) * (size_t(height) + 2), 0);
    Chains chains;
    Linker<ArrayOwners> linker(contours, width, height, owners, chains);
    bool fits = true;
    for (size_t c = 0; c < contours.Count() && fits; ++c)
        fits = linker.Add(c);
    size_t total = 0;
    for (const Chains::Figure& f : chains.figures)
        total += f.size;
    joined.points.resize(total);
    joined.offsets.reserve(chains.figures.size() + 1);
    size_t at = 0;
    for (size_t f = 0; f < chains.figures.size(); ++f) {
        chains.Write(contours, f, joined.points.data() + at, [](const Point& p) { return p; });
        at += chains.figures[f].size;
        joined.offsets.push_back(uint32_t(at));
    }
    return fits;
}

void COutlineFinder::Find(Bitmap* bitmap, bool keep, GraphicsPath* path, bool coarse)
{
    m_keep = keep;
    if (!bitmap || !path)
        return;
    // Each contour is joined as soon as it is traced, while its pixels are at hand. A contour
    // that lies apart is a figure of its own, as traced: the trace reduces it into the path's
    // arrays at once and lets its points go, so that speckled artwork keeps only the reduced
    // figures. The figures of the join are reduced at the end and go in among them where they
    // began.
    Contours contours;
    contours.points = TakeBuffer(t_buffers.points);
    contours.offsets = TakeBuffer(t_buffers.offsets);
    contours.offsets.push_back(0);
    struct GiveBack {
        Contours& contours;
        ~GiveBack()
        {
            KeepBuffer(contours.points, t_buffers.points);
            KeepBuffer(contours.offsets, t_buffers.offsets);
        }
    } giveBack{contours};
    Chains chains;
    bool fits = true;
    const std::int64_t squaredTolerance = coarse ? 16 : 4;
    ApartFigures apart;
    apart.squaredTolerance = squaredTolerance;
    std::vector<size_t> joinedAt;   // where each figure of the join begins among the reduced ones
    std::unique_ptr<MaskOwners> owners;
    std::unique_ptr<Linker<MaskOwners>> linker;
    const bool traced = Trace(
        bitmap, contours,
        [&](size_t c, bool) {
            if (!linker) {
                owners = std::make_unique<MaskOwners>(
                    m_mask->bytes, m_pitch * (size_t(m_height) + 2) + MaskPadding, std::ptrdiff_t(m_pitch),
                    MaskOwners::Bits{m_bits.data(), m_notedLow.data(), m_notedHigh.data(), m_notedRows.data(), m_words + 2});
                linker = std::make_unique<Linker<MaskOwners>>(contours, m_width, m_height, *owners, chains);
            }
            const size_t before = chains.figures.size();
            fits = linker->Add(c);
            if (chains.figures.size() > before)
                joinedAt.push_back(apart.count);
            return fits;
        },
        &apart);
    if (!traced)
        return;
    fits = fits && apart.fits;
    linker.reset();
    owners.reset();
    ReleaseMask();
    if (!fits) {
        path->AddRectangle(Rect(0, 0, m_width, m_height));
        path->CloseAllFigures();
        return;
    }
    // Each figure of the join is a start, straight lines and the last point closing it. Where
    // the figures that lay apart hold most of the points, the join's are reduced one after
    // another and put in place among them, moving those after them along from the back; else all
    // are written anew in order, the join's reduced straight into place.
    size_t joinedTotal = 0;
    for (const Chains::Figure& f : chains.figures)
        if (f.size >= 2)
            joinedTotal += f.size;
    std::vector<Point> scratch;   // a figure something went into, in order
    auto figurePoints = [&](size_t f) {
        const Chains::Figure& figure = chains.figures[f];
        if (figure.tail == Chains::None)
            return contours.Begin(figure.traced);
        scratch.resize(figure.size);
        chains.Write(contours, f, scratch.data(), [](const Point& p) { return p; });
        return static_cast<const Point*>(scratch.data());
    };
    const size_t own = apart.count;
    std::unique_ptr<PointF[], RawDelete> written;
    std::unique_ptr<BYTE[], RawDelete> writtenTypes;
    PointF* points = nullptr;
    BYTE* types = nullptr;
    size_t count = 0;
    if (own >= joinedTotal) {
        const std::unique_ptr<PointF[], RawDelete> joinedPoints(RawArray<PointF>(joinedTotal));
        const std::unique_ptr<BYTE[], RawDelete> joinedTypes(RawArray<BYTE>(joinedTotal));
        std::vector<size_t> joinedEnd(chains.figures.size());
        size_t joinedCount = 0;
        for (size_t f = 0; f < chains.figures.size(); ++f) {
            if (chains.figures[f].size >= 2)
                joinedCount += ReduceFigure(figurePoints(f), chains.figures[f].size, squaredTolerance,
                                            joinedPoints.get() + joinedCount, joinedTypes.get() + joinedCount);
            joinedEnd[f] = joinedCount;
        }
        count = own + joinedCount;
        apart.Reserve(count);   // the bound holds them already
        points = apart.points.get();
        types = apart.types.get();
        size_t from = own, to = count;   // the reduced figures before from go to before to
        for (size_t f = joinedAt.size(); f-- > 0;) {
            const size_t after = from - joinedAt[f];   // the figures that lay apart after figure f
            to -= after;
            from -= after;
            std::memmove(points + to, points + from, after * sizeof(PointF));
            std::memmove(types + to, types + from, after);
            const size_t begin = f == 0 ? 0 : joinedEnd[f - 1], length = joinedEnd[f] - begin;
            to -= length;
            std::copy(joinedPoints.get() + begin, joinedPoints.get() + begin + length, points + to);
            std::copy(joinedTypes.get() + begin, joinedTypes.get() + begin + length, types + to);
        }
    } else {
        written.reset(RawArray<PointF>(own + joinedTotal));
        writtenTypes.reset(RawArray<BYTE>(own + joinedTotal));
        points = written.get();
        types = writtenTypes.get();
        size_t from = 0;   // the figures that lay apart written so far
        for (size_t f = 0; f <= chains.figures.size(); ++f) {
            const size_t until = f < chains.figures.size() ? joinedAt[f] : own;
            std::copy(apart.points.get() + from, apart.points.get() + until, points + count);
            std::copy(apart.types.get() + from, apart.types.get() + until, types + count);
            count += until - from;
            from = until;
            if (f < chains.figures.size() && chains.figures[f].size >= 2)
                count += ReduceFigure(figurePoints(f), chains.figures[f].size, squaredTolerance, points + count,
                                      types + count);
        }
    }
    chains = Chains();
    if (count == 0)
        return;
    // Handed over in one call: an empty path is made from the arrays in one copy.
    path->AddFigures(points, types, INT(count));
}
