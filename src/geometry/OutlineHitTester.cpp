#include "geometry/OutlineHitTester.h"

#include <algorithm>
#include <cmath>

#include "gdiplus/Gdiplus.h"
#include "geometry/Utilities.h"

using namespace Gdiplus;

namespace {

// The library keeps coordinates in 24.8 fixed point, which wraps beyond 2^23; paths or points
// beyond half of that take the whole-path test.
constexpr double kCoordinateLimit = 4194304.0;
// The library's stroke: line width (pen width - 0.5), mitred joins up to a miter limit of 10.
constexpr double kPenShrink = 0.5;
constexpr double kMiterLimit = 10.0;
constexpr double kReachMargin = 1.5;
// A segment whose points all lie this close to its start may be dropped by the library as
// degenerate (its fixed point rounds them together).
constexpr double kTinySegment = 0.05;
// Where a rounding to fixed point could go either way, directions of two lines that the library
// may find equal: the sine of the angle between them is within this over each line's length (a
// rounding moves an end by at most 1/512 px in each coordinate).
constexpr double kMergeSlack = 0.01;
constexpr int kMaxCurveSplits = 12;
// Answers from the geometry keep this far (px) from the edge of a band or wedge: the library
// rounds the ends of each line and the corners of its stroke to 1/256 px.
constexpr double kSureMargin = 1.0 / 64;
// How far the rounding may move one end of a line against the other (px); over the line's length
// it bounds the change of the line's direction (radians).
constexpr double kRoundingShift = 0.006;
// Lines shorter than this (px) are left to the library.
constexpr double kShortLine = 1.0 / 16;
// Pieces without length skipped when looking for the line round a corner.
constexpr int kMaxEmptyRun = 16;

bool Usable(double v)
{
    return std::isfinite(v) && std::fabs(v) < kCoordinateLimit;
}

double SquareDistanceToSegment(double px, double py, double ax, double ay, double bx, double by)
{
    const double dx = bx - ax, dy = by - ay;
    const double length2 = dx * dx + dy * dy;
    double t = 0.0;
    if (length2 > 0)
        t = std::clamp(((px - ax) * dx + (py - ay) * dy) / length2, 0.0, 1.0);
    const double ex = ax + t * dx - px, ey = ay + t * dy - py;
    return ex * ex + ey * ey;
}

// Whether (x, y) lies inside the band of half width h about the line ends[0..3] (of the given
// length, more than zero) by more than the margin, which grows for short lines, whose direction
// the library's rounding changes the most.
bool InBand(const double ends[4], double length, double x, double y, double h)
{
    const double ux = (ends[2] - ends[0]) / length, uy = (ends[3] - ends[1]) / length;
    const double margin = kSureMargin + h * kRoundingShift / length;
    const double along = (x - ends[0]) * ux + (y - ends[1]) * uy;
    const double across = std::fabs((x - ends[0]) * uy - (y - ends[1]) * ux);
    return along >= margin && along <= length - margin && across <= h - margin;
}

double Length(const double ends[4])
{
    const double dx = ends[2] - ends[0], dy = ends[3] - ends[1];
    return std::sqrt(dx * dx + dy * dy);
}

// A coordinate in the library's fixed point (1/256 px, rounded to nearest); false when it lies
// so near halfway between two steps that the rounding could go either way.
bool ToFixed(double v, std::int64_t& fixed)
{
    const double scaled = v * 256;
    const double below = std::floor(scaled);
    const double fraction = scaled - below;
    if (std::fabs(fraction - 0.5) < 1e-3)
        return false;
    fixed = std::int64_t(fraction < 0.5 ? below : below + 1);
    return true;
}

} // namespace

COutlineHitTester::~COutlineHitTester() = default;

COutlineHitTester::COutlineHitTester(GraphicsPath* path, float width, int directTests)
    : m_path(path), m_width(width), m_directTests(std::max(directTests, 0))
{
    const double half = (double(width) - kPenShrink) / 2;
    m_reach = std::max(kMiterLimit * half, half) + kReachMargin;
    m_cell = std::max(16.0, 4 * m_reach);
    if (m_directTests == 0)
        Index();
}

void COutlineHitTester::Index()
{
    m_tried = true;
    const double half = (double(m_width) - kPenShrink) / 2;
    m_indexed = m_path && std::isfinite(m_width) && half > 0 && Read();
    if (m_indexed) {
        // The library's test on a graphics of its own, so that each test does not make and
        // free one: a fresh graphics has the same state (identity transform, pixel units, the
        // library's default joins) as the one the test makes without it.
        m_pen = std::make_unique<Pen>(Color(0xFFFF0000), m_width);
        m_canvas = std::make_unique<Bitmap>(1, 1, PixelFormat32bppARGB);
        m_graphics = std::make_unique<Graphics>(m_canvas.get());
        m_indexed = m_pen->GetLastStatus() == Ok && m_graphics->GetLastStatus() == Ok;
    }
    if (!m_indexed) {
        m_segments.clear();
        m_figures.clear();
        m_pieces.clear();
        m_entries.clear();
        m_ids.clear();
        m_offsets.clear();
        m_keys.clear();
        m_bands.clear();
    }
}

