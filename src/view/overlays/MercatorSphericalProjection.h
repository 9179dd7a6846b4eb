#pragma once
// Cylindrical (spherical) Mercator projection; the poles lie at infinity, so fitting measures
// the vertical centring at 89 degrees at most.
#include "items/core/BaseProjection.h"

class CMercatorSphericalProjection : public CBaseProjection
{
public:
    CMercatorSphericalProjection(int width, int height, int marginX, int marginY);

    void SetLatLongBounds(int latBottom, int latTop, int lonLeft, int lonRight) override;
    Gdiplus::PointF Forward(double latitude, double longitude) override;
    void Reverse(Gdiplus::PointF point, double& latitude, double& longitude) override;
    // Pulls longitudes inside +-179.99999 and latitudes inside +-89.99999; points untouched.
    void ForwardFixLatLong(std::vector<double>* latitudes, std::vector<double>* longitudes,
                           std::vector<Gdiplus::PointF>* points, std::vector<unsigned char>* types,
                           bool skipSeamRepair) override;

    int projWidth = 0;
    int projHeight = 0;
    int latBottom = -90;
    int latTop = 90;
    int lonLeft = -180;
    int lonRight = 180;
    int marginX = 0;
    int marginY = 0;
    double offsetX = 0.0;
    double offsetY = 0.0;
    double radius = 0.0; // pixels per radian of longitude
};
