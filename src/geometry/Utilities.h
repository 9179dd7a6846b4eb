#pragma once
// CUtilities: the shared geometry and raster routines. It has no data members and no virtual
// operations; items derive from it so they can call the routines as their own. The members are
// defined in source files by topic (UtilitiesPaths.cpp, UtilitiesBezier.cpp, ...).

#include <memory>
#include <vector>
#include <polyclipping/clipper.hpp>
#include "gdiplus/Gdiplus.h"
#include "geometry/LineF.h"
#include "geometry/SelectedSegment.h"
#include "properties/PropertyEnums.h"

class CUtilities
{
public:
    // ---- points, lines and path measures
    // Coordinates are single precision; differences are formed in single precision and widened,
    // everything else is computed in double precision. Angles are radians; +x is right, +y down.
    // Degenerate input (coincident points, empty paths) gives a finite answer, never NaN.

    // True when a - tolerance <= b <= a + tolerance.
    static bool IsEqualWithinRange(float a, float b, double tolerance);
    static bool IsEqualWithinRange(double a, double b, double tolerance);
    static double GetLineLength(const Gdiplus::PointF& a, const Gdiplus::PointF& b);
    static double GetLineLengthSquared(const Gdiplus::PointF& a, const Gdiplus::PointF& b);
    // a + unit(b - a) x distance; a when a and b coincide.
    static Gdiplus::PointF GetPointAlongLine(const Gdiplus::PointF& a, const Gdiplus::PointF& b,
                                             double distance);
    // (b - a) / |b - a|; (0, 0) when a and b coincide.
    static Gdiplus::PointF GetUnitVector(const Gdiplus::PointF& a, const Gdiplus::PointF& b);
    // The two points at half the width either side of p, across the direction a-b (both p when
    // a and b coincide).
    static void GetNormalToLineAtPoint(const Gdiplus::PointF& a, const Gdiplus::PointF& b,
                                       const Gdiplus::PointF& p, double width,
                                       Gdiplus::PointF& first, Gdiplus::PointF& second);
    // p turned about the centre; a positive angle turns from +x towards +y.
    static Gdiplus::PointF RotatePoint(const Gdiplus::PointF& centre, const Gdiplus::PointF& p,
                                       double angle);
    // atan2(p.x - c.x, p.y - c.y): 0 straight down, pi/2 to the right.
    static double FindAnglePointToCenter(const Gdiplus::PointF& p, const Gdiplus::PointF& centre);
    // The angle at the apex from a to b in the same convention, not normalised.
    static double FindAngleBetweenTwoPoints(const Gdiplus::PointF& apex, const Gdiplus::PointF& a,
                                            const Gdiplus::PointF& b);
    // The point of the segment a-b nearest p (a for a zero-length segment).
    static Gdiplus::PointF GetClosestPointOnLineFromPoint(const Gdiplus::PointF& a,
                                                          const Gdiplus::PointF& b,
                                                          const Gdiplus::PointF& p);
    static double GetSquareDistancePointToLine(const Gdiplus::PointF& a, const Gdiplus::PointF& b,
                                               const Gdiplus::PointF& p);
    // Appends a + k (b - a) / n for k = 1..n; nothing for n <= 0.
    static void FindPointsAlongLine(const Gdiplus::PointF& a, const Gdiplus::PointF& b,
                                    std::vector<Gdiplus::PointF>& points, int n);
    // value rounded to the nearest multiple of step, halves upwards; value itself for a step of
    // 0 or a non-finite step.
    static double RoundDoubleToPosition(double value, double step);

    // Exact match of both coordinates.
    static bool PointInArray(const Gdiplus::PointF* points, int count, const Gdiplus::PointF& point);
    // Any point within 1 map unit in x and y (inclusive); index (may be null) receives the
    // nearest of those, first of equals.
    static bool PointInArray(const Gdiplus::PointF* points, int count, const Gdiplus::PointF& point,
                             int* index);
    // Index of the first exact match among the first count points, -1 if none.
    static int FindPointIndexInArray(const std::vector<Gdiplus::PointF>& points, int count,
                                     const Gdiplus::PointF& point);
    // Index of the nearest point, first of equals; 0 for an empty array.
    static int FindClosestPointInArray(const Gdiplus::PointF* points, int count,
                                       const Gdiplus::PointF& point);