bool COutlineHitTester::Read()
{
    const INT count = m_path->GetPointCount();
    if (count < 0)
        return false;
    if (count == 0)
        return true;
    std::vector<PointF> points(static_cast<size_t>(count));
    std::vector<BYTE> types(points.size());
    if (m_path->GetPathPoints(points.data(), count) != Ok || m_path->GetPathTypes(types.data(), count) != Ok)
        return false;
    if ((types[0] & PathPointTypePathTypeMask) != PathPointTypeStart)
        return false;
    for (const PointF& p : points)
        if (!Usable(p.X) || !Usable(p.Y))
            return false;

    // The drawing steps as the library plots the path: a start point moves, a line point draws a
    // line, every third Bezier point draws a curve with the two before it (counted across
    // figures, as the library does), and a close flag closes the figure after its point. A step
    // after a close starts a new figure at the closed figure's start.
    bool drawing = false;
    PointF current, start;
    PointF bezier[3];
    int pending = 0;
    auto draw = [&](const Segment& segment) {
        if (!drawing) {
            Figure figure;
            figure.first = std::uint32_t(m_segments.size());
            m_figures.push_back(figure);
            drawing = true;
        }
        m_segments.push_back(segment);
        ++m_figures.back().count;
    };
    for (size_t i = 0; i < points.size(); ++i) {
        const BYTE type = types[i];
        switch (type & PathPointTypePathTypeMask) {
        case PathPointTypeStart:
            drawing = false;
            current = start = points[i];
            break;
        case PathPointTypeLine: {
            Segment segment;
            segment.from = current;
            segment.points[0] = points[i];
            draw(segment);
            current = points[i];
            break;
        }
        case PathPointTypeBezier:
            if (pending < 3)
                bezier[pending++] = points[i];
            if (pending == 3) {
                Segment segment;
                segment.from = current;
                std::copy(bezier, bezier + 3, segment.points);
                segment.curve = true;
                draw(segment);
                current = bezier[2];
                pending = 0;
            }
            break;
        default:
            return false;   // the library draws nothing for such a path
        }
        if (type & PathPointTypeCloseSubpath) {
            if (drawing)
                m_figures.back().closed = true;
            drawing = false;
            current = start;
        }
    }

    for (std::uint32_t f = 0; f < m_figures.size(); ++f) {
        const Figure& figure = m_figures[f];
        for (std::uint32_t k = 0; k <= figure.count; ++k) {
            if (k == figure.count && !figure.closed)
                break;
            const std::uint32_t id = std::uint32_t(m_pieces.size());
            m_pieces.push_back(Piece{f, k});
            if (k == figure.count) {
                AddLine(id, m_segments[figure.first + k - 1].curve ? m_segments[figure.first + k - 1].points[2]
                                                                 : m_segments[figure.first + k - 1].points[0],
                        m_segments[figure.first].from);
                continue;
            }
            const Segment& s = m_segments[figure.first + k];
            const PointF hull[4] = {s.from, s.points[0], s.points[1], s.points[2]};
            AddPiece(id, hull, s.curve ? 4 : 2);
        }
    }
    BuildCells();
    BuildBands();
    return true;
}

void COutlineHitTester::BuildBands()
{
    // Cells about as wide as the lines are long (at least the band's width), so that a cell lists
    // a few lines however densely the path is drawn.
    const double h = (double(m_width) - kPenShrink) / 2;
    double total = 0;
    size_t lines = 0;
    double ends[4];
    for (const Piece& piece : m_pieces)
        if (LineEnds(piece, ends) == LineKind::Line) {
            total += Length(ends);
            ++lines;
        }
    if (lines == 0)
        return;
    m_bandCell = std::clamp(total / double(lines), 2 * h, m_cell);
    for (std::uint32_t id = 0; id < m_pieces.size(); ++id)
        if (LineEnds(m_pieces[id], ends) == LineKind::Line)
            AddLineCells(id, PointF(REAL(ends[0]), REAL(ends[1])), PointF(REAL(ends[2]), REAL(ends[3])), h, m_bandCell,
                         m_bands);
    std::sort(m_bands.begin(), m_bands.end());
    m_bands.erase(std::unique(m_bands.begin(), m_bands.end()), m_bands.end());
}

