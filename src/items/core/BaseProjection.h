#pragma once
// CBaseProjection: the base of the map projections. A projection turns geographic coordinates
// (degrees) into map pixels inside a projection area and back; items move their points from one
// projection to another through it. The base does nothing: fitting and both path repairs return
// at once, Forward gives (0, 0) and Reverse leaves its outputs as they were. It derives from
// CUtilities for the path routines the repairs use.
#include <vector>

#include "geometry/Utilities.h"

class CBaseProjection;

// Moves a point that places an item from one projection to the other; false, the point as it
// was, when from's Reverse gives no latitude in [-90, 90] and longitude in [-180, 180] for it.
bool ReprojectAnchor(CBaseProjection* from, CBaseProjection* to, Gdiplus::PointF& point);
// The translation that takes an item placed at the anchor to where the projections put the
// anchor; false, the matrix untouched, when the anchor has no place in them.
bool ReprojectionMove(CBaseProjection* from, CBaseProjection* to, Gdiplus::PointF anchor, Gdiplus::Matrix* move);

class CBaseProjection : public CUtilities
{
public:
    virtual ~CBaseProjection() = default;

    // Fits the projection to its area; called once, on a new object, with the bottom latitude
    // first.
    virtual void SetLatLongBounds(int latBottom, int latTop, int lonLeft, int lonRight);
    // The pixel of a geographic position; pixel y grows with the latitude passed.
    virtual Gdiplus::PointF Forward(double latitude, double longitude);
    // The geographic position of a pixel; a pixel outside the projection's outline leaves both
    // outputs untouched.
    virtual void Reverse(Gdiplus::PointF point, double& latitude, double& longitude);
    // Path repair before reprojection, on the new projection: the latitude and longitude lists
    // hold, index by index, what the old projection's Reverse gave for each point. With
    // skipSeamRepair (a hit-test path) only the removal of points is done.
    virtual void ForwardFixLatLong(std::vector<double>* latitudes, std::vector<double>* longitudes,
                                   std::vector<Gdiplus::PointF>* points,
                                   std::vector<unsigned char>* types, bool skipSeamRepair);
    // Path repair on the old projection: segments that jump across the date line are routed
    // along the map's edge. Nothing with skipSeamRepair.
    virtual void ReverseFixLatLong(std::vector<double>* latitudes, std::vector<double>* longitudes,
                                   std::vector<Gdiplus::PointF>* points,
                                   std::vector<unsigned char>* types, bool skipSeamRepair);

    int projectionType = 0;

protected:
    // The repair passes the projections share. Removes, scanning from the start, every point
    // whose latitude the test picks (through DeletePointFromArray, the same indexes leaving both
    // lists).
    template <class Test>
    void RemovePoints(std::vector<double>& latitudes, std::vector<double>& longitudes,
                      std::vector<Gdiplus::PointF>& points, std::vector<unsigned char>& types, Test test);
    // Points within 0.4 degrees of the latitude; of either pole.
    void RemovePointsNearLatitude(std::vector<double>& latitudes, std::vector<double>& longitudes,
                                  std::vector<Gdiplus::PointF>& points, std::vector<unsigned char>& types,
                                  double latitude);
    void RemovePointsNearPoles(std::vector<double>& latitudes, std::vector<double>& longitudes,
                               std::vector<Gdiplus::PointF>& points, std::vector<unsigned char>& types);
    // From the last index down to 1, inserts straight points before point i, one every
    // 1 / density pixels along the segment from point i - 1, wherever the test of (i - 1, i)
    // holds. The latitude and longitude lists are not extended.
    template <class Test>
    void Densify(const std::vector<double>& latitudes, const std::vector<double>& longitudes,
                 std::vector<Gdiplus::PointF>& points, std::vector<unsigned char>& types, double density,
                 Test test);
    // From the last index down to 1, a segment whose longitudes jump across the date line is
    // routed through two corners on the map's edge (SpliceAtIndex); choose(latitude of the
    // segment's east point, pole, equator) gives the latitude of the corners and that of the
    // edge lines' other ends.
    template <class Choose>
    void RouteAcrossDateLine(const std::vector<double>& latitudes, const std::vector<double>& longitudes,
                             std::vector<Gdiplus::PointF>& points, std::vector<unsigned char>& types,
                             Choose choose);
};

#include "items/core/BaseProjectionRepair.h"
