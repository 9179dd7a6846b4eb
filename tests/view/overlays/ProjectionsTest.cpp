// The map projections: their fits, their edge cases, round trips over the interior of each
// domain, the path repairs used when items move between projections, and the refused inputs.
#include <gtest/gtest.h>
#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <random>
#include "view/overlays/AzimuthalEquidistantProjection.h"
#include "view/overlays/EquirectangularProjection.h"
#include "view/overlays/MercatorSphericalProjection.h"
#include "view/overlays/MercatorTransverseProjection.h"
#include "view/overlays/RobisonProjection.h"
#include "view/overlays/WinkelTripelProjection.h"

using Gdiplus::PointF;

namespace {

// Compares fits, pixels and repaired paths on a 2,000 x 1,000 map with values worked out from each
// projection's geometry. Most tests build a projection and fit it with SetLatLongBounds before
// reading its scale and offsets or calling Forward and Reverse, because the fit decides where
// points land. Reverse signals refusal by leaving its outputs alone, so tests preload latitude and
// longitude with recognisable values. The path tests project a few coordinates with Polyline and
// pass the four resulting lists to ForwardFixLatLong or ReverseFixLatLong, which edit them in
// place.
constexpr double kPi = 3.14159265358979323846;

// A 2,000 x 1,000 map with a 1,500-pixel projection area centred in it, as the graticule
// builds them, fitted to the whole globe.
std::unique_ptr<CBaseProjection> Make(int type, int lb = -90, int lt = 90, int ll = -180, int lr = 180)
{
    // Types 5 and 6 share the default branch: the last argument is true for 5, which centres the
    // map on latitude -90, and false for 6, which centres it on 90. Any other number also gives
    // the map of type 6.
    std::unique_ptr<CBaseProjection> p;
    switch (type) {
    case 0: p = std::make_unique<CEquirectangularProjection>(2000, 1000, 250, 0); break;
    case 1: p = std::make_unique<CMercatorSphericalProjection>(2000, 1000, 250, 0); break;
    case 2: p = std::make_unique<CMercatorTransverseProjection>(2000, 1000, 250, 0); break;
    case 3: p = std::make_unique<CRobisonProjection>(2000, 1000, 250, 0); break;
    case 4: p = std::make_unique<CWinkelTripelProjection>(2000, 1000, 250.0f, 0.0f, 0.0f, 0.88068926f); break;
    default: p = std::make_unique<CAzimuthalEquidistantProjection>(2000, 1000, 250, 0, type == 5); break;
    }
    p->SetLatLongBounds(lb, lt, ll, lr);
    return p;
}

} // namespace

TEST(Projections, EachClassCarriesItsType)
{
    for (int type = 0; type <= 6; ++type)
        EXPECT_EQ(type, Make(type)->projectionType);
    // The base class maps nothing: Forward yields 0, and Reverse must keep 7 and 8, which it could
    // not do by writing zeros.
    CBaseProjection base;
    EXPECT_EQ(0.0f, base.Forward(10, 20).X);
    double lat = 7, lon = 8;
    base.Reverse(PointF(1, 2), lat, lon);
    EXPECT_EQ(7, lat);
    EXPECT_EQ(8, lon);
}

TEST(Projections, EquirectangularDefaultFitSpansTheArea)
{
    CEquirectangularProjection p(2000, 1000, 250, 0);
    p.SetLatLongBounds(-90, 90, -180, 180);
    // A full turn over 1,500 pixels gives a radius of 1500 / 2π, about 238.73. The 180 degrees of
    // latitude take half that width, 750 pixels, which leaves 125 on either side of the 1,000.
    // Latitude -90 sits at 125, so y grows towards the north here.
    EXPECT_NEAR(1500 / (2 * kPi), p.radius, 1e-9);
    EXPECT_NEAR(250.0f, p.Forward(0, -180).X, 1e-3);
    EXPECT_NEAR(1750.0f, p.Forward(0, 180).X, 1e-3);
    EXPECT_NEAR(500.0f, p.Forward(0, 0).Y, 1e-3);
    EXPECT_NEAR(125.0f, p.Forward(-90, 0).Y, 1e-3);
}

