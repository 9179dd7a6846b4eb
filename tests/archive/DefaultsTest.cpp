// Factory defaults: values checked group by group against the documented defaults, picked by
// hand (including the transparent colours, doubles, strings and enumerations), plus the
// record's copy semantics and the translated note title.
#include <gtest/gtest.h>

#include <wx/arrstr.h>
#include <wx/intl.h>
#include <wx/translation.h>

#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "MemoryCatalogue.h"
#include "archive/settings/Defaults.h"

namespace {

// Colour fields compare on the whole ARGB value, alpha included.
#define EXPECT_ARGB(field, argb) EXPECT_EQ((field).GetValue(), Gdiplus::ARGB(argb)) << #field

// Field types that records and the archive rely on (floats, doubles, enumerations).
static_assert(std::is_same_v<decltype(CDefaults::featureScale), float>);
// The types are checked at compile time because the value tests below would not notice a change:
// comparing with 0.0 or an enumerator also passes when the field is a float or a plain int.
// is_same_v needs the exact type; one that merely converts does not pass.
static_assert(std::is_same_v<decltype(CDefaults::featureAngle), float>);
static_assert(std::is_same_v<decltype(CDefaults::textureAngle), double>);
static_assert(std::is_same_v<decltype(CDefaults::mapResolution), double>);
static_assert(std::is_same_v<decltype(CDefaults::lightRotation), double>);
static_assert(std::is_same_v<decltype(CDefaults::caveToolTension), double>);
static_assert(std::is_same_v<decltype(CDefaults::zoomToolValue), double>);
static_assert(std::is_same_v<decltype(CDefaults::windroseCustomLineLength), int>);
static_assert(std::is_same_v<decltype(CDefaults::windroseInnerCircle), int>);
static_assert(std::is_same_v<decltype(CDefaults::measureToolMode), bool>);
static_assert(std::is_same_v<decltype(CDefaults::roadFillStyle), OutlineStyle>);
static_assert(std::is_same_v<decltype(CDefaults::featureType), FeatureFillType>);
static_assert(std::is_same_v<decltype(CDefaults::featureMultiImageMode), FeatureListMode>);
static_assert(std::is_same_v<decltype(CDefaults::doorWinDoorDepth), DoorWinDepth>);
static_assert(std::is_same_v<decltype(CDefaults::mapSizeUnit3), SizeUnit>);
static_assert(std::is_same_v<decltype(CDefaults::cityWallWallEdge2Style), WallEdgeStyle>);
static_assert(std::is_same_v<decltype(CDefaults::buildingRoofShadeAngle), LightSourceAngle>);
static_assert(std::is_same_v<decltype(CDefaults::featureShadowColor), Gdiplus::Color>);
static_assert(std::is_same_v<decltype(CDefaults::mapWorldUnit), wxString>);

// Like the groups that follow, this test builds its own untouched record and uses EXPECT rather
// than ASSERT, so one wrong default does not hide the others in the group.
TEST(DefaultsTest, SharedMapAndCanvas)
{
    const CDefaults d;
    EXPECT_TRUE(d.imageName.empty());
    EXPECT_TRUE(d.imageExt.empty());
    // Doubles are compared exactly, without tolerance; 0.0, 1.0, 100.0 and 300.0 have exact binary
    // forms, so a float or a double source gives the same number.
    EXPECT_EQ(d.textureAngle, 0.0);
    EXPECT_EQ(d.toolRatioWidth, 1);
    EXPECT_EQ(d.toolRatioHeight, 1);

    EXPECT_EQ(d.mapSizePreset, SIZE_PRESET_CUSTOM);
    EXPECT_EQ(d.mapSizeWidth, 10);
    EXPECT_EQ(d.mapSizeHeight, 10);
    EXPECT_EQ(d.mapSizeUnit3, SIZE_UNIT_PIXELS);
    EXPECT_EQ(d.mapResolutionUnit, RES_UNIT_PX_PER_IN);
    EXPECT_EQ(d.mapResolution, 300.0);
    EXPECT_EQ(d.mapWorldUnitValue, 1.0);
    EXPECT_EQ(d.mapWorldUnit, "mi");
    EXPECT_EQ(d.mapUnit, 100.0);
    EXPECT_EQ(d.mapOrientation, MAP_ORIENTATION_LANDSCAPE);

    EXPECT_EQ(d.canvasTextureName, "Dots.png");
    EXPECT_EQ(d.canvasTextureCategory, "Cartography");
    // The upper byte 0xFF is alpha: a field with the right red, green and blue but alpha 0 fails.
    // The macro adds the field's source text to the message.
    EXPECT_ARGB(d.canvasFillColor, 0xFF54707B);
    EXPECT_ARGB(d.canvasTextureColor, 0xFF000000);
    EXPECT_EQ(d.canvasTextureScale, 100);
    EXPECT_EQ(d.canvasImageXOffset, 0);
    EXPECT_TRUE(d.canvasFillShow);
    // Hidden does not mean unset: the canvas texture is off, yet its name, category, colour and
    // scale above have their own defaults. The same pattern returns in the groups below.
    EXPECT_FALSE(d.canvasTextureShow);
    EXPECT_FALSE(d.canvasImageAutoFit);
    EXPECT_FALSE(d.canvasImageShow);
}

TEST(DefaultsTest, TerrainAreas)
{
    const CDefaults d;
    EXPECT_ARGB(d.landmassFillColor, 0xFFC6A26F);
    EXPECT_TRUE(d.landmassOutlineShow);
    EXPECT_EQ(d.landmassOutlineSize, 4);
    EXPECT_FALSE(d.landmassShadowShow);
    EXPECT_ARGB(d.landmassShadowColor, 0xFF502800);
    EXPECT_EQ(d.landmassShadowOpacity, 50);
    EXPECT_EQ(d.landmassShadowSize, 40);
    EXPECT_EQ(d.landmassImageScale, 100);
    EXPECT_EQ(d.landmassTextureCategory, "Cartography");

    EXPECT_TRUE(d.regionSoftEdgeShow);
    EXPECT_EQ(d.regionSoftEdgeSpread, 40);
    EXPECT_FALSE(d.regionOutlineShow);
    // Region and zone share several defaults, fill 0xFF6B8000 at 38 and soft edge spread 40 among
    // them, but in separate fields; both are checked, since a change to one does not carry over to
    // the other.
    EXPECT_EQ(d.regionFillOpacity, 38);
    EXPECT_ARGB(d.regionFillColor, 0xFF6B8000);
    EXPECT_EQ(d.regionTextureOpacity, 50);
    EXPECT_ARGB(d.regionTextureColor, 0xFF502800);

    EXPECT_EQ(d.contourSpacing, REGION_CONTOUR_SPACING_EQUAL);
    EXPECT_FALSE(d.contourLineIsShadeColor);
    EXPECT_ARGB(d.contourShadeColor, 0xFF808080);
    EXPECT_ARGB(d.contourLineColor, 0xFF808080);
    EXPECT_EQ(d.contourEdgeType, EDGE_TYPE_SHADE);
    EXPECT_EQ(d.contourEdgeReach, 30);
    EXPECT_EQ(d.contourEdgeImageName, "Waves.png");
    EXPECT_EQ(d.contourEdgeImageCategory, "Cartography");
    EXPECT_EQ(d.contourEdgeOutlineOpacity, 24);
    EXPECT_FALSE(d.contourFillShow);
    EXPECT_EQ(d.contourFillOpacity, 38);

    EXPECT_EQ(d.boundaryOutlineSize, 7);
    EXPECT_ARGB(d.boundaryOutlineColor, 0xFFFF0000);
    EXPECT_EQ(d.boundaryOutlineOpacity, 24);
    EXPECT_TRUE(d.boundaryFillShow);
    EXPECT_EQ(d.boundaryFillOpacity, 10);
    EXPECT_ARGB(d.boundaryShadowColor, 0xFF960000);

    EXPECT_EQ(d.zoneSoftEdgeSpread, 40);
    EXPECT_EQ(d.zoneFillOpacity, 38);
    EXPECT_ARGB(d.zoneFillColor, 0xFF6B8000);
    EXPECT_ARGB(d.zoneTextureColor, 0xFF502800);
}

TEST(DefaultsTest, Water)
{
    const CDefaults d;
    // The three water edges have separate values for the reach: 45 for the shoreline, 30 for the
    // lake and 20 for the pool. The shoreline and pool edges start hidden but keep those values.
    EXPECT_FALSE(d.shorelineEdgeShow);
    EXPECT_EQ(d.shorelineEdgeType, EDGE_TYPE_OUTLINE);
    EXPECT_EQ(d.shorelineEdgeLevel, 3);
    EXPECT_EQ(d.shorelineEdgeReach, 45);
    EXPECT_EQ(d.shorelineEdgeOutlineSize, 2);
    EXPECT_EQ(d.shorelineEdgeImageName, "Waves.png");
    EXPECT_EQ(d.shorelineEdgeImageCategory, "Cartography");
    EXPECT_ARGB(d.shorelineEdgeColor, 0xFFA9BCC4);

    EXPECT_EQ(d.lakeEdgeType, EDGE_TYPE_OUTLINE);
    EXPECT_EQ(d.lakeEdgeReach, 30);
    EXPECT_EQ(d.lakeEdgeImageName, "Waves.png");
    EXPECT_EQ(d.lakeEdgeOutlineOpacity, 24);
    EXPECT_TRUE(d.lakeOutlineShow);
    EXPECT_EQ(d.lakeOutlineSize, 3);
    EXPECT_ARGB(d.lakeFillColor, 0xFF71725D);

    // A new river: size and end size 6, shorelines hidden with size 1, opacity 100 and black,
    // a 3-pixel black outline and fill colour 0xFF71725D.
    EXPECT_EQ(d.riverSize, 6);
    EXPECT_FALSE(d.riverShowShorelines);
    EXPECT_EQ(d.riverShorelizeSize, 1);
    EXPECT_EQ(d.riverShorelineOpacity, 100);
    EXPECT_ARGB(d.riverShorelineColor, 0xFF000000);
    EXPECT_TRUE(d.riverOutlineShow);
    EXPECT_EQ(d.riverOutlineSize, 3);
    EXPECT_ARGB(d.riverOutlineColor, 0xFF000000);
    // River and lake fill agree at 0xFF71725D, while the stream takes 0xFF54707B, the number also
    // expected for the canvas fill. Each is a literal of its own here, so changing one default
    // means changing just its own expectation.
    EXPECT_ARGB(d.riverFillColor, 0xFF71725D);
    EXPECT_EQ(d.riverTextureOpacity, 50);

    EXPECT_EQ(d.streamSize, 50);
    EXPECT_EQ(d.streamOutlineSize, 15);
    EXPECT_ARGB(d.streamOutlineColor, 0xFF805200);
    EXPECT_EQ(d.streamOutlineTextureCategory, "Cartography");
    EXPECT_ARGB(d.streamFillColor, 0xFF54707B);
    EXPECT_EQ(d.streamSoftEdgeSpread, 10);

    EXPECT_ARGB(d.poolFillColor, 0xFF004BC0);
    EXPECT_FALSE(d.poolEdgeShow);
    EXPECT_EQ(d.poolEdgeReach, 20);
    EXPECT_EQ(d.poolWallSize, 10);
    EXPECT_FALSE(d.poolSoftEdgeShow);
    EXPECT_EQ(d.poolSoftEdgeSpread, 10);
}

TEST(DefaultsTest, RoutesAndLines)
{
    const CDefaults d;
    EXPECT_EQ(d.roadSize, 4);
    // roadFillStyle holds an OutlineStyle, as the type check above pins, so the dash enumerator of
    // the outlines is right for a fill too.
    EXPECT_EQ(d.roadFillStyle, OUTLINE_STYLE_DASH);
    EXPECT_ARGB(d.roadFillColor, 0xFF502800);
    EXPECT_FALSE(d.roadOutlineShow);
    EXPECT_EQ(d.roadOutline2Size, 1);
    EXPECT_EQ(d.roadOutline2Style, OUTLINE_STYLE_DASH);
    EXPECT_EQ(d.roadTextureOpacity, 50);

    EXPECT_EQ(d.travelRouteSize, 4);
    EXPECT_EQ(d.travelRouteOutlineStyle, OUTLINE_STYLE_DASH);
    EXPECT_ARGB(d.travelRouteColor, 0xFF002864);
    EXPECT_EQ(d.travelRouteEndCap, LINE_TOOL_CAP_ARROW);
    EXPECT_EQ(d.travelRouteCapSize, 1);

    EXPECT_EQ(d.railroadSize, 8);
    EXPECT_EQ(d.railroadCrossTieSpace, 16);
    EXPECT_EQ(d.railroadStyle, RAILROAD_STYLE_SINGLE);
    EXPECT_TRUE(d.railroadAutoSpace);

    EXPECT_EQ(d.lineSize, 4);
    EXPECT_EQ(d.lineCapSize, 1);
    EXPECT_ARGB(d.lineColor, 0xFF002864);
    EXPECT_EQ(d.lineEndCap, LINE_TOOL_CAP_ARROW);
    EXPECT_EQ(d.lineStartCap, LINE_TOOL_CAP_ARROW);

    EXPECT_EQ(d.guidelineOutlineSize, 2);
    EXPECT_EQ(d.guidelineOutlineStyle, OUTLINE_STYLE_SOLID);
    EXPECT_ARGB(d.guidelineOutlineColor, 0xFF000000);

    EXPECT_EQ(d.pathSize, 60);
    EXPECT_EQ(d.pathFillOpacity, 80);
    EXPECT_ARGB(d.pathFillColor, 0xFF502800);
    EXPECT_EQ(d.pathOutlineSize, 10);
    EXPECT_EQ(d.pathOutlineTextureName, "Dots.png");
    EXPECT_TRUE(d.pathSoftEdgeShow);
    EXPECT_EQ(d.pathSoftEdgeSpread, 20);
}

TEST(DefaultsTest, AnnotationsFeaturesAndLinks)
{
    const CDefaults d;
    EXPECT_EQ(d.featureScale, 1.0f);
    EXPECT_EQ(d.featureAngle, 0.0f);
    EXPECT_ARGB(d.featureColor, 0xFF502800);
    EXPECT_EQ(d.featureOpacity2, 100);
    EXPECT_EQ(d.featureColorBlendMode, BLEND_MODE_MULTIPLY);
    EXPECT_EQ(d.featureShadowSize, 4);
    // Alpha 0 with white: fully transparent, yet not the same as 0x00000000, because the full
    // number is compared. A default-built Gdiplus::Color is opaque black, 0xFF000000, so this
    // value has to be set explicitly.
    EXPECT_ARGB(d.featureShadowColor, 0x00FFFFFF);
    EXPECT_EQ(d.featureFillSpacing, 100);
    EXPECT_EQ(d.featureType, FEATURE_FILL_TYPE_SCATTER);
    EXPECT_EQ(d.featureMultiImageMode, FEATURE_LIST_MODE_RANDOM);
    EXPECT_EQ(d.featureText, "MyFeatures");

    EXPECT_TRUE(d.linkFilePath.empty());
    EXPECT_TRUE(d.linkSecondText.empty());
    EXPECT_EQ(d.linkType, LINK_TYPE_CIRCLE);
    EXPECT_ARGB(d.linkColor, 0xFF000000);

    EXPECT_EQ(d.noteFontFace, "Arial");
    EXPECT_EQ(d.noteFontSize, 12);
    // Note font colour and note colour are both transparent but differ in the lower 24 bits,
    // 0x000000 against 0xFFFFFF. Code that compares or stores only the visible colour would lose
    // the difference.
    EXPECT_ARGB(d.noteFontColor, 0x00000000);
    EXPECT_ARGB(d.noteColor, 0x00FFFFFF);
    EXPECT_EQ(d.noteAlignH, ALIGN_H_LEFT);
    EXPECT_EQ(d.noteType, NOTE_TYPE_LOCATION);

    EXPECT_TRUE(d.labelShow);
    EXPECT_EQ(d.labelFontSize, 30);
    EXPECT_EQ(d.labelAlignV, ALIGN_V_CENTER);
    EXPECT_EQ(d.labelBackgroundShape, BACKGROUND_SHAPE_ROUNDED);
    EXPECT_ARGB(d.labelOutlineColor, 0xFFFFFFFF);
    EXPECT_EQ(d.labelShadowSize, 2);
    EXPECT_ARGB(d.labelShadowColor, 0xFFFFFFFF);
    EXPECT_FALSE(d.labelFillShow);
    EXPECT_TRUE(d.labelOutline2Show);
    EXPECT_ARGB(d.labelOutline2Color, 0xFF000000);

    // The nine automatic label levels differ only in their font sizes.
    EXPECT_FALSE(d.autoLabelShow);
    // The sizes do not simply fall with the level: 30, 20, 20, 18, 16 for the first five, then 18
    // again for the sixth. The first level has no number in its name.
    EXPECT_EQ(d.autoLabelFontSize, 30);
    EXPECT_EQ(d.autoLabelFont2Size, 20);
    EXPECT_EQ(d.autoLabelFont3Size, 20);
    EXPECT_EQ(d.autoLabelFont4Size, 18);
    EXPECT_EQ(d.autoLabelFont5Size, 16);
    EXPECT_EQ(d.autoLabelFont6Size, 18);
    EXPECT_EQ(d.autoLabelFont9Size, 18);
    EXPECT_EQ(d.autoLabelFont9Face, "Arial");
    EXPECT_ARGB(d.autoLabelFont7Color, 0xFF000000);
    EXPECT_EQ(d.autoLabelOpacity5, 100);

    EXPECT_TRUE(d.legendName.empty());
    EXPECT_EQ(d.legendFontSize, 30);
    EXPECT_ARGB(d.legendFillColor, 0xFFFFFFFF);
    EXPECT_EQ(d.legendOutlineSize, 10);
    EXPECT_EQ(d.legendOutlineTextureName, "Dots.png");
    EXPECT_EQ(d.legendOutlineTextureCategory, "Cartography");

    EXPECT_EQ(d.windroseInnerCircle, 50);
    EXPECT_EQ(d.windroseOuterCircle, 250);
    EXPECT_EQ(d.windroseLineReach, WINDROSE_LINE_REACH_MAP_EDGE);
    // A custom length of 1000 is expected even though the default reach is
    // WINDROSE_LINE_REACH_MAP_EDGE; the two are checked as independent fields.
    EXPECT_EQ(d.windroseCustomLineLength, 1000);
    EXPECT_EQ(d.windroseLevel, 3);
    EXPECT_EQ(d.windroseSweepAngle, 360);

    EXPECT_TRUE(d.shapeName.empty());
    EXPECT_ARGB(d.shapeFillColor, 0xFFC0C0C0);
    EXPECT_EQ(d.shapeOutlineSize, 5);
}

TEST(DefaultsTest, Dungeon)
{
    const CDefaults d;
    EXPECT_EQ(d.corridorSize, 80);
    EXPECT_EQ(d.corridorWallSize, 15);
    EXPECT_FALSE(d.corridorMergeWalls);
    EXPECT_TRUE(d.corridorShadowShow);
    EXPECT_EQ(d.corridorShadowOpacity, 75);
    // The second corridor shadow starts hidden but has its own opacity of 100, not the 75 of the
    // first, so it cannot be filled by copying the first shadow's values.
    EXPECT_FALSE(d.corridorShadow2Show);
    EXPECT_EQ(d.corridorShadow2Opacity, 100);

    EXPECT_EQ(d.roomWallSize, 15);
    EXPECT_EQ(d.roomShadowSize, 10);
    EXPECT_ARGB(d.roomFillColor, 0xFFC0C0C0);

    EXPECT_ARGB(d.caveFillColor, 0xFF803B00);
    EXPECT_TRUE(d.caveOutlineShow);
    EXPECT_EQ(d.caveOutlineSize, 2);
    EXPECT_FALSE(d.caveShadow2Show);

    EXPECT_TRUE(d.wallShow);
    EXPECT_EQ(d.wallSize, 12);
    EXPECT_ARGB(d.wallFillColor, 0xFF808080);
    // Texture scales differ by group: 30 for walls, 20 for stairs, doors and buildings, 100 for
    // the canvas. There is no common number to fall back on.
    EXPECT_EQ(d.wallTextureScale, 30);
    EXPECT_EQ(d.wallShadowOpacity, 75);
    EXPECT_FALSE(d.wallShowNotches);
    EXPECT_EQ(d.wallNotchSize, 8);
    EXPECT_EQ(d.wallNotchPosition, NOTCH_POSITION_CENTER);
    EXPECT_EQ(d.wallNotchShape, NOTCH_SHAPE_SQUARE);

    EXPECT_ARGB(d.structureFillColor, 0xFFC0C0C0);
    EXPECT_EQ(d.structureOutlineSize, 5);

    EXPECT_EQ(d.stairsSize, 40);
    EXPECT_EQ(d.stairsTreadWidth, 10);
    EXPECT_EQ(d.stairsRailingWidth, 5);
    EXPECT_TRUE(d.stairsStaggerTexture);
    EXPECT_TRUE(d.stairsShadowing);
    EXPECT_FALSE(d.stairsDepthShading);
    EXPECT_ARGB(d.stairsFillColor, 0xFFC0C0C0);
    EXPECT_ARGB(d.stairsFill2Color, 0xFF000000);
    EXPECT_EQ(d.stairsOutline2Size, 1);
    EXPECT_FALSE(d.stairsOutline3Show);
    EXPECT_EQ(d.stairsTextureScale, 20);
    EXPECT_EQ(d.stairsTexture2Scale, 20);
    EXPECT_EQ(d.stairsTexture2Name, "Dots.png");

    EXPECT_EQ(d.doorWinSize, 60);
    EXPECT_FALSE(d.doorWinDoorOpen);
    EXPECT_EQ(d.doorWinDoorStyle, DOOR_WIN_STYLE_PLAIN);
    EXPECT_EQ(d.doorWinDoorDepth, DOOR_WIN_DEPTH_WIDE);
    EXPECT_ARGB(d.doorWinFillColor, 0xFFFFFFFF);
    EXPECT_EQ(d.doorWinTextureScale, 20);

    EXPECT_TRUE(d.lightName.empty());
    EXPECT_ARGB(d.lightColor, 0xFFFF9329);
    EXPECT_EQ(d.lightOpacity, 90);
    EXPECT_EQ(d.lightSize, 250);
    EXPECT_EQ(d.lightSize2, 50);
    EXPECT_EQ(d.lightRotation, 0.0);
    EXPECT_EQ(d.lightAngle, 360.0);
}

TEST(DefaultsTest, City)
{
    const CDefaults d;
    EXPECT_ARGB(d.plotFillColor, 0xFFD2DE9E);
    EXPECT_ARGB(d.plotOutlineColor, 0xFF48521B);
    EXPECT_EQ(d.plotOutlineSize, 2);

    EXPECT_TRUE(d.buildingRoofShow);
    EXPECT_TRUE(d.buildingRoofShade);
    EXPECT_EQ(d.buildingRoofShadeAngle, LIGHT_SOURCE_ANGLE_TOP_LEFT);
    EXPECT_EQ(d.buildingRoofType, ROOF_TYPE_GABLE);
    EXPECT_EQ(d.buildingSize, 100);
    EXPECT_EQ(d.buildingTextureScale, 20);
    EXPECT_ARGB(d.buildingFillColor, 0xFF6E4414);

    EXPECT_EQ(d.cityWallSize, 50);
    EXPECT_ARGB(d.cityWallColor, 0xFF5A5A5A);
    // City walls start without a roof and without roof shade, whereas buildings above start with
    // both, so the two groups cannot share one set of roof defaults.
    EXPECT_FALSE(d.cityWallRoofShow);
    EXPECT_FALSE(d.cityWallRoofShade);
    EXPECT_EQ(d.cityWallWallEdgeStyle, WALL_EDGE_STYLE_SIMPLE);
    EXPECT_ARGB(d.cityWallWallEdgeColor, 0xFF828282);
    EXPECT_TRUE(d.cityWallWallEdgeShowOutline);
    EXPECT_EQ(d.cityWallWallEdge2Style, WALL_EDGE_STYLE_SIMPLE);
    EXPECT_EQ(d.cityWallTextureScale, 30);
    EXPECT_EQ(d.cityWallWallEdge2TextureScale, 30);

    EXPECT_ARGB(d.bridgeColor, 0xFF513619);
    EXPECT_TRUE(d.bridgeShadowing);
    EXPECT_EQ(d.bridgePlanksWidth, 10);
    EXPECT_EQ(d.bridgeRailingWidth, 4);
    EXPECT_EQ(d.bridgeTexture2Scale, 20);
    EXPECT_EQ(d.bridgePostsShape, BRIDGE_POST_SHAPE_SQUARE);
    EXPECT_ARGB(d.bridgePostsColor, 0xFF855829);
    EXPECT_EQ(d.bridgePostsWidth, 8);
}

TEST(DefaultsTest, CreationTools)
{
    const CDefaults d;
    EXPECT_TRUE(d.pointEditToolControlLink);
    EXPECT_FALSE(d.pointEditToolShowAll);
    EXPECT_EQ(d.buildingToolSides, 6);
    // Pen types are set per tool: 6 for the building tool, 3 for the feature tool, 1 for path and
    // zone, 0 for the cave tool. A wrong default for one tool shows up only in its own line.
    EXPECT_EQ(d.buildingToolPenType, 6);
    EXPECT_EQ(d.legendToolSides, 5);
    EXPECT_EQ(d.featureToolCount, 2);
    EXPECT_EQ(d.featureToolPenType, 3);
    EXPECT_EQ(d.featureToolHorizontalSpace, 100);
    EXPECT_TRUE(d.corridorToolMerge);
    EXPECT_EQ(d.plotToolShapeKind, 3);
    EXPECT_EQ(d.caveToolPenType, 0);
    // 0.1 has no exact binary form; equality holds because the field is a double, as asserted
    // above, and so keeps the same nearest value as the literal. A float 0.1f widened to double
    // would be about 0.1000000015 and fail.
    EXPECT_EQ(d.caveToolTension, 0.1);
    EXPECT_EQ(d.roadToolAmplitude, 5);
    EXPECT_EQ(d.roadToolFactor, 2);
    EXPECT_EQ(d.roadToolTension, 0.8);
    EXPECT_EQ(d.pathToolPenType, 1);
    EXPECT_FALSE(d.stairsToolProportions);
    EXPECT_EQ(d.riverToolFactor, 3);
    EXPECT_EQ(d.riverToolBranch, 2);
    EXPECT_FALSE(d.riverToolDelta);
    EXPECT_TRUE(d.regionToolFollowing);
    EXPECT_EQ(d.zoneToolPenType, 1);
    EXPECT_FALSE(d.lakeToolFollowing);
    EXPECT_EQ(d.landmassToolMinSize, 20);
    EXPECT_EQ(d.landmassToolDensity, 20);
    EXPECT_EQ(d.partitionToolTension, 0.1);
    EXPECT_EQ(d.labelToolTension, 0.8);
    EXPECT_EQ(d.cityWallToolShapeKind, 3);
    EXPECT_EQ(d.wallTowerToolShapeKind, 0);
    EXPECT_EQ(d.zoomToolValue, 1.0);
    EXPECT_FALSE(d.zoomToolDragging);
    EXPECT_FALSE(d.measureToolMode);
    EXPECT_TRUE(d.measureToolFollowing);
    EXPECT_EQ(d.measureToolUnit, 1);
}

TEST(DefaultsTest, CopiesAreMemberwiseAndIndependent)
{
    const CDefaults a;
    CDefaults b = a;
    EXPECT_TRUE(b == a);

    // Appending changes the string in b alone; if the copies shared the text, a would read
    // "MyFeaturesX". The inequality also shows that this string field takes part in operator==.
    b.featureText += "X";
    EXPECT_EQ(a.featureText, "MyFeatures");
    EXPECT_FALSE(b == a);

    b = a;
    EXPECT_TRUE(b == a);
    // The reassignment has undone the earlier change, so the colour is the single difference at
    // this point and has to be noticed by operator==.
    b.stairsTexture2Color = Gdiplus::Color(0xFF000001);
    EXPECT_FALSE(b == a);

    // A record built after b was changed still equals the first one: construction picks up nothing
    // from edits to other records.
    const CDefaults c;
    EXPECT_TRUE(c == a);
}

TEST(DefaultsTest, NoteTitleIsTranslatedWhenBuilt)
{
    const CDefaults before;
    EXPECT_EQ(before.noteTitle, "New Note");

    // Raw new without delete is right here: wxTranslations takes ownership of the loader, and
    // wxTranslations::Set takes ownership of the translations object and deletes the one it
    // replaces.
    auto* translations = new wxTranslations;
    translations->SetLoader(new MemoryCatalogueLoader(BuildCatalogue("New Note", "Neue Notiz")));
    translations->SetLanguage("de");
    wxTranslations::Set(translations);
    ASSERT_TRUE(translations->AddCatalog("VLT"));

    const CDefaults after;
    // Clearing the global translations before the checks keeps the German text out of later tests
    // even when an expectation fails. The CDefaults() built at the end of this test depends on it
    // too.
    wxTranslations::Set(nullptr);

    // Built under another language only the note title differs.
    EXPECT_EQ(after.noteTitle, "Neue Notiz");
    EXPECT_FALSE(after == before);
    // Putting the old title into a copy and comparing the whole record proves that no other
    // compared field followed the language.
    CDefaults same = after;
    same.noteTitle = before.noteTitle;
    EXPECT_TRUE(same == before);

    // The title was made at construction: the earlier record keeps its own.
    EXPECT_EQ(before.noteTitle, "New Note");
    EXPECT_EQ(CDefaults().noteTitle, "New Note");
}

// The set a reader reads in place is the one a copy gets: one set for the thread (not a copy per
// ask), built again when the note title's translation changed.
TEST(DefaultsTest, SharedSetIsTheCopiedSetAndFollowsTheTranslation)
{
    // The addresses are compared, not the contents: equal contents would also result from a fresh
    // copy per call.
    const CDefaults* first = &CDefaults::Shared();
    EXPECT_EQ(first, &CDefaults::Shared());
    EXPECT_TRUE(CDefaults::Shared() == CDefaults());
    EXPECT_EQ(CDefaults::Shared().noteTitle, "New Note");

    auto* translations = new wxTranslations;
    translations->SetLoader(new MemoryCatalogueLoader(BuildCatalogue("New Note", "Neue Notiz")));
    translations->SetLanguage("de");
    wxTranslations::Set(translations);
    ASSERT_TRUE(translations->AddCatalog("VLT"));
    // Title and comparison are taken while German is active and kept by value, because clearing
    // the translations makes the next Shared() follow the change again; a reference held across
    // that could show another text.
    const wxString translated = CDefaults::Shared().noteTitle;
    const bool same = CDefaults::Shared() == CDefaults();
    wxTranslations::Set(nullptr);
    EXPECT_EQ(translated, "Neue Notiz");
    EXPECT_TRUE(same);
    // The set follows the change back as well, so a German set is not kept once its catalogue is
    // gone.
    EXPECT_EQ(CDefaults::Shared().noteTitle, "New Note");
}

// While a pin is open the set found when it was first asked is handed out, the catalogue not
// asked again; nested pins end with the outermost, after which a changed translation is followed.
TEST(DefaultsTest, APinnedSetStaysUntilTheLastPinCloses)
{
    // The optional lets the outer pin be closed in the middle of the test with reset(), while the
    // inner one ends with its block; in_place builds the pin inside the optional, with no copy or
    // move.
    std::optional<CDefaults::TranslationPin> outer(std::in_place);
    // This call under the pin fixes the English set; installing the catalogue before it would pin
    // the German one instead.
    const CDefaults* pinned = &CDefaults::Shared();
    EXPECT_EQ(pinned->noteTitle, "New Note");
    auto* translations = new wxTranslations;
    translations->SetLoader(new MemoryCatalogueLoader(BuildCatalogue("New Note", "Neue Notiz")));
    translations->SetLanguage("de");
    wxTranslations::Set(translations);
    ASSERT_TRUE(translations->AddCatalog("VLT"));
    {
        const CDefaults::TranslationPin inner;
        // German is installed by now, so the same address shows that opening a nested pin does not
        // make Shared() ask the catalogue again.
        EXPECT_EQ(&CDefaults::Shared(), pinned);
    }
    const wxString whilePinned = CDefaults::Shared().noteTitle;
    // The order matters: the first text is read after the inner pin closed and before the outer
    // one does, the second after both closed but with German still active. Only then are the
    // translations cleared.
    outer.reset();
    const wxString afterwards = CDefaults::Shared().noteTitle;
    wxTranslations::Set(nullptr);
    EXPECT_EQ(whilePinned, "New Note") << "an inner pin's end leaves the outer one";
    EXPECT_EQ(afterwards, "Neue Notiz") << "after the last pin the catalogue is asked again";
    EXPECT_EQ(CDefaults::Shared().noteTitle, "New Note");
}

} // namespace
