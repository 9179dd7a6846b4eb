#pragma once
// Free functions the whole program shares: the base paths and the data folders below them, the
// item kind of each tool, the selection mask, artwork extensions, thumbnail sizes, rounding, the
// check of names typed by the user that become file names, and two questions to the main frame.
#include <cstdint>
#include <wx/string.h>
#include "archive/settings/AppSettings.h"
#include "archive/files/ItemType.h"

// The data folders that GetVLTFolder resolves.
enum VLTFolders : int {
    VLT_FOLDER_FEATURES = 0,       // "Features", data path
    VLT_FOLDER_TEXTURES = 1,       // "Textures", data path
    VLT_FOLDER_BORDERS = 2,        // "Borders", data path
    VLT_FOLDER_FEATURE_LISTS = 3,  // "FeatureLists", user-data path
    VLT_FOLDER_THEMES = 4,         // "Themes", data path
    VLT_FOLDER_TEMPLATES = 5,      // "Templates", data path
    VLT_FOLDER_BACKGROUNDS = 6,    // "Backgrounds", data path
    VLT_FOLDER_SAMPLE_MAPS = 7,    // "Sample Maps", data path
    VLT_FOLDER_COLOR_PALETTES = 8  // "ColorPalettes", data path
};

// The tool itself: editing and navigation tools, then the creation tools.
enum ToolSubType : int {
    TOOL_BOX_SELECT = 0,
    TOOL_SELECT = 1,
    TOOL_TRANSFORM = 2,
    TOOL_POINTS_EDIT = 3,
    TOOL_ZOOM = 4,
    TOOL_PAN = 5,
    TOOL_MEASURE = 6,
    TOOL_PARTITION = 7,
    TOOL_LANDMASS = 8,
    TOOL_REGION = 9,
    TOOL_BOUNDARY = 10,
    TOOL_LAKE = 11,
    TOOL_RIVER = 12,
    TOOL_ROAD = 13,
    TOOL_SEA_ROUTE = 14,
    TOOL_LINE = 15,
    TOOL_LABEL = 16,
    TOOL_LINK = 17,
    TOOL_FEATURE = 18,
    TOOL_CORRIDOR = 19,
    TOOL_ROOM = 20,
    TOOL_CAVE = 21,
    TOOL_STRUCTURE = 22,
    TOOL_WALL = 23,
    TOOL_STAIRS = 24,
    TOOL_POOL = 25,
    TOOL_DOOR_WINDOW = 26,
    TOOL_PATH = 27,
    TOOL_STREAM = 28,
    TOOL_ZONE = 29,
    TOOL_SHAPE = 30,
    TOOL_RAILROAD = 31,
    TOOL_PLOT = 32,
    TOOL_BUILDING = 33,
    TOOL_CITY_WALL = 34,
    TOOL_WALL_TOWER = 35,
    TOOL_BRIDGE = 36,
    TOOL_LIGHT = 37,
    TOOL_CONTOUR = 38,
    TOOL_WINDROSE = 39,
    TOOL_LEGEND = 40
};

// The kind of the active tool: editing and navigation, or item creation.
enum ToolType : int {
    TOOL_TYPE_EDIT = 0,
    TOOL_TYPE_CREATE = 1
};

// Base paths, set once during start-up: the folder of the resources shipped with the program,
// the per-user data folder, and the folder that holds the artwork and the other data folders.
void SetApplicationPath(const wxString& path);
void SetUserDataPath(const wxString& path);
void SetDataPath(const wxString& path);
wxString GetApplicationPath();
wxString GetUserDataPath();
wxString GetDataPath();

// The data folder's path: base path, "/", folder name, "/". A value outside the table gives "/".
wxString GetVLTFolder(VLTFolders folder);

// The item kind a tool creates or works as; 0 for pan and for any value outside the table.
ItemType GetItemTypeFromToolSubType(ToolSubType tool);

// Whether an item of the kind may be selected: always without the mask, else the kind's bit in
// the 64-bit item-kind mask (a kind without a bit never is).
bool IsItemTypeSelectable(bool useMask, std::uint64_t mask, ItemType type);

// The square feature thumbnail size in pixels: 44, 58, 88; 0 for any other value.
int GetPixelFeatureSize(UISize size);

// Exact, case-sensitive tests of an extension with its leading dot (callers lower-case it).
bool IsValidImageExtension(const wxString& extension);
bool IsValidVectorExtension(const wxString& extension);

// The nearest integer, halves away from zero. Not-a-number gives 0 and values beyond the
// 32-bit range give its nearest end, so the conversion is always defined.
int Round(double value);

// Whether a name typed by the user may become a file or folder name inside a data folder: not
// empty or blank, no "/" or "\", no leading ".", no "..", no control characters, no marks or
// overrides of the writing direction, and no longer than a file system takes for one name (255
// bytes in UTF-8). Such a name can never reach outside the folder it is joined to. On refusal `reason` (when given) receives a
// translated sentence for the user.
bool IsValidUserFileName(const wxString& name, wxString* reason = nullptr);

// Whether the main frame reports a drag in progress (false without a main frame).
bool GlobalIsDragging();
// The zoom of the current view as the main frame holds it (1.0 without a main frame).
double GlobalGetZoomLevel();
