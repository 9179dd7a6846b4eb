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

void COutlineFinder::Mark(int x, int y)
{
    unsigned char& b = m_mask->bytes[Index(x, y)];
    if (b == 0) {
        b = 1;
        ++m_mask->count;
    }
}

void COutlineFinder::BuildMask()
{
    delete m_mask;
    m_mask = new OutlineMask;
    m_mask->bytes.assign(size_t(m_width) * size_t(m_height), 0);
    // The row pass and the column pass in one sweep down the rows (marking twice is harmless),
    // with the opacity of the row above kept for the columns.
    std::vector<unsigned char> above(size_t(m_width), 0);
    for (int y = 0; y < m_height; ++y) {
        const unsigned char* alpha = m_pixels + std::ptrdiff_t(y) * m_stride + 3;
        bool previous = false;
        for (int x = 0; x < m_width; ++x) {
            const bool opaque = alpha[4 * std::ptrdiff_t(x)] >= m_threshold;
            const bool up = above[size_t(x)] != 0;
            if (x == 0 ? opaque : previous != opaque)
                Mark(opaque && x > 0 ? x - 1 : x, y);
            if (y == 0 ? opaque : up != opaque)
                Mark(x, opaque && y > 0 ? y - 1 : y);
            previous = opaque;
            above[size_t(x)] = opaque;
        }
        if (previous)
            Mark(m_width - 1, y);
    }
    for (int x = 0; x < m_width; ++x)
        if (above[size_t(x)] && m_height > 0)
            Mark(x, m_height - 1);
}

bool COutlineFinder::HasNeighbor(int x, int y) const
{
    if (!m_mask || !Inside(x, y))
        return false;
    const int around[4][2] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
    for (const auto& d : around) {
        const int nx = x + d[0], ny = y + d[1];
        if (Inside(nx, ny)) {
            if (!IsMask(nx, ny))
                return true;
        } else if (IsMask(x, y)) {
            return true;
        }
    }
    return false;
}

Point COutlineFinder::GetNextPoint(const Point& p) const
{
    for (const auto& d : kForward) {
        const int x = p.X + d[0], y = p.Y + d[1];
        if (Inside(x, y) && IsMask(x, y) && m_visits[Index(x, y)] == 0 && OnEdge(x, y))
            return Point(x, y);
    }
    return m_none;
}

Point COutlineFinder::GetNextPointBackwards(const Point& p, int lookAhead) const
{
    Point best = m_none;
    int bestCount = 0;
    for (int k = 0; k < 7; ++k) {
        const int x = p.X + kBackward[k][0], y = p.Y + kBackward[k][1];
        if (!Qualifies(x, y))
            continue;
        const int count = m_visits[Index(x, y)];
        if (count == 0)
            return Point(x, y);
        if (IsNone(best) || count < bestCount) {
            best = Point(x, y);
            bestCount = count;
        }
    }
    const Point north(p.X, p.Y - 1);
    if (!Qualifies(north.X, north.Y))
        return best;
    const int northCount = Visits(north);
    if (northCount == 0 || IsNone(best) || northCount < bestCount)
        return north;
    if (northCount == bestCount && lookAhead == 0) {
        const Point bestNext = GetNextPointBackwards(best, 1);
        const Point northNext = GetNextPointBackwards(north, 1);
        if (IsNone(bestNext))
            return north;
        if (IsNone(northNext))
            return best;
        return Visits(northNext) < Visits(bestNext) ? north : best;
    }
    return best;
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
    const size_t area = size_t(m_width) * size_t(m_height);
    delete[] m_visits;
    m_visits = new int[area]();

    std::vector<Point> touched;
    std::vector<Point>& points = contours.points;   // each contour is traced in place at the end
    size_t cursor = 0;   // the first mask pixel in row order only moves forwards
    while (m_mask->count >= 1) {
        const unsigned char* bytes = m_mask->bytes.data();
        while (cursor + 8 <= area) {
            std::uint64_t word;
            std::memcpy(&word, bytes + cursor, 8);
            if (word)
                break;
            cursor += 8;
        }
        while (cursor < area && bytes[cursor] == 0)
            ++cursor;
        if (cursor >= area)
            break;
        const Point start(int(cursor % size_t(m_width)), int(cursor / size_t(m_width)));
        const size_t base = points.size();
        points.push_back(start);
        touched.assign(1, start);
        bool dropped = false;
        auto visit = [&](const Point& p) {
            int& v = m_visits[Index(p.X, p.Y)];
            if (v == 0)
                touched.push_back(p);
            return ++v;
        };

        const Point n = GetNextPoint(start);
        if (IsNone(n)) {
            dropped = true;
        } else {
            visit(n);
            points.push_back(n);
            // A walk that keeps going back over visited pixels without coming home is dropped.
            const size_t maxSteps = 8 * size_t(m_mask->count) + 64;
            size_t steps = 0;
            Point c = n;
            while (!Same(c, start)) {
                if (++steps > maxSteps) {
                    dropped = true;
                    break;
                }
                Point m;
                if (Visits(c) < 2) {
                    m = GetNextPoint(c);
                    visit(c);
                    if (IsNone(m))
                        m = GetNextPointBackwards(c, 0);
                } else {
                    m = GetNextPointBackwards(c, 0);
                }
                if (IsNone(m)) {
                    dropped = true;
                    break;
                }
                if (visit(m) < 2)
                    points.push_back(m);
                c = m;
            }
        }

        // The start is in the contour, so the mask shrinks every round.
        for (size_t i = base; i < points.size(); ++i) {
            unsigned char& b = m_mask->bytes[Index(points[i].X, points[i].Y)];
            if (b) {
                b = 0;
                --m_mask->count;
            }
        }
        for (const Point& p : touched)
            m_visits[Index(p.X, p.Y)] = 0;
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

// The join (see JoinContours) into chains. owners: width x height zeros, used to note which
// joined figure holds each pixel (figure x 4 plus how many times it holds it).
bool LinkContours(const COutlineFinder::Contours& contours, int width, int height, int* owners,
                  Chains& chains)
{
    const size_t count = contours.Count();
    chains.figures.clear();
    chains.figures.reserve(count);
    auto own = [&](size_t traced, size_t figure) {
        for (const Point* p = contours.Begin(traced); p != contours.End(traced); ++p) {
            if (p->X < 0 || p->Y < 0 || p->X >= width || p->Y >= height)
                continue;
            int& o = owners[size_t(p->Y) * size_t(width) + size_t(p->X)];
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
        for (int end = 0; end < 2; ++end) {
            const Point& e = end == 0 ? last : first;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const Point q(e.X + dx, e.Y + dy);
                    if ((dx | dy) == 0 || q.X < 0 || q.Y < 0 || q.X >= width || q.Y >= height)
                        continue;
                    if (end == 1 && AreNeighbours(q, last))
                        continue;
                    const int o = owners[size_t(q.Y) * size_t(width) + size_t(q.X)];
                    if (o == 0)
                        continue;
                    target = std::max(target, o >> 2);
                    if (end == 0)
                        lastTouches += size_t(o & 3);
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
    std::vector<int> owners(size_t(width) * size_t(height), 0);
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
    // The visit array is all zero again after the trace: it notes the join's owners.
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