bool COutlineHitTester::InSomeBand(double x, double y) const
{
    // A band belongs to the stroke whatever else the path holds: the library's stroke of each
    // line winds the same way about its band, so overlaps add up.
    if (m_bands.empty())
        return false;
    const double h = (double(m_width) - kPenShrink) / 2;
    const std::int64_t key =
        CellKey(std::int64_t(std::floor(x / m_bandCell)), std::int64_t(std::floor(y / m_bandCell)));
    auto it = std::lower_bound(m_bands.begin(), m_bands.end(), std::make_pair(key, std::uint32_t(0)));
    double ends[4];
    for (; it != m_bands.end() && it->first == key; ++it) {
        LineEnds(m_pieces[it->second], ends);
        if (InBand(ends, Length(ends), x, y, h))
            return true;
    }
    return false;
}

std::int64_t COutlineHitTester::CellKey(std::int64_t column, std::int64_t row)
{
    return (column << 32) ^ (row & 0xffffffff);
}

void COutlineHitTester::BuildCells()
{
    // The (cell, piece) entries become lists of pieces per cell: over the cells of the path's
    // extent when they are not many more than the entries, else per occupied cell, looked up by
    // a binary search.
    std::sort(m_entries.begin(), m_entries.end());
    m_entries.erase(std::unique(m_entries.begin(), m_entries.end()), m_entries.end());
    if (m_entries.empty())
        return;
    auto column = [](std::int64_t key) { return key >> 32; };
    auto row = [](std::int64_t key) { return std::int64_t(std::int32_t(std::uint32_t(key & 0xffffffff))); };
    std::int64_t c0 = column(m_entries.front().first), c1 = c0, r0 = row(m_entries.front().first), r1 = r0;
    for (const auto& [key, id] : m_entries) {
        c0 = std::min(c0, column(key));
        c1 = std::max(c1, column(key));
        r0 = std::min(r0, row(key));
        r1 = std::max(r1, row(key));
    }
    const double span = double(c1 - c0 + 1) * double(r1 - r0 + 1);
    m_dense = span <= 4.0 * double(m_entries.size());
    m_ids.resize(m_entries.size());
    if (m_dense) {
        m_column0 = c0;
        m_row0 = r0;
        m_columns = c1 - c0 + 1;
        m_rows = r1 - r0 + 1;
        m_offsets.assign(size_t(m_columns * m_rows) + 1, 0);
        auto slot = [&](std::int64_t key) {
            return size_t((row(key) - m_row0) * m_columns + (column(key) - m_column0));
        };
        for (const auto& entry : m_entries)
            ++m_offsets[slot(entry.first) + 1];
        for (size_t k = 1; k < m_offsets.size(); ++k)
            m_offsets[k] += m_offsets[k - 1];
        std::vector<std::uint32_t> cursor(m_offsets.begin(), m_offsets.end() - 1);
        for (const auto& [key, id] : m_entries)
            m_ids[cursor[slot(key)]++] = id;
    } else {
        for (size_t k = 0; k < m_entries.size(); ++k) {
            if (m_keys.empty() || m_keys.back() != m_entries[k].first) {
                m_keys.push_back(m_entries[k].first);
                m_offsets.push_back(std::uint32_t(k));
            }
            m_ids[k] = m_entries[k].second;
        }
        m_offsets.push_back(std::uint32_t(m_entries.size()));
    }
    m_entries.clear();
    m_entries.shrink_to_fit();
}

std::pair<const std::uint32_t*, const std::uint32_t*> COutlineHitTester::Cell(double x, double y) const
{
    const auto c = std::int64_t(std::floor(x / m_cell)), r = std::int64_t(std::floor(y / m_cell));
    size_t slot = 0;
    if (m_dense) {
        if (c < m_column0 || c >= m_column0 + m_columns || r < m_row0 || r >= m_row0 + m_rows)
            return {nullptr, nullptr};
        slot = size_t((r - m_row0) * m_columns + (c - m_column0));
    } else {
        const auto it = std::lower_bound(m_keys.begin(), m_keys.end(), CellKey(c, r));
        if (it == m_keys.end() || *it != CellKey(c, r))
            return {nullptr, nullptr};
        slot = size_t(it - m_keys.begin());
    }
    return {m_ids.data() + m_offsets[slot], m_ids.data() + m_offsets[slot + 1]};
}

void COutlineHitTester::AddBox(std::uint32_t id, double x0, double y0, double x1, double y1)
{
    const auto c0 = std::int64_t(std::floor((x0 - m_reach) / m_cell));
    const auto c1 = std::int64_t(std::floor((x1 + m_reach) / m_cell));
    const auto r0 = std::int64_t(std::floor((y0 - m_reach) / m_cell));
    const auto r1 = std::int64_t(std::floor((y1 + m_reach) / m_cell));
    for (std::int64_t r = r0; r <= r1; ++r)
        for (std::int64_t c = c0; c <= c1; ++c)
            m_entries.emplace_back(CellKey(c, r), id);
}

