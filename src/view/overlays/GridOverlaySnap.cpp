// Snapping to a grid's lines and cell centres, and paths of cells, in map pixels at scale 1.
#include "view/overlays/GridOverlay.h"

#include <cmath>
#include "gdiplus/Gdiplus.h"

using namespace Gdiplus;

namespace {

constexpr double kSqrt3 = 1.7320508075688772;
constexpr double kHalfSqrt3 = 0.8660254037844387;
// Just below one, as tan(pi / 4) comes out in double precision.
constexpr double kTan45 = 0.9999999999999999;
constexpr double kTan30 = 0.5773502691896256;

// The grid is centred in the map, and ox and oy are its left and top margins. The border counts as
// outside: with ox 50 and a map 1000 wide, X must lie strictly between 50 and 950.
struct Area {
    int ox = 0, oy = 0;
    bool Inside(PointF p, wxSize map) const
    {
        return ox < p.X && p.X < map.GetWidth() - ox && oy < p.Y && p.Y < map.GetHeight() - oy;
    }
};

Area GridArea(const CGridOptions& grid, wxSize map)
{
    // Integer halving drops an odd pixel, so 801 - 700 gives a margin of 50. A grid larger than
    // the map can give negative margins.
    return Area {(map.GetWidth() - grid.width) / 2, (map.GetHeight() - grid.height) / 2};
}

// Cube coordinates of a hex, fractional until RoundCube makes them whole. The rule q + r + s = 0
// must hold, since HexCentre reads just q and r.
struct Cube {
    double q = 0, r = 0, s = 0;
};

// The hex radius the cell lookups use: R = s / 2 for vertical hexes (truncated for edge
// snapping), the horizontal hex's own R otherwise.
double HexRadius(const CGridOptions& grid, bool edges)
{
    // Half the height is the distance from the centre to a flat side; dividing by sqrt(3) / 2
    // gives the distance to a corner, so 10 becomes about 11.55.
    if (grid.hexType == HEX_TYPE_HORIZONTAL)
        return (grid.unitHeight / 2) / kHalfSqrt3;
    return edges ? double(grid.unitHeight / 2) : grid.unitHeight * 0.5;
}

// Rounding each axis alone can break the zero sum, so the axis that moved furthest is rebuilt from
// the other two. (0.4, 0.4, -0.8) rounds to (0, 0, -1); q and r tie, r is rebuilt as 1, and the
// hex is (0, 1, -1).
Cube RoundCube(Cube c)
{
    Cube out {std::round(c.q), std::round(c.r), std::round(c.s)};
    const double dq = std::fabs(out.q - c.q), dr = std::fabs(out.r - c.r), ds = std::fabs(out.s - c.s);
    if (dq > dr && dq > ds)
        out.q = -out.r - out.s;
    else if (dr >= ds)
        out.r = -out.q - out.s;
    out.s = -out.q - out.r;
    return out;
}

// Inverse of HexCentre: both need the same R and the same origin hex, or a centre would not map
// back to its own cell. R is a divisor and must not be zero.
Cube HexCube(const CGridOptions& grid, double R, PointF local)
{
    Cube c;
    if (grid.hexType != HEX_TYPE_HORIZONTAL) {
        c.q = ((local.X - R * kSqrt3 / 2) * kSqrt3 / 3 - (local.Y - R) / 3) / R;
        c.r = (2 * (local.Y - R) / 3) / R;
    } else {
        const double x = local.X + R / 2;
        c.q = (2 * x / 3) / R;
        c.r = (local.Y * 0.5773502691896257 - x / 3) / R;
    }
    c.s = -c.q - c.r;
    return c;
}

PointF HexCentre(const CGridOptions& grid, double R, Cube c)
{
    // The r / 2 term shifts each row half a hex to the right: with R 10, row 0 starts at x 8.66
    // and row 1 at 17.32, 15 pixels lower.
    if (grid.hexType != HEX_TYPE_HORIZONTAL)
        return PointF(float(R * kSqrt3 / 2 + R * kSqrt3 * (c.q + c.r / 2)), float(R + 1.5 * R * c.r));
    return PointF(float(1.5 * R * c.q - R / 2), float((c.q / 2 + c.r) * R * kSqrt3));
}

// Distance of p from the infinite line through a and b, and the foot of the perpendicular.
bool LineProjection(PointF p, double ax, double ay, double bx, double by, double& distance, PointF& foot)
{
    const double dx = bx - ax, dy = by - ay, l2 = dx * dx + dy * dy;
    // Coinciding ends define no line; distance and foot stay unset and must not be read.
    if (l2 == 0)
        return false;
    // t is not clamped to 0..1, so the foot may fall past either end. For a = (0, 0), b = (10, 0)
    // and p = (15, 3), t is 1.5 and the foot is (15, 0).
    const double t = ((p.X - ax) * dx + (p.Y - ay) * dy) / l2;
    const double fx = ax + t * dx, fy = ay + t * dy;
    distance = std::hypot(p.X - fx, p.Y - fy);
    foot = PointF(float(fx), float(fy));
    return true;
}

// Tries the lines of one family in order; the first within reach moves the point.
template <class Line>
void SnapFamily(PointF& p, int count, double reach, Line line)
{
    for (int k = 0; k < count; ++k) {
        double ax, ay, bx, by, distance;
        line(k, ax, ay, bx, by);
        PointF foot;
        if (LineProjection(p, ax, ay, bx, by, distance, foot) && distance < reach) {
            // p is the caller's own point, so a later family measures from this foot and not from
            // the original position.
            p = foot;
            return;
        }
    }
}

// The number of k = first, first + 1, ... with k < limit.
int CountBelow(int first, double limit)
{
    // A fractional limit rounds up while a whole one does not: from 0, a limit of 5.25 gives 6 and
    // 5.0 gives 5. A limit at or below first gives 0.
    int n = 0;
    for (int k = first; k < limit; ++k)
        ++n;
    return n;
}

// Moves the point only when both axes lie within a fifth of a spacing of a dot. With both spacings
// 50, (108, 95) becomes (100, 100), while (108, 85) stays because 15 exceeds 10.
PointF SnapDot(const CGridOptions& grid, PointF p)
{
    for (int x = 0; x < grid.width; x += grid.horSpace) {
        if (std::fabs(p.X - x) > grid.horSpace * 0.2)
            continue;
        for (int y = 0; y < grid.height; y += grid.vertSpace)
            if (std::fabs(p.Y - y) <= grid.vertSpace * 0.2) {
                p = PointF(float(x), float(y));
                break;
            }
    }
    return p;
}

// The snapping spacings of a grid are all positive (its record guards its loaded values); a
// record built in memory with a zero spacing snaps nothing.
bool Snappable(const CGridOptions& grid)
{
    // A zero spacing would keep the stepping loops from advancing and divide by zero in the cell
    // lookups. All three values are required whatever the grid type.
    return grid.horSpace > 0 && grid.vertSpace > 0 && grid.unitHeight > 0;
}

} // namespace

