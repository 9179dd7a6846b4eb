// Railroad drawing: tie placement and spacing, the pens a size gives, the half-tie styles, subway
// stations, dark-street dashes, opacity, bounds and vector export.
#include <gtest/gtest.h>

#include "io/SvgGraphics.h"
#include "items/ItemsTestSupport.h"
#include "items/overland/RailroadItem.h"

using namespace Gdiplus;
using items_test::Alpha;
using items_test::Canvas;

namespace {

CRailroadProperties Track(int style, int size = 10, int spacing = 20)
{
    CRailroadProperties p;
    p.m_size = size;
    p.m_opacity = 100;
    p.m_crossTieSpacing = spacing;
    p.m_autoSpacing = false;
    p.m_style = static_cast<RailroadStyle>(style);
    p.m_color = Color(0xFF000000);
    return p;
}

// The route (20, 50) to (120, 50) drawn with the record; the click path holds its two ends.
std::unique_ptr<Canvas> Drawn(const CRailroadProperties& record, CRailroadItem* item = nullptr)
{
    auto c = std::make_unique<Canvas>(200, 100);
    CRailroadItem local;
    CRailroadItem& r = item != nullptr ? *item : local;
    GraphicsPath route, clicks;
    route.AddLine(PointF(20, 50), PointF(120, 50));
    clicks.AddLine(PointF(20, 50), PointF(120, 50));
    r.DrawRailRoadPath(&c->graphics, &route, &clicks, record, 1.0);
    return c;
}

bool Inked(Canvas& c, int x, int y) { return Alpha(c.At(x, y)) > 100; }

// Columns of row y (from 21 to 119) that are inked.
std::vector<int> InkedColumns(Canvas& c, int y)
{
    std::vector<int> xs;
    for (int x = 21; x < 120; ++x)
        if (Inked(c, x, y))
            xs.push_back(x);
    return xs;
}

} // namespace

TEST(RailroadTies, EvenPartsOfTheSpacingAndNoneAtTheEnds)
{
    struct Case {
        int spacing;
        std::vector<int> ties;   // x of each tie
    };
    for (const Case& c : {Case{20, {45, 70, 95}}, Case{30, {70}}, Case{60, {}}}) {
        auto canvas = Drawn(Track(RAILROAD_STYLE_SINGLE, 10, c.spacing));
        // Row 46 crosses the ties 4 px off the centre line: one run of 2 px per tie, within
        // the arc-length sampling's half pixel of its place.
        std::vector<int> runs;
        const std::vector<int> xs = InkedColumns(*canvas, 46);
        for (size_t i = 0; i < xs.size(); ++i)
            if (i == 0 || xs[i] != xs[i - 1] + 1)
                runs.push_back(xs[i]);
        ASSERT_EQ(runs.size(), c.ties.size()) << c.spacing;
        for (size_t k = 0; k < runs.size(); ++k)
            EXPECT_NEAR(runs[k] + 1, c.ties[k], 1) << c.spacing;
        EXPECT_EQ(xs.size(), 2 * c.ties.size()) << c.spacing;
        EXPECT_TRUE(Inked(*canvas, 60, 50)) << c.spacing;  // the centre line
    }
    // Auto spacing: four sizes (Size 5: 20 px), the stored spacing ignored.
    CRailroadProperties autoSpaced = Track(RAILROAD_STYLE_SINGLE, 5, 60);
    autoSpaced.m_autoSpacing = true;
    auto a = Drawn(autoSpaced);
    EXPECT_TRUE(Inked(*a, 45, 48));
    EXPECT_TRUE(Inked(*a, 95, 48));
}

TEST(RailroadTies, SizeTenGivesTwoPixelPensTenPixelTiesAndFifteenPixelRings)
{
    auto c = Drawn(Track(RAILROAD_STYLE_SINGLE, 10, 50));
    EXPECT_TRUE(Inked(*c, 70, 46));
    EXPECT_TRUE(Inked(*c, 70, 54));
    EXPECT_FALSE(Inked(*c, 70, 43));
    EXPECT_FALSE(Inked(*c, 70, 56));
    EXPECT_FALSE(Inked(*c, 72, 46));
    EXPECT_TRUE(Inked(*c, 40, 50));
    EXPECT_FALSE(Inked(*c, 40, 52));

    // Subway: rings 15 px across at the two placed points.
    auto s = Drawn(Track(RAILROAD_STYLE_SUBWAY, 10, 50));
    EXPECT_TRUE(Inked(*s, 20, 43));     // on the ring, 7.5 px above its centre
    EXPECT_FALSE(Inked(*s, 20, 39));
    EXPECT_FALSE(Inked(*s, 120, 50));   // no line inside a ring
    EXPECT_TRUE(Inked(*s, 70, 46));     // the line of width 10
}

