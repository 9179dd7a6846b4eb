// Extraction of the part of a figure between two points on its outline, choosing the way round a
// closed figure, with the rest of the figure on request.
#include "geometry/Utilities.h"
#include "geometry/BezierCurve.h"
#include "geometry/ClosedFigure.h"

#include <cmath>
#include <memory>

using namespace Gdiplus;

namespace {

// In GDI+ a line point is 1 and a bezier point 3, so bit 0x02 tells them apart, whatever flags sit
// in the high bits.
bool IsBezierType(BYTE type) { return (type & 0x06) != 0; }
bool IsStartType(BYTE type) { return (type & PathPointTypePathTypeMask) == PathPointTypeStart; }
// Drops flags such as close-subpath (0x80): 0x83 becomes 3 and 0x81 becomes 1. A copied close flag
// would close the extracted run partway.
BYTE KindOf(BYTE type) { return IsBezierType(type) ? BYTE(PathPointTypeBezier) : BYTE(type & PathPointTypePathTypeMask); }
bool Same(const PointF& a, const PointF& b) { return a.X == b.X && a.Y == b.Y; }

// A run of points with their types along a figure, from a's position to b's.
struct Way {
    std::vector<PointF> points;
    std::vector<BYTE> types;
    // Both vectors grow together, as GraphicsPath is later built from them with a single count.
    void Add(const PointF& p, BYTE type)
    {
        points.push_back(p);
        types.push_back(type);
    }
    bool Empty() const { return points.empty(); }
    int Count() const { return int(points.size()); }
};

void AddWay(GraphicsPath* out, const Way& way)
{
    if (!out || way.Empty())
        return;
    GraphicsPath path(way.points.data(), way.types.data(), way.Count(), FillModeAlternate);
    // Passing false keeps the run a figure of its own instead of joining it by a line to what out
    // already holds.
    out->AddPath(&path, false);
}

// The index of the next point after j along the figure that is not a start, -1 when there is none.
int NextAlong(const BYTE* types, int n, int j, bool closed)
{
    // At most one lap, without j itself. In a closed figure with n = 5, j = 4 wraps to 0, skips it
    // as a start and returns 1.
    for (int step = 1; step < n; ++step) {
        int next = j + step;
        if (next >= n) {
            if (!closed)
                return -1;
            next -= n;
        }
        if (!IsStartType(types[next]))
            return next;
    }
    return -1;
}

// Finds the segments holding a and b, then builds the point runs that lead from a to b with and
// against the figure's order. Depending on rest, both runs are handed out or one is chosen. If a
// point is not found, or the figure has fewer than two points, the outputs stay as they were.
// inner marks the one nested call.
void Extract(CUtilities& u, GraphicsPath* figure, GraphicsPath* out, GraphicsPath* rest, const PointF& a,
             const PointF& b, bool closed, double tolerance, GraphicsPath* avoid, bool inner)
{
    if (!figure)
        return;
    const INT n = figure->GetPointCount();
    if (n < 2)
        return;
    std::vector<PointF> pts(static_cast<size_t>(n));
    std::vector<BYTE> types(static_cast<size_t>(n));
    figure->GetPathPoints(pts.data(), n);
    figure->GetPathTypes(types.data(), n);

    int s1 = -1, e1 = -1, s2 = -1, e2 = -1;
    u.FindSelectedSegment(a, pts.data(), types.data(), n, closed, tolerance, s1, e1, nullptr, 0, false);
    u.FindSelectedSegment(b, pts.data(), types.data(), n, closed, tolerance, s2, e2, nullptr, 0, true);
    // The indices start at -1, and all four must be valid here because everything below uses them
    // as subscripts.
    if (s1 < 0 || e1 < 0 || s2 < 0 || e2 < 0 || s1 >= n || e1 >= n || s2 >= n || e2 >= n)
        return;
    // A segment's kind is stored on the point after its start, hence the + 1.
    const bool aOnBezier = s1 + 1 < n && IsBezierType(types[size_t(s1) + 1]);
    const bool bOnBezier = s2 + 1 < n && IsBezierType(types[size_t(s2) + 1]);

    // Both points on one segment: the piece of that segment between them.
    const bool wholeBezierRun = Same(a, pts[size_t(s1)]) && s1 + 3 < n && Same(b, pts[size_t(s1) + 3]);
    if (s1 == s2 && e1 == e2 && !wholeBezierRun) {
        // A second cut of the copy with the new nodes lands here only when the ends fall on one
        // segment again; it then gives nothing, which ends the recursion.
        if (inner)
            return;
        if (out) {
            // Starts a new figure so that the piece is not connected to earlier content of out.
            out->StartFigure();
            if (aOnBezier && s1 + 3 < n) {
                const CBezierCurve curve(pts[size_t(s1)], pts[size_t(s1) + 1], pts[size_t(s1) + 2], pts[size_t(s1) + 3]);
                const CBezierCurve part = curve.GetSubCurve(a, b);
                out->AddBezier(part.P0, part.P1, part.P2, part.P3);
            } else {
                out->AddLine(a, b);
            }
        }
        // The remainder is found by making a and b nodes of a clone and cutting that again; the
        // caller's figure keeps its points.
        if (rest) {
            std::unique_ptr<GraphicsPath> copy(figure->Clone());
            if (!copy)
                return;
            u.AddNodeIndividual(a, copy.get(), closed, tolerance, false);
            u.AddNodeIndividual(b, copy.get(), closed, tolerance, false);
            GraphicsPath one, other;
            Extract(u, copy.get(), &one, &other, a, b, closed, tolerance, nullptr, true);
            // The run with more points is taken as the remainder. This compares point counts, not
            // lengths, and a tie picks other.
            GraphicsPath* longer = one.GetPointCount() > other.GetPointCount() ? &one : &other;
            if (longer->GetPointCount() > 0)
                rest->AddPath(longer, false);
        }
        return;
    }

    Way forward, backward;
    CBezierCurve left, right;

    // Steps from the end of a's segment to the start of b's, in point order. With n = 10, e1 = 8
    // and s2 = 1 in a closed figure, -7 + 10 = 3, and the walk visits 8, 9, 0 and 1. In an open
    // figure a negative value stays and leaves this way empty.
    int ahead = s2 - e1;
    if (ahead < 0 && closed)
        ahead += n;
    if (ahead >= 0) {
        if (aOnBezier) {
            // Only three points of the split curve are added: the walk below begins at e1 and
            // supplies the fourth that a bezier segment needs.
            u.GetNewBezierInPath(a, s1, e1, pts.data(), types.data(), n, left, right);
            forward.Add(right.P0, PathPointTypeStart);
            forward.Add(right.P1, PathPointTypeBezier);
            forward.Add(right.P2, PathPointTypeBezier);
        } else {
            forward.Add(a, PathPointTypeStart);
        }
        for (int step = 0; step <= ahead; ++step) {
            const int j = (e1 + step) % n;
            // A start type inside the run would break it into two figures, so such points are
            // passed over.
            if (!IsStartType(types[size_t(j)]))
                forward.Add(pts[size_t(j)], KindOf(types[size_t(j)]));
        }
        if (bOnBezier) {
            u.GetNewBezierInPath(b, s2, e2, pts.data(), types.data(), n, left, right);
            // The walk has just added the point at s2, where this curve begins, so only the three
            // points after it follow.
            forward.Add(left.P1, PathPointTypeBezier);
            forward.Add(left.P2, PathPointTypeBezier);
            forward.Add(left.P3, PathPointTypeBezier);
        } else {
            forward.Add(b, PathPointTypeLine);
        }
    }

    // The mirror image of ahead: steps from a's segment start back to the end of b's. With n = 10,
    // s1 = 2 and e2 = 9, the walk visits 2, 1, 0 and 9.
    int behind = s1 - e2;
    if (behind < 0 && closed)
        behind += n;
    if (behind >= 0) {
        if (aOnBezier) {
            u.GetNewBezierInPath(a, s1, e1, pts.data(), types.data(), n, left, right);
            // The half before a is added in reverse; its far end is the point at s1, which the
            // walk adds first.
            backward.Add(left.P3, PathPointTypeStart);
            backward.Add(left.P2, PathPointTypeBezier);
            backward.Add(left.P1, PathPointTypeBezier);
        } else {
            backward.Add(a, PathPointTypeStart);
        }
        // Walking backwards each point ends the segment that ran from it in the figure, so it takes
        // the kind of the point that followed it.
        for (int step = 0; step <= behind; ++step) {
            // In C++ the remainder of a negative number is not positive, so n is added and the
            // remainder taken again: s1 = 1 and step = 3 with n = 10 give -2, then 8.
            const int j = ((s1 - step) % n + n) % n;
            if (IsStartType(types[size_t(j)]))
                continue;
            const int next = NextAlong(types.data(), n, j, closed);
            backward.Add(pts[size_t(j)], next >= 0 ? KindOf(types[size_t(next)]) : BYTE(PathPointTypeLine));
        }
        if (bOnBezier) {
            u.GetNewBezierInPath(b, s2, e2, pts.data(), types.data(), n, left, right);
            // Reversed again: the walk ended at e2, the far end of this curve, and these three
            // points lead from there to b.
            backward.Add(right.P2, PathPointTypeBezier);
            backward.Add(right.P1, PathPointTypeBezier);
            backward.Add(right.P0, PathPointTypeBezier);
        } else {
            backward.Add(b, PathPointTypeLine);
        }
    }

    // With rest given and both ways present, out gets the forward way and rest the backward one;
    // avoid is not consulted. If only one way exists, control goes on below and rest receives
    // nothing.
    if (rest && !forward.Empty() && !backward.Empty()) {
        AddWay(out, forward);
        AddWay(rest, backward);
        return;
    }

    std::vector<PointF> avoidPoints;
    if (avoid) {
        const INT count = avoid->GetPointCount();
        // The test below skips the first and last points, so fewer than three leave nothing to
        // check.
        if (count > 2) {
            avoidPoints.resize(size_t(count));
            avoid->GetPathPoints(avoidPoints.data(), count);
        }
    }
    auto blocked = [&](const Way& way) {
        if (way.Empty() || avoidPoints.size() < 3)
            return false;
        GraphicsPath path(way.points.data(), way.types.data(), way.Count(), FillModeAlternate);
        // Where avoid itself runs between a and b, its end points touch both ways and would block
        // both, so only the inner points are tested.
        for (size_t i = 1; i + 1 < avoidPoints.size(); ++i)
            if (u.PathHitTest(&path, avoidPoints[i], 2.0f))
                return true;
        return false;
    };
    const bool forwardOpen = !forward.Empty() && !blocked(forward);
    const bool backwardOpen = !backward.Empty() && !blocked(backward);
    // Fewer points wins, not the shorter length, and each curve segment counts three; a tie goes
    // to the backward way. If both ways are blocked, out gets nothing.
    if (forwardOpen && backwardOpen)
        AddWay(out, forward.Count() < backward.Count() ? forward : backward);
    else if (forwardOpen)
        AddWay(out, forward);
    else if (backwardOpen)
        AddWay(out, backward);
}

} // namespace

