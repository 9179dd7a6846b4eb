#pragma once
// The records the map view reads and writes and the main frame shares across maps (application
// data, application and advanced settings, the creation tools' settings records, artwork
// libraries, ruler units, the handler its events go to). The main frame's members of the same
// names are these records (it resets them to their defaults when it is built); without a frame,
// as in tests of the view, tests fill them in.
#include <functional>
#include <memory>
#include <vector>
#include "archive/settings/AdvancedSettings.h"
#include "archive/settings/AppSettings.h"
#include "items/core/AppData.h"
#include "items/toolsettings/BuildingToolSettings.h"
#include "items/toolsettings/BridgeToolSettings.h"
#include "items/toolsettings/CityWallToolSettings.h"
#include "items/toolsettings/DrawToolSettings.h"
#include "items/toolsettings/LabelToolSettings.h"
#include "items/toolsettings/LegendToolSettings.h"
#include "items/toolsettings/LightSourceToolSettings.h"
#include "items/toolsettings/PathStreamToolSettings.h"
#include "items/toolsettings/RouteToolSettings.h"
#include "items/toolsettings/ShapedFixtureToolSettings.h"
#include "items/toolsettings/WallTowerToolSettings.h"
#include "items/toolsettings/DungeonToolSettings.h"
#include "items/toolsettings/StairsToolSettings.h"
#include "items/toolsettings/WallToolSettings.h"
#include "items/toolsettings/LandmassToolSettings.h"
#include "view/PropertiesClipboard.h"

namespace Gdiplus {
class Bitmap;
class RectF;
}

class CItem;
class CPreviewImageList;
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
    CWallToolSettings wall;
    CDoorWinToolSettings doorWin;
    CStructureToolSettings structure;
    CZoneToolSettings zone;
    CPathToolSettings path;
    CStreamToolSettings stream;
    CPoolToolSettings pool;
    CCityWallToolSettings cityWall;
    CWallTowerToolSettings wallTower;
    CBridgeToolSettings bridge;
    // The wind rose tool keeps no record of its own kind: the base fields are all it reads.
    CToolSettings windrose;
    // The select and transform tools' record as the main frame keeps it: what the transform bar
    // is filled from, and what a change the bar sends is compared with.
    CScaleToolSettings transform;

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
    // The texture thumbnails, one list per texture category, for the option dialogs' pickers.
    std::vector<CPreviewImageList*>* texturePreviews = nullptr;
    int rulerUnits = 0;
    CPropertiesClipboard propertiesClipboard;
    // Where the view's notifications go; null: no main frame, nothing is posted.
    wxEvtHandler* frame = nullptr;
    // The main frame's UpdateToolBarOptions (tool type, tool) and its leaving of full screen
    // (the pane layout saved on entering it reloaded); empty without a frame.
    std::function<void(ToolType, ToolSubType)> updateToolBarOptions;
    std::function<void()> restoreLayout;
    // Called as a map's window is made: the frame holds back its paints until it is next idle.
    std::function<void()> holdPaints;
    // A view's first composition of a new back buffer hands it (and the part the mini map's next
    // update takes) to the mini map, which starts drawing its thumbnail beside the frame's paint;
    // before a view draws into its back buffer again it waits for that drawing's reads.
    std::function<void(std::shared_ptr<Gdiplus::Bitmap>, const Gdiplus::RectF&)> prepareMiniMap;
    std::function<void()> finishMiniMapReads;
    // The layers rebuilds (UWM_UPDATE_LAYERS) the views have queued and the frame has not yet
    // handled. Each queued one carries kQueuedLayersRebuild in its extra long: the frame passes
    // over one that a later queued rebuild follows (that one clears and fills the tree again).
    static constexpr long kQueuedLayersRebuild = 1;
    int queuedLayersRebuilds = 0;
    // The main frame's item buffers (the clipboard buffer and the new-map buffer, owned by the
    // frame) and its last-copy-was-a-cut flag; null without a main frame.
    std::vector<CItem*>* clipboardItems = nullptr;
    std::vector<CItem*>* transferItems = nullptr;
    bool* clipboardFromCut = nullptr;
};

CViewHost& GetViewHost();
