// The drawings of stairs: the laid-out run of segment stairs (treads, strips, corners and
// landings), its pixels in full and outline-only mode, and the pixels of spiral and platform
// stairs.
#include <climits>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "items/dungeon/StairsTestSupport.h"

using namespace Gdiplus;
using namespace stairstest;
using items_test::Canvas;

namespace {

double Mid(const LineF& l, bool x) { return x ? (l.P1.X + l.P2.X) / 2.0 : (l.P1.Y + l.P2.Y) / 2.0; }

double LengthOf(const LineF& l) { return std::hypot(double(l.P2.X) - l.P1.X, double(l.P2.Y) - l.P1.Y); }

// Plain looks for pixel checks: no shadows, the defaults otherwise.
void Plain(CStairsItem& stairs) { stairs.properties.m_shadowing = false; }

// Dark runs met walking from one point to another, one pixel at a time.
int DarkRuns(Canvas& canvas, PointF from, PointF to)
{
    const int steps = int(std::ceil(std::hypot(to.X - from.X, to.Y - from.Y)));
    int runs = 0;
    bool inside = false;
    for (int i = 0; i <= steps; ++i) {
        const double t = double(i) / steps;
        const int x = int(std::lround(from.X + t * (to.X - from.X)));
        const int y = int(std::lround(from.Y + t * (to.Y - from.Y)));
        const bool dark = IsDark(canvas.At(x, y));
        if (dark && !inside)
            ++runs;
        inside = dark;
    }
    return runs;
}

} // namespace

// ---------------------------------------------------------------- the laid-out run

TEST(StairsRunLayout, AStraightRunOf100HasTreadsEvery10AndOneFloor)
{
    auto stairs = Stairs({{0, 0}, {100, 0}});
    const CStairsItem::RunLayout layout = stairs->GetRunLayout(1.0);
    ASSERT_EQ(layout.legs.size(), 1u);
    EXPECT_EQ(layout.legs[0].samples.size(), 20u);   // every 5
    ASSERT_EQ(layout.treads.size(), 10u);
    for (size_t k = 0; k < layout.treads.size(); ++k) {
        EXPECT_NEAR(Mid(layout.treads[k], true), 10.0 * (k + 1), 0.2) << k;
        EXPECT_NEAR(LengthOf(layout.treads[k]), 40.0, 0.01) << k;
    }
    EXPECT_FALSE(layout.closingStrip);
    EXPECT_TRUE(layout.landings.empty());
    // the floor: one polygon 40 wide from the run's start to its end
    ASSERT_FALSE(layout.chain.empty());
    EXPECT_NEAR(layout.chain.front().P1.X, 0.0, 0.01);
    EXPECT_NEAR(layout.chain.back().P1.X, 100.0, 0.01);
    for (const LineF& l : layout.chain)
        EXPECT_NEAR(LengthOf(l), 40.0, 0.01);
    // scale 2 doubles everything
    EXPECT_NEAR(Mid(stairs->GetRunLayout(2.0).treads[4], true), 100.0, 0.4);
}

TEST(StairsRunLayout, ARunOf95StretchesNineTreadsOverIt)
{
    auto stairs = Stairs({{0, 0}, {95, 0}});
    const CStairsItem::RunLayout layout = stairs->GetRunLayout(1.0);
    ASSERT_EQ(layout.legs.size(), 1u);
    EXPECT_EQ(layout.legs[0].samples.size(), 18u);   // m = 18
    ASSERT_EQ(layout.treads.size(), 9u);
    for (size_t k = 0; k < 9; ++k)
        EXPECT_NEAR(Mid(layout.treads[k], true), 95.0 / 9.0 * (k + 1), 0.2) << k;
    // counted from the other end with InvertDirection
    stairs->properties.m_invertDirection = true;
    const CStairsItem::RunLayout back = stairs->GetRunLayout(1.0);
    ASSERT_EQ(back.treads.size(), 9u);
    EXPECT_NEAR(Mid(back.treads[0], true), 95.0 - 95.0 / 9.0, 0.2);
    EXPECT_NEAR(Mid(back.treads[8], true), 0.0, 0.2);
}

