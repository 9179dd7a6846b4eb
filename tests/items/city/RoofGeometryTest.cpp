// Roof faces, eave angles, shadow groups, texture-only angles and roof lines, checked against
// the worked examples of every template.
#include <cmath>

#include <gtest/gtest.h>

#include "items/city/BuildingTestSupport.h"
#include "items/city/RoofGeometry.h"

using namespace Gdiplus;
using citytest::Closed;
using citytest::SamePoints;
using roofgeometry::Face;

namespace {

// One expected result of roofgeometry::Faces: the four arguments of the call and what must come
// back. The tables fill it by position, so the field order matters; faces and thetas run in
// parallel, one entry per face in the order Faces returns them.
struct FaceCase {
    const char* name;
    BuildingType type;
    RoofType roof;
    bool rotate;
    std::vector<PointF> outline;  // closed
    std::vector<std::vector<PointF>> faces;
    // Eave angle in degrees for each face. Check indexes this by face without a bounds test, so it
    // must be as long as faces.
    std::vector<double> thetas;
    std::vector<bool> flatTops;  // empty: none
};

// 300 wide and 100 high: wider than high, so the ridge runs left to right at y = 50.
const std::vector<PointF> kWide = Closed({{0, 0}, {300, 0}, {300, 100}, {0, 100}});
// The same rectangle stood on end, so the ridge runs from top to bottom at x = 50.
const std::vector<PointF> kTall = Closed({{0, 0}, {100, 0}, {100, 300}, {0, 300}});
// Five corners with the apex (0, 50) first. The ridge starts at this point, so the tests depend on
// it being point 0.
const std::vector<PointF> kIntersect = Closed({{0, 50}, {50, 0}, {300, 0}, {300, 100}, {50, 100}});
// The left end slants from (100, 0) to (0, 100) and the right end is square. The ends differ in
// length (about 141 against 100), so the square end can be told without the rotate flag.
const std::vector<PointF> kMiter = Closed({{100, 0}, {400, 0}, {400, 100}, {0, 100}});
// Both ends slant. The ridge runs between their middles, (50, 50) and (350, 50), or, with rotate
// set, between the middles of the long sides, (200, 0) and (200, 100).
const std::vector<PointF> kDoubleMiter = Closed({{100, 0}, {300, 0}, {400, 100}, {0, 100}});

// Joins two closed rings into one list of ten points: indices 0 to 4 are the outer ring and 5 to 9
// the inner one, 20 further in. Each ring repeats its first corner, so an outer corner i pairs
// with the inner corner i + 5.
std::vector<PointF> Courtyard()
{
    std::vector<PointF> p = Closed({{0, 0}, {300, 0}, {300, 200}, {0, 200}});
    const std::vector<PointF> ring = Closed({{20, 20}, {280, 20}, {280, 180}, {20, 180}});
    p.insert(p.end(), ring.begin(), ring.end());
    return p;
}

// A regular polygon as the outline template lays it out.
std::vector<PointF> RegularPolygon(int n, double cx, double cy, double r)
{
    std::vector<PointF> p;
    // An odd polygon starts with a corner straight above the centre, as y grows downwards: the
    // pentagon's p0 is (50, 0) for centre (50, 50) and radius 50. An even one starts half a step
    // past the x axis, 30 degrees for a hexagon, which gives it upright left and right sides.
    const double a0 = n % 2 == 1 ? -M_PI / 2 : M_PI / n;
    // The angle grows with k, which with y pointing down walks the corners clockwise on screen,
    // the direction in which EdgeAngle points outwards.
    for (int k = 0; k < n; ++k)
        p.emplace_back(static_cast<REAL>(cx + r * std::cos(a0 + k * 2 * M_PI / n)),
                       static_cast<REAL>(cy + r * std::sin(a0 + k * 2 * M_PI / n)));
    return Closed(p);
}

// Runs one case and compares every face with its expected corners, angle and flat flag. The name
// is streamed into each message because all cases share these lines.
void Check(const FaceCase& c)
{
    const std::vector<Face> faces = roofgeometry::Faces(c.type, c.roof, c.rotate, c.outline);
    // The loop below indexes the expected lists by the number of faces returned, so a wrong count
    // has to stop here. ASSERT leaves only this function; the caller goes on with its next case.
    ASSERT_EQ(faces.size(), c.faces.size()) << c.name;
    for (size_t i = 0; i < faces.size(); ++i) {
        EXPECT_TRUE(SamePoints(faces[i].corners, c.faces[i], 0.01)) << c.name << " face " << i;
        EXPECT_NEAR(faces[i].theta, c.thetas[i], 1e-6) << c.name << " face " << i;
        // The size test comes first, so an empty or short flatTops stands for false on the
        // remaining faces.
        const bool flat = i < c.flatTops.size() && c.flatTops[i];
        EXPECT_EQ(faces[i].flatTop, flat) << c.name << " face " << i;
    }
}

} // namespace

// Pins the angle convention that the thetas of all other tests rest on. Angles are degrees of the
// outward side of an edge walked clockwise with y down: 0 for the bottom, 90 for the left, 180 for
// the top and -90 for the right.
TEST(RoofGeometry, EdgeAnglesFaceOutwardsOnAClockwiseOutline)
{
    EXPECT_DOUBLE_EQ(roofgeometry::EdgeAngle({0, 0}, {300, 0}), 180.0);
    EXPECT_DOUBLE_EQ(roofgeometry::EdgeAngle({300, 100}, {0, 100}), 0.0);
    EXPECT_DOUBLE_EQ(roofgeometry::EdgeAngle({0, 100}, {0, 0}), 90.0);
    // The right-hand side gives -90 and not 270. The shadow bounds compare raw angles, so the two
    // values are not interchangeable.
    EXPECT_DOUBLE_EQ(roofgeometry::EdgeAngle({300, 0}, {300, 100}), -90.0);
    // Down and to the right at 45 degrees: the slope gives 45, and an edge running to the right
    // adds 180, which makes 225.
    EXPECT_DOUBLE_EQ(roofgeometry::EdgeAngle({300, 0}, {400, 100}), 225.0);
}

