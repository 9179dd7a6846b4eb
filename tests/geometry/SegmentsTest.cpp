// Extraction of the part of a figure between two points, the way round a closed figure, the rest
// path, the avoid path and the companion path.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "geometry/BezierCurve.h"
#include "geometry/Utilities.h"
#include "PathTestSupport.h"

using namespace Gdiplus;

namespace {

using namespace pathtest;
using Data = FigurePoints;

// A closed square whose last point repeats the first.
void AddRing(GraphicsPath& path)
{
    Append(path, {{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}}, {S, L, L, L, BYTE(L | C)});
}

bool Near(const PointF& a, const PointF& b, double tolerance = 0.5)
{
    return std::fabs(a.X - b.X) <= tolerance && std::fabs(a.Y - b.Y) <= tolerance;
}

} // namespace

TEST(SegmentsFromSubPath, NeighbouringSidesOfASquare)
{
    CUtilities u;
    GraphicsPath ring, out;
    AddRing(ring);
    u.GetPathSegmentFromSubPath(&ring, &out, nullptr, PointF(50, 0), PointF(100, 50), true, 5);
    const Data d = Read(out);
    EXPECT_EQ(d.points, (std::vector<PointF>{{50, 0}, {100, 0}, {100, 50}}));
    EXPECT_EQ(d.types, (std::vector<BYTE>{S, L, L}));
    EXPECT_EQ(ring.GetPointCount(), 5);
}

TEST(SegmentsFromSubPath, BothPointsOnOneSide)
{
    CUtilities u;
    GraphicsPath ring, out, rest;
    AddRing(ring);
    u.GetPathSegmentFromSubPath(&ring, &out, nullptr, PointF(20, 0), PointF(80, 0), true, 5);
    EXPECT_EQ(Read(out).points, (std::vector<PointF>{{20, 0}, {80, 0}}));

    GraphicsPath out2;
    u.GetPathSegmentFromSubPath(&ring, &out2, &rest, PointF(20, 0), PointF(80, 0), true, 5);
    EXPECT_EQ(Read(out2).points, (std::vector<PointF>{{20, 0}, {80, 0}}));
    // The rest runs the other way round, through every corner, from a's new node to b's.
    const Data r = Read(rest);
    ASSERT_GE(r.points.size(), 6u);
    EXPECT_EQ(r.points.front(), PointF(20, 0));
    EXPECT_EQ(r.points.back(), PointF(80, 0));
    EXPECT_EQ(r.types.front(), S);
    const std::vector<PointF> corners = {{0, 0}, {0, 100}, {100, 100}, {100, 0}};
    size_t next = 0;
    for (const PointF& p : r.points)
        if (next < corners.size() && p == corners[next])
            ++next;
    EXPECT_EQ(next, corners.size()) << "corners in order round the square";
    EXPECT_EQ(ring.GetPointCount(), 5);
}

TEST(SegmentsFromSubPath, OpenFigureHasOnlyTheWayFromAToB)
{
    CUtilities u;
    GraphicsPath line;
    Append(line, {{0, 0}, {100, 0}, {100, 100}}, {S, L, L});
    GraphicsPath along, against;
    u.GetPathSegmentFromSubPath(&line, &along, nullptr, PointF(50, 0), PointF(100, 50), false, 5);
    u.GetPathSegmentFromSubPath(&line, &against, nullptr, PointF(100, 50), PointF(50, 0), false, 5);
    EXPECT_EQ(Read(along).points, (std::vector<PointF>{{50, 0}, {100, 0}, {100, 50}}));
    EXPECT_EQ(Read(against).points, (std::vector<PointF>{{100, 50}, {100, 0}, {50, 0}}));
    EXPECT_EQ(Read(against).types, (std::vector<BYTE>{S, L, L}));
}

