#include "geometry/BooleanPath.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "archive/AppServices.h"
#include "gdiplus/Gdiplus.h"
#include "geometry/BezierCurve.h"
#include "geometry/OutlineHitTester.h"
#include "geometry/Utilities.h"

using namespace Gdiplus;

namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr REAL kFlatness = 0.125f;       // flatness of the curve approximations
constexpr double kProbeDistance = 1.5;   // marking probe along a line, in map pixels
constexpr double kAngleTolerance = 1e-4;  // radians: directions closer than this coincide
constexpr int kRingSamples = 16;          // samples per segment when a ring runs along the other outline
constexpr double kAcrossDistance = 0.4;   // probe across a shared outline, beyond the regions' flattening
constexpr double kBesideLength = 0.02;    // shortest part of a line beside the other outline that tells its side

bool IsLineKind(BYTE type)
{
    return (type & 7) == 1;
}

bool IsBezierKind(BYTE type)
{
    return (type & 7) == 3;
}

constexpr float kOutlinePen = 1.0f;       // pen width of the outline tests

std::vector<PointF> ReadPoints(GraphicsPath& path, std::vector<BYTE>* types = nullptr)
{
    const INT count = path.GetPointCount();
    std::vector<PointF> points(size_t(std::max(count, 0)));
    if (count > 0)
        path.GetPathPoints(points.data(), count);
    if (types) {
        types->assign(points.size(), 0);
        if (count > 0)
            path.GetPathTypes(types->data(), count);
    }
    return points;
}

// The next vertex that is not a crossing inserted between the input's own vertices.
CVertex* NextOriginal(const CVertexRing& ring, const CVertex* v)
{
    CVertex* n = ring.Next(v);
    for (int guard = ring.Size(); guard > 0 && n->crossing && !n->onVertex; --guard)
        n = ring.Next(n);
    return n;
}

// The next vertex in the crossing search's order: from a vertex where a Bezier starts, its
// control points are passed over. Null after the ring's last vertex.
CVertex* NextSearched(const CVertex* v)
{
    CVertex* n = v->next;
    if (v->curved && v->role != 1)
        while (n && n->role == 1)
            n = n->next;
    return n;
}

void MarkOnVertex(CVertex* v, double parameter)
{
    v->crossing = true;
    v->onVertex = true;
    v->parameter = parameter;
}

// The vertex that stands for a crossing on v: the ring's first vertex when v is the closing
// duplicate of it.
CVertex* OnVertexTarget(const CVertexRing& ring, CVertex* v)
{
    if (v == ring.Last() && v != ring.First() && v->point == ring.First()->point)
        return ring.First();
    return v;
}

bool HasApproximation(const CVertex* v)
{
    return v->approximation.size() >= 2;
}

// The on-curve vertices before and after v that carry an approximation.
const CVertex* PrevApproximated(const CVertexRing& ring, const CVertex* v)
{
    const CVertex* p = ring.Prev(v);
    for (int guard = ring.Size(); guard > 0 && !HasApproximation(p); --guard)
        p = ring.Prev(p);
    return p;
}

const CVertex* NextApproximated(const CVertexRing& ring, const CVertex* v)
{
    const CVertex* n = ring.Next(v);
    for (int guard = ring.Size(); guard > 0 && !HasApproximation(n); --guard)
        n = ring.Next(n);
    return n;
}

// The neighbours of the crossing x along one input's polyline: the point just before it and the
// point just after it, where x lies on segment i of v's approximation at parameter t. A
// neighbour that stands on x itself (a zero-length segment, such as the closing point of a
// figure) gives no direction, so the search goes on along the ring to the first point that
// differs; x itself comes back only when the whole ring stands on it.
void Neighbours(const CVertexRing& ring, const CVertex* v, size_t i, float t, const PointF& x, PointF& earlier,
                PointF& later)
{
    const int limit = 4 * ring.Size() + 16;
    {
        const CVertex* w = v;
        long k = t > 0.0f ? long(i) : long(i) - 1;
        if (k < 0) {
            w = PrevApproximated(ring, v);
            k = long(w->approximation.size()) - 2;
        }
        earlier = x;
        for (int guard = 0; guard < limit; ++guard) {
            if (HasApproximation(w) && k >= 0 && size_t(k) < w->approximation.size() &&
                w->approximation[size_t(k)] != x) {
                earlier = w->approximation[size_t(k)];
                break;
            }
            if (k > 0) {
                --k;
            } else {
                w = PrevApproximated(ring, w);
                k = long(w->approximation.size()) - 2;
            }
        }
    }
    {
        const CVertex* w = v;
        size_t k = t < 1.0f ? i + 1 : i + 2;
        if (k >= v->approximation.size()) {
            w = NextApproximated(ring, v);
            k = 1;
        }
        later = x;
        for (int guard = 0; guard < limit; ++guard) {
            if (k < w->approximation.size() && w->approximation[k] != x) {
                later = w->approximation[k];
                break;
            }
            if (k + 1 < w->approximation.size()) {
                ++k;
            } else {
                w = NextApproximated(ring, w);
                k = 1;
            }
        }
    }
}

// Direction from x to p in [0, 2 pi).
double Direction(const PointF& x, const PointF& p)
{
    const REAL dx = p.X - x.X, dy = p.Y - x.Y;
    double a = std::atan2(dy, dx);
    if (a < 0)
        a += kTwoPi;
    return a;
}

// Directions that agree within rounding: chords of two outlines that run together (a small
// circle inside a large one against the same tangent) differ only in their last bits.
bool SameDirection(double a, double b)
{
    double d = std::fabs(a - b);
    if (d > kTwoPi / 2)
        d = kTwoPi - d;
    return d < kAngleTolerance;
}

// Whether angle a lies strictly inside the sector from `from` increasing to `to` (passing 2 pi
// back to 0 when to < from).
bool InSector(double a, double from, double to)
{
    if (from < to)
        return a > from && a < to;
    return a > from || a < to;
}

// Crossings at a segment end are decided by the touch rules, so rounding must not move them off
// the end: segments that share an end cross there exactly, and a crossing within a hair of an
// end (a joint of one flattened curve lying on a chord of another) is taken as that end.
void SnapToEnds(const PointF& p, const PointF& p2, const PointF& q, const PointF& q2, REAL& t, REAL& u)
{
    if (p == q || p == q2 || p2 == q || p2 == q2) {
        t = (p2 == q || p2 == q2) ? 1.0f : 0.0f;
        u = (q2 == p || q2 == p2) ? 1.0f : 0.0f;
        return;
    }
    const double x = p.X + double(t) * (double(p2.X) - p.X);
    const double y = p.Y + double(t) * (double(p2.Y) - p.Y);
    const double hair = 1e-3 + 1e-6 * std::max(std::fabs(x), std::fabs(y));
    auto near = [&](const PointF& e) { return std::fabs(x - e.X) <= hair && std::fabs(y - e.Y) <= hair; };
    if (near(p))
        t = 0.0f;
    else if (near(p2))
        t = 1.0f;
    if (near(q))
        u = 0.0f;
    else if (near(q2))
        u = 1.0f;
}

// The parameters of the crossing of two segments that cross inside both at a shallow angle,
// worked out in double precision (the single-precision ones are mostly rounding there) and kept
// strictly inside both segments.
void ShallowCrossing(const PointF& p, const PointF& p2, const PointF& q, const PointF& q2, REAL& t, REAL& u)
{
    const double rx = double(p2.X) - p.X, ry = double(p2.Y) - p.Y;
    const double sx = double(q2.X) - q.X, sy = double(q2.Y) - q.Y;
    const double den = ry * sx - rx * sy;
    const double dt = ((double(q.Y) - p.Y) * sx + (double(p.X) - q.X) * sy) / den;
    const double du = (rx * (double(p.Y) - q.Y) + ry * (double(q.X) - p.X)) / -den;
    constexpr REAL low = std::numeric_limits<REAL>::min(), high = 1.0f - std::numeric_limits<REAL>::epsilon() / 2;
    t = std::clamp(REAL(dt), low, high);
    u = std::clamp(REAL(du), low, high);
}

// How far apart two points near a and b may stand and still count as one: a thousandth of a
// pixel, or a few units in the last place of large coordinates.
double Hair(const PointF& a, const PointF& b)
{
    const double magnitude = std::max({std::fabs(a.X), std::fabs(a.Y), std::fabs(b.X), std::fabs(b.Y)});
    return 1e-3 + 1e-6 * magnitude;
}

// Two points that differ only by rounding.
bool SamePosition(const PointF& a, const PointF& b)
{
    const double hair = Hair(a, b);
    return std::fabs(double(a.X) - b.X) <= hair && std::fabs(double(a.Y) - b.Y) <= hair;
}

// Segments that lie on one line within rounding: parallel, and the second's ends within a hair
// of the first's line.
bool NearlyOnOneLine(const PointF& p, const PointF& p2, const PointF& q, const PointF& q2)
{
    const double rx = double(p2.X) - p.X, ry = double(p2.Y) - p.Y;
    const double sx = double(q2.X) - q.X, sy = double(q2.Y) - q.Y;
    const double r2 = rx * rx + ry * ry, s2 = sx * sx + sy * sy;
    if (r2 == 0 || s2 == 0)
        return false;
    const double hair = Hair(p, p2);
    const double rl = std::sqrt(r2), sl = std::sqrt(s2);
    if (rl <= hair || sl <= hair || std::fabs(rx * sy - ry * sx) > hair * (rl + sl))
        return false;
    auto across = [&](const PointF& v) { return std::fabs((double(v.X) - p.X) * ry - (double(v.Y) - p.Y) * rx) / rl; };
    return across(q) <= hair && across(q2) <= hair;
}

// Whether each segment has its ends strictly on either side of the other's line, as the points
// stand: the two cross at one point inside both, however shallow the angle.
bool CrossInside(const PointF& p, const PointF& p2, const PointF& q, const PointF& q2)
{
    auto side = [](const PointF& from, const PointF& to, const PointF& v) {
        const double s =
            (double(to.X) - from.X) * (double(v.Y) - from.Y) - (double(to.Y) - from.Y) * (double(v.X) - from.X);
        return (s > 0) - (s < 0);
    };
    return side(p, p2, q) * side(p, p2, q2) < 0 && side(q, q2, p) * side(q, q2, p2) < 0;
}

struct Bounds {
    REAL left = 0, top = 0, right = 0, bottom = 0;
};

Bounds BoundsOf(const std::vector<PointF>& points)
{
    Bounds b;
    if (points.empty())
        return b;
    b.left = b.right = points[0].X;
    b.top = b.bottom = points[0].Y;
    for (const PointF& p : points) {
        b.left = std::min(b.left, p.X);
        b.right = std::max(b.right, p.X);
        b.top = std::min(b.top, p.Y);
        b.bottom = std::max(b.bottom, p.Y);
    }
    return b;
}

