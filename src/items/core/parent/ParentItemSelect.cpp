// CParentItem: selecting children. A click reaches the map's items through their parents; the
// parent decides which child, at any depth, becomes selected, which stay selected and which drop
// out, and keeps its list of selected children in step. Also the bulk operations: by rectangle,
// all at once, all but one.
#include <algorithm>
#include <cstring>
#include <limits>
#include <unordered_set>

#include <wx/time.h>

#include "archive/AppServices.h"
#include "archive/ParallelRanges.h"
#include "items/annotation/FeatureItem.h"
#include "items/annotation/LabelItem.h"
#include "items/core/DirtyRect.h"
#include "items/core/ItemPathFigures.h"
#include "items/core/Prefetch.h"
#include "items/core/parent/ParentItem.h"
#include "items/core/parent/WalkInOrder.h"
#include "items/dungeon/fixtures/LightSourceItem.h"

using namespace Gdiplus;

bool CParentItem::prevSelectParent = false;

namespace {

const RectF kEmptyRect(0.0f, 0.0f, 0.0f, 0.0f);
const PointF kOrigin(0.0f, 0.0f);

bool IsSelectOrTransform(ToolSubType tool)
{
    return tool == TOOL_SELECT || tool == TOOL_TRANSFORM;
}

bool Selectable(const CAppData& data, ItemType type)
{
    return IsItemTypeSelectable(data.IsSelectByType(), data.GetSelectionMask(), type);
}

// Selected itself or holding a selected child.
bool HoldsSelection(CItem* child)
{
    return child->IsSelected() || child->IsChildSelected();
}

// Whether the core of a light source holds the click point of the context; another kind
// answers with its whole hit test.
bool LightSourceCoreContainsPoint(CItem* light, const CAppData& data)
{
    if (auto* source = dynamic_cast<CLightSourceItem*>(light))
        return source->CoreContainsPoint(data);
    return light->ContainsPoint(data);
}

std::int64_t LocalMilliseconds()
{
    return static_cast<std::int64_t>(wxGetLocalTimeMillis().GetValue());
}

// The children the points edit tool leaves out of SetSelected's search: leaves that are not open
// or closed paths, light sources, and every leaf past the branches mode.
bool LeftOutBySelect(CItem* child, const CAppData& data)
{
    if (data.GetTool() != TOOL_POINTS_EDIT || child->GetChildrenCount() != 0)
        return false;
    const bool takesPart = data.GetPointEditPointType() <= POINT_EDIT_BRANCHES
                           && (child->GetPathType() == PATH_KIND_OPEN || child->GetPathType() == PATH_KIND_CLOSED)
                           && child->GetItemType() != ITEM_LIGHT_SOURCE;
    return !takesPart;
}

// The same for SetSelectedOpenPath: children that are not open or closed paths, light sources, and
// every child past the control points mode.
bool LeftOutByOpenPathSelect(CItem* child, const CAppData& data)
{
    return data.GetTool() == TOOL_POINTS_EDIT
           && (child->GetPathType() > PATH_KIND_CLOSED || child->GetItemType() == ITEM_LIGHT_SOURCE
               || data.GetPointEditPointType() > POINT_EDIT_CONTROL_POINTS);
}

bool SelectableChild(CItem* child, const CAppData& data)
{
    return Selectable(data, child->GetItemType());
}

bool AnyChild(CItem*, const CAppData&)
{
    return true;
}

// What the search for the child under a click found.
struct Hit {
    CItem* child = nullptr;
    bool toggledOff = false;  // already selected, clicked with Control or Alt: deselected instead
};

// What a points-edit selection of a child redraws: the parent's bounds when the parent itself
// was deselected by the click, else the child's, grown by the bounds of the child selected first.
RectF PointsEditArea(CItem* parent, CItem* child, CItem* first, bool parentDeselected)
{
    RectF area = parentDeselected ? parent->GetBounds(false) : child->GetBounds(false);
    if (first != nullptr)
        AddDirtyRect(area, first->GetBounds(false));
    return area;
}

// The combined bitmaps over the area: the parent's (with the flag given, set after a river), then,
// below the landmass, its holder's.
void RedrawCombinedUp(CItem* parent, const RectF& area, bool flag)
{
    parent->PreRenderCombined(false, wxString(), area, flag);
    if (parent->GetItemType() != ITEM_LANDMASS) {
        CItem* holder = AppServices().GetItemParent(parent);
        if (holder != nullptr)
            holder->PreRenderCombined(false, wxString(), area, false);
    }
}

// The bounds of the parent's children (at any depth) in the group, empty when none is.
RectF GroupArea(CItem* parent, int group)
{
    std::vector<CItem*> children;
    parent->GetAllChildrenVector(&children);
    RectF area = kEmptyRect;
    for (CItem* child : children)
        if (child != nullptr && child->GetGroupNumber() == group)
            AddDirtyRect(area, child->GetBounds(false));
    return area;
}

} // namespace

