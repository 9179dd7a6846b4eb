// CParentItem: the transform tool's drags, matrix transforms, rotations, flips and the clearing
// of angles, acting on the parent when it is selected and on its selected children otherwise;
// the selection rectangle and the selection boxes.
#include <cmath>
#include <vector>

#include "geometry/Angles.h"
#include "items/core/DirtyRect.h"
#include "items/annotation/FeatureItem.h"
#include "items/overland/LakeItem.h"
#include "items/annotation/LegendItem.h"
#include "items/core/parent/ParentItem.h"
#include "items/core/parent/SelectionRect.h"

using namespace Gdiplus;

namespace {

// Both the starting value of the dirty areas gathered below and the result returned when nothing
// was transformed.
const RectF kEmptyRect(0.0f, 0.0f, 0.0f, 0.0f);
constexpr double kDegreesPerRadian = 57.29577951308232;

// The kinds that transform with their own routine, which keeps further cached paths and never
// pre-renders when called by a parent.
bool HasOwnTransform(ItemType type)
{
    return type == ITEM_CORRIDOR || type == ITEM_CLOSED_AREA || type == ITEM_WALL || type == ITEM_CITY_WALL;
}

bool SameRect(const RectF& a, const RectF& b)
{
    // Compared exactly, with no tolerance: the smallest shift of an edge counts as a change, and
    // so does a coordinate that is not a number.
    return a.X == b.X && a.Y == b.Y && a.Width == b.Width && a.Height == b.Height;
}

// A rotation about the pivot: moved by the negated pivot, turned, moved back.
void RotateAbout(Matrix& matrix, PointF pivot, double degrees)
{
    // GDI+ prepends by default, so the call written last acts on a point first. With pivot (10, 0)
    // and 90 degrees the point (12, 0) goes to (2, 0), turns to (0, 2) and ends at (10, 2).
    // Swapping the two translations would turn about the wrong point.
    matrix.Translate(pivot.X, pivot.Y);
    matrix.Rotate(static_cast<REAL>(degrees));
    matrix.Translate(-pivot.X, -pivot.Y);
}

// The box rebuilt at the given angle from the item's bounds, tight bounds, centroid and pen.
void RebuildBox(CItem* item, double angle)
{
    item->boundingBox.Set(item->GetBounds(true), item->GetTightBounds(true), angle, item->FindCentroid(nullptr),
                          item->GetPenWidth());
}

std::vector<CItem*> Snapshot(const std::list<CItem*>& list)
{
    // Copies the pointers, not the items: a loop over the copy keeps going if a call on a child
    // changes the selection list, but it still relies on the items staying alive.
    return std::vector<CItem*>(list.begin(), list.end());
}

} // namespace

RectF CParentItem::TransformOwn(Matrix* matrix, bool render)
{
    // The render request is dropped for these kinds; Transform pre-renders the parent itself once
    // its children have moved.
    if (HasOwnTransform(itemType))
        return Transform(matrix, false);
    if (itemType == ITEM_CAVE)
        return Transform(matrix, render);  // the cave's own transform keeps its bounds in whole pixels
    // The qualified call skips virtual dispatch, so the base class does the work and the parent's
    // override is not entered again.
    return CItem::Transform(matrix, render);
}

void CParentItem::RefreshLake(CItem* lake, bool riverUpdate)
{
    // The drag flag is cleared in a copy, so the lake is rendered as if no drag were going on
    // while the parent's own flag stays as it was.
    CAppData data = appData;
    data.m_bDragging = false;
    lake->SetAppData(data);
    auto* water = riverUpdate ? dynamic_cast<CLakeItem*>(lake) : nullptr;
    if (water != nullptr)
        water->SetRiverUpdate(true);
    // The river flag is up just for this one rendering and lowered right after it, so later
    // renderings of the lake do not inherit it. An item that is not a CLakeItem is still rendered,
    // without the flag.
    lake->PreRenderItem(false, wxString(), kEmptyRect);
    if (water != nullptr)
        water->SetRiverUpdate(false);
}

