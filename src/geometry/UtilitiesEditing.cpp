// Point editing on point and type arrays: the segment under the cursor, inserting, adding and
// deleting nodes, splicing points into a segment, counting nodes and picking the nearest node.
#include "geometry/Utilities.h"
#include "geometry/BezierCurve.h"
#include "geometry/ClosedFigure.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

using namespace Gdiplus;

namespace {

// Thresholds of the nearest parameter, as single-precision values widened to double.
const double kSnapNearEnd = double(0.2f);
// Split parameters this close to 0 or 1 count as the end node itself, which keeps a split from
// leaving a zero-length Bezier beside an existing node.
const double kTinyT = double(0.00001f);
// Flatness of the outline the segment under the cursor is measured on.
const REAL kFlatness = 0.03125f;

// Tests bits 1 and 2 only: a Bezier (3) gives 2, while a start (0) and a line (1) give 0. Flags
// such as close (0x80) lie outside the mask, so they need no stripping first.
bool IsBezierType(BYTE type) { return (type & 0x06) != 0; }
bool IsStartType(BYTE type) { return (type & PathPointTypePathTypeMask) == PathPointTypeStart; }
bool IsLineType(BYTE type) { return (type & PathPointTypePathTypeMask) == PathPointTypeLine; }
bool Same(const PointF& a, const PointF& b) { return a.X == b.X && a.Y == b.Y; }
// Swaps the kind of point but keeps its flags, so a closing line point (0x81) becomes a closing
// Bezier point (0x83).
BYTE AsBezier(BYTE type) { return BYTE((type & ~PathPointTypePathTypeMask) | PathPointTypeBezier); }

// Position of the Bezier point at i in its run: 1 first control point, 2 second control point,
// 0 end node. The run starts after the nearest start or straight point before i.
int RunPosition(const BYTE* types, int i)
{
    // Stops on the point the run hangs from, or at -1 if there is none. With a start at 0 and
    // Beziers at 1 to 6, i = 5 stops at a = 0 and gives 5 % 3 = 2. The answer means something only
    // when i itself is a Bezier point, so callers test that first.
    int a = i - 1;
    while (a >= 0 && IsBezierType(types[a]))
        --a;
    return (i - a) % 3;
}

// Index of the chord (points[i], points[i + 1]) nearest p, first of equals; -1 for fewer than two points.
int NearestChord(CUtilities& u, const PointF* points, int count, const PointF& p)
{
    int best = -1;
    double bestSquared = 0;
    for (int i = 0; i + 1 < count; ++i) {
        // Squared distances order the chords just as real ones would. The test on best lets the
        // first chord in whatever its distance, and the strict comparison keeps the earlier chord
        // on a tie.
        const double d = u.GetSquareDistancePointToLine(points[i], points[i + 1], p);
        if (best < 0 || d < bestSquared) {
            best = i;
            bestSquared = d;
        }
    }
    return best;
}

// Closes the hole left by n points at `from`. Here count is the number before erasing; from + n
// must not exceed it, or the unsigned size wraps round. The last n entries keep stale values, so
// the caller has to carry on with count - n.
void EraseRange(PointF* points, BYTE* types, int count, int from, int n)
{
    std::memmove(points + from, points + from + n, sizeof(PointF) * size_t(count - from - n));
    std::memmove(types + from, types + from + n, size_t(count - from - n));
}

// Moves the points from index `from` on up by n, leaving room for n points at `from`.
void OpenGap(PointF* points, BYTE* types, int count, int from, int n)
{
    // The arrays must have room for count + n entries. The ranges overlap, hence memmove. The gap
    // still holds old values until the caller writes it, and with from == count nothing is moved.
    std::memmove(points + from + n, points + from, sizeof(PointF) * size_t(count - from));
    std::memmove(types + from + n, types + from, size_t(count - from));
}

// Index of the point after i in i's figure that carries the close flag, -1 for an open figure.
int ClosingIndex(const BYTE* types, int count, int i)
{
    // The search begins after i, so a close flag on i itself is not seen, and it ends at the next
    // start point, so a later figure's flag is never taken for this one's.
    for (int j = i + 1; j < count && !IsStartType(types[j]); ++j)
        if (types[j] & PathPointTypeCloseSubpath)
            return j;
    return -1;
}

// For each vertex of the flattened figure (m vertices), the array index it stands for: the
// node it falls on, or the first point of the segment it lies inside. Each segment is flattened
// on its own, as the whole path is; empty when the counts do not agree.
std::vector<int> FlattenedPlaces(const PointF* points, const BYTE* types, int count, int m)
{
    std::vector<int> places;
    places.reserve(size_t(m));
    for (int i = 0; i < count;) {
        if (IsStartType(types[i]))
            places.push_back(i);
        // A start at 0 with one Bezier at 1 to 3 that flattens to five vertices gives 0, 0, 0, 0,
        // 3: the inner vertices belong to the node the Bezier leaves, the last one to its end
        // node. Moving on by 3 lands on that end node, which then serves as the start of the next
        // segment.
        if (i + 3 < count && IsBezierType(types[i + 1]) && IsBezierType(types[i + 2]) && IsBezierType(types[i + 3])) {
            GraphicsPath curve;
            curve.AddBezier(points[i], points[i + 1], points[i + 2], points[i + 3]);
            curve.Flatten(nullptr, kFlatness);
            const INT k = curve.GetPointCount();
            if (k < 2)
                return {};
            for (INT j = 1; j + 1 < k; ++j)
                places.push_back(i);
            places.push_back(i + 3);
            i += 3;
        } else if (i + 1 < count && !IsStartType(types[i + 1])) {
            places.push_back(i + 1);
            i += 1;
        } else {
            i += 1;
        }
    }
    // One entry too many or too few would shift the vertices after it to wrong places, so the
    // table is dropped whole and the caller keeps the index it had.
    if (int(places.size()) != m)
        return {};
    return places;
}

// Whether another array point lies exactly on points[index].
bool HasTwin(const PointF* points, int count, int index)
{
    for (int j = 0; j < count; ++j)
        if (j != index && Same(points[j], points[index]))
            return true;
    return false;
}

// Among the array points that lie exactly on points[index] (index itself included), the one
// nearest place in the array, the first of equals.
int NearestTwin(const PointF* points, int count, int index, int place)
{
    // For a figure that comes back to its start, with twins at 0 and 12, a vertex whose place is
    // 11 yields 12 (distance 1 against 11).
    int best = index;
    for (int j = 0; j < count; ++j)
        if (Same(points[j], points[index]) && std::abs(j - place) < std::abs(best - place))
            best = j;
    return best;
}

// Nodes are matched by exact coordinates, not by index, so an array point that coincides with a
// listed node counts as listed too.
bool Listed(const PointF* nodes, int nodeCount, const PointF& p)
{
    for (int i = 0; i < nodeCount; ++i)
        if (Same(nodes[i], p))
            return true;
    return false;
}

} // namespace

