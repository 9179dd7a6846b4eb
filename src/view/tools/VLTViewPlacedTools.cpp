// The creation tools that place their item where the pointer is rather than drawing it point by
// point: the fixed-size stamp that follows the pointer, the spiral and platform stairs, doors and
// windows and wall towers set on the wall found under the last mouse move, and the wind rose,
// which goes into the base landmass with one click.
#include <memory>
#include <vector>
#include "app/VizOdirazaDoc.h"
#include "gdiplus/Gdiplus.h"
#include "items/annotation/WindroseItem.h"
#include "items/city/WallTowerItem.h"
#include "items/core/ItemPathFigures.h"
#include "items/core/LayersItem.h"
#include "items/toolsettings/ToolSettings.h"
#include "items/dungeon/fixtures/DoorWinItem.h"
#include "items/dungeon/fixtures/StairsItem.h"
#include "items/landmass/LandmassItem.h"
#include "view/MapWindow.h"
#include "view/VLTView.h"
#include "view/ViewEvents.h"
#include "view/ViewHost.h"

using namespace Gdiplus;

namespace {

const PointF kNoPoint(-1.0f, -1.0f);

// The first item of the list, walked forwards or backwards, that holds the point.
CItem* FirstHolding(const std::vector<CItem*>* items, PointF point, const CAppData& data, bool fromLast)
{
    if (items == nullptr)
        return nullptr;
    const size_t n = items->size();
    for (size_t k = 0; k < n; ++k) {
        CItem* item = (*items)[fromLast ? n - 1 - k : k];
        if (item->ContainsPoint(point, data))
            return item;
    }
    return nullptr;
}

// Inside the landmass's visible nested parents that may hold the kind and hold the point, from
// the last, their items of that kind from the last: the first that holds the point.
CItem* NestedHolding(CLandmassItem* landmass, ItemType kind, PointF point, const CAppData& data)
{
    std::vector<CParentItem*> parents;
    landmass->GetAllParentsVector(&parents);
    for (size_t n = parents.size(); n-- > 0;) {
        CParentItem* parent = parents[n];
        if (!parent->GetVisibility() || !parent->IsItemTypeChild(kind) || !parent->ContainsPoint(point, data))
            continue;
        if (CItem* found = FirstHolding(parent->GetItemArrayForItem(kind), point, data, true))
            return found;
    }
    return nullptr;
}

// The record of the item with its sizes left out, applied to the item being drawn: the preview
// takes the look the item would take on merging.
void TakeLookOf(CItem* drawn, CItem* source)
{
    CItemProperties* record = source->GetProperties();
    if (record == nullptr)
        return;
    std::unique_ptr<CItemProperties> look(record->Clone());
    look->ClearSizeFlags();
    drawn->SetProperties(look.get());
}

} // namespace

void CVLTView::StoreToolContext(CItem* item)
{
    const CAppData data = *GetAppData();
    if (item->GetAppData().m_nToolSubType != data.m_nToolSubType) {
        item->boundingBox.Set(item->GetBounds(true), item->GetTightBounds(true), item->rotationAngle,
                              item->FindCentroid(nullptr), item->GetPenWidth());
        item->selectedPoint = kNoPoint;
    }
    item->SetAppData(data);
}

// ---------------------------------------------------------------- the fixed-size stamp