RectF CParentItem::ProcessTransformTool(PointF from, PointF to, bool keepProportions, bool dragging,
                                        bool skipWater, bool withChildren, CItem*)
{
    if (selected && !locked) {
        // -1 stands for no segment picked. With one picked the gesture leaves the item alone, and
        // Transform makes the same test for its other callers.
        if (selectedSegment != -1)
            return kEmptyRect;
        // The order decides when several apply: an active scale handle wins over a held rotate
        // handle, and a plain drag is what remains.
        if (scaleType != SCALE_NONE)
            return Scale(from, to, keepProportions, dragging, withChildren);
        if (rotateHandleHeld)
            return Rotate(from, to, dragging);
        return Drag(from, to);
    }

    // Taken before any child moves; the comparison after the loop needs the old extent to tell
    // whether the parent itself must be rendered again.
    const RectF oldBounds = GetBounds(false);
    RectF dirty = kEmptyRect;
    bool labelMoved = false;
    bool waterTouched = false;
    auto* legend = itemType == ITEM_LEGEND ? dynamic_cast<CLegendItem*>(this) : nullptr;
    for (CItem* child : Snapshot(selectedChildren)) {
        const ItemType kind = child->GetItemType();
        if (child->locked || kind == ITEM_LINK) {
            // A locked child is not moved, yet the gesture is still handed to it: being locked it
            // fails the test at the top of this method and passes the call on to its own selected
            // children. The child lock status stops that as well.
            if (child->GetChildLockStatus())
                continue;
            AddDirtyRect(dirty, child->ProcessTransformTool(from, to, keepProportions, dragging, skipWater,
                                                            withChildren, child));
            continue;
        }
        if (kind == ITEM_LABEL || kind == ITEM_FEATURE)
            labelMoved = true;
        RectF legendLabels = kEmptyRect;
        // Must be read before the child moves. Joined to the result afterwards, it makes the dirty
        // area cover the places the labels are about to leave.
        if (legend != nullptr)
            legend->AddAllSelectedItemLabelBounds(&legendLabels);
        RectF result =
            child->ProcessTransformTool(from, to, keepProportions, dragging, skipWater, withChildren, this);
        if (itemType == ITEM_LEGEND)
            result = JoinRects(result, legendLabels);
        AddDirtyRect(dirty, result);

        if (skipWater)
            continue;
        if (kind == ITEM_RIVER) {
            // Set even if no lake is met below, so that a moved river has the parent rendered
            // again although its bounds may be unchanged.
            waterTouched = true;
            if (std::vector<CItem*>* lakes = GetItemArrayForItem(ITEM_WATER)) {
                for (CItem* lake : *lakes) {
                    // Tested against the area the river's move returned, so lakes away from it
                    // keep their picture.
                    if (!RectsIntersect(lake->GetBounds(false), result))
                        continue;
                    RefreshLake(lake, true);
                    dirty = JoinRects(dirty, lake->GetBounds(false));
                    // Kept in a member besides the local dirty area: it grows over successive
                    // calls and is not emptied here.
                    shoreClosedLakes = UniteDirty(shoreClosedLakes, lake->GetBounds(false));
                }
            }
        } else if (kind == ITEM_WATER) {
            RefreshLake(child, true);
        }
    }

    if (!SameRect(GetBounds(false), oldBounds) || waterTouched) {
        // The item is rendered with the drag flag down, then the flag is put back, since the
        // combined rendering below and the rest of the gesture still read it.
        const bool wasDragging = appData.m_bDragging;
        WriteAppData().m_bDragging = false;
        PreRenderItem(false, wxString(), dirty);
        WriteAppData().m_bDragging = wasDragging;
    }
    if (!IsEmptyRect(dirty))
        PreRenderCombined(false, wxString(), dirty, labelMoved && !IsBaseLandmass());
    return dirty;
}

