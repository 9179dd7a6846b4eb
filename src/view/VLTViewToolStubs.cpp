// The operations of the tools that later work builds (select, transform, points edit,
// guidelines, snapping, feature stamping and the path tools' steps), and the creation tools'
// finish operations other than the landmass's.
//
// TODO: each empty member here is replaced by its tool's own operation; the finish operations
// by the creation tools' (naming, add and subtract modes, undo step, layers entry), which until
// then only add a copy of the temporary item to the base landmass.
#include "items/annotation/LabelItem.h"
#include "items/dungeon/LightSourceItem.h"
#include "items/dungeon/WallItem.h"
#include "items/landmass/LandmassItem.h"
#include "view/VLTView.h"

using namespace Gdiplus;

void CVLTView::FinishToolItem(CItem* item)
{
    if (item == nullptr || Landmasses() == nullptr || Landmasses()->empty() || m_pDoc == nullptr)
        return;
    RectF dirty;
    CItem* added = nullptr;
    if (auto* landmass = dynamic_cast<CLandmassItem*>(item)) {
        // a new landmass goes on top of the others
        auto* copy = new CLandmassItem(*landmass);
        Landmasses()->push_back(copy);
        added = copy;
    } else {
        added = Landmasses()->front()->AddItem(item, *GetAppData(), &dirty, -1);
    }
    if (added == nullptr)
        return;
    added->SetItemID(CItem::GetNewUniqueID());
    // Parents compose themselves with their children into a second bitmap, as when loaded.
    if (auto* parent = dynamic_cast<CParentItem*>(added))
        parent->AssignRenderBitmap(m_pDoc->NewBitmapHolder(), m_pDoc->NewBitmapHolder());
    else
        added->AssignRenderBitmap(m_pDoc->NewBitmapHolder());
    RectF bounds = added->GetBounds(false);
    bounds.Inflate(2.0f, 2.0f);
    // the item's own bitmap and the landmass's composed one inside its bounds
    ReRenderAll(bounds, false, false, nullptr, UNDO_ACTION_NONE, UNDO_TARGET_NONE);
}

void CVLTView::FinishRegion(bool, double) { FinishToolItem(GetToolItemOf(TOOL_REGION)); }
void CVLTView::FinishContourRegion(bool, double) { FinishToolItem(GetToolItemOf(TOOL_CONTOUR)); }
void CVLTView::FinishBoundary(bool, double) { FinishToolItem(GetToolItemOf(TOOL_BOUNDARY)); }
void CVLTView::FinishLake(bool, double) { FinishToolItem(GetToolItemOf(TOOL_LAKE)); }
void CVLTView::FinishRiver(bool, double) { FinishToolItem(GetToolItemOf(TOOL_RIVER)); }
void CVLTView::FinishRoad(bool, double) { FinishToolItem(GetToolItemOf(TOOL_ROAD)); }
void CVLTView::FinishSearoute(bool, double) { FinishToolItem(GetToolItemOf(TOOL_SEA_ROUTE)); }
void CVLTView::FinishLine(bool, double) { FinishToolItem(GetToolItemOf(TOOL_LINE)); }
void CVLTView::FinishRailroad(bool, double) { FinishToolItem(GetToolItemOf(TOOL_RAILROAD)); }
void CVLTView::FinishWall(bool, double)
{
    CItem* item = GetToolItemOf(TOOL_WALL);
    // The wall takes its shape-pen figure, its widths and its box before its parent copies it.
    if (auto* wall = dynamic_cast<CWallItem*>(item))
        wall->CreateWall(nullptr, nullptr, nullptr);
    FinishToolItem(item);
}
void CVLTView::FinishStairs(bool, double) { FinishToolItem(GetToolItemOf(TOOL_STAIRS)); }
void CVLTView::FinishCorridor(bool, double) { FinishToolItem(GetToolItemOf(TOOL_CORRIDOR)); }
void CVLTView::FinishCave(bool, double) { FinishToolItem(GetToolItemOf(TOOL_CAVE)); }
void CVLTView::FinishRoom(bool, double) { FinishToolItem(GetToolItemOf(TOOL_ROOM)); }
void CVLTView::FinishShape(bool, double) { FinishToolItem(GetToolItemOf(TOOL_SHAPE)); }
void CVLTView::FinishLightSource(bool, double)
{
    CItem* item = GetToolItemOf(TOOL_LIGHT);
    if (auto* light = dynamic_cast<CLightSourceItem*>(item)) {
        // The light goes where the pointer is, or where it was pressed when it has not moved.
        if (light->previewPoint.X == -1.0f || light->previewPoint.Y == -1.0f)
            light->previewPoint = light->GetStartingPoint();
        light->Create(nullptr);
    }
    FinishToolItem(item);
}
void CVLTView::FinishWindrose(bool, double) { FinishToolItem(GetToolItemOf(TOOL_WINDROSE)); }
void CVLTView::FinishPool(bool, double) { FinishToolItem(GetToolItemOf(TOOL_POOL)); }
void CVLTView::FinishStructure(bool, double) { FinishToolItem(GetToolItemOf(TOOL_STRUCTURE)); }
void CVLTView::FinishZone(bool, double) { FinishToolItem(GetToolItemOf(TOOL_ZONE)); }
void CVLTView::FinishPath(bool, double) { FinishToolItem(GetToolItemOf(TOOL_PATH)); }
void CVLTView::FinishStream(bool, double) { FinishToolItem(GetToolItemOf(TOOL_STREAM)); }
void CVLTView::FinishDoorWin(bool, double) { FinishToolItem(GetToolItemOf(TOOL_DOOR_WINDOW)); }
void CVLTView::FinishWallTower(bool, double) { FinishToolItem(GetToolItemOf(TOOL_WALL_TOWER)); }
void CVLTView::FinishFeature(bool, double) { FinishToolItem(GetToolItemOf(TOOL_FEATURE)); }
void CVLTView::FinishPlot(bool, double) { FinishToolItem(GetToolItemOf(TOOL_PLOT)); }
void CVLTView::FinishBuilding(bool, double) { FinishToolItem(GetToolItemOf(TOOL_BUILDING)); }
void CVLTView::FinishCityWall(bool, double) { FinishToolItem(GetToolItemOf(TOOL_CITY_WALL)); }
void CVLTView::FinishBridge(bool, double) { FinishToolItem(GetToolItemOf(TOOL_BRIDGE)); }
void CVLTView::FinishLegend(bool, double) { FinishToolItem(GetToolItemOf(TOOL_LEGEND)); }

