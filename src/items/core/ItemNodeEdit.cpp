// CItem: the structural edits of the points edit tool at the clicked point: adding and deleting
// nodes of the item path (AllPoints mode) or control points of the click path (ControlPoints
// mode), straightening a segment and bending a straight one into a Bezier. Deletions keep every
// subpath above its minimum size and never take the ends of a subpath or a nexus; refusals the
// user must understand are shown in a message box.
#include <algorithm>

#include <wx/intl.h>

#include "archive/AppServices.h"
#include "items/core/Item.h"
#include "items/core/DirtyRect.h"
#include "items/core/ItemPathFigures.h"

using namespace Gdiplus;
using namespace itemfigures;

namespace {

const RectF kEmptyRect(0.0f, 0.0f, 0.0f, 0.0f);
const PointF kUnsetPoint(-1.0f, -1.0f);

// An item-path point nearer than this becomes the new control point.
const double kControlPointReach = 2.0;

// The outline tolerance of the clicks: 5 screen pixels at the current view's zoom.
double ClickTolerance()
{
    return 5.0 / Usable(GlobalGetZoomLevel());
}

int IndexOf(const std::vector<PointF>& points, const PointF& p)
{
    for (size_t i = 0; i < points.size(); ++i)
        if (Same(points[i], p))
            return static_cast<int>(i);
    return -1;
}

// Removes point j of a figure keeping its Bezier segments valid (and its close flag on the new
// last point); false when the point cannot go.
bool RemoveFromFigure(CUtilities& u, Figure& f, int j)
{
    const int count = f.Count();
    if (j < 0 || j >= count)
        return false;
    const bool closing = IsClosing(f.types.back());
    const int remaining = u.DeletePointFromArray(f.points.data(), f.types.data(), j, count, nullptr);
    if (remaining >= count || remaining < 0)
        return false;
    f.points.resize(static_cast<size_t>(remaining));
    f.types.resize(static_cast<size_t>(remaining));
    if (closing && !f.Empty())
        f.types.back() = BYTE(f.types.back() | PathPointTypeCloseSubpath);
    return true;
}

// First and last index of the figure of the whole-path arrays that holds index i.
void FigureSpan(const std::vector<BYTE>& types, int i, int& first, int& last)
{
    const int n = static_cast<int>(types.size());
    first = i;
    while (first > 0 && !IsStart(types[size_t(first)]))
        --first;
    last = i;
    while (last + 1 < n && !IsStart(types[size_t(last) + 1]))
        ++last;
}

} // namespace

// ---------------------------------------------------------------- adding

bool CItem::AddNode(PointF point)
{
    ClearPointAndSegmentSelection();
    GraphicsPath* itemPath = GetItemPath();
    if (itemPath == nullptr || !PathOutlineContainsPoint(itemPath, point, ClickTolerance()))
        return false;
    const PointEditPointType mode = appData.GetPointEditPointType();
    if (mode == POINT_EDIT_CONTROL_POINTS) {
        if (!AddNodeControl(point)) {
            AddNodeIndividual(point, itemPath, IsClosedPath(), GetPenWidth(), false);
            if (!AddNodeControl(point))
                return false;
        }
    } else if (mode == POINT_EDIT_ALL_POINTS) {
        if (!AddNodeIndividual(point, itemPath, IsClosedPath(), GetPenWidth(), false))
            return false;
    } else {
        return false;
    }
    PathsEdited();
    return true;
}