void CVLTView::ProcessFixSizeToolMouseMove(PointF point, CItem* item, CToolSettings* settings,
                                           CItemProperties* properties)
{
    if (item == nullptr || settings == nullptr || Landmasses() == nullptr || Landmasses()->empty())
        return;
    auto& landmasses = *Landmasses();
    CLandmassItem* base = landmasses.front();
    CAppData data = *GetAppData();
    data.m_ptMouse = point;
    const ItemType kind = item->GetItemType();
    const bool noPoint = itemfigures::IsUnsetEither(item->GetStartingPoint());

    // 1. the preview follows the pointer
    item->SetPreviewPoint(point);

    // 2. an open path merging with one of its kind: the preview shows that item's look
    if (item->GetPathType() == PATH_KIND_OPEN && settings->Merge && noPoint) {
        if (base->ChildContainsPoint(point, data, nullptr, false)) {
            if (!base->lists[kind].empty()) {
                if (CItem* found = FirstHolding(&base->lists[kind], point, data, false)) {
                    m_actionHint.SetHighlightPoint(point, ActionHintType(10), wxString());
                    if (!item->IsBranchStart())
                        TakeLookOf(item, found);
                } else if (NestedHolding(base, kind, point, data) != nullptr) {
                    m_actionHint.SetHighlightPoint(point, ActionHintType(10), wxString());
                }
            }
        } else {
            CItem* found = nullptr;
            for (size_t i = landmasses.size(); i-- > 1 && found == nullptr;) {
                CLandmassItem* landmass = landmasses[i];
                if (!landmass->GetVisibility() || !landmass->ContainsPoint(point, data))
                    continue;
                found = FirstHolding(&landmass->lists[kind], point, data, false);
                if (found == nullptr)
                    found = NestedHolding(landmass, kind, point, data);
                break;
            }
            if (found != nullptr) {
                m_actionHint.SetHighlightPoint(point, ActionHintType(10), wxString());
                if (!item->IsBranchStart())
                    TakeLookOf(item, found);
            } else if (!item->IsBranchStart() && properties != nullptr) {
                // off every item: the look the panel gives
                item->SetProperties(properties);
            }
        }
    }

    // 3. a closed outline in Add or Subtract mode: the item it would add to or cut from
    const int mode = settings->DrawMode;
    if (item->GetPathType() == PATH_KIND_CLOSED && (mode == 1 || mode == 2)) {
        CLandmassItem* landmass = nullptr;
        if (noPoint && base->ChildContainsPoint(point, data, nullptr, false)) {
            landmass = base;
        } else {
            for (size_t i = landmasses.size(); i-- > 0 && landmass == nullptr;)
                if (landmasses[i]->GetVisibility() && landmasses[i]->ContainsPoint(point, data))
                    landmass = landmasses[i];
        }
        if (landmass != nullptr) {
            const ActionHintType hint = ActionHintType(mode == 1 ? 15 : 18);
            std::vector<CItem*> children;
            landmass->GetAllChildrenVector(&children);
            bool found = false;
            for (size_t n = children.size(); n-- > 0 && !found;) {
                CItem* child = children[n];
                if (!child->GetVisibility())
                    continue;
                if (child->GetItemType() == kind) {
                    found = child->ContainsPoint(point, data);
                } else if (auto* parent = dynamic_cast<CParentItem*>(child)) {
                    found = FirstHolding(parent->GetItemArrayForItem(kind), point, data, true) != nullptr;
                }
                if (found)
                    m_actionHint.SetHighlightPoint(point, hint, wxString());
            }
            if (!found && noPoint)
                m_actionHint.SetHighlightPoint(point, ACTION_HINT_REFUSED, wxString());
        }
    }

    // 4. the preview redrawn
    AddToDirtyRegion(item->GetPreviewBounds(true));
    TriggerScreenUpdate(SCREEN_UPDATE_TEMP_ITEM, nullptr, kNoPoint);
    GetAppData()->m_nCursorType = CursorType(0);
}

// ---------------------------------------------------------------- stairs

void CVLTView::ProcessStairsToolLDown(PointF point)
{
    auto* stairs = dynamic_cast<CStairsItem*>(GetToolItemOf(TOOL_STAIRS));
    if (stairs == nullptr)
        return;
    CStairsToolSettings& settings = GetViewHost().tools.stairs;
    // segment stairs are drawn as a path
    if (int(settings.StairKind) == 0) {
        ProcessPathToolLDown(point, stairs, &settings);
        return;
    }
    // spiral and platform stairs: the stairs item reads the clicks
    CToolSettings* own = stairs->GetToolSettings();
    if (own != nullptr && own->PenType != settings.PenType)
        stairs->previewPoints.clear();
    stairs->SetToolSettings(&settings);
    StoreToolContext(stairs);
    stairs->AddPoint(point);
    if (m_pMapWindow != nullptr && !m_pMapWindow->HasCapture())
        m_pMapWindow->CaptureMouse();
}

// ---------------------------------------------------------------- doors, windows and wall towers

CItem* CVLTView::PlacedItemParentAt(PointF point, bool tower)
{
    if (Landmasses() == nullptr || Landmasses()->empty())
        return nullptr;
    auto& landmasses = *Landmasses();
    auto ask = [&](CLandmassItem* landmass) {
        return tower ? landmass->GetWallTowerParent(point) : landmass->GetDoorWinParent(point);
    };
    CItem* parent = nullptr;
    for (size_t i = landmasses.size(); i-- > 0;) {
        CLandmassItem* landmass = landmasses[i];
        // left and top edges in, right and bottom out
        if (landmass->GetVisibility() && landmass->GetBounds(false).Contains(point)) {
            parent = ask(landmass);
            break;
        }
    }
    CLandmassItem* base = landmasses.front();
    if (base->ChildContainsPoint(point, *GetAppData(), nullptr, false))
        parent = ask(base);
    return parent;
}

