// CItem: the branches of open items (subpaths that meet at nexuses): splitting a subpath in two,
// joining two branches at their nexus, deleting a branch, attaching a newly drawn path to a
// subpath; and the outline following of the creation and partition tools. The per-subpath start
// and end width lists are kept in step with the subpaths; a list shorter than the subpaths
// continues with its last width.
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

// A junction nearer than this to a node of the segment snaps to the node.
const double kJunctionSnap = 7.5;

// The zoom of the application's current view (1 without one).
double CurrentZoom()
{
    return Usable(GlobalGetZoomLevel());
}

// Whether every point of the figure lies on its first (a part without length).
bool Degenerate(const Figure& f)
{
    return std::all_of(f.points.begin(), f.points.end(), [&](const PointF& p) { return Same(p, f.points.front()); });
}

// Drops line points that repeat the point before them (the way along a subpath repeats a node
// where the split point lies on it), keeping a close flag.
void DropRepeats(Figure& f)
{
    for (size_t j = f.points.size(); j-- > 1;) {
        if (!Same(f.points[j], f.points[j - 1]) || !IsLine(f.types[j]))
            continue;
        if (IsClosing(f.types[j]))
            f.types[j - 1] = BYTE(f.types[j - 1] | PathPointTypeCloseSubpath);
        f.points.erase(f.points.begin() + long(j));
        f.types.erase(f.types.begin() + long(j));
    }
}

// The width of subpath k: its entry, or the last entry for a list shorter than the subpaths.
// The list must not be empty.
int WidthAt(const std::vector<int>& widths, size_t k)
{
    return k < widths.size() ? widths[k] : widths.back();
}

// The figures in reverse order, each run backwards.
std::vector<Figure> ReversedAll(const std::vector<Figure>& figures)
{
    std::vector<Figure> out;
    for (auto it = figures.rbegin(); it != figures.rend(); ++it)
        out.push_back(Reversed(*it));
    return out;
}

// Appends the figure; with connect the figure continues the last one (unless that is closed),
// its first point dropped where it repeats the last point.
void Append(std::vector<Figure>& out, const Figure& added, bool connect)
{
    if (added.Empty())
        return;
    if (!connect || out.empty() || out.back().Empty() || IsClosing(out.back().types.back())) {
        out.push_back(added);
        return;
    }
    Figure& last = out.back();
    size_t from = 0;
    if (Same(last.points.back(), added.points.front()))
        from = 1;
    for (size_t j = from; j < added.points.size(); ++j) {
        last.points.push_back(added.points[j]);
        last.types.push_back(j == 0 ? static_cast<BYTE>(PathPointTypeLine) : added.types[j]);
    }
}

// The click polyline of a part of a split subpath: its first point, every point of it that is a
// control point of the split subpath, its last point; no entry repeating the one before it.
Figure ClickPolyline(const Figure& part, const std::vector<PointF>& controls)
{
    Figure out;
    if (part.Empty())
        return out;
    auto add = [&](const PointF& p) {
        if (!out.Empty() && Same(out.points.back(), p))
            return;
        out.types.push_back(out.Empty() ? static_cast<BYTE>(PathPointTypeStart) : static_cast<BYTE>(PathPointTypeLine));
        out.points.push_back(p);
    };
    add(part.points.front());
    for (const PointF& p : part.points)
        if (HasPoint(controls, p))
            add(p);
    add(part.points.back());
    return out;
}

} // namespace

// ---------------------------------------------------------------- splitting and joining