TEST(Projections, SphericalMercatorMeasuresItsCentringAt89AtMost)
{
    // The Mercator height ln(tan(π/4 + φ/2)) in pixels, before any offset. lat * π / 360 is half
    // the latitude in radians.
    const auto y = [](double lat, double radius) { return std::log(std::tan(kPi / 4 + lat * kPi / 360)) * radius; };
    for (int top : {90, 60}) {
        CMercatorSphericalProjection p(2000, 1000, 250, 0);
        p.SetLatLongBounds(-30, top, -180, 180);
        // The height grows without bound towards 90, so a top bound of 90 enters the centring as
        // 89, while 60 is used as it is.
        const double measured = std::min(top, 89);
        // For -30 and 60 the heights are about -0.549 and 1.317 radii. Their mean puts the offset
        // 0.384 radii past the middle of the map at 500.
        EXPECT_NEAR(500 + (float(y(-30, p.radius)) + float(y(measured, p.radius))) * 0.5, p.offsetY, 1e-3) << top;
    }
}

TEST(Projections, TransverseMercatorFitsOnItsLatitudeBounds)
{
    CMercatorTransverseProjection whole(2000, 1000, 250, 0), part(2000, 1000, 250, 0), other(2000, 1000, 250, 0);
    whole.SetLatLongBounds(-90, 90, -180, 180);
    // Bounds at the poles are drawn in by one degree and stored that way; bounds of 60 are stored
    // unchanged.
    EXPECT_EQ(-89, whole.latBottom);
    EXPECT_EQ(89, whole.latTop);
    part.SetLatLongBounds(-60, 60, -180, 180);
    EXPECT_EQ(-60, part.latBottom);
    EXPECT_EQ(60, part.latTop);
    // Same latitudes as the fit above but other longitudes. The exact comparisons below hold only
    // while the longitude bounds have no influence on the fit.
    other.SetLatLongBounds(-60, 60, -10, 20);
    for (double lat : {-50.0, 0.0, 33.0})
        for (double lon : {-120.0, 0.0, 45.0}) {
            EXPECT_EQ(part.Forward(lat, lon).X, other.Forward(lat, lon).X);
            EXPECT_EQ(part.Forward(lat, lon).Y, other.Forward(lat, lon).Y);
        }
    // latitude bounds as longitudes along the equator span the width, 0, 0 in the middle
    EXPECT_NEAR(250.0f, part.Forward(0, -60).X, 1e-2);
    EXPECT_NEAR(1750.0f, part.Forward(0, 60).X, 1e-2);
    EXPECT_NEAR(1000.0f, part.Forward(0, 0).X, 1e-3);
    EXPECT_NEAR(500.0f, part.Forward(0, 0).Y, 1e-3);
    // 0 degrees latitude on the far side lies on the southern seam
    const double seam = 500 - kPi * 750 * part.scale;
    // The seam is half a turn, π plane units, from the centre line; 750, half the area's width,
    // times the scale turns that into pixels. Longitudes 120 and -150 are both more than 90
    // degrees from the central meridian, so both fall on it.
    EXPECT_NEAR(seam, part.Forward(0, 120).Y, 1e-2);
    EXPECT_NEAR(seam, part.Forward(0, -150).Y, 1e-2);
}

TEST(Projections, AzimuthalFitIgnoresTheBoundsAndClampsTheDateLine)
{
    for (bool north : {true, false}) {
        CAzimuthalEquidistantProjection a(2000, 1000, 250, 0, north), b(2000, 1000, 250, 0, north);
        a.SetLatLongBounds(-90, 90, -180, 180);
        b.SetLatLongBounds(-10, 40, 5, 60);
        // The rim is half a turn from the centre: 238.7 * π = 750 pixels, so the disc fills the
        // 1,500-pixel area whatever bounds are passed.
        EXPECT_NEAR(1500 / (2 * kPi), a.scale, 1e-3);
        EXPECT_EQ(a.scale, b.scale);
        EXPECT_EQ(a.offsetX, b.offsetX);
        EXPECT_EQ(a.offsetY, b.offsetY);
        const PointF centre = a.Forward(north ? -90 : 90, 0);
        EXPECT_NEAR(1000.0f, centre.X, 1e-2);
        EXPECT_NEAR(500.0f, centre.Y, 1e-2);
        // Longitudes are held within 179.999 on both sides. 180 therefore shares a pixel with
        // 179.999, and -200 stops at -179.999 instead of wrapping round to 160.
        EXPECT_EQ(a.Forward(20, 179.999).X, a.Forward(20, 180).X);
        EXPECT_EQ(a.Forward(20, -179.999).X, a.Forward(20, -180).X);
        EXPECT_EQ(a.Forward(20, -179.999).Y, a.Forward(20, -200).Y);
        // the centre reverses to the pole at its centre
        double lat = 0, lon = 7;
        a.Reverse(centre, lat, lon);
        // Only the latitude is compared, because all meridians meet in the centre and no single
        // longitude belongs to it.
        EXPECT_NEAR(north ? -90.0 : 90.0, lat, 1e-2);
    }
}

