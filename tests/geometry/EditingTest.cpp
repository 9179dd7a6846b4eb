// Point editing on point and type arrays: table tests of the index rules on mixed straight and
// Bezier figures.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "geometry/BezierCurve.h"
#include "geometry/Utilities.h"
#include "PathTestSupport.h"

using namespace Gdiplus;

namespace {

using pathtest::S;
using pathtest::L;
using pathtest::B;
using pathtest::C;
// Or-ing two constants yields an int, so the result is cast back to BYTE. A closed figure carries
// the close flag on its last point, and the tests compare whole type bytes: an end that should be
// LC does not match a plain L.
const BYTE LC = BYTE(L | C), BC = BYTE(B | C);

// Two parallel arrays: types[i] belongs to points[i], so both must have the same length. The path
// helpers and the table rows pass points.size() as the count for both.
struct Figure {
    std::vector<PointF> points;
    std::vector<BYTE> types;
};

// An open figure: a straight segment, two Beziers, a straight segment.
//   0 S (0,0)  1 L (10,0)  2-4 Bezier to (30,0)  5-7 Bezier to (50,0)  8 L (60,0)
const Figure kMixed = {{{0, 0}, {10, 0}, {15, 5}, {25, 5}, {30, 0}, {35, -5}, {45, -5}, {50, 0}, {60, 0}},
                       {S, L, B, B, B, B, B, B, L}};
// A start followed by two Beziers.
const Figure kTwoBeziers = {{{0, 0}, {0, 10}, {10, 10}, {10, 0}, {10, -10}, {20, -10}, {20, 0}}, {S, B, B, B, B, B, B}};
// The same shape closed back onto its start.
const Figure kTwoBeziersClosed = {{{0, 0}, {0, 10}, {10, 10}, {10, 0}, {10, -10}, {0, -10}, {0, 0}},
                                  {S, B, B, B, B, B, BC}};
// A closed square whose last point repeats the first.
const Figure kRing = {{{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}}, {S, L, L, L, LC}};
// A Bezier whose second control point sits on its end node, then straight points.
const Figure kControlOnNode = {{{0, 0}, {0, 10}, {10, 0}, {10, 0}, {20, 0}, {30, 0}}, {S, B, B, B, L, L}};

// Turns a figure into text, so that one string comparison covers points and types and a mismatch
// prints both figures in full. The point (10,0) becomes "(10.000000,0.000000):" followed by its
// type number. Coordinates are compared as printed, to six decimals, and -0 prints with its sign,
// so it would not match a 0 in a table row.
std::string Describe(const Figure& f)
{
    std::string s;
    // The loop runs over points and indexes types with the same i, so types may not be the shorter
    // array.
    for (size_t i = 0; i < f.points.size(); ++i)
        s += "(" + std::to_string(f.points[i].X) + "," + std::to_string(f.points[i].Y) + "):" +
             std::to_string(int(f.types[i])) + " ";
    return s;
}

// Copies a path's arrays out, so that tests can compare them with expected vectors after an edit.
// The vectors are sized from the point count first, because the two getters write into memory that
// the caller provides.
Figure Read(GraphicsPath& path)
{
    Figure f;
    const INT n = path.GetPointCount();
    f.points.resize(size_t(n));
    f.types.resize(size_t(n));
    // An empty path has nothing to fetch, and data() of an empty vector may be null, so the
    // getters are skipped and the empty figure is returned.
    if (n > 0) {
        path.GetPathPoints(f.points.data(), n);
        path.GetPathTypes(f.types.data(), n);
    }
    return f;
}

// Adds a figure to a path through a temporary path built from the arrays. AddPath copies the data,
// so the temporary may go out of scope on return.
void Append(GraphicsPath& path, const Figure& f)
{
    GraphicsPath figure(f.points.data(), f.types.data(), INT(f.points.size()));
    // The false keeps the new figure separate. With true, its first point would be joined to the
    // figure before it and would lose its start type, and the tests with several figures would see
    // just one.
    path.AddPath(&figure, false);
}

} // namespace

// The expected pair holds the indexes of a segment's two end nodes: last is first + 1 for a
// straight segment and first + 3 for a Bezier, whose control points lie between. No row expects a
// control point as either end.
TEST(EditingFindSelectedSegment, MixedOpenFigure)
{
    // 0 S (0,0)  1 L (100,0)  2-4 Bezier to (200,100)  5 L (100,100)  6-8 Bezier to (0,10)
    const Figure f = {{{0, 0}, {100, 0}, {130, 0}, {200, 30}, {200, 100}, {100, 100}, {60, 100}, {0, 60}, {0, 10}},
                      {S, L, B, B, B, L, B, B, B}};
    struct Case {
        PointF click;
        bool closed;
        int first, last;
    };
    // The third click is the curve at t = 0.5: x = (100 + 3*130 + 3*200 + 200) / 8 = 161.25 and y
    // = (0 + 0 + 3*30 + 100) / 8 = 23.75. The click (-3,3) lies about 4.24 from point 0, inside
    // the tolerance of 5, and appears twice to show that the closed argument alone changes the
    // answer.
    const Case cases[] = {
        {{50, 1}, false, 0, 1},           // on the first straight segment
        {{60, 0}, false, 0, 1},           // nearer node 1, whose Bezier misses: back to the segment before
        {{161.25f, 23.75f}, false, 1, 4}, // the middle of the first Bezier
        {{100, 0}, false, 1, 4},          // exactly on a node: the segment that starts there
        {{200, 100}, false, 1, 4},        // on a Bezier end node: the Bezier that ends there
        {{150, 100.5f}, false, 4, 5},     // straight segment after a Bezier
        {{120, 100}, false, 4, 5},        // nearer node 5, whose Bezier misses
        {{100, 100}, false, 5, 8},        // on node 5: the Bezier that starts there
        {{-3, 3}, false, 0, 1},           // off the first segment but within the tolerance of point 0
        {{-3, 3}, true, 5, 8},            // closed: no start rule, the figure's last segment instead
    };
    CUtilities u;
    for (const Case& c : cases) {
        // No row expects -1, so a call that leaves the indexes alone fails instead of passing on
        // values from the row before.
        int first = -1, last = -1;
        u.FindSelectedSegment(c.click, f.points.data(), f.types.data(), int(f.points.size()), c.closed, 5.0, first,
                              last);
        // The message includes the closed argument because two rows share the same click and could
        // not be told apart without it.
        EXPECT_EQ(first, c.first) << "click (" << c.click.X << "," << c.click.Y << ") closed " << c.closed;
        EXPECT_EQ(last, c.last) << "click (" << c.click.X << "," << c.click.Y << ") closed " << c.closed;
    }
}