bool CItem::AddNodeControl(PointF point)
{
    const std::vector<Figure> items = ReadFigures(GetItemPath());
    std::vector<Figure> clicks = ReadFigures(clickPath);
    bool succeeded = false;
    for (size_t k = 0; k < items.size() && k < clicks.size() && !succeeded; ++k) {
        const Figure& item = items[k];
        Figure click = clicks[k];
        const int n = item.Count();
        const int j = NearestPoint(item.points, point);
        if (j < 0 || Distance(item.points[size_t(j)], point) >= kControlPointReach)
            continue;
        if (HasPoint(click.points, item.points[size_t(j)]))
            continue;

        // A Bezier point stands for a node of its segment: a first handle for the node before
        // it, a second handle for the node after it.
        int node = j;
        const int position = BezierPosition(item.types.data(), n, j);
        if (position == 1)
            node = j - 1;
        else if (position == 2)
            node = j + 1;
        if (node < 0 || node >= n)
            continue;
        const PointF added = item.points[size_t(node)];
        // A node that is a control point already is not added twice.
        if (node != j && HasPoint(click.points, added))
            continue;

        // Its place: before the control point met first walking forwards (wrapping round).
        int at = -1;
        for (int step = 0; step < n && at < 0; ++step)
            at = IndexOf(click.points, item.points[size_t((node + step) % n)]);
        if (at < 0)
            continue;
        if (at == 0)
            at = click.Count();
        // A line point inside a Bezier of the click path would break the curve: not there.
        if (at < click.Count() && IsBezier(click.types[size_t(at)]))
            continue;

        if (!click.Empty())
            click.types.back() = BYTE(click.types.back() & ~PathPointTypeCloseSubpath);
        click.points.insert(click.points.begin() + at, added);
        click.types.insert(click.types.begin() + at, BYTE(PathPointTypeLine));
        if (click.Count() < 2)
            continue;
        clicks[k] = click;
        succeeded = true;
    }
    if (succeeded && !WriteFiguresInStep(GetItemPath(), nullptr, clickPath, &clicks))
        return false;
    return succeeded;
}

// ---------------------------------------------------------------- deleting

bool CItem::DeleteNode(PointF point, RectF* dirty)
{
    RectF extent = GetBounds(false);
    AddAutoLabelRect(&extent);
    bool deleted = false;
    const PointEditPointType mode = appData.GetPointEditPointType();
    if (mode == POINT_EDIT_CONTROL_POINTS)
        deleted = DeleteControlPoint(point);
    else if (mode == POINT_EDIT_ALL_POINTS)
        deleted = DeleteIndividualPoint(point);
    // Branches mode deletes nothing, but the caller still gets the extent.
    AddDirtyRect(extent, GetBounds(false));
    AddAutoLabelRect(&extent);
    if (dirty != nullptr)
        *dirty = extent;
    return deleted;
}

bool CItem::DeleteControlPoint(PointF point)
{
    ClearPointAndSegmentSelection();
    std::vector<PointF> points;
    std::vector<BYTE> types;
    ReadAll(clickPath, points, types);
    const int n = static_cast<int>(points.size());
    if (n == 0)
        return false;
    if (!(n > 3 || (n == 3 && !IsClosedPath()))) {
        AppServices().ShowMessage(
            wxString::Format(_("Cannot delete point. Shape cannot have less than %d control points."), n));
        return false;
    }
    const int i = NearestPoint(points, point);
    if (!IsOverPointEdit(point, points[size_t(i)], POINT_EDIT_CONTROL_POINTS))
        return false;
    if (pathType == PATH_KIND_OPEN) {
        std::vector<PointF> nexuses;
        GetNexuses(&nexuses);
        if (HasPoint(nexuses, points[size_t(i)]))
            return false;   // where branches meet
    }
    int first = 0, last = 0;
    FigureSpan(types, i, first, last);
    if (i == first || i == last) {
        AppServices().ShowMessage(IsClosedPath() ? _("Cannot delete start control point.")
                                                 : _("Cannot delete branch control endpoints."));
        return false;
    }
    const int remaining = DeletePointFromArray(points.data(), types.data(), i, n, nullptr);
    if (remaining >= n || remaining < 2)
        return false;
    const std::vector<Figure> clicks = FiguresOf(points, types, size_t(remaining));
    if (!WriteFiguresInStep(GetItemPath(), nullptr, clickPath, &clicks))
        return false;

    PathsEdited();
    PreRenderItem(false, wxString(), kEmptyRect);
    return true;
}

