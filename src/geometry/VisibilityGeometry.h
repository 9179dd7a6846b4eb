#pragma once
// The visibility polygon of a point among opaque line segments: a rotational sweep around the
// point. Events (segment ends) are sorted by angle, starting at the ray towards +y and turning
// through +x, -y and -x; the segments the sweep ray currently crosses are kept in a balanced
// ordered set, nearest first. All arithmetic is single precision with the float machine epsilon
// as relative tolerance.

#include <vector>

namespace visibility_geometry {

template <typename T>
struct vector2
{
    vector2() = default;
    vector2(T x_, T y_) : x(x_), y(y_) {}

    vector2 operator+(const vector2& o) const { return vector2(x + o.x, y + o.y); }
    vector2 operator-(const vector2& o) const { return vector2(x - o.x, y - o.y); }
    vector2 operator*(T s) const { return vector2(x * s, y * s); }
    bool operator==(const vector2& o) const { return x == o.x && y == o.y; }
    bool operator!=(const vector2& o) const { return !(*this == o); }

    T x{};
    T y{};
};

template <typename T>
T dot(const vector2<T>& p, const vector2<T>& q) { return p.x * q.x + p.y * q.y; }

// The 2-D cross product p.x * q.y - p.y * q.x.
template <typename T>
T cross(const vector2<T>& p, const vector2<T>& q) { return p.x * q.y - p.y * q.x; }

template <typename T>
T squared_distance(const vector2<T>& p, const vector2<T>& q)
{
    const vector2<T> d = p - q;
    return dot(d, d);
}

template <typename Vector>
struct line_segment
{
    line_segment() = default;
    line_segment(const Vector& a_, const Vector& b_) : a(a_), b(b_) {}

    Vector a;
    Vector b;
};

using point = vector2<float>;
using segment = line_segment<point>;

// Tolerance predicates with epsilon = 2^-23 relative to the larger magnitude.
bool approx_equal(float u, float v);
bool approx_equal(const point& u, const point& v);
bool strictly_less(float u, float v);
bool strictly_greater(float u, float v);

// +1 left turn, -1 right turn, 0 collinear: the sign of cross(b - a, c - a).
int orientation(const point& a, const point& b, const point& c);

struct visibility_event
{
    enum event_type { start_vertex = 0, end_vertex = 1 };

    visibility_event() = default;
    visibility_event(event_type type_, const segment& segment_) : type(type_), seg(segment_) {}

    const point& get_point() const { return seg.a; }

    event_type type = start_vertex;
    segment seg;
};

// Strict order of points by angle around the vertex, beginning with the ray towards +y.
struct angle_comparer
{
    explicit angle_comparer(const point& vertex_) : vertex(vertex_) {}
    bool operator()(const point& a, const point& b) const;

    point vertex;
};

// True when segment x is nearer to the origin than segment y along the sweep ray.
struct line_segment_dist_comparer
{
    explicit line_segment_dist_comparer(const point& origin_) : origin(origin_) {}
    bool operator()(const segment& x, const segment& y) const;

    point origin;
};

// Where the ray from origin in direction meets the segment; false when it does not.
bool ray_intersection(const point& origin, const point& direction, const segment& s, point& out);

// The vertices of the polygon visible from the point, in sweep order, collinear vertices removed.
// Segments whose line passes through the point are ignored.
std::vector<point> visibility_polygon(const point& light, const std::vector<segment>& segments);

} // namespace visibility_geometry
