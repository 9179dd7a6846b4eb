#pragma once
// CBaseProjection: the base of the map projections as items see them when they move their
// points from one projection to another through geographic coordinates. The base maps map
// points to "latitude" and "longitude" one to one (y and x), and its fix operations leave their
// lists unchanged; the view's projections override them.
#include <vector>

#include "gdiplus/GdiplusTypes.h"

class CBaseProjection
{
public:
    virtual ~CBaseProjection() = default;

    virtual void SetLatLongBounds(int north, int south, int east, int west);
    // The map point of a geographic position.
    virtual Gdiplus::PointF Forward(double latitude, double longitude);
    // The geographic position of a map point.
    virtual void Reverse(Gdiplus::PointF point, double& latitude, double& longitude);
    // May adjust the four lists before a path is moved between projections.
    virtual void ForwardFixLatLong(std::vector<double>* latitudes, std::vector<double>* longitudes,
                                   std::vector<Gdiplus::PointF>* points,
                                   std::vector<unsigned char>* types, bool clickPath);
    virtual void ReverseFixLatLong(std::vector<double>* latitudes, std::vector<double>* longitudes,
                                   std::vector<Gdiplus::PointF>* points,
                                   std::vector<unsigned char>* types, bool clickPath);
};