void CParentItem::ResetPreviousSelection()
{
    CItem::ResetPreviousSelection();
    prevSelectParent = false;
}

void CParentItem::ClearSelectionList()
{
    selectedChildren.clear();
}

void CParentItem::UpdateSelectionList()
{
    selectedChildren.clear();
    std::vector<CItem*> children;
    GetAllChildrenVector(&children);
    std::vector<CItem*> selection;
    walkinorder::Gather(children.size(), deselectsAskedApart, selection,
                        [&children](std::size_t begin, std::size_t end, std::vector<CItem*>& out) {
        constexpr std::size_t ahead = 8;
        for (std::size_t i = begin; i < end; ++i) {
            if (i + ahead < end && children[i + ahead] != nullptr)
                PrefetchBytes(children[i + ahead], 64);
            CItem* child = children[i];
            if (child != nullptr && child->IsSelected())
                out.push_back(child);
        }
    });
    selectedChildren.assign(selection.begin(), selection.end());
}

void CParentItem::RemoveFromSelection(CItem* child)
{
    selectedChildren.remove(child);
}

void CParentItem::RedrawLakesMeeting(const RectF& rect, const CAppData* give, RectF* grow)
{
    std::vector<CItem*>* lakes = GetItemArrayForItem(ITEM_WATER);
    if (lakes == nullptr)
        return;
    for (CItem* lake : *lakes) {
        if (lake == nullptr)
            continue;
        const RectF bounds = lake->GetBounds(false);
        if (!RectsIntersect(bounds, rect))
            continue;
        if (give != nullptr)
            lake->SetAppData(*give);
        lake->PreRenderItem(false, wxString(), kEmptyRect);
        if (grow != nullptr)
            AddDirtyRect(*grow, bounds);
    }
}

CItem* CParentItem::FindChildUnderClick(PointF point, const CAppData& data,
                                        bool (*leftOut)(CItem*, const CAppData&),
                                        bool (*takes)(CItem*, const CAppData&), bool& toggledOff, RectF& cleared)
{
    const ToolSubType tool = data.GetTool();
    const bool modifier = data.m_bCtrlDown || data.m_bAltDown;
    CItem* hit = nullptr;
    std::vector<CItem*> children;
    GetAllChildrenVector(&children);
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        CItem* child = *it;
        if (child == nullptr || leftOut(child, data))
            continue;
        if (child->GetVisibility() && child->ContainsPoint(data) && takes(child, data)) {
            if (hit != nullptr)
                continue;  // the topmost child only
            hit = child;
            if (child->IsSelected() && modifier && IsSelectOrTransform(tool)) {
                child->SetSelected(false, point, data);
                RemoveFromSelection(child);
                toggledOff = true;
            }
        } else if (child->IsChildSelected() && !data.m_bAltDown) {
            // A nested parent whose selection lies elsewhere gives it up.
            const RectF bounds = child->GetBounds(false);
            cleared = cleared.Width == 0.0f ? bounds : JoinRects(cleared, bounds);
            DeselectAllChildren(nullptr);
        }
    }
    return hit;
}

