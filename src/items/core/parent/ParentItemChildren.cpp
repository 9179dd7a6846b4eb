// CParentItem: the child lists seen generically (counting, indexes, copies), the nesting rule
// that places a new item, hit lookups through the children and reprojection.
#include <algorithm>

#include "items/annotation/FeatureItem.h"
#include "items/core/DirtyRect.h"
#include "items/core/parent/ParentItem.h"

using namespace Gdiplus;

namespace {

// Treats a parent's typed child lists as one sequence, so that counting, placing, hit lookups and
// reprojection need not know the kinds. GetItemArrayForItem gives the list for a single kind,
// while GetAllChildrenVector and GetAllParentsVector fill temporary vectors of pointers that own
// nothing. Placement and point lookup walk these backwards, so the later entry wins, and recurse
// into nested parents. An item added settles in one list, after which each parent on the way back
// out re-renders its combined picture.
std::vector<CParentItem*> NestedParents(CParentItem* parent)
{
    std::vector<CParentItem*> parents;
    parent->GetAllParentsVector(&parents);
    return parents;
}

std::vector<CItem*> Children(CItem* parent)
{
    std::vector<CItem*> children;
    parent->GetAllChildrenVector(&children);
    return children;
}

} // namespace

// Adds nothing, so where this body is the one that runs, the parent counts as childless and the
// loops over Children do no work.
void CParentItem::GetAllChildrenVector(std::vector<CItem*>*) {}

int CParentItem::GetChildrenCount()
{
    return static_cast<int>(Children(this).size());
}

// The index is within the list of the child's own kind, not among all children. 0 is also the
// answer for null, for a kind without a list and for a child not found, so it does not prove that
// the child is present.
int CParentItem::GetIndexFromList(CItem* child)
{
    if (child == nullptr)
        return 0;
    std::vector<CItem*>* list = GetItemArrayForItem(child->GetItemType());
    if (list == nullptr)
        return 0;
    const auto it = std::find(list->begin(), list->end(), child);
    return it == list->end() ? 0 : static_cast<int>(it - list->begin());
}

int CParentItem::GetSelectedChildArrayPosition(CItem* child)
{
    return GetIndexFromList(child);
}

// Destroys the items but keeps the vector's length, leaving null slots; CopyChildArray clears it
// afterwards.
void CParentItem::DeleteChildrenArray(std::vector<CItem*>* list)
{
    if (list == nullptr)
        return;
    for (CItem*& item : *list) {
        delete item;  // virtual destructor: destroyed as its concrete kind
        item = nullptr;
    }
}

// Replaces the target's items with clones owned by the target. Null slots are kept, so indexes
// match the source. The extra count only reserves room: 3 source items with extra 2 give size 3
// and capacity for at least 5, and a negative extra counts as 0. A null source leaves the target
// empty.
void CParentItem::CopyChildArray(std::vector<CItem*>* target, const std::vector<CItem*>* source, int extra)
{
    if (target == nullptr)
        return;
    DeleteChildrenArray(target);
    target->clear();
    const size_t count = source != nullptr ? source->size() : 0;
    target->reserve(count + static_cast<size_t>(std::max(extra, 0)));
    target->resize(count, nullptr);
    for (size_t i = 0; i < count; ++i) {
        CItem* item = (*source)[i];
        (*target)[i] = item != nullptr ? item->Clone() : nullptr;
    }
}

bool CParentItem::IsItemTypeChild(ItemType type)
{
    // A list of its own settles the answer without asking nested parents; a wind rose is accepted
    // here only by the base landmass.
    if (GetItemArrayForItem(type) != nullptr)
        return type == ITEM_WINDROSE ? IsBaseLandmass() : true;
    for (CParentItem* nested : NestedParents(this))
        if (nested != nullptr && nested->GetVisibility() && nested->IsItemTypeChild(type))
            return true;
    return false;
}

// Returns true once some list holds the pointer. On false the item was stored nowhere and remains
// the caller's to deal with.
bool CParentItem::AddItemActual(CItem* item)
{
    if (item == nullptr)
        return false;
    const PointF centroid = item->FindCentroid(nullptr);
    // The item's picture can reach past its box (a label's glyph edges and outline, an area's
    // doors): composed over all of it, or this parent's picture lacks that part.
    const RectF bounds = JoinRects(item->GetRotatedBounds(), item->GetBoundsWithDangle());
    const ItemType type = item->GetItemType();

    bool placed = false;
    // The innermost visible nested parent under the centroid, the later one first. Walls are
    // passed over, and so is a nested parent that cannot take the kind at any depth: handing the
    // item to it would lose it.
    const std::vector<CParentItem*> nested = NestedParents(this);
    for (auto it = nested.rbegin(); it != nested.rend() && !placed; ++it) {
        CParentItem* candidate = *it;
        if (candidate == nullptr || !candidate->GetVisibility() || !candidate->ContainsPoint(centroid, appData))
            continue;
        if (candidate->GetItemType() == ITEM_WALL || !candidate->IsItemTypeChild(type))
            continue;
        // The candidate repeats the whole search among its own nested parents, so the item sinks
        // as deep as it can. If it returns false, the loop tries the next candidate, and this
        // parent's own list comes last.
        placed = candidate->AddItemActual(item);
    }
    if (!placed) {
        if (std::vector<CItem*>* list = GetItemArrayForItem(type)) {
            // Deselected before it is stored, so that the item does not enter the list marked as
            // selected.
            item->SetSelected(false, PointF(0.0f, 0.0f), appData);
            list->push_back(item);
            placed = true;
        }
    }
    PreRenderCombined(false, wxString(), bounds, false);
    return placed;
}