void COutlineHitTester::AddLine(std::uint32_t id, const PointF& a, const PointF& b)
{
    AddLineCells(id, a, b, m_reach, m_cell, m_entries);
}

void COutlineHitTester::AddLineCells(std::uint32_t id, const PointF& a, const PointF& b, double reach, double cell,
                                     std::vector<std::pair<std::int64_t, std::uint32_t>>& entries)
{
    // Row by row: the part of the line whose y lies within the reach of the row, widened by the
    // reach, gives the row's cells.
    double ax = a.X, ay = a.Y, bx = b.X, by = b.Y;
    if (ay > by) {
        std::swap(ax, bx);
        std::swap(ay, by);
    }
    const auto r0 = std::int64_t(std::floor((ay - reach) / cell));
    const auto r1 = std::int64_t(std::floor((by + reach) / cell));
    for (std::int64_t r = r0; r <= r1; ++r) {
        const double low = double(r) * cell - reach, high = double(r + 1) * cell + reach;
        double x0 = std::min(ax, bx), x1 = std::max(ax, bx);
        if (by > ay) {
            const double t0 = std::clamp((low - ay) / (by - ay), 0.0, 1.0);
            const double t1 = std::clamp((high - ay) / (by - ay), 0.0, 1.0);
            const double xa = ax + t0 * (bx - ax), xb = ax + t1 * (bx - ax);
            x0 = std::max(x0, std::min(xa, xb) - 1e-6);
            x1 = std::min(x1, std::max(xa, xb) + 1e-6);
        }
        const auto c0 = std::int64_t(std::floor((x0 - reach) / cell));
        const auto c1 = std::int64_t(std::floor((x1 + reach) / cell));
        for (std::int64_t c = c0; c <= c1; ++c)
            entries.emplace_back(CellKey(c, r), id);
    }
}

void COutlineHitTester::AddPiece(std::uint32_t id, const PointF* hull, int count)
{
    if (count == 2) {
        AddLine(id, hull[0], hull[1]);
        return;
    }
    // A curve lies within the hull of its control points: split it until the hulls are about a
    // cell wide and enter each hull's box.
    struct Part {
        double x[4], y[4];
        int depth;
    };
    Part stack[kMaxCurveSplits + 2];
    int top = 0;
    for (int i = 0; i < 4; ++i) {
        stack[0].x[i] = hull[i].X;
        stack[0].y[i] = hull[i].Y;
    }
    stack[0].depth = 0;
    top = 1;
    while (top > 0) {
        const Part p = stack[--top];
        const double x0 = *std::min_element(p.x, p.x + 4), x1 = *std::max_element(p.x, p.x + 4);
        const double y0 = *std::min_element(p.y, p.y + 4), y1 = *std::max_element(p.y, p.y + 4);
        if (std::max(x1 - x0, y1 - y0) <= m_cell || p.depth >= kMaxCurveSplits) {
            AddBox(id, x0, y0, x1, y1);
            continue;
        }
        Part& left = stack[top++];
        Part& right = stack[top++];
        left.depth = right.depth = p.depth + 1;
        auto split = [](const double* v, double* l, double* r) {
            const double ab = (v[0] + v[1]) / 2, bc = (v[1] + v[2]) / 2, cd = (v[2] + v[3]) / 2;
            const double abc = (ab + bc) / 2, bcd = (bc + cd) / 2, m = (abc + bcd) / 2;
            l[0] = v[0], l[1] = ab, l[2] = abc, l[3] = m;
            r[0] = m, r[1] = bcd, r[2] = cd, r[3] = v[3];
        };
        split(p.x, left.x, right.x);
        split(p.y, left.y, right.y);
    }
}

bool COutlineHitTester::Near(const Piece& piece, double x, double y) const
{
    const Figure& figure = m_figures[piece.figure];
    const double r2 = m_reach * m_reach;
    if (piece.index == figure.count) {
        const Segment& last = m_segments[figure.first + figure.count - 1];
        const PointF& a = last.curve ? last.points[2] : last.points[0];
        const PointF& b = m_segments[figure.first].from;
        return SquareDistanceToSegment(x, y, a.X, a.Y, b.X, b.Y) <= r2;
    }
    const Segment& s = m_segments[figure.first + piece.index];
    if (!s.curve)
        return SquareDistanceToSegment(x, y, s.from.X, s.from.Y, s.points[0].X, s.points[0].Y) <= r2;
    double x0 = s.from.X, x1 = x0, y0 = s.from.Y, y1 = y0;
    for (const PointF& p : s.points) {
        x0 = std::min(x0, double(p.X));
        x1 = std::max(x1, double(p.X));
        y0 = std::min(y0, double(p.Y));
        y1 = std::max(y1, double(p.Y));
    }
    return x >= x0 - m_reach && x <= x1 + m_reach && y >= y0 - m_reach && y <= y1 + m_reach;
}