void CParentItem::AddItemToSelection(CItem* child, PointF point, CAppData data, bool keep)
{
    if (child == nullptr)
        return;
    if (HoldsSelection(child)) {
        // Asked again: a nested parent passes the click down to its own children.
        child->SetSelected(true, point, data);
        if (!HoldsSelection(child))
            RemoveFromSelection(child);
        return;
    }

    selectedChildren.push_back(child);
    auto appended = std::prev(selectedChildren.end());
    child->SetSelected(true, point, data);
    if (!HoldsSelection(child) && !keep)
        selectedChildren.erase(appended);

    if (itemType == ITEM_LANDMASS) {
        if (IsBaseLandmass())
            child->selectedTickCount = child->IsSelected() ? LocalMilliseconds() : 0;
        else
            selectedTickCount = selected ? LocalMilliseconds() : 0;
    }
}

CAppData CParentItem::WithoutClickPoint(CAppData data)
{
    const float far = -std::numeric_limits<float>::infinity();
    data.m_ptDown = PointF(far, far);
    return data;
}

void CParentItem::DeselectAllChildren(CItem* spare)
{
    bool spareListed = false;
    // The children's own calls change only their own lists; walk a copy all the same.
    const std::list<CItem*> listed = selectedChildren;
    for (CItem* child : listed) {
        if (child == nullptr)
            continue;
        if (child == spare) {
            spareListed = true;
            continue;
        }
        if (!child->IsSelected()) {
            child->SetSelected(false, kOrigin, appData);
            continue;
        }
        if (child->IsChildSelected())
            child->DeselectAllChildren(nullptr);
        child->SetSelected(false, kOrigin, appData);

        if (appData.GetTool() == TOOL_POINTS_EDIT) {
            // The points were drawn into the cached bitmaps; draw again without them.
            RectF area = child->GetBounds(false);
            const bool river = child->GetItemType() == ITEM_RIVER;
            if (river) {
                CAppData released = appData;
                released.m_bLeftDown = false;
                child->SetAppData(released);
                const RectF riverRect = area;
                RedrawLakesMeeting(riverRect, nullptr, &area);
                PreRenderItem(false, wxString(), area);
            }
            PreRenderCombined(false, wxString(), area, river);
        }
    }
    selectedChildren.clear();
    if (spareListed)
        selectedChildren.push_back(spare);
}

void CParentItem::SelectAllChildren(bool includeHidden)
{
    selectedChildren.clear();
    CAppData data = appData;
    data.m_ptDown = PointF(-1.0f, -1.0f);
    std::vector<CItem*> children;
    GetAllChildrenVector(&children);
    for (CItem* child : children) {
        if (child == nullptr || (!includeHidden && !child->GetVisibility()))
            continue;
        child->SetSelected(true, kOrigin, data);
        selectedChildren.push_back(child);
    }
}

bool CParentItem::SelectChildren(RectF rect, PointF, bool noClickPoint)
{
    selected = false;
    const CAppData data = noClickPoint ? WithoutClickPoint(appData) : appData;
    std::vector<CItem*> children;
    GetAllChildrenVector(&children);
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        CItem* child = *it;
        if (child == nullptr || !child->GetVisibility() || !child->Intersects(rect))
            continue;
        AddItemToSelection(child, kOrigin, data, false);
        if (child->groupNumber != -1)
            SelectGroupedChildren(child->groupNumber);
    }
    return IsChildSelected();
}