bool Overlap(const Bounds& a, const Bounds& b)
{
    return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

// Whether a closed figure encloses any area (defined with the traversal's figure cleaning).
bool EnclosesArea(const std::vector<PointF>& points, const std::vector<BYTE>& types);

} // namespace

// ---------------------------------------------------------------- ring

CVertexRing::~CVertexRing()
{
    CVertex* v = m_first;
    while (v) {
        CVertex* n = v->next;
        delete v;
        v = n;
    }
}

CVertex* CVertexRing::Append(const CVertex& vertex)
{
    if (!m_last) {
        CVertex* v = new CVertex(vertex);
        v->next = v->prev = nullptr;
        m_first = m_last = v;
        m_size = 1;
        return v;
    }
    return InsertAfter(m_last, vertex);
}

CVertex* CVertexRing::InsertAfter(CVertex* where, const CVertex& vertex)
{
    CVertex* v = new CVertex(vertex);
    v->prev = where;
    v->next = where->next;
    if (where->next)
        where->next->prev = v;
    else
        m_last = v;
    where->next = v;
    ++m_size;
    return v;
}

CVertex* CVertexRing::InsertBefore(CVertex* where, const CVertex& vertex)
{
    CVertex* v = new CVertex(vertex);
    v->next = where;
    v->prev = where->prev;
    if (where->prev)
        where->prev->next = v;
    else
        m_first = v;
    where->prev = v;
    ++m_size;
    return v;
}

void CVertexRing::Remove(CVertex* vertex)
{
    if (vertex->prev)
        vertex->prev->next = vertex->next;
    else
        m_first = vertex->next;
    if (vertex->next)
        vertex->next->prev = vertex->prev;
    else
        m_last = vertex->prev;
    --m_size;
    delete vertex;
}

// ---------------------------------------------------------------- search helpers

namespace {

// The second input's segments by the cells of a grid that their bounds cover, so that the
// crossing search compares each segment with the segments near it only.
class SegmentGrid {
public:
    template <typename Segments>
    explicit SegmentGrid(const Segments& segments)
    {
        if (segments.empty())
            return;
        double extent = 0;
        for (const auto& s : segments)
            extent += std::max(double(s.bounds.right) - s.bounds.left, double(s.bounds.bottom) - s.bounds.top);
        m_cell = std::max(2 * extent / double(segments.size()), 1e-3);
        if (!std::isfinite(m_cell))
            m_cell = 1;
        // The cells each segment covers; segments over many cells are met everywhere.
        std::vector<std::pair<std::int64_t, std::int64_t>> cells;   // (column, row)
        std::vector<std::uint32_t> owners;
        bool any = false;
        for (std::uint32_t k = 0; k < std::uint32_t(segments.size()); ++k) {
            const Bounds& b = segments[k].bounds;
            if (!Small(b)) {
                m_everywhere.push_back(k);
                continue;
            }
            const std::int64_t c0 = Column(b.left), c1 = Column(b.right), r0 = Column(b.top), r1 = Column(b.bottom);
            if (!any) {
                m_column0 = c0, m_columns = c1, m_row0 = r0, m_rows = r1;
                any = true;
            }
            m_column0 = std::min(m_column0, c0);
            m_columns = std::max(m_columns, c1);
            m_row0 = std::min(m_row0, r0);
            m_rows = std::max(m_rows, r1);
            for (std::int64_t r = r0; r <= r1; ++r) {
                for (std::int64_t c = c0; c <= c1; ++c) {
                    cells.emplace_back(c, r);
                    owners.push_back(k);
                }
            }
        }
        if (!any)
            return;
        m_columns = m_columns - m_column0 + 1;
        m_rows = m_rows - m_row0 + 1;
        // Lists per cell over the covered extent when it holds not many more cells than entries,
        // else per occupied cell, found by a binary search.
        m_dense = double(m_columns) * double(m_rows) <= 4.0 * double(cells.size()) + 1024;
        if (m_dense) {
            m_offsets.assign(size_t(m_columns * m_rows) + 1, 0);
            for (const auto& [c, r] : cells)
                ++m_offsets[Slot(c, r) + 1];
            for (size_t k = 1; k < m_offsets.size(); ++k)
                m_offsets[k] += m_offsets[k - 1];
            m_ids.resize(cells.size());
            std::vector<std::uint32_t> cursor(m_offsets.begin(), m_offsets.end() - 1);
            for (size_t k = 0; k < cells.size(); ++k)
                m_ids[cursor[Slot(cells[k].first, cells[k].second)]++] = owners[k];
        } else {
            m_sparse.reserve(cells.size());
            for (size_t k = 0; k < cells.size(); ++k)
                m_sparse.emplace_back(Key(cells[k].first, cells[k].second), owners[k]);
            std::sort(m_sparse.begin(), m_sparse.end());
        }
    }

    // The segments whose cells the bounds meet, in ascending order, each once.
    void Near(const Bounds& b, std::vector<std::uint32_t>& out) const
    {
        out = m_everywhere;
        if (!Small(b)) {
            out.insert(out.end(), m_ids.begin(), m_ids.end());
            for (const auto& entry : m_sparse)
                out.push_back(entry.second);
        } else {
            const std::int64_t c0 = Column(b.left), c1 = Column(b.right), r0 = Column(b.top), r1 = Column(b.bottom);
            for (std::int64_t r = r0; r <= r1; ++r) {
                for (std::int64_t c = c0; c <= c1; ++c) {
                    if (m_dense) {
                        if (c < m_column0 || c >= m_column0 + m_columns || r < m_row0 || r >= m_row0 + m_rows)
                            continue;
                        const size_t slot = Slot(c, r);
                        out.insert(out.end(), m_ids.begin() + m_offsets[slot], m_ids.begin() + m_offsets[slot + 1]);
                        continue;
                    }
                    const std::uint64_t key = Key(c, r);
                    auto it = std::lower_bound(m_sparse.begin(), m_sparse.end(), std::make_pair(key, std::uint32_t(0)));
                    for (; it != m_sparse.end() && it->first == key; ++it)
                        out.push_back(it->second);
                }
            }
        }
        if (out.size() > 1) {
            std::sort(out.begin(), out.end());
            out.erase(std::unique(out.begin(), out.end()), out.end());
        }
    }

private:
    static constexpr double kMaxCells = 4096;
    // Finite bounds over a few cells only.
    bool Small(const Bounds& b) const
    {
        const double columns = std::floor(double(b.right) / m_cell) - std::floor(double(b.left) / m_cell) + 1;
        const double rows = std::floor(double(b.bottom) / m_cell) - std::floor(double(b.top) / m_cell) + 1;
        return std::isfinite(columns) && std::isfinite(rows) && columns * rows <= kMaxCells &&
               std::fabs(double(b.left)) < 1e12 && std::fabs(double(b.top)) < 1e12;
    }
    std::int64_t Column(REAL v) const { return std::int64_t(std::floor(double(v) / m_cell)); }
    size_t Slot(std::int64_t c, std::int64_t r) const { return size_t((r - m_row0) * m_columns + (c - m_column0)); }
    static std::uint64_t Key(std::int64_t c, std::int64_t r)
    {
        return (std::uint64_t(c) << 32) ^ (std::uint64_t(r) & 0xffffffffu);
    }
    double m_cell = 1;
    bool m_dense = false;
    std::int64_t m_column0 = 0, m_columns = 0, m_row0 = 0, m_rows = 0;
    std::vector<std::uint32_t> m_offsets;   // dense: segments of cell slot k are m_ids[offsets[k]..]
    std::vector<std::uint32_t> m_ids;
    std::vector<std::pair<std::uint64_t, std::uint32_t>> m_sparse;   // sparse: (cell, segment), sorted
    std::vector<std::uint32_t> m_everywhere;
};

} // namespace

namespace {

// Sorts and joins the stretches a vertex runs along the other outline.
void JoinStretches(CVertex* v)
{
    std::vector<std::pair<double, double>>& list = v->along;
    if (list.size() < 2)
        return;
    std::sort(list.begin(), list.end());
    size_t n = 0;
    for (const auto& interval : list) {
        if (n > 0 && interval.first <= list[n - 1].second + 1e-9)
            list[n - 1].second = std::max(list[n - 1].second, interval.second);
        else
            list[n++] = interval;
    }
    list.resize(n);
}

// Whether [low, high] of the vertex's approximation runs along the other outline throughout.
bool Covers(const CVertex* v, double low, double high)
{
    for (const auto& interval : v->along)
        if (interval.first <= low + 1e-9 && interval.second >= high - 1e-9)
            return true;
    return false;
}

// The longest part of [low, high] that runs beside the other outline; false when none does.
bool LongestGap(const CVertex* v, double low, double high, double& gapLow, double& gapHigh)
{
    gapLow = gapHigh = low;
    double from = low;
    for (const auto& interval : v->along) {
        if (interval.second <= from)
            continue;
        if (interval.first >= high)
            break;
        if (interval.first > from && interval.first - from > gapHigh - gapLow) {
            gapLow = from;
            gapHigh = interval.first;
        }
        from = std::max(from, interval.second);
    }
    if (high > from && high - from > gapHigh - gapLow) {
        gapLow = from;
        gapHigh = high;
    }
    return gapHigh - gapLow > 1e-9;
}

} // namespace

// ---------------------------------------------------------------- construction

struct CBooleanPath::Record {
    PointF point;
    double t = 0;   // parameter on the first input's approximation segment
    double u = 0;   // on the second's
};

CBooleanPath::CBooleanPath(GraphicsPath* first, GraphicsPath* second, BooleanPathOperation operation,
                           GraphicsPath* firstCompanion, GraphicsPath* secondCompanion, wxProgressDialog* progress)
    : m_firstPath(first), m_secondPath(second), m_operation(operation), m_progress(progress)
{
    SetProgressPercent(0);
    ParseGraphicsPath(first, firstCompanion, m_firstRings, m_firstFigures, m_firstCompanionFigures);
    SetProgressPercent(5);
    ParseGraphicsPath(second, secondCompanion, m_secondRings, m_secondFigures, m_secondCompanionFigures);
    SetProgressPercent(10);
    GetLinearAproximations(m_firstRings);
    SetProgressPercent(12);
    GetLinearAproximations(m_secondRings);
    SetProgressPercent(15);

    FindCrossings();
    SetProgressPercent(75);

    bool invertFirst = false, invertSecond = false;
    switch (m_operation) {
    case BooleanPathUnion: invertFirst = invertSecond = true; break;
    case BooleanPathIntersection: break;
    case BooleanPathDifference: invertFirst = true; break;
    }
    if (m_operation >= BooleanPathUnion && m_operation <= BooleanPathDifference) {
        MarkIntersections(m_firstRings, m_secondPath, invertFirst);
        MarkIntersections(m_secondRings, m_firstPath, invertSecond);
    }
    SetProgressPercent(80);

    SplitBezierIntersections(m_firstRings);
    SplitBezierIntersections(m_secondRings);
    SetProgressPercent(85);
}

