// Outline tracing of a bitmap's alpha channel.

#include "geometry/OutlineFinder.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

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

} // namespace

COutlineFinder::COutlineFinder(int threshold) : m_none(-1, -1), m_threshold(threshold) {}

COutlineFinder::~COutlineFinder()
{
    delete[] m_visits;
    delete m_mask;
}

void COutlineFinder::Mark(size_t i)
{
    unsigned char& b = m_mask->bytes[i];
    if (b == 0) {
        b = 1;
        ++m_mask->count;
    }
}

void COutlineFinder::BuildMask()
{
    delete m_mask;
    m_mask = new OutlineMask;
    m_pitch = size_t(m_width) + 2;
    m_mask->bytes.assign(m_pitch * (size_t(m_height) + 2), 0);
    const std::ptrdiff_t pitch = std::ptrdiff_t(m_pitch);
    for (int k = 0; k < 8; ++k) {
        m_forward[k] = kForward[k][1] * pitch + kForward[k][0];
        m_backward[k] = kBackward[k][1] * pitch + kBackward[k][0];
    }
    // The row pass and the column pass in one sweep down the rows (marking twice is harmless),
    // with the opacity of the row above kept for the columns.
    std::vector<unsigned char> above(size_t(m_width), 0);
    for (int y = 0; y < m_height; ++y) {
        const unsigned char* alpha = m_pixels + std::ptrdiff_t(y) * m_stride + 3;
        const size_t row = Index(0, y);
        bool previous = false;
        for (int x = 0; x < m_width; ++x) {
            const bool opaque = alpha[4 * std::ptrdiff_t(x)] >= m_threshold;
            const bool up = above[size_t(x)] != 0;
            if (x == 0 ? opaque : previous != opaque)
                Mark(row + size_t(opaque && x > 0 ? x - 1 : x));
            if (y == 0 ? opaque : up != opaque)
                Mark(opaque && y > 0 ? row + size_t(x) - m_pitch : row + size_t(x));
            previous = opaque;
            above[size_t(x)] = opaque;
        }
        if (previous)
            Mark(row + size_t(m_width) - 1);
    }
    for (int x = 0; x < m_width; ++x)
        if (above[size_t(x)] && m_height > 0)
            Mark(Index(x, m_height - 1));
}

bool COutlineFinder::HasNeighbor(int x, int y) const
{
    if (!m_mask || !Inside(x, y))
        return false;
    const int around[4][2] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
    for (const auto& d : around) {
        const int nx = x + d[0], ny = y + d[1];
        if (Inside(nx, ny)) {
            if (!m_mask->bytes[Index(nx, ny)])
                return true;
        } else if (m_mask->bytes[Index(x, y)]) {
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
        if (mask[j] && m_visits[j] == 0 && OnEdge(mask, j))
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
        if (!mask[j] || !OnEdge(mask, j))
            continue;
        const int count = m_visits[j];
        if (count == 0)
            return j;
        if (best == 0 || count < bestCount) {
            best = j;
            bestCount = count;
        }
    }
    const size_t north = i - m_pitch;
    if (!mask[north] || !OnEdge(mask, north))
        return best;
    const int northCount = m_visits[north];
    if (northCount == 0 || best == 0 || northCount < bestCount)
        return north;
    if (northCount == bestCount && lookAhead == 0) {
        const size_t bestNext = BackwardsAt(best, 1);
        const size_t northNext = BackwardsAt(north, 1);
        if (bestNext == 0)
            return north;
        if (northNext == 0)
            return best;
        return m_visits[northNext] < m_visits[bestNext] ? north : best;
    }
    return best;
}

Point COutlineFinder::GetNextPoint(const Point& p) const
{
    if (!m_mask || !m_visits || !Inside(p.X, p.Y))
        return m_none;
    const size_t next = NextAt(Index(p.X, p.Y));
    return next ? PointAt(next) : m_none;
}

Point COutlineFinder::GetNextPointBackwards(const Point& p, int lookAhead) const
{
    if (!m_mask || !m_visits || !Inside(p.X, p.Y))
        return m_none;
    const size_t next = BackwardsAt(Index(p.X, p.Y), lookAhead);
    return next ? PointAt(next) : m_none;
}

bool COutlineFinder::TraceContours(Bitmap* bitmap, Contours& contours)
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

    BuildMask();

    // One visit array for the whole call; after each contour only the entries it touched are
    // cleared (speckled artwork has thousands of contours), so it is all zero again at the end.
    const size_t area = m_mask->bytes.size();
    delete[] m_visits;
    m_visits = new int[area]();
    unsigned char* mask = m_mask->bytes.data();
    const std::ptrdiff_t pitch = std::ptrdiff_t(m_pitch);

    // A contour holds each mask pixel at most once, and its start once more at its end.
    std::vector<Point>& points = contours.points;
    points.reserve(points.size() + 2 * size_t(m_mask->count));
    std::vector<size_t> touched;
    size_t cursor = 0;   // the first mask pixel in row order only moves forwards
    while (m_mask->count >= 1) {
        while (cursor + 8 <= area) {
            std::uint64_t word;
            std::memcpy(&word, mask + cursor, 8);
            if (word)
                break;
            cursor += 8;
        }
        while (cursor < area && mask[cursor] == 0)
            ++cursor;
        if (cursor >= area)
            break;
        const size_t start = cursor;
        const size_t base = points.size();
        Point c = PointAt(start);   // the walk's pixel, by its coordinates too
        points.push_back(c);
        touched.assign(1, start);
        bool dropped = false;
        auto visit = [&](size_t i) {
            int& v = m_visits[i];
            if (v == 0)
                touched.push_back(i);
            return ++v;
        };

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
            };
            visit(n);
            step(start, n);
            points.push_back(c);
            // A walk that keeps going back over visited pixels without coming home is dropped.
            const size_t maxSteps = 8 * size_t(m_mask->count) + 64;
            size_t steps = 0;
            size_t at = n;
            while (at != start) {
                if (++steps > maxSteps) {
                    dropped = true;
                    break;
                }
                size_t m;
                if (m_visits[at] < 2) {
                    m = NextAt(at);
                    visit(at);
                    if (m == 0)
                        m = BackwardsAt(at, 0);
                } else {
                    m = BackwardsAt(at, 0);
                }
                if (m == 0) {
                    dropped = true;
                    break;
                }
                step(at, m);
                if (visit(m) < 2)
                    points.push_back(c);
                at = m;
            }
        }

        // The contour's pixels leave the mask: they are the pixels it visited (its start
        // included), so the mask shrinks every round.
        for (const size_t i : touched) {
            m_visits[i] = 0;
            if (mask[i]) {
                mask[i] = 0;
                --m_mask->count;
            }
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
        contours.offsets.push_back(uint32_t(points.size()));
    }
    bitmap->UnlockBits(&data);
    m_pixels = nullptr;
    return true;
}