void CItem::GetOpenPathSegment(GraphicsPath* itemPath1, GraphicsPath* itemPath2, GraphicsPath* clickPath1,
                               GraphicsPath* clickPath2, std::vector<int>* startWidths1,
                               std::vector<int>* startWidths2, std::vector<int>* endWidths1,
                               std::vector<int>* endWidths2, PointF point)
{
    GraphicsPath* itemPath = GetItemPath();
    if (itemPath == nullptr)
        return;
    const std::vector<int> starts = GetPathStartWidths();
    const std::vector<int> ends = GetPathEndWidths();
    const std::vector<Figure> items = ReadFigures(itemPath);
    const std::vector<Figure> clicks = ReadFigures(clickPath);
    const double pen = GetPenWidth();

    size_t split = items.size();
    for (size_t k = 0; k < items.size(); ++k) {
        const Figure& f = items[k];
        GraphicsPath subpath(f.points.data(), f.types.data(), f.Count(), FillModeAlternate);
        if (PathHitTest(&subpath, point, static_cast<float>(pen + 5.0))) {
            split = k;
            break;
        }
    }
    if (split == items.size())
        return;

    // The two parts of the split subpath, either side of the point.
    const Figure& f = items[split];
    GraphicsPath subpath(f.points.data(), f.types.data(), f.Count(), FillModeAlternate);
    GraphicsPath part1, part2;
    if (!Same(point, f.points.front()))
        GetPathSegmentFromSubPath(&subpath, &part1, nullptr, f.points.front(), point, IsClosedPath(), pen);
    if (!Same(point, f.points.back()))
        GetPathSegmentFromSubPath(&subpath, &part2, nullptr, point, f.points.back(), IsClosedPath(), pen);
    Figure first = ReadFigure(&part1), second = ReadFigure(&part2);
    DropRepeats(first);
    DropRepeats(second);
    if (!first.Empty() && Degenerate(first))
        first = Figure();
    if (!second.Empty() && Degenerate(second))
        second = Figure();

    std::vector<Figure> items1, items2, clicks1, clicks2;
    std::vector<int> s1, s2, e1, e2;
    if (!starts.empty()) {
        s1.push_back(WidthAt(starts, split));
        s2.push_back(WidthAt(starts, split));
    }
    if (!ends.empty()) {
        e1.push_back(WidthAt(ends, split));
        e2.push_back(WidthAt(ends, split));
    }
    const std::vector<PointF> controls = split < clicks.size() ? clicks[split].points : std::vector<PointF>();
    items1.push_back(first);
    clicks1.push_back(ClickPolyline(first, controls));
    items2.push_back(second);
    clicks2.push_back(ClickPolyline(second, controls));

    // The subpaths connected to the first part go with it, the rest with the second.
    std::vector<char> inFirst(items.size(), 0);
    inFirst[split] = 1;
    std::vector<PointF> firstPoints = first.points;
    for (bool added = !first.Empty(); added;) {
        added = false;
        for (size_t k = 0; k < items.size() && !added; ++k) {
            const Figure& other = items[k];
            if (inFirst[k] || other.Empty())
                continue;
            const PointF head = items1.front().points.front();
            const PointF tail = items1.back().points.back();
            if (!HasPoint(firstPoints, other.points.front()) && !HasPoint(firstPoints, other.points.back())
                && !HasPoint(other.points, head) && !HasPoint(other.points, tail))
                continue;
            inFirst[k] = 1;
            added = true;
            items1.push_back(other);
            clicks1.push_back(k < clicks.size() ? clicks[k] : Figure());
            firstPoints.insert(firstPoints.end(), other.points.begin(), other.points.end());
            if (!starts.empty())
                s1.push_back(WidthAt(starts, k));
            if (!ends.empty())
                e1.push_back(WidthAt(ends, k));
        }
    }
    for (size_t k = 0; k < items.size(); ++k) {
        if (inFirst[k])
            continue;
        items2.push_back(items[k]);
        clicks2.push_back(k < clicks.size() ? clicks[k] : Figure());
        if (!starts.empty())
            s2.push_back(WidthAt(starts, k));
        if (!ends.empty())
            e2.push_back(WidthAt(ends, k));
    }

    if (first.Empty()) {
        items1.clear();
        clicks1.clear();
    }
    if (second.Empty()) {
        items2.clear();
        clicks2.clear();
    }
    WriteFigures(itemPath1, items1);
    WriteFigures(itemPath2, items2);
    WriteFigures(clickPath1, clicks1);
    WriteFigures(clickPath2, clicks2);
    if (startWidths1 != nullptr)
        *startWidths1 = s1;
    if (startWidths2 != nullptr)
        *startWidths2 = s2;
    if (endWidths1 != nullptr)
        *endWidths1 = e1;
    if (endWidths2 != nullptr)
        *endWidths2 = e2;
}