// Works in two ways. With a node list the result is the pair of listed nodes around the cursor,
// and tolerance plays no part. Without one, the nearest array point k is found and hit tests
// decide between the segment before it and the one after it. Early returns leave first and last as
// the caller set them, so they must be initialised; 0 and 0 is a pair that InsertPoint refuses.
void CUtilities::FindSelectedSegment(const PointF& point, const PointF* points, const BYTE* types, int count,
                                     bool closed, double tolerance, int& first, int& last, const PointF* nodes,
                                     int nodeCount, bool ringEnd)
{
    if (!points || !types || count <= 0)
        return;
    GraphicsPath path(points, types, count, FillModeAlternate);
    if (closed)
        path.CloseFigure();
    path.Flatten(nullptr, kFlatness);
    const INT m = path.GetPointCount();
    if (m <= 0)
        return;
    std::vector<PointF> flat(static_cast<size_t>(m));
    path.GetPathPoints(flat.data(), m);

    // The flattened vertex nearest the point: the nearer end of the nearest chord, the far end on a tie.
    int vertex = 0;
    // Records on which side of the vertex the cursor lies. When both searches below end on the
    // same node, it decides whether the segment before or after that node is meant.
    bool farEnd = false;
    const int chord = NearestChord(*this, flat.data(), m, point);
    if (chord >= 0) {
        if (GetLineLengthSquared(flat[size_t(chord)], point) < GetLineLengthSquared(flat[size_t(chord) + 1], point)) {
            vertex = chord;
        } else {
            vertex = chord + 1;
            farEnd = true;
        }
    }

    // Back to the arrays: the array point boxed within 1.0 of a flattened vertex (a listed node
    // when there is a node list), searched forwards (wrapping once) and backwards from the vertex.
    // Where several array points lie equally near (a figure that comes back to its start, a
    // doubled node), the one nearest the vertex's own place along the figure is taken.
    std::vector<int> places;
    // The table costs one flattening per Bezier and is needed only for coinciding points, so it is
    // built on first need and then reused for the other vertices.
    bool placesMade = false;
    auto pointAt = [&](int v) {
        int index = -1;
        if (!PointInArray(points, count, flat[size_t(v)], &index) || index < 0 || index >= count)
            return -1;
        if (HasTwin(points, count, index)) {
            if (!placesMade) {
                places = FlattenedPlaces(points, types, count, m);
                placesMade = true;
            }
            if (!places.empty())
                index = NearestTwin(points, count, index, places[size_t(v)]);
        }
        // Rejecting a point that is not listed makes the searches step on to the next vertex
        // instead of ending here.
        if (nodes && !Listed(nodes, nodeCount, points[index]))
            return -1;
        return index;
    };
    int forward = -1, forwardSteps = 0;
    // With m = 5 and vertex 3 the order is 3, 4, 0, 1, 2, 3, 4, and the second wrap ends the loop.
    // Every vertex is tried at least once, so if this search finds nothing the backward one finds
    // nothing either.
    for (int v = vertex, steps = 0, wraps = 0;; ++steps) {
        const int found = pointAt(v);
        if (found >= 0) {
            forward = found;
            forwardSteps = steps;
            break;
        }
        if (++v >= m) {
            v = 0;
            if (++wraps >= 2)
                break;
        }
    }
    int backward = -1, backwardSteps = 0;
    // Unlike the forward search this one does not wrap: before vertex 0 there is nothing, and
    // backward stays -1.
    for (int v = vertex, steps = 0; v >= 0; --v, ++steps) {
        const int found = pointAt(v);
        if (found >= 0) {
            backward = found;
            backwardSteps = steps;
            break;
        }
    }

    if (nodes) {
        first = backward >= 0 ? backward : 0;
        if (forward >= 0)
            last = forward;
        // The forward search wrapped past the end and met a node at the front. In array order the
        // segment then runs to the last point: with count 7, first 3 and forward 0, last becomes
        // 6.
        if (last < first)
            last = count - 1;
        // Moves a control point to the node it belongs to, so that the segment is bounded by
        // nodes. For a start at 0 and a Bezier at 1 to 3, index 1 goes to 0 and index 2 goes to 3.
        auto toNode = [&](int i) {
            if (i < 0 || i >= count || !IsBezierType(types[i]))
                return i;
            const int position = RunPosition(types, i);
            return position == 1 ? i - 1 : position == 2 ? i + 1 : i;
        };
        first = toNode(first);
        last = toNode(last);
        // Both searches met at one node, which would make an empty segment. If the cursor's chord
        // leads into the vertex, first moves back to the previous listed node, otherwise last
        // moves on to the next; index 0 and the last index stand in when there is none.
        if (first == last) {
            if (farEnd) {
                int previous = 0;
                for (int j = first - 1; j >= 0; --j) {
                    if (Listed(nodes, nodeCount, points[j])) {
                        previous = j;
                        break;
                    }
                }
                first = previous;
            } else {
                int next = count - 1;
                for (int j = last + 1; j < count; ++j) {
                    if (Listed(nodes, nodeCount, points[j])) {
                        next = j;
                        break;
                    }
                }
                last = next;
            }
        }
        return;
    }

    // Backward wins only with strictly fewer steps. When the vertex itself falls on an array
    // point, both searches take 0 steps and agree.
    int k = (backward >= 0 && backwardSteps < forwardSteps) ? backward : (forward >= 0 ? forward : 0);
    // In an open figure that ends where it starts, index 0 and the last index share one position.
    // ringEnd lets a cursor exactly on it select the last segment instead of the first.
    if (k == 0 && !closed && ringEnd && Same(points[count - 1], points[0]) && Same(point, points[0]))
        k = count - 1;

    // Takes any index, even a negative one, so callers can ask about a Bezier that may not exist
    // and get false.
    auto hitBezier = [&](int s) {
        if (s < 0 || s + 3 >= count)
            return false;
        GraphicsPath bezier;
        bezier.AddBezier(points[s], points[s + 1], points[s + 2], points[s + 3]);
        return PathHitTest(&bezier, point, float(tolerance));
    };
    auto hitLine = [&](int s, double width) {
        if (s < 0 || s + 1 >= count)
            return false;
        GraphicsPath line;
        line.AddLine(points[s], points[s + 1]);
        return PathHitTest(&line, point, float(width));
    };
    // Close to the first point of an open figure, the first segment is accepted even when the hit
    // test misses, since falling back to the last segment makes sense only where the figure closes
    // on itself.
    const bool nearOpenStart = k == 0 && !closed && GetLineLength(point, points[0]) <= tolerance;
    const bool lastTwoBezier = count >= 2 && IsBezierType(types[count - 1]) && IsBezierType(types[count - 2]);
    const int lastBezierFirst = std::max(0, count - 4);
    const int lastLineFirst = std::max(0, count - 2);

    if (IsBezierType(types[k])) {
        const int position = RunPosition(types, k);
        // g is the node at which the Bezier before it ends. With a start at 0 and Beziers at 1 to
        // 6, k = 4 is a first control point and gives g = 3, so 0 to 3 is tested first and 3 to 6
        // is the fallback; k = 5 gives g = 6 and tests 3 to 6.
        const int g = position == 0 ? k : position == 2 ? k + 1 : k - 1;
        if (hitBezier(g - 3)) {
            first = g - 3;
            last = g;
        } else if (g + 1 < count) {
            first = g;
            last = IsBezierType(types[g + 1]) ? g + 3 : g + 1;
        } else {
            // The figure's last node: no segment starts there, so the Bezier that ends there it is.
            first = g - 3;
            last = g;
        }
    } else if (k + 1 < count && IsLineType(types[k + 1])) {
        if (hitLine(k, tolerance) || nearOpenStart) {
            first = k;
            last = k + 1;
        } else if (k > 0) {
            // Point k is no Bezier point here, so the segment that ends at it spans two
            // neighbouring indexes.
            first = k - 1;
            last = k;
        } else {
            // No segment ends at index 0, so the search goes round to the array's last one: four
            // points long if its last two points are Beziers, two points long otherwise.
            first = lastTwoBezier ? lastBezierFirst : lastLineFirst;
            last = count - 1;
        }
    } else {
        if (k + 3 < count && (hitBezier(k) || nearOpenStart)) {
            first = k;
            last = k + 3;
        } else if (k > 0) {
            first = k - 1;
            last = k;
        } else if (lastTwoBezier) {
            first = lastBezierFirst;
            last = count - 1;
        } else if (count >= 2 && IsLineType(types[count - 2])) {
            first = lastLineFirst;
            last = count - 1;
        } else {
            // The last two types did not settle the kind of the closing segment, so a hit test
            // with a fixed width of 5 does. A lone point fails it and ends with first and last
            // both 0, which spans no segment.
            first = hitLine(count - 2, 5.0) ? lastLineFirst : lastBezierFirst;
            last = count - 1;
        }
    }
}

