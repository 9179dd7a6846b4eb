#include "geometry/BezierCurve.h"

#include <cmath>
#include <memory>
#include "geometry/Utilities.h"

using namespace Gdiplus;

namespace {

// A point kept in double precision between the steps of a de Casteljau cut.
struct DPoint {
    double X, Y;
};

PointF ToPointF(const DPoint& p) { return PointF(REAL(p.X), REAL(p.Y)); }

// a + t (b - a), the difference formed in single precision.
DPoint Lerp(const PointF& a, const PointF& b, double t)
{
    const double dx = REAL(b.X - a.X);
    const double dy = REAL(b.Y - a.Y);
    return { a.X + t * dx, a.Y + t * dy };
}

DPoint Lerp(const DPoint& a, const DPoint& b, double t)
{
    return { a.X + t * (b.X - a.X), a.Y + t * (b.Y - a.Y) };
}

struct Cut {
    DPoint l01, l12, l23, l012, l123, b;
};

Cut Casteljau(const CBezierCurve& c, double t)
{
    Cut r;
    r.l01 = Lerp(c.P0, c.P1, t);
    r.l12 = Lerp(c.P1, c.P2, t);
    r.l23 = Lerp(c.P2, c.P3, t);
    r.l012 = Lerp(r.l01, r.l12, t);
    r.l123 = Lerp(r.l12, r.l23, t);
    r.b = Lerp(r.l012, r.l123, t);
    return r;
}

// Squared distance, the differences formed in single precision.
double DistanceSquared(const PointF& a, const PointF& b)
{
    const double dx = REAL(b.X - a.X);
    const double dy = REAL(b.Y - a.Y);
    return dx * dx + dy * dy;
}

constexpr double kChordStep = 0.001001001001001001;   // 1/999

} // namespace

void CBezierCurve::ResetBezier()
{
    P0 = P1 = P2 = P3 = PointF(-1.0f, -1.0f);
}

bool CBezierCurve::IsBezier() const
{
    return P3.X != P2.X && P3.Y != P2.Y;
}

PointF CBezierCurve::BezierPointFromT(double t) const
{
    const double mt = 1.0 - t;
    const double b0 = mt * mt * mt;
    const double b1 = 3.0 * t * mt * mt;
    const double b2 = 3.0 * t * t * mt;
    const double b3 = t * t * t;
    const double x = b0 * P0.X + b1 * P1.X + b2 * P2.X + b3 * P3.X;
    const double y = b0 * P0.Y + b1 * P1.Y + b2 * P2.Y + b3 * P3.Y;
    return PointF(REAL(x), REAL(y));
}

void CBezierCurve::BezierPointFromT(double t, PointF& point, PointF& left, PointF& right) const
{
    const Cut c = Casteljau(*this, t);
    point = ToPointF(c.b);
    left = ToPointF(c.l012);
    right = ToPointF(c.l123);
}

void CBezierCurve::SplitAtT(double t, CBezierCurve& left, CBezierCurve& right) const
{
    const Cut c = Casteljau(*this, t);
    const PointF b = ToPointF(c.b);
    // Read the end points before writing: left or right may be this curve.
    const PointF p0 = P0, p3 = P3;
    left = CBezierCurve(p0, ToPointF(c.l01), ToPointF(c.l012), b);
    right = CBezierCurve(b, ToPointF(c.l123), ToPointF(c.l23), p3);
}

double CBezierCurve::GetCurveLenght() const
{
    double length = 0.0;
    PointF prev = P0;
    // Each chord as CUtilities::GetLineLength forms it, computed here so that the loop makes no
    // call per chord.
    for (int k = 1; k <= 999; ++k) {
        const PointF cur = BezierPointFromT(k * kChordStep);
        length += std::sqrt(DistanceSquared(prev, cur));
        prev = cur;
    }
    return length;
}

bool CBezierCurve::HasLength() const
{
    // With finite control points of at most 1e30, every sample point and chord of the measure is
    // finite, so the length (a sum of chords that are 0 or more) is above 0 exactly when one of
    // its chords is: the first such chord, formed as the measure forms it, decides. Other curves
    // (far, infinite or not a number) are measured whole.
    const PointF* controls[] = {&P0, &P1, &P2, &P3};
    for (const PointF* p : controls)
        if (!(std::fabs(p->X) <= 1.0e30f && std::fabs(p->Y) <= 1.0e30f))
            return GetCurveLenght() > 0.0;
    PointF prev = P0;
    for (int k = 1; k <= 999; ++k) {
        const PointF cur = BezierPointFromT(k * kChordStep);
        if (std::sqrt(DistanceSquared(prev, cur)) > 0.0)
            return true;
        prev = cur;
    }
    return false;
}

PointF CBezierCurve::BezierPointFromPercent(double fraction) const
{
    const double length = GetCurveLenght();
    if (!(length * 10.0 < 2147483647.0))
        return P0;   // a NaN coordinate (or a length no sample count can cover)
    const int n = int(length * 10.0);
    if (n < 2)
        return fraction < 0.5 ? P0 : P3;

    std::vector<PointF> samples(n);
    std::vector<double> chords(n, 0.0);
    for (int i = 0; i < n; ++i) {
        samples[i] = BezierPointFromT(double(i) / double(n - 1));
        if (i > 0)
            chords[i] = CUtilities::GetLineLength(samples[i - 1], samples[i]);
    }

    const double target = length * fraction;
    int e = 1;
    if (!(target <= 0.0)) {
        int j = 1;
        double sum = 0.0;
        for (;;) {
            e = j + 1;
            if (e >= n)
                break;
            sum += chords[j];
            if (sum >= target)
                break;
            j = e;
        }
    }
    return e >= n ? samples[n - 1] : samples[e];
}

