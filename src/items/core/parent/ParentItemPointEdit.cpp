// CParentItem: the points edit tool's commands passed to a child, the locks and the lock queries
// of the selection below a parent.
#include "items/core/parent/ParentItem.h"

using namespace Gdiplus;

namespace {

const RectF kNoArea(0, 0, 0, 0);

// One nonzero side is enough: a 40 by 0 strip counts as an area, and only a rectangle with both
// sides zero does not.
bool HasArea(const RectF& rect)
{
    return rect.Width != 0.0f || rect.Height != 0.0f;
}

} // namespace

// ---------------------------------------------------------------- queries

bool CParentItem::IsPointEditableItemSelected()
{
    // The front entry answers for the whole selection; further selected children are not looked
    // at. The empty check must come first, since front() on an empty vector is undefined.
    if (selectedChildren.empty())
        return false;
    const CItem* first = selectedChildren.front();
    // A light source is refused even when its path is open or closed.
    return (first->pathType == PATH_KIND_OPEN || first->pathType == PATH_KIND_CLOSED)
           && first->itemType != ITEM_LIGHT_SOURCE;
}

bool CParentItem::IsSegmentEditableItemSelected()
{
    return !selectedChildren.empty() && selectedChildren.front()->segmentEditable;
}

bool CParentItem::IsChildSelected()
{
    return !selectedChildren.empty();
}

bool CParentItem::IsGrandchildSelected()
{
    return false;
}

// ---------------------------------------------------------------- dragging points

RectF CParentItem::ChildPointsEdit(PointF from, PointF to, bool dragging)
{
    RectF dirty = kNoArea;
    if (selectedChildren.empty())
        return dirty;
    CItem* child = selectedChildren.back();
    // Labels, features and other point or box items have no points to drag.
    if (child->pathType == PATH_KIND_POINT)
        return kNoArea;

    const bool childSelected = child->IsSelected();
    // A selected point goes before a selected segment, so a child with both moves its point. The
    // segment branch needs both ends set, -1 meaning none.
    if (childSelected && child->IsPointSelected() && !child->locked) {
        dirty = child->MovePoints(from, to, dragging);
    } else if (childSelected && child->subpathSegmentStart != -1 && child->subpathSegmentEnd != -1) {
        if (child->locked)
            return kNoArea;
        dirty = child->MoveSegment(from, to, dragging);
    } else {
        // A locked child with a selected point lands here too: it does not move.
        return kNoArea;
    }

    // A drag that reports an empty rectangle changed nothing to compose, so the combined picture
    // is left as it is.
    if (HasArea(dirty))
        PreRenderCombined(false, wxString(), dirty, false);
    return dirty;
}

RectF CParentItem::MovePoints(PointF from, PointF to, bool dragging)
{
    // The qualified call moves this parent's own points; an unqualified one would call this method
    // again without end.
    const RectF dirty = CItem::MovePoints(from, to, dragging);
    // The combined pre-render gets an empty area here, while the caller still receives the
    // rectangle that the move reported.
    PreRenderCombined(false, wxString(), kNoArea, false);
    return dirty;
}

// ---------------------------------------------------------------- node and branch commands

bool CParentItem::DeleteNode(PointF point, RectF* dirty)
{
    RectF local = kNoArea;
    bool done = false;
    // The parent's own selection wins; the child is tried only when the parent itself is not
    // selected. The other node and branch commands choose in the same order.
    if (selected) {
        done = CItem::DeleteNode(point, &local);
        if (done)
            PreRenderCombined(false, wxString(), kNoArea, false);
    } else if (IsChildSelected()) {
        CItem* child = selectedChildren.front();
        done = child->DeleteNode(point, &local);
        if (done)
            PreRenderCombined(false, wxString(), local, false);
    }
    // Written on failure too, so a caller that passes a pointer finds an empty rectangle when
    // neither the parent nor a child is selected.
    if (dirty != nullptr)
        *dirty = local;
    return done;
}

