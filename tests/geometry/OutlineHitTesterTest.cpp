// COutlineHitTester against the library's outline test on the whole path
// (CUtilities::PathHitTest): the two must agree point for point. The points are where a
// disagreement would show: on the outline, at the stroke's edge (a quarter pixel from the
// outline, and a 1/256 pixel either side of it), at corners and miter tips, around the tester's
// reach, and along outlines that run together with the tested one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "gdiplus/Gdiplus.h"
#include "geometry/BezierCurve.h"
#include "geometry/OutlineHitTester.h"
#include "geometry/Utilities.h"

using namespace Gdiplus;

namespace {

constexpr double kPi = 3.14159265358979323846;

struct Outline {
    std::vector<PointF> points;
    std::vector<BYTE> types;

    void Start(double x, double y) { Add(x, y, PathPointTypeStart); }
    void Line(double x, double y) { Add(x, y, PathPointTypeLine); }
    void Curve(double x1, double y1, double x2, double y2, double x3, double y3)
    {
        Add(x1, y1, PathPointTypeBezier);
        Add(x2, y2, PathPointTypeBezier);
        Add(x3, y3, PathPointTypeBezier);
    }
    void Close() { types.back() |= PathPointTypeCloseSubpath; }
    void Add(double x, double y, BYTE type)
    {
        points.emplace_back(REAL(x), REAL(y));
        types.push_back(type);
    }
    // A closed polygon whose last point repeats its first, as the program stores figures.
    void Polygon(const std::vector<PointF>& corners, bool repeatFirst = true)
    {
        Start(corners[0].X, corners[0].Y);
        for (size_t i = 1; i < corners.size(); ++i)
            Line(corners[i].X, corners[i].Y);
        if (repeatFirst)
            Line(corners[0].X, corners[0].Y);
        Close();
    }
};

// The segments as curves (a line a-b as (a, a, b, b)), closing lines included.
std::vector<CBezierCurve> Segments(const Outline& o)
{
    std::vector<CBezierCurve> segments;
    size_t start = 0;
    for (size_t i = 0; i < o.points.size(); ++i) {
        const int kind = o.types[i] & PathPointTypePathTypeMask;
        if (kind == PathPointTypeStart) {
            start = i;
        } else if (kind == PathPointTypeLine) {
            segments.emplace_back(o.points[i - 1], o.points[i - 1], o.points[i], o.points[i]);
        } else if (i + 2 < o.points.size()) {
            segments.emplace_back(o.points[i - 1], o.points[i], o.points[i + 1], o.points[i + 2]);
            i += 2;
        }
        if (o.types[i] & PathPointTypeCloseSubpath)
            segments.emplace_back(o.points[i], o.points[i], o.points[start], o.points[start]);
    }
    return segments;
}

// A unit normal of the segment at t (from the chord where the curve's derivative vanishes).
void UnitNormal(const CBezierCurve& c, double t, double& nx, double& ny)
{
    const double u = 1 - t;
    double dx = 3 * u * u * (c.P1.X - c.P0.X) + 6 * u * t * (c.P2.X - c.P1.X) + 3 * t * t * (c.P3.X - c.P2.X);
    double dy = 3 * u * u * (c.P1.Y - c.P0.Y) + 6 * u * t * (c.P2.Y - c.P1.Y) + 3 * t * t * (c.P3.Y - c.P2.Y);
    if (std::hypot(dx, dy) < 1e-9) {
        dx = c.P3.X - c.P0.X;
        dy = c.P3.Y - c.P0.Y;
    }
    const double length = std::hypot(dx, dy);
    nx = length > 0 ? -dy / length : 0;
    ny = length > 0 ? dx / length : 1;
}

// Points that decide: along every segment at the given offsets across it, around every vertex
// (the corner's bisector at the miter tip and random points nearby), and random points over the
// whole extent.
std::vector<PointF> ProbePoints(const Outline& o, std::mt19937& random, int alongSegment)
{
    static const double offsets[] = {0,     0.05,  0.1,   0.2, 0.24, 0.25 - 1.0 / 256, 0.25, 0.25 + 1.0 / 256,
                                     0.26,  0.3,   0.5,   1.0, 2.4,  2.6,              3.5,  3.9,
                                     4.0,   4.1,   6.0,   12.0};
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::vector<PointF> probes;
    const std::vector<CBezierCurve> segments = Segments(o);
    for (const CBezierCurve& c : segments) {
        for (int f = 0; f < alongSegment; ++f) {
            const double t = f == 0 ? 0.0 : (f + unit(random) - 0.5) / alongSegment;
            const PointF p = c.BezierPointFromT(t);
            double nx, ny;
            UnitNormal(c, t, nx, ny);
            for (int k = 0; k < 6; ++k) {
                const double d = offsets[random() % std::size(offsets)] * (random() % 2 ? 1 : -1);
                probes.emplace_back(REAL(p.X + d * nx), REAL(p.Y + d * ny));
            }
            probes.push_back(p);
        }
    }
    for (size_t i = 0; i < segments.size(); ++i) {
        // The corner between a segment and the next one of the list (the next figure's first
        // segment at a figure's end, which gives points near unrelated vertices too).
        const CBezierCurve& in = segments[i];
        const CBezierCurve& out = segments[(i + 1) % segments.size()];
        const PointF v = in.P3;
        double ix = in.P3.X - in.P2.X, iy = in.P3.Y - in.P2.Y, ox = out.P1.X - out.P0.X, oy = out.P1.Y - out.P0.Y;
        if (std::hypot(ix, iy) == 0) {
            ix = in.P3.X - in.P0.X;
            iy = in.P3.Y - in.P0.Y;
        }
        if (std::hypot(ox, oy) == 0) {
            ox = out.P3.X - out.P0.X;
            oy = out.P3.Y - out.P0.Y;
        }
        const double li = std::hypot(ix, iy), lo = std::hypot(ox, oy);
        if (li > 0 && lo > 0) {
            // Outer bisector: away from both segments.
            double bx = ix / li - ox / lo, by = iy / li - oy / lo;
            const double lb = std::hypot(bx, by);
            const double cosine = std::clamp(-(ix * ox + iy * oy) / (li * lo), -1.0, 1.0);
            const double halfAngle = std::acos(cosine) / 2;   // half the angle between the two sides
            if (lb > 0 && std::sin(halfAngle) > 0) {
                const double tip = 0.25 / std::sin(halfAngle);
                for (double k : {0.0, 0.5, 0.98, 0.995, 1.0, 1.005, 1.02, 1.5})
                    for (double side : {1.0, -1.0})
                        probes.emplace_back(REAL(v.X + side * k * tip * bx / lb), REAL(v.Y + side * k * tip * by / lb));
            }
        }
        for (int k = 0; k < 6; ++k)
            probes.emplace_back(REAL(v.X + (unit(random) - 0.5) * 6), REAL(v.Y + (unit(random) - 0.5) * 6));
    }
    REAL x0 = o.points[0].X, x1 = x0, y0 = o.points[0].Y, y1 = y0;
    for (const PointF& p : o.points) {
        x0 = std::min(x0, p.X);
        x1 = std::max(x1, p.X);
        y0 = std::min(y0, p.Y);
        y1 = std::max(y1, p.Y);
    }
    for (int k = 0; k < 300; ++k)
        probes.emplace_back(REAL(x0 - 10 + unit(random) * (x1 - x0 + 20)), REAL(y0 - 10 + unit(random) * (y1 - y0 + 20)));
    return probes;
}

struct Agreement {
    int hits = 0, misses = 0;
    std::vector<std::string> disagreements;
};

Agreement Compare(GraphicsPath& path, const std::vector<PointF>& probes)
{
    Agreement result;
    COutlineHitTester tester(&path, 1.0f, 0);
    EXPECT_TRUE(tester.Indexed());
    for (const PointF& p : probes) {
        const bool expected = CUtilities::PathHitTest(&path, p, 1.0f);
        const bool got = tester.Hit(p);
        (expected ? result.hits : result.misses)++;
        if (got != expected && result.disagreements.size() < 10)
            result.disagreements.push_back("(" + std::to_string(p.X) + ", " + std::to_string(p.Y) + ") expected " +
                                           (expected ? "on" : "off"));
    }
    return result;
}

double Random(std::mt19937& random, double low, double high)
{
    return std::uniform_real_distribution<double>(low, high)(random);
}

// The cases: each builds an outline from a seeded generator.
struct Case {
    const char* name;
    std::function<void(Outline&, std::mt19937&)> build;
};

const std::vector<Case>& Cases()
{
    static const std::vector<Case> cases = {
        {"jagged side of a cave and a strip along it",
         [](Outline& o, std::mt19937&) {
             std::vector<PointF> cave;
             for (int k = 0; k <= 60; ++k)
                 cave.emplace_back(REAL(4 * k), REAL(k % 2 ? 3 : 0));
             std::vector<PointF> strip = cave;
             cave.insert(cave.end(), {{240, 100}, {0, 100}});
             strip.insert(strip.end(), {{240, 20}, {0, 20}});
             o.Polygon(cave);
             o.Polygon(strip);
         }},
        {"random star, sharp corners, closed by its flag alone",
         [](Outline& o, std::mt19937& random) {
             std::vector<PointF> star;
             for (int k = 0; k < 70; ++k) {
                 const double a = 2 * kPi * k / 70, r = k % 2 ? Random(random, 5, 40) : Random(random, 60, 120);
                 star.emplace_back(REAL(150 + r * std::cos(a)), REAL(150 + r * std::sin(a)));
             }
             o.Polygon(star, false);
         }},
        {"corners about the miter limit and spikes",
         [](Outline& o, std::mt19937&) {
             // Sides meeting at 5, 11, 11.5, 11.6, 20 and 90 degrees, and lines that turn back.
             double x = 0;
             std::vector<PointF> teeth{{0, 0}};
             for (double degrees : {5.0, 11.0, 11.4783, 11.5, 11.6, 20.0, 90.0}) {
                 const double half = degrees * kPi / 360, height = 40;
                 const double width = 2 * height * std::tan(half);
                 teeth.emplace_back(REAL(x + width / 2), REAL(-height));
                 x += width;
                 teeth.emplace_back(REAL(x), 0.0f);
                 x += 10;
                 teeth.emplace_back(REAL(x), 0.0f);
             }
             teeth.emplace_back(REAL(x), 30.0f);
             teeth.emplace_back(0.0f, 30.0f);
             o.Polygon(teeth);
             o.Start(0, 60);
             o.Line(50, 60);
             o.Line(20, 60);    // back along itself
             o.Line(20, 90);
             o.Line(20, 70);
             o.Line(70.5, 71);
         }},
        {"collinear pieces, tiny and zero-length segments",
         [](Outline& o, std::mt19937& random) {
             // A rectangle whose sides are cut into many collinear pieces (which the library joins),
             // some of them tiny or of no length, and a slanted line cut the same way.
             std::vector<PointF> corners{{0, 0}, {200, 0}, {200, 80}, {0, 80}};
             o.Start(0, 0);
             for (size_t side = 0; side < 4; ++side) {
                 const PointF& a = corners[side];
                 const PointF& b = corners[(side + 1) % 4];
                 double t = 0;
                 while (t < 1) {
                     t = std::min(1.0, t + (random() % 4 == 0 ? 0.0002 : Random(random, 0.0, 0.12)));
                     o.Line(a.X + t * (b.X - a.X), a.Y + t * (b.Y - a.Y));
                     if (random() % 9 == 0)
                         o.Line(a.X + t * (b.X - a.X), a.Y + t * (b.Y - a.Y));
                 }
             }
             o.Close();
             o.Start(10, 100);
             for (int k = 1; k <= 40; ++k)
                 o.Line(10 + 4.7 * k + (k % 5 == 0 ? 0.004 : 0), 100 + 1.3 * k);
         }},
        {"curves: circles, rounded corners, loops and cusps",
         [](Outline& o, std::mt19937& random) {
             const double k = 0.5522847498 * 30;
             o.Start(60, 30);
             o.Curve(60, 30 + k, 30 + k, 60, 30, 60);
             o.Curve(30 - k, 60, 0, 30 + k, 0, 30);
             o.Curve(0, 30 - k, 30 - k, 0, 30, 0);
             o.Curve(30 + k, 0, 60, 30 - k, 60, 30);
             o.Close();
             // A figure of random curves with lines between: loops, cusps and tight turns.
             o.Start(100, 100);
             for (int s = 0; s < 25; ++s) {
                 if (s % 4 == 3) {
                     o.Line(Random(random, 80, 220), Random(random, 80, 220));
                     continue;
                 }
                 const PointF& from = o.points.back();
                 const double ex = Random(random, 80, 220), ey = Random(random, 80, 220);
                 if (s % 4 == 1)   // a cusp: the control points cross over
                     o.Curve(ex, ey, from.X, from.Y, ex, ey);
                 else
                     o.Curve(Random(random, 60, 240), Random(random, 60, 240), Random(random, 60, 240),
                             Random(random, 60, 240), ex, ey);
             }
             o.Line(100, 100);
             o.Close();
             // A tiny curve and a curve that does not move.
             o.Start(300, 300);
             o.Curve(300.01, 300.02, 300.03, 300.01, 300.02, 300.02);
             o.Curve(300.02, 300.02, 300.02, 300.02, 300.02, 300.02);
             o.Line(320, 300);
         }},
        {"scribble: many segments crossing in a small area",
         [](Outline& o, std::mt19937& random) {
             // Strokes that overlap and cross everywhere, so that the library's tessellation meets
             // many edges near each point.
             for (int figure = 0; figure < 3; ++figure) {
                 o.Start(Random(random, 0, 30), Random(random, 0, 30));
                 for (int k = 0; k < 40; ++k) {
                     if (k % 3 == 2)
                         o.Curve(Random(random, -5, 35), Random(random, -5, 35), Random(random, -5, 35),
                                 Random(random, -5, 35), Random(random, 0, 30), Random(random, 0, 30));
                     else
                         o.Line(Random(random, 0, 30), Random(random, 0, 30));
                 }
                 if (figure != 1)
                     o.Close();
             }
         }},
        {"open and closed figures, a figure drawn on from a closed one's start",
         [](Outline& o, std::mt19937& random) {
             o.Start(0, 0);
             for (int k = 1; k <= 30; ++k)
                 o.Line(k * 6 + Random(random, -1, 1), 40 * std::sin(k * 0.4));
             o.Start(0, 20);   // open figure crossing the first one
             o.Curve(60, -40, 120, 80, 180, 20);
             o.Line(185, 20.5);
             o.Start(40, 40);
             o.Line(80, 40);
             o.Line(80, 70);
             o.Close();
             o.Start(40, 40);   // the same start again, along the closed figure's first side
             o.Line(90, 40);
             o.Line(40, 45);
         }},
    };
    return cases;
}

TEST(OutlineHitTester, AgreesWithTheWholePathTest)
{
    for (size_t c = 0; c < Cases().size(); ++c) {
        const Case& testCase = Cases()[c];
        SCOPED_TRACE(testCase.name);
        std::mt19937 random(unsigned(1000 + c));
        Outline o;
        testCase.build(o, random);
        GraphicsPath path(o.points.data(), o.types.data(), INT(o.points.size()));
        ASSERT_EQ(path.GetPointCount(), INT(o.points.size()));
        const Agreement a = Compare(path, ProbePoints(o, random, 4));
        EXPECT_TRUE(a.disagreements.empty()) << a.disagreements.size() << " first: " << a.disagreements.front();
        // Both answers occur plenty, so the comparison means something.
        EXPECT_GT(a.hits, 200);
        EXPECT_GT(a.misses, 200);
    }
}

// Rings that run along another outline, sampled as the boolean operation samples them (16
// points on each segment): random outlines, and a second one that follows stretches of the
// first and then leaves it.
TEST(OutlineHitTester, AgreesAlongRingsThatFollowAnotherOutline)
{
    for (unsigned seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 random(seed);
        Outline first;
        std::vector<PointF> nodes;
        for (int k = 0; k < 40; ++k) {
            const double a = 2 * kPi * k / 40, r = Random(random, 60, 100);
            nodes.emplace_back(REAL(120 + r * std::cos(a)), REAL(120 + r * std::sin(a)));
        }
        // Lines and curves, the curves through their neighbours' tangents.
        first.Start(nodes[0].X, nodes[0].Y);
        for (size_t k = 0; k < nodes.size(); ++k) {
            const PointF& p1 = nodes[k];
            const PointF& p2 = nodes[(k + 1) % nodes.size()];
            if ((k + seed) % 3 == 0) {
                first.Line(p2.X, p2.Y);
                continue;
            }
            const PointF& p0 = nodes[(k + nodes.size() - 1) % nodes.size()];
            const PointF& p3 = nodes[(k + 2) % nodes.size()];
            first.Curve(p1.X + (p2.X - p0.X) / 6, p1.Y + (p2.Y - p0.Y) / 6, p2.X - (p3.X - p1.X) / 6,
                        p2.Y - (p3.Y - p1.Y) / 6, p2.X, p2.Y);
        }
        first.Close();
        GraphicsPath path(first.points.data(), first.types.data(), INT(first.points.size()));

        // The ring: a run of the first outline's own segments, moved by less than the pen's reach
        // on some seeds, then back to its start through the inside.
        const double shift = seed % 3 == 0 ? 0.0 : (seed % 3 == 1 ? 0.25 : 0.6);
        Outline ring;
        const size_t from = random() % 20, length = 10 + random() % 20;
        size_t segment = 0;
        ring.Start(first.points[0].X, first.points[0].Y + shift);
        for (size_t i = 1; i < first.points.size() && segment < from + length; ++i) {
            const bool curve = (first.types[i] & PathPointTypePathTypeMask) == PathPointTypeBezier;
            if (segment >= from) {
                if (ring.points.size() == 1)
                    ring.points[0] = PointF(first.points[i - 1].X, REAL(first.points[i - 1].Y + shift));
                for (size_t j = 0; j < (curve ? 3u : 1u); ++j)
                    ring.Add(first.points[i + j].X, first.points[i + j].Y + shift, first.types[i + j] & 7);
            }
            i += curve ? 2 : 0;
            ++segment;
        }
        ring.Line(120, 120);
        ring.Line(ring.points[0].X, ring.points[0].Y);
        ring.Close();

        COutlineHitTester tester(&path, 1.0f, 0);
        ASSERT_TRUE(tester.Indexed());
        int hits = 0, disagreements = 0;
        for (const CBezierCurve& c : Segments(ring)) {
            for (int f = 0; f < 16; ++f) {
                const PointF p = f == 0 ? c.P0 : c.BezierPointFromT(double(f) / 16);
                const bool expected = CUtilities::PathHitTest(&path, p, 1.0f);
                hits += expected;
                if (tester.Hit(p) != expected && ++disagreements <= 5) {
                    ADD_FAILURE() << "(" << p.X << ", " << p.Y << ") expected " << (expected ? "on" : "off");
                }
            }
        }
        if (shift < 0.25) {
            EXPECT_GT(hits, 100);   // the shared stretch lies on the outline
        }
    }
}

// Most answers come from the lines' geometry without the library: straight outlines of every
// kind (many short sides, sharp corners about the miter limit, open ends, lines turning back,
// repeated points) at several pen widths, probed densely about the stroke's edges, the corners'
// wedges and miter tips, the open ends, and along a copy of the circle moved by a fraction of a
// pixel; each answer must be the library's on the whole path.
TEST(OutlineHitTester, GeometricAnswersAgreeWithTheLibrary)
{
    int geometric = 0, tests = 0;
    for (unsigned seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 random(seed);
        Outline o;
        // A circle of many short sides with random radius and centre off the pixel grid.
        const double cx = Random(random, 50, 60), cy = Random(random, 50, 60), r = Random(random, 20, 45);
        const int sides = 100 + int(random() % 300);
        std::vector<PointF> circle;
        for (int k = 0; k < sides; ++k)
            circle.emplace_back(REAL(cx + r * std::cos(2 * kPi * k / sides)), REAL(cy + r * std::sin(2 * kPi * k / sides)));
        o.Polygon(circle);
        // A random polygon: corners of any angle, some sharper than the miter limit allows.
        std::vector<PointF> corners;
        for (int k = 0; k < 30; ++k)
            corners.emplace_back(REAL(Random(random, 120, 220)), REAL(Random(random, 0, 100)));
        o.Polygon(corners, seed % 2 == 0);
        // An open polyline with repeated points, a line turning back on itself, and spikes.
        o.Start(0, 130);
        for (int k = 1; k <= 40; ++k) {
            const PointF& last = o.points.back();
            const int shape = int(random() % 6);
            if (shape == 0)
                o.Line(last.X, last.Y);
            else if (shape == 1)
                o.Line(last.X - Random(random, 1, 4), last.Y + Random(random, -0.01, 0.01));
            else
                o.Line(last.X + Random(random, 0.5, 8), last.Y + Random(random, -6, 6));
        }
        GraphicsPath path(o.points.data(), o.types.data(), INT(o.points.size()));

        for (const float width : {0.75f, 1.0f, 3.0f, 8.0f}) {
            SCOPED_TRACE("width " + std::to_string(width));
            const double h = (width - 0.5) / 2;
            std::vector<PointF> probes;
            const std::vector<CBezierCurve> segments = Segments(o);
            for (const CBezierCurve& c : segments) {
                const double dx = c.P3.X - c.P0.X, dy = c.P3.Y - c.P0.Y, length = std::hypot(dx, dy);
                if (length == 0)
                    continue;
                const double ux = dx / length, uy = dy / length;
                for (int k = 0; k < 4; ++k) {
                    // About the band's edge and beyond the line's ends.
                    const double t = Random(random, -0.2, 1.2) * length;
                    const double d = (random() % 3 == 0 ? Random(random, -3, 3) : h + Random(random, -0.1, 0.1)) *
                                     (random() % 2 ? 1 : -1);
                    probes.emplace_back(REAL(c.P0.X + t * ux - d * uy), REAL(c.P0.Y + t * uy + d * ux));
                }
                // About the corner at the end: its disc, its wedge and the miter tip's reach.
                for (int k = 0; k < 4; ++k) {
                    const double a = Random(random, 0, 2 * kPi), d = Random(random, 0, 1.2) * h * (k == 0 ? 10 : 1.3);
                    probes.emplace_back(REAL(c.P3.X + d * std::cos(a)), REAL(c.P3.Y + d * std::sin(a)));
                }
            }
            // The corners and side midpoints of a copy of the circle moved by a fraction of a
            // pixel, as the boolean operation probes outlines that nearly overlap.
            const double mx = Random(random, -0.5, 0.5) * h, my = Random(random, -0.5, 0.5) * h;
            for (size_t k = 0; k < circle.size(); ++k) {
                const PointF& a = circle[k];
                const PointF& b = circle[(k + 1) % circle.size()];
                probes.emplace_back(REAL(a.X + mx), REAL(a.Y + my));
                probes.emplace_back(REAL((a.X + b.X) / 2 + mx), REAL((a.Y + b.Y) / 2 + my));
            }
            COutlineHitTester tester(&path, width, 0);
            ASSERT_TRUE(tester.Indexed());
            int disagreements = 0, hits = 0;
            for (const PointF& p : probes) {
                const bool expected = CUtilities::PathHitTest(&path, p, width);
                hits += expected;
                if (tester.Hit(p) != expected && ++disagreements <= 5) {
                    ADD_FAILURE() << "(" << p.X << ", " << p.Y << ") expected " << (expected ? "on" : "off");
                }
            }
            EXPECT_GT(hits, int(probes.size()) / 5);
            EXPECT_LT(hits, int(probes.size()) * 4 / 5);
            geometric += int(tester.GeometricAnswers());
            tests += int(probes.size());
        }
    }
    // The comparison covers the geometric answers, not only the library's.
    EXPECT_GT(geometric, tests * 3 / 4) << geometric << " of " << tests;
}

// By default the first tests go to the library with the whole path and the grid is made at the
// next; the answers agree throughout.
TEST(OutlineHitTester, GridMadeAfterTheFirstTests)
{
    Outline o;
    o.Polygon({{0, 0}, {100, 0}, {100, 60}, {0, 60}});
    GraphicsPath path(o.points.data(), o.types.data(), INT(o.points.size()));
    COutlineHitTester tester(&path, 1.0f);
    for (int k = 0; k < 3 * COutlineHitTester::kDirectTests; ++k) {
        EXPECT_EQ(tester.Indexed(), k > COutlineHitTester::kDirectTests) << k;
        const PointF p(REAL(7 * k % 100), REAL(k % 3 == 0 ? 0.1 : k % 3 == 1 ? 0.3 : 30));
        EXPECT_EQ(tester.Hit(p), CUtilities::PathHitTest(&path, p, 1.0f)) << p.X << ", " << p.Y;
    }
}

// Paths the grid cannot stand for go to the library whole; an empty path is hit nowhere.
TEST(OutlineHitTester, PathsLeftToTheLibrary)
{
    struct Row {
        const char* name;
        std::vector<PointF> points;
        bool indexed;
    };
    const float inf = std::numeric_limits<float>::infinity();
    const std::vector<Row> rows = {
        {"plain", {{0, 0}, {50, 0}, {50, 50}}, true},
        {"infinite coordinate", {{0, 0}, {inf, 0}, {50, 50}}, false},
        {"beyond the fixed-point range", {{0, 0}, {9e6f, 0}, {50, 50}}, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const BYTE types[] = {0, 1, 0x81};
        GraphicsPath path(row.points.data(), types, 3);
        COutlineHitTester tester(&path, 1.0f, 0);
        EXPECT_EQ(tester.Indexed(), row.indexed);
        for (const PointF& p : {PointF(25, 0), PointF(25, 0.2f), PointF(25, 3), PointF(50, 25), PointF(-100, -100)})
            EXPECT_EQ(tester.Hit(p), CUtilities::PathHitTest(&path, p, 1.0f)) << p.X << ", " << p.Y;
    }
    GraphicsPath empty;
    COutlineHitTester tester(&empty, 1.0f, 0);
    EXPECT_TRUE(tester.Indexed());
    for (const PointF& p : {PointF(0, 0), PointF(1, 1)})
        EXPECT_EQ(tester.Hit(p), CUtilities::PathHitTest(&empty, p, 1.0f));
    const PointF nan(std::numeric_limits<float>::quiet_NaN(), 0);
    EXPECT_EQ(tester.Hit(nan), CUtilities::PathHitTest(&empty, nan, 1.0f));
}

// Lines cut into pieces that lie exactly on one line in the library's fixed point (1/256 px),
// which the library draws as one line, and runs of them meeting at corners; probed about the
// stroke's edge, where the tester must hand the library the merged pieces whole.
TEST(OutlineHitTester, AgreesWhereTheLibraryMergesCollinearPieces)
{
    int disagreements = 0, hits = 0, tests = 0;
    for (unsigned seed = 1; seed <= 12; ++seed) {
        std::mt19937 random(seed);
        Outline o;
        // Starting on the fixed-point grid, near the origin and a few thousand pixels away.
        double x = 10 + (seed % 3) * 1500 + double(random() % 256) / 256;
        double y = 10 + (seed % 5) * 900 + double(random() % 256) / 256;
        o.Start(x, y);
        for (int run = 0; run < 12; ++run) {
            const int dx = int(random() % 40) - 20, dy = int(random() % 40) - 20;
            if (dx == 0 && dy == 0)
                continue;
            for (int k = 2 + int(random() % 8); k > 0; --k) {
                const int steps = 1 + int(random() % 6);
                x += steps * dx / 64.0;
                y += steps * dy / 64.0;
                o.Line(x, y);
            }
        }
        if (seed % 2)
            o.Close();
        GraphicsPath path(o.points.data(), o.types.data(), INT(o.points.size()));
        COutlineHitTester tester(&path, 1.0f, 0);
        for (const CBezierCurve& c : Segments(o)) {
            const double dx = c.P3.X - c.P0.X, dy = c.P3.Y - c.P0.Y, length = std::hypot(dx, dy);
            if (length == 0)
                continue;
            for (int k = 0; k < 40; ++k) {
                const double t = Random(random, -0.1, 1.1) * length;
                const double d = (0.25 + Random(random, -1.0 / 64, 1.0 / 64)) * (random() % 2 ? 1 : -1);
                const PointF p(REAL(c.P0.X + (t * dx - d * dy) / length), REAL(c.P0.Y + (t * dy + d * dx) / length));
                const bool expected = CUtilities::PathHitTest(&path, p, 1.0f);
                hits += expected;
                ++tests;
                if (tester.Hit(p) != expected && ++disagreements <= 5) {
                    ADD_FAILURE() << "seed " << seed << " (" << p.X << ", " << p.Y << ") expected "
                                  << (expected ? "on" : "off");
                }
            }
        }
    }
    EXPECT_GT(hits, tests / 5);
    EXPECT_LT(hits, tests * 4 / 5);
}

} // namespace
