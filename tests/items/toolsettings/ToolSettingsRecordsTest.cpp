// The shared first part of every tool settings record and the records that are that part plus
// their tool's factory values (light source, legend, measure).
#include <gtest/gtest.h>
#include "items/toolsettings/DrawToolSettings.h"
#include "items/toolsettings/LegendToolSettings.h"
#include "items/toolsettings/LightSourceToolSettings.h"

// Checks default-constructed records against literals, first the base record in full and then the
// tools that build on it. The other tests look mainly at what their tool changes, plus a few base
// values that must survive. A changed base default therefore shows up in the first test and may
// also fail the later ones.
TEST(ToolSettingsRecords, BaseDescribesAFreeShapeWithTheLinePen)
{
    const CToolSettings s;
    EXPECT_FALSE(s.FocusMap);
    EXPECT_EQ(s.DrawMode, 0);
    EXPECT_EQ(s.PenType, PEN_LINE);
    EXPECT_EQ(s.FractalAmplitude, 10);
    EXPECT_EQ(s.FractalFactor, 5);
    EXPECT_TRUE(s.AutoAmplitude);
    EXPECT_FALSE(s.AutoSegment);
    // One half has an exact binary form, unlike the 0.1 that some tools put in its place.
    EXPECT_DOUBLE_EQ(s.FractalTension, 0.5);
    EXPECT_EQ(s.ShapeKind, 3);
    EXPECT_EQ(s.PolygonSides, 5);
    EXPECT_FALSE(s.KeepProportions);
    EXPECT_EQ(s.ProportionWidth, 1);
    EXPECT_EQ(s.ProportionHeight, 1);
    EXPECT_FALSE(s.FixedSize);
    EXPECT_EQ(s.FixedWidth, 100);
    EXPECT_EQ(s.FixedWidthUnit, 0);
    EXPECT_EQ(s.FixedHeight, 100);
    EXPECT_EQ(s.FixedHeightUnit, 0);
    EXPECT_FALSE(s.FromCenter);
    EXPECT_FALSE(s.Merge);
    EXPECT_FALSE(s.SpareFlag);
    EXPECT_FALSE(s.Following);
    EXPECT_FALSE(s.SnapToEdge);
    // defined, since every record is copied whole
    EXPECT_EQ(s.FillMinSize, 0);
    EXPECT_EQ(s.FillDensity, 0);
}

TEST(ToolSettingsRecords, LightSourceIsAFixedEllipseFromItsCentre)
{
    const CLightSourceToolSettings s;
    EXPECT_EQ(s.PenType, PEN_SHAPE);
    // The base kind is 3, so the ellipse has to be set by the light source itself.
    EXPECT_EQ(s.ShapeKind, 1);
    EXPECT_TRUE(s.FromCenter);
    EXPECT_TRUE(s.FixedSize);
    // The base already holds 100 by 100 but with the fixed size switched off; the light source
    // only has to switch it on for these to count.
    EXPECT_EQ(s.FixedWidth, 100);
    EXPECT_EQ(s.FixedHeight, 100);
    EXPECT_EQ(s.DrawMode, 0);
    EXPECT_EQ(s.PolygonSides, 5);
    EXPECT_FALSE(s.KeepProportions);
    EXPECT_EQ(s.ProportionWidth, 1);
    EXPECT_EQ(s.ProportionHeight, 1);
    // the rest keeps the base defaults
    EXPECT_TRUE(s.AutoAmplitude);
    EXPECT_FALSE(s.Following);
}

TEST(ToolSettingsRecords, LegendIsARectangleWithTheShapePen)
{
    const CLegendToolSettings s;
    EXPECT_EQ(s.PenType, PEN_SHAPE);
    // Kind 0 is the rectangle; together with the shape pen it replaces the base's free shape and
    // line pen.
    EXPECT_EQ(s.ShapeKind, 0);
    EXPECT_EQ(s.DrawMode, 0);
    EXPECT_EQ(s.PolygonSides, 5);
    EXPECT_FALSE(s.KeepProportions);
    EXPECT_FALSE(s.FromCenter);
    EXPECT_FALSE(s.FixedSize);
    EXPECT_EQ(s.ProportionWidth, 1);
    EXPECT_EQ(s.ProportionHeight, 1);
}

TEST(ToolSettingsRecords, MeasureFollowsAlthoughTheBaseDoesNot)
{
    const CMeasureToolSettings s;
    EXPECT_TRUE(s.Following);
    EXPECT_FALSE(s.SelectMode);
    EXPECT_EQ(s.Unit, MEASURE_UNIT_INCHES);
    // The pen is still the base's, so following is switched on without a change of pen.
    EXPECT_EQ(s.PenType, PEN_LINE);
}
