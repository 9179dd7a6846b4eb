#include "items/core/BaseProjection.h"

#include <cmath>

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
