#pragma once
// Small enumerations that item operations take or answer.

// How an item's path is read: an open line, a closed outline, or a point or box item.
enum PathKind : int {
    PATH_KIND_OPEN = 0,
    PATH_KIND_CLOSED = 1,
    PATH_KIND_POINT = 2
};

// Which offset outlines a perimeter path yields.
enum PerimeterPath : int {
    PERIMETER_INNER = 0,
    PERIMETER_OUTER = 1,
    PERIMETER_BOTH = 2
};

// The pen a creation tool draws segments with.
enum MapPenType : int {
    PEN_FRACTAL = 0,
    PEN_BEZIER = 1,
    PEN_BEZIER_FRACTAL = 2,
    PEN_LINE = 3,
    PEN_FREEHAND = 4,
    PEN_SHAPE = 6,
    PEN_NONE = 7
};

// Stepping through or renewing the ring of fractal variants.
enum FractalRollType : int {
    FRACTAL_ROLL_PREVIOUS = 0,
    FRACTAL_ROLL_NEW = 1,
    FRACTAL_ROLL_NEXT = 2
};

// The points the points edit tool shows and picks: the item path's points (square handles),
// the click path's control points (circular handles), or branches (larger circles).
enum PointEditPointType : int {
    POINT_EDIT_ALL_POINTS = 0,
    POINT_EDIT_CONTROL_POINTS = 1,
    POINT_EDIT_BRANCHES = 2
};

// What a click of the points edit tool does.
enum PointEditAction : int {
    POINT_ACTION_SEL_NODE = 0,
    POINT_ACTION_ADD_NODE = 1,
    POINT_ACTION_DELETE_NODE = 2,
    POINT_ACTION_MOVE_NODE = 3,
    POINT_ACTION_REMOVE_CURVE = 4,
    POINT_ACTION_ADD_CURVE = 5,
    POINT_ACTION_CREATE_BRANCH = 6,
    POINT_ACTION_JOIN_BRANCH = 7,
    POINT_ACTION_DELETE_BRANCH = 8
};

// How a point relates to an item's outline when outlines are followed: 0 on the same outer
// outline as the second point, 1 inside that island on another outline, 3 inside it away from
// every outline, 2 anything else (no follow).
enum FollowType : int {
    FOLLOW_SAME_OUTLINE = 0,
    FOLLOW_OTHER_OUTLINE = 1,
    FOLLOW_NONE = 2,
    FOLLOW_INSIDE = 3
};

// Where a new feature goes in its parent's list.
enum FeaturePlacement : int {
    FEATURE_PLACEMENT_TOP = 0,
    FEATURE_PLACEMENT_BOTTOM = 1,
    FEATURE_PLACEMENT_AUTO = 2
};

// How the feature tool places artwork.
enum FeatureToolMode : int {
    FEATURE_TOOL_SINGLE = 0,
    FEATURE_TOOL_TILE = 1,
    FEATURE_TOOL_BRICK = 2,
    FEATURE_TOOL_SCATTER = 3,
    FEATURE_TOOL_ALONG_PATH = 4,
    FEATURE_TOOL_FILL_PATH = 5
};