bool CItem::DeleteIndividualPoint(PointF point)
{
    ClearPointAndSegmentSelection();
    GraphicsPath* itemPath = GetItemPath();
    std::vector<PointF> points;
    std::vector<BYTE> types;
    ReadAll(itemPath, points, types);
    const int n = static_cast<int>(points.size());
    if (n == 0)
        return false;

    const int c = FindClosestCuspInArray(points.data(), types.data(), n, point, CSelectedSegment(), kUnsetPoint);
    if (c < 0 || c >= n)
        return false;
    const int nodes = GetNumberOfCuspsInSubPath(points.data(), types.data(), n, c);
    const bool closed = IsClosedPath();
    if (closed ? nodes <= 4 : nodes <= 2) {
        AppServices().ShowMessage(closed ? _("Cannot delete point. Shape cannot have less than 3 points.")
                                         : _("Cannot delete point. Branch cannot have less than 2 points."));
        return false;
    }
    const bool open = pathType == PATH_KIND_OPEN;
    std::vector<PointF> nexuses;
    if (open)
        GetNexuses(&nexuses);
    auto isNexus = [&](int j) { return open && HasPoint(nexuses, points[size_t(j)]); };
    if (!IsOverPointEdit(point, points[size_t(c)], POINT_EDIT_ALL_POINTS) || isNexus(c))
        return false;

    PointF removed = kUnsetPoint;
    int remaining = DeletePointFromArray(points.data(), types.data(), c, n, &removed);
    if (remaining == n && c < n - 2) {
        // A handle that cannot go alone: the point after it, else the point before it.
        const int next = c + 1;
        if (!isNexus(next) && IsOverPointEdit(point, points[size_t(next)], POINT_EDIT_ALL_POINTS))
            remaining = DeletePointFromArray(points.data(), types.data(), next, n, &removed);
        if (remaining == n && c > 0) {
            const int previous = c - 1;
            if (isNexus(previous) || !IsOverPointEdit(point, points[size_t(previous)], POINT_EDIT_ALL_POINTS))
                return false;
            remaining = DeletePointFromArray(points.data(), types.data(), previous, n, &removed);
        }
    }
    if (remaining >= n || remaining < 2)
        return false;
    const std::vector<Figure> items = FiguresOf(points, types, size_t(remaining));

    // The click path follows: the control point on the removed point goes, or takes the new end.
    std::vector<Figure> clicks = ReadFigures(clickPath);
    bool clickChanged = false;
    for (size_t k = 0; k < clicks.size() && !clickChanged; ++k) {
        Figure& click = clicks[k];
        const int j = IndexOf(click.points, removed);
        if (j < 0)
            continue;
        clickChanged = true;
        const int last = click.Count() - 1;
        if (j > 0 && j < last) {
            RemoveFromFigure(*this, click, j);
        } else if (k < items.size() && j == 0) {
            const PointF start = items[k].points.front();
            click.points[0] = start;
            if (click.Count() > 1 && Same(click.points[1], start))
                RemoveFromFigure(*this, click, 1);
        } else if (k < items.size()) {
            const PointF end = items[k].points.back();
            if (j > 0 && Same(click.points[size_t(j) - 1], end))
                RemoveFromFigure(*this, click, j);
            else
                click.points[size_t(j)] = end;
        }
    }
    size_t total = 0;
    for (const Figure& f : clicks)
        total += f.points.size();
    // Both paths change together or not at all.
    if (!WriteFiguresInStep(itemPath, &items, clickPath, clickChanged && total >= 2 ? &clicks : nullptr))
        return false;

    PathsEdited();
    PreRenderItem(false, wxString(), kEmptyRect);
    return true;
}

// ---------------------------------------------------------------- straightening and bending

