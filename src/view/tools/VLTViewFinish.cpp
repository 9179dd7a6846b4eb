// Finishing what a creation tool has drawn. The tool switch hands each kind's temporary item to its
// finish operation, one table row per kind: a shape dragged too small is dropped; an Add or
// Subtract drawing is merged into the item it was drawn on; otherwise the item completes itself
// into one or two new render slots and is inserted into the map. When the map joins the drawing
// onto an item it already has, the slots made for it are given back.
#include <cmath>
#include "app/VizOdirazaDoc.h"
#include "items/annotation/FeatureItem.h"
#include "items/annotation/LegendItem.h"
#include "items/annotation/LineItem.h"
#include "items/annotation/ShapeItem.h"
#include "items/annotation/WindroseItem.h"
#include "items/city/BridgeItem.h"
#include "items/city/BuildingItem.h"
#include "items/city/CityWallItem.h"
#include "items/city/PlotItem.h"
#include "items/city/WallTowerItem.h"
#include "items/dungeon/CaveItem.h"
#include "items/dungeon/CorridorItem.h"
#include "items/dungeon/fixtures/DoorWinItem.h"
#include "items/dungeon/fixtures/LightSourceItem.h"
#include "items/dungeon/paths/PathItem.h"
#include "items/dungeon/PoolItem.h"
#include "items/dungeon/RoomItem.h"
#include "items/dungeon/fixtures/StairsItem.h"
#include "items/dungeon/paths/StreamItem.h"
#include "items/dungeon/StructureItem.h"
#include "items/dungeon/WallItem.h"
#include "items/dungeon/ZoneItem.h"
#include "items/overland/BoundaryItem.h"
#include "items/overland/ContourRegionItem.h"
#include "items/overland/LakeItem.h"
#include "items/overland/RailroadItem.h"
#include "items/overland/RegionItem.h"
#include "items/overland/RiverItem.h"
#include "items/overland/RoadItem.h"
#include "items/overland/SearouteItem.h"
#include "view/VLTView.h"
#include "view/ViewHost.h"

using namespace Gdiplus;