RectF CParentItem::Transform(Matrix* matrix, bool withChildren, bool render, bool scaleChildren)
{
    if (selectedSegment != -1 || matrix == nullptr)
        return kEmptyRect;

    RectF dirty = kEmptyRect;
    // An area's picture reaches its doors, windows and labels that stand out of its walls: the
    // move changes the pixels there too, where it stood and where it stands.
    const bool reaches = selected && itemType != ITEM_LANDMASS;
    // Has to be taken before TransformOwn: once the item has moved, the area it used to reach can
    // no longer be worked out from it.
    const RectF reachBefore = reaches ? GetBoundsWithDangle() : kEmptyRect;
    if (selected)
        dirty = TransformOwn(matrix, render);

    if (withChildren) {
        // A selected parent takes all its children along, picked or not; an unselected one moves
        // just the picked and unlocked ones, each of which may in turn pass the matrix down.
        if (selected) {
            TransformChildren(matrix, render, scaleChildren);
        } else {
            for (CItem* child : Snapshot(selectedChildren)) {
                if (child->locked)
                    continue;
                child->SetAppData(appData);
                AddDirtyRect(dirty, child->Transform(matrix, true, render, scaleChildren));
            }
        }
    } else if (std::vector<CItem*>* openings = GetItemArrayForItem(ITEM_DOOR_WINDOW)) {
        // Doors and windows follow their wall even when children are left out.
        for (CItem* opening : *openings) {
            opening->SetAppData(appData);
            const RectF moved = opening->Transform(matrix, render);
            opening->PreRenderCombined(false, wxString(), moved, false);
        }
    }

    if (selected) {
        if (reaches) {
            dirty = UniteDirty(dirty, reachBefore);
            dirty = UniteDirty(dirty, GetBoundsWithDangle());
        }
        // Without render only the geometry changes here. A caller that composes several moves
        // passes false for the early ones and true for the last, as Flip and the two-point Rotate
        // do.
        if (render) {
            PreRenderItem(false, wxString(), kEmptyRect);
            PreRenderCombined(false, wxString(), dirty, false);
        }
        return dirty;
    }
    // Reached when the parent itself did not move. During a drag this rendering is left out, and
    // one opening among the picked children is enough to ask for it, hence the break.
    if (!appData.m_bDragging && HasOwnTransform(itemType)) {
        for (CItem* child : selectedChildren) {
            if (child->GetItemType() == ITEM_DOOR_WINDOW) {
                // Its openings changed its walls.
                PreRenderItem(false, wxString(), kEmptyRect);
                break;
            }
        }
    }
    // On this path the combined picture is renewed whatever render says, since children have moved
    // inside a parent that stayed in place.
    PreRenderCombined(false, wxString(), dirty, false);
    return dirty;
}

RectF CParentItem::TransformChildren(Matrix* matrix, bool render, bool scaleChildren)
{
    if (matrix == nullptr)
        return kEmptyRect;
    std::vector<CItem*> children;
    GetAllChildrenVector(&children);
    // A lake's shore leaves out the mouths of the rivers that meet it: with rivers among the
    // children the lakes are drawn once every child has moved, not before their rivers have.
    std::vector<CItem*>* rivers = GetItemArrayForItem(ITEM_RIVER);
    std::vector<CItem*>* lakes = GetItemArrayForItem(ITEM_WATER);
    // Deferring matters only when something is drawn: with render false, or with no rivers or no
    // lakes, the children are handled in plain list order.
    const bool lakesLast = render && rivers != nullptr && !rivers->empty() && lakes != nullptr;
    for (CItem* child : children) {
        child->SetAppData(appData);
        const ItemType kind = child->GetItemType();
        // The lake's points move now, with its drawing held back, so that the final pass finds
        // both lakes and rivers in their new places.
        if (lakesLast && kind == ITEM_WATER) {
            if (scaleChildren)
                child->TransformWithScale(matrix, false);
            else
                child->Transform(matrix, false);
            continue;
        }
        if (scaleChildren)
            child->TransformWithScale(matrix, render);
        else if (HasOwnTransform(kind))
            child->Transform(matrix, false);
        else
            child->Transform(matrix, render);
        if (child->GetChildrenCount() != 0)
            child->TransformChildren(matrix, render, scaleChildren);
        if (render) {
            // These kinds were transformed with render false, so their picture is made here, after
            // their own children have moved in the recursion above.
            if (HasOwnTransform(kind))
                child->PreRenderItem(false, wxString(), kEmptyRect);
            child->PreRenderCombined(false, wxString(), kEmptyRect, true);
        }
    }
    if (lakesLast)
        for (CItem* lake : *lakes) {
            // Every lake is refreshed, with no overlap test, because all of them moved. The river
            // flag stays down, unlike in ProcessTransformTool.
            RefreshLake(lake, false);
            lake->PreRenderCombined(false, wxString(), kEmptyRect, true);
        }
    // Empty in every case: the dirty area of a move with children has to come from the parent's
    // bounds before and after, as Transform does it.
    return kEmptyRect;
}