bool CItem::EditFigureAt(GraphicsPath* itemPath, PointF point, bool (CItem::*edit)(PointF, GraphicsPath*))
{
    std::vector<Figure> items = ReadFigures(itemPath);
    bool changed = false;
    for (Figure& f : items) {
        GraphicsPath subpath(f.points.data(), f.types.data(), f.Count(), FillModeAlternate);
        if (!PathOutlineContainsPoint(&subpath, point, GetPenWidth()))
            continue;
        changed = (this->*edit)(point, &subpath);
        if (changed)
            f = ReadFigure(&subpath);
        break;
    }
    if (!changed || !WriteFiguresInStep(itemPath, &items, clickPath, nullptr))
        return false;
    PathsEdited();
    return true;
}

bool CItem::MakeLine(PointF point, RectF* dirty)
{
    ClearPointAndSegmentSelection();
    GraphicsPath* itemPath = GetItemPath();
    if (itemPath == nullptr || !PathOutlineContainsPoint(itemPath, point, ClickTolerance()))
        return false;
    RectF extent = GetBounds(false);
    if (!EditFigureAt(itemPath, point, &CItem::MakeLineSubPath))
        return false;
    const RectF after = GetBounds(false);
    PreRenderItem(false, wxString(), kEmptyRect);
    PreRenderCombined(false, wxString(), kEmptyRect, false);
    AddDirtyRect(extent, after);
    if (dirty != nullptr)
        *dirty = extent;
    return true;
}

bool CItem::MakeLineSubPath(PointF point, GraphicsPath* subpath)
{
    Figure f = ReadFigure(subpath);
    const int n = f.Count();
    if (n == 0)
        return true;
    int s = -1, e = -1;
    FindSelectedSegment(point, f.points.data(), f.types.data(), n, IsClosedPath(), GetPenWidth(), s, e);
    if (s < 0 || e >= n || e <= s)
        return true;
    f.points.erase(f.points.begin() + s + 1, f.points.begin() + e);
    f.types.erase(f.types.begin() + s + 1, f.types.begin() + e);
    BYTE& end = f.types[size_t(s) + 1];
    if (IsBezier(end))
        end = WithKind(end, PathPointTypeLine);
    WriteFigure(subpath, f);   // a figure the library refuses leaves the subpath as it was
    return true;
}

bool CItem::MakeCurve(PointF point)
{
    ClearPointAndSegmentSelection();
    GraphicsPath* itemPath = GetItemPath();
    if (itemPath == nullptr || !PathOutlineContainsPoint(itemPath, point, ClickTolerance()))
        return false;
    if (!EditFigureAt(itemPath, point, &CItem::MakeCurveSubPath))
        return false;
    PreRenderItem(false, wxString(), kEmptyRect);
    PreRenderCombined(false, wxString(), kEmptyRect, false);
    SelectSegment(point);   // ready to be dragged at once
    return true;
}

bool CItem::MakeCurveSubPath(PointF point, GraphicsPath* subpath)
{
    Figure f = ReadFigure(subpath);
    const int n = f.Count();
    if (n == 0)
        return false;
    int s = -1, e = -1;
    FindSelectedSegment(point, f.points.data(), f.types.data(), n, IsClosedPath(), GetPenWidth(), s, e);
    if (s < 0 || e >= n || e - s != 1)
        return false;
    const PointF a = f.points[size_t(s)], b = f.points[size_t(e)];
    const PointF third1(a.X + (b.X - a.X) / 3.0f, a.Y + (b.Y - a.Y) / 3.0f);
    const PointF third2(a.X + 2.0f * (b.X - a.X) / 3.0f, a.Y + 2.0f * (b.Y - a.Y) / 3.0f);
    f.points.insert(f.points.begin() + s + 1, {third1, third2});
    f.types.insert(f.types.begin() + s + 1, {BYTE(PathPointTypeBezier), BYTE(PathPointTypeBezier)});
    f.types[size_t(s) + 3] = WithKind(f.types[size_t(s) + 3], PathPointTypeBezier);
    return WriteFigure(subpath, f);
}
