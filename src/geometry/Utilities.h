#pragma once
// CUtilities: the shared geometry and raster routines. It has no data members and no virtual
// operations; items derive from it so they can call the routines as their own. The members are
// defined in source files by topic (UtilitiesPaths.cpp, UtilitiesBezier.cpp, ...).

#include <vector>
#include <polyclipping/clipper.hpp>
#include "gdiplus/Gdiplus.h"
#include "geometry/SelectedSegment.h"

class CUtilities
{
public:
    // ---- points, lines and path measures

    // ---- cubic Bezier curves

    // ---- path point editing
    // Index work on a point array with its parallel array of point-type bytes. A node is a figure's
    // start, a straight point or a Bezier end point; a handle is a Bezier control point. Arrays that
    // a routine grows must have room for 3 more points (6 where a node is added to a path).

    // The segment of the figure under the point: first and last receive the indexes of its first and
    // last point (last = first + 1 straight, first + 3 Bezier). With a node list the result is the
    // run between listed nodes around the point. ringEnd lets a click on the first point of an open
    // figure whose last point repeats it select the last point.
    void FindSelectedSegment(const Gdiplus::PointF& point, const Gdiplus::PointF* points,
                             const Gdiplus::BYTE* types, int count, bool closed, double tolerance, int& first,
                             int& last, const Gdiplus::PointF* nodes = nullptr, int nodeCount = 0,
                             bool ringEnd = false);
    // Inserts a node into the segment (first, last) at the point unless it is near an end; out
    // receives the new node or the end it snapped to. Returns the new point count.
    int InsertPoint(const Gdiplus::PointF& point, int first, int last, Gdiplus::PointF* points,
                    Gdiplus::BYTE* types, int count, Gdiplus::PointF* out);
    // The point of the first figure whose outline holds the point, on the segment under it (a new
    // node or a segment end); (-1, -1) when no figure holds it. The path is not changed.
    Gdiplus::PointF GetPointAlongPath(Gdiplus::GraphicsPath* path, const Gdiplus::PointF& point, bool closed,
                                      double tolerance);
    // Adds a node to the first figure whose outline holds the point (at the point itself when
    // exact); true when a node was added. The third argument is not consulted.
    bool AddNodeIndividual(const Gdiplus::PointF& point, Gdiplus::GraphicsPath* path, bool closed,
                           double tolerance, bool exact);
    // Deletes the node at index keeping the Bezier structure valid; out receives the deleted node's
    // position. Returns the new count (the old one when nothing could be deleted).
    int DeletePointFromArray(Gdiplus::PointF* points, Gdiplus::BYTE* types, int index, int count,
                             Gdiplus::PointF* out = nullptr);
    // Vector form: returns the indexes removed, as they were before the call.
    std::vector<int> DeletePointFromArray(std::vector<Gdiplus::PointF>& points, std::vector<Gdiplus::BYTE>& types,
                                          int index);
    // Number of nodes of the figure that holds index (duplicates not counted).
    int GetNumberOfCuspsInSubPath(const Gdiplus::PointF* points, const Gdiplus::BYTE* types, int count, int index);
    // Index of the node nearest the point; handles count only beside the selected segment or the
    // selected node. 0 for an empty array.
    int FindClosestCuspInArray(const Gdiplus::PointF* points, const Gdiplus::BYTE* types, int count,
                               const Gdiplus::PointF& point, CSelectedSegment segment,
                               const Gdiplus::PointF& selectedNode);

    // ---- outlines, containment and simplification
    // Outline hit tests answer per figure with a tolerance in map units: half of it along a chord of
    // the figure flattened at 2.0, all of it beyond the chord's ends. The bounds of the path, widened
    // by the tolerance, are tested first. A negative tolerance holds nothing.

