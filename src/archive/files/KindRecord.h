/*
 * Turns an item kind known only at run time into a record whose type is fixed at compile time. The
 * caller passes a holder, a kind and a callable; the switch picks the holder's member by name and
 * hands it over by reference, so what the callable writes lands in the holder itself. CKindRecords
 * supplies the 32 members the switch names, but any struct with members of the same names can
 * serve as holder. No state is kept between calls.
 */
#pragma once
// One property record per item kind that has presets, as a theme and a preset hold them
// (CKindRecords), and the record of a kind inside such a holder (VisitKindRecord): it calls f
// with the holder's record of the kind, typed, and says whether the kind has one. The guideline
// (31), features, links, the tool kinds and values out of range have none.
#include "archive/files/ItemType.h"
#include "properties/overland/BoundaryProperties.h"
#include "properties/city/BridgeProperties.h"
#include "properties/city/BuildingProperties.h"
#include "properties/map/CanvasProperties.h"
#include "properties/dungeon/CaveProperties.h"
#include "properties/city/CityWallProperties.h"
#include "properties/overland/ContourRegionProperties.h"
#include "properties/dungeon/CorridorProperties.h"
#include "properties/dungeon/DoorWinProperties.h"
#include "properties/annotation/LabelProperties.h"
#include "properties/overland/LakeProperties.h"
#include "properties/overland/LandmassProperties.h"
#include "properties/annotation/LegendProperties.h"
#include "properties/dungeon/LightSourceProperties.h"
#include "properties/annotation/LineProperties.h"
#include "properties/dungeon/PathProperties.h"
#include "properties/city/PlotProperties.h"
#include "properties/dungeon/PoolProperties.h"
#include "properties/overland/RailroadProperties.h"
#include "properties/overland/RegionProperties.h"
#include "properties/overland/RiverProperties.h"
#include "properties/overland/RoadProperties.h"
#include "properties/dungeon/RoomProperties.h"
#include "properties/overland/SearouteProperties.h"
#include "properties/annotation/ShapeProperties.h"
#include "properties/dungeon/StairsProperties.h"
#include "properties/dungeon/StreamProperties.h"
#include "properties/dungeon/StructureProperties.h"
#include "properties/dungeon/WallProperties.h"
#include "properties/city/WallTowerProperties.h"
#include "properties/annotation/WindroseProperties.h"
#include "properties/dungeon/ZoneProperties.h"

// Every record at its own defaults; copies are member-wise.
struct CKindRecords {
    // The visit finds members by name, so their order here need not follow the switch. Renaming or
    // removing one stops VisitKindRecord from compiling for this holder, even where that kind is
    // never asked for.
    CLandmassProperties m_landmass;
    CRegionProperties m_region;
    CContourRegionProperties m_contourRegion;
    CBoundaryProperties m_boundary;
    CLakeProperties m_lake;
    CRiverProperties m_river;
    CRoadProperties m_road;
    CSearouteProperties m_searoute;
    CRailroadProperties m_railroad;
    CLineProperties m_line;
    CShapeProperties m_shape;
    CLightSourceProperties m_lightSource;
    CLabelProperties m_label;
    CWindroseProperties m_windrose;
    CLegendProperties m_legend;
    CCorridorProperties m_corridor;
    CRoomProperties m_room;
    CCaveProperties m_cave;
    CPoolProperties m_pool;
    CWallProperties m_wall;
    CStructureProperties m_structure;
    CZoneProperties m_zone;
    CPathProperties m_path;
    CStreamProperties m_stream;
    CStairsProperties m_stairs;
    CDoorWinProperties m_doorWin;
    CPlotProperties m_plot;
    CBuildingProperties m_building;
    CCityWallProperties m_cityWall;
    CWallTowerProperties m_wallTower;
    CBridgeProperties m_bridge;
    CCanvasProperties m_canvas;
};

// f must accept all 32 record types, since each case is compiled whichever kind comes at run time;
// a generic lambda does. With a const holder, Holder is deduced const and f gets const records,
// which it can read but not assign. f runs at most once, before the return, and its own result is
// dropped.
template <class Holder, class F>
bool VisitKindRecord(Holder& h, ItemType type, F&& f)
{
    switch (type) {
    case ITEM_CANVAS: f(h.m_canvas); return true;
    case ITEM_LANDMASS: f(h.m_landmass); return true;
    case ITEM_REGION: f(h.m_region); return true;
    case ITEM_BOUNDARY: f(h.m_boundary); return true;
    // Kind and member names part in a few cases: ITEM_WATER takes m_lake, ITEM_TRAVEL_ROUTE
    // m_searoute and ITEM_CLOSED_AREA m_room.
    case ITEM_WATER: f(h.m_lake); return true;
    case ITEM_RIVER: f(h.m_river); return true;
    case ITEM_ROAD: f(h.m_road); return true;
    case ITEM_TRAVEL_ROUTE: f(h.m_searoute); return true;
    case ITEM_CORRIDOR: f(h.m_corridor); return true;
    case ITEM_CLOSED_AREA: f(h.m_room); return true;
    case ITEM_CAVE: f(h.m_cave); return true;
    case ITEM_POOL: f(h.m_pool); return true;
    case ITEM_WALL: f(h.m_wall); return true;
    case ITEM_STRUCTURE: f(h.m_structure); return true;
    case ITEM_STAIRS: f(h.m_stairs); return true;
    case ITEM_DOOR_WINDOW: f(h.m_doorWin); return true;
    case ITEM_PATH: f(h.m_path); return true;
    case ITEM_STREAM: f(h.m_stream); return true;
    case ITEM_ZONE: f(h.m_zone); return true;
    case ITEM_SHAPE: f(h.m_shape); return true;
    case ITEM_RAILROAD: f(h.m_railroad); return true;
    case ITEM_LINE: f(h.m_line); return true;
    case ITEM_PLOT: f(h.m_plot); return true;
    case ITEM_BUILDING: f(h.m_building); return true;
    case ITEM_CITY_WALL: f(h.m_cityWall); return true;
    case ITEM_WALL_TOWER: f(h.m_wallTower); return true;
    case ITEM_BRIDGE: f(h.m_bridge); return true;
    case ITEM_LIGHT_SOURCE: f(h.m_lightSource); return true;
    case ITEM_CONTOUR_REGION: f(h.m_contourRegion); return true;
    case ITEM_WINDROSE: f(h.m_windrose); return true;
    case ITEM_LEGEND: f(h.m_legend); return true;
    case ITEM_LABEL: f(h.m_label); return true;
    // f has not run here, so whatever it was to fill keeps its earlier value, and the caller
    // learns that only from the result. A new kind with presets needs a member in the holder and a
    // case above; without the case it ends here silently, as a default also quiets the usual
    // compiler warning about an unhandled enumerator.
    default: return false;
    }
}
