/*
 * Answers questions shared across the program from three stored base paths, fixed tables and
 * switch statements, and the main frame reached through AppServices. The path setters have to run
 * before GetVLTFolder gives a useful result, as it joins the stored base path anew on each call.
 * The tables are indexed by enum value, so they and the enums in the header must change together.
 * Values outside a table or switch get a neutral answer instead of an error.
 */
#include "archive/GlobalFunctions.h"

#include <cstring>
#include "archive/AppServices.h"
#include <wx/intl.h>
#include <climits>
#include <cmath>

namespace {

// Shared by the whole program without a lock, and empty until the setters run. With an empty data
// path GetVLTFolder gives "/Features/", a folder at the root of the file system.
wxString g_applicationPath;
wxString g_userDataPath;
wxString g_dataPath;

} // namespace

void SetApplicationPath(const wxString& path) { g_applicationPath = path; }
void SetUserDataPath(const wxString& path) { g_userDataPath = path; }
void SetDataPath(const wxString& path) { g_dataPath = path; }
wxString GetApplicationPath() { return g_applicationPath; }
wxString GetUserDataPath() { return g_userDataPath; }
wxString GetDataPath() { return g_dataPath; }

// With the data path "/d", folder 7 gives "/d/Sample Maps/". The closing "/" lets callers append a
// file name directly.
wxString GetVLTFolder(VLTFolders folder)
{
    // The position is the VLTFolders value, so a new folder goes to the same place in both lists.
    static const char* const names[] = {
        "Features",      // 0
        "Textures",      // 1
        "Borders",       // 2
        "FeatureLists",  // 3 (user-data path)
        "Themes",        // 4
        "Templates",     // 5
        "Backgrounds",   // 6
        "Sample Maps",   // 7
        "ColorPalettes", // 8
    };
    const int i = static_cast<int>(folder);
    // An enum with int as its base can hold any int, so the index is checked at both ends before
    // the table is read.
    if (i < 0 || i >= static_cast<int>(sizeof(names) / sizeof(names[0])))
        return "/";
    const wxString& base = folder == VLT_FOLDER_FEATURE_LISTS ? g_userDataPath : g_dataPath;
    return base + "/" + names[i] + "/";
}

ItemType GetItemTypeFromToolSubType(ToolSubType tool)
{
    // The position is the ToolSubType value. The entry for pan must stay although it names no
    // kind: without it every later tool would get its neighbour's kind.
    static const ItemType kinds[] = {
        ITEM_TOOL_BOX_SELECT,   // 0 box select
        ITEM_TOOL_SELECT,       // 1 select
        ITEM_TOOL_TRANSFORM,    // 2 transform
        ITEM_TOOL_POINTS_EDIT,  // 3 points edit
        ITEM_TOOL_ZOOM,         // 4 zoom
        ITEM_NONE,              // 5 pan
        ITEM_MEASURE_TOOL,      // 6 measure
        ITEM_PARTITION,         // 7 partition
        ITEM_LANDMASS,          // 8 landmass
        ITEM_REGION,            // 9 region
        ITEM_BOUNDARY,          // 10 boundary
        ITEM_WATER,             // 11 lake
        ITEM_RIVER,             // 12 river
        ITEM_ROAD,              // 13 road
        ITEM_TRAVEL_ROUTE,      // 14 sea route
        ITEM_LINE,              // 15 line
        ITEM_LABEL,             // 16 label
        ITEM_LINK,              // 17 link
        ITEM_FEATURE,           // 18 feature
        ITEM_CORRIDOR,          // 19 corridor
        ITEM_CLOSED_AREA,       // 20 room
        ITEM_CAVE,              // 21 cave
        ITEM_STRUCTURE,         // 22 structure
        ITEM_WALL,              // 23 wall
        ITEM_STAIRS,            // 24 stairs
        ITEM_POOL,              // 25 pool
        ITEM_DOOR_WINDOW,       // 26 door/window
        ITEM_PATH,              // 27 path
        ITEM_STREAM,            // 28 stream
        ITEM_ZONE,              // 29 zone
        ITEM_SHAPE,             // 30 shape
        ITEM_RAILROAD,          // 31 railroad
        ITEM_PLOT,              // 32 plot
        ITEM_BUILDING,          // 33 building
        ITEM_CITY_WALL,         // 34 city wall
        ITEM_WALL_TOWER,        // 35 wall tower
        ITEM_BRIDGE,            // 36 bridge
        ITEM_LIGHT_SOURCE,      // 37 light
        ITEM_CONTOUR_REGION,    // 38 contour
        ITEM_WINDROSE,          // 39 windrose
        ITEM_LEGEND,            // 40 legend
    };
    const int i = static_cast<int>(tool);
    if (i < 0 || i >= static_cast<int>(sizeof(kinds) / sizeof(kinds[0])))
        return ITEM_NONE;
    return kinds[i];
}

