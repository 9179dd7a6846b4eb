// The corridor's wall core (the floor outline against Clipper's own union of the segment bands
// over seeded random corridors, the wall band, scaling) and its wall columns (one row per case of
// the node table, row order, shared and last nodes, short arms, U-turns).
#include <cmath>
#include <cstring>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "geometry/BezierCurve.h"
#include "geometry/Utilities.h"
#include "items/ItemPointEditSupport.h"
#include "items/core/ItemPathFigures.h"
#include "items/dungeon/DungeonTestSupport.h"

using namespace Gdiplus;
using namespace dungeontest;
using namespace pointedit;

namespace {

using Widths = std::vector<int>;

void SetRecord(CCorridorItem& c)
{
    c.properties.m_size = 20;
    c.properties.m_walls.m_size = 6;
    c.properties.m_walls.m_outline.SetSize(2);
}

// The net area of a path's figures (holes run the other way).
double NetArea(GraphicsPath* path)
{
    double area = 0.0;
    for (const Fig& f : Figures(path)) {
        const size_t n = f.points.size();
        for (size_t i = 0; i < n; ++i) {
            const PointF& a = f.points[i];
            const PointF& b = f.points[(i + 1) % n];
            area += double(a.X) * b.Y - double(b.X) * a.Y;
        }
    }
    return std::fabs(area) / 2.0;
}

// Clipper's own floor: every polyline offset as an open line with square-cut ends by half its
// width (mitre limit 10), all united with the positive rule. Area and outline length in pixels.
void ClipperFloor(const std::vector<std::vector<PointF>>& lines, const Widths& widths, double& area,
                  double& length)
{
    constexpr double scale = 1000.0;
    ClipperLib::Clipper union_;
    for (size_t i = 0; i < lines.size(); ++i) {
        ClipperLib::Path line;
        for (const PointF& p : lines[i])
            line.emplace_back(ClipperLib::cInt(std::llround(p.X * scale)), ClipperLib::cInt(std::llround(p.Y * scale)));
        ClipperLib::ClipperOffset offset(10.0);
        offset.AddPath(line, ClipperLib::jtMiter, ClipperLib::etOpenButt);
        ClipperLib::Paths band;
        offset.Execute(band, widths[i] * scale / 2.0);
        union_.AddPaths(band, ClipperLib::ptSubject, true);
    }
    ClipperLib::Paths result;
    union_.Execute(ClipperLib::ctUnion, result, ClipperLib::pftPositive, ClipperLib::pftPositive);
    area = 0.0;
    length = 0.0;
    for (const ClipperLib::Path& p : result) {
        area += ClipperLib::Area(p) / (scale * scale);
        for (size_t i = 0; i < p.size(); ++i) {
            const ClipperLib::IntPoint& a = p[i];
            const ClipperLib::IntPoint& b = p[(i + 1) % p.size()];
            length += std::hypot(double(b.X - a.X), double(b.Y - a.Y)) / scale;
        }
    }
    area = std::fabs(area);
}

void SetLines(CCorridorItem& c, const std::vector<std::vector<PointF>>& lines)
{
    std::vector<Fig> figures;
    for (const auto& line : lines)
        figures.push_back(Poly(line));
    SetFigures(*c.itemPath, figures);
    SetFigures(*c.GetItemClickPath(), figures);
}

RectF BoundsOf(GraphicsPath* path)
{
    RectF r;
    path->GetBounds(&r);
    return r;
}

} // namespace

// ---------------------------------------------------------------- wall core