bool CItem::CreateBranch(PointF point)
{
    GraphicsPath item1, item2, click1, click2;
    std::vector<int> s1, s2, e1, e2;
    GetOpenPathSegment(&item1, &item2, &click1, &click2, &s1, &s2, &e1, &e2, point);
    if (item1.GetPointCount() == 0 || item2.GetPointCount() == 0)
        return false;

    // The split point is now a nexus: the end of one subpath and the start of the next.
    GraphicsPath newItemPath, newClickPath;
    for (GraphicsPath* part : {&item1, &item2})
        newItemPath.AddPath(part, FALSE);
    for (GraphicsPath* part : {&click1, &click2})
        if (part->GetPointCount() > 0)
            newClickPath.AddPath(part, FALSE);
    // Both parts whole, and a control figure for every item figure, or the split is refused.
    const int itemFigures = CountFigures(&newItemPath);
    if (itemFigures != CountFigures(&item1) + CountFigures(&item2)
        || (CountFigures(clickPath) > 0 && CountFigures(&newClickPath) != itemFigures))
        return false;
    s1.insert(s1.end(), s2.begin(), s2.end());
    e1.insert(e1.end(), e2.begin(), e2.end());
    SetPathStartWidths(s1);
    SetPathEndWidths(e1);
    SetBothItemPaths(&newItemPath, newClickPath.GetPointCount() > 0 ? &newClickPath : nullptr);
    // The whole-path indexes of a selected segment or point no longer match the figures.
    ClearPointAndSegmentSelection();

    PathsEdited();
    PreRenderItem(false, wxString(), kEmptyRect);
    PreRenderCombined(false, wxString(), kEmptyRect, false);
    return true;
}

bool CItem::JoinBranch(PointF point)
{
    std::vector<PointF> nexuses;
    GetNexuses(&nexuses);
    if (nexuses.empty())
        return false;
    size_t nearest = 0;
    for (size_t i = 1; i < nexuses.size(); ++i)
        if (SquaredDistance(nexuses[i], point) < SquaredDistance(nexuses[nearest], point))
            nearest = i;
    const PointF nexus = nexuses[nearest];
    if (!IsOverPointEdit(point, nexus, POINT_EDIT_BRANCHES))
        return false;

    GraphicsPath* itemPath = GetItemPath();
    std::vector<Figure> items = ReadFigures(itemPath);
    std::vector<Figure> clicks = ReadFigures(clickPath);
    int continuing = -1, ending = -1;
    for (size_t k = 0; k < clicks.size(); ++k) {
        if (clicks[k].Empty())
            continue;
        if (Same(clicks[k].points.front(), nexus))
            continuing = static_cast<int>(k);
        else if (Same(clicks[k].points.back(), nexus))
            ending = static_cast<int>(k);
    }
    if (continuing < 0 || ending < 0) {
        AppServices().ShowMessage(_("Cannot join 3-way branches."));
        return false;
    }
    if (static_cast<size_t>(continuing) >= items.size() || static_cast<size_t>(ending) >= items.size())
        return false;   // item and click paths out of step

    // The continuing branch, after its first point, carries on the ending one.
    auto carryOn = [](Figure& into, const Figure& from) {
        if (into.Empty() || from.Empty())
            return;
        into.types.back() = BYTE(into.types.back() & ~PathPointTypeCloseSubpath);
        into.points.insert(into.points.end(), from.points.begin() + 1, from.points.end());
        into.types.insert(into.types.end(), from.types.begin() + 1, from.types.end());
    };
    carryOn(items[size_t(ending)], items[size_t(continuing)]);
    carryOn(clicks[size_t(ending)], clicks[size_t(continuing)]);
    items.erase(items.begin() + continuing);
    clicks.erase(clicks.begin() + continuing);
    std::vector<int> starts = GetPathStartWidths();
    std::vector<int> ends = GetPathEndWidths();
    if (static_cast<size_t>(continuing) < starts.size())
        starts.erase(starts.begin() + continuing);
    if (static_cast<size_t>(continuing) < ends.size())
        ends.erase(ends.begin() + continuing);

    if (!WriteFiguresInStep(itemPath, &items, clickPath, &clicks))
        return false;
    SetPathStartWidths(starts);
    SetPathEndWidths(ends);
    ClearPointAndSegmentSelection();
    PathsEdited();
    PreRenderItem(false, wxString(), kEmptyRect);
    PreRenderCombined(false, wxString(), kEmptyRect, false);
    return true;
}

