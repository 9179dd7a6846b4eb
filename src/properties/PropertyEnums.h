#pragma once
#include <concepts>

// Enumerations carried by the property records, the factory defaults and the option records.
// Each is stored as its signed 32-bit number in map files, so the numbers are file format.
//
// Naming: every type is a plain `enum Name : int`; its enumerators are the type name in upper
// snake case, an underscore, then the value's name (OutlineStyle -> OUTLINE_STYLE_SOLID,
// DoorWinDepth -> DOOR_WIN_DEPTH_WIDE).
//
// Valid ranges live in one place, the EnumRange<E> trait below (min and max, inclusive).
// A value read from a file goes through IsValidEnum(e) or ValidEnumOr(e, fallback): a value
// outside its type's range takes the field's default instead of being used as an index.

// Dash style of an outline; equal to the graphics layer's dash style values.
enum OutlineStyle : int {
    OUTLINE_STYLE_SOLID = 0,
    OUTLINE_STYLE_DASH = 1,
    OUTLINE_STYLE_DOT = 2,
    OUTLINE_STYLE_DASH_DOT = 3,
    OUTLINE_STYLE_DASH_DOT_DOT = 4
};

// How a colour is mixed into a texture, tile image or feature; 3 and 4 have no panel text.
enum BlendMode : int {
    BLEND_MODE_MULTIPLY = 0,
    BLEND_MODE_ADDITIVE = 1,
    BLEND_MODE_ALPHA = 2,
    BLEND_MODE_3 = 3,
    BLEND_MODE_4 = 4
};

// Shore-edge treatment of water items and contour regions (contours use 0 to 2).
enum EdgeType : int {
    EDGE_TYPE_OUTLINE = 0,
    EDGE_TYPE_SHADE = 1,
    EDGE_TYPE_SHADELINE = 2,
    EDGE_TYPE_SKETCH = 3,
    EDGE_TYPE_STROKE = 4
};

// Symbol drawn for a link.
enum LinkType : int {
    LINK_TYPE_TRIANGLE = 0,
    LINK_TYPE_SQUARE = 1,
    LINK_TYPE_CIRCLE = 2
};

// Roof style of a building's roof sub-record.
enum RoofType : int {
    ROOF_TYPE_GABLE = 0,
    ROOF_TYPE_HIP = 1,
    ROOF_TYPE_SIMPLE_HIP = 2,
    ROOF_TYPE_MANSARD = 3
};

// Top edge of a city wall.
enum WallEdgeStyle : int {
    WALL_EDGE_STYLE_FLAT = 0,
    WALL_EDGE_STYLE_SIMPLE = 1,
    WALL_EDGE_STYLE_BATTLEMENT_WIDE = 2,
    WALL_EDGE_STYLE_BATTLEMENT_NARROW = 3,
    WALL_EDGE_STYLE_BATTLEMENT_MIX = 4
};

// Where the light of a roof comes from.
enum LightSourceAngle : int {
    LIGHT_SOURCE_ANGLE_TOP_LEFT = 0,
    LIGHT_SOURCE_ANGLE_TOP_RIGHT = 1,
    LIGHT_SOURCE_ANGLE_BOTTOM_LEFT = 2,
    LIGHT_SOURCE_ANGLE_BOTTOM_RIGHT = 3
};

// Horizontal alignment of text (near, centre, far).
enum AlignH : int {
    ALIGN_H_LEFT = 0,
    ALIGN_H_CENTER = 1,
    ALIGN_H_RIGHT = 2
};

// Where a path label sits relative to its path; grids use it as top, centre, bottom of a cell.
enum AlignV : int {
    ALIGN_V_ABOVE = 0,
    ALIGN_V_CENTER = 1,
    ALIGN_V_BELOW = 2
};

// Shape drawn behind a label's text.
enum BackgroundShape : int {
    BACKGROUND_SHAPE_CIRCLE = 0,
    BACKGROUND_SHAPE_RECTANGLE = 1,
    BACKGROUND_SHAPE_ROUNDED = 2,
    BACKGROUND_SHAPE_OCTAGON = 3
};

