// The stairs item: its tool settings record, the drawing clicks of each form, the angle handles,
// transforms and bounds of spiral and platform stairs, and its records.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "items/dungeon/StairsTestSupport.h"

using namespace Gdiplus;
using namespace stairstest;

// Drives a CStairsItem the way a drawing tool would: a settings record picks the stair type,
// clicks go in through AddPoint, and the tests read back paths, angles, bounds and hit results.
// Segment stairs collect a run of points, while spiral and platform stairs take their clicks in a
// fixed order of centre, size corner, start and sweep, with GetSpiralState counting the steps.
// SetToolSettings comes before the clicks because the stair type decides how they are read.
// Expected angles are in screen coordinates, where y points down and a positive sweep turns
// clockwise.
TEST(StairsToolSettings, StartsAsSegmentStairsAndTravelsWhole)
{
    const CStairsToolSettings fresh;
    EXPECT_EQ(fresh.StairKind, STAIR_TYPE_SEGMENT);
    EXPECT_FALSE(fresh.FixedProportions);
    EXPECT_EQ(fresh.PenType, PEN_LINE);
    EXPECT_FALSE(fresh.Merge);
    EXPECT_EQ(fresh.ProportionWidth, 1);
    EXPECT_EQ(fresh.ProportionHeight, 1);

    // The item takes the whole record through the base pointer; its stair type follows.
    CStairsToolSettings spiral;
    spiral.StairKind = STAIR_TYPE_PLATFORM;
    spiral.ProportionHeight = 2;
    CStairsItem stairs;
    CToolSettings* base = &spiral;
    stairs.SetToolSettings(base);
    EXPECT_EQ(stairs.GetStairType(), STAIR_TYPE_PLATFORM);
    EXPECT_EQ(static_cast<CStairsToolSettings*>(stairs.GetToolSettings())->StairKind, STAIR_TYPE_PLATFORM);
    // The aspect is height over width: 2 over the default width of 1 gives 2.0, so swapping the
    // two would show up here as 0.5.
    EXPECT_DOUBLE_EQ(stairs.GetAspect(), 2.0);
    // A copy keeps them.
    CStairsItem copy(stairs);
    EXPECT_EQ(copy.GetStairType(), STAIR_TYPE_PLATFORM);
    EXPECT_EQ(copy.toolSettings.ProportionHeight, 2);
}

// ---------------------------------------------------------------- segment clicks

struct SegmentClicks {
    const char* name;
    std::vector<PointF> clicks;
    // Stays 0 after a lone first click, because the start is remembered outside both paths until a
    // second point makes a leg.
    int pathPoints;   // points of the stairs path afterwards
    int clickPoints;  // points of the click path afterwards
};

// Each table row becomes a test of its own, with a fresh item, so a refused click in one row
// cannot influence the next.
class StairsSegmentClicks : public ::testing::TestWithParam<SegmentClicks>
{
};

TEST_P(StairsSegmentClicks, AddPointTakesOrRefusesTheClick)
{
    const SegmentClicks& c = GetParam();
    auto stairs = Stairs(c.clicks);
    // Both paths are checked because a refused click must leave them in step; adding the point to
    // just one of them would make the drawn run and the clicked run disagree. The angle tested is
    // the one between the two legs at the shared corner: (50, 10) seen from (100, 0) is 50 back
    // and 10 down, about 11 degrees, so the count stays at 2, while (82.9, 47) is 17.1 back and 47
    // down, about 70 degrees, and is taken.
    EXPECT_EQ(stairs->GetItemPath()->GetPointCount(), c.pathPoints) << c.name;
    EXPECT_EQ(stairs->GetItemClickPath()->GetPointCount(), c.clickPoints) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Table, StairsSegmentClicks,
    ::testing::Values(
        SegmentClicks{"first click sets the start only", {{10, 10}}, 0, 0},
        SegmentClicks{"a click within half a pixel is ignored", {{10, 10}, {10.4f, 10.5f}}, 0, 0},
        SegmentClicks{"the second point is always taken", {{10, 10}, {110, 10}}, 2, 2},
        SegmentClicks{"a fold straight back is refused", {{10, 10}, {110, 10}, {10, 11}}, 2, 2},
        SegmentClicks{"a fold-back under 60 degrees is refused", {{0, 0}, {100, 0}, {50, 10}}, 2, 2},
        SegmentClicks{"a right angle is taken", {{0, 0}, {100, 0}, {100, 100}}, 3, 3},
        SegmentClicks{"a 70 degree angle is taken", {{0, 0}, {100, 0}, {82.9f, 47.0f}}, 3, 3},
        SegmentClicks{"a 50 degree angle is refused", {{0, 0}, {100, 0}, {67.9f, 38.3f}}, 2, 2},
        SegmentClicks{"a repeat of the last point is ignored", {{0, 0}, {100, 0}, {100.5f, 0.5f}}, 2, 2}),
    [](const ::testing::TestParamInfo<SegmentClicks>& info) { return "Row" + std::to_string(info.index); });

