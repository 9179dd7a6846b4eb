// CItem: selecting and deselecting, the choice and removal of one subpath of a multi-part
// item, the hit tests of the select, transform and points edit tools, and the transform tool's
// hover feedback.
#include <atomic>
#include <cmath>
#include <cstring>

#include "items/core/Item.h"
#include "items/core/ItemPathFigures.h"

using namespace Gdiplus;
using namespace itemfigures;

namespace {

const RectF kEmptyRect(0.0f, 0.0f, 0.0f, 0.0f);

// The zoom of the application's current view (1.0 without a map).
double CurrentViewZoom()
{
    return Usable(GlobalGetZoomLevel());
}

bool HasPoints(GraphicsPath* path)
{
    return path != nullptr && path->GetPointCount() > 0;
}

// bounds.x <= p.x < right and bounds.y <= p.y < bottom.
bool InHalfOpenBounds(const RectF& bounds, const PointF& p)
{
    // A box without width or height holds no point, not even its own corner: with X 10 and Width 0
    // the test asks for 10 <= p.X < 10.
    return bounds.X <= p.X && p.X < bounds.X + bounds.Width && bounds.Y <= p.Y && p.Y < bounds.Y + bounds.Height;
}

bool IsSelectOrTransform(ToolSubType tool)
{
    return tool == TOOL_SELECT || tool == TOOL_TRANSFORM;
}

} // namespace

void CItem::SetSelected(bool select, PointF point, CAppData data)
{
    SetSelectedCommon(select, point, data, false);
}

void CItem::SetSelectedOpenPath(bool select, PointF point, CAppData data)
{
    SetSelectedCommon(select, point, data, true);
}

// The subpath is chosen from data.m_ptDown, while point goes to the tools' press handling and to
// NoteDeselect. The caller's data replaces the item's copy on both ways out, also when the item
// cannot be selected.
void CItem::SetSelectedCommon(bool select, PointF point, const CAppData& data, bool openPath)
{
    // A reference, so the read in step 3 sees what an earlier call left and the write in step 4
    // updates the same flag. The open-path form has a flag of its own.
    bool& previous = openPath ? prevSelectOpenPath : prevSelect;

    // 1. Hidden items and kinds filtered out by select-by-type cannot be selected.
    if (!visible || !IsItemTypeSelectable(data.IsSelectByType(), data.GetSelectionMask(), itemType)) {
        selected = false;
        WriteAppData() = data;
        if (!openPath)
            ClearPointAndSegmentSelection();
        // This way out leaves the previous-selection flag as it was, so the note is made with
        // setsFlag false and a later pass over this deselect will not touch the flag either.
        NoteDeselect(select, point, openPath, false);
        return;
    }

    // 2. Selection renews the box, deselection releases the points.
    bool preRender = false;
    if (select && !selected) {
        RecomputeBoundingBox();
        preRender = true;
    } else if (selected && !select) {
        ClearPointAndSegmentSelection();
        preRender = true;
    }
    if (!openPath)
        moving = 0;

    // 3. A repeated click on a selected multi-part item chooses (or releases) one subpath.
    const bool applies = openPath ? pathType == PATH_KIND_OPEN : pathType == PATH_KIND_CLOSED;
    if (applies) {
        // The flag holds the selection state from before the preceding call. If nothing else
        // writes it in between, the first select stores false, the second still finds false and
        // stores true, and the third is the first that can choose a subpath.
        if (!IsSelectOrTransform(data.GetTool()) || !previous || !selected || !select) {
            selectedSegment = -1;
        } else if (!data.m_bLeftDown && !data.m_bRightDown) {
            const int k = GetSelectedPath(data.m_ptDown);
            // A second click on the chosen subpath releases it. A click that hits no subpath while
            // none is chosen compares -1 with -1 and also ends here, without change.
            if (k == selectedSegment) {
                selectedSegment = -1;
            } else if (!openPath) {
                selectedSegment = CountFigures(GetItemPath()) >= 2 ? k : -1;
            } else {
                const bool multiPart = GetPathStartWidths().size() >= 2 || itemType == ITEM_TRAVEL_ROUTE
                                       || itemType == ITEM_RAILROAD || itemType == ITEM_LINE;
                selectedSegment = multiPart ? k : -1;
            }
        }
    }

    // 4. Remember the previous state (process-wide) and take the view context.
    const ToolSubType oldTool = appData.GetTool();
    // The order matters: the flag takes the old state before selected is overwritten, and oldTool
    // was read before the new data replaced the item's copy. Step 6 needs both tools, so that the
    // bitmap is also redrawn when the points edit tool has just been left.
    previous = selected;
    selected = select;
    WriteAppData() = data;

    // 5. The tools' own press handling.
    if (data.GetTool() == TOOL_POINTS_EDIT) {
        ProcessWireframeEditSelect(point);
    } else if (data.GetTool() == TOOL_TRANSFORM) {
        ClearPointAndSegmentSelection();
        ProcessTransformEditLDown(point);
        ProcessWireframeEditSelect(point);
    }

    // 6. The points edit tool shows the points in the cached bitmap.
    if (preRender && (oldTool == TOOL_POINTS_EDIT || data.GetTool() == TOOL_POINTS_EDIT))
        PreRenderItem(false, wxString(), kEmptyRect);
    // Comes last because the note takes a snapshot of the item. Taken before the steps above, it
    // would not match the state they leave, and the next identical deselect could not be passed
    // over.
    NoteDeselect(select, point, openPath, true);
}