RectF CParentItem::Drag(PointF from, PointF to)
{
    Matrix move;
    // The offset between the two points: from (10, 10) to (25, 4) moves everything by (15, -6).
    // The distance alone matters, not where on the item the drag began.
    move.Translate(to.X - from.X, to.Y - from.Y);
    return Transform(&move, true, false, false);
}

RectF CParentItem::RotateOrFlipChildren(bool flip, double degrees, PointF centre, bool dragging, bool aboutCentre,
                                        bool horizontal, bool vertical)
{
    RectF dirty = kEmptyRect;
    bool riverOverlaps = false;
    for (CItem* child : Snapshot(selectedChildren)) {
        const bool river = child->GetItemType() == ITEM_RIVER;
        // Tested before the turn and again after it, so a river that leaves the parent's bounds
        // counts as much as one that enters them. Once found, the overlap holds for the rest of
        // the loop.
        if (river && !riverOverlaps)
            riverOverlaps = RectsIntersect(child->GetBounds(false), GetBounds(false));
        RectF result = flip ? child->Flip(horizontal, vertical) : child->Rotate(degrees, centre, dragging, aboutCentre);
        // Done before result joins the dirty area, so that whatever the light update adds to the
        // rectangle is redrawn too.
        if (child->IsLightBlockingCapable() && child->GetVisibility())
            AddLightSourceUpdate(&result);
        AddDirtyRect(dirty, result);
        if (!river)
            continue;
        if (!riverOverlaps)
            riverOverlaps = RectsIntersect(child->GetBounds(false), GetBounds(false));
        if (std::vector<CItem*>* lakes = GetItemArrayForItem(ITEM_WATER)) {
            for (CItem* lake : *lakes)
                if (RectsIntersect(lake->GetBounds(false), result))
                    RefreshLake(lake, false);
        }
    }
    if (riverOverlaps) {
        if (flip) {
            PreRenderItem(false, wxString(), kEmptyRect);
        } else {
            // Rotate has just written its own dragging argument into the application data; it is
            // cleared for this rendering and restored, so the combined rendering sees the caller's
            // value.
            const bool wasDragging = appData.m_bDragging;
            WriteAppData().m_bDragging = false;
            PreRenderItem(false, wxString(), kEmptyRect);
            WriteAppData().m_bDragging = wasDragging;
        }
        PreRenderCombined(false, wxString(), dirty, true);
    } else {
        PreRenderCombined(false, wxString(), dirty, false);
    }
    return dirty;
}

RectF CParentItem::Rotate(double degrees, PointF centre, bool dragging, bool aboutCentre)
{
    // Written before the branch, so the children's path sees it too, and left in place on return.
    WriteAppData().m_bDragging = dragging;
    if (!selected || IsBaseLandmass())
        return RotateOrFlipChildren(false, degrees, centre, dragging, aboutCentre, false, false);

    // The turn taken as its equivalent in [0, 360): a huge angle turns by its remainder, one
    // that is not finite not at all.
    const double turn = NormalizeAngle(degrees);
    // The box is read at the old angle here and at the new one on return; the join covers where
    // the item stood and where it stands.
    const RectF old = boundingBox.GetBounds(rotationAngle);
    const PointF pivot = aboutCentre ? centre : FindCentroid(nullptr);
    Matrix matrix;
    RotateAbout(matrix, pivot, turn);
    Transform(&matrix, appData.m_scaleToolSettings.ApplyToChildren, true, false);
    // Transform leaves the angle to its caller. The sum is normalized again: 350 plus 20 is stored
    // as 10.
    rotationAngle = NormalizeAngle(rotationAngle + turn);
    return JoinRects(old, boundingBox.GetBounds(rotationAngle));
}

