/*
 * Turns an item kind into a newly allocated object of the class that holds it. The child list
 * loader calls it for a record that matches no entry already in its list, prepares the result,
 * lets it read the record and puts it into the list. Nothing is kept here between calls.
 */
#include "items/landmass/ChildFactory.h"

#include "items/annotation/FeatureItem.h"
#include "items/annotation/LabelItem.h"
#include "items/annotation/LegendItem.h"
#include "items/annotation/LineItem.h"
#include "items/annotation/LinkItem.h"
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

// The caller owns the object: the loader deletes it when its record fails to read, else the list
// takes it. For regions, roads, rivers, labels and features the loader holds a
// CItem::PathsFromRead while this runs, so the constructor has to run within the call, not later.
CItem* CreateChildOfKind(ItemType type)
{
    switch (type) {
    case ITEM_REGION:
        return new CRegionItem();
    case ITEM_BOUNDARY:
        return new CBoundaryItem();
    case ITEM_CONTOUR_REGION:
        return new CContourRegionItem();
    // Kind and class names do not always agree: water is a lake here, a travel route a sea route,
    // a closed area a room.
    case ITEM_WATER:
        return new CLakeItem();
    case ITEM_RIVER:
        return new CRiverItem();
    case ITEM_ROAD:
        return new CRoadItem();
    case ITEM_TRAVEL_ROUTE:
        return new CSearouteItem();
    case ITEM_RAILROAD:
        return new CRailroadItem();
    case ITEM_CORRIDOR:
        return new CCorridorItem();
    case ITEM_CLOSED_AREA:
        return new CRoomItem();
    case ITEM_CAVE:
        return new CCaveItem();
    case ITEM_STAIRS:
        return new CStairsItem();
    case ITEM_WALL:
        return new CWallItem();
    case ITEM_PATH:
        return new CPathItem();
    case ITEM_STREAM:
        return new CStreamItem();
    case ITEM_DOOR_WINDOW:
        return new CDoorWinItem();
    case ITEM_LIGHT_SOURCE:
        return new CLightSourceItem();
    case ITEM_STRUCTURE:
        return new CStructureItem();
    case ITEM_POOL:
        return new CPoolItem();
    case ITEM_ZONE:
        return new CZoneItem();
    case ITEM_BUILDING:
        return new CBuildingItem();
    case ITEM_PLOT:
        return new CPlotItem();
    case ITEM_CITY_WALL:
        return new CCityWallItem();
    case ITEM_WALL_TOWER:
        return new CWallTowerItem();
    case ITEM_BRIDGE:
        return new CBridgeItem();
    case ITEM_LEGEND:
        return new CLegendItem();
    case ITEM_LABEL:
        return new CLabelItem();
    case ITEM_FEATURE:
        return new CFeatureItem();
    case ITEM_LINK:
        return new CLinkItem();
    case ITEM_WINDROSE:
        return new CWindroseItem();
    case ITEM_LINE:
        return new CLineItem();
    case ITEM_SHAPE:
        return new CShapeItem();
    // A kind without a case ends here. The loader then stops at the first record it would have to
    // build: with an empty list and a count of 5 it reports 0 of 5 to ExpectCounted.
    default:
        return nullptr;
    }
}