namespace {

// Which drags are too small to keep: none, those of the shape pen, all of them.
enum class SizeCheck { None, ShapePen, Always };
// When the drawing is merged into an existing item instead of becoming one.
enum class Routing { None, DrawMode, FeatureRegion };

// What the create calls receive. slot is the one slot of one-slot kinds; two-slot kinds take the
// slot appended last first and the one appended first (earlier) second.
struct CreateArgs {
    CTileImageList* textures;
    CTileImageList* features;
    Bitmap** slot;
    Bitmap** earlier;
    bool reduce;
    double range;
    bool centreSnap;
};

// The create call of the temporary item's class; false when the item is not of that class.
using CreateCall = bool (*)(CItem*, const CreateArgs&);

struct FinishRow {
    ToolSubType tool;
    SizeCheck check;
    Routing routing;
    int slots;
    CreateCall create;
};

template <class T, class Call>
bool As(CItem* item, Call call)
{
    T* typed = dynamic_cast<T*>(item);
    if (typed == nullptr)
        return false;
    call(*typed);
    return true;
}

using A = const CreateArgs&;

const FinishRow kFinishRows[] = {
    {TOOL_REGION, SizeCheck::None, Routing::DrawMode, 1,
     [](CItem* i, A a) {
         return As<CRegionItem>(i, [&](CRegionItem& t) {
             t.CreateRegion(a.textures, a.slot, a.reduce, a.range, a.centreSnap);
         });
     }},
    {TOOL_CONTOUR, SizeCheck::None, Routing::DrawMode, 1,
     [](CItem* i, A a) {
         return As<CContourRegionItem>(i, [&](CContourRegionItem& t) {
             t.CreateContourRegion(a.textures, a.slot, a.reduce, a.range, a.centreSnap);
         });
     }},
    {TOOL_BOUNDARY, SizeCheck::None, Routing::DrawMode, 1,
     [](CItem* i, A a) {
         return As<CBoundaryItem>(i, [&](CBoundaryItem& t) {
             t.CreateBoundary(a.textures, a.slot, a.reduce, a.range, a.centreSnap);
         });
     }},
    {TOOL_LAKE, SizeCheck::None, Routing::DrawMode, 1,
     [](CItem* i, A a) {
         return As<CLakeItem>(i, [&](CLakeItem& t) { t.CreateLake(a.textures, a.slot, a.reduce, a.range, a.centreSnap); });
     }},
    {TOOL_CAVE, SizeCheck::None, Routing::DrawMode, 2,
     [](CItem* i, A a) {
         return As<CCaveItem>(i, [&](CCaveItem& t) {
             t.Create(a.features, a.textures, a.slot, a.earlier, a.reduce, a.range, a.centreSnap);
         });
     }},
    {TOOL_ZONE, SizeCheck::ShapePen, Routing::DrawMode, 1,
     [](CItem* i, A a) {
         return As<CZoneItem>(i, [&](CZoneItem& t) { t.Create(a.textures, a.slot, a.reduce, a.range, a.centreSnap); });
     }},
    {TOOL_SHAPE, SizeCheck::ShapePen, Routing::DrawMode, 1,
     [](CItem* i, A a) {
         return As<CShapeItem>(i, [&](CShapeItem& t) { t.Create(a.textures, a.slot, a.reduce, a.range); });
     }},
    {TOOL_POOL, SizeCheck::ShapePen, Routing::DrawMode, 1,
     [](CItem* i, A a) {
         return As<CPoolItem>(i, [&](CPoolItem& t) { t.Create(a.textures, a.slot, a.reduce, a.range); });
     }},
    {TOOL_STRUCTURE, SizeCheck::ShapePen, Routing::DrawMode, 1,
     [](CItem* i, A a) {
         return As<CStructureItem>(i, [&](CStructureItem& t) { t.Create(a.textures, a.slot, a.reduce, a.range); });
     }},
    {TOOL_PLOT, SizeCheck::ShapePen, Routing::DrawMode, 1,
     [](CItem* i, A a) {
         return As<CPlotItem>(i, [&](CPlotItem& t) { t.Create(a.textures, a.slot, a.reduce, a.range); });
     }},
    {TOOL_ROOM, SizeCheck::ShapePen, Routing::DrawMode, 2,
     [](CItem* i, A a) {
         return As<CRoomItem>(i, [&](CRoomItem& t) {
             t.Create(a.features, a.textures, a.slot, a.earlier, a.reduce, a.range);
         });
     }},
    {TOOL_LEGEND, SizeCheck::ShapePen, Routing::DrawMode, 2,
     [](CItem* i, A a) {
         return As<CLegendItem>(i, [&](CLegendItem& t) {
             t.Create(a.features, a.textures, a.slot, a.earlier, a.reduce, a.range);
         });
     }},
    {TOOL_BUILDING, SizeCheck::Always, Routing::DrawMode, 1,
     [](CItem* i, A a) { return As<CBuildingItem>(i, [&](CBuildingItem& t) { t.Create(a.textures, a.slot); }); }},
    {TOOL_FEATURE, SizeCheck::None, Routing::FeatureRegion, 1,
     [](CItem* i, A a) { return As<CFeatureItem>(i, [&](CFeatureItem& t) { t.CreateFeature(a.slot); }); }},
    {TOOL_LIGHT, SizeCheck::Always, Routing::None, 1,
     [](CItem* i, A a) { return As<CLightSourceItem>(i, [&](CLightSourceItem& t) { t.Create(a.slot); }); }},
    {TOOL_WINDROSE, SizeCheck::None, Routing::None, 0,
     [](CItem* i, A) { return As<CWindroseItem>(i, [](CWindroseItem& t) { t.Create(); }); }},
    {TOOL_RIVER, SizeCheck::ShapePen, Routing::None, 1,
     [](CItem* i, A a) {
         return As<CRiverItem>(i, [&](CRiverItem& t) { t.CreateRiver(a.textures, a.slot, a.reduce, a.range); });
     }},
    {TOOL_ROAD, SizeCheck::ShapePen, Routing::None, 1,
     [](CItem* i, A a) {
         return As<CRoadItem>(i, [&](CRoadItem& t) { t.CreateRoad(a.textures, a.slot, a.reduce, a.range); });
     }},
    {TOOL_RAILROAD, SizeCheck::ShapePen, Routing::None, 1,
     [](CItem* i, A a) { return As<CRailroadItem>(i, [&](CRailroadItem& t) { t.CreateRailroad(a.slot); }); }},
    {TOOL_PATH, SizeCheck::ShapePen, Routing::None, 1,
     [](CItem* i, A a) { return As<CPathItem>(i, [&](CPathItem& t) { t.Create(a.textures, a.slot); }); }},
    {TOOL_STREAM, SizeCheck::ShapePen, Routing::None, 1,
     [](CItem* i, A a) { return As<CStreamItem>(i, [&](CStreamItem& t) { t.Create(a.textures, a.slot); }); }},
    {TOOL_WALL, SizeCheck::ShapePen, Routing::None, 2,
     [](CItem* i, A a) { return As<CWallItem>(i, [&](CWallItem& t) { t.CreateWall(a.textures, a.slot, a.earlier); }); }},
    {TOOL_CITY_WALL, SizeCheck::ShapePen, Routing::None, 2,
     [](CItem* i, A a) {
         return As<CCityWallItem>(i, [&](CCityWallItem& t) { t.CreateCityWall(a.textures, a.slot, a.earlier); });
     }},
    {TOOL_CORRIDOR, SizeCheck::None, Routing::None, 2,
     [](CItem* i, A a) {
         return As<CCorridorItem>(i, [&](CCorridorItem& t) { t.Create(a.features, a.textures, a.slot, a.earlier); });
     }},
    {TOOL_SEA_ROUTE, SizeCheck::None, Routing::None, 1,
     [](CItem* i, A a) { return As<CSearouteItem>(i, [&](CSearouteItem& t) { t.CreateSearoute(a.slot); }); }},
    {TOOL_LINE, SizeCheck::None, Routing::None, 1,
     [](CItem* i, A a) { return As<CLineItem>(i, [&](CLineItem& t) { t.CreateLine(a.slot); }); }},
    {TOOL_STAIRS, SizeCheck::None, Routing::None, 1,
     [](CItem* i, A a) { return As<CStairsItem>(i, [&](CStairsItem& t) { t.CreateStairs(a.textures, a.slot); }); }},
    {TOOL_DOOR_WINDOW, SizeCheck::None, Routing::None, 1,
     [](CItem* i, A a) { return As<CDoorWinItem>(i, [&](CDoorWinItem& t) { t.Create(a.textures, a.slot); }); }},
    {TOOL_WALL_TOWER, SizeCheck::None, Routing::None, 1,
     [](CItem* i, A a) { return As<CWallTowerItem>(i, [&](CWallTowerItem& t) { t.Create(a.textures, a.slot); }); }},
    {TOOL_BRIDGE, SizeCheck::None, Routing::None, 1,
     [](CItem* i, A a) { return As<CBridgeItem>(i, [&](CBridgeItem& t) { t.CreateBridge(a.textures, a.slot); }); }},
};

const FinishRow* FinishRowOf(ToolSubType tool)
{
    for (const FinishRow& row : kFinishRows)
        if (row.tool == tool)
            return &row;
    return nullptr;
}

// A dragged primitive must be larger than 5 map pixels both ways unless it is made at its set
// size (the item's own copy of the settings says which).
bool IsTooSmall(CItem* item)
{
    const CToolSettings* own = item->GetToolSettings();
    if (own == nullptr || own->FixedSize)
        return false;
    const PointF start = item->GetStartingPoint();
    const PointF preview = item->GetPreviewPoint();
    return !(std::fabs(preview.X - start.X) > 5.0f && std::fabs(preview.Y - start.Y) > 5.0f);
}

} // namespace

