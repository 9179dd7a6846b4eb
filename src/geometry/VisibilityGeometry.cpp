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

constexpr float kEpsilon = 1.1920929e-7f;   // 2^-23, the float machine epsilon
// Distances along the ray closer than this (relative) are taken as walls meeting on the ray;
// the double-precision distances of walls that do meet there differ by far less.
constexpr double kTie = 1e-10;

double cross_d(double ux, double uy, double vx, double vy) { return ux * vy - uy * vx; }

double turn(const point& a, const point& b, const point& c)
{
    return cross_d(double(b.x) - a.x, double(b.y) - a.y, double(c.x) - a.x, double(c.y) - a.y);
}

int sign(double v) { return (v > 0) - (v < 0); }

} // namespace

bool approx_equal(float u, float v)
{
    return std::fabs(u - v) <= std::max(std::fabs(u), std::fabs(v)) * kEpsilon;
}

bool approx_equal(const point& u, const point& v)
{
    return approx_equal(u.x, v.x) && approx_equal(u.y, v.y);
}

bool strictly_less(float u, float v)
{
    return (v - u) > std::max(std::fabs(u), std::fabs(v)) * kEpsilon;
}

bool strictly_greater(float u, float v)
{
    return strictly_less(v, u);
}

int orientation(const point& a, const point& b, const point& c)
{
    return sign(turn(a, b, c));
}

bool angle_comparer::operator()(const point& a, const point& b) const
{
    const double ax = double(a.x) - vertex.x, ay = double(a.y) - vertex.y;
    const double bx = double(b.x) - vertex.x, by = double(b.y) - vertex.y;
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

line_segment_dist_comparer::line_segment_dist_comparer(const point& origin)
    : m_px(origin.x), m_py(origin.y)
{
}

void line_segment_dist_comparer::set_ray(const point& through)
{
    m_dx = double(through.x) - m_px;
    m_dy = double(through.y) - m_py;
}

double line_segment_dist_comparer::distance(const segment& s) const
{
    const double ex = double(s.b.x) - s.a.x, ey = double(s.b.y) - s.a.y;
    const double den = cross_d(m_dx, m_dy, ex, ey);
    if (den == 0)
        return std::numeric_limits<double>::infinity();
    return cross_d(double(s.a.x) - m_px, double(s.a.y) - m_py, ex, ey) / den;
}

bool line_segment_dist_comparer::on_ray(const point& p) const
{
    const double qx = double(p.x) - m_px, qy = double(p.y) - m_py;
    return cross_d(m_dx, m_dy, qx, qy) == 0 && m_dx * qx + m_dy * qy > 0;
}

point line_segment_dist_comparer::hit(const segment& s) const
{
    if (on_ray(s.a))
        return s.a;
    if (on_ray(s.b))
        return s.b;
    const double t = distance(s);
    if (!std::isfinite(t))
        return s.a;
    return point(float(m_px + m_dx * t), float(m_py + m_dy * t));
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
    const double ux = double(x.seg.b.x) - x.seg.a.x, uy = double(x.seg.b.y) - x.seg.a.y;
    const double vx = double(y.seg.b.x) - y.seg.a.x, vy = double(y.seg.b.y) - y.seg.a.y;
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
double along(const segment& s, const point& q)
{
    const double ex = double(s.b.x) - s.a.x, ey = double(s.b.y) - s.a.y;
    return (double(q.x) - s.a.x) * ex + (double(q.y) - s.a.y) * ey;
}

// q, known to lie on the line of s, lies strictly between its ends.
bool strictly_inside(const segment& s, const point& q)
{
    if (q == s.a || q == s.b)
        return false;
    const double t = along(s, q);
    const double ex = double(s.b.x) - s.a.x, ey = double(s.b.y) - s.a.y;
    return t > 0 && t < ex * ex + ey * ey;
}

struct Box
{
    float minX, maxX, minY, maxY;
};

Box box_of(const segment& s)
{
    return {std::min(s.a.x, s.b.x), std::max(s.a.x, s.b.x), std::min(s.a.y, s.b.y), std::max(s.a.y, s.b.y)};
}

// Records where s and r cut each other.
void cut_pair(const segment& s, const segment& r, std::vector<point>& cutS, std::vector<point>& cutR)
{
    const int o1 = orientation(s.a, s.b, r.a), o2 = orientation(s.a, s.b, r.b);
    const int o3 = orientation(r.a, r.b, s.a), o4 = orientation(r.a, r.b, s.b);
    if (o1 == 0 && o2 == 0) {
        // on one line: each is cut where the other ends inside it
        for (const point& q : {r.a, r.b})
            if (strictly_inside(s, q))
                cutS.push_back(q);
        for (const point& q : {s.a, s.b})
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
        // a proper crossing: both are cut at the same (rounded) point, which becomes their
        // shared end
        const double ex = double(s.b.x) - s.a.x, ey = double(s.b.y) - s.a.y;
        const double fx = double(r.b.x) - r.a.x, fy = double(r.b.y) - r.a.y;
        const double t = cross_d(double(r.a.x) - s.a.x, double(r.a.y) - s.a.y, fx, fy) / cross_d(ex, ey, fx, fy);
        const point x(float(s.a.x + ex * t), float(s.a.y + ey * t));
        if (x != s.a && x != s.b)
            cutS.push_back(x);
        if (x != r.a && x != r.b)
            cutR.push_back(x);
    }
}

} // namespace

std::vector<segment> split_at_crossings(const std::vector<segment>& segments)
{
    const std::size_t n = segments.size();
    std::vector<Box> boxes(n);
    std::vector<std::size_t> order(n);
    for (std::size_t i = 0; i < n; ++i) {
        boxes[i] = box_of(segments[i]);
        order[i] = i;
    }
    std::sort(order.begin(), order.end(), [&boxes](std::size_t i, std::size_t j) {
        return boxes[i].minX < boxes[j].minX || (boxes[i].minX == boxes[j].minX && i < j);
    });

    // pairs whose boxes overlap, found by a sweep over x
    std::vector<std::vector<point>> cuts(n);
    for (std::size_t k = 0; k < n; ++k) {
        const std::size_t i = order[k];
        const Box& bi = boxes[i];
        for (std::size_t m = k + 1; m < n && boxes[order[m]].minX <= bi.maxX; ++m) {
            const std::size_t j = order[m];
            const Box& bj = boxes[j];
            if (bj.maxY < bi.minY || bj.minY > bi.maxY)
                continue;
            cut_pair(segments[i], segments[j], cuts[i], cuts[j]);
        }
    }

    std::vector<segment> pieces;
    pieces.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        const segment& s = segments[i];
        std::vector<point>& c = cuts[i];
        std::sort(c.begin(), c.end(), [&s](const point& p, const point& q) { return along(s, p) < along(s, q); });
        c.erase(std::unique(c.begin(), c.end()), c.end());
        point from = s.a;
        for (const point& q : c) {
            if (q != from)
                pieces.emplace_back(from, q);
            from = q;
        }
        if (s.b != from)
            pieces.emplace_back(from, s.b);
    }

    // a wall given twice, or both pieces of a collinear overlap, is kept once
    auto key = [](const segment& s) {
        const bool swap = std::tie(s.b.x, s.b.y) < std::tie(s.a.x, s.a.y);
        const point& lo = swap ? s.b : s.a;
        const point& hi = swap ? s.a : s.b;
        return std::make_tuple(lo.x, lo.y, hi.x, hi.y);
    };
    std::sort(pieces.begin(), pieces.end(), [&key](const segment& p, const segment& q) { return key(p) < key(q); });
    pieces.erase(std::unique(pieces.begin(), pieces.end(),
                             [&key](const segment& p, const segment& q) { return key(p) == key(q); }),
                 pieces.end());
    return pieces;
}

