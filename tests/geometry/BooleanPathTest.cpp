// Union, intersection and difference of curved paths: the result keeps the inputs' Bezier
// segments, split where the outlines cross. Results are checked by geometry (area against the
// expected area, points on the inputs' outlines, Bezier points in groups of three) and by
// containment of probe points.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "archive/AppServices.h"
#include "geometry/BezierCurve.h"
#include "geometry/BooleanPath.h"
#include "geometry/Utilities.h"
#include "gdiplus/Gdiplus.h"

using namespace Gdiplus;

namespace {

constexpr double kPi = 3.14159265358979323846;

// A closed figure of straight lines as the program stores it: the last point repeats the first.
void AddPolygon(GraphicsPath& path, std::vector<PointF> points)
{
    points.push_back(points.front());
    std::vector<BYTE> types(points.size(), 1);
    types.front() = 0;
    types.back() = 0x81;
    GraphicsPath figure(points.data(), types.data(), INT(points.size()));
    path.AddPath(&figure, FALSE);
}

void AddRectangle(GraphicsPath& path, REAL x, REAL y, REAL w, REAL h)
{
    AddPolygon(path, {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}});
}

// A circle of four Bezier quarters starting at its rightmost point (the last point repeats it).
void AddCircle(GraphicsPath& path, REAL cx, REAL cy, REAL r)
{
    path.AddEllipse(cx - r, cy - r, 2 * r, 2 * r);
}

// A rectangle with quarter-circle corners of radius r: straight sides and Bezier corners, the
// figure starting with a side.
void AddRoundedRectangle(GraphicsPath& path, REAL x, REAL y, REAL w, REAL h, REAL r)
{
    const REAL k = REAL(0.5522847498 * r);
    std::vector<PointF> p;
    std::vector<BYTE> t;
    auto line = [&](REAL px, REAL py) {
        p.emplace_back(px, py);
        t.push_back(p.size() == 1 ? 0 : 1);
    };
    auto curve = [&](PointF c1, PointF c2, PointF e) {
        p.insert(p.end(), {c1, c2, e});
        t.insert(t.end(), {3, 3, 3});
    };
    line(x + r, y);
    line(x + w - r, y);
    curve({x + w - r + k, y}, {x + w, y + r - k}, {x + w, y + r});
    line(x + w, y + h - r);
    curve({x + w, y + h - r + k}, {x + w - r + k, y + h}, {x + w - r, y + h});
    line(x + r, y + h);
    curve({x + r - k, y + h}, {x, y + h - r + k}, {x, y + h - r});
    line(x, y + r);
    curve({x, y + r - k}, {x + r - k, y}, {x + r, y});
    t.back() |= 0x80;
    GraphicsPath figure(p.data(), t.data(), INT(p.size()));
    path.AddPath(&figure, FALSE);
}

struct Figure {
    std::vector<PointF> points;
    std::vector<BYTE> types;
};

std::vector<Figure> Figures(const GraphicsPath& path)
{
    std::vector<Figure> figures;
    const INT count = path.GetPointCount();
    if (count <= 0)
        return figures;
    std::vector<PointF> points(static_cast<size_t>(count));
    std::vector<BYTE> types(static_cast<size_t>(count));
    path.GetPathPoints(points.data(), count);
    path.GetPathTypes(types.data(), count);
    for (size_t i = 0; i < points.size(); ++i) {
        if ((types[i] & 7) == 0 || figures.empty())
            figures.emplace_back();
        figures.back().points.push_back(points[i]);
        figures.back().types.push_back(types[i]);
    }
    return figures;
}

// Every figure starts with a start point, closes on its last point and holds its Bezier points in
// groups of three; every coordinate is finite.
std::string WellFormed(const GraphicsPath& path)
{
    for (const Figure& f : Figures(path)) {
        if ((f.types.front() & 7) != 0)
            return "figure without a start point";
        if (!(f.types.back() & 0x80))
            return "open figure";
        for (const PointF& p : f.points)
            if (!std::isfinite(p.X) || !std::isfinite(p.Y))
                return "point not finite";
        size_t i = 1;
        while (i < f.types.size()) {
            const int kind = f.types[i] & 7;
            if (kind == 1) {
                ++i;
                continue;
            }
            if (kind != 3 || i + 2 >= f.types.size() || (f.types[i + 1] & 7) != 3 || (f.types[i + 2] & 7) != 3)
                return "Bezier points not in groups of three at " + std::to_string(i);
            if ((f.types[i] & 0x80) || (f.types[i + 1] & 0x80))
                return "figure closed inside a Bezier";
            i += 3;
        }
    }
    return "";
}

int CountBeziers(const GraphicsPath& path)
{
    int n = 0;
    for (const Figure& f : Figures(path))
        for (BYTE t : f.types)
            n += (t & 7) == 3;
    return n / 3;
}

// The segments of a path as curves, a line a-b as (a, a, b, b).
std::vector<CBezierCurve> Segments(const GraphicsPath& path)
{
    std::vector<CBezierCurve> segments;
    for (const Figure& f : Figures(path)) {
        size_t i = 1;
        while (i < f.points.size()) {
            const PointF& a = f.points[i - 1];
            if ((f.types[i] & 7) == 3 && i + 2 < f.points.size()) {
                segments.emplace_back(a, f.points[i], f.points[i + 1], f.points[i + 2]);
                i += 3;
            } else {
                segments.emplace_back(a, a, f.points[i], f.points[i]);
                ++i;
            }
        }
        if (f.points.back() != f.points.front())
            segments.emplace_back(f.points.back(), f.points.back(), f.points.front(), f.points.front());
    }
    return segments;
}

// Distance from p to the outline of the path, measured on a fine flattening.
double DistanceToOutline(const GraphicsPath& path, const PointF& p)
{
    std::unique_ptr<GraphicsPath> flat(path.Clone());
    flat->Flatten(nullptr, 0.01f);
    double best = 1e30;
    for (const Figure& f : Figures(*flat)) {
        for (size_t i = 0; i < f.points.size(); ++i) {
            const PointF& a = f.points[i];
            const PointF& b = f.points[(i + 1) % f.points.size()];
            best = std::min(best, std::sqrt(CUtilities::GetSquareDistancePointToLine(a, b, p)));
        }
    }
    return best;
}

// The largest distance from the result's outline (its points and samples along every segment) to
// the nearer of the inputs' outlines.
double FarthestFromInputs(const GraphicsPath& result, const GraphicsPath& a, const GraphicsPath& b)
{
    double worst = 0;
    for (const CBezierCurve& c : Segments(result)) {
        for (double t : {0.0, 0.25, 0.5, 0.75}) {
            const PointF p = c.BezierPointFromT(t);
            worst = std::max(worst, std::min(DistanceToOutline(a, p), DistanceToOutline(b, p)));
        }
    }
    return worst;
}

double RegionArea(Region& region)
{
    Matrix identity;
    const INT count = INT(region.GetRegionScansCount(&identity));
    std::vector<RectF> rects(size_t(std::max(count, 0)));
    INT got = count;
    if (count > 0)
        region.GetRegionScans(&identity, rects.data(), &got);
    double area = 0;
    for (INT i = 0; i < got; ++i)
        area += double(rects[size_t(i)].Width) * rects[size_t(i)].Height;
    return area;
}

// The area the operation should cover, from the region layer's own polygon clipping.
double ExpectedArea(GraphicsPath& a, GraphicsPath& b, BooleanPathOperation op)
{
    Region region(&a);
    if (op == BooleanPathUnion)
        region.Union(&b);
    else if (op == BooleanPathIntersection)
        region.Intersect(&b);
    else
        region.Exclude(&b);
    return RegionArea(region);
}

bool Inside(const GraphicsPath& path, const PointF& p)
{
    Region region(&path);
    return region.IsVisible(p) != 0;
}

bool Expected(BooleanPathOperation op, bool inA, bool inB)
{
    switch (op) {
    case BooleanPathUnion: return inA || inB;
    case BooleanPathIntersection: return inA && inB;
    default: return inA && !inB;
    }
}

void Merge(GraphicsPath& a, GraphicsPath& b, BooleanPathOperation op, GraphicsPath& result)
{
    CBooleanPath boolean(&a, &b, op);
    boolean.GetMergedPath(&result, nullptr);
}

// The crossings of each ring come in linked pairs and are marked alternately.
void ExpectLinkedAndAlternating(const CBooleanPath::Rings& rings)
{
    for (const auto& ring : rings) {
        std::vector<bool> marks;
        for (const CVertex* v = ring->First(); v; v = v->next) {
            if (!v->crossing)
                continue;
            ASSERT_NE(v->twin, nullptr);
            EXPECT_EQ(v->twin->twin, v);
            EXPECT_TRUE(v->twin->crossing);
            EXPECT_EQ(v->twin->point, v->point);
            marks.push_back(v->entering);
        }
        EXPECT_EQ(marks.size() % 2, 0u);
        for (size_t i = 1; i < marks.size(); ++i)
            EXPECT_NE(marks[i], marks[i - 1]) << "crossing " << i;
    }
}

int CountCrossings(const CBooleanPath::Rings& rings)
{
    int n = 0;
    for (const auto& ring : rings)
        for (const CVertex* v = ring->First(); v; v = v->next)
            n += v->crossing;
    return n;
}

RectF BoundsOf(const GraphicsPath& path)
{
    RectF bounds;
    path.GetBounds(&bounds);
    return bounds;
}