double CBezierCurve::GetClosestTOnCurveFromPoint(const PointF& point) const
{
    double best = DistanceSquared(P0, point);
    double bestT = 0.0;
    for (int k = 1; k <= 999; ++k) {
        const double t = double(k) / 999.0;
        const double d = DistanceSquared(BezierPointFromT(t), point);
        if (d < best) {
            best = d;
            bestT = t;
        }
    }
    return bestT;
}

void CBezierCurve::SplitBezier(const PointF& point, CBezierCurve& left, CBezierCurve& right) const
{
    SplitAtT(GetClosestTOnCurveFromPoint(point), left, right);
}

CBezierCurve CBezierCurve::GetSubCurve(const PointF& a, const PointF& b) const
{
    const double t1 = GetClosestTOnCurveFromPoint(a);
    const double t2 = GetClosestTOnCurveFromPoint(b);
    CBezierCurve left, right;
    SplitAtT(t1, left, right);
    if (t1 < t2) {
        CBezierCurve keep, rest;
        right.SplitAtT(right.GetClosestTOnCurveFromPoint(b), keep, rest);
        return keep;
    }
    CBezierCurve rest, keep;
    left.SplitAtT(left.GetClosestTOnCurveFromPoint(b), rest, keep);
    return CBezierCurve(keep.P3, keep.P2, keep.P1, keep.P0);
}

void CBezierCurve::Tangent(double t, double& dx, double& dy) const
{
    const double d01x = REAL(P1.X - P0.X), d01y = REAL(P1.Y - P0.Y);
    const double d12x = REAL(P2.X - P1.X), d12y = REAL(P2.Y - P1.Y);
    const double d23x = REAL(P3.X - P2.X), d23y = REAL(P3.Y - P2.Y);

    if ((t == 0.0 && P1 == P0) || (t == 1.0 && P2 == P3)) {
        if (P2 == P1) {
            dx = REAL(P3.X - P0.X);
            dy = REAL(P3.Y - P0.Y);
        } else {
            dx = d12x;
            dy = d12y;
        }
    } else {
        const double mt = 1.0 - t;
        dx = 3.0 * mt * mt * d01x + 6.0 * mt * t * d12x + 3.0 * t * t * d23x;
        dy = 3.0 * mt * mt * d01y + 6.0 * mt * t * d12y + 3.0 * t * t * d23y;
    }
    if (dx != 0.0 || dy != 0.0)
        return;

    // A cusp: the derivative vanishes, so the direction leaving the point is that of the
    // second derivative, or of the third where that vanishes too.
    const double mt = 1.0 - t;
    dx = 6.0 * mt * (d12x - d01x) + 6.0 * t * (d23x - d12x);
    dy = 6.0 * mt * (d12y - d01y) + 6.0 * t * (d23y - d12y);
    if (dx != 0.0 || dy != 0.0)
        return;
    dx = 6.0 * (d23x - 2.0 * d12x + d01x);
    dy = 6.0 * (d23y - 2.0 * d12y + d01y);
    if (dx != 0.0 || dy != 0.0)
        return;
    dx = REAL(P3.X - P0.X);
    dy = REAL(P3.Y - P0.Y);
}

PointF CBezierCurve::Normal(double t) const
{
    double dx, dy;
    Tangent(t, dx, dy);
    const double length = std::sqrt(dx * dx + dy * dy);
    if (!(length > 0.0) || !std::isfinite(length))
        return PointF(0.0f, 0.0f);
    return PointF(REAL(-dy / length), REAL(dx / length));
}

double CBezierCurve::Angle(double t) const
{
    double dx, dy;
    Tangent(t, dx, dy);
    return std::atan2(dy, dx);
}

std::vector<PointF> CBezierCurve::Intercept(const PointF& a, const PointF& b) const
{
    std::vector<PointF> result;
    GraphicsPath path;
    path.AddBezier(P0, P1, P2, P3);
    path.Flatten(nullptr, 0.25f);
    const INT count = path.GetPointCount();
    if (count < 2)
        return result;
    std::unique_ptr<PointF[]> q(new PointF[count]);
    path.GetPathPoints(q.get(), count);

    const double rx = REAL(b.X - a.X), ry = REAL(b.Y - a.Y);
    for (INT i = 0; i + 1 < count; ++i) {
        const double sx = REAL(q[i + 1].X - q[i].X), sy = REAL(q[i + 1].Y - q[i].Y);
        const double wx = REAL(a.X - q[i].X), wy = REAL(a.Y - q[i].Y);
        const double sr = sx * ry - sy * rx;
        const double u = (wx * ry - wy * rx) / sr;
        const double v = (wx * sy - wy * sx) / sr;
        if (!std::isfinite(u))
            continue;
        if (u >= 0.0 && u <= 1.0 && v >= 0.0 && v <= 1.0)
            result.push_back(PointF(REAL(q[i].X + u * sx), REAL(q[i].Y + u * sy)));
    }
    return result;
}
