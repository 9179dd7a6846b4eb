// CUtilities: points, lines and path measures.
#include "geometry/Utilities.h"

#include <cmath>
#include <memory>
#include "geometry/BezierCurve.h"

using namespace Gdiplus;

namespace {

// Reads a path's points (and types when asked) into owned arrays.
struct PathArrays {
    // A null or empty path leaves count at 0 and both arrays null, so callers have to test count
    // before they index points.
    explicit PathArrays(GraphicsPath* path, bool withTypes = false)
    {
        if (!path)
            return;
        count = path->GetPointCount();
        if (count <= 0) {
            count = 0;
            return;
        }
        points.reset(new PointF[count]);
        path->GetPathPoints(points.get(), count);
        if (withTypes) {
            types.reset(new BYTE[count]);
            path->GetPathTypes(types.get(), count);
        }
    }
    INT count = 0;
    std::unique_ptr<PointF[]> points;
    std::unique_ptr<BYTE[]> types;
};

} // namespace

bool CUtilities::IsEqualWithinRange(float a, float b, double tolerance)
{
    // The casts pick the double overload; with plain float arguments this call would resolve to
    // itself and never return.
    return IsEqualWithinRange(double(a), double(b), tolerance);
}

bool CUtilities::IsEqualWithinRange(double a, double b, double tolerance)
{
    // Both ends are inclusive: a = 1 with tolerance 0.5 accepts b from 0.5 to 1.5. A NaN in either
    // value gives false.
    return a - tolerance <= b && b <= a + tolerance;
}

double CUtilities::GetLineLength(const PointF& a, const PointF& b)
{
    return std::sqrt(GetLineLengthSquared(a, b));
}

// Enough for comparing distances, as it saves the square root. The differences are rounded to
// single precision first, but the products are formed in double, so a difference of 1e20 does not
// overflow when squared.
double CUtilities::GetLineLengthSquared(const PointF& a, const PointF& b)
{
    const double dx = REAL(b.X - a.X);
    const double dy = REAL(b.Y - a.Y);
    return dx * dx + dy * dy;
}

// The distance is not clamped to the segment. From (0,0) to (10,0), a distance of 4 gives (4,0),
// 15 gives (15,0) beyond b, and a negative one lands behind a.
PointF CUtilities::GetPointAlongLine(const PointF& a, const PointF& b, double distance)
{
    const double length = GetLineLength(a, b);
    // Written as a negated test so that a NaN length also returns a instead of reaching the
    // division.
    if (!(length > 0.0))
        return a;
    const double dx = REAL(b.X - a.X);
    const double dy = REAL(b.Y - a.Y);
    return PointF(REAL(a.X + dx / length * distance), REAL(a.Y + dy / length * distance));
}

PointF CUtilities::GetUnitVector(const PointF& a, const PointF& b)
{
    const double length = GetLineLength(a, b);
    // Coincident points have no direction; the zero vector keeps NaN out of the caller's sums.
    if (!(length > 0.0))
        return PointF(0.0f, 0.0f);
    return PointF(REAL(REAL(b.X - a.X) / length), REAL(REAL(b.Y - a.Y) / length));
}

// Moves p by half the width to either side, at right angles to a-b, so first and second end up
// width apart. For a (0,0), b (10,0), p (5,0) and width 4, first is (5,-2) and second (5,2). When
// a equals b the direction stays zero and both results are p.
void CUtilities::GetNormalToLineAtPoint(const PointF& a, const PointF& b, const PointF& p,
                                        double width, PointF& first, PointF& second)
{
    double ux = 0.0, uy = 0.0;
    const double length = GetLineLength(a, b);
    if (length > 0.0) {
        ux = REAL(b.X - a.X) / length;
        uy = REAL(b.Y - a.Y) / length;
    }
    const double h = width * 0.5;
    first = PointF(REAL(p.X + uy * h), REAL(p.Y - ux * h));
    second = PointF(REAL(p.X - uy * h), REAL(p.Y + ux * h));
}