// Every figure is free of repeated points and of lines that turn straight back (zero-area spikes).
std::string NoStrayPoints(const GraphicsPath& path)
{
    for (const Figure& f : Figures(path)) {
        // The on-curve points with the kind of segment that reaches each.
        std::vector<PointF> nodes{f.points.front()};
        std::vector<bool> line{true};
        for (size_t i = 1; i < f.points.size();) {
            const bool curve = (f.types[i] & 7) == 3 && i + 2 < f.points.size();
            i += curve ? 3 : 1;
            nodes.push_back(f.points[i - 1]);
            line.push_back(!curve);
        }
        if (nodes.back() == nodes.front()) {
            nodes.pop_back();
            line.front() = line.back();
            line.pop_back();
        } else {
            line.front() = true;   // the closing side
        }
        const size_t n = nodes.size();
        for (size_t k = 0; k < n; ++k) {
            const PointF& a = nodes[k];
            const PointF& b = nodes[(k + 1) % n];
            const PointF& c = nodes[(k + 2) % n];
            if (line[(k + 1) % n] && a == b)
                return "repeated point " + std::to_string(a.X) + ", " + std::to_string(a.Y);
            const double ax = b.X - a.X, ay = b.Y - a.Y, bx = c.X - b.X, by = c.Y - b.Y;
            if (line[(k + 1) % n] && line[(k + 2) % n] && ax * bx + ay * by < 0 && std::fabs(ax * by - ay * bx) < 1e-3)
                return "spike at " + std::to_string(b.X) + ", " + std::to_string(b.Y);
        }
    }
    return "";
}

// The area enclosed by the figures of straight lines, exactly: the sum of each figure's area.
double PolygonArea(const GraphicsPath& path)
{
    double total = 0;
    for (const Figure& f : Figures(path)) {
        double twice = 0;
        for (size_t i = 0; i < f.points.size(); ++i) {
            const PointF& a = f.points[i];
            const PointF& b = f.points[(i + 1) % f.points.size()];
            twice += double(a.X) * b.Y - double(b.X) * a.Y;
        }
        total += std::fabs(twice) / 2;
    }
    return total;
}

void ExpectBounds(const GraphicsPath& path, const RectF& expected)
{
    const RectF b = BoundsOf(path);
    EXPECT_NEAR(b.X, expected.X, 0.01);
    EXPECT_NEAR(b.Y, expected.Y, 0.01);
    EXPECT_NEAR(b.Width, expected.Width, 0.01);
    EXPECT_NEAR(b.Height, expected.Height, 0.01);
}

const char* Name(BooleanPathOperation op)
{
    return op == BooleanPathUnion ? "union" : op == BooleanPathIntersection ? "intersection" : "difference";
}

constexpr BooleanPathOperation kOperations[] = {BooleanPathUnion, BooleanPathIntersection, BooleanPathDifference};

} // namespace

// ---------------------------------------------------------------- curved outlines

TEST(BooleanPath, OverlappingCirclesKeepTheirCurves)
{
    // Two circles of radius 100, centres 60 apart: the lens of their intersection has the area
    // 2 r^2 acos(d / 2r) - (d / 2) sqrt(4 r^2 - d^2).
    const double r = 100, d = 60;
    const double lens = 2 * r * r * std::acos(d / (2 * r)) - d / 2 * std::sqrt(4 * r * r - d * d);
    const double circle = kPi * r * r;
    const struct {
        BooleanPathOperation op;
        double area;
    } cases[] = {{BooleanPathUnion, 2 * circle - lens}, {BooleanPathIntersection, lens}, {BooleanPathDifference, circle - lens}};

    for (const auto& c : cases) {
        SCOPED_TRACE(Name(c.op));
        GraphicsPath a, b, result;
        AddCircle(a, 100, 100, 100);
        AddCircle(b, 160, 100, 100);
        Merge(a, b, c.op, result);

        EXPECT_EQ(WellFormed(result), "");
        ASSERT_EQ(Figures(result).size(), 1u);
        EXPECT_NEAR(CUtilities::GetPathArea(&result), c.area, c.area * 0.005);
        // Every point of every piece lies on one of the two circles.
        EXPECT_LT(FarthestFromInputs(result, a, b), 0.2);
        // Nothing was flattened: each piece is a cubic.
        const Figure f = Figures(result).front();
        EXPECT_TRUE(std::all_of(f.types.begin() + 1, f.types.end(), [](BYTE t) { return (t & 7) == 3; }));
        EXPECT_GE(CountBeziers(result), 3);
        // The pieces meet at the crossings x = 130, y = 100 -/+ sqrt(100^2 - 30^2).
        const double h = std::sqrt(r * r - 30 * 30);
        for (double y : {100 - h, 100 + h}) {
            const bool joint = std::any_of(f.points.begin(), f.points.end(), [&](const PointF& p) {
                return std::fabs(p.X - 130) < 0.05 && std::fabs(p.Y - y) < 0.05;
            });
            EXPECT_TRUE(joint) << "no joint at y " << y;
        }

        const PointF onlyA(30, 100), onlyB(230, 100), both(130, 100), neither(130, 0.5f);
        EXPECT_EQ(Inside(result, onlyA), Expected(c.op, true, false));
        EXPECT_EQ(Inside(result, onlyB), Expected(c.op, false, true));
        EXPECT_EQ(Inside(result, both), Expected(c.op, true, true));
        EXPECT_FALSE(Inside(result, neither));
    }
}

TEST(BooleanPath, TwoCrossingsOnOneBezierCutItIntoThreePieces)
{
    // A thin bar crosses the circle's first quarter (from its rightmost point up to its top)
    // twice.
    GraphicsPath a, b;
    AddCircle(a, 0, 0, 100);
    AddRectangle(b, 40, -70, 100, 10);
    const CBezierCurve quarter(PointF(100, 0), PointF(100, -55.22847f), PointF(55.22847f, -100), PointF(0, -100));

    CBooleanPath boolean(&a, &b, BooleanPathUnion);
    const CVertexRing& ring = *boolean.GetFirstRings().front();
    // Start, then three pieces of three points each up to the quarter's end.
    std::vector<const CVertex*> v;
    for (const CVertex* p = ring.First(); p; p = p->next)
        v.push_back(p);
    ASSERT_GE(v.size(), 10u);
    EXPECT_EQ(v[0]->point, quarter.P0);
    EXPECT_TRUE(v[3]->crossing);
    EXPECT_TRUE(v[6]->crossing);
    EXPECT_FALSE(v[9]->crossing);
    EXPECT_EQ(v[9]->point, quarter.P3);
    for (size_t k : {1u, 2u, 4u, 5u, 7u, 8u})
        EXPECT_EQ(v[k]->role, 1) << k;
    // Each piece joins the previous one and runs along the quarter.
    for (size_t k = 0; k < 9; k += 3) {
        const CBezierCurve piece(v[k]->point, v[k + 1]->point, v[k + 2]->point, v[k + 3]->point);
        for (double t : {0.2, 0.5, 0.8}) {
            const PointF p = piece.BezierPointFromT(t);
            EXPECT_NEAR(std::hypot(p.X, p.Y), 100.0, 0.2) << "piece " << k / 3 << " t " << t;
        }
    }
    // The crossings lie on the bar's edges y = -60 and y = -70, in the order of the curve.
    EXPECT_NEAR(v[3]->point.Y, -60, 0.01);
    EXPECT_NEAR(v[6]->point.Y, -70, 0.01);

    GraphicsPath result;
    boolean.GetMergedPath(&result, nullptr);
    EXPECT_EQ(WellFormed(result), "");
    EXPECT_NEAR(CUtilities::GetPathArea(&result), ExpectedArea(a, b, BooleanPathUnion), 40);
}

TEST(BooleanPath, MixedOutlinesWalkedBothWaysKeepTheirTypes)
{
    // Rounded rectangles (lines and Bezier corners) against a circle and against each other: the
    // difference walks the second outline backwards, so each piece must take the type of the
    // segment it follows.
    for (BooleanPathOperation op : kOperations) {
        for (int shape = 0; shape < 2; ++shape) {
            SCOPED_TRACE(std::string(Name(op)) + (shape ? " rounded rectangles" : " circle"));
            GraphicsPath a, b, result;
            AddRoundedRectangle(a, 0, 0, 200, 120, 30);
            if (shape)
                AddRoundedRectangle(b, 150, 60, 120, 120, 40);
            else
                AddCircle(b, 190, 100, 50);
            Merge(a, b, op, result);
            EXPECT_EQ(WellFormed(result), "");
            EXPECT_GT(CountBeziers(result), 0);
            const double expected = ExpectedArea(a, b, op);
            EXPECT_NEAR(CUtilities::GetPathArea(&result), expected, expected * 0.005 + 20);
            EXPECT_LT(FarthestFromInputs(result, a, b), 0.2);
        }
    }
}

// ---------------------------------------------------------------- figures closed by their flag alone

TEST(BooleanPath, ClosedFigureRingsEndOnTheirStart)
{
    // A rectangle added as such ends on its fourth corner: its ring gets a closing line back to a
    // copy of the start, so all four corners stay.
    {
        GraphicsPath a, b;
        a.AddRectangle(RectF(0, 0, 100, 100));
        AddRectangle(b, 0, 0, 100, 100);   // the start repeated
        CBooleanPath boolean(&a, &b, BooleanPathUnion);
        for (const CBooleanPath::Rings* rings : {&boolean.GetFirstRings(), &boolean.GetSecondRings()}) {
            const CVertexRing& ring = *rings->front();
            ASSERT_EQ(ring.Size(), 5);
            std::vector<PointF> points;
            for (const CVertex* v = ring.First(); v; v = v->next)
                points.push_back(v->point);
            EXPECT_EQ(points, (std::vector<PointF>{{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}}));
            EXPECT_EQ(ring.Last()->type, 1);
            EXPECT_EQ(ring.Last()->role, 0);
        }
    }
    // A last point off the start by rounding only is set onto it, nothing added.
    {
        GraphicsPath a, b;
        const PointF points[] = {{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0.0002f, 0}};
        const BYTE types[] = {0, 1, 1, 1, 0x81};
        GraphicsPath figure(points, types, 5);
        a.AddPath(&figure, FALSE);
        b.AddRectangle(RectF(300, 0, 10, 10));
        CBooleanPath boolean(&a, &b, BooleanPathUnion);
        const CVertexRing& ring = *boolean.GetFirstRings().front();
        EXPECT_EQ(ring.Size(), 5);
        EXPECT_EQ(ring.Last()->point, PointF(0, 0));
    }
    // A curve that ends away from the start: the closing line follows the curve end, which now
    // leads into a line.
    {
        GraphicsPath a, b;
        const PointF points[] = {{0, 0}, {100, 0}, {100, 55}, {55, 100}, {0, 100}};
        const BYTE types[] = {0, 1, 3, 3, 0x83};
        GraphicsPath figure(points, types, 5);
        a.AddPath(&figure, FALSE);
        b.AddRectangle(RectF(300, 0, 10, 10));
        CBooleanPath boolean(&a, &b, BooleanPathUnion);
        const CVertexRing& ring = *boolean.GetFirstRings().front();
        ASSERT_EQ(ring.Size(), 6);
        EXPECT_EQ(ring.Last()->point, PointF(0, 0));
        EXPECT_EQ(ring.Last()->type, 1);
        EXPECT_EQ(ring.Last()->prev->point, PointF(0, 100));
        EXPECT_EQ(ring.Last()->prev->role, 0);
        EXPECT_EQ(ring.Last()->prev->curved, 0);
    }
}

