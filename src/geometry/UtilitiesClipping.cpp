// Polygon clipping through Clipper: union, difference, offset and widening of paths, and the
// crossings of straight segments.
#include "geometry/Utilities.h"
#include "geometry/AreaCentroid.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstddef>
#include <cmath>
#include <memory>
#include <vector>

using namespace Gdiplus;

namespace {

constexpr double kPi = 3.14159265358979323846;

// A pen width truncated to the int the offset takes, kept to the int range (a width that is not a
// number gives 0).
int TruncatedWidth(double width)
{
    if (std::isnan(width))
        return 0;
    if (width <= static_cast<double>(INT_MIN))
        return INT_MIN;
    if (width >= static_cast<double>(INT_MAX))
        return INT_MAX;
    return static_cast<int>(width);
}

// Scales the path in place and flattens it; the tolerance is in map units, so GDI+ gets it scaled too.
void ScaleAndFlatten(GraphicsPath* path, REAL scale, double tolerance)
{
    Matrix matrix(scale, 0.0f, 0.0f, scale, 0.0f, 0.0f);
    path->Flatten(&matrix, REAL(tolerance * scale));
}

// Reads the figures of a flattened path as integer polygons. The path's integer accessor rounds to
// the nearest integer, halves upwards.
void ReadIntegerFigures(GraphicsPath* path, ClipperLib::Paths& figures, std::vector<bool>* closed)
{
    const INT count = path->GetPointCount();
    if (count <= 0)
        return;
    std::vector<Point> points(static_cast<size_t>(count));
    path->GetPathPoints(points.data(), count);
    GraphicsPathIterator iterator(path);
    INT start = 0, end = 0;
    BOOL isClosed = false;
    while (iterator.NextSubpath(&start, &end, &isClosed) > 0) {
        if (start < 0 || end >= count || end < start)
            break;
        ClipperLib::Path figure;
        figure.reserve(size_t(end - start + 1));
        for (INT i = start; i <= end; ++i)
            figure.emplace_back(points[size_t(i)].X, points[size_t(i)].Y);
        figures.push_back(std::move(figure));
        if (closed)
            closed->push_back(isClosed != false);
    }
}

// One result polygon as one closed figure: its points as connected lines, a line back to its first
// point, then the figure is closed.
void AddPolygonFigure(GraphicsPath* path, const std::vector<PointF>& points)
{
    if (points.empty())
        return;
    path->AddLines(points.data(), INT(points.size()));
    path->AddLine(points.back(), points.front());
    path->CloseFigure();
}

std::vector<PointF> ToFloat(const ClipperLib::Path& polygon, double factor)
{
    std::vector<PointF> points;
    points.reserve(polygon.size());
    for (const ClipperLib::IntPoint& p : polygon)
        points.emplace_back(REAL(double(p.X) * factor), REAL(double(p.Y) * factor));
    return points;
}

// The offset of the figures through one ClipperOffset: closed figures as polygons, open ones with
// the end type.
ClipperLib::Paths OffsetTogether(const ClipperLib::Paths& figures, const std::vector<bool>& closed,
                                 ClipperLib::JoinType joinType, ClipperLib::EndType endType, double miterLimit,
                                 double delta)
{
    ClipperLib::ClipperOffset offset;
    offset.MiterLimit = miterLimit;
    offset.ArcTolerance = 0.25;
    for (size_t i = 0; i < figures.size(); ++i)
        offset.AddPath(figures[i], joinType, closed[i] ? ClipperLib::etClosedPolygon : endType);
    ClipperLib::Paths result;
    offset.Execute(result, delta);
    return result;
}

// Clipper unites the raw outline of an open figure (which runs back to the centre line at every
// inner corner) at a cost that grows with the square of its points: a long open figure is offset
// in runs of this many segments, each run sharing its last segment with the next, and the runs'
// outlines are united. Every segment and every inner joint lies within some run, so the union
// covers what the whole figure's outline covers, up to Clipper's rounding.
constexpr size_t kOffsetRun = 256;

// Whether the figure is offset in runs: long, open and growing (Clipper gives open figures no
// inward offset), with run ends that stay inside the whole outline: flat ends (within the band of
// their segment) or round ends with round joins (within the discs along the line).
bool OffsetInRuns(const ClipperLib::Path& figure, bool closed, ClipperLib::JoinType joinType,
                  ClipperLib::EndType endType, double delta)
{
    const bool endsInside = endType == ClipperLib::etOpenButt ||
                            (endType == ClipperLib::etOpenRound && joinType == ClipperLib::jtRound);
    return !closed && endsInside && delta > 0 && figure.size() > kOffsetRun + 1;
}

// Clipper sweeps a line up the y axis, keeping the edges it crosses in a list and the outlines it
// is building open; on large inputs its cost grows with both. A long band lying across the y axis
// (a road drawn from west to east over the map) meets every sweep line several times and stays
// open for the whole sweep, where a sweep along x meets it once or twice: large unions are swept
// along the axis whose lines cross fewer edges. The points are turned a quarter turn, which is
// exact on integers and keeps the turning sense of every polygon (so the fill rules and the
// outer/hole orientation hold), and the result is turned back.
constexpr size_t kTurnAbove = 4096;    // points: smaller unions are always swept along y

std::atomic<bool> shortcuts{ true };

size_t TotalPoints(const ClipperLib::Paths& paths)
{
    size_t n = 0;
    for (const ClipperLib::Path& p : paths)
        n += p.size();
    return n;
}

// Whether a sweep along x crosses clearly fewer edges than one along y: the edges' summed extent
// across each sweep direction over the extent of all the points along it is the mean number of
// edges a sweep line meets.
bool SweepAlongX(const std::vector<const ClipperLib::Paths*>& sets)
{
    size_t points = 0;
    for (const ClipperLib::Paths* set : sets)
        points += TotalPoints(*set);
    if (points < kTurnAbove || !shortcuts.load(std::memory_order_relaxed))
        return false;
    double acrossX = 0, acrossY = 0;
    ClipperLib::cInt left = 0, right = 0, top = 0, bottom = 0;
    bool first = true;
    for (const ClipperLib::Paths* set : sets)
        for (const ClipperLib::Path& p : *set)
            for (size_t i = 0; i < p.size(); ++i) {
                const ClipperLib::IntPoint& a = p[i];
                const ClipperLib::IntPoint& b = p[i + 1 < p.size() ? i + 1 : 0];
                acrossX += std::fabs(double(b.X) - double(a.X));
                acrossY += std::fabs(double(b.Y) - double(a.Y));
                if (first) {
                    left = right = a.X;
                    top = bottom = a.Y;
                    first = false;
                }
                left = std::min(left, a.X);
                right = std::max(right, a.X);
                top = std::min(top, a.Y);
                bottom = std::max(bottom, a.Y);
            }
    const double width = double(right) - double(left), height = double(bottom) - double(top);
    if (!(width > 0) || !(height > 0))
        return false;
    // Only a clear gain is worth the turn.
    return 2.0 * (acrossX / width) < acrossY / height;
}

// A quarter turn, (x, y) to (y, -x), and back, (x, y) to (-y, x).
void Turn(ClipperLib::Paths& paths, bool back)
{
    for (ClipperLib::Path& p : paths)
        for (ClipperLib::IntPoint& q : p) {
            const ClipperLib::cInt x = q.X, y = q.Y;
            q.X = back ? -y : y;
            q.Y = back ? x : -x;
        }
}

// Where the plain sweep mostly ends a polygon: at its highest points (smallest y), on the
// leftmost stretch of them at its right end. (Where a polygon has several highest points apart,
// the sweep's history decides; this is then only a likely one.)
size_t SweepEnd(const ClipperLib::Path& p)
{
    const size_t n = p.size();
    size_t left = 0;
    for (size_t k = 1; k < n; ++k)
        if (p[k].Y < p[left].Y || (p[k].Y == p[left].Y && p[k].X < p[left].X))
            left = k;
    size_t end = left;
    for (int direction : { 1, -1 }) {
        size_t k = left;
        for (size_t steps = 1; steps < n; ++steps) {
            k = (k + n + size_t(direction)) % n;
            if (p[k].Y != p[left].Y)
                break;
            if (p[k].X > p[end].X)
                end = k;
        }
    }
    return end;
}

// Puts the polygons of a turned sweep nearly as the plain sweep gives them, so that edge lines
// drawn along them close and start their dashes where they did: that sweep meets each polygon
// first at its lowest point (largest y) and lists the polygons in that order (those met on one
// line in an order of its own), and each ends where the sweep closes it (SweepEnd).
void InSweepOrder(ClipperLib::Paths& polygons)
{
    struct Entry {
        ClipperLib::cInt y, x;
        size_t index;
    };
    std::vector<Entry> order;
    order.reserve(polygons.size());
    for (size_t i = 0; i < polygons.size(); ++i) {
        ClipperLib::Path& p = polygons[i];
        if (p.empty())
            continue;
        size_t bottom = 0;
        for (size_t k = 1; k < p.size(); ++k)
            if (p[k].Y > p[bottom].Y || (p[k].Y == p[bottom].Y && p[k].X < p[bottom].X))
                bottom = k;
        order.push_back({ p[bottom].Y, p[bottom].X, i });
        std::rotate(p.begin(), p.begin() + std::ptrdiff_t(SweepEnd(p)) + 1, p.end());
    }
    std::stable_sort(order.begin(), order.end(), [](const Entry& a, const Entry& b) {
        return a.y != b.y ? a.y > b.y : a.x < b.x;
    });
    ClipperLib::Paths sorted;
    sorted.reserve(polygons.size());
    for (const Entry& e : order)
        sorted.push_back(std::move(polygons[e.index]));
    polygons.swap(sorted);
}

// The union of the polygon sets under the fill rule, all of them added as the given kind, swept
// along the better axis (SweepAlongX).
ClipperLib::Paths Unite(const std::vector<const ClipperLib::Paths*>& sets, ClipperLib::PolyType kind,
                        ClipperLib::PolyFillType fillType)
{
    const bool turn = SweepAlongX(sets);
    ClipperLib::Clipper clipper;
    for (const ClipperLib::Paths* set : sets) {
        if (!turn) {
            clipper.AddPaths(*set, kind, true);
            continue;
        }
        ClipperLib::Paths turned(*set);
        Turn(turned, false);
        clipper.AddPaths(turned, kind, true);
    }
    ClipperLib::Paths result;
    clipper.Execute(ClipperLib::ctUnion, result, fillType, fillType);
    if (turn) {
        Turn(result, true);
        InSweepOrder(result);
    }
    return result;
}

// The union of the polygon sets under the positive rule (swept along the better axis).
ClipperLib::Paths UnitePositive(const std::vector<ClipperLib::Paths>& sets, size_t from, size_t to)
{
    std::vector<const ClipperLib::Paths*> group;
    for (size_t i = from; i < to; ++i)
        group.push_back(&sets[i]);
    return Unite(group, ClipperLib::ptSubject, ClipperLib::pftPositive);
}

// Sets united at a time. Clipper joins each set's polygons into the outline it is building and
// then walks that outline again: uniting neighbouring runs a few at a time, level by level, keeps
// that walk to a few times the points per level instead of once per run.
constexpr size_t kUnitedAtOnce = 8;

// The offset of the figures, as one ClipperOffset gives it, with long open figures offset in runs
// (OffsetInRuns) and all the outlines united.
ClipperLib::Paths OffsetFigures(const ClipperLib::Paths& figures, const std::vector<bool>& closed,
                                ClipperLib::JoinType joinType, ClipperLib::EndType endType, double miterLimit,
                                double delta)
{
    ClipperLib::Paths together;
    std::vector<bool> togetherClosed;
    std::vector<ClipperLib::Paths> sets;   // the runs' outlines, in order along each figure
    for (size_t i = 0; i < figures.size(); ++i) {
        const ClipperLib::Path& f = figures[i];
        if (!OffsetInRuns(f, closed[i], joinType, endType, delta)) {
            together.push_back(f);
            togetherClosed.push_back(closed[i]);
            continue;
        }
        for (size_t a = 0; a + 1 < f.size(); a += kOffsetRun) {
            const size_t b = std::min(f.size() - 1, a + kOffsetRun + 1);
            const ClipperLib::Paths run(1, ClipperLib::Path(f.begin() + std::ptrdiff_t(a),
                                                            f.begin() + std::ptrdiff_t(b) + 1));
            sets.push_back(OffsetTogether(run, { false }, joinType, endType, miterLimit, delta));
        }
    }
    if (sets.empty())
        return OffsetTogether(together, togetherClosed, joinType, endType, miterLimit, delta);
    if (!together.empty())
        sets.push_back(OffsetTogether(together, togetherClosed, joinType, endType, miterLimit, delta));
    // Outlines of a growing offset: outer polygons turn positively and holes the other way, so
    // the positive rule unites them as ClipperOffset unites its raw outline.
    while (sets.size() > 1) {
        std::vector<ClipperLib::Paths> united;
        for (size_t a = 0; a < sets.size(); a += kUnitedAtOnce)
            united.push_back(UnitePositive(sets, a, std::min(sets.size(), a + kUnitedAtOnce)));
        sets.swap(united);
    }
    return sets.front();
}

// Replaces short corners of a polygon (two edges summing to less than 40, turning the candidate way)
// by arcs of radius 50, shrunk to fit the shorter edge, one point per whole degree.
void RoundCorners(const std::vector<PointF>& P, std::vector<PointF>& out)
{
    const size_t n = P.size();
    size_t i = 0;
    while (i < n) {
        const PointF C = P[i];
        const PointF Prev = P[i == 0 ? n - 1 : i - 1];
        const PointF Next = P[i == n - 1 ? 0 : i + 1];
        const double e1x = double(C.X) - double(Prev.X), e1y = double(C.Y) - double(Prev.Y);
        const double e2x = double(C.X) - double(Next.X), e2y = double(C.Y) - double(Next.Y);

        double d = std::atan2(e2x, e2y) - std::atan2(e1x, e1y);
        if (d < 0)
            d += 2 * kPi;
        const double len1 = std::sqrt(e1x * e1x + e1y * e1y);
        const double len2 = std::sqrt(e2x * e2x + e2y * e2y);
        // A corner on a zero-length edge has no direction to round along.
        if (d >= 2.356194490192345 || len1 + len2 >= 40 || len1 == 0 || len2 == 0) {
            out.push_back(C);
            ++i;
            continue;
        }

        const double theta = std::atan2(e1y, e1x) - std::atan2(e2y, e2x);
        const double t = std::fabs(std::tan(theta / 2));
        const double L = 50 / t;
        const double m = std::min(len1, len2);
        double distance, radius;
        if (L > m) {
            distance = m;
            radius = m * t;
        } else {
            distance = L;
            radius = 50;
        }
        const PointF T1(REAL(C.X - e1x * (distance / len1)), REAL(C.Y - e1y * (distance / len1)));
        const PointF T2(REAL(C.X - e2x * (distance / len2)), REAL(C.Y - e2y * (distance / len2)));
        const double wx = (double(C.X) - T1.X) + (double(C.X) - T2.X);
        const double wy = (double(C.Y) - T1.Y) + (double(C.Y) - T2.Y);
        const double h = std::sqrt(distance * distance + radius * radius);
        const double wlen = std::sqrt(wx * wx + wy * wy);
        const double ox = C.X - wx * (h / wlen);
        const double oy = C.Y - wy * (h / wlen);
        const float a1 = std::atan2(float(T1.Y - oy), float(T1.X - ox));
        const float a2 = std::atan2(float(T2.Y - oy), float(T2.X - ox));
        const float delta = a2 - a1;
        const float base = delta < 0 ? a2 : a1;
        if (!std::isnan(base)) {
            double s = std::fabs(delta);
            if (std::fabs(delta) > kPi)
                s -= 2 * kPi;
            const int k = int(std::fabs(s) * 57.29578);
            const double degree = kPi / 180;
            auto emit = [&](int j, double sign) {
                const double angle = base + sign * j * degree;
                out.emplace_back(REAL(ox + radius * std::cos(angle)), REAL(oy + radius * std::sin(angle)));
            };
            if (s > 0) {
                for (int j = 0; j < k; ++j)
                    emit(j, 1);
            } else if (s < 0) {
                for (int j = k - 1; j >= 0; --j)
                    emit(j, -1);
            }
        }
        i += 2;
    }
}

// Whether any figure of the path is closed.
bool HasClosedFigure(GraphicsPath* path)
{
    GraphicsPathIterator iterator(path);
    INT start = 0, end = 0;
    BOOL isClosed = false;
    while (iterator.NextSubpath(&start, &end, &isClosed) > 0)
        if (isClosed)
            return true;
    return false;
}

double OpenLength(const std::vector<PointF>& points)
{
    double sum = 0;
    for (size_t i = 1; i < points.size(); ++i) {
        const double dx = double(points[i].X) - points[i - 1].X;
        const double dy = double(points[i].Y) - points[i - 1].Y;
        sum += std::sqrt(dx * dx + dy * dy);
    }
    return sum;
}

// Past this the union takes tens of seconds and, for random crossings, hours.
constexpr double kUnionWorkLimit = 64.0 * 1024 * 1024;
// Under the even-odd rule every crossing of a self-crossing path stays a vertex of the result, so
// each unit of sweep work costs the union about six times what it costs under the non-zero rule
// (measured over seeded scribbles of 1,000 to 10,000 points); an even-odd path is given a
// correspondingly smaller share of the limit.
constexpr double kEvenOddWorkCost = 6.0;

// Edge-beams Clipper's union sweep walks (a bound of them when that bound is within the limit):
// every edge is active in each beam between the distinct vertex heights it spans, and every beam
// visits all its active edges. Small for outlines however long; quadratic for a path whose long
// edges cross all over (a random scribble).
double UnionSweepWork(const ClipperLib::Paths& figures, double limit)
{
    // Each of the n edges spans fewer than n distinct heights: below n * n nothing need be counted.
    double points = 0;
    for (const ClipperLib::Path& figure : figures)
        if (figure.size() >= 3)
            points += double(figure.size());
    if (points * points <= limit)
        return points * points;
    std::vector<ClipperLib::cInt> heights;
    for (const ClipperLib::Path& figure : figures)
        if (figure.size() >= 3)
            for (const ClipperLib::IntPoint& p : figure)
                heights.push_back(p.Y);
    std::sort(heights.begin(), heights.end());
    heights.erase(std::unique(heights.begin(), heights.end()), heights.end());
    auto rank = [&](ClipperLib::cInt y) { return std::lower_bound(heights.begin(), heights.end(), y) - heights.begin(); };
    double work = 0;
    for (const ClipperLib::Path& figure : figures) {
        if (figure.size() < 3)
            continue;
        for (size_t i = 0; i < figure.size(); ++i) {
            const ClipperLib::cInt a = figure[i].Y, b = figure[(i + 1) % figure.size()].Y;
            work += double(rank(std::max(a, b)) - rank(std::min(a, b)));
        }
    }
    return work;
}

// The centre of the filled area from its scan rows: at the middle of each of a number of equal
// rows, the fill rule's exact spans along the row, each a rectangle of the row's height. The rows
// are as many as a bound on the crossings allows, so the work is linear in the edges.
bool ScanRowsCentroid(const ClipperLib::Paths& figures, bool nonZero, double scale, PointF& centre)
{
    double ymin = 0, ymax = 0, xmin = 0;
    bool any = false;
    double spanned = 0;  // the edges' heights added up
    size_t edges = 0;
    for (const ClipperLib::Path& figure : figures) {
        if (figure.size() < 3)
            continue;
        for (size_t i = 0; i < figure.size(); ++i) {
            const double x = double(figure[i].X), y = double(figure[i].Y);
            if (!any || y < ymin)
                ymin = y;
            if (!any || y > ymax)
                ymax = y;
            if (!any || x < xmin)
                xmin = x;
            any = true;
            spanned += std::fabs(double(figure[(i + 1) % figure.size()].Y) - y);
            ++edges;
        }
    }
    if (!any || !(ymax > ymin))
        return false;
    constexpr double kCrossings = 8.0 * 1024 * 1024;
    int rows = 4096;
    while (rows > 16 && spanned / (ymax - ymin) * rows + double(edges) > kCrossings)
        rows /= 2;
    const double h = (ymax - ymin) / rows;
    // the rows [first, last) whose middles lie in [y0, y1)
    auto rowsOf = [&](double y0, double y1, int& first, int& last) {
        first = std::clamp(int(std::ceil((y0 - ymin) / h - 0.5)), 0, rows);
        last = std::clamp(int(std::ceil((y1 - ymin) / h - 0.5)), 0, rows);
    };
    auto eachEdge = [&](auto&& visit) {
        for (const ClipperLib::Path& figure : figures) {
            if (figure.size() < 3)
                continue;
            for (size_t i = 0; i < figure.size(); ++i) {
                const ClipperLib::IntPoint& a = figure[i];
                const ClipperLib::IntPoint& b = figure[(i + 1) % figure.size()];
                if (a.Y != b.Y)
                    visit(a, b);
            }
        }
    };
    std::vector<size_t> startOf(size_t(rows) + 1, 0);
    eachEdge([&](const ClipperLib::IntPoint& a, const ClipperLib::IntPoint& b) {
        int first = 0, last = 0;
        rowsOf(double(std::min(a.Y, b.Y)), double(std::max(a.Y, b.Y)), first, last);
        for (int r = first; r < last; ++r)
            ++startOf[size_t(r) + 1];
    });
    for (size_t r = 1; r < startOf.size(); ++r)
        startOf[r] += startOf[r - 1];
    struct Crossing
    {
        double x;
        int direction;
    };
    std::vector<Crossing> crossings(startOf.back());
    std::vector<size_t> next(startOf.begin(), startOf.end() - 1);
    eachEdge([&](const ClipperLib::IntPoint& a, const ClipperLib::IntPoint& b) {
        int first = 0, last = 0;
        rowsOf(double(std::min(a.Y, b.Y)), double(std::max(a.Y, b.Y)), first, last);
        const double ax = double(a.X), ay = double(a.Y);
        const double slope = (double(b.X) - ax) / (double(b.Y) - ay);
        for (int r = first; r < last; ++r) {
            const double y = ymin + (r + 0.5) * h;
            crossings[next[size_t(r)]++] = Crossing{ax + (y - ay) * slope - xmin, b.Y > a.Y ? 1 : -1};
        }
    });
    // sums about (xmin, ymin) so that far coordinates keep their precision
    double area = 0, sx = 0, sy = 0;
    for (int r = 0; r < rows; ++r) {
        const auto begin = crossings.begin() + std::ptrdiff_t(startOf[size_t(r)]);
        const auto end = crossings.begin() + std::ptrdiff_t(startOf[size_t(r) + 1]);
        std::sort(begin, end, [](const Crossing& p, const Crossing& q) { return p.x < q.x; });
        const double y = (r + 0.5) * h;
        int winding = 0;
        for (auto it = begin; it != end; ++it) {
            winding += it->direction;
            const bool filled = nonZero ? winding != 0 : (winding & 1) != 0;
            if (!filled || it + 1 == end)
                continue;
            const double x0 = it->x, x1 = (it + 1)->x;
            area += (x1 - x0) * h;
            sx += (x1 * x1 - x0 * x0) / 2 * h;
            sy += (x1 - x0) * h * y;
        }
    }
    if (!(area > 0.0) || !std::isfinite(area))
        return false;
    centre = PointF(REAL((sx / area + xmin) / scale), REAL((sy / area + ymin) / scale));
    return true;
}

} // namespace

