/*
 * Carries anchor points between projections by way of latitude and longitude, and supplies the
 * do-nothing base behaviour and two point-removal passes for derived projections. ReprojectionMove
 * builds on ReprojectAnchor, and neither changes its output unless the whole trip succeeds.
 */
#include "items/core/BaseProjection.h"

#include <cmath>

bool ReprojectAnchor(CBaseProjection* from, CBaseProjection* to, Gdiplus::PointF& point)
{
    if (from == nullptr || to == nullptr)
        return false;
    // Reverse may leave its outputs untouched, so NaN marks them as unset and the range test
    // rejects them; a start value of 0 would pass as a real position.
    double latitude = std::nan(""), longitude = std::nan("");
    from->Reverse(point, latitude, longitude);
    // written so that NaN fails
    if (!(latitude >= -90.0 && latitude <= 90.0 && longitude >= -180.0 && longitude <= 180.0))
        return false;
    const Gdiplus::PointF moved = to->Forward(latitude, longitude);
    if (!std::isfinite(moved.X) || !std::isfinite(moved.Y))
        return false;
    point = moved;
    return true;
}

bool ReprojectionMove(CBaseProjection* from, CBaseProjection* to, Gdiplus::PointF anchor, Gdiplus::Matrix* move)
{
    // Works on a copy, because the original anchor is still needed for the difference.
    Gdiplus::PointF moved = anchor;
    if (move == nullptr || !ReprojectAnchor(from, to, moved))
        return false;
    // An anchor going from (10, 20) to (13, 18) adds a shift of (3, -2) to what the matrix already
    // holds.
    move->Translate(moved.X - anchor.X, moved.Y - anchor.Y);
    return true;
}

void CBaseProjection::SetLatLongBounds(int, int, int, int) {}

Gdiplus::PointF CBaseProjection::Forward(double, double)
{
    return Gdiplus::PointF(0.0f, 0.0f);
}

void CBaseProjection::Reverse(Gdiplus::PointF, double&, double&) {}

void CBaseProjection::ForwardFixLatLong(std::vector<double>*, std::vector<double>*,
                                        std::vector<Gdiplus::PointF>*, std::vector<unsigned char>*,
                                        bool)
{
}

void CBaseProjection::ReverseFixLatLong(std::vector<double>*, std::vector<double>*,
                                        std::vector<Gdiplus::PointF>*, std::vector<unsigned char>*,
                                        bool)
{
}

void CBaseProjection::RemovePointsNearLatitude(std::vector<double>& latitudes, std::vector<double>& longitudes,
                                               std::vector<Gdiplus::PointF>& points,
                                               std::vector<unsigned char>& types, double latitude)
{
    // A NaN latitude compares false, so its point stays; for latitude 60 the band runs from about
    // 59.6 to 60.4.
    RemovePoints(latitudes, longitudes, points, types,
                 [latitude](double lat) { return std::fabs(lat - latitude) <= 0.4; });
}

void CBaseProjection::RemovePointsNearPoles(std::vector<double>& latitudes, std::vector<double>& longitudes,
                                            std::vector<Gdiplus::PointF>& points,
                                            std::vector<unsigned char>& types)
{
    RemovePoints(latitudes, longitudes, points, types,
                 [](double lat) { return std::fabs(lat + 90.0) <= 0.4 || std::fabs(lat - 90.0) <= 0.4; });
}