// Projects onto the line through a and b and remembers the foot in lastEdgeProjection. When a and
// b coincide it returns the remembered foot with distance 0, so that result depends on earlier
// calls.
PointF CGridOverlay::ProjectOnEdge(PointF p, PointF a, PointF b, double& distance)
{
    PointF foot;
    if (!LineProjection(p, a.X, a.Y, b.X, b.Y, distance, foot)) {
        distance = 0.0;
        return lastEdgeProjection;
    }
    lastEdgeProjection = foot;
    return foot;
}

PointF CGridOverlay::SnapHexEdge(const CGridOptions& grid, PointF p)
{
    const double R = HexRadius(grid, true);
    // A unit height of 1 truncates to a radius of 0, which HexCube would divide by.
    if (!(R > 0))
        return p;
    const PointF c = HexCentre(grid, R, RoundCube(HexCube(grid, R, p)));
    PointF e[4];
    if (grid.hexType != HEX_TYPE_HORIZONTAL) {
        // The hex is symmetric, so only the half on the point's side is built, as four corners in
        // outline order whose neighbours form the three candidate edges.
        const double h = R * kSqrt3 / 2, side = p.X >= c.X ? 1.0 : -1.0;
        e[0] = PointF(c.X, float(c.Y - R));
        e[1] = PointF(float(c.X + side * h), float(c.Y - R / 2));
        e[2] = PointF(float(c.X + side * h), float(c.Y + R / 2));
        e[3] = PointF(c.X, float(c.Y + R));
    } else {
        const double half = grid.unitHeight / 2.0, side = p.Y >= c.Y ? 1.0 : -1.0;
        e[0] = PointF(float(c.X - R), c.Y);
        e[1] = PointF(float(c.X - R / 2), float(c.Y + side * half));
        e[2] = PointF(float(c.X + R / 2), float(c.Y + side * half));
        e[3] = PointF(float(c.X + R), c.Y);
    }
    double d[3];
    PointF f[3];
    for (int i = 0; i < 3; ++i)
        f[i] = ProjectOnEdge(p, e[i], e[i + 1], d[i]);
    // a distance within kTie of another counts as a tie (single-precision corners make exact
    // ties unreachable)
    constexpr double kTie = 1e-3;
    const double reach = grid.unitHeight * 0.2 + grid.lineSize / 2;
    // The winner must beat both other edges by more than kTie. Near a corner, distances such as
    // 3.0, 3.0005 and 40 leave no winner, and the point stays put.
    for (int i = 0; i < 3; ++i)
        if (d[i] < d[(i + 1) % 3] - kTie && d[i] < d[(i + 2) % 3] - kTie && d[i] < reach)
            return f[i];
    return p;
}