TEST(StairsSegmentClicksBezier, TheBezierPenShapesAPieceFromTheLastPoint)
{
    auto stairs = std::make_unique<CStairsItem>();
    CStairsToolSettings s;
    // The pen type has to be in the settings before the first click, since it decides whether the
    // second click adds a straight leg to the stairs path or only prepares a curve.
    s.PenType = PEN_BEZIER;
    stairs->SetToolSettings(&s);
    stairs->AddPoint(PointF(0, 0));
    stairs->AddPoint(PointF(50, 20));
    // Entries 0 and 3 are the end points of a cubic Bezier, here the previous click and the new
    // one; entries 1 and 2 are the control points between them.
    EXPECT_TRUE(stairs->bezierPoints[0].Equals(PointF(0, 0)));
    EXPECT_TRUE(stairs->bezierPoints[3].Equals(PointF(50, 20)));
    // The click path has the leg; the stairs path waits for the view to finish the Bezier.
    EXPECT_EQ(stairs->GetItemClickPath()->GetPointCount(), 2);
    EXPECT_EQ(stairs->GetItemPath()->GetPointCount(), 0);
}

// ---------------------------------------------------------------- spiral and platform clicks

struct SizeClick {
    PointF release;
    // The corner is an absolute position, not an offset, so the reach of the ellipse is its
    // distance from the centre along each axis.
    PointF corner;
};

TEST(StairsArcClicks, TheSizeClickSetsTheCornerOfTheEllipse)
{
    // Size 40 about (100, 100).
    const SizeClick rows[] = {
        {{160, 150}, {160, 150}},
        {{40, 50}, {40, 150}},
        // nearer than Size across x: y is centre + Size + 1, x keeps at least the same reach
        {{120, 170}, {141, 141}},
        {{180, 110}, {180, 141}},
    };
    // The x side of the click is kept but y ends up below the centre: (40, 50) is 60 left and 50
    // up, and becomes (40, 150). The minimum reach is 40 + 1, so (120, 170), only 20 across,
    // becomes (141, 141), and (180, 110), only 10 down, keeps x and gets y = 141.
    for (const SizeClick& row : rows) {
        CStairsItem stairs;
        CStairsToolSettings s = Settings(STAIR_TYPE_SPIRAL);
        stairs.SetToolSettings(&s);
        stairs.AddPoint(PointF(100, 100));
        // The state counts accepted clicks: 1 once the centre is set, 2 once the size is set. The
        // next click is read according to this number.
        EXPECT_EQ(stairs.GetSpiralState(), 1);
        stairs.AddPoint(row.release);
        EXPECT_EQ(stairs.GetSpiralState(), 2);
        EXPECT_FLOAT_EQ(stairs.GetStairsEndPoint().X, row.corner.X) << row.release.X << "," << row.release.Y;
        EXPECT_FLOAT_EQ(stairs.GetStairsEndPoint().Y, row.corner.Y) << row.release.X << "," << row.release.Y;
        // The size click must not shift the centre, which is stored as the start point.
        EXPECT_TRUE(stairs.GetStairsStartPoint().Equals(PointF(100, 100)));
    }
}