TEST(StairsRunLayout, ABendGetsACornerTreadOrALanding)
{
    auto stairs = Stairs({{0, 0}, {100, 0}, {100, 100}});
    {
        const CStairsItem::RunLayout layout = stairs->GetRunLayout(1.0);
        ASSERT_EQ(layout.legs.size(), 2u);
        const CStairsItem::RunLeg& first = layout.legs[0];
        ASSERT_TRUE(first.hasCorner);
        // the corner line runs along the bisector through the bend, drawn and shadowed
        const LineF c = first.corner;
        EXPECT_NEAR((c.P2.X - c.P1.X), -(c.P2.Y - c.P1.Y), 0.5);
        EXPECT_EQ(first.treads.back().P1.X, c.P1.X);
        EXPECT_FALSE(first.noShadow.back());
        bool drawn = false;
        for (const LineF& t : layout.treads)
            drawn = drawn || (t.P1.X == c.P1.X && t.P1.Y == c.P1.Y);
        EXPECT_TRUE(drawn);
        // treads near the bend are left out on both legs
        for (const LineF& t : first.treads)
            EXPECT_LE(Mid(t, true), 100.0);
        EXPECT_LT(Mid(first.treads[first.treads.size() - 2], true), 100.0 - 15.0);
        EXPECT_GT(Mid(layout.legs[1].treads.front(), false), 15.0);
        EXPECT_EQ(layout.landings.size(), 1u);
    }
    stairs->properties.m_landing = true;
    const CStairsItem::RunLayout landing = stairs->GetRunLayout(1.0);
    ASSERT_TRUE(landing.legs[0].hasCorner);
    EXPECT_TRUE(landing.legs[0].noShadow.back());
    for (const LineF& t : landing.treads)
        EXPECT_FALSE(t.P1.X == landing.legs[0].corner.P1.X && t.P1.Y == landing.legs[0].corner.P1.Y);
    ASSERT_EQ(landing.landings.size(), 1u);
    // the landing's corners: the corner line's ends and the treads either side of the bend
    GraphicsPath polygon;
    polygon.AddPolygon(landing.landings[0].data(), 6);
    EXPECT_TRUE(polygon.IsVisible(PointF(95, 5)));
}

TEST(StairsRunLayout, ATreadWidthOfZeroOrLessPlacesNoTread)
{
    for (int width : {0, -10, INT_MIN}) {
        auto stairs = Stairs({{0, 0}, {100, 0}});
        stairs->properties.m_treadWidth = width;
        const CStairsItem::RunLayout layout = stairs->GetRunLayout(1.0);
        EXPECT_TRUE(layout.treads.size() <= 1u) << width;   // at most the closing tread
        Canvas canvas(140, 80);
        stairs->Draw(&canvas.graphics, false, false, 1.0);   // returns
    }
}

// ---------------------------------------------------------------- segment pixels

TEST(StairsSegmentPixels, FullDrawingHasFloorAndTreadsOutlineOnlyTreadsAlone)
{
    auto stairs = Stairs({{20, 40}, {120, 40}});
    Plain(*stairs);
    {
        Canvas canvas(140, 80);
        stairs->Draw(&canvas.graphics, false, false, 1.0);
        EXPECT_TRUE(items_test::Near(canvas.At(45, 40), 0xFFC0C0C0, 6));   // floor between treads
        EXPECT_TRUE(IsDark(canvas.At(70, 40)));                            // the tread at 50 along
        EXPECT_TRUE(IsDark(canvas.At(70, 25)));
        EXPECT_EQ(items_test::Alpha(canvas.At(70, 65)), 0);                 // beyond the width
    }
    stairs->appData.m_bDragging = true;
    Canvas outline(140, 80);
    stairs->Draw(&outline.graphics, false, false, 1.0);
    EXPECT_EQ(items_test::Alpha(outline.At(45, 40)), 0);   // no floor
    EXPECT_TRUE(IsDark(outline.At(70, 40)));              // the treads still
}