TEST(SegmentsFromSubPath, TheAvoidPathBlocksAWay)
{
    CUtilities u;
    GraphicsPath ring;
    AddRing(ring);
    const PointF a(50, 0), b(50, 100);
    struct Case {
        const char* what;
        std::vector<PointF> avoid;
        std::vector<PointF> expected;
    };
    const std::vector<PointF> backward = {{50, 0}, {0, 0}, {0, 100}, {50, 100}};
    const std::vector<PointF> forward = {{50, 0}, {100, 0}, {100, 100}, {50, 100}};
    const Case cases[] = {
        {"no avoid path: equal counts take the backward way", {}, backward},
        {"the backward way is blocked", {{500, 500}, {0, 50}, {500, 500}}, forward},
        {"the forward way is blocked", {{500, 500}, {100, 50}, {500, 500}}, backward},
        {"both are blocked", {{500, 500}, {100, 50}, {0, 50}, {500, 500}}, {}},
        {"the avoid path's ends do not count", {{0, 50}, {500, 500}, {100, 50}}, backward},
    };
    for (const Case& c : cases) {
        GraphicsPath avoid, out;
        if (!c.avoid.empty())
            avoid.AddLines(c.avoid.data(), INT(c.avoid.size()));
        u.GetPathSegmentFromSubPath(&ring, &out, nullptr, a, b, true, 5, c.avoid.empty() ? nullptr : &avoid);
        EXPECT_EQ(Read(out).points, c.expected) << c.what;
    }
    // With a rest path both ways are handed out whatever the avoid path says.
    GraphicsPath avoid, out, rest;
    const PointF blocking[] = {{500, 500}, {100, 50}, {0, 50}, {500, 500}};
    avoid.AddLines(blocking, 4);
    u.GetPathSegmentFromSubPath(&ring, &out, &rest, a, b, true, 5, &avoid);
    EXPECT_EQ(Read(out).points, forward);
    EXPECT_EQ(Read(rest).points, backward);
}

TEST(SegmentsFromSubPath, BezierSegmentsAreCutAtThePoints)
{
    CUtilities u;
    GraphicsPath figure;
    Append(figure, {{0, 0}, {0, 100}, {100, 100}, {100, 0}, {200, 0}}, {S, B, B, B, L});
    const CBezierCurve curve(PointF(0, 0), PointF(0, 100), PointF(100, 100), PointF(100, 0));
    const PointF onCurve = curve.BezierPointFromT(0.3);

    // From the curve to the straight segment: the right part of the cut, then on.
    GraphicsPath out;
    u.GetPathSegmentFromSubPath(&figure, &out, nullptr, onCurve, PointF(150, 0), false, 5);
    Data d = Read(out);
    ASSERT_EQ(d.points.size(), 5u);
    EXPECT_EQ(d.types, (std::vector<BYTE>{S, B, B, B, L}));
    EXPECT_TRUE(Near(d.points[0], onCurve));
    EXPECT_EQ(d.points[3], PointF(100, 0));
    EXPECT_EQ(d.points[4], PointF(150, 0));
    CBezierCurve part(d.points[0], d.points[1], d.points[2], d.points[3]);
    EXPECT_TRUE(Near(part.BezierPointFromT(0.5), curve.BezierPointFromT(0.65), 0.5));

    // The other way: the Bezier is walked backwards and keeps its shape.
    GraphicsPath back;
    u.GetPathSegmentFromSubPath(&figure, &back, nullptr, PointF(150, 0), onCurve, false, 5);
    d = Read(back);
    ASSERT_EQ(d.points.size(), 5u);
    EXPECT_EQ(d.types, (std::vector<BYTE>{S, L, B, B, B}));
    EXPECT_EQ(d.points[0], PointF(150, 0));
    EXPECT_EQ(d.points[1], PointF(100, 0));
    EXPECT_TRUE(Near(d.points[4], onCurve));
    part = CBezierCurve(d.points[1], d.points[2], d.points[3], d.points[4]);
    EXPECT_TRUE(Near(part.BezierPointFromT(0.5), curve.BezierPointFromT(0.65), 0.5));

    // Both on the same Bezier: the piece of it between them.
    GraphicsPath piece;
    const PointF later = curve.BezierPointFromT(0.6);
    u.GetPathSegmentFromSubPath(&figure, &piece, nullptr, onCurve, later, false, 5);
    d = Read(piece);
    ASSERT_EQ(d.points.size(), 4u);
    EXPECT_EQ(d.types, (std::vector<BYTE>{S, B, B, B}));
    EXPECT_TRUE(Near(d.points[0], onCurve));
    EXPECT_TRUE(Near(d.points[3], later));
}