    // Area covered under the path's fill mode, summed from the scans of a region of the path.
    static double GetPathArea(Gdiplus::GraphicsPath* path);
    // Length of one figure of straight and Bezier segments (the closing side is not counted).
    static double GetPathLength(Gdiplus::GraphicsPath* path);
    // Polyline length from the path point nearest a forwards to the one nearest b; 0 when b's
    // point does not come after a's.
    static double GetFlattedPathLength(const Gdiplus::PointF& a, const Gdiplus::PointF& b,
                                       Gdiplus::GraphicsPath* path);
    static double GetPolylineLength(const Gdiplus::PointF* points, int count);
    // The vertex of the path flattened at 0.25 nearest the point; the point itself for an empty
    // path.
    static Gdiplus::PointF GetClosestPointInPath(Gdiplus::GraphicsPath* path,
                                                 const Gdiplus::PointF& point);
    // Whether a pen of that width drawn along the path covers the point; false for no path.
    static bool PathHitTest(Gdiplus::GraphicsPath* path, const Gdiplus::PointF& point, float width);
    // From the 13 points of an ellipse figure: the ends of the longer axis (ties: the second
    // axis); returns the length of the shorter axis.
    static double FindStartEndEllipse(const Gdiplus::PointF* points, Gdiplus::PointF& start,
                                      Gdiplus::PointF& end);
    // Mirrors the path in place about the centre.
    static void FlipPath(Gdiplus::GraphicsPath* path, const Gdiplus::PointF& centre,
                         bool horizontally, bool vertically);
    // Rendering modes of the graphics for PreviewQuality 0-3.
    static void SetGraphicsQuality(Gdiplus::Graphics* graphics, int quality);
    // The rendering modes of one graphics given to another where they differ (a layer or a
    // second graphics over the same pixels then draws as the first would).
    static void TakeGraphicsSettings(Gdiplus::Graphics* from, Gdiplus::Graphics* to);

    // ---- cubic Bezier curves
    // Paths are read as lists of CBezierCurve: a straight segment a-b is the curve (a, a, b, b).

    // Points at equal arc-length spacing along the curves (100 samples per curve). The ends
    // flag adds the first curve's start and the last curve's end; the first-interval flag starts
    // at the first part rather than the second; offset is a fraction of one part in [0, 1).
    // normals (may be null) receives the unit normal at each point. A spacing that is not a
    // positive finite number places no inner points.
    static void GetEquidistantAlongPath(const std::vector<class CBezierCurve>& curves,
                                        std::vector<Gdiplus::PointF>& points, double spacing,
                                        double offset, bool firstInterval,
                                        std::vector<Gdiplus::PointF>* normals = nullptr,
                                        bool ends = false);
    // The same along one figure of a path; close adds the straight closing segment.
    static void GetEquidistantAlongPath(Gdiplus::GraphicsPath* path,
                                        std::vector<Gdiplus::PointF>& points, double spacing,
                                        double offset, bool firstInterval,
                                        std::vector<Gdiplus::PointF>* normals = nullptr,
                                        bool ends = false, bool close = false);
    // The path as a list of curves (one figure; zero-length straight segments left out; close
    // adds the straight closing segment back to the first point).
    static std::vector<CBezierCurve> GetBezierListFromPath(Gdiplus::GraphicsPath* path, bool close);
    // The Bezier segment starting at points[index] cut at the sampled point nearest point. The
    // outputs are left unchanged when the segment does not lie within count points.
    static void GetNewBezierInPath(const Gdiplus::PointF& point, int index, int secondIndex,
                                   const Gdiplus::PointF* points, const Gdiplus::BYTE* types,
                                   int count, CBezierCurve& left, CBezierCurve& right);
    // Cuts the segment points[0..3] at t into out[0..6] (P0, L01, L012, B, L123, L23, P3); types
    // start at the segment's first point, 3..6 become Bezier and a close flag at 3 moves to 6.
    // out may be points; both arrays need room for three more entries. A non-finite t cuts at 0.
    static void SplitBezier(const Gdiplus::PointF* points, Gdiplus::PointF* out,
                            Gdiplus::BYTE* types, double t);
    // count points at equal arc-length steps including both ends; angles (may be null) receive
    // the tangent angle measured from +y towards +x (0 at the start).
    static void FindPointsAlongBezier(const CBezierCurve& curve,
                                      std::vector<Gdiplus::PointF>& points,
                                      std::vector<double>* angles, int count);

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
    // Inserts A and B into the segment that ends at index, where the outline crosses line1 and
    // line2: a straight segment gets its line's crossings with both lines around A and B; a Bezier is
    // split at its crossing with line1 and resumes from its crossing with line2.
    void SpliceAtIndex(std::vector<Gdiplus::PointF>& points, std::vector<Gdiplus::BYTE>& types, int index,
                       const Gdiplus::PointF& a, const Gdiplus::PointF& b, const LineF& line1, const LineF& line2);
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
    // The same, always through a copy of each figure, flattened (the form the first answers as,
    // reading a path of polylines in place).
    bool PathOutlineContainsPointPlain(Gdiplus::GraphicsPath* path, const Gdiplus::PointF& point, double tolerance);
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
    // The same reduction, with no keep path, done in place on the first count entries of a path's
    // point and type arrays; returns the count left.
    static size_t SimplifyPathArrays(Gdiplus::PointF* points, Gdiplus::BYTE* types, size_t count, double tolerance);

