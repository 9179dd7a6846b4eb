// Fractal offset arrays, the ring of variants, fractal segments along lines and curves, and
// the three fractal editing actions with their segment walk.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "items/ItemPathTestSupport.h"

using namespace itempath;

namespace {

// A closed square of side 200 whose four sides (the closing one included) are fractal segments
// between the click nodes, as the landmass tool draws one.
void BuildFractalSquare(CFakePathItem& item, int factor = 5)
{
    // The corners run round the square without repeating the first one, so the code below must
    // supply the side from (0, 200) back to (0, 0) itself.
    const std::vector<PointF> nodes{PointF(0, 0), PointF(200, 0), PointF(200, 200), PointF(0, 200)};
    const CToolSettings pen = FractalPen(factor);
    item.path.Reset();
    for (size_t i = 0; i < nodes.size(); ++i) {
        // A new ring before each side gives it its own offsets. Without it the four sides would be
        // drawn from the same array and have the same shape.
        item.ReRollFractalArray(factor, FRACTAL_ROLL_NEW);
        // The remainder wraps the last side: for i = 3 it runs from nodes[3] to nodes[0]. With
        // factor 5 each side has 33 points and shares its joints, so the path holds 4 * 32 + 1 =
        // 129 points.
        item.AddFractalSegment(&item.path, nodes[i], nodes[(i + 1) % nodes.size()], pen, 1.0);
    }
    // The last point already lies on the first, so closing adds no point and only flags that last
    // point. The tests count on index 128 being the closing end.
    item.path.CloseFigure();
    item.clickPath->Reset();
    // The click path holds just the four corners, with no fifth one for the closing side. A closed
    // item has to pair the last node with the first when it walks them.
    item.clickPath->AddLines(nodes.data(), INT(nodes.size()));
}

// An open outline through the nodes, each gap a fractal segment.
void BuildFractalLine(CFakePathItem& item, const std::vector<PointF>& nodes, int factor = 5)
{
    item.path.Reset();
    // Written as i + 1 < size so that an empty node list does not wrap the unsigned count. Five
    // nodes give four gaps and, at factor 5, 4 * 32 + 1 = 129 points, with node k at index 32 * k.
    for (size_t i = 0; i + 1 < nodes.size(); ++i) {
        item.ReRollFractalArray(factor, FRACTAL_ROLL_NEW);
        item.AddFractalSegment(&item.path, nodes[i], nodes[i + 1], FractalPen(factor), 1.0);
    }
    item.clickPath->Reset();
    item.clickPath->AddLines(nodes.data(), INT(nodes.size()));
}

// RefracterizeSegment takes its range from the selected indexes, so an edit of the whole outline
// must leave them at -1. An index left behind would make the next edit act on one segment instead
// of the outline.
void ExpectAllSelectionIndexesCleared(const CItem& item)
{
    EXPECT_EQ(item.selectedSegmentStart, -1);
    EXPECT_EQ(item.selectedSegmentEnd, -1);
    EXPECT_EQ(item.subpathSegmentStart, -1);
    EXPECT_EQ(item.subpathSegmentEnd, -1);
    EXPECT_EQ(item.selectedPointSubpath, -1);
}

} // namespace

// ---------------------------------------------------------------- offset arrays

TEST(FractalArray, FactorGivesTwoToTheFactorPlusOneValuesWithZeroEndsInsideHalf)
{
    // A fixed seed gives std::rand the same sequence on each run.
    std::srand(7);
    CFakePathItem item;
    struct Case {
        int passes;
        size_t size;
    };
    // Each pass doubles the gaps between values: 3 passes give 8 gaps and 9 values, 8 passes give
    // 257. A negative count behaves as 0 and leaves just the two zero ends.
    for (const Case c : {Case{-3, 2}, Case{0, 2}, Case{1, 3}, Case{3, 9}, Case{5, 33}, Case{8, 257}}) {
        std::vector<double> a;
        item.RollFractalArray(&a, c.passes);
        ASSERT_EQ(a.size(), c.size) << "passes " << c.passes;
        EXPECT_EQ(a.front(), 0.0);
        EXPECT_EQ(a.back(), 0.0);
        for (double v : a) {
            // The bounds are strict. As offsets are later multiplied by the segment's length, a
            // point stays less than half that length away from the straight line.
            EXPECT_GT(v, -0.5);
            EXPECT_LT(v, 0.5);
        }
    }
}

TEST(FractalArray, AnOversizedFactorIsBoundedSoMemoryIsNotExhausted)
{
    CFakePathItem item;
    std::vector<double> a;
    item.RollFractalArray(&a, 40);
    // Forty passes are cut to 16, which gives 65,537 values, about half a megabyte of doubles. Two
    // to the fortieth values would need some eight terabytes.
    EXPECT_EQ(a.size(), (size_t(1) << 16) + 1);
    EXPECT_EQ(a.back(), 0.0);
}

// ---------------------------------------------------------------- the ring of variants

