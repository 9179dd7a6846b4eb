#pragma once
// COutlineHitTester: CUtilities::PathHitTest for many points against one path, with the same
// answers. The library's outline test strokes the whole path for every point, so a test costs
// time in proportion to the path; this tester reads the path once into a grid of its segments
// and gives the library only the segments near the point, so a test costs about the same however
// long the path is. A point that no segment comes near is answered without the library.
//
// Why the answers agree: the library strokes the path with its own flattening, joins and fixed
// point, and the stroke never reaches farther from a segment than the miter limit times half the
// line width. Segments farther than that (with a margin) add nothing at the point, so the path
// may be cut at vertices that far away, provided the segments near the point keep everything
// that shapes their own stroke edges: the segments on either side of each (a mitred join moves
// the end of an edge, and so the whole edge at fixed-point precision), the collinear lines the
// library merges with them, and for a closed figure its start with the closing join (such a
// figure keeps its start and closing side, and the far part between is replaced by a detour that
// keeps away from the point). Paths the tester cannot read safely (non-finite or huge
// coordinates, unknown point types, a pen that strokes nothing) take the library's test on the
// whole path.
//
// Most tests need no library at all: a straight stroke is the union of a band of half the line
// width about each line and, at each corner, a mitred (or, past the miter limit, bevelled) wedge
// on its outer side. A point well inside a band or wedge, or well clear of all of them, is
// answered from that geometry; one too close to an edge to call for the library's fixed-point
// rounding (or near a curve, a very short line or an unusual corner) takes the library's test on
// the nearby segments.

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "gdiplus/GdiplusTypes.h"

namespace Gdiplus {
class Bitmap;
class Graphics;
class GraphicsPath;
class Pen;
}

class COutlineHitTester {
public:
    // The path must stay unchanged while the tester is in use. A tester is used on one thread at
    // a time. The first directTests tests go to the library with the whole path, and the grid is
    // made at the next (0: at once).
    static constexpr int kDirectTests = 2;
    COutlineHitTester(Gdiplus::GraphicsPath* path, float width, int directTests = kDirectTests);
    ~COutlineHitTester();
    COutlineHitTester(const COutlineHitTester&) = delete;
    COutlineHitTester& operator=(const COutlineHitTester&) = delete;

    // The answer of CUtilities::PathHitTest(path, point, width).
    bool Hit(const Gdiplus::PointF& point);

    // How far from a segment the library's stroke may reach, with a margin (map pixels).
    double Reach() const { return m_reach; }
    // Whether the tests use the grid (once it is made); false when every test goes to the library
    // with the whole path.
    bool Indexed() const { return m_indexed; }
    // How many tests were answered from the geometry of the nearby lines alone.
    long long GeometricAnswers() const { return m_geometric; }

private:
    // One drawing step as the library hands the path on: a line or a Bezier curve from the
    // current point.
    struct Segment {
        Gdiplus::PointF from;
        Gdiplus::PointF points[3];   // a line uses points[0]
        bool curve = false;
    };
    // A run of segments drawn without a move in between; a closed figure also draws the line
    // back to its start.
    struct Figure {
        std::uint32_t first = 0;   // index of its first segment
        std::uint32_t count = 0;
        bool closed = false;
    };
    // A segment of a figure, or (index == count) a closed figure's line back to its start.
    struct Piece {
        std::uint32_t figure = 0;
        std::uint32_t index = 0;
    };