TEST(CorridorWallCore, FloorIsClippersUnionOfTheSegmentBands)
{
    std::mt19937 random(4801);
    std::uniform_real_distribution<float> coordinate(0.0f, 400.0f);
    std::uniform_int_distribution<int> width(10, 40);
    for (int trial = 0; trial < 60; ++trial) {
        std::vector<std::vector<PointF>> lines;
        Widths widths;
        const int segments = 1 + trial % 4;
        for (int s = 0; s < segments; ++s) {
            std::vector<PointF> line;
            const int nodes = 2 + int(random() % 3);
            // Degenerate cases users make: a segment starting at the last one's end, an identical
            // copy, a collinear overlap along the previous segment, a node on another's edge.
            const int kind = s == 0 ? 0 : int(random() % 5);
            if (kind == 1) {
                line.push_back(lines.back().back());
            } else if (kind == 2) {
                lines.push_back(lines.back());
                widths.push_back(widths.back());
                continue;
            } else if (kind == 3) {
                const PointF a = lines.back()[0], b = lines.back()[1];
                line = {PointF(a.X + (b.X - a.X) * 0.25f, a.Y + (b.Y - a.Y) * 0.25f),
                        PointF(a.X + (b.X - a.X) * 0.75f, a.Y + (b.Y - a.Y) * 0.75f)};
            } else if (kind == 4) {
                const PointF a = lines.back()[0], b = lines.back()[1];
                line.push_back(PointF((a.X + b.X) / 2.0f, (a.Y + b.Y) / 2.0f));
            }
            while (static_cast<int>(line.size()) < nodes) {
                const PointF p(coordinate(random), coordinate(random));
                // Pieces long enough that no band is a crumb the union drops.
                if (line.empty() || itemfigures::Distance(line.back(), p) > 60.0)
                    line.push_back(p);
            }
            lines.push_back(line);
            widths.push_back(width(random));
        }
        CCorridorItem c;
        SetRecord(c);
        SetLines(c, lines);
        GraphicsPath floor, band;
        c.GetWallCorePath(nullptr, &floor, &band, 1.0, widths);
        double area = 0.0, length = 0.0;
        ClipperFloor(lines, widths, area, length);
        // The product offsets on a grid of a fifth of a pixel and flattens at 0.25.
        EXPECT_NEAR(NetArea(&floor), area, 0.15 * length + 0.002 * area) << "trial " << trial;
    }
}

TEST(CorridorWallCore, SquareEndsMeetWithoutFillAndTheBandFollowsTheOutline)
{
    CCorridorItem c;
    SetRecord(c);
    // Two 20-wide segments meeting end to end at a right angle: the outer corner stays open.
    SetLines(c, {{PointF(0, 0), PointF(100, 0)}, {PointF(100, 0), PointF(100, 100)}});
    GraphicsPath floor, band;
    c.GetWallCorePath(nullptr, &floor, &band, 1.0, {20, 20});
    EXPECT_NEAR(NetArea(&floor), 2000.0 + 2000.0 - 100.0, 2.0);
    EXPECT_FALSE(floor.IsVisible(PointF(105, -5)));
    EXPECT_TRUE(floor.IsVisible(PointF(95, 5)));
    // Inward then outward by half the wall (6): the band holds both, in that order.
    const std::vector<Fig> edges = Figures(&band);
    ASSERT_EQ(edges.size(), 2u);
    GraphicsPath inward, outward;
    SetFigures(inward, {edges[0]});
    SetFigures(outward, {edges[1]});
    const RectF in = BoundsOf(&inward), out = BoundsOf(&outward);
    EXPECT_NEAR(in.X, 3.0, 0.01);
    EXPECT_NEAR(in.Y, -7.0, 0.01);
    EXPECT_NEAR(out.X, -3.0, 0.01);
    EXPECT_NEAR(out.Y, -13.0, 0.01);
    EXPECT_NEAR(out.GetRight(), 113.0, 0.01);

    // Scale 2 doubles both outputs about the origin and leaves the centre line.
    GraphicsPath floor2, band2;
    c.GetWallCorePath(nullptr, &floor2, &band2, 2.0, {20, 20});
    EXPECT_NEAR(NetArea(&floor2), 4.0 * NetArea(&floor), 8.0);
    const RectF b2 = BoundsOf(&band2), b1 = BoundsOf(&band);
    EXPECT_NEAR(b2.X, 2.0 * b1.X, 0.01);
    EXPECT_NEAR(b2.GetBottom(), 2.0 * b1.GetBottom(), 0.01);
    EXPECT_EQ(BoundsOf(c.itemPath).Width, 100.0f);

    // The short overload takes the corridor's widths; a list shorter than the segments carries
    // its last width on, an empty one takes the record's Size (20).
    for (const Widths& w : {Widths{20}, Widths{}, Widths{20, 20}}) {
        c.SetPathStartWidths(w);
        GraphicsPath f;
        c.GetWallCorePath(nullptr, &f, nullptr, 1.0);
        EXPECT_NEAR(NetArea(&f), 3900.0, 2.0) << w.size();
    }
}

