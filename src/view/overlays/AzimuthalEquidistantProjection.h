#pragma once
// Azimuthal equidistant projection centred on a pole: the north pole (map type 5) or the south
// pole (type 6); the whole globe out to the antipode fills the width.
#include "items/core/BaseProjection.h"

class CAzimuthalEquidistantProjection : public CBaseProjection
{
public:
    CAzimuthalEquidistantProjection(int width, int height, int marginX, int marginY, bool northPole);

    // The bounds are stored and otherwise ignored.
    void SetLatLongBounds(int latBottom, int latTop, int lonLeft, int lonRight) override;
    Gdiplus::PointF Forward(double latitude, double longitude) override;
    // Leaves the outputs untouched for a pixel beyond the disc or not finite.
    void Reverse(Gdiplus::PointF point, double& latitude, double& longitude) override;
    // Removes points within 0.4 degrees of the latitude at the centre; then, unless
    // skipSeamRepair, densifies segments near the antipode (one point every 4 pixels).
    void ForwardFixLatLong(std::vector<double>* latitudes, std::vector<double>* longitudes,
                           std::vector<Gdiplus::PointF>* points, std::vector<unsigned char>* types,
                           bool skipSeamRepair) override;
    // Routes segments that jump across the date line along the rim.
    void ReverseFixLatLong(std::vector<double>* latitudes, std::vector<double>* longitudes,
                           std::vector<Gdiplus::PointF>* points, std::vector<unsigned char>* types,
                           bool skipSeamRepair) override;

    double scale = 1.0;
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
    bool northPole = true;
};