bool CParentItem::AddNode(PointF point)
{
    if (selected)
        return CItem::AddNode(point);
    if (IsChildSelected()) {
        CItem* child = selectedChildren.front();
        const bool done = child->AddNode(point);
        // A child whose picture the new point changes has made it again: composed over its area.
        if (done)
            PreRenderCombined(false, wxString(), child->GetBounds(false), false);
        return done;
    }
    return false;
}

// The pointer is handed straight on. With nothing selected *dirty is not written, so the caller
// must set it beforehand.
bool CParentItem::MakeLine(PointF point, RectF* dirty)
{
    bool done = false;
    if (selected) {
        done = CItem::MakeLine(point, dirty);
        PreRenderCombined(false, wxString(), kNoArea, false);
    } else if (IsChildSelected()) {
        done = selectedChildren.front()->MakeLine(point, dirty);
        PreRenderCombined(false, wxString(), kNoArea, false);
    }
    return done;
}

bool CParentItem::MakeCurve(PointF point)
{
    if (selected)
        return CItem::MakeCurve(point);
    if (IsChildSelected())
        return selectedChildren.front()->MakeCurve(point);
    return false;
}

bool CParentItem::CreateBranch(PointF point)
{
    if (selected)
        return CItem::CreateBranch(point);
    if (IsChildSelected())
        return selectedChildren.front()->CreateBranch(point);
    return false;
}

bool CParentItem::JoinBranch(PointF point)
{
    if (selected)
        return CItem::JoinBranch(point);
    if (IsChildSelected())
        return selectedChildren.front()->JoinBranch(point);
    return false;
}

bool CParentItem::DeleteBranch(PointF point)
{
    // No area is returned to the caller; this one only tells the combined pre-render what the
    // child's edit touched.
    RectF local = kNoArea;
    bool done = false;
    if (selected) {
        done = CItem::DeleteBranch(point, &local);
        if (done)
            PreRenderCombined(false, wxString(), kNoArea, false);
    } else if (IsChildSelected()) {
        CItem* child = selectedChildren.front();
        // A nested parent passes the command on to its own selection the same way.
        if (auto* nested = dynamic_cast<CParentItem*>(child))
            done = nested->DeleteBranch(point);
        else
            done = child->DeleteBranch(point, &local);
        // After a nested parent's delete the area is still empty, because that call takes only the
        // point and reports no rectangle.
        if (done)
            PreRenderCombined(false, wxString(), local, false);
    }
    return done;
}

// ---------------------------------------------------------------- locks

void CParentItem::Lock(bool lock)
{
    // A selected parent sets its own flag only, and its children keep theirs. Otherwise the lock
    // goes to each selected child, and nothing happens when there are none.
    if (selected) {
        locked = lock;
        return;
    }
    for (CItem* child : selectedChildren)
        child->Lock(lock);
}

void CParentItem::LockProperties(bool lock)
{
    if (selected) {
        propertiesLocked = lock;
        return;
    }
    for (CItem* child : selectedChildren)
        child->LockProperties(lock);
}

bool CParentItem::GetChildLockStatus()
{
    // The first entry that decides ends the walk. With an unlocked child, then one holding a
    // selection, then a locked child, the second one's answer is returned and the third is not
    // reached. A locked child placed first gives true at once.
    for (CItem* child : selectedChildren) {
        if (child->IsChildSelected())
            return child->GetChildLockStatus();
        if (child->locked)
            return true;
    }
    return false;
}

bool CParentItem::GetChildLockPropertiesStatus()
{
    // Same walk as GetChildLockStatus, but over propertiesLocked, a flag kept apart from locked: a
    // child can have either one set without the other.
    for (CItem* child : selectedChildren) {
        if (child->IsChildSelected())
            return child->GetChildLockPropertiesStatus();
        if (child->propertiesLocked)
            return true;
    }
    return false;
}