CBooleanPath::~CBooleanPath() = default;

bool CBooleanPath::InFill(GraphicsPath* path, const PointF& point) const
{
    // The region keeps exact polygons of the path's area; the library's own point test on a path
    // with curves answers wrongly within a pixel or two of the outline.
    if (!path)
        return false;
    std::unique_ptr<Region>& region = path == m_firstPath ? m_firstRegion : m_secondRegion;
    if (path != m_firstPath && path != m_secondPath) {
        Region own(path);
        return own.IsVisible(point) != 0;
    }
    if (!region)
        region = std::make_unique<Region>(path);
    return region->IsVisible(point) != 0;
}

bool CBooleanPath::OnOutline(GraphicsPath* path, const PointF& point) const
{
    // The library's test strokes the whole path for each point; the testers give the same
    // answers from the segments near the point.
    if (!path)
        return false;
    if (path != m_firstPath && path != m_secondPath)
        return CUtilities::PathHitTest(path, point, kOutlinePen);
    std::unique_ptr<COutlineHitTester>& tester = path == m_firstPath ? m_firstOutline : m_secondOutline;
    if (!tester)
        tester = std::make_unique<COutlineHitTester>(path, kOutlinePen);
    return tester->Hit(point);
}

void CBooleanPath::SetProgressPercent(int percent)
{
    if (m_progress)
        AppServices().UpdateProgress(m_progress, percent);
}

namespace {

bool PointLess(const PointF& a, const PointF& b)
{
    return a.X != b.X ? a.X < b.X : a.Y < b.Y;
}

// The ring of one figure's points and types, its last point standing on its first when closed;
// companion: the companion figure's points, sorted.
std::unique_ptr<CVertexRing> BuildRing(const std::vector<PointF>& points, const std::vector<BYTE>& types,
                                       const std::vector<PointF>& companion)
{
    auto ring = std::make_unique<CVertexRing>();
    const size_t count = points.size();
    int state = 0;
    for (size_t i = 0; i < count; ++i) {
        const bool hasNext = i + 1 < count;
        const BYTE nextType = hasNext ? types[i + 1] : BYTE(1);   // after the last point: a line
        const bool nextLine = IsLineKind(nextType), nextBezier = IsBezierKind(nextType);
        CVertex v;
        v.point = points[i];
        switch (types[i] & 7) {
        case 0:
            v.role = 0;
            if (nextBezier)
                state = 2;
            v.type = nextLine ? 1 : 3;
            break;
        case 1:
            v.role = 0;
            if (nextBezier)
                state = 2;
            v.type = 1;
            break;
        case 3:
            v.type = 3;
            if (state == 2) {           // first control point
                v.role = 1;
                state = 0;
            } else if (state == 0) {    // second control point
                v.role = 1;
                state = 1;
                if (hasNext && points[i] == points[i + 1] && !nextBezier) {
                    if (i + 2 < count && points[i + 2] == points[i])
                        v.role = state = 1;
                    else
                        v.role = state = (i + 2 < count && (types[i] & 7) == (types[i + 2] & 7)) ? 1 : 0;
                }
            } else {                    // curve end
                v.role = state = nextLine ? 0 : 2;
                if (i > 0 && points[i] == points[i - 1] && !nextBezier)
                    v.role = state = 0;
            }
            break;
        default:
            v.role = 0;
            v.type = BYTE(types[i] & 7);
            break;
        }
        v.curved = (state == 2 || v.role != 0) ? 1 : 0;
        if (v.role != 1)
            v.inCompanion = std::binary_search(companion.begin(), companion.end(), v.point, PointLess);
        ring->Append(v);
    }
    return ring;
}

struct Loop {
    std::vector<PointF> points;
    std::vector<BYTE> types;
};

// Where a corner of a closed figure lies on one of its own straight sides (not a side that meets
// it), that side gets a point there, so that the figure passes the point twice at corners.
void AddCornersOnOwnSides(Loop& loop)
{
    const std::vector<PointF>& p = loop.points;
    const std::vector<BYTE>& t = loop.types;
    struct Side {
        size_t end;   // index of the side's end point; it starts at the on-curve point before
        size_t start;
        Bounds bounds;
    };
    std::vector<Side> sides;
    std::vector<size_t> on{0};
    for (size_t i = 1; i < p.size();) {
        const bool curve = IsBezierKind(t[i]) && i + 2 < p.size();
        const size_t end = i + (curve ? 2 : 0);
        if (!curve && p[on.back()] != p[end]) {
            const PointF& a = p[on.back()];
            const PointF& b = p[end];
            sides.push_back({end, on.back(),
                             Bounds{std::min(a.X, b.X), std::min(a.Y, b.Y), std::max(a.X, b.X), std::max(a.Y, b.Y)}});
        }
        on.push_back(end);
        i = end + 1;
    }
    if (sides.size() < 3)
        return;
    const SegmentGrid grid(sides);
    std::vector<std::uint32_t> near;
    std::vector<std::pair<size_t, std::pair<double, PointF>>> added;   // side end, (parameter, point)
    for (size_t k = 0; k + 1 < on.size(); ++k) {
        const PointF& x = p[on[k]];
        grid.Near(Bounds{x.X, x.Y, x.X, x.Y}, near);
        for (const std::uint32_t index : near) {
            const Side& side = sides[index];
            const PointF& a = p[side.start];
            const PointF& b = p[side.end];
            if (x == a || x == b || x.X < side.bounds.left || x.X > side.bounds.right || x.Y < side.bounds.top ||
                x.Y > side.bounds.bottom)
                continue;
            const double dx = double(b.X) - a.X, dy = double(b.Y) - a.Y, length = std::hypot(dx, dy);
            const double across = ((double(x.X) - a.X) * dy - (double(x.Y) - a.Y) * dx) / length;
            const double along = ((double(x.X) - a.X) * dx + (double(x.Y) - a.Y) * dy) / (length * length);
            const double hair = Hair(a, b);
            if (std::fabs(across) > hair || along * length <= hair || (1 - along) * length <= hair)
                continue;
            added.push_back({side.end, {along, x}});
        }
    }
    if (added.empty())
        return;
    std::sort(added.begin(), added.end(), [](const auto& l, const auto& r) {
        return l.first != r.first ? l.first < r.first : l.second.first < r.second.first;
    });
    Loop out;
    size_t next = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        for (; next < added.size() && added[next].first == i; ++next) {
            out.points.push_back(added[next].second.second);
            out.types.push_back(BYTE(PathPointTypeLine));
        }
        out.points.push_back(p[i]);
        out.types.push_back(t[i]);
    }
    loop = std::move(out);
}

// A closed figure (its last point on its first) that passes twice through one of its on-curve
// points is cut there into two loops, each closed, and each of those likewise: under the
// alternate fill they cover what the figure did, and every ring then passes each point once, so
// that the crossings there alternate round it whichever input it belongs to.
void SplitLoops(Loop loop, std::vector<Loop>& loops)
{
    const std::vector<PointF>& p = loop.points;
    const std::vector<BYTE>& t = loop.types;
    std::vector<size_t> on{0};
    for (size_t i = 1; i < p.size();) {
        i += IsBezierKind(t[i]) && i + 2 < p.size() ? 3 : 1;
        on.push_back(i - 1);
    }
    on.pop_back();   // the last point stands on the first
    std::vector<size_t> order(on.size());
    for (size_t k = 0; k < on.size(); ++k)
        order[k] = k;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return PointLess(p[on[a]], p[on[b]]); });
    for (size_t k = 1; k < order.size(); ++k) {
        const size_t m = std::min(order[k], order[k - 1]), n = std::max(order[k], order[k - 1]);
        // Repeated points in a row (segments of no length) are no second pass.
        if (p[on[m]] != p[on[n]] || n == m + 1 || (m == 0 && n + 1 == on.size()))
            continue;
        bool between = false;
        for (size_t r = m + 1; r < n && !between; ++r)
            between = p[on[r]] != p[on[m]];
        if (!between)
            continue;
        const size_t i = on[m], j = on[n];
        Loop inner, outer;
        inner.points.assign(p.begin() + std::ptrdiff_t(i), p.begin() + std::ptrdiff_t(j) + 1);
        inner.types.assign(t.begin() + std::ptrdiff_t(i), t.begin() + std::ptrdiff_t(j) + 1);
        inner.types.front() = BYTE(PathPointTypeStart);
        outer.points.assign(p.begin(), p.begin() + std::ptrdiff_t(i) + 1);
        outer.points.insert(outer.points.end(), p.begin() + std::ptrdiff_t(j) + 1, p.end());
        outer.types.assign(t.begin(), t.begin() + std::ptrdiff_t(i) + 1);
        outer.types.insert(outer.types.end(), t.begin() + std::ptrdiff_t(j) + 1, t.end());
        outer.types.front() = BYTE(PathPointTypeStart);
        SplitLoops(std::move(outer), loops);
        SplitLoops(std::move(inner), loops);
        return;
    }
    loops.push_back(std::move(loop));
}

} // namespace

void CBooleanPath::ParseGraphicsPath(GraphicsPath* path, GraphicsPath* companion, Rings& rings, Figures& figures,
                                     Figures& companionFigures)
{
    rings.clear();
    if (!path)
        return;
    GraphicsPathIterator iterator(path);
    std::unique_ptr<GraphicsPathIterator> companionIterator;
    if (companion)
        companionIterator = std::make_unique<GraphicsPathIterator>(companion);

    for (;;) {
        auto figure = std::make_unique<GraphicsPath>();
        BOOL closed = FALSE;
        if (iterator.NextSubpath(figure.get(), &closed) <= 0)
            break;
        std::vector<PointF> companionPoints;
        if (companionIterator) {
            auto companionFigure = std::make_unique<GraphicsPath>();
            BOOL companionClosed = FALSE;
            if (companionIterator->NextSubpath(companionFigure.get(), &companionClosed) <= 0)
                break;
            companionPoints = ReadPoints(*companionFigure);
            std::sort(companionPoints.begin(), companionPoints.end(), PointLess);
            companionFigures.push_back(std::move(companionFigure));
        }

        Loop whole;
        whole.points = ReadPoints(*figure, &whole.types);
        std::vector<PointF>& points = whole.points;
        std::vector<BYTE>& types = whole.types;
        // The ring of a closed figure ends on its start. A figure that already ends there (within
        // rounding) has its last point set onto the start exactly; one closed by its flag alone (a
        // rectangle, a polygon, a curve that ends elsewhere) gets its closing side as a line to a
        // copy of the start, so that no corner is lost.
        if (closed && !points.empty()) {
            if (SamePosition(points.back(), points.front())) {
                points.back() = points.front();
            } else {
                points.push_back(points.front());
                types.push_back(BYTE(PathPointTypeLine));
            }
        }
        std::vector<Loop> loops;
        if (points.size() >= 4 && points.back() == points.front()) {
            AddCornersOnOwnSides(whole);
            SplitLoops(whole, loops);
        }
        if (loops.size() <= 1) {
            loops.assign(1, std::move(whole));
            figures.push_back(std::move(figure));
        } else {
            // Each loop stands as a figure of its own; the companion figure goes with the first.
            for (size_t l = 0; l < loops.size(); ++l) {
                std::vector<BYTE> closedTypes = loops[l].types;
                closedTypes.back() = BYTE(closedTypes.back() | PathPointTypeCloseSubpath);
                figures.push_back(std::make_unique<GraphicsPath>(loops[l].points.data(), closedTypes.data(),
                                                                 INT(loops[l].points.size()), FillModeAlternate));
                if (l > 0 && companionIterator)
                    companionFigures.push_back(std::make_unique<GraphicsPath>());
            }
        }

        for (const Loop& loop : loops) {
            // A figure without area (a closed line, a figure drawn out and back) covers nothing:
            // its ring stays empty, so it crosses nothing and never stays in a result.
            if (!EnclosesArea(loop.points, loop.types))
                rings.push_back(std::make_unique<CVertexRing>());
            else
                rings.push_back(BuildRing(loop.points, loop.types, companionPoints));
        }
    }
}