void CVLTView::ProcessDoorWinToolMouseMove(PointF point)
{
    auto* door = dynamic_cast<CDoorWinItem*>(GetToolItemOf(TOOL_DOOR_WINDOW));
    if (door == nullptr)
        return;
    door->SetPreviewPoint(point);
    CItem* parent = PlacedItemParentAt(point, false);
    door->SetPreviewParent(parent);
    AddToDirtyRegion(door->GetPreviewBounds(true));
    TriggerScreenUpdate(SCREEN_UPDATE_TEMP_ITEM, nullptr, kNoPoint);
    GetAppData()->m_nCursorType = CursorType(parent != nullptr ? 0 : 19);
}

void CVLTView::ProcessWallTowerToolMouseMove(PointF point)
{
    auto* tower = dynamic_cast<CWallTowerItem*>(GetToolItemOf(TOOL_WALL_TOWER));
    if (tower == nullptr)
        return;
    tower->SetPreviewPoint(point);
    CItem* parent = PlacedItemParentAt(point, true);
    tower->SetPreviewParent(parent);
    AddToDirtyRegion(tower->GetPreviewBounds(true));
    TriggerScreenUpdate(SCREEN_UPDATE_TEMP_ITEM, nullptr, kNoPoint);
    GetAppData()->m_nCursorType = CursorType(parent != nullptr ? 0 : 19);
}

// The click is the item's position, which the tool switch looks for; the parent is the one the
// last mouse move found. Selecting the tool again finishes the item on that parent, or refuses it
// with a message when there is none.
void CVLTView::ProcessDoorsToolLDown(PointF point)
{
    auto* door = dynamic_cast<CDoorWinItem*>(GetToolItemOf(TOOL_DOOR_WINDOW));
    if (door == nullptr)
        return;
    door->SetPreviewPoint(point);
    door->SetPosition(point, false);
    FinishToolFromRelease(true);
}

void CVLTView::ProcessWallTowerToolLDown(PointF point)
{
    auto* tower = dynamic_cast<CWallTowerItem*>(GetToolItemOf(TOOL_WALL_TOWER));
    if (tower == nullptr)
        return;
    tower->SetPreviewPoint(point);
    tower->SetPosition(point, false);
    FinishToolFromRelease(true);
}

// ---------------------------------------------------------------- wind rose

void CVLTView::ProcessWindroseToolLDown(PointF point)
{
    auto* windrose = dynamic_cast<CWindroseItem*>(GetToolItemOf(TOOL_WINDROSE));
    if (windrose == nullptr || m_pDoc == nullptr || Landmasses() == nullptr || Landmasses()->empty())
        return;
    windrose->SetPreviewPoint(point);
    StoreToolContext(windrose);
    windrose->Create();

    // straight into the base landmass
    CLandmassItem* base = Landmasses()->front();
    RectF rect(0.0f, 0.0f, 0.0f, 0.0f);
    CItem* added = base->AddWindrose(windrose, *GetAppData(), &rect);
    if (added != nullptr) {
        AddToDirtyRegion(GrowByUpdateMargin(rect));
        m_pDoc->DocVarsUpdate(UNDO_TARGET_WINDROSE, UNDO_ACTION_ADD, rect, GetVectorSelectedIDs());

        CLayersItem entry;
        entry.SetLandmassPosition(0);
        entry.SetParentPosition(-1);
        entry.SetParentItemType(ITEM_NONE);
        entry.SetItemType(ITEM_WINDROSE);
        entry.SetVisible(windrose->GetVisibility());
        entry.SetItemName(windrose->GetProperties()->m_name.GetName());
        PostLayersEntry(UWM_LAYERS_ADD_ITEM, 0, entry);
        ++m_itemCounters[ITEM_WINDROSE];
        TriggerScreenUpdate(SCREEN_UPDATE_DIRTY, nullptr, kNoPoint);
    }

    // the tool stays for the next one
    FinishToolFromRelease(true);
}
