/*
 * Projects through GeographicLib's transverse Mercator on a sphere whose radius is half the
 * drawable width, then applies a scale, offsets and margins to reach pixels. SetLatLongBounds fits
 * the scale, and Forward and Reverse both use it. The two fix methods edit parallel lists of
 * coordinates, points and types in place to deal with poles and seams.
 */
#include "view/overlays/MercatorTransverseProjection.h"

#include <GeographicLib/TransverseMercator.hpp>
#include <cmath>
#include "view/overlays/ProjectionMath.h"

using Gdiplus::PointF;

CMercatorTransverseProjection::CMercatorTransverseProjection(int width, int height, int marginX_, int marginY_)
    : projWidth(width - 2 * marginX_), projHeight(height - 2 * marginY_), marginX(marginX_), marginY(marginY_)
{
    projectionType = 2;
}

bool CMercatorTransverseProjection::PlaneForward(double latitude, double longitude, double& x, double& y) const
{
    if (projWidth <= 0)
        return false;
    try {
        // Zero flattening makes the ellipsoid a sphere, and the result is still unscaled. The
        // constructor throws on bad parameters, which becomes a false return.
        const GeographicLib::TransverseMercator sphere(projWidth * 0.5, 0.0, 1.0);
        sphere.Forward(0.0, latitude, longitude, x, y);
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

void CMercatorTransverseProjection::SetLatLongBounds(int bottom, int top, int left, int right)
{
    // The limits are passed below as longitudes on the equator, where x grows without bound
    // towards 90 degrees, so 89 keeps the span finite.
    latBottom = bottom == -90 ? -89 : bottom;
    latTop = top == 90 ? 89 : top;
    lonLeft = left;
    lonRight = right;
    const double span = double(Forward(0.0, latTop).X) - Forward(0.0, latBottom).X;
    const double fitted = projWidth / span;
    // Equal limits give a zero span and reversed ones a negative fit; both keep the earlier scale.
    if (std::isfinite(fitted) && fitted > 0.0)
        scale = fitted;
    offsetX = projWidth * 0.5;
    offsetY = projHeight * 0.5;
}

PointF CMercatorTransverseProjection::Forward(double latitude, double longitude)
{
    double x = 0.0, y = 0.0;
    if (!PlaneForward(latitude, longitude, x, y))
        return PointF(0.0f, 0.0f);
    return PointF(float(marginX + (x * scale + offsetX)), float(marginY + (y * scale + offsetY)));
}

void CMercatorTransverseProjection::Reverse(PointF p, double& latitude, double& longitude)
{
    if (projWidth <= 0 || !IsFinitePoint(p))
        return;
    const double x = (p.X - offsetX - marginX) / scale;
    const double y = (p.Y - offsetY - marginY) / scale;
    try {
        const GeographicLib::TransverseMercator sphere(projWidth * 0.5, 0.0, 1.0);
        // Results go through locals, so an exception leaves the caller's values unchanged.
        double lat = 0.0, lon = 0.0;
        sphere.Reverse(0.0, x, y, lat, lon);
        latitude = lat;
        longitude = lon;
    } catch (const std::exception&) {
    }
}

void CMercatorTransverseProjection::ForwardFixLatLong(std::vector<double>* latitudes,
                                                      std::vector<double>* longitudes, std::vector<PointF>* points,
                                                      std::vector<unsigned char>* types, bool skipSeamRepair)
{
    if (!latitudes || !longitudes || !points || !types)
        return;
    // Points near the poles are removed even when seam repair is skipped, and the size is tested
    // afterwards because the list may have shrunk.
    RemovePointsNearPoles(*latitudes, *longitudes, *points, *types);
    if (skipSeamRepair || points->size() < 2)
        return;
    const std::vector<double>& lat = *latitudes;
    const std::vector<double>& lon = *longitudes;
    // True for a segment that strictly crosses the equator and ends beyond 90 east: latitudes -5
    // to 5 ending at longitude 120 qualify, at 60 they do not, and a latitude of exactly 0 never
    // does.
    Densify(lat, lon, *points, *types, 0.5, [&](size_t before, size_t at) {
        return ((lat[at] > 0.0 && lat[before] < 0.0) || (lat[at] < 0.0 && lat[before] > 0.0)) && lon[at] > 90.0;
    });
}

void CMercatorTransverseProjection::ReverseFixLatLong(std::vector<double>* latitudes,
                                                      std::vector<double>* longitudes, std::vector<PointF>* points,
                                                      std::vector<unsigned char>* types, bool skipSeamRepair)
{
    if (skipSeamRepair || !latitudes || !longitudes || !points || !types || points->size() < 2)
        return;
    // The sign of east picks the hemisphere to route through, and zero counts as positive: 120
    // gives 89.9 and 0.1, -120 gives -89.9 and 0.
    RouteAcrossDateLine(*latitudes, *longitudes, *points, *types, [](double east, double& pole, double& equator) {
        pole = east >= 0.0 ? 89.9 : -89.9;
        equator = east >= 0.0 ? 0.1 : 0.0;
    });
}
