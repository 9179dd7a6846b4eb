/*
 * Maps paths to device space in doubles, cuts away what lies too far out, and maps the rest back
 * to world coordinates. Fills go through RegionGeometry as an intersection with a rectangle.
 * Strokes are split into figures: a near one is copied, a far one becomes a chain of connected
 * elements, which FigureCutter clips against the outer box, filters by the inner one and appends
 * to the result. Input points carry their index through the stroke cut, so those that survive come
 * back exactly, without the rounding of a trip there and back.
 */
#include "gdiplus/FarGeometry.h"

#include <algorithm>
#include <cmath>
#include "gdiplus/RegionGeometry.h"

namespace Gdiplus::fargeometry {

namespace {

// A device point and the input point it is, if it is one (-1: made here).
struct Node {
    double x = 0, y = 0;
    int orig = -1;
};

// A line (p[0], p[1]) or a cubic Bezier kept as a curve (p[0] .. p[3]).
struct Element {
    bool curve = false;
    Node p[4];
};

Node Apply(const double m[6], const PointF& p, int orig)
{
    return { m[0] * p.X + m[2] * p.Y + m[4], m[1] * p.X + m[3] * p.Y + m[5], orig };
}

bool Safe(const Node& n)
{
    // NaN and infinity fail these comparisons, so a point that is not finite is not safe here,
    // unlike in AllNear, and its figure takes the cutting path.
    return std::fabs(n.x) <= kSafeDevice && std::fabs(n.y) <= kSafeDevice;
}

double Measured(const double k[4], double dx, double dy)
{
    return std::hypot(k[0] * dx + k[2] * dy, k[1] * dx + k[3] * dy);
}

Node BezierAt(const Node* p, double t)
{
    double u = 1 - t;
    double b0 = u * u * u, b1 = 3 * u * u * t, b2 = 3 * u * t * t, b3 = t * t * t;
    return { b0 * p[0].x + b1 * p[1].x + b2 * p[2].x + b3 * p[3].x,
             b0 * p[0].y + b1 * p[1].y + b2 * p[2].y + b3 * p[3].y, -1 };
}

// Equal parameter steps keeping chords within `tolerance` (px) of the curve:
// error <= 3/4 * max |second difference| / n^2.
int BezierSteps(const Node* p, double tolerance, int most)
{
    double ax = p[0].x - 2 * p[1].x + p[2].x, ay = p[0].y - 2 * p[1].y + p[2].y;
    double bx = p[1].x - 2 * p[2].x + p[3].x, by = p[1].y - 2 * p[2].y + p[3].y;
    double l = std::max(std::hypot(ax, ay), std::hypot(bx, by));
    // Evenly spaced control points on a line give l = 0 and need one step. A NaN has to leave here
    // too: it would pass the clamp below and has no int value.
    if (!std::isfinite(l) || l <= 0)
        return 1;
    // With l = 300 and a tolerance of 0.25 this is sqrt(900) = 30 steps. On huge curves the cap
    // wins over the tolerance.
    return int(std::clamp(std::ceil(std::sqrt(0.75 * l / tolerance)), 1.0, double(most)));
}

double CurveLength(const Node* p, const double k[4])
{
    // The step count follows the error in device px, while the chords are summed in the stroke's
    // units through k.
    int n = BezierSteps(p, 0.25, 1024);
    double length = 0;
    Node last = p[0];
    for (int i = 1; i <= n; ++i) {
        Node q = i == n ? p[3] : BezierAt(p, double(i) / n);
        length += Measured(k, q.x - last.x, q.y - last.y);
        last = q;
    }
    return length;
}

// Liang-Barsky: the parameter range [t0, t1] of a -> b inside the box; false when none.
bool ClipSegment(const Node& a, const Node& b, const Box& box, double& t0, double& t1)
{
    t0 = 0;
    t1 = 1;
    const double dx = b.x - a.x, dy = b.y - a.y;
    // p is the movement towards one side of the box, q the room left before it. Negative p enters
    // and raises t0, positive p leaves and lowers t1, zero runs parallel and passes if not
    // outside. For x from -10 to 30 in a box from 0 to 20, the left side gives -10 / -40 = 0.25
    // and the right side 30 / 40 = 0.75.
    auto edge = [&](double p, double q) {
        if (p == 0)
            return q >= 0;
        double r = q / p;
        if (p < 0) {
            if (r > t1)
                return false;
            t0 = std::max(t0, r);
        } else {
            if (r < t0)
                return false;
            t1 = std::min(t1, r);
        }
        return true;
    };
    return edge(-dx, a.x - box.x0) && edge(dx, box.x1 - a.x) && edge(-dy, a.y - box.y0) && edge(dy, box.y1 - a.y);
}

Node Lerp(const Node& a, const Node& b, double t)
{
    return { a.x + t * (b.x - a.x), a.y + t * (b.y - a.y), -1 };
}

// A piece in the making, in device space.
struct Open {
    std::vector<Node> nodes;
    std::vector<BYTE> types;
    double offset = 0;
    // Inverted, so that the first Add sets all four sides.
    Box bounds{ HUGE_VAL, HUGE_VAL, -HUGE_VAL, -HUGE_VAL };
    bool fromStart = false;   // begins at the figure's start point, uncut
    bool toEnd = false;       // runs to the figure's end, uncut