    enum class Verdict { Miss, Hit, Unsure };
    // A straight piece without length (ends equal) is dropped by the library; a short one has a
    // direction the library's rounding may change too much to be judged here.
    enum class LineKind { Line, Empty, Short, Curve };
    LineKind LineEnds(const Piece& piece, double ends[4]) const;
    // The next piece with length, round the corner at the piece's end; Empty: none (the open end
    // of a figure), Short or Curve: one that cannot be judged here.
    LineKind Next(const Piece& piece, double ends[4]) const;
    // The answer from the geometry of the pieces in m_near, or Unsure.
    Verdict Decide(double x, double y) const;
    // The grid of the lines' bands: each line with length listed in the cells its band meets.
    void BuildBands();
    // Whether the point lies well inside the band of some line (then it is on the outline).
    bool InSomeBand(double x, double y) const;
    void Index();
    bool Read();
    void AddPiece(std::uint32_t id, const Gdiplus::PointF* hull, int count);
    void AddBox(std::uint32_t id, double x0, double y0, double x1, double y1);
    void AddLine(std::uint32_t id, const Gdiplus::PointF& a, const Gdiplus::PointF& b);
    // Enters the line in the cells (of the given size) that come within reach of it.
    static void AddLineCells(std::uint32_t id, const Gdiplus::PointF& a, const Gdiplus::PointF& b, double reach,
                             double cell, std::vector<std::pair<std::int64_t, std::uint32_t>>& entries);
    bool Near(const Piece& piece, double x, double y) const;
    // Whether the library may draw the two segments (a before b in the figure, nothing but tiny
    // segments between) as one line.
    bool MayMerge(const Segment& a, const Segment& b) const;
    static bool Tiny(const Segment& s);
    // Widens a run of segments s[a..b] of a figure of count segments over the segments the
    // library may draw as one with its first (last) one; reference: the run's first (last)
    // segment that is not tiny, -1 when there is none.
    void ExtendBackward(const Segment* s, std::uint32_t& a, int& reference) const;
    void ExtendForward(const Segment* s, std::uint32_t count, std::uint32_t& b, int& reference) const;
    // Both ways, then over one more segment each way (and what merges with it).
    void Widen(const Segment* s, std::uint32_t count, std::uint32_t& a, std::uint32_t& b) const;
    // Appends to points the ends of lines from the end of segment front to the start of segment
    // back of a closed figure that keep away from (x, y); false (nothing appended) when none
    // fits.
    bool Detour(const Segment* s, std::uint32_t count, std::uint32_t front, std::uint32_t back, double x, double y,
                std::vector<Gdiplus::PointF>& points) const;
    static std::int64_t CellKey(std::int64_t column, std::int64_t row);
    void BuildCells();
    // The pieces listed for the cell of (x, y).
    std::pair<const std::uint32_t*, const std::uint32_t*> Cell(double x, double y) const;

    Gdiplus::GraphicsPath* m_path = nullptr;
    float m_width = 1.0f;
    int m_directTests = 0;
    int m_calls = 0;
    long long m_geometric = 0;
    bool m_tried = false;      // the grid has been made (or found impossible)
    bool m_indexed = false;    // false: every test goes to the library with the whole path
    double m_reach = 0.0;
    double m_cell = 16.0;
    std::vector<Segment> m_segments;
    std::vector<Figure> m_figures;
    std::vector<Piece> m_pieces;
    // The grid: for each cell, the pieces that come within the reach of it, m_ids[m_offsets[k]]
    // to m_ids[m_offsets[k + 1]] for cell slot k; the slots cover the path's extent (dense) or
    // are the occupied cells m_keys.
    std::vector<std::pair<std::int64_t, std::uint32_t>> m_entries;   // (cell, piece) while reading
    std::vector<std::uint32_t> m_ids;
    std::vector<std::uint32_t> m_offsets;
    std::vector<std::int64_t> m_keys;
    bool m_dense = false;
    // The bands' grid: sorted (cell, piece) pairs over cells of m_bandCell.
    std::vector<std::pair<std::int64_t, std::uint32_t>> m_bands;
    double m_bandCell = 1.0;
    std::int64_t m_column0 = 0, m_row0 = 0, m_columns = 0, m_rows = 0;
    std::unique_ptr<Gdiplus::Pen> m_pen;
    std::unique_ptr<Gdiplus::Bitmap> m_canvas;
    std::unique_ptr<Gdiplus::Graphics> m_graphics;
    // Scratch space of Hit, kept between tests.
    std::vector<Piece> m_near;
    std::vector<Gdiplus::PointF> m_points;
    std::vector<Gdiplus::BYTE> m_types;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> m_runs;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> m_kept;
    std::vector<Gdiplus::PointF> m_legs;
};