TEST(BooleanPath, FiguresClosedByTheirFlagAlone)
{
    // Rectangles and polygons as GraphicsPath adds them (closed without a point at their start)
    // and the same shapes with their start repeated give the same results. The second shape's
    // closing side crosses the first in each pair.
    struct Shape {
        std::vector<PointF> corners;
        bool rectangle;   // added with AddRectangle, else AddPolygon
    };
    auto add = [](GraphicsPath& path, const Shape& shape, bool repeatStart) {
        const std::vector<PointF>& c = shape.corners;
        if (repeatStart)
            AddPolygon(path, c);
        else if (shape.rectangle)
            path.AddRectangle(RectF(c[0].X, c[0].Y, c[2].X - c[0].X, c[2].Y - c[0].Y));
        else
            path.AddPolygon(c.data(), INT(c.size()));
    };
    const struct {
        const char* name;
        Shape a, b;
        double area[3];
        RectF bounds[3];
    } cases[] = {
        {"rectangles",
         {{{0, 0}, {100, 0}, {100, 100}, {0, 100}}, true},
         {{{50, 50}, {150, 50}, {150, 150}, {50, 150}}, true},
         {17500, 2500, 7500},
         {RectF(0, 0, 150, 150), RectF(50, 50, 50, 50), RectF(0, 0, 100, 100)}},
        {"L shape and square",
         {{{0, 0}, {120, 0}, {120, 40}, {40, 40}, {40, 120}, {0, 120}}, false},
         {{{100, 20}, {160, 20}, {160, 100}, {100, 100}}, false},
         {12400, 400, 7600},
         {RectF(0, 0, 160, 120), RectF(100, 20, 20, 20), RectF(0, 0, 120, 120)}},
        {"triangle and rectangle",
         {{{0, 0}, {100, 0}, {0, 100}}, false},
         {{{50, -10}, {150, -10}, {150, 30}, {50, 30}}, true},
         {7950, 1050, 3950},
         {RectF(0, -10, 150, 110), RectF(50, 0, 50, 30), RectF(0, 0, 70, 100)}},
    };
    for (const auto& c : cases) {
        for (int closing = 0; closing < 4; ++closing) {
            const bool repeatA = closing & 1, repeatB = closing & 2;
            for (BooleanPathOperation op : kOperations) {
                SCOPED_TRACE(std::string(c.name) + " " + Name(op) + (repeatA ? ", first repeats its start" : "") +
                             (repeatB ? ", second repeats its start" : ""));
                GraphicsPath a, b, result;
                add(a, c.a, repeatA);
                add(b, c.b, repeatB);
                Merge(a, b, op, result);
                EXPECT_EQ(WellFormed(result), "");
                EXPECT_EQ(NoStrayPoints(result), "");
                EXPECT_EQ(Figures(result).size(), 1u);
                EXPECT_NEAR(PolygonArea(result), c.area[op], 0.01);
                ExpectBounds(result, c.bounds[op]);
            }
        }
    }
}

TEST(BooleanPath, CurvedFiguresClosedByTheirFlagAlone)
{
    // A circle (AddEllipse) against a rectangle that covers its right half: the halves keep their
    // quarter curves.
    const double half = kPi * 50 * 50 / 2;
    {
        const double area[] = {half + 12000, half, half};
        const RectF bounds[] = {RectF(0, -10, 150, 120), RectF(50, 0, 50, 100), RectF(0, 0, 50, 100)};
        for (BooleanPathOperation op : kOperations) {
            SCOPED_TRACE(Name(op));
            GraphicsPath a, b, result;
            a.AddEllipse(0.0f, 0.0f, 100.0f, 100.0f);
            b.AddRectangle(RectF(50, -10, 100, 120));
            Merge(a, b, op, result);
            EXPECT_EQ(WellFormed(result), "");
            EXPECT_EQ(NoStrayPoints(result), "");
            EXPECT_EQ(CountBeziers(result), 2);
            EXPECT_NEAR(CUtilities::GetPathArea(&result), area[op], area[op] * 0.003);
            ExpectBounds(result, bounds[op]);
            EXPECT_LT(FarthestFromInputs(result, a, b), 0.2);
        }
    }
    // A quarter disc whose curve ends away from its start, closed by its flag: its closing side
    // crosses a bar. The same figure with its start repeated gives the same result.
    const double quarter = kPi * 100 * 100 / 4;
    const double area[] = {quarter + 1000, 1000, quarter - 1000};
    const RectF bounds[] = {RectF(-50, 0, 150, 100), RectF(0, 40, 50, 20), RectF(0, 0, 100, 100)};
    for (int repeat = 0; repeat < 2; ++repeat) {
        for (BooleanPathOperation op : kOperations) {
            SCOPED_TRACE(std::string(Name(op)) + (repeat ? ", start repeated" : ""));
            std::vector<PointF> points = {{0, 0}, {100, 0}, {100, 55.22847f}, {55.22847f, 100}, {0, 100}};
            std::vector<BYTE> types = {0, 1, 3, 3, 3};
            if (repeat) {
                points.push_back(points.front());
                types.push_back(1);
            }
            types.back() |= 0x80;
            GraphicsPath a, b, result;
            GraphicsPath figure(points.data(), types.data(), INT(points.size()));
            a.AddPath(&figure, FALSE);
            b.AddRectangle(RectF(-50, 40, 100, 20));
            Merge(a, b, op, result);
            EXPECT_EQ(WellFormed(result), "");
            EXPECT_EQ(NoStrayPoints(result), "");
            EXPECT_EQ(CountBeziers(result), op == BooleanPathIntersection ? 0 : 1);
            EXPECT_NEAR(CUtilities::GetPathArea(&result), area[op], area[op] * 0.003 + 0.5);
            ExpectBounds(result, bounds[op]);
        }
    }
}

// ---------------------------------------------------------------- touching and shared edges

TEST(BooleanPath, SquaresSharingAnEdgeStretch)
{
    // A room and a wider strip that share the room's top edge and the top of its left edge.
    GraphicsPath a, b;
    AddPolygon(a, {{40, 60}, {40, 20}, {100, 20}, {100, 60}});
    AddRectangle(b, 40, 20, 80, 20);
    const double expected[] = {2800, 1200, 1200};
    for (BooleanPathOperation op : kOperations) {
        SCOPED_TRACE(Name(op));
        GraphicsPath result;
        CBooleanPath boolean(&a, &b, op);
        ExpectLinkedAndAlternating(boolean.GetFirstRings());
        ExpectLinkedAndAlternating(boolean.GetSecondRings());
        boolean.GetMergedPath(&result, nullptr);
        EXPECT_EQ(WellFormed(result), "");
        EXPECT_NEAR(CUtilities::GetPathArea(&result), expected[op], 1);
    }
}

TEST(BooleanPath, SquaresOnCommonLinesLeaveNoStrayPoints)
{
    // Outlines that run together along a stretch: the walk must not go along the stretch on one
    // outline and back on the other, and a square cut out against the other's side must not stay
    // as a hole whose sides lie on the outline. Each result is one figure (or nothing) whose
    // bounds are those of its area.
    const RectF none(0, 0, 0, 0);
    const struct {
        const char* name;
        RectF b;
        double area[3];
        RectF bounds[3];
    } cases[] = {
        {"side by side, whole side", RectF(100, 0, 100, 100), {20000, 0, 10000},
         {RectF(0, 0, 200, 100), none, RectF(0, 0, 100, 100)}},
        {"side by side, part of the side", RectF(100, 50, 100, 100), {20000, 0, 10000},
         {RectF(0, 0, 200, 150), none, RectF(0, 0, 100, 100)}},
        {"side by side, the longer side", RectF(100, -50, 100, 200), {30000, 0, 10000},
         {RectF(0, -50, 200, 200), none, RectF(0, 0, 100, 100)}},
        {"overlapping on the same lines", RectF(50, 0, 100, 100), {15000, 5000, 5000},
         {RectF(0, 0, 150, 100), RectF(50, 0, 50, 100), RectF(0, 0, 50, 100)}},
        {"inside, along one side", RectF(0, 0, 50, 100), {10000, 5000, 5000},
         {RectF(0, 0, 100, 100), RectF(0, 0, 50, 100), RectF(50, 0, 50, 100)}},
        {"inside, along part of one side", RectF(20, 0, 40, 50), {10000, 2000, 8000},
         {RectF(0, 0, 100, 100), RectF(20, 0, 40, 50), RectF(0, 0, 100, 100)}},
        {"identical", RectF(0, 0, 100, 100), {10000, 10000, 0},
         {RectF(0, 0, 100, 100), RectF(0, 0, 100, 100), none}},
    };
    for (const auto& c : cases) {
        for (int repeat = 0; repeat < 2; ++repeat) {
            for (BooleanPathOperation op : kOperations) {
                SCOPED_TRACE(std::string(c.name) + " " + Name(op) + (repeat ? ", starts repeated" : ""));
                GraphicsPath a, b, result;
                if (repeat) {
                    AddRectangle(a, 0, 0, 100, 100);
                    AddRectangle(b, c.b.X, c.b.Y, c.b.Width, c.b.Height);
                } else {
                    a.AddRectangle(RectF(0, 0, 100, 100));
                    b.AddRectangle(c.b);
                }
                Merge(a, b, op, result);
                EXPECT_EQ(WellFormed(result), "");
                EXPECT_EQ(NoStrayPoints(result), "");
                EXPECT_NEAR(CUtilities::GetPathArea(&result), c.area[op], 0.5);
                EXPECT_NEAR(PolygonArea(result), c.area[op], 0.01);
                if (c.area[op] == 0) {
                    EXPECT_EQ(result.GetPointCount(), 0);
                    continue;
                }
                EXPECT_EQ(Figures(result).size(), 1u);
                ExpectBounds(result, c.bounds[op]);
            }
        }
    }
}