COutlineHitTester::LineKind COutlineHitTester::LineEnds(const Piece& piece, double ends[4]) const
{
    const Figure& figure = m_figures[piece.figure];
    const PointF* a;
    const PointF* b;
    if (piece.index == figure.count) {
        const Segment& last = m_segments[figure.first + figure.count - 1];
        a = last.curve ? &last.points[2] : &last.points[0];
        b = &m_segments[figure.first].from;
    } else {
        const Segment& s = m_segments[figure.first + piece.index];
        if (s.curve)
            return LineKind::Curve;
        a = &s.from;
        b = &s.points[0];
    }
    ends[0] = a->X;
    ends[1] = a->Y;
    ends[2] = b->X;
    ends[3] = b->Y;
    if (a->X == b->X && a->Y == b->Y)
        return LineKind::Empty;
    return Length(ends) < kShortLine ? LineKind::Short : LineKind::Line;
}

COutlineHitTester::LineKind COutlineHitTester::Next(const Piece& piece, double ends[4]) const
{
    const Figure& figure = m_figures[piece.figure];
    const std::uint32_t total = figure.count + (figure.closed ? 1 : 0);
    std::uint32_t k = piece.index;
    for (int step = 0; step < kMaxEmptyRun; ++step) {
        if (k + 1 < total)
            ++k;
        else if (figure.closed)
            k = 0;
        else
            return LineKind::Empty;
        if (k == piece.index)
            return LineKind::Empty;   // round the whole figure: nothing else has length
        const LineKind kind = LineEnds(Piece{piece.figure, k}, ends);
        if (kind != LineKind::Empty)
            return kind;
    }
    return LineKind::Short;
}

COutlineHitTester::Verdict COutlineHitTester::Decide(double x, double y) const
{
    // The stroke of straight lines: a band of half width h about each line (flat ends), and at
    // each corner the wedge on its outer side, cut by the bevel line or (when the sides meet at
    // more than the miter limit allows) closed by the miter tip. The point is on the outline
    // when it lies well inside one of them, off it when well clear of all of them.
    const double h = (double(m_width) - kPenShrink) / 2;
    bool clear = true;
    double ends[4], next[4];
    for (const Piece& piece : m_near) {
        const LineKind kind = LineEnds(piece, ends);
        if (kind == LineKind::Empty)
            continue;
        if (kind != LineKind::Line)
            return Verdict::Unsure;
        const double length = Length(ends);
        if (InBand(ends, length, x, y, h))
            return Verdict::Hit;
        const double ux = (ends[2] - ends[0]) / length, uy = (ends[3] - ends[1]) / length;
        const double margin = kSureMargin + h * kRoundingShift / length;
        if (SquareDistanceToSegment(x, y, ends[0], ends[1], ends[2], ends[3]) < (h + margin) * (h + margin))
            clear = false;

        // The corner at the line's end (the one at its start is the previous line's end: that
        // line is near too whenever the corner can reach the point).
        const LineKind after = Next(piece, next);
        if (after == LineKind::Empty)
            continue;   // the open end of a figure: flat
        const double wx = ends[2], wy = ends[3];
        const double toCorner = std::sqrt((x - wx) * (x - wx) + (y - wy) * (y - wy));
        if (after != LineKind::Line) {
            if (toCorner <= kMiterLimit * h + kSureMargin)
                return Verdict::Unsure;
            continue;
        }
        const double length2 = Length(next);
        const double vx = (next[2] - next[0]) / length2, vy = (next[3] - next[1]) / length2;
        const double slack = kRoundingShift / std::min(length, length2);   // direction error
        const double dot = ux * vx + uy * vy, cross = ux * vy - uy * vx;
        // The sine of half the angle between the sides; the miter tip lies h / s from the corner.
        const double s = std::sqrt(std::max(0.0, (1 + dot) / 2));
        const bool miterSure = s > 1 / kMiterLimit + slack;
        const bool miterPossible = s >= 1 / kMiterLimit - slack;
        const double cornerMargin = kSureMargin + h * slack * (2 + 1 / std::max(s * s, 0.005));
        // A disc about the corner lies in the stroke: radius h with a miter, h s with a bevel (the
        // sides' bands cover it wherever the wedge does not, when the sides are long enough).
        const double disc = miterSure ? h : h * s;
        if (std::min(length, length2) >= disc && toCorner <= disc - cornerMargin)
            return Verdict::Hit;
        if (!miterPossible)
            continue;   // a bevel keeps within h of the corner: inside the bands' reach
        if (std::fabs(cross) <= 2 * slack) {
            // Nearly straight or turning back: the outer side is unknown.
            if (dot <= 0) {
                if (toCorner <= kMiterLimit * h + kSureMargin)
                    return Verdict::Unsure;
                continue;
            }
            if (toCorner < h / s + cornerMargin)
                clear = false;
            continue;
        }
        const double side = cross > 0 ? 1.0 : -1.0;
        const double px = x - wx, py = y - wy;
        const double a = px * ux + py * uy, b = px * vx + py * vy;
        const double p1 = side * (px * uy - py * ux), p2 = side * (px * vy - py * vx);
        if (miterSure && a >= cornerMargin && b <= -cornerMargin && p1 <= h - cornerMargin && p2 <= h - cornerMargin)
            return Verdict::Hit;
        if (!(a < -cornerMargin || b > cornerMargin || p1 > h + cornerMargin || p2 > h + cornerMargin))
            clear = false;
    }
    return clear ? Verdict::Miss : Verdict::Unsure;
}

