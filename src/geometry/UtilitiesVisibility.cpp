// CUtilities: the polygon a light sees within its bounds among light-blocking shapes.
#include "geometry/Utilities.h"

#include <cmath>
#include "geometry/VisibilityGeometry.h"

using namespace Gdiplus;
using visibility_geometry::point;
using visibility_geometry::segment;

namespace {

bool IsFinite(const PointF& p) { return std::isfinite(p.X) && std::isfinite(p.Y); }

// A wall with a NaN or infinite end is dropped whole, so one such point in the middle of a figure
// takes out the two walls that meet there.
void AddSegment(std::vector<segment>& segments, const PointF& a, const PointF& b)
{
    if (IsFinite(a) && IsFinite(b))
        segments.emplace_back(point(a.X, a.Y), point(b.X, b.Y));
}

// One segment between each pair of consecutive points of every figure, and a closing one where
// the last point differs from the first.
void AddBlockingSegments(GraphicsPath* blocking, std::vector<segment>& segments)
{
    GraphicsPathIterator iterator(blocking);
    GraphicsPath figure;
    BOOL closed = 0;
    // The closed flag is not used, so an open figure blocks like a closed one: (0,0), (10,0),
    // (10,10) gives three walls. Point types are not read either, and a curve's control points
    // count as corners.
    while (iterator.NextSubpath(&figure, &closed) > 0) {
        const INT count = figure.GetPointCount();
        if (count <= 0)
            continue;
        std::vector<PointF> points(static_cast<size_t>(count));
        figure.GetPathPoints(points.data(), count);
        for (size_t i = 1; i < points.size(); ++i)
            AddSegment(segments, points[i - 1], points[i]);
        // For a two-point figure this adds the same wall backwards, which split_at_crossings later
        // reduces to one.
        if (points.back().X != points.front().X || points.back().Y != points.front().Y)
            AddSegment(segments, points.back(), points.front());
    }
}

} // namespace

void CUtilities::GetVisibilityMask(const PointF& light, const RectF& bounds, GraphicsPath* blocking,
                                   GraphicsPath* output, double scale)
{
    if (!output)
        return;
    // Emptied before the checks, so each return below leaves an empty path. blocking must be a
    // different object, or its walls would be lost here.
    output->Reset();
    const REAL scaleF = REAL(scale);
    // Written as !(x > 0) so that a NaN size is rejected along with zero and negative ones.
    if (!IsFinite(light) || !std::isfinite(scaleF) || !std::isfinite(bounds.X) ||
        !std::isfinite(bounds.Y) || !(bounds.Width > 0.0f) || !(bounds.Height > 0.0f) ||
        !std::isfinite(bounds.Width) || !std::isfinite(bounds.Height))
        return;

    const REAL x = bounds.X, y = bounds.Y;
    const REAL right = x + bounds.Width, bottom = y + bounds.Height;
    std::vector<segment> segments;
    // The four sides are walls too: with the light inside, each ray stops at the bounds at the
    // latest.
    AddSegment(segments, PointF(x, y), PointF(right, y));
    AddSegment(segments, PointF(right, y), PointF(right, bottom));
    AddSegment(segments, PointF(right, bottom), PointF(x, bottom));
    AddSegment(segments, PointF(x, bottom), PointF(x, y));
    if (blocking)
        AddBlockingSegments(blocking, segments);

    const std::vector<point> polygon =
        visibility_geometry::visibility_polygon(point(light.X, light.Y), segments);
    if (polygon.size() < 3)
        return;   // no area is visible

    std::vector<PointF> vertices;
    vertices.reserve(polygon.size());
    for (const point& v : polygon)
        vertices.emplace_back(v.x, v.y);
    output->AddLines(vertices.data(), INT(vertices.size()));
    output->AddLine(vertices.back(), vertices.front());
    output->CloseFigure();
    // Scaled last and about (0,0), since light, bounds and blocking share unscaled coordinates: at
    // scale 2 the vertex (10,5) becomes (20,10).
    const Matrix scaling(scaleF, 0.0f, 0.0f, scaleF, 0.0f, 0.0f);
    output->Transform(&scaling);
}
