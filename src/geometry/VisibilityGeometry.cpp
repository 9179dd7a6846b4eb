// The rotational sweep for the visibility polygon of a point among line segments.
#include "geometry/VisibilityGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <tuple>
#include <utility>

namespace visibility_geometry {

namespace {

// Distances along the ray closer than this (relative) are taken as walls meeting on the ray;
// the double-precision distances of walls that do meet there differ by far less.
constexpr double kTie = 1e-10;
// Crossings closer than this (relative to the largest coordinate) to another crossing or to a wall
// end are taken as meeting there.
constexpr double kSnap = 1e-11;

double cross_d(double ux, double uy, double vx, double vy) { return ux * vy - uy * vx; }

double turn(const dpoint& a, const dpoint& b, const dpoint& c)
{
    return cross_d(b.x - a.x, b.y - a.y, c.x - a.x, c.y - a.y);
}

int sign(double v) { return (v > 0) - (v < 0); }

} // namespace

int orientation(const point& a, const point& b, const point& c)
{
    return sign(turn(dpoint(a), dpoint(b), dpoint(c)));
}

int orientation(const dpoint& a, const dpoint& b, const dpoint& c)
{
    return sign(turn(a, b, c));
}

bool angle_comparer::operator()(const dpoint& a, const dpoint& b) const
{
    const double ax = a.x - vertex.x, ay = a.y - vertex.y;
    const double bx = b.x - vertex.x, by = b.y - vertex.y;
    const bool aLeft = ax < 0, bLeft = bx < 0;
    if (aLeft != bLeft)
        return bLeft;

    if (ax == 0 && bx == 0) {
        if (ay < 0 && by < 0)
            return ay < by;
        return by < ay;
    }

    const double d = cross_d(ax, ay, bx, by);
    if (d == 0)
        return ax * ax + ay * ay < bx * bx + by * by;
    return d < 0;
}

line_segment_dist_comparer::line_segment_dist_comparer(const dpoint& origin)
    : m_px(origin.x), m_py(origin.y)
{
}

void line_segment_dist_comparer::set_ray(const dpoint& through)
{
    m_dx = through.x - m_px;
    m_dy = through.y - m_py;
}

double line_segment_dist_comparer::distance(const dsegment& s) const
{
    const double ex = s.b.x - s.a.x, ey = s.b.y - s.a.y;
    const double den = cross_d(m_dx, m_dy, ex, ey);
    if (den == 0)
        return std::numeric_limits<double>::infinity();
    return cross_d(s.a.x - m_px, s.a.y - m_py, ex, ey) / den;
}

bool line_segment_dist_comparer::on_ray(const dpoint& p) const
{
    // within rounding of the ray's line: points where walls were cut are not exact
    const double qx = p.x - m_px, qy = p.y - m_py;
    const double size = (std::fabs(m_dx) + std::fabs(m_dy)) * (std::fabs(qx) + std::fabs(qy));
    return std::fabs(cross_d(m_dx, m_dy, qx, qy)) <= kTie * size && m_dx * qx + m_dy * qy > 0;
}

dpoint line_segment_dist_comparer::hit(const dsegment& s) const
{
    if (on_ray(s.a))
        return s.a;
    if (on_ray(s.b))
        return s.b;
    const double t = distance(s);
    if (!std::isfinite(t))
        return s.a;
    return dpoint(m_px + m_dx * t, m_py + m_dy * t);
}

bool line_segment_dist_comparer::operator()(const sweep_segment& x, const sweep_segment& y) const
{
    if (x.id == y.id)
        return false;
    const double tx = distance(x.seg), ty = distance(y.seg);
    const double tolerance = kTie * std::max(std::fabs(tx), std::fabs(ty));
    if (tx < ty - tolerance)
        return true;
    if (ty < tx - tolerance)
        return false;

    // The walls meet on the ray. One that ends here and one that starts here are never in the
    // set together (ends are handled first): the ending one counts as nearer.
    const bool xEnds = on_ray(x.seg.b), yEnds = on_ray(y.seg.b);
    if (xEnds != yEnds && (xEnds ? on_ray(y.seg.a) : on_ray(x.seg.a)))
        return xEnds;

    // Just past the ray the nearer wall is the one whose direction leans towards the origin
    // across the other's line; just before it, the other one.
    const double ux = x.seg.b.x - x.seg.a.x, uy = x.seg.b.y - x.seg.a.y;
    const double vx = y.seg.b.x - y.seg.a.x, vy = y.seg.b.y - y.seg.a.y;
    const double lean = cross_d(vx, vy, ux, uy);
    if (lean != 0) {
        const double side = cross_d(vx, vy, m_px - y.seg.a.x, m_py - y.seg.a.y);
        const bool nearerPast = (lean > 0) == (side > 0);
        return (xEnds || yEnds) ? !nearerPast : nearerPast;
    }
    return x.id < y.id;   // parallel: on one line
}

namespace {

// Where q lies along the segment a-b (a parameter proportional to the length), for ordering cuts.
double along(const dsegment& s, const dpoint& q)
{
    return (q.x - s.a.x) * (s.b.x - s.a.x) + (q.y - s.a.y) * (s.b.y - s.a.y);
}

// q, known to lie on the line of s, lies strictly between its ends.
bool strictly_inside(const dsegment& s, const dpoint& q)
{
    if (q == s.a || q == s.b)
        return false;
    const double t = along(s, q);
    const double ex = s.b.x - s.a.x, ey = s.b.y - s.a.y;
    return t > 0 && t < ex * ex + ey * ey;
}

struct Box
{
    double minX, maxX, minY, maxY;
};

Box box_of(const dsegment& s)
{
    return {std::min(s.a.x, s.b.x), std::max(s.a.x, s.b.x), std::min(s.a.y, s.b.y), std::max(s.a.y, s.b.y)};
}

// Points closer than `near` in both coordinates are one point: the crossings of three or more
// walls through one place, computed pair by pair, differ in their last bits, and a wall end lies
// there or not only up to rounding. Each crossing becomes a wall end near it if there is one,
// else the first crossing near it (in the order of x, then y).
void snap_crossings(const std::vector<dsegment>& segments, std::vector<dpoint>& crossings, double near)
{
    struct Item
    {
        dpoint p;
        std::size_t crossing;   // index into crossings; none for a wall end
    };
    const std::size_t none = crossings.size();
    std::vector<Item> items;
    items.reserve(segments.size() * 2 + crossings.size());
    for (const dsegment& s : segments) {
        items.push_back({s.a, none});
        items.push_back({s.b, none});
    }
    for (std::size_t k = 0; k < crossings.size(); ++k)
        items.push_back({crossings[k], k});
    auto byXY = [](const Item& u, const Item& v) { return u.p.x < v.p.x || (u.p.x == v.p.x && u.p.y < v.p.y); };
    std::sort(items.begin(), items.end(), byXY);

    std::vector<dpoint> snapped(crossings);
    std::vector<bool> done(crossings.size(), false);
    for (std::size_t k = 0; k < items.size(); ++k) {
        if (items[k].crossing == none)
            continue;
        const dpoint& p = items[k].p;
        const Item* end = nullptr;
        const Item* earlier = nullptr;
        // the items within `near` in x, one run of equal x at a time, each searched for y
        auto first = std::lower_bound(items.begin(), items.end(), Item{dpoint(p.x - near, -HUGE_VAL), none}, byXY);
        while (first != items.end() && first->p.x <= p.x + near) {
            const double x = first->p.x;
            auto last = std::upper_bound(first, items.end(), Item{dpoint(x, HUGE_VAL), none}, byXY);
            for (auto it = std::lower_bound(first, last, Item{dpoint(x, p.y - near), none}, byXY);
                 it != last && it->p.y <= p.y + near; ++it) {
                if (it->crossing == none) {
                    if (!end)
                        end = &*it;
                } else if (done[it->crossing] && !earlier) {
                    earlier = &*it;
                }
            }
            first = last;
        }
        if (end)
            snapped[items[k].crossing] = end->p;
        else if (earlier)
            snapped[items[k].crossing] = snapped[earlier->crossing];
        done[items[k].crossing] = true;
    }
    crossings.swap(snapped);
}

// A grid of about as many square cells as walls over all of them, for finding the walls that may
// meet without testing every pair.
class CellGrid
{
public:
    CellGrid(const std::vector<dsegment>& segments, const std::vector<Box>& boxes)
    {
        if (segments.empty())
            return;
        m_minX = boxes[0].minX;
        m_minY = boxes[0].minY;
        double maxX = boxes[0].maxX, maxY = boxes[0].maxY;
        for (const Box& b : boxes) {
            m_minX = std::min(m_minX, b.minX);
            m_minY = std::min(m_minY, b.minY);
            maxX = std::max(maxX, b.maxX);
            maxY = std::max(maxY, b.maxY);
        }
        const double side = std::ceil(std::sqrt(double(segments.size())));
        m_cell = std::max(maxX - m_minX, maxY - m_minY) / side;
        if (!(m_cell > 0))
            m_cell = 1;
        m_nx = std::size_t((maxX - m_minX) / m_cell) + 1;
        m_ny = std::size_t((maxY - m_minY) / m_cell) + 1;
    }