void CBooleanPath::GetLinearAproximations(Rings& rings)
{
    GraphicsPath curve;
    for (auto& ring : rings) {
        CVertex* firstOn = nullptr;
        CVertex* previous = nullptr;
        for (CVertex* v = ring->First(); v; v = NextSearched(v)) {
            v->approximation.clear();
            const CVertex* next = NextOriginal(*ring, v);
            if (!v->curved) {
                v->approximation = {v->point, next->point};
            } else {
                const CVertex* c2 = NextOriginal(*ring, next);
                const CVertex* end = NextOriginal(*ring, c2);
                curve.Reset();
                curve.AddBezier(v->point, next->point, c2->point, end->point);
                curve.Flatten(nullptr, kFlatness);
                v->approximation = ReadPoints(curve);
                if (v->approximation.size() < 2)
                    v->approximation = {v->point, end->point};
            }
            if (previous) {
                previous->after = v->approximation[1];
                v->before = previous->approximation[previous->approximation.size() - 2];
            } else {
                firstOn = v;
            }
            previous = v;
        }
        if (firstOn) {
            previous->after = firstOn->approximation[1];
            firstOn->before = previous->approximation[previous->approximation.size() - 2];
        }
    }
}

void CBooleanPath::FindCrossings()
{
    int total = 0;
    for (const auto& ring : m_firstRings)
        total += ring->Size();
    const int step = total / 180;
    int counter = 0, percent = 15;

    // The second input's segments with their bounds, in search order; crossings inserted during
    // the search carry no approximation and are never searched.
    struct Segment {
        CVertexRing* ring;
        CVertex* vertex;
        Bounds bounds;
    };
    std::vector<Segment> segments;
    for (auto& ring : m_secondRings)
        for (CVertex* b = ring->First(); b; b = NextSearched(b))
            if (HasApproximation(b))
                segments.push_back({ring.get(), b, BoundsOf(b->approximation)});
    const SegmentGrid grid(segments);

    std::vector<Record> records;
    std::vector<std::uint32_t> candidates;
    for (auto& firstRing : m_firstRings) {
        for (CVertex* a = firstRing->First(); a; a = NextSearched(a)) {
            if (m_progress) {
                if (counter == step) {
                    ++percent;
                    counter = 0;
                    if (percent <= 75)
                        SetProgressPercent(percent);
                } else {
                    ++counter;
                }
            }
            if (!HasApproximation(a))
                continue;
            const Bounds aBounds = BoundsOf(a->approximation);
            // The second's segments near this one, in search order.
            grid.Near(aBounds, candidates);
            for (const std::uint32_t index : candidates) {
                const Segment& s = segments[index];
                if (!Overlap(aBounds, s.bounds))
                    continue;
                CVertex* b = s.vertex;
                const std::vector<PointF>& A = a->approximation;
                const std::vector<PointF>& B = b->approximation;
                records.clear();
                for (size_t i = 0; i + 1 < A.size(); ++i) {
                    const PointF& p = A[i];
                    const PointF& p2 = A[i + 1];
                    const REAL rx = p2.X - p.X, ry = p2.Y - p.Y;
                    for (size_t j = 0; j + 1 < B.size(); ++j) {
                        const PointF& q = B[j];
                        const PointF& q2 = B[j + 1];
                        const REAL sx = q2.X - q.X, sy = q2.Y - q.Y;
                        const REAL den = ry * sx - rx * sy;
                        // Segments nearly on one line that still cross inside both, as their
                        // points stand, belong to outlines a hair apart that change sides there (a
                        // copy moved by a fraction of a pixel): they cross where they do, since
                        // moving the crossing onto an end of either would leave to rounding whether
                        // it is found at all.
                        const bool shallow = CrossInside(p, p2, q, q2) && NearlyOnOneLine(p, p2, q, q2);
                        // Segments on one line meet only at their ends, found from the segments
                        // that go on from there; rounding must not make them cross.
                        if (!shallow && RecordOverlap(a, i, p, p2, b, j, q, q2))
                            continue;
                        REAL t = ((q.Y - p.Y) * sx + (p.X - q.X) * sy) / den;
                        REAL u = (rx * (p.Y - q.Y) + ry * (q.X - p.X)) / -den;
                        if (shallow)
                            ShallowCrossing(p, p2, q, q2, t, u);
                        if (!std::isfinite(t))
                            continue;
                        if (!shallow)
                            SnapToEnds(p, p2, q, q2, t, u);
                        if (!(t >= 0.0f && t <= 1.0f && u >= 0.0f && u <= 1.0f))
                            continue;
                        // At a segment end the crossing is that end exactly, so that the same
                        // point found from both segments meeting there compares equal.
                        PointF x;
                        if (t == 0.0f)
                            x = p;
                        else if (t == 1.0f)
                            x = p2;
                        else if (u == 0.0f)
                            x = q;
                        else if (u == 1.0f)
                            x = q2;
                        else
                            x = PointF(REAL(p.X + double(t) * rx), REAL(p.Y + double(t) * ry));
                        const bool strict = t > 0.0f && t < 1.0f && u > 0.0f && u < 1.0f;
                        if (strict || TouchCrosses(*firstRing, a, i, t, *s.ring, b, j, u, x))
                            records.push_back({x, double(t), double(u)});
                    }
                }
                if (records.empty())
                    continue;
                for (const Record& r : records)
                    InsertRecord(*firstRing, a, *s.ring, b, r);
            }
        }
    }
    for (Rings* rings : {&m_firstRings, &m_secondRings})
        for (auto& ring : *rings)
            for (CVertex* v = ring->First(); v; v = v->next)
                JoinStretches(v);
}

bool CBooleanPath::RecordOverlap(CVertex* a, size_t i, const PointF& p, const PointF& p2, CVertex* b, size_t j,
                                 const PointF& q, const PointF& q2)
{
    // Two segments on one line that overlap along a stretch: the stretch lies on both outlines.
    if (!NearlyOnOneLine(p, p2, q, q2))
        return false;
    const double rx = double(p2.X) - p.X, ry = double(p2.Y) - p.Y;
    const double sx = double(q2.X) - q.X, sy = double(q2.Y) - q.Y;
    const double r2 = rx * rx + ry * ry, s2 = sx * sx + sy * sy;
    const double hair = Hair(p, p2);
    const double rl = std::sqrt(r2);
    auto along = [](const PointF& v, const PointF& from, double dx, double dy, double length2) {
        return ((double(v.X) - from.X) * dx + (double(v.Y) - from.Y) * dy) / length2;
    };
    const double tq = along(q, p, rx, ry, r2), tq2 = along(q2, p, rx, ry, r2);
    const double lowA = std::max(0.0, std::min(tq, tq2)), highA = std::min(1.0, std::max(tq, tq2));
    if ((highA - lowA) * rl <= hair)
        return true;
    const double up = along(p, q, sx, sy, s2), up2 = along(p2, q, sx, sy, s2);
    const double lowB = std::max(0.0, std::min(up, up2)), highB = std::min(1.0, std::max(up, up2));
    a->along.emplace_back(double(i) + lowA, double(i) + highA);
    b->along.emplace_back(double(j) + lowB, double(j) + highB);
    return true;
}

namespace {

// The vertices of one pass of a ring through v's point: v and its neighbours either way that
// stand on the same point (a closed ring's last and first vertices, crossings inserted there).
void PassOf(const CVertexRing& ring, CVertex* v, std::vector<CVertex*>& pass)
{
    pass.assign(1, v);
    const int limit = ring.Size();
    CVertex* w = ring.Next(v);
    for (int guard = 0; guard < limit && w != v && w->point == v->point; ++guard, w = ring.Next(w))
        pass.push_back(w);
    if (w == v)
        return;   // the whole ring stands on the point
    w = ring.Prev(v);
    for (int guard = 0; guard < limit && w->point == v->point; ++guard, w = ring.Prev(w))
        pass.push_back(w);
}

bool InPass(const std::vector<CVertex*>& pass, const CVertex* v)
{
    return std::find(pass.begin(), pass.end(), v) != pass.end();
}

} // namespace

CVertex* CBooleanPath::SecondCrossingAt(CVertexRing& ring, CVertex* v)
{
    // A crossing inserted on a segment gets a partner right after it, on the same segment.
    CVertex copy;
    copy.point = v->point;
    copy.crossing = true;
    if (v->crossing && !v->onVertex) {
        copy.type = v->type;
        copy.role = v->role;
        copy.curved = v->curved;
        copy.parameter = v->parameter;
        return ring.InsertAfter(v, copy);
    }
    // On a vertex of the input: just inside the line that starts there, or the line that ends
    // there, so that every Bezier keeps its points together.
    copy.type = 1;
    if (!v->curved && v != ring.Last()) {
        copy.parameter = 1e-9;   // before any later crossing on that line
        return ring.InsertAfter(v, copy);
    }
    CVertex* before = ring.Prev(v);
    if (v != ring.First() && before->role != 1 && !before->curved) {
        copy.parameter = 1.0 - 1e-9;
        return ring.InsertBefore(v, copy);
    }
    return nullptr;
}