// figure should hold a single subpath, because the walks wrap round its whole point list.
void CUtilities::GetPathSegmentFromSubPath(GraphicsPath* figure, GraphicsPath* out, GraphicsPath* rest,
                                           const PointF& a, const PointF& b, bool closed, double tolerance,
                                           GraphicsPath* avoid)
{
    Extract(*this, figure, out, rest, a, b, closed, tolerance, avoid, false);
}

// Cuts the first subpath whose outline passes within tolerance of both a and b, then stops, even
// if that cut gave nothing.
void CUtilities::GetPathSegment(GraphicsPath* path, GraphicsPath* out, GraphicsPath* rest, GraphicsPath* companion,
                                GraphicsPath* companionOut, const PointF& a, const PointF& b, double width,
                                double zoom, bool /*flag*/, GraphicsPath* avoid)
{
    if (!path)
        return;
    // A zoom that is not a positive number stands for 1: the tolerance stays finite.
    const double scale = std::isfinite(zoom) && zoom > 0 ? zoom : 1.0;
    // The zoom share shrinks as the view is enlarged: width 2 gives 4.5 at zoom 2 and 12 at zoom
    // 0.5.
    const double tolerance = width + 5 / scale;

    GraphicsPathIterator iterator(path);
    const INT figures = iterator.GetSubpathCount();
    for (INT f = 0; f < figures; ++f) {
        GraphicsPath figure;
        BOOL isClosed = false;
        if (iterator.NextSubpath(&figure, &isClosed) <= 0)
            break;
        if (!PathOutlineContainsPoint(&figure, a, tolerance) || !PathOutlineContainsPoint(&figure, b, tolerance))
            continue;
        // Has to come before the cut, which reads the figure's points once and indexes into that
        // copy.
        if (isClosed)
            CloseFigureExplicitly(&figure);
        GetPathSegmentFromSubPath(&figure, out, rest, a, b, isClosed != false, tolerance, avoid);

        // Companion figures are paired with the path's subpaths by index. Points of out that
        // coincide exactly with a companion point are joined by straight lines in companionOut.
        // out is read whole, so content it had before the call takes part too.
        if (companion && companionOut && out) {
            std::vector<std::vector<PointF>> companionFigures;
            GetPointsFromMultiPath(companion, companionFigures);
            const INT count = out->GetPointCount();
            if (size_t(f) < companionFigures.size() && count > 0) {
                const std::vector<PointF>& marks = companionFigures[size_t(f)];
                std::vector<PointF> outPoints(static_cast<size_t>(count));
                out->GetPathPoints(outPoints.data(), count);
                // The first line starts at the first point of out, whether or not it is a mark:
                // points p0 to p3 with marks p1 and p3 give the lines p0-p1 and p1-p3.
                PointF previous = outPoints[0];
                for (const PointF& p : outPoints) {
                    bool isMark = false;
                    for (const PointF& m : marks) {
                        if (Same(m, p)) {
                            isMark = true;
                            break;
                        }
                    }
                    if (!isMark)
                        continue;
                    // Skips a zero-length line, as when the first point is itself a mark.
                    if (!Same(previous, p))
                        companionOut->AddLine(previous, p);
                    previous = p;
                }
            }
        }
        break;
    }
}