    std::size_t cell_count() const { return m_nx * m_ny; }

    // Calls visit with every cell the wall passes through, widened by a hair so that a point on
    // a cell's border belongs to the cells on both sides.
    template <class Visit>
    void cover(const dsegment& s, Visit&& visit) const
    {
        constexpr double hair = 1e-6;   // in cells
        double x0 = (s.a.x - m_minX) / m_cell, y0 = (s.a.y - m_minY) / m_cell;
        double x1 = (s.b.x - m_minX) / m_cell, y1 = (s.b.y - m_minY) / m_cell;
        if (x1 < x0) {
            std::swap(x0, x1);
            std::swap(y0, y1);
        }
        const std::size_t c0 = clamp(x0 - hair, m_nx), c1 = clamp(x1 + hair, m_nx);
        for (std::size_t c = c0; c <= c1; ++c) {
            double ya = y0, yb = y1;
            if (x1 > x0) {
                const double xa = std::max(x0, double(c)), xb = std::min(x1, double(c + 1));
                ya = y0 + (y1 - y0) * (xa - x0) / (x1 - x0);
                yb = y0 + (y1 - y0) * (xb - x0) / (x1 - x0);
            }
            const std::size_t r0 = clamp(std::min(ya, yb) - hair, m_ny), r1 = clamp(std::max(ya, yb) + hair, m_ny);
            for (std::size_t r = r0; r <= r1; ++r)
                visit(r * m_nx + c);
        }
    }

private:
    static std::size_t clamp(double v, std::size_t count)
    {
        if (!(v > 0))
            return 0;
        return std::min(std::size_t(v), count - 1);
    }