namespace {

// The join's result as chains through the traced points, so that a contour goes into another
// without moving any points: each joined contour ends at its tail, and from there runs back
// through prev; one that nothing went into is still its traced points as they are.
struct Chains {
    static constexpr uint32_t None = UINT32_MAX;
    struct Figure {
        uint32_t tail = None;
        uint32_t size = 0;
        uint32_t traced = 0;   // the traced contour it began as
        bool linked = false;   // something went into it: follow prev
    };
    std::vector<Figure> figures;
    std::vector<uint32_t> prev;   // made at the first join only

    // Writes figure f's points, in order, through out(Point) to dest .. dest + size.
    template <typename T, typename Convert>
    void Write(const COutlineFinder::Contours& contours, size_t f, T* dest, Convert convert) const
    {
        const Figure& figure = figures[f];
        if (!figure.linked) {
            const Point* p = contours.Begin(figure.traced);
            for (uint32_t i = 0; i < figure.size; ++i)
                dest[i] = convert(p[i]);
            return;
        }
        uint32_t node = figure.tail;
        for (uint32_t i = figure.size; i > 0; --i) {
            dest[i - 1] = convert(contours.points[node]);
            node = prev[node];
        }
    }
};

// The join (see JoinContours) into chains. owners: zeros laid out as the image with a frame of
// one pixel round it, where the figure that holds each pixel is noted (figure x 4 plus how many
// times it holds it, 0 for none).
bool LinkContours(const COutlineFinder::Contours& contours, int width, int height, int* owners,
                  Chains& chains)
{
    const size_t count = contours.Count();
    const std::ptrdiff_t pitch = std::ptrdiff_t(width) + 2;
    auto inside = [&](const Point& p) { return p.X >= 0 && p.Y >= 0 && p.X < width && p.Y < height; };
    auto index = [&](const Point& p) { return size_t(std::ptrdiff_t(p.Y + 1) * pitch + p.X + 1); };
    const std::ptrdiff_t around[8] = {-pitch - 1, -pitch, -pitch + 1, -1, 1, pitch - 1, pitch, pitch + 1};
    chains.figures.clear();
    chains.figures.reserve(count);
    auto own = [&](size_t traced, size_t figure) {
        for (const Point* p = contours.Begin(traced); p != contours.End(traced); ++p) {
            if (!inside(*p))
                continue;
            int& o = owners[index(*p)];
            const int times = o & 3;
            o = int(figure) * 4 + std::min(times + 1, 3);
        }
    };
    auto addNew = [&](size_t traced) {
        Chains::Figure figure;
        figure.size = uint32_t(contours.Size(traced));
        figure.tail = figure.size ? contours.offsets[traced + 1] - 1 : Chains::None;
        figure.traced = uint32_t(traced);
        own(traced, chains.figures.size());
        chains.figures.push_back(figure);
        return figure.size < COutlineFinder::MaxContourPoints;
    };
    // The chain of a figure that nothing has gone into yet: its traced points in order.
    auto link = [&](Chains::Figure& figure) {
        if (figure.linked)
            return;
        if (chains.prev.empty())
            chains.prev.resize(contours.points.size());
        const uint32_t begin = contours.offsets[figure.traced], end = contours.offsets[figure.traced + 1];
        for (uint32_t i = begin; i < end; ++i)
            chains.prev[i] = i == begin ? Chains::None : i - 1;
        figure.linked = true;
    };

    for (size_t c = 0; c < count; ++c) {
        if (chains.figures.empty() || contours.Size(c) == 0) {
            if (!addNew(c))
                return false;
            continue;
        }
        const Point first = *contours.Begin(c), last = contours.End(c)[-1];
        // Every pixel of a joined figure is noted, and traced contours never share a pixel, so
        // the points that can touch this contour's ends are found by looking at the 8 pixels
        // around each end. One beside both ends counts as beside the last.
        int target = -1;
        size_t lastTouches = 0;
        auto look = [&](size_t at, bool besideLast) {
            const int o = owners[at];
            if (o == 0)
                return;
            target = std::max(target, o >> 2);
            if (besideLast)
                lastTouches += size_t(o & 3);
        };
        if (Same(first, last) && inside(last)) {
            // a closed trace (the usual case): the frame keeps every neighbour in the layout
            const size_t at = index(last);
            for (const std::ptrdiff_t d : around)
                look(size_t(std::ptrdiff_t(at) + d), true);
        } else {
            for (int end = 0; end < 2; ++end) {
                const Point& e = end == 0 ? last : first;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const Point q(e.X + dx, e.Y + dy);
                        if ((dx | dy) == 0 || !inside(q) || (end == 1 && AreNeighbours(q, last)))
                            continue;
                        look(index(q), end == 0);
                    }
            }
        }
        if (target < 0) {
            if (!addNew(c))
                return false;
            continue;
        }
        Chains::Figure& k = chains.figures[size_t(target)];
        link(k);
        // The last point of k beside an end, searched back from k's tail.
        uint32_t at = k.tail;
        while (at != Chains::None && !AreNeighbours(contours.points[at], last) &&
               !AreNeighbours(contours.points[at], first))
            at = chains.prev[at];
        if (at == Chains::None) {
            // only when the contours shared pixels after all
            if (!addNew(c))
                return false;
            continue;
        }
        own(c, size_t(target));
        // c's points go in just before at, in reverse when its last point touched an odd
        // number of times.
        const uint32_t begin = contours.offsets[c], end = contours.offsets[c + 1];
        uint32_t before = chains.prev[at];
        if (lastTouches % 2 == 1) {
            for (uint32_t i = end; i > begin; --i) {
                chains.prev[i - 1] = before;
                before = i - 1;
            }
        } else {
            for (uint32_t i = begin; i < end; ++i) {
                chains.prev[i] = before;
                before = i;
            }
        }
        chains.prev[at] = before;
        k.size += end - begin;
        if (k.size >= COutlineFinder::MaxContourPoints)
            return false;
    }
    return true;
}

} // namespace

