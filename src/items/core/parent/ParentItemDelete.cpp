// CParentItem: deleting children. A parent deletes its selected children at every depth, keeps
// the layers tree informed with one entry per deleted item and returns the area to draw again,
// grown where a deletion touches other items (light sources around a light-blocking item, lakes
// that a river overlaps, the parent that draws its doors, windows and towers).
#include <algorithm>
#include <memory>

#include "archive/AppServices.h"
#include "items/core/DirtyRect.h"
#include "items/core/parent/ParentItem.h"

using namespace Gdiplus;

namespace {

const RectF kEmptyRect(0.0f, 0.0f, 0.0f, 0.0f);

// Grown by d on every side.
RectF Grown(const RectF& rect, float d)
{
    return RectF(rect.X - d, rect.Y - d, rect.Width + 2.0f * d, rect.Height + 2.0f * d);
}

// Drawn by the parent itself: its walls are cut by them.
bool DrawnByParent(ItemType type)
{
    return type == ITEM_WALL_TOWER || type == ITEM_DOOR_WINDOW;
}

// Point or box items of these kinds leave a cut-back outline with their centre.
bool PointKindLeavesByCentre(ItemType type)
{
    return type == ITEM_DOOR_WINDOW || type == ITEM_BUILDING || type == ITEM_WALL_TOWER || type == ITEM_LABEL
           || type == ITEM_FEATURE || type == ITEM_LINK;
}

std::vector<PointF> PathPoints(GraphicsPath* path)
{
    std::vector<PointF> points;
    if (path == nullptr)
        return points;
    const int count = path->GetPointCount();
    if (count <= 0)
        return points;
    points.resize(static_cast<size_t>(count));
    path->GetPathPoints(points.data(), count);
    return points;
}

} // namespace

void CParentItem::AddLightSourceUpdate(RectF* area)
{
    if (area == nullptr)
        return;
    std::vector<CItem*>* lights = GetItemArrayForItem(ITEM_LIGHT_SOURCE);
    if (lights == nullptr)
        return;
    // In list order against the area as it grows: an earlier light can make a later one meet it.
    for (CItem* light : *lights) {
        if (light == nullptr || !light->GetVisibility())
            continue;
        const RectF bounds = light->GetBounds(false);
        if (RectsIntersect(bounds, *area))
            AddDirtyRect(*area, bounds);
    }
}

RectF CParentItem::DeleteSelectedChildren(CLayersItem entry, std::vector<CLayersItem>* records)
{
    RectF area = kEmptyRect;
    const float margin = static_cast<float>(4.0 * appData.GetZoom());

    // The list goes, except when its one entry (or the first selected item below it) has a
    // selected subpath: only that subpath is removed and the item stays selected.
    bool keepList = false;
    if (selectedChildren.size() == 1 && selectedChildren.front() != nullptr) {
        CItem* only = selectedChildren.front();
        CItem* below = only->IsChildSelected() ? only->GetFirstSelectedChild() : only;
        keepList = below != nullptr && below->GetSelectedSegment() != -1;
    }
    if (!keepList)
        selectedChildren.clear();

    bool redrawOwn = false;  // a deleted or trimmed river met this parent
    for (int k = ITEM_REGION; k <= ITEM_LINK; ++k) {
        const ItemType kind = static_cast<ItemType>(k);
        std::vector<CItem*>* list = GetItemArrayForItem(kind);
        if (list == nullptr || list->empty())
            continue;
        const ItemType recordedKind = list->front() != nullptr ? list->front()->GetItemType() : kind;

        for (int i = static_cast<int>(list->size()) - 1; i >= 0; --i) {
            if (i >= static_cast<int>(list->size()))
                continue;
            CItem* child = (*list)[static_cast<size_t>(i)];
            if (child == nullptr)
                continue;

            if (child->IsChildSelected()) {
                // A nested parent with a selection deletes it itself and stays.
                CLayersItem nested;
                nested.SetLandmassPosition(entry.GetLandmassPosition());
                if (entry.GetParentItemType() != ITEM_NONE) {
                    nested.SetParentPosition(entry.GetParentPosition());
                    nested.SetParentItemType(entry.GetParentItemType());
                    nested.SetSecondParentPosition(i);
                    nested.SetSecondParentItemType(kind);
                } else {
                    nested.SetParentPosition(i);
                    nested.SetParentItemType(kind);
                }
                const RectF inner = child->DeleteSelectedChildren(nested, records);
                AddDirtyRect(area, Grown(inner, margin));
                continue;
            }
            if (!child->IsSelected())
                continue;

            const ItemType childKind = child->GetItemType();
            RectF rect;
            if (DrawnByParent(childKind)) {
                rect = GetBounds(false);
            } else {
                rect = child->GetRotatedBounds();
                child->AddAutoLabelRect(&rect);
            }
            rect = Grown(rect, margin);
            AddDirtyRect(area, rect);

            if (child->IsLightBlockingCapable() && child->GetVisibility())
                AddLightSourceUpdate(&area);

            const bool river = childKind == ITEM_RIVER;
            if (river && !redrawOwn && RectsIntersect(GetBounds(false), child->GetBounds(false)))
                redrawOwn = true;

            if (child->GetSelectedSegment() == -1) {
                // Deleted whole, as its concrete kind, with its cached bitmaps.
                selectedChildren.remove(child);
                child->ClearOffScreenBitmaps();
                delete child;
                list->erase(list->begin() + i);
                if (DrawnByParent(childKind))
                    PreRenderItem(false, wxString(), kEmptyRect);
                if (records != nullptr) {
                    CLayersItem record;
                    record.SetLandmassPosition(entry.GetLandmassPosition());
                    record.SetParentPosition(entry.GetParentPosition());
                    record.SetSecondParentPosition(entry.GetSecondParentPosition());
                    record.SetParentItemType(entry.GetParentItemType());
                    record.SetSecondParentItemType(entry.GetSecondParentItemType());
                    record.SetItemPosition(i);
                    record.SetItemType(recordedKind);
                    records->push_back(record);
                }
            } else {
                child->DeleteSegmentSelected();
            }

            if (river) {
                CAppData still = appData;
                still.m_bDragging = false;
                RedrawLakesMeeting(rect, &still, nullptr);
            }
        }
    }

    if (redrawOwn)
        PreRenderItem(false, wxString(), kEmptyRect);
    PreRenderCombined(false, wxString(), area, false);
    return area;
}