bool COutlineHitTester::Tiny(const Segment& s)
{
    const int count = s.curve ? 3 : 1;
    for (int i = 0; i < count; ++i)
        if (std::fabs(double(s.points[i].X) - s.from.X) > kTinySegment ||
            std::fabs(double(s.points[i].Y) - s.from.Y) > kTinySegment)
            return false;
    return true;
}

bool COutlineHitTester::MayMerge(const Segment& a, const Segment& b) const
{
    if (a.curve || b.curve)
        return false;
    // The library merges a line into the one before when their ends, rounded to its fixed point,
    // give exactly parallel directions the same way round, and drops lines that round to no
    // length. Where a rounding could go either way, the slack below decides.
    std::int64_t f[8];
    if (ToFixed(a.from.X, f[0]) && ToFixed(a.from.Y, f[1]) && ToFixed(a.points[0].X, f[2]) &&
        ToFixed(a.points[0].Y, f[3]) && ToFixed(b.from.X, f[4]) && ToFixed(b.from.Y, f[5]) &&
        ToFixed(b.points[0].X, f[6]) && ToFixed(b.points[0].Y, f[7])) {
        const std::int64_t ax = f[2] - f[0], ay = f[3] - f[1], bx = f[6] - f[4], by = f[7] - f[5];
        if ((ax == 0 && ay == 0) || (bx == 0 && by == 0))
            return true;
        return ax * by == ay * bx && __int128(ax) * bx + __int128(ay) * by > 0;
    }
    const double ax = double(a.points[0].X) - a.from.X, ay = double(a.points[0].Y) - a.from.Y;
    const double bx = double(b.points[0].X) - b.from.X, by = double(b.points[0].Y) - b.from.Y;
    if (ax * bx + ay * by <= 0)
        return ax * ax + ay * ay == 0 || bx * bx + by * by == 0;   // the library never merges lines that turn back
    // The sine of the angle between them within the slack over each length.
    const double la = std::sqrt(ax * ax + ay * ay), lb = std::sqrt(bx * bx + by * by);
    return std::fabs(ax * by - ay * bx) <= kMergeSlack * (la + lb);
}

void COutlineHitTester::ExtendBackward(const Segment* s, std::uint32_t& a, int& reference) const
{
    // Tiny segments may be dropped, letting the lines either side merge; with no reference yet
    // (a run of tiny segments) the first other segment becomes it.
    while (a > 0) {
        const Segment& before = s[a - 1];
        const bool tiny = Tiny(before);
        if (!tiny && reference >= 0 && !MayMerge(before, s[reference]))
            break;
        --a;
        if (!tiny && reference < 0)
            reference = int(a);
    }
}

void COutlineHitTester::ExtendForward(const Segment* s, std::uint32_t count, std::uint32_t& b, int& reference) const
{
    while (b + 1 < count) {
        const Segment& after = s[b + 1];
        const bool tiny = Tiny(after);
        if (!tiny && reference >= 0 && !MayMerge(s[reference], after))
            break;
        ++b;
        if (!tiny && reference < 0)
            reference = int(b);
    }
}

