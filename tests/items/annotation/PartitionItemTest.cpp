// The partition cut: the pen in force for each target, Auto Segment steps, freehand curves,
// repeated points, pen changes and the drawn cut.
#include <gtest/gtest.h>

#include "AnnotationTestSupport.h"
#include "items/ItemTestSupport.h"
#include "items/annotation/PartitionItem.h"

using namespace Gdiplus;
using annotation_test::Canvas;
using itemtest::Points;

namespace {

// Starts from fresh settings, so everything but the pen and Auto Segment goes back to its default.
// Going through the setter also runs the item's handling of a pen change.
void UsePen(CPartitionItem& cut, MapPenType pen, bool autoSegment = false)
{
    CPartitionToolSettings settings;
    settings.PenType = pen;
    settings.AutoSegment = autoSegment;
    cut.SetPartitionToolSettings(settings);
}

}  // namespace

TEST(PartitionItem, DefaultsAndThePenForcedToLineForAreaLikeTargets)
{
    CPartitionItem cut;
    EXPECT_EQ(cut.GetPartitionToolSettings().PenType, PEN_FRACTAL);
    // This is the float 0.1 widened to double; a plain 0.1 would fail the comparison.
    EXPECT_DOUBLE_EQ(cut.GetPartitionToolSettings().FractalTension, 0.10000000149011612);
    EXPECT_FALSE(cut.IsLinePenOnly());

    for (ItemType kind : {ITEM_CLOSED_AREA, ITEM_POOL, ITEM_STRUCTURE, ITEM_PLOT}) {
        // Declared before the cut, so the target outlives the item that points to it.
        itemtest::CFakeItem target(kind, PATH_KIND_CLOSED);
        CPartitionItem forced;
        forced.SetTargetItem(&target);
        // The pen setting is still the fractal default here; it is the target's type that
        // overrides it.
        EXPECT_TRUE(forced.IsLinePenOnly()) << kind;
        forced.AddPoint(PointF(0, 0));
        forced.AddPoint(PointF(300, 40));
        EXPECT_EQ(Points(forced.cutPath).size(), 2u) << kind << ": a straight line";
    }
    itemtest::CFakeItem region(ITEM_REGION, PATH_KIND_CLOSED);
    CPartitionItem fractal;
    fractal.SetTargetItem(&region);
    fractal.AddPoint(PointF(0, 0));
    fractal.AddPoint(PointF(300, 40));
    EXPECT_GT(Points(fractal.cutPath).size(), 2u) << "a region is cut with the fractal pen";
}

TEST(PartitionItem, AutoSegmentCutsTheChordIntoHundredPixelSteps)
{
    // The number of steps is the length over 100, rounded up: 250 gives three steps of 83.33,
    // exactly 100 stays one step, and 100.1 already gives two of 50.05.
    struct Case {
        float length;
        size_t steps;
    } cases[] = {{250, 3}, {100, 1}, {100.1f, 2}};
    for (const Case& c : cases) {
        CPartitionItem cut;
        UsePen(cut, PEN_FRACTAL, true);
        cut.AddPoint(PointF(10, 10));
        cut.AddPoint(PointF(10 + c.length, 10));
        // n steps have n + 1 points, both ends included. The assertion stops the test before the
        // indexing below could run past the end.
        ASSERT_EQ(cut.previewPoints.size(), c.steps + 1) << c.length;
        // Compared exactly: the last point is the click itself, free of any rounding from adding
        // up steps.
        EXPECT_EQ(cut.previewPoints.back().X, 10 + c.length);
        EXPECT_NEAR(cut.previewPoints[1].X - 10, c.length / c.steps, 1e-3) << c.length;
        EXPECT_GT(cut.cutPath->GetPointCount(), 0);
    }
}

TEST(PartitionItem, PointsWithinHalfAPixelAreDropped)
{
    CPartitionItem cut;
    UsePen(cut, PEN_LINE);
    cut.AddPoint(PointF(10, 20));
    // Off by 0.4 and 0.5: the tolerance is taken for each axis, not as a distance.
    cut.AddPoint(PointF(10.4f, 20.5f));
    // A first point alone is only remembered; neither path receives anything until a second point
    // is accepted.
    EXPECT_EQ(cut.cutPath->GetPointCount(), 0);
    EXPECT_EQ(cut.clickPath->GetPointCount(), 0);
    // Measured from the kept point at 10, this is 0.6 away and counts. Against the dropped 10.4 it
    // would be only 0.2 away and be dropped too.
    cut.AddPoint(PointF(10.6f, 20));
    EXPECT_EQ(Points(cut.cutPath).size(), 2u);
    EXPECT_EQ(Points(cut.clickPath).size(), 2u);
}

