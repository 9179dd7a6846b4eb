// CCorridorItem: the floor outline and wall band built from the centre line and the segment
// widths, and the wall columns at the drawn nodes.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <unordered_map>

#include "geometry/BezierCurve.h"
#include "items/core/ItemPathFigures.h"
#include "items/dungeon/CorridorItem.h"

using namespace Gdiplus;

namespace {

// Normals closer than this on both axes count as one (a smooth node): they differ by rounding.
constexpr double kSmoothTolerance = 1e-5;

void ScalePath(GraphicsPath* path, double scale)
{
    if (scale == 1.0 || path->GetPointCount() == 0)
        return;
    Matrix m;
    m.Scale(static_cast<REAL>(scale), static_cast<REAL>(scale));
    path->Transform(&m);
}

// Appends a copy of the path scaled by scale about the origin (nothing for an empty path).
void AppendScaled(GraphicsPath* to, const GraphicsPath* path, double scale)
{
    if (path->GetPointCount() == 0)
        return;
    if (scale == 1.0) {
        to->AddPath(path, FALSE);
        return;
    }
    GraphicsPath copy;
    copy.AddPath(path, FALSE);
    ScalePath(&copy, scale);
    to->AddPath(&copy, FALSE);
}

// The exact coordinates of a point as one hash key.
std::uint64_t KeyOf(const PointF& p)
{
    std::uint32_t x, y;
    // -0 and +0 are one coordinate.
    const float fx = p.X == 0.0f ? 0.0f : p.X, fy = p.Y == 0.0f ? 0.0f : p.Y;
    std::memcpy(&x, &fx, sizeof x);
    std::memcpy(&y, &fy, sizeof y);
    return (std::uint64_t(x) << 32) | y;
}

int KindAt(const std::vector<BYTE>& types, size_t k) { return types[k] & PathPointTypePathTypeMask; }

// Where a column pair stands at a node: the unit normal, the distance to each side, the wall's
// direction there.
struct Column {
    double nx = 0.0, ny = 0.0;
    double d = 0.0;
    double angle = 0.0;
};

CBezierCurve LinePiece(const PointF& a, const PointF& b) { return CBezierCurve(a, a, b, b); }

CBezierCurve CurveAt(const std::vector<PointF>& p, size_t first)
{
    return CBezierCurve(p[first], p[first + 1], p[first + 2], p[first + 3]);
}

Column Plain(const CBezierCurve& piece, double t, double h)
{
    const PointF n = piece.Normal(t);
    return {n.X, n.Y, h, piece.Angle(t)};
}

// The piece's offset line at h: through its midpoint moved along its mid normal, running
// perpendicular to that normal.
void OffsetLine(const CBezierCurve& piece, double h, double& px, double& py, double& dx, double& dy)
{
    const double mx = 0.125 * piece.P0.X + 0.375 * piece.P1.X + 0.375 * piece.P2.X + 0.125 * piece.P3.X;
    const double my = 0.125 * piece.P0.Y + 0.375 * piece.P1.Y + 0.375 * piece.P2.Y + 0.125 * piece.P3.Y;
    const PointF n = piece.Normal(0.5);
    px = mx + n.X * h;
    py = my + n.Y * h;
    dx = n.Y;
    dy = -n.X;
}

// The distance from the node to the crossing of the two pieces' offset lines; h when the lines
// do not cross (parallel: a straight run or a U-turn).
double MitreDistance(const CBezierCurve& in, const CBezierCurve& out, const PointF& node, double h)
{
    double ax, ay, adx, ady, bx, by, bdx, bdy;
    OffsetLine(in, h, ax, ay, adx, ady);
    OffsetLine(out, h, bx, by, bdx, bdy);
    const double cross = adx * bdy - ady * bdx;
    if (std::fabs(cross) < 1e-12)
        return h;
    const double t = ((bx - ax) * bdy - (by - ay) * bdx) / cross;
    const double x = ax + adx * t, y = ay + ady * t;
    if (!std::isfinite(x) || !std::isfinite(y))
        return h;
    return std::hypot(x - node.X, y - node.Y);
}

enum class CornerOffset { Mitre, Plain, Cosine };

// The column of a node between an incoming and an outgoing piece: the normals' difference turned
// a quarter, or the incoming normal where the two agree.
Column Corner(const CBezierCurve& in, const CBezierCurve& out, const PointF& node, double h, CornerOffset rule)
{
    const PointF nA = in.Normal(1.0), nBl = out.Normal(0.0);
    // Line pieces are (X, X, Y, Y): their normal is the same along them.
    const double Dx = double(nA.X) - nBl.X, Dy = double(nA.Y) - nBl.Y;
    if (std::fabs(Dx) <= kSmoothTolerance && std::fabs(Dy) <= kSmoothTolerance)
        return {nA.X, nA.Y, h, in.Angle(1.0)};
    const double len = std::hypot(Dx, Dy);
    Column c{-Dy / len, Dx / len, h, std::atan2(Dy, Dx)};
    if (rule == CornerOffset::Mitre) {
        c.d = MitreDistance(in, out, node, h);
    } else if (rule == CornerOffset::Cosine) {
        // At a U-turn the cosine is 0: the plain offset stands in.
        const double cosine = std::cos((in.Angle(1.0) - out.Angle(0.0)) * 0.5);
        c.d = std::fabs(cosine) > 1e-9 ? h / cosine : h;
    }
    return c;
}

// The column at node k of a figure by the kind of its pieces; next receives where the search for
// the next node starts. False when the figure's pieces around k are incomplete.
bool ColumnAt(const std::vector<PointF>& p, const std::vector<BYTE>& types, size_t k, double h, Column& col,
              size_t& next)
{
    const size_t n = p.size();
    const int t = KindAt(types, k);
    const bool last = k + 1 == n;
    const bool nextLine = !last && KindAt(types, k + 1) == PathPointTypeLine;
    const bool nextCurve = !last && KindAt(types, k + 1) == PathPointTypeBezier;
    if ((t == PathPointTypeStart || t == PathPointTypeLine) && last) {
        if (n < 2)
            return false;
        const CBezierCurve piece = LinePiece(p[n - 2], p[n - 1]);
        col = Plain(piece, 0.0, h);
        next = n;
        return true;
    }
    if (t == PathPointTypeBezier && last) {
        if (n < 4)
            return false;
        const CBezierCurve piece = CurveAt(p, n - 4);
        const double u = itemfigures::Distance(p[n - 2], p[n - 1]) > 5.0 ? 1.0 : 0.98;
        col = Plain(piece, u, h);
        next = n;
        return true;
    }
    if (t == PathPointTypeStart && nextLine) {
        col = Plain(LinePiece(p[k], p[k + 1]), 0.0, h);
        next = k + 1;
        return true;
    }
    if (t == PathPointTypeLine && nextLine) {
        col = Corner(LinePiece(p[k - 1], p[k]), LinePiece(p[k], p[k + 1]), p[k], h, CornerOffset::Mitre);
        next = k + 1;
        return true;
    }
    if ((t == PathPointTypeStart || t == PathPointTypeLine) && nextCurve) {
        if (k + 3 >= n)
            return false;
        if (k >= 1) {
            col = Corner(LinePiece(p[k - 1], p[k]), CurveAt(p, k), p[k], h, CornerOffset::Mitre);
        } else {
            const double u = itemfigures::Distance(p[0], p[1]) > 1.0 ? 0.0 : 0.02;
            col = Plain(CurveAt(p, 0), u, h);
        }
        next = k + 3;
        return true;
    }
    if (t == PathPointTypeBezier && nextLine) {
        if (k < 3)
            return false;
        col = Corner(CurveAt(p, k - 3), LinePiece(p[k], p[k + 1]), p[k], h, CornerOffset::Plain);
        next = k + 1;
        return true;
    }
    if (t == PathPointTypeBezier) {
        if (k + 3 >= n)
            return false;
        if (k < 3)
            col = Plain(CurveAt(p, k), 0.0, h);
        else
            col = Corner(CurveAt(p, k - 3), CurveAt(p, k), p[k], h, CornerOffset::Cosine);
        next = k + 3;
        return true;
    }
    return false;
}

} // namespace