PointF CGridOverlay::CalculateSnapCoordinates(PointF point, wxSize map, bool bypass, int index)
{
    if (bypass || !ValidIndex(index))
        return point;
    const CGridOptions& grid = grids[size_t(index)];
    const Area area = GridArea(grid, map);
    if (!area.Inside(point, map) || !Snappable(grid))
        return point;
    PointF p(point.X - area.ox, point.Y - area.oy);
    const double lw = grid.lineSize;
    switch (grid.gridType) {
    case GRID_TYPE_RECTANGLE:
        // horSpace separates the horizontal lines and so steps y. The axes snap independently, so
        // a point near two lines lands on their crossing. With spacing 50 and line width 2 the
        // reach is 11: 109 becomes 100, 112 stays.
        for (int y = 0; y < grid.height; y += grid.horSpace)
            if (std::fabs(p.Y - y) <= lw * 0.5 + grid.horSpace * 0.2)
                p.Y = float(y);
        for (int x = 0; x < grid.width; x += grid.vertSpace)
            if (std::fabs(p.X - x) <= lw * 0.5 + grid.vertSpace * 0.2)
                p.X = float(x);
        break;
    case GRID_TYPE_HEX: p = SnapHexEdge(grid, p); break;
    case GRID_TYPE_DIAMOND: {
        const double c = grid.unitHeight, reach = c * 0.2 + lw * 0.5, H = grid.height, W = grid.width;
        // Falling lines are tried before rising ones. The two directions meet at right angles, so
        // the second snap slides along the first line and ends at the crossing.
        SnapFamily(p, CountBelow(0, H / c), reach, [&](int k, double& ax, double& ay, double& bx, double& by) {
            ax = 0, ay = k * c, bx = H - k * c, by = ay + (H - k * c) * kTan45;
        });
        SnapFamily(p, CountBelow(0, W / c), reach, [&](int k, double& ax, double& ay, double& bx, double& by) {
            ax = k * c, ay = 0, bx = W, by = (W - k * c) * kTan45;
        });
        SnapFamily(p, CountBelow(0, H / c), reach, [&](int k, double& ax, double& ay, double& bx, double& by) {
            ax = 0, ay = k * c + c, bx = (k * c + c) * kTan45, by = 0;
        });
        // These rising lines carry on from those of the left border. With H 100 and c 20, the
        // latter reach the top at 20 to 100; Y4 is 110, so the line starting at x 10 reaches it at
        // 120.
        const double Y4 = int(std::floor(H / c) * c + c / 2);
        SnapFamily(p, CountBelow(0, W / c), reach, [&](int k, double& ax, double& ay, double& bx, double& by) {
            ax = k * c + c / 2, ay = Y4, bx = k * c + c / 2 + Y4 * kTan45, by = 0;
        });
        break;
    }
    case GRID_TYPE_ISOMETRIC: {
        const double c = grid.unitHeight, w = c * kSqrt3, reach = w * 0.2 + lw * 0.5;
        const double H = grid.height, W = grid.width;
        // k starts at 1 because the line through the corner belongs to the next family.
        SnapFamily(p, CountBelow(1, H / c), reach, [&](int i, double& ax, double& ay, double& bx, double& by) {
            const int k = i + 1;
            ax = 0, ay = k * c, bx = (H - k * c) / kTan30, by = H;
        });
        SnapFamily(p, CountBelow(0, W / w), reach, [&](int k, double& ax, double& ay, double& bx, double& by) {
            ax = k * w, ay = 0, bx = W, by = (W - k * w) * kTan30;
        });
        SnapFamily(p, CountBelow(1, H / c), reach, [&](int i, double& ax, double& ay, double& bx, double& by) {
            const int k = i + 1;
            ax = 0, ay = k * c, bx = k * w, by = 0;
        });
        // The lowest whole row: with H 105 and c 20 it is 100, so the line for k = 0 meets the top
        // at 5 w, in step with the family above.
        const double Y4 = int(c * int(H / c));
        SnapFamily(p, CountBelow(0, W / w), reach, [&](int k, double& ax, double& ay, double& bx, double& by) {
            ax = k * w, ay = Y4, bx = k * w + Y4 / kTan30, by = 0;
        });
        if (grid.isoVert) {
            // the vertical lines where they are drawn, k w / 2
            for (double x = 0; x < W; x += w / 2)
                if (std::fabs(p.X - x) < lw / 2 + 0.1 * w) {
                    p.X = float(x);
                    break;
                }
        }
        break;
    }
    case GRID_TYPE_DOT: p = SnapDot(grid, p); break;
    }
    return PointF(p.X + area.ox, p.Y + area.oy);
}