bool IsItemTypeSelectable(bool useMask, std::uint64_t mask, ItemType type)
{
    if (!useMask)
        return true;
    // These bit numbers are a numbering of their own, neither ItemType nor ToolSubType values.
    // Bits 9 to 12 and 21 belong to no kind here. A mask of 0x11 has bits 0 and 4 set, so it
    // admits landmasses and features only.
    int bit = -1;
    switch (type) {
    case ITEM_LANDMASS: bit = 0; break;
    case ITEM_REGION: bit = 1; break;
    case ITEM_WATER: bit = 2; break;
    case ITEM_RIVER: bit = 3; break;
    case ITEM_FEATURE: bit = 4; break;
    case ITEM_BOUNDARY: bit = 5; break;
    case ITEM_ROAD: bit = 6; break;
    case ITEM_TRAVEL_ROUTE: bit = 7; break;
    case ITEM_LABEL: bit = 8; break;
    case ITEM_STRUCTURE: bit = 13; break;
    case ITEM_WALL: bit = 14; break;
    case ITEM_STAIRS: bit = 15; break;
    case ITEM_POOL: bit = 16; break;
    case ITEM_DOOR_WINDOW: bit = 17; break;
    case ITEM_CAVE: bit = 18; break;
    case ITEM_CORRIDOR: bit = 19; break;
    case ITEM_CLOSED_AREA: bit = 20; break;
    case ITEM_ZONE: bit = 22; break;
    case ITEM_PATH: bit = 23; break;
    case ITEM_STREAM: bit = 24; break;
    case ITEM_RAILROAD: bit = 25; break;
    case ITEM_SHAPE: bit = 26; break;
    case ITEM_LINE: bit = 27; break;
    case ITEM_PLOT: bit = 28; break;
    case ITEM_BUILDING: bit = 29; break;
    case ITEM_CITY_WALL: bit = 30; break;
    case ITEM_WALL_TOWER: bit = 31; break;
    case ITEM_BRIDGE: bit = 32; break;
    case ITEM_LIGHT_SOURCE: bit = 33; break;
    case ITEM_CONTOUR_REGION: bit = 34; break;
    case ITEM_WINDROSE: bit = 35; break;
    case ITEM_LEGEND: bit = 36; break;
    default: return false;   // the canvas, the guideline, the link and the tool kinds
    }
    // The default case has returned already, so bit is never -1 here. The mask must stay 64 bits
    // wide, as bridges and the kinds after them use bits 32 to 36.
    return (mask >> bit) & 1u;
}

int GetPixelFeatureSize(UISize size)
{
    switch (size) {
    case UI_SIZE_SMALL: return 44;
    case UI_SIZE_MEDIUM: return 58;
    case UI_SIZE_LARGE: return 88;
    }
    return 0;
}

bool IsValidImageExtension(const wxString& extension)
{
    return extension == ".png" || extension == ".jpg" || extension == ".jpeg" || extension == ".tiff" ||
           extension == ".tif" || extension == ".bmp" || extension == ".gif";
}

bool IsValidVectorExtension(const wxString& extension)
{
    return extension == ".svg";
}

int Round(double value)
{
    // Not-a-number compares false with everything, so it would pass both range tests below and
    // reach the cast, whose result is then undefined.
    if (std::isnan(value))
        return 0;
    // Moves the value half a unit away from zero, so that the cast's truncation rounds it: 2.5
    // becomes 3.0 and gives 3, 2.4 becomes 2.9 and gives 2, -2.5 becomes -3.0 and gives -3.
    const double rounded = value >= 0 ? value + 0.5 : value - 0.5;
    // The limits are tested while the value is still a double, because casting one outside the int
    // range is undefined. Infinities end here too.
    if (rounded >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (rounded <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(rounded);   // drops the fraction, toward zero
}

// The checks run in order and the first that fails supplies the reason; a name that passes leaves
// reason untouched.
bool IsValidUserFileName(const wxString& name, wxString* reason)
{
    auto refuse = [reason](const wxString& why) {
        if (reason)
            *reason = why;
        return false;
    };
    if (name.empty() || name.find_first_not_of(" \t") == wxString::npos)
        return refuse(_("The name must not be empty."));
    for (wxUniChar c : name) {
        const wxUint32 code = c.GetValue();
        if (code < 0x20 || code == 0x7F || (code >= 0x80 && code <= 0x9F))
            return refuse(_("The name must not contain control characters."));
        // marks and overrides of the writing direction: they make a name show other than it is
        // ("photo<U+202E>gnp.exe" reads as an image)
        if (code == 0x061C || code == 0x200E || code == 0x200F || (code >= 0x202A && code <= 0x202E) ||
            (code >= 0x2066 && code <= 0x2069))
            return refuse(_("The name must not contain characters that change the writing direction."));
        // Both separators are refused on every platform, so a name accepted on one system is not a
        // path on another.
        if (c == '/' || c == '\\')
            return refuse(_("The name must not contain \"/\" or \"\\\"."));
    }
    // what the file systems we run on take for one name (NAME_MAX), in UTF-8 bytes
    constexpr size_t kLongestName = 255;
    // Counts bytes, not characters: 128 letters of two bytes each make 256 and are refused. The
    // loop above has refused null characters, so strlen sees the whole name.
    if (std::strlen(name.utf8_str()) > kLongestName)
        return refuse(wxString::Format(_("The name is too long: a file or folder name holds at most %d bytes."),
                                       int(kLongestName)));
    // Reading the first character relies on the empty name having been refused above.
    if (name[0] == '.')
        return refuse(_("The name must not start with \".\"."));
    // Refuses two dots in a row anywhere, so "a..b" fails as well.
    if (name.find("..") != wxString::npos)
        return refuse(_("The name must not contain \"..\"."));
    return true;
}

bool GlobalIsDragging()
{
    const CAppServices& services = AppServices();
    // The && keeps IsDragging from being asked when there is no main frame.
    return services.HasMainFrame() && services.IsDragging();
}

double GlobalGetZoomLevel()
{
    const CAppServices& services = AppServices();
    // The fallback is 1.0, not 0, so a caller can multiply or divide by it.
    return services.HasMainFrame() ? services.GetZoomLevel() : 1.0;
}