// Kind of a note.
enum NoteType : int {
    NOTE_TYPE_LOCATION = 0,
    NOTE_TYPE_GAME_MASTER = 1,
    NOTE_TYPE_HISTORY = 2,
    NOTE_TYPE_STORY = 3
};

// Index into the table of map size presets; 0 means no preset applies.
enum SizePreset : int {
    SIZE_PRESET_CUSTOM = 0,
    SIZE_PRESET_LETTER = 1,
    SIZE_PRESET_LEGAL = 2,
    SIZE_PRESET_A4 = 3,
    SIZE_PRESET_A3 = 4,
    SIZE_PRESET_B5 = 5,
    SIZE_PRESET_B4 = 6,
    SIZE_PRESET_B3 = 7,
    SIZE_PRESET_12IN_X_6IN = 8,
    SIZE_PRESET_300MM_X_150MM = 9
};

// Unit in which map and grid lengths are shown.
enum SizeUnit : int {
    SIZE_UNIT_PIXELS = 0,
    SIZE_UNIT_INCHES = 1,
    SIZE_UNIT_CENTIMETERS = 2,
    SIZE_UNIT_MILLIMETERS = 3
};

// Unit of the map resolution.
enum ResUnit : int {
    RES_UNIT_PX_PER_IN = 0,
    RES_UNIT_PX_PER_CM = 1,
    RES_UNIT_PX_PER_MM = 2
};

enum MapOrientation : int {
    MAP_ORIENTATION_PORTRAIT = 0,
    MAP_ORIENTATION_LANDSCAPE = 1
};

// Cap at an open end of a line or path; values above 4 draw no cap.
enum LineToolCap : int {
    LINE_TOOL_CAP_ARROW = 0,
    LINE_TOOL_CAP_CLASSIC_ARROW = 1,
    LINE_TOOL_CAP_OPEN_ARROW = 2,
    LINE_TOOL_CAP_CIRCLE = 3,
    LINE_TOOL_CAP_SQUARE = 4,
    LINE_TOOL_CAP_NONE = 5
};

// Track style of a railroad.
enum RailroadStyle : int {
    RAILROAD_STYLE_SINGLE = 0,
    RAILROAD_STYLE_MULTI = 1,
    RAILROAD_STYLE_NARROW_SINGLE = 2,
    RAILROAD_STYLE_NARROW_MULTI = 3,
    RAILROAD_STYLE_LIGHT_STREET = 4,
    RAILROAD_STYLE_DARK_STREET = 5,
    RAILROAD_STYLE_SUBWAY = 6
};

// Spacing of the rings of a contour region.
enum RegionContourSpacing : int {
    REGION_CONTOUR_SPACING_OUTER = 0,
    REGION_CONTOUR_SPACING_INNER = 1,
    REGION_CONTOUR_SPACING_EQUAL = 2
};

// Where a wall's columns stand across the wall.
enum NotchPosition : int {
    NOTCH_POSITION_CENTER = 0,
    NOTCH_POSITION_INSIDE = 1,
    NOTCH_POSITION_OUTSIDE = 2
};

// Shape of a wall's columns; drawing treats every value but 0 as a circle.
enum NotchShape : int {
    NOTCH_SHAPE_SQUARE = 0,
    NOTCH_SHAPE_CIRCLE = 1
};

// Style of a door or window (index of the panel's style choice).
enum DoorWinStyle : int {
    DOOR_WIN_STYLE_PLAIN = 0,
    DOOR_WIN_STYLE_HORIZONTAL_SPLIT = 1,
    DOOR_WIN_STYLE_VERTICAL_SPLIT = 2,
    DOOR_WIN_STYLE_LINE = 3,
    DOOR_WIN_STYLE_BAR = 4,
    DOOR_WIN_STYLE_GAP = 5
};

// Thickness of a door or window against its wall.
enum DoorWinDepth : int {
    DOOR_WIN_DEPTH_SAME_AS_WALL = 0,
    DOOR_WIN_DEPTH_WIDE = 1,
    DOOR_WIN_DEPTH_NARROW = 2,
    DOOR_WIN_DEPTH_NARROW_GAP = 3
};