TEST(StairsArcClicks, StartAndSweepClicksAreScreenAnglesFromTheCentre)
{
    struct Row {
        PointF start;
        double angle;
    };
    // Start angles are stored from 0 down towards -2 pi, not as the usual positive angle. A click
    // straight below the centre is pi / 2 on screen and is kept as pi / 2 - 2 pi = -3 pi / 2. The
    // comparison is on the raw number, so an equivalent angle a full turn away would fail.
    const Row rows[] = {{{150, 100}, 0.0}, {{100, 150}, -3 * kPi / 2}, {{50, 100}, -kPi}, {{100, 50}, -kPi / 2}};
    for (const Row& row : rows) {
        CStairsItem stairs;
        CStairsToolSettings s = Settings(STAIR_TYPE_PLATFORM);
        stairs.SetToolSettings(&s);
        stairs.AddPoint(PointF(100, 100));
        stairs.AddPoint(PointF(160, 160));
        stairs.AddPoint(row.start);
        EXPECT_NEAR(stairs.GetStartAngle(), row.angle, 1e-9);
        // a sweep click where the start click was gives no sweep
        stairs.AddPoint(row.start);
        // Equal start and sweep clicks must give 0 and not a full turn of 2 pi, although both
        // describe the same direction.
        EXPECT_NEAR(stairs.GetSweepAngle(), 0.0, 1e-9);
        EXPECT_EQ(stairs.GetSpiralState(), 4);
        // The drawing is complete at state 4, so a fifth click leaves the state where it is.
        stairs.AddPoint(PointF(0, 0));
        EXPECT_EQ(stairs.GetSpiralState(), 4);
    }
    // a quarter turn clockwise: from the right to below
    auto quarter = Arc(STAIR_TYPE_SPIRAL, {100, 100}, {160, 160}, {150, 100}, {100, 150});
    EXPECT_NEAR(quarter->GetSweepAngle(), kPi / 2, 1e-9);
    // the finished ellipse starts at the start angle and is closed
    const int n = quarter->GetItemPath()->GetPointCount();
    // A closed ellipse is four cubic Bezier pieces, one start point plus 4 * 3 further points,
    // which makes 13. The assertion stops the test before a different count is used with the fixed
    // buffer of 13.
    ASSERT_EQ(n, 13);
    std::vector<PointF> pts(13);
    quarter->GetItemPath()->GetPathPoints(pts.data(), n);
    EXPECT_NEAR(pts[0].X, 160.0, 0.01);
    EXPECT_NEAR(pts[0].Y, 100.0, 0.01);
}

TEST(StairsArcClicks, ResetStartsANewDrawing)
{
    auto stairs = Arc(STAIR_TYPE_SPIRAL, {100, 100}, {160, 160}, {150, 100}, {100, 150});
    stairs->Reset();
    EXPECT_EQ(stairs->GetSpiralState(), 0);
    EXPECT_EQ(stairs->GetItemPath()->GetPointCount(), 0);
    EXPECT_DOUBLE_EQ(stairs->GetStartAngle(), 0.0);
    // The cleared sweep is a full turn, not zero, and the end point goes back to (-1, -1), which
    // marks a size that has not been set.
    EXPECT_DOUBLE_EQ(stairs->GetSweepAngle(), 2 * kPi);
    EXPECT_TRUE(stairs->GetStairsEndPoint().Equals(PointF(-1, -1)));
}

// ---------------------------------------------------------------- angle handles

class StairsHandles : public ::testing::Test
{
protected:
    // A half turn clockwise from the right, about (100, 100), radius 60.
    void SetUp() override { stairs = Arc(STAIR_TYPE_SPIRAL, {100, 100}, {160, 160}, {150, 100}, {50, 100}); }

    // The sum is not brought back into one turn, so it can differ by 2 pi for the same direction;
    // compare it with SameDirection and not with plain equality.
    double End() const { return stairs->GetStartAngle() + stairs->GetSweepAngle(); }

    // Built anew by SetUp for each test, so a test may drag or select handles freely.
    std::unique_ptr<CStairsItem> stairs;
};

TEST_F(StairsHandles, HandlesLieOnTheMiddleOfTheBandAtBothEnds)
{
    PointF first, last;
    ASSERT_TRUE(stairs->GetSpiralAngleHandlePoints(&first, &last, 1.0));
    // radius 60, band 40: handles at radius 40
    EXPECT_NEAR(first.X, 140.0, 0.01);
    EXPECT_NEAR(first.Y, 100.0, 0.01);
    EXPECT_NEAR(last.X, 60.0, 0.01);
    EXPECT_NEAR(last.Y, 100.0, 0.01);
    EXPECT_TRUE(stairs->IsOverNode(first));
    EXPECT_FALSE(stairs->IsOverNode(PointF(100, 100)));
    // no handles before the size is known
    CStairsItem fresh;
    fresh.Reset();
    EXPECT_FALSE(fresh.GetSpiralAngleHandlePoints(&first, &last, 1.0));
}

