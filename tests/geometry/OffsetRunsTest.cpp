// Offsetting long open figures: OffsetPathClipper offsets them in runs and unites the runs. The
// oracle is the whole figure handed to one ClipperOffset (as before): over seeded wandering,
// doubling-back and self-crossing lines, with repeated points and zero-length stretches, the two
// cover the same area up to Clipper's rounding.
#include <gtest/gtest.h>
#include "ClipperCycles.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <utility>
#include <vector>

#include "geometry/Utilities.h"

using namespace Gdiplus;

namespace {

// Points on the 0.2 px grid, so that the offset's scale of 5 reads them exactly.
PointF OnGrid(double x, double y)
{
    return PointF(REAL(std::round(x * 5) / 5), REAL(std::round(y * 5) / 5));
}

ClipperLib::Path Scaled(const std::vector<PointF>& points)
{
    ClipperLib::Path p;
    for (const PointF& q : points)
        p.emplace_back(ClipperLib::cInt(std::lround(double(q.X) * 5)), ClipperLib::cInt(std::lround(double(q.Y) * 5)));
    return p;
}

// Seeded lines of every shape the runs must join up: a wander with sharp turns, a zigzag that
// doubles back on itself, a dense wave (points a fraction of a pixel apart), a loop that crosses
// itself, and a line with repeated points and a stretch without length.
std::vector<std::vector<PointF>> Lines(unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> turn(-1.2, 1.2), step(0.5, 12.0);
    std::vector<std::vector<PointF>> lines(5);
    double x = 500, y = 500, a = 0;
    for (int i = 0; i < 1500; ++i) {
        a += turn(random);
        const double s = step(random);
        x += s * std::cos(a);
        y += s * std::sin(a);
        lines[0].push_back(OnGrid(x, y));
    }
    for (int i = 0; i < 900; ++i)
        lines[1].push_back(OnGrid(100 + 3.0 * i, 100 + ((i / 3) % 2 ? 40 : 0) + (i % 7) * 0.6));
    for (int i = 0; i < 3000; ++i)
        lines[2].push_back(OnGrid(10 + 0.3 * i, 300 + 60 * std::sin(i / 150.0)));
    for (int i = 0; i < 1200; ++i) {
        const double t = i * 0.02;
        lines[3].push_back(OnGrid(400 + 150 * std::sin(2 * t), 400 + 120 * std::sin(3 * t + seed)));
    }
    for (int i = 0; i < 800; ++i) {
        const int k = i < 300 ? i : (i < 350 ? 300 : i - 50);   // 50 repeats of one point
        lines[4].push_back(OnGrid(50 + 2.0 * k, 700 + 25 * std::cos(k / 20.0)));
        if (i % 97 == 0)
            lines[4].push_back(lines[4].back());
    }
    return lines;
}

// The figures of the path read back at the scale (5, the offset's, unless given).
ClipperLib::Paths ReadBack(GraphicsPath& path, double scale = 5)
{
    ClipperLib::Paths figures;
    const INT count = path.GetPointCount();
    std::vector<PointF> points(static_cast<size_t>(std::max(count, 0)));
    std::vector<BYTE> types(points.size());
    if (count > 0) {
        path.GetPathPoints(points.data(), count);
        path.GetPathTypes(types.data(), count);
    }
    for (size_t i = 0; i < points.size(); ++i) {
        if ((types[i] & PathPointTypePathTypeMask) == PathPointTypeStart)
            figures.emplace_back();
        const ClipperLib::IntPoint q(ClipperLib::cInt(std::lround(double(points[i].X) * scale)),
                                     ClipperLib::cInt(std::lround(double(points[i].Y) * scale)));
        if (figures.back().empty() || !(figures.back().back() == q))
            figures.back().push_back(q);
    }
    // Each figure ends with a line back to its first point.
    for (ClipperLib::Path& f : figures)
        if (f.size() > 1 && f.back() == f.front())
            f.pop_back();
    return figures;
}

double Area(const ClipperLib::Paths& paths)
{
    double sum = 0;
    for (const ClipperLib::Path& p : paths)
        sum += ClipperLib::Area(p);
    return sum;
}

double Perimeter(const ClipperLib::Paths& paths)
{
    double sum = 0;
    for (const ClipperLib::Path& p : paths)
        for (size_t i = 0; i < p.size(); ++i) {
            const ClipperLib::IntPoint& a = p[i];
            const ClipperLib::IntPoint& b = p[(i + 1) % p.size()];
            sum += std::hypot(double(a.X - b.X), double(a.Y - b.Y));
        }
    return sum;
}

double XorArea(const ClipperLib::Paths& a, const ClipperLib::Paths& b)
{
    ClipperLib::Clipper clipper;
    clipper.AddPaths(a, ClipperLib::ptSubject, true);
    clipper.AddPaths(b, ClipperLib::ptClip, true);
    ClipperLib::Paths x;
    clipper.Execute(ClipperLib::ctXor, x, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    return std::fabs(Area(x));
}

} // namespace

TEST(OffsetRuns, LongOpenFiguresCoverWhatTheWholeFigureCovers)
{
    struct Kind {
        ClipperLib::JoinType join;
        ClipperLib::EndType end;
    } kinds[] = { { ClipperLib::jtMiter, ClipperLib::etOpenButt },
                  { ClipperLib::jtRound, ClipperLib::etOpenButt },
                  { ClipperLib::jtRound, ClipperLib::etOpenRound } };
    for (unsigned seed : { 1u, 2u, 3u }) {
        const std::vector<std::vector<PointF>> lines = Lines(seed);
        for (size_t l = 0; l < lines.size(); ++l)
            for (const Kind& kind : kinds)
                for (int width : { 1, 6, 25 }) {
                    SCOPED_TRACE(testing::Message() << "seed " << seed << " line " << l << " join " << kind.join
                                                    << " end " << kind.end << " width " << width);
                    GraphicsPath path;
                    path.AddLines(lines[l].data(), INT(lines[l].size()));
                    // A closed figure besides: the runs and the rest are united together.
                    const PointF square[4] = { PointF(20, 20), PointF(80, 20), PointF(80, 80), PointF(20, 80) };
                    path.AddPolygon(square, 4);
                    CUtilities().OffsetPathClipper(&path, width, kind.join, kind.end, 2.0, 0.25);
                    const ClipperLib::Paths runs = ReadBack(path);

                    ClipperLib::ClipperOffset whole;
                    whole.MiterLimit = 2.0;
                    whole.ArcTolerance = 0.25;
                    whole.AddPath(Scaled(lines[l]), kind.join, kind.end);
                    whole.AddPath(Scaled({ square, square + 4 }), kind.join, ClipperLib::etClosedPolygon);
                    ClipperLib::Paths expected;
                    whole.Execute(expected, double((width * 5) / 2));

                    ASSERT_FALSE(expected.empty());
                    ASSERT_FALSE(runs.empty());
                    // Clipper rounds each crossing and drops nearly straight points: a rim of at
                    // most a tenth of a pixel (half a unit at the scale of 5) along the outline.
                    EXPECT_LE(XorArea(runs, expected), 0.5 * Perimeter(expected));
                    EXPECT_NEAR(Area(runs), Area(expected), 0.25 * Perimeter(expected));
                }
    }
}

// What is not offset in runs stays exactly as before: closed figures, short open figures, square
// ends, and a shrinking width (which leaves open figures out).
TEST(OffsetRuns, OtherFiguresAreOffsetWhole)
{
    const std::vector<PointF> line = Lines(4)[0];
    struct Case {
        bool closed;
        size_t points;
        ClipperLib::EndType end;
        int width;
    } cases[] = { { true, line.size(), ClipperLib::etClosedPolygon, 8 }, { false, 257, ClipperLib::etOpenButt, 8 },
                  { false, line.size(), ClipperLib::etOpenSquare, 8 }, { false, line.size(), ClipperLib::etOpenButt, -8 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "closed " << c.closed << " points " << c.points << " end " << c.end);
        const std::vector<PointF> points(line.begin(), line.begin() + std::ptrdiff_t(c.points));
        GraphicsPath path;
        if (c.closed)
            path.AddPolygon(points.data(), INT(points.size()));
        else
            path.AddLines(points.data(), INT(points.size()));
        CUtilities().OffsetPathClipper(&path, c.width, ClipperLib::jtMiter, c.end, 2.0, 0.25);

        ClipperLib::ClipperOffset whole;
        whole.MiterLimit = 2.0;
        whole.ArcTolerance = 0.25;
        whole.AddPath(Scaled(points), ClipperLib::jtMiter, c.closed ? ClipperLib::etClosedPolygon : c.end);
        ClipperLib::Paths expected;
        whole.Execute(expected, double((c.width * 5) / 2));
        EXPECT_EQ(expected, ReadBack(path));
    }
}

namespace {

// The path after op with the plain sweeps and with the turned ones, read back at the scale.
template <class Op>
std::pair<ClipperLib::Paths, ClipperLib::Paths> BothSweeps(const GraphicsPath& source, Op op, double scale = 5)
{
    std::pair<ClipperLib::Paths, ClipperLib::Paths> out;
    for (bool turned : { false, true }) {
        std::unique_ptr<GraphicsPath> path(source.Clone());
        CUtilities::SetShortcuts(turned);
        op(*path);
        (turned ? out.second : out.first) = ReadBack(*path, scale);
    }
    CUtilities::SetShortcuts(true);
    return out;
}

// Seeded long lines running west to east, so that the unions of their bands take the turned
// sweeps: a dense wave, a coarse jagged line, loops crossing themselves, repeated points, and the
// dense wave far from the origin.
std::vector<std::vector<PointF>> LongLines(unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> jitter(-3.0, 3.0), step(1.0, 3.0);
    std::vector<std::vector<PointF>> lines(5);
    for (int i = 0; i < 12000; ++i)
        lines[0].push_back(OnGrid(0.1 * i, 300 + 100 * std::sin(0.1 * i / 100 + seed)));
    double x = 0;
    for (int i = 0; i < 5000; ++i) {
        x += step(random);
        lines[1].push_back(OnGrid(x, 300 + 100 * std::sin(x / 700) + jitter(random)));
    }
    for (int i = 0; i < 6000; ++i) {
        const double t = 0.05 * i;
        lines[2].push_back(OnGrid(3 * t + 40 * std::cos(t), 300 + 40 * std::sin(t) + 80 * std::sin(t / 60 + seed)));
    }
    for (int i = 0; i < 3000; ++i)
        for (int k = 0; k < (i % 50 == 0 ? 20 : 2); ++k)
            lines[3].push_back(OnGrid(0.5 * i, 300 + 150 * std::sin(0.5 * i / 400)));
    for (const PointF& p : lines[0])
        lines[4].push_back(OnGrid(p.X + 1.0e6, p.Y + 1.0e6));
    return lines;
}

} // namespace

// Large unions are swept along the axis that crosses fewer edges. A band without crossings of its
// own (a long figure's offset) gives the plain sweep's polygons point for point, though a polygon
// may start at another of its points and come in another place in the list. Where the polygons
// cross (the runs of an offset, a copy laid over the band) Clipper rounds each crossing in the
// turned frame, so a few points may lie a unit off: a rim far under the half unit the runs
// themselves are allowed.
TEST(OffsetRuns, TurnedSweepsGiveThePlainPolygons)
{
    const std::vector<std::vector<PointF>> lines = LongLines(1);
    for (size_t l = 0; l < lines.size(); ++l)
        for (int width : { 4, 25 }) {
            SCOPED_TRACE(testing::Message() << "line " << l << " width " << width);
            GraphicsPath band;
            band.AddLines(lines[l].data(), INT(lines[l].size()));
            const auto offsets = BothSweeps(band, [&](GraphicsPath& p) {
                CUtilities().OffsetPathClipper(&p, width, ClipperLib::jtMiter, ClipperLib::etOpenButt, 2.0, 0.25);
            });
            ASSERT_FALSE(offsets.first.empty());
            EXPECT_LE(XorArea(offsets.first, offsets.second), 0.01 * Perimeter(offsets.first));
            EXPECT_NEAR(Area(offsets.first), Area(offsets.second), 0.01 * Perimeter(offsets.first));

            CUtilities::SetShortcuts(false);
            CUtilities().OffsetPathClipper(&band, width, ClipperLib::jtMiter, ClipperLib::etOpenButt, 2.0, 0.25);
            CUtilities::SetShortcuts(true);
            const auto alone = BothSweeps(band, [&](GraphicsPath& p) {
                CUtilities().UnionAll(&p, 0.25, ClipperLib::pftPositive, false);
            }, 100);
            ASSERT_FALSE(alone.first.empty());
            EXPECT_EQ(CanonicalCycles(alone.first), CanonicalCycles(alone.second));

            std::unique_ptr<GraphicsPath> moved(band.Clone());
            Matrix shift(1, 0, 0, 1, 0.3f, REAL(width) / 3);
            moved->Transform(&shift);
            band.AddPath(moved.get(), FALSE);
            for (ClipperLib::PolyFillType fill : { ClipperLib::pftPositive, ClipperLib::pftNonZero }) {
                SCOPED_TRACE(testing::Message() << "fill " << fill);
                const auto unions = BothSweeps(band, [&](GraphicsPath& p) {
                    CUtilities().UnionAll(&p, 0.25, fill, false);
                }, 100);
                ASSERT_FALSE(unions.first.empty());
                EXPECT_LE(XorArea(unions.first, unions.second), 0.01 * Perimeter(unions.first));
                EXPECT_NEAR(Area(unions.first), Area(unions.second), 0.01 * Perimeter(unions.first));
            }
        }
    // Nothing to unite either way.
    GraphicsPath empty;
    const auto none = BothSweeps(empty, [](GraphicsPath& p) { CUtilities().UnionAll(&p, 0.25, ClipperLib::pftPositive, false); });
    EXPECT_TRUE(none.first.empty());
    EXPECT_TRUE(none.second.empty());
}
