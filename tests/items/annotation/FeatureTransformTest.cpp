// Feature transforms: rotate-handle drags with angle snap, corner drags within the scale limits,
// cursors turned with the item, matrix transforms with and without art scaling, and fills
// keeping their placements only over pure translations.
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "items/annotation/FeatureItem.h"

using namespace Gdiplus;

namespace {

// A single 40 x 20 feature at (100, 100) (no library: the size is set directly).
void MakeSingle(CFeatureItem& item, double scale = 1.0)
{
    // The size is the unscaled 40 x 20 and m_scale multiplies it, so a scale of 7 gives a box of
    // 280 x 140 with its top-left corner still at (100, 100).
    item.SetSize(PointF(40, 20));
    item.properties.m_scale = scale;
    item.SetPosition(PointF(100, 100), false);
}

// The rotate-handle drag by the given degrees about the centroid.
void DragBy(CFeatureItem& item, double degrees)
{
    // The pointer starts 50 to the right of the centroid and ends on the circle of that radius, so
    // the angle swept is the one asked for. As y grows downwards, positive degrees turn clockwise
    // on the screen.
    const PointF c = item.FindCentroid(nullptr);
    const double r = degrees * M_PI / 180.0;
    item.Rotate(PointF(c.X + 50, c.Y), PointF(static_cast<REAL>(c.X + 50 * std::cos(r)),
                                              static_cast<REAL>(c.Y + 50 * std::sin(r))), true);
}

}  // namespace

TEST(FeatureTransform, SnappedRotationDragsMoveInWholeFifteens)
{
    struct Case { double drag; double expected; };
    // With shift held the turn is cut towards zero to a multiple of 15, not rounded to the nearest
    // one: 14 gives 0 and 44 gives 30. The negative drag tells this from rounding down: -44
    // becomes -30, reported as 330, where rounding down would give -45 and 315.
    for (const Case& c : {Case{14, 0}, Case{44, 30}, Case{-44, 330}}) {
        CFeatureItem item;
        MakeSingle(item);
        item.WriteAppData().m_bShiftDown = true;
        const PointF before = item.GetPosition();
        DragBy(item, c.drag);
        EXPECT_NEAR(c.expected, item.GetRotationAngle(), 1e-6) << c.drag;
        EXPECT_EQ(before, item.GetPosition()) << "the box turns about the image centre";
    }
}

TEST(FeatureTransform, RotatingBy370LeavesTen)
{
    CFeatureItem item;
    MakeSingle(item);
    // The point (0, 0) has no effect here: turning about it would move the box, whose own centre
    // is (120, 110). The angle is brought back into one turn, 370 - 360 = 10.
    item.Rotate(370.0, PointF(0, 0), false, false);
    EXPECT_NEAR(10.0, item.GetRotationAngle(), 1e-9);
    EXPECT_EQ(PointF(100, 100), item.GetPosition()) << "turned about its own centre";
}

TEST(FeatureTransform, ACornerDragStopsAtScaleEightWithTheOppositeCornerFixed)
{
    CFeatureItem item;
    MakeSingle(item, 7.0);  // 280 x 140 at (100, 100)
    item.scaleType = SCALE_BOTTOM_RIGHT;
    // The corner is pulled out by 280 and 140, one whole box, which asks for 7 x 2 = 14, and the
    // limit holds that at 8.
    item.Scale(PointF(380, 240), PointF(660, 380), false, true, false);
    EXPECT_DOUBLE_EQ(8.0, item.GetFeatureProperties().m_scale);
    EXPECT_NEAR(100.0f, item.GetPosition().X, 0.01f);
    EXPECT_NEAR(100.0f, item.GetPosition().Y, 0.01f);

    // Dragging the top-left corner keeps the bottom-right one.
    CFeatureItem other;
    MakeSingle(other, 1.0);
    other.scaleType = SCALE_TOP_LEFT;
    // Pulling 20 to the left over a width of 40 gives the 0.5, although the pointer does not move
    // vertically. The box grows to 60 x 30, so its position must go to (80, 90) for the
    // bottom-right corner to stay at (140, 120).
    other.Scale(PointF(100, 100), PointF(80, 100), false, true, false);  // d = 0.5
    EXPECT_DOUBLE_EQ(1.5, other.GetFeatureProperties().m_scale);
    EXPECT_NEAR(140.0f, other.GetPosition().X + 40 * 1.5f, 0.01f);
    EXPECT_NEAR(120.0f, other.GetPosition().Y + 20 * 1.5f, 0.01f);
}