TEST(FractalRing, StepsForwardToFiveVariantsThenOverwritesTheOldestAndStepsBackToTheNewest)
{
    CFakePathItem item;
    item.ReRollFractalArray(5, FRACTAL_ROLL_NEW);
    ASSERT_EQ(item.fractalSets.size(), 1u);
    EXPECT_EQ(item.fractalSets[0].size(), 1u);
    EXPECT_EQ(item.fractalSetIndex, 0);
    // While the shown variant is also the newest, a step forward rolls another one and appends it,
    // so index, newest and count grow together until there are five.
    for (int i = 1; i <= 4; ++i) {
        item.ReRollFractalArray(5, FRACTAL_ROLL_NEXT);
        EXPECT_EQ(item.fractalSetIndex, i);
        EXPECT_EQ(item.newestFractalSet, i);
        EXPECT_EQ(item.fractalSets.size(), size_t(i) + 1);
    }
    // This has to be a copy: the next step rolls slot 0 anew, and a reference would then compare
    // the slot with itself.
    const std::vector<std::vector<double>> oldest = item.fractalSets[0];
    item.ReRollFractalArray(5, FRACTAL_ROLL_NEXT);
    // The step from index 4 wraps to 0 and the list stays at five. Slot 0 is now the newest
    // variant and slot 1 the oldest.
    EXPECT_EQ(item.fractalSetIndex, 0);
    EXPECT_EQ(item.newestFractalSet, 0);
    EXPECT_EQ(item.fractalSets.size(), 5u);
    EXPECT_NE(item.fractalSets[0], oldest) << "the oldest variant is rolled anew";

    // Going back from slot 0 wraps to 4 and then counts down. It halts at 1, the oldest, because
    // one more step would land on the newest variant in slot 0 again.
    for (int expected : {4, 3, 2, 1, 1, 1}) {
        item.ReRollFractalArray(5, FRACTAL_ROLL_PREVIOUS);
        EXPECT_EQ(item.fractalSetIndex, expected);
    }
}

TEST(FractalRing, BackOnOneVariantAndUnknownRollsChangeNothing)
{
    CFakePathItem item;
    item.ReRollFractalArray(5, FRACTAL_ROLL_NEW);
    // The whole ring is copied, so the comparison at the end also notices an array that was rolled
    // again in place, not just a changed count.
    const auto sets = item.fractalSets;
    item.ReRollFractalArray(5, FRACTAL_ROLL_PREVIOUS);
    // The cast makes a roll type that none of the named values used here stands for; such a value
    // must leave both the index and the arrays alone.
    item.ReRollFractalArray(5, FractalRollType(7));
    EXPECT_EQ(item.fractalSetIndex, 0);
    EXPECT_EQ(item.fractalSets, sets);
}

TEST(FractalRing, ForwardFromAnOlderVariantShowsTheFollowingOneAgainWithoutRolling)
{
    CFakePathItem item;
    item.ReRollFractalArray(5, FRACTAL_ROLL_NEW);
    item.ReRollFractalArray(5, FRACTAL_ROLL_NEXT);
    item.ReRollFractalArray(5, FRACTAL_ROLL_NEXT);
    item.ReRollFractalArray(5, FRACTAL_ROLL_PREVIOUS);
    // Two steps forward reach index 2 and one back gives 1, while the newest variant remains 2.
    // That gap between shown and newest is what the next step depends on.
    ASSERT_EQ(item.fractalSetIndex, 1);
    const auto sets = item.fractalSets;
    item.ReRollFractalArray(5, FRACTAL_ROLL_NEXT);
    EXPECT_EQ(item.fractalSetIndex, 2);
    EXPECT_EQ(item.newestFractalSet, 2);
    // Equal arrays show that the step only moved the index. A variant the user stepped back from
    // can therefore be seen again unchanged.
    EXPECT_EQ(item.fractalSets, sets);
}

TEST(FractalRing, AnEmptyRingStepsAsANewRing)
{
    CFakePathItem item;
    // With no variant to step from, the forward step starts the ring: one variant at index 0 with
    // one array, whose 9 values follow from factor 3.
    item.ReRollFractalArray(3, FRACTAL_ROLL_NEXT);
    ASSERT_EQ(item.fractalSets.size(), 1u);
    EXPECT_EQ(item.fractalSets[0][0].size(), 9u);
    EXPECT_EQ(item.fractalSetIndex, 0);
}

// ---------------------------------------------------------------- fractal segments

TEST(FractalSegment, FirstSegmentRollsARingOf33ValuesAndItsEndsAreExact)
{
    CFakePathItem item;
    GraphicsPath path;
    const PointF a(10.3f, 20.7f), b(250.1f, 80.9f);
    // The ring is still empty here, so the call itself has to roll one. Tension 0 asks for a
    // polyline, which keeps one path point for each array value; a spline would put control points
    // in between.
    item.AddFractalSegment(&path, a, b, FractalPen(5, 0.0), 1.0);

    ASSERT_EQ(item.fractalSets.size(), 1u);
    ASSERT_EQ(item.fractalSets[0].size(), 1u);
    const std::vector<double>& u = item.fractalSets[0][0];
    ASSERT_EQ(u.size(), 33u);
    const PathSnapshot d = Read(&path);
    ASSERT_EQ(d.size(), 33u);
    EXPECT_TRUE(Same(d.points.front(), a));
    EXPECT_TRUE(Same(d.points.back(), b));
    // The length is about 247.2, so an array value of 0.1 puts its point about 24.7 pixels off the
    // line.
    const double length = Distance(a, b);
    for (size_t k = 0; k < d.size(); ++k) {
        EXPECT_EQ(d.types[k], k == 0 ? S : L);
        // Each offset is the array value times the segment's length, across the segment.
        EXPECT_NEAR(Offset(a, b, d.points[k]), u[k] * length, 1e-3);
    }
}

