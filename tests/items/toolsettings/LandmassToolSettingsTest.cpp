// The landmass tool's settings record takes the landmass tool's factory values.
#include <gtest/gtest.h>
#include "items/toolsettings/LandmassToolSettings.h"

TEST(LandmassToolSettings, TakesTheLandmassToolsFactoryValues)
{
    const CLandmassToolSettings s;
    EXPECT_EQ(0, s.DrawMode);
    EXPECT_EQ(PEN_FRACTAL, s.PenType);
    EXPECT_EQ(10, s.FractalAmplitude);
    EXPECT_EQ(5, s.FractalFactor);
    EXPECT_TRUE(s.AutoAmplitude);
    EXPECT_FALSE(s.AutoSegment);
    // 0.1 held in single precision
    EXPECT_EQ(0.10000000149011612, s.FractalTension);
    EXPECT_EQ(3, s.ShapeKind);
    EXPECT_EQ(20, s.FillMinSize);
    EXPECT_EQ(20, s.FillDensity);
    EXPECT_FALSE(s.SnapToEdge);
    EXPECT_FALSE(s.Following);
    // a plain value: copies carry every field
    CLandmassToolSettings copy;
    copy.DrawMode = 3;
    copy.SnapToEdge = true;
    const CLandmassToolSettings again = copy;
    EXPECT_EQ(3, again.DrawMode);
    EXPECT_TRUE(again.SnapToEdge);
}