TEST(StairsSegmentPixels, ShadowsDarkenTheStepBelowEachTread)
{
    auto stairs = Stairs({{20, 40}, {120, 40}});
    Canvas canvas(140, 80);
    stairs->Draw(&canvas.graphics, false, false, 1.0);
    Plain(*stairs);
    Canvas plain(140, 80);
    stairs->Draw(&plain.graphics, false, false, 1.0);
    // next to a tread, on the step before it
    EXPECT_LT(Light(canvas.At(67, 40)), Light(plain.At(67, 40)) - 20);
}

TEST(StairsSegmentPixels, TheArrowHeadIsDrawn)
{
    auto stairs = Stairs({{20, 40}, {120, 40}});
    Plain(*stairs);
    stairs->properties.m_stepOutline.SetColor(Color(0xFF808080));
    auto redAbove = [&](bool arrow) {
        stairs->properties.m_arrow.SetShow(arrow);
        stairs->properties.m_arrow.SetColor(Color(0xFFFF0000));
        Canvas canvas(140, 80);
        stairs->Draw(&canvas.graphics, false, false, 1.0);
        int red = 0;
        for (int y = 30; y <= 50; ++y)
            for (int x = 60; x <= 88; ++x) {
                const ARGB c = canvas.At(x, y);
                red += ((c >> 16) & 0xFF) > 180 && ((c >> 8) & 0xFF) < 90 && std::abs(y - 40) >= 2;
            }
        return red;
    };
    EXPECT_EQ(redAbove(false), 0);
    EXPECT_GT(redAbove(true), 10);   // the two arms of the head beside the line
}

TEST(StairsSegmentPixels, TheCachedBitmapHoldsTheWholeStairs)
{
    auto stairs = Stairs({{20, 40}, {120, 40}});
    Plain(*stairs);
    Bitmap* cache = nullptr;
    stairs->CreateStairs(nullptr, &cache);
    ASSERT_NE(cache, nullptr);
    const RectF b = stairs->GetBounds(false);
    EXPECT_EQ(int(cache->GetWidth()), int(std::ceil(b.Width)));
    Color c;
    cache->GetPixel(int(45 - b.X), int(40 - b.Y), &c);
    EXPECT_TRUE(items_test::Near(c.GetValue(), 0xFFC0C0C0, 6));
    delete cache;
}

// ---------------------------------------------------------------- spiral and platform pixels

namespace {

// A full platform about (100, 100) of radius 80: rings every 40 / 9 from 80 inwards.
std::unique_ptr<CStairsItem> Platform(double sweep = 2 * kPi)
{
    auto stairs = std::make_unique<CStairsItem>();
    CStairsToolSettings s = Settings(STAIR_TYPE_PLATFORM);
    stairs->SetToolSettings(&s);
    stairs->SetSpiralParameters(0.0, sweep, PointF(100, 100), PointF(180, 180));
    stairs->CreateStairs(nullptr, nullptr);
    Plain(*stairs);
    return stairs;
}

} // namespace

TEST(StairsPlatformPixels, TheDefaultsGiveNineRingsAndFiveStepEdges)
{
    auto stairs = Platform();
    EXPECT_EQ(stairs->GetPlatformRingCount(1.0), 9);
    Canvas canvas(200, 200);
    stairs->Draw(&canvas.graphics, false, false, 1.0);
    // down from the centre through the band: edges at radius 80, 71, 62, 53 and 44
    EXPECT_EQ(DarkRuns(canvas, PointF(100, 140), PointF(100, 184)), 5);
    // no side lines for a full turn, and the platform untouched without Landing
    EXPECT_FALSE(IsDark(canvas.At(165, 100)));
    EXPECT_EQ(items_test::Alpha(canvas.At(100, 100)), 0);
    EXPECT_TRUE(items_test::Near(canvas.At(100, 176), 0xFFC0C0C0, 6));
}

TEST(StairsPlatformPixels, ATreadWidthOfZeroOrLessLeavesOneRing)
{
    for (int width : {0, -3, INT_MIN}) {
        auto stairs = Platform();
        stairs->properties.m_treadWidth = width;
        EXPECT_EQ(stairs->GetPlatformRingCount(1.0), 1) << width;
        Canvas canvas(200, 200);
        stairs->properties.m_shadowing = true;
        stairs->Draw(&canvas.graphics, false, false, 1.0);
        EXPECT_EQ(DarkRuns(canvas, PointF(100, 140), PointF(100, 184)), 1) << width;
    }
}