TEST(PartitionItem, FreehandAppendsACurveEveryThreePointsEndingMidway)
{
    CPartitionItem cut;
    UsePen(cut, PEN_FREEHAND);
    cut.AddPoint(PointF(0, 0));
    // The first click is the anchor; (10, 5), (20, 10) and (30, 15) are then collected behind it.
    for (float x : {10.0f, 20.0f, 30.0f})
        cut.AddPoint(PointF(x, x / 2));
    EXPECT_EQ(cut.cutPath->GetPointCount(), 0) << "three collected points are not enough";
    cut.AddPoint(PointF(40, 40));
    std::vector<PointF> points = Points(cut.cutPath);
    // One cubic curve: a start, two control points and an end.
    ASSERT_EQ(points.size(), 4u);
    EXPECT_EQ(points[3].X, 30.0f) << "midway between the second (20, 10) and the fourth (40, 40)";
    EXPECT_EQ(points[3].Y, 25.0f);
    EXPECT_EQ(Points(cut.clickPath).back().X, 30.0f);

    // The last group's fourth point, (40, 40), already counts as the first of the next group, so
    // three more points complete it.
    cut.AddPoint(PointF(50, 40));
    cut.AddPoint(PointF(60, 40));
    EXPECT_EQ(Points(cut.cutPath).size(), 4u);
    cut.AddPoint(PointF(70, 60));
    points = Points(cut.cutPath);
    // Seven and not eight, because the second curve begins at the point where the first one ended.
    ASSERT_EQ(points.size(), 7u) << "the next curve after three further points";
    EXPECT_EQ(points[4].X, 40.0f) << "it starts at the fourth point of the last group";
    EXPECT_EQ(points[6].X, 60.0f) << "midway between (50, 40) and (70, 60)";
    EXPECT_EQ(points[6].Y, 50.0f);
}

TEST(PartitionItem, PenChangeRestartsTheAnchorOnlyWhenThePenDiffers)
{
    CPartitionItem cut;
    UsePen(cut, PEN_LINE);
    cut.AddPoint(PointF(0, 0));
    cut.AddPoint(PointF(50, 60));
    UsePen(cut, PEN_FREEHAND);
    EXPECT_EQ(cut.freehandPoints[0].X, 50.0f) << "the anchor is the cut's last point";
    EXPECT_EQ(cut.freehandPoints[0].Y, 60.0f);
    // -1 marks the Bezier anchor as not yet set.
    EXPECT_EQ(cut.bezierPoints[0].X, -1.0f);
    // Only collected, not yet part of the cut, so the cut's last point remains (50, 60).
    cut.AddPoint(PointF(70, 60));
    EXPECT_EQ(cut.freehandCount, 1);
    UsePen(cut, PEN_FREEHAND);
    EXPECT_EQ(cut.freehandCount, 1) << "the same pen keeps the collected points";

    UsePen(cut, PEN_BEZIER);
    cut.AddPoint(PointF(90, 80));
    // The collected (70, 60) was discarded with the pen change; the new anchor again comes from
    // the end of the cut.
    EXPECT_EQ(cut.bezierPoints[0].X, 50.0f);
    EXPECT_EQ(cut.bezierPoints[3].X, 90.0f);
}

TEST(PartitionItem, DrawsTheCutAndMeasuresItsPreview)
{
    CPartitionItem cut;
    Canvas empty(50, 50);
    cut.Draw(&empty.graphics, true, false, 1.0);
    EXPECT_EQ(cut.previewBounds.Width, 0);
    EXPECT_EQ(cut.previewBounds.X, 0);

    UsePen(cut, PEN_LINE);
    cut.AddPoint(PointF(10, 50));
    cut.AddPoint(PointF(100, 50));
    Canvas canvas(300, 200);
    // At zoom 2 the line from (10, 50) to (100, 50) lands on (20, 100) to (200, 100), and the
    // preview bounds are in those device pixels. The pen's width is not scaled: it covers about
    // 97.5 to 102.5, which leaves row 104 empty.
    cut.Draw(&canvas.graphics, true, false, 2.0);
    const Color c = canvas.At(100, 100);
    EXPECT_EQ(c.GetA(), 255);
    EXPECT_EQ(c.GetR(), 150);
    EXPECT_GT(canvas.AlphaAt(100, 102), 0) << "5 device pixels wide";
    EXPECT_EQ(canvas.AlphaAt(100, 104), 0);
    EXPECT_EQ(cut.previewBounds.X, 20);
    EXPECT_EQ(cut.previewBounds.Width, 180);

    cut.Reset();
    EXPECT_EQ(cut.cutPath->GetPointCount(), 0);
    EXPECT_EQ(cut.GetTargetItem(), nullptr);
    EXPECT_EQ(cut.GetStartingPoint().X, -1.0f);
}
