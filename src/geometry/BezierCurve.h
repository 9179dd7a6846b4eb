#pragma once
// CBezierCurve: one cubic Bezier segment as four points (start, first control point, second
// control point, end). A value type; a straight segment from a to b is the curve (a, a, b, b).
// Points are stored in single precision; every evaluation is done in double precision and
// rounded back. Measures and searches sample the parameter densely with fixed counts, so the
// points they give are repeatable for callers that place artwork on them.

#include <vector>
#include "gdiplus/GdiplusTypes.h"

class CBezierCurve
{
public:
    CBezierCurve() { ResetBezier(); }
    CBezierCurve(const Gdiplus::PointF& p0, const Gdiplus::PointF& p1, const Gdiplus::PointF& p2,
                 const Gdiplus::PointF& p3)
        : P0(p0), P1(p1), P2(p2), P3(p3)
    {
    }
    ~CBezierCurve() {}

    // Sets all eight coordinates to -1.
    void ResetBezier();

    // True only when the end point and the second control point differ in x and also in y.
    bool IsBezier() const;

    // The point at parameter t (Bernstein form).
    Gdiplus::PointF BezierPointFromT(double t) const;
    // The point at t by de Casteljau, with the two second-level points either side of it
    // (left: towards the start, right: towards the end).
    void BezierPointFromT(double t, Gdiplus::PointF& point, Gdiplus::PointF& left,
                          Gdiplus::PointF& right) const;

    // Arc length measured with 999 chords.
    double GetCurveLenght() const;
    // Whether that measured length is above 0, found without summing every chord where the
    // answer is sure from the first chord that has a length.
    bool HasLength() const;

    // The sampled point near the given fraction of the arc length (one sample per 0.1 unit).
    Gdiplus::PointF BezierPointFromPercent(double fraction) const;

    // Parameter (resolution 1/999) of the sampled point nearest the given point; the smallest
    // parameter wins ties.
    double GetClosestTOnCurveFromPoint(const Gdiplus::PointF& point) const;

    // The curve cut at the sampled point nearest the given point.
    void SplitBezier(const Gdiplus::PointF& point, CBezierCurve& left, CBezierCurve& right) const;

    // The de Casteljau cut at t: left = (P0, L01, L012, B), right = (B, L123, L23, P3).
    void SplitAtT(double t, CBezierCurve& left, CBezierCurve& right) const;

    // The part of the curve between the points nearest a and b, running from a's to b's.
    CBezierCurve GetSubCurve(const Gdiplus::PointF& a, const Gdiplus::PointF& b) const;

    // Unit normal at t: the tangent turned by +90 degrees (to the right of the direction of
    // travel on screen). (0, 0) for a curve that is a single point.
    Gdiplus::PointF Normal(double t) const;
    // Tangent angle at t, radians from +x towards +y.
    double Angle(double t) const;

    // The points where the segment a-b crosses the curve flattened at 0.25, from P0 towards P3.
    std::vector<Gdiplus::PointF> Intercept(const Gdiplus::PointF& a, const Gdiplus::PointF& b) const;

    Gdiplus::PointF P0;   // start point
    Gdiplus::PointF P1;   // first control point
    Gdiplus::PointF P2;   // second control point
    Gdiplus::PointF P3;   // end point

private:
    // The tangent direction at t (not normalised) in double precision.
    void Tangent(double t, double& dx, double& dy) const;
};