TEST(StairsPlatformPixels, APartialSweepHasSideLinesAndLandingFillsThePlatform)
{
    auto stairs = Platform(kPi);
    Canvas canvas(200, 200);
    stairs->Draw(&canvas.graphics, false, false, 1.0);
    EXPECT_TRUE(IsDark(canvas.At(165, 100)));   // the side line at the start
    EXPECT_EQ(items_test::Alpha(canvas.At(100, 60)), 0);   // outside the half turn
    stairs->properties.m_landing = true;
    Canvas landing(200, 200);
    stairs->Draw(&landing.graphics, false, false, 1.0);
    EXPECT_TRUE(items_test::Near(landing.At(100, 110), 0xFFC0C0C0, 6));
}

TEST(StairsPlatformPixels, InvertDirectionMovesTheDepthShadingToTheCentre)
{
    auto stairs = Platform();
    stairs->properties.m_depthShading = true;
    Canvas rim(200, 200);
    stairs->Draw(&rim.graphics, false, false, 1.0);
    stairs->properties.m_invertDirection = true;
    Canvas centre(200, 200);
    stairs->Draw(&centre.graphics, false, false, 1.0);
    // radius 76 (near the rim) and 49 (near the platform), both between stroked rings
    const int rimOuter = Light(rim.At(100, 176)), rimInner = Light(rim.At(100, 149));
    const int centreOuter = Light(centre.At(100, 176)), centreInner = Light(centre.At(100, 149));
    EXPECT_LT(rimOuter, rimInner - 20);
    EXPECT_LT(centreInner, centreOuter - 20);
}

TEST(StairsSpiralPixels, EdgeZeroIsNeverStrokedAndTheOthersAre)
{
    auto stairs = std::make_unique<CStairsItem>();
    CStairsToolSettings s = Settings(STAIR_TYPE_SPIRAL);
    stairs->SetToolSettings(&s);
    stairs->SetSpiralParameters(0.0, kPi, PointF(100, 100), PointF(180, 180));
    stairs->CreateStairs(nullptr, nullptr);
    Plain(*stairs);
    Canvas canvas(200, 200);
    stairs->Draw(&canvas.graphics, false, false, 1.0);
    // edge 0 lies along y = 100 on the right, from radius 80 to 40: band fill there
    EXPECT_TRUE(items_test::Near(canvas.At(160, 101), 0xFFC0C0C0, 6));
    // along the band the other edges cross: walk the arc at radius 60 over the half turn
    int runs = 0;
    bool inside = false;
    for (int i = 10; i <= 170; ++i) {
        const double a = i * kPi / 180.0;
        const bool dark = IsDark(canvas.At(int(std::lround(100 + 60 * std::cos(a))),
                                           int(std::lround(100 + 60 * std::sin(a)))));
        runs += dark && !inside;
        inside = dark;
    }
    EXPECT_GE(runs, 10);
    // 359 degrees or more: a closed ring with no gap
    stairs->SetSpiralParameters(0.0, 2 * kPi, PointF(100, 100), PointF(180, 180));
    Canvas ring(200, 200);
    stairs->Draw(&ring.graphics, false, false, 1.0);
    EXPECT_GT(items_test::Alpha(ring.At(100, 40)), 200);
}

TEST(StairsDrawDispatch, AnUnknownTypeInMemoryDrawsPlatformStairs)
{
    auto platform = Platform(kPi);
    Canvas expected(200, 200);
    platform->Draw(&expected.graphics, false, false, 1.0);
    platform->SetStairType(static_cast<StairType>(7));
    Canvas actual(200, 200);
    platform->Draw(&actual.graphics, false, false, 1.0);
    int differ = 0;
    for (int y = 0; y < 200; y += 3)
        for (int x = 0; x < 200; x += 3)
            differ += actual.At(x, y) != expected.At(x, y);
    EXPECT_EQ(differ, 0);
}