// Covers figures whose first and last points coincide, where two indexes name the same place and a
// rule has to choose between them.
TEST(EditingFindSelectedSegment, RingsAndRingEnds)
{
    CUtilities u;
    int first = -1, last = -1;
    // The closing side of a closed polygon whose last point repeats the first.
    u.FindSelectedSegment(PointF(0, 50), kRing.points.data(), kRing.types.data(), 5, true, 5.0, first, last);
    // The side runs from (0,100) at index 3 to the repeated point at index 4. The answer uses that
    // repeated point and does not wrap round to index 0, so first stays below last.
    EXPECT_EQ(first, 3);
    EXPECT_EQ(last, 4);

    // An open figure whose last point repeats the first: a click exactly on the first point picks
    // the last point with the ring-end flag, the first point without.
    const Figure loop = {{{0, 0}, {100, 0}, {100, 100}, {0, 0}}, {S, L, L, L}};
    // The null node list with count 0 means that no list is given; the two arguments are there to
    // reach the ring-end flag behind them.
    u.FindSelectedSegment(PointF(0, 0), loop.points.data(), loop.types.data(), 4, false, 5.0, first, last, nullptr, 0,
                          true);
    EXPECT_EQ(first, 2);
    EXPECT_EQ(last, 3);
    // The indexes still hold 2 and 3 from the call above, so finding 0 and 1 afterwards proves
    // that this call wrote both.
    u.FindSelectedSegment(PointF(0, 0), loop.points.data(), loop.types.data(), 4, false, 5.0, first, last, nullptr, 0,
                          false);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(last, 1);
}

// With a node list the answer spans from one listed node to the next, even when other points of
// the figure lie between. A click at x = 15 is on the segment from index 1 to 2, but the answer is
// 0 to 3.
TEST(EditingFindSelectedSegment, NodeListGivesTheRunBetweenListedNodes)
{
    CUtilities u;
    const Figure line = {{{0, 0}, {10, 0}, {20, 0}, {30, 0}, {40, 0}, {50, 0}}, {S, L, L, L, L, L}};
    // The list holds positions, not indexes. These three match indexes 0, 3 and 5 of the line, so
    // the possible runs are 0 to 3 and 3 to 5.
    const PointF nodes[] = {{0, 0}, {30, 0}, {50, 0}};
    struct Case {
        PointF click;
        int first, last;
    };
    // The rows at 29.9 and 30.1 surround the listed node at 30: both are closest to index 3, yet
    // they fall into different runs. The row exactly at 30 fixes the tie in favour of the run that
    // ends there.
    const Case cases[] = {
        {{15, 0.2f}, 0, 3},
        {{42, 0.5f}, 3, 5},
        {{30, 0}, 0, 3},     // on a listed node, the far end of its chord: widened backwards
        {{29.9f, 0}, 0, 3},
        {{30.1f, 0}, 3, 5},  // the near end of the next chord: widened forwards
    };
    for (const Case& c : cases) {
        int first = -1, last = -1;
        u.FindSelectedSegment(c.click, line.points.data(), line.types.data(), 6, false, 5.0, first, last, nodes, 3);
        EXPECT_EQ(first, c.first) << c.click.X;
        EXPECT_EQ(last, c.last) << c.click.X;
    }
}

TEST(EditingFindSelectedSegment, EmptyArraysLeaveTheIndexes)
{
    CUtilities u;
    // Two different values that an empty input could not produce, so a reset to 0 or -1 or a swap
    // of the two would be noticed.
    int first = 7, last = 9;
    u.FindSelectedSegment(PointF(0, 0), nullptr, nullptr, 0, false, 5.0, first, last);
    EXPECT_EQ(first, 7);
    EXPECT_EQ(last, 9);
    // A single point.
    const PointF one[] = {{3, 3}};
    const BYTE oneType[] = {S};
    u.FindSelectedSegment(PointF(3, 3), one, oneType, 1, false, 5.0, first, last);
    // One point makes no segment, so no exact pair is required here: first may not be negative and
    // last may not go past index 0.
    EXPECT_GE(first, 0);
    EXPECT_LE(last, 0);
}

