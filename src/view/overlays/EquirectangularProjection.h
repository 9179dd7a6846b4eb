#pragma once
// Equirectangular projection: longitude and latitude both proportional to the pixel position.
#include "items/core/BaseProjection.h"

class CEquirectangularProjection : public CBaseProjection
{
public:
    CEquirectangularProjection(int width, int height, int marginX, int marginY);

    void SetLatLongBounds(int latBottom, int latTop, int lonLeft, int lonRight) override;
    Gdiplus::PointF Forward(double latitude, double longitude) override;
    void Reverse(Gdiplus::PointF point, double& latitude, double& longitude) override;

    double offsetX = 0.0;
    double offsetY = 0.0;
    double radius = 0.0; // pixels per radian of longitude
    int projWidth = 0;
    int projHeight = 0;
    int latBottom = -90;
    int latTop = 90;
    int lonLeft = -180;
    int lonRight = 180;
    int marginX = 0;
    int marginY = 0;
};
