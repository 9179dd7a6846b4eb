// Outline hit tests, the classification against nested figures, splitting into figures, overlap
// with an open path and point reduction.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "geometry/Utilities.h"
#include "items/dungeon/paths/PathItem.h"
#include "PathTestSupport.h"

using namespace Gdiplus;

namespace {

using namespace pathtest;
using FigureData = FigurePoints;

// A closed square whose last point repeats the first, as outlines are stored.
void AddRing(GraphicsPath& path, REAL x, REAL y, REAL side)
{
    Append(path, {{x, y}, {x + side, y}, {x + side, y + side}, {x, y + side}, {x, y}}, {S, L, L, L, BYTE(L | C)});
}

} // namespace

TEST(OutlinesSubPath, HalfTheToleranceAlongAChordAndAllOfItBeyondAnEnd)
{
    CUtilities u;
    GraphicsPath line;
    line.AddLine(0.0f, 0.0f, 100.0f, 0.0f);
    const double tolerance = 10;
    // 0.6 x tolerance from the middle: off; the same distance beyond the open end: on.
    EXPECT_FALSE(u.PathOutlineContainsPointSubPath(&line, PointF(50, 6), tolerance, true));
    EXPECT_TRUE(u.PathOutlineContainsPointSubPath(&line, PointF(106, 0), tolerance, true));
    EXPECT_TRUE(u.PathOutlineContainsPointSubPath(&line, PointF(50, 5), tolerance, true));
    EXPECT_TRUE(u.PathOutlineContainsPointSubPath(&line, PointF(-10, 0), tolerance, true));
    EXPECT_FALSE(u.PathOutlineContainsPointSubPath(&line, PointF(-8, 7), tolerance, true));
    // A corner vertex is on the outline (distance 0), with any tolerance that passes the bounds
    // test, whose right and bottom edges are exclusive.
    GraphicsPath corner;
    Append(corner, {{0, 0}, {50, 0}, {50, 50}}, {S, L, L});
    EXPECT_TRUE(u.PathOutlineContainsPointSubPath(&corner, PointF(50, 0), 0.01, true));
    EXPECT_FALSE(u.PathOutlineContainsPointSubPath(&corner, PointF(50, 0), 0, true));
}

TEST(OutlinesSubPath, WithoutCopyFirstTheCallersPathIsFlattened)
{
    CUtilities u;
    GraphicsPath copied, own;
    copied.AddBezier(PointF(0, 0), PointF(0, 100), PointF(100, 100), PointF(100, 0));
    own.AddBezier(PointF(0, 0), PointF(0, 100), PointF(100, 100), PointF(100, 0));
    EXPECT_TRUE(u.PathOutlineContainsPointSubPath(&copied, PointF(100, 0), 4, true));
    EXPECT_TRUE(u.PathOutlineContainsPointSubPath(&own, PointF(100, 0), 4, false));
    EXPECT_EQ(copied.GetPointCount(), 4);
    const FigureData flat = Read(own);
    EXPECT_GT(flat.points.size(), 4u);
    for (size_t i = 1; i < flat.types.size(); ++i)
        EXPECT_EQ(flat.types[i] & 7, L);
}

TEST(OutlinesSubPath, DegenerateInputAnswersFalse)
{
    CUtilities u;
    GraphicsPath empty;
    EXPECT_FALSE(u.PathOutlineContainsPointSubPath(&empty, PointF(0, 0), 5, true));
    EXPECT_FALSE(u.PathOutlineContainsPointSubPath(nullptr, PointF(0, 0), 5, true));
    GraphicsPath line;
    line.AddLine(0.0f, 0.0f, 100.0f, 0.0f);
    EXPECT_FALSE(u.PathOutlineContainsPointSubPath(&line, PointF(50, 0), -1, true));
    // A zero-length segment: the distance to its point decides.
    GraphicsPath dot;
    dot.AddLine(5.0f, 5.0f, 5.0f, 5.0f);
    EXPECT_TRUE(u.PathOutlineContainsPointSubPath(&dot, PointF(5, 6), 4, true));
    EXPECT_FALSE(u.PathOutlineContainsPointSubPath(&dot, PointF(5, 10), 4, true));
}