// Returns the new count: one more for a straight segment, three more for a Bezier. An unchanged
// count means that an existing node answered or the span was refused; out is written in the first
// case and left alone in the second. Both arrays need room for three more entries.
int CUtilities::InsertPoint(const PointF& point, int first, int last, PointF* points, BYTE* types, int count,
                            PointF* out)
{
    if (!points || !types || first < 0 || last >= count || last <= first)
        return count;
    auto answer = [&](const PointF& p) {
        if (out)
            *out = p;
        return count;
    };

    if (last == first + 1) {
        const PointF projection = GetClosestPointOnLineFromPoint(points[first], points[last], point);
        // The ends of the array attract from 10 units, inner nodes from 2, so the wider test has
        // to come first. A projection 6 units from points[0] returns that point, while one 6 units
        // from an inner node becomes a new node.
        if (first == 0 && GetLineLength(projection, points[first]) <= 10)
            return answer(points[first]);
        if (last == count - 1 && GetLineLength(projection, points[last]) <= 10)
            return answer(points[last]);
        if (GetLineLength(projection, points[first]) <= 2)
            return answer(points[first]);
        if (GetLineLength(projection, points[last]) <= 2)
            return answer(points[last]);
        // The new point goes in before the segment's end, which moves up with its own type, so a
        // close flag on it stays on the last point.
        OpenGap(points, types, count, first + 1, 1);
        points[first + 1] = projection;
        types[first + 1] = PathPointTypeLine;
        if (out)
            *out = projection;
        return count + 1;
    }

    if (last != first + 3)
        return count;
    const CBezierCurve curve(points[first], points[first + 1], points[first + 2], points[first + 3]);
    const double t = curve.GetClosestTOnCurveFromPoint(point);
    // On the array's first and last Bezier the outer fifth of the parameter range belongs to the
    // outer node: t = 0.15 returns points[0] when first is 0, but splits a Bezier further in.
    if (first == 0 && t <= kSnapNearEnd)
        return answer(points[first]);
    if (last == count - 1 && t >= 1 - kSnapNearEnd)
        return answer(points[last]);
    if (t <= kTinyT)
        return answer(points[first]);
    if (t >= 1 - kTinyT)
        return answer(points[last]);
    // Two Beziers that share a node take seven points where one took four. The gap therefore opens
    // behind the old end point, and the split then fills first to first + 6 in place, with the new
    // node at first + 3.
    OpenGap(points, types, count, first + 4, 3);
    SplitBezier(points + first, points + first, types + first, t);
    if (out)
        *out = points[first + 3];
    return count + 3;
}