namespace {

// What both deselect states hold of the item (their padding zeroed by the caller).
void ReadSharedDeselectState(CItem& item, CItem::DeselectSharedState& state)
{
    GraphicsPath* itemPath = item.GetItemPath();
    GraphicsPath* click = item.GetItemClickPath();
    // The stamps stand for the two paths in the snapshot, so comparing states does not walk their
    // points. A path that does not exist counts as stamp 0.
    state.itemPathStamp = itemPath != nullptr ? itemPath->GetStamp() : 0;
    state.clickPathStamp = click != nullptr ? click->GetStamp() : 0;
    state.rotationAngle = item.rotationAngle;
    state.boxPenWidth = item.boundingBox.GetPenWidth();
    state.boxValid = item.boundingBox.IsValid();
    state.boxCornersOnly = item.boundingBox.IsCornerHandlesOnly();
    state.boxScaleHandles = item.boundingBox.GetShowScaleHandles();
    state.boxRotateHandle = item.boundingBox.GetShowRotateHandle();
    state.selectedPoint = item.selectedPoint;
    state.segmentStart = item.selectedSegmentStart;
    state.segmentEnd = item.selectedSegmentEnd;
    state.subpathStart = item.subpathSegmentStart;
    state.subpathEnd = item.subpathSegmentEnd;
    state.pointSubpath = item.selectedPointSubpath;
    state.selectedSegment = item.selectedSegment;
    state.scaleType = item.scaleType;
    state.pathType = item.pathType;
    state.moving = item.moving;
    state.visible = item.visible;
    state.selected = item.selected;
    state.rotateHandleHeld = item.rotateHandleHeld;
}

} // namespace

void CItem::ReadDeselectState(DeselectState& state)
{
    std::memset(static_cast<void*>(&state), 0, sizeof state);
    ReadSharedDeselectState(*this, state);
    for (int i = 0; i < 8; ++i) {
        state.boxPoints[i] = boundingBox.GetHandlePoint(i);
        state.boxOffsets[i] = boundingBox.GetHandleOffset(i);
    }
}

// Holds the box's serial where ReadDeselectState copies the eight handle points and offsets, which
// keeps the state small enough to read again for each repeated deselect.
void CItem::ReadDeselectMemoState(DeselectMemoState& state)
{
    // The state is later compared byte by byte, so the padding between its fields must be equal
    // too. Without the zeroing two equal states could differ in bytes no field owns.
    std::memset(static_cast<void*>(&state), 0, sizeof state);
    ReadSharedDeselectState(*this, state);
    state.boxSerial = boundingBox.GetSerial();
}

namespace {
// A count, not a flag, so nested DeselectPass objects work: the inner one's end takes 2 back to 1
// and the pass goes on. Each thread counts its own passes.
thread_local int deselectPasses = 0;
} // namespace

CItem::DeselectPass::DeselectPass()
{
    ++deselectPasses;
}

CItem::DeselectPass::~DeselectPass()
{
    --deselectPasses;
}

// Gives equal data in a row the same number, so that callers compare one integer instead of the
// whole data. Only the last data is kept per thread: A, A, B, A might give 1, 1, 2, 3. The counter
// is shared by all threads, so two threads do not hand out the same number, and 0 is left to mean
// "none yet".
std::uint64_t CItem::DeselectContext(const CAppData& data)
{
    static std::atomic<std::uint64_t> numbers{0};
    thread_local CAppData last;
    thread_local std::uint64_t number = 0;
    // equal bytes are equal copies; other bytes may still hold equal fields (padding)
    if (number == 0
        || (std::memcmp(static_cast<const void*>(&last), static_cast<const void*>(&data), sizeof data) != 0
            && !SameAppData(last, data))) {
        last = data;
        number = ++numbers;
    }
    return number;
}