TEST(FractalSegment, TensionAbove009DrawsASplineThroughTheSameEnds)
{
    struct Case {
        double tension;
        size_t points;
        BYTE type;
    };
    // The value 0.09 itself still gives a polyline. Above it, 33 knots become a spline with three
    // path points for each of the 32 gaps plus the start: 3 * 32 + 1 = 97.
    for (const Case c : {Case{0.09, 33, L}, Case{0.1, 97, B}, Case{0.5, 97, B}}) {
        CFakePathItem item;
        GraphicsPath path;
        const PointF a(0, 0), b(300, 100);
        item.AddFractalSegment(&path, a, b, FractalPen(5, c.tension), 1.0);
        const PathSnapshot d = Read(&path);
        ASSERT_EQ(d.size(), c.points) << "tension " << c.tension;
        // Point 0 is a start point in either form, so point 1 is the first whose type tells a line
        // from a Bezier curve.
        EXPECT_EQ(d.types[1], c.type);
        EXPECT_TRUE(Same(d.points.front(), a));
        EXPECT_TRUE(Same(d.points.back(), b));
    }
}

TEST(FractalSegment, FactorZeroIsTheStraightSegmentAndAZeroLengthOneHasNoOffset)
{
    CFakePathItem item;
    GraphicsPath straight;
    // Factor 0 yields an array of two zeros, so only the two ends are left and the segment is a
    // plain line.
    item.AddFractalSegment(&straight, PointF(5, 5), PointF(90, 40), FractalPen(0), 1.0);
    const PathSnapshot d = Read(&straight);
    ASSERT_EQ(d.size(), 2u);
    EXPECT_TRUE(Same(d.points[1], PointF(90, 40)));

    CFakePathItem dot;
    GraphicsPath point;
    // Equal ends give a segment without a direction. Dividing by its length of 0 would produce NaN
    // coordinates, which is why each point is tested for being finite as well as for its place.
    dot.AddFractalSegment(&point, PointF(7, 9), PointF(7, 9), FractalPen(5), 1.0);
    const PathSnapshot p = Read(&point);
    ASSERT_FALSE(p.points.empty());
    for (const PointF& q : p.points) {
        EXPECT_TRUE(std::isfinite(q.X) && std::isfinite(q.Y));
        EXPECT_TRUE(Same(q, PointF(7, 9)));
    }
}

TEST(FractalSegment, AutoScalesOffsetsWithTheSegmentWhileAmplitudeStaysInPixels)
{
    CFakePathItem item;
    // Rolling first matters: the calls below then read the same array, so their results differ by
    // scale and amplitude alone and can be compared point by point.
    item.ReRollFractalArray(5, FRACTAL_ROLL_NEW);
    item.previewPoints = {PointF(10, 10), PointF(110, 60)};

    GraphicsPath once, twice;
    item.AddFractalSegments(&once, FractalPen(5, 0.0, true), 1.0);
    item.AddFractalSegments(&twice, FractalPen(5, 0.0, true), 2.0);
    const PathSnapshot d1 = Read(&once), d2 = Read(&twice);
    ASSERT_EQ(d1.size(), 33u);
    ASSERT_EQ(d2.size(), 33u);
    double largest = 0.0;
    for (size_t k = 0; k < d1.size(); ++k) {
        const double o1 = Offset(PointF(10, 10), PointF(110, 60), d1.points[k]);
        // The scale also applies to the preview points, so at 2.0 the segment runs from (20, 20)
        // to (220, 120). Offsets have to be measured from that line.
        const double o2 = Offset(PointF(20, 20), PointF(220, 120), d2.points[k]);
        // The segment grows from about 111.8 to 223.6 pixels and, with auto on, its offsets double
        // with it.
        EXPECT_NEAR(o2, 2.0 * o1, 1e-3);
        largest = std::max(largest, std::fabs(o1));
    }
    // Guards the loop above: if the offsets were all zero, the doubling check would pass without
    // showing anything.
    EXPECT_GT(largest, 0.0);

    // Auto off: offsets are "Amplitude" pixels whatever the scale of AddFractalSegments.
    GraphicsPath fixed1, fixed2;
    CToolSettings pen = FractalPen(5, 0.0, false);
    pen.FractalAmplitude = 12;
    item.AddFractalSegments(&fixed1, pen, 1.0);
    item.AddFractalSegments(&fixed2, pen, 2.0);
    const std::vector<double>& u = item.fractalSets[0][0];
    const PathSnapshot f1 = Read(&fixed1), f2 = Read(&fixed2);
    for (size_t k = 0; k < u.size(); ++k) {
        EXPECT_NEAR(Offset(PointF(10, 10), PointF(110, 60), f1.points[k]), u[k] * 12.0, 1e-3);
        // The ends move with the scale while the offset does not: an array value of 0.25 is 3
        // pixels at either scale.
        EXPECT_NEAR(Offset(PointF(20, 20), PointF(220, 120), f2.points[k]), u[k] * 12.0, 1e-3);
    }

    // The form with a scale takes "Amplitude" times that scale.
    GraphicsPath scaled;
    // Here the scale reaches only the amplitude, 12 * 3 = 36 pixels, and the ends stay as passed,
    // unlike in AddFractalSegments, where it moves the ends and leaves the amplitude.
    item.AddFractalSegment(&scaled, PointF(0, 0), PointF(100, 0), pen, 3.0);
    const PathSnapshot s = Read(&scaled);
    for (size_t k = 0; k < u.size(); ++k)
        EXPECT_NEAR(Offset(PointF(0, 0), PointF(100, 0), s.points[k]), u[k] * 36.0, 1e-3);
}