// The floor asked for alone is, point for point, the floor made along with the wall band, at
// every scale, over seeded corridors, and goes after what the path already holds.
TEST(CorridorWallCore, TheFloorAloneIsTheFloorMadeWithTheBand)
{
    std::mt19937 random(4802);
    std::uniform_real_distribution<float> coordinate(0.0f, 300.0f);
    std::uniform_int_distribution<int> width(8, 40);
    for (int trial = 0; trial < 24; ++trial) {
        std::vector<std::vector<PointF>> lines;
        Widths widths;
        for (int s = 1 + trial % 3; s > 0; --s) {
            std::vector<PointF> line;
            for (int n = 2 + int(random() % 4); n > 0; --n)
                line.emplace_back(coordinate(random), coordinate(random));
            lines.push_back(line);
            widths.push_back(width(random));
        }
        CCorridorItem c;
        SetRecord(c);
        c.properties.m_walls.m_size = 2 + trial % 9;
        SetLines(c, lines);
        for (const double scale : {1.0, 0.5, 2.5}) {
            GraphicsPath alone, withBand, band;
            alone.AddLine(-4.0f, -4.0f, -1.0f, -2.0f);
            withBand.AddLine(-4.0f, -4.0f, -1.0f, -2.0f);
            c.GetWallCorePath(nullptr, &alone, nullptr, scale, widths);
            c.GetWallCorePath(nullptr, &withBand, &band, scale, widths);
            ASSERT_GT(band.GetPointCount(), 0) << "trial " << trial;
            const std::vector<Fig> a = Figures(&alone), b = Figures(&withBand);
            ASSERT_EQ(a.size(), b.size()) << "trial " << trial << ", scale " << scale;
            for (size_t f = 0; f < a.size(); ++f) {
                ASSERT_EQ(a[f].points.size(), b[f].points.size()) << "trial " << trial << ", scale " << scale;
                for (size_t i = 0; i < a[f].points.size(); ++i) {
                    ASSERT_EQ(a[f].points[i].X, b[f].points[i].X) << "trial " << trial << ", figure " << f;
                    ASSERT_EQ(a[f].points[i].Y, b[f].points[i].Y) << "trial " << trial << ", figure " << f;
                }
                ASSERT_EQ(a[f].types, b[f].types) << "trial " << trial << ", figure " << f;
            }
        }
    }
}

namespace {

// A seeded corridor of the shapes users draw, degenerate ones among them.
std::vector<std::vector<PointF>> SeededLines(std::mt19937& random, int trial)
{
    std::uniform_real_distribution<float> coordinate(0.0f, 300.0f);
    std::vector<std::vector<PointF>> lines;
    for (int s = 1 + trial % 3; s > 0; --s) {
        std::vector<PointF> line;
        for (int n = 2 + int(random() % 4); n > 0; --n)
            line.emplace_back(coordinate(random), coordinate(random));
        switch ((trial + s) % 5) {
        case 0:  // a doubled node
            line.insert(line.begin() + 1, line[1]);
            break;
        case 1:  // a leg of no length: a segment of one place
            line.assign(2, line[0]);
            break;
        case 2:  // a U-turn back over the last leg
            line.push_back(line[line.size() - 2]);
            break;
        case 3:  // a segment crossing itself
            line = {PointF(0, 0), PointF(200, 200), PointF(200, 0), PointF(0, 200)};
            break;
        default:
            break;
        }
        lines.push_back(line);
    }
    return lines;
}

// Bit for bit: the points' coordinates and the types.
void ExpectSamePath(GraphicsPath* got, GraphicsPath* want, const std::string& where)
{
    const std::vector<PointF> a = PointsOf(got), b = PointsOf(want);
    ASSERT_EQ(a.size(), b.size()) << where;
    EXPECT_TRUE(a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(PointF)) == 0) << where;
    EXPECT_EQ(TypesOf(got), TypesOf(want)) << where;
}

} // namespace