// Covers wide, tall and square outlines, since the ridge direction depends on which side is
// longer. Insets come from the short side: with 100, a hip ridge starts 100 / 2 = 50 from the
// ends, and a mansard's flat top lies 100 / 4 = 25 inside the outline. A simple hip has no ridge;
// its four triangles meet in the centre (150, 50).
TEST(RoofGeometry, RectangleFaces)
{
    const FaceCase cases[] = {
        {"wide gable", BUILDING_TYPE_RECTANGLE, ROOF_TYPE_GABLE, false, kWide,
         {{{0, 0}, {300, 0}, {300, 50}, {0, 50}}, {{300, 100}, {0, 100}, {0, 50}, {300, 50}}}, {180, 0}, {}},
        {"wide hip", BUILDING_TYPE_RECTANGLE, ROOF_TYPE_HIP, false, kWide,
         {{{0, 0}, {300, 0}, {250, 50}, {50, 50}},
          {{300, 0}, {300, 100}, {250, 50}},
          {{300, 100}, {0, 100}, {50, 50}, {250, 50}},
          {{0, 100}, {0, 0}, {50, 50}}},
         {180, -90, 0, 90}, {}},
        {"wide simple hip", BUILDING_TYPE_RECTANGLE, ROOF_TYPE_SIMPLE_HIP, false, kWide,
         {{{0, 0}, {300, 0}, {150, 50}},
          {{300, 0}, {300, 100}, {150, 50}},
          {{300, 100}, {0, 100}, {150, 50}},
          {{0, 100}, {0, 0}, {150, 50}}},
         {180, -90, 0, 90}, {}},
        {"wide mansard", BUILDING_TYPE_RECTANGLE, ROOF_TYPE_MANSARD, false, kWide,
         {{{0, 0}, {300, 0}, {275, 25}, {25, 25}},
          {{300, 0}, {300, 100}, {275, 75}, {275, 25}},
          {{300, 100}, {0, 100}, {25, 75}, {275, 75}},
          {{0, 100}, {0, 0}, {25, 25}, {25, 75}},
          {{25, 25}, {275, 25}, {275, 75}, {25, 75}}},
         {180, -90, 0, 90, 180}, {false, false, false, false, true}},
        {"tall gable", BUILDING_TYPE_RECTANGLE, ROOF_TYPE_GABLE, false, kTall,
         {{{100, 0}, {100, 300}, {50, 300}, {50, 0}}, {{0, 300}, {0, 0}, {50, 0}, {50, 300}}}, {-90, 90}, {}},
        {"tall hip", BUILDING_TYPE_RECTANGLE, ROOF_TYPE_HIP, false, kTall,
         {{{0, 0}, {100, 0}, {50, 50}},
          {{100, 0}, {100, 300}, {50, 250}, {50, 50}},
          {{100, 300}, {0, 300}, {50, 250}},
          {{0, 300}, {0, 0}, {50, 50}, {50, 250}}},
         {180, -90, 0, 90}, {}},
        // A square is tall: four triangles meeting in its centre.
        {"square hip", BUILDING_TYPE_RECTANGLE, ROOF_TYPE_HIP, false, Closed({{0, 0}, {100, 0}, {100, 100}, {0, 100}}),
         {{{0, 0}, {100, 0}, {50, 50}},
          {{100, 0}, {100, 100}, {50, 50}, {50, 50}},
          {{100, 100}, {0, 100}, {50, 50}},
          {{0, 100}, {0, 0}, {50, 50}, {50, 50}}},
         {180, -90, 0, 90}, {}},
        {"square gable", BUILDING_TYPE_RECTANGLE, ROOF_TYPE_GABLE, false, Closed({{0, 0}, {100, 0}, {100, 100}, {0, 100}}),
         {{{100, 0}, {100, 100}, {50, 100}, {50, 0}}, {{0, 100}, {0, 0}, {50, 0}, {50, 100}}}, {-90, 90}, {}},
        {"square mansard", BUILDING_TYPE_RECTANGLE, ROOF_TYPE_MANSARD, false,
         Closed({{0, 0}, {100, 0}, {100, 100}, {0, 100}}),
         {{{0, 0}, {100, 0}, {75, 25}, {25, 25}},
          {{100, 0}, {100, 100}, {75, 75}, {75, 25}},
          {{100, 100}, {0, 100}, {25, 75}, {75, 75}},
          {{0, 100}, {0, 0}, {25, 25}, {25, 75}},
          {{25, 25}, {75, 25}, {75, 75}, {25, 75}}},
         {180, -90, 0, 90, 180}, {false, false, false, false, true}},
    };
    // Each case is checked on its own, so a wrong face count in one does not hide the results of
    // those after it.
    for (const FaceCase& c : cases)
        Check(c);
    // The wide gable's faces are textured from their own bounds; the tall one's are not.
    for (const Face& f : roofgeometry::Faces(BUILDING_TYPE_RECTANGLE, ROOF_TYPE_GABLE, false, kWide))
        EXPECT_TRUE(f.ownOrigin);
    for (const Face& f : roofgeometry::Faces(BUILDING_TYPE_RECTANGLE, ROOF_TYPE_GABLE, false, kTall))
        EXPECT_FALSE(f.ownOrigin);
}

