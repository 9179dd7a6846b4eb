// The rotational sweep for the visibility polygon of a point among line segments.
#include "geometry/VisibilityGeometry.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

namespace visibility_geometry {

namespace {

constexpr float kEpsilon = 1.1920929e-7f;   // 2^-23, the float machine epsilon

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
    const float d = cross(b - a, c - a);
    if (approx_equal(d, 0.0f))
        return 0;
    return strictly_less(0.0f, d) ? 1 : -1;
}

bool angle_comparer::operator()(const point& a, const point& b) const
{
    const bool aLeft = strictly_less(a.x, vertex.x);
    const bool bLeft = strictly_less(b.x, vertex.x);
    if (aLeft != bLeft)
        return bLeft;

    if (approx_equal(a.x, vertex.x) && approx_equal(b.x, vertex.x)) {
        if (strictly_less(a.y, vertex.y) && strictly_less(b.y, vertex.y))
            return strictly_less(a.y, b.y);
        return strictly_less(b.y, a.y);
    }

    const float d = cross(a - vertex, b - vertex);
    if (d == 0.0f)
        return squared_distance(a, vertex) < squared_distance(b, vertex);
    return d < 0.0f;
}

bool line_segment_dist_comparer::operator()(const segment& x, const segment& y) const
{
    point a = x.a, b = x.b;
    point c = y.a, d = y.b;

    // Bring a shared endpoint, if any, to a and c.
    if (approx_equal(b, c) || approx_equal(b, d))
        std::swap(a, b);
    if (approx_equal(a, d))
        std::swap(c, d);

    if (approx_equal(a, c)) {
        if (approx_equal(b, d) || orientation(origin, a, d) != orientation(origin, a, b))
            return false;
        return orientation(a, b, d) != orientation(a, b, origin);
    }

    const int cda = orientation(c, d, a);
    const int cdb = orientation(c, d, b);
    if (cda == 0 && cdb == 0)
        return squared_distance(origin, a) < squared_distance(origin, c);

    const int cdo = orientation(c, d, origin);
    if (cda == cdb || cda == 0 || cdb == 0)
        return cdo == cda || cdo == cdb;

    // The line through c and d separates a from b.
    const int abo = orientation(a, b, origin);
    const int abc = orientation(a, b, c);
    if (abo == abc)
        return false;
    if (abo != 1)
        return true;
    return cdo == cda;
}

bool ray_intersection(const point& origin, const point& direction, const segment& s, point& out)
{
    const point ab = s.b - s.a;
    const point ao = origin - s.a;
    const float det = cross(ab, direction);

    if (det == 0.0f) {
        // Parallel: only a segment on the ray's own line can be met.
        if (orientation(s.a, s.b, origin) != 0)
            return false;
        const float distA = dot(ao, direction);
        const float distB = dot(origin - s.b, direction);
        if (distA > 0.0f && distB > 0.0f)
            return false;
        if ((distA > 0.0f) != (distB > 0.0f)) {
            out = origin;
            return true;
        }
        out = distA > distB ? s.a : s.b;
        return true;
    }

    const float u = cross(ao, direction) / det;
    if (strictly_less(u, 0.0f) || strictly_greater(u, 1.0f))
        return false;
    const float t = -cross(ab, ao) / det;
    out = origin + direction * t;
    return true;
}

namespace {

// Stand-in for an intersection that rounding lost: the point of the nearest segment's line on the
// ray's line, kept within the segment; the segment's end nearer the origin when the lines are
// parallel. The sweep needs a point there to keep the polygon's shape.
point nearest_point_towards(const point& origin, const point& direction, const segment& s)
{
    const point ab = s.b - s.a;
    const float det = cross(ab, direction);
    if (det != 0.0f) {
        const float u = std::clamp(cross(origin - s.a, direction) / det, 0.0f, 1.0f);
        return s.a + ab * u;
    }
    return squared_distance(origin, s.a) <= squared_distance(origin, s.b) ? s.a : s.b;
}

} // namespace

std::vector<point> visibility_polygon(const point& light, const std::vector<segment>& segments)
{
    const line_segment_dist_comparer distance(light);
    std::set<segment, line_segment_dist_comparer> state(distance);
    std::vector<visibility_event> events;
    events.reserve(segments.size() * 2);

    for (const segment& s : segments) {
        const int turn = orientation(light, s.a, s.b);
        if (turn == 0)
            continue;   // on a line through the light: it hides nothing
        if (turn > 0) {
            events.emplace_back(visibility_event::start_vertex, segment(s.b, s.a));
            events.emplace_back(visibility_event::end_vertex, s);
        } else {
            events.emplace_back(visibility_event::start_vertex, s);
            events.emplace_back(visibility_event::end_vertex, segment(s.b, s.a));
        }

        // Segments crossing the ray from the light towards +y are in the state when the sweep
        // begins there.
        const point& large = s.b.x >= s.a.x ? s.b : s.a;
        const point& small = s.b.x >= s.a.x ? s.a : s.b;
        if (cross(large - small, light - small) < 0.0f &&
            (approx_equal(large.x, light.x) || (small.x < light.x && light.x < large.x)))
            state.insert(s);
    }

    // A stable merge sort: it stays within the array even where the tolerance rules make the
    // order less than strict.
    const angle_comparer byAngle(light);
    std::stable_sort(events.begin(), events.end(),
                     [&byAngle](const visibility_event& x, const visibility_event& y) {
                         if (approx_equal(x.get_point(), y.get_point()))
                             return x.type == visibility_event::end_vertex &&
                                    y.type == visibility_event::start_vertex;
                         return byAngle(x.get_point(), y.get_point());
                     });

    std::vector<point> vertices;
    for (const visibility_event& event : events) {
        if (event.type == visibility_event::end_vertex) {
            const auto it = state.find(event.seg);
            if (it != state.end())
                state.erase(it);
        }

        if (state.empty()) {
            vertices.push_back(event.get_point());
        } else if (distance(event.seg, *state.begin())) {
            const segment& nearest = *state.begin();
            const point direction = event.get_point() - light;
            point hit;
            if (!ray_intersection(light, direction, nearest, hit))
                hit = nearest_point_towards(light, direction, nearest);
            if (event.type == visibility_event::start_vertex) {
                vertices.push_back(hit);
                vertices.push_back(event.get_point());
            } else {
                vertices.push_back(event.get_point());
                vertices.push_back(hit);
            }
        }

        if (event.type == visibility_event::start_vertex)
            state.insert(event.seg);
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
