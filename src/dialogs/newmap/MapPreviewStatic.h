#pragma once
// CMapPreviewStatic: the theme preview of the new-map dialogs. It owns a small fixed sample map
// in three sets (overland, dungeon, city) made of real map items, takes a theme's records into
// one record per sample kind and draws the chosen set scaled to the window's width.
#include <vector>
#include <wx/window.h>
#include "dialogs/newmap/MapCreationTypes.h"
#include "geometry/Utilities.h"
#include "items/city/BridgeItem.h"
#include "items/city/BuildingItem.h"
#include "items/city/CityWallItem.h"
#include "items/city/PlotItem.h"
#include "items/city/WallTowerItem.h"
#include "items/dungeon/CaveItem.h"
#include "items/dungeon/CorridorItem.h"
#include "items/dungeon/paths/PathItem.h"
#include "items/dungeon/PoolItem.h"
#include "items/dungeon/RoomItem.h"
#include "items/dungeon/fixtures/StairsItem.h"
#include "items/dungeon/paths/StreamItem.h"
#include "items/landmass/LandmassItem.h"
#include "items/overland/BoundaryItem.h"
#include "items/overland/LakeItem.h"
#include "items/overland/RailroadItem.h"
#include "items/overland/RegionItem.h"
#include "items/overland/RiverItem.h"
#include "items/overland/RoadItem.h"
#include "items/overland/SearouteItem.h"
#include "properties/overland/BoundaryProperties.h"
#include "properties/city/BridgeProperties.h"
#include "properties/city/BuildingProperties.h"
#include "properties/map/CanvasProperties.h"
#include "properties/dungeon/CaveProperties.h"
#include "properties/city/CityWallProperties.h"
#include "properties/dungeon/CorridorProperties.h"
#include "properties/dungeon/DoorWinProperties.h"
#include "properties/overland/LakeProperties.h"
#include "properties/overland/LandmassProperties.h"
#include "properties/dungeon/PathProperties.h"
#include "properties/city/PlotProperties.h"
#include "properties/dungeon/PoolProperties.h"
#include "properties/overland/RailroadProperties.h"
#include "properties/overland/RegionProperties.h"
#include "properties/overland/RiverProperties.h"
#include "properties/overland/RoadProperties.h"
#include "properties/dungeon/RoomProperties.h"
#include "properties/overland/SearouteProperties.h"
#include "properties/dungeon/StairsProperties.h"
#include "properties/dungeon/StreamProperties.h"
#include "properties/dungeon/WallProperties.h"
#include "properties/city/WallTowerProperties.h"

class CDoorWinItem;
class CTheme;
class CTileImageList;
class CWallItem;
class wxDC;

class CMapPreviewStatic : public wxWindow, public CUtilities
{
public:
    CMapPreviewStatic(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                      const wxSize& size = wxDefaultSize, long style = 0);
    ~CMapPreviewStatic() override;

    // Stores both libraries and builds the sample map; the samples are built by the first call
    // only (a later call just stores the libraries).
    void SetImageLists(CTileImageList* textures, CTileImageList* artwork);
    // Copies the theme's records into the sample records and asks for a repaint.
    void SetMapPreviewTheme(CTheme theme);
    // Another set asks for a repaint; the current one does nothing.
    void SetItemToolSet(MapToolSet toolSet);
    // One paint of the current set onto the DC, scaled to the client width.
    void DrawStatic(wxDC& dc);

    MapToolSet GetItemToolSet() const { return m_toolSet; }
    bool IsBuilt() const { return m_built; }