// Finds where a node would land without changing the path: the insertion runs on copies of the
// arrays and just its out value is kept. The first figure whose outline is near the point decides;
// (-1, -1) means that no place was found.
PointF CUtilities::GetPointAlongPath(GraphicsPath* path, const PointF& point, bool closed, double tolerance)
{
    PointF result(-1.0f, -1.0f);
    if (!path)
        return result;
    GraphicsPathIterator iterator(path);
    const INT figures = iterator.GetSubpathCount();
    for (INT f = 0; f < figures; ++f) {
        GraphicsPath figure;
        BOOL isClosed = false;
        if (iterator.NextSubpath(&figure, &isClosed) <= 0)
            break;
        if (!PathOutlineContainsPoint(&figure, point, tolerance))
            continue;
        if (closed)
            CloseFigureExplicitly(&figure);
        // Read after the closing step, so that the arrays fit whatever points that step leaves.
        // The three spare entries are for the Bezier case of InsertPoint.
        const INT n = figure.GetPointCount();
        if (n <= 0)
            return result;
        std::vector<PointF> points(size_t(n) + 3);
        std::vector<BYTE> types(size_t(n) + 3);
        figure.GetPathPoints(points.data(), n);
        figure.GetPathTypes(types.data(), n);
        int first = 0, last = 0;
        FindSelectedSegment(point, points.data(), types.data(), n, closed, tolerance, first, last);
        InsertPoint(point, first, last, points.data(), types.data(), n, &result);
        return result;
    }
    return result;
}