TEST(Projections, RobinsonReverseAtTheEdgeOfItsOutline)
{
    CRobisonProjection p(2000, 1000, 250, 0);
    p.SetLatLongBounds(-90, 90, -180, 180);
    // Applies the fitted scale and offset directly, so the test can aim at heights just beyond the
    // outline. x = 1000 is the central meridian.
    const auto pixel = [&](double planeY) {
        return PointF(float(1000.0), float(planeY * p.scale + p.offsetY));
    };
    double lat = 12, lon = 34;
    // Plane height 1.3523 is the pole. An overshoot of 5 parts in 10 million is accepted and gives
    // exactly 90, not a little more.
    p.Reverse(pixel(1.0000005 * 1.3523), lat, lon);
    EXPECT_DOUBLE_EQ(90.0, lat);
    p.Reverse(pixel(-1.0000005 * 1.3523), lat, lon);
    EXPECT_DOUBLE_EQ(-90.0, lat);
    lat = 12;
    lon = 34;
    // One part in 100,000 is already outside the outline, so the point is refused. The outputs
    // were set to 12 and 34 again because the accepted calls had overwritten them.
    p.Reverse(pixel(1.00001 * 1.3523), lat, lon);
    EXPECT_EQ(12, lat);
    EXPECT_EQ(34, lon);
}

TEST(Projections, AzimuthalReverseAtTheRim)
{
    for (bool north : {true, false}) {
        // plane units as pixels, so the distances below survive single precision
        CAzimuthalEquidistantProjection p(2000, 1000, 0, 0, north);
        // Set by hand, with no call to SetLatLongBounds, which would fit a scale of its own. Near
        // 3.14 neighbouring floats are about 2.4e-7 apart; near 1,000 they are about 6e-5 apart,
        // which would swallow both overshoots below.
        p.scale = 1.0;
        double lat = 12, lon = 34;
        // Distance π from the centre is the opposite pole, 90 when the map is centred on -90. An
        // excess of 0.0000005 still counts as that pole; 0.000002 is refused.
        p.Reverse(PointF(float(kPi + 0.0000005), 0.0f), lat, lon);
        EXPECT_DOUBLE_EQ(north ? 90.0 : -90.0, lat);
        lat = 12;
        lon = 34;
        p.Reverse(PointF(float(kPi + 0.000002), 0.0f), lat, lon);
        EXPECT_EQ(12, lat);
        EXPECT_EQ(34, lon);
    }
}

TEST(Projections, WinkelOriginIsTheOffsetPoint)
{
    CWinkelTripelProjection p(2000, 1000, 250.0f, 0.0f, 0.0f, 0.88068926f);
    p.SetLatLongBounds(-90, 90, -180, 180);
    const PointF origin = p.Forward(0, 0);
    // Repeats the sequence of roundings: product and sum in single precision, the offset added in
    // double, the result cut back to single. The comparison is exact, so computing in another
    // order could differ in the last bit.
    EXPECT_EQ(float(double(0.0f * p.scale + 250.0f) + p.offsetX), origin.X);
    EXPECT_EQ(float(double(0.0f * p.scale + 0.0f) + p.offsetY), origin.Y);
    // its reverse, where a Newton step would divide 0 by 0, is the origin again
    double lat = 5, lon = 5;
    p.Reverse(origin, lat, lon);
    EXPECT_NEAR(0.0, lat, 1e-6);
    EXPECT_NEAR(0.0, lon, 1e-6);
    EXPECT_NEAR(250.0f, p.Forward(0, -180).X, 1e-2);
    EXPECT_NEAR(1750.0f, p.Forward(0, 180).X, 1e-2);
}