    double m_minX = 0, m_minY = 0, m_cell = 1;
    std::size_t m_nx = 1, m_ny = 1;
};

// The two walls of a proper crossing.
struct Crossing
{
    std::size_t s, r;
};

// Records where s and r cut each other: where an end of one lies on the other (collinear walls
// included) at once; a proper crossing is added to crossings, to be cut there once crossings that
// rounding keeps apart are made one.
void cut_pair(const dsegment& s, const dsegment& r, std::vector<dpoint>& cutS, std::vector<dpoint>& cutR,
              std::vector<dpoint>& crossings)
{
    const int o1 = orientation(s.a, s.b, r.a), o2 = orientation(s.a, s.b, r.b);
    const int o3 = orientation(r.a, r.b, s.a), o4 = orientation(r.a, r.b, s.b);
    if (o1 == 0 && o2 == 0) {
        // on one line: each is cut where the other ends inside it
        for (const dpoint& q : {r.a, r.b})
            if (strictly_inside(s, q))
                cutS.push_back(q);
        for (const dpoint& q : {s.a, s.b})
            if (strictly_inside(r, q))
                cutR.push_back(q);
        return;
    }
    // an end of one on the other
    if (o1 == 0 && strictly_inside(s, r.a))
        cutS.push_back(r.a);
    if (o2 == 0 && strictly_inside(s, r.b))
        cutS.push_back(r.b);
    if (o3 == 0 && strictly_inside(r, s.a))
        cutR.push_back(s.a);
    if (o4 == 0 && strictly_inside(r, s.b))
        cutR.push_back(s.b);
    if (o1 * o2 < 0 && o3 * o4 < 0) {
        const double ex = s.b.x - s.a.x, ey = s.b.y - s.a.y;
        const double fx = r.b.x - r.a.x, fy = r.b.y - r.a.y;
        const double t = cross_d(r.a.x - s.a.x, r.a.y - s.a.y, fx, fy) / cross_d(ex, ey, fx, fy);
        crossings.emplace_back(s.a.x + ex * t, s.a.y + ey * t);
    }
}

} // namespace

std::vector<dsegment> split_at_crossings(const std::vector<dsegment>& segments)
{
    const std::size_t n = segments.size();
    std::vector<Box> boxes(n);
    double scale = 1;
    for (std::size_t i = 0; i < n; ++i) {
        boxes[i] = box_of(segments[i]);
        scale = std::max({scale, std::fabs(boxes[i].minX), std::fabs(boxes[i].maxX), std::fabs(boxes[i].minY),
                          std::fabs(boxes[i].maxY)});
    }

    // each pair of walls that pass through a common cell, once
    const CellGrid grid(segments, boxes);
    std::vector<std::vector<std::size_t>> cells(grid.cell_count());
    for (std::size_t i = 0; i < n; ++i)
        grid.cover(segments[i], [&cells, i](std::size_t c) { cells[c].push_back(i); });
    std::vector<std::vector<dpoint>> cuts(n);
    std::vector<dpoint> crossings;
    std::vector<Crossing> crossingPairs;
    std::vector<std::size_t> testedWith(n, n);
    for (std::size_t i = 0; i < n; ++i) {
        const Box& bi = boxes[i];
        grid.cover(segments[i], [&](std::size_t c) {
            for (const std::size_t j : cells[c]) {
                if (j <= i || testedWith[j] == i)
                    continue;
                testedWith[j] = i;
                const Box& bj = boxes[j];
                if (bj.maxX < bi.minX || bj.minX > bi.maxX || bj.maxY < bi.minY || bj.minY > bi.maxY)
                    continue;
                const std::size_t before = crossings.size();
                cut_pair(segments[i], segments[j], cuts[i], cuts[j], crossings);
                if (crossings.size() > before)
                    crossingPairs.push_back({i, j});
            }
        });
    }

    // both walls of a crossing are cut at the same point, which becomes their shared end
    snap_crossings(segments, crossings, scale * kSnap);
    for (std::size_t k = 0; k < crossings.size(); ++k) {
        const dpoint& x = crossings[k];
        for (const std::size_t w : {crossingPairs[k].s, crossingPairs[k].r})
            if (x != segments[w].a && x != segments[w].b)
                cuts[w].push_back(x);
    }

    std::vector<dsegment> pieces;
    pieces.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        const dsegment& s = segments[i];
        std::vector<dpoint>& c = cuts[i];
        std::sort(c.begin(), c.end(), [&s](const dpoint& p, const dpoint& q) { return along(s, p) < along(s, q); });
        c.erase(std::unique(c.begin(), c.end()), c.end());
        dpoint from = s.a;
        for (const dpoint& q : c) {
            if (q != from)
                pieces.emplace_back(from, q);
            from = q;
        }
        if (s.b != from)
            pieces.emplace_back(from, s.b);
    }