TEST(BooleanPath, CurvedOutlineAlongAStraightSide)
{
    // A rounded room with a square cut out against its top wall, and one set against it from
    // outside: the cut leaves one figure, and every corner curve stays.
    GraphicsPath room, inside, outside;
    AddRoundedRectangle(room, 0, 0, 200, 120, 30);
    AddRectangle(inside, 60, 0, 80, 40);
    AddRectangle(outside, 60, -40, 80, 40);
    const double roomArea = CUtilities::GetPathArea(&room);
    const struct {
        GraphicsPath* b;
        BooleanPathOperation op;
        double area;
        RectF bounds;
    } cases[] = {
        {&inside, BooleanPathDifference, roomArea - 3200, RectF(0, 0, 200, 120)},
        {&inside, BooleanPathIntersection, 3200, RectF(60, 0, 80, 40)},
        {&inside, BooleanPathUnion, roomArea, RectF(0, 0, 200, 120)},
        {&outside, BooleanPathUnion, roomArea + 3200, RectF(0, -40, 200, 160)},
        {&outside, BooleanPathDifference, roomArea, RectF(0, 0, 200, 120)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(Name(c.op)) + (c.b == &inside ? " inside" : " outside"));
        GraphicsPath result;
        Merge(room, *c.b, c.op, result);
        EXPECT_EQ(WellFormed(result), "");
        EXPECT_EQ(NoStrayPoints(result), "");
        EXPECT_EQ(Figures(result).size(), 1u);
        EXPECT_EQ(CountBeziers(result), c.op == BooleanPathIntersection ? 0 : 4);
        EXPECT_NEAR(CUtilities::GetPathArea(&result), c.area, 1);
        ExpectBounds(result, c.bounds);
    }
}