TEST(Projections, RoundTripsOverTheInteriorOfEachDomain)
{
    // A fixed seed draws the same points on every run, so a failing point comes up again.
    std::mt19937 random(19);
    // latitude and longitude ranges of the interior, and the tolerance in degrees
    const struct {
        int type;
        // Half ranges: the row for type 2 draws latitudes from -80 to 80 and longitudes from -170
        // to 170, and accepts an error of 0.01 degrees.
        double lat, lon, tolerance;
    } cases[] = {
        {0, 89, 179, 1e-3}, {1, 80, 179, 1e-3}, {2, 80, 170, 1e-2}, {3, 89, 179, 1e-3},
        {4, 70, 150, 5e-2}, {5, 85, 179, 1e-2}, {6, 85, 179, 1e-2},
    };
    for (const auto& c : cases) {
        const auto p = Make(c.type);
        std::uniform_real_distribution<double> lats(-c.lat, c.lat), lons(-c.lon, c.lon);
        for (int i = 0; i < 300; ++i) {
            double lat = lats(random), lon = lons(random);
            // the azimuthal projections leave out the 15 degrees around their centre
            if (c.type == 5)
                lat = std::max(lat, -75.0);
            // The limits are opposite because type 5 is centred on -90 and type 6 on 90. A draw
            // beyond the limit is moved onto it, not drawn again: 82 becomes 75.
            if (c.type == 6)
                lat = std::min(lat, 75.0);
            const PointF pixel = p->Forward(lat, lon);
            // Values far outside any range make the comparison fail if Reverse refuses the pixel
            // and writes nothing.
            double backLat = 1e9, backLon = 1e9;
            p->Reverse(pixel, backLat, backLon);
            ASSERT_NEAR(lat, backLat, c.tolerance) << "type " << c.type << " at " << lat << ", " << lon;
            ASSERT_NEAR(lon, backLon, c.tolerance) << "type " << c.type << " at " << lat << ", " << lon;
        }
    }
}

TEST(Projections, RefusedInputsLeaveTheOutputs)
{
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    for (int type = 0; type <= 6; ++type) {
        const auto p = Make(type);
        // Each point pairs one non-finite coordinate with a finite one, so checking x alone or y
        // alone would not be enough.
        for (PointF bad : {PointF(nan, 10), PointF(10, nan), PointF(inf, 0), PointF(0, -inf)}) {
            double lat = 3, lon = 4;
            p->Reverse(bad, lat, lon);
            EXPECT_EQ(3, lat) << type;
            EXPECT_EQ(4, lon) << type;
        }
    }
    // a transverse Mercator of no width: no exception, nothing mapped
    for (int width : {0, -20}) {
        CMercatorTransverseProjection p(width, 1000, 0, 0);
        EXPECT_NO_THROW(p.SetLatLongBounds(-90, 90, -180, 180));
        // With no width to fit, Forward gives 0 and Reverse keeps the 3 even though its point is
        // finite.
        EXPECT_EQ(0.0f, p.Forward(10, 10).X);
        double lat = 3, lon = 4;
        EXPECT_NO_THROW(p.Reverse(PointF(5, 5), lat, lon));
        EXPECT_EQ(3, lat);
    }
}

namespace {

// The lists a path repair edits together, where one index describes one point in all four. types
// holds GDI+ point types: 0 starts a figure, 1 ends a line, 3 belongs to a Bezier curve. The lists
// start out equally long, but densifying lengthens only points and types.
struct PathLists {
    std::vector<double> lat, lon;
    std::vector<PointF> points;
    std::vector<unsigned char> types;
};

// A straight polyline with a latitude and a longitude for every point.
PathLists Polyline(std::initializer_list<std::array<double, 2>> latLon, CBaseProjection& p)
{
    // The projection must be fitted already, because the pixels are computed here and a later fit
    // would not move them.
    PathLists l;
    for (const auto& [lat, lon] : latLon) {
        l.lat.push_back(lat);
        l.lon.push_back(lon);
        l.points.push_back(p.Forward(lat, lon));
        l.types.push_back(l.types.empty() ? 0 : 1);
    }
    return l;
}

} // namespace

TEST(Projections, TransverseMercatorRemovesPolePoints)
{
    CMercatorTransverseProjection p(2000, 1000, 250, 0);
    p.SetLatLongBounds(-90, 90, -180, 180);
    // 89.7 and -89.7 go while 89.5 stays, so the limit lies between them in both hemispheres.
    // Removing the second and fourth points also shows that the entries behind a gap move up
    // correctly.
    PathLists l = Polyline({{10, 0}, {89.7, 10}, {89.5, 20}, {-89.7, 30}, {-20, 40}}, p);
    // The last argument marks a hit-test path, which gets no extra points, so exactly the three
    // survivors remain.
    p.ForwardFixLatLong(&l.lat, &l.lon, &l.points, &l.types, true);
    EXPECT_EQ((std::vector<double> {10, 89.5, -20}), l.lat);
    EXPECT_EQ((std::vector<double> {0, 20, 40}), l.lon);
    EXPECT_EQ(3u, l.points.size());
    EXPECT_EQ(3u, l.types.size());

    // one point left: nothing to densify
    PathLists single = Polyline({{-10, 120}, {89.9, 130}}, p);
    p.ForwardFixLatLong(&single.lat, &single.lon, &single.points, &single.types, false);
    EXPECT_EQ(1u, single.points.size());
}

