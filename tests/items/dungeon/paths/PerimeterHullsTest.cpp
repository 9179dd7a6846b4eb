// The remembered hulls of a path's perimeter answer "far" only where the path's own hit test
// misses: over seeded paths (bent, of several figures, zero-length, of every width, at huge
// coordinates), edited between the questions, at points placed just inside and just beyond the
// tolerance from the perimeter's corners and edges.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "items/dungeon/paths/PathItem.h"
#include "items/dungeon/paths/StreamItem.h"
#include "items/dungeon/paths/PerimeterHulls.h"

using namespace Gdiplus;

namespace {

std::vector<PointF> PointsOf(GraphicsPath& path)
{
    std::vector<PointF> points(static_cast<size_t>(std::max(path.GetPointCount(), 0)));
    if (!points.empty())
        path.GetPathPoints(points.data(), INT(points.size()));
    return points;
}

// A path or stream of one to three figures of random polylines around origin, some of them a
// single repeated point, with random widths, outline and soft edge.
template <class Kind>
std::unique_ptr<Kind> SeededPath(std::mt19937& rng, PointF origin)
{
    std::uniform_real_distribution<float> at(-300.0f, 300.0f);
    std::uniform_int_distribution<int> die(0, 9);
    auto path = std::make_unique<Kind>();
    path->properties.m_outline.SetShow(die(rng) < 3);
    path->properties.m_outline.SetSize(die(rng));
    path->properties.m_softEdge.SetShow(die(rng) < 3);
    path->properties.m_softEdge.SetSpread(4 * die(rng));
    path->properties.m_texture.SetShow(false);
    GraphicsPath shape;
    std::vector<int> widths;
    const int figures = 1 + die(rng) % 3;
    for (int f = 0; f < figures; ++f) {
        std::vector<PointF> line;
        const int points = 2 + die(rng) % 4;
        PointF p(origin.X + at(rng), origin.Y + at(rng));
        for (int k = 0; k < points; ++k) {
            line.push_back(p);
            if (die(rng) >= 2)  // else the same point again
                p = PointF(p.X + at(rng) / 2, p.Y + at(rng) / 2);
        }
        if (f > 0)
            shape.StartFigure();
        shape.AddLines(line.data(), INT(line.size()));
        const int choices[] = {0, 1, 2, 4, 7, 12, 40, 90};
        widths.push_back(choices[die(rng) % 8]);
    }
    path->SetPolyline({PointF(0, 0), PointF(1, 1)});
    GraphicsPath* own = path->GetItemPath();
    own->Reset();
    own->AddPath(&shape, FALSE);
    path->SetPathStartWidths(widths);
    std::reverse(widths.begin(), widths.end());
    path->SetPathEndWidths(widths);  // streams only
    path->geometryDirty = true;
    return path;
}

// Points near the perimeter: at its corners, and off its edges' middles and ends at the
// tolerance and a hair either side of it; some anywhere in the path's box.
std::vector<PointF> ProbePoints(std::mt19937& rng, CItem& path, double tolerance)
{
    GraphicsPath perimeter;
    path.GetPerimeterPath(&perimeter, PERIMETER_OUTER);
    const std::vector<PointF> corners = PointsOf(perimeter);
    std::vector<PointF> probes(corners);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const double offsets[] = {0.0, 0.5, 0.999, 1.0, 1.001, 1.01, 1.5, 3.0};
    for (size_t i = 0; i + 1 < corners.size(); ++i) {
        const double ax = corners[i].X, ay = corners[i].Y, bx = corners[i + 1].X, by = corners[i + 1].Y;
        const double length = std::hypot(bx - ax, by - ay);
        if (!(length > 0))
            continue;
        const double nx = -(by - ay) / length, ny = (bx - ax) / length;
        for (double t : {0.0, unit(rng), 1.0})
            for (double k : offsets)
                for (double side : {-1.0, 1.0}) {
                    const double d = side * k * tolerance;
                    probes.emplace_back(REAL(ax + t * (bx - ax) + d * nx), REAL(ay + t * (by - ay) + d * ny));
                    // Beyond the ends along the edge too.
                    probes.emplace_back(REAL(ax - d * (bx - ax) / length), REAL(ay - d * (by - ay) / length));
                }
    }
    const RectF box = path.GetBounds(false);
    for (int k = 0; k < 40; ++k)
        probes.emplace_back(REAL(box.X + unit(rng) * box.Width), REAL(box.Y + unit(rng) * box.Height));
    return probes;
}

// An edit of the kinds made between hit tests: a move (the caches carried along), a turn, new
// widths with the caches left as they were or rebuilt.
void Edit(std::mt19937& rng, CItem& path)
{
    std::uniform_real_distribution<float> shift(-50.0f, 50.0f);
    switch (rng() % 4) {
    case 0: {
        Matrix move;
        move.Translate(shift(rng), shift(rng));
        path.Transform(&move, false);
        break;
    }
    case 1: {
        Matrix turn;
        turn.RotateAt(shift(rng), path.FindCentroid(nullptr));
        path.Transform(&turn, false);
        break;
    }
    case 2: path.SetPathStartWidths({1 + int(rng() % 30)}); break;
    default:
        path.SetPathStartWidths({1 + int(rng() % 30)});
        path.geometryDirty = true;
        break;
    }
}

template <class Kind>
void FarOnlyWhereTheHitTestMisses(unsigned seed)
{
    std::mt19937 rng(seed);
    const PointF origins[] = {PointF(250, 250), PointF(3.0e5f, -2.0e5f), PointF(4.0e6f, 6.0e6f),
                              PointF(9.9e6f, -9.9e6f), PointF(3.0e7f, 1.0e3f)};
    const double zooms[] = {0.02, 1.0, 3.0, 250.0};
    int far = 0, hits = 0, nearMisses = 0, asked = 0;
    for (int trial = 0; trial < 150; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        std::unique_ptr<Kind> path = SeededPath<Kind>(rng, origins[trial % 5]);
        CAppData data;
        data.m_zoomToolSettings.ZoomFactor = zooms[(trial / 5) % 4];
        const double tolerance = 5.0 / data.GetZoom();
        for (int round = 0; round < 3; ++round) {
            SCOPED_TRACE("round " + std::to_string(round));
            // The path's own hit test builds its perimeter first, as the scan finds it.
            path->ContainsPoint(PointF(0, 0), data);
            for (const PointF& p : ProbePoints(rng, *path, tolerance)) {
                const bool isFar = path->PerimeterFarFrom(p, tolerance);
                const bool hit = path->ContainsPoint(p, data);
                ASSERT_FALSE(isFar && hit) << p.X << ", " << p.Y << " tolerance " << tolerance;
                ++asked;
                far += isFar;
                hits += hit;
                nearMisses += !isFar && !hit;
            }
            Edit(rng, *path);
        }
    }
    // The probes reach both answers, and the hulls pass many misses over.
    EXPECT_GT(hits, asked / 10) << far << " " << nearMisses;
    EXPECT_GT(far, asked / 20) << hits << " " << nearMisses;
}

} // namespace

