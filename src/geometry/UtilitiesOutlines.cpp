// Outline hit tests, classification against nested figures, splitting a path into figures,
// overlap of point lists with an open path, and point reduction.
#include "geometry/Utilities.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

using namespace Gdiplus;

namespace {

bool IsBezierType(BYTE type) { return (type & 0x06) != 0; }
BYTE Kind(BYTE type) { return BYTE(type & PathPointTypePathTypeMask); }

// False when the point lies outside the path's bounds widened by the tolerance on every side.
bool InWidenedBounds(GraphicsPath* path, const PointF& point, double tolerance)
{
    RectF bounds;
    path->GetBounds(&bounds, nullptr, nullptr);
    const REAL t = REAL(tolerance);
    const RectF widened(bounds.X - t, bounds.Y - t, bounds.Width + 2 * t, bounds.Height + 2 * t);
    return !(point.X < widened.X || point.X >= widened.GetRight() || point.Y < widened.Y ||
             point.Y >= widened.GetBottom());
}

// Where the perpendicular from p meets the line a-b, as a parameter along a-b (0 at a, 1 at b); the
// dot product in single precision, the division in double. A zero-length chord gives its start.
double FootParameter(const PointF& a, const PointF& b, const PointF& p)
{
    const REAL dx = b.X - a.X, dy = b.Y - a.Y;
    const REAL dot = dx * (p.X - a.X) + dy * (p.Y - a.Y);
    const REAL lengthSquared = dx * dx + dy * dy;
    if (lengthSquared == 0)
        return 0;
    return double(dot) / double(lengthSquared);
}

// Index of the chord (points[i], points[i + 1]) nearest p, first of equals; -1 for fewer than two points.
int NearestChord(CUtilities& u, const PointF* points, int count, const PointF& p, double* squared)
{
    int best = -1;
    double bestSquared = 0;
    for (int i = 0; i + 1 < count; ++i) {
        const double d = u.GetSquareDistancePointToLine(points[i], points[i + 1], p);
        if (best < 0 || d < bestSquared) {
            best = i;
            bestSquared = d;
        }
    }
    if (squared)
        *squared = bestSquared;
    return best;
}

double Distance(const PointF& a, const PointF& b)
{
    const double dx = double(a.X - b.X), dy = double(a.Y - b.Y);
    return std::sqrt(dx * dx + dy * dy);
}

// The figures of a path as separate paths, in order.
std::vector<std::unique_ptr<GraphicsPath>> CopyFigures(GraphicsPath* path)
{
    std::vector<std::unique_ptr<GraphicsPath>> figures;
    GraphicsPathIterator iterator(path);
    const INT count = iterator.GetSubpathCount();
    for (INT i = 0; i < count; ++i) {
        auto figure = std::make_unique<GraphicsPath>();
        BOOL closed = false;
        if (iterator.NextSubpath(figure.get(), &closed) <= 0)
            break;
        figures.push_back(std::move(figure));
    }
    return figures;
}

// A path's points and types read once, with its figures (as the path's iterator splits them)
// as ranges [start, end) of the two arrays.
struct PathArrays {
    std::vector<PointF> points;
    std::vector<BYTE> types;
    std::vector<std::pair<size_t, size_t>> figures;
};

void ReadPathArrays(GraphicsPath* path, PathArrays& arrays, bool withFigures = true)
{
    const INT count = path->GetPointCount();
    if (count <= 0)
        return;
    arrays.points.resize(static_cast<size_t>(count));
    arrays.types.resize(static_cast<size_t>(count));
    path->GetPathPoints(arrays.points.data(), count);
    path->GetPathTypes(arrays.types.data(), count);
    if (!withFigures)
        return;

    // Split as the path's iterator splits it, without the copy of the path an iterator makes: a
    // figure runs from where the previous one ended to the next plain start type; there are as
    // many figures as plain start types.
    const std::vector<BYTE>& types = arrays.types;
    const size_t n = types.size();
    const size_t figures = size_t(std::count(types.begin(), types.end(), BYTE(PathPointTypeStart)));
    arrays.figures.reserve(figures);
    size_t start = 0;
    for (size_t f = 0; f < figures && start < n; ++f) {
        size_t end = start + 1;
        while (end < n && types[end] != PathPointTypeStart)
            ++end;
        arrays.figures.emplace_back(start, end);
        start = end;
    }
}

bool Contains(const PointF* first, const PointF* last, const PointF& p)
{
    for (; first != last; ++first)
        if (first->X == p.X && first->Y == p.Y)
            return true;
    return false;
}

} // namespace