    // Control points widen the bounds too. A Bezier stays within the hull of its points, so the
    // bounds can be larger than the curve but do not miss part of it.
    void Add(const Node& n, BYTE type)
    {
        nodes.push_back(n);
        types.push_back(type);
        bounds.x0 = std::min(bounds.x0, n.x);
        bounds.y0 = std::min(bounds.y0, n.y);
        bounds.x1 = std::max(bounds.x1, n.x);
        bounds.y1 = std::max(bounds.y1, n.y);
    }
};

// Works on one figure per Cut call and is reused for the next. Node::orig indexes `points`, so
// this must be the array the nodes were made from; it and `cut` are not copied and must outlive
// the cutter.
class FigureCutter {
public:
    FigureCutter(const PointF* points, const StrokeCut& cut) : points(points), cut(cut) {}

    // The figure given as device nodes and elements; `closed` when its last element returns to
    // the start (`addedClose`: that element was added here, not in the path).
    void Cut(const std::vector<Element>& elements, bool closed, bool addedClose, std::vector<Piece>& out)
    {
        pieces.clear();
        bool current = false, anyCut = false;
        // Length of the figure so far, in the stroke's units. It also grows over elements that are
        // clipped away, or the dashes of later pieces would shift.
        double s = 0;
        auto end = [&] {
            current = false;
        };
        auto start = [&](const Node& n, double offset, bool fromStart) {
            pieces.emplace_back();
            pieces.back().offset = offset;
            pieces.back().fromStart = fromStart;
            pieces.back().Add(n, PathPointTypeStart);
            current = true;
        };
        for (size_t k = 0; k < elements.size(); ++k) {
            const Element& e = elements[k];
            if (e.curve) {
                // CutStroke passes a curve as such when all its points are inside the outer box,
                // so it needs no clipping here.
                if (!current)
                    start(e.p[0], s, k == 0);
                for (int i = 1; i < 4; ++i)
                    pieces.back().Add(e.p[i], PathPointTypeBezier);
                s += CurveLength(e.p, cut.measure);
                continue;
            }
            const double length = Measured(cut.measure, e.p[1].x - e.p[0].x, e.p[1].y - e.p[0].y);
            double t0, t1;
            if (!ClipSegment(e.p[0], e.p[1], cut.outer, t0, t1)) {
                end();
                anyCut = true;
            } else {
                if (t0 > 0 && current)
                    end();
                if (!current) {
                    // A line of length 200 that starts at s = 50 and enters the box at t0 = 0.25
                    // gives the piece an offset of 100.
                    start(t0 > 0 ? Lerp(e.p[0], e.p[1], t0) : e.p[0], s + t0 * length, k == 0 && t0 == 0);
                    anyCut = anyCut || t0 > 0;
                }
                // An uncut end keeps its own node, and with it the index of its input point; a
                // Lerp node has none.
                pieces.back().Add(t1 < 1 ? Lerp(e.p[0], e.p[1], t1) : e.p[1], PathPointTypeLine);
                if (t1 < 1) {
                    end();
                    anyCut = true;
                }
            }
            s += length;
        }
        if (current)
            pieces.back().toEnd = true;

        if (closed && !anyCut && pieces.size() == 1) {
            // Nothing cut (only far control points flattened): still one closed figure.
            Open& p = pieces.front();
            // The added element ends on a copy of the start point, and the close flag already
            // draws that side: A B C A becomes A B C.
            if (addedClose && p.nodes.size() > 2) {
                p.nodes.pop_back();
                p.types.pop_back();
            }
            p.types.back() |= PathPointTypeCloseSubpath;
        } else if (closed && cut.joinAcrossStart && pieces.size() >= 2 && pieces.front().fromStart &&
                   pieces.back().toEnd) {
            // The piece over the start point: the last one runs on into the first.
            Open& last = pieces.back();
            // The two share the start node, hence the loop from 1: A..x and y..A become y..A..x,
            // with the offset of the last piece. Add grows the vectors inside `last`, so both
            // references hold until the erase.
            const Open& first = pieces.front();
            for (size_t i = 1; i < first.nodes.size(); ++i)
                last.Add(first.nodes[i], first.types[i]);
            pieces.erase(pieces.begin());
        }
        for (const Open& p : pieces) {
            if (p.nodes.size() < 2 || !p.bounds.Meets(cut.inner))
                continue;
            Piece piece;
            piece.offset = p.offset;
            piece.types = p.types;
            piece.points.reserve(p.nodes.size());
            for (const Node& n : p.nodes)
                piece.points.push_back(World(n));
            out.push_back(std::move(piece));
        }
    }

private:
    PointF World(const Node& n) const
    {
        if (n.orig >= 0)
            return points[n.orig];
        const double* m = cut.toWorld;
        return PointF(REAL(m[0] * n.x + m[2] * n.y + m[4]), REAL(m[1] * n.x + m[3] * n.y + m[5]));
    }