// The roof runs around the yard, so its shape depends on the width between the two rings, here 20:
// the gable ridge lies 10 inside the outer ring and the mansard's edges 5 and 15 inside it.
TEST(RoofGeometry, CourtyardFaces)
{
    const std::vector<PointF> p = Courtyard();
    // Four outer faces come first, then four inner ones that slope down to the yard. An inner face
    // looks the opposite way from the outer face on its side: the top pair has 180 and 0, the
    // right pair -90 and 90.
    const FaceCase gable{"courtyard gable", BUILDING_TYPE_COURTYARD, ROOF_TYPE_GABLE, false, p,
                         {{{0, 0}, {300, 0}, {290, 10}, {10, 10}},
                          {{300, 0}, {300, 200}, {290, 190}, {290, 10}},
                          {{300, 200}, {0, 200}, {10, 190}, {290, 190}},
                          {{0, 200}, {0, 0}, {10, 10}, {10, 190}},
                          {{10, 10}, {290, 10}, {280, 20}, {20, 20}},
                          {{290, 10}, {290, 190}, {280, 180}, {280, 20}},
                          {{290, 190}, {10, 190}, {20, 180}, {280, 180}},
                          {{10, 190}, {10, 10}, {20, 20}, {20, 180}}},
                         {180, -90, 0, 90, 0, 90, 180, -90}, {}};
    Check(gable);
    // A simple hip has a single slope from the outer ring down to the inner one, so there are four
    // faces and no middle ring.
    const FaceCase simpleHip{"courtyard simple hip", BUILDING_TYPE_COURTYARD, ROOF_TYPE_SIMPLE_HIP, false, p,
                             {{{0, 0}, {300, 0}, {280, 20}, {20, 20}},
                              {{300, 0}, {300, 200}, {280, 180}, {280, 20}},
                              {{300, 200}, {0, 200}, {20, 180}, {280, 180}},
                              {{0, 200}, {0, 0}, {20, 20}, {20, 180}}},
                             {180, -90, 0, 90}, {}};
    Check(simpleHip);
    const std::vector<Face> mansard = roofgeometry::Faces(BUILDING_TYPE_COURTYARD, ROOF_TYPE_MANSARD, false, p);
    // Four outer slopes, four inner slopes and the flat band between them make nine. The count
    // must hold before indices 4 and 8 are read.
    ASSERT_EQ(mansard.size(), 9u);
    EXPECT_TRUE(SamePoints(mansard[0].corners, {{0, 0}, {300, 0}, {295, 5}, {5, 5}}, 0.01));
    // The first inner slope runs from 15 inside the outline to the inner ring at 20. It looks down
    // the screen into the yard, hence the angle 0 checked next.
    EXPECT_TRUE(SamePoints(mansard[4].corners, {{15, 15}, {285, 15}, {280, 20}, {20, 20}}, 0.01));
    EXPECT_NEAR(mansard[4].theta, 0.0, 1e-9);
    // The band: both rings in one figure (filled even-odd), with the inner texture, unshaded.
    EXPECT_TRUE(mansard[8].flatTop);
    EXPECT_TRUE(SamePoints(mansard[8].corners, {{5, 5}, {295, 5}, {295, 195}, {5, 195}, {5, 5}, {15, 15}, {285, 15},
                                                {285, 185}, {15, 185}, {15, 15}},
                           0.01));
    // The angle 180 only turns the texture. IsShaded would shade 180 in group O for light 2, as
    // the tall hip example shows, so flatTop is what tells this band from a slope.
    EXPECT_NEAR(mansard[8].theta, 180.0, 1e-9);
    // Hip is not a courtyard roof.
    EXPECT_TRUE(roofgeometry::Faces(BUILDING_TYPE_COURTYARD, ROOF_TYPE_HIP, false, p).empty());

    // A collapsed ring still gets its faces.
    std::vector<PointF> collapsed = Closed({{100, 100}, {300, 100}, {300, 160}, {100, 160}});
    // An outline 60 high with a ring 30 inside leaves no yard: the ring's top and bottom sides
    // fall on the same line, y = 130. Its five points are still written out, because faces are
    // found by index and not by area.
    const std::vector<PointF> line{{130, 130}, {270, 130}, {270, 130}, {130, 130}, {130, 130}};
    collapsed.insert(collapsed.end(), line.begin(), line.end());
    EXPECT_EQ(roofgeometry::Faces(BUILDING_TYPE_COURTYARD, ROOF_TYPE_GABLE, false, collapsed).size(), 8u);
}

