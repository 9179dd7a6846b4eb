// CUtilities: cubic Bezier curves and curve lists.
#include "geometry/Utilities.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>
#include "geometry/BezierCurve.h"

using namespace Gdiplus;

namespace {

constexpr double kSampleStep = 0.010101010101010102;   // 1/99
constexpr int kSamplesPerCurve = 100;
// The most parts one call divides a path into: more than the longest path of a real map needs at
// one pixel's spacing. Only far coordinates (a damaged file) reach it; their points are spaced
// wider rather than counted in billions.
constexpr double kMaxParts = double(1 << 18);

bool IsStraightEnd(BYTE type) { return (type & PathPointTypePathTypeMask) == PathPointTypeLine; }

// Normalised running chord sums of the samples: 0 at the first, 1 at the last. False when the
// samples have no length (or a non-finite one), so that no division by zero takes place.
bool RunningSums(const std::vector<PointF>& samples, std::vector<double>& sums)
{
    sums.assign(samples.size(), 0.0);
    double sum = 0.0;
    for (size_t i = 1; i < samples.size(); ++i) {
        sum += CUtilities::GetLineLength(samples[i - 1], samples[i]);
        sums[i] = sum;
    }
    if (!(sum > 0.0) || !std::isfinite(sum))
        return false;
    for (double& s : sums)
        s /= sum;
    return true;
}

// Index of the last running sum below h (0 if none); the sums never decrease.
size_t LastBelow(const std::vector<double>& sums, double h)
{
    const auto it = std::lower_bound(sums.begin(), sums.end(), h);
    return it == sums.begin() ? 0 : size_t(it - sums.begin()) - 1;
}

// LastBelow for values of h that never decrease from one call to the next: the first sum not
// below h is looked for onwards from where the last call found it (at most a step or two along
// when the points are about as far apart as the samples), giving the index LastBelow gives.
class ForwardBelow
{
public:
    explicit ForwardBelow(const std::vector<double>& sums) : sums(sums) {}
    size_t operator()(double h)
    {
        while (first < sums.size() && sums[first] < h)
            ++first;
        return first == 0 ? 0 : first - 1;
    }

private:
    const std::vector<double>& sums;
    size_t first = 0;   // no sum before it is below the values asked so far
};

} // namespace

std::vector<CBezierCurve> CUtilities::GetBezierListFromPath(GraphicsPath* path, bool close)
{
    std::vector<CBezierCurve> curves;
    if (!path)
        return curves;
    const INT count = path->GetPointCount();
    if (count <= 0)
        return curves;
    std::unique_ptr<PointF[]> points(new PointF[count]);
    std::unique_ptr<BYTE[]> types(new BYTE[count]);
    path->GetPathPoints(points.get(), count);
    path->GetPathTypes(types.get(), count);

    INT i = 0;
    while (i < count - 1) {
        if (IsStraightEnd(types[i + 1])) {
            if (points[i] != points[i + 1])
                curves.emplace_back(points[i], points[i], points[i + 1], points[i + 1]);
            i += 1;
        } else {
            if (i + 3 >= count)
                break;   // a Bezier cut short: nothing to read beyond the path
            curves.emplace_back(points[i], points[i + 1], points[i + 2], points[i + 3]);
            i += 3;
        }
    }
    if (close && points[i] != points[0])
        curves.emplace_back(points[i], points[i], points[0], points[0]);
    return curves;
}