    const PointF* points;
    const StrokeCut& cut;
    std::vector<Open> pieces;
};

} // namespace

bool Invert(const double m[6], double out[6])
{
    // m and out must be different arrays, since m is still read after out[0] is written. On
    // failure out is left untouched.
    const double det = m[0] * m[3] - m[1] * m[2];
    if (!std::isfinite(det) || det == 0)
        return false;
    out[0] = m[3] / det;
    out[1] = -m[1] / det;
    out[2] = -m[2] / det;
    out[3] = m[0] / det;
    out[4] = -(out[0] * m[4] + out[2] * m[5]);
    out[5] = -(out[1] * m[4] + out[3] * m[5]);
    return true;
}

bool AllNear(const double m[6], const PointF* points, INT count)
{
    for (INT i = 0; i < count; ++i) {
        const double x = m[0] * points[i].X + m[2] * points[i].Y + m[4];
        const double y = m[1] * points[i].X + m[3] * points[i].Y + m[5];
        // The range test alone would turn away points that are not finite; the isfinite tests let
        // them pass as near.
        if (!(std::fabs(x) <= kSafeDevice && std::fabs(y) <= kSafeDevice) && std::isfinite(x) && std::isfinite(y))
            return false;
    }
    return true;
}

std::vector<std::vector<PointF>> ClipFill(const PointF* points, const BYTE* types, INT count, FillMode fillMode,
                                          const double toDevice[6], const double toWorld[6], const Box& area)
{
    RegionGeometry g = RegionGeometry::FromPath(points, types, count, fillMode, toDevice);
    g.Combine(RegionGeometry::FromRect(
                  RectF(REAL(area.x0), REAL(area.y0), REAL(area.x1 - area.x0), REAL(area.y1 - area.y0))),
              CombineModeIntersect);
    std::vector<PointF> device;
    std::vector<BYTE> deviceTypes;
    g.GetPathData(device, deviceTypes);
    std::vector<std::vector<PointF>> polygons;
    const double* m = toWorld;
    for (size_t i = 0; i < device.size(); ++i) {
        // The empty() test keeps back() valid should the first point not be a start point.
        if ((deviceTypes[i] & PathPointTypePathTypeMask) == PathPointTypeStart || polygons.empty())
            polygons.emplace_back();
        const double x = device[i].X, y = device[i].Y;
        polygons.back().emplace_back(REAL(m[0] * x + m[2] * y + m[4]), REAL(m[1] * x + m[3] * y + m[5]));
    }
    return polygons;
}

std::vector<Piece> CutStroke(const PointF* points, const BYTE* types, INT count, const StrokeCut& cut)
{
    std::vector<Piece> out;
    std::vector<Element> elements;
    FigureCutter cutter(points, cut);
    INT begin = 0;
    while (begin < count) {
        // A figure runs to the next start point, or ends at a closed point.
        INT end = begin + 1;
        // For start, line, line with close flag, line, this stops at end = 3, and the last point
        // begins a figure of its own.
        while (end < count && (types[end] & PathPointTypePathTypeMask) != PathPointTypeStart &&
               !(types[end - 1] & PathPointTypeCloseSubpath))
            ++end;
        const bool closed = (types[end - 1] & PathPointTypeCloseSubpath) != 0;

        bool near = true;
        for (INT i = begin; i < end && near; ++i)
            near = Safe(Apply(cut.toDevice, points[i], i));
        if (near) {
            Piece whole;
            whole.points.assign(points + begin, points + end);
            whole.types.assign(types + begin, types + end);
            // A figure that follows a close flag may begin with a line or Bezier type. The type
            // becomes a start, the flag bits stay.
            whole.types.front() = BYTE((whole.types.front() & ~PathPointTypePathTypeMask) | PathPointTypeStart);
            out.push_back(std::move(whole));
            begin = end;
            continue;
        }

        elements.clear();
        Node last = Apply(cut.toDevice, points[begin], begin);
        const Node first = last;
        for (INT i = begin + 1; i < end; ++i) {
            const BYTE type = types[i] & PathPointTypePathTypeMask;
            // A Bezier needs three such points in a row within the figure; an incomplete run is
            // taken as lines.
            if (type == PathPointTypeBezier && i + 2 < end &&
                (types[i + 1] & PathPointTypePathTypeMask) == PathPointTypeBezier &&
                (types[i + 2] & PathPointTypePathTypeMask) == PathPointTypeBezier) {
                Element e;
                e.curve = true;
                e.p[0] = last;
                for (int j = 1; j < 4; ++j)
                    e.p[j] = Apply(cut.toDevice, points[i + j - 1], i + j - 1);
                // With all four points in the box, the whole curve is inside it.
                const bool inside =
                    std::all_of(e.p, e.p + 4, [&](const Node& n) { return cut.outer.Contains(n.x, n.y); });
                if (inside) {
                    elements.push_back(e);
                } else {
                    // Reaching out of the box: as lines, in device space, to cut like lines.
                    const int n = BezierSteps(e.p, 0.1, 65536);
                    Node from = e.p[0];
                    for (int step = 1; step <= n; ++step) {
                        // The last step takes the end node itself, so the chain meets the next
                        // element exactly and the input point keeps its index.
                        Node to = step == n ? e.p[3] : BezierAt(e.p, double(step) / n);
                        Element line;
                        line.p[0] = from;
                        line.p[1] = to;
                        elements.push_back(line);
                        from = to;
                    }
                }
                last = e.p[3];
                i += 2;
            } else {
                Element line;
                line.p[0] = last;
                line.p[1] = Apply(cut.toDevice, points[i], i);
                elements.push_back(line);
                last = line.p[1];
            }
        }
        bool addedClose = false;
        // The closing side is made an element so that it is clipped and measured like the others.
        // Equal input points map to equal doubles, so the exact comparison holds.
        if (closed && (last.x != first.x || last.y != first.y)) {
            Element line;
            line.p[0] = last;
            line.p[1] = first;
            elements.push_back(line);
            addedClose = true;
        }
        if (elements.empty()) {   // a lone far point: nothing to see
            begin = end;
            continue;
        }
        cutter.Cut(elements, closed, addedClose, out);
        begin = end;
    }
    return out;
}

} // namespace Gdiplus::fargeometry