void CBooleanPath::InsertRecord(CVertexRing& firstRing, CVertex* a, CVertexRing& secondRing, CVertex* b,
                                const Record& record)
{
    // One crossing for each pair of passes of the two rings through the point: a crossing met
    // from two segments (a vertex of one outline on an edge of the other, or on a joint of a
    // flattened curve) is inserted once, while a ring that passes the point twice (a figure
    // touching itself there) gets one for each pass, so that the marks alternate round both.
    CVertex crossing;
    crossing.point = record.point;
    crossing.crossing = true;

    const int firstSize = firstRing.Size();
    crossing.parameter = record.t;
    CVertex* va = AddPathIntersection(firstRing, a, firstRing.Last(), crossing);
    const bool firstNew = firstRing.Size() != firstSize;

    const int secondSize = secondRing.Size();
    crossing.parameter = record.u;
    CVertex* vb = AddPathIntersection(secondRing, b, secondRing.Last(), crossing);
    const bool secondNew = secondRing.Size() != secondSize;

    std::vector<CVertex*> passA, passB;
    PassOf(firstRing, va, passA);
    PassOf(secondRing, vb, passB);
    bool known = false;
    for (const CVertex* v : passA)
        known = known || (v->twin && v->twinRing == &secondRing && InPass(passB, v->twin));

    // The vertex that stands for the crossing in each ring, a new one beside it when it already
    // stands for a crossing with another pass.
    CVertex* ua = known ? nullptr : va->twin ? SecondCrossingAt(firstRing, va) : va;
    CVertex* ub = !ua ? nullptr : vb->twin ? SecondCrossingAt(secondRing, vb) : vb;
    if (!ua || !ub) {
        // Nothing new to link: undo what this record added.
        if (ua && ua != va)
            firstRing.Remove(ua);
        auto undo = [](CVertexRing& ring, CVertex* v, bool added) {
            if (v->twin)
                return;
            if (added) {
                ring.Remove(v);
            } else {
                v->crossing = v->onVertex = false;
                v->parameter = 0;
            }
        };
        undo(firstRing, va, firstNew);
        undo(secondRing, vb, secondNew);
        return;
    }
    ua->twin = ub;
    ua->twinRing = &secondRing;
    ub->twin = ua;
    ub->twinRing = &firstRing;
}

CVertex* CBooleanPath::AddPathIntersection(CVertexRing& ring, CVertex* start, CVertex* /*end*/,
                                           const CVertex& crossing)
{
    if (start->curved && start->role != 1) {
        CVertex* c1 = NextOriginal(ring, start);
        CVertex* c2 = NextOriginal(ring, c1);
        CVertex* e = NextOriginal(ring, c2);
        const CBezierCurve curve(start->point, c1->point, c2->point, e->point);
        const double t = curve.GetClosestTOnCurveFromPoint(crossing.point);
        if (t == 0.0) {
            MarkOnVertex(start, crossing.parameter);
            return start;
        }
        if (t == 1.0) {
            CVertex* target = OnVertexTarget(ring, e);
            MarkOnVertex(target, crossing.parameter);
            return target;
        }
        CVertex c = crossing;
        c.parameter = t;
        c.role = 2;
        c.type = 3;
        c.curved = 1;
        CVertex* last = c2;
        CVertex* w = ring.Next(c2);
        for (int guard = ring.Size(); guard > 0 && w != e && w->crossing && !w->onVertex && w->parameter < t;
             --guard) {
            last = w;
            w = ring.Next(w);
        }
        if (w->point == c.point)
            return w;
        return ring.InsertAfter(last, c);
    }

    CVertex c = crossing;
    c.type = 1;
    c.role = 0;
    c.curved = 0;
    if (c.point == start->point) {
        MarkOnVertex(start, c.parameter);
        return start;
    }
    CVertex* next = ring.Next(start);
    if (c.point == next->point) {
        if (next->crossing && !next->onVertex)
            return next;   // a crossing inserted there before stays one
        CVertex* target = OnVertexTarget(ring, next);
        MarkOnVertex(target, c.parameter);
        return target;
    }
    CVertex* last = start;
    CVertex* w = next;
    for (int guard = ring.Size(); guard > 0 && w->crossing && !w->onVertex; --guard) {
        if (w->parameter > c.parameter || w->parameter == 0.0)
            return ring.InsertBefore(w, c);
        last = w;
        w = ring.Next(w);
    }
    if (w->point == c.point) {
        CVertex* target = OnVertexTarget(ring, w);
        MarkOnVertex(target, c.parameter);
        return target;
    }
    return ring.InsertAfter(last, c);
}

bool CBooleanPath::TouchCrosses(const CVertexRing& firstRing, const CVertex* a, size_t i, float t,
                                const CVertexRing& secondRing, const CVertex* b, size_t j, float u,
                                const PointF& x) const
{
    PointF a1, a2, b1, b2;
    Neighbours(firstRing, a, i, t, x, a1, a2);
    Neighbours(secondRing, b, j, u, x, b1, b2);
    const double da1 = Direction(x, a1), da2 = Direction(x, a2);
    const double db1 = Direction(x, b1), db2 = Direction(x, b2);
    const bool same1 = SameDirection(db1, da1) || SameDirection(db1, da2);
    const bool same2 = SameDirection(db2, da1) || SameDirection(db2, da2);

    if (!same1 && !same2) {
        // The outlines cross when the second's two directions lie on either side of the first's.
        const int inside = int(InSector(db1, da1, da2)) + int(InSector(db2, da1, da2));
        const int outside = int(InSector(db1, da2, da1)) + int(InSector(db2, da2, da1));
        return inside == 1 && outside == 1;
    }
    if (same1 && same2)
        return false;   // the second runs along the first on both sides

    // The second runs along the first on one side: a crossing when its other side leaves the
    // first input there. The side is judged at x itself, from the directions: the far end of the
    // other segment may lie outside although the segment runs inside the first input from x
    // (two rooms sharing part of an edge and a corner stretch).
    const double other = same1 ? db2 : db1;
    const double common = same1 ? db1 : db2;
    const double rest = SameDirection(common, da1) ? da2 : da1;   // the first's direction not shared
    if (SameDirection(rest, common))
        return false;   // a zero-width spike of the first input: no crossing
    // Which of the two sectors between the first's directions is inside it: probe on the
    // bisector of the sector from the shared direction to the other, close to x.
    double width = rest - common;
    if (width < 0)
        width += kTwoPi;
    const double mid = common + width / 2;
    const double reach = std::min(CUtilities::GetLineLength(x, a1), CUtilities::GetLineLength(x, a2));
    const double distance = std::min(0.5, reach / 4);
    const PointF probe(REAL(x.X + distance * std::cos(mid)), REAL(x.Y + distance * std::sin(mid)));
    bool sectorInside = InFill(m_firstPath, probe);
    // Another figure of the first input with a corner at x (two rooms meeting at a corner) may
    // cover part of the probed sector: its share is taken out, by the side its own outline
    // turns to there, so that the sector is judged against this figure alone.
    const double towards = mid >= kTwoPi ? mid - kTwoPi : mid;   // the probe's direction
    for (const auto& [ring, v] : FiguresAt(x)) {
        if (ring == &firstRing)
            continue;
        PointF earlier, later;
        Neighbours(*ring, v, 0, 0.0f, x, earlier, later);
        if (earlier == x || later == x)
            continue;
        const double d1 = Direction(x, earlier), d2 = Direction(x, later);
        if (SameDirection(d1, d2) || SameDirection(towards, d1) || SameDirection(towards, d2))
            continue;
        const bool inside = RingArea(*ring) > 0 ? InSector(towards, d2, d1) : InSector(towards, d1, d2);
        sectorInside = sectorInside != inside;
    }
    const bool otherInSector = InSector(other, common, rest);
    return otherInSector != sectorInside;
}

std::vector<std::pair<const CVertexRing*, const CVertex*>> CBooleanPath::FiguresAt(const PointF& x) const
{
    if (!m_cornersMade) {
        m_cornersMade = true;
        for (const auto& ring : m_firstRings)
            for (const CVertex* v = ring->First(); v; v = v->next)
                if (HasApproximation(v))
                    m_corners.push_back({v->point, {ring.get(), v}});
        std::sort(m_corners.begin(), m_corners.end(),
                  [](const auto& a, const auto& b) { return PointLess(a.first, b.first); });
    }
    std::vector<std::pair<const CVertexRing*, const CVertex*>> found;
    auto it = std::lower_bound(m_corners.begin(), m_corners.end(), x,
                               [](const auto& entry, const PointF& p) { return PointLess(entry.first, p); });
    for (; it != m_corners.end() && it->first == x; ++it)
        if (std::none_of(found.begin(), found.end(), [&](const auto& f) { return f.first == it->second.first; }))
            found.push_back(it->second);
    return found;
}

double CBooleanPath::RingArea(const CVertexRing& ring) const
{
    size_t index = 0;
    while (index < m_firstRings.size() && m_firstRings[index].get() != &ring)
        ++index;
    if (m_firstAreas.size() != m_firstRings.size())
        m_firstAreas.assign(m_firstRings.size(), std::nan(""));
    if (index < m_firstAreas.size() && !std::isnan(m_firstAreas[index]))
        return m_firstAreas[index];
    double twice = 0;
    for (const CVertex* v = ring.First(); v; v = v->next) {
        if (!HasApproximation(v))
            continue;
        for (size_t k = 0; k + 1 < v->approximation.size(); ++k) {
            const PointF& a = v->approximation[k];
            const PointF& b = v->approximation[k + 1];
            twice += double(a.X) * b.Y - double(b.X) * a.Y;
        }
    }
    if (index < m_firstAreas.size())
        m_firstAreas[index] = twice / 2;
    return twice / 2;
}

namespace {

bool HasCrossing(const CVertexRing& ring);

// A point of a line piece of the ring (between consecutive vertices, crossings included) that
// does not run along the other outline, in the middle of the longest part beside it, and the
// vertex that ends the piece; null when there is none.
CVertex* LineBeside(const CVertexRing& ring, PointF& point)
{
    for (CVertex* v = ring.First(); v && v != ring.Last(); v = v->next) {
        if (v->role == 1 || v->curved)
            continue;
        CVertex* to = ring.Next(v);
        if (to->role == 1)
            continue;
        // The piece's parameters on the line that holds it.
        const CVertex* owner = v;
        for (int guard = ring.Size(); guard > 0 && owner->crossing && !owner->onVertex; --guard)
            owner = ring.Prev(owner);
        if (owner->curved || !HasApproximation(owner))
            continue;
        const double low = owner == v ? 0.0 : v->parameter;
        const double high = to->crossing && !to->onVertex ? to->parameter : 1.0;
        double gapLow = low, gapHigh = high;
        if (high <= low || !LongestGap(owner, low, high, gapLow, gapHigh))
            continue;
        const PointF& a = owner->approximation[0];
        const PointF& b = owner->approximation[1];
        if ((gapHigh - gapLow) * CUtilities::GetLineLength(a, b) < kBesideLength)
            continue;   // a part left by rounding
        const double at = (gapLow + gapHigh) / 2;
        point = PointF(REAL(a.X + at * (double(b.X) - a.X)), REAL(a.Y + at * (double(b.Y) - a.Y)));
        return to;
    }
    return nullptr;
}

} // namespace

bool CBooleanPath::KnownOnOther(const CVertexRing& ring, const CVertex* v) const
{
    if (!HasApproximation(v))
        return false;
    if (Covers(v, 0, 1e-6))
        return true;   // a stretch along the other starts here
    const CVertex* previous = PrevApproximated(ring, v);
    if (previous == v || previous->approximation.back() != v->point)
        return false;
    const double end = double(previous->approximation.size() - 1);
    return Covers(previous, end - 1e-6, end);   // or ends here
}