void CUtilities::SetShortcuts(bool allowed)
{
    shortcuts.store(allowed, std::memory_order_relaxed);
}

bool CUtilities::ShortcutsAllowed()
{
    return shortcuts.load(std::memory_order_relaxed);
}

void CUtilities::UnionAll(GraphicsPath* path, double tolerance, ClipperLib::PolyFillType fillType,
                          bool roundCorners)
{
    if (!path || path->GetPointCount() <= 0)
        return;
    ScaleAndFlatten(path, 100.0f, tolerance);
    ClipperLib::Paths figures;
    ReadIntegerFigures(path, figures, nullptr);

    // Corners are rounded in order from each polygon's first point, which depends on the sweep:
    // those unions keep the plain one.
    ClipperLib::Paths result;
    if (roundCorners) {
        ClipperLib::Clipper clipper;
        for (const ClipperLib::Path& figure : figures)
            clipper.AddPath(figure, ClipperLib::ptClip, true);
        clipper.Execute(ClipperLib::ctUnion, result, fillType, fillType);
    } else {
        result = Unite({ &figures }, ClipperLib::ptClip, fillType);
    }

    path->Reset();
    if (result.empty())
        return;

    size_t largest = 0;
    for (const ClipperLib::Path& polygon : result)
        largest = std::max(largest, polygon.size());

    std::vector<PointF> rounded;
    for (const ClipperLib::Path& polygon : result) {
        std::vector<PointF> points = ToFloat(polygon, 0.01);
        if (largest >= 51 && points.size() <= 15 && OpenLength(points) < 80)
            continue;
        if (roundCorners && points.size() >= 7) {
            rounded.clear();
            RoundCorners(points, rounded);
            AddPolygonFigure(path, rounded);
        } else {
            AddPolygonFigure(path, points);
        }
    }
}

