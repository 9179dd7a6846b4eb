/*
 * Converts latitude and longitude to map pixels and back on a spherical Mercator cylinder. The
 * constructor sizes the radius for the whole world, and SetLatLongBounds refits it and the offsets
 * to a region. Forward and Reverse share these values, so a change of bounds affects both
 * directions.
 */
#include "view/overlays/MercatorSphericalProjection.h"

#include <cmath>
#include "view/overlays/ProjectionMath.h"

using Gdiplus::PointF;

CMercatorSphericalProjection::CMercatorSphericalProjection(int width, int height, int marginX_, int marginY_)
    : projWidth(width - 2 * marginX_), projHeight(height - 2 * marginY_), marginX(marginX_), marginY(marginY_)
{
    projectionType = 1;
    radius = projWidth / (2.0 * kProjectionPi);
}

void CMercatorSphericalProjection::SetLatLongBounds(int bottom, int top, int left, int right)
{
    latBottom = bottom;
    latTop = top;
    lonLeft = left;
    lonRight = right;
    const double span = (lonRight - lonLeft) * kRadiansPerDegree;
    // The radius must be set before the offsets, which are measured through Forward. A zero span
    // keeps the earlier radius.
    if (span != 0.0)
        radius = projWidth / span;
    offsetX = float(marginX) - Forward(0.0, lonLeft).X;
    const float yB = Forward(latBottom < -89 ? -89 : latBottom, 0.0).Y;
    const float yT = Forward(latTop > 89 ? 89 : latTop, 0.0).Y;
    offsetY = marginY + projHeight * 0.5 + double(yB + yT) * 0.5;
}

PointF CMercatorSphericalProjection::Forward(double latitude, double longitude)
{
    // Dividing by 360 converts to radians and halves the angle at once: latitude 60 gives ln(tan
    // 75 degrees), about 1.317 radii.
    const double y = std::log(std::tan(kProjectionPi / 4.0 + latitude * kProjectionPi / 360.0));
    return PointF(float(longitude * kRadiansPerDegree * radius + marginX + offsetX),
                  float(y * radius + marginY + offsetY));
}

void CMercatorSphericalProjection::Reverse(PointF p, double& latitude, double& longitude)
{
    // The outputs stay untouched here, so callers need to initialise them.
    if (!IsFinitePoint(p) || radius == 0.0)
        return;
    longitude = (double(p.X - float(marginX)) - offsetX) / (radius * kRadiansPerDegree);
    latitude = (2.0 * std::atan(std::exp((double(p.Y - float(marginY)) - offsetY) / radius)) - kProjectionPi / 2.0) *
               kDegreesPerRadian;
}

void CMercatorSphericalProjection::ForwardFixLatLong(std::vector<double>* latitudes, std::vector<double>* longitudes,
                                                     std::vector<PointF>*, std::vector<unsigned char>*, bool)
{
    if (longitudes)
        for (double& lon : *longitudes) {
            if (lon <= -180.0)
                lon = -179.99999;
            else if (lon >= 180.0)
                lon = 179.99999;
        }
    if (latitudes)
        for (double& lat : *latitudes) {
            // At -90 the tangent in Forward would reach zero and its logarithm minus infinity.
            if (lat <= -90.0)
                lat = -89.99999;
            else if (lat >= 90.0)
                lat = 89.99999;
        }
}