// Only a deselect at point (0, 0) inside a DeselectPass is remembered. Anything else that arrives
// here, a select included, makes the old note invalid.
void CItem::NoteDeselect(bool select, PointF point, bool openPath, bool setsFlag)
{
    deselectMemo.valid = deselectPasses > 0 && !select && point.X == 0.0f && point.Y == 0.0f;
    if (!deselectMemo.valid)
        return;
    deselectMemo.openPath = openPath;
    deselectMemo.setsFlag = setsFlag;
    // the item holds the deselect's data: the context is its own
    deselectMemo.context = DeselectContext(appData);
    deselectMemo.appDataWrite = appDataSerial;
    ReadDeselectMemoState(deselectMemo.state);
}

namespace {
// What passing a deselect over sets: nothing, or false into one of the previous-selection flags.
enum : int { kNotPassed = 0, kPassed = 1, kPassedSelectFlag = 2, kPassedOpenPathFlag = 3 };
} // namespace

// A list of admitted kinds: one that is not named here gets its full deselect every time. Add a
// kind only if its SetSelected does nothing beyond SetSelectedCommon.
int CItem::RepeatedDeselectPass(std::uint64_t context)
{
    // The kinds whose SetSelected is SetSelectedCommon alone, with this class's hit tests.
    switch (itemType) {
    case ITEM_REGION:
    case ITEM_CONTOUR_REGION:
    case ITEM_BOUNDARY:
    case ITEM_ROAD:
    case ITEM_RIVER:
        break;
    default:
        return kNotPassed;
    }
    return RepeatedDeselectPassOfMemo(context);
}

int CItem::RepeatedDeselectPassOfMemo(std::uint64_t context)
{
    // the item's copy of the context is the one the deselect wrote (no write since), which is
    // the one asked for now
    if (!passRepeatedDeselects || !deselectMemo.valid || selected || deselectMemo.context != context
        || deselectMemo.appDataWrite != appDataSerial)
        return kNotPassed;
    DeselectMemoState now;
    ReadDeselectMemoState(now);
    // Bytes are compared, not values, so 0.0 and -0.0 count as different. Such a mismatch costs
    // only a full deselect; it does not skip one that was needed.
    if (std::memcmp(&now, &deselectMemo.state, sizeof now) != 0)
        return kNotPassed;
    // the deselect of an unselected item leaves its flag saying "not selected before"
    if (!deselectMemo.setsFlag)
        return kPassed;
    return deselectMemo.openPath ? kPassedOpenPathFlag : kPassedSelectFlag;
}

// A full deselect would copy the item's selected state, false here, into its flag. That write must
// still happen when the rest is passed over, because step 3 of a later select reads the flag.
void CItem::TakePassedDeselect(int pass)
{
    if (pass == kPassedSelectFlag)
        prevSelect = false;
    else if (pass == kPassedOpenPathFlag)
        prevSelectOpenPath = false;
    ++passedDeselects;
}

bool CItem::PassRepeatedDeselect(std::uint64_t context)
{
    const int pass = RepeatedDeselectPass(context);
    if (pass == kNotPassed)
        return false;
    TakePassedDeselect(pass);
    return true;
}

void CItem::DeleteSegmentSelected()
{
    if (selectedSegment == -1 || (pathType != PATH_KIND_OPEN && pathType != PATH_KIND_CLOSED))
        return;
    GraphicsPath* itemPath = GetItemPath();
    if (itemPath != nullptr)
        RemoveSubpathPair(itemPath, selectedSegment);
    geometryDirty = true;
    RecomputeBoundingBox();
    // The index is void once the subpath is gone, since those behind it move down by one: after
    // removing 1 of 0, 1, 2, the old 2 is the new 1.
    selectedSegment = -1;
    PreRenderItem(false, wxString(), kEmptyRect);
}