void CParentItem::SetSelected(bool select, PointF point, CAppData data)
{
    const ToolSubType storedTool = appData.GetTool();
    const ToolSubType tool = data.GetTool();

    // A. Deselection of the parent and everything under it.
    if (!select || !visible) {
        if (selected == select && !IsChildSelected())
            return;
        const bool earlier = selected;
        const bool leavingPointsEdit = storedTool == TOOL_POINTS_EDIT && tool != TOOL_POINTS_EDIT;
        selected = false;
        if (itemType == ITEM_LANDMASS)
            selectedTickCount = 0;
        WriteAppData() = data;
        CItem* first = GetFirstSelectedChild();
        DeselectAllChildren(nullptr);

        if (earlier != select && (tool == TOOL_POINTS_EDIT || leavingPointsEdit)) {
            PreRenderItem(false, wxString(), kEmptyRect);
            PreRenderCombined(false, wxString(), GetBounds(false), true);
        } else if (leavingPointsEdit && first != nullptr) {
            if (first->GetItemType() == ITEM_RIVER) {
                RedrawLakesMeeting(first->GetBounds(false), nullptr, nullptr);
                PreRenderItem(false, wxString(), kEmptyRect);
            }
            PreRenderCombined(false, wxString(), GetBounds(false), true);
        } else if (first != nullptr && tool == TOOL_POINTS_EDIT) {
            PreRenderCombined(false, wxString(), GetBounds(false), true);
        }
        ClearPointAndSegmentSelection();
        return;
    }

    // B. The search for the child under the click.
    const bool modifier = data.m_bCtrlDown || data.m_bAltDown;
    Hit hit;
    RectF cleared = kEmptyRect;
    const bool ownPointEdit = selected && tool == TOOL_POINTS_EDIT
                              && (data.m_pointEditSettings.NodeAction != POINT_ACTION_SEL_NODE || data.m_bShiftDown);
    if (!ownPointEdit) {
        // Light sources first: their centre disc wins over anything drawn above it.
        std::vector<CItem*>* lights = GetItemArrayForItem(ITEM_LIGHT_SOURCE);
        if (lights != nullptr && tool != TOOL_POINTS_EDIT) {
            for (auto it = lights->rbegin(); it != lights->rend(); ++it) {
                CItem* light = *it;
                if (light == nullptr || !light->GetVisibility() || !LightSourceCoreContainsPoint(light, data)
                    || !Selectable(data, light->GetItemType()))
                    continue;
                hit.child = light;
                if (light->IsSelected() && modifier && IsSelectOrTransform(tool)) {
                    light->SetSelected(false, point, data);
                    RemoveFromSelection(light);
                    hit.toggledOff = true;
                }
                break;
            }
        }

        if (hit.child == nullptr)
            hit.child = FindChildUnderClick(point, data, LeftOutBySelect, SelectableChild, hit.toggledOff, cleared);
    }

    if (hit.child == nullptr) {
        // Nothing hit.
        if (data.m_bAltDown)
            return;
        DeselectAllChildren(nullptr);
        if (IsBaseLandmass()) {
            if (!selected && (storedTool == TOOL_POINTS_EDIT || tool == TOOL_POINTS_EDIT))
                PreRenderCombined(false, wxString(), cleared, true);
            return;
        }

        // Self-selection of a parent under the click.
        const bool wasSelected = selected;
        if (!selected)
            RecomputeBoundingBox();
        moving = 0;
        if (IsSelectOrTransform(tool)) {
            const bool buttons = data.m_bLeftDown || data.m_bRightDown;
            if (prevSelectParent && selected) {
                if (!buttons) {
                    // A second click on a selected part selects the whole item again.
                    const int part = GetSelectedPath(data.m_ptDown);
                    if (part == selectedSegment)
                        selectedSegment = -1;
                    else
                        selectedSegment = itemfigures::CountFigures(GetItemPath()) > 1 ? part : -1;
                }
            } else {
                selectedSegment = -1;
            }
        }
        WriteAppData() = data;
        prevSelectParent = selected;
        if (!selected) {
            bool becomes;
            if (tool == TOOL_POINTS_EDIT)
                becomes = data.GetPointEditPointType() <= POINT_EDIT_BRANCHES
                          && (pathType == PATH_KIND_OPEN || pathType == PATH_KIND_CLOSED)
                          && itemType != ITEM_LIGHT_SOURCE && Selectable(data, itemType);
            else
                becomes = Selectable(data, itemType);
            if (becomes) {
                selected = true;
                if (itemType == ITEM_LANDMASS)
                    selectedTickCount = LocalMilliseconds();
            }
        }
        if (tool == TOOL_TRANSFORM) {
            ProcessTransformEditLDown(point);
            ProcessWireframeEditSelect(point);
        } else if (tool == TOOL_POINTS_EDIT) {
            ProcessWireframeEditSelect(point);
        }
        if (!wasSelected && (storedTool == TOOL_POINTS_EDIT || tool == TOOL_POINTS_EDIT)) {
            PreRenderItem(false, wxString(), kEmptyRect);
            PreRenderCombined(false, wxString(), GetBounds(false), true);
        }
        return;
    }

    // C. A child was hit.
    CItem* child = hit.child;
    if (data.m_bAltDown && !child->IsChildSelected())
        return;
    bool deselectedHere = false;
    if (storedTool == TOOL_POINTS_EDIT && selected) {
        selected = false;
        PreRenderItem(false, wxString(), kEmptyRect);
        deselectedHere = true;
    } else {
        selected = false;
    }
    WriteAppData() = data;

    CItem* first = nullptr;
    if (tool == TOOL_POINTS_EDIT) {
        first = GetFirstSelectedChild();
        if (!HoldsSelection(child))
            DeselectAllChildren(nullptr);
    } else {
        // Pressing on a selected child to drag the selection, or adding with a modifier, keeps
        // the others.
        const bool keepOthers = (HoldsSelection(child) || modifier)
                                && (data.m_bLeftDown || modifier || data.m_bRightDown);
        if (!keepOthers)
            DeselectAllChildren(hit.toggledOff ? nullptr : child);
    }

    if (!hit.toggledOff) {
        AddItemToSelection(child, point, data, false);
        // A click into a nested parent leaves only that nested parent listed.
        if (child->IsChildSelected() && first != child)
            DeselectAllChildren(child);

        if (tool == TOOL_POINTS_EDIT) {
            RectF area = PointsEditArea(this, child, first, deselectedHere);
            const bool river = child->GetItemType() == ITEM_RIVER;
            if (river) {
                const RectF riverRect = area;
                RedrawLakesMeeting(riverRect, &appData, &area);
                PreRenderItem(false, wxString(), area);
            }
            if (!IsEmptyRect(cleared))
                AddDirtyRect(area, cleared);
            RedrawCombinedUp(this, area, river);
        }
    }

    if (child->groupNumber != -1 && !child->IsChildSelected()) {
        SelectGroupedChildren(child->groupNumber);
        // (the points tool draws every selected child as its outline: the group's other members
        // change their look too)
        if (tool == TOOL_POINTS_EDIT && !hit.toggledOff)
            RedrawCombinedUp(this, GroupArea(this, child->groupNumber), false);
    }
}