std::vector<point> visibility_polygon(const point& light, const std::vector<segment>& segments)
{
    // Walls on a line through the light hide nothing.
    std::vector<segment> blocking;
    blocking.reserve(segments.size());
    for (const segment& s : segments)
        if (orientation(light, s.a, s.b) != 0)
            blocking.push_back(s);
    const std::vector<segment> pieces = split_at_crossings(blocking);

    // Each wall in sweep direction, with its start and end events.
    std::vector<sweep_segment> walls;
    std::vector<visibility_event> events;
    walls.reserve(pieces.size());
    events.reserve(pieces.size() * 2);
    for (const segment& s : pieces) {
        const int side = orientation(light, s.a, s.b);
        if (side == 0)
            continue;   // a piece of a cut wall that points at the light
        const std::size_t id = walls.size();
        walls.emplace_back(side > 0 ? segment(s.b, s.a) : s, id);
        events.emplace_back(visibility_event::start_vertex, walls.back().seg.a, id);
        events.emplace_back(visibility_event::end_vertex, walls.back().seg.b, id);
    }

    const angle_comparer byAngle(light);
    std::stable_sort(events.begin(), events.end(), [&byAngle](const visibility_event& x, const visibility_event& y) {
        if (x.get_point() == y.get_point())
            return x.type == visibility_event::end_vertex && y.type == visibility_event::start_vertex;
        return byAngle(x.get_point(), y.get_point());
    });

    line_segment_dist_comparer nearer(light);
    auto less = [&nearer, &walls](std::size_t i, std::size_t j) { return nearer(walls[i], walls[j]); };
    using State = std::set<std::size_t, decltype(less)>;
    State state(less);
    // Each wall's place in the set, so that its end removes exactly that wall.
    std::vector<State::iterator> place(walls.size(), state.end());

    // Walls whose end comes before their start in the sweep cross the ray where it begins.
    std::vector<std::size_t> startAt(walls.size()), endAt(walls.size());
    for (std::size_t k = 0; k < events.size(); ++k)
        (events[k].type == visibility_event::start_vertex ? startAt : endAt)[events[k].id] = k;
    for (std::size_t i = 0; i < walls.size(); ++i)
        if (endAt[i] < startAt[i])
            place[i] = state.insert(i).first;

    std::vector<point> vertices;
    for (const visibility_event& event : events) {
        nearer.set_ray(event.get_point());
        if (event.type == visibility_event::end_vertex && place[event.id] != state.end()) {
            state.erase(place[event.id]);
            place[event.id] = state.end();
        }

        if (state.empty()) {
            vertices.push_back(event.get_point());
        } else if (nearer(walls[event.id], walls[*state.begin()])) {
            const point behind = nearer.hit(walls[*state.begin()].seg);
            if (event.type == visibility_event::start_vertex) {
                vertices.push_back(behind);
                vertices.push_back(event.get_point());
            } else {
                vertices.push_back(event.get_point());
                vertices.push_back(behind);
            }
        }

        if (event.type == visibility_event::start_vertex)
            place[event.id] = state.insert(event.id).first;
    }

    // Drop the vertices that lie on the straight line between their neighbours.
    std::vector<point> result;
    result.reserve(vertices.size());
    if (vertices.empty())
        return result;
    point previous = vertices.back();
    for (size_t i = 0; i < vertices.size(); ++i) {
        const point& next = vertices[(i + 1) % vertices.size()];
        if (orientation(previous, vertices[i], next) != 0) {
            result.push_back(vertices[i]);
            previous = vertices[i];
        }
    }
    return result;
}

} // namespace visibility_geometry