// The two paths must stay matched subpath by subpath, so the same index is left out of both. With
// three subpaths each and index 1, numbers 0 and 2 are kept. A subpath without a partner in the
// other path is not carried over.
void CItem::RemoveSubpathPair(GraphicsPath* itemPath, int index)
{
    std::vector<GraphicsPath*> itemFigures, clickFigures;
    std::vector<bool> unused;
    SplitSubpaths(itemPath, itemFigures, unused);
    SplitSubpaths(clickPath, clickFigures, unused);
    // Walk both paths side by side while both have a further subpath.
    const size_t pairs = std::min(itemFigures.size(), clickFigures.size());
    GraphicsPath keptItem(itemPath->GetFillMode());
    GraphicsPath keptClick(clickPath->GetFillMode());
    for (size_t i = 0; i < pairs; ++i) {
        if (static_cast<int>(i) == index)
            continue;
        keptItem.AddPath(itemFigures[i], FALSE);
        keptClick.AddPath(clickFigures[i], FALSE);
    }
    // The existing path objects are emptied and refilled, not replaced, so pointers to them stay
    // valid.
    itemPath->Reset();
    itemPath->AddPath(&keptItem, FALSE);
    clickPath->Reset();
    clickPath->AddPath(&keptClick, FALSE);
    for (GraphicsPath* f : itemFigures)
        delete f;
    for (GraphicsPath* f : clickFigures)
        delete f;
}

bool CItem::ContainsPoint(PointF point, CAppData data)
{
    if (selected && data.GetTool() == TOOL_TRANSFORM)
        return boundingBox.Contains(point, rotationAngle);
    data.m_ptDown = point;
    return ContainsPoint(data);
}

bool CItem::ContainsPoint(CAppData data)
{
    const PointF p = data.m_ptDown;
    GraphicsPath* itemPath = GetItemPath();

    if (selected && data.GetTool() == TOOL_POINTS_EDIT) {
        if (itemPath != nullptr && PathOutlineContainsPoint(itemPath, p, 5.0 / CurrentViewZoom()))
            return true;
        if (pathType == PATH_KIND_CLOSED && itemPath != nullptr && itemPath->IsVisible(p))
            return true;
        const PointEditPointType kind = data.GetPointEditPointType();
        GraphicsPath* nodes = nullptr;
        // The control points are those of the click path, all points those of the item path. They
        // are tested after outline and area because a curve's control point can lie off both.
        if (kind == POINT_EDIT_CONTROL_POINTS)
            nodes = clickPath;
        else if (kind == POINT_EDIT_ALL_POINTS)
            nodes = itemPath;
        if (nodes == nullptr)
            return false;
        const int count = nodes->GetPointCount();
        if (count <= 0)
            return false;
        std::vector<PointF> points(static_cast<size_t>(count));
        nodes->GetPathPoints(points.data(), count);
        for (const PointF& node : points)
            if (IsOverPointEdit(p, node, kind))
                return true;
        return false;
    }

    if (selected && data.GetTool() == TOOL_TRANSFORM) {
        const bool c = boundingBox.Contains(p, rotationAngle);
        // With a subpath chosen and the left button down on it, the item's fill decides instead of
        // the box. If the chosen subpath is a hole, a point in it lies inside the box but not in
        // the fill, and the answer is false.
        if (pathType == PATH_KIND_CLOSED && c && selectedSegment != -1 && GetSelectedPath(p) == selectedSegment
            && data.m_bLeftDown && HasPoints(itemPath))
            return itemPath->IsVisible(p) != FALSE;
        return c;
    }

    if (!InHalfOpenBounds(GetBounds(false), p))
        return false;
    if (pathType == PATH_KIND_CLOSED && HasPoints(itemPath) && itemPath->IsVisible(p))
        return true;
    GraphicsPath perimeter;
    GetPerimeterPath(&perimeter, PERIMETER_OUTER);
    if (perimeter.IsVisible(p))
        return true;
    // The tolerance shrinks as the view is enlarged: 5.0 at zoom 1, 2.5 at zoom 2. It acts only
    // within the item's bounds, as points outside them were turned away above.
    return PathOutlineContainsPoint(&perimeter, p, 5.0 / Usable(data.GetZoom()));
}

bool CItem::Contains(PointF point)
{
    if (!InHalfOpenBounds(GetBounds(false), point))
        return false;
    GraphicsPath* itemPath = GetItemPath();
    if (pathType == PATH_KIND_CLOSED && HasPoints(itemPath) && itemPath->IsVisible(point))
        return true;
    GraphicsPath perimeter;
    GetPerimeterPath(&perimeter, PERIMETER_OUTER);
    return perimeter.IsVisible(point) != FALSE;
}