bool FilledAreaCentroid(GraphicsPath* path, double tolerance, PointF& centre)
{
    if (!path || path->GetPointCount() <= 0)
        return false;
    constexpr double kScale = 100.0;
    std::unique_ptr<GraphicsPath> flat(path->Clone());
    if (!flat)
        return false;
    const FillMode mode = path->GetFillMode();
    flat->Flatten(nullptr, REAL(tolerance));
    // Read as floats and rounded at the scale in 64 bits, so that far coordinates stay in range.
    const INT count = flat->GetPointCount();
    std::vector<PointF> points(size_t(std::max(count, 0)));
    if (count <= 0 || flat->GetPathPoints(points.data(), count) != Ok)
        return false;
    constexpr double kLimit = 1.0e15;
    ClipperLib::Paths figures;
    GraphicsPathIterator iterator(flat.get());
    INT start = 0, end = 0;
    BOOL isClosed = false;
    while (iterator.NextSubpath(&start, &end, &isClosed) > 0) {
        if (start < 0 || end >= count || end < start)
            break;
        ClipperLib::Path figure;
        figure.reserve(size_t(end - start + 1));
        for (INT i = start; i <= end; ++i) {
            const double x = double(points[size_t(i)].X) * kScale, y = double(points[size_t(i)].Y) * kScale;
            if (!std::isfinite(x) || !std::isfinite(y))
                return false;
            figure.emplace_back(ClipperLib::cInt(std::llround(std::clamp(x, -kLimit, kLimit))),
                                ClipperLib::cInt(std::llround(std::clamp(y, -kLimit, kLimit))));
        }
        figures.push_back(std::move(figure));
    }
    const ClipperLib::PolyFillType fill = mode == FillModeWinding ? ClipperLib::pftNonZero : ClipperLib::pftEvenOdd;
    // A path whose edges cross all over gives the union more crossings than it can work through
    // (hundreds of thousands of points would take hours): its scan rows give the centre instead.
    const double limit = fill == ClipperLib::pftEvenOdd ? kUnionWorkLimit / kEvenOddWorkCost : kUnionWorkLimit;
    if (UnionSweepWork(figures, limit) > limit)
        return ScanRowsCentroid(figures, fill == ClipperLib::pftNonZero, kScale, centre);
    ClipperLib::Clipper clipper;
    for (const ClipperLib::Path& figure : figures)
        if (figure.size() >= 3)
            clipper.AddPath(figure, ClipperLib::ptSubject, true);
    ClipperLib::Paths result;
    if (!clipper.Execute(ClipperLib::ctUnion, result, fill, fill) || result.empty())
        return false;
    // Signed sums over the polygons (holes run the other way), about the first point so that
    // far coordinates keep their precision.
    const double ox = double(result.front().front().X), oy = double(result.front().front().Y);
    double area = 0.0, sx = 0.0, sy = 0.0;
    for (const ClipperLib::Path& polygon : result) {
        const size_t n = polygon.size();
        for (size_t i = 0; i < n; ++i) {
            const double x0 = double(polygon[i].X) - ox, y0 = double(polygon[i].Y) - oy;
            const double x1 = double(polygon[(i + 1) % n].X) - ox, y1 = double(polygon[(i + 1) % n].Y) - oy;
            const double cross = x0 * y1 - x1 * y0;
            area += cross;
            sx += (x0 + x1) * cross;
            sy += (y0 + y1) * cross;
        }
    }
    if (!(std::fabs(area) > 0.0) || !std::isfinite(area))
        return false;
    centre = PointF(REAL((sx / (3.0 * area) + ox) / kScale), REAL((sy / (3.0 * area) + oy) / kScale));
    return true;
}