// InsertPoint reports in two ways: the returned count tells whether the arrays grew, and out
// receives the node that now answers the click, whether it is new or was there before.
TEST(EditingInsertPoint, StraightSegments)
{
    const Figure line = {{{0, 0}, {100, 0}, {200, 0}, {300, 0}}, {S, L, L, L}};
    struct Case {
        PointF click;
        int first, last;
        PointF answer;
        int count;
    };
    // Compare the clicks at 108 and 8. Both are 8 units from a node, but the interior segment
    // snaps within 2 and so gets a new point, while the first segment snaps within 10 and returns
    // the start. For (150,3) the distance from the line is dropped and the new point is (150,0).
    const Case cases[] = {
        {{101.5f, 3}, 1, 2, {100, 0}, 4},   // within 2 of an interior node: that node
        {{198.5f, -3}, 1, 2, {200, 0}, 4},
        {{150, 3}, 1, 2, {150, 0}, 5},      // inserted at the projection
        {{108, 0}, 1, 2, {108, 0}, 5},
        {{8, 0}, 0, 1, {0, 0}, 4},          // the first segment snaps within 10 of the start
        {{292, 0}, 2, 3, {300, 0}, 4},      // the last segment within 10 of the end
        {{-50, 0}, 1, 2, {100, 0}, 4},      // the projection is clamped to the segment
    };
    CUtilities u;
    for (const Case& c : cases) {
        std::vector<PointF> points = line.points;
        std::vector<BYTE> types = line.types;
        // InsertPoint gets raw pointers and cannot grow the arrays, so the caller must provide the
        // room. Seven entries leave three spare behind the four in use, while the count passed
        // stays 4.
        points.resize(7);
        types.resize(7);
        PointF out(-1, -1);
        const int count = u.InsertPoint(c.click, c.first, c.last, points.data(), types.data(), 4, &out);
        EXPECT_EQ(count, c.count) << c.click.X;
        EXPECT_EQ(out, c.answer) << c.click.X;
        // After an insertion the tail has moved up by one. For the click at 150 with first 1 and
        // last 2, the new point is at index 2 and the old end node (200,0) is at index 3, which is
        // last + 1.
        if (count == 5) {
            EXPECT_EQ(points[size_t(c.first) + 1], c.answer);
            EXPECT_EQ(types[size_t(c.first) + 1], L);
            EXPECT_EQ(points[size_t(c.last) + 1], line.points[size_t(c.last)]);
            EXPECT_EQ(types[4], L);
        }
    }
}

// Splitting a Bezier replaces four points by seven that share the new node, so the count grows by
// 3. Near the ends of the path an existing node is returned instead, and the count stays 8.
TEST(EditingInsertPoint, BezierSegments)
{
    CUtilities u;
    // start, a Bezier to (100,0), a straight point, then a Bezier whose end closes the figure.
    const Figure f = {{{0, 0}, {0, 100}, {100, 100}, {100, 0}, {200, 0}, {200, 100}, {300, 100}, {300, 0}},
                      {S, B, B, B, L, B, B, BC}};
    // Built from the same four points as the figure, so that BezierPointFromT gives clicks on the
    // curve at a known t.
    const CBezierCurve first(f.points[0], f.points[1], f.points[2], f.points[3]);
    const CBezierCurve last(f.points[4], f.points[5], f.points[6], f.points[7]);
    // Starts each call from a new copy of the figure with three spare entries, so a split made by
    // one call cannot affect the next. The results are left in the caller's vectors for further
    // checks.
    auto run = [&](const PointF& click, int a, int b, PointF& out, std::vector<PointF>& points,
                   std::vector<BYTE>& types) {
        points = f.points;
        types = f.types;
        points.resize(f.points.size() + 3);
        types.resize(f.points.size() + 3);
        return u.InsertPoint(click, a, b, points.data(), types.data(), int(f.points.size()), &out);
    };
    std::vector<PointF> points;
    std::vector<BYTE> types;
    PointF out;

    // t = 0.15 on the path's first Bezier: the path's start point, nothing inserted.
    EXPECT_EQ(run(first.BezierPointFromT(0.15), 0, 3, out, points, types), 8);
    // The click at t = 0.15 is about (6.1, 38.3), nearly 39 units from the start. That is far more
    // than the 10 units used on straight end segments, so the same distance rule cannot be assumed
    // for curves.
    EXPECT_EQ(out, PointF(0, 0));
    // t = 0.85 on the Bezier that ends the path: its end point.
    EXPECT_EQ(run(last.BezierPointFromT(0.85), 4, 7, out, points, types), 8);
    EXPECT_EQ(out, PointF(300, 0));
    // The middle of the first Bezier: split into two, the close flag stays at the figure's end.
    EXPECT_EQ(run(first.BezierPointFromT(0.5), 0, 3, out, points, types), 11);
    // At t = 0.5 the curve is at x = (3*100 + 100) / 8 = 50 and y = (3*100 + 3*100) / 8 = 75. The
    // position may differ by 0.2, but the stored node must equal the reported one exactly.
    EXPECT_NEAR(out.X, 50, 0.2);
    EXPECT_NEAR(out.Y, 75, 0.2);
    EXPECT_EQ(points[3], out);
    EXPECT_EQ(types, (std::vector<BYTE>{S, B, B, B, B, B, B, L, B, B, BC}));
    EXPECT_EQ(points[6], PointF(100, 0));
    // The middle of the closing Bezier: the close flag moves to the new end only.
    EXPECT_EQ(run(last.BezierPointFromT(0.5), 4, 7, out, points, types), 11);
    // The new node takes index 7, where the close flag used to be, and must be a plain Bezier
    // point. A flag left there would end the figure in the middle of the curve.
    EXPECT_EQ(types, (std::vector<BYTE>{S, B, B, B, L, B, B, B, B, B, BC}));
    EXPECT_EQ(points[10], PointF(300, 0));
    // Bad indexes change nothing.
    EXPECT_EQ(run(PointF(5, 5), 3, 3, out, points, types), 8);
    // The first pair is an empty run and the second ends past the last index, 7. Both must return
    // the old count.
    EXPECT_EQ(run(PointF(5, 5), 4, 9, out, points, types), 8);
}

