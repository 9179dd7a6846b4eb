#pragma once
// The kinds of map items, and the sub-record groups of the property records.
#include <wx/string.h>

enum ItemType : int {
    ITEM_NONE = 0,
    ITEM_CANVAS = 1,
    ITEM_LANDMASS = 2,
    ITEM_REGION = 3,
    ITEM_BOUNDARY = 4,
    ITEM_WATER = 5,
    ITEM_RIVER = 6,
    ITEM_ROAD = 7,
    ITEM_TRAVEL_ROUTE = 8,
    ITEM_CORRIDOR = 9,
    ITEM_CLOSED_AREA = 10,
    ITEM_CAVE = 11,
    ITEM_POOL = 12,
    ITEM_WALL = 13,
    ITEM_STRUCTURE = 14,
    ITEM_STAIRS = 15,
    ITEM_DOOR_WINDOW = 16,
    ITEM_PATH = 17,
    ITEM_STREAM = 18,
    ITEM_ZONE = 19,
    ITEM_SHAPE = 20,
    ITEM_RAILROAD = 21,
    ITEM_LINE = 22,
    ITEM_PLOT = 23,
    ITEM_BUILDING = 24,
    ITEM_CITY_WALL = 25,
    ITEM_WALL_TOWER = 26,
    ITEM_BRIDGE = 27,
    ITEM_LIGHT_SOURCE = 28,
    ITEM_CONTOUR_REGION = 29,
    ITEM_WINDROSE = 30,
    ITEM_GUIDELINE = 31,
    ITEM_LEGEND = 32,
    ITEM_LABEL = 33,
    ITEM_FEATURE = 34,
    ITEM_LINK = 35,
    ITEM_MEASURE_TOOL = 36,
    ITEM_PARTITION = 37,
    // kinds the editing tools map to; they name no item
    ITEM_TOOL_ZOOM = 39,
    ITEM_TOOL_POINTS_EDIT = 40,
    ITEM_TOOL_TRANSFORM = 41,
    ITEM_TOOL_SELECT = 42,
    ITEM_TOOL_BOX_SELECT = 43
};

// Sub-record groups of the property records, in the archive's numbering.
enum PropertyGroup : int {
    PROPGROUP_SHORE_EDGE = 0,
    PROPGROUP_IMAGE = 1,
    PROPGROUP_NAME = 2,
    PROPGROUP_OUTLINE = 3,
    PROPGROUP_ROOF = 4,
    PROPGROUP_SHADOW = 5,
    PROPGROUP_SOFT_EDGE = 6,
    PROPGROUP_SOLID_FILL = 7,
    PROPGROUP_FONT = 8,
    PROPGROUP_TEXTURE = 9,
    PROPGROUP_WALL_EDGE = 10,
    PROPGROUP_AUTO_LABEL = 11
};

// The display label of an item kind ("Travel Route", "Door-Window", ...); empty for 0, the
// guideline (31), the tool kinds and every value without a label.
wxString GetLabelFromType(ItemType type);