PointF CGridOverlay::CalculateSnapCenter(PointF point, wxSize map, bool bypass, int index)
{
    if (bypass || !ValidIndex(index))
        return point;
    const CGridOptions& grid = grids[size_t(index)];
    const Area area = GridArea(grid, map);
    if (!area.Inside(point, map) || !Snappable(grid))
        return point;
    PointF p(point.X - area.ox, point.Y - area.oy);
    switch (grid.gridType) {
    case GRID_TYPE_RECTANGLE:
        // Removes the distance into the cell and adds half a cell, halved as an integer: at
        // spacing 25, X 60 becomes 50 + 12 = 62.
        p.X = float(p.X - std::fmod(double(p.X), double(grid.vertSpace)) + grid.vertSpace / 2);
        p.Y = float(p.Y - std::fmod(double(p.Y), double(grid.horSpace)) + grid.horSpace / 2);
        break;
    case GRID_TYPE_HEX: {
        const double R = HexRadius(grid, false);
        if (R > 0)
            p = HexCentre(grid, R, RoundCube(HexCube(grid, R, p)));
        break;
    }
    case GRID_TYPE_DIAMOND: {
        const int c = grid.unitHeight;
        // i and j number the diagonal bands holding the point. At c 20, (33, 14) gives i =
        // int(2.35) = 2 and j = ceil(-0.95) = 0, so the centre is (10 + 20, 20) = (30, 20).
        const int i = int(p.Y / double(c) + p.X / double(c));
        // This difference goes negative right of the diagonal, where a plain cast would merge the
        // bands on either side of zero.
        const int j = int(std::ceil(p.Y / double(c) - p.X / double(c)));
        p = PointF(float(c / 2 + (i - j) * c / 2), float((i + j) * c / 2));
        break;
    }
    case GRID_TYPE_ISOMETRIC: {
        const double c = grid.unitHeight, w = c * kSqrt3;
        const int i = int(p.Y / c + p.X / w);
        const int j = int(std::ceil(p.Y / c - p.X / w));
        p = PointF(float((i - j) * w / 2 + w / 2), float((i + j) * c / 2));
        break;
    }
    case GRID_TYPE_DOT: p = SnapDot(grid, p); break;
    }
    return PointF(p.X + area.ox, p.Y + area.oy);
}