namespace {

// InWidenedBounds for the bounds of the points [first, last): their least and greatest
// coordinates, as the library measures a path without curves.
bool InWidenedPointBounds(const PointF* first, const PointF* last, const PointF& point, double tolerance)
{
    REAL minX = first->X, maxX = first->X, minY = first->Y, maxY = first->Y;
    for (const PointF* p = first + 1; p != last; ++p) {
        minX = std::min(minX, p->X);
        maxX = std::max(maxX, p->X);
        minY = std::min(minY, p->Y);
        maxY = std::max(maxY, p->Y);
    }
    const RectF bounds(minX, minY, maxX - minX, maxY - minY);
    const REAL t = REAL(tolerance);
    const RectF widened(bounds.X - t, bounds.Y - t, bounds.Width + 2 * t, bounds.Height + 2 * t);
    return !(point.X < widened.X || point.X >= widened.GetRight() || point.Y < widened.Y ||
             point.Y >= widened.GetBottom());
}

// Whether the path read is polylines only, each figure beginning with a plain start and closed,
// if at all, at its last point, every coordinate finite: the form whose figures the library
// neither flattens nor re-splits, so that the outline test can read them as they stand.
bool IsPlainPolylines(const PathArrays& arrays)
{
    if (arrays.points.empty() || arrays.figures.empty() || arrays.figures.back().second != arrays.types.size())
        return false;
    for (const PointF& p : arrays.points)
        if (!std::isfinite(p.X) || !std::isfinite(p.Y))
            return false;
    for (const auto& [start, end] : arrays.figures) {
        if (arrays.types[start] != PathPointTypeStart)
            return false;
        for (size_t i = start; i < end; ++i) {
            const BYTE type = arrays.types[i];
            if (IsBezierType(type) || (i > start && Kind(type) != PathPointTypeLine))
                return false;
            if ((type & PathPointTypeCloseSubpath) != 0 && i + 1 != end)
                return false;
        }
    }
    return true;
}

// PathOutlineContainsPointSubPath for one figure [start, end) of plain polylines, read in place.
bool PolylineFigureHolds(CUtilities& u, const PathArrays& arrays, size_t start, size_t end, const PointF& point,
                         double tolerance)
{
    const PointF* first = arrays.points.data() + start;
    if (!InWidenedPointBounds(first, arrays.points.data() + end, point, tolerance))
        return false;
    const size_t count = end - start;
    if (count < 2)
        return false;
    double squared = 0;
    const int chord = NearestChord(u, first, int(count), point, &squared);
    const PointF* a = first + chord;
    const PointF* b = a + 1;
    // A closed figure also has the edge from its last point back to its start, after the others
    // (the first of equally near chords is kept).
    if ((arrays.types[end - 1] & PathPointTypeCloseSubpath) != 0) {
        const PointF* last = first + (count - 1);
        const double d = u.GetSquareDistancePointToLine(*last, *first, point);
        if (d < squared) {
            squared = d;
            a = last;
            b = first;
        }
    }
    const double t = FootParameter(*a, *b, point);
    if (t >= 0 && t <= 1)
        return std::sqrt(squared) <= 0.5 * tolerance;
    return Distance(t < 0 ? *a : *b, point) <= tolerance;
}

} // namespace

bool CUtilities::PathOutlineContainsPoint(GraphicsPath* path, const PointF& point, double tolerance)
{
    if (!path || !(tolerance >= 0))
        return false;
    // Most outlines tested are polylines (perimeters, flattened outlines): read once, they are
    // tested in place, without the copies of the path and of each figure the library's
    // iterator and flattening make.
    // The arrays kept from call to call on each thread: hit tests run this for many items in
    // turn. What a very long path made them hold is given back.
    thread_local PathArrays arrays;
    struct GiveBackLong {
        ~GiveBackLong()
        {
            if (arrays.points.capacity() > 65536)
                arrays = PathArrays();
        }
    } giveBack;
    arrays.points.clear();
    arrays.types.clear();
    arrays.figures.clear();
    ReadPathArrays(path, arrays);
    if (!IsPlainPolylines(arrays))
        return PathOutlineContainsPointPlain(path, point, tolerance);
    if (!InWidenedPointBounds(arrays.points.data(), arrays.points.data() + arrays.points.size(), point, tolerance))
        return false;
    for (const auto& [start, end] : arrays.figures)
        if (PolylineFigureHolds(*this, arrays, start, end, point, tolerance))
            return true;
    return false;
}

