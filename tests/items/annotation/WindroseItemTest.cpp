// Wind roses: reach, line families, the sector, the Border cut, circles, flips, corner scaling,
// records and storage.
#include <cmath>

#include <gtest/gtest.h>

#include "AnnotationTestSupport.h"
#include "items/annotation/WindroseItem.h"
#include "properties/annotation/LinkProperties.h"

using namespace Gdiplus;
using annotation_test::Canvas;

namespace {

// Written out because M_PI is not part of standard C++.
constexpr double kPi = 3.14159265358979323846;

// Only the size matters to a rose: its reach and the rectangle that cuts its lines are derived
// from it.
CMapProperties Map(int w, int h)
{
    CMapProperties map;
    map.m_size = wxSize(w, h);
    return map;
}

// A placed rose at the centre on a w x h map.
CWindroseItem Placed(PointF centre, int w = 1000, int h = 500)
{
    CWindroseItem rose;
    // The map has to be known before Create, as the reach comes from its diagonal. Create then
    // places the rose at the preview point.
    rose.SetMapProperties(Map(w, h));
    rose.SetPreviewPoint(centre);
    rose.Create();
    return rose;
}

// Edits a copy and hands it over through SetProperties, so the item compares the records and
// rebuilds its path when needed. Tests that write to rose.properties directly skip this and can
// only rely on what is worked out on demand.
void Apply(CWindroseItem& rose, const std::function<void(CWindroseProperties&)>& change)
{
    CWindroseProperties record = rose.properties;
    change(record);
    rose.SetProperties(&record);
}

// Each outline is fetched as a copy, changed and set back; without the setter call the change
// would be lost.
void HideCircles(CWindroseProperties& r)
{
    CPropertyOutline inner = r.GetInnerCircleLineProperties();
    inner.SetShow(false);
    r.SetInnerCircleLineProperties(inner);
    CPropertyOutline outer = r.GetOuterCircleLineProperties();
    outer.SetShow(false);
    r.SetOuterCircleLineProperties(outer);
}

// Zero degrees is to the right, and since y grows downwards, positive angles run clockwise: at 90
// degrees the point is straight below the centre.
PointF OnCircle(PointF c, double radius, double degrees)
{
    const double a = degrees * kPi / 180.0;
    return PointF(static_cast<REAL>(c.X + radius * std::cos(a)), static_cast<REAL>(c.Y + radius * std::sin(a)));
}

}  // namespace

TEST(WindroseItem, ReachIsTheMapDiagonalACustomLengthOrTheOuterCircle)
{
    CWindroseItem rose;
    rose.SetMapProperties(Map(1000, 500));
    // The diagonal: the square root of 1000² + 500² is about 1118.034. It reaches every edge from
    // any centre on the map.
    EXPECT_NEAR(rose.GetMaxSpread(), 1118.034, 1e-3);
    rose.properties.SetLineReach(WINDROSE_LINE_REACH_CUSTOM);
    EXPECT_DOUBLE_EQ(rose.GetMaxSpread(), 1000.0);
    rose.properties.SetLineReach(WINDROSE_LINE_REACH_MAP_EDGE);
    // The larger of the two counts: 1200 is beyond the diagonal, so the outer circle now sets the
    // reach.
    rose.properties.SetOuterRadius(1200);
    EXPECT_DOUBLE_EQ(rose.GetMaxSpread(), 1200.0);
    HideCircles(rose.properties);
    EXPECT_NEAR(rose.GetMaxSpread(), 1118.034, 1e-3) << "a hidden outer circle does not count";

    CWindroseItem placed = Placed(PointF(500, 250));
    EXPECT_NEAR(placed.FindCentroid(nullptr).X, 500, 0.5);
    EXPECT_NEAR(placed.FindCentroid(nullptr).Y, 250, 0.5);
    EXPECT_GT(placed.GetItemID(), 0);
    EXPECT_EQ(placed.GetPreviewPoint().X, -1.0f);
    EXPECT_TRUE(placed.boundingBox.IsValid());
}