void CUtilities::DifferenceAll(GraphicsPath* path, double tolerance, ClipperLib::PolyFillType fillType)
{
    if (!path)
        return;
    ScaleAndFlatten(path, 100.0f, tolerance);
    ClipperLib::Paths figures;
    ReadIntegerFigures(path, figures, nullptr);

    ClipperLib::Clipper clipper;
    for (size_t i = 0; i < figures.size(); ++i)
        clipper.AddPath(figures[i], i == 0 ? ClipperLib::ptSubject : ClipperLib::ptClip, true);
    ClipperLib::Paths result;
    clipper.Execute(ClipperLib::ctDifference, result, fillType, fillType);

    path->Reset();
    for (const ClipperLib::Path& polygon : result)
        AddPolygonFigure(path, ToFloat(polygon, 1.0));
    Matrix scale(0.01f, 0.0f, 0.0f, 0.01f, 0.0f, 0.0f);
    path->Transform(&scale);
}

void CUtilities::OffsetPathClipper(GraphicsPath* path, int width, ClipperLib::JoinType joinType,
                                   ClipperLib::EndType endType, double miterLimit, double tolerance)
{
    if (!path)
        return;
    ScaleAndFlatten(path, 5.0f, tolerance);
    ClipperLib::Paths figures;
    std::vector<bool> closed;
    ReadIntegerFigures(path, figures, &closed);

    // half the width at the scale of 5, truncated as an int division, in 64 bits for any width
    const double delta = static_cast<double>((static_cast<long long>(width) * 5) / 2);
    const ClipperLib::Paths result = OffsetFigures(figures, closed, joinType, endType, miterLimit, delta);

    path->Reset();
    for (const ClipperLib::Path& polygon : result)
        AddPolygonFigure(path, ToFloat(polygon, 0.2));
}