    // a wall given twice, or both pieces of a collinear overlap, is kept once
    auto key = [](const dsegment& s) {
        const bool swap = std::tie(s.b.x, s.b.y) < std::tie(s.a.x, s.a.y);
        const dpoint& lo = swap ? s.b : s.a;
        const dpoint& hi = swap ? s.a : s.b;
        return std::make_tuple(lo.x, lo.y, hi.x, hi.y);
    };
    std::sort(pieces.begin(), pieces.end(), [&key](const dsegment& p, const dsegment& q) { return key(p) < key(q); });
    pieces.erase(std::unique(pieces.begin(), pieces.end(),
                             [&key](const dsegment& p, const dsegment& q) { return key(p) == key(q); }),
                 pieces.end());
    return pieces;
}

std::vector<point> visibility_polygon(const point& light, const std::vector<segment>& segments)
{
    // Walls on a line through the light hide nothing.
    std::vector<dsegment> blocking;
    blocking.reserve(segments.size());
    for (const segment& s : segments)
        if (orientation(light, s.a, s.b) != 0)
            blocking.emplace_back(s);
    const std::vector<dsegment> pieces = split_at_crossings(blocking);
    const dpoint origin(light);

    // Each wall in sweep direction, with its start and end events.
    std::vector<sweep_segment> walls;
    std::vector<visibility_event> events;
    walls.reserve(pieces.size());
    events.reserve(pieces.size() * 2);
    for (const dsegment& s : pieces) {
        const int side = orientation(origin, s.a, s.b);
        if (side == 0)
            continue;   // a piece of a cut wall that points at the light
        const std::size_t id = walls.size();
        walls.emplace_back(side > 0 ? dsegment(s.b, s.a) : s, id);
        events.emplace_back(visibility_event::start_vertex, walls.back().seg.a, id);
        events.emplace_back(visibility_event::end_vertex, walls.back().seg.b, id);
    }

    const angle_comparer byAngle(light);
    std::stable_sort(events.begin(), events.end(), [&byAngle](const visibility_event& x, const visibility_event& y) {
        if (x.get_point() == y.get_point())
            return x.type == visibility_event::end_vertex && y.type == visibility_event::start_vertex;
        return byAngle(x.get_point(), y.get_point());
    });

    line_segment_dist_comparer nearer(origin);
    auto less = [&nearer, &walls](std::size_t i, std::size_t j) { return nearer(walls[i], walls[j]); };
    using State = std::multiset<std::size_t, decltype(less)>;
    State state(less);
    // Each wall's place in the set, so that its end removes exactly that wall.
    std::vector<State::iterator> place(walls.size(), state.end());

    // Walls whose end comes before their start in the sweep cross the ray where it begins.
    std::vector<std::size_t> startAt(walls.size()), endAt(walls.size());
    for (std::size_t k = 0; k < events.size(); ++k)
        (events[k].type == visibility_event::start_vertex ? startAt : endAt)[events[k].id] = k;
    for (std::size_t i = 0; i < walls.size(); ++i)
        if (endAt[i] < startAt[i])
            place[i] = state.insert(i);

    std::vector<dpoint> vertices;
    for (const visibility_event& event : events) {
        nearer.set_ray(event.get_point());
        if (event.type == visibility_event::end_vertex && place[event.id] != state.end()) {
            state.erase(place[event.id]);
            place[event.id] = state.end();
        }

        if (state.empty()) {
            vertices.push_back(event.get_point());
        } else if (nearer(walls[event.id], walls[*state.begin()])) {
            const dpoint behind = nearer.hit(walls[*state.begin()].seg);
            if (event.type == visibility_event::start_vertex) {
                vertices.push_back(behind);
                vertices.push_back(event.get_point());
            } else {
                vertices.push_back(event.get_point());
                vertices.push_back(behind);
            }
        }

        if (event.type == visibility_event::start_vertex)
            place[event.id] = state.insert(event.id);
    }

    // Drop the vertices that lie on the straight line between their neighbours, then those that
    // single precision makes equal to the one before.
    std::vector<point> result;
    result.reserve(vertices.size());
    if (vertices.empty())
        return result;
    dpoint previous = vertices.back();
    for (size_t i = 0; i < vertices.size(); ++i) {
        const dpoint& next = vertices[(i + 1) % vertices.size()];
        if (orientation(previous, vertices[i], next) != 0) {
            const point v(vertices[i]);
            if (result.empty() || v != result.back())
                result.push_back(v);
            previous = vertices[i];
        }
    }
    while (result.size() > 1 && result.back() == result.front())
        result.pop_back();
    return result;
}

} // namespace visibility_geometry
