// CParentItem: questions the drawing and text tools ask about the item under the pointer
// (outlines to follow, the part of an outline between two points, the label clicked or hovered),
// answered from the top of the drawing order down, and the removal of one selected subpath of
// the parent's own outline with the children it leaves outside.
#include <algorithm>
#include <cmath>

#include "archive/settings/AppTheme.h"
#include "archive/GlobalFunctions.h"
#include "items/core/DirtyRect.h"
#include "items/annotation/LabelItem.h"
#include "items/core/parent/ParentItem.h"

using namespace Gdiplus;

namespace {

const RectF kEmptyRect(0.0f, 0.0f, 0.0f, 0.0f);
const RectF kStaleBounds(-1.0f, -1.0f, 0.0f, 0.0f);
// Pixel tolerance of an outline hit, in screen pixels.
const double kOutlineTolerance = 5.0;

// The main frame's zoom as the scale of pixel tolerances (1 without a main frame or with a zoom
// that cannot divide).
double FrameZoom()
{
    const double zoom = GlobalGetZoomLevel();
    return std::isfinite(zoom) && zoom > 0.0 ? zoom : 1.0;
}

std::vector<CItem*> ChildrenOf(CParentItem* parent)
{
    std::vector<CItem*> children;
    parent->GetAllChildrenVector(&children);
    return children;
}

// Children that outline following passes over: hidden ones and light sources.
bool IsFollowable(CItem* child)
{
    return child != nullptr && child->GetVisibility() && child->GetItemType() != ITEM_LIGHT_SOURCE;
}

// Both points on the outline of the item path, within the tolerance.
bool OutlineHoldsBoth(CItem* item, PointF a, PointF b, double tolerance)
{
    GraphicsPath* path = item->GetItemPath();
    return path != nullptr && item->PathOutlineContainsPoint(path, a, tolerance)
           && item->PathOutlineContainsPoint(path, b, tolerance);
}

// The child's centre for the outline test: its centroid, or the middle of its bounds when it has
// no path to take a centroid from. False when neither is known.
bool ChildCentre(CItem* child, PointF* centre)
{
    const PointF c = child->FindCentroid(nullptr);
    if (c.X != -1.0f || c.Y != -1.0f) {
        *centre = c;
        return true;
    }
    const RectF b = child->GetBounds(false);
    if (b.Width <= 0.0f && b.Height <= 0.0f)
        return false;
    *centre = PointF(b.X + b.Width / 2.0f, b.Y + b.Height / 2.0f);
    return true;
}

} // namespace

CItem* CParentItem::PointFollow(PointF point, ItemType type, CItem* item)
{
    CItem* hit = nullptr;
    const std::vector<CItem*> children = ChildrenOf(this);
    for (auto it = children.rbegin(); it != children.rend() && hit == nullptr; ++it)
        if (IsFollowable(*it))
            hit = (*it)->PointFollow(point, type, nullptr);
    if (this != item && hit != nullptr)
        return hit;
    // A river never follows the landmass's own coastline.
    if (type == ITEM_RIVER && itemType == ITEM_LANDMASS)
        return hit;
    // The item being drawn prefers its own outline to its children's.
    if (CItem::PointFollow(point, type, nullptr) != nullptr)
        return this;
    return hit;
}

CItem* CParentItem::PointFollowComplex(PointF point, PointF second, ItemType type, FollowType* follow)
{
    const std::vector<CItem*> children = ChildrenOf(this);
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if (!IsFollowable(*it))
            continue;
        if (CItem* hit = (*it)->PointFollowComplex(point, second, type, follow))
            return hit;
    }
    if (type == ITEM_RIVER && itemType == ITEM_LANDMASS)
        return nullptr;
    return CItem::PointFollowComplex(point, second, type, follow) != nullptr ? this : nullptr;
}