RectF CParentItem::DeleteChildrenOutsideOutline(CLayersItem entry)
{
    geometryDirty = true;
    auto records = std::make_unique<std::vector<CLayersItem>>();
    DeselectAllChildren(nullptr);

    GraphicsPath outline;
    GetPerimeterPath(&outline, PERIMETER_OUTER);

    // The children are asked with a click point that lies nowhere: a nested parent left outside
    // then selects itself, not whichever of its own children lies under the last click.
    const CAppData data = WithoutClickPoint(appData);

    std::vector<CItem*> children;
    GetAllChildrenVector(&children);
    for (CItem* child : children) {
        if (child == nullptr)
            continue;
        bool outside = false;
        if (child->GetPathType() == PATH_KIND_POINT) {
            if (PointKindLeavesByCentre(child->GetItemType()))
                outside = outline.IsVisible(child->FindCentroid(nullptr)) == FALSE;
        } else {
            outside = true;
            for (const PointF& p : PathPoints(child->GetItemPath()))
                if (outline.IsVisible(p)) {
                    outside = false;
                    break;
                }
        }
        if (outside)
            child->SetSelected(true, PointF(0.0f, 0.0f), data);
    }

    const RectF area = DeleteSelectedChildren(entry, records.get());
    if (AppServices().HasMainFrame())
        AppServices().PostLayersDeleteMultipleItems(records.release());
    // Without a main frame the list is freed here.

    PreRenderCombined(false, wxString(), area, false);
    DeselectAllChildren(nullptr);
    return area;
}

void CParentItem::DeleteChild(CItem* child)
{
    if (child == nullptr)
        return;
    std::vector<CItem*>* list = GetItemArrayForItem(child->GetItemType());
    if (list == nullptr)
        return;
    auto it = std::find(list->begin(), list->end(), child);
    if (it == list->end())
        return;
    const int index = static_cast<int>(it - list->begin());

    CLayersItem parentage;
    AppServices().GetChildParentage(child, &parentage);
    auto record = std::make_unique<CLayersItem>();
    record->SetLandmassPosition(parentage.GetLandmassPosition());
    record->SetParentPosition(parentage.GetParentPosition());
    record->SetSecondParentPosition(parentage.GetSecondParentPosition());
    record->SetParentItemType(parentage.GetParentItemType());
    record->SetSecondParentItemType(parentage.GetSecondParentItemType());
    record->SetItemPosition(index);
    record->SetItemType(child->GetItemType());
    if (AppServices().HasMainFrame())
        AppServices().PostLayersDeleteItem(record.release());

    // No selection entry may outlive the child.
    selectedChildren.remove(child);
    child->ClearOffScreenBitmaps();
    delete child;
    list->erase(it);
}