void CUtilities::Widen(GraphicsPath* path, Pen* pen, bool unionFirst, double tolerance)
{
    if (!path || !pen)
        return;
    const REAL width = pen->GetWidth();
    const LineJoin lineJoin = pen->GetLineJoin();
    const double miterLimit = pen->GetMiterLimit();
    const ClipperLib::JoinType joinType = lineJoin == LineJoinMiter ? ClipperLib::jtMiter : ClipperLib::jtRound;
    if (unionFirst)
        UnionAll(path, 1.0, ClipperLib::pftEvenOdd, false);
    // Open ends follow the pen's line join; its caps are not consulted.
    const ClipperLib::EndType endType = lineJoin == LineJoinRound ? ClipperLib::etOpenRound : ClipperLib::etOpenButt;

    // Clipper gives open figures no shrinking offset: with only open figures and a shrinking
    // inner width, the inner outline is empty and is not worked out.
    const int innerWidth = TruncatedWidth(-width);
    if ((static_cast<long long>(innerWidth) * 5) / 2 <= 0 && !HasClosedFigure(path)) {
        OffsetPathClipper(path, TruncatedWidth(width), joinType, endType, miterLimit, tolerance);
        return;
    }
    GraphicsPath* inner = path->Clone();
    if (!inner)
        return;
    OffsetPathClipper(inner, innerWidth, joinType, endType, miterLimit, tolerance);
    inner->Reverse();
    OffsetPathClipper(path, TruncatedWidth(width), joinType, endType, miterLimit, tolerance);
    path->AddPath(inner, false);
    delete inner;
}