bool CItem::DeleteBranch(PointF point, RectF* dirty)
{
    GraphicsPath* itemPath = GetItemPath();
    if (itemPath == nullptr || ReadFigures(itemPath).size() < 2)
        return false;
    RectF extent = GetBounds(false);
    SelectSegment(point);
    if (selectedSegment == -1)
        return false;   // the branch is picked first in Branches mode
    DeleteSegmentSelected();
    ClearPointAndSegmentSelection();
    AddDirtyRect(extent, GetBounds(false));
    if (dirty != nullptr)
        *dirty = extent;
    return true;
}

// ---------------------------------------------------------------- attaching a new path

bool CItem::AddSubpath(GraphicsPath* itemSubpath, GraphicsPath* clickSubpath, GraphicsPath* newItemPath,
                       GraphicsPath* newClickPath, bool atEnd, bool connect, bool, bool* placedBefore,
                       bool* reversed)
{
    if (placedBefore != nullptr)
        *placedBefore = false;
    if (reversed != nullptr)
        *reversed = false;
    if (itemSubpath == nullptr || clickSubpath == nullptr)
        return false;
    std::vector<Figure> newItems = ReadFigures(newItemPath);
    std::vector<Figure> newClicks = ReadFigures(newClickPath);
    if (newItems.empty())
        return false;
    const PointF attach = atEnd ? newItems.back().points.back() : newItems.front().points.front();

    Figure existing = ReadFigure(itemSubpath);
    Figure existingClick = ReadFigure(clickSubpath);
    const int n = existing.Count();
    const int clickCount = existingClick.Count();
    if (n < 2 || clickCount == 0)
        return false;

    // The segment under the attach point, and the run between control points around it.
    const double tolerance = GetPenWidth() + 5.0 / CurrentZoom();
    std::vector<PointF> points = existing.points;
    std::vector<BYTE> types = existing.types;
    points.resize(size_t(n) + 3);
    types.resize(size_t(n) + 3);
    int s = -1, e = -1, c1 = -1, c2 = -1;
    FindSelectedSegment(attach, points.data(), types.data(), n, IsClosedPath(), tolerance, s, e);
    FindSelectedSegment(attach, points.data(), types.data(), n, IsClosedPath(), tolerance, c1, c2,
                        existingClick.points.data(), clickCount);
    if (s < 0 || e >= n || e <= s || c1 < 0 || c1 >= n || c2 < 0 || c2 >= n)
        return false;
    const PointF n1 = points[size_t(c1)], n2 = points[size_t(c2)];
    int found = -1;
    if (!PointInArray(existingClick.points.data(), clickCount, n1, &found) || found < 0 || found >= clickCount)
        return false;

    PointF junction = attach;
    if (Distance(attach, n1) < kJunctionSnap)
        junction = n1;
    if (Distance(junction, n2) < kJunctionSnap)
        junction = n2;
    PointF inserted = junction;
    const int grown = InsertPoint(junction, s, e, points.data(), types.data(), n, &inserted);
    const bool wasInserted = grown != n;
    existing.points.assign(points.begin(), points.begin() + grown);
    existing.types.assign(types.begin(), types.begin() + grown);
    if (!Same(inserted, existingClick.points[size_t(found)])
        && !(found + 1 < clickCount && Same(inserted, existingClick.points[size_t(found) + 1]))) {
        BYTE type = PathPointTypeLine;
        if (found + 1 == clickCount && IsClosing(existingClick.types.back())) {
            existingClick.types.back() = BYTE(existingClick.types.back() & ~PathPointTypeCloseSubpath);
            type = BYTE(type | PathPointTypeCloseSubpath);
        }
        existingClick.points.insert(existingClick.points.begin() + found + 1, inserted);
        existingClick.types.insert(existingClick.types.begin() + found + 1, type);
    }

    // The new path meets the subpath exactly at the junction.
    if (atEnd) {
        newItems.back().points.back() = inserted;
        if (!newClicks.empty() && !newClicks.back().Empty())
            newClicks.back().points.back() = inserted;
    } else {
        newItems.front().points.front() = inserted;
        if (!newClicks.empty() && !newClicks.front().Empty())
            newClicks.front().points.front() = inserted;
    }

    std::vector<Figure> outItems, outClicks;
    if (!wasInserted && Same(inserted, existing.points.front())) {
        // The new path comes first and ends where the subpath starts.
        if (!atEnd) {
            newItems = ReversedAll(newItems);
            newClicks = ReversedAll(newClicks);
            if (reversed != nullptr)
                *reversed = true;
        }
        outItems = newItems;
        outClicks = newClicks;
        Append(outItems, existing, connect);
        Append(outClicks, existingClick, connect);
        if (placedBefore != nullptr)
            *placedBefore = true;
    } else if (!wasInserted && Same(inserted, existing.points.back())) {
        // The new path carries on from the subpath's last point.
        if (atEnd) {
            newItems = ReversedAll(newItems);
            newClicks = ReversedAll(newClicks);
            if (reversed != nullptr)
                *reversed = true;
        }
        outItems.push_back(existing);
        outClicks.push_back(existingClick);
        for (size_t k = 0; k < newItems.size(); ++k)
            Append(outItems, newItems[k], connect && k == 0);
        for (size_t k = 0; k < newClicks.size(); ++k)
            Append(outClicks, newClicks[k], connect && k == 0);
    } else if (atEnd) {
        outItems = newItems;
        outClicks = newClicks;
        outItems.push_back(existing);
        outClicks.push_back(existingClick);
        if (placedBefore != nullptr)
            *placedBefore = true;
    } else {
        outItems.push_back(existing);
        outClicks.push_back(existingClick);
        outItems.insert(outItems.end(), newItems.begin(), newItems.end());
        outClicks.insert(outClicks.end(), newClicks.begin(), newClicks.end());
    }
    // Both joined subpaths are written, or neither.
    GraphicsPath builtItems(itemSubpath->GetFillMode()), builtClicks(clickSubpath->GetFillMode());
    if (!BuildFigures(outItems, itemSubpath->GetFillMode(), builtItems)
        || !BuildFigures(outClicks, clickSubpath->GetFillMode(), builtClicks))
        return false;
    WriteFigures(itemSubpath, outItems);
    WriteFigures(clickSubpath, outClicks);
    return true;
}