// The corridor keeps its wall core between calls: after each change made in place (the centre
// line's path edited, a width, the record's Size, the wall, another centre line asked for in
// between) it gives, bit for bit, what a corridor that never built one makes of the same input,
// floor alone or with the band, at two scales, over seeded corridors with doubled nodes, legs of
// no length, U-turns and crossings.
TEST(CorridorWallCore, AKeptWallCoreIsTheOneBuiltAfresh)
{
    std::mt19937 random(4803);
    struct Change {
        const char* what;
        void (*apply)(CCorridorItem&);
    };
    const Change changes[] = {
        {"nothing", [](CCorridorItem&) {}},
        {"a node moved in the same path",
         [](CCorridorItem& c) {
             std::vector<Fig> f = Figures(c.itemPath);
             f[0].points.back().X += 0.5f;
             SetFigures(*c.itemPath, f);
         }},
        {"the node moved back",
         [](CCorridorItem& c) {
             std::vector<Fig> f = Figures(c.itemPath);
             f[0].points.back().X -= 0.5f;
             SetFigures(*c.itemPath, f);
         }},
        {"a width changed in place", [](CCorridorItem& c) { c.pathStartWidths[0] += 3; }},
        {"the widths emptied", [](CCorridorItem& c) { c.pathStartWidths.clear(); }},
        {"the record's Size changed", [](CCorridorItem& c) { c.properties.m_size += 4; }},
        {"the wall made thicker", [](CCorridorItem& c) { c.properties.m_walls.m_size += 2; }},
        {"a segment added",
         [](CCorridorItem& c) {
             std::vector<Fig> f = Figures(c.itemPath);
             f.push_back(Poly({f[0].points[0], PointF(f[0].points[0].X + 40.0f, f[0].points[0].Y - 70.0f)}));
             SetFigures(*c.itemPath, f);
             c.pathStartWidths.push_back(14);
         }},
    };
    for (int trial = 0; trial < 20; ++trial) {
        const std::vector<std::vector<PointF>> lines = SeededLines(random, trial);
        CCorridorItem c;
        SetRecord(c);
        c.properties.m_walls.m_size = 2 + trial % 7;
        SetLines(c, lines);
        c.SetPathStartWidths(Widths(lines.size(), 10 + 3 * trial % 20));
        // Another centre line, as a drawing moved to its own bitmap asks for.
        GraphicsPath moved;
        moved.AddPath(c.itemPath, FALSE);
        Matrix shift;
        shift.Translate(-13.25f, 7.5f);
        moved.Transform(&shift);
        for (const Change& change : changes) {
            change.apply(c);
            for (GraphicsPath* centre : {static_cast<GraphicsPath*>(nullptr), &moved, c.itemPath}) {
                for (const double scale : {1.0, 2.5}) {
                    const std::string where = std::string(change.what) + ", trial " + std::to_string(trial) +
                                              ", scale " + std::to_string(scale) +
                                              (centre == &moved ? ", moved centre" : "");
                    CCorridorItem fresh;
                    fresh.properties = c.properties;
                    GraphicsPath* line = centre == nullptr ? c.itemPath : centre;
                    GraphicsPath wantAlone, wantFloor, wantBand;
                    fresh.GetWallCorePath(line, &wantAlone, nullptr, scale, c.pathStartWidths);
                    CCorridorItem other;
                    other.properties = c.properties;
                    other.GetWallCorePath(line, &wantFloor, &wantBand, scale, c.pathStartWidths);

                    GraphicsPath alone, floor, band;
                    c.GetWallCorePath(centre, &alone, nullptr, scale);
                    c.GetWallCorePath(centre, &floor, &band, scale);
                    ExpectSamePath(&alone, &wantAlone, where + ", floor alone");
                    ExpectSamePath(&floor, &wantFloor, where + ", floor");
                    ExpectSamePath(&band, &wantBand, where + ", band");
                }
            }
        }
    }
}

// ---------------------------------------------------------------- columns

namespace {

struct ColumnCase {
    const char* what;
    Fig centre;
    std::vector<PointF> nodes;        // the click figure
    size_t node;                      // the node whose column pair is checked (index in the row)
    PointF left, right;               // expected
    double angle;
};

constexpr double kPi = 3.14159265358979323846;
constexpr double kRoot2 = 1.41421356237309504880;

Fig Figure(std::vector<PointF> points, std::vector<BYTE> types)
{
    Fig f;
    f.points = std::move(points);
    f.types = std::move(types);
    return f;
}

// The rows of a corridor of one segment (width 20: h = 10), no inside path.
void Columns(const Fig& centre, const std::vector<PointF>& nodes, std::vector<PointF>& row,
             std::vector<double>& angles, double scale = 1.0, Widths widths = {20})
{
    CCorridorItem c;
    SetRecord(c);
    GraphicsPath centrePath, clickPath;
    SetFigures(centrePath, {centre});
    SetFigures(clickPath, {Poly(nodes)});
    std::vector<std::vector<PointF>> rows;
    std::vector<std::vector<double>> angleRows;
    c.GetWallColumnsPath(&centrePath, &clickPath, nullptr, &rows, &angleRows, scale, widths);
    ASSERT_EQ(rows.size(), 1u);
    ASSERT_EQ(angleRows.size(), 1u);
    row = rows[0];
    angles = angleRows[0];
}

bool Close(const PointF& a, const PointF& b, double tol = 1e-3)
{
    return std::fabs(double(a.X) - b.X) <= tol && std::fabs(double(a.Y) - b.Y) <= tol;
}

} // namespace