TEST(SegmentsFromSubPath, TheRestCutStopsWhenBothEndsFallOnOneSegmentAgain)
{
    CUtilities u;
    // Equal ends: the copy gets one new node, and the second cut sees one segment again.
    {
        GraphicsPath ring, out, rest;
        AddRing(ring);
        u.GetPathSegmentFromSubPath(&ring, &out, &rest, PointF(40, 0), PointF(40, 0), true, 5);
        EXPECT_EQ(Read(out).points, (std::vector<PointF>{{40, 0}, {40, 0}}));
        EXPECT_EQ(rest.GetPointCount(), 0);
    }
    // An end on a Bezier's start node: no node is added there, and the other end lies just before
    // the node that is added for it, so the second cut again finds both ends on one Bezier.
    {
        GraphicsPath figure, out, rest;
        Append(figure, {{0, 0}, {0, 100}, {100, 100}, {100, 0}, {100, -100}, {0, -100}, {0, 0}},
               {S, B, B, B, B, B, BYTE(B | C)});
        const CBezierCurve curve(PointF(0, 0), PointF(0, 100), PointF(100, 100), PointF(100, 0));
        const PointF mid = curve.BezierPointFromT(500.0 / 999 - 0.0003);
        u.GetPathSegmentFromSubPath(&figure, &out, &rest, PointF(0, 0), mid, true, 5);
        const Data d = Read(out);
        ASSERT_EQ(d.points.size(), 4u);
        EXPECT_EQ(d.points[0], PointF(0, 0));
        EXPECT_TRUE(Near(d.points[3], mid));
        EXPECT_EQ(rest.GetPointCount(), 0);
    }
}

TEST(SegmentsFromSubPath, DegenerateFiguresGiveNothing)
{
    CUtilities u;
    GraphicsPath empty, out, rest;
    u.GetPathSegmentFromSubPath(&empty, &out, &rest, PointF(0, 0), PointF(1, 1), false, 5);
    u.GetPathSegmentFromSubPath(nullptr, &out, &rest, PointF(0, 0), PointF(1, 1), false, 5);
    GraphicsPath single;
    const PointF one[] = {{5, 5}};
    const BYTE oneType[] = {S};
    Append(single, {one[0]}, {oneType[0]});
    u.GetPathSegmentFromSubPath(&single, &out, &rest, PointF(5, 5), PointF(5, 5), false, 5);
    EXPECT_EQ(out.GetPointCount(), 0);
    EXPECT_EQ(rest.GetPointCount(), 0);
    // Null outputs are allowed.
    GraphicsPath ring;
    AddRing(ring);
    u.GetPathSegmentFromSubPath(&ring, nullptr, nullptr, PointF(50, 0), PointF(100, 50), true, 5);
    u.GetPathSegmentFromSubPath(&ring, nullptr, &rest, PointF(20, 0), PointF(80, 0), true, 5);
    EXPECT_GT(rest.GetPointCount(), 0);
}

