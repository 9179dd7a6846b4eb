#include "items/core/BaseProjection.h"

// TODO: the map view's projections derive from this base and give the real mappings.

void CBaseProjection::SetLatLongBounds(int, int, int, int) {}

Gdiplus::PointF CBaseProjection::Forward(double latitude, double longitude)
{
    return Gdiplus::PointF(static_cast<float>(longitude), static_cast<float>(latitude));
}

void CBaseProjection::Reverse(Gdiplus::PointF point, double& latitude, double& longitude)
{
    latitude = point.Y;
    longitude = point.X;
}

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