TEST(CorridorColumns, OneRowPerCaseOfTheNodeTable)
{
    const float r = static_cast<float>(10.0 / kRoot2);
    // Curves along +x then turning to +y, and the pieces of a right angle at (100, 0).
    const Fig lineLine = Poly({PointF(0, 0), PointF(100, 0), PointF(100, 100)});
    const Fig lineCurve = Figure({PointF(0, 0), PointF(100, 0), PointF(100, 50), PointF(100, 80), PointF(100, 100)},
                                 {S, L, B, B, B});
    const Fig curveFirst = Figure({PointF(0, 0), PointF(50, 0), PointF(100, 50), PointF(100, 100)}, {S, B, B, B});
    const Fig curveLine = Figure({PointF(0, 0), PointF(30, 0), PointF(70, 0), PointF(100, 0), PointF(100, 100)},
                                 {S, B, B, B, L});
    const Fig curveCurve = Figure({PointF(0, 0), PointF(30, 0), PointF(70, 0), PointF(100, 0), PointF(100, 30),
                                   PointF(100, 70), PointF(100, 100)},
                                  {S, B, B, B, B, B, B});
    const Fig twoCurves = Figure({PointF(0, 0), PointF(20, 0), PointF(40, 10), PointF(60, 10), PointF(80, 10),
                                  PointF(100, 0), PointF(120, 0)},
                                 {S, B, B, B, B, B, B});
    const CBezierCurve second(PointF(20, 0), PointF(40, 10), PointF(60, 10), PointF(80, 10));
    const PointF n8 = second.Normal(0.0);

    const std::vector<ColumnCase> cases{
        {"1: a line's last node", Poly({PointF(0, 0), PointF(100, 0)}), {PointF(0, 0), PointF(100, 0)}, 1,
         PointF(100, -10), PointF(100, 10), 0.0},
        {"2: a start before a line", Poly({PointF(0, 0), PointF(0, 100)}), {PointF(0, 0), PointF(0, 100)}, 0,
         PointF(10, 0), PointF(-10, 0), kPi / 2},
        {"3: two lines at a right angle (mitre, h * sqrt 2)", lineLine, lineLine.points, 1, PointF(110, -10),
         PointF(90, 10), kPi / 4},
        {"4: a line into a curve (mitre through the curve's midpoint)", lineCurve,
         {PointF(0, 0), PointF(100, 0), PointF(100, 100)}, 1, PointF(110, -10), PointF(90, 10), kPi / 4},
        {"5: a first curve", curveFirst, {PointF(0, 0), PointF(100, 100)}, 0, PointF(0, -10), PointF(0, 10), 0.0},
        {"6: a last curve", curveFirst, {PointF(0, 0), PointF(100, 100)}, 1, PointF(110, 100), PointF(90, 100),
         kPi / 2},
        {"7: a curve into a line (plain offset h)", curveLine, {PointF(0, 0), PointF(100, 0), PointF(100, 100)}, 1,
         PointF(100 + r, -r), PointF(100 - r, r), kPi / 4},
        {"8: a curve at a node among its first points", twoCurves, {PointF(20, 0), PointF(120, 0)}, 0,
         PointF(20 - 10 * n8.X, -10 * n8.Y), PointF(20 + 10 * n8.X, 10 * n8.Y), second.Angle(0.0)},
        {"9: two curves at a right angle (h / cos)", curveCurve, {PointF(0, 0), PointF(100, 0), PointF(100, 100)}, 1,
         PointF(110, -10), PointF(90, 10), kPi / 4},
        {"smooth: three nodes on a line", Poly({PointF(0, 0), PointF(50, 0), PointF(100, 0)}),
         {PointF(0, 0), PointF(50, 0), PointF(100, 0)}, 1, PointF(50, -10), PointF(50, 10), 0.0},
        // Mended: parallel offset lines (and a cosine of 0) give the plain offset, not the map origin.
        {"U-turn of lines", Poly({PointF(0, 0), PointF(100, 0), PointF(50, 0)}),
         {PointF(0, 0), PointF(100, 0), PointF(50, 0)}, 1, PointF(110, 0), PointF(90, 0), kPi / 2},
        {"U-turn of curves",
         Figure({PointF(0, 0), PointF(30, 0), PointF(70, 0), PointF(100, 0), PointF(70, 0), PointF(30, 0),
                 PointF(0, 5)},
                {S, B, B, B, B, B, B}),
         {PointF(0, 0), PointF(100, 0), PointF(0, 5)}, 1, PointF(110, 0), PointF(90, 0), kPi / 2},
    };
    for (const ColumnCase& k : cases) {
        std::vector<PointF> row;
        std::vector<double> angles;
        Columns(k.centre, k.nodes, row, angles);
        const size_t count = row.size() / 2;
        ASSERT_GT(count, k.node) << k.what;
        ASSERT_EQ(angles.size(), row.size()) << k.what;
        const PointF left = row[k.node], right = row[row.size() - 1 - k.node];
        EXPECT_TRUE(Close(left, k.left)) << k.what << ": left " << left.X << "," << left.Y;
        EXPECT_TRUE(Close(right, k.right)) << k.what << ": right " << right.X << "," << right.Y;
        EXPECT_NEAR(angles[k.node], k.angle, 1e-6) << k.what;
        EXPECT_NEAR(angles[row.size() - 1 - k.node], k.angle, 1e-6) << k.what;
    }
}