// Covers the templates with a slanted or pointed end. The ridge starts at the apex or at the
// middle of a slanted end. On a hip it stops half the square end's length short of that end: with
// 100, at x = 250 instead of 300 for the Intersect and at 350 instead of 400 for the Miter
// Intersect. The mansard takes quarter points of both ends, (75, 25) and (25, 75) on the slanted
// one, and has no face at either end.
TEST(RoofGeometry, JoinedFaces)
{
    const FaceCase cases[] = {
        {"intersect gable", BUILDING_TYPE_INTERSECT, ROOF_TYPE_GABLE, false, kIntersect,
         {{{0, 50}, {50, 0}, {300, 0}, {300, 50}}, {{0, 50}, {300, 50}, {300, 100}, {50, 100}}}, {180, 0}, {}},
        {"intersect hip", BUILDING_TYPE_INTERSECT, ROOF_TYPE_HIP, false, kIntersect,
         {{{0, 50}, {50, 0}, {300, 0}, {250, 50}},
          {{300, 0}, {250, 50}, {300, 100}},
          {{0, 50}, {250, 50}, {300, 100}, {50, 100}}},
         {180, -90, 0}, {}},
        {"double intersect", BUILDING_TYPE_DOUBLE_INTERSECT, ROOF_TYPE_HIP, false,
         Closed({{0, 50}, {50, 0}, {250, 0}, {300, 50}, {250, 100}, {50, 100}}),
         {{{0, 50}, {50, 0}, {250, 0}, {300, 50}}, {{0, 50}, {300, 50}, {250, 100}, {50, 100}}}, {180, 0}, {}},
        {"double miter", BUILDING_TYPE_DOUBLE_MITER, ROOF_TYPE_GABLE, false, kDoubleMiter,
         {{{100, 0}, {300, 0}, {350, 50}, {50, 50}}, {{400, 100}, {0, 100}, {50, 50}, {350, 50}}}, {180, 0}, {}},
        {"double miter rotated", BUILDING_TYPE_DOUBLE_MITER, ROOF_TYPE_GABLE, true, kDoubleMiter,
         {{{300, 0}, {400, 100}, {200, 100}, {200, 0}}, {{0, 100}, {100, 0}, {200, 0}, {200, 100}}}, {225, 135}, {}},
        {"miter gable", BUILDING_TYPE_MITER_INTERSECT, ROOF_TYPE_GABLE, false, kMiter,
         {{{100, 0}, {400, 0}, {400, 50}, {50, 50}}, {{400, 100}, {0, 100}, {50, 50}, {400, 50}}}, {180, 0}, {}},
        {"miter hip", BUILDING_TYPE_MITER_INTERSECT, ROOF_TYPE_HIP, false, kMiter,
         {{{50, 50}, {100, 0}, {400, 0}, {350, 50}},
          {{400, 0}, {350, 50}, {400, 100}},
          {{50, 50}, {350, 50}, {400, 100}, {0, 100}}},
         {180, -90, 0}, {}},
        {"miter mansard", BUILDING_TYPE_MITER_INTERSECT, ROOF_TYPE_MANSARD, false, kMiter,
         {{{100, 0}, {400, 0}, {400, 25}, {75, 25}},
          {{25, 75}, {400, 75}, {400, 100}, {0, 100}},
          {{75, 25}, {400, 25}, {400, 75}, {25, 75}}},
         {180, 0, 180}, {false, false, true}},
    };
    // The Double Intersect case passes a hip but expects two plain slopes: with a point at each
    // end there is no square end to carry a hip triangle.
    for (const FaceCase& c : cases)
        Check(c);
    // Combinations the record keeps out draw no face.
    EXPECT_TRUE(roofgeometry::Faces(BUILDING_TYPE_MITER_INTERSECT, ROOF_TYPE_SIMPLE_HIP, false, kMiter).empty());
    EXPECT_TRUE(roofgeometry::Faces(BUILDING_TYPE_INTERSECT, ROOF_TYPE_SIMPLE_HIP, false, kIntersect).empty());
    EXPECT_TRUE(roofgeometry::Faces(BUILDING_TYPE_INTERSECT, ROOF_TYPE_MANSARD, false, kIntersect).empty());
    // The outline has points enough for a rectangle, so it is the template and not the point count
    // that gives no faces here.
    EXPECT_TRUE(roofgeometry::Faces(BUILDING_TYPE_TRIANGLE, ROOF_TYPE_GABLE, false, kWide).empty());
}

// With ends of equal length the lengths cannot tell which one is square, so the rotate flag
// decides. Both slanted ends of this outline run 100 across and 100 down.
TEST(RoofGeometry, MiterIntersectWithEqualEndsTakesItsSquareEndByTheRotateFlag)
{
    // A parallelogram: both end edges 100 long.
    const std::vector<PointF> p = Closed({{100, 0}, {400, 0}, {300, 100}, {0, 100}});
    // Rotate clear: S-Q is p3p0, so the hip's end triangle spans p3 and p0.
    const std::vector<Face> clear = roofgeometry::Faces(BUILDING_TYPE_MITER_INTERSECT, ROOF_TYPE_HIP, false, p);
    // Face 1 is the end triangle, with the ridge end as its middle corner. Corners 0 and 2 are
    // therefore the two ends of the chosen edge.
    ASSERT_EQ(clear.size(), 3u);
    EXPECT_TRUE(SamePoints({clear[1].corners[0], clear[1].corners[2]}, {{0, 100}, {100, 0}}));
    // Rotate set: S-Q is p0p1.
    const std::vector<Face> set = roofgeometry::Faces(BUILDING_TYPE_MITER_INTERSECT, ROOF_TYPE_HIP, true, p);
    // The same outline with only the flag changed moves the end triangle to the top side, which is
    // 300 long.
    ASSERT_EQ(set.size(), 3u);
    EXPECT_TRUE(SamePoints({set[1].corners[0], set[1].corners[2]}, {{100, 0}, {400, 0}}));
}

