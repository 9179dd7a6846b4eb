#pragma once
// Figures of a path as point and type arrays, for the point editing operations of CItem
// (ItemPointSelect.cpp, ItemPointMove.cpp, ItemNodeEdit.cpp, ItemBranches.cpp), and the point
// helpers that drawing and fractal segments share (ItemPathBuilding.cpp, ItemFractal.cpp). A
// figure starts at a point of type 0; the close flag (0x80) rides on its last point. Walks driven
// by point types stop at the end of the arrays, so a truncated Bezier run read from a file cannot
// be overrun. Edited figures go back through WriteFigures and WriteFiguresInStep: a set the
// library would not take whole never replaces a path, and an item's outline and its control
// points keep as many figures each.
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>
#include "gdiplus/PathTypes.h"

#include "gdiplus/Gdiplus.h"

namespace itemfigures {

// An empty path for records that store empty places (perimeters, outlines rebuilt on first use):
// one per thread, since a fresh one per record costs an allocation and a shared stamp count on
// every store thread, and its new stamp keeps the next store from passing the record's bytes
// over. Not one for all threads: a path keeps its last status, which every call writes.
inline const Gdiplus::GraphicsPath& ThreadsEmptyPath()
{
    thread_local const Gdiplus::GraphicsPath none;
    return none;
}

struct Figure {
    std::vector<Gdiplus::PointF> points;
    std::vector<Gdiplus::BYTE> types;
    int Count() const { return static_cast<int>(points.size()); }
    bool Empty() const { return points.empty(); }
};

inline bool Same(const Gdiplus::PointF& a, const Gdiplus::PointF& b) { return a.X == b.X && a.Y == b.Y; }
// Whether a point of the list has exactly p's coordinates.
inline bool HasPoint(const std::vector<Gdiplus::PointF>& points, const Gdiplus::PointF& p)
{
    for (const Gdiplus::PointF& q : points)
        if (Same(p, q))
            return true;
    return false;
}
inline Gdiplus::BYTE Kind(Gdiplus::BYTE type) { return static_cast<Gdiplus::BYTE>(type & Gdiplus::PathPointTypePathTypeMask); }
inline bool IsBezier(Gdiplus::BYTE type) { return Kind(type) == Gdiplus::PathPointTypeBezier; }
inline bool IsStart(Gdiplus::BYTE type) { return Kind(type) == Gdiplus::PathPointTypeStart; }
inline bool IsLine(Gdiplus::BYTE type) { return Kind(type) == Gdiplus::PathPointTypeLine; }
inline bool IsClosing(Gdiplus::BYTE type) { return (type & Gdiplus::PathPointTypeCloseSubpath) != 0; }
// The type with its kind replaced, its other bits (close flag, markers) kept.
inline Gdiplus::BYTE WithKind(Gdiplus::BYTE type, Gdiplus::BYTE kind)
{
    return static_cast<Gdiplus::BYTE>((type & ~Gdiplus::PathPointTypePathTypeMask) | kind);
}

// Whether two paths hold the same points and point types.
inline bool SamePath(Gdiplus::GraphicsPath* a, Gdiplus::GraphicsPath* b)
{
    const int n = a->GetPointCount();
    if (n != b->GetPointCount())
        return false;
    std::vector<Gdiplus::PointF> pa(static_cast<size_t>(n)), pb(static_cast<size_t>(n));
    std::vector<Gdiplus::BYTE> ta(static_cast<size_t>(n)), tb(static_cast<size_t>(n));
    a->GetPathPoints(pa.data(), n);
    b->GetPathPoints(pb.data(), n);
    a->GetPathTypes(ta.data(), n);
    b->GetPathTypes(tb.data(), n);
    for (size_t i = 0; i < pa.size(); ++i)
        if (!Same(pa[i], pb[i]) || ta[i] != tb[i])
            return false;
    return true;
}

// The drawing tools mark "no point yet" with -1 coordinates; either one at -1 counts as unset.
inline bool IsUnsetEither(const Gdiplus::PointF& p) { return p.X == -1.0f || p.Y == -1.0f; }

// The path's last point; false (last untouched) for a missing or empty path.
inline bool LastPointOf(Gdiplus::GraphicsPath* path, Gdiplus::PointF& last)
{
    if (!path || path->GetPointCount() <= 0)
        return false;
    path->GetLastPoint(&last);
    return true;
}

// The path's last point, or the fallback for a missing or empty path.
inline Gdiplus::PointF LastPointOr(Gdiplus::GraphicsPath* path, Gdiplus::PointF fallback)
{
    LastPointOf(path, fallback);
    return fallback;
}

inline double SquaredDistance(const Gdiplus::PointF& a, const Gdiplus::PointF& b)
{
    const double dx = static_cast<double>(a.X) - b.X, dy = static_cast<double>(a.Y) - b.Y;
    return dx * dx + dy * dy;
}

inline double Distance(const Gdiplus::PointF& a, const Gdiplus::PointF& b)
{
    return std::sqrt(SquaredDistance(a, b));
}

// Position of the point at i in its Bezier segment: 1 first handle, 2 second handle, 0 a node
// (a start or line point, or the end node of a Bezier). The run starts after the nearest start
// or line point before i.
inline int BezierPosition(const Gdiplus::BYTE* types, int count, int i)
{
    if (i < 0 || i >= count || !IsBezier(types[i]))
        return 0;
    int a = i - 1;
    while (a >= 0 && IsBezier(types[a]))
        --a;
    return (i - a) % 3;
}

// A zoom or scale that cannot divide stands for 1.
inline double Usable(double value)
{
    return std::isfinite(value) && value > 0.0 ? value : 1.0;
}

// Auto Segment cuts lines and curves into pieces of at most this many map pixels.
constexpr double kAutoSegmentLength = 100.0;

// Number of pieces of at most kAutoSegmentLength for a length (0 for none or a non-finite one).
inline int AutoSegmentCount(double length)
{
    if (!std::isfinite(length) || length <= 0.0)
        return 0;
    const double k = std::ceil(length / kAutoSegmentLength);
    return k > 1e6 ? 1000000 : int(k);
}

// The k points a + j (b - a) / k, j = 1 .. k, after a itself; the last is b exactly. a alone
// when k <= 0.
inline std::vector<Gdiplus::PointF> CutLine(const Gdiplus::PointF& a, const Gdiplus::PointF& b, int k)
{
    std::vector<Gdiplus::PointF> points{a};
    for (int j = 1; j <= k; ++j) {
        if (j == k) {
            points.push_back(b);
            break;
        }
        const double t = double(j) / double(k);
        points.emplace_back(Gdiplus::REAL(a.X + (double(b.X) - double(a.X)) * t),
                            Gdiplus::REAL(a.Y + (double(b.Y) - double(a.Y)) * t));
    }
    return points;
}

inline Gdiplus::PointF Scaled(const Gdiplus::PointF& p, double scale)
{
    return Gdiplus::PointF(Gdiplus::REAL(double(p.X) * scale), Gdiplus::REAL(double(p.Y) * scale));
}

// All points and types of a path (both empty for a null or empty path).
inline void ReadAll(Gdiplus::GraphicsPath* path, std::vector<Gdiplus::PointF>& points,
                    std::vector<Gdiplus::BYTE>& types)
{
    points.clear();
    types.clear();
    const Gdiplus::INT n = path != nullptr ? path->GetPointCount() : 0;
    if (n <= 0)
        return;
    points.resize(static_cast<size_t>(n));
    types.resize(static_cast<size_t>(n));
    path->GetPathPoints(points.data(), n);
    path->GetPathTypes(types.data(), n);
}

// All points and types of a path as one figure (empty for a null or empty path).
inline Figure ReadFigure(Gdiplus::GraphicsPath* path)
{
    Figure all;
    ReadAll(path, all.points, all.types);
    return all;
}

// Index of the point nearest p by squared distance, the first of equal distances; -1 for none.
inline int NearestPoint(const std::vector<Gdiplus::PointF>& points, const Gdiplus::PointF& p)
{
    int best = -1;
    double bestDistance = 0.0;
    for (size_t i = 0; i < points.size(); ++i) {
        const double d = SquaredDistance(points[i], p);
        if (best < 0 || d < bestDistance) {
            best = static_cast<int>(i);
            bestDistance = d;
        }
    }
    return best;
}

// Number of figures of a path (0 for a null or empty path).
inline int CountFigures(Gdiplus::GraphicsPath* path)
{
    if (path == nullptr)
        return 0;
    const int count = path->GetPointCount();
    if (count <= 0)
        return 0;
    // read into a buffer the thread keeps: a map's read counts the figures of every road and river
    thread_local std::vector<Gdiplus::BYTE> types;
    if (types.size() < static_cast<size_t>(count))
        types.resize(static_cast<size_t>(count));
    path->GetPathTypes(types.data(), count);
    int figures = 0;
    for (int i = 0; i < count; ++i)
        if (IsStart(types[static_cast<size_t>(i)]))
            ++figures;
    if (types.size() > 65536)
        types = std::vector<Gdiplus::BYTE>();   // a long coastline's buffer is not held on to
    return figures;
}

// The figures of a path in order (none for a null or empty path).
inline std::vector<Figure> ReadFigures(Gdiplus::GraphicsPath* path)
{
    std::vector<Figure> figures;
    if (path == nullptr)
        return figures;
    const Gdiplus::INT count = path->GetPointCount();
    if (count <= 0)
        return figures;
    std::vector<Gdiplus::PointF> points(static_cast<size_t>(count));
    std::vector<Gdiplus::BYTE> types(static_cast<size_t>(count));
    path->GetPathPoints(points.data(), count);
    path->GetPathTypes(types.data(), count);
    for (size_t i = 0; i < points.size(); ++i) {
        if (figures.empty() || IsStart(types[i]))
            figures.emplace_back();
        figures.back().points.push_back(points[i]);
        figures.back().types.push_back(types[i]);
    }
    return figures;
}

// The figures of a path, each as a path of its own (empty figures left out).
inline std::vector<std::unique_ptr<Gdiplus::GraphicsPath>> FigurePaths(Gdiplus::GraphicsPath* path)
{
    std::vector<std::unique_ptr<Gdiplus::GraphicsPath>> out;
    for (const Figure& f : ReadFigures(path))
        if (!f.Empty())
            out.emplace_back(new Gdiplus::GraphicsPath(f.points.data(), f.types.data(), f.Count()));
    return out;
}

// The figures of whole-path point and type lists (the first count entries), split at start points.
inline std::vector<Figure> FiguresOf(const std::vector<Gdiplus::PointF>& points,
                                     const std::vector<Gdiplus::BYTE>& types, size_t count)
{
    std::vector<Figure> figures;
    count = std::min(count, std::min(points.size(), types.size()));
    for (size_t i = 0; i < count; ++i) {
        if (figures.empty() || IsStart(types[i]))
            figures.emplace_back();
        figures.back().points.push_back(points[i]);
        figures.back().types.push_back(types[i]);
    }
    return figures;
}

// Whether the library reads the figure's types (its first a start point) as one figure of the
// same point kinds: no run of Bezier points that is not whole, and no close flag that ends the
// figure before its last point (the library starts a new figure after it, and the stored path
// reads back so). On true, types are in the form the library keeps (close flags inside a Bezier
// segment dropped), so that the path stores and reads back the same.
inline bool ReadsAsOneFigure(std::vector<Gdiplus::BYTE>& types)
{
    std::vector<Gdiplus::BYTE> read = types;
    Gdiplus::NormalisePathTypes(read.data(), read.size());
    for (size_t i = 0; i < types.size(); ++i)
        if (Kind(read[i]) != Kind(types[i]))
            return false;
    types = read;
    return true;
}

// Builds the figures into out (emptied first), each on its own; empty figures are left out and
// each figure begins with a start point. False, with out left empty, for a figure the library
// would reject or read otherwise: a run of Bezier points that is not whole (a multiple of three
// after a node), a close flag before the figure's last point, or a figure of a single point
// beside others (a path of that one point alone is taken).
inline bool BuildFigures(const std::vector<Figure>& figures, Gdiplus::FillMode mode, Gdiplus::GraphicsPath& out)
{
    out.Reset();
    out.SetFillMode(mode);
    Gdiplus::INT total = 0;
    for (const Figure& f : figures) {
        if (f.Empty())
            continue;
        std::vector<Gdiplus::BYTE> types(f.types.begin(), f.types.end());
        types.resize(f.points.size(), static_cast<Gdiplus::BYTE>(Gdiplus::PathPointTypeLine));
        types[0] = static_cast<Gdiplus::BYTE>(Gdiplus::PathPointTypeStart);
        if (!ReadsAsOneFigure(types)) {
            out.Reset();
            return false;
        }
        Gdiplus::GraphicsPath figure(f.points.data(), types.data(), static_cast<Gdiplus::INT>(f.points.size()), mode);
        if (figure.GetPointCount() != static_cast<Gdiplus::INT>(f.points.size())) {
            out.Reset();
            return false;
        }
        out.AddPath(&figure, FALSE);
        total += figure.GetPointCount();
    }
    if (out.GetPointCount() != total) {
        out.Reset();
        return false;
    }
    // The set as a stored copy is read back (an undo step, a file): from all its points and
    // types at once, where the library refuses a figure of a single point beside others.
    if (total > 0) {
        std::vector<Gdiplus::PointF> points;
        std::vector<Gdiplus::BYTE> types;
        ReadAll(&out, points, types);
        Gdiplus::GraphicsPath reread(points.data(), types.data(), total, mode);
        if (reread.GetPointCount() != total) {
            out.Reset();
            return false;
        }
    }
    out.SetFillMode(mode);
    return true;
}

// Number of figures of the list that hold points.
inline int CountFigures(const std::vector<Figure>& figures)
{
    int count = 0;
    for (const Figure& f : figures)
        if (!f.Empty())
            ++count;
    return count;
}

// Replaces the path's figures by the given ones (empty figures left out), keeping its fill mode;
// a set without points empties the path. A set that the library would not take whole never
// replaces the path: false, and the path stays as it was.
inline bool WriteFigures(Gdiplus::GraphicsPath* path, const std::vector<Figure>& figures)
{
    if (path == nullptr)
        return false;
    const Gdiplus::FillMode mode = path->GetFillMode();
    Gdiplus::GraphicsPath rebuilt(mode);
    if (!BuildFigures(figures, mode, rebuilt))
        return false;
    path->Reset();
    if (rebuilt.GetPointCount() > 0)
        path->AddPath(&rebuilt, FALSE);   // (the library fails on adding an empty path)
    path->SetFillMode(mode);
    return true;
}

// Replaces an item's outline and its control points together (either list may be null: that
// path stays). Nothing is written unless both come back whole, neither is left empty, and, where
// the item has control points, both hold as many figures: an edit that would break that is
// refused (false) with both paths as they were.
inline bool WriteFiguresInStep(Gdiplus::GraphicsPath* itemPath, const std::vector<Figure>* items,
                               Gdiplus::GraphicsPath* clickPath, const std::vector<Figure>* clicks)
{
    if ((items != nullptr && itemPath == nullptr) || (clicks != nullptr && clickPath == nullptr))
        return false;
    Gdiplus::GraphicsPath newItems(itemPath != nullptr ? itemPath->GetFillMode() : Gdiplus::FillModeAlternate);
    Gdiplus::GraphicsPath newClicks(clickPath != nullptr ? clickPath->GetFillMode() : Gdiplus::FillModeAlternate);
    if (items != nullptr && (!BuildFigures(*items, itemPath->GetFillMode(), newItems) || newItems.GetPointCount() == 0))
        return false;
    if (clicks != nullptr &&
        (!BuildFigures(*clicks, clickPath->GetFillMode(), newClicks) || newClicks.GetPointCount() == 0))
        return false;
    const int itemFigures = items != nullptr ? CountFigures(*items) : CountFigures(itemPath);
    const int clickFigures = clicks != nullptr ? CountFigures(*clicks) : CountFigures(clickPath);
    if (clickFigures > 0 && itemFigures != clickFigures)
        return false;
    auto replace = [](Gdiplus::GraphicsPath* path, Gdiplus::GraphicsPath& with) {
        const Gdiplus::FillMode mode = path->GetFillMode();
        path->Reset();
        path->AddPath(&with, FALSE);
        path->SetFillMode(mode);
    };
    if (items != nullptr)
        replace(itemPath, newItems);
    if (clicks != nullptr)
        replace(clickPath, newClicks);
    return true;
}

// Removes figure `index` from an item's outline and its control points together, as a segment
// deletion does. The only segment stays (an item keeps at least one figure): false, as for an
// index past either list or a set the library would not take; both paths are then unchanged.
inline bool RemoveFigureInStep(Gdiplus::GraphicsPath* itemPath, Gdiplus::GraphicsPath* clickPath, size_t index)
{
    if (itemPath == nullptr || clickPath == nullptr)
        return false;
    const std::vector<Figure> items = ReadFigures(itemPath);
    const std::vector<Figure> clicks = ReadFigures(clickPath);
    const size_t n = std::min(items.size(), clicks.size());
    if (n <= 1 || index >= n)
        return false;
    std::vector<Figure> keepItems, keepClicks;
    for (size_t i = 0; i < n; ++i) {
        if (i == index)
            continue;
        keepItems.push_back(items[i]);
        keepClicks.push_back(clicks[i]);
    }
    return WriteFiguresInStep(itemPath, &keepItems, clickPath, &keepClicks);
}

// One figure as a path of its own; false (the path unchanged) when the library would not take it.
inline bool WriteFigure(Gdiplus::GraphicsPath* path, const Figure& figure)
{
    return WriteFigures(path, std::vector<Figure>{figure});
}

// The figure run backwards: each point ends the segment that ran from it, so it takes the kind of
// the point that followed it; the first point becomes the start and a close flag stays on the last.
inline Figure Reversed(const Figure& figure)
{
    Figure r;
    const int n = figure.Count();
    for (int j = 0; j < n; ++j) {
        const int source = n - 1 - j;
        r.points.push_back(figure.points[static_cast<size_t>(source)]);
        if (j == 0)
            r.types.push_back(Gdiplus::PathPointTypeStart);
        else
            r.types.push_back(IsBezier(figure.types[static_cast<size_t>(source + 1)])
                                  ? static_cast<Gdiplus::BYTE>(Gdiplus::PathPointTypeBezier)
                                  : static_cast<Gdiplus::BYTE>(Gdiplus::PathPointTypeLine));
    }
    if (n > 0 && IsClosing(figure.types.back()))
        r.types.back() = static_cast<Gdiplus::BYTE>(r.types.back() | Gdiplus::PathPointTypeCloseSubpath);
    return r;
}

// The duplicate rule of drawing by points: b within 0.5 of a on both axes (inclusive), in double
// precision.
inline bool WithinHalfPixel(const Gdiplus::PointF& a, const Gdiplus::PointF& b)
{
    return std::fabs(static_cast<double>(b.X) - a.X) <= 0.5 && std::fabs(static_cast<double>(b.Y) - a.Y) <= 0.5;
}

// The chord from a to b cut for Auto Segment as CutLine does (at least one piece).
inline std::vector<Gdiplus::PointF> AutoSegmentChord(const Gdiplus::PointF& a, const Gdiplus::PointF& b)
{
    const double length = std::hypot(double(b.X) - double(a.X), double(b.Y) - double(a.Y));
    return CutLine(a, b, std::max(1, AutoSegmentCount(length)));
}

} // namespace itemfigures
