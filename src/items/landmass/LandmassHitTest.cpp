// CLandmassItem: whether points and rectangles hit the landmass, its children or its nested
// parents; selecting children by click or box; the rectangle, marks and cursors of a selection.
#include "archive/settings/AppTheme.h"
#include "archive/GlobalFunctions.h"
#include "items/annotation/LegendItem.h"
#include "items/core/DirtyRect.h"
#include "items/core/parent/SelectionRect.h"
#include "items/landmass/LandmassItem.h"

using namespace Gdiplus;

namespace {

// The kinds that may stand beyond the coast, in the order they are tried.
constexpr ItemType kOutlying[] = {ITEM_FEATURE,  ITEM_LABEL,    ITEM_BOUNDARY, ITEM_BRIDGE,      ITEM_CITY_WALL,
                                  ITEM_RAILROAD, ITEM_BUILDING, ITEM_WALL,     ITEM_TRAVEL_ROUTE};

} // namespace

bool CLandmassItem::Contains(RectF rect)
{
    return baseLandmass || CItem::Contains(rect);
}

// The passed view context is unnamed and ignored: the tool and zoom come from the member appData,
// so a caller cannot test with another tool by handing in a changed context.
bool CLandmassItem::ContainsPoint(PointF point, CAppData)
{
    if (baseLandmass)
        return true;
    bool tryBase = true;
    if (appData.GetTool() == TOOL_POINTS_EDIT) {
        // A miss here still falls through to the ordinary item test, since tryBase stays true.
        if (outline->IsVisible(point))
            return true;
    } else if (appData.GetTool() == TOOL_TRANSFORM && selected) {
        if (boundingBox.Contains(point, rotationAngle))
            return true;
        // Under the transform tool the rotated box stands in for the shape of a selected landmass,
        // so a point outside the box must not hit through CItem::ContainsPoint; the outlying
        // children are still tried.
        tryBase = false;
    }
    if (tryBase) {
        // The item test reads its point from m_ptDown, so the point travels in a copy and the
        // member keeps its own press position.
        CAppData copy = appData;
        copy.m_ptDown = point;
        if (CItem::ContainsPoint(copy))
            return true;
    }
    for (ItemType kind : kOutlying)
        for (CItem* child : lists[kind])
            if (child->ContainsPoint(point, appData))
                return true;
    return false;
}

bool CLandmassItem::OutlineContainsPoint(PointF point)
{
    // Dividing by the zoom keeps the reach constant on screen: 2.5 map units at zoom 2, 10 at zoom
    // 0.5.
    return !baseLandmass && PathOutlineContainsPoint(outline, point, 5.0 / GlobalGetZoomLevel());
}

bool CLandmassItem::RiverContainsPoint(PointF point, CAppData data, CItemProperties*)
{
    for (CItem* river : lists[ITEM_RIVER])
        if (river->ContainsPoint(point, data))
            return true;
    for (CItem* legend : lists[ITEM_LEGEND])
        if (auto* held = dynamic_cast<CLegendItem*>(legend))
            if (held->RiverContainsPoint(point, data, nullptr))
                return true;
    return false;
}

bool CLandmassItem::ChildContainsPoint(PointF point, CAppData data, ItemType* kind, bool selectableOnly)
{
    std::vector<CItem*> all;
    GetAllChildrenVector(&all);
    // Walked from the back because later children are drawn over earlier ones. Testing n before
    // lowering it keeps the unsigned index from wrapping, and an empty vector runs no pass.
    for (size_t n = all.size(); n-- > 0;) {
        CItem* child = all[n];
        if (!child->GetVisibility() || !child->ContainsPoint(point, data))
            continue;
        // A child the filter refuses does not end the search, so a selectable one beneath it can
        // still be found.
        if (selectableOnly && !IsItemTypeSelectable(data.IsSelectByType(), data.GetSelectionMask(), child->GetItemType()))
            continue;
        // Written on a hit only; after a false result the caller's variable holds what it held
        // before.
        if (kind != nullptr)
            *kind = child->GetItemType();
        return true;
    }
    return false;
}