TEST(FractalSegment, ThreePreviewPointsOnAnEmptyVariantRollOneArrayPerSegment)
{
    CFakePathItem item;
    // One variant that holds no arrays yet, which differs from an empty ring: the variant is kept
    // and filled, so the ring still counts one afterwards.
    item.fractalSets = {{}};
    item.previewPoints = {PointF(0, 0), PointF(100, 0), PointF(100, 100)};
    GraphicsPath path;
    item.AddFractalSegments(&path, FractalPen(5), 1.0);
    ASSERT_EQ(item.fractalSets.size(), 1u);
    // Three points make two gaps, and each gap needs its own array. The first segment's end and
    // the second's start are one point, at index 32.
    EXPECT_EQ(item.fractalSets[0].size(), 2u);
    const PathSnapshot d = Read(&path);
    ASSERT_EQ(d.size(), 65u) << "two segments of 33 points sharing their joint";
    EXPECT_TRUE(Same(d.points[32], PointF(100, 0)));
    EXPECT_TRUE(Same(d.points.back(), PointF(100, 100)));

    // Fewer than two preview points append nothing; an empty ring gets a new one first.
    CFakePathItem fresh;
    fresh.previewPoints = {PointF(3, 3)};
    GraphicsPath nothing;
    fresh.AddFractalSegments(&nothing, FractalPen(5), 1.0);
    EXPECT_EQ(nothing.GetPointCount(), 0);
    // The ring is made before the points are counted, so even a call that draws nothing leaves one
    // variant behind.
    EXPECT_EQ(fresh.fractalSets.size(), 1u);
}

TEST(FractalSegment, AnArrayTheVariantDoesNotHoldIsRolledNotReadPastTheList)
{
    CFakePathItem item;
    item.ReRollFractalArray(5, FRACTAL_ROLL_NEW);
    GraphicsPath path;
    // The 3 is the position of the array within the variant, which so far holds only array 0. The
    // list grows to four, so arrays 1 and 2 are filled in as well.
    item.AddFractalSegment(&path, PointF(0, 0), PointF(80, 0), FractalPen(5), 3, 1.0);
    EXPECT_EQ(item.fractalSets[0].size(), 4u);
    const PathSnapshot d = Read(&path);
    ASSERT_EQ(d.size(), 33u);
    EXPECT_TRUE(Same(d.points.back(), PointF(80, 0)));

    GraphicsPath none;
    // A negative position cannot be reached by growing the list, so the call appends nothing.
    item.AddFractalSegment(&none, PointF(0, 0), PointF(80, 0), FractalPen(5), -1, 1.0);
    EXPECT_EQ(none.GetPointCount(), 0);
}

// ---------------------------------------------------------------- re-fractalising one segment

TEST(RefracterizeSegment, ReplacesThePointsBetweenTheEndsAndKeepsTheRest)
{
    CFakePathItem item;
    std::vector<PointF> points{PointF(0, 0), PointF(100, 0), PointF(150, 0), PointF(200, 0), PointF(300, 0),
                               PointF(400, 0)};
    std::vector<BYTE> types{S, L, L, L, L, L};
    // The range includes both ends: points 1 and 4 stay in place, and only the two points between
    // them are replaced.
    item.selectedSegmentStart = 1;
    item.selectedSegmentEnd = 4;
    // The result counts the new points with both ends. Four of the six old points give way to 33,
    // so 6 - 4 + 33 = 35 remain, and the old end moves from index 4 to 1 + 32 = 33.
    EXPECT_EQ(item.RefracterizeSegment(EditPen(5, 0.0), &points, &types), 33);
    ASSERT_EQ(points.size(), 35u);
    ASSERT_EQ(types.size(), 35u);
    EXPECT_TRUE(Same(points[0], PointF(0, 0)));
    EXPECT_TRUE(Same(points[1], PointF(100, 0)));
    EXPECT_TRUE(Same(points[33], PointF(300, 0)));
    EXPECT_TRUE(Same(points[34], PointF(400, 0)));
    for (size_t i = 2; i < 33; ++i)
        EXPECT_EQ(types[i], L);
    EXPECT_EQ(item.fractalSets.size(), 1u) << "a new ring";
}

TEST(RefracterizeSegment, ASplineOnTheClosingSegmentTurnsItsEndIntoABezierPointThatStillCloses)
{
    CFakePathItem item;
    // The closing side is stored explicitly: the last point repeats the first and carries the
    // close flag along with its line type.
    std::vector<PointF> points{PointF(0, 0), PointF(100, 0), PointF(100, 100), PointF(0, 100), PointF(0, 0)};
    std::vector<BYTE> types{S, L, L, L, BYTE(L | C)};
    item.selectedSegmentStart = 3;
    item.selectedSegmentEnd = 4;
    // The spline's 97 points take the place of the two ends, so the list grows to 5 - 2 + 97 = 100
    // points.
    EXPECT_EQ(item.RefracterizeSegment(EditPen(5, 0.5), &points, &types), 97);
    ASSERT_EQ(points.size(), 100u);
    // Bezier points come in runs of three, so the end must change from line to Bezier to complete
    // the last run. The close flag sits in the same byte and has to survive the change, or the
    // figure would open.
    EXPECT_EQ(types.back(), BYTE(B | C));
    EXPECT_TRUE(Same(points.back(), PointF(0, 0)));
    EXPECT_EQ(types[4], B);

    // And back: a polyline result turns the Bezier end into a line point, the close flag kept.
    item.selectedSegmentStart = 3;
    // The end now lies 96 points after the start, at 3 + 96 = 99. An index from before the first
    // call would point into the middle of the spline.
    item.selectedSegmentEnd = 99;
    item.RefracterizeSegment(EditPen(5, 0.0), &points, &types);
    EXPECT_EQ(types.back(), BYTE(L | C));
    GraphicsPath rebuilt(points.data(), types.data(), INT(points.size()));
    EXPECT_EQ(CountFigures(&rebuilt), 1);
}