// ---------------------------------------------------------------- outline following

CItem* CItem::PointFollow(PointF point, ItemType, CItem*)
{
    if (!GetBounds(false).Contains(point))
        return nullptr;   // right and bottom edges excluded
    if (pathType == PATH_KIND_CLOSED) {
        GraphicsPath* path = GetItemPath();
        return path != nullptr && PathOutlineContainsPoint(path, point, 5.0 / CurrentZoom()) ? this : nullptr;
    }
    if (pathType == PATH_KIND_OPEN)
        return ContainsPoint(point, appData) ? this : nullptr;
    return nullptr;
}

CItem* CItem::PointFollowComplex(PointF point, PointF second, ItemType, FollowType* follow)
{
    if (!GetBounds(false).Contains(point))
        return nullptr;
    if (pathType == PATH_KIND_CLOSED) {
        GraphicsPath* path = GetItemPath();
        if (path == nullptr)
            return nullptr;
        const int kind = PathOutlineContainsPointComplex(path, point, second, 5.0 / CurrentZoom());
        if (follow != nullptr)
            *follow = static_cast<FollowType>(kind);
        return kind == FOLLOW_NONE ? nullptr : this;
    }
    if (pathType == PATH_KIND_OPEN && ContainsPoint(point, appData)) {
        if (follow != nullptr)
            *follow = FOLLOW_SAME_OUTLINE;
        return this;
    }
    return nullptr;
}

void CItem::GetPathSegment(GraphicsPath* first, GraphicsPath* second, PointF a, PointF b, GraphicsPath* third,
                           GraphicsPath* fourth)
{
    GraphicsPath* itemPath = GetItemPath();
    if (itemPath == nullptr || first == nullptr)
        return;
    CUtilities::GetPathSegment(itemPath, first, fourth, clickPath, second, a, b, GetPenWidth(), appData.GetZoom(),
                               IsClosedPath(), third);
}
