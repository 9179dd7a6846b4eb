// The enumerations of the property records: their stored numbers and the ranges that decide
// whether a value read from a file is kept or replaced by the field's default.
#include <gtest/gtest.h>

#include <climits>

#include "properties/PropertyEnums.h"

namespace {

// Stored numbers are file format: a few that are easy to get wrong.
static_assert(OUTLINE_STYLE_DASH_DOT_DOT == 4);
// These checks run at compile time, so a value inserted in the middle of an enumeration stops the
// build as soon as it shifts a number listed here. New values belong after the last one, together
// with a higher max in kRanges.
static_assert(BLEND_MODE_ADDITIVE == 1);
static_assert(EDGE_TYPE_STROKE == 4);
static_assert(LINK_TYPE_CIRCLE == 2);
static_assert(ROOF_TYPE_MANSARD == 3);
static_assert(WALL_EDGE_STYLE_BATTLEMENT_MIX == 4);
static_assert(LIGHT_SOURCE_ANGLE_BOTTOM_LEFT == 2);
static_assert(BACKGROUND_SHAPE_ROUNDED == 2);
static_assert(SIZE_PRESET_300MM_X_150MM == 9);
static_assert(SIZE_UNIT_MILLIMETERS == 3);
static_assert(RES_UNIT_PX_PER_MM == 2);
static_assert(LINE_TOOL_CAP_NONE == 5);
static_assert(RAILROAD_STYLE_SUBWAY == 6);
static_assert(DOOR_WIN_STYLE_GAP == 5);
static_assert(DOOR_WIN_DEPTH_NARROW_GAP == 3);
static_assert(FEATURE_LIST_MODE_RANDOM == 2);
static_assert(PROJECTION_TYPE_AZIMUTHAL_SOUTH == 6);
static_assert(BUILDING_TYPE_COURTYARD == 8);
static_assert(SHAPE_TYPE_FREESHAPE == 3);

// One row of the range table. Both ends are inclusive, and the plain function pointer lets rows
// for different enumeration types share one array.
struct RangeCase {
    const char* name;
    int min, max;
    bool (*valid)(int);
};

// Gives IsValidEnum for E the signature int to bool, so Valid<E> fits RangeCase::valid. The cast
// does no check itself; the range test is left to IsValidEnum.
template <typename E> bool Valid(int v)
{
    return IsValidEnum(static_cast<E>(v));
}

// Ranges as the records and their panels define them.
const RangeCase kRanges[] = {
    {"OutlineStyle", 0, 4, Valid<OutlineStyle>},
    {"BlendMode", 0, 4, Valid<BlendMode>},
    {"EdgeType", 0, 4, Valid<EdgeType>},
    {"LinkType", 0, 2, Valid<LinkType>},
    {"RoofType", 0, 3, Valid<RoofType>},
    {"WallEdgeStyle", 0, 4, Valid<WallEdgeStyle>},
    {"LightSourceAngle", 0, 3, Valid<LightSourceAngle>},
    {"AlignH", 0, 2, Valid<AlignH>},
    {"AlignV", 0, 2, Valid<AlignV>},
    {"BackgroundShape", 0, 3, Valid<BackgroundShape>},
    {"NoteType", 0, 3, Valid<NoteType>},
    {"SizePreset", 0, 9, Valid<SizePreset>},
    {"SizeUnit", 0, 3, Valid<SizeUnit>},
    {"ResUnit", 0, 2, Valid<ResUnit>},
    {"MapOrientation", 0, 1, Valid<MapOrientation>},
    {"LineToolCap", 0, 5, Valid<LineToolCap>},
    {"RailroadStyle", 0, 6, Valid<RailroadStyle>},
    {"RegionContourSpacing", 0, 2, Valid<RegionContourSpacing>},
    {"NotchPosition", 0, 2, Valid<NotchPosition>},
    {"NotchShape", 0, 1, Valid<NotchShape>},
    {"DoorWinStyle", 0, 5, Valid<DoorWinStyle>},
    {"DoorWinDepth", 0, 3, Valid<DoorWinDepth>},
    {"FeatureFillType", 0, 2, Valid<FeatureFillType>},
    {"FeatureListMode", 0, 2, Valid<FeatureListMode>},
    {"WindroseLineReach", 0, 2, Valid<WindroseLineReach>},
    {"BridgePostShape", 0, 1, Valid<BridgePostShape>},
    {"ShadowType", 0, 1, Valid<ShadowType>},
    {"PreviewQuality", 0, 3, Valid<PreviewQuality>},
    {"FeatureType", 0, 3, Valid<FeatureType>},
    {"BuildingType", 0, 8, Valid<BuildingType>},
    {"BorderLineStyle", 0, 4, Valid<BorderLineStyle>},
    {"GridType", 0, 4, Valid<GridType>},
    {"ProjectionType", 0, 6, Valid<ProjectionType>},
    {"HexType", 0, 1, Valid<HexType>},
    {"StairType", 0, 2, Valid<StairType>},
    {"ShapeType", 0, 3, Valid<ShapeType>},
    {"LabelType", 0, 1, Valid<LabelType>},
    {"GridLabelSep", 0, 2, Valid<GridLabelSep>},
};

TEST(PropertyEnumsTest, RangesAcceptExactlyTheDefinedValues)
{
    for (const auto& c : kRanges) {
        // The same expectations run for each row, so the trace names the enumeration in a failure.
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(c.valid(c.min));
        EXPECT_TRUE(c.valid(c.max));
        // The nearest values outside must be refused: for ResUnit, 0 to 2, these are -1 and 3. An
        // enumerator added without raising max in its row makes max + 1 valid and fails here.
        EXPECT_FALSE(c.valid(c.min - 1));
        EXPECT_FALSE(c.valid(c.max + 1));
        // The extremes catch a check made on a shortened number: the low byte of INT_MIN is 0,
        // which each row would accept.
        EXPECT_FALSE(c.valid(INT_MIN));
        EXPECT_FALSE(c.valid(INT_MAX));
    }
}

TEST(PropertyEnumsTest, OutOfRangeValuesTakeTheFallback)
{
    // A door depth read as 4 keeps the field's default (Wide), a valid 2 is kept.
    EXPECT_EQ(EnumFromInt(4, DOOR_WIN_DEPTH_WIDE), DOOR_WIN_DEPTH_WIDE);
    EXPECT_EQ(EnumFromInt(2, DOOR_WIN_DEPTH_WIDE), DOOR_WIN_DEPTH_NARROW);
    EXPECT_EQ(EnumFromInt(-1, DOOR_WIN_STYLE_PLAIN), DOOR_WIN_STYLE_PLAIN);
    // ValidEnumOr takes a value already of the enumeration type. 6 is one past LINE_TOOL_CAP_NONE
    // (5) and gives the fallback; 5 itself, the last valid number, is kept on the next line.
    EXPECT_EQ(ValidEnumOr(static_cast<LineToolCap>(6), LINE_TOOL_CAP_ARROW), LINE_TOOL_CAP_ARROW);
    EXPECT_EQ(ValidEnumOr(LINE_TOOL_CAP_NONE, LINE_TOOL_CAP_ARROW), LINE_TOOL_CAP_NONE);
    // 7 lies above the range 0 to 4. The fallback here is 1, so a result of 0 for bad numbers
    // would fail.
    EXPECT_EQ(EnumFromInt(7, BLEND_MODE_ADDITIVE), BLEND_MODE_ADDITIVE);
}

} // namespace
