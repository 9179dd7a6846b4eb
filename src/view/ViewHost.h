#pragma once
// TODO: stand-in for the main frame's records that the map view reads and writes (application
// data, application and advanced settings, the creation tools' settings records, artwork
// libraries, ruler units, the handler its events go to). The main frame replaces it; until then
// tests and the application fill it in.
#include "archive/AdvancedSettings.h"
#include "archive/AppSettings.h"
#include "items/core/AppData.h"
#include "items/core/DrawToolSettings.h"
#include "items/core/LabelToolSettings.h"
#include "items/landmass/LandmassToolSettings.h"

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
    // TODO: each becomes its tool's own record class (CRoadToolSettings,
    // CStairsToolSettings, CBuildingToolSettings, ...) as the issues that build those records
    // land; until then the base fields, which are all that tool switching and the mouse
    // dispatch read of them.
    CToolSettings road, searoute, railroad, wall, stairs, corridor, cave, room, lightSource, windrose,
        pool, structure, zone, path, stream, doorWin, wallTower, plot, building, cityWall, bridge, legend;
    // TODO: the stairs record's stair type (0 segment, 1 spiral, 2 platform) and the building
    // record's building shape (0 Rectangle ... 8 Courtyard) once those records exist.
    int stairsType = 0;
    int buildingShape = 0;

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
    // Where the view's notifications go; null: no main frame, nothing is posted.
    wxEvtHandler* frame = nullptr;
};

CViewHost& GetViewHost();