// The angle is in radians. A quarter turn of pi/2 about (0,0) takes (1,0) to (0,1), which looks
// clockwise where y grows downwards.
PointF CUtilities::RotatePoint(const PointF& centre, const PointF& p, double angle)
{
    const double dx = REAL(p.X - centre.X);
    const double dy = REAL(p.Y - centre.Y);
    const double c = std::cos(angle), s = std::sin(angle);
    return PointF(REAL(centre.X + c * dx - s * dy), REAL(centre.Y + s * dx + c * dy));
}

// The x difference is the first argument of atan2, so the angle is measured from the positive y
// axis towards positive x: a point at centre + (0,1) gives 0, one at centre + (1,0) gives pi/2.
// Don't mix it with angles measured from the x axis.
double CUtilities::FindAnglePointToCenter(const PointF& p, const PointF& centre)
{
    return std::atan2(double(REAL(p.X - centre.X)), double(REAL(p.Y - centre.Y)));
}

// The difference of two atan2 results is not wrapped, so it can lie anywhere from -2 pi to 2 pi.
// With apex (0,0), a (1,0) and b (0,1) it is pi - (-pi/2) = 3 pi/2, not -pi/2.
double CUtilities::FindAngleBetweenTwoPoints(const PointF& apex, const PointF& a, const PointF& b)
{
    return std::atan2(double(REAL(apex.X - b.X)), double(REAL(apex.Y - b.Y)))
         - std::atan2(double(REAL(apex.X - a.X)), double(REAL(apex.Y - a.Y)));
}

PointF CUtilities::GetClosestPointOnLineFromPoint(const PointF& a, const PointF& b, const PointF& p)
{
    const REAL dx = b.X - a.X, dy = b.Y - a.Y;
    const REAL px = p.X - a.X, py = p.Y - a.Y;
    const REAL dot = dx * px + dy * py;
    const double lengthSquared = double(dx) * dx + double(dy) * dy;
    if (!(lengthSquared > 0.0))
        return a;   // a zero-length segment is its start point
    const double t = double(dot) / lengthSquared;
    if (t < 0.0)
        return a;
    if (t > 1.0)
        return b;
    return PointF(REAL(a.X + t * dx), REAL(a.Y + t * dy));
}

double CUtilities::GetSquareDistancePointToLine(const PointF& a, const PointF& b, const PointF& p)
{
    return GetLineLengthSquared(p, GetClosestPointOnLineFromPoint(a, b, p));
}

// Appends to points without clearing it. The start a is left out and the last point is b, up to
// the rounding of the summed steps: (0,0) to (10,0) with n = 4 adds x = 2.5, 5, 7.5 and 10.
void CUtilities::FindPointsAlongLine(const PointF& a, const PointF& b, std::vector<PointF>& points,
                                     int n)
{
    if (n <= 0)
        return;
    const double stepX = double(REAL(b.X - a.X)) / n;
    const double stepY = double(REAL(b.Y - a.Y)) / n;
    double x = a.X, y = a.Y;
    for (int k = 1; k <= n; ++k) {
        x += stepX;
        y += stepY;
        points.push_back(PointF(REAL(x), REAL(y)));
    }
}

// Rounds to the nearest multiple of step, halves going up. With step 0.5, 1.3 becomes floor(2.6 +
// 0.5) / 2 = 1.5, and -1.25 becomes floor(-2.5 + 0.5) / 2 = -1.
double CUtilities::RoundDoubleToPosition(double value, double step)
{
    const double inverse = 1.0 / step;
    if (!std::isfinite(inverse) || inverse == 0.0)
        return value;   // no grid to round to
    return std::floor(value * inverse + 0.5) / inverse;
}

// Compares coordinates exactly, so it finds copied points but can miss ones that were recomputed
// with different rounding.
bool CUtilities::PointInArray(const PointF* points, int count, const PointF& point)
{
    for (int i = 0; i < count; ++i)
        if (points[i].X == point.X && points[i].Y == point.Y)
            return true;
    return false;
}

// Unlike the exact overload, accepts points up to 1 unit away on each axis, a square rather than a
// circle. With an index the closest of them is reported; without one the first hit is enough. When
// nothing matches, *index is left untouched.
bool CUtilities::PointInArray(const PointF* points, int count, const PointF& point, int* index)
{
    bool found = false;
    double best = 0.0;
    for (int i = 0; i < count; ++i) {
        const double dx = REAL(points[i].X - point.X);
        const double dy = REAL(points[i].Y - point.Y);
        if (dx < -1.0 || dx > 1.0 || dy < -1.0 || dy > 1.0)
            continue;
        if (!index)
            return true;
        const double d = dx * dx + dy * dy;
        // Strictly smaller, so the earliest of equally close points is kept.
        if (!found || d < best) {
            best = d;
            *index = i;
        }
        found = true;
    }
    return found;
}