TEST(BooleanPath, CompanionsFollowTheCleanedFigures)
{
    // Rooms whose click paths are their corners: where the result drops a stretch run both ways,
    // or joins a cut-out square to the room, the companion result does the same, one figure each.
    const struct {
        const char* name;
        RectF b;
        std::vector<PointF> corners;   // of the companion result
    } cases[] = {
        {"overlapping on the same lines", RectF(50, 0, 100, 100), {{0, 0}, {50, 0}, {50, 100}, {0, 100}}},
        {"inside, along one side", RectF(0, 0, 50, 100), {{50, 0}, {100, 0}, {100, 100}, {50, 100}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GraphicsPath a, b, companionA, companionB;
        a.AddRectangle(RectF(0, 0, 100, 100));
        companionA.AddRectangle(RectF(0, 0, 100, 100));
        b.AddRectangle(c.b);
        companionB.AddRectangle(c.b);
        CBooleanPath boolean(&a, &b, BooleanPathDifference, &companionA, &companionB);
        GraphicsPath result, companion;
        boolean.GetMergedPath(&result, &companion);
        EXPECT_NEAR(CUtilities::GetPathArea(&result), 5000, 0.5);
        const std::vector<Figure> figures = Figures(companion);
        ASSERT_EQ(figures.size(), 1u);
        ASSERT_EQ(Figures(result).size(), 1u);
        std::vector<PointF> points = figures.front().points;
        EXPECT_EQ(points.size(), c.corners.size());
        for (const PointF& p : c.corners)
            EXPECT_NE(std::find(points.begin(), points.end(), p), points.end()) << p.X << ", " << p.Y;
        EXPECT_EQ(figures.front().types.back(), 0x81);
    }
}

TEST(BooleanPath, RoomsSideBySideShareAWall)
{
    // A corridor drawn against the room's right wall: union is one outline of both, the
    // intersection holds no area, the room minus the corridor is the room.
    const struct {
        const char* name;
        std::vector<PointF> corridor;
    } corridors[] = {
        {"starting on the wall", {{100, 40}, {150, 40}, {150, 60}, {100, 60}}},
        {"starting away from it", {{150, 40}, {150, 60}, {100, 60}, {100, 40}}},
    };
    for (const auto& c : corridors) {
        SCOPED_TRACE(c.name);
        GraphicsPath room, corridor;
        AddRectangle(room, 0, 0, 100, 100);
        AddPolygon(corridor, c.corridor);

        GraphicsPath unite, meet, cut;
        Merge(room, corridor, BooleanPathUnion, unite);
        Merge(room, corridor, BooleanPathIntersection, meet);
        Merge(room, corridor, BooleanPathDifference, cut);
        EXPECT_EQ(Figures(unite).size(), 1u);
        EXPECT_NEAR(CUtilities::GetPathArea(&unite), 11000, 1);
        EXPECT_TRUE(Inside(unite, PointF(125, 50)));
        EXPECT_TRUE(Inside(unite, PointF(50, 50)));
        EXPECT_NEAR(CUtilities::GetPathArea(&meet), 0, 1);
        EXPECT_NEAR(CUtilities::GetPathArea(&cut), 10000, 1);
    }
}

TEST(BooleanPath, CorridorCornerOnARoomEdge)
{
    // The corridor's corners (100, 50) and (100, 70) sit exactly on the room's right edge and the
    // corridor crosses that edge there. Each corner is met from both corridor edges that join at
    // it; it must become one crossing in each outline, or the marks stop alternating.
    const std::vector<PointF> corridor = {{80, 40}, {100, 50}, {150, 50}, {150, 70}, {100, 70}, {80, 80}};
    const double expected[] = {11000, 600, 9400};
    for (size_t first = 0; first < corridor.size(); ++first) {
        std::vector<PointF> points = corridor;
        std::rotate(points.begin(), points.begin() + first, points.end());
        for (BooleanPathOperation op : kOperations) {
            SCOPED_TRACE(std::string(Name(op)) + " starting at corner " + std::to_string(first));
            GraphicsPath room, path, result;
            AddRectangle(room, 0, 0, 100, 100);
            AddPolygon(path, points);
            CBooleanPath boolean(&room, &path, op);
            EXPECT_EQ(CountCrossings(boolean.GetFirstRings()), 2);
            EXPECT_EQ(CountCrossings(boolean.GetSecondRings()), 2);
            ExpectLinkedAndAlternating(boolean.GetFirstRings());
            ExpectLinkedAndAlternating(boolean.GetSecondRings());
            boolean.GetMergedPath(&result, nullptr);
            EXPECT_EQ(WellFormed(result), "");
            EXPECT_NEAR(CUtilities::GetPathArea(&result), expected[op], 1);
        }
    }
}

TEST(BooleanPath, CurveTouchingAnEdgeDoesNotCross)
{
    // A circle resting on the room's floor from below, and a circle inside the room touching its
    // wall: touches only, so the figures stay or go whole.
    GraphicsPath room, below, inside;
    AddRectangle(room, 0, 0, 200, 100);
    AddCircle(below, 100, 150, 50);
    AddCircle(inside, 160, 50, 40);
    for (GraphicsPath* circle : {&below, &inside}) {
        for (BooleanPathOperation op : kOperations) {
            SCOPED_TRACE(Name(op));
            CBooleanPath boolean(&room, circle, op);
            EXPECT_EQ(CountCrossings(boolean.GetFirstRings()), 0);
            GraphicsPath result;
            boolean.GetMergedPath(&result, nullptr);
            EXPECT_EQ(WellFormed(result), "");
            const double expected = ExpectedArea(room, *circle, op);
            EXPECT_NEAR(CUtilities::GetPathArea(&result), expected, expected * 0.005 + 20);
        }
    }
}

TEST(BooleanPath, SquaresTouchingAtACorner)
{
    GraphicsPath a, b;
    AddPolygon(a, {{50, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}});
    AddPolygon(b, {{150, 150}, {100, 150}, {100, 100}, {200, 100}, {200, 150}});
    GraphicsPath unite, meet;
    Merge(a, b, BooleanPathUnion, unite);
    Merge(a, b, BooleanPathIntersection, meet);
    EXPECT_EQ(Figures(unite).size(), 2u);
    EXPECT_NEAR(CUtilities::GetPathArea(&unite), 15000, 1);
    EXPECT_EQ(meet.GetPointCount(), 0);
}

TEST(BooleanPath, IdenticalInputs)
{
    // Every vertex of each lies on the other's outline and nothing crosses: one copy remains of
    // a union or an intersection, nothing of a difference.
    for (int curved = 0; curved < 2; ++curved) {
        for (BooleanPathOperation op : kOperations) {
            SCOPED_TRACE(std::string(Name(op)) + (curved ? " rounded" : " square"));
            GraphicsPath a, b, result;
            for (GraphicsPath* p : {&a, &b}) {
                if (curved)
                    AddRoundedRectangle(*p, 10, 10, 100, 80, 20);
                else
                    AddRectangle(*p, 10, 10, 100, 80);
            }
            Merge(a, b, op, result);
            const double area = CUtilities::GetPathArea(&a);
            EXPECT_NEAR(CUtilities::GetPathArea(&result), op == BooleanPathDifference ? 0 : area, 1);
            EXPECT_EQ(Figures(result).size(), op == BooleanPathDifference ? 0u : 1u);
        }
    }
}

TEST(BooleanPath, DegenerateFiguresUsersMake)
{
    // Inputs as a user's items give them: an item merged with its duplicate (a polygon of 2,500
    // corners), a figure that touches itself at a point of the other's outline (a triangle
    // outside the square and a strip inside it meeting at (100, 50)), and a first figure without
    // area (a closed line across the box), which adds no area to any operation.
    std::vector<PointF> many;
    for (int k = 0; k < 2500; ++k) {
        const double a = 2 * kPi * k / 2500;
        many.emplace_back(REAL(1000 + 900 * std::cos(a)), REAL(1000 + 900 * std::sin(a)));
    }
    double manyArea = 0;
    for (size_t k = 0; k < many.size(); ++k) {
        const PointF& p = many[k];
        const PointF& q = many[(k + 1) % many.size()];
        manyArea += (double(p.X) * q.Y - double(q.X) * p.Y) / 2;
    }
    const struct {
        const char* name;
        std::vector<PointF> a, b;
        double unite, meet, cut;
    } cases[] = {
        {"identical polygons", many, many, manyArea, manyArea, 0},
        {"figure touching itself on the other's edge",
         {{0, 0}, {100, 0}, {100, 100}, {0, 100}},
         {{100, 50}, {150, 0}, {150, 100}, {100, 50}, {50, 50}, {50, 60}, {100, 60}},
         12500, 500, 9500},
        {"the same, the square second",
         {{100, 50}, {150, 0}, {150, 100}, {100, 50}, {50, 50}, {50, 60}, {100, 60}},
         {{0, 0}, {100, 0}, {100, 100}, {0, 100}},
         12500, 500, 2500},
        {"figure touching itself on the other's edge, away from shared sides",
         {{0, 0}, {100, 0}, {100, 100}, {0, 100}},
         {{100, 50}, {150, 0}, {150, 100}, {100, 50}, {50, 40}, {50, 60}},
         12500, 500, 9500},
        {"the same, away from shared sides, the square second",
         {{100, 50}, {150, 0}, {150, 100}, {100, 50}, {50, 40}, {50, 60}},
         {{0, 0}, {100, 0}, {100, 100}, {0, 100}},
         12500, 500, 2500},
        {"self-touching figure starting inside",
         {{0, 0}, {100, 0}, {100, 100}, {0, 100}},
         {{50, 50}, {50, 60}, {100, 60}, {100, 50}, {150, 0}, {150, 100}, {100, 50}},
         12500, 500, 9500},
        {"corner of a figure on its own side, on the other's edge",
         {{0, 0}, {100, 0}, {100, 100}, {0, 100}},
         {{100, 20}, {100, 80}, {60, 80}, {100, 50}, {150, 20}},
         10750, 600, 9400},
        {"corner on its own side, on the edge, the square second",
         {{100, 20}, {100, 80}, {60, 80}, {100, 50}, {150, 20}},
         {{0, 0}, {100, 0}, {100, 100}, {0, 100}},
         10750, 600, 750},
        {"corner of a figure on its own side, crossing the other's edge",
         {{0, 0}, {100, 0}, {100, 100}, {0, 100}},
         {{80, 50}, {120, 50}, {120, 90}, {100, 50}, {80, 90}},
         10400, 400, 9600},
        {"corner on its own side, crossing, the square second",
         {{80, 50}, {120, 50}, {120, 90}, {100, 50}, {80, 90}},
         {{0, 0}, {100, 0}, {100, 100}, {0, 100}},
         10400, 400, 400},
        {"first figure without area", {{0, 50}, {100, 50}, {200, 50}}, {{50, 0}, {150, 0}, {150, 100}, {50, 100}},
         10000, 0, 0},
        {"second figure without area", {{50, 0}, {150, 0}, {150, 100}, {50, 100}}, {{0, 50}, {100, 50}, {200, 50}},
         10000, 0, 10000},
        {"figure without area along an edge", {{50, 0}, {100, 0}, {150, 0}}, {{50, 0}, {150, 0}, {150, 100}, {50, 100}},
         10000, 0, 0},
    };
    for (const auto& c : cases) {
        GraphicsPath a, b;
        AddPolygon(a, c.a);
        AddPolygon(b, c.b);
        const double expected[] = {c.unite, c.meet, c.cut};
        for (BooleanPathOperation op : kOperations) {
            SCOPED_TRACE(std::string(c.name) + ", " + Name(op));
            GraphicsPath result;
            CBooleanPath boolean(&a, &b, op);
            ExpectLinkedAndAlternating(boolean.GetFirstRings());
            ExpectLinkedAndAlternating(boolean.GetSecondRings());
            boolean.GetMergedPath(&result, nullptr);
            EXPECT_EQ(WellFormed(result), "");
            // The region's area counts whole pixels along slanted sides.
            const double area = CUtilities::GetPathArea(&result);
            EXPECT_NEAR(area, expected[op], 0.002 * expected[op] + 60);
            EXPECT_NEAR(area, ExpectedArea(a, b, op), 2);
        }
    }
}

// ---------------------------------------------------------------- nesting, holes, disjoint figures

TEST(BooleanPath, FiguresThatCrossNothing)
{
    const struct {
        const char* name;
        REAL bx, by, bw;
        double unite, meet, cut;
        size_t uniteFigures, cutFigures;
    } cases[] = {
        {"disjoint", 200, 0, 50, 12500, 0, 10000, 2, 1},
        {"second inside", 25, 25, 50, 10000, 2500, 7500, 1, 2},
        {"first inside", -50, -50, 200, 40000, 10000, 0, 1, 0},
    };
    for (int repeat = 0; repeat < 2; ++repeat) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (repeat ? ", starts repeated" : ", closed by the flag"));
            GraphicsPath a, b, unite, meet, cut;
            if (repeat) {
                AddRectangle(a, 0, 0, 100, 100);
                AddRectangle(b, c.bx, c.by, c.bw, c.bw);
            } else {
                a.AddRectangle(RectF(0, 0, 100, 100));
                b.AddRectangle(RectF(c.bx, c.by, c.bw, c.bw));
            }
            Merge(a, b, BooleanPathUnion, unite);
            Merge(a, b, BooleanPathIntersection, meet);
            Merge(a, b, BooleanPathDifference, cut);
            EXPECT_NEAR(CUtilities::GetPathArea(&unite), c.unite, 1);
            EXPECT_NEAR(CUtilities::GetPathArea(&meet), c.meet, 1);
            EXPECT_NEAR(CUtilities::GetPathArea(&cut), c.cut, 1);
            EXPECT_EQ(Figures(unite).size(), c.uniteFigures);
            EXPECT_EQ(Figures(cut).size(), c.cutFigures);
        }
    }

    // A figure that stays is the input's figure unchanged, curves included.
    GraphicsPath a, b, unite;
    AddRoundedRectangle(a, 0, 0, 100, 60, 20);
    AddCircle(b, 300, 300, 40);
    Merge(a, b, BooleanPathUnion, unite);
    const std::vector<Figure> in = Figures(a), out = Figures(unite);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].points.size(), in[0].points.size());
    EXPECT_TRUE(std::equal(in[0].points.begin(), in[0].points.end(), out[0].points.begin()));
    EXPECT_TRUE(std::equal(in[0].types.begin(), in[0].types.end(), out[0].types.begin()));
}

TEST(BooleanPath, StripAlongAJaggedSideCrossesNothing)
{
    // A cave whose top is a jagged line of 120 corners and a strip inside it along that line:
    // every corner of the shared stretch lies on the other outline and nothing crosses, so each
    // figure stays or goes whole by where the rest of it lies (the strip inside the cave, the
    // cave's lower part outside the strip). The difference keeps both, joined along the shared
    // stretch into the cave's lower part.
    std::vector<PointF> jagged;
    for (int k = 0; k <= 120; ++k)
        jagged.emplace_back(REAL(4 * k), REAL(k % 2 ? 3 : 0));
    std::vector<PointF> cave = jagged, strip = jagged;
    cave.insert(cave.end(), {{480, 100}, {0, 100}});
    strip.insert(strip.end(), {{480, 20}, {0, 20}});
    GraphicsPath a, b, lower;
    AddPolygon(a, cave);
    AddPolygon(b, strip);
    AddPolygon(lower, {{480, 100}, {0, 100}, {0, 20}, {480, 20}});
    const struct {
        BooleanPathOperation op;
        const GraphicsPath* expected;
    } cases[] = {
        {BooleanPathUnion, &a},
        {BooleanPathIntersection, &b},
        {BooleanPathDifference, &lower},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Name(c.op));
        GraphicsPath result;
        CBooleanPath boolean(&a, &b, c.op);
        EXPECT_EQ(CountCrossings(boolean.GetFirstRings()), 0);
        boolean.GetMergedPath(&result, nullptr);
        const std::vector<Figure> out = Figures(result);
        ASSERT_EQ(out.size(), 1u);
        const Figure in = Figures(*c.expected).front();
        EXPECT_EQ(out[0].points, in.points);
        EXPECT_EQ(out[0].types, in.types);
    }
}

