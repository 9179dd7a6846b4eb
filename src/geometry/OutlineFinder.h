#pragma once
// COutlineFinder: traces the alpha channel of a bitmap into one closed, simplified polygon per
// connected piece of the image's edge, in pixel coordinates. The trace runs on outline pixels:
// transparent pixels beside an opaque one (4-neighbours) and opaque pixels on the image border.
// Made for one Find call; a thread keeps the buffers of its last trace for its next.

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>
#include "gdiplus/Gdiplus.h"

class COutlineFinder
{
public:
    // A pixel is opaque when its alpha is at least the threshold.
    explicit COutlineFinder(int threshold);
    ~COutlineFinder();
    COutlineFinder(const COutlineFinder&) = delete;
    COutlineFinder& operator=(const COutlineFinder&) = delete;

    // Appends the outline polygons to path (not reset). coarse simplifies at 4 units instead of 2.
    // A bitmap that cannot be locked adds nothing; any contour of 7,501 points or more gives the
    // image rectangle instead.
    void Find(Gdiplus::Bitmap* bitmap, bool keep, Gdiplus::GraphicsPath* path, bool coarse);

    // Contours stored one after another in one array (speckled artwork has tens of thousands of
    // them): contour i is points[offsets[i]] .. points[offsets[i + 1] - 1].
    struct Contours {
        std::vector<Gdiplus::Point> points;
        std::vector<uint32_t> offsets{0};

        size_t Count() const { return offsets.size() - 1; }
        size_t Size(size_t i) const { return size_t(offsets[i + 1] - offsets[i]); }
        const Gdiplus::Point* Begin(size_t i) const { return points.data() + offsets[i]; }
        const Gdiplus::Point* End(size_t i) const { return points.data() + offsets[i + 1]; }
        void Add(const Gdiplus::Point* first, size_t count)
        {
            points.insert(points.end(), first, first + count);
            offsets.push_back(uint32_t(points.size()));
        }
        void Clear()
        {
            points.clear();
            offsets.assign(1, 0);
        }
    };
    // A contour of this many points or more makes Find give the image rectangle instead.
    static constexpr size_t MaxContourPoints = 7501;

    // The first half of Find: locks the bitmap, traces its contours (in row order of their
    // starts) and folds the traces that went out and came back the same way; appends them to
    // contours. False, with nothing read, when the bitmap cannot be locked.
    bool TraceContours(Gdiplus::Bitmap* bitmap, Contours& contours);
    // The join of Find: each contour whose last (else first) point is an 8-neighbour of a point
    // of an earlier joined contour goes into the last such contour, just before the last such
    // point, reversed when it touched with its last point an odd number of times; any other
    // contour starts a new one. The contours must hold pixels of a width x height image, no
    // pixel in two of them (as traced). False as soon as a joined contour reaches
    // MaxContourPoints (joined is then incomplete).
    static bool JoinContours(const Contours& contours, int width, int height, Contours& joined);