    // ---- polygon clipping
    // The only code of the model that calls Clipper. Every path operation flattens the path (curves
    // become straight segments), converts it to Clipper's integer points at a fixed scale and
    // replaces the path's figures by the closed result polygons.

    // Shortcuts for large work, on by default; tests turn them off to compare with the plain ways.
    // Large unions (UnionAll without round corners, and the runs of a long open figure's offset)
    // are swept along whichever axis crosses fewer edges: the polygons are the plain sweep's, up
    // to Clipper's rounding of crossings, where a polygon starts and the order of the polygons
    // (both kept as the plain sweep gives them where they can be told). A soft-edge layer piece
    // whose reduced mask holds one value is multiplied by it without scaling the mask up (the same
    // pixels). The dashes of a dashed pen are widened in one pass (CreateDashPath), and a map river
    // samples each centre line and looks its ends up once for all its bands (the same points). A
    // blur runs only along the rows and within the box that hold alpha (the same pixels).
    static void SetShortcuts(bool allowed);
    static bool ShortcutsAllowed();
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
    // Appends to out, figure by figure, the outline Widen (no union first) gives each figure of the
    // path read alone as an open figure of straight lines: the same points as widening copies of the
    // figures one by one, with the path scaled and read once (the path is left scaled). Only for a
    // pen that grows an open figure in one offset (a width that does not truncate below zero):
    // false, and nothing done, for any other.
    bool WidenEachOpenFigure(Gdiplus::GraphicsPath* path, Gdiplus::Pen* pen, double tolerance,
                             Gdiplus::GraphicsPath* out);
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
    // The cap at one end of a band: 0 round (a half circle of two Bezier quarter arcs), 1 extended
    // square (the sides carried on beyond the end), 2 flat; any other value adds nothing.
    enum OffsetPathCap : int
    {
        OffsetPathCapRound = 0,
        OffsetPathCapExtended = 1,
        OffsetPathCapFlat = 2,
    };
    // Replaces the open centre line by the closed outline of a band whose width runs from
    // startWidth to endWidth, with the given caps (extension lengthens cap 1). lines (may be
    // null) receives two lines across the band at its start and end, 6 units beyond each side.
    // The two sides are computed on two worker threads joined before the call returns. A path
    // without length, or a width or extension that is not finite, leaves everything unchanged.
    static void OffsetPath(Gdiplus::GraphicsPath* path, double startWidth, double endWidth,
                           OffsetPathCap startCap, OffsetPathCap endCap, double extension,
                           std::vector<LineF>* lines = nullptr);
    // OffsetPath in two steps, for bands of several widths along one centre line: the samples
    // along the path and their unit normals (false, when it has none, for a path OffsetPath leaves
    // unchanged), then the band along a path of those samples.
    static bool OffsetPathSamples(Gdiplus::GraphicsPath* path, std::vector<Gdiplus::PointF>& points,
                                  std::vector<Gdiplus::PointF>& normals);
    static void OffsetPathAlong(Gdiplus::GraphicsPath* path, const std::vector<Gdiplus::PointF>& points,
                                const std::vector<Gdiplus::PointF>& normals, double startWidth, double endWidth,
                                OffsetPathCap startCap, OffsetPathCap endCap, double extension,
                                std::vector<LineF>* lines = nullptr);