// Pattern of a feature fill.
enum FeatureFillType : int {
    FEATURE_FILL_TYPE_TILE = 0,
    FEATURE_FILL_TYPE_BRICK = 1,
    FEATURE_FILL_TYPE_SCATTER = 2
};

// How a feature list is cycled: 0 one artwork only, 1 in order, 2 at random.
enum FeatureListMode : int {
    FEATURE_LIST_MODE_OFF = 0,
    FEATURE_LIST_MODE_IN_ORDER = 1,
    FEATURE_LIST_MODE_RANDOM = 2
};

// How far a wind rose's lines reach.
enum WindroseLineReach : int {
    WINDROSE_LINE_REACH_MAP_EDGE = 0,
    WINDROSE_LINE_REACH_BORDER = 1,
    WINDROSE_LINE_REACH_CUSTOM = 2
};

// Shape of a bridge's posts.
enum BridgePostShape : int {
    BRIDGE_POST_SHAPE_SQUARE = 0,
    BRIDGE_POST_SHAPE_CIRCLE = 1
};

// Side of the clip path a shadow is drawn on.
enum ShadowType : int {
    SHADOW_TYPE_INNER = 0,
    SHADOW_TYPE_OUTER = 1
};

// Rendering quality applied to every drawing graphics; also the "Preview Quality" setting.
enum PreviewQuality : int {
    PREVIEW_QUALITY_0 = 0,
    PREVIEW_QUALITY_1 = 1,
    PREVIEW_QUALITY_2 = 2,
    PREVIEW_QUALITY_3 = 3
};

// Kind of a feature item. (4 is used by selection queries for "features differ"; not a kind.)
enum FeatureType : int {
    FEATURE_TYPE_SINGLE = 0,
    FEATURE_TYPE_PATH = 1,
    FEATURE_TYPE_FILL = 2,
    FEATURE_TYPE_COMBINED = 3
};

// Template of a building. (9 is used by selection queries for "buildings differ".)
enum BuildingType : int {
    BUILDING_TYPE_RECTANGLE = 0,
    BUILDING_TYPE_POLYGON = 1,
    BUILDING_TYPE_ELLIPSE = 2,
    BUILDING_TYPE_INTERSECT = 3,
    BUILDING_TYPE_TRIANGLE = 4,
    BUILDING_TYPE_DOUBLE_INTERSECT = 5,
    BUILDING_TYPE_MITER_INTERSECT = 6,
    BUILDING_TYPE_DOUBLE_MITER = 7,
    BUILDING_TYPE_COURTYARD = 8
};

// Line style of the map border.
enum BorderLineStyle : int {
    BORDER_LINE_STYLE_SINGLE = 0,
    BORDER_LINE_STYLE_DOUBLE = 1,
    BORDER_LINE_STYLE_DOUBLE_THIN = 2,
    BORDER_LINE_STYLE_TRIPLE_THIN = 3,
    BORDER_LINE_STYLE_DASH = 4
};

enum GridType : int {
    GRID_TYPE_RECTANGLE = 0,
    GRID_TYPE_HEX = 1,
    GRID_TYPE_DIAMOND = 2,
    GRID_TYPE_ISOMETRIC = 3,
    GRID_TYPE_DOT = 4
};

enum ProjectionType : int {
    PROJECTION_TYPE_EQUIRECTANGULAR = 0,
    PROJECTION_TYPE_SPHERICAL_MERCATOR = 1,
    PROJECTION_TYPE_TRANSVERSE_MERCATOR = 2,
    PROJECTION_TYPE_ROBINSON = 3,
    PROJECTION_TYPE_WINKEL_TRIPEL = 4,
    PROJECTION_TYPE_AZIMUTHAL_NORTH = 5,
    PROJECTION_TYPE_AZIMUTHAL_SOUTH = 6
};

// Orientation of hex grid cells.
enum HexType : int {
    HEX_TYPE_VERTICAL = 0,
    HEX_TYPE_HORIZONTAL = 1
};

