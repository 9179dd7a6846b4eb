// CItem: what the points edit tool and the transform tool pick on a selected item: the node
// under the cursor, the segment under it, a whole subpath in Branches mode, and the nexuses where
// the branches of an open item meet.
#include <memory>

#include "items/core/Item.h"
#include "items/core/ItemPathFigures.h"

using namespace Gdiplus;
using namespace itemfigures;

namespace {

// Stands for "no node picked". ProcessWireframeEditSelect counts a point as set when either
// coordinate differs from -1, so (-1, 40) is still a picked node.
const PointF kUnsetPoint(-1.0f, -1.0f);

// Width of the pen whose stroke along a subpath picks its segments.
const float kSegmentPickWidth = 5.0f;

// The item subpath whose stroke (5 units wide) holds the point, with the click subpath of the
// same index (empty when the click path has fewer subpaths) and the number of item-path points
// before it. False when none holds the point.
bool FindSubpathUnder(CItem& item, const PointF& point, int& index, int& offset, Figure& itemFigure,
                      Figure& clickFigure)
{
    const std::vector<Figure> items = ReadFigures(item.GetItemPath());
    const std::vector<Figure> clicks = ReadFigures(item.GetItemClickPath());
    int running = 0;
    // Subpaths are tested one at a time so that the hit names its subpath; where strokes overlap,
    // the lowest index wins.
    for (size_t k = 0; k < items.size(); ++k) {
        const Figure& f = items[k];
        GraphicsPath figure(f.points.data(), f.types.data(), f.Count(), FillModeAlternate);
        if (CUtilities::PathHitTest(&figure, point, kSegmentPickWidth)) {
            index = static_cast<int>(k);
            offset = running;
            itemFigure = f;
            clickFigure = k < clicks.size() ? clicks[k] : Figure();
            return true;
        }
        // Counts the points of the subpaths passed over: with subpaths of 4 and 7 points before
        // it, a hit in the third gives index 2 and offset 11.
        running += f.Count();
    }
    return false;
}

std::unique_ptr<GraphicsPath> AsPath(const Figure& f)
{
    // An empty vector's data() may be null, so an empty figure becomes an empty path without going
    // through the array constructor.
    if (f.Empty())
        return std::make_unique<GraphicsPath>();
    return std::make_unique<GraphicsPath>(f.points.data(), f.types.data(), f.Count(), FillModeAlternate);
}

} // namespace

// FindClosestCuspInArray only proposes a node of the click path, helped by the current selection;
// IsOverPointEdit then decides whether the cursor is really on it. An index outside the array
// counts as no node.
bool CItem::IsOverNode(PointF point)
{
    std::vector<PointF> points;
    std::vector<BYTE> types;
    ReadAll(GetItemClickPath(), points, types);
    if (points.empty())
        return false;
    CSelectedSegment segment;
    segment.m_nStart = selectedSegmentStart;
    segment.m_nEnd = selectedSegmentEnd;
    const int i = FindClosestCuspInArray(points.data(), types.data(), static_cast<int>(points.size()), point, segment,
                                         selectedPoint);
    if (i < 0 || i >= static_cast<int>(points.size()))
        return false;
    return IsOverPointEdit(point, points[static_cast<size_t>(i)], POINT_EDIT_CONTROL_POINTS);
}

