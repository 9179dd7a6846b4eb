#pragma once
// CBooleanPath: the union, intersection or difference of two paths made of straight lines and
// cubic Bezier segments, keeping the curves. Each figure of each input becomes a ring of
// vertices; the outlines' crossings, found on flattened copies of the segments, are inserted into
// both rings as linked pairs and marked alternately as entering or leaving the other outline; the
// Bezier segments that carry crossings are split exactly there, and the result is walked from
// crossing to crossing. Figures that cross nothing stay or go by a containment test. A figure
// that passes twice through one of its corners (or has a corner on one of its own sides) becomes
// two loops, one ring each, and a figure without area (a closed line) an empty ring: it adds no
// area to any result. Where the
// outlines run together along a stretch, the result keeps no trace of it: no repeated points,
// no lines run out and straight back, and figures that meet along it are joined there.
//
// Each input may come with a companion path (an item's click path): the vertices of the input
// that stand on companion points, and the crossings, are carried into a second, straight-line
// result.
//
// Use: construct (everything but the walk), call GetMergedPath once, destroy. A closed figure may
// end with a point at its start position, as the program's paths do, or be closed by its flag
// alone (rectangles, polygons); either way its closing side takes part.

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "gdiplus/GdiplusTypes.h"

namespace Gdiplus {
class GraphicsPath;
class Region;
}
class wxProgressDialog;
class COutlineHitTester;

// What CBooleanPath computes; any other value marks nothing and keeps no figure without crossings.
enum BooleanPathOperation : std::int32_t {
    BooleanPathUnion = 0,
    BooleanPathIntersection = 1,
    BooleanPathDifference = 2,   // first minus second
};

class CVertexRing;

// One vertex of a ring.
struct CVertex {
    Gdiplus::PointF point;
    Gdiplus::BYTE type = 0;          // 1 a line leads here, 3 a Bezier point; a figure's first
                                     // vertex takes the kind of the segment after it
    std::int32_t role = 0;           // 0 on-curve, a line follows (and a figure's first vertex);
                                     // 1 control point; 2 on-curve, a Bezier starts
    std::int32_t curved = 0;         // a Bezier starts here, or this is a control point
    CVertex* twin = nullptr;         // a crossing's partner in the other input's ring
    CVertexRing* twinRing = nullptr;
    std::vector<Gdiplus::PointF> approximation;   // polyline of the segment starting here
    Gdiplus::PointF before;          // the approximation point just before this vertex
    Gdiplus::PointF after;           // the approximation point just after this segment's end
    bool crossing = false;
    bool onVertex = false;           // the crossing stands on a vertex of the input
    bool entering = false;           // the walk follows this ring forwards from here
    bool visited = false;
    double parameter = 0.0;          // position of a crossing along its segment
    bool inCompanion = false;        // the point is one of the companion figure's points
    // Stretches of the approximation that run along a segment of the other input, as the
    // crossing search found them: segment index plus the parameter within it, sorted, joined.
    std::vector<std::pair<double, double>> along;

    // Ring links (null at the ends; the ring wraps).
    CVertex* next = nullptr;
    CVertex* prev = nullptr;
};

// A cyclic, doubly linked list of vertices that owns them. The vertex after the last is the
// first.
class CVertexRing {
public:
    CVertexRing() = default;
    ~CVertexRing();
    CVertexRing(const CVertexRing&) = delete;
    CVertexRing& operator=(const CVertexRing&) = delete;

    CVertex* First() const { return m_first; }
    CVertex* Last() const { return m_last; }
    CVertex* Next(const CVertex* v) const { return v->next ? v->next : m_first; }
    CVertex* Prev(const CVertex* v) const { return v->prev ? v->prev : m_last; }
    int Size() const { return m_size; }

    CVertex* Append(const CVertex& vertex);
    CVertex* InsertAfter(CVertex* where, const CVertex& vertex);
    CVertex* InsertBefore(CVertex* where, const CVertex& vertex);
    void Remove(CVertex* vertex);

private:
    CVertex* m_first = nullptr;
    CVertex* m_last = nullptr;
    int m_size = 0;
};

class CBooleanPath {
public:
    using Rings = std::vector<std::unique_ptr<CVertexRing>>;
    using Figures = std::vector<std::unique_ptr<Gdiplus::GraphicsPath>>;

    // Parses both inputs, approximates their segments, finds and inserts the crossings, marks
    // them and splits the Bezier segments at them. Companions and the dialog may be null.
    CBooleanPath(Gdiplus::GraphicsPath* first, Gdiplus::GraphicsPath* second, BooleanPathOperation operation,
                 Gdiplus::GraphicsPath* firstCompanion = nullptr, Gdiplus::GraphicsPath* secondCompanion = nullptr,
                 wxProgressDialog* progress = nullptr);
    ~CBooleanPath();
    CBooleanPath(const CBooleanPath&) = delete;
    CBooleanPath& operator=(const CBooleanPath&) = delete;

    // Appends the result figures to result and, when companionResult is given, the straight-line
    // companion figures to it. Called once.
    void GetMergedPath(Gdiplus::GraphicsPath* result, Gdiplus::GraphicsPath* companionResult);

