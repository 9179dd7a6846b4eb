/*
 * Converts degrees to pixels and back with one linear scale that both axes share, set together
 * with the offsets by SetLatLongBounds and read by Forward and Reverse.
 */
#include "view/overlays/EquirectangularProjection.h"

#include <cmath>
#include "view/overlays/ProjectionMath.h"

using Gdiplus::PointF;

CEquirectangularProjection::CEquirectangularProjection(int width, int height, int marginX_, int marginY_)
    : projWidth(width - 2 * marginX_), projHeight(height - 2 * marginY_), marginX(marginX_), marginY(marginY_)
{
    projectionType = 0;
    radius = projWidth * 0.5;
}

void CEquirectangularProjection::SetLatLongBounds(int bottom, int top, int left, int right)
{
    latBottom = bottom;
    latTop = top;
    lonLeft = left;
    lonRight = right;
    const double span = (lonRight - lonLeft) * kRadiansPerDegree;
    // Equal left and right bounds keep the previous radius instead of dividing by zero. A width of
    // 1800 over 360 degrees gives about 286.5, which is 5 pixels per degree.
    if (span != 0.0)
        radius = projWidth / span;
    offsetX = float(marginX) - Forward(0.0, lonLeft).X;
    const float yB = Forward(latBottom, 0.0).Y, yT = Forward(latTop, 0.0).Y;
    offsetY = marginY + projHeight * 0.5 + double(yB + yT) * 0.5;
}

PointF CEquirectangularProjection::Forward(double latitude, double longitude)
{
    return PointF(float(longitude * kRadiansPerDegree * radius + marginX + offsetX),
                  float(latitude * kRadiansPerDegree * radius + marginY + offsetY));
}

void CEquirectangularProjection::Reverse(PointF p, double& latitude, double& longitude)
{
    // The outputs stay untouched here, so the caller should set them beforehand.
    if (!IsFinitePoint(p) || radius == 0.0)
        return;
    longitude = (p.X - offsetX - marginX) / (radius * kRadiansPerDegree);
    latitude = (p.Y - offsetY - marginY) / (radius * kRadiansPerDegree);
}