bool CLandmassItem::ParentContainsPoint(PointF point, CAppData data, ItemType kind)
{
    std::vector<CParentItem*> parents;
    GetAllParentsVector(&parents);
    // A parent that cannot hold the kind is passed over, so one lying beneath it may still answer.
    for (size_t n = parents.size(); n-- > 0;) {
        CParentItem* parent = parents[n];
        if (parent->GetVisibility() && parent->ContainsPoint(point, data) && parent->IsItemTypeChild(kind))
            return true;
    }
    return false;
}

bool CLandmassItem::SelectChildren(RectF box, PointF point, bool boxSelection)
{
    selected = false;
    if (!boxSelection) {
        std::vector<CParentItem*> parents;
        GetAllParentsVector(&parents);
        for (size_t n = parents.size(); n-- > 0;) {
            CParentItem* parent = parents[n];
            if (!parent->ContainsPoint(point, appData))
                continue;
            // The parent goes into selectedChildren although the picked item is its child; the
            // hover test and the box drawing below start from that list.
            if (parent->SelectChildren(box, point, false)) {
                selectedChildren.push_back(parent);
                return true;
            }
            // Only the last parent under the point gets a try. With a cave and a legend both under
            // the click, the legend is asked; if it selects nothing, the cave's children are not
            // tried and the landmass's direct children are.
            break;
        }
    }
    return CParentItem::SelectChildren(box, point, boxSelection);
}

RectF CLandmassItem::GetSelectionRect(bool tight)
{
    // The parent's version serves while the selection has direct children alone; the code below
    // joins both levels.
    if (!IsGrandchildSelected())
        return CParentItem::GetSelectionRect(tight);
    RectF result(0.0f, 0.0f, 0.0f, 0.0f);
    std::vector<CParentItem*> parents;
    GetAllParentsVector(&parents);
    for (CParentItem* parent : parents)
        if (parent->IsChildSelected())
            AddDirtyRect(result, parent->GetSelectionRect(tight));
    // A group can hold children of the landmass beside those of its areas: they are in the
    // selection too, and its box and redraws must reach them.
    for (CItem* child : selectedChildren)
        if (child->IsSelected())
            AddDirtyRect(result, PickedChildRect(*child, tight));
    return result;
}

int CLandmassItem::ProcessTransformEditMouseOver(PointF point, bool* overRotate)
{
    if (selected)
        return (visible && !baseLandmass) ? CItem::ProcessTransformEditMouseOver(point, overRotate) : 0;
    // With several children selected, the last one picked alone answers for the handles.
    if (visible && !selectedChildren.empty())
        return selectedChildren.back()->ProcessTransformEditMouseOver(point, overRotate);
    return 0;
}

// Held keys override the chosen action, Ctrl before Alt before Shift, and each shows the cursor of
// the action group it stands for: adding, deleting, moving.
CursorType CLandmassItem::ProcessPointsEditMouseOver(PointF)
{
    if (appData.m_bCtrlDown)
        return CURSOR_ARROW_16;
    if (appData.m_bAltDown)
        return CURSOR_ARROW_17;
    if (appData.m_bShiftDown)
        return CURSOR_ARROW_18;
    switch (appData.m_pointEditSettings.NodeAction) {
    case POINT_ACTION_ADD_NODE:
    case POINT_ACTION_CREATE_BRANCH:
        return CURSOR_ARROW_16;
    case POINT_ACTION_DELETE_NODE:
    case POINT_ACTION_JOIN_BRANCH:
        return CURSOR_ARROW_17;
    case POINT_ACTION_MOVE_NODE:
        return CURSOR_ARROW_18;
    default:
        return CURSOR_ARROW;
    }
}

void CLandmassItem::DrawSelectionBox(Graphics* graphics, PointEditPointType kind)
{
    if (!baseLandmass)
        CItem::DrawSelectionBox(graphics, kind, 0.0);
    for (CItem* child : selectedChildren)
        child->DrawSelectionBox(graphics, kind, appData.GetZoom());
}