// Leaves its result in selectedPoint or, for POINT_EDIT_ALL_POINTS only, in the segment fields.
// Control points are looked up in the click path, all points in the item path, and any other kind
// leaves the source null.
void CItem::SelectNode(PointEditPointType kind, PointF point)
{
    GraphicsPath* source = nullptr;
    if (kind == POINT_EDIT_ALL_POINTS)
        source = GetItemPath();
    else if (kind == POINT_EDIT_CONTROL_POINTS)
        source = GetItemClickPath();
    std::vector<PointF> points;
    std::vector<BYTE> types;
    ReadAll(source, points, types);
    if (points.empty()) {
        ClearPointAndSegmentSelection();
        return;
    }

    // The candidate: the nearest of all points, or the nearest node for the current selection.
    int candidate = -1;
    if (kind == POINT_EDIT_CONTROL_POINTS || appData.m_pointEditSettings.ShowAllPoints) {
        candidate = NearestPoint(points, point);
    } else {
        CSelectedSegment segment;
        segment.m_nStart = selectedSegmentStart;
        segment.m_nEnd = selectedSegmentEnd;
        candidate = FindClosestCuspInArray(points.data(), types.data(), static_cast<int>(points.size()), point,
                                           segment, selectedPoint);
    }

    // Clearing has to wait until here, because the candidate search above reads the selected
    // segment and point.
    ClearPointAndSegmentSelection();
    if (candidate >= 0 && candidate < static_cast<int>(points.size())
        && IsOverPointEdit(point, points[static_cast<size_t>(candidate)], kind)) {
        selectedPoint = points[static_cast<size_t>(candidate)];
        return;
    }
    if (kind != POINT_EDIT_ALL_POINTS)
        return;

    // No node under the cursor: the segment under it.
    int index = -1, offset = 0;
    Figure itemFigure, clickFigure;
    if (!FindSubpathUnder(*this, point, index, offset, itemFigure, clickFigure))
        return;
    auto itemSubpath = AsPath(itemFigure);
    auto clickSubpath = AsPath(clickFigure);
    SelectSegmentSubpath(itemSubpath.get(), clickSubpath.get(), point);
    if (IsSegmentSelected()) {
        // SelectSegmentSubpath counts from the start of the subpath, while selectedSegmentStart
        // and selectedSegmentEnd count through the whole item path. With offset 4, a segment 3 to
        // 6 of the subpath is 7 to 10 of the item.
        selectedSegmentStart = subpathSegmentStart + offset;
        selectedSegmentEnd = subpathSegmentEnd + offset;
        selectedPointSubpath = index;
    }
}

// Writes only subpathSegmentStart and subpathSegmentEnd, relative to the subpath passed in; the
// caller adds the offset. The mode comes from the application settings, not from the caller, and
// an early return leaves both fields as they were.
void CItem::SelectSegmentSubpath(GraphicsPath* itemSubpath, GraphicsPath* clickSubpath, PointF point)
{
    const PointEditPointType mode = appData.GetPointEditPointType();
    if (mode != POINT_EDIT_ALL_POINTS && mode != POINT_EDIT_CONTROL_POINTS)
        return;   // Branches mode picks whole subpaths elsewhere
    std::vector<PointF> points, stops;
    std::vector<BYTE> types, stopTypes;
    ReadAll(itemSubpath, points, types);
    if (points.empty())
        return;
    // The click subpath's points bound the segment only in control points mode. Otherwise, or when
    // that subpath is empty, the search gets null and a count of 0.
    if (mode == POINT_EDIT_CONTROL_POINTS)
        ReadAll(clickSubpath, stops, stopTypes);
    int first = -1, last = -1;
    FindSelectedSegment(point, points.data(), types.data(), static_cast<int>(points.size()), IsClosedPath(),
                        GetPenWidth(), first, last, stops.empty() ? nullptr : stops.data(),
                        static_cast<int>(stops.size()));
    subpathSegmentStart = first;
    subpathSegmentEnd = last;
}

void CItem::SelectSegment(PointF point)
{
    int index = -1, offset = 0;
    Figure itemFigure, clickFigure;
    if (!FindSubpathUnder(*this, point, index, offset, itemFigure, clickFigure)) {
        selectedSegmentStart = selectedSegmentEnd = -1;
        subpathSegmentStart = subpathSegmentEnd = -1;
        selectedPointSubpath = -1;
        return;
    }
    // Taken before the new pick so that the same segment can be recognised below. The subpath
    // index is compared along with the two ends.
    const int oldStart = selectedSegmentStart, oldEnd = selectedSegmentEnd, oldSubpath = selectedPointSubpath;
    auto itemSubpath = AsPath(itemFigure);
    auto clickSubpath = AsPath(clickFigure);
    SelectSegmentSubpath(itemSubpath.get(), clickSubpath.get(), point);
    // These sums can't show a miss: a start left at -1 with offset 4 gives 3, which looks like a
    // real index. That is why IsSegmentSelected is asked before they are stored.
    const int start = subpathSegmentStart + offset;
    const int end = subpathSegmentEnd + offset;
    if (!IsSegmentSelected() || (start == oldStart && end == oldEnd && index == oldSubpath)) {
        // Nothing under the cursor, or the selected segment picked again: deselect.
        selectedSegmentStart = selectedSegmentEnd = -1;
        subpathSegmentStart = subpathSegmentEnd = -1;
        selectedPointSubpath = -1;
        return;
    }
    selectedSegmentStart = start;
    selectedSegmentEnd = end;
    selectedPointSubpath = index;
}

