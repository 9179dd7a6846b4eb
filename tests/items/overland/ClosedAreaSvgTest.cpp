// Vector export of the closed areas.
#include <gtest/gtest.h>

#include "io/SvgGraphics.h"
#include "items/ItemTestSupport.h"
#include "items/overland/ClosedAreaTestSupport.h"

using namespace Gdiplus;

namespace {

size_t Count(const std::string& text, const std::string& part)
{
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

// The expected text comes from the exporter's own formatter, so the tests do not depend on how a
// number is written. The attribute name is part of it, which keeps the same number in a coordinate
// from matching.
std::string Width(float w) { return SvgGraphics::attribute("stroke-width", w); }

} // namespace

TEST(ClosedAreaSvg, RegionWritesOnePathByItsFillAndOutline)
{
    struct Case {
        bool outline, fill;
        bool stroked, filled;
    };
    // The fourth case is the special one: with outline and fill both hidden, the path is still
    // stroked at the outline's size and has no fill. The other three follow their flags.
    for (const Case& c : {Case{true, true, true, true}, Case{true, false, true, false}, Case{false, true, false, true},
                          Case{false, false, true, false}}) {
        CRegionItem region;
        region.properties.m_outline.SetShow(c.outline);
        region.properties.m_outline.SetSize(3);
        region.properties.m_outline.SetColor(Color(0xFF102030));
        region.properties.m_fill.SetShow(c.fill);
        region.SetRect(RectF(10, 10, 50, 50));
        SvgGraphics svg(100, 100);
        region.Draw(&svg, 2.0);
        const std::string& body = svg.Body();
        // The message prints the two flags side by side: "10" means outline shown and fill hidden.
        EXPECT_EQ(svg.GetPathCount(), 1) << c.outline << c.fill;
        // The width is the outline size whatever the scale.
        EXPECT_EQ(Count(body, Width(3)), c.stroked ? 1u : 0u) << c.outline << c.fill;
        EXPECT_EQ(Count(body, "stroke=\"none\""), c.stroked ? 0u : 1u) << c.outline << c.fill;
        EXPECT_EQ(Count(body, "fill=\"none\""), c.filled ? 0u : 1u) << c.outline << c.fill;
        EXPECT_NE(body.find("120"), std::string::npos);  // scaled by 2: 60 x 2
    }
}

TEST(ClosedAreaSvg, TheBoundaryLineIgnoresTheScaleAndTheShowFlag)
{
    for (double scale : {1.0, 3.0}) {
        CBoundaryItem boundary;
        // Both show flags are off, yet one stroke of width 4 is expected at scale 1 and at scale
        // 3. A scaled line would be 12 wide in the second round.
        boundary.properties.m_outline.SetShow(false);
        boundary.properties.m_outline.SetSize(4);
        boundary.properties.m_fill.SetShow(false);
        boundary.SetRect(RectF(10, 10, 50, 50));
        SvgGraphics svg(300, 300);
        boundary.Draw(&svg, scale);
        EXPECT_EQ(svg.GetPathCount(), 1);
        EXPECT_EQ(Count(svg.Body(), Width(4)), 1u) << scale;
    }
}

TEST(ClosedAreaSvg, TheContourGroupHoldsItsRingsWithOutlineAndFillHidden)
{
    struct Case {
        EdgeType type;
        size_t strokes, fills;
    };
    // Three levels give three rings and one path for each. A shaded line puts the stroke and the
    // fill on the same path, so the path count stays at 3 and does not become 6.
    for (const Case& c : {Case{EDGE_TYPE_OUTLINE, 3, 0}, Case{EDGE_TYPE_SHADE, 0, 3}, Case{EDGE_TYPE_SHADELINE, 3, 3}}) {
        CContourRegionItem contour;
        contour.properties.m_outline.SetShow(false);
        contour.properties.m_fill.SetShow(false);
        contour.properties.m_shoreEdge.SetLevel(3);
        contour.properties.m_shoreEdge.SetType(c.type);
        // line is a copy, so the new size takes effect only through SetOutline.
        CPropertyOutline line = contour.properties.m_shoreEdge.GetOutline();
        line.SetSize(2);
        contour.properties.m_shoreEdge.SetOutline(line);
        contour.SetPolygon(areatest::Circle(100, 100, 60));
        SvgGraphics svg(300, 300);
        contour.Draw(&svg, 1.5);
        const std::string& body = svg.Body();
        // Searching backwards from position 0 can match only at the very start, which makes this a
        // test for a prefix.
        EXPECT_EQ(body.rfind("<g>\n", 0), 0u) << c.type;
        EXPECT_EQ(body.substr(body.size() - 5), "</g>\n") << c.type;
        EXPECT_EQ(svg.GetPathCount(), 3) << c.type;
        EXPECT_EQ(Count(body, Width(3)), c.strokes) << c.type;  // line width 2 x scale 1.5
        // A ring without a fill states fill="none", so the count is the rings less the filled
        // ones: 3 for lines alone, 0 for the two shaded types.
        EXPECT_EQ(Count(body, "fill=\"none\""), 3u - c.fills) << c.type;
    }
}

TEST(ClosedAreaSvg, RingsKeptOverAMoveFollowTheOutlineExactly)
{
    CContourRegionItem contour;
    contour.properties.m_outline.SetShow(false);
    contour.properties.m_fill.SetShow(false);
    contour.properties.m_shoreEdge.SetLevel(2);
    contour.properties.m_shoreEdge.SetType(EDGE_TYPE_OUTLINE);
    contour.SetPolygon(areatest::Circle(100, 100, 60));
    SvgGraphics before(300, 300);
    // This drawing builds the rings. It has to come before the move, or the build count of 1 below
    // would not show that the rings were kept.
    contour.Draw(&before, 1.0);
    // A move by a fraction of a pixel keeps the rings (no rebuild) and must carry them along.
    Matrix move;
    move.Translate(10.5f, 0.25f);
    contour.Transform(&move, false);
    SvgGraphics after(300, 300);
    contour.Draw(&after, 1.0);
    EXPECT_EQ(contour.GetRingBuildCount(), 1);
    // The circle starts at angle 0, at (160, 100), so the moved outline starts at (170.5, 100.25).
    // Rings carried along by whole pixels would miss that point.
    const PointF first = itemtest::Points(contour.GetItemPath()).front();
    // Ring 0 is the outline: its path starts at the outline's first point.
    const std::string expected = "M " + SvgGraphics::FormatNumber(first.X) + " " + SvgGraphics::FormatNumber(first.Y);
    EXPECT_NE(after.Body().find("d=\"" + expected), std::string::npos) << after.Body().substr(0, 200);
}