TEST(WindroseItem, LevelsChooseTheLineFamilies)
{
    CWindroseItem rose = Placed(PointF(500, 250));
    // Each level adds the directions halfway between those already there, 4 + 4 + 8 + 16. A level
    // of -1 draws no lines, and a level above 3 adds nothing further.
    struct Case {
        int levels;
        size_t lines;
    } cases[] = {{0, 4}, {1, 8}, {2, 16}, {3, 32}, {-1, 0}, {4, 32}};
    for (const Case& c : cases) {
        rose.properties.SetCardinalLevels(c.levels);
        EXPECT_EQ(rose.GetRoseLines(PointF(500, 250), false).size(), c.lines) << c.levels;
    }
    rose.properties.SetCardinalLevels(0);
    // The cardinal lines point down, right, up and left from the inner circle's outer edge.
    const auto lines = rose.GetRoseLines(PointF(500, 250), false);
    EXPECT_NEAR(lines[0].start.Y, 250 + 50 + 1, 1e-3) << "inner radius plus half its pen";
    // The length is counted from the centre and not from the line's start at the inner circle.
    EXPECT_NEAR(lines[1].end.X, 500 + 1118.034, 1e-2);
    // The second argument asks for the lines used in hit testing, which begin at the radius
    // itself: 250 + 50 = 300.
    EXPECT_NEAR(rose.GetRoseLines(PointF(500, 250), true)[0].start.Y, 300, 1e-3) << "hits from the radius";
}

TEST(WindroseItem, SweepKeepsTheSectorAroundTheTurnedRightHandDirection)
{
    CWindroseItem rose = Placed(PointF(500, 250));
    rose.properties.SetSweepAngle(90);
    const auto lines = rose.GetRoseLines(PointF(500, 250), false);
    // All 32 directions are 11.25 degrees apart, and nine of them lie within 45 degrees of the
    // right: one cardinal line, the two at 45 degrees, two at 22.5 and four at 11.25 and 33.75.
    // The two on the limit are included.
    EXPECT_EQ(lines.size(), 1u + 2u + 2u + 4u);
    for (const auto& line : lines) {
        const double dx = line.end.X - line.start.X, dy = line.end.Y - line.start.Y;
        // dx over the length is the cosine of the angle to the right. The small slack is for the
        // two lines exactly on the limit.
        EXPECT_GE(dx / std::hypot(dx, dy), std::cos(kPi / 4) - 1e-6) << "within 45 degrees of the right";
    }
    // Turned by 90 degrees (clockwise on the map) the sector faces down.
    rose.rotationAngle = 90;
    // y grows downwards, so an end greater than the start means the line points down.
    for (const auto& line : rose.GetRoseLines(PointF(500, 250), false))
        EXPECT_GT(line.end.Y, line.start.Y);

    EXPECT_TRUE(CWindroseItem::IsAngleInRange(3.0, 1.0, 1.0)) << "an empty range is the full circle";
    // The angles are in radians. From 3.0 the range runs up to pi and on from -pi to -3.0, so -3.1
    // is inside and 0.0 is not.
    EXPECT_TRUE(CWindroseItem::IsAngleInRange(-3.1, 3.0, -3.0)) << "a range wrapping past pi";
    EXPECT_FALSE(CWindroseItem::IsAngleInRange(0.0, 3.0, -3.0));
    // The limits allow about a thousandth of a radian: 1.0009 passes and 1.0011 does not.
    EXPECT_TRUE(CWindroseItem::IsAngleInRange(1.0009, 0.0, 1.0));
    EXPECT_FALSE(CWindroseItem::IsAngleInRange(1.0011, 0.0, 1.0));
}

TEST(WindroseItem, CircleArcsStartAtTheAngleLessTheIntegerHalfSweep)
{
    // The arc starts at minus the sweep halved as an integer: 45 / 2 = 22, so it runs from -22 to
    // 23 and not from -22.5 to 22.5. That is why the samples for 45 are uneven, 21 inside and 26
    // outside. A full circle has no outside, and its empty samples are skipped below.
    struct Case {
        int sweep;
        double inside[2];
        double outside[2];
    } cases[] = {{90, {-43, 43}, {-48, 48}}, {45, {-20, 21}, {-25, 26}}, {360, {-170, 170}, {}}};
    for (const Case& c : cases) {
        CWindroseItem rose = Placed(PointF(300, 300), 600, 600);
        Apply(rose, [&](CWindroseProperties& r) {
            // With no lines and no inner circle, the outer circle is the only thing drawn; its
            // default radius of 250 fits on the canvas around (300, 300).
            r.SetCardinalLevels(-1);
            r.SetSweepAngle(c.sweep);
            CPropertyOutline inner = r.GetInnerCircleLineProperties();
            inner.SetShow(false);
            r.SetInnerCircleLineProperties(inner);
        });
        Canvas canvas(600, 600);
        rose.Draw(&canvas.graphics, false, false, 1.0);
        for (double a : c.inside) {
            const PointF p = OnCircle(PointF(300, 300), 250, a);
            EXPECT_GT(canvas.AlphaAt(int(std::lround(p.X)), int(std::lround(p.Y))), 0) << c.sweep << " at " << a;
        }
        if (c.sweep < 360)
            for (double a : c.outside) {
                const PointF p = OnCircle(PointF(300, 300), 250, a);
                EXPECT_EQ(canvas.AlphaAt(int(std::lround(p.X)), int(std::lround(p.Y))), 0) << c.sweep << " at " << a;
            }
    }
}