void COutlineHitTester::Widen(const Segment* s, std::uint32_t count, std::uint32_t& a, std::uint32_t& b) const
{
    // Over the lines the library may merge with the run's ends, then over the next segment (and
    // the lines merged with it): a mitred join moves the end of the outline's edge along the
    // segment to the miter tip, so each segment near the point keeps the joins at both its ends.
    int reference = -1;
    for (std::uint32_t k = a; k <= b && reference < 0; ++k)
        if (!Tiny(s[k]))
            reference = int(k);
    ExtendBackward(s, a, reference);
    if (a > 0) {
        --a;
        reference = Tiny(s[a]) ? -1 : int(a);
        ExtendBackward(s, a, reference);
    }
    reference = -1;
    for (std::uint32_t k = b + 1; k > a && reference < 0; --k)
        if (!Tiny(s[k - 1]))
            reference = int(k - 1);
    ExtendForward(s, count, b, reference);
    if (b + 1 < count) {
        ++b;
        reference = Tiny(s[b]) ? -1 : int(b);
        ExtendForward(s, count, b, reference);
    }
}

bool COutlineHitTester::Detour(const Segment* s, std::uint32_t count, std::uint32_t front, std::uint32_t back,
                               double x, double y, std::vector<PointF>& points) const
{
    // From the end of the front part out to a circle well beyond both ends, round it and in to
    // the start of the back part: every leg stays farther from the point than the reach (the
    // outward and inward legs keep within 40 degrees of the radial direction, and the circle's
    // chords span at most 45 degrees), and neither end leg may be merged with the segment it
    // meets.
    const Segment* frontLine = nullptr;
    for (std::uint32_t k = front + 1; k > 0 && !frontLine; --k)
        if (!Tiny(s[k - 1]))
            frontLine = &s[k - 1];
    const Segment* backLine = nullptr;
    for (std::uint32_t k = back; k < count && !backLine; ++k)
        if (!Tiny(s[k]))
            backLine = &s[k];
    const PointF& from = s[front].curve ? s[front].points[2] : s[front].points[0];
    const PointF& to = s[back].from;
    const double r1 = std::hypot(from.X - x, from.Y - y), r2 = std::hypot(to.X - x, to.Y - y);
    if (!(r1 > m_reach && r2 > m_reach))
        return false;
    const double radius = 2 * std::max(r1, r2) + 4 * m_reach;
    constexpr double kTurn = 40 * 3.14159265358979323846 / 180;
    auto onCircle = [&](double angle) {
        return PointF(REAL(x + radius * std::cos(angle)), REAL(y + radius * std::sin(angle)));
    };
    auto leg = [](const PointF& a, const PointF& b) {
        Segment line;
        line.from = a;
        line.points[0] = b;
        return line;
    };
    double a1 = std::atan2(from.Y - y, from.X - x);
    if (frontLine && MayMerge(*frontLine, leg(from, onCircle(a1))))
        a1 += kTurn;
    double a2 = std::atan2(to.Y - y, to.X - x);
    if (backLine && MayMerge(leg(onCircle(a2), to), *backLine))
        a2 += kTurn;
    if ((frontLine && MayMerge(*frontLine, leg(from, onCircle(a1)))) ||
        (backLine && MayMerge(leg(onCircle(a2), to), *backLine)))
        return false;
    double sweep = a2 - a1;
    while (sweep < 0)
        sweep += 2 * 3.14159265358979323846;
    const int steps = int(std::ceil(sweep / (3.14159265358979323846 / 4)));
    const size_t first = points.size();
    for (int k = 0; k <= steps; ++k)
        points.push_back(onCircle(k == steps ? a2 : a1 + sweep * k / steps));
    points.push_back(to);
    PointF previous = from;
    const double r2min = m_reach * m_reach;
    for (size_t k = first; k < points.size(); ++k) {
        const PointF& p = points[k];
        if (!Usable(p.X) || !Usable(p.Y) ||
            SquareDistanceToSegment(x, y, previous.X, previous.Y, p.X, p.Y) <= r2min) {
            points.resize(first);
            return false;
        }
        previous = p;
    }
    return true;
}