TEST(OutlinesSubPath, ClosedFiguresTestTheirClosingEdge)
{
    // Each figure runs clockwise from its top-left corner; the left edge (or, for the curve, the
    // straight bottom) is the edge from the last point back to the first.
    enum Figure { ClosedByFlag, LastEqualsFirst, Open, ClosedCurve, OpenCurve };
    auto build = [](Figure figure, GraphicsPath& path) {
        switch (figure) {
        case ClosedByFlag:
            path.AddRectangle(RectF(10, 20, 100, 60));
            break;
        case LastEqualsFirst:
            Append(path, {{10, 20}, {110, 20}, {110, 80}, {10, 80}, {10, 20}}, {S, L, L, L, L});
            break;
        case Open:
            Append(path, {{10, 20}, {110, 20}, {110, 80}, {10, 80}}, {S, L, L, L});
            break;
        case ClosedCurve:
            Append(path, {{10, 80}, {10, 0}, {110, 0}, {110, 80}}, {S, B, B, BYTE(B | C)});
            break;
        case OpenCurve:
            Append(path, {{10, 80}, {10, 0}, {110, 0}, {110, 80}}, {S, B, B, B});
            break;
        }
    };
    struct Case {
        Figure figure;
        PointF point;
        bool expected;
    };
    const Case cases[] = {
        // A point on each of the four edges, with a vertex and a point just inside the tolerance.
        {ClosedByFlag, {60, 20}, true},        {ClosedByFlag, {110, 50}, true},
        {ClosedByFlag, {60, 80}, true},        {ClosedByFlag, {10, 50}, true},
        {ClosedByFlag, {10, 20}, true},        {ClosedByFlag, {11.5f, 50}, true},
        {ClosedByFlag, {7, 50}, false},        {ClosedByFlag, {60, 50}, false},
        {LastEqualsFirst, {60, 20}, true},     {LastEqualsFirst, {110, 50}, true},
        {LastEqualsFirst, {60, 80}, true},     {LastEqualsFirst, {10, 50}, true},
        // An open figure has no edge between its ends.
        {Open, {60, 20}, true},                {Open, {110, 50}, true},
        {Open, {60, 80}, true},                {Open, {10, 50}, false},
        {Open, {7, 80}, true},
        // A closed curve gets the straight edge between its ends; the open one does not.
        {ClosedCurve, {60, 80}, true},         {ClosedCurve, {30, 80}, true},
        {ClosedCurve, {60, 20}, true},         {ClosedCurve, {60, 50}, false},
        {OpenCurve, {60, 80}, false},          {OpenCurve, {60, 20}, true},
    };
    CUtilities u;
    for (const Case& c : cases) {
        for (bool copyFirst : {true, false}) {
            GraphicsPath path;
            build(c.figure, path);
            EXPECT_EQ(u.PathOutlineContainsPointSubPath(&path, c.point, 4, copyFirst), c.expected)
                << "figure " << c.figure << " at " << c.point.X << "," << c.point.Y << " copy " << copyFirst;
        }
    }
    // Through the whole-path test, a rectangle among other figures.
    GraphicsPath several;
    several.AddLine(200.0f, 200.0f, 300.0f, 200.0f);
    several.AddRectangle(RectF(10, 20, 100, 60));
    EXPECT_TRUE(u.PathOutlineContainsPoint(&several, PointF(10, 50), 4));
}

TEST(OutlinesContainsPoint, AnyFigureWithinTheToleranceAndTheBoundsFirst)
{
    CUtilities u;
    GraphicsPath path;
    Append(path, {{0, 0}, {100, 0}}, {S, L});
    Append(path, {{0, 50}, {100, 50}}, {S, L});
    EXPECT_TRUE(u.PathOutlineContainsPoint(&path, PointF(50, 51), 4));
    EXPECT_TRUE(u.PathOutlineContainsPoint(&path, PointF(50, -1), 4));
    EXPECT_FALSE(u.PathOutlineContainsPoint(&path, PointF(50, 25), 4));
    // Beyond the widened bounds (the right edge is exclusive).
    EXPECT_FALSE(u.PathOutlineContainsPoint(&path, PointF(104, 0), 4));
    EXPECT_TRUE(u.PathOutlineContainsPoint(&path, PointF(103.5f, 0), 4));
    EXPECT_FALSE(u.PathOutlineContainsPoint(nullptr, PointF(0, 0), 4));
    // The path is not flattened by the whole-path test.
    GraphicsPath curve;
    curve.AddBezier(PointF(0, 0), PointF(0, 100), PointF(100, 100), PointF(100, 0));
    EXPECT_TRUE(u.PathOutlineContainsPoint(&curve, PointF(0, 0), 4));
    EXPECT_EQ(curve.GetPointCount(), 4);
}

