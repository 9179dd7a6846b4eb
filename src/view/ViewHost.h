#pragma once
// TODO: stand-in for the main frame's records that the map view reads and writes (application
// data, application and advanced settings, the creation tools' settings records, artwork
// libraries, ruler units, the handler its events go to). The main frame replaces it; until then
// tests and the application fill it in.
#include <functional>
#include "archive/AdvancedSettings.h"
#include "archive/AppSettings.h"
#include "items/core/AppData.h"
#include "items/city/BuildingToolSettings.h"
#include "items/core/DrawToolSettings.h"
#include "items/core/LabelToolSettings.h"
#include "items/core/LegendToolSettings.h"
#include "items/core/LightSourceToolSettings.h"
#include "items/core/RouteToolSettings.h"
#include "items/dungeon/DungeonToolSettings.h"
#include "items/dungeon/StairsToolSettings.h"
#include "items/landmass/LandmassToolSettings.h"
#include "view/PropertiesClipboard.h"

class CTileImageList;
class wxEvtHandler;

// The settings records of the creation tools, one per tool, as the main frame holds them.
struct CViewToolRecords {
    CLabelToolSettings label;
    CFeatureToolSettings feature;
    CLineToolSettings line;
    CShapeToolSettings shape;
    CRegionToolSettings region;
    CBoundaryToolSettings boundary;
    CLakeToolSettings lake;
    CRiverToolSettings river;
    CContourRegionToolSettings contourRegion;
    CMeasureToolSettings measure;
    CPartitionToolSettings partition;
    CLandmassToolSettings landmass;
    CRoadToolSettings road;
    CSearouteToolSettings searoute;
    CRailroadToolSettings railroad;
    CStairsToolSettings stairs;
    CCorridorToolSettings corridor;
    CCaveToolSettings cave;
    CRoomToolSettings room;
    CLightSourceToolSettings lightSource;
    CPlotToolSettings plot;
    CBuildingToolSettings building;
    CLegendToolSettings legend;
    // TODO: each becomes its tool's own record class as the issues that build those records
    // land (walls, fixtures, doors, city walls, towers, bridges, wind rose); until then the
    // base fields, which are all that tool switching and the mouse dispatch read of them.
    CToolSettings wall, windrose, pool, structure, zone, path, stream, doorWin, wallTower, cityWall, bridge;

    // The record of a creation tool; null for the editing tools, the link tool and values
    // outside the table.
    CToolSettings* Of(ToolSubType tool);
};

struct CViewHost {
    CAppData appData;
    CAppSettings appSettings;
    CAdvancedSettings advancedSettings;
    CViewToolRecords tools;
    CTileImageList* featureImages = nullptr;
    CTileImageList* textureImages = nullptr;
    CTileImageList* borderImages = nullptr;
    int rulerUnits = 0;
    CPropertiesClipboard propertiesClipboard;
    // Where the view's notifications go; null: no main frame, nothing is posted.
    wxEvtHandler* frame = nullptr;
    // TODO: the main frame's UpdateToolBarOptions (tool type, tool) and its leaving of full
    // screen (the pane layout saved on entering it reloaded) once the frame provides them.
    std::function<void(ToolType, ToolSubType)> updateToolBarOptions;
    std::function<void()> restoreLayout;
};

CViewHost& GetViewHost();