TEST(StairsArcPreview, TheGuideLineShowsWhileTheStartOrTheSweepIsChosen)
{
    CStairsItem stairs;
    CStairsToolSettings s = Settings(STAIR_TYPE_SPIRAL);
    stairs.SetToolSettings(&s);
    stairs.Reset();
    stairs.AddPoint(PointF(100, 100));
    auto guide = [&]() {
        stairs.SetPreviewPoint(PointF(150, 100));
        Canvas canvas(200, 200);
        stairs.Draw(&canvas.graphics, true, false, 1.0);
        const ARGB c = canvas.At(130, 100);
        return ((c >> 16) & 0xFF) > 200 && ((c >> 8) & 0xFF) < 60 && (c >> 24) > 200;
    };
    EXPECT_FALSE(guide());   // choosing the size: the corner follows the pointer
    stairs.AddPoint(PointF(160, 160));
    EXPECT_TRUE(guide());    // choosing the start
    EXPECT_NEAR(stairs.GetStartAngle(), 0.0, 1e-9);
    const RectF preview = stairs.GetPreviewBounds(false);
    EXPECT_GT(preview.Width, 100.0f);
    stairs.AddPoint(PointF(150, 100));
    EXPECT_TRUE(guide());    // choosing the sweep
    stairs.AddPoint(PointF(100, 150));
    EXPECT_FALSE(guide());   // done
    EXPECT_NEAR(stairs.GetSweepAngle(), kPi / 2, 1e-9);
}

TEST(StairsSegmentPreview, TheLegBeingDrawnFollowsThePointerUnderTheSameAngleRule)
{
    auto stairs = Stairs({{20, 40}, {120, 40}});
    stairs->SetPreviewPoint(PointF(120, 140));
    Canvas canvas(200, 200);
    stairs->Draw(&canvas.graphics, true, false, 1.0);
    EXPECT_NEAR(stairs->previewBounds.Height, 100.0, 0.5);
    EXPECT_TRUE(IsDark(canvas.At(120, 100)));   // a tread of the previewed leg, outline only
    // a fold-back is not previewed
    stairs->SetPreviewPoint(PointF(60, 45));
    Canvas folded(200, 200);
    stairs->Draw(&folded.graphics, true, false, 1.0);
    EXPECT_NEAR(stairs->previewBounds.Height, 0.0, 0.5);
}

TEST(StairsHandleMarks, HandlesAreRedCirclesAndTheSelectedOneWhite)
{
    auto stairs = Arc(STAIR_TYPE_SPIRAL, {100, 100}, {160, 160}, {150, 100}, {50, 100});
    PointF first, last;
    ASSERT_TRUE(stairs->GetSpiralAngleHandlePoints(&first, &last, 1.0));
    stairs->SelectNode(POINT_EDIT_CONTROL_POINTS, last);
    Canvas canvas(200, 200);
    const RectF dirty = stairs->DrawItemPoints(&canvas.graphics, POINT_EDIT_CONTROL_POINTS, 1.0);
    EXPECT_TRUE(items_test::Near(canvas.At(int(first.X), int(first.Y)), 0xFFFF0000, 40));
    EXPECT_TRUE(items_test::Near(canvas.At(int(last.X), int(last.Y)), 0xFFFFFFFF, 40));
    const RectF b = stairs->GetBounds(false);
    EXPECT_FLOAT_EQ(dirty.X, b.X - 5);
    EXPECT_FLOAT_EQ(dirty.Width, b.Width + 10);
}

TEST(StairsPlatformPixels, AHugeSizeDrawsNoMoreRingsThanTheBandHolds)
{
    auto stairs = Platform();
    stairs->properties.m_size = 2000000000;
    stairs->properties.m_treadWidth = 1;
    EXPECT_EQ(stairs->GetPlatformRingCount(1.0), 2 * (1 << 20) + 1);
    Canvas canvas(200, 200);
    stairs->Draw(&canvas.graphics, false, false, 1.0);   // about 160 rings, each half a pixel apart
    EXPECT_GT(items_test::Alpha(canvas.At(100, 150)), 200);
}
