// The city wall's core outline (joints, lengthening, missing widths), its painting order, and its
// drawing by pixels: body, inner and outer edges, battlements, the outline-only look and SVG.
#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "io/SvgGraphics.h"
#include "items/city/CityWallTestSupport.h"

using namespace Gdiplus;
using citywalltest::PlainLook;
using citywalltest::SetSegments;
using items_test::Alpha;
using items_test::Canvas;

namespace {

// The core outline of the wall's centre line with every list, freed on destruction.
struct Core {
    GraphicsPath core;
    std::vector<GraphicsPath*> pieces, bands;
    std::vector<LineF> lengthened, plain;
    Core(CCityWallItem& wall, std::vector<int> widths, double scale = 1.0)
    {
        wall.GetCityWallCorePath(wall.GetItemPath(), &core, &pieces, &bands, &lengthened, &plain, std::move(widths),
                                 scale);
    }
    ~Core()
    {
        for (GraphicsPath* p : pieces)
            delete p;
        for (GraphicsPath* b : bands)
            delete b;
    }
};

::testing::AssertionResult At(const PointF& p, float x, float y)
{
    if (std::fabs(p.X - x) < 0.01f && std::fabs(p.Y - y) < 0.01f)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << p.X << ", " << p.Y << ") is not (" << x << ", " << y << ")";
}

} // namespace

TEST(CityWallCore, JointsLengthenOnlyTowardsAnAtLeastAsWidePartner)
{
    struct Case {
        const char* name;
        citywalltest::Segments segments;
        std::vector<int> widths;
        PointF firstEnd, secondStart;  // lengthened ends at the joint
    };
    const std::vector<Case> cases = {
        // Straight and equal: |sin| is 0.
        {"straight", {{{0, 0}, {100, 0}}, {{100, 0}, {200, 0}}}, {20, 20}, {100, 0}, {100, 0}},
        // A right angle of equal widths: each by half the partner's width.
        {"right angle", {{{0, 0}, {100, 0}}, {{100, 0}, {100, 100}}}, {20, 20}, {110, 0}, {100, -10}},
        // Narrow on wide: only the narrow one, by half the wide one's width.
        {"narrow on wide", {{{0, 0}, {100, 0}}, {{100, 0}, {100, 100}}}, {20, 40}, {120, 0}, {100, 0}},
        // The joint found through the second segment's last point.
        {"reversed partner", {{{0, 0}, {100, 0}}, {{100, 100}, {100, 0}}}, {20, 40}, {120, 0}, {100, 0}},
    };
    for (const Case& c : cases) {
        CCityWallItem wall;
        SetSegments(wall, c.segments, c.widths);
        Core core(wall, c.widths);
        ASSERT_EQ(core.lengthened.size(), 2u) << c.name;
        EXPECT_TRUE(At(core.lengthened[0].P2, c.firstEnd.X, c.firstEnd.Y)) << c.name;
        const PointF second = c.segments[1][0].X == 100 && c.segments[1][0].Y == 0 ? core.lengthened[1].P1
                                                                                   : core.lengthened[1].P2;
        EXPECT_TRUE(At(second, c.secondStart.X, c.secondStart.Y)) << c.name;
        // Plain ends and the bands' own ends stay where they are.
        EXPECT_TRUE(At(core.plain[0].P2, 100, 0)) << c.name;
        const RectF band = itemtest::Bounds(core.bands[0]);
        EXPECT_NEAR(band.X + band.Width, 100.0f, 0.6f) << c.name;
        // The centre piece carries the lengthening.
        const auto piece = itemtest::Points(core.pieces[0]);
        EXPECT_TRUE(At(piece.back(), c.firstEnd.X, c.firstEnd.Y)) << c.name;
    }
}