// Looks up a position without editing. The path has two open figures, and the answer comes from
// the one that the point is close to, even though the other is in the same arrays.
TEST(EditingGetPointAlongPath, SnapsOnTheFigureUnderThePoint)
{
    CUtilities u;
    GraphicsPath path;
    Append(path, {{{0, 0}, {100, 0}}, {S, L}});
    Append(path, {{{0, 50}, {100, 50}, {100, 150}}, {S, L, L}});
    EXPECT_EQ(u.GetPointAlongPath(&path, PointF(50, 52), false, 5), PointF(50, 50));
    EXPECT_EQ(u.GetPointAlongPath(&path, PointF(50, -1), false, 5), PointF(50, 0));
    // The projection would be (3,50), but it is close enough to the figure's start to snap to
    // (0,50), as on the end segments in InsertPoint.
    EXPECT_EQ(u.GetPointAlongPath(&path, PointF(3, 51), false, 5), PointF(0, 50));
    // The point is 30 units from the nearest line, so there is no answer. (-1,-1) stands for that,
    // and a null path gives the same result.
    EXPECT_EQ(u.GetPointAlongPath(&path, PointF(50, 80), false, 5), PointF(-1, -1));
    EXPECT_EQ(u.GetPointAlongPath(nullptr, PointF(50, 50), false, 5), PointF(-1, -1));
    // Two points plus three: the lookups have left the path as it was.
    EXPECT_EQ(path.GetPointCount(), 5);
}

TEST(EditingAddNodeIndividual, StraightAndBezierSegments)
{
    CUtilities u;
    {
        GraphicsPath path(FillModeWinding);
        Append(path, {{{0, 0}, {100, 0}, {100, 100}}, {S, L, L}});
        // With the last argument false the new node is the projection on the segment, (50,0). The
        // next block passes true with the same click, and the node is then the click itself,
        // (50,2).
        EXPECT_TRUE(u.AddNodeIndividual(PointF(50, 2), &path, false, 5, false));
        const Figure f = Read(path);
        EXPECT_EQ(f.points, (std::vector<PointF>{{0, 0}, {50, 0}, {100, 0}, {100, 100}}));
        EXPECT_EQ(f.types, (std::vector<BYTE>{S, L, L, L}));
        // Winding is not the default fill mode, so an edit that rebuilt the path without carrying
        // the mode over would fail here.
        EXPECT_EQ(path.GetFillMode(), FillModeWinding);
    }
    {
        GraphicsPath path;
        Append(path, {{{0, 0}, {100, 0}, {100, 100}}, {S, L, L}});
        EXPECT_TRUE(u.AddNodeIndividual(PointF(50, 2), &path, false, 5, true));
        EXPECT_EQ(Read(path).points[1], PointF(50, 2));
        // On an existing node nothing is added.
        EXPECT_FALSE(u.AddNodeIndividual(PointF(0, 0), &path, false, 5, false));
        EXPECT_FALSE(u.AddNodeIndividual(PointF(500, 500), &path, false, 5, false));
        // Three points plus the one successful insertion; the two refused calls added nothing.
        EXPECT_EQ(path.GetPointCount(), 4);
    }
    {
        GraphicsPath path;
        Append(path, {{{0, 0}, {0, 100}, {100, 100}, {100, 0}}, {S, B, B, B}});
        const CBezierCurve curve(PointF(0, 0), PointF(0, 100), PointF(100, 100), PointF(100, 0));
        const PointF near = curve.BezierPointFromT(0.3);
        // The click is moved 1 unit off the curve, within reach of it, and must become the node
        // unchanged. The split gives seven points, with the new node at index 3 and the old end at
        // index 6.
        EXPECT_TRUE(u.AddNodeIndividual(PointF(near.X, near.Y + 1), &path, false, 5, true));
        const Figure f = Read(path);
        EXPECT_EQ(f.types, (std::vector<BYTE>{S, B, B, B, B, B, B}));
        EXPECT_EQ(f.points[3], PointF(near.X, near.Y + 1));
        EXPECT_EQ(f.points[6], PointF(100, 0));
        // At the Bezier's end node nothing is split.
        EXPECT_FALSE(u.AddNodeIndividual(PointF(100, 0), &path, false, 5, false));
    }
}