TEST(WindroseItem, BorderReachCutsAtTheBorderRectangle)
{
    CWindroseItem rose = Placed(PointF(500, 250));
    rose.properties.SetLineReach(WINDROSE_LINE_REACH_BORDER);
    rose.properties.SetCardinalLevels(0);
    auto lines = rose.GetRoseLines(PointF(500, 250), false);
    ASSERT_EQ(lines.size(), 4u);
    // Without border options the rectangle is the map itself.
    EXPECT_NEAR(lines[0].end.Y, 500, 1e-3) << "down to the map's bottom edge";
    EXPECT_NEAR(lines[1].end.X, 1000, 1e-3) << "right to the map's edge";

    CBorderOptions border;
    border.SetShowMargin(true);
    border.SetXMargin(20);
    border.SetYMargin(30);
    border.SetShowBorderLine(false);
    rose.SetBorderOptions(border, true);
    lines = rose.GetRoseLines(PointF(500, 250), false);
    // Each axis has its own margin: 500 - 30 - 2 = 468 downwards and 1000 - 20 - 2 = 978 to the
    // right.
    EXPECT_NEAR(lines[0].end.Y, 500 - 30 - 2, 1e-3) << "the margin plus 2 without a border line";
    EXPECT_NEAR(lines[1].end.X, 1000 - 20 - 2, 1e-3);
    border.SetShowBorderLine(true);
    border.SetBorderLineSize(6);
    rose.SetBorderOptions(border, true);
    // A shown border line replaces the fixed 2 with its own size: 1000 - 20 - 6 = 974.
    EXPECT_NEAR(rose.GetRoseLines(PointF(500, 250), false)[1].end.X, 1000 - 20 - 6, 1e-3);

    // A start outside the rectangle draws nothing.
    EXPECT_TRUE(rose.GetRoseLines(PointF(10, 10), false).empty());
}

TEST(WindroseItem, BorderReachWithTheBorderHiddenHitsBeyondTheMapEdge)
{
    CWindroseItem rose = Placed(PointF(500, 250));
    // No border options are given here. Hit testing then uses the whole reach, up to 500 + 1118 =
    // 1618 on the right, although the drawn lines end at the map's edge.
    Apply(rose, [](CWindroseProperties& r) {
        r.SetLineReach(WINDROSE_LINE_REACH_BORDER);
        r.SetCardinalLevels(0);
    });
    EXPECT_TRUE(rose.ContainsPoint(PointF(1100, 250), CAppData())) << "on the right line's continuation";
    EXPECT_TRUE(rose.ContainsPoint(PointF(500 + 250, 252), CAppData())) << "on the outer circle";
    // About 215 px from the centre: between the circles of 50 and 250 and well away from the four
    // cardinal lines.
    EXPECT_FALSE(rose.ContainsPoint(PointF(700, 330), CAppData()));

    CBorderOptions border;
    border.SetShowMargin(true);
    rose.SetBorderOptions(border, true);
    EXPECT_FALSE(rose.ContainsPoint(PointF(1100, 250), CAppData())) << "cut at the shown border";
}