    // True when the point lies on the outline of any figure of the path.
    bool PathOutlineContainsPoint(Gdiplus::GraphicsPath* path, const Gdiplus::PointF& point, double tolerance);
    // The same test for the path taken as one polyline; without copyFirst the path itself is
    // flattened.
    bool PathOutlineContainsPointSubPath(Gdiplus::GraphicsPath* path, const Gdiplus::PointF& point,
                                         double tolerance, bool copyFirst);
    // Classifies point against the nested figures of the path, only outermost figures (whose last
    // point lies in no other figure) being candidates: 0 point and second lie on the same outer
    // outline; 1 point lies inside that island on some other outline; 3 inside it away from every
    // outline; 2 anything else.
    int PathOutlineContainsPointComplex(Gdiplus::GraphicsPath* path, const Gdiplus::PointF& point,
                                        const Gdiplus::PointF& second, double tolerance);
    // Appends one point vector per figure (and one type vector per figure).
    void GetPointsFromMultiPath(Gdiplus::GraphicsPath* path, std::vector<std::vector<Gdiplus::PointF>>& points);
    void GetPathDataFromMultiPath(Gdiplus::GraphicsPath* path, std::vector<std::vector<Gdiplus::PointF>>& points,
                                  std::vector<std::vector<Gdiplus::BYTE>>& types);
    // Appends to out, per list, the indexes of its points that lie on the path flattened at 0.25
    // (overlapping set) or that do not (overlapping clear).
    void GetOverlappingIndexesOnOpenPath(Gdiplus::GraphicsPath* path,
                                         const std::vector<std::vector<Gdiplus::PointF>>& lists,
                                         std::vector<std::vector<int>>& out, bool overlapping);
    // Drops, figure by figure, the nodes closer than the tolerance to the last node kept (straight
    // points between straight points, and Bezier end nodes between Beziers, which merges the two
    // Beziers), keeping the points of keep's figure at the same position. True when the point count
    // changed; before and after receive the counts.
    bool SimplifyPath(Gdiplus::GraphicsPath* path, Gdiplus::GraphicsPath* keep, double tolerance, int& before,
                      int& after);

    // ---- polygon clipping
    // The only code of the model that calls Clipper. Every path operation flattens the path (curves
    // become straight segments), converts it to Clipper's integer points at a fixed scale and
    // replaces the path's figures by the closed result polygons.

    // Replaces the path by the union of its figures (scale 100; the tolerance is in map units).
    // Small polygons beside a large one are dropped; with roundCorners, short corners of polygons of
    // at least 7 points become arcs of radius 50.
    void UnionAll(Gdiplus::GraphicsPath* path, double tolerance, ClipperLib::PolyFillType fillType,
                  bool roundCorners);
    // Replaces the path by its first figure minus all its other figures (scale 100).
    void DifferenceAll(Gdiplus::GraphicsPath* path, double tolerance, ClipperLib::PolyFillType fillType);
    // Grows the path by width / 2 (shrinks it for a negative width) at a scale of 5: closed figures as
    // polygons, open figures as lines with the given end type.
    void OffsetPathClipper(Gdiplus::GraphicsPath* path, int width, ClipperLib::JoinType joinType,
                           ClipperLib::EndType endType, double miterLimit, double tolerance);
    // Replaces the path by the band the pen's width covers along it: the path grown by half the
    // width, followed by the path shrunk by half the width, reversed.
    void Widen(Gdiplus::GraphicsPath* path, Gdiplus::Pen* pen, bool unionFirst, double tolerance);
    // Appends the crossings of two polylines that are not in out yet; true when out is not empty.
    bool FindIntersectionPolygons(const std::vector<Gdiplus::PointF>& first,
                                  const std::vector<Gdiplus::PointF>& second,
                                  std::vector<Gdiplus::PointF>& out);
    // Whether segment a-b meets segment c-d; the crossing of their lines goes to out whenever the
    // lines are not parallel.
    bool FindIntersectionSegments(const Gdiplus::PointF& a, const Gdiplus::PointF& b,
                                  const Gdiplus::PointF& c, const Gdiplus::PointF& d,
                                  Gdiplus::PointF* out);

    // ---- variable-width offsets

    // ---- visibility polygon

    // ---- path segment extraction
    // Adds to out the part of the figure from a to b (Beziers cut at the points). With a rest path
    // out receives the way forwards along the figure and rest the way backwards; without one, out
    // receives the shorter way that passes through no inner point of the avoid path.
    void GetPathSegmentFromSubPath(Gdiplus::GraphicsPath* figure, Gdiplus::GraphicsPath* out,
                                   Gdiplus::GraphicsPath* rest, const Gdiplus::PointF& a, const Gdiplus::PointF& b,
                                   bool closed, double tolerance, Gdiplus::GraphicsPath* avoid = nullptr);
    // The same for the first figure of the path whose outline holds both points, with the tolerance
    // width + 5 / zoom; the companion path's points met along out are joined into companionOut.
    // The flag is not consulted.
    void GetPathSegment(Gdiplus::GraphicsPath* path, Gdiplus::GraphicsPath* out, Gdiplus::GraphicsPath* rest,
                        Gdiplus::GraphicsPath* companion, Gdiplus::GraphicsPath* companionOut,
                        const Gdiplus::PointF& a, const Gdiplus::PointF& b, double width, double zoom, bool flag,
                        Gdiplus::GraphicsPath* avoid = nullptr);

    // ---- texture and image fills

    // ---- textures and images along paths

    // ---- raster effects

    // ---- shadows

    // ---- outline tracing

    // ---- text along paths

    // ---- stroke decorations

    // ---- overlay strokes
};