    // ---- visibility polygon
    // Resets output to the polygon of the bounds visible from the light, the figures of blocking
    // (may be null; curves flattened by the caller) being opaque: one closed figure of straight
    // lines scaled by scale about the origin. It stays empty when no polygon results (empty
    // bounds, a light or scale that is not finite).
    static void GetVisibilityMask(const Gdiplus::PointF& light, const Gdiplus::RectF& bounds,
                                  Gdiplus::GraphicsPath* blocking, Gdiplus::GraphicsPath* output,
                                  double scale);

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
    // Resource images are named relative to the application path with a leading slash
    // ("/Item Hints/link-broken-4x.png"); one that cannot be loaded draws nothing.

    // Fills (0, 0, W, H) of the graphics with the texture of the library (looked up by name and
    // category in any art set), scaled by scale% x zoom, coloured by its blend, shifted by the
    // origin (minus the target's X and Y unless localOrigin) and turned by its angle about the
    // pivot (minus the pivot frame's X and Y). A texture missing from the library shows the
    // broken-link hint; no library draws nothing. The caller may hold the library's use lock.
    static void FillWithTexture(Gdiplus::Graphics* graphics, class CTileImageList* library,
                                const Gdiplus::RectF& target, class CPropertyTexture texture,
                                PreviewQuality quality, const Gdiplus::PointF& origin, double zoom,
                                const Gdiplus::PointF& pivot, const Gdiplus::RectF& pivotFrame,
                                bool localOrigin);
    // Fills the shape with translucent red (alpha 180), then with the image tiled from the
    // graphics' origin: the missing-artwork look.
    static void FillPng(Gdiplus::Graphics* graphics, const wxString& file, const Gdiplus::RectF& rect);
    static void FillPng(Gdiplus::Graphics* graphics, const wxString& file, Gdiplus::GraphicsPath* path);
    static void FillPng(Gdiplus::Graphics* graphics, const wxString& file, Gdiplus::Region* region);
    // Draws the image once at the point (its centre there when centred), scaled.
    static void DrawPng(Gdiplus::Graphics* graphics, const wxString& file, const Gdiplus::PointF& point,
                        bool centred, double scale);
    // Draws the source rectangle (pixels) of the image where that rectangle lands through the
    // matrix (none: unmoved), through the attributes (may be null). A null source rectangle
    // stands for the whole image.
    static void DrawImageTransformed(Gdiplus::Graphics* graphics, Gdiplus::Image* image,
                                     const Gdiplus::RectF* source, const Gdiplus::Matrix* matrix,
                                     const Gdiplus::ImageAttributes* attributes);
    // Writes the colour matrix of the blend mode (0 to 4) for the colour, opacity percent and
    // colour strength percent; any other mode leaves the matrix as it was.
    static void GetColorBlendMatrix(BlendMode mode, const Gdiplus::Color& color, int opacity, int strength,
                                    Gdiplus::ColorMatrix* matrix);
    // An opacity fraction as the whole percent the colour matrix takes (truncated); a non-finite
    // fraction gives 0 and the result stays within the int range.
    static int GetOpacityPercent(double opacity);

    // ---- textures and images along paths
    // A picture laid as a band along every subpath of a path: one repeat of it is scaled into a
    // strip whose length runs along the path and whose height spans the band, centred on the
    // path; the band is rendered anti-aliased into a bitmap of the target rectangle (from the
    // origin to its far corner unless local) that is then drawn onto the graphics. The caller's
    // paths are not changed. A target or strip that cannot be allocated draws nothing.

    // Start offsets of the picture, in strip widths, for subpath i with the vary-start flag:
    // factorsArray[(start index + i) mod 11].
    static const double factorsArray[11];