// Returns true only when a node or segment was picked for dragging, with moving set to 8. False
// may still leave a changed selection behind.
bool CItem::ProcessWireframeEditSelect(PointF point)
{
    const ToolSubType tool = appData.GetTool();
    const CPointEditToolSettings& edit = appData.m_pointEditSettings;
    // Ctrl or Alt rules out both ways of picking a node: Shift with the points edit tool, and the
    // move node action.
    const bool mayPickNode = ((tool == TOOL_POINTS_EDIT && appData.m_bShiftDown) || edit.NodeAction == POINT_ACTION_MOVE_NODE)
                             && !appData.m_bCtrlDown && !appData.m_bAltDown;
    if (!mayPickNode) {
        if (tool == TOOL_POINTS_EDIT) {
            if (edit.PointDisplay == POINT_EDIT_BRANCHES) {
                ClearPointAndSegmentSelection();
                selectedSegment = GetSelectedPath(point);
            }
            return false;
        }
        // The transform tool goes on to pick nodes whatever the modifier keys or node action;
        // other tools stop here.
        if (tool != TOOL_TRANSFORM)
            return false;
    }

    const bool controlPoints = tool == TOOL_TRANSFORM || edit.PointDisplay == POINT_EDIT_CONTROL_POINTS;
    SelectNode(controlPoints ? POINT_EDIT_CONTROL_POINTS : POINT_EDIT_ALL_POINTS, point);
    if (selectedPoint.X != -1.0f || selectedPoint.Y != -1.0f || IsSegmentSelected()) {
        moving = 8;
        return true;
    }
    selectedPoint = kUnsetPoint;
    // A segment picked here stays selected, but the result is still false, so it starts no drag.
    if (tool == TOOL_POINTS_EDIT)
        SelectSegment(point);
    return false;
}

// Tries the targets in order and records the winner in moving: 8 for a node or segment, 4 for a
// scale handle, 2 for the rotate handle, 1 when none was hit. Only the last returns false.
bool CItem::ProcessTransformEditLDown(PointF point)
{
    if (ProcessWireframeEditSelect(point))
        return true;   // a control point or segment will be dragged
    const PointF centroid = FindCentroid(nullptr);
    scaleType = boundingBox.GetScaleType(point, rotationAngle, appData.GetZoom(), appData.GetContentScale());
    rotateHandleHeld = boundingBox.IsInRotateHandle(centroid, rotationAngle, appData.GetZoom(), point,
                                                    appData.GetContentScale());
    if (scaleType != SCALE_NONE || rotateHandleHeld) {
        // Where a scale handle and the rotate handle both match, scaling wins.
        moving = scaleType != SCALE_NONE ? 4 : 2;
        ClearPointAndSegmentSelection();
        return true;
    }
    moving = 1;
    ClearPointAndSegmentSelection();
    return false;
}

// Appends to the list without emptying it first. A shared point is added once for each place it
// occurs, so three branches meeting at one point give three equal entries.
void CItem::GetNexuses(std::vector<PointF>* nexuses)
{
    if (nexuses == nullptr)
        return;
    const std::vector<Figure> figures = ReadFigures(GetItemClickPath());
    for (size_t k = 0; k < figures.size(); ++k) {
        for (const PointF& p : figures[k].points) {
            bool elsewhere = false;
            for (size_t j = 0; j < figures.size() && !elsewhere; ++j) {
                // A point repeated within its own subpath, such as a closing point equal to the
                // start, makes no nexus.
                if (j == k)
                    continue;
                for (const PointF& q : figures[j].points) {
                    if (Same(p, q)) {
                        elsewhere = true;
                        break;
                    }
                }
            }
            if (elsewhere)
                nexuses->push_back(p);
        }
    }
}