TEST(RefracterizeSegment, AnEndAtOrBeforeTheStartOrPastTheListIsSkipped)
{
    CFakePathItem item;
    const std::vector<PointF> original{PointF(0, 0), PointF(50, 0), PointF(100, 0)};
    const std::vector<BYTE> originalTypes{S, L, L};
    struct Case {
        int start, end;
    };
    // In order: an end equal to the start, an end before it, a negative start, and an end one past
    // the last index, 2. Each returns 0 and leaves points and types alone, since there is no range
    // to replace.
    for (const Case c : {Case{1, 1}, Case{2, 0}, Case{-1, 2}, Case{0, 3}}) {
        std::vector<PointF> points = original;
        std::vector<BYTE> types = originalTypes;
        item.selectedSegmentStart = c.start;
        item.selectedSegmentEnd = c.end;
        EXPECT_EQ(item.RefracterizeSegment(EditPen(), &points, &types), 0);
        EXPECT_EQ(points.size(), 3u);
        EXPECT_EQ(types, originalTypes);
    }
}

TEST(RefracterizeSegment, AutoSegmentCutsTheSegmentIntoPiecesOfAtMost100)
{
    CFakePathItem item;
    std::vector<PointF> points{PointF(0, 0), PointF(250, 0)};
    std::vector<BYTE> types{S, L};
    item.selectedSegmentStart = 0;
    item.selectedSegmentEnd = 1;
    CPointEditToolSettings pen = EditPen(5, 0.0);
    pen.AutoSegment = true;
    // 250 / 100 rounds up to three pieces of about 83.3 pixels, and 3 * 32 + 1 = 97. The count
    // equals that of a single spline by coincidence; with tension 0 this is a polyline.
    EXPECT_EQ(item.RefracterizeSegment(pen, &points, &types), 97);
    EXPECT_EQ(item.fractalSets[0].size(), 3u);
    // Three pieces have four ends. The cuts are left in previewPoints, with the segment's own end
    // as the last, and each piece draws from its own array.
    ASSERT_EQ(item.previewPoints.size(), 4u);
    EXPECT_TRUE(Same(item.previewPoints.back(), PointF(250, 0)));
    ASSERT_EQ(points.size(), 97u);
    EXPECT_TRUE(Same(points.back(), PointF(250, 0)));
    EXPECT_TRUE(Same(points[32], item.previewPoints[1]));
}

// ---------------------------------------------------------------- fractal Bezier curves

TEST(FractalBezier, FollowsTheCurveWithOneArraysPointsAndExactEnds)
{
    CFakePathItem item;
    const CBezierCurve curve(PointF(0, 0), PointF(100, -150), PointF(300, 150), PointF(400, 0));
    GraphicsPath path;
    // The last argument picks the array within the variant. The pen's tension of 0 does not lead
    // to a polyline here: the points off the curve are still joined by a spline.
    item.CreateBezierFractalSegment(&path, curve, FractalPen(5, 0.0), 0);
    const PathSnapshot d = Read(&path);
    ASSERT_EQ(d.size(), 97u) << "always a spline through 33 points";
    EXPECT_EQ(d.types[1], B);
    EXPECT_TRUE(Same(d.points.front(), curve.P0));
    EXPECT_NEAR(d.points.back().X, 400.0, 1e-3);
    EXPECT_NEAR(d.points.back().Y, 0.0, 1e-3);
}

TEST(FractalBezier, AutoSegmentGivesEachPieceItsOwnArrayAndAShortCurveIsNotLost)
{
    CFakePathItem item;
    const CBezierCurve curve(PointF(0, 0), PointF(100, -150), PointF(300, 150), PointF(400, 0));
    // The straight distance between the ends is already 400 and the curve is longer, so rounding
    // up gives at least five pieces.
    const int k = int(std::ceil(curve.GetCurveLenght() / 100.0));
    ASSERT_GE(k, 5);
    CToolSettings pen = FractalPen(5, 0.0);
    pen.AutoSegment = true;
    GraphicsPath path;
    item.CreateBezierFractalSegment(&path, curve, pen, 0);
    EXPECT_GE(item.fractalSets[0].size(), size_t(k));
    const PathSnapshot d = Read(&path);
    // Only a lower bound is checked, two pieces short of k, because the number of pieces actually
    // cut need not equal the estimate. For k = 5 it is 291 points.
    EXPECT_GT(d.size(), 97u * size_t(k - 2));
    // The pieces must join into one figure; a piece that started its own would break the outline.
    EXPECT_EQ(CountFigures(&path), 1);
    EXPECT_NEAR(Distance(d.points.front(), curve.P0), 0.0, 0.5);
    EXPECT_NEAR(Distance(d.points.back(), curve.P3), 0.0, 0.5);

    // A curve of 100 pixels or less yields no piece: it is drawn whole.
    CFakePathItem shortItem;
    GraphicsPath shortPath;
    // The lines through the control points measure about 28.3 + 40 + 28.3 = 96.6 pixels, and a
    // Bezier curve is never longer than that, so this one stays under the 100 of a single piece.
    shortItem.CreateBezierFractalSegment(&shortPath, CBezierCurve(PointF(0, 0), PointF(20, 20), PointF(60, 20),
                                                                  PointF(80, 0)),
                                         pen, 0);
    const PathSnapshot s = Read(&shortPath);
    ASSERT_EQ(s.size(), 97u);
    EXPECT_NEAR(Distance(s.points.back(), PointF(80, 0)), 0.0, 1e-3);
}