// The click (50,101) is 1 unit from the ring's side and also 1 unit from the third figure, which
// lies on the same line. Path order decides: the ring comes first and gets the node.
TEST(EditingAddNodeIndividual, OnlyTheFirstFigureUnderThePointChangesAndKeepsItsCloseFlag)
{
    CUtilities u;
    GraphicsPath path;
    Append(path, kRing);
    Append(path, {{{0, 200}, {100, 200}}, {S, L}});
    Append(path, {{{0, 100}, {100, 100}}, {S, L}}); // shares the ring's side
    EXPECT_TRUE(u.AddNodeIndividual(PointF(50, 101), &path, false, 5, false));
    const Figure f = Read(path);
    EXPECT_EQ(f.points, (std::vector<PointF>{{0, 0}, {100, 0}, {100, 100}, {50, 100}, {0, 100}, {0, 0},
                                              {0, 200}, {100, 200}, {0, 100}, {100, 100}}));
    // The ring's flag moves with its last point from index 4 to 5. The starts of the later figures
    // move up by one and keep their types, so the figures stay separate.
    EXPECT_EQ(f.types, (std::vector<BYTE>{S, L, L, L, L, LC, S, L, S, L}));
    EXPECT_FALSE(u.AddNodeIndividual(PointF(0, 0), nullptr, false, 5, false));
}

// The array form edits in place and returns the new count. What is deleted depends on the kind of
// point and on its neighbours, since the points after a start must still form whole segments.
TEST(EditingDeletePointFromArray, ArrayFormTable)
{
    struct Case {
        const char* row;
        Figure in;
        int index;
        Figure out;
    };
    // Take index 4 of the mixed figure, a node between two Beziers. Indexes 3, 4 and 5 go, and
    // control points 2 and 6 then shape one Bezier, so 9 points become 6. With a straight point
    // after the node, as at index 7, only one point goes: (50,0) becomes a control point and
    // (60,0) the new Bezier end. Deleting the start of the closed pair joins its first and last
    // Bezier into one that closes on the new start (10,0).
    const Case cases[] = {
        {"start, straight follows", kMixed, 0,
         {{{10, 0}, {15, 5}, {25, 5}, {30, 0}, {35, -5}, {45, -5}, {50, 0}, {60, 0}}, {S, B, B, B, B, B, B, L}}},
        {"start, straight follows, closed", kRing, 0,
         {{{100, 0}, {100, 100}, {0, 100}, {100, 0}}, {S, L, L, LC}}},
        {"start, Bezier follows, open", kTwoBeziers, 0, {{{10, 0}, {10, -10}, {20, -10}, {20, 0}}, {S, B, B, B}}},
        {"start, Bezier follows, closed", kTwoBeziersClosed, 0,
         {{{10, 0}, {10, -10}, {10, 10}, {10, 0}}, {S, B, B, BC}}},
        {"straight", kMixed, 1,
         {{{0, 0}, {15, 5}, {25, 5}, {30, 0}, {35, -5}, {45, -5}, {50, 0}, {60, 0}}, {S, B, B, B, B, B, B, L}}},
        {"Bezier point, fewer than 6 points", {{{0, 0}, {0, 10}, {10, 10}, {10, 0}}, {S, B, B, B}}, 3,
         {{{0, 0}, {0, 10}, {10, 10}, {10, 0}}, {S, B, B, B}}},
        {"first control point", kMixed, 2, kMixed},
        {"end node, straight follows", kMixed, 7,
         {{{0, 0}, {10, 0}, {15, 5}, {25, 5}, {30, 0}, {35, -5}, {50, 0}, {60, 0}}, {S, L, B, B, B, B, B, B}}},
        {"end node, Bezier follows", kMixed, 4,
         {{{0, 0}, {10, 0}, {15, 5}, {45, -5}, {50, 0}, {60, 0}}, {S, L, B, B, B, L}}},
        {"end node, last point", kTwoBeziers, 6, {{{0, 0}, {0, 10}, {10, 10}, {10, 0}}, {S, B, B, B}}},
        {"end node, start follows",
         {{{0, 0}, {0, 10}, {10, 10}, {10, 0}, {5, 5}, {6, 6}, {7, 7}, {50, 50}, {60, 60}}, {S, B, B, B, B, B, B, S, L}},
         6,
         {{{0, 0}, {0, 10}, {10, 10}, {10, 0}, {50, 50}, {60, 60}}, {S, B, B, B, S, L}}},
        {"second control on its node, start follows",
         {{{0, 0}, {0, 10}, {10, 0}, {10, 0}, {50, 50}, {60, 60}}, {S, B, B, B, S, L}}, 2,
         {{{0, 0}, {50, 50}, {60, 60}}, {S, S, L}}},
        {"second control on its node, next first control too",
         {{{0, 0}, {0, 10}, {10, 0}, {10, 0}, {10, 0}, {20, 10}, {20, 0}}, {S, B, B, B, B, B, B}}, 2,
         {{{0, 0}, {0, 10}, {20, 10}, {20, 0}}, {S, B, B, B}}},
        {"second control on its node, otherwise", kControlOnNode, 2,
         {{{0, 0}, {0, 10}, {10, 0}, {20, 0}, {30, 0}}, {S, B, B, B, L}}},
        {"second control on its node near the end",
         {{{0, 0}, {2, 0}, {5, 0}, {5, 10}, {10, 0}, {10, 0}}, {S, L, L, B, B, B}}, 4,
         {{{0, 0}, {2, 0}, {5, 0}, {5, 10}, {10, 0}, {10, 0}}, {S, L, L, B, B, B}}},
        {"second control off its node", kMixed, 3, kMixed},
        {"index out of range", kMixed, 9, kMixed},
    };
    CUtilities u;
    for (const Case& c : cases) {
        std::vector<PointF> points = c.in.points;
        std::vector<BYTE> types = c.in.types;
        const int count = int(points.size());
        PointF removed(-1, -1);
        const int result = u.DeletePointFromArray(points.data(), types.data(), c.index, count, &removed);
        // The assertion stops the test here because the vectors are cut to this result next, and
        // comparing them makes no sense if the count is wrong.
        ASSERT_EQ(result, int(c.out.points.size())) << c.row;
        points.resize(size_t(result));
        types.resize(size_t(result));
        EXPECT_EQ(Describe({points, types}), Describe(c.out)) << c.row;
        // The removed point is reported when the count changed, and it is the point at the
        // requested index even if its control points went with it. A refused deletion leaves the
        // caller's value alone.
        if (result != count)
            EXPECT_EQ(removed, c.in.points[size_t(c.index)]) << c.row;
        else
            EXPECT_EQ(removed, PointF(-1, -1)) << c.row;
    }
}