bool CUtilities::WidenEachOpenFigure(GraphicsPath* path, Pen* pen, double tolerance, GraphicsPath* out)
{
    if (!path || !pen || !out)
        return false;
    const REAL width = pen->GetWidth();
    // Widen's own branch for open figures: no inner outline to work out.
    if ((static_cast<long long>(TruncatedWidth(-width)) * 5) / 2 > 0)
        return false;
    const LineJoin lineJoin = pen->GetLineJoin();
    const double miterLimit = pen->GetMiterLimit();
    const ClipperLib::JoinType joinType = lineJoin == LineJoinMiter ? ClipperLib::jtMiter : ClipperLib::jtRound;
    const ClipperLib::EndType endType = lineJoin == LineJoinRound ? ClipperLib::etOpenRound : ClipperLib::etOpenButt;
    const double delta = static_cast<double>((static_cast<long long>(TruncatedWidth(width)) * 5) / 2);
    if (path->GetPointCount() <= 0)
        return true;
    // Scaling and the integer read work point by point, so the whole path scaled and read at once
    // gives every figure the points it has scaled and read alone.
    ScaleAndFlatten(path, 5.0f, tolerance);
    ClipperLib::Paths figures;
    ReadIntegerFigures(path, figures, nullptr);
    ClipperLib::Paths one(1);
    const std::vector<bool> open{ false };
    for (ClipperLib::Path& figure : figures) {
        one.front().swap(figure);
        for (const ClipperLib::Path& polygon : OffsetFigures(one, open, joinType, endType, miterLimit, delta))
            AddPolygonFigure(out, ToFloat(polygon, 0.2));
    }
    return true;
}

