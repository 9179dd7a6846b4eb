// CItem: merging another item of the same kind into this one. Closed outlines are combined by a
// boolean operation that keeps their Bezier segments (CBooleanPath); open paths take the other
// item's lines in as further subpaths, every crossing becoming a node of both lines and of the
// click path.
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "geometry/BooleanPath.h"
#include "items/Item.h"

using namespace Gdiplus;

namespace {

const RectF kEmptyRect(0.0f, 0.0f, 0.0f, 0.0f);
const RectF kStaleBounds(-1.0f, -1.0f, 0.0f, 0.0f);

// Flatness of the copies on which open paths' crossings are found.
constexpr REAL kCrossingFlatness = 0.25f;
// How near a crossing must lie to a line for a node to go in there: 1 on closed outlines; on
// open lines 5, since the outline test reads the line flattened at 2.0 and holds half the
// tolerance across it (a tolerance of 0 holds no point at all, and no crossing would get its
// node).
constexpr double kClosedNodeTolerance = 1.0;
constexpr double kOpenNodeTolerance = 5.0;
// An item-path point nearer than this to a crossing becomes the new control point.
constexpr double kControlPointReach = 2.0;

using Figures = std::vector<std::unique_ptr<GraphicsPath>>;

bool IsBezierType(BYTE type)
{
    return (type & PathPointTypePathTypeMask) == PathPointTypeBezier;
}

// The width that applies to subpath index: its entry; past the end of a shorter list the last
// entry; the fallback for an empty list.
double WidthAt(const std::vector<int>& widths, size_t index, double fallback)
{
    if (widths.empty())
        return fallback;
    return static_cast<double>(index < widths.size() ? widths[index] : widths.back());
}

// x moves onto the end point when it lies closer than the width; a width of 0 (or less, or not a
// number) snaps nothing.
void SnapToEnd(PointF& x, const PointF& end, double width)
{
    if (!(width > 0.0))
        return;
    if (CUtilities::GetLineLength(x, end) < width)
        x = end;
}

// One new path per figure of the path, in order.
Figures SplitFigures(CUtilities& tools, GraphicsPath* path)
{
    std::vector<std::vector<PointF>> points;
    std::vector<std::vector<BYTE>> types;
    tools.GetPathDataFromMultiPath(path, points, types);
    Figures figures;
    for (size_t k = 0; k < points.size(); ++k)
        figures.push_back(std::make_unique<GraphicsPath>(points[k].data(), types[k].data(),
                                                         static_cast<INT>(points[k].size()), path->GetFillMode()));
    return figures;
}

// The first point and the last point of a figure.
bool FigureEnds(GraphicsPath* figure, PointF& first, PointF& last)
{
    const INT count = figure->GetPointCount();
    if (count <= 0)
        return false;
    std::vector<PointF> points(static_cast<size_t>(count));
    figure->GetPathPoints(points.data(), count);
    first = points.front();
    last = points.back();
    return true;
}

// A width list fitted to count subpaths: a list shorter than its subpaths continues with its last
// entry, an empty one takes the fallback widths.
std::vector<int> FitWidths(const std::vector<int>& list, size_t count, const std::vector<int>& fallback)
{
    std::vector<int> out;
    for (size_t k = 0; k < count; ++k)
        out.push_back(!list.empty() ? (k < list.size() ? list[k] : list.back()) : fallback[k]);
    return out;
}

// The width list of a merged item: this item's list, then the other's, each fitted to its
// subpaths so that every subpath keeps its own width. Both lists empty stays empty (the pen
// width applies to all).
std::vector<int> JoinWidths(const std::vector<int>& own, size_t ownCount, const std::vector<int>& ownFallback,
                            const std::vector<int>& other, size_t otherCount, const std::vector<int>& otherFallback)
{
    if (own.empty() && other.empty())
        return {};
    std::vector<int> joined = FitWidths(own, ownCount, ownFallback);
    const std::vector<int> tail = FitWidths(other, otherCount, otherFallback);
    joined.insert(joined.end(), tail.begin(), tail.end());
    return joined;
}

// The whole-number width the record keeps for a pen width.
int RecordWidth(double width)
{
    if (!std::isfinite(width))
        return 0;
    if (width > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (width < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return static_cast<int>(std::lround(width));
}

// Makes the item-path point nearest the crossing a control point of the click path: subpath by
// subpath, the first item subpath with a point nearer than 2 units that is not yet a click point
// of the matching click subpath gets it (a Bezier handle stands for its node), inserted before
// the click point that the item subpath meets next.
// TODO: replace by CItem::AddNodeControl once the point editing (adding nodes and control
// points) is built; this stand-in follows the same steps.
bool AddControlPointAt(CUtilities& tools, GraphicsPath* itemPath, GraphicsPath* clickPath, const PointF& crossing)
{
    std::vector<std::vector<PointF>> itemPoints, clickPoints;
    std::vector<std::vector<BYTE>> itemTypes, clickTypes;
    tools.GetPathDataFromMultiPath(itemPath, itemPoints, itemTypes);
    tools.GetPathDataFromMultiPath(clickPath, clickPoints, clickTypes);

    auto findClick = [](const std::vector<PointF>& list, const PointF& p) -> int {
        for (size_t k = 0; k < list.size(); ++k)
            if (list[k].X == p.X && list[k].Y == p.Y)
                return static_cast<int>(k);
        return -1;
    };

    bool added = false;
    for (size_t k = 0; k < itemPoints.size() && k < clickPoints.size() && !added; ++k) {
        const std::vector<PointF>& points = itemPoints[k];
        const std::vector<BYTE>& types = itemTypes[k];
        std::vector<PointF>& clicks = clickPoints[k];
        std::vector<BYTE>& clickKinds = clickTypes[k];
        if (points.empty() || clicks.empty())
            continue;
        size_t nearest = 0;
        double best = std::numeric_limits<double>::infinity();
        for (size_t m = 0; m < points.size(); ++m) {
            const double d = CUtilities::GetLineLengthSquared(points[m], crossing);
            if (d < best) {
                best = d;
                nearest = m;
            }
        }
        if (!(std::sqrt(best) < kControlPointReach))
            continue;
        if (findClick(clicks, points[nearest]) >= 0)
            continue;

        size_t node = nearest;
        if (IsBezierType(types[nearest])) {
            // Within its Bezier run: a first handle stands for the node before it, a second
            // handle for the node after it.
            size_t runStart = nearest;
            while (runStart > 0 && IsBezierType(types[runStart]))
                --runStart;
            const size_t position = (nearest - runStart) % 3;
            if (position == 1)
                node = nearest - 1;
            else if (position == 2 && nearest + 1 < points.size())
                node = nearest + 1;
        }
        int insertAt = -1;
        for (size_t step = 1; step <= points.size() && insertAt < 0; ++step)
            insertAt = findClick(clicks, points[(node + step) % points.size()]);
        if (insertAt < 0)
            continue;
        clickKinds.back() = static_cast<BYTE>(clickKinds.back() & ~PathPointTypeCloseSubpath);
        const size_t at = insertAt == 0 ? clicks.size() : static_cast<size_t>(insertAt);
        clicks.insert(clicks.begin() + static_cast<std::ptrdiff_t>(at), points[node]);
        clickKinds.insert(clickKinds.begin() + static_cast<std::ptrdiff_t>(at), BYTE(PathPointTypeLine));
        added = clicks.size() >= 2;
    }
    if (!added)
        return false;

    const FillMode fillMode = clickPath->GetFillMode();
    clickPath->Reset();
    clickPath->SetFillMode(fillMode);
    for (size_t k = 0; k < clickPoints.size(); ++k) {
        GraphicsPath figure(clickPoints[k].data(), clickTypes[k].data(), static_cast<INT>(clickPoints[k].size()),
                            fillMode);
        clickPath->AddPath(&figure, FALSE);
    }
    return true;
}

} // namespace

bool CItem::Merge(CItem* other, BooleanPathOperation operation, wxProgressDialog* progress)
{
    if (other == nullptr)
        return false;
    if (pathType == PATH_KIND_CLOSED) {
        if (!MergePath(other->GetItemPath(), other->GetItemClickPath(), operation, progress))
            return false;
    } else {
        MergeOpenPath(other->GetItemPath(), other->GetItemClickPath(), other->GetPathStartWidths(),
                      other->GetPathEndWidths(), other->GetPenWidth());
    }
    cachedBounds = kStaleBounds;
    geometryDirty = true;
    RecomputeBoundingBox();
    PreRenderItem(false, wxString(), kEmptyRect);
    PreRenderCombined(false, wxString(), kEmptyRect, false);
    return true;
}

void CItem::MoveChildren(CItem*) {}

bool CItem::MergePath(GraphicsPath* otherPath, GraphicsPath* otherClickPath, BooleanPathOperation operation,
                      wxProgressDialog* progress)
{
    GraphicsPath* itemPath = GetItemPath();
    if (itemPath == nullptr || otherPath == nullptr)
        return false;
    GraphicsPath merged, mergedClick;
    {
        CBooleanPath boolean(itemPath, otherPath, operation, clickPath, otherClickPath, progress);
        boolean.GetMergedPath(&merged, &mergedClick);
    }
    // Nothing left (disjoint areas intersected, an area taken away whole): this item stays.
    if (merged.GetPointCount() <= 0 || mergedClick.GetPointCount() <= 0)
        return false;

    const FillMode fillMode = itemPath->GetFillMode();
    itemPath->Reset();
    itemPath->SetFillMode(fillMode);
    itemPath->AddPath(&merged, FALSE);
    const FillMode clickFillMode = clickPath->GetFillMode();
    clickPath->Reset();
    clickPath->SetFillMode(clickFillMode);
    clickPath->AddPath(&mergedClick, FALSE);
    geometryDirty = true;
    return true;
}

void CItem::MergeOpenPath(GraphicsPath* otherPath, GraphicsPath* otherClickPath, std::vector<int> otherStartWidths,
                          std::vector<int> otherEndWidths, double otherPenWidth)
{
    GraphicsPath* itemPath = GetItemPath();
    if (itemPath == nullptr || otherPath == nullptr)
        return;

    // Crossings are looked for on flattened copies only.
    std::unique_ptr<GraphicsPath> flatOwn(itemPath->Clone());
    std::unique_ptr<GraphicsPath> flatOther(otherPath->Clone());
    flatOwn->Flatten(nullptr, kCrossingFlatness);
    flatOther->Flatten(nullptr, kCrossingFlatness);
    std::vector<std::vector<PointF>> ownLines, otherLines;
    GetPointsFromMultiPath(flatOwn.get(), ownLines);
    GetPointsFromMultiPath(flatOther.get(), otherLines);

    // The other's paths are copied before anything changes (the other may be this item).
    Figures ownFigures = SplitFigures(*this, itemPath);
    Figures otherFigures = SplitFigures(*this, otherPath);
    std::unique_ptr<GraphicsPath> otherClicks(otherClickPath != nullptr ? otherClickPath->Clone() : nullptr);

    const std::vector<int> startWidths = GetPathStartWidths();
    const std::vector<int> endWidths = GetPathEndWidths();
    const double penWidth = GetPenWidth();
    const bool closed = pathType == PATH_KIND_CLOSED;

    std::vector<PointF> crossings;
    for (size_t i = 0; i < ownFigures.size() && i < ownLines.size(); ++i) {
        for (size_t j = 0; j < otherFigures.size() && j < otherLines.size(); ++j) {
            std::vector<PointF> found;
            FindIntersectionPolygons(ownLines[i], otherLines[j], found);
            for (PointF x : found) {
                const double ownStart = WidthAt(startWidths, i, penWidth);
                const double ownEnd = WidthAt(endWidths, i, ownStart);
                const double otherStart = WidthAt(otherStartWidths, j, otherPenWidth);
                const double otherEnd = WidthAt(otherEndWidths, j, otherStart);
                PointF first, last;
                if (FigureEnds(ownFigures[i].get(), first, last)) {
                    SnapToEnd(x, first, ownStart);
                    SnapToEnd(x, last, ownEnd);
                }
                if (FigureEnds(otherFigures[j].get(), first, last)) {
                    SnapToEnd(x, first, otherStart);
                    SnapToEnd(x, last, otherEnd);
                }
                const double tolerance = closed ? kClosedNodeTolerance : kOpenNodeTolerance;
                AddNodeIndividual(x, ownFigures[i].get(), true, tolerance, penWidth != 0.0);
                AddNodeIndividual(x, otherFigures[j].get(), true, tolerance, penWidth != 0.0);
                crossings.push_back(x);
            }
        }
    }

    if (otherClicks)
        clickPath->AddPath(otherClicks.get(), FALSE);

    const FillMode fillMode = itemPath->GetFillMode();
    itemPath->Reset();
    itemPath->SetFillMode(fillMode);
    for (const auto& figure : ownFigures)
        itemPath->AddPath(figure.get(), FALSE);
    for (const auto& figure : otherFigures)
        itemPath->AddPath(figure.get(), FALSE);

    // Each subpath keeps its widths; an empty end list means the start widths.
    const std::vector<int> ownPen(ownFigures.size(), RecordWidth(penWidth));
    const std::vector<int> otherPen(otherFigures.size(), RecordWidth(otherPenWidth));
    SetPathStartWidths(JoinWidths(startWidths, ownFigures.size(), ownPen, otherStartWidths, otherFigures.size(),
                                  otherPen));
    SetPathEndWidths(JoinWidths(endWidths, ownFigures.size(), FitWidths(startWidths, ownFigures.size(), ownPen),
                                otherEndWidths, otherFigures.size(),
                                FitWidths(otherStartWidths, otherFigures.size(), otherPen)));

    for (const PointF& x : crossings)
        AddControlPointAt(*this, itemPath, clickPath, x);
}
