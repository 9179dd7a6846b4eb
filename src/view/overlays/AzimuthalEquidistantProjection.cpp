/*
 * Converts latitude and longitude to map pixels and back by polar coordinates: the distance from
 * the centre grows evenly with latitude and the longitude is the angle. SetLatLongBounds has to
 * run before points are converted, because it derives the scale and offsets that Forward applies
 * and Reverse takes off again. The two fix methods work on parallel lists of latitudes,
 * longitudes, points and types, and adjust paths where this layout would distort them.
 */
#include "view/overlays/AzimuthalEquidistantProjection.h"

#include <cmath>
#include "view/overlays/ProjectionMath.h"

using Gdiplus::PointF;

// The margin is taken off both sides: a width of 1000 with a marginX of 50 leaves a projWidth of
// 900.
CAzimuthalEquidistantProjection::CAzimuthalEquidistantProjection(int width, int height, int marginX_,
                                                                 int marginY_, bool northPole_)
    : projWidth(width - 2 * marginX_), projHeight(height - 2 * marginY_), marginX(marginX_), marginY(marginY_),
      northPole(northPole_)
{
    projectionType = northPole ? 5 : 6;
}

void CAzimuthalEquidistantProjection::SetLatLongBounds(int bottom, int top, int left, int right)
{
    latBottom = bottom;
    latTop = top;
    lonLeft = left;
    lonRight = right;
    // The latitude that Forward puts on the rim, at a distance of pi. At longitudes -90 and 90 it
    // gives the leftmost and rightmost points of the disc, so from the initial scale of 1 they lie
    // 2 * pi apart. A projWidth of 628 then gives a scale of about 100.
    const double pole = northPole ? 90.0 : -90.0;
    const double xA = Forward(pole, -90.0).X, xB = Forward(pole, 90.0).X;
    if (xB != xA)
        scale = projWidth / (xB - xA);
    // Uses the new scale, so it must come after it. The left end of the disc is shifted to
    // marginX.
    offsetX = float(marginX) - Forward(pole, -90.0).X;
    offsetY = marginY + projHeight * 0.5 + (double(Forward(180.0, 90.0).Y) + Forward(0.0, 90.0).Y) * 0.5;
}

PointF CAzimuthalEquidistantProjection::Forward(double latitude, double longitude)
{
    // Keeps points on the date line on their own side of it. Longitudes beyond the range are
    // clamped, not wrapped: 200 becomes 179.999.
    if (longitude >= 180.0)
        longitude = 179.999;
    else if (longitude <= -180.0)
        longitude = -179.999;
    const double lambda = longitude * kRadiansPerDegree, phi = latitude * kRadiansPerDegree;
    double x = 0.0, y = 0.0;
    if (northPole) {
        // Latitude -90 gives 0, the centre, the equator gives pi / 2 and latitude 90 gives pi, the
        // rim. The other branch mirrors this, and its negated cosine turns longitude 0 from larger
        // to smaller y.
        const double rho = phi + kProjectionPi / 2.0;
        x = std::sin(lambda) * rho * scale;
        y = std::cos(lambda) * rho * scale;
    } else {
        const double rho = kProjectionPi / 2.0 - phi;
        x = std::sin(lambda) * rho * scale;
        y = -std::cos(lambda) * rho * scale;
    }
    return PointF(float(x + marginX + offsetX), float(y + marginY + offsetY));
}

void CAzimuthalEquidistantProjection::Reverse(PointF p, double& latitude, double& longitude)
{
    if (!IsFinitePoint(p))
        return;
    const float x = float((double(p.X - float(marginX)) - offsetX) / scale);
    const float y = float((double(p.Y - float(marginY)) - offsetY) / scale);
    double rho = std::hypot(double(x), double(y));
    // A scale of 0, as a projWidth of 0 would give, makes the quotients infinite or NaN, and they
    // are dropped here.
    if (!std::isfinite(rho))
        return;
    if (rho > kProjectionPi) {
        // Rounding can push a rim pixel slightly past pi. An excess of up to 1e-6 is snapped back,
        // so pi + 5e-7 still gives latitude 90 with northPole set.
        if (rho - 1e-6 > kProjectionPi)
            return;
        rho = kProjectionPi;
    }
    if (northPole) {
        latitude = (rho - kProjectionPi / 2.0) * kDegreesPerRadian;
        // The arguments are x, then y, because Forward puts the sine in x and the cosine in y: x =
        // 1, y = 0 gives 90 degrees.
        longitude = std::atan2(double(x), double(y)) * kDegreesPerRadian;
    } else {
        latitude = (kProjectionPi / 2.0 - rho) * kDegreesPerRadian;
        longitude = std::atan2(double(x), -double(y)) * kDegreesPerRadian;
    }
}

void CAzimuthalEquidistantProjection::ForwardFixLatLong(std::vector<double>* latitudes,
                                                        std::vector<double>* longitudes, std::vector<PointF>* points,
                                                        std::vector<unsigned char>* types, bool skipSeamRepair)
{
    if (!latitudes || !longitudes || !points || !types)
        return;
    // Runs even when skipSeamRepair is set. The size test comes afterwards because the removal can
    // leave fewer than two points.
    RemovePointsNearLatitude(*latitudes, *longitudes, *points, *types, northPole ? -90.0 : 90.0);
    if (skipSeamRepair || points->size() < 2)
        return;
    const double antipode = northPole ? 90.0 : -90.0;
    const std::vector<double>& lat = *latitudes;
    Densify(lat, *longitudes, *points, *types, 0.25, [&](size_t before, size_t at) {
        // Both ends must be near the rim latitude. There a change of longitude alone follows a
        // long arc, which a straight segment would cut across: longitudes -90 and 90 lie a full
        // disc width apart.
        return std::fabs(lat[at] - antipode) <= 0.4 && std::fabs(lat[before] - antipode) <= 0.4;
    });
}

void CAzimuthalEquidistantProjection::ReverseFixLatLong(std::vector<double>* latitudes,
                                                        std::vector<double>* longitudes, std::vector<PointF>* points,
                                                        std::vector<unsigned char>* types, bool skipSeamRepair)
{
    if (skipSeamRepair || !latitudes || !longitudes || !points || !types || points->size() < 2)
        return;
    // With northPole set this is 0.1 degrees from the latitude that Forward puts at the centre.
    // The callback ignores its first argument, so every crossing gets the same corner and equator.
    const double pole = northPole ? -89.9 : 89.9;
    RouteAcrossDateLine(*latitudes, *longitudes, *points, *types, [pole](double, double& corner, double& equator) {
        corner = pole;
        equator = 0.0;
    });
}