TEST(WindroseItem, FlipsTurnTheAngle)
{
    // Mirroring left to right turns an angle a into 180 - a, here 150; mirroring top to bottom
    // turns it into 360 - a, here 330.
    struct Case {
        REAL m11, m22;
        double angle;
    } cases[] = {{-1, 1, 150}, {1, -1, 330}};
    for (const Case& c : cases) {
        CWindroseItem rose = Placed(PointF(500, 250));
        rose.rotationAngle = 30;
        Matrix flip(c.m11, 0, 0, c.m22, 0, 0);
        rose.Transform(&flip, false);
        EXPECT_DOUBLE_EQ(rose.GetRotationAngle(), c.angle);
    }
}

TEST(WindroseItem, ScalingKeepsTheCentreAndSetsTheCustomLength)
{
    // The large map leaves room on all sides, and with the circles hidden the lines alone decide
    // the bounds from which the new length is taken.
    CWindroseItem rose = Placed(PointF(500, 500), 2000, 2000);
    Apply(rose, [](CWindroseProperties& r) {
        HideCircles(r);
        r.SetLineReach(WINDROSE_LINE_REACH_CUSTOM);
        r.SetCustomLineLength(400);
    });
    Matrix half;
    half.Scale(0.5f, 0.5f);
    rose.Transform(&half, false);
    // The length is read from the scaled bounds and not computed as 400 * 0.5, so it comes out
    // slightly above 200.
    EXPECT_NEAR(rose.properties.GetCustomLineLength(), 200 + 2.5, 2.0) << "half the tight bounds' height";
    EXPECT_NEAR(rose.FindCentroid(nullptr).X, 500, 1.0) << "the rose keeps its centre";

    // Dragging the bottom-right handle inwards shrinks the reach, never below 100.
    rose.scaleType = SCALE_BOTTOM_RIGHT;
    const PointF c = rose.FindCentroid(nullptr);
    // The second point is 150 px beyond the centre, on the side away from the handle. Even so the
    // length stops at the minimum of 100 and the rose stays where it is.
    rose.Scale(PointF(c.X + 200, c.Y + 200), PointF(c.X - 150, c.Y - 150), false, true, false);
    EXPECT_NEAR(rose.properties.GetCustomLineLength(), 100.0, 0.5);
    EXPECT_NEAR(rose.GetMaxSpread(), 100.0, 0.5);
    EXPECT_NEAR(rose.FindCentroid(nullptr).X, c.X, 0.5);
}

TEST(WindroseItem, ScalingANoReachRoseChangesNothing)
{
    CWindroseItem rose = Placed(PointF(500, 500), 2000, 2000);
    Apply(rose, [](CWindroseProperties& r) {
        HideCircles(r);
        r.SetLineReach(WINDROSE_LINE_REACH_CUSTOM);
        // With a length of 0 and no circles there is no extent from which to take a scale factor.
        // The length has to stay 0, without being raised to the minimum of 100, and the reach must
        // remain a finite number.
        r.SetCustomLineLength(0);
    });
    const int points = rose.rosePath->GetPointCount();
    rose.scaleType = SCALE_BOTTOM_RIGHT;
    rose.Scale(PointF(510, 510), PointF(600, 600), false, false, false);
    EXPECT_EQ(rose.properties.GetCustomLineLength(), 0.0);
    EXPECT_EQ(rose.rosePath->GetPointCount(), points);
    EXPECT_TRUE(std::isfinite(rose.GetMaxSpread()));
}

TEST(WindroseItem, RecordsRebuildThePathOnlyWhenTheReachChanges)
{
    CWindroseItem rose = Placed(PointF(500, 250));
    RectF before;
    rose.rosePath->GetBounds(&before);

    CWindroseProperties named = rose.properties;
    named.m_name.SetName(wxT("North"));
    EXPECT_TRUE(rose.SetProperties(&named));
    EXPECT_EQ(rose.properties.m_name.GetName(), wxT("North"));

    Apply(rose, [](CWindroseProperties& r) {
        CPropertyOutline line = r.GetCardinalLineProperties(0);
        line.SetColor(Color(255, 200, 0, 0));
        r.SetCardinalLineProperties(0, line);
    });
    EXPECT_EQ(rose.properties.GetCardinalLineProperties(0).GetColor().GetR(), 200);
    RectF after;
    rose.rosePath->GetBounds(&after);
    // Compared after both the name and the colour have changed, so neither of them may have moved
    // the path.
    EXPECT_TRUE(after.Equals(before)) << "a colour keeps the path";

    Apply(rose, [](CWindroseProperties& r) {
        r.SetLineReach(WINDROSE_LINE_REACH_CUSTOM);
        r.SetCustomLineLength(300);
    });
    rose.rosePath->GetBounds(&after);
    // 300 px to either side of the centre make 600, starting at 500 - 300 = 200. The outer
    // circle's 250 stays within that.
    EXPECT_NEAR(after.Width, 600, 1.0);
    EXPECT_NEAR(after.X, 200, 1.0) << "around the same centre";

    CWindroseProperties same = rose.properties;
    EXPECT_FALSE(rose.SetProperties(&same));
    // A record of another type is refused with false, not converted.
    CLinkProperties foreign;
    EXPECT_FALSE(rose.SetProperties(&foreign));
    rose.propertiesLocked = true;
    CWindroseProperties sweep = rose.properties;
    // The sweep differs from the current one, so false here means the lock and not an equal
    // record.
    sweep.SetSweepAngle(90);
    EXPECT_FALSE(rose.SetProperties(&sweep));
}