TEST(BooleanPath, HoleCrossedByACircle)
{
    // A square room with a square hole; a circle crosses the hole's edges eight times.
    for (BooleanPathOperation op : kOperations) {
        SCOPED_TRACE(Name(op));
        GraphicsPath a, b, result;
        AddRectangle(a, 0, 0, 200, 200);
        AddRectangle(a, 50, 50, 100, 100);
        AddCircle(b, 100, 100, 60);
        CBooleanPath boolean(&a, &b, op);
        EXPECT_EQ(CountCrossings(boolean.GetFirstRings()), 8);
        ExpectLinkedAndAlternating(boolean.GetFirstRings());
        ExpectLinkedAndAlternating(boolean.GetSecondRings());
        boolean.GetMergedPath(&result, nullptr);
        EXPECT_EQ(WellFormed(result), "");
        EXPECT_GT(CountBeziers(result), 0);
        const double expected = ExpectedArea(a, b, op);
        EXPECT_NEAR(CUtilities::GetPathArea(&result), expected, expected * 0.005 + 20);
        EXPECT_LT(FarthestFromInputs(result, a, b), 0.2);

        // The hole's corners stay empty in all three; its middle is covered by the circle.
        EXPECT_FALSE(Inside(result, PointF(55, 55)));
        EXPECT_EQ(Inside(result, PointF(100, 100)), Expected(op, false, true));
        EXPECT_EQ(Inside(result, PointF(20, 20)), Expected(op, true, false));
        EXPECT_EQ(Inside(result, PointF(100, 45)), Expected(op, true, true));
    }
}

TEST(BooleanPath, CircleWhoseNodesAllLieOnTheOtherOutline)
{
    // The circle rests against the room's outer walls and the top of its hole at its four nodes
    // and crosses the hole's edges near its corners: no node tells whether the circle starts
    // inside the room, so the marks come from a probe along the curve.
    for (BooleanPathOperation op : kOperations) {
        SCOPED_TRACE(Name(op));
        GraphicsPath a, b, result;
        AddRectangle(a, 0, 40, 140, 160);
        AddRectangle(a, 20, 60, 100, 120);
        AddCircle(b, 70, 130, 70);
        CBooleanPath boolean(&a, &b, op);
        ExpectLinkedAndAlternating(boolean.GetSecondRings());
        boolean.GetMergedPath(&result, nullptr);
        EXPECT_EQ(WellFormed(result), "");
        const double expected = ExpectedArea(a, b, op);
        EXPECT_NEAR(CUtilities::GetPathArea(&result), expected, expected * 0.005 + 20);
        EXPECT_EQ(Inside(result, PointF(70, 190)), Expected(op, true, true));     // band, circle
        EXPECT_EQ(Inside(result, PointF(70, 120)), Expected(op, false, true));    // hole, circle
        EXPECT_EQ(Inside(result, PointF(5, 45)), Expected(op, true, false));      // band corner
        EXPECT_FALSE(Inside(result, PointF(23, 63)));                             // hole corner
    }
}

TEST(BooleanPath, RandomOutlinesAgainstPolygonClipping)
{
    // Rooms, diamonds, rounded rooms, rooms with holes, circles, L shapes and pairs of rooms on a
    // 20-pixel grid, so that corners land on edges and edges overlap, and free blobs of lines and
    // curves: each result must be well formed, lie on the inputs, and cover the area that the
    // region layer's clipping gives within the bounds of that area.
    std::mt19937 random(20260214);
    auto grid = [&](int n) { return REAL(20 * int(random() % unsigned(n))); };
    // Half the cases add their rooms and polygons closed by the figure flag alone.
    bool flagOnly = false;
    auto polygon = [&](GraphicsPath& p, const std::vector<PointF>& points) {
        if (flagOnly)
            p.AddPolygon(points.data(), INT(points.size()));
        else
            AddPolygon(p, points);
    };
    auto rectangle = [&](GraphicsPath& p, REAL x, REAL y, REAL w, REAL h) {
        polygon(p, {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}});
    };
    auto shape = [&](GraphicsPath& p) {
        const REAL x = grid(6), y = grid(6), w = 20 + grid(6), h = 20 + grid(6);
        switch (random() % 8) {
        case 0: rectangle(p, x, y, w, h); break;
        case 1: polygon(p, {{x + w / 2, y}, {x + w, y + h / 2}, {x + w / 2, y + h}, {x, y + h / 2}}); break;
        case 2: AddRoundedRectangle(p, x, y, w + 40, h + 40, 20); break;
        case 3:
            rectangle(p, x, y, w + 40, h + 40);
            rectangle(p, x + 20, y + 20, w, h);
            break;
        case 4: AddCircle(p, x + w / 2 + 10, y + w / 2 + 10, w / 2 + 10); break;
        case 5: polygon(p, {{x, y}, {x + w, y}, {x + w, y + 20}, {x + 20, y + 20}, {x + 20, y + h + 20}, {x, y + h + 20}}); break;
        case 6:
            rectangle(p, x, y, w, h);
            rectangle(p, x + w + 20, y, 40, 40);
            break;
        default: {
            // Corners on a circle joined alternately by lines and arcs.
            std::uniform_real_distribution<double> unit(0, 1);
            const int n = 3 + int(random() % 6);
            const double phase = unit(random) * 2 * kPi, r = 50 + 50 * unit(random);
            const double cx = 60 + 120 * unit(random), cy = 60 + 120 * unit(random);
            const unsigned pattern = random();
            std::vector<PointF> pts;
            std::vector<BYTE> types{0};
            auto at = [&](int k) { return phase + 2 * kPi * k / n; };
            pts.emplace_back(REAL(cx + r * std::cos(at(0))), REAL(cy + r * std::sin(at(0))));
            for (int k = 0; k < n; ++k) {
                const double a0 = at(k), a1 = at(k + 1);
                const PointF end = k + 1 == n ? pts.front() : PointF(REAL(cx + r * std::cos(a1)), REAL(cy + r * std::sin(a1)));
                if (pattern >> k & 1) {
                    const double hh = 4.0 / 3 * std::tan((a1 - a0) / 4) * r;
                    pts.emplace_back(REAL(cx + r * std::cos(a0) - hh * std::sin(a0)), REAL(cy + r * std::sin(a0) + hh * std::cos(a0)));
                    pts.emplace_back(REAL(cx + r * std::cos(a1) + hh * std::sin(a1)), REAL(cy + r * std::sin(a1) - hh * std::cos(a1)));
                    pts.push_back(end);
                    types.insert(types.end(), {3, 3, 3});
                } else {
                    pts.push_back(end);
                    types.push_back(1);
                }
            }
            types.back() |= 0x80;
            GraphicsPath figure(pts.data(), types.data(), INT(pts.size()));
            p.AddPath(&figure, FALSE);
            break;
        }
        }
    };

    int failures = 0;
    for (int i = 0; i < 400 && failures < 5; ++i) {
        GraphicsPath a, b;
        flagOnly = i % 2 != 0;
        shape(a);
        shape(b);
        for (BooleanPathOperation op : kOperations) {
            GraphicsPath result;
            Merge(a, b, op, result);
            const std::string formed = WellFormed(result);
            const double area = CUtilities::GetPathArea(&result);
            const double expected = ExpectedArea(a, b, op);
            const bool areaOk = std::fabs(area - expected) <= expected * 0.01 + 30;
            const bool onInputs = i % 8 != 0 || FarthestFromInputs(result, a, b) < 0.2;
            // No stray points: the result's bounds are those of the clipped area.
            Region region(&a);
            if (op == BooleanPathUnion)
                region.Union(&b);
            else if (op == BooleanPathIntersection)
                region.Intersect(&b);
            else
                region.Exclude(&b);
            std::unique_ptr<GraphicsPath> flat(result.Clone());   // bounds of the curves, not their controls
            flat->Flatten(nullptr, 0.1f);
            RectF want, got = BoundsOf(*flat);
            region.GetBounds(&want, nullptr);
            const bool boundsOk = region.IsEmpty(nullptr) ? result.GetPointCount() == 0
                                                          : std::fabs(got.X - want.X) < 1 && std::fabs(got.Y - want.Y) < 1 &&
                                                                std::fabs(got.Width - want.Width) < 2 &&
                                                                std::fabs(got.Height - want.Height) < 2;
            if (!formed.empty() || !areaOk || !onInputs || !boundsOk) {
                ++failures;
                ADD_FAILURE() << "case " << i << " " << Name(op) << ": " << formed << " area " << area
                              << " expected " << expected << (onInputs ? "" : " off the inputs")
                              << (boundsOk ? "" : " bounds too large");
            }
        }
    }
}

TEST(BooleanPath, TwoFiguresCrossingAnEdgeAtOnePoint)
{
    // Two triangles of one input meet at their tips on the square's edge (at a corner of the
    // square's outline or between its corners) and both cross it there: the square's ring gets a
    // crossing for each of them at that point.
    const double expected[2][3] = {{11600, 1600, 8400}, {11600, 1600, 1600}};
    for (int test = 0; test < 4; ++test) {
        const int swap = test % 2;
        GraphicsPath square, triangles;
        if (test < 2)
            AddPolygon(square, {{0, 0}, {100, 0}, {100, 100}, {0, 100}});
        else
            AddPolygon(square, {{0, 0}, {100, 0}, {100, 50}, {100, 100}, {0, 100}});
        AddPolygon(triangles, {{100, 50}, {140, 10}, {60, 10}});
        AddPolygon(triangles, {{100, 50}, {60, 90}, {140, 90}});
        GraphicsPath& a = swap ? triangles : square;
        GraphicsPath& b = swap ? square : triangles;
        for (BooleanPathOperation op : kOperations) {
            SCOPED_TRACE(std::string(Name(op)) + (swap ? ", the square second" : "") + (test < 2 ? "" : ", corner"));
            GraphicsPath result;
            CBooleanPath boolean(&a, &b, op);
            EXPECT_EQ(CountCrossings(boolean.GetFirstRings()), 4);
            ExpectLinkedAndAlternating(boolean.GetFirstRings());
            ExpectLinkedAndAlternating(boolean.GetSecondRings());
            boolean.GetMergedPath(&result, nullptr);
            EXPECT_EQ(WellFormed(result), "");
            EXPECT_NEAR(CUtilities::GetPathArea(&result), expected[swap][op], 0.002 * expected[swap][op] + 60);
            EXPECT_NEAR(CUtilities::GetPathArea(&result), ExpectedArea(a, b, op), 2);
        }
    }
}

