/*
 * Maps an item kind to its display label by using the enum value as index into a table, which is
 * converted to wxString on the first call and reused afterwards.
 */
#include "archive/files/ItemType.h"

#include <array>

wxString GetLabelFromType(ItemType type)
{
    // The position is the ItemType value, so an entry inserted in the middle would shift every
    // later label; a kind without a label keeps its place with "".
    static const char* const labels[] = {
        "",              // 0
        "Canvas",        // 1
        "Landmass",      // 2
        "Region",        // 3
        "Boundary",      // 4
        "Water",         // 5
        "River",         // 6
        "Road",          // 7
        "Travel Route",  // 8
        "Corridor",      // 9
        "Closed Area",   // 10
        "Cave",          // 11
        "Pool",          // 12
        "Wall",          // 13
        "Structure",     // 14
        "Stairs",        // 15
        "Door-Window",   // 16
        "Path",          // 17
        "Stream",        // 18
        "Zone",          // 19
        "Shape",         // 20
        "Railroad",      // 21
        "Line",          // 22
        "Plot",          // 23
        "Building",      // 24
        "City Wall",     // 25
        "Wall Tower",    // 26
        "Bridge",        // 27
        "Light Source",  // 28
        "Contour Region",// 29
        "Windrose",      // 30
        "",              // 31 guideline
        "Legend",        // 32
        "Label",         // 33
        "Feature",       // 34
        "Link",          // 35
    };
    // Taken from the table, so an entry appended there widens the range check below as well.
    constexpr int kCount = static_cast<int>(sizeof(labels) / sizeof(labels[0]));
    // Converted once: the names of every item of a map opened are compared with these.
    static const std::array<wxString, kCount> converted = [] {
        std::array<wxString, kCount> out;
        for (int i = 0; i < kCount; ++i)
            out[static_cast<size_t>(i)] = wxString(labels[i]);
        return out;
    }();
    const int i = static_cast<int>(type);
    // ITEM_MEASURE_TOOL (36) is the first kind past the table's 36 entries; it and the higher ones
    // get an empty string here.
    if (i < 0 || i >= kCount)
        return wxString();
    return converted[static_cast<size_t>(i)];
}
