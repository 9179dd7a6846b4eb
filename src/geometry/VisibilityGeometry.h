#pragma once
// The visibility polygon of a point among opaque line segments: a rotational sweep around the
// point. Events (segment ends) are sorted by angle, starting at the ray towards +y and turning
// through +x, -y and -x; the segments the sweep ray currently crosses are kept in a balanced
// ordered set, nearest first. Walls are first cut where they cross, since the ordered set holds
// only while no two of them change places. Points are single precision; the turns and distances
// that decide the order are taken in double precision, where they are exact or nearly so.

#include <cstddef>
#include <vector>

namespace visibility_geometry {

template <typename T>
struct vector2
{
    vector2() = default;
    vector2(T x_, T y_) : x(x_), y(y_) {}
    template <typename U>
    explicit vector2(const vector2<U>& o) : x(T(o.x)), y(T(o.y)) {}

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
    template <typename Other>
    explicit line_segment(const line_segment<Other>& o) : a(o.a), b(o.b) {}

    Vector a;
    Vector b;
};

using point = vector2<float>;
using segment = line_segment<point>;
// The sweep works on double-precision copies: the points where walls are cut then stay on their
// walls' lines to far below the single-precision steps of the input.
using dpoint = vector2<double>;
using dsegment = line_segment<dpoint>;

// +1 left turn, -1 right turn, 0 collinear: the sign of cross(b - a, c - a), computed in double
// precision, where the products of single-precision differences are exact.
int orientation(const point& a, const point& b, const point& c);
int orientation(const dpoint& a, const dpoint& b, const dpoint& c);

// A wall as the sweep meets it: the ray enters it at a and leaves it at b. The id tells apart
// walls that are otherwise alike and breaks the last ties.
struct sweep_segment
{
    sweep_segment() = default;
    sweep_segment(const dsegment& seg_, std::size_t id_) : seg(seg_), id(id_) {}
    sweep_segment(const segment& seg_, std::size_t id_) : seg(seg_), id(id_) {}

    dsegment seg;
    std::size_t id = 0;
};

struct visibility_event
{
    enum event_type { start_vertex = 0, end_vertex = 1 };

    visibility_event() = default;
    visibility_event(event_type type_, const dpoint& point_, std::size_t id_) : type(type_), at(point_), id(id_) {}

    const dpoint& get_point() const { return at; }

    event_type type = start_vertex;
    dpoint at;            // the wall's end where the event happens
    std::size_t id = 0;   // the wall's index
};

// Strict order of points by angle around the vertex, beginning with the ray towards +y.
struct angle_comparer
{
    explicit angle_comparer(const point& vertex_) : vertex(vertex_) {}
    bool operator()(const point& a, const point& b) const { return (*this)(dpoint(a), dpoint(b)); }
    bool operator()(const dpoint& a, const dpoint& b) const;

    dpoint vertex;
};

// Orders the walls that the current sweep ray crosses by their distance along it. Walls that meet
// on the ray are ordered by which is nearer just past it (just before it when one of them ends
// there), then by id: a strict weak order that stays the same while the ray turns, as long as no
// two walls cross, so that the ordered set stays sorted between insertion and removal.
class line_segment_dist_comparer
{
public:
    // The ray starts towards +y, where the sweep begins.
    explicit line_segment_dist_comparer(const dpoint& origin);
    // The ray from the origin through this point (not the origin itself).
    void set_ray(const dpoint& through);

    bool operator()(const sweep_segment& x, const sweep_segment& y) const;
    // Where the ray meets the wall's line, as a multiple of the ray's direction; infinite when
    // they are parallel.
    double distance(const dsegment& s) const;
    // The point of the wall on the ray: the wall's end when it lies on the ray.
    dpoint hit(const dsegment& s) const;
    bool on_ray(const dpoint& p) const;

private:
    double m_px, m_py;   // the origin
    double m_dx = 0, m_dy = 1;   // the ray's direction
};

// The walls cut where they cross or touch one another, so that any two of them meet at most at a
// shared end; collinear overlaps become one wall; walls of no length are dropped. Crossings that
// rounding leaves a hair apart (several walls through one point, a wall end on another wall) are
// made one point.
std::vector<dsegment> split_at_crossings(const std::vector<dsegment>& segments);

// The vertices of the polygon visible from the point, in sweep order, collinear vertices removed.
// Segments whose line passes through the point are ignored.
std::vector<point> visibility_polygon(const point& light, const std::vector<segment>& segments);

} // namespace visibility_geometry