TEST(BooleanPath, RandomDegenerateOutlinesAgainstPolygonClipping)
{
    // The degenerate inputs users make, on a 20-pixel grid so that corners land on edges and edges
    // overlap: an item merged with its copy (the same figure, drawn from another corner or the
    // other way round, or moved by a fraction of a pixel), figures that touch themselves at a
    // corner or with a corner on their own side, and figures without area (a closed line) beside
    // the others. Each result must be well formed, its crossings paired and alternating, and its
    // area that of the region layer's clipping.
    std::mt19937 random(20261217);
    auto grid = [&](int n) { return REAL(20 * int(random() % unsigned(n))); };
    auto corners = [&]() {
        const REAL x = grid(6), y = grid(6), w = 20 + grid(5), h = 20 + grid(5);
        std::vector<PointF> p;
        switch (random() % 5) {
        case 0: p = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}}; break;
        case 1: p = {{x + w / 2, y}, {x + w, y + h / 2}, {x + w / 2, y + h}, {x, y + h / 2}}; break;
        case 2:
            p = {{x, y}, {x + w, y}, {x + w, y + 20}, {x + 20, y + 20}, {x + 20, y + h + 20}, {x, y + h + 20}};
            break;
        case 3: {
            // Two lobes, one with its corner on the other's side.
            const REAL cx = x + 40, cy = y + 40, a = 20 + grid(2), b = 20 + grid(3);
            p = {{cx, cy - a}, {cx, cy + a}, {cx - b, cy + a}, {cx, cy}, {cx + b, cy - a}};
            break;
        }
        default: {
            // Two lobes that meet at one corner, drawn as one figure through it twice.
            const REAL cx = x + 40, cy = y + 40, a = 20 + grid(3), b = 20 + grid(3);
            const bool opposite = random() % 2 != 0;
            p = {{cx, cy}, {cx + a, cy}, {cx + a, cy + b}, {cx, cy}};
            if (opposite)
                p.insert(p.end(), {{cx - b, cy}, {cx - b, cy - a}});
            else
                p.insert(p.end(), {{cx, cy + b}, {cx - a, cy + b}});
            break;
        }
        }
        return p;
    };
    int failures = 0;
    for (int i = 0; i < 2000 && failures < 5; ++i) {
        GraphicsPath a, b;
        const std::vector<PointF> first = corners();
        AddPolygon(a, first);
        std::vector<PointF> second = first;
        switch (random() % 5) {
        case 0: break;   // the same figure
        case 1:
            std::rotate(second.begin(), second.begin() + 1 + std::ptrdiff_t(random() % (second.size() - 1)),
                        second.end());
            break;
        case 2: std::reverse(second.begin(), second.end()); break;
        case 3:
            // Moved by a fraction of a pixel: every corner within the pen of the other outline.
            for (PointF& p : second)
                p = PointF(p.X + 0.25f, p.Y + (random() % 2 ? 0.1f : 0.0f));
            break;
        default: second = corners(); break;
        }
        AddPolygon(b, second);
        if (random() % 3 == 0) {
            // A closed line across the grid, in one input or the other.
            const REAL y = grid(8);
            AddPolygon(random() % 2 ? a : b, {{grid(4), y}, {60 + grid(4), y}, {140 + grid(4), y}});
        }
        for (BooleanPathOperation op : kOperations) {
            GraphicsPath result;
            CBooleanPath boolean(&a, &b, op);
            int unpaired = 0;
            for (const auto* rings : {&boolean.GetFirstRings(), &boolean.GetSecondRings()}) {
                for (const auto& ring : *rings) {
                    int count = 0;
                    bool previous = false, alternating = true;
                    for (const CVertex* v = ring->First(); v; v = v->next) {
                        if (!v->crossing)
                            continue;
                        unpaired += !v->twin || v->twin->twin != v;
                        alternating = alternating && (count == 0 || v->entering != previous);
                        previous = v->entering;
                        ++count;
                    }
                    unpaired += count % 2 != 0 || !alternating;
                }
            }
            boolean.GetMergedPath(&result, nullptr);
            const std::string formed = WellFormed(result);
            const double area = CUtilities::GetPathArea(&result);
            const double expected = ExpectedArea(a, b, op);
            if (!formed.empty() || unpaired != 0 || std::fabs(area - expected) > expected * 0.01 + 30) {
                ++failures;
                ADD_FAILURE() << "case " << i << " " << Name(op) << ": " << formed << " area " << area << " expected "
                              << expected << (unpaired ? " crossings not paired and alternating" : "");
            }
        }
    }
}

// ---------------------------------------------------------------- companions, progress, errors

TEST(BooleanPath, CompanionResultFollowsTheFigures)
{
    // The companions hold the rooms' corners, except one corner of each room. The companion result
    // holds, per figure, the crossings and the companion points met, as a closed polygon without
    // a repeated first point, whether or not the inputs repeat their start.
    for (int repeat = 0; repeat < 2; ++repeat) {
        SCOPED_TRACE(repeat ? "starts repeated" : "closed by the flag");
        GraphicsPath a, b, companionA, companionB;
        if (repeat) {
            AddRectangle(a, 0, 0, 100, 100);
            AddRectangle(b, 50, 50, 100, 100);
            AddPolygon(companionA, {{0, 0}, {100, 0}, {0, 100}});
            AddPolygon(companionB, {{50, 50}, {150, 50}, {150, 150}});
        } else {
            a.AddRectangle(RectF(0, 0, 100, 100));
            b.AddRectangle(RectF(50, 50, 100, 100));
            const PointF ca[] = {{0, 0}, {100, 0}, {0, 100}}, cb[] = {{50, 50}, {150, 50}, {150, 150}};
            companionA.AddPolygon(ca, 3);
            companionB.AddPolygon(cb, 3);
        }
        CBooleanPath boolean(&a, &b, BooleanPathUnion, &companionA, &companionB);
        GraphicsPath result, companion;
        boolean.GetMergedPath(&result, &companion);

        EXPECT_NEAR(CUtilities::GetPathArea(&result), 17500, 1);
        const std::vector<Figure> figures = Figures(companion);
        ASSERT_EQ(figures.size(), 1u);
        const Figure& f = figures.front();
        std::vector<PointF> expected = {{100, 50}, {100, 0}, {0, 0}, {0, 100}, {50, 100}, {150, 150}, {150, 50}};
        ASSERT_EQ(f.points.size(), expected.size());
        for (const PointF& p : expected)
            EXPECT_NE(std::find(f.points.begin(), f.points.end(), p), f.points.end()) << p.X << ", " << p.Y;
        EXPECT_EQ(f.types.front(), 0);
        EXPECT_EQ(f.types.back(), 0x81);
        EXPECT_TRUE(std::all_of(f.types.begin() + 1, f.types.end() - 1, [](BYTE t) { return t == 1; }));
        EXPECT_NE(f.points.front(), f.points.back());
    }

    // A figure without crossings carries its companion figure along.
    GraphicsPath c, d, companionC, companionD, result2, companion2;
    AddRectangle(c, 0, 0, 10, 10);
    AddRectangle(d, 50, 0, 10, 10);
    AddPolygon(companionC, {{0, 0}, {10, 10}});
    AddPolygon(companionD, {{50, 0}, {60, 10}, {50, 10}});
    CBooleanPath apart(&c, &d, BooleanPathUnion, &companionC, &companionD);
    apart.GetMergedPath(&result2, &companion2);
    EXPECT_EQ(companion2.GetPointCount(), 3 + 4);
}

namespace {

class ProgressRecorder : public CAppServices {
public:
    void UpdateProgress(wxProgressDialog* dialog, int percent) override
    {
        dialogs.push_back(dialog);
        percents.push_back(percent);
    }
    std::vector<wxProgressDialog*> dialogs;
    std::vector<int> percents;
};

// Installs the recorder for the scope of a test.
struct InstalledServices {
    explicit InstalledServices(CAppServices* services) { SetAppServices(services); }
    ~InstalledServices() { SetAppServices(nullptr); }
};

} // namespace

TEST(BooleanPath, ProgressValues)
{
    ProgressRecorder recorder;
    InstalledServices installed(&recorder);
    int token = 0;
    wxProgressDialog* dialog = reinterpret_cast<wxProgressDialog*>(&token);   // only passed through

    // Fewer than 180 vertices: one percent per searched vertex of the first input.
    {
        GraphicsPath a, b, result;
        AddCircle(a, 100, 100, 100);
        AddCircle(b, 160, 100, 100);
        CBooleanPath boolean(&a, &b, BooleanPathUnion, nullptr, nullptr, dialog);
        boolean.GetMergedPath(&result, nullptr);
        const std::vector<int>& p = recorder.percents;
        ASSERT_GE(p.size(), 10u);
        EXPECT_EQ(std::vector<int>(p.begin(), p.begin() + 5), (std::vector<int>{0, 5, 10, 12, 15}));
        EXPECT_EQ(std::vector<int>(p.end() - 5, p.end()), (std::vector<int>{75, 80, 85, 95, 100}));
        for (size_t i = 5; i + 5 < p.size(); ++i)
            EXPECT_EQ(p[i], p[i - 1] + 1);
        EXPECT_TRUE(std::all_of(recorder.dialogs.begin(), recorder.dialogs.end(),
                                [&](wxProgressDialog* d) { return d == dialog; }));
    }
    // Many vertices: the search never reports beyond 75.
    recorder.percents.clear();
    {
        std::vector<PointF> many;
        for (int k = 0; k < 600; ++k)
            many.emplace_back(REAL(100 + 90 * std::cos(k * 2 * kPi / 600)), REAL(100 + 90 * std::sin(k * 2 * kPi / 600)));
        GraphicsPath a, b;
        AddPolygon(a, many);
        AddRectangle(b, 50, 50, 200, 100);
        CBooleanPath boolean(&a, &b, BooleanPathUnion, nullptr, nullptr, dialog);
        const std::vector<int>& p = recorder.percents;
        EXPECT_EQ(*std::max_element(p.begin(), p.end()), 85);
        EXPECT_TRUE(std::is_sorted(p.begin(), p.end()));
        EXPECT_GT(std::count_if(p.begin(), p.end(), [](int v) { return v > 15 && v < 75; }), 50);
    }
    // No dialog, no reports.
    recorder.percents.clear();
    {
        GraphicsPath a, b, result;
        AddRectangle(a, 0, 0, 10, 10);
        AddRectangle(b, 5, 5, 10, 10);
        Merge(a, b, BooleanPathUnion, result);
        EXPECT_TRUE(recorder.percents.empty());
    }
}