TEST_F(StairsHandles, TheStartHandleKeepsTheEndOfTheArc)
{
    PointF first, last;
    ASSERT_TRUE(stairs->GetSpiralAngleHandlePoints(&first, &last, 1.0));
    // Taken before the drag, because moving the start handle changes both start and sweep, and
    // only their sum must stay put.
    const double end = End();
    // MovePoints acts on the selected handle, so the selection has to come first; the assertion
    // makes sure that the drag below really has a handle to move.
    stairs->SelectNode(POINT_EDIT_CONTROL_POINTS, first);
    ASSERT_TRUE(stairs->selectedPoint.Equals(first));
    stairs->MovePoints(first, PointF(100, 160), false);   // below the centre
    EXPECT_TRUE(SameDirection(stairs->GetStartAngle(), kPi / 2));
    EXPECT_TRUE(SameDirection(End(), end));
    // The arc ran from 0 to pi. With the start at pi / 2 and the end held at pi, pi / 2 of sweep
    // is left. The target lies at radius 60 while handles sit at 40, so only its direction counts.
    EXPECT_NEAR(stairs->GetSweepAngle(), kPi / 2, 1e-6);
    // the selection follows the handle, so a second drag moves it on
    PointF moved;
    // Either output pointer may be null when the caller needs just one handle.
    ASSERT_TRUE(stairs->GetSpiralAngleHandlePoints(&moved, nullptr, 1.0));
    EXPECT_TRUE(stairs->selectedPoint.Equals(moved));
    stairs->MovePoints(moved, PointF(100, 40), false);   // above: a quarter before the start
    EXPECT_TRUE(SameDirection(stairs->GetStartAngle(), 3 * kPi / 2));
    EXPECT_TRUE(SameDirection(End(), end));
}

TEST_F(StairsHandles, TheEndHandleKeepsTheStart)
{
    PointF first, last;
    ASSERT_TRUE(stairs->GetSpiralAngleHandlePoints(&first, &last, 1.0));
    const double start = stairs->GetStartAngle();
    stairs->SelectNode(POINT_EDIT_CONTROL_POINTS, last);
    ASSERT_TRUE(stairs->selectedPoint.Equals(last));
    stairs->MovePoints(last, PointF(100, 40), false);
    EXPECT_TRUE(SameDirection(stairs->GetStartAngle(), start));
    // With the start held at 0, an end straight above the centre is 3 pi / 2 clockwise, so the
    // sweep grows from pi by a quarter turn and does not turn negative.
    EXPECT_NEAR(stairs->GetSweepAngle(), 3 * kPi / 2, 1e-6);
    // nothing selected: nothing moves
    stairs->SelectNode(POINT_EDIT_CONTROL_POINTS, PointF(0, 0));
    const double sweep = stairs->GetSweepAngle();
    // The target would change the sweep if the end handle were still selected, so an unchanged
    // value shows that the miss at (0, 0) cleared the selection.
    stairs->MovePoints(PointF(0, 0), PointF(160, 100), false);
    EXPECT_DOUBLE_EQ(stairs->GetSweepAngle(), sweep);
}

TEST_F(StairsHandles, ThePointsEditHitTestSelectsTheHandleUnderThePointer)
{
    PointF first, last;
    ASSERT_TRUE(stairs->GetSpiralAngleHandlePoints(&first, &last, 1.0));
    stairs->selected = true;
    CAppData edit;
    edit.m_nToolSubType = TOOL_POINTS_EDIT;
    // Two units off the handle's centre still counts as a hit, and the hit test itself stores the
    // exact handle position as the selected point.
    edit.m_ptMouse = PointF(last.X + 2, last.Y);
    EXPECT_TRUE(stairs->ContainsPoint(edit));
    EXPECT_TRUE(stairs->selectedPoint.Equals(last));
    // inside the band but on neither the outline nor a handle
    edit.m_ptMouse = PointF(100, 140);
    EXPECT_FALSE(stairs->ContainsPoint(edit));
    // the same point with the select tool is inside
    EXPECT_TRUE(stairs->ContainsPoint(PointF(100, 140), edit));
}

TEST_F(StairsHandles, NodesAreNeitherAddedNorDeleted)
{
    RectF dirty;
    PointF first;
    ASSERT_TRUE(stairs->GetSpiralAngleHandlePoints(&first, nullptr, 1.0));
    // The position is exactly on a handle, where a node operation would be most likely to succeed.
    // The handles follow from the angles, so there is no path point to insert or remove.
    EXPECT_FALSE(stairs->AddNode(first));
    EXPECT_FALSE(stairs->DeleteNode(first, &dirty));
}