bool CItem::Contains(RectF rect)
{
    const RectF bounds = GetBounds(false);
    // Strict comparisons: rectangles that merely share an edge do not overlap. Bounds ending at x
    // = 100 and a rectangle starting there fail at once, before a region is built.
    const bool overlap = rect.X + rect.Width > bounds.X && rect.Y + rect.Height > bounds.Y
                         && bounds.X + bounds.Width > rect.X && bounds.Y + bounds.Height > rect.Y;
    if (!overlap)
        return false;
    GraphicsPath perimeter;
    GetPerimeterPath(&perimeter, PERIMETER_OUTER);
    Region region(&perimeter);
    region.Intersect(rect);
    // GDI+ asks for a Graphics when testing a region for emptiness; a one-pixel bitmap is enough
    // to supply it.
    Bitmap bitmap(1, 1, PixelFormat32bppARGB);
    Graphics graphics(&bitmap);
    return region.IsEmpty(&graphics) == FALSE;
}

bool CItem::OutlineContainsPoint(PointF point)
{
    GraphicsPath* itemPath = GetItemPath();
    return itemPath != nullptr && PathOutlineContainsPoint(itemPath, point, 5.0 / CurrentViewZoom());
}

bool CItem::IsOverPointEdit(PointF point, PointF node, PointEditPointType kind)
{
    const double s = Usable(appData.GetContentScale());
    const double z = Usable(appData.GetZoom());
    // a point well off the node's handle is not over it (most nodes asked on a press are far)
    const double reach = 10.0 * s / z + 2;
    // This cannot turn away a hit, because the reach exceeds half of the largest handle. At scale
    // 1 and zoom 1 it is 12 against 5; at zoom 2 it is 7 against 2.5.
    if (std::fabs(double(point.X) - node.X) > reach || std::fabs(double(point.Y) - node.Y) > reach)
        return false;
    GraphicsPath handle;
    if (kind == POINT_EDIT_ALL_POINTS || kind == POINT_EDIT_CONTROL_POINTS) {
        const REAL d = static_cast<REAL>(8.0 * s / z);
        const RectF box(node.X - d / 2, node.Y - d / 2, d, d);
        if (kind == POINT_EDIT_ALL_POINTS)
            handle.AddRectangle(box);
        else
            handle.AddEllipse(box);
    } else {
        const REAL d = static_cast<REAL>(10.0 * s / z);
        handle.AddEllipse(RectF(node.X - d / 2, node.Y - d / 2, d, d));
    }
    return handle.IsVisible(point) != FALSE;
}

// Returns 2 to 9 for a scale handle by its direction, 1 inside the box and 0 otherwise. The rotate
// handle also gives 0, so only overRotate or rotateHandleHover tells it from a miss. Scale handles
// are asked before the rotate handle, and the box last, since handles may overlap it.
int CItem::ProcessTransformEditMouseOver(PointF point, bool* overRotate)
{
    if (overRotate != nullptr)
        *overRotate = false;
    rotateHandleHover = false;
    if (selectedSegment != -1)
        return 0;
    if (IsOverNode(point))
        return 0;
    const ScaleType t =
        boundingBox.GetScaleType(point, rotationAngle, appData.GetZoom(), appData.GetContentScale());
    if (t >= SCALE_TOP_LEFT && t <= SCALE_BOTTOM_RIGHT) {
        // The codes run in a ring of eight, and q turns the handle's code by the rotation, rounded
        // to 45 degrees. Top-left has base 6: at angle 0, q is 8 and 14 wraps to 6; at 90, q is 6
        // and 12 wraps to 4, the code of an unrotated top-right handle. For angles from 0 to below
        // 360 the sum is at most 17, so one subtraction suffices.
        static const int base[8] = {6, 5, 4, 7, 3, 8, 9, 2};
        const int q = static_cast<int>(static_cast<unsigned int>(static_cast<int>((360.0 - rotationAngle + 22.5) / 45.0))
                                       & 0xFFu);
        int kind = base[t] + q;
        if (kind > 9)
            kind -= 8;
        return kind;
    }
    if (boundingBox.IsInRotateHandle(FindCentroid(nullptr), rotationAngle, appData.GetZoom(), point,
                                     appData.GetContentScale())) {
        if (overRotate != nullptr)
            *overRotate = true;
        rotateHandleHover = true;
        return 0;
    }
    return boundingBox.Contains(point, rotationAngle) ? 1 : 0;
}

ScaleType CItem::GetScaleType(PointF point)
{
    if (IsPointSelected())
        return SCALE_NONE;
    return boundingBox.GetScaleType(point, rotationAngle, appData.GetZoom(), appData.GetContentScale());
}