    // The rings as the constructor left them.
    const Rings& GetFirstRings() const { return m_firstRings; }
    const Rings& GetSecondRings() const { return m_secondRings; }

    // Steps of the constructor.
    void ParseGraphicsPath(Gdiplus::GraphicsPath* path, Gdiplus::GraphicsPath* companion, Rings& rings,
                           Figures& figures, Figures& companionFigures);
    void GetLinearAproximations(Rings& rings);
    // Inserts the crossing into the segment that starts at start (end: the ring's last vertex);
    // returns the vertex that stands for the crossing, an existing one when it falls on one.
    CVertex* AddPathIntersection(CVertexRing& ring, CVertex* start, CVertex* end, const CVertex& crossing);
    void MarkIntersections(Rings& rings, Gdiplus::GraphicsPath* other, bool invert);
    void SplitBezierIntersections(Rings& rings);
    void SetProgressPercent(int percent);

private:
    struct Record;
    void FindCrossings();
    // Notes where the segment i of a's approximation and segment j of b's run along each other;
    // true when the two lie on one line.
    static bool RecordOverlap(CVertex* a, size_t i, const Gdiplus::PointF& p, const Gdiplus::PointF& p2, CVertex* b,
                              size_t j, const Gdiplus::PointF& q, const Gdiplus::PointF& q2);
    // Whether the on-curve vertex is known, from the crossing search, to lie on a segment of the
    // other input (a stretch the two run along starts or ends there).
    bool KnownOnOther(const CVertexRing& ring, const CVertex* v) const;
    bool TouchCrosses(const CVertexRing& firstRing, const CVertex* a, size_t i, float t,
                      const CVertexRing& secondRing, const CVertex* b, size_t j, float u,
                      const Gdiplus::PointF& x) const;
    void InsertRecord(CVertexRing& firstRing, CVertex* a, CVertexRing& secondRing, CVertex* b,
                      const Record& record);
    // A second crossing vertex at v's point, for another pass of the other input through it;
    // null where none fits (a Bezier on both sides of the vertex, or one starting at the figure's
    // start).
    static CVertex* SecondCrossingAt(CVertexRing& ring, CVertex* v);
    // The figures of the first input with a corner at x, each once, with the vertex there.
    std::vector<std::pair<const CVertexRing*, const CVertex*>> FiguresAt(const Gdiplus::PointF& x) const;
    // The ring's signed area (from its approximations), made once.
    double RingArea(const CVertexRing& ring) const;
    // Whether the point lies inside the fill of one of the two inputs.
    bool InFill(Gdiplus::GraphicsPath* path, const Gdiplus::PointF& point) const;
    // Whether the point lies on the outline of one of the two inputs under a 1-pixel pen.
    bool OnOutline(Gdiplus::GraphicsPath* path, const Gdiplus::PointF& point) const;
    // With every vertex of the ring on the other outline: a point of the ring off that outline
    // (probe), and the vertex from which the marking starts; null when there is none. A piece
    // found running along the other outline throughout takes no probe, a line one (two when the
    // first lies on the other outline), so the cost grows with the ring's length.
    CVertex* ProbeAlongRing(CVertexRing& ring, Gdiplus::GraphicsPath* other, Gdiplus::PointF& probe) const;
    // For a ring that runs along the other's outline throughout: 0 when both inputs lie on the
    // same side of it, 2 when they lie on either side.
    int SideAlong(const CVertexRing& ring, Gdiplus::GraphicsPath* own, Gdiplus::GraphicsPath* other) const;
    void WalkFigure(CVertex* start, CVertexRing* ring, Gdiplus::GraphicsPath* result,
                    Gdiplus::GraphicsPath* companionResult);

    Rings m_firstRings;
    Rings m_secondRings;
    Gdiplus::GraphicsPath* m_firstPath = nullptr;
    Gdiplus::GraphicsPath* m_secondPath = nullptr;
    Figures m_firstFigures;
    Figures m_secondFigures;
    Figures m_firstCompanionFigures;
    Figures m_secondCompanionFigures;
    BooleanPathOperation m_operation = BooleanPathUnion;
    wxProgressDialog* m_progress = nullptr;

    // The inputs' areas for the containment tests, made when first needed.
    mutable std::unique_ptr<Gdiplus::Region> m_firstRegion;
    mutable std::unique_ptr<Gdiplus::Region> m_secondRegion;
    // The inputs' outlines for the 1-pixel outline tests, made when first needed.
    mutable std::unique_ptr<COutlineHitTester> m_firstOutline;
    mutable std::unique_ptr<COutlineHitTester> m_secondOutline;
    // Where each ring lies against the other input, as the marking found it: 1 inside, -1
    // outside, 0 along its outline throughout.
    std::vector<int> m_firstSides;
    std::vector<int> m_secondSides;
    // The first input's corners by position, and its rings' signed areas, made when first needed
    // by the touch decision.
    mutable bool m_cornersMade = false;
    mutable std::vector<std::pair<Gdiplus::PointF, std::pair<const CVertexRing*, const CVertex*>>> m_corners;
    mutable std::vector<double> m_firstAreas;   // per ring of the first input; NaN until made
};