void CParentItem::SetSelectedOpenPath(bool select, PointF point, CAppData data)
{
    const ToolSubType storedTool = appData.GetTool();
    const ToolSubType tool = data.GetTool();
    const bool leavingPointsEdit = storedTool == TOOL_POINTS_EDIT && tool != TOOL_POINTS_EDIT;

    // Deselection: the parent's own flag and subpath first, then its children.
    if (!select || !visible) {
        const bool earlier = selected;
        CItem::SetSelectedOpenPath(select, point, data);
        WriteAppData() = data;
        CItem* first = GetFirstSelectedChild();
        DeselectAllChildren(nullptr);
        if (earlier != select && (tool == TOOL_POINTS_EDIT || leavingPointsEdit)) {
            PreRenderItem(false, wxString(), kEmptyRect);
            PreRenderCombined(false, wxString(), GetBounds(false), true);
        } else if (first != nullptr && (tool == TOOL_POINTS_EDIT || leavingPointsEdit)) {
            PreRenderCombined(false, wxString(), GetBounds(false), true);
        }
        return;
    }

    // The search: no light source pass and no select-by-type filter.
    const bool modifier = data.m_bCtrlDown || data.m_bAltDown;
    Hit hit;
    RectF cleared = kEmptyRect;
    hit.child = FindChildUnderClick(point, data, LeftOutByOpenPathSelect, AnyChild, hit.toggledOff, cleared);

    if (hit.child == nullptr) {
        if (data.m_bAltDown)
            return;
        DeselectAllChildren(nullptr);
        const bool wasSelected = selected;
        if (!selected)
            RecomputeBoundingBox();
        CItem::SetSelectedOpenPath(true, point, data);
        if (!wasSelected && tool == TOOL_POINTS_EDIT) {
            PreRenderItem(false, wxString(), kEmptyRect);
            PreRenderCombined(false, wxString(), GetBounds(false), true);
        }
        return;
    }

    if (data.m_bAltDown)
        return;
    CItem* child = hit.child;
    bool deselectedHere = false;
    if (storedTool == TOOL_POINTS_EDIT && selected) {
        selected = false;
        PreRenderItem(false, wxString(), kEmptyRect);
        deselectedHere = true;
    } else {
        selected = false;
        selectedSegment = -1;
    }
    WriteAppData() = data;

    CItem* first = nullptr;
    const bool keepOthers = (child->IsSelected() || modifier) && (data.m_bLeftDown || modifier || data.m_bRightDown);
    if (!keepOthers) {
        if (tool == TOOL_POINTS_EDIT)
            first = GetFirstSelectedChild();
        DeselectAllChildren(hit.toggledOff ? nullptr : child);
    }

    if (!hit.toggledOff) {
        AddItemToSelection(child, point, data, false);
        if (child->IsChildSelected() && first != child)
            DeselectAllChildren(child);
        if (tool == TOOL_POINTS_EDIT)
            RedrawCombinedUp(this, PointsEditArea(this, child, first, deselectedHere), false);
    }

    if (child->groupNumber != -1) {
        SelectGroupedChildren(child->groupNumber);
        if (tool == TOOL_POINTS_EDIT && !hit.toggledOff)
            RedrawCombinedUp(this, GroupArea(this, child->groupNumber), false);
    }
}