TEST(CityWallCore, MissingAndZeroWidths)
{
    CCityWallItem wall;
    wall.properties.m_size = 16;
    const citywalltest::Segments segments = {{{0, 0}, {100, 0}}, {{100, 0}, {100, 100}}};
    SetSegments(wall, segments, {});
    {
        // No widths at all: the record's Size.
        Core core(wall, {});
        ASSERT_EQ(core.bands.size(), 2u);
        EXPECT_NEAR(itemtest::Bounds(core.bands[0]).Height, 16.0f, 0.6f);
        EXPECT_NEAR(itemtest::Bounds(core.bands[1]).Width, 16.0f, 0.6f);
    }
    {
        // One width for two figures: the second takes the last one.
        Core core(wall, {30});
        EXPECT_NEAR(itemtest::Bounds(core.bands[1]).Width, 30.0f, 0.6f);
    }
    {
        // A zero-width segment still lengthens by the partner's half width, never by 0/0.
        Core core(wall, {0, 20});
        ASSERT_EQ(core.lengthened.size(), 2u);
        EXPECT_TRUE(At(core.lengthened[0].P2, 110, 0));
    }
    {
        // Scale multiplies the lengthening.
        Core core(wall, {20, 20}, 2.0);
        EXPECT_TRUE(At(core.lengthened[0].P2, 120, 0));
    }
}

TEST(CityWallCore, ARingHasBothEdgesAnOpenWallOnlyAnOuterOne)
{
    CCityWallItem ring;
    SetSegments(ring, {{{100, 100}, {300, 100}, {300, 300}, {100, 300}}}, {20}, {true});
    Core closed(ring, {20});
    GraphicsPath inner, outer;
    ring.GetPerimeterPathFromPath(&closed.core, &inner, PERIMETER_INNER);
    ring.GetPerimeterPathFromPath(&closed.core, &outer, PERIMETER_OUTER);
    EXPECT_NEAR(itemtest::Bounds(&inner).X, 110.0f, 1.0f);
    EXPECT_NEAR(itemtest::Bounds(&outer).X, 90.0f, 1.0f);

    CCityWallItem open;
    SetSegments(open, {{{100, 100}, {300, 100}, {300, 300}}}, {20});
    Core line(open, {20});
    GraphicsPath none, some;
    open.GetPerimeterPathFromPath(&line.core, &none, PERIMETER_INNER);
    open.GetPerimeterPathFromPath(&line.core, &some, PERIMETER_OUTER);
    EXPECT_EQ(none.GetPointCount(), 0);
    EXPECT_GT(some.GetPointCount(), 0);
}

TEST(CityWallCore, PaintingOrderPutsANarrowEndUnderTheWideBand)
{
    // The narrow segment ends inside the wide band (T joint): it is painted first.
    CCityWallItem wall;
    const citywalltest::Segments segments = {{{0, 100}, {200, 100}}, {{100, 0}, {100, 100}}};
    SetSegments(wall, segments, {40, 10});
    Core core(wall, {40, 10});
    std::vector<int> widths = {40, 10};
    GraphicsPath* wide = core.bands[0];
    citywall::OrderSegments(core.pieces, core.bands, core.lengthened, core.plain, widths);
    EXPECT_EQ(widths, std::vector<int>({10, 40}));
    EXPECT_EQ(core.bands[1], wide);
    EXPECT_TRUE(At(core.plain[0].P1, 100, 0));

    // Two equal bands that meet end to end stay as they are (no swapping back and forth).
    CCityWallItem straight;
    SetSegments(straight, {{{0, 0}, {100, 0}}, {{100, 0}, {200, 0}}}, {20, 20});
    Core pair(straight, {20, 20});
    std::vector<int> same = {20, 20};
    GraphicsPath* first = pair.bands[0];
    citywall::OrderSegments(pair.pieces, pair.bands, pair.lengthened, pair.plain, same);
    EXPECT_EQ(pair.bands[0], first);
}