// ---------------------------------------------------------------- transforms and bounds

TEST(StairsTransform, ATranslationMovesTheCachedBoundsAndARotationDropsThem)
{
    auto stairs = Arc(STAIR_TYPE_SPIRAL, {100, 100}, {160, 160}, {150, 100}, {50, 100});
    // A made-up box that does not match the stairs, so the checks can tell a box that was shifted
    // from one that was computed again.
    stairs->cachedBounds = RectF(10, 20, 30, 40);
    Matrix move;
    move.Translate(5, 7);
    stairs->Transform(&move, false);
    EXPECT_FLOAT_EQ(stairs->cachedBounds.X, 15);
    EXPECT_FLOAT_EQ(stairs->cachedBounds.Y, 27);
    EXPECT_FLOAT_EQ(stairs->cachedBounds.Width, 30);
    EXPECT_TRUE(stairs->GetStairsStartPoint().Equals(PointF(105, 107)));
    EXPECT_TRUE(stairs->GetStairsEndPoint().Equals(PointF(165, 167)));

    const double start = stairs->GetStartAngle();
    Matrix turn;
    turn.RotateAt(30.0f, PointF(0, 0));
    stairs->Transform(&turn, false);
    // A turned box cannot be had by shifting the old one, so the cache goes back to its (-1, -1)
    // mark and must be worked out anew.
    EXPECT_FLOAT_EQ(stairs->cachedBounds.X, -1);
    EXPECT_FLOAT_EQ(stairs->cachedBounds.Y, -1);
    // The rotation goes into the start angle, 30 degrees being pi / 6, while the corner is only
    // carried along with the centre. Turning the corner offset as well would distort the ellipse.
    EXPECT_NEAR(stairs->GetStartAngle(), start + kPi / 6, 1e-6);
    // the corner keeps its offset from the centre
    EXPECT_NEAR(stairs->GetStairsEndPoint().X - stairs->GetStairsStartPoint().X, 60.0, 1e-4);
    EXPECT_NEAR(stairs->GetStairsEndPoint().Y - stairs->GetStairsStartPoint().Y, 60.0, 1e-4);
}

TEST(StairsTransform, FlipsMirrorTheArcAndAScaleFollowsTheCorner)
{
    struct Row {
        REAL m11, m22;
        double expected;   // from start s = pi / 4, sweep w = pi / 2
    };
    // A mirror swaps the ends of the arc, and since the sweep stays positive the old end becomes
    // the new start. The arc from pi / 4 to 3 pi / 4 starts at pi - 3 pi / 4 = pi / 4 after a flip
    // in x, and at 2 pi - 3 pi / 4 = 5 pi / 4 after a flip in y.
    const Row rows[] = {{-1, 1, kPi - kPi / 4 - kPi / 2}, {1, -1, 2 * kPi - kPi / 4 - kPi / 2}};
    for (const Row& row : rows) {
        CStairsItem stairs;
        CStairsToolSettings s = Settings(STAIR_TYPE_SPIRAL);
        stairs.SetToolSettings(&s);
        stairs.SetSpiralParameters(kPi / 4, kPi / 2, PointF(100, 100), PointF(160, 160));
        stairs.CreateStairs(nullptr, nullptr);
        Matrix flip(row.m11, 0, 0, row.m22, 0, 0);
        stairs.Transform(&flip, false);
        EXPECT_NEAR(stairs.GetStartAngle(), row.expected, 1e-9);
        EXPECT_NEAR(stairs.GetSweepAngle(), kPi / 2, 1e-12);
        // The corner stays at +60 from the centre even when x is mirrored, so a flip does not turn
        // the reach negative.
        EXPECT_NEAR(stairs.GetStairsEndPoint().X - stairs.GetStairsStartPoint().X, 60.0, 1e-4);
    }
    CStairsItem scaled;
    CStairsToolSettings s = Settings(STAIR_TYPE_PLATFORM);
    scaled.SetToolSettings(&s);
    scaled.SetSpiralParameters(0, kPi, PointF(100, 100), PointF(160, 140));
    scaled.CreateStairs(nullptr, nullptr);
    Matrix twice(2, 0, 0, 2, 0, 0);
    scaled.Transform(&twice, false);
    EXPECT_TRUE(scaled.GetStairsStartPoint().Equals(PointF(200, 200)));
    EXPECT_TRUE(scaled.GetStairsEndPoint().Equals(PointF(320, 280)));
    RectF b;
    scaled.GetItemPath()->GetBounds(&b);
    // a circle of the smaller reach, 80, about the new centre
    EXPECT_NEAR(b.Width, 160.0, 0.5);
    EXPECT_NEAR(b.X, 120.0, 0.5);
}

