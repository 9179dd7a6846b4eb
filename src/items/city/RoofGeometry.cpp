/*
 * Works out the sloping faces, texture areas and ridge lines of a building's roof from its corner
 * points, with no state kept between calls. Faces, TextureOnly and RoofLines switch on the
 * building type and check the point count before reading a corner; too few points give an empty
 * list. Faces hands most shapes to a helper, which cuts the plan with Mid and Towards and tags the
 * pieces with an EdgeAngle. IsShaded judges such an angle against the light. RoofLines works out
 * ridges and insets again for itself, so a change to them has to be made in both places.
 */
#include "items/city/RoofGeometry.h"

#include <algorithm>
#include <cmath>

using Gdiplus::PointF;
using Gdiplus::REAL;

namespace roofgeometry {

namespace {

PointF P(double x, double y) { return PointF(static_cast<REAL>(x), static_cast<REAL>(y)); }

// Midpoints in single precision.
PointF Mid(PointF a, PointF b) { return PointF((a.X + b.X) * 0.5f, (a.Y + b.Y) * 0.5f); }

double Dist(PointF a, PointF b) { return std::hypot(double(b.X) - a.X, double(b.Y) - a.Y); }

// a moved towards b by the distance (double precision); a itself when a and b coincide.
PointF Towards(PointF a, PointF b, double distance)
{
    const double len = Dist(a, b);
    if (!(len > 0.0))
        return a;
    return P(a.X + (double(b.X) - a.X) / len * distance, a.Y + (double(b.Y) - a.Y) / len * distance);
}

// The roles of a Miter Intersect's corners: S-Q the square end, P-T the mitred end.
struct MiterCorners {
    PointF P, Q, S, T;
};

// The shorter of two opposite edges is taken as the square end: p1-p2 against p3-p0, or p0-p1
// against p2-p3 when rotated. With p1-p2 at 30 and p3-p0 at 50, S-Q is p1-p2 and P-T is p3-p0. In
// each of the four results T to S and Q to P run forward in corner order, which keeps the angles
// of the faces built on them consistent with the other shapes.
MiterCorners MiterRoles(bool rotate, const Points& p)
{
    if (!rotate) {
        if (Dist(p[1], p[2]) < Dist(p[3], p[0]))
            return {p[3], p[2], p[1], p[0]};
        return {p[1], p[0], p[3], p[2]};
    }
    if (Dist(p[0], p[1]) <= Dist(p[2], p[3]))
        return {p[2], p[1], p[0], p[3]};
    return {p[0], p[3], p[2], p[1]};
}

void Add(std::vector<Face>& faces, Points corners, double theta, bool flatTop = false, bool ownOrigin = false)
{
    Face f;
    f.corners = std::move(corners);
    f.theta = theta;
    f.flatTop = flatTop;
    f.ownOrigin = ownOrigin;
    faces.push_back(std::move(f));
}

// Gable and hip ridges run along the longer direction. A square isn't wide, so it takes the else
// branches, where the ridge lies between the middles of p0-p1 and p2-p3.
std::vector<Face> RectangleFaces(RoofType roof, const Points& p)
{
    std::vector<Face> faces;
    const double W = Dist(p[0], p[1]), V = Dist(p[1], p[2]);
    const bool wide = W > V;
    const double t01 = EdgeAngle(p[0], p[1]), t12 = EdgeAngle(p[1], p[2]), t23 = EdgeAngle(p[2], p[3]),
                 t30 = EdgeAngle(p[3], p[0]);
    switch (roof) {
    case ROOF_TYPE_GABLE:
        if (wide) {
            const PointF R1 = Mid(p[1], p[2]), R0 = Mid(p[0], p[3]);
            Add(faces, {p[0], p[1], R1, R0}, t01, false, true);
            Add(faces, {p[2], p[3], R0, R1}, t23, false, true);
        } else {
            const PointF Rb = Mid(p[2], p[3]), Rt = Mid(p[0], p[1]);
            Add(faces, {p[1], p[2], Rb, Rt}, t12);
            Add(faces, {p[3], p[0], Rt, Rb}, t30);
        }
        break;
    case ROOF_TYPE_HIP:
        if (wide) {
            const PointF L = Mid(p[0], p[3]), Q = Mid(p[1], p[2]);
            // The ridge ends sit half the short side in from either end: a plan of 100 by 40 puts
            // them at 20 and 80 along the middle line, leaving a ridge of 60. In a square the two
            // ends of the other branch coincide.
            const PointF H0 = Towards(L, Q, V / 2.0), H1 = Towards(L, Q, W - V / 2.0);
            Add(faces, {p[0], p[1], H1, H0}, t01);
            Add(faces, {p[1], p[2], H1}, t12);
            Add(faces, {p[2], p[3], H0, H1}, t23);
            Add(faces, {p[3], p[0], H0}, t30);
        } else {
            const PointF T = Mid(p[0], p[1]), B = Mid(p[2], p[3]);
            const PointF H0 = Towards(T, B, W / 2.0), H1 = Towards(T, B, V - W / 2.0);
            Add(faces, {p[0], p[1], H0}, t01);
            Add(faces, {p[1], p[2], H1, H0}, t12);
            Add(faces, {p[2], p[3], H1}, t23);
            Add(faces, {p[3], p[0], H0, H1}, t30);
        }
        break;
    case ROOF_TYPE_SIMPLE_HIP: {
        const PointF C = Towards(p[0], p[2], Dist(p[0], p[2]) / 2.0);
        for (int k = 0; k < 4; ++k)
            Add(faces, {p[k], p[(k + 1) % 4], C}, EdgeAngle(p[k], p[(k + 1) % 4]));
        break;
    }
    case ROOF_TYPE_MANSARD: {
        const double d = wide ? V / 4.0 : W / 4.0;
        PointF in[4];
        // Adding the steps along both edges and taking the corner off once gives the inner corner
        // at any rotation: with d = 10 and the corner at (0, 0), steps to (10, 0) and (0, 10) give
        // (10, 10).
        for (int k = 0; k < 4; ++k) {
            const PointF a = Towards(p[k], p[(k + 1) % 4], d);
            const PointF b = Towards(p[k], p[(k + 3) % 4], d);
            in[k] = P(double(a.X) + b.X - p[k].X, double(a.Y) + b.Y - p[k].Y);
        }
        const PointF A0 = in[0], A1 = in[1], B1 = in[2], B0 = in[3];
        Add(faces, {p[0], p[1], A1, A0}, t01);
        Add(faces, {p[1], p[2], B1, A1}, t12);
        Add(faces, {p[2], p[3], B0, B1}, t23);
        Add(faces, {p[3], p[0], A0, B0}, t30);
        Add(faces, {A0, A1, B1, B0}, t01, true);
        break;
    }
    default:
        break;
    }
    return faces;
}

// p0 to p3 form the outer ring and p5 to p8 the inner one, corner k facing corner k + 5; p4 is
// passed over, outer() leading from p3 back to p0. D is measured once, from p0 to p5, so the other
// three corners must be equally far from their partners for the fractions to hold.
std::vector<Face> CourtyardFaces(RoofType roof, const Points& p)
{
    std::vector<Face> faces;
    const double D = Dist(p[0], p[5]);
    auto at = [&](int k, double f) { return Towards(p[k], p[k + 5], D * f); };
    auto outer = [&](int k) { return k == 4 ? 0 : k; };
    switch (roof) {
    case ROOF_TYPE_GABLE: {
        PointF m[4];
        for (int k = 0; k < 4; ++k)
            m[k] = at(k, 0.5);
        for (int k = 0; k < 4; ++k)
            Add(faces, {p[k], p[outer(k + 1)], m[(k + 1) % 4], m[k]}, EdgeAngle(p[k], p[outer(k + 1)]));
        // The inner slopes fall the opposite way, so the edge is taken backwards: where the outer
        // slope of a side has 180, its inner slope gets 0.
        for (int k = 0; k < 4; ++k)
            Add(faces, {m[k], m[(k + 1) % 4], p[(k + 1) % 4 + 5], p[k + 5]}, EdgeAngle(m[(k + 1) % 4], m[k]));
        break;
    }
    case ROOF_TYPE_SIMPLE_HIP:
        for (int k = 0; k < 4; ++k)
            Add(faces, {p[k], p[outer(k + 1)], p[(k + 1) % 4 + 5], p[k + 5]}, EdgeAngle(p[k], p[outer(k + 1)]));
        break;
    case ROOF_TYPE_MANSARD: {
        PointF a[4], b[4];
        for (int k = 0; k < 4; ++k) {
            a[k] = at(k, 0.25);
            b[k] = at(k, 0.75);
        }
        for (int k = 0; k < 4; ++k)
            Add(faces, {p[k], p[outer(k + 1)], a[(k + 1) % 4], a[k]}, EdgeAngle(p[k], p[outer(k + 1)]));
        for (int k = 0; k < 4; ++k)
            Add(faces, {b[k], b[(k + 1) % 4], p[(k + 1) % 4 + 5], p[k + 5]}, EdgeAngle(b[(k + 1) % 4], b[k]));
        // The band between the rings: one figure, filled by the even-odd rule.
        Add(faces, {a[0], a[1], a[2], a[3], a[0], b[0], b[1], b[2], b[3], b[0]}, EdgeAngle(p[0], p[1]), true);
        break;
    }
    default:
        break;
    }
    return faces;
}

std::vector<Face> PolygonFaces(RoofType roof, const Points& p)
{
    std::vector<Face> faces;
    const int n = static_cast<int>(p.size()) - 1;
    // Wraps in both directions. % keeps the sign of a negative index, hence the added n: with n =
    // 6, q(-1) goes from -1 to 5.
    auto q = [&](int k) { return p[static_cast<size_t>(((k % n) + n) % n)]; };
    PointF C;
    double R;
    if (n % 2 == 0) {
        C = Mid(p[0], q(n / 2));
        R = Dist(p[0], q(n / 2)) / 2.0;
    } else {
        const double s = Dist(p[0], p[1]);
        // An odd polygon has no corner opposite p0. The radius comes from the side instead, about
        // 8.51 for a pentagon of side 10, and is laid off from p0 towards the middle of the far
        // side. This holds for regular polygons.
        R = s / (2.0 * std::sin(M_PI / n));
        const PointF M = Mid(q((n - 1) / 2), q((n + 1) / 2));
        C = Towards(p[0], M, R);
    }
    if (roof == ROOF_TYPE_GABLE || roof == ROOF_TYPE_HIP || roof == ROOF_TYPE_SIMPLE_HIP) {
        for (int k = 0; k < n; ++k)
            Add(faces, {q(k), q(k + 1), C}, EdgeAngle(q(k), q(k + 1)));
    } else if (roof == ROOF_TYPE_MANSARD) {
        Points inner;
        for (int k = 0; k < n; ++k) {
            // Both cases end half way to the centre: a hexagon 40 across moves a corner 10 of its
            // 20, just as R / 2 does for odd counts.
            if (n % 2 == 0)
                inner.push_back(Towards(q(k), q(k + n / 2), Dist(p[0], q(n / 2)) / 4.0));
            else
                inner.push_back(Towards(q(k), C, R / 2.0));
        }
        auto w = [&](int k) { return inner[static_cast<size_t>(((k % n) + n) % n)]; };
        for (int k = 0; k < n; ++k)
            Add(faces, {q(k - 1), q(k), w(k), w(k - 1)}, EdgeAngle(q(k - 1), q(k)));
        Points top{w(n - 1)};
        for (int k = 0; k < n; ++k)
            top.push_back(w(k));
        Add(faces, top, EdgeAngle(w(n - 2), w(n - 1)), true);
    }
    return faces;
}

// The ridge starts at p0 and heads for the middle of p2-p3. A hip stops half that edge's length
// short, 15 for an edge of 30, and fills the gap with a triangle. Other roof types give no faces.
std::vector<Face> IntersectFaces(RoofType roof, const Points& p)
{
    std::vector<Face> faces;
    if (roof == ROOF_TYPE_GABLE) {
        const PointF R = Mid(p[2], p[3]);
        Add(faces, {p[0], p[1], p[2], R}, EdgeAngle(p[1], p[2]));
        Add(faces, {p[0], R, p[3], p[4]}, EdgeAngle(p[3], p[4]));
    } else if (roof == ROOF_TYPE_HIP) {
        const PointF M = Mid(p[2], p[3]);
        const PointF R = Towards(M, p[0], Dist(p[2], p[3]) / 2.0);
        Add(faces, {p[0], p[1], p[2], R}, EdgeAngle(p[1], p[2]));
        Add(faces, {p[2], R, p[3]}, EdgeAngle(p[2], p[3]));
        Add(faces, {p[0], R, p[3], p[4]}, EdgeAngle(p[3], p[4]));
    }
    return faces;
}

std::vector<Face> MiterIntersectFaces(RoofType roof, bool rotate, const Points& p)
{
    std::vector<Face> faces;
    if (roof == ROOF_TYPE_GABLE) {
        // A gable needs no MiterRoles, as its ridge joins the middles of two opposite edges
        // whichever is longer. Rotation just shifts the names by one corner: D to A is p0-p1
        // unrotated and p3-p0 rotated.
        const PointF A = rotate ? p[0] : p[1], B = rotate ? p[1] : p[2], C = rotate ? p[2] : p[3],
                     D = rotate ? p[3] : p[0];
        Add(faces, {D, A, Mid(A, B), Mid(C, D)}, EdgeAngle(D, A));
        Add(faces, {B, C, Mid(C, D), Mid(A, B)}, EdgeAngle(B, C));
        return faces;
    }
    const MiterCorners c = MiterRoles(rotate, p);
    if (roof == ROOF_TYPE_HIP) {
        const PointF M = Mid(c.P, c.T), H = Mid(c.S, c.Q);
        const PointF R = Towards(H, M, Dist(c.S, c.Q) / 2.0);
        Add(faces, {M, c.T, c.S, R}, EdgeAngle(c.T, c.S));
        Add(faces, {c.S, R, c.Q}, EdgeAngle(c.S, c.Q));
        Add(faces, {M, R, c.Q, c.P}, EdgeAngle(c.Q, c.P));
    } else if (roof == ROOF_TYPE_MANSARD) {
        const double mitred = Dist(c.T, c.P), square = Dist(c.S, c.Q);
        // Quarter points on both ends split the plan into slope, flat and slope; ends of 40 and 60
        // are cut at 10 and 30 and at 15 and 45.
        const PointF A1 = Towards(c.T, c.P, mitred / 4.0), B1 = Towards(c.T, c.P, 3.0 * mitred / 4.0);
        const PointF A2 = Towards(c.S, c.Q, square / 4.0), B2 = Towards(c.S, c.Q, 3.0 * square / 4.0);
        Add(faces, {c.T, c.S, A2, A1}, EdgeAngle(c.T, c.S));
        Add(faces, {B1, B2, c.Q, c.P}, EdgeAngle(c.Q, c.P));
        Add(faces, {A1, A2, B2, B1}, EdgeAngle(c.T, c.S), true);
    }
    return faces;
}

} // namespace

// Angle of the direction from a to b, from -90 up to 270. With y pointing down, right gives 180,
// down -90, left 0 and up 90. Points that coincide give 90, as atan2(0, 0) is 0.
double EdgeAngle(PointF a, PointF b)
{
    return 90.0 - std::atan2(double(a.X) - b.X, double(a.Y) - b.Y) * 180.0 / M_PI;
}

// A light's range can be split in two because one direction may be written a full turn higher: top
// left covers angles above 255 as well as -90 to 12. Group S is the narrower set, so under that
// light 20 is shaded outside the group but not within it. For corners running clockwise on screen,
// top left leaves the faces of the top edge (180) and left edge (90) lit and shades the right
// (-90) and bottom (0).
bool IsShaded(double t, int light, bool groupS)
{
    switch (light) {
    case LIGHT_SOURCE_ANGLE_TOP_LEFT:
        return groupS ? ((t >= -90 && t <= 12) || t > 255) : ((t >= -91 && t < 40) || t > 245);
    case LIGHT_SOURCE_ANGLE_TOP_RIGHT:
        return groupS ? ((t >= -12 && t <= 102) || t > 345) : ((t >= -34 && t < 130) || t > 335);
    case LIGHT_SOURCE_ANGLE_BOTTOM_LEFT:
        return groupS ? ((t >= -180 && t <= -78) || t > 165) : ((t >= -181 && t < -50) || t > 145);
    case LIGHT_SOURCE_ANGLE_BOTTOM_RIGHT:
        return groupS ? (t >= 90 && t <= 192) : (t >= 55 && t < 220);
    default:
        return false;
    }
}

bool UsesGroupS(BuildingType type, RoofType roof)
{
    switch (type) {
    case BUILDING_TYPE_INTERSECT:
    case BUILDING_TYPE_DOUBLE_INTERSECT:
    case BUILDING_TYPE_MITER_INTERSECT:
    case BUILDING_TYPE_DOUBLE_MITER:
        return true;
    case BUILDING_TYPE_RECTANGLE:
        return roof == ROOF_TYPE_GABLE;
    default:
        return false;
    }
}

bool Interleaved(BuildingType type) { return type == BUILDING_TYPE_POLYGON; }

// The minimum counts protect the fixed indices used for the shapes, so code that reads a higher
// corner needs its count raised too. A type without a case, or a roof its helper has no branch
// for, yields an empty list.
std::vector<Face> Faces(BuildingType type, RoofType roof, bool rotate, const Points& p)
{
    const size_t n = p.size();
    switch (type) {
    case BUILDING_TYPE_RECTANGLE:
        return n >= 4 ? RectangleFaces(roof, p) : std::vector<Face>();
    case BUILDING_TYPE_POLYGON:
        return n >= 4 ? PolygonFaces(roof, p) : std::vector<Face>();
    case BUILDING_TYPE_INTERSECT:
        return n >= 6 ? IntersectFaces(roof, p) : std::vector<Face>();
    // The roof type isn't looked at here: the plan splits along p0-p3 into two slopes.
    case BUILDING_TYPE_DOUBLE_INTERSECT: {
        std::vector<Face> faces;
        if (n >= 6) {
            Add(faces, {p[0], p[1], p[2], p[3]}, EdgeAngle(p[1], p[2]));
            Add(faces, {p[0], p[3], p[4], p[5]}, EdgeAngle(p[4], p[5]));
        }
        return faces;
    }
    case BUILDING_TYPE_MITER_INTERSECT:
        return n >= 4 ? MiterIntersectFaces(roof, rotate, p) : std::vector<Face>();
    case BUILDING_TYPE_DOUBLE_MITER: {
        std::vector<Face> faces;
        if (n < 4)
            return faces;
        if (!rotate) {
            const PointF R1 = Mid(p[1], p[2]), R0 = Mid(p[0], p[3]);
            Add(faces, {p[0], p[1], R1, R0}, EdgeAngle(p[0], p[1]));
            Add(faces, {p[2], p[3], R0, R1}, EdgeAngle(p[2], p[3]));
        } else {
            const PointF Mt = Mid(p[0], p[1]), Mb = Mid(p[2], p[3]);
            Add(faces, {p[1], p[2], Mb, Mt}, EdgeAngle(p[1], p[2]));
            Add(faces, {p[3], p[0], Mt, Mb}, EdgeAngle(p[3], p[0]));
        }
        return faces;
    }
    case BUILDING_TYPE_COURTYARD:
        // The inner ring reaches p8.
        return n >= 9 ? CourtyardFaces(roof, p) : std::vector<Face>();
    default:
        return {};
    }
}

std::vector<TextureArea> TextureOnly(BuildingType type, bool rotate, const Points& p)
{
    const size_t n = p.size();
    switch (type) {
    case BUILDING_TYPE_RECTANGLE:
        if (n < 4)
            return {};
        // The offsets bring an upright rectangle to 0 either way: its top edge gives 180 - 180
        // when wide, its right edge -90 + 90 when not.
        return {{{}, Dist(p[0], p[1]) > Dist(p[1], p[2]) ? EdgeAngle(p[0], p[1]) - 180.0
                                                          : EdgeAngle(p[1], p[2]) + 90.0}};
    case BUILDING_TYPE_POLYGON: {
        if (n < 4)
            return {};
        const size_t sides = n - 1;
        if (sides % 2 == 0)
            return {{{}, EdgeAngle(p[1], p[2])}};
        // With an odd count the side facing p0 sets the angle: five sides give k = 2, the edge
        // p2-p3.
        const size_t k = sides / 2;
        return {{{}, EdgeAngle(p[k], p[(k + 1) % sides])}};
    }
    case BUILDING_TYPE_INTERSECT:
        if (n < 6)
            return {};
        return {{Points(p.begin(), p.begin() + 6), EdgeAngle(p[1], p[2])}};
    case BUILDING_TYPE_DOUBLE_INTERSECT:
        if (n < 7)
            return {};
        return {{Points(p.begin(), p.begin() + 7), EdgeAngle(p[1], p[2]) - 180.0}};
    case BUILDING_TYPE_MITER_INTERSECT:
        if (n < 4)
            return {};
        return {{{}, rotate ? EdgeAngle(p[1], p[2]) : EdgeAngle(p[0], p[1]) - 180.0}};
    case BUILDING_TYPE_DOUBLE_MITER:
        if (n < 4)
            return {};
        return {{{}, rotate ? EdgeAngle(p[1], p[2]) : EdgeAngle(p[0], p[1]) + 180.0}};
    case BUILDING_TYPE_COURTYARD: {
        if (n < 9)
            return {};
        std::vector<TextureArea> quads;
        for (int k = 0; k < 4; ++k) {
            const int k1 = (k + 1) % 4;
            quads.push_back({{p[k], p[k1], p[k1 + 5], p[k + 5]}, EdgeAngle(p[k], p[k1])});
        }
        return quads;
    }
    default:
        return {};
    }
}

std::vector<Line> RoofLines(BuildingType type, RoofType roof, bool rotate, const Points& p)
{
    std::vector<Line> lines;
    const size_t n = p.size();
    auto line = [&](PointF a, PointF b) { lines.push_back({a, b}); };
    switch (type) {
    case BUILDING_TYPE_RECTANGLE: {
        if (n < 4)
            break;
        const double a = Dist(p[0], p[1]), b = Dist(p[1], p[2]);
        const bool wide = a > b;
        const PointF M1 = wide ? Mid(p[3], p[0]) : Mid(p[0], p[1]);
        const PointF M2 = wide ? Mid(p[1], p[2]) : Mid(p[2], p[3]);
        const double s = wide ? b : a;
        if (roof == ROOF_TYPE_GABLE) {
            line(M1, M2);
        } else if (roof == ROOF_TYPE_HIP) {
            const PointF R1 = Towards(M1, M2, s / 2.0), R2 = Towards(M2, M1, s / 2.0);
            line(R1, R2);
            for (int k = 0; k < 4; ++k) {
                // R1 lies near M1, the middle of p3-p0 when wide and of p0-p1 otherwise, so the
                // two corners of that edge join R1 and the other two R2.
                const bool first = wide ? (k == 3 || k == 0) : (k == 0 || k == 1);
                line(p[k], first ? R1 : R2);
            }
        } else if (roof == ROOF_TYPE_SIMPLE_HIP) {
            line(p[0], p[2]);
            line(p[1], p[3]);
        } else if (roof == ROOF_TYPE_MANSARD) {
            PointF in[4];
            for (int k = 0; k < 4; ++k) {
                const PointF x = Towards(p[k], p[(k + 1) % 4], s / 4.0);
                const PointF y = Towards(p[k], p[(k + 3) % 4], s / 4.0);
                in[k] = P(double(x.X) + y.X - p[k].X, double(x.Y) + y.Y - p[k].Y);
            }
            if (wide) {
                line(in[0], in[1]);
                line(in[2], in[3]);
                line(in[1], in[2]);
                line(in[3], in[0]);
            } else {
                line(in[1], in[2]);
                line(in[3], in[0]);
                line(in[0], in[1]);
                line(in[2], in[3]);
            }
            for (int k = 0; k < 4; ++k)
                line(p[k], in[k]);
        }
        break;
    }
    case BUILDING_TYPE_POLYGON: {
        // The range test relies on the order of the enumerators, from gable up to mansard; a value
        // inside it other than mansard is drawn as lines through the centre.
        if (n < 4 || roof < ROOF_TYPE_GABLE || roof > ROOF_TYPE_MANSARD)
            break;
        const int m = static_cast<int>(n) - 1;
        auto q = [&](int k) { return p[static_cast<size_t>(((k % m) + m) % m)]; };
        const double t = Dist(p[0], p[1]);
        const double R = t / (2.0 * std::sin(M_PI / m));
        PointF c;
        if (m % 2 == 1) {
            const PointF Pm = Towards(q(m / 2), q(m / 2 + 1), t / 2.0);
            c = Towards(p[0], Pm, R);
        } else {
            c = Mid(p[0], q(m / 2));
        }
        if (roof != ROOF_TYPE_MANSARD) {
            // For an even count one line through the centre serves two corners, so a hexagon needs
            // three; an odd count needs one line per corner.
            if (m % 2 == 1)
                for (int i = 0; i < m; ++i)
                    line(q(i), c);
            else
                for (int i = 0; i < m / 2; ++i)
                    line(q(i), q(i + m / 2));
        } else {
            std::vector<PointF> W;
            for (int i = 0; i < m; ++i)
                W.push_back(Towards(q(i), c, R / 2.0));
            for (int i = 0; i < m; ++i) {
                line(q(i), W[static_cast<size_t>(i)]);
                line(W[static_cast<size_t>((i + m - 1) % m)], W[static_cast<size_t>(i)]);
            }
        }
        break;
    }
    case BUILDING_TYPE_INTERSECT: {
        if (n < 6)
            break;
        const PointF M = Mid(p[2], p[3]);
        if (roof == ROOF_TYPE_GABLE) {
            line(p[0], M);
        } else if (roof == ROOF_TYPE_HIP) {
            const PointF R = Towards(M, p[0], Dist(p[2], p[3]) / 2.0);
            line(p[0], R);
            line(R, p[2]);
            line(R, p[3]);
        }
        break;
    }
    case BUILDING_TYPE_DOUBLE_INTERSECT:
        if (n >= 7)
            line(p[0], p[3]);
        break;
    case BUILDING_TYPE_MITER_INTERSECT: {
        if (n < 4)
            break;
        const MiterCorners c = MiterRoles(rotate, p);
        const PointF mitredMid = Mid(c.P, c.T), squareMid = Mid(c.S, c.Q);
        if (roof == ROOF_TYPE_GABLE) {
            line(mitredMid, squareMid);
        } else if (roof == ROOF_TYPE_HIP) {
            const PointF R = Towards(squareMid, mitredMid, Dist(c.S, c.Q) / 2.0);
            line(mitredMid, R);
            line(R, c.S);
            line(R, c.Q);
        } else if (roof == ROOF_TYPE_MANSARD) {
            const double mitred = Dist(c.T, c.P), square = Dist(c.S, c.Q);
            line(Towards(c.T, c.P, mitred / 4.0), Towards(c.S, c.Q, square / 4.0));
            line(Towards(c.T, c.P, 3.0 * mitred / 4.0), Towards(c.S, c.Q, 3.0 * square / 4.0));
        }
        break;
    }
    case BUILDING_TYPE_DOUBLE_MITER:
        if (n >= 4) {
            if (rotate)
                line(Mid(p[0], p[1]), Mid(p[2], p[3]));
            else
                line(Mid(p[3], p[0]), Mid(p[1], p[2]));
        }
        break;
    case BUILDING_TYPE_COURTYARD: {
        // The inner ring reaches p8.
        if (n < 9)
            break;
        // f runs from 0 at the outer ring to 1 at the inner one, and each corner uses its own
        // distance to its partner.
        auto ring = [&](double f) {
            PointF r[4];
            for (int k = 0; k < 4; ++k)
                r[k] = Towards(p[k], p[k + 5], Dist(p[k], p[k + 5]) * f);
            for (int k = 0; k < 4; ++k)
                line(r[k], r[(k + 1) % 4]);
        };
        // Gable and simple hip both have seams from outer to inner corners, and the gable adds a
        // ridge half way. A mansard gets its two ring edges without seams.
        if (roof == ROOF_TYPE_GABLE || roof == ROOF_TYPE_SIMPLE_HIP) {
            for (int k = 0; k < 4; ++k)
                line(p[k], p[k + 5]);
            if (roof == ROOF_TYPE_GABLE)
                ring(0.5);
        } else if (roof == ROOF_TYPE_MANSARD) {
            ring(0.25);
            ring(0.75);
        }
        break;
    }
    default:
        break;
    }
    return lines;
}

bool IsCircle(const Gdiplus::RectF& bounds) { return std::fabs(double(bounds.Height) - bounds.Width) <= 1.0; }

// Capped at 355: a minor of 100 gives 105, while 352 gives 355 instead of 357.
double OvalBandWidth(double minor) { return std::min(minor + 5.0, 355.0); }

// Shifts the centre by a quarter of the box towards the light, with y pointing down: a box of 80
// by 40 around (40, 20) with the light at top left gives (20, 10). Values without a case are
// handled as bottom right.
PointF ShadeCentre(PointF c, const Gdiplus::RectF& b, int light)
{
    const double w = b.Width / 4.0, h = b.Height / 4.0;
    switch (light) {
    case LIGHT_SOURCE_ANGLE_TOP_LEFT:
        return P(c.X - w, c.Y - h);
    case LIGHT_SOURCE_ANGLE_TOP_RIGHT:
        return P(c.X + w, c.Y - h);
    case LIGHT_SOURCE_ANGLE_BOTTOM_LEFT:
        return P(c.X - w, c.Y + h);
    default:
        return P(c.X + w, c.Y + h);
    }
}

} // namespace roofgeometry