TEST(CityWallDraw, BodyRingEdgesAndBattlements)
{
    CCityWallItem ring;
    PlainLook(ring, 0xFF808080);
    SetSegments(ring, {{{100, 100}, {300, 100}, {300, 300}, {100, 300}}}, {40}, {true});
    ring.properties.m_outerEdge.SetShow(true);
    ring.properties.m_outerEdge.SetSize(10);
    ring.properties.m_outerEdge.SetColor(Color(0xFFFF0000));
    ring.properties.m_outerEdge.SetShape(WALL_EDGE_STYLE_FLAT);
    ring.properties.m_innerEdge.SetShow(true);
    ring.properties.m_innerEdge.SetSize(10);
    ring.properties.m_innerEdge.SetColor(Color(0xFF0000FF));
    ring.properties.m_innerEdge.SetShape(WALL_EDGE_STYLE_FLAT);
    ring.textureImageList = nullptr;
    {
        Canvas canvas(400, 400);
        ring.Draw(&canvas.graphics, false, false, 1.0);
        EXPECT_EQ(canvas.At(200, 100), 0xFF808080u);  // the body on the centre line
        EXPECT_EQ(canvas.At(200, 80), 0xFFFF0000u);   // the outer edge at 80
        EXPECT_EQ(canvas.At(200, 120), 0xFF0000FFu);  // the inner edge at 120
        EXPECT_EQ(Alpha(canvas.At(200, 200)), 0);     // nothing in the courtyard
    }
    {
        // Battlements: alternate merlons darkened, the others left in the edge's colour.
        ring.properties.m_innerEdge.SetShow(false);
        ring.properties.m_outerEdge.SetShape(WALL_EDGE_STYLE_BATTLEMENT_WIDE);
        Canvas canvas(400, 400);
        ring.Draw(&canvas.graphics, false, false, 1.0);
        GraphicsPath core, outer, merlons;
        ring.GetCityWallCorePath(ring.GetItemPath(), &core, {40}, 1.0);
        ring.GetPerimeterPathFromPath(&core, &outer, PERIMETER_OUTER);
        ring.CreateBattlementPath(&outer, 10.0, WALL_EDGE_STYLE_BATTLEMENT_WIDE, &merlons);
        const auto figures = itemfigures::FigurePaths(&merlons);
        ASSERT_GE(figures.size(), 4u);
        int darkened = 0, plainRed = 0;
        for (size_t k = 0; k < 4; ++k) {
            const PointF c = ring.FindCentroid(figures[k].get());
            const ARGB px = canvas.At(static_cast<int>(std::lround(c.X)), static_cast<int>(std::lround(c.Y)));
            if (k % 2 == 0 && items_test::Near(px, 0xFF9B0000, 6))
                ++darkened;
            if (k % 2 == 1 && px == 0xFFFF0000u)
                ++plainRed;
        }
        EXPECT_EQ(darkened, 2);
        EXPECT_EQ(plainRed, 2);
    }
    {
        // "Simple" with its outline shown: the edge band outlined on both sides.
        ring.properties.m_outerEdge.SetShape(WALL_EDGE_STYLE_SIMPLE);
        ring.properties.m_outerEdge.SetShowOutline(true);
        ring.properties.m_outerEdge.SetOutlineColor(Color(0xFF00FF00));
        Canvas canvas(400, 400);
        ring.Draw(&canvas.graphics, false, false, 1.0);
        EXPECT_EQ(canvas.At(200, 75), 0xFF00FF00u);
        EXPECT_EQ(canvas.At(200, 85), 0xFF00FF00u);
        EXPECT_EQ(canvas.At(200, 80), 0xFFFF0000u);
    }
}

TEST(CityWallDraw, OutlineOnlyStrokesTheCoreThinly)
{
    CCityWallItem wall;
    citywalltest::Slot own;
    PlainLook(wall, 0xFF808080);
    wall.properties.m_size = 40;
    SetSegments(wall, {{{50, 100}, {350, 100}}}, {40});
    wall.renderBitmap = &own.bitmap;
    wall.WriteAppData().m_bDragging = true;
    Canvas canvas(400, 200);
    wall.Draw(&canvas.graphics, false, false, 1.0);
    // No body on the centre line; a black line 40 x 0.15 = 6 wide along y = 80.
    EXPECT_EQ(Alpha(canvas.At(200, 100)), 0);
    int dark = 0;
    for (int y = 60; y < 100; ++y)
        if (Alpha(canvas.At(200, y)) > 128)
            ++dark;
    EXPECT_NEAR(dark, 6, 1);
}

TEST(CityWallDraw, SvgIsOneStrokePerSegment)
{
    CCityWallItem wall;
    wall.properties.m_color = Color(0xFF336699);
    SetSegments(wall, {{{0, 0}, {100, 0}}, {{100, 0}, {100, 100}}, {{200, 0}, {300, 0}}}, {10, 20});
    SvgGraphics svg(400, 400);
    wall.Draw(&svg, 2.0);
    const std::string& body = svg.Body();
    size_t paths = 0;
    for (size_t at = body.find("<path"); at != std::string::npos; at = body.find("<path", at + 1))
        ++paths;
    EXPECT_EQ(paths, 3u);
    EXPECT_NE(body.find("rgb(51,102,153)"), std::string::npos);
    // Widths 10, 20 and the last again (20), times the scale.
    EXPECT_NE(body.find("stroke-width=\"20"), std::string::npos);
    EXPECT_NE(body.find("stroke-width=\"40"), std::string::npos);
}