namespace {

// A seeded path for the outline comparison: one to four figures of polylines (open, closed by
// the flag, closed by a repeated start), now and then a curve, single-point and zero-length
// figures, repeated and shared points, huge coordinates; the types written directly, so that odd
// type runs (a close flag inside a figure, a figure not begun by a start) occur too.
std::unique_ptr<GraphicsPath> SeededOutline(std::mt19937& rng, std::vector<PointF>& near)
{
    std::uniform_int_distribution<int> die(0, 9);
    std::uniform_real_distribution<float> at(-50.0f, 150.0f);
    std::vector<PointF> points;
    std::vector<BYTE> types;
    const int figures = 1 + die(rng) % 4;
    const float scale = die(rng) == 0 ? 4.0e6f : 1.0f;
    for (int f = 0; f < figures; ++f) {
        const int count = die(rng) == 0 ? 1 : 2 + die(rng);
        const size_t first = points.size();
        for (int k = 0; k < count; ++k) {
            PointF p(at(rng) * scale, at(rng) * scale);
            if (k > 0 && die(rng) == 0)
                p = points.back();  // a repeated point
            if (!points.empty() && die(rng) == 0)
                p = points[rng() % points.size()];  // shared with another figure
            points.push_back(p);
            types.push_back(k == 0 ? S : L);
        }
        const int ending = die(rng);
        if (ending < 3)
            types.back() = BYTE(types.back() | C);
        else if (ending == 3 && count > 1) {
            points.push_back(points[first]);
            types.push_back(BYTE(L | C));
        }
        if (die(rng) == 0 && points.size() - first >= 2) {
            // A curve piece in place of two lines.
            types[types.size() - 1] = BYTE(B | (types.back() & C));
            points.insert(points.end() - 1, PointF(at(rng) * scale, at(rng) * scale));
            types.insert(types.end() - 1, B);
            points.insert(points.end() - 1, PointF(at(rng) * scale, at(rng) * scale));
            types.insert(types.end() - 1, B);
        }
    }
    if (die(rng) == 0)
        types[rng() % types.size()] ^= C;  // a close flag inside a figure, or one taken away
    if (die(rng) == 0)
        types[0] = L;  // the first figure not begun by a start
    near = points;
    return std::make_unique<GraphicsPath>(points.data(), types.data(), INT(points.size()));
}

} // namespace

// Reading a path of polylines in place answers as the copies of each figure, flattened, do: over
// seeded paths, points on, near, beside and far from the figures, at their bounds' edges, with
// the tolerances hit tests use (and none, a negative and a NaN one). The perimeters of drawn
// paths, the form hit tests meet most, are among the paths.
TEST(OutlinesContainsPoint, PolylinesReadInPlaceAnswerAsTheFlattenedCopies)
{
    CUtilities u;
    std::mt19937 rng(7677);
    std::uniform_real_distribution<float> jitter(-6.0f, 6.0f);
    const double tolerances[] = {5.0, 0.5, 20.0, 0.0, -1.0, std::nan("")};
    int hits = 0, misses = 0, plain = 0;
    for (int trial = 0; trial < 400; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        std::vector<PointF> near;
        std::unique_ptr<GraphicsPath> seeded = trial % 5 == 4 ? std::make_unique<GraphicsPath>() : SeededOutline(rng, near);
        GraphicsPath& path = *seeded;
        if (trial % 5 == 3) {
            // The perimeter of a drawn path along the seeded points.
            CPathItem drawn;
            drawn.properties.m_size = 2 + trial % 9;
            drawn.SetPolyline(near);
            path.Reset();
            drawn.GetPerimeterPath(&path, PERIMETER_OUTER);
            const INT count = path.GetPointCount();
            near.resize(size_t(std::max(count, 0)));
            if (count > 0)
                path.GetPathPoints(near.data(), count);
        }
        std::vector<PointF> probes = {PointF(0, 0), PointF(1.0e9f, -1.0e9f)};
        for (const PointF& p : near) {
            probes.push_back(p);
            probes.push_back(PointF(p.X + jitter(rng), p.Y + jitter(rng)));
        }
        for (size_t k = 0; k + 1 < near.size(); ++k)
            probes.push_back(PointF((near[k].X + near[k + 1].X) / 2 + jitter(rng), (near[k].Y + near[k + 1].Y) / 2));
        RectF bounds;
        path.GetBounds(&bounds);
        for (REAL t : {0.0f, 5.0f})
            for (const PointF& corner : {PointF(bounds.X - t, bounds.Y - t),
                                         PointF(bounds.GetRight() + t, bounds.Y),
                                         PointF(bounds.X, bounds.GetBottom() + t)})
                probes.push_back(corner);
        for (double tolerance : tolerances)
            for (const PointF& p : probes) {
                const bool fast = u.PathOutlineContainsPoint(&path, p, tolerance);
                const bool slow = u.PathOutlineContainsPointPlain(&path, p, tolerance);
                ASSERT_EQ(fast, slow) << "at (" << p.X << ", " << p.Y << "), tolerance " << tolerance;
                (fast ? hits : misses) += 1;
            }
        // The path itself is left as it was.
        plain += path.GetPointCount() == INT(near.size());
    }
    EXPECT_GT(hits, 2000);
    EXPECT_GT(misses, 2000);
    EXPECT_GT(plain, 300);
}

