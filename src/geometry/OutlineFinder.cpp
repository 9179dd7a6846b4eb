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

bool COutlineFinder::TraceContours(Bitmap* bitmap, std::vector<Contour>& contours)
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

    // One visit array and one repeat map for the whole call; after each contour only the entries
    // it touched are cleared (speckled artwork has thousands of contours).
    const size_t area = size_t(m_width) * size_t(m_height);
    delete[] m_visits;
    m_visits = new int[area]();
    std::vector<unsigned char> seen(area, 0);

    std::vector<Point> touched;
    Contour contour;   // scratch: each kept contour is copied out at its final size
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
        contour.assign(1, start);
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
            contour.push_back(n);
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
                    contour.push_back(m);
                c = m;
            }
        }

        for (const Point& p : contour) {
            unsigned char& b = m_mask->bytes[Index(p.X, p.Y)];
            if (b) {
                b = 0;
                --m_mask->count;
            }
        }
        // The start is always in the contour, so the mask shrinks every round.
        if (m_mask->bytes[Index(start.X, start.Y)]) {
            m_mask->bytes[Index(start.X, start.Y)] = 0;
            --m_mask->count;
        }
        for (const Point& p : touched)
            m_visits[Index(p.X, p.Y)] = 0;
        if (!dropped)
            contours.emplace_back(contour.begin(), contour.end());
    }
    delete[] m_visits;
    m_visits = nullptr;
    bitmap->UnlockBits(&data);
    m_pixels = nullptr;

    // Fold traces that went out and came back the same way.
    for (Contour& c : contours) {
        const size_t count = c.size();
        size_t j = 0;
        bool repeated = false;
        size_t k = 0;
        for (; k < count; ++k) {
            unsigned char& s = seen[Index(c[k].X, c[k].Y)];
            if (s) {
                j = k;
                repeated = true;
                break;
            }
            s = 1;
        }
        for (size_t r = 0; r < std::min(k, count); ++r)
            seen[Index(c[r].X, c[r].Y)] = 0;
        if (!repeated || j < 1 || j - 1 != (count - 1) / 2)
            continue;
        bool mirrors = true;
        if (j - 1 >= 1) {
            for (size_t t = 0; t + 2 <= j && mirrors; ++t) {
                if (j + t >= count || !Same(c[j - 2 - t], c[j + t]))
                    mirrors = false;
            }
        }
        if (mirrors)
            c.resize(j);
    }
    return true;
}

bool COutlineFinder::JoinContours(std::vector<Contour> contours, int width, int height,
                                  std::vector<Contour>& joined)
{
    joined.clear();
    if (width <= 0 || height <= 0)
        return true;
    const size_t area = size_t(width) * size_t(height);
    // Every pixel of a joined contour: which contour holds it and how many times (a closed
    // trace holds its start twice). Traced contours never share a pixel, since each one's
    // pixels leave the mask before the next is traced; so no contour can equal a joined one,
    // and the points that can touch a contour's ends are found by looking at the 8 pixels
    // around each end instead of at every joined point.
    joined.reserve(contours.size());
    std::vector<int> owner(area, -1);
    std::vector<unsigned char> occurrences(area, 0);
    auto own = [&](const Contour& c, int index) {
        for (const Point& p : c) {
            if (p.X < 0 || p.Y < 0 || p.X >= width || p.Y >= height)
                continue;
            const size_t at = size_t(p.Y) * size_t(width) + size_t(p.X);
            owner[at] = index;
            if (occurrences[at] < 255)
                ++occurrences[at];
        }
    };
    auto addNew = [&](Contour& c) {
        own(c, int(joined.size()));
        joined.push_back(std::move(c));
        return joined.back().size() < MaxContourPoints;
    };

    for (Contour& c : contours) {
        if (joined.empty() || c.empty()) {
            if (!addNew(c))
                return false;
            continue;
        }
        const Point first = c.front(), last = c.back();
        // The pixels around the ends; one beside both ends counts as beside the last.
        Point around[16];
        int aroundCount = 0;
        int lastCount = 0;
        for (int end = 0; end < 2; ++end) {
            const Point& e = end == 0 ? last : first;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const Point q(e.X + dx, e.Y + dy);
                    if ((dx | dy) == 0 || q.X < 0 || q.Y < 0 || q.X >= width || q.Y >= height)
                        continue;
                    if (end == 1 && AreNeighbours(q, last))
                        continue;
                    around[aroundCount++] = q;
                }
            if (end == 0)
                lastCount = aroundCount;
        }
        int target = -1;
        size_t lastTouches = 0;
        for (int i = 0; i < aroundCount; ++i) {
            const size_t at = size_t(around[i].Y) * size_t(width) + size_t(around[i].X);
            if (owner[at] < 0)
                continue;
            target = std::max(target, owner[at]);
            if (i < lastCount)
                lastTouches += occurrences[at];
        }
        if (target < 0) {
            if (!addNew(c))
                return false;
            continue;
        }
        Contour& k = joined[size_t(target)];
        size_t at = k.size();   // one past the last point of k beside an end
        while (at > 0 && !AreNeighbours(k[at - 1], last) && !AreNeighbours(k[at - 1], first))
            --at;
        if (at == 0) {
            // only when the contours shared pixels after all
            if (!addNew(c))
                return false;
            continue;
        }
        --at;
        own(c, target);
        if (lastTouches % 2 == 1)
            k.insert(k.begin() + std::ptrdiff_t(at), c.rbegin(), c.rend());
        else
            k.insert(k.begin() + std::ptrdiff_t(at), c.begin(), c.end());
        if (k.size() >= MaxContourPoints)
            return false;
    }
    return true;
}

void COutlineFinder::Find(Bitmap* bitmap, bool keep, GraphicsPath* path, bool coarse)
{
    m_keep = keep;
    if (!bitmap || !path)
        return;
    std::vector<Contour> contours;
    if (!TraceContours(bitmap, contours))
        return;
    std::vector<Contour> joined;
    if (!JoinContours(std::move(contours), m_width, m_height, joined)) {
        path->AddRectangle(Rect(0, 0, m_width, m_height));
        path->CloseAllFigures();
        return;
    }
    // The reduction works figure by figure, so all of them go through it in one path: each a
    // start, straight lines, and the last point closing the figure. The arrays are made at their
    // final size, in the path's own point type.
    size_t total = 0;
    for (const Contour& c : joined)
        if (c.size() >= 2)
            total += c.size();
    if (total == 0)
        return;
    std::vector<PointF> points;
    std::vector<BYTE> types;
    points.reserve(total);
    types.reserve(total);
    for (const Contour& c : joined) {
        if (c.size() < 2)
            continue;
        for (const Point& p : c)
            points.emplace_back(REAL(p.X), REAL(p.Y));
        types.push_back(PathPointTypeStart);
        types.insert(types.end(), c.size() - 1, PathPointTypeLine);
        types.back() |= PathPointTypeCloseSubpath;
    }
    GraphicsPath figures(points.data(), types.data(), INT(points.size()));
    int before = 0, after = 0;
    CUtilities().SimplifyPath(&figures, nullptr, coarse ? 4.0 : 2.0, before, after);
    path->AddPath(&figures, FALSE);
}