    // The walk's steps, for a pixel of the image while a trace is under way (after
    // TraceContours, the mask is empty). Whether the pixel lies on the edge of the mask (above,
    // right, below, left).
    bool HasNeighbor(int x, int y) const;
    // The first untraced edge neighbour, clockwise from north; the none point if there is none.
    Gdiplus::Point GetNextPoint(const Gdiplus::Point& p) const;
    // The least-visited edge neighbour, anticlockwise from north-west, ties with north decided one
    // step further when lookAhead is 0; the none point if there is none.
    Gdiplus::Point GetNextPointBackwards(const Gdiplus::Point& p, int lookAhead) const;

private:
    // The mask is laid out with a frame of one pixel round the image that is never a mask pixel,
    // so that the walk reads the neighbours of any pixel without bounds tests; a pixel is then
    // known by its place in that layout (0, a frame corner, is none). A byte per pixel: a mask
    // pixel (outline pixel not yet traced) has the top bit set and its visit count in the other
    // bits, the largest value of which sends the count to m_overflow. A traced pixel of a kept
    // contour keeps in its two low bits how many times the joined contours hold it, for the join
    // run during the trace.
    struct OutlineMask {
        std::vector<unsigned char> bytes;
        int count = 0;   // mask pixels
    };
    static constexpr unsigned char MaskBit = 0x80, CountBits = 0x7f;
    static constexpr size_t MaskPadding = 8;
    // Of eight mask bytes read as a word, a 1 in each byte that keeps a walk's contour from lying
    // apart: a mask pixel not visited, or a traced pixel the join noted (low bits set).
    static std::uint64_t NearBytes(std::uint64_t w);
    // A word whose first count bytes in memory are 0xff and the others 0.
    static std::uint64_t FirstBytes(int count);

    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < m_width && y < m_height; }
    size_t Index(int x, int y) const { return size_t(y + 1) * m_pitch + size_t(x + 1); }
    Gdiplus::Point PointAt(size_t i) const { return Gdiplus::Point(int(i % m_pitch) - 1, int(i / m_pitch) - 1); }
    // HasNeighbor of a mask pixel: one of its 4-neighbours is not a mask pixel (the frame is not).
    bool OnEdge(const unsigned char* mask, size_t i) const
    {
        const unsigned char* at = mask + i;
        return !(at[-std::ptrdiff_t(m_pitch)] & MaskBit) || !(at[1] & MaskBit) || !(at[m_pitch] & MaskBit) ||
               !(at[-1] & MaskBit);
    }
    int Visits(size_t i) const
    {
        const int count = m_mask->bytes[i] & CountBits;
        return count < CountBits ? count : OverflowVisits(i);
    }
    // One more visit; returns the new count.
    int Visit(size_t i)
    {
        unsigned char& b = m_mask->bytes[i];
        const int count = b & CountBits;
        if (count + 1 >= CountBits)
            return OverflowVisit(i);
        ++b;
        return count + 1;
    }
    int OverflowVisits(size_t i) const;
    int OverflowVisit(size_t i);
    size_t NextAt(size_t i) const;
    size_t BackwardsAt(size_t i, int lookAhead) const;
    // The mask pixels as bits, a row of words a row of pixels (with a zero word on each side, and
    // zero rows above and below the image), and their count: see BitsRow. Unless onBits (the
    // trace may run on the bits), or where the first start's walk needs them, the mask's bytes
    // are laid too.
    void BuildMaskBits(bool onBits);
    // The mask's bytes, its first rows laid from its bits (with the join's counts so far).
    void LayMaskBytes(int rows);
    // The bytes of mask word k of row y.
    void LayWord(int y, size_t k, std::uint64_t m);
    // Row y of the bits (from two above the image to four below it), at its first word.
    std::uint64_t* BitsRow(int y) { return m_bits.data() + size_t(y + 2) * (m_words + 2) + 1; }
    // The walk from a start whose window (see the trace's remembered walks) holds the mask bits of
    // key, when it keeps to its 3 x 3 pixels and never steps back: its points from the start
    // (at most 10), and whether it was dropped. False for any other walk.
    static bool WalkWindow(std::uint64_t key, Gdiplus::Point* walked, size_t& count, bool& dropped);
    // Lets the mask go, its bytes kept for the thread's next trace.
    void ReleaseMask();
    // TraceContours, calling kept(contour index, apart) for each contour kept; apart when no
    // pixel left in the mask and no pixel the join noted is an 8-neighbour of the contour's (so
    // it touches no earlier figure and no later contour can touch it; found for small contours
    // only). Stops when kept returns false.
    // With reduced, a contour that lies apart goes there as its reduced figure instead, and is
    // neither added to contours nor handed to kept.
    struct ApartFigures;
    template <typename Kept>
    bool Trace(Gdiplus::Bitmap* bitmap, Contours& contours, Kept kept, ApartFigures* reduced = nullptr);

    int m_stride = 0;
    const unsigned char* m_pixels = nullptr;
    OutlineMask* m_mask = nullptr;
    std::vector<std::pair<size_t, int>> m_overflow;   // visit counts past the mask byte's reach
    int m_width = 0, m_height = 0;
    bool m_keep = false;
    Gdiplus::Point m_none;
    int m_threshold = 0;
    std::vector<std::uint64_t> m_bits;
    // the join's counts while the trace runs on the bits (see the trace), made when first needed
    std::vector<std::uint64_t> m_notedLow, m_notedHigh;
    std::vector<unsigned char> m_notedRows;   // whether a row holds any, from two above the image
    size_t m_words = 0;   // of a row of bits, without the zero word on each side
    size_t m_pitch = 0;   // width + 2
    std::ptrdiff_t m_forward[8] = {}, m_backward[8] = {};   // the neighbours' offsets
};