namespace {

// Whether two copies of the context are equal: equal bytes first, else field by field.
bool SameCopy(const CAppData& a, const CAppData& b)
{
    return std::memcmp(static_cast<const void*>(&a), static_cast<const void*>(&b), sizeof(CAppData)) == 0
           || CItem::SameAppData(a, b);
}

} // namespace

namespace {

// CItem::RepeatedDeselectPass, single features' and point labels' included.
int AskRepeatedDeselect(CItem* child, std::uint64_t context)
{
    switch (child->GetItemType()) {
    case ITEM_FEATURE: {
        auto* feature = dynamic_cast<CFeatureItem*>(child);
        return feature != nullptr ? feature->RepeatedDeselectPassOfSingle(context) : 0;
    }
    case ITEM_LABEL: {
        auto* label = dynamic_cast<CLabelItem*>(child);
        return label != nullptr ? label->RepeatedDeselectPassOfPoint(context) : 0;
    }
    default:
        return child->RepeatedDeselectPass(context);
    }
}

} // namespace

void CParentItem::DeselectChild(CItem* child, const CAppData& data, std::uint64_t context)
{
    ++forcedDeselectVisits;
    if (const int pass = AskRepeatedDeselect(child, context); pass != 0) {
        TakePassedDeselect(pass);
        return;
    }
    const PointF origin(0.0f, 0.0f);
    // A deselect writes the context it is given into the child whatever the child held: one that
    // leaves the copy as it was is no write, so that the next hand-down need not visit every
    // child again. (A parent may write its children's copies too: always counted.)
    if (!followChanges || child->GetChildrenCount() > 0 || dynamic_cast<CParentItem*>(child) != nullptr) {
        child->SetSelected(false, origin, data);
        return;
    }
    const CAppData before = child->GetAppData();
    {
        HandDownScope uncounted;
        child->SetSelected(false, origin, data);
    }
    if (!SameCopy(before, child->GetAppData()))
        child->WriteAppData();
}