TEST(SegmentsGetPathSegment, TheFirstFigureHoldingBothPoints)
{
    CUtilities u;
    GraphicsPath path;
    Append(path, {{0, 300}, {100, 300}}, {S, L});
    AddRing(path);
    GraphicsPath companion;
    Append(companion, {{0, 300}}, {S});
    Append(companion, {{0, 0}, {100, 0}, {100, 100}, {0, 100}}, {S, L, L, L});

    GraphicsPath out, companionOut;
    u.GetPathSegment(&path, &out, nullptr, &companion, &companionOut, PointF(50, 1), PointF(99, 50), 2, 1, false);
    const Data d = Read(out);
    ASSERT_EQ(d.points.size(), 3u);
    EXPECT_EQ(d.points[1], PointF(100, 0));
    // The companion's points met along out, joined from out's first point.
    EXPECT_EQ(Read(companionOut).points, (std::vector<PointF>{PointF(50, 1), PointF(100, 0)}));

    // Points on different figures, or on none: nothing.
    GraphicsPath none;
    u.GetPathSegment(&path, &none, nullptr, nullptr, nullptr, PointF(50, 300), PointF(50, 0), 2, 1, false);
    EXPECT_EQ(none.GetPointCount(), 0);
    u.GetPathSegment(nullptr, &none, nullptr, nullptr, nullptr, PointF(50, 0), PointF(100, 50), 2, 1, false);
    EXPECT_EQ(none.GetPointCount(), 0);
    // The tolerance is the width plus 5 / zoom: at zoom 5, 3 units off the outline is too far.
    u.GetPathSegment(&path, &none, nullptr, nullptr, nullptr, PointF(50, 3), PointF(100, 50), 2, 5, false);
    EXPECT_EQ(none.GetPointCount(), 0);
    u.GetPathSegment(&path, &none, nullptr, nullptr, nullptr, PointF(50, 3), PointF(100, 50), 2, 1, false);
    EXPECT_EQ(none.GetPointCount(), 3);
    // A zoom of 0 keeps the tolerance finite.
    GraphicsPath zero;
    u.GetPathSegment(&path, &zero, nullptr, nullptr, nullptr, PointF(50, 0), PointF(100, 50), 2, 0, false);
    EXPECT_EQ(zero.GetPointCount(), 3);
}

TEST(SegmentsGetPathSegment, TheClosingSideOfAFigureThatDoesNotRepeatItsStartIsASideLikeTheOthers)
{
    CUtilities u;
    GraphicsPath rect;
    rect.AddRectangle(RectF(0, 0, 100, 60));  // (0, 0) (100, 0) (100, 60) (0, 60), closed
    // from the closing side (x = 0) to the right side: each way passes its own two corners
    GraphicsPath out, rest;
    u.GetPathSegment(&rect, &out, &rest, nullptr, nullptr, PointF(0, 30), PointF(100, 30), 0, 1, false);
    auto holds = [](const Data& d, PointF p) {
        return std::any_of(d.points.begin(), d.points.end(), [&](const PointF& q) { return Near(q, p); });
    };
    const Data forward = Read(out), backward = Read(rest);
    ASSERT_FALSE(forward.points.empty());
    ASSERT_FALSE(backward.points.empty());
    EXPECT_TRUE(Near(forward.points.front(), PointF(0, 30)) && Near(forward.points.back(), PointF(100, 30)));
    EXPECT_TRUE(Near(backward.points.front(), PointF(0, 30)) && Near(backward.points.back(), PointF(100, 30)));
    EXPECT_NE(holds(forward, PointF(0, 0)), holds(backward, PointF(0, 0)));
    EXPECT_EQ(holds(forward, PointF(0, 0)), holds(forward, PointF(100, 0)));
    EXPECT_EQ(holds(backward, PointF(0, 60)), holds(backward, PointF(100, 60)));
    EXPECT_NE(holds(forward, PointF(0, 60)), holds(backward, PointF(0, 60)));

    // the nearest outline point of a press beside the closing side lies on that side
    const PointF along = u.GetPointAlongPath(&rect, PointF(1.5f, 40), true, 5);
    EXPECT_TRUE(Near(along, PointF(0, 40))) << along.X << ", " << along.Y;
    EXPECT_EQ(rect.GetPointCount(), 4);
}