TEST(PerimeterHulls, FarOnlyWhereTheHitTestMisses)
{
    {
        SCOPED_TRACE("paths");
        FarOnlyWhereTheHitTestMisses<CPathItem>(7701);
    }
    {
        SCOPED_TRACE("streams");
        FarOnlyWhereTheHitTestMisses<CStreamItem>(7702);
    }
}

// What the hulls cannot tell they leave to the hit test: a perimeter to be rebuilt, a closed
// path, an empty or out-of-range path, a tolerance that is not a number.
TEST(PerimeterHulls, LeavesToTheHitTestWhatTheyCannotTell)
{
    CPathItem path;
    path.properties.m_softEdge.SetShow(false);
    path.properties.m_outline.SetShow(false);
    path.SetPolyline({PointF(0, 0), PointF(100, 100)});
    const PointF away(100, 0);
    EXPECT_FALSE(path.PerimeterFarFrom(away, 5.0)) << "perimeter still to be built";
    GraphicsPath perimeter;
    path.GetPerimeterPath(&perimeter, PERIMETER_OUTER);
    EXPECT_TRUE(path.PerimeterFarFrom(away, 5.0));
    EXPECT_FALSE(path.PerimeterFarFrom(PointF(50, 50), 5.0));
    EXPECT_FALSE(path.PerimeterFarFrom(away, std::nan("")));
    EXPECT_FALSE(path.PerimeterFarFrom(away, 200.0));
    EXPECT_FALSE(path.PerimeterFarFrom(PointF(2.0e7f, 0), 5.0));
    path.pathType = PATH_KIND_CLOSED;
    EXPECT_FALSE(path.PerimeterFarFrom(away, 5.0));
    path.pathType = PATH_KIND_OPEN;
    path.geometryDirty = true;
    EXPECT_FALSE(path.PerimeterFarFrom(away, 5.0));

    CPerimeterHulls hulls;
    GraphicsPath empty;
    hulls.Measure(empty);
    EXPECT_TRUE(hulls.Holds(empty));
    EXPECT_FALSE(hulls.FarFrom(away, 1.0));
    GraphicsPath huge;
    huge.AddLine(PointF(0, 0), PointF(3.0e7f, 0));
    hulls.Measure(huge);
    EXPECT_FALSE(hulls.FarFrom(PointF(0, 1000), 1.0));
    huge.AddLine(PointF(3.0e7f, 0), PointF(0, 10));
    EXPECT_FALSE(hulls.Holds(huge)) << "a changed path is measured again";
}