void CCorridorItem::BuildFloor(GraphicsPath* centre, GraphicsPath* floor, const std::vector<int>& widths)
{
    // Figures without points keep their index: the widths go by the centre line's figures.
    const std::vector<itemfigures::Figure> figures = itemfigures::ReadFigures(centre);
    Pen pen(Color(255, 0, 0, 0), 1.0f);
    pen.SetLineJoin(LineJoinMiter);
    pen.SetStartCap(LineCapFlat);
    pen.SetEndCap(LineCapFlat);
    for (size_t i = 0; i < figures.size(); ++i) {
        if (figures[i].Empty())
            continue;
        GraphicsPath band(figures[i].points.data(), figures[i].types.data(), figures[i].Count());
        pen.SetWidth(static_cast<REAL>(SegmentWidth(widths, i)));
        Widen(&band, &pen, false, 0.25);
        floor->AddPath(&band, FALSE);
    }
    if (floor->GetPointCount() > 0)
        UnionAll(floor, 0.25, ClipperLib::pftPositive, false);
}

// What a wall core is made from (the centre line's points and types bit for bit, the widths,
// the record's Size they fall back on, the wall's thickness, whether large unions take their
// shortcut) and what it gives, unscaled.
struct CCorridorItem::WallCore {
    std::vector<PointF> points;
    std::vector<BYTE> types;
    std::vector<int> widths;
    int size = 0;
    int wall = 0;
    bool shortcuts = true;