bool CUtilities::FindIntersectionPolygons(const std::vector<PointF>& first, const std::vector<PointF>& second,
                                          std::vector<PointF>& out)
{
    for (size_t i = 0; i + 1 < first.size(); ++i) {
        for (size_t j = 0; j + 1 < second.size(); ++j) {
            PointF crossing;
            if (!FindIntersectionSegments(first[i], first[i + 1], second[j], second[j + 1], &crossing))
                continue;
            bool known = false;
            for (const PointF& p : out) {
                if (p.X == crossing.X && p.Y == crossing.Y) {
                    known = true;
                    break;
                }
            }
            if (!known)
                out.push_back(crossing);
        }
    }
    return !out.empty();
}

bool CUtilities::FindIntersectionSegments(const PointF& a, const PointF& b, const PointF& c, const PointF& d,
                                          PointF* out)
{
    const double rx = double(b.X) - a.X, ry = double(b.Y) - a.Y;
    const double sx = double(d.X) - c.X, sy = double(d.Y) - c.Y;
    const double den = ry * sx - rx * sy;
    const double t = ((double(a.X) - c.X) * sy + (double(c.Y) - a.Y) * sx) / den;
    if (!std::isfinite(t))
        return false;
    const PointF crossing(REAL(a.X + t * rx), REAL(a.Y + t * ry));
    const double u = (rx * (double(a.Y) - c.Y) + ry * (double(c.X) - a.X)) / -den;
    if (out)
        *out = crossing;
    return t >= 0 && t <= 1 && u >= 0 && u <= 1;
}
