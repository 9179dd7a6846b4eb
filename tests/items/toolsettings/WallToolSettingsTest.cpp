// The wall tool's and the door/window tool's settings records: their starting values.
#include <gtest/gtest.h>

#include "items/toolsettings/WallToolSettings.h"

// Compares the wall record with literals and with a base record, and the door and window record
// with that base alone. Merging is the one value checked here in which the wall departs from the
// base.
TEST(WallToolSettings, WallStartsMergingWithTheLinePenAndDoorsKeepTheBaseValues)
{
    const CWallToolSettings wall;
    const CToolSettings base;
    EXPECT_EQ(wall.PenType, PEN_LINE);
    EXPECT_TRUE(wall.Merge);
    EXPECT_NE(wall.Merge, base.Merge) << "merge is the wall's own starting value";
    EXPECT_EQ(wall.ShapeKind, 3);
    EXPECT_EQ(wall.PolygonSides, 5);
    EXPECT_FALSE(wall.KeepProportions);
    EXPECT_FALSE(wall.FromCenter);
    EXPECT_EQ(wall.ProportionWidth, 1);
    EXPECT_EQ(wall.ProportionHeight, 1);

    const CDoorWinToolSettings door;
    // Comparing with the base instead of literals keeps these checks valid when a base default
    // changes.
    EXPECT_EQ(door.PenType, base.PenType);
    EXPECT_EQ(door.Merge, base.Merge);
    EXPECT_EQ(door.ShapeKind, base.ShapeKind);
    EXPECT_EQ(door.FractalTension, base.FractalTension);
}