void CParentItem::GetPathSegment(GraphicsPath* first, GraphicsPath* second, PointF a, PointF b, GraphicsPath* third,
                                 GraphicsPath* fourth)
{
    if (first == nullptr)
        return;
    const double tolerance = kOutlineTolerance / FrameZoom();
    GraphicsPath* own = GetItemPath();
    if (own != nullptr && PathOutlineContainsPoint(own, a, tolerance)) {
        CUtilities::GetPathSegment(own, first, fourth, GetItemClickPath(), second, a, b, GetPenWidth(),
                                   appData.GetZoom(), pathType == PATH_KIND_CLOSED, third);
        return;
    }
    const std::vector<CItem*> children = ChildrenOf(this);
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        CItem* child = *it;
        bool qualifies = false;
        if (child->GetPathType() == PATH_KIND_OPEN)
            qualifies = child->ContainsPoint(a, appData) && child->ContainsPoint(b, appData);
        else if (child->GetPathType() == PATH_KIND_CLOSED)
            qualifies = OutlineHoldsBoth(child, a, b, tolerance);
        if (qualifies) {
            child->GetPathSegment(first, second, a, b, third, nullptr);
            return;
        }
    }
}

CItem* CParentItem::ProcessLabelClick(PointF point, RectF* dirty)
{
    if (std::vector<CItem*>* labels = GetItemArrayForItem(ITEM_LABEL)) {
        for (CItem* label : *labels) {
            if (!label->ContainsPoint(point, appData) || !label->GetVisibility())
                continue;
            AddItemToSelection(label, point, appData, false);
            RectF before = label->GetRotatedBounds();
            label->AddAutoLabelRect(&before);
            if (auto* text = dynamic_cast<CLabelItem*>(label); text != nullptr && !text->IsEditing()) {
                text->SetEditPoint(point, true, MOUSE_ACTION_DOWN, false);
                text->SetEditing(true);
            }
            RectF after = label->GetRotatedBounds();
            label->AddAutoLabelRect(&after);
            if (dirty != nullptr)
                *dirty = JoinRects(before, after);
            PreRenderCombined(false, wxString(), kEmptyRect, false);
            return label;
        }
    }
    if (GetChildrenCount() <= 0)
        return nullptr;
    const std::vector<CItem*> children = ChildrenOf(this);
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        CItem* child = *it;
        if (child->GetChildrenCount() <= 0 || !child->ContainsPoint(point, appData) || !child->GetVisibility())
            continue;
        auto* nested = dynamic_cast<CParentItem*>(child);
        if (nested == nullptr)
            continue;
        // The first nested parent under the point decides; lower ones are not tried.
        CItem* label = nested->ProcessLabelClick(point, dirty);
        if (label == nullptr)
            return nullptr;
        // Listed once: a second entry would make the selection walk visit it twice.
        if (std::find(selectedChildren.begin(), selectedChildren.end(), child) == selectedChildren.end())
            selectedChildren.push_back(child);
        PreRenderCombined(false, wxString(), kEmptyRect, false);
        return label;
    }
    return nullptr;
}

int CParentItem::ProcessLabelDrawMouseOver(PointF point)
{
    if (std::vector<CItem*>* labels = GetItemArrayForItem(ITEM_LABEL))
        for (CItem* label : *labels)
            if (label->ContainsPoint(point, appData) && label->GetVisibility())
                return CURSOR_CHAR_2;
    if (GetChildrenCount() <= 0)
        return CURSOR_CHAR;
    const std::vector<CItem*> children = ChildrenOf(this);
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        CItem* child = *it;
        if (child->GetChildrenCount() <= 0 || !child->ContainsPoint(point, appData) || !child->GetVisibility())
            continue;
        if (auto* nested = dynamic_cast<CParentItem*>(child))
            return nested->ProcessLabelDrawMouseOver(point);
    }
    return CURSOR_CHAR;
}

void CParentItem::DeleteSegmentSelected()
{
    if (selectedSegment == -1)
        return;
    GraphicsPath* itemPath = GetItemPath();
    if (itemPath == nullptr) {
        selectedSegment = -1;
        return;
    }
    RemoveSubpathPair(itemPath, selectedSegment);

    geometryDirty = true;
    RecomputeBoundingBox();
    selectedSegment = -1;

    // The children whose centre no longer lies inside the outer outline go.
    GraphicsPath perimeter;
    GetPerimeterPath(&perimeter, PERIMETER_OUTER);
    for (CItem* child : ChildrenOf(this)) {
        PointF centre;
        if (ChildCentre(child, &centre) && !perimeter.IsVisible(centre))
            DeleteChild(child);
    }

    cachedBounds = kStaleBounds;
    RecomputeBoundingBox();
    PreRenderItem(false, wxString(), kEmptyRect);
    PreRenderCombined(false, wxString(), kEmptyRect, false);
}