// Kind of a stairs item. (3 is used by selection queries for "stairs differ".)
enum StairType : int {
    STAIR_TYPE_SEGMENT = 0,
    STAIR_TYPE_SPIRAL = 1,
    STAIR_TYPE_PLATFORM = 2
};

// Outline kind of a shape (and of a wall tower).
enum ShapeType : int {
    SHAPE_TYPE_RECTANGLE = 0,
    SHAPE_TYPE_ELLIPSE = 1,
    SHAPE_TYPE_POLYGON = 2,
    SHAPE_TYPE_FREESHAPE = 3
};

// Kind of a label item.
enum LabelType : int {
    LABEL_TYPE_POINT = 0,
    LABEL_TYPE_PATH = 1
};

// Separator between column and row number in a grid cell label: " ", ",", "-".
enum GridLabelSep : int {
    GRID_LABEL_SEP_BLANK = 0,
    GRID_LABEL_SEP_COMMA = 1,
    GRID_LABEL_SEP_HYPHEN = 2
};

// ---------------------------------------------------------------- valid ranges

// Inclusive range of the values a type defines; specialised for every enumeration above.
template <typename E> struct EnumRange;

#define VLT_ENUM_RANGE(E, lo, hi)                                                                  \
    template <> struct EnumRange<E> {                                                              \
        static constexpr int min = lo;                                                             \
        static constexpr int max = hi;                                                             \
    }