void CParentItem::DeselectOwnForced(const CAppData& data)
{
    // The parent's own deselect deselects its listed children with its context. Outside point
    // editing (where it draws again) and with no parent among them, it writes nothing but their
    // copies and its own: a copy left as it was is no write, as below.
    const PointF origin(0.0f, 0.0f);
    std::vector<std::pair<CItem*, CAppData>> listed;
    bool plain = followChanges && appData.GetTool() != TOOL_POINTS_EDIT && data.GetTool() != TOOL_POINTS_EDIT;
    for (CItem* child : selectedChildren) {
        if (!plain)
            break;
        if (child == nullptr)
            continue;
        if (child->GetChildrenCount() > 0 || dynamic_cast<CParentItem*>(child) != nullptr)
            plain = false;
        else
            listed.emplace_back(child, child->GetAppData());
    }
    if (!plain) {
        SetSelected(false, origin, data);
    } else {
        {
            HandDownScope uncounted;
            SetSelected(false, origin, data);
        }
        for (auto& [child, before] : listed)
            if (!SameCopy(before, child->GetAppData()))
                child->WriteAppData();
    }
}

namespace {

// The kinds of child whose deselect a repeated one may pass over (AskRepeatedDeselect).
bool MayPassDeselect(ItemType kind)
{
    switch (kind) {
    case ITEM_REGION:
    case ITEM_CONTOUR_REGION:
    case ITEM_BOUNDARY:
    case ITEM_ROAD:
    case ITEM_RIVER:
    case ITEM_FEATURE:
    case ITEM_LABEL:
        return true;
    default:
        return false;
    }
}

} // namespace

void CParentItem::DeselectListedForced(const CAppData& data, std::uint64_t context)
{
    if (!passRepeatedDeselects || !followChanges || appData.GetTool() == TOOL_POINTS_EDIT
        || data.GetTool() == TOOL_POINTS_EDIT) {
        DeselectAllForced(data, context);
        return;
    }
    const std::vector<CItem*> listed(selectedChildren.begin(), selectedChildren.end());
    DeselectOwnForced(data);
    const auto deselect = [&](CItem* child) { DeselectWithChildren(child, data, context); };
    // every child of the kinds never passed over, each kind's list once
    std::vector<const std::vector<CItem*>*> walked;
    for (int k = ITEM_LANDMASS + 1; k <= ITEM_PARTITION; ++k) {
        const auto kind = static_cast<ItemType>(k);
        const std::vector<CItem*>* list = MayPassDeselect(kind) ? nullptr : GetItemArrayForItem(kind);
        if (list == nullptr || std::find(walked.begin(), walked.end(), list) != walked.end())
            continue;
        walked.push_back(list);
        const std::vector<CItem*> children(*list);
        for (CItem* child : children)
            if (child != nullptr)
                deselect(child);
    }
    // the listed plain children, each once
    // (a set: after Select All the list holds the whole map)
    std::unordered_set<CItem*> done;
    for (CItem* child : listed) {
        if (child == nullptr || !MayPassDeselect(child->GetItemType()) || !done.insert(child).second)
            continue;
        deselect(child);
    }
    // the others' deselects are passed over, unasked
    std::size_t plain = 0;
    std::vector<const std::vector<CItem*>*> counted;
    for (int k = ITEM_LANDMASS + 1; k <= ITEM_PARTITION; ++k) {
        const auto kind = static_cast<ItemType>(k);
        const std::vector<CItem*>* list = MayPassDeselect(kind) ? GetItemArrayForItem(kind) : nullptr;
        if (list == nullptr || std::find(counted.begin(), counted.end(), list) != counted.end())
            continue;
        counted.push_back(list);
        plain += list->size();
    }
    passedDeselects += plain - std::min(plain, done.size());
    ClearSelectionList();
}