// Adds one node by rebuilding the arrays figure by figure and puts them back only if a node was
// added and the rebuilt path has all its points. On false the path is unchanged. With exact set
// the node sits on the given point itself, otherwise on the segment.
bool CUtilities::AddNodeIndividual(const PointF& point, GraphicsPath* path, bool /*closed*/, double tolerance,
                                   bool exact)
{
    if (!path)
        return false;
    const INT count = path->GetPointCount();
    if (count <= 0)
        return false;
    std::vector<PointF> allPoints(static_cast<size_t>(count));
    std::vector<BYTE> allTypes(static_cast<size_t>(count));
    path->GetPathPoints(allPoints.data(), count);
    path->GetPathTypes(allTypes.data(), count);

    std::vector<PointF> rebuiltPoints;
    std::vector<BYTE> rebuiltTypes;
    rebuiltPoints.reserve(size_t(count) + 3);
    rebuiltTypes.reserve(size_t(count) + 3);
    bool added = false;
    // Set by the first figure the point touches, whether or not a node results, so at most one
    // figure gains a node where outlines overlap. The others are copied as they are.
    bool tried = false;

    GraphicsPathIterator iterator(path);
    const INT figures = iterator.GetSubpathCount();
    for (INT f = 0; f < figures; ++f) {
        INT start = 0, end = 0;
        BOOL isClosed = false;
        if (iterator.NextSubpath(&start, &end, &isClosed) <= 0 || start < 0 || end >= count || end < start)
            break;
        int n = end - start + 1;
        std::vector<PointF> points(allPoints.begin() + start, allPoints.begin() + end + 1);
        std::vector<BYTE> types(allTypes.begin() + start, allTypes.begin() + end + 1);

        if (!tried) {
            GraphicsPath figure(points.data(), types.data(), n, FillModeAlternate);
            if (PathOutlineContainsPoint(&figure, point, tolerance)) {
                tried = true;
                // Saved before the arrays grow and the split rewrites types, so the close flag can
                // be put back on the figure's new last point.
                const BYTE lastType = types[size_t(n) - 1];
                points.resize(size_t(n) + 6);
                types.resize(size_t(n) + 6);
                int first = 0, last = 0;
                FindSelectedSegment(point, points.data(), types.data(), n, isClosed != false, tolerance, first, last);
                int grown = n;
                if (first >= 0 && last < n && last == first + 3) {
                    const CBezierCurve curve(points[size_t(first)], points[size_t(first) + 1],
                                             points[size_t(first) + 2], points[size_t(first) + 3]);
                    const double t = curve.GetClosestTOnCurveFromPoint(point);
                    // At either end of the Bezier a node already exists, so no split is made and
                    // added stays false.
                    if (t > kTinyT && t < 1 - kTinyT) {
                        OpenGap(points.data(), types.data(), n, first + 4, 3);
                        SplitBezier(points.data() + first, points.data() + first, types.data() + first, t);
                        if (exact)
                            points[size_t(first) + 3] = point;
                        grown = n + 3;
                    }
                } else if (first >= 0 && last < n && last == first + 1) {
                    const PointF node =
                        exact ? point : GetClosestPointOnLineFromPoint(points[size_t(last)], points[size_t(first)], point);
                    // A node equal to either end would make a zero-length line, so it is not
                    // inserted.
                    if (!Same(node, points[size_t(first)]) &&
                        (first + 1 >= n || !Same(node, points[size_t(first) + 1]))) {
                        OpenGap(points.data(), types.data(), n, first + 1, 1);
                        points[size_t(first) + 1] = node;
                        types[size_t(first) + 1] = PathPointTypeLine;
                        grown = n + 1;
                    }
                }
                if (grown != n) {
                    if (lastType & PathPointTypeCloseSubpath)
                        types[size_t(grown) - 1] |= PathPointTypeCloseSubpath;
                    added = true;
                }
                n = grown >= 2 ? grown : n;
            }
        }
        // Takes only the first n entries; the spare room added for the insertion must not reach
        // the rebuilt arrays.
        rebuiltPoints.insert(rebuiltPoints.end(), points.begin(), points.begin() + n);
        rebuiltTypes.insert(rebuiltTypes.end(), types.begin(), types.begin() + n);
    }

    if (!added)
        return false;
    // Figure by figure, so that the library takes each as it stands; a path that would not come
    // back whole is left as it was.
    const FillMode fillMode = path->GetFillMode();
    GraphicsPath rebuilt(fillMode);
    const int total = int(rebuiltPoints.size());
    for (int first = 0; first < total;) {
        int end = first + 1;
        while (end < total && !IsStartType(rebuiltTypes[size_t(end)]))
            ++end;
        GraphicsPath figure(rebuiltPoints.data() + first, rebuiltTypes.data() + first, end - first, fillMode);
        // GDI+ may reject an array it finds malformed, which shows as a differing point count.
        // Both count checks come before Reset, while the original path is still intact.
        if (figure.GetPointCount() != end - first)
            return false;
        rebuilt.AddPath(&figure, false);
        first = end;
    }
    if (rebuilt.GetPointCount() != total)
        return false;
    // Reset also puts the fill mode back to alternate, so it has to be set again after the points
    // are added.
    path->Reset();
    path->AddPath(&rebuilt, false);
    path->SetFillMode(fillMode);
    return true;
}

