// The line, shape, measure and partition tool records: their factory values and whole copies.
#include <gtest/gtest.h>

#include "archive/settings/Defaults.h"
#include "items/toolsettings/DrawToolSettings.h"

// Builds each record with its default constructor and compares it with literal values, then copies
// a partition record by construction and by assignment. The partition defaults that a record hands
// out belong to that record alone, so destroying a copy must leave its source readable.
TEST(DrawToolSettings, FactoryValues)
{
    const CShapeToolSettings shape;
    EXPECT_EQ(shape.ShapeKind, 0);
    EXPECT_EQ(shape.PenType, PEN_SHAPE);
    EXPECT_EQ(shape.PolygonSides, 5);

    const CLineToolSettings line;
    EXPECT_EQ(line.PenType, PEN_BEZIER);
    EXPECT_TRUE(line.Merge);
    EXPECT_FALSE(line.Following);
    // The shape record starts with kind 0, so a 3 here shows that the line tool leaves the base
    // value alone.
    EXPECT_EQ(line.ShapeKind, 3) << "base values stay";

    const CMeasureToolSettings measure;
    EXPECT_FALSE(measure.SelectMode);
    EXPECT_TRUE(measure.Following);
    EXPECT_EQ(measure.Unit, MEASURE_UNIT_INCHES);

    const CPartitionToolSettings partition;
    EXPECT_EQ(partition.PenType, PEN_FRACTAL);
    EXPECT_EQ(partition.FractalAmplitude, 10);
    EXPECT_EQ(partition.FractalFactor, 5);
    EXPECT_EQ(partition.FractalTension, static_cast<double>(0.1f)) << "a single-precision constant";
}

TEST(DrawToolSettings, PartitionCopiesOwnTheirDefaults)
{
    CPartitionToolSettings source;
    source.AutoSegment = true;
    // Made on the heap so that its destructor runs before the source is read again.
    auto* copy = new CPartitionToolSettings(source);
    EXPECT_TRUE(copy->AutoSegment);
    EXPECT_NE(&copy->GetPartitionDefaults(), &source.GetPartitionDefaults());
    delete copy;
    EXPECT_EQ(source.GetPartitionDefaults().partitionToolFactor, 5) << "the source is intact";

    CPartitionToolSettings assigned;
    assigned = source;
    EXPECT_TRUE(assigned.AutoSegment);
    EXPECT_NE(&assigned.GetPartitionDefaults(), &source.GetPartitionDefaults());
}