bool CUtilities::PathOutlineContainsPointPlain(GraphicsPath* path, const PointF& point, double tolerance)
{
    if (!path || !(tolerance >= 0))
        return false;
    if (!InWidenedBounds(path, point, tolerance))
        return false;
    GraphicsPathIterator iterator(path);
    const INT count = iterator.GetSubpathCount();
    for (INT i = 0; i < count; ++i) {
        GraphicsPath figure;
        BOOL closed = false;
        if (iterator.NextSubpath(&figure, &closed) <= 0)
            break;
        if (PathOutlineContainsPointSubPath(&figure, point, tolerance, false))
            return true;
    }
    return false;
}

bool CUtilities::PathOutlineContainsPointSubPath(GraphicsPath* path, const PointF& point, double tolerance,
                                                 bool copyFirst)
{
    if (!path || !(tolerance >= 0))
        return false;
    if (!InWidenedBounds(path, point, tolerance))
        return false;
    std::unique_ptr<GraphicsPath> copy;
    GraphicsPath* work = path;
    if (copyFirst) {
        copy.reset(path->Clone());
        if (!copy)
            return false;
        work = copy.get();
    }
    // Which figures are closed, read before flattening: the library's flattening drops the close
    // flag from a figure that has curves.
    std::vector<bool> closedFigures;
    if (const INT n = work->GetPointCount(); n > 0) {
        std::vector<BYTE> types(static_cast<size_t>(n));
        work->GetPathTypes(types.data(), n);
        for (size_t i = 0; i < types.size(); ++i) {
            if (Kind(types[i]) == PathPointTypeStart)
                closedFigures.push_back(false);
            if ((types[i] & PathPointTypeCloseSubpath) != 0 && !closedFigures.empty())
                closedFigures.back() = true;
        }
    }

    work->Flatten(nullptr, 2.0f);
    const INT count = work->GetPointCount();
    if (count < 2)
        return false;
    std::vector<PointF> flat(static_cast<size_t>(count));
    std::vector<BYTE> types(static_cast<size_t>(count));
    work->GetPathPoints(flat.data(), count);
    work->GetPathTypes(types.data(), count);

    // A closed figure also has the edge from its last point back to its start: the start is
    // repeated after the figure's last point. A figure whose last point already equals its start
    // gets a zero-length chord, which changes nothing.
    std::vector<PointF> points;
    points.reserve(flat.size() + closedFigures.size());
    size_t figure = 0, figureStart = 0;
    for (size_t i = 0; i < flat.size(); ++i) {
        if (i > 0 && Kind(types[i]) == PathPointTypeStart) {
            ++figure;
            figureStart = i;
        }
        points.push_back(flat[i]);
        const bool figureEnds = i + 1 == flat.size() || Kind(types[i + 1]) == PathPointTypeStart;
        if (figureEnds && i > figureStart && figure < closedFigures.size() && closedFigures[figure])
            points.push_back(flat[figureStart]);
    }

    double squared = 0;
    const int chord = NearestChord(*this, points.data(), int(points.size()), point, &squared);
    const PointF& a = points[size_t(chord)];
    const PointF& b = points[size_t(chord) + 1];
    const double t = FootParameter(a, b, point);
    if (t >= 0 && t <= 1)
        return std::sqrt(squared) <= 0.5 * tolerance;
    return Distance(t < 0 ? a : b, point) <= tolerance;
}