TEST(FractalBezier, AnArrayShorterThanTheFirstAfterAFactorChangeIsNotReadPast)
{
    CFakePathItem item;
    std::vector<double> first, shorter;
    item.RollFractalArray(&first, 5);
    item.RollFractalArray(&shorter, 2);
    // One variant with arrays of unequal length, 33 and 5 values, as a change of factor between
    // two rolls would leave it.
    item.fractalSets = {{first, shorter}};
    const CBezierCurve curve(PointF(0, 0), PointF(30, 60), PointF(90, 60), PointF(120, 0));
    GraphicsPath path;
    item.CreateBezierFractalSegment(&path, curve, FractalPen(5, 0.0), 1);
    const PathSnapshot d = Read(&path);
    // The count follows the chosen array, not the pen's factor or the first array: five knots make
    // 3 * 4 + 1 = 13 points.
    ASSERT_EQ(d.size(), 13u) << "the five points of the array used, as a spline";
    EXPECT_TRUE(Same(d.points.front(), curve.P0));
    EXPECT_NEAR(Distance(d.points.back(), curve.P3), 0.0, 1e-3);
}

TEST(FinishBezierFractal, WithoutAPendingCurveOnlyThePreviousCopyChanges)
{
    CFakePathItem item;
    // Slot 0, the start, is left as constructed, so no curve is pending. The call returns (-1, -1)
    // and adds nothing to the path, yet still copies slots 0 to 3 into 4 to 7.
    item.bezierPoints[1] = PointF(5, 5);
    item.bezierPoints[2] = PointF(6, 6);
    item.bezierPoints[3] = PointF(7, 7);
    const PointF result = item.FinishBezierFractal(PointF(1, 1), FractalPen());
    EXPECT_TRUE(Same(result, PointF(-1, -1)));
    EXPECT_EQ(item.path.GetPointCount(), 0);
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(Same(item.bezierPoints[4 + i], item.bezierPoints[i]));
}

TEST(FinishBezierFractal, AppendsTheCurveOrAStraightFractalAndStartsFreshRandomness)
{
    CFakePathItem item;
    item.bezierPoints[0] = PointF(0, 0);
    item.bezierPoints[1] = PointF(0, 0);
    item.bezierPoints[2] = PointF(100, 50);
    item.bezierPoints[3] = PointF(200, 0);
    // The call returns the curve's end point, slot 3, rather than the point passed in.
    EXPECT_TRUE(Same(item.FinishBezierFractal(PointF(), FractalPen()), PointF(200, 0)));
    const PathSnapshot curve = Read(&item.path);
    ASSERT_EQ(curve.size(), 97u);
    EXPECT_TRUE(Same(curve.points.front(), PointF(0, 0)));
    EXPECT_NEAR(Distance(curve.points.back(), PointF(200, 0)), 0.0, 1e-3);
    // The start goes back to (-1, -1), so no curve is pending any more. The copy outlives this:
    // slot 6 is slot 2 of the finished curve.
    EXPECT_TRUE(Same(item.bezierPoints[0], PointF(-1, -1)));
    EXPECT_TRUE(Same(item.bezierPoints[6], PointF(100, 50)));
    EXPECT_EQ(item.fractalSets.size(), 1u);
    EXPECT_EQ(item.fractalSets[0].size(), 1u);

    // A second control point level with the end counts as none: a straight fractal piece.
    CFakePathItem level;
    level.bezierPoints[0] = PointF(0, 0);
    // This control point has the same Y as the end, 0, which selects the straight branch. That
    // branch obeys the tension: 0 gives 33 line points, not the 97 of a curve.
    level.bezierPoints[2] = PointF(150, 0);
    level.bezierPoints[3] = PointF(200, 0);
    level.FinishBezierFractal(PointF(), FractalPen(5, 0.0));
    const PathSnapshot line = Read(&level.path);
    ASSERT_EQ(line.size(), 33u);
    EXPECT_EQ(line.types[1], L);
    EXPECT_TRUE(Same(line.points.back(), PointF(200, 0)));
}

// ---------------------------------------------------------------- the editing actions

TEST(FractalEdits, ReFracterizeRenewsEverySegmentAndTheClosingOneKeepingTheNodes)
{
    CFakePathItem item(PATH_KIND_CLOSED);
    BuildFractalSquare(item);
    const PathSnapshot before = Read(&item.path);
    ASSERT_EQ(before.size(), 129u);
    RectF dirty;
    // The factor equals the one the square was built with, so the count stays 129 and old and new
    // points can be compared index by index.
    EXPECT_TRUE(item.ReFracterize(EditPen(5, 0.0), &dirty));

    const PathSnapshot after = Read(&item.path);
    ASSERT_EQ(after.size(), 129u);
    EXPECT_EQ(CountFigures(&item.path), 1);
    const PointF nodes[5] = {PointF(0, 0), PointF(200, 0), PointF(200, 200), PointF(0, 200), PointF(0, 0)};
    for (int k = 0; k < 5; ++k)
        EXPECT_TRUE(Same(after.points[size_t(32 * k)], nodes[k])) << "node " << k;
    EXPECT_NE(after.types.back() & C, 0);
    for (int segment = 0; segment < 4; ++segment) {
        bool changed = false;
        // The range leaves out both nodes, which must not move: for segment 1 it covers 33 to 63.
        // One moved point is enough, as a new offset may happen to match the old one.
        for (size_t i = size_t(32 * segment) + 1; i < size_t(32 * segment + 32); ++i)
            changed = changed || !Same(after.points[i], before.points[i]);
        EXPECT_TRUE(changed) << "segment " << segment;
    }
    ExpectAllSelectionIndexesCleared(item);
    // Four segments are renewed but the item is rendered once, after the whole edit.
    EXPECT_EQ(item.preRenders, 1);
    EXPECT_EQ(item.combinedPreRenders, 1);
    EXPECT_TRUE(item.geometryDirty);
    EXPECT_GT(dirty.Width, 200.0f);
    EXPECT_GT(dirty.Height, 200.0f);
}