// Returns the new count; an unchanged count means the point was not removable, and out is then not
// written. Removing a node merges the segments on both sides of it, so control points may go with
// it and the types that follow may change to keep each Bezier run a multiple of three.
int CUtilities::DeletePointFromArray(PointF* points, BYTE* types, int index, int count, PointF* out)
{
    if (!points || !types || index < 0 || index >= count)
        return count;
    const int i = index;
    const BYTE type = types[i];
    auto remove = [&](int from, int n) {
        // Must be read before the erase, which moves later points over index i.
        if (out)
            *out = points[i];
        EraseRange(points, types, count, from, n);
        return count - n;
    };

    if (IsStartType(type)) {
        // Looked up before anything moves; the index is corrected afterwards by the number of
        // points removed, 1 for a line and 3 for a Bezier.
        const int closing = ClosingIndex(types, count, i);
        if (i + 1 < count && IsLineType(types[i + 1])) {
            const int result = remove(i, 1);
            types[i] = PathPointTypeStart;
            // The closing point follows the new start, so that the figure still ends where it
            // begins. With points 0 to 3 and the flag on 3, deleting 0 leaves the closing point at
            // 2, and it receives the position of the new point 0.
            if (closing >= 0)
                points[closing - 1] = points[i];
            return result;
        }
        if (i + 3 < count && IsBezierType(types[i + 1])) {
            const PointF secondControl = points[i + 2];
            // The start goes together with the two control points of its Bezier, and that Bezier's
            // end node moves down to i and becomes the start. The second control point is saved
            // first because the erase overwrites it.
            const int result = remove(i, 3);
            types[i] = PathPointTypeStart;
            if (closing >= 0) {
                const int closingNow = closing - 3;
                points[closingNow] = points[i];
                // The closing Bezier ends where the removed one did: it takes that Bezier's second
                // control point (a straight closing segment has no control point to take it).
                if (IsBezierType(types[closingNow]) && closingNow - 1 > i)
                    points[closingNow - 1] = secondControl;
            }
            return result;
        }
        return count;
    }
    if (IsLineType(type))
        return remove(i, 1);

    // Bezier points.
    if (count < 6)
        return count;
    const int position = RunPosition(types, i);
    if (position == 1)
        return count;
    if (position == 0) {
        if (i + 1 < count && IsLineType(types[i + 1])) {
            const int result = remove(i - 1, 1);
            types[i] = AsBezier(types[i]);
            return result;
        }
        // Between two Beziers the node goes with the control point on each side of it, and the
        // outer control points shape the merged curve. Of points 0 to 6, deleting 3 erases 2, 3
        // and 4 and keeps 0, 1, 5 and 6.
        if (i + 1 < count && IsBezierType(types[i + 1]))
            return remove(i - 1, 3);
        return remove(i - 2, 3);
    }
    // Second control point: only one that sits on its end node can go.
    if (i + 1 >= count || !Same(points[i], points[i + 1]))
        return count;
    if (i < count - 3 && IsStartType(types[i + 2]))
        return remove(i - 1, 3);
    // Both handles are retracted onto the node. All three coinciding points go, which leaves the
    // first Bezier's first control point and the second one's second control point.
    if (i < count - 3 && IsBezierType(types[i + 2]) && Same(points[i + 2], points[i + 1])) {
        const int result = remove(i, 3);
        if (!IsStartType(types[i]))
            types[i] = AsBezier(types[i]);
        return result;
    }
    if (i < count - 2) {
        const int result = remove(i, 1);
        if (!IsStartType(types[i + 1]))
            types[i + 1] = AsBezier(types[i + 1]);
        return result;
    }
    return count;
}