int CUtilities::PathOutlineContainsPointComplex(GraphicsPath* path, const PointF& point, const PointF& second,
                                                double tolerance)
{
    if (!path || !(tolerance >= 0) || !InWidenedBounds(path, point, tolerance))
        return 2;
    std::vector<std::unique_ptr<GraphicsPath>> figures = CopyFigures(path);

    // A figure whose last point lies in no other figure is outermost.
    std::vector<bool> outermost(figures.size(), false);
    for (size_t f = 0; f < figures.size(); ++f) {
        const INT n = figures[f]->GetPointCount();
        if (n <= 0)
            continue;
        std::vector<PointF> points(static_cast<size_t>(n));
        figures[f]->GetPathPoints(points.data(), n);
        const PointF last = points.back();
        int containing = 0;
        for (size_t g = 0; g < figures.size(); ++g)
            if (g != f && figures[g]->IsVisible(last, nullptr))
                ++containing;
        outermost[f] = containing == 0;
    }

    // The first outermost figure that holds the point in its fill or on its outline. The fill is
    // asked first, on the figure's curves: the outline test flattens the copy it is given, and the
    // chords would leave out the sliver between curve and chord. Whether the point is also on the
    // outline is needed either way.
    int island = -1;
    bool onIslandOutline = false;
    for (size_t f = 0; f < figures.size() && island < 0; ++f) {
        if (!outermost[f])
            continue;
        const bool inFill = figures[f]->IsVisible(point, nullptr) != FALSE;
        const bool onOutline = PathOutlineContainsPointSubPath(figures[f].get(), point, tolerance, false);
        if (inFill || onOutline) {
            island = int(f);
            onIslandOutline = onOutline;
        }
    }

    int secondIsland = -1;
    for (size_t f = 0; f < figures.size(); ++f)
        if (outermost[f] && PathOutlineContainsPointSubPath(figures[f].get(), second, tolerance, false))
            secondIsland = int(f);

    if (island < 0 || island != secondIsland)
        return 2;
    if (onIslandOutline)
        return 0;
    for (size_t f = 0; f < figures.size(); ++f)
        if (PathOutlineContainsPointSubPath(figures[f].get(), point, tolerance, false))
            return 1;
    return 3;
}

void CUtilities::GetPointsFromMultiPath(GraphicsPath* path, std::vector<std::vector<PointF>>& points)
{
    std::vector<std::vector<BYTE>> types;
    GetPathDataFromMultiPath(path, points, types);
}

void CUtilities::GetPathDataFromMultiPath(GraphicsPath* path, std::vector<std::vector<PointF>>& points,
                                          std::vector<std::vector<BYTE>>& types)
{
    if (!path)
        return;
    PathArrays arrays;
    ReadPathArrays(path, arrays);
    for (const auto& [start, end] : arrays.figures) {
        points.emplace_back(arrays.points.begin() + std::ptrdiff_t(start), arrays.points.begin() + std::ptrdiff_t(end));
        types.emplace_back(arrays.types.begin() + std::ptrdiff_t(start), arrays.types.begin() + std::ptrdiff_t(end));
    }
}

void CUtilities::GetOverlappingIndexesOnOpenPath(GraphicsPath* path, const std::vector<std::vector<PointF>>& lists,
                                                 std::vector<std::vector<int>>& out, bool overlapping)
{
    std::vector<std::vector<PointF>> figures;
    if (path) {
        std::unique_ptr<GraphicsPath> copy(path->Clone());
        if (copy) {
            copy->Flatten(nullptr, 0.25f);
            GetPointsFromMultiPath(copy.get(), figures);
        }
    }

    for (const std::vector<PointF>& list : lists) {
        std::vector<int> indexes;
        for (size_t i = 0; i < list.size(); ++i) {
            const PointF& p = list[i];
            bool on = false;
            for (const std::vector<PointF>& figure : figures) {
                double squared = 0;
                const int chord = NearestChord(*this, figure.data(), int(figure.size()), p, &squared);
                if (chord < 0)
                    continue;
                const PointF& a = figure[size_t(chord)];
                const PointF& b = figure[size_t(chord) + 1];
                const double t = FootParameter(a, b, p);
                if (t >= 0 && t <= 1)
                    on = std::sqrt(squared) <= 1.0;
                else
                    on = Distance(b, p) <= 2.0 || Distance(a, p) < 2.0;
                if (on)
                    break;
            }
            if (on == overlapping)
                indexes.push_back(int(i));
        }
        out.push_back(std::move(indexes));
    }
}