// The action of an undo step (its menu names are the undo manager's); 42 is none.
enum UndoRedoAction : int {
    UNDO_ACTION_ROTATE_CW = 0,
    UNDO_ACTION_ROTATE_CCW = 1,
    UNDO_ACTION_MOVE = 2,
    UNDO_ACTION_ROTATE = 3,
    UNDO_ACTION_SCALE = 4,
    UNDO_ACTION_MOVE_POINTS = 5,
    UNDO_ACTION_ADD_POINTS = 6,
    UNDO_ACTION_DELETE_POINTS = 7,
    UNDO_ACTION_MAKE_LINE = 8,
    UNDO_ACTION_MAKE_CURVE = 9,
    UNDO_ACTION_CREATE_BRANCH = 10,
    UNDO_ACTION_JOIN_BRANCHES = 11,
    UNDO_ACTION_DELETE_BRANCH = 12,
    UNDO_ACTION_DELETE = 13,
    UNDO_ACTION_ADD = 14,
    UNDO_ACTION_PASTE = 15,
    UNDO_ACTION_CUT = 16,
    UNDO_ACTION_HORIZONTAL_FLIP = 17,
    UNDO_ACTION_VERTICAL_FLIP = 18,
    UNDO_ACTION_CHANGE = 19,
    UNDO_ACTION_LAYER_ORDER = 20,
    UNDO_ACTION_ALIGN = 21,
    UNDO_ACTION_CENTER = 22,
    UNDO_ACTION_LOCK = 23,
    UNDO_ACTION_LOCK_PROPERTIES = 24,
    UNDO_ACTION_GROUP = 25,
    UNDO_ACTION_UNGROUP = 26,
    UNDO_ACTION_NOTES_CHANGE = 27,
    UNDO_ACTION_EDIT_TEXT = 28,
    UNDO_ACTION_MERGE = 29,
    UNDO_ACTION_VISIBILITY_CHANGE = 30,
    UNDO_ACTION_REDUCE_POINTS = 31,
    UNDO_ACTION_PARTITION = 32,
    UNDO_ACTION_REGENERATE_SEGMENT = 33,
    UNDO_ACTION_ADD_TO = 34,
    UNDO_ACTION_SUBTRACT_FROM = 35,
    UNDO_ACTION_ADD_BRANCH = 36,
    UNDO_ACTION_CHANGE_PARENT = 37,
    UNDO_ACTION_COLLIGATE = 38,
    UNDO_ACTION_UNCOLLIGATE = 39,
    UNDO_ACTION_CHANGE_NAME = 40,
    UNDO_ACTION_DELETE_SEGMENT = 41,
    UNDO_ACTION_NONE = 42,
};

// What an undo step changed (its menu names are the undo manager's); 41 is none.
enum UndoRedoTarget : int {
    UNDO_TARGET_LANDMASS = 0,
    UNDO_TARGET_SHAPE = 1,
    UNDO_TARGET_BOUNDARY = 2,
    UNDO_TARGET_REGION = 3,
    UNDO_TARGET_WATER = 4,
    UNDO_TARGET_RIVER = 5,
    UNDO_TARGET_ROAD = 6,
    UNDO_TARGET_TRAVEL_ROUTE = 7,
    UNDO_TARGET_LINE = 8,
    UNDO_TARGET_LABEL = 9,
    UNDO_TARGET_FEATURE = 10,
    UNDO_TARGET_GRID = 11,
    UNDO_TARGET_PROJECTION = 12,
    UNDO_TARGET_BORDER = 13,
    UNDO_TARGET_LINK = 14,
    UNDO_TARGET_MAP = 15,
    UNDO_TARGET_SELECTION_16 = 16,
    UNDO_TARGET_AUTO_LABEL = 17,
    UNDO_TARGET_CORRIDOR = 18,
    UNDO_TARGET_CAVE = 19,
    UNDO_TARGET_CLOSED_AREA = 20,
    UNDO_TARGET_WALL = 21,
    UNDO_TARGET_STAIRS = 22,
    UNDO_TARGET_POOL = 23,
    UNDO_TARGET_STRUCTURE = 24,
    UNDO_TARGET_ZONE = 25,
    UNDO_TARGET_PATH = 26,
    UNDO_TARGET_STREAM = 27,
    UNDO_TARGET_OPENING = 28,
    UNDO_TARGET_RAILROAD = 29,
    UNDO_TARGET_PLOT = 30,
    UNDO_TARGET_BUILDING = 31,
    UNDO_TARGET_CITY_WALL = 32,
    UNDO_TARGET_WALL_TOWER = 33,
    UNDO_TARGET_BRIDGE = 34,
    UNDO_TARGET_LIGHT_SOURCE = 35,
    UNDO_TARGET_CONTOUR_REGION = 36,
    UNDO_TARGET_WINDROSE = 37,
    UNDO_TARGET_GUIDELINE = 38,
    UNDO_TARGET_LEGEND = 39,
    UNDO_TARGET_SELECTION = 40,
    UNDO_TARGET_NONE = 41,
};

// The overlay branch of a layers-tree entry; 5 for map items.
enum LayerRoot : int {
    LAYER_ROOT_GRID = 1,
    LAYER_ROOT_PROJECTION = 2,
    LAYER_ROOT_SHORELINES = 3,
    LAYER_ROOT_BORDER = 4,
    LAYER_ROOT_NONE = 5
};

// The check state of a layers-tree entry.
enum TreeState : int {
    TREE_STATE_HIDDEN = 0,
    TREE_STATE_SHOWN = 1
};