TEST(FeatureTransform, AZeroSizedBoxOrAnUnusableFactorLeavesTheScale)
{
    CFeatureItem missing;  // art never found: a box of no size
    missing.SetPosition(PointF(10, 10), false);
    missing.scaleType = SCALE_BOTTOM_RIGHT;
    // A drag of 40 measured against a width of 0 gives no finite factor, so the scale has to keep
    // its starting value.
    missing.Scale(PointF(10, 10), PointF(50, 50), false, true, false);
    EXPECT_DOUBLE_EQ(1.0, missing.GetFeatureProperties().m_scale);

    for (float factor : {0.0f, -2.0f, std::numeric_limits<float>::infinity()}) {
        CFeatureItem item;
        MakeSingle(item);
        Matrix m(factor, 0, 0, factor, 0, 0);
        item.TransformWithScale(&m, false);
        EXPECT_DOUBLE_EQ(1.0, item.GetFeatureProperties().m_scale) << factor;
    }
    // A usable factor sent through the same call does take effect, so the refusals above come from
    // the factors themselves. The centre goes through the matrix too, from (120, 110) to (240,
    // 220).
    CFeatureItem item;
    MakeSingle(item);
    Matrix twice(2, 0, 0, 2, 0, 0);
    item.TransformWithScale(&twice, false);
    EXPECT_DOUBLE_EQ(2.0, item.GetFeatureProperties().m_scale);
    EXPECT_EQ(PointF(240, 220), item.FindCentroid(nullptr));
}

TEST(FeatureTransform, CombinedScalingDoublesSizesWithinTheLimit)
{
    CFeatureItem item;
    item.SetFeatureType(FEATURE_TYPE_COMBINED);
    CFeatureProperties small, large;
    large.m_scale = 6.0;
    item.AddToCombined(PointF(10, 10), 0.0, &small);
    item.AddToCombined(PointF(30, 10), 0.0, &large);
    item.SetSize(PointF(50, 30));
    item.SetPosition(PointF(10, 10), false);
    Matrix twice(2, 0, 0, 2, 0, 0);
    item.TransformWithScale(&twice, false);
    // The group's own size doubles in full even though its second member is held back: the limit
    // applies to each member's scale, 6 x 2 = 12 becoming 8, while the first goes from 1 to 2.
    EXPECT_EQ(PointF(100, 60), item.GetSize());
    EXPECT_DOUBLE_EQ(2.0, item.placementProperties[0].m_scale);
    EXPECT_DOUBLE_EQ(8.0, item.placementProperties[1].m_scale);
    EXPECT_EQ(PointF(20, 20), item.placementPoints[0]) << "art missing: the member moves as a point";
}

TEST(FeatureTransform, CursorsTurnWithTheItem)
{
    CFeatureItem item;
    MakeSingle(item);
    item.WriteAppData().m_zoomToolSettings.ZoomFactor = 1.0;
    // Starts as true so that the check below shows the call itself clearing it.
    bool over = true;
    EXPECT_EQ(4, item.ProcessTransformEditMouseOver(PointF(140, 100), &over));
    EXPECT_FALSE(over);
    item.Rotate(45.0, PointF(0, 0), false, false);
    std::vector<PointF> corners;
    // The corners are asked for at the item's angle, which puts the pointer on the turned box and
    // not on the old corner at (140, 100).
    item.boundingBox.GetCorners(&corners, item.GetRotationAngle());
    ASSERT_GE(corners.size(), 2u);
    EXPECT_EQ(3, item.ProcessTransformEditMouseOver(corners[1], &over));
}

TEST(FeatureTransform, FillsKeepPlacementsOnlyOverPureTranslations)
{
    auto make = [](CFeatureItem& fill) {
        fill.SetFeatureType(FEATURE_TYPE_FILL);
        fill.featurePath->AddRectangle(RectF(0, 0, 100, 50));
        fill.SetSize(PointF(20, 10));
        fill.properties.m_fillType = FEATURE_FILL_TYPE_TILE;
        fill.EnsurePlacements();
        // Placements must exist before the transform, or finding none afterwards would prove
        // nothing. A failed ASSERT leaves only this lambda, which has to return void for it to
        // compile.
        ASSERT_FALSE(fill.placementPoints.empty());
    };
    CFeatureItem moved;
    make(moved);
    Matrix shift;
    shift.Translate(30, 40);
    moved.Transform(&shift, false);
    EXPECT_FALSE(moved.placementPoints.empty());

    CFeatureItem turned;
    make(turned);
    // The turn is about the middle of the 100 x 50 path, so the placements go even when the
    // shape's centre stays in place.
    turned.Rotate(30.0, PointF(50, 25), false, true);
    EXPECT_TRUE(turned.placementPoints.empty());

    CFeatureItem scaled;
    make(scaled);
    Matrix twice(2, 0, 0, 2, 0, 0);
    scaled.Transform(&twice, false);
    EXPECT_TRUE(scaled.placementPoints.empty());
}

TEST(FeatureTransform, FlippingTogglesTheRecordsFlips)
{
    CFeatureItem item;
    MakeSingle(item);
    item.Flip(true, true);
    EXPECT_TRUE(item.GetFeatureProperties().m_flipH);
    EXPECT_TRUE(item.GetFeatureProperties().m_flipV);
    // A true argument toggles its flip instead of setting it, so the second horizontal flip undoes
    // the first.
    item.Flip(true, false);
    EXPECT_FALSE(item.GetFeatureProperties().m_flipH);
    // The box spans x from 100 to 140: a rectangle starting at 140 shares only an edge with it,
    // and one starting at 139 overlaps it by one unit.
    EXPECT_FALSE(item.AreBoundsOverlapping(RectF(140, 100, 10, 10))) << "touching only";
    EXPECT_TRUE(item.AreBoundsOverlapping(RectF(139, 100, 10, 10)));
}