RectF CParentItem::Rotate(PointF from, PointF to, bool dragging)
{
    WriteAppData().m_bDragging = dragging;
    if (!selected || IsBaseLandmass()) {
        RectF dirty = kEmptyRect;
        for (CItem* child : Snapshot(selectedChildren)) {
            if (child->locked || child->GetItemType() == ITEM_LINK)
                continue;
            AddDirtyRect(dirty, child->Rotate(from, to, dragging));
        }
        PreRenderCombined(false, wxString(), dirty, false);
        return dirty;
    }

    const PointF c = FindCentroid(nullptr);
    const float toX = to.X - c.X;
    const float toY = to.Y - c.Y;
    const float fromX = from.X - c.X;
    const float fromY = from.Y - c.Y;
    // The angle between the two pointer positions as seen from the centroid. With it at (0, 0),
    // going from (10, 0) to (0, 10) gives 90. Crossing the negative x axis from 170 to -170 gives
    // -340, which turns the item just as 20 would.
    double swept = std::atan2(static_cast<double>(toY), static_cast<double>(toX)) * kDegreesPerRadian
                   - std::atan2(static_cast<double>(fromY), static_cast<double>(fromX)) * kDegreesPerRadian;
    if (!std::isfinite(swept))
        return kEmptyRect;
    // A sweep of 44 gives 30 and -44 gives -30. Exactly 15 still returns without turning, and the
    // part cut off is not kept here for the next call.
    if (appData.m_bShiftDown) {
        // Shift turns in whole steps of 15 degrees, cut toward zero.
        if (std::fabs(swept) <= 15.0)
            return kEmptyRect;
        swept = 15.0 * std::trunc(swept / 15.0);
    }
    const bool withChildren = appData.m_scaleToolSettings.ApplyToChildren;
    RectF old = boundingBox.GetBounds(rotationAngle);
    AddAutoLabelRect(&old);

    Matrix turn;
    RotateAbout(turn, c, swept);
    // Not rendered yet: the move back below renders once, with the item at its final place.
    Transform(&turn, withChildren, false, false);
    rotationAngle = NormalizeAngle(rotationAngle + swept);

    // Back so that the centroid stays where it was, re-rendered.
    const PointF c2 = FindCentroid(nullptr);
    Matrix back;
    back.Translate(c.X - c2.X, c.Y - c2.Y);
    Transform(&back, withChildren, true, false);

    RectF now = boundingBox.GetBounds(rotationAngle);
    AddAutoLabelRect(&now);
    return JoinRects(old, now);
}

RectF CParentItem::Flip(bool horizontal, bool vertical)
{
    if (!selected || IsBaseLandmass())
        return RotateOrFlipChildren(true, 0.0, PointF(0.0f, 0.0f), false, false, horizontal, vertical);

    const RectF old = GetBounds(false);
    const PointF c = FindCentroid(nullptr);
    // Mirrors about the origin, not about the item: flipped horizontally, a centroid at (100, 50)
    // lands at (-100, 50), and the translation by (200, 0) below brings it back. With both flags
    // set this equals a half turn.
    Matrix mirror(horizontal ? -1.0f : 1.0f, 0.0f, 0.0f, vertical ? -1.0f : 1.0f, 0.0f, 0.0f);
    Transform(&mirror, true, false, false);
    const PointF c2 = FindCentroid(nullptr);
    Matrix back;
    back.Translate(c.X - c2.X, c.Y - c2.Y);
    Transform(&back, true, true, false);
    PreRenderCombined(false, wxString(), kEmptyRect, false);
    // Comes after the last move, so the box is worked out from the final points and not from the
    // mirrored ones far from their place.
    RecomputeBoundingBox();
    return JoinRects(old, GetBounds(false));
}

