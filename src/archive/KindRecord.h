#pragma once
// The property record of an item kind inside a holder of one record per kind (a theme, a preset):
// calls f with the holder's record of the kind, typed, and says whether the kind has one. The
// holder names its records m_canvas, m_landmass, ... as CTheme and CPreset do. The guideline (31),
// features, links, the tool kinds and values out of range have none.
#include "archive/ItemType.h"

template <class Holder, class F>
bool VisitKindRecord(Holder& h, ItemType type, F&& f)
{
    switch (type) {
    case ITEM_CANVAS: f(h.m_canvas); return true;
    case ITEM_LANDMASS: f(h.m_landmass); return true;
    case ITEM_REGION: f(h.m_region); return true;
    case ITEM_BOUNDARY: f(h.m_boundary); return true;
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
    default: return false;
    }
}
