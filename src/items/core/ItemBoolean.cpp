// CItem: merging another item of the same kind into this one. Closed outlines are combined by a
// boolean operation that keeps their Bezier segments (CBooleanPath); open paths take the other
// item's lines in as further subpaths, every crossing becoming a node of both lines and of the
// click path.
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "geometry/BooleanPath.h"
#include "items/core/Item.h"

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

using Figures = std::vector<std::unique_ptr<GraphicsPath>>;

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
        AddNodeControl(x);
}
