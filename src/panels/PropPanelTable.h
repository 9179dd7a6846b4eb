#pragma once
// The property panels, one row each in the order the properties window first creates them: class,
// the item kind it shows, its window id, how it is created, whether it takes the texture lists, and
// the window's titles for a selection and for a tool. The panels take their default ids here and the
// properties window reads every row, so an id, kind or title is written once.
#include <string_view>

#include "archive/files/ItemType.h"

enum class PanelCreation {
    DefaultThenCreate,   // default constructor, then Create
    Constructor,         // the constructor takes parent, id, position, size and style and creates the window
    LibraryThenCreate    // default constructor, the artwork library and two interface sizes given,
                         // SetSizedBitmaps, then Create
};

struct PropPanelRow {
    std::string_view panel;
    ItemType kind;       // the name-only panel stands for features of feature type 3
    int windowId;
    PanelCreation creation;
    bool textures;       // given the texture thumbnails and the texture library before Create
    const char* title;   // null: the panel is titled as its kind's first panel
    const char* toolTitle;
};

inline constexpr PropPanelRow kPropPanels[] = {
    {"CLabelPropPanel", ITEM_LABEL, 10799, PanelCreation::DefaultThenCreate, false, "Label Properties",
     "Label Tool Properties"},
    {"CCanvasPropPanel", ITEM_CANVAS, 9699, PanelCreation::DefaultThenCreate, true, "Canvas Properties",
     "Canvas Properties"},
    {"CFeaturePropPanel", ITEM_FEATURE, 10599, PanelCreation::LibraryThenCreate, false, "Feature Properties",
     "Feature Tool Properties"},
    {"CNameOnlyPropPanel", ITEM_FEATURE, 8999, PanelCreation::DefaultThenCreate, false, nullptr, nullptr},
    {"CShapePropPanel", ITEM_SHAPE, 14399, PanelCreation::DefaultThenCreate, true, "Shape Properties",
     "Shape Tool Properties"},
    {"CLinkPropPanel", ITEM_LINK, 11799, PanelCreation::DefaultThenCreate, false, "Link Properties",
     "Link Tool Properties"},
    {"CLinePropPanel", ITEM_LINE, 11399, PanelCreation::Constructor, false, "Line Properties",
     "Line Tool Properties"},
    {"CLightSourcePropPanel", ITEM_LIGHT_SOURCE, 16499, PanelCreation::Constructor, false,
     "Light Source Properties", "Light Source Tool Properties"},
    {"CWindrosePropPanel", ITEM_WINDROSE, 17099, PanelCreation::Constructor, false, "Windrose Properties",
     "Windrose Tool Properties"},
    {"CLegendPropPanel", ITEM_LEGEND, 17399, PanelCreation::DefaultThenCreate, true, "Legend Properties",
     "Legend Tool Properties"},
    {"CLandmassPropPanel", ITEM_LANDMASS, 11199, PanelCreation::DefaultThenCreate, true, "Landmass Properties",
     "Landmass Tool Properties"},
    {"CRegionPropPanel", ITEM_REGION, 13499, PanelCreation::DefaultThenCreate, true, "Region Properties",
     "Region Tool Properties"},
    {"CBoundaryPropPanel", ITEM_BOUNDARY, 9099, PanelCreation::DefaultThenCreate, true, "Boundary Properties",
     "Boundary Tool Properties"},
    {"CLakePropPanel", ITEM_WATER, 10999, PanelCreation::DefaultThenCreate, true, "Water Properties",
     "Water Tool Properties"},
    {"CRiverPropPanel", ITEM_RIVER, 13699, PanelCreation::DefaultThenCreate, true, "River Properties",
     "River Tool Properties"},
    {"CRoadPropPanel", ITEM_ROAD, 13899, PanelCreation::DefaultThenCreate, true, "Road Properties",
     "Road Tool Properties"},
    {"CTravelroutePropPanel", ITEM_TRAVEL_ROUTE, 15499, PanelCreation::DefaultThenCreate, false,
     "Travel Route Properties", "Travel Route Tool Properties"},
    {"CRailroadPropPanel", ITEM_RAILROAD, 13299, PanelCreation::DefaultThenCreate, false, "Railroad Properties",
     "Railroad Tool Properties"},
    {"CContourRegionPropPanel", ITEM_CONTOUR_REGION, 16699, PanelCreation::DefaultThenCreate, true,
     "Contour Region Properties", "Contour Region Tool Properties"},
    {"CCavePropPanel", ITEM_CAVE, 9799, PanelCreation::DefaultThenCreate, true, "Cave Properties",
     "Cave Tool Properties"},
    {"CCorridorPropPanel", ITEM_CORRIDOR, 10199, PanelCreation::DefaultThenCreate, true, "Corridor Properties",
     "Corridor Tool Properties"},
    {"CRoomPropPanel", ITEM_CLOSED_AREA, 14099, PanelCreation::DefaultThenCreate, true, "Closed Area Properties",
     "Closed Area Tool Properties"},
    {"CPoolPropPanel", ITEM_POOL, 12899, PanelCreation::DefaultThenCreate, true, "Pool Properties",
     "Pool Tool Properties"},
    {"CStructurePropPanel", ITEM_STRUCTURE, 14999, PanelCreation::DefaultThenCreate, true,
     "Structure Properties", "Structure Tool Properties"},
    {"CWallPropPanel", ITEM_WALL, 15599, PanelCreation::DefaultThenCreate, true, "Wall Properties",
     "Wall Tool Properties"},
    {"CStairPropPanel", ITEM_STAIRS, 14599, PanelCreation::DefaultThenCreate, true, "Stair Properties",
     "Stair Tool Properties"},
    {"CDoorWinPropPanel", ITEM_DOOR_WINDOW, 10399, PanelCreation::DefaultThenCreate, true, "Opening Properties",
     "Opening Tool Properties"},
    {"CZonePropPanel", ITEM_ZONE, 16099, PanelCreation::DefaultThenCreate, true, "Zone Properties",
     "Zone Tool Properties"},
    {"CPathPropPanel", ITEM_PATH, 12399, PanelCreation::DefaultThenCreate, true, "Path Properties",
     "Path Tool Properties"},
    {"CStreamPropPanel", ITEM_STREAM, 14799, PanelCreation::DefaultThenCreate, true, "Stream Properties",
     "Stream Tool Properties"},
    {"CPlotPropPanel", ITEM_PLOT, 12599, PanelCreation::DefaultThenCreate, true, "Plot Properties",
     "Plot Tool Properties"},
    {"CBuildingPropPanel", ITEM_BUILDING, 9499, PanelCreation::DefaultThenCreate, true, "Building Properties",
     "Building Tool Properties"},
    {"CCityWallPropPanel", ITEM_CITY_WALL, 9999, PanelCreation::DefaultThenCreate, true, "City Wall Properties",
     "City Wall Tool Properties"},
    {"CWallTowerPropPanel", ITEM_WALL_TOWER, 15799, PanelCreation::DefaultThenCreate, true,
     "Wall Tower Properties", "Wall Tower Tool Properties"},
    {"CBridgePropPanel", ITEM_BRIDGE, 9299, PanelCreation::DefaultThenCreate, true, "Bridge Properties",
     "Bridge Tool Properties"},
};

// The row of the panel class, looked up while compiling: an unknown name does not compile.
consteval const PropPanelRow& PropPanel(std::string_view panel)
{
    for (const PropPanelRow& row : kPropPanels)
        if (row.panel == panel)
            return row;
    throw "no such property panel";
}

// The row of the panel showing the kind (its first), null for a kind without a panel.
constexpr const PropPanelRow* PropPanelOfKind(int kind)
{
    for (const PropPanelRow& row : kPropPanels)
        if (int(row.kind) == kind)
            return &row;
    return nullptr;
}