// The vector form shrinks the vectors itself and returns which points went, instead of a count and
// a position.
TEST(EditingDeletePointFromArray, VectorFormTable)
{
    struct Case {
        const char* row;
        Figure in;
        int index;
        // Indexes refer to the arrays before the deletion, in ascending order; an empty list means
        // that nothing changed. The requested index need not be in it: deleting node 7 of the
        // mixed figure returns 6, because the old node stays as a control point.
        std::vector<int> removed;
        Figure out;
    };
    const Case cases[] = {
        {"close flag moves to the point before", kRing, 4, {4},
         {{{0, 0}, {100, 0}, {100, 100}, {0, 100}}, {S, L, L, LC}}},
        {"straight", kMixed, 1, {1},
         {{{0, 0}, {15, 5}, {25, 5}, {30, 0}, {35, -5}, {45, -5}, {50, 0}, {60, 0}}, {S, B, B, B, B, B, B, L}}},
        {"second control equal to the next point", kControlOnNode, 2, {2},
         {{{0, 0}, {0, 10}, {10, 0}, {20, 0}, {30, 0}}, {S, B, B, B, L}}},
        {"end node, straight follows", kMixed, 7, {6},
         {{{0, 0}, {10, 0}, {15, 5}, {25, 5}, {30, 0}, {35, -5}, {50, 0}, {60, 0}}, {S, L, B, B, B, B, B, B}}},
        {"end node, Bezier follows", kMixed, 4, {3, 4, 5},
         {{{0, 0}, {10, 0}, {15, 5}, {45, -5}, {50, 0}, {60, 0}}, {S, L, B, B, B, L}}},
        {"start, straight follows", kMixed, 0, {0},
         {{{10, 0}, {15, 5}, {25, 5}, {30, 0}, {35, -5}, {45, -5}, {50, 0}, {60, 0}}, {S, B, B, B, B, B, B, L}}},
        {"start, Bezier follows", kTwoBeziers, 0, {0, 1, 2}, {{{10, 0}, {10, -10}, {20, -10}, {20, 0}}, {S, B, B, B}}},
        {"first control point", kMixed, 2, {}, kMixed},
        {"second control point off its node", kMixed, 3, {}, kMixed},
        // The figure's last end node takes its whole Bezier: no control points are left over.
        {"last end node of an open figure", kTwoBeziers, 6, {4, 5, 6},
         {{{0, 0}, {0, 10}, {10, 10}, {10, 0}}, {S, B, B, B}}},
        {"closing end node", kTwoBeziersClosed, 6, {4, 5, 6}, {{{0, 0}, {0, 10}, {10, 10}, {10, 0}}, {S, B, B, BC}}},
        {"out of range", kMixed, -1, {}, kMixed},
    };
    CUtilities u;
    for (const Case& c : cases) {
        std::vector<PointF> points = c.in.points;
        std::vector<BYTE> types = c.in.types;
        // This call edits both vectors, so it has to run before the comparison below.
        EXPECT_EQ(u.DeletePointFromArray(points, types, c.index), c.removed) << c.row;
        EXPECT_EQ(Describe({points, types}), Describe(c.out)) << c.row;
    }
}