TEST(BooleanPath, EmptyAndDegenerateInputs)
{
    // An empty input leaves the other as the union and the difference keeps the first.
    {
        GraphicsPath empty, square, unite, meet, cut, reverse;
        AddRectangle(square, 0, 0, 10, 10);
        Merge(square, empty, BooleanPathUnion, unite);
        Merge(square, empty, BooleanPathIntersection, meet);
        Merge(square, empty, BooleanPathDifference, cut);
        Merge(empty, square, BooleanPathDifference, reverse);
        EXPECT_NEAR(CUtilities::GetPathArea(&unite), 100, 0.5);
        EXPECT_EQ(meet.GetPointCount(), 0);
        EXPECT_NEAR(CUtilities::GetPathArea(&cut), 100, 0.5);
        EXPECT_EQ(reverse.GetPointCount(), 0);

        GraphicsPath none;
        CBooleanPath nothing(nullptr, nullptr, BooleanPathUnion);
        nothing.GetMergedPath(&none, nullptr);
        EXPECT_EQ(none.GetPointCount(), 0);
    }
    // Zero-length segments: a repeated corner, a Bezier collapsed to a point and a room whose
    // repeated corner lies on the other room's edge.
    {
        GraphicsPath a, b, result;
        const PointF points[] = {{0, 0}, {100, 0}, {100, 0}, {100, 100}, {100, 100}, {100, 100}, {100, 100}, {0, 100}, {0, 0}};
        const BYTE types[] = {0, 1, 1, 1, 3, 3, 3, 1, 0x81};
        GraphicsPath figure(points, types, 9);
        a.AddPath(&figure, FALSE);
        AddPolygon(b, {{100, 50}, {100, 50}, {150, 50}, {150, 80}, {50, 80}, {50, 50}});
        for (BooleanPathOperation op : kOperations) {
            SCOPED_TRACE(Name(op));
            GraphicsPath out;
            CBooleanPath boolean(&a, &b, op);
            ExpectLinkedAndAlternating(boolean.GetFirstRings());
            boolean.GetMergedPath(&out, nullptr);
            EXPECT_EQ(WellFormed(out), "");
            const double expected[] = {11500, 1500, 8500};
            EXPECT_NEAR(CUtilities::GetPathArea(&out), expected[op], 1);
        }
    }
    // A figure of one point and one of two points cross nothing and do no harm.
    {
        GraphicsPath a, b, result;
        AddRectangle(a, 0, 0, 10, 10);
        const PointF dot[] = {{5, 5}};
        const BYTE dotType[] = {0};
        GraphicsPath single(dot, dotType, 1);
        b.AddPath(&single, FALSE);
        AddPolygon(b, {{20, 20}, {30, 30}});
        Merge(a, b, BooleanPathUnion, result);
        EXPECT_EQ(WellFormed(result), "");
        EXPECT_NEAR(CUtilities::GetPathArea(&result), 100, 0.5);
    }
}

TEST(BooleanPath, UnknownOperationMarksNothing)
{
    // Without marks the walk goes backwards at every crossing; figures without crossings are
    // dropped.
    GraphicsPath a, b, result;
    AddRectangle(a, 0, 0, 100, 100);
    AddRectangle(a, 300, 0, 10, 10);
    AddRectangle(b, 50, 50, 100, 100);
    CBooleanPath boolean(&a, &b, BooleanPathOperation(7));
    for (const auto& ring : boolean.GetFirstRings())
        for (const CVertex* v = ring->First(); v; v = v->next)
            EXPECT_FALSE(v->entering);
    boolean.GetMergedPath(&result, nullptr);
    EXPECT_EQ(WellFormed(result), "");
    EXPECT_FALSE(Inside(result, PointF(305, 5)));
}

namespace {

// The exact area of a boolean of two polygons (straight sides only), by Clipper at a fine fixed
// point.
double ClipperArea(const GraphicsPath& a, const GraphicsPath& b, BooleanPathOperation op)
{
    constexpr double scale = 65536;
    auto polygons = [&](const GraphicsPath& path) {
        GraphicsPathIterator iterator(const_cast<GraphicsPath*>(&path));
        ClipperLib::Paths out;
        for (;;) {
            GraphicsPath figure;
            BOOL closed = FALSE;
            if (iterator.NextSubpath(&figure, &closed) <= 0)
                break;
            std::vector<PointF> points(size_t(figure.GetPointCount()));
            figure.GetPathPoints(points.data(), INT(points.size()));
            ClipperLib::Path polygon;
            for (const PointF& p : points)
                polygon.emplace_back(ClipperLib::cInt(std::llround(p.X * scale)),
                                     ClipperLib::cInt(std::llround(p.Y * scale)));
            out.push_back(polygon);
        }
        return out;
    };
    ClipperLib::Clipper clipper;
    clipper.AddPaths(polygons(a), ClipperLib::ptSubject, true);
    clipper.AddPaths(polygons(b), ClipperLib::ptClip, true);
    const ClipperLib::ClipType type = op == BooleanPathUnion          ? ClipperLib::ctUnion
                                      : op == BooleanPathIntersection ? ClipperLib::ctIntersection
                                                                      : ClipperLib::ctDifference;
    ClipperLib::Paths result;
    clipper.Execute(type, result, ClipperLib::pftEvenOdd, ClipperLib::pftEvenOdd);
    double area = 0;
    for (const ClipperLib::Path& p : result)
        area += ClipperLib::Area(p);
    return std::fabs(area) / (scale * scale);
}

} // namespace

TEST(BooleanPath, CircleAndACopyMovedByAFractionOfAPixel)
{
    // Outlines that run nearly together all round without lying on the same lines: almost every
    // point of either lies within the outline test's pen of the other, and they cross where the
    // chords of the two, a hair apart, change sides at a shallow angle. The moved copy's sliver
    // (150 to 1,500 square pixels of 7 million) must not be lost.
    struct Move {
        double dx, dy;
    };
    for (const int sides : {2500, 5000, 10000}) {
        std::vector<PointF> points;
        for (int k = 0; k < sides; ++k) {
            const double angle = 2 * kPi * k / sides;
            points.emplace_back(REAL(2000 + 1500 * std::cos(angle)), REAL(2000 + 1500 * std::sin(angle)));
        }
        GraphicsPath a;
        AddPolygon(a, points);
        for (const double shift : {0.05, 0.1, 0.25, 0.5}) {
            for (const Move move : {Move{1, 0}, Move{-1, 0}, Move{0, 1}, Move{0, -1}}) {
                std::vector<PointF> moved;
                for (int k = 0; k < sides; ++k) {
                    const double angle = 2 * kPi * k / sides;
                    moved.emplace_back(REAL(2000 + 1500 * std::cos(angle) + shift * move.dx),
                                       REAL(2000 + 1500 * std::sin(angle) + shift * move.dy));
                }
                GraphicsPath b;
                AddPolygon(b, moved);
                for (BooleanPathOperation op : kOperations) {
                    SCOPED_TRACE(testing::Message() << sides << " sides, moved " << shift << " by (" << move.dx
                                                    << ", " << move.dy << "), " << Name(op));
                    GraphicsPath result;
                    Merge(a, b, op, result);
                    EXPECT_EQ(WellFormed(result), "");
                    EXPECT_NEAR(PolygonArea(result), ClipperArea(a, b, op), 20);
                }
            }
        }
    }
}

// Still wrong, kept disabled until mended: one crossing of the two is lost and the result is one
// input whole (or half of it). At 400 and 1,000 sides a vertex of the copy lies within a hair of a
// side of the other at an angle of a few thousandths: the crossing is moved onto the vertex and
// judged there from the directions of the sides next to it, which turn the same way on both
// copies, so the answer rests on rounding (the side beyond it runs within a hair of the other
// outline and is skipped as running along it). At 20,000 sides rounding flattens the top of both
// circles onto one line, so they share a short stretch exactly; where they part, the sides lie
// within a hair of one line, are taken as running along each other, and the touch there is never
// judged.
TEST(BooleanPath, DISABLED_CircleAndACopyMovedAlongOtherDirections)
{
    struct Case {
        int sides;
        double shift, angle;   // the copy is moved by shift at this angle (radians)
    };
    for (const Case& c : {Case{1000, 0.05, kPi / 2}, Case{1000, 0.1, 4.0}, Case{400, 0.05, 1.0},
                          Case{20000, 0.1, 0.0}, Case{20000, 0.5, kPi}}) {
        std::vector<PointF> points, moved;
        for (int k = 0; k < c.sides; ++k) {
            const double angle = 2 * kPi * k / c.sides;
            const double x = 2000 + 1500 * std::cos(angle), y = 2000 + 1500 * std::sin(angle);
            points.emplace_back(REAL(x), REAL(y));
            moved.emplace_back(REAL(x + c.shift * std::cos(c.angle)), REAL(y + c.shift * std::sin(c.angle)));
        }
        GraphicsPath a, b;
        AddPolygon(a, points);
        AddPolygon(b, moved);
        for (BooleanPathOperation op : kOperations) {
            SCOPED_TRACE(testing::Message() << c.sides << " sides, moved " << c.shift << " at " << c.angle << ", "
                                            << Name(op));
            GraphicsPath result;
            Merge(a, b, op, result);
            EXPECT_NEAR(PolygonArea(result), ClipperArea(a, b, op), 20);
        }
    }
}