// Returns the indexes that were erased, in the numbering from before the call, so a caller can
// bring parallel data into line. An empty result means nothing was removed.
std::vector<int> CUtilities::DeletePointFromArray(std::vector<PointF>& points, std::vector<BYTE>& types, int index)
{
    const int size = int(std::min(points.size(), types.size()));
    if (index < 0 || index >= size)
        return {};
    const int i = index;
    const BYTE type = types[size_t(i)];
    const bool bezier = IsBezierType(type);
    // Has to be worked out before any erase, since it depends on the types in front of i.
    const int position = bezier ? RunPosition(types.data(), i) : -1;
    auto erase = [&](int from, int n) {
        points.erase(points.begin() + from, points.begin() + from + n);
        types.erase(types.begin() + from, types.begin() + from + n);
    };

    // The last end node of a figure (a closing one too) takes its whole Bezier with it, so that no
    // control points are left without an end node; the close flag moves to the new last point.
    const bool lastOfFigure = i + 1 >= size || IsStartType(types[size_t(i) + 1]);
    if (bezier && position == 0 && lastOfFigure && i >= 3) {
        erase(i - 2, 3);
        // After the erase, i - 3 is the node at which the removed Bezier began and is now the
        // figure's last point.
        if (type & PathPointTypeCloseSubpath)
            types[size_t(i) - 3] |= PathPointTypeCloseSubpath;
        return {i - 2, i - 1, i};
    }
    if ((type & PathPointTypeCloseSubpath) || (!bezier && IsLineType(type))) {
        erase(i, 1);
        // The point before the erased one inherits the close flag; for index 0 it goes to the last
        // point of the array.
        if ((type & PathPointTypeCloseSubpath) && !types.empty())
            types[i > 0 ? size_t(i) - 1 : types.size() - 1] |= PathPointTypeCloseSubpath;
        return {i};
    }
    if (bezier && position == 2 && i < size - 2 && Same(points[size_t(i)], points[size_t(i) + 1])) {
        erase(i, 1);
        types[size_t(i) + 1] = AsBezier(types[size_t(i) + 1]);
        return {i};
    }
    if (bezier && position == 0 && i + 1 < size && IsLineType(types[size_t(i) + 1])) {
        // The node's position stays as the second control point, and the line's end, now at i,
        // completes the Bezier. The erased entry is therefore i - 1, not i.
        erase(i - 1, 1);
        types[size_t(i)] = AsBezier(types[size_t(i)]);
        return {i - 1};
    }
    if (bezier && position == 0 && i + 1 < size && IsBezierType(types[size_t(i) + 1])) {
        erase(i - 1, 3);
        return {i - 1, i, i + 1};
    }
    if (!bezier && IsStartType(type) && i + 1 < size && IsLineType(types[size_t(i) + 1])) {
        erase(i, 1);
        types[size_t(i)] = PathPointTypeStart;
        return {i};
    }
    if (!bezier && IsStartType(type) && i + 3 < size && IsBezierType(types[size_t(i) + 1])) {
        erase(i, 3);
        types[size_t(i)] = PathPointTypeStart;
        return {i, i + 1, i + 2};
    }
    return {};
}

// Works on the segment that ends at index and leads it through a and b: up to the crossing with
// line1, on to a and b, then from the crossing with line2 to the old end. Index 0 ends no segment
// and is refused.
void CUtilities::SpliceAtIndex(std::vector<PointF>& points, std::vector<BYTE>& types, int index, const PointF& a,
                               const PointF& b, const LineF& line1, const LineF& line2)
{
    const int size = int(std::min(points.size(), types.size()));
    if (index < 1 || index >= size)
        return;
    const size_t i = size_t(index);

    // The segment that ends at a Bezier point is that point's Bezier. (A straight point ends a
    // straight segment, even after a Bezier.)
    if (IsBezierType(types[i])) {
        const int position = RunPosition(types.data(), index);
        // Whichever of its three points index names, first is the node where the Bezier starts: 4,
        // 5 and 6 all lead to 3 when a start at 0 is followed by Beziers 1 to 6.
        const int first = position == 0 ? index - 3 : position == 1 ? index - 1 : index - 2;
        if (first < 0 || first + 3 >= size)
            return;
        const size_t f = size_t(first);
        const CBezierCurve curve(points[f], points[f + 1], points[f + 2], points[f + 3]);
        const std::vector<PointF> crossings1 = curve.Intercept(line1.P1, line1.P2);
        const std::vector<PointF> crossings2 = curve.Intercept(line2.P1, line2.P2);
        if (crossings1.empty() || crossings2.empty()) {
            points.insert(points.begin() + first + 1, {a, b});
            types.insert(types.begin() + first + 1, {BYTE(PathPointTypeLine), BYTE(PathPointTypeLine)});
            if (IsBezierType(types[f + 3]))
                types[f + 3] = BYTE((types[f + 3] & ~PathPointTypePathTypeMask) | PathPointTypeLine);
            return;
        }
        CBezierCurve left, right;
        curve.SplitBezier(crossings1.front(), left, right);
        // The old end's type is read before its slot is overwritten by the left half; its position
        // comes back from curve.P3. Four points become ten: three are rewritten in place and six
        // are inserted, in the order a, b, second crossing, two control points, end.
        const BYTE endType = types[f + 3];
        points[f + 1] = left.P1;
        points[f + 2] = left.P2;
        points[f + 3] = left.P3;
        types[f + 1] = types[f + 2] = types[f + 3] = PathPointTypeBezier;
        const BYTE bezier = PathPointTypeBezier, line = PathPointTypeLine;
        points.insert(points.begin() + first + 4, {a, b, crossings2.front(), right.P1, right.P2, curve.P3});
        // The end keeps a close flag it carried.
        types.insert(types.begin() + first + 4,
                     {line, line, line, bezier, bezier, BYTE(bezier | (endType & PathPointTypeCloseSubpath))});
        return;
    }

    // Straight segment: where its line meets the two lines (the origin for parallel lines).
    PointF crossing1(0.0f, 0.0f), crossing2(0.0f, 0.0f);
    FindIntersectionSegments(points[i - 1], points[i], line1.P1, line1.P2, &crossing1);
    FindIntersectionSegments(points[i - 1], points[i], line2.P1, line2.P2, &crossing2);
    std::vector<PointF> added;
    // A crossing that falls on the segment's own end is left out, because it would double that
    // point. Between two and four points are added.
    if (!Same(crossing1, points[i - 1]))
        added.push_back(crossing1);
    added.push_back(a);
    added.push_back(b);
    if (!Same(crossing2, points[i]))
        added.push_back(crossing2);
    // Inserting in front of index leaves the segment's end point with its own type, including a
    // close flag.
    points.insert(points.begin() + index, added.begin(), added.end());
    types.insert(types.begin() + index, added.size(), BYTE(PathPointTypeLine));
}