    // ---- what the sample map holds (read by the tests)
    CLandmassItem& GetLandmassSample() { return m_landmass; }
    CRegionItem& GetRegionSample() { return m_region; }
    CBoundaryItem& GetBoundarySample() { return m_boundary; }
    CLakeItem& GetWaterSample() { return m_water; }
    CRiverItem& GetRiverSample() { return m_river; }
    CRoadItem& GetRoadSample() { return m_road; }
    CRailroadItem& GetRailroadSample() { return m_railroad; }
    CSearouteItem& GetRouteSample(int i) { return i == 0 ? m_route1 : i == 1 ? m_route2 : m_route3; }
    CCaveItem& GetCaveSample() { return m_cave; }
    CRoomItem& GetClosedAreaSample() { return m_closedArea; }
    CStairsItem& GetStairsSample() { return m_stairs; }
    CWallItem* GetWall(int i) const { return m_walls[i]; }
    CDoorWinItem* GetDoor(int i) const { return m_doors[i]; }
    CBuildingItem& GetBuilding(int i) { return m_buildings[i]; }
    CWallTowerItem& GetTower(int i) { return m_towers[i]; }
    const CPathProperties& GetDungeonPathRecord() const { return m_dungeonPathRecord; }
    const CPathProperties& GetCityPathRecord() const { return m_cityPathRecord; }
    const CRiverProperties& GetRiverRecord() const { return m_riverRecord; }
    const CBuildingProperties& GetBuildingRecord(int i) const { return m_buildingRecords[i]; }
    const CWallProperties& GetWallRecord() const { return m_wallRecord; }
    const CStairsProperties& GetStairsRecord() const { return m_stairsRecord; }
    const CLandmassProperties& GetLandmassRecord() const { return m_landmassRecord; }

    // Whether any preview of the process has painted (only the first paint clears its window).
    static bool HasDrawn();

private:
    void OnPaint(wxPaintEvent& event);
    void OnEraseBkgnd(wxEraseEvent& event);

    // The three sets, built once (MapPreviewSamples.cpp).
    void BuildOverlandSamples();
    void BuildDungeonSamples();
    void BuildCitySamples();
    // Gives the door its record, its wall's record and its one shape on the closed area's wall.
    void FitDoor(int i, const CDoorWinProperties& record);

    void DrawOverland(Gdiplus::Graphics* graphics, double s, const Gdiplus::Matrix& toPixels);
    void DrawDungeon(Gdiplus::Graphics* graphics, double s);
    void DrawCity(Gdiplus::Graphics* graphics, double s);

    CTileImageList* m_textures = nullptr;  // not owned
    CTileImageList* m_artwork = nullptr;  // not owned; no drawn sample uses it
    MapToolSet m_toolSet = MAP_TOOL_SET_OVERLAND;
    bool m_built = false;

    CCanvasProperties m_canvasRecord;
    CLandmassProperties m_landmassRecord;
    CRegionProperties m_regionRecord;
    CBoundaryProperties m_boundaryRecord;
    CLakeProperties m_waterRecord;
    CRiverProperties m_riverRecord;
    CRoadProperties m_roadRecord;
    CRailroadProperties m_railroadRecord;
    CSearouteProperties m_routeRecord;
    CCorridorProperties m_corridorRecord;
    CRoomProperties m_closedAreaRecord;
    CCaveProperties m_caveRecord;
    CPoolProperties m_poolRecord;
    CWallProperties m_wallRecord;
    CStairsProperties m_stairsRecord;
    CDoorWinProperties m_doorRecord;
    CPathProperties m_dungeonPathRecord;
    CStreamProperties m_dungeonStreamRecord;

    CLandmassItem m_landmass;
    CRegionItem m_region;
    CBoundaryItem m_boundary;
    CLakeItem m_water;
    CRiverItem m_river;
    CRoadItem m_road;
    CSearouteItem m_route1, m_route2, m_route3;
    CRailroadItem m_railroad;
    std::vector<CItem*> m_waterRivers;  // the water sample's river list: the river sample only

    CCorridorItem m_corridor;
    CRoomItem m_closedArea;  // owns the walls and doors below
    CCaveItem m_cave;
    CPoolItem m_pool;
    CWallItem* m_walls[2] = {};
    CStairsItem m_stairs;
    CDoorWinItem* m_doors[8] = {};
    CPathItem m_dungeonPath;
    CStreamItem m_dungeonStream;

    CStreamProperties m_cityStreamRecord;
    CPathProperties m_cityPathRecord;
    CCityWallProperties m_cityWallRecord;
    CBridgeProperties m_bridgeRecord;
    CPlotProperties m_plotRecord;
    CStreamItem m_cityStream;
    CPathItem m_cityPath;
    CCityWallItem m_cityWall;
    CBridgeItem m_bridge;
    CPlotItem m_plot1, m_plot2;
    CBuildingItem m_buildings[8];
    CBuildingProperties m_buildingRecords[8];
    CWallTowerItem m_towers[2];
    CWallTowerProperties m_towerRecords[2];

    wxDECLARE_EVENT_TABLE();
};