TEST(FractalEdits, ANodeThatRepeatsAnEarlierPositionIsLookedUpFromTheSegmentStartOnward)
{
    // The outline runs out to (100, 100) and back through (100, 0), which it passed before.
    CFakePathItem item(PATH_KIND_OPEN);
    const std::vector<PointF> nodes{PointF(0, 0), PointF(100, 0), PointF(100, 100), PointF(100, 0),
                                    PointF(200, 0)};
    BuildFractalLine(item, nodes);
    ASSERT_EQ(item.path.GetPointCount(), 129);
    // Both edits have the same signature, so one loop runs them over the same outline. It is
    // rebuilt each time because the edit before has changed it.
    for (auto edit : {&CItem::ReFracterize, &CItem::IncreaseFracterzation}) {
        BuildFractalLine(item, nodes);
        RectF dirty;
        EXPECT_TRUE((item.*edit)(EditPen(5, 0.0), &dirty));
        const PathSnapshot d = Read(&item.path);
        // Increasing the detail changes the number of points, so the loop can compare only the
        // ends; the position of each node is checked below for ReFracterize alone.
        ASSERT_GE(d.size(), 5u);
        EXPECT_TRUE(Same(d.points.front(), nodes.front()));
        EXPECT_TRUE(Same(d.points.back(), nodes.back()));
    }
    BuildFractalLine(item, nodes);
    RectF dirty;
    item.ReFracterize(EditPen(5, 0.0), &dirty);
    const PathSnapshot d = Read(&item.path);
    ASSERT_EQ(d.size(), 129u);
    // The fourth node must be found at index 96. A search from the front of the list would stop at
    // 32, where the outline first passes (100, 0), before the segment's start at 64.
    for (size_t k = 0; k < nodes.size(); ++k)
        EXPECT_TRUE(Same(d.points[32 * k], nodes[k])) << "node " << k;

    BuildFractalLine(item, nodes);
    item.RemoveFractalization(EditPen(), &dirty);
    const PathSnapshot straight = Read(&item.path);
    ASSERT_EQ(straight.size(), nodes.size());
    for (size_t k = 0; k < nodes.size(); ++k)
        EXPECT_TRUE(Same(straight.points[k], nodes[k]));
}

TEST(FractalEdits, ASelectedSegmentAloneIsRenewedAndItsEndIndexFollowsTheNewCount)
{
    CFakePathItem item(PATH_KIND_CLOSED);
    BuildFractalSquare(item);
    const PathSnapshot before = Read(&item.path);
    // The outline is a single figure, so indexes within the subpath equal those within the path.
    // Points 32 to 64 are the second side, from (200, 0) to (200, 200).
    item.selectedSegmentStart = item.subpathSegmentStart = 32;
    item.selectedSegmentEnd = item.subpathSegmentEnd = 64;
    item.selectedPointSubpath = 0;
    RectF dirty;
    EXPECT_TRUE(item.ReFracterize(EditPen(3, 0.0), &dirty));
    const PathSnapshot after = Read(&item.path);
    // Factor 3 gives 9 points, 7 of them inside. They replace 31 inner points, which makes 105,
    // and the end moves from 64 to 32 + 8 = 40.
    ASSERT_EQ(after.size(), 129u - 31u + 7u);
    EXPECT_EQ(item.selectedSegmentEnd, 40);
    EXPECT_EQ(item.subpathSegmentEnd, 40);
    for (size_t i = 0; i <= 32; ++i)
        EXPECT_TRUE(Same(after.points[i], before.points[i]));
    EXPECT_TRUE(Same(after.points[40], PointF(200, 200)));
    // Points behind the segment keep their positions but sit 64 - 40 = 24 places earlier.
    for (size_t i = 40; i < after.size(); ++i)
        EXPECT_TRUE(Same(after.points[i], before.points[i + 24]));

    // Remove on the selected segment: one straight line, the end index start + 1.
    item.RemoveFractalization(EditPen(), &dirty);
    // The selection has to follow the shorter list again: with no inner points left, the end comes
    // right after the start.
    EXPECT_EQ(item.selectedSegmentEnd, 33);
    const PathSnapshot straight = Read(&item.path);
    EXPECT_TRUE(Same(straight.points[33], PointF(200, 200)));

    // A selection whose end is not after its start leaves the path as it is.
    const PathSnapshot kept = Read(&item.path);
    item.selectedSegmentStart = item.subpathSegmentStart = 50;
    item.selectedSegmentEnd = item.subpathSegmentEnd = 40;
    // The call still returns true, so its result does not tell whether any point changed.
    EXPECT_TRUE(item.ReFracterize(EditPen(), &dirty));
    EXPECT_EQ(Read(&item.path).points, kept.points);
}