    // A texture band of the given width (target pixels) along the centre path, each subpath closed
    // or open by its own close flag; scale turns texture pixels into target pixels. The solid
    // fill is the line colour of a band narrower than 2 pixels (then drawn as a plain line) and,
    // when shown, the background under the texture. mirror lays the picture outwards from the
    // centre line in both halves. Where the cut-out path (may be null) covers, the band is
    // erased. A texture missing from the library repeats the broken-link hint.
    static void DrawTextureAlongPath(Gdiplus::Graphics* graphics, class CTileImageList* library,
                                     Gdiplus::GraphicsPath* path, Gdiplus::GraphicsPath* cutOut,
                                     class CPropertyTexture texture, class CPropertySolidFill fill,
                                     PreviewQuality quality, double width, double scale, bool varyStart,
                                     int startIndex, Gdiplus::RectF rect, bool reserved, bool local,
                                     bool mirror);
    // Whether the texture bands' tiles are drawn onto the target under the tiling wrap mode, as
    // they once were (off by default: the tiles are drawn at their own size, so the wrap mode
    // changes no pixel); on is the old way the tests compare with.
    static void WrapTextureBandTiles(bool on);
    // One artwork image (looked up by name alone) as a band along the path, every subpath closed
    // or open by the closed flag; the picture starts at phase x the strip's width and runs on
    // from one subpath to the next. A missing image repeats the broken-link hint.
    static void DrawImageAlongPath(Gdiplus::Graphics* graphics, class CTileImageList* library,
                                   Gdiplus::GraphicsPath* path, const wxString& name, PreviewQuality quality,
                                   double scale, double phase, Gdiplus::RectF rect, bool closed, bool local);

    // ---- raster effects
    // Pixel work on bitmaps locked as 32-bit premultiplied ARGB (bytes blue, green, red, alpha).
    // Images of more than 90,000 pixels are split into bands of rows (or columns) run on worker
    // threads, one band per processor at most; the threads are joined before the routine returns.
    // A bitmap that cannot be locked is left unchanged.

    // Stack Blur of the alpha channel of the whole bitmap; with tint, every pixel then becomes
    // (red, green, blue) premultiplied by its new alpha. A negative radius blurs as 0.
    static void ApplyBlur(Gdiplus::Bitmap* bitmap, int radius, Gdiplus::BYTE red, Gdiplus::BYTE green,
                          Gdiplus::BYTE blue, bool tint);
    // Multiplies all four bytes of every pixel in the rectangle (clipped to the bitmap) by
    // alpha / 256 with rounding. A rectangle of zero width or height, or one wholly outside the
    // bitmap, stands for the whole bitmap.
    static void ApplyAlphaMask(Gdiplus::Bitmap* bitmap, Gdiplus::BYTE alpha, const Gdiplus::Rect& rect);
    // Multiplies all four bytes of every pixel of the target by the alpha of the mask's pixel at
    // the same place / 256 with rounding. The mask is at least as large as the target.
    static void ApplyAlphaMask(Gdiplus::Bitmap* target, Gdiplus::Bitmap* mask);
    // Draws into a cleared bitmap, through its graphics, the mask of the closed area whose alpha
    // fades towards the outline: the area less the band a pen of width spread / 2 covers along
    // its outline, filled opaque and blurred with radius spread / 2. Without relative the path is
    // in map coordinates and rect is the map rectangle the bitmap covers; the caller's path is
    // kept.
    static void GetSoftEdgeMask(Gdiplus::Graphics* graphics, Gdiplus::Bitmap* bitmap, Gdiplus::GraphicsPath* path,
                                const Gdiplus::RectF& rect, bool relative, double spread);
    // GetSoftEdgeMask in two steps: the area it fills (the path, moved as it moves it, less the
    // band along its outline; null when memory runs out), then that area filled and blurred.
    static std::unique_ptr<Gdiplus::Region> SoftEdgeArea(Gdiplus::GraphicsPath* path, const Gdiplus::RectF& rect,
                                                         bool relative, double spread);
    static void FillSoftEdgeMask(Gdiplus::Graphics* graphics, Gdiplus::Bitmap* bitmap, const Gdiplus::Region& area,
                                 double spread);
    // Number of bands for a job of that many pixels: 1 up to 90,000 pixels or with fewer than two
    // processors (a count the system cannot tell arrives as -1), else min(pixels / 90,000 + 1,
    // processors).
    static int GetBandCount(std::uint64_t pixels, int processors);
    // Lines [band x lines / bands, (band + 1) x lines / bands) of a band; empty for a band
    // outside 0..bands-1.
    static void GetBandLines(std::uint32_t lines, int bands, int band, std::uint32_t& first, std::uint32_t& end);
    // A blur radius from a size computed in double: truncated, 0 for negative or not-a-number
    // values, at most kMaxBlurRadius (keeps the 64-bit sums exact and the queues allocatable).
    static int ClampBlurRadius(double radius);
    static constexpr int kMaxBlurRadius = 1 << 20;

    // ---- shadows
    // Shadows are drawn into a temporary 32-bit premultiplied bitmap that is blurred and then
    // drawn onto the target. A negative shadow size draws as 0.