void CVLTView::FinishDrawnItem(ToolSubType tool, bool reduce, double range)
{
    const FinishRow* row = FinishRowOf(tool);
    CItem* item = GetToolItemOf(tool);
    CToolSettings* settings = GetToolSettingsOf(tool);
    if (row == nullptr || item == nullptr || settings == nullptr || m_pDoc == nullptr)
        return;

    if (row->check == SizeCheck::Always || (row->check == SizeCheck::ShapePen && settings->PenType == PEN_SHAPE))
        if (IsTooSmall(item))
            return;

    bool merge = false;
    if (row->routing == Routing::DrawMode)
        merge = settings->DrawMode != 0;
    else if (row->routing == Routing::FeatureRegion)
        merge = GetViewHost().tools.feature.ToolMode == FEATURE_TOOL_FILL_PATH && settings->DrawMode != 0;
    if (merge) {
        FinishAddSubItem(item, settings, reduce);
        return;
    }

    CreateArgs args{m_pTextureImages, m_pFeatureImages, nullptr, nullptr, reduce, range,
                    m_nGridSnap == 1 && IsSnapGridShown()};
    if (row->slots == 2)
        args.earlier = m_pDoc->NewBitmapHolder();
    if (row->slots >= 1)
        args.slot = m_pDoc->NewBitmapHolder();
    const bool created = row->create(item, args);
    const bool inserted = created && FinishItem(item, nullptr, false, nullptr) != nullptr;
    // Joined onto an existing item: this drawing's slots leave the end of the list again.
    if (!inserted)
        for (int i = 0; i < row->slots; ++i)
            m_pDoc->DeleteLastBitmapHolder();
    // Either way the temporary item keeps no address of them: the map's new item owns them now,
    // and the next drawing's pre-renders would otherwise overwrite that item's bitmap.
    for (Bitmap** given : {args.slot, args.earlier}) {
        if (given == nullptr)
            continue;
        if (item->renderBitmap == given)
            item->renderBitmap = nullptr;
        if (item->secondRenderBitmap == given)
            item->secondRenderBitmap = nullptr;
    }
}