// Counts the nodes of one figure and leaves out Bezier control points. The index selects the
// figure and may point at any kind of point in it.
TEST(EditingCusps, NodesOfTheFigureThatHoldsTheIndex)
{
    CUtilities u;
    struct Case {
        const char* what;
        Figure f;
        int index;
        int nodes;
    };
    // The mixed figure has 9 points, 4 of them control points, which leaves 5 nodes. Of two
    // straight points at the same place one is counted, so 4 points give 3. The last two rows use
    // the same arrays, and only the index decides between 4 and 3.
    const Case cases[] = {
        {"rectangle of four straight points", {{{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {S, L, L, LC}}, 2, 4},
        {"two Beziers from a start", kTwoBeziers, 5, 3},
        {"a duplicate straight point", {{{0, 0}, {10, 0}, {10, 0}, {20, 0}}, {S, L, L, L}}, 0, 3},
        {"second control point on its node", kControlOnNode, 4, 4},
        {"mixed figure", kMixed, 8, 5},
        {"second figure", {{{0, 0}, {10, 0}, {20, 0}, {0, 50}, {10, 50}, {20, 50}, {30, 50}}, {S, L, L, S, L, L, L}},
         5, 4},
        {"first figure", {{{0, 0}, {10, 0}, {20, 0}, {0, 50}, {10, 50}, {20, 50}, {30, 50}}, {S, L, L, S, L, L, L}},
         1, 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(u.GetNumberOfCuspsInSubPath(c.f.points.data(), c.f.types.data(), int(c.f.points.size()), c.index),
                  c.nodes)
            << c.what;
    EXPECT_EQ(u.GetNumberOfCuspsInSubPath(nullptr, nullptr, 0, 0), 0);
}

// Handles compete with nodes only when the selection makes them eligible. Otherwise the nearest
// node wins, even if the click is exactly on a handle.
TEST(EditingClosestCusp, HandlesOnlyBesideTheSelection)
{
    CUtilities u;
    const PointF none(-1, -1);
    CSelectedSegment noSegment;
    CSelectedSegment first;
    first.m_nStart = 1;
    first.m_nEnd = 4;
    CSelectedSegment second;
    second.m_nStart = 4;
    second.m_nEnd = 7;
    struct Case {
        const char* what;
        PointF click;
        CSelectedSegment segment;
        PointF selectedNode;
        int index;
    };
    // The click (15,5) is exactly on handle 2. Without a selection the answer is node 1, about
    // 7.07 away, while the nodes at 0 and 4 are about 15.8 away. Selecting the segment from 1 to
    // 4, or the node (10,0), makes the handle eligible and it wins at distance 0.
    const Case cases[] = {
        {"a handle far from the selection is never picked", {15, 5}, noSegment, none, 1},
        {"a handle beside the selected segment's first index", {15, 5}, first, none, 2},
        {"a handle beside the other segment's ends only", {15, 5}, second, none, 1},
        {"the second control point beside the selected segment's first index", {45, -5}, second, none, 6},
        {"a first control point of the selected node", {15, 5}, noSegment, {10, 0}, 2},
        {"a second control point of the selected node", {25, 5}, noSegment, {30, 0}, 3},
        {"nodes always count", {49, 1}, noSegment, none, 7},
    };
    for (const Case& c : cases)
        EXPECT_EQ(u.FindClosestCuspInArray(kMixed.points.data(), kMixed.types.data(), 9, c.click, c.segment,
                                           c.selectedNode),
                  c.index)
            << c.what;

    // A second control point on its node stands for the node.
    EXPECT_EQ(u.FindClosestCuspInArray(kControlOnNode.points.data(), kControlOnNode.types.data(), 6, PointF(10, 1),
                                       noSegment, none),
              2);
    // Empty input gives 0, which is also a valid index, so a caller has to check the count to tell
    // the two apart.
    EXPECT_EQ(u.FindClosestCuspInArray(nullptr, nullptr, 0, PointF(0, 0), noSegment, none), 0);
}

// The index names the end point of the segment to open. The result leaves the segment where it
// crosses line1, runs through the corners a and b, and returns where it crosses line2.
TEST(EditingSpliceAtIndex, StraightSegments)
{
    CUtilities u;
    // Short vertical lines that cross the x axis at 30, 70 and 0, so the expected crossings can be
    // read from the names.
    const LineF at30({30, -10}, {30, 10}), at70({70, -10}, {70, 10}), at0({0, -10}, {0, 10});
    const PointF a(30, -20), b(70, -20);
    struct Case {
        const char* what;
        Figure in;
        LineF line1, line2;
        Figure out;
    };
    // Two crossings and two corners add four points, taking 3 to 7. A crossing that falls on an
    // end of the segment reuses that node, so those rows grow by three. Without this a zero-length
    // segment would appear.
    const Case cases[] = {
        {"both crossings inside the segment", {{{0, 0}, {100, 0}, {100, 100}}, {S, L, L}}, at30, at70,
         {{{0, 0}, {30, 0}, {30, -20}, {70, -20}, {70, 0}, {100, 0}, {100, 100}}, {S, L, L, L, L, L, L}}},
        {"the first crossing is the segment's start", {{{0, 0}, {100, 0}, {100, 100}}, {S, L, L}}, at0, at70,
         {{{0, 0}, {30, -20}, {70, -20}, {70, 0}, {100, 0}, {100, 100}}, {S, L, L, L, L, L}}},
        {"the second crossing is the segment's end", {{{0, 0}, {70, 0}, {100, 100}}, {S, L, L}}, at30, at70,
         {{{0, 0}, {30, 0}, {30, -20}, {70, -20}, {70, 0}, {100, 100}}, {S, L, L, L, L, L}}},
        {"a parallel line crosses at the origin", {{{10, 10}, {100, 10}}, {S, L}}, LineF({0, 0}, {50, 0}), at70,
         {{{10, 10}, {0, 0}, {30, -20}, {70, -20}, {70, 10}, {100, 10}}, {S, L, L, L, L, L}}},
    };
    for (const Case& c : cases) {
        std::vector<PointF> points = c.in.points;
        std::vector<BYTE> types = c.in.types;
        u.SpliceAtIndex(points, types, 1, a, b, c.line1, c.line2);
        EXPECT_EQ(Describe({points, types}), Describe(c.out)) << c.what;
    }
}

TEST(EditingSpliceAtIndex, BezierSegments)
{
    CUtilities u;
    const Figure curve = {{{0, 0}, {0, 100}, {100, 100}, {100, 0}}, {S, B, B, BC}};
    const CBezierCurve bezier(curve.points[0], curve.points[1], curve.points[2], curve.points[3]);
    const PointF a(30, 200), b(70, 200);
    // The curve stays between x = 0 and 100, so a line at x = 500 cannot meet it. One such miss is
    // enough to drop both split points, even though the other line does cross.
    const LineF at25({25, -10}, {25, 200}), at75({75, -10}, {75, 200}), far({500, 0}, {500, 10});

    // Split at the first crossing, the corners between, resumed from the second crossing.
    for (int index : {3, 1, 2}) {
        // Indexes 1, 2 and 3 all belong to the same Bezier, and each must lead to the same splice.
        // The vectors are copied again because the call edits them.
        std::vector<PointF> points = curve.points;
        std::vector<BYTE> types = curve.types;
        u.SpliceAtIndex(points, types, index, a, b, at25, at75);
        // The checks below read up to index 9, so a wrong size must end the test first. Six points
        // are added: three for the first piece, the two corners and the point where the curve
        // resumes.
        ASSERT_EQ(points.size(), 10u) << index;
        EXPECT_EQ(types, (std::vector<BYTE>{S, B, B, B, L, L, L, B, B, BC})) << index;
        EXPECT_NEAR(points[3].X, 25, 0.5);
        // The expected height is taken from the original curve at the t closest to the new node,
        // which shows that the node lies on the curve and not merely at x = 25.
        EXPECT_NEAR(points[3].Y, bezier.BezierPointFromT(bezier.GetClosestTOnCurveFromPoint(points[3])).Y, 0.5);
        EXPECT_EQ(points[4], a);
        EXPECT_EQ(points[5], b);
        EXPECT_NEAR(points[6].X, 75, 0.5);
        EXPECT_EQ(points[9], PointF(100, 0));
    }

    // No crossing with one of the lines: the corners follow the curve's start, and the point after
    // them becomes straight.
    std::vector<PointF> points = curve.points;
    std::vector<BYTE> types = curve.types;
    u.SpliceAtIndex(points, types, 3, a, b, at25, far);
    EXPECT_EQ(Describe({points, types}),
              Describe({{{0, 0}, a, b, {0, 100}, {100, 100}, {100, 0}}, {S, L, L, L, B, BC}}));

    // Out of range: nothing.
    points = curve.points;
    types = curve.types;
    // Index 4 is one past the end, and index 0 is a start with no segment before it. Both calls
    // use the same vectors, so a change by either one would show.
    u.SpliceAtIndex(points, types, 4, a, b, at25, at75);
    u.SpliceAtIndex(points, types, 0, a, b, at25, at75);
    EXPECT_EQ(points, curve.points);
}

TEST(EditingDegenerate, ZeroLengthSegmentsAndEmptyInput)
{
    CUtilities u;
    // A duplicated straight point makes a zero-length segment.
    std::vector<PointF> points = {{0, 0}, {50, 0}, {50, 0}, {100, 0}, {}, {}, {}};
    // The last three entries are spare room for InsertPoint. They are not part of the figure,
    // which is why the calls pass a count of 4.
    std::vector<BYTE> types = {S, L, L, L, 0, 0, 0};
    int first = -1, last = -1;
    // The points at 1, 2 and 3 are all equally far from the click. The answer must be the segment
    // that really passes under it, 2 to 3, and not the zero-length one from 1 to 2.
    u.FindSelectedSegment(PointF(75, 1), points.data(), types.data(), 4, false, 5.0, first, last);
    EXPECT_EQ(first, 2);
    EXPECT_EQ(last, 3);
    PointF out(-1, -1);
    // A segment of no length has no direction to project on, so the click resolves to the shared
    // position and nothing is inserted.
    EXPECT_EQ(u.InsertPoint(PointF(50, 5), 1, 2, points.data(), types.data(), 4, &out), 4);
    EXPECT_EQ(out, PointF(50, 0));

    // A Bezier whose four points coincide.
    std::vector<PointF> dot = {{5, 5}, {5, 5}, {5, 5}, {5, 5}, {}, {}, {}};
    std::vector<BYTE> dotTypes = {S, B, B, B, 0, 0, 0};
    // The curve is at (5,5) for every t, so a split could add only duplicates. The existing point
    // is returned and the count stays 4.
    EXPECT_EQ(u.InsertPoint(PointF(6, 6), 0, 3, dot.data(), dotTypes.data(), 4, &out), 4);
    EXPECT_EQ(out, PointF(5, 5));
    GraphicsPath path;
    // Takes the first four entries only; the spare ones would otherwise become points of the path.
    Append(path, {{dot.begin(), dot.begin() + 4}, {S, B, B, B}});
    EXPECT_FALSE(u.AddNodeIndividual(PointF(5, 5), &path, false, 5, false));
    EXPECT_EQ(path.GetPointCount(), 4);

    std::vector<PointF> none;
    std::vector<BYTE> noTypes;
    // Index 0 is already out of range for empty vectors, so the list of removed indexes is empty.
    EXPECT_TRUE(u.DeletePointFromArray(none, noTypes, 0).empty());
    EXPECT_EQ(u.DeletePointFromArray(nullptr, nullptr, 0, 0), 0);
    EXPECT_EQ(u.InsertPoint(PointF(0, 0), 0, 1, nullptr, nullptr, 0, &out), 0);
    EXPECT_FALSE(u.AddNodeIndividual(PointF(0, 0), &path, false, -1, false));
}