TEST(Projections, PoleRemovalTakesBezierControlPointsAlong)
{
    CMercatorTransverseProjection p(2000, 1000, 250, 0);
    p.SetLatLongBounds(-90, 90, -180, 180);
    // a Bezier whose end lies on the pole: last in its figure, and followed by a line
    const struct {
        std::vector<double> lat;
        std::vector<unsigned char> types;
        // Points that remain. In the first row the Bezier's end at 89.9 is the last point, so its
        // control points at 10 and 20 have no end to lead to and go too: 5 - 3 = 2. In the second
        // a line point follows, and only one of the six goes.
        size_t left;
    } cases[] = {
        {{40, 35, 10, 20, 89.9}, {0, 1, 3, 3, 3}, 2},
        {{0, 10, 20, 89.9, 30, 40}, {0, 3, 3, 3, 1, 1}, 5},
    };
    for (const auto& c : cases) {
        PathLists l;
        l.lat = c.lat;
        l.types = c.types;
        for (size_t i = 0; i < c.lat.size(); ++i) {
            // Longitudes 0, 5, 10 and so on differ at every index, so a list shifted by one place
            // shows up in the comparison below.
            l.lon.push_back(5.0 * double(i));
            l.points.push_back(p.Forward(l.lat[i], l.lon[i]));
        }
        p.ForwardFixLatLong(&l.lat, &l.lon, &l.points, &l.types, true);
        ASSERT_EQ(c.left, l.points.size());
        ASSERT_EQ(l.points.size(), l.lat.size());
        ASSERT_EQ(l.points.size(), l.lon.size());
        ASSERT_EQ(l.points.size(), l.types.size());
        for (size_t i = 0; i < l.points.size(); ++i) {
            // the lists stay parallel: each latitude still belongs to its point
            const PointF expected = p.Forward(l.lat[i], l.lon[i]);
            EXPECT_NEAR(expected.X, l.points[i].X, 1e-3);
            EXPECT_NEAR(expected.Y, l.points[i].Y, 1e-3);
        }
    }
}

TEST(Projections, TransverseMercatorDensifiesFarSideEquatorCrossings)
{
    CMercatorTransverseProjection p(2000, 1000, 250, 0);
    p.SetLatLongBounds(-90, 90, -180, 180);
    // Only the first pair crosses the equator beyond longitude 90; the second stays in the north
    // and receives no points.
    PathLists l = Polyline({{-10, 120}, {10, 120}, {20, 60}}, p);
    const PointF a = l.points[0], b = l.points[1];
    // One extra point for every 2 pixels, rounded down: a distance of 100 gives n = 50 in steps of
    // 2. The last of them, k = n, coincides with b, and b itself is kept, so the total is 3 + n.
    const int n = int(std::floor(std::hypot(double(b.X) - a.X, double(b.Y) - a.Y) * 0.5));
    ASSERT_GT(n, 0);
    p.ForwardFixLatLong(&l.lat, &l.lon, &l.points, &l.types, false);
    ASSERT_EQ(size_t(3 + n), l.points.size());
    ASSERT_EQ(l.points.size(), l.types.size());
    EXPECT_EQ(3u, l.lat.size());  // the lists are not extended
    for (int k = 1; k <= n; ++k) {
        EXPECT_NEAR(a.X + k * (double(b.X) - a.X) / n, l.points[size_t(k)].X, 1e-3);
        EXPECT_EQ(1, l.types[size_t(k)]);
    }
    // the near side, and a hit-test path, are left alone
    PathLists near = Polyline({{-10, 60}, {10, 60}}, p);
    p.ForwardFixLatLong(&near.lat, &near.lon, &near.points, &near.types, false);
    EXPECT_EQ(2u, near.points.size());
    PathLists hit = Polyline({{-10, 120}, {10, 120}}, p);
    p.ForwardFixLatLong(&hit.lat, &hit.lon, &hit.points, &hit.types, true);
    EXPECT_EQ(2u, hit.points.size());
}

