/*
 * Translates undo codes by table lookup: actions and targets to menu names, item kinds to targets.
 * The code is the index, so each table must keep the order of its enum, and each function checks
 * the range first because the arrays do not.
 */
#include "app/UndoRedo.h"

namespace {
// A new action needs its name at the same position as its code: index 2 gives "Move ". The blank
// at the end lets a target name follow directly.
const char* const kActionNames[] = {
    "Rotate Clock-Wise ", "Rotate Counter Clock-Wise ", "Move ", "Rotate ", "Scale ", "Move Points ",
    "Add Points ", "Delete Points ", "Make Line ", "Make Curve ", "Create Branch ", "Join Branches ",
    "Delete Branch ", "Delete ", "Add ", "Paste ", "Cut ", "Horizontal Flip ", "Vertical Flip ",
    "Change ", "Layer Order ", "Align ", "Center ", "Lock ", "Lock Properties ", "Group ", "Ungroup ",
    "Notes Change ", "Edit Text ", "Merge ", "Visibility Change ", "Reduce Points ", "Partition ",
    "Regenerate Segment ", "Add To ", "Subtract From ", "Add Branch ", "Change Parent of ",
    "Colligate ", "Uncolligate ", "Change Name ", "Delete Segment ", ""};

// "Selection" stands at both 16 and 40, so a name does not lead back to a single code.
const char* const kTargetNames[] = {
    "Landmass", "Shape", "Boundary", "Region", "Water", "River", "Road", "Travel Route", "Line",
    "Label", "Feature", "Grid", "Projection", "Border", "Link", "Map", "Selection", "Auto Label",
    "Corridor", "Cave", "Closed Area", "Wall", "Stairs", "Pool", "Structure", "Zone", "Path",
    "Stream", "Opening", "Railroad", "Plot", "Building", "City Wall", "Wall Tower", "Bridge",
    "Light Source", "Contour Region", "Windrose", "Guideline", "Legend", "Selection", ""};

// Item kinds 2 to 38 in order.
const UndoRedoTarget kKindTargets[] = {
    UNDO_TARGET_LANDMASS, UNDO_TARGET_REGION, UNDO_TARGET_BOUNDARY, UNDO_TARGET_WATER, UNDO_TARGET_RIVER, UNDO_TARGET_ROAD, UNDO_TARGET_TRAVEL_ROUTE,
    UNDO_TARGET_CORRIDOR, UNDO_TARGET_CLOSED_AREA, UNDO_TARGET_CAVE, UNDO_TARGET_POOL, UNDO_TARGET_WALL, UNDO_TARGET_STRUCTURE, UNDO_TARGET_STAIRS,
    UNDO_TARGET_OPENING, UNDO_TARGET_PATH, UNDO_TARGET_STREAM, UNDO_TARGET_ZONE, UNDO_TARGET_SHAPE, UNDO_TARGET_RAILROAD, UNDO_TARGET_LINE, UNDO_TARGET_PLOT,
    UNDO_TARGET_BUILDING, UNDO_TARGET_CITY_WALL, UNDO_TARGET_WALL_TOWER, UNDO_TARGET_BRIDGE, UNDO_TARGET_LIGHT_SOURCE,
    UNDO_TARGET_CONTOUR_REGION, UNDO_TARGET_WINDROSE, UNDO_TARGET_GUIDELINE, UNDO_TARGET_LEGEND, UNDO_TARGET_LABEL, UNDO_TARGET_FEATURE,
    UNDO_TARGET_LINK, UNDO_TARGET_NONE, UNDO_TARGET_NONE, UNDO_TARGET_SELECTION};
}

wxString GetUndoActionName(UndoRedoAction action)
{
    const int a = static_cast<int>(action);
    // The upper limit is inclusive: UNDO_ACTION_NONE is looked up like the others, not refused.
    if (a < 0 || a > UNDO_ACTION_NONE)
        return "## ";
    return kActionNames[a];
}

wxString GetUndoTargetName(UndoRedoTarget target)
{
    const int t = static_cast<int>(target);
    if (t < 0 || t > UNDO_TARGET_NONE)
        return "**";
    return kTargetNames[t];
}

UndoRedoTarget GetUndoTargetForItemType(ItemType type)
{
    const int k = static_cast<int>(type);
    // The table has 37 entries for kinds 2 to 38, hence the shift by 2: kind 2 reads entry 0, the
    // landmass, kind 7 entry 5, the road, and kind 38 entry 36, the selection. Kinds 36 and 37 are
    // in range but map to no target.
    if (k < 2 || k > 38)
        return UNDO_TARGET_NONE;
    return kKindTargets[k - 2];
}