VLT_ENUM_RANGE(OutlineStyle, OUTLINE_STYLE_SOLID, OUTLINE_STYLE_DASH_DOT_DOT);
VLT_ENUM_RANGE(BlendMode, BLEND_MODE_MULTIPLY, BLEND_MODE_4);
VLT_ENUM_RANGE(EdgeType, EDGE_TYPE_OUTLINE, EDGE_TYPE_STROKE);
VLT_ENUM_RANGE(LinkType, LINK_TYPE_TRIANGLE, LINK_TYPE_CIRCLE);
VLT_ENUM_RANGE(RoofType, ROOF_TYPE_GABLE, ROOF_TYPE_MANSARD);
VLT_ENUM_RANGE(WallEdgeStyle, WALL_EDGE_STYLE_FLAT, WALL_EDGE_STYLE_BATTLEMENT_MIX);
VLT_ENUM_RANGE(LightSourceAngle, LIGHT_SOURCE_ANGLE_TOP_LEFT, LIGHT_SOURCE_ANGLE_BOTTOM_RIGHT);
VLT_ENUM_RANGE(AlignH, ALIGN_H_LEFT, ALIGN_H_RIGHT);
VLT_ENUM_RANGE(AlignV, ALIGN_V_ABOVE, ALIGN_V_BELOW);
VLT_ENUM_RANGE(BackgroundShape, BACKGROUND_SHAPE_CIRCLE, BACKGROUND_SHAPE_OCTAGON);
VLT_ENUM_RANGE(NoteType, NOTE_TYPE_LOCATION, NOTE_TYPE_STORY);
VLT_ENUM_RANGE(SizePreset, SIZE_PRESET_CUSTOM, SIZE_PRESET_300MM_X_150MM);
VLT_ENUM_RANGE(SizeUnit, SIZE_UNIT_PIXELS, SIZE_UNIT_MILLIMETERS);
VLT_ENUM_RANGE(ResUnit, RES_UNIT_PX_PER_IN, RES_UNIT_PX_PER_MM);
VLT_ENUM_RANGE(MapOrientation, MAP_ORIENTATION_PORTRAIT, MAP_ORIENTATION_LANDSCAPE);
VLT_ENUM_RANGE(LineToolCap, LINE_TOOL_CAP_ARROW, LINE_TOOL_CAP_NONE);
VLT_ENUM_RANGE(RailroadStyle, RAILROAD_STYLE_SINGLE, RAILROAD_STYLE_SUBWAY);
VLT_ENUM_RANGE(RegionContourSpacing, REGION_CONTOUR_SPACING_OUTER, REGION_CONTOUR_SPACING_EQUAL);
VLT_ENUM_RANGE(NotchPosition, NOTCH_POSITION_CENTER, NOTCH_POSITION_OUTSIDE);
VLT_ENUM_RANGE(NotchShape, NOTCH_SHAPE_SQUARE, NOTCH_SHAPE_CIRCLE);
VLT_ENUM_RANGE(DoorWinStyle, DOOR_WIN_STYLE_PLAIN, DOOR_WIN_STYLE_GAP);
VLT_ENUM_RANGE(DoorWinDepth, DOOR_WIN_DEPTH_SAME_AS_WALL, DOOR_WIN_DEPTH_NARROW_GAP);
VLT_ENUM_RANGE(FeatureFillType, FEATURE_FILL_TYPE_TILE, FEATURE_FILL_TYPE_SCATTER);
VLT_ENUM_RANGE(FeatureListMode, FEATURE_LIST_MODE_OFF, FEATURE_LIST_MODE_RANDOM);
VLT_ENUM_RANGE(WindroseLineReach, WINDROSE_LINE_REACH_MAP_EDGE, WINDROSE_LINE_REACH_CUSTOM);
VLT_ENUM_RANGE(BridgePostShape, BRIDGE_POST_SHAPE_SQUARE, BRIDGE_POST_SHAPE_CIRCLE);
VLT_ENUM_RANGE(ShadowType, SHADOW_TYPE_INNER, SHADOW_TYPE_OUTER);
VLT_ENUM_RANGE(PreviewQuality, PREVIEW_QUALITY_0, PREVIEW_QUALITY_3);
VLT_ENUM_RANGE(FeatureType, FEATURE_TYPE_SINGLE, FEATURE_TYPE_COMBINED);
VLT_ENUM_RANGE(BuildingType, BUILDING_TYPE_RECTANGLE, BUILDING_TYPE_COURTYARD);
VLT_ENUM_RANGE(BorderLineStyle, BORDER_LINE_STYLE_SINGLE, BORDER_LINE_STYLE_DASH);
VLT_ENUM_RANGE(GridType, GRID_TYPE_RECTANGLE, GRID_TYPE_DOT);
VLT_ENUM_RANGE(ProjectionType, PROJECTION_TYPE_EQUIRECTANGULAR, PROJECTION_TYPE_AZIMUTHAL_SOUTH);
VLT_ENUM_RANGE(HexType, HEX_TYPE_VERTICAL, HEX_TYPE_HORIZONTAL);
VLT_ENUM_RANGE(StairType, STAIR_TYPE_SEGMENT, STAIR_TYPE_PLATFORM);
VLT_ENUM_RANGE(ShapeType, SHAPE_TYPE_RECTANGLE, SHAPE_TYPE_FREESHAPE);
VLT_ENUM_RANGE(LabelType, LABEL_TYPE_POINT, LABEL_TYPE_PATH);
VLT_ENUM_RANGE(GridLabelSep, GRID_LABEL_SEP_BLANK, GRID_LABEL_SEP_HYPHEN);

#undef VLT_ENUM_RANGE

// True for the enumerations above (the ones with a range).
template <typename E>
concept RangedEnum = requires {
    { EnumRange<E>::min } -> std::convertible_to<int>;
    { EnumRange<E>::max } -> std::convertible_to<int>;
};

// Whether a value (typically just read from a file) is one the type defines.
template <RangedEnum E> constexpr bool IsValidEnum(E value)
{
    return static_cast<int>(value) >= EnumRange<E>::min && static_cast<int>(value) <= EnumRange<E>::max;
}

// The value when it is valid, else the fallback (the field's default).
template <RangedEnum E> constexpr E ValidEnumOr(E value, E fallback)
{
    return IsValidEnum(value) ? value : fallback;
}

// An integer as the enumeration when it is in range, else the fallback.
template <RangedEnum E> constexpr E EnumFromInt(int value, E fallback)
{
    return ValidEnumOr(static_cast<E>(value), fallback);
}