RectF CParentItem::Flip(bool horizontal, bool vertical, PointF axis)
{
    if (!selected || IsBaseLandmass()) {
        RectF dirty = kEmptyRect;
        for (CItem* child : Snapshot(selectedChildren)) {
            RectF result = child->Flip(horizontal, vertical, axis);
            if (child->IsLightBlockingCapable() && child->GetVisibility())
                AddLightSourceUpdate(&result);
            AddDirtyRect(dirty, result);
        }
        PreRenderCombined(false, wxString(), dirty, false);
        return dirty;
    }

    const RectF old = GetBounds(false);
    const PointF c = FindCentroid(nullptr);
    // The centroid to its mirror image about the axis point, then mirrored in place.
    Matrix across;
    // A centroid at x 30 with the axis at x 50 moves by 40 to 70, its mirror image. A direction
    // that is not flipped gets no offset.
    across.Translate(horizontal ? 2.0f * (axis.X - c.X) : 0.0f, vertical ? 2.0f * (axis.Y - c.Y) : 0.0f);
    Transform(&across, true, false, false);
    const PointF c2 = FindCentroid(nullptr);
    Matrix mirror(horizontal ? -1.0f : 1.0f, 0.0f, 0.0f, vertical ? -1.0f : 1.0f, 0.0f, 0.0f);
    Transform(&mirror, true, false, false);
    const PointF c3 = FindCentroid(nullptr);
    // Returns to c2, the mirrored place, not to the original centroid c; going back to c would
    // undo the step across the axis.
    Matrix back;
    back.Translate(c2.X - c3.X, c2.Y - c3.Y);
    Transform(&back, true, true, false);
    PreRenderCombined(false, wxString(), kEmptyRect, false);
    RecomputeBoundingBox();
    return JoinRects(old, GetBounds(false));
}

RectF CParentItem::ResetAngle()
{
    if (selected && !IsBaseLandmass()) {
        // Just the stored angle and the box change; no matrix is applied, so the item keeps the
        // shape it has, with a box now lying square to the axes. Angle and box must be set
        // together, as the box is read with the stored angle elsewhere.
        rotationAngle = 0.0;
        RebuildBox(this, 0.0);
        return boundingBox.GetBounds(0.0);
    }
    RectF dirty = kEmptyRect;
    for (CItem* child : Snapshot(selectedChildren)) {
        const ItemType kind = child->GetItemType();
        bool spreadFeature = false;
        if (const auto* feature = kind == ITEM_FEATURE ? dynamic_cast<CFeatureItem*>(child) : nullptr) {
            const FeatureType featureType = feature->GetFeatureType();
            // Features of these two types have their angle cleared; other features, and labels,
            // keep theirs.
            spreadFeature = featureType == FEATURE_TYPE_PATH || featureType == FEATURE_TYPE_FILL;
        }
        const bool plain = !child->locked && kind != ITEM_LABEL && kind != ITEM_FEATURE;
        if (!plain && !spreadFeature)
            continue;
        // A child that is not picked itself but holds children hands the reset down to its own
        // picked ones and keeps its angle.
        if (child->GetChildrenCount() != 0 && !child->IsSelected()) {
            if (auto* parent = dynamic_cast<CParentItem*>(child)) {
                AddDirtyRect(dirty, parent->ResetAngle());
                continue;
            }
        }
        child->rotationAngle = 0.0;
        RebuildBox(child, 0.0);
        AddDirtyRect(dirty, child->GetRotatedBounds());
    }
    return dirty;
}

RectF PickedChildRect(CItem& child, bool tight)
{
    const ItemType kind = child.GetItemType();
    if (tight)
        return child.GetTightBounds(false);
    if (kind == ITEM_LABEL || kind == ITEM_FEATURE)
        return child.GetRotatedBounds();
    return child.GetBoundsWithDangle();
}

RectF CParentItem::GetSelectionRect(bool tight)
{
    if (selected)
        return tight ? GetTightBounds(true) : GetBoundsWithDangle();
    // With nothing picked the empty rectangle is returned, so callers must be ready for it.
    RectF rect = kEmptyRect;
    for (CItem* child : selectedChildren)
        AddDirtyRect(rect, PickedChildRect(*child, tight));
    return rect;
}

void CParentItem::DrawSelectionBox(Graphics* graphics, PointEditPointType kind, double scale)
{
    if (selected) {
        // Scale 0: the zoom of the parent's own context.
        CItem::DrawSelectionBox(graphics, kind, 0.0);
        return;
    }
    // The children are given the caller's scale unchanged, and a child that is an unselected
    // parent passes it further down in the same way.
    for (CItem* child : selectedChildren)
        child->DrawSelectionBox(graphics, kind, scale);
}