void CVLTView::FinishRegion(bool reduce, double range) { FinishDrawnItem(TOOL_REGION, reduce, range); }
void CVLTView::FinishContourRegion(bool reduce, double range) { FinishDrawnItem(TOOL_CONTOUR, reduce, range); }
void CVLTView::FinishBoundary(bool reduce, double range) { FinishDrawnItem(TOOL_BOUNDARY, reduce, range); }
void CVLTView::FinishLake(bool reduce, double range) { FinishDrawnItem(TOOL_LAKE, reduce, range); }
void CVLTView::FinishCave(bool reduce, double range) { FinishDrawnItem(TOOL_CAVE, reduce, range); }
void CVLTView::FinishZone(bool reduce, double range) { FinishDrawnItem(TOOL_ZONE, reduce, range); }
void CVLTView::FinishShape(bool reduce, double range) { FinishDrawnItem(TOOL_SHAPE, reduce, range); }
void CVLTView::FinishPool(bool reduce, double range) { FinishDrawnItem(TOOL_POOL, reduce, range); }
void CVLTView::FinishStructure(bool reduce, double range) { FinishDrawnItem(TOOL_STRUCTURE, reduce, range); }
void CVLTView::FinishPlot(bool reduce, double range) { FinishDrawnItem(TOOL_PLOT, reduce, range); }
void CVLTView::FinishRoom(bool reduce, double range) { FinishDrawnItem(TOOL_ROOM, reduce, range); }
void CVLTView::FinishLegend(bool reduce, double range) { FinishDrawnItem(TOOL_LEGEND, reduce, range); }
void CVLTView::FinishBuilding(bool reduce, double range) { FinishDrawnItem(TOOL_BUILDING, reduce, range); }
void CVLTView::FinishFeature(bool reduce, double range) { FinishDrawnItem(TOOL_FEATURE, reduce, range); }
void CVLTView::FinishLightSource(bool reduce, double range) { FinishDrawnItem(TOOL_LIGHT, reduce, range); }
void CVLTView::FinishWindrose(bool reduce, double range) { FinishDrawnItem(TOOL_WINDROSE, reduce, range); }
void CVLTView::FinishRiver(bool reduce, double range) { FinishDrawnItem(TOOL_RIVER, reduce, range); }
void CVLTView::FinishRoad(bool reduce, double range) { FinishDrawnItem(TOOL_ROAD, reduce, range); }
void CVLTView::FinishRailroad(bool reduce, double range) { FinishDrawnItem(TOOL_RAILROAD, reduce, range); }
void CVLTView::FinishPath(bool reduce, double range) { FinishDrawnItem(TOOL_PATH, reduce, range); }
void CVLTView::FinishStream(bool reduce, double range) { FinishDrawnItem(TOOL_STREAM, reduce, range); }
void CVLTView::FinishWall(bool reduce, double range) { FinishDrawnItem(TOOL_WALL, reduce, range); }
void CVLTView::FinishCityWall(bool reduce, double range) { FinishDrawnItem(TOOL_CITY_WALL, reduce, range); }
void CVLTView::FinishCorridor(bool reduce, double range) { FinishDrawnItem(TOOL_CORRIDOR, reduce, range); }
void CVLTView::FinishSearoute(bool reduce, double range) { FinishDrawnItem(TOOL_SEA_ROUTE, reduce, range); }
void CVLTView::FinishLine(bool reduce, double range) { FinishDrawnItem(TOOL_LINE, reduce, range); }
void CVLTView::FinishStairs(bool reduce, double range) { FinishDrawnItem(TOOL_STAIRS, reduce, range); }
void CVLTView::FinishDoorWin(bool reduce, double range) { FinishDrawnItem(TOOL_DOOR_WINDOW, reduce, range); }
void CVLTView::FinishWallTower(bool reduce, double range) { FinishDrawnItem(TOOL_WALL_TOWER, reduce, range); }
void CVLTView::FinishBridge(bool reduce, double range) { FinishDrawnItem(TOOL_BRIDGE, reduce, range); }