TEST(CorridorColumns, NormalsThatDifferByRoundingAreSmooth)
{
    // Three nodes in a straight line whose two pieces' normals differ in the last bit.
    const PointF a(134.36424255371094f, 847.4337158203125f), b(187.11917114257812f, 798.447509765625f),
        c(239.87408447265625f, 749.4613037109375f);
    const CBezierCurve in(a, a, b, b), out(b, b, c, c);
    ASSERT_FALSE(itemfigures::Same(in.Normal(1.0), out.Normal(0.0)));
    std::vector<PointF> row;
    std::vector<double> angles;
    Columns(Poly({a, b, c}), {a, b, c}, row, angles);
    ASSERT_EQ(row.size(), 6u);
    const PointF n = in.Normal(1.0);
    EXPECT_TRUE(Close(row[1], PointF(b.X - 10 * n.X, b.Y - 10 * n.Y)));
    EXPECT_TRUE(Close(row[4], PointF(b.X + 10 * n.X, b.Y + 10 * n.Y)));
    EXPECT_NEAR(angles[1], in.Angle(1.0), 1e-12);
}

TEST(CorridorColumns, RowOrderShortArmsAndScale)
{
    // A straight piece: left start, left end, right end, right start; the angle four times.
    std::vector<PointF> row;
    std::vector<double> angles;
    Columns(Poly({PointF(0, 0), PointF(100, 0)}), {PointF(0, 0), PointF(100, 0)}, row, angles);
    const std::vector<PointF> straight{PointF(0, -10), PointF(100, -10), PointF(100, 10), PointF(0, 10)};
    ASSERT_EQ(row.size(), 4u);
    for (size_t i = 0; i < 4; ++i)
        EXPECT_TRUE(Close(row[i], straight[i])) << i;
    EXPECT_EQ(angles, std::vector<double>(4, 0.0));

    // Three nodes: the angles in node order, then reversed.
    const Fig bent = Poly({PointF(0, 0), PointF(100, 0), PointF(100, 100)});
    Columns(bent, bent.points, row, angles);
    ASSERT_EQ(angles.size(), 6u);
    EXPECT_EQ(angles[0], angles[5]);
    EXPECT_EQ(angles[1], angles[4]);
    EXPECT_EQ(angles[2], angles[3]);
    EXPECT_NEAR(angles[2], kPi / 2, 1e-9);
    EXPECT_NEAR(itemfigures::Distance(row[1], PointF(100, 0)), 10.0 * kRoot2, 1e-3);

    // Scale 2 doubles the points about the origin; the angles stay.
    std::vector<PointF> scaled;
    std::vector<double> scaledAngles;
    Columns(bent, bent.points, scaled, scaledAngles, 2.0);
    for (size_t i = 0; i < row.size(); ++i)
        EXPECT_TRUE(Close(scaled[i], PointF(row[i].X * 2, row[i].Y * 2))) << i;
    EXPECT_EQ(scaledAngles, angles);

    // Short control arms: the first normal at 0.02 (arm 1 or less), the last at 0.98 (arm 5 or less).
    const Fig shortArms = Figure({PointF(0, 0), PointF(1, 0), PointF(96, 50), PointF(100, 50)}, {S, B, B, B});
    const CBezierCurve curve(PointF(0, 0), PointF(1, 0), PointF(96, 50), PointF(100, 50));
    Columns(shortArms, {PointF(0, 0), PointF(100, 50)}, row, angles);
    ASSERT_EQ(row.size(), 4u);
    const PointF n0 = curve.Normal(0.02), n1 = curve.Normal(0.98);
    EXPECT_TRUE(Close(row[0], PointF(-10 * n0.X, -10 * n0.Y)));
    EXPECT_TRUE(Close(row[1], PointF(100 - 10 * n1.X, 50 - 10 * n1.Y)));
    EXPECT_NEAR(angles[0], curve.Angle(0.02), 1e-9);
    EXPECT_NEAR(angles[1], curve.Angle(0.98), 1e-9);
    EXPECT_GT(std::fabs(curve.Angle(0.02) - curve.Angle(0.0)), 1e-3);  // the parameter matters

    // A width of 30 gives h = 15; a missing width takes the last one.
    Columns(Poly({PointF(0, 0), PointF(100, 0)}), {PointF(0, 0), PointF(100, 0)}, row, angles, 1.0, {30});
    EXPECT_TRUE(Close(row[0], PointF(0, -15)));
}

