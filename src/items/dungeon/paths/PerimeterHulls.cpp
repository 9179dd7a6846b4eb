#include "items/dungeon/paths/PerimeterHulls.h"

#include <algorithm>
#include <cmath>

using namespace Gdiplus;

namespace {

struct P2 {
    double x, y;
};

double Cross(const P2& o, const P2& a, const P2& b)
{
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// The convex hull of the points, counter-clockwise, without repeated or collinear points; one
// or two points for degenerate sets.
std::vector<P2> Hull(std::vector<P2> points)
{
    std::sort(points.begin(), points.end(), [](const P2& a, const P2& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    points.erase(std::unique(points.begin(), points.end(), [](const P2& a, const P2& b) { return a.x == b.x && a.y == b.y; }),
                 points.end());
    if (points.size() < 3)
        return points;
    std::vector<P2> hull(2 * points.size());
    size_t k = 0;
    for (const P2& p : points) {
        while (k >= 2 && Cross(hull[k - 2], hull[k - 1], p) <= 0)
            --k;
        hull[k++] = p;
    }
    for (size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && Cross(hull[k - 2], hull[k - 1], points[i]) <= 0)
            --k;
        hull[k++] = points[i];
    }
    hull.resize(k - 1);
    return hull;
}

} // namespace

void CPerimeterHulls::Measure(const GraphicsPath& path)
{
    stamp = path.GetStamp();
    usable = false;
    figures.clear();
    planes.clear();
    const INT count = path.GetPointCount();
    if (count <= 0)
        return;
    std::vector<PointF> points(static_cast<size_t>(count));
    std::vector<BYTE> types(static_cast<size_t>(count));
    if (path.GetPathPoints(points.data(), count) != Ok || path.GetPathTypes(types.data(), count) != Ok)
        return;
    double largest = 0.0;
    for (const PointF& p : points) {
        if (!std::isfinite(p.X) || !std::isfinite(p.Y))
            return;
        largest = std::max({largest, std::fabs(double(p.X)), std::fabs(double(p.Y))});
    }
    if (largest > kLargest)
        return;
    margin = largest;

    // Figures as both the fill and the outline test split them: plain starts, lines and closing
    // flags only. Anything else (curves, markers) is taken as one figure: every chord, closing
    // edge and flattened curve still lies in the hull of all the points.
    bool plain = types[0] == PathPointTypeStart;
    for (BYTE type : types)
        plain = plain && (type & ~BYTE(PathPointTypeCloseSubpath)) <= PathPointTypeLine;
    size_t start = 0;
    while (start < points.size()) {
        size_t end = start + 1;
        while (plain && end < points.size() && types[end] != PathPointTypeStart)
            ++end;
        if (!plain)
            end = points.size();
        std::vector<P2> figure;
        figure.reserve(end - start);
        Figure f{points[start].X, points[start].Y, points[start].X, points[start].Y, 0, 0};
        for (size_t i = start; i < end; ++i) {
            const P2 q{points[i].X, points[i].Y};
            figure.push_back(q);
            f.minX = std::min(f.minX, q.x);
            f.minY = std::min(f.minY, q.y);
            f.maxX = std::max(f.maxX, q.x);
            f.maxY = std::max(f.maxY, q.y);
        }
        const std::vector<P2> hull = Hull(figure);
        f.firstPlane = static_cast<std::uint32_t>(planes.size());
        auto addPlane = [&](double nx, double ny) {
            const double length = std::hypot(nx, ny);
            if (!(length > 0.0))
                return;
            nx /= length;
            ny /= length;
            // The plane is put through the figure's farthest point as measured here, so that
            // no point of the figure lies outside it whatever the hull's rounding.
            double c = -INFINITY;
            for (const P2& q : figure)
                c = std::max(c, nx * q.x + ny * q.y);
            planes.push_back(Plane{nx, ny, c});
        };
        if (hull.size() == 2) {
            const double dx = hull[1].x - hull[0].x, dy = hull[1].y - hull[0].y;
            addPlane(dy, -dx);
            addPlane(-dy, dx);
        } else if (hull.size() >= 3) {
            for (size_t i = 0; i < hull.size(); ++i) {
                const P2& a = hull[i];
                const P2& b = hull[(i + 1) % hull.size()];
                addPlane(b.y - a.y, -(b.x - a.x));
            }
        }
        f.planeCount = static_cast<std::uint32_t>(planes.size()) - f.firstPlane;
        figures.push_back(f);
        start = end;
    }
    usable = true;
}

bool CPerimeterHulls::FarFrom(PointF point, double tolerance) const
{
    if (!usable || !(tolerance >= 0.0) || !std::isfinite(tolerance))
        return false;
    const double x = point.X, y = point.Y;
    if (!(std::fabs(x) <= kLargest) || !(std::fabs(y) <= kLargest))
        return false;
    // The outline test measures in single precision: its distances may come out short by some
    // millionths of the coordinates involved.
    const double reach = tolerance + 1.0e-3 + 1.0e-5 * std::max({margin, std::fabs(x), std::fabs(y)});
    for (const Figure& f : figures) {
        if (x < f.minX - reach || x > f.maxX + reach || y < f.minY - reach || y > f.maxY + reach)
            continue;
        bool outside = false;
        for (std::uint32_t k = 0; k < f.planeCount && !outside; ++k) {
            const Plane& plane = planes[f.firstPlane + k];
            outside = plane.nx * x + plane.ny * y - plane.c > reach;
        }
        if (!outside)
            return false;
    }
    return true;
}

bool CPerimeterHulls::CacheFarFrom(std::unique_ptr<CPerimeterHulls>& hulls, const GraphicsPath& cache, PointF point,
                                   double tolerance)
{
    if (!hulls)
        hulls = std::make_unique<CPerimeterHulls>();
    if (!hulls->Holds(cache))
        hulls->Measure(cache);
    return hulls->FarFrom(point, tolerance);
}