CVertex* CBooleanPath::ProbeAlongRing(CVertexRing& ring, GraphicsPath* other, PointF& probe) const
{
    // The ring between consecutive vertices of its outline (its own on-curve vertices and the
    // crossings inserted so far, which on a curve follow its control points in the order of their
    // parameter): a probe off the other outline gives the state up to the piece's end, where the
    // marking then starts. A piece that the crossing search found running along the other
    // outline throughout needs no probe. A line is probed 1.5 map pixels from its start (or in
    // the middle of its longest part beside the other outline), and when that lies on the other
    // outline, once more at its middle.
    auto found = [&](const PointF& p) {
        if (OnOutline(other, p))
            return false;
        probe = p;
        return true;
    };
    for (CVertex* s = ring.First(); s && s != ring.Last(); s = s->next) {
        if (s->role == 1 || (s->crossing && !s->onVertex))
            continue;
        if (!s->curved) {
            CVertex* from = s;
            double low = 0;
            for (int guard = ring.Size(); guard > 0; --guard) {
                CVertex* to = ring.Next(from);
                const bool inserted = to->crossing && !to->onVertex;
                const double high = inserted ? std::clamp(to->parameter, low, 1.0) : 1.0;
                const double length = CUtilities::GetLineLength(from->point, to->point);
                double gapLow = low, gapHigh = high;
                if (length > 0 && LongestGap(s, low, high, gapLow, gapHigh)) {
                    if (gapLow > low + 1e-9 || gapHigh < high - 1e-9) {
                        // Partly along the other outline: the middle of the longest part beside it.
                        const double at = (gapLow + gapHigh) / 2;
                        const PointF p(REAL(s->point.X + at * (double(s->approximation[1].X) - s->point.X)),
                                       REAL(s->point.Y + at * (double(s->approximation[1].Y) - s->point.Y)));
                        if (found(p))
                            return to;
                    } else {
                        const double first = std::min(kProbeDistance, length / 2);
                        if (found(CUtilities::GetPointAlongLine(from->point, to->point, first)) ||
                            (length > 2 * kProbeDistance &&
                             found(CUtilities::GetPointAlongLine(from->point, to->point, length / 2))))
                            return to;
                    }
                }
                if (!inserted)
                    break;
                from = to;
                low = high;
            }
            continue;
        }
        CVertex* c1 = ring.Next(s);
        CVertex* c2 = ring.Next(c1);
        if (c1->role != 1 || c2->role != 1)
            continue;
        double gapLow = 0, gapHigh = 0;
        if (HasApproximation(s) &&
            !LongestGap(s, 0, double(s->approximation.size() - 1), gapLow, gapHigh))
            continue;   // the same curve is part of the other outline
        const CBezierCurve curve(s->point, c1->point, c2->point, NextOriginal(ring, c2)->point);
        double low = 0;
        CVertex* to = ring.Next(c2);
        for (int guard = ring.Size(); guard > 0; --guard) {
            const bool inserted = to->crossing && !to->onVertex;
            const double high = inserted ? to->parameter : 1.0;
            for (int f = 1; f < kRingSamples && high > low; ++f)
                if (found(curve.BezierPointFromT(low + (high - low) * f / kRingSamples)))
                    return to;
            if (!inserted)
                break;
            low = high;
            to = ring.Next(to);
        }
    }
    return nullptr;
}

void CBooleanPath::MarkIntersections(Rings& rings, GraphicsPath* other, bool invert)
{
    std::vector<int>& sides = &rings == &m_firstRings ? m_firstSides : m_secondSides;
    sides.assign(rings.size(), 0);
    for (size_t r = 0; r < rings.size(); ++r) {
        CVertexRing* ring = rings[r].get();
        if (!ring->First())
            continue;
        CVertex* start = nullptr;
        bool inside = false;
        for (CVertex* v = ring->First(); v; v = v->next) {
            if (v->role == 1 || KnownOnOther(*ring, v) || OnOutline(other, v->point))
                continue;
            start = v;
            inside = InFill(other, v->point);
            break;
        }
        if (!start) {
            // Every vertex lies on the other outline: probe along the segments.
            PointF probe;
            start = ProbeAlongRing(*ring, other, probe);
            if (start)
                inside = InFill(other, probe);
        }
        bool state = !inside != invert;
        if (start) {
            sides[r] = inside ? 1 : -1;
        } else if (PointF beside; HasCrossing(*ring) && (start = LineBeside(*ring, beside)) != nullptr) {
            // The ring keeps within the pen of the other outline but crosses it (a copy moved by
            // a fraction of a pixel): a point of a line beside the other outline tells, by the
            // exact area, which side the ring is on there.
            inside = InFill(other, beside);
            state = !inside != invert;
        } else {
            // The whole ring runs along the other outline.
            start = ring->First();
            state = !invert;
        }
        CVertex* v = start;
        do {
            if (v->crossing) {
                v->entering = state;
                state = !state;
            }
            v = ring->Next(v);
        } while (v != start);
    }
}

void CBooleanPath::SplitBezierIntersections(Rings& rings)
{
    for (auto& ring : rings) {
        CVertex* v = ring->First();
        while (v) {
            const bool runStart = v->crossing && !v->onVertex && v->role == 2 && v->parameter != 0.0;
            CVertex* c2 = ring->Prev(v);
            CVertex* c1 = ring->Prev(c2);
            if (!runStart || c2->role != 1 || c1->role != 1 || c2->crossing || c1->crossing) {
                v = v->next;
                continue;
            }
            CVertex* s = ring->Prev(c1);
            std::vector<CVertex*> run;
            CVertex* e = v;
            for (int guard = ring->Size(); guard > 0 && e->crossing && !e->onVertex; --guard) {
                run.push_back(e);
                e = ring->Next(e);
            }

            CBezierCurve remaining(s->point, c1->point, c2->point, e->point);
            std::vector<CBezierCurve> pieces;
            for (CVertex* x : run) {
                CBezierCurve left, right;
                remaining.SplitBezier(x->point, left, right);
                pieces.push_back(left);
                remaining = right;
            }
            pieces.push_back(remaining);

            ring->Remove(c1);
            ring->Remove(c2);
            CVertex control;
            control.type = 3;
            control.role = 1;
            control.curved = 1;
            for (size_t k = 0; k < pieces.size(); ++k) {
                CVertex* joint = k < run.size() ? run[k] : e;
                control.point = pieces[k].P1;
                ring->InsertBefore(joint, control);
                control.point = pieces[k].P2;
                ring->InsertBefore(joint, control);
            }
            if (e == ring->First())
                break;   // the run wrapped past the ring's end
            v = e;
        }
    }
}

// ---------------------------------------------------------------- traversal