TEST(CorridorColumns, SharedNodesLastNodesInsideAndUnequalFigureCounts)
{
    CCorridorItem c;
    SetRecord(c);
    // A T-junction: segment 0 ends on a node in the middle of segment 1, whose ends are open.
    SetLines(c, {{PointF(0, 0), PointF(100, 0)}, {PointF(100, -100), PointF(100, 0), PointF(100, 100)}});
    c.SetPathStartWidths({20});  // fewer widths than segments: the second takes 20 as well
    GraphicsPath inside;
    c.GetPerimeterPath(&inside, PERIMETER_INNER);
    std::vector<std::vector<PointF>> rows;
    std::vector<std::vector<double>> angles;
    c.GetWallColumnsPath(c.itemPath, c.GetItemClickPath(), &inside, &rows, &angles, 1.0, c.GetPathStartWidths());
    ASSERT_EQ(rows.size(), 2u);
    // Segment 0: its last node lies inside the floor, so only its start stands.
    ASSERT_EQ(rows[0].size(), 2u);
    EXPECT_TRUE(Close(rows[0][0], PointF(0, -10)));
    EXPECT_TRUE(Close(rows[0][1], PointF(0, 10)));
    // Segment 1: its middle node is shared; both ends stand.
    ASSERT_EQ(rows[1].size(), 4u);
    const std::vector<PointF> open{PointF(110, -100), PointF(110, 100), PointF(90, 100), PointF(90, -100)};
    for (size_t i = 0; i < 4; ++i)
        EXPECT_TRUE(Close(rows[1][i], open[i])) << i;

    // Without an inside path a last node stands, shared or not.
    rows.clear();
    angles.clear();
    c.GetWallColumnsPath(c.itemPath, c.GetItemClickPath(), nullptr, &rows, &angles, 1.0, {20});
    EXPECT_EQ(rows[0].size(), 4u);
    EXPECT_EQ(rows[1].size(), 4u);

    // Rows for the common figures only, in whichever path has fewer.
    GraphicsPath oneClick;
    SetFigures(oneClick, {Poly({PointF(0, 0), PointF(100, 0)})});
    rows.clear();
    angles.clear();
    c.GetWallColumnsPath(c.itemPath, &oneClick, nullptr, &rows, &angles, 1.0, {20});
    EXPECT_EQ(rows.size(), 1u);
    EXPECT_EQ(angles.size(), 1u);

    // A node missing from the centre line gets nothing, nor do the nodes after it.
    GraphicsPath strayClick;
    SetFigures(strayClick, {Poly({PointF(0, 0), PointF(50, 50), PointF(100, 0)})});
    rows.clear();
    angles.clear();
    GraphicsPath firstOnly;
    SetFigures(firstOnly, {Poly({PointF(0, 0), PointF(100, 0)})});
    c.GetWallColumnsPath(&firstOnly, &strayClick, nullptr, &rows, &angles, 1.0, {20});
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].size(), 2u);
}