namespace {

std::vector<ARGB> PixelsOf(Canvas& canvas, int w, int h)
{
    std::vector<ARGB> out;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            out.push_back(canvas.At(x, y));
    return out;
}

} // namespace

// A wall whose Size and widths are negative (a hand-edited file) is drawn, bounded and hit as the
// wall of their magnitudes (and so written to SVG): seeded walls of one to three segments, with and without edges,
// battlements and roof line, and the outline-only look.
TEST(CityWallDraw, NegativeSizesActAsTheirMagnitudes)
{
    std::mt19937 random(515);
    constexpr int kW = 420, kH = 420;
    for (int round = 0; round < 12; ++round) {
        citywalltest::Segments segments;
        std::vector<int> widths;
        PointF at(float(60 + random() % 300), float(60 + random() % 300));
        const int count = 1 + int(random() % 3);
        for (int k = 0; k < count; ++k) {
            const PointF next(float(60 + random() % 300), float(60 + random() % 300));
            segments.push_back({at, next});
            widths.push_back(4 + int(random() % 50));
            at = next;
        }
        const bool edges = random() % 2 == 0, roof = random() % 2 == 0;
        const WallEdgeStyle style = WallEdgeStyle(1 + random() % 3);
        // the wall with its Size and widths of the sign given
        const auto make = [&](CCityWallItem& wall, int sign) {
            PlainLook(wall, 0xFF808080);
            wall.textureImageList = nullptr;
            wall.properties.m_size = sign * widths.front();
            wall.properties.m_outerEdge.SetShow(edges);
            wall.properties.m_outerEdge.SetSize(6);
            wall.properties.m_outerEdge.SetColor(Color(0xFFFF0000));
            wall.properties.m_outerEdge.SetShape(style);
            wall.properties.m_innerEdge.SetShow(edges);
            wall.properties.m_innerEdge.SetSize(4);
            wall.properties.m_roof.SetShow(roof);
            wall.properties.m_roof.SetSize(2);
            std::vector<int> signed_;
            for (int w : widths)
                signed_.push_back(sign * w);
            SetSegments(wall, segments, signed_);
        };
        CCityWallItem positive, negative;
        make(positive, 1);
        make(negative, -1);
        const bool outlineOnly = round % 4 == 3;
        citywalltest::Slot own[2];
        if (outlineOnly) {
            positive.renderBitmap = &own[0].bitmap;
            negative.renderBitmap = &own[1].bitmap;
            positive.WriteAppData().m_bDragging = true;
            negative.WriteAppData().m_bDragging = true;
        }
        SCOPED_TRACE(testing::Message() << "round " << round << ", " << count << " segments, edges " << edges
                                        << (outlineOnly ? ", outline only" : ""));

        Canvas a(kW, kH), b(kW, kH);
        positive.Draw(&a.graphics, false, false, 1.0);
        negative.Draw(&b.graphics, false, false, 1.0);
        const std::vector<ARGB> drawn = PixelsOf(a, kW, kH);
        EXPECT_TRUE(PixelsOf(b, kW, kH) == drawn) << "drawn otherwise";
        EXPECT_GT(std::count_if(drawn.begin(), drawn.end(), [](ARGB c) { return Alpha(c) > 0; }), 0);
        const RectF p = positive.GetBounds(false), n = negative.GetBounds(false);
        EXPECT_TRUE(p.X == n.X && p.Y == n.Y && p.Width == n.Width && p.Height == n.Height) << "bounded otherwise";
        EXPECT_EQ(positive.GetPenWidth(), negative.GetPenWidth());
        int misses = 0;
        for (int i = 0; i < 400; ++i) {
            CAppData data;
            data.m_ptDown = PointF(float(random() % kW), float(random() % kH));
            misses += positive.ContainsPoint(data) != negative.ContainsPoint(data);
        }
        EXPECT_EQ(misses, 0) << "points hit otherwise";
        SvgGraphics svgPositive(kW, kH), svgNegative(kW, kH);
        positive.Draw(&svgPositive, 1.0);
        negative.Draw(&svgNegative, 1.0);
        EXPECT_EQ(svgPositive.Body(), svgNegative.Body()) << "written to SVG otherwise";
    }
}

