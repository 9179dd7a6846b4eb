#pragma once
// The roof of a building cut from its outline points (read by index, in the fixed order of the
// outline templates): the faces with their eave angles, the shadow test, the single angle of the
// texture-only look, and the roof lines. Plain functions of the points, so that every layout can
// be checked without drawing.
#include <vector>

#include "gdiplus/GdiplusTypes.h"
#include "properties/PropertyEnums.h"

namespace roofgeometry {

using Points = std::vector<Gdiplus::PointF>;

// The eave angle of the edge a -> b in degrees, y pointing down: 90 - deg(atan2(a.x - b.x,
// a.y - b.y)), in [-90, 270). Clockwise outlines give bottom 0, left 90, top 180, right -90.
double EdgeAngle(Gdiplus::PointF a, Gdiplus::PointF b);

// Whether a face whose eave has angle theta lies in shadow for the light; group S (tight bounds,
// upper bounds included) or group O (wider bounds, upper bounds excluded). A light outside 0-3
// shades nothing.
bool IsShaded(double theta, int light, bool groupS);
// Group S: the joined templates and a gabled rectangle; every other roof takes group O.
bool UsesGroupS(BuildingType type, RoofType roof);

// One face of a roof.
struct Face {
    Points corners;            // joined by straight lines, closed by the fill
    double theta = 0.0;        // eave angle: texture turn and shadow test
    bool flatTop = false;      // the inner roof texture, never shaded
    bool ownOrigin = false;    // textured from its own bounds' corner, turned about its own centroid
};

// The faces of a roof in texturing order (shading follows in the same order, flat tops left
// out). Polygons texture and shade face by face (Interleaved). A template whose outline is too
// short for the highest index it reads, or a roof type the template has no layout for, gives
// no face.
std::vector<Face> Faces(BuildingType type, RoofType roof, bool rotate, const Points& p);
bool Interleaved(BuildingType type);

// The texture-only look: the areas (empty corners = the whole outline) and their angles, added
// to the texture's own. No area when the outline is too short or the template has none (the
// ellipse is drawn apart).
struct TextureArea {
    Points corners;
    double theta = 0.0;
};
std::vector<TextureArea> TextureOnly(BuildingType type, bool rotate, const Points& p);

// Roof lines, as pairs of end points in drawing order.
struct Line {
    Gdiplus::PointF a, b;
};
std::vector<Line> RoofLines(BuildingType type, RoofType roof, bool rotate, const Points& p);

// Ellipse roofs: a box whose width and height differ by at most 1 is a circle; the wrapped oval's
// band is the minor axis + 5, at most 355; the shading centre is moved a quarter of the bounds
// towards the light (bottom right for a light outside 0-2).
bool IsCircle(const Gdiplus::RectF& bounds);
double OvalBandWidth(double minor);
Gdiplus::PointF ShadeCentre(Gdiplus::PointF centroid, const Gdiplus::RectF& bounds, int light);

} // namespace roofgeometry