bool COutlineHitTester::Hit(const PointF& point)
{
    // The first few tests go to the library with the whole path: reading the path into the grid
    // costs about as much as several of them, and most callers test a point or two.
    if (m_calls < m_directTests) {
        ++m_calls;
        return CUtilities::PathHitTest(m_path, point, m_width);
    }
    if (!m_tried)
        Index();
    if (!m_indexed || !Usable(point.X) || !Usable(point.Y))
        return CUtilities::PathHitTest(m_path, point, m_width);
    const double x = point.X, y = point.Y;
    if (InSomeBand(x, y)) {
        ++m_geometric;
        return true;
    }
    const auto [begin, end] = Cell(x, y);
    std::vector<Piece>& near = m_near;
    near.clear();
    for (const std::uint32_t* id = begin; id != end; ++id)
        if (Near(m_pieces[*id], x, y))
            near.push_back(m_pieces[*id]);
    if (near.empty())
        return false;
    const Verdict verdict = Decide(x, y);
    if (verdict != Verdict::Unsure) {
        ++m_geometric;
        return verdict == Verdict::Hit;
    }
    std::sort(near.begin(), near.end(), [](const Piece& a, const Piece& b) {
        return a.figure != b.figure ? a.figure < b.figure : a.index < b.index;
    });

    // The near segments of each figure in runs of consecutive segments, each run widened over
    // the segments the library may join to its ends. Where a closed figure's runs reach its
    // start, the figure goes over closed, with its start and closing join, and the part far from
    // the point replaced by a detour; when no such detour fits, whole.
    std::vector<PointF>& points = m_points;
    std::vector<BYTE>& types = m_types;
    points.clear();
    types.clear();
    auto emitOps = [&](const Segment* s, std::uint32_t a, std::uint32_t b) {
        for (std::uint32_t k = a; k <= b; ++k) {
            const int n = s[k].curve ? 3 : 1;
            for (int i = 0; i < n; ++i) {
                points.push_back(s[k].points[i]);
                types.push_back(s[k].curve ? PathPointTypeBezier : PathPointTypeLine);
            }
        }
    };
    auto emitRun = [&](const Segment* s, std::uint32_t a, std::uint32_t b) {
        points.push_back(s[a].from);
        types.push_back(PathPointTypeStart);
        emitOps(s, a, b);
    };
    std::vector<std::pair<std::uint32_t, std::uint32_t>>& runs = m_runs;
    std::vector<std::pair<std::uint32_t, std::uint32_t>>& kept = m_kept;
    for (size_t i = 0; i < near.size();) {
        const std::uint32_t f = near[i].figure;
        const Figure& figure = m_figures[f];
        const Segment* s = &m_segments[figure.first];
        const std::uint32_t n = figure.count;
        runs.clear();
        bool junction = false;   // a run reaches the start of a closed figure
        for (; i < near.size() && near[i].figure == f; ++i) {
            const std::uint32_t k = near[i].index;
            if (k >= n) {
                junction = true;   // the line back to the start
                continue;
            }
            if (!runs.empty() && runs.back().second + 1 == k)
                runs.back().second = k;
            else
                runs.emplace_back(k, k);
        }
        // The closed figure's junction: the back part runs from segment back to its last
        // segment, the front part from its first segment to segment front.
        std::uint32_t back = n - 1, front = 0;
        bool backDone = false, frontDone = false;   // the parts are widened
        kept.clear();
        for (auto [a, b] : runs) {
            Widen(s, n, a, b);
            if (figure.closed && (a == 0 || b + 1 == n)) {
                junction = true;
                if (b + 1 == n) {
                    back = std::min(back, a);
                    backDone = true;
                }
                if (a == 0) {
                    front = std::max(front, b);
                    frontDone = true;
                }
                continue;
            }
            kept.emplace_back(a, b);
        }
        bool whole = false;
        if (junction) {
            if (!backDone) {
                std::uint32_t a = back, b = back;
                Widen(s, n, a, b);
                back = std::min(back, a);
            }
            if (!frontDone) {
                std::uint32_t a = front, b = front;
                Widen(s, n, a, b);
                front = std::max(front, b);
            }
            // Runs that meet the junction's parts join them.
            for (bool changed = true; changed;) {
                changed = false;
                for (size_t r = 0; r < kept.size(); ++r) {
                    if (kept[r].first <= front + 1 || kept[r].second + 1 >= back) {
                        if (kept[r].first <= front + 1)
                            front = std::max(front, kept[r].second);
                        else
                            back = std::min(back, kept[r].first);
                        kept.erase(kept.begin() + std::ptrdiff_t(r));
                        changed = true;
                        break;
                    }
                }
            }
            whole = back <= front + 1;
        }
        std::vector<PointF>& legs = m_legs;
        legs.clear();
        if (junction && !whole)
            whole = !Detour(s, n, front, back, x, y, legs);
        if (whole) {
            emitRun(s, 0, n - 1);
            if (figure.closed)
                types.back() |= PathPointTypeCloseSubpath;
            continue;
        }
        std::sort(kept.begin(), kept.end());
        for (size_t r = 0; r < kept.size();) {
            std::uint32_t a = kept[r].first, b = kept[r].second;
            for (++r; r < kept.size() && kept[r].first <= b + 1; ++r)
                b = std::max(b, kept[r].second);
            emitRun(s, a, b);
        }
        if (junction) {
            emitRun(s, 0, front);
            points.insert(points.end(), legs.begin(), legs.end());
            types.insert(types.end(), legs.size(), BYTE(PathPointTypeLine));
            emitOps(s, back, n - 1);
            types.back() |= PathPointTypeCloseSubpath;
        }
    }
    GraphicsPath local(points.data(), types.data(), INT(points.size()));
    return local.IsOutlineVisible(point, m_pen.get(), m_graphics.get()) != 0;
}