namespace {

// Whether the Bezier points of a figure's types (start first) come in groups of three.
bool BezierGroupsValid(const std::vector<BYTE>& types)
{
    size_t i = 1;
    while (i < types.size()) {
        if ((types[i] & 7) != 3) {
            ++i;
            continue;
        }
        if (i + 2 >= types.size() || (types[i + 1] & 7) != 3 || (types[i + 2] & 7) != 3)
            return false;
        i += 3;
    }
    return true;
}

// Last resort for a figure whose groups are still broken: a Bezier point that does not complete
// a group of three becomes a line point, so the path stays well formed.
void MakeBezierGroupsValid(std::vector<BYTE>& types)
{
    size_t i = 1;
    while (i < types.size()) {
        if ((types[i] & 7) == 3 && i + 2 < types.size() && (types[i + 1] & 7) == 3 && (types[i + 2] & 7) == 3) {
            i += 3;
            continue;
        }
        if ((types[i] & 7) == 3)
            types[i] = BYTE((types[i] & ~7) | 1);
        ++i;
    }
}

// Where two outlines run together along a stretch, the crossing stands at one end of the stretch,
// so the walk may go along it on one outline and straight back on the other: a spike of no area
// whose tip lies outside the result's area. Walks that meet a vertex twice leave repeated points.
// And a figure that crosses nothing but runs along another figure's outline (a room cut out
// against the wall of another) leaves that stretch in both. These pieces are taken out of the
// result; the alternate fill stays as it was, and every curve that encloses something is kept.

// One segment of a closed figure, from its start to the next piece's start.
struct Piece {
    PointF start;
    bool curve = false;
    PointF c1, c2;   // control points of a curve
};

using PieceRing = std::vector<Piece>;

bool ZeroLength(const Piece& piece, const PointF& end)
{
    return SamePosition(piece.start, end) &&
           (!piece.curve || (SamePosition(piece.start, piece.c1) && SamePosition(piece.start, piece.c2)));
}

// Whether the line s-e followed by the line e-f turns straight back.
bool TurnsBack(const PointF& s, const PointF& e, const PointF& f)
{
    const double ax = double(e.X) - s.X, ay = double(e.Y) - s.Y;
    const double bx = double(f.X) - e.X, by = double(f.Y) - e.Y;
    if (ax * bx + ay * by >= 0)
        return false;
    const double longer = std::max(std::hypot(ax, ay), std::hypot(bx, by));
    return std::fabs(ax * by - ay * bx) <= Hair(s, f) * longer;
}

// Whether the curve q runs back along the curve p, which ends where q starts.
bool RetracesCurve(const Piece& p, const Piece& q, const PointF& qEnd)
{
    return p.curve && q.curve && SamePosition(q.c1, p.c2) && SamePosition(q.c2, p.c1) && SamePosition(qEnd, p.start);
}

PieceRing ToPieces(const std::vector<PointF>& points, const std::vector<BYTE>& types)
{
    PieceRing pieces;
    if (points.empty())
        return pieces;
    PointF current = points.front();
    size_t i = 1;
    while (i < points.size()) {
        Piece piece;
        piece.start = current;
        if (IsBezierKind(types[i]) && i + 2 < points.size()) {
            piece.curve = true;
            piece.c1 = points[i];
            piece.c2 = points[i + 1];
            current = points[i + 2];
            i += 3;
        } else {
            current = points[i];
            ++i;
        }
        pieces.push_back(piece);
    }
    if (current != points.front()) {
        Piece closing;   // the closing side, a line back to the start
        closing.start = current;
        pieces.push_back(closing);
    }
    return pieces;
}

// The figure's points and types, starting and ending on its first piece's start, closed.
void FromPieces(const PieceRing& ring, std::vector<PointF>& points, std::vector<BYTE>& types)
{
    points.clear();
    types.clear();
    if (ring.empty())
        return;
    points.push_back(ring.front().start);
    types.push_back(BYTE(PathPointTypeStart));
    for (size_t k = 0; k < ring.size(); ++k) {
        const PointF& end = ring[(k + 1) % ring.size()].start;
        if (ring[k].curve) {
            points.insert(points.end(), {ring[k].c1, ring[k].c2, end});
            types.insert(types.end(), 3, BYTE(PathPointTypeBezier));
        } else {
            points.push_back(end);
            types.push_back(BYTE(PathPointTypeLine));
        }
    }
    types.back() = BYTE(types.back() | PathPointTypeCloseSubpath);
}

// Whether a figure without spikes can enclose an area: three sides, or a curve.
bool Encloses(const PieceRing& ring)
{
    return ring.size() >= 3 || std::any_of(ring.begin(), ring.end(), [](const Piece& p) { return p.curve; });
}

// Takes zero-length pieces and spikes out of a closed figure; false when nothing changed.
bool RemoveSpikes(PieceRing& ring)
{
    bool changed = false;
    for (bool again = true; again;) {
        again = false;
        size_t k = 0;
        while (k < ring.size()) {
            const size_t m = ring.size();
            const size_t k1 = (k + 1) % m;
            const Piece& p = ring[k];
            const PointF end = ring[k1].start;
            size_t erase[2];
            size_t count = 0;
            if (ZeroLength(p, end)) {
                erase[count++] = k;
            } else if (m >= 2) {
                const Piece& q = ring[k1];
                const PointF qEnd = ring[(k + 2) % m].start;
                if (!p.curve && !q.curve && TurnsBack(p.start, end, qEnd)) {
                    erase[count++] = k1;   // p now leads straight to q's end
                } else if (RetracesCurve(p, q, qEnd)) {
                    erase[count++] = k;
                    erase[count++] = k1;
                }
            }
            if (count == 0) {
                ++k;
                continue;
            }
            if (count == 2 && erase[0] < erase[1])
                std::swap(erase[0], erase[1]);
            for (size_t e = 0; e < count; ++e) {
                ring.erase(ring.begin() + std::ptrdiff_t(erase[e]));
                if (erase[e] < k)
                    --k;
            }
            // The piece before the removed ones has a new neighbour: look at it again.
            if (k > 0)
                --k;
            changed = again = true;
        }
    }
    return changed;
}

bool EnclosesArea(const std::vector<PointF>& points, const std::vector<BYTE>& types)
{
    if (points.size() < 3)
        return false;
    // All points (control points too) on one line: no curve through them encloses anything.
    size_t far = 0;
    double farthest = 0;
    for (size_t k = 1; k < points.size(); ++k) {
        const double d = std::hypot(double(points[k].X) - points[0].X, double(points[k].Y) - points[0].Y);
        if (d > farthest) {
            farthest = d;
            far = k;
        }
    }
    if (farthest <= Hair(points[0], points[0]))
        return false;
    const double ux = (double(points[far].X) - points[0].X) / farthest;
    const double uy = (double(points[far].Y) - points[0].Y) / farthest;
    const double hair = Hair(points[0], points[far]);
    bool collinear = true;
    for (const PointF& p : points) {
        if (std::fabs((double(p.X) - points[0].X) * uy - (double(p.Y) - points[0].Y) * ux) > hair) {
            collinear = false;
            break;
        }
    }
    if (collinear)
        return false;
    // Lines drawn out and straight back enclose nothing either.
    PieceRing ring = ToPieces(points, types);
    RemoveSpikes(ring);
    return Encloses(ring);
}

// Rewrites a closed figure without its spikes and repeated points (a figure without any stays as
// it is); false when no area is left.
bool CleanFigure(std::vector<PointF>& points, std::vector<BYTE>& types)
{
    PieceRing ring = ToPieces(points, types);
    if (!RemoveSpikes(ring))
        return true;
    if (!Encloses(ring))
        return false;
    FromPieces(ring, points, types);
    return true;
}

// The same figure walked the other way round.
PieceRing Reversed(const PieceRing& ring)
{
    const size_t m = ring.size();
    PieceRing reversed(m);
    for (size_t k = 0; k < m; ++k) {
        Piece& r = reversed[m - 1 - k];
        r.start = ring[(k + 1) % m].start;
        r.curve = ring[k].curve;
        r.c1 = ring[k].c2;
        r.c2 = ring[k].c1;
    }
    return reversed;
}

// Two figures run along the same stretch: pieces p of the one and q of the other, the point x at
// one end of the stretch that lies on both, and whether they run the same way.
struct SharedStretch {
    size_t p = 0, q = 0;
    PointF x;
    bool sameWay = false;
};

bool FindSharedStretch(const PieceRing& a, const PieceRing& b, SharedStretch& shared)
{
    for (size_t i = 0; i < a.size(); ++i) {
        const Piece& p = a[i];
        const PointF& pEnd = a[(i + 1) % a.size()].start;
        for (size_t j = 0; j < b.size(); ++j) {
            const Piece& q = b[j];
            const PointF& qEnd = b[(j + 1) % b.size()].start;
            if (p.curve || q.curve) {
                // A curve is shared only whole, walked either way.
                if (!p.curve || !q.curve || ZeroLength(p, pEnd))
                    continue;
                const bool same = SamePosition(p.start, q.start) && SamePosition(p.c1, q.c1) &&
                                  SamePosition(p.c2, q.c2) && SamePosition(pEnd, qEnd);
                const bool back = SamePosition(p.start, qEnd) && SamePosition(p.c1, q.c2) &&
                                  SamePosition(p.c2, q.c1) && SamePosition(pEnd, q.start);
                if (same || back) {
                    shared = {i, j, p.start, same};
                    return true;
                }
                continue;
            }
            const double hair = Hair(p.start, pEnd);
            if (std::min(q.start.X, qEnd.X) > std::max(p.start.X, pEnd.X) + hair ||
                std::max(q.start.X, qEnd.X) < std::min(p.start.X, pEnd.X) - hair ||
                std::min(q.start.Y, qEnd.Y) > std::max(p.start.Y, pEnd.Y) + hair ||
                std::max(q.start.Y, qEnd.Y) < std::min(p.start.Y, pEnd.Y) - hair)
                continue;
            const double dx = double(pEnd.X) - p.start.X, dy = double(pEnd.Y) - p.start.Y;
            const double length = std::hypot(dx, dy);
            if (length <= hair || SamePosition(q.start, qEnd))
                continue;
            const double ux = dx / length, uy = dy / length;
            auto across = [&](const PointF& r) { return (double(r.X) - p.start.X) * uy - (double(r.Y) - p.start.Y) * ux; };
            auto along = [&](const PointF& r) { return (double(r.X) - p.start.X) * ux + (double(r.Y) - p.start.Y) * uy; };
            if (std::fabs(across(q.start)) > hair || std::fabs(across(qEnd)) > hair)
                continue;
            const double t0 = along(q.start), t1 = along(qEnd);
            const double low = std::max(0.0, std::min(t0, t1)), high = std::min(length, std::max(t0, t1));
            if (high - low <= hair)
                continue;
            // The stretch's lower end: p's start, or the end of q that lies there.
            PointF x = p.start;
            if (low > 0)
                x = (t0 < t1) ? q.start : qEnd;
            shared = {i, j, x, t1 > t0};
            return true;
        }
    }
    return false;
}

// Splits the line piece k at x when x is not one of its ends; true when it did.
bool SplitAt(PieceRing& ring, size_t k, const PointF& x)
{
    if (ring[k].curve || SamePosition(ring[k].start, x) || SamePosition(ring[(k + 1) % ring.size()].start, x))
        return false;
    Piece piece;
    piece.start = x;
    ring.insert(ring.begin() + std::ptrdiff_t(k + 1), piece);
    return true;
}

// Joins b into a where they run along the same stretch, walking b so that the stretch is run
// once each way, and takes the stretch out; false when they share none. Under the alternate fill
// the joined figure covers what the two did.
bool JoinAlongStretch(PieceRing& a, PieceRing b)
{
    SharedStretch shared;
    if (!FindSharedStretch(a, b, shared))
        return false;
    // In a, the piece that leaves x along the stretch; in b, the piece that arrives at x along it
    // (once b runs the other way). b goes in just before a's piece, so that the stretch is run
    // back and forth in a row and drops out as a spike.
    const size_t leaving = shared.p + (SplitAt(a, shared.p, shared.x) ? 1 : 0);
    size_t arriving;
    if (shared.sameWay) {
        const size_t along = shared.q + (SplitAt(b, shared.q, shared.x) ? 1 : 0);
        b = Reversed(b);
        arriving = b.size() - 1 - along;
    } else {
        SplitAt(b, shared.q, shared.x);
        arriving = shared.q;
    }
    std::rotate(a.begin(), a.begin() + std::ptrdiff_t(leaving), a.end());
    std::rotate(b.begin(), b.begin() + std::ptrdiff_t((arriving + 1) % b.size()), b.end());
    a.insert(a.end(), b.begin(), b.end());
    RemoveSpikes(a);
    return true;
}

// A figure of the result with its companion figure, if it has one, before they go into the
// result paths.
struct ResultFigure {
    enum Source { Walked, FirstInput, SecondInput };
    Source source = Walked;
    std::vector<PointF> points;
    std::vector<BYTE> types;
    bool hasCompanion = false;
    std::vector<PointF> companionPoints;
    std::vector<BYTE> companionTypes;
};

ResultFigure ReadFigure(ResultFigure::Source source, GraphicsPath& path, GraphicsPath* companion)
{
    ResultFigure figure;
    figure.source = source;
    figure.points = ReadPoints(path, &figure.types);
    if (companion) {
        figure.companionPoints = ReadPoints(*companion, &figure.companionTypes);
        figure.hasCompanion = !figure.companionPoints.empty();
    }
    return figure;
}

void AddFigure(GraphicsPath* path, const std::vector<PointF>& points, const std::vector<BYTE>& types)
{
    if (points.empty())
        return;
    GraphicsPath figure(points.data(), types.data(), INT(points.size()), FillModeAlternate);
    path->AddPath(&figure, FALSE);
}

bool BoundsTouch(const std::vector<PointF>& a, const std::vector<PointF>& b)
{
    const Bounds p = BoundsOf(a), q = BoundsOf(b);
    const double hair = Hair(PointF(p.left, p.top), PointF(p.right, p.bottom));
    return !(q.left > p.right + hair || q.right < p.left - hair || q.top > p.bottom + hair || q.bottom < p.top - hair);
}

// Joins figures of the result that run along the same stretch, each pair into one figure without
// that stretch. With companions, a pair is joined only when their companion figures join too, so
// that each figure keeps its companion. Two figures that both stayed whole from the same input
// are left as the input had them.
void JoinAlongStretches(std::vector<ResultFigure>& figures, bool companions)
{
    for (size_t i = 0; i < figures.size(); ++i) {
        for (size_t j = i + 1; j < figures.size();) {
            ResultFigure& f = figures[i];
            const ResultFigure& g = figures[j];
            const bool sameInput = f.source != ResultFigure::Walked && f.source == g.source;
            const bool closed = !f.types.empty() && !g.types.empty() && (f.types.back() & PathPointTypeCloseSubpath) &&
                                (g.types.back() & PathPointTypeCloseSubpath);
            if (sameInput || !closed || (companions && (!f.hasCompanion || !g.hasCompanion)) ||
                !BoundsTouch(f.points, g.points)) {
                ++j;
                continue;
            }
            PieceRing joined = ToPieces(f.points, f.types);
            if (!JoinAlongStretch(joined, ToPieces(g.points, g.types))) {
                ++j;
                continue;
            }
            PieceRing joinedCompanion;
            if (companions) {
                joinedCompanion = ToPieces(f.companionPoints, f.companionTypes);
                if (!JoinAlongStretch(joinedCompanion, ToPieces(g.companionPoints, g.companionTypes)) ||
                    !Encloses(joinedCompanion)) {
                    ++j;
                    continue;
                }
            }
            figures.erase(figures.begin() + std::ptrdiff_t(j));
            if (!Encloses(joined)) {
                // The two covered each other's area exactly: nothing is left of either.
                figures.erase(figures.begin() + std::ptrdiff_t(i));
                j = i + 1;
                if (i >= figures.size())
                    break;
                continue;
            }
            FromPieces(joined, f.points, f.types);
            f.source = ResultFigure::Walked;
            if (companions) {
                FromPieces(joinedCompanion, f.companionPoints, f.companionTypes);
                // Companion figures of straight lines carry no repeated first point.
                if (IsLineKind(f.companionTypes.back())) {
                    f.companionPoints.pop_back();
                    f.companionTypes.pop_back();
                    f.companionTypes.back() = BYTE(f.companionTypes.back() | PathPointTypeCloseSubpath);
                }
            }
            j = i + 1;   // the joined figure may run along one passed over before
        }
    }
}

// The points and types of one result figure.
class FigureBuilder {
public:
    explicit FigureBuilder(const CVertex* start)
    {
        m_points.push_back(start->point);
        m_types.push_back(0);
    }