// Checks an odd and an even polygon, since only the even one has corners opposite each other to
// find the centre from.
TEST(RoofGeometry, PolygonFaces)
{
    const std::vector<PointF> p = RegularPolygon(5, 50, 50, 50);
    const std::vector<Face> pyramid = roofgeometry::Faces(BUILDING_TYPE_POLYGON, ROOF_TYPE_HIP, false, p);
    // One triangle per side; the centre is the third corner of each.
    ASSERT_EQ(pyramid.size(), 5u);
    for (const Face& f : pyramid)
        EXPECT_TRUE(SamePoints({f.corners[2]}, {{50, 50}}, 0.01));
    const std::vector<Face> mansard = roofgeometry::Faces(BUILDING_TYPE_POLYGON, ROOF_TYPE_MANSARD, false, p);
    // Five side faces and the flat top, which comes last and is read below as index 5.
    ASSERT_EQ(mansard.size(), 6u);
    // The first face is (p4, p0, q0, q4); q0 lies halfway between p0 and the centre.
    EXPECT_TRUE(SamePoints({mansard[0].corners[0], mansard[0].corners[1], mansard[0].corners[2]},
                           {p[4], p[0], {50, 25}}, 0.01));
    // Side p4 to p0 rises to the right at 36 degrees, so its angle is 180 - 36 = 144. The
    // tolerance is wider than for rectangles because the corners are sines and cosines rounded to
    // REAL.
    EXPECT_NEAR(mansard[0].theta, 144.0, 1e-3);
    EXPECT_TRUE(mansard[5].flatTop);
    // Five inner corners and the repeated first one that closes the figure.
    EXPECT_EQ(mansard[5].corners.size(), 6u);
    // The flat top has no eave of its own; 72 is the angle of the side from p3 to p4.
    EXPECT_NEAR(mansard[5].theta, 72.0, 1e-3);
    // An even polygon: centre between opposite corners, inner corners at half the radius.
    const std::vector<PointF> hex = RegularPolygon(6, 50, 50, 50);
    const std::vector<Face> hexTop = roofgeometry::Faces(BUILDING_TYPE_POLYGON, ROOF_TYPE_MANSARD, false, hex);
    ASSERT_EQ(hexTop.size(), 7u);
    // corners[2] is again the inner corner, so its distance from the centre (50, 50) must be half
    // the radius of 50.
    EXPECT_NEAR(std::hypot(hexTop[0].corners[2].X - 50.0, hexTop[0].corners[2].Y - 50.0), 25.0, 0.01);
    EXPECT_TRUE(roofgeometry::Interleaved(BUILDING_TYPE_POLYGON));
    EXPECT_FALSE(roofgeometry::Interleaved(BUILDING_TYPE_RECTANGLE));
}

// Pins the length check that must come before any indexing, in all three functions that take an
// outline. The limit differs by template, so each one is tried with too few points for itself.
TEST(RoofGeometry, OutlinesTooShortForTheirHighestIndexGiveNothing)
{
    // A loaded outline is not rebuilt: each template reads no index past its own points.
    const std::vector<PointF> yard = Courtyard();
    // Seven points hold the whole outer ring but only two corners of the inner one, so the corners
    // at indices 7 and 8 are missing.
    const std::vector<PointF> seven(yard.begin(), yard.begin() + 7);
    EXPECT_TRUE(roofgeometry::Faces(BUILDING_TYPE_COURTYARD, ROOF_TYPE_GABLE, false, seven).empty());
    EXPECT_TRUE(roofgeometry::TextureOnly(BUILDING_TYPE_COURTYARD, false, seven).empty());
    EXPECT_TRUE(roofgeometry::RoofLines(BUILDING_TYPE_COURTYARD, ROOF_TYPE_GABLE, false, seven).empty());
    // All five corners of the Intersect are there, but not the closing point. This pins that the
    // closing point counts towards the required length.
    const std::vector<PointF> five(kIntersect.begin(), kIntersect.begin() + 5);
    EXPECT_TRUE(roofgeometry::Faces(BUILDING_TYPE_INTERSECT, ROOF_TYPE_GABLE, false, five).empty());
    EXPECT_TRUE(roofgeometry::Faces(BUILDING_TYPE_DOUBLE_INTERSECT, ROOF_TYPE_GABLE, false, five).empty());
    const std::vector<PointF> three{{0, 0}, {10, 0}, {10, 10}};
    for (BuildingType t : {BUILDING_TYPE_RECTANGLE, BUILDING_TYPE_POLYGON, BUILDING_TYPE_MITER_INTERSECT,
                           BUILDING_TYPE_DOUBLE_MITER}) {
        EXPECT_TRUE(roofgeometry::Faces(t, ROOF_TYPE_GABLE, false, three).empty()) << t;
        EXPECT_TRUE(roofgeometry::TextureOnly(t, false, three).empty()) << t;
        EXPECT_TRUE(roofgeometry::RoofLines(t, ROOF_TYPE_GABLE, false, three).empty()) << t;
    }
    EXPECT_TRUE(roofgeometry::Faces(BUILDING_TYPE_RECTANGLE, ROOF_TYPE_GABLE, false, {}).empty());
}