bool CParentItem::AreAllChildrenVisible()
{
    for (CItem* child : Children(this)) {
        if (child == nullptr)
            continue;
        if (!child->GetVisibility())
            return false;
        if (child->GetChildrenCount() > 0 && !child->AreAllChildrenVisible())
            return false;
    }
    return true;
}

// Null means the point is outside this parent; inside it, the parent itself is the answer when no
// child is hit. A nested parent therefore returns itself when the point misses its children, which
// ends the search here too.
CItem* CParentItem::GetChildAtPoint(PointF point, CAppData data)
{
    if (!ContainsPoint(point, data))
        return nullptr;
    const std::vector<CItem*> children = Children(this);
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        CItem* child = *it;
        if (child == nullptr)
            continue;
        CParentItem* nested = child->GetChildrenCount() > 0 ? dynamic_cast<CParentItem*>(child) : nullptr;
        if (nested != nullptr) {
            // A parent with children answers for its subtree, whatever its visibility.
            if (CItem* hit = nested->GetChildAtPoint(point, data))
                return hit;
        } else if (child->GetVisibility() && child->ContainsPoint(point, data)) {
            return child;
        }
    }
    return this;
}

// Returns the corners of the unselected child of this kind under the point, turned by its rotation
// angle, or an empty vector. The result is also empty while the point is busy with the first
// selected child of the same kind: over its rotate handle, on a scale handle or inside it.
std::vector<PointF> CParentItem::GetChildBoundingBoxContainingPoint(ItemType type, PointF point)
{
    std::vector<PointF> corners;
    std::vector<CItem*>* list = GetItemArrayForItem(type);
    if (list == nullptr)
        return corners;
    CItem* first = GetFirstSelectedChild();
    if (first != nullptr && first->GetItemType() == type) {
        if (first->rotateHandleHover)
            return corners;
        if (!first->IsPointSelected()
            && first->boundingBox.GetScaleType(point, first->rotationAngle, first->appData.GetZoom(),
                                               first->appData.GetContentScale())
                   != SCALE_NONE)
            return corners;
        if (first->ContainsPoint(point, appData))
            return corners;
    }
    CItem* found = nullptr;
    for (auto it = list->rbegin(); it != list->rend(); ++it) {
        CItem* child = *it;
        if (child == nullptr)
            continue;
        if (const auto* feature = type == ITEM_FEATURE ? dynamic_cast<CFeatureItem*>(child) : nullptr;
            feature != nullptr && feature->GetFeatureType() != FEATURE_TYPE_SINGLE)
            continue;
        if (child->ContainsPoint(point, appData) && child->GetVisibility()) {
            found = child;
            break;
        }
    }
    // The search stopped at the first hit, so a selected child there gives no corners even if an
    // unselected one lies beneath it.
    if (found == nullptr || found->IsSelected())
        return corners;
    found->boundingBox.GetCorners(&corners, found->rotationAngle);
    return corners;
}

void CParentItem::TransformProjection(CBaseProjection* from, CBaseProjection* to)
{
    CItem::TransformProjection(from, to);
    for (CItem* child : Children(this)) {
        if (child == nullptr)
            continue;
        // The child receives this parent's current data before it is transformed; a nested parent
        // then hands its own on in the same way.
        child->SetAppData(appData);
        child->TransformProjection(from, to);
    }
}

// A hidden parent answers 0 without asking its selection. Otherwise the child selected last
// answers, and overRotate is left untouched whenever 0 is returned from here directly.
int CParentItem::ProcessTransformEditMouseOver(PointF point, bool* overRotate)
{
    if (IsSelected())
        return GetVisibility() ? CItem::ProcessTransformEditMouseOver(point, overRotate) : 0;
    if (GetVisibility() && !selectedChildren.empty() && selectedChildren.back() != nullptr)
        return selectedChildren.back()->ProcessTransformEditMouseOver(point, overRotate);
    return 0;
}