    const PointF& LastPoint() const { return m_points.back(); }

    void Append(const PointF& point, BYTE type)
    {
        m_points.push_back(point);
        m_types.push_back(type);
    }

    // Closes the figure and appends it to the path; false when it enclosed nothing and was left
    // out.
    bool Finish(GraphicsPath* result)
    {
        if (!BezierGroupsValid(m_types))
            MakeBezierGroupsValid(m_types);
        m_types.front() = 0;
        m_types.back() = BYTE(m_types.back() | 0x80);
        if (!CleanFigure(m_points, m_types))
            return false;
        GraphicsPath figure(m_points.data(), m_types.data(), INT(m_points.size()), FillModeAlternate);
        result->AddPath(&figure, FALSE);
        return true;
    }

private:
    std::vector<PointF> m_points;
    std::vector<BYTE> m_types;
};

void AppendCompanionFigure(GraphicsPath* companionResult, std::vector<PointF>& points)
{
    // Spikes along shared stretches go as in the main figure; a companion that holds too few
    // points to enclose anything stays as it is, since its figure does.
    std::vector<PointF> cleaned = points;
    std::vector<BYTE> cleanedTypes(cleaned.size(), BYTE(PathPointTypeLine));
    if (!cleanedTypes.empty())
        cleanedTypes.front() = BYTE(PathPointTypeStart);
    if (CleanFigure(cleaned, cleanedTypes))
        points.swap(cleaned);
    if (points.size() > 1 && points.back() == points.front())
        points.pop_back();
    if (points.empty())
        return;
    std::vector<BYTE> types(points.size(), BYTE(1));
    types.front() = 0;
    types.back() = BYTE(types.back() | 0x80);
    GraphicsPath figure(points.data(), types.data(), INT(points.size()), FillModeAlternate);
    companionResult->AddPath(&figure, FALSE);
}

bool HasCrossing(const CVertexRing& ring)
{
    for (const CVertex* v = ring.First(); v; v = v->next)
        if (v->crossing)
            return true;
    return false;
}

} // namespace

void CBooleanPath::WalkFigure(CVertex* start, CVertexRing* ring, GraphicsPath* result,
                              GraphicsPath* companionResult)
{
    FigureBuilder figure(start);
    std::vector<PointF> companion{start->point};

    int hops = 0;
    for (const auto& r : m_firstRings)
        hops += r->Size();
    for (const auto& r : m_secondRings)
        hops += r->Size();

    CVertex* current = start;
    for (; hops >= 0; --hops) {
        const bool forward = current->entering;
        CVertex* reached = nullptr;
        CVertex* v = current;
        for (int steps = 0; steps <= ring->Size() && !reached; ++steps) {
            v = forward ? ring->Next(v) : ring->Prev(v);
            // A closed ring's last vertex stands on its first: the one met second is passed over
            // (or, when it is a crossing, reached without adding its point again).
            if (v->point == figure.LastPoint()) {
                if (!forward && v == ring->Last() && !v->crossing)
                    continue;
                if (forward && v == ring->First()) {
                    if (v->crossing)
                        reached = v;
                    continue;
                }
            }
            // A segment takes the type of the vertex it leads to in the ring's own order: walking
            // forwards that is the vertex reached, walking backwards the vertex just left. The
            // ring's first vertex carries the type of the segment after it, so the segment that
            // leads to it from the ring's end is a line.
            BYTE type;
            if (forward)
                type = v == ring->First() ? BYTE(1) : v->type;
            else
                type = ring->Next(v) == ring->First() ? BYTE(1) : ring->Next(v)->type;
            figure.Append(v->point, type);
            if (v->crossing)
                reached = v;
            else if (companionResult && v->inCompanion)
                companion.push_back(v->point);
        }
        if (!reached)
            break;
        if (companionResult && reached->point != companion.front())
            companion.push_back(reached->point);
        if (reached->visited)
            break;
        reached->visited = true;
        if (reached->twin)
            reached->twin->visited = true;
        if (start->visited || !reached->twin || !reached->twinRing)
            break;
        current = reached->twin;
        ring = reached->twinRing;
    }

    if (figure.Finish(result) && companionResult)
        AppendCompanionFigure(companionResult, companion);
}

int CBooleanPath::SideAlong(const CVertexRing& ring, GraphicsPath* own, GraphicsPath* other) const
{
    // Do the two inputs lie on the same side of the ring? Probe across the middle of a segment,
    // on the side of the ring's own input.
    for (const CVertex* v = ring.First(); v; v = NextSearched(v)) {
        const CVertex* c1 = ring.Next(v);
        CBezierCurve segment;
        if (v->curved) {
            const CVertex* c2 = ring.Next(c1);
            segment = CBezierCurve(v->point, c1->point, c2->point, ring.Next(c2)->point);
        } else if (c1->point != v->point) {
            segment = CBezierCurve(v->point, v->point, c1->point, c1->point);
        } else {
            continue;
        }
        const PointF normal = segment.Normal(0.5);
        if (normal.X == 0 && normal.Y == 0)
            continue;
        const PointF mid = segment.BezierPointFromT(0.5);
        const PointF left(REAL(mid.X + kAcrossDistance * normal.X), REAL(mid.Y + kAcrossDistance * normal.Y));
        const PointF right(REAL(mid.X - kAcrossDistance * normal.X), REAL(mid.Y - kAcrossDistance * normal.Y));
        const bool inLeft = InFill(own, left), inRight = InFill(own, right);
        if (inLeft == inRight)
            continue;
        return InFill(other, inLeft ? left : right) ? 0 : 2;
    }
    return 0;
}

void CBooleanPath::GetMergedPath(GraphicsPath* result, GraphicsPath* companionResult)
{
    if (!result)
        return;
    std::vector<ResultFigure> figures;
    for (;;) {
        CVertex* start = nullptr;
        CVertexRing* startRing = nullptr;
        for (auto& ring : m_firstRings) {
            for (CVertex* v = ring->First(); v && !start; v = v->next)
                if (v->crossing && !v->visited)
                    start = v;
            if (start) {
                startRing = ring.get();
                break;
            }
        }
        if (!start)
            break;
        GraphicsPath walked, walkedCompanion;
        WalkFigure(start, startRing, &walked, companionResult ? &walkedCompanion : nullptr);
        if (walked.GetPointCount() > 0)
            figures.push_back(ReadFigure(ResultFigure::Walked, walked, companionResult ? &walkedCompanion : nullptr));
        if (!start->visited) {
            // A walk that could not come back (a malformed ring): never start there again.
            start->visited = true;
        }
    }
    SetProgressPercent(95);

    // A ring without crossings lies wholly inside or outside the other input, or on its outline
    // throughout (the same figure in both inputs). Of such a shared figure only the first input's
    // copy can stay: for a union or an intersection when both inputs lie on the same side of it,
    // for a difference when they lie on either side.
    const bool known = m_operation >= BooleanPathUnion && m_operation <= BooleanPathDifference;
    for (size_t i = 0; known && i < m_firstRings.size(); ++i) {
        const CVertexRing& ring = *m_firstRings[i];
        if (!ring.Last() || HasCrossing(ring))
            continue;
        int side = i < m_firstSides.size() ? m_firstSides[i] : 0;
        if (side == 0)
            side = SideAlong(ring, m_firstPath, m_secondPath);
        const bool inside = side > 0;
        bool stays;
        if (side == 0)          // the same figure bounds both inputs on the same side: one copy
            stays = m_operation != BooleanPathDifference;
        else if (side == 2)     // the two inputs lie on either side of it
            stays = m_operation == BooleanPathDifference;
        else
            stays = m_operation == BooleanPathIntersection ? inside : !inside;
        if (!stays)
            continue;
        GraphicsPath* companion =
            companionResult && i < m_firstCompanionFigures.size() ? m_firstCompanionFigures[i].get() : nullptr;
        figures.push_back(ReadFigure(ResultFigure::FirstInput, *m_firstFigures[i], companion));
    }
    for (size_t i = 0; known && i < m_secondRings.size(); ++i) {
        const CVertexRing& ring = *m_secondRings[i];
        if (!ring.Last() || HasCrossing(ring))
            continue;
        int side = i < m_secondSides.size() ? m_secondSides[i] : 0;
        if (side == 0)
            side = SideAlong(ring, m_secondPath, m_firstPath);
        const bool inside = side > 0;
        const bool stays = (side == 1 || side == -1) && (m_operation == BooleanPathUnion ? !inside : inside);
        if (!stays)
            continue;
        GraphicsPath* companion =
            companionResult && i < m_secondCompanionFigures.size() ? m_secondCompanionFigures[i].get() : nullptr;
        figures.push_back(ReadFigure(ResultFigure::SecondInput, *m_secondFigures[i], companion));
    }

    JoinAlongStretches(figures, companionResult != nullptr);
    for (const ResultFigure& figure : figures) {
        AddFigure(result, figure.points, figure.types);
        if (companionResult && figure.hasCompanion)
            AddFigure(companionResult, figure.companionPoints, figure.companionTypes);
    }
    SetProgressPercent(100);
}