int CUtilities::FindPointIndexInArray(const std::vector<PointF>& points, int count,
                                      const PointF& point)
{
    // The count is capped at the vector's size, so a larger one cannot run past its end.
    const int n = std::min(count, int(points.size()));
    for (int i = 0; i < n; ++i)
        if (points[i].X == point.X && points[i].Y == point.Y)
            return i;
    return -1;
}

// Also returns 0 for an empty array, so the caller must rule that out before using the index. Ties
// go to the lowest index.
int CUtilities::FindClosestPointInArray(const PointF* points, int count, const PointF& point)
{
    int best = 0;
    double bestDistance = 0.0;
    for (int i = 0; i < count; ++i) {
        const double d = GetLineLengthSquared(points[i], point);
        if (i == 0 || d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

// Turns the path into a region and adds up the rectangles that cover it, so the result is a
// pixel-grained approximation and overlapping parts count once.
double CUtilities::GetPathArea(GraphicsPath* path)
{
    if (!path)
        return 0.0;
    Region region;
    // A new Region is infinite; without this the union would stay infinite too.
    region.MakeEmpty();
    region.Union(path);
    Matrix identity;
    const INT count = INT(region.GetRegionScansCount(&identity));
    if (count <= 0)
        return 0.0;
    std::unique_ptr<RectF[]> rects(new RectF[count]);
    INT got = count;
    region.GetRegionScans(&identity, rects.get(), &got);
    double area = 0.0;
    for (INT i = 0; i < got && i < count; ++i)
        area += double(rects[i].Width) * double(rects[i].Height);
    return area;
}

double CUtilities::GetPathLength(GraphicsPath* path)
{
    double length = 0.0;
    for (const CBezierCurve& c : GetBezierListFromPath(path, false))
        length += c.GetCurveLenght();
    return length;
}

// Measures between the path points nearest to a and b, not from a and b themselves. The path is
// not flattened here, so control points of a curve would count as corners. Indices 2 and 5 give
// four points and three segments; if a's point is not before b's, the result is 0.
double CUtilities::GetFlattedPathLength(const PointF& a, const PointF& b, GraphicsPath* path)
{
    const PathArrays data(path);
    if (data.count == 0)
        return 0.0;
    const int ia = FindClosestPointInArray(data.points.get(), data.count, a);
    const int ib = FindClosestPointInArray(data.points.get(), data.count, b);
    if (ia >= ib)
        return 0.0;
    return GetPolylineLength(data.points.get() + ia, ib - ia + 1);
}

// Adds no closing segment, and fewer than two points give 0.
double CUtilities::GetPolylineLength(const PointF* points, int count)
{
    double length = 0.0;
    for (int i = 1; i < count; ++i)
        length += GetLineLength(points[i - 1], points[i]);
    return length;
}

PointF CUtilities::GetClosestPointInPath(GraphicsPath* path, const PointF& point)
{
    if (!path)
        return point;
    std::unique_ptr<GraphicsPath> flat(path->Clone());
    if (!flat)
        return point;
    // Flattening rewrites the path, hence the clone. The result is a vertex of the flattened path,
    // not a spot along an edge: for a line from (0,0) to (100,0), the point (40,5) snaps to (0,0).
    flat->Flatten(nullptr, 0.25f);
    const PathArrays data(flat.get());
    if (data.count == 0)
        return point;   // nothing to snap to
    return data.points[FindClosestPointInArray(data.points.get(), data.count, point)];
}

// Tests the outline as stroked by a pen of the given width; a point well inside a filled shape is
// no hit. The pen's colour plays no part.
bool CUtilities::PathHitTest(GraphicsPath* path, const PointF& point, float width)
{
    if (!path)
        return false;
    Pen pen(Color(0xFFFF0000), width);
    return path->IsOutlineVisible(point, &pen, nullptr) != 0;
}

// Needs at least ten points, laid out as GDI+ does an ellipse, with curve ends at 0, 3, 6 and 9.
// start and end receive the longer axis and the return value is the length of the shorter: axes of
// 10 and 4 compare as 100 and 16, and give 4. Equal axes take 3 and 9.
double CUtilities::FindStartEndEllipse(const PointF* points, PointF& start, PointF& end)
{
    const double d1 = GetLineLengthSquared(points[0], points[6]);
    const double d2 = GetLineLengthSquared(points[3], points[9]);
    if (d1 > d2) {
        start = points[0];
        end = points[6];
    } else {
        start = points[3];
        end = points[9];
    }
    return std::sqrt(std::min(d1, d2));
}

void CUtilities::FlipPath(GraphicsPath* path, const PointF& centre, bool horizontally,
                          bool vertically)
{
    if (!path)
        return;
    // The mirror works about the origin, so the centre is moved there first and back last. With
    // centre.X = 10, a point at x = 13 goes to 3, then -3, then 7.
    Matrix toOrigin(1.0f, 0.0f, 0.0f, 1.0f, -centre.X, -centre.Y);
    path->Transform(&toOrigin);
    Matrix mirror(horizontally ? -1.0f : 1.0f, 0.0f, 0.0f, vertically ? -1.0f : 1.0f, 0.0f, 0.0f);
    path->Transform(&mirror);
    Matrix back(1.0f, 0.0f, 0.0f, 1.0f, centre.X, centre.Y);
    path->Transform(&back);
}

void CUtilities::TakeGraphicsSettings(Graphics* from, Graphics* to)
{
    if (from == nullptr || to == nullptr)
        return;
    // Each setting is written only where the two differ. Transform and clip are not carried over.
    if (to->GetSmoothingMode() != from->GetSmoothingMode())
        to->SetSmoothingMode(from->GetSmoothingMode());
    if (to->GetInterpolationMode() != from->GetInterpolationMode())
        to->SetInterpolationMode(from->GetInterpolationMode());
    if (to->GetPixelOffsetMode() != from->GetPixelOffsetMode())
        to->SetPixelOffsetMode(from->GetPixelOffsetMode());
    if (to->GetCompositingMode() != from->GetCompositingMode())
        to->SetCompositingMode(from->GetCompositingMode());
    if (to->GetCompositingQuality() != from->GetCompositingQuality())
        to->SetCompositingQuality(from->GetCompositingQuality());
    if (to->GetTextRenderingHint() != from->GetTextRenderingHint())
        to->SetTextRenderingHint(from->GetTextRenderingHint());
    if (to->GetTextContrast() != from->GetTextContrast())
        to->SetTextContrast(from->GetTextContrast());
}

// Levels 1 and 2 set only some of the modes and leave the others as they were, so the outcome
// depends on the earlier state: level 1 after level 0 keeps the low-quality interpolation. An
// unknown level changes the compositing mode alone.
void CUtilities::SetGraphicsQuality(Graphics* graphics, int quality)
{
    if (!graphics)
        return;
    graphics->SetCompositingMode(CompositingModeSourceOver);
    switch (quality) {
    case 0:
        graphics->SetTextRenderingHint(TextRenderingHintSingleBitPerPixel);
        graphics->SetSmoothingMode(SmoothingModeNone);
        graphics->SetCompositingQuality(CompositingQualityHighSpeed);
        graphics->SetInterpolationMode(InterpolationModeLowQuality);
        break;
    case 1:
        graphics->SetTextRenderingHint(TextRenderingHintAntiAliasGridFit);
        graphics->SetSmoothingMode(SmoothingModeAntiAlias);
        break;
    case 2:
        graphics->SetTextRenderingHint(TextRenderingHintAntiAliasGridFit);
        graphics->SetSmoothingMode(SmoothingModeAntiAlias);
        graphics->SetInterpolationMode(InterpolationModeHighQualityBicubic);
        break;
    case 3:
        graphics->SetTextRenderingHint(TextRenderingHintAntiAliasGridFit);
        graphics->SetSmoothingMode(SmoothingModeAntiAlias);
        graphics->SetCompositingQuality(CompositingQualityDefault);
        graphics->SetInterpolationMode(InterpolationModeHighQualityBicubic);
        break;
    default:
        break;
    }
}