void CUtilities::GetEquidistantAlongPath(const std::vector<CBezierCurve>& curves,
                                         std::vector<PointF>& points, double spacing, double offset,
                                         bool firstInterval, std::vector<PointF>* normals, bool ends)
{
    if (curves.empty())
        return;

    double length = 0.0;
    for (const CBezierCurve& c : curves)
        length += c.GetCurveLenght();

    // Parts along the whole length, made even and at most kMaxParts; a spacing that is zero,
    // negative or not a number (or so small that the count overflows) places nothing between the
    // ends.
    int parts = 0;
    const double quotient = length / spacing;
    if (spacing > 0.0 && std::isfinite(quotient) && quotient < double(INT_MAX)) {
        parts = int(std::min(quotient, kMaxParts));
        parts -= parts % 2;
    }

    if (ends) {
        points.push_back(curves.front().P0);
        if (normals)
            normals->push_back(curves.front().Normal(0.0));
    }

    if (parts > 0) {
        std::vector<PointF> samples;
        samples.reserve(curves.size() * kSamplesPerCurve);
        for (const CBezierCurve& c : curves)
            for (int k = 0; k < kSamplesPerCurve; ++k)
                samples.push_back(c.BezierPointFromT(k * kSampleStep));
        std::vector<double> sums;
        if (RunningSums(samples, sums)) {
            // The fractions grow with j: each is found onwards from the one before (with the
            // shortcuts off, by a search of all the sums).
            const bool forward = ShortcutsAllowed();
            ForwardBelow below(sums);
            for (int j = firstInterval ? 0 : 1; j < parts; ++j) {
                const double h = (j + offset) / parts;
                const size_t index = forward ? below(h) : LastBelow(sums, h);
                if (index + 1 >= sums.size())
                    continue;   // beyond the end (an offset of 1 or more)
                const double u = (h - sums[index]) / (sums[index + 1] - sums[index]);
                if (!std::isfinite(u))
                    continue;
                const CBezierCurve& c = curves[index / kSamplesPerCurve];
                const double t = (double(index % kSamplesPerCurve) + u) / 99.0;
                PointF p, left, right;
                c.BezierPointFromT(t, p, left, right);
                points.push_back(p);
                if (normals)
                    normals->push_back(c.Normal(t));
            }
        }
    }

    if (ends) {
        points.push_back(curves.back().P3);
        if (normals)
            normals->push_back(curves.back().Normal(1.0));
    }
}

void CUtilities::GetEquidistantAlongPath(GraphicsPath* path, std::vector<PointF>& points,
                                         double spacing, double offset, bool firstInterval,
                                         std::vector<PointF>* normals, bool ends, bool close)
{
    GetEquidistantAlongPath(GetBezierListFromPath(path, close), points, spacing, offset,
                            firstInterval, normals, ends);
}

void CUtilities::GetNewBezierInPath(const PointF& point, int index, int /*secondIndex*/,
                                    const PointF* points, const BYTE* /*types*/, int count,
                                    CBezierCurve& left, CBezierCurve& right)
{
    if (!points || index < 0 || index > count - 4)
        return;
    const CBezierCurve curve(points[index], points[index + 1], points[index + 2], points[index + 3]);
    curve.SplitBezier(point, left, right);
}

void CUtilities::SplitBezier(const PointF* points, PointF* out, BYTE* types, double t)
{
    if (!std::isfinite(t))
        t = 0.0;
    const CBezierCurve curve(points[0], points[1], points[2], points[3]);
    CBezierCurve left, right;
    curve.SplitAtT(t, left, right);
    out[0] = left.P0;
    out[1] = left.P1;
    out[2] = left.P2;
    out[3] = left.P3;
    out[4] = right.P1;
    out[5] = right.P2;
    out[6] = right.P3;

    const bool closes = (types[3] & PathPointTypeCloseSubpath) != 0;
    for (int k = 3; k <= 6; ++k)
        types[k] = PathPointTypeBezier;
    if (closes)
        types[6] = PathPointTypeBezier | PathPointTypeCloseSubpath;
}

void CUtilities::FindPointsAlongBezier(const CBezierCurve& curve, std::vector<PointF>& points,
                                       std::vector<double>* angles, int count)
{
    if (count < 2)
        return;   // one point has no step (0/0), none asks for nothing
    std::vector<PointF> samples(1000);
    for (int j = 0; j < 1000; ++j)
        samples[j] = curve.BezierPointFromT(double(j) / 999.0);
    std::vector<double> sums;
    if (!RunningSums(samples, sums))
        return;   // a curve without length: every step would be 0/0

    for (int i = 0; i < count; ++i) {
        const double h = double(i) / double(count - 1);
        const size_t index = LastBelow(sums, h);
        if (index + 1 >= sums.size())
            continue;
        const double u = (h - sums[index]) / (sums[index + 1] - sums[index]);
        if (!std::isfinite(u))
            continue;
        const double t = (double(index) + u) / 999.0;
        PointF p, left, right;
        curve.BezierPointFromT(t, p, left, right);
        points.push_back(p);
        if (angles) {
            if (index == 0)
                angles->push_back(0.0);
            else
                angles->push_back(std::atan2(double(REAL(right.X - left.X)),
                                             double(REAL(right.Y - left.Y))));
        }
    }
}