TEST(Projections, AzimuthalRepairRemovesTheCentreAndDensifiesTheAntipode)
{
    CAzimuthalEquidistantProjection p(2000, 1000, 250, 0, true);
    p.SetLatLongBounds(-90, 90, -180, 180);
    // This map is centred on -90, so the first point is dropped as too near the centre, while 89.8
    // and 89.9 lie almost on the rim.
    PathLists l = Polyline({{-89.8, 0}, {89.8, 10}, {89.9, 100}, {0, 50}}, p);
    p.ForwardFixLatLong(&l.lat, &l.lon, &l.points, &l.types, false);
    EXPECT_EQ((std::vector<double> {89.8, 89.9, 0}), l.lat);
    // Two points 90 degrees apart on a rim of radius 750 are about 1,060 pixels from each other,
    // which makes some 265 extra points. The 100 is only a lower bound.
    EXPECT_GT(l.points.size(), 3u + 100u);  // far apart on the rim: a point every 4 pixels
}

TEST(Projections, DateLineJumpsAreRoutedAlongTheEdge)
{
    for (int type : {2, 5, 6}) {
        const auto p = Make(type);
        for (bool caseA : {true, false}) {
            // In case B the names are reversed: west is 170 and east is -170. Either way the
            // longitudes differ by 340 degrees, a short step over the date line that would
            // otherwise be drawn across the map.
            const double west = caseA ? -170 : 170, east = -west;
            PathLists l = Polyline({{20, west}, {25, east}}, *p);
            p->ReverseFixLatLong(&l.lat, &l.lon, &l.points, &l.types, false);
            ASSERT_GT(l.points.size(), 2u) << type;
            ASSERT_EQ(l.points.size(), l.types.size());
            // The detour runs past a pole; for the azimuthal types it is the one in the centre of
            // the map, -89.9 for 5 and 89.9 for 6.
            double pole = type == 2 ? 89.9 : type == 5 ? -89.9 : 89.9;
            // a lies on the first point's side of the date line and b on the second's, so the path
            // has to touch both to change sides at the pole.
            const PointF a = p->Forward(pole, caseA ? -179.9 : 179.9), b = p->Forward(pole, caseA ? 179.9 : -179.9);
            bool foundA = false, foundB = false;
            for (const PointF& q : l.points) {
                foundA |= std::fabs(q.X - a.X) < 1e-3 && std::fabs(q.Y - a.Y) < 1e-3;
                foundB |= std::fabs(q.X - b.X) < 1e-3 && std::fabs(q.Y - b.Y) < 1e-3;
            }
            EXPECT_TRUE(foundA && foundB) << type << (caseA ? " A" : " B");
        }
        // These are 160 degrees apart, less than half a turn, so the pair is no date line jump.
        PathLists calm = Polyline({{20, -80}, {25, 80}}, *p);
        p->ReverseFixLatLong(&calm.lat, &calm.lon, &calm.points, &calm.types, false);
        EXPECT_EQ(2u, calm.points.size());
        PathLists hit = Polyline({{20, -170}, {25, 170}}, *p);
        p->ReverseFixLatLong(&hit.lat, &hit.lon, &hit.points, &hit.types, true);
        EXPECT_EQ(2u, hit.points.size());
    }
}

TEST(Projections, SphericalMercatorPullsValuesInsideTheWorld)
{
    CMercatorSphericalProjection p(2000, 1000, 250, 0);
    p.SetLatLongBounds(-90, 90, -180, 180);
    std::vector<double> lat {-95, 90, 10}, lon {-180, 200, 10};
    std::vector<PointF> points(3, PointF(1, 2));
    std::vector<unsigned char> types {0, 1, 1};
    // the poles have no finite image; the pulled latitudes have
    EXPECT_FALSE(std::isfinite(p.Forward(-90, 0).Y) && std::fabs(p.Forward(-90, 0).Y) < 1e6);
    p.ForwardFixLatLong(&lat, &lon, &points, &types, true);
    // -95 and 90 end just short of their poles, where the height is a finite 16.25 radii or so; 10
    // passes through unchanged.
    EXPECT_EQ((std::vector<double> {-89.99999, 89.99999, 10}), lat);
    EXPECT_TRUE(std::isfinite(p.Forward(lat[0], lon[0]).Y));
    EXPECT_TRUE(std::isfinite(p.Forward(lat[1], lon[1]).Y));
    EXPECT_EQ((std::vector<double> {-179.99999, 179.99999, 10}), lon);
    EXPECT_EQ(3u, points.size());
}