TEST(StairsBounds, SpiralBoundsWithoutRailingsGrowFourTimesAsMuchVertically)
{
    auto spiral = Arc(STAIR_TYPE_SPIRAL, {100, 100}, {160, 160}, {150, 100}, {50, 100});
    const RectF tight = spiral->GetTightBounds(false);
    const RectF b = spiral->GetBounds(false);
    const double outline = spiral->properties.m_stepOutline.GetSize();   // 2
    EXPECT_NEAR(tight.X - b.X, outline, 1.0);
    EXPECT_NEAR(tight.Y - b.Y, 4 * outline, 1.0);
    EXPECT_NEAR(b.Height - tight.Height, 8 * outline, 1.0);
    // The box is widened to whole units, the left edge cut down and the height rounded up, which
    // is why the comparisons above allow a difference of 1.
    EXPECT_EQ(b.X, std::trunc(b.X));
    EXPECT_EQ(b.Height, std::ceil(b.Height));
    // with rotated the box of the unrotated item
    spiral->Rotate(45.0, PointF(0, 0), false, false);
    const RectF unturned = spiral->GetBounds(true);
    EXPECT_NEAR(unturned.Width, b.Width, 1.0);
    EXPECT_NEAR(unturned.Height, b.Height, 1.0);
}

TEST(StairsBounds, SegmentBoundsCoverTheWidenedRun)
{
    auto run = Stairs({{0, 0}, {100, 0}});
    const RectF b = run->GetBounds(false);
    // Size 40 + 4 outline sizes = 48 wide band, grown by outline + 1 = 3
    EXPECT_NEAR(b.Y, -27, 1.0);
    EXPECT_NEAR(b.Height, 54, 1.0);
    EXPECT_NEAR(b.X, -3, 1.0);
    EXPECT_NEAR(b.Width, 106, 1.0);
    // The factor is written as a float widened to double because 0.15f is not exactly 0.15, and
    // the exact comparison would notice the difference.
    EXPECT_DOUBLE_EQ(run->GetPenWidth(), 40 + 2 * double(0.15f) * 40);
}

// ---------------------------------------------------------------- hit tests and records

TEST(StairsHitTest, PointsInsideTheBandHit)
{
    auto run = Stairs({{0, 0}, {100, 0}});
    EXPECT_TRUE(run->ContainsPoint(PointF(50, 10), CAppData()));
    // The band reaches 20 to either side of the run, so an offset of 10 is inside and 25 is
    // outside.
    EXPECT_FALSE(run->ContainsPoint(PointF(50, 25), CAppData()));
    auto spiral = Arc(STAIR_TYPE_SPIRAL, {100, 100}, {160, 160}, {150, 100}, {50, 100});
    EXPECT_TRUE(spiral->ContainsPoint(PointF(100, 140), CAppData()));   // in the band below
    // The band covers radii 20 to 60, which leaves a hole at the centre.
    EXPECT_FALSE(spiral->ContainsPoint(PointF(100, 100), CAppData()));  // the centre
    EXPECT_EQ(run->PointFollow(PointF(0, 0), ITEM_STAIRS, nullptr), nullptr);
}

TEST(StairsRecords, SetPropertiesTakesChangedStairsRecordsOnly)
{
    auto run = Stairs({{0, 0}, {100, 0}});
    CStairsProperties same = run->properties;
    EXPECT_FALSE(run->SetProperties(&same));
    CStairsProperties wider = run->properties;
    wider.m_size = 60;
    EXPECT_TRUE(run->SetProperties(&wider));
    EXPECT_EQ(run->properties.m_size, 60);
    // The new size reaches the bounds: 60 + 4 * 2 is 68, and 3 on either side makes 74.
    EXPECT_NEAR(run->GetBounds(false).Height, 74, 1.0);
    // a locked item refuses
    wider.m_size = 80;
    run->propertiesLocked = true;
    EXPECT_FALSE(run->SetProperties(&wider));
    // The size from the earlier accepted change must survive, so a refusal may not copy part of
    // the record.
    EXPECT_EQ(run->properties.m_size, 60);
}