// Appends the centres of the cells between two points to out, without clearing it. A null list,
// bad index or destination outside the grid returns false; a dot grid returns true and adds
// nothing. The start is not checked, so one outside the grid is used unsnapped.
bool CGridOverlay::GetTilePath(PointF from, PointF to, std::vector<PointF>* out, wxSize map, int index)
{
    if (!out || !ValidIndex(index))
        return false;
    const CGridOptions& grid = grids[size_t(index)];
    const Area area = GridArea(grid, map);
    if (!area.Inside(to, map))
        return false;
    if (grid.gridType == GRID_TYPE_DOT || !Snappable(grid))
        return true;
    const PointF A = CalculateSnapCenter(from, map, false, index);
    const PointF B = CalculateSnapCenter(to, map, false, index);
    const double dx = std::fabs(double(B.X) - A.X), dy = std::fabs(double(B.Y) - A.Y);
    int n = 0;
    Cube ca, cb;
    const double R = HexRadius(grid, false);
    switch (grid.gridType) {
    // Row steps plus column steps, so the path can go through cells that share a side.
    case GRID_TYPE_RECTANGLE: n = int(std::round(dy / grid.horSpace + dx / grid.vertSpace)); break;
    case GRID_TYPE_HEX:
        // Rounding makes the centres' cubes whole again. Half the summed differences is the hex
        // distance: (2, -1, -1) gives 4 / 2 = 2 steps.
        ca = RoundCube(HexCube(grid, R, PointF(A.X - area.ox, A.Y - area.oy)));
        cb = RoundCube(HexCube(grid, R, PointF(B.X - area.ox, B.Y - area.oy)));
        n = int((std::fabs(cb.q - ca.q) + std::fabs(cb.r - ca.r) + std::fabs(cb.s - ca.s)) / 2);
        break;
    case GRID_TYPE_DIAMOND: n = int((dy + dx) / grid.unitHeight); break;
    case GRID_TYPE_ISOMETRIC:
        n = int(std::round(dx / int(grid.unitHeight * kSqrt3) + dy / grid.unitHeight));
        break;
    default: break;
    }
    // Both ends in one cell give that cell alone; this must precede the loop, which divides by n.
    if (n == 0 || (grid.gridType != GRID_TYPE_HEX && to.X == -1.0f)) {
        out->push_back(A);
        return true;
    }
    for (int i = 0; i <= n; ++i) {
        const double t = double(i) / n;
        if (grid.gridType == GRID_TYPE_HEX) {
            const Cube c = RoundCube({ca.q + t * (cb.q - ca.q), ca.r + t * (cb.r - ca.r), ca.s + t * (cb.s - ca.s)});
            const PointF centre = HexCentre(grid, R, c);
            out->push_back(PointF(centre.X + area.ox, centre.Y + area.oy));
            continue;
        }
        PointF P(float(A.X + t * (double(B.X) - A.X)), float(A.Y + t * (double(B.Y) - A.Y)));
        if (grid.gridType == GRID_TYPE_RECTANGLE && i > 0 && !out->empty()) {
            const long x = std::lround(P.X - area.ox);
            // A sample on a column line would snap to the right-hand cell. Keeping the previous
            // column and doubling the Y step avoids a diagonal jump: at spacing 20 from (10, 10)
            // to (30, 30), the middle sample (20, 20) becomes (10, 30).
            if (x % grid.vertSpace == 0) {
                const PointF previous = out->back();
                P.X = previous.X;
                P.Y = P.Y + (P.Y - previous.Y);
            }
        }
        out->push_back(CalculateSnapCenter(P, map, false, index));
    }
    return true;
}