    // The soft shadow of an outline (in zoomed drawing coordinates): the band a pen of width
    // shadow size x zoom covers along the outline, filled at the shadow's opacity, blurred with
    // radius half that width, tinted with its colour, then drawn only inside (SHADOW_TYPE_INNER)
    // or only outside (SHADOW_TYPE_OUTER) the clip path when there is one. rect is the map rectangle (before zoom)
    // the shadow may cover; an outer shadow grows it by the size (twice with doubleMargin). With
    // origin the outline is moved by minus originPoint and the bitmap may be limited to the
    // target's clip bounds. unite unites the outline before widening; secondPass follows with a
    // size-5 shadow of the other type. The target's clip is the same after the call as before.
    static void DrawShadow(Gdiplus::Graphics* graphics, Gdiplus::GraphicsPath* path, Gdiplus::GraphicsPath* clipPath,
                           class CPropertyShadow shadow, ShadowType type, Gdiplus::RectF rect, double zoom,
                           bool origin, Gdiplus::PointF originPoint, bool doubleMargin, bool unite,
                           bool secondPass);
    // A shading band along an open path: lines across the path, one unit apart and
    // scale x width long, whose colour runs from start to end along it. rect (drawing
    // coordinates) is the area the band may cover; with relative the path is already relative to
    // the rectangle's bitmap and the band is drawn at (0, 0).
    static void DrawPathShadow(Gdiplus::Graphics* graphics, Gdiplus::GraphicsPath* path, const Gdiplus::RectF& rect,
                               const Gdiplus::Color& start, const Gdiplus::Color& end, double scale, double width,
                               bool relative);

    // ---- outline tracing

    // ---- text along paths

    // ---- stroke decorations
    // Resets out to one closed outline per dash of the pen's dash pattern along each figure
    // (dash e = max(0, d - 2) x 2w + 2, gap e = d x 2w, in samples half a unit apart), each dash
    // widened with the pen. A pattern that never advances gives no further dashes.
    void CreateDashPath(Gdiplus::GraphicsPath* path, Gdiplus::Pen* pen, Gdiplus::GraphicsPath* out);
    // Appends to out one closed figure per battlement block along the inner edges of the band of
    // the given width around the closed outline. Style 2: blocks 2.5w; 3: 1.5w; else w, 2.5w, ...
    // A width that is not a positive finite number gives nothing.
    void CreateBattlementPath(Gdiplus::GraphicsPath* outline, double width, int style,
                              Gdiplus::GraphicsPath* out);
    // The geometry DrawCustomCapPath draws: lineOut receives the line cut back by the caps (empty
    // when the cuts meet or cross: then only the caps are drawn), startCaps and endCaps the cap
    // shapes scaled, turned and moved onto each figure's ends (either may be null). penOut (may
    // be null) receives the pen the line is drawn with; the caller deletes it. Returns false when
    // neither cap applies (the line is then drawn as it is).
    bool GetCustomCapGeometry(Gdiplus::Pen* pen, Gdiplus::GraphicsPath* line,
                              Gdiplus::GraphicsPath* startShape, Gdiplus::GraphicsPath* endShape,
                              int startCap, int endCap, Gdiplus::GraphicsPath* lineOut,
                              Gdiplus::GraphicsPath* startCaps, Gdiplus::GraphicsPath* endCaps,
                              Gdiplus::Pen** penOut = nullptr);
    // Draws the line with shaped caps (kind 255: none; 2: outlined; 1 or other: filled). Only a
    // pen end that carries a custom cap gets a cap; the caller's pen and shapes are not changed.
    void DrawCustomCapPath(Gdiplus::Graphics* graphics, Gdiplus::Pen* pen, Gdiplus::GraphicsPath* line,
                           Gdiplus::GraphicsPath* startShape, Gdiplus::GraphicsPath* endShape,
                           int startCap, int endCap);
    // Fills (and outlines when asked) the rectangle with rounded corners: radius when useRadius,
    // else a quarter of the shorter side; transformed by matrix when one is given.
    static void DrawRoundedMarquee(Gdiplus::Graphics* graphics, Gdiplus::Pen* pen, Gdiplus::SolidBrush* brush,
                                   const Gdiplus::RectF* rect, const Gdiplus::Matrix* matrix, double radius,
                                   bool useRadius, bool outline);

    // ---- overlay strokes
    // The pen of the marks drawn over the map is CXorGdi's (geometry/XorGdi.h).
};