namespace {

// A new rose has three levels and a custom length of 1000, so with 2 and 320 a field that was lost
// in storage would show up as its default.
CWindroseItem StoredRose()
{
    CWindroseItem rose = Placed(PointF(400, 300));
    rose.rotationAngle = 15;
    Apply(rose, [](CWindroseProperties& r) {
        r.SetSweepAngle(120);
        r.SetCardinalLevels(2);
        r.SetLineReach(WINDROSE_LINE_REACH_CUSTOM);
        r.SetCustomLineLength(320);
    });
    return rose;
}

// The path is checked only for being present and centred at (400, 300), which holds whether a form
// stores it or has it rebuilt on loading.
void ExpectSameRose(CWindroseItem& loaded, const char* form)
{
    EXPECT_EQ(loaded.GetRotationAngle(), 15) << form;
    EXPECT_EQ(loaded.properties.GetSweepAngle(), 120) << form;
    EXPECT_EQ(loaded.properties.GetCardinalLevels(), 2) << form;
    EXPECT_EQ(loaded.properties.GetCustomLineLength(), 320) << form;
    EXPECT_GT(loaded.rosePath->GetPointCount(), 0) << form;
    EXPECT_NEAR(loaded.FindCentroid(nullptr).X, 400, 0.5) << form;
    EXPECT_NEAR(loaded.FindCentroid(nullptr).Y, 300, 0.5) << form;
}

}  // namespace

TEST(WindroseItem, RoundTripsInEveryFormAndTheFixedFile)
{
    CWindroseItem rose = StoredRose();
    annotation_test::ExpectItemRoundTrips<CWindroseItem>(rose, ExpectSameRose);
    annotation_test::ExpectFixedXml<CWindroseItem>(rose, "WindroseItem.xml",
                                                   [](CWindroseItem& loaded) { ExpectSameRose(loaded, "fixed"); });
}

TEST(WindroseItem, MovesByItsCentreAndPreviewsAtTheMouse)
{
    CWindroseItem rose = Placed(PointF(500, 250));
    // The position is the rose's centre, not the corner of its bounds.
    rose.SetPosition(PointF(300, 100), false);
    EXPECT_NEAR(rose.FindCentroid(nullptr).X, 300, 0.5);
    EXPECT_NEAR(rose.FindCentroid(nullptr).Y, 100, 0.5);

    CWindroseItem temporary;
    temporary.SetMapProperties(Map(400, 300));
    // Never created: a preview point alone makes the rose a preview that can be drawn.
    temporary.SetPreviewPoint(PointF(100, 100));
    EXPECT_TRUE(temporary.IsPreview(CToolSettings()));
    Canvas canvas(200, 200);
    // At zoom 0.5 the mouse at (100, 100) falls on device pixel (50, 50), the middle of the
    // preview bounds.
    temporary.Draw(&canvas.graphics, true, false, 0.5);
    EXPECT_NEAR(temporary.previewBounds.X + temporary.previewBounds.Width / 2, 50, 2.0) << "around the mouse, scaled";
    EXPECT_GT(canvas.AlphaAt(50, 80), 0) << "the cardinal line up from the mouse";
    // Reset has to drop the preview point too; otherwise the rose would still count as a preview.
    temporary.Reset();
    EXPECT_FALSE(temporary.IsPreview(CToolSettings()));
    EXPECT_EQ(temporary.rosePath->GetPointCount(), 0);
}