TEST(FractalEdits, RemoveStraightensEverySegmentAndTurnsABezierEndIntoALinePoint)
{
    CFakePathItem square(PATH_KIND_CLOSED);
    BuildFractalSquare(square);
    RectF dirty;
    EXPECT_TRUE(square.RemoveFractalization(EditPen(), &dirty));
    const PathSnapshot d = Read(&square.path);
    ASSERT_EQ(d.size(), 5u);
    // One start, three lines and the closing line back to the first corner. The close flag must
    // stay on the last point though the points before it are removed.
    EXPECT_EQ(d.types, (std::vector<BYTE>{S, L, L, L, BYTE(L | C)}));

    CFakePathItem curve(PATH_KIND_OPEN);
    const PointF pts[4] = {PointF(0, 0), PointF(30, -30), PointF(70, -30), PointF(100, 0)};
    curve.path.AddBeziers(pts, 4);
    // The click path names the two ends of the curve, which gives the edit one segment to
    // straighten.
    curve.clickPath->AddLine(PointF(0, 0), PointF(100, 0));
    curve.RemoveFractalization(EditPen(), &dirty);
    const PathSnapshot c = Read(&curve.path);
    ASSERT_EQ(c.size(), 2u);
    // With its two control points gone, the end cannot stay a Bezier point, as it would be an
    // incomplete run of three; it becomes a line point.
    EXPECT_EQ(c.types[1], L);
    EXPECT_TRUE(Same(c.points[1], PointF(100, 0)));
}

TEST(FractalEdits, IncreaseBreaksLongPiecesAndLeavesPiecesOfAtMostFiveStraight)
{
    CFakePathItem item(PATH_KIND_OPEN);
    item.SetPolyline({PointF(0, 0), PointF(100, 0), PointF(103, 0)});
    RectF dirty;
    EXPECT_TRUE(item.IncreaseFracterzation(EditPen(3, 0.0), &dirty));
    const PathSnapshot d = Read(&item.path);
    // The long piece gets the interior of its 9 new points, the 3-pixel piece nothing.
    ASSERT_EQ(d.size(), 10u);
    EXPECT_TRUE(Same(d.points[8], PointF(100, 0)));
    EXPECT_TRUE(Same(d.points[9], PointF(103, 0)));
    ExpectAllSelectionIndexesCleared(item);

    // Again: the 100-pixel gaps are now at most about 11 pixels, still more than 5.
    item.IncreaseFracterzation(EditPen(3, 0.0), &dirty);
    EXPECT_GT(item.path.GetPointCount(), 10);
}

TEST(FractalEdits, ATruncatedBezierRunStopsTheWalkAtTheEndOfTheList)
{
    CFakePathItem item;
    std::vector<PointF> points{PointF(0, 0), PointF(50, 0), PointF(60, 10), PointF(70, 10)};
    // Two Bezier points at the end where a run needs three. The walk can handle the line from (0,
    // 0) to (50, 0), but must not step past the list for the rest.
    std::vector<BYTE> types{S, L, B, B};
    item.selectedSegmentStart = 0;
    item.selectedSegmentEnd = 3;
    item.IncreaseFracterzationSegment(EditPen(3, 0.0), &points, &types);
    ASSERT_EQ(points.size(), types.size());
    EXPECT_TRUE(Same(points.front(), PointF(0, 0)));
    EXPECT_TRUE(Same(points.back(), PointF(70, 10)));
    // The line gains points in front of (50, 0), so that point is found by counting from the back,
    // where it is still followed by the two points of the short run.
    EXPECT_TRUE(Same(points[points.size() - 3], PointF(50, 0))) << "the points not walked are kept";
}

TEST(FractalEdits, ThePointEditPenDrawsSplinesByDefault)
{
    // The points edit tool's pen starts from tension 0.1, above the 0.09 of the spline rule.
    const CPointEditToolSettings defaults;
    EXPECT_NEAR(defaults.FractalTension, 0.1, 1e-6);
    EXPECT_EQ(defaults.FractalFactor, 5);
    CFakePathItem item(PATH_KIND_OPEN);
    item.SetPolyline({PointF(0, 0), PointF(120, 40)});
    RectF dirty;
    item.ReFracterize(defaults, &dirty);
    const PathSnapshot d = Read(&item.path);
    // One segment, 33 knots and a spline: 97 points, without the test setting any tension itself.
    ASSERT_EQ(d.size(), 97u);
    EXPECT_EQ(d.types.back(), B);
    EXPECT_TRUE(Same(d.points.back(), PointF(120, 40)));
}

TEST(FractalEdits, ANodeWithoutAPointOnTheOutlineSkipsItsPairs)
{
    CFakePathItem item(PATH_KIND_OPEN);
    BuildFractalLine(item, {PointF(0, 0), PointF(100, 0), PointF(200, 0)});
    const PathSnapshot before = Read(&item.path);
    // The click path holds a node the outline does not pass through.
    const PointF clicks[4] = {PointF(0, 0), PointF(100, 0), PointF(150, 50), PointF(200, 0)};
    item.clickPath->Reset();
    item.clickPath->AddLines(clicks, 4);
    RectF dirty;
    // The node (150, 50) belongs to two pairs, the one leading to it and the one leaving it. Both
    // are skipped, while the pair from (0, 0) to (100, 0) is still renewed.
    EXPECT_TRUE(item.ReFracterize(EditPen(5, 0.0), &dirty));
    const PathSnapshot after = Read(&item.path);
    ASSERT_EQ(after.size(), before.size());
    bool firstChanged = false;
    for (size_t i = 1; i < 32; ++i)
        firstChanged = firstChanged || !Same(after.points[i], before.points[i]);
    EXPECT_TRUE(firstChanged);
    // From index 32, the node (100, 0), to the end the outline must be untouched. Joining (100, 0)
    // directly to (200, 0) instead of skipping would show up here.
    for (size_t i = 32; i < after.size(); ++i)
        EXPECT_TRUE(Same(after.points[i], before.points[i])) << i;
}
