#pragma once
// Small enumerations shared by the map creation dialogs, their previews and their opener.

// What the new map dialog is opened for.
enum NewMapDlgStyle : int {
    NEW_MAP_DLG_NEW = 0,        // a new map
    NEW_MAP_DLG_SETUP = 1,      // set-up of the open map
    NEW_MAP_DLG_IMPORT = 2,     // a new map for imported shapes; the opener presets name and size
    NEW_MAP_DLG_TEMPLATE = 3    // a new map from a template; the opener presets properties and themes
};

// The point of the map that keeps its place when the map is resized.
enum ResizeDirection : int {
    RESIZE_TOP_LEFT = 0,
    RESIZE_TOP_MIDDLE = 1,
    RESIZE_TOP_RIGHT = 2,
    RESIZE_MIDDLE_LEFT = 3,
    RESIZE_CENTER = 4,
    RESIZE_MIDDLE_RIGHT = 5,
    RESIZE_BOTTOM_LEFT = 6,
    RESIZE_BOTTOM_MIDDLE = 7,
    RESIZE_BOTTOM_RIGHT = 8
};

// The sample map a new-map preview draws.
enum MapToolSet : int {
    MAP_TOOL_SET_OVERLAND = 0,
    MAP_TOOL_SET_DUNGEON = 1,
    MAP_TOOL_SET_CITY = 2
};