namespace {

// The reduction of SimplifyPath done in place on a path's arrays: a point is written only at or
// before the place it was read from, and what is read behind that place (the types of the two
// points before) is carried along as read. Figures split as ReadPathArrays splits them; keepOf(f)
// gives the range of points to keep in figure f (two null pointers for none). Returns the new
// count.
template <typename KeepOf>
size_t ReduceInPlace(PointF* pts, BYTE* types, size_t n, double tolerance, KeepOf keepOf)
{
    const size_t figures = size_t(std::count(types, types + n, BYTE(PathPointTypeStart)));
    size_t out = 0;
    size_t first = 0;
    for (size_t f = 0; f < figures && first < n; ++f) {
        size_t end = first + 1;
        while (end < n && types[end] != PathPointTypeStart)
            ++end;
        const auto [keepFirst, keepLast] = keepOf(f);

        PointF lastKept = pts[first];
        size_t runStart = first;       // the start or straight point that the current Bezier run follows
        bool skipFirstControl = false; // the first control point of a Bezier merged into the one before
        BYTE before1 = 0, before2 = 0; // the types read at i - 1 and i - 2
        for (size_t i = first; i < end; ++i) {
            const PointF point = pts[i];
            const BYTE type = types[i];
            const BYTE previous = before1, previous2 = before2;
            before2 = before1;
            before1 = type;
            const bool bezier = IsBezierType(type);
            if (!bezier)
                runStart = i;
            const size_t position = bezier ? (i - runStart) % 3 : 3; // 1 first, 2 second control, 0 end node
            if (skipFirstControl) {
                skipFirstControl = false;
                continue;
            }

            bool drop = false;
            if (!(type & PathPointTypeCloseSubpath)) {
                if (!bezier && Kind(type) == PathPointTypeLine && i > first && i + 1 < end &&
                    Kind(previous) == PathPointTypeLine && Kind(types[i + 1]) == PathPointTypeLine &&
                    Distance(point, lastKept) < tolerance && !Contains(keepFirst, keepLast, point)) {
                    drop = true;
                } else if (bezier && position == 0 && i >= first + 2 && IsBezierType(previous2) && i + 1 < end &&
                           IsBezierType(types[i + 1]) && Distance(point, lastKept) < tolerance &&
                           !Contains(keepFirst, keepLast, point)) {
                    // The two Beziers become one with the outer control points: the second control
                    // point already output and the next first control point go with the node.
                    drop = true;
                    --out;
                    skipFirstControl = true;
                }
            }
            if (drop)
                continue;

            pts[out] = point;
            types[out] = type;
            ++out;
            const bool node = !bezier || position == 0;
            const bool controlOnNode = bezier && position == 2 && i + 1 < end && point == pts[i + 1];
            if (node || controlOnNode)
                lastKept = point;
        }
        first = end;
    }
    return out;
}

} // namespace

size_t CUtilities::SimplifyPathArrays(PointF* points, BYTE* types, size_t count, double tolerance)
{
    return ReduceInPlace(points, types, count, tolerance,
                         [](size_t) { return std::pair<const PointF*, const PointF*>(nullptr, nullptr); });
}

bool CUtilities::SimplifyPath(GraphicsPath* path, GraphicsPath* keep, double tolerance, int& before, int& after)
{
    if (!path)
        return false;
    before = path->GetPointCount();

    // The whole point and type arrays, each figure a range of them (a traced outline has tens of
    // thousands of small figures: no copy per figure).
    PathArrays arrays, kept;
    ReadPathArrays(path, arrays, false);
    if (keep)
        ReadPathArrays(keep, kept);
    // the keep figure of the same index, if it has points
    const auto keepOf = [&](size_t f) {
        if (f < kept.figures.size())
            return std::pair<const PointF*, const PointF*>(kept.points.data() + kept.figures[f].first,
                                                           kept.points.data() + kept.figures[f].second);
        return std::pair<const PointF*, const PointF*>(nullptr, nullptr);
    };
    const size_t count = ReduceInPlace(arrays.points.data(), arrays.types.data(), arrays.points.size(), tolerance, keepOf);

    if (count == 0)
        return false;
    after = int(count);
    const FillMode fillMode = path->GetFillMode();
    GraphicsPath reduced(arrays.points.data(), arrays.types.data(), INT(count), fillMode);
    path->Reset();
    path->AddPath(&reduced, false);
    path->SetFillMode(fillMode);
    return before != after;
}
