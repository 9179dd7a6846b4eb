#pragma once
// Transverse Mercator projection of a sphere whose radius is half the projection width, through
// GeographicLib. The whole globe is shown: the latitude bounds, taken as longitudes along the
// equator, span the width; the longitude bounds are kept but not used. A width of 0 or less is
// refused: such a projection maps nothing (Forward gives (0, 0), Reverse leaves its outputs).
#include "items/core/BaseProjection.h"

class CMercatorTransverseProjection : public CBaseProjection
{
public:
    CMercatorTransverseProjection(int width, int height, int marginX, int marginY);

    void SetLatLongBounds(int latBottom, int latTop, int lonLeft, int lonRight) override;
    Gdiplus::PointF Forward(double latitude, double longitude) override;
    void Reverse(Gdiplus::PointF point, double& latitude, double& longitude) override;
    // Removes points within 0.4 degrees of a pole; then, unless skipSeamRepair, densifies the
    // segments that cross the equator on the far side (one point every 2 pixels).
    void ForwardFixLatLong(std::vector<double>* latitudes, std::vector<double>* longitudes,
                           std::vector<Gdiplus::PointF>* points, std::vector<unsigned char>* types,
                           bool skipSeamRepair) override;
    // Routes segments that jump across the date line along the map's edge.
    void ReverseFixLatLong(std::vector<double>* latitudes, std::vector<double>* longitudes,
                           std::vector<Gdiplus::PointF>* points, std::vector<unsigned char>* types,
                           bool skipSeamRepair) override;

    int projWidth = 0;
    int projHeight = 0;
    double scale = 1.0;
    int latBottom = -90;
    int latTop = 90;
    int lonLeft = -180;
    int lonRight = 180;
    int marginX = 0;
    int marginY = 0;
    double offsetX = 0.0;
    double offsetY = 0.0;

private:
    // The plane coordinates of the sphere; false for a refused width or a point the library
    // cannot place.
    bool PlaneForward(double latitude, double longitude, double& x, double& y) const;
};