    GraphicsPath outline;
    bool banded = false;  // inward and outward made
    GraphicsPath inward, outward;

    bool MadeFrom(const WallCore& other) const
    {
        return size == other.size && wall == other.wall && shortcuts == other.shortcuts && widths == other.widths &&
               types == other.types && points.size() == other.points.size() &&
               (points.empty() || std::memcmp(points.data(), other.points.data(), points.size() * sizeof(PointF)) == 0);
    }
};

const CCorridorItem::WallCore& CCorridorItem::WallCoreOf(GraphicsPath* centre, const std::vector<int>& widths,
                                                         bool band)
{
    auto asked = std::make_shared<WallCore>();
    const INT count = centre->GetPointCount();
    if (count > 0) {
        asked->points.resize(size_t(count));
        asked->types.resize(size_t(count));
        centre->GetPathPoints(asked->points.data(), count);
        centre->GetPathTypes(asked->types.data(), count);
    }
    asked->widths = widths;
    asked->size = properties.m_size;
    asked->wall = properties.m_walls.m_size;
    asked->shortcuts = ShortcutsAllowed();

    if (wallCores[1] && wallCores[1]->MadeFrom(*asked))
        std::swap(wallCores[0], wallCores[1]);
    if (!wallCores[0] || !wallCores[0]->MadeFrom(*asked)) {
        BuildFloor(centre, &asked->outline, widths);
        wallCores[1] = std::move(wallCores[0]);
        wallCores[0] = std::move(asked);
    }
    WallCore& core = *wallCores[0];
    // The wall band's two offsets of the floor, only once the band is asked for.
    if (band && !core.banded) {
        core.banded = true;
        if (core.outline.GetPointCount() > 0) {
            core.inward.AddPath(&core.outline, FALSE);
            OffsetPathClipper(&core.inward, -core.wall, ClipperLib::jtMiter, ClipperLib::etClosedPolygon, 5.0, 0.25);
            core.outward.AddPath(&core.outline, FALSE);
            OffsetPathClipper(&core.outward, core.wall, ClipperLib::jtMiter, ClipperLib::etClosedPolygon, 2.0, 0.25);
        }
    }
    return core;
}