// Each light has its own range of shaded angles, and the range depends on the group. The cases sit
// on or just beside the bounds, so a shifted bound or a swapped < and <= shows up.
TEST(RoofGeometry, ShadowGroupsAndTheirBounds)
{
    // Gable rectangles and joined templates take group S; the rest group O.
    EXPECT_TRUE(roofgeometry::UsesGroupS(BUILDING_TYPE_RECTANGLE, ROOF_TYPE_GABLE));
    EXPECT_FALSE(roofgeometry::UsesGroupS(BUILDING_TYPE_RECTANGLE, ROOF_TYPE_HIP));
    EXPECT_TRUE(roofgeometry::UsesGroupS(BUILDING_TYPE_MITER_INTERSECT, ROOF_TYPE_MANSARD));
    EXPECT_FALSE(roofgeometry::UsesGroupS(BUILDING_TYPE_COURTYARD, ROOF_TYPE_GABLE));
    struct Case {
        double theta;
        int light;
        bool groupS, shaded;
    };
    // For light 0, group S shades 12 but not 12.01, and 255.1 but not 255. Group O is lit from 40
    // itself and shades 39.9 and 245.1. A face at 39.9 thus gets a different result in each group.
    const Case cases[] = {
        {12, 0, true, true},       {12.01, 0, true, false}, {-90, 0, true, true},    {255, 0, true, false},
        {255.1, 0, true, true},    {40, 0, false, false},   {39.9, 0, false, true},  {-91, 0, false, true},
        {245.1, 0, false, true},   {102, 1, true, true},    {130, 1, false, false},  {-34, 1, false, true},
        {-78, 2, true, true},      {-50, 2, false, false},  {146, 2, false, true},   {192, 3, true, true},
        {220, 3, false, false},    {55, 3, false, true},    {180, 0, false, false},  {90, 0, true, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(roofgeometry::IsShaded(c.theta, c.light, c.groupS), c.shaded)
            << c.theta << " light " << c.light << " S " << c.groupS;
    // A light outside the table shades nothing.
    for (double theta = -90; theta < 270; theta += 7.5)
        for (bool s : {true, false}) {
            EXPECT_FALSE(roofgeometry::IsShaded(theta, 4, s));
            EXPECT_FALSE(roofgeometry::IsShaded(theta, -1, s));
        }
}

// Takes the whole path from outline to shading: Faces gives the angles, UsesGroupS picks the group
// and IsShaded decides per face. The lights are 0 top left, 1 top right and 2 bottom left.
TEST(RoofGeometry, WorkedShadowExamples)
{
    struct Case {
        const char* name;
        BuildingType type;
        RoofType roof;
        std::vector<PointF> p;
        int light;
        std::vector<bool> shaded;  // per face
    };
    // For the tall hip the angles are 180, -90, 0 and 90. Light 1 from the top right leaves the
    // top and right faces lit and shades the bottom and left ones; light 2 from the opposite
    // corner gives exactly the reverse.
    const Case cases[] = {
        // Tall Hip: top triangle, right face, bottom triangle, left face.
        {"tall hip top right", BUILDING_TYPE_RECTANGLE, ROOF_TYPE_HIP, kTall, 1, {false, false, true, true}},
        {"tall hip bottom left", BUILDING_TYPE_RECTANGLE, ROOF_TYPE_HIP, kTall, 2, {true, true, false, false}},
        {"wide hip top left", BUILDING_TYPE_RECTANGLE, ROOF_TYPE_HIP, kWide, 0, {false, true, true, false}},
        // Intersect Hip from the top left: the end triangle and the lower face.
        {"intersect hip top left", BUILDING_TYPE_INTERSECT, ROOF_TYPE_HIP, kIntersect, 0, {false, true, true}},
    };
    for (const Case& c : cases) {
        const std::vector<Face> faces = roofgeometry::Faces(c.type, c.roof, false, c.p);
        // Here ASSERT stands in the test body itself, so a wrong face count ends the whole test
        // and the later cases do not run.
        ASSERT_EQ(faces.size(), c.shaded.size()) << c.name;
        const bool s = roofgeometry::UsesGroupS(c.type, c.roof);
        for (size_t i = 0; i < faces.size(); ++i)
            EXPECT_EQ(roofgeometry::IsShaded(faces[i].theta, c.light, s), c.shaded[i]) << c.name << " face " << i;
    }
}

// TextureOnly gives areas with a texture angle but takes no roof type. Its angles follow rules of
// their own: a rectangle has 0 whether wide or tall.
TEST(RoofGeometry, TextureOnlyAngles)
{
    struct Case {
        const char* name;
        BuildingType type;
        bool rotate;
        std::vector<PointF> p;
        double angle;
    };
    // The double miter expects 360, not 0. The angle is compared as a plain number, so bringing it
    // into the range below 360 would fail this case though the direction is the same.
    const Case cases[] = {
        {"rectangle wide", BUILDING_TYPE_RECTANGLE, false, kWide, 0},
        {"rectangle tall", BUILDING_TYPE_RECTANGLE, false, kTall, 0},
        {"intersect", BUILDING_TYPE_INTERSECT, false, kIntersect, 180},
        {"double intersect", BUILDING_TYPE_DOUBLE_INTERSECT, false,
         Closed({{0, 50}, {50, 0}, {250, 0}, {300, 50}, {250, 100}, {50, 100}}), 0},
        {"miter intersect", BUILDING_TYPE_MITER_INTERSECT, false, kMiter, 0},
        {"double miter", BUILDING_TYPE_DOUBLE_MITER, false, kDoubleMiter, 360},
        {"hexagon", BUILDING_TYPE_POLYGON, false, RegularPolygon(6, 50, 50, 50), 30},
        {"pentagon", BUILDING_TYPE_POLYGON, false, RegularPolygon(5, 50, 50, 50), 0},
    };
    for (const Case& c : cases) {
        const std::vector<roofgeometry::TextureArea> areas = roofgeometry::TextureOnly(c.type, c.rotate, c.p);
        ASSERT_EQ(areas.size(), 1u) << c.name;
        EXPECT_NEAR(areas[0].theta, c.angle, 1e-3) << c.name;
    }
    // No outline, no texture: the triangle template.
    EXPECT_TRUE(roofgeometry::TextureOnly(BUILDING_TYPE_TRIANGLE, false, kWide).empty());
    // The Intersect is textured over its six points, the Double Intersect over seven.
    EXPECT_EQ(roofgeometry::TextureOnly(BUILDING_TYPE_INTERSECT, false, kIntersect)[0].corners.size(), 6u);
    // The courtyard: one quad per side at that side's angle.
    const std::vector<roofgeometry::TextureArea> quads =
        roofgeometry::TextureOnly(BUILDING_TYPE_COURTYARD, false, Courtyard());
    ASSERT_EQ(quads.size(), 4u);
    // The left side's quad has the same corners and angle as the left face of the courtyard's
    // simple hip.
    EXPECT_TRUE(SamePoints(quads[3].corners, {{0, 200}, {0, 0}, {20, 20}, {20, 180}}));
    EXPECT_NEAR(quads[3].theta, 90.0, 1e-9);
}

// Pins the numbers used for round buildings: when an ellipse counts as a circle, how wide the
// oval's band is and where the centre of its shading lies.
TEST(RoofGeometry, EllipseThresholds)
{
    // Sides that differ by 1 still count as a circle, whichever is longer; a difference of 1.5
    // does not.
    EXPECT_TRUE(roofgeometry::IsCircle(RectF(0, 0, 100, 101)));
    EXPECT_TRUE(roofgeometry::IsCircle(RectF(0, 0, 101, 100)));
    EXPECT_FALSE(roofgeometry::IsCircle(RectF(0, 0, 100, 101.5f)));
    EXPECT_DOUBLE_EQ(roofgeometry::OvalBandWidth(400), 355.0);
    // The band is not a fixed share of the argument: 400 gives a smaller value, 355, while 100
    // gives a larger one, 105.
    EXPECT_DOUBLE_EQ(roofgeometry::OvalBandWidth(100), 105.0);
    // With bounds of 200 by 100 the centre (100, 50) moves by a quarter of each side, 50 across
    // and 25 down or up. Light 0 therefore gives (50, 25).
    const RectF b(0, 0, 200, 100);
    EXPECT_TRUE(SamePoints({roofgeometry::ShadeCentre({100, 50}, b, 0)}, {{50, 25}}));
    EXPECT_TRUE(SamePoints({roofgeometry::ShadeCentre({100, 50}, b, 1)}, {{150, 25}}));
    EXPECT_TRUE(SamePoints({roofgeometry::ShadeCentre({100, 50}, b, 2)}, {{50, 75}}));
    EXPECT_TRUE(SamePoints({roofgeometry::ShadeCentre({100, 50}, b, 3)}, {{150, 75}}));
    // A light outside 0 to 3 falls into the same branch as 3, unlike IsShaded, where such a light
    // shades nothing.
    EXPECT_TRUE(SamePoints({roofgeometry::ShadeCentre({100, 50}, b, 7)}, {{150, 75}}));
}

// Checks the lines drawn on the roof, including their order: ridge or inner ring first, then the
// lines to the corners on a rectangle, but corner lines first on a courtyard.
TEST(RoofGeometry, RoofLines)
{
    using L = roofgeometry::Line;
    // Lays the lines out as one point list, a then b, so that a single SamePoints call compares
    // them all. Line k takes the entries 2k and 2k + 1.
    auto flat = [](const std::vector<L>& lines) {
        std::vector<PointF> pts;
        for (const L& l : lines) {
            pts.push_back(l.a);
            pts.push_back(l.b);
        }
        return pts;
    };
    // A rectangle of 200 by 60 that does not start at the origin, so a forgotten offset shows.
    // Half the short side gives the hip inset of 30, a quarter the mansard inset of 15.
    const std::vector<PointF> r200 = Closed({{100, 100}, {300, 100}, {300, 160}, {100, 160}});
    // Gable: one ridge between the middles of the short sides.
    EXPECT_TRUE(SamePoints(flat(roofgeometry::RoofLines(BUILDING_TYPE_RECTANGLE, ROOF_TYPE_GABLE, false, r200)),
                           {{100, 130}, {300, 130}}));
    // Hip on a square: a ridge of length 0 and four hips to the centre.
    const std::vector<PointF> square = Closed({{0, 0}, {100, 0}, {100, 100}, {0, 100}});
    EXPECT_TRUE(SamePoints(flat(roofgeometry::RoofLines(BUILDING_TYPE_RECTANGLE, ROOF_TYPE_HIP, false, square)),
                           {{50, 50}, {50, 50}, {0, 0}, {50, 50}, {100, 0}, {50, 50}, {100, 100}, {50, 50}, {0, 100},
                            {50, 50}}));
    // Hip on the wide rectangle: ridge (130, 130)-(270, 130), hips by the near end.
    EXPECT_TRUE(SamePoints(flat(roofgeometry::RoofLines(BUILDING_TYPE_RECTANGLE, ROOF_TYPE_HIP, false, r200)),
                           {{130, 130}, {270, 130}, {100, 100}, {130, 130}, {300, 100}, {270, 130}, {300, 160},
                            {270, 130}, {100, 160}, {130, 130}}));
    // Mansard: the inner rectangle inset by 15 (long sides first), then the corner lines.
    EXPECT_TRUE(SamePoints(flat(roofgeometry::RoofLines(BUILDING_TYPE_RECTANGLE, ROOF_TYPE_MANSARD, false, r200)),
                           {{115, 115}, {285, 115}, {285, 145}, {115, 145}, {285, 115}, {285, 145}, {115, 145},
                            {115, 115}, {100, 100}, {115, 115}, {300, 100}, {285, 115}, {300, 160}, {285, 145},
                            {100, 160}, {115, 145}}));
    // The four hips meet in the centre, so two full diagonals draw them all.
    EXPECT_TRUE(SamePoints(flat(roofgeometry::RoofLines(BUILDING_TYPE_RECTANGLE, ROOF_TYPE_SIMPLE_HIP, false, r200)),
                           {{100, 100}, {300, 160}, {300, 100}, {100, 160}}));

    // Polygons: five lines to the centre, three diagonals of a hexagon, a mansard ring at half
    // the radius.
    const std::vector<PointF> pent = RegularPolygon(5, 50, 50, 50);
    const std::vector<L> spokes = roofgeometry::RoofLines(BUILDING_TYPE_POLYGON, ROOF_TYPE_GABLE, false, pent);
    ASSERT_EQ(spokes.size(), 5u);
    for (const L& l : spokes)
        EXPECT_TRUE(SamePoints({l.b}, {{50, 50}}, 0.01));
    const std::vector<PointF> hex = RegularPolygon(6, 50, 50, 50);
    const std::vector<L> diagonals = roofgeometry::RoofLines(BUILDING_TYPE_POLYGON, ROOF_TYPE_HIP, false, hex);
    // Opposite corners of an even polygon share one line through the centre, so six corners need 6
    // / 2 = 3 lines, the first from corner 0 to corner 3.
    ASSERT_EQ(diagonals.size(), 3u);
    EXPECT_TRUE(SamePoints({diagonals[0].a, diagonals[0].b}, {hex[0], hex[3]}));
    const std::vector<L> ring = roofgeometry::RoofLines(BUILDING_TYPE_POLYGON, ROOF_TYPE_MANSARD, false, pent);
    // Two lines for each of the five corners. The first ends at the inner corner (50, 25), halfway
    // from p0 to the centre.
    ASSERT_EQ(ring.size(), 10u);
    EXPECT_TRUE(SamePoints({ring[0].b}, {{50, 25}}, 0.01));
    EXPECT_TRUE(roofgeometry::RoofLines(BUILDING_TYPE_ELLIPSE, ROOF_TYPE_GABLE, false, r200).empty());

    // Joined templates.
    EXPECT_TRUE(SamePoints(flat(roofgeometry::RoofLines(BUILDING_TYPE_INTERSECT, ROOF_TYPE_HIP, false, kIntersect)),
                           {{0, 50}, {250, 50}, {250, 50}, {300, 0}, {250, 50}, {300, 100}}));
    // Dragged to the left (reversed outline): the ridge runs from the apex on the right.
    const std::vector<PointF> left = Closed({{300, 130}, {270, 160}, {100, 160}, {100, 100}, {270, 100}});
    EXPECT_TRUE(SamePoints(flat(roofgeometry::RoofLines(BUILDING_TYPE_INTERSECT, ROOF_TYPE_GABLE, false, left)),
                           {{300, 130}, {100, 130}}));
    // Asks for a mansard and still expects the single ridge from point to point.
    EXPECT_TRUE(SamePoints(flat(roofgeometry::RoofLines(BUILDING_TYPE_DOUBLE_INTERSECT, ROOF_TYPE_MANSARD, false,
                                                        Closed({{0, 50}, {50, 0}, {250, 0}, {300, 50}, {250, 100},
                                                                {50, 100}}))),
                           {{0, 50}, {300, 50}}));
    // One ridge, then one line from its end to each corner of the square end. The slanted end has
    // no such lines, as the ridge starts on its edge.
    EXPECT_TRUE(SamePoints(flat(roofgeometry::RoofLines(BUILDING_TYPE_MITER_INTERSECT, ROOF_TYPE_HIP, false, kMiter)),
                           {{50, 50}, {350, 50}, {350, 50}, {400, 0}, {350, 50}, {400, 100}}));
    // The two long edges of the flat top, from quarter point to quarter point of the ends; no
    // lines are drawn along the ends.
    EXPECT_TRUE(SamePoints(flat(roofgeometry::RoofLines(BUILDING_TYPE_MITER_INTERSECT, ROOF_TYPE_MANSARD, false,
                                                        kMiter)),
                           {{75, 25}, {400, 25}, {25, 75}, {400, 75}}));
    // With rotate set the ridge crosses from the middle of the top side to the middle of the
    // bottom side.
    EXPECT_TRUE(SamePoints(flat(roofgeometry::RoofLines(BUILDING_TYPE_DOUBLE_MITER, ROOF_TYPE_GABLE, true,
                                                        kDoubleMiter)),
                           {{200, 0}, {200, 100}}));

    // Courtyard gable: four corner lines and the middle ring.
    std::vector<PointF> yard = Closed({{100, 100}, {300, 100}, {300, 160}, {100, 160}});
    // The inner ring is 10 inside the outer one, so the middle ring lies 5 inside it.
    const std::vector<PointF> inner = Closed({{110, 110}, {290, 110}, {290, 150}, {110, 150}});
    yard.insert(yard.end(), inner.begin(), inner.end());
    const std::vector<L> yardLines = roofgeometry::RoofLines(BUILDING_TYPE_COURTYARD, ROOF_TYPE_GABLE, false, yard);
    ASSERT_EQ(yardLines.size(), 8u);
    EXPECT_TRUE(SamePoints({yardLines[4].a, yardLines[4].b}, {{105, 105}, {295, 105}}));
    EXPECT_EQ(roofgeometry::RoofLines(BUILDING_TYPE_COURTYARD, ROOF_TYPE_MANSARD, false, yard).size(), 8u);
    // With a single slope there is no middle ring, which leaves just one line per corner.
    EXPECT_EQ(roofgeometry::RoofLines(BUILDING_TYPE_COURTYARD, ROOF_TYPE_SIMPLE_HIP, false, yard).size(), 4u);
}