int CUtilities::GetNumberOfCuspsInSubPath(const PointF* points, const BYTE* types, int count, int index)
{
    if (!points || !types || count <= 0)
        return 0;
    // An index outside the array is clamped, then the walk back finds the start of its figure;
    // with count 7, an index of 9 is treated as 6.
    int start = std::clamp(index, 0, count - 1);
    while (start > 0 && !IsStartType(types[start]))
        --start;

    int nodes = 0;
    for (int j = start; j < count; ++j) {
        if (j > start && IsStartType(types[j]))
            break;
        // Compares neighbours only. A closing point that repeats the figure's start further back
        // is still counted, so a start and three lines that return to it give 4.
        if (j > start && Same(points[j], points[j - 1]))
            continue; // a duplicate
        if (!IsBezierType(types[j])) {
            ++nodes;
            continue;
        }
        const int position = RunPosition(types, j);
        if (position == 0)
            ++nodes;
        else if (position == 2 && j + 1 < count && Same(points[j], points[j + 1]))
            ++nodes; // stands for its end node, which is then a duplicate
    }
    return nodes;
}

// Returns the index of the nearest eligible point. Nodes are always eligible apart from doubled
// ones; a control point is eligible only next to the given segment's ends or when it belongs to
// selectedNode. Invalid arrays also give 0, so the result alone does not tell them from a hit on
// the first point.
int CUtilities::FindClosestCuspInArray(const PointF* points, const BYTE* types, int count, const PointF& point,
                                       CSelectedSegment segment, const PointF& selectedNode)
{
    if (!points || !types || count <= 0)
        return 0;
    int best = 0;
    double bestDistance = GetLineLength(points[0], point);
    for (int i = 0; i < count; ++i) {
        if (i > 0 && !IsStartType(types[i]) && Same(points[i], points[i - 1]))
            continue;
        // In a figure that returns to its start, index 0 stands for the shared position.
        if (i == count - 1 && i > 0 && Same(points[i], points[0]))
            continue;
        bool candidate = true;
        if (IsBezierType(types[i])) {
            const int position = RunPosition(types, i);
            // A second control point on its end node is accepted as the node. The end node itself
            // is then skipped as a duplicate, so the index returned is the control point's.
            const bool onNode = position == 2 && i + 1 < count && Same(points[i], points[i + 1]);
            if (position != 0 && !onNode) {
                // Compares indexes, not positions: for a segment from 3 to 6 the control points at
                // 2, 4, 5 and 7 qualify.
                const bool besideSegment = std::abs(i - segment.m_nStart) == 1 || std::abs(i - segment.m_nEnd) == 1;
                bool ofSelectedNode = Same(points[i], selectedNode);
                if (position == 2) {
                    // The end node may be the selected one, or the next Bezier's first control
                    // point may sit on it. The branch for first control points looks the same way
                    // backwards.
                    ofSelectedNode = ofSelectedNode || (i + 1 < count && Same(points[i + 1], selectedNode)) ||
                                     (i + 2 < count && Same(points[i + 2], selectedNode) && IsBezierType(types[i + 2]));
                } else {
                    ofSelectedNode = ofSelectedNode || (i >= 1 && Same(points[i - 1], selectedNode)) ||
                                     (i >= 2 && Same(points[i - 2], selectedNode) && IsBezierType(types[i - 1]) &&
                                      IsBezierType(types[i - 2]));
                }
                candidate = besideSegment || ofSelectedNode;
            }
        }
        if (!candidate)
            continue;
        const double distance = GetLineLength(points[i], point);
        // Strictly nearer is required, so on a tie the lower index stays.
        if (distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}