void CParentItem::DeselectAllForced(const CAppData& data, std::uint64_t context)
{
    DeselectOwnForced(data);

    std::vector<CItem*> children;
    GetAllChildrenVector(&children);
    // On a big map most deselects are repeated ones, passed over: each is asked first, on a few
    // threads at once (the asking reads each item alone and the walk waits on memory), and the
    // answers taken below in order. Nothing deselected below touches another child.
    // Each deselect reads the child's selection, its memo of the last deselect, its box and its
    // copy of the context: those of the children a few places ahead are fetched meanwhile.
    const auto self = reinterpret_cast<const char*>(static_cast<const CItem*>(this));
    const auto at = [self](const void* field) {
        return static_cast<std::size_t>(reinterpret_cast<const char*>(field) - self);
    };
    const std::size_t typeAt = at(&itemType), selectedAt = at(&selected), boxAt = at(&boundingBox),
                      memoAt = at(&appDataSerial);
    const std::size_t memoBytes = at(&deselectMemo) + sizeof deselectMemo - memoAt, dataAt = at(&appData);
    // The paths (whose stamps the memo holds) are fetched later, from the fetched object. Of the
    // box, what leads it (its serial, pen width and flags).
    constexpr std::size_t ahead = 8, pathsAhead = 4, kBoxHeadBytes = 24;
    const auto fetchFields = [&](const CItem* child) {
        const auto next = reinterpret_cast<const char*>(child);
        PrefetchBytes(next, 64);
        PrefetchBytes(next + typeAt, 64);
        PrefetchBytes(next + selectedAt, 64);
        PrefetchBytes(next + boxAt, kBoxHeadBytes);
        PrefetchBytes(next + memoAt, memoBytes);
    };
    const std::size_t count = children.size();
    constexpr std::size_t kPerChunk = 2048, kThreads = 8;
    std::vector<std::uint8_t> passes;
    if (count >= deselectsAskedApart) {
        passes.assign(count, 0);
        RunRangesInParallel(count, kPerChunk, kThreads, [&](std::size_t begin, std::size_t end) {
            for (std::size_t i = begin; i < end; ++i) {
                // (what the asking reads, as below)
                if (i + ahead < end && children[i + ahead] != nullptr)
                    fetchFields(children[i + ahead]);
                if (i + pathsAhead < end && children[i + pathsAhead] != nullptr) {
                    CItem* next = children[i + pathsAhead];
                    PrefetchBytes(next->GetItemPath(), 128);
                    PrefetchBytes(next->GetItemClickPath(), 128);
                }
                CItem* child = children[i];
                if (child != nullptr && child->GetChildrenCount() == 0)
                    passes[i] = static_cast<std::uint8_t>(AskRepeatedDeselect(child, context));
            }
        });
    }
    const auto passed = [&passes](std::size_t i) { return !passes.empty() && passes[i] != 0; };
    for (std::size_t i = 0; i < count; ++i) {
        if (i + ahead < count && children[i + ahead] != nullptr && !passed(i + ahead)) {
            fetchFields(children[i + ahead]);
            // (the copy of the context, which a deselect not passed over compares)
            PrefetchBytes(reinterpret_cast<const char*>(children[i + ahead]) + dataAt, sizeof(CAppData));
        }
        if (i + pathsAhead < count && children[i + pathsAhead] != nullptr && !passed(i + pathsAhead)) {
            CItem* next = children[i + pathsAhead];
            PrefetchBytes(next->GetItemPath(), 128);
            PrefetchBytes(next->GetItemClickPath(), 128);
        }
        if (passed(i)) {
            ++forcedDeselectVisits;
            TakePassedDeselect(passes[i]);
            continue;
        }
        DeselectWithChildren(children[i], data, context);
    }
    ClearSelectionList();
}

void CParentItem::DeselectWithChildren(CItem* child, const CAppData& data, std::uint64_t context)
{
    if (child->GetChildrenCount() > 0) {
        std::vector<CItem*> grandchildren;
        child->GetAllChildrenVector(&grandchildren);
        for (CItem* grandchild : grandchildren)
            DeselectChild(grandchild, data, context);
        child->ClearSelectionList();
    }
    DeselectChild(child, data, context);
}