TEST(RailroadTies, NarrowStylesAlternateSides)
{
    auto c = Drawn(Track(RAILROAD_STYLE_NARROW_SINGLE, 10, 20));
    // Ties at 45, 70 and 95: the first and third on one side, the second on the other.
    const bool firstAbove = Inked(*c, 45, 46);
    EXPECT_NE(firstAbove, Inked(*c, 45, 54));
    EXPECT_EQ(Inked(*c, 70, 46), !firstAbove);
    EXPECT_EQ(Inked(*c, 70, 54), firstAbove);
    EXPECT_EQ(Inked(*c, 95, 46), firstAbove);
    // Narrow multi: pairs on the same side, the second 0.1 part further on.
    auto m = Drawn(Track(RAILROAD_STYLE_NARROW_MULTI, 10, 20));
    const bool pairAbove = Inked(*m, 45, 46);
    EXPECT_EQ(Inked(*m, 47, 46) || Inked(*m, 48, 46), pairAbove);
    EXPECT_EQ(Inked(*m, 70, 46), !pairAbove);
}

TEST(RailroadStations, APointPlacedTwiceGivesOneRingWithNoLineInside)
{
    CRailroadItem r;
    Canvas c(200, 100);
    GraphicsPath route, clicks;
    route.AddLine(PointF(20, 50), PointF(100, 50));
    route.StartFigure();
    route.AddLine(PointF(100, 50), PointF(180, 50));
    clicks.AddLine(PointF(20, 50), PointF(100, 50));
    clicks.StartFigure();
    clicks.AddLine(PointF(100, 50), PointF(180, 50));
    r.DrawRailRoadPath(&c.graphics, &route, &clicks, Track(RAILROAD_STYLE_SUBWAY, 10), 1.0);
    EXPECT_FALSE(Inked(c, 100, 50));
    EXPECT_FALSE(Inked(c, 103, 50));
    EXPECT_TRUE(Inked(c, 100, 43));
    EXPECT_TRUE(Inked(c, 140, 50));

    // While the first segment is drawn: rings at the start and under the pointer.
    CRailroadItem drawing;
    drawing.toolSettings.PenType = PEN_LINE;
    drawing.properties = Track(RAILROAD_STYLE_SUBWAY, 10);
    drawing.AddPoint(PointF(30, 50));
    drawing.SetPreviewPoint(PointF(150, 50));
    Canvas d(200, 100);
    drawing.Draw(&d.graphics, false, false, 1.0);
    EXPECT_TRUE(Inked(d, 30, 43));
    EXPECT_TRUE(Inked(d, 150, 43));
    EXPECT_TRUE(Inked(d, 90, 50));
}

TEST(RailroadStreets, DarkStreetDashesAreTheSpacingLongAndSolidWithoutOne)
{
    auto c = Drawn(Track(RAILROAD_STYLE_DARK_STREET, 10, 20));
    EXPECT_TRUE(Inked(*c, 30, 50));    // first dash 20..40
    EXPECT_FALSE(Inked(*c, 50, 50));   // gap 40..60
    EXPECT_TRUE(Inked(*c, 70, 50));
    EXPECT_TRUE(Inked(*c, 50, 45));    // the rail outline
    for (int spacing : {0, -5}) {
        auto solid = Drawn(Track(RAILROAD_STYLE_DARK_STREET, 10, spacing));
        EXPECT_EQ(InkedColumns(*solid, 50).size(), 99u) << spacing;
    }
    CRailroadProperties noSize = Track(RAILROAD_STYLE_DARK_STREET, 0, 20);
    Drawn(noSize);   // an infinite quotient draws, solid and zero wide
}

TEST(RailroadStyles, OpacityZeroDrawsNothingAndBoundsGrowBySize)
{
    for (int style = 0; style <= 7; ++style) {
        CRailroadProperties p = Track(style);
        p.m_opacity = 0;
        auto c = Drawn(p);
        int inked = 0;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 200; ++x)
                inked += Alpha(c->At(x, y)) != 0 ? 1 : 0;
        EXPECT_EQ(inked, 0) << style;
        // Opaque, every style draws something.
        auto opaque = Drawn(Track(style));
        EXPECT_TRUE(Inked(*opaque, 70, 50) || Inked(*opaque, 70, 45)) << style;
    }
    CRailroadItem r;
    r.properties = Track(RAILROAD_STYLE_MULTI, 6);
    r.SetPolyline({PointF(10, 20), PointF(110, 70)});
    const RectF b = r.GetBounds(false);
    EXPECT_EQ(b.X, 4);
    EXPECT_EQ(b.Y, 14);
    EXPECT_EQ(b.Width, 112);
    EXPECT_EQ(b.Height, 62);
}

TEST(RailroadStyles, SvgIsOneSolidStrokeOfTheSize)
{
    for (int style : {RAILROAD_STYLE_SINGLE, RAILROAD_STYLE_DARK_STREET, RAILROAD_STYLE_SUBWAY}) {
        CRailroadItem r;
        r.properties = Track(style, 7);
        r.SetPolyline({PointF(10, 20), PointF(110, 70)});
        SvgGraphics svg(200, 200);
        r.Draw(&svg, 2.0);
        EXPECT_EQ(svg.GetPathCount(), 1) << style;
        EXPECT_NE(svg.Body().find(SvgGraphics::attribute("stroke-width", 14.0f)), std::string::npos) << style;
        EXPECT_EQ(svg.Body().find("stroke-dasharray"), std::string::npos) << style;
    }
}