void CCorridorItem::GetWallCorePath(GraphicsPath* centre, GraphicsPath* floor, GraphicsPath* band, double scale,
                                    std::vector<int> widths)
{
    if (centre == nullptr)
        centre = itemPath;
    const WallCore& core = WallCoreOf(centre, widths, band != nullptr);
    if (floor != nullptr)
        AppendScaled(floor, &core.outline, scale);
    if (band != nullptr) {
        AppendScaled(band, &core.inward, scale);
        AppendScaled(band, &core.outward, scale);
    }
}

void CCorridorItem::GetWallCorePath(GraphicsPath* centre, GraphicsPath* floor, GraphicsPath* band, double scale)
{
    GetWallCorePath(centre, floor, band, scale, pathStartWidths);
}

void CCorridorItem::GetWallColumnsPath(GraphicsPath* centre, GraphicsPath* click, GraphicsPath* inside,
                                       std::vector<std::vector<PointF>>* rows,
                                       std::vector<std::vector<double>>* angleRows, double scale,
                                       std::vector<int> widths)
{
    if (centre == nullptr || click == nullptr || rows == nullptr || angleRows == nullptr)
        return;
    std::vector<std::vector<PointF>> points, nodes;
    std::vector<std::vector<BYTE>> types, nodeTypes;
    GetPathDataFromMultiPath(centre, points, types);
    GetPathDataFromMultiPath(click, nodes, nodeTypes);

    // How often each node occurs among all the drawn nodes (counted up to 2), once per call.
    std::unordered_map<std::uint64_t, int> occurrences;
    for (const auto& figure : nodes)
        for (const PointF& c : figure) {
            int& count = occurrences[KeyOf(c)];
            if (count < 2)
                ++count;
        }

    const size_t segments = std::min(points.size(), nodes.size());
    for (size_t s = 0; s < segments; ++s) {
        rows->emplace_back();
        angleRows->emplace_back();
        const double h = SegmentWidth(widths, s) * 0.5;
        const std::vector<PointF>& P = points[s];
        const std::vector<BYTE>& T = types[s];
        const std::vector<PointF>& C = nodes[s];
        const size_t n = P.size();
        std::vector<PointF> L, R;
        std::vector<double> G;
        size_t a = 0;
        for (size_t ci = 0; ci < C.size(); ++ci) {
            const PointF c = C[ci];
            const bool shared = occurrences[KeyOf(c)] >= 2;
            size_t k = n;
            for (size_t j = a; j < n; ++j)
                if (itemfigures::Same(P[j], c)) {
                    k = j;
                    break;
                }
            if (k + 2 == n && itemfigures::Same(P[n - 1], c))
                k = n - 1;
            const bool found = k < n;
            if (!found)
                a = n;
            const bool lastNode = ci + 1 == C.size();
            if (!found)
                continue;
            if (lastNode && inside != nullptr && inside->IsVisible(c) != FALSE)
                continue;
            Column col;
            size_t next = n;
            const bool known = ColumnAt(P, T, k, h, col, next);
            a = next;
            if (!known || (shared && !lastNode))
                continue;
            L.emplace_back(static_cast<REAL>(c.X - col.nx * col.d), static_cast<REAL>(c.Y - col.ny * col.d));
            R.emplace_back(static_cast<REAL>(c.X + col.nx * col.d), static_cast<REAL>(c.Y + col.ny * col.d));
            G.push_back(col.angle);
        }
        if (L.empty() || R.empty())
            continue;
        std::vector<PointF>& row = rows->back();
        std::vector<double>& angles = angleRows->back();
        for (const PointF& p : L)
            row.push_back(itemfigures::Scaled(p, scale));
        angles = G;
        for (auto it = R.rbegin(); it != R.rend(); ++it)
            row.push_back(itemfigures::Scaled(*it, scale));
        angles.insert(angles.end(), G.rbegin(), G.rend());
    }
}