TEST(OutlinesComplex, RingShapedIsland)
{
    CUtilities u;
    GraphicsPath island;
    AddRing(island, 0, 0, 300);
    AddRing(island, 100, 100, 100); // the hole
    const PointF onOuter(150, 0), onHole(150, 100), inside(50, 50), inHole(150, 150);
    struct Case {
        PointF p, q;
        int code;
    };
    const Case cases[] = {
        {inside, onOuter, 3},
        {onHole, onOuter, 1},
        {inside, onHole, 2},
        {PointF(0, 150), onOuter, 0},
        // The outer figure's own fill holds a point in the hole, away from every outline.
        {inHole, onOuter, 3},
        {PointF(400, 400), onOuter, 2},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(u.PathOutlineContainsPointComplex(&island, cases[i].p, cases[i].q, 4), cases[i].code) << i;
}

TEST(OutlinesComplex, TheSecondPointMustBeOnTheSameIsland)
{
    CUtilities u;
    GraphicsPath two;
    AddRing(two, 0, 0, 100);
    AddRing(two, 200, 0, 100);
    EXPECT_EQ(u.PathOutlineContainsPointComplex(&two, PointF(50, 50), PointF(50, 0), 4), 3);
    EXPECT_EQ(u.PathOutlineContainsPointComplex(&two, PointF(50, 50), PointF(250, 0), 4), 2);
    EXPECT_EQ(u.PathOutlineContainsPointComplex(&two, PointF(250, 0), PointF(300, 50), 4), 0);
    GraphicsPath empty;
    EXPECT_EQ(u.PathOutlineContainsPointComplex(&empty, PointF(0, 0), PointF(0, 0), 4), 2);
}

// A point just inside a curved outline, between the curve and the chord that the outline test
// flattens it to, is inside the island; the caller's figure keeps its curves.
TEST(OutlinesComplex, PointBetweenCurveAndChordIsInside)
{
    CUtilities u;
    for (const REAL radius : {500.0f, 2000.0f}) {
        SCOPED_TRACE(radius);
        GraphicsPath circle;
        circle.AddEllipse(-radius, -radius, 2 * radius, 2 * radius);
        const INT count = circle.GetPointCount();
        std::vector<PointF> bezier(static_cast<size_t>(count));
        circle.GetPathPoints(bezier.data(), count);
        ASSERT_EQ(count, 13);

        // The first chord of the figure flattened as the outline test does it.
        std::unique_ptr<GraphicsPath> flat(circle.Clone());
        flat->Flatten(nullptr, 2.0f);
        std::vector<PointF> chords(static_cast<size_t>(flat->GetPointCount()));
        flat->GetPathPoints(chords.data(), INT(chords.size()));
        ASSERT_GT(chords.size(), 13u);
        const PointF middle((chords[0].X + chords[1].X) / 2, (chords[0].Y + chords[1].Y) / 2);

        // The curve's point on the ray from the centre through the chord's middle, found on the
        // first Bezier; then 0.15 inwards from it.
        const double angle = std::atan2(double(middle.Y), double(middle.X));
        PointF onCurve;
        double best = 10;
        for (int i = 0; i <= 200000; ++i) {
            const double t = i / 200000.0, s = 1 - t;
            const double x = s * s * s * bezier[0].X + 3 * s * s * t * bezier[1].X + 3 * s * t * t * bezier[2].X +
                             t * t * t * bezier[3].X;
            const double y = s * s * s * bezier[0].Y + 3 * s * s * t * bezier[1].Y + 3 * s * t * t * bezier[2].Y +
                             t * t * t * bezier[3].Y;
            const double off = std::fabs(std::atan2(y, x) - angle);
            if (off < best) {
                best = off;
                onCurve = PointF(REAL(x), REAL(y));
            }
        }
        const double length = std::hypot(double(onCurve.X), double(onCurve.Y));
        const PointF p(REAL(onCurve.X * (1 - 0.15 / length)), REAL(onCurve.Y * (1 - 0.15 / length)));
        // the premise: p lies outside the chords and off the outline
        ASSERT_FALSE(flat->IsVisible(p));
        ASSERT_FALSE(u.PathOutlineContainsPointSubPath(&circle, p, 0.25, true));

        EXPECT_EQ(u.PathOutlineContainsPointComplex(&circle, p, bezier[0], 0.25), 3);
        EXPECT_EQ(circle.GetPointCount(), count);   // not flattened
    }
}

TEST(OutlinesMultiPath, OneVectorPerFigureWithItsTypes)
{
    CUtilities u;
    GraphicsPath path;
    Append(path, {{0, 0}, {10, 0}, {20, 10}, {30, 10}, {40, 0}}, {S, L, B, B, B});
    AddRing(path, 100, 100, 10);
    std::vector<std::vector<PointF>> points, pointsOnly;
    std::vector<std::vector<BYTE>> types;
    u.GetPathDataFromMultiPath(&path, points, types);
    u.GetPointsFromMultiPath(&path, pointsOnly);
    ASSERT_EQ(points.size(), 2u);
    ASSERT_EQ(types.size(), 2u);
    EXPECT_EQ(types[0], (std::vector<BYTE>{S, L, B, B, B}));
    EXPECT_EQ(types[1], (std::vector<BYTE>{S, L, L, L, BYTE(L | C)}));
    EXPECT_EQ(points[1][2], PointF(110, 110));
    EXPECT_EQ(pointsOnly, points);
    // Appends; a null path gives nothing.
    u.GetPointsFromMultiPath(nullptr, pointsOnly);
    u.GetPointsFromMultiPath(&path, pointsOnly);
    EXPECT_EQ(pointsOnly.size(), 4u);
}

TEST(OutlinesOverlapping, PointsOnAnOpenPathAndPointsOff)
{
    CUtilities u;
    GraphicsPath path;
    path.AddLine(0.0f, 0.0f, 100.0f, 0.0f);
    const std::vector<std::vector<PointF>> lists = {
        {{50, 1}, {50, 1.5f}, {101.9f, 0}, {102.5f, 0}, {-1.9f, 0}, {-2, 0}},
        {{30, 30}},
    };
    std::vector<std::vector<int>> on, off;
    u.GetOverlappingIndexesOnOpenPath(&path, lists, on, true);
    u.GetOverlappingIndexesOnOpenPath(&path, lists, off, false);
    ASSERT_EQ(on.size(), 2u);
    EXPECT_EQ(on[0], (std::vector<int>{0, 2, 4}));
    EXPECT_TRUE(on[1].empty());
    EXPECT_EQ(off[0], (std::vector<int>{1, 3, 5}));
    EXPECT_EQ(off[1], (std::vector<int>{0}));
}

TEST(OutlinesOverlapping, NoFiguresOverlapNothing)
{
    CUtilities u;
    GraphicsPath empty;
    const std::vector<std::vector<PointF>> lists = {{{0, 0}, {1, 1}}, {}, {{5, 5}}};
    std::vector<std::vector<int>> off, on;
    u.GetOverlappingIndexesOnOpenPath(&empty, lists, off, false);
    EXPECT_EQ(off, (std::vector<std::vector<int>>{{0, 1}, {}, {0}}));
    u.GetOverlappingIndexesOnOpenPath(nullptr, lists, on, true);
    EXPECT_EQ(on, (std::vector<std::vector<int>>{{}, {}, {}}));
}

TEST(OutlinesSimplify, StraightPointsNearTheLastKeptNodeGo)
{
    CUtilities u;
    struct Case {
        std::vector<PointF> points;
        std::vector<BYTE> types;
        std::vector<PointF> expected;
    };
    const Case cases[] = {
        // Four collinear points 0.5 apart: only the third goes.
        {{{0, 0}, {0.5f, 0}, {1, 0}, {1.5f, 0}}, {S, L, L, L}, {{0, 0}, {0.5f, 0}, {1.5f, 0}}},
        // Three such points: nothing goes.
        {{{0, 0}, {0.5f, 0}, {1, 0}}, {S, L, L}, {{0, 0}, {0.5f, 0}, {1, 0}}},
        // Distances are measured from the last node kept, not from the previous point.
        {{{0, 0}, {5, 0}, {5.4f, 0}, {5.8f, 0}, {6.2f, 0}, {9, 0}},
         {S, L, L, L, L, L},
         {{0, 0}, {5, 0}, {6.2f, 0}, {9, 0}}},
        // A point that closes the figure stays.
        {{{0, 0}, {5, 0}, {5.5f, 0}, {5.9f, 0}}, {S, L, L, BYTE(L | C)}, {{0, 0}, {5, 0}, {5.9f, 0}}},
        // A straight point after a Bezier stays (the point before it is not straight).
        {{{0, 0}, {3, 3}, {6, 3}, {9, 0}, {9.5f, 0}, {20, 0}}, {S, B, B, B, L, L},
         {{0, 0}, {3, 3}, {6, 3}, {9, 0}, {9.5f, 0}, {20, 0}}},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        GraphicsPath path;
        Append(path, cases[i].points, cases[i].types);
        int before = -1, after = -1;
        const bool changed = u.SimplifyPath(&path, nullptr, 1.0, before, after);
        EXPECT_EQ(before, int(cases[i].points.size())) << i;
        EXPECT_EQ(after, int(cases[i].expected.size())) << i;
        EXPECT_EQ(changed, before != after) << i;
        EXPECT_EQ(Read(path).points, cases[i].expected) << i;
    }
}

TEST(OutlinesSimplify, KeepPathFigureProtectsItsPointsFigureByFigure)
{
    CUtilities u;
    GraphicsPath path, keep;
    Append(path, {{0, 0}, {0.5f, 0}, {1, 0}, {1.5f, 0}}, {S, L, L, L});
    Append(path, {{0, 10}, {0.5f, 10}, {1, 10}, {1.5f, 10}}, {S, L, L, L});
    Append(keep, {{1, 0}}, {S});
    Append(keep, {{7, 7}, {8, 8}}, {S, L});
    int before = 0, after = 0;
    EXPECT_TRUE(u.SimplifyPath(&path, &keep, 1.0, before, after));
    EXPECT_EQ(before, 8);
    EXPECT_EQ(after, 7);
    const FigureData d = Read(path);
    EXPECT_EQ(d.points, (std::vector<PointF>{{0, 0}, {0.5f, 0}, {1, 0}, {1.5f, 0}, {0, 10}, {0.5f, 10}, {1.5f, 10}}));
    EXPECT_EQ(d.types, (std::vector<BYTE>{S, L, L, L, S, L, L}));
}

TEST(OutlinesSimplify, BezierEndNodeNearTheLastNodeMergesTwoBeziers)
{
    CUtilities u;
    GraphicsPath path(FillModeWinding);
    // start, Bezier to (10, 0), a short Bezier to (10.5, 0), a Bezier on to (20, 0).
    Append(path,
           {{0, 0}, {3, 5}, {7, 5}, {10, 0}, {10.1f, 1}, {10.4f, 1}, {10.5f, 0}, {13, -5}, {17, -5}, {20, 0}},
           {S, B, B, B, B, B, B, B, B, B});
    int before = 0, after = 0;
    EXPECT_TRUE(u.SimplifyPath(&path, nullptr, 1.0, before, after));
    EXPECT_EQ(before, 10);
    EXPECT_EQ(after, 7);
    const FigureData d = Read(path);
    // The node at (10.5, 0) went with its second control point and the next first control point:
    // the two Beziers became one with the outer control points.
    EXPECT_EQ(d.points, (std::vector<PointF>{{0, 0}, {3, 5}, {7, 5}, {10, 0}, {10.1f, 1}, {17, -5}, {20, 0}}));
    EXPECT_EQ(d.types, (std::vector<BYTE>{S, B, B, B, B, B, B}));
    EXPECT_EQ(path.GetFillMode(), FillModeWinding);
}

TEST(OutlinesSimplify, NothingToReduce)
{
    CUtilities u;
    int before = -1, after = -1;
    EXPECT_FALSE(u.SimplifyPath(nullptr, nullptr, 1.0, before, after));
    EXPECT_EQ(before, -1);
    GraphicsPath empty;
    EXPECT_FALSE(u.SimplifyPath(&empty, nullptr, 1.0, before, after));
    EXPECT_EQ(before, 0);
    EXPECT_EQ(after, -1); // an empty result is not applied and after is not set
    // First, second and last points of a figure, and starts, always stay.
    GraphicsPath path;
    Append(path, {{0, 0}, {0.1f, 0}, {0.2f, 0}, {0.3f, 0}, {0.4f, 0}}, {S, L, L, L, L});
    Append(path, {{0.5f, 0}, {0.6f, 0}}, {S, L});
    EXPECT_TRUE(u.SimplifyPath(&path, nullptr, 100.0, before, after));
    const FigureData d = Read(path);
    EXPECT_EQ(d.points, (std::vector<PointF>{{0, 0}, {0.1f, 0}, {0.4f, 0}, {0.5f, 0}, {0.6f, 0}}));
    EXPECT_EQ(d.types, (std::vector<BYTE>{S, L, L, S, L}));
}

namespace {

// The reduction as it was first written, figure by figure on copies of each figure's points:
// the oracle for the one that works on the whole arrays.
bool SimplifyByFigureCopies(GraphicsPath* path, GraphicsPath* keep, double tolerance, int& before, int& after)
{
    const auto isBezier = [](BYTE type) { return (type & 0x06) != 0; };
    const auto kind = [](BYTE type) { return BYTE(type & PathPointTypePathTypeMask); };
    const auto distance = [](const PointF& a, const PointF& b) {
        const double dx = double(a.X - b.X), dy = double(a.Y - b.Y);
        return std::sqrt(dx * dx + dy * dy);
    };
    const auto contains = [](const std::vector<PointF>* list, const PointF& p) {
        if (!list)
            return false;
        for (const PointF& q : *list)
            if (q.X == p.X && q.Y == p.Y)
                return true;
        return false;
    };
    if (!path)
        return false;
    before = path->GetPointCount();
    // each figure copied out as the path's iterator delimits it
    const auto split = [](GraphicsPath* from, std::vector<std::vector<PointF>>& points,
                          std::vector<std::vector<BYTE>>& types) {
        const FigureData all = Read(*from);
        GraphicsPathIterator iterator(from);
        const INT figures = iterator.GetSubpathCount();
        for (INT f = 0; f < figures; ++f) {
            INT start = 0, end = 0;
            BOOL closed = false;
            if (iterator.NextSubpath(&start, &end, &closed) <= 0 || start < 0 || end >= INT(all.points.size()) ||
                end < start)
                break;
            points.emplace_back(all.points.begin() + start, all.points.begin() + end + 1);
            types.emplace_back(all.types.begin() + start, all.types.begin() + end + 1);
        }
    };
    std::vector<std::vector<PointF>> figurePoints, keepFigures;
    std::vector<std::vector<BYTE>> figureTypes, keepTypes;
    split(path, figurePoints, figureTypes);
    if (keep)
        split(keep, keepFigures, keepTypes);
    std::vector<PointF> outPoints;
    std::vector<BYTE> outTypes;
    for (size_t f = 0; f < figurePoints.size(); ++f) {
        const std::vector<PointF>& pts = figurePoints[f];
        const std::vector<BYTE>& types = figureTypes[f];
        const size_t n = pts.size();
        const std::vector<PointF>* keepList =
            f < keepFigures.size() && !keepFigures[f].empty() ? &keepFigures[f] : nullptr;
        PointF lastKept = pts[0];
        size_t runStart = 0;
        bool skipFirstControl = false;
        for (size_t i = 0; i < n; ++i) {
            const BYTE type = types[i];
            const bool bezier = isBezier(type);
            if (!bezier)
                runStart = i;
            const size_t position = bezier ? (i - runStart) % 3 : 3;
            if (skipFirstControl) {
                skipFirstControl = false;
                continue;
            }
            bool drop = false;
            if (!(type & PathPointTypeCloseSubpath)) {
                if (!bezier && kind(type) == PathPointTypeLine && i > 0 && i + 1 < n &&
                    kind(types[i - 1]) == PathPointTypeLine && kind(types[i + 1]) == PathPointTypeLine &&
                    distance(pts[i], lastKept) < tolerance && !contains(keepList, pts[i])) {
                    drop = true;
                } else if (bezier && position == 0 && i >= 2 && isBezier(types[i - 2]) && i + 1 < n &&
                           isBezier(types[i + 1]) && distance(pts[i], lastKept) < tolerance &&
                           !contains(keepList, pts[i])) {
                    drop = true;
                    outPoints.pop_back();
                    outTypes.pop_back();
                    skipFirstControl = true;
                }
            }
            if (drop)
                continue;
            outPoints.push_back(pts[i]);
            outTypes.push_back(type);
            const bool node = !bezier || position == 0;
            const bool controlOnNode = bezier && position == 2 && i + 1 < n && pts[i] == pts[i + 1];
            if (node || controlOnNode)
                lastKept = pts[i];
        }
    }
    if (outPoints.empty())
        return false;
    after = int(outPoints.size());
    const FillMode fillMode = path->GetFillMode();
    GraphicsPath reduced(outPoints.data(), outTypes.data(), INT(outPoints.size()), fillMode);
    path->Reset();
    path->AddPath(&reduced, false);
    path->SetFillMode(fillMode);
    return before != after;
}

} // namespace

// Seeded random paths of several figures (lines and Beziers in short steps on a quarter-unit grid,
// so that points repeat, controls sit on nodes and keep points match; figures of one or two
// points; closed and open; marker flags) with and without keep paths: the same result as the
// oracle, which splits the figures with the path's own iterator.
TEST(OutlinesSimplify, SameAsFigureByFigureReductionOverRandomPaths)
{
    std::mt19937 random(20261217);
    const auto coordinate = [&](REAL from) {
        return from + REAL(std::uniform_int_distribution<int>(-8, 8)(random)) * 0.25f;
    };
    const auto chance = [&](int percent) { return std::uniform_int_distribution<int>(0, 99)(random) < percent; };
    int reduced = 0, kept = 0, markedStarts = 0;
    for (int round = 0; round < 400; ++round) {
        const FillMode fillMode = chance(50) ? FillModeAlternate : FillModeWinding;
        std::vector<std::vector<PointF>> figures;
        FigureData all;   // made in one piece: the types stay as given
        const int figureCount = std::uniform_int_distribution<int>(1, 6)(random);
        for (int f = 0; f < figureCount; ++f) {
            std::vector<PointF> points{PointF(coordinate(REAL(10 * f)), coordinate(0))};
            std::vector<BYTE> types{S};
            const int segments = std::uniform_int_distribution<int>(0, 12)(random);
            for (int k = 0; k < segments; ++k) {
                const PointF at = points.back();
                if (chance(40)) {
                    // a Bezier; its second control point sometimes on its end node
                    const PointF c1(coordinate(at.X), coordinate(at.Y));
                    const PointF end(coordinate(at.X), coordinate(at.Y));
                    const PointF c2 = chance(25) ? end : PointF(coordinate(end.X), coordinate(end.Y));
                    points.insert(points.end(), {c1, c2, end});
                    types.insert(types.end(), {B, B, B});
                } else {
                    points.push_back(chance(10) ? at : PointF(coordinate(at.X), coordinate(at.Y)));
                    types.push_back(L);
                }
            }
            if (chance(50))
                types.back() |= C;
            // marker flags, now and then also on a start (it no longer counts as a figure start)
            for (BYTE& type : types)
                if (chance(3))
                    type |= PathPointTypePathMarker;
            all.points.insert(all.points.end(), points.begin(), points.end());
            all.types.insert(all.types.end(), types.begin(), types.end());
            figures.push_back(points);
        }
        GraphicsPath path(all.points.data(), all.types.data(), INT(all.points.size()), fillMode);
        GraphicsPath keep;
        const bool withKeep = chance(60);
        if (withKeep) {
            // fewer, as many or more keep figures than path figures, with points of the path
            const int keepCount = std::uniform_int_distribution<int>(0, figureCount + 1)(random);
            for (int f = 0; f < keepCount; ++f) {
                std::vector<PointF> points;
                if (size_t(f) < figures.size())
                    for (const PointF& p : figures[size_t(f)])
                        if (chance(30))
                            points.push_back(p);
                points.push_back(PointF(coordinate(0), coordinate(0)));
                std::vector<BYTE> types(points.size(), L);
                types[0] = S;
                Append(keep, points, types);
            }
        }
        const double tolerance = std::array<double, 4>{0.5, 1.0, 2.0, 4.0}[size_t(round % 4)];
        for (BYTE type : Read(path).types)
            markedStarts += type == (S | PathPointTypePathMarker);
        std::unique_ptr<GraphicsPath> expected(path.Clone());
        int beforeExpected = -1, afterExpected = -1, before = -1, after = -1;
        const bool changedExpected =
            SimplifyByFigureCopies(expected.get(), withKeep ? &keep : nullptr, tolerance, beforeExpected, afterExpected);
        const bool changed = CUtilities().SimplifyPath(&path, withKeep ? &keep : nullptr, tolerance, before, after);
        SCOPED_TRACE(testing::Message() << "round " << round);
        EXPECT_EQ(changedExpected, changed);
        EXPECT_EQ(beforeExpected, before);
        EXPECT_EQ(afterExpected, after);
        const FigureData want = Read(*expected), got = Read(path);
        EXPECT_EQ(want.points, got.points);
        EXPECT_EQ(want.types, got.types);
        EXPECT_EQ(expected->GetFillMode(), path.GetFillMode());
        reduced += changed;
        kept += withKeep && changed;
    }
    // the inputs exercise the reduction, also with keep paths
    EXPECT_GT(reduced, 100);
    EXPECT_GT(kept, 30);
    EXPECT_GT(markedStarts, 5);
}