// Fills the path's cells and returns the rectangle around them in scaled pixels. With null
// graphics it only measures.
RectF CGridOverlay::DrawTilePath(Graphics* graphics, std::vector<PointF>* path, double scale, wxSize map, int index)
{
    RectF bounds(0, 0, 0, 0);
    if (!path || path->empty() || !ValidIndex(index))
        return bounds;
    const CGridOptions& grid = grids[size_t(index)];
    // Dot grids have no cell shape; leaving here also keeps outline from being empty where
    // outline[0] is read.
    if (grid.gridType == GRID_TYPE_DOT)
        return bounds;
    SolidBrush brush(Color(0x64, 0x00, 0x00, 0xFF));
    bool first = true;
    for (const PointF& point : *path) {
        const PointF c = CalculateSnapCenter(point, map, false, index);
        std::vector<PointF> outline;
        const double s = grid.unitHeight;
        switch (grid.gridType) {
        case GRID_TYPE_RECTANGLE: {
            const double hw = grid.vertSpace / 2.0, hh = grid.horSpace / 2.0;
            outline = {PointF(float(c.X - hw), float(c.Y - hh)), PointF(float(c.X + hw), float(c.Y - hh)),
                       PointF(float(c.X + hw), float(c.Y + hh)), PointF(float(c.X - hw), float(c.Y + hh))};
            break;
        }
        case GRID_TYPE_HEX:
            if (grid.hexType != HEX_TYPE_HORIZONTAL) {
                const double R = s / 2, h = R * kSqrt3 / 2;
                outline = {PointF(c.X, float(c.Y - R)), PointF(float(c.X + h), float(c.Y - R / 2)),
                           PointF(float(c.X + h), float(c.Y + R / 2)), PointF(c.X, float(c.Y + R)),
                           PointF(float(c.X - h), float(c.Y + R / 2)), PointF(float(c.X - h), float(c.Y - R / 2))};
            } else {
                const double R = (s / 2) / kHalfSqrt3, half = s / 2;
                outline = {PointF(float(c.X - R), c.Y), PointF(float(c.X - R / 2), float(c.Y - half)),
                           PointF(float(c.X + R / 2), float(c.Y - half)), PointF(float(c.X + R), c.Y),
                           PointF(float(c.X + R / 2), float(c.Y + half)), PointF(float(c.X - R / 2), float(c.Y + half))};
            }
            break;
        case GRID_TYPE_DIAMOND:
            outline = {PointF(float(c.X - s / 2), c.Y), PointF(c.X, float(c.Y - s / 2)), PointF(float(c.X + s / 2), c.Y),
                       PointF(c.X, float(c.Y + s / 2))};
            break;
        case GRID_TYPE_ISOMETRIC: {
            const double hw = s * kSqrt3 / 2;
            outline = {PointF(float(c.X - hw), c.Y), PointF(c.X, float(c.Y - s / 2)), PointF(float(c.X + hw), c.Y),
                       PointF(c.X, float(c.Y + s / 2))};
            break;
        }
        default: break;
        }
        // Scaling comes last because snapping and cell sizes are in unscaled map pixels.
        for (PointF& q : outline)
            q = PointF(float(q.X * scale), float(q.Y * scale));
        if (graphics)
            graphics->FillPolygon(&brush, outline.data(), INT(outline.size()));
        float minX = outline[0].X, minY = outline[0].Y, maxX = minX, maxY = minY;
        for (const PointF& q : outline) {
            minX = std::min(minX, q.X);
            minY = std::min(minY, q.Y);
            maxX = std::max(maxX, q.X);
            maxY = std::max(maxY, q.Y);
        }
        const RectF cell(minX, minY, maxX - minX, maxY - minY);
        // The first cell replaces the zero rectangle, since a union with that would stretch the
        // bounds to the origin.
        if (first)
            bounds = cell;
        else
            RectF::Union(bounds, bounds, cell);
        first = false;
    }
    return bounds;
}