bool COutlineFinder::JoinContours(const Contours& contours, int width, int height, Contours& joined)
{
    joined.Clear();
    if (width <= 0 || height <= 0)
        return true;
    std::vector<int> owners((size_t(width) + 2) * (size_t(height) + 2), 0);
    Chains chains;
    const bool fits = LinkContours(contours, width, height, owners.data(), chains);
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
    Contours contours;
    if (!TraceContours(bitmap, contours))
        return;
    // The visit array is all zero again after the trace, and laid out as the join wants its
    // owners noted.
    Chains chains;
    const bool fits = LinkContours(contours, m_width, m_height, m_visits, chains);
    delete[] m_visits;
    m_visits = nullptr;
    if (!fits) {
        path->AddRectangle(Rect(0, 0, m_width, m_height));
        path->CloseAllFigures();
        return;
    }
    // The reduction works figure by figure, so all of them go through it at once, on the arrays
    // of the path to be: each figure a start, straight lines, and the last point closing it.
    size_t total = 0;
    for (const Chains::Figure& f : chains.figures)
        if (f.size >= 2)
            total += f.size;
    if (total == 0)
        return;
    std::vector<PointF> points(total);
    std::vector<BYTE> types(total, PathPointTypeLine);
    size_t at = 0;
    for (size_t f = 0; f < chains.figures.size(); ++f) {
        const size_t size = chains.figures[f].size;
        if (size < 2)
            continue;
        chains.Write(contours, f, points.data() + at,
                     [](const Point& p) { return PointF(REAL(p.X), REAL(p.Y)); });
        types[at] = PathPointTypeStart;
        types[at + size - 1] |= PathPointTypeCloseSubpath;
        at += size;
    }
    const size_t count = CUtilities::SimplifyPathArrays(points.data(), types.data(), total, coarse ? 4.0 : 2.0);
    if (count == 0)
        return;
    GraphicsPath figures(points.data(), types.data(), INT(count));
    path->AddPath(&figures, FALSE);
}
